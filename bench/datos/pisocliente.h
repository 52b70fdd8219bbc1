#pragma once
// The floor of a bench: what the client library alone does with the statement
// the program sends. Each row is fetched once as it arrives (mysql_use_result;
// with values bound, the prepared statement's rows fetched unbuffered, as the
// program reads them), no value is converted and none is kept: what the
// server, the link and the client library cost, and no more.
//
//   const qint64 filas = banco::LeerConCliente(cadena, sql, valores);
//   const double ms = banco::Mejor([&] { banco::LeerConCliente(cadena, sql, valores); });

#include <QString>
#include <QVariantList>

namespace vrd {
class Conexion;
struct ConsultaPaginada;
} // namespace vrd

namespace vrd::banco {

// Reads the statement on a client-library connection of its own for cadena,
// opened once and kept (and its prepared statements with it, as the program
// keeps its own). Answers the rows read, -1 on a failure (the server's
// message in *error when given). bytes, when given, gets the rows' own bytes,
// the length of every value as text (a NULL none), on a pass of its own that
// converts them.
qint64 LeerConCliente(const QString &cadena, const QString &sql, const QVariantList &valores = {},
                      qint64 *bytes = nullptr, QString *error = nullptr);
// The same on the server session of a connection of the program (the one a
// window's search just used), its statements prepared on that session and
// closed after.
qint64 LeerConCliente(Conexion &sesion, const QString &sql, const QVariantList &valores = {},
                      QString *error = nullptr);

// The statement read by LeerConCliente on cadena, in ms: best of three after
// one run to warm, or the one run when it took over two seconds; its rows
// to *filas when given.
double MejorConCliente(const QString &cadena, const QString &sql, const QVariantList &valores = {},
                       qint64 *filas = nullptr);

// A paged list's floor: its own statement read to the end in one statement,
// in its order from the first row.
qint64 LecturaDesnuda(const QString &cadena, const ConsultaPaginada &consulta, qint64 *bytes = nullptr);

// One request of a recorded run: the server session that sent it (its
// thread id in the log) and its text, each value in place of its mark.
struct PeticionGrabada {
    quint64 sesion = 0;
    QString sql;
};

// The reads a run of the program sends, as the server's general log records
// them (each value written in place of its mark): for the floor of a run
// that sends many, the same statements read again by the client library
// alone (LeerTodasConCliente). The log is turned on, as the test server's
// administrator, while this lives and no other client works on that server;
// Leidas turns it off and answers the statements that read rows (SELECT,
// no locking read), in the order they were sent, of the program's user.
class LecturasDeUnaCorrida {
public:
    explicit LecturasDeUnaCorrida(const QString &cadena);
    ~LecturasDeUnaCorrida();
    LecturasDeUnaCorrida(const LecturasDeUnaCorrida &) = delete;
    LecturasDeUnaCorrida &operator=(const LecturasDeUnaCorrida &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QStringList Leidas();
    // Every request of the program's user (queries and executions), in the
    // order the server took them, with the session that sent each; the log
    // turned off as Leidas does. A statement prepared before the log was
    // turned on is written with its marks, not its values: turn it on before
    // the program opens the connections it records.
    QList<PeticionGrabada> Peticiones();

private:
    void Apagar();
    bool LeerRegistro(const QString &columnas, const QString &orden, QString *filas);
    QString m_usuario, m_error, m_salida, m_general;
    bool m_encendido = false;
};

// A client-library connection of its own for a connection string, that
// sends whole requests (several statements in one allowed) as a program
// sends them, each result's rows fetched once as they arrive and dropped:
// the floor of a run of requests recorded from the program.
class SesionCliente {
public:
    explicit SesionCliente(const QString &cadena);
    ~SesionCliente();
    SesionCliente(const SesionCliente &) = delete;
    SesionCliente &operator=(const SesionCliente &) = delete;

    bool ok() const { return m_cliente != nullptr; }
    QString error() const { return m_error; }
    // False on a failure, the server's message in error().
    bool Enviar(const QString &sql);

private:
    void *m_cliente = nullptr;
    QString m_error;
};

// Every statement read by LeerConCliente on cadena, one after another; the
// rows of all of them to *filas when given. False when one failed.
bool LeerTodasConCliente(const QString &cadena, const QStringList &sentencias, qint64 *filas = nullptr);

} // namespace vrd::banco

#pragma once
// A fresh database of the test server for one test program, with the schema
// (and, when asked, the seed) loaded, and a program folder whose configuration
// file points at it.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>
#include <optional>

namespace vrd {
class Conexion;
}

namespace vrd::prueba {

struct OpcionesBase {
    bool conSeed = false;
    QString perfil = QStringLiteral("VRDRED");
};

class BaseDePrueba {
public:
    // name: a short identifier; the database is vrdtest_<name>.
    explicit BaseDePrueba(const QString &nombre, OpcionesBase opciones = {});
    ~BaseDePrueba();

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    QString nombreBase() const { return m_base; }
    QString cadenaConexion() const { return m_cadena; }
    QString carpetaPrograma() const { return m_carpeta->path(); }

    // A plain Qt connection to the database, for fixtures that check the
    // schema itself; released with QSqlDatabase::removeDatabase(name).
    QSqlDatabase abrirQt(const QString &nombreConexion) const;

    // The first row of a query (values bound to its "?"), read through a
    // connection of its own; empty when there is none. A query that does not
    // run fails the current test.
    QVariantList fila(const QString &sql, const QVariantList &parametros = {}) const;

    // The definition of a column as the server writes it in its table (for
    // an ALTER ... MODIFY that moves it).
    QString definicionColumna(const QString &tabla, const QString &columna) const;

    // Runs SQL statements (several separated by ";" are allowed) as the test account.
    bool ejecutarSql(const QString &sql);
    // Empties the database again and reloads schema (and seed when asked).
    bool recrear();
    // Rewrites the configuration file with another profile or extra lines under [Base].
    void escribirConfig(const QString &perfil, const QString &lineasExtra = QString());
    // The connection string of a server that is away: this one's, through a
    // socket where nothing listens.
    QString cadenaSinServidor() const;

private:
    void escribirConfig(const QString &perfil, const QString &lineasExtra, const QString &cadena);
    friend class ConfigSinServidor;
    bool cargarArchivo(const QString &ruta);
    bool cliente(const QStringList &argumentos, const QByteArray &entrada);

    QString m_base;
    QString m_cadena;
    QString m_error;
    OpcionesBase m_opciones;
    std::unique_ptr<QTemporaryDir> m_carpeta;
    QString m_socket, m_puerto, m_usuario, m_clave;
};

// While it lives, the configuration file names a server that is away (what
// the program reads afresh, AbrirConexion() and CadenaConexion(), fails to
// connect); the file is written back as it was when it goes.
class ConfigSinServidor {
public:
    explicit ConfigSinServidor(BaseDePrueba &base, QString perfil = QStringLiteral("VRDRED"));
    ~ConfigSinServidor();
    ConfigSinServidor(const ConfigSinServidor &) = delete;
    ConfigSinServidor &operator=(const ConfigSinServidor &) = delete;

private:
    BaseDePrueba &m_base;
    QString m_perfil;
};

// While it lives, a look-up cannot be answered: either the server is away
// (as ConfigSinServidor) or the table is moved out of the way, so that its
// statements fail on a server that answers. An empty table and no server
// away change nothing. The table comes back when it goes, also when a check
// of the test failed in between.
class SinRespuesta {
public:
    SinRespuesta(BaseDePrueba &base, bool servidorAusente, QString tabla);
    ~SinRespuesta();
    SinRespuesta(const SinRespuesta &) = delete;
    SinRespuesta &operator=(const SinRespuesta &) = delete;
    bool ok() const { return m_ok; }

private:
    BaseDePrueba &m_base;
    std::optional<ConfigSinServidor> m_sinServidor;
    QString m_tabla;
    bool m_ok = true;
};

// The two ways a look-up goes unanswered, as the rows of a data function: its
// bool column "conexion" is SinRespuesta's servidorAusente.
void CasosSinRespuesta();

// The first field of the first row of a query as text, or "<ninguna>" when it
// returns no row: the one-value reads with which tests check stored effects.
QString ValorUnico(Conexion &conexion, const QString &sql);

// The first row of a query as "a|b|c" (NULL as "<nulo>"), or "<ninguna>" when
// it returns no row.
QString FilaComoTexto(Conexion &conexion, const QString &sql, const QVariantList &parametros = {});

// The source tree's root (schema, seed, fixtures).
QString CarpetaFuentes();

// The arguments that make the mariadb client the test server's administrator
// (its client settings lie beside conexion.env), or empty when its files are
// not here.
QStringList ArgumentosAdministrador();
// Runs SQL as the test server's administrator: its output, tabs between
// values, rows on lines; false with the client's complaint in *error.
bool Administrar(const QString &sql, QString *salida, QString *error);

// A global variable of the test server (this checkout's own) set for a while
// through its administrator, and set back as it was when this goes.
class AjusteGlobal {
public:
    AjusteGlobal(const QString &variable, const QString &valor);
    ~AjusteGlobal();
    AjusteGlobal(const AjusteGlobal &) = delete;
    AjusteGlobal &operator=(const AjusteGlobal &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    QString m_variable, m_anterior, m_error;
};

} // namespace vrd::prueba

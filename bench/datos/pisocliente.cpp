/*
 * Runs SQL straight through the MariaDB client library, fetching rows and keeping none, so that
 * their number, bytes and time can stand beside a list's figures. A read by connection string
 * takes the calling thread's own connection from Propio, opened at first use; a read on a Conexion
 * borrows that session's handle; both end in Leer, which answers the rows read or -1. Apart from
 * these, LecturasDeUnaCorrida switches the server's general log to a table while it records, then
 * reads back the requests of one account and restores the settings. SesionCliente holds a
 * connection of its own for texts of several statements sent at once.
 */
#include "bench/datos/pisocliente.h"

#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "tests/support/basedeprueba.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QThreadStorage>

#include <mysql.h>

#include <cstring>
#include <memory>
#include <vector>

namespace vrd::banco {

namespace {

// The values of one statement as the client library binds them.
class Ligados {
public:
    // Each MYSQL_BIND points into the sibling vectors, so they get their full size here and must
    // not grow afterwards. The object has to outlive the execute that reads those buffers, and a
    // copy's binds would still point into the original.
    explicit Ligados(const QVariantList &valores) : m_b(size_t(valores.size())), m_t(m_b.size()), m_e(m_b.size()),
                                                     m_r(m_b.size()), m_f(m_b.size()), m_n(m_b.size())
    {
        for (size_t i = 0; i < m_b.size(); ++i) {
            const QVariant &v = valores[qsizetype(i)];
            MYSQL_BIND &b = m_b[i];
            std::memset(&b, 0, sizeof b);
            b.is_null = &m_n[i];
            const int tipo = v.metaType().id();
            // Tested before the type, so a null variant goes as SQL NULL whatever type it carries.
            if (v.isNull()) {
                m_n[i] = 1;
                b.buffer_type = MYSQL_TYPE_NULL;
            } else if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Bool ||
                       tipo == QMetaType::UInt || tipo == QMetaType::ULongLong) {
                m_e[i] = v.toLongLong();
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &m_e[i];
            } else if (tipo == QMetaType::Double) {
                m_r[i] = v.toDouble();
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &m_r[i];
            } else if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) {
                // A date passes through QDateTime because an invalid QTime answers -1 for its
                // hour, while QDateTime turns it into midnight for a valid date, which gives 0 for
                // hour, minute and second.
                const QDateTime dt = tipo == QMetaType::QDate ? QDateTime(v.toDate(), QTime()) : v.toDateTime();
                MYSQL_TIME &t = m_f[i];
                std::memset(&t, 0, sizeof t);
                t.year = unsigned(dt.date().year());
                t.month = unsigned(dt.date().month());
                t.day = unsigned(dt.date().day());
                t.hour = unsigned(dt.time().hour());
                t.minute = unsigned(dt.time().minute());
                t.second = unsigned(dt.time().second());
                t.time_type = tipo == QMetaType::QDate ? MYSQL_TIMESTAMP_DATE : MYSQL_TIMESTAMP_DATETIME;
                b.buffer_type = tipo == QMetaType::QDate ? MYSQL_TYPE_DATE : MYSQL_TYPE_DATETIME;
                b.buffer = &t;
                b.buffer_length = sizeof t;
            } else {
                // The bytes are kept in m_t because the bind holds just a pointer to them. A
                // QByteArray goes unchanged as a blob; other types go as their text in UTF-8, with
                // the length in bytes and not in characters: "año" has length 4.
                m_t[i] = tipo == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                b.buffer_type = tipo == QMetaType::QByteArray ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
                b.buffer = m_t[i].data();
                b.buffer_length = static_cast<unsigned long>(m_t[i].size());
            }
        }
    }
    MYSQL_BIND *Binds() { return m_b.empty() ? nullptr : m_b.data(); }

private:
    // Must stay the first member: the others take their size from m_b.size(), and members are
    // initialised in the order they are declared.
    std::vector<MYSQL_BIND> m_b;
    std::vector<QByteArray> m_t;
    std::vector<long long> m_e;
    std::vector<double> m_r;
    std::vector<MYSQL_TIME> m_f;
    // my_bool is a char type, so its elements have addresses that is_null can point to, which
    // vector<bool> would not give.
    std::vector<my_bool> m_n;
};

// Every value of the current row converted to text by the client library:
// the sum of their lengths.
qint64 BytesDeLaFila(MYSQL_STMT *orden, unsigned int campos)
{
    qint64 suma = 0;
    char buffer[1024];
    for (unsigned int i = 0; i < campos; ++i) {
        unsigned long largo = 0;
        my_bool nulo = 0;
        MYSQL_BIND b;
        std::memset(&b, 0, sizeof b);
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = buffer;
        b.buffer_length = sizeof buffer;
        b.length = &largo;
        b.is_null = &nulo;
        // The length reported is the value's full one even when it does not fit the buffer: a text
        // of 5000 bytes adds 5000, though at most 1024 are copied. A NULL adds nothing.
        if (mysql_stmt_fetch_column(orden, &b, i, 0) == 0 && !nulo)
            suma += qint64(largo);
    }
    return suma;
}

// Runs the statement on cliente and reads its rows. With values: the
// prepared statement kept in preparadas (made there when new), or, with no
// place to keep it, one prepared and run in a single request and closed, as
// the program runs a statement the first time.
qint64 Leer(MYSQL *cliente, QHash<QString, MYSQL_STMT *> *preparadas, const QString &sql, const QVariantList &valores,
            qint64 *bytes, QString *error)
{
    // Gives the caller the message, if it asked for one, and the -1 that marks a failed read; 0 is
    // a good read without rows.
    auto fallo = [&](const char *mensaje) {
        if (error)
            *error = QString::fromUtf8(mensaje);
        return qint64(-1);
    };
    const QByteArray texto = sql.toUtf8();
    qint64 filas = 0, suma = 0;
    if (valores.isEmpty()) {
        if (mysql_real_query(cliente, texto.constData(), static_cast<unsigned long>(texto.size())) != 0)
            return fallo(mysql_error(cliente));
        // Rows come from the server as they are fetched and are not stored on the client, so
        // memory stays flat on a long result. The connection takes no other command until the last
        // row has been fetched. A statement that gives no result set ends here with -1.
        MYSQL_RES *resultado = mysql_use_result(cliente);
        if (!resultado)
            return fallo(mysql_error(cliente));
        const unsigned int campos = mysql_num_fields(resultado);
        while (MYSQL_ROW fila = mysql_fetch_row(resultado)) {
            ++filas;
            if (bytes) {
                const unsigned long *largos = mysql_fetch_lengths(resultado);
                for (unsigned int i = 0; i < campos; ++i)
                    suma += fila[i] ? qint64(largos[i]) : 0;
            }
        }
        // mysql_fetch_row answers null both at the end and when the connection breaks midway; the
        // error number tells the two apart, so a partial count is not returned as a whole one.
        const bool roto = mysql_errno(cliente) != 0;
        mysql_free_result(resultado);
        if (roto)
            return fallo(mysql_error(cliente));
    } else {
        Ligados ligados(valores);
        MYSQL_STMT *orden = preparadas ? preparadas->value(sql) : nullptr;
        // Owns the statement just when there is no cache to keep it, and closes it on whichever
        // return is taken. It stays empty for a statement held in preparadas, which must remain
        // open for the next call.
        std::unique_ptr<MYSQL_STMT, my_bool (*)(MYSQL_STMT *)> deUnaVez(nullptr, mysql_stmt_close);
        bool corrida = false;
        if (!orden) {
            orden = mysql_stmt_init(cliente);
            if (!orden)
                return fallo(mysql_error(cliente));
            if (preparadas) {
                corrida = mysql_stmt_prepare(orden, texto.constData(), static_cast<unsigned long>(texto.size())) == 0;
                if (!corrida) {
                    const QString mensaje = QString::fromUtf8(mysql_stmt_error(orden));
                    mysql_stmt_close(orden);
                    if (error)
                        *error = mensaje;
                    return -1;
                }
                // Stored only once prepared, so a statement found in the cache can always be bound
                // and run without preparing it again.
                preparadas->insert(sql, orden);
                // Until here corrida held the result of the prepare; back to false, it sends the
                // new statement through the same bind and execute as one found in the cache.
                corrida = false;
            } else {
                deUnaVez.reset(orden);
                unsigned int cuantos = static_cast<unsigned int>(valores.size());
                // The statement is not prepared yet, so the library cannot know how many
                // parameters it has: the count must be set before the bind, and the bind done
                // before the direct execute, which sends prepare and execute together.
                corrida = mysql_stmt_attr_set(orden, STMT_ATTR_PREBIND_PARAMS, &cuantos) == 0 &&
                          mysql_stmt_bind_param(orden, ligados.Binds()) == 0 &&
                          mariadb_stmt_execute_direct(orden, texto.constData(), size_t(texto.size())) == 0;
                if (!corrida)
                    return fallo(mysql_stmt_error(orden));
            }
        }
        // A cached statement is bound again at each call, because the binds of its last run
        // pointed into a Ligados that no longer exists.
        if (!corrida && (mysql_stmt_bind_param(orden, ligados.Binds()) != 0 || mysql_stmt_execute(orden) != 0))
            return fallo(mysql_stmt_error(orden));
        const unsigned int campos = mysql_stmt_field_count(orden);
        int leido = 0;
        // No result buffers are bound, so the values stay with the library until BytesDeLaFila
        // asks for them. A truncation notice still means a row was fetched, and it counts.
        while ((leido = mysql_stmt_fetch(orden)) == 0 || leido == MYSQL_DATA_TRUNCATED) {
            ++filas;
            if (bytes)
                suma += BytesDeLaFila(orden, campos);
        }
        const bool roto = leido != MYSQL_NO_DATA;
        // Copied before the result is freed, since later calls on the statement can replace its
        // message.
        const QString mensaje = roto ? QString::fromUtf8(mysql_stmt_error(orden)) : QString();
        mysql_stmt_free_result(orden);
        if (roto) {
            if (error)
                *error = mensaje;
            return -1;
        }
    }
    // Written after a complete read only; on failure the caller's value is left as it was.
    if (bytes)
        *bytes = suma;
    return filas;
}

// A client-library connection of its own for a connection string, and the
// statements prepared on it; one per thread and string, kept for the run.
struct ClientePropio {
    MYSQL *cliente = nullptr;
    QHash<QString, MYSQL_STMT *> preparadas;
    ~ClientePropio()
    {
        // Statements are closed first, while the connection they belong to is still there to tell
        // the server.
        for (MYSQL_STMT *orden : std::as_const(preparadas))
            mysql_stmt_close(orden);
        if (cliente)
            mysql_close(cliente);
    }
};

// A client-library connection for a connection string, by TCP to its server
// and port or on its socket; null with the client's message in *error.
MYSQL *Conectar(const QString &cadena, unsigned long banderas, QString *error)
{
    const DatosConexion d = LeerCadenaConexion(cadena);
    MYSQL *cliente = mysql_init(nullptr);
    mysql_options(cliente, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray servidor = (d.servidor.isEmpty() || d.servidor == QLatin1String("localhost")
                                     ? QStringLiteral("127.0.0.1")
                                     : d.servidor)
                                    .toUtf8();
    const QByteArray socket = d.socket.toUtf8(), usuario = d.usuario.toUtf8(), clave = d.clave.toUtf8(),
                     base = d.base.toUtf8();
    if (!mysql_real_connect(cliente, d.socket.isEmpty() ? servidor.constData() : "localhost", usuario.constData(),
                            clave.constData(), base.constData(), unsigned(qMax(0, d.puerto)),
                            d.socket.isEmpty() ? nullptr : socket.constData(), banderas)) {
        if (error)
            *error = QString::fromUtf8(mysql_error(cliente));
        mysql_close(cliente);
        return nullptr;
    }
    return cliente;
}

// Finds or opens this thread's connection for cadena. The reference c points into the thread's
// hash, so assigning it stores the new entry. A failed attempt leaves an entry without cliente,
// and the next call tries again. The pointer returned still belongs to the hash; callers must not
// close it or pass it to another thread.
ClientePropio *Propio(const QString &cadena, QString *error)
{
    static QThreadStorage<QHash<QString, std::shared_ptr<ClientePropio>>> propios;
    auto &deEsteHilo = propios.localData();
    std::shared_ptr<ClientePropio> &c = deEsteHilo[cadena];
    if (c && c->cliente)
        return c.get();
    c = std::make_shared<ClientePropio>();
    c->cliente = Conectar(cadena, 0, error);
    return c->cliente ? c.get() : nullptr;
}

} // namespace

qint64 LeerConCliente(const QString &cadena, const QString &sql, const QVariantList &valores, qint64 *bytes,
                      QString *error)
{
    ClientePropio *c = Propio(cadena, error);
    return c ? Leer(c->cliente, &c->preparadas, sql, valores, bytes, error) : -1;
}

// Reads on the program's own session, whose handle is borrowed and not closed here. With no cache
// passed, a statement with values is prepared, run and closed at each call.
qint64 LeerConCliente(Conexion &sesion, const QString &sql, const QVariantList &valores, QString *error)
{
    MYSQL *cliente = static_cast<MYSQL *>(sesion.ManejadorCliente());
    if (!cliente) {
        if (error)
            *error = QStringLiteral("sin conexion abierta");
        return -1;
    }
    return Leer(cliente, nullptr, sql, valores, nullptr, error);
}

// Four runs, the first to warm, as it may also connect and prepare; the best of the other three is
// returned. Runs of 40, 12, 10 and 11 ms give 10. When the first takes more than 2000 ms it is the
// answer, and the rest are skipped. filas gets the count of the last run made.
double MejorConCliente(const QString &cadena, const QString &sql, const QVariantList &valores, qint64 *filas)
{
    QElapsedTimer reloj;
    double mejor = -1;
    for (int i = 0; i < 4; ++i) {
        reloj.restart();
        const qint64 leidas = LeerConCliente(cadena, sql, valores);
        const double ms = reloj.nsecsElapsed() / 1e6;
        if (filas)
            *filas = leidas;
        if (i == 0 && ms > 2000)
            return ms;
        if (i > 0 && (mejor < 0 || ms < mejor))
            mejor = ms;
    }
    return mejor;
}

// The present settings are read before anything is changed, as Apagar needs them to restore; if
// they cannot be read, the server is left alone. A row "FILE", tab, "0" gives m_salida FILE and
// m_general 0. The log is server-wide and emptied here, so two of these objects must not record at
// the same time.
LecturasDeUnaCorrida::LecturasDeUnaCorrida(const QString &cadena) : m_usuario(LeerCadenaConexion(cadena).usuario)
{
    QString antes;
    if (!prueba::Administrar(QStringLiteral("SELECT @@GLOBAL.log_output, @@GLOBAL.general_log"), &antes, &m_error))
        return;
    m_salida = antes.section(QLatin1Char('\t'), 0, 0);
    m_general = antes.section(QLatin1Char('\t'), 1, 1);
    QString nada;
    m_encendido = prueba::Administrar(QStringLiteral("SET GLOBAL log_output = 'TABLE'; TRUNCATE TABLE mysql.general_log; "
                                                     "SET GLOBAL general_log = 1"),
                                      &nada, &m_error);
}

LecturasDeUnaCorrida::~LecturasDeUnaCorrida()
{
    Apagar();
}

void LecturasDeUnaCorrida::Apagar()
{
    if (!m_encendido)
        return;
    // Cleared first, so the destructor does nothing when a reading has already restored the log.
    m_encendido = false;
    QString nada, error;
    if (!prueba::Administrar(QStringLiteral("SET GLOBAL general_log = %1; SET GLOBAL log_output = '%2'")
                                 .arg(m_general.toInt())
                                 .arg(m_salida),
                             &nada, &error))
        m_error = error;
}

// The log turned off, then columnas of the requests this run's account
// sent, in orden; the log put back as it was. False when it could not be read.
bool LecturasDeUnaCorrida::LeerRegistro(const QString &columnas, const QString &orden, QString *filas)
{
    QString nada;
    // Logging stops before the table is read, so no further requests are added to it meanwhile.
    prueba::Administrar(QStringLiteral("SET GLOBAL general_log = 0"), &nada, &m_error);
    // The log writes user_host as the account name followed by a bracket; matching up to that
    // bracket keeps out accounts whose names merely begin with this one.
    const bool leido = prueba::Administrar(
        QStringLiteral("SELECT ") + columnas +
            QStringLiteral(" FROM mysql.general_log WHERE command_type IN ('Query', 'Execute') AND user_host LIKE "
                           "'%1[%%'")
                .arg(m_usuario) +
            orden,
        filas, &m_error);
    Apagar();
    return leido;
}

// The statements that read without locking, in the order of their times. Reading ends the
// recording: a second call, or Peticiones after it, gives an empty list.
QStringList LecturasDeUnaCorrida::Leidas()
{
    if (!m_encendido)
        return {};
    // In hexadecimal: a statement's line breaks and tabs come back as sent.
    QString filas;
    if (!LeerRegistro(QStringLiteral("HEX(argument)"), QStringLiteral(" ORDER BY event_time"), &filas))
        return {};
    QStringList r;
    for (const QString &hex : filas.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString sql = QString::fromUtf8(QByteArray::fromHex(hex.trimmed().toLatin1())).trimmed();
        const QString mayusculas = sql.toUpper();
        // A read may carry settings of its own in front, as in SET STATEMENT max_statement_time=5
        // FOR SELECT 1, so the start of the text alone would miss it.
        const bool lee = mayusculas.startsWith(QLatin1String("SELECT")) ||
                         (mayusculas.startsWith(QLatin1String("SET STATEMENT")) &&
                          mayusculas.contains(QLatin1String(" FOR SELECT")));
        if (lee && !mayusculas.contains(QLatin1String("FOR UPDATE")) &&
            !mayusculas.contains(QLatin1String("LOCK IN SHARE MODE")))
            r << sql;
    }
    return r;
}

// Unlike Leidas, writes and locking reads are kept too, each with its session's number. A line
// "12", tab, "53454C" becomes sesion 12 and sql "SEL". This also ends the recording.
QList<PeticionGrabada> LecturasDeUnaCorrida::Peticiones()
{
    if (!m_encendido)
        return {};
    // The log's table keeps its rows in the order they were written: read
    // in that order, not by their times, which two requests may share.
    QString filas;
    if (!LeerRegistro(QStringLiteral("thread_id, HEX(argument)"), QString(), &filas))
        return {};
    QList<PeticionGrabada> r;
    for (const QString &linea : filas.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        PeticionGrabada p;
        p.sesion = linea.section(QLatin1Char('\t'), 0, 0).toULongLong();
        p.sql = QString::fromUtf8(QByteArray::fromHex(linea.section(QLatin1Char('\t'), 1, 1).trimmed().toLatin1()));
        r << p;
    }
    return r;
}

SesionCliente::SesionCliente(const QString &cadena)
{
    // The flag lets Enviar send several statements in one text. A failed connection leaves
    // m_cliente null and its message in m_error.
    m_cliente = Conectar(cadena, CLIENT_MULTI_STATEMENTS, &m_error);
}

SesionCliente::~SesionCliente()
{
    if (m_cliente)
        mysql_close(static_cast<MYSQL *>(m_cliente));
}

// Sends the text once, then walks through the results, one per statement. For "SET @a = 1; SELECT
// @a" the first has no fields and is passed over, the second has its row fetched, and then nothing
// is left. The first error ends the walk with false; statements before it have already run.
bool SesionCliente::Enviar(const QString &sql)
{
    MYSQL *cliente = static_cast<MYSQL *>(m_cliente);
    if (!cliente) {
        m_error = QStringLiteral("sin conexion abierta");
        return false;
    }
    auto fallo = [&] {
        m_error = QString::fromUtf8(mysql_error(cliente));
        return false;
    };
    const QByteArray texto = sql.toUtf8();
    if (mysql_real_query(cliente, texto.constData(), static_cast<unsigned long>(texto.size())) != 0)
        return fallo();
    for (;;) {
        if (mysql_field_count(cliente) > 0) {
            MYSQL_RES *resultado = mysql_use_result(cliente);
            if (!resultado)
                return fallo();
            // The rows are discarded, but they must be fetched to the end before the connection
            // can move to the next result.
            while (mysql_fetch_row(resultado)) {
            }
            const bool roto = mysql_errno(cliente) != 0;
            mysql_free_result(resultado);
            if (roto)
                return fallo();
        }
        // Above 0 is an error, 0 means another result is ready, and -1 means the last one has been
        // handled.
        const int siguiente = mysql_next_result(cliente);
        if (siguiente > 0)
            return fallo();
        if (siguiente < 0)
            return true;
    }
}

// Stops at the first statement that fails and then leaves filas untouched; an empty list succeeds
// with 0 rows.
bool LeerTodasConCliente(const QString &cadena, const QStringList &sentencias, qint64 *filas)
{
    qint64 total = 0;
    for (const QString &sql : sentencias) {
        const qint64 n = LeerConCliente(cadena, sql);
        if (n < 0)
            return false;
        total += n;
    }
    if (filas)
        *filas = total;
    return true;
}

// Takes the text and values from LecturaPaginada itself, so the floor is measured on the list's
// own statement. Answers -1 on failure, without a message.
qint64 LecturaDesnuda(const QString &cadena, const ConsultaPaginada &consulta, qint64 *bytes)
{
    const SentenciaEnviada s = LecturaPaginada(consulta).SentenciaSiguiente(true);
    return LeerConCliente(cadena, s.texto, s.parametros, bytes);
}

} // namespace vrd::banco

#include "core/conexion.h"

#include "core/conexioninterna.h"
#include "core/mensajes.h"
#include "core/sentenciasdeunavez.h"

#include <optional>

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

namespace vrd {

using namespace interno;

// ---------------------------------------------------------------------------
// Values bound to a statement

namespace {

// Whether the QMYSQL driver would bind the value as NULL.
bool EsValorNulo(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    default: return false;
    }
}

} // namespace

namespace interno {

ValoresLigados::ValoresLigados(const QVariantList &valores)
{
    const size_t n = size_t(valores.size());
    m_ligados.resize(n);
    m_textos.resize(n);
    m_fechas.resize(n);
    m_enteros.resize(n);
    m_reales.resize(n);
    m_nulos.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const QVariant &v = valores[qsizetype(i)];
        MYSQL_BIND &b = m_ligados[i];
        memset(&b, 0, sizeof b);
        b.is_null = &m_nulos[i];
        if (EsValorNulo(v)) {
            m_nulos[i] = 1;
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        MYSQL_TIME &t = m_fechas[i];
        memset(&t, 0, sizeof t);
        switch (v.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
            m_enteros[i] = v.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &m_enteros[i];
            break;
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UChar:
            m_enteros[i] = static_cast<long long>(v.toULongLong());
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.is_unsigned = 1;
            b.buffer = &m_enteros[i];
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            m_reales[i] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &m_reales[i];
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::QTime: {
            const bool conFecha = v.metaType().id() != QMetaType::QTime;
            const bool conHora = v.metaType().id() != QMetaType::QDate;
            const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
            const QTime h = v.metaType().id() == QMetaType::QTime ? v.toTime() : v.toDateTime().time();
            if (conFecha) {
                t.year = unsigned(d.year());
                t.month = unsigned(d.month());
                t.day = unsigned(d.day());
            }
            if (conHora) {
                t.hour = unsigned(h.hour());
                t.minute = unsigned(h.minute());
                t.second = unsigned(h.second());
                t.second_part = static_cast<unsigned long>(h.msec()) * 1000;
            }
            t.time_type = conFecha ? (conHora ? MYSQL_TIMESTAMP_DATETIME : MYSQL_TIMESTAMP_DATE) : MYSQL_TIMESTAMP_TIME;
            b.buffer_type = conFecha ? (conHora ? MYSQL_TYPE_DATETIME : MYSQL_TYPE_DATE) : MYSQL_TYPE_TIME;
            b.buffer = &t;
            b.buffer_length = sizeof t;
            break;
        }
        case QMetaType::QByteArray:
            m_textos[i] = v.toByteArray();
            b.buffer_type = MYSQL_TYPE_BLOB;
            break;
        default:
            m_textos[i] = v.toString().toUtf8();
            b.buffer_type = MYSQL_TYPE_STRING;
            break;
        }
        if (b.buffer_type == MYSQL_TYPE_BLOB || b.buffer_type == MYSQL_TYPE_STRING) {
            b.buffer = const_cast<char *>(m_textos[i].constData());
            b.buffer_length = static_cast<unsigned long>(m_textos[i].size());
        }
    }
}

} // namespace interno

// ---------------------------------------------------------------------------
// Statements with values, kept prepared by their connection
//
// A statement with values goes to the server once per connection (prepared
// and run in one round trip) and is kept there by its text: each later run
// sends only the values, one request. The server binds each value to its
// "?" (a value never becomes statement text, LIMIT ? works, the column's
// collation decides a comparison), and the rows come back in the binary
// protocol described after the run, not at prepare time: each value is read
// whole, at its own length (LeerColumna), however long the value bound in
// the select list made it.

namespace {
// Room for any number the client library writes as text (it writes no more
// digits than the room it is given, up to its own limit of about 300) and
// for most texts at the first go.
constexpr unsigned long kLargoCorto = 512;
// Statements kept prepared by one connection: far below the server's limit
// for all its sessions together (max_prepared_stmt_count).
constexpr qsizetype kPreparadasMaximas = 64;

// Values of a statement prepared and run in one round trip at most: the
// answer to its prepare (some 30 bytes for each "?") stays well within what
// the link holds unread.
constexpr unsigned int kValoresDeUnaVez = 1000;

// Failures after which the statement is prepared again and run again: the
// server no longer knows the statement, or its columns changed under it (a
// table made again with others).
bool EsSentenciaVencida(unsigned int error)
{
    return error == ER_UNKNOWN_STMT_HANDLER || error == ER_NEED_REPREPARE || error == CR_NEW_STMT_METADATA ||
           error == CR_STMT_CLOSED;
}

// Whether a run's rows come under the columns the statement was prepared
// with. When another connection reorders or renames a table's columns, or
// makes the table again, the server prepares the statement again by itself
// and describes the new columns with the run's answer (on that run only);
// the client library then takes their types but keeps the old names, so a
// column read by name would give another one's value. The connection holds
// the description of the answer it read last. Only the names are compared:
// the rest may differ between the two descriptions of an unchanged table (a
// UNION's column has its table's name when prepared, none when run).
bool ColumnasComoAlPrepararla(MYSQL_STMT *orden)
{
    const MYSQL *cliente = orden->mysql;
    const unsigned int n = mysql_stmt_field_count(orden);
    if (n == 0 || !cliente || !cliente->fields || cliente->field_count != n || !orden->fields)
        return true;
    for (unsigned int i = 0; i < n; ++i) {
        const MYSQL_FIELD &leida = cliente->fields[i];
        const MYSQL_FIELD &preparada = orden->fields[i];
        if (leida.name_length != preparada.name_length ||
            (leida.name_length > 0 && memcmp(leida.name, preparada.name, leida.name_length) != 0))
            return false;
    }
    return true;
}

// Runs of one statement whose columns changed again right after it was
// prepared, before the statement is given up: the table is being changed
// over and over.
constexpr int kCambiosMaximos = 3;

// Whether running the statement, once more or with other values, changes
// nothing but the row locks its own lock clause takes: a read the program
// knows to be one, which may run again when its columns changed under it (a
// write that answers rows, INSERT, REPLACE or DELETE ... RETURNING or a
// procedure's CALL, has written by the time its answer shows the change).
// Only what is known passes: a statement that begins as a read (a list's
// ordered pages are sent as SET STATEMENT ... FOR SELECT, whose settings end
// with it), every word before a "(" a clause of the language or a built-in
// function that only computes, and none of what makes a read do more: INTO
// (a variable or a file), ":=", a sequence's next value, a versioned
// comment (it runs) or one to the end of the line. A function the program does not know (a named lock's
// GET_LOCK or RELEASE_LOCK, SLEEP, a stored function, which may write) makes
// it a statement with effects: never run again after its columns changed,
// and never the session's last statement a refused prepare could run in
// another's place.
bool SinEfectos(const QString &sql)
{
    static const QRegularExpression lectura(
        QStringLiteral("^\\s*(set\\s+statement\\s[^;]*?\\sfor\\s)?[\\s(]*(select|with|values|table|show|desc|describe|"
                       "explain)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mas(QStringLiteral("\\binto\\b|:=|\\bvalue\\s+for\\b|/\\*M?!|--|#"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Words a "(" may follow, as a space may stand between them.
    static const QSet<QString> clausulas = {
        QStringLiteral("select"), QStringLiteral("from"),     QStringLiteral("join"),     QStringLiteral("on"),
        QStringLiteral("using"),  QStringLiteral("where"),    QStringLiteral("and"),      QStringLiteral("or"),
        QStringLiteral("xor"),    QStringLiteral("not"),      QStringLiteral("in"),       QStringLiteral("exists"),
        QStringLiteral("any"),    QStringLiteral("some"),     QStringLiteral("all"),      QStringLiteral("union"),
        QStringLiteral("intersect"), QStringLiteral("except"), QStringLiteral("as"),      QStringLiteral("with"),
        QStringLiteral("values"), QStringLiteral("having"),   QStringLiteral("by"),       QStringLiteral("over"),
        QStringLiteral("when"),   QStringLiteral("then"),     QStringLiteral("else"),     QStringLiteral("case"),
        QStringLiteral("is"),     QStringLiteral("like"),     QStringLiteral("between"),  QStringLiteral("interval"),
        QStringLiteral("distinct"), QStringLiteral("index"),  QStringLiteral("key"),      QStringLiteral("limit"),
        QStringLiteral("offset"), QStringLiteral("div"),      QStringLiteral("mod"),      QStringLiteral("regexp"),
        QStringLiteral("rlike"),  QStringLiteral("escape"),   QStringLiteral("for"),      QStringLiteral("against"),
        QStringLiteral("row"),    QStringLiteral("lateral"),  QStringLiteral("recursive"), QStringLiteral("straight_join"),
    };
    // Built-in functions that only compute from their arguments, the row and
    // the clock, written as the server takes them as built-in: the name
    // followed at once by its "(".
    static const QSet<QString> funciones = {
        // aggregates and windows
        QStringLiteral("count"), QStringLiteral("max"), QStringLiteral("min"), QStringLiteral("sum"),
        QStringLiteral("avg"), QStringLiteral("group_concat"), QStringLiteral("bit_and"), QStringLiteral("bit_or"),
        QStringLiteral("row_number"), QStringLiteral("rank"), QStringLiteral("dense_rank"), QStringLiteral("lag"),
        QStringLiteral("lead"), QStringLiteral("first_value"), QStringLiteral("last_value"),
        // control flow and types
        QStringLiteral("if"), QStringLiteral("ifnull"), QStringLiteral("nullif"), QStringLiteral("coalesce"),
        QStringLiteral("isnull"), QStringLiteral("greatest"), QStringLiteral("least"), QStringLiteral("cast"),
        QStringLiteral("convert"), QStringLiteral("binary"), QStringLiteral("char"), QStringLiteral("decimal"),
        QStringLiteral("signed"), QStringLiteral("unsigned"), QStringLiteral("varchar"), QStringLiteral("varbinary"),
        QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("datetime"), QStringLiteral("charset"),
        QStringLiteral("collation"),
        // texts
        QStringLiteral("concat"), QStringLiteral("concat_ws"), QStringLiteral("upper"), QStringLiteral("lower"),
        QStringLiteral("ucase"), QStringLiteral("lcase"), QStringLiteral("trim"), QStringLiteral("ltrim"),
        QStringLiteral("rtrim"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("substring"),
        QStringLiteral("substr"), QStringLiteral("substring_index"), QStringLiteral("mid"),
        QStringLiteral("length"), QStringLiteral("char_length"), QStringLiteral("character_length"),
        QStringLiteral("octet_length"), QStringLiteral("replace"), QStringLiteral("lpad"), QStringLiteral("rpad"),
        QStringLiteral("locate"), QStringLiteral("instr"), QStringLiteral("position"), QStringLiteral("repeat"),
        QStringLiteral("reverse"), QStringLiteral("space"), QStringLiteral("strcmp"), QStringLiteral("field"),
        QStringLiteral("find_in_set"), QStringLiteral("format"), QStringLiteral("hex"), QStringLiteral("ascii"),
        QStringLiteral("ord"), QStringLiteral("collate"),
        // numbers
        QStringLiteral("abs"), QStringLiteral("round"), QStringLiteral("truncate"), QStringLiteral("floor"),
        QStringLiteral("ceil"), QStringLiteral("ceiling"), QStringLiteral("sign"), QStringLiteral("power"),
        QStringLiteral("pow"), QStringLiteral("sqrt"),
        // dates and the clock
        QStringLiteral("now"), QStringLiteral("curdate"), QStringLiteral("curtime"), QStringLiteral("current_date"),
        QStringLiteral("current_time"), QStringLiteral("current_timestamp"), QStringLiteral("sysdate"),
        QStringLiteral("utc_date"), QStringLiteral("date_format"), QStringLiteral("time_format"),
        QStringLiteral("str_to_date"), QStringLiteral("date_add"), QStringLiteral("date_sub"),
        QStringLiteral("adddate"), QStringLiteral("subdate"), QStringLiteral("datediff"), QStringLiteral("timediff"),
        QStringLiteral("timestampdiff"), QStringLiteral("timestampadd"), QStringLiteral("timestamp"),
        QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("day"), QStringLiteral("dayofmonth"),
        QStringLiteral("dayofweek"), QStringLiteral("dayofyear"), QStringLiteral("weekday"), QStringLiteral("week"),
        QStringLiteral("hour"), QStringLiteral("minute"), QStringLiteral("second"), QStringLiteral("last_day"),
        QStringLiteral("makedate"), QStringLiteral("maketime"), QStringLiteral("extract"),
        QStringLiteral("to_days"), QStringLiteral("from_days"), QStringLiteral("unix_timestamp"),
        // the session, read only
        QStringLiteral("database"), QStringLiteral("schema"), QStringLiteral("connection_id"),
    };
    if (!lectura.match(sql).hasMatch() || mas.match(sql).hasMatch())
        return false;
    const auto esDeNombre = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    for (qsizetype i = sql.indexOf(QLatin1Char('(')); i >= 0; i = sql.indexOf(QLatin1Char('('), i + 1)) {
        qsizetype fin = i;
        while (fin > 0 && sql[fin - 1].isSpace())
            --fin;
        if (fin == 0)
            continue;
        const QChar antes = sql[fin - 1];
        // A quoted name called (a stored function), or a name behind a comment.
        if (antes == QLatin1Char('`') || antes == QLatin1Char('"') || antes == QLatin1Char('\'') ||
            antes == QLatin1Char('/'))
            return false;
        if (!esDeNombre(antes))
            continue; // a group of an expression, a subquery, a list
        qsizetype inicio = fin - 1;
        while (inicio > 0 && esDeNombre(sql[inicio - 1]))
            --inicio;
        qsizetype delante = inicio;
        while (delante > 0 && sql[delante - 1].isSpace())
            --delante;
        // A name after a database's: a stored function.
        if (delante > 0 && sql[delante - 1] == QLatin1Char('.'))
            return false;
        const QString palabra = sql.mid(inicio, fin - inicio).toLower();
        if (clausulas.contains(palabra) || (fin == i && funciones.contains(palabra)))
            continue;
        return false;
    }
    return true;
}

// Whether running the statement again with other values could change or lock
// nothing: a read without effects that takes no lock.
bool Inocua(const QString &sql)
{
    static const QRegularExpression bloqueo(
        QStringLiteral("\\b(for\\s+update|for\\s+share|lock\\s+in\\s+share\\s+mode)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return SinEfectos(sql) && !bloqueo.match(sql).hasMatch();
}

// The statement each session prepared last, when running it again could
// change or lock something. A statement prepared and run in one round trip
// is run as "the session's statement prepared last": when the server refuses
// to prepare it for want of room, it runs that earlier statement with the new
// values instead (an insert of another table, say), and answers only the
// refusal. A closed statement is no session's last one any more: the run
// after a refused prepare then finds none and runs nothing. So a read that
// takes no lock, prepared after such a statement, closes it first (a close
// has no answer: still one request), and that statement is prepared again
// when it next runs, in the request that runs it; a list's first page after
// a save pays no round trip for the save's last statement. Any other
// statement prepared after one (a write after a write, a locking read)
// prepares first and runs after, in two round trips, so that the statements
// of a save stay kept. Kept by the client session, which outlives its
// Conexion in the thread's kept connections.
QMutex g_ultimaMutex;
QHash<const void *, const void *> g_ultimaNoInocua; // client session -> its statement

// The session's last statement when it could change or lock something; null otherwise.
const void *UltimaNoInocua(const MYSQL *cliente)
{
    QMutexLocker cerrojo(&g_ultimaMutex);
    return g_ultimaNoInocua.value(cliente, nullptr);
}

void AnotarUltima(const MYSQL *cliente, const QString &sql, const MYSQL_STMT *orden)
{
    const bool inocua = Inocua(sql);
    QMutexLocker cerrojo(&g_ultimaMutex);
    if (inocua)
        g_ultimaNoInocua.remove(cliente);
    else
        g_ultimaNoInocua.insert(cliente, orden);
}

// Closes a statement (a close has no answer); the server then no longer
// holds it as its session's last one.
void CerrarOrden(MYSQL_STMT *orden) noexcept
{
    if (const MYSQL *cliente = orden->mysql) {
        QMutexLocker cerrojo(&g_ultimaMutex);
        const auto ultima = g_ultimaNoInocua.find(cliente);
        if (ultima != g_ultimaNoInocua.end() && ultima.value() == orden)
            g_ultimaNoInocua.erase(ultima);
    }
    mysql_stmt_close(orden);
}

ErrorVrd ErrorColumnasCambiadas()
{
    return ErrorDelServidor(int(CR_NEW_STMT_METADATA),
                            QStringLiteral("Las columnas de la sentencia cambian mientras se ejecuta: "
                                           "otra conexión está modificando la tabla"));
}

// The server has no room for another prepared statement: the tries to
// prepare it again while the other connections of the program give theirs
// back, and the pause before each (growing up to a tenth of a second; about
// three seconds in all, the time a few saves of the others take).
unsigned long PausaSinLugar(int intento)
{
    return intento < 7 ? 1ul << intento : 100ul;
}

// How long a statement of this session waits for a row another session
// locked (innodb_lock_wait_timeout, which a save may narrow for its session),
// read as a statement without values, which needs no room for statements.
qint64 EsperaDeBloqueoMs(MYSQL *cliente)
{
    constexpr qint64 kPorOmision = 50; // the server's own default
    qint64 segundos = kPorOmision;
    static const char kSql[] = "SELECT @@SESSION.innodb_lock_wait_timeout";
    if (cliente && mysql_real_query(cliente, kSql, sizeof kSql - 1) == 0) {
        if (MYSQL_RES *r = mysql_store_result(cliente)) {
            if (MYSQL_ROW fila = mysql_fetch_row(r); fila && fila[0])
                segundos = QByteArray(fila[0]).toLongLong();
            mysql_free_result(r);
        }
    }
    return std::clamp<qint64>(segundos, 1, 3600) * 1000;
}

// The program's requests to give back the statements kept prepared, each
// raised by a connection the server refused one for want of room: every
// connection answers before its next statement, and every thread for the
// connections it keeps. A connection's statements are only ever closed by
// its own thread, which alone uses it.
std::atomic<quint64> g_devoluciones{0};
thread_local quint64 t_devolucionAtendida = 0;

// While the room is short (the server refused a statement for want of it,
// or a save's beginning found little of it left: other workstations hold it),
// a connection keeps no statement once it ran, for as long as the shortage
// goes on and a minute after: the program holds a statement only while it
// runs, and a connection that waits for room inside a transaction does not
// wait for room its own program keeps idle, nor for the room of workstations
// waiting for its locks (their key locks wait in statements without values,
// which hold none). (A statement not kept costs no round trip more: it is
// closed without an answer.)
constexpr qint64 kEscasezMs = 60000;
std::atomic<qint64> g_escasezHasta{0};

qint64 Ahora()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool LugarEscaso()
{
    return Ahora() < g_escasezHasta.load(std::memory_order_relaxed);
}

// Less than a quarter of the server's room free is short room: the others
// then need it more than this program's idle statements do.
bool PocoLugar(qint64 restante, qint64 maximo)
{
    return restante * 4 < maximo;
}

qsizetype PreparadasMaximas()
{
    return LugarEscaso() ? 0 : kPreparadasMaximas;
}

// The type the QMYSQL driver gives a column's NULL, which Execute keeps.
QMetaType TipoDelNulo(const MYSQL_FIELD &campo)
{
    const bool sinSigno = campo.flags & UNSIGNED_FLAG;
    switch (campo.type) {
    case MYSQL_TYPE_TINY: return QMetaType(sinSigno ? QMetaType::UChar : QMetaType::Char);
    case MYSQL_TYPE_SHORT: return QMetaType(sinSigno ? QMetaType::UShort : QMetaType::Short);
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24: return QMetaType(sinSigno ? QMetaType::UInt : QMetaType::Int);
    case MYSQL_TYPE_YEAR: return QMetaType(QMetaType::Int);
    case MYSQL_TYPE_LONGLONG: return QMetaType(sinSigno ? QMetaType::ULongLong : QMetaType::LongLong);
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return QMetaType(QMetaType::Double);
    case MYSQL_TYPE_DATE: return QMetaType(QMetaType::QDate);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return QMetaType(QMetaType::QDateTime);
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
        return QMetaType((campo.flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString);
    default: // TIME (it may pass 24 hours), ENUM, SET, BIT, NULL
        return QMetaType(QMetaType::QString);
    }
}

// The SentenciasDeUnaVez alive in this thread.
thread_local int t_deUnaVez = 0;

} // namespace

SentenciasDeUnaVez::SentenciasDeUnaVez()
{
    ++t_deUnaVez;
}

SentenciasDeUnaVez::~SentenciasDeUnaVez()
{
    --t_deUnaVez;
}

namespace interno {

bool SentenciasDeUnaVezActivas()
{
    return t_deUnaVez > 0;
}

bool LeerColumna(MYSQL_STMT *orden, const MYSQL_FIELD &campo, unsigned int i, QVariant &valor)
{
    const int tipo = int(campo.type);
    my_bool nulo = 0, truncado = 0;
    unsigned long largo = 0;
    MYSQL_BIND b;
    memset(&b, 0, sizeof b);
    b.is_null = &nulo;
    b.length = &largo;
    b.error = &truncado;
    if (EsTipoEnteroCliente(tipo)) {
        long long n = 0;
        const bool sinSigno = (campo.flags & UNSIGNED_FLAG) && tipo != MYSQL_TYPE_YEAR;
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &n;
        b.is_unsigned = sinSigno;
        if (mysql_stmt_fetch_column(orden, &b, i, 0) != 0)
            return false;
        valor = nulo ? QVariant(TipoDelNulo(campo)) : sinSigno ? QVariant(qulonglong(n)) : QVariant(qlonglong(n));
        return true;
    }
    if (tipo == MYSQL_TYPE_DATE || tipo == MYSQL_TYPE_DATETIME || tipo == MYSQL_TYPE_TIMESTAMP) {
        MYSQL_TIME t;
        memset(&t, 0, sizeof t);
        b.buffer_type = MYSQL_TYPE_DATETIME;
        b.buffer = &t;
        b.buffer_length = sizeof t;
        if (mysql_stmt_fetch_column(orden, &b, i, 0) != 0)
            return false;
        if (nulo) {
            valor = QVariant(TipoDelNulo(campo));
            return true;
        }
        const int anio = int(t.year), mes = int(t.month), dia = int(t.day);
        const QDate fecha = anio > 0 && QDate::isValid(anio, mes, dia) ? QDate(anio, mes, dia) : QDate();
        if (tipo == MYSQL_TYPE_DATE) {
            valor = QVariant(fecha);
            return true;
        }
        const QTime hora(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000));
        // Microseconds round to the nearest millisecond, as Execute's reading
        // of the text rounds them (to the next second, day or year if need be).
        valor = QVariant(fecha.isValid() && hora.isValid()
                             ? QDateTime(fecha, hora, Qt::UTC).addMSecs(t.second_part % 1000 >= 500 ? 1 : 0)
                             : QDateTime());
        return true;
    }
    char corto[kLargoCorto];
    b.buffer_type = MYSQL_TYPE_STRING;
    b.buffer = corto;
    b.buffer_length = kLargoCorto;
    if (mysql_stmt_fetch_column(orden, &b, i, 0) != 0)
        return false;
    if (nulo) {
        valor = QVariant(TipoDelNulo(campo));
        return true;
    }
    QByteArray datos;
    if (largo <= kLargoCorto) {
        datos = QByteArray(corto, qsizetype(largo));
    } else {
        // The value's whole length is known now: read it again into room for all of it.
        datos.resize(qsizetype(largo));
        b.buffer = datos.data();
        b.buffer_length = largo;
        if (mysql_stmt_fetch_column(orden, &b, i, 0) != 0)
            return false;
    }
    switch (tipo) {
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: valor = QVariant(datos.toDouble()); break;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: valor = QVariant(QString::fromLatin1(datos)); break;
    case MYSQL_TYPE_TIME: {
        const QString texto = QString::fromLatin1(datos);
        const QTime h = LeerHora(texto);
        valor = h.isValid() ? QVariant(h) : QVariant(texto);
        break;
    }
    case MYSQL_TYPE_BIT: {
        qlonglong n = 0;
        for (const char c : std::as_const(datos))
            n = (n << 8) | static_cast<unsigned char>(c);
        valor = QVariant(n);
        break;
    }
    default:
        if ((campo.flags & BINARY_FLAG) && EsTipoTextoCliente(tipo))
            valor = QVariant(datos);
        else
            valor = QVariant(QString::fromUtf8(datos));
        break;
    }
    return true;
}

QByteArray TextoDeColumna(MYSQL_STMT *orden, unsigned int i)
{
    my_bool nulo = 0;
    unsigned long largo = 0;
    char corto[kLargoCorto];
    MYSQL_BIND b;
    memset(&b, 0, sizeof b);
    b.is_null = &nulo;
    b.length = &largo;
    b.buffer_type = MYSQL_TYPE_STRING;
    b.buffer = corto;
    b.buffer_length = kLargoCorto;
    if (mysql_stmt_fetch_column(orden, &b, i, 0) != 0 || nulo)
        return QByteArray();
    if (largo <= kLargoCorto)
        return QByteArray(corto, qsizetype(largo));
    QByteArray datos(qsizetype(largo), Qt::Uninitialized);
    b.buffer = datos.data();
    b.buffer_length = largo;
    if (mysql_stmt_fetch_column(orden, &b, i, 0) != 0)
        return QByteArray();
    return datos;
}

ErrorVrd ErrorDeSentencia(MYSQL_STMT *orden)
{
    unsigned int numero = mysql_stmt_errno(orden);
    const char *mensaje = mysql_stmt_error(orden);
    if (numero == 0 && orden->mysql) { // a row that failed on its way reports on the connection
        numero = mysql_errno(orden->mysql);
        mensaje = mysql_error(orden->mysql);
    }
    return ErrorDelServidor(int(numero != 0 ? numero : unsigned(CR_UNKNOWN_ERROR)), QString::fromUtf8(mensaje));
}

bool AcabarResultados(MYSQL_STMT *orden, ErrorVrd *error)
{
    for (;;) {
        if (mysql_stmt_field_count(orden) > 0) {
            int leido;
            do
                leido = mysql_stmt_fetch(orden);
            while (leido == 0 || leido == MYSQL_DATA_TRUNCATED);
            if (leido != MYSQL_NO_DATA)
                break;
        }
        // A procedure's CALL answers more results after the first (its own
        // status at least): left unread, they put the connection out of step
        // with every statement after this one.
        if (!mysql_stmt_more_results(orden)) {
            mysql_stmt_free_result(orden);
            return true;
        }
        const int siguiente = mysql_stmt_next_result(orden);
        if (siguiente > 0)
            break;
        if (siguiente < 0) {
            mysql_stmt_free_result(orden);
            return true;
        }
    }
    // Read before the client library forgets it with the result.
    *error = ErrorDeSentencia(orden);
    mysql_stmt_free_result(orden);
    return false;
}

// The statement's own error is taken before the results it left are drained,
// which may overwrite it; the connection is back in step when it is thrown.
[[noreturn]] void FallarSentencia(MYSQL_STMT *orden)
{
    const ErrorVrd error = ErrorDeSentencia(orden);
    ErrorVrd despues;
    AcabarResultados(orden, &despues);
    throw error;
}

} // namespace interno

void *Conexion::EjecutarPreparada(const QString &sql, const QVariantList &parametros)
{
    ValoresLigados valores(parametros);
    MYSQL *cliente = static_cast<MYSQL *>(ClienteExigido());
    DevolverSiSePidio();
    int cambiadas = 0; // runs whose columns were not those just prepared
    int sinLugar = 0;  // prepares the server refused for want of room
    qint64 plazoSinLugar = 0;
    std::optional<AvisoDeEspera> aviso; // shown while the room is waited for
    // One sent once is prepared anew, never run on a kept one.
    if (t_deUnaVez > 0)
        OlvidarPreparada(sql);
    for (;;) {
        const auto guardada = m_preparadas.find(sql);
        if (guardada != m_preparadas.end()) {
            MYSQL_STMT *orden = static_cast<MYSQL_STMT *>(guardada->orden);
            // The client library cuts its statements from a connection it
            // reconnects or resets: such a one is prepared again.
            if (orden->mysql && mysql_stmt_param_count(orden) == valores.Cantidad()) {
                guardada->uso = ++m_usos;
                if ((valores.Cantidad() == 0 || mysql_stmt_bind_param(orden, valores.Binds()) == 0) &&
                    mysql_stmt_execute(orden) == 0) {
                    if (ColumnasComoAlPrepararla(orden))
                        return orden;
                    // Another connection changed the table under it: its
                    // rows come in another order or under other names than
                    // it knows. A read is prepared and run again; a write
                    // has written, and fails rather than write twice (the
                    // save's transaction takes the row back).
                    ErrorVrd descartado;
                    AcabarResultados(orden, &descartado);
                    OlvidarPreparada(sql);
                    if (SinEfectos(sql))
                        continue;
                    throw ErrorColumnasCambiadas();
                }
                const unsigned int numero = mysql_stmt_errno(orden);
                // The client library refuses a run whose columns grew or
                // shrank only after the server ran it.
                if (EsSentenciaVencida(numero) && (numero != CR_NEW_STMT_METADATA || SinEfectos(sql))) {
                    mysql_stmt_free_result(orden);
                    OlvidarPreparada(sql);
                    continue;
                }
                const ErrorVrd error = ErrorDeSentencia(orden);
                mysql_stmt_free_result(orden);
                if (numero == CR_NEW_STMT_METADATA) {
                    OlvidarPreparada(sql);
                    throw ErrorColumnasCambiadas();
                }
                throw error;
            }
            OlvidarPreparada(sql);
        }
        HacerLugarParaOtra();
        MYSQL_STMT *orden = mysql_stmt_init(cliente);
        if (!orden)
            throw ErrorDelCliente(cliente);
        // Prepared and run in one round trip: the client library sends both
        // requests at once and reads both answers. After a statement that
        // could change or lock something, a read that takes none closes that
        // one first when this connection holds it; anything else goes in two
        // (see UltimaNoInocua), and so does a statement of very many values:
        // the server's answer to the prepare describes each "?", and
        // thousands of them fill the link while the run is still being sent,
        // each end then waiting for the other to read until the link is
        // given up.
        const QByteArray texto = sql.toUtf8();
        unsigned int cuantos = valores.Cantidad();
        const bool muchos = cuantos > kValoresDeUnaVez;
        if (const void *ultima = UltimaNoInocua(cliente); ultima && !muchos && Inocua(sql))
            for (auto p = m_preparadas.begin(); p != m_preparadas.end(); ++p)
                if (p->orden == ultima) {
                    OlvidarPreparada(QString(p.key()));
                    break;
                }
        const bool aparte = UltimaNoInocua(cliente) != nullptr || muchos;
        const bool corrida =
            aparte ? mysql_stmt_prepare(orden, texto.constData(), static_cast<unsigned long>(texto.size())) == 0 &&
                         (AnotarUltima(cliente, sql, orden), true) &&
                         (cuantos == 0 || mysql_stmt_bind_param(orden, valores.Binds()) == 0) &&
                         mysql_stmt_execute(orden) == 0
                   : mysql_stmt_attr_set(orden, STMT_ATTR_PREBIND_PARAMS, &cuantos) == 0 &&
                         (cuantos == 0 || mysql_stmt_bind_param(orden, valores.Binds()) == 0) &&
                         mariadb_stmt_execute_direct(orden, texto.constData(), size_t(texto.size())) == 0;
        // Refused for want of room, it left the session's last statement as it was.
        if (!aparte && (corrida || mysql_stmt_errno(orden) != ER_MAX_PREPARED_STMT_COUNT_REACHED))
            AnotarUltima(cliente, sql, orden);
        if (corrida) {
            // The table may change between the two requests as well.
            if (!ColumnasComoAlPrepararla(orden)) {
                ErrorVrd descartado;
                AcabarResultados(orden, &descartado);
                CerrarOrden(orden);
                if (SinEfectos(sql) && ++cambiadas < kCambiosMaximos)
                    continue;
                throw ErrorColumnasCambiadas();
            }
            m_preparadas.insert(sql, Preparada{orden, ++m_usos});
            return orden;
        }
        const ErrorVrd error = ErrorDeSentencia(orden);
        CerrarOrden(orden);
        if (error.codigoNativo == ER_MAX_PREPARED_STMT_COUNT_REACHED) {
            // The server holds as many statements as it allows for all its
            // sessions together. Those of the program are only kept to save a
            // round trip: this connection and its thread give theirs back now,
            // every other connection of the program before its next statement,
            // and the statement is prepared again as the room comes free
            // (asked again now and then: the others prepare theirs anew).
            // Other workstations' statements free their room as their saves
            // end: the statement waits for it as a save waits for their locks,
            // and the user is told once its own statements did not make room.
            if (sinLugar == 0)
                plazoSinLugar = Ahora() + EsperaDeBloqueoMs(cliente);
            else if (Ahora() >= plazoSinLugar)
                throw error;
            if (sinLugar == 1)
                aviso.emplace(TextoEsperaGuardado());
            if (sinLugar % 8 == 0)
                PedirDevolucion();
            else
                QThread::msleep(PausaSinLugar(sinLugar));
            ++sinLugar;
            continue;
        }
        throw error;
    }
}

void Conexion::HacerLugarParaOtra() noexcept
{
    for (const qsizetype maximas = PreparadasMaximas(); !m_preparadas.isEmpty() && m_preparadas.size() >= maximas;) {
        auto menosUsada = m_preparadas.begin();
        for (auto p = m_preparadas.begin(); p != m_preparadas.end(); ++p)
            if (p->uso < menosUsada->uso)
                menosUsada = p;
        CerrarOrden(static_cast<MYSQL_STMT *>(menosUsada->orden));
        m_preparadas.erase(menosUsada);
    }
}

bool Conexion::LugarParaPrepararAntes(qsizetype nuevas) noexcept
{
    MYSQL *cliente = static_cast<MYSQL *>(Cliente());
    if (!cliente || mysql_real_query(cliente, kLecturaLugarDeSentencias, sizeof kLecturaLugarDeSentencias - 1) != 0)
        return false;
    bool leido = false;
    qint64 restante = 0;
    qint64 maximo = 0;
    if (MYSQL_RES *r = mysql_store_result(cliente)) {
        if (MYSQL_ROW fila = mysql_fetch_row(r); fila && fila[0] && fila[1]) {
            restante = QByteArray(fila[0]).toLongLong();
            maximo = QByteArray(fila[1]).toLongLong();
            leido = true;
        }
        mysql_free_result(r);
    }
    // Not read: nothing is known of the room, and nothing is held ahead.
    if (!leido)
        return false;
    // A fresh look at the room, as a save's beginning takes: short, the
    // program gives back what it keeps idle.
    AnotarLugarRestante(restante, maximo);
    // Statements prepared ahead hold their room for as long as the key rows
    // are waited for, and whoever holds those rows, here or at another
    // workstation, needs room to end its save: it waits for room while the
    // waiters hold it, and may give up. So they are prepared only when the
    // room left after them is not short yet (PocoLugar: a quarter of it):
    // with the usual room that is thousands of statements for the others,
    // and a few waiters' statements never take the last of it.
    return !LugarEscaso() && !PocoLugar(restante - nuevas, maximo);
}

void Conexion::PrepararSinEjecutar(const QStringList &sentencias) noexcept
{
    MYSQL *cliente = m_lector || m_perdidaServidor ? nullptr : static_cast<MYSQL *>(Cliente());
    if (!cliente || sentencias.isEmpty())
        return;
    DevolverSiSePidio();
    // Short of room, a statement is kept only while it runs; one sent once is never kept.
    if (LugarEscaso() || t_deUnaVez > 0)
        return;
    QStringList nuevas;
    for (const QString &sql : sentencias) {
        const auto guardada = m_preparadas.find(sql);
        if (guardada != m_preparadas.end())
            guardada->uso = ++m_usos; // not the one dropped to make room for the others
        else if (!nuevas.contains(sql))
            nuevas << sql;
    }
    // All kept already: nothing is asked of the server.
    if (nuevas.isEmpty() || !LugarParaPrepararAntes(nuevas.size()))
        return;
    for (const QString &sql : std::as_const(nuevas)) {
        HacerLugarParaOtra();
        MYSQL_STMT *orden = mysql_stmt_init(cliente);
        if (!orden)
            return;
        const QByteArray texto = sql.toUtf8();
        if (mysql_stmt_prepare(orden, texto.constData(), static_cast<unsigned long>(texto.size())) != 0) {
            // Refused (no room, or the connection gone): this one and the
            // rest are prepared as they run, where a refusal is waited out
            // or told. A prepare refused for want of room leaves the
            // session's last statement as it was.
            CerrarOrden(orden);
            return;
        }
        // The server now holds it as the session's last prepared statement:
        // the one a refused direct prepare would run (see UltimaNoInocua).
        AnotarUltima(cliente, sql, orden);
        m_preparadas.insert(sql, Preparada{orden, ++m_usos});
    }
}

RecordsetPtr Conexion::LeerPreparada(const QString &sql, const QVariantList &parametros)
{
    MYSQL_STMT *orden = static_cast<MYSQL_STMT *>(EjecutarPreparada(sql, parametros));
    const unsigned int n = mysql_stmt_field_count(orden);
    if (n == 0) {
        ErrorVrd error;
        if (!AcabarResultados(orden, &error))
            throw error;
        SoltarSiEscasea(sql);
        return std::make_shared<Recordset>();
    }
    MYSQL_RES *columnas = mysql_stmt_result_metadata(orden);
    if (!columnas) {
        FallarSentencia(orden);
    }
    const MYSQL_FIELD *descritos = mysql_fetch_fields(columnas);
    QVector<DefinicionCampo> campos;
    campos.reserve(n);
    for (unsigned int i = 0; i < n; ++i)
        campos.append(DefinicionDeCampo(descritos[i]));
    QVector<QVector<QVariant>> filas;
    bool ok = true;
    for (;;) {
        const int leido = mysql_stmt_fetch(orden);
        if (leido == MYSQL_NO_DATA)
            break;
        if (leido != 0 && leido != MYSQL_DATA_TRUNCATED) {
            ok = false;
            break;
        }
        QVector<QVariant> fila(n);
        for (unsigned int i = 0; i < n && ok; ++i)
            ok = LeerColumna(orden, descritos[i], i, fila[i]);
        if (!ok)
            break;
        filas.append(std::move(fila));
    }
    mysql_free_result(columnas);
    // A read that fails after its first rows fails whole: no short result.
    if (!ok)
        FallarSentencia(orden);
    ErrorVrd error;
    if (!AcabarResultados(orden, &error))
        throw error;
    SoltarSiEscasea(sql);
    return std::make_shared<Recordset>(std::move(campos), std::move(filas));
}

qint64 Conexion::EjecutarConValores(const QString &sql, const QVariantList &parametros)
{
    MYSQL_STMT *orden = static_cast<MYSQL_STMT *>(EjecutarPreparada(sql, parametros));
    const qint64 filas = qint64(mysql_stmt_affected_rows(orden));
    ErrorVrd error;
    if (!AcabarResultados(orden, &error))
        throw error;
    SoltarSiEscasea(sql);
    return filas;
}

QVariant Conexion::PrimerValor(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    try {
        if (parametros.isEmpty()) {
            const RecordsetPtr rs = Leer(sql, parametros);
            return rs->Eof() || rs->FieldCount() == 0 ? QVariant() : rs->Filas().first().first();
        }
        MYSQL_STMT *orden = static_cast<MYSQL_STMT *>(EjecutarPreparada(sql, parametros));
        QVariant valor;
        if (mysql_stmt_field_count(orden) > 0) {
            const int leido = mysql_stmt_fetch(orden);
            if (leido == 0 || leido == MYSQL_DATA_TRUNCATED) {
                MYSQL_RES *columnas = mysql_stmt_result_metadata(orden);
                const MYSQL_FIELD *campo = columnas ? mysql_fetch_field_direct(columnas, 0) : nullptr;
                const bool ok = campo && LeerColumna(orden, *campo, 0, valor);
                mysql_free_result(columnas);
                if (!ok) {
                    FallarSentencia(orden);
                }
            } else if (leido != MYSQL_NO_DATA) {
                FallarSentencia(orden);
            }
        }
        // The other rows are read too: a failure on their way fails the read,
        // as it fails Execute's.
        ErrorVrd error;
        if (!AcabarResultados(orden, &error))
            throw error;
        SoltarSiEscasea(sql);
        return valor;
    } catch (const ErrorVrd &error) {
        Fallar(error);
    }
}

qint64 Conexion::EsperaPorBloqueoMs()
{
    // Not while a reader's rows are on the way: the server's default then.
    return EsperaDeBloqueoMs(m_lector || m_perdidaServidor ? nullptr : static_cast<MYSQL *>(Cliente()));
}

void Conexion::SoltarSiEscasea(const QString &sql) noexcept
{
    if (LugarEscaso() || t_deUnaVez > 0)
        OlvidarPreparada(sql);
}

bool Conexion::LugarDeSentenciasEscaso() noexcept
{
    return LugarEscaso();
}

void Conexion::AnotarLugarRestante(qint64 restante, qint64 maximo) noexcept
{
    // Short room (PocoLugar) starts or prolongs a shortage; half of the
    // room free again ends it.
    if (restante * 2 >= maximo) {
        g_escasezHasta.store(0, std::memory_order_relaxed);
        return;
    }
    if (!PocoLugar(restante, maximo))
        return;
    if (LugarEscaso())
        g_escasezHasta.store(Ahora() + kEscasezMs, std::memory_order_relaxed);
    else
        PedirDevolucion();
}

void Conexion::PedirDevolucion() noexcept
{
    g_escasezHasta.store(Ahora() + kEscasezMs, std::memory_order_relaxed);
    const quint64 pedida = ++g_devoluciones;
    m_devolucionAtendida = pedida;
    t_devolucionAtendida = pedida;
    CerrarPreparadas();
    SoltarPreparadasGuardadas();
}

void Conexion::DevolverSiSePidio() noexcept
{
    const quint64 pedida = g_devoluciones.load(std::memory_order_relaxed);
    if (m_devolucionAtendida != pedida) {
        m_devolucionAtendida = pedida;
        CerrarPreparadas();
    }
    if (t_devolucionAtendida != pedida) {
        t_devolucionAtendida = pedida;
        SoltarPreparadasGuardadas();
    }
}

void Conexion::OlvidarPreparada(const QString &sql) noexcept
{
    const auto guardada = m_preparadas.find(sql);
    if (guardada == m_preparadas.end())
        return;
    CerrarOrden(static_cast<MYSQL_STMT *>(guardada->orden));
    m_preparadas.erase(guardada);
}

void Conexion::CerrarPreparadas() noexcept
{
    for (const Preparada &p : std::as_const(m_preparadas))
        CerrarOrden(static_cast<MYSQL_STMT *>(p.orden));
    m_preparadas.clear();
}

} // namespace vrd

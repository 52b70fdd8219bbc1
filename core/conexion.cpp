#include "core/conexion.h"

#include "core/config.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <atomic>
#include <climits>
#include <cstring>
#include <vector>

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

namespace vrd {

namespace {

std::atomic<quint64> g_contadorConexiones{0};

// Column type numbers of the MariaDB client protocol (what QSqlField::typeID()
// gives back for the QMYSQL driver).
namespace mysqltipo {
constexpr int Decimal = 0, Tiny = 1, Short = 2, Long = 3, Float = 4, Double = 5, Null = 6, Timestamp = 7,
              LongLong = 8, Int24 = 9, Date = 10, Time = 11, DateTime = 12, Year = 13, NewDate = 14,
              VarChar = 15, Bit = 16, Json = 245, NewDecimal = 246, Enum = 247, Set = 248, TinyBlob = 249,
              MediumBlob = 250, LongBlob = 251, Blob = 252, VarString = 253, String = 254, Geometry = 255;
}

constexpr int kTamanoLargo = 2147483647;
// Texts travel as utf8mb4, whose characters the protocol counts as four bytes.
constexpr int kBytesPorCaracter = 4;

bool EsSinSigno(const QMetaType &tipo)
{
    const int id = tipo.id();
    return id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::UChar ||
           id == QMetaType::UShort;
}

// Type number and size of a result column from the client library's column
// type. A text column with a binary collation reads as bytes (as Qt reads it),
// so such a column reads as a binary one here; its values still read as text
// through Valor::Texto. largo < 0: no limit.
DefinicionCampo DefinicionDeColumna(const QString &nombre, int tipoCliente, bool sinSigno, bool bytes, int largoDeclarado)
{
    using namespace tipodato;
    DefinicionCampo d;
    d.nombre = nombre;
    const int largo = largoDeclarado < 0 ? kTamanoLargo : largoDeclarado;
    switch (tipoCliente) {
    case mysqltipo::Tiny: d.tipo = sinSigno ? adUnsignedTinyInt : adTinyInt; d.tamano = 1; break;
    case mysqltipo::Short: d.tipo = sinSigno ? adUnsignedSmallInt : adSmallInt; d.tamano = 2; break;
    case mysqltipo::Long:
    case mysqltipo::Int24: d.tipo = sinSigno ? adUnsignedInt : adInteger; d.tamano = 4; break;
    case mysqltipo::LongLong: d.tipo = sinSigno ? adUnsignedBigInt : adBigInt; d.tamano = 8; break;
    case mysqltipo::Year: d.tipo = adSmallInt; d.tamano = 2; break;
    case mysqltipo::Float: d.tipo = adSingle; d.tamano = 4; break;
    case mysqltipo::Double: d.tipo = adDouble; d.tamano = 8; break;
    case mysqltipo::Decimal:
    case mysqltipo::NewDecimal: d.tipo = adNumeric; d.tamano = largo; break;
    case mysqltipo::Date:
    case mysqltipo::NewDate: d.tipo = adDBDate; d.tamano = 6; break;
    case mysqltipo::Time: d.tipo = adDBTime; d.tamano = 6; break;
    case mysqltipo::DateTime:
    case mysqltipo::Timestamp: d.tipo = adDBTimeStamp; d.tamano = 16; break;
    case mysqltipo::Bit: d.tipo = adBoolean; d.tamano = 2; break;
    case mysqltipo::Json:
    case mysqltipo::TinyBlob:
    case mysqltipo::MediumBlob:
    case mysqltipo::LongBlob:
    case mysqltipo::Blob:
        d.tipo = bytes ? adLongVarBinary : adLongVarWChar;
        d.tamano = bytes ? largo : largo / kBytesPorCaracter;
        break;
    case mysqltipo::Geometry: d.tipo = adLongVarBinary; d.tamano = largo; break;
    default: // VarChar, VarString, String, Enum, Set, Null
        d.tipo = bytes ? adVarBinary : adVarWChar;
        d.tamano = bytes ? largo : largo / kBytesPorCaracter;
        break;
    }
    return d;
}

DefinicionCampo DefinicionDeResultado(const QSqlField &campo)
{
    return DefinicionDeColumna(campo.name(), campo.typeID(), EsSinSigno(campo.metaType()),
                               campo.metaType().id() == QMetaType::QByteArray, campo.length());
}

// One value as the recordset keeps it: whole numbers as 64-bit integers,
// decimals as their exact text, floating numbers as double, hours as QTime.
QVariant NormalizarValor(const QVariant &v, int tipo)
{
    using namespace tipodato;
    if (v.isNull())
        return v;
    switch (tipo) {
    case adTinyInt: case adSmallInt: case adInteger: case adBigInt: case adBoolean:
        return QVariant(v.toLongLong());
    case adUnsignedTinyInt: case adUnsignedSmallInt: case adUnsignedInt: case adUnsignedBigInt:
        return QVariant(v.toULongLong());
    case adSingle: case adDouble:
        return QVariant(v.toDouble());
    case adNumeric:
        return QVariant(v.toString());
    case adDBTime: {
        const QTime h = LeerHora(v.toString());
        return h.isValid() ? QVariant(h) : v;
    }
    case adDBTimeStamp: {
        // The driver gives the stored date and hour as the workstation's local
        // time, which is no time at all when it falls in a daylight-saving gap
        // (a stored "2008-10-19 00:30" in Argentina would read empty). Kept
        // without a time zone, like every other date-time of the data layer
        // (the row reader's, LeerFechaHora's), the stored value reads whole and
        // compares equal whatever zone the workstation is in. Zero dates stay
        // invalid.
        const QDateTime f = v.toDateTime();
        if (f.timeSpec() != Qt::UTC && f.date().isValid() && f.time().isValid())
            return QVariant(QDateTime(f.date(), f.time(), Qt::UTC));
        return v;
    }
    default:
        return v;
    }
}

RecordsetPtr LeerResultado(QSqlQuery &q)
{
    if (!q.isSelect())
        return std::make_shared<Recordset>();
    const QSqlRecord registro = q.record();
    QVector<DefinicionCampo> campos;
    campos.reserve(registro.count());
    for (int i = 0; i < registro.count(); ++i)
        campos.append(DefinicionDeResultado(registro.field(i)));
    QVector<QVector<QVariant>> filas;
    while (q.next()) {
        QVector<QVariant> fila;
        fila.reserve(campos.size());
        for (int i = 0; i < campos.size(); ++i)
            fila.append(NormalizarValor(q.value(i), campos[i].tipo));
        filas.append(std::move(fila));
    }
    // The driver ends the loop the same way whether the rows ran out or a
    // fetch failed: a read that stopped early must not pass for a short result.
    if (q.lastError().isValid())
        throw ErrorDesdeSql(q.lastError());
    return std::make_shared<Recordset>(std::move(campos), std::move(filas));
}

// Runs the statement on q; prepared when there are values to bind.
void Correr(QSqlQuery &q, const QString &sql, const QVariantList &parametros)
{
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    if (parametros.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &p : parametros)
                q.addBindValue(p);
            ok = q.exec();
        }
    }
    if (!ok)
        throw ErrorDesdeSql(q.lastError());
}

// Reads with values to bind run as "EXECUTE IMMEDIATE @vrd_sentencia USING
// @vrd_p1, ...", after one prepared SET has given the server the statement and
// the values. The server still binds each value to its "?" (a value never
// becomes statement text, and a "?" keeps its rules: LIMIT ?, the column's
// collation in comparisons), and the rows come back through the text protocol
// described by the values actually bound. Read straight from a prepared
// statement instead, the QMYSQL driver sizes its row buffers from what the
// server guesses at prepare time, before any value is known: a value bound in
// the select list then stops the read early or comes back rounded.
//
// The variables outlive the statement in the session: the SET empties those a
// longer list of an earlier read left (no stale value answers for a "?" or
// stays in memory), and values of some size are let go as soon as their read
// ends (SoltarValores).
constexpr qsizetype kValoresGrandes = 64 * 1024; // characters or bytes held in the variables

qsizetype TamanoValor(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QString: return v.toString().size();
    case QMetaType::QByteArray: return v.toByteArray().size();
    default: return 0;
    }
}

ErrorVrd ErrorDelServidor(int nativo, const QString &texto);
ErrorVrd ErrorDelCliente(MYSQL *cliente);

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

// Values bound as the QMYSQL driver binds them: texts as UTF-8, byte arrays
// as binary, dates and hours as they are written (no time-zone conversion),
// anything else as its text. Holds the buffers the binds point into.
class ValoresLigados {
public:
    explicit ValoresLigados(const QVariantList &valores);
    ValoresLigados(const ValoresLigados &) = delete;
    ValoresLigados &operator=(const ValoresLigados &) = delete;
    MYSQL_BIND *Binds() { return m_ligados.empty() ? nullptr : m_ligados.data(); }
    unsigned int Cantidad() const { return static_cast<unsigned int>(m_ligados.size()); }

private:
    std::vector<MYSQL_BIND> m_ligados;
    std::vector<QByteArray> m_textos;
    std::vector<MYSQL_TIME> m_fechas;
    std::vector<long long> m_enteros;
    std::vector<double> m_reales;
    std::vector<my_bool> m_nulos;
};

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
        case QMetaType::Bool: case QMetaType::Int: case QMetaType::Short: case QMetaType::Long:
        case QMetaType::LongLong: case QMetaType::Char: case QMetaType::SChar:
            m_enteros[i] = v.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &m_enteros[i];
            break;
        case QMetaType::UInt: case QMetaType::UShort: case QMetaType::ULong: case QMetaType::ULongLong:
        case QMetaType::UChar:
            m_enteros[i] = static_cast<long long>(v.toULongLong());
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.is_unsigned = 1;
            b.buffer = &m_enteros[i];
            break;
        case QMetaType::Double: case QMetaType::Float:
            m_reales[i] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &m_reales[i];
            break;
        case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime: {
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

// Runs a statement without results with its values bound, in one round trip:
// the client library sends the prepare and the execution together (a prepare
// through QSqlQuery costs three: prepare, reset and execute).
qint64 EjecutarDirecto(MYSQL *cliente, const QByteArray &sentencia, const QVariantList &valores)
{
    ValoresLigados ligados(valores);
    MYSQL_STMT *orden = mysql_stmt_init(cliente);
    if (!orden)
        throw ErrorDelCliente(cliente);
    unsigned int cuantos = ligados.Cantidad();
    const bool ok = mysql_stmt_attr_set(orden, STMT_ATTR_PREBIND_PARAMS, &cuantos) == 0 &&
                    (cuantos == 0 || mysql_stmt_bind_param(orden, ligados.Binds()) == 0) &&
                    mariadb_stmt_execute_direct(orden, sentencia.constData(), size_t(sentencia.size())) == 0;
    const ErrorVrd error = ok ? ErrorVrd{}
                              : ErrorDelServidor(int(mysql_stmt_errno(orden)), QString::fromUtf8(mysql_stmt_error(orden)));
    const qint64 filas = ok ? qint64(mysql_stmt_affected_rows(orden)) : 0;
    mysql_stmt_close(orden);
    if (!ok)
        throw error;
    return filas;
}

QString ListaSinValores(int desde, int hasta)
{
    QString lista;
    for (int i = desde; i <= hasta; ++i)
        lista += QStringLiteral(", @vrd_p%1 = NULL").arg(i);
    return lista;
}
} // namespace

// Answers the statement to run as text on the connection.
QString Conexion::ValoresEnElServidor(const QString &sql, const QVariantList &parametros)
{
    QString asignaciones = QStringLiteral("SET @vrd_sentencia = ?");
    QString usando;
    QVariantList valores{sql};
    qsizetype tamano = sql.size();
    for (qsizetype i = 0; i < parametros.size(); ++i) {
        const QString variable = QStringLiteral("@vrd_p%1").arg(i + 1);
        asignaciones += QStringLiteral(", ") + variable + QStringLiteral(" = ?");
        // A variable keeps no date type: the value gets it back on its way to its "?".
        QString valor = variable;
        const QVariant &p = parametros[i];
        switch (p.metaType().id()) {
        case QMetaType::QDate:
            valor = QStringLiteral("CAST(%1 AS DATE)").arg(variable);
            break;
        case QMetaType::QTime:
            valor = QStringLiteral("CAST(%1 AS TIME%2)").arg(variable, p.toTime().msec() ? QStringLiteral("(3)") : QString());
            break;
        case QMetaType::QDateTime:
            valor = QStringLiteral("CAST(%1 AS DATETIME%2)")
                        .arg(variable, p.toDateTime().time().msec() ? QStringLiteral("(3)") : QString());
            break;
        default:
            break;
        }
        usando += (i == 0 ? QStringLiteral(" USING ") : QStringLiteral(", ")) + valor;
        valores.append(p);
        tamano += TamanoValor(p);
    }
    const int usadas = int(parametros.size());
    asignaciones += ListaSinValores(usadas + 1, m_valoresEnServidor);
    MYSQL *cliente = static_cast<MYSQL *>(Cliente());
    if (!cliente)
        throw ErrorVrd{nroerror::ErrorNoEspecificado, QStringLiteral("El controlador QMYSQL no da acceso a la conexión")};
    m_valoresEnServidor = qMax(m_valoresEnServidor, usadas);
    m_valoresGrandes = m_valoresGrandes || tamano > kValoresGrandes;
    EjecutarDirecto(cliente, asignaciones.toUtf8(), valores);
    m_valoresEnServidor = usadas;
    return QStringLiteral("EXECUTE IMMEDIATE @vrd_sentencia") + usando;
}

void Conexion::SoltarValores() noexcept
{
    if (!m_valoresGrandes)
        return;
    m_valoresGrandes = false;
    if (!QSqlDatabase::contains(m_nombre) || !Base().isOpen())
        return;
    // Only memory is at stake: a failure here leaves the read's own outcome as it is.
    QSqlQuery q(Base());
    if (q.exec(QStringLiteral("SET @vrd_sentencia = NULL") + ListaSinValores(1, m_valoresEnServidor)))
        m_valoresEnServidor = 0;
}

namespace {

// The server sends its messages in the connection's character set (utf8mb4),
// but the driver decodes those of prepared statements as Latin-1: a text that
// holds only Latin-1 characters whose bytes form valid UTF-8 is read again as
// UTF-8 ("MuÃ±oz" back to "Muñoz"). A text already decoded right stays as it is.
QString TextoDelServidor(const QString &texto)
{
    bool alto = false;
    for (const QChar c : texto) {
        if (c.unicode() > 0xFF)
            return texto;
        alto = alto || c.unicode() >= 0x80;
    }
    if (!alto)
        return texto;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString leido = utf8(texto.toLatin1());
    return utf8.hasError() ? texto : leido;
}

ErrorVrd ErrorDelServidor(int nativo, const QString &texto)
{
    ErrorVrd e;
    if (nativo != 0) {
        e.codigoNativo = nativo;
        e.numero = NumeroErrorDesdeServidor(nativo);
        e.descripcion = QStringLiteral("[MariaDB %1] %2").arg(nativo).arg(texto);
    } else {
        e.numero = nroerror::ErrorNoEspecificado;
        e.descripcion = texto;
    }
    return e;
}

ErrorVrd ErrorDelCliente(MYSQL *cliente)
{
    return ErrorDelServidor(int(mysql_errno(cliente)), QString::fromUtf8(mysql_error(cliente)));
}

const QRegularExpression &PatronDecimal()
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return re;
}

const QRegularExpression &PatronReal()
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    return re;
}

} // namespace

// ---------------------------------------------------------------------------
// Types and conversions

namespace {
// The type number and size of a column as the server writes its type
// ("int(11) unsigned", "varchar(50)", "decimal(10,2)", "mediumtext", ...).
DefinicionCampo DefinicionDesdeTipoSql(const QString &nombre, const QString &tipoSql)
{
    using namespace tipodato;
    const QString t = tipoSql.trimmed().toLower();
    const qsizetype abre = t.indexOf(QLatin1Char('('));
    qsizetype finBase = abre;
    if (finBase < 0)
        finBase = t.indexOf(QLatin1Char(' '));
    const QString base = finBase < 0 ? t : t.left(finBase);
    int argumento = 0;
    if (abre >= 0) {
        const qsizetype cierra = t.indexOf(QLatin1Char(')'), abre);
        const QString dentro = t.mid(abre + 1, cierra < 0 ? -1 : cierra - abre - 1);
        argumento = dentro.section(QLatin1Char(','), 0, 0).trimmed().toInt();
    }
    const bool sinSigno = t.contains(QLatin1String("unsigned"));

    DefinicionCampo d;
    d.nombre = nombre;
    auto fijar = [&](int tipo, int tamano) { d.tipo = tipo; d.tamano = tamano; };
    if (base == QLatin1String("tinyint"))
        fijar(sinSigno ? adUnsignedTinyInt : adTinyInt, 1);
    else if (base == QLatin1String("smallint") || base == QLatin1String("year"))
        fijar(sinSigno ? adUnsignedSmallInt : adSmallInt, 2);
    else if (base == QLatin1String("mediumint") || base == QLatin1String("int") || base == QLatin1String("integer"))
        fijar(sinSigno ? adUnsignedInt : adInteger, 4);
    else if (base == QLatin1String("bigint"))
        fijar(sinSigno ? adUnsignedBigInt : adBigInt, 8);
    else if (base == QLatin1String("decimal") || base == QLatin1String("numeric") || base == QLatin1String("fixed"))
        fijar(adNumeric, argumento > 0 ? argumento : 10);
    else if (base == QLatin1String("float"))
        fijar(adSingle, 4);
    else if (base == QLatin1String("double") || base == QLatin1String("real"))
        fijar(adDouble, 8);
    else if (base == QLatin1String("date"))
        fijar(adDBDate, 6);
    else if (base == QLatin1String("time"))
        fijar(adDBTime, 6);
    else if (base == QLatin1String("datetime") || base == QLatin1String("timestamp"))
        fijar(adDBTimeStamp, 16);
    else if (base == QLatin1String("bit") || base == QLatin1String("bool") || base == QLatin1String("boolean"))
        fijar(adBoolean, 2);
    else if (base == QLatin1String("char") || base == QLatin1String("varchar"))
        fijar(adVarWChar, argumento);
    else if (base == QLatin1String("enum") || base == QLatin1String("set"))
        fijar(adVarWChar, 255);
    else if (base == QLatin1String("tinytext"))
        fijar(adLongVarWChar, 255);
    else if (base == QLatin1String("text"))
        fijar(adLongVarWChar, 65535);
    else if (base == QLatin1String("mediumtext"))
        fijar(adLongVarWChar, 16777215);
    else if (base == QLatin1String("longtext") || base == QLatin1String("json"))
        fijar(adLongVarWChar, kTamanoLargo);
    else if (base == QLatin1String("binary") || base == QLatin1String("varbinary"))
        fijar(adVarBinary, argumento);
    else if (base == QLatin1String("tinyblob"))
        fijar(adLongVarBinary, 255);
    else if (base == QLatin1String("blob"))
        fijar(adLongVarBinary, 65535);
    else if (base == QLatin1String("mediumblob"))
        fijar(adLongVarBinary, 16777215);
    else if (base == QLatin1String("longblob"))
        fijar(adLongVarBinary, kTamanoLargo);
    else // geometry and other types the program does not write
        fijar(adLongVarBinary, kTamanoLargo);
    return d;
}
} // namespace

bool EsTipoEntero(int tipo)
{
    using namespace tipodato;
    switch (tipo) {
    case adTinyInt: case adSmallInt: case adInteger: case adBigInt:
    case adUnsignedTinyInt: case adUnsignedSmallInt: case adUnsignedInt: case adUnsignedBigInt:
        return true;
    default:
        return false;
    }
}

QVariant ConvertirTexto(const QString &texto, int tipo, bool *ok)
{
    using namespace tipodato;
    *ok = true;
    const QString t = texto.trimmed();
    switch (tipo) {
    case adTinyInt: case adSmallInt: case adInteger: case adBigInt: {
        const qlonglong n = t.toLongLong(ok, 10);
        return *ok ? QVariant(n) : QVariant();
    }
    case adUnsignedTinyInt: case adUnsignedSmallInt: case adUnsignedInt: case adUnsignedBigInt: {
        const qulonglong n = t.toULongLong(ok, 10);
        return *ok ? QVariant(n) : QVariant();
    }
    case adBoolean: {
        const QString b = t.toLower();
        if (b == QLatin1String("1") || b == QLatin1String("-1") || b == QLatin1String("true"))
            return QVariant(1);
        if (b == QLatin1String("0") || b == QLatin1String("false"))
            return QVariant(0);
        break;
    }
    case adSingle: case adDouble:
        if (PatronReal().match(t).hasMatch())
            return QVariant(t.toDouble(ok));
        break;
    case adNumeric: case adDecimal:
        // Bound as its exact text: the server converts it without rounding.
        if (PatronDecimal().match(t).hasMatch())
            return QVariant(t);
        break;
    case adDBDate: case adDBTimeStamp: {
        const QDateTime f = LeerFechaHora(t);
        if (f.isValid())
            return tipo == adDBDate ? QVariant(f.date()) : QVariant(f);
        break;
    }
    case adDBTime: {
        const QTime h = LeerHora(t);
        if (h.isValid())
            return QVariant(h);
        const QDateTime f = LeerFechaHora(t);
        if (f.isValid())
            return QVariant(f.time());
        break;
    }
    case adVarBinary: case adLongVarBinary:
        return QVariant(texto.toUtf8());
    default:
        // never a null text: that would bind as NULL
        return QVariant(texto.isNull() ? QStringLiteral("") : texto);
    }
    *ok = false;
    return QVariant();
}

// ---------------------------------------------------------------------------
// Valor

QString Valor::Texto() const
{
    if (m_v.isNull())
        return QString();
    switch (m_v.metaType().id()) {
    case QMetaType::QDate:
        return TextoFecha(m_v.toDate());
    case QMetaType::QDateTime: {
        // A zero or partial date-time ("0000-00-00 00:00:00", "2024-02-00 ...")
        // reads as no date at all, like an empty one.
        const QDateTime f = m_v.toDateTime();
        if (!f.isValid())
            return QString();
        if (f.time() == QTime(0, 0))
            return TextoFecha(f.date());
        return TextoFecha(f.date()) + QLatin1Char(' ') + f.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QTime:
        return m_v.toTime().isValid() ? m_v.toTime().toString(QStringLiteral("HH:mm:ss")) : QString();
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(m_v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromUtf8(m_v.toByteArray());
    case QMetaType::Bool:
        return m_v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return m_v.toString();
    }
}

qint64 Valor::Entero() const
{
    if (m_v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = m_v.toLongLong(&ok);
    if (ok)
        return n;
    const double d = Real();
    return qRound64(d);
}

double Valor::Real() const
{
    if (m_v.isNull())
        return 0;
    bool ok = false;
    const double d = m_v.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(m_v.toByteArray()).toDouble(&ok)
                                                                 : m_v.toDouble(&ok);
    return ok ? d : 0;
}

QDate Valor::Fecha() const
{
    switch (m_v.metaType().id()) {
    case QMetaType::QDate: return m_v.toDate();
    case QMetaType::QDateTime: return m_v.toDateTime().date();
    default: return m_v.isNull() ? QDate() : LeerFechaHora(Texto()).date();
    }
}

QDateTime Valor::FechaHora() const
{
    switch (m_v.metaType().id()) {
    case QMetaType::QDate: return QDateTime(m_v.toDate(), QTime(0, 0), Qt::UTC); // no zone, as every date-time here
    case QMetaType::QDateTime: return m_v.toDateTime();
    default: return m_v.isNull() ? QDateTime() : LeerFechaHora(Texto());
    }
}

// ---------------------------------------------------------------------------
// Recordset

Recordset::Recordset(QVector<DefinicionCampo> campos, QVector<QVector<QVariant>> filas)
    : m_campos(std::move(campos)), m_filas(std::move(filas))
{
}

const DefinicionCampo &Recordset::Campo(int i) const
{
    if (i < 0 || i >= m_campos.size())
        throw ErrorVrd{nroerror::CampoInexistente,
                       QStringLiteral("No se encontró el campo número %1 en el recordset").arg(i)};
    return m_campos[i];
}

int Recordset::IndiceCampo(const QString &nombre) const
{
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVector<QVariant> &Recordset::FilaActual() const
{
    if (m_pos < 0 || m_pos >= m_filas.size())
        throw ErrorVrd{nroerror::SinFilaActual,
                       QStringLiteral("No hay registro actual: el recordset está en BOF o EOF")};
    return m_filas[m_pos];
}

Valor Recordset::Fields(int i) const
{
    Campo(i);
    return Valor(FilaActual()[i]);
}

Valor Recordset::Fields(const QString &nombre) const
{
    const int i = IndiceCampo(nombre);
    if (i < 0)
        throw ErrorVrd{nroerror::CampoInexistente,
                       QStringLiteral("No se encontró el campo \"%1\" en el recordset").arg(nombre)};
    return Valor(FilaActual()[i]);
}

// ---------------------------------------------------------------------------
// Connection string

DatosConexion LeerCadenaConexion(const QString &cadena)
{
    DatosConexion d;
    qsizetype i = 0;
    const qsizetype n = cadena.size();
    while (i < n) {
        const qsizetype igual = cadena.indexOf(QLatin1Char('='), i);
        const qsizetype puntoComa = cadena.indexOf(QLatin1Char(';'), i);
        if (igual < 0 || (puntoComa >= 0 && puntoComa < igual)) {
            // an item without "=": nothing to read in it
            if (puntoComa < 0)
                break;
            i = puntoComa + 1;
            continue;
        }
        const QString clave = cadena.mid(i, igual - i).trimmed().toLower();
        qsizetype j = igual + 1;
        while (j < n && cadena[j] == QLatin1Char(' '))
            ++j;
        QString valor;
        if (j < n && cadena[j] == QLatin1Char('{')) {
            ++j;
            while (j < n) {
                if (cadena[j] == QLatin1Char('}')) {
                    if (j + 1 < n && cadena[j + 1] == QLatin1Char('}')) {
                        valor += QLatin1Char('}');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += cadena[j++];
            }
            const qsizetype fin = cadena.indexOf(QLatin1Char(';'), j);
            i = fin < 0 ? n : fin + 1;
        } else {
            const qsizetype fin = cadena.indexOf(QLatin1Char(';'), j);
            valor = cadena.mid(j, fin < 0 ? -1 : fin - j).trimmed();
            i = fin < 0 ? n : fin + 1;
        }
        if (clave == QLatin1String("driver"))
            d.driver = valor;
        else if (clave == QLatin1String("server") || clave == QLatin1String("host"))
            d.servidor = valor;
        else if (clave == QLatin1String("port"))
            d.puerto = valor.toInt();
        else if (clave == QLatin1String("socket"))
            d.socket = valor;
        else if (clave == QLatin1String("charset"))
            d.charset = valor;
        else if (clave == QLatin1String("database"))
            d.base = valor;
        else if (clave == QLatin1String("uid") || clave == QLatin1String("user") || clave == QLatin1String("user id"))
            d.usuario = valor;
        else if (clave == QLatin1String("pwd") || clave == QLatin1String("password"))
            d.clave = valor;
    }
    return d;
}

// ---------------------------------------------------------------------------
// Conexion

Conexion::Conexion()
    : m_nombre(QStringLiteral("vrd_conexion_%1").arg(++g_contadorConexiones))
{
}

Conexion::~Conexion()
{
    if (!QSqlDatabase::contains(m_nombre))
        return;
    Close(); // holds the last handle only while it runs, so the name is released without a warning
    QSqlDatabase::removeDatabase(m_nombre);
}

QSqlDatabase Conexion::Base() const
{
    return QSqlDatabase::database(m_nombre, false);
}

void Conexion::Open(const QString &cadena)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
        throw ErrorVrd{nroerror::ErrorNoEspecificado, QStringLiteral("No está disponible el controlador QMYSQL")};
    Close();
    const DatosConexion d = LeerCadenaConexion(cadena);
    QSqlDatabase db = QSqlDatabase::contains(m_nombre) ? Base()
                                                        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nombre);
    QStringList opciones;
    if (!d.socket.isEmpty()) {
        // The client library takes the socket only for the local host name.
        db.setHostName(QStringLiteral("localhost"));
        opciones << QStringLiteral("UNIX_SOCKET=") + d.socket;
    } else {
        // The client library takes "localhost" (and no host) as its default
        // Unix socket and drops the port: the loopback address keeps the TCP
        // connection to the port named.
        const bool local = d.servidor.isEmpty() || d.servidor.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
        db.setHostName(local ? QStringLiteral("127.0.0.1") : d.servidor);
        db.setPort(d.puerto > 0 ? d.puerto : 3306);
    }
    // The imports read their files with LOAD DATA LOCAL INFILE. The QMYSQL
    // driver of Qt 6.4 knows no option for it (it would warn and ignore it),
    // and the MariaDB client library allows it by default; later drivers take
    // the option.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    opciones << QStringLiteral("MYSQL_OPT_LOCAL_INFILE=1");
#endif
    db.setConnectOptions(opciones.join(QLatin1Char(';')));
    db.setDatabaseName(d.base);
    db.setUserName(d.usuario);
    db.setPassword(d.clave);
    // The driver always talks utf8mb4 and Qt always decodes UTF-8, so Charset
    // cannot choose anything else without garbling text.
    if (!db.open())
        throw ErrorDesdeSql(db.lastError());
    // The driver asks for multi-statements on every connection; the program
    // runs no statement that needs them, and without them a ";" slipped into
    // a text cannot run further SQL: the server refuses the whole text.
    MYSQL *cliente = static_cast<MYSQL *>(Cliente());
    if (!cliente || mysql_set_server_option(cliente, MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0) {
        const ErrorVrd e = cliente ? ErrorDelCliente(cliente)
                                   : ErrorVrd{nroerror::ErrorNoEspecificado,
                                              QStringLiteral("El controlador QMYSQL no da acceso a la conexión")};
        db.close();
        throw e;
    }
    m_enTransaccion = false;
    m_perdida = ErrorVrd();
    m_campos.clear(); // a new session: its temporary tables are gone
}

void *Conexion::Cliente() const
{
    const QVariant manejador = Base().driver()->handle();
    if (!manejador.isValid() || (qstrcmp(manejador.typeName(), "MYSQL*") != 0 &&
                                 qstrcmp(manejador.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<void *const *>(manejador.constData());
}

void Conexion::Close()
{
    if (!QSqlDatabase::contains(m_nombre))
        return;
    if (m_lector)
        m_lector->Cortar(); // its rows are still on the connection
    CerrarPreparadas(); // while the driver's handle they belong to still lives
    QSqlDatabase db = Base();
    if (db.isOpen()) {
        if (m_enTransaccion)
            db.rollback();
        db.close();
    }
    m_enTransaccion = false;
    SoltarClavesSolo();
    m_perdida = ErrorVrd();
    m_campos.clear();
}

int Conexion::State() const
{
    return QSqlDatabase::contains(m_nombre) && Base().isOpen() ? adStateOpen : adStateClosed;
}

void Conexion::ExigirAbierta() const
{
    if (State() != adStateOpen)
        throw ErrorVrd{nroerror::ConexionCerrada,
                       QStringLiteral("No se permite la operación con la conexión cerrada")};
}

void Conexion::ExigirLibre() const
{
    ExigirAbierta();
    if (m_lector)
        throw ErrorVrd{nroerror::ArgumentoInvalido,
                       QStringLiteral("La conexión todavía está leyendo las filas de otra sentencia")};
}

void Conexion::BeginTrans()
{
    ExigirLibre();
    if (m_enTransaccion)
        throw ErrorVrd{nroerror::ArgumentoInvalido,
                       QStringLiteral("Ya hay una transacción abierta en esta conexión")};
    Registrar(QStringLiteral("BEGIN"));
    QSqlDatabase db = Base();
    if (!db.transaction())
        throw ErrorDesdeSql(db.lastError());
    m_enTransaccion = true;
    m_perdida = ErrorVrd();
    m_claves.clear();
}

void Conexion::CommitTrans() { TerminarTransaccion(true); }
void Conexion::RollbackTrans() { TerminarTransaccion(false); }

void Conexion::TerminarTransaccion(bool confirmar)
{
    // A rollback gives up whatever is being read; a commit waits for the read to end.
    if (m_lector && !confirmar)
        m_lector->Cortar();
    ExigirLibre();
    // A transaction the server has rolled back is never reported as committed.
    const ErrorVrd perdida = m_perdida;
    const bool confirmarPerdida = confirmar && TransaccionPerdida();
    if (confirmarPerdida)
        confirmar = false;
    Registrar(confirmar ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    QSqlDatabase db = Base();
    const bool ok = confirmar ? db.commit() : db.rollback();
    m_enTransaccion = false;
    SoltarClavesSolo();
    m_perdida = ErrorVrd();
    if (!ok)
        throw ErrorDesdeSql(db.lastError());
    if (confirmarPerdida)
        throw perdida;
}

void Conexion::Registrar(const QString &texto, const QVariantList &parametros)
{
    if (m_registrando)
        m_registro.append({texto, parametros});
}

void Conexion::RegistrarSentencias(bool activo)
{
    m_registrando = activo;
    m_registro.clear();
}

void Conexion::Fallar(const ErrorVrd &error)
{
    if (m_enTransaccion && error.codigoNativo == 1213)
        m_perdida = error;
    throw error;
}

namespace {
// Statements after which a table's columns may differ from those read before
// (an import that makes its temporary tables again, say).
bool CambiaTablas(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(create|drop|alter|rename)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}
} // namespace

// What every statement meets before it goes: a free connection, a transaction
// the server has not already thrown away, and the column lists it may change.
void Conexion::AntesDeEnviar(const QString &sql, const QVariantList &parametros)
{
    ExigirLibre();
    if (m_vigia)
        m_vigia(sql);
    if (TransaccionPerdida())
        throw m_perdida;
    if (CambiaTablas(sql))
        m_campos.clear();
    Registrar(sql, parametros);
}

RecordsetPtr Conexion::Execute(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    return Leer(sql, parametros);
}

RecordsetPtr Conexion::Leer(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery q(Base());
    try {
        if (parametros.isEmpty()) {
            Correr(q, sql, {});
            return LeerResultado(q);
        }
        try {
            Correr(q, ValoresEnElServidor(sql, parametros), {});
            RecordsetPtr rs = LeerResultado(q);
            q.finish();
            SoltarValores();
            return rs;
        } catch (const ErrorVrd &) {
            SoltarValores();
            throw;
        }
    } catch (const ErrorVrd &error) {
        Fallar(error);
    }
}

qint64 Conexion::Ejecutar(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    QSqlQuery q(Base());
    try {
        Correr(q, sql, parametros);
    } catch (const ErrorVrd &error) {
        Fallar(error);
    }
    return q.numRowsAffected();
}

qint64 Conexion::EjecutarDeUnaVez(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    try {
        MYSQL *cliente = static_cast<MYSQL *>(Cliente());
        if (!cliente)
            throw ErrorVrd{nroerror::ErrorNoEspecificado, QStringLiteral("El controlador QMYSQL no da acceso a la conexión")};
        return EjecutarDirecto(cliente, sql.toUtf8(), parametros);
    } catch (const ErrorVrd &error) {
        Fallar(error);
    }
}

namespace {
// A table as its column list and key lock know it: letter case, quotes and an
// alias do not make another table.
QString LlaveDeTabla(const QString &tabla)
{
    return tabla.simplified().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('`')).toLower();
}

// The row of the key-lock table that every key taker shares, and that a save
// run again after a conflict takes alone.
const QString kFilaTodasLasClaves = QStringLiteral("*");

// How many connections of this thread have a transaction that holds the row
// '*' exclusively.
thread_local int t_clavesSolo = 0;
} // namespace

void Conexion::SoltarClavesSolo()
{
    if (m_clavesSolo) {
        m_clavesSolo = false;
        --t_clavesSolo;
    }
}

void Conexion::TomarFilaDeClaves(const QString &fila, bool exclusiva)
{
    // A table's row is locked by writing it: an existing row is locked
    // exclusively (a duplicate met by this statement is locked, not refused),
    // a missing one is made, on a table's first key. Read first with a locking
    // read, a missing row would leave a gap lock that every save taking that
    // table's first key holds at once, and their inserts would then deadlock.
    if (exclusiva && fila != kFilaTodasLasClaves) {
        Ejecutar(QStringLiteral("INSERT INTO CLAVES_BLOQUEO (vch_tabla) VALUES (?) "
                                "ON DUPLICATE KEY UPDATE vch_tabla = VALUES(vch_tabla)"),
                 {fila});
        return;
    }
    // The shared row's name is ours alone, written in the statement: one round
    // trip fewer than a prepared one, on every save that takes keys. The
    // schema makes it.
    const QString modo = exclusiva ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" LOCK IN SHARE MODE");
    const RecordsetPtr leida =
        Execute(QStringLiteral("SELECT vch_tabla FROM CLAVES_BLOQUEO WHERE vch_tabla = '*'") + modo);
    if (!leida->Eof())
        return;
    Ejecutar(QStringLiteral("INSERT INTO CLAVES_BLOQUEO (vch_tabla) VALUES ('*') "
                            "ON DUPLICATE KEY UPDATE vch_tabla = VALUES(vch_tabla)"));
}

void Conexion::BloquearClave(const QString &tabla)
{
    if (!m_enTransaccion)
        return;
    const QString fila = LlaveDeTabla(tabla);
    if (m_claves.contains(fila))
        return;
    if (!m_claves.contains(kFilaTodasLasClaves)) {
        // While another connection of this thread holds the row alone (a save
        // run again after a deadlock, and a save inside it on this
        // connection), no other key taker runs: asking for the shared row
        // would only wait for this thread itself.
        if (t_clavesSolo == 0)
            TomarFilaDeClaves(kFilaTodasLasClaves, false);
        m_claves.insert(kFilaTodasLasClaves);
    }
    TomarFilaDeClaves(fila, true);
    m_claves.insert(fila);
}

void Conexion::BloquearTodasLasClaves()
{
    if (!m_enTransaccion)
        return;
    TomarFilaDeClaves(kFilaTodasLasClaves, true);
    m_claves.insert(kFilaTodasLasClaves);
    if (!m_clavesSolo) {
        m_clavesSolo = true;
        ++t_clavesSolo;
    }
}

QVector<DefinicionCampo> Conexion::CamposDeTabla(const QString &tabla)
{
    const QString llave = LlaveDeTabla(tabla);
    const auto leidos = m_campos.constFind(llave);
    if (leidos != m_campos.constEnd())
        return *leidos;
    const RecordsetPtr rs = Execute(QStringLiteral("SHOW COLUMNS FROM ") + tabla);
    QVector<DefinicionCampo> campos;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        campos.append(DefinicionDesdeTipoSql(rs->Fields(0).Texto(), rs->Fields(1).Texto()));
    m_campos.insert(llave, campos);
    return campos;
}

bool Conexion::CamposDeTablaLeidos(const QString &tabla) const
{
    return m_campos.contains(LlaveDeTabla(tabla));
}

void Conexion::OlvidarCamposDeTabla(const QString &tabla)
{
    m_campos.remove(LlaveDeTabla(tabla));
}

ErrorVrd ErrorDesdeSql(const QSqlError &error)
{
    bool ok = false;
    const int nativo = error.nativeErrorCode().toInt(&ok);
    QString texto = TextoDelServidor(error.databaseText());
    if (texto.isEmpty())
        texto = error.driverText();
    return ErrorDelServidor(ok ? nativo : 0, texto);
}

std::unique_ptr<Conexion> AbrirConexion()
{
    const QString cadena = CadenaConexion();
    if (cadena.isEmpty())
        throw ErrorVrd{nroerror::ErrorNoEspecificado,
                       QStringLiteral("No se encontró la cadena de conexión en ") + RutaArchivoConfig()};
    return AbrirConexion(cadena);
}

std::unique_ptr<Conexion> AbrirConexion(const QString &cadena)
{
    auto conexion = std::make_unique<Conexion>();
    conexion->Open(cadena);
    return conexion;
}

// ---------------------------------------------------------------------------
// LectorFilas

namespace {
// The number written by n digits at p; -1 when one is not a digit.
int Digitos(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const int d = p[i] - '0';
        if (d < 0 || d > 9)
            return -1;
        v = v * 10 + d;
    }
    return v;
}

// "yyyy-mm-dd" as the server writes it; zero or partial dates are invalid.
QDate FechaDelServidor(const char *p, unsigned long largo)
{
    if (largo < 10 || p[4] != '-' || p[7] != '-')
        return QDate();
    const int anio = Digitos(p, 4), mes = Digitos(p + 5, 2), dia = Digitos(p + 8, 2);
    return anio > 0 && QDate::isValid(anio, mes, dia) ? QDate(anio, mes, dia) : QDate();
}

// "yyyy-mm-dd hh:mm:ss[.ffffff]" as the server writes it, without a time zone
// (as UTC, like the Recordset's values).
QDateTime FechaHoraDelServidor(const char *p, unsigned long largo)
{
    const QDate fecha = FechaDelServidor(p, largo);
    if (!fecha.isValid() || largo < 19 || p[13] != ':' || p[16] != ':')
        return QDateTime();
    const int milis = largo >= 23 && p[19] == '.' ? Digitos(p + 20, 3) : 0;
    const QTime hora(Digitos(p + 11, 2), Digitos(p + 14, 2), Digitos(p + 17, 2), qMax(0, milis));
    return hora.isValid() ? QDateTime(fecha, hora, Qt::UTC) : QDateTime();
}

bool EsTipoEnteroCliente(int tipo)
{
    return tipo == MYSQL_TYPE_TINY || tipo == MYSQL_TYPE_SHORT || tipo == MYSQL_TYPE_LONG ||
           tipo == MYSQL_TYPE_INT24 || tipo == MYSQL_TYPE_LONGLONG || tipo == MYSQL_TYPE_YEAR;
}

bool EsTipoTextoCliente(int tipo)
{
    return tipo == MYSQL_TYPE_STRING || tipo == MYSQL_TYPE_VAR_STRING || tipo == MYSQL_TYPE_VARCHAR ||
           tipo == MYSQL_TYPE_TINY_BLOB || tipo == MYSQL_TYPE_BLOB || tipo == MYSQL_TYPE_MEDIUM_BLOB ||
           tipo == MYSQL_TYPE_LONG_BLOB || tipo == MYSQL_TYPE_GEOMETRY || tipo == MYSQL_TYPE_JSON;
}
} // namespace

LectorFilas::LectorFilas(Conexion &conexion, const QString &sql, const QVariantList &parametros)
    : m_conexion(conexion)
{
    // Like every statement of the connection: refused after a deadlock until
    // the rollback, and a deadlock met here ends the transaction for the rest.
    conexion.AntesDeEnviar(sql, parametros);
    MYSQL *cliente = static_cast<MYSQL *>(conexion.Cliente());
    if (!cliente)
        throw ErrorVrd{nroerror::ErrorNoEspecificado, QStringLiteral("El controlador QMYSQL no da acceso a la conexión")};
    QByteArray texto;
    try {
        texto = (parametros.isEmpty() ? sql : conexion.ValoresEnElServidor(sql, parametros)).toUtf8();
    } catch (const ErrorVrd &error) {
        conexion.SoltarValores();
        conexion.Fallar(error);
    }
    MYSQL_RES *resultado = nullptr;
    if (mysql_real_query(cliente, texto.constData(), static_cast<unsigned long>(texto.size())) == 0)
        resultado = mysql_use_result(cliente);
    if (!resultado) {
        const bool fallo = mysql_errno(cliente) != 0;
        const ErrorVrd error = fallo ? ErrorDelCliente(cliente)
                                     : ErrorVrd{nroerror::ArgumentoInvalido, QStringLiteral("La sentencia no devuelve filas")};
        conexion.SoltarValores();
        if (fallo)
            conexion.Fallar(error);
        throw error;
    }
    m_resultado = resultado;
    const unsigned int n = mysql_num_fields(resultado);
    const MYSQL_FIELD *campos = mysql_fetch_fields(resultado);
    m_campos.reserve(n);
    m_tiposCliente.reserve(n);
    m_bytes.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        const MYSQL_FIELD &c = campos[i];
        const int tipo = int(c.type);
        const bool bytes = (c.flags & BINARY_FLAG) && EsTipoTextoCliente(tipo);
        const bool sinSigno = (c.flags & UNSIGNED_FLAG) && EsTipoEnteroCliente(tipo) && tipo != MYSQL_TYPE_YEAR;
        const int largo = c.length > static_cast<unsigned long>(INT_MAX) ? -1 : int(c.length);
        m_campos.append(DefinicionDeColumna(QString::fromUtf8(c.name, c.name_length), tipo, sinSigno, bytes, largo));
        m_tiposCliente.append(tipo);
        m_bytes.append(bytes);
    }
    conexion.m_lector = this;
}

LectorFilas::~LectorFilas()
{
    Liberar();
}

void LectorFilas::Liberar()
{
    if (!m_resultado)
        return;
    // The rows not read are taken off the connection and discarded.
    mysql_free_result(static_cast<MYSQL_RES *>(m_resultado));
    m_resultado = nullptr;
    if (m_conexion.m_lector == this)
        m_conexion.m_lector = nullptr;
    m_enFila = false;
    m_conexion.SoltarValores();
}

void LectorFilas::Cortar()
{
    if (m_resultado)
        m_cortado = true;
    Liberar();
}

bool LectorFilas::Siguiente()
{
    m_enFila = false;
    if (m_cortado)
        throw ErrorVrd{nroerror::ConexionCerrada,
                       QStringLiteral("La lectura se interrumpió antes de la última fila: su conexión se cerró "
                                      "o deshizo la transacción")};
    if (!m_resultado)
        return false;
    MYSQL_RES *resultado = static_cast<MYSQL_RES *>(m_resultado);
    const MYSQL_ROW fila = mysql_fetch_row(resultado);
    if (!fila) {
        // The end of the rows or a failure on the way: only the error number tells.
        MYSQL *cliente = static_cast<MYSQL *>(m_conexion.Cliente());
        const bool fallo = cliente && mysql_errno(cliente) != 0;
        const ErrorVrd error = fallo ? ErrorDelCliente(cliente) : ErrorVrd{};
        Liberar();
        if (fallo)
            m_conexion.Fallar(error);
        return false;
    }
    // Each value is converted when it is asked for: the row's bytes stay valid
    // until the next fetch.
    m_fila = fila;
    m_largos = mysql_fetch_lengths(resultado);
    ++m_leidas;
    m_enFila = true;
    return true;
}

// One value of the text protocol as the Recordset keeps it (see NormalizarValor).
QVariant LectorFilas::ValorDeColumna(int i, const char *datos, unsigned long largo) const
{
    if (!datos)
        return QVariant();
    const QByteArray crudo = QByteArray::fromRawData(datos, qsizetype(largo));
    const int tipo = m_tiposCliente[i];
    switch (tipo) {
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG: case MYSQL_TYPE_YEAR:
        if (m_campos[i].tipo == tipodato::adUnsignedTinyInt || m_campos[i].tipo == tipodato::adUnsignedSmallInt ||
            m_campos[i].tipo == tipodato::adUnsignedInt || m_campos[i].tipo == tipodato::adUnsignedBigInt)
            return QVariant(crudo.toULongLong());
        return QVariant(crudo.toLongLong());
    case MYSQL_TYPE_BIT: {
        qlonglong v = 0;
        for (unsigned long k = 0; k < largo; ++k)
            v = (v << 8) | static_cast<unsigned char>(datos[k]);
        return QVariant(v);
    }
    case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE:
        return QVariant(crudo.toDouble());
    case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL:
        return QVariant(QString::fromLatin1(crudo));
    case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE:
        return QVariant(FechaDelServidor(datos, largo));
    case MYSQL_TYPE_DATETIME: case MYSQL_TYPE_TIMESTAMP:
        return QVariant(FechaHoraDelServidor(datos, largo));
    case MYSQL_TYPE_TIME: {
        const QString t = QString::fromLatin1(crudo);
        const QTime h = LeerHora(t);
        return h.isValid() ? QVariant(h) : QVariant(t);
    }
    default:
        if (m_bytes[i])
            return QVariant(QByteArray(datos, qsizetype(largo)));
        return QVariant(QString::fromUtf8(datos, qsizetype(largo)));
    }
}

int LectorFilas::IndiceCampo(const QString &nombre) const
{
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Valor LectorFilas::Fields(int i) const
{
    if (i < 0 || i >= m_campos.size())
        throw ErrorVrd{nroerror::CampoInexistente,
                       QStringLiteral("No se encontró el campo número %1 en el recordset").arg(i)};
    if (!m_enFila)
        throw ErrorVrd{nroerror::SinFilaActual,
                       QStringLiteral("No hay registro actual: el recordset está en BOF o EOF")};
    const MYSQL_ROW fila = static_cast<MYSQL_ROW>(m_fila);
    return Valor(ValorDeColumna(i, fila[i], m_largos[i]));
}

Valor LectorFilas::Fields(const QString &nombre) const
{
    const int i = IndiceCampo(nombre);
    if (i < 0)
        throw ErrorVrd{nroerror::CampoInexistente,
                       QStringLiteral("No se encontró el campo \"%1\" en el recordset").arg(nombre)};
    return Fields(i);
}

// ---------------------------------------------------------------------------
// Reads of one value through statements kept prepared

namespace {
// Room for any number the client library writes as text (it writes no more
// digits than the room it is given, up to its own limit of about 300) and
// for most texts at the first go.
constexpr unsigned long kLargoCorto = 512;
// Statements kept prepared by one connection: far below the server's limit
// for all its sessions together (max_prepared_stmt_count).
constexpr qsizetype kPreparadasMaximas = 64;

// Failures after which the statement is prepared again and the read asked
// again: the server no longer knows the statement, or its columns changed
// under it (a table made again with others).
bool EsSentenciaVencida(unsigned int error)
{
    return error == ER_UNKNOWN_STMT_HANDLER || error == ER_NEED_REPREPARE || error == CR_NEW_STMT_METADATA ||
           error == CR_STMT_CLOSED;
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

// The first column of the row just fetched, as Execute reads the same column
// through the text protocol (see LeerResultado and NormalizarValor): whole
// numbers as 64-bit integers, dates and date-times whole (zero dates
// invalid), anything else from the text the server would have sent. False
// when the client library fails.
bool LeerColumna(MYSQL_STMT *orden, const MYSQL_FIELD &campo, QVariant &valor)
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
        if (mysql_stmt_fetch_column(orden, &b, 0, 0) != 0)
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
        if (mysql_stmt_fetch_column(orden, &b, 0, 0) != 0)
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
    if (mysql_stmt_fetch_column(orden, &b, 0, 0) != 0)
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
        if (mysql_stmt_fetch_column(orden, &b, 0, 0) != 0)
            return false;
    }
    switch (tipo) {
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        valor = QVariant(datos.toDouble());
        break;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        valor = QVariant(QString::fromLatin1(datos));
        break;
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

// Runs a prepared statement with its values and reads the first column of
// its first row (an invalid QVariant when it gives none). The other rows are
// read too: a failure on their way fails the read, as it fails Execute's.
// Nothing is reset on the server (that would cost a round trip); the next
// execution binds its own values. Answers the client library's error number
// (0 when it went well) and its text.
unsigned int LeerPrimero(MYSQL_STMT *orden, ValoresLigados &valores, QVariant &valor, QString &texto)
{
    const auto fallo = [&] {
        unsigned int numero = mysql_stmt_errno(orden);
        const char *mensaje = mysql_stmt_error(orden);
        if (numero == 0 && orden->mysql) { // a row that failed on its way reports on the connection
            numero = mysql_errno(orden->mysql);
            mensaje = mysql_error(orden->mysql);
        }
        texto = QString::fromUtf8(mensaje);
        valor = QVariant();
        mysql_stmt_free_result(orden); // takes whatever is left of the result off the connection
        return numero != 0 ? numero : unsigned(CR_UNKNOWN_ERROR);
    };
    valor = QVariant();
    if ((valores.Cantidad() > 0 && mysql_stmt_bind_param(orden, valores.Binds()) != 0) || mysql_stmt_execute(orden) != 0)
        return fallo();
    if (mysql_stmt_field_count(orden) > 0) {
        int leido = mysql_stmt_fetch(orden);
        if (leido == 0 || leido == MYSQL_DATA_TRUNCATED) {
            MYSQL_RES *columnas = mysql_stmt_result_metadata(orden);
            const MYSQL_FIELD *campo = columnas ? mysql_fetch_field_direct(columnas, 0) : nullptr;
            const bool ok = campo && LeerColumna(orden, *campo, valor);
            mysql_free_result(columnas);
            if (!ok)
                return fallo();
            do
                leido = mysql_stmt_fetch(orden);
            while (leido == 0 || leido == MYSQL_DATA_TRUNCATED);
        }
        if (leido != MYSQL_NO_DATA)
            return fallo();
    }
    // A procedure's CALL answers more results after the first (its own status
    // at least): left unread, they put the connection out of step with every
    // statement after this one. Their rows are read and let go.
    while (mysql_stmt_more_results(orden)) {
        const int siguiente = mysql_stmt_next_result(orden);
        if (siguiente > 0)
            return fallo();
        if (siguiente < 0)
            break;
        if (mysql_stmt_field_count(orden) > 0) {
            int leido;
            do
                leido = mysql_stmt_fetch(orden);
            while (leido == 0 || leido == MYSQL_DATA_TRUNCATED);
            if (leido != MYSQL_NO_DATA)
                return fallo();
        }
    }
    mysql_stmt_free_result(orden);
    return 0;
}
} // namespace

QVariant Conexion::PrimerValor(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    ValoresLigados valores(parametros);
    for (int intento = 0;; ++intento) {
        MYSQL_STMT *orden = nullptr;
        try {
            orden = static_cast<MYSQL_STMT *>(PrepararSentencia(sql));
        } catch (const ErrorVrd &error) {
            Fallar(error);
        }
        // What the server cannot prepare, and values that do not match the
        // statement's "?", go Execute's way: they read or fail as they do there.
        if (!orden || mysql_stmt_param_count(orden) != valores.Cantidad()) {
            const RecordsetPtr rs = Leer(sql, parametros);
            return rs->Eof() || rs->FieldCount() == 0 ? QVariant() : rs->Filas().first().first();
        }
        QVariant valor;
        QString texto;
        const unsigned int fallo = LeerPrimero(orden, valores, valor, texto);
        if (fallo == 0)
            return valor;
        if (intento == 0 && EsSentenciaVencida(fallo)) {
            OlvidarPreparada(sql);
            continue;
        }
        Fallar(ErrorDelServidor(int(fallo), texto));
    }
}

void *Conexion::PrepararSentencia(const QString &sql)
{
    const auto guardada = m_preparadas.find(sql);
    if (guardada != m_preparadas.end()) {
        MYSQL_STMT *orden = static_cast<MYSQL_STMT *>(guardada->orden);
        // The client library cuts its statements from a connection it
        // reconnects or resets: such a one is prepared again.
        if (orden->mysql) {
            guardada->uso = ++m_usos;
            return orden;
        }
        OlvidarPreparada(sql);
    }
    MYSQL *cliente = static_cast<MYSQL *>(Cliente());
    if (!cliente)
        throw ErrorVrd{nroerror::ErrorNoEspecificado, QStringLiteral("El controlador QMYSQL no da acceso a la conexión")};
    if (m_preparadas.size() >= kPreparadasMaximas) {
        auto menosUsada = m_preparadas.begin();
        for (auto p = m_preparadas.begin(); p != m_preparadas.end(); ++p)
            if (p->uso < menosUsada->uso)
                menosUsada = p;
        mysql_stmt_close(static_cast<MYSQL_STMT *>(menosUsada->orden));
        m_preparadas.erase(menosUsada);
    }
    MYSQL_STMT *orden = mysql_stmt_init(cliente);
    if (!orden)
        throw ErrorDelCliente(cliente);
    const QByteArray texto = sql.toUtf8();
    if (mysql_stmt_prepare(orden, texto.constData(), static_cast<unsigned long>(texto.size())) != 0) {
        const unsigned int numero = mysql_stmt_errno(orden);
        const ErrorVrd error = ErrorDelServidor(int(numero), QString::fromUtf8(mysql_stmt_error(orden)));
        mysql_stmt_close(orden);
        if (numero == ER_UNSUPPORTED_PS)
            return nullptr;
        throw error;
    }
    m_preparadas.insert(sql, Preparada{orden, ++m_usos});
    return orden;
}

void Conexion::OlvidarPreparada(const QString &sql) noexcept
{
    const auto guardada = m_preparadas.find(sql);
    if (guardada == m_preparadas.end())
        return;
    mysql_stmt_close(static_cast<MYSQL_STMT *>(guardada->orden));
    m_preparadas.erase(guardada);
}

void Conexion::CerrarPreparadas() noexcept
{
    for (const Preparada &p : std::as_const(m_preparadas))
        mysql_stmt_close(static_cast<MYSQL_STMT *>(p.orden));
    m_preparadas.clear();
}

// ---------------------------------------------------------------------------
// Transaccion

Transaccion::Transaccion(Conexion &conexion) : m_conexion(conexion)
{
    m_conexion.BeginTrans();
}

Transaccion::~Transaccion()
{
    if (m_hecha || !m_conexion.EnTransaccion())
        return;
    try {
        m_conexion.RollbackTrans();
    } catch (const ErrorVrd &) {
        // The connection is gone; the server has dropped the transaction with it.
    }
}

void Transaccion::Commit()
{
    m_conexion.CommitTrans();
    m_hecha = true;
}

// ---------------------------------------------------------------------------
// Dates and hours

QString TextoFecha(const QDate &fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString TextoFechaSql(const QDate &fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString TextoHora(const QTime &hora)
{
    return hora.isValid() ? hora.toString(QStringLiteral("HH:mm")) : QString();
}

namespace {
QTime HoraDe(const QRegularExpressionMatch &m, int grupoHora, bool *ok)
{
    *ok = true;
    if (m.captured(grupoHora).isEmpty())
        return QTime(0, 0);
    const int s = m.captured(grupoHora + 2).isEmpty() ? 0 : m.captured(grupoHora + 2).toInt();
    QTime h;
    if (!h.setHMS(m.captured(grupoHora).toInt(), m.captured(grupoHora + 1).toInt(), s))
        *ok = false;
    return h;
}
} // namespace

QDateTime LeerFechaHora(const QString &texto)
{
    static const QRegularExpression dma(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression amd(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = texto.trimmed();
    QDate fecha;
    QRegularExpressionMatch m = dma.match(t);
    if (m.hasMatch()) {
        fecha = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    } else {
        m = amd.match(t);
        if (!m.hasMatch())
            return QDateTime();
        fecha = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    if (!fecha.isValid())
        return QDateTime();
    bool ok = false;
    const QTime hora = HoraDe(m, 4, &ok);
    if (!ok)
        return QDateTime();
    return QDateTime(fecha, hora, Qt::UTC);
}

QTime LeerHora(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = re.match(texto.trimmed());
    if (!m.hasMatch())
        return QTime();
    bool ok = false;
    const QTime h = HoraDe(m, 1, &ok);
    return ok ? h : QTime();
}

} // namespace vrd

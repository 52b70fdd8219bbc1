/*
 * Turns text into typed values for database columns, and stored values back into text, dates and
 * numbers. DefinicionDesdeTipoSql reads a SQL type into a column definition, whose type code picks
 * the branch in ConvertirTexto; the overload that takes a definition also applies the digit limits
 * checked by MotivoNoConvierte. The accessors of Valor go the other way and use the same date
 * reader when the held value is plain text. Date-times built here are in UTC, so no
 * daylight-saving rule can shift them.
 */
#include "core/conexion.h"

#include "core/conexioninterna.h"

#include <QRegularExpression>

namespace vrd {

using namespace interno;

namespace {

// Decimals without an exponent: "5", "5.", ".5" and "-3.20" match; "." alone and "1e3" do not.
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

namespace interno {
// The base name ends at the first "(" or, without one, at the first blank. "decimal(10,2)
// unsigned" gives base "decimal", argumento 10 and segundo 2; "int unsigned" gives base "int" with
// both numbers 0 and sinSigno true.
DefinicionCampo DefinicionDesdeTipoSql(const QString &nombre, const QString &tipoSql)
{
    using namespace tipodato;
    const QString t = tipoSql.trimmed().toLower();
    const qsizetype abre = t.indexOf(QLatin1Char('('));
    qsizetype finBase = abre;
    if (finBase < 0)
        finBase = t.indexOf(QLatin1Char(' '));
    const QString base = finBase < 0 ? t : t.left(finBase);
    int argumento = 0, segundo = 0;
    if (abre >= 0) {
        const qsizetype cierra = t.indexOf(QLatin1Char(')'), abre);
        // Without a closing parenthesis the rest of the text is taken. Parts that are not numbers,
        // as in "enum('a','b')", read as 0, which the enum branch does not use.
        const QString dentro = t.mid(abre + 1, cierra < 0 ? -1 : cierra - abre - 1);
        argumento = dentro.section(QLatin1Char(','), 0, 0).trimmed().toInt();
        segundo = dentro.section(QLatin1Char(','), 1, 1).trimmed().toInt();
    }
    const bool sinSigno = t.contains(QLatin1String("unsigned"));

    DefinicionCampo d;
    d.nombre = nombre;
    auto fijar = [&](int tipo, int tamano) {
        d.tipo = tipo;
        d.tamano = tamano;
    };
    if (base == QLatin1String("tinyint"))
        fijar(sinSigno ? adUnsignedTinyInt : adTinyInt, 1);
    else if (base == QLatin1String("smallint") || base == QLatin1String("year"))
        fijar(sinSigno ? adUnsignedSmallInt : adSmallInt, 2);
    else if (base == QLatin1String("mediumint") || base == QLatin1String("int") || base == QLatin1String("integer"))
        fijar(sinSigno ? adUnsignedInt : adInteger, 4);
    else if (base == QLatin1String("bigint"))
        fijar(sinSigno ? adUnsignedBigInt : adBigInt, 8);
    else if (base == QLatin1String("decimal") || base == QLatin1String("numeric") || base == QLatin1String("fixed")) {
        // The server's own default is decimal(10,0), so a bare "decimal" gets size 10 and scale 0;
        // "decimal(8)" gets 8 and 0.
        fijar(adNumeric, argumento > 0 ? argumento : 10);
        d.escala = segundo;
    } else if (base == QLatin1String("float"))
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
} // namespace interno

bool EsTipoTexto(int tipo)
{
    using namespace tipodato;
    return tipo == adChar || tipo == adVarChar || tipo == adVarWChar || tipo == adLongVarWChar;
}

bool EsTipoEntero(int tipo)
{
    using namespace tipodato;
    switch (tipo) {
    case adTinyInt:
    case adSmallInt:
    case adInteger:
    case adBigInt:
    case adUnsignedTinyInt:
    case adUnsignedSmallInt:
    case adUnsignedInt:
    case adUnsignedBigInt: return true;
    default: return false;
    }
}

// Success is told by *ok, not by the returned value. Numbers, dates and booleans are read from the
// trimmed text, so an empty text fails for them; text and binary columns take the text as passed,
// blanks included, and do not fail.
QVariant ConvertirTexto(const QString &texto, int tipo, bool *ok)
{
    using namespace tipodato;
    *ok = true;
    const QString t = texto.trimmed();
    switch (tipo) {
    case adTinyInt:
    case adSmallInt:
    case adInteger:
    case adBigInt: {
        const qlonglong n = t.toLongLong(ok, 10);
        return *ok ? QVariant(n) : QVariant();
    }
    case adUnsignedTinyInt:
    case adUnsignedSmallInt:
    case adUnsignedInt:
    case adUnsignedBigInt: {
        const qulonglong n = t.toULongLong(ok, 10);
        return *ok ? QVariant(n) : QVariant();
    }
    case adBoolean: {
        const QString b = t.toLower();
        // The result is the number 1 or 0, not a bool; "-1" counts as true as well.
        if (b == QLatin1String("1") || b == QLatin1String("-1") || b == QLatin1String("true"))
            return QVariant(1);
        if (b == QLatin1String("0") || b == QLatin1String("false"))
            return QVariant(0);
        break;
    }
    case adSingle:
    case adDouble:
        if (PatronReal().match(t).hasMatch())
            return QVariant(t.toDouble(ok));
        break;
    case adNumeric:
    case adDecimal:
        // Bound as its exact text: the server converts it without rounding.
        if (PatronDecimal().match(t).hasMatch())
            return QVariant(t);
        break;
    case adDBDate:
    case adDBTimeStamp: {
        // A date column keeps only the day: "05/03/2024 10:30" gives 5 March 2024 without the
        // hour.
        const QDateTime f = LeerFechaHora(t);
        if (f.isValid())
            return tipo == adDBDate ? QVariant(f.date()) : QVariant(f);
        break;
    }
    case adDBTime: {
        // A plain hour is tried first, then a whole date-time, of which only the hour is kept:
        // "05/03/2024 10:30" gives 10:30, and a date alone gives 00:00.
        const QTime h = LeerHora(t);
        if (h.isValid())
            return QVariant(h);
        const QDateTime f = LeerFechaHora(t);
        if (f.isValid())
            return QVariant(f.time());
        break;
    }
    case adVarBinary:
    case adLongVarBinary: return QVariant(texto.toUtf8());
    default:
        // never a null text: that would bind as NULL
        return QVariant(texto.isNull() ? QStringLiteral("") : texto);
    }
    *ok = false;
    return QVariant();
}

// The empty text means that the value fits. Type errors are told first; the digit limits apply to
// exact decimals only.
QString MotivoNoConvierte(const QString &texto, const DefinicionCampo &campo)
{
    using namespace tipodato;
    bool ok = false;
    ConvertirTexto(texto, campo.tipo, &ok);
    if (!ok)
        return QStringLiteral("no es un valor del tipo de la columna");
    if (campo.tipo != adNumeric && campo.tipo != adDecimal)
        return QString();
    // Zeros that add nothing are left out of the captures: "007.500" gives "7" and "5". With size
    // 5 and scale 2, "999.00" fits, "1.255" fails on its three decimals and "1234" on its four
    // whole digits, since only 5 - 2 = 3 are allowed. Without a point the second capture has
    // length 0.
    static const QRegularExpression partes(QStringLiteral("^[+-]?0*(\\d*)(?:\\.(\\d*?)0*)?$"));
    const QRegularExpressionMatch m = partes.match(texto.trimmed());
    if (m.capturedLength(2) > campo.escala)
        return QStringLiteral("tiene mas de %1 decimales").arg(campo.escala);
    if (campo.tamano > 0 && m.capturedLength(1) > campo.tamano - campo.escala)
        return QStringLiteral("tiene mas de %1 cifras enteras").arg(campo.tamano - campo.escala);
    return QString();
}

// Call it for a value that the definition overload of ConvertirTexto has refused. The reason is
// added only when the plain conversion succeeds, that is, when the digits are too many; for a
// wrong type the first sentence already says it.
QString TextoNoConvierte(const QString &texto, const DefinicionCampo &campo)
{
    // Both texts go into one arg call, so a "%2" inside the typed value is not taken for the
    // column's place.
    QString t = QStringLiteral("El valor \"%1\" no se puede convertir al tipo de la columna %2")
                    .arg(texto.left(200), campo.nombre);
    bool ok = false;
    ConvertirTexto(texto, campo.tipo, &ok);
    if (ok)
        t += QStringLiteral(": ") + MotivoNoConvierte(texto, campo);
    return t;
}

QVariant ConvertirTexto(const QString &texto, const DefinicionCampo &campo, bool *ok)
{
    const QVariant v = ConvertirTexto(texto, campo.tipo, ok);
    // The type conversion lets a decimal through whatever its length, so its digits are checked
    // here and an excess turns success into failure.
    if (*ok && (campo.tipo == tipodato::adNumeric || campo.tipo == tipodato::adDecimal) &&
        !MotivoNoConvierte(texto, campo).isEmpty()) {
        *ok = false;
        return QVariant();
    }
    return v;
}

// ---------------------------------------------------------------------------
// Valor

QString Valor::Texto() const
{
    // NULL and an empty text look the same from here on.
    if (m_v.isNull())
        return QString();
    switch (m_v.metaType().id()) {
    case QMetaType::QDate: return TextoFecha(m_v.toDate());
    case QMetaType::QDateTime: {
        // A zero or partial date-time ("0000-00-00 00:00:00", "2024-02-00 ...")
        // reads as no date at all, like an empty one.
        const QDateTime f = m_v.toDateTime();
        if (!f.isValid())
            return QString();
        // Midnight is written as the date alone, so "05/03/2024 00:00:00" becomes "05/03/2024";
        // LeerFechaHora reads that back as midnight.
        if (f.time() == QTime(0, 0))
            return TextoFecha(f.date());
        return TextoFecha(f.date()) + QLatin1Char(' ') + f.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QTime:
        return m_v.toTime().isValid() ? m_v.toTime().toString(QStringLiteral("HH:mm:ss")) : QString();
    case QMetaType::Double:
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as "0.3".
    case QMetaType::Float: return QString::number(m_v.toDouble(), 'g', 15);
    case QMetaType::QByteArray: return QString::fromUtf8(m_v.toByteArray());
    case QMetaType::Bool: return m_v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return m_v.toString();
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
    // Text with decimals is no integer to toLongLong, so it goes through Real and is rounded:
    // "12.5" gives 13. Text that is no number gives 0.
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
    // Other types pass through Texto, so a text in either layout of LeerFechaHora gives its date
    // and an unreadable one gives an invalid date.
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
// Hour, minutes and seconds must be three groups in a row starting at grupoHora. A missing hour is
// midnight and no error; missing seconds are 0.
QTime HoraDe(const QRegularExpressionMatch &m, int grupoHora, bool *ok)
{
    *ok = true;
    if (m.captured(grupoHora).isEmpty())
        return QTime(0, 0);
    const int s = m.captured(grupoHora + 2).isEmpty() ? 0 : m.captured(grupoHora + 2).toInt();
    QTime h;
    // The patterns check only the count of digits; setHMS refuses hours such as "24:00" or
    // "10:60".
    if (!h.setHMS(m.captured(grupoHora).toInt(), m.captured(grupoHora + 1).toInt(), s))
        *ok = false;
    return h;
}
} // namespace

// Reads day/month/year or year-month-day, each with an optional hour; "05/03/2024" is 5 March.
// Failure of any part gives an invalid date-time, never a partial one.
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
    // Refuses days that the calendar lacks: "29/02/2023" and "0000-00-00" match a pattern but stop
    // here.
    if (!fecha.isValid())
        return QDateTime();
    bool ok = false;
    // Both patterns keep the hour in group 4, so this works whichever of them matched.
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

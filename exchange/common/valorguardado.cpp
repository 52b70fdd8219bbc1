/*
 * Compares a stored row with the values an import line gives. The SQL expression joins the chosen
 * columns into one text, with a separator and a mark for NULL, and Diferencias splits that text
 * and compares it piece by piece by column type. Both sides must be given the same values in the
 * same order, because a piece is matched to its column by position alone.
 */
#include "exchange/common/valorguardado.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace vrd {

namespace {

// These two match the CHAR(31) and CHAR(1) written in ExpresionComparable; changing one side alone
// breaks the split or the NULL test.
const QChar kSeparador(0x1F);
const QChar kNulo(0x01);

bool EsNulo(const QString &v)
{
    return v == QLatin1String("null") || v == QLatin1String("NULL");
}

QString SinBlancosFinales(const QString &t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

// A decimal's text without the zeros and sign that do not change its value.
QString DecimalNormal(QString t)
{
    t = t.trimmed();
    bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    // Trailing zeros go only after a decimal point, so "100.00" becomes "100" while "100" keeps
    // its zeros. "-00.50" ends as "-0.5", and "-0.00" as "0" without its sign.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')) && t.at(1) != QLatin1Char('.'))
        t.remove(0, 1);
    if (t.isEmpty() || t == QLatin1String("0"))
        return QStringLiteral("0");
    return negativo ? QLatin1Char('-') + t : t;
}

bool Mismo(const QString &dado, const QString &guardado, const DefinicionCampo &c)
{
    using namespace tipodato;
    if (EsTipoTexto(c.tipo))
        return SinBlancosFinales(dado) == SinBlancosFinales(guardado);
    // Both texts are converted to the column's type first, so that two spellings of one value
    // meet; if either does not convert, the values count as different.
    bool okDado = false, okGuardado = false;
    const QVariant a = ConvertirTexto(dado, c.tipo, &okDado);
    const QVariant b = ConvertirTexto(guardado, c.tipo, &okGuardado);
    if (!okDado || !okGuardado)
        return false;
    switch (c.tipo) {
    case adNumeric:
    case adDecimal: return DecimalNormal(a.toString()) == DecimalNormal(b.toString());
    case adSingle:
    case adDouble: return a.toDouble() == b.toDouble();
    case adDBDate: return a.toDate() == b.toDate();
    case adDBTimeStamp: return a.toDateTime() == b.toDateTime();
    case adDBTime: return a.toTime() == b.toTime();
    default: break;
    }
    if (EsTipoEntero(c.tipo))
        return a.toString() == b.toString();
    return a == b;
}

} // namespace

QString ExpresionComparable(const QVector<DefinicionCampo> &campos, const QList<ValorDado> &valores,
                            const QString &alias)
{
    const QString prefijo = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList partes;
    // CONCAT_WS leaves out NULL arguments, which would shift the later columns one place to the
    // left; IFNULL puts CHAR(1) there to hold the place.
    for (const ValorDado &v : valores)
        partes << QStringLiteral("IFNULL(CAST(%1`%2` AS CHAR), CHAR(1))").arg(prefijo, campos.value(v.columna).nombre);
    return QStringLiteral("CONCAT_WS(CHAR(31), ") + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString LecturaComparable(const QVector<DefinicionCampo> &campos, const QList<ValorDado> &valores)
{
    return QStringLiteral("SELECT ") + ExpresionComparable(campos, valores);
}

QStringList Diferencias(const QString &leido, const QVector<DefinicionCampo> &campos, const QList<ValorDado> &valores)
{
    const QStringList guardados = leido.split(kSeparador);
    QStringList distintas;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const ValorDado &v = valores.at(i);
        const DefinicionCampo c = campos.value(v.columna);
        const QString g = guardados.value(i);
        const bool guardadoNulo = g == QString(kNulo);
        const bool dadoNulo = EsNulo(v.valor);
        // When either side is NULL, only NULL on both sides matches, so an empty text given
        // against a stored NULL is a difference. Mismo sees only real values.
        const bool mismo = dadoNulo || guardadoNulo ? dadoNulo == guardadoNulo : Mismo(v.valor, g, c);
        if (!mismo)
            distintas << QStringLiteral("%1 \"%2\" (guardado \"%3\")")
                             .arg(c.nombre, dadoNulo ? QString() : v.valor, guardadoNulo ? QString() : g);
    }
    return distintas;
}

} // namespace vrd

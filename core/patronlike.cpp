/*
 * Turns search text into LIKE patterns and SQL conditions with positional placeholders. The two
 * pattern builders share one escaping step and rely on a condition that declares the same escape
 * character, while the number search supplies its own bounds. No state is kept, so the caller must
 * bind values in placeholder order.
 */
#include "core/patronlike.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace vrd {

QString Literal(const QString &texto)
{
    QString e;
    e.reserve(texto.size() + 4);
    for (const QChar c : texto) {
        // One pass, so added escapes are not escaped again: "5%!" becomes "5!%!!".
        if (c == kEscapeLike || c == QLatin1Char('%') || c == QLatin1Char('_'))
            e += kEscapeLike;
        e += c;
    }
    return e;
}

QString PatronComienzo(const QString &texto)
{
    // Added after escaping, so this "%" stays a wildcard; empty text gives "%" alone.
    return Literal(texto) + QLatin1Char('%');
}

QString PatronContiene(const QString &texto)
{
    return QLatin1Char('%') + Literal(texto) + QLatin1Char('%');
}

QString CondicionLike(const QString &columna)
{
    return columna + QStringLiteral(" like ? escape '") + kEscapeLike + QLatin1Char('\'');
}

QString CondicionComienzoNumero(const QString &columna, const QString &digitos, QVariantList *valores)
{
    if (digitos.isEmpty())
        return {};
    for (const QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    if (digitos == QLatin1String("0")) {
        *valores << qlonglong(0);
        return columna + QStringLiteral(" = ?");
    }
    constexpr qint64 kMaximo = std::numeric_limits<qint64>::max();
    // Wider than the largest value, or led by a zero: no number is written so.
    if (digitos.startsWith(QLatin1Char('0')) || digitos.size() > 19)
        return QStringLiteral("1 = 0");
    bool ok = false;
    const qulonglong base = digitos.toULongLong(&ok);
    if (!ok || base > qulonglong(kMaximo))
        return QStringLiteral("1 = 0");
    QStringList partes;
    // Each further digit multiplies the range by ten; the last one reached
    // stops at the largest value.
    qulonglong desde = base, hasta = base;
    while (true) {
        partes << columna + QStringLiteral(" BETWEEN ? AND ?");
        *valores << qlonglong(desde) << qlonglong(std::min(hasta, qulonglong(kMaximo)));
        // Tested before multiplying, so desde cannot overflow.
        if (hasta >= qulonglong(kMaximo) || desde > qulonglong(kMaximo) / 10)
            break;
        desde *= 10;
        if (desde > qulonglong(kMaximo))
            break;
        // Clamps before overflow: 922337203685477580 would give ...5809, past the maximum ...5807.
        hasta = hasta > (qulonglong(kMaximo) - 9) / 10 ? qulonglong(kMaximo) : hasta * 10 + 9;
    }
    if (partes.size() == 1)
        return partes.first();
    // The parentheses keep the ORs together when the caller adds " and ".
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace vrd

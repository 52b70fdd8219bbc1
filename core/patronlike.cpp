#include "core/patronlike.h"

namespace vrd {

QString Literal(const QString &texto)
{
    QString e;
    e.reserve(texto.size() + 4);
    for (const QChar c : texto) {
        if (c == kEscapeLike || c == QLatin1Char('%') || c == QLatin1Char('_'))
            e += kEscapeLike;
        e += c;
    }
    return e;
}

QString PatronComienzo(const QString &texto)
{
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

} // namespace vrd

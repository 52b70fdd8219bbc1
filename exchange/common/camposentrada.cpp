#include "exchange/common/camposentrada.h"

#include <QRegularExpression>

namespace vrd {

QString NombrarCampos(const QStringList &campos, const QList<int> &indices)
{
    // A value far longer than any column is named by its beginning and its length.
    constexpr qsizetype kLargo = 80;
    QStringList partes;
    for (const int i : indices) {
        const QString v = campos.value(i);
        partes << (v.size() <= kLargo ? QStringLiteral("campo %1: \"%2\"").arg(i + 1).arg(v)
                                      : QStringLiteral("campo %1: \"%2...\" (%3 caracteres)")
                                            .arg(i + 1)
                                            .arg(v.left(kLargo))
                                            .arg(v.size()));
    }
    return partes.join(QStringLiteral(", "));
}

QString ConDetalle(const QString &texto, const QString &detalle)
{
    if (detalle.isEmpty())
        return texto;
    qsizetype fin = texto.indexOf(QStringLiteral("\r\n"));
    if (fin < 0)
        fin = texto.size();
    // A message that ends with its own blank takes no second one.
    const QString antes = texto.left(fin);
    const QString blanco = antes.isEmpty() || antes.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ");
    return antes + blanco + QLatin1Char('(') + detalle + QLatin1Char(')') + texto.mid(fin);
}

QString ColumnaDeError(const QString &descripcion)
{
    // The last of the quoted names after "column", "Column" or "Field".
    static const QRegularExpression re(
        QStringLiteral("\\b(?:column|Column|Field)\\s+((?:[`'][^`']*[`']\\.)*[`']([^`']+)[`'])"));
    const QRegularExpressionMatch m = re.match(descripcion);
    return m.hasMatch() ? m.captured(2) : QString();
}

} // namespace vrd

/*
 * Compares shown values with a stored row column by column, stopping at the first difference; the
 * type of the shown value picks the comparison.
 */
#include "services/shared/valormostrado.h"

#include "core/registroleido.h"

#include <QDate>

namespace vrd {

bool CoincideConMostrado(const QVariant &leido, const QVariant &mostrado)
{
    // The type of mostrado decides, not that of leido, so a stored QDateTime matches a shown day
    // whatever its hour.
    const bool esFecha = mostrado.typeId() == QMetaType::QDate;
    const QString texto = esFecha ? QString() : mostrado.toString().trimmed();
    if (leido.isNull())
        return mostrado.isNull() || (!esFecha && texto.isEmpty()) || (esFecha && !mostrado.toDate().isValid());
    if (esFecha)
        return leido.toDate() == mostrado.toDate();
    return leido.toString().trimmed() == texto;
}

bool MuestraLoLeido(const RegistroLeido &leido, const QList<QPair<QString, QVariant>> &mostrados)
{
    for (const auto &[columna, mostrado] : mostrados)
        if (!CoincideConMostrado(leido.valor(columna), mostrado))
            return false;
    return true;
}

} // namespace vrd

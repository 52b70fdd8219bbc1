/*
 * Decides from two texts alone whether an order number is missing, looking at the modality first
 * and then at the kind's reading of blanks and "0".
 */
#include "services/shared/reglaorden.h"

namespace vrd {

bool FaltaNroOrden(const QVariant &modalidad, const QString &orden, ReglaNroOrden regla)
{
    if (modalidad.toString() != QLatin1String("2"))
        return false;
    switch (regla) {
    case ReglaNroOrden::RecortadoCeroOVacio: {
        // " 0 " becomes "0" here and is refused; under CeroOBlancos the same text passes.
        const QString texto = orden.trimmed();
        return texto.isEmpty() || texto == QLatin1String("0");
    }
    case ReglaNroOrden::CeroOBlancos: return orden == QLatin1String("0") || orden.trimmed().isEmpty();
    case ReglaNroOrden::TextoCeroOVacio: break;
    }
    return orden.isEmpty() || orden == QLatin1String("0");
}

} // namespace vrd

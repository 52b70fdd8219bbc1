#pragma once
// The refusal of a service saved by order (modality "2") without an order
// number, as every service window words it.

#include <QString>

namespace vrd {

inline const QString &MensajeNroOrden()
{
    static const QString texto =
        QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada ");
    return texto;
}

} // namespace vrd

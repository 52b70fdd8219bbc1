/*
 * Ties the provider export window's name to its class, for opening it by name.
 */
#include "exchange/ventanasexchange.h"

#include "core/ui/ventanaspornombre.h"
#include "exchange/frmvordanesexportacion.h"

namespace vrd {

void RegistrarVentanasExchange()
{
    RegistrarVentana<frmVordanesExportacion>(QStringLiteral("frmVordanesExportacion"));
}

} // namespace vrd

#include "exchange/registroexchange.h"

#include "core/ui/registro.h"
#include "exchange/frmvordanesexportacion.h"

namespace vrd {

void RegistrarVentanasExchange()
{
    RegistrarVentana<frmVordanesExportacion>(QStringLiteral("frmVordanesExportacion"));
}

} // namespace vrd

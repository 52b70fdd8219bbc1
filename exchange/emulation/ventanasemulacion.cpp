/*
 * Binds each of the two import window classes to a text key equal to its class name, through the
 * RegistrarVentana template.
 */
#include "exchange/emulation/ventanasemulacion.h"

#include "core/ui/ventanaspornombre.h"
#include "exchange/emulation/frmemulacionimportacion.h"
#include "exchange/emulation/frmimportacionfp.h"

namespace vrd {

void RegistrarVentanasEmulacion()
{
    RegistrarVentana<frmEmulacionImportacion>(QStringLiteral("frmEmulacionImportacion"));
    RegistrarVentana<frmImportacionFP>(QStringLiteral("frmImportacionFP"));
}

} // namespace vrd

#include "exchange/emulation/registroemulacion.h"

#include "core/ui/registro.h"
#include "exchange/emulation/frmemulacionimportacion.h"
#include "exchange/emulation/frmimportacionfp.h"

namespace vrd {

void RegistrarVentanasEmulacion()
{
    RegistrarVentana<frmEmulacionImportacion>(QStringLiteral("frmEmulacionImportacion"));
    RegistrarVentana<frmImportacionFP>(QStringLiteral("frmImportacionFP"));
}

} // namespace vrd

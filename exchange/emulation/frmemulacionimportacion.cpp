/*
 * Builds the sectioned import window with the emulation run's settings and title.
 */
#include "exchange/emulation/frmemulacionimportacion.h"

namespace vrd {

frmEmulacionImportacion::frmEmulacionImportacion()
    : VentanaImportacionSeccionada(AjustesCorrida::Emulacion(), QStringLiteral("Proceso de Emulación"), true)
{
}

} // namespace vrd

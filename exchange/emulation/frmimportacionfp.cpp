/*
 * Builds the sectioned import window with the legacy run's settings and title.
 */
#include "exchange/emulation/frmimportacionfp.h"

namespace vrd {

frmImportacionFP::frmImportacionFP()
    : VentanaImportacionSeccionada(AjustesCorrida::Legado(), QStringLiteral("Importación de Prestadores FOXPRO"), false)
{
}

} // namespace vrd

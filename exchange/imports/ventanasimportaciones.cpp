/*
 * Ties two import window classes to the text names that RegistrarVentana receives, each name
 * spelled like its class.
 */
#include "exchange/imports/ventanasimportaciones.h"

#include "core/ui/ventanaspornombre.h"
#include "exchange/imports/frmimponv.h"
#include "exchange/imports/frmimportaciongolvar.h"

namespace vrd {

void RegistrarVentanasImportaciones()
{
    RegistrarVentana<FrmImpoNV>(QStringLiteral("FrmImpoNV"));
    RegistrarVentana<frmImportacionGolvar>(QStringLiteral("frmImportacionGolvar"));
}

} // namespace vrd

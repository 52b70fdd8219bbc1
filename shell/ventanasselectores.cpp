/*
 * Binds three window classes to the names they are looked up by; a misspelled name still compiles,
 * so each string must match its callers'.
 */
#include "shell/ventanasselectores.h"

#include "core/ui/ventanaspornombre.h"
#include "shell/eligefechacg.h"
#include "shell/frmasignarred.h"
#include "shell/frmbusquedapd.h"
#include "shell/frmcugeo.h"

namespace vrd {

void RegistrarVentanasSelectores()
{
    RegistrarVentana<frmAsignarRed>(QStringLiteral("frmAsignarRed"));
    RegistrarVentana<FrmCugeo>(QStringLiteral("FrmCugeo"));
    RegistrarVentana<FrmBusquedaPD>(QStringLiteral("FrmBusquedaPD"));
    InstalarSelectorFechaCG();
}

} // namespace vrd

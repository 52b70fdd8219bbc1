#include "shell/registroselectores.h"

#include "core/ui/registro.h"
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

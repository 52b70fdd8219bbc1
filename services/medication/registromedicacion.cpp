/*
 * Ties three medication window classes to text keys, each spelled exactly like its class, capitals
 * included: frmMedicamentos begins in lower case, FrmPlanM with a capital.
 */
#include "services/medication/registromedicacion.h"

#include "core/ui/registro.h"
#include "services/medication/frmmedicamentos.h"
#include "services/medication/frmmedicamentosbusqueda.h"
#include "services/medication/frmplanm.h"

namespace vrd {

void RegistrarVentanasMedicamentos()
{
    RegistrarVentana<frmMedicamentos>(QStringLiteral("frmMedicamentos"));
    RegistrarVentana<frmMedicamentosBusqueda>(QStringLiteral("frmMedicamentosBusqueda"));
    RegistrarVentana<FrmPlanM>(QStringLiteral("FrmPlanM"));
}

} // namespace vrd

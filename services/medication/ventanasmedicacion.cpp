/*
 * Registers the medication windows under text keys, in two independent groups: one function takes
 * the catalogue windows and the plan, the other the three medication editors. Neither calls the
 * other, so a program that needs both groups has to call both. Each key repeats its class name,
 * capitals included.
 */
#include "services/medication/ventanasmedicacion.h"

#include "core/ui/ventanaspornombre.h"
#include "services/medication/frmmedicamentos.h"
#include "services/medication/frmmedicamentosbusqueda.h"
#include "services/medication/frmplanm.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "services/medication/frmpsiquiatriaambmedic.h"
#include "services/medication/frmpsiquiatriaintmedic.h"

namespace vrd {

void RegistrarVentanasMedicamentos()
{
    RegistrarVentana<frmMedicamentos>(QStringLiteral("frmMedicamentos"));
    RegistrarVentana<frmMedicamentosBusqueda>(QStringLiteral("frmMedicamentosBusqueda"));
    RegistrarVentana<FrmPlanM>(QStringLiteral("FrmPlanM"));
}

void RegistrarVentanasMedicacion()
{
    RegistrarVentana<frmPrestacionesIntMedic>(QStringLiteral("frmPrestacionesIntMedic"));
    RegistrarVentana<frmPsiquiatriaIntMedic>(QStringLiteral("frmPsiquiatriaIntMedic"));
    RegistrarVentana<frmPsiquiatriaAmbMedic>(QStringLiteral("frmPsiquiatriaAmbMedic"));
}

} // namespace vrd

/*
 * Passes the AmbulatorioPsi settings to EditorMedicacion, which supplies the behaviour.
 */
#include "services/medication/frmpsiquiatriaambmedic.h"

namespace vrd {

frmPsiquiatriaAmbMedic::frmPsiquiatriaAmbMedic() : EditorMedicacion(AjustesDe(VarianteMedicacion::AmbulatorioPsi))
{
}

} // namespace vrd

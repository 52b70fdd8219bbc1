/*
 * Passes the InternacionPsi settings to EditorMedicacion, which supplies the behaviour.
 */
#include "services/medication/frmpsiquiatriaintmedic.h"

namespace vrd {

frmPsiquiatriaIntMedic::frmPsiquiatriaIntMedic() : EditorMedicacion(AjustesDe(VarianteMedicacion::InternacionPsi))
{
}

} // namespace vrd

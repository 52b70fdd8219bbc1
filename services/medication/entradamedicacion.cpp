#include "services/medication/entradamedicacion.h"

namespace vrd {

// Placeholders until the editor and the plan exist; a record window that calls
// them opens nothing and stays enabled.
bool AbrirEditorMedicacion(VarianteMedicacion, const QString &, PadreMedicacion *, int)
{
    return false;
}

bool AbrirPlanMedicacion(VarianteMedicacion, PadreMedicacion *, int)
{
    return false;
}

} // namespace vrd

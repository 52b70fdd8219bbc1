#include "services/medication/entradamedicacion.h"

#include "core/ui/ventanamdi.h"
#include "services/medication/editormedicacion.h"

namespace vrd {

bool AbrirEditorMedicacion(VarianteMedicacion variante, const QString &modo, PadreMedicacion *padre, int clave)
{
    EditorMedicacion *editor = nullptr;
    switch (variante) {
    case VarianteMedicacion::Internacion:
        editor = &Formulario<frmPrestacionesIntMedic>();
        break;
    case VarianteMedicacion::InternacionPsi:
        editor = &Formulario<frmPsiquiatriaIntMedic>();
        break;
    case VarianteMedicacion::AmbulatorioPsi:
        editor = &Formulario<frmPsiquiatriaAmbMedic>();
        break;
    }
    return editor && editor->Abrir(modo, padre, clave);
}

// Placeholder until the plan exists; a record window that calls it opens
// nothing and stays enabled.
bool AbrirPlanMedicacion(VarianteMedicacion, PadreMedicacion *, int)
{
    return false;
}

} // namespace vrd

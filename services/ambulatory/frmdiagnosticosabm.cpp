/*
 * Constructs the diagnoses editor by passing the visit's settings to EditorDiagnosticos.
 */
#include "services/ambulatory/frmdiagnosticosabm.h"

#include "services/ambulatory/editoresambulatorio.h"

namespace vrd {

frmDiagnosticosABM::frmDiagnosticosABM() : EditorDiagnosticos(ConfigEditorDiagnosticosAmbulatorio())
{
}

} // namespace vrd

/*
 * Builds the diagnoses editor from its settings alone; its behaviour is that of
 * EditorDiagnosticos.
 */
#include "services/psych_outpatient/frmpsiquiatriaambdiagnosticos.h"

#include "services/psych_outpatient/editorespsiambulatorio.h"

namespace vrd {

frmPsiquiatriaAmbDiagnosticos::frmPsiquiatriaAmbDiagnosticos()
    : EditorDiagnosticos(ConfigEditorDiagnosticosPsiAmbulatorio())
{
}

} // namespace vrd

#pragma once
// The settings of the visit's three detail editors (frmDiagnosticosABM,
// frmPracticasSolicitadasABM, frmPracticasRealizadasABM): diagnoses, requested
// practices and performed practices of a stored visit.

#include "services/editors/editordiagnosticos.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"

namespace vrd {

// The settings, for the editors, the tests and the benchmark.
ConfigDiagnosticos ConfigEditorDiagnosticosAmbulatorio();
ConfigSolicitadas ConfigEditorSolicitadasAmbulatorio();
ConfigRealizadas ConfigEditorRealizadasAmbulatorio();

} // namespace vrd

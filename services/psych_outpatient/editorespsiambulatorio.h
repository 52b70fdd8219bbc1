#pragma once
// The settings of the psychiatric episode's three detail editors
// (frmPsiquiatriaAmbDiagnosticos, frmPsiquiatriaAmbPracSol,
// frmPsiquiatriaAmbPracReal), on the shared editor mechanics.

#include "services/editors/editordiagnosticos.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"

namespace vrd {

// The settings, for the editors, the tests and the benchmark.
ConfigDiagnosticos ConfigEditorDiagnosticosPsiAmbulatorio();
ConfigSolicitadas ConfigEditorSolicitadasPsiAmbulatorio();
ConfigRealizadas ConfigEditorRealizadasPsiAmbulatorio();

} // namespace vrd

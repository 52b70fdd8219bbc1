#pragma once
// The visit's three detail editors, opened by the tabs of the visit window:
// diagnoses, requested practices and performed practices of a stored visit.

#include "services/editors/editordiagnosticos.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"

namespace vrd {

class frmDiagnosticosABM : public EditorDiagnosticos {
    Q_OBJECT
public:
    frmDiagnosticosABM();
};

class frmPracticasSolicitadasABM : public EditorPracticasSolicitadas {
    Q_OBJECT
public:
    frmPracticasSolicitadasABM();
};

class frmPracticasRealizadasABM : public EditorPracticasRealizadas {
    Q_OBJECT
public:
    frmPracticasRealizadasABM();
};

// The settings, for the tests and the benchmark.
ConfigDiagnosticos ConfigEditorDiagnosticosAmbulatorio();
ConfigSolicitadas ConfigEditorSolicitadasAmbulatorio();
ConfigRealizadas ConfigEditorRealizadasAmbulatorio();

} // namespace vrd

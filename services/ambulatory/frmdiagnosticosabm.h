#pragma once
// The visit's diagnoses editor, opened by the visit window's tab of a stored visit.

#include "services/editors/editordiagnosticos.h"

namespace vrd {

class frmDiagnosticosABM : public EditorDiagnosticos {
    Q_OBJECT
public:
    frmDiagnosticosABM();
};

} // namespace vrd

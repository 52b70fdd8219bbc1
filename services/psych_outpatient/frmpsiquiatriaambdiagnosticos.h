#pragma once
// The psychiatric episode's diagnoses editor, opened by the episode window's tab.

#include "services/editors/editordiagnosticos.h"

namespace vrd {

class frmPsiquiatriaAmbDiagnosticos : public EditorDiagnosticos {
    Q_OBJECT
public:
    frmPsiquiatriaAmbDiagnosticos();
};

} // namespace vrd

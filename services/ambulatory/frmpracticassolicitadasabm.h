#pragma once
// The visit's requested-practices editor, opened by the visit window's tab of a stored visit.

#include "services/editors/editorsolicitadas.h"

namespace vrd {

class frmPracticasSolicitadasABM : public EditorPracticasSolicitadas {
    Q_OBJECT
public:
    frmPracticasSolicitadasABM();
};

} // namespace vrd

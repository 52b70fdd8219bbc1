#pragma once
// The visit's performed-practices editor, opened by the visit window's tab of a stored visit.

#include "services/editors/editorrealizadas.h"

namespace vrd {

class frmPracticasRealizadasABM : public EditorPracticasRealizadas {
    Q_OBJECT
public:
    frmPracticasRealizadasABM();
};

} // namespace vrd

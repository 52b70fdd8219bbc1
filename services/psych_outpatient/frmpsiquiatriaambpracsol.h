#pragma once
// The psychiatric episode's requested-practices editor, opened by the episode
// window's tab.

#include "services/editors/editorsolicitadas.h"

namespace vrd {

class frmPsiquiatriaAmbPracSol : public EditorPracticasSolicitadas {
    Q_OBJECT
public:
    frmPsiquiatriaAmbPracSol();
};

} // namespace vrd

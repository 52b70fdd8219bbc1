#pragma once
// The psychiatric episode's medication editor.

#include "services/medication/editormedicacion.h"

namespace vrd {

class frmPsiquiatriaAmbMedic : public EditorMedicacion {
    Q_OBJECT
public:
    frmPsiquiatriaAmbMedic();
};

} // namespace vrd

#pragma once
// The psychiatric stay's medication editor.

#include "services/medication/editormedicacion.h"

namespace vrd {

class frmPsiquiatriaIntMedic : public EditorMedicacion {
    Q_OBJECT
public:
    frmPsiquiatriaIntMedic();
};

} // namespace vrd

#pragma once
// The hospitalisation's medication editor, with the hidden "Busqueda" that
// opens the medicine catalogue's search.

#include "services/medication/editormedicacion.h"

class QPushButton;

namespace vrd {

class frmPrestacionesIntMedic : public EditorMedicacion {
    Q_OBJECT
public:
    frmPrestacionesIntMedic();

    // "Busqueda": kept hidden, never shown; it opens the medicine catalogue's
    // search on top, this editor staying enabled.
    QPushButton *CmdBuscar;
    void CmdBuscar_Click();
};

} // namespace vrd

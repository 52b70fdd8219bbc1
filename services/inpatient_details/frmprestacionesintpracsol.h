#pragma once
// The practices requested during a stay: a practice of nomenclator 1, on a
// day within the stay, requested by a professional of the current provider.
// Stays open after a new one, closes after an edit.

#include "services/editors/editorsolicitadas.h"

namespace vrd {

class frmPrestacionesIntPracSol : public EditorPracticasSolicitadas {
    Q_OBJECT
public:
    frmPrestacionesIntPracSol();

protected:
    void AlDescargar() override;
};

ConfigSolicitadas ConfigEditorSolicitadasInternacion();

} // namespace vrd

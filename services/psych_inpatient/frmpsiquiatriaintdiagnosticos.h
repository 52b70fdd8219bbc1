#pragma once
// The psychiatric stay's diagnoses: admission or discharge, principal or
// secondary; closes after every save. It takes the window's row once loaded
// (Recibir) and, closing by any way, gives the window back its discharge controls
// and its "Editar".

#include "services/editors/editordiagnosticos.h"

namespace vrd {

class frmPsiquiatriaIntDiagnosticos : public EditorDiagnosticos {
    Q_OBJECT
public:
    frmPsiquiatriaIntDiagnosticos();

    // "Editar" of a diagnosis a practice uses keeps its code: only its kind
    // and stage change.
    void Recibir(const QString &accion, const FilaDiagnostico &fila) override;

protected:
    void AlDescargar() override;
    void TrasGuardar() override;
};

} // namespace vrd

#pragma once
// The psychiatric stay's performed practices: provider, professional and one
// of the stay's diagnoses, within the stay to the minute, no modality. It
// takes the window's row once loaded (Recibir) and, closing by any way, gives
// the window back its discharge controls and its "Editar".

#include "services/editors/editorrealizadas.h"

namespace vrd {

class frmPsiquiatriaIntPracReal : public EditorPracticasRealizadas {
    Q_OBJECT
public:
    frmPsiquiatriaIntPracReal();

protected:
    void MostrarPractica(const QString &codigo) override;
    void AlDescargar() override;
    void TrasGuardar() override;
};

} // namespace vrd

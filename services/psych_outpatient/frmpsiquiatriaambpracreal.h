#pragma once
// The psychiatric episode's performed-practices editor, opened by the episode
// window's tab; "&Limpiar" starts a fresh entry.

#include "services/editors/editorrealizadas.h"

class QPushButton;

namespace vrd {

class frmPsiquiatriaAmbPracReal : public EditorPracticasRealizadas {
    Q_OBJECT
public:
    frmPsiquiatriaAmbPracReal();

    QPushButton *Command1; // "&Limpiar"
    void Command1_Click();

    // "Editar": the row's professional may since have left the provider:
    // every one linked to it is offered, the row's chosen by name, and a
    // deactivated one refused at Accept.
    void Recibir(const QString &accion, const FilaRealizada &fila) override;
};

} // namespace vrd

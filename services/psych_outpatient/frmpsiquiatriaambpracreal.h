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
};

} // namespace vrd

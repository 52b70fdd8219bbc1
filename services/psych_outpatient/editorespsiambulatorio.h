#pragma once
// The psychiatric episode's three detail editors, on the shared editor
// mechanics with the episode's settings.

#include "services/editors/editordiagnosticos.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"

class QPushButton;

namespace vrd {

class frmPsiquiatriaAmbDiagnosticos : public EditorDiagnosticos {
    Q_OBJECT
public:
    frmPsiquiatriaAmbDiagnosticos();
};

class frmPsiquiatriaAmbPracSol : public EditorPracticasSolicitadas {
    Q_OBJECT
public:
    frmPsiquiatriaAmbPracSol();
};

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

// The settings, for the tests and the benchmark.
ConfigDiagnosticos ConfigEditorDiagnosticosPsiAmbulatorio();
ConfigSolicitadas ConfigEditorSolicitadasPsiAmbulatorio();
ConfigRealizadas ConfigEditorRealizadasPsiAmbulatorio();

} // namespace vrd

#pragma once
// The practices performed during a stay: a practice of the provider's
// modules (of every module under "Por orden de Prestacion", of the whole
// nomenclator when the stay itself is by order) at a date and minute within
// the stay, for one of the stay's diagnoses, by a professional of the
// provider. Opened by the tab's New and Edit and by its copy, which brings a
// row's practice, diagnosis, professional, modality and order number.

#include "services/editors/editorrealizadas.h"

class QPushButton;

namespace vrd {

class frmPrestacionesIntPracReal : public EditorPracticasRealizadas {
    Q_OBJECT
public:
    frmPrestacionesIntPracReal();

    QPushButton *Command1; // "&Limpiar"
    void Command1_Click();

protected:
    void AlDescargar() override;
};

ConfigRealizadas ConfigEditorRealizadasInternacion();

} // namespace vrd

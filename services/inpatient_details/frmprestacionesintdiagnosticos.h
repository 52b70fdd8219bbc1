#pragma once
// The stay's diagnoses: a catalogue diagnosis of admission ("Ingreso") or
// discharge ("Egreso"), principal or secondary, at most one principal per
// stage. Closes after every save; opened by the stay-area editor it brings
// that editor back after a save.

#include "services/editors/editordiagnosticos.h"

namespace vrd {

class frmPrestacionesIntDiagnosticos : public EditorDiagnosticos {
    Q_OBJECT
public:
    frmPrestacionesIntDiagnosticos();

    QString TmpDiagnostico; // "Editar": the row's code and stage before editing
    QString TmpTipo;

    // "Editar" keeps the row's code and stage; a "Nuevo" with a stage (the
    // stay-area editor's) opens on it, locked.
    void Recibir(const QString &accion, const FilaDiagnostico &fila) override;

protected:
    void Cargado() override;
    void AlDescargar() override;
    void TrasGuardar() override;
};

ConfigDiagnosticos ConfigEditorDiagnosticosInternacion();

} // namespace vrd

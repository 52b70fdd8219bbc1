/*
 * Adds to the shared performed-practices editor a button that clears the entry and, on an edit, a
 * reloaded list of professionals with the row's own chosen.
 */
#include "services/psych_outpatient/frmpsiquiatriaambpracreal.h"

#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/tablascodigo.h"
#include "services/psych_outpatient/editorespsiambulatorio.h"

#include <QPushButton>

namespace vrd {

frmPsiquiatriaAmbPracReal::frmPsiquiatriaAmbPracReal()
    : EditorPracticasRealizadas(ConfigEditorRealizadasPsiAmbulatorio())
{
    Command1 = AgregarBotonLimpiar([this] { Command1_Click(); });
}

void frmPsiquiatriaAmbPracReal::Command1_Click()
{
    // A fresh entry: practice, quantity and date emptied, the professionals
    // read again; the hour and the mode stay.
    LimpiarControles();
    TxtFecha->Limpiar();
    TxtCantidad->setText(QStringLiteral("1"));
    CboProfesional->Clear();
    // Focus moves only if the professionals loaded and the code can be typed.
    if (CargarComboProfesionalesActivos(CboProfesional) && cboCodigo->isEnabled())
        cboCodigo->setFocus();
}

void frmPsiquiatriaAmbPracReal::Recibir(const QString &accion, const FilaRealizada &fila)
{
    // The base fills the entry first; the list is then loaded before choosing by name, which needs
    // its items.
    EditorPracticasRealizadas::Recibir(accion, fila);
    if (accion != QLatin1String("Editar"))
        return;
    CargarComboProfesionales(CboProfesional);
    ElegirProfesional(fila.nombreProfesional);
}

} // namespace vrd

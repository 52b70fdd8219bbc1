/*
 * Sets up the editor for practices performed during a stay. ConfigEditorRealizadasInternacion
 * takes the stay editors' shared configuration, changes what differs here and gives the result to
 * the base class through the constructor, which then adds the clear button. When the editor
 * unloads, the base class finishes first and the stay's window is then told which editor closed.
 */
#include "services/inpatient_details/frmprestacionesintpracreal.h"

#include "core/conexion.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/servicios.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/traspasointernacion.h"
#include "services/stay/editoresestadia.h"

#include <QPushButton>
#include <QToolButton>

namespace vrd {

ConfigRealizadas ConfigEditorRealizadasInternacion()
{
    ConfigRealizadas c = ConfigRealizadasDeEstadia(QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"));
    c.par.codigoEnDescripcion = true;
    c.editor = ConfigEditorDeEstadia(QStringLiteral("INTERNACION"), QStringLiteral("frmPrestacionesIntPracReal"),
                                     QStringLiteral("Prácticas Realizadas en Internación"), 7950, 4830,
                                     QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"));
    ConfigEditorDetalle &e = c.editor;
    e.mensajeSinElegir = QStringLiteral("Debe seleccionar el Código de la Práctica.");
    // Of the stay's editors, this one can be minimised.
    e.botonMinimizar = true;
    // No default button: Enter in the code or description box searches it.
    e.aceptarConEnter = false;
    c.mensajeHoraMayor = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");
    c.mensajeMinutosMayor = QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59");
    return c;
}

frmPrestacionesIntPracReal::frmPrestacionesIntPracReal()
    : EditorPracticasRealizadas(ConfigEditorRealizadasInternacion())
{
    FechaDeEstadia(*this);
    Command1 = AgregarBotonLimpiar([this] { Command1_Click(); });
}

void frmPrestacionesIntPracReal::Command1_Click()
{
    // Every entry emptied and every list unselected, then a new row's start:
    // quantity 1, the first modality, the stay's diagnoses read again.
    LimpiarControles();
    TxtFecha->Limpiar();
    txtHoraIng->Limpiar();
    // The professional's list can be null, so it is tested before use.
    if (CboProfesional)
        CboProfesional->setListIndex(-1);
    TxtCantidad->setText(QStringLiteral("1"));
    // An empty modality list is left alone, as it has no first item to choose.
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    // The diagnoses are read again before the selection is removed: in the other order, a
    // selection left by the refill would stay.
    ArmarCombo2();
    cboCodigoD->setListIndex(-1);
    par->Vaciar();
    if (cboModPrestacion->isEnabled())
        cboModPrestacion->setFocus();
}

void frmPrestacionesIntPracReal::AlDescargar()
{
    EditorPracticasRealizadas::AlDescargar();
    // The cast gives null when the window is gone or is of another class, and then nobody is told.
    if (auto *v = qobject_cast<frmPrestacionesInternacionABM *>(registro.ventana.data()))
        v->AlCerrarEditor(EditorInternacion::PracticaRealizada);
}

} // namespace vrd

/*
 * Editor for a stay's diagnoses, built on EditorDiagnosticos with the settings
 * ConfigEditorDiagnosticosInternacion gives it. Recibir either notes the row being edited or fixes
 * the stage of a new one. The property guardado goes from false on load to true after a save,
 * which is how the stay-area editor tells a saved close from a plain one.
 */
#include "services/inpatient_details/frmprestacionesintdiagnosticos.h"

#include "core/ui/combo.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/traspasointernacion.h"

#include <QRadioButton>

namespace vrd {

ConfigDiagnosticos ConfigEditorDiagnosticosInternacion()
{
    ConfigDiagnosticos c = ConfigDiagnosticosDeEstadia(
        QStringLiteral("INTERNACION"), QStringLiteral("frmPrestacionesIntDiagnosticos"),
        QStringLiteral("Diagnósticos en Internación"), QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"));
    c.par.codigoEnDescripcion = true;
    return c;
}

frmPrestacionesIntDiagnosticos::frmPrestacionesIntDiagnosticos()
    : EditorDiagnosticos(ConfigEditorDiagnosticosInternacion())
{
}

void frmPrestacionesIntDiagnosticos::Cargado()
{
    setProperty("guardado", false);
}

void frmPrestacionesIntDiagnosticos::Recibir(const QString &accion, const FilaDiagnostico &fila)
{
    EditorDiagnosticos::Recibir(accion, fila);
    if (accion == QLatin1String("Editar")) {
        TmpDiagnostico = fila.codigo;
        TmpTipo = fila.etapa == 1 ? QStringLiteral("1") : QStringLiteral("2");
        return;
    }
    // With no stage given the choice stays open; otherwise 2 ticks discharge and another value
    // admission.
    if (fila.etapa == 0)
        return;
    const bool egreso = fila.etapa == 2;
    OpIngreso->setChecked(!egreso);
    opEgreso->setChecked(egreso);
    etapaFija = true;
}

void frmPrestacionesIntDiagnosticos::TrasGuardar()
{
    EditorDiagnosticos::TrasGuardar();
    // The stay-area editor that handed over comes back on this mark.
    setProperty("guardado", true);
}

void frmPrestacionesIntDiagnosticos::AlDescargar()
{
    EditorDiagnosticos::AlDescargar();
    // The cast gives null when the registered window is gone or of another class, and then nothing
    // is notified.
    if (auto *v = qobject_cast<frmPrestacionesInternacionABM *>(registro.ventana.data()))
        v->AlCerrarEditor(EditorInternacion::Diagnosticos);
}

} // namespace vrd

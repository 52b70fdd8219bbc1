#include "services/inpatient_details/frmprestacionesintdiagnosticos.h"

#include "core/ui/combo.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/traspasointernacion.h"
#include "services/stay/editoresestadia.h"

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
    const TraspasoInternacion t = TraspasoDe(this);
    EnlazarEstadia(registro, t.ventana.data(), t.internacion, &VentanaEstadia::ConstruirGrillaDiagnostico);
    setProperty("guardado", false);
    const TraspasoDiagnostico &d = t.diagnostico;
    if (t.modo == QLatin1String("Editar")) {
        TmpDiagnostico = d.TmpDiagnostico;
        TmpTipo = d.TmpTipo;
    }
    Recibir(t.modo, FilaDiagnostico{d.intCodigo, d.intCodTipoDiag == 1, d.TipoDiagnosticoIE});
    if (strAccion != QLatin1String("Editar") && d.opEgreso) {
        const bool egreso = *d.opEgreso;
        OpIngreso->setChecked(!egreso);
        opEgreso->setChecked(egreso);
        etapaFija = d.etapaFija;
    }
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
    if (auto *v = TraspasoDe(this).ventana.data())
        v->AlCerrarEditor(EditorInternacion::Diagnosticos);
}

} // namespace vrd

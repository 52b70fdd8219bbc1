// The psychiatric stay's own part of the detail tabs' commands: its editors
// and their hand-overs, its medication, and its rule of Delete.

#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/utilidades.h"
#include "services/shared/grilladetalle.h"
#include "services/stay/editoresestadia.h"

#include <QPushButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPsiquiatriaInternacionABM");

} // namespace

bool frmPsiquiatriaInternacionABM::AbrirEditorDetalle(Pestana p, const DatosTraspaso &datos)
{
    const EditorInternacionPsi editor = p == PracRealizadas    ? EditorInternacionPsi::PracticaRealizada
                                        : p == PracSolicitadas ? EditorInternacionPsi::PracticaSolicitada
                                                               : EditorInternacionPsi::Diagnosticos;
    return AbrirEditorInternacionPsi(TraspasoPara<TraspasoInternacionPsi>(datos, editor, this));
}

bool frmPsiquiatriaInternacionABM::PrepararEdicion(Pestana p, int fila, DatosTraspaso &t)
{
    if (p == PracRealizadas)
        TraspasoPracticaRealizada(fila, t);
    else
        EditarPracticaS(fila, t);
    return true;
}

// The header stays locked behind the medication editor.
void frmPsiquiatriaInternacionABM::AbrirMedicacion(const QString &modo, int clave)
{
    DesactivarControles();
    AbrirEditorMedicacion(VarianteMedicacion::InternacionPsi, modo, this, clave);
}

void frmPsiquiatriaInternacionABM::EditarPracticaS(int fila, DatosTraspaso &t)
{
    auto celda = [&](int c) { return flgPracSolicitadas->TextMatrix(fila, c); };
    const QDate dia = t.clave.value(2).toDateTime().date();
    t.solicitada = SolicitadaDeFila(t.clave.value(0).toInt(), t.clave.value(1).toString(), dia, celda(3),
                                    t.clave.value(3).toInt(), t.clave.value(4).toString());
}

// Delete's rule of the psychiatric stay: the principal discharge diagnosis
// stays while the discharge date and reason are typed (the discharge
// controls are given back to mend them).
bool frmPsiquiatriaInternacionABM::RechazaBorrado(Pestana p, int fila)
{
    Grilla *g = m_detalles[p]->grilla();
    if (p != Diagnosticos || g->TextMatrix(fila, 3) != QLatin1String("Egreso") ||
        g->TextMatrix(fila, 2) == QLatin1String("Secundario") || cboMotEgreso->ListIndex() < 0 || txtFecEgreso->Vacia())
        return false;
    MsgBox(QStringLiteral("No puede eliminar un Diagnostico Principal de Egreso con Fecha y Motivo de Egreso "
                          "cargados "),
           vbOKOnly | vbInformation);
    for (QWidget *w : std::initializer_list<QWidget *>{txtFecEgreso, txtHoraEgr, cboMotEgreso, cmdAceptar})
        w->setEnabled(true);
    SinFilaElegida(g);
    return true;
}

} // namespace vrd

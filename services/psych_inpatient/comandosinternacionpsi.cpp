// The psychiatric stay's own part of the detail tabs' commands: its editors
// and the rows they are handed, its medication, and its rule of Delete.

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

#include <QPushButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPsiquiatriaInternacionABM");

} // namespace

QString frmPsiquiatriaInternacionABM::NombreEditor(Pestana p) const
{
    return NombreEditorInternacionPsi(p == PracRealizadas    ? EditorInternacionPsi::PracticaRealizada
                                      : p == PracSolicitadas ? EditorInternacionPsi::PracticaSolicitada
                                                             : EditorInternacionPsi::Diagnosticos);
}

// The header stays locked behind the medication editor.
void frmPsiquiatriaInternacionABM::AbrirMedicacion(const QString &modo, int clave)
{
    DesactivarControles();
    AbrirEditorMedicacion(VarianteMedicacion::InternacionPsi, modo, this, clave);
}

FilaSolicitada frmPsiquiatriaInternacionABM::FilaSolicitadaDe(int fila, const QVariantList &clave) const
{
    FilaSolicitada f;
    f.tipo = clave.value(0).toInt();
    f.codigo = clave.value(1).toString();
    f.dia = clave.value(2).toDateTime().date();
    f.profesional = clave.value(3).toInt();
    f.derivacion = clave.value(4).toString();
    f.prestador = clave.value(5).toString();
    f.cantidad = flgPracSolicitadas->TextMatrix(fila, 3);
    return f;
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

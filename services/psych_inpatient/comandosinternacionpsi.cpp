// The detail tabs' commands of the psychiatric stay: New and Edit build the
// editor's hand-over (after every lookup it needs) and open the editor by
// name; Delete removes exactly the chosen row by the key kept beside the grid,
// under the stay's rules; the two copies.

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
const QString kElegir = QStringLiteral("Debe seleccionar un item de la lista");

void Foco(QWidget *w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

void frmPsiquiatriaInternacionABM::BotonesPestana(Pestana p, bool nuevo, bool editar, bool eliminar)
{
    QPushButton *b[kPestanas][3] = {
        {cmdNuevoDiagnosticos, cmdEditarDiagnosticos, cmdEliminarDiagnosticos},
        {cmdNuevoPracReal, cmdEditarPracReal, cmdEliminarPracReal},
        {cmdNuevoPracSol, cmdEditarPracSol, cmdEliminarSol},
        {cmdNuevoMed, cmdEditarMed, cmdEliminarMed},
    };
    const int i = p;
    b[i][0]->setEnabled(nuevo);
    b[i][1]->setEnabled(editar);
    b[i][2]->setEnabled(eliminar);
    if (p == PracRealizadas)
        CmdCopiarPR->setEnabled(editar);
    if (p == Medicamentos)
        CmdCopiarM->setEnabled(editar);
}

// ---------------------------------------------------------------------------
// New.

void frmPsiquiatriaInternacionABM::cmdNuevoDetalle_Click(Pestana p)
{
    PasoVentana(this, [&] {
        if (DebeGrabarAntes())
            return;
        DesactivarControles();
        if (p == Medicamentos) {
            AbrirEditorMedicacion(VarianteMedicacion::InternacionPsi, QStringLiteral("Nuevo"), this);
            return;
        }
        TraspasoInternacionPsi t;
        t.modo = QStringLiteral("Nuevo");
        t.internacion = intCodInternacion;
        t.ventana = this;
        switch (p) {
        case Diagnosticos:
            t.editor = EditorInternacionPsi::Diagnosticos;
            break;
        case PracSolicitadas:
            t.editor = EditorInternacionPsi::PracticaSolicitada;
            break;
        case PracRealizadas:
            // The editor learns its mode from the hand-over: the window's own
            // mode stays (a stay opened for deletion keeps its delete).
            t.editor = EditorInternacionPsi::PracticaRealizada;
            t.aceptarDeshabilitado = flgDiagnosticos->Rows() < 2;
            break;
        default:
            return;
        }
        const bool abierto = AbrirEditorInternacionPsi(t);
        if (abierto && t.aceptarDeshabilitado)
            MsgBox(QStringLiteral("Debe ingresar al menos un diagnostico!"), vbOKOnly | vbInformation);
    }, kNombre);
}

// ---------------------------------------------------------------------------
// Edit.

void frmPsiquiatriaInternacionABM::cmdEditarDetalle_Click(Pestana p)
{
    PasoVentana(this, [&] {
        if (DebeGrabarAntes())
            return;
        Grilla *g = m_detalles[p]->grilla();
        QPushButton *editar[kPestanas] = {cmdEditarDiagnosticos, cmdEditarPracReal, cmdEditarPracSol, cmdEditarMed};
        const int fila = g->RowSel();
        const QVariantList clave = ClaveFila(p, fila);
        if (fila < 1 || clave.isEmpty()) {
            MsgBox(kElegir, p == PracSolicitadas ? vbOKOnly : vbOKOnly | vbInformation);
            Foco(editar[p]);
            return;
        }
        if (p == Medicamentos) {
            DesactivarControles();
            AbrirEditorMedicacion(VarianteMedicacion::InternacionPsi, QStringLiteral("Editar"), this,
                                  clave.value(0).toInt());
            return;
        }
        TraspasoInternacionPsi t;
        t.modo = QStringLiteral("Editar");
        t.internacion = intCodInternacion;
        t.clave = clave;
        t.ventana = this;
        bool seguir = true;
        switch (p) {
        case Diagnosticos:
            seguir = EditarDiagnostico(fila, t);
            break;
        case PracRealizadas:
            EditarPracticaR(fila, t);
            break;
        case PracSolicitadas:
            EditarPracticaS(fila, t);
            break;
        default:
            return;
        }
        if (!seguir)
            return;
        DesactivarControles();
        AbrirEditorInternacionPsi(t);
    }, kNombre);
}

bool frmPsiquiatriaInternacionABM::EditarDiagnostico(int fila, TraspasoInternacionPsi &t)
{
    t.editor = EditorInternacionPsi::Diagnosticos;
    const QString codigo = t.clave.value(0).toString();
    const int tipo = t.clave.value(1).toInt();
    bool bloqueado = false;
    {
        auto con = AbrirConexion(strConexion);
        Prestacion q;
        q.conConexion = con.get();
        q.NombreObjeto = kNombre;
        // A failed lookup counts as no practice.
        if (Seleccionar(q, QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI"),
                        QStringLiteral("C_INTERNACION,VCH_CODDIAGNOSTICO"),
                        QStringLiteral("C_INTERNACION = ? AND VCH_CODDIAGNOSTICO = ?"), {intCodInternacion, codigo}) &&
            !q.regCampos->Eof()) {
            MsgBox(QStringLiteral("No puede Editar el Diagnóstico ya que tiene Prácticas Realizadas Asociadas."),
                   vbOKOnly | vbInformation);
            bloqueado = true;
        }
    }
    const bool principal = flgDiagnosticos->TextMatrix(fila, 2) == QLatin1String("Principal");
    const bool ingreso = tipo == 1;
    t.miembros = {{QStringLiteral("TmpDiagnostico"), codigo},
                  {QStringLiteral("intCodigo"), codigo},
                  {QStringLiteral("intCodTipoDiag"), principal ? 1 : 2},
                  {QStringLiteral("TipoDiagnosticoIE"), ingreso ? 1 : 2},
                  {QStringLiteral("TmpTipo"), ingreso ? QStringLiteral("1") : QStringLiteral("2")},
                  {QStringLiteral("TipoDiagnosticoIEant"), ingreso ? 1 : 2}};
    t.controles = {{QStringLiteral("cboCodigo"), codigo},
                   {QStringLiteral("CboDescripcion"), codigo + QLatin1Char(' ') + flgDiagnosticos->TextMatrix(fila, 1)},
                   {QStringLiteral("opTipoPr"), principal},
                   {QStringLiteral("opTipoSe"), !principal},
                   {QStringLiteral("OpIngreso"), ingreso},
                   {QStringLiteral("opEgreso"), !ingreso},
                   {QStringLiteral("edicionHabilitada"), !bloqueado}};
    return true;
}

void frmPsiquiatriaInternacionABM::EditarPracticaR(int fila, TraspasoInternacionPsi &t)
{
    t.editor = EditorInternacionPsi::PracticaRealizada;
    auto celda = [&](int c) { return flgPracRealizadas->TextMatrix(fila, c); };
    const QDateTime momento = t.clave.value(2).toDateTime();
    t.miembros = {{QStringLiteral("intCodP"), t.clave.value(0)},
                  {QStringLiteral("intCodigo"), t.clave.value(1)},
                  {QStringLiteral("FechaPractica"), momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"))}};
    // The professional goes by its code: two professionals may share a name.
    t.controles = {{QStringLiteral("cboCodigo"), celda(0)},
                   {QStringLiteral("CboDescripcion"), celda(1)},
                   {QStringLiteral("cboCodigoD"), celda(2)},
                   {QStringLiteral("txtFecha2"), TextoFecha(momento.date())},
                   {QStringLiteral("txtHora"), momento.time().toString(QStringLiteral("HH:mm"))},
                   {QStringLiteral("TxtCantidad"), celda(4)},
                   {QStringLiteral("CboProfesional"), t.clave.value(3)}};
}

void frmPsiquiatriaInternacionABM::EditarPracticaS(int fila, TraspasoInternacionPsi &t)
{
    t.editor = EditorInternacionPsi::PracticaSolicitada;
    auto celda = [&](int c) { return flgPracSolicitadas->TextMatrix(fila, c); };
    const QDate dia = t.clave.value(2).toDateTime().date();
    t.miembros = {{QStringLiteral("intCodP"), t.clave.value(0)},
                  {QStringLiteral("intCodigo"), t.clave.value(1)},
                  {QStringLiteral("Fecha"), TextoFecha(dia)},
                  {QStringLiteral("FechaPractica"), TextoFechaSql(dia)}};
    t.controles = {{QStringLiteral("cboCodigo"), t.clave.value(1)},
                   {QStringLiteral("txtFecha2"), TextoFecha(dia)},
                   {QStringLiteral("TxtCantidad"), celda(3)},
                   {QStringLiteral("CboProfesional"), t.clave.value(3)},
                   {QStringLiteral("cboPrestador"), t.clave.value(4)}};
}

// ---------------------------------------------------------------------------
// Copies.

void frmPsiquiatriaInternacionABM::CmdCopiarM_Click()
{
    PasoVentana(this, [&] {
        if (DebeGrabarAntes(vbInformation))
            return;
        const int fila = flgMedicamentos->RowSel();
        const QVariantList clave = ClaveFila(Medicamentos, fila);
        if (fila < 1 || clave.isEmpty()) {
            MsgBox(kElegir, vbOKOnly | vbInformation);
            Foco(cmdEditarMed);
            return;
        }
        AbrirPlanMedicacion(VarianteMedicacion::InternacionPsi, this, clave.value(0).toInt());
    }, kNombre);
}

void frmPsiquiatriaInternacionABM::CmdCopiarPR_Click()
{
    PasoVentana(this, [&] {
        if (DebeGrabarAntes())
            return;
        const int fila = flgPracRealizadas->Row();
        const QVariantList clave = ClaveFila(PracRealizadas, fila);
        if (fila < 1 || clave.isEmpty()) {
            MsgBox(kElegir, vbOKOnly | vbInformation);
            Foco(CmdCopiarPR);
            return;
        }
        auto celda = [&](int c) { return flgPracRealizadas->TextMatrix(fila, c); };
        TraspasoInternacionPsi t;
        t.editor = EditorInternacionPsi::PracticaRealizada;
        t.modo = QStringLiteral("Nuevo");
        t.copia = true;
        t.internacion = intCodInternacion;
        t.clave = clave;
        t.ventana = this;
        // The date and hour are left for the user; the quantity starts at 1.
        t.controles = {{QStringLiteral("cboCodigo"), celda(0)},
                       {QStringLiteral("CboDescripcion"), celda(1)},
                       {QStringLiteral("cboCodigoD"), celda(2)},
                       {QStringLiteral("TxtCantidad"), QStringLiteral("1")},
                       {QStringLiteral("CboProfesional"), clave.value(3)},
                       {QStringLiteral("txtFecha2"), QString()},
                       {QStringLiteral("txtHora"), QString()}};
        DesactivarControles();
        AbrirEditorInternacionPsi(t);
    }, kNombre);
}

// ---------------------------------------------------------------------------
// Delete.

void frmPsiquiatriaInternacionABM::cmdEliminarDetalle_Click(Pestana p)
{
    PasoVentana(this, [&] {
        if (DebeGrabarAntes())
            return;
        Grilla *g = m_detalles[p]->grilla();
        QPushButton *eliminar[kPestanas] = {cmdEliminarDiagnosticos, cmdEliminarPracReal, cmdEliminarSol,
                                            cmdEliminarMed};
        const int fila = g->RowSel();
        const QVariantList clave = ClaveFila(p, fila);
        if (fila < 1 || clave.isEmpty()) {
            MsgBox(kElegir, p == Medicamentos || p == PracSolicitadas ? vbOKOnly | vbInformation : vbOKOnly);
            Foco(eliminar[p]);
            return;
        }
        const qint64 k = intCodInternacion;
        if (p == Diagnosticos && g->TextMatrix(fila, 2) == QLatin1String("Principal")) {
            for (int r = 1; r < g->Rows(); ++r)
                if (g->TextMatrix(r, 2) == QLatin1String("Secundario") &&
                    g->TextMatrix(r, 3) == g->TextMatrix(fila, 3)) {
                    MsgBox(QStringLiteral("No puede eliminar un Diagnostico Principal habiendo Diagnosticos "
                                          "Secundarios!"),
                           vbOKOnly | vbInformation);
                    g->setRow(0);
                    g->setRowSel(0);
                    return;
                }
        }
        if (p == Diagnosticos && g->TextMatrix(fila, 3) == QLatin1String("Egreso") &&
            g->TextMatrix(fila, 2) != QLatin1String("Secundario") && cboMotEgreso->ListIndex() >= 0 &&
            !txtFecEgreso->Vacia()) {
            MsgBox(QStringLiteral("No puede eliminar un Diagnostico Principal de Egreso con Fecha y Motivo de Egreso "
                                  "cargados "),
                   vbOKOnly | vbInformation);
            for (QWidget *w : std::initializer_list<QWidget *>{txtFecEgreso, txtHoraEgr, cboMotEgreso, cmdAceptar})
                w->setEnabled(true);
            g->setRow(0);
            g->setRowSel(0);
            return;
        }
        BotonesPestana(p, false, false, false);
        g->setRow(fila);
        auto rechazar = [&](const QString &texto) {
            MsgBox(texto, vbOKOnly | vbInformation);
            BotonesPestana(p, true, true, true);
        };
        auto con = AbrirConexion(strConexion);
        Prestacion q;
        q.conConexion = con.get();
        q.NombreObjeto = kNombre;
        QString que = m_detalles[p]->config().que;
        QString detalle = g->TextMatrix(fila, 0).trimmed() + QStringLiteral(", ") + g->TextMatrix(fila, 1).trimmed();
        if (p == Medicamentos && g->TextMatrix(fila, 4) == QLatin1String("Medicamento")) {
            que = QStringLiteral("El Medicamento ");
            detalle = g->TextMatrix(fila, 2).trimmed() + QStringLiteral(", ") + g->TextMatrix(fila, 3).trimmed();
        }
        if (ConfirmarEliminacion(que, detalle.trimmed()) != vbYes) {
            g->setRow(1);
            g->setCol(0);
            const bool hay = p == Medicamentos || p == Diagnosticos || !g->TextMatrix(1, 0).isEmpty();
            g->setRow(0);
            g->setRowSel(0);
            BotonesPestana(p, true, hay, hay);
            return;
        }
        // A check whose reading fails counts as passed (the failure was shown).
        if (p == Diagnosticos &&
            Seleccionar(q, QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI"),
                        QStringLiteral("C_INTERNACION,VCH_CODDIAGNOSTICO"),
                        QStringLiteral("C_INTERNACION = ? AND VCH_CODDIAGNOSTICO = ?"), {k, clave.value(0)}) &&
            !q.regCampos->Eof()) {
            rechazar(QStringLiteral("No puede eliminar el Diagnóstico ya que tiene Pràcticas Realizadas Asociadas."));
            g->setRow(0);
            g->setRowSel(0);
            return;
        }
        const ConfigGrillaDetalle &config = m_detalles[p]->config();
        const bool ok = EjecutarGuardado(*con, [&] {
            Prestacion w;
            w.conConexion = con.get();
            w.NombreObjeto = kNombre;
            w.strTabla = config.tablaEnlace;
            w.strCamposTabla.clear();
            w.strCondicion = config.condicionBorrado;
            // The row's key without what the grid keeps only for the editors.
            const qsizetype partes = p == Medicamentos ? 1 : p == Diagnosticos ? 2 : 3;
            w.parametros = QVariantList{k} + clave.mid(0, partes);
            if (!w.EliminarFisico())
                return false;
            if (p == Medicamentos) {
                w.strTabla = QStringLiteral("MEDICACION");
                w.strCondicion = QStringLiteral("C_MEDICACION = ?");
                w.parametros = {clave.value(0)};
                if (!w.EliminarFisico())
                    return false;
            }
            return true;
        }, kNombre);
        con.reset();
        if (!ok)
            return;
        if (ConstruirGrilla(p))
            BotonesPestana(p, true, eliminar[p]->isEnabled(), eliminar[p]->isEnabled());
    }, kNombre);
}

} // namespace vrd

// The detail tabs' commands of the stay: New and Edit build the editor's
// hand-over (after every lookup it needs) and open the editor by name; Delete
// removes exactly the chosen row by the key kept beside the grid, under the
// stay's rules; the two copies.

#include "services/inpatient/frmprestacionesinternacionabm.h"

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

#include <QPointer>
#include <QPushButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesInternacionABM");
const QString kElegir = QStringLiteral("Debe seleccionar un item de la lista");

void Foco(QWidget *w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

void frmPrestacionesInternacionABM::BotonesPestana(Pestana p, bool nuevo, bool editar, bool eliminar)
{
    static const int indice[kPestanas] = {0, 1, 2, 3, 4};
    QPushButton *b[kPestanas][3] = {
        {cmdNuevoDiagnosticos, cmdEditarDiagnosticos, cmdEliminarDiagnosticos},
        {cmdNuevoPracReal, cmdEditarPracReal, cmdEliminarPracReal},
        {cmdNuevoPracSol, cmdEditarPracSol, cmdEliminarSol},
        {cmdNuevoMed, cmdEditarMed, cmdEliminarMed},
        {cmdNuevoDias, cmdEditarDias, cmdEliminarDias},
    };
    const int i = indice[p];
    b[i][0]->setEnabled(nuevo);
    b[i][1]->setEnabled(editar);
    b[i][2]->setEnabled(eliminar);
    if (p == PracRealizadas)
        CmdCopiarPR->setEnabled(editar);
}

// ---------------------------------------------------------------------------
// New.

void frmPrestacionesInternacionABM::cmdNuevoDetalle_Click(Pestana p)
{
    PasoVentana(this, [&] {
        if (DebeGrabarAntes())
            return;
        if (p == Medicamentos) {
            AbrirMedicacion(QStringLiteral("Nuevo"));
            return;
        }
        DesactivarControles();
        TraspasoInternacion t;
        t.modo = QStringLiteral("Nuevo");
        t.internacion = intCodInternacion;
        t.ventana = this;
        switch (p) {
        case Diagnosticos:
            t.editor = EditorInternacion::Diagnosticos;
            break;
        case PracSolicitadas:
            t.editor = EditorInternacion::PracticaSolicitada;
            break;
        case PracRealizadas:
            // The editor learns its mode from the hand-over: the window's own
            // mode stays (a stay opened for deletion keeps its delete).
            t.editor = EditorInternacion::PracticaRealizada;
            t.aceptarDeshabilitado = flgDiagnosticos->Rows() < 2;
            break;
        case Dias: {
            t.editor = EditorInternacion::DiasEstadia;
            auto con = AbrirConexion(strConexion);
            Prestacion q;
            q.conConexion = con.get();
            q.NombreObjeto = kNombre;
            if (!Seleccionar(q, QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("*"),
                             QStringLiteral("C_INTERNACION = ? AND M_ES_EGRESO = 1"), {intCodInternacion}))
                return;
            if (!q.regCampos->Eof()) {
                MsgBox(QStringLiteral("El Area ") + q.regCampos->Fields(QStringLiteral("D_AREA_INTERNACION")).Texto() +
                       QStringLiteral(" es un Egreso Definitivo"));
                return;
            }
            if (!Seleccionar(q, QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("*"),
                             QStringLiteral("C_INTERNACION = ?"), {intCodInternacion}))
                return;
            // The first area of a stay starts at the admission.
            if (q.regCampos->Eof()) {
                t.controles.insert(QStringLiteral("TxtFecha"), txtFecIngreso->Text());
                t.controles.insert(QStringLiteral("txtHora"), txtHoraIng->Text());
            }
            break;
        }
        default:
            return;
        }
        const bool abierto = AbrirEditorInternacion(t);
        if (abierto && t.aceptarDeshabilitado)
            MsgBox(QStringLiteral("Debe ingresar al menos un diagnostico!"), vbOKOnly | vbInformation);
    }, kNombre);
}

// ---------------------------------------------------------------------------
// Edit.

void frmPrestacionesInternacionABM::cmdEditarDetalle_Click(Pestana p)
{
    PasoVentana(this, [&] {
        if (DebeGrabarAntes())
            return;
        Grilla *g = m_detalles[p]->grilla();
        QPushButton *editar[kPestanas] = {cmdEditarDiagnosticos, cmdEditarPracReal, cmdEditarPracSol, cmdEditarMed,
                                          cmdEditarDias};
        const int fila = p == PracRealizadas ? g->Row() : g->RowSel();
        const QVariantList clave = ClaveFila(p, fila);
        if (fila < 1 || clave.isEmpty()) {
            MsgBox(kElegir);
            Foco(editar[p]);
            return;
        }
        if (p == Medicamentos) {
            AbrirMedicacion(QStringLiteral("Editar"), clave.value(0).toInt());
            return;
        }
        TraspasoInternacion t;
        t.modo = QStringLiteral("Editar");
        t.internacion = intCodInternacion;
        t.clave = clave;
        t.ventana = this;
        bool seguir = true;
        switch (p) {
        case Diagnosticos:
            seguir = EditarDiagnostico(fila, t);
            break;
        case Dias:
            seguir = EditarDias(fila, t);
            break;
        case PracRealizadas:
            seguir = EditarPracticaR(fila, t);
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
        AbrirEditorInternacion(t);
        if (p == PracSolicitadas)
            flgPracSolicitadas->setRow(0);
    }, kNombre);
}

bool frmPrestacionesInternacionABM::EditarDiagnostico(int fila, TraspasoInternacion &t)
{
    t.editor = EditorInternacion::Diagnosticos;
    const QString codigo = t.clave.value(0).toString();
    const int tipo = t.clave.value(1).toInt();
    {
        auto con = AbrirConexion(strConexion);
        Prestacion q;
        q.conConexion = con.get();
        q.NombreObjeto = kNombre;
        // A failed lookup counts as no practice.
        if (Seleccionar(q, QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"),
                        QStringLiteral("C_INTERNACION,VCH_CODDIAGNOSTICO"),
                        QStringLiteral("C_INTERNACION = ? AND VCH_CODDIAGNOSTICO = ?"), {intCodInternacion, codigo}) &&
            !q.regCampos->Eof()) {
            MsgBox(QStringLiteral("No puede Editar el Diagnóstico ya que tiene Prácticas Realizadas Asociadas."));
            return false;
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
                   {QStringLiteral("opEgreso"), !ingreso}};
    return true;
}

bool frmPrestacionesInternacionABM::EditarDias(int fila, TraspasoInternacion &t)
{
    t.editor = EditorInternacion::DiasEstadia;
    const QString area = t.clave.value(0).toString();
    const QDate desde = t.clave.value(1).toDate();
    const QString hora = t.clave.value(2).toString();
    const QString fecha = desde.isValid() ? TextoFecha(desde) : QStringLiteral("__/__/____");
    const QString fin = flgDias->TextMatrix(fila, 3);
    const QString horaFin = flgDias->TextMatrix(fila, 4);
    const bool egreso = flgDias->TextMatrix(fila, 5) == QLatin1String("Si");
    t.controles = {{QStringLiteral("cboArea"), area},
                   {QStringLiteral("TxtFecha"), fecha},
                   {QStringLiteral("txtHora"), hora},
                   {QStringLiteral("TxtFecha2"), fin.isEmpty() ? QStringLiteral("__/__/____") : fin},
                   {QStringLiteral("txtHora2"), horaFin.isEmpty() ? QStringLiteral("00:00") : horaFin},
                   {QStringLiteral("chkSinEgreso"), egreso}};
    t.miembros = {{QStringLiteral("FechaHoraIngresoAnterior"), fecha + hora},
                  {QStringLiteral("strArea"), area},
                  {QStringLiteral("FechaIngreso"), TextoFechaSql(desde)},
                  {QStringLiteral("HoraIngreso"), hora}};
    if (egreso) {
        t.controles.insert(QStringLiteral("cboMotEgreso"), cboMotEgreso->ListIndex());
        t.controles.insert(QStringLiteral("cboAutopsia"), cboAutopsia->ListIndex());
        return true;
    }
    auto con = AbrirConexion(strConexion);
    Prestacion q;
    q.conConexion = con.get();
    q.NombreObjeto = kNombre;
    q.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
    const qint32 desdeAqui = q.CantRegistrosC(
        QStringLiteral("C_INTERNACION = ? AND CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) >= ?"),
        {intCodInternacion, TextoFechaSql(desde) + hora});
    if (desdeAqui < 0)
        return false;
    // Only the latest area of a stay can change; an earlier one is shown locked.
    const bool ultima = desdeAqui <= 1;
    t.controles.insert(QStringLiteral("edicionHabilitada"), ultima);
    if (!ultima)
        t.controles.insert(QStringLiteral("chkSinEgreso"), false);
    return true;
}

bool frmPrestacionesInternacionABM::EditarPracticaR(int fila, TraspasoInternacion &t)
{
    t.editor = EditorInternacion::PracticaRealizada;
    auto celda = [&](int c) { return flgPracRealizadas->TextMatrix(fila, c); };
    const QDateTime momento = t.clave.value(2).toDateTime();
    t.miembros = {{QStringLiteral("intCodP"), t.clave.value(0)},
                  {QStringLiteral("intCodigo"), t.clave.value(1)},
                  {QStringLiteral("intCodigoD"), celda(2)},
                  {QStringLiteral("FechaPractica"), momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"))},
                  {QStringLiteral("iCanti"), celda(4).toInt()},
                  {QStringLiteral("intCodProfesional"), t.clave.value(3)},
                  {QStringLiteral("iModPrest"), t.clave.value(4)},
                  {QStringLiteral("strOrden"), celda(9)}};
    // Professional and modality go by their codes: two professionals may share
    // a name, and the modality list's order is no key.
    t.controles = {{QStringLiteral("cboCodigo"), celda(0)},
                   {QStringLiteral("CboDescripcion"), celda(1)},
                   {QStringLiteral("cboCodigoD"), celda(2)},
                   {QStringLiteral("txtFecha2"), TextoFecha(momento.date())},
                   {QStringLiteral("txtHora"), momento.time().toString(QStringLiteral("HH:mm"))},
                   {QStringLiteral("TxtCantidad"), celda(4)},
                   {QStringLiteral("CboProfesional"), t.clave.value(3)},
                   {QStringLiteral("cboModPrestacion"), t.clave.value(4)},
                   {QStringLiteral("txtNroOrden"), celda(9)}};
    return true;
}

void frmPrestacionesInternacionABM::EditarPracticaS(int fila, TraspasoInternacion &t)
{
    t.editor = EditorInternacion::PracticaSolicitada;
    auto celda = [&](int c) { return flgPracSolicitadas->TextMatrix(fila, c); };
    const QDate dia = t.clave.value(3).toDate();
    t.miembros = {{QStringLiteral("intCodP"), QStringLiteral("1")},
                  {QStringLiteral("intCodigo"), t.clave.value(0)},
                  {QStringLiteral("Fecha"), TextoFecha(dia)},
                  {QStringLiteral("FechaPractica"), TextoFechaSql(dia)},
                  {QStringLiteral("FechaPracticaInic"), TextoFechaSql(dia)}};
    t.controles = {{QStringLiteral("cboCodigo"), t.clave.value(0)},
                   {QStringLiteral("txtFecha2"), TextoFecha(dia)},
                   {QStringLiteral("TxtCantidad"), celda(3)},
                   {QStringLiteral("CboProfesional"), t.clave.value(2)},
                   {QStringLiteral("cboPrestador"), t.clave.value(5)}};
}

// The medication editor locks the header like every editor; when it does not
// open (an entry gone meanwhile, a failed lookup, both reported by the
// editor), the window stays as it was before the click, and an Edit reads the
// grid again so that a row deleted elsewhere goes.
void frmPrestacionesInternacionABM::AbrirMedicacion(const QString &modo, int clave)
{
    QList<QPair<QPointer<QWidget>, bool>> antes;
    for (QWidget *w : Entradas())
        antes.append({w, w->isEnabled()});
    DesactivarControles();
    if (AbrirEditorMedicacion(VarianteMedicacion::Internacion, modo, this, clave))
        return;
    for (const auto &[w, habilitado] : antes)
        if (w)
            w->setEnabled(habilitado);
    if (modo == QLatin1String("Editar"))
        ConstruirGrillaMonodrogas();
}

// ---------------------------------------------------------------------------
// Copies.

void frmPrestacionesInternacionABM::CmdCopiarM_Click()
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
        AbrirPlanMedicacion(VarianteMedicacion::Internacion, this, clave.value(0).toInt());
    }, kNombre);
}

void frmPrestacionesInternacionABM::CmdCopiarPR_Click()
{
    PasoVentana(this, [&] {
        if (DebeGrabarAntes())
            return;
        const int fila = flgPracRealizadas->Row();
        const QVariantList clave = ClaveFila(PracRealizadas, fila);
        if (fila < 1 || clave.isEmpty()) {
            MsgBox(kElegir);
            Foco(CmdCopiarPR);
            return;
        }
        auto celda = [&](int c) { return flgPracRealizadas->TextMatrix(fila, c); };
        TraspasoInternacion t;
        t.editor = EditorInternacion::PracticaRealizada;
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
                       {QStringLiteral("cboModPrestacion"), clave.value(4)},
                       {QStringLiteral("txtNroOrden"), celda(9)},
                       {QStringLiteral("txtFecha2"), QString()},
                       {QStringLiteral("txtHora"), QString()}};
        DesactivarControles();
        AbrirEditorInternacion(t);
    }, kNombre);
}

// ---------------------------------------------------------------------------
// Delete.

void frmPrestacionesInternacionABM::cmdEliminarDetalle_Click(Pestana p)
{
    PasoVentana(this, [&] {
        if (DebeGrabarAntes())
            return;
        Grilla *g = m_detalles[p]->grilla();
        QPushButton *eliminar[kPestanas] = {cmdEliminarDiagnosticos, cmdEliminarPracReal, cmdEliminarSol,
                                            cmdEliminarMed, cmdEliminarDias};
        const int fila = g->RowSel();
        const QVariantList clave = ClaveFila(p, fila);
        if (fila < 1 || clave.isEmpty()) {
            MsgBox(kElegir);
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
                    return;
                }
        }
        DesactivarControles();
        BotonesPestana(p, false, false, false);
        g->setRow(fila);
        auto rechazar = [&](const QString &texto) {
            MsgBox(texto);
            BotonesPestana(p, true, true, true);
        };
        auto con = AbrirConexion(strConexion);
        Prestacion q;
        q.conConexion = con.get();
        q.NombreObjeto = kNombre;
        // A check whose reading fails counts as passed (the failure was shown).
        if (p == Diagnosticos &&
            Seleccionar(q, QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("*"),
                        QStringLiteral("C_INTERNACION = ? AND m_es_egreso = 1"), {k}) &&
            !q.regCampos->Eof()) {
            rechazar(QStringLiteral(" No se puede eliminar ningún Diagnostico por tener EGRESO definitivo"));
            return;
        }
        if (p == Dias &&
            Seleccionar(q, QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("*"),
                        QStringLiteral("C_INTERNACION = ? AND CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) > ?"),
                        {k, TextoFechaSql(clave.value(1).toDate()) + clave.value(2).toString()}) &&
            !q.regCampos->Eof()) {
            rechazar(QStringLiteral("No puede eliminar esta Area ya que hay otra con Fecha Mayor."));
            return;
        }
        QString que = m_detalles[p]->config().que;
        QString detalle = g->TextMatrix(fila, 0).trimmed() + QStringLiteral(", ") + g->TextMatrix(fila, 1).trimmed();
        if (p == Medicamentos && g->TextMatrix(fila, 4) == QLatin1String("Medicamento")) {
            que = QStringLiteral("El Medicamento ");
            detalle = g->TextMatrix(fila, 2).trimmed() + QStringLiteral(", ") + g->TextMatrix(fila, 3).trimmed();
        }
        if (ConfirmarEliminacion(que, detalle.trimmed()) != vbYes) {
            g->setRow(1);
            g->setCol(0);
            const bool hay = p == Medicamentos || !g->TextMatrix(1, 0).isEmpty();
            g->setRow(0);
            BotonesPestana(p, true, hay, hay);
            return;
        }
        if (p == Diagnosticos &&
            Seleccionar(q, QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"),
                        QStringLiteral("C_INTERNACION,VCH_CODDIAGNOSTICO"),
                        QStringLiteral("C_INTERNACION = ? AND VCH_CODDIAGNOSTICO = ?"), {k, clave.value(0)}) &&
            !q.regCampos->Eof()) {
            rechazar(QStringLiteral("No puede eliminar el Diagnóstico ya que tiene Pràcticas Realizadas Asociadas."));
            return;
        }
        bool egresoDeshecho = false;
        const ConfigGrillaDetalle &config = m_detalles[p]->config();
        const bool ok = EjecutarGuardado(*con, [&] {
            egresoDeshecho = false;
            Prestacion w;
            w.conConexion = con.get();
            w.NombreObjeto = kNombre;
            if (p == Dias) {
                // The area as stored now decides whether it carries the discharge.
                w.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
                w.strCamposTabla = QStringLiteral("ifnull(M_ES_EGRESO, 0)");
                w.strCondicion = config.condicionBorrado;
                w.parametros = QVariantList{k} + clave;
                if (!w.SeleccionBloqueada())
                    return false;
                if (!w.regCampos->Eof() && w.regCampos->Fields(0).Entero() == 1) {
                    if (!DeshacerEgreso(*con, k))
                        return false;
                    egresoDeshecho = true;
                }
            }
            w.strTabla = config.tablaEnlace;
            w.strCamposTabla.clear();
            w.strCondicion = config.condicionBorrado;
            // The row's key without what the grid keeps only for the editors.
            const qsizetype partes = p == Medicamentos ? 1 : p == PracRealizadas ? 3 : clave.size();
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
        if (!ok) {
            // The stay and the screen stay as they were; the area tab can try again.
            if (p == Dias)
                BotonesPestana(p, true, true, true);
            return;
        }
        if (egresoDeshecho)
            MostrarEgresoDeshecho();
        if (ConstruirGrilla(p))
            BotonesPestana(p, true, eliminar[p]->isEnabled(), eliminar[p]->isEnabled());
    }, kNombre);
}

} // namespace vrd

// The detail tabs' commands both kinds of stay share: New and Edit build the
// editor's hand-over (after every lookup it needs) and open the editor by
// name; Delete removes exactly the chosen row by the key kept beside the grid,
// under the stay's rules; the two copies. The kind adds its own rules through
// the hooks of VentanaEstadia.

#include "services/stay/ventanaestadia.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/utilidades.h"

#include <QPushButton>

namespace vrd {

namespace {
const QString kElegir = QStringLiteral("Debe seleccionar un item de la lista");
} // namespace

void VentanaEstadia::BotonesPestana(Pestana p, bool nuevo, bool editar, bool eliminar)
{
    QPushButton *const *b = m_pestanas[p].botones;
    b[0]->setEnabled(nuevo);
    b[1]->setEnabled(editar);
    b[2]->setEnabled(eliminar);
    if (p == PracRealizadas)
        CmdCopiarPR->setEnabled(editar);
    if (p == Medicamentos && m_ajustes.copiaMedicacionConEdicion)
        CmdCopiarM->setEnabled(editar);
}

void VentanaEstadia::SinFilaElegida(Grilla *g) const
{
    g->setRow(0);
    if (m_ajustes.limpiaSeleccion)
        g->setRowSel(0);
}

// ---------------------------------------------------------------------------
// New and Edit.

void VentanaEstadia::cmdNuevoDetalle_Click(Pestana p)
{
    PasoVentana(
        this,
        [&] {
            if (DebeGrabarAntes())
                return;
            if (p == Medicamentos) {
                AbrirMedicacion(QStringLiteral("Nuevo"));
                return;
            }
            DesactivarControles();
            DatosTraspaso t;
            t.modo = QStringLiteral("Nuevo");
            t.internacion = intCodInternacion;
            // The editor learns its mode from the hand-over: the window's own
            // mode stays (a stay opened for deletion keeps its delete).
            if (p == PracRealizadas)
                t.aceptarDeshabilitado = flgDiagnosticos->Rows() < 2;
            if (!PrepararNuevo(p, t))
                return;
            const bool abierto = AbrirEditorDetalle(p, t);
            if (abierto && t.aceptarDeshabilitado)
                MsgBox(QStringLiteral("Debe ingresar al menos un diagnostico!"), vbOKOnly | vbInformation);
        },
        m_ajustes.nombre);
}

void VentanaEstadia::cmdEditarDetalle_Click(Pestana p)
{
    PasoVentana(
        this,
        [&] {
            if (DebeGrabarAntes())
                return;
            Grilla *g = m_detalles[p]->grilla();
            const int fila = p == PracRealizadas && m_ajustes.practicaPorFilaActual ? g->Row() : g->RowSel();
            const QVariantList clave = ClaveFila(p, fila);
            if (fila < 1 || clave.isEmpty()) {
                MsgBox(kElegir, vbOKOnly | m_ajustes.iconoElegirAlEditar[p]);
                Foco(m_pestanas[p].botones[1]);
                return;
            }
            if (p == Medicamentos) {
                AbrirMedicacion(QStringLiteral("Editar"), clave.value(0).toInt());
                return;
            }
            DatosTraspaso t;
            t.modo = QStringLiteral("Editar");
            t.internacion = intCodInternacion;
            t.clave = clave;
            if (!(p == Diagnosticos ? EditarDiagnostico(fila, t) : PrepararEdicion(p, fila, t)))
                return;
            DesactivarControles();
            AbrirEditorDetalle(p, t);
            if (p == PracSolicitadas && m_ajustes.solicitadaSinFilaTrasEditar)
                flgPracSolicitadas->setRow(0);
        },
        m_ajustes.nombre);
}

void VentanaEstadia::TraspasoPracticaRealizada(int fila, DatosTraspaso &t) const
{
    auto celda = [&](int c) { return flgPracRealizadas->TextMatrix(fila, c); };
    const QDateTime momento = t.clave.value(2).toDateTime();
    TraspasoRealizada &r = t.realizada;
    r.intCodP = t.clave.value(0).toInt();
    r.intCodigo = t.clave.value(1).toString();
    r.FechaPractica = momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
    r.cboCodigo = celda(0);
    r.CboDescripcion = celda(1);
    r.cboCodigoD = celda(2);
    r.txtFecha2 = TextoFecha(momento.date());
    r.txtHora = momento.time().toString(QStringLiteral("HH:mm"));
    r.TxtCantidad = celda(4);
    r.CboProfesional = t.clave.value(3).toInt();
}

bool VentanaEstadia::EditarDiagnostico(int fila, DatosTraspaso &t)
{
    const QString codigo = t.clave.value(0).toString();
    const int tipo = t.clave.value(1).toInt();
    bool bloqueado = false;
    {
        auto con = AbrirConexion(strConexion);
        Prestacion q;
        q.conConexion = con.get();
        q.NombreObjeto = m_ajustes.nombre;
        // A failed lookup counts as no practice.
        if (Seleccionar(q, m_detalles[PracRealizadas]->config().tablaEnlace,
                        QStringLiteral("C_INTERNACION,VCH_CODDIAGNOSTICO"),
                        QStringLiteral("C_INTERNACION = ? AND VCH_CODDIAGNOSTICO = ?"), {intCodInternacion, codigo}) &&
            !q.regCampos->Eof()) {
            MsgBox(QStringLiteral("No puede Editar el Diagnóstico ya que tiene Prácticas Realizadas Asociadas."),
                   vbOKOnly | m_ajustes.iconoAvisos);
            if (!m_ajustes.diagnosticoConPracticasSoloLectura)
                return false;
            bloqueado = true;
        }
    }
    const bool principal = flgDiagnosticos->TextMatrix(fila, 2) == QLatin1String("Principal");
    const bool ingreso = tipo == 1;
    TraspasoDiagnostico &d = t.diagnostico;
    d.TmpDiagnostico = codigo;
    d.intCodigo = codigo;
    d.intCodTipoDiag = principal ? 1 : 2;
    d.TipoDiagnosticoIE = ingreso ? 1 : 2;
    d.TmpTipo = ingreso ? QStringLiteral("1") : QStringLiteral("2");
    d.TipoDiagnosticoIEant = ingreso ? 1 : 2;
    d.cboCodigo = codigo;
    d.CboDescripcion = codigo + QLatin1Char(' ') + flgDiagnosticos->TextMatrix(fila, 1);
    d.opTipoPr = principal;
    d.opTipoSe = !principal;
    d.OpIngreso = ingreso;
    d.opEgreso = !ingreso;
    if (m_ajustes.diagnosticoConPracticasSoloLectura)
        d.edicionHabilitada = !bloqueado;
    return true;
}

// ---------------------------------------------------------------------------
// Copies.

void VentanaEstadia::CmdCopiarM_Click()
{
    PasoVentana(
        this,
        [&] {
            if (DebeGrabarAntes(vbInformation))
                return;
            const int fila = flgMedicamentos->RowSel();
            const QVariantList clave = ClaveFila(Medicamentos, fila);
            if (fila < 1 || clave.isEmpty()) {
                MsgBox(kElegir, vbOKOnly | vbInformation);
                Foco(cmdEditarMed);
                return;
            }
            AbrirPlanMedicacion(m_ajustes.variante, this, clave.value(0).toInt());
        },
        m_ajustes.nombre);
}

void VentanaEstadia::CmdCopiarPR_Click()
{
    PasoVentana(
        this,
        [&] {
            if (DebeGrabarAntes())
                return;
            const int fila = flgPracRealizadas->Row();
            const QVariantList clave = ClaveFila(PracRealizadas, fila);
            if (fila < 1 || clave.isEmpty()) {
                MsgBox(kElegir, vbOKOnly | m_ajustes.iconoAvisos);
                Foco(CmdCopiarPR);
                return;
            }
            auto celda = [&](int c) { return flgPracRealizadas->TextMatrix(fila, c); };
            DatosTraspaso t;
            t.modo = QStringLiteral("Nuevo");
            t.copia = true;
            t.internacion = intCodInternacion;
            t.clave = clave;
            // The date and hour are left for the user; the quantity starts at 1.
            TraspasoRealizada &r = t.realizada;
            r.cboCodigo = celda(0);
            r.CboDescripcion = celda(1);
            r.cboCodigoD = celda(2);
            r.TxtCantidad = QStringLiteral("1");
            r.CboProfesional = clave.value(3).toInt();
            if (m_ajustes.copiaConModalidadYOrden) {
                r.cboModPrestacion = clave.value(4).toInt();
                r.txtNroOrden = celda(9);
            }
            DesactivarControles();
            AbrirEditorDetalle(PracRealizadas, t);
        },
        m_ajustes.nombre);
}

// ---------------------------------------------------------------------------
// Delete.

void VentanaEstadia::cmdEliminarDetalle_Click(Pestana p)
{
    PasoVentana(
        this,
        [&] {
            if (DebeGrabarAntes())
                return;
            Grilla *g = m_detalles[p]->grilla();
            QPushButton *eliminar = m_pestanas[p].botones[2];
            const int fila = g->RowSel();
            const QVariantList clave = ClaveFila(p, fila);
            if (fila < 1 || clave.isEmpty()) {
                MsgBox(kElegir, vbOKOnly | m_ajustes.iconoElegirAlBorrar[p]);
                Foco(eliminar);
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
                        SinFilaElegida(g);
                        return;
                    }
            }
            if (RechazaBorrado(p, fila))
                return;
            if (m_ajustes.borradoBloqueaCabecera)
                DesactivarControles();
            BotonesPestana(p, false, false, false);
            g->setRow(fila);
            auto rechazar = [&](const QString &texto) {
                MsgBox(texto, vbOKOnly | m_ajustes.iconoAvisos);
                BotonesPestana(p, true, true, true);
            };
            auto con = AbrirConexion(strConexion);
            Prestacion q;
            q.conConexion = con.get();
            q.NombreObjeto = m_ajustes.nombre;
            const QString previo = RechazoPrevioBorrado(p, clave, q);
            if (!previo.isEmpty()) {
                rechazar(previo);
                return;
            }
            QString que = m_detalles[p]->config().que;
            QString detalle =
                g->TextMatrix(fila, 0).trimmed() + QStringLiteral(", ") + g->TextMatrix(fila, 1).trimmed();
            if (p == Medicamentos && g->TextMatrix(fila, 4) == QLatin1String("Medicamento")) {
                que = QStringLiteral("El Medicamento ");
                detalle = g->TextMatrix(fila, 2).trimmed() + QStringLiteral(", ") + g->TextMatrix(fila, 3).trimmed();
            }
            if (ConfirmarEliminacion(que, detalle.trimmed()) != vbYes) {
                g->setRow(1);
                g->setCol(0);
                const bool hay = p == Medicamentos || (p == Diagnosticos && m_ajustes.diagnosticosConBotones) ||
                                 !g->TextMatrix(1, 0).isEmpty();
                SinFilaElegida(g);
                BotonesPestana(p, true, hay, hay);
                return;
            }
            // A check whose reading fails counts as passed (the failure was shown).
            if (p == Diagnosticos &&
                Seleccionar(q, m_detalles[PracRealizadas]->config().tablaEnlace,
                            QStringLiteral("C_INTERNACION,VCH_CODDIAGNOSTICO"),
                            QStringLiteral("C_INTERNACION = ? AND VCH_CODDIAGNOSTICO = ?"), {k, clave.value(0)}) &&
                !q.regCampos->Eof()) {
                rechazar(
                    QStringLiteral("No puede eliminar el Diagnóstico ya que tiene Pràcticas Realizadas Asociadas."));
                if (m_ajustes.limpiaSeleccion)
                    SinFilaElegida(g);
                return;
            }
            bool egresoDeshecho = false;
            const ConfigGrillaDetalle &config = m_detalles[p]->config();
            const bool ok = EjecutarGuardado(
                *con,
                [&] {
                    egresoDeshecho = false;
                    if (!BorrarPrevio(*con, p, clave, &egresoDeshecho))
                        return false;
                    Prestacion w;
                    w.conConexion = con.get();
                    w.NombreObjeto = m_ajustes.nombre;
                    w.strTabla = config.tablaEnlace;
                    w.strCamposTabla.clear();
                    w.strCondicion = config.condicionBorrado;
                    // The row's key without what the grid keeps only for the editors.
                    const int partes = m_ajustes.partesClaveAlBorrar[p];
                    w.parametros = QVariantList{k} + (partes > 0 ? clave.mid(0, partes) : clave);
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
                },
                m_ajustes.nombre);
            con.reset();
            TrasBorrado(p, ok, egresoDeshecho);
            if (!ok)
                return;
            if (ConstruirGrilla(p))
                BotonesPestana(p, true, eliminar->isEnabled(), eliminar->isEnabled());
        },
        m_ajustes.nombre);
}

} // namespace vrd

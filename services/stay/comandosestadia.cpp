// The detail tabs' commands both kinds of stay share: New and Edit build the
// editor's typed row (after every lookup it needs) and open the editor by
// name with it; Delete removes exactly the chosen row by the key kept beside the grid,
// under the stay's rules; the two copies. The kind adds its own rules through
// the hooks of VentanaEstadia.

#include "services/stay/ventanaestadia.h"

#include "core/destinopendiente.h"
#include "core/ui/registroventana.h"
#include "services/stay/traspasoestadia.h"

#include "core/bajas.h"
#include "core/conexion.h"
#include "core/filasguardadas.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/utilidades.h"
#include "security/permisos.h"
#include "services/shared/funcionregistro.h"

#include <QPushButton>

namespace vrd {

namespace {
const QString kElegir = QStringLiteral("Debe seleccionar un item de la lista");

// A principal diagnosis of the area of the chosen row while a secondary one
// of that area remains in the list.
bool PrincipalConSecundarios(Grilla &g, int fila)
{
    if (g.TextMatrix(fila, 2) != QLatin1String("Principal"))
        return false;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 2) == QLatin1String("Secundario") && g.TextMatrix(r, 3) == g.TextMatrix(fila, 3))
            return true;
    return false;
}

// The question before a row is deleted, naming it by its first two columns;
// a medicine of the medication tab is named by its name and presentation.
bool ConfirmarBorradoFila(Grilla &g, int fila, const QString &queDetalle, bool medicacion)
{
    QString que = queDetalle;
    QString detalle = g.TextMatrix(fila, 0).trimmed() + QStringLiteral(", ") + g.TextMatrix(fila, 1).trimmed();
    if (medicacion && g.TextMatrix(fila, 4) == QLatin1String("Medicamento")) {
        que = QStringLiteral("El Medicamento ");
        detalle = g.TextMatrix(fila, 2).trimmed() + QStringLiteral(", ") + g.TextMatrix(fila, 3).trimmed();
    }
    return ConfirmarEliminacion(que, detalle.trimmed()) == vbYes;
}

// Inside a diagnosis's deletion, the stay's row held: the code's rows of the
// stay (tabla) for update, since a practice being stored holds them shared
// until it commits, so the count of the practices naming it (in practicas)
// sees that one, or it sees them gone. False when one names it (refused with
// its box, *conPracticas set) or a read failed (the runner reports it).
bool DiagnosticoSinPracticas(Conexion &con, const QString &tabla, const QString &practicas, qint64 estadia,
                             const QVariant &codigo, const QString &objeto, int icono, bool *conPracticas)
{
    if (!BloquearParaBaja(con, tabla, {QStringLiteral("C_INTERNACION"), QStringLiteral("vch_coddiagnostico")},
                          {estadia, codigo}, objeto))
        return false;
    const qint32 n = ContarReferencias(
        con, {{practicas, QStringLiteral("C_INTERNACION = ? AND VCH_CODDIAGNOSTICO = ?"), {estadia, codigo}}}, objeto);
    if (n < 0)
        return false;
    if (n > 0) {
        *conPracticas = true;
        RechazarGuardado(
            {QStringLiteral("No puede eliminar el Diagnóstico ya que tiene Pràcticas Realizadas Asociadas."),
             vbOKOnly | icono});
        return false;
    }
    return true;
}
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
            // The editor learns its mode from its hand-over: the window's own
            // mode stays (a stay opened for deletion keeps its delete).
            const QString nuevo = QStringLiteral("Nuevo");
            switch (p) {
            case Diagnosticos: AbrirEditorCon(p, nuevo, FilaDiagnostico{}); return;
            case PracSolicitadas: AbrirEditorCon(p, nuevo, FilaSolicitada{}); return;
            case PracRealizadas: {
                // A stay without diagnoses: the editor opens with its Aceptar
                // disabled, after the box.
                const bool sinDiagnosticos = flgDiagnosticos->Rows() < 2;
                auto *e = CargarEditorEstadia<EditorPracticasRealizadas>(NombreEditor(p), this, p, nuevo);
                if (!e)
                    return;
                RecibirRealizada(*e, nuevo, FilaRealizada{});
                if (sinDiagnosticos)
                    e->cmdAceptar->setEnabled(false);
                if (e->Show(this) && sinDiagnosticos)
                    MsgBox(QStringLiteral("Debe ingresar al menos un diagnostico!"), vbOKOnly | vbInformation);
                return;
            }
            default: AbrirPestanaPropia(p, nuevo, 0, {});
            }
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
            const QString editar = QStringLiteral("Editar");
            switch (p) {
            case Diagnosticos: {
                FilaDiagnostico f;
                if (!FilaDiagnosticoDe(fila, clave, &f))
                    return;
                DesactivarControles();
                AbrirEditorCon(p, editar, f);
                return;
            }
            case PracRealizadas: {
                const FilaRealizada f = FilaRealizadaDe(fila, clave);
                DesactivarControles();
                if (auto *e = CargarEditorEstadia<EditorPracticasRealizadas>(NombreEditor(p), this, p, editar)) {
                    RecibirRealizada(*e, editar, f);
                    e->Show(this);
                }
                return;
            }
            case PracSolicitadas:
                DesactivarControles();
                AbrirEditorCon(p, editar, FilaSolicitadaDe(fila, clave));
                if (m_ajustes.solicitadaSinFilaTrasEditar)
                    flgPracSolicitadas->setRow(0);
                return;
            default: AbrirPestanaPropia(p, editar, fila, clave);
            }
        },
        m_ajustes.nombre);
}

FilaRealizada VentanaEstadia::FilaRealizadaDe(int fila, const QVariantList &clave) const
{
    // The row by its full stored key, whatever its prestation type.
    FilaRealizada f;
    f.tipo = clave.value(0).toInt();
    f.codigo = clave.value(1).toString();
    f.momento = clave.value(2).toDateTime();
    f.profesional = clave.value(3).toInt();
    f.cantidad = flgPracRealizadas->TextMatrix(fila, 4);
    f.diagnostico = flgPracRealizadas->TextMatrix(fila, 2);
    return f;
}

bool VentanaEstadia::FilaDiagnosticoDe(int fila, const QVariantList &clave, FilaDiagnostico *f)
{
    const QString codigo = clave.value(0).toString();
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
    f->codigo = codigo;
    f->principal = flgDiagnosticos->TextMatrix(fila, 2) == QLatin1String("Principal");
    f->etapa = clave.value(1).toInt() == 1 ? 1 : 2;
    f->codigoFijo = bloqueado;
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
            DesactivarControles();
            const QString nuevo = QStringLiteral("Nuevo");
            if (auto *e = CargarEditorEstadia<EditorPracticasRealizadas>(NombreEditor(PracRealizadas), this,
                                                                         PracRealizadas, nuevo)) {
                RecibirRealizada(*e, nuevo, FilaRealizada{});
                CopiarRealizada(*e, FilaRealizadaDe(fila, clave));
                e->Show(this);
            }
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
            // The list the row was chosen from: a fate learnt on the way reads it again.
            const quint64 lectura = m_detalles[p]->Lectura();
            if (fila < 1 || clave.isEmpty()) {
                MsgBox(kElegir, vbOKOnly | m_ajustes.iconoElegirAlBorrar[p]);
                Foco(eliminar);
                return;
            }
            const qint64 k = intCodInternacion;
            if (p == Diagnosticos && PrincipalConSecundarios(*g, fila)) {
                MsgBox(QStringLiteral("No puede eliminar un Diagnostico Principal habiendo Diagnosticos "
                                      "Secundarios!"),
                       vbOKOnly | vbInformation);
                SinFilaElegida(g);
                return;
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
            const QString registro = RegistroDeBorrado(this, m_detalles[p]->config().tablaEnlace,
                                                       QVariantList{QStringLiteral("Eliminar"), int(p), k} + clave);
            // A deletion of this very row whose fate was left unknown is told
            // first, before the check as before the question: what another
            // workstation stored since may trip the check, and the clerk would
            // never learn what became of it.
            QString previo;
            const bool confirmada = ConfirmarBorrado(strConexion, m_ajustes.nombre, registro, [&] {
                previo = RechazoPrevioBorrado(p, clave, q);
                return previo.isEmpty() &&
                       ConfirmarBorradoFila(*g, fila, m_detalles[p]->config().que, p == Medicamentos);
            });
            if (!previo.isEmpty()) {
                rechazar(previo);
                return;
            }
            if (!confirmada) {
                g->setRow(1);
                g->setCol(0);
                const bool hay = p == Medicamentos || (p == Diagnosticos && m_ajustes.diagnosticosConBotones) ||
                                 !g->TextMatrix(1, 0).isEmpty();
                SinFilaElegida(g);
                BotonesPestana(p, true, hay, hay);
                return;
            }
            // Handed back too by a deletion found stored, whose body did not run.
            std::optional<RegistroLeido> egresoDeshecho;
            bool conPracticas = false;
            const ConfigGrillaDetalle &config = m_detalles[p]->config();
            const bool ok = EjecutarGuardado(
                *con,
                [&] {
                    egresoDeshecho.reset();
                    conPracticas = false;
                    if (!DerechoVigente(*con, FuncionDeRegistro(m_ajustes.tabla), DerechoEliminar))
                        return false;
                    // The stay's row first, held to the commit: every save of
                    // a row of the stay holds it in share mode, so what is
                    // counted below stays as counted (a practice naming the
                    // diagnosis, a later area, the discharge) and a save that
                    // waited here then finds what this one deleted gone.
                    if (!BloquearParaBaja(*con, m_ajustes.tabla, {QStringLiteral("C_INTERNACION")}, {k},
                                          m_ajustes.nombre))
                        return false;
                    FilasDelRegistro(m_ajustes.tabla, {QStringLiteral("C_INTERNACION")}, {k});
                    Prestacion w;
                    w.conConexion = con.get();
                    w.NombreObjeto = m_ajustes.nombre;
                    // The checks made before the question, again under the lock.
                    if (const QString previo = RechazoPrevioBorrado(p, clave, w); !previo.isEmpty()) {
                        RechazarGuardado({previo, vbOKOnly | m_ajustes.iconoAvisos});
                        return false;
                    }
                    // The row's key without what the grid keeps only for the editors.
                    const int partes = m_ajustes.partesClaveAlBorrar[p];
                    const QVariantList parametros = QVariantList{k} + (partes > 0 ? clave.mid(0, partes) : clave);
                    // A row an editor's own save moved is told so, not as deleted elsewhere.
                    if (FalloGuardadoAnotado() ||
                        !PermiteBorrarFila(config.tablaEnlace, config.condicionBorrado, parametros, lectura))
                        return false;
                    if (p == Diagnosticos &&
                        !DiagnosticoSinPracticas(*con, config.tablaEnlace,
                                                 m_detalles[PracRealizadas]->config().tablaEnlace, k, clave.value(0),
                                                 m_ajustes.nombre, m_ajustes.iconoAvisos, &conPracticas))
                        return false;
                    if (!BorrarPrevio(*con, p, clave, &egresoDeshecho))
                        return false;
                    w.strTabla = config.tablaEnlace;
                    w.strCamposTabla.clear();
                    w.strCondicion = config.condicionBorrado;
                    w.parametros = parametros;
                    if (!w.EliminarFisico(FilasEsperadas::AlMenosUna))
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
                m_ajustes.nombre, registro, EntregasGuardado(egresoDeshecho));
            con.reset();
            // Learnt stored by another save: the tab is read again, and what
            // the deletion left of the stay (a discharge undone) is held as
            // after the window's own Eliminar finds it stored.
            if (!ok && GuardadoIncierto())
                m_detalles[p]->ReleerSiQuedoBorrado(k, [this, p, egreso = egresoDeshecho] {
                    ConstruirGrilla(p);
                    TrasBorrado(p, true, egreso);
                });
            TrasBorrado(p, ok, egresoDeshecho);
            if (!ok && !GuardadoSinFila()) {
                // Refused under the lock, or nothing stored that the window
                // knows of (the fate left unknown, Cancelar): the tab is as
                // before the question, and the next Eliminar learns that fate.
                if (GuardadoAvisado() || GuardadoPorReintentar())
                    BotonesPestana(p, true, true, true);
                if (conPracticas && m_ajustes.limpiaSeleccion)
                    SinFilaElegida(g);
                return;
            }
            // A row another workstation deleted first leaves the list too.
            if (ConstruirGrilla(p))
                BotonesPestana(p, true, eliminar->isEnabled(), eliminar->isEnabled());
        },
        m_ajustes.nombre);
}

} // namespace vrd

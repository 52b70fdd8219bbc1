// The episode window's own detail commands: the medication tab's Nuevo,
// Editar and Eliminar (an entry goes with its MEDICACION row), the copies of
// a performed practice and of a medication entry, and what its performed
// practices' editor shows.

#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"

#include "core/conexion.h"
#include "core/destinopendiente.h"
#include "core/filasguardadas.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/registroventana.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/psych_outpatient/frmpsiquiatriaambpracreal.h"

#include <QPushButton>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("frmPsiquiatriaAmbulatorioABM");
const QString kElegir = QStringLiteral("Debe seleccionar un item de la lista");
} // namespace

// Performed practices are rebuilt by this window's own method; the other tabs keep the base
// window's.
bool frmPsiquiatriaAmbulatorioABM::ReconstruirDetalle(int tab)
{
    return tab == PracRealizadas ? ConstruirGrillaPracticaR() : VentanaEpisodio::ReconstruirDetalle(tab);
}

// True means the user has been told and the caller must stop. It holds only for a new episode
// still to be accepted; once Aceptar is disabled or the mode is another, details may be worked on.
bool frmPsiquiatriaAmbulatorioABM::DebeGrabarAntes(const QString &texto)
{
    if (cmdAceptar->isEnabled() && ModoActual() == Modo::Nuevo) {
        MsgBox(texto, vbOKOnly | vbInformation);
        return true;
    }
    return false;
}

// True stops the command. The tab is tested first, so the other tabs never raise the message from
// here.
bool frmPsiquiatriaAmbulatorioABM::AntesDeEditar(int tab)
{
    return tab == Medicamentos && DebeGrabarAntes(QStringLiteral("Debe Grabar Antes el ambulatorio."));
}

// False leaves the tab to the caller's usual path; only medication has an editor of its own. An
// empty key, as for an entry not yet stored, is passed on as code 0.
bool frmPsiquiatriaAmbulatorioABM::AbrirDetallePropio(int tab, const QString &accion, const QVariantList &clave)
{
    if (tab != Medicamentos)
        return false;
    AbrirEditorMedicacion(VarianteMedicacion::AmbulatorioPsi, accion, this,
                          clave.isEmpty() ? 0 : clave.value(0).toInt());
    return true;
}

// The key's order is that of the k_ columns in ConfigPracticasRealizadasPsiAmbulatorio: code, then
// date. Quantity and professional are read by grid position, so moving columns 3 or 4 there breaks
// this method.
FilaRealizada frmPsiquiatriaAmbulatorioABM::FilaRealizadaDe(int fila, const QVariantList &clave) const
{
    FilaRealizada f;
    f.codigo = clave.value(0).toString();
    f.momento = clave.value(1).toDateTime();
    f.cantidad = flgPracRealizadas->TextMatrix(fila, 3);
    // The list knows the requesting professional by name only.
    f.nombreProfesional = flgPracRealizadas->TextMatrix(fila, 4);
    return f;
}

void frmPsiquiatriaAmbulatorioABM::CmdCopiarPR_Click()
{
    if (DebeGrabarAntes(QStringLiteral("Debe Grabar Antes el Ambulatorio")))
        return;
    const int fila = flgPracRealizadas->Row();
    const QVariantList clave = ClaveFila(PracRealizadas, fila);
    // The key is tested as well as the row number: without a stored key there is nothing to copy.
    if (fila < 1 || clave.isEmpty()) {
        MsgBox(kElegir, vbOKOnly | vbInformation);
        Foco(CmdCopiarPR, true);
        return;
    }
    PasoVentana(
        this,
        [&] {
            // An editor already open is unloaded first, so the copy is not written over an entry
            // in progress.
            if (auto *abierto = FormularioExistente<frmPsiquiatriaAmbPracReal>())
                abierto->Unload();
            DeshabilitarTodos();
            // Opened as "Nuevo" with row 0 and an empty key: the copy is a new entry and carries
            // no link to the row it came from.
            auto *e = static_cast<frmPsiquiatriaAmbPracReal *>(
                AbrirEditorEpisodio<frmPsiquiatriaAmbPracReal>(*this, PracRealizadas, QStringLiteral("Nuevo"), 0, {}));
            if (!e)
                return;
            // The practice again; the date is the user's, the quantity starts at 1.
            const QString hora = e->txtHoraIng->Text();
            e->MostrarFila(clave.value(0).toString(), QString(), QStringLiteral("1"), 0, QString());
            // MostrarFila is given no date or hour, so the hour the editor opened with is saved
            // before the call and put back after it.
            e->txtHoraIng->setText(hora);
            e->ElegirProfesional(flgPracRealizadas->TextMatrix(fila, 4));
            e->TxtFecha->Limpiar();
            e->Show(this);
            e->TxtCantidad->setFocus();
        },
        kNombre);
}

void frmPsiquiatriaAmbulatorioABM::CmdCopiarM_Click()
{
    if (DebeGrabarAntes(QStringLiteral("Debe Grabar Antes el Ambulatorio.")))
        return;
    // This grid is read through RowSel, the performed practices through Row.
    const int fila = flgMedicamentos->RowSel();
    const QVariantList clave = ClaveFila(Medicamentos, fila);
    if (fila < 1 || clave.isEmpty()) {
        MsgBox(kElegir, vbOKOnly | vbInformation);
        Foco(cmdEditarMed, true);
        return;
    }
    // The plan reads the stored entry by its key, dose included.
    PasoVentana(
        this, [&] { AbrirPlanMedicacion(VarianteMedicacion::AmbulatorioPsi, this, clave.value(0).toInt()); }, kNombre);
}

// Deletes the selected entry in one save: the link to the episode first, then its MEDICACION row.
// The buttons stay disabled from before the question until the outcome is known.
void frmPsiquiatriaAmbulatorioABM::cmdEliminarMed_Click()
{
    PasoVentana(
        this,
        [&] {
            Grilla *g = flgMedicamentos;
            const int fila = g->RowSel();
            const QVariantList clave = ClaveFila(Medicamentos, fila);
            if (fila < 1 || clave.isEmpty()) {
                MsgBox(kElegir, vbOKOnly | vbInformation);
                Foco(cmdEliminarMed, true);
                return;
            }
            for (QPushButton *b : {cmdNuevoMed, cmdEditarMed, cmdEliminarMed})
                b->setEnabled(false);
            g->setRow(fila);
            // Column 4 is the entry's type. A medicine is named by columns 2 and 3 (name,
            // presentation), anything else by columns 0 and 1: code 15 with description Litio is
            // asked about as "La Monodroga" and "15, Litio".
            const bool medicamento = g->TextMatrix(fila, 4) == QLatin1String("Medicamento");
            const QString que = medicamento ? QStringLiteral("El Medicamento ") : QStringLiteral("La Monodroga ");
            const QString detalle =
                medicamento
                    ? g->TextMatrix(fila, 2).trimmed() + QStringLiteral(", ") + g->TextMatrix(fila, 3).trimmed()
                    : g->TextMatrix(fila, 0).trimmed() + QStringLiteral(", ") + g->TextMatrix(fila, 1).trimmed();
            const qint64 k = intCodAmbulatorio;
            // Identifies this very deletion: for episode 50 and entry 7 the values begin
            // "Eliminar", 50, 7. ConfirmarBorrado and EjecutarGuardado must get the same text, or
            // a deletion whose fate was left unknown could not be matched on the next try.
            const QString registro = RegistroDeBorrado(this, QStringLiteral("MEDICACIONXAMBULATORIOPSI"),
                                                       QVariantList{QStringLiteral("Eliminar"), k} + clave);
            if (!ConfirmarBorrado(strConexion, kNombre, registro,
                                  [&] { return ConfirmarEliminacion(que, detalle.trimmed()) == vbYes; })) {
                for (QPushButton *b : {cmdNuevoMed, cmdEditarMed, cmdEliminarMed})
                    b->setEnabled(true);
                g->setRow(0);
                return;
            }
            // Opened after the confirmation, so this connection is not held while the question
            // waits for an answer.
            auto con = AbrirConexion(strConexion);
            const bool ok = EjecutarGuardado(
                *con,
                [&] {
                    // The right to delete is asked on the save's own connection, before any row is
                    // touched.
                    if (!DerechoVigente(*con, funcion::PsiquiatriaAmbulatoria, DerechoEliminar))
                        return false;
                    FilasDelRegistro(m_ajustes.eliminacion.tabla.tabla, {m_ajustes.eliminacion.tabla.columnaClave},
                                     {k});
                    Prestacion w;
                    w.conConexion = con.get();
                    w.NombreObjeto = kNombre;
                    w.strTabla = QStringLiteral("MEDICACIONXAMBULATORIOPSI");
                    w.strCondicion = QStringLiteral("C_AMBULATORIO = ? AND C_MEDICACION = ?");
                    w.parametros = {k, clave.value(0)};
                    // At least one link must go. If another workstation already removed it, the
                    // body ends here and the MEDICACION row is not attempted.
                    if (!w.EliminarFisico(FilasEsperadas::AlMenosUna))
                        return false;
                    // Only after its link is gone is the entry itself deleted, by its code alone.
                    w.strTabla = QStringLiteral("MEDICACION");
                    w.strCondicion = QStringLiteral("C_MEDICACION = ?");
                    w.parametros = {clave.value(0)};
                    return w.EliminarFisico();
                },
                kNombre, registro);
            // Released before the list is read again below.
            con.reset();
            if (!ok && GuardadoIncierto())
                m_detalles[Medicamentos]->ReleerSiQuedoBorrado(k, [this] { ConstruirGrillaMonodrogas(); });
            // A save that failed for want of a row goes on to the rebuild like a success: the
            // entry is no longer there, so the list on screen is out of date.
            if (!ok && !GuardadoSinFila()) {
                // The list stays as read: the clerk may delete again, and a
                // fate left unknown is learnt first then.
                for (QPushButton *b : {cmdNuevoMed, cmdEditarMed, cmdEliminarMed})
                    b->setEnabled(true);
                return;
            }
            // Only Nuevo is enabled here, and only if the list could be read; Editar and Eliminar
            // are not, since the row they would act on is gone.
            if (ConstruirGrillaMonodrogas())
                cmdNuevoMed->setEnabled(true);
        },
        kNombre);
}

} // namespace vrd

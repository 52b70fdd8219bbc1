// The episode window's detail commands: Nuevo, Editar and Copiar of the four
// tabs, and the medication tab's Eliminar (an entry goes with its MEDICACION
// row).

#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/registro.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "services/psych_outpatient/editorespsiambulatorio.h"
#include "services/shared/grilladetalle.h"

#include <QPointer>
#include <QPushButton>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("frmPsiquiatriaAmbulatorioABM");
const QString kElegir = QStringLiteral("Debe seleccionar un item de la lista");

void Foco(QWidget *w)
{
    if (w->isEnabled())
        w->setFocus();
}

QStringList TiposDiagnostico(Grilla *g)
{
    QStringList tipos;
    for (int r = 1; r < g->Rows(); ++r)
        tipos << g->TextMatrix(r, 2);
    return tipos;
}

template <class Editor> Editor *CargarEditor(const RegistroDetalle &registro)
{
    auto &e = Formulario<Editor>();
    e.registro = registro;
    if (!e.Cargar())
        return nullptr;
    return FormularioExistente<Editor>();
}
} // namespace

RegistroDetalle frmPsiquiatriaAmbulatorioABM::RegistroParaEditores(Pestana p)
{
    QPointer<frmPsiquiatriaAmbulatorioABM> v(this);
    RegistroDetalle r;
    r.ventana = this;
    r.clave = [v] { return v ? v->intCodAmbulatorio : 0; };
    r.fecha = [v] { return !v || v->txtFechaAtencion->Vacia() ? QString() : v->txtFechaAtencion->Text(); };
    r.fechaFin = [v] { return !v || v->TxtFechaFin->Vacia() ? QString() : v->TxtFechaFin->Text(); };
    r.Reconstruir = [v, p] {
        if (!v)
            return false;
        return p == PracRealizadas ? v->ConstruirGrillaPracticaR() : v->m_detalles[p]->Construir();
    };
    r.modo = [v] { return v ? v->strAccion : QString(); };
    r.modalidad = [v] {
        const int i = v ? v->cboModPrestacion->ListIndex() : -1;
        return i >= 0 ? int(v->cboModPrestacion->ItemData(i)) : 0;
    };
    return r;
}

bool frmPsiquiatriaAmbulatorioABM::DebeGrabarAntes(const QString &texto)
{
    if (cmdAceptar->isEnabled() && strAccion == QLatin1String("Nuevo")) {
        MsgBox(texto, vbOKOnly | vbInformation);
        return true;
    }
    return false;
}

void frmPsiquiatriaAmbulatorioABM::cmdNuevoDetalle_Click(Pestana p)
{
    if (intCodAmbulatorio == 0) {
        MsgBox(QStringLiteral("Debe Grabar Antes el Ambulatorio."), vbOKOnly | vbInformation);
        return;
    }
    PasoVentana(this, [&] {
        if (p == Medicamentos) {
            AbrirEditorMedicacion(VarianteMedicacion::AmbulatorioPsi, QStringLiteral("Nuevo"), this);
            return;
        }
        const RegistroDetalle r = RegistroParaEditores(p);
        EditorDetalle *editor = nullptr;
        if (p == Diagnosticos) {
            auto *e = CargarEditor<frmPsiquiatriaAmbDiagnosticos>(r);
            if (e)
                e->tiposGrilla = [g = flgDiagnosticos] { return TiposDiagnostico(g); };
            editor = e;
        } else if (p == PracRealizadas) {
            editor = CargarEditor<frmPsiquiatriaAmbPracReal>(r);
        } else {
            editor = CargarEditor<frmPsiquiatriaAmbPracSol>(r);
        }
        if (!editor)
            return;
        editor->strAccion = QStringLiteral("Nuevo");
        if (p == PracRealizadas && flgDiagnosticos->Rows() < 2) {
            MsgBox(QStringLiteral("Debe ingresar al menos un diagnostico!"), vbOKOnly | vbInformation);
            editor->cmdAceptar->setEnabled(false);
        }
        editor->Show(this);
    }, kNombre);
}

void frmPsiquiatriaAmbulatorioABM::cmdEditarDetalle_Click(Pestana p)
{
    if (p == Medicamentos && DebeGrabarAntes(QStringLiteral("Debe Grabar Antes el ambulatorio.")))
        return;
    Grilla *g = m_detalles[p]->grilla();
    const int fila = g->RowSel();
    const QVariantList clave = ClaveFila(p, fila);
    if (fila <= 0 || clave.isEmpty()) {
        QPushButton *editar[kPestanas] = {cmdEditarDiagnosticos, cmdEditarPracReal, cmdEditarPracSol, cmdEditarMed};
        MsgBox(kElegir, p == PracSolicitadas || p == Medicamentos ? vbOKOnly | vbInformation : vbOKOnly);
        Foco(editar[p]);
        return;
    }
    PasoVentana(this, [&] {
        if (p == Medicamentos) {
            AbrirEditorMedicacion(VarianteMedicacion::AmbulatorioPsi, QStringLiteral("Editar"), this,
                                  clave.value(0).toInt());
            return;
        }
        const RegistroDetalle r = RegistroParaEditores(p);
        const QString codigo = clave.value(0).toString();
        if (p == Diagnosticos) {
            auto *e = CargarEditor<frmPsiquiatriaAmbDiagnosticos>(r);
            if (!e)
                return;
            e->tiposGrilla = [g = flgDiagnosticos] { return TiposDiagnostico(g); };
            e->strAccion = QStringLiteral("Editar");
            e->MostrarFila(codigo, g->TextMatrix(fila, 2) == QLatin1String("Principal"));
            e->Show(this);
        } else if (p == PracRealizadas) {
            auto *e = CargarEditor<frmPsiquiatriaAmbPracReal>(r);
            if (!e)
                return;
            e->strAccion = QStringLiteral("Editar");
            const QDateTime fechaHora = clave.value(1).toDateTime();
            e->MostrarFila(codigo, fechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm")), g->TextMatrix(fila, 3), 0,
                           QString());
            // The row's professional may since have left the provider: every
            // one linked to it is offered, and a deactivated one refused at Accept.
            CargarComboProfesionales(e->CboProfesional);
            e->ElegirProfesional(g->TextMatrix(fila, 4));
            e->Show(this);
        } else {
            auto *e = CargarEditor<frmPsiquiatriaAmbPracSol>(r);
            if (!e)
                return;
            e->strAccion = QStringLiteral("Editar");
            e->MostrarFila(codigo, g->TextMatrix(fila, 2).left(10), g->TextMatrix(fila, 3));
            e->Show(this);
        }
    }, kNombre);
}

void frmPsiquiatriaAmbulatorioABM::CmdCopiarPR_Click()
{
    if (DebeGrabarAntes(QStringLiteral("Debe Grabar Antes el Ambulatorio")))
        return;
    const int fila = flgPracRealizadas->Row();
    const QVariantList clave = ClaveFila(PracRealizadas, fila);
    if (fila < 1 || clave.isEmpty()) {
        MsgBox(kElegir, vbOKOnly | vbInformation);
        Foco(CmdCopiarPR);
        return;
    }
    PasoVentana(this, [&] {
        if (auto *abierto = FormularioExistente<frmPsiquiatriaAmbPracReal>())
            abierto->Unload();
        DeshabilitarTodos();
        auto *e = CargarEditor<frmPsiquiatriaAmbPracReal>(RegistroParaEditores(PracRealizadas));
        if (!e)
            return;
        e->strAccion = QStringLiteral("Nuevo");
        // The practice again; the date is the user's, the quantity starts at 1.
        const QString hora = e->txtHoraIng->Text();
        e->MostrarFila(clave.value(0).toString(), QString(), QStringLiteral("1"), 0, QString());
        e->txtHoraIng->setText(hora);
        e->ElegirProfesional(flgPracRealizadas->TextMatrix(fila, 4));
        e->TxtFecha->Limpiar();
        e->Show(this);
        e->TxtCantidad->setFocus();
    }, kNombre);
}

void frmPsiquiatriaAmbulatorioABM::CmdCopiarM_Click()
{
    if (DebeGrabarAntes(QStringLiteral("Debe Grabar Antes el Ambulatorio.")))
        return;
    const int fila = flgMedicamentos->RowSel();
    const QVariantList clave = ClaveFila(Medicamentos, fila);
    if (fila < 1 || clave.isEmpty()) {
        MsgBox(kElegir, vbOKOnly | vbInformation);
        Foco(cmdEditarMed);
        return;
    }
    // The plan reads the stored entry by its key, dose included.
    PasoVentana(this, [&] { AbrirPlanMedicacion(VarianteMedicacion::AmbulatorioPsi, this, clave.value(0).toInt()); },
                kNombre);
}

void frmPsiquiatriaAmbulatorioABM::cmdEliminarMed_Click()
{
    PasoVentana(this, [&] {
        Grilla *g = flgMedicamentos;
        const int fila = g->RowSel();
        const QVariantList clave = ClaveFila(Medicamentos, fila);
        if (fila < 1 || clave.isEmpty()) {
            MsgBox(kElegir, vbOKOnly | vbInformation);
            Foco(cmdEliminarMed);
            return;
        }
        for (QPushButton *b : {cmdNuevoMed, cmdEditarMed, cmdEliminarMed})
            b->setEnabled(false);
        g->setRow(fila);
        const bool medicamento = g->TextMatrix(fila, 4) == QLatin1String("Medicamento");
        const QString que = medicamento ? QStringLiteral("El Medicamento ") : QStringLiteral("La Monodroga ");
        const QString detalle = medicamento ? g->TextMatrix(fila, 2).trimmed() + QStringLiteral(", ") +
                                                  g->TextMatrix(fila, 3).trimmed()
                                            : g->TextMatrix(fila, 0).trimmed() + QStringLiteral(", ") +
                                                  g->TextMatrix(fila, 1).trimmed();
        if (ConfirmarEliminacion(que, detalle.trimmed()) != vbYes) {
            for (QPushButton *b : {cmdNuevoMed, cmdEditarMed, cmdEliminarMed})
                b->setEnabled(true);
            g->setRow(0);
            return;
        }
        auto con = AbrirConexion(strConexion);
        const qint64 k = intCodAmbulatorio;
        const bool ok = EjecutarGuardado(*con, [&] {
            Prestacion w;
            w.conConexion = con.get();
            w.NombreObjeto = kNombre;
            w.strTabla = QStringLiteral("MEDICACIONXAMBULATORIOPSI");
            w.strCondicion = QStringLiteral("C_AMBULATORIO = ? AND C_MEDICACION = ?");
            w.parametros = {k, clave.value(0)};
            if (!w.EliminarFisico())
                return false;
            w.strTabla = QStringLiteral("MEDICACION");
            w.strCondicion = QStringLiteral("C_MEDICACION = ?");
            w.parametros = {clave.value(0)};
            return w.EliminarFisico();
        }, kNombre);
        con.reset();
        if (ok && ConstruirGrillaMonodrogas())
            cmdNuevoMed->setEnabled(true);
    }, kNombre);
}

} // namespace vrd

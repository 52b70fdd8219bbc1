// The hospitalisation's own part of the detail tabs' commands: its editors and
// the rows they are handed, the care-area days tab, and its rules of Delete.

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
#include "services/inpatient/detallesinternacion.h"
#include "services/shared/grilladetalle.h"
#include "services/stay/traspasoestadia.h"

#include <QPointer>
#include <QPushButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesInternacionABM");

} // namespace

QString frmPrestacionesInternacionABM::NombreEditor(Pestana p) const
{
    return NombreEditorInternacion(p == Dias              ? EditorInternacion::DiasEstadia
                                   : p == PracRealizadas  ? EditorInternacion::PracticaRealizada
                                   : p == PracSolicitadas ? EditorInternacion::PracticaSolicitada
                                                          : EditorInternacion::Diagnosticos);
}

bool frmPrestacionesInternacionABM::AbrirDiagnosticoDeArea(bool egreso)
{
    FilaDiagnostico f;
    f.etapa = egreso ? 2 : 1;
    return AbrirEditorCon(Diagnosticos, QStringLiteral("Nuevo"), f);
}

void frmPrestacionesInternacionABM::AbrirPestanaPropia(Pestana p, const QString &accion, int fila,
                                                       const QVariantList &clave)
{
    if (p != Dias)
        return;
    FilaDias d;
    const bool editar = accion == QLatin1String("Editar");
    if (!(editar ? FilaDiasDe(fila, clave, &d) : FilaDiasNueva(&d)))
        return;
    if (editar)
        DesactivarControles();
    VentanaMdi *w = CargarEditorRegistrado(NombreEditor(p), this,
                                           [](VentanaMdi &e) { return dynamic_cast<ReceptorDe<FilaDias> *>(&e); });
    if (!w)
        return;
    dynamic_cast<ReceptorDe<FilaDias> &>(*w).Recibir(accion, d);
    w->Show(this);
}

// A new care area: none after the definitive discharge, and the first one
// starts at the admission.
bool frmPrestacionesInternacionABM::FilaDiasNueva(FilaDias *d)
{
    d->internacion = intCodInternacion;
    auto con = AbrirConexion(strConexion);
    Prestacion q;
    q.conConexion = con.get();
    q.NombreObjeto = kNombre;
    if (!Seleccionar(q, QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("*"),
                     QStringLiteral("C_INTERNACION = ? AND M_ES_EGRESO = 1"), {intCodInternacion}))
        return false;
    if (!q.regCampos->Eof()) {
        MsgBox(QStringLiteral("El Area ") + q.regCampos->Fields(QStringLiteral("D_AREA_INTERNACION")).Texto() +
               QStringLiteral(" es un Egreso Definitivo"));
        return false;
    }
    if (!Seleccionar(q, QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("*"),
                     QStringLiteral("C_INTERNACION = ?"), {intCodInternacion}))
        return false;
    if (q.regCampos->Eof()) {
        d->fecha = txtFecIngreso->Text();
        d->horaIngreso = txtHoraIng->Text();
    }
    return true;
}

bool frmPrestacionesInternacionABM::FilaDiasDe(int fila, const QVariantList &clave, FilaDias *d)
{
    d->internacion = intCodInternacion;
    d->area = clave.value(0).toString();
    d->desde = clave.value(1).toDate();
    d->hora = clave.value(2).toString();
    const QString fin = flgDias->TextMatrix(fila, 3);
    const QString horaFin = flgDias->TextMatrix(fila, 4);
    d->egreso = flgDias->TextMatrix(fila, 5) == QLatin1String("Si");
    d->fecha = d->desde.isValid() ? TextoFecha(d->desde) : QStringLiteral("__/__/____");
    d->horaIngreso = d->hora;
    d->fechaFin = fin.isEmpty() ? QStringLiteral("__/__/____") : fin;
    d->horaFin = horaFin.isEmpty() ? QStringLiteral("00:00") : horaFin;
    d->finLeido = clave.mid(3);
    if (d->egreso) {
        d->motivoEgreso = cboMotEgreso->ListIndex();
        d->autopsia = cboAutopsia->ListIndex();
        return true;
    }
    auto con = AbrirConexion(strConexion);
    Prestacion q;
    q.conConexion = con.get();
    q.NombreObjeto = kNombre;
    q.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
    const qint32 desdeAqui =
        q.CantRegistrosC(QStringLiteral("C_INTERNACION = ? AND CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) >= ?"),
                         {intCodInternacion, TextoFechaSql(d->desde) + d->hora});
    if (desdeAqui < 0)
        return false;
    // Only the latest area of a stay can change; an earlier one is shown locked.
    d->editable = desdeAqui <= 1;
    if (!d->editable)
        d->egreso = false;
    return true;
}

FilaRealizada frmPrestacionesInternacionABM::FilaRealizadaDe(int fila, const QVariantList &clave) const
{
    FilaRealizada f = VentanaEstadia::FilaRealizadaDe(fila, clave);
    f.modalidad = clave.value(4).toInt();
    f.orden = flgPracRealizadas->TextMatrix(fila, 9);
    return f;
}

FilaSolicitada frmPrestacionesInternacionABM::FilaSolicitadaDe(int fila, const QVariantList &clave) const
{
    FilaSolicitada f;
    f.codigo = clave.value(0).toString();
    f.prestador = clave.value(1).toString();
    f.profesional = clave.value(2).toInt();
    f.dia = clave.value(3).toDate();
    f.derivacion = clave.value(5).toString();
    f.cantidad = flgPracSolicitadas->TextMatrix(fila, 3);
    return f;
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

// Delete's rules of the hospitalisation: no diagnosis goes while an area
// holds the definitive discharge, and only the latest area goes; an area
// that carries the discharge takes it along (as stored when it goes).

QString frmPrestacionesInternacionABM::RechazoPrevioBorrado(Pestana p, const QVariantList &clave, Prestacion &q)
{
    const qint64 k = intCodInternacion;
    // A check whose reading fails counts as passed (the failure was shown).
    if (p == Diagnosticos &&
        Seleccionar(q, QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("*"),
                    QStringLiteral("C_INTERNACION = ? AND m_es_egreso = 1"), {k}) &&
        !q.regCampos->Eof())
        return QStringLiteral(" No se puede eliminar ningún Diagnostico por tener EGRESO definitivo");
    if (p == Dias &&
        Seleccionar(q, QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("*"),
                    QStringLiteral("C_INTERNACION = ? AND CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) > ?"),
                    {k, TextoFechaSql(clave.value(1).toDate()) + clave.value(2).toString()}) &&
        !q.regCampos->Eof())
        return QStringLiteral("No puede eliminar esta Area ya que hay otra con Fecha Mayor.");
    return {};
}

bool frmPrestacionesInternacionABM::BorrarPrevio(Conexion &con, Pestana p, const QVariantList &clave,
                                                 std::optional<RegistroLeido> *egreso)
{
    if (p != Dias)
        return true;
    // An area whose end changed elsewhere since the grid was read is not the
    // one the clerk chose to delete.
    const int partes = m_ajustes.partesClaveAlBorrar[p];
    RegistroLeido fin;
    if (clave.size() > partes)
        fin = {ColumnasFinArea(), clave.mid(partes)};
    if (VerificarRegistro(con, QStringLiteral("DIA_ESTADIA_INTERNACION"),
                          {QStringLiteral("C_INTERNACION"), QStringLiteral("D_AREA_INTERNACION"),
                           QStringLiteral("F_FECHA_INGRESO_AREA"), QStringLiteral("D_HORA_INGRESO_AREA")},
                          QVariantList{intCodInternacion} + clave.mid(0, partes), fin,
                          kNombre) == EstadoRegistro::Modificado) {
        m_rechazoBorrado = MensajeRegistroModificado();
        return false;
    }
    // The area as stored now decides whether it carries the discharge.
    Prestacion w;
    w.conConexion = &con;
    w.NombreObjeto = kNombre;
    w.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
    w.strCamposTabla = QStringLiteral("ifnull(M_ES_EGRESO, 0)");
    w.strCondicion = m_detalles[p]->config().condicionBorrado;
    w.parametros = QVariantList{intCodInternacion} + clave.mid(0, m_ajustes.partesClaveAlBorrar[p]);
    if (!w.SeleccionBloqueada())
        return false;
    if (!w.regCampos->Eof() && w.regCampos->Fields(0).Entero() == 1) {
        if (!DeshacerEgreso(con, intCodInternacion))
            return false;
        *egreso = LeerEgresoInternacion(con, intCodInternacion);
        if (!*egreso)
            return false;
    }
    return true;
}

void frmPrestacionesInternacionABM::TrasBorrado(Pestana p, bool ok, const std::optional<RegistroLeido> &egreso)
{
    if (!ok && !m_rechazoBorrado.isEmpty())
        MsgBox(m_rechazoBorrado, vbOKOnly | vbInformation);
    m_rechazoBorrado.clear();
    // The stay and the screen stay as they were; the area tab can try again.
    if (!ok && p == Dias)
        BotonesPestana(p, true, true, true);
    if (ok && egreso) {
        MostrarEgresoDeshecho();
        leidoEgreso = *egreso;
    }
}

} // namespace vrd

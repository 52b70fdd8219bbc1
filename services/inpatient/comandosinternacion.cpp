// The hospitalisation's own part of the detail tabs' commands: its editors and
// their hand-overs, the care-area days tab, and its rules of Delete.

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
#include "services/stay/editoresestadia.h"

#include <QPointer>
#include <QPushButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesInternacionABM");

} // namespace

bool frmPrestacionesInternacionABM::AbrirEditorDetalle(Pestana p, const DatosTraspaso &datos)
{
    const EditorInternacion editor = p == Dias              ? EditorInternacion::DiasEstadia
                                     : p == PracRealizadas  ? EditorInternacion::PracticaRealizada
                                     : p == PracSolicitadas ? EditorInternacion::PracticaSolicitada
                                                            : EditorInternacion::Diagnosticos;
    return AbrirEditorInternacion(TraspasoPara<TraspasoInternacion>(datos, editor, this));
}

// A new care area: none after the definitive discharge, and the first one
// starts at the admission.
bool frmPrestacionesInternacionABM::PrepararNuevo(Pestana p, DatosTraspaso &t)
{
    if (p != Dias)
        return true;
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
        t.dias.TxtFecha = txtFecIngreso->Text();
        t.dias.txtHora = txtHoraIng->Text();
    }
    return true;
}

bool frmPrestacionesInternacionABM::PrepararEdicion(Pestana p, int fila, DatosTraspaso &t)
{
    if (p == Dias)
        return EditarDias(fila, t);
    if (p == PracRealizadas)
        return EditarPracticaR(fila, t);
    EditarPracticaS(fila, t);
    return true;
}

bool frmPrestacionesInternacionABM::EditarDias(int fila, DatosTraspaso &t)
{
    const QString area = t.clave.value(0).toString();
    const QDate desde = t.clave.value(1).toDate();
    const QString hora = t.clave.value(2).toString();
    const QString fecha = desde.isValid() ? TextoFecha(desde) : QStringLiteral("__/__/____");
    const QString fin = flgDias->TextMatrix(fila, 3);
    const QString horaFin = flgDias->TextMatrix(fila, 4);
    const bool egreso = flgDias->TextMatrix(fila, 5) == QLatin1String("Si");
    TraspasoDias &d = t.dias;
    d.cboArea = area;
    d.TxtFecha = fecha;
    d.txtHora = hora;
    d.TxtFecha2 = fin.isEmpty() ? QStringLiteral("__/__/____") : fin;
    d.txtHora2 = horaFin.isEmpty() ? QStringLiteral("00:00") : horaFin;
    d.chkSinEgreso = egreso;
    d.FechaHoraIngresoAnterior = fecha + hora;
    d.strArea = area;
    d.FechaIngreso = TextoFechaSql(desde);
    d.HoraIngreso = hora;
    d.periodoLeido = t.clave.mid(3);
    if (egreso) {
        d.cboMotEgreso = cboMotEgreso->ListIndex();
        d.cboAutopsia = cboAutopsia->ListIndex();
        return true;
    }
    auto con = AbrirConexion(strConexion);
    Prestacion q;
    q.conConexion = con.get();
    q.NombreObjeto = kNombre;
    q.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
    const qint32 desdeAqui =
        q.CantRegistrosC(QStringLiteral("C_INTERNACION = ? AND CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) >= ?"),
                         {intCodInternacion, TextoFechaSql(desde) + hora});
    if (desdeAqui < 0)
        return false;
    // Only the latest area of a stay can change; an earlier one is shown locked.
    const bool ultima = desdeAqui <= 1;
    d.edicionHabilitada = ultima;
    if (!ultima)
        d.chkSinEgreso = false;
    return true;
}

bool frmPrestacionesInternacionABM::EditarPracticaR(int fila, DatosTraspaso &t)
{
    auto celda = [&](int c) { return flgPracRealizadas->TextMatrix(fila, c); };
    TraspasoPracticaRealizada(fila, t);
    TraspasoRealizada &r = t.realizada;
    r.intCodigoD = celda(2);
    r.iCanti = celda(4).toInt();
    r.intCodProfesional = t.clave.value(3).toInt();
    r.iModPrest = t.clave.value(4).toInt();
    r.strOrden = celda(9);
    r.cboModPrestacion = t.clave.value(4).toInt();
    r.txtNroOrden = celda(9);
    return true;
}

void frmPrestacionesInternacionABM::EditarPracticaS(int fila, DatosTraspaso &t)
{
    auto celda = [&](int c) { return flgPracSolicitadas->TextMatrix(fila, c); };
    const QDate dia = t.clave.value(3).toDate();
    t.solicitada = SolicitadaDeFila(1, t.clave.value(0).toString(), dia, celda(3), t.clave.value(2).toInt(),
                                    t.clave.value(5).toString());
    t.solicitada.FechaPracticaInic = TextoFechaSql(dia);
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
                                                 bool *egresoDeshecho)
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
        *egresoDeshecho = true;
        m_egresoTrasBorrado = LeerEgresoInternacion(con, intCodInternacion);
        if (!m_egresoTrasBorrado)
            return false;
    }
    return true;
}

void frmPrestacionesInternacionABM::TrasBorrado(Pestana p, bool ok, bool egresoDeshecho)
{
    if (!ok && !m_rechazoBorrado.isEmpty())
        MsgBox(m_rechazoBorrado, vbOKOnly | vbInformation);
    m_rechazoBorrado.clear();
    // The stay and the screen stay as they were; the area tab can try again.
    if (!ok && p == Dias)
        BotonesPestana(p, true, true, true);
    if (ok && egresoDeshecho) {
        MostrarEgresoDeshecho();
        if (m_egresoTrasBorrado)
            leidoEgreso = *m_egresoTrasBorrado;
    }
    m_egresoTrasBorrado.reset();
}

} // namespace vrd

// The stay's Aceptar, its required-field check, the row list it writes and the
// change check that compares the same list with the stored row. One
// transaction per save through the save runner; refusals found inside it are
// shown after it rolled back.

#include "services/inpatient/frmprestacionesinternacionabm.h"

#include "beneficiaries/afiliados.h"
#include "beneficiaries/bloqueafiliado.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "services/shared/registrobloqueado.h"

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesInternacionABM");
const QString kDebeGrabar = QStringLiteral("Debe Grabar Antes la Internación.");
const QVariant kNulo; // SQL NULL

// Skips a disabled or hidden widget. Qt would remember the request on a hidden one and give it the
// focus later, when it is shown.
void Foco(QWidget *w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// The code of the chosen entry as text, the form the other values of the row list take. An entry
// with an empty text counts as no choice and gives NULL.
QVariant Codigo(const Combo *c)
{
    if (c->Text().isEmpty() || c->ListIndex() < 0)
        return kNulo;
    return QString::number(c->ItemData(c->ListIndex()));
}

// Blanks alone count as empty, but a filled box is stored as typed, with any spaces around the
// text.
QVariant TextoONulo(const CajaTexto *c)
{
    return c->Text().trimmed().isEmpty() ? kNulo : QVariant(c->Text());
}

// The columns of a stored stay that the header never changes while editing
// it: the discharge and its day counts (the stay-area editor records and
// undoes them; the window never lets one be typed) and the newborn data
// (their own Aceptar). An edit writes them back as read under the row's
// lock, never as the window showed them when it opened, so a discharge
// recorded or undone meanwhile at another workstation stays as it is.
constexpr int kColumnasAjenas[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};

// Replaces the listed positions of a row list with the stored values. One index serves both the
// list and the row read with "*", so ValoresInternacion must keep the table's column order: 16 is
// the discharge date, 19 the autopsy, 20 to 24 the newborn data, 25 to 28 the day counts.
QVariantList ConservarAjenas(QVariantList valores, const Recordset &fila)
{
    for (int i : kColumnasAjenas) {
        // Seventeen significant digits bring any double back unchanged: 0.1 goes out as
        // 0.10000000000000001 and reads back as the same number.
        const Valor v = fila.Fields(i);
        // A day count goes back with every digit it was stored with, so an
        // untouched stay compares equal and is never rewritten rounded.
        if (v.IsNull())
            valores[i] = kNulo;
        else if (v.variant().typeId() == QMetaType::Double)
            valores[i] = QString::number(v.Real(), 'g', 17);
        else
            valores[i] = v.Texto();
    }
    return valores;
}

// What a save body leaves for its caller to show after the rollback.
enum class Rechazo { Ninguno, Abierta, Anterior, Misma, Orden, Area, Desaparecida, Resolucion, Fechas };

// Modality 2 is only stored with an order number.
bool FaltaOrden(const Combo *modalidad, const CajaTexto *nroOrden)
{
    // With no modality chosen, Codigo gives NULL, whose text is empty, so no order number is asked
    // for.
    const QString orden = nroOrden->Text();
    return Codigo(modalidad).toString() == QLatin1String("2") && (orden == QLatin1String("0") || orden.trimmed().isEmpty());
}

// The beneficiary inside the save; a refusal is kept for after the rollback.
bool Resolver(Conexion &con, bool afiliado, const DatosAfiliado &datos, const OpcionesResolucion &opciones,
              const QString &actual, ResolucionAfiliado *r, QString *beneficio, Rechazo *rechazo)
{
    // False has two meanings here: refused, with a text in r->rechazo, or failed without one. Only
    // a refusal is noted; after a failure rechazo stays Ninguno and the caller adds no box of its
    // own.
    if (ResolverBeneficio(con, afiliado, datos, opciones, actual, r, beneficio))
        return true;
    if (!r->rechazo.isEmpty())
        *rechazo = Rechazo::Resolucion;
    return false;
}

} // namespace

// Returns the name of the first missing field, worded to follow "Debe completar ", after moving
// the focus to it. An empty result does not yet mean a valid header: fallo is also set when the
// relationship does not exist, which is reported here. Callers must test both.
QString frmPrestacionesInternacionABM::ValidarCamposObligatorios(bool *fallo)
{
    if (fallo)
        *fallo = false;
    auto falta = [](QWidget *campo, const char *texto) {
        Foco(campo);
        return QString::fromUtf8(texto);
    };
    // An untouched date box holds its mask, not an empty string, so it is compared with
    // TextoVacio.
    if (txtFecIngreso->Text().trimmed() == txtFecIngreso->TextoVacio())
        return falta(txtFecIngreso, "la Fecha de Ingreso");
    if (cboBeneficio->Text().trimmed().isEmpty())
        return falta(cboBeneficio, "el Beneficio");
    if (TxtParentesco->Text().trimmed().isEmpty())
        return falta(TxtParentesco, "el Parentesco");
    // This field is filled but wrong, so "Debe completar" would not fit: it gets its own box, and
    // fallo tells the caller to stop without a second one.
    if (!ExisteParentesco(TxtParentesco->Text())) {
        MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
        Foco(TxtParentesco);
        if (fallo)
            *fallo = true;
        return QString();
    }
    if (cboSexo->Text().trimmed().isEmpty())
        return falta(cboSexo, "el Sexo");
    if (TxtFechaAlt->Text().trimmed() == TxtFechaAlt->TextoVacio())
        return falta(TxtFechaAlt, "la Fecha de Nacimiento");
    if (CboApeNom->Text().trimmed().isEmpty())
        return falta(CboApeNom, "el Apellido y Nombre");
    if (cboTipoDoc->Text().trimmed().isEmpty())
        return falta(cboTipoDoc, "el Tipo de Documento");
    if (txtNroDoc->Text().trimmed().isEmpty())
        return falta(txtNroDoc, "el Número de Documento");
    if (cboModPrestacion->Text().trimmed().isEmpty())
        return falta(cboModPrestacion, "la Modalidad de Prestación");
    return QString();
}

// Builds the row in the order of INTERNACION's columns, for inserting, updating and comparing
// alike. aux carries the stored values of positions 4, 5 and 8, which no control here supplies;
// without it they are NULL, as in a new stay. Moving an entry shifts the positions ConservarAjenas
// relies on.
QVariantList frmPrestacionesInternacionABM::ValoresInternacion(qint64 clave, const QString &beneficio,
                                                             const QString &parentesco, const QVariantList &aux) const
{
    // The date is parsed and formatted again, so what is stored does not depend on how the box
    // writes it.
    const QVariant egreso = txtFecEgreso->Text().trimmed() == txtFecEgreso->TextoVacio()
                               ? kNulo
                               : QVariant(TextoFecha(LeerFechaHora(txtFecEgreso->Text()).date()));
    const QVariant horaEgreso = txtHoraEgr->Text().trimmed().isEmpty() ? kNulo : QVariant(txtHoraEgr->Text());
    const QVariant parto = cboTipoParto->Text().trimmed().isEmpty() ? kNulo : QVariant(cboTipoParto->Text().left(1));
    // A strRedActual that reads as zero, which includes text that is no number, is stored as NULL.
    // Anything but "SI" in the autopsy combo gives "0"; an edit does not store that over a NULL,
    // because ConservarAjenas puts the stored value back.
    return {QString::number(clave),
            strRedActual.toLongLong() != 0 ? QVariant(strRedActual) : kNulo,
            strPrestadorActual,
            strBocaActual,
            aux.value(0, kNulo),
            aux.value(1, kNulo),
            Codigo(cboModPrestacion),
            TextoONulo(txtNroOrden),
            aux.value(2, kNulo),
            beneficio,
            parentesco,
            TextoONulo(txtHistCli),
            Codigo(cboTipoInt),
            cboHosp->Text().trimmed().isEmpty() ? kNulo : QVariant(cboHosp->Text()),
            TextoFecha(LeerFechaHora(txtFecIngreso->Text()).date()),
            txtHoraIng->Text(),
            egreso,
            horaEgreso,
            Codigo(cboMotEgreso),
            cboAutopsia->Text() == QLatin1String("SI") ? QStringLiteral("1") : QStringLiteral("0"),
            parto,
            TextoONulo(txtHijosVarVivos),
            TextoONulo(txtHijasMuVivas),
            TextoONulo(txtHijosVaFall),
            TextoONulo(txtHijasMuFall),
            TextoDias(txtUTI),
            TextoDias(txtUCE),
            TextoDias(txtPiso),
            TextoDias(txtGuardia),
            QStringLiteral("1")};
}

// Compares the header on screen with the stored row. True also covers the cases where this cannot
// be settled: incomplete header, failed query, row not found. A false result has a side effect: it
// puts the buttons in their saved state.
bool frmPrestacionesInternacionABM::HayCambiosSinGrabar()
{
    bool fallo = false;
    const QString falta = ValidarCamposObligatorios(&fallo);
    // A header that cannot be stored as shown is never taken as stored.
    if (!falta.isEmpty()) {
        MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly);
        return true;
    }
    // The field check has already shown its box for this case.
    if (fallo)
        return true;
    intCodPersona = 0;
    // Starts as true so that each early return below, or a step cut short, counts as unsaved
    // changes.
    bool cambios = true;
    PasoVentana(this, [&] {
        cambios = true;
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = con.get();
        p.NombreObjeto = kNombre;
        // The whole row is read because the comparison runs over all the columns by position.
        if (!Seleccionar(p, QStringLiteral("INTERNACION"), QStringLiteral("*"), QStringLiteral("C_INTERNACION = ?"),
                         {intCodInternacion}))
            return;
        if (p.regCampos->Eof())
            return;
        // Positions 4, 5 and 8 have no control in the list, so they are taken from the stored row
        // and cannot show up as a difference.
        auto aux = [&](int i) {
            const Valor v = p.regCampos->Fields(i);
            return v.IsNull() ? kNulo : QVariant(v.Texto());
        };
        const QString beneficio = cboBeneficio->Text().isEmpty() ? QStringLiteral("0") : cboBeneficio->Text();
        // The same list GuardarEditar writes, so what counts as a change is exactly what a save
        // would alter. The discharge, newborn data and day counts come from the row itself and
        // never make a difference.
        p.propiedades = ConservarAjenas(
            ValoresInternacion(intCodInternacion, beneficio, TxtParentesco->Text().trimmed(), {aux(4), aux(5), aux(8)}),
            *p.regCampos);
        cambios = p.VerificoCampos();
    }, kNombre);
    // With Aceptar off, the next DebeGrabarAntes returns at once, without querying or comparing
    // again.
    if (!cambios) {
        cmdAceptar->setEnabled(false);
        CmdEliminar->setEnabled(false);
        CmdNuevo->setEnabled(true);
        cmdAceptarExtra->setEnabled(false);
        cmdEditarExtra->setEnabled(true);
        FrameExtra->setEnabled(true);
    }
    return cambios;
}

// Tells whether the pending header stops an action that needs a stored stay. A new stay is refused
// without comparing, as it has no row yet; an edit is refused only if it differs. An incomplete
// header brings two boxes, the missing field's and then this one. The icon is combined with the
// box's buttons.
bool frmPrestacionesInternacionABM::DebeGrabarAntes(int icono)
{
    // A disabled Aceptar stands for nothing pending, so code that changes the header must enable
    // it.
    if (!cmdAceptar->isEnabled())
        return false;
    const bool rechaza = strAccion == QLatin1String("Nuevo") ||
                         (strAccion == QLatin1String("Editar") && HayCambiosSinGrabar());
    if (rechaza)
        MsgBox(kDebeGrabar, vbOKOnly | icono);
    return rechaza;
}

// Resting state after a save or deletion that went through. Afiliado can be dropped because
// cmdAceptar_Click works it out again from the boxes each time.
void frmPrestacionesInternacionABM::EstadoFinal()
{
    Afiliado = false;
    DesactivarControles();
    cmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
    cmdAceptarExtra->setEnabled(false);
    cmdEditarExtra->setEnabled(true);
    FrameExtra->setEnabled(true);
    blAfiliadoCompletado = false;
}

// Runs from the cheap checks to the costly ones: required fields, formats and provider on the
// window alone, then the beneficiary and diagnosis lookups, and last the save with its own
// transaction. A refusal leaves the typed data in place, except for the boxes reset below.
void frmPrestacionesInternacionABM::cmdAceptar_Click()
{
    PasoVentana(this, [this] {
        // A deletion asks and deletes: the field checks would keep an imported
        // or half-discharged stay from ever being deleted.
        if (strAccion == QLatin1String("Eliminar")) {
            // GuardarEliminar also returns true when the stay was already gone, so the window
            // comes to rest in that case too.
            if (GuardarEliminar())
                EstadoFinal();
            return;
        }
        // Off while Aceptar runs; each refusal that comes before the connection is opened turns it
        // on again.
        CmdBusca1->setEnabled(false);
        bool fallo = false;
        const QString falta = ValidarCamposObligatorios(&fallo);
        if (!falta.isEmpty())
            MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly | vbInformation,
                   QStringLiteral("Validacion de datos"));
        if (!falta.isEmpty() || fallo) {
            CmdBusca1->setEnabled(true);
            return;
        }
        // In any other mode, such as "Editando Relaciones", the header is checked but not written,
        // and guardado below starts as true so the window still reaches its resting state.
        const bool escribe = strAccion == QLatin1String("Nuevo") || strAccion == QLatin1String("Editar");
        if (escribe) {
            // Dates and hours still wrong when Aceptar runs (its Alt key skips
            // the boxes' own checks) never reach the tables.
            if (!ValidarFecha(txtFecIngreso->Text())) {
                MsgBox(QStringLiteral("Fecha de Ingreso Inválida."), vbOKOnly | vbInformation);
                Foco(txtFecIngreso);
                CmdBusca1->setEnabled(true);
                return;
            }
            const QString hora = txtHoraIng->Text().trimmed();
            // The length comes first: "9:30" has four characters and resets the box to 00:00,
            // while "09:30" goes on to the range check.
            if (hora.size() != 5) {
                MsgBox(QStringLiteral("El Formato para la hora es HH:MM"), vbOKOnly);
                txtHoraIng->setText(QStringLiteral("00:00"));
                CmdBusca1->setEnabled(true);
                return;
            }
            // 24:00 is refused by name, whatever ValidarHora says of it, and gets a box of its
            // own.
            if (!ValidarHora(hora) || hora == QLatin1String("24:00")) {
                if (hora == QLatin1String("24:00"))
                    MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"),
                           vbOKOnly);
                Foco(txtHoraIng);
                CmdBusca1->setEnabled(true);
                return;
            }
            // The discharge is optional, so an empty box passes and only a filled one is checked.
            if (!txtFecEgreso->Vacia() && !ValidarFecha(txtFecEgreso->Text())) {
                MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly);
                Foco(txtFecEgreso);
                CmdBusca1->setEnabled(true);
                return;
            }
            if (strPrestadorActual == QLatin1String("_") || SinAsignar(strPrestadorActual)) {
                MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly | vbInformation);
                CmdBusca1->setEnabled(true);
                return;
            }
        }
        // Opened only now, so that a header refused above costs no connection.
        auto con = AbrirConexion(strConexion);
        const QString parentesco = TxtParentesco->Text().trimmed();
        ResolucionAfiliado par;
        if (!BuscarParAfiliado(*con, cboBeneficio->Text(), parentesco, &par))
            return;
        // The three values describe the pair as found now, not as the window last knew it. For a
        // pair not found the codes are emptied, and the save fills them in, with the person, once
        // it succeeds.
        Afiliado = par.afiliadoExistente;
        m_beneficio = Afiliado ? par.beneficio : QString();
        strCodParentesco = Afiliado ? par.parentesco : QString();
        if (Afiliado)
            intCodPersona = par.persona;
        // A shown discharge needs a main diagnosis of both stages: 1 is admission, 2 is discharge.
        // With one of the first and none of the second the save is refused.
        if (!txtFecEgreso->Vacia()) {
            Prestacion p;
            p.conConexion = con.get();
            p.NombreObjeto = kNombre;
            p.strTabla = QStringLiteral("rel_diagnosticosxinternacion");
            const qint32 ingreso = p.CantRegistrosC(
                QStringLiteral("c_internacion = ? AND m_tipo_diagnostico = 1 and m_tipo_Diagno_in_eg = 1"),
                {intCodInternacion});
            const qint32 egreso = p.CantRegistrosC(
                QStringLiteral("c_internacion = ? AND m_tipo_diagnostico = 1 and m_tipo_Diagno_in_eg = 2"),
                {intCodInternacion});
            if (!(ingreso > 0 && egreso > 0)) {
                MsgBox(QStringLiteral("Para poder guardar un egreso, debe cumplir los siguientes requerimientos:\r\n"
                                      "Completar un Diagnostico Principal de Ingreso\r\n"
                                      "Completar un Diagnostico Principal de Engreso"),
                       vbOKOnly | vbInformation);
                // This empties only the boxes. Pressing Aceptar again saves the header without
                // them, and in an edit a stored discharge stays, since ConservarAjenas writes it
                // back.
                txtFecEgreso->Limpiar();
                txtHoraEgr->setText(QStringLiteral("00:00"));
                cboMotEgreso->setListIndex(-1);
                return;
            }
        }
        bool guardado = !escribe;
        if (strAccion == QLatin1String("Nuevo"))
            guardado = GuardarNuevo(*con, parentesco);
        else if (strAccion == QLatin1String("Editar"))
            guardado = GuardarEditar(*con, parentesco);
        if (guardado)
            EstadoFinal();
    }, kNombre);
}

// Resolves the beneficiary, takes the next key, looks for stays that conflict and inserts the row,
// all inside one save. The body returns false to roll back and leaves the reason in rechazo.
bool frmPrestacionesInternacionABM::GuardarNuevo(Conexion &con, const QString &parentesco)
{
    const QDate ingreso = LeerFechaHora(txtFecIngreso->Text()).date();
    const QString hora = txtHoraIng->Text().trimmed();
    const bool faltaOrden = FaltaOrden(cboModPrestacion, txtNroOrden);
    const DatosAfiliado datos = fraAfiliado->Datos();
    const bool afiliado = Afiliado;
    const qint64 red = strRedActual.toLongLong();
    ResolucionAfiliado r;
    Rechazo rechazo = Rechazo::Ninguno;
    qint64 clave = 0;
    QString beneficio;
    const bool ok = EjecutarGuardado(con, [&] {
        // Cleared on entry, so a body run again would not carry over the reason of an earlier run.
        rechazo = Rechazo::Ninguno;
        // Comes first because the conflict checks need the beneficio it yields. Being inside the
        // save, whatever it stores is undone if a later check refuses the stay.
        if (!Resolver(con, afiliado, datos, OpcionesResolucion{}, m_beneficio, &r, &beneficio, &rechazo))
            return false;
        Prestacion p;
        p.conConexion = &con;
        p.NombreObjeto = kNombre;
        p.strTabla = QStringLiteral("INTERNACION");
        p.strCampoCodigo = QStringLiteral("c_internacion");
        // The key lock serialises the stays being stored: the checks after
        // it see what another workstation committed meanwhile.
        const qint32 maximo = p.Maximo();
        // Negative means the reading failed, which is not a refusal, so rechazo stays as it is.
        if (maximo < 0)
            return false;
        // A highest key of 41 gives 42. The widening to 64 bits comes before the addition, so the
        // sum cannot overflow a 32-bit number.
        clave = qint64(maximo) + 1;
        // Shared start of the three conflict queries. Conditions are appended after it and their
        // parameters after valores, which keeps the question marks and the values in step.
        const QString mismoPaciente =
            QStringLiteral("c_prestador = ? AND c_boca_atencion = ? AND id_beneficio = ? AND id_parentesco = ?");
        const QVariantList valores{strPrestadorActual, strBocaActual, beneficio, parentesco};
        Prestacion q;
        q.conConexion = &con;
        q.NombreObjeto = kNombre;
        // An open stay blocks a new one whatever its admission date.
        if (!Seleccionar(q, QStringLiteral("INTERNACION"), QStringLiteral("c_INTERNACION"),
                         mismoPaciente + QStringLiteral(" AND F_FECHA_EGRESO IS NULL"), valores))
            return false;
        if (!q.regCampos->Eof()) {
            rechazo = Rechazo::Abierta;
            return false;
        }
        // Both ends count: a stay from 1 to 10 March refuses an admission on the 10th and allows
        // one on the 11th. Open stays cannot match here, because a comparison with NULL is never
        // true.
        if (!Seleccionar(q, QStringLiteral("INTERNACION"), QStringLiteral("c_INTERNACION"),
                         mismoPaciente + QStringLiteral(" AND f_fecha_ingreso <= ? AND f_fecha_egreso >= ?"),
                         valores + QVariantList{ingreso, ingreso}))
            return false;
        if (!q.regCampos->Eof()) {
            rechazo = Rechazo::Anterior;
            return false;
        }
        QString misma = mismoPaciente + QStringLiteral(" AND f_fecha_ingreso = ? AND d_hora_ingreso = ?");
        QVariantList valoresMisma = valores + QVariantList{ingreso, hora};
        // The extra condition applies only to a positive value; otherwise a match under any id_red
        // refuses the stay.
        if (red > 0) {
            misma += QStringLiteral(" AND id_red = ?");
            valoresMisma << red;
        }
        if (!Seleccionar(q, QStringLiteral("INTERNACION"), QStringLiteral("c_INTERNACION"), misma, valoresMisma))
            return false;
        if (!q.regCampos->Eof()) {
            rechazo = Rechazo::Misma;
            return false;
        }
        // Worked out before the save but tested after the conflicts, so when both apply the clerk
        // is told of the existing stay.
        if (faltaOrden) {
            rechazo = Rechazo::Orden;
            return false;
        }
        // No stored values are passed, so positions 4, 5 and 8 go in as NULL.
        p.propiedades = ValoresInternacion(clave, beneficio, parentesco);
        return p.Insertar();
    }, kNombre);
    if (!ok) {
        // The default branch covers a failure without a refusal: this method shows no box for it
        // and only returns false.
        switch (rechazo) {
        case Rechazo::Abierta:
            MsgBox(QStringLiteral("Ya existe una Internación para ese Paciente que todavia no ha Egresado."), vbOKOnly);
            CmdBusca1->setEnabled(true);
            break;
        case Rechazo::Anterior:
            MsgBox(QStringLiteral("Ya existe una Internación de ese Paciente con  Fecha de Alta Anterior\r\n"
                                  " y Fecha de Egreso Posterior "),
                   vbOKOnly | vbInformation, QStringLiteral("FECHA INVALIDA"));
            CmdBusca1->setEnabled(true);
            break;
        case Rechazo::Misma:
            MsgBox(QStringLiteral("Ya existe una Internación con estos datos"), vbOKOnly);
            CmdBusca1->setEnabled(true);
            break;
        case Rechazo::Orden:
            MsgBox(QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada "),
                   vbOKOnly | vbInformation, QStringLiteral("Validacion de Datos"));
            Foco(txtNroOrden);
            break;
        case Rechazo::Resolucion:
            MsgBox(r.rechazo, vbOKOnly);
            break;
        default:
            break;
        }
        return false;
    }
    // The window takes the key only after the save succeeded; set earlier, a rollback would leave
    // it pointing at a stay that does not exist.
    intCodInternacion = clave;
    m_beneficio = beneficio;
    strCodParentesco = parentesco;
    // For a pair that already existed, cmdAceptar_Click has set the person before the save.
    if (!afiliado)
        intCodPersona = r.persona;
    DesactivarControles();
    Act_Desc_Botones(false);
    cmdAceptar->setEnabled(false);
    // Detail rows are stored under the stay's key, which exists only from this point on.
    for (QPushButton *b : {cmdNuevoDiagnosticos, cmdNuevoDias, cmdNuevoMed, cmdNuevoPracReal, cmdNuevoPracSol})
        b->setEnabled(true);
    CmdCopiarPR->setEnabled(false);
    return true;
}

// Locks the stored row, checks the header against other stays and the care areas, writes it, and
// then checks the detail dates. A refusal after the write is still harmless to the tables, because
// returning false rolls the update back.
bool frmPrestacionesInternacionABM::GuardarEditar(Conexion &con, const QString &parentesco)
{
    const QDate ingreso = LeerFechaHora(txtFecIngreso->Text()).date();
    const bool faltaOrden = FaltaOrden(cboModPrestacion, txtNroOrden);
    const DatosAfiliado datos = fraAfiliado->Datos();
    const bool afiliado = Afiliado;
    const qint64 red = strRedActual.toLongLong();
    const qint64 clave = intCodInternacion;
    ResolucionAfiliado r;
    Rechazo rechazo = Rechazo::Ninguno;
    QString mensajeFechas;
    QString beneficio;
    const bool ok = EjecutarGuardado(con, [&] {
        rechazo = Rechazo::Ninguno;
        if (!Resolver(con, afiliado, datos, OpcionesResolucion{}, m_beneficio, &r, &beneficio, &rechazo))
            return false;
        // The stay itself, locked: a stay deleted meanwhile is not "saved".
        Prestacion e;
        e.conConexion = &con;
        e.NombreObjeto = kNombre;
        e.strTabla = QStringLiteral("INTERNACION");
        e.strCamposTabla = QStringLiteral("*");
        e.strCondicion = QStringLiteral("c_internacion = ?");
        e.parametros = {clave};
        if (!e.SeleccionBloqueada())
            return false;
        // An empty result means the stay was deleted; a reading that failed has already left above
        // without a reason.
        if (e.regCampos->Eof()) {
            rechazo = Rechazo::Desaparecida;
            return false;
        }
        // The columns that no control supplies are carried over from the locked row, so the update
        // does not blank them.
        auto aux = [&](int i) {
            const Valor v = e.regCampos->Fields(i);
            return v.IsNull() ? kNulo : QVariant(v.Texto());
        };
        const QVariantList auxiliares{aux(4), aux(5), aux(8)};
        // The discharge as stored now bounds the details, not as shown.
        const QDate egreso = e.regCampos->Fields(16).Fecha();
        // An open stay has no valid date here, and the checks that need a discharge are skipped
        // for it.
        const bool conEgreso = egreso.isValid();
        // Another stay of the patient on the same admission day.
        QString misma = QStringLiteral("c_prestador = ? AND c_boca_atencion = ? AND f_fecha_ingreso = ? "
                                       "AND id_beneficio = ? AND id_parentesco = ? AND c_internacion <> ?");
        // The stay's own key is excluded, or it would conflict with itself. The hour plays no
        // part: two stays of the patient on one day, at 08:00 and 15:00, conflict here.
        QVariantList valoresMisma{strPrestadorActual, strBocaActual, ingreso, beneficio, parentesco, clave};
        if (red > 0) {
            misma += QStringLiteral(" AND id_red = ?");
            valoresMisma << red;
        }
        Prestacion q;
        q.conConexion = &con;
        q.NombreObjeto = kNombre;
        q.strTabla = QStringLiteral("INTERNACION");
        const qint32 otras = q.CantRegistrosC(misma, valoresMisma);
        // A count below zero is a failed query and must not pass for "none found".
        if (otras < 0)
            return false;
        if (otras > 0) {
            rechazo = Rechazo::Misma;
            return false;
        }
        q.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
        // If the stay has care-area periods, one must start on the admission date. With periods
        // from 3 and 7 May, the admission may be the 3rd or the 7th but not the 4th.
        const qint32 coincide =
            q.CantRegistrosC(QStringLiteral("C_INTERNACION = ? AND f_fecha_ingreso_area = ?"), {clave, ingreso});
        if (coincide < 0)
            return false;
        // The second count tells a stay without periods, which is allowed, from one whose periods
        // all start on other days.
        if (coincide == 0) {
            const qint32 areas = q.CantRegistrosC(QStringLiteral("C_INTERNACION = ?"), {clave});
            if (areas < 0)
                return false;
            if (areas > 0) {
                rechazo = Rechazo::Area;
                return false;
            }
        }
        if (faltaOrden) {
            rechazo = Rechazo::Orden;
            return false;
        }
        Prestacion p;
        p.conConexion = &con;
        p.NombreObjeto = kNombre;
        p.strTabla = QStringLiteral("INTERNACION");
        p.strCampoCodigo = QStringLiteral("c_internacion");
        p.strCondicion = QStringLiteral("C_INTERNACION = ?");
        p.parametros = {clave};
        // The stored part comes from the row locked above, so nobody can change it between the
        // reading and this write.
        p.propiedades =
            ConservarAjenas(ValoresInternacion(clave, beneficio, parentesco, auxiliares), *e.regCampos);
        if (!p.Modificar())
            return false;
        // The detail rows must lie inside the stay as now stored.
        struct Chequeo {
            // conEgreso decides both whether an entry is skipped for an open stay and how many
            // values its condition takes: three with it, two without.
            const char *tabla, *condicion, *mensaje;
            bool conEgreso;
        };
        const QString fuera = QStringLiteral("\r\n Por la Fecha de Inicio y Egreso de la Prestación ");
        // The first three entries test both ends and need a discharge; the last three test only
        // the admission, which matters for an open stay. DATE() drops the hour of a performed
        // practice: one at 15:00 on the discharge day would otherwise compare as later than that
        // day.
        const Chequeo chequeos[] = {
            {"rel_practicasrealizadasxinternacion AS RPI",
             "RPI.c_internacion = ? AND (DATE(F_FECHA_PRACTICA) > ? OR F_FECHA_PRACTICA < ?)",
             "Existen PRACTICAS REALIZADAS con Fechas fuera del rango establecido ", true},
            {"rel_practicassolicitadasxinternacion AS RSI",
             "RSI.c_internacion = ? AND (F_FECHA_PRACTICA > ? OR F_FECHA_PRACTICA < ?)",
             "Existen Practicas SOLICITADAS con Fechas fuera del rango establecido ", true},
            {"medicacion AS MED, medicacionxinternacion MXI",
             "MXI.c_internacion = ? AND MXI.C_medicacion = MED.C_medicacion "
             "AND (F_FECHA_MEDICACION > ? OR F_FECHA_MEDICACION < ?)",
             "Existen MEDICAMENTOS con Fechas fuera del rango establecido ", true},
            {"rel_practicasrealizadasxinternacion AS RPI", "RPI.c_internacion = ? AND F_FECHA_PRACTICA < ?",
             "Existen PRACTICAS REALIZADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! ", false},
            {"rel_practicassolicitadasxinternacion AS RSI", "RSI.c_internacion = ? AND F_FECHA_PRACTICA < ?",
             "Existen PRACTICAS SOLICITADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! ", false},
            {"medicacion AS MED, medicacionxinternacion MXI",
             "MXI.c_internacion = ? AND MXI.C_medicacion = MED.C_medicacion AND F_FECHA_MEDICACION < ?",
             "Existen MEDICAMENTOS con  Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR !", false},
        };
        for (const Chequeo &c : chequeos) {
            if (c.conEgreso && !conEgreso)
                continue;
            // The order follows the question marks: key, then upper bound, then lower bound.
            // Swapping the two dates would make nearly every row look out of range.
            const QVariantList v = c.conEgreso ? QVariantList{clave, egreso, ingreso} : QVariantList{clave, ingreso};
            Prestacion d;
            d.conConexion = &con;
            d.NombreObjeto = kNombre;
            // Only the existence of a row matters, so a constant is selected instead of columns.
            if (!Seleccionar(d, QString::fromUtf8(c.tabla), QStringLiteral("1"), QString::fromUtf8(c.condicion), v))
                return false;
            // The first entry with a row out of range ends the save, so the clerk sees one message
            // at a time, in the order of the list.
            if (!d.regCampos->Eof()) {
                rechazo = Rechazo::Fechas;
                mensajeFechas = QString::fromUtf8(c.mensaje) + (c.conEgreso ? fuera : QString());
                return false;
            }
        }
        return true;
    }, kNombre);
    if (!ok) {
        // A failure without a refusal falls to the default branch and gets no box from this
        // method.
        switch (rechazo) {
        case Rechazo::Misma:
            MsgBox(QStringLiteral("Ya existe una Internación con estos datos"), vbOKOnly);
            break;
        case Rechazo::Area:
            MsgBox(QStringLiteral("La Fecha de Ingreso No coincide con ninguna de las areas de Internación."),
                   vbOKOnly);
            break;
        case Rechazo::Orden:
            MsgBox(QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada "),
                   vbOKOnly | vbInformation, QStringLiteral("Validacion de Datos"));
            Foco(txtNroOrden);
            break;
        case Rechazo::Fechas:
            MsgBox(mensajeFechas, vbOKOnly | vbInformation, QStringLiteral("FECHAS INVALIDAS"));
            break;
        case Rechazo::Desaparecida:
            MsgBox(QStringLiteral("La Internación seleccionada ya no existe."), vbOKOnly | vbInformation);
            break;
        case Rechazo::Resolucion:
            MsgBox(r.rechazo, vbOKOnly);
            break;
        default:
            break;
        }
        return false;
    }
    // Updated only after the save succeeded, so a refused edit keeps the codes the window had.
    m_beneficio = beneficio;
    strCodParentesco = parentesco;
    if (!afiliado)
        intCodPersona = r.persona;
    DesactivarControles();
    cmdAceptar->setEnabled(false);
    return true;
}

// Asks, then deletes the stay with its detail rows. True means the window was emptied, because the
// stay was deleted or was already gone; false means the clerk declined or the deletion failed, and
// the window keeps showing the stay.
bool frmPrestacionesInternacionABM::GuardarEliminar()
{
    // Declining leaves Aceptar enabled, so the deletion can be asked for again.
    if (ConfirmarEliminacion(QStringLiteral(" la Internación de "), CboApeNom->Text()) != vbYes) {
        cmdAceptar->setEnabled(true);
        CmdNuevo->setEnabled(true);
        return false;
    }
    auto con = AbrirConexion(strConexion);
    const qint64 clave = intCodInternacion;
    bool desaparecido = false;
    const bool ok = EjecutarGuardado(*con, [&] {
        desaparecido = false;
        Prestacion p;
        p.conConexion = con.get();
        p.NombreObjeto = kNombre;
        // The six tables share this key column, so one condition and parameter serve them all and
        // only the table name changes in the loop.
        p.strCondicion = QStringLiteral("C_INTERNACION = ?");
        p.parametros = {clave};
        // Locked first: a stay another workstation deleted meanwhile is
        // reported, not deleted "again".
        const std::optional<bool> guardado =
            BloquearRegistro(*con, QStringLiteral("INTERNACION"), QStringLiteral("C_INTERNACION"), clave, kNombre);
        // Three outcomes: no value is a failed query, false a row that no longer exists, true a
        // row now locked.
        if (!guardado)
            return false;
        if (!*guardado) {
            desaparecido = true;
            return false;
        }
        // The stay's row goes last, so no detail row is ever left without its stay, which a
        // foreign key would reject. One failed table undoes the ones before it.
        for (const char *tabla : {"REL_PRACTICASSOLICITADASXINTERNACION", "REL_PRACTICASREALIZADASXINTERNACION",
                                  "REL_DIAGNOSTICOSXINTERNACION", "MEDICACIONXINTERNACION", "DIA_ESTADIA_INTERNACION",
                                  "INTERNACION"}) {
            p.strTabla = QLatin1String(tabla);
            if (!p.EliminarFisico())
                return false;
        }
        return true;
    }, kNombre);
    // Closes the connection before the box below, which may wait a long time for the clerk.
    con.reset();
    // A failed deletion keeps the stay on screen; only a deleted or vanished one goes on to clear
    // the window.
    if (!ok && !desaparecido)
        return false;
    // Gone either way: the window has nothing left to show.
    if (desaparecido)
        MsgBox(QStringLiteral("La Internación seleccionada ya no existe."), vbOKOnly | vbInformation);
    Nuevo();
    return true;
}

} // namespace vrd

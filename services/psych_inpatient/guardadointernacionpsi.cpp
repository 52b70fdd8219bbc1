// The psychiatric stay's Aceptar, its required-field check, the row list it
// writes and the change check that compares the same list with the stored
// row. One transaction per save through the save runner; refusals found
// inside it are shown after it rolled back.

#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"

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

const QString kNombre = QStringLiteral("frmPsiquiatriaInternacionABM");
const QString kDebeGrabar = QStringLiteral("Debe Grabar Antes la Internación.");
const QVariant kNulo; // SQL NULL

// Moves the focus if the widget can take it. A disabled or hidden field is left alone, so callers
// can call this after a refusal without testing the field's state first.
void Foco(QWidget *w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// The code comes from the item data of the selected entry, not from the text. Text that matches no
// entry leaves the index below 0 and gives NULL, and so does an empty text even if an index is
// still set.
QVariant Codigo(const Combo *c)
{
    if (c->Text().isEmpty() || c->ListIndex() < 0)
        return kNulo;
    return QString::number(c->ItemData(c->ListIndex()));
}

// Blanks alone count as empty and give NULL. Other text is returned as typed, with its outer
// spaces, because the trim serves just the test.
QVariant TextoONulo(const CajaTexto *c)
{
    return c->Text().trimmed().isEmpty() ? kNulo : QVariant(c->Text());
}

// Takes what stands before the first underscore: "12_3" gives "12", and "_" gives an empty string.
// Without an underscore the whole text is used, trimmed.
QString Parentesco(const CajaTexto *c)
{
    const QString t = c->Text();
    const qsizetype i = t.indexOf(QLatin1Char('_'));
    return i >= 0 ? t.left(i) : t.trimmed();
}

// What a save body leaves for its caller to show after the rollback.
enum class Rechazo { Ninguno, Abierta, Anterior, Duplicada, Superpuesta, Orden, Desaparecida, Resolucion, Fechas };

// Modality 2 is only stored with an order number.
bool FaltaOrden(const Combo *modalidad, const CajaTexto *nroOrden)
{
    const QString orden = nroOrden->Text();
    // The order number is compared as text, and both an empty box and "0" count as missing. A
    // combo without a selection gives a NULL code, whose string is empty, so it does not ask for
    // an order.
    return Codigo(modalidad).toString() == QLatin1String("2") && (orden == QLatin1String("0") || orden.isEmpty());
}

// The beneficiary inside the save; a refusal is kept for after the rollback.
bool Resolver(Conexion &con, bool afiliado, const DatosAfiliado &datos, const OpcionesResolucion &opciones,
              const QString &actual, ResolucionAfiliado *r, QString *beneficio, Rechazo *rechazo)
{
    // A failure without a text in r->rechazo leaves *rechazo untouched. The caller's switch then
    // falls to its default and shows nothing of its own.
    if (ResolverBeneficio(con, afiliado, datos, opciones, actual, r, beneficio))
        return true;
    if (!r->rechazo.isEmpty())
        *rechazo = Rechazo::Resolucion;
    return false;
}

} // namespace

// Returns the name of the first missing field, already focused, for the caller to put after "Debe
// completar ", or an empty string when nothing is missing. The unknown kinship travels apart, in
// fallo: the returned string can be empty while fallo is true. fallo may be null, as the tests
// before each write show.
QString frmPsiquiatriaInternacionABM::ValidarCamposObligatorios(bool *fallo)
{
    if (fallo)
        *fallo = false;
    auto falta = [](QWidget *campo, const char *texto) {
        Foco(campo);
        return QString::fromUtf8(texto);
    };
    if (cboBeneficio->Text().trimmed().isEmpty())
        return falta(cboBeneficio, "el Beneficio");
    if (TxtParentesco->Text().trimmed().isEmpty())
        return falta(TxtParentesco, "el Parentesco");
    // An unknown kinship is only a warning here: a stored pair keeps working,
    // and the save refuses creating a beneficiary with it. The later fields
    // are still examined.
    if (!ExisteParentesco(Parentesco(TxtParentesco))) {
        MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
        Foco(TxtParentesco);
        if (fallo)
            *fallo = true;
    }
    if (cboSexo->Text().trimmed().isEmpty())
        return falta(cboSexo, "el Sexo");
    // A masked box is compared with its own TextoVacio, since its text need not be an empty string
    // when nothing was typed. The admission date below is tested the same way.
    if (TxtFechaAlt->Text().trimmed() == TxtFechaAlt->TextoVacio())
        return falta(TxtFechaAlt, "la Fecha de Nacimiento");
    if (CboApeNom->Text().trimmed().isEmpty())
        return falta(CboApeNom, "el Apellido y Nombre");
    if (cboTipoDoc->Text().trimmed().isEmpty())
        return falta(cboTipoDoc, "el Tipo de Documento");
    if (txtNroDoc->Text().trimmed().isEmpty())
        return falta(txtNroDoc, "el Número de Documento");
    if (txtFecIngreso->Text().trimmed() == txtFecIngreso->TextoVacio())
        return falta(txtFecIngreso, "la Fecha de Ingreso");
    if (cboModPrestacion->Text().trimmed().isEmpty())
        return falta(cboModPrestacion, "la Modalidad de Prestación");
    return QString();
}

// Builds the row by position, so the order of the list must follow the columns of INTERNACIONPSI.
// The three aux values come from columns 4, 5 and 8 of the stored row and land at those same
// indexes here. Inserting or moving an entry would shift the values after it into other columns,
// in the save and in the change check alike.
QVariantList frmPsiquiatriaInternacionABM::ValoresInternacion(qint64 clave, const QString &beneficio,
                                                            const QString &parentesco, const QVariantList &aux) const
{
    // An empty box gives NULL and a readable date its formatted text. Text that cannot be read as
    // a date is passed on as typed, so it is not confused with an empty date.
    auto fecha = [](const CajaMascara *c) -> QVariant {
        if (c->Text().trimmed() == c->TextoVacio())
            return kNulo;
        const QDate d = LeerFechaHora(c->Text()).date();
        return d.isValid() ? TextoFecha(d) : c->Text();
    };
    // A network that is 0 or not a number becomes NULL, because toLongLong gives 0 for both.
    // aux.value falls back to NULL for entries not supplied, which is how a new stay, passing no
    // aux, gets its three columns.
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
            TextoONulo(txtCUIT),
            fecha(txtFecIngreso),
            txtHoraIng->Text(),
            fecha(txtFecEgreso),
            txtHoraEgr->Text().trimmed().isEmpty() ? kNulo : QVariant(txtHoraEgr->Text()),
            Codigo(cboMotEgreso),
            QStringLiteral("1")};
}

// Returns true when the window differs from the stored stay or when that could not be established.
// It builds the same list a save would write and lets VerificoCampos compare it with the row just
// read. Besides answering, it can show the missing-field message and change the buttons.
bool frmPsiquiatriaInternacionABM::HayCambiosSinGrabar()
{
    const QString falta = ValidarCamposObligatorios();
    // A header that cannot be stored as shown is never taken as stored.
    if (!falta.isEmpty()) {
        MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly | vbInformation);
        return true;
    }
    intCodPersona = 0;
    // Starts as true and changes just with the result of VerificoCampos. A failed reading or a row
    // that is gone therefore counts as unsaved changes, and details are not added on the strength
    // of an unread stay.
    bool cambios = true;
    PasoVentana(this, [&] {
        cambios = true;
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = con.get();
        p.NombreObjeto = kNombre;
        if (!Seleccionar(p, QStringLiteral("INTERNACIONPSI"), QStringLiteral("*"), QStringLiteral("C_INTERNACION = ?"),
                         {intCodInternacion}))
            return;
        if (p.regCampos->Eof())
            return;
        // Reads a column by its position in the SELECT *, keeping NULL apart from an empty text.
        // These columns are not edited through this list, so the stored values are fed back and
        // cannot show up as differences.
        auto aux = [&](int i) {
            const Valor v = p.regCampos->Fields(i);
            return v.IsNull() ? kNulo : QVariant(v.Texto());
        };
        const QString beneficio = cboBeneficio->Text().isEmpty() ? QStringLiteral("0") : cboBeneficio->Text();
        p.propiedades =
            ValoresInternacion(intCodInternacion, beneficio, Parentesco(TxtParentesco), {aux(4), aux(5), aux(8)});
        cambios = p.VerificoCampos();
    }, kNombre);
    // With nothing to store, the buttons go to their saved state. As Aceptar is now disabled, the
    // next call of DebeGrabarAntes skips the comparison and its database reading.
    if (!cambios) {
        cmdAceptar->setEnabled(false);
        CmdEliminar->setEnabled(false);
        CmdNuevo->setEnabled(true);
    }
    return cambios;
}

// Returns true, after its message, when the stay must be stored before details can be added. The
// icon can be chosen by the caller, and 0 stands for the information icon.
bool frmPsiquiatriaInternacionABM::DebeGrabarAntes(int icono)
{
    // No detail row is ever written for a stay that is not stored.
    bool rechaza = intCodInternacion == 0;
    // A disabled Aceptar means there is nothing pending. While it is enabled, "Nuevo" refuses at
    // once, and "Editar" refuses if the comparison finds differences. The comparison stays last in
    // the condition because it reads the database and may show a message of its own.
    if (!rechaza && cmdAceptar->isEnabled())
        rechaza = strAccion == QLatin1String("Nuevo") ||
                  (strAccion == QLatin1String("Editar") && HayCambiosSinGrabar());
    if (rechaza)
        MsgBox(kDebeGrabar, vbOKOnly | (icono ? icono : vbInformation));
    return rechaza;
}

// Leaves the window at rest after a stored edit, or after an Aceptar whose action writes nothing.
// The detail buttons are enabled after DesactivarControles, so they end up usable whatever that
// call did to them.
void frmPsiquiatriaInternacionABM::EstadoFinal()
{
    Afiliado = false;
    DesactivarControles();
    for (QPushButton *b : {cmdNuevoDiagnosticos, cmdNuevoMed, cmdNuevoPracReal, cmdNuevoPracSol})
        b->setEnabled(true);
    cmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
    blAfiliadoCompletado = false;
}

// The discharge typed on the "Egreso" tab against the stay's stored details;
// false after its message.
bool frmPsiquiatriaInternacionABM::ChequearEgreso(Conexion &con)
{
    // Without a discharge date there is nothing to compare, and the diagnoses asked for below are
    // not required: an open stay can be saved without them.
    if (txtFecEgreso->Vacia())
        return true;
    // Just the day is kept, so these checks ignore the discharge hour. GuardarEditar later
    // compares the performed practices to the minute, against the stay as updated.
    const QDate egreso = LeerFechaHora(txtFecEgreso->Text()).date();
    const qint64 clave = intCodInternacion;
    Prestacion q;
    q.conConexion = &con;
    q.NombreObjeto = kNombre;
    // A check whose reading fails is skipped (the failure was shown).
    if (Seleccionar(q, QStringLiteral("medicacion AS m INNER JOIN medicacionxinternacionpsi AS mp "
                                      "ON m.c_medicacion = mp.c_medicacion"),
                    QStringLiteral("1"), QStringLiteral("mp.C_INTERNACION = ? AND m.f_fecha_medicacion > ?"),
                    {clave, egreso}) &&
        !q.regCampos->Eof()) {
        MsgBox(QStringLiteral("Tiene Medicaciones posteriores a la fecha de Egreso Definitivo!\r\n"
                              "Por favor corriga los datos y vuelva a intentar!"),
               vbOKOnly | vbInformation);
        // Late medication clears the discharge date, while the two practice checks below leave it
        // as typed for the user to correct.
        txtFecEgreso->Limpiar();
        Foco(txtFecEgreso);
        return false;
    }
    // DATE() drops the time of the practice. One at 18:00 on the day of discharge is not later
    // than that day and passes, while one at 00:10 on the following day is refused.
    if (Seleccionar(q, QStringLiteral("rel_practicasrealizadasxinternacionpsi"), QStringLiteral("1"),
                    QStringLiteral("C_INTERNACION = ? AND DATE(f_fecha_practica) > ?"), {clave, egreso}) &&
        !q.regCampos->Eof()) {
        MsgBox(QStringLiteral("Tiene Practicas realizadas posteriores a la fecha de Egreso Definitivo"),
               vbOKOnly | vbInformation);
        return false;
    }
    if (Seleccionar(q, QStringLiteral("rel_practicassolicitadasxinternacionpsi"), QStringLiteral("1"),
                    QStringLiteral("C_INTERNACION = ? AND DATE(f_fecha_practica) > ?"), {clave, egreso}) &&
        !q.regCampos->Eof()) {
        MsgBox(QStringLiteral("Tiene Practicas solicitadas posteriores a la fecha de Egreso Definitivo"),
               vbOKOnly | vbInformation);
        return false;
    }
    // The two counts share this table and differ in m_tipo_Diagno_in_eg: 1 for the principal
    // diagnosis of admission, 2 for that of discharge, as the message below names them. Both must
    // be above 0. A negative count, which GuardarEditar takes as a failed reading, refuses the
    // discharge here.
    q.strTabla = QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI");
    const qint32 ingreso =
        q.CantRegistrosC(QStringLiteral("c_internacion = ? AND m_tipo_diagnostico = 1 AND m_tipo_Diagno_in_eg = 1"),
                         {clave});
    const qint32 salida =
        q.CantRegistrosC(QStringLiteral("c_internacion = ? AND m_tipo_diagnostico = 1 AND m_tipo_Diagno_in_eg = 2"),
                         {clave});
    if (!(ingreso > 0 && salida > 0)) {
        MsgBox(QStringLiteral("Para poder guardar un egreso, debe cumplir los siguientes requerimientos:\r\n"
                              "Completar un Diagnostico Principal de Ingreso\r\n"
                              "Completar un Diagnostico Principal de Engreso"),
               vbOKOnly | vbInformation);
        // Date, reason and hour are reset together, so that the next Aceptar can store the stay as
        // open. A reason left selected without a date would be refused by cmdAceptar_Click.
        txtFecEgreso->Limpiar();
        cboMotEgreso->setListIndex(-1);
        txtHoraEgr->setText(QStringLiteral("00:00"));
        return false;
    }
    return true;
}

// Runs the checks from cheap to costly: the fields on the form first, then the discharge against
// the stored details, then the beneficiary, and last the save with its own transaction. The first
// failure shows its message and ends the click with no stay written. A deletion branches off
// before these checks.
void frmPsiquiatriaInternacionABM::cmdAceptar_Click()
{
    PasoVentana(this, [this] {
        // A deletion asks and deletes: the field checks would keep an imported
        // or half-discharged stay from ever being deleted.
        if (strAccion == QLatin1String("Eliminar")) {
            GuardarEliminar();
            return;
        }
        // With another action there is nothing to store, so the click just brings the window to
        // its resting state.
        const bool escribe = strAccion == QLatin1String("Nuevo") || strAccion == QLatin1String("Editar");
        if (!escribe) {
            EstadoFinal();
            return;
        }
        bool fallo = false;
        const QString falta = ValidarCamposObligatorios(&fallo);
        if (!falta.isEmpty()) {
            MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly | vbInformation,
                   QStringLiteral("Validación de Datos "));
            return;
        }
        // Dates and hours still wrong when Aceptar runs never reach the tables.
        if (!ValidarFecha(txtFecIngreso->Text())) {
            MsgBox(QStringLiteral("Fecha de Ingreso Inválida."), vbOKOnly);
            Foco(txtFecIngreso);
            return;
        }
        // The first two characters are tested apart from the format, so an admission at "24:00" is
        // refused here whatever ValidarHora accepts. The discharge hour has that one value
        // rewritten to "00:00" below instead.
        if (!ValidarHora(txtHoraIng->Text().trimmed()) || txtHoraIng->Text().left(2).toInt() > 23) {
            MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"), vbOKOnly);
            Foco(txtHoraIng);
            return;
        }
        if (txtHoraEgr->Text() == QLatin1String("24:00"))
            txtHoraEgr->setText(QStringLiteral("00:00"));
        if (!txtFecEgreso->Vacia()) {
            if (!ValidarFecha(txtFecEgreso->Text())) {
                MsgBox(QStringLiteral("Fecha de Egreso Inválida."), vbOKOnly | vbInformation);
                Foco(txtFecEgreso);
                return;
            }
            if (!ValidarHora(txtHoraEgr->Text().trimmed())) {
                MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"),
                       vbOKOnly);
                Foco(txtHoraEgr);
                return;
            }
            // Day and hour are joined into one text, year first and with fixed widths, so
            // comparing text compares time. On the same day, 10:00 sorts after 09:30 and passes.
            // Equal moments are refused too, so a stay has to last at least a minute.
            const QString e = TextoFechaSql(LeerFechaHora(txtFecEgreso->Text().trimmed()).date()) +
                              txtHoraEgr->Text().trimmed();
            const QString i = TextoFechaSql(LeerFechaHora(txtFecIngreso->Text().trimmed()).date()) +
                              txtHoraIng->Text().trimmed();
            if (e <= i) {
                MsgBox(QStringLiteral("La Fecha y hora de Egreso debe ser mayor a la de Ingreso."), vbOKOnly);
                return;
            }
            if (cboMotEgreso->ListIndex() < 0) {
                MsgBox(QStringLiteral("Debe Ingresar Motivo de Egreso."), vbOKOnly);
                return;
            }
        } else if (cboMotEgreso->ListIndex() >= 0) {
            // Date and reason go together: the branch above refuses a date without a reason, and
            // this one a reason without a date.
            MsgBox(QStringLiteral("Debe Ingresar la Fecha  del Egreso."), vbOKOnly);
            return;
        }
        // ValoresInternacion writes strPrestadorActual as it stands, with no turn to NULL, so an
        // unassigned provider has to stop here.
        if (strPrestadorActual == QLatin1String("_") || SinAsignar(strPrestadorActual)) {
            MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly | vbInformation);
            return;
        }
        // Aceptar by its Alt key skips the box's own check: the referring
        // CUIT is stored checked and formatted, or not at all.
        if (!txtCUIT->Text().trimmed().isEmpty()) {
            txtCUIT->setText(ValidarCuit(txtCUIT->Text()));
            if (txtCUIT->Text().isEmpty()) {
                Foco(txtCUIT);
                return;
            }
        }
        // Opened after the form's own checks have passed. ChequearEgreso, the beneficiary lookup
        // and the save share this connection, and it closes when the step ends.
        auto con = AbrirConexion(strConexion);
        if (!ChequearEgreso(*con))
            return;
        const QString parentesco = Parentesco(TxtParentesco);
        ResolucionAfiliado par;
        // Looks up the typed benefit and kinship before the transaction. Whether the pair exists
        // decides how ResolverBeneficio is called inside the save. A false return ends the click,
        // because nothing is then known about the pair.
        if (!BuscarParAfiliado(*con, cboBeneficio->Text(), parentesco, &par))
            return;
        Afiliado = par.afiliadoExistente;
        // An unknown pair empties both keys, so that those of the beneficiary shown before are not
        // carried into the save. intCodPersona is filled here for a known pair, and by the save
        // methods for a pair resolved during the save.
        m_beneficio = Afiliado ? par.beneficio : QString();
        strCodParentesco = Afiliado ? par.parentesco : QString();
        if (Afiliado)
            intCodPersona = par.persona;
        // A stored new stay does not go to EstadoFinal: GuardarNuevo turns the window to "Editar"
        // and leaves its controls alone. A stored edit does go there.
        if (strAccion == QLatin1String("Nuevo"))
            GuardarNuevo(*con, parentesco);
        else if (GuardarEditar(*con, parentesco))
            EstadoFinal();
    }, kNombre);
}

// Stores a new stay in one transaction: it resolves the beneficiary, takes the next key, looks for
// conflicting stays and inserts. A false return from the body rolls everything back, including
// what the beneficiary step wrote. The reason stays in rechazo, declared outside the body, and is
// shown once the transaction has ended.
bool frmPsiquiatriaInternacionABM::GuardarNuevo(Conexion &con, const QString &parentesco)
{
    const QDate ingreso = LeerFechaHora(txtFecIngreso->Text()).date();
    const QString hora = txtHoraIng->Text().trimmed();
    const QString momento = TextoFechaSql(ingreso) + hora;
    const bool faltaOrden = FaltaOrden(cboModPrestacion, txtNroOrden);
    const DatosAfiliado datos = fraAfiliado->Datos();
    const bool afiliado = Afiliado;
    const qint64 red = strRedActual.toLongLong();
    OpcionesResolucion opciones;
    opciones.exigirParentesco = true;
    ResolucionAfiliado r;
    Rechazo rechazo = Rechazo::Ninguno;
    qint64 clave = 0;
    QString beneficio;
    const bool ok = EjecutarGuardado(con, [&] {
        // Cleared at the start of the body, so that a run does not inherit the refusal of an
        // earlier one.
        rechazo = Rechazo::Ninguno;
        if (!Resolver(con, afiliado, datos, opciones, m_beneficio, &r, &beneficio, &rechazo))
            return false;
        Prestacion p;
        p.conConexion = &con;
        p.NombreObjeto = kNombre;
        p.strTabla = QStringLiteral("INTERNACIONPSI");
        p.strCampoCodigo = QStringLiteral("c_internacion");
        // The key lock serialises the stays being stored: the checks after
        // it see what another workstation committed meanwhile.
        const qint32 maximo = p.Maximo();
        // A negative maximum means the key could not be obtained. Otherwise the key is the next
        // number: after 41 comes 42. It is widened to 64 bits before adding 1, so the largest
        // 32-bit key does not overflow.
        if (maximo < 0)
            return false;
        clave = qint64(maximo) + 1;
        // The common start of the four checks: same provider, same attention point, same
        // beneficiary. Its four values must come first in each parameter list, and what a check
        // adds follows in the order of its own placeholders.
        const QString mismoPaciente =
            QStringLiteral("c_prestador = ? AND c_boca_atencion = ? AND id_beneficio = ? AND id_parentesco = ?");
        const QVariantList valores{strPrestadorActual, strBocaActual, beneficio, parentesco};
        struct Chequeo {
            QString condicion;
            QVariantList valores;
            Rechazo rechazo;
        };
        QString duplicada = mismoPaciente + QStringLiteral(" AND f_fecha_ingreso = ? AND d_hora_ingreso = ?");
        QVariantList valoresDuplicada = valores + QVariantList{ingreso, hora};
        // A stay without a network is stored with NULL, which "id_red = ?" would not match, so the
        // condition is added just for a real network.
        if (red > 0) {
            duplicada += QStringLiteral(" AND id_red = ?");
            valoresDuplicada << red;
        }
        // The order decides which message is shown when several conditions hold. The day range
        // includes both ends: with a stay from day 5 to day 10, a new admission on day 10 is
        // refused. An open stay has a NULL discharge, which no ">=" matches, hence the separate
        // check that comes first. The last check joins day and hour in the same form as momento.
        const Chequeo chequeos[] = {
            {mismoPaciente + QStringLiteral(" AND f_fecha_egreso IS NULL"), valores, Rechazo::Abierta},
            {mismoPaciente + QStringLiteral(" AND f_fecha_ingreso <= ? AND f_fecha_egreso >= ?"),
             valores + QVariantList{ingreso, ingreso}, Rechazo::Anterior},
            {duplicada, valoresDuplicada, Rechazo::Duplicada},
            {mismoPaciente + QStringLiteral(" AND CONCAT(f_fecha_egreso, d_hora_egreso) >= ? "
                                            "AND CONCAT(f_fecha_ingreso, d_hora_ingreso) <= ?"),
             valores + QVariantList{momento, momento}, Rechazo::Superpuesta},
        };
        for (const Chequeo &c : chequeos) {
            Prestacion q;
            q.conConexion = &con;
            q.NombreObjeto = kNombre;
            // A reading that fails stops the save here, unlike in ChequearEgreso, where it is
            // passed over: without an answer a conflict cannot be ruled out.
            if (!Seleccionar(q, QStringLiteral("INTERNACIONPSI"), QStringLiteral("c_internacion"), c.condicion,
                             c.valores))
                return false;
            if (!q.regCampos->Eof()) {
                rechazo = c.rechazo;
                return false;
            }
        }
        // Tested after the conflicts, so that an existing stay is reported before a missing order
        // number.
        if (faltaOrden) {
            rechazo = Rechazo::Orden;
            return false;
        }
        p.propiedades = ValoresInternacion(clave, beneficio, parentesco);
        return p.Insertar();
    }, kNombre);
    // A failure that left rechazo at Ninguno, such as a reading or an insert that failed, reaches
    // the default and gets no further message from this switch.
    if (!ok) {
        switch (rechazo) {
        case Rechazo::Abierta:
            MsgBox(QStringLiteral("Ya existe una Internación para ese Paciente que todavia no ha Egresado."), vbOKOnly);
            break;
        case Rechazo::Anterior:
            MsgBox(QStringLiteral("Ya existe una Internación de ese Paciente con  Fecha de Alta Anterior\r\n"
                                  " y Fecha de Egreso Posterior"),
                   vbOKOnly | vbInformation, QStringLiteral("FECHA INVALIDA"));
            break;
        case Rechazo::Duplicada:
            MsgBox(QStringLiteral("Ya existe una Internación de psiquiatría con estos datos"), vbOKOnly);
            break;
        case Rechazo::Superpuesta:
            MsgBox(QStringLiteral("Ya Existe Otra Internación de Psiquiatría de ese Afiliado con Fecha de Ingreso "),
                   vbOKOnly);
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
        // The four refusals caused by another stay of the patient enable CmdBusca1. The order
        // number and the beneficiary refusals do not.
        if (rechazo == Rechazo::Abierta || rechazo == Rechazo::Anterior || rechazo == Rechazo::Duplicada ||
            rechazo == Rechazo::Superpuesta)
            CmdBusca1->setEnabled(true);
        return false;
    }
    // The window's state changes after the save succeeded, so a rollback leaves the old key and
    // action in place. With the key set and the action now "Editar", the next Aceptar updates this
    // stay instead of inserting a second one.
    intCodInternacion = clave;
    m_beneficio = beneficio;
    strCodParentesco = parentesco;
    // For a pair that existed before, cmdAceptar_Click already set the person. Otherwise it comes
    // from the resolution made inside the save.
    if (!afiliado)
        intCodPersona = r.persona;
    CmdBusca1->setEnabled(false);
    strAccion = QStringLiteral("Editar");
    return true;
}

// Updates the stay in one transaction: it resolves the beneficiary, locks the row, looks for a
// twin stay, writes, and then checks the details against the new dates. As those checks come after
// the write, their refusal relies on the rollback to undo it. As in GuardarNuevo, the message
// waits until the transaction is over.
bool frmPsiquiatriaInternacionABM::GuardarEditar(Conexion &con, const QString &parentesco)
{
    const QDate ingreso = LeerFechaHora(txtFecIngreso->Text()).date();
    const QString horaIngreso = txtHoraIng->Text().trimmed();
    // Without a discharge, egreso is a null date and hasta an empty text. Both still enter the
    // parameter lists below, but the checks that use them are skipped.
    const bool conEgreso = !txtFecEgreso->Vacia() && ValidarFecha(txtFecEgreso->Text());
    const QDate egreso = conEgreso ? LeerFechaHora(txtFecEgreso->Text()).date() : QDate();
    const QString horaEgreso = txtHoraEgr->Text().trimmed();
    const bool faltaOrden = FaltaOrden(cboModPrestacion, txtNroOrden);
    const DatosAfiliado datos = fraAfiliado->Datos();
    const bool afiliado = Afiliado;
    const qint64 red = strRedActual.toLongLong();
    const qint64 clave = intCodInternacion;
    OpcionesResolucion opciones;
    opciones.exigirParentesco = true;
    ResolucionAfiliado r;
    Rechazo rechazo = Rechazo::Ninguno;
    QString mensajeFechas;
    QString beneficio;
    const bool ok = EjecutarGuardado(con, [&] {
        rechazo = Rechazo::Ninguno;
        if (!Resolver(con, afiliado, datos, opciones, m_beneficio, &r, &beneficio, &rechazo))
            return false;
        // The stay itself, locked: a stay deleted meanwhile is not "saved".
        Prestacion e;
        e.conConexion = &con;
        e.NombreObjeto = kNombre;
        e.strTabla = QStringLiteral("INTERNACIONPSI");
        e.strCamposTabla = QStringLiteral("*");
        e.strCondicion = QStringLiteral("c_internacion = ?");
        e.parametros = {clave};
        // A false result is a failed reading and ends the save without a refusal of its own. An
        // empty result is different: the stay is gone, and the user is told so.
        if (!e.SeleccionBloqueada())
            return false;
        if (e.regCampos->Eof()) {
            rechazo = Rechazo::Desaparecida;
            return false;
        }
        auto aux = [&](int i) {
            const Valor v = e.regCampos->Fields(i);
            return v.IsNull() ? kNulo : QVariant(v.Texto());
        };
        // Modificar receives the whole list, so these three columns must be read from the locked
        // row and written back. Left out, they would be overwritten with NULL.
        const QVariantList auxiliares{aux(4), aux(5), aux(8)};
        if (conEgreso) {
            // Another stay of the patient with the same admission and discharge days.
            QString misma = QStringLiteral("c_prestador = ? AND c_boca_atencion = ? AND f_fecha_ingreso = ? "
                                           "AND id_beneficio = ? AND id_parentesco = ? AND f_fecha_egreso = ? "
                                           "AND c_internacion <> ?");
            // The values follow the placeholders one by one. The stay's own key comes last, for
            // "c_internacion <> ?", without which the stay would be found as its own duplicate.
            // The network, if there is one, is appended after it together with its condition.
            QVariantList valoresMisma{strPrestadorActual, strBocaActual, ingreso, beneficio, parentesco, egreso, clave};
            if (red > 0) {
                misma += QStringLiteral(" AND id_red = ?");
                valoresMisma << red;
            }
            Prestacion q;
            q.conConexion = &con;
            q.NombreObjeto = kNombre;
            q.strTabla = QStringLiteral("INTERNACIONPSI");
            const qint32 otras = q.CantRegistrosC(misma, valoresMisma);
            // A negative count is a failed reading, not an absence of duplicates, so the save
            // stops.
            if (otras < 0)
                return false;
            if (otras > 0) {
                rechazo = Rechazo::Duplicada;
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
        p.strTabla = QStringLiteral("INTERNACIONPSI");
        p.strCampoCodigo = QStringLiteral("c_internacion");
        p.strCondicion = QStringLiteral("C_INTERNACION = ?");
        p.parametros = {clave};
        p.propiedades = ValoresInternacion(clave, beneficio, parentesco, auxiliares);
        if (!p.Modificar())
            return false;
        // The detail rows must lie inside the stay as now stored: performed
        // practices to the minute, requested ones and medication by the day.
        const QString desde = TextoFechaSql(ingreso) + QLatin1Char(' ') + horaIngreso;
        // The space and the minutes reproduce the text that DATE_FORMAT gives in the first check,
        // and the two are compared as text. With a discharge at 10:00, a practice at 10:00 passes
        // and one at 10:05 is refused. Changing one form without the other would break the
        // comparison.
        const QString hasta = conEgreso ? TextoFechaSql(egreso) + QLatin1Char(' ') + horaEgreso : QString();
        struct Chequeo {
            const char *tabla, *condicion, *mensaje;
            bool conEgreso;
            QVariantList valores;
        };
        const QString fuera = QStringLiteral("\r\n Por la Fecha de Inicio y Egreso de la Prestación ");
        // The first three checks test both ends of the stay and need a discharge. The last three
        // test the admission day alone and so cover an open stay. There a performed practice is
        // compared by day: one at 08:00 passes with an admission at 09:00 that day, while with a
        // discharge the minute counts. Values must keep the order of the placeholders, where the
        // upper limit comes before the lower one.
        const Chequeo chequeos[] = {
            {"rel_practicasrealizadasxinternacionpsi AS PRS",
             "PRS.c_internacion = ? AND (DATE_FORMAT(F_FECHA_PRACTICA, '%Y-%m-%d %H:%i') > ? "
             "OR DATE_FORMAT(F_FECHA_PRACTICA, '%Y-%m-%d %H:%i') < ?)",
             "Existen PRACTICAS REALIZADAS con Fechas fuera del rango establecido ", true, {clave, hasta, desde}},
            {"rel_practicassolicitadasxinternacionpsi AS PSS",
             "PSS.c_internacion = ? AND (DATE(F_FECHA_PRACTICA) > ? OR DATE(F_FECHA_PRACTICA) < ?)",
             "Existen Practicas SOLICITADAS con Fechas fuera del rango establecido ", true, {clave, egreso, ingreso}},
            {"medicacion AS MED INNER JOIN medicacionxinternacionpsi MIS ON MIS.C_medicacion = MED.C_medicacion",
             "MIS.c_internacion = ? AND (F_FECHA_MEDICACION > ? OR F_FECHA_MEDICACION < ?)",
             "Existen MEDICAMENTOS con Fechas fuera del rango establecido ", true, {clave, egreso, ingreso}},
            {"rel_practicasrealizadasxinternacionpsi AS PRS", "PRS.c_internacion = ? AND DATE(F_FECHA_PRACTICA) < ?",
             "Existen PRACTICAS REALIZADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! ", false,
             {clave, ingreso}},
            {"rel_practicassolicitadasxinternacionpsi AS PSS", "PSS.c_internacion = ? AND DATE(F_FECHA_PRACTICA) < ?",
             "Existen PRACTICAS SOLICITADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! ", false,
             {clave, ingreso}},
            {"medicacion AS MED INNER JOIN medicacionxinternacionpsi MIS ON MIS.C_medicacion = MED.C_medicacion",
             "MIS.c_internacion = ? AND F_FECHA_MEDICACION < ?",
             "Existen MEDICAMENTOS con  Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR !", false,
             {clave, ingreso}},
        };
        for (const Chequeo &c : chequeos) {
            if (c.conEgreso && !conEgreso)
                continue;
            Prestacion d;
            d.conConexion = &con;
            d.NombreObjeto = kNombre;
            if (!Seleccionar(d, QString::fromUtf8(c.tabla), QStringLiteral("1"), QString::fromUtf8(c.condicion),
                             c.valores))
                return false;
            // One row outside the stay is enough. The first check that finds one decides the
            // message, and returning false undoes the update made above.
            if (!d.regCampos->Eof()) {
                rechazo = Rechazo::Fechas;
                // The texts are UTF-8 literals held as plain char pointers, hence the conversion.
                // The ending about admission and discharge is added just for the checks that used
                // both dates.
                mensajeFechas = QString::fromUtf8(c.mensaje) + (c.conEgreso ? fuera : QString());
                return false;
            }
        }
        return true;
    }, kNombre);
    if (!ok) {
        switch (rechazo) {
        case Rechazo::Duplicada:
            MsgBox(QStringLiteral("Ya existe una Internación con estos datos"), vbOKOnly);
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
    // Set once the save has succeeded, so that the window keeps its former beneficiary keys after
    // a refusal.
    m_beneficio = beneficio;
    strCodParentesco = parentesco;
    if (!afiliado)
        intCodPersona = r.persona;
    return true;
}

// Asks, then deletes the stay with its detail links in one transaction. It returns true when the
// stay no longer exists, whether deleted here or found missing, and false when the user declined
// or the deletion failed.
bool frmPsiquiatriaInternacionABM::GuardarEliminar()
{
    // A declined deletion does not return to the stay: Nuevo runs and the window starts over.
    if (ConfirmarEliminacion(QStringLiteral(" la Internación de "), CboApeNom->Text()) != vbYes) {
        cmdAceptar->setEnabled(true);
        CmdNuevo->setEnabled(true);
        CmdEliminar->setEnabled(false);
        Nuevo();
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
        p.strCondicion = QStringLiteral("C_INTERNACION = ?");
        p.parametros = {clave};
        // Locked first: a stay another workstation deleted meanwhile is
        // reported, not deleted "again".
        const std::optional<bool> guardado =
            BloquearRegistro(*con, QStringLiteral("INTERNACIONPSI"), QStringLiteral("C_INTERNACION"), clave, kNombre);
        // The result has three states: empty when the lock failed, false when the row is missing,
        // true when it is held. An empty one must be tested before it is dereferenced below.
        if (!guardado)
            return false;
        if (!*guardado) {
            desaparecido = true;
            return false;
        }
        // The medication rows the links point to stay in place.
        for (const char *tabla : {"REL_PRACTICASSOLICITADASXINTERNACIONPSI", "REL_PRACTICASREALIZADASXINTERNACIONPSI",
                                  "REL_DIAGNOSTICOSXINTERNACIONPSI", "MEDICACIONXINTERNACIONPSI", "INTERNACIONPSI"}) {
            // The condition and its parameter, set once above, serve the five tables. The stay
            // comes last in the list, so the rows that refer to it are gone before it is. One
            // failed deletion returns false and the earlier ones are rolled back.
            p.strTabla = QLatin1String(tabla);
            if (!p.EliminarFisico())
                return false;
        }
        return true;
    }, kNombre);
    // The connection is released before a message can wait for the user and before Nuevo runs.
    con.reset();
    // A real failure leaves the stay on the window, since it is still stored. A stay found missing
    // goes on to the same clearing as a deleted one.
    if (!ok && !desaparecido)
        return false;
    if (desaparecido)
        MsgBox(QStringLiteral("La Internación seleccionada ya no existe."), vbOKOnly | vbInformation);
    // The window becomes an empty new stay: nothing is left to add details to.
    Afiliado = false;
    Nuevo();
    return true;
}

} // namespace vrd

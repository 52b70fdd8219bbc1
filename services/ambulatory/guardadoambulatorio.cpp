// The visit window's Aceptar: checks, then one transaction per save through the
// save runner. Refusals found inside the transaction are shown after it rolled
// back; nothing of a refused or failed save is stored.

#include "services/ambulatory/frmprestacionesambulatorioabm.h"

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

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesAmbulatorioABM");
const QString kSinPrestador = QStringLiteral("Para poder ingresar debe Asignar un Prestador");

// The three lines are separated by a single carriage return each.
QString TresLineasBeneficio()
{
    return QStringLiteral("Digito verificador erroneo.") + QLatin1Char('\r') +
           QStringLiteral("El Nº de Beneficio ingresado no es correcto.") + QLatin1Char('\r') +
           QStringLiteral("Verifique y vuelva a ingresarlo.");
}

void Foco(QWidget *w)
{
    // A disabled or hidden control is passed over, and the focus stays where it was.
    if (w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// What a save body leaves for its caller to show after the rollback.
enum class Rechazo { Ninguno, Duplicado, Orden, Fecha, Desaparecido, Resolucion };

// A beneficiary typed in the block is found or created inside the save's own
// transaction; one loaded from the records keeps its code.
bool ResolverBeneficiario(Conexion &con, bool afiliado, const DatosAfiliado &datos, ResolucionAfiliado *r,
                          Rechazo *rechazo, QString *beneficio)
{
    // For a beneficiary loaded from the records, *beneficio is left as the caller set it, which
    // must be the known code.
    if (afiliado)
        return true;
    // A failure has two forms. With a refusal text the caller is told to show it; without one,
    // rechazo stays as it was and the caller adds no message of its own.
    if (!ResolverAfiliado(con, datos, OpcionesResolucion{}, r)) {
        if (!r->rechazo.isEmpty())
            *rechazo = Rechazo::Resolucion;
        return false;
    }
    *beneficio = r->beneficio;
    return true;
}

} // namespace

// Returns the first missing datum as words that complete "Debe completar ...", after moving the
// focus to its field. An empty text means complete, unless rechazado was set: then the save must
// stop and no further message is due. The pointer may be null.
QString frmPrestacionesAmbulatorioABM::ValidarDatosAmbulatorio(bool *rechazado)
{
    if (rechazado)
        *rechazado = false;
    // Takes a null field when there is nothing to focus, as for the deactivated professional. The
    // literals are read as UTF-8, which their accented letters need.
    auto falta = [](QWidget *campo, const char *texto) {
        if (campo)
            Foco(campo);
        return QString::fromUtf8(texto);
    };
    if (cboBeneficio->Text().trimmed().isEmpty())
        return falta(cboBeneficio, "el Beneficio");
    if (TxtParentesco->Text().trimmed().isEmpty())
        return falta(TxtParentesco, "el Parentesco");
    if (!ExisteParentesco(TxtParentesco->Text().trimmed())) {
        MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
        if (rechazado)
            *rechazado = true;
        return QString();
    }
    if (cboSexo->Text().trimmed().isEmpty())
        return falta(cboSexo, "el Sexo");
    // Refuses an empty mask, blanks and a date that does not exist, such as 31 February.
    if (TxtFechaAlt->Vacia() || TxtFechaAlt->Text().trimmed().isEmpty() || !ValidarFecha(TxtFechaAlt->Text()))
        return falta(TxtFechaAlt, "la Fecha de Nacimiento");
    if (CboApeNom->Text().trimmed().isEmpty())
        return falta(CboApeNom, "el Apellido y Nombre");
    if (cboTipoDoc->Text().trimmed().isEmpty())
        return falta(cboTipoDoc, "el Tipo de Documento");
    if (txtNroDoc->Text().trimmed().isEmpty())
        return falta(txtNroDoc, "el Número de Documento");
    // Aceptar by its Alt key leaves the focus in a date box, whose leaving
    // check then never ran: an impossible date counts as a missing one, here
    // and for the birth date above.
    if (TxtFechaAtencion->Vacia() || !ValidarFecha(TxtFechaAtencion->Text()))
        return falta(TxtFechaAtencion, "la fecha de atencion");
    // A typed name that matches no entry has index -1 and is refused, since the look-up below and
    // ValoresAmbulatorio need the code of a selected entry.
    if (cboProfesional->Text().trimmed().isEmpty() || cboProfesional->ListIndex() < 0)
        return falta(cboProfesional, "el Profesional");
    // Declared before p, which holds only a raw pointer to it, so the connection is destroyed
    // after its user.
    auto con = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = con.get();
    p.strTabla = QStringLiteral("PROFESIONAL");
    // Counts the professional's record only when it is inactive: 0 lets the visit pass, 1 refuses
    // it, and a negative count means the query failed.
    const qint32 desactivados = p.CantRegistrosC(QStringLiteral("c_profesional = ? and N_activo = '0'"),
                                                 {cboProfesional->ItemData(cboProfesional->ListIndex())});
    if (desactivados < 0) {
        // The check could not be made: the save does not go on without it.
        if (rechazado)
            *rechazado = true;
        return QString();
    }
    if (desactivados > 0)
        return falta(nullptr, "el profesional, ya que el mismo se encuentra Desactivado!");
    return QString();
}

// Gives the fourteen values of a visit row by position, with the key first and the active mark "1"
// last. Positions 6, 7 and 10 are null here; GuardarEditar replaces them with what is stored, so a
// value inserted in this list shifts those indexes. A professional must be selected, which the
// validation has made sure of.
QVariantList frmPrestacionesAmbulatorioABM::ValoresAmbulatorio(qint64 clave, const QString &beneficio,
                                                             const QString &parentesco, const QString &modalidad) const
{
    const QString orden = txtNroOrden->Text().trimmed();
    // A network code that is empty, zero or not a number is stored as null.
    return {QString::number(clave),
            strRedActual.toLongLong() > 0 ? QVariant(strRedActual) : QVariant(),
            strPrestadorActual,
            strBocaActual,
            QString::number(cboProfesional->ItemData(cboProfesional->ListIndex())),
            TxtFechaAtencion->Text(),
            QVariant(),
            QVariant(),
            modalidad.isEmpty() ? QVariant() : QVariant(modalidad),
            orden.isEmpty() ? QVariant() : QVariant(orden),
            QVariant(),
            beneficio,
            parentesco,
            QStringLiteral("1")};
}

// Runs the whole of Aceptar as one guarded step: deletion branches off first, then come the
// provider, the fields and the benefit number. Only after these pass is the beneficiary looked up
// and the save for the current action started. Each refusal returns before anything is written.
void frmPrestacionesAmbulatorioABM::cmdAceptar_Click()
{
    PasoVentana(this, [this] {
        // A deletion needs no field checks: a visit whose professional or
        // kinship was deactivated since must still be deletable.
        if (strAccion == QLatin1String("Eliminar")) {
            GuardarEliminar();
            return;
        }
        const bool escribe = strAccion == QLatin1String("Nuevo") || strAccion == QLatin1String("Editar");
        if (escribe && strPrestadorActual == QLatin1String("_")) {
            MsgBox(kSinPrestador, vbOKOnly | vbInformation);
            return;
        }
        // The two results are read in turn: rechazado means the matter is already dealt with,
        // while a text still has to be shown to the user.
        bool rechazado = false;
        const QString falta = ValidarDatosAmbulatorio(&rechazado);
        if (rechazado)
            return;
        if (!falta.isEmpty()) {
            MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly | vbInformation,
                   QStringLiteral("Validación de Datos"));
            return;
        }
        // A result of 0 means the number failed its check, and the focus returns to it for
        // correction.
        if (ValidarBeneficio(cboBeneficio->Text()) == 0) {
            MsgBox(TresLineasBeneficio(), vbOKOnly);
            Foco(cboBeneficio);
            return;
        }
        // Cleared before the look-up, so a search that fails leaves no code from the previous
        // beneficiary behind.
        IntCodBeneficio.clear();
        auto con = AbrirConexion(strConexion);
        const QString parentesco = TxtParentesco->Text();
        const QString modalidad = cboModPrestacion->ListIndex() >= 0
                                      ? QString::number(cboModPrestacion->ItemData(cboModPrestacion->ListIndex()))
                                      : QString();
        ResolucionAfiliado par;
        // False here means the look-up failed, not that the beneficiary is unknown; an unknown one
        // goes on with Afiliado false.
        if (!BuscarParAfiliado(*con, cboBeneficio->Text(), parentesco, &par))
            return;
        // Afiliado decides what the save does: true keeps the codes found here, false makes
        // ResolverBeneficiario find or create the beneficiary inside the transaction.
        Afiliado = par.afiliadoExistente;
        IntCodBeneficio = Afiliado ? par.beneficio : QString();
        strCodParentesco = Afiliado ? par.parentesco : QString();
        if (strAccion == QLatin1String("Nuevo"))
            GuardarNuevo(*con, parentesco, modalidad);
        else if (strAccion == QLatin1String("Editar"))
            GuardarEditar(*con, parentesco, modalidad);
        else
            Afiliado = false;
    }, kNombre);
}

// Stores a new visit in two stages. Cheap checks run first and may speak to the user; then one
// transaction resolves the beneficiary, takes the next key, repeats the one-visit check and
// inserts. Inside the transaction refusals are only noted in rechazo, and they are shown once it
// has ended. The window's codes change only after success.
bool frmPrestacionesAmbulatorioABM::GuardarNuevo(Conexion &con, const QString &parentesco, const QString &modalidad)
{
    const QString beneficio = cboBeneficio->Text();
    const QDate fecha = LeerFechaHora(TxtFechaAtencion->Text()).date();
    // This condition and the values below serve both the early check and the locked one, so the
    // two cannot drift apart. The values must keep the order of the placeholders.
    const QString condicionDia =
        QStringLiteral("id_beneficio = ? AND id_parentesco = ? AND f_fecha_atencion = ? AND c_prestador = ?");
    const QVariantList valoresDia{beneficio, parentesco, fecha, strPrestadorActual};
    auto mensajeDia = [&] {
        MsgBox(QStringLiteral("El Beneficiario: ") + beneficio +
                   QStringLiteral(" ya tiene registrado un Ambulatorio para la fecha: ") + TxtFechaAtencion->Text() +
                   QStringLiteral("\r\nPor favor revise los datos ingresados."),
               vbOKOnly | vbInformation);
        CmdBusca1->setEnabled(true);
    };
    // One visit per beneficiary, day and provider: asked before anything is
    // locked, and asked again under lock inside the save.
    {
        // A connection of its own, closed at the end of this block and therefore before the save
        // starts.
        auto dia = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = dia.get();
        p.strTabla = QStringLiteral("AMBULATORIO");
        const qint32 visitas = p.CantRegistrosC(condicionDia, valoresDia);
        // A failed count stops the save, because an existing visit could not be ruled out.
        if (visitas < 0)
            return false;
        if (visitas > 0) {
            mensajeDia();
            return false;
        }
    }
    const QString orden = txtNroOrden->Text().trimmed();
    auto rechazoOrden = [&] {
        MsgBox(QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada "),
               vbOKOnly | vbInformation, QStringLiteral("Validacion de Datos"));
        Foco(txtNroOrden);
    };
    // Mode 2 needs an order number. An empty text, "0" and "abc" are refused, since text that is
    // not a number converts to 0, while "15" passes. For other modes the number is optional.
    if (modalidad == QLatin1String("2") && (orden.isEmpty() || orden.toLongLong() == 0)) {
        rechazoOrden();
        return false;
    }

    // The beneficiary's data and the Afiliado flag are taken before the transaction, so its body
    // does not depend on later changes to them.
    const DatosAfiliado datos = fraAfiliado->Datos();
    ResolucionAfiliado r;
    Rechazo rechazo = Rechazo::Ninguno;
    qint64 clave = 0;
    QString beneficioGuardado = IntCodBeneficio;
    const bool afiliado = Afiliado;
    const bool ok = EjecutarGuardado(con, [&] {
        // The results are reset on entry, so a body run more than once would not report the
        // refusal or the beneficiary of an earlier run.
        rechazo = Rechazo::Ninguno;
        r = {};
        beneficioGuardado = IntCodBeneficio;
        // Comes before the insert because the row needs the benefit code that this step settles.
        // Being in the same transaction, a beneficiary created here disappears again if the visit
        // is refused.
        if (!ResolverBeneficiario(con, afiliado, datos, &r, &rechazo, &beneficioGuardado))
            return false;
        Prestacion p;
        p.conConexion = &con;
        p.strTabla = QStringLiteral("AMBULATORIO");
        p.strCampoCodigo = QStringLiteral("c_ambulatorio");
        // The key lock serialises the visits being stored: the one-visit
        // read after it sees what another workstation committed meanwhile.
        const qint32 maximo = p.Maximo();
        if (maximo < 0)
            return false;
        // The next key is the highest plus one, for example 42 after 41. Widening before the
        // addition keeps the largest 32-bit value from overflowing.
        clave = qint64(maximo) + 1;
        Prestacion d;
        d.conConexion = &con;
        d.strTabla = QStringLiteral("AMBULATORIO");
        d.strCamposTabla = QStringLiteral("c_ambulatorio");
        d.strCondicion = condicionDia;
        d.parametros = valoresDia;
        if (!d.SeleccionBloqueada())
            return false;
        // One row is enough to refuse the visit. Returning false rolls back what this body did,
        // and the message waits until after that.
        if (!d.regCampos->Eof()) {
            rechazo = Rechazo::Duplicado;
            return false;
        }
        p.propiedades = ValoresAmbulatorio(clave, beneficioGuardado, parentesco, modalidad);
        return p.Insertar();
    }, kNombre);
    // Messages are shown here, outside the transaction, so no lock is held while the user reads. A
    // failure with neither refusal gets no further words from this method.
    if (!ok) {
        if (rechazo == Rechazo::Duplicado) {
            MsgBox(QStringLiteral("Ya existe un Ambulatorio con estos datos"), vbOKOnly);
            CmdBusca1->setEnabled(true);
        } else if (rechazo == Rechazo::Resolucion) {
            MsgBox(r.rechazo, vbOKOnly);
        }
        return false;
    }
    // The window takes over the new codes only now; a failed save leaves it with those it had.
    intCodAmbulatorio = clave;
    IntCodBeneficio = beneficioGuardado;
    strCodParentesco = parentesco;
    // Only a beneficiary resolved in this save brings a person code in r. For one already loaded,
    // r is empty and the present code must stay.
    if (!afiliado)
        intCodPersona = r.persona;
    // The order counts: everything off first, then the buttons for adding details to the visit
    // just stored.
    DeshabilitarTodos();
    cmdNuevoDiagnosticos->setEnabled(true);
    cmdNuevoPracReal->setEnabled(true);
    cmdNuevoPracSol->setEnabled(true);
    cmdAceptar->setEnabled(false);
    Afiliado = false;
    return true;
}

// Updates the stored visit in one transaction: a changed date is checked against the performed
// practices, the beneficiary is resolved, the row is locked and read, and then it is rewritten as
// a whole. As for a new visit, refusals are noted inside and shown after the transaction, and the
// window's own codes and stored date move only on success.
bool frmPrestacionesAmbulatorioABM::GuardarEditar(Conexion &con, const QString &parentesco, const QString &modalidad)
{
    const QDate fecha = LeerFechaHora(TxtFechaAtencion->Text()).date();
    // Compares days without the hour, against the date stored when the visit was handed over or
    // last saved.
    const bool fechaCambiada = fecha != dtFechaAtencionAnterior;
    if (fechaCambiada)
        TabPresInt->setCurrentIndex(1);
    const QString orden = txtNroOrden->Text().trimmed();
    if (modalidad == QLatin1String("2") && (orden.isEmpty() || orden.toLongLong() == 0)) {
        MsgBox(QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada "),
               vbOKOnly | vbInformation, QStringLiteral("Validacion de Datos"));
        Foco(txtNroOrden);
        return false;
    }
    const DatosAfiliado datos = fraAfiliado->Datos();
    ResolucionAfiliado r;
    Rechazo rechazo = Rechazo::Ninguno;
    QString beneficioGuardado = IntCodBeneficio;
    const bool afiliado = Afiliado;
    // The key is fixed before the transaction, so the practice count, the locked read and the
    // update refer to the same visit.
    const qint64 clave = intCodAmbulatorio;
    const bool ok = EjecutarGuardado(con, [&] {
        rechazo = Rechazo::Ninguno;
        r = {};
        beneficioGuardado = IntCodBeneficio;
        Prestacion p;
        p.conConexion = &con;
        // A visit can move only to a day on which it has a performed practice. Moving it from 5 to
        // 6 March passes if a practice is dated the 6th at 10:30, because DATE drops the hour, and
        // is refused when the count is 0. An unchanged date skips the question.
        if (fechaCambiada) {
            p.strTabla = QStringLiteral("rel_practicasrealizadasxambulatorio");
            const qint32 practicas =
                p.CantRegistrosC(QStringLiteral("c_ambulatorio = ? AND DATE(f_fecha_practica) = ?"), {clave, fecha});
            if (practicas < 0)
                return false;
            if (practicas == 0) {
                rechazo = Rechazo::Fecha;
                return false;
            }
        }
        if (!ResolverBeneficiario(con, afiliado, datos, &r, &rechazo, &beneficioGuardado))
            return false;
        // The columns this window never shows keep what the imports stored.
        Prestacion q;
        q.conConexion = &con;
        q.strTabla = QStringLiteral("AMBULATORIO");
        q.strCamposTabla = QStringLiteral("vch_dato_aux1, vch_dato_aux2, id_tipo_atencion");
        q.strCondicion = QStringLiteral("c_ambulatorio = ?");
        q.parametros = {clave};
        // Reads the row under lock, so the values carried over below cannot be changed by another
        // workstation before the update.
        if (!q.SeleccionBloqueada())
            return false;
        // No row means the visit was deleted meanwhile; stopping here keeps the update from
        // passing for a success with nothing to change.
        if (q.regCampos->Eof()) {
            rechazo = Rechazo::Desaparecido;
            return false;
        }
        // Keeps a stored null as null, where plain text conversion would lose the difference from
        // an empty text.
        auto texto = [&](int i) {
            const Valor v = q.regCampos->Fields(i);
            return v.IsNull() ? QVariant() : QVariant(v.Texto());
        };
        QVariantList valores = ValoresAmbulatorio(clave, beneficioGuardado, parentesco, modalidad);
        // Positions 6, 7 and 10 of the row are the three columns selected above, in the same
        // order. Without these lines the update would overwrite them with null.
        valores[6] = texto(0);
        valores[7] = texto(1);
        valores[10] = texto(2);
        // p may still carry the table of the practice count, so the table, condition and
        // parameters are set again before the update.
        p.strTabla = QStringLiteral("AMBULATORIO");
        p.strCondicion = QStringLiteral("c_ambulatorio = ?");
        p.parametros = {clave};
        p.propiedades = valores;
        return p.Modificar();
    }, kNombre);
    if (!ok) {
        switch (rechazo) {
        case Rechazo::Fecha:
            MsgBox(QStringLiteral(" La fecha de Inicio no puede ser distinta a las  fechas de Practicas. por favor "
                                  "Verifique!"),
                   vbOKOnly | vbCritical, QStringLiteral("ERROR FECHA"));
            break;
        case Rechazo::Resolucion:
            MsgBox(r.rechazo, vbOKOnly);
            break;
        case Rechazo::Desaparecido:
            MsgBox(QStringLiteral("El Ambulatorio seleccionado ya no existe."), vbOKOnly | vbInformation);
            break;
        // A failure that left no refusal, such as a statement that did not run, gets no message
        // from this switch.
        default:
            break;
        }
        return false;
    }
    IntCodBeneficio = beneficioGuardado;
    strCodParentesco = parentesco;
    if (!afiliado)
        intCodPersona = r.persona;
    // From now on this is the stored date, so a further save of the same day skips the practice
    // check.
    dtFechaAtencionAnterior = fecha;
    DeshabilitarTodos();
    cmdAceptar->setEnabled(false);
    Afiliado = false;
    return true;
}

// Deletes the visit with its details in one transaction after the user confirms. Two flags tell
// the outcomes apart afterwards: the visit row could not be deleted, or it was already gone. True
// means the visit no longer exists, whoever deleted it.
bool frmPrestacionesAmbulatorioABM::GuardarEliminar()
{
    if (ConfirmarEliminacion(QStringLiteral("El Ambulatorio"), cboProfesional->Text().trimmed()) != vbYes)
        return false;
    auto con = AbrirConexion(strConexion);
    const qint64 clave = intCodAmbulatorio;
    bool fallaVisita = false;
    bool desaparecido = false;
    const bool ok = EjecutarGuardado(*con, [&] {
        fallaVisita = false;
        desaparecido = false;
        Prestacion p;
        p.conConexion = con.get();
        // The condition and key are set once and serve all four deletions; only the table name
        // changes between them.
        p.strCondicion = QStringLiteral("c_ambulatorio = ?");
        p.parametros = {clave};
        // Locked first: a visit another workstation deleted meanwhile is
        // reported, not deleted "again".
        const std::optional<bool> guardado =
            BloquearRegistro(*con, QStringLiteral("AMBULATORIO"), QStringLiteral("c_ambulatorio"), clave, kNombre);
        // An empty optional means the lock could not be obtained or asked for, which is a failure.
        // A value of false means the row does not exist.
        if (!guardado)
            return false;
        if (!*guardado) {
            desaparecido = true;
            return false;
        }
        // The detail rows go before the visit, so none is left pointing at a visit that is gone.
        // If one of these deletions fails, the rollback restores those already made.
        for (const char *tabla : {"rel_diagnosticosxambulatorio", "rel_practicasrealizadasxambulatorio",
                                  "rel_practicassolicitadasxambulatorio"}) {
            p.strTabla = QLatin1String(tabla);
            if (!p.EliminarFisico())
                return false;
        }
        p.strTabla = QStringLiteral("AMBULATORIO");
        if (!p.EliminarFisico()) {
            // Set only for the visit's own row; a failed detail deletion leaves both flags false
            // and ends without a message here.
            fallaVisita = true;
            return false;
        }
        return true;
    }, kNombre);
    // Releases the connection before a message box can keep it open while the user reads.
    con.reset();
    if (!ok) {
        if (fallaVisita)
            MsgBox(QStringLiteral("No se pudo eliminar el Ambulatorio. Comuníquese con el Administrador del Sistema."),
                   vbOKOnly);
        if (!desaparecido)
            return false;
        // Gone either way: the window has nothing left to show.
        MsgBox(QStringLiteral("El Ambulatorio seleccionado ya no existe."), vbOKOnly | vbInformation);
    }
    // Reached after a deletion and also when the visit was already gone: in both cases the window
    // is emptied for a new visit, so the old one cannot be acted on again.
    Nuevo();
    Afiliado = false;
    return true;
}

} // namespace vrd

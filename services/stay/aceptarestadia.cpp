// The stay's Aceptar, one flow for every kind: a deletion asks and deletes;
// otherwise the checks before the transaction (the required fields, what was
// typed, the discharge requirement and the beneficiary lookup), then the
// kind's save, whose refusals are shown after it rolled back.

#include "services/stay/aceptarestadia.h"

#include "beneficiaries/afiliados.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/rehabilitar.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "services/stay/ventanaestadia.h"

#include <QToolButton>

namespace vrd {

namespace {

const QString kHoraMayorA23 = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");

// An hour refused by the hour check: its box (when it has one), then the
// kind's own box (when it adds one), the focus on the hour's box.
RechazoAceptar HoraRechazada(const QString &mensaje, bool propio, CampoAceptar campo)
{
    // avisos can end up with one or two boxes: the hour check's message comes first and the fixed
    // text second, each only when it applies.
    RechazoAceptar r;
    r.rechaza = true;
    if (!mensaje.isEmpty())
        r.avisos.append({mensaje, vbInformation | vbOKOnly, {}});
    if (propio)
        r.avisos.append({kHoraMayorA23, vbOKOnly, {}});
    r.foco = campo;
    return r;
}

RechazoAceptar Rechazo(const QString &texto, int estilo, CampoAceptar foco = CampoAceptar::Ninguno)
{
    RechazoAceptar r;
    r.rechaza = true;
    r.avisos.append({texto, estilo, {}});
    r.foco = foco;
    return r;
}

} // namespace

// Stops at the first refusal, so the order of the blocks decides which message the user sees.
// Changes already made to *v remain even when a later check refuses.
RechazoAceptar PrimerRechazoAceptar(const ChequeosAceptarEstadia &c, ValoresAceptarEstadia *v)
{
    if (!ValidarFecha(v->fechaIngreso))
        return Rechazo(QStringLiteral("Fecha de Ingreso Inválida."), vbOKOnly | c.iconoFechaIngreso,
                       CampoAceptar::FechaIngreso);
    const QString hora = v->horaIngreso.trimmed();
    const QString mensajeHora = MensajeHoraInvalida(hora);
    if (c.reglaHora == ReglaHoraIngreso::CincoCaracteres) {
        // The length is taken after trimming: "9:30" has four characters and is refused here,
        // before mensajeHora is looked at, and the box goes back to "00:00" with no focus change.
        if (hora.size() != 5) {
            RechazoAceptar r = Rechazo(QStringLiteral("El Formato para la hora es HH:MM"), vbOKOnly);
            r.reescribe = CampoAceptar::HoraIngreso;
            r.texto = QStringLiteral("00:00");
            return r;
        }
        // "24:00" is refused even if mensajeHora is empty; in that case only the kind's own box is
        // shown.
        const bool veinticuatro = hora == QLatin1String("24:00");
        if (!mensajeHora.isEmpty() || veinticuatro)
            return HoraRechazada(mensajeHora, veinticuatro, CampoAceptar::HoraIngreso);
    } else if (!mensajeHora.isEmpty() || v->horaIngreso.left(2).toInt() > 23) {
        // The number test catches hours that mensajeHora lets through: "24:30" gives 24, over 23.
        // Text that is no number gives 0 and so depends on mensajeHora alone.
        return HoraRechazada(mensajeHora, true, CampoAceptar::HoraIngreso);
    }
    // Done before the discharge hour is checked and compared, so both steps work with "00:00". The
    // date is left as typed.
    if (c.egresoCompleto && v->horaEgreso == QLatin1String("24:00"))
        v->horaEgreso = QStringLiteral("00:00");
    // A typed discharge date is checked for every kind, also for those without egresoCompleto; an
    // empty box is no refusal here.
    if (!v->egresoVacio && !ValidarFecha(v->fechaEgreso))
        return Rechazo(c.textoFechaEgreso, c.estiloFechaEgreso, CampoAceptar::FechaEgreso);
    if (c.egresoCompleto) {
        if (!v->egresoVacio) {
            const QString mensaje = MensajeHoraInvalida(v->horaEgreso.trimmed());
            if (!mensaje.isEmpty())
                return HoraRechazada(mensaje, true, CampoAceptar::HoraEgreso);
            // Date and hour are joined into one text for each end, and the two are compared as
            // texts. This orders them by time only while TextoFechaSql puts year, month and day in
            // that order with fixed widths, so a change of its format would break the check.
            const QString egreso =
                TextoFechaSql(LeerFechaHora(v->fechaEgreso.trimmed()).date()) + v->horaEgreso.trimmed();
            const QString ingreso = TextoFechaSql(LeerFechaHora(v->fechaIngreso.trimmed()).date()) + hora;
            // Equal moments are refused too: a discharge at the very minute of the admission does
            // not pass.
            if (egreso <= ingreso)
                return Rechazo(QStringLiteral("La Fecha y hora de Egreso debe ser mayor a la de Ingreso."), vbOKOnly);
            if (!v->motivoEgreso)
                return Rechazo(QStringLiteral("Debe Ingresar Motivo de Egreso."), vbOKOnly);
        } else if (v->motivoEgreso) {
            return Rechazo(QStringLiteral("Debe Ingresar la Fecha  del Egreso."), vbOKOnly);
        }
    }
    // A lone "_" counts as no provider, besides whatever SinAsignar recognises.
    if (v->prestador == QLatin1String("_") || SinAsignar(v->prestador))
        return Rechazo(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly | vbInformation);
    // The CUIT is optional: blanks skip the check and leave the text untouched.
    if (!v->cuit.trimmed().isEmpty()) {
        QString mensaje;
        const QString cuit = FormatearCuit(v->cuit, &mensaje);
        // An empty result is how FormatearCuit reports a refusal, with the reason in mensaje.
        // Since r.texto is left empty, reescribe makes Validar clear the box.
        if (cuit.isEmpty()) {
            RechazoAceptar r;
            r.rechaza = true;
            r.avisos.append({mensaje, vbOKOnly, QStringLiteral("Error en el C.U.I.T.")});
            r.reescribe = CampoAceptar::Cuit;
            r.foco = CampoAceptar::Cuit;
            return r;
        }
        v->cuit = cuit;
    }
    return {};
}

// ---------------------------------------------------------------------------
// The window's part.

ValoresAceptarEstadia VentanaEstadia::ValoresAceptar() const
{
    // Copies the controls into plain values, so that PrimerRechazoAceptar can run without touching
    // a widget.
    ValoresAceptarEstadia v;
    v.fechaIngreso = txtFecIngreso->Text();
    v.horaIngreso = txtHoraIng->Text();
    v.fechaEgreso = txtFecEgreso->Text();
    v.horaEgreso = txtHoraEgr->Text();
    v.egresoVacio = txtFecEgreso->Vacia();
    v.motivoEgreso = cboMotEgreso->ListIndex() >= 0;
    v.prestador = Valores().strPrestadorActual;
    // txtCUIT is null in a kind without that box; cuit then stays empty and its check is skipped.
    if (txtCUIT)
        v.cuit = txtCUIT->Text();
    return v;
}

// The answer may be null, for Ninguno and for Cuit in a kind without that box.
QWidget *VentanaEstadia::ControlAceptar(CampoAceptar campo) const
{
    switch (campo) {
    case CampoAceptar::FechaIngreso: return txtFecIngreso;
    case CampoAceptar::HoraIngreso: return txtHoraIng;
    case CampoAceptar::FechaEgreso: return txtFecEgreso;
    case CampoAceptar::HoraEgreso: return txtHoraEgr;
    case CampoAceptar::Cuit: return txtCUIT;
    case CampoAceptar::Ninguno: break;
    }
    return nullptr;
}

// Answers the name of the first missing field, or an empty text. Empty does not mean that all is
// well: fallo is set for an unknown kinship or a failed query, and sinRespuesta for the failed
// query alone, so a caller must look at all three.
QString VentanaEstadia::ValidarCamposObligatorios(bool *fallo, bool *sinRespuesta)
{
    if (sinRespuesta)
        *sinRespuesta = false;
    const ChequeosAceptarEstadia &c = m_ajustes.aceptar;
    if (fallo)
        *fallo = false;
    // A blank masked box still holds its mask, so it is compared with TextoVacio and not with an
    // empty text.
    auto vacia = [](const CajaMascara *caja) { return caja->Text().trimmed() == caja->TextoVacio(); };
    auto falta = [](QWidget *campo, const char *texto) {
        Foco(campo);
        return QString::fromUtf8(texto);
    };
    // The admission date is asked at one of two places, here or after the document number,
    // depending on ingresoPrimero; the two conditions exclude each other.
    if (c.ingresoPrimero && vacia(txtFecIngreso))
        return falta(txtFecIngreso, "la Fecha de Ingreso");
    if (cboBeneficio->Text().trimmed().isEmpty())
        return falta(cboBeneficio, "el Beneficio");
    if (TxtParentesco->Text().trimmed().isEmpty())
        return falta(TxtParentesco, "el Parentesco");
    const Existencia parentesco =
        ExisteParentesco(c.parentescoHastaGuion ? ParentescoMostrado() : TxtParentesco->Text());
    if (parentesco == Existencia::Fallo) {
        // It could not be asked, and that was shown: the save stops here.
        if (fallo)
            *fallo = true;
        if (sinRespuesta)
            *sinRespuesta = true;
        return QString();
    }
    if (parentesco == Existencia::NoExiste) {
        MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
        Foco(TxtParentesco);
        // Set even where the kinship is only a warning; Validar weighs it against
        // parentescoDesconocidoDetiene.
        if (fallo)
            *fallo = true;
        // Where an unknown kinship is only a warning, a stored pair keeps
        // working (the save refuses creating a beneficiary with it) and the
        // later fields are still examined.
        if (c.parentescoDesconocidoDetiene)
            return QString();
    }
    if (cboSexo->Text().trimmed().isEmpty())
        return falta(cboSexo, "el Sexo");
    if (vacia(TxtFechaAlt))
        return falta(TxtFechaAlt, "la Fecha de Nacimiento");
    if (CboApeNom->Text().trimmed().isEmpty())
        return falta(CboApeNom, "el Apellido y Nombre");
    if (cboTipoDoc->Text().trimmed().isEmpty())
        return falta(cboTipoDoc, "el Tipo de Documento");
    if (txtNroDoc->Text().trimmed().isEmpty())
        return falta(txtNroDoc, "el Número de Documento");
    if (!c.ingresoPrimero && vacia(txtFecIngreso))
        return falta(txtFecIngreso, "la Fecha de Ingreso");
    if (cboModPrestacion->Text().trimmed().isEmpty())
        return falta(cboModPrestacion, "la Modalidad de Prestación");
    return QString();
}

// With escribe false only the required fields are examined, and nothing typed is checked or
// rewritten.
bool VentanaEstadia::Validar(bool escribe)
{
    const ChequeosAceptarEstadia &c = m_ajustes.aceptar;
    bool fallo = false;
    bool sinRespuesta = false;
    const QString falta = ValidarCamposObligatorios(&fallo, &sinRespuesta);
    if (!falta.isEmpty())
        MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly | vbInformation, c.tituloFaltante);
    // sinRespuesta stops every kind, because an unanswered query says nothing about the kinship;
    // fallo alone stops only the kinds that refuse an unknown one.
    if (!falta.isEmpty() || sinRespuesta || (fallo && c.parentescoDesconocidoDetiene))
        return false;
    if (escribe) {
        // The values as read are kept beside the working copy, so that only a box whose value the
        // checks changed is written back.
        const ValoresAceptarEstadia leidos = ValoresAceptar();
        ValoresAceptarEstadia v = leidos;
        const RechazoAceptar r = PrimerRechazoAceptar(c, &v);
        if (v.horaEgreso != leidos.horaEgreso)
            txtHoraEgr->setText(v.horaEgreso);
        if (txtCUIT && v.cuit != leidos.cuit)
            txtCUIT->setText(v.cuit);
        if (r.rechaza) {
            for (const AvisoAceptar &a : r.avisos)
                MsgBox(a.texto, a.estilo, a.titulo);
            // The control may be a plain or a masked box, hence the two casts. A null control
            // fails both, so a refusal without reescribe replaces no text.
            if (auto *caja = qobject_cast<CajaTexto *>(ControlAceptar(r.reescribe)))
                caja->setText(r.texto);
            else if (auto *mascara = qobject_cast<CajaMascara *>(ControlAceptar(r.reescribe)))
                mascara->setText(r.texto);
            Foco(ControlAceptar(r.foco));
            return false;
        }
    }
    return true;
}

bool VentanaEstadia::ChequearEgreso(Conexion &con)
{
    // Without a discharge date the answer is true and the stored diagnoses are not read.
    return txtFecEgreso->Vacia() || EgresoConDiagnosticosPrincipales(con);
}

void VentanaEstadia::cmdAceptar_Click()
{
    PasoVentana(
        this,
        [this] {
            const ChequeosAceptarEstadia &c = m_ajustes.aceptar;
            // The mode is read once, and the whole flow keeps to that reading.
            const Modo modo = ModoActual();
            // A deletion asks and deletes: the field checks would keep an imported
            // or half-discharged stay from ever being deleted.
            if (modo == Modo::Eliminar) {
                GuardarEliminar();
                return;
            }
            const bool escribe = modo == Modo::Nuevo || modo == Modo::Editar;
            if (!escribe && !c.revisaSinEscribir) {
                EstadoFinal();
                return;
            }
            // The beneficiary search is off while the stay is checked and
            // saved, and stays off only once it is stored (or checked, when
            // nothing is written): a refused or failed save leaves it as it was.
            Rehabilitar busqueda(c.bloqueaBusqueda && CmdBusca1->isEnabled() ? CmdBusca1 : nullptr);
            if (!Validar(escribe))
                return;
            // With nothing to write, passing Validar is enough for the button to stay off, even if
            // the discharge check or the lookup below refuses.
            if (!escribe)
                busqueda.Soltar();
            // Opened only after the typed values pass; the discharge check, the beneficiary lookup
            // and the save then share this connection.
            auto con = AbrirConexion(strConexion);
            // Read once, so that the lookup and the save work with the same kinship.
            const QString parentesco = ParentescoMostrado();
            if (c.egresoAntesDelAfiliado && !ChequearEgreso(*con))
                return;
            if (!BuscarAfiliado(*con, parentesco))
                return;
            if (!c.egresoAntesDelAfiliado && !ChequearEgreso(*con))
                return;
            const bool nueva = modo == Modo::Nuevo;
            // A failed save returns with the window still in its mode, and busqueda, not released,
            // gives the search button back.
            if (escribe && !Guardar(*con, nueva, parentesco))
                return;
            busqueda.Soltar();
            // The end state is skipped in one case only: a new stay of a kind with
            // nuevaSigueAbierta. Edits and modes that write nothing reach it.
            if (!escribe || !(nueva && c.nuevaSigueAbierta))
                EstadoFinal();
        },
        m_ajustes.nombre);
}

} // namespace vrd

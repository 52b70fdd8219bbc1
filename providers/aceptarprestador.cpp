// The provider record's Accept: the checks before the save, the save through
// the runner (providers/datosprestador.h), and the boxes and the window's state
// after it ended.

#include "core/conexion.h"
#include "core/destinopendiente.h"
#include "core/filasguardadas.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/registroventana.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "providers/bloquedomicilio.h"
#include "providers/datosprestador.h"
#include "providers/frmprestadorabm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace vrd {

namespace {

// A refusal as the window shows it: its text, its box and the field it names,
// where the focus goes so that the clerk mends it at once.
struct AvisoRechazo {
    QString texto;
    int estilo = vbOKOnly;
    QWidget *campo = nullptr;
};

AvisoRechazo Aviso(const frmPrestadorABM &f, RechazoPrestador rechazo, bool nuevo)
{
    switch (rechazo) {
    case RechazoPrestador::Instalacion:
        return {QStringLiteral("Ya existe un NRO de Instalacion con ese Número."), nuevo ? vbInformation : vbOKOnly,
                f.TxtIdInstala};
    case RechazoPrestador::Cuit:
        return {QStringLiteral("Ya existe un CUIT con ese Número."), nuevo ? vbOKOnly : vbInformation, f.txtCUIT};
    case RechazoPrestador::Numero:
        return {QStringLiteral("Ya existe un Prestador con ese Numero."), vbOKOnly, f.txtNroPrestador};
    case RechazoPrestador::Red: return {QStringLiteral("Ya existe esa Red como Prestador."), vbOKOnly, f.cboPrestador};
    case RechazoPrestador::Profesional:
        return {QStringLiteral("Ya existe ese Profesional como Prestador."), vbOKOnly, f.cboPrestador};
    case RechazoPrestador::Relacion:
        return {QStringLiteral("Ya existe ese Profesional relacionado con el Prestador."), vbOKOnly, f.cboPrestador};
    case RechazoPrestador::Denominacion:
        return {QStringLiteral("Ya existe esa Institucion como Prestador con esa Denominación."), vbOKOnly,
                f.txtDenSocial};
    case RechazoPrestador::DadoDeBaja: return {MensajeRegistroEliminado(), vbInformation};
    case RechazoPrestador::Modificado: return {MensajeRegistroModificado(), vbInformation};
    case RechazoPrestador::Ninguno: break;
    }
    return {};
}

} // namespace

QString frmPrestadorABM::RegistroGuardado(const QString &que) const
{
    return RegistroDeVentana(this, {strAccionPrestador, que, intCodPrestadorABM},
                             OrigenDe(strAccionPrestador == QLatin1String("Nuevo")));
}

QString frmPrestadorABM::RegistroBorrado(const QString &tabla, const QVariant &clave) const
{
    return RegistroDeBorrado(this, tabla, {QStringLiteral("Eliminar"), intCodPrestadorABM, clave});
}

void frmPrestadorABM::FilasDelPrestador(qint32 prestador)
{
    FilasDelRegistro(QStringLiteral("PRESTADOR"), {QStringLiteral("C_PRESTADOR")}, {prestador},
                     QStringLiteral("N_ACTIVO"));
}

bool frmPrestadorABM::GuardarEnPaso(const QString &registro, const std::function<bool(Conexion &)> &cuerpo,
                                    const EntregasGuardado &entregas)
{
    bool ok = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        ok = EjecutarGuardado(
            *conexion, [&] { return cuerpo(*conexion); }, NombreObjeto, registro, entregas);
    });
    return ok;
}

void frmPrestadorABM::cmdAceptar_Click()
{
    if (!chkActivo->isChecked())
        return;
    if (cboTipoPrestador->ListIndex() < 0) {
        MsgBox(QStringLiteral("Debe Seleccionar el Tipo de Prestador."), vbOKOnly);
        return;
    }
    strTipoPrestador = cboTipoPrestador->Text().section(QLatin1Char('_'), 0, 0).trimmed();
    const QString modo = strAccionPrestador;

    // A deactivation needs only the active flag and the kind: what it touches
    // is the stored provider, whatever its stored e-mail, CUIT or professional.
    if (modo == QLatin1String("Eliminar")) {
        if (GuardarBaja() && !Cerrada()) {
            LimpiarFormulario();
            PasoFinal();
        }
        return;
    }

    const QString falta = ValidarDatosPrestador();
    if (!falta.isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar ") + falta, vbOKOnly);
        return;
    }
    if (modo == QLatin1String("Editar")) {
        // The kind and the professional or network cannot change in an edit.
        intCodRedProf = m_redProfGuardado;
        if (intCodRedProf == 0 && strTipoPrestador != QLatin1String("2") && cboPrestador->ListIndex() >= 0)
            intCodRedProf = cboPrestador->ItemData(cboPrestador->ListIndex());
    } else {
        intCodRedProf = cboPrestador->ListIndex() >= 0 ? cboPrestador->ItemData(cboPrestador->ListIndex()) : 0;
    }
    if (intCodRedProf == 0 && strTipoPrestador != QLatin1String("2")) {
        MsgBox(QStringLiteral("Debe Seleccionar el Profesional."), vbOKOnly);
        return;
    }
    const qint32 iva = cboTipoIva->ListIndex() >= 0 ? cboTipoIva->ItemData(cboTipoIva->ListIndex()) : 0;
    strCodIva = iva == 0 ? QString() : QString::number(iva);
    QString npostal;
    if (!TxtCuGeo->Text().trimmed().isEmpty() && !domicilio->strNpostal.isEmpty())
        npostal = domicilio->strNpostal;
    else if (modo == QLatin1String("Editar") && !m_npostalGuardado.isEmpty())
        npostal = m_npostalGuardado;
    if (!ValidarEmail(txtEmail->Text())) {
        MsgBox(QStringLiteral("Email Invalido."), vbOKOnly);
        return;
    }
    PrestadorId = 0;
    txtCUIT->setText(ValidarCuit(txtCUIT->Text()));
    if (txtCUIT->Text().isEmpty())
        return;
    const QString cuit = txtCUIT->Text().trimmed();

    bool guardado = true;
    if (modo == QLatin1String("Nuevo") || modo == QLatin1String("Editar"))
        guardado = GuardarPrestador(modo == QLatin1String("Nuevo"), cuit, npostal);
    if (!guardado || Cerrada())
        return;
    if (modo == QLatin1String("Nuevo") || modo == QLatin1String("Editar")) {
        HabilitarDatos(false);
        for (QWidget *w : std::initializer_list<QWidget *>{frBocas, frConvenios, frImpuestos, frInstitucion, frModulos,
                                                           frPrincipal, frProfesional})
            w->setEnabled(true);
        if (modo == QLatin1String("Nuevo"))
            chkActivo->setChecked(true);
    }
    PasoFinal();
}

// The closing step of every Accept that did not stop.
void frmPrestadorABM::PasoFinal()
{
    HabilitarBotones(true);
    cmdAceptar->setEnabled(false);
    cmdNuevo->setEnabled(true);
    for (QPushButton *b : BotonesPestanas())
        b->setEnabled(true);
    ConstruirGrillaProfesional();
}

// Nuevo and Editar: the values as the window shows them, saved in one
// transaction; what the save left is what the window keeps from now on.
bool frmPrestadorABM::GuardarPrestador(bool nuevo, const QString &cuit, const QString &npostal)
{
    DatosPrestador d;
    d.objeto = NombreObjeto;
    d.tipo = strTipoPrestador;
    d.clave = nuevo ? 0 : intCodPrestadorABM;
    d.redProf = intCodRedProf;
    d.numero = txtNroPrestador->Text();
    d.sap = txtSap->Text();
    d.instalacion = TxtIdInstala->Text();
    d.iva = strCodIva;
    d.medico = chkMedico->isChecked();
    d.email = txtEmail->Text();
    d.cuit = cuit;
    d.denominacion = txtDenSocial->Text();
    d.calle = txtCalle->Text();
    d.puerta = txtPuerta->Text();
    d.piso = txtPiso->Text();
    d.depto = txtDepto->Text();
    d.telefono = txtTelefono->Text();
    d.npostal = npostal;
    ResultadoPrestador r;
    const bool ok = GuardarEnPaso(
        RegistroGuardado(QStringLiteral("Prestador")),
        [&](Conexion &conexion) {
            // What the window holds as stored, taken once an earlier save of
            // it left unknown is learnt: stored, it holds what that one left.
            // The number the provider was opened with: the search's, or the
            // stored one.
            d.cuitMostrado = IntCuit.isEmpty() ? m_cuitCargado : IntCuit;
            d.codigoCuit = intCodCuit;
            d.leidoPrestador = m_leidoPrestador;
            d.leidoSubtipo = m_leidoSubtipo;
            return nuevo ? GuardarPrestadorNuevo(conexion, d, &r) : GuardarPrestadorEditado(conexion, d, &r);
        },
        EntregasGuardado(r));
    if (!ok && !nuevo && GuardadoIncierto())
        SeguirSiQuedoGuardado(this, [this, r, cuit] { TrasGuardarEdicion(r, cuit); });
    if (Cerrada())
        return false;
    if (ok) {
        if (nuevo) {
            m_leidoPrestador = r.leidoPrestador;
            m_leidoSubtipo = r.leidoSubtipo;
            intCodPrestadorABM = r.clave;
            intCodCuit = r.codigoCuit;
        } else {
            TrasGuardarEdicion(r, cuit);
        }
        return true;
    }
    if (r.rechazo != RechazoPrestador::Ninguno) {
        const AvisoRechazo aviso = Aviso(*this, r.rechazo, nuevo);
        MsgBox(aviso.texto, aviso.estilo);
        Foco(aviso.campo);
        return false;
    }
    // Nothing stored for a cause that passes (the clerk said Cancelar to
    // trying again): what was typed stays for the next Aceptar.
    if (!r.quedar && !GuardadoPorReintentar())
        cmdCerrar_Click();
    return false;
}

void frmPrestadorABM::TrasGuardarEdicion(const ResultadoPrestador &r, const QString &cuit)
{
    m_leidoPrestador = r.leidoPrestador;
    m_leidoSubtipo = r.leidoSubtipo;
    intCodCuit = r.codigoCuit;
    m_cuitCargado = cuit;
    IntCuit.clear();
}

bool frmPrestadorABM::GuardarBaja()
{
    const QString registro = RegistroBorrado(QStringLiteral("PRESTADOR"));
    bool confirmada = false;
    if (!PasoVentana(this, [&] {
            confirmada = ConfirmarBorrado(strConexion, NombreObjeto, registro, [] {
                return MsgBox(QStringLiteral("Está por Eliminar el Prestador seleccionada. ¿Desea continuar?"),
                              vbYesNo + vbQuestion, QStringLiteral("Atención")) == vbYes;
            });
        }))
        return false;
    if (!confirmada) {
        // A deletion whose fate is still unknown keeps the window, for the
        // clerk's next Aceptar to learn it; a No goes back to the search.
        if (!DestinoSinDecir(NombreObjeto, registro) && Unload())
            PasoVentana(nullptr, [] { AbrirVentana(QStringLiteral("frmPrestadoresBúsqueda")); });
        return false;
    }
    const QString tipo = cboTipoPrestador->Text().left(1);
    const qint32 clave = intCodPrestadorABM;
    const bool ok =
        GuardarEnPaso(registro, [&](Conexion &conexion) { return EliminarPrestador(conexion, tipo, clave); });
    if (Cerrada())
        return false;
    if (!ok && !GuardadoPorReintentar())
        cmdCerrar_Click();
    return ok;
}

} // namespace vrd

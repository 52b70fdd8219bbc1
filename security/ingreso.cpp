// The sign-in checks of frmLogin and its lock timer.

#include "security/frmcambiarcontrasena.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/politicacuenta.h"
#include "security/principal.h"
#include "security/sesion.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/foco.h"
#include "core/ui/errorventana.h"
#include "core/valores.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace vrd {

namespace {

const QString kTablaUsuarios = QStringLiteral("USUARIOSVORDANES");
const QString kCondicionUsuario = QStringLiteral("ni_codusuario = ?");
const QString kMensajeBloqueada =
    QStringLiteral("La cuenta ha sido bloqueada, por favor comuníquese con el Administrador del Sistema.");
const QString kMensajeCierre = QStringLiteral("El sistema se cerrara automaticamente");

// Whether a flag column of the row read holds 1 (NULL, and no row, do not).
bool Marcada(const Recordset &rs, int campo)
{
    return !rs.Eof() && rs.Fields(campo).Entero() == 1;
}

} // namespace

frmLogin::Resultado frmLogin::Aceptar()
{
    // A successful sign-in is being handed over: a second Accept would find
    // the user's own new session open.
    if (!bHabilitarAceptar)
        return Resultado::Rechazo;
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
    FijarUsuarioConSesion(0);
    m_claveCambiada = false;
    const QString usuario = txtNombreUsuario->text().trimmed();
    const QString clave = txtClaveAcceso->text().trimmed();
    if (usuario.isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar el Nombre de Usuario."), vbOKOnly | vbInformation);
        Foco(txtNombreUsuario);
        return Resultado::Rechazo;
    }

    const QPointer<frmLogin> yo(this);
    Resultado resultado = Resultado::Rechazo;
    for (;;) {
        try {
            auto conexion = AbrirConexion(strConexion);
            resultado = AceptarEnConexion(*conexion, usuario, clave);
            break;
        } catch (const ErrorVrd &e) {
            // Nothing of this attempt was committed: the guards rolled it back.
            const short respuesta = ManejarErrorFormulario(this, e);
            if (respuesta == kReintentar && yo)
                continue;
            return respuesta == kTerminar ? Resultado::Fin : Resultado::Rechazo;
        }
    }
    if (resultado != Resultado::Exito || !yo)
        return resultado;
    // Asked for with "Cambiar Clave": offered now that the user is signed in,
    // and left with Cancelar; a change forced by the policy already took place.
    if (chkCambiarClave->isChecked() && !m_claveCambiada) {
        frmCambiarContrasena cambiar(isVisible() ? this : nullptr);
        cambiar.Cargar();
        cambiar.strClaveActual = clave;
        cambiar.exec();
        if (!yo)
            return Resultado::Fin;
    }

    bHabilitarAceptar = false;
    cmdAceptar->setEnabled(false);
    if (PuertoPrincipal *principal = Principal(); principal && !principal->MostrarPrincipal()) {
        // The main window's load ended the program or closed itself.
        if (yo) {
            bHabilitarAceptar = true;
            cmdAceptar->setEnabled(true);
        }
        return Resultado::Fin;
    }
    AbrirCargador(usuario);
    return Resultado::Exito;
}

namespace {

// What the sign-in's transaction found. Every box that follows from it is shown
// after that transaction ended, so that no other workstation waits on a user's
// row while somebody reads a message.
enum class Hallazgo {
    Ninguno,          // a failure, already reported
    NombreIncorrecto, // the account is gone or inactive by now
    ClaveIncorrecta,  // the failed attempt was counted
    Bloqueo,          // ... and it locked the account
    SesionAbierta,
    SesionDefault, // the default user's own session: ask before taking it over
    Deshabilitada,
    Bloqueada,
    DebeCambiar,
    Expirada,
    Ingreso,
};

struct PasoIngreso {
    qint32 codigo = 0;
    Conexion *candado = nullptr; // the connection that holds the session's lock once taken
    QString clave;
    bool restablecer = false;     // the default user agreed to take over its session
    bool claveVerificada = false; // proven already, by a forced change just stored
};

struct ResultadoIngreso {
    Hallazgo que = Hallazgo::Ninguno;
    qint64 diasAviso = 0; // 1 to 5: the password expires that many days from now
    bool bloqueoPermanente = false;
    qint64 cuentaBloqueo = 0; // the failed attempts that locked the account
    std::optional<qint32> bloqueoCantMin;
};

// The body of the sign-in's transaction. Its first statement locks the user's
// row and holds it to the commit, so that two workstations cannot both find
// the user not connected, nor both count the same failed attempt; every read
// after it sees what others committed before the lock was granted.
bool CuerpoIngreso(Conexion &conexion, const PasoIngreso &p, ResultadoIngreso &r)
{
    using P = PoliticaCuenta;
    r = ResultadoIngreso{};
    UsuarioTevan u;
    u.conConexion = &conexion;
    u.strTabla = kTablaUsuarios;
    u.strCamposTabla =
        QStringLiteral("ni_cantlogs, ni_conectado, ni_default, ni_cuentadeshab, ni_cuentabloqueada, da_fechaprimerlog");
    u.strCondicion = QStringLiteral("ni_codusuario = ? AND ni_activo = 1");
    u.strOrden.clear();
    u.parametros = {p.codigo};
    if (!u.SeleccionBloqueada())
        return false;
    const RecordsetPtr fila = u.regCampos;
    if (fila->Eof()) {
        r.que = Hallazgo::NombreIncorrecto;
        return false;
    }

    QDate fechaServidor;
    PoliticaCuenta politica;
    if (!LeerFechaServidor(u, &fechaServidor) || !LeerPoliticaCuenta(u, &politica))
        return false;

    // The password, compared exactly with what is stored.
    if (!p.claveVerificada) {
        if (!Seleccionar(u, kTablaUsuarios, QStringLiteral("ni_codusuario"),
                         QStringLiteral("vch_password = ? AND ni_codusuario = ?"), {p.clave, p.codigo}))
            return false;
        if (u.regCampos->Eof()) {
            // Counted from the locked row: parallel attempts each add one.
            const qint64 anteriores = fila->Fields(0).Entero();
            const short cuenta = anteriores <= 0 ? short(1) : short(std::min<qint64>(anteriores + 1, 32767));
            ElegirUsuario(u, p.codigo);
            if (!u.ActualizarClaveIncorrecta(cuenta))
                return false;
            r.bloqueoCantMin = politica.valores[P::BloqueoCantMin];
            r.que = Hallazgo::ClaveIncorrecta;
            if (politica.HayFila() && politica.Numero(P::NoBloquearCuenta) == 0 &&
                cuenta >= politica.Numero(P::BloquearDespuesDe)) {
                ElegirUsuario(u, p.codigo);
                if (!u.ActualizarCuentaBloqueada())
                    return false;
                r.que = Hallazgo::Bloqueo;
                r.cuentaBloqueo = cuenta;
                r.bloqueoPermanente = politica.Numero(P::BloqueoPermanente) != 0;
            }
            // The failed attempt counts although the sign-in is refused.
            return true;
        }
    }

    // One open sign-in per user; the default user may take over its own. A
    // session is open while its program holds the user's lock: a connected
    // mark whose lock nobody holds was left by a program that ended.
    if (!TomarCandadoSesion(*p.candado, p.codigo)) {
        // A flag that is not 1 (NULL included) is no default user.
        if (!Marcada(*fila, 2)) {
            r.que = Hallazgo::SesionAbierta;
            return false;
        }
        if (!p.restablecer) {
            r.que = Hallazgo::SesionDefault;
            return false;
        }
        // The old session's lock goes with its connection; the program there
        // can then no longer clear this session's mark.
        TerminarSesionAjena(*p.candado, p.codigo);
        if (!TomarCandadoSesion(*p.candado, p.codigo, 10)) {
            r.que = Hallazgo::SesionAbierta;
            return false;
        }
        ElegirUsuario(u, p.codigo);
        if (!u.ActualizarLogout())
            return false;
    }
    if (Marcada(*fila, 3)) {
        r.que = Hallazgo::Deshabilitada;
        return false;
    }
    if (Marcada(*fila, 4)) {
        r.que = Hallazgo::Bloqueada;
        return false;
    }

    ClaveUsuario clave;
    if (!LeerClaveUsuario(u, p.codigo, &clave))
        return false;
    if (clave.hayFila) {
        if (clave.debeCambiar) {
            r.que = Hallazgo::DebeCambiar;
            return false;
        }
        // A user who may not change the password is held to the policy like
        // any other: under "never expires" nobody's password expires.
        if (!clave.noVence && !politica.Marcada(P::ClaveNuncaVence)) {
            const qint64 dias = clave.DiasHasta(fechaServidor, politica.Numero(P::VenceCantDias));
            if (dias <= 0) {
                r.que = Hallazgo::Expirada;
                return false;
            }
            if (dias <= 5)
                r.diasAviso = dias;
        }
    }

    // The sign-in itself: the first one also stamps its day.
    ElegirUsuario(u, p.codigo);
    if (!u.ActualizarLogin(fila->Fields(5).IsNull() ? 1 : 2))
        return false;
    r.que = Hallazgo::Ingreso;
    return true;
}

} // namespace

frmLogin::Resultado frmLogin::AceptarEnConexion(Conexion &conexion, const QString &usuario, const QString &clave)
{
    UsuarioTevan u;
    u.conConexion = &conexion;

    // A blank password only when the policy allows it.
    PoliticaCuenta politica;
    if (!LeerPoliticaCuenta(u, &politica))
        return Resultado::Rechazo;
    if (!politica.Marcada(PoliticaCuenta::ClaveEnBlanco) && clave.isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar la Clave del Usuario."), vbOKOnly | vbInformation);
        Foco(txtClaveAcceso);
        return Resultado::Rechazo;
    }

    // The user: an active account of that name.
    if (!Seleccionar(u, kTablaUsuarios, QStringLiteral("ni_codusuario"),
                     QStringLiteral("vch_username = ? AND ni_activo = 1"), {usuario}))
        return Resultado::Rechazo;
    const bool automatico = Valores().strPerfilInstalacion == QLatin1String("VRD");
    auto nombreIncorrecto = [&] {
        MsgBox(automatico ? QStringLiteral("Existe un error con los usuarios del sistema!\n"
                                           "Por favor Contactese con su administrador!")
                          : QStringLiteral("El nombre de usuario es incorrecto."),
               vbOKOnly | vbCritical);
        Foco(txtNombreUsuario);
        if (automatico) {
            TerminarPrograma(1);
            return Resultado::Fin;
        }
        return Resultado::Rechazo;
    };
    if (u.regCampos->Eof())
        return nombreIncorrecto();
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, qint32(u.regCampos->Fields(0).Entero()));

    // Kept for the session once signed in; let go (and its lock with it) otherwise.
    std::unique_ptr<Conexion> candado = AbrirConexion(strConexion);
    PasoIngreso paso;
    paso.codigo = Valores().intCodUsuarioActual;
    paso.clave = clave;
    paso.candado = candado.get();
    ResultadoIngreso r;
    for (;;) {
        const bool guardado = EjecutarGuardado(
            conexion, [&] { return CuerpoIngreso(conexion, paso, r); }, NombreObjeto,
            // Each try is a sign-in of its own (it counts, or opens a session):
            // never taken for an earlier one whose fate was left unknown.
            RegistroUnico());
        // No session came of this try: the lock goes before any box, so that
        // a workstation trying the same user meanwhile hears this refusal's
        // reason (or signs in) rather than that a session is open.
        if (!guardado || r.que != Hallazgo::Ingreso)
            SoltarCandadoSesion(*candado, paso.codigo);
        // What the body meant to store counts only once committed.
        if (!guardado &&
            (r.que == Hallazgo::ClaveIncorrecta || r.que == Hallazgo::Bloqueo || r.que == Hallazgo::Ingreso))
            r.que = Hallazgo::Ninguno;
        switch (r.que) {
        case Hallazgo::Ninguno: return Resultado::Rechazo;
        case Hallazgo::NombreIncorrecto: return nombreIncorrecto();
        case Hallazgo::ClaveIncorrecta:
        case Hallazgo::Bloqueo:
            if (r.bloqueoCantMin)
                intBloqueoCantMin = short(std::clamp<qint32>(*r.bloqueoCantMin, -32768, 32767));
            if (r.que == Hallazgo::Bloqueo) {
                // A permanent lock waits for an administrator.
                if (!r.bloqueoPermanente)
                    ProgramarDesbloqueo(paso.codigo, r.cuentaBloqueo);
                MsgBox(kMensajeBloqueada, vbOKOnly);
                return Resultado::Rechazo;
            }
            MsgBox(QStringLiteral("La clave del usuario es incorrecta."), vbOKOnly | vbInformation);
            Foco(txtClaveAcceso);
            return Resultado::Rechazo;
        case Hallazgo::SesionAbierta:
            MsgBox(QStringLiteral("El usuario ya tiene una Sesión abierta. Por favor contacte al Administrador."),
                   vbOKOnly);
            MsgBox(kMensajeCierre, vbOKOnly | vbInformation);
            TerminarPrograma(0);
            return Resultado::Fin;
        case Hallazgo::SesionDefault:
            if (MsgBox(QStringLiteral("El usuario Default ya tiene una sesión abierta. ¿Desea Restablecer la Sesión?"),
                       vbYesNo) != vbYes) {
                MsgBox(kMensajeCierre, vbOKOnly | vbInformation);
                TerminarPrograma(0);
                return Resultado::Fin;
            }
            // Asked with nothing locked: the rules run again on the row as it is now.
            paso.restablecer = true;
            continue;
        case Hallazgo::Deshabilitada:
            MsgBox(QStringLiteral(
                       "La cuenta ha sido deshabilitada, por favor comuníquese con el Administrador del Sistema."),
                   vbOKOnly);
            return Resultado::Rechazo;
        case Hallazgo::Bloqueada: MsgBox(kMensajeBloqueada, vbOKOnly); return Resultado::Rechazo;
        case Hallazgo::DebeCambiar:
            // Stored, or refused because another workstation changed the
            // password first (the user signs in again with that one), or the
            // end of the program.
            if (const Resultado cambio = CambioObligatorio(clave); cambio != Resultado::Exito) {
                if (cambio == Resultado::Rechazo)
                    Foco(txtClaveAcceso);
                return cambio;
            }
            // The new password was just stored for this user; every other rule
            // is checked again under the lock before the sign-in is stamped.
            paso.claveVerificada = true;
            continue;
        case Hallazgo::Expirada:
            MsgBox(QStringLiteral("Su clave de acceso ha expirado. Por favor contáctese con el Administrador."),
                   vbOKOnly | vbInformation, QStringLiteral("Atención"));
            return Resultado::Rechazo;
        case Hallazgo::Ingreso: break;
        }
        break;
    }
    // Signed in and committed: this program now owns the user's session.
    FijarUsuarioConSesion(paso.codigo, std::move(candado), strConexion);
    if (r.diasAviso > 0)
        MsgBox(QStringLiteral("Su clave de acceso expira en ") + QString::number(r.diasAviso) +
                   QStringLiteral(" día/s."),
               vbOKOnly | vbInformation, QStringLiteral("Atención"));
    return Resultado::Exito;
}

frmLogin::Resultado frmLogin::CambioObligatorio(const QString &claveActual)
{
    MsgBox(QStringLiteral("Por políticas de seguridad debe cambiar la clave de acceso."), vbOKOnly | vbInformation,
           QStringLiteral("Atención"));
    frmCambiarContrasena cambiar(isVisible() ? this : nullptr);
    cambiar.Cargar();
    cambiar.blCambiar = true;
    cambiar.strClaveActual = claveActual;
    cambiar.exec();
    m_claveCambiada = cambiar.ContrasenaCambiada();
    if (m_claveCambiada)
        return Resultado::Exito;
    return cambiar.CambiadaEnOtraEstacion() ? Resultado::Rechazo : Resultado::Fin;
}

void frmLogin::ProgramarDesbloqueo(qint32 codigoUsuario, qint64 cuenta)
{
    // A second lock of an account that already waits does not restart its count.
    const bool espera = std::any_of(m_bloqueos.cbegin(), m_bloqueos.cend(),
                                    [&](const BloqueoTemporal &b) { return b.codigoUsuario == codigoUsuario; });
    if (!espera)
        m_bloqueos.append({codigoUsuario, 0, intBloqueoCantMin, cuenta});
    if (!tmrBloqueoCuenta->isActive())
        tmrBloqueoCuenta->start();
}

void frmLogin::tmrBloqueoCuenta_Timer()
{
    QList<BloqueoTemporal> vencidos;
    for (BloqueoTemporal &b : m_bloqueos) {
        ++b.minutos;
        if (b.minutos >= b.duracion)
            vencidos << b;
    }
    m_bloqueos.removeIf([](const BloqueoTemporal &b) { return b.minutos >= b.duracion; });
    if (m_bloqueos.isEmpty())
        tmrBloqueoCuenta->stop();
    const QPointer<frmLogin> yo(this);
    for (const BloqueoTemporal &b : vencidos) {
        if (!yo)
            return;
        DesbloquearCuenta(b);
    }
}

void frmLogin::DesbloquearCuenta(const BloqueoTemporal &bloqueo)
{
    const QPointer<frmLogin> yo(this);
    for (;;) {
        try {
            auto conexion = AbrirConexion(strConexion);
            EjecutarGuardado(
                *conexion,
                [&] {
                    UsuarioTevan u;
                    u.conConexion = conexion.get();
                    // Only the lock this window set: an administrator's lock (one
                    // set after an unlock, which clears the count) stays.
                    u.strTabla = kTablaUsuarios;
                    u.strCondicion =
                        QStringLiteral("ni_codusuario = ? AND ni_cuentabloqueada = 1 AND ni_cantlogs >= ?");
                    u.parametros = {bloqueo.codigoUsuario, bloqueo.cuenta};
                    return u.ActualizarCuentaDesbloqueada();
                },
                NombreObjeto, HuellaGuardado({QStringLiteral("Desbloquear"), bloqueo.codigoUsuario, bloqueo.cuenta}));
            return;
        } catch (const ErrorVrd &e) {
            if (ManejarErrorFormulario(this, e) == kReintentar && yo)
                continue;
            return;
        }
    }
}

} // namespace vrd

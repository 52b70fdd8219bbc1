// The sign-in checks of frmLogin and its lock timer.

#include "security/frmcambiarcontrasena.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/politicacuenta.h"
#include "security/principal.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/errorventana.h"
#include "core/valores.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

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
    intCodUsuarioActual = 0;
    const QString usuario = txtNombreUsuario->text().trimmed();
    const QString clave = txtClaveAcceso->text().trimmed();
    if (usuario.isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar el Nombre de Usuario."), vbOKOnly | vbInformation);
        Enfocar(txtNombreUsuario, false);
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
            // Each save of this attempt was whole or rolled back by its runner.
            const short respuesta = ManejarErrorFormulario(this, e);
            if (respuesta == kReintentar && yo)
                continue;
            return respuesta == kTerminar ? Resultado::Fin : Resultado::Rechazo;
        }
    }
    if (resultado != Resultado::Exito || !yo)
        return resultado;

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

frmLogin::Resultado frmLogin::AceptarEnConexion(Conexion &conexion, const QString &usuario, const QString &clave)
{
    // The checks read outside any transaction, so that their questions and
    // refusals never wait with locks held; each write is a save of its own.
    UsuarioTevan u;
    u.conConexion = &conexion;

    // The server's date, and the policy that every rule below reads.
    QDate fechaServidor;
    PoliticaCuenta politica;
    if (!LeerFechaServidor(u, &fechaServidor) || !LeerPoliticaCuenta(u, &politica))
        return Resultado::Rechazo;

    // A blank password only when the policy allows it.
    if (!politica.Marcada(PoliticaCuenta::ClaveEnBlanco) && clave.isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar la Clave del Usuario."), vbOKOnly | vbInformation);
        Enfocar(txtClaveAcceso, false);
        return Resultado::Rechazo;
    }

    // The user: an active account of that name.
    if (!Seleccionar(u, kTablaUsuarios, QStringLiteral("ni_codusuario"), QStringLiteral("vch_username = ? AND ni_activo = 1"),
              {usuario}))
        return Resultado::Rechazo;
    if (u.regCampos->Eof()) {
        const bool automatico = strPerfilInstalacion == QLatin1String("VRD");
        MsgBox(automatico ? QStringLiteral("Existe un error con los usuarios del sistema!\n"
                                           "Por favor Contactese con su administrador!")
                          : QStringLiteral("El nombre de usuario es incorrecto."),
               vbOKOnly | vbCritical);
        Enfocar(txtNombreUsuario, true);
        if (automatico) {
            TerminarPrograma(1);
            return Resultado::Fin;
        }
        return Resultado::Rechazo;
    }
    intCodUsuarioActual = qint32(u.regCampos->Fields(0).Entero());
    const qint32 codigo = intCodUsuarioActual;

    // The password, compared exactly with what is stored.
    if (!Seleccionar(u, kTablaUsuarios, QStringLiteral("ni_codusuario"), QStringLiteral("vch_password = ? AND ni_codusuario = ?"),
              {clave, codigo}))
        return Resultado::Rechazo;
    if (u.regCampos->Eof())
        return ClaveIncorrecta(u, codigo, politica);

    // One open sign-in per user; the default user may take over its own.
    if (!Seleccionar(u, kTablaUsuarios, QStringLiteral("ni_conectado, ni_default"), kCondicionUsuario, {codigo}))
        return Resultado::Rechazo;
    if (Marcada(*u.regCampos, 0)) {
        if (Marcada(*u.regCampos, 1)) {
            if (MsgBox(QStringLiteral("El usuario Default ya tiene una sesión abierta. ¿Desea Restablecer la Sesión?"),
                       vbYesNo) == vbYes) {
                if (!EjecutarGuardado(conexion, [&] {
                        ElegirUsuario(u, codigo);
                        return u.ActualizarLogout();
                    }))
                    return Resultado::Rechazo;
            } else {
                MsgBox(kMensajeCierre, vbOKOnly | vbInformation);
                TerminarPrograma(0);
                return Resultado::Fin;
            }
        } else {
            // A flag that is not 1 (NULL included) is no default user.
            MsgBox(QStringLiteral("El usuario ya tiene una Sesión abierta. Por favor contacte al Administrador."),
                   vbOKOnly);
            MsgBox(kMensajeCierre, vbOKOnly | vbInformation);
            TerminarPrograma(0);
            return Resultado::Fin;
        }
    }

    if (!Seleccionar(u, kTablaUsuarios, QStringLiteral("ni_cuentadeshab"), kCondicionUsuario, {codigo}))
        return Resultado::Rechazo;
    if (Marcada(*u.regCampos, 0)) {
        MsgBox(QStringLiteral("La cuenta ha sido deshabilitada, por favor comuníquese con el Administrador del Sistema."),
               vbOKOnly);
        return Resultado::Rechazo;
    }

    if (!Seleccionar(u, kTablaUsuarios, QStringLiteral("ni_cuentabloqueada"), kCondicionUsuario, {codigo}))
        return Resultado::Rechazo;
    if (Marcada(*u.regCampos, 0)) {
        MsgBox(kMensajeBloqueada, vbOKOnly);
        return Resultado::Rechazo;
    }

    Resultado resultado = Resultado::Rechazo;
    if (!CambioOVencimiento(u, codigo, fechaServidor, politica, &resultado))
        return resultado;

    // The sign-in itself: the first one also stamps its day.
    const bool registrado = EjecutarGuardado(conexion, [&] {
        if (!Seleccionar(u, kTablaUsuarios, QStringLiteral("da_fechaprimerlog"), kCondicionUsuario, {codigo}))
            return false;
        if (u.regCampos->Eof())
            return true;
        const short vez = u.regCampos->Fields(0).IsNull() ? 1 : 2;
        ElegirUsuario(u, codigo);
        return u.ActualizarLogin(vez);
    });
    return registrado ? Resultado::Exito : Resultado::Rechazo;
}

frmLogin::Resultado frmLogin::ClaveIncorrecta(UsuarioTevan &u, qint32 codigo, const PoliticaCuenta &politica)
{
    using P = PoliticaCuenta;
    auto bloquea = [&](short cuenta) {
        return politica.HayFila() && politica.Numero(P::NoBloquearCuenta) == 0 &&
               cuenta >= politica.Numero(P::BloquearDespuesDe);
    };
    short cuenta = 0;
    const bool anotada = EjecutarGuardado(*u.conConexion, [&] {
        if (!Seleccionar(u, kTablaUsuarios, QStringLiteral("MAX(ni_cantlogs)"), kCondicionUsuario, {codigo}))
            return false;
        const qint64 anteriores = u.regCampos->Eof() ? 0 : u.regCampos->Fields(0).Entero();
        cuenta = anteriores == 0 ? short(1) : short(std::min<qint64>(anteriores + 1, 32767));
        ElegirUsuario(u, codigo);
        if (!u.ActualizarClaveIncorrecta(cuenta))
            return false;
        if (!bloquea(cuenta))
            return true;
        ElegirUsuario(u, codigo);
        return u.ActualizarCuentaBloqueada();
    });
    if (!anotada)
        return Resultado::Rechazo;

    if (const auto minutos = politica.valores[P::BloqueoCantMin])
        intBloqueoCantMin = short(std::clamp<qint32>(*minutos, -32768, 32767));
    if (bloquea(cuenta)) {
        // A permanent lock waits for an administrator.
        if (politica.Numero(P::BloqueoPermanente) == 0)
            ProgramarDesbloqueo(codigo);
        MsgBox(kMensajeBloqueada, vbOKOnly);
        return Resultado::Rechazo;
    }

    // The failed attempt counts although the sign-in is refused.
    MsgBox(QStringLiteral("La clave del usuario es incorrecta."), vbOKOnly | vbInformation);
    Enfocar(txtClaveAcceso, true);
    return Resultado::Rechazo;
}

bool frmLogin::CambioOVencimiento(UsuarioTevan &u, qint32 codigo, const QDate &fechaServidor,
                                  const PoliticaCuenta &politica, Resultado *resultado)
{
    *resultado = Resultado::Rechazo;
    ClaveUsuario clave;
    if (!LeerClaveUsuario(u, codigo, &clave))
        return false;
    if (!clave.hayFila)
        return true;

    if (clave.debeCambiar) {
        MsgBox(QStringLiteral("Por políticas de seguridad debe cambiar la clave de acceso."), vbOKOnly | vbInformation,
               QStringLiteral("Atención"));
        // The change writes this user's row on a connection of its own; this
        // sign-in holds no lock it could wait on.
        frmCambiarContrasena cambiar(isVisible() ? this : nullptr);
        cambiar.Cargar();
        cambiar.blCambiar = true;
        cambiar.exec();
        if (!cambiar.ContrasenaCambiada()) {
            // Its only other way out is the end of the program.
            *resultado = Resultado::Fin;
            return false;
        }
        return true;
    }

    // A user who may not change the password is held to the policy like any
    // other: under "never expires" nobody's password expires.
    if (clave.noVence || politica.Marcada(PoliticaCuenta::ClaveNuncaVence))
        return true;
    const qint64 diasRestantes = clave.DiasHasta(fechaServidor, politica.Numero(PoliticaCuenta::VenceCantDias));
    if (diasRestantes <= 0) {
        MsgBox(QStringLiteral("Su clave de acceso ha expirado. Por favor contáctese con el Administrador."),
               vbOKOnly | vbInformation, QStringLiteral("Atención"));
        return false;
    }
    if (diasRestantes <= 5)
        MsgBox(QStringLiteral("Su clave de acceso expira en ") + QString::number(diasRestantes) +
                   QStringLiteral(" día/s."),
               vbOKOnly | vbInformation, QStringLiteral("Atención"));
    return true;
}

void frmLogin::ProgramarDesbloqueo(qint32 codigoUsuario)
{
    // A second lock of an account that already waits does not restart its count.
    const bool espera = std::any_of(m_bloqueos.cbegin(), m_bloqueos.cend(),
                                    [&](const BloqueoTemporal &b) { return b.codigoUsuario == codigoUsuario; });
    if (!espera)
        m_bloqueos.append({codigoUsuario, 0, intBloqueoCantMin});
    if (!tmrBloqueoCuenta->isActive())
        tmrBloqueoCuenta->start();
}

void frmLogin::tmrBloqueoCuenta_Timer()
{
    QList<qint32> vencidos;
    for (BloqueoTemporal &b : m_bloqueos) {
        ++b.minutos;
        if (b.minutos >= b.duracion)
            vencidos << b.codigoUsuario;
    }
    m_bloqueos.removeIf([&](const BloqueoTemporal &b) { return vencidos.contains(b.codigoUsuario); });
    if (m_bloqueos.isEmpty())
        tmrBloqueoCuenta->stop();
    const QPointer<frmLogin> yo(this);
    for (qint32 codigo : vencidos) {
        if (!yo)
            return;
        DesbloquearCuenta(codigo);
    }
}

void frmLogin::DesbloquearCuenta(qint32 codigoUsuario)
{
    const QPointer<frmLogin> yo(this);
    for (;;) {
        try {
            auto conexion = AbrirConexion(strConexion);
            EjecutarGuardado(*conexion, [&] {
                UsuarioTevan u;
                u.conConexion = conexion.get();
                ElegirUsuario(u, codigoUsuario);
                return u.ActualizarCuentaDesbloqueada();
            });
            return;
        } catch (const ErrorVrd &e) {
            if (ManejarErrorFormulario(this, e) == kReintentar && yo)
                continue;
            return;
        }
    }
}

} // namespace vrd

#include "security/sesion.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/sesionpropia.h"
#include "security/politicacuenta.h"
#include "security/principal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <atomic>

namespace vrd {

namespace {

std::atomic<qint32> g_usuarioConSesion{0};
// Left open at the program's end on purpose: the server frees the lock when
// the process goes, as after any other end; closing it that late would run
// after the database driver was let go.
Conexion *g_conexionCandado = nullptr;
// The connection string the session was opened with: a lost lock is taken
// back on the same server and database.
QString g_cadenaSesion;
QPointer<QTimer> g_latido;
// While the sign-out stores itself: it takes the lock on a connection of its
// own when the session's was lost, and must not be told it was taken.
bool g_saliendo = false;

// The session connection idles for hours between sign-in and sign-out; the
// server drops a connection idle longer than its wait_timeout, and with it the
// lock. It is kept busy well inside that, and its own wait is cut so that a
// workstation that lost power frees the user within half an hour.
constexpr int kEsperaServidorSeg = 1800;
constexpr int kLatidoMs = 5 * 60 * 1000;

// Lets a connection's locks go at once, before it closes: the server frees a
// closed connection's locks a moment later, and the next sign-in of this user
// may come before it.
void SoltarCandados(Conexion &conexion)
{
    try {
        conexion.Execute(QStringLiteral("SELECT RELEASE_ALL_LOCKS()"));
    } catch (const ErrorVrd &) {
        // Lost already, and its lock with it.
    }
}

void SoltarConexionCandado()
{
    if (g_conexionCandado)
        SoltarCandados(*g_conexionCandado);
    delete g_conexionCandado;
    g_conexionCandado = nullptr;
    g_cadenaSesion.clear();
    FijarComprobacionSesion(nullptr);
    if (g_latido)
        g_latido->stop();
}

} // namespace

qint32 UsuarioConSesion()
{
    return g_usuarioConSesion.load();
}

namespace {

// Lock names are the server's, not a database's: the database's own name in it
// keeps apart the users of two databases on one server (a training copy beside
// the real one), which share their codes.
const QString kNombreCandado = QStringLiteral("CONCAT('vrd_sesion_', ?, '_', IFNULL(DATABASE(), ''))");

void PrepararConexionCandado(Conexion &conexion)
{
    try {
        conexion.Ejecutar(QStringLiteral("SET SESSION wait_timeout = ") + QString::number(kEsperaServidorSeg));
    } catch (const ErrorVrd &) {
        // The server's own wait then applies.
    }
}

// Whether the user's mark still says connected: a session that was taken over
// and signed out elsewhere, or signed out here, is not taken up again.
bool MarcaConectada(Conexion &conexion, qint32 codigoUsuario)
{
    const RecordsetPtr rs = conexion.Execute(
        QStringLiteral("SELECT ni_conectado FROM USUARIOSVORDANES WHERE ni_codusuario = ?"), {codigoUsuario});
    return !rs->Eof() && rs->Fields(0).Entero() == 1;
}

// What this program finds of its session when it looks again.
enum class EstadoSesion {
    Propia,      // it holds the user's lock (again)
    Tomada,      // another workstation holds it, or the session was ended elsewhere
    SinServidor, // the server cannot be reached: nobody can tell
};

// sinPreguntar: a connection still there answers for its lock without a
// round trip. The lock is the connection's until it lets it go or ends, and
// the one way another workstation takes it is to end this connection; so
// before every save and window the socket tells, and only a connection found
// ended costs requests. The beat asks the server, which keeps the connection
// busy.
EstadoSesion RecobrarSesion(const QString &cadena, bool sinPreguntar = false)
{
    const qint32 usuario = UsuarioConSesion();
    if (sinPreguntar && g_conexionCandado->SigueAbierta())
        return EstadoSesion::Propia;
    try {
        if (TieneCandadoSesion(*g_conexionCandado, usuario))
            return EstadoSesion::Propia;
    } catch (const ErrorVrd &) {
        // Lost with its lock (a server restart, a network cut, a killed connection).
    }
    // Taken up again on a new connection while the mark still says this user
    // is connected and nobody else holds the lock: otherwise a second
    // workstation could sign in beside this live session.
    try {
        const QString &origen = !cadena.isEmpty() ? cadena : g_cadenaSesion;
        std::unique_ptr<Conexion> nueva = origen.isEmpty() ? AbrirConexion() : AbrirConexion(origen);
        if (!MarcaConectada(*nueva, usuario) || !TomarCandadoSesion(*nueva, usuario))
            return EstadoSesion::Tomada;
        PrepararConexionCandado(*nueva);
        delete g_conexionCandado;
        g_conexionCandado = nueva.release();
        return EstadoSesion::Propia;
    } catch (const ErrorVrd &) {
        return EstadoSesion::SinServidor;
    }
}

// Before a save or a window's load step. A session taken elsewhere is no
// longer this program's: the user is told and the session ends as a
// sign-out ends it, whose update leaves the other workstation's mark alone.
// A server out of reach lets the action go on; its own connection fails.
bool ComprobarSesionPropia()
{
    if (UsuarioConSesion() == 0 || !g_conexionCandado || g_saliendo)
        return true;
    if (RecobrarSesion(QString(), true) != EstadoSesion::Tomada)
        return true;
    MsgBox(MensajeSesionTomada(), vbOKOnly | vbExclamation);
    if (PuertoPrincipal *principal = Principal(); principal && principal->PrincipalCargada())
        principal->CerrarSesion();
    // Without a main window (or when its close could not sign out) the
    // session is forgotten here all the same: it is another program's now.
    if (UsuarioConSesion() != 0)
        CerrarSesionAbierta();
    return false;
}

} // namespace

QString MensajeSesionTomada()
{
    return QStringLiteral("La sesión de este usuario fue abierta en otra estación de trabajo. "
                          "La sesión se cerrará.");
}

void FijarUsuarioConSesion(qint32 codigoUsuario, std::unique_ptr<Conexion> conexionCandado, const QString &cadena)
{
    g_usuarioConSesion.store(codigoUsuario);
    SoltarConexionCandado();
    if (codigoUsuario == 0 || !conexionCandado)
        return;
    g_conexionCandado = conexionCandado.release();
    g_cadenaSesion = cadena;
    PrepararConexionCandado(*g_conexionCandado);
    FijarComprobacionSesion(&ComprobarSesionPropia);
    if (!QCoreApplication::instance())
        return;
    if (!g_latido) {
        g_latido = new QTimer(QCoreApplication::instance());
        g_latido->setInterval(kLatidoMs);
        // Only keeps the connection busy and takes a lost lock back: a
        // session found taken is told at the user's next action, never from
        // a timer in the middle of whatever the user is doing.
        QObject::connect(g_latido, &QTimer::timeout, [] { MantenerSesion(); });
    }
    g_latido->start();
}

bool MantenerSesion(const QString &cadena)
{
    if (!g_conexionCandado || UsuarioConSesion() == 0)
        return false;
    return RecobrarSesion(cadena) == EstadoSesion::Propia;
}

bool TomarCandadoSesion(Conexion &conexion, qint32 codigoUsuario, int espera)
{
    const RecordsetPtr rs = conexion.Execute(
        QStringLiteral("SELECT GET_LOCK(") + kNombreCandado + QStringLiteral(", ?)"), {codigoUsuario, espera});
    return !rs->Eof() && rs->Fields(0).Entero() == 1;
}

void SoltarCandadoSesion(Conexion &conexion, qint32 codigoUsuario)
{
    // Each try of the sign-in took it once: it is let go as many times.
    for (;;) {
        const RecordsetPtr rs = conexion.Execute(
            QStringLiteral("SELECT RELEASE_LOCK(") + kNombreCandado + QLatin1Char(')'), {codigoUsuario});
        if (rs->Eof() || rs->Fields(0).IsNull() || rs->Fields(0).Entero() != 1)
            return;
    }
}

bool TieneCandadoSesion(Conexion &conexion, qint32 codigoUsuario)
{
    const RecordsetPtr rs = conexion.Execute(QStringLiteral("SELECT IS_USED_LOCK(") + kNombreCandado +
                                                 QStringLiteral(") = CONNECTION_ID()"),
                                             {codigoUsuario});
    return !rs->Eof() && rs->Fields(0).Entero() == 1;
}

void TerminarSesionAjena(Conexion &conexion, qint32 codigoUsuario)
{
    const RecordsetPtr rs =
        conexion.Execute(QStringLiteral("SELECT IS_USED_LOCK(") + kNombreCandado + QLatin1Char(')'), {codigoUsuario});
    if (rs->Eof() || rs->Fields(0).IsNull())
        return;
    const qint64 dueno = rs->Fields(0).Entero();
    try {
        conexion.Ejecutar(QStringLiteral("KILL CONNECTION ?"), {dueno});
    } catch (const ErrorVrd &e) {
        // Gone meanwhile (its lock is free), or opened by another database
        // account, which only an administrator's account may end: the wait
        // for the lock that follows decides.
        if (e.codigoNativo != 1094 && e.codigoNativo != 1095)
            throw;
    }
}

bool GuardarSalida(qint32 codigoUsuario, const QString &cadena)
{
    struct Saliendo {
        bool antes = g_saliendo;
        Saliendo() { g_saliendo = true; }
        ~Saliendo() { g_saliendo = antes; }
    } saliendo;
    Conexion *con = nullptr;
    if (g_conexionCandado && codigoUsuario == UsuarioConSesion()) {
        try {
            if (TieneCandadoSesion(*g_conexionCandado, codigoUsuario))
                con = g_conexionCandado;
        } catch (const ErrorVrd &) {
            // The session's connection is gone, and its lock with it.
        }
    }
    std::unique_ptr<Conexion> propia;
    if (!con) {
        propia = cadena.isEmpty() ? AbrirConexion() : AbrirConexion(cadena);
        // Held elsewhere: another workstation's live session owns the mark.
        if (!TomarCandadoSesion(*propia, codigoUsuario))
            return true;
        con = propia.get();
    }
    // Written on the connection that holds the lock: were it lost, the
    // sign-out would be lost with it rather than clear another's mark.
    const bool guardado = EjecutarGuardado(
        *con,
        [&] {
            UsuarioTevan u;
            u.conConexion = con;
            ElegirUsuario(u, codigoUsuario);
            return u.ActualizarLogout();
        },
        QString(), HuellaGuardado({QStringLiteral("Salida"), codigoUsuario}));
    if (propia)
        SoltarCandados(*propia);
    return guardado;
}

bool CerrarSesionAbierta(const QString &conexion)
{
    const qint32 usuario = UsuarioConSesion();
    if (usuario == 0)
        return true;
    bool guardado = false;
    for (;;) {
        try {
            guardado = GuardarSalida(usuario, conexion);
            break;
        } catch (const ErrorVrd &e) {
            // The program ends whatever the answer, except a retry.
            if (ManejarError(e.numero, e.descripcion, QString()) != kReintentar)
                break;
        }
    }
    // Tried once: the program ends now, and the end does not ask again.
    FijarUsuarioConSesion(0);
    return guardado;
}

} // namespace vrd

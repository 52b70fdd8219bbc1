#include "shell/finsesion.h"

#include "core/mensajes.h"
#include "security/sesion.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vrd {

namespace {

int g_tubo[2] = {-1, -1};

extern "C" void AlRecibirSenal(int)
{
    // Only async-signal-safe calls here; errno belongs to the interrupted code.
    const int error = errno;
    const char marca = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(g_tubo[1], &marca, 1);
    errno = error;
}

} // namespace

void TerminarPorFinDeSesion()
{
    CerrarSesionAbierta();
    TerminarPrograma(0);
}

void InstalarFinDeSesion(QGuiApplication *aplicacion)
{
    if (g_tubo[0] >= 0 || !aplicacion)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_tubo) != 0) {
        g_tubo[0] = g_tubo[1] = -1;
        return;
    }
    auto *aviso = new QSocketNotifier(g_tubo[0], QSocketNotifier::Read, aplicacion);
    QObject::connect(aviso, &QSocketNotifier::activated, aplicacion, [] {
        char marcas[64];
        while (::read(g_tubo[0], marcas, sizeof marcas) > 0) {
        }
        TerminarPorFinDeSesion();
    });

    struct sigaction accion = {};
    accion.sa_handler = AlRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (int senal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(senal, &accion, nullptr);

    // The desktop session ends: the program has no state to keep for a next
    // session, so it signs out and ends instead of waiting to be killed.
    QObject::connect(aplicacion, &QGuiApplication::commitDataRequest, aplicacion, [](QSessionManager &gestor) {
        gestor.setRestartHint(QSessionManager::RestartNever);
        TerminarPorFinDeSesion();
    });
    // Any other way the event loop is left with a session still open.
    QObject::connect(aplicacion, &QCoreApplication::aboutToQuit, aplicacion, [] { CerrarSesionAbierta(); });
    // And every end decided elsewhere: an error the program cannot go on
    // from ends it at once, wherever it was met.
    InstalarTareaAlTerminar([] { CerrarSesionAbierta(); });
}

} // namespace vrd

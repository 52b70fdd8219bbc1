#include "core/sesionpropia.h"

#include <QCoreApplication>
#include <QThread>

namespace vrd {

namespace {
ComprobacionSesion g_comprobacion = nullptr;
bool g_comprobando = false;
// A check answered no: the user was told the session ends. A run of saves
// under way then (an import's chunks, a refused chunk replayed line by line)
// must not go on writing in the name of the user who is gone; so every
// answer stays no until a session is started or forgotten again (the
// sign-in forgets the old one first).
bool g_terminada = false;
// Counts the sessions started: one started while the check ended the old
// (an automatic sign-in) is not the one that ended.
unsigned g_sesiones = 0;
} // namespace

void FijarComprobacionSesion(ComprobacionSesion comprobacion)
{
    g_comprobacion = comprobacion;
    g_terminada = false;
    if (comprobacion)
        ++g_sesiones;
}

bool SesionPropia()
{
    // The session belongs to the window thread; saves of other threads (a
    // bench's workstations) are no user's action here.
    const QCoreApplication *aplicacion = QCoreApplication::instance();
    if (g_comprobando || !aplicacion || QThread::currentThread() != aplicacion->thread())
        return true;
    if (g_terminada)
        return false;
    if (!g_comprobacion)
        return true;
    // Ending a session taken elsewhere signs out and closes windows, which
    // must not ask again.
    struct Marca {
        Marca() { g_comprobando = true; }
        ~Marca() { g_comprobando = false; }
    } marca;
    const unsigned sesion = g_sesiones;
    if (g_comprobacion())
        return true;
    if (g_sesiones == sesion)
        g_terminada = true;
    return false;
}

} // namespace vrd

#include "core/sesionpropia.h"

#include <QCoreApplication>
#include <QThread>

namespace vrd {

namespace {
ComprobacionSesion g_comprobacion = nullptr;
bool g_comprobando = false;
} // namespace

void FijarComprobacionSesion(ComprobacionSesion comprobacion)
{
    g_comprobacion = comprobacion;
}

bool SesionPropia()
{
    // The session belongs to the window thread; saves of other threads (a
    // bench's workstations) are no user's action here.
    const QCoreApplication *aplicacion = QCoreApplication::instance();
    if (!g_comprobacion || g_comprobando || !aplicacion || QThread::currentThread() != aplicacion->thread())
        return true;
    // Ending a session taken elsewhere signs out and closes windows, which
    // must not ask again.
    struct Marca {
        Marca() { g_comprobando = true; }
        ~Marca() { g_comprobando = false; }
    } marca;
    return g_comprobacion();
}

} // namespace vrd

#include "security/sesion.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "security/politicacuenta.h"

#include <atomic>

namespace vrd {

namespace {
std::atomic<qint32> g_usuarioConSesion{0};
} // namespace

qint32 UsuarioConSesion()
{
    return g_usuarioConSesion.load();
}

void FijarUsuarioConSesion(qint32 codigoUsuario)
{
    g_usuarioConSesion.store(codigoUsuario);
}

bool CerrarSesionAbierta(const QString &conexion)
{
    const qint32 usuario = UsuarioConSesion();
    if (usuario == 0)
        return true;
    std::unique_ptr<Conexion> con;
    for (;;) {
        try {
            con = conexion.isEmpty() ? AbrirConexion() : AbrirConexion(conexion);
            break;
        } catch (const ErrorVrd &e) {
            // The program ends whatever the answer, except a retry.
            if (ManejarError(e.numero, e.descripcion, QString()) != kReintentar) {
                FijarUsuarioConSesion(0);
                return false;
            }
        }
    }
    const bool guardado = EjecutarGuardado(*con, [&] {
        UsuarioTevan u;
        u.conConexion = con.get();
        ElegirUsuario(u, usuario);
        return u.ActualizarLogout();
    });
    // Tried once: the program ends now, and the end does not ask again.
    FijarUsuarioConSesion(0);
    return guardado;
}

} // namespace vrd

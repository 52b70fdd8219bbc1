#include "shell/salida.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/valores.h"
#include "security/politicacuenta.h"
#include "security/sesion.h"

namespace vrd {

bool RegistrarSalidaUsuario()
{
    auto conexion = AbrirConexion();
    const bool guardado = EjecutarGuardado(*conexion, [&] {
        UsuarioTevan usuario;
        usuario.conConexion = conexion.get();
        ElegirUsuario(usuario, intCodUsuarioActual);
        return usuario.ActualizarLogout();
    });
    // Signed out: the end of the program has no session left to close.
    if (guardado)
        FijarUsuarioConSesion(0);
    return guardado;
}

} // namespace vrd

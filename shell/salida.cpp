#include "shell/salida.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/valores.h"

namespace vrd {

bool RegistrarSalidaUsuario()
{
    auto conexion = AbrirConexion();
    return EjecutarGuardado(*conexion, [&] {
        UsuarioTevan usuario;
        usuario.conConexion = conexion.get();
        usuario.strTabla = QStringLiteral("USUARIOSVORDANES");
        usuario.strCondicion = QStringLiteral("ni_codusuario = ?");
        usuario.parametros = {intCodUsuarioActual};
        return usuario.ActualizarLogout();
    });
}

} // namespace vrd

#include "shell/salida.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/valores.h"

namespace vrd {

bool RegistrarSalidaUsuario()
{
    auto conexion = AbrirConexion();
    Transaccion transaccion(*conexion);
    UsuarioTevan usuario;
    usuario.conConexion = conexion.get();
    usuario.strTabla = QStringLiteral("USUARIOSVORDANES");
    usuario.strCondicion = QStringLiteral("ni_codusuario = ?");
    usuario.parametros = {intCodUsuarioActual};
    if (!usuario.ActualizarLogout())
        return false;
    transaccion.Commit();
    return true;
}

} // namespace vrd

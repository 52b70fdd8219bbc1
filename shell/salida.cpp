#include "shell/salida.h"

#include "core/valores.h"
#include "security/sesion.h"

namespace vrd {

bool RegistrarSalidaUsuario()
{
    const bool guardado = GuardarSalida(Valores().intCodUsuarioActual);
    // Signed out: the end of the program has no session left to close.
    if (guardado)
        FijarUsuarioConSesion(0);
    return guardado;
}

} // namespace vrd

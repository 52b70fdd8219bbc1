#include "security/seguridad.h"

#include "core/ui/registro.h"
#include "security/frmpoliticacuenta.h"
#include "security/frmusuariotevancambiarcontrasena.h"

namespace vrd {

void RegistrarVentanasSeguridad()
{
    RegistrarVentana<frmPoliticaCuenta>(QStringLiteral("frmPoliticaCuenta"));
    RegistrarVentana<frmUsuarioTevanCambiarContrasena>(QStringLiteral("frmUsuarioTevanCambiarContraseña"));
}

} // namespace vrd

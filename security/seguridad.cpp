#include "security/seguridad.h"

#include "core/ui/registro.h"
#include "security/editorpermisos.h"
#include "security/frmdesbloquearcuenta.h"
#include "security/frmgrupotevanabm.h"
#include "security/frmpoliticacuenta.h"
#include "security/frmusuariostevangrupostevan.h"
#include "security/frmusuariotevanabm.h"
#include "security/frmusuariotevancambiarcontrasena.h"
#include "security/listacuentas.h"

namespace vrd {

void RegistrarVentanasSeguridad()
{
    RegistrarVentana<frmPoliticaCuenta>(QStringLiteral("frmPoliticaCuenta"));
    RegistrarVentana<frmUsuarioTevanCambiarContrasena>(QStringLiteral("frmUsuarioTevanCambiarContraseña"));
    RegistrarVentana<frmUsuarioTevan>(QStringLiteral("frmUsuarioTevan"));
    RegistrarVentana<frmGrupoTevan>(QStringLiteral("frmGrupoTevan"));
    RegistrarVentana<frmUsuarioTevanABM>(QStringLiteral("frmUsuarioTevanABM"));
    RegistrarVentana<frmUsuarioTevanPermisos>(QStringLiteral("frmUsuarioTevanPermisos"));
    RegistrarVentana<frmUsuarioTevanPermisosPropios>(QStringLiteral("frmUsuarioTevanPermisosPropios"));
    RegistrarVentana<frmGrupoTevanPermisos>(QStringLiteral("frmGrupoTevanPermisos"));
    RegistrarVentana<frmGrupoTevanABM>(QStringLiteral("frmGrupoTevanABM"));
    RegistrarVentana<frmUsuariosTevanGruposTevan>(QStringLiteral("frmUsuariosTevanGruposTevan"));
    RegistrarVentana<frmDesbloquearCuenta>(QStringLiteral("frmDesbloquearCuenta"));
}

} // namespace vrd

/*
 * Ties the security windows to the text names by which other libraries open them, so a caller
 * needs the name and not the window's header. One function does it all, with one RegistrarVentana
 * call per window: the template argument picks the class, the string is its key.
 */
#include "security/seguridad.h"

#include "core/ui/ventanaspornombre.h"
#include "security/frmdesbloquearcuenta.h"
#include "security/frmgrupotevan.h"
#include "security/frmgrupotevanabm.h"
#include "security/frmgrupotevanpermisos.h"
#include "security/frmpoliticacuenta.h"
#include "security/frmusuariostevangrupostevan.h"
#include "security/frmusuariotevan.h"
#include "security/frmusuariotevanabm.h"
#include "security/frmusuariotevancambiarcontrasena.h"
#include "security/frmusuariotevanpermisos.h"
#include "security/frmusuariotevanpermisospropios.h"

namespace vrd {

void RegistrarVentanasSeguridad()
{
    RegistrarVentana<frmPoliticaCuenta>(QStringLiteral("frmPoliticaCuenta"));
    // The key is spelled with ñ while the class name has a plain n, so it can't be derived from
    // the class: a caller must pass this exact spelling.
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

#pragma once
// The session that this program opened: which user it marked connected, and
// the sign-out for the ways out that do not pass through the main window's
// close (a failed permission loader, an unusable installation profile, the end
// of the desktop session, a termination signal). Without it the user would
// stay marked connected and every later sign-in would be refused.

#include <QString>

namespace vrd {

// The user whose sign-in this program stamped, until that user signed out or a
// new sign-in began; 0 when none.
qint32 UsuarioConSesion();
void FijarUsuarioConSesion(qint32 codigoUsuario);

// Marks the user of UsuarioConSesion() as signed out on a connection of its own
// (the configured one when conexion is empty). True once stored, or when no
// session is open here; false when it could not be stored (reported). The
// caller ends the program either way, so the session counts as closed here
// after one try: the end does not try again.
bool CerrarSesionAbierta(const QString &conexion = QString());

} // namespace vrd

#pragma once
// The session that this program opened: which user it marked connected, the
// server lock that tells every workstation the session is alive, and the
// sign-out for the ways out that do not pass through the main window's close
// (a failed permission loader, an unusable installation profile, the end of
// the desktop session, a termination signal).
//
// The connected mark (ni_conectado) alone cannot tell a live session from a
// program that died. So while a user is signed in here, this program holds a
// server lock named after the user's code and the database (GET_LOCK) on a
// connection kept for the session and used for nothing else; the server frees
// it when that connection ends, however the program ended. A mark whose lock nobody holds
// is no session; the mark is cleared at sign-out only by the holder of the lock.

#include "core/conexion.h"

#include <QString>

#include <memory>

namespace vrd {

// The user whose sign-in this program stamped, until that user signed out or a
// new sign-in began; 0 when none.
qint32 UsuarioConSesion();
// Starts (or, with 0, forgets) this program's session. The connection holding
// the user's lock is kept for the session; forgetting the session closes it,
// which frees the lock. cadena is the connection string it was opened with
// (the configured one when empty), on which a lost lock is taken back.
//
// While the session lasts, every save and every window's load step first asks
// whether it is still this program's (core/sesionpropia.h): a lost lock is
// taken back then and there; a lock that another workstation holds by then
// (or a mark cleared elsewhere) means the session was taken: the user is told
// (MensajeSesionTomada) and the session ends as the main window's "Cerrar
// Sesión" ends it, and the save or the window does not go on.
void FijarUsuarioConSesion(qint32 codigoUsuario, std::unique_ptr<Conexion> conexionCandado = {},
                           const QString &cadena = QString());
// The session's beat (every few minutes while signed in): keeps the lock's
// connection from idling out and, when it was lost anyway (a server restart,
// a network cut), takes the lock again on a new connection from cadena (the
// session's own when empty) while the user's mark still says connected and
// nobody else holds it. True when this program holds the lock afterwards. A
// session found taken is left for the user's next action to tell.
bool MantenerSesion(const QString &cadena = QString());
// What the user is told when this program's session was taken elsewhere.
QString MensajeSesionTomada();

// Takes the user's session lock on the connection, waiting up to espera
// seconds; true when the connection holds it (again, when it already did).
// Throws ErrorVrd when the statement fails.
bool TomarCandadoSesion(Conexion &conexion, qint32 codigoUsuario, int espera = 0);
// Lets go of the user's session lock on the connection, as many times as it
// was taken there. Throws ErrorVrd.
void SoltarCandadoSesion(Conexion &conexion, qint32 codigoUsuario);
// Whether the connection holds the user's session lock. Throws ErrorVrd.
bool TieneCandadoSesion(Conexion &conexion, qint32 codigoUsuario);
// Ends, on the server, the connection of the session holding the user's lock
// elsewhere (the default user taking over its own session); the lock is then
// free to take. Throws ErrorVrd.
void TerminarSesionAjena(Conexion &conexion, qint32 codigoUsuario);

// The sign-out of a user's session, on a connection from cadena (the
// configured one when empty): the connected mark is cleared only while this
// program holds the user's lock. When this program's session connection is
// gone (the server freed its lock) the lock is taken again first; when another
// workstation holds it by then, the session there owns the mark and nothing is
// written. True once stored or left to its owner; false when the save failed
// (reported). Throws ErrorVrd when no connection can be opened.
bool GuardarSalida(qint32 codigoUsuario, const QString &cadena = QString());

// Marks the user of UsuarioConSesion() as signed out on a connection of its own
// (the configured one when conexion is empty). True once stored, or when no
// session is open here; false when it could not be stored (reported). The
// caller ends the program either way, so the session counts as closed here
// after one try: the end does not try again.
bool CerrarSesionAbierta(const QString &conexion = QString());

} // namespace vrd

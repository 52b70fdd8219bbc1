#pragma once
// The sign-out of the signed-in user, shared by every way out of the program
// (the main window's close, Cerrar Sesión, Salir, the start panel's exit).

namespace vrd {

// Marks the user of intCodUsuarioActual as signed out (no failed attempts, not
// connected, no workstation address, state 3 "without connection") in one
// transaction through the save runner, while this program holds the user's
// session lock (GuardarSalida: a session taken over elsewhere keeps its mark).
// True once committed or left to the session that owns the mark, and then no
// session is left open here (UsuarioConSesion() is 0). False when the update
// failed: it was rolled back, then its error
// box shown, and nothing was stored. Throws ErrorVrd when the connection
// cannot be opened; the caller reports it as its window does.
bool RegistrarSalidaUsuario();

} // namespace vrd

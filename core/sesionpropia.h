#pragma once
// Whether this program's session is still its own, asked before every save
// and before every window's load step: the two moments at which a program
// that lost its session (its session connection dropped, and with it the
// server lock that says the user works here) would act as that user again.
// Nothing polls in between; a lost session is taken back, or found taken by
// another workstation, the next time the user does something.
//
// The sign-in installs the check when a session starts (security/sesion.h)
// and removes it at the session's end; with none installed, and on any
// thread but the program's window thread, every answer is yes. A check that
// answers no has already told the user and ended the session: the caller
// stops quietly, as after a failure already reported. From then on every
// answer is no (what was still running, an import's next chunk, writes
// nothing in the gone user's name) until a session is started or forgotten.

namespace vrd {

using ComprobacionSesion = bool (*)();

void FijarComprobacionSesion(ComprobacionSesion comprobacion);
bool SesionPropia();

} // namespace vrd

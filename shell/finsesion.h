#pragma once
// The program's end from outside: a termination signal (SIGTERM, SIGHUP,
// SIGINT) or the end of the desktop session. Each signs the user out before
// the program ends, as the main window's close does; otherwise the user would
// stay marked connected and every later sign-in would be refused.
//
// A signal handler may do next to nothing, and certainly no database work: it
// only writes a byte into a pipe whose other end the event loop watches, and
// the sign-out runs there, on the window thread, like any other event.

class QGuiApplication;

namespace vrd {

// Installs the signal handlers and the session-end hooks on the application,
// and makes every end of the program (TerminarPrograma) sign out first.
// Safe to call more than once.
void InstalarFinDeSesion(QGuiApplication *aplicacion);

// What a termination signal or the session's end does, once the event loop
// reached it: sign out (when a session is open here), then end the program.
void TerminarPorFinDeSesion();

} // namespace vrd

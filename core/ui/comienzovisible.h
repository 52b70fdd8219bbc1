#pragma once
// A value longer than its box, written by the program (whichever way: a
// hand-over sets it as a plain line edit's, a drop-down list as it chooses an
// entry), shows its beginning, as the clerk reads it: "ASMA BRONQUIAL...",
// not "...Y SOBREINFECCION". Keys typed stay where they go: a box the clerk
// is in, or has typed into, keeps its cursor. Text boxes and the line of an
// editable drop-down list share it; each shows the beginning again when the
// clerk leaves it (their focusOutEvent).

class QLineEdit;

namespace vrd {

void MostrarComienzoAlEscribir(QLineEdit *linea);

} // namespace vrd

#pragma once
// A value longer than its box, written by the program (whichever way: a
// hand-over sets it as a plain line edit's, a drop-down list as it chooses an
// entry), shows its beginning, as the clerk reads it: "ASMA BRONQUIAL...",
// not "...Y SOBREINFECCION". Keys typed stay where they go: a box the clerk
// is in, or has typed into, keeps its cursor. Text boxes and the line of an
// editable drop-down list share it; each shows the beginning again when the
// clerk leaves it (their focusOutEvent).
//
// The focus back (a window opened over it closed, a box's check sent the
// clerk back), the cursor is where the clerk left it, so the next key goes
// after what was typed, not before it; or at the end when the program wrote
// another value meanwhile. Tab and a click keep their own way: Tab selects
// the value, a click places the cursor where it clicked.

#include <QString>

class QFocusEvent;
class QLineEdit;

namespace vrd {

void MostrarComienzoAlEscribir(QLineEdit *linea);

class LugarDelCursor {
public:
    // The clerk leaves the box: it shows its value's beginning, the place
    // kept for the way back.
    void Dejar(QLineEdit *linea);
    // The focus back in the box (after the line edit's own focusInEvent).
    void Retomar(QLineEdit *linea, const QFocusEvent *evento);

private:
    int m_posicion = -1;
    QString m_texto;
};

} // namespace vrd

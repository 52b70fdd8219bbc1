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
// after what was typed, not before it, and a selected value is selected
// again, so the next key replaces it; or the cursor at the end when the
// program wrote another value meanwhile. Tab and a click keep their own way: Tab selects
// the value, a click places the cursor where it clicked.

#include <QString>

class QFocusEvent;
class QLineEdit;

namespace vrd {

void MostrarComienzoAlEscribir(QLineEdit *linea);

class LugarDelCursor {
public:
    // The place and the selection as the focus starts to leave the box,
    // before the line edit lets go of its selection.
    void Notar(const QLineEdit *linea);
    // The clerk leaves the box: it shows its value's beginning, the place
    // noted kept for the way back.
    void Dejar(QLineEdit *linea);
    // The focus back in the box (after the line edit's own focusInEvent).
    void Retomar(QLineEdit *linea, const QFocusEvent *evento);

private:
    struct Lugar {
        int posicion = -1;
        int inicioSeleccion = -1;
        int largoSeleccion = 0;
    };
    Lugar m_notado;
    int m_posicion = -1;
    int m_inicioSeleccion = -1;
    int m_largoSeleccion = 0;
    QString m_texto;
};

} // namespace vrd

#pragma once
// A flag of a yes/no box's style (MsgBox) for a question whose "No" undoes
// what the clerk typed or chose: it empties the boxes it asks about, or turns
// a chosen value into another. Esc, or the close box, is no answer there: the
// box returns vbCancel and the caller leaves every value as it was, the focus
// back where the question came from. The "No" button keeps its meaning.
// Elsewhere a yes/no box closed so answers "No", which changes nothing.
//
//   const int r = MsgBox(pregunta, vbYesNo | vbEscSinEleccion);
//   if (r == vbYes) ...; else if (r == vbNo) ...; else  // Esc: nothing changes

namespace vrd {

inline constexpr int vbEscSinEleccion = 0x1000;

} // namespace vrd

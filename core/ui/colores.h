#pragma once
// Colours as the window layouts give them: &H00BBGGRR for a plain colour, or
// &H800000nn for one of the system's colours (taken from the palette, so the
// program follows the desktop's theme). Labels of required fields are drawn in
// the highlight colour, the others in black.

#include <QColor>

class QWidget;

namespace vrd {

inline constexpr qint64 vbNegro = 0x000000;
inline constexpr qint64 vbBlanco = 0xFFFFFF;
inline constexpr qint64 vbTextoVentana = 0x80000008;   // window text
inline constexpr qint64 vbFondoVentana = 0x80000005;   // window background
inline constexpr qint64 vbResaltado = 0x8000000D;      // system highlight
inline constexpr qint64 vbTextoResaltado = 0x8000000E; // text on the highlight
inline constexpr qint64 vbCaraBoton = 0x8000000F;      // button face
inline constexpr qint64 vbTextoGris = 0x80000011;      // disabled text

// The colour of a value, system colours from the application's palette.
QColor ColorVb(qint64 valor);

// Sets the colour of a widget's text (a label's caption, a field's text) and
// remembers the value, which ColorTexto answers.
void FijarColorTexto(QWidget *control, qint64 valor);
qint64 ColorTexto(const QWidget *control); // vbTextoVentana when never set

// Shorthand for the labels of fields: required ones in the highlight colour.
void MarcarEtiqueta(QWidget *etiqueta, bool obligatoria);

} // namespace vrd

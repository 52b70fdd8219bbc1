#pragma once
// The transfer window's checks of dates, hours and distance that work on
// text alone, and the window's small shared fillers.

#include <QString>

class QWidget;

namespace vrd {

class Combo;

// The codes of the two states on arrival, stored in d_estado_arribo.
inline constexpr qint32 kEstadoVivo = 1;
inline constexpr qint32 kEstadoMuerto = 2;

// The hour and minute parts of an hour box ("HH:MM" with the prompt "_"):
// each the number its leading digits read, 0 when it has none ("1_" is 1).
int ParteHora(const QString &texto);
int ParteMinuto(const QString &texto);
// Two digits, ":" and two digits, hours 00 to 23 and minutes 00 to 59.
bool HoraValida(const QString &texto);

// Whether the distance box, holding texto, takes the typed character c: at
// most 5 digits before the point, one point and 2 decimals, typing left to
// right.
bool KmAdmite(const QString &texto, QChar c);
// Puts that check on the distance box's typing (backspace always passes).
void FiltrarKilometros(QWidget *caja);

// The active places by name (item data id_lugar_ocurrencia); the list is
// emptied first. False when the reading failed (reported).
bool CargarLugares(Combo *combo, const QString &cadena);

} // namespace vrd

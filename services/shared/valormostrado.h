#pragma once
// What a window shows of a stored row, taken from a list read earlier, against
// the row as read when the window opened it: a list older than the row (another
// workstation saved a change after the list was read) shows values the row no
// longer holds, and an edit from it is refused as one made over that change.

#include <QPair>
#include <QString>
#include <QVariant>

namespace vrd {

struct RegistroLeido;

// A stored value and what a control shows of it: NULL as an empty box, a date
// by its day, anything else by its text.
bool CoincideConMostrado(const QVariant &leido, const QVariant &mostrado);

// True when every shown column (name, shown value) matches what leido holds.
bool MuestraLoLeido(const RegistroLeido &leido, const QList<QPair<QString, QVariant>> &mostrados);

} // namespace vrd

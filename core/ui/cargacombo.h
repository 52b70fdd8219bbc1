#pragma once
// Combo fillers from a query result. Each row gives one item: with exactly
// three fields its text is the trimmed second field, " _ " and the trimmed
// third field (a code shown with its name); otherwise the trimmed second field.
// The item data is the first field as a whole number. The result is released
// (the caller's pointer is emptied) in every case.
//
// CargarCombo clears the combo first, but only when the result has rows: an
// empty result leaves the combo as it was. AgregarCombo never clears, so
// several results can be appended. Both stop quietly at the first row that
// cannot be read (a first field that is NULL or not a whole number within 32
// bits); the items added until then stay.

#include "core/conexion.h"

namespace vrd {

class Combo;

void CargarCombo(RecordsetPtr &resultado, Combo *combo);
void AgregarCombo(RecordsetPtr &resultado, Combo *combo);

} // namespace vrd

#pragma once
// The function whose rights govern a service record and every row of it: a
// detail editor, a detail deletion or a medication entry saves under the
// rights of the record window it belongs to.

#include <QString>

namespace vrd {

// The function code of the records of tabla (AMBULATORIO, INTERNACION,
// AMBULATORIOPSI, INTERNACIONPSI, in any letter case); 0 for another table.
int FuncionDeRegistro(const QString &tabla);

} // namespace vrd

#pragma once
// Inside a save: a service record's row (a visit, a stay, an episode) locked
// until the commit, before anything of it is written or deleted, so that a
// record another workstation deleted meanwhile is told apart from one this
// save changes.

#include <QString>

#include <optional>

namespace vrd {

class Conexion;
class Prestacion;

// True while the row of tabla whose columna is clave is stored, false when it
// is gone; nullopt when the reading failed (handed to the save runner).
std::optional<bool> BloquearRegistro(Conexion &conexion, const QString &tabla, const QString &columna, qint64 clave,
                                     const QString &objeto);

// The detail rows of that record deleted by the record's key, p's condition
// and values. A table whose key does not begin with the record's column is
// given with the index that does ("TABLA FORCE INDEX (indice)"): read any
// other way (a small table's statistics may say so) the deletion would lock,
// and wait for, every other record's rows. False when the deletion failed.
bool BorrarDetalleDelRegistro(Prestacion &p, const QString &tabla);

} // namespace vrd

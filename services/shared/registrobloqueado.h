#pragma once
// Inside a save: a service record's row (a visit, a stay, an episode) locked
// until the commit, before anything of it is written or deleted, so that a
// record another workstation deleted meanwhile is told apart from one this
// save changes.

#include <QString>

#include <optional>

namespace vrd {

class Conexion;

// True while the row of tabla whose columna is clave is stored, false when it
// is gone; nullopt when the reading failed (handed to the save runner).
std::optional<bool> BloquearRegistro(Conexion &conexion, const QString &tabla, const QString &columna, qint64 clave,
                                     const QString &objeto);

} // namespace vrd

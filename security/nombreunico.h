#pragma once

#include "core/conexion.h"

#include <QVariant>

namespace vrd {

// An account's row (a user's, a group's) updated under its table's key lock,
// taken last with the check that no other account holds the name: a new
// account of that name saved at another workstation waits for this save or
// is found by the check. repetido: another account holds the name, nothing
// written. The update is made ready before the key row, so that under it it
// is one request on a workstation's first save too.
template <class Pasarela>
bool ModificarConNombreUnico(Conexion &con, Pasarela &fila, const Conexion::LecturaBloqueada &nombre, qint64 clave,
                             bool &repetido)
{
    fila.PrepararModificacion();
    for (const QVariant &otro : con.BloquearClavesYLeer({fila.strTabla}, {nombre}).value(0))
        if (otro.toLongLong() != clave)
            repetido = true;
    return !repetido && fila.Modificar();
}

} // namespace vrd

#pragma once

#include "core/conexion.h"
#include "core/registroleido.h"

#include <QVariant>

namespace vrd {

// An account's row (a user's, a group's) updated under its table's key lock,
// taken last with the check that no other account holds the name: a new
// account of that name saved at another workstation waits for this save or
// is found by the check. repetido: another account holds the name, nothing
// written. The update is made ready before the key row, so that under it it
// is one request on a workstation's first save too. An edit that keeps the
// name its row holds as verified (leido, in columnaNombre) has nothing to
// check and takes no key row: the update runs under the row's own lock.
template <class Pasarela>
bool ModificarConNombreUnico(Conexion &con, Pasarela &fila, const Conexion::LecturaBloqueada &nombre, qint64 clave,
                             const RegistroLeido &leido, const QString &columnaNombre, bool &repetido)
{
    if (ConservaLoLeido(leido, {columnaNombre}, {nombre.valores.value(0)}))
        return fila.Modificar();
    fila.PrepararModificacion();
    for (const QVariant &otro : con.BloquearClavesYLeer({fila.strTabla}, {nombre}).value(0))
        if (otro.toLongLong() != clave)
            repetido = true;
    return !repetido && fila.Modificar();
}

} // namespace vrd

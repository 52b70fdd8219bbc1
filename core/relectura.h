#pragma once
// A save's rows read back as it leaves them, for the window to keep (what its
// next save compares, core/registroleido.h). A save that wrote more than one
// row reads them all in one request: read while it still holds its key rows,
// every read of its own is one more round trip that other workstations'
// saves of those tables wait for.
//
//   bool fallo = false;
//   const auto filas = LeerRegistrosJuntos(con, {{"RED", {"ID_RED"}, {id}, columnasRed},
//                                                {"CUIT", {"C_CUIT"}, {cuit}, columnasCuit}}, &fallo);
//   if (fallo) return false;
//   red = filas.value(0).value_or(RegistroLeido{});

#include "core/registroleido.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace vrd {

class Conexion;

// One row by its key: its columns as they are read, in that order (named, never "*").
struct RelecturaDe {
    QString tabla;
    QStringList claves;
    QVariantList clave;
    QStringList columnas;
};

// Reads every row, without a lock, in one request; a row that is not there
// (or an empty table name) gives nullopt in its place. A failure of the read
// is handed to the save runner, or reported, as the gateway does; *fallo then
// tells it and nothing is given.
QList<std::optional<RegistroLeido>> LeerRegistrosJuntos(Conexion &conexion, const QList<RelecturaDe> &filas,
                                                        bool *fallo = nullptr);

} // namespace vrd

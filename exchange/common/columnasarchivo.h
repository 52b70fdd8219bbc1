#pragma once
// Which columns of a table an exchange file carries, and in which order: the
// program's own list of the table (ColumnasDelPrograma, core/filaescrita.h),
// the table's order when the files were laid out. A file's fields are read
// and written by their place, so the server's physical order never decides
// them: a column added to a table, or two columns swapped, move nothing in a
// file; a column the file needs that the table lacks is named.

#include "core/conexion.h"

#include <QString>
#include <QVector>

namespace vrd {

// The server's definitions of the table's columns, in the order a file's
// fields (or a row an import builds from them) give them: the program's list
// of the table, each found by name; for a table the program keeps no list
// of, the server's. Only the first cuantas (all when negative): a place in a
// row, or in what a stage compares with a stored row, is a place here. One of
// them the table lacks throws ColumnaQueFalta (core/pasarela.h), which names
// both.
QVector<DefinicionCampo> CamposEscritos(Conexion &conexion, const QString &tabla, qsizetype cuantas = -1);

} // namespace vrd

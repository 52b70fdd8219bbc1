#pragma once
// The floor of a bench: what the client library alone does with the statement
// the program sends. Each row is fetched once as it arrives (mysql_use_result;
// with values bound, the prepared statement's rows fetched unbuffered, as the
// program reads them), no value is converted and none is kept: what the
// server, the link and the client library cost, and no more.
//
//   const qint64 filas = banco::LeerConCliente(cadena, sql, valores);
//   const double ms = banco::Mejor([&] { banco::LeerConCliente(cadena, sql, valores); });

#include <QString>
#include <QVariantList>

namespace vrd {
class Conexion;
struct ConsultaPaginada;
} // namespace vrd

namespace vrd::banco {

// Reads the statement on a client-library connection of its own for cadena,
// opened once and kept (and its prepared statements with it, as the program
// keeps its own). Answers the rows read, -1 on a failure (the server's
// message in *error when given). bytes, when given, gets the rows' own bytes,
// the length of every value as text (a NULL none), on a pass of its own that
// converts them.
qint64 LeerConCliente(const QString &cadena, const QString &sql, const QVariantList &valores = {},
                      qint64 *bytes = nullptr, QString *error = nullptr);
// The same on the server session of a connection of the program (the one a
// window's search just used), its statements prepared on that session and
// closed after.
qint64 LeerConCliente(Conexion &sesion, const QString &sql, const QVariantList &valores = {},
                      QString *error = nullptr);

// A paged list's floor: its own statement read to the end in one statement,
// in its order from the first row.
qint64 LecturaDesnuda(const QString &cadena, const ConsultaPaginada &consulta, qint64 *bytes = nullptr);

} // namespace vrd::banco

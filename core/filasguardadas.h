#pragma once
// The rows a save stored, as its own statements wrote them: for the save
// runner (core/guardado.h), which answers for a save whose fate it learnt
// after its COMMIT's answer was lost. "Stored" must hold for what is stored
// now: another workstation may have deleted or changed those rows since, and
// then the record the clerk accepts again is stored nowhere.
//
//   conexion.AnotarEscrituras(&escritas);      // while the save runs
//   ... the save's body ...
//   const QList<Conexion::LecturaBloqueada> filas = FilasGuardadas(escritas);
//   ... later, in a transaction of the save accepted again:
//   if (FilasSiguen(conexion, filas)) ... still stored as written ...
//
// Each row an INSERT ... VALUES wrote becomes a read that finds it only while
// it holds every value the insert gave it (a value bound, NULL, or a literal
// of the statement; a column given an expression is left out). What the save
// itself changed later in the same transaction is not held against it: the
// rows of a table its later UPDATE, DELETE or REPLACE names (or an insert
// that updates on a duplicate key) are not read, and a ROLLBACK TO a
// savepoint leaves out every row before it. The program's own bookkeeping
// tables (the save's witness, the key locks) are never read.

#include "core/conexion.h"

#include <QList>

namespace vrd {

QList<Conexion::LecturaBloqueada> FilasGuardadas(const QList<SentenciaEnviada> &escritas);

// Whether every row of filas is still there as written, each read under a
// shared lock (in a transaction: to its end), in as few requests as the
// server's limit of values per statement allows (one, for a window's save).
// A read of a table the server no longer has (one of the save's own session,
// gone with it) tells nothing against the rows. Throws ErrorVrd as
// Conexion::LeerBloqueadas does.
bool FilasSiguen(Conexion &conexion, const QList<Conexion::LecturaBloqueada> &filas);

} // namespace vrd

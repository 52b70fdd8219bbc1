#pragma once
// The rows a save stored, as its own statements wrote them: for the save
// runner (core/guardado.h), which answers for a save whose fate it learnt
// after its COMMIT's answer was lost. Such a save is stored and is never run
// again; what its rows hold now only decides what the clerk is told: stored
// as he typed it, or stored and changed or deleted since at another
// workstation, or stored with nothing known of since.
//
//   conexion.AnotarEscrituras(&escritas);      // while the save runs
//   ... the save's body ...
//   const QList<FilaGuardada> filas = FilasGuardadas(escritas);
//   ... later, when the clerk accepts the same record again:
//   switch (FilasSiguen(conexion, filas)) ...
//
// Each row an INSERT ... VALUES wrote becomes a condition that finds it only
// while it holds every value the insert gave it (a value bound, NULL, or a
// literal of the statement; a column given an expression is left out; a
// text byte for byte). The row an UPDATE wrote is found by the equalities of
// its WHERE on columns it does not set (the row's key) and each value its
// SET gave; an UPDATE read otherwise (another form of WHERE, a SET not
// read) leaves a row that cannot be checked, and an UPDATE that changed no
// row leaves none. Only the record's own rows and columns are read: what
// its writer set apart (ApartarDeLaRelectura: rows every record of a
// beneficiary shares, columns other saves rewrite) says nothing of it. What
// the save itself changed later in the same transaction is not held against
// it: the rows noted before of a table its later UPDATE, DELETE or REPLACE
// names (or an insert that updates on a duplicate key) are not read (an
// UPDATE's own row is), and a ROLLBACK TO a savepoint leaves out every row
// before it. Neither are the program's own bookkeeping tables (the save's witness,
// the key locks) nor the save's temporary tables, gone with its session.

#include "core/conexion.h"

#include <QList>

namespace vrd {

// One row as a save's INSERT wrote it: a condition on its table that finds
// it only while it holds those values, and the values to bind.
// A row the save wrote that no condition can find (an UPDATE whose WHERE or
// SET cannot be read) is kept as not comprobable: it never counts as holding.
struct FilaGuardada {
    QString tabla;
    QString condicion;
    QVariantList valores;
    bool comprobable = true;
};

// What the running save's try wrote that says nothing of its record: see
// ApartarDeLaRelectura. FilasGuardadas leaves those rows and columns out.
QList<FilaGuardada> FilasGuardadas(const QList<SentenciaEnviada> &escritas);

// Inside a save's body, where it writes them: the rows of tabla this save
// writes are every record's that shares them (a beneficiary's person and
// pairs) rather than its own; or, with columnas, those columns of its rows
// are rewritten by other saves (a stay's discharge and day counts, an
// account's sign-in state). A save found stored does not read them back:
// they say nothing of it. The library that writes a table says so itself;
// it holds for the running try of this thread's save (nothing outside one).
void ApartarDeLaRelectura(const QString &tabla, const QStringList &columnas = {});

// The runner, as each try begins: nothing set apart yet.
void OlvidarApartadas();

enum class EstadoFilas {
    Siguen,     // every row holds what the save wrote
    Cambiadas,  // one was changed or deleted since
    Desconocido // the read failed: nothing is known either way
};

// Whether every row of filas is still there as written, read without a lock
// in one request (more only past the server's limit of values per
// statement). Any failure of the read answers Desconocido, and so does a row
// that cannot be checked when the others hold.
EstadoFilas FilasSiguen(Conexion &conexion, const QList<FilaGuardada> &filas);

// Whether a statement of escritas names a table one of filas is of (it may
// have changed or deleted that row).
bool NombraTablaDe(const QList<SentenciaEnviada> &escritas, const QList<FilaGuardada> &filas);

} // namespace vrd

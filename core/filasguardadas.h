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
// Each row an INSERT ... VALUES wrote is found only while it holds every
// value the insert gave it (a value bound, NULL, or a literal of the
// statement; a column given an expression is left out; a text byte for
// byte). The rows an UPDATE wrote are found by the equalities of its WHERE
// (as its SET left them), and each of them must hold each value its SET
// gave; at least as many as it changed, one when it changed none (it named
// its row all the same). The rows a DELETE by key equalities removed must be
// gone. A later statement of the same save reaches a row noted before only
// when its key equalities can hold on it: then the row is read as that
// statement left it, or not checked at all. Only the record's own rows and
// columns are read: what its writer set apart (ApartarDeLaRelectura: rows
// every record of a beneficiary shares, columns other saves rewrite) says
// nothing of it; neither do the program's own bookkeeping tables (the
// save's witness, the key locks) nor the save's temporary tables, gone with
// its session. A ROLLBACK TO a savepoint leaves out what came after it.
// Any statement not taken apart so (REPLACE, INSERT IGNORE or ... SELECT, ON
// DUPLICATE KEY UPDATE, a WHERE of another form, a comment) leaves a row
// that cannot be checked: such a save is never told as standing.

#include "core/conexion.h"

#include <QList>

namespace vrd {

// Rows a save left: a condition on its table that finds them (with the
// values to bind); what each of them must hold besides (retenida, with its
// values; empty: nothing more); how many it must find, at least minimo and
// at most maximo (-1: no bound; 0 and 0: rows the save deleted).
// Rows the save wrote that no condition can find (a statement not taken
// apart) are kept as not comprobable: they never count as holding.
struct FilaGuardada {
    QString tabla;
    QString condicion;
    QVariantList valores;
    QString retenida;
    QVariantList valoresRetenidos;
    qint64 minimo = 1;
    qint64 maximo = -1;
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

// Whether rows of escritas (another save's, found stored) may be of a table
// one of filas is of: that save may have changed or deleted them.
bool CompartenTabla(const QList<FilaGuardada> &escritas, const QList<FilaGuardada> &filas);

} // namespace vrd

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
// statement; a text, bound as text or as bytes, byte for byte, a number in
// a column of texts as its text; a date and time as its column keeps it: a
// DATE its date, a DATETIME the decimals of its seconds it has), and only
// when those columns make a unique key of the table (a column given NULL is
// none of it: a unique key takes any number of rows with a NULL): a row
// equal to another (older, or the save's own) is not told from it, and is
// not checked. The rows an UPDATE wrote are found by the equalities of its
// WHERE (as its SET left them): they must be exactly as many as its WHERE
// found, changed or not (the server's count), each holding the value its
// SET gave. Fewer holding it is a change; more found (rows that held those
// values before and were not the save's, as in a soft delete of a group's
// rows not deleted yet, or rows added since) leaves which are the save's
// unknown: not checked. Unless those equalities make a unique key of the
// table, finding them all holding is not sure either: one of the save's
// deleted while another workstation adds one holding the same values reads
// the same. When the server did not give that count (a
// statement sent as a read), only the rows it changed are known: fewer than
// those is a change, enough says nothing sure. The rows a DELETE by key
// equalities removed must be gone, unless the same save wrote rows there
// again (an INSERT, an UPDATE moving rows into that key): then as many as
// it wrote. The key values of an UPDATE's or a DELETE's WHERE are compared
// as the statement compared them (by the column's collation, a date and
// time as bound); only the values the save wrote must hold byte for byte,
// or as their column keeps them. A column that may keep a value the save
// wrote otherwise than written (a DECIMAL or an integer a fraction past its
// places, a FLOAT, an ENUM or a SET, a CHAR trailing spaces, a TIME digits
// of its seconds, a date column a text past a plain date) leaves its row
// read as nothing sure, neither standing nor changed. An equality "= NULL"
// reaches no row: such a statement wrote nothing. A later statement of the
// same save reaches a row noted before only when its key equalities can
// hold on it: then the row is read as that statement left it; when that is
// not sure, it is not checked at all. Two values are taken as one only
// when surely so (one text byte for byte, one whole number, a text that
// writes that number), and as different only when no column can take them
// as one: neither holds for texts that start as a number or a date ('007'
// and '7'), nor for texts a collation may take as one (letter case,
// accents, trailing spaces, 'º' and 'o', 'ß' and 'ss').
// A column a save gave an expression (a date the server takes) is not
// read: a row with one still tells a change when it is found changed, but
// never that it stands, unless its writer set that column apart.
// Only the record's own rows and columns are read: what its writer set apart
// (ApartarDeLaRelectura: rows every record of a beneficiary shares, columns
// other saves rewrite) says nothing of it; neither do the program's own
// bookkeeping tables (the save's witness, the key locks) nor the save's
// temporary tables, gone with its session. A ROLLBACK TO a savepoint leaves
// out what came after it.
// A WHERE of equalities and one "c IN (?, ...)" is read as one key for
// each value (those values surely different): a DELETE's rows by each must
// be gone; an UPDATE's rows are known one for each key only when they found
// as many rows as there are values and each key is a unique key of the
// table; otherwise they are not checked.
// Any statement not taken apart so (REPLACE, INSERT IGNORE or ... SELECT, ON
// DUPLICATE KEY UPDATE, a WHERE of another form, a comment) leaves a row
// that cannot be checked: such a save is never told as standing.

#include "core/conexion.h"

#include <QList>

namespace vrd {

// Rows a save left: a condition on its table that finds them (with the
// values to bind); what each of them must hold besides (retenida, with its
// values; empty: nothing more); at least minimo of the rows found must hold
// it, and at most maximo may be found (-1: no bound; 0 and 0: rows the save
// deleted).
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
    // Not empty: the rows are the save's only when these columns make a
    // unique key of the table (a row an INSERT wrote, or an UPDATE that
    // changed its key's values); otherwise they are not checked.
    QStringList claveUnica;
    // With claveUnica: those columns not making a unique key, only finding
    // the rows holding says nothing sure (an UPDATE by a key another row may
    // share); finding fewer still tells a change.
    bool faltaSegura = false;
    // A condition on the server's description of the table's columns, true
    // when a column may keep a value the save wrote otherwise than written
    // (a DECIMAL rounds a fraction, an ENUM takes its member's letter case):
    // then nothing sure is read either way. "0": none may.
    QString conservaOtro = QStringLiteral("0");
    QVariantList valoresConservaOtro;
    // How many rows it must find is a floor only (an UPDATE whose found rows
    // are not known, only those it changed): finding them says nothing sure,
    // finding fewer still tells a change.
    bool cuentaIncierta = false;
    // The rows of an UPDATE, found by its key: as many as its WHERE found
    // (changed or not). More found says nothing sure of which hold (-1: no
    // such bound).
    qint64 exactas = -1;
    bool comprobable = true;
    // The record the save's rows are of (FilasDelRegistro), not a row it
    // wrote: found, it says nothing more; gone, the record was deleted.
    bool registro = false;
};

// A condition on a row of a table, with the values its "?" take, in order.
struct CondicionLigada {
    QString sql;
    QVariantList valores;
};

// What one UPDATE by key equalities wrote, in plain values: the key as it
// left the row (columnasClave, clave) and as its WHERE found it
// (claveAntes), the columns its SET gave a value (valores in the same
// order; NULL as a null value) and those it gave an expression, whose value
// is not known here; halladas as the server counted the rows its WHERE
// found (-1: not known). A WHERE of "c IN (...)" gives one for each value.
// conservan: for each of columnas, the condition that the row still holds
// that value as its column keeps it, the very test FilasSiguen reads a
// stored row with (a number bound as text, an amount a DECIMAL writes with
// its places, a NULL, a date and time its column cuts are what was
// written; a text is held byte for byte), whatever was set apart.
// sinUbicar: a statement that may have changed rows of tabla that cannot be
// told from its text (an UPDATE not by key equalities, REPLACE, INSERT ...
// ON DUPLICATE KEY UPDATE): nothing else of it is known.
struct ValoresEscritos {
    QString tabla;
    QStringList columnasClave;
    QVariantList clave;
    QVariantList claveAntes;
    QStringList columnas;
    QVariantList valores;
    QList<CondicionLigada> conservan;
    QStringList porExpresion;
    qint64 halladas = -1;
    bool sinUbicar = false;
};

// Every UPDATE of escritas taken apart so, in the order sent, whatever its
// writer set apart from the reading back (ApartarDeLaRelectura): what a
// window's own earlier save wrote in the row it edits, which that window's
// next save must not take for another workstation's change
// (VerificarRegistro). The program's bookkeeping and the save's temporary
// tables are left out.
QList<ValoresEscritos> ValoresEscritosPor(const QList<SentenciaEnviada> &escritas);

// What the running save's try wrote that says nothing of its record: see
// ApartarDeLaRelectura. FilasGuardadas leaves those rows and columns out.
QList<FilaGuardada> FilasGuardadas(const QList<SentenciaEnviada> &escritas);

// Inside a save's body, where it writes them: the rows of tabla this save
// writes are every record's that shares them (a beneficiary's person and
// pairs) rather than its own; or, with columnas, those columns of its rows
// are rewritten by other saves (a stay's day counts, an account's sign-in
// state). A save found stored does not read them back: they say nothing of
// it. The library that writes a table says so itself; it holds for the
// running try of this thread's save (nothing outside one).
void ApartarDeLaRelectura(const QString &tabla, const QStringList &columnas = {});

// Inside a save's body: the rows it writes are details of the record whose
// row of tabla has clave in its key columns claves (a visit's diagnosis, a
// stay's area). A save found stored is read back with that row too: the rows
// it deleted are gone whether the record still is or not, and a record
// deleted since is told as such (EstadoFilas::RegistroEliminado), never as
// rows that stand as the clerk left them. activo: for a record whose deletion
// switches it off rather than removing its row (a provider's N_ACTIVO, a
// network's NI_ACTIVO), that column; the row found with 0 there is a record
// deleted too. A record changed otherwise says nothing. For the running try
// of this thread's save, as ApartarDeLaRelectura.
void FilasDelRegistro(const QString &tabla, const QStringList &claves, const QVariantList &clave,
                      const QString &activo = QString());

// The runner, as each try begins: nothing set apart, and no record named,
// yet.
void OlvidarApartadas();

enum class EstadoFilas {
    Siguen,           // every row holds what the save wrote
    Cambiadas,        // one was changed or deleted since
    Desconocido,      // the read failed: nothing is known either way
    RegistroEliminado // the record the rows are of (FilasDelRegistro) is gone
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

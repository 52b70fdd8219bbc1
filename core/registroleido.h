#pragma once
// An edit of a stored row knows what it read. A window that opens a stored
// record keeps the values of the columns it shows, as it read them; its save
// reads the row again under the row's lock and writes nothing when one of
// those columns holds something else by then (another workstation saved a
// change the clerk never saw) or when the row is gone. One rule for every
// header and every detail editor that edits or deletes a stored row:
//
//   // when the record is read for the window:
//   m_leido = RegistroLeido::De(*rs, {"N_HCLINICA", "C_TIPO_HOSP", ...});
//   // inside the save runner's body, before anything is written:
//   switch (VerificarRegistro(con, "INTERNACION", {"C_INTERNACION"}, {clave}, m_leido, objeto)) {
//   case EstadoRegistro::Igual: break;                  // write
//   case EstadoRegistro::Modificado: ...refusal...; return false;
//   case EstadoRegistro::Eliminado: ...refusal...; return false;
//   case EstadoRegistro::Fallo: return false;          // the runner reports it
//   }
//   // or, where each refusal is a flag the window reads after the rollback:
//   if (!RegistroComoLeido(VerificarRegistro(...), &modificado, &eliminado)) return false;
//
// The values are compared as read from the server (never as the window
// formats them), so a text that only changed its letter case, or a date-time
// that moved by a minute, counts as a change.

#include "core/conexion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace vrd {

class Conexion;
class Recordset;

struct RegistroLeido {
    QStringList columnas; // as written in the statement; matched without regard to letter case
    QVariantList valores; // one per column, as the server gave it
    // Which read this is: every RegistroLeido made (from a row, or from the
    // values a window was handed) gets a number of its own, and a copy keeps
    // it. A window's own earlier save counts only for the read it verified
    // against (EscritosPropios, core/guardado.h): a row read again is
    // another read, even when it holds the same values, and what another
    // workstation changed after it is no longer covered by that save. A read
    // narrowed to some of its columns is still that read: give it this
    // number.
    quint64 lectura = OtraLectura();

    bool vacio() const { return columnas.isEmpty(); }
    // The value read for a column; a null QVariant when the column was not kept.
    QVariant valor(const QString &columna) const;

    // The current row of a recordset, restricted to columnas (every column of
    // the recordset when columnas is empty). A column missing from the
    // recordset throws ErrorVrd (3265), as Recordset::Fields does.
    static RegistroLeido De(const Recordset &rs, const QStringList &columnas = {});

    // A number no read of this program run had.
    static quint64 OtraLectura();
};

// Reads the row of tabla whose key columns (claves) hold clave, keeping
// columnas (every column when empty), without a lock. nullopt when the row is
// gone or the read failed (*fallo tells which; the gateway has reported the
// failure, or handed it to the save runner).
std::optional<RegistroLeido> LeerRegistro(Conexion &conexion, const QString &tabla, const QStringList &claves,
                                          const QVariantList &clave, const QStringList &columnas,
                                          bool *fallo = nullptr);

enum class EstadoRegistro {
    Igual,      // every kept column holds what was read: the save may write
    Modificado, // some kept column changed at another workstation
    Eliminado,  // the row is gone
    // The read failed (handed to the save runner, or thrown outside one), or
    // the row is gone because the window's own earlier save moved it to
    // another key (MensajeClaveCambiadaAntes, handed to the runner).
    Fallo,
};

// Inside a save: locks the row (a locking read, to the end of the
// transaction) and compares every column of leido with what it holds now. An
// empty leido only locks and tells Igual or Eliminado. With columnaActivo (the
// row's active flag, for a record whose window edits active rows only), a row
// whose flag now holds 0 is Eliminado too: deactivated at another workstation,
// which the window tells as a deletion, not as a change. *desactivado then
// tells that row, still there, from one that is gone.
EstadoRegistro VerificarRegistro(Conexion &conexion, const QString &tabla, const QStringList &claves,
                                 const QVariantList &clave, const RegistroLeido &leido, const QString &objeto,
                                 const QString &columnaActivo = QString(), bool *desactivado = nullptr);

// VerificarRegistro's locking read as a read of a request that takes key
// rows first (Conexion::BloquearClavesYLeer), for a save whose edited row
// must be locked after the key row (one another writer holds while it meets
// the stored rows of its keys) and that has nothing to read before it: the
// key row, the row and the checks that ride after it in one request.
Conexion::LecturaBloqueada LecturaDeVerificacion(const QString &tabla, const QStringList &claves,
                                                 const QVariantList &clave, const RegistroLeido &leido,
                                                 const QString &columnaActivo = QString());
// What VerificarRegistro tells for that read's values (leida), the same
// arguments given, in the same save's body (the read carries the tests of
// what the window's own earlier saves wrote, as VerificarRegistro's does).
EstadoRegistro EstadoDeVerificacion(const QVariantList &leida, const QString &tabla, const QStringList &claves,
                                    const QVariantList &clave, const RegistroLeido &leido,
                                    const QString &columnaActivo = QString(), bool *desactivado = nullptr);

// A "Ya existe" test of an edit that keeps every value it tests
// (ConservaLoLeido): "SELECT ... FROM ... WHERE ...", finding another row
// that holds such a value, with its values for "?".
struct PruebaSinClave {
    QString sql;
    QVariantList valores;
};

// VerificarRegistro, with such tests in its request: each read without a
// lock, as last committed, and *halladas telling for each whether it found a
// row (filled for Igual alone). An edit that keeps its values still runs its
// tests every time (a twin stored earlier, or equal under the collation, is
// refused), and needs no key row for them: a save that brings one of those
// values to another row runs its own test under the key row, and finds this
// row, which holds the value since before.
EstadoRegistro VerificarRegistroYProbar(Conexion &conexion, const QString &tabla, const QStringList &claves,
                                        const QVariantList &clave, const RegistroLeido &leido, const QString &objeto,
                                        const QList<PruebaSinClave> &pruebas, QList<bool> *halladas,
                                        const QString &columnaActivo = QString(), bool *desactivado = nullptr);

// The same, telling which columns changed (names as in leido); empty when none.
QStringList ColumnasCambiadas(const RegistroLeido &leido, const RegistroLeido &actual);

// The locking read VerificarRegistro sends for these arguments, made ready
// before the save's key rows are asked for (Conexion::PrepararAntesDeLasClaves):
// a save that verifies its row after taking the key rows spends one request
// on that read on its first save as on its next ones.
void PrepararVerificacion(Conexion &conexion, const QString &tabla, const QStringList &claves,
                          const RegistroLeido &leido, const QString &columnaActivo = QString());

// Two values read from the server count as equal: both NULL, or equal values
// of the same kind (numbers compared as numbers, texts exactly).
bool MismoValorLeido(const QVariant &a, const QVariant &b);
// The same, value for value, in the same order.
bool MismosValoresLeidos(const QVariantList &a, const QVariantList &b);

// Whether an edit writes, in each of columnas, what its row as verified
// holds (valores in the same order; texts compared exactly, so a change of
// letter case or blanks is a change). Those are the columns its "Ya existe"
// tests read: an edit that keeps them all cannot bring a value to a row that
// did not hold it (a save of that value at another workstation finds this
// row), draws no key and inserts nothing, so it asks for no key row and holds
// none that every new record waits for. Its tests still run, with the row's
// verify read (VerificarRegistroYProbar): another row may hold the value
// already. False when leido is empty or lacks a column.
bool ConservaLoLeido(const RegistroLeido &leido, const QStringList &columnas, const QVariantList &valores);

// The tests of an edit that keeps its tested values: the reads its key
// request would have sent (each finding another row that holds a value), run
// as they are with the row's verify read instead, without the key rows.
QList<PruebaSinClave> PruebasSinClave(const QList<Conexion::LecturaBloqueada> &lecturas);

// What the key request would have answered for those reads, from what the
// verify read found (halladas, in the same order): a row holding clave (the
// edited row's key) for each test that found one, no row otherwise. The
// save's refusals then read them as they read the key request's answer.
QList<QVariantList> LeidasDeHalladas(const QList<bool> &halladas, const QVariant &clave);

// What a save body makes of VerificarRegistro's answer: true for Igual (it
// may write); Modificado sets *modificado, Eliminado sets *eliminado (or
// *modificado when the record refuses both alike, eliminado null), each a
// refusal the window shows after the rollback; Fallo sets neither (the runner
// reports it). A flag is only ever set, never cleared.
bool RegistroComoLeido(EstadoRegistro estado, bool *modificado, bool *eliminado = nullptr);

// Several rows of one table as a window read them, for a save that rewrites
// a set of rows (the grants of a module, the memberships of a user): every row
// the condition finds, in the order given, with the columns kept. The columns
// hold the rows' own keys, so that a row that came or went since shows as a
// difference.
struct FilasDe {
    QString tabla;
    QStringList columnas;
    QString condicion; // with "?" bound to parametros
    QVariantList parametros;
    QString orden;
};

// Reads them, without a lock; nullopt when the read failed (the gateway has
// reported it, or handed it to the save runner).
std::optional<QList<RegistroLeido>> LeerFilas(Conexion &conexion, const FilasDe &filas);

// Inside a save: locks them (a locking read, to the end of the transaction)
// and tells Igual when the same rows hold what leidas holds, Modificado when a
// row came, went or holds something else, Fallo when the read failed.
EstadoRegistro VerificarFilas(Conexion &conexion, const FilasDe &filas, const QList<RegistroLeido> &leidas,
                              const QString &objeto);

// The rows of tabla a window listed as active, each by its code in
// columnaCodigo: for VerificarFilas, which then tells Modificado when one was
// deleted or is gone since. mostradas gets what the window showed, in the
// rows' order.
FilasDe FilasActivas(const QString &tabla, const QString &columnaCodigo, QList<qint32> codigos,
                     QList<RegistroLeido> *mostradas);

// The refusal every window shows for Modificado: reopen to see the change.
QString MensajeRegistroModificado();
// The refusal of a save whose row an earlier save of the same window moved
// to another key (stored after its fate was left unknown): VerificarRegistro
// hands it to the runner and answers Fallo, not Eliminado.
QString MensajeClaveCambiadaAntes();
// The refusal every window shows for Eliminado: the record is gone.
QString MensajeRegistroEliminado();
// The box of a deactivation whose row is already inactive.
QString MensajeRegistroInactivo();

// After a save refused as not read (the flags RegistroComoLeido set): shows
// the box of a deleted record when eliminado, else of a modified one when
// modificado; false, showing nothing, when neither is set.
bool AvisarCambioAjeno(bool modificado, bool eliminado);

} // namespace vrd

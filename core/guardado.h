#pragma once
// The save runner: every save of a window (or of an import step) goes through it.
//
//   auto con = AbrirConexion();
//   const bool guardado = EjecutarGuardado(*con, [&] {
//       Prestacion p;
//       p.conConexion = con.get();
//       ...
//       const qint32 max = p.Maximo();      // key read under the table's key lock
//       if (max < 0) return false;          // failure: the runner rolls back
//       ...
//       return p.Insertar();
//   }, QStringLiteral("frmPrestacionesAmbulatorioABM"));
//   if (guardado) ... tell the user, rebuild grids ...
//
// - The runner begins the transaction, runs the body and commits. The body never
//   begins, commits or rolls back itself, and never asks or tells the user
//   anything: questions come before the runner, reports after it.
// - Each try's transaction reads committed rows (READ COMMITTED): a locking
//   read locks the rows it finds and no gap, so saves of different records
//   never meet on the end of an index. What must stay as read until the
//   write is locked: the record's row, the key-lock rows.
// - While the runner drives a save, a gateway method that fails shows no box:
//   it hands its failure to the runner and returns its failure result, and
//   every later gateway call of that try fails at once without sending
//   anything. The body only tests the results and returns false.
// - A deadlock or a lock-wait timeout met anywhere in the body (a gateway
//   method's failure or a thrown ErrorVrd) rolls back and runs the whole body
//   again, without a box: at least kIntentosGuardado times, and for as long
//   as a save may wait for a lock (the session's innodb_lock_wait_timeout,
//   counted from the first conflict; a deadlock is the server's ordinary
//   answer to saves that meet under load, not a failure). A try that took key
//   locks and met a deadlock runs again holding the whole key-lock table (see
//   Conexion::BloquearClave): it waits for the saves taking keys to end and
//   then meets none of them on a key lock (two saves taking keys of two tables
//   in opposite orders deadlock once, not again). After a lock-wait timeout
//   it runs again like any save: the long save it waited for would hold it
//   up there too, and every key taker of every table behind it. A short pause
//   of varying length, growing a little with each conflict, comes before each
//   new try. After the last try the user sees the usual error box once.
// - An update or a delete that meant a stored row and found it gone (another
//   workstation deleted it) rolls back and shows the record-deleted box once,
//   with no retry; GuardadoSinFila() then tells the caller. A deactivation
//   whose row another workstation deactivated first shows the already-deleted-
//   logically box instead, the same way.
// - A body that refuses with RechazarGuardado (a right taken away since the
//   window opened, ...) rolls back and shows that refusal's box once, with no
//   retry; GuardadoAvisado() then tells the caller.
// - A write the server refuses as a duplicate key (another writer, a
//   workstation or an import, stored the same key after the save's own
//   check) rolls back and, while an AvisoClaveDuplicada lives, shows the
//   window's own "Ya existe..." box once, with no retry; GuardadoDuplicado()
//   then tells the window, which keeps what was typed. Without one it is
//   reported as any other failure, never in the words of a deletion.
// - Any other failure rolls back first and is then reported once (with the
//   failing gateway's object name, or objeto for a thrown failure); the answer
//   "retry" runs the whole save again (a new transaction), "end" ends the
//   program, "leave" returns false.
// - Each try begins on a live connection: one the server lost (in the try
//   before, or while the caller held it) is opened again first
//   (Conexion::Restablecer), so that "retry" once the server is back stores
//   the save once. While it cannot be opened, that failure is reported as
//   any other.
// - Every try writes the thread's witness row (TESTIGOS_GUARDADO) in the
//   request that begins its transaction. When the connection is lost on the
//   COMMIT (its answer never came), the runner opens it again, ends the
//   session that sent the COMMIT and reads the witness under a lock, which
//   waits for that session's transaction to end: stored, the save returns
//   true as after any success, with no box; not stored, the runner's retry
//   box says so ("Reintentar" runs the save again, "Cancelar" returns false).
//   While the server cannot answer, a Retry/Cancel box offers to ask again;
//   left unknown, the thread's next save asks first. When it is the same save
//   (the same window and record: see IdentidadGuardado) and that one was
//   stored, it says so and returns true without running, as after a success:
//   nothing is stored twice; what its body handed over when it ran is handed
//   back (EntregasGuardado). A save found stored never runs again: the rows
//   the stored run inserted (its record's own, core/filasguardadas.h) are
//   read back in one request, before any transaction, only to tell the clerk
//   the truth in that same box: stored, and since changed or deleted at
//   another workstation, or not known whether since. Another save (another window or record) is told
//   in one box whether the earlier one's data were stored, and runs; the fate
//   it learnt stays with the earlier save's window, whose next save of that
//   record is told as above (stored) or runs once (not stored); a fate the
//   clerk heard of is not told again when that window saves another record.
//   A fate kept for an edit or a deletion ends with its window: a window
//   opened again gives another registro (RegistroDeVentana), and its saves
//   are saves of their own; a new record typed again is the same record. A window's own look-ups before the runner ask first
//   (core/destinopendiente.h).
// - A statement the server refuses for want of room for prepared statements
//   (1461, shared by every workstation) waits for room as long as a save
//   waits for a lock, with the waiting text shown (TextoEsperaGuardado, also
//   shown while a save runs again after a lock conflict); still refused, the
//   save rolls back and shows the runner's retry box, never the OK-only box.
//   Refused so while the fate of a save whose COMMIT's answer was lost is
//   asked, the box says the room is short (not that the connection was lost)
//   and offers to ask again; the save is not run.
// - A body that returns false without a failure (a refusal it records for its
//   caller to show) rolls back and returns false at once; the caller shows its
//   refusal after the runner returned. A body that returns true after a
//   gateway failure is not committed.
// - Before the first try the runner asks whether this program's session is
//   still its own (core/sesionpropia.h); when it was taken elsewhere the user
//   has been told and the session ended, and the runner returns false with
//   nothing begun.
// - The body may run more than once: it must not keep state between tries
//   (draw keys inside it, never before).
// - A runner called inside another one's body shows nothing either and runs
//   the body in the open transaction: one save, one transaction on one
//   connection. Its failure fails the outer save. Called on another connection
//   it is refused as a programming error (two commits would leave half a save
//   to a program that ends between them): the outer save fails and reports
//   it; pass the outer connection down instead.

#include "core/conexion.h"

#include <any>
#include <functional>
#include <typeindex>
#include <vector>

namespace vrd {

struct RegistroLeido;
struct ValoresEscritos;

// The fewest tries of a save that meets lock conflicts (see above).
inline constexpr int kIntentosGuardado = 3;

// What a save's body hands its caller besides its answer: the keys it drew,
// the persons it made, the row it read back as stored; the variables the
// body sets for the code that runs after a save. When the same save is found
// stored after its fate was left unknown, its body does not run again: the
// runner then puts back into them what the run that was stored left there,
// so that the window goes on as after a save of its own. A variable the
// caller reads only after a refusal (a flag, a text) needs no place here.
//
//   qint32 nuevo = 0;
//   ok = EjecutarGuardado(*con, [&] { ...; nuevo = max + 1; ... }, NombreObjeto,
//                         RegistroDeVentana(this, {strAccion}), EntregasGuardado(nuevo));
//   if (ok) intCodigo = nuevo;
class EntregasGuardado {
public:
    EntregasGuardado() = default;
    template <class... T>
        requires(sizeof...(T) > 0)
    explicit EntregasGuardado(T &...destinos)
    {
        (Agregar(destinos), ...);
    }

    // A copy of what the variables hold now.
    std::vector<std::any> Tomar() const;
    // Whether copia was taken from variables of these kinds, in this order.
    bool Encaja(const std::vector<std::any> &copia) const;
    // Puts copia back into the variables (it must fit them).
    void Devolver(const std::vector<std::any> &copia) const;

private:
    struct Destino {
        std::function<std::any()> tomar;
        std::function<void(const std::any &)> poner;
        std::type_index tipo;
    };
    template <class T> void Agregar(T &destino)
    {
        m_destinos.push_back({[&destino] { return std::any(destino); },
                              [&destino](const std::any &valor) { destino = std::any_cast<const T &>(valor); },
                              std::type_index(typeid(T))});
    }
    std::vector<Destino> m_destinos;
};

// registro: which record the save writes, when the window (objeto) may save
// more than one: a window's saves give RegistroDeVentana (its stored key and
// action, and what its boxes hold), others a fingerprint of what they write
// (HuellaGuardado) or RegistroUnico. Only a save whose fate was left unknown
// keeps it: the next save with the same objeto and registro is that save
// again; any other is another save. entregas: see EntregasGuardado; a save
// that is the same save again also hands over variables of the same kinds.
bool EjecutarGuardado(Conexion &conexion, const std::function<bool()> &cuerpo, const QString &objeto = QString(),
                      const QString &registro = QString(), const EntregasGuardado &entregas = EntregasGuardado());

// What tells a save from another for the fate of one left unknown: the same
// window and record. A save that names neither is never taken for another.
struct IdentidadGuardado {
    QString ventana;
    QString registro;
    friend bool operator==(const IdentidadGuardado &, const IdentidadGuardado &) = default;
};

// A short fingerprint of a record's values, as a save's registro. A window's
// record is fingerprinted by RegistroDeVentana (core/ui/registroventana.h).
QString HuellaGuardado(const QVariantList &valores);

// A registro no other save has: for a save that is an event of its own each
// time it runs (a sign-in, a shipment's registration), whose body must run
// to give its caller what it drew; never taken for an earlier save.
QString RegistroUnico();

// True when the last save run on this thread was refused because an update
// or a delete that meant a stored row found it gone (FilasEsperadas::AlMenosUna): the
// runner rolled back and showed the box of a record deleted at another
// workstation. The window then shows nothing more, and lists again what it
// listed.
bool GuardadoSinFila();

// True when the last save run on this thread ended in a box the runner
// showed for a refusal rather than a failure: the row it meant was deleted or
// deactivated elsewhere, the body refused with RechazarGuardado, or a
// duplicate key met the window's AvisoClaveDuplicada. A window that adds a
// failure text of its own after a save that did not store leaves it out then.
bool GuardadoAvisado();

// True when the last save run on this thread was refused on a duplicate key
// while an AvisoClaveDuplicada lived (its box has been shown).
bool GuardadoDuplicado();

// True when the last save run on this thread stored nothing it knows of for
// a cause that passes and the user answered Cancelar to the runner's box: its
// COMMIT lost on the way (or its fate still unknown: the thread's next save
// learns it first), the server's room for statements taken. A window that
// closes after a failed save stays open then, with what was typed, for the
// clerk's next Aceptar.
bool GuardadoPorReintentar();

// True when the last save run on this thread lost its COMMIT's answer and
// its fate could not be learnt (the server out of reach, the clerk's
// Cancelar): it may be stored or not, and the thread's next save learns it
// first (GuardadoPorReintentar() is true too).
bool GuardadoIncierto();

// Right after a save for which GuardadoIncierto(): alSaber runs on this
// thread with that save's fate once a later save learns it (before that
// save runs), and the connection that learnt it (open, in no transaction:
// what alSaber writes there stands on its own). For what such a save leaves
// outside the database and must follow its fate, such as a file its row
// names. alSaber tells the clerk that fate in its own words and returns
// true: the runner then shows no box of its own for it, neither to the save
// that learns it nor to that same save accepted again. When it could not
// tell it (false), the runner does.
// With sigue, the window itself follows a stored fate (alSaber reads again
// what the save left) once another save learns it: the runner keeps no
// note of it for the window's next save of the same record, which is then
// a save of its own (a row stored again since, say), never that one.
void AlSaberDestino(std::function<bool(bool guardado, Conexion &conexion)> alSaber, bool sigue = false);

// Inside a save's body, for VerificarRegistro (core/registroleido.h): the
// record it verified (tabla, its key, what the window read) is noted with
// the running try. A save whose fate was left unknown keeps it; once it is
// learnt stored, the saves of that same window (its opening: a registro of
// RegistroDeVentana or RegistroDeBorrado for a stored row) that verify the
// same record against the same read (the same RegistroLeido::lectura: a
// row read again is another read, whatever it holds) get, from
// EscritosPropios, what that save's UPDATEs wrote (core/filasguardadas.h),
// newest save first: a column of the row that still holds what one of them
// wrote there, as the column keeps it, is the window's own change, not
// another workstation's. Empty for any other save.
void AnotarVerificacion(const QString &tabla, const QStringList &claves, const QVariantList &clave,
                        const RegistroLeido &leido);
QList<QList<ValoresEscritos>> EscritosPropios(const QString &tabla, const QStringList &claves,
                                              const QVariantList &clave, const RegistroLeido &leido);

// A refusal whose box the runner shows once the transaction is rolled back.
struct AvisoGuardado {
    QString texto;
    int estilo = 0; // vbOKOnly: core/mensajes.h
    QString titulo; // empty: the application's
};

// Inside a save's body: refuses the save with that box; the body then returns
// false. Outside a runner the box is shown at once.
void RechazarGuardado(const AvisoGuardado &aviso);

// A window's "Ya existe..." box for a duplicate key met by the saves run on
// this thread while it lives (see above). Nested ones hide the outer one.
class AvisoClaveDuplicada {
public:
    explicit AvisoClaveDuplicada(AvisoGuardado aviso);
    ~AvisoClaveDuplicada();
    AvisoClaveDuplicada(const AvisoClaveDuplicada &) = delete;
    AvisoClaveDuplicada &operator=(const AvisoClaveDuplicada &) = delete;
    const AvisoGuardado &aviso() const { return m_aviso; }

private:
    AvisoGuardado m_aviso;
    AvisoClaveDuplicada *m_anterior;
};

// True while a runner drives a save on this thread (the gateways then leave
// their failures for the runner to report after the rollback).
bool GuardadoEnCurso();

// For the gateways, while GuardadoEnCurso(): hands a failure to the runner
// (the first one of a try counts), and tells whether this try has failed.
void AnotarFalloGuardado(const ErrorVrd &error, const QString &objeto);
bool FalloGuardadoAnotado();

// A writer that holds many records in one transaction outside a save's body
// (the master-data emulation's stages) uses the runner's witness:
// IniciarTestigo gives the write that begins its transaction (the escritura
// of Conexion::BeginTrans or Transaccion), and its COMMIT (commit) runs
// through ConfirmarConTestigo, which finds out a lost answer as the runner
// does: stored, it returns as after the commit (the run goes on, each row
// once); not stored or left unknown (the thread's next save learns it
// first), it throws that loss, and *incierto (when given) tells which: true
// when the fate is still unknown, so that the writer never tells those rows
// as not stored.
QString IniciarTestigo(Conexion &conexion);
void ConfirmarConTestigo(Conexion &conexion, const std::function<void()> &commit, const QString &objeto,
                         bool *incierto = nullptr);

// A writer's first writing (an import run's start) learns the fate of a
// save of this thread left unknown, as a save does before it runs, and the
// clerk is told it in the same box. False while it stays unknown (the
// clerk gave up asking): the thread's next save asks again.
bool AprenderDestinoPendiente(Conexion &conexion);

// The witness rows older than a week (of program runs that ended) deleted,
// outside any transaction; a failure is left for a later run. The runner
// calls it once per program run, after its first save.
void BorrarTestigosViejos(Conexion &conexion);

// The server's refusal for want of room for prepared statements (1461), met
// after the statement waited for room as long as for a lock.
bool EsSinLugarParaSentencias(const ErrorVrd &error);
// The runner's retry box for it (nothing of the save was kept): true for
// "Reintentar". For a writer that runs its records outside the runner, once
// it holds no lock.
bool PreguntarReintentoSinLugar(const ErrorVrd &error, const QString &objeto);

// The server's lock conflicts: deadlock (1213) and lock-wait timeout (1205).
bool EsConflictoDeBloqueo(const ErrorVrd &error);

} // namespace vrd

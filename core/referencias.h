#pragma once
// A save never leans on a row that is gone. The schema has no foreign keys
// (its tables are shared with the institute's systems), so the program guards
// its references: a save that writes a row naming another stored row (its
// parent: a provider, a point of care, a network, a professional, a
// beneficiary, a medicine, a module, a stay or an episode, a catalogue code)
// holds the parent under a shared lock to the end of its transaction and
// checks that it is there and active, for all its parents in one request. A
// deletion, a deactivation or a key change of a parent takes the parent's row
// for update first, so the two meet on that row: whichever comes second waits
// and is then refused (the save sees the parent gone or inactive; the
// deletion counts the new reference).
//
// The locks of every save come in one order, so that saves do not deadlock
// each other: the record's own row (an edit's check that the row is as the
// window read it), then the parents, in a fixed order per kind of save, then
// the key locks last (Conexion::BloquearClavesYLeer), just before the save
// reads a maximum and inserts. A membership joins a group and a user, and
// each of the two windows that save memberships holds both: the group's rows
// come before the users' rows in either, then the memberships themselves.
//
//   EjecutarGuardado(*con, [&] {
//       if (!ExigirReferencias(*con, {Referencia::Prestador(p), Referencia::Boca(p, b)}, objeto))
//           return false; // gone or inactive: the runner shows the record-deleted box
//       ...
//   }, objeto);
//   if (!ok && GuardadoSinFila()) ... close the editor, read the list again ...

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vrd {

class Conexion;

// One stored row a save refers to, by its key.
struct Referencia {
    QString tabla;
    QStringList columnas; // the key's columns
    QVariantList valores; // and their values
    // The row's active flag (1 active), or empty for a row that is alive as
    // long as it is there (an episode, a stay: they are deleted outright).
    QString columnaActivo;
    // Held for update instead of shared: a save that must also queue every
    // other save of the same parent (its duplicate check is the parent's).
    bool exclusiva = false;

    // A reference with no value (no network, no code chosen) names nothing.
    bool Vacia() const;
    Referencia Exclusiva() const;
    // An edit's reference to the value its row held when the window read it
    // (and still holds: the edit's check of its own row comes first) is none
    // the save makes: it names nothing then. A row keeps, through an edit of
    // its other columns, what it was stored with: a postcode of no locality
    // brought from older systems, the professional an individual provider
    // is, deactivated since. A value the clerk changed is held and checked.
    Referencia SalvoLeido(const QVariant &leido) const;

    // The parents of the program's saves.
    static Referencia Prestador(const QVariant &prestador);
    static Referencia Boca(const QVariant &prestador, const QVariant &boca);
    static Referencia Red(const QVariant &red);
    static Referencia Profesional(const QVariant &profesional);
    // The beneficiary's pair, alive while it is stored (the roll's own
    // deactivations do not take it from the services already recorded).
    static Referencia Afiliado(const QVariant &beneficio, const QVariant &parentesco);
    static Referencia Persona(const QVariant &persona);
    static Referencia Medicamento(const QVariant &tipo, const QVariant &codigo);
    static Referencia Monodroga(const QVariant &monodroga);
    static Referencia Modulo(const QVariant &modulo);
    // A practice or a diagnosis of the nomenclator, by its whole key.
    static Referencia Practica(const QVariant &tipo, const QVariant &codigo);
    static Referencia Diagnostico(const QVariant &tipo, const QVariant &codigo);
    static Referencia Usuario(const QVariant &usuario);
    static Referencia Grupo(const QVariant &grupo);
    // A stay, an episode or a medication entry: alive while stored.
    static Referencia Registro(const QString &tabla, const QString &columna, const QVariant &clave);
    // One of a record's own diagnoses (a stay's), by the record's key and the
    // code, in whatever stage the record lists it: alive while listed. Its
    // removal and its change of code hold the same rows for update.
    static Referencia DiagnosticoDelRegistro(const QString &tabla, const QString &columnaRegistro,
                                             const QVariant &registro, const QVariant &codigo);
    // A catalogue code: the row of tabla whose columna holds codigo and whose
    // active flag is columnaActivo.
    static Referencia Codigo(const QString &tabla, const QString &columna, const QVariant &codigo,
                             const QString &columnaActivo = QStringLiteral("NI_ACTIVO"));
};

// Inside a save: every reference locked (shared, or for update when asked)
// and read in one request, in the order given; for each, whether it is there
// and active. Empty references count as alive and send nothing. A failed
// read throws ErrorVrd, which the save runner reports once it rolled back
// (a deadlock runs the save again).
QList<bool> LeerReferencias(Conexion &conexion, const QList<Referencia> &referencias);

// LeerReferencias, and a reference gone or inactive fails the save as a row
// deleted at another workstation: handed to the runner, which rolls back,
// shows the record-deleted box once and leaves GuardadoSinFila() true; the
// window then closes its editor and lists again what it listed. False then,
// and when the read failed (the runner reports that failure).
bool ExigirReferencias(Conexion &conexion, const QList<Referencia> &referencias, const QString &objeto);

// For a save body that found, by its own reads, a reference gone: the same
// outcome as ExigirReferencias'. Always false.
bool ReferenciaPerdida(const QString &objeto);

} // namespace vrd

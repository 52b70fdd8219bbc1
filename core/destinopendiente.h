#pragma once
// Before a window's own checks of a save, those that read the database (a
// look-up that finds what an earlier save of this very record stored: "ya
// tiene registrado...", a row changed since the list showed it): the save
// runner (core/guardado.h) answers first for a save of the same record whose
// COMMIT's answer was lost and whose fate was left unknown.
//
//   auto con = AbrirConexion(strConexion);
//   if (!DestinoPendienteAntes(*con, NombreObjeto, RegistroDeVentana(this, {strAccion, clave}))) {
//       ... the window's own checks ...
//   }
//   ok = EjecutarGuardado(*con, [&] { ... }, NombreObjeto, RegistroDeVentana(this, {strAccion, clave}), ...);
//
// objeto and registro are what the window gives the runner. The fate is
// asked now: stored, true, and the window leaves its checks out, so that
// the runner tells it as after its own save (nothing stored twice, even
// when another workstation changed or deleted it since); still
// unknown, true too: the clerk was asked here, and the runner's save of the
// same record, next, does not ask him again but stores nothing (the next
// Aceptar asks again); not stored, or no such save, false: the checks run,
// then the save.
//
// sinSaber, when given, is for a caller that saves nothing once the fate is
// still unknown (a deletion's question, ConfirmarBorrado): it is set then,
// and the runner is left as if nothing had been asked, so that no later save
// of that record is taken for one the clerk was asked about and silently
// left unrun.

#include <QString>
#include <QVariantList>

#include <functional>

class QObject;

namespace vrd {

class Conexion;
struct RegistroLeido;

bool DestinoPendienteAntes(Conexion &conexion, const QString &objeto, const QString &registro,
                           bool *sinSaber = nullptr);

// As DestinoPendienteAntes, for a window whose own checks compare with
// what it holds as read, which a save of it left unknown changes once that
// save is learnt stored (SeguirSiQuedoGuardado): the fate of any save left
// unknown is learnt first, whatever record it was, and told in the runner's
// box before those checks run. True (the checks left out) as there, and
// while that fate stays unknown (the runner's save next stores nothing).
bool DestinoAnteriorAntes(Conexion &conexion, const QString &objeto, const QString &registro);

// Whether the runner holds a fate not yet told for the save objeto and
// registro name: left unknown, or learnt by another save. Asks nothing. For
// a window's check that would take the record as stored (nothing left to
// save) from the stored row alone: while this is true the clerk's Aceptar is
// still owed, and the runner tells that fate there.
bool DestinoSinDecir(const QString &objeto, const QString &registro);

// A deletion's question (preguntar: true when the clerk answered Yes) for a
// record whose deletion through the runner (objeto, registro) may have been
// left unknown. That fate is learnt first, on a connection opened on
// cadena: stored, the question is left out and the answer is true, so that
// the runner's deletion of the same record, next, tells it (nothing is
// deleted twice, and a No could not leave it untold). Still unknown (the
// server out of reach, and the clerk left the box that offers to ask
// again), the answer is false, as after a No: the window deletes nothing and
// opens no connection, and his next Eliminar of the record asks again
// (DestinoSinDecir stays true meanwhile, for a window that closes after a
// No). Not stored, or no such deletion: the question is asked.
//
//   const QString registro = RegistroDeBorrado(this, tabla, {QStringLiteral("Eliminar"), clave});
//   if (!ConfirmarBorrado(strConexion, NombreObjeto, registro,
//                         [&] { return ConfirmarEliminacion(que, detalle) == vbYes; }))
//       return;
//   ok = EjecutarGuardado(*con, [&] { ... }, NombreObjeto, registro);
bool ConfirmarBorrado(const QString &cadena, const QString &objeto, const QString &registro,
                      const std::function<bool()> &preguntar);

// Right after a save of a window's list (a tab's row deleted) whose fate was
// left unknown (GuardadoIncierto, core/guardado.h): once a later save learns
// it was stored, whichever save of the window that is (an edit of the record,
// another row), releer lists again what it left, while dueno lives. The
// runner tells the clerk that fate as ever; the list never shows a row he
// was just told is deleted. The runner keeps no note of that fate for the
// window's next save: a row listed again under the same key (stored since)
// is deleted by a deletion of its own.
//
//   ok = EjecutarGuardado(*con, [&] { ... }, objeto, registro);
//   if (!ok && GuardadoIncierto())
//       ReleerSiQuedoGuardado(this, [this] { ConstruirGrilla(); });
void ReleerSiQuedoGuardado(QObject *dueno, std::function<void()> releer);

// Right after a save of a window whose fate was left unknown
// (GuardadoIncierto): once a later save learns it was stored, whichever save
// that is, comoTrasGuardar puts into what the window holds as read what
// that save wrote (never the row read again, which would take in another
// workstation's change since), while dueno lives: its next save takes that
// save's change for its own, as after a success. The runner tells the fate
// as ever, and keeps its note: that same save accepted again is told stored.
//
//   ok = EjecutarGuardado(*con, [&] { ...; escrito = ...; }, objeto, registro);
//   if (!ok && GuardadoIncierto())
//       SeguirSiQuedoGuardado(this, [this, escrito] { m_leido = escrito; });
void SeguirSiQuedoGuardado(QObject *dueno, std::function<void()> comoTrasGuardar);

// Every read of a record's detail list takes the next number. A save left
// unknown keeps the last number given: a list read after it shows what is
// stored now, the save's move included when it was stored, so that a row it
// shows under a key the save moved away from is another workstation's, to be
// edited and deleted as any; a list read before still names the clerk's row
// by the key it had.
quint64 NuevaLecturaDeLista();
quint64 UltimaLecturaDeLista();

// A row of a record's list that an editor's own save moved to another key,
// the save's fate left unknown and learnt stored later: the record's list is
// read again at once, but an editor or a deletion may hold a row chosen from
// a list read before that save (its fate learnt by another window's save, or
// by that very editor's or deletion's). It names the row by its old key,
// where nothing is any more, or another workstation's row: that is the
// window's own move, not a change or deletion at another workstation, and
// not the row chosen.
//
//   // in the editor's follow-up (SeguirSiQuedoGuardado), once learnt stored:
//   AnotarFilaMovida(tablaEnlace, comoLaLeyo, condicionEditada, claveEditada, lecturaAlGuardar);
//   // in an editor's check of its row (the state it compares, before and in its save):
//   if (FilaMovidaAntes(tablaEnlace, condicionEditada, parametros, lecturaDeLaLista)) ...refuse
//   // in a deletion's save, under its locks, before it deletes:
//   if (!PermiteBorrarFila(tablaEnlace, condicionBorrado, parametros, lecturaDeLaLista))
//       return false;

// The row, as the save first read it (every column, under its old key), of
// tabla, and as the editor named it (its condition and values); lectura,
// UltimaLecturaDeLista when the save was left unknown. Kept for the
// program's run.
void AnotarFilaMovida(const QString &tabla, const RegistroLeido &primera, const QString &condicion,
                      const QVariantList &clave, quint64 lectura);

// Whether the row condicion names (the moving editor's own condition, or key
// equalities over tabla: "a = ? AND b <=> ?"), chosen from the list read as
// lectura (NuevaLecturaDeLista), is
// one noted moved by a save left unknown after that read: the clerk chose it
// from the list as it was before the move, so nothing under that key now is
// the row chosen (another workstation's row put there since is left alone).
bool FilaMovidaAntes(const QString &tabla, const QString &condicion, const QVariantList &parametros, quint64 lectura);

// Inside a deletion's save, before it deletes: false when FilaMovidaAntes,
// the save refused with the box of a key changed by the window's own earlier
// save, and nothing deleted (the clerk chooses again from the list read
// again).
bool PermiteBorrarFila(const QString &tabla, const QString &condicion, const QVariantList &parametros, quint64 lectura);

} // namespace vrd

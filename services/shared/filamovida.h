#pragma once
// A row of a record's list that an editor's own save moved to another key,
// the save's fate left unknown and learnt stored later: the record's list is
// read again at once, but a deletion chosen from the list shown before may
// be on its way (the fate learnt by that very deletion). It names the row by
// its old key, where nothing is any more: that is the window's own move, not
// a deletion at another workstation.
//
//   // in the editor's follow-up, once learnt stored:
//   AnotarFilaMovida(tablaEnlace, comoLaLeyo);
//   // in a deletion's save, under its locks, before it deletes:
//   if (!PermiteBorrarFila(*con, objeto, tablaEnlace, condicionBorrado, parametros))
//       return false;

#include <QString>
#include <QVariantList>

namespace vrd {

class Conexion;
struct RegistroLeido;

// The row, as the save first read it (every column, under its old key), of
// tabla; the newest few are kept.
void AnotarFilaMovida(const QString &tabla, const RegistroLeido &primera);

// Inside a deletion's save, before it deletes the row its condition (key
// equalities over tabla: "a = ? AND b <=> ?") names. False when that row is
// one noted moved and nothing is under that key now: the save is refused
// with the box of a key changed by the window's own earlier save, and
// nothing is deleted (the clerk chooses again from the list read again);
// false too when the count failed. True: the deletion goes on (a row put
// back under that key since is deleted as any).
bool PermiteBorrarFila(Conexion &conexion, const QString &objeto, const QString &tabla, const QString &condicion,
                       const QVariantList &parametros);

} // namespace vrd

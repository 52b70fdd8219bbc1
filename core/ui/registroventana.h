#pragma once
// Which record a window's save writes, for the save runner's registro
// (core/guardado.h): after a save whose COMMIT's fate was left unknown, what
// tells "the same record accepted again" (stored: told so, not stored twice)
// from another record typed meanwhile in the same window (it is stored, and
// the clerk is told what became of the earlier one).
//
//   ok = EjecutarGuardado(*con, [&] { ... }, NombreObjeto, RegistroDeVentana(this, {strAccion, clave}));
//
// The record is what the window holds when the clerk accepts: the text of
// every box, each list's choice, each check box, every grid's cells and the
// rows chosen in it; propio adds what the window knows beyond its boxes: the
// stored key it edits, and the action when one window saves in more than one
// way (an edit and a deletion of the same record are two saves). The clerk
// and the working assignment are part of every record. A deletion by key is
// that key alone (RegistroDeBorrado).
//
// origen: a record the clerk types anew (Nuevo: nothing read from the
// database) is what he typed: the same typing gives the same registro in the
// window opened again, so that a save of it whose fate was left unknown is
// told, and not stored twice, when he types it again after closing the
// window. An edit or a deletion of a stored row (Guardado) is that too and
// what the window read, which a window opened again reads anew (another
// workstation may have changed the row since): its registro holds for as
// long as the window stays open, and a window opened again saves it as a
// save of its own. Such a registro ends with the window's opening ("...@n"),
// by which the runner tells this window's saves from another opening's: a
// change its own earlier save made to the row it edits is no other
// workstation's (EscritosPropios, core/guardado.h).

#include <QString>
#include <QVariantList>

class QWidget;

namespace vrd {

enum class OrigenRegistro { Nuevo, Guardado };

QString RegistroDeVentana(const QWidget *ventana, const QVariantList &propio = {},
                          OrigenRegistro origen = OrigenRegistro::Guardado);

// A deletion (a removal, a deactivation) of a stored row by its key: the
// record is the table it deletes from and the key it deletes there, and
// propio is that key with the action ({QStringLiteral("Eliminar"), clave}).
// The table is never left out: two tabs of one window whose rows share a
// code (a diagnosis and a practice coded alike) are two records, and a
// deletion of one found stored must never answer for the other. tabla is
// compared without letter case; where one table holds rows of more than one
// kind, it names the kind (an account's key column). The clerk, the working assignment
// and the window's opening count as in RegistroDeVentana, and nothing its
// boxes hold: a row clicked again, a list that took another choice
// meanwhile, leave it the same deletion, whose fate left unknown is then
// told and not deleted again. Never equal to a RegistroDeVentana.
//
//   const QString registro = RegistroDeBorrado(this, QStringLiteral("TRASLADO"), {QStringLiteral("Eliminar"), clave});
//   if (!ConfirmarBorrado(strConexion, NombreObjeto, registro, preguntar)) return;
//   ok = EjecutarGuardado(*con, [&] { ... }, NombreObjeto, registro);
QString RegistroDeBorrado(const QWidget *ventana, const QString &tabla, const QVariantList &propio);

// What a control holds: a box's text, a list's entry, a check box's state, a
// grid's cells and chosen rows; null for a control that holds none (a label,
// a push button, a frame).
QVariant ValorDeControl(const QWidget *control);

// Nuevo when nuevo, else Guardado: for a window that saves both.
inline OrigenRegistro OrigenDe(bool nuevo)
{
    return nuevo ? OrigenRegistro::Nuevo : OrigenRegistro::Guardado;
}

} // namespace vrd

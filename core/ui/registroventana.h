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
// stored key it edits or deletes, and the action when one window saves in
// more than one way (an edit and a deletion of the same record are two
// saves). The clerk and the working assignment are part of every record. The
// same typing gives the same registro for as long as the window stays open;
// a window opened again is another, so that a fate the runner keeps for a
// save ends with the window that made it.

#include <QString>
#include <QVariantList>

class QWidget;

namespace vrd {

QString RegistroDeVentana(const QWidget *ventana, const QVariantList &propio = {});

} // namespace vrd

#pragma once
// A list shows that it holds the focus, whether or not a row is chosen: a
// frame in the highlight colour around it while it has the focus, as the
// line of a text box shows its caret. A window that opens on a list (the
// users, the groups, the networks) gives it the focus with no row chosen,
// since a row chosen unseen would be the one Editar or Eliminar acts on;
// without the frame the clerk saw no sign of where the keys go.
//
//   MarcarFoco(this);   // in the list's constructor

class QAbstractScrollArea;

namespace vrd {

void MarcarFoco(QAbstractScrollArea *lista);

} // namespace vrd

#pragma once
// What the locality picker promises the windows that open it: it is an MDI
// child like any other, not modal, and it hands its answer to whoever listens
// instead of leaving it anywhere shared. The picker itself lives in the shell;
// the provider-side windows find it by name and listen to this signal.

#include "core/ui/ventanamdi.h"

#include <QString>

namespace vrd {

class SelectorLocalidad : public VentanaMdi {
    Q_OBJECT
Q_SIGNALS:
    // Sent just before the picker closes through its own buttons: Aceptar sends
    // the chosen item ("postcode _ name"), or the empty text when no locality
    // was chosen; Cerrar sends the empty text. Closed by the close box, it
    // sends nothing.
    void Respondida(const QString &respuesta);
};

} // namespace vrd

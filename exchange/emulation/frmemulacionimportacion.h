#pragma once
// The emulation import window: loads a provider installation's sectioned file
// (CorridaEmulacion) under the profile "EMU". Opened by name
// ("frmEmulacionImportacion") from the main menu.

#include "exchange/emulation/ventanaimportacion.h"

namespace vrd {

class frmEmulacionImportacion : public VentanaImportacionSeccionada {
    Q_OBJECT
public:
    frmEmulacionImportacion();
};

} // namespace vrd

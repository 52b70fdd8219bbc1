#pragma once
// The legacy master-data import window: the master-data stages of the
// emulation import under the legacy settings (no quiet mode, one log, a
// shorter run). Opened by name ("frmImportacionFP"); no profile shows its
// menu item.

#include "exchange/emulation/ventanaimportacion.h"

namespace vrd {

class frmImportacionFP : public VentanaImportacionSeccionada {
    Q_OBJECT
public:
    frmImportacionFP();
};

} // namespace vrd

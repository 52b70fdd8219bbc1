#pragma once

namespace vrd {

// Registers the emulation import window and the legacy master-data import
// window by name ("frmEmulacionImportacion", "frmImportacionFP"). The
// program's main calls it once.
void RegistrarVentanasEmulacion();

} // namespace vrd

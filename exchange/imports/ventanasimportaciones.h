#pragma once

namespace vrd {

// Registers the import windows by name ("FrmImpoNV", "frmImportacionGolvar").
// The program's main calls it once.
void RegistrarVentanasImportaciones();

} // namespace vrd

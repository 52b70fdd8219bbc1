#pragma once

namespace vrd {

// Registers the provider windows by name ("frmPrestadorABM", ...). The
// program's main calls it once.
void RegistrarVentanasPrestadores();

} // namespace vrd

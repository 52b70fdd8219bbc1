#pragma once

namespace vrd {

// Registers the exchange windows by name ("frmVordanesExportacion"). The
// program's main calls it once.
void RegistrarVentanasExchange();

} // namespace vrd

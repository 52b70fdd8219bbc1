#pragma once

namespace vrd {

// Registers the beneficiary windows by name ("FrmPrestadorAfiliadoABM", ...).
// The program's main calls it once.
void RegistrarVentanasBeneficiarios();

} // namespace vrd

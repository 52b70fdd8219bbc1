#pragma once

namespace vrd {

// Registers the assignment window and the two non-modal pickers by name
// ("frmAsignarRed", "FrmCugeo", "FrmBusquedaPD") and makes the calendar
// EligeFechaCG the program's date picker (InstalarSelectorFechaCG).
void RegistrarVentanasSelectores();

} // namespace vrd

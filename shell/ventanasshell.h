#pragma once

namespace vrd {

// Registers the shell's windows by name ("frmAboutVordanes", "FrmInicio", and
// the assignment window and pickers "frmAsignarRed", "FrmCugeo",
// "FrmBusquedaPD") and installs the port through which the sign-in reaches
// the main window. The program's main calls it once.
void RegistrarVentanasShell();

} // namespace vrd

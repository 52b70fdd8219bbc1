#pragma once
// The windows of the security library that other libraries open by name.

namespace vrd {

// "frmPoliticaCuenta" and "frmUsuarioTevanCambiarContraseña".
void RegistrarVentanasSeguridad();

} // namespace vrd

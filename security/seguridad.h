#pragma once
// The windows of the security library that other libraries open by name.

namespace vrd {

// The account policy, the password change, the account and group lists
// with the windows they open, and the account unlock.
void RegistrarVentanasSeguridad();

} // namespace vrd

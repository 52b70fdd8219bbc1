#pragma once

namespace vrd {

// Loads the stored default network, provider and point of care into the
// working values (the main window's load step calls it).
void CargarAsignacionDefault();

} // namespace vrd

#pragma once

namespace vrd {

// Registers the medicine catalogue windows by name (record and search) and
// the repetition plan, which opens only through its hand-over.
void RegistrarVentanasMedicamentos();

// Registers the three medication editors by name.
void RegistrarVentanasMedicacion();

} // namespace vrd

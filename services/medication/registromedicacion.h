#pragma once

namespace vrd {

// Registers the medication windows by name (the catalogue record and search,
// and the repetition plan, which opens only through its hand-over).
void RegistrarVentanasMedicacion();

} // namespace vrd

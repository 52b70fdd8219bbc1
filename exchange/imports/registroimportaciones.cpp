/*
 * Defines RegistrarVentanasImportaciones with an empty body, so this definition registers nothing.
 */
#include "exchange/imports/registroimportaciones.h"

namespace vrd {

void RegistrarVentanasImportaciones()
{
}

} // namespace vrd

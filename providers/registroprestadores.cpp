#include "providers/registroprestadores.h"

#include "core/ui/registro.h"
#include "providers/frmprestadorabm.h"

namespace vrd {

void RegistrarVentanasPrestadores()
{
    RegistrarVentana<frmPrestadorABM>(QStringLiteral("frmPrestadorABM"));
}

} // namespace vrd

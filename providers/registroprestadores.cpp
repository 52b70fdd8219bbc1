/*
 * Ties six provider, network and professional windows to text names through RegistrarVentana, so
 * each can be asked for by a string. The registration has to run before the first such request,
 * and here every name equals its class name.
 */
#include "providers/registroprestadores.h"

#include "core/ui/registro.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprofesional.h"
#include "providers/frmprofesionalabm.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"

namespace vrd {

void RegistrarVentanasPrestadores()
{
    RegistrarVentana<frmPrestadorABM>(QStringLiteral("frmPrestadorABM"));
    RegistrarVentana<frmRedes>(QStringLiteral("frmRedes"));
    RegistrarVentana<frmRedABM>(QStringLiteral("frmRedABM"));
    RegistrarVentana<frmBuscarPrestadorxRed>(QStringLiteral("frmBuscarPrestadorxRed"));
    RegistrarVentana<frmProfesionalABM>(QStringLiteral("frmProfesionalABM"));
    RegistrarVentana<frmProfesional>(QStringLiteral("frmProfesional"));
}

} // namespace vrd

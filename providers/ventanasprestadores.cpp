/*
 * Pairs the windows for providers, networks and professionals with text names, one
 * RegistrarVentana call per class. The compiler cannot check a string against its class, so a
 * renamed or added window needs its line here changed by hand.
 */
#include "providers/ventanasprestadores.h"

#include "core/ui/ventanaspornombre.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmbuscarprofesional.h"
#include "providers/frmmodulosprestador.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadorbocas.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmprestadoresinfo.h"
#include "providers/frmprestadorprofesional.h"
#include "providers/frmprofesional.h"
#include "providers/frmprofesionalabm.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"

namespace vrd {

void RegistrarVentanasPrestadores()
{
    RegistrarVentana<frmPrestadorABM>(QStringLiteral("frmPrestadorABM"));
    // The registered name carries an accent (Búsqueda) that the class name lacks: a request for
    // this window must spell it with the accent, since the unaccented class name is a different
    // string.
    RegistrarVentana<frmPrestadoresBusqueda>(QStringLiteral("frmPrestadoresBúsqueda"));
    RegistrarVentana<frmPrestadoresInfo>(QStringLiteral("frmPrestadoresInfo"));
    RegistrarVentana<frmPrestadorBocas>(QStringLiteral("frmPrestadorBocas"));
    RegistrarVentana<frmModulosPrestador>(QStringLiteral("frmModulosPrestador"));
    RegistrarVentana<frmPrestadorProfesional>(QStringLiteral("frmPrestadorProfesional"));
    RegistrarVentana<frmBuscarProfesional>(QStringLiteral("frmBuscarProfesional"));
    RegistrarVentana<frmRedes>(QStringLiteral("frmRedes"));
    RegistrarVentana<frmRedABM>(QStringLiteral("frmRedABM"));
    RegistrarVentana<frmBuscarPrestadorxRed>(QStringLiteral("frmBuscarPrestadorxRed"));
    RegistrarVentana<frmProfesionalABM>(QStringLiteral("frmProfesionalABM"));
    RegistrarVentana<frmProfesional>(QStringLiteral("frmProfesional"));
}

} // namespace vrd

/*
 * Ties three beneficiary window classes to the names they are opened by. Each name repeats its
 * class's spelling, letter case included, so the last begins with a small "frm".
 */
#include "beneficiaries/ventanasbeneficiarios.h"

#include "beneficiaries/frmafiliadobusquedagral.h"
#include "beneficiaries/frmprestadorafiliadoabm.h"
#include "beneficiaries/frmprestadorafiliadobusqueda.h"
#include "core/ui/ventanaspornombre.h"

namespace vrd {

void RegistrarVentanasBeneficiarios()
{
    RegistrarVentana<FrmPrestadorAfiliadoABM>(QStringLiteral("FrmPrestadorAfiliadoABM"));
    RegistrarVentana<FrmPrestadorAfiliadoBusqueda>(QStringLiteral("FrmPrestadorAfiliadoBusqueda"));
    RegistrarVentana<frmAfiliadoBusquedaGral>(QStringLiteral("frmAfiliadoBusquedaGral"));
}

} // namespace vrd

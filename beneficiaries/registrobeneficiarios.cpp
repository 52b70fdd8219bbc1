/*
 * Makes the beneficiary record window available by name, registered under its own class name.
 */
#include "beneficiaries/registrobeneficiarios.h"

#include "beneficiaries/frmprestadorafiliadoabm.h"
#include "core/ui/registro.h"

namespace vrd {

void RegistrarVentanasBeneficiarios()
{
    RegistrarVentana<FrmPrestadorAfiliadoABM>(QStringLiteral("FrmPrestadorAfiliadoABM"));
}

} // namespace vrd

#include "shell/registroshell.h"

#include "core/ui/registro.h"
#include "shell/frmaboutvordanes.h"
#include "shell/frminicio.h"
#include "shell/mdiformprincipal.h"
#include "shell/registroselectores.h"

namespace vrd {

void RegistrarVentanasShell()
{
    RegistrarVentana<frmAboutVordanes>(QStringLiteral("frmAboutVordanes"));
    RegistrarVentana<FrmInicio>(QStringLiteral("FrmInicio"));
    RegistrarVentanasSelectores();
    InstalarPuertoPrincipalShell();
}

} // namespace vrd

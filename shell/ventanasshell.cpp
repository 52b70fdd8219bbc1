/*
 * Gathers the shell's start-up registrations in one call; the selector windows come through
 * RegistrarVentanasSelectores, so a new selector is added there.
 */
#include "shell/ventanasshell.h"

#include "core/ui/ventanaspornombre.h"
#include "shell/frmaboutvordanes.h"
#include "shell/frminicio.h"
#include "shell/mdiformprincipal.h"
#include "shell/ventanasselectores.h"

namespace vrd {

void RegistrarVentanasShell()
{
    RegistrarVentana<frmAboutVordanes>(QStringLiteral("frmAboutVordanes"));
    RegistrarVentana<FrmInicio>(QStringLiteral("FrmInicio"));
    RegistrarVentanasSelectores();
    InstalarPuertoPrincipalShell();
}

} // namespace vrd

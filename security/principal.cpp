/*
 * Holds the one installed main-window port, unowned; Principal() returns null until then.
 */
#include "security/principal.h"

namespace vrd {

namespace {
PuertoPrincipal *g_principal = nullptr;
}

void FijarPuertoPrincipal(PuertoPrincipal *puerto)
{
    g_principal = puerto;
}
PuertoPrincipal *Principal()
{
    return g_principal;
}

} // namespace vrd

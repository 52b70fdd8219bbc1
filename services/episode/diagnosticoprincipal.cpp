#include "services/episode/diagnosticoprincipal.h"

#include "core/ui/grilla.h"

namespace vrd {

QString RechazoDiagnosticoPrincipal(const GrillaDetalle &d, int fila)
{
    Grilla *g = d.grilla();
    if (g->TextMatrix(fila, 2) != QLatin1String("Principal"))
        return QString();
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 2) == QLatin1String("Secundario"))
            return QStringLiteral("No puede eliminar un Diagnostico Principal habiendo Diagnosticos Secundarios!");
    return QString();
}

} // namespace vrd

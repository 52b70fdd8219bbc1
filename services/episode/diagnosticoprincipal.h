#pragma once
// The episode diagnosis grids' delete refusal: the principal diagnosis stays
// while a secondary one is listed (the type is the grid's third column).

#include "services/shared/grilladetalle.h"

namespace vrd {

QString RechazoDiagnosticoPrincipal(const GrillaDetalle &d, int fila);

} // namespace vrd

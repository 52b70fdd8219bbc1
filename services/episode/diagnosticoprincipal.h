#pragma once
// The episode diagnosis grids' delete refusal: the principal diagnosis stays
// while a secondary one is listed (the type is the grid's third column).

#include "services/shared/grilladetalle.h"

namespace vrd {

QString RechazoDiagnosticoPrincipal(const GrillaDetalle &d, int fila);

// The same refusal inside the delete, on the record's diagnoses as stored in
// tabla (keyed by columnaRegistro): the row is a principal and a secondary is
// stored beside it. Sets the grid's record lock too.
void RechazoDiagnosticoPrincipalBajoBloqueo(ConfigGrillaDetalle *c, const QString &tablaRegistro,
                                            const QString &columnaRegistro);

} // namespace vrd

#pragma once
// The visit's three detail grids (diagnoses, performed practices, requested
// practices), as the shared grid builder reads them.

#include "services/shared/busquedaservicio.h"
#include "services/shared/grilladetalle.h"

namespace vrd {

ConfigGrillaDetalle ConfigDiagnosticosAmbulatorio();
ConfigGrillaDetalle ConfigPracticasRealizadasAmbulatorio();
ConfigGrillaDetalle ConfigPracticasSolicitadasAmbulatorio();

} // namespace vrd

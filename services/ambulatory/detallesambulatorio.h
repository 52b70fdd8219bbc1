#pragma once
// The visit's three detail grids (diagnoses, performed practices, requested
// practices) and the visit search's statement, as the shared grid builder and
// search read them.

#include "services/shared/busquedaservicio.h"
#include "services/shared/grilladetalle.h"

namespace vrd {

ConfigGrillaDetalle ConfigDiagnosticosAmbulatorio();
ConfigGrillaDetalle ConfigPracticasRealizadasAmbulatorio();
ConfigGrillaDetalle ConfigPracticasSolicitadasAmbulatorio();

// The visit search: keys c_ambulatorio, id_beneficio, id_parentesco,
// id_persona, then the twelve columns; fixed values provider and point of care.
ConfigBusqueda ConfigBusquedaAmbulatorio();

} // namespace vrd

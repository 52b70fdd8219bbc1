#pragma once
// The settings of the psychiatric episode's detail grids.

#include "services/shared/busquedaservicio.h"
#include "services/shared/grilladetalle.h"

namespace vrd {

ConfigGrillaDetalle ConfigDiagnosticosPsiAmbulatorio();
ConfigGrillaDetalle ConfigPracticasRealizadasPsiAmbulatorio();
ConfigGrillaDetalle ConfigPracticasSolicitadasPsiAmbulatorio();
ConfigGrillaDetalle ConfigMedicamentosPsiAmbulatorio();

} // namespace vrd

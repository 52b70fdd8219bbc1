#pragma once
// The psychiatric stay's four detail grids as the shared grid builder reads
// them, each row keeping its full stored key beside the grid.

#include "services/shared/busquedaservicio.h"
#include "services/shared/grilladetalle.h"

namespace vrd {

// Keys: vch_coddiagnostico, m_tipo_diagno_in_eg.
ConfigGrillaDetalle ConfigDiagnosticosInternacionPsi();
// Keys: ni_codpresta, vch_codprestacion, f_fecha_practica, c_profesional.
ConfigGrillaDetalle ConfigPracticasRealizadasInternacionPsi();
// Keys: ni_codpresta, vch_codprestacion, f_fecha_practica, C_PROFESIONAL, C_PRESTADOR_ADERIVAR, C_PRESTADOR.
ConfigGrillaDetalle ConfigPracticasSolicitadasInternacionPsi();
// Keys: c_medicacion, ni_codpresta ("" for a monodrug), vch_codprestacion ("" likewise).
ConfigGrillaDetalle ConfigMedicamentosInternacionPsi();

} // namespace vrd

#pragma once
// The stay's five detail grids as the shared grid builder reads them, each row
// keeping its full stored key beside the grid.

#include "services/shared/busquedaservicio.h"
#include "services/shared/grilladetalle.h"

#include <QStringList>

namespace vrd {

// Keys: vch_coddiagnostico, m_tipo_diagno_in_eg.
ConfigGrillaDetalle ConfigDiagnosticosInternacion();
// Keys: ni_codpresta, vch_codprestacion, f_fecha_practica, C_PROFESIONAL, id_modalidad_presta.
ConfigGrillaDetalle ConfigPracticasRealizadasInternacion();
// Keys: vch_codprestacion, C_PRESTADOR, C_PROFESIONAL, F_FECHA_PRACTICA, ni_codpresta, C_PRESTADOR_ADERIVAR.
ConfigGrillaDetalle ConfigPracticasSolicitadasInternacion();
// Keys: c_medicacion, ni_codpresta ("" for a monodrug), vch_codprestacion ("" likewise).
ConfigGrillaDetalle ConfigMedicamentosInternacion();
// Keys: D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA, then ColumnasFinArea.
ConfigGrillaDetalle ConfigDiasInternacion();
// The columns of a care-area period that the days grid keeps after the
// period's identity (its key, three fields), as read: its end date, end hour
// and definitive-discharge mark.
const QStringList &ColumnasFinArea();

} // namespace vrd

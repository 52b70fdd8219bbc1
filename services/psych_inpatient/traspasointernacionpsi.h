#pragma once
// What the psychiatric stay window hands to the editors of its detail tabs
// (diagnoses, performed and requested practices): each editor registered by
// name, linked to the stay, loaded and handed the action and its own typed
// row (Recibir) before it shows (traspasoestadia.h). Each calls the window's
// AlCerrarEditor when it closes.

#include <QString>

namespace vrd {

enum class EditorInternacionPsi { Diagnosticos, PracticaRealizada, PracticaSolicitada };

// The registered name of each editor.
QString NombreEditorInternacionPsi(EditorInternacionPsi editor);

// The stored key of a row, as the window's grids keep it beside the row:
//   diagnosis: vch_coddiagnostico, m_tipo_diagno_in_eg
//   performed practice: ni_codpresta, vch_codprestacion, f_fecha_practica (QDateTime), c_profesional
//   requested practice: ni_codpresta, vch_codprestacion, f_fecha_practica (QDateTime),
//                       C_PROFESIONAL, C_PRESTADOR_ADERIVAR, C_PRESTADOR

} // namespace vrd

#pragma once
// What the psychiatric stay window hands to the editors of its detail tabs
// (diagnoses, performed and requested practices). The editors are opened by
// name through the window registry; each reads its hand-over in its load step
// (TraspasoPsiDe(this)), so it knows its mode and the row it works on before
// it fills itself, and calls the window's AlCerrarEditor when it closes.
// The window runs every lookup a hand-over needs before it opens anything: a
// failed lookup opens no editor and leaves the window enabled.

#include "services/stay/traspasoestadia.h"

#include <QMetaType>

namespace vrd {

class frmPsiquiatriaInternacionABM;

enum class EditorInternacionPsi { Diagnosticos, PracticaRealizada, PracticaSolicitada };

// The registered name of each editor.
QString NombreEditorInternacionPsi(EditorInternacionPsi editor);

// The stored key (clave) of the row edited or copied, as the grid keeps it:
//   diagnosis: vch_coddiagnostico, m_tipo_diagno_in_eg
//   performed practice: ni_codpresta, vch_codprestacion, f_fecha_practica (QDateTime), c_profesional
//   requested practice: ni_codpresta, vch_codprestacion, f_fecha_practica (QDateTime),
//                       C_PROFESIONAL, C_PRESTADOR_ADERIVAR, C_PRESTADOR
// Each editor reads its own part of the hand-over (diagnostico, realizada,
// solicitada).
using TraspasoInternacionPsi = TraspasoEstadia<EditorInternacionPsi, frmPsiquiatriaInternacionABM>;

// The hand-over given to an editor (an empty one when it has none).
TraspasoInternacionPsi TraspasoPsiDe(const VentanaMdi *editor);

// Gives the hand-over to the editor registered under its name and shows it
// with the window disabled behind it. False when no editor of that name is
// registered or it did not open: the window then stays enabled.
bool AbrirEditorInternacionPsi(const TraspasoInternacionPsi &traspaso);

// The last hand-over built, opened or not (what an editor would have got).
TraspasoInternacionPsi UltimoTraspasoInternacionPsi();
void OlvidarUltimoTraspasoInternacionPsi();

} // namespace vrd

Q_DECLARE_METATYPE(vrd::TraspasoInternacionPsi)

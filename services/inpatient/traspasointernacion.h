#pragma once
// What the hospitalisation window hands to the editors of its detail tabs
// (diagnoses, days of stay by care area, performed and requested practices).
// The editors live in their own library and are opened by name through the
// window registry; each reads its hand-over in its load step and passes its
// own part, as typed values, to the one hand-over every detail editor takes
// (EditorDetalleDe::Recibir), so it knows its mode and the row it works on
// before it shows (the stay-area editor, a window of its own, reads its part
// directly):
//
//   void frmPrestacionesIntDiagnosticos::Cargado()
//   {
//       const TraspasoInternacion t = TraspasoDe(this);
//       EnlazarEstadia(registro, t.ventana.data(), t.internacion, &VentanaEstadia::ConstruirGrillaDiagnostico);
//       const TraspasoDiagnostico &d = t.diagnostico;
//       Recibir(t.modo, FilaDiagnostico{d.intCodigo, d.intCodTipoDiag == 1, d.TipoDiagnosticoIE});
//   }
//   void frmPrestacionesIntDiagnosticos::AlDescargar()
//   {
//       EditorDiagnosticos::AlDescargar();
//       if (auto *v = TraspasoDe(this).ventana.data())
//           v->AlCerrarEditor(EditorInternacion::Diagnosticos);
//   }
//
// The window runs every lookup a hand-over needs before it opens anything: a
// failed lookup opens no editor and leaves the window enabled.

#include "services/stay/traspasoestadia.h"

#include <QMetaType>

namespace vrd {

class frmPrestacionesInternacionABM;

enum class EditorInternacion { Diagnosticos, DiasEstadia, PracticaRealizada, PracticaSolicitada };

// The registered name of each editor.
QString NombreEditorInternacion(EditorInternacion editor);

// The stored key (clave) of the row edited or copied, as the grid keeps it:
//   diagnosis: vch_coddiagnostico, m_tipo_diagno_in_eg
//   care area: D_AREA_INTERNACION, F_FECHA_INGRESO_AREA (QDate), D_HORA_INGRESO_AREA
//   performed practice: ni_codpresta, vch_codprestacion, f_fecha_practica (QDateTime),
//                       C_PROFESIONAL, id_modalidad_presta
//   requested practice: vch_codprestacion, C_PRESTADOR, C_PROFESIONAL, F_FECHA_PRACTICA (QDate),
//                       ni_codpresta, C_PRESTADOR_ADERIVAR
// Each editor reads its own part of the hand-over (diagnostico, dias,
// realizada, solicitada). The first area of a stay gets TxtFecha and txtHora
// from the admission.
using TraspasoInternacion = TraspasoEstadia<EditorInternacion, frmPrestacionesInternacionABM>;

// The hand-over given to an editor (an empty one when it has none).
TraspasoInternacion TraspasoDe(const VentanaMdi *editor);

// Gives the hand-over to the editor registered under its name and shows it
// with the window disabled behind it. False when no editor of that name is
// registered or it did not open: the window then stays enabled.
bool AbrirEditorInternacion(const TraspasoInternacion &traspaso);

// The last hand-over built, opened or not (what an editor would have got).
TraspasoInternacion UltimoTraspasoInternacion();
void OlvidarUltimoTraspasoInternacion();

} // namespace vrd

Q_DECLARE_METATYPE(vrd::TraspasoInternacion)

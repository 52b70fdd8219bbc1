#pragma once
// The psychiatric outpatient episode's save, apart from the window: the values
// of one episode and the bodies the window runs inside the save runner.
// Nothing here asks or tells the user anything; a refusal is left in the
// result for the window to word after the rollback.

#include "core/filaescrita.h"
#include "services/episode/datosepisodio.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace vrd {

class Conexion;

struct DatosPsiAmbulatorio : DatosEpisodio {
    QVariant modalidad, tipoAtencion; // codes as text, NULL none
    QString fechaFin;                 // end as shown, "" open
    QVariant motivoFin;               // code as text, NULL none
    QString observaciones;            // as typed
};

// The order number the episode's modality asks for is missing (read as typed).
bool FaltaNroOrdenPsiAmbulatorio(const DatosPsiAmbulatorio &d);

// The AMBULATORIOPSI row's values, in column order.
FilaEscrita FilaPsiAmbulatorio(const DatosPsiAmbulatorio &d, qint64 clave, const QString &beneficio);

// Save bodies, for the save runner.
bool GuardarPsiAmbulatorioNuevo(Conexion &con, const DatosPsiAmbulatorio &d, ResultadoEpisodio *r);
bool GuardarPsiAmbulatorioEditado(Conexion &con, const DatosPsiAmbulatorio &d, ResultadoEpisodio *r);

// The episode's columns its window shows: an edit is refused when another
// workstation changed one of them after the window read the episode.
QStringList ColumnasMostradasPsiAmbulatorio();

// An episode is deleted with its four detail lists; the MEDICACION rows the
// links point to stay.
AjustesEliminacionEpisodio EliminacionPsiAmbulatorio();

} // namespace vrd

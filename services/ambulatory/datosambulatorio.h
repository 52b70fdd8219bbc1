#pragma once
// The ambulatory visit's save, apart from the window: the values of one visit
// and the bodies the window runs inside the save runner. Nothing here asks or
// tells the user anything; a refusal is left in the result for the window to
// word after the rollback.

#include "core/filaescrita.h"
#include "services/episode/datosepisodio.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace vrd {

class Conexion;

struct DatosAmbulatorio : DatosEpisodio {
    QString modalidad;        // its code, "" none
    QString beneficioTipeado; // the block's benefit number as typed
    QDate fechaGuardada;      // Editar: the visit's stored date
};

// The order number the visit's modality asks for is missing (read trimmed).
bool FaltaNroOrdenAmbulatorio(const DatosAmbulatorio &d);

// The AMBULATORIO row's values, in column order, for the given key and benefit.
FilaEscrita FilaAmbulatorio(const DatosAmbulatorio &d, qint64 clave, const QString &beneficio);

// One visit per beneficiary, day and provider: how many the visit's day holds
// now (-1 when the reading failed). Asked before anything is locked.
qint32 VisitasDelDia(Conexion &con, const DatosAmbulatorio &d);

// Save bodies, for the save runner.
bool GuardarAmbulatorioNuevo(Conexion &con, const DatosAmbulatorio &d, ResultadoEpisodio *r);
bool GuardarAmbulatorioEditado(Conexion &con, const DatosAmbulatorio &d, ResultadoEpisodio *r);

// The visit's columns its window shows: an edit is refused when another
// workstation changed one of them after the window read the visit.
QStringList ColumnasMostradasAmbulatorio();

// A visit is deleted with its three detail lists.
AjustesEliminacionEpisodio EliminacionAmbulatorio();

} // namespace vrd

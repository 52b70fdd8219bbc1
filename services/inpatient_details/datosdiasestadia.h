#pragma once
// The save of one period of a stay in a care area ("UTI", "UCE", "PISO",
// "GUARDIA") as a data module: the period's values as the stay-area editor
// read them, and the body the editor runs inside the save runner. One run
// locks the stay row, checks the period against the stay's other periods,
// writes the period and the next period of an area change and, on a
// definitive discharge, the day count and the stay's discharge (or undoes a
// discharge whose period is saved without it). Nothing here shows or asks
// anything: a refusal comes back as a RechazoPeriodo for the editor to word
// once the runner rolled back.
//
//   DatosPeriodo d = ...;                 // the editor reads its boxes
//   ResultadoPeriodo r;
//   if (!EjecutarGuardado(con, [&] { return GuardarPeriodo(con, d, &r); }, objeto))
//       ... word r.rechazo ...

#include "core/registroleido.h"
#include "services/inpatient_details/diasestadia.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace vrd {

class Conexion;

struct DatosPeriodo {
    bool nuevo = true; // else "Editar" of the period stored as anterior*
    qint64 internacion = 0;
    // The area and the area the patient moves to, as their lists show them
    // (the area moved to is empty when none).
    QString area, areaCambia;
    // Entry and end, 'yyyy-mm-dd' and "HH:MM" as typed; the end's date is
    // empty when not given, its hour stored NULL when empty.
    QString fechaIngreso, horaIngreso, fechaEgreso, horaEgreso;
    // The entry differs from the one shown when the editor opened.
    bool ingresoMovido = false;
    // The stay's definitive discharge, with its motive code and autopsy (1 or 0).
    bool definitivo = false;
    QVariant motivoEgreso;
    int autopsia = 0;
    // "Editar": the period's stored identity, and the period as the stay's
    // grid read it (ColumnasFinArea).
    QString anteriorArea, anteriorFecha, anteriorHora;
    RegistroLeido periodoLeido;
    // When this save writes or undoes the stay's discharge: that discharge
    // as the stay's window shows it (ColumnasEgresoInternacion). A change
    // made elsewhere to either since is refused.
    bool verificaEgreso = false;
    RegistroLeido egresoLeido;
};

// What a save refuses. Where it names another period, ResultadoPeriodo::area
// holds that period's area.
enum class RechazoPeriodo {
    Ninguno,
    EstadiaDesaparecida,    // the stay was deleted meanwhile
    Modificado,             // the period or the stay's discharge changed meanwhile elsewhere
    Eliminado,              // the period edited was deleted meanwhile
    PrimeraFueraDelIngreso, // a stay's first period does not start at its admission as stored
    AreaSinEgreso,          // another period has no end
    FechaIngresoOcupada,    // a new period's entry day lies inside another period
    IngresoOcupado,         // the entry moment lies inside another period
    FechaCambioOcupada,     // a new period's next area starts on a day inside another period
    CambioOcupado,          // the next area's start lies inside another period
    PeriodoRepetido,        // another period has this period's area and entry
    CambioRepetido,         // a period of the next area starting at this one's end exists
    MedicacionFuera,        // the stay has medication before its admission or after this end
    PeriodoIlegible,        // a period with no readable start or end: no day count
};

struct ResultadoPeriodo {
    RechazoPeriodo rechazo = RechazoPeriodo::Ninguno;
    QString area; // the other period's area a refusal names
    // A definitive discharge: the day count stored.
    DiasPorArea dias;
    // The stay's discharge was undone by this save.
    bool egresoDeshecho = false;
    // The stay's discharge columns as this save left them: what the stay's
    // window keeps as read from now on.
    std::optional<RegistroLeido> egresoGuardado;
};

// The body for the save runner: false leaves a refusal in *r, or a failure
// for the runner. Each run starts *r afresh.
bool GuardarPeriodo(Conexion &con, const DatosPeriodo &d, ResultadoPeriodo *r, const QString &objeto = QString());

} // namespace vrd

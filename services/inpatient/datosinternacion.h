#pragma once
// The hospitalisation's save as a data module: the stay's values as the
// window shows them, the INTERNACION row they make, and the bodies the window
// runs inside the save runner (new, edit, delete). Nothing here shows or asks
// anything; refusals come back in the ResultadoEstadia.

#include "core/filaescrita.h"
#include "services/stay/datosestadia.h"

#include <optional>

namespace vrd {

class Recordset;

struct DatosInternacion : DatosEstadia {
    QVariant autopsia;  // "1" or "0"
    QVariant tipoParto; // "S" or "M"; NULL when none chosen
    QVariant hijosVivos, hijasVivas, hijosFallecidos, hijasFallecidas;
    // The day counts by care area as the save writes them.
    QVariant diasUti, diasUce, diasPiso, diasGuardia;
};

// How the hospitalisation stores its header.
const AjustesGuardadoEstadia &AjustesGuardadoInternacion();

// The stay's discharge as the window shows it (date, hour, motive, autopsy):
// written by the stay-area editor, which refuses to write over a discharge
// changed since the window read it.
const QStringList &ColumnasEgresoInternacion();
// Those columns of stay clave as stored now (an empty record when the stay
// is gone); nullopt when the read failed (handed to the save runner).
std::optional<RegistroLeido> LeerEgresoInternacion(Conexion &con, qint64 clave);

// The 30 values of INTERNACION in column order (aux: the columns 4, 5 and 8,
// counting from 0, as stored; NULL each when absent).
FilaEscrita FilaInternacion(const DatosInternacion &d, qint64 clave, const QString &beneficio,
                             const QString &parentesco, const QVariantList &aux = {});

// The columns of a stored stay that the header never changes while editing
// it: the discharge and its day counts (the stay-area editor records and
// undoes them; the window never lets one be typed) and the newborn data
// (their own Aceptar). An edit writes them back as read under the row's
// lock, never as the window showed them when it opened, so a discharge
// recorded or undone meanwhile at another workstation stays as it is.
FilaEscrita ConservarAjenasInternacion(FilaEscrita fila, const Recordset &guardada);

// Bodies for the save runner; false leaves a refusal in *r, or a failure for
// the runner.
bool GuardarInternacionNueva(Conexion &con, const DatosInternacion &d, ResultadoEstadia *r);
bool GuardarInternacionEditada(Conexion &con, const DatosInternacion &d, qint64 clave, ResultadoEstadia *r);
bool EliminarInternacion(Conexion &con, qint64 clave, ResultadoEstadia *r);

// The newborn data of a stored stay: the birth type ("S" simple, "M"
// multiple) and the four counts of children, in the order of their columns
// (sons alive, daughters alive, sons dead, daughters dead). A stay deleted
// meanwhile is refused as Desaparecida; newborn data changed elsewhere since
// the window read it (leido, ColumnasRecienNacidoInternacion) as Modificada.
// r->leido holds those columns as stored by the save.
struct DatosRecienNacido {
    QString tipoParto;
    int hijos[4] = {};
    RegistroLeido leido;
};
const QStringList &ColumnasRecienNacidoInternacion();
bool GuardarRecienNacido(Conexion &con, qint64 clave, const DatosRecienNacido &d, ResultadoEstadia *r);

// Undoes the definitive discharge of a stay on the caller's connection,
// inside the caller's transaction: discharge cleared, day counts 0 (set
// apart, below).
bool DeshacerEgresoInternacion(Conexion &con, qint64 clave);

// When a save is found stored, what of a stay's row it wrote says nothing of
// its record (core/filasguardadas.h), declared by every save that writes
// them: the day counts, which every save of a discharge or of an area counts
// anew. The discharge is read back by every save that writes it: as typed
// (a new stay, the discharge's own save), as stored when the save ran (an
// edit of the stay), or cleared (a deletion that undoes it); a discharge
// given or changed since at another workstation is a change of what the
// clerk saved.
void ApartarDiasInternacion();

} // namespace vrd

#pragma once
// Detail grids whose statement is the same for every kind of episode but for
// the link table: the episode's medication, and the stay's diagnoses with the
// admission/discharge stage. Each window adds its own captions and widths.

#include "services/shared/grilladetalle.h"

namespace vrd {

// Keys: c_medicacion, ni_codpresta ("" for a monodrug), vch_codprestacion ("" likewise).
// `tablaUnion` names the link table as the join spells it; `columnaEpisodio`
// is the link table's episode key as the grid's condition spells it
// ("MI.<columna> = ?").
ConfigGrillaDetalle ConfigMedicacionEpisodio(const QString &objeto, const QString &tablaUnion,
                                             const QString &tablaEnlace, const QString &columnaEpisodio,
                                             const QString &condicionBorrado);

// Keys: vch_coddiagnostico, m_tipo_diagno_in_eg.
ConfigGrillaDetalle ConfigDiagnosticosEstadia(const QString &objeto, const QString &tablaEnlace);

// What every practice grid of a record has alike: its rows by the record's
// key (condicion), in the practices' description order, deleted from the
// link table.
void MarcoPracticas(ConfigGrillaDetalle *c, const QString &condicion, const QString &tablaEnlace);

// The catalogue rows a record's detail grid shows, one per stored row.
enum class Catalogo { Diagnostico, Practica };

// The join condition of a stored detail row (alias enlace) with its
// catalogue row (alias catalogo) on the catalogue's whole key, the number
// and the code: a code under two numbers is one grid row, with its own
// number's description. A stored row without a number takes the code's
// lowest one, so it too shows once, with one description.
QString UnionCatalogo(Catalogo cual, const QString &enlace, const QString &catalogo);

// The refusal of a detail row dated outside its record: lista 0 for the
// performed practices, 1 the requested ones, 2 the medication; outside the
// start and end when fueraDelRango, else before the start. realizadas is how
// the kind names its performed practices in the first of them.
QString TextoFechasDetalle(int lista, bool fueraDelRango, const QString &realizadas);

} // namespace vrd

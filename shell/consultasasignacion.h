#pragma once
// What the assignment window and the start-up load of the stored default read
// alike: the joins that find an institution or an individual provider, with or
// without a network's membership, and the point of care with its display text.
// Network providers are read differently by each list and are not here.

#include "core/conexion.h"

#include <QString>

namespace vrd {

// The providers found through a subtype table.
enum class TipoPrestador { Institucion, Individual };

// A provider query of one kind: the CUIT number and the name as its columns,
// the tables from "PRESTADOR P" on, and the joins between them (no test of the
// provider row itself). With enRed the provider must be a member of the network
// bound to the one "?" of the joins.
struct ConsultaPrestador {
    QString campos;
    QString tablas;
    QString uniones;
};
ConsultaPrestador ConsultaPorTipo(TipoPrestador tipo, bool enRed);

// The point-of-care columns that TextoBoca reads, in its order.
inline const QString kCamposBoca = QStringLiteral("C_BOCA_ATENCION, D_CALLE, D_PUERTA,D_PISO, D_DEPARTAMENTO, NPOSTAL");

// The display text of the current row of kCamposBoca: code, "_", street,
// number, floor, flat and postcode separated by single blanks, untrimmed.
QString TextoBoca(const Recordset &rs);

} // namespace vrd

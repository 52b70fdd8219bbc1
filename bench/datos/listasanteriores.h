#pragma once
// The provider and professional lists as they were read before paging, kept
// here as they stood so that a bench compares the paged list with what the
// window did then, not with the paged statement read whole: the same
// statements (their joins and their ORDER BY on the name), the same read and
// the same fill.

#include <QString>

namespace vrd {
class Grilla;
} // namespace vrd

namespace vrd::banco {

// Every active individual provider, sorted by the server on the
// professional's name, streamed and written through a buffer of cells.
void PrestadoresComoAntes(Grilla *grilla, const QString &cadena);

// Every professional, read whole into a recordset sorted on the name, then
// written with the code and speciality kept beside the grid.
void ProfesionalesComoAntes(Grilla *grilla, const QString &cadena);

} // namespace vrd::banco

#pragma once
// The provider and professional lists as they were read before paging, and
// the provider's beneficiary list as it searched before a broad search
// showed its page ahead of its exact count, kept here as they stood so that a
// bench compares the list with what the window did then, not with today's
// statements read another way: the same statements (their joins and their
// ORDER BY), the same steps in the same order, the same read and the same
// fill.

#include <QString>
#include <QtGlobal>
#include <functional>

namespace vrd {
class Conexion;
class Grilla;
struct CriteriosAfiliado;
} // namespace vrd

namespace vrd::banco {

// Every active individual provider, sorted by the server on the
// professional's name, streamed and written through a buffer of cells.
void PrestadoresComoAntes(Grilla *grilla, const QString &cadena);

// Every professional, read whole into a recordset sorted on the name, then
// written with the code and speciality kept beside the grid.
void ProfesionalesComoAntes(Grilla *grilla, const QString &cadena);

// Runs leer on a server session of the caller's choosing and returns once it
// ran; false when it could not run.
using LeerEnSesion = std::function<bool(const std::function<void(Conexion &)> &leer)>;

// One Buscar of the provider's beneficiary list (the name and the document
// looked for anywhere) from the first match: the header, then on the session
// leerEn gives the exact count over the whole criterion, then the page of
// tamano rows in benefit order, written cell by cell with the widths after
// it. Returns the count; -1 when no criterion was given or a statement
// failed.
qint32 AfiliadosComoAntes(Grilla *grilla, const CriteriosAfiliado &criterios, int tamano, const LeerEnSesion &leerEn);

} // namespace vrd::banco

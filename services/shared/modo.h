#pragma once
// The modes of a service record window. A window keeps its mode as the text
// of its public strAccion, because that is what its searches, the beneficiary
// hand-over, the detail editors and the shell write and read; the window's own
// rules read that text once through ModoDeTexto and compare the enumeration.

#include <QString>

namespace vrd {

enum class Modo {
    Ninguno,            // "" (nothing set yet, or a record only consulted)
    Nuevo,              // "Nuevo"
    Editar,             // "Editar"
    Eliminar,           // "Eliminar"
    Consultar,          // "Consultar"
    EditandoRelaciones, // "Editando Relaciones": a detail editor saved into the record
    Otro                // any other text (a hand-over's "OTRA")
};

// The mode a text names; the comparison is exact, as the windows always made it.
Modo ModoDeTexto(const QString &texto);
// The text of a mode; Otro has none (empty).
QString TextoDeModo(Modo modo);

} // namespace vrd

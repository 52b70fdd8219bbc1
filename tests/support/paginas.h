#pragma once
// Paged lists in tests: a small page size shows paging over a few rows, and
// a search's rows read back as "key cell", one text per grid row.

#include "core/lecturapaginada.h"
#include "core/ui/grilla.h"
#include "services/shared/busquedaservicio.h"

#include <QStringList>

namespace vrd::prueba {

// Lists read in pages of filas rows while it lives; the size before, after.
class PaginasDe {
public:
    explicit PaginasDe(int filas) : m_antes(PaginaListas()) { FijarPaginaListas(filas); }
    ~PaginasDe() { FijarPaginaListas(m_antes); }
    PaginasDe(const PaginasDe &) = delete;
    PaginasDe &operator=(const PaginasDe &) = delete;

private:
    int m_antes;
};

// Each grid row as its first key field and the text of one column.
inline QStringList ClaveYCelda(const BusquedaServicio &busqueda, const Grilla *grilla, int columna)
{
    QStringList filas;
    for (int r = 1; r < grilla->Rows(); ++r)
        filas << QStringLiteral("%1 %2").arg(busqueda.ClaveFila(r).value(0).toString(), grilla->TextMatrix(r, columna));
    return filas;
}

} // namespace vrd::prueba

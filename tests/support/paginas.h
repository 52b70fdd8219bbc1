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

// A clerk's save in a search's table, as another workstation or this one
// makes it while a list is kept: a service row of the key given at
// prestador's point of care 1, then its deletion, which leaves the table as
// it was.
struct GuardadoDeServicio {
    QString insercion, borrado;
};
inline GuardadoDeServicio GuardadoEnLaTabla(const ConfigBusqueda &config, qint64 clave, int prestador)
{
    const QString tabla = config.indices.tabla.section(QLatin1Char(' '), 0, 0);
    const QString columnaClave = config.recorrido.last().columna.section(QLatin1Char('.'), 1);
    return {QStringLiteral("INSERT INTO %1 (%2, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, %3, "
                           "n_activo) VALUES (%4, %5, 1, '100000000001', '00', '2024-01-01', 1)")
                .arg(tabla, columnaClave, config.recorrido.first().columna.section(QLatin1Char('.'), 1))
                .arg(clave)
                .arg(prestador),
            QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(tabla, columnaClave).arg(clave)};
}

} // namespace vrd::prueba

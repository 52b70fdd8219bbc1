#pragma once
// A service search's figures (see medirlistas.h) and the plans of its pages.
// Header only: the benches that include it link the search's library.

#include "bench/datos/medirlistas.h"
#include "core/conexion.h"
#include "services/shared/busquedaservicio.h"

namespace vrd::banco {

inline void MedirBusqueda(QTextStream &out, const char *nombre, BusquedaServicio &busqueda, Grilla *grilla,
                          const QString &cadena, const QVariantList &fijos, const QList<CriterioBusqueda> &criterios,
                          bool conCuenta = true)
{
    const ConfigBusqueda &c = busqueda.config();
    MedidaLista m{nombre, grilla};
    m.buscar = [&] { return busqueda.Buscar(cadena, grilla, fijos, criterios); };
    m.entero = [&] {
        LlenarEntero(grilla, cadena, c.titulos, c.anchos, busqueda.Consulta(fijos, criterios), c.camposClave,
                     c.formato);
    };
    m.enteroEnOrden = [&] {
        LlenarEntero(grilla, cadena, c.titulos, c.anchos, busqueda.Consulta(fijos, criterios), c.camposClave, c.formato,
                     true);
    };
    if (conCuenta)
        m.contar = [&] { return EsperarCuenta([&](auto mostrar) { busqueda.Contar(mostrar); }); };
    MedirLista(out, m);
    auto plan = AbrirConexion(cadena);
    PlanesPaginados(out, *plan, busqueda.Consulta(fijos, criterios));
}

} // namespace vrd::banco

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
    MedidaLista m{nombre, grilla};
    m.buscar = [&] { return busqueda.Buscar(cadena, grilla, fijos, criterios); };
    m.desnuda = [&] { return LecturaDesnuda(cadena, busqueda.Consulta(fijos, criterios)); };
    if (conCuenta)
        m.contar = [&] { return EsperarCuenta([&](auto mostrar) { busqueda.Contar(mostrar); }); };
    MedirLista(out, m);
    auto plan = AbrirConexion(cadena);
    PlanesPaginados(out, *plan, busqueda.Consulta(fijos, criterios));
}

} // namespace vrd::banco

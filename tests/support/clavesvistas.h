#pragma once
// The keys a search window's list fetched so far (the first key column), in
// order, so that a test compares them whatever order the rows came in.

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace vrd::prueba {

template <class Busqueda>
QStringList ClavesVistas(const Busqueda &busqueda)
{
    QStringList claves;
    for (const QVariantList &c : busqueda.Claves().mid(0, busqueda.Filas()))
        claves << c.value(0).toString();
    claves.sort();
    return claves;
}

} // namespace vrd::prueba

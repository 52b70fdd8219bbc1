#pragma once
// The program's own version block: what the About box shows and what the main
// caption ends with.

#include <QString>

namespace vrd {

struct BloqueVersion {
    QString producto;
    QString descripcion;
    QString empresa;
    QString marcas;
    QString comentarios;
    int mayor = 0;
    int menor = 0;
    int revision = 0;
};

const BloqueVersion &VersionDelPrograma();

} // namespace vrd

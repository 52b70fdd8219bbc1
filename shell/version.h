#pragma once
// The program's own identity block, shown by the About box beside the version
// number (VersionPrograma, core/config.h).

#include <QString>

namespace vrd {

struct BloqueVersion {
    QString producto;
    QString descripcion;
    QString empresa;
    QString marcas;
    QString comentarios;
};

const BloqueVersion &VersionDelPrograma();

} // namespace vrd

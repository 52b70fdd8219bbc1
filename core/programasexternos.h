#pragma once
// Finding an outside program: the one named in the configuration file, section
// [Programas] under the given key (a name on the search path or a path), when it
// is installed; otherwise the first of the known names found on the search
// path. The empty text when none is installed.

#include <QString>
#include <QStringList>

namespace vrd {

QString BuscarProgramaExterno(const QString &claveConfig, const QStringList &conocidos);

} // namespace vrd

#pragma once
// The desktop programs the shell offers (the calculator of the status bar, the
// system-information tool of the About box) and the registry reading of the
// About box.
//
// A program is the one named in the configuration file, section [Programas]
// (key Calculadora or InformacionSistema: a name on the search path or a path),
// when it is installed; otherwise the first known one found on the search path.
// The empty text when none is installed.

#include <QString>
#include <QStringList>

namespace vrd {

QString BuscarProgramaExterno(const QString &claveConfig, const QStringList &conocidos);

QString ProgramaCalculadora();
QString ProgramaInformacionSistema();

// The registry of the workstation. This platform has none: every lookup finds
// nothing and leaves the value empty.
enum class RaizRegistro { MaquinaLocal };
bool GetKeyValue(RaizRegistro raiz, const QString &clave, const QString &nombreValor, QString &valor);

} // namespace vrd

#pragma once
// The desktop programs the shell offers (the calculator of the status bar, the
// system-information tool of the About box) and the registry reading of the
// About box. Each program is found by BuscarProgramaExterno
// (core/programasexternos.h) under the key Calculadora or InformacionSistema.

#include "core/programasexternos.h"

#include <QString>

namespace vrd {

QString ProgramaCalculadora();
QString ProgramaInformacionSistema();

// The registry of the workstation. This platform has none: every lookup finds
// nothing and leaves the value empty.
enum class RaizRegistro { MaquinaLocal };
bool GetKeyValue(RaizRegistro raiz, const QString &clave, const QString &nombreValor, QString &valor);

} // namespace vrd

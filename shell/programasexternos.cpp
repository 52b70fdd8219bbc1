/*
 * Supplies candidate command names for the calculator and system-information tool, leaving the
 * search to BuscarProgramaExterno, and answers registry reads with nothing.
 */
#include "shell/programasexternos.h"

namespace vrd {

QString ProgramaCalculadora()
{
    return BuscarProgramaExterno(QStringLiteral("Calculadora"),
                                 {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                  QStringLiteral("galculator"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")});
}

QString ProgramaInformacionSistema()
{
    return BuscarProgramaExterno(QStringLiteral("InformacionSistema"),
                                 {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                                  QStringLiteral("kinfocenter"), QStringLiteral("gnome-system-monitor"),
                                  QStringLiteral("mate-system-monitor")});
}

bool GetKeyValue(RaizRegistro raiz, const QString &clave, const QString &nombreValor, QString &valor)
{
    Q_UNUSED(raiz);
    Q_UNUSED(clave);
    Q_UNUSED(nombreValor);
    // Emptied before returning, so a caller that reuses its string can't take an earlier value for
    // one read here; false reports that nothing was found.
    valor.clear();
    return false;
}

} // namespace vrd

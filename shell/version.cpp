/*
 * Supplies the program's identity texts as one constant block, built on the first call and shared
 * afterwards.
 */
#include "shell/version.h"

namespace vrd {

const BloqueVersion &VersionDelPrograma()
{
    // Filled by position: the texts must follow the field order of BloqueVersion, since swapped
    // strings would still compile.
    static const BloqueVersion bloque{
        QStringLiteral("VORDANES"),
        QStringLiteral("Sistema de Administración de Vordanes"),
        QStringLiteral("Otruma"),
        QStringLiteral("Windows y MySql son marcas registradas de sus respectivos fabricantes."),
        QStringLiteral("Sistema cliente-servidor de Administración de Vordanes, Captura y Registración de "
                       "Prestaciones médicas para los Beneficiarios del Otruma, de acuerdo al Tarvino"),
    };
    return bloque;
}

} // namespace vrd

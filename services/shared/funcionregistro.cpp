/*
 * Compares the trimmed, upper-cased table name whole against four names, so " internacion " gives
 * PrestacionesInternacion, while a qualified or longer name falls through to 0.
 */
#include "services/shared/funcionregistro.h"

#include "security/funciones.h"

namespace vrd {

int FuncionDeRegistro(const QString &tabla)
{
    const QString t = tabla.trimmed().toUpper();
    if (t == QLatin1String("AMBULATORIO"))
        return funcion::PrestacionesAmbulatorias;
    if (t == QLatin1String("INTERNACION"))
        return funcion::PrestacionesInternacion;
    if (t == QLatin1String("AMBULATORIOPSI"))
        return funcion::PsiquiatriaAmbulatoria;
    if (t == QLatin1String("INTERNACIONPSI"))
        return funcion::PsiquiatriaInternacion;
    return 0;
}

} // namespace vrd

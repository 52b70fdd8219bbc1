/*
 * Holds the single set of working values in a function-local static, built on first use, and
 * offers two resets that overwrite it in place.
 */
#include "core/valores.h"

namespace vrd {

namespace detalle {
ValoresTrabajo &ValoresEnUso()
{
    static ValoresTrabajo valores;
    return valores;
}
} // namespace detalle

void FijarSinAsignacion(const QString &codigo)
{
    ValoresTrabajo &v = detalle::ValoresEnUso();
    v.strRedActual = v.strPrestadorActual = v.strBocaActual = codigo;
    v.strRedTexto.clear();
    v.strPrestadorTexto.clear();
    v.strBocaTexto.clear();
}

void ReiniciarValoresTrabajo()
{
    detalle::ValoresEnUso() = ValoresTrabajo();
}

} // namespace vrd

#include "core/valores.h"

namespace vrd {

void ReiniciarValoresTrabajo()
{
    strPerfilInstalacion.clear();
    intCodUsuarioActual = 0;
    strFuncionFechaSql.clear();
    strRedActual.clear();
    strPrestadorActual.clear();
    strBocaActual.clear();
    strRedTexto.clear();
    strPrestadorTexto.clear();
    strBocaTexto.clear();
    strTituloPrincipal.clear();
    blFechaElegida = false;
    dtFechaElegida = QDate();
    strCuGeoElegido.clear();
    strFormularioOrigen.clear();
    blAfiliadoCompletado = false;
    blNuevoDesdePrestador = false;
    intCodPrestadorABM = 0;
    strAccionPrestador.clear();
    intCodModuloABM = 0;
    intCodBocaABM = 0;
}

} // namespace vrd

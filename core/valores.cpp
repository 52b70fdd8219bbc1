#include "core/valores.h"

namespace vrd {

void FijarSinAsignacion(const QString &codigo)
{
    strRedActual = strPrestadorActual = strBocaActual = codigo;
    strRedTexto.clear();
    strPrestadorTexto.clear();
    strBocaTexto.clear();
}

void ReiniciarValoresTrabajo()
{
    strPerfilInstalacion.clear();
    intCodUsuarioActual = 0;
    strFuncionFechaSql.clear();
    FijarSinAsignacion(QString());
    strTituloPrincipal.clear();
    blAfiliadoCompletado = false;
}

} // namespace vrd

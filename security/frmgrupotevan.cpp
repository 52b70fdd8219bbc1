/*
 * Sets up the groups list by handing the ListaCuentas base one filled ConfigLista; the constructor
 * adds only the caption.
 */
#include "security/frmgrupotevan.h"

#include "security/funciones.h"

namespace vrd {

namespace {

ConfigLista ConfigGrupos()
{
    ConfigLista c;
    c.nombre = QStringLiteral("frmGrupoTevan");
    c.destinoCuentas = QStringLiteral("frmGrupoTevanABM");
    c.destinoPermisos = QStringLiteral("frmGrupoTevanPermisos");
    c.tabla = QStringLiteral("GRUPOSUSER");
    c.campos = QStringLiteral("ni_codgrupouser,vch_gruponame,vch_descripcion,ni_default,ni_activo");
    c.orden = QStringLiteral("vch_gruponame");
    // Titles and widths pair up by position and start at vch_gruponame: the key, first in campos,
    // has neither.
    c.titulos = QStringLiteral("Nombre de Grupo,Descripción,Default,Activo");
    c.anchos = QStringLiteral("3000,3000,1000,1000");
    c.columnasSiNo = {QStringLiteral("ni_default"), QStringLiteral("ni_activo")};
    // Counted from zero over the four titles, 3 is Activo; in campos ni_activo is at 4.
    c.columnaActivo = 3;
    c.funcionCuentas = funcion::CuentasGrupos;
    c.funcionPermisos = funcion::PermisosGrupo;
    return c;
}

} // namespace

frmGrupoTevan::frmGrupoTevan() : ListaCuentas(ConfigGrupos())
{
    setCaption(QStringLiteral("Grupos"));
}

} // namespace vrd

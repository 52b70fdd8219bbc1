/*
 * Sets up the shared grant editor for user groups: a SujetoPermisos value names the tables,
 * columns and texts, and the base class receives it. The group to edit comes from the group list
 * window, whose Restaurar runs when this window unloads.
 */
#include "security/frmgrupotevanpermisos.h"

#include "security/frmgrupotevan.h"

namespace vrd {

namespace {

SujetoPermisos SujetoGrupo()
{
    SujetoPermisos s;
    s.nombreVentana = QStringLiteral("frmGrupoTevanPermisos");
    s.caption = QStringLiteral("Permisos de Grupos");
    s.rotulo = QStringLiteral("Nombre de Grupo:");
    s.tablaSujeto = QStringLiteral("GRUPOSUSER");
    s.campoSujeto = QStringLiteral("ni_codgrupouser");
    s.tablaModulos = QStringLiteral("REL_GRUPOSUSER_MODULOS");
    s.permisoModulo = QStringLiteral("ni_permisomodulogrupo");
    s.tablaFunciones = QStringLiteral("REL_GRUPOSUSER_FUNCIONES");
    s.permisoFuncion = QStringLiteral("ni_permisofunciongrupo");
    s.mensajeDefault = QStringLiteral("El grupo es el Default por lo que no se pueden modificar sus permisos.");
    s.grupo = true;
    return s;
}

} // namespace

frmGrupoTevanPermisos::frmGrupoTevanPermisos() : EditorPermisos(SujetoGrupo())
{
}

void frmGrupoTevanPermisos::CopiarDelLlamador()
{
    // Without an open list the fields keep their values and m_lista stays null, so AlDescargar has
    // nothing to restore.
    if (auto *lista = FormularioExistente<frmGrupoTevan>(); lista && !lista->Cerrada()) {
        m_lista = lista;
        strAccion = lista->strAccion;
        intCodGrupo = lista->intCodGrupo;
        strNombreGrupo = lista->strNombreGrupo;
        intActivo = lista->intActivo;
    }
}

void frmGrupoTevanPermisos::AlDescargar()
{
    // m_lista, a QPointer, turns null if the list is destroyed first.
    if (m_lista && !m_lista->Cerrada())
        m_lista->Restaurar(false);
}

} // namespace vrd

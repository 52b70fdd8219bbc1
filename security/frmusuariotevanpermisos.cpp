/*
 * Points the shared grant editor at the account chosen in the open user list, copying its mode,
 * key, name and active flag, and calls the list's Restaurar on unloading.
 */
#include "security/frmusuariotevanpermisos.h"

#include "security/frmusuariotevan.h"

namespace vrd {

frmUsuarioTevanPermisos::frmUsuarioTevanPermisos()
    : EditorPermisos(SujetoUsuario(QStringLiteral("frmUsuarioTevanPermisos"), QStringLiteral("Permisos de Usuarios")))
{
}

void frmUsuarioTevanPermisos::CopiarDelLlamador()
{
    if (auto *lista = FormularioExistente<frmUsuarioTevan>(); lista && !lista->Cerrada()) {
        m_lista = lista;
        strAccion = lista->strAccion;
        intCodUsuario = lista->intCodUsuario;
        strNombreUsuario = lista->strNombreUsuario;
        intActivo = lista->intActivo;
    }
}

void frmUsuarioTevanPermisos::AlDescargar()
{
    // m_lista is null if no list was open or it has since been destroyed.
    if (m_lista && !m_lista->Cerrada())
        m_lista->Restaurar(false);
}

} // namespace vrd

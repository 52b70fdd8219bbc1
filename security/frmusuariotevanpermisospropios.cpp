/*
 * Points the shared grant editor at the account in the open user record. Name and active flag come
 * from that window's controls, so they may differ from what is stored, and saving is barred while
 * the key is 0.
 */
#include "security/frmusuariotevanpermisospropios.h"

#include "core/mensajes.h"
#include "security/frmusuariotevanabm.h"

#include <QCheckBox>
#include <QLineEdit>

namespace vrd {

frmUsuarioTevanPermisosPropios::frmUsuarioTevanPermisosPropios()
    : EditorPermisos(SujetoUsuario(QStringLiteral("frmUsuarioTevanPermisosPropios"),
                                   QStringLiteral("Permisos Propios de Usuario")))
{
}

void frmUsuarioTevanPermisosPropios::CopiarDelLlamador()
{
    if (auto *abm = FormularioExistente<frmUsuarioTevanABM>(); abm && !abm->Cerrada()) {
        strAccion = abm->strAccion;
        intCodUsuario = abm->intCodUsuario;
        strNombreUsuario = abm->txtNombreUsuario->text();
        intActivo = abm->chkActivo->isChecked() ? 1 : 0;
    }
}

bool frmUsuarioTevanPermisosPropios::LeeConcesiones() const
{
    // "Nuevo" qualifies only once the record has a key; with key 0 there are no stored grants to
    // read in any mode.
    return intCodUsuario != 0 && (strAccion == QStringLiteral("Editar") || strAccion == QStringLiteral("Eliminar") ||
                                  strAccion == QStringLiteral("Nuevo"));
}

bool frmUsuarioTevanPermisosPropios::PuedeGuardar()
{
    // A record not saved yet has no key: grants stored now would belong to nobody.
    if (intCodUsuario == 0) {
        MsgBox(QStringLiteral("Debe ingresar y guardar los datos del Usuario para continuar."));
        return false;
    }
    return true;
}

} // namespace vrd

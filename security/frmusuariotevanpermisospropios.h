#pragma once
// The grant editor of the user shown in the user record window.

#include "security/editorpermisos.h"

namespace vrd {

class frmUsuarioTevanPermisosPropios : public EditorPermisos {
    Q_OBJECT
public:
    frmUsuarioTevanPermisosPropios();
    qint32 &intCodUsuario = intCodSujeto;
    QString &strNombreUsuario = strNombreSujeto;
    QLabel *&lblUsuario = lblSujeto;

protected:
    void CopiarDelLlamador() override;
    bool LeeConcesiones() const override;
    bool PuedeGuardar() override;
    void PosicionFinal() override { Mover(0, 0); }
};

} // namespace vrd

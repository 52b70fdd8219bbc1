#pragma once
// The grant editor of a user chosen in the user list (permissions mode).

#include "security/editorpermisos.h"

namespace vrd {

class frmUsuarioTevanPermisos : public EditorPermisos {
    Q_OBJECT
public:
    frmUsuarioTevanPermisos();
    qint32 &intCodUsuario = intCodSujeto;
    QString &strNombreUsuario = strNombreSujeto;
    QLabel *&lblUsuario = lblSujeto;

protected:
    void CopiarDelLlamador() override;
    void AlDescargar() override;

private:
    QPointer<class ListaCuentas> m_lista;
};

} // namespace vrd

#pragma once
// The grant editor of a group chosen in the group list (permissions mode).

#include "security/editorpermisos.h"

namespace vrd {

class frmGrupoTevanPermisos : public EditorPermisos {
    Q_OBJECT
public:
    frmGrupoTevanPermisos();
    qint32 &intCodGrupo = intCodSujeto;
    QString &strNombreGrupo = strNombreSujeto;
    QLabel *&lblGrupo = lblSujeto;

protected:
    void CopiarDelLlamador() override;
    void AlDescargar() override;

private:
    QPointer<class ListaCuentas> m_lista;
};

} // namespace vrd

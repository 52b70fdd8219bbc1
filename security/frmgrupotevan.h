#pragma once
// The list of every group, active and inactive.

#include "security/listacuentas.h"

namespace vrd {

class frmGrupoTevan : public ListaCuentas {
    Q_OBJECT
public:
    frmGrupoTevan();
    qint32 &intCodGrupo = intCodigo;
    QString &strNombreGrupo = strNombre;
    Grilla *&flgGrupo = grilla;
    bool ConstruirGrillaGrupo() { return ConstruirGrilla(); }
};

} // namespace vrd

#pragma once
// The list of every user account, active and inactive.

#include "security/listacuentas.h"

namespace vrd {

class frmUsuarioTevan : public ListaCuentas {
    Q_OBJECT
public:
    frmUsuarioTevan();
    qint32 &intCodUsuario = intCodigo;
    QString &strNombreUsuario = strNombre;
    Grilla *&flgUsuario = grilla;
    bool ConstruirGrillaUsuario() { return ConstruirGrilla(); }
};

} // namespace vrd

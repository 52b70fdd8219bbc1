#pragma once
// The accounts that are locked, or still marked as signed in, and the unlock
// of the ones ticked: the lock flag and the failed count are cleared, and an
// account left marked as signed in (a program that ended without signing out)
// is signed out, so that it can sign in again.

#include "core/ui/ventanamdi.h"

#include <QString>
#include <QVector>

class QPushButton;

namespace vrd {

class GrillaCheck;

class frmDesbloquearCuenta : public VentanaMdi {
    Q_OBJECT
public:
    frmDesbloquearCuenta();

    int intCodFuncion = 0;
    QString strAcciones;
    QString strConexion;
    QString NombreObjeto;

    GrillaCheck *ubgUsuarios;
    QPushButton *cmdMarcar;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

    void ArmaUBGrillaUsuarios();
    bool ConstruirGrillaUsuarios();
    void cmdMarcar_Click();
    void cmdAceptar_Click();

    qint32 CodigoDeFila(int fila) const;

protected:
    void AlCargar() override;
    void changeEvent(QEvent *evento) override;

private:
    QVector<qint32> arrCodUsuarios;
    void AnchosDeColumnas();
};

} // namespace vrd

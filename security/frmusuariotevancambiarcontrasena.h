#pragma once
// The password change from the menu: the signed-in user types a new password
// twice and, when both agree, it is stored with the server's date as the day
// of the change. The account policy does not apply here. Every signed-in user
// may change its own password: no grant governs the window (the change of
// another user's password is the user record's, under that window's grant).

#include "core/ui/ventanamdi.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vrd {

class frmUsuarioTevanCambiarContrasena : public VentanaMdi {
    Q_OBJECT
public:
    frmUsuarioTevanCambiarContrasena();

    void cmdAceptar_Click();

    QString strConexion;
    qint32 intCodUsuario = 0;
    QString NombreObjeto;

    QLabel *Label3;
    QLineEdit *txtClaveAcceso;
    QLabel *Label12;
    QLineEdit *txtClaveAccesoConfirmada;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

protected:
    void AlCargar() override;

private:
    bool Guardar(const QString &nueva);
};

} // namespace vrd

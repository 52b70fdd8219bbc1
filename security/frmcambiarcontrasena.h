#pragma once
// The forced password change at sign-in: a modal window in which a user whose
// account must change its password chooses a new one under the account policy.
// While the change is compulsory (blCambiar) it closes only after a stored
// change, or the user chooses to end the program.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vrd {

class frmCambiarContrasena : public QDialog {
    Q_OBJECT
public:
    explicit frmCambiarContrasena(QWidget *padre = nullptr);

    // The load step: clears blCambiar, so the caller sets it afterwards.
    void Cargar();
    void cmdAceptar_Click();

    bool ContrasenaCambiada() const { return blContrasenaCambiada; }

    bool blCambiar = false;
    QString NombreObjeto;

    QLabel *lblDestinatario;
    QLineEdit *txtContrasenaNueva;
    QLabel *Label1;
    QLineEdit *txtContrasenaConfirma;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Guardar();
    bool blContrasenaCambiada = false;
};

} // namespace vrd

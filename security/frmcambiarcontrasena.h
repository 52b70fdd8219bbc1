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
    // True when the window closed because the stored password was no longer
    // strClaveActual: another workstation changed it first.
    bool CambiadaEnOtraEstacion() const { return m_cambiadaEnOtraEstacion; }

    bool blCambiar = false;
    // The password the sign-in proved; when set, the change is stored only
    // while it is still the stored one, so that two workstations changing it
    // at once cannot overwrite each other.
    QString strClaveActual;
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
    bool m_cambiadaEnOtraEstacion = false;
};

} // namespace vrd

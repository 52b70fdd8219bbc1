#pragma once
// The permission loader: the small window that stands between a successful
// sign-in and the work in the main window. Shown by the sign-in, it waits one
// second, reads the user's grants once and sets the main window's governed
// menu items by them (a function counts only with its module granted to the
// same user or group and the function active in the catalogue), writes the
// user name into the status bar, opens the start panel and closes the sign-in
// window and itself. It only enables: the main window starts with every
// governed item disabled. When a reading fails (or its connection cannot be
// opened) it signs the user out, closes the main window and ends the program.
// It reaches the main window only through Principal().

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace vrd {

class Recordset;

class frmUsuarioTevanObtenerPermisos : public QWidget {
    Q_OBJECT
public:
    explicit frmUsuarioTevanObtenerPermisos(QWidget *padre = nullptr);
    ~frmUsuarioTevanObtenerPermisos() override;

    // The load step; the timer stays stopped until the window is shown.
    void Cargar();
    // The timer's tick: the work, once.
    void Timer1_Timer();

    QString strConexion;
    QString strNombreUsuarioLogin;
    bool State = false;

    QLabel *Picture1;
    QLabel *lblAccion;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    bool Trabajar();
    bool HabilitarModulos(bool propios);
    bool HabilitarMenues(bool propios);
    void DeshabilitarMenues();
    void HabilitarItemsPermitidos(Recordset &permitidos);
    void MostrarAccion(const QString &texto);

    bool m_iniciado = false;
};

// Creates the loader of a successful sign-in, loads it, gives it the user name
// as typed (trimmed), shows it and brings it to the front.
frmUsuarioTevanObtenerPermisos *AbrirCargador(const QString &nombreUsuario);

// The loader while it exists, else nullptr.
frmUsuarioTevanObtenerPermisos *CargadorAbierto();

} // namespace vrd

#pragma once
// The sign-in window. It is a window of its own (not a child of the main
// window): it comes before the main window and again after a sign-out.
//
//   MostrarLogin(cerrarSplash);   // the splash, and the main window's "Cerrar Sesión"
//
// Its load step reads the connection string, proves the database answers, reads
// the installation profile and, under "VRD", signs in by itself with the account
// of the configuration file ([Acceso] Usuario / Clave) while staying hidden.
// Accept runs the account rules in a fixed order inside one transaction that
// holds the user's row locked; every box comes after that transaction; on
// success the main window opens (through Principal()) and the permission loader
// takes over, which closes this window when it is done.

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vrd {

class Conexion;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *padre = nullptr);
    ~frmLogin() override;

    // How an Accept ended.
    enum class Resultado { Exito, Rechazo, Fin };

    // The load step; true when the window is to be shown (false: it signed in
    // by itself, or the program ended).
    bool Cargar();
    // Accept, as a click on cmdAceptar runs it.
    Resultado Aceptar();
    // One tick of the lock timer (every 60 s while an account waits for its unlock).
    void tmrBloqueoCuenta_Timer();
    // A key the clerk typed for this window while it was opening, which the
    // window system still gave to the splash (it had the keyboard until this
    // window took it): it goes to the field with the focus here, as typed.
    void TeclaAlAbrirse(const QKeyEvent *tecla);

    // Accounts locked for a time by this window, each with the minutes counted
    // since its lock and the minutes that the policy gave it.
    struct BloqueoTemporal {
        qint32 codigoUsuario = 0;
        int minutos = 0;
        int duracion = 0;
        qint64 cuenta = 0; // the failed attempts that set the lock
    };
    const QList<BloqueoTemporal> &BloqueosPendientes() const { return m_bloqueos; }

    QString strConexion;
    short intBloqueoCantMin = 0; // the lock minutes of the policy, as last read
    bool bHabilitarAceptar = false;
    QString NombreObjeto;

    QLabel *Label3;
    QLabel *Picture1;
    QLabel *Label2;
    QLineEdit *txtNombreUsuario;
    QLabel *Label1;
    QLineEdit *txtClaveAcceso;
    QCheckBox *chkCambiarClave;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;
    QTimer *tmrBloqueoCuenta;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    friend void MostrarLogin(const std::function<void()> &cerrarPresentacion);
    void AnchoDeClave();

    Resultado AceptarEnConexion(Conexion &conexion, const QString &usuario, const QString &clave);
    Resultado CambioObligatorio(const QString &claveActual);
    void ProgramarDesbloqueo(qint32 codigoUsuario, qint64 cuenta);
    bool ConexionDePrueba();
    void cmdCerrar_Click();
    void CerrarPresentacion();
    void DesbloquearCuenta(const BloqueoTemporal &bloqueo);

    std::function<void()> m_cerrarPresentacion;
    QString m_direccionServidor;
    QList<BloqueoTemporal> m_bloqueos;
    bool m_claveCambiada = false; // this Accept stored a new password (the policy's forced change)
};

// Opens the sign-in window: raises the one already open, or creates a fresh one,
// runs its load step and shows it unless it signed in by itself. The load step
// calls cerrarPresentacion once, after the trial connection answered.
void MostrarLogin(const std::function<void()> &cerrarPresentacion = {});

// The sign-in window while it exists, else nullptr.
frmLogin *LoginAbierto();

} // namespace vrd

#include "security/frmlogin.h"

#include "core/config.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/colores.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/valores.h"
#include "security/frmusuariotevanobtenerpermisos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace vrd {

namespace {

QPointer<frmLogin> g_login;

// The account that the "VRD" profile signs in with lives in the configuration
// file, never in the program.
const char *const kSeccionAcceso = "Acceso";

void Ubicar(QWidget *control, int izquierda, int arriba, int ancho, int alto)
{
    control->setGeometry(Px(izquierda), Px(arriba), Px(ancho), Px(alto));
}

} // namespace

frmLogin::frmLogin(QWidget *padre) : QWidget(padre, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Sistema de Vordanes - Acceso"));
    setFixedSize(Px(5790), Px(2685));

    Label3 = new QLabel(QStringLiteral("Ingrese el Nombre de Usuario y la Clave para tener acceso al sistema  VORDANES"),
                        this);
    Label3->setWordWrap(true);
    Ubicar(Label3, 1800, 300, 3735, 375);

    Picture1 = new QLabel(this);
    Picture1->setAutoFillBackground(true);
    Ubicar(Picture1, 360, 120, 855, 735);

    Label2 = new QLabel(QStringLiteral("Nombre de Usuario:"), this);
    FijarColorTexto(Label2, 0x80000002);
    Label2->move(Px(360), Px(1110));
    Label2->adjustSize();

    txtNombreUsuario = new QLineEdit(this);
    txtNombreUsuario->setMaxLength(15);
    Ubicar(txtNombreUsuario, 1800, 1080, 3675, 315);

    Label1 = new QLabel(QStringLiteral("Clave del Usuario:"), this);
    FijarColorTexto(Label1, 0x80000002);
    Label1->move(Px(360), Px(1620));
    Label1->adjustSize();

    txtClaveAcceso = new QLineEdit(this);
    txtClaveAcceso->setEchoMode(QLineEdit::Password);
    txtClaveAcceso->setMaxLength(30);
    Ubicar(txtClaveAcceso, 1800, 1560, 3675, 315);

    chkCambiarClave = new QCheckBox(QStringLiteral("Cambiar Clave"), this);
    chkCambiarClave->setEnabled(false);
    Ubicar(chkCambiarClave, 360, 2160, 1365, 345);

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Ubicar(cmdAceptar, 2520, 2160, 1245, 345);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    Ubicar(cmdCerrar, 4230, 2160, 1245, 345);
    // Enter presses the focused button, and Accept from either text box.
    cmdAceptar->setAutoDefault(true);
    cmdCerrar->setAutoDefault(true);
    setTabOrder(txtNombreUsuario, txtClaveAcceso);
    setTabOrder(txtClaveAcceso, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCerrar);

    tmrBloqueoCuenta = new QTimer(this);
    tmrBloqueoCuenta->setInterval(60000);

    connect(txtNombreUsuario, &QLineEdit::returnPressed, cmdAceptar, &QPushButton::click);
    connect(txtClaveAcceso, &QLineEdit::returnPressed, cmdAceptar, &QPushButton::click);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    connect(tmrBloqueoCuenta, &QTimer::timeout, this, [this] { tmrBloqueoCuenta_Timer(); });
}

frmLogin::~frmLogin() = default;

bool frmLogin::ConexionDePrueba()
{
    for (;;) {
        try {
            auto con = AbrirConexion(strConexion);
            UsuarioTevan u;
            u.conConexion = con.get();
            return true;
        } catch (const ErrorVrd &e) {
            if (e.numero != nroerror::ErrorNoEspecificado) {
                const QPointer<frmLogin> yo(this);
                if (ManejarErrorFormulario(this, e) == kReintentar && yo)
                    continue;
                return false;
            }
            // The server, the schema or the network: the program cannot work.
            if (e.descripcion.contains(m_direccionServidor))
                MsgBox(QStringLiteral("La IP ") + m_direccionServidor +
                           QStringLiteral(" del Servidor ha sido mal Ingresada en la Instalacion\n") + e.descripcion,
                       vbOKOnly | vbCritical);
            else if (e.descripcion.contains(QLatin1String("database")))
                MsgBox(QStringLiteral("La Base de Datos VORDANES no ha sido instalada correctamente en el Servidor\n") +
                           e.descripcion,
                       vbOKOnly | vbCritical);
            else
                MsgBox(QStringLiteral("El sistema ha encontrado uno o varios errores\n"
                                      "Por favor chequee si:\n"
                                      "El Servicio MySQL esta ejecutandose\n"
                                      "La Base de Datos 'Vordanes' ha sido instalada correctamente\n"
                                      "El Servidor esta conectado a la red"),
                       vbOKOnly | vbInformation);
            TerminarPrograma(1);
            return false;
        }
    }
}

bool frmLogin::Cargar()
{
    NombreObjeto = QStringLiteral("frmLogin");
    bHabilitarAceptar = true;

    strConexion = CadenaConexion();
    if (strConexion.isEmpty()) {
        // Shown even under "VRD": a hidden window would leave nothing to close.
        MsgBox(QStringLiteral("No se ha especificado el parámetro de configuración de los Componentes del Sistema"),
               vbOKOnly);
        return true;
    }
    strFuncionFechaSql = QStringLiteral("curdate()");

    // The server's address as the connection string names it, for the first of
    // the diagnostic messages: after "Server=" up to the next ";".
    const int inicio = int(strConexion.indexOf(QLatin1String("Server"))) + 7;
    const int fin = int(strConexion.indexOf(QLatin1Char(';'), inicio));
    m_direccionServidor = fin < 0 ? QString() : strConexion.mid(inicio, fin - inicio);

    const QPointer<frmLogin> yo(this);
    if (!ConexionDePrueba() || !yo)
        return false;

    strPerfilInstalacion = PerfilConfigurado();
    if (m_cerrarPresentacion) {
        const auto cerrar = std::move(m_cerrarPresentacion);
        m_cerrarPresentacion = nullptr;
        cerrar();
    }
    if (strPerfilInstalacion != QLatin1String("VRD"))
        return true;

    hide();
    const QString ruta = RutaArchivoConfig();
    const QString usuario = LeerArchivoConfig(ruta, QLatin1String(kSeccionAcceso), QStringLiteral("Usuario"));
    const QString clave = LeerArchivoConfig(ruta, QLatin1String(kSeccionAcceso), QStringLiteral("Clave"));
    if (usuario.trimmed().isEmpty() || clave.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("No se encontró la cuenta de ingreso automático en el archivo de configuración "
                              "(sección [Acceso], claves Usuario y Clave).\n"
                              "Ingrese el Nombre de Usuario y la Clave."),
               vbOKOnly | vbInformation);
        return true;
    }
    txtNombreUsuario->setText(usuario);
    txtClaveAcceso->setText(clave);
    const Resultado r = Aceptar();
    if (!yo || r == Resultado::Fin)
        return false;
    if (r == Resultado::Exito)
        return false;
    // A refused automatic sign-in leaves the window for typing, without the
    // configured password in it.
    txtClaveAcceso->clear();
    return true;
}

void frmLogin::cmdCerrar_Click()
{
    // While a successful sign-in is handed to the permission loader there is
    // nothing to close.
    if (!bHabilitarAceptar)
        return;
    close();
    TerminarPrograma(0);
}

void frmLogin::closeEvent(QCloseEvent *evento)
{
    evento->accept();
    if (g_login == this)
        g_login = nullptr;
    // Closed by the user before anybody signed in: nothing else is open, and a
    // program without windows would only block the next start.
    if (evento->spontaneous() && bHabilitarAceptar)
        TerminarPrograma(0);
}

void frmLogin::Enfocar(QLineEdit *caja, bool seleccionar)
{
    if (!caja->isEnabled() || !isVisible())
        return;
    caja->setFocus();
    if (seleccionar)
        caja->selectAll();
}

void MostrarLogin(const std::function<void()> &cerrarPresentacion)
{
    if (g_login) {
        if (!g_login->isVisible())
            g_login->show();
        g_login->raise();
        g_login->activateWindow();
        return;
    }
    auto *ventana = new frmLogin();
    g_login = ventana;
    ventana->m_cerrarPresentacion = cerrarPresentacion;
    if (QScreen *pantalla = QGuiApplication::primaryScreen())
        ventana->move(pantalla->availableGeometry().center() - ventana->rect().center());
    const QPointer<frmLogin> v(ventana);
    const bool mostrar = ventana->Cargar();
    if (!v || !mostrar)
        return;
    v->show();
    v->activateWindow();
    if (v->txtNombreUsuario->text().isEmpty())
        v->txtNombreUsuario->setFocus();
}

frmLogin *LoginAbierto()
{
    return g_login.data();
}

} // namespace vrd

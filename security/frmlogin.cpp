#include "security/frmlogin.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/ajuste.h"
#include "core/ui/colores.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/valores.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/politicacuenta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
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

// A small padlock drawn in code for the window's picture box.
QPixmap DibujarCandado(int lado)
{
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor azul(0x22, 0x55, 0x88);
    QPen arco(azul, lado * 0.1);
    p.setPen(arco);
    p.setBrush(Qt::NoBrush);
    const QRectF aro(lado * 0.28, lado * 0.08, lado * 0.44, lado * 0.5);
    p.drawArc(aro, 0, 180 * 16);
    p.drawLine(QPointF(aro.left(), aro.center().y()), QPointF(aro.left(), lado * 0.45));
    p.drawLine(QPointF(aro.right(), aro.center().y()), QPointF(aro.right(), lado * 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x9d, 0x8f));
    p.drawRoundedRect(QRectF(lado * 0.16, lado * 0.42, lado * 0.68, lado * 0.5), lado * 0.08, lado * 0.08);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(lado * 0.5, lado * 0.62), lado * 0.07, lado * 0.07);
    p.drawRect(QRectF(lado * 0.47, lado * 0.64, lado * 0.06, lado * 0.16));
    return pm;
}

} // namespace

frmLogin::frmLogin(QWidget *padre) : QWidget(padre, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Sistema de Vordanes - Acceso"));

    Label3 = new QLabel(
        QStringLiteral("Ingrese el Nombre de Usuario y la Clave para tener acceso al sistema  VORDANES"), this);
    Label3->setWordWrap(true);
    Label3->setMinimumWidth(Px(3735));

    Picture1 = new QLabel(this);
    Picture1->setFixedSize(Px(855), Px(735));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setPixmap(DibujarCandado(qMin(Px(855), Px(735))));

    Label2 = new QLabel(QStringLiteral("Nombre de Usuario:"), this);
    FijarColorTexto(Label2, 0x80000002);

    txtNombreUsuario = new QLineEdit(this);
    txtNombreUsuario->setMaxLength(kLargoMaximoUsuario);
    txtNombreUsuario->setMinimumWidth(Px(3675));

    Label1 = new QLabel(QStringLiteral("Clave del Usuario:"), this);
    FijarColorTexto(Label1, 0x80000002);

    txtClaveAcceso = new QLineEdit(this);
    txtClaveAcceso->setObjectName(QStringLiteral("txtClaveAcceso"));
    txtClaveAcceso->setEchoMode(QLineEdit::Password);
    txtClaveAcceso->setMaxLength(kLargoMaximoClave);
    AnchoDeClave();

    // Ticked, a successful sign-in first offers the password change: every
    // user may change its own password, whatever its grants.
    chkCambiarClave = new QCheckBox(QStringLiteral("Cambiar Clave"), this);
    chkCambiarClave->setObjectName(QStringLiteral("chkCambiarClave"));

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    for (QPushButton *b : {cmdAceptar, cmdCerrar})
        b->setMinimumSize(Px(1245), Px(345));

    // The design's places, as a grid so that captions never clip whatever
    // the desktop's font.
    auto *grilla = new QGridLayout(this);
    grilla->setContentsMargins(Px(360), Px(120), Px(300), Px(180));
    grilla->setHorizontalSpacing(Px(180));
    grilla->setVerticalSpacing(Px(150));
    grilla->addWidget(Picture1, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grilla->addWidget(Label3, 0, 1, 1, 2);
    grilla->addWidget(Label2, 1, 0);
    grilla->addWidget(txtNombreUsuario, 1, 1, 1, 2);
    grilla->addWidget(Label1, 2, 0);
    grilla->addWidget(txtClaveAcceso, 2, 1, 1, 2);
    grilla->addWidget(chkCambiarClave, 3, 0);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addSpacing(Px(465));
    botones->addWidget(cmdCerrar);
    grilla->addLayout(botones, 3, 1, 1, 2);
    grilla->setColumnStretch(1, 1);
    setFixedSize(sizeHint());

    // Enter presses the focused button, and Accept from either text box.
    cmdAceptar->setAutoDefault(true);
    cmdCerrar->setAutoDefault(true);
    setTabOrder(txtNombreUsuario, txtClaveAcceso);
    // The password change is asked for before accepting: Tab reaches its box
    // on the way from the password to the buttons.
    setTabOrder(txtClaveAcceso, chkCambiarClave);
    setTabOrder(chkCambiarClave, cmdAceptar);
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
            // Opened and released at once: the server and the database answer.
            AbrirConexion(strConexion);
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
    FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));

    // The server's address as the connection string names it, for the first of
    // the diagnostic messages: after "Server=" up to the next ";".
    const int inicio = int(strConexion.indexOf(QLatin1String("Server"))) + 7;
    const int fin = int(strConexion.indexOf(QLatin1Char(';'), inicio));
    m_direccionServidor = fin < 0 ? QString() : strConexion.mid(inicio, fin - inicio);

    const QPointer<frmLogin> yo(this);
    if (!ConexionDePrueba() || !yo)
        return false;

    FijarValor(&ValoresTrabajo::strPerfilInstalacion, PerfilConfigurado());
    // A window for typing lets the splash go only once it has the keyboard
    // (MostrarLogin): keys typed meanwhile reach the splash and come here.
    if (Valores().strPerfilInstalacion != QLatin1String("VRD"))
        return true;
    CerrarPresentacion();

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
    // The box would cut a longer one short, and each try would count as a
    // failed attempt.
    if (clave.trimmed().size() > kLargoMaximoClave) {
        MsgBox(MensajeClaveLarga() + QStringLiteral("\nLa Clave de la sección [Acceso] del archivo de configuración "
                                                    "no puede usarse; ingrese el Nombre de Usuario y la Clave."),
               vbOKOnly | vbInformation);
        return true;
    }
    txtNombreUsuario->setText(usuario);
    txtClaveAcceso->setText(clave.trimmed());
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

void frmLogin::AnchoDeClave()
{
    // Every echo character of the longest password in sight at the font in
    // use, never narrower than the design.
    txtClaveAcceso->setMinimumWidth(qMax(Px(3675), AnchoDelValorMasLargo(txtClaveAcceso)));
}

void frmLogin::CerrarPresentacion()
{
    if (!m_cerrarPresentacion)
        return;
    const auto cerrar = std::move(m_cerrarPresentacion);
    m_cerrarPresentacion = nullptr;
    cerrar();
}

void frmLogin::TeclaAlAbrirse(const QKeyEvent *tecla)
{
    if (tecla->type() != QEvent::KeyPress)
        return;
    const bool atras = tecla->key() == Qt::Key_Backtab || (tecla->modifiers() & Qt::ShiftModifier);
    if ((tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) &&
        !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The window may not be active yet: its chain is walked here.
        QWidget *desde = focusWidget() ? focusWidget() : txtNombreUsuario;
        for (QWidget *w = atras ? desde->previousInFocusChain() : desde->nextInFocusChain(); w && w != desde;
             w = atras ? w->previousInFocusChain() : w->nextInFocusChain())
            if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                w->setFocus(atras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                break;
            }
        return;
    }
    QWidget *campo = focusWidget() ? focusWidget() : txtNombreUsuario;
    QKeyEvent copia(tecla->type(), tecla->key(), tecla->modifiers(), tecla->text(), tecla->isAutoRepeat(),
                    ushort(tecla->count()));
    QApplication::sendEvent(campo, &copia);
}

void frmLogin::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        CerrarPresentacion();
    // At another desktop font it takes the size its layout asks there, as it
    // does when it opens; once its controls have all taken the font.
    if (evento->type() == QEvent::FontChange)
        QTimer::singleShot(0, this, [this] {
            AnchoDeClave();
            setFixedSize(sizeHint());
        });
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
    // The splash goes when this window has the keyboard (changeEvent), or
    // soon in any case where the window system never says so.
    QTimer::singleShot(1500, v, [v] {
        if (v)
            v->CerrarPresentacion();
    });
}

frmLogin *LoginAbierto()
{
    return g_login.data();
}

} // namespace vrd

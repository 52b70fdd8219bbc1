#include "shell/frmpresenta.h"

#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/ajuste.h"
#include "core/ui/medidas.h"
#include "core/valores.h"
#include "security/frmlogin.h"
#include "shell/dibujos.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLockFile>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace vrd {

namespace {
std::unique_ptr<QLockFile> g_instancia;
QString g_rutaInstancia;

// A part of the lock's file name: what a path cannot hold becomes "_".
QString ParteDeNombre(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return r;
}

QString RutaInstancia()
{
    if (!g_rutaInstancia.isEmpty())
        return g_rutaInstancia;
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    // The account the process runs as, not what its environment says: a copy
    // started without USER, or with a USER that names another account, is
    // still the same user's.
    QString usuario;
    if (const passwd *cuenta = ::getpwuid(::getuid()))
        usuario = QString::fromLocal8Bit(cuenta->pw_name);
    if (usuario.isEmpty())
        usuario = QString::number(::getuid());
    // Keyed by the display too: without a session's own runtime folder every
    // desktop login of one account would share one lock, and a copy on
    // another display would be taken for this one's.
    QString pantalla = qEnvironmentVariable("DISPLAY");
    if (pantalla.isEmpty())
        pantalla = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (pantalla.isEmpty())
        pantalla = QGuiApplication::platformName();
    return QDir(carpeta).filePath(
        QStringLiteral("vordanes-%1-%2.lock").arg(ParteDeNombre(usuario), ParteDeNombre(pantalla)));
}

bool EsEnter(const QKeyEvent *evento)
{
    return evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
}
} // namespace

bool TomarInstanciaUnica()
{
    if (g_instancia)
        return true;
    auto bloqueo = std::make_unique<QLockFile>(RutaInstancia());
    // The lock is held for the whole run: only a copy that no longer runs
    // leaves a stale one, however old the file is.
    bloqueo->setStaleLockTime(0);
    if (!bloqueo->tryLock(0))
        return false;
    g_instancia = std::move(bloqueo);
    return true;
}

QString ArchivoInstanciaUnica()
{
    return RutaInstancia();
}

void FijarArchivoInstanciaUnica(const QString &ruta)
{
    g_instancia.reset();
    g_rutaInstancia = ruta;
}

BotonImagen::BotonImagen(QWidget *padre) : QWidget(padre)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void BotonImagen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, DibujoBotonContinuar(size(), m_resaltado || hasFocus()));
}

void BotonImagen::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit Click();
}

void BotonImagen::keyPressEvent(QKeyEvent *evento)
{
    if (EsEnter(evento))
        emit Click();
    else
        evento->ignore();
}

void BotonImagen::enterEvent(QEnterEvent *evento)
{
    m_resaltado = true;
    update();
    QWidget::enterEvent(evento);
}

void BotonImagen::leaveEvent(QEvent *evento)
{
    m_resaltado = false;
    update();
    QWidget::leaveEvent(evento);
}

frmPresenta::frmPresenta(QWidget *padre) : QWidget(padre, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPresenta"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sistema Vordanes"));
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    FijarTamanoDiseno(this, 9270, 6870);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, Px(9300), Px(6195));
    Image1->setPixmap(DibujoPresentacion(Image1->size()));

    Picture2 = new BotonImagen(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(Px(4200), Px(6225), Px(1095), Px(615));
    Picture2->setToolTip(QStringLiteral("Entrar"));
    connect(Picture2, &BotonImagen::Click, this, &frmPresenta::Continuar);

    if (QScreen *pantalla = QGuiApplication::primaryScreen()) {
        QRect marco(QPoint(0, 0), size());
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}

bool frmPresenta::Cargar()
{
    if (TomarInstanciaUnica())
        return true;
    MsgBox(QStringLiteral("La aplicación ya está abierta."), vbOKOnly | vbInformation);
    TerminarPrograma(0);
    return false;
}

void frmPresenta::Continuar()
{
    if (m_continuado)
        return;
    m_continuado = true;
    FijarValor(&ValoresTrabajo::strPerfilInstalacion, PerfilConfigurado());
    // Keys typed from now on come to the window itself (keyPressEvent), not
    // to its Enter button.
    if (QWidget *f = focusWidget())
        f->clearFocus();
    QPointer<frmPresenta> yo(this);
    MostrarLogin([yo] {
        if (yo)
            yo->close();
    });
    // A sign-in for typing closes the splash once it has the keyboard.
    if (yo && !(LoginAbierto() && LoginAbierto()->isVisible()))
        close();
}

bool frmPresenta::event(QEvent *evento)
{
    // Once the sign-in opens, what the clerk types is for it, Tab included:
    // the keyboard stays here until that window takes it.
    if (m_continuado && evento->type() == QEvent::KeyPress) {
        if (frmLogin *login = LoginAbierto(); login && login->isVisible())
            login->TeclaAlAbrirse(static_cast<QKeyEvent *>(evento));
        return true;
    }
    return QWidget::event(evento);
}

void frmPresenta::keyPressEvent(QKeyEvent *evento)
{
    if (EsEnter(evento))
        Continuar();
    else
        evento->ignore();
}

} // namespace vrd

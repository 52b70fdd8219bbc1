/*
 * Builds the main window, loads it once for the installed profile and decides what closing it
 * means. Other modules reach it through PuertoShell, which forwards to the single live window held
 * in g_principal. MostrarPrincipal creates nothing itself: it runs Cargar, which sets the title,
 * the menus and the default assignment, and then shows the window. Every way of closing ends in
 * closeEvent, which tells them apart by m_sinCerrarSesion and m_strMotivoCierre, so these must be
 * set before close() is called.
 */
#include "shell/mdiformprincipal.h"

#include "core/config.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/ui/barraestado.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanamdi.h"
#include "core/valores.h"
#include "security/frmlogin.h"
#include "security/sesion.h"
#include "shell/asignaciondefault.h"
#include "shell/dibujos.h"
#include "shell/frminicio.h"
#include "shell/programasexternos.h"
#include "shell/salida.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace vrd {

namespace {
// It turns null by itself when the window is deleted, so a deleted window is never reached through
// it.
QPointer<MDIFormPrincipal> g_principal;

class Banner : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        DibujarBanner(p, rect());
    }
};

// The base class paints the background first and the mark goes over it; in the other order the
// background would hide the mark. The area scrolls, so the painter has to open on its viewport,
// not on the widget.
class AreaConMarca : public QMdiArea {
public:
    using QMdiArea::QMdiArea;

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        QMdiArea::paintEvent(evento);
        QPainter p(viewport());
        DibujarMarcaFondo(p, viewport()->rect());
    }
};

// Used both to add the panel and to recognise its click, so the two cannot drift apart.
const QString kPanelCalculadora = QStringLiteral("Panel Calculadora");

// Only MostrarPrincipal may create the window. The other calls go through Existente and, without a
// live window, do nothing or answer false or an empty list, so asking for the state never brings a
// window up.
class PuertoShell final : public PuertoPrincipal {
public:
    bool MostrarPrincipal() override { return MDIFormPrincipal::Formulario().MostrarPrincipal(); }
    bool PrincipalCargada() const override
    {
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        return p && p->Cargada();
    }
    void CerrarPrincipal() override
    {
        if (MDIFormPrincipal *p = MDIFormPrincipal::Existente())
            p->CerrarPrincipal();
    }
    QList<ItemGobernado> ItemsGobernados() override
    {
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        return p ? p->ItemsGobernados() : QList<ItemGobernado>();
    }
    void EscribirPanelUsuario(const QString &texto) override
    {
        if (MDIFormPrincipal *p = MDIFormPrincipal::Existente())
            p->EscribirPanelUsuario(texto);
    }
    void MostrarInicio() override
    {
        if (MDIFormPrincipal *p = MDIFormPrincipal::Existente())
            p->MostrarInicio();
    }
    void CerrarSesion() override
    {
        if (MDIFormPrincipal *p = MDIFormPrincipal::Existente())
            p->CerrarSesion();
    }
};
} // namespace

MDIFormPrincipal::MDIFormPrincipal()
{
    setObjectName(QStringLiteral("MDIFormPrincipal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sistema de Vordanes"));
    resize(1024, 740);

    auto *centro = new QWidget(this);
    auto *capa = new QVBoxLayout(centro);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    Picture1 = new Banner(centro);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(Px(675));
    AreaMdi = new AreaConMarca(centro);
    AreaMdi->setBackground(Qt::white);
    capa->addWidget(Picture1);
    capa->addWidget(AreaMdi, 1);
    setCentralWidget(centro);
    // Handed over while the window is being built, before any child window can be opened from it.
    FijarAreaMdi(AreaMdi);

    // ItemsGobernados later reads the MenuMDI part of this window, so the menus have to exist
    // before Cargar disables their governed items.
    ArmarMenus(*this, menuBar());

    StatusBar1 = new BarraEstado(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    using TP = BarraEstado::TipoPanel;
    // EscribirPanelUsuario addresses its panel by number, not by key, so the order of these calls
    // matters.
    StatusBar1->AgregarPanel(QStringLiteral("Panel Usuario"), QString(), QStringLiteral("Nombre de Usuario"), 1700);
    StatusBar1->AgregarPanel(QStringLiteral("Panel Insert"), QStringLiteral("INS"),
                             QStringLiteral("Indica estado de Insert"), 400, TP::Insertar);
    StatusBar1->AgregarPanel(QStringLiteral("Panel Mayusculas"), QStringLiteral("MAYÚS"),
                             QStringLiteral("Indica estado de Mayúsculas"), 690, TP::Mayusculas);
    StatusBar1->AgregarPanel(QStringLiteral("Panel Numeros"), QStringLiteral("NÚM"),
                             QStringLiteral("Indica estado de Números"), 530, TP::Numeros);
    StatusBar1->AgregarPanel(kPanelCalculadora, QString(), QStringLiteral("Habilita uso de Calculadora"), 260);
    if (QLabel *calculadora = StatusBar1->Panel(kPanelCalculadora)) {
        calculadora->setPixmap(DibujoCalculadora(QSize(16, 16)));
        calculadora->setAlignment(Qt::AlignCenter);
        calculadora->setCursor(Qt::PointingHandCursor);
    }
    connect(StatusBar1, &BarraEstado::PanelClick, this, [this](int, const QString &clave) { PanelClick(clave); });

    // The constructor registers the window itself; Formulario relies on this and does not keep the
    // result of new.
    g_principal = this;
}

MDIFormPrincipal::~MDIFormPrincipal()
{
    // A closed window can still await deletion when its successor has registered. Only its own
    // registration is cleared, never the newer one.
    if (g_principal == this)
        g_principal = nullptr;
}

// A closed window counts as absent even before it is deleted, so a sign-in after a sign-out gets a
// fresh one.
MDIFormPrincipal &MDIFormPrincipal::Formulario()
{
    if (!g_principal || g_principal->m_cerrada)
        new MDIFormPrincipal();
    return *g_principal;
}

MDIFormPrincipal *MDIFormPrincipal::Existente()
{
    return g_principal && !g_principal->m_cerrada ? g_principal.data() : nullptr;
}

bool MDIFormPrincipal::Cargar()
{
    if (m_cerrada)
        return false;
    if (m_cargada)
        return true;
    // Set before the work begins, so a call that arrives while a message is up returns at once
    // instead of loading twice.
    m_cargada = true;

    FijarValor(&ValoresTrabajo::strPerfilInstalacion, PerfilConfigurado());
    QString base;
    // The comparison is exact, case included. "VRD" gives the title "Sistema de Vordanes:
    // Prestadores Version: " plus the version; "vrd" matches nothing and ends in the installation
    // error.
    if (Valores().strPerfilInstalacion == QLatin1String("VRDRED") ||
        Valores().strPerfilInstalacion == QLatin1String("VRD"))
        base = QStringLiteral("Sistema de Vordanes: Prestadores");
    else if (Valores().strPerfilInstalacion == QLatin1String("REVUVURU"))
        base = QStringLiteral("Sistema de Vordanes: Tarvino");
    else if (Valores().strPerfilInstalacion == QLatin1String("EMU"))
        base = QStringLiteral("Sistema de Vordanes: Prestadores con Emulación");
    if (base.isEmpty()) {
        MsgBox(QStringLiteral("Error en Instalación."), vbOKOnly | vbCritical);
        // Marked closed at once, so Existente no longer returns it; the deletion is deferred
        // because this method is still running on the object.
        m_cerrada = true;
        deleteLater();
        // The sign-in that opened this window marked the user connected.
        CerrarSesionAbierta();
        TerminarPrograma(1);
        return false;
    }

    ConfigurarMenuPorPerfil(*this);
    // Nothing that grants govern is usable until the permission loader has
    // read them: a loader that fails, or has not run yet, enables nothing.
    for (const ItemGobernado &item : ItemsGobernados())
        item.accion->setEnabled(false);
    // Kept in the working values as well, because Desasignar restores the caption from there.
    FijarValor(&ValoresTrabajo::strTituloPrincipal, base + QStringLiteral(" Version: ") + VersionPrograma());
    setCaption(Valores().strTituloPrincipal);
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);

    // A new sign-in starts from the stored default, not from what the
    // previous user had assigned. The load reports its own failures.
    FijarSinAsignacion(QString());
    CargarAsignacionDefault();
    return true;
}

bool MDIFormPrincipal::MostrarPrincipal()
{
    // The second test catches a window that was closed while Cargar was still at work.
    if (!Cargar() || m_cerrada)
        return false;
    // Maximised also where no window manager does it.
    if (QScreen *pantalla = screen())
        setGeometry(pantalla->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
    return true;
}

void MDIFormPrincipal::CerrarPrincipal()
{
    // Makes closeEvent skip both the sign-out and the end of the program. It is taken back if the
    // window stays, so that a later close by the user signs out as usual.
    m_sinCerrarSesion = true;
    if (!close())
        m_sinCerrarSesion = false;
}

QList<ItemGobernado> MDIFormPrincipal::ItemsGobernados()
{
    // The prefix selects the free function; without it the member of the same name would hide it.
    return vrd::ItemsGobernados(static_cast<const MenuMDI &>(*this));
}

void MDIFormPrincipal::EscribirPanelUsuario(const QString &texto)
{
    StatusBar1->setTextoPanel(1, texto);
}

void MDIFormPrincipal::MostrarInicio()
{
    vrd::Formulario<FrmInicio>().Show();
}

void MDIFormPrincipal::Desasignar()
{
    setCaption(Valores().strTituloPrincipal);
    FijarSinAsignacion(QStringLiteral("0"));
}

void MDIFormPrincipal::CerrarSesion()
{
    // closeEvent compares this exact text; if the two differed, signing out would end the program.
    m_strMotivoCierre = QStringLiteral("Cerrar Sesion");
    // A failed sign-out keeps the window open and the user signed in: no
    // sign-in window is shown over it.
    if (!close())
        return;
    // Reached only after the sign-out succeeded, so a refused close leaves the user code in place.
    // The window is already due for deletion, and nothing from here on uses its members.
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
    MostrarLogin();
}

void MDIFormPrincipal::Salir()
{
    // No code here compares this text: closeEvent treats every reason but "Cerrar Sesion" as an
    // exit, including the empty one left by the close box.
    m_strMotivoCierre = QStringLiteral("Salir");
    close();
}

void MDIFormPrincipal::PanelClick(const QString &clave)
{
    if (clave == kPanelCalculadora)
        IniciarCalculadora();
}

void MDIFormPrincipal::IniciarCalculadora()
{
    const QString programa = ProgramaCalculadora();
    if (programa.isEmpty())
        return;
    PedidoPrograma pedido;
    pedido.programa = programa;
    pedido.estado = EstadoVentanaPrograma::Minimizada;
    EjecutarPrograma(pedido);
}

// False means the window must stay. An error offers a retry, which repeats the whole sign-out; any
// other answer ends the program with code 1, and the false after it makes closeEvent ignore the
// close.
bool MDIFormPrincipal::PedirCierre()
{
    for (;;) {
        try {
            return RegistrarSalidaUsuario();
        } catch (const ErrorVrd &error) {
            if (ManejarError(error.numero, error.descripcion) == kReintentar)
                continue;
            TerminarPrograma(1);
            return false;
        }
    }
}

void MDIFormPrincipal::closeEvent(QCloseEvent *evento)
{
    // A repeated close of a window already closed is let through, so the user is not signed out
    // twice.
    if (m_cerrada) {
        evento->accept();
        return;
    }
    if (!m_sinCerrarSesion) {
        if (!PedirCierre()) {
            // The reason must not outlive a refused close. Left at "Cerrar Sesion", it would make
            // a later click on the close box return to the sign-in instead of ending the program.
            m_strMotivoCierre.clear();
            evento->ignore();
            return;
        }
        if (m_strMotivoCierre != QLatin1String("Cerrar Sesion")) {
            // Signed out: the program ends here, without asking any window.
            TerminarPrograma(0);
            m_strMotivoCierre.clear();
            evento->ignore();
            return;
        }
    }
    // Set before the children close, so that from then on Existente gives them no window and a
    // nested close is accepted at once.
    m_cerrada = true;
    // The user is signed out already: the children go without their own
    // questions, and those that still refuse go with this window.
    CerrarTodasLasVentanas();
    if (g_principal == this)
        g_principal = nullptr;
    evento->accept();
}

void InstalarPuertoPrincipalShell()
{
    // Static because only its address is handed over: the object has to outlive this function.
    static PuertoShell puerto;
    FijarPuertoPrincipal(&puerto);
}

} // namespace vrd

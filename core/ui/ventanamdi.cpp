#include "core/ui/ventanamdi.h"

#include "core/mensajes.h"
#include "core/sesionpropia.h"
#include "core/ui/ajuste.h"
#include "core/ui/botoncampo.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/grillacheck.h"
#include "core/ui/medidas.h"
#include "core/ui/pestanas.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <algorithm>
#include <optional>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace vrd {

namespace {
QPointer<QMdiArea> g_area;
// The design size a fixed window was given, before its layout's ask.
constexpr const char *kDisenoDado = "vrdDisenoDado";

// The design a fixed window is held to at the font in use: the size it was
// given, or what its layout asks now where it follows its contents.
QSize DisenoALaLetraDe(VentanaMdi *v)
{
    return DisenoALaLetra(v, v->Marco(), v->property(kDisenoDado).toSize());
}
QPointer<VentanaMdi> g_activa; // the child whose activation step ran last
// The child going back to its design at a new font (reajustarALaLetra), its
// frame still at the size of the font it left.
const VentanaMdi *g_volviendoAlDiseno = nullptr;

// The control a step disabled while it had the focus, and where Qt handed the
// focus on, until the step is over: a command that disables its own button
// before it opens an editor is still the control the clerk was on.
struct FocoCedido {
    QPointer<QWidget> desde, hacia;
};
FocoCedido g_cedido;

std::unordered_map<std::type_index, QPointer<VentanaMdi>> &Registro()
{
    static std::unordered_map<std::type_index, QPointer<VentanaMdi>> r;
    return r;
}

QList<VentanaMdi *> &Existentes()
{
    static QList<VentanaMdi *> v;
    return v;
}

void Olvidar(VentanaMdi *ventana, const std::optional<std::type_index> &clave)
{
    if (!clave)
        return;
    auto &r = Registro();
    auto it = r.find(*clave);
    if (it != r.end() && (it->second == ventana || it->second.isNull()))
        r.erase(it);
}

// How wide the sub-window must be for its title bar to show the caption
// whole: the styles draw it bold, a few pixels in from the label's ends.
int AnchoParaTitulo(QMdiSubWindow *sub)
{
    const QString titulo = sub->windowTitle();
    if (titulo.isEmpty() || !(sub->windowFlags() & Qt::WindowTitleHint) ||
        (sub->windowFlags() & Qt::FramelessWindowHint))
        return 0; // no title bar
    QStyleOptionTitleBar opcion;
    opcion.initFrom(sub);
    opcion.subControls = QStyle::SC_All;
    opcion.titleBarFlags = sub->windowFlags();
    opcion.titleBarState = int(sub->windowState());
    opcion.text = titulo;
    QFont letra = QApplication::font("QMdiSubWindowTitleBar");
    letra.setBold(true);
    opcion.fontMetrics = QFontMetrics(letra);
    QStyle *estilo = sub->style();
    opcion.rect = QRect(0, 0, sub->width(), estilo->pixelMetric(QStyle::PM_TitleBarHeight, &opcion, sub));
    const int etiqueta = estilo->subControlRect(QStyle::CC_TitleBar, &opcion, QStyle::SC_TitleBarLabel, sub).width();
    return sub->width() + qMax(0, opcion.fontMetrics.horizontalAdvance(titulo) + 16 - etiqueta);
}

// Qt's frame keeps the title bar's drawing options, the font's measures
// among them, from the first of a run of resizes until a pause after the
// last: a font changed within that run would draw the caption cut by the
// old font's measures, in a frame with room for it whole. The run ends here
// as its own timer would end it (the frame's only timer), and the title bar
// is drawn again at the new font.
void TerminarRedimensionDelMarco(QMdiSubWindow *sub)
{
    if (QAbstractEventDispatcher *despachador = QAbstractEventDispatcher::instance(sub->thread()))
        for (const QAbstractEventDispatcher::TimerInfo &reloj : despachador->registeredTimers(sub)) {
            QTimerEvent fin(reloj.timerId);
            QCoreApplication::sendEvent(sub, &fin);
        }
    sub->update();
}

// The widget that is enabled or disabled for a window: its MDI frame if any.
QWidget *MarcoDe(QWidget *w)
{
    if (auto *v = qobject_cast<VentanaMdi *>(w))
        if (auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget()))
            return sub;
    return w;
}

bool Utilizable(QAbstractButton *b)
{
    return b && b->isEnabled() && b->isVisible();
}

// Enter on a list's row presses its opening command. A command that refuses
// (no row chosen, its box said so) sends the focus to its own button, as
// when the button was pressed; but the clerk was in the list and goes on
// there: on a button Down walks to the next one and Enter presses it (a
// Cerrar closed the window unasked). A command that opened a window, or
// closed this one, has taken the focus elsewhere and keeps it.
void AbrirFilaDesdeLaLista(VentanaMdi *ventana, QAbstractItemView *lista)
{
    const QPointer<VentanaMdi> v = ventana;
    const QPointer<QAbstractItemView> enLista = lista;
    ventana->AbrirFila(lista);
    if (!v || !enLista || v->Cerrada() || !MarcoDe(v)->isEnabled() || !enLista->isVisible() ||
        !enLista->isEnabled())
        return;
    // A box of the desktop's own leaves no focus in the program while the
    // main window waits to be active again: the button then holds the
    // window's focus, which activation gives back; the list is given that
    // place instead.
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        foco = v->focusWidget();
    if (foco && foco != enLista && v->isAncestorOf(foco) && qobject_cast<QAbstractButton *>(foco))
        enLista->setFocus(Qt::OtherFocusReason);
}

// The child window that holds the widget, if any.
VentanaMdi *VentanaDe(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *v = qobject_cast<VentanaMdi *>(p))
            return v;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return qobject_cast<VentanaMdi *>(sub->widget());
        if (p->isWindow())
            return nullptr;
    }
    return nullptr;
}

// Notes the area's active child other than v, the window the clerk worked in
// as v starts to open, with its focused field. The field is noted, not left
// to the area: it gives a child it activates again the focus by the way the
// focus last came into it, not where it was (after Shift+Tab, its last
// control, Cerrar, whose Enter dropped what was typed).
void NotarVentanaDeAbajo(const VentanaMdi *v, QPointer<VentanaMdi> &anterior, QPointer<QWidget> &foco)
{
    QMdiSubWindow *activa = g_area ? g_area->activeSubWindow() : nullptr;
    auto *otra = activa ? qobject_cast<VentanaMdi *>(activa->widget()) : nullptr;
    if (!otra || otra == v)
        return;
    QWidget *enfocado = QApplication::focusWidget();
    if (enfocado && otra->isAncestorOf(enfocado))
        foco = enfocado;
    else if (otra != anterior)
        foco = otra->focusWidget();
    anterior = otra;
}

// The window in front takes the focus when none holds it: a window that
// closed while it was being opened or activated (a service window that
// opened the assignment in its place) had it put back by the area on the way
// and took it away as it went, and the one left in front would open with no
// control focused while the keys went to the main window's menu.
void EnfocarLaDelFrente()
{
    if (QApplication::focusWidget() || !g_area)
        return;
    QMdiSubWindow *activa = g_area->activeSubWindow();
    auto *v = activa ? qobject_cast<VentanaMdi *>(activa->widget()) : nullptr;
    if (!v || v->Cerrada() || !v->isVisible() || !MarcoDe(v)->isEnabled())
        return;
    v->EnfocarCampo(v->focusWidget());
}

// The access keys of a child window's controls. The controls and the main menu
// register the same Alt+letter shortcuts in the same top-level window, and Qt
// gives an ambiguous shortcut to the menu bar first; the window's own controls
// must win, so the keys are taken before the shortcuts are looked at.
struct ControlConTecla {
    QWidget *control;
    int pestana = -1; // the tab of a tab bar
};

// sinCampo: set when a label with that letter has a field that cannot take
// the focus (it still holds the letter as a shortcut of its own).
QList<ControlConTecla> ControlesConTecla(VentanaMdi *ventana, const QKeySequence &tecla, bool *sinCampo = nullptr)
{
    QList<ControlConTecla> encontrados;
    const QList<QWidget *> controles = ventana->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        if (w->isWindow() || !w->isVisible() || !w->isEnabled())
            continue;
        if (auto *barra = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < barra->count(); ++i)
                if (barra->isTabEnabled(i) && QKeySequence::mnemonic(barra->tabText(i)) == tecla)
                    encontrados.append({w, i});
            continue;
        }
        QString texto;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            texto = b->text();
        else if (auto *e = qobject_cast<QLabel *>(w); e && e->buddy()) {
            // A label whose field cannot take the focus has no key to offer:
            // the letter stays with the menu.
            if (e->buddy()->isVisible() && e->buddy()->isEnabled())
                texto = e->text();
            else if (sinCampo && QKeySequence::mnemonic(e->text()) == tecla)
                *sinCampo = true;
        } else if (auto *g = qobject_cast<QGroupBox *>(w))
            texto = g->title();
        if (!texto.isEmpty() && QKeySequence::mnemonic(texto) == tecla)
            encontrados.append({w});
    }
    return encontrados;
}

// Opens the main menu with that letter, as the menu bar does for its own key.
void AbrirMenuConTecla(const QKeySequence &tecla)
{
    QWidget *principal = VentanaPrincipal();
    QMenuBar *barra = principal ? principal->findChild<QMenuBar *>() : nullptr;
    if (!barra || !barra->isVisible() || !barra->isEnabled())
        return;
    const QList<QAction *> acciones = barra->actions();
    for (QAction *a : acciones)
        if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == tecla) {
            barra->setActiveAction(a);
            return;
        }
}

// Goes to the first control inside w that takes the focus by Tab.
void EnfocarDentro(QWidget *w)
{
    const QList<QWidget *> hijos = w->findChildren<QWidget *>();
    for (QWidget *h : hijos)
        if ((h->focusPolicy() & Qt::TabFocus) && h->isVisible() && h->isEnabled()) {
            h->setFocus(Qt::ShortcutFocusReason);
            return;
        }
}

void Accionar(const ControlConTecla &c)
{
    QWidget *w = c.control;
    if (auto *barra = qobject_cast<QTabBar *>(w)) {
        barra->setCurrentIndex(c.pestana);
        return;
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        const quint64 cajas = CajasMostradas();
        if (b->focusPolicy() & Qt::TabFocus) {
            QPointer<QWidget> campo = QApplication::focusWidget();
            b->setFocus(Qt::ShortcutFocusReason);
            // The field just left checks what it holds once the focus has
            // come here (a queued call): it runs now, before the command, and
            // a box it shows means the command is not pressed, as a click on
            // it is not, so the clerk meets one refusal and is back in the field.
            QPointer<QAbstractButton> boton(b);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            if (!boton || CajasMostradas() != cajas) {
                // A check that left the focus on the command gives it back to
                // the field it refused.
                if (boton && campo && campo != boton && boton->window()->focusWidget() == boton)
                    Foco(campo);
                return;
            }
        }
        // Leaving the field may have closed the window or disabled the button.
        if (b->isVisible() && b->isEnabled())
            b->click();
        return;
    }
    if (auto *e = qobject_cast<QLabel *>(w)) {
        e->buddy()->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        if (g->isCheckable())
            g->setChecked(!g->isChecked());
        EnfocarDentro(g);
    }
}

// Several controls with the same letter: each press goes on to the next one,
// without working it.
void EnfocarSiguiente(const QList<ControlConTecla> &controles)
{
    QWidget *foco = QApplication::focusWidget();
    int actual = -1;
    for (int i = 0; i < controles.size(); ++i)
        if (controles[i].control == foco || (foco && controles[i].control->isAncestorOf(foco)))
            actual = i;
    const ControlConTecla &c = controles[(actual + 1) % controles.size()];
    if (auto *e = qobject_cast<QLabel *>(c.control))
        e->buddy()->setFocus(Qt::ShortcutFocusReason);
    else if (qobject_cast<QGroupBox *>(c.control))
        EnfocarDentro(c.control);
    else
        c.control->setFocus(Qt::ShortcutFocusReason);
}

bool EsTeclaDeAcceso(const QKeyEvent *k)
{
    return (k->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_Z;
}

// Ctrl+F4: the child window that holds the focus (or else the area's active
// one) closes as by its close box. The override is taken so that no shortcut
// of the main window gets the key first.
bool CerrarActiva(QWidget *w, QEvent *evento)
{
    if (w && w->window()->windowType() == Qt::Popup)
        return false;
    VentanaMdi *ventana = w ? VentanaDe(w) : nullptr;
    if (!ventana && g_area && g_area->activeSubWindow() && w && w->window() == g_area->window())
        ventana = qobject_cast<VentanaMdi *>(g_area->activeSubWindow()->widget());
    if (!ventana || !ventana->isEnabled())
        return false;
    if (ventana->SinBotonCerrar()) {
        // Its own closing button, with the checks it runs; none usable (an
        // import at work): the window stays.
        QAbstractButton *cerrar = ventana->BotonCerrar();
        if (!Utilizable(cerrar))
            return false;
        evento->accept();
        if (evento->type() == QEvent::KeyPress)
            cerrar->click();
        return true;
    }
    evento->accept();
    if (evento->type() == QEvent::KeyPress)
        ventana->Marco()->close();
    return true;
}

// Ctrl+Tab (with Shift, back) that no tab widget took: the next child window
// in the order they opened, round past the last, passing over any that cannot
// take the keys. The area's own switch goes back along the activation history
// and stops at a window disabled under a record it opened.
bool PasarDeVentana(QWidget *w, int paso)
{
    if (!w || !g_area || w->window()->windowType() == Qt::Popup || w->window() != g_area->window())
        return false;
    const QList<QMdiSubWindow *> todas = g_area->subWindowList(QMdiArea::CreationOrder);
    const int n = int(todas.size());
    QMdiSubWindow *actual = g_area->activeSubWindow();
    const int desde = actual ? int(todas.indexOf(actual)) : (paso > 0 ? n - 1 : 0);
    for (int vuelta = actual ? 1 : 0; vuelta < n; ++vuelta) {
        QMdiSubWindow *s = todas.at(((desde + paso * vuelta) % n + n) % n);
        if (s == actual || !s->isVisible() || !s->isEnabled())
            continue;
        if (auto *v = qobject_cast<VentanaMdi *>(s->widget()))
            v->Activar();
        else
            g_area->setActiveSubWindow(s);
        break;
    }
    return true;
}

// Enter and Esc inside a child window: the focused command button, else the
// search beside the focused box, else the default button; the cancel button. Runs before the focused field sees the key.
class TeclasDeVentana : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(evento);
            if (EsTeclaDeAcceso(k)) {
                auto *w = qobject_cast<QWidget *>(objeto);
                VentanaMdi *ventana = w && w->window()->windowType() != Qt::Popup ? VentanaDe(w) : nullptr;
                if (!ventana || !ventana->isEnabled())
                    return false;
                const QKeySequence tecla(k->modifiers() | k->key());
                bool sinCampo = false;
                const QList<ControlConTecla> controles = ControlesConTecla(ventana, tecla, &sinCampo);
                if (controles.isEmpty() && !sinCampo)
                    return false;
                if (controles.isEmpty()) {
                    // The label's own shortcut and the menu's would share the
                    // key in turns: the menu gets it every time.
                    evento->accept();
                    if (evento->type() == QEvent::KeyPress)
                        AbrirMenuConTecla(tecla);
                    return true;
                }
                // Taking the override keeps the shortcut from the menu; the key
                // press that follows works the control.
                evento->accept();
                if (evento->type() == QEvent::KeyPress) {
                    if (controles.size() == 1)
                        Accionar(controles.first());
                    else
                        EnfocarSiguiente(controles);
                }
                return true;
            }
        }
        if (evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(evento);
            if (k->key() == Qt::Key_F4 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
                return CerrarActiva(qobject_cast<QWidget *>(objeto), evento);
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(evento);
        // A tab widget's keys are shortcuts: a press that comes this far is
        // the window's to pass on.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::ControlModifier)
            return PasarDeVentana(qobject_cast<QWidget *>(objeto),
                                  k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier) ? -1 : 1);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool esc = k->key() == Qt::Key_Escape;
        if ((!enter && !esc) || (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *w = qobject_cast<QWidget *>(objeto);
        if (!w || w->window()->windowType() == Qt::Popup)
            return false;
        VentanaMdi *ventana = nullptr;
        for (QWidget *p = w; p; p = p->parentWidget()) {
            if ((ventana = qobject_cast<VentanaMdi *>(p)))
                break;
            if (p != w && qobject_cast<QAbstractItemView *>(p))
                return false; // an editor inside a grid keeps its keys
            if (p->isWindow())
                return false;
        }
        if (!ventana)
            return false;
        if (esc) {
            if (Utilizable(ventana->BotonCancelar())) {
                ventana->BotonCancelar()->click();
                return true;
            }
            if (!ventana->BotonCancelar() && ventana->CerrarConEsc() && !ventana->SinBotonCerrar()) {
                ventana->Marco()->close();
                return true;
            }
            return false;
        }
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return false;
        // Enter on a list's row opens it (its opening command); a grid of
        // rows with none keeps the key from the default button, which would
        // search again under the row the clerk chose.
        if (auto *lista = qobject_cast<QAbstractItemView *>(w)) {
            if (ventana->ConAbrirFila(lista)) {
                AbrirFilaDesdeLaLista(ventana, lista);
                return true;
            }
            if (qobject_cast<Grilla *>(w))
                return true;
        }
        // A box with a search beside it looks up what was typed there; a
        // criteria box of a search without a button of its own runs it.
        if (QAbstractButton *busca = BusquedaConEnter(w); Utilizable(busca)) {
            busca->click();
            return true;
        }
        if (BuscarConEnter(w))
            return true;
        // A picture button (a search or calendar picture) the clerk tabbed to
        // is a command button too: Enter works it, not the default button.
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) {
            auto *boton = static_cast<QAbstractButton *>(w);
            if (boton->isEnabled())
                boton->click();
            return true;
        }
        if (!Utilizable(ventana->BotonPorDefecto()))
            return false;
        ventana->BotonPorDefecto()->click();
        return true;
    }
};

void InstalarTeclasDeVentana()
{
    static bool instalado = false;
    if (instalado || !qApp)
        return;
    instalado = true;
    qApp->installEventFilter(new TeclasDeVentana(qApp));
}
} // namespace

class ActivacionMdi {
public:
    // atrapar: the change comes from the user (another window clicked, the
    // window list), not from a step of the program that has its own trap; an
    // error of the activation step then goes to the window's error box.
    static void Notificar(VentanaMdi *ventana, bool atrapar = false)
    {
        if (ventana == g_activa)
            return;
        // Shown by its own load step: the activation step waits for the end of
        // the load, and then runs once.
        if (ventana && ventana->m_enCarga) {
            ventana->m_activacionPendiente = true;
            return;
        }
        g_activa = ventana;
        if (!ventana)
            return;
        if (atrapar)
            PasoVentana(ventana, [ventana] { ventana->ejecutarActivacion(); });
        else
            ventana->ejecutarActivacion();
    }
};

// The work area resized (the main window narrowed, widened or restored):
// a window whose scrolling body was fitted to the old room comes back to
// what its layout needs in the new one, as one opened there, once the
// layouts that follow the area's room have asked again. Any other window
// keeps exactly its size.
class VigiaDelArea : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Resize && !m_pendiente) {
            m_pendiente = true;
            QTimer::singleShot(0, this, [this] {
                m_pendiente = false;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                for (VentanaMdi *v : VentanasAbiertas())
                    if (v->m_sub && v->isVisible() && !v->m_estirable && ConCuerpoDesplazable(v))
                        v->cenirAlContenido();
            });
        }
        return false;
    }

private:
    bool m_pendiente = false;
};

// The main window active again (a box of its own or another program gone):
// Qt gives the keys back to the control the main window remembers, and when
// that one has gone or is hidden, to the first control of its focus chain,
// the start panel's first button, which also brings the panel in front. A
// window closed as it was shown leaves it so: its frame, still showing,
// takes the remembered control from the window opened in its place (the
// assignment after a refusal) and goes with it. The window in front takes
// the keys instead.
class VigiaDeActivacion : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::WindowActivate || !g_area)
            return false;
        QWidget *recordado = g_area->window()->focusWidget();
        if (!recordado || !recordado->isVisible())
            EnfocarLaDelFrente();
        return false;
    }
};

void FijarAreaMdi(QMdiArea *area)
{
    if (g_area)
        QObject::disconnect(g_area, &QMdiArea::subWindowActivated, nullptr, nullptr);
    g_area = area;
    g_activa = nullptr;
    if (!area)
        return;
    // A window larger than the area (a large desktop font makes them grow)
    // is scrolled to, rather than cut at the area's edge.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The focus is never on a control out of sight: the area scrolls to it,
    // once a window's own scrolling body has moved it.
    MostrarSiempreElFoco();
    area->viewport()->installEventFilter(new VigiaDelArea(area));
    area->installEventFilter(new VigiaDeActivacion(area));
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow *sub) {
        // A box or another program taking the focus deactivates every child for
        // a moment; that is no change of the active child.
        if (!sub)
            return;
        auto *v = qobject_cast<VentanaMdi *>(sub->widget());
        if (v && !v->isVisible())
            return;
        ActivacionMdi::Notificar(v, true);
    });
}

QMdiArea *AreaMdi()
{
    return g_area;
}

const QWidget *MarcoDeVentana(const QWidget *control)
{
    const QWidget *marco = control->window();
    for (const QWidget *p = control; p; p = p->parentWidget())
        if (qobject_cast<const QMdiSubWindow *>(p))
            marco = p;
    return marco;
}

const QWidget *ContenidoDeVentana(const QWidget *control)
{
    const QWidget *marco = MarcoDeVentana(control);
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(marco); sub && sub->widget())
        return sub->widget();
    return marco;
}

QSize SitioDeLaVentana(const QWidget *control)
{
    const QWidget *marco = MarcoDeVentana(control);
    auto *sub = qobject_cast<const QMdiSubWindow *>(marco);
    if (QMdiArea *area = sub ? sub->mdiArea() : nullptr) {
        // The frame keeps its title bar and edges as its contents' margins.
        const QMargins m = sub->contentsMargins();
        // A window taller than the view brings the area's bar beside it (one
        // wider, under it): the room is what the bar leaves, as it will be
        // once the area shows it. One with a scrolling body is held to the
        // view's height, however tall it stands for a moment.
        QSize vista = area->viewport()->size();
        const int barra = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        // Bars the area still shows from the size the window had a moment
        // ago (at the font it just left) are not there once it stands at its
        // new size: when every window fits the whole area, the room is all of
        // it. A window with a scrolling body sizes itself to the view it
        // finds, bars and all, as it opens; going back to its design at a
        // new font it is measured as it opens at that font, before its frame
        // grew: its height at the old font, which its body will not keep
        // past the view, brings no bar.
        const bool vertical = area->verticalScrollBar()->isVisible();
        const bool horizontal = area->horizontalScrollBar()->isVisible();
        const bool volviendo = g_volviendoAlDiseno && sub->widget() == g_volviendoAlDiseno;
        if ((vertical || horizontal) && (volviendo || !ConCuerpoDesplazable(sub->widget()))) {
            const QRect completa(QPoint(0, 0), vista + QSize(vertical ? barra : 0, horizontal ? barra : 0));
            bool caben = sub->width() <= completa.width() && (volviendo || sub->height() <= completa.height());
            for (const QMdiSubWindow *otra : area->subWindowList())
                if (caben && otra != sub && otra->isVisible() && !otra->isMinimized())
                    caben = completa.contains(otra->geometry());
            if (caben)
                return completa.size() - QSize(m.left() + m.right(), m.top() + m.bottom());
        }
        if (!vertical && sub->height() > vista.height() && !ConCuerpoDesplazable(sub->widget()))
            vista.rwidth() -= barra;
        if (!horizontal && sub->width() > vista.width())
            vista.rheight() -= barra;
        return vista - QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    const QScreen *pantalla = control->screen();
    if (!pantalla)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A window of its own: the window manager's frame around it.
    return pantalla->availableGeometry().size() - (marco->frameGeometry().size() - marco->size());
}

int AnchoHastaElArea(const QWidget *control)
{
    const QWidget *contenido = ContenidoDeVentana(control);
    const int sitio = SitioDeLaVentana(control).width();
    // A window already wider than its room (other controls made it so) lends
    // the control what it has.
    return qMax(sitio, contenido->width()) - qMax(0, contenido->width() - control->width());
}

QWidget *VentanaPrincipal()
{
    return g_area ? g_area->window() : nullptr;
}

namespace detalle {
VentanaMdi *BuscarFormulario(std::type_index clave)
{
    auto &r = Registro();
    auto it = r.find(clave);
    if (it == r.end())
        return nullptr;
    VentanaMdi *v = it->second;
    if (!v || v->Cerrada()) {
        r.erase(it);
        return nullptr;
    }
    return v;
}

void RegistrarFormulario(std::type_index clave, VentanaMdi *ventana)
{
    Registro()[clave] = ventana;
    ventana->m_clave = clave;
}
} // namespace detalle

VentanaMdi::VentanaMdi(QWidget *padre) : QWidget(padre)
{
    InstalarTeclasDeVentana();
    vigilarFocoPerdido();
    Existentes().append(this);
}

VentanaMdi::~VentanaMdi()
{
    Existentes().removeAll(this);
    Olvidar(this, m_clave);
    if (!m_cerrada && m_llamador)
        MarcoDe(m_llamador)->setEnabled(true);
}

void VentanaMdi::setAbrirFila(QAbstractItemView *lista, const QList<QAbstractButton *> &botones)
{
    if (!lista)
        return;
    const bool nueva = !m_abrirFila.contains(lista);
    QList<QPointer<QAbstractButton>> &propios = m_abrirFila[lista];
    propios.clear();
    for (QAbstractButton *b : botones)
        if (b)
            propios << b;
    if (!nueva)
        return;
    // A double-click on a row (never on the header or the empty space below
    // the rows) opens it as Enter does.
    connect(lista, &QAbstractItemView::doubleClicked, this, [this, lista](const QModelIndex &indice) {
        if (indice.isValid() && isEnabled())
            AbrirFila(lista);
    });
    // A list deleted before its window is forgotten; one deleted with its
    // window goes with the window's own table.
    connect(lista, &QObject::destroyed, this, [this, lista] {
        if (Existentes().contains(this))
            m_abrirFila.remove(lista);
    });
}

bool VentanaMdi::AbrirFila(QAbstractItemView *lista)
{
    const QList<QPointer<QAbstractButton>> botones = m_abrirFila.value(lista);
    for (const QPointer<QAbstractButton> &b : botones)
        if (Utilizable(b)) {
            b->click();
            return true;
        }
    return false;
}

QWidget *VentanaMdi::Marco()
{
    if (!m_sub && !m_cerrada && g_area && !parentWidget()) {
        m_sub = g_area->addSubWindow(this);
        aplicarBanderas();
    }
    return m_sub ? static_cast<QWidget *>(m_sub) : this;
}

void VentanaMdi::aplicarBanderas()
{
    QWidget *marco = m_sub ? static_cast<QWidget *>(m_sub) : this;
    if (!m_sub && parentWidget())
        return;
    Qt::WindowFlags f = (m_sub ? Qt::SubWindow : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_borde == Borde::Fijo || m_borde == Borde::Dimensionable)
        f |= Qt::WindowMinimizeButtonHint;
    if (m_borde == Borde::Dimensionable)
        f |= Qt::WindowMaximizeButtonHint;
    // The styles draw the close box with the system menu; a window the user
    // cannot close shows neither.
    if (!m_sinBotonCerrar)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const bool visible = marco->isVisible();
    marco->setWindowFlags(f);
    if (m_sub && m_sinBotonCerrar) {
        if (QMenu *menu = m_sub->systemMenu()) {
            const QList<QAction *> acciones = menu->actions();
            for (QAction *a : acciones)
                if (a->shortcuts().contains(QKeySequence(QKeySequence::Close)))
                    menu->removeAction(a);
            const QList<QAction *> quedan = menu->actions();
            if (!quedan.isEmpty() && quedan.last()->isSeparator())
                menu->removeAction(quedan.last());
        }
    }
    if (visible && !marco->isVisible())
        marco->show();
}

void VentanaMdi::setBorde(Borde borde)
{
    m_borde = borde;
    if (!m_sub && g_area && !parentWidget() && !m_cerrada)
        return; // the frame, made when it is first needed, takes it then
    QWidget *marco = Marco();
    if (borde == Borde::Dimensionable) {
        m_diseno = QSize();
        marco->setMinimumSize(0, 0);
        marco->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        if (borde == Borde::Dialogo || borde == Borde::FijoSinBotones)
            marco->setWindowState(marco->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        ajustarAlContenido();
    }
    aplicarBanderas();
}

void VentanaMdi::setEstirable(bool estirable)
{
    m_estirable = estirable;
    if (!estirable)
        m_minimoEstirable = QSize(0, 0);
    if (!m_sub && g_area && !parentWidget() && !m_cerrada)
        return; // the frame, made when it is first needed, takes it then
    ajustarAlContenido();
}

void VentanaMdi::quitarBotonCerrar()
{
    m_sinBotonCerrar = true;
    QWidget *marco = Marco();
    aplicarBanderas();
    marco->setWindowState(marco->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void VentanaMdi::setLlamador(QWidget *llamador)
{
    if (llamador == this || llamador == m_llamador)
        return;
    if (m_llamador && !m_cerrada)
        MarcoDe(m_llamador)->setEnabled(true);
    // Shown from the window that waits under this one (a record's Buscar
    // bringing back the list that opened it, a list opening again the record
    // that brought it up): the two change places. Left as they were, each
    // would wait under the other and no window would take a key.
    QPointer<QWidget> focoPropio;
    if (auto *otra = qobject_cast<VentanaMdi *>(llamador); otra && otra->m_llamador == this && !m_cerrada) {
        focoPropio = otra->m_focoLlamador;
        otra->m_llamador = nullptr;
        otra->m_focoLlamador = nullptr;
        MarcoDe(this)->setEnabled(true);
    }
    m_llamador = llamador;
    // The main window and its menus stay usable.
    if (llamador && !m_cerrada && llamador != VentanaPrincipal()) {
        // Disabling takes the focus away; it goes back there when this one closes.
        // A button that disabled itself to open this one is where the focus
        // was, not the control Qt handed it on to.
        QWidget *foco = QApplication::focusWidget();
        if (g_cedido.desde && (g_cedido.hacia == foco || !(foco && MarcoDe(llamador)->isAncestorOf(foco))))
            foco = g_cedido.desde;
        m_focoLlamador = foco && MarcoDe(llamador)->isAncestorOf(foco) ? foco : nullptr;
        // A caller already disabled stands under another window of its own,
        // an editor that hands over to this one (and hides meanwhile): the
        // field the clerk left in the caller is the one that editor noted.
        if (!m_focoLlamador && !MarcoDe(llamador)->isEnabled())
            for (VentanaMdi *otra : VentanasAbiertas())
                if (otra != this && otra->m_llamador == llamador && otra->m_focoLlamador) {
                    m_focoLlamador = otra->m_focoLlamador;
                    break;
                }
        MarcoDe(llamador)->setEnabled(false);
    }
    // Back where the clerk was in this one when it was set to wait.
    if (focoPropio && focoPropio->isVisible() && focoPropio->isEnabled())
        focoPropio->setFocus(Qt::OtherFocusReason);
}

bool VentanaMdi::Cargar()
{
    if (m_cerrada)
        return false;
    if (m_cargada)
        return true;
    // A window opens only in a session that is still this program's.
    if (!SesionPropia()) {
        Unload();
        return false;
    }
    // Noted before the load as well as at Show: a load step that puts the
    // focus in a field makes this frame the area's active child while it is
    // still hidden, and the window under it came back behind the start panel.
    if (!m_llamador && !Marco()->isVisible())
        NotarVentanaDeAbajo(this, m_anterior, m_focoAnterior);
    m_cargada = true;
    m_enCarga = true;
    try {
        AlCargar();
    } catch (...) {
        m_enCarga = false;
        descartarCargaFallida();
        throw;
    }
    m_enCarga = false;
    if (!m_cerrada)
        PestanasDeLaVentanaConTeclado(this);
    if (m_activacionPendiente && !m_cerrada) {
        m_activacionPendiente = false;
        if (Marco()->isVisible())
            Activar();
    }
    return !m_cerrada;
}

void VentanaMdi::descartarCargaFallida()
{
    // Half loaded, it is no instance to show again: it goes as one never loaded.
    m_cargada = false;
    m_activacionPendiente = false;
    if (g_activa == this)
        g_activa = nullptr;
    if (m_sub)
        m_sub->hide();
    else
        hide();
    Unload();
}

bool VentanaMdi::Show(QWidget *llamador)
{
    if (m_cerrada)
        return false;
    if (llamador)
        setLlamador(llamador);
    // Opened over another window without a caller: that one comes back in
    // front when this one closes.
    if (!m_llamador && !Marco()->isVisible())
        NotarVentanaDeAbajo(this, m_anterior, m_focoAnterior);
    if (!Cargar())
        return false;
    QWidget *marco = Marco();
    const bool abre = !marco->isVisible();
    // What the load step chose, before the frame puts the focus on its first
    // control as it shows: that one is only the frame's default.
    QWidget *elegido = focusWidget();
    // Its arrangements that depend on the font and the room alone are taken
    // before it first shows (a window that chooses its own after its load
    // step has taken them already).
    if (abre)
        ElegirForma(this, [this] { ajustarDesdeElDiseno(); }, false);
    ajustarAlContenido();
    QWidget::show();
    if (marco != this)
        marco->show();
    if (m_cerrada)
        return false;
    QWidget *delMarco = focusWidget();
    Activar();
    if (!m_cerrada)
        enfocarPrimerControl(elegido, delMarco);
    // Shown the first time, it opens with its title bar and left edge in
    // sight (the area's scroll bars reach the rest of a larger one). Once it
    // settled it comes back to what its layout needs, as at another font:
    // what it grew to while its lists filled one after another, or a
    // scrolling body measured against room it did not have yet, counts no
    // more. Then the area goes the least way that shows the control with
    // the focus: the clerk types where he sees.
    if (abre && !m_cerrada) {
        mostrarSuComienzo();
        QTimer::singleShot(0, this, [this] {
            cenirAlContenido();
            if (m_cerrada)
                return;
            mostrarSuComienzo();
            LlevarElFocoALaVista(this);
        });
    }
    return !m_cerrada;
}

void VentanaMdi::mostrarSuComienzo()
{
    QMdiArea *area = m_sub ? m_sub->mdiArea() : nullptr;
    if (!area || m_cerrada || !m_sub->isVisible() || m_sub->isMinimized() || m_sub->isMaximized())
        return;
    Acercar(area, m_sub->geometry());
}

bool VentanaMdi::enfocarCampoInicial()
{
    // The field the window opens on, when it names one Tab reaches.
    QWidget *campo = CampoInicial();
    if (!campo || !tomaFocoDeTab(campo))
        return false;
    campo->setFocus(Qt::TabFocusReason);
    return true;
}

void VentanaMdi::enfocarPrimerControl(QWidget *elegido, QWidget *delMarco)
{
    // The frame gives the focus to the first control that takes any focus,
    // a label whose text can be selected with the mouse too: the window opens
    // on the field the window names, else on the first control that Tab
    // reaches. A control the load or activation step chose keeps it; in a
    // window not active yet, setting the focus notes the control that gets
    // it on activation.
    QWidget *foco = focusWidget();
    const bool porDefecto = !foco || foco == this || (foco == delMarco && foco != elegido);
    if (!porDefecto && (foco->focusPolicy() & Qt::TabFocus))
        return;
    // The style draws a drop-down's or a button's focus frame only after the
    // keyboard moved the focus: without this, a window opening on a
    // drop-down showed no field in focus until the clerk pressed Tab.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (enfocarCampoInicial())
        return;
    if (foco && foco != this && (foco->focusPolicy() & Qt::TabFocus))
        return;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (tomaFocoDeTab(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

// Qt moves the focus on when the focused control is disabled, but drops it
// when the control's container is disabled, or the control the focus moved
// on to is disabled in the same step: then no control of the active window
// holds the focus, and Alt with a letter reaches the main window's menu
// instead of the window's own controls.
void VentanaMdi::vigilarFocoPerdido()
{
    static bool vigilando = false;
    if (vigilando || !qApp)
        return;
    vigilando = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *antes, QWidget *ahora) {
        if (antes && !antes->isEnabled()) {
            // Handed on along several disabled controls: the first one counts.
            if (!g_cedido.desde || g_cedido.hacia != antes) {
                if (!g_cedido.desde)
                    QTimer::singleShot(0, qApp, [] { g_cedido = {}; });
                g_cedido.desde = antes;
            }
            g_cedido.hacia = ahora;
        }
        if (!antes || ahora || antes->isEnabled())
            return;
        VentanaMdi *v = VentanaDe(antes);
        if (!v || v->Cerrada())
            return;
        // Once the step that disabled it is over: it may enable the control
        // again, or another one after it.
        QTimer::singleShot(0, v, [v, perdido = QPointer<QWidget>(antes)] { v->cederFoco(perdido); });
    });
}

bool VentanaMdi::tomaFocoDeTab(QWidget *w) const
{
    return isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy();
}

void VentanaMdi::cederFoco(QWidget *perdido)
{
    // Only where the focus is nowhere: a box, another window or a step of the
    // program that placed it keeps it, and a window disabled under a child
    // window of its own gets its focus back when that one closes.
    if (m_cerrada || QApplication::focusWidget() || !isVisible() || !MarcoDe(this)->isEnabled())
        return;
    EnfocarCampo(perdido);
}

void VentanaMdi::EnfocarCampo(QWidget *campo)
{
    if (m_cerrada)
        return;
    if (campo && isAncestorOf(campo)) {
        if (tomaFocoDeTab(campo)) {
            campo->setFocus(Qt::OtherFocusReason);
            return;
        }
        for (QWidget *w = campo->nextInFocusChain(); w && w != campo; w = w->nextInFocusChain())
            if (tomaFocoDeTab(w)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
    }
    QWidget *foco = focusWidget();
    if (foco && foco != this && tomaFocoDeTab(foco)) {
        foco->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (tomaFocoDeTab(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

bool VentanaMdi::PasoNuevo(const std::function<void()> &paso, const QString &objeto)
{
    const QPointer<VentanaMdi> yo = this;
    if (!PasoVentana(this, paso, objeto) || !yo)
        return false;
    EnfocarPrimerCampo();
    return true;
}

void VentanaMdi::EnfocarPrimerCampo()
{
    if (m_cerrada || enfocarCampoInicial())
        return;
    QWidget *primero = nullptr;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!tomaFocoDeTab(w))
            continue;
        if (!qobject_cast<QPushButton *>(w) && !qobject_cast<QToolButton *>(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        if (!primero)
            primero = w;
    }
    if (primero)
        primero->setFocus(Qt::TabFocusReason);
}

void VentanaMdi::Activar()
{
    if (m_cerrada || !m_cargada)
        return;
    // A minimised window is brought back whenever it is shown or activated.
    if (QWidget *marco = Marco(); marco->isVisible() && marco->isMinimized())
        marco->showNormal();
    if (m_sub) {
        if (QMdiArea *area = m_sub->mdiArea())
            area->setActiveSubWindow(m_sub);
        m_sub->raise();
    } else if (isWindow()) {
        raise();
        activateWindow();
    }
    if (!m_cerrada && isVisible())
        ActivacionMdi::Notificar(this);
}

void VentanaMdi::ejecutarActivacion()
{
    if (m_cargada && !m_enCarga && !m_cerrada)
        AlActivar();
}

bool VentanaMdi::Unload()
{
    if (m_cerrada)
        return true;
    if (!m_cargada) {
        // Never loaded: nothing of its own to run; the instance just goes.
        m_cerrada = true;
        Olvidar(this, m_clave);
        m_focoAnterior.clear();
        devolverAlLlamador();
        if (m_sub)
            m_sub->deleteLater();
        else
            deleteLater();
        return true;
    }
    m_cierrePorCodigo = true;
    const bool cerrada = m_sub ? m_sub->close() : close();
    m_cierrePorCodigo = false;
    return cerrada && m_cerrada;
}

void VentanaMdi::closeEvent(QCloseEvent *evento)
{
    if (m_cerrada) {
        evento->accept();
        return;
    }
    const bool porCodigo = m_cierrePorCodigo;
    if ((!porCodigo && m_sinBotonCerrar) || (m_cargada && !AlPedirCierre(porCodigo))) {
        evento->ignore();
        return;
    }
    terminarCierre();
    if (!m_sub)
        setAttribute(Qt::WA_DeleteOnClose);
    evento->accept();
}

void VentanaMdi::terminarCierre()
{
    m_cerrada = true;
    if (m_cargada)
        AlDescargar();
    Olvidar(this, m_clave);
    const bool activa = g_activa == this || (m_sub && m_sub->mdiArea() && m_sub->mdiArea()->activeSubWindow() == m_sub);
    if (g_activa == this)
        g_activa = nullptr;
    const bool conLlamador = m_llamador;
    devolverAlLlamador();
    if (!conLlamador && activa)
        devolverAlAnterior();
    m_focoAnterior.clear();
    if (m_sub)
        QObject::connect(m_sub, &QObject::destroyed, qApp, [] { QTimer::singleShot(0, qApp, EnfocarLaDelFrente); });
    emit Descargada();
}

void VentanaMdi::devolverAlAnterior()
{
    // The one the clerk worked in before this one opened comes back in
    // front, its focus where it was. Now, while the frame still holds the
    // focus: a frame hidden with the focus inside hands it on along the
    // focus chain, and the area raises whichever window that reaches (the
    // start panel over the window an editor stands on). Again once the
    // frame has gone, in case the area chose another meanwhile.
    // A window its closing step opened (the assignment, say) keeps the front.
    QPointer<VentanaMdi> anterior = m_anterior;
    QPointer<QWidget> campo = std::exchange(m_focoAnterior, nullptr);
    QList<QPointer<QMdiSubWindow>> habia;
    if (g_area)
        for (QMdiSubWindow *s : g_area->subWindowList())
            habia << s;
    auto devolver = [anterior, campo, habia] {
        if (!anterior || anterior->Cerrada() || !anterior->isVisible() || !MarcoDe(anterior)->isEnabled())
            return;
        if (QMdiSubWindow *ahora = g_area ? g_area->activeSubWindow() : nullptr; ahora && !habia.contains(ahora))
            return;
        anterior->Activar();
        anterior->EnfocarCampo(campo && anterior->isAncestorOf(campo) ? campo.data() : anterior->focusWidget());
    };
    devolver();
    QTimer::singleShot(0, qApp, devolver);
}

void VentanaMdi::devolverAlLlamador()
{
    QWidget *llamador = m_llamador;
    m_llamador = nullptr;
    if (!llamador)
        return;
    MarcoDe(llamador)->setEnabled(true);
    // The focus goes back first, so that the activation keeps it there (and
    // an activation step may still move it).
    auto *v = qobject_cast<VentanaMdi *>(llamador);
    if (m_focoLlamador && m_focoLlamador->isVisible() && m_focoLlamador->isEnabled())
        m_focoLlamador->setFocus(Qt::OtherFocusReason);
    else if (m_focoLlamador && v)
        // The caller disabled it for the time this one was open, and enables
        // it as this one goes (Descargada): the focus goes there once the
        // closing is over, unless a box or another window took it meanwhile.
        QTimer::singleShot(0, v, [v, foco = QPointer<QWidget>(m_focoLlamador)] {
            QWidget *ahora = QApplication::focusWidget();
            if (!foco || v->Cerrada() || !v->isVisible() || !MarcoDe(v)->isEnabled() ||
                (ahora && !MarcoDe(v)->isAncestorOf(ahora)))
                return;
            v->EnfocarCampo(foco);
        });
    if (v && v->isVisible())
        v->Activar();
}

bool VentanaMdi::event(QEvent *evento)
{
    // Put away by the program while it stays loaded (an editor that hands
    // over to another and comes back after its save): shown again, the
    // focus is back on the control the clerk left, the one that handed
    // over, not on whatever control the focus passed to as it hid. The
    // desktop's own hiding (the main window minimised) changes nothing.
    if (evento->type() == QEvent::Hide && !evento->spontaneous() && m_cargada && !m_cerrada) {
        QWidget *foco = QApplication::focusWidget();
        if (foco && isAncestorOf(foco))
            m_focoOculto = foco;
    }
    if (evento->type() == QEvent::Show && !evento->spontaneous() && m_focoOculto && !m_cerrada)
        EnfocarCampo(std::exchange(m_focoOculto, nullptr));
    const bool hecho = QWidget::event(evento);
    // A layout that asks for more room (a caption written at load, another
    // font) makes a fixed window grow.
    // Shown again after being minimised it takes in what changed meanwhile.
    // A caption written at load may need a wider title bar.
    if ((evento->type() == QEvent::LayoutRequest || evento->type() == QEvent::Show ||
         evento->type() == QEvent::WindowTitleChange) &&
        !m_cerrada) {
        std::optional<RecienDispuesta> dispuesta;
        if (evento->type() == QEvent::LayoutRequest)
            dispuesta.emplace(this);
        ajustarAlContenido();
    }
    // At another font it refits where it stands, centred or not.
    if (evento->type() == QEvent::FontChange)
        m_centrado.reset();
    // Once the window's controls and the main window have all taken the new
    // font (their events run before the timer's).
    if (evento->type() == QEvent::FontChange && !m_cerrada && !m_reajustePendiente) {
        if (m_sub)
            TerminarRedimensionDelMarco(m_sub);
        m_reajustePendiente = true;
        QTimer::singleShot(0, this, [this] { reajustarALaLetra(); });
    }
    return hecho;
}

void VentanaMdi::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && !m_sub && isWindow() && isActiveWindow() && isVisible())
        ActivacionMdi::Notificar(this, true);
}

int VentanaMdi::Ancho()
{
    return Twips(Marco()->width());
}
int VentanaMdi::Alto()
{
    return Twips(Marco()->height());
}
int VentanaMdi::Izquierda()
{
    return Twips(Marco()->x());
}
int VentanaMdi::Arriba()
{
    return Twips(Marco()->y());
}

void VentanaMdi::Dimensionar(int anchoTwips, int altoTwips)
{
    QWidget *marco = Marco();
    const QSize tam(Px(anchoTwips), Px(altoTwips));
    if (m_borde != Borde::Dimensionable) {
        setProperty(kDisenoDado, tam);
        m_diseno = DisenoALaLetraDe(this);
        m_minimoEstirable = QSize(0, 0);
        marco->setFixedSize(m_diseno);
        ajustarAlContenido();
    } else {
        marco->resize(tam);
    }
}

void VentanaMdi::ajustarAlContenido()
{
    if (m_borde == Borde::Dimensionable || !m_diseno.isValid() || m_ajustando || m_cerrada)
        return;
    QWidget *marco = Marco();
    if (marco->isMinimized())
        return; // its size is the icon's until it is restored
    m_ajustando = true;
    const QSize antes = marco->size();
    m_crecidoSueltos += AjustarControlesSueltos(this);
    // The controls placed by position pushed outward keep the design's margins.
    // A stretchable window grows from its least size, not from what the user
    // dragged it to, so that it can be made small again.
    const QSize desde = m_estirable ? m_minimoEstirable : marco->size();
    const QSize tam = desde.expandedTo(m_diseno + m_crecidoSueltos);
    if (marco->minimumSize() != tam || marco->maximumSize() != tam)
        marco->setFixedSize(tam);
    // A list window's layout keeps its short boxes' room: its frame grows to
    // what the layout needs rather than until the boxes happen to get it.
    if (m_estirable)
        AnchosSegunValores(this);
    CrecerHastaMostrarTodo(this, marco);
    if (m_sub)
        if (const int titulo = AnchoParaTitulo(m_sub); titulo > marco->width())
            marco->setFixedSize(titulo, marco->height());
    if (m_estirable) {
        m_minimoEstirable = marco->size();
        marco->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (antes.width() > m_minimoEstirable.width() || antes.height() > m_minimoEstirable.height())
            marco->resize(antes.expandedTo(m_minimoEstirable));
    }
    m_ajustando = false;
    // Only a window that grew: one the user dragged partly out stays there.
    if (marco->size() != antes) {
        mantenerEnElArea();
        seguirCentrada();
    }
}

void VentanaMdi::reajustarALaLetra()
{
    m_reajustePendiente = false;
    if (m_cerrada || m_borde == Borde::Dimensionable || !m_diseno.isValid())
        return;
    // The main window's bars take the new font first, so that the room the
    // window is fitted to is the area's at that font.
    if (QMdiArea *area = m_sub ? m_sub->mdiArea() : nullptr) {
        QWidget *principal = area->window();
        // A bar that measures its own height from its contents (the status
        // bar's panels) does so only as it takes the layout request the new
        // font posted, which may still wait behind this step: its height at
        // the old font would leave the area smaller than it will be.
        QList<QWidget *> barras = principal->findChildren<QWidget *>();
        barras.prepend(principal);
        for (QWidget *barra : std::as_const(barras))
            if (barra != area && !area->isAncestorOf(barra))
                QCoreApplication::sendPostedEvents(barra, QEvent::LayoutRequest);
        QList<QLayout *> capas = principal->findChildren<QLayout *>();
        std::reverse(capas.begin(), capas.end());
        for (QLayout *capa : capas)
            if (capa->parentWidget() && !area->isAncestorOf(capa->parentWidget()))
                capa->activate();
        if (principal->layout())
            principal->layout()->activate();
    }
    // An arrangement the window chose by the font as it opened is chosen
    // again at this one, from its first way.
    const bool conFormas = DeshacerFormas(this);
    // What the window grew to at the old font says nothing about the new one:
    // it starts again from its design, as a window opened at this font.
    g_volviendoAlDiseno = this;
    VolverAlDiseno(this);
    g_volviendoAlDiseno = nullptr;
    m_crecidoSueltos = QSize(0, 0);
    ajustarDesdeElDiseno();
    if (conFormas)
        ElegirForma(this, [this] { ajustarDesdeElDiseno(); }, true);
    // The area itself may be smaller at the new font (taller menu and status bars).
    mantenerEnElArea();
    QTimer::singleShot(0, this, [this] {
        cenirAlContenido();
        // The area's scrolling went with the old size: the control that
        // keeps the focus is brought into sight again, as Tab would.
        if (!m_cerrada)
            LlevarElFocoALaVista(this);
    });
}

void VentanaMdi::cenirAlContenido()
{
    // While the window grew to the new font, a control measured against the
    // old frame (a scrolling body's room) may have asked for more than it
    // needs once laid out: the window comes back to what its layout needs
    // now, never below its design, as a window opened at this font.
    if (m_cerrada || m_borde == Borde::Dimensionable || !m_diseno.isValid() || !layout())
        return;
    QWidget *marco = Marco();
    if (marco->isMinimized())
        return;
    // One that follows what its layout asks asks again, now laid out.
    m_diseno = DisenoALaLetraDe(this);
    const QSize menor = (minimumSizeHint() + (marco->size() - size())).expandedTo(m_diseno + m_crecidoSueltos);
    const QSize tam = m_estirable ? m_minimoEstirable : marco->size();
    if (menor.width() >= tam.width() && menor.height() >= tam.height())
        return;
    const QSize cenido = menor.boundedTo(tam);
    if (m_estirable)
        m_minimoEstirable = cenido;
    marco->setFixedSize(cenido);
    ajustarAlContenido();
    seguirCentrada();
}

void VentanaMdi::AjustarDeNuevo()
{
    if (m_cerrada || m_borde == Borde::Dimensionable || !m_diseno.isValid())
        return;
    ajustarDesdeElDiseno();
    mantenerEnElArea();
    QTimer::singleShot(0, this, [this] { cenirAlContenido(); });
}

void VentanaMdi::ajustarDesdeElDiseno()
{
    // As Dimensionar with the design size: another font or another
    // arrangement measured afresh. A minimised window keeps its frame.
    if (m_borde == Borde::Dimensionable || !m_diseno.isValid())
        return;
    if (!Marco()->isMinimized()) {
        m_diseno = DisenoALaLetraDe(this);
        m_minimoEstirable = QSize(0, 0);
        Marco()->setFixedSize(m_diseno);
        // A grid that shows its rows measured its room against the frame of
        // the old font: measured again against the design's, as it opened.
        for (GrillaCheck *g : findChildren<GrillaCheck *>())
            if (VentanaDe(g) == this)
                g->MostrarFilasDeNuevo();
    }
    ajustarAlContenido();
}

void VentanaMdi::mantenerEnElArea()
{
    // A window that grew past the end of the area is moved back in, as far as
    // it fits, so that its buttons stay within reach.
    QMdiArea *area = m_sub ? m_sub->mdiArea() : nullptr;
    if (!area || !area->isVisible() || m_sub->isMinimized() || m_sub->isMaximized())
        return;
    const QSize lugar = area->viewport()->size();
    if (lugar.isEmpty())
        return;
    QPoint p = m_sub->pos();
    p.setX(qMax(0, qMin(p.x(), lugar.width() - m_sub->width())));
    p.setY(qMax(0, qMin(p.y(), lugar.height() - m_sub->height())));
    if (p == m_sub->pos())
        return;
    const bool centrada = m_centrado && lugarEnElArea() == m_centrado->lugar;
    m_sub->move(p);
    if (centrada)
        m_centrado->lugar = lugarEnElArea();
}

void VentanaMdi::Mover(int izquierdaTwips, int arribaTwips)
{
    m_centrado.reset(); // placed where the window itself says
    colocar(izquierdaTwips, arribaTwips);
}

void VentanaMdi::colocar(int izquierdaTwips, int arribaTwips)
{
    QWidget *marco = Marco();
    QPoint p(Px(izquierdaTwips), Px(arribaTwips));
    if (!m_sub && marco->isWindow())
        if (QWidget *principal = VentanaPrincipal())
            p += principal->geometry().topLeft();
    marco->move(p);
    mantenerEnElArea();
}

void VentanaMdi::Centrar(int anchoTwips, int altoTwips, double restaAlto, int restaAncho, int sumaArriba)
{
    m_centrado.reset();
    Dimensionar(anchoTwips, altoTwips);
    m_centrado = Centrado{anchoTwips, altoTwips, restaAlto, restaAncho, sumaArriba, {}};
    colocarCentrada();
}

void VentanaMdi::colocarCentrada()
{
    const Centrado &c = *m_centrado;
    // A window that had to grow is centred at its real size.
    const int anchoTwips = qMax(c.anchoTwips, Ancho());
    const int altoTwips = qMax(c.altoTwips, Alto());
    QSize base;
    if (QWidget *principal = VentanaPrincipal())
        base = principal->frameGeometry().size();
    else if (QScreen *pantalla = QGuiApplication::primaryScreen())
        base = pantalla->availableGeometry().size();
    const double anchoPrincipal = Twips(base.width());
    const double altoPrincipal = Twips(base.height());
    const double izquierda = (anchoPrincipal - anchoTwips - c.restaAncho) / 2.0;
    const double arriba = (std::round(altoPrincipal - c.restaAlto) - altoTwips + c.sumaArriba) / 2.0;
    colocar(int(std::lround(std::max(0.0, izquierda))), int(std::lround(std::max(0.0, arriba))));
    if (m_sub)
        m_centrado->lugar = lugarEnElArea();
    else
        m_centrado.reset();
}

void VentanaMdi::seguirCentrada()
{
    // Centred at the size it had then, a window may still change its size
    // as it settles (a scrolling body fitted to the room it finds once
    // shown, a list measured at its entries): it stands where it would
    // stand centred at its size now, until the clerk moves it or the font
    // changes.
    if (!m_centrado || m_cerrada || !m_sub || m_sub->isMinimized() || m_sub->isMaximized())
        return;
    if (lugarEnElArea() != m_centrado->lugar) {
        m_centrado.reset();
        return;
    }
    colocarCentrada();
}

QPoint VentanaMdi::lugarEnElArea() const
{
    // The area moves its windows as it scrolls: their place in what it
    // scrolls stays.
    QMdiArea *area = m_sub ? m_sub->mdiArea() : nullptr;
    if (!area)
        return m_sub ? m_sub->pos() : pos();
    return m_sub->pos() + QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

VueltaTrasLaCaja::VueltaTrasLaCaja()
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        if (QWidget *activa = QApplication::activeWindow())
            foco = activa->focusWidget();
    m_ventana = foco ? VentanaDe(foco) : nullptr;
    // The focus nowhere (a box right after another, the desktop not done
    // giving the keyboard back): the area's active child and its field.
    if (!foco && g_area && g_area->activeSubWindow()) {
        m_ventana = qobject_cast<VentanaMdi *>(g_area->activeSubWindow()->widget());
        if (m_ventana)
            foco = m_ventana->focusWidget();
    }
    m_foco = foco;
}

VueltaTrasLaCaja::~VueltaTrasLaCaja()
{
    const QPointer<VentanaMdi> v = m_ventana;
    if (v) {
        // Closed, hidden or disabled under a window it opened meanwhile: the
        // box's caller has moved on, and that window keeps the front.
        if (v->Cerrada() || !v->isVisible() || !MarcoDe(v)->isEnabled() || v->Marco()->isMinimized())
            return;
        v->Activar();
    }
    QWidget *foco = m_foco;
    if (!foco || !foco->isVisible() || !foco->isEnabled() || (v && !v->isAncestorOf(foco)))
        return;
    // In a window not active yet the field is noted as the one the
    // activation gives the keyboard to.
    foco->setFocus(Qt::OtherFocusReason);
    if (QApplication::activeWindow() != foco->window())
        foco->window()->activateWindow();
}

QList<VentanaMdi *> VentanasAbiertas()
{
    QList<VentanaMdi *> abiertas;
    for (VentanaMdi *v : Existentes())
        if (!v->Cerrada())
            abiertas.append(v);
    return abiertas;
}

bool CerrarTodasLasVentanas()
{
    QList<QPointer<VentanaMdi>> todas;
    for (VentanaMdi *v : VentanasAbiertas())
        todas.append(v);
    for (const QPointer<VentanaMdi> &v : todas)
        if (v && !v->Cerrada() && !v->Unload())
            return false;
    return true;
}

} // namespace vrd

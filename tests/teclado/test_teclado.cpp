// A clerk without a mouse, in every child window of the program, against the
// real server: each window opens with the focus on its first field; every
// underlined letter of a window (with the menu bar's) reaches one command;
// Ctrl+Tab and Ctrl+PageDown (Shift, or PageUp, back) go along the tabs
// wherever the focus is inside the window and never to another child window,
// while a window without tabs still hands Ctrl+Tab to the MDI area; Ctrl+F4
// closes the active child from any control (a window without close box
// through its own closing button), a record opened over its list first; Esc
// closes a picker without Cerrar, presses a cancel button, and in a
// drop-down or a date picker leaves the value as it was; Enter on a list's
// row works the list's opening command and never the search again, as a
// double-click does; a closed picker gives its window back, in front, with
// the focus in the field that opened it.

#include "core/ui/ventanamdi.h"
#include "beneficiaries/frmafiliadobusquedagral.h"
#include "core/ui/cajamascara.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajatexto.h"
#include "core/ui/grillacheck.h"
#include "core/ui/servicios.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/shared/parcodigo.h"
#include "shell/eligefechacg.h"
#include "tests/support/estadias.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/principal.h"
#include "shell/mdiformprincipal.h"
#include "tests/support/aperturas.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace vrd;

namespace {

// A child window of no kind of the program's, open behind the one tried, so
// that a key that goes to another child window shows.
class Fondo : public VentanaMdi {
public:
    QLineEdit *caja;
    Fondo()
    {
        setCaption(QStringLiteral("Fondo"));
        caja = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(caja);
    }

protected:
    void AlCargar() override { Dimensionar(3000, 1500); }
};

// The kinds of control a clerk's focus may stand on.
enum class Clase { Caja, Fecha, Combo, Grilla, Pestanas, Casilla };

const char *NombreClase(Clase c)
{
    switch (c) {
    case Clase::Caja: return "text box";
    case Clase::Fecha: return "masked box";
    case Clase::Combo: return "combo";
    case Clase::Grilla: return "grid";
    case Clase::Pestanas: return "tab bar";
    case Clase::Casilla: return "check box";
    }
    return "";
}

bool EsDeClase(QWidget *w, Clase c)
{
    switch (c) {
    case Clase::Caja: return qobject_cast<QLineEdit *>(w) && !qobject_cast<CajaMascara *>(w) &&
                             !qobject_cast<QComboBox *>(w->parentWidget());
    case Clase::Fecha: return qobject_cast<CajaMascara *>(w);
    case Clase::Combo: return qobject_cast<QComboBox *>(w);
    case Clase::Grilla: return qobject_cast<Grilla *>(w);
    case Clase::Pestanas: return qobject_cast<QTabBar *>(w);
    case Clase::Casilla: return qobject_cast<QCheckBox *>(w);
    }
    return false;
}

// The first control of that kind inside dentro (and outside fuera) that the
// clerk's Tab reaches.
QWidget *ControlDeClase(QWidget *dentro, Clase c, QWidget *fuera = nullptr)
{
    const QList<QWidget *> todos = dentro->findChildren<QWidget *>();
    for (QWidget *w : todos)
        if (EsDeClase(w, c) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !w->focusProxy() && !(fuera && (fuera == w || fuera->isAncestorOf(w))))
            return w;
    return nullptr;
}

QString Nombre(QWidget *w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

// The key as a keyboard gives it: Ctrl (and Shift) pressed first, to the
// focused control.
void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers mods)
{
    QWidget *f = QApplication::focusWidget();
    if (!f)
        f = VentanaPrincipal();
    QTest::keyClick(f, tecla, mods);
    prueba::Vaciar();
}

// The kinds of control a clerk fills: the first of them is where a window
// opens.
bool EsCampo(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w) ||
           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
}

bool TomaFoco(QWidget *ventana, QWidget *w)
{
    return ventana->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
           !w->focusProxy();
}

// The first field Tab reaches from the window's start, or else its first
// control.
QWidget *PrimerCampo(QWidget *ventana)
{
    QWidget *primero = nullptr;
    for (QWidget *w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain()) {
        if (!TomaFoco(ventana, w))
            continue;
        if (EsCampo(w))
            return w;
        if (!primero)
            primero = w;
    }
    return primero;
}

// Runs paso with the window as it opens and then once with each tab of each
// tab widget shown (the pages' controls are seen only then).
void EnCadaPestana(QWidget *ventana, const std::function<void(const QString &)> &paso)
{
    paso(QString());
    for (QTabWidget *tw : ventana->findChildren<QTabWidget *>()) {
        if (!tw->isVisible())
            continue;
        const int antes = tw->currentIndex();
        for (int i = 0; i < tw->count(); ++i) {
            if (!tw->isTabEnabled(i) || !tw->isTabVisible(i) || i == antes)
                continue;
            tw->setCurrentIndex(i);
            prueba::Vaciar();
            paso(tw->tabText(i).remove(QLatin1Char('&')));
        }
        tw->setCurrentIndex(antes);
        prueba::Vaciar();
    }
}

// Every underlined letter a window shows, with what shows it: its buttons,
// check boxes and options, the labels of fields, the titles of frames and
// the tabs; and the titles of the main window's menu bar.
QMultiMap<QString, QString> LetrasEnVista(QWidget *ventana)
{
    QMultiMap<QString, QString> letras;
    auto anotar = [&](const QString &texto, const QString &quien) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (!tecla.isEmpty())
            letras.insert(tecla.toString(), quien);
    };
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            anotar(b->text(), QStringLiteral("\"%1\"").arg(b->text()));
        else if (auto *e = qobject_cast<QLabel *>(w); e && e->buddy())
            anotar(e->text(), QStringLiteral("label \"%1\"").arg(e->text()));
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            anotar(g->title(), QStringLiteral("frame \"%1\"").arg(g->title()));
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    anotar(t->tabText(i), QStringLiteral("tab \"%1\"").arg(t->tabText(i)));
    }
    if (QWidget *p = VentanaPrincipal())
        if (QMenuBar *barra = p->findChild<QMenuBar *>())
            for (QAction *a : barra->actions())
                if (a->isVisible())
                    anotar(a->text(), QStringLiteral("menu \"%1\"").arg(a->text()));
    return letras;
}

// Runs paso as soon as the date picker is open and modal (once).
void AlAbrirseElSelector(std::function<void(EligeFechaCG *)> paso)
{
    auto *reloj = new QTimer(qApp);
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, paso] {
        if (auto *d = qobject_cast<EligeFechaCG *>(QApplication::activeModalWidget())) {
            reloj->stop();
            reloj->deleteLater();
            paso(d);
        }
    });
    reloj->start();
}

// The picture buttons a window shows beside a field (a calendar beside a
// date, a magnifier beside a number or a name): a tool button whose left
// edge meets, on the same line, the right edge of a field the clerk fills.
struct BotonJunto {
    QWidget *campo;
    QAbstractButton *boton;
};
QList<BotonJunto> BotonesJuntoACampos(QWidget *ventana)
{
    auto rect = [ventana](QWidget *w) { return QRect(w->mapTo(ventana, QPoint(0, 0)), w->size()); };
    QList<BotonJunto> pares;
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QToolButton *>(b) || !b->isVisible() || !b->isEnabled())
            continue;
        const QRect rb = rect(b);
        QWidget *mejor = nullptr;
        int hueco = 17;
        for (QWidget *w : ventana->findChildren<QWidget *>()) {
            if (!(qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) ||
                qobject_cast<QComboBox *>(w->parentWidget()) || !w->isVisible() || !w->isEnabled())
                continue;
            const QRect rc = rect(w);
            const int h = rb.left() - rc.right();
            if (h >= 0 && h < hueco && rc.top() <= rb.center().y() && rb.center().y() <= rc.bottom())
                hueco = h, mejor = w;
        }
        if (mejor)
            pares << BotonJunto{mejor, b};
    }
    return pares;
}

// The child window in front of the others in the area.
QMdiSubWindow *EnFrente()
{
    const QList<QMdiSubWindow *> pila = AreaMdi()->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = pila.size() - 1; i >= 0; --i)
        if (pila[i]->isVisible())
            return pila[i];
    return nullptr;
}

} // namespace

class TestTeclado : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::GuionMensajes> m_guion;
    std::unique_ptr<prueba::BaseDePrueba> m_base;

    static void Asignar()
    {
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
    }

    // The named window open and active over the Fondo window, or nullptr when
    // it does not open here (it needs what this database lacks).
    QPointer<VentanaMdi> Abrir(const QString &nombre)
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        Asignar();
        if (!Formulario<Fondo>().Show())
            return nullptr;
        QWidget *foto = nullptr;
        std::function<void()> cerrar;
        QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(prueba::AbrirVentanaPorNombre(nombre, *m_base, foto, cerrar));
        prueba::Vaciar();
        if (!v || v->Cerrada() || !v->isVisible() || !AreaMdi() || AreaMdi()->activeSubWindow() != v->Marco())
            return nullptr;
        QApplication::setActiveWindow(v->window());
        return v;
    }

    void Cerrar()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_guion = std::make_unique<prueba::GuionMensajes>();
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("teclado"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::PrincipalConTodasLasVentanas());
    }

    void cleanupTestCase()
    {
        Cerrar();
        if (MDIFormPrincipal::Existente())
            Principal()->CerrarPrincipal();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
    }

    // Every tab widget of every window, every way of the keys, with the focus
    // on each kind of control a page (or the window around the tabs) holds:
    // each press shows the next usable tab, round past the last, and the
    // window stays the active child.
    void ctrlTabRecorreLasPestanas()
    {
        struct Modo {
            Qt::Key tecla;
            Qt::KeyboardModifiers mods;
            int paso;
            const char *nombre;
        };
        const Modo modos[] = {{Qt::Key_Tab, Qt::ControlModifier, 1, "Ctrl+Tab"},
                              {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1, "Ctrl+Shift+Tab"},
                              {Qt::Key_PageDown, Qt::ControlModifier, 1, "Ctrl+PageDown"},
                              {Qt::Key_PageUp, Qt::ControlModifier, -1, "Ctrl+PageUp"}};
        QStringList fallas;
        QSet<QString> probadas;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            const QList<QTabWidget *> pestanas = v->findChildren<QTabWidget *>();
            Cerrar();
            for (int t = 0; t < pestanas.size(); ++t) {
                for (const Modo &m : modos) {
                    for (Clase c : {Clase::Caja, Clase::Fecha, Clase::Combo, Clase::Grilla, Clase::Pestanas,
                                    Clase::Casilla}) {
                        // Each try on a window as it opens.
                        v = Abrir(nombre);
                        if (!v)
                            break;
                        QTabWidget *tw = v->findChildren<QTabWidget *>().value(t);
                        if (!tw || !tw->isVisible() || !tw->isEnabled())
                            break;
                        QList<int> usables;
                        for (int i = 0; i < tw->count(); ++i)
                            if (tw->isTabEnabled(i) && tw->isTabVisible(i))
                                usables << i;
                        if (usables.size() < 2)
                            break;
                        // The key pressed on a control: the control that had
                        // the focus, the tab shown before and the tab due after.
                        struct Pulsada {
                            QWidget *foco;
                            int desde, esperado;
                        };
                        auto pulsarEn = [&](QWidget *control) {
                            control->setFocus(Qt::TabFocusReason);
                            prueba::Vaciar();
                            Pulsada p{QApplication::focusWidget(), tw->currentIndex(), 0};
                            p.esperado =
                                usables[(usables.indexOf(p.desde) + m.paso + usables.size()) % usables.size()];
                            Pulsar(m.tecla, m.mods);
                            return p;
                        };
                        // Round the whole set and one more: past the last comes the first.
                        for (int vuelta = 0; vuelta <= usables.size(); ++vuelta) {
                            QWidget *control = ControlDeClase(tw->currentWidget(), c);
                            if (c == Clase::Pestanas)
                                control = tw->tabBar();
                            if (!control)
                                break;
                            const auto [foco, desde, esperado] = pulsarEn(control);
                            probadas.insert(nombre);
                            if (!v || v->Cerrada()) {
                                fallas << QStringLiteral("%1: %2 on a %3 closed the window")
                                              .arg(nombre, m.nombre, NombreClase(c));
                                break;
                            }
                            if (AreaMdi()->activeSubWindow() != v->Marco()) {
                                fallas << QStringLiteral("%1: %2 on a %3 (%4) went to another window")
                                              .arg(nombre, m.nombre, NombreClase(c), Nombre(foco));
                                break;
                            }
                            if (tw->currentIndex() != esperado) {
                                fallas << QStringLiteral("%1: %2 on a %3 (%4) on tab %5 shows tab %6, not %7")
                                              .arg(nombre, m.nombre, NombreClase(c), Nombre(foco))
                                              .arg(desde)
                                              .arg(tw->currentIndex())
                                              .arg(esperado);
                                break;
                            }
                        }
                        // The same from the controls around the tabs.
                        if (QWidget *fuera = ControlDeClase(v, c, tw); fuera && c != Clase::Pestanas) {
                            const auto [foco, desde, esperado] = pulsarEn(fuera);
                            if (v && !v->Cerrada() && AreaMdi()->activeSubWindow() != v->Marco())
                                fallas << QStringLiteral("%1: %2 on a %3 (%4) outside the tabs went to another window")
                                              .arg(nombre, m.nombre, NombreClase(c), Nombre(foco));
                            else if (v && !v->Cerrada() && tw->currentIndex() != esperado)
                                fallas << QStringLiteral("%1: %2 on a %3 (%4) outside the tabs shows tab %5, not %6")
                                              .arg(nombre, m.nombre, NombreClase(c), Nombre(foco))
                                              .arg(tw->currentIndex())
                                              .arg(esperado);
                        }
                        Cerrar();
                    }
                }
            }
            Cerrar();
        }
        for (const char *n : {"frmPrestacionesAmbulatorioABM", "frmPsiquiatriaAmbulatorioABM",
                              "frmPrestacionesInternacionABM", "frmPsiquiatriaInternacionABM"})
            QVERIFY2(probadas.contains(QString::fromUtf8(n)), n);
        fallas.removeDuplicates();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // In a window without tabs Ctrl+Tab is the MDI area's: the next child
    // window becomes the active one.
    void ctrlTabSinPestanasCambiaDeVentana()
    {
        for (const char *nombre : {"frmRedes", "frmMedicamentos", "FrmPrestacionesAmbulatorioBusqueda"}) {
            QPointer<VentanaMdi> v = Abrir(QString::fromUtf8(nombre));
            QVERIFY2(v, nombre);
            QVERIFY(v->findChildren<QTabWidget *>().isEmpty());
            Pulsar(Qt::Key_Tab, Qt::ControlModifier);
            QVERIFY2(v && !v->Cerrada(), nombre);
            QVERIFY2(AreaMdi()->activeSubWindow() == Formulario<Fondo>().Marco(), nombre);
            Cerrar();
        }
    }

    // A record opened over its list keeps the list disabled: Ctrl+Tab from
    // the record goes to the other child window and back, never to the
    // disabled list, where no control could take the keys; a record whose
    // tab widget holds a single tab has no tabs to go along.
    void ctrlTabNoVaALaListaDeshabilitada()
    {
        for (const char *nombre : {"FrmPrestadorAfiliadoBusqueda", "frmRedes"}) {
            for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                               Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
                QPointer<VentanaMdi> lista = Abrir(QString::fromUtf8(nombre));
                QVERIFY2(lista, nombre);
                QPushButton *nuevo = nullptr;
                for (QPushButton *b : lista->findChildren<QPushButton *>())
                    if (b->text().remove(QLatin1Char('&')) == QLatin1String("Nuevo") && b->isVisible() &&
                        b->isEnabled())
                        nuevo = b;
                QVERIFY2(nuevo, nombre);
                nuevo->click();
                prueba::Vaciar();
                QVERIFY2(!lista->Marco()->isEnabled(), nombre);
                QPointer<QMdiSubWindow> registro = AreaMdi()->activeSubWindow();
                QVERIFY(registro && registro != lista->Marco());
                QMdiSubWindow *fondo = qobject_cast<QMdiSubWindow *>(Formulario<Fondo>().Marco());
                for (int vez = 0; vez < 4; ++vez) {
                    const Qt::Key tecla = (mods & Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab;
                    Pulsar(tecla, mods);
                    QMdiSubWindow *activa = AreaMdi()->activeSubWindow();
                    QMdiSubWindow *esperada = vez % 2 == 0 ? fondo : registro.data();
                    QVERIFY2(activa == esperada,
                             qPrintable(QStringLiteral("%1: press %2 of Ctrl%3+Tab shows \"%4\", not \"%5\"")
                                            .arg(QString::fromUtf8(nombre))
                                            .arg(vez + 1)
                                            .arg((mods & Qt::ShiftModifier) ? QStringLiteral("+Shift") : QString())
                                            .arg(activa ? activa->windowTitle() : QString())
                                            .arg(esperada ? esperada->windowTitle() : QString())));
                    QVERIFY2(QApplication::focusWidget() && activa->isAncestorOf(QApplication::focusWidget()), nombre);
                }
                Cerrar();
            }
        }
    }

    // A visit reached from the main menu by its letters alone; then Tab goes
    // round the window's controls, each shown and enabled, every one of them
    // reached once, and never out of the window.
    void visitaSoloConTeclado()
    {
        Cerrar();
        Asignar();
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        // The grants are not what is tried here: the item is open to this user.
        p->mnuPrestacionesItem[0]->setEnabled(true);
        QApplication::setActiveWindow(p);
        p->setFocus();
        // Alt+T opens "Pres&taciones" at once: no other title holds the letter.
        QWidget *f = QApplication::focusWidget() ? QApplication::focusWidget() : p;
        QTest::keyClick(f, Qt::Key_T, Qt::AltModifier);
        prueba::Vaciar();
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu && menu->title() == QLatin1String("Pres&taciones"),
                 qPrintable(menu ? menu->title() : QStringLiteral("(none)")));
        QTest::keyClick(menu, Qt::Key_T);
        prueba::Vaciar();
        auto *sub = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(sub && sub != menu, "T opens no submenu");
        if (!sub->activeAction())
            QTest::keyClick(sub, Qt::Key_Down);
        QCOMPARE(sub->activeAction() ? sub->activeAction()->text() : QString(), QStringLiteral("Ambulatorias"));
        QTest::keyClick(sub, Qt::Key_Return);
        prueba::Vaciar();
        QPointer<VentanaMdi> v = prueba::VentanaAbierta(QStringLiteral("frmPrestacionesAmbulatorioABM"));
        QVERIFY(v);
        QCOMPARE(AreaMdi()->activeSubWindow(), v->Marco());
        // The first keys go to the first field, not to the tabs.
        QWidget *primero = QApplication::focusWidget();
        QVERIFY2(primero && v->isAncestorOf(primero), qPrintable(Nombre(primero)));
        QCOMPARE(Nombre(primero), Nombre(PrimerCampo(v)));
        const int cajas = m_guion->cantidad();
        QStringList cadena, fallas;
        QSet<QWidget *> vistos;
        QWidget *w = primero;
        for (int vez = 0; vez < 150; ++vez) {
            cadena << Nombre(w);
            if (!w->isVisible() || !w->isEnabled())
                fallas << QStringLiteral("Tab lands on a hidden or disabled ") + Nombre(w);
            vistos.insert(w);
            QTest::keyClick(w, Qt::Key_Tab);
            prueba::Vaciar();
            w = QApplication::focusWidget();
            if (!w || !v || !v->isAncestorOf(w)) {
                fallas << QStringLiteral("Tab leaves the window for ") + Nombre(w);
                break;
            }
            if (w == primero)
                break;
            if (vistos.contains(w)) {
                fallas << QStringLiteral("Tab goes round without the first control, again at ") + Nombre(w);
                break;
            }
        }
        QVERIFY(v);
        for (QWidget *c : v->findChildren<QWidget *>())
            if ((c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled() && !c->focusProxy() &&
                !vistos.contains(c))
                fallas << QStringLiteral("Tab never reaches ") + Nombre(c);
        if (m_guion->cantidad() != cajas)
            fallas << QStringLiteral("Tab through an empty visit shows: ") +
                          m_guion->textos().mid(cajas).join(QStringLiteral(" | "));
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n")) + QStringLiteral("\nchain: ") +
                                              cadena.join(QStringLiteral(" > "))));
        Cerrar();
    }

    // Ctrl+F4 from each kind of control of every window closes that window
    // alone (the Fondo behind stays); one without close box closes through
    // its own closing button, and stays only while that one is unusable.
    void ctrlF4DesdeCadaControl()
    {
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            for (Clase c : {Clase::Caja, Clase::Fecha, Clase::Combo, Clase::Grilla, Clase::Pestanas, Clase::Casilla}) {
                QPointer<VentanaMdi> v = Abrir(nombre);
                if (!v)
                    break;
                QWidget *control = ControlDeClase(v, c);
                if (!control) {
                    Cerrar();
                    continue;
                }
                control->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                QWidget *foco = QApplication::focusWidget();
                QAbstractButton *cerrar = v->SinBotonCerrar() ? v->BotonCerrar() : nullptr;
                const bool sinCierre = v->SinBotonCerrar() && !(cerrar && cerrar->isVisible() && cerrar->isEnabled());
                Pulsar(Qt::Key_F4, Qt::ControlModifier);
                ++probadas;
                const bool abierta = v && !v->Cerrada();
                if (sinCierre && !abierta)
                    fallas << QStringLiteral("%1: Ctrl+F4 on a %2 closed a window that cannot close now")
                                  .arg(nombre, NombreClase(c));
                else if (!sinCierre && abierta)
                    fallas << QStringLiteral("%1: Ctrl+F4 on a %2 (%3) left it open")
                                  .arg(nombre, NombreClase(c), Nombre(foco));
                if (Formulario<Fondo>().Cerrada())
                    fallas << QStringLiteral("%1: Ctrl+F4 on a %2 closed the window behind")
                                  .arg(nombre, NombreClase(c));
                Cerrar();
            }
        }
        QVERIFY(probadas > 40);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // A list's Nuevo opens a record over it, the list disabled meanwhile:
    // Ctrl+F4 closes the record and gives the list back, active; again,
    // the list closes.
    void ctrlF4CierraElRegistroYLuegoLaLista()
    {
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> lista = Abrir(nombre);
            if (!lista)
                continue;
            QPushButton *nuevo = nullptr;
            for (QPushButton *b : lista->findChildren<QPushButton *>())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("Nuevo") && b->isVisible() && b->isEnabled())
                    nuevo = b;
            if (!nuevo) {
                Cerrar();
                continue;
            }
            // As the clerk presses it: the focus on it first.
            nuevo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(nuevo, Qt::Key_Space);
            prueba::Vaciar();
            auto *activa = AreaMdi()->activeSubWindow();
            auto *registro = activa ? qobject_cast<VentanaMdi *>(activa->widget()) : nullptr;
            // Some lists hand the new record over and close.
            if (!lista || lista->Cerrada() || !registro || registro == lista.data() || lista->Marco()->isEnabled() ||
                registro->SinBotonCerrar()) {
                Cerrar();
                continue;
            }
            ++probadas;
            QPointer<VentanaMdi> r = registro;
            Pulsar(Qt::Key_F4, Qt::ControlModifier);
            if (r && !r->Cerrada()) {
                fallas << nombre + QStringLiteral(": Ctrl+F4 left its record open");
            } else if (!lista || lista->Cerrada()) {
                fallas << nombre + QStringLiteral(": Ctrl+F4 on its record closed the list too");
            } else if (!lista->Marco()->isEnabled() || AreaMdi()->activeSubWindow() != lista->Marco() ||
                       EnFrente() != lista->Marco()) {
                fallas << nombre + QStringLiteral(": the list is not back, enabled, active and in front");
            } else if (QApplication::focusWidget() != nuevo) {
                fallas << nombre + QStringLiteral(": the focus is on %1, not on Nuevo that opened the record")
                                       .arg(Nombre(QApplication::focusWidget()));
            } else {
                Pulsar(Qt::Key_F4, Qt::ControlModifier);
                if (lista && !lista->Cerrada())
                    fallas << nombre + QStringLiteral(": a second Ctrl+F4 left the list open");
            }
            Cerrar();
        }
        QVERIFY(probadas >= 2);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // Esc: a picker or search without Cerrar (or Cancelar) closes; one with a
    // cancel button presses it; with a drop-down open only the drop-down
    // closes.
    void escEnBuscadores()
    {
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            const QString n = nombre.toLower();
            if (!n.contains(QLatin1String("busq")) && !n.contains(QLatin1String("buscar")) &&
                n != QLatin1String("frmcugeo"))
                continue;
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            bool conCerrar = false;
            for (QAbstractButton *b : v->findChildren<QAbstractButton *>()) {
                const QString t = b->text().remove(QLatin1Char('&'));
                if (b->isVisible() && (t == QLatin1String("Cerrar") || t == QLatin1String("Cancelar")))
                    conCerrar = true;
            }
            QPointer<QAbstractButton> cancelar = v->BotonCancelar();
            QComboBox *combo = qobject_cast<QComboBox *>(ControlDeClase(v, Clase::Combo));
            if (combo && combo->count() > 0 && (cancelar || !conCerrar)) {
                // A drop-down open: Esc closes it alone.
                combo->setFocus(Qt::TabFocusReason);
                combo->showPopup();
                prueba::Vaciar();
                int pulsado = 0;
                QMetaObject::Connection c;
                if (cancelar)
                    c = connect(cancelar.data(), &QAbstractButton::clicked, this, [&pulsado] { ++pulsado; });
                QWidget *lista = combo->view();
                if (lista && lista->isVisible()) {
                    QTest::keyClick(lista, Qt::Key_Escape);
                    prueba::Vaciar();
                    if (!v || v->Cerrada() || pulsado)
                        fallas << nombre + QStringLiteral(": Esc on an open drop-down closed the window");
                    else if (lista->isVisible())
                        fallas << nombre + QStringLiteral(": Esc left the drop-down open");
                }
                disconnect(c);
                if (!v || v->Cerrada()) {
                    Cerrar();
                    continue;
                }
            }
            QWidget *caja = ControlDeClase(v, Clase::Caja);
            if (!caja)
                caja = ControlDeClase(v, Clase::Grilla);
            if (!caja) {
                Cerrar();
                continue;
            }
            caja->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            ++probadas;
            int pulsado = 0;
            if (cancelar)
                connect(cancelar.data(), &QAbstractButton::clicked, this, [&pulsado] { ++pulsado; });
            Pulsar(Qt::Key_Escape, Qt::NoModifier);
            if (cancelar && cancelar->isEnabled() && !pulsado && v && !v->Cerrada())
                fallas << nombre + QStringLiteral(": Esc did not press its cancel button");
            if (!cancelar && !conCerrar && v && !v->Cerrada())
                fallas << nombre + QStringLiteral(": Esc left a search without Cerrar open");
            Cerrar();
        }
        QVERIFY(probadas >= 8);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // Every window opens with the focus, shown, on the first field Tab
    // reaches (never on its tabs): the clerk's first keys land there.
    void primerFocoEnElPrimerCampo()
    {
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            ++probadas;
            QWidget *foco = QApplication::focusWidget();
            QWidget *esperado = PrimerCampo(v);
            // A window whose load step chooses its field: the medicine's
            // code, where a new medicine starts.
            if (nombre == QLatin1String("frmMedicamentos"))
                esperado = v->findChild<QWidget *>(QStringLiteral("txtCodigo"));
            if (!foco || !v->isAncestorOf(foco))
                fallas << QStringLiteral("%1: the focus is on %2, outside the window").arg(nombre, Nombre(foco));
            else if (foco != esperado)
                fallas << QStringLiteral("%1: opens on %2, not on %3").arg(nombre, Nombre(foco), Nombre(esperado));
            else if (!prueba::EnVista(foco, AreaMdi()->viewport()))
                fallas << QStringLiteral("%1: %2 has the focus out of sight").arg(nombre, Nombre(foco));
            Cerrar();
        }
        QVERIFY(probadas > 40);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // In every window, with each of its tabs shown, each underlined letter
    // belongs to one control, and none to a control and a title of the menu
    // bar: Alt with it always does the one thing the clerk sees. The titles
    // of the bar, and the items of each menu, are apart among themselves.
    void letrasDeAccesoUnicas()
    {
        QStringList fallas;
        auto repetidas = [&fallas](const QString &donde, const QMultiMap<QString, QString> &letras) {
            for (const QString &letra : letras.uniqueKeys())
                if (letras.count(letra) > 1) {
                    QStringList quienes = letras.values(letra);
                    quienes.sort();
                    fallas << QStringLiteral("%1: %2 on %3").arg(donde, letra, quienes.join(QStringLiteral(", ")));
                }
        };
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        const QList<QMenu *> menus = p->findChildren<QMenu *>();
        for (QMenu *m : menus) {
            QMultiMap<QString, QString> letras;
            for (QAction *a : m->actions())
                if (a->isVisible() && !a->isSeparator())
                    if (const QKeySequence t = QKeySequence::mnemonic(a->text()); !t.isEmpty())
                        letras.insert(t.toString(), a->text());
            repetidas(QStringLiteral("menu ") + m->title(), letras);
        }
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            ++probadas;
            EnCadaPestana(v, [&](const QString &pestana) {
                repetidas(pestana.isEmpty() ? nombre : nombre + QStringLiteral(" (") + pestana + QLatin1Char(')'),
                          LetrasEnVista(v));
            });
            Cerrar();
        }
        QVERIFY(probadas > 40);
        fallas.removeDuplicates();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // Esc in an open drop-down of any window, after the arrows moved its
    // highlight: the list closes, the value the field shows is the one it
    // had, and the window stays.
    void escEnDesplegablesNoCambiaElValor()
    {
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            EnCadaPestana(v, [&](const QString &pestana) {
                for (QComboBox *combo : v->findChildren<QComboBox *>()) {
                    if (!v || v->Cerrada() || !TomaFoco(v, combo) || combo->count() < 2)
                        continue;
                    // A value chosen, other than the first entry, so that
                    // the highlight has somewhere to move either way.
                    combo->setCurrentIndex(1);
                    prueba::Vaciar();
                    const int indice = combo->currentIndex();
                    const QString texto = combo->currentText();
                    combo->setFocus(Qt::TabFocusReason);
                    combo->showPopup();
                    prueba::Vaciar();
                    QWidget *lista = combo->view();
                    if (!lista || !lista->isVisible())
                        continue;
                    ++probadas;
                    QTest::keyClick(lista, Qt::Key_Down);
                    QTest::keyClick(lista, Qt::Key_Escape);
                    prueba::Vaciar();
                    const QString donde = QStringLiteral("%1%2 %3").arg(
                        nombre, pestana.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(pestana), Nombre(combo));
                    if (!v || v->Cerrada())
                        fallas << donde + QStringLiteral(": Esc closed the window");
                    else if (lista->isVisible())
                        fallas << donde + QStringLiteral(": Esc left the list open");
                    else if (combo->currentIndex() != indice || combo->currentText() != texto)
                        fallas << donde + QStringLiteral(": Esc changed \"%1\" into \"%2\"").arg(texto, combo->currentText());
                }
            });
            Cerrar();
        }
        QVERIFY(probadas > 30);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // Enter in every list of every window: a list with an opening command
    // works the first of its buttons that the clerk could press (Editar
    // before Consultar; the picker's choice), nothing else; any other grid of
    // rows presses nothing, least of all the default button (a search that
    // would run again under the chosen row).
    void enterEnLasListas()
    {
        QStringList fallas;
        int conOrden = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            QStringList listas;
            for (QAbstractItemView *l : v->findChildren<QAbstractItemView *>())
                if (!qobject_cast<GrillaCheck *>(l) && !qobject_cast<QComboBox *>(l->parentWidget()) &&
                    l->window() == v->window())
                    listas << QString::number(v->findChildren<QAbstractItemView *>().indexOf(l));
            Cerrar();
            for (const QString &i : listas) {
                v = Abrir(nombre);
                if (!v)
                    break;
                QAbstractItemView *lista = v->findChildren<QAbstractItemView *>().value(i.toInt());
                // Shown on its tab.
                for (QWidget *w = lista; w && w != v; w = w->parentWidget())
                    if (auto *tw = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                                 : nullptr);
                        tw && tw->indexOf(w) >= 0)
                        tw->setCurrentWidget(w);
                prueba::Vaciar();
                if (!lista || !TomaFoco(v, lista)) {
                    Cerrar();
                    continue;
                }
                QAbstractButton *esperado = nullptr;
                for (QAbstractButton *b : v->BotonesAbrirFila(lista))
                    if (b->isVisible() && b->isEnabled()) {
                        esperado = b;
                        break;
                    }
                if (v->ConAbrirFila(lista))
                    ++conOrden;
                QStringList pulsados;
                for (QAbstractButton *b : v->findChildren<QAbstractButton *>())
                    connect(b, &QAbstractButton::clicked, this,
                            [&pulsados, t = b->text()] { pulsados << t; });
                lista->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                QTest::keyClick(lista, Qt::Key_Return);
                prueba::Vaciar();
                const QStringList debidos = esperado ? QStringList{esperado->text()} : QStringList{};
                if (pulsados != debidos)
                    fallas << QStringLiteral("%1: Enter on %2 pressed [%3], not [%4]")
                                  .arg(nombre, Nombre(lista), pulsados.join(QStringLiteral(", ")),
                                       debidos.join(QStringLiteral(", ")));
                m_guion->limpiar();
                Cerrar();
            }
        }
        QVERIFY(conOrden >= 15);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // A stored stay from its search by keys alone: Enter in a criteria box
    // searches, Enter on the stay's row opens it for editing (the search
    // does not run again), and a double-click on the row does the same. Esc
    // in the picker of its admission date leaves the stored date in the box,
    // and Aceptar keeps it stored; nothing else of the row changes.
    void filaAbiertaYFechaGuardadaTrasEsc()
    {
        Cerrar();
        Asignar();
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        const QString leer = QStringLiteral(
            "SELECT f_fecha_ingreso, d_hora_ingreso, id_beneficio, id_parentesco, n_nro_historia_clinica, "
            "id_tipo_internacion, f_fecha_egreso, d_hora_egreso, n_activo FROM INTERNACION WHERE c_internacion = 10");
        const QVariantList antes = m_base->fila(leer);
        QCOMPARE(antes.value(0).toDate(), QDate(2024, 3, 1));
        InstalarSelectorFechaCG();
        for (const bool dobleClic : {false, true}) {
            auto *f = prueba::AbrirRegistro<frmPrestacionesInternacionABM>();
            QVERIFY(f);
            f->cmdBuscar_Click();
            prueba::Vaciar();
            QPointer<frmPrestacionesInternacionBusqueda> b =
                FormularioExistente<frmPrestacionesInternacionBusqueda>();
            QVERIFY(b);
            // Enter in the first criteria box runs the search.
            QWidget *criterio = QApplication::focusWidget();
            QVERIFY2(qobject_cast<QLineEdit *>(criterio) && b->isAncestorOf(criterio), qPrintable(Nombre(criterio)));
            QTest::keyClick(criterio, Qt::Key_Return);
            prueba::Vaciar();
            int fila = 0;
            for (int r = 1; r < b->FlgInternacion->Rows(); ++r)
                if (b->busqueda().ClaveFila(r).value(0).toLongLong() == 10)
                    fila = r;
            QVERIFY2(fila > 0, "Enter in a criteria box did not search");
            b->FlgInternacion->setFocus(Qt::TabFocusReason);
            b->FlgInternacion->setRow(fila);
            b->FlgInternacion->setRowSel(fila);
            int busquedas = 0;
            connect(b->cmdBuscar, &QPushButton::clicked, this, [&busquedas] { ++busquedas; });
            if (dobleClic) {
                const QRect celda = b->FlgInternacion->visualRect(b->FlgInternacion->model()->index(fila - 1, 0));
                QTest::mouseClick(b->FlgInternacion->viewport(), Qt::LeftButton, {}, celda.center());
                QTest::mouseDClick(b->FlgInternacion->viewport(), Qt::LeftButton, {}, celda.center());
            } else {
                QTest::keyClick(b->FlgInternacion, Qt::Key_Return);
            }
            prueba::Vaciar();
            QCOMPARE(busquedas, 0);
            f = FormularioExistente<frmPrestacionesInternacionABM>();
            QVERIFY2(f && f->intCodInternacion == 10, dobleClic ? "double-click" : "Enter");
            QCOMPARE(f->strAccion, QStringLiteral("Editar"));
            QCOMPARE(f->txtFecIngreso->Text(), QStringLiteral("01/03/2024"));
            // The picker opens on the stored day; Esc leaves it there.
            QString abierto;
            AlAbrirseElSelector([&abierto](EligeFechaCG *d) {
                abierto = d->lbFechactual->text() + QLatin1Char(' ') + d->MSFlexCalendar->Text();
                QTest::keyClick(d->MSFlexCalendar, Qt::Key_Escape);
            });
            f->Image1->click();
            prueba::Vaciar();
            QCOMPARE(abierto, QStringLiteral("Marzo 2024 1"));
            QCOMPARE(f->txtFecIngreso->Text(), QStringLiteral("01/03/2024"));
            // The main window active again, as the window manager leaves it.
            QApplication::setActiveWindow(f->window());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->txtFecIngreso));
            f->cmdAceptar->click();
            prueba::Vaciar();
            QCOMPARE(m_base->fila(leer), antes);
            Cerrar();
        }
        InstalarSelectorFecha({});
    }

    // In every window, with each tab shown, a picture button beside a field
    // is the clerk's from the keyboard: Tab from the field lands on it, and
    // Space and Enter there press it; F4 and Alt+Down in a date box open the
    // calendar on the box's day, and in a box beside a magnifier its search;
    // a calendar left with Esc changes nothing.
    void botonesJuntoACampos()
    {
        std::optional<QDate> respuesta;
        QList<QDate> pedidos;
        InstalarSelectorFecha([&] {
            pedidos << DiaInicialDelSelector();
            return respuesta;
        });
        QStringList fallas;
        int calendarios = 0, lupas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            bool abrioOtra = false;
            EnCadaPestana(v, [&](const QString &pestana) {
                if (abrioOtra || !v || !v->isEnabled())
                    return;
                const QString donde = pestana.isEmpty() ? nombre : nombre + QLatin1Char('/') + pestana;
                for (const BotonJunto &par : BotonesJuntoACampos(v)) {
                    if (!v || !v->Marco()->isEnabled() || !par.campo->isEnabled() || !par.boton->isEnabled())
                        break;
                    const QString que = donde + QLatin1Char(' ') + Nombre(par.boton);
                    par.campo->setFocus(Qt::TabFocusReason);
                    prueba::Vaciar();
                    if (QApplication::focusWidget() != par.campo)
                        continue; // a field the window keeps from the keys
                    Pulsar(Qt::Key_Tab, {});
                    if (QApplication::focusWidget() != par.boton) {
                        fallas << que + QStringLiteral(": Tab from %1 goes to %2")
                                            .arg(Nombre(par.campo), Nombre(QApplication::focusWidget()));
                        continue;
                    }
                    auto *fecha = qobject_cast<CajaMascara *>(par.campo);
                    if (fecha && fecha->Separadores().contains(QLatin1Char('/'))) {
                        ++calendarios;
                        static_cast<QLineEdit *>(fecha)->setText(QStringLiteral("05/02/2024"));
                        const QString antes = static_cast<QLineEdit *>(fecha)->text();
                        pedidos.clear();
                        respuesta.reset();
                        Pulsar(Qt::Key_Space, {});
                        par.boton->setFocus(Qt::TabFocusReason);
                        Pulsar(Qt::Key_Return, {});
                        for (auto [tecla, mods] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers{}},
                                                   std::pair{Qt::Key_Down, Qt::KeyboardModifiers{Qt::AltModifier}}}) {
                            par.campo->setFocus(Qt::TabFocusReason);
                            QTest::keyClick(par.campo, tecla, mods);
                            prueba::Vaciar();
                        }
                        if (pedidos != QList<QDate>(4, QDate(2024, 2, 5)))
                        {
                            QStringList dias;
                            for (const QDate &d : pedidos)
                                dias << d.toString(Qt::ISODate);
                            fallas << que + QStringLiteral(": Space, Enter, F4, Alt+Down asked the calendar for [%1]")
                                                .arg(dias.join(QLatin1Char(',')));
                        }
                        if (static_cast<QLineEdit *>(fecha)->text() != antes)
                            fallas << que + QStringLiteral(": a calendar left without a day wrote ") +
                                          static_cast<QLineEdit *>(fecha)->text();
                        respuesta = QDate(2024, 7, 9);
                        par.campo->setFocus(Qt::TabFocusReason);
                        QTest::keyClick(par.campo, Qt::Key_F4);
                        prueba::Vaciar();
                        respuesta.reset();
                        if (!static_cast<QLineEdit *>(fecha)->text().startsWith(QStringLiteral("09/07/2024")))
                            fallas << que + QStringLiteral(": the day chosen by F4 is not in the box: ") +
                                          static_cast<QLineEdit *>(fecha)->text();
                        continue;
                    }
                    if (qobject_cast<QComboBox *>(par.campo))
                        continue; // a drop-down's F4 opens its own list
                    // A magnifier's search may disable the window: the last
                    // check of the window.
                    ++lupas;
                    QSignalSpy pulsado(par.boton, &QAbstractButton::clicked);
                    par.campo->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(par.campo, Qt::Key_F4);
                    prueba::Vaciar();
                    if (pulsado.count() != 1)
                        fallas << que + QStringLiteral(": F4 in %1 pressed it %2 times")
                                            .arg(Nombre(par.campo))
                                            .arg(pulsado.count());
                    abrioOtra = true;
                    return;
                }
            });
            Cerrar();
        }
        InstalarSelectorFecha({});
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
        QVERIFY(calendarios >= 20);
        QVERIFY(lupas >= 5);
    }

    // In every window, with each tab shown, a box with a search beside it (a
    // code, a description, a medicine's name) is looked up from the keyboard:
    // Tab from the box reaches its search, and Enter in the box presses the
    // search once and never the window's default button (Aceptar would save
    // the record without what was typed, or refuse it). Every code pair of a
    // window does so, and the boxes of the table below are among them.
    void busquedasConEnter()
    {
        QStringList fallas;
        QSet<QString> probadas;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            EnCadaPestana(v, [&](const QString &pestana) {
                if (!v || v->Cerrada())
                    return;
                const QString donde = pestana.isEmpty() ? nombre : nombre + QLatin1Char('/') + pestana;
                for (ParCodigo *par : v->findChildren<ParCodigo *>())
                    for (QWidget *caja : {static_cast<QWidget *>(par->cboCodigo()), static_cast<QWidget *>(par->cboDescripcion())})
                        if (caja->isVisible() && !BusquedaConEnter(caja) && par->BotonBusqueda(caja))
                            fallas << donde + QStringLiteral(": Enter in %1 searches nothing").arg(Nombre(caja));
                // A search may fill or drop lists: the boxes are taken first.
                QList<std::pair<QPointer<QWidget>, QPointer<QAbstractButton>>> cajas;
                for (QWidget *caja : v->findChildren<QWidget *>())
                    if (QAbstractButton *busca = BusquedaConEnter(caja))
                        cajas.append({caja, busca});
                for (const auto &[caja, busca] : cajas) {
                    if (!caja || !busca || !caja->isVisible() || !caja->isEnabled() || !busca->isVisible() ||
                        !busca->isEnabled() || !v || !v->isEnabled())
                        continue;
                    const QString que = donde + QLatin1Char(' ') + Nombre(caja);
                    caja->setFocus(Qt::TabFocusReason);
                    prueba::Vaciar();
                    if (QApplication::focusWidget() != caja)
                        continue;
                    probadas.insert(nombre + QLatin1Char('.') + caja->objectName());
                    Pulsar(Qt::Key_Tab, {});
                    if (QApplication::focusWidget() != busca)
                        fallas << que + QStringLiteral(": Tab goes to %1, not to %2")
                                            .arg(Nombre(QApplication::focusWidget()), Nombre(busca));
                    QSignalSpy buscada(busca.data(), &QAbstractButton::clicked);
                    int porDefecto = 0;
                    QMetaObject::Connection c;
                    if (QAbstractButton *d = v->BotonPorDefecto())
                        c = connect(d, &QAbstractButton::clicked, this, [&porDefecto] { ++porDefecto; });
                    caja->setFocus(Qt::TabFocusReason);
                    prueba::Vaciar();
                    Pulsar(Qt::Key_Return, {});
                    disconnect(c);
                    if (buscada.count() != 1 || porDefecto)
                        fallas << que + QStringLiteral(": Enter pressed the search %1 times, the default button %2")
                                            .arg(buscada.count())
                                            .arg(porDefecto);
                    if (QWidget *lista = QApplication::activePopupWidget())
                        lista->close();
                    prueba::Vaciar();
                }
            });
            Cerrar();
        }
        const char *esperadas[] = {"frmTraslado.cboCodigo",
                                   "frmTraslado.CboDescripcion",
                                   "frmTraslado.cboDiagnostico",
                                   "frmTraslado.CboDescriDiagno",
                                   "frmDiagnosticosABM.cboCodigo",
                                   "frmDiagnosticosABM.CboDescripcion",
                                   "frmPracticasRealizadasABM.cboCodigo",
                                   "frmPrestacionesIntPracSol.CboDescripcion"};
        for (const char *e : esperadas)
            if (!probadas.contains(QString::fromUtf8(e)))
                fallas << QStringLiteral("%1 not tried").arg(QString::fromUtf8(e));
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // The visit by keys alone: Tab from the document number to its
    // magnifier and Enter open the beneficiary search over the visit; F4 in
    // the benefit number does the same.
    void visitaAbreLaBusquedaDeAfiliadosPorTeclado()
    {
        for (const bool conF4 : {false, true}) {
            Cerrar();
            Asignar();
            QVERIFY(AbrirVentana(QStringLiteral("frmPrestacionesAmbulatorioABM")));
            prueba::Vaciar();
            QPointer<VentanaMdi> visita = prueba::VentanaAbierta(QStringLiteral("frmPrestacionesAmbulatorioABM"));
            QVERIFY(visita);
            auto *campo = visita->findChild<QLineEdit *>(conF4 ? QStringLiteral("cboBeneficio")
                                                                : QStringLiteral("txtNroDoc"));
            QVERIFY(campo);
            campo->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            if (conF4) {
                Pulsar(Qt::Key_F4, {});
            } else {
                Pulsar(Qt::Key_Tab, {});
                QCOMPARE(Nombre(QApplication::focusWidget()), QStringLiteral("QToolButton CmdBusca(1)"));
                Pulsar(Qt::Key_Return, {});
            }
            QPointer<VentanaMdi> selector = prueba::VentanaAbierta(QStringLiteral("frmAfiliadoBusquedaGral"));
            QVERIFY2(selector, conF4 ? "F4" : "Enter");
            QVERIFY(!visita->Marco()->isEnabled());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            prueba::Vaciar();
            QVERIFY(!selector);
            QVERIFY(visita->Marco()->isEnabled());
        }
        Cerrar();
    }

    // Pickers give their window back: the beneficiary search closed with
    // Esc from a visit (the start panel open behind) leaves the visit in
    // front and active, the keys in the field the clerk was in; a search of
    // the menu closed over the assignment window gives that window back,
    // active, its focus where it was.
    void alCerrarUnSelectorVuelveLaVentana()
    {
        Cerrar();
        Asignar();
        QApplication::setActiveWindow(VentanaPrincipal());
        QVERIFY(AbrirVentana(QStringLiteral("FrmInicio")));
        QVERIFY(AbrirVentana(QStringLiteral("frmPrestacionesAmbulatorioABM")));
        prueba::Vaciar();
        QPointer<VentanaMdi> visita = prueba::VentanaAbierta(QStringLiteral("frmPrestacionesAmbulatorioABM"));
        QVERIFY(visita);
        auto *beneficio = visita->findChild<QLineEdit *>(QStringLiteral("cboBeneficio"));
        QVERIFY(beneficio);
        beneficio->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        auto *busca = visita->findChild<QAbstractButton *>(QStringLiteral("CmdBusca(1)"));
        QVERIFY(busca);
        busca->click();
        prueba::Vaciar();
        QPointer<VentanaMdi> selector = prueba::VentanaAbierta(QStringLiteral("frmAfiliadoBusquedaGral"));
        QVERIFY(selector);
        QVERIFY(!visita->Marco()->isEnabled());
        QVERIFY2(QApplication::focusWidget() && selector->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(Nombre(QApplication::focusWidget())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        prueba::Vaciar();
        QVERIFY2(!selector, "Esc left the beneficiary search open");
        QVERIFY(visita->Marco()->isEnabled());
        QCOMPARE(AreaMdi()->activeSubWindow(), visita->Marco());
        QCOMPARE(EnFrente(), visita->Marco());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(beneficio));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
        QCOMPARE(beneficio->text(), QStringLiteral("6"));
        Cerrar();

        QVERIFY(AbrirVentana(QStringLiteral("frmAsignarRed")));
        prueba::Vaciar();
        QPointer<VentanaMdi> asignacion = prueba::VentanaAbierta(QStringLiteral("frmAsignarRed"));
        QVERIFY(asignacion);
        QWidget *campo = PrimerCampo(asignacion);
        QVERIFY(campo);
        MDIFormPrincipal::Existente()->BuscaDiag->trigger();
        prueba::Vaciar();
        QPointer<VentanaMdi> pd = prueba::VentanaAbierta(QStringLiteral("FrmBusquedaPD"));
        QVERIFY(pd);
        QVERIFY2(QApplication::focusWidget() && pd->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(Nombre(QApplication::focusWidget())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        prueba::Vaciar();
        QVERIFY(!pd);
        QCOMPARE(AreaMdi()->activeSubWindow(), asignacion->Marco());
        QCOMPARE(QApplication::focusWidget(), campo);
        Cerrar();
    }

    // A name longer than its box shows its beginning: written by a hand-over
    // as a plain line edit's text, or left by the clerk after typing at its
    // end; a message box taking the focus for a moment moves nothing.
    void cajaLargaMuestraSuComienzo()
    {
        QWidget ventana;
        auto *caja = new CajaTexto(&ventana);
        auto *otra = new QLineEdit(&ventana);
        auto *capa = new QVBoxLayout(&ventana);
        capa->addWidget(caja);
        capa->addWidget(otra);
        caja->setFixedWidth(60);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        otra->setFocus(Qt::TabFocusReason);
        const QString nombre = QStringLiteral("D'ANGELO BUSTAMANTE, MARIA DE LAS MERCEDES");
        static_cast<QLineEdit *>(caja)->setText(nombre);
        prueba::Vaciar();
        QCOMPARE(caja->cursorPosition(), 0);
        caja->setFocus(Qt::TabFocusReason);
        QTest::keyClick(caja, Qt::Key_End);
        QTest::keyClicks(caja, QStringLiteral(" Y"));
        QCOMPARE(caja->cursorPosition(), int(nombre.size()) + 2);
        QFocusEvent pasajera(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(caja, &pasajera);
        QCOMPARE(caja->cursorPosition(), int(nombre.size()) + 2);
        otra->setFocus(Qt::TabFocusReason);
        QCOMPARE(caja->cursorPosition(), 0);
        QCOMPARE(caja->text(), nombre + QStringLiteral(" Y"));
    }
};

QTEST_MAIN(TestTeclado)
#include "test_teclado.moc"

// A clerk without a mouse, in every child window of the program, against the
// real server: Ctrl+Tab and Ctrl+PageDown (Shift, or PageUp, back) go along
// the tabs wherever the focus is inside the window and never to another child
// window, while a window without tabs still hands Ctrl+Tab to the MDI area;
// Ctrl+F4 closes the active child from any control (a window without close
// box stays), a record opened over its list first; Esc closes a picker
// without Cerrar, presses a cancel button, and only closes an open drop-down.

#include "core/ui/ventanamdi.h"
#include "core/ui/cajamascara.h"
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
#include <QCheckBox>
#include <QComboBox>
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
        // "&Red/Prestador" and "P&restaciones" share the letter: each Alt+R
        // goes on to the next of them.
        QMenu *menu = nullptr;
        QStringList abiertos;
        for (int vez = 0; vez < 3; ++vez) {
            QWidget *f = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                         : QApplication::focusWidget()      ? QApplication::focusWidget()
                                                            : p;
            QTest::keyClick(f, Qt::Key_R, Qt::AltModifier);
            prueba::Vaciar();
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            abiertos << (menu ? menu->title() : QStringLiteral("(none)"));
            if (menu && menu->title() == QLatin1String("P&restaciones"))
                break;
        }
        QVERIFY2(menu && menu->title() == QLatin1String("P&restaciones"),
                 qPrintable(abiertos.join(QStringLiteral(", "))));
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
        QWidget *primero = QApplication::focusWidget();
        QVERIFY2(primero && v->isAncestorOf(primero), qPrintable(Nombre(primero)));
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
    // alone (the Fondo behind stays); one without close box stays open.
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
                const bool sinCierre = v->SinBotonCerrar();
                Pulsar(Qt::Key_F4, Qt::ControlModifier);
                ++probadas;
                const bool abierta = v && !v->Cerrada();
                if (sinCierre && !abierta)
                    fallas << QStringLiteral("%1: Ctrl+F4 on a %2 closed a window without close box")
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
            nuevo->click();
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
            } else if (!lista->Marco()->isEnabled() || AreaMdi()->activeSubWindow() != lista->Marco()) {
                fallas << nombre + QStringLiteral(": the list is not back, enabled and active");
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
};

QTEST_MAIN(TestTeclado)
#include "test_teclado.moc"

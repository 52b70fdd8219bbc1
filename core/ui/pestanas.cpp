#include "core/ui/pestanas.h"

#include "core/ui/grilla.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QVariant>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

namespace vrd {

namespace {

bool Usable(const QTabBar *barra, int i)
{
    return barra->isTabEnabled(i) && barra->isTabVisible(i);
}

// The first control of the page that Tab reaches and that shows the focus:
// a grid without rows has nothing to show it on, its page's commands come
// first then.
QWidget *PrimerControlDe(QWidget *pagina)
{
    QWidget *primero = nullptr;
    for (QWidget *w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        if (!pagina->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(pagina) ||
            !w->isEnabled() || w->focusProxy())
            continue;
        if (auto *g = qobject_cast<Grilla *>(w);
            g && (g->Rows() <= g->FixedRows() || (g->Rows() == 2 && g->TextMatrix(1, 0).trimmed().isEmpty()))) {
            if (!primero)
                primero = w;
            continue;
        }
        return w;
    }
    return primero;
}

void Pasar(QTabWidget *pestanas, int paso)
{
    const int n = pestanas->count();
    int i = pestanas->currentIndex();
    // The focus on the page that goes would drop to wherever the stack puts
    // it, unseen: it goes to the new page's first control, as Tab reaches it.
    QWidget *foco = QApplication::focusWidget();
    QWidget *antes = pestanas->currentWidget();
    const bool enLaPagina = foco && antes && antes->isAncestorOf(foco);
    for (int vuelta = 0; vuelta < n; ++vuelta) {
        i = (i + paso + n) % n;
        if (!Usable(pestanas->tabBar(), i))
            continue;
        // Off the page first, so that the stack does not place it itself:
        // the control then gets it as Tab gives it (a list chooses its row).
        if (enLaPagina)
            pestanas->tabBar()->setFocus(Qt::TabFocusReason);
        pestanas->setCurrentIndex(i);
        if (enLaPagina)
            if (QWidget *primero = PrimerControlDe(pestanas->currentWidget()))
                primero->setFocus(Qt::TabFocusReason);
        return;
    }
}

// The tab bar's own arrows and wheel go to the next enabled tab, hidden ones
// included: a hidden tab's page would show with no tab selected. They go to
// the next usable tab instead, stopping at the ends as the bar does.
class FlechasDeLaBarra : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *barra = static_cast<QTabBar *>(objeto);
        int paso = 0;
        if (evento->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(evento);
            const bool alReves = barra->isRightToLeft();
            if (k->key() == (alReves ? Qt::Key_Right : Qt::Key_Left))
                paso = -1;
            else if (k->key() == (alReves ? Qt::Key_Left : Qt::Key_Right))
                paso = 1;
            else
                return false;
        } else if (evento->type() == QEvent::Wheel) {
            const QPoint giro = static_cast<QWheelEvent *>(evento)->angleDelta();
            const int d = qAbs(giro.y()) >= qAbs(giro.x()) ? giro.y() : giro.x();
            if (d == 0)
                return true;
            paso = d > 0 ? -1 : 1;
        } else {
            return false;
        }
        for (int i = barra->currentIndex() + paso; i >= 0 && i < barra->count(); i += paso)
            if (Usable(barra, i)) {
                barra->setCurrentIndex(i);
                break;
            }
        evento->accept();
        return true;
    }
};

} // namespace

void PestanasConTeclado(QTabWidget *pestanas, QWidget *ventana)
{
    // Twice the same keys would be ambiguous, and then neither works.
    static const char *const kConTeclado = "vrdPestanasConTeclado";
    if (pestanas->property(kConTeclado).toBool())
        return;
    pestanas->setProperty(kConTeclado, true);
    pestanas->tabBar()->installEventFilter(new FlechasDeLaBarra(pestanas->tabBar()));
    const QPointer<QTabWidget> p = pestanas;
    auto atajo = [&](QKeyCombination tecla, int paso) {
        auto *s = new QShortcut(QKeySequence(tecla), ventana);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        auto pasar = [p, paso] {
            if (p && p->isEnabled())
                Pasar(p, paso);
        };
        QObject::connect(s, &QShortcut::activated, pestanas, pasar);
        // An X keyboard gives Ctrl+Shift+Tab both as Backtab and as Tab with
        // those modifiers: two of these keys match one press, which Qt then
        // reports as ambiguous, to one of them. Each spelling of a direction
        // goes the same way, so that one goes.
        QObject::connect(s, &QShortcut::activatedAmbiguously, pestanas, pasar);
    };
    atajo(Qt::CTRL | Qt::Key_Tab, 1);
    atajo(Qt::CTRL | Qt::Key_PageDown, 1);
    // Shift+Tab arrives as Backtab, with or without Shift among its modifiers.
    atajo(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1);
    atajo(Qt::CTRL | Qt::Key_Backtab, -1);
    atajo(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
    atajo(Qt::CTRL | Qt::Key_PageUp, -1);
}

void PestanasDeLaVentanaConTeclado(QWidget *ventana)
{
    const QList<QTabWidget *> todas = ventana->findChildren<QTabWidget *>();
    for (QTabWidget *t : todas)
        // A single tab has nowhere to go: Ctrl+Tab stays the area's, to the
        // next child window.
        if (t->count() > 1)
            PestanasConTeclado(t, todas.size() == 1 ? ventana : static_cast<QWidget *>(t));
}

} // namespace vrd

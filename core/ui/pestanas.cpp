#include "core/ui/pestanas.h"

#include <QKeySequence>
#include <QList>
#include <QVariant>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace vrd {

namespace {

void Pasar(QTabWidget *pestanas, int paso)
{
    const int n = pestanas->count();
    int i = pestanas->currentIndex();
    for (int vuelta = 0; vuelta < n; ++vuelta) {
        i = (i + paso + n) % n;
        if (pestanas->isTabEnabled(i) && pestanas->isTabVisible(i)) {
            pestanas->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

void PestanasConTeclado(QTabWidget *pestanas, QWidget *ventana)
{
    // Twice the same keys would be ambiguous, and then neither works.
    static const char *const kConTeclado = "vrdPestanasConTeclado";
    if (pestanas->property(kConTeclado).toBool())
        return;
    pestanas->setProperty(kConTeclado, true);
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

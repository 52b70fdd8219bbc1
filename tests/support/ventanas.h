#pragma once
// What the window tests share: a stand-in main window whose MDI area the child
// windows open in, and letting closed windows go before a test looks for them.

#include "core/ui/ventanamdi.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>

namespace vrd::prueba {

// Gives the main window an MDI area and makes it the area windows open in.
inline QMdiArea *PrepararPrincipal(QMainWindow &principal)
{
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.resize(1024, 700);
    FijarAreaMdi(area);
    return area;
}

// Deletes the windows that closed (their deleteLater) and runs pending events.
inline void Vaciar()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace vrd::prueba

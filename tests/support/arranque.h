#pragma once
// What the window tests of the provider side repeat to start: the main window
// the forms open inside, shown and active, and the working values of user 1
// at mouth 1 of provider 5 in network 0 that every case starts from.
//
// Header only, like tablas.h: it needs nothing vrd_testsupport does not have.

#include "core/valores.h"
#include "tests/support/asignacion.h"
#include "tests/support/ventanas.h"

#include <QMainWindow>
#include <QtTest>

namespace vrd::prueba {

// Prepares the main window, shows it, asks for it to be the active one and
// waits until it is; false when it never becomes active. The request is what
// a window manager would do on its own: on a bare X display (a virtual one
// without a window manager) nothing else activates a shown window.
[[nodiscard]] inline bool AbrirPrincipal(QMainWindow &principal)
{
    PrepararPrincipal(principal);
    principal.show();
    principal.activateWindow();
    return QTest::qWaitForWindowActive(&principal);
}

// The working values every case starts from, after whatever the test set
// before is forgotten.
inline void ValoresDeUsuario1()
{
    ReiniciarValoresTrabajo();
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
    FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
    FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
}

} // namespace vrd::prueba

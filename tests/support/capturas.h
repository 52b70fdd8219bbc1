#pragma once
// Pictures of the screen for looking at a window as a clerk sees it.
//
// Header only: it needs nothing vrd_testsupport does not have.

#include "tests/support/ventanas.h"

#include <QDir>
#include <QProcess>
#include <QString>

namespace vrd::prueba {

// With VRD_CAPTURAS naming a folder, a picture of the whole screen (the
// display the tests run on, e.g. a virtual one) saved there as nombre.png
// once the layouts have settled. Nothing without it.
inline void CapturaDePantalla(const QString &nombre)
{
    const QString carpeta = qEnvironmentVariable("VRD_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    AsentarDisposiciones();
    QDir().mkpath(carpeta);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png")});
}

} // namespace vrd::prueba

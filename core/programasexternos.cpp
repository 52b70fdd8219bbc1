#include "core/programasexternos.h"

#include "core/config.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace vrd {

namespace {
// The full path of a program given by name or path, or the empty text when it
// is not there or cannot be run.
QString Instalado(const QString &programa)
{
    const QString p = programa.trimmed();
    if (p.isEmpty())
        return QString();
    if (p.contains(QLatin1Char('/'))) {
        const QFileInfo archivo(p);
        return archivo.isFile() && archivo.isExecutable() ? archivo.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(p);
}
} // namespace

QString BuscarProgramaExterno(const QString &claveConfig, const QStringList &conocidos)
{
    const QString configurado =
        Instalado(LeerArchivoConfig(RutaArchivoConfig(), QStringLiteral("Programas"), claveConfig));
    if (!configurado.isEmpty())
        return configurado;
    for (const QString &nombre : conocidos) {
        const QString ruta = Instalado(nombre);
        if (!ruta.isEmpty())
            return ruta;
    }
    return QString();
}

} // namespace vrd

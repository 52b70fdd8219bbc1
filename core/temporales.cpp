/*
 * Creates and deletes uniquely named folders, recording the path of each live one in a
 * mutex-guarded set so that a single call can delete them without their destructors.
 */
#include "core/temporales.h"

#include "core/errores.h"

#include <QDir>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>

namespace vrd {

namespace {
QMutex g_mutex;
// Built on first call; callers hold g_mutex while using the reference.
QSet<QString> &Abiertas()
{
    static QSet<QString> abiertas;
    return abiertas;
}
} // namespace

CarpetaTemporal::CarpetaTemporal(const QString &dentroDe)
{
    const QString padre = dentroDe.isEmpty() ? QDir::tempPath() : dentroDe;
    QTemporaryDir dir(QDir(padre).filePath(QStringLiteral("vrd-XXXXXX")));
    if (!dir.isValid()) {
        // A throw here leaves nothing registered, and the destructor will not run.
        if (!QDir(padre).exists())
            throw ErrorVrd{76, QStringLiteral("No se ha encontrado la ruta de acceso: ") + padre};
        throw ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + dir.errorString()};
    }
    // The object owns the folder from here; QTemporaryDir only made it (0700).
    dir.setAutoRemove(false);
    m_ruta = dir.path();
    QMutexLocker l(&g_mutex);
    Abiertas().insert(m_ruta);
}

CarpetaTemporal::~CarpetaTemporal()
{
    {
        // The lock covers only the set, so a slow deletion does not block other threads.
        QMutexLocker l(&g_mutex);
        Abiertas().remove(m_ruta);
    }
    QDir(m_ruta).removeRecursively();
}

QString CarpetaTemporal::ruta() const
{
    return m_ruta;
}

QString CarpetaTemporal::Ruta(const QString &nombre) const
{
    return QDir(m_ruta).filePath(nombre);
}

void BorrarCarpetasTemporales()
{
    // Paths stay in the set; a destructor running later just finds its folder gone.
    QMutexLocker l(&g_mutex);
    for (const QString &r : std::as_const(Abiertas()))
        QDir(r).removeRecursively();
}

} // namespace vrd

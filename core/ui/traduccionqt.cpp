/*
 * Makes one attempt to load Qt's catalogue and keeps its outcome.
 */
#include "core/ui/traduccionqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vrd {

bool InstalarTraduccionQt()
{
    // The first call must come after the application object exists, since a failed attempt is kept
    // and not retried.
    static const bool instalada = [] {
        auto *traductor = new QTranslator(QCoreApplication::instance());
        if (!traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete traductor;
            return false;
        }
        return QCoreApplication::installTranslator(traductor);
    }();
    return instalada;
}

} // namespace vrd

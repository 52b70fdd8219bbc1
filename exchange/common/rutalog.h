#pragma once
// The log files of an import run: the importer's prefix, the run's start
// minute "dd-mm-yyyy_hh-mm" and the extension, in the log folder. A run that
// starts in the minute of an earlier one that left its files gets "-2" (then
// "-3", ...) after the minute, so every run writes files of its own and no
// run's entries land in another's.
//
//   const QStringList rutas = RutasLogCorrida(carpeta, Ahora(), {{"EMU-IMP-", ".LOG"}, {"EMU-", ".WAR"}});

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vrd {

struct NombreLog {
    QString prefijo;
    QString extension; // with its dot: ".LOG"
};

// One path per name, all with the same suffix: the first suffix ("", "-2",
// "-3", ...) under which none of the files exists yet.
QStringList RutasLogCorrida(const QString &carpeta, const QDateTime &inicio, const QList<NombreLog> &nombres);

} // namespace vrd

/*
 * Finds log paths for a run by trying suffixes until no file of the whole set exists; it creates
 * nothing.
 */
#include "exchange/common/rutalog.h"

#include <QDir>
#include <QFile>

namespace vrd {

QStringList RutasLogCorrida(const QString &carpeta, const QDateTime &inicio, const QList<NombreLog> &nombres)
{
    const QDir dir(carpeta);
    const QString marca = inicio.toString(QStringLiteral("dd-MM-yyyy_hh-mm"));
    QString sufijo;
    for (int n = 2;; ++n) {
        QStringList rutas;
        bool libres = true;
        for (const NombreLog &nombre : nombres) {
            rutas << dir.filePath(nombre.prefijo + marca + sufijo + nombre.extension);
            libres = libres && !QFile::exists(rutas.last());
        }
        if (libres)
            return rutas;
        // One taken name moves the whole set on, so the files of a run share their suffix: none,
        // then "-2", then "-3".
        sufijo = QStringLiteral("-%1").arg(n);
    }
}

} // namespace vrd

/*
 * Packs an export's text file by running the archiver as a child process and then judging the
 * outcome. Success needs a normal end, exit code 0 and the archive on disk; otherwise whatever was
 * left under its name is removed.
 */
#include "exchange/archivador.h"

#include "core/programasexternos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace vrd {

QString NombreArchivoRar(const QString &nombreTxt)
{
    QString base = nombreTxt;
    // "DATOS.TXT" gives "DATOS.rar"; a name without that ending just gains ".rar".
    if (base.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral(".rar");
}

ResultadoArchivo ArchivarExportacion(const QString &carpeta, const QString &nombreTxt,
                                     const std::function<void()> &servir)
{
    const QString programa = BuscarProgramaExterno(QStringLiteral("Archivador"), {QStringLiteral("rar")});
    if (programa.isEmpty())
        return ResultadoArchivo::SinArchivador;
    const QString nombreRar = NombreArchivoRar(nombreTxt);
    const QString rutaRar = QDir(carpeta).filePath(nombreRar);
    // An archive of an earlier try must not pass for this one.
    QFile::remove(rutaRar);

    QProcess proceso;
    proceso.setWorkingDirectory(carpeta);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.start(programa, {QStringLiteral("a"), nombreRar, nombreTxt});
    // A start that fails or takes over 10 seconds skips the loop and ends in the failure branch.
    bool termino = proceso.waitForStarted(10000);
    while (termino && proceso.state() != QProcess::NotRunning) {
        if (proceso.waitForFinished(50))
            break;
        if (servir)
            servir();
        else
            QCoreApplication::processEvents();
    }
    const bool bien = termino && proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0 &&
                      QFileInfo(rutaRar).isFile();
    if (!bien) {
        // After a start that timed out the process may still come up; it is ended before the
        // removal, or it could write the archive again.
        if (proceso.state() != QProcess::NotRunning) {
            proceso.kill();
            proceso.waitForFinished(5000);
        }
        QFile::remove(rutaRar);
        return ResultadoArchivo::Fallido;
    }
    return ResultadoArchivo::Archivado;
}

} // namespace vrd

#pragma once
// The archive of an export file: "rar a <name>.rar <name>.txt" run in the export
// folder when the archiver is installed (found by BuscarProgramaExterno under
// the configuration key Archivador, else "rar" on the search path). The program
// gets its arguments as a list, never through a shell or a batch file, so
// blanks and other characters in the names arrive whole. The caller's events
// keep running while it waits.

#include <QString>
#include <functional>

namespace vrd {

enum class ResultadoArchivo {
    Archivado,     // exit 0 and the archive is there
    SinArchivador, // not installed
    Fallido,       // did not start, failed or left no archive; nothing remains under the archive's name
};

// The archive's name beside the text file: its ".txt" ending replaced by ".rar".
QString NombreArchivoRar(const QString &nombreTxt);

// servir runs about every 50 ms while the archiver works (may be empty).
ResultadoArchivo ArchivarExportacion(const QString &carpeta, const QString &nombreTxt,
                                     const std::function<void()> &servir = {});

} // namespace vrd

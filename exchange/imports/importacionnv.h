#pragma once
// The catalogue import: a text file of table sections (a line without ";"
// names the table, the lines after it are its rows, "[borrar]" rows mark rows
// to deactivate) loaded into the nomenclator, vademecum and code tables, each
// section by one LOCAL bulk load. Everything the run does is logged under
// "ErrLog" in the program's folder ("IMP-NV-dd-mm-yyyy_hh-mm.LOG").
//
// Only the schema's catalogue and code tables can be named (TablasCatalogo);
// any other name ends the run as a general failure before a file, a delete or
// a load uses it. Rows the bulk load leaves out or changes (an existing key,
// a value converted or cut) are counted and logged under "FILAS OMITIDAS: ".
//
//   ImportacionNV imp({.archivo = ruta});
//   imp.alAvanzar = [&](const QString &estado) { Label2->setText(estado); ... };
//   imp.Ejecutar();

#include "core/errores.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vrd {

struct OpcionesNV {
    QString archivo;
    QString cadenaConexion; // empty: the configuration file's
};

class ImportacionNV {
public:
    enum class Resultado {
        SinArchivo, // no file chosen: nothing happened
        Suspendido, // the file is missing or empty, or no line of it could be used
        EnCurso,    // another workstation's run holds the turn: nothing started
        Terminado,
        Fallo,      // a general failure ended the run (logged and shown)
    };

    explicit ImportacionNV(OpcionesNV opciones);

    // After each section loaded, with the status line's text.
    std::function<void(const QString &estado)> alAvanzar;

    // Runs the import, showing its boxes through MsgBox. A general failure is
    // logged, shown and then thrown (ErrorVrd) for the window's error routine.
    Resultado Ejecutar();

    QString RutaLog() const { return m_rutaLog; }

    // The tables a catalogue file may name, in upper case.
    static const QStringList &TablasCatalogo();
    // The canonical name of a table line's name (letter case and surrounding
    // blanks ignored), or the empty text when it is not one of them.
    static QString TablaPermitida(const QString &nombre);

private:
    // Shows and logs the failure, throws it.
    [[noreturn]] void Fallar(const ErrorVrd &error);
    OpcionesNV m_op;
    QString m_rutaLog;
};

} // namespace vrd

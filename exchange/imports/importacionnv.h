#pragma once
// The catalogue import: a text file of table sections (a line without ";"
// names the table, the lines after it are its rows, "[borrar]" rows mark rows
// to deactivate) loaded into the nomenclator, vademecum and code tables, each
// section a piece of rows at a time, one LOCAL bulk load a piece: memory does
// not grow with the section. Everything the run does is logged under
// "ErrLog" in the program's folder ("IMP-NV-dd-mm-yyyy_hh-mm.LOG"; the dates
// in it written dd/mm/yyyy).
//
// Only the schema's catalogue and code tables can be named (TablasCatalogo);
// any other name ends the run as a general failure before a file, a delete or
// a load uses it. A blank line ends no section. Every line that is not stored
// or applied is logged with its number: rows before the first table line,
// row and delete lines whose field count is not their table's, a value the
// server would store changed (a text longer than its column, NULL where the
// column takes none, a number out of its column's range or no number, an
// impossible date; judged by the column's type), control characters inside a
// line, a key or NOT NULL text column given blanks only, failed deletes, a
// key an earlier line of the file gave; the end box then warns. Each piece's
// load and each delete line is one save of the core save runner: a deadlock
// or a lock another workstation holds past the wait runs it again, and its
// boxes come once nothing is locked. A load or delete whose COMMIT's answer
// was lost and whose fate could not be learnt stops the run: its lines are
// logged as of unknown fate, never as not stored, and the workstation's next
// save learns that fate. A load refused for a cause of its own (other than
// a row naming one that is not stored) stops the run too, its lines logged
// as not imported. However a run stops, each line is named once: a line
// read and refused is never named again among the lines not read. Rows the
// bulk load leaves out (an existing key) are logged under
// "FILAS OMITIDAS: " (the box warns when the table's row holds other
// values than the line), rows it stored with a value it changed under
// "FILAS GUARDADAS CON CAMBIOS: " (the box warns). A section's delete lines
// are applied after its rows are loaded, so the file's last word on a row
// holds; one that changed no row is logged under "NO SE ELIMINO" (the box
// warns when the table still holds its key active). A file saved in UTF-8 is
// refused before anything.
//
// The file is read a section at a time by LeerCatalogo (lectorcatalogo.h):
// its delete lines first, then its rows in pieces, each loaded as it is read
// with the reckoning of cargacatalogo.h; the delete lines after the last.
//
//   ImportacionNV imp({.archivo = ruta});
//   imp.alAvanzar = [&](const QString &estado) { Label2->setText(estado); ... };
//   imp.alEsperar = [&](const EsperaNV &e) { ...; repaint };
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

// The pause after a section's load, as a window shows it.
struct EsperaNV {
    QString tabla;       // the table just loaded, as the file names it
    qint64 linea = 0;    // the file's lines read so far
    qint64 lineas = 0;   // the file's lines
    qint64 faltanMs = 0; // what is left of the pause
};

class ImportacionNV {
public:
    enum class Resultado {
        SinArchivo, // no file chosen: nothing happened
        Suspendido, // the file is missing or empty, or no line of it could be used
        EnCurso,    // another workstation's run holds the turn: nothing started
        Terminado,
        Fallo, // a general failure ended the run (logged and shown)
    };

    explicit ImportacionNV(OpcionesNV opciones);

    // After each section loaded, with the status line's text.
    std::function<void(const QString &estado)> alAvanzar;
    // About every 50 ms of the pause after each section's load: the only
    // moment of the run where the window may repaint.
    std::function<void(const EsperaNV &espera)> alEsperar;

    // Runs the import, showing its boxes through MsgBox. A general failure is
    // logged, shown and then thrown (ErrorVrd) for the window's error routine.
    Resultado Ejecutar();

    QString RutaLog() const { return m_rutaLog; }
    // The lines of the file the run did not store as the file gives them,
    // nor apply; the end box counts them. The count stands also after a run
    // stopped by an error (lines whose fate is unknown are not in it).
    qint64 NoGrabadas() const { return m_noGrabadas; }

    // The tables a catalogue file may name, in upper case.
    static const QStringList &TablasCatalogo();
    // The canonical name of a table line's name (letter case and surrounding
    // blanks ignored), or the empty text when it is not one of them.
    static QString TablaPermitida(const QString &nombre);
    // A catalogue table's columns in the order its file's rows give them
    // (letter case of the name ignored); null for any other table.
    static const QStringList *ColumnasCatalogo(const QString &tabla);

private:
    // Shows and logs the failure, throws it.
    [[noreturn]] void Fallar(const ErrorVrd &error);
    // Names the lines a failure left unread, when there are any.
    void NoLeidas(qint64 desde, qint64 hasta);
    OpcionesNV m_op;
    QString m_rutaLog;
    qint64 m_noGrabadas = 0;
};

} // namespace vrd

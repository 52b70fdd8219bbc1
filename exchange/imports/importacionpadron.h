#pragma once
// The beneficiary roll import: the institute's fixed-width roll, one
// beneficiary per line, brings BENEFICIO, PERSONA and AFILIADO up to date.
// A line with a bad field is logged (one entry per bad field) and skipped; a
// valid line is written whole or not at all (its first failing statement is
// logged). The run never stops on a bad line; when it refused any, it ends
// with the warning box that counts them and names the log (a run the clerk
// stopped after refusing some says where it stopped and which lines it did
// not read).
//
// Lines are parsed here and written in chunks, one transaction each: the
// stored benefits and beneficiaries of a chunk are read in one query per
// table and the chunk's own lines are played over them in order, so a
// benefit repeated within the chunk is updated as line after line would. A
// chunk the server refuses is rolled back and written again line by line,
// which names the failing lines exactly; a chunk of one line is that path.
// Every line's values reach the server as its own statements would send
// them, unless they are values the server certainly takes: a line that would
// overwrite doubtful values of an earlier line sends those first, and the
// chunk ends before it (the rest is a chunk of its own). So every chunk size
// gives the rows and the log of line after line.
//
//   ImportacionPadron imp({.archivo = ruta});
//   imp.alAvanzar = [&](const AvancePadron &a) { ... repaint, read Esc ... };
//   imp.detener = [&] { return pedidoDeParar; };
//   imp.Ejecutar();

#include <QString>
#include <functional>

namespace vrd {

struct OpcionesPadron {
    QString archivo;
    QString cadenaConexion; // empty: the configuration file's
    int tamanoTramo = 2000; // 1: line by line
};

struct AvancePadron {
    qint64 leidas = 0; // lines read so far
    qint64 total = 0;  // the file's line count
    QString actual;    // benefit number + ":" + kinship + " " + name of the last line read
};

class ImportacionPadron {
public:
    // EnCurso: another workstation's run holds the turn; nothing started.
    // NoWindows1252: a file saved in UTF-8, refused before anything is written.
    enum class Resultado { SinArchivo, Vacio, NoWindows1252, Terminado, Detenido, EnCurso };

    explicit ImportacionPadron(OpcionesPadron opciones);
    ~ImportacionPadron();

    // Several times a second while the run reads, and at its start and end:
    // the window repaints and serves its events here.
    std::function<void(const AvancePadron &)> alAvanzar;
    // Asked before every line: true stops the run there; every earlier line
    // is written and logged.
    std::function<bool()> detener;

    // Runs the import. The refusals ("no file", "empty file", a file in
    // UTF-8) are shown through MsgBox before anything is written. Failures of
    // the connection or of the log file throw ErrorVrd (the lines committed
    // before stay, counted and logged), and so do a new person with no key
    // left in PERSONA and a save that stored nothing it knows of (its COMMIT
    // lost, the server's room for statements taken, the retry declined): the
    // run ends at that line, which the log names, as the error's text does.
    Resultado Ejecutar();

    // A line was logged, or the file was cut while it was read.
    bool HuboErrores() const { return m_huboErrores; }
    // The file held fewer lines when it was read than when it was counted.
    bool Cortado() const { return m_cortado; }
    // The log's path (written only when a line had an error); a run started
    // in the minute of an earlier one that left its log gets a name of its
    // own ("...-2.LOG").
    QString RutaLog() const { return m_rutaLog; }
    qint64 LineasLeidas() const { return m_leidas; }
    qint64 LineasEscritas() const { return m_escritas; }
    // Lines of the file a run reached and did not store (each named in the
    // log); when there are any, the run ends with the warning box. These
    // counts stand also after a run stopped by an error.
    qint64 NoGrabadas() const { return m_noGrabadas; }
    int TramosRepetidos() const { return m_repetidos; }
    // The result line of the window after a run that reached the end.
    QString TextoResultado() const;

    struct Linea;

private:
    // The end box (none for a clean run the clerk stopped); detenido: the
    // clerk stopped the run before the file's last line was read.
    void AvisarFin(bool detenido, const std::function<void(const QString &, const QString &)> &anotar);
    OpcionesPadron m_op;
    QString m_rutaLog;
    bool m_huboErrores = false;
    bool m_cortado = false;
    qint64 m_total = 0;
    qint64 m_leidas = 0;
    qint64 m_escritas = 0;
    qint64 m_noGrabadas = 0;
    int m_repetidos = 0;
};

} // namespace vrd

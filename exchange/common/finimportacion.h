#pragma once
// What an import run tells at its end: the lines of its file that were not
// stored, counted once each however many entries name them, and the end box
// that says so. Quiet mode spares the boxes of a run, never this count.
//
//   LineasNoGrabadas noGrabadas;
//   noGrabadas.Anotar(12);                 // an entry refusing line 12
//   noGrabadas.Anotar(20, 25);             // lines 20 to 25
//   AvisarFinImportacion(noGrabadas.Cantidad(), QStringLiteral("El proceso ... ha finalizado"),
//                        QStringLiteral("\r\nEl archivo de log es: ") + ruta);

#include <QList>
#include <QMap>
#include <QString>

namespace vrd {

class LineasNoGrabadas {
public:
    // Lines [linea, hasta] (hasta 0: linea alone) were not stored; a line
    // named again is not counted again. Lines below 1 name nothing.
    void Anotar(qint64 linea, qint64 hasta = 0);
    // The lines an entry's text names at its start, "Linea 12: " or
    // "Lineas 12 a 20: ", as the imports write them; false when it names none.
    bool AnotarEntrada(const QString &texto);
    // Lines not stored that no number names (the server's word on a row it
    // could not tie to a line).
    void AnotarSinLinea(qint64 cuantas = 1) { m_cantidad += qMax<qint64>(cuantas, 0); }
    qint64 Cantidad() const { return m_cantidad; }
    // Of them, the lines desde..hasta (those no number names never among them).
    qint64 CantidadEntre(qint64 desde, qint64 hasta) const;
    bool Hay() const { return m_cantidad > 0; }
    void Limpiar();

private:
    // Runs of lines, by first line: a run's entries come mostly in order, so
    // the runs stay few even for a file of millions of lines.
    QMap<qint64, qint64> m_tramos;
    qint64 m_cantidad = 0;
};

// The count as the end box says it: "1 linea del archivo no se grabo",
// "N lineas del archivo no se grabaron".
QString TextoNoGrabadas(qint64 cantidad);

// Where a run that stopped at a save stopped, and what it had not stored
// by then: the stop box's words, one shape for every import.
struct ParadaImportacion {
    QString causa;              // why it stopped, without a full stop
    QList<qint64> lineas;       // the stop's lines in the file's order: one, or those a save sent together
    bool incierto = false;      // their fate unknown (the server may hold them); else known not stored
    bool posteriores = true;    // lines of the file follow the stop's, none of them imported
    qint64 escritas = 0;        // lines before the stop that were stored
    qint64 noGrabadasAntes = 0; // lines before the stop's first not stored
    // Lines between the stop's first and last that the save did not send,
    // not stored (refused before it).
    qint64 noGrabadasEntre = 0;
};

// The stop box's text: the cause, where the run stopped ("La importación
// terminó en la línea 3 del archivo: esa línea y las siguientes no se
// importaron. Las anteriores quedaron importadas, salvo 1 que no se grabó
// (vea el log).") and the log's path. A stop with no line of its own says
// the count alone. Lines between the stop's that were not stored are
// counted on their own ("Entre la línea 2 y la 4, 1 línea no se grabó (vea
// el log).").
QString TextoParada(const ParadaImportacion &parada, const QString &rutaLog);
// A stop's word on the lines before it (with its leading space; empty when
// there were none): all stored, none stored, or all but noGrabadasAntes.
QString AntesDeLaParada(qint64 escritas, qint64 noGrabadasAntes);

// The end box of a run. With no line refused, the information box: fin and
// conLog, or correcto when given. Else the warning box: fin, ", pero " and
// the count of lines not stored, then conLog, which names the log's path
// (starting with its own line break).
void AvisarFinImportacion(qint64 noGrabadas, const QString &fin, const QString &conLog,
                          const QString &correcto = QString());

} // namespace vrd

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

// The end box of a run. With no line refused, the information box: fin and
// conLog, or correcto when given. Else the warning box: fin, ", pero " and
// the count of lines not stored, then conLog, which names the log's path
// (starting with its own line break).
void AvisarFinImportacion(qint64 noGrabadas, const QString &fin, const QString &conLog,
                          const QString &correcto = QString());

} // namespace vrd

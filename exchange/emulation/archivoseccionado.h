#pragma once
// A sectioned import file read once into memory, answering what the readers of
// the emulation and legacy imports ask of it: a flat section's lines, the
// first record of a section's field count after its name, and the episode
// blocks of each kind in file order.
//
// The file (windows-1252) is cut into items: line ends and commas separate
// them, blanks before an item are skipped, an item that begins with a double
// quote runs to the next one (commas and semicolons inside stay) and the rest
// of its line up to the next comma is dropped. Unquoted items lose their
// trailing blanks. An unquoted record line is cut at its commas only when
// every piece is a record of its section's field count (a section's name
// before its records and empty pieces aside): otherwise a comma is part of a
// field and the line is one item (unless a piece opens a quote). Text after
// a closing quote on its line refuses the line (TrasComillas); the pieces
// after its next comma are still read.
// An empty line, or one holding only empty items ("" or ","), gives no item:
// it neither ends a section nor starts one, and the latter is refused. A double quote that no later one
// closes would take the rest of the file, and one closed on a later line with
// text after the closing quote (a stray quote that met the quote opening a
// later record) would swallow the lines between: its line is refused
// (Rechazadas) and the reading goes on with the next line. So is a line
// holding a control character (a NUL, a form feed; a line break inside
// quotes is text).
// A record item whose field count is not its section's is never imported:
// its line is refused too, once however many items it was cut into. The
// first item of an episode block is left to its stage, which logs it.
// Then the file is walked as the run's readers walk it (Lectura): every item
// no reader takes (a section whose name is not one read, a second section of
// a name, lines between blocks, a block opened inside another) is refused
// with the reason, one refusal per run of such lines.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vrd {

class ArchivoSeccionado {
public:
    ArchivoSeccionado() = default;

    // Reads the file; false when it cannot be read.
    bool Cargar(const QString &ruta);
    // Cuts a text already read (tests, and files read elsewhere).
    void CargarTexto(const QString &texto);

    const QStringList &Items() const { return m_items; }

    // What a run reads of a file: the flat sections (their first name line,
    // exact), the kinds of episode block with their child sections, the
    // sections and blocks that belong to another import (passed over
    // without a word), and the sections a provider's file carries whose data
    // no import takes from there (a note in the log, no warning).
    struct Lectura {
        QStringList planas;
        QList<QPair<QString, QStringList>> bloques;
        QStringList planasAjenas;
        QStringList bloquesAjenos;
        QStringList planasOmitidas;
        static const Lectura &Emulacion();
        static const Lectura &Legado(); // the master-data sections only
    };
    // Before Cargar or CargarTexto; the emulation import's when never set.
    void FijarLectura(const Lectura &lectura) { m_lectura = lectura; }

    // A line the cut could not read, or lines no reader takes, in file order.
    // Omitida is a note, not a loss: lines of a section no import reads.
    enum class Motivo { Comillas, Campos, Control, SinDatos, SinLeer, TrasComillas, Omitida };
    struct LineaRechazada {
        Motivo motivo = Motivo::Comillas;
        qint64 numero = 0; // from 1
        qint64 hasta = 0;  // the run's last line (SinLeer); numero otherwise
        QString texto;     // as read, without its line end (a run: its lines, CR LF joined)
        QString seccion;   // the last name line before it; empty when none
        QString detalle;   // Control: the character's name; SinLeer: why no reader takes the lines
        int campo = -1;    // Control: the field that holds it, from 0 (-1: a line without fields)
    };
    const QList<LineaRechazada> &Rechazadas() const { return m_rechazadas; }
    // Whether a line of the file was not read (a note does not count).
    bool Incompleto() const;
    // The log entry's text of a refusal.
    static QString TextoEntrada(const LineaRechazada &r);

    // The flat section: its first name line (letter case counting), then the
    // items up to the first one without ";", keeping those of the section's
    // field count. True when the name line was seen and either an item
    // without ";" ended the section or a line was kept.
    bool Trae_Cabecera(const QString &seccion, QStringList &lineas) const;

    // The first item after the section's first name line, in whatever section
    // it stands, that has the section's field count; its fields in campos.
    bool Check_Cabecera(const QString &seccion, QStringList &campos) const;

    // The next episode block of the kind at or after item number posBloque
    // (items counted from 1): its items without the name and end lines, CR LF
    // joined. posBloque becomes the end line's number, or -1 when the file
    // ended first (a block without its end line is returned all the same).
    // Names and end lines match without regard to letter case.
    QString Prestaciones(const QString &bloque, qint64 &posBloque) const;

private:
    void Indexar();
    // Marks what the run's readers take and refuses the rest.
    void Recorrer(const QString &texto);
    // The next block of the kind (upper case) whose name item is at or after
    // index desde: its name item, its first and past-last item, and its end
    // item (-1 when the file ended first). False when no name item follows.
    struct Bloque {
        int nombre = -1, primero = -1, fin = -1, cierre = -1;
    };
    bool BuscarBloque(const QString &nombre, int desde, Bloque &b) const;
    // The start of the line after the one that holds position i.
    static qsizetype FinDeLinea(const QString &texto, qsizetype i);
    // The line (from 1) that holds position p, and where it starts; p never
    // goes back.
    qint64 LineaEn(const QString &texto, qsizetype p);
    // Notes the line that holds position i as refused (once a line).
    void Rechazar(const QString &texto, qsizetype posicion, Motivo motivo, const QString &detalle = QString(),
                  int campo = -1);
    static QString TextoDeLinea(const QString &texto, qsizetype inicio);
    Lectura m_lectura = Lectura::Emulacion();
    QStringList m_items;
    QList<LineaRechazada> m_rechazadas;
    QVector<qint64> m_lineaItem;      // the line each item starts on
    QVector<qsizetype> m_inicioLinea; // where that line starts
    QVector<bool> m_refusado;         // the item's line was refused by the cut
    // Where the line count stands, so that the file's lines are counted once.
    qsizetype m_posLinea = 0;
    qsizetype m_inicioLineaActual = 0;
    qint64 m_lineas = 0;
    QString m_seccionActual;                   // the last name item read
    bool m_primeroDeBloque = false;            // the next record item is an episode line
    QVector<int> m_separadores;                // ";" per item
    QVector<QString> m_mayusculas;             // upper-cased items without ";", empty otherwise
    QHash<QString, int> m_primeraPorNombre;    // exact name -> first item index
    QHash<int, QVector<int>> m_porSeparadores; // separator count -> item indexes, ascending
};

} // namespace vrd

#pragma once
// What the load of a piece of a catalogue section works out without a
// server: which of its rows the bulk load will leave out for their key (one
// the table or an earlier line already holds), and what each warning of the
// load says of which line.

#include "exchange/imports/lectorcatalogo.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vrd {

// A row that names a related row the table lacks (server errors 1452 and
// 1216): the load leaves it out.
bool FaltaFilaRelacionada(int codigoNativo);

// One value of a key as the server compares it: numbers by value, texts as
// the collation folds them. Empty when only the server can tell (a value it
// would convert with a warning, a NULL).
QString ParteDeClave(const QString &valor, const DefinicionCampo &c);
// A row's key so compared, from its values (a row's or a delete line's, in
// column order); empty when only the server can tell.
QString ClaveDeFila(const QStringList &valores, const EstructuraTabla &t);
// A row's values as the table would hold them, to tell whether a stored row
// is the one a line gives: numbers by value, dates and hours with their
// zeros, texts as written but for trailing blanks; NULL apart ("\N" in a
// line, nulos[i] for a stored row).
QString FormaDeFila(const QStringList &valores, const EstructuraTabla &t, const QVector<bool> &nulos = {});

// A row the bulk load leaves out for its key.
struct Repetida {
    qint64 linea = 0;
    qint64 primera = 0;    // the file's line that holds the key, 0 when the table did
    qint64 fila = 0;       // its row in the bulk file, from 1
    bool distinta = false; // the table's row under that key holds other values than the line
};
struct Prevision {
    bool previstas = false; // every row's key could be judged
    QVector<Repetida> repetidas;
    QHash<QString, qint64> nuevas; // the keys the section brings, with their lines
};
// claves: the table's keys before the load, each with the line of this run
// that loaded it (0 when it was there before); formas: the stored rows'
// FormaDeFila by key; retiradas: the keys a delete line of the section
// withdraws, with its line (a row line before it is that row's earlier word,
// so its active flag and date of removal are not compared).
Prevision PreverRepetidas(const QVector<LineaCatalogo> &filas, const EstructuraTabla &t, QHash<QString, qint64> claves,
                          const QHash<QString, QString> &formas = {}, const QHash<QString, qint64> &retiradas = {});

// A warning of the bulk load (SHOW WARNINGS), notes left out.
struct Aviso {
    int codigo = 0;
    QString texto;
};
// What the load did with the section's lines, as the log tells it.
struct Desenlace {
    QStringList omitidas;  // each line not stored, named
    QStringList alteradas; // each line stored with a value the server changed
    // The lines not stored as the file gives them (a resent stored row is),
    // and those of them the server's words could not tie to a line.
    QList<qint64> noGrabadas;
    qint64 sinLinea = 0;
    QSet<qint64> fuera; // the lines of the rows the load left out, as far as the server's words tell
    bool sinLeer() const { return !noGrabadas.isEmpty() || sinLinea > 0; }
};
// The server names a warning's row of the bulk file and a duplicate's key,
// never its line: the prevision names the rows left out by line when the
// count agrees, else each duplicate is matched to the next row with its key.
// A warning on a row the load left out changed nothing stored.
Desenlace ClasificarAvisos(const QVector<LineaCatalogo> &filas, const EstructuraTabla &t, const Prevision &p,
                           const QVector<Aviso> &avisos, qint64 insertadas);

} // namespace vrd

#pragma once
// The reader of a catalogue file: its lines become sections (a table line,
// then that table's row and delete lines), each with the lines a table of
// that shape cannot take as they stand. It knows no database: the table's
// columns come from whoever calls it, so a test gives them by hand.
//
// A section is read twice from its place in the file: first its delete
// lines, which are kept to be applied after its rows; then its rows, handed
// on a piece at a time with the lines refused among them, so that no more
// than a piece of the file is ever in memory, however long the section.
//
//   LectorLineas lineas(archivo);
//   LeerCatalogo(lineas, {.estructura = [&](const SeccionCatalogo &s, qint64 linea) { return columnas; },
//                         .pieza = [&](const SeccionCatalogo &s, const PiezaCatalogo &p) { cargar p.filas; },
//                         .fin = [&](const SeccionCatalogo &s) { aplicar s.bajas; }});
//
// A line without ";" names a table (a line of blanks is none and ends
// nothing); the lines after it are its rows, those that start with
// "[borrar]" (in any case) mark rows to deactivate. The sections of the
// skipped tables keep no line. Row lines before the first table line come
// as a section of no table (linea 0), every one of them refused.

#include "core/conexion.h"
#include "exchange/common/lectorlineas.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace vrd {

// A line of the file with its number.
struct LineaCatalogo {
    qint64 linea = 0;
    QString texto;
};

// A delete line and its values after the marker.
struct BajaCatalogo {
    LineaCatalogo fila;
    QStringList valores;
    qint64 vuelve = 0; // a later row line of the section with the same key (that row's last word), or 0
};

// A line that is not used, and why.
struct RechazoCatalogo {
    qint64 linea = 0;
    QString texto;
    QString motivo;
};

// A table's columns in physical order and the positions of its key's.
struct EstructuraTabla {
    QVector<DefinicionCampo> columnas;
    QVector<int> clave;
};

struct SeccionCatalogo {
    QString tabla;    // as written; empty for the lines before the first table
    qint64 linea = 0; // the table line's number
    bool omitida = false;
    EstructuraTabla estructura;       // read at the section's first row or delete line
    QVector<BajaCatalogo> bajas;      // its valid delete lines, read before its rows
    QHash<QString, qint64> retiradas; // the keys they withdraw, each with its last delete line
    qint64 primera = 0, ultima = 0;   // its first and last lines after the table line (0: none)
};

// A piece of a section: its row lines in file order and the lines refused
// among them (row or delete lines).
struct PiezaCatalogo {
    QVector<LineaCatalogo> filas;
    QVector<RechazoCatalogo> rechazos;
};

// The tables whose sections are passed over.
bool TablaOmitida(const QString &tabla);

// What LeerCatalogo asks and tells.
struct LecturaCatalogo {
    // The table's columns, asked once per section with a row or delete line
    // (at the first one, with its number); may throw to end the reading there.
    std::function<EstructuraTabla(const SeccionCatalogo &seccion, qint64 linea)> estructura;
    // Each piece of a section, in file order (a section of no table, or an
    // omitted one, gives none).
    std::function<void(const SeccionCatalogo &seccion, const PiezaCatalogo &pieza)> pieza;
    // Each section as it ends, after its last piece.
    std::function<void(const SeccionCatalogo &seccion)> fin;
    qsizetype tamanoPieza = 10000; // row lines a piece holds at most
};

void LeerCatalogo(LectorLineas &lineas, const LecturaCatalogo &lectura);

// What may stand around a table's name in a statement without being part of
// it: the server's blanks, not a non-breaking one.
bool BlancoSql(QChar c);

// A text column, whose values are measured.
bool EsColumnaTexto(const DefinicionCampo &c);

} // namespace vrd

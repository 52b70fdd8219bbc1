#pragma once
// The reader of a catalogue file: its lines become sections (a table line,
// then that table's row and delete lines), each with the lines a table of
// that shape cannot take as they stand. It knows no database: the table's
// columns come from whoever calls it, so a test gives them by hand.
//
//   LeerCatalogo(LineasCatalogo(texto),
//                [&](const SeccionCatalogo &s, qint64 linea) { return las columnas de s.tabla; },
//                [&](const SeccionCatalogo &s) { cargar s; });
//
// A line without ";" names a table (a line of blanks is none and ends
// nothing); the lines after it are its rows, those that start with
// "[borrar]" (in any case) mark rows to deactivate. The sections of the
// skipped tables keep no line. Row lines before the first table line come
// as a section of no table (linea 0), every one of them refused.

#include "core/conexion.h"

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
    EstructuraTabla estructura; // read at the section's first row or delete line
    QVector<LineaCatalogo> filas;
    QVector<BajaCatalogo> bajas;
    QVector<RechazoCatalogo> rechazos;
};

// The tables whose sections are passed over.
bool TablaOmitida(const QString &tabla);

// The file's text as lines: a line ends at CR LF, LF or CR alone, as the line
// count reads it; the last line needs no end.
QStringList LineasCatalogo(const QString &texto);

// Reads the lines; estructura is asked for the table's columns once per
// section with a row or delete line (at the first one, with its number) and
// may throw to end the reading there; alSeccion gets each section as it
// ends, in file order.
void LeerCatalogo(const QStringList &lineas,
                  const std::function<EstructuraTabla(const SeccionCatalogo &seccion, qint64 linea)> &estructura,
                  const std::function<void(const SeccionCatalogo &)> &alSeccion);

// What may stand around a table's name in a statement without being part of
// it: the server's blanks, not a non-breaking one.
bool BlancoSql(QChar c);

// A text column, whose values are measured.
bool EsColumnaTexto(const DefinicionCampo &c);

} // namespace vrd

#pragma once
// A long result read in pages along a fixed order, each page asked from the
// last row's key (never by skipping rows already read), so that a page costs
// the same at the start of a million rows as at their end, and an index that
// gives the order is read along, without a sort of the whole result.
//
//   ConsultaPaginada q;
//   q.campos = "AM.c_ambulatorio, ...";            // the select list
//   q.tablas = "AMBULATORIO AS AM INNER JOIN ...";
//   q.condicion = "AM.c_prestador = ? AND ...";    // every value bound
//   q.parametros = {prestador, ...};
//   q.orden = {{"AM.f_fecha_atencion", true}, {"AM.c_ambulatorio", true}};
//   LecturaPaginada l(q);                          // pages of 500 rows
//   while (!l.Terminada())
//       l.Leer(*con, [&](const LectorFilas &f) { ... f.Fields(0) ... });
//
// The order's columns must tell every row apart (end them with the table's
// key), or the reading says they may not (empates); equal leading values
// (ties) are then read once each, in that order, across page boundaries. A row written or deleted between two pages shows or
// not according to where it falls in the order: nothing read is read again
// and nothing not yet read is skipped. NULL in an order column sorts as the
// server sorts it (first ascending, last descending).

#include "core/conexion.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace vrd {

// One column of the reading order, as the statement names it.
struct ClaveOrden {
    QString columna;
    bool descendente = false;
    // Ascending in the order in which the statement's forced plan reads the
    // rows equal in the columns before it: an inner table of a STRAIGHT_JOIN
    // read through an index that ends with this column. The next page's
    // condition binds it, ORDER BY leaves it out: a column of an inner table
    // there would make the server sort the whole rest of the result for each
    // page.
    bool delRecorrido = false;
};

struct ConsultaPaginada {
    QString campos;          // select list
    QString tablas;          // FROM text
    QString condicion;       // WHERE text with "?"; empty: every row
    QVariantList parametros; // the condition's values, in order
    QList<ClaveOrden> orden; // the last columns tell every row apart
    // Set when the order's columns may leave rows equal (an index that cannot
    // take the table's key last without a sort of the whole result): a page
    // that ends inside a group of equal keys reads the rest of that group
    // too, the group's rows already read told apart by their fields, so that
    // the next page starts after the group and none of it is skipped.
    bool empates = false;
    // The first page holds at least this many rows when the criteria read
    // along an index range, where rows come at the same cost as a screenful:
    // a result that small is then read in one statement, not a screenful and
    // the rest. 0 for criteria that may keep few rows of a long walk (a
    // fragment looked for anywhere), whose first page stays a screenful.
    int primeraMinima = 0;
    // A walk that passes many rows for each one it keeps (a criterion on the
    // patient that one service in fifty meets) would read every row it
    // passes. With porClave set, a page is first found along
    // porClave.recorrido, the FROM text of a walk by an index that holds
    // every column the condition and the order name of its first table, so
    // that the rows it passes are index entries; the condition, the position,
    // the order and the LIMIT apply there, and only the order's columns are
    // read. The page's rows are then read whole from porClave.filas (the
    // first table by its key), joined on the order's columns. A reading of
    // every row left (todo) uses tablas, as without it; the count uses the
    // walk, whose joins are the statement's inner ones (the joins of filas
    // after them drop no row the walk kept).
    struct PorClave {
        QString recorrido;
        QString filas;
    };
    PorClave porClave;
};

// The lists' page size: 500 rows, a few screens, read in a few milliseconds
// at any depth. Tests make it small to show paging over a few rows.
int PaginaListas();
void FijarPaginaListas(int filas);

// Keeps the memory a long list frees for the next one (called once at the
// program's start). A list of 100,000 rows holds some 100 MB of cells; when a
// new search lets them go, the C library would hand that memory back to the
// system, and the next list read to its end would take it back a page fault
// at a time, which made reading to the end slower than one whole read.
void ConservarMemoriaDeListas();

class LecturaPaginada {
public:
    // pagina 0: the lists' page size.
    explicit LecturaPaginada(ConsultaPaginada consulta = {}, int pagina = 0);

    // Reads the next page (with todo, every row left in one statement; with
    // empates, past the page size to the end of its last key's group),
    // streamed over the connection: porFila sees each row as it arrives. Its
    // fields are the select list's, followed by the order's columns (not with
    // todo: no page follows, so no position is taken from them). Answers
    // the rows read. A failure throws ErrorVrd and leaves the position where
    // it was: the next call reads the same page again, so the caller drops
    // the rows porFila saw of the failed one. Without an order the first call
    // reads every row. filas, when positive, bounds this page alone (a first
    // page the size of a screen).
    int Leer(Conexion &conexion, const std::function<void(const LectorFilas &)> &porFila, bool todo = false,
             int filas = 0);
    // Whether the last page has been read (a page shorter than the rest).
    bool Terminada() const { return m_terminada; }
    qint64 FilasLeidas() const { return m_leidas; }
    int TamanoPagina() const { return m_pagina; }
    const ConsultaPaginada &Consulta() const { return m_consulta; }

    // The exact number of rows of the whole result, whatever has been read.
    qint64 Contar(Conexion &conexion) const;

    // The statement of the next page, with its values (what Leer sends).
    SentenciaEnviada SentenciaSiguiente(bool todo = false, int filas = 0) const;

private:
    SentenciaEnviada Sentencia(const QString &posicion, const QVariantList &valores, int limite,
                               bool conClaves = true) const;

    ConsultaPaginada m_consulta;
    int m_pagina;
    QVariantList m_ultima; // the order's values in the last row read; empty before the first page
    qint64 m_leidas = 0;
    bool m_terminada = false;
};

} // namespace vrd

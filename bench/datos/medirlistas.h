#pragma once
// The figures of a paged list or search: the time to its first rows shown
// (best of three) and to its last row once the user has gone to the end
// (Ctrl+End), beside today's figure for the whole result read and written in
// one pass and, where the list has an order, the same read in that order (the
// figures timed in turns, best of five each), and the machine's load
// (/proc/loadavg) at that moment. Before each timed step the window
// idles, as it does between two of the clerk's keys.

#include "bench/datos/datosbanco.h"
#include "bench/datos/pisocliente.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>
#include <QVector>
#include <functional>

namespace vrd {
class Conexion;
class CuadroListaPaginada;
class Grilla;
struct ConsultaPaginada;
struct FormatoGrilla;
} // namespace vrd

namespace vrd::banco {

struct MedidaLista {
    const char *nombre;
    Grilla *grilla;
    // The connection string of the floors: with it, the list's own
    // statements (its first page, and the whole result for desnuda when that
    // is empty) are read by the client library alone (pisocliente.h) beside
    // the list's figures.
    QString cadena;
    // The search as the window runs it (header, first page, widths); false
    // when it failed.
    std::function<bool()> buscar;
    // Today's figure: the same result read whole and written to the grid in
    // one pass (header and widths as the search), before paging.
    std::function<void()> entero;
    // The exact count as the list shows it: returns once it is known
    // (empty: the list shows none).
    std::function<qint64()> contar;
    // The floor of the last row after Ctrl+End: the same rows read by the
    // client library alone in one statement, in the list's order, every row
    // fetched once and none kept (LecturaDesnuda); answers the rows read.
    // Empty: the list's own statement read so when cadena is given, else
    // not measured.
    std::function<qint64()> desnuda;
    int objetivoPrimeras = 50;
    // A fragment found anywhere in a name, which no index serves: when the
    // whole result is the first page, the goal of its first rows is 1.2 times
    // the same rows read by a plain client (desnuda, timed in turns with the
    // first rows), not objetivoPrimeras.
    bool fragmento = false;
};

// Prints one line: rows, first rows, count, last row, today's whole read and
// the last row's time against it (the ratio), the first rows of a search run
// right after the whole list was read, the goals met or not, and the load.
void MedirLista(QTextStream &out, const MedidaLista &m);

// The same for a list box read in pages (a picker): buscar runs the search
// as the window does; antes the same list filled as before paging
// (ListaComoAntes), its time in ms and its rows, printed beside (no goal).
// Last row: End, held to 1.5 times the floor for a long list, as a grid's;
// the floors are the list box's own statements read by the client library
// alone on cadena.
struct MedidaCuadro {
    const char *nombre;
    CuadroListaPaginada *cuadro;
    QString cadena;
    std::function<bool()> buscar;
    std::function<double(int *filas)> antes;
    int objetivoPrimeras = 50;
};
void MedirCuadro(QTextStream &out, const MedidaCuadro &m);

// A list box filled as before paging: the whole result read into a
// Recordset (tabla, campos, condicion, orden as the gateway takes them) and
// every row added to a plain list box, painted; best of three, in ms, and
// the rows listed. texto makes an entry's text from a row; ademas, when
// given, does the rest of the old fill for each row (fila from 0).
double ListaComoAntes(const QString &cadena, const QString &tabla, const QString &campos, const QString &condicion,
                      const QString &orden, const std::function<QString(const QVector<QVariant> &)> &texto, int *filas,
                      const std::function<void(int fila, const QVector<QVariant> &)> &ademas = {});

// The server's plan of the first page and of the page after it (one page
// read first), one line each.
void PlanesPaginados(QTextStream &out, Conexion &conexion, const ConsultaPaginada &consulta);

// The memory a list keeps for its rows, measured in processes of their own
// (the bench program run again with hijo as its first argument and the
// connection string in VRD_BANCO_CADENA): each reads one list to its last
// row and prints, on a line "memoria <rows> <bytes of its rows> <kB>", its
// rows, their own bytes, and how much its resident memory grew from the
// first rows to the last. Prints each size's figures and the growth per row
// between the two sizes beside the rows' own bytes per row (goal 3x).
void MemoriaEnProcesos(QTextStream &out, const char *nombre, const QString &cadena, const QString &hijo,
                       const QStringList &tamanos, int objetivo = 3);
// The child's side: measures one list (buscar runs its search, then it goes
// to the last row with Ctrl+End) and prints the line above.
void MedirMemoriaHijo(QTextStream &out, Grilla *grilla, const std::function<bool()> &buscar,
                      const std::function<qint64(qint64 *bytes)> &desnuda);

// The process's resident memory, in kB (/proc/self/status).
qint64 MemoriaResidente();

// Waits for a count that a list gives its callback once known.
qint64 EsperarCuenta(const std::function<void(std::function<void(qint64)>)> &contar);

// Ways to the same end timed in turns, best of five each after one run of
// each to warm, in ms: a stretch of a busy server or machine then weighs on
// all of them, not on whichever ran during it. antes runs untimed before
// each step.
QList<double> MejoresAlternados(const QList<std::function<void()>> &pasos, const std::function<void()> &antes);

// The window idle, as between two of the clerk's keys: what the last step
// left to the event loop (its paint, a count after its rows) runs, and the
// rows of the lists before are freed (soltaraparte.h), before the next step
// is timed.
void Reposar();


} // namespace vrd::banco

// Fills a grid with 100,000 rows of 10 columns the way the lists fill theirs
// (one row added at a time, each cell written and aligned) and prints how long
// the fill, the view's update and the first paint take.
#include "core/ui/grilla.h"
#include "core/ui/utilidades.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace vrd;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    constexpr int kFilas = 100000;
    constexpr int kColumnas = 10;
    const QString titulos = QStringLiteral("C0,C1,C2,C3,C4,C5,C6,C7,C8,C9");
    const QString anchos = QStringLiteral("900,900,900,900,900,900,900,900,900,900");

    Grilla grilla;
    grilla.resize(1000, 600);
    grilla.show();
    QApplication::processEvents();

    // Cell texts prepared beforehand so that only the grid is measured.
    QVector<QString> textos;
    textos.reserve(kFilas);
    for (int r = 0; r < kFilas; ++r)
        textos.append(QStringLiteral("Fila %1").arg(r + 1));

    QTextStream out(stdout);
    QElapsedTimer t;
    t.start();
    ArmarEncabezadoGrilla(titulos, anchos, &grilla);
    for (int r = 1; r <= kFilas; ++r) {
        grilla.setRows(grilla.Rows() + 1);
        grilla.setRow(r);
        for (int c = 0; c < kColumnas; ++c) {
            grilla.setTextMatrix(r, c, textos[r - 1]);
            grilla.setCol(c);
            grilla.setCellAlignment(Grilla::flexAlignLeftCenter);
        }
    }
    grilla.setRow(0);
    const qint64 llenado = t.elapsed();
    grilla.Refresh();
    const qint64 publicado = t.elapsed();
    grilla.repaint();
    const qint64 pintado = t.elapsed();

    out << "grilla: " << kFilas << " filas x " << kColumnas << " columnas\n"
        << "  llenado:        " << llenado << " ms\n"
        << "  vista al dia:   " << (publicado - llenado) << " ms\n"
        << "  primer pintado: " << (pintado - publicado) << " ms\n"
        << "  total:          " << pintado << " ms\n";
    out.flush();

    // Refill, as a list's refresh does.
    t.restart();
    ArmarEncabezadoGrilla(titulos, anchos, &grilla);
    for (int r = 1; r <= kFilas; ++r) {
        grilla.setRows(grilla.Rows() + 1);
        for (int c = 0; c < kColumnas; ++c)
            grilla.setTextMatrix(r, c, textos[r - 1]);
    }
    grilla.Refresh();
    grilla.repaint();
    out << "  segundo llenado (sin alinear), con vista y pintado: " << t.elapsed() << " ms\n";

    // A new short list right after a long one as a reading leaves it (a text
    // of its own in every cell), as a new search writes its first page: the
    // old rows must go at once.
    ArmarEncabezadoGrilla(titulos, anchos, &grilla);
    grilla.setRows(kFilas + 1);
    for (int r = 1; r <= kFilas; ++r)
        for (int c = 0; c < kColumnas; ++c)
            grilla.setTextMatrix(r, c, QString::number(r * kColumnas + c));
    grilla.Refresh();
    // The user went to the last row.
    grilla.setFocus();
    grilla.setRow(kFilas);
    grilla.scrollToBottom();
    grilla.repaint();
    constexpr int kPrimeras = 40;
    t.restart();
    ArmarEncabezadoGrilla(titulos, anchos, &grilla);
    grilla.setRows(kPrimeras + 1);
    for (int r = 1; r <= kPrimeras; ++r)
        for (int c = 0; c < kColumnas; ++c)
            grilla.setTextMatrix(r, c, textos[r - 1]);
    grilla.Refresh();
    grilla.repaint();
    const double nueva = t.nsecsElapsed() / 1e6;
    out << "  " << kPrimeras << " filas nuevas tras " << kFilas
        << ", con vista y pintado: " << QString::number(nueva, 'f', 1) << " ms (objetivo 50 ms"
        << (nueva <= 50 ? "" : ", NO cumplido") << ")\n";
    return 0;
}

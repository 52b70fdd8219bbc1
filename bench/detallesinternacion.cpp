// The stay's performed-practice list when the stay itself is by order: the
// whole nomenclator, 100,000 practices by default, into the code and
// description lists, timed beside its target. Needs the private test
// database server (./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
// Argument: the number of practices.
#include "core/ui/combo.h"
#include "core/valores.h"
#include "services/inpatient_details/frmprestacionesintpracreal.h"
#include "tests/support/basedeprueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace vrd;

int main(int argc, char *argv[])
{
    // Set before QApplication is built, since its constructor picks the platform; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int practicas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    prueba::BaseDePrueba base(QStringLiteral("bench_detallesinternacion"), prueba::OpcionesBase{true});
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    QElapsedTimer reloj;
    reloj.start();
    // Emptied first, so that the table holds just the practices generated below.
    if (!base.ejecutarSql(QStringLiteral("DELETE FROM PRACTICA")))
        return 1;
    // Rows per INSERT: 100,000 practices go in 50 statements, and qMin cuts the last one short
    // when the number is no multiple of 2000.
    const int lote = 2000;
    for (int desde = 0; desde < practicas; desde += lote) {
        QStringList filas;
        // For i = 4 the row is (2, '100004', 'PRACTICA NUMERO 4 DEL NOMENCLADOR'): the first
        // column cycles through 1, 2 and 3, and the code is unique to each i.
        for (int i = desde; i < qMin(practicas, desde + lote); ++i)
            filas << QStringLiteral("(%1, '%2', 'PRACTICA NUMERO %3 DEL NOMENCLADOR')")
                         .arg(1 + i % 3)
                         .arg(100000 + i)
                         .arg(i);
        if (!base.ejecutarSql(QStringLiteral("INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, "
                                             "VCH_DESCRIPPRESTACION) VALUES ") +
                              filas.join(QLatin1Char(','))))
            return 1;
    }
    out << "generadas " << practicas << " practicas en " << reloj.elapsed() << " ms" << Qt::endl;
    FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));

    auto *e = new frmPrestacionesIntPracReal;
    e->strAccion = QStringLiteral("Nuevo");
    e->strConexion = base.cadenaConexion();
    // Makes the stay one by order, the case measured here, without opening a stay's own window.
    e->registro.modalidad = [] { return kModalidadPorOrden; };
    e->show();
    e->cboCodigo->setText(QStringLiteral("12"));
    e->ArmarCombo(0); // warms the server's buffers
    QCoreApplication::processEvents();
    e->CboDescripcion->hidePopup();
    // Put back so that the timed search starts from the same code as the warming one, whatever
    // that one left in the box.
    e->cboCodigo->setText(QStringLiteral("12"));
    reloj.restart();
    const bool ok = e->par->ArmarCombo(0);
    // Inside the timed stretch, so the events the search left pending, such as repaints, count in
    // the figure.
    QCoreApplication::processEvents();
    const qint64 ms = reloj.elapsed();
    // A failed search prints -1 as its count. The target is only printed beside the time: going
    // over it does not change the exit code.
    out << "todo el nomenclador (internacion por orden): " << (ok ? e->cboCodigo->ListCount() : -1)
        << " practicas en ambas listas en " << ms << " ms (objetivo 1000 ms)" << Qt::endl;
    // The window has no parent to delete it; it goes here, while the application and the test
    // database still exist.
    delete e;
    return 0;
}

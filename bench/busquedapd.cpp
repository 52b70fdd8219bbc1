// Searches a practice catalogue of 50,000 rows with the practice search window,
// every row matching, and prints how long the search (query and grid fill) and
// the view's catching up take. Needs the private test database server (as the
// tests do: ./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
#include "core/ui/cajatexto.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanamdi.h"
#include "shell/frmbusquedapd.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTextStream>

using namespace vrd;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    constexpr int kFilas = 50000;
    constexpr int kLote = 5000;
    QTextStream out(stdout);

    prueba::BaseDePrueba base(QStringLiteral("bench_busquedapd"));
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    for (int desde = 0; desde < kFilas; desde += kLote) {
        QStringList filas;
        for (int i = desde; i < desde + kLote; ++i)
            filas
                << QStringLiteral("(1, '%1', 'Practica numero %1 del nomenclador', 1)").arg(i, 6, 10, QLatin1Char('0'));
        if (!base.ejecutarSql(QStringLiteral("INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, "
                                             "VCH_DESCRIPPRESTACION, NI_ACTIVO) VALUES ") +
                              filas.join(QLatin1Char(',')))) {
            out << "no se pudo cargar el catalogo" << Qt::endl;
            return 1;
        }
    }

    QMainWindow principal;
    prueba::PrepararPrincipal(principal);
    principal.show();
    QApplication::processEvents();

    auto &ventana = Formulario<FrmBusquedaPD>();
    ventana.setAccion(QStringLiteral("Practica"));
    ventana.Show();
    ventana.TxtDescripcion->setText(QStringLiteral("Practica"));
    QApplication::processEvents();

    QElapsedTimer reloj;
    reloj.start();
    ventana.Command1->click();
    const qint64 busqueda = reloj.elapsed();
    QApplication::processEvents();
    const qint64 total = reloj.elapsed();

    out << "filas: " << ventana.flgPracticas->Rows() - 1 << " (" << ventana.Label4->text() << ")" << Qt::endl;
    out << "busqueda y llenado: " << busqueda << " ms" << Qt::endl;
    out << "hasta la vista al dia: " << total << " ms" << Qt::endl;
    ventana.Unload();
    return 0;
}

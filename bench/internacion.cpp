// The stay search over a million stays on 50 provider/point-of-care pairs (the
// largest with 100,000) and a million beneficiaries: each figure beside its
// target. Needs the private test database server (./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup). Arguments: the number of stays
// and of beneficiaries (default 1000000 each).
#include "bench/datos/datosbanco.h"
#include "bench/datos/medirbusqueda.h"
#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/grilla.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "tests/support/basedeprueba.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

using namespace vrd;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int estadias = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int personas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;

    prueba::BaseDePrueba base(QStringLiteral("bench_internacion"), prueba::OpcionesBase{true});
    if (!banco::GenerarServicio(base, out, personas, estadias, banco::GenerarEstadias, "internaciones"))
        return 1;

    BusquedaServicio busqueda(ConfigBusquedaInternacion());
    Grilla grilla;
    using C = CriterioBusqueda;
    auto buscar = [&](const char *nombre, int par, const QList<C> &criterios, int) {
        banco::MedirBusqueda(out, nombre, busqueda, &grilla, base.cadenaConexion(),
                             {banco::PrestadorDe(par), QStringLiteral("1")}, criterios);
    };
    const QList<C> unMes{{C::Desde, QStringLiteral("I.f_fecha_ingreso"), QDate(2022, 3, 1)},
                         {C::Hasta, QStringLiteral("I.f_fecha_ingreso"), QDate(2022, 3, 31)}};
    buscar("un mes de un par", 7, unMes, 50);
    buscar("un mes del par mayor", 0, unMes, 50);
    buscar("par mayor sin criterio", 0, {}, 1000);
    buscar("par mayor, parte del nombre", 0,
           {{C::Contiene, QStringLiteral("PE.apellido_nombre"), QStringLiteral("GARCIA")}}, 1000);
    buscar("par mayor, sin egreso", 0, {{C::Igual, QStringLiteral("isnull(I.f_fecha_egreso)"), 1}}, 1000);
    // Every criterion of the window, each as broad or as rare as it claims: bench_criterios.
    {
        // Where the largest pair's time goes: the reading, then the fill.
        const ConfigBusqueda c = ConfigBusquedaInternacion();
        auto con = AbrirConexion(base.cadenaConexion());
        // The search streams: the reading alone, every value taken as the
        // fill takes it, then the same read written to the grid.
        const QString sql = QStringLiteral("SELECT ") + c.campos + QStringLiteral(" FROM ") + TablasLlanas(c) +
                            QStringLiteral(" WHERE ") + c.condicionFija;
        QList<QVariantList> claves;
        banco::MedirLecturaYLlenado(
            out, *con, sql, {banco::PrestadorDe(0), QStringLiteral("1")},
            [&](LectorFilas &lector) { LlenarGrillaConClaves(&grilla, lector, c.camposClave, c.formato, &claves); });
    }
    return 0;
}

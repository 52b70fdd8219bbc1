// The psychiatric stay search over a million stays on 50 provider/point-of-care
// pairs (the largest with 100,000) and a million beneficiaries: each figure
// beside its target, with the plan the server chose. Needs the private test
// database server (./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
// Arguments: the number of stays and of beneficiaries (default 1000000 each).
#include "bench/datos/datosbanco.h"
#include "bench/datos/medirbusqueda.h"
#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"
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

    prueba::BaseDePrueba base(QStringLiteral("bench_internacionpsi"), prueba::OpcionesBase{true});
    if (!banco::GenerarServicio(base, out, personas, estadias, banco::GenerarEstadiasPsi,
                                "internaciones psiquiátricas"))
        return 1;

    const ConfigBusqueda config = ConfigBusquedaInternacionPsi();
    BusquedaServicio busqueda(config);
    Grilla grilla;
    using C = CriterioBusqueda;
    const QVariantList mayor{banco::PrestadorDe(0), QStringLiteral("1")};
    QVariantList fijos = mayor;
    auto buscar = [&](const char *nombre, const QList<C> &criterios, int, int par = 0) {
        fijos = {banco::PrestadorDe(par), QStringLiteral("1")};
        banco::MedirBusqueda(out, nombre, busqueda, &grilla, base.cadenaConexion(), fijos, criterios);
    };
    // Beneficiary 12345 of the generator: DNI 20012345. The benefit prefix
    // "10000049" names the beneficiaries 980000 to 999999, whose stays lie on
    // the smaller pairs (pair 7 here); on the largest pair every 8-digit
    // prefix holds 20,000 stays.
    buscar("documento exacto", {{C::Igual, QStringLiteral("PE.nro_documento"), QStringLiteral("20012345")}}, 50);
    buscar("prefijo de beneficio de 8 digitos",
           {{C::Comienzo, QStringLiteral("I.id_beneficio"), QStringLiteral("10000049")}}, 50, 7);
    const QList<C> unMes{{C::Desde, QStringLiteral("I.f_fecha_ingreso"), QDate(2022, 3, 1)},
                         {C::Hasta, QStringLiteral("I.f_fecha_ingreso"), QDate(2022, 3, 31)}};
    buscar("un mes de ingreso", unMes, 50);
    buscar("un mes, sin egreso", unMes + QList<C>{{C::Igual, QStringLiteral("isnull(I.f_fecha_egreso)"), 1}}, 50);
    buscar("parte del nombre", {{C::Contiene, QStringLiteral("PE.apellido_nombre"), QStringLiteral("GARCIA")}}, 1000);
    buscar("todas las del prestador", {}, 2000);
    // Every criterion of the window, each as broad or as rare as it claims: bench_criterios.
    {
        // Where the largest pair's time goes, as the window reads its rows:
        // the reading alone, then the same rows streamed into the grid and
        // its keys in one pass.
        auto con = AbrirConexion(base.cadenaConexion());
        const QString sql = QStringLiteral("SELECT ") + config.campos + QStringLiteral(" FROM ") + TablasLlanas(config) +
                            QStringLiteral(" WHERE ") + config.condicionFija;
        QList<QVariantList> claves;
        banco::MedirLecturaYLlenado(
            out, *con, sql, mayor,
            [&](LectorFilas &lector) {
                LlenarGrillaConClaves(&grilla, lector, config.camposClave, config.formato, &claves);
            },
            "de ellas");
    }
    return 0;
}

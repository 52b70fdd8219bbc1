// The psychiatric episode search over a million episodes on 50
// provider/point-of-care pairs (the largest with 100,000) and a million
// beneficiaries: each figure beside its target, with the server's plan for
// the indexed searches. Needs the private test database server (./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup). Arguments: the number of
// episodes and of beneficiaries (default 1000000 each).
#include "bench/datos/datosbanco.h"
#include "bench/datos/medirbusqueda.h"
#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatoriobusqueda.h"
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
    const int episodios = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int personas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;

    prueba::BaseDePrueba base(QStringLiteral("bench_psiambulatorio"), prueba::OpcionesBase{true});
    if (!banco::GenerarServicio(base, out, personas, episodios, banco::GenerarEpisodiosPsi, "episodios"))
        return 1;

    const ConfigBusqueda config = ConfigBusquedaPsiAmbulatorio();
    BusquedaServicio busqueda(config);
    Grilla grilla;
    using C = CriterioBusqueda;
    auto buscar = [&](const char *nombre, int par, const QList<C> &criterios, int, bool) {
        banco::MedirBusqueda(out, nombre, busqueda, &grilla, base.cadenaConexion(),
                             {banco::PrestadorDe(par), QStringLiteral("1")}, criterios);
    };
    // Eight digits name 10,000 benefit numbers (20,000 beneficiaries): at an
    // ordinary pair a few hundred of them have episodes; at the largest pair
    // all 20,000 do, and the grid fill dominates.
    const QString prefijo = banco::BeneficioDe(20).left(8);
    buscar("prefijo de beneficio (8 cifras), un par", 7,
           {{C::Comienzo, QStringLiteral("AM.id_beneficio"), banco::BeneficioDe(500000).left(8), true}}, 50, true);
    buscar("prefijo de beneficio (8 cifras), par mayor", 0,
           {{C::Comienzo, QStringLiteral("AM.id_beneficio"), prefijo, true}}, 50, true);
    buscar("beneficio completo, par mayor", 0,
           {{C::Comienzo, QStringLiteral("AM.id_beneficio"), banco::BeneficioDe(20001), true}}, 50, true);
    buscar("un mes de inicio", 0,
           {{C::Desde, QStringLiteral("AM.f_fecha_atencion"), QDate(2022, 3, 1)},
            {C::Hasta, QStringLiteral("AM.f_fecha_atencion"), QDate(2022, 3, 31)}},
           50, true);
    buscar("parte del nombre", 0, {{C::Contiene, QStringLiteral("PE.apellido_nombre"), QStringLiteral("GARCIA")}}, 1000,
           false);
    buscar("los 100.000 episodios del par mayor", 0, {}, 2000, true);
    // Every criterion of the window, each as broad or as rare as it claims: bench_criterios.
    {
        // Where the largest pair's time goes, as the window reads its rows:
        // the reading alone, then the same rows streamed into the grid and
        // its keys in one pass.
        auto con = AbrirConexion(base.cadenaConexion());
        const QString sql = QStringLiteral("SELECT ") + config.campos + QStringLiteral(" FROM ") + TablasLlanas(config) +
                            QStringLiteral(" WHERE ") + config.condicionFija;
        QList<QVariantList> claves;
        banco::MedirLecturaYLlenado(out, *con, sql, {banco::PrestadorDe(0), QStringLiteral("1")},
                                    [&](LectorFilas &lector) {
                                        LlenarGrillaConClaves(&grilla, lector, config.camposClave, config.formato,
                                                              &claves);
                                    });
    }
    return 0;
}

// The psychiatric stay search over a million stays on 50 provider/point-of-care
// pairs (the largest with 100,000) and a million beneficiaries: each figure
// beside its target, with the plan the server chose. Needs the private test
// database server (./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
// Arguments: the number of stays and of beneficiaries (default 1000000 each).
#include "bench/datos/datosbanco.h"
#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/grilla.h"
#include "services/psych_inpatient/detallesinternacionpsi.h"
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
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    QElapsedTimer reloj;
    reloj.start();
    QString error;
    if (!banco::GenerarAfiliados(base, personas, &error) ||
        !banco::GenerarEstadiasPsi(base, estadias, personas, 50, &error)) {
        out << error << Qt::endl;
        return 1;
    }
    out << "generados " << personas << " afiliados y " << estadias << " internaciones psiquiátricas en "
        << reloj.elapsed() << " ms" << Qt::endl;

    const ConfigBusqueda config = ConfigBusquedaInternacionPsi();
    BusquedaServicio busqueda(config);
    Grilla grilla;
    using C = CriterioBusqueda;
    const QVariantList mayor{banco::PrestadorDe(0), QStringLiteral("1")};
    QVariantList fijos = mayor;
    auto plan = [&](const QList<C> &criterios) {
        // The plan, table by table, as EXPLAIN gives it for the bound statement.
        const CondicionBusqueda c = ArmarCondicion(config.condicionFija, fijos, criterios);
        auto con = AbrirConexion(base.cadenaConexion());
        auto rs = con->Execute(QStringLiteral("EXPLAIN SELECT ") + config.campos + QStringLiteral(" FROM ") +
                                   config.tablas + QStringLiteral(" WHERE ") + c.texto,
                               c.parametros);
        QStringList partes;
        for (; rs && !rs->Eof(); rs->MoveNext())
            partes << QStringLiteral("%1:%2/%3(%4 filas)")
                          .arg(rs->Fields(QStringLiteral("table")).Texto(), rs->Fields(QStringLiteral("type")).Texto(),
                               rs->Fields(QStringLiteral("key")).Texto(), rs->Fields(QStringLiteral("rows")).Texto());
        out << "    plan: " << partes.join(QLatin1Char(' ')) << Qt::endl;
    };
    auto buscar = [&](const char *nombre, const QList<C> &criterios, int objetivo, int par = 0) {
        fijos = {banco::PrestadorDe(par), QStringLiteral("1")};
        // Once to warm the server's buffers, then the best of three.
        busqueda.Buscar(base.cadenaConexion(), &grilla, fijos, criterios);
        qint64 mejor = -1;
        bool ok = true;
        for (int i = 0; i < 3; ++i) {
            reloj.restart();
            ok = busqueda.Buscar(base.cadenaConexion(), &grilla, fijos, criterios) && ok;
            const qint64 ms = reloj.elapsed();
            if (mejor < 0 || ms < mejor)
                mejor = ms;
        }
        out << nombre << ": " << (ok ? busqueda.Filas() : -1) << " internaciones en " << mejor << " ms (objetivo "
            << objetivo << " ms)" << (mejor <= objetivo ? "" : " NO cumplido") << Qt::endl;
        plan(criterios);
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
    buscar("un mes, sin egreso",
           unMes + QList<C>{{C::Igual, QStringLiteral("isnull(I.f_fecha_egreso)"), 1}}, 50);
    buscar("parte del nombre", {{C::Contiene, QStringLiteral("PE.apellido_nombre"), QStringLiteral("GARCIA")}}, 1000);
    buscar("todas las del prestador", {}, 2000);
    {
        // The largest pair: the reading, then the fill.
        auto con = AbrirConexion(base.cadenaConexion());
        Prestacion p;
        p.conConexion = con.get();
        reloj.restart();
        Seleccionar(p, config.tablas, config.campos, config.condicionFija, mayor);
        const qint64 lectura = reloj.elapsed();
        QList<QVariantList> claves;
        reloj.restart();
        LlenarGrillaConClaves(&grilla, *p.regCampos, config.camposClave, config.formato, &claves);
        const qint64 llenado = reloj.elapsed();
        out << "  de ellas lectura " << lectura << " ms, llenado de grilla y claves " << llenado
            << " ms (objetivo 1000 ms)" << (llenado <= 1000 ? "" : " NO cumplido") << Qt::endl;
    }
    return 0;
}

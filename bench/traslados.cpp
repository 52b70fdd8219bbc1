// The transfer search over a million transfers on 50 provider/point-of-care
// pairs (the largest with 100,000) and a million beneficiaries, through the
// search window itself, from Buscar to the filled grid: each figure beside its
// target, with the server's plan of the statement. Needs the private test
// database server (./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
// Arguments: the number of transfers and of beneficiaries (default 1000000
// each).
#include "bench/datos/datosbanco.h"
#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/grilla.h"
#include "core/valores.h"
#include "services/transfers/frmtrasladosbusqueda.h"
#include "tests/support/basedeprueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

using namespace vrd;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int traslados = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int personas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;

    prueba::BaseDePrueba base(QStringLiteral("bench_traslados"), prueba::OpcionesBase{true});
    if (!banco::GenerarServicio(base, out, personas, traslados, banco::GenerarTraslados, "traslados"))
        return 1;
    QElapsedTimer reloj;

    intCodUsuarioActual = 1;
    strRedActual = QStringLiteral("0");
    strPrestadorActual = banco::PrestadorDe(0);
    strBocaActual = QStringLiteral("1");
    auto &b = Formulario<FrmTrasladosBusqueda>();
    if (!b.Cargar()) {
        out << "la busqueda no cargo" << Qt::endl;
        return 1;
    }
    QSqlDatabase qt = base.abrirQt(QStringLiteral("plan"));

    auto plan = [&] {
        ConfigBusqueda config;
        QVariantList fijos;
        QList<CriterioBusqueda> criterios;
        b.ArmarFiltros(&config, &fijos, &criterios);
        const CondicionBusqueda c = ArmarCondicion(config.condicionFija, fijos, criterios);
        QSqlQuery q(qt);
        q.prepare(QStringLiteral("EXPLAIN SELECT ") + config.campos + QStringLiteral(" FROM ") + config.tablas +
                  QStringLiteral(" WHERE ") + c.texto);
        for (const QVariant &v : c.parametros)
            q.addBindValue(v);
        if (!q.exec()) {
            out << "  plan: " << q.lastError().text() << Qt::endl;
            return;
        }
        const QSqlRecord r = q.record();
        while (q.next())
            out << "  plan: " << q.value(r.indexOf(QStringLiteral("table"))).toString() << " "
                << q.value(r.indexOf(QStringLiteral("type"))).toString() << " clave "
                << q.value(r.indexOf(QStringLiteral("key"))).toString() << " filas "
                << q.value(r.indexOf(QStringLiteral("rows"))).toString() << Qt::endl;
    };
    auto filtros = [&](const QString &beneficio, const QString &nombre, const QString &documento,
                       const QString &fecha) {
        b.TxtBeneficio->setText(beneficio);
        b.TxtApeNom->setText(nombre);
        b.TxtNroDoc->setText(documento);
        if (fecha.isEmpty())
            b.TxtFpedido->Limpiar();
        else
            b.TxtFpedido->setText(fecha);
    };
    auto buscar = [&](const char *nombre, int objetivo) {
        // Once to warm the server's buffers, then the figure.
        b.ConstruirGrillaAmbulatorio();
        reloj.restart();
        b.ConstruirGrillaAmbulatorio();
        const qint64 ms = reloj.elapsed();
        out << nombre << ": " << b.busqueda().Filas() << " traslados en la grilla en " << ms << " ms (objetivo "
            << objetivo << " ms)" << Qt::endl;
        plan();
    };

    const int n = 12345; // a beneficiary of the largest pair
    filtros(banco::BeneficioDe(n).left(10), QString(), QString(), QString());
    buscar("beneficio por prefijo", 50);
    filtros(QString(), QString(), QString::number(banco::DocumentoDe(n)), QString());
    buscar("numero de documento", 50);
    filtros(QString(), QString(), QString(), QStringLiteral("05/05/2021"));
    buscar("fecha de pedido", 50);
    filtros(QString(), QString(), QString(), QString());
    b.TxtFarribo->setText(QStringLiteral("05/05/2021"));
    buscar("fecha de arribo", 50);
    b.TxtFarribo->Limpiar();
    filtros(QString(), banco::NombreDe(n).mid(3), QString(), QString());
    buscar("parte del nombre", 1000);
    filtros(QString(), QString(), QString(), QString());
    buscar("la boca de atencion entera", 2000);
    {
        // Where its time goes: the reading, then the fill.
        ConfigBusqueda config;
        QVariantList fijos;
        QList<CriterioBusqueda> criterios;
        b.ArmarFiltros(&config, &fijos, &criterios);
        const CondicionBusqueda c = ArmarCondicion(config.condicionFija, fijos, criterios);
        auto con = AbrirConexion(base.cadenaConexion());
        // The search streams: the reading alone, every value taken as the
        // fill takes it, then the same read written to the grid.
        const QString sql = QStringLiteral("SELECT ") + config.campos + QStringLiteral(" FROM ") + config.tablas +
                            QStringLiteral(" WHERE ") + c.texto;
        reloj.restart();
        {
            LectorFilas lector(*con, sql, c.parametros);
            while (lector.Siguiente())
                for (int j = 0; j < lector.FieldCount(); ++j)
                    lector.Fields(j);
        }
        const qint64 lectura = reloj.elapsed();
        QList<QVariantList> claves;
        reloj.restart();
        {
            LectorFilas lector(*con, sql, c.parametros);
            LlenarGrillaConClaves(b.FlgAmbulatorio, lector, config.camposClave, config.formato, &claves);
        }
        out << "  de ellos lectura " << lectura << " ms; lectura y llenado de grilla y claves en una pasada "
            << reloj.elapsed() << " ms (objetivo 1000 ms)" << Qt::endl;
    }
    b.Unload();
    return 0;
}

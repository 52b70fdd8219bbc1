// Every criterion of every service search, as the clerk types it, over a
// million rows of each service on 50 provider/point-of-care pairs (the
// largest with 100,000) and a million beneficiaries, through the search
// itself (BusquedaServicio, as each window configures it) from Buscar to the
// painted grid: the first rows in ms beside the goal (50 ms; a name fragment,
// which no index serves, 1.2 times the server's own time for its page) and
// beside the floor, the same statements (the count of the persons when the
// search sent it, then the page) read by the client library alone; the same
// page with no index hint and the join order left to the server; each plan;
// and how many rows of the largest pair match against how many the bench
// data hold for the criterion (see CriteriosDelEmpleado in
// bench/datos/medirbusqueda.h). Before each measure another workstation
// saves a row in the service's table and takes it back, as between a clerk's
// searches: the search's kept statements run after a write to their table.
//
// The beneficiaries are generated once; each service's table is filled, its
// criteria measured, and emptied before the next. Needs the private test
// database server (as the tests do: ./test.sh or VRD_DB_INSTANCE=test
// scripts/db.sh setup, with VRD_DB_ENV pointing at its conexion.env).
// Arguments: the rows of each service and the beneficiaries (default 1000000
// each), then, optionally, the searches to run by name (visitas, episodios,
// internaciones, internacionespsi, traslados; default all). Final figures are
// to be taken on a quiet machine.
#include "bench/datos/datosbanco.h"
#include "bench/datos/medirbusqueda.h"
#include "core/errores.h"
#include "core/ui/grilla.h"
#include "services/ambulatory/frmprestacionesambulatoriobusqueda.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatoriobusqueda.h"
#include "services/transfers/frmtrasladosbusqueda.h"
#include "tests/support/basedeprueba.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

using namespace vrd;

namespace {

using C = CriterioBusqueda;

struct Servicio {
    const char *nombre; // as printed and as named on the command line
    const char *tabla;
    banco::GeneradorServicio generar;
    ConfigBusqueda (*config)();
    // The columns and kinds of match of the search's criteria, as its window
    // writes them, and the cases of its own beyond CriteriosDelEmpleado.
    banco::ColumnasServicio columnas;
    std::function<QList<banco::CriterioMedido>(const banco::ParMayor &)> propios;
};

// A stay is discharged five days after admission, two of three; an episode
// ends thirty days after it starts, two of three (see datosbanco.h).
QDate EgresoEstadia(int n)
{
    return n % 3 == 0 ? QDate() : banco::ParMayor::Fecha(n).addDays(5);
}
QDate EgresoEpisodio(int n)
{
    return (n + 1) % 3 == 0 ? QDate() : banco::ParMayor::Fecha(n).addDays(30);
}

// The columns of a search on a table its window names AM (visits, episodes,
// transfers): a two-character kinship, the date given.
banco::ColumnasServicio ColumnasAM(const QString &fecha)
{
    banco::ColumnasServicio c;
    c.beneficio = QStringLiteral("AM.id_beneficio");
    c.parentesco = QStringLiteral("AM.id_parentesco");
    c.largoParentesco = 2;
    c.fecha = fecha;
    return c;
}

// The columns of a stay's search (its table named I): the whole benefit
// number, the kinship and the document kind matched exactly, the document as
// the window matches it, the stays still in by their empty discharge.
banco::ColumnasServicio ColumnasEstadia(C::Tipo documento)
{
    banco::ColumnasServicio c;
    c.beneficio = QStringLiteral("I.id_beneficio");
    c.largoBeneficio = 12;
    c.parentesco = QStringLiteral("I.id_parentesco");
    c.comoParentesco = C::Igual;
    c.comoDocumento = documento;
    c.comoTipoDocumento = C::Igual;
    c.fecha = QStringLiteral("I.f_fecha_ingreso");
    c.sinEgreso = QStringLiteral("isnull(I.f_fecha_egreso)");
    c.fechaEgreso = QStringLiteral("I.f_fecha_egreso");
    c.egresoDe = EgresoEstadia;
    return c;
}

QList<Servicio> Servicios()
{
    QList<Servicio> r;
    {
        Servicio s{"visitas", "AMBULATORIO", banco::GenerarVisitas, ConfigBusquedaAmbulatorio,
                   ColumnasAM(QStringLiteral("AM.f_fecha_atencion")), {}};
        s.columnas.profesional = QStringLiteral("AM.c_profesional");
        r << s;
    }
    {
        Servicio s{"episodios", "AMBULATORIOPSI", banco::GenerarEpisodiosPsi, ConfigBusquedaPsiAmbulatorio,
                   ColumnasAM(QStringLiteral("AM.f_fecha_atencion")), {}};
        s.columnas.profesional = QStringLiteral("AM.c_profesional");
        s.columnas.fechaEgreso = QStringLiteral("AM.f_fecha_egreso");
        s.columnas.egresoDe = EgresoEpisodio;
        r << s;
    }
    {
        Servicio s{"internaciones", "INTERNACION", banco::GenerarEstadias, ConfigBusquedaInternacion,
                   ColumnasEstadia(C::Contiene), {}};
        s.columnas.comoBeneficio = C::Contiene;
        r << s;
    }
    r << Servicio{"internacionespsi", "INTERNACIONPSI", banco::GenerarEstadiasPsi, ConfigBusquedaInternacionPsi,
                  ColumnasEstadia(C::Igual), {}};
    {
        Servicio s{"traslados", "TRASLADO", banco::GenerarTraslados, ConfigBusquedaTraslados,
                   ColumnasAM(QStringLiteral("AM.f_fecha_pedido")), {}};
        s.columnas.fechaExacta = true;
        // The other three dates of a transfer, each one day: every transfer
        // is dispatched, arrives and is released the day it is asked for.
        s.propios = [](const banco::ParMayor &par) {
            QList<banco::CriterioMedido> casos;
            const QDate dia(2022, 3, 1);
            const qint64 delDia = par.Cuantas([dia](int n, int) { return banco::ParMayor::Fecha(n) == dia; });
            for (const auto &[nombre, columna] :
                 {std::pair{"un dia de despacho", "AM.f_fecha_despacho"}, std::pair{"un dia de arribo", "AM.f_fecha_arribo"},
                  std::pair{"un dia de liberacion", "AM.f_fecha_liberacion"}})
                casos << banco::CriterioMedido{QString::fromLatin1(nombre) + QStringLiteral(" (%1 filas del par)").arg(delDia),
                                               {{C::Igual, QString::fromLatin1(columna), dia}},
                                               false,
                                               {},
                                               delDia};
            return casos;
        };
        r << s;
    }
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int personas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    QStringList elegidos;
    for (int i = 3; i < argc; ++i)
        elegidos << QString::fromLocal8Bit(argv[i]);

    const auto baseDelBanco = banco::BaseDelBanco(out, QStringLiteral("bench_criterios"));
    if (!baseDelBanco || !banco::AfiliadosGenerados(out, *baseDelBanco, personas))
        return 1;
    prueba::BaseDePrueba &base = *baseDelBanco;
    QElapsedTimer reloj;
    QString error;
    const banco::ParMayor par{filas / 10, personas};
    const QVariantList mayor{banco::PrestadorDe(0), QStringLiteral("1")};
    for (const Servicio &s : Servicios()) {
        if (!elegidos.isEmpty() && !elegidos.contains(QLatin1String(s.nombre)))
            continue;
        reloj.restart();
        if (!s.generar(base, filas, personas, 50, &error)) {
            out << error << Qt::endl;
            return 1;
        }
        out << "generadas " << filas << " filas de " << s.tabla << " en " << reloj.elapsed() << " ms" << Qt::endl;
        BusquedaServicio busqueda(s.config());
        Grilla grilla;
        QList<banco::CriterioMedido> casos = banco::CriteriosDelEmpleado(s.columnas, par);
        if (s.propios)
            casos << s.propios(par);
        try {
            banco::MedirCriterios(out, s.nombre, busqueda, &grilla, base.cadenaConexion(), mayor, casos);
        } catch (const ErrorVrd &e) {
            out << s.nombre << ": la medida se corto: " << e.descripcion << Qt::endl;
        }
        grilla.window()->close();
        // The next service's table alone in the server's buffers beside the beneficiaries.
        base.ejecutarSql(QStringLiteral("TRUNCATE TABLE %1").arg(QLatin1String(s.tabla)));
    }
    return 0;
}

// The visit search and the visit save's lookups over a million visits on 50
// provider/point-of-care pairs (the largest with 100,000) and a million
// beneficiaries: each timed beside its target. Needs the private test database
// server (./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup). Arguments:
// the number of visits and of beneficiaries (default 1000000 each).
#include "bench/datos/datosbanco.h"
#include "bench/datos/medirbusqueda.h"
#include "beneficiaries/afiliados.h"
#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/grilla.h"
#include "core/valores.h"
#include "services/ambulatory/frmprestacionesambulatoriobusqueda.h"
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
    BusquedaServicio busqueda(ConfigBusquedaAmbulatorio());
    Grilla grilla;
    // A process of its own that measures the memory of one pair's list.
    if (argc > 2 && QByteArray(argv[1]) == "memoria-hijo") {
        const QString cadena = qEnvironmentVariable("VRD_BANCO_CADENA");
        const QVariantList fijos{banco::PrestadorDe(QString::fromLocal8Bit(argv[2]).toInt()), QStringLiteral("1")};
        banco::MedirMemoriaHijo(
            out, &grilla, [&] { return busqueda.Buscar(cadena, &grilla, fijos, {}); },
            [&](qint64 *bytes) { return banco::LecturaDesnuda(cadena, busqueda.Consulta(fijos, {}), bytes); });
        return 0;
    }
    const int visitas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int personas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;

    prueba::BaseDePrueba base(QStringLiteral("bench_ambulatorio"), prueba::OpcionesBase{true});
    if (!banco::GenerarServicio(base, out, personas, visitas, banco::GenerarVisitas, "visitas"))
        return 1;
    QElapsedTimer reloj;

    auto buscar = [&](const char *nombre, int par, const QList<CriterioBusqueda> &criterios) {
        banco::MedirBusqueda(out, nombre, busqueda, &grilla, base.cadenaConexion(),
                             {banco::PrestadorDe(par), QStringLiteral("1")}, criterios);
    };
    using C = CriterioBusqueda;
    buscar("un mes de un par", 7,
           {{C::Desde, QStringLiteral("AM.f_fecha_atencion"), QDate(2022, 3, 1)},
            {C::Hasta, QStringLiteral("AM.f_fecha_atencion"), QDate(2022, 3, 31)}});
    buscar("un mes del par mayor", 0,
           {{C::Desde, QStringLiteral("AM.f_fecha_atencion"), QDate(2022, 3, 1)},
            {C::Hasta, QStringLiteral("AM.f_fecha_atencion"), QDate(2022, 3, 31)}});
    buscar("par mayor sin filtro", 0, {});
    // Every criterion of the window, each as broad or as rare as it claims: bench_criterios.
    // A pair of the common size and the largest one, each in a process of its own.
    banco::MemoriaEnProcesos(out, "lista de un par sin filtro", base.cadenaConexion(), QStringLiteral("memoria-hijo"),
                             {QStringLiteral("7"), QStringLiteral("0")});

    // The save's lookups, each on the save's connection.
    auto con = AbrirConexion(base.cadenaConexion());
    const int n = personas / 2 + 11;
    const QString beneficio = banco::BeneficioDe(n);
    const QString parentesco = banco::ParentescoDe(n);
    auto medir = [&](const char *nombre, const std::function<bool()> &paso) {
        paso();
        reloj.restart();
        const bool ok = paso();
        out << nombre << ": " << reloj.nsecsElapsed() / 1000 << " us" << (ok ? "" : " (fallo)") << " (objetivo 10 ms)"
            << Qt::endl;
    };
    medir("visita del dia", [&] {
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("AMBULATORIO");
        return p.CantRegistrosC(
                   QStringLiteral(
                       "id_beneficio = ? AND id_parentesco = ? AND f_fecha_atencion = ? AND c_prestador = ?"),
                   {beneficio, parentesco, QDate(2021, 5, 5), banco::PrestadorDe(7)}) >= 0;
    });
    medir("afiliado del par", [&] {
        ResolucionAfiliado r;
        return BuscarParAfiliado(*con, beneficio, parentesco, &r);
    });
    medir("persona por documento, nombre y nacimiento", [&] {
        Prestacion p;
        p.conConexion = con.get();
        return Seleccionar(p, QStringLiteral("PERSONA"), QStringLiteral("id_persona"),
                           QStringLiteral("nro_documento = ? AND apellido_nombre = ? AND fecha_nacimiento = ?"),
                           {banco::DocumentoDe(n), banco::NombreDe(n), QDate(1940, 1, 1).addDays(n % 25000)});
    });
    medir("profesional desactivado", [&] {
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("PROFESIONAL");
        return p.CantRegistrosC(QStringLiteral("c_profesional = ? and N_activo = '0'"), {8}) >= 0;
    });
    return 0;
}

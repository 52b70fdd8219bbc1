// The transfer search over a million transfers on 50 provider/point-of-care
// pairs (the largest with 100,000) and a million beneficiaries, through the
// search window itself, from Buscar to the filled grid: each figure beside its
// target, with the server's plan of the statement. Needs the private test
// database server (./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
// Arguments: the number of transfers and of beneficiaries (default 1000000
// each).
#include "bench/datos/datosbanco.h"
#include "bench/datos/medirbusqueda.h"
#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/grilla.h"
#include "core/valores.h"
#include "services/transfers/frmtrasladosbusqueda.h"
#include "tests/support/basedeprueba.h"

#include <QApplication>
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

    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
    FijarValor(&ValoresTrabajo::strPrestadorActual, banco::PrestadorDe(0));
    FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
    auto &b = Formulario<FrmTrasladosBusqueda>();
    if (!b.Cargar()) {
        out << "la busqueda no cargo" << Qt::endl;
        return 1;
    }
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
    auto buscar = [&](const char *nombre, bool fragmento) {
        banco::MedidaLista m{nombre, b.FlgAmbulatorio};
        m.fragmento = fragmento;
        m.buscar = [&] {
            b.ConstruirGrillaAmbulatorio();
            return b.busqueda().Filas() >= 0;
        };
        m.cadena = base.cadenaConexion();
        banco::MedirLista(out, m);
        b.ConstruirGrillaAmbulatorio();
        auto con = AbrirConexion(base.cadenaConexion());
        banco::PlanesPaginados(out, *con, b.busqueda().ConsultaBuscada());
    };

    const int n = 12345; // a beneficiary of the largest pair
    filtros(banco::BeneficioDe(n).left(10), QString(), QString(), QString());
    buscar("beneficio por prefijo", false);
    filtros(QString(), QString(), QString::number(banco::DocumentoDe(n)), QString());
    buscar("numero de documento", false);
    filtros(QString(), QString(), QString(), QStringLiteral("05/05/2021"));
    buscar("fecha de pedido", false);
    filtros(QString(), QString(), QString(), QString());
    b.TxtFarribo->setText(QStringLiteral("05/05/2021"));
    buscar("fecha de arribo", false);
    b.TxtFarribo->Limpiar();
    filtros(QString(), banco::NombreDe(n).mid(3), QString(), QString());
    buscar("parte del nombre", true);
    filtros(QString(), QString(), QString(), QString());
    buscar("la boca de atencion entera", false);
    // Every criterion of the window, each as broad or as rare as it claims: bench_criterios.
    // Limpiar right after the whole list was read: its rows go at once.
    int filas = 0;
    const double limpiar = banco::Mejor(
        [&] {
            b.CmdLimpiar_Click();
            b.FlgAmbulatorio->repaint();
        },
        [&] {
            b.ConstruirGrillaAmbulatorio();
            b.FlgAmbulatorio->TraerTodo();
            filas = b.FlgAmbulatorio->Rows() - 1;
        });
    out << "Limpiar tras " << filas << " filas: " << QString::number(limpiar, 'f', 1) << " ms (objetivo 50 ms"
        << (limpiar <= 50 ? "" : ", NO cumplido") << ")" << Qt::endl;
    b.Unload();
    return 0;
}

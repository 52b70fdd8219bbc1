// Searches a medicine catalogue of 100,000 rows with the catalogue search
// window: a name prefix that finds about 100 rows (list and selection grid
// filled), the first empty Buscar that lists the whole catalogue (its first
// rows and its last row after End, held to their floors, with the whole
// read as before paging beside them, and the load), and a name's
// presentations; and shows which index the server uses for the prefix and
// presentation queries. Each figure is printed beside its goal and its
// floor, the statements the window sent read by the client library alone. Needs the private test database server (as the
// tests do: ./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
#include "bench/datos/medircriterios.h"
#include "bench/datos/medirlistas.h"
#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "core/patronlike.h"
#include "core/ui/cajatexto.h"
#include "core/ui/grilla.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"
#include "services/medication/frmmedicamentosbusqueda.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPushButton>
#include <QTextStream>

using namespace vrd;

namespace {
// Medicine i is named "MED" + its hundred, so each name prefix "MEDnnnn"
// finds 100 rows; codes run apart from names.
QString Nombre(int i)
{
    return QStringLiteral("MED%1 COMERCIAL").arg(i / 100, 4, 10, QLatin1Char('0'));
}

QString IndiceUsado(Conexion &con, const QString &sql, const QVariantList &valores)
{
    auto rs = con.Execute(QStringLiteral("EXPLAIN ") + sql, valores);
    return rs->Eof() ? QString() : rs->Fields(QStringLiteral("key")).Texto();
}
constexpr int kFilas = 100000;
constexpr int kLote = 5000;

// The catalogue: kFilas medicines, every tenth inactive, loaded kLote at a time.
bool CargarCatalogo(prueba::BaseDePrueba &base)
{
    for (int desde = 0; desde < kFilas; desde += kLote) {
        QStringList filas;
        for (int i = desde; i < desde + kLote; ++i)
            filas << QStringLiteral("(2, '%1', '%2', '%3 COMP', %4)")
                         .arg((i * 7919) % kFilas, 7, 10, QLatin1Char('0'))
                         .arg(Nombre(i))
                         .arg(i % 100)
                         .arg(i % 10 == 0 ? 0 : 1);
        if (!base.ejecutarSql(QStringLiteral("INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, "
                                             "vch_presentacion, ni_activo) VALUES ") +
                              filas.join(QLatin1Char(','))))
            return false;
    }
    base.ejecutarSql(QStringLiteral("ANALYZE TABLE MEDICAMENTOS"));
    return true;
}

// Which index the server takes for the prefix and the presentations.
void ImprimirIndices(QTextStream &out, const QString &cadena)
{
    auto con = AbrirConexion(cadena);
    out << "indice de la busqueda por nombre: "
        << IndiceUsado(*con,
                       QStringLiteral("SELECT ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, "
                                      "ni_activo FROM MEDICAMENTOS WHERE ") +
                           CondicionLike(QStringLiteral("vch_nombre")) + QStringLiteral(" ORDER BY vch_codprestacion"),
                       {PatronComienzo(QStringLiteral("MED0420"))})
        << Qt::endl;
    out << "indice de las presentaciones: "
        << IndiceUsado(*con,
                       QStringLiteral("SELECT ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion FROM "
                                      "MEDICAMENTOS WHERE vch_nombre = ? AND ni_activo = 1 ORDER BY "
                                      "vch_presentacion"),
                       {Nombre(42000)})
        << Qt::endl;
}

// Every name the clerk may type, from a list of another name each time (the
// search keeps the last name when the box is empty).
void MedirCriterios(QTextStream &out, const QString &cadena)
{
    auto &ventana = Formulario<frmMedicamentosBusqueda>();
    ventana.Show();
    QApplication::processEvents();
    QList<banco::CriterioVentana> casos;
    auto caso = [&](const char *nombre, const QString &texto) {
        banco::CriterioVentana k{nombre, {}, {}, {}, false};
        k.buscar = [&ventana, texto] {
            const bool ok = ventana.ConstruirGrillaMEDICAMENTOS(texto) || true;
            ventana.LstMedicamentos->repaint();
            return ok;
        };
        k.filas = [&ventana] { return ventana.LstMedicamentos->ListCount(); };
        k.sentencia = [&ventana] { return banco::PrimeraPagina(ventana.LstMedicamentos->Consulta(), PaginaListas()); };
        casos << k;
    };
    caso("ninguno (catalogo entero)", QString());
    caso("un nombre entero", Nombre(42000));
    caso("comienzo raro (100 filas)", QStringLiteral("MED0420"));
    caso("comienzo comun (10.000 filas)", QStringLiteral("MED01"));
    caso("comienzo de todos", QStringLiteral("MED"));
    caso("ningun nombre", QStringLiteral("ZZZ"));
    banco::MedirCriteriosVentana(out, "busqueda de medicamentos", cadena, casos);
    ventana.Unload();
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);

    prueba::BaseDePrueba base(QStringLiteral("bench_medicamentos"));
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    if (!CargarCatalogo(base)) {
        out << "no se pudo cargar el catalogo" << Qt::endl;
        return 1;
    }

    ImprimirIndices(out, base.cadenaConexion());

    QMainWindow principal;
    prueba::PrepararPrincipal(principal);
    principal.show();
    QApplication::processEvents();

    QElapsedTimer reloj;
    const QString cadena = base.cadenaConexion();
    // A line's floor: the statement the window sent, read by the client
    // library alone.
    auto piso = [&](const SentenciaEnviada &s) {
        qint64 filas = 0;
        const double ms = banco::MejorConCliente(cadena, s.texto, s.parametros, &filas);
        return QStringLiteral("; piso, la misma sentencia con el cliente C, %1 ms (%2 filas)")
            .arg(QString::number(ms, 'f', 1))
            .arg(filas);
    };
    auto primeraPagina = [&](const CuadroListaPaginada *lista) {
        return LecturaPaginada(lista->Consulta()).SentenciaSiguiente();
    };
    auto linea = [&](const char *que, qint64 ms, int objetivo, const QString &deSuPiso) {
        out << "  " << que << ": " << ms << " ms (objetivo < " << objetivo << " ms"
            << (ms < objetivo ? "" : ", NO cumplido") << deSuPiso << ")" << Qt::endl;
    };
    {
        // A prefix of about 100 rows, in a freshly opened search.
        auto &ventana = Formulario<frmMedicamentosBusqueda>();
        ventana.Show();
        QApplication::processEvents();
        ventana.TxtDescripcion->setText(QStringLiteral("med0420"));
        reloj.start();
        ventana.CmdBuscar->click();
        const qint64 prefijo = reloj.elapsed();
        QApplication::processEvents();
        const qint64 prefijoTotal = reloj.elapsed();
        out << "prefijo med0420: " << ventana.LstMedicamentos->ListCount() << " nombres, "
            << ventana.flgMedicamentos->Rows() - 1 << " filas" << Qt::endl;
        const QString deLaPagina = piso(primeraPagina(ventana.LstMedicamentos));
        linea("busqueda y llenado", prefijo, 50, deLaPagina);
        linea("hasta la vista al dia", prefijoTotal, 50, deLaPagina);
        {
            auto con = AbrirConexion(cadena);
            banco::PlanesPaginados(out, *con, ventana.LstMedicamentos->Consulta());
        }
        reloj.restart();
        ventana.LstMedicamentos->setListIndex(0);
        const qint64 presentaciones = reloj.elapsed();
        out << "presentaciones de un nombre:" << Qt::endl;
        linea("lista de presentaciones", presentaciones, 50,
              piso({QStringLiteral("SELECT ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion FROM "
                                   "MEDICAMENTOS WHERE vch_nombre = ? AND ni_activo = 1 ORDER BY vch_presentacion"),
                    {ventana.LstMedicamentos->List(0)}}));
        ventana.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        // The whole catalogue: the first Buscar with an empty name.
        auto &ventana = Formulario<frmMedicamentosBusqueda>();
        ventana.Show();
        QApplication::processEvents();
        reloj.restart();
        ventana.CmdBuscar->click();
        const qint64 busqueda = reloj.elapsed();
        QApplication::processEvents();
        const qint64 total = reloj.elapsed();
        out << "catalogo entero: " << ventana.LstMedicamentos->ListCount() << " nombres, "
            << ventana.flgMedicamentos->Rows() - 1 << " filas" << Qt::endl;
        // The first search of a window just opened.
        const QString deLaPagina = piso(primeraPagina(ventana.LstMedicamentos));
        linea("busqueda y llenado", busqueda, 1000, deLaPagina);
        linea("hasta la vista al dia", total, 1000, deLaPagina);
        // The whole catalogue again, by code: first rows and last row after
        // End beside their floors, the same statements read by the client
        // library alone, and the whole read as before paging.
        banco::MedidaCuadro m{"catalogo entero", ventana.LstMedicamentos, cadena};
        m.buscar = [&] {
            ventana.CmdBuscar->click();
            return ventana.LstMedicamentos->ListCount() > 0;
        };
        // Before paging: the whole catalogue read, listed, and written to
        // the hidden selection grid.
        Grilla seleccion;
        seleccion.setCols(5);
        m.antes = [&](int *filas) {
            return banco::ListaComoAntes(
                base.cadenaConexion(), QStringLiteral("MEDICAMENTOS"),
                QStringLiteral("ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo"), QString(),
                QStringLiteral("vch_codprestacion"), [](const QVector<QVariant> &f) { return f.value(2).toString(); },
                filas,
                [&](int i, const QVector<QVariant> &f) {
                    if (i == 0)
                        seleccion.setRows(kFilas + 1);
                    for (int c = 0; c < 4; ++c)
                        seleccion.setTextMatrix(i + 1, c, f.value(c).toString());
                    seleccion.setTextMatrix(i + 1, 4,
                                            f.value(4).toInt() == 1 ? QStringLiteral("Si") : QStringLiteral("No"));
                });
        };
        banco::MedirCuadro(out, m);
        ventana.CmdBuscar->click();
        {
            auto con = AbrirConexion(base.cadenaConexion());
            banco::PlanesPaginados(out, *con, ventana.LstMedicamentos->Consulta());
        }
        // The same prefix after it: the long list is emptied first.
        ventana.TxtDescripcion->setText(QStringLiteral("med0420"));
        reloj.restart();
        ventana.CmdBuscar->click();
        const qint64 tras = reloj.elapsed();
        out << "prefijo tras el catalogo entero:" << Qt::endl;
        linea("busqueda y llenado", tras, 50, piso(primeraPagina(ventana.LstMedicamentos)));
        ventana.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MedirCriterios(out, base.cadenaConexion());
    return 0;
}

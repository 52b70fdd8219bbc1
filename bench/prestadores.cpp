// The provider search over 100,000 individual providers (each with its CUIT
// row and its professional) and the professional picker over 100,000 active
// professionals, measured through the windows themselves. The unfiltered
// search prints the time to its first rows shown and to its last row after
// Ctrl+End, best of three, beside the list as the window read it before
// paging, with the machine's load and the plans. Needs the private
// test database server (as the tests do: ./test.sh or VRD_DB_INSTANCE=test
// scripts/db.sh setup).
#include "bench/datos/listasanteriores.h"
#include "bench/datos/medircriterios.h"
#include "bench/datos/medirlistas.h"
#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"
#include "core/validadores.h"
#include "providers/frmbuscarprofesional.h"
#include "providers/frmprestadoresbusqueda.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>

using namespace vrd;

namespace {

constexpr int kFilas = 100000;
constexpr int kBuscado = 54321;

// A valid CUIT for the number n: "20-" n in eight digits and its check digit.
QString CuitDe(int n)
{
    const QString base = QStringLiteral("20%1").arg(10000000 + n, 8, 10, QLatin1Char('0'));
    for (int d = 0; d <= 9; ++d) {
        const QString c = FormatearCuit(base + QString::number(d));
        if (!c.isEmpty())
            return c;
    }
    return QString();
}

// kFilas individual providers, each with its professional and CUIT; the one
// sought holds cuitBuscado.
bool CargarPrestadores(prueba::BaseDePrueba &base, const QString &cuitBuscado)
{
    // The numbers 0 to kFilas - 1 as column n, from the server's sequence engine.
    const QString s = QStringLiteral("(SELECT seq AS n FROM seq_0_to_%1) AS s").arg(kFilas - 1);
    return base.ejecutarSql(
        QStringLiteral("INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, "
                       "ID_TIPO_DOCUMENTO, N_DOCUMENTO, N_ACTIVO) SELECT n + 1, CONCAT('PROFESIONAL ', LPAD(n, 6, "
                       "'0')), 1, n, 'DNI', 20000000 + n, 1 FROM %1;"
                       "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) SELECT n + 1, CONCAT('20-', 10000000 + n, "
                       "'-0'), 1 FROM %1;"
                       "UPDATE CUIT SET D_NRO_CUIT = '%2' WHERE C_CUIT = %3;"
                       "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_NRO_SAP, N_TIPO_PRESTADOR, N_ACTIVO, "
                       "C_INSTALACION) SELECT n + 1, CONCAT('P', n), n, 1, 1, NULL FROM %1;"
                       "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) "
                       "SELECT n + 1, n + 1, n + 1, 1 FROM %1;")
            .arg(s, cuitBuscado)
            .arg(kBuscado + 1));
}

// Every criterion of the search as the clerk types it, alone.
void MedirCriterios(QTextStream &out, frmPrestadoresBusqueda &b, const QString &cadena, const QString &cuitBuscado)
{
    QList<banco::CriterioVentana> criterios;
    int pantalla = 0;
    auto criterio = [&](const char *nombre, bool fragmento, CajaTexto *caja, const QString &texto,
                        bool inactivos = false) {
        banco::CriterioVentana k{nombre, {}, {}, {}, fragmento};
        k.buscar = [&b, caja, texto, inactivos] {
            for (CajaTexto *x : {b.txtNroPrestador, b.txtSap, b.txtCUIT, b.txtNomPrestador})
                x->setText(x == caja ? texto : QString());
            b.chkActivo->setChecked(!inactivos);
            const bool ok = b.ConstruirGrillaPrestador();
            b.flgPrestador->repaint();
            return ok;
        };
        k.filas = [&b] { return b.flgPrestador->Rows() - 1; };
        // The window asks for a screenful (the rows of the first, broad
        // criterion) even when fewer match.
        k.sentencia = [&b, &pantalla] {
            pantalla = std::max(pantalla, b.flgPrestador->Rows() - 1);
            return banco::PrimeraPagina(b.Lista().Consulta(), pantalla);
        };
        criterios << k;
    };
    criterio("ninguno (activos)", false, nullptr, QString());
    criterio("numero", false, b.txtNroPrestador, QStringLiteral("P%1").arg(kBuscado));
    criterio("SAP", false, b.txtSap, QString::number(kBuscado));
    criterio("CUIT", false, b.txtCUIT, cuitBuscado);
    criterio("parte rara del nombre", true, b.txtNomPrestador, QString::number(kBuscado));
    criterio("parte comun del nombre", true, b.txtNomPrestador, QStringLiteral("PROFESIONAL 0"));
    criterio("inactivos (ninguno)", false, nullptr, QString(), true);
    banco::MedirCriteriosVentana(out, "busqueda de prestadores (individuales)", cadena, criterios);
    b.chkActivo->setChecked(true);
}

// The professional picker's number box, a key at a time: each list and the worst.
void MedirTeclas(QTextStream &out, frmBuscarProfesional &p)
{
    qint64 peor = 0;
    const QStringList teclas{QStringLiteral("P"),
                             QStringLiteral("PR"),
                             QStringLiteral("PRO"),
                             QStringLiteral("PROFESIONAL 0"),
                             QStringLiteral("PROFESIONAL 05"),
                             QStringLiteral("PROFESIONAL 054"),
                             QStringLiteral("PROFESIONAL 05"),
                             QString()};
    QElapsedTimer reloj;
    for (const QString &t : teclas) {
        reloj.start();
        p.TxtNumero->setText(t);
        QApplication::processEvents();
        const qint64 ms = reloj.elapsed();
        peor = qMax(peor, ms);
        out << "  \"" << t << "\": " << p.LstProfesional->ListCount() << " en " << ms << " ms" << Qt::endl;
    }
    out << "peor tecla: " << peor << " ms (objetivo < 100 ms)" << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);

    prueba::BaseDePrueba base(QStringLiteral("bench_prestadores"));
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    const QString cuitBuscado = CuitDe(kBuscado);
    if (!CargarPrestadores(base, cuitBuscado)) {
        out << "no se pudieron cargar los prestadores" << Qt::endl;
        return 1;
    }

    QMainWindow principal;
    prueba::PrepararPrincipal(principal);
    principal.show();
    QApplication::processEvents();

    auto &b = Formulario<frmPrestadoresBusqueda>();
    b.Show();
    QApplication::processEvents();
    b.cboTipoPrestador->setListIndex(0);
    QElapsedTimer reloj;
    {
        banco::MedidaLista m{"busqueda sin filtro", b.flgPrestador};
        m.buscar = [&] { return b.ConstruirGrillaPrestador(); };
        // Today's figure: the list as the window read it before paging (its
        // own statement, sorted on the name, and its own fill).
        m.entero = [&] { banco::PrestadoresComoAntes(b.flgPrestador, base.cadenaConexion()); };
        m.cadena = base.cadenaConexion();
        banco::MedirLista(out, m);
        b.ConstruirGrillaPrestador();
        auto con = AbrirConexion(base.cadenaConexion());
        banco::PlanesPaginados(out, *con, b.Lista().Consulta());
    }

    struct Caso {
        const char *nombre;
        CajaTexto *caja;
        QString texto;
    };
    const Caso casos[] = {{"numero", b.txtNroPrestador, QStringLiteral("P%1").arg(kBuscado)},
                          {"SAP", b.txtSap, QString::number(kBuscado)},
                          {"CUIT", b.txtCUIT, cuitBuscado}};
    for (const Caso &c : casos) {
        for (CajaTexto *x : {b.txtNroPrestador, b.txtSap, b.txtCUIT})
            x->clear();
        c.caja->setText(c.texto);
        qint64 mejor = -1;
        for (int vez = 0; vez < 3; ++vez) {
            reloj.restart();
            b.CmdBuscar->click();
            QApplication::processEvents();
            const qint64 t = reloj.elapsed();
            mejor = mejor < 0 ? t : qMin(mejor, t);
        }
        out << "busqueda por " << c.nombre << ": " << b.flgPrestador->Rows() - 1 << " fila(s) en " << mejor
            << " ms (objetivo < 50 ms)" << Qt::endl;
    }
    MedirCriterios(out, b, base.cadenaConexion(), cuitBuscado);
    b.Unload();
    QApplication::processEvents();

    // The document types the picker offers.
    base.ejecutarSql(QStringLiteral("INSERT IGNORE INTO TIPO_DOC (id_tipo_documento, descripcion, ni_activo) VALUES "
                                    "('DNI', 'Documento Nacional de Identidad', 1)"));
    reloj.restart();
    auto &p = Formulario<frmBuscarProfesional>();
    p.Show();
    QApplication::processEvents();
    out << "selector de profesionales, al abrir: " << p.LstProfesional->ListCount() << " en " << reloj.elapsed()
        << " ms (objetivo < 1000 ms)" << Qt::endl;
    {
        // "Busqueda por Nombre": every active professional by name; before
        // paging the picker read them all at opening (0.7-1.3 s at a load of
        // 17-29).
        banco::MedidaCuadro m{"selector de profesionales, por nombre o por documento", p.LstProfesional,
                              base.cadenaConexion()};
        // Each run lists anew: the options by turns (a click on the option
        // already listed lists nothing again).
        bool porNombre = false;
        m.buscar = [&] {
            porNombre = !porNombre;
            (porNombre ? p.OpNombre : p.OpTipoDoc)->click();
            return p.LstProfesional->ListCount() > 0;
        };
        // Before paging: every active professional read at opening.
        m.antes = [&](int *filas) {
            return banco::ListaComoAntes(
                base.cadenaConexion(), QStringLiteral("PROFESIONAL AS P"),
                QStringLiteral("P.C_profesional,P.d_apellidoynombre,P.id_tipo_documento, P.n_documento"),
                QStringLiteral("P.n_activo = 1 "), QStringLiteral("P.d_apellidoynombre"),
                [](const QVector<QVariant> &f) {
                    return f.value(1).toString() + QStringLiteral(" _ ") + f.value(3).toString();
                },
                filas);
        };
        banco::MedirCuadro(out, m);
        p.OpNombre->click();
        auto con = AbrirConexion(base.cadenaConexion());
        banco::PlanesPaginados(out, *con, p.LstProfesional->Consulta());
        p.OpTipoDoc->click();
        reloj.restart();
        p.CboTipoDoc->setText(QStringLiteral("DNI"));
        out << "  tipo DNI: " << p.LstProfesional->ListCount() << " filas en " << reloj.elapsed() << " ms" << Qt::endl;
        banco::PlanesPaginados(out, *con, p.LstProfesional->Consulta());
        for (const QString &t : {QStringLiteral("2"), QStringLiteral("2000012")}) {
            reloj.restart();
            p.TxtNumero->setText(t);
            out << "  DNI " << t << ": " << p.LstProfesional->ListCount() << " filas en " << reloj.elapsed() << " ms"
                << Qt::endl;
            banco::PlanesPaginados(out, *con, p.LstProfesional->Consulta());
        }
        p.OpNombre->click();
    }
    MedirTeclas(out, p);
    p.Unload();
    return 0;
}

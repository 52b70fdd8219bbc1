// The detail editors' practice searches over a catalogue of 50,000 practices:
// the empty-code search of the requested-practice editor (the whole catalogue
// into both lists) and the module-practice search of the performed-practice
// editor for a provider with 20 modules, each timed beside its target. Needs
// the private test database server (./test.sh or VRD_DB_INSTANCE=test
// scripts/db.sh setup). Arguments: the number of practices (default 50000)
// and of the provider's modules (default 20).
#include "bench/datos/datosbanco.h"
#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/combo.h"
#include "core/ui/utilidades.h"
#include "core/valores.h"
#include "services/ambulatory/frmpracticasrealizadasabm.h"
#include "services/ambulatory/frmpracticassolicitadasabm.h"
#include "tests/support/basedeprueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWidget>

using namespace vrd;

namespace {

bool Generar(prueba::BaseDePrueba &base, int practicas, int modulos)
{
    if (!base.ejecutarSql(QStringLiteral("DELETE FROM PRACTICA; DELETE FROM REL_PRACTICASXMODULO;"
                                         "DELETE FROM REL_MODULOSXPRESTADOR; DELETE FROM MODULO_NOMENCLADOR")))
        return false;
    const int lote = 2000;
    for (int desde = 0; desde < practicas; desde += lote) {
        QStringList filas;
        for (int i = desde; i < qMin(practicas, desde + lote); ++i)
            filas << QStringLiteral("(1, '%1', 'PRACTICA NUMERO %2 DEL NOMENCLADOR')").arg(100000 + i).arg(i);
        if (!base.ejecutarSql(QStringLiteral("INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, "
                                             "VCH_DESCRIPPRESTACION) VALUES ") +
                              filas.join(QLatin1Char(','))))
            return false;
    }
    // Every module of the nomenclator holds 50 practices; the provider has
    // the first ones, as active links.
    QStringList enlaces, modulosDelPrestador;
    const int totalModulos = practicas / 50;
    for (int m = 0; m < totalModulos; ++m)
        for (int j = 0; j < 50; ++j)
            enlaces << QStringLiteral("(%1, '%2')").arg(m + 1).arg(100000 + m * 50 + j);
    for (int desde = 0; desde < enlaces.size(); desde += lote)
        if (!base.ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) "
                                             "VALUES ") +
                              enlaces.mid(desde, lote).join(QLatin1Char(','))))
            return false;
    for (int m = 0; m < modulos; ++m)
        modulosDelPrestador << QStringLiteral("(5, %1, 1)").arg(m + 1);
    return base.ejecutarSql(QStringLiteral("INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) "
                                           "VALUES ") +
                            modulosDelPrestador.join(QLatin1Char(',')) + QStringLiteral("; ANALYZE TABLE PRACTICA"));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int practicas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const int modulos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20;

    const auto baseDelBanco = banco::BaseDelBanco(out, QStringLiteral("bench_editores"));
    if (!baseDelBanco)
        return 1;
    prueba::BaseDePrueba &base = *baseDelBanco;
    QElapsedTimer reloj;
    reloj.start();
    if (!Generar(base, practicas, modulos)) {
        out << "no se pudieron generar los datos" << Qt::endl;
        return 1;
    }
    out << "generadas " << practicas << " practicas y " << modulos << " modulos del prestador en " << reloj.elapsed()
        << " ms" << Qt::endl;
    FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));

    // Each search once to warm the server's buffers, then the figure.
    auto medir = [&](const char *nombre, EditorDetalle &editor, ParCodigo *par, int objetivo) {
        editor.strConexion = base.cadenaConexion();
        par->cboCodigo()->setText(QString());
        par->ArmarCombo(0);
        QCoreApplication::processEvents();
        par->cboDescripcion()->hidePopup();
        par->cboCodigo()->setText(QString());
        reloj.restart();
        const bool ok = par->ArmarCombo(0);
        QCoreApplication::processEvents(); // the description list drawn, dropped down
        const qint64 ms = reloj.elapsed();
        par->cboDescripcion()->hidePopup();
        out << nombre << ": " << (ok ? par->cboCodigo()->ListCount() : -1) << " practicas en ambas listas en " << ms
            << " ms (objetivo " << objetivo << " ms)" << Qt::endl;
    };

    auto *solicitadas = new frmPracticasSolicitadasABM;
    solicitadas->strAccion = QStringLiteral("Nuevo");
    solicitadas->show();
    medir("busqueda con codigo vacio, todo el catalogo", *solicitadas, solicitadas->par, 300);

    {
        // Where the time goes: the reading, the fill of both lists, the list dropped down.
        auto con = AbrirConexion(base.cadenaConexion());
        Prestacion p;
        p.conConexion = con.get();
        reloj.restart();
        Seleccionar(p, QStringLiteral("PRACTICA"),
                    QStringLiteral("vch_codprestacion, vch_descripprestacion, ni_codpresta"), QString());
        const qint64 lectura = reloj.elapsed();
        reloj.restart();
        solicitadas->par->Llenar(*p.regCampos);
        const qint64 llenado = reloj.elapsed();
        reloj.restart();
        DesplegarCombo(solicitadas->CboDescripcion);
        QCoreApplication::processEvents();
        out << "  de ellos lectura " << lectura << " ms, llenado " << llenado << " ms, lista desplegada "
            << reloj.elapsed() << " ms" << Qt::endl;
        solicitadas->CboDescripcion->hidePopup();
    }

    auto *realizadas = new frmPracticasRealizadasABM;
    realizadas->strAccion = QStringLiteral("Nuevo");
    realizadas->show();
    medir("practicas de los modulos del prestador", *realizadas, realizadas->par, 100);
    delete solicitadas;
    delete realizadas;
    return 0;
}

// Searches a practice catalogue of 50,000 rows with the practice search window,
// every row matching, and prints how long the search (query and grid fill) and
// the view's catching up take. Needs the private test database server (as the
// tests do: ./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
#include "bench/datos/medircriterios.h"
#include "core/patronlike.h"
#include "core/ui/cajatexto.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanamdi.h"
#include "shell/frmbusquedapd.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>

using namespace vrd;

// Fills the test database in batches, then drives the real search form through its own widgets:
// first one timed search that matches the whole practice catalogue, then a list of criteria for
// practices and another for diagnoses. Each criterion bundles an action that fills the form and
// clicks search, a row count, and the SQL with its parameters, and banco::MedirCriteriosVentana
// takes the list with the connection string. The criteria count on the exact codes and
// descriptions generated by the load, so the two must change together.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    constexpr int kFilas = 50000;
    constexpr int kLote = 5000;
    QTextStream out(stdout);

    prueba::BaseDePrueba base(QStringLiteral("bench_busquedapd"));
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    // Ten batches, starting at 0, 5000 and so on up to 45000. The inner loops run a full kLote
    // without looking at kFilas, so kFilas must stay a multiple of kLote or extra rows get loaded.
    for (int desde = 0; desde < kFilas; desde += kLote) {
        QStringList filas;
        // Codes are zero-padded to six digits: i = 12345 gives '012345' in both the code and the
        // description, since one arg() replaces both %1.
        for (int i = desde; i < desde + kLote; ++i)
            filas
                << QStringLiteral("(1, '%1', 'Practica numero %1 del nomenclador', 1)").arg(i, 6, 10, QLatin1Char('0'));
        QStringList diagnosticos, modulos;
        for (int i = desde; i < desde + kLote; ++i) {
            diagnosticos << QStringLiteral("(1, 'D%1', 'Diagnostico numero %1 del catalogo', 1)")
                                .arg(i, 6, 10, QLatin1Char('0'));
            // Modules run from 1 to 100 in turn, so each gets 500 of the 50,000 practices; module
            // 7 gets 000006, 000106 and so on.
            modulos << QStringLiteral("(%1, '%2', 1)").arg(1 + i % 100).arg(i, 6, 10, QLatin1Char('0'));
        }
        if (!base.ejecutarSql(QStringLiteral("INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, "
                                             "VCH_DESCRIPPRESTACION, NI_ACTIVO) VALUES ") +
                              filas.join(QLatin1Char(',')) +
                              QStringLiteral(";INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, "
                                             "VCH_DESCRIPDIAGNOSTICO, NI_ACTIVO) VALUES ") +
                              diagnosticos.join(QLatin1Char(',')) +
                              QStringLiteral(";INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, "
                                             "VCH_CODPRESTACION, NI_ACTIVO) VALUES ") +
                              modulos.join(QLatin1Char(',')))) {
            out << "no se pudo cargar el catalogo" << Qt::endl;
            return 1;
        }
    }

    QMainWindow principal;
    prueba::PrepararPrincipal(principal);
    principal.show();
    QApplication::processEvents();

    auto &ventana = Formulario<FrmBusquedaPD>();
    ventana.setAccion(QStringLiteral("Practica"));
    ventana.Show();
    ventana.TxtDescripcion->setText(QStringLiteral("Practica"));
    // Drains the events left by showing the form and setting the text, so they are not charged to
    // the timer.
    QApplication::processEvents();

    QElapsedTimer reloj;
    reloj.start();
    // click() runs the directly connected handlers before it returns, so the next reading covers
    // their work; the second reading also includes the events they left queued.
    ventana.Command1->click();
    const qint64 busqueda = reloj.elapsed();
    QApplication::processEvents();
    const qint64 total = reloj.elapsed();

    out << "filas: " << ventana.flgPracticas->Rows() - 1 << " (" << ventana.Label4->text() << ")" << Qt::endl;
    out << "busqueda y llenado: " << busqueda << " ms" << Qt::endl;
    out << "hasta la vista al dia: " << total << " ms" << Qt::endl;
    ventana.Unload();

    // Every criterion of both searches as the clerk types it (a catalogue
    // holds tens of thousands of rows, not a million): the search shows its
    // whole result, so its first rows are its last.
    for (const bool practica : {true, false}) {
        auto &v = Formulario<FrmBusquedaPD>();
        v.setAccion(practica ? QStringLiteral("Practica") : QStringLiteral("Diagnostico"));
        v.Show();
        QApplication::processEvents();
        QList<banco::CriterioVentana> casos;
        auto caso = [&](const char *nombre, bool desdeInicio, const QString &codigo, const QString &descripcion,
                        const QString &modulo = QString()) {
            banco::CriterioVentana k{nombre, {}, {}, {}, !desdeInicio};
            // Runs after caso has returned, so the texts are captured by value; only the form is
            // held by reference, and it must stay loaded until the measuring ends.
            k.buscar = [&v, desdeInicio, codigo, descripcion, modulo] {
                (desdeInicio ? v.Option1 : v.Option2)->setChecked(true);
                // All three boxes are written, even with empty text, so nothing from the previous
                // case keeps filtering this one.
                v.TxtCodigo->setText(codigo);
                v.TxtDescripcion->setText(descripcion);
                v.TxtModulo->setText(modulo);
                v.Command1->click();
                // repaint() paints at once instead of waiting for the event loop, which keeps the
                // painting inside the measured action.
                v.flgPracticas->repaint();
                return true;
            };
            k.filas = [&v] { return v.flgPracticas->Rows() - 1; };
            // The window's statement, as its rules write it.
            k.sentencia = [=] {
                SentenciaEnviada e;
                const QString c = practica ? QStringLiteral("p.vch_codprestacion") : QStringLiteral("vch_coddiagnostico");
                const QString d =
                    practica ? QStringLiteral("p.vch_descripprestacion") : QStringLiteral("vch_descripdiagnostico");
                QString tabla = practica ? QStringLiteral("PRACTICA AS P") : QStringLiteral("DIAGNOSTICO AS D");
                QString condicion = practica ? QStringLiteral("P.ni_activo='1'") : QStringLiteral("D.ni_activo='1'");
                // An empty text adds no condition. Parameters are appended in the order of their
                // conditions: code, description, then module.
                for (const auto &[columna, texto] : {std::pair{c, codigo}, std::pair{d, descripcion}})
                    if (!texto.isEmpty()) {
                        condicion += QStringLiteral(" and ") + CondicionLike(columna);
                        e.parametros << (desdeInicio ? PatronComienzo(texto) : PatronContiene(texto));
                    }
                if (!modulo.isEmpty()) {
                    // The condition on M below discards practices without a link, so this left
                    // join returns only linked ones.
                    tabla = QStringLiteral("PRACTICA AS P left join REL_PRACTICASXMODULO as M on "
                                           "p.vch_codprestacion=m.vch_codprestacion");
                    condicion += QStringLiteral(" and M.id_modulo_nomen=?");
                    e.parametros << modulo.toLongLong();
                }
                e.texto = QStringLiteral("SELECT ") +
                          (practica ? QStringLiteral("P.vch_codprestacion, p.vch_descripprestacion")
                                    : QStringLiteral("D.vch_coddiagnostico, D.vch_descripdiagnostico")) +
                          QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE ") + condicion;
                return e;
            };
            casos << k;
        };
        // Diagnosis codes were loaded with a leading D, which a match from the start has to
        // include.
        const QString letra = practica ? QString() : QStringLiteral("D");
        caso("un codigo", true, letra + QStringLiteral("012345"), QString());
        // Matches 100 codes, 012300 to 012399.
        caso("comienzo del codigo", true, letra + QStringLiteral("0123"), QString());
        // Matches 15 codes: five ending in 2345 (002345 to 042345) and ten from 023450 to 023459.
        caso("codigo en cualquier parte", false, QStringLiteral("2345"), QString());
        caso("comienzo de la descripcion", true, QString(),
             practica ? QStringLiteral("Practica numero 01234") : QStringLiteral("Diagnostico numero 01234"));
        caso("descripcion en cualquier parte (rara)", false, QString(), QStringLiteral("numero 012345 "));
        // Matches 10,000 rows, 010000 to 019999, against a single row for the rare fragment above.
        caso("descripcion en cualquier parte (comun)", false, QString(), QStringLiteral("numero 01"));
        if (practica)
            caso("modulo", true, QString(), QString(), QStringLiteral("7"));
        banco::MedirCriteriosVentana(out, practica ? "busqueda de practicas" : "busqueda de diagnosticos",
                                     base.cadenaConexion(), casos);
        // Only after the measuring, because the criteria still refer to this form.
        v.Unload();
        QApplication::processEvents();
    }
    return 0;
}

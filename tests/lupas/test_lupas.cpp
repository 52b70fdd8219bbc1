// The magnifier beside every code box of the program, on one small
// catalogue: a code (or a description) the catalogue holds but the window
// does not offer is named in a box that says what the window offers, and the
// typed text stays; a code the catalogue does not hold empties the lists
// without a box; an offered one is listed.

#include "core/ui/combo.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "services/editors/editordetalle.h"
#include "tests/support/aperturas.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QtTest>

using namespace vrd;

namespace {

// Diagnoses of two classifications; practices of the visit's module (100,
// the provider's), of the transfers' module (39), of psychiatry (33) and a
// medicine (kind 2).
const QString kCatalogo = QStringLiteral(
    "DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA; DELETE FROM REL_PRACTICASXMODULO;"
    "DELETE FROM REL_MODULOSXPRESTADOR;"
    "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
    "(1, 'J00', 'RINOFARINGITIS AGUDA'), (2, 'Z99', 'OTRA CLASIFICACION');"
    "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
    "(1, '420101', 'CONSULTA'), (1, '390101', 'TRASLADO EN AMBULANCIA'), (1, '330101', 'PSICOTERAPIA'),"
    "(2, '900500', 'PARACETAMOL 500');"
    "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES "
    "(100, '420101'), (39, '390101'), (33, '330101');"
    "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (5, 100, 1), (5, 33, 1);");

// Each of these four constants is the tail of a box's text: lupa_data() puts the typed code or
// description in front, and lupa() compares the sum with the whole message. Wording, accents and
// the \r\n must therefore match the window's text to the letter.
const QString kTraslado = QStringLiteral(
    " no está entre las prácticas de traslado.\r\nSe ofrecen las prácticas (tipo 1) de los módulos 39, 40 y 73 del "
    "nomenclador (tabla REL_PRACTICASXMODULO del catálogo).");
// Expected for 390101 in the windows of practices carried out: kCatalogo ties it to module 39
// only, while provider 5 has modules 100 and 33.
const QString kPrestador =
    QStringLiteral(" no está entre las prácticas del prestador.\r\nSe ofrecen las prácticas de los módulos activos de "
                   "la solapa \"Módulos\" del prestador (Prestadores > Prestadores > Prestadores).");
// Expected for 420101, whose code does not begin with 33. That its module 100 is active for
// provider 5 does not help it here.
const QString kPsiquiatria = QStringLiteral(
    " no está entre las prácticas de psiquiatría.\r\nSe ofrecen las prácticas del nomenclador cuyo código empieza "
    "con 33.");
// Expected for 900500, which is in PRACTICA but with NI_CODPRESTA 2, so a list of kind 1 leaves it
// out.
const QString kNomenclador = QStringLiteral(
    " no está entre las prácticas del nomenclador.\r\nSe ofrecen las prácticas (tipo 1) del catálogo, no los "
    "medicamentos (tipo 2).");

// Gives a combo's rows in their order, so that one comparison checks count, order and text
// together. A combo without rows gives an empty list, which equals the {} of the cases.
QStringList Entradas(const Combo *c)
{
    QStringList r;
    for (int i = 0; i < c->ListCount(); ++i)
        r << c->List(i);
    return r;
}

} // namespace

// One database and one main window serve every test here: the catalogue is loaded once and the
// tests only look things up in it. Each test opens its own window and unloads it at its end, so
// that the next one starts from a new window.
class TestLupas : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Declared after m_base, so it is destroyed before it: members go in reverse order.
    QMainWindow m_principal;

private Q_SLOTS:
    // QtTest runs this once before the first test; if a check here fails, the tests are not run.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("lupas"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // The script empties its four tables before filling them, so the lists expected below
        // depend on these rows alone.
        QVERIFY(m_base->ejecutarSql(kCatalogo));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        prueba::RegistrarTodasLasVentanas();
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
        // The same 5 as C_PRESTADOR in kCatalogo's REL_MODULOSXPRESTADOR rows; change both
        // together, or the provider's modules are no longer 100 and 33.
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
    }

    // A failed check leaves its test at once, before the Unload() at the end, so a window can
    // still be open here.
    void cleanupTestCase() { CerrarTodasLasVentanas(); }

    // QtTest calls this before lupa() and then runs lupa() once for each row. The values streamed
    // into a row must follow the columns in order and type.
    void lupa_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caja");  // the box typed into
        QTest::addColumn<QString>("boton"); // its magnifier
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");   // empty: no box
        QTest::addColumn<QString>("queda");     // the box's text afterwards
        QTest::addColumn<QStringList>("lista"); // the code list afterwards
        struct Caso {
            const char *nombre, *ventana, *caja, *boton, *texto;
            // A QString because it is joined from a beginning and one of the tails above; {}
            // leaves it empty, which means that no box is expected.
            QString mensaje;
            const char *queda;
            QStringList lista;
        };
        const QString codigo420 = QStringLiteral("El código 420101");
        const QString codigo390 = QStringLiteral("El código 390101");
        // The refused codes all exist in kCatalogo, outside what the window offers: Z99, for
        // instance, has NI_CODDIAGNO 2 where the transfer asks for 1. 999999 and X99 are in no
        // table, so they expect no box and an emptied text. "33" is only the beginning of a code:
        // its single match, 330101, replaces the typed text.
        const Caso casos[] = {
            {"traslado: practica de consulta",
             "frmTraslado",
             "cboCodigo",
             "cmdBuscaPractica(0)",
             "420101",
             codigo420 + kTraslado,
             "420101",
             {}},
            {"traslado: por descripcion",
             "frmTraslado",
             "CboDescripcion",
             "cmdBuscaPractica(1)",
             "CONSULTA",
             QStringLiteral("La descripción \"CONSULTA\"") + kTraslado,
             "CONSULTA",
             {}},
            {"traslado: practica de traslado",
             "frmTraslado",
             "cboCodigo",
             "cmdBuscaPractica(0)",
             "390101",
             {},
             "390101",
             {"390101"}},
            {"traslado: fuera del catalogo", "frmTraslado", "cboCodigo", "cmdBuscaPractica(0)", "999999", {}, "", {}},
            {"traslado: diagnostico de otra clasificacion",
             "frmTraslado",
             "cboDiagnostico",
             "CmdBuscaDiagnostico(0)",
             "Z99",
             QStringLiteral("El código Z99 no está entre los diagnósticos presuntivos de traslado.\r\nSe ofrecen los "
                            "diagnósticos de la clasificación 1 (NI_CODDIAGNO) del catálogo."),
             "Z99",
             {}},
            {"internacion, solicitada: un medicamento",
             "frmPrestacionesIntPracSol",
             "cboCodigo",
             "CmdBusca0",
             "900500",
             QStringLiteral("El código 900500") + kNomenclador,
             "900500",
             {}},
            {"internacion psiquiatrica, solicitada",
             "frmPsiquiatriaIntPracSol",
             "cboCodigo",
             "CmdBusca0",
             "420101",
             codigo420 + kPsiquiatria,
             "420101",
             {}},
            {"ambulatorio psiquiatrico, solicitada",
             "frmPsiquiatriaAmbPracSol",
             "cboCodigo",
             "CmdBusca0",
             "420101",
             codigo420 + kPsiquiatria,
             "420101",
             {}},
            {"ambulatorio psiquiatrico, solicitada de psiquiatria",
             "frmPsiquiatriaAmbPracSol",
             "cboCodigo",
             "CmdBusca0",
             "33",
             {},
             "330101",
             {"330101"}},
            {"visita, realizada",
             "frmPracticasRealizadasABM",
             "cboCodigo",
             "CmdBusca0",
             "390101",
             codigo390 + kPrestador,
             "390101",
             {}},
            {"internacion, realizada",
             "frmPrestacionesIntPracReal",
             "cboCodigo",
             "CmdBusca0",
             "390101",
             codigo390 + kPrestador,
             "390101",
             {}},
            {"internacion psiquiatrica, realizada",
             "frmPsiquiatriaIntPracReal",
             "cboCodigo",
             "CmdBusca0",
             "390101",
             codigo390 + kPrestador,
             "390101",
             {}},
            {"ambulatorio psiquiatrico, realizada",
             "frmPsiquiatriaAmbPracReal",
             "cboCodigo",
             "CmdBusca0",
             "390101",
             codigo390 + kPrestador,
             "390101",
             {}},
            {"visita, diagnostico fuera del catalogo",
             "frmDiagnosticosABM",
             "cboCodigo",
             "CmdBusca0",
             "X99",
             {},
             "",
             {}},
        };
        // fromLatin1 suits the plain fields because they hold ASCII only; a text with accents
        // belongs in a QStringLiteral, as the messages do.
        for (const Caso &c : casos)
            QTest::newRow(c.nombre) << QString::fromLatin1(c.ventana) << QString::fromLatin1(c.caja)
                                    << QString::fromLatin1(c.boton) << QString::fromLatin1(c.texto) << c.mensaje
                                    << QString::fromLatin1(c.queda) << c.lista;
    }

    // Types the text, clicks the magnifier and checks four things: the boxes shown, their style,
    // the text left in the box and the code list.
    void lupa()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, caja);
        QFETCH(QString, boton);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        QFETCH(QStringList, lista);
        prueba::GuionMensajes guion;
        QVERIFY(AbrirVentana(ventana));
        VentanaMdi *v = VentanaPorNombre(ventana);
        QVERIFY(v);
        // An editor opened for a new row, as its tab's "Nuevo" opens it.
        if (auto *editor = qobject_cast<EditorDetalle *>(v))
            editor->strAccion = QStringLiteral("Nuevo");
        // Looked up by object name, which is case-sensitive and includes the index, as in
        // "cmdBuscaPractica(0)". A wrong name or type gives null, and the check below then prints
        // both names.
        auto *combo = v->findChild<Combo *>(caja);
        auto *lupa = v->findChild<QAbstractButton *>(boton);
        QVERIFY2(combo && lupa, qPrintable(caja + " / " + boton));
        // The code list of the pair the box belongs to.
        auto *codigos =
            v->findChild<Combo *>(caja == QLatin1String("CboDescripcion") ? QStringLiteral("cboCodigo") : caja);
        // Searching by description also has its result checked in cboCodigo; for any other box,
        // codigos and combo are the same object.
        QVERIFY(codigos);
        // Forgets boxes recorded while the window opened, so that only those of the click count.
        guion.limpiar();
        combo->setText(texto);
        // click() does nothing on a disabled button, so a magnifier left disabled makes the rows
        // that expect a box fail.
        lupa->click();
        combo->hidePopup();
        prueba::Vaciar();
        // Compares the whole list: a second box fails the row as much as a missing one.
        QCOMPARE(guion.textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (!mensaje.isEmpty())
            QCOMPARE(guion.ultimo().estilo, int(vbOKOnly | vbInformation));
        // Refused text stays as typed, text unknown to the catalogue goes, and "33" becomes
        // "330101".
        QCOMPARE(combo->Text(), queda);
        QCOMPARE(Entradas(codigos), lista);
        // Several rows use the same window, frmTraslado above all; without this, a row could find
        // the text and lists of the one before.
        v->Unload();
        prueba::Vaciar();
    }

    // A code typed over an earlier choice and not offered: the box names it,
    // and the earlier choice's description does not stay beside it, where
    // it would read as the description of the code typed.
    void laOtraMitadNoQuedaDeLaEleccionAnterior()
    {
        prueba::GuionMensajes guion;
        QVERIFY(AbrirVentana(QStringLiteral("frmTraslado")));
        VentanaMdi *v = VentanaPorNombre(QStringLiteral("frmTraslado"));
        QVERIFY(v);
        auto *codigo = v->findChild<Combo *>(QStringLiteral("cboCodigo"));
        auto *descripcion = v->findChild<Combo *>(QStringLiteral("CboDescripcion"));
        auto *lupa = v->findChild<QAbstractButton *>(QStringLiteral("cmdBuscaPractica(0)"));
        QVERIFY(codigo && descripcion && lupa);
        // An offered code first: 390101 belongs to module 39, so the search fills both halves of
        // the pair.
        codigo->setText(QStringLiteral("390101"));
        lupa->click();
        codigo->hidePopup();
        prueba::Vaciar();
        // Without this check the last comparison would prove nothing, since a description that was
        // never filled is empty too.
        QVERIFY(!descripcion->Text().isEmpty());
        guion.limpiar();
        codigo->setText(QStringLiteral("420101"));
        lupa->click();
        codigo->hidePopup();
        prueba::Vaciar();
        // Only the number of boxes matters here; the wording for this same code is checked by the
        // first row of lupa_data().
        QCOMPARE(guion.textos().size(), 1);
        QCOMPARE(codigo->Text(), QStringLiteral("420101"));
        QCOMPARE(descripcion->Text(), QString());
        v->Unload();
        prueba::Vaciar();
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestLupas)
#include "test_lupas.moc"

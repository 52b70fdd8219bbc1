/*
 * Drives the search window for practices and diagnoses as a user would: sets its mode, fills the
 * fields, clicks the button, then reads the grid, the count label and any recorded box. The rows
 * are seeded once for the whole run, since the tests write nothing more to the database, while
 * open windows are closed after every test. buscar runs once for each row of buscar_data, which
 * holds the criteria and the codes the seed must give.
 */
#include "core/ui/cajatexto.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"
#include "shell/frmbusquedapd.h"
#include "shell/ventanasselectores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace vrd;

namespace {
// The grid's rows as "code|description", sorted (the server gives no order).
QStringList Filas(const Grilla *g)
{
    QStringList f;
    // Row 0 holds the headings and Rows() counts it, so a grid without results has Rows() 1 and
    // gives an empty list.
    for (int i = 1; i < g->Rows(); ++i)
        f << g->TextMatrix(i, 0) + QLatin1Char('|') + g->TextMatrix(i, 1);
    f.sort();
    return f;
}

QStringList Codigos(const Grilla *g)
{
    QStringList f;
    for (int i = 1; i < g->Rows(); ++i)
        f << g->TextMatrix(i, 0);
    // Sorting goes by character code, and the expected lists must be written in that order: "DX1"
    // comes before "D_1" because "X" is 88 and "_" is 95.
    f.sort();
    return f;
}
} // namespace

class TestBusquedaPD : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    // Gives the window shown in the mode asked for, or nullptr when the name is not found, Show
    // refuses, or the window is of another class. The mode is set before Show, so the window
    // already has it when it appears.
    FrmBusquedaPD *Abrir(const QString &accion)
    {
        VentanaMdi *v = VentanaPorNombre(QStringLiteral("FrmBusquedaPD"));
        if (!v)
            return nullptr;
        v->setProperty("Accion", accion);
        return v->Show() ? qobject_cast<FrmBusquedaPD *>(v) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("busquedapd"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // A_B and AXB, like C%D and CXD, differ just where an unescaped wildcard would match both.
        // 104200 holds 42 away from its beginning, 999999 and Z99 are inactive, and NUL1 has no
        // description. The four backslashes are two in the SQL text and one in the stored code.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION, NI_ACTIVO) VALUES "
            "(1, '420101', 'Consulta medica', 1), (1, '420102', 'Consulta en guardia', 1), "
            "(1, '104200', 'Electro 42', 1), (1, '999999', 'Consulta inactiva', 0), "
            "(1, 'A_B', 'Guion bajo', 1), (1, 'AXB', 'Sin guion', 1), (1, 'C%D', 'Por ciento', 1), "
            "(1, 'CXD', 'Otra', 1), (1, 'O''NEIL', 'Comilla', 1), (1, 'BS\\\\X', 'Barra', 1), "
            "(1, 'E!F', 'Exclamacion', 1), (1, 'NUL1', NULL, 1);"
            "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES "
            "(12, '420101'), (12, '104200'), (13, '420102');"
            "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO, NI_ACTIVO) VALUES "
            "(1, 'A00', 'Colera', 1), (2, 'A01', 'Fiebre tifoidea', 1), (3, 'B42', 'Esporotricosis', 1), "
            "(4, 'Z99', 'Inactivo', 0), (5, 'D_1', 'Diag guion', 1), (6, 'DX1', 'Diag equis', 1);")));
        prueba::PrepararPrincipal(m_principal);
        RegistrarVentanasSelectores();
    }

    // Runs after every test function and every row of buscar_data, also when one fails, so no open
    // window carries its text into the next.
    void cleanup() { CerrarTodasLasVentanas(); }

    void modo()
    {
        FrmBusquedaPD *f = Abrir(QStringLiteral("Practica"));
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Busqueda de Practicas"));
        QVERIFY(f->TxtModulo->isVisibleTo(f) && f->Label2->isVisibleTo(f));
        // Option2 matches the code anywhere and is the starting choice; Option1 matches from the
        // beginning only.
        QVERIFY(f->Option2->isChecked());
        QCOMPARE(f->Label4->text(), QString());
        // The other menu item on the open window switches it.
        f->setProperty("Accion", QStringLiteral("Diagnostico"));
        QCOMPARE(f->Caption(), QStringLiteral("Busqueda de Diagnosticos"));
        QVERIFY(!f->TxtModulo->isVisibleTo(f));
        // Only letters, digits, blank and "." can be typed.
        QTest::keyClicks(f->TxtCodigo, QStringLiteral("4%2'_\\!a. "));
        QCOMPARE(f->TxtCodigo->text(), QStringLiteral("42a. "));
    }

    void sinDatos()
    {
        for (const QString &accion : {QStringLiteral("Practica"), QStringLiteral("Diagnostico")}) {
            prueba::GuionMensajes guion;
            FrmBusquedaPD *f = Abrir(accion);
            f->Command1->click();
            QCOMPARE(guion.textos(), QStringList({"Por favor complete algun campo semiobligatorio."}));
            QCOMPARE(guion.ultimo().estilo, int(vbOKOnly | vbInformation));
            // The heading row alone: a click with no criterion lists nothing rather than the whole
            // table.
            QCOMPARE(f->flgPracticas->Rows(), 1);
            // cleanup runs only after the whole function, so each pass closes its own window
            // before the next mode opens.
            f->Unload();
        }
    }

    void buscar_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<bool>("desdeInicio");
        QTest::addColumn<QStringList>("codigos");
        const QString P = QStringLiteral("Practica");
        const QString D = QStringLiteral("Diagnostico");
        QTest::newRow("codigo desde el principio") << P << "42"
                                                   << ""
                                                   << "" << true << QStringList{"420101", "420102"};
        QTest::newRow("codigo en cualquier parte") << P << "42"
                                                   << ""
                                                   << "" << false << QStringList{"104200", "420101", "420102"};
        // 999999 is "Consulta inactiva" and matches the text, but its NI_ACTIVO is 0. The lower
        // case typed here also finds "Consulta".
        QTest::newRow("descripcion, solo activas") << P << ""
                                                   << "consulta"
                                                   << "" << false << QStringList{"420101", "420102"};
        // The criteria are joined with AND: 42 alone gives three codes, and "guardia" leaves
        // 420102.
        QTest::newRow("codigo y descripcion") << P << "42"
                                              << "guardia"
                                              << "" << false << QStringList{"420102"};
        QTest::newRow("modulo") << P << ""
                                << ""
                                << "12" << false << QStringList{"104200", "420101"};
        QTest::newRow("modulo y descripcion") << P << ""
                                              << "consulta"
                                              << "12" << false << QStringList{"420101"};
        // Text that is not a number must give no rows and no box; reading just its leading 12
        // would list that module's two practices.
        QTest::newRow("modulo que no es numero") << P << ""
                                                 << ""
                                                 << "12 or 1" << false << QStringList{};
        QTest::newRow("sin coincidencias") << P << "777"
                                           << ""
                                           << "" << false << QStringList{};
        // As a pattern, a bare "_" would match any character and list every active practice; taken
        // literally, it is found in A_B alone.
        QTest::newRow("guion bajo literal") << P << "_"
                                            << ""
                                            << "" << false << QStringList{"A_B"};
        QTest::newRow("por ciento literal") << P << "%"
                                            << ""
                                            << "" << false << QStringList{"C%D"};
        QTest::newRow("comilla") << P << "'"
                                 << ""
                                 << "" << false << QStringList{"O'NEIL"};
        QTest::newRow("barra invertida") << P << "\\"
                                         << ""
                                         << "" << false << QStringList{"BS\\X"};
        QTest::newRow("signo de escape") << P << "!"
                                         << ""
                                         << "" << false << QStringList{"E!F"};
        // The quotes belong to the text searched for, and no code contains it. Were they to end
        // the SQL literal, the OR would hold for every row.
        QTest::newRow("comilla que cierra") << P << "' OR '1'='1"
                                            << ""
                                            << "" << false << QStringList{};
        QTest::newRow("diagnostico desde el principio") << D << "A0"
                                                        << ""
                                                        << "" << true << QStringList{"A00", "A01"};
        QTest::newRow("diagnostico guion bajo literal") << D << "_"
                                                        << ""
                                                        << "" << false << QStringList{"D_1"};
        // A module typed in diagnosis mode still counts as a filled field, so no box opens, but it
        // filters nothing: the five active diagnoses come back and Z99 does not.
        QTest::newRow("diagnostico: el modulo no filtra")
            << D << ""
            << ""
            << "12" << false << QStringList{"A00", "A01", "B42", "DX1", "D_1"};
    }

    void buscar()
    {
        QFETCH(QString, accion);
        QFETCH(QString, codigo);
        QFETCH(QString, descripcion);
        QFETCH(QString, modulo);
        QFETCH(bool, desdeInicio);
        QFETCH(QStringList, codigos);
        prueba::GuionMensajes guion;
        FrmBusquedaPD *f = Abrir(accion);
        // Programmatic text reaches the search as it stands (the key filter
        // only guards typing).
        f->TxtCodigo->setText(codigo);
        f->TxtDescripcion->setText(descripcion);
        f->TxtModulo->setText(modulo);
        (desdeInicio ? f->Option1 : f->Option2)->setChecked(true);
        f->Command1->click();
        // A search without matches is no error: it opens no box and shows a count of 0.
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Codigos(f->flgPracticas), codigos);
        QCOMPARE(f->flgPracticas->TextMatrix(0, 0), QStringLiteral("Codigo"));
        QCOMPARE(f->flgPracticas->TextMatrix(0, 1), QStringLiteral("Descripcion"));
        QCOMPARE(f->Label4->text(), QStringLiteral("Cantidad de Resultados: ") + QString::number(codigos.size()));
    }

    void descripcionNulaYNuevaBusqueda()
    {
        FrmBusquedaPD *f = Abrir(QStringLiteral("Practica"));
        f->TxtCodigo->setText(QStringLiteral("NUL"));
        f->Command1->click();
        // The NULL description is shown as "0".
        QCOMPARE(Filas(f->flgPracticas), QStringList({"NUL1|0"}));
        QCOMPARE(f->flgPracticas->ColAlignment(1), int(Grilla::flexAlignLeftCenter));
        // A later search replaces the rows and the count.
        f->TxtCodigo->setText(QStringLiteral("4201"));
        // "4201" leaves out 104200, which contains 4200, and NUL1 from the search before must be
        // gone.
        f->Command1->click();
        QCOMPARE(Filas(f->flgPracticas), QStringList({"420101|Consulta medica", "420102|Consulta en guardia"}));
        QCOMPARE(f->Label4->text(), QStringLiteral("Cantidad de Resultados: 2"));
    }
};

QTEST_MAIN(TestBusquedaPD)
#include "test_busquedapd.moc"

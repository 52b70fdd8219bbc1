/*
 * Drives the form FrmCugeo, whose three combos narrow a choice from province to city to locality,
 * and checks what they list after each selection and which answer the form sends when it is
 * accepted or closed. The database and the main window are set up once, the tests open the form
 * through Abrir, and cleanup closes the windows after each test or data row. Qt Test runs the
 * slots in the order they are declared, and that matters here: tablaVacia empties LOCALIDAD and
 * nothing refills it, so a test that needs localities has to stand before it.
 */
#include "core/ui/combo.h"
#include "core/ui/ventanamdi.h"
#include "core/valores.h"
#include "shell/frmcugeo.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

using namespace vrd;

namespace {
QStringList Items(const Combo *c)
{
    QStringList t;
    for (int i = 0; i < c->ListCount(); ++i)
        t << c->List(i);
    return t;
}

// Selects the first item that starts with comienzo. A code passed with its separator, as "90 _",
// cannot match a longer one such as 901. QFAIL leaves this helper alone, not the calling test,
// which runs on with the failure recorded.
void Elegir(Combo *c, const QString &comienzo)
{
    for (int i = 0; i < c->ListCount(); ++i)
        if (c->List(i).startsWith(comienzo)) {
            c->setListIndex(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no item ") + comienzo));
}
} // namespace

class TestCugeo : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    FrmCugeo *Abrir()
    {
        FrmCugeo &f = Formulario<FrmCugeo>();
        return f.Show() ? &f : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("cugeo"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // Besides the seeded capitals: province 90 with an active department of
        // active and inactive localities, one whose localities are all inactive and
        // an inactive one; 91 inactive; 92 with only an inactive department; 93
        // without localities.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PROVINCIA (id_provincia, descripcion, ni_activo) VALUES "
            "(90, 'Zeta Provincia', 1), (91, 'Zeta Inactiva', 0), (92, 'Zeta Sin Activos', 1), (93, 'Zeta Vacia', 1);"
            "INSERT INTO DEPARTAMENTO (id_departamento, id_provincia, descripcion, ni_activo) VALUES "
            "(901, 90, 'Alfa', 1), (902, 90, 'Beta', 1), (903, 90, 'Gamma', 0), (911, 91, 'Delta', 1), "
            "(921, 92, 'Epsilon', 0), (931, 93, 'Sin localidades', 1);"
            "INSERT INTO LOCALIDAD (NPOSTAL, LOCALIDAD, id_departamento, ni_activo) VALUES "
            "('Z001', 'Zeta Uno', 901, 1), ('Z002', 'Aguas', 901, 1), ('Z003', 'Baja', 901, 0), "
            "('Z004', 'Cerrada', 902, 0), ('Z005', 'Gamma Uno', 903, 1), ('Z006', 'Delta Uno', 911, 1), "
            "('Z007', 'Epsilon Uno', 921, 1);")));
        prueba::PrepararPrincipal(m_principal);
    }

    void cleanup() { CerrarTodasLasVentanas(); }

    void cascada()
    {
        prueba::GuionMensajes guion;
        FrmCugeo *f = Abrir();
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("CuGeo"));
        // Active provinces with a department that has a locality, whatever the
        // flags of those; by name.
        const QStringList provincias = Items(f->cboProvincia);
        // Provinces 90 and 92 join the 24 already there. 91 is left out as inactive and 93 because
        // its one department has no locality; 92 counts although its department 921 is inactive.
        QCOMPARE(provincias.size(), 24 + 2);
        QCOMPARE(provincias.mid(24), QStringList({"90 _ Zeta Provincia", "92 _ Zeta Sin Activos"}));
        QCOMPARE(f->cboProvincia->ListIndex(), -1);
        QCOMPARE(f->cboCiudad->ListCount(), 0);

        Elegir(f->cboProvincia, QStringLiteral("90 _"));
        // 903 is inactive and left out; 902 stays although its one locality, Z004, is inactive.
        QCOMPARE(Items(f->cboCiudad), QStringList({"901 _ Alfa", "902 _ Beta"}));
        QCOMPARE(f->cboCiudad->ListIndex(), -1);
        Elegir(f->cboCiudad, QStringLiteral("901 _"));
        // Ordered by name, not by code: Aguas (Z002) comes before Zeta Uno (Z001). Z003 is
        // inactive and missing.
        QCOMPARE(Items(f->cboPostal), QStringList({"Z002 _ Aguas", "Z001 _ Zeta Uno"}));
        QCOMPARE(f->cboPostal->ListIndex(), -1);
        // All its localities inactive: an empty list, not Alfa's.
        Elegir(f->cboCiudad, QStringLiteral("902 _"));
        QCOMPARE(Items(f->cboPostal), QStringList());
        // Fills the locality list again, so that the change of province below has something to
        // clear.
        Elegir(f->cboCiudad, QStringLiteral("901 _"));
        // Another province: its departments, and no localities until one is chosen.
        Elegir(f->cboProvincia, QStringLiteral("92 _"));
        QCOMPARE(Items(f->cboCiudad), QStringList());
        QCOMPARE(Items(f->cboPostal), QStringList());
        QCOMPARE(guion.cantidad(), 0);
    }

    void respuesta_data()
    {
        QTest::addColumn<QString>("localidad");
        QTest::addColumn<QString>("boton");
        // The signal's whole sequence: {""} is one empty answer, {} is no answer at all.
        QTest::addColumn<QStringList>("respuestas");
        QTest::newRow("aceptar una localidad") << "Z001"
                                               << "aceptar" << QStringList{"Z001 _ Zeta Uno"};
        QTest::newRow("aceptar sin localidad") << ""
                                               << "aceptar" << QStringList{""};
        QTest::newRow("cerrar") << "Z001"
                                << "cerrar" << QStringList{""};
        QTest::newRow("cuadro de cierre: sin respuesta") << "Z001"
                                                         << "cuadro" << QStringList{};
    }

    void respuesta()
    {
        QFETCH(QString, localidad);
        QFETCH(QString, boton);
        QFETCH(QStringList, respuestas);
        FrmCugeo *f = Abrir();
        QStringList recibidas;
        // Connected before a button is pressed, or the answer would be missed.
        connect(f, &SelectorLocalidad::Respondida, this, [&](const QString &r) { recibidas << r; });
        Elegir(f->cboProvincia, QStringLiteral("90 _"));
        Elegir(f->cboCiudad, QStringLiteral("901 _"));
        if (!localidad.isEmpty())
            Elegir(f->cboPostal, localidad);
        if (boton == QLatin1String("aceptar"))
            f->cmdAceptar->click();
        else if (boton == QLatin1String("cerrar"))
            f->cmdCerrar->click();
        else
            f->Marco()->close();
        // f is not used past this point, since the form it points to is gone.
        QVERIFY(!FormularioExistente<FrmCugeo>());
        QCOMPARE(recibidas, respuestas);
    }

    void tablaVacia()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM LOCALIDAD")));
        prueba::GuionMensajes guion;
        FrmCugeo *f = Abrir();
        QCOMPARE(f->cboProvincia->ListCount(), 0);
        QCOMPARE(guion.cantidad(), 0);
    }
};

QTEST_MAIN(TestCugeo)
#include "test_cugeo.moc"

/*
 * Runs the combo loaders and the kinship look-up against a test database and compares list
 * contents, return values and the number of message boxes. initTestCase() inserts the rows once
 * and the later tests only read them, so a changed row can alter several expected lists. The
 * current provider is a global value that init() blanks before each test and each data row. The
 * last test moves the configuration file aside and has to put it back.
 */
#include "core/config.h"
#include "core/ui/combo.h"
#include "core/ui/tablascodigo.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QFile>
#include <QtTest>

#include <optional>

using namespace vrd;

namespace {
// Flattens the list to "text=code" strings, so that one comparison checks order, text and item
// data: code 2 gives "Ambulatoria=2". With conDatos false only the texts are returned.
QStringList Items(const Combo &c, bool conDatos = true)
{
    QStringList t;
    for (int i = 0; i < c.ListCount(); ++i)
        t << (conDatos ? c.List(i) + QLatin1Char('=') + QString::number(c.ItemData(i)) : c.List(i));
    return t;
}
} // namespace

class TestCodigos : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("codigos"));
        // A failed check in initTestCase() makes Qt Test skip the test functions, so none runs
        // without its rows.
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // The odd rows each serve a case: modality 3 and kinship 09 are inactive, ' Ambulatoria '
        // and 'Zapata, Luis   ' need trimming, professional 12 has an inactive link to provider 7,
        // and 13 belongs to provider 8.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO MODALIDAD_PRESTACION (id_modalidad_presta, vch_nombre, ni_activo) VALUES "
            "(1, 'Por orden de Prestacion', 1), (2, ' Ambulatoria ', 1), (3, 'Baja', 0), (4, 'Capita', 1);"
            "INSERT INTO TIPO_DOC (id_tipo_documento, descripcion) VALUES "
            "('LE', 'Libreta de Enrolamiento'), ('DNI', 'Documento Nacional'), ('CI', 'Cedula');"
            "INSERT INTO PARENTESCO (id_parentesco, descripcion, ni_activo) VALUES "
            "('00', 'Titular', 1), ('01', 'Conyuge', 1), ('09', 'Retirado', 0);"
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE) VALUES "
            "(10, 'Zapata, Luis   '), (11, 'Alvarez, Ana'), (12, 'Moreno, Juan'), (13, 'Otro, Prestador');"
            "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES "
            "(7, 10, 1), (7, 11, 1), (7, 12, 0), (8, 13, 1);")));
    }

    void init() { FijarValor(&ValoresTrabajo::strPrestadorActual, {}); }

    void modalidades()
    {
        Combo combo;
        // An entry left from before: a loader that appended without emptying the list would show
        // it in the comparison.
        combo.AddItem(QStringLiteral("viejo"));
        QVERIFY(CargarComboModalidad(&combo));
        // Active ones only, by name, not by code; names trimmed, codes as item data.
        QCOMPARE(Items(combo), QStringList({"Ambulatoria=2", "Capita=4", "Por orden de Prestacion=1"}));
        QCOMPARE(combo.ListIndex(), -1);
    }

    void tiposDeDocumento()
    {
        Combo combo;
        QVERIFY(CargarComboTipoDoc(&combo));
        // The texts shown are the codes. Cedula, Documento, Libreta puts them in the reverse of
        // the order they were inserted in.
        QCOMPARE(Items(combo, false), QStringList({"CI", "DNI", "LE"})); // by description
        // These codes are text, so the numeric item data stays at 0.
        QCOMPARE(combo.ItemData(0), 0);
    }

    void profesionales_data()
    {
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<bool>("soloActivos");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("cajas");
        QTest::newRow("todos") << "7" << false << true
                               << QStringList{"Alvarez, Ana=11", "Moreno, Juan=12", "Zapata, Luis=10"} << 0;
        QTest::newRow("activos") << "7" << true << true << QStringList{"Alvarez, Ana=11", "Zapata, Luis=10"} << 0;
        // A numeric provider with no rows is a successful load of an empty list, without a box.
        QTest::newRow("sin profesionales") << "99" << false << true << QStringList{} << 0;
        QTest::newRow("ninguno asignado: 0") << "0" << true << true << QStringList{} << 0;
        // From here on the provider is not a number: the load returns false with one box, and the
        // list still ends up empty.
        QTest::newRow("asignacion pedida: _") << "_" << false << false << QStringList{} << 1;
        QTest::newRow("vacio") << "" << true << false << QStringList{} << 1;
        QTest::newRow("texto que no es numero") << "7 OR 1=1" << false << false << QStringList{} << 1;
    }

    void profesionales()
    {
        QFETCH(QString, prestador);
        QFETCH(bool, soloActivos);
        QFETCH(bool, resultado);
        QFETCH(QStringList, items);
        QFETCH(int, cajas);
        // The loaders take no provider argument; they read this value, so it is set before the
        // call.
        FijarValor(&ValoresTrabajo::strPrestadorActual, prestador);
        prueba::GuionMensajes guion;
        Combo combo;
        combo.AddItem(QStringLiteral("viejo"));
        QCOMPARE(soloActivos ? CargarComboProfesionalesActivos(&combo) : CargarComboProfesionales(&combo), resultado);
        QCOMPARE(Items(combo), items);
        QCOMPARE(guion.cantidad(), cajas);
    }

    void parentesco_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("existe");
        QTest::newRow("titular") << "00" << true;
        QTest::newRow("conyuge") << "01" << true;
        // Present in the table but inactive, so it answers the same as 05, which has no row.
        QTest::newRow("retirado") << "09" << false;
        QTest::newRow("inexistente") << "05" << false;
        // Pasted into the statement, the lone quote would break it and give Fallo with a box;
        // NoExiste without one shows it is compared as a plain value.
        QTest::newRow("con comilla") << "0'" << false;
        QTest::newRow("inyeccion") << "x' OR '1'='1" << false;
    }

    void parentesco()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, existe);
        prueba::GuionMensajes guion;
        QCOMPARE(ExisteParentesco(codigo), existe ? Existencia::Existe : Existencia::NoExiste);
        QCOMPARE(guion.cantidad(), 0);
    }

    // A look-up that cannot ask (the server away, its statement failing)
    // answers Fallo after its one box, never "does not exist".
    void parentescoSinRespuesta_data() { prueba::CasosSinRespuesta(); }
    void parentescoSinRespuesta()
    {
        QFETCH(bool, conexion);
        prueba::GuionMensajes guion;
        // Starts at a value other than the expected one, so Fallo can only come from the call.
        Existencia e = Existencia::Existe;
        {
            // The block ends the simulated failure before the last look-up, which needs the server
            // answering again.
            prueba::SinRespuesta sinRespuesta(*m_base, conexion, QStringLiteral("PARENTESCO"));
            QVERIFY(sinRespuesta.ok());
            e = ExisteParentesco(QStringLiteral("00"));
        }
        QCOMPARE(e, Existencia::Fallo);
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().texto.contains(QLatin1String("DETALLE TECNICO")), qPrintable(guion.ultimo().texto));
        // The server back: asked again, the answer is the row's.
        QCOMPARE(ExisteParentesco(QStringLiteral("00")), Existencia::Existe);
    }

    void sinConfiguracion()
    {
        const QString ruta = RutaArchivoConfig();
        QVERIFY(QFile::rename(ruta, ruta + QStringLiteral(".aparte")));
        prueba::GuionMensajes guion;
        Combo combo;
        combo.AddItem(QStringLiteral("viejo"));
        // A valid provider, so that the false below comes from the missing configuration and not
        // from the provider check, which would show a box.
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("7"));
        QVERIFY(!CargarComboTipoDoc(&combo));
        QCOMPARE(combo.ListCount(), 0);
        QVERIFY(!CargarComboProfesionales(&combo));
        QCOMPARE(guion.cantidad(), 0); // neither says anything
        // The kinship cannot be asked: said so with the error box, not "no".
        QCOMPARE(ExisteParentesco(QStringLiteral("00")), Existencia::Fallo);
        QCOMPARE(guion.cantidad(), 1);
        // Clears the kinship box, so that the next count covers the modalities alone.
        guion.limpiar();
        // The modalities reach the gateway, which reports the closed connection.
        QVERIFY(!CargarComboModalidad(&combo));
        QVERIFY(guion.cantidad() >= 1);
        QCOMPARE(combo.ListCount(), 0);
        QVERIFY(QFile::rename(ruta + QStringLiteral(".aparte"), ruta));
    }
};

QTEST_MAIN(TestCodigos)
#include "test_codigos.moc"

/*
 * Checks how an error number becomes a message box and an answer code, and how a database server's
 * error number becomes one of the program's own. A scripted message double supplies the button
 * pressed and records the title, text and style shown, so no real box opens and no database
 * connection is made. The table-driven tests follow a number through classification, box text and
 * returned answer. The others fix the exact wording, the effect of Retry and Cancel, and a number
 * that shows nothing.
 */
#include "core/config.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "tests/support/guion.h"

#include <QtTest>

using namespace vrd;

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the slot of the same name without the suffix, which then runs once per row. Renaming one of a
// pair without the other breaks that link.
class TestErrores : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each boundary of the classification: title, first line, buttons and icon, answer.
    void clasesEnSusLimites_data()
    {
        // QFETCH looks columns up by these names and checks their types, so a change here must be
        // repeated in clasesEnSusLimites.
        QTest::addColumn<qint32>("numero");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("primeraLinea");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("respuesta");

        const int ok = vbOKOnly | vbCritical;
        // The second button of a Retry/Cancel box is Cancel, so pressing Enter without choosing
        // does not retry.
        const int reintento = vbRetryCancel | vbExclamation | vbDefaultButton2;
        const QString sis = QStringLiteral("Vordanes: Error de Sistema");
        const QString irrec = QStringLiteral("Error de Sistema Irrecuperable");
        const QString rec = QStringLiteral("Error de Sistema Recuperable");
        const QString app = QStringLiteral("Vordanes: Error de Aplicación");
        // Rows marked "resto" are numbers without a class of their own: they fall to the
        // application error, with an OK-only box and answer 3. Several sit right beside a
        // classified number, as 4 does between 3 and 5, so a range drawn too wide fails here.
        QTest::newRow("0 resto") << 0 << app << "Error de Aplicación" << ok << 3;
        QTest::newRow("3") << 3 << sis << irrec << ok << 3;
        QTest::newRow("4 resto") << 4 << app << "Error de Aplicación" << ok << 3;
        QTest::newRow("5") << 5 << sis << irrec << ok << 3;
        // Same title, first line and buttons as 5, but answer 2 instead of 3: the box alone does
        // not tell the two outcomes apart.
        QTest::newRow("7") << 7 << sis << irrec << ok << 2;
        QTest::newRow("51") << 51 << sis << irrec << ok << 2;
        QTest::newRow("52") << 52 << sis << irrec << ok << 3;
        // The answer 1 comes from the Retry that the test scripts for this style; Cancel on the
        // same box gives 3, as respuestasDeLaCajaRecuperable checks.
        QTest::newRow("53") << 53 << sis << rec << reintento << 1;
        QTest::newRow("56 resto") << 56 << app << "Error de Aplicación" << ok << 3;
        QTest::newRow("61") << 61 << sis << rec << reintento << 1;
        QTest::newRow("70") << 70 << sis << rec << reintento << 1;
        QTest::newRow("72") << 72 << sis << irrec << ok << 2;
        QTest::newRow("76") << 76 << sis << irrec << ok << 3;
        QTest::newRow("90 resto") << 90 << app << "Error de Aplicación" << ok << 3;
        QTest::newRow("91") << 91 << sis << irrec << ok << 2;
        QTest::newRow("457") << 457 << sis << irrec << ok << 2;
        QTest::newRow("458 resto") << 458 << app << "Error de Aplicación" << ok << 3;
        QTest::newRow("3000 resto") << 3000 << app << "Error de Aplicación" << ok << 3;
        QTest::newRow("3001") << 3001 << "Vordanes: Error de Acceso a datos"
                              << "Error de Acceso a Datos Irrecuperable" << ok << 2;
        QTest::newRow("3199") << 3199 << "Vordanes: Error de Acceso a datos"
                              << "Error de Acceso a Datos Irrecuperable" << ok << 2;
        // An exception inside the data access range: 3199 and 3201 on either side are
        // irrecoverable with answer 2, while 3200 is worded as recoverable and answers 3, still
        // with only an OK button.
        QTest::newRow("3200") << 3200 << "Vordanes: Error de Acceso a datos"
                              << "Error de Acceso a Datos recuperable" << ok << 3;
        QTest::newRow("3201") << 3201 << "Vordanes: Error de Acceso a datos"
                              << "Error de Acceso a Datos Irrecuperable" << ok << 2;
        QTest::newRow("3648") << 3648 << "Vordanes: Error de Acceso a datos"
                              << "Error de Acceso a Datos Irrecuperable" << ok << 2;
        QTest::newRow("3649 resto") << 3649 << app << "Error de Aplicación" << ok << 3;
        QTest::newRow("20475 resto") << 20475 << app << "Error de Aplicación" << ok << 3;
        QTest::newRow("20476") << 20476 << "Vordanes: Error de Dialogos Comunes"
                               << "Error de Dialogos Comunes Irrecuperable" << ok << 2;
        QTest::newRow("20500") << 20500 << "Vordanes: Error de Reportes Crystal"
                               << "Error de Reportes Crystal Irrecuperable" << ok << 2;
        QTest::newRow("21000") << 21000 << "Vordanes: Error de Dialogos Comunes"
                               << "Error de Dialogos Comunes Irrecuperable" << ok << 2;
        // A single number with its own class among common dialog numbers: 30018, right after it,
        // is back to that class.
        QTest::newRow("30017") << 30017 << "Vordanes: Error de Cuadrícula de Datos"
                               << "Error de Cuadrícula de Datos Irrecuperable" << ok << 2;
        QTest::newRow("30018") << 30018 << "Vordanes: Error de Dialogos Comunes"
                               << "Error de Dialogos Comunes Irrecuperable" << ok << 2;
        QTest::newRow("31003") << 31003 << "Vordanes: Error de Contenedor OLE"
                               << "Error de Contenedor OLE Irrecuperable" << ok << 2;
        QTest::newRow("32766") << 32766 << "Vordanes: Error de Dialogos Comunes"
                               << "Error de Dialogos Comunes Irrecuperable" << ok << 2;
        QTest::newRow("32767 resto") << 32767 << app << "Error de Aplicación" << ok << 3;
        // The row name is the number in unsigned 32-bit hexadecimal: 0x80040E21 is 2147749409, and
        // subtracting 4294967296 gives -2147217887. The title here has "Datos" with a capital,
        // unlike the 3001 to 3648 rows, and the comparison is case-sensitive.
        QTest::newRow("80040E21") << -2147217887 << "Vordanes: Error de Acceso a Datos"
                                  << "Desbordamiento en la longitud del campo en la Base de Datos" << ok << 3;
        QTest::newRow("80040E14")
            << -2147217900 << "Vordanes: Error de Acceso a Datos"
            << "No puede eliminar este Item debido a que tiene registros relacionados en otra tabla" << ok << 3;
        QTest::newRow("80004005 resto") << -2147467259 << app << "Error de Aplicación" << ok << 3;
    }

    void clasesEnSusLimites()
    {
        QFETCH(qint32, numero);
        QFETCH(QString, titulo);
        QFETCH(QString, primeraLinea);
        QFETCH(int, estilo);
        QFETCH(int, respuesta);
        prueba::GuionMensajes guion;
        // The reply must be one the box offers. With Visual Basic's values, vbRetryCancel is 5 and
        // the OK style is 16, which share no bit, so the test is zero for OK boxes and nonzero for
        // the retry ones.
        guion.responder(estilo & vbRetryCancel ? vbRetry : vbOK);
        QCOMPARE(int(ManejarError(numero, QStringLiteral("d"), QStringLiteral("clsX"))), respuesta);
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(guion.ultimo().titulo, titulo);
        // Takes the text before the first line break, leaving the rest of the box to
        // textoExactoDeLaCaja.
        QCOMPARE(guion.ultimo().texto.section(QStringLiteral("\r\n"), 0, 0), primeraLinea);
        QCOMPARE(guion.ultimo().estilo, estilo);
        // The silent routine answers by class alone.
        QCOMPARE(int(ManejarErrorSeguridad(numero, QStringLiteral("d"))), respuesta);
        // Still 1, the box from ManejarError. For 53 the silent routine therefore returns 1, the
        // retry answer, without asking anyone.
        QCOMPARE(guion.cantidad(), 1);
    }

    void textoExactoDeLaCaja()
    {
        const QString v = VersionPrograma();
        // A number that is not negative has a blank where the minus sign would go, hence two
        // spaces before 9 here and one before -2147217900 below. The uneven "\r\r\n" breaks are
        // part of the expected text too.
        QCOMPARE(TextoCajaError(9, QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("clsPrestacion")),
                 QStringLiteral("Error de Sistema Irrecuperable\r\nNo puede continuar con la aplicación\r\n"
                                "Subíndice fuera del intervalo\r\r\nDETALLE TECNICO\r\r\n"
                                "Error nro.:  9\r\nDescripción: Subíndice fuera del intervalo\r\n"
                                "Aplicación: Vordanes\r\nObjeto: clsPrestacion\r\nVersion: ") +
                     v);
        // An empty object name keeps its "Objeto: " line instead of dropping it.
        QCOMPARE(
            TextoCajaError(-2147217900, QStringLiteral("x"), QString()),
            QStringLiteral("No puede eliminar este Item debido a que tiene registros relacionados en otra tabla\r\n"
                           "No puede continuar con la acción\r\r\nDETALLE TECNICO\r\r\n"
                           "Error nro.: -2147217900\r\nDescripción: x\r\n"
                           "Aplicación: Vordanes\r\nObjeto: \r\nVersion: ") +
                v);
        // Zero takes the leading blank as well.
        QVERIFY(TextoCajaError(0, QString(), QString()).contains(QStringLiteral("Error nro.:  0\r\n")));
        // Both expected texts above are built with v, so they would match even if the version were
        // wrong; this line ties it to the build's version macros.
        QCOMPARE(v, QStringLiteral("%1.%2.%3").arg(VRD_VERSION_MAJOR).arg(VRD_VERSION_MINOR).arg(VRD_VERSION_REVISION));
    }

    void respuestasDeLaCajaRecuperable()
    {
        prueba::GuionMensajes guion;
        guion.responder(vbRetry);
        QCOMPARE(int(ManejarError(53, QString())), 1);
        guion.responder(vbCancel);
        QCOMPARE(int(ManejarError(53, QString())), 3);
        QCOMPARE(guion.ultimo().respuestaAlCerrar(), int(vbCancel));   // closing the box is Cancel
        QCOMPARE(guion.ultimo().respuestaPorDefecto(), int(vbCancel)); // Cancel preselected
    }

    void sinCajaPara32755()
    {
        // No reply is scripted because no box may appear; the final count of 0 proves it for both
        // routines.
        prueba::GuionMensajes guion;
        QCOMPARE(int(ManejarError(32755, QStringLiteral("cancelado"))), 3);
        QCOMPARE(int(ManejarErrorSeguridad(32755, QString())), 3);
        QCOMPARE(guion.cantidad(), 0);
    }

    void numerosDelServidor_data()
    {
        QTest::addColumn<int>("nativo");
        QTest::addColumn<qint32>("numero");
        // A write refused by the table's integrity is no deletion: its box
        // never says "eliminar" (checked below).
        QTest::newRow("duplicada") << 1062 << nroerror::IntegridadViolada;
        // 1451 and the older 1217 share one result, the number whose box speaks of deleting. 1452,
        // the opposite case of a row without its parent, goes with the duplicates instead.
        QTest::newRow("relacionados") << 1451 << nroerror::ErrorSentencia;
        QTest::newRow("sin padre") << 1452 << nroerror::IntegridadViolada;
        QTest::newRow("clave foranea vieja") << 1217 << nroerror::ErrorSentencia;
        QTest::newRow("muy largo") << 1406 << nroerror::LongitudCampo;
        QTest::newRow("fecha") << 1292 << nroerror::ConversionDatos;
        QTest::newRow("entero") << 1366 << nroerror::ConversionDatos;
        QTest::newRow("truncado") << 1265 << nroerror::ConversionDatos;
        // A lock wait that ran out and a deadlock are both reported as a conflict of changes.
        QTest::newRow("espera de bloqueo") << 1205 << nroerror::ConflictoCambios;
        QTest::newRow("interbloqueo") << 1213 << nroerror::ConflictoCambios;
        QTest::newRow("conexion perdida") << 2013 << nroerror::ErrorNoEspecificado;
        QTest::newRow("sin servidor") << 2002 << nroerror::ErrorNoEspecificado;
        QTest::newRow("acceso") << 1045 << nroerror::ErrorNoEspecificado;
        QTest::newRow("base") << 1049 << nroerror::ErrorNoEspecificado;
        QTest::newRow("sintaxis") << 1064 << nroerror::ErrorNoEspecificado;
    }

    void numerosDelServidor()
    {
        QFETCH(int, nativo);
        QFETCH(qint32, numero);
        // The translated number is then fed to the classification and the box text, so a row fails
        // if any of the three steps disagrees.
        QCOMPARE(NumeroErrorDesdeServidor(nativo), numero);
        // None of them ends the program.
        QVERIFY(ClasificarError(numero).clase == ClaseError::EIOpti);
        // Only a delete refused by related rows is told as a deletion.
        const bool borrado = nativo == 1451 || nativo == 1217;
        // Compared for equality, so the word must be present for the two delete refusals and
        // absent for the other rows. The empty description ensures it can only come from the
        // routine's own wording.
        QCOMPARE(TextoCajaError(numero, QString(), QString()).contains(QLatin1String("eliminar")), borrado);
    }
};

// Runs without a GUI application object, so a test added here cannot open widgets; boxes have to
// go through the script.
QTEST_GUILESS_MAIN(TestErrores)
#include "test_errores.moc"

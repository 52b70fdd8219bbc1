// The professionals catalogue: the record window and the list, against the
// real server.

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprofesional.h"
#include "providers/frmprofesionalabm.h"
#include "providers/ventanasprestadores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "shell/frmcugeo.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/primerguardado.h"
#include "tests/support/otraestacion.h"
#include "tests/support/paginas.h"
#include "tests/support/sinderecho.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/tablas.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include <atomic>

using namespace vrd;
using prueba::Elegir;
using prueba::FilaDe;
using prueba::OtraEstacion;

namespace {

// 2 is inactive with two inactive links; 1 has an active and an inactive
// link; 3 and 4 hold a quote and a "%" in their names; 5's speciality has no
// row (never listed); 40000 is beyond 16 bits. Providers 52 and 53, whom
// the links name, are active.
const QString kBase = QStringLiteral(
    "DELETE FROM PRESTADOR WHERE C_PRESTADOR IN (52, 53);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES (52, 'P52', 2, 1), "
    "(53, 'P53', 2, 1);"
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, N_MATRICULA_PROV, "
    "ID_TIPO_DOCUMENTO, N_DOCUMENTO, CUIL, D_CALLE, D_PUERTA, D_PISO, D_DEPARTAMENTO, NPOSTAL, D_TELEFONO, N_ACTIVO) "
    "VALUES (1, 'ALVAREZ ANA', 1, 4120, 1234, 'DNI', 1234, '27-22222222-8', 'MITRE', '10', '1', 'A', '4000', '555', 1), "
    "(2, 'BENITEZ BETO', 2, 5555, NULL, 'DNI', 3124, NULL, 'SARMIENTO', '20', NULL, NULL, NULL, NULL, 0), "
    "(3, 'O''NEIL OMAR', 2, 6666, 1299, 'LC', 999, NULL, 'RIVADAVIA', '30', NULL, NULL, NULL, NULL, 1), "
    "(4, 'CIEN 100% SANO', 3, 7777, NULL, 'DNI', 777, NULL, 'LAPRIDA', '40', NULL, NULL, NULL, NULL, 1), "
    "(5, 'SIN ESPECIALIDAD', 99, 8888, NULL, 'DNI', 888, NULL, 'JUJUY', '50', NULL, NULL, NULL, NULL, 1), "
    "(40000, 'ZAPATA ZOE', 1, 9999, NULL, 'DNI', 40000, NULL, 'SALTA', '60', NULL, NULL, NULL, NULL, 1);"
    "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (52, 2, 0), (53, 2, 0), "
    "(52, 1, 1), (53, 1, 0);");

} // namespace

// Drives the professionals' record and list windows as a user would, clicking their buttons with
// message boxes scripted, and then compares the boxes, the controls and the stored rows with exact
// text. The same known rows are loaded before each test and data row, so new keys start at 40001.
// Most tests open the record window first and reach the list through its search button, since the
// two windows hand control back and forth. Other workstations are played by direct SQL, a second
// connection or a second record window. Expected values depend on the rows in kBase, so a change
// there reaches many tests.
class TestProfesionales : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // A widget held as a plain member needs the application object to exist before this class is
    // constructed. QTEST_MAIN creates them in that order; a hand-written main would have to do the
    // same.
    QMainWindow m_principal;

    // Turns a query's result into one line of text that tests compare whole: cells are joined with
    // "|", rows with ";", NULL is written N and a date comes as day/month/year. Two rows of key
    // and document thus read "40001|5000;40002|5001".
    QString Filas(const QString &sql) { return prueba::Filas(*m_base, sql); }
    // A picture of both tables this suite writes to. Tests take it before an action and compare it
    // afterwards to show that a refused action wrote nothing, so it must be taken after any change
    // the test itself makes by SQL. The ORDER BY on the keys keeps the text independent of the
    // order in which the server returns rows.
    QString Todo()
    {
        return Filas(QStringLiteral("SELECT * FROM PROFESIONAL ORDER BY 1")) + QLatin1Char('\n') +
               Filas(QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR ORDER BY 1, 2"));
    }
    // Reads column 0, the professional's code, from row 1 on, because row 0 is the heading. The
    // codes keep the grid's order, so a comparison checks the sorting as well as which rows are
    // listed; an empty list gives an empty string.
    static QString Codigos(const Grilla *g)
    {
        QStringList c;
        for (int r = 1; r < g->Rows(); ++r)
            c << g->TextMatrix(r, 0);
        return c.join(QLatin1Char(','));
    }

    // Opens the record by its registered name, as the menu would, and returns null when the
    // opening is refused, which derechos relies on. Pending events are processed before the window
    // is looked up, so that work queued by the opening is done when the test starts typing.
    frmProfesionalABM *AbrirRegistro()
    {
        if (!AbrirVentana(QStringLiteral("frmProfesionalABM")))
            return nullptr;
        QCoreApplication::processEvents();
        return FormularioExistente<frmProfesionalABM>();
    }
    // Goes through the record's own search button, so the list is tied to this record: it disables
    // the record while it is open and later hands it the chosen row. The button must be enabled,
    // or the click does nothing and the result is null.
    frmProfesional *AbrirLista(frmProfesionalABM *r)
    {
        r->cmdBuscar->click();
        QCoreApplication::processEvents();
        return FormularioExistente<frmProfesional>();
    }
    // The box after a new professional's save, before the window empties.
    static QString Guardado(int codigo)
    {
        return QStringLiteral("El Profesional NUEVO NORA se guardó con el código %1.").arg(codigo);
    }
    // Fills the seven required fields and leaves the provincial licence, CUIL, floor, flat,
    // locality and phone alone, which is why stored rows show N or an empty cell there. Document
    // 5000 belongs to nobody in kBase, so the default values pass the duplicate test. The
    // speciality "Pediatría _ 2" is stored as its code, 2.
    static void Llenar(frmProfesionalABM *f, const QString &tipo = QStringLiteral("DNI"),
                       const QString &doc = QStringLiteral("5000"))
    {
        f->txtNombre->setText(QStringLiteral("NUEVO NORA"));
        f->txtMatriculaNac->setText(QStringLiteral("321"));
        prueba::ElegirTexto(f->cboEspecialidad, QStringLiteral("Pediatría _ 2"));
        prueba::ElegirTexto(f->CboTipoDoc, tipo);
        f->TxtNroDoc->setText(doc);
        f->txtCalle->setText(QStringLiteral("MAIPU"));
        f->txtPuerta->setText(QStringLiteral("7"));
    }
    // QVERIFY returns from the function it stands in, so a failure here leaves only this helper:
    // the calling test is marked as failed but carries on with its next line.
    void Derechos(const QString &derechos) { QVERIFY(prueba::DerechosPropios(*m_base, 13002, derechos)); }
    // Puts session values and tables back to the known state. It returns a bool instead of using
    // QVERIFY because the tests of a cut COMMIT also call it as their own preparation step.
    bool Preparar()
    {
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        // The trigger goes first: if desdePrestador stopped halfway, falla_prueba would still be
        // there and would make the inserts in kBase fail. Users and their rights are refilled from
        // the copies made in initTestCase, so that a test that takes rights away does not affect
        // the next one. kBase comes last, once the tables it fills are empty.
        return m_base->ejecutarSql(QStringLiteral("DROP TRIGGER IF EXISTS falla_prueba; DELETE FROM PROFESIONAL; "
                                                  "DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM USUARIOSVORDANES; "
                                                  "INSERT INTO USUARIOSVORDANES SELECT * FROM copia_usuarios; "
                                                  "DELETE FROM REL_USUARIOS_FUNCIONES; "
                                                  "INSERT INTO REL_USUARIOS_FUNCIONES SELECT * FROM copia_funciones;") +
                                   kBase);
    }

private Q_SLOTS:
    // Runs once, before the first init. Windows must be registered under their names before
    // AbrirVentana or VentanaPorNombre can ask for them, and the main window is shown and active
    // before any test opens a window.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("profesionales"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasPrestadores();
        RegistrarVentana<FrmCugeo>(QStringLiteral("FrmCugeo"));
        // Taken while the rights are still as the test database was created. Preparar deletes and
        // refills the original tables from these copies, so they must exist before the first init
        // runs.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TABLE copia_usuarios AS SELECT * FROM USUARIOSVORDANES;"
                           "CREATE TABLE copia_funciones AS SELECT * FROM REL_USUARIOS_FUNCIONES;")));
    }

    // Qt Test calls this before each data row too, not just once per test function. If it fails,
    // that row's test body is not run, so no test works on half-loaded data.
    void init() { QVERIFY(Preparar()); }

    // Runs after a failed test as well, when its last lines were skipped. Windows left open would
    // be found by FormularioExistente in the next test, which would then act on an old record. The
    // fixed date set by the deactivation tests is cleared here for the same reason.
    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, {});
    }

    // A new professional draws its key under the professionals' key row,
    // which every other workstation's new professional waits for. The first
    // save after the workstation starts holds it no longer than a later one:
    // its insert is made ready before the row is asked for. Over a link,
    // from the request that takes the key row to the COMMIT: the key request
    // with the document's test, the insert, the COMMIT, on the first save as
    // on the second. Each save stores its row.
    void primerProfesionalBajoClave()
    {
        QList<qint64> bajoClave;
        QStringList cajas;
        {
            // The block ends the measuring object and the message script before anything is
            // compared, so the box texts and the times are copied out to variables declared
            // outside it.
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Ventanas,
                                           {QStringLiteral("profesional")});
            QVERIFY(primero.listo());
            prueba::GuionMensajes guion;
            frmProfesionalABM *f = AbrirRegistro();
            QVERIFY(f);
            // Both saves go through the same window, which empties itself and stays ready for a
            // new record after storing one. The documents must differ, since a second 5000 would
            // be refused as a duplicate and there would be no second insert to measure.
            for (const QString &doc : {QStringLiteral("5000"), QStringLiteral("5001")}) {
                Llenar(f, QStringLiteral("DNI"), doc);
                primero.Medido([&] { f->cmdAceptar->click(); });
            }
            cajas = guion.textos();
            bajoClave = primero.bajoClave();
        }
        // The highest code in kBase is 40000 and a new key is the highest plus one, so the two
        // saves get 40001 and 40002.
        QCOMPARE(cajas, (QStringList{Guardado(40001), Guardado(40002)}));
        QCOMPARE(
            Filas(QStringLiteral("SELECT C_PROFESIONAL, N_DOCUMENTO FROM PROFESIONAL WHERE C_PROFESIONAL > 40000")),
            QStringLiteral("40001|5000;40002|5001"));
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, 3);
    }

    // The first blank required field, in the fixed order, takes the focus.
    void requeridos_data()
    {
        QTest::addColumn<QStringList>("blancos");
        QTest::addColumn<QString>("mensaje");
        // All fields blank names the first one. In each later row the fields before the expected
        // one stay filled, and where a second field is blank it comes later in the order: with
        // "esp" and "doc" blank, the speciality must be named, which fixes its place before the
        // document.
        QTest::newRow("all") << QStringList{"nombre", "nac", "esp", "tipo", "doc", "calle", "puerta"}
                             << "Debe ingresar El nombre del Profesional";
        QTest::newRow("licence and door") << QStringList{"nac", "puerta"} << "Debe ingresar la Matrícula Nacional";
        QTest::newRow("speciality") << QStringList{"esp", "doc"} << "Debe ingresar la Especialidad";
        QTest::newRow("document type") << QStringList{"tipo", "calle"} << "Debe ingresar el Tipo de Documento";
        QTest::newRow("number as blanks") << QStringList{"doc"} << "Debe ingresar el Número de Documento";
        QTest::newRow("street") << QStringList{"calle", "puerta"} << "Debe ingresar la Calle";
        QTest::newRow("door") << QStringList{"puerta"} << "Debe ingresar la Puerta";
    }
    // Starts from a record that would be accepted and blanks just the listed fields, so the
    // message can come only from them. Comparing the whole list of boxes shows that checking stops
    // at the first blank field instead of reporting one after another.
    void requeridos()
    {
        QFETCH(QStringList, blancos);
        QFETCH(QString, mensaje);
        frmProfesionalABM *f = AbrirRegistro();
        QVERIFY(f);
        Llenar(f);
        if (blancos.contains("nombre"))
            f->txtNombre->clear();
        if (blancos.contains("nac"))
            f->txtMatriculaNac->clear();
        if (blancos.contains("esp"))
            f->cboEspecialidad->setListIndex(-1);
        if (blancos.contains("tipo"))
            f->CboTipoDoc->setListIndex(-1);
        // Three spaces instead of an empty box: a number made of blanks must count as missing. The
        // other text fields are tested truly empty.
        if (blancos.contains("doc"))
            f->TxtNroDoc->setText(QStringLiteral("   "));
        if (blancos.contains("calle"))
            f->txtCalle->clear();
        if (blancos.contains("puerta"))
            f->txtPuerta->clear();
        const QString antes = Todo();
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(Todo(), antes);
    }

    // "Nuevo": the document test among all rows; the row as stored; a
    // locality picked in "Nuevo" is saved, a pick meant for another window is not.
    void nuevo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("localidad");
        QTest::addColumn<QString>("fila");
        // The column "fila" has two uses: it holds this message when the save must be refused, and
        // the stored row otherwise. The test tells them apart by the beginning "Ya existe".
        const QString dup = QStringLiteral("Ya existe una persona con el tipo y número de documento indicados");
        // The cells follow the table's columns: code, name, speciality, both licences, document
        // type and number, CUIL, street, door, floor, flat, locality, phone, active and date. The
        // first N is the provincial licence left blank, the next one the locality and the last one
        // the date, which a new row does not get.
        QTest::newRow("free") << "DNI"
                              << "5000" << false << "40001|NUEVO NORA|2|321|N|DNI|5000||MAIPU|7|||N||1|N";
        QTest::newRow("free, with a locality")
            << "DNI"
            << "5000" << true << "40001|NUEVO NORA|2|321|N|DNI|5000||MAIPU|7|||1900||1|N";
        QTest::newRow("number of an active one") << "DNI"
                                                 << "1234" << false << dup;
        // 3124 belongs to professional 2, who is inactive. It is refused like 1234 of the active
        // professional 1, so deactivating somebody does not free the document for a new record.
        QTest::newRow("number of an inactive one") << "DNI"
                                                   << "3124" << false << dup;
        // DNI 1234 is taken by professional 1, but LC 1234 is not: the pair of type and number
        // must be unique, not the number alone.
        QTest::newRow("same number, other type")
            << "LC"
            << "1234" << false << "40001|NUEVO NORA|2|321|N|LC|1234||MAIPU|7|||N||1|N";
    }
    // Each row first makes sure a foreign locality is not taken, then fills and saves the record.
    // The refused rows end early, after checking that the typed values are still there for the
    // user to correct.
    void nuevo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, doc);
        QFETCH(bool, localidad);
        QFETCH(QString, fila);
        frmProfesionalABM *f = AbrirRegistro();
        QVERIFY(f);
        // Opened from the menu the caption reads "Nuevo Profesionales", while the list's new
        // button gives "Nuevo Profesional", as recorrido checks. Both texts are compared exactly,
        // so they cannot be merged without changing a test.
        QCOMPARE(f->Caption(), QStringLiteral("Nuevo Profesionales"));
        // Answered by a picker that another window opened.
        QVERIFY(prueba::ElegirLocalidadAjena(QStringLiteral("1000 _ Ciudad Autónoma de Buenos Aires")));
        // Activation is the moment when a returning picker's answer would be taken in. The pick
        // just made was meant for another window, so the locality must still be empty afterwards.
        f->Activar();
        QCOMPARE(f->TxtCuGeo->Text(), QString());
        Llenar(f, tipo, doc);
        if (localidad) {
            QVERIFY(prueba::ElegirLocalidad(f->CmdBusca1, QStringLiteral("1900 _ La Plata")));
            QCOMPARE(f->TxtCuGeo->Text(), QStringLiteral("La Plata"));
        }
        const QString antes = Todo();
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        if (fila.startsWith(QLatin1String("Ya existe"))) {
            QCOMPARE(guion.textos(), QStringList{fila});
            QCOMPARE(Todo(), antes);
            QCOMPARE(f->txtNombre->Text(), QStringLiteral("NUEVO NORA"));
            // The code stays 0 as long as nothing is stored. A refused save must not leave a key
            // behind, because callers such as the provider window use this value as the result.
            QCOMPARE(f->intCodProfesional, 0);
            return;
        }
        QCOMPARE(guion.textos(), QStringList{Guardado(40001)});
        QCOMPARE(guion.ultimo().estilo, vbOKOnly | vbInformation);
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM PROFESIONAL WHERE C_PROFESIONAL = 40001")), fila);
        // After a stored save the fields are emptied for the next professional, yet the code keeps
        // the key just saved. Clearing it together with the fields would lose the result for
        // whoever opened the window.
        QCOMPARE(f->intCodProfesional, 40001);
        QCOMPARE(f->txtNombre->Text(), QString());
        QVERIFY(f->chkActivo->isChecked());
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
    }

    // Two workstations at once: distinct keys, and one document only once.
    void nuevoConcurrente_data()
    {
        QTest::addColumn<QString>("docOtro");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("other document") << "6000" << QStringList{Guardado(40002)};
        QTest::newRow("same document") << "5000"
                                       << QStringList{
                                              "Ya existe una persona con el tipo y número de documento indicados"};
    }
    void nuevoConcurrente()
    {
        QFETCH(QString, docOtro);
        QFETCH(QStringList, mensajes);
        const QString cadena = m_base->cadenaConexion();
        // Plays the second workstation on a connection of its own. It draws its key by the same
        // route as the window, highest code plus one, so the competition for the key is real and
        // not made up with a fixed number.
        OtraEstacion otra(cadena, [&](Conexion &con) {
            Prestacion p;
            p.conConexion = &con;
            p.strTabla = QStringLiteral("PROFESIONAL");
            p.strCampoCodigo = QStringLiteral("C_PROFESIONAL");
            const qint32 max = p.Maximo();
            // The values must stand in the order of the table's columns, the same fifteen that
            // kBase inserts. The seventh is the document number, which decides whether the two
            // saves collide, and the last one marks the row as active.
            p.propiedades = {QString::number(max + 1),
                             QStringLiteral("OTRO"),
                             QStringLiteral("1"),
                             QStringLiteral("1"),
                             QVariant(),
                             QStringLiteral("DNI"),
                             docOtro,
                             QString(),
                             QStringLiteral("X"),
                             QStringLiteral("1"),
                             QString(),
                             QString(),
                             QVariant(),
                             QString(),
                             QStringLiteral("1")};
            return p.Insertar();
        });
        frmProfesionalABM *f = AbrirRegistro();
        QVERIFY(f);
        Llenar(f);
        // The other station starts before the click, and the expected rows depend on that order:
        // OTRO gets 40001 and the window's save comes after it. Started the other way round, the
        // codes and the refused party would change.
        otra.Empezar();
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        // The other insert has to be finished and committed before the table is read. Otherwise a
        // missing OTRO row could be a failure of the helper and not a result of the window's save.
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(Filas(QStringLiteral("SELECT C_PROFESIONAL, D_APELLIDOYNOMBRE FROM PROFESIONAL WHERE "
                                      "C_PROFESIONAL > 40000 ORDER BY 1")),
                 docOtro != QLatin1String("5000") ? QStringLiteral("40001|OTRO;40002|NUEVO NORA")
                                                  : QStringLiteral("40001|OTRO"));
        // With document 6000 both rows are stored and the window holds 40002. With 5000 the window
        // meets the row the other station has just stored, is refused and keeps code 0.
        QCOMPARE(f->intCodProfesional, docOtro != QLatin1String("5000") ? 40002 : 0);
    }

    // The provider window gets the key saved, 0 after a failed insert.
    void desdePrestador()
    {
        // The trigger makes the server refuse the insert itself, after the window's own checks
        // have passed. This reaches the failure path that blank fields or a duplicate document
        // would never get to.
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("CREATE TRIGGER falla_prueba BEFORE INSERT ON PROFESIONAL FOR EACH ROW "
                                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")));
        auto *prov = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
        QVERIFY(prov && prov->Cargar() && prov->Show());
        prov->cboTipoPrestador->setListIndex(0);
        prov->cmdNuevoRP->click();
        frmProfesionalABM *f = FormularioExistente<frmProfesionalABM>();
        QVERIFY(f);
        // A record opened from the provider window offers no search: it was opened to return one
        // new professional, not to go on to the list.
        QVERIFY(!f->cmdBuscar->isEnabled());
        Llenar(f);
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 1); // the error box
        QCOMPARE(f->intCodProfesional, 0);
        f->cmdCerrar->click();
        prueba::Vaciar();
        // Despite its name, this field receives the professional's code from the record window. It
        // is read after the record is closed and the pending events have run, and 0 means that
        // nothing was saved.
        QCOMPARE(prov->PrestadorId, 0);

        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER falla_prueba")));
        prov->cmdNuevoRP->click();
        f = FormularioExistente<frmProfesionalABM>();
        QVERIFY(f);
        Llenar(f);
        guion.limpiar();
        f->cmdAceptar->click();
        // The failed attempt used up no key: the code is again the highest stored one plus one, so
        // the first successful save still gets 40001.
        QCOMPARE(guion.textos(), QStringList{Guardado(40001)});
        f->cmdCerrar->click();
        prueba::Vaciar();
        QCOMPARE(prov->PrestadorId, 40001);
        QVERIFY(prov->Marco()->isEnabled());
        // Activation is what makes the provider window use the returned key: afterwards its combo
        // has to contain the new professional and stand on it.
        prov->Activacion();
        QCOMPARE(prov->cboPrestador->ItemData(prov->cboPrestador->ListIndex()), 40001);
    }

    // A record working for its list is not taken over by the provider
    // window's "N&uevo": it comes forward, keeps its mode, hands nothing back.
    void abiertoDesdeListaYPrestador()
    {
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        // Puts the record to work for the list in edit mode before the provider window asks for
        // it. In any other state the request could not show whether a record in use is left alone.
        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("1")));
        l->cmdEditar->click();
        QCOMPARE(r->strAccion, QStringLiteral("Editar"));
        auto *prov = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
        QVERIFY(prov && prov->Cargar() && prov->Show());
        prov->cboTipoPrestador->setListIndex(0);
        prov->cmdNuevoRP->click();
        QCoreApplication::processEvents();
        // The same window must come back, not a second one, and its flag for working on behalf of
        // the provider must stay off. The provider window also stays enabled, since it is not
        // waiting for a result.
        QCOMPARE(FormularioExistente<frmProfesionalABM>(), r);
        QVERIFY(!r->blNuevoDesdePrestador);
        QCOMPARE(r->strAccion, QStringLiteral("Editar"));
        QVERIFY(prov->Marco()->isEnabled());
        r->cmdCerrar->click();
        prueba::Vaciar();
        QCOMPARE(prov->PrestadorId, 0);
        // Closing gives control back to the list, the window that really opened the edit. The
        // provider receives no key, so its field keeps 0.
        QVERIFY(l->Marco()->isEnabled());
    }

    // The CUIL box: grouped when right, emptied after the check's box when not.
    void cuil_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<int>("cajas");
        // The check digit is the standard modulus 11 one. For 2722222222 the weights 5, 4, 3, 2,
        // 7, 6, 5, 4, 3, 2 give 10 + 28 + 64 = 102; the remainder by 11 is 3, and 11 - 3 = 8. The
        // number ending in 8 is therefore right and the one ending in 7 is wrong.
        QTest::newRow("right") << "27222222228"
                               << "27-22222222-8" << 0;
        QTest::newRow("wrong check digit") << "27222222227"
                                           << "" << 1;
        QTest::newRow("too short") << "2722"
                                   << "" << 1;
    }
    void cuil()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        QFETCH(int, cajas);
        frmProfesionalABM *f = AbrirRegistro();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->txtRif->setText(tecleado);
        // The check is called directly instead of moving the focus, so the result does not depend
        // on which window the desktop considers active.
        f->txtRif_LostFocus();
        QCOMPARE(f->txtRif->Text(), queda);
        QCOMPARE(guion.cantidad(), cajas);
    }

    // The list's filters: contains against begins with, combined, literal.
    void filtros_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("nac");
        QTest::addColumn<QString>("prov");
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("codigos");
        // The codes come in name order, so 4 (CIEN) stands before 3 (O'NEIL). Professional 5 is
        // missing because speciality 99 has no row for the list to join.
        QTest::newRow("none") << ""
                              << ""
                              << ""
                              << ""
                              << "1,2,4,3,40000";
        // 12 stands in the middle of licence 4120, so a match anywhere in the number counts. The
        // same text in the provincial licence or the document must stand at the beginning.
        QTest::newRow("national licence contains") << ""
                                                   << "12"
                                                   << ""
                                                   << ""
                                                   << "1";
        QTest::newRow("provincial licence begins with") << ""
                                                        << ""
                                                        << "12"
                                                        << ""
                                                        << "1,3";
        // The licence's beginning is read as number ranges: the whole
        // number, a longer beginning, one led by a zero (no number is
        // written so), a digit in the middle, and NULL licences never.
        QTest::newRow("provincial licence whole") << ""
                                                  << ""
                                                  << "1299"
                                                  << ""
                                                  << "3";
        QTest::newRow("provincial licence past every one") << ""
                                                           << ""
                                                           << "12345"
                                                           << ""
                                                           << "";
        QTest::newRow("provincial licence led by zero") << ""
                                                        << ""
                                                        << "012"
                                                        << ""
                                                        << "";
        // 23 occurs inside 1234, yet nothing is found: the provincial licence is matched from its
        // first digit only.
        QTest::newRow("provincial licence in the middle") << ""
                                                          << ""
                                                          << "23"
                                                          << ""
                                                          << "";
        QTest::newRow("provincial licence not digits") << ""
                                                       << ""
                                                       << "1%"
                                                       << ""
                                                       << "";
        // 12 begins document 1234 and is also inside 3124. Only professional 1 may appear; finding
        // 2 as well would mean the filter had become a contains search.
        QTest::newRow("document begins with") << ""
                                              << ""
                                              << ""
                                              << "12"
                                              << "1";
        QTest::newRow("document in the middle") << ""
                                                << ""
                                                << ""
                                                << "31"
                                                << "2";
        // The name filter alone would list 1, 4, 3 and 40000, which all have an A; together with
        // the document only 1 is left. The filters are joined by "and", and the small letter
        // matches capitals.
        QTest::newRow("two filters") << "a"
                                     << ""
                                     << ""
                                     << "12"
                                     << "1";
        QTest::newRow("blanks only") << "   "
                                     << ""
                                     << ""
                                     << ""
                                     << "1,2,4,3,40000";
        QTest::newRow("a quote") << "O'N"
                                 << ""
                                 << ""
                                 << ""
                                 << "3";
        QTest::newRow("a percent sign") << "0%"
                                        << ""
                                        << ""
                                        << ""
                                        << "4";
        // Taken as a wildcard, the underscore would match every name. None contains a real one, so
        // the list must be empty.
        QTest::newRow("an underscore") << "_"
                                       << ""
                                       << ""
                                       << ""
                                       << "";
    }
    // Opens the list unfiltered, sets the four boxes and rebuilds the grid directly. No message
    // may appear, even when nothing matches or the text holds a quote that would break a
    // carelessly built query.
    void filtros()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, nac);
        QFETCH(QString, prov);
        QFETCH(QString, doc);
        QFETCH(QString, codigos);
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        QVERIFY(!r->Marco()->isEnabled());
        l->TxtNombre->setText(nombre);
        l->TxtMatriculaNac->setText(nac);
        l->TxtMatriculaPro->setText(prov);
        l->TxtNroDoc->setText(doc);
        prueba::GuionMensajes guion;
        QVERIFY(l->ConstruirGrillaProfesional());
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Codigos(l->FlgProfesional), codigos);
        // Row 0 is the heading, so a rebuilt grid has no record selected. The user must pick a row
        // again before editing or deleting, and cannot act on one left over from the previous
        // list.
        QCOMPARE(l->FlgProfesional->RowSel(), 0);
    }

    // A code above 16 bits, NULL cells empty; Editar copies the row.
    void editar()
    {
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        const int fila = FilaDe(l->FlgProfesional, QStringLiteral("40000"));
        QVERIFY(fila > 0);
        // Column 4 is the provincial licence, which is NULL for this professional and must be
        // shown as an empty cell. Column 2 is the speciality's name and column 14 the active
        // state, which later tests read as well.
        QCOMPARE(l->FlgProfesional->TextMatrix(fila, 4), QString());
        QCOMPARE(l->FlgProfesional->TextMatrix(fila, 2), QStringLiteral("Clínica Médica"));
        QCOMPARE(l->FlgProfesional->TextMatrix(fila, 14), QStringLiteral("Si"));
        // 40000 does not fit a signed 16-bit number, whose limit is 32767. Reading the key through
        // such a type would give another code, and the edit would go to the wrong record.
        QCOMPARE(l->ClaveFila(fila), 40000);
        prueba::GuionMensajes guion;
        // Clicked on purpose before any row is chosen. The button stays enabled, so the refusal
        // has to come from the handler, as a message.
        l->cmdEditar->click();
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar un item de la lista"});
        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("1")));
        l->cmdEditar->click();
        QCOMPARE(r->strAccion, QStringLiteral("Editar"));
        QCOMPARE(r->Caption(), QStringLiteral("Editar Profesional"));
        QCOMPARE(r->intCodProfesional, 1);
        // Just one of the two windows can be used at a time: while the record is open for editing,
        // the list that opened it is disabled until the record closes.
        QVERIFY(r->Marco()->isEnabled());
        QVERIFY(!l->Marco()->isEnabled());
        QCOMPARE(r->cboEspecialidad->Text(), QStringLiteral("Clínica Médica _ 1"));
        QCOMPARE(r->CboTipoDoc->Text(), QStringLiteral("DNI"));
        QCOMPARE(r->txtPiso->Text(), QStringLiteral("1"));
        QCOMPARE(r->txtDepto->Text(), QStringLiteral("A"));
        QCOMPARE(r->TxtCuGeo->Text(), QStringLiteral("San Miguel de Tucumán"));
        QVERIFY(r->txtNombre->isEnabled());
        // Another workstation deactivates it meanwhile: the edit is refused
        // as one over a deleted record and writes nothing; brought back, it
        // is saved.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PROFESIONAL SET N_ACTIVO = 0 WHERE C_PROFESIONAL = 1")));
        const QString antes = Todo();
        r->txtNombre->setText(QStringLiteral("ALVAREZ ANA MARIA"));
        prueba::ElegirTexto(r->CboTipoDoc, QStringLiteral("LC"));
        r->TxtNroDoc->setText(QStringLiteral("999")); // another one's document: no test in an edit
        guion.limpiar();
        r->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Todo(), antes);
        QVERIFY(!r->Cerrada());
        // Nothing is typed again after the refusal. The window kept the user's changes, and with
        // the row active once more the same values are saved by the second click.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PROFESIONAL SET N_ACTIVO = 1 WHERE C_PROFESIONAL = 1")));
        guion.limpiar();
        r->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        // LC 999 is already the document of professional 3 and is now stored for 1 too, which
        // shows that the duplicate test belongs to new records alone. The last cell is still N: an
        // edit does not set the date.
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM PROFESIONAL WHERE C_PROFESIONAL = 1")),
                 QStringLiteral("1|ALVAREZ ANA MARIA|1|4120|1234|LC|999|27-22222222-8|MITRE|10|1|A|4000|555|1|N"));
        QVERIFY(!FormularioExistente<frmProfesionalABM>());
        QVERIFY(l->Marco()->isEnabled());
        QCOMPARE(l->FlgProfesional->TextMatrix(FilaDe(l->FlgProfesional, QStringLiteral("1")), 1),
                 QStringLiteral("ALVAREZ ANA MARIA"));
    }

    // Another workstation deletes the row outright while the record shows it:
    // the edit is refused as one over a deleted record, with its box, and
    // neither writes nor reports a save of a row that is gone.
    void edicionSobreBorradoAjeno()
    {
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("1")));
        l->cmdEditar->click();
        QCOMPARE(r->intCodProfesional, 1);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM PROFESIONAL WHERE C_PROFESIONAL = 1")));
        // Taken after the row was deleted, so the later comparison shows what the save did and not
        // what the other station did. An update that matches no row must be reported, or the user
        // would believe the change was stored.
        const QString antes = Todo();
        r->txtNombre->setText(QStringLiteral("ALVAREZ ANA MARIA"));
        prueba::GuionMensajes guion;
        r->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(guion.ultimo().icono(), int(vbInformation));
        QCOMPARE(Todo(), antes);
        QVERIFY(!r->Cerrada());
    }

    // Two workstations edit professional 1: A saves first; B, whose screen
    // is older, is refused and A's change stays; B opens the row again from
    // the list, sees A's change and saves on top of it.
    void dosEstaciones_data()
    {
        QTest::addColumn<QString>("campoB");
        QTest::addColumn<QString>("final");
        // The expected text is name and phone as finally stored. In this row the stations change
        // different fields and B is still refused the first time: the comparison covers the whole
        // record, not just the fields B touched. After B has read the row again, both changes are
        // kept.
        QTest::newRow("A the name, B the phone") << "telefono"
                                                 << "DE A|4000222";
        QTest::newRow("both the name") << "nombre"
                                       << "DE B|555";
    }
    void dosEstaciones()
    {
        QFETCH(QString, campoB);
        QFETCH(QString, final);
        const QString guardado = QStringLiteral("SELECT D_APELLIDOYNOMBRE, D_TELEFONO FROM PROFESIONAL "
                                                "WHERE C_PROFESIONAL = 1");
        // B types the same change twice, first over the old screen and then over the fresh one, so
        // both attempts differ only in what was read before them.
        auto cambiarB = [&](frmProfesionalABM *f) {
            if (campoB == QLatin1String("telefono"))
                f->txtTelefono->setText(QStringLiteral("4000222"));
            else
                f->txtNombre->setText(QStringLiteral("DE B"));
        };
        frmProfesionalABM *b = AbrirRegistro();
        QVERIFY(b);
        frmProfesional *l = AbrirLista(b);
        QVERIFY(l);
        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("1")));
        l->cmdEditar->click();
        QCOMPARE(b->strAccion, QStringLiteral("Editar"));
        // The other workstation's record, opened on the same row as its list does.
        frmProfesionalABM *a = prueba::OtraVentana<frmProfesionalABM>();
        QVERIFY(a && a != b);
        a->strAccion = QStringLiteral("Editar");
        a->intCodProfesional = 1;
        a->HabilitarControles(true);
        a->cmdAceptar->setEnabled(true);
        QVERIFY(a->LeerProfesional());
        QCOMPARE(a->txtNombre->Text(), QStringLiteral("ALVAREZ ANA"));
        prueba::GuionMensajes guion;
        a->txtNombre->setText(QStringLiteral("DE A"));
        a->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        // Includes A's change, so comparing with it proves that B's refused save neither wrote its
        // own value nor put the old one back.
        const QString trasA = Todo();

        cambiarB(b);
        b->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Todo(), trasA);
        QVERIFY(!b->Cerrada());
        b->cmdCerrar->click();
        prueba::Vaciar();
        guion.limpiar();

        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("1")));
        l->cmdEditar->click();
        // The window B had before was closed, so its pointer must not be used again. The record is
        // looked up anew, and its name must already be the one A saved.
        b = FormularioExistente<frmProfesionalABM>();
        QVERIFY(b);
        QCOMPARE(b->txtNombre->Text(), QStringLiteral("DE A"));
        cambiarB(b);
        b->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(guardado), final);
    }

    // An inactive row: Editar shows it read-only, Eliminar refuses, Rehabilitar
    // revives it with every inactive link.
    void inactivo()
    {
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        const int fila = FilaDe(l->FlgProfesional, QStringLiteral("2"));
        Elegir(l->FlgProfesional, fila);
        l->cmdEditar->click();
        // An inactive professional can be looked at but not changed: save, fields and locality
        // button are disabled, while closing still works and gives control back to the list.
        QVERIFY(!r->cmdAceptar->isEnabled());
        QVERIFY(!r->chkActivo->isChecked());
        QVERIFY(!r->txtNombre->isEnabled());
        QVERIFY(!r->CmdBusca1->isEnabled());
        r->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(l->Marco()->isEnabled());
        prueba::GuionMensajes guion;
        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("2")));
        l->cmdEliminar->click();
        // The blanks at both ends are part of the message the window shows, and the comparison is
        // exact.
        QCOMPARE(guion.textos(), QStringList{" El Profesional ya esta deshabilitado no se puede Eliminar "});
        QVERIFY(!FormularioExistente<frmProfesionalABM>());
        guion.limpiar();
        l->CmdRehabilitarProfesionales->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM PROFESIONAL WHERE C_PROFESIONAL = 2")),
                 QStringLiteral("1"));
        // Both links were inactive in kBase and both return to 1, since reviving the professional
        // also revives its links.
        QCOMPARE(Filas(QStringLiteral("SELECT C_PRESTADOR, N_ACTIVO FROM REL_PROFESIONALESXPRESTADOR WHERE "
                                      "C_PROFESIONAL = 2 ORDER BY 1")),
                 QStringLiteral("52|1;53|1"));
        QCOMPARE(l->FlgProfesional->TextMatrix(FilaDe(l->FlgProfesional, QStringLiteral("2")), 14),
                 QStringLiteral("Si"));
        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("2")));
        // The second click meets a row that has just become active. The list was read again, so
        // the handler sees the new state and answers with a message.
        l->CmdRehabilitarProfesionales->click();
        QCOMPARE(guion.textos(), QStringList{"El Profesional seleccionado se encuentra Activo!"});
    }

    // Rehabilitar of an inactive row another workstation deleted meanwhile:
    // the box of a record deleted elsewhere, nothing written (its links stay
    // as they were), and the list read again without it.
    void rehabilitarBorradoAjeno()
    {
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("2")));
        // The row is deleted after it was chosen, so the grid still shows it as inactive and the
        // handler goes on to the database. The refusal must come from there, and before the links
        // are touched.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM PROFESIONAL WHERE C_PROFESIONAL = 2")));
        const QString vinculos = QStringLiteral("SELECT C_PRESTADOR, N_ACTIVO FROM REL_PROFESIONALESXPRESTADOR WHERE "
                                                "C_PROFESIONAL = 2 ORDER BY 1");
        const QString antes = Filas(vinculos);
        prueba::GuionMensajes guion;
        l->CmdRehabilitarProfesionales->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Filas(vinculos), antes);
        // -1 means that no row of the grid has this code: the list was read again after the
        // refusal and no longer offers the deleted professional.
        QCOMPARE(FilaDe(l->FlgProfesional, QStringLiteral("2")), -1);
    }

    // The grant read again at the save: the right of the record's mode taken
    // away while it is open refuses the save with the rights box, nothing
    // written and the record as typed.
    void permisoRetiradoConLaVentanaAbierta()
    {
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        Llenar(r, QStringLiteral("DNI"), QStringLiteral("5000"));
        const QString antes = Todo();
        prueba::GuionMensajes guion;
        {
            // The right is taken away after the window has opened with its save button enabled, so
            // the button's state cannot be what stops the save. The block limits the withdrawal to
            // the click being tested.
            prueba::SinDerecho sin(*m_base, funcion::Profesionales, QStringLiteral("ni_accionnuevo"));
            QVERIFY(sin.ok());
            r->cmdAceptar->click();
        }
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Profesionales/Vordanes"), 13002, QStringLiteral("Prestadores"))});
        QCOMPARE(Todo(), antes);
        QCOMPARE(r->txtNombre->Text(), QStringLiteral("NUEVO NORA"));
        QCOMPARE(r->intCodProfesional, 0);
    }

    // Eliminar deactivates the professional and its active links, with and
    // without links: a link deactivated before keeps its date. One another
    // workstation deactivated first is told so, and nothing is written.
    void eliminar_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("vinculos");
        QTest::addColumn<bool>("bajaAjena");
        // Each link reads provider, active and date. Link 52 was active, so it gets 0 and the
        // fixed date; link 53 was already inactive and keeps its empty date, so the update must
        // touch active links only.
        QTest::newRow("with links, yes") << "1" << int(vbYes) << "52|0|02/03/2026;53|0|N" << false;
        QTest::newRow("with links, no") << "1" << int(vbNo) << "52|1|N;53|0|N" << false;
        QTest::newRow("without links") << "3" << int(vbYes) << "" << false;
        QTest::newRow("deactivated elsewhere first") << "1" << int(vbYes) << "52|1|N;53|0|N" << true;
    }
    void eliminar()
    {
        QFETCH(QString, codigo);
        QFETCH(int, respuesta);
        QFETCH(QString, vinculos);
        QFETCH(bool, bajaAjena);
        // Replaces the SQL expression for the current date with a fixed one, so the stored date
        // can be compared as 02/03/2026 on whatever day the test runs. It is set before any window
        // acts.
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("DATE('2026-03-02')"));
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, codigo));
        l->cmdEliminar->click();
        QCOMPARE(r->Caption(), QStringLiteral("Eliminar Profesional"));
        QVERIFY(!r->txtNombre->isEnabled());
        // Happens while the record is already open for deletion. The old date 2001-01-01 serves as
        // a marker: if the window deactivated the row a second time, its own date would replace
        // it.
        if (bajaAjena)
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral(
                    "UPDATE PROFESIONAL SET N_ACTIVO = 0, F_TIMESTAMP = '2001-01-01' WHERE C_PROFESIONAL = ") +
                codigo));
        prueba::GuionMensajes guion;
        guion.responder(respuesta);
        r->cmdAceptar->click();
        if (bajaAjena) {
            // The first box is the question, which is asked before the database shows the row to
            // be inactive already. Skipping it leaves the notice as the only other box.
            QCOMPARE(guion.textos().mid(1), QStringList{MensajeRegistroInactivo()});
            QCOMPARE(
                Filas(QStringLiteral("SELECT N_ACTIVO, F_TIMESTAMP FROM PROFESIONAL WHERE C_PROFESIONAL = ") + codigo),
                QStringLiteral("0|01/01/2001"));
            QCOMPARE(Filas(QStringLiteral("SELECT C_PRESTADOR, N_ACTIVO, F_TIMESTAMP FROM REL_PROFESIONALESXPRESTADOR "
                                          "WHERE C_PROFESIONAL = %1 ORDER BY 1")
                               .arg(codigo)),
                     vinculos);
            return;
        }
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(Filas(QStringLiteral("SELECT C_PRESTADOR, N_ACTIVO, F_TIMESTAMP FROM REL_PROFESIONALESXPRESTADOR "
                                      "WHERE C_PROFESIONAL = %1 ORDER BY 1")
                           .arg(codigo)),
                 vinculos);
        // Answering no must leave the professional active as well as the links, and the single box
        // counted above is then the question itself.
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM PROFESIONAL WHERE C_PROFESIONAL = ") + codigo),
                 respuesta == vbYes ? QStringLiteral("0") : QStringLiteral("1"));
        if (respuesta == vbYes) {
            // After a deactivation the record stays open but disabled, and the list takes over.
            // This differs from a saved edit, which closes the record window.
            QVERIFY(!r->Marco()->isEnabled());
            QVERIFY(l->Marco()->isEnabled());
            QCOMPARE(l->FlgProfesional->TextMatrix(FilaDe(l->FlgProfesional, codigo), 14), QStringLiteral("No"));
            // Closing the list leaves the record ready for a new one.
            l->CmdCerrar->click();
            prueba::Vaciar();
            QCOMPARE(r->strAccion, QStringLiteral("Nuevo"));
            QVERIFY(r->Marco()->isEnabled());
            QVERIFY(r->txtNombre->isEnabled());
            QVERIFY(r->cmdAceptar->isEnabled());
        }
    }

    // Professional 1's deactivation whose COMMIT was cut and whose fate was
    // left unknown (see ProbarBorradoIncierto): found stored, the next Aceptar
    // is told so without the question and the record and list look as after
    // its own deactivation, its links deactivated once; not stored, the
    // question comes again and it is deactivated once. The other
    // professionals and their links stay as they were.
    void eliminarTrasDestinoIncierto()
    {
        prueba::GuardadoCortado c;
        c.preparar = [this] {
            const bool hecho = Preparar();
            // Set after Preparar, which restarts the session values. In the other order the fixed
            // date could be lost and the expected 02/03/2026 would not match.
            FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("DATE('2026-03-02')"));
            return hecho;
        };
        c.abrirYTipear = [this] {
            frmProfesionalABM *r = AbrirRegistro();
            frmProfesional *l = r ? AbrirLista(r) : nullptr;
            if (!l)
                return false;
            Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("1")));
            l->cmdEliminar->click();
            return r->Caption() == QLatin1String("Eliminar Profesional");
        };
        // The windows are looked up at each call instead of being kept as pointers, since the
        // helper may close and reopen them between its steps.
        c.ventana = [] { return FormularioExistente<frmProfesionalABM>(); };
        c.lista = [] { return FormularioExistente<frmProfesional>(); };
        c.aceptar = [] { FormularioExistente<frmProfesionalABM>()->cmdAceptar->click(); };
        // Puts the professional's state and its links into one text, "0/52|0|02/03/2026;53|0|N"
        // once done. A deactivation that stopped between the two tables would show as a mixture
        // that matches neither the old state nor the new one.
        c.registro = [this] {
            return Filas(QStringLiteral("SELECT N_ACTIVO FROM PROFESIONAL WHERE C_PROFESIONAL = 1")) +
                   QLatin1Char('/') +
                   Filas(QStringLiteral("SELECT C_PRESTADOR, N_ACTIVO, F_TIMESTAMP FROM REL_PROFESIONALESXPRESTADOR "
                                        "WHERE C_PROFESIONAL = 1 ORDER BY 1"));
        };
        c.esperado = QStringLiteral("0/52|0|02/03/2026;53|0|N");
        c.resto = [this] {
            return Filas(QStringLiteral("SELECT * FROM PROFESIONAL WHERE C_PROFESIONAL <> 1 ORDER BY 1")) +
                   QLatin1Char('\n') +
                   Filas(QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR WHERE C_PROFESIONAL <> 1 "
                                        "ORDER BY 1, 2"));
        };
        // Its links are deactivated by a condition, not by their keys: how
        // they stand now is not read back, and the box says so.
        prueba::ProbarBorradoIncierto(
            *m_base, c, QStringLiteral("Está por eliminar El Profesional: ALVAREZ ANA. ¿Desea continuar?"),
            QStringLiteral("VRDRED"),
            QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con el servidor quedaron "
                           "guardados. No se pudo comprobar si después fueron modificados o eliminados desde otra "
                           "estación de trabajo."));
    }

    // A professional's save whose COMMIT a relay
    // cuts (see ProbarGuardadoCortado and ProbarDestinoIncierto): a new one
    // (NUEVO NORA, code 40001) and professional 3's name edited (to OTERO
    // OMAR). Stored, the window looks as after its own save and nothing is
    // stored twice; not stored, nothing is written and the next Aceptar
    // stores it once; left unknown, the next save learns it first. The other
    // professionals and every link stay as they were.
    void guardadoCortado_data() { prueba::NuevoYEditado(); }
    // Describes one scenario to the shared helper, which runs it under the different ways of
    // losing the connection. The steps return false when a window or mode is not as needed, so a
    // broken preparation is not taken for a result.
    void guardadoCortado()
    {
        QFETCH(bool, nuevo);
        const QString nombre = nuevo ? QStringLiteral("NUEVO NORA") : QStringLiteral("OTERO OMAR");
        const QString otro = QStringLiteral("OTRO OSCAR");
        prueba::GuardadoCortado c;
        c.preparar = [this] { return Preparar(); };
        c.abrirYTipear = [this, nuevo, nombre] {
            frmProfesionalABM *r = AbrirRegistro();
            if (!r)
                return false;
            if (nuevo) {
                Llenar(r);
                return true;
            }
            frmProfesional *l = AbrirLista(r);
            if (!l)
                return false;
            Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("3")));
            l->cmdEditar->click();
            if (r->strAccion != QLatin1String("Editar"))
                return false;
            r->txtNombre->setText(nombre);
            return true;
        };
        c.ventana = [] { return FormularioExistente<frmProfesionalABM>(); };
        c.aceptar = [] {
            // A stored edit closes its window, so a repeated accept may find no record or one
            // already closed. It then only lets pending events run, instead of clicking a window
            // that is gone.
            if (auto *r = FormularioExistente<frmProfesionalABM>(); r && !r->Cerrada())
                r->cmdAceptar->click();
            prueba::Vaciar();
        };
        // Selects by both names, the first one typed and the one typed over it, so a record stored
        // twice or stored under the wrong name appears in the text. Professional 3 keeps its
        // document 999.
        c.registro = [this, nombre, otro] {
            return Filas(QStringLiteral("SELECT D_APELLIDOYNOMBRE, C_PROFESIONAL, N_DOCUMENTO FROM PROFESIONAL WHERE "
                                        "D_APELLIDOYNOMBRE IN ('%1', '%2') ORDER BY 2, 1")
                             .arg(nombre, otro));
        };
        c.esperado = nuevo ? QStringLiteral("NUEVO NORA|40001|5000") : QStringLiteral("OTERO OMAR|3|999");
        // The rows that must not change: for a new professional all codes below 40001, for an edit
        // all but 3. The links are compared whole, because neither kind of save touches them.
        c.resto = [this, nuevo] {
            return Filas(QStringLiteral("SELECT * FROM PROFESIONAL WHERE C_PROFESIONAL %1 ORDER BY 1")
                             .arg(nuevo ? QStringLiteral("< 40001") : QStringLiteral("<> 3"))) +
                   QLatin1Char('\n') + Filas(QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR ORDER BY 1, 2"));
        };
        c.tipearOtro = [otro, nuevo] {
            frmProfesionalABM *r = FormularioExistente<frmProfesionalABM>();
            r->txtNombre->setText(otro);
            // A second new professional needs a document of its own. If the first save did reach
            // the table, 5000 would be refused as a duplicate and hide the result being tested.
            if (nuevo)
                r->TxtNroDoc->setText(QStringLiteral("5001"));
        };
        // Edited, the same record typed over: the second name is what stands.
        c.Otro(nuevo, QStringLiteral("NUEVO NORA|40001|5000;OTRO OSCAR|40002|5001"),
               QStringLiteral("OTRO OSCAR|40001|5001"), QStringLiteral("OTRO OSCAR|3|999"));
        prueba::ProbarGuardadoYDestino(*m_base, c);
    }

    // A user's round: a new professional from the menu, found in the list,
    // edited, deactivated and revived.
    void recorrido()
    {
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        Llenar(r);
        prueba::GuionMensajes guion;
        r->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{Guardado(40001)});
        guion.limpiar();
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        // The filter stays in place for the rest of the round, so the new professional is the only
        // line and row 1 means the same record in each later step, even after the list is read
        // again.
        l->TxtNombre->setText(QStringLiteral("NORA"));
        QVERIFY(l->ConstruirGrillaProfesional());
        QCOMPARE(Codigos(l->FlgProfesional), QStringLiteral("40001"));
        Elegir(l->FlgProfesional, 1);
        l->cmdEditar->click();
        r->txtTelefono->setText(QStringLiteral("4-555"));
        r->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(Filas(QStringLiteral("SELECT D_TELEFONO, N_ACTIVO FROM PROFESIONAL WHERE C_PROFESIONAL = 40001")),
                 QStringLiteral("4-555|1"));
        QVERIFY(!FormularioExistente<frmProfesionalABM>());
        QVERIFY(l->Marco()->isEnabled());
        Elegir(l->FlgProfesional, 1);
        l->cmdEliminar->click();
        // The saved edit closed the earlier record window, so the pointer is taken again after the
        // list has opened another one for the deletion.
        r = FormularioExistente<frmProfesionalABM>();
        QVERIFY(r);
        guion.responder(vbYes);
        r->cmdAceptar->click();
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM PROFESIONAL WHERE C_PROFESIONAL = 40001")),
                 QStringLiteral("0"));
        Elegir(l->FlgProfesional, 1);
        l->CmdRehabilitarProfesionales->click();
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM PROFESIONAL WHERE C_PROFESIONAL = 40001")),
                 QStringLiteral("1"));
        // Counted since the script was cleared after the first save: only the question of the
        // deactivation. The edit and the revival show no box when they succeed.
        QCOMPARE(guion.cantidad(), 1);
        l->cmdNuevo->click();
        prueba::Vaciar();
        // The list's new button uses the record left disabled by the deactivation and makes it
        // usable again, with its own search button enabled too.
        QCOMPARE(r->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(r->Caption(), QStringLiteral("Nuevo Profesional"));
        QVERIFY(r->Marco()->isEnabled() && r->txtNombre->isEnabled() && r->cmdBuscar->isEnabled());
    }

    // Pages of two rows: the list shows the first page in name order, Ctrl+End
    // on the grid fetches the rest, a filtered rebuild starts over, and a row
    // of the last page is handed to the record window with its own code.
    void paginas()
    {
        // Must exist before the list opens, because the first page is read at that moment. With
        // two rows per page the five listed professionals need three pages.
        prueba::PaginasDe paginas(2);
        frmProfesionalABM *r = AbrirRegistro();
        QVERIFY(r);
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        QCOMPARE(Codigos(l->FlgProfesional), QStringLiteral("1,2"));
        l->FlgProfesional->setFocus();
        // ALVAREZ, BENITEZ and ZAPATA contain a Z, so the filtered list begins with the same two
        // codes as the full one. The difference appears only when the rest is fetched: one more
        // row instead of three.
        l->TxtNombre->setText(QStringLiteral("Z"));
        QVERIFY(l->ConstruirGrillaProfesional());
        QCOMPARE(Codigos(l->FlgProfesional), QStringLiteral("1,2"));
        QTest::keyClick(l->FlgProfesional, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Codigos(l->FlgProfesional), QStringLiteral("1,2,40000"));
        l->TxtNombre->clear();
        QVERIFY(l->ConstruirGrillaProfesional());
        // Three rows were loaded before this rebuild. Only two may remain, which shows that the
        // rebuild goes back to the first page and does not add to the rows already there.
        QCOMPARE(Codigos(l->FlgProfesional), QStringLiteral("1,2"));
        QTest::keyClick(l->FlgProfesional, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Codigos(l->FlgProfesional), QStringLiteral("1,2,4,3,40000"));
        Elegir(l->FlgProfesional, FilaDe(l->FlgProfesional, QStringLiteral("40000")));
        l->cmdEditar->click();
        QCOMPARE(r->intCodProfesional, 40000);
        QCOMPARE(r->txtNombre->Text(), QStringLiteral("ZAPATA ZOE"));
        QCOMPARE(r->cboEspecialidad->Text(), QStringLiteral("Clínica Médica _ 1"));
    }

    // Rights of 13002 on both windows: fail closed.
    void derechos_data()
    {
        QTest::addColumn<QString>("derechos");
        QTest::addColumn<QString>("registro"); // aceptar, buscar
        QTest::addColumn<QString>("lista");    // nuevo, editar, eliminar, rehabilitar
        QTest::newRow("no grant") << ""
                                  << ""
                                  << "";
        QTest::newRow("no action") << "0000"
                                   << "00"
                                   << "";
        // Without the right to create, the record opened from the menu cannot save but can still
        // search. In the list just the edit button is enabled; creating, deleting and reviving
        // stay off.
        QTest::newRow("search and edit") << "0011"
                                         << "01"
                                         << "0100";
        QTest::newRow("all") << "1111"
                             << "11"
                             << "1111";
    }
    void derechos()
    {
        QFETCH(QString, derechos);
        QFETCH(QString, registro);
        QFETCH(QString, lista);
        // The rights are set before the window opens, since this test looks at how they decide
        // which buttons are enabled. The later check, at the save, is tested by
        // permisoRetiradoConLaVentanaAbierta.
        Derechos(derechos);
        prueba::GuionMensajes guion;
        frmProfesionalABM *r = AbrirRegistro();
        // No grant: the record does not open, and the box names the right.
        if (registro.isEmpty()) {
            prueba::Vaciar();
            QVERIFY(!r && !FormularioExistente<frmProfesionalABM>());
            QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Profesionales/Vordanes"),
                                                                         13002, QStringLiteral("Prestadores"))});
            return;
        }
        QVERIFY(r);
        QCOMPARE(QString(QLatin1Char(r->cmdAceptar->isEnabled() ? '1' : '0')) +
                     QLatin1Char(r->cmdBuscar->isEnabled() ? '1' : '0'),
                 registro);
        QCOMPARE(guion.cantidad(), 0);
        // With no right to search, the button that leads to the list is disabled, so there is no
        // list to examine and the row ends here.
        if (lista.isEmpty())
            return;
        frmProfesional *l = AbrirLista(r);
        QVERIFY(l);
        QString s;
        // The order of the buttons gives the digits of the expected text, new, edit, delete and
        // revive. "0100" therefore means that only editing is allowed.
        for (QPushButton *b : {l->cmdNuevo, l->cmdEditar, l->cmdEliminar, l->CmdRehabilitarProfesionales})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(s, lista);
    }
};

// Creates the application object first and then runs the slots of the class. The class is declared
// in a .cpp file, so the moc output has to be included after it, or the code that Q_OBJECT needs
// would be missing when linking.
QTEST_MAIN(TestProfesionales)
#include "test_profesionales.moc"

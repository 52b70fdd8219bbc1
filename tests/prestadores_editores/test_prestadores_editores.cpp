// The provider record's tab editors: points of care, modules, professionals
// and the professional picker, opened from the record's tabs as the user does.

#include "core/conexion.h"
#include "core/errores.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/frmbuscarprofesional.h"
#include "providers/frmmodulosprestador.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadorbocas.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmprestadorprofesional.h"
#include "providers/ventanasprestadores.h"
#include "shell/frmcugeo.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/idasbajoclave.h"
#include "tests/support/otraestacion.h"
#include "tests/support/paginas.h"
#include "tests/support/tablas.h"
#include "tests/support/registroprestador.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QSemaphore>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

using namespace vrd;
using prueba::ElegirDato;
using prueba::OtraEstacion;

namespace {

// Provider 52 (an individual, professional 1) with points of care 1 (active,
// postcode 9999 that no locality has) and 2 (deactivated); institution 53 with
// point of care 7. Modules 11, 12, 14 offered, 15 not; 52 holds 12 and a
// deactivated 14. Professionals: 1 (DNI 111, 52's own), 2 (DNI 222, linked to
// 52 and 53), 3 (inactive, linked to 52), 4 (DNI 444, link to 52 removed),
// 5 (DNI 555, free). Branches 1 and 2 active, 3 not.
const QString kBase = QStringLiteral(
    "INSERT INTO SUCURSAL (ID_SUCURSAL, DESCRIPCION, NI_ACTIVO) VALUES (2, 'Norte', 1), (3, 'Vieja', 0);"
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, N_MATRICULA_PROV, "
    "ID_TIPO_DOCUMENTO, N_DOCUMENTO, CUIL, D_CALLE, D_PUERTA, NPOSTAL, N_ACTIVO) VALUES "
    "(1, 'ALVAREZ ANA', 1, 1111, NULL, 'DNI', 111, NULL, 'MITRE', '1', '1000', 1), "
    "(2, 'BENITEZ BETO', 2, 2222, 22, 'DNI', 222, '20-12345678-6', 'ROCA', '2', '9999', 1), "
    "(3, 'CASAS CARLA', 3, 3333, NULL, 'DNI', 333, NULL, 'SARMIENTO', '3', NULL, 0), "
    "(4, 'DIAZ DORA', 1, 4444, NULL, 'DNI', 444, NULL, 'ALSINA', '4', NULL, 1), "
    "(5, 'ESTEVEZ EVA', 1, 5555, NULL, 'LC', 555, NULL, 'LAVALLE', '5', NULL, 1);"
    "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (102, '27-22222222-8', 1), (103, '30-60000002-7', 1);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO, D_MAIL) VALUES "
    "(52, 'P52', 1, 1, 'a@b.com'), (53, 'P53', 2, 1, 'c@d.com');"
    "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES (52, 102, 1, 1);"
    "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT, D_CALLE, D_PUERTA, N_ACTIVO) VALUES "
    "(53, 'CLINICA', 103, 'MITRE', '1', 1);"
    "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, F_FECHA_RELACION, N_ACTIVO) VALUES "
    "(52, 1, '2020-01-01', 1), (52, 2, '2020-01-01', 1), (53, 2, '2020-01-01', 1), (52, 3, '2020-01-01', 1), "
    "(52, 4, '2020-01-01', 0);"
    "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, NPOSTAL, N_ACTIVO) "
    "VALUES (52, 1, 1, 'ALSINA', '10', '9999', 1), (52, 2, 1, 'BOLIVAR', '20', NULL, 0), "
    "(53, 7, 2, 'CHILE', '30', NULL, 1);"
    "INSERT INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN, VCH_NOMBRE_MODULO, NI_NIVEL_MODULO, NI_ACTIVO) VALUES "
    "(11, 'AAA', 1, 1), (12, 'BBB', 2, 1), (14, 'DDD', 1, 1), (15, 'EEE', 1, 0);"
    "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, F_FECHA_RELACION, N_ACTIVO) VALUES "
    "(52, 12, '2020-01-01', 1), (52, 14, '2020-01-01', 0);");

// The row of a grid whose first column holds codigo, or -1.
int FilaDe(const Grilla *g, const QString &codigo)
{
    // The scan starts at row 1 because row 0 holds the column headings. The cell is trimmed before
    // the comparison, codigo is not, so callers pass the bare code. The first match wins. Several
    // tests compare the result with -1 to prove that a row is absent, so that value must stay
    // distinct from a real row.
    for (int f = 1; f < g->Rows(); ++f)
        if (g->TextMatrix(f, 0).trimmed() == codigo)
            return f;
    return -1;
}

} // namespace

// One database serves the whole run. initTestCase creates it, init refills it from kBase before
// each test or data row, and cleanup closes the windows afterwards. A test therefore starts from
// the stored rows described above kBase and may change them freely, as long as it stays within the
// tables that Preparar refills.
class TestPrestadoresEditores : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // The main window lives as long as the fixture and stays shown from initTestCase on. The tests
    // open their own windows over it and cleanup closes those after each test.
    QMainWindow m_principal;
    // Today in the form in which Filas gives back a stored date. The expected rows use it for
    // links dated on the day of the save. It is fixed when the fixture is built, so one run
    // compares with one date.
    const QString m_hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    // Gives the result of a query as one string: columns joined by '|', rows by ';', NULL shown as
    // N and an empty string as nothing. For example "52|0;53|1" is two rows of two columns. The
    // difference between N and nothing matters, since some tests check which of the two was
    // stored.
    QString Filas(const QString &sql) { return prueba::Filas(*m_base, sql); }

    // The provider record in Editar, as the search hands it over.
    frmPrestadorABM *Registro(qint32 clave = 52)
    {
        // Only 52 comes with a prestadorId, 1; another provider gets 0. The tests here call this
        // without an argument, so they work on 52 and reach the other providers' rows by SQL.
        return prueba::RegistroPrestador({.clave = clave, .prestadorId = clave == 52 ? 1 : 0});
    }

    // The professional picker, opened from a new professional's editor of
    // the record f as the user does; editor: that editor.
    frmBuscarProfesional *AbrirSelector(frmPrestadorABM *f, frmPrestadorProfesional **editor)
    {
        // A null record gives a null picker, so a test can pass Registro() directly and check only
        // the result. On that path *editor is not written, which is why callers set their pointer
        // to null first.
        if (!f)
            return nullptr;
        // Two windows are opened in turn, and the second button belongs to the first window, so
        // the editor has to be found before its cmdSeleccionar can be clicked. The editor goes
        // back through the pointer because the tests go on to check what the picker hands to it.
        f->cmdNuevoProfesional->click();
        *editor = Abierta<frmPrestadorProfesional>();
        if (!*editor)
            return nullptr;
        (*editor)->cmdSeleccionar->click();
        return Abierta<frmBuscarProfesional>();
    }

    // Finds the open window of type T, or null. It serves both ways: a test checks that a click
    // opened a window, or that a save closed it. Nothing is opened by asking.
    template <class T>
    static T *Abierta()
    {
        // Vaciar comes before the lookup so that the answer reflects what the last click set in
        // motion. Asking first could still find a window that is about to go.
        prueba::Vaciar();
        T *v = FormularioExistente<T>();
        // Finding the form is not enough: one that is closed or hidden counts as not open. Tests
        // that read !Abierta<T>() as "the editor closed" depend on both conditions.
        return v && !v->Cerrada() && v->isVisible() ? v : nullptr;
    }

    // The editor Nuevo opens on the record f, a professional typed into it:
    // by default one whose document (LC 555) is stored professional 5's.
    // Null when it did not open.
    static frmPrestadorProfesional *TipearProfesional(frmPrestadorABM *f,
                                                      const QString &nombre = QStringLiteral("NUEVO NOMBRE"),
                                                      const QString &matricula = QStringLiteral("123"),
                                                      const QString &tipo = QStringLiteral("LC"),
                                                      const QString &documento = QStringLiteral("555"))
    {
        // As in AbrirSelector, a null record is passed on as a null result, so the caller needs a
        // single check after TipearProfesional(Registro()).
        if (!f)
            return nullptr;
        f->cmdNuevoProfesional->click();
        frmPrestadorProfesional *e = Abierta<frmPrestadorProfesional>();
        if (!e)
            return nullptr;
        // These fields are enough for the save to go through: name, national licence, speciality,
        // document type and number, street and door. Whether the name is used depends on the
        // document: with LC 555 the save links stored professional 5 and drops NUEVO NOMBRE, with
        // an unknown document it stores a new professional under that name.
        e->txtNombre->setText(nombre);
        e->txtMatriculaNac->setText(matricula);
        ElegirDato(e->cboEspecialidad, 2);
        e->CboTipoDoc->setText(tipo);
        e->TxtNroDoc->setText(documento);
        e->txtCalle->setText(QStringLiteral("CALLE"));
        e->txtPuerta->setText(QStringLiteral("7"));
        return e;
    }

    // The record's points-of-care tab as every closing of the editor leaves it;
    // elegida: the point of care the editor was opened on, chosen again in the
    // list read again (none: no row chosen).
    static void TabBocasLibre(frmPrestadorABM *f, const QString &elegida = QString())
    {
        // A QVERIFY that fails here leaves only this helper: the failure is recorded, but the
        // calling test goes on with its next line.
        QVERIFY(!Abierta<frmPrestadorBocas>());
        QVERIFY(f->isEnabled());
        QVERIFY(f->flgBocas->isEnabled());
        // Row 0 is the heading, so 0 stands for no row chosen. With elegida the expected row is
        // looked up in the grid as it is now, since its place may have changed when the list was
        // read again.
        QCOMPARE(f->flgBocas->Row(), elegida.isEmpty() ? 0 : FilaDe(f->flgBocas, elegida));
        // The pending action has to be empty again once the editor has closed, and the three
        // buttons usable, or the tab could not start the next edit.
        QCOMPARE(f->strAccionBocas, QString());
        QVERIFY(f->cmdNuevoBocas->isEnabled() && f->cmdEditarBocas->isEnabled() && f->cmdEliminarBocas->isEnabled());
    }

    // The row has to be chosen first, because the tab's Editar works on the current row. The code
    // must be in the grid: FilaDe would otherwise hand -1 to setRow.
    frmPrestadorBocas *EditarBoca(frmPrestadorABM *f, const QString &codigo)
    {
        f->flgBocas->setRow(FilaDe(f->flgBocas, codigo));
        f->cmdEditarBocas->click();
        return Abierta<frmPrestadorBocas>();
    }

    // Brings the tables back to kBase and tells whether the SQL went through. init calls it before
    // each test, and the cut COMMIT tests hand it over as their own way to start again, so it has
    // to work on tables in whatever state a save left them.
    bool Preparar()
    {
        ReiniciarValoresTrabajo();
        // The trigger goes first because a trigger left by bocaObligatoriosYFalla would refuse the
        // point-of-care inserts of kBase. Branch 1 is kept, since kBase inserts only 2 and 3 and
        // still refers to 1. LOCALIDAD is not refilled here, so a test that changes a locality has
        // to put it back itself.
        return m_base->ejecutarSql(
            QStringLiteral(
                "DROP TRIGGER IF EXISTS falla_prueba; DELETE FROM SUCURSAL WHERE ID_SUCURSAL > 1; DELETE FROM CUIT; "
                "DELETE FROM PRESTADOR; DELETE FROM PRESTADOR_INDIVIDUAL; DELETE FROM PRESTADOR_INSTITUCION; "
                "DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM BOCA_ATENCION; DELETE FROM REL_MODULOSXPRESTADOR; "
                "DELETE FROM PROFESIONAL; DELETE FROM MODULO_NOMENCLADOR;") +
            kBase);
    }

    // Professional 2's editor, opened for Eliminar from the record f.
    frmPrestadorProfesional *EliminarProfesional2(frmPrestadorABM *f)
    {
        // Professional 2 is the useful one to delete because providers 52 and 53 are both linked
        // to him, so a test can tell this provider's link from the other's.
        f->flgProfesional->setRow(FilaDe(f->flgProfesional, QStringLiteral("2")));
        f->cmdEliminarProfesional->click();
        return Abierta<frmPrestadorProfesional>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database is created here and not in the constructor, so that a failure can be
        // reported through QVERIFY2 with the database's own error text. Qt Test runs none of the
        // tests when initTestCase fails.
        m_base =
            std::make_unique<prueba::BaseDePrueba>(QStringLiteral("prestadores_editores"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        // Waits until the window system has really activated the main window. The tests move the
        // focus and send keys, which depends on the program having an active window.
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        // Registration has to come before any test, because windows are opened by name: recorrido
        // asks AbrirVentana for "frmPrestadorABM". FrmCugeo is declared under shell and not under
        // providers, and is registered here by itself.
        RegistrarVentanasPrestadores();
        RegistrarVentana<FrmCugeo>(QStringLiteral("FrmCugeo"));
    }

    // Qt Test calls this before each data row too, not only once for each test function, so the
    // rows of a table do not see each other's changes. When it fails, the test body is not run.
    void init() { QVERIFY(Preparar()); }

    // Runs after a failed test as well. The lookups go by window type, so an editor left open by
    // one test would be taken by the next one for its own.
    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // New points of care: trimmed values, NULL for what is empty.
    void bocaNueva_data()
    {
        // fila is the whole stored row in table order: provider, code, branch, street, door,
        // floor, flat, postcode, telephone, active and a last column that stays NULL on insert.
        // The branch is 2 in each row because the test picks it, and the postcode is the one value
        // that comes from the locality picker.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("campos"); // street, door, floor, flat, telephone
        QTest::addColumn<bool>("localidad");
        QTest::addColumn<QString>("fila");
        QTest::newRow("all given, trimmed") << "5" << QStringList{" SAN MARTIN ", " 12 ", " 3", "B ", " 4-1"} << true
                                            << "52|5|2|SAN MARTIN|12|3|B|1900|4-1|1|N";
        // Floor and telephone are blanks only and the flat is empty, and all three end as N: the
        // trimming comes before the test for empty. The nine-digit code is stored with all its
        // digits.
        QTest::newRow("blanks are NULL") << "123456789" << QStringList{"CALLE", "1", "  ", "", " "} << false
                                         << "52|123456789|2|CALLE|1|N|N|N|N|1|N";
        // Code 7 belongs to provider 53 in kBase. It is free for 52, because a code has to be
        // unique only within its provider.
        QTest::newRow("code of another provider")
            << "7" << QStringList{"CALLE", "1", "", "", ""} << false << "52|7|2|CALLE|1|N|N|N|N|1|N";
    }
    void bocaNueva()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, campos);
        QFETCH(bool, localidad);
        QFETCH(QString, fila);
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        f->cmdNuevoBocas->click();
        frmPrestadorBocas *e = Abierta<frmPrestadorBocas>();
        QVERIFY(e);
        // The record is disabled while its editor is open, so the user cannot start a second edit
        // from the tab. TabBocasLibre checks that this is undone.
        QVERIFY(!f->isEnabled());
        QCOMPARE(e->Caption(), QStringLiteral("Nuevo Bocas de Atención de un Prestador"));
        // Set up before the first step that could raise a message box. From here on it collects
        // the boxes, so the empty list compared after the save also proves that leaving the code
        // box raised none.
        prueba::GuionMensajes guion;
        e->txtIdBoca->setText(codigo);
        // setText moves no focus, so the handler that checks the code on leaving the box is called
        // by hand.
        e->txtIdBoca_LostFocus();
        ElegirDato(e->cboUGL, 2);
        // The order has to match campos: street, door, floor, flat, telephone. The loop pairs them
        // by index, so a box added here needs a value in each data row.
        const QList<CajaTexto *> cajas{e->txtCalle, e->txtPuerta, e->txtPiso, e->txtDepto, e->txtTelefono};
        for (int i = 0; i < cajas.size(); ++i)
            cajas[i]->setText(campos[i]);
        if (localidad) {
            QVERIFY(prueba::ElegirLocalidad(e->CmdBusca1, QStringLiteral("1900 _ La Plata")));
            QCOMPARE(e->TxtCuGeo->Text(), QStringLiteral("La Plata"));
        }
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        // The provider is part of the condition because of the row with code 7: without it 53's
        // point of care would come back as well.
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION WHERE C_PRESTADOR = 52 AND C_BOCA_ATENCION = %1")
                           .arg(codigo)),
                 fila);
        TabBocasLibre(f);
        QVERIFY(FilaDe(f->flgBocas, codigo) > 0);
    }

    // A new row of a tab editor (a point of care, a module) whose COMMIT is
    // cut: its answer lost, the editor closes as after the save and the
    // record's tab lists the row, stored once; the COMMIT lost, nothing is
    // stored and the editor stays open as typed. The same row typed again is
    // refused. No other provider row changes.
    void editorPestanaCommitCortado_data()
    {
        // esperado is the difference between two snapshots: the table's name, a plus sign and the
        // row that was added. For the point of care it is branch 2, CALLE 1 and NULL in the
        // optional columns; for the module it is the link dated today and active.
        QTest::addColumn<bool>("boca");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("point of care") << true << QStringLiteral("BOCA_ATENCION +52|9|2|CALLE|1|N|N|N|N|1|N");
        QTest::newRow("module") << false << QStringLiteral("REL_MODULOSXPRESTADOR +52|11|%1|1|N").arg(m_hoy);
    }

    void editorPestanaCommitCortado()
    {
        QFETCH(bool, boca);
        QFETCH(QString, esperado);
        // Wider than the one table each case writes, so that a stray change to the provider, its
        // CUIT or its professionals would show up as an extra line in the difference.
        const QStringList tablas{"BOCA_ATENCION",
                                 "PRESTADOR",
                                 "PRESTADOR_INDIVIDUAL",
                                 "PRESTADOR_INSTITUCION",
                                 "REL_PROFESIONALESXPRESTADOR",
                                 "REL_MODULOSXPRESTADOR",
                                 "CUIT"};
        // Taken once, before the first attempt. It stays a valid base for each later attempt
        // because Preparar brings back these same rows.
        const prueba::Instantanea antes = prueba::Tomar(*m_base, tablas);
        // The return type is written out because the two branches give pointers to different
        // classes, which a lambda could not deduce. QWidget is their common base.
        const auto editor = [boca]() -> QWidget * {
            if (boca)
                return Abierta<frmPrestadorBocas>();
            return Abierta<frmModulosPrestador>();
        };
        // Opens the tab's editor for a new row, fills it and returns it, or null if it did not
        // open. It tells the two editors apart by which one is open after the click, so it relies
        // on no other tab editor being open.
        const auto nueva = [&](frmPrestadorABM *f) {
            (boca ? f->cmdNuevoBocas : f->cmdNuevoModulos)->click();
            if (frmPrestadorBocas *e = Abierta<frmPrestadorBocas>()) {
                e->txtIdBoca->setText(QStringLiteral("9"));
                e->txtIdBoca_LostFocus();
                ElegirDato(e->cboUGL, 2);
                e->txtCalle->setText(QStringLiteral("CALLE"));
                e->txtPuerta->setText(QStringLiteral("1"));
            } else if (frmModulosPrestador *e = Abierta<frmModulosPrestador>()) {
                ElegirDato(e->cboModulo, 11);
            }
            return editor();
        };
        // The steps are handed over as functions because ProbarGuardadoCortado has to go through
        // them more than once, for a lost answer and for a lost COMMIT. Each one looks its window
        // up again, since a pointer kept from an earlier attempt may belong to a window already
        // closed.
        prueba::GuardadoCortado c;
        c.preparar = [this] { return Preparar(); };
        c.abrirYTipear = [&] { return nueva(Registro()) != nullptr; };
        c.ventana = editor;
        c.lista = [] { return FormularioExistente<frmPrestadorABM>(); };
        // Once the editor closed, Aceptar again is the same row typed anew.
        c.aceptar = [&] {
            // Where the save closed the editor, the same row is typed into a new one before
            // accepting. Where it stayed open, what was typed is accepted as it stands.
            if (!editor())
                nueva(FormularioExistente<frmPrestadorABM>());
            if (boca)
                Abierta<frmPrestadorBocas>()->cmdAceptar_Click();
            else
                Abierta<frmModulosPrestador>()->cmdAceptar_Click();
        };
        // Empty when nothing was stored and equal to esperado when the row was stored once. Any
        // other change to the listed tables adds a line and breaks the comparison.
        c.registro = [&] { return prueba::Diferencias(antes, prueba::Tomar(*m_base, tablas)).join(QLatin1Char('\n')); };
        c.esperado = esperado;
        prueba::ProbarGuardadoCortado(*m_base, c);
    }

    // A stored professional's link (found by his document, no key drawn)
    // whose COMMIT is cut: its answer lost, the editor closes as after the
    // save and the link is stored once; the COMMIT lost, nothing is stored
    // and the editor stays open as typed. The professional is left as he was.
    void profesionalGuardadoCommitCortado()
    {
        // PROFESIONAL is among them although the save should not touch it: the typed name, street
        // and licence differ from those of stored professional 5, so overwriting him would appear
        // in the difference.
        const QStringList tablas{"PRESTADOR", "PROFESIONAL", "REL_PROFESIONALESXPRESTADOR"};
        const prueba::Instantanea antes = prueba::Tomar(*m_base, tablas);
        prueba::GuardadoCortado c;
        c.preparar = [this] { return Preparar(); };
        c.abrirYTipear = [&] { return TipearProfesional(Registro()) != nullptr; };
        c.ventana = [] { return Abierta<frmPrestadorProfesional>(); };
        c.lista = [] { return FormularioExistente<frmPrestadorABM>(); };
        // The open editor is accepted again as it stands, or the same professional is typed into a
        // new one first. Both windows are looked up at the time of the call.
        c.aceptar = [&] {
            if (!Abierta<frmPrestadorProfesional>())
                TipearProfesional(FormularioExistente<frmPrestadorABM>());
            Abierta<frmPrestadorProfesional>()->cmdAceptar->click();
        };
        c.registro = [&] { return prueba::Diferencias(antes, prueba::Tomar(*m_base, tablas)).join(QLatin1Char('\n')); };
        // Only the link is expected: provider 52, professional 5, today's date, active. A line for
        // PROFESSIONAL would mean that the document lookup had failed to find him.
        c.esperado = QStringLiteral("REL_PROFESIONALESXPRESTADOR +52|5|%1|1|N").arg(m_hoy);
        prueba::ProbarGuardadoCortado(*m_base, c);
    }

    // A code the provider has (active or not) is refused leaving the box and saving.
    void bocaDuplicada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("active") << "1";
        QTest::newRow("deactivated") << "2";
    }
    void bocaDuplicada()
    {
        QFETCH(QString, codigo);
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        f->cmdNuevoBocas->click();
        frmPrestadorBocas *e = Abierta<frmPrestadorBocas>();
        QVERIFY(e);
        prueba::GuionMensajes guion;
        e->txtIdBoca->setText(codigo);
        // The first of the two messages comes from here, the second from Aceptar. The code box
        // keeps the refused code in between, so the save has to check it again by itself.
        e->txtIdBoca_LostFocus();
        ElegirDato(e->cboUGL, 1);
        e->txtCalle->setText(QStringLiteral("X"));
        e->txtPuerta->setText(QStringLiteral("1"));
        // Read after the first refusal and before Aceptar, so that the comparison below covers the
        // save attempt. The branch, street and door are filled in so that the code is the only
        // reason left to refuse.
        const QString antes = Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION ORDER BY 1, 2"));
        e->cmdAceptar->click();
        const QString mensaje = QStringLiteral("Ya existe una Boca de Atenciòn con ese Còdigo. Verifique por Favor");
        // The same text is expected twice: once from leaving the box, once from the save. A single
        // one would mean that one of the two checks was lost.
        QCOMPARE(guion.textos(), (QStringList{mensaje, mensaje}));
        QCOMPARE(guion.ultimo().icono(), int(vbInformation));
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION ORDER BY 1, 2")), antes);
        QVERIFY(Abierta<frmPrestadorBocas>());
        e->cmdCancelar->click();
        TabBocasLibre(f);
    }

    // Another workstation saves the same code between the check and the save.
    void bocaConcurrente()
    {
        const QString cadena = m_base->cadenaConexion();
        // The function runs as the other workstation, on a connection of its own, and returning
        // true asks for its commit. It only starts at Empezar, so it is set up here before any
        // window is opened.
        OtraEstacion otra(cadena, [&](Conexion &con) {
            con.Ejecutar(QStringLiteral("INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, "
                                        "D_CALLE, D_PUERTA, N_ACTIVO) VALUES (52, 8, 1, 'OTRA', '9', 1)"));
            return true;
        });
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        f->cmdNuevoBocas->click();
        frmPrestadorBocas *e = Abierta<frmPrestadorBocas>();
        QVERIFY(e);
        // The code box is not left by hand in this test. The early check is thus out of play, and
        // the refusal has to come from the save.
        e->txtIdBoca->setText(QStringLiteral("8"));
        ElegirDato(e->cboUGL, 1);
        e->txtCalle->setText(QStringLiteral("MIA"));
        e->txtPuerta->setText(QStringLiteral("1"));
        otra.Empezar();
        prueba::GuionMensajes guion;
        e->cmdAceptar->click();
        // The other save has to be over and committed before anything is compared. Otherwise a
        // single box and the street OTRA could be the result of a race that never took place.
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
        QCOMPARE(guion.textos(), QStringList{"Ya existe una Boca de Atenciòn con ese Còdigo. Verifique por Favor"});
        // OTRA and not MIA: the row that was committed first is kept, and the refused save did not
        // overwrite it. The editor stays open so the user can choose another code.
        QCOMPARE(Filas(QStringLiteral("SELECT D_CALLE FROM BOCA_ATENCION WHERE C_BOCA_ATENCION = 8")),
                 QStringLiteral("OTRA"));
        QVERIFY(Abierta<frmPrestadorBocas>());
    }

    // Editar: the stored postcode that no locality has stays; a deactivated
    // point of care opens read-only and is not saved.
    void bocaEditar()
    {
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        frmPrestadorBocas *e = EditarBoca(f, QStringLiteral("1"));
        QVERIFY(e);
        // The code is part of the row's key, so Editar shows it but does not let it be changed.
        QVERIFY(!e->txtIdBoca->isEnabled());
        QCOMPARE(e->txtIdBoca->Text(), QStringLiteral("1"));
        // Postcode 9999 has no locality, so the box for its name is empty. The save must not take
        // that empty box for a postcode that was cleared, which is why the row below still expects
        // 9999.
        QCOMPARE(e->TxtCuGeo->Text(), QString());
        e->txtCalle->setText(QStringLiteral(" URQUIZA "));
        e->txtPiso->setText(QStringLiteral("2"));
        e->cmdAceptar->click();
        // The street comes back trimmed, the floor is the new 2, and the door 10 was not touched.
        // The flat and the telephone were NULL and stay so.
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION WHERE C_PRESTADOR = 52 AND C_BOCA_ATENCION = 1")),
                 QStringLiteral("52|1|1|URQUIZA|10|2|N|9999|N|1|N"));
        TabBocasLibre(f, QStringLiteral("1"));
        QCOMPARE(f->flgBocas->TextMatrix(FilaDe(f->flgBocas, QStringLiteral("1")), 2), QStringLiteral("URQUIZA"));

        const QString antes = Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION ORDER BY 1, 2"));
        // Point of care 2 is the deactivated one. The same editor opens for it, with its fields
        // switched off and the active box unticked.
        e = EditarBoca(f, QStringLiteral("2"));
        QVERIFY(e);
        QVERIFY(!e->chkActivo->isChecked());
        for (QWidget *w : std::initializer_list<QWidget *>{e->cboUGL, e->txtCalle, e->txtPuerta, e->txtPiso,
                                                           e->txtDepto, e->txtTelefono, e->txtIdBoca})
            QVERIFY(!w->isEnabled());
        prueba::GuionMensajes guion;
        // Aceptar is still there to be clicked, but on a deactivated row it does nothing: the
        // editor stays, no box appears and the table is unchanged.
        e->cmdAceptar->click();
        QVERIFY(Abierta<frmPrestadorBocas>());
        QCOMPARE(guion.cantidad(), 0);
        // Closes the editor through its window frame, as the user does with the window's own close
        // button, and not through Cancelar. That road too has to give the record and its grid
        // back.
        QVERIFY(e->Marco()->close());
        prueba::Vaciar();
        QVERIFY(!Abierta<frmPrestadorBocas>());
        QVERIFY(f->isEnabled() && f->flgBocas->isEnabled());
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION ORDER BY 1, 2")), antes);
    }

    // Editar of the point of care whose stored postcode no locality has: a
    // locality chosen instead is held by the save, and one deactivated at
    // another workstation after it was offered refuses the edit as a row
    // deleted there, with nothing written.
    void bocaEditarLocalidadDadaDeBaja()
    {
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        frmPrestadorBocas *e = EditarBoca(f, QStringLiteral("1"));
        QVERIFY(e);
        // Replaces the stored postcode 9999 by one that a locality has. From here on the save
        // depends on the row for 1900 still being active.
        QVERIFY(prueba::ElegirLocalidad(e->CmdBusca1, QStringLiteral("1900 _ La Plata")));
        e->txtCalle->setText(QStringLiteral("URQUIZA"));
        const QString antes = Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION ORDER BY 1, 2"));
        // Done after the locality was chosen, so the editor keeps an offer that has ceased to be
        // valid. Only a check made by the save itself can notice it.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE LOCALIDAD SET ni_activo = 0 WHERE NPOSTAL = '1900'")));
        prueba::GuionMensajes guion;
        e->cmdAceptar->click();
        prueba::Vaciar();
        // Put back before the comparisons, since a failing QCOMPARE leaves the test at once.
        // Preparar does not restore LOCALIDAD, so the later tests that choose 1900 would find it
        // deactivated.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE LOCALIDAD SET ni_activo = 1 WHERE NPOSTAL = '1900'")));
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION ORDER BY 1, 2")), antes);
    }

    // Another workstation deactivates, or moves, the row an editor shows: the
    // edit brings nothing back, says so (a deactivated row as deleted, a
    // moved one as changed), and the tab shows the row as stored.
    void otraEstacionDaDeBaja_data()
    {
        QTest::addColumn<QString>("editor"); // "boca" or "modulo"
        QTest::addColumn<QString>("otra");   // the other workstation's statement
        QTest::addColumn<QString>("mensaje");
        // The statement also sets F_TIMESTAMP, as a deactivation does, but what decides the
        // message is that the row is no longer active.
        QTest::newRow("point of care deactivated")
            << "boca"
            << "UPDATE BOCA_ATENCION SET N_ACTIVO = 0, F_TIMESTAMP = CURDATE() WHERE C_PRESTADOR = 52 AND "
               "C_BOCA_ATENCION = 1"
            << MensajeRegistroEliminado();
        QTest::newRow("module link deactivated")
            << "modulo"
            << "UPDATE REL_MODULOSXPRESTADOR SET N_ACTIVO = 0, F_TIMESTAMP = CURDATE() WHERE C_PRESTADOR = 52 AND "
               "ID_MODULO_NOMEN = 12"
            << MensajeRegistroEliminado();
        // The row with module 12 is gone, but its link lives on under module 15. The user is told
        // of a change and not of a deletion. Module 15 is inactive, so it could not have been
        // chosen in an editor.
        QTest::newRow("module link moved")
            << "modulo"
            << "UPDATE REL_MODULOSXPRESTADOR SET ID_MODULO_NOMEN = 15 WHERE C_PRESTADOR = 52 AND ID_MODULO_NOMEN = 12"
            << MensajeRegistroModificado();
    }

    void otraEstacionDaDeBaja()
    {
        QFETCH(QString, editor);
        QFETCH(QString, otra);
        QFETCH(QString, mensaje);
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        const bool boca = editor == QLatin1String("boca");
        Grilla *grilla = boca ? f->flgBocas : f->flgModulos;
        // Point of care 1 and module 12 are the active rows of 52 in kBase. They have to be active
        // here, because a deactivated row would open read-only and never reach the save.
        grilla->setRow(FilaDe(grilla, boca ? QStringLiteral("1") : QStringLiteral("12")));
        (boca ? f->cmdEditarBocas : f->cmdEditarModulos)->click();
        if (boca) {
            frmPrestadorBocas *e = Abierta<frmPrestadorBocas>();
            QVERIFY(e);
            e->txtCalle->setText(QStringLiteral("URQUIZA"));
        } else {
            frmModulosPrestador *e = Abierta<frmModulosPrestador>();
            QVERIFY(e);
            ElegirDato(e->cboModulo, 11);
        }
        // Runs while the editor already holds the row as it was read, which makes the editor's
        // copy the older one.
        QVERIFY(m_base->ejecutarSql(otra));
        const QString tabla = boca ? QStringLiteral("BOCA_ATENCION") : QStringLiteral("REL_MODULOSXPRESTADOR");
        // Read after the other workstation's change and before Aceptar. Equal contents afterwards
        // mean that the refused edit wrote nothing and that the other change was left alone.
        const QString antes = Filas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(tabla));
        prueba::GuionMensajes guion;
        if (boca)
            Abierta<frmPrestadorBocas>()->cmdAceptar->click();
        else
            Abierta<frmModulosPrestador>()->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(tabla)), antes);
        // In these cases the editor closes after the refusal, because the row it was showing is
        // not there any more to be edited.
        QVERIFY(!Abierta<frmPrestadorBocas>() && !Abierta<frmModulosPrestador>());
        QVERIFY(f->isEnabled() && grilla->isEnabled());
        // The tab lists the row as the other workstation left it.
        if (boca) {
            TabBocasLibre(f, QStringLiteral("1"));
            // The stored street, and not the URQUIZA that was typed: the grid was read again from
            // the table.
            QCOMPARE(f->flgBocas->TextMatrix(FilaDe(f->flgBocas, QStringLiteral("1")), 2), QStringLiteral("ALSINA"));
        } else {
            // Module 11 was only chosen in the refused edit. Finding it in the grid would mean
            // that the tab listed something that was not stored.
            QCOMPARE(FilaDe(f->flgModulos, QStringLiteral("11")), -1);
        }
    }

    // Two workstations edit one row of a tab: A saves first; B, whose editor
    // is older, is refused with the message for a changed record (a module
    // link A moved to another module too: the editor then closes, since the
    // link B shows is no longer there) and A's change stays; B opens the row
    // again from the tab, sees A's change and saves on top of it.
    void dosEstaciones_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("campoB");
        QTest::addColumn<QString>("final");
        // final holds street, door and telephone after both saves. In this row A's street and B's
        // telephone are both kept, because B typed only the telephone into an editor that already
        // showed DE A.
        QTest::newRow("point of care: A the street, B the phone") << "boca"
                                                                  << "telefono"
                                                                  << "DE A|10|4000222";
        QTest::newRow("point of care: both the street") << "boca"
                                                        << "calle"
                                                        << "DE B|10|N";
        // The link goes from 12 to 11 by A and then from 11 to 16 by B, so 16 is active at the end
        // and neither 12 nor 11 is left. The 14|0 is the deactivated link from kBase, which nobody
        // touched.
        QTest::newRow("module link: A moves it, B moves it too") << "modulo"
                                                                 << ""
                                                                 << "14|0;16|1";
        QTest::newRow("professional: A the name, B the phone") << "profesional"
                                                               << "telefono"
                                                               << "DE A|4000222";
        // The telephone after the bar is an empty string and not N: saving a professional stores
        // an empty telephone box as an empty text, while the points-of-care editor stores NULL.
        QTest::newRow("professional: both the name") << "profesional"
                                                     << "nombre"
                                                     << "DE B|";
    }
    void dosEstaciones()
    {
        QFETCH(QString, editor);
        QFETCH(QString, campoB);
        QFETCH(QString, final);
        // A third free module is needed: A takes 11, so B needs a different active one that 52
        // does not have. It is not in kBase, and the next Preparar deletes it with the other
        // modules.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN, "
                                                   "VCH_NOMBRE_MODULO, NI_NIVEL_MODULO, NI_ACTIVO) VALUES "
                                                   "(16, 'FFF', 1, 1)")));
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        if (editor == QLatin1String("boca")) {
            const QString guardada = QStringLiteral("SELECT D_CALLE, D_PUERTA, D_TELEFONO FROM BOCA_ATENCION "
                                                    "WHERE C_PRESTADOR = 52 AND C_BOCA_ATENCION = 1");
            // B's change is kept as a function because it is typed twice: into the old editor,
            // where it is refused, and into the one opened again, where it is saved.
            auto cambiarB = [&](frmPrestadorBocas *e) {
                if (campoB == QLatin1String("telefono"))
                    e->txtTelefono->setText(QStringLiteral("4000222"));
                else
                    e->txtCalle->setText(QStringLiteral("DE B"));
            };
            frmPrestadorBocas *b = EditarBoca(f, QStringLiteral("1"));
            QVERIFY(b);
            // A second editor on the same row, opened before either saves. Both have read the
            // street ALSINA, so whichever saves second is working from an old copy.
            auto *a = prueba::OtraVentana<frmPrestadorBocas>();
            QVERIFY(a && a != b);
            QCOMPARE(a->txtCalle->Text(), QStringLiteral("ALSINA"));
            a->txtCalle->setText(QStringLiteral("DE A"));
            a->cmdAceptar->click();
            prueba::Vaciar();
            QCOMPARE(guion.textos(), QStringList());
            // The whole table as A left it. It is compared after B's refused save, to show that
            // not even the fields A had not changed were written by B.
            const QString trasA = Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION ORDER BY 1, 2"));
            cambiarB(b);
            b->cmdAceptar->click();
            QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
            QCOMPARE(Filas(QStringLiteral("SELECT * FROM BOCA_ATENCION ORDER BY 1, 2")), trasA);
            // The row is still there under the same key, so the old editor stays open with what B
            // typed. It is closed by hand before the row is opened again.
            QVERIFY(Abierta<frmPrestadorBocas>() == b);
            b->cmdCancelar_Click();
            TabBocasLibre(f, QStringLiteral("1"));
            // The refusal is cleared from the list, so that the empty list expected after the
            // second save speaks only of that save.
            guion.limpiar();
            b = EditarBoca(f, QStringLiteral("1"));
            QVERIFY(b);
            // The new editor has to show A's street. This is what makes B's second save valid: it
            // starts from the current row.
            QCOMPARE(b->txtCalle->Text(), QStringLiteral("DE A"));
            cambiarB(b);
            b->cmdAceptar->click();
            QCOMPARE(guion.textos(), QStringList());
            TabBocasLibre(f, QStringLiteral("1"));
            QCOMPARE(Filas(guardada), final);
            return;
        }
        if (editor == QLatin1String("profesional")) {
            const QString guardado =
                QStringLiteral("SELECT D_APELLIDOYNOMBRE, D_TELEFONO FROM PROFESIONAL WHERE C_PROFESIONAL = 2");
            // The return type is that of Abierta, so the function gives null if the editor did not
            // open. The row is looked up each time, because the grid is read again after a save.
            auto editar = [&] {
                f->flgProfesional->setRow(FilaDe(f->flgProfesional, QStringLiteral("2")));
                f->cmdEditarProfesional->click();
                return Abierta<frmPrestadorProfesional>();
            };
            auto cambiarB = [&](frmPrestadorProfesional *e) {
                if (campoB == QLatin1String("telefono"))
                    e->txtTelefono->setText(QStringLiteral("4000222"));
                else
                    e->txtNombre->setText(QStringLiteral("DE B"));
            };
            frmPrestadorProfesional *b = editar();
            QVERIFY(b);
            // As with the points of care, the second editor is opened while B's is still open and
            // unsaved. The check a != b matters: with one and the same window there would be no
            // older copy to refuse.
            auto *a = prueba::OtraVentana<frmPrestadorProfesional>();
            QVERIFY(a && a != b);
            QCOMPARE(a->txtNombre->Text(), QStringLiteral("BENITEZ BETO"));
            a->txtNombre->setText(QStringLiteral("DE A"));
            a->cmdAceptar->click();
            prueba::Vaciar();
            QCOMPARE(guion.textos(), QStringList());
            const QString trasA = Filas(QStringLiteral("SELECT * FROM PROFESIONAL ORDER BY 1"));
            cambiarB(b);
            b->cmdAceptar->click();
            QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
            QCOMPARE(Filas(QStringLiteral("SELECT * FROM PROFESIONAL ORDER BY 1")), trasA);
            // The refusal leaves B's editor open. It has no Cancelar in this test's path: it is
            // closed by its Cerrar handler, called directly.
            QVERIFY(Abierta<frmPrestadorProfesional>() == b);
            b->cmdCerrar_Click();
            prueba::Vaciar();
            guion.limpiar();
            b = editar();
            QVERIFY(b);
            QCOMPARE(b->txtNombre->Text(), QStringLiteral("DE A"));
            cambiarB(b);
            b->cmdAceptar->click();
            QCOMPARE(guion.textos(), QStringList());
            // After saving an edit the editor closes. With Nuevo it stays open and empty for the
            // next professional, as profesionalNuevo checks.
            QVERIFY(!Abierta<frmPrestadorProfesional>());
            QCOMPARE(Filas(guardado), final);
            return;
        }
        const QString modulos =
            QStringLiteral("SELECT ID_MODULO_NOMEN, N_ACTIVO FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 52 "
                           "ORDER BY 1");
        // The module code is a parameter because the row has another code the second time: 12
        // before A's save and 11 after it.
        auto editarModulo = [&](const QString &codigo) {
            f->flgModulos->setRow(FilaDe(f->flgModulos, codigo));
            f->cmdEditarModulos->click();
            return Abierta<frmModulosPrestador>();
        };
        frmModulosPrestador *b = editarModulo(QStringLiteral("12"));
        QVERIFY(b);
        auto *a = prueba::OtraVentana<frmModulosPrestador>();
        QVERIFY(a && a != b);
        ElegirDato(a->cboModulo, 11);
        a->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        const QString trasA = Filas(modulos);
        // A's move changed the link's own row: 12 has disappeared and 11 is active, with no
        // deactivated 12 left behind.
        QCOMPARE(trasA, QStringLiteral("11|1;14|0"));
        // B chooses 16 and not 11, so the refusal can only be due to the moved link and not to a
        // link that already exists.
        ElegirDato(b->cboModulo, 16);
        b->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Filas(modulos), trasA);
        // Unlike the other two editors, this one closes after the refusal. Module 12 is part of
        // the key it was opened on, and no such link is left to try again with.
        QVERIFY(!Abierta<frmModulosPrestador>());
        guion.limpiar();
        b = editarModulo(QStringLiteral("11"));
        QVERIFY(b);
        // The combo holds the module's number as item data, so the comparison goes by number and
        // not by the text shown.
        QCOMPARE(b->cboModulo->ItemData(b->cboModulo->ListIndex()), 11);
        ElegirDato(b->cboModulo, 16);
        b->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(modulos), final);
    }

    // Provider 52's link to module 12 moved to module 11 (its key changed) in
    // a save whose COMMIT's answer is lost (stored) and whose fate is left
    // unknown; another workstation then writes otroPuesto. The clerk accepts
    // the same edit again: nothing is moved or written again, one box says it
    // was stored (plainly only while the link stands as he moved it), and the
    // editor closes as after a save.
    void moduloMovidoTrasDestinoIncierto_data()
    {
        // otroPuesto is what the other workstation writes after the uncertain save, empty for
        // nothing. plano tells whether the plain message, that the data were saved, is still the
        // whole truth by then.
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<bool>("plano");
        QTest::newRow("nada despues") << QString() << true;
        QTest::newRow("dado de baja despues")
            << QStringLiteral("UPDATE REL_MODULOSXPRESTADOR SET N_ACTIVO = 0 WHERE C_PRESTADOR = 52 AND "
                              "ID_MODULO_NOMEN = 11")
            << false;
        // The link is back where the edit started, so the stored rows look as though the save had
        // not happened. Accepting again must not take this for a save that failed and move the
        // link once more.
        QTest::newRow("vuelto a su modulo despues")
            << QStringLiteral("UPDATE REL_MODULOSXPRESTADOR SET ID_MODULO_NOMEN = 12 WHERE C_PRESTADOR = 52 AND "
                              "ID_MODULO_NOMEN = 11")
            << false;
    }
    void moduloMovidoTrasDestinoIncierto()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(bool, plano);
        const QString modulos =
            QStringLiteral("SELECT ID_MODULO_NOMEN, N_ACTIVO FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 52 "
                           "ORDER BY 1");
        // Sets up the relay through which the connection can be cut. It comes before the record is
        // opened and lasts until the end of the test, so that the editor's save goes through it.
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        f->flgModulos->setRow(FilaDe(f->flgModulos, QStringLiteral("12")));
        f->cmdEditarModulos->click();
        frmModulosPrestador *e = Abierta<frmModulosPrestador>();
        QVERIFY(e);
        ElegirDato(e->cboModulo, 11);
        prueba::GuionMensajes guion;
        // Runs the first save and leaves its fate unknown to the program. The result is empty when
        // that worked, and otherwise says what went wrong, which the next line puts into the
        // failure message.
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        // The link was in fact moved, 12 to 11, although the editor could not know it and is still
        // open. The test needs exactly this gap between what is stored and what the program has
        // seen.
        QCOMPARE(Filas(modulos), QStringLiteral("11|1;14|0"));
        QCOMPARE(Abierta<frmModulosPrestador>(), e);
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        // Read after the other workstation's statement, so it may differ from what the save
        // stored. The second Aceptar has to leave precisely these rows.
        const QString dejado = Filas(modulos);
        e->cmdAceptar_Click();
        // Kept as one text before the checks, so that a failure to close the editor can show which
        // boxes appeared.
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        // The list must hold a single box, that of the second Aceptar. When the link was changed
        // afterwards, the macro checks instead that the message does not claim the data still
        // stand as saved.
        if (plano)
            QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió "
                                                                "la conexión con el servidor quedaron guardados.")});
        else
            GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Filas(modulos), dejado);
        QVERIFY2(!Abierta<frmModulosPrestador>(), qPrintable(vistas));
    }

    // Required fields in their order; a failed write closes the editor, the grid as it was.
    void bocaObligatoriosYFalla()
    {
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        f->cmdNuevoBocas->click();
        frmPrestadorBocas *e = Abierta<frmPrestadorBocas>();
        QVERIFY(e);
        prueba::GuionMensajes guion;
        // Each Aceptar reports only the first missing field, so filling one at a time shows the
        // order: street, code, door, branch. The code is asked for second although it is the key.
        e->cmdAceptar->click();
        e->txtCalle->setText(QStringLiteral("A"));
        e->cmdAceptar->click();
        e->txtIdBoca->setText(QStringLiteral("9"));
        e->cmdAceptar->click();
        e->txtPuerta->setText(QStringLiteral("1"));
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), (QStringList{"Debe completar la Calle", "Debe completar el identificador de la Boca",
                                              "Debe completar la Puerta", "Debe completar la Sucursal"}));
        // The branch was the last field missing. From here the form is complete, and the next
        // failure can only come from the database.
        ElegirDato(e->cboUGL, 1);
        // The trigger makes the server refuse any insert into the table, after all the editor's
        // own checks have passed. It stays until the next Preparar drops it.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TRIGGER falla_prueba BEFORE INSERT ON BOCA_ATENCION FOR EACH ROW "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")));
        guion.limpiar();
        e->cmdAceptar->click();
        // Only the number of boxes is checked, not the text, which comes from the database error.
        // One box means that the failure is told once and not again by a later step.
        QCOMPARE(guion.cantidad(), 1);
        TabBocasLibre(f);
        QCOMPARE(FilaDe(f->flgBocas, QStringLiteral("9")), -1);
    }

    // Modules: new, duplicates, edits, a deactivated link.
    void modulos()
    {
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        // Opens the editor, chooses the module and accepts. The pointer returned is only good for
        // a test against null: after a successful save the editor has already closed. Whoever
        // needs the window looks it up again with Abierta.
        auto nuevo = [&](qint32 modulo) {
            f->cmdNuevoModulos->click();
            frmModulosPrestador *e = Abierta<frmModulosPrestador>();
            // The cast gives this return the same type as the other one, which a lambda with a
            // deduced return type requires.
            if (!e)
                return static_cast<frmModulosPrestador *>(nullptr);
            ElegirDato(e->cboModulo, modulo);
            e->cmdAceptar->click();
            return e;
        };
        // Opens the editor on the chosen link without accepting, unlike nuevo, since the tests
        // look at the editor before they save.
        auto editar = [&](const QString &modulo) {
            f->flgModulos->setRow(FilaDe(f->flgModulos, modulo));
            f->cmdEditarModulos->click();
            return Abierta<frmModulosPrestador>();
        };
        // The list offers the active modules only.
        f->cmdNuevoModulos->click();
        frmModulosPrestador *e = Abierta<frmModulosPrestador>();
        QVERIFY(e);
        // Three of the four modules in kBase: 11, 12 and 14. Module 15 is inactive. Those that 52
        // already has are offered too, so the refusal of a duplicate has to come from the save.
        QCOMPARE(e->cboModulo->ListCount(), 3);
        QCOMPARE(e->cboModulo->List(0), QStringLiteral("11 _ AAA"));
        e->cmdCancelar->click();
        QVERIFY(!Abierta<frmModulosPrestador>());
        QVERIFY(f->isEnabled() && f->flgModulos->isEnabled() && f->cmdEditarModulos->isEnabled());

        QVERIFY(nuevo(11));
        QVERIFY(!Abierta<frmModulosPrestador>());
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM REL_MODULOSXPRESTADOR WHERE ID_MODULO_NOMEN = 11")),
                 QStringLiteral("52|11|%1|1|N").arg(m_hoy));
        QVERIFY(FilaDe(f->flgModulos, QStringLiteral("11")) > 0);
        // Stored pairs, active or not, are refused and the editor stays.
        const QString seleccionados =
            QStringLiteral("Ya existe una relación entre el Módulo y el Prestador seleccionados. Verifique por Favor");
        // 12 is an active link and 14 a deactivated one. Both count as existing, so a removed
        // module cannot be brought back through Nuevo.
        for (qint32 m : {12, 14}) {
            guion.limpiar();
            QVERIFY(nuevo(m));
            QCOMPARE(guion.textos(), QStringList{seleccionados});
            QVERIFY(Abierta<frmModulosPrestador>());
            Abierta<frmModulosPrestador>()->cmdCancelar->click();
        }
        // Edit to the same module: the date goes, the link stays.
        guion.limpiar();
        e = editar(QStringLiteral("12"));
        QVERIFY(e);
        QCOMPARE(e->cboModulo->ItemData(e->cboModulo->ListIndex()), 12);
        e->cmdAceptar->click();
        // The date column goes from 2020-01-01 to NULL, although the module was not changed.
        // recorrido sees the same on a link made moments before.
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM REL_MODULOSXPRESTADOR WHERE ID_MODULO_NOMEN = 12")),
                 QStringLiteral("52|12|N|1|N"));
        // Edit to a module the provider already has: refused, editor open.
        const QString todo = Filas(QStringLiteral("SELECT * FROM REL_MODULOSXPRESTADOR ORDER BY 1, 2"));
        // Module 11 was linked by nuevo(11) above, so moving 12 onto it would make a second link
        // to the same module.
        e = editar(QStringLiteral("12"));
        QVERIFY(e);
        ElegirDato(e->cboModulo, 11);
        e->cmdAceptar->click();
        // The wording differs from that of Nuevo, ending in Modificados. The list was not cleared
        // since before the previous save, so the single entry also shows that keeping the same
        // module raised no box.
        QCOMPARE(guion.textos(), QStringList{"Ya existe una relación entre el Módulo y el Prestador Modificados"});
        QVERIFY(Abierta<frmModulosPrestador>());
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM REL_MODULOSXPRESTADOR ORDER BY 1, 2")), todo);
        e->cmdCancelar->click();
        // Deactivated: read-only, Accept does nothing.
        e = editar(QStringLiteral("14"));
        QVERIFY(e);
        QVERIFY(!e->chkActivo->isChecked() && !e->cboModulo->isEnabled());
        e->cmdAceptar->click();
        // Aceptar leaves a read-only editor open, so it is closed through its window frame. The
        // tab's pending action has to be empty after that as well.
        QVERIFY(Abierta<frmModulosPrestador>());
        QVERIFY(e->Marco()->close());
        prueba::Vaciar();
        QVERIFY(f->isEnabled() && f->flgModulos->isEnabled());
        QCOMPARE(f->strAccionModulos, QString());
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM REL_MODULOSXPRESTADOR ORDER BY 1, 2")), todo);
    }

    // The module editor saves for the provider whose tab opened it, as the
    // points-of-care editor does, whatever happens to the record meanwhile:
    // closed by the program, or handed another provider by the search.
    void modulosDelPrestadorQueAbrio_data()
    {
        QTest::addColumn<bool>("cerrar");
        QTest::newRow("record closed") << true;
        QTest::newRow("another provider handed to the record") << false;
    }
    void modulosDelPrestadorQueAbrio()
    {
        QFETCH(bool, cerrar);
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        f->cmdNuevoModulos->click();
        frmModulosPrestador *e = Abierta<frmModulosPrestador>();
        QVERIFY(e);
        if (cerrar) {
            // The program closes the record while its editor is still open. The user could not do
            // so, because the record is disabled meanwhile.
            QVERIFY(f->Unload());
            prueba::Vaciar();
            QVERIFY(!FormularioExistente<frmPrestadorABM>());
        } else {
            // What the provider search sets on the open record as it closes.
            f->intCodPrestadorABM = 53;
            // The record now says 53, while the module editor was opened for 52. If the editor
            // asked the record for its provider at the time of the save, the link would go to 53.
            f->strAccionPrestador = QStringLiteral("Editar");
        }
        prueba::GuionMensajes guion;
        // The module editor is used through the pointer taken before the record was closed or
        // changed. It has to outlive the record and still save with what it was given on opening.
        ElegirDato(e->cboModulo, 11);
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QVERIFY(!Abierta<frmModulosPrestador>());
        // Exactly one link to module 11, and it belongs to 52. A link for 53, or for both, would
        // change the string.
        QCOMPARE(Filas(QStringLiteral("SELECT C_PRESTADOR FROM REL_MODULOSXPRESTADOR WHERE ID_MODULO_NOMEN = 11")),
                 QStringLiteral("52"));
    }

    // Nuevo: a new professional, a stored one (unchanged), one already linked,
    // a new one when the professionals' last key is taken (refused with the
    // key's words, nothing stored).
    void profesionalNuevo_data()
    {
        // profesional is the whole row expected in the table, and its first field is the key under
        // which the test looks it up. It is empty where the save is refused, since no row is
        // compared then.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("profesional");
        QTest::addColumn<QString>("tope"); // stored before the editor opens
        // The new key is 6, one more than the highest in kBase. The fields left blank come back as
        // empty strings or as N depending on the column, and both are part of what is expected.
        QTest::newRow("new") << "DNI"
                             << "999"
                             << ""
                             << "6|NUEVO NOMBRE|2|123|N|DNI|999||CALLE|7|||N||1|N"
                             << "";
        // Only the document was needed to find him. The typed name, speciality, licence and
        // address are dropped, and the row keeps ESTEVEZ EVA, 1, 5555 and LAVALLE 5.
        QTest::newRow("stored, linked unchanged") << "LC"
                                                  << "555"
                                                  << ""
                                                  << "5|ESTEVEZ EVA|1|5555|N|LC|555|N|LAVALLE|5|N|N|N|N|1|N"
                                                  << "";
        QTest::newRow("already linked") << "DNI"
                                        << "222"
                                        << "Ya se encuentra asociado ese profesional al Prestador"
                                        << ""
                                        << "";
        // Professional 4's link to 52 is inactive but still stored. It counts as existing, as a
        // deactivated module link does.
        QTest::newRow("link removed") << "DNI"
                                      << "444"
                                      << "Ya se encuentra asociado ese profesional al Prestador"
                                      << ""
                                      << "";
        // A row with the highest 32-bit key, 2147483647, leaves no next key to draw. It is stored
        // inactive and without a document, so it cannot match the one typed.
        QTest::newRow("new, no key left")
            << "DNI"
            << "999" << TextoClaveAgotada(QStringLiteral("C_PROFESIONAL"), 2147483647, 2147483647) << ""
            << "INSERT INTO PROFESIONAL (C_PROFESIONAL, N_ACTIVO) VALUES (2147483647, 0)";
    }
    void profesionalNuevo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(QString, mensaje);
        QFETCH(QString, profesional);
        QFETCH(QString, tope);
        // Has to come before the record opens. With an empty tope the statement is skipped and the
        // check passes.
        QVERIFY(tope.isEmpty() || m_base->ejecutarSql(tope));
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        f->cmdNuevoProfesional->click();
        frmPrestadorProfesional *e = Abierta<frmPrestadorProfesional>();
        QVERIFY(e);
        QVERIFY(!f->isEnabled());
        // The picker is offered for a new professional only; profesionalEditar checks that it is
        // off when a stored one is edited.
        QVERIFY(e->cmdSeleccionar->isEnabled());
        e->txtNombre->setText(QStringLiteral("NUEVO NOMBRE"));
        e->txtMatriculaNac->setText(QStringLiteral("123"));
        ElegirDato(e->cboEspecialidad, 2);
        e->CboTipoDoc->setText(tipo);
        e->TxtNroDoc->setText(documento);
        e->txtCalle->setText(QStringLiteral("CALLE"));
        e->txtPuerta->setText(QStringLiteral("7"));
        const QString antes = Filas(QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR ORDER BY 1, 2"));
        prueba::GuionMensajes guion;
        e->cmdAceptar->click();
        // The editor stays open in all the rows: after a refusal with what was typed, after a save
        // empty for the next professional.
        QVERIFY(Abierta<frmPrestadorProfesional>());
        if (!tope.isEmpty()) {
            QCOMPARE(guion.cantidad(), 1);
            // The error is recognised by its number as an overflow. The text is only searched for
            // the key's message, since the box may say more around it.
            QCOMPARE(prueba::NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
            QVERIFY2(guion.ultimo().texto.contains(mensaje), qPrintable(guion.ultimo().texto));
            QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM PROFESIONAL WHERE N_DOCUMENTO = %1").arg(documento)),
                     QStringLiteral("0"));
        } else if (!mensaje.isEmpty()) {
            QCOMPARE(guion.textos(), QStringList{mensaje});
        }
        // A refusal leaves the typed name in the box and the links unchanged. The rest of the test
        // is about saves that went through.
        if (!mensaje.isEmpty()) {
            QCOMPARE(e->txtNombre->Text(), QStringLiteral("NUEVO NOMBRE"));
            QCOMPARE(Filas(QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR ORDER BY 1, 2")), antes);
            return;
        }
        QCOMPARE(guion.textos(), QStringList());
        // The key is the text before the first bar: "6" for the new professional, "5" for the
        // stored one. The same key then leads to his row, his link and his place in the grid.
        const QString clave = profesional.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM PROFESIONAL WHERE C_PROFESIONAL = %1").arg(clave)), profesional);
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 52 AND "
                                      "C_PROFESIONAL = %1")
                           .arg(clave)),
                 QStringLiteral("52|%1|%2|1|N").arg(clave, m_hoy));
        // The editor stays, empty, for the next one; the grid lists the new link.
        QCOMPARE(e->txtNombre->Text(), QString());
        QVERIFY(FilaDe(f->flgProfesional, clave) > 0);
        guion.limpiar();
        // Accepting the emptied editor asks for the name, which proves that it was cleared for a
        // new entry and did not keep the professional just saved.
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{"Debe ingresar El nombre del Profesional"});
        e->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(f->isEnabled() && f->flgProfesional->isEnabled() && f->cmdNuevoProfesional->isEnabled());
        // The record was handed over with prestadorId 1, and after the editor has closed its
        // PrestadorId reads 0.
        QCOMPARE(f->PrestadorId, 0);
    }

    // Two workstations add the same new professional at once: the second
    // waits for the first, finds its professional and only links it.
    void profesionalConcurrente()
    {
        const QString cadena = m_base->cadenaConexion();
        OtraEstacion otra(cadena, [&](Conexion &con) {
            // The other workstation takes the professionals' key before it inserts. This save,
            // which needs a new key for an unknown document, has to wait for that lock and can
            // only then see the other's professional.
            con.BloquearClave(QStringLiteral("PROFESIONAL"));
            con.Ejecutar(QStringLiteral(
                "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, "
                "ID_TIPO_DOCUMENTO, N_DOCUMENTO, D_CALLE, D_PUERTA, N_ACTIVO) VALUES "
                "(6, 'OTRA ESTACION', 1, 66, 'DNI', 999, 'CALLE', '1', 1)"));
            // The other links its professional to 53 and not to 52. So 52 has no link yet, and
            // this save is expected to add one instead of refusing.
            con.Ejecutar(QStringLiteral("INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, "
                                        "F_FECHA_RELACION, N_ACTIVO) VALUES (53, 6, CURDATE(), 1)"));
            return true;
        });
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        frmPrestadorProfesional *e = TipearProfesional(f, QStringLiteral("ESTA ESTACION"), QStringLiteral("77"),
                                                       QStringLiteral("DNI"), QStringLiteral("999"));
        QVERIFY(e);
        // Started only when the form is completely typed, so that the other save is under way when
        // Aceptar is clicked.
        otra.Empezar();
        prueba::GuionMensajes guion;
        e->cmdAceptar->click();
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
        QCOMPARE(guion.textos(), QStringList());
        // One single row for document 999, with key 6 and the other's name. ESTA ESTACION was not
        // stored: once the document is found, the typed data are dropped as for any stored
        // professional.
        QCOMPARE(
            Filas(QStringLiteral("SELECT C_PROFESIONAL, D_APELLIDOYNOMBRE FROM PROFESIONAL WHERE N_DOCUMENTO = 999")),
            QStringLiteral("6|OTRA ESTACION"));
        QCOMPARE(Filas(QStringLiteral("SELECT C_PRESTADOR FROM REL_PROFESIONALESXPRESTADOR WHERE C_PROFESIONAL = 6 "
                                      "ORDER BY 1")),
                 QStringLiteral("52;53"));
    }

    // Nuevo finds professional 5 by its document (LC 555) while another
    // workstation, still uncommitted, gives him another document or links him
    // to this provider: the save waits for it, then stores a new professional
    // of that document, or refuses the link as already made. Nothing the other
    // workstation saved is undone.
    void profesionalHalladoCambiaMientras_data()
    {
        // ajeno is the other workstation's statement. The two result columns are kept apart,
        // because in one case a professional is added and in the other no row of this save is
        // stored.
        QTest::addColumn<QString>("ajeno");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("profesionales"); // C_PROFESIONAL|N_DOCUMENTO of 5 and up
        QTest::addColumn<QString>("enlaces");       // provider 52's links to 5 and up
        // Professional 5 now has 5550, so LC 555 belongs to nobody and the typed professional is
        // stored as 6. The N in "52|6|N" stands for today's date, which the query turns into NULL.
        QTest::newRow("other document") << "UPDATE PROFESIONAL SET N_DOCUMENTO = 5550 WHERE C_PROFESIONAL = 5"
                                        << ""
                                        << "5|5550;6|555"
                                        << "52|6|N";
        // The other link is dated 2024-01-02. Were this save to overwrite or repeat it, today's
        // date would show as N instead.
        QTest::newRow("linked meanwhile") << "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, "
                                             "F_FECHA_RELACION, N_ACTIVO) VALUES (52, 5, '2024-01-02', 1)"
                                          << "Ya se encuentra asociado ese profesional al Prestador"
                                          << "5|555"
                                          << "52|5|2024-01-02";
    }
    void profesionalHalladoCambiaMientras()
    {
        QFETCH(QString, ajeno);
        QFETCH(QString, mensaje);
        QFETCH(QString, profesionales);
        QFETCH(QString, enlaces);
        // The statement is run but not yet committed when this save meets it. That is what makes
        // the save wait and not simply read the old row.
        OtraEstacion otra(m_base->cadenaConexion(), [&](Conexion &con) {
            con.Ejecutar(ajeno);
            return true;
        });
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        frmPrestadorProfesional *e = TipearProfesional(f);
        QVERIFY(e);
        // The professionals that neither workstation should touch. Number 5 is left out, because
        // the first case changes him on purpose.
        const QString otros = Filas(QStringLiteral("SELECT * FROM PROFESIONAL WHERE C_PROFESIONAL < 5 ORDER BY 1"));
        otra.Empezar();
        prueba::GuionMensajes guion;
        e->cmdAceptar->click();
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
        QCOMPARE(guion.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(Filas(QStringLiteral("SELECT C_PROFESIONAL, N_DOCUMENTO FROM PROFESIONAL WHERE C_PROFESIONAL >= 5 "
                                      "ORDER BY 1")),
                 profesionales);
        // Today's date is turned into NULL so that the expected text in the data table needs no
        // date that changes from day to day. Any other date is shown in full.
        QCOMPARE(Filas(QStringLiteral("SELECT C_PRESTADOR, C_PROFESIONAL, IF(F_FECHA_RELACION = CURDATE(), NULL, "
                                      "DATE_FORMAT(F_FECHA_RELACION, '%Y-%m-%d')) FROM REL_PROFESIONALESXPRESTADOR "
                                      "WHERE C_PRESTADOR = 52 AND C_PROFESIONAL >= 5 ORDER BY 2")),
                 enlaces);
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM PROFESIONAL WHERE C_PROFESIONAL < 5 ORDER BY 1")), otros);
    }

    // Linking a professional already stored (found by its document) draws
    // no key: the tab's save takes no professionals' key row, which every
    // new professional of every workstation waits for. Over a link: no round
    // trip under a key row. The link is stored; the professional is left as
    // it was.
    void profesionalGuardadoSinClave()
    {
        const QString profesionales = QStringLiteral("SELECT * FROM PROFESIONAL ORDER BY 1");
        const QString antes = Filas(profesionales);
        // Declared outside the block because the results are compared only after the relay and its
        // counter have gone out of scope.
        QList<qint64> bajoClave;
        QStringList cajas;
        {
            prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
            // Counts on the relay, so it is declared after it and is destroyed before it.
            prueba::IdasBajoClave idas(enRelevo.relevo);
            frmPrestadorABM *f = Registro();
            QVERIFY(f);
            frmPrestadorProfesional *e = TipearProfesional(f);
            QVERIFY(e);
            prueba::GuionMensajes guion;
            // Counting covers the save alone. Opening the record and the editor also goes to the
            // server, and those trips are not what the test is about.
            idas.medir = true;
            e->cmdAceptar->click();
            idas.medir = false;
            cajas = guion.textos();
            // Copied while the counter still exists. It holds one number for each transaction that
            // took a key row, so an empty list means that none did.
            bajoClave = idas.porTransaccion;
            // The windows are closed while the relay is still in place, before the block ends and
            // takes it away.
            CerrarTodasLasVentanas();
            prueba::Vaciar();
        }
        QCOMPARE(cajas, QStringList());
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 52 AND "
                                      "C_PROFESIONAL = 5")),
                 QStringLiteral("52|5|%1|1|N").arg(m_hoy));
        QCOMPARE(Filas(profesionales), antes);
        QStringList todas;
        for (const qint64 n : bajoClave)
            todas << QString::number(n);
        // An empty list is stricter than a list of zeros: a transaction that took the key row and
        // made no trip under it would still fail. The numbers are put into the message to show how
        // many trips were made.
        QVERIFY2(bajoClave.isEmpty(),
                 qPrintable(QStringLiteral("round trips under a key row: ") + todas.join(QLatin1Char(' '))));
    }

    // Two workstations link the same stored professional to the same
    // provider at once: the other runs the same link save (its two locking
    // reads, then the insert, committed) just before this one's insert.
    // Neither read finds a link, and a missing link row holds no lock, so
    // this save must still end in "Ya se encuentra asociado", the other's
    // link kept and no database error shown.
    void enlaceSimultaneoDelMismoProfesional()
    {
        // The trace is set for the whole program and so is called on the other thread as well.
        // Comparing with this thread keeps the other's own insert from starting a further save.
        QThread *principal = QThread::currentThread();
        const QString tipo = Filas(QStringLiteral("SELECT ID_TIPO_DOCUMENTO FROM PROFESIONAL WHERE C_PROFESIONAL = 5"));
        // Only the first insert of this save starts the other workstation. If the save tries
        // again, it goes through undisturbed and finds the link already made.
        bool hecho = false;
        std::vector<std::unique_ptr<QThread>> hilos;
        // Written on the other thread and read on this one, hence atomic.
        std::atomic<bool> otraGuardo{false};
        const QString cadena = m_base->cadenaConexion();
        // The other workstation's save, on a thread of its own (one save
        // runner a thread) while this one waits before its insert.
        auto otraEstacion = [&] {
            // The connection is opened on the thread that uses it.
            auto otra = AbrirConexion(cadena);
            otraGuardo = EjecutarGuardado(*otra, [&] {
                const QList<QVariantList> leidas = otra->LeerBloqueadas(
                    {{QStringLiteral("SELECT C_profesional FROM PROFESIONAL WHERE C_profesional = ? AND "
                                     "n_documento = ? AND id_tipo_documento = ?"),
                      {5, QStringLiteral("555"), tipo},
                      true},
                     {QStringLiteral("SELECT C_PROFESIONAL FROM REL_PROFESIONALESXPRESTADOR WHERE C_prestador = ? "
                                     "AND C_profesional = ?"),
                      {52, 5},
                      false}});
                // The other save gives up if professional 5 is not found or already has a link.
                // otraGuardo then stays false and the test fails, so it cannot pass without the
                // two saves having really met.
                if (leidas.value(0).isEmpty() || !leidas.value(1).isEmpty())
                    return false;
                // Dated 2024-01-02 and not today, so that the link left at the end can be told
                // from one made by this save.
                otra->Ejecutar(QStringLiteral("INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, "
                                              "F_FECHA_RELACION, N_ACTIVO) VALUES (?, ?, ?, 1)"),
                               {52, 5, QDate(2024, 1, 2)});
                return true;
            });
        };
        // The hook receives each statement's text just before it is sent. It recognises the insert
        // by how its text begins, in these capitals: if the program words that statement
        // differently, hecho stays false and the test says so.
        Conexion::FijarTrazaDelPrograma([&](const QString &texto) {
            if (QThread::currentThread() != principal || hecho ||
                !texto.startsWith(QLatin1String("INSERT INTO REL_PROFESIONALESXPRESTADOR")))
                return;
            hecho = true;
            std::unique_ptr<QThread> hilo(QThread::create(otraEstacion));
            hilo->start();
            // A lock this save holds would keep it waiting: then this save
            // goes on and the other ends after its commit.
            hilo->wait(15000);
            // The thread may still be running when the wait has run out, so it is kept and waited
            // for later, not dropped here.
            hilos.push_back(std::move(hilo));
        });
        // A failed check leaves the test at once. The hook and the threads refer to local
        // variables here, so the hook has to be taken away and the threads ended before those go.
        // Declared after them, the guard runs first.
        const auto soltar = qScopeGuard([&] {
            Conexion::FijarTrazaDelPrograma({});
            for (auto &h : hilos)
                h->wait();
        });
        const QString otros = Filas(QStringLiteral("SELECT * FROM PROFESIONAL ORDER BY 1"));
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        frmPrestadorProfesional *e = TipearProfesional(f);
        QVERIFY(e);
        prueba::GuionMensajes guion;
        e->cmdAceptar->click();
        // Taken away as soon as the save is over, so that the queries below do not go through it.
        Conexion::FijarTrazaDelPrograma({});
        for (auto &h : hilos)
            QVERIFY(h->wait(60000));
        // These two show that the test really happened as planned: the insert was reached, and the
        // other workstation stored its link.
        QVERIFY(hecho);
        QVERIFY(otraGuardo);
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Ya se encuentra asociado ese profesional al Prestador")});
        // One link only, with the other's date. Together with the single known message above, it
        // shows that the duplicate was recognised and not reported as a database error.
        QCOMPARE(Filas(QStringLiteral("SELECT C_PRESTADOR, C_PROFESIONAL, DATE_FORMAT(F_FECHA_RELACION, '%Y-%m-%d') "
                                      "FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 52 AND C_PROFESIONAL >= 5")),
                 QStringLiteral("52|5|2024-01-02"));
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM PROFESIONAL ORDER BY 1")), otros);
    }

    // The professional an editor of the tab shows changes at another
    // workstation: refused with the shared box, a deletion there (as the
    // professionals list deletes) told as such; a professional already
    // inactive when read (which this editor edits) is only ever changed.
    // Nothing is written, and the editor stays open.
    void profesionalOtraEstacion_data()
    {
        QTest::addColumn<QString>("profesional");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("mensaje");
        // Both the professional and his links are deactivated, in two statements. The editor had
        // read him as active, so it can tell this as a deletion.
        QTest::newRow("active, deleted") << "2"
                                         << "UPDATE PROFESIONAL SET N_ACTIVO = 0, F_TIMESTAMP = CURDATE() WHERE "
                                            "C_PROFESIONAL = 2; UPDATE REL_PROFESIONALESXPRESTADOR SET N_ACTIVO = 0, "
                                            "F_TIMESTAMP = CURDATE() WHERE C_PROFESIONAL = 2"
                                         << MensajeRegistroEliminado();
        QTest::newRow("active, phone changed")
            << "2"
            << "UPDATE PROFESIONAL SET D_TELEFONO = '555' WHERE C_PROFESIONAL = 2" << MensajeRegistroModificado();
        // Professional 3 was inactive when the editor read him. Being inactive is therefore no
        // news, and the telephone is what makes the row differ from the one read.
        QTest::newRow("inactive, phone changed")
            << "3"
            << "UPDATE PROFESIONAL SET D_TELEFONO = '555' WHERE C_PROFESIONAL = 3" << MensajeRegistroModificado();
    }
    void profesionalOtraEstacion()
    {
        QFETCH(QString, profesional);
        QFETCH(QString, otra);
        QFETCH(QString, mensaje);
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        f->flgProfesional->setRow(FilaDe(f->flgProfesional, profesional));
        f->cmdEditarProfesional->click();
        frmPrestadorProfesional *e = Abierta<frmPrestadorProfesional>();
        QVERIFY(e);
        e->txtNombre->setText(QStringLiteral("OTRO NOMBRE"));
        // The name is already typed but not saved, and the row changes underneath it. The save has
        // to compare with the row as it was read and not only with the fields it means to write.
        QVERIFY(m_base->ejecutarSql(otra));
        const QString todo = QStringLiteral("SELECT * FROM PROFESIONAL ORDER BY 1");
        const QString enlaces = QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR ORDER BY 1, 2");
        // Both tables are read after the other's change and joined into one text, so one
        // comparison covers the professional and his links.
        const QString antes = Filas(todo) + QLatin1Char('/') + Filas(enlaces);
        prueba::GuionMensajes guion;
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(guion.ultimo().icono(), int(vbInformation));
        QCOMPARE(Filas(todo) + QLatin1Char('/') + Filas(enlaces), antes);
        // The same window, not a new one, so what the user typed is still there to be looked at.
        QVERIFY(Abierta<frmPrestadorProfesional>() == e);
    }

    // Editar of a removed professional keeps it inactive; the stored postcode stays.
    void profesionalEditar()
    {
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        f->flgProfesional->setRow(FilaDe(f->flgProfesional, QStringLiteral("3")));
        f->cmdEditarProfesional->click();
        frmPrestadorProfesional *e = Abierta<frmPrestadorProfesional>();
        QVERIFY(e);
        QVERIFY(!e->cmdSeleccionar->isEnabled());
        QCOMPARE(e->txtNombre->Text(), QStringLiteral("CASAS CARLA"));
        e->txtNombre->setText(QStringLiteral("CASAS CARLA M"));
        e->txtTelefono->setText(QStringLiteral("4242"));
        e->cmdAceptar->click();
        QVERIFY(!Abierta<frmPrestadorProfesional>());
        // The edit goes through on an inactive professional, and the 0 shows that saving him does
        // not make him active again.
        QCOMPARE(Filas(QStringLiteral("SELECT D_APELLIDOYNOMBRE, D_TELEFONO, N_ACTIVO FROM PROFESIONAL WHERE "
                                      "C_PROFESIONAL = 3")),
                 QStringLiteral("CASAS CARLA M|4242|0"));
        // Professional 2's postcode is in no locality: an edit keeps it.
        f->flgProfesional->setRow(FilaDe(f->flgProfesional, QStringLiteral("2")));
        f->cmdEditarProfesional->click();
        e = Abierta<frmPrestadorProfesional>();
        QVERIFY(e);
        QCOMPARE(e->TxtCuGeo->Text(), QString());
        QCOMPARE(e->txtMatriculaPro->Text(), QStringLiteral("22"));
        // Clearing the provincial licence has to store NULL, shown as N below, while the postcode
        // whose locality box is just as empty has to stay 9999. The CUIL is checked because it was
        // not touched at all.
        e->txtMatriculaPro->clear();
        e->cmdAceptar->click();
        QCOMPARE(
            Filas(QStringLiteral("SELECT NPOSTAL, N_MATRICULA_PROV, CUIL FROM PROFESIONAL WHERE C_PROFESIONAL = 2")),
            QStringLiteral("9999|N|20-12345678-6"));
    }

    // Eliminar: the link of this provider and the professional go, another provider's link stays.
    void profesionalEliminar()
    {
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        frmPrestadorProfesional *e = EliminarProfesional2(f);
        QVERIFY(e);
        QVERIFY(!e->txtNombre->isEnabled() && !e->CboTipoDoc->isEnabled());
        prueba::GuionMensajes guion;
        // The answer has to be queued before the click that raises the question. With No the
        // editor stays open and the deletion can be tried again.
        guion.responder(vbNo);
        e->cmdAceptar->click();
        QVERIFY(Abierta<frmPrestadorProfesional>());
        guion.responder(vbYes);
        e->cmdAceptar->click();
        // Takes the first question only, since the same one was asked twice. value(0) gives an
        // empty text when there was no box, so the comparison fails cleanly.
        QCOMPARE(guion.textos().value(0),
                 QStringLiteral("Está por eliminar El Profesional: BENITEZ BETO. ¿Desea continuar?"));
        QVERIFY(!Abierta<frmPrestadorProfesional>());
        // The link to 52 is off and the one to 53 still on, even though the professional himself
        // is deactivated. Rows are switched off and not deleted.
        QCOMPARE(Filas(QStringLiteral("SELECT C_PRESTADOR, N_ACTIVO FROM REL_PROFESIONALESXPRESTADOR WHERE "
                                      "C_PROFESIONAL = 2 ORDER BY 1")),
                 QStringLiteral("52|0;53|1"));
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM PROFESIONAL WHERE C_PROFESIONAL = 2")),
                 QStringLiteral("0"));
        // The grid goes on listing the deactivated professional. Column 4 tells whether he is
        // active.
        QCOMPARE(f->flgProfesional->TextMatrix(FilaDe(f->flgProfesional, QStringLiteral("2")), 4),
                 QStringLiteral("No"));
    }

    // Eliminar of a professional another workstation removed first (link and
    // professional already inactive): told it was deleted already, nothing
    // written, the editor closed and the tab read again.
    void profesionalEliminadoAntes()
    {
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        frmPrestadorProfesional *e = EliminarProfesional2(f);
        QVERIFY(e);
        // The old F_TIMESTAMP makes a second deactivation visible: written again with a current
        // date, the row would differ from the one read next. The active flags alone would look the
        // same.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE REL_PROFESIONALESXPRESTADOR SET n_activo = 0 WHERE C_PROFESIONAL = 2 AND C_PRESTADOR = 52;"
            "UPDATE PROFESIONAL SET n_activo = 0, F_TIMESTAMP = '2001-01-01' WHERE C_PROFESIONAL = 2")));
        const QString antes = Filas(QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR ORDER BY 1, 2")) +
                              Filas(QStringLiteral("SELECT * FROM PROFESIONAL ORDER BY 1"));
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        e->cmdAceptar->click();
        // The first box is the question, answered with Yes, so mid(1) leaves what came after it.
        // The user is told only once he has confirmed.
        QCOMPARE(guion.textos().mid(1), QStringList{MensajeRegistroInactivo()});
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM REL_PROFESIONALESXPRESTADOR ORDER BY 1, 2")) +
                     Filas(QStringLiteral("SELECT * FROM PROFESIONAL ORDER BY 1")),
                 antes);
        QVERIFY(!Abierta<frmPrestadorProfesional>());
        QCOMPARE(f->flgProfesional->TextMatrix(FilaDe(f->flgProfesional, QStringLiteral("2")), 4),
                 QStringLiteral("No"));
    }

    // The picker: by name, by type and number, a professional gone meanwhile,
    // and the one chosen linked through the editor.
    void selector()
    {
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        frmPrestadorProfesional *e = nullptr;
        frmBuscarProfesional *s = AbrirSelector(f, &e);
        QVERIFY(s);
        // The picker disables the editor that opened it, as the editor does with the record.
        QVERIFY(!e->isEnabled());
        // Reads the list as it stands at each call, in the order shown. The tests compare the
        // whole list, so the order counts too.
        auto lista = [s] {
            QStringList l;
            for (int i = 0; i < s->LstProfesional->ListCount(); ++i)
                l << s->LstProfesional->List(i);
            return l;
        };
        // Active ones only, by name, as name and number.
        QCOMPARE(lista(),
                 (QStringList{"ALVAREZ ANA _ 111", "BENITEZ BETO _ 222", "DIAZ DORA _ 444", "ESTEVEZ EVA _ 555"}));
        // Typing before an option filters by name from the start.
        s->TxtNumero->setText(QStringLiteral(" di "));
        // The blanks are trimmed and the letters matched whatever their case. The entries have
        // also changed form: once a filter is typed, they show the name without the number.
        QCOMPARE(lista(), QStringList{"DIAZ DORA"});
        s->TxtNumero->setText(QStringLiteral("AZ"));
        QCOMPARE(lista(), QStringList());
        prueba::GuionMensajes guion;
        s->OpTipoDoc->click();
        // No type is chosen yet, so the option complains. The list then has all four active
        // professionals, so the AZ typed before is no longer filtering.
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar el Tipo de Documento"});
        QCOMPARE(lista().size(), 4);
        s->CboTipoDoc->setText(QStringLiteral("DNI"));
        // Now the number comes first, but the order is still by name. ESTEVEZ EVA is missing
        // because her document is an LC.
        QCOMPARE(lista(), (QStringList{"111 _ ALVAREZ ANA", "222 _ BENITEZ BETO", "444 _ DIAZ DORA"}));
        s->TxtNumero->setText(QStringLiteral("4"));
        QCOMPARE(lista(), QStringList{"444 _ DIAZ DORA"});
        s->OpNombre->click();
        QCOMPARE(s->LblNumero->text(), QStringLiteral("Nombre"));
        // Going back to the name turns the type off and lists the four again, without the 4 that
        // was typed as a number.
        QVERIFY(!s->CboTipoDoc->isEnabled());
        QCOMPARE(lista().size(), 4);
        s->TxtNumero->setText(QStringLiteral("est"));
        QCOMPARE(lista(), QStringList{"ESTEVEZ EVA"});
        // Nothing chosen; then one deactivated by another workstation meanwhile.
        guion.limpiar();
        // Nothing is chosen yet, which gives the first of the two messages. The second comes after
        // the choice, once the professional has been deactivated.
        s->cmdAceptar->click();
        s->LstProfesional->setListIndex(0);
        // He was active when the list was filled, so the list still shows him. The picker has to
        // read him again on Aceptar to notice.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PROFESIONAL SET N_ACTIVO = 0 WHERE C_PROFESIONAL = 5")));
        s->cmdAceptar->click();
        QCOMPARE(guion.textos(),
                 (QStringList{"Debe seleccionar un item de la lista", "No hay ninguna relación con ese Profesional"}));
        QVERIFY(Abierta<frmBuscarProfesional>());
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PROFESIONAL SET N_ACTIVO = 1 WHERE C_PROFESIONAL = 5")));
        guion.limpiar();
        // The same choice is accepted after he is active again. The refusal had left the picker
        // open with its list and its choice.
        s->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(e->txtNombre->Text(), QStringLiteral("ESTEVEZ EVA"));
        QVERIFY(!Abierta<frmBuscarProfesional>());
        QVERIFY(e->isEnabled());
        QCOMPARE(e->txtNombre->Text(), QStringLiteral("ESTEVEZ EVA"));
        QCOMPARE(e->CboTipoDoc->Text(), QStringLiteral("LC"));
        QCOMPARE(e->TxtNroDoc->Text(), QStringLiteral("555"));
        guion.limpiar();
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        // The link is stored through the normal save, which finds him by the document the picker
        // filled in. The count of five below shows that no second ESTEVEZ EVA was made.
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 52 AND "
                                      "C_PROFESIONAL = 5")),
                 QStringLiteral("1"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM PROFESIONAL")), QStringLiteral("5"));
        // The editor's closing (by the program: the user cannot reach it
        // meanwhile) closes an open picker.
        e->cmdSeleccionar->click();
        QVERIFY(Abierta<frmBuscarProfesional>());
        QVERIFY(!e->isEnabled());
        // Closing the editor takes its picker with it and gives the record back, even though the
        // picker was never answered.
        QVERIFY(e->Unload());
        QVERIFY(!Abierta<frmBuscarProfesional>());
        QVERIFY(!Abierta<frmPrestadorProfesional>());
        QVERIFY(f->isEnabled());
    }

    // The picker in pages of three along the names: the first page at once,
    // the rest on End, and a professional beyond the first page handed over.
    // Its filters run on the server and keep the picker's own matches: the
    // name's start upper case against upper case (accents count), the stored
    // type exactly (case and trailing blanks count), the document number's
    // text from its start.
    void selectorPaginas()
    {
        // Holds the page size at three while the test runs. With eleven active professionals the
        // list needs four pages, so a filter applied only to the rows already fetched would give
        // itself away.
        prueba::PaginasDe paginas(3);
        // Each row is there for one rule: ÁVILA and AVILA for the accent, 312 for a number that
        // contains 12 but does not start with it, the null name for sorting and display, 'LC ' and
        // 'dni' for a type that is nearly the one asked for.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_TIPO_DOCUMENTO, N_DOCUMENTO, N_ACTIVO) "
            "VALUES (6, 'ÁVILA ABEL', 'DNI', 1200, 1), (7, 'AVILA ALBA', 'DNI', 12, 1), "
            "(8, 'FERNANDEZ FE', 'DNI', 123, 1), (9, 'GOMEZ GIL', 'DNI', 312, 1), (10, NULL, 'DNI', 1, 1), "
            "(11, 'HERRERA HUGO', 'LC ', 125, 1), (12, 'IBAÑEZ IDA', 'dni', 127, 1)")));
        frmPrestadorProfesional *e = nullptr;
        frmBuscarProfesional *s = AbrirSelector(Registro(), &e);
        QVERIFY(s);
        auto lista = [s](bool todo) {
            if (todo)
                s->LstProfesional->TraerTodo();
            QStringList l;
            for (int i = 0; i < s->LstProfesional->ListCount(); ++i)
                l << s->LstProfesional->List(i);
            return l;
        };
        s->TxtNumero->setText(QStringLiteral("áv"));
        // The typed "áv" becomes "ÁV" and matches the accented name alone; "AV" below matches only
        // the plain one.
        QCOMPARE(lista(true), QStringList{"ÁVILA ABEL"});
        s->TxtNumero->setText(QStringLiteral("AV"));
        QCOMPARE(lista(true), QStringList{"AVILA ALBA"});
        prueba::GuionMensajes guion;
        s->OpTipoDoc->click();
        s->CboTipoDoc->setText(QStringLiteral("DNI"));
        s->TxtNumero->setText(QStringLiteral("12"));
        // The numbers are matched as text, so 1200, 12 and 123 all start with 12, and they come in
        // the order of the names. 312 is out, and so are 125 and 127, because their types are 'LC
        // ' and 'dni'.
        QCOMPARE(lista(true), (QStringList{"1200 _ ÁVILA ABEL", "12 _ AVILA ALBA", "123 _ FERNANDEZ FE"}));
        s->TxtNumero->setText(QStringLiteral("1"));
        // The professional without a name comes first and shows as "1 _ " with nothing after it.
        // He is matched by his number like the others.
        QCOMPARE(lista(true), (QStringList{"1 _ ", "111 _ ALVAREZ ANA", "1200 _ ÁVILA ABEL", "12 _ AVILA ALBA",
                                           "123 _ FERNANDEZ FE"}));
        s->TxtNumero->setText(QStringLiteral("0"));
        QCOMPARE(lista(true), QStringList());
        s->CboTipoDoc->setText(QStringLiteral("LC"));
        // Changing the type drops the 0 that was typed, since 555 does not start with it. HERRERA
        // HUGO is not listed: his type has a trailing blank.
        QCOMPARE(lista(true), QStringList{"555 _ ESTEVEZ EVA"});
        // Every active professional by name, a page at a time.
        s->OpNombre->click();
        // Exactly one page. The empty entry is the professional without a name, who sorts before
        // the others.
        QCOMPARE(lista(false), (QStringList{"", "ALVAREZ ANA", "ÁVILA ABEL"}));
        s->LstProfesional->setFocus();
        // End has to reach the last of all the professionals and not the last one fetched, so the
        // list brings in the remaining pages before it moves.
        QTest::keyClick(s->LstProfesional, Qt::Key_End);
        QCOMPARE(lista(false), (QStringList{"", "ALVAREZ ANA", "ÁVILA ABEL", "AVILA ALBA", "BENITEZ BETO", "DIAZ DORA",
                                            "ESTEVEZ EVA", "FERNANDEZ FE", "GOMEZ GIL", "HERRERA HUGO", "IBAÑEZ IDA"}));
        QCOMPARE(s->LstProfesional->ListIndex(), 10);
        // Entry 9 lies on the fourth page. Choosing it proves that entries fetched later are still
        // tied to the right professional.
        s->LstProfesional->setListIndex(9);
        s->cmdAceptar->click();
        // The one message dates from the click on OpTipoDoc, before a type was chosen. Nothing
        // since then, the final Aceptar included, has raised another.
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar el Tipo de Documento"});
        QVERIFY(!Abierta<frmBuscarProfesional>());
        QCOMPARE(e->txtNombre->Text(), QStringLiteral("HERRERA HUGO"));
        QCOMPARE(e->TxtNroDoc->Text(), QStringLiteral("125"));
    }

    // The document search with its type taken away lists the professionals
    // whose stored type equals the empty one: not those without a type.
    void selectorSinTipo()
    {
        // Three ways of having no type: an empty text, NULL and a single blank. Only the first
        // equals an empty type when trailing blanks count.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_TIPO_DOCUMENTO, N_DOCUMENTO, N_ACTIVO) "
            "VALUES (13, 'JUAREZ JUAN', '', 130, 1), (14, 'KRAUSE KARL', NULL, 140, 1), "
            "(15, 'LOPEZ LIA', ' ', 150, 1)")));
        frmPrestadorProfesional *e = nullptr;
        frmBuscarProfesional *s = AbrirSelector(Registro(), &e);
        QVERIFY(s);
        prueba::GuionMensajes guion;
        s->OpTipoDoc->click();
        // A type is chosen first and then taken away, so that the search runs with an empty type.
        // Without one from the start, the option only asks for it.
        s->CboTipoDoc->setText(QStringLiteral("DNI"));
        s->CboTipoDoc->setListIndex(-1);
        s->LstProfesional->TraerTodo();
        QStringList l;
        for (int i = 0; i < s->LstProfesional->ListCount(); ++i)
            l << s->LstProfesional->List(i);
        QCOMPARE(l, QStringList{"130 _ JUAREZ JUAN"});
    }

    // The user's road: the record, its Buscar, a provider opened for editing,
    // a point of care (locality from the picker), a module and a reused
    // professional added and edited, the provider deactivated and then
    // rehabilitated from the search.
    void recorrido()
    {
        // One script for the whole walk. Its messages are not cleared in between, so the count at
        // the end covers all the steps.
        prueba::GuionMensajes guion;
        QVERIFY(AbrirVentana(QStringLiteral("frmPrestadorABM")));
        FormularioExistente<frmPrestadorABM>()->cmdBuscar->click();
        // Runs the search and chooses its first result. The return type is deduced from b, so null
        // comes back when the search is not open. The row chosen is row 1, the first below the
        // headings, so the search must have found something.
        auto buscar = [&](bool activos) {
            frmPrestadoresBusqueda *b = Abierta<frmPrestadoresBusqueda>();
            if (!b)
                return b;
            b->cboTipoPrestador->setListIndex(0);
            // Clicking the active box is enough for the inactive ones: the search runs by itself
            // when the box changes, so CmdBuscar is clicked only for the active ones.
            if (!activos)
                b->chkActivo->click();
            else
                b->CmdBuscar->click();
            b->flgPrestador->setRow(1);
            return b;
        };
        frmPrestadoresBusqueda *b = buscar(true);
        QVERIFY(b);
        // Only 52 is found. Provider 53 is an institution and does not match the type chosen in
        // the combo.
        QCOMPARE(b->Claves(), QStringList{"52"});
        b->cmdEditar->click();
        frmPrestadorABM *f = Abierta<frmPrestadorABM>();
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Editar Prestador"));

        f->cmdNuevoBocas->click();
        frmPrestadorBocas *eb = Abierta<frmPrestadorBocas>();
        QVERIFY(eb);
        eb->txtIdBoca->setText(QStringLiteral("40"));
        ElegirDato(eb->cboUGL, 1);
        eb->txtCalle->setText(QStringLiteral("ITALIA"));
        eb->txtPuerta->setText(QStringLiteral("40"));
        QVERIFY(prueba::ElegirLocalidad(eb->CmdBusca1, QStringLiteral("5000 _ Córdoba")));
        eb->cmdAceptar->click();
        eb = EditarBoca(f, QStringLiteral("40"));
        QVERIFY(eb);
        // The locality's name has to come back from the stored postcode 5000 when the point of
        // care is opened again. Saving the telephone then has to keep that postcode.
        QCOMPARE(eb->TxtCuGeo->Text(), QStringLiteral("Córdoba"));
        eb->txtTelefono->setText(QStringLiteral("351-1"));
        eb->cmdAceptar->click();
        QCOMPARE(
            Filas(QStringLiteral("SELECT D_CALLE, NPOSTAL, D_TELEFONO FROM BOCA_ATENCION WHERE C_BOCA_ATENCION = 40")),
            QStringLiteral("ITALIA|5000|351-1"));

        f->cmdNuevoModulos->click();
        frmModulosPrestador *em = Abierta<frmModulosPrestador>();
        QVERIFY(em);
        ElegirDato(em->cboModulo, 11);
        em->cmdAceptar->click();
        f->flgModulos->setRow(FilaDe(f->flgModulos, QStringLiteral("11")));
        f->cmdEditarModulos->click();
        em = Abierta<frmModulosPrestador>();
        QVERIFY(em);
        em->cmdAceptar->click();
        // Accepting the new link again without a change removes its date, as modulos shows for a
        // link that was already stored.
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO, F_FECHA_RELACION FROM REL_MODULOSXPRESTADOR WHERE "
                                      "ID_MODULO_NOMEN = 11")),
                 QStringLiteral("1|N"));

        f->cmdNuevoProfesional->click();
        frmPrestadorProfesional *ep = Abierta<frmPrestadorProfesional>();
        QVERIFY(ep);
        ep->cmdSeleccionar->click();
        frmBuscarProfesional *sel = Abierta<frmBuscarProfesional>();
        QVERIFY(sel);
        sel->TxtNumero->setText(QStringLiteral("ESTEVEZ"));
        sel->LstProfesional->setListIndex(0);
        sel->cmdAceptar->click();
        // Lets the picker finish handing over its professional before the editor is accepted. The
        // editor then stays open after the save and has to be closed by Cerrar before the tab can
        // be used again.
        prueba::Vaciar();
        ep->cmdAceptar->click();
        ep->cmdCerrar->click();
        f->flgProfesional->setRow(FilaDe(f->flgProfesional, QStringLiteral("5")));
        f->cmdEditarProfesional->click();
        ep = Abierta<frmPrestadorProfesional>();
        QVERIFY(ep);
        ep->txtTelefono->setText(QStringLiteral("5551234"));
        ep->cmdAceptar->click();
        // The telephone is stored for professional 5 himself, under his old key, and he is still
        // active. The link checked next is the one made through the picker.
        QCOMPARE(Filas(QStringLiteral("SELECT D_TELEFONO, N_ACTIVO FROM PROFESIONAL WHERE C_PROFESIONAL = 5")),
                 QStringLiteral("5551234|1"));
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 52 AND "
                                      "C_PROFESIONAL = 5")),
                 QStringLiteral("1"));

        // Deactivation through the search's Eliminar.
        f->cmdBuscar->click();
        b = buscar(true);
        QVERIFY(b);
        // The search does not deactivate anything itself. It hands the provider to the record with
        // the action Eliminar, and the record does it on Aceptar.
        b->cmdEliminar->click();
        f = Abierta<frmPrestadorABM>();
        QVERIFY(f);
        QCOMPARE(f->strAccionPrestador, QStringLiteral("Eliminar"));
        // Queued before the click, since the record asks before it deactivates. This is the one
        // question of the whole walk.
        guion.responder(vbYes);
        f->cmdAceptar->click();
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM PRESTADOR WHERE C_PRESTADOR = 52")), QStringLiteral("0"));
        // Rehabilitation from the search's list of inactive providers.
        f->cmdBuscar->click();
        b = buscar(false);
        QVERIFY(b);
        QCOMPARE(b->Claves(), QStringList{"52"});
        b->CmdRehabilitarPrestador->click();
        // Three tables have to agree: the provider, its individual data and the CUIT that those
        // refer to. The join goes through I.C_CUIT, so it is the provider's own CUIT that is
        // checked.
        QCOMPARE(Filas(QStringLiteral("SELECT P.N_ACTIVO, I.N_ACTIVO, C.N_ACTIVO FROM PRESTADOR P, "
                                      "PRESTADOR_INDIVIDUAL I, CUIT C WHERE P.C_PRESTADOR = 52 AND I.C_PRESTADOR = 52 "
                                      "AND C.C_CUIT = I.C_CUIT")),
                 QStringLiteral("1|1|1"));
        // After the rehabilitation the search still lists the provider, now marked Si in column 7.
        QCOMPARE(b->Claves(), QStringList{"52"});
        QCOMPARE(b->flgPrestador->TextMatrix(1, 7), QStringLiteral("Si"));
        QCOMPARE(guion.textos().size(), 1); // the deactivation's question only
    }
};

// Builds the main function with a QApplication, which the windows need. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestPrestadoresEditores)
#include "test_prestadores_editores.moc"

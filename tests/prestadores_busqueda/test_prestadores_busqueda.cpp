// The provider searches: the live one with its hand-offs and rehabilitation,
// and the one over the copy tables.

#include "core/conexion.h"
#include "core/registroleido.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmprestadoresinfo.h"
#include "providers/ventanasprestadores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/paginas.h"
#include "tests/support/tablas.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using namespace vrd;

namespace {

// Individual 10 (active, professional 1, CUIT row 200) and 11 (inactive,
// professional 2, CUIT row 201; row 202 is an older provider's inactive row of
// the same number); institutions 20 "CLINICA 50% SUR" and 21 "O'HIGGINS";
// network provider 30 for network 7, whose CUIT row is 100.
const QString kBase = QStringLiteral(
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, ID_TIPO_DOCUMENTO, "
    "N_DOCUMENTO, N_ACTIVO) VALUES (1, 'ALVAREZ ANA', 1, 1111, 'DNI', 111, 1), (2, 'BENITEZ BETO', 1, 2222, 'DNI', 222, 1);"
    "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (100, '30-50000001-1', 1), (200, '20-12345678-6', 1), "
    "(201, '27-22222222-8', 0), (202, '27-22222222-8', 0), (210, '30-60000002-7', 1), (211, '30-71234567-1', 1);"
    "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, NI_ACTIVO) VALUES (7, 'REDSUR', 'Red del Sur', 100, 1);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_NRO_SAP, N_TIPO_PRESTADOR, N_ACTIVO, C_INSTALACION, D_MAIL) "
    "VALUES (10, 'IND10', 110, 1, 1, 'I-10', 'a@b.com'), (11, 'IND11', 111, 1, 0, NULL, 'a@b.com'), "
    "(20, 'INS20', 220, 2, 1, NULL, 'a@b.com'), (21, 'INS21', NULL, 2, 1, NULL, 'a@b.com'), "
    "(30, 'RED30', NULL, 3, 1, NULL, 'a@b.com');"
    "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES (10, 200, 1, 1), "
    "(11, 201, 2, 0);"
    "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT, D_CALLE, D_PUERTA, N_ACTIVO) VALUES "
    "(20, 'CLINICA 50% SUR', 210, 'MITRE', '1', 1), (21, 'O''HIGGINS', 211, 'ROCA', '2', 1);"
    "INSERT INTO PRESTADOR_RED (C_PRESTADOR, ID_RED, N_ACTIVO) VALUES (30, 7, 1);");

// Here keys are text, unlike the numbers of the live tables. For individuals and institutions the
// provider's key is its CUIT itself; the network provider 'P3' reaches its CUIT through its
// network, whose key '30-50000001-1' is that CUIT. Number 504 is the inactive row, so a search for
// active institutions finds 502 alone.
const QString kGolvar = QStringLiteral(
    "INSERT INTO GOLVAR_PRESTADOR (GOLVAR_C_PRESTADOR, N_NRO_PRESTADOR, N_NRO_SAP, N_TIPO_PRESTADOR, N_ACTIVO) VALUES "
    "('20-12345678-6', '501', 51, 1, 1), ('30-60000002-7', '502', 52, 2, 1), ('P3', '503', 53, 3, 1), "
    "('30-71234567-1', '504', 54, 2, 0);"
    "INSERT INTO GOLVAR_PRESTADOR_INDIVIDUAL (GOLVAR_C_PRESTADOR, GOLVAR_C_PROFESIONAL) VALUES ('20-12345678-6', 900);"
    "INSERT INTO GOLVAR_PROFESIONAL (GOLVAR_C_PROFESIONAL, D_APELLIDOYNOMBRE) VALUES (900, 'GOMEZ GABRIEL');"
    "INSERT INTO GOLVAR_PRESTADOR_INSTITUCION (GOLVAR_C_PRESTADOR, D_DENOMINACION) VALUES "
    "('30-60000002-7', 'HOSPITAL CENTRAL'), ('30-71234567-1', 'SANATORIO VIEJO');"
    "INSERT INTO GOLVAR_RED (GOLVAR_ID_RED, ABREVIATURA) VALUES ('30-50000001-1', 'GRED');"
    "INSERT INTO GOLVAR_PRESTADOR_RED (GOLVAR_C_PRESTADOR, GOLVAR_ID_RED) VALUES ('P3', '30-50000001-1');"
    "INSERT INTO GOLVAR_CUIT (GOLVAR_D_NRO_CUIT) VALUES ('20-12345678-6'), ('30-60000002-7'), ('30-50000001-1'), "
    "('30-71234567-1');");

// Joins the cells of one grid row with bars, hidden columns included, so one comparison covers the
// whole row. Row 0 holds the captions, and an empty cell leaves two bars together, as in
// "113||20-44444444-4".
QString Fila(const Grilla *g, int fila)
{
    QStringList celdas;
    for (int c = 0; c < g->Cols(); ++c)
        celdas << g->TextMatrix(fila, c);
    return celdas.join(QLatin1Char('|'));
}

} // namespace

// Drives both search windows through their own widgets against a real database, then checks the
// grid, the message boxes, the record window that opens and the stored rows. The database and the
// main window are shared by all the tests, while the table rows are put back before each one and
// the windows closed after it, so tests do not depend on their order.
class TestPrestadoresBusqueda : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Declared after the database, so it is destroyed first, while the connection's owner still
    // exists.
    QMainWindow m_principal;

    // Gives a query's result as one text, bars between columns and semicolons between rows: two
    // CUIT rows read "201|1;202|0".
    QString Filas(const QString &sql) { return prueba::Filas(*m_base, sql); }

    // Opens the live search the way the program does, by its registered name, and then picks up
    // the instance that was created. It returns null when the window does not open, so callers
    // verify the pointer before using it.
    frmPrestadoresBusqueda *Busqueda()
    {
        // The registered name carries an accent that the class name lacks; the two are not
        // interchangeable.
        if (!AbrirVentana(QStringLiteral("frmPrestadoresBúsqueda")))
            return nullptr;
        return FormularioExistente<frmPrestadoresBusqueda>();
    }

    // Searches with the kind (1-based, 0 none) and filters given.
    static void Buscar(frmPrestadoresBusqueda *b, int tipo, const QString &cuit = {}, const QString &nombre = {},
                       const QString &numero = {}, const QString &sap = {}, bool activo = true)
    {
        // Kind 1 is list index 0, and kind 0 becomes index -1, which is no selection.
        b->cboTipoPrestador->setListIndex(tipo - 1);
        b->txtCUIT->setText(cuit);
        b->txtNomPrestador->setText(nombre);
        b->txtNroPrestador->setText(numero);
        b->txtSap->setText(sap);
        // Ticking this box can run a search by itself, so it is set after the other filters; a
        // search started here already sees the same values as the one from the button.
        b->chkActivo->setChecked(activo);
        b->CmdBuscar->click();
    }

    // Gives the record window only if it exists, is not closed and is visible. Pending events are
    // run first, because a hand-off may still be finishing when the click returns. The lookup is
    // repeated on each call, so callers need not keep the pointer.
    static frmPrestadorABM *Registro()
    {
        prueba::Vaciar();
        frmPrestadorABM *f = FormularioExistente<frmPrestadorABM>();
        return f && !f->Cerrada() && f->isVisible() ? f : nullptr;
    }

private Q_SLOTS:
    // Runs once, before the tests; if a check fails here, Qt Test runs none of them. The window
    // names must be registered before any test opens a window by name.
    void initTestCase()
    {
        m_base =
            std::make_unique<prueba::BaseDePrueba>(QStringLiteral("prestadores_busqueda"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        // Keyboard focus takes effect only in an active window, and the paging tests set focus on
        // the grid before sending Ctrl+End.
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasPrestadores();
    }

    // Runs before each test and before each row of a data-driven one, so a test may rename, delete
    // or reactivate rows without undoing it for the next.
    void init()
    {
        ReiniciarValoresTrabajo();
        // The deletes come before the inserts in the same batch. Rows that one test adds, such as
        // providers 12 to 17, would otherwise appear in the searches of the next and change its
        // expected keys.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral(
                "DELETE FROM CUIT; DELETE FROM PRESTADOR; DELETE FROM PRESTADOR_INDIVIDUAL; DELETE FROM "
                "PRESTADOR_INSTITUCION; DELETE FROM PRESTADOR_RED; DELETE FROM PROFESIONAL; DELETE FROM RED; "
                "DELETE FROM GOLVAR_PRESTADOR; DELETE FROM GOLVAR_PRESTADOR_INDIVIDUAL; DELETE FROM "
                "GOLVAR_PRESTADOR_INSTITUCION; DELETE FROM GOLVAR_PRESTADOR_RED; DELETE FROM GOLVAR_PROFESIONAL; "
                "DELETE FROM GOLVAR_CUIT; DELETE FROM GOLVAR_RED;") +
            kBase + kGolvar));
    }

    // Qt Test calls this even after a failed check, so a window left open halfway through a test
    // does not stay for the next one. Running the pending events lets the closing finish.
    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // Filters per kind: the keys found, in the kind's order.
    void filtros_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("sap");
        QTest::addColumn<bool>("activo");
        QTest::addColumn<QStringList>("claves");
        // Stands for a filter left blank, which does not narrow the search.
        const QString n;
        QTest::newRow("individual, active") << 1 << n << n << n << n << true << QStringList{"10"};
        // With the box unticked the search lists the inactive providers instead of the active
        // ones, not both: 11 is found and 10 is left out.
        QTest::newRow("individual, inactive") << 1 << n << n << n << n << false << QStringList{"11"};
        // The stored number is '20-12345678-6'. Eleven bare digits must find it, and so must the
        // hyphenated form in the next row.
        QTest::newRow("individual, CUIT digits") << 1 << "20123456786" << n << n << n << true << QStringList{"10"};
        QTest::newRow("individual, CUIT as shown") << 1 << "20-12345678-6" << n << n << n << true << QStringList{"10"};
        // Names match on any part and without regard to case: "varez" finds a name stored in
        // capitals. Numbers differ, as the next two rows show: "IND10" finds provider 10, but its
        // beginning "IND1" finds nothing.
        QTest::newRow("individual, name anywhere") << 1 << n << "varez" << n << n << true << QStringList{"10"};
        QTest::newRow("individual, number whole") << 1 << n << n << "IND10" << n << true << QStringList{"10"};
        QTest::newRow("individual, number part") << 1 << n << n << "IND1" << n << true << QStringList{};
        QTest::newRow("individual, SAP") << 1 << n << n << n << "110" << true << QStringList{"10"};
        // A SAP filter that is not a number gives an empty list, with no message and no failed
        // search.
        QTest::newRow("individual, SAP not a number") << 1 << n << n << n << "1'0" << true << QStringList{};
        QTest::newRow("institution, all") << 2 << n << n << n << n << true << QStringList{"20", "21"};
        QTest::newRow("institution, percent literal") << 2 << n << "50%" << n << n << true << QStringList{"20"};
        // This row tells a literal percent sign from a wildcard. As a wildcard it would list 20
        // and 21; taken literally it finds 20, the one institution with that sign in its name.
        QTest::newRow("institution, percent alone") << 2 << n << "%" << n << n << true << QStringList{"20"};
        // As a wildcard the underscore would match any character and list both institutions. No
        // name contains one, so the list is empty.
        QTest::newRow("institution, underscore literal") << 2 << n << "_" << n << n << true << QStringList{};
        // The fixture doubles the quote because it is written as SQL; the stored name has a single
        // one, and the filter must match it as typed.
        QTest::newRow("institution, quote") << 2 << n << "O'H" << n << n << true << QStringList{"21"};
        QTest::newRow("institution, 10,000 characters")
            << 2 << n << QString(10000, QLatin1Char('x')) << n << n << true << QStringList{};
        // Quotes in the name and number filters are compared as plain text. No provider has such a
        // name or number, so the list is empty instead of holding both institutions.
        QTest::newRow("institution, always-true text") << 2 << n << "' OR '1'='1"
                                                       << "' OR '1'='1" << n << true << QStringList{};
        QTest::newRow("institution, backslash, null, currency sign") << 2 << n << "\\"
                                                                     << "null¤" << n << true << QStringList{};
        // A network provider has no CUIT of its own: provider 30 leads to network 7, and that to
        // CUIT row 100, '30-50000001-1'.
        QTest::newRow("network, CUIT of the network") << 3 << "30500000011" << n << n << n << true << QStringList{"30"};
        QTest::newRow("network, name") << 3 << n << "sur" << n << n << true << QStringList{"30"};
    }
    void filtros()
    {
        QFETCH(int, tipo);
        QFETCH(QString, cuit);
        QFETCH(QString, nombre);
        QFETCH(QString, numero);
        QFETCH(QString, sap);
        QFETCH(bool, activo);
        QFETCH(QStringList, claves);
        frmPrestadoresBusqueda *b = Busqueda();
        QVERIFY(b);
        // Set up after the window has opened, so what it records belongs to the search.
        prueba::GuionMensajes guion;
        Buscar(b, tipo, cuit, nombre, numero, sap, activo);
        QCOMPARE(guion.textos(), QStringList());
        QVERIFY(!b->Cerrada());
        QCOMPARE(b->flgPrestador->Cols(), 9);
        // The caption row counts as a row, so an empty result still has one and two keys make
        // three.
        QCOMPARE(b->flgPrestador->Rows(), claves.size() + 1);
        if (!claves.isEmpty())
            QCOMPARE(b->Claves(), claves);
        // Consultar follows the result and is disabled on an empty list, while Editar and Eliminar
        // stay enabled even then.
        QCOMPARE(b->cmdConsultar->isEnabled(), !claves.isEmpty());
        QVERIFY(b->cmdEditar->isEnabled() && b->cmdEliminar->isEnabled());
        // Row 0 is the caption row, so this means that nothing is chosen after a search. The
        // hand-off buttons rely on it to ask for a selection.
        QCOMPARE(b->flgPrestador->RowSel(), 0);
        // The search rewrites the box in its hyphenated form: eleven digits and two hyphens make
        // 13 characters, whichever way it was typed.
        if (!cuit.isEmpty())
            QCOMPARE(b->txtCUIT->Text().size(), 13);
    }

    // Pages of two rows along the professionals' names, two of them equal:
    // the first page at once, the rest on Ctrl+End, and a row of the last
    // page handed to the record window with its own key.
    void paginas()
    {
        // By name the order is 12, then 10 and 14 with equal names, then 13. With two rows to a
        // page the first page ends between the equal names, so a second page that continued after
        // the name alone would lose 14.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, "
            "ID_TIPO_DOCUMENTO, N_DOCUMENTO, N_ACTIVO) VALUES (3, 'AAA PRIMERO', 1, 3333, 'DNI', 333, 1), "
            "(4, 'ZZ ULTIMO', 1, 4444, 'DNI', 444, 1), (5, 'ALVAREZ ANA', 1, 5555, 'DNI', 555, 1);"
            "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (203, '20-33333333-3', 1), "
            "(204, '20-44444444-4', 1), (205, '20-55555555-5', 1);"
            "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_NRO_SAP, N_TIPO_PRESTADOR, N_ACTIVO) VALUES "
            "(12, 'IND12', 112, 1, 1), (13, 'IND13', 113, 1, 1), (14, 'IND14', 114, 1, 1);"
            "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES "
            "(12, 203, 3, 1), (13, 204, 4, 1), (14, 205, 5, 1);")));
        // Sets the page size for as long as this object lives. It has to exist before the search
        // and stay until Ctrl+End has loaded the rest.
        prueba::PaginasDe paginas(2);
        frmPrestadoresBusqueda *b = Busqueda();
        QVERIFY(b);
        Buscar(b, 1);
        QCOMPARE(b->Claves(), (QStringList{"12", "10"}));
        QCOMPARE(b->flgPrestador->Rows(), 3);
        b->flgPrestador->setFocus();
        // Ctrl+End must fetch the pages still missing before it goes to the end, or the list would
        // stop at the second provider.
        QTest::keyClick(b->flgPrestador, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(b->Claves(), (QStringList{"12", "10", "14", "13"}));
        // The empty cell is the installation, which this provider lacks, and the final 4 is its
        // professional's key.
        QCOMPARE(Fila(b->flgPrestador, 4), QStringLiteral("13|IND13|113||20-44444444-4|1|ZZ ULTIMO|Si|4"));
        b->flgPrestador->setRow(4);
        b->cmdEditar->click();
        QVERIFY(b->Cerrada());
        QVERIFY(Registro());
        QCOMPARE(Registro()->strAccionPrestador, QStringLiteral("Editar"));
        // The key must come from the row chosen on the later page, not from the row at the same
        // position in the first one.
        QCOMPARE(Registro()->intCodPrestadorABM, 13);
    }

    // One professional may stand for two individual providers (the import
    // adds one per CUIT without asking): a page that ends between them still
    // lists the other, page by page as the view asks and in one read alike.
    void paginasDeUnProfesionalConDosPrestadores()
    {
        // Providers 15, 16 and 17 share professional 6, so name and professional are equal in all
        // three and only the provider itself tells them apart.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, "
            "ID_TIPO_DOCUMENTO, N_DOCUMENTO, N_ACTIVO) VALUES (6, 'MEDINA MARA', 1, 6666, 'DNI', 666, 1);"
            "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (206, '27-66666666-1', 1), "
            "(207, '27-66666666-2', 1), (208, '27-66666666-3', 1);"
            "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_NRO_SAP, N_TIPO_PRESTADOR, N_ACTIVO) VALUES "
            "(15, 'IND15', 115, 1, 1), (16, 'IND16', 116, 1, 1), (17, 'IND17', 117, 1, 1);"
            "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES "
            "(15, 206, 6, 1), (16, 207, 6, 1), (17, 208, 6, 1);")));
        const QStringList todos{"10", "15", "16", "17"};
        // Each size ends a page inside the group of three. The list is 10 and then the group: size
        // 2 splits it after its first member, size 3 after its second, and size 1 after both.
        for (int pagina : {1, 2, 3}) {
            prueba::PaginasDe paginas(pagina);
            frmPrestadoresBusqueda *b = Busqueda();
            QVERIFY(b);
            Buscar(b, 1);
            // Asks for further pages as a view would. The limit of ten keeps the test from hanging
            // if the model went on reporting more; with one row to a page, three further fetches
            // bring the four rows.
            for (int i = 0; i < 10 && b->flgPrestador->model()->canFetchMore({}); ++i)
                b->flgPrestador->model()->fetchMore({});
            // Sorted before comparing, because the order among the three equal names is not what
            // is tested here: each must appear, and once. That 10 comes first is checked
            // separately below.
            QStringList claves = b->Claves();
            std::sort(claves.begin(), claves.end());
            QCOMPARE(claves, todos);
            QCOMPARE(b->flgPrestador->Rows(), 5);
            QCOMPARE(b->Claves().first(), QStringLiteral("10"));
            // Closed within the loop so that the next pass opens a new search, filled with its own
            // page size.
            CerrarTodasLasVentanas();
            prueba::Vaciar();
        }
    }

    // What the rows show, the CUIT's normalised form found again.
    void columnas()
    {
        frmPrestadoresBusqueda *b = Busqueda();
        QVERIFY(b);
        // Until the first search the grid has eight columns with their own captions; a search
        // rebuilds it with nine.
        QCOMPARE(b->flgPrestador->Cols(), 8);
        QCOMPARE(b->flgPrestador->TextMatrix(0, 1), QStringLiteral(" Nro.Prestador"));
        Buscar(b, 1, QStringLiteral("20123456786"));
        QCOMPARE(
            Fila(b->flgPrestador, 0),
            QStringLiteral("Id.| Nombre Usuario| Cod.Sap|  Id Instalación| Cuit|Tipo Pres.|Nombre| Activo| IdentRP"));
        QCOMPARE(Fila(b->flgPrestador, 1), QStringLiteral("10|IND10|110|I-10|20-12345678-6|1|ALVAREZ ANA|Si|1"));
        // The box now holds the hyphenated number written by the first search, and searching with
        // that text must find the same provider.
        b->CmdBuscar->click();
        QCOMPARE(b->Claves(), QStringList{"10"});
        Buscar(b, 1, {}, {}, {}, {}, false);
        QCOMPARE(Fila(b->flgPrestador, 1), QStringLiteral("11|IND11|111||27-22222222-8|1|BENITEZ BETO|No|2"));
        Buscar(b, 3);
        // The name shown is the network's abbreviation, the CUIT is that of the network, and the
        // last column is the network's key. The missing SAP number and installation show as empty
        // cells.
        QCOMPARE(Fila(b->flgPrestador, 1), QStringLiteral("30|RED30|||30-50000001-1|3|REDSUR|Si|7"));
        Buscar(b, 2, {}, QStringLiteral("O'"));
        // An institution has neither a professional nor a network, so its last column holds 0.
        QCOMPARE(b->flgPrestador->TextMatrix(1, 8), QStringLiteral("0"));
    }

    // Every text of the page reads whole in its column (CUITs, names, each
    // caption), at a large desktop font too.
    void columnasSinRecortar()
    {
        const QFont original = QApplication::font();
        QFont grande = original;
        grande.setPointSize(16);
        for (const QFont &letra : {original, grande}) {
            // Set before the window opens, so that the grid works out its column widths with this
            // font.
            QApplication::setFont(letra);
            frmPrestadoresBusqueda *b = Busqueda();
            QVERIFY(b);
            Grilla *g = b->flgPrestador;
            for (int tipo : {1, 2, 3}) {
                // The fixture has no inactive institution or network, so those kinds are searched
                // with the box ticked, and individuals with it unticked.
                Buscar(b, tipo, {}, {}, {}, {}, tipo != 1);
                // Without a data row the loops below would measure nothing but captions and still
                // pass.
                QVERIFY(g->Rows() > 1);
                const QFontMetrics medida(g->font());
                for (int c = 0; c < g->Cols(); ++c) {
                    // Columns of no width or hidden are not shown, so nothing in them can be cut
                    // off.
                    if (g->columnWidth(c) == 0 || g->isColumnHidden(c))
                        continue;
                    // Starts at row 0 to measure the captions as well. The text must be strictly
                    // narrower than its column.
                    for (int r = 0; r < g->Rows(); ++r)
                        QVERIFY2(medida.horizontalAdvance(g->TextMatrix(r, c)) < g->columnWidth(c),
                                 qPrintable(QStringLiteral("%1 (%2)").arg(g->TextMatrix(r, c)).arg(letra.pointSize())));
                }
            }
            b->Unload();
            prueba::Vaciar();
        }
        QApplication::setFont(original);
    }

    // No kind, an invalid CUIT, the clearing picture.
    void sinTipoYCuit()
    {
        frmPrestadoresBusqueda *b = Busqueda();
        QVERIFY(b);
        prueba::GuionMensajes guion;
        QVERIFY(!b->ConstruirGrillaPrestador());
        // For 20-12345678 the weights 5, 4, 3, 2, 7, 6, 5, 4, 3, 2 add up to 148, which leaves 5
        // when divided by 11; 11 less 5 gives check digit 6, so the 9 typed here is wrong.
        b->txtCUIT->setText(QStringLiteral("20123456789"));
        QVERIFY(!b->ConstruirGrillaPrestador());
        // The first message is from the first call. The second call reports the digit and then
        // still the missing kind: a wrong CUIT is emptied and does not end the checks.
        QCOMPARE(guion.textos(),
                 (QStringList{"Debe Cargar el Tipo de Prestador.", "No coincide el digito verificador.  9",
                              "Debe Cargar el Tipo de Prestador."}));
        QCOMPARE(b->txtCUIT->Text(), QString());
        // Leaving the CUIT box with blanks or a wrong number.
        guion.limpiar();
        b->txtCUIT->setText(QStringLiteral("  "));
        // The handler is called directly, so the test does not depend on moving the focus. Blanks
        // count as a missing CUIT, and the box is emptied after the message.
        b->txtCUIT_LostFocus();
        QCOMPARE(guion.textos(), QStringList{"Debe ingresar un CUIT Correcto!"});
        QCOMPARE(b->txtCUIT->Text(), QString());
        // Clearing while the inactive ones are listed ticks the box, which searches without a kind.
        Buscar(b, 1, {}, {}, {}, {}, false);
        guion.limpiar();
        b->BorrarFormulario->click();
        // The message shows that the kind is already cleared when the box is ticked. That search
        // stops there, and the grid is back to its eight starting columns and the caption row.
        QCOMPARE(guion.textos(), QStringList{"Debe Cargar el Tipo de Prestador."});
        QVERIFY(b->chkActivo->isChecked());
        QCOMPARE(b->cboTipoPrestador->ListIndex(), -1);
        QCOMPARE(b->flgPrestador->Cols(), 8);
        QCOMPARE(b->flgPrestador->Rows(), 1);
    }

    // Each hand-off sets the mode and the key and opens the record on the provider.
    void entregas_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<qint32>("clave");
        // The key that the record selects: the professional for an individual, the network for a
        // network provider, and 0 for an institution. It is the value in the grid's last column.
        QTest::addColumn<qint32>("ident");
        QTest::newRow("consultar individual") << "cmdConsultar" << 1 << "Consultar" << 10 << 1;
        QTest::newRow("editar individual") << "cmdEditar" << 1 << "Editar" << 10 << 1;
        QTest::newRow("eliminar individual") << "cmdEliminar" << 1 << "Eliminar" << 10 << 1;
        QTest::newRow("editar institucion") << "cmdEditar" << 2 << "Editar" << 20 << 0;
        QTest::newRow("consultar red") << "cmdConsultar" << 3 << "Consultar" << 30 << 7;
    }
    void entregas()
    {
        QFETCH(QString, boton);
        QFETCH(int, tipo);
        QFETCH(QString, modo);
        QFETCH(qint32, clave);
        QFETCH(qint32, ident);
        frmPrestadoresBusqueda *b = Busqueda();
        QVERIFY(b);
        Buscar(b, tipo);
        prueba::GuionMensajes guion;
        // No row chosen.
        b->findChild<QPushButton *>(boton)->click();
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar un item de la lista"});
        QVERIFY(!b->Cerrada());
        // Drops the refusal just checked, so that the count at the end covers the hand-off alone.
        guion.limpiar();
        b->flgPrestador->setRow(1);
        b->findChild<QPushButton *>(boton)->click();
        QVERIFY(b->Cerrada());
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        QCOMPARE(f->strAccionPrestador, modo);
        QCOMPARE(f->intCodPrestadorABM, clave);
        QCOMPARE(f->PrestadorId, ident);
        QCOMPARE(f->cboTipoPrestador->ListIndex(), tipo - 1);
        // Individuals and networks are chosen from a list whose item data is this key; an
        // institution has no such key to look for.
        if (tipo != 2)
            QCOMPARE(f->cboPrestador->ItemData(f->cboPrestador->ListIndex()), ident);
        // The record keeps the CUIT it was loaded with when editing, and leaves it empty in the
        // other two modes.
        QCOMPARE(f->IntCuit, modo == QLatin1String("Editar") ? f->txtCUIT->Text() : QString());
        if (modo == QLatin1String("Eliminar"))
            QVERIFY(f->CargaComboP);
        // Consultar and Editar fix who the provider is: its kind, its professional or network, and
        // the button for a new one are all disabled.
        if (modo != QLatin1String("Eliminar"))
            QVERIFY(!f->cboPrestador->isEnabled() && !f->cboTipoPrestador->isEnabled() && !f->cmdNuevoRP->isEnabled());
        // The tab buttons work in Editar and are disabled in the other modes. Those with
        // "Convenio" in their names are left out of this check.
        for (QPushButton *p : f->BotonesPestanas())
            if (!p->objectName().contains(QLatin1String("Convenio")))
                QCOMPARE(p->isEnabled(), modo == QLatin1String("Editar"));
        QCOMPARE(guion.cantidad(), 0);
    }

    // The record comes back on every way the search closes but with the main window.
    void cierres()
    {
        // The four ways are the close button, closing the frame, a search that fails, and closing
        // all the windows at once.
        for (int via = 0; via < 4; ++via) {
            frmPrestadoresBusqueda *b = Busqueda();
            QVERIFY(b);
            prueba::GuionMensajes guion;
            switch (via) {
            case 0: b->cmdCerrar->click(); break;
            case 1: QVERIFY(b->Marco()->close()); break;
            case 2:
                // A failing search: the error box, then the record.
                QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE PRESTADOR_RED TO PRESTADOR_RED_X")));
                Buscar(b, 3);
                // Renamed back before anything is compared, so a failed comparison does not leave
                // the table missing for the tests that follow.
                QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE PRESTADOR_RED_X TO PRESTADOR_RED")));
                QCOMPARE(guion.cantidad(), 1);
                break;
            case 3: CerrarTodasLasVentanas(); break;
            }
            prueba::Vaciar();
            // A closed window may still be found until it is deleted, so both outcomes count as
            // closed.
            QVERIFY(!FormularioExistente<frmPrestadoresBusqueda>() ||
                    FormularioExistente<frmPrestadoresBusqueda>()->Cerrada());
            // When all the windows are being closed, the search must not open the record again, or
            // a window would be left behind. In the other three cases it comes back ready for a
            // new provider.
            QCOMPARE(Registro() != nullptr, via != 3);
            if (via != 3)
                QCOMPARE(Registro()->strAccionPrestador, QStringLiteral("Nuevo"));
            CerrarTodasLasVentanas();
            prueba::Vaciar();
        }
    }

    // The record's Buscar gives way to the search.
    void desdeElRegistro()
    {
        // The opposite direction: the record hands over to the search and is no longer on view
        // once the search has opened.
        QVERIFY(AbrirVentana(QStringLiteral("frmPrestadorABM")));
        FormularioExistente<frmPrestadorABM>()->cmdBuscar->click();
        prueba::Vaciar();
        frmPrestadoresBusqueda *b = FormularioExistente<frmPrestadoresBusqueda>();
        QVERIFY(b && b->isVisible());
        QVERIFY(!Registro());
    }

    // Rehabilitation takes the kind of the row and the CUIT row of the provider.
    void rehabilitar()
    {
        frmPrestadoresBusqueda *b = Busqueda();
        QVERIFY(b);
        Buscar(b, 1, {}, {}, {}, {}, false);
        QCOMPARE(b->Claves(), QStringList{"11"});
        // Nothing chosen: nothing happens.
        b->CmdRehabilitarPrestador->click();
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM PRESTADOR WHERE C_PRESTADOR = 11")), QStringLiteral("0"));
        b->flgPrestador->setRow(1);
        // The list now says institution while the chosen row is an individual. Going by the list
        // would leave the individual's own row inactive, which the check on PRESTADOR_INDIVIDUAL
        // would show.
        b->cboTipoPrestador->setListIndex(1);
        prueba::GuionMensajes guion;
        b->CmdRehabilitarPrestador->click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM PRESTADOR WHERE C_PRESTADOR = 11")), QStringLiteral("1"));
        QCOMPARE(Filas(QStringLiteral("SELECT N_ACTIVO FROM PRESTADOR_INDIVIDUAL WHERE C_PRESTADOR = 11")),
                 QStringLiteral("1"));
        // Rows 201 and 202 hold the same number, but provider 11 points to 201. Reactivating by
        // number instead of by key would change 202 too.
        QCOMPARE(Filas(QStringLiteral("SELECT C_CUIT, N_ACTIVO FROM CUIT WHERE C_CUIT IN (201, 202) ORDER BY 1")),
                 QStringLiteral("201|1;202|0"));
        // The box was unticked: it is ticked and searches again (with the kind now chosen).
        QVERIFY(b->chkActivo->isChecked());
        QCOMPARE(b->Claves(), (QStringList{"20", "21"}));
        // An active one: nothing changes.
        b->flgPrestador->setRow(1);
        b->CmdRehabilitarPrestador->click();
        // Four providers are active in the fixture (10, 20, 21 and 30), and 11 makes five.
        // Rehabilitating institution 20, already active, leaves that count alone.
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR WHERE N_ACTIVO = 1")), QStringLiteral("5"));
    }

    // Rehabilitar of an inactive provider another workstation deleted
    // meanwhile: the box of a record deleted elsewhere, nothing written (its
    // subtype and CUIT rows stay inactive), and the list searched again.
    void rehabilitarBorradoAjeno()
    {
        frmPrestadoresBusqueda *b = Busqueda();
        QVERIFY(b);
        Buscar(b, 1, {}, {}, {}, {}, false);
        QCOMPARE(b->Claves(), QStringList{"11"});
        b->flgPrestador->setRow(1);
        b->flgPrestador->setRowSel(1);
        // Deleted after the search and the selection, so the grid still shows a provider that the
        // table no longer has. Only the main row goes; the subtype and CUIT rows remain, to show
        // whether anything is written.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM PRESTADOR WHERE C_PRESTADOR = 11")));
        // Gathers both tables in one text, with the CUIT rows in a fixed order so that it can be
        // compared: at this point "0" for the subtype and "201:0,202:0" for the CUITs.
        const QString otras = QStringLiteral(
            "SELECT (SELECT GROUP_CONCAT(N_ACTIVO) FROM PRESTADOR_INDIVIDUAL WHERE C_PRESTADOR = 11), "
            "(SELECT GROUP_CONCAT(C_CUIT, ':', N_ACTIVO ORDER BY C_CUIT) FROM CUIT WHERE C_CUIT IN (201, 202))");
        const QString antes = Filas(otras);
        prueba::GuionMensajes guion;
        b->CmdRehabilitarPrestador->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Filas(otras), antes);
        QCOMPARE(b->Claves(), QStringList());
    }

    // The copy tables: per kind, filters, and Consultar.
    void copias_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("sap");
        QTest::addColumn<bool>("activo");
        // The whole expected row, or an empty text when the search must find nothing.
        QTest::addColumn<QString>("fila");
        QTest::newRow("individual") << 1 << ""
                                    << ""
                                    << "" << true << "20-12345678-6|501|51|20-12345678-6|1|GOMEZ GABRIEL|Si|900";
        QTest::newRow("individual by CUIT")
            << 1 << "20123456786"
            << ""
            << "" << true << "20-12345678-6|501|51|20-12345678-6|1|GOMEZ GABRIEL|Si|900";
        QTest::newRow("institution") << 2 << ""
                                     << "502"
                                     << "" << true << "30-60000002-7|502|52|30-60000002-7|2|HOSPITAL CENTRAL|Si|0";
        QTest::newRow("institution inactive")
            << 2 << ""
            << ""
            << "" << false << "30-71234567-1|504|54|30-71234567-1|2|SANATORIO VIEJO|No|0";
        // The provider's key 'P3' is not a CUIT. The CUIT column and the last column both show the
        // network's key, which is one.
        QTest::newRow("network") << 3 << ""
                                 << ""
                                 << "53" << true << "P3|503|53|30-50000001-1|3|GRED|Si|30-50000001-1";
        // As in the live search, a filter that is not a number finds nothing and raises no
        // message, here for the provider number as well.
        QTest::newRow("number not a number") << 2 << ""
                                             << "5x"
                                             << "" << true << "";
        QTest::newRow("SAP not a number") << 1 << ""
                                          << ""
                                          << "x" << true << "";
    }
    void copias()
    {
        QFETCH(int, tipo);
        QFETCH(QString, cuit);
        QFETCH(QString, numero);
        QFETCH(QString, sap);
        QFETCH(bool, activo);
        QFETCH(QString, fila);
        QVERIFY(AbrirVentana(QStringLiteral("frmPrestadoresInfo")));
        frmPrestadoresInfo *b = FormularioExistente<frmPrestadoresInfo>();
        QVERIFY(b);
        QCOMPARE(b->flgPrestador->Cols(), 7);
        prueba::GuionMensajes guion;
        b->cboTipoPrestador->setListIndex(tipo - 1);
        b->txtCUIT->setText(cuit);
        b->txtNroPrestador->setText(numero);
        b->txtSap->setText(sap);
        b->chkActivo->setChecked(activo);
        b->CmdBuscar->click();
        QCOMPARE(guion.textos(), QStringList());
        QVERIFY(!b->Cerrada());
        // One column fewer than in the live search: the copies have no installation.
        QCOMPARE(b->flgPrestador->Cols(), 8);
        QCOMPARE(b->flgPrestador->Rows(), fila.isEmpty() ? 1 : 2);
        QCOMPARE(b->cmdConsultar->isEnabled(), !fila.isEmpty());
        if (fila.isEmpty())
            return;
        QCOMPARE(Fila(b->flgPrestador, 1), fila);
        b->flgPrestador->setRow(1);
        b->cmdConsultar->click();
        frmPrestadorABM *f = Registro();
        QVERIFY(f);
        QCOMPARE(f->strAccionPrestador, QStringLiteral("ConsultarGolvar"));
        QVERIFY(!f->BorrarFormulario->isEnabled() && !f->cboTipoPrestador->isEnabled());
        // Unlike the live search, this window stays open behind the record, and its selection goes
        // back to the caption row.
        QVERIFY(b->isVisible() && !b->Cerrada());
        QCOMPARE(b->flgPrestador->Row(), 0);
    }

    // The copy search pages too: the first page at once, the rest on Ctrl+End
    // in name order, and a row of the last page is consulted.
    void copiasPaginas()
    {
        // By name the order is '30-20000000-2', '30-60000002-7', '30-10000000-1', which differs
        // from the order by key, so the test tells the two apart. The inactive institution 504 is
        // left out.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO GOLVAR_PRESTADOR (GOLVAR_C_PRESTADOR, N_NRO_PRESTADOR, N_NRO_SAP, N_TIPO_PRESTADOR, N_ACTIVO) "
            "VALUES ('30-10000000-1', '505', 55, 2, 1), ('30-20000000-2', '506', 56, 2, 1);"
            "INSERT INTO GOLVAR_PRESTADOR_INSTITUCION (GOLVAR_C_PRESTADOR, D_DENOMINACION) VALUES "
            "('30-10000000-1', 'ZZZ CLINICA'), ('30-20000000-2', 'AAA CLINICA');"
            "INSERT INTO GOLVAR_CUIT (GOLVAR_D_NRO_CUIT) VALUES ('30-10000000-1'), ('30-20000000-2');")));
        prueba::PaginasDe paginas(1);
        QVERIFY(AbrirVentana(QStringLiteral("frmPrestadoresInfo")));
        frmPrestadoresInfo *b = FormularioExistente<frmPrestadoresInfo>();
        QVERIFY(b);
        b->cboTipoPrestador->setListIndex(1);
        b->CmdBuscar->click();
        QCOMPARE(b->Claves(), QStringList{"30-20000000-2"});
        b->flgPrestador->setFocus();
        QTest::keyClick(b->flgPrestador, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(b->Claves(), (QStringList{"30-20000000-2", "30-60000002-7", "30-10000000-1"}));
        QCOMPARE(Fila(b->flgPrestador, 3), QStringLiteral("30-10000000-1|505|55|30-10000000-1|2|ZZZ CLINICA|Si|0"));
        b->flgPrestador->setRow(3);
        b->cmdConsultar->click();
        QVERIFY(Registro());
        QCOMPARE(Registro()->strAccionPrestador, QStringLiteral("ConsultarGolvar"));
    }

    // A button that is disabled ignores click(), so the second message also shows that Consultar
    // is enabled before any list exists and checks the selection itself.
    void copiasSinTipo()
    {
        QVERIFY(AbrirVentana(QStringLiteral("frmPrestadoresInfo")));
        frmPrestadoresInfo *b = FormularioExistente<frmPrestadoresInfo>();
        prueba::GuionMensajes guion;
        b->CmdBuscar->click();
        b->cmdConsultar->click();
        QCOMPARE(guion.textos(),
                 (QStringList{"Debe Cargar el Tipo de Prestador.", "Debe seleccionar un item de la lista"}));
    }
};

// Creates the application object before the test object, which the QMainWindow member needs. The
// moc file is included below because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestPrestadoresBusqueda)
#include "test_prestadores_busqueda.moc"

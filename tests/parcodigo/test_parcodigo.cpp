/*
 * Runs a pair of linked combos, one for codes and one for descriptions, against a test database,
 * and checks what searching, choosing, looking up and verifying a code do to both. One small
 * catalogue is loaded once and shared by the tests, which read it without changing it. Before
 * using the widgets a test builds settings for one of two tables and has a fresh window made from
 * them. Expected lists are compared as text joined with bars, so both the content and the order of
 * the rows count.
 */
#include "services/shared/parcodigo.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/ui/combo.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QAbstractItemView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace vrd;

namespace {

// Diagnoses: "A010" and "A01" (the longer one listed first by the fixture's
// order), texts with LIKE's wildcards and a quote; practices: one code under
// two ids.
const QString kCatalogo = QStringLiteral(
    "DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA;"
    "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
    "(1, 'A010', 'FIEBRE TIFOIDEA'), (1, 'A01', 'FIEBRE'), (1, 'B%1', 'CIEN POR CIENTO'),"
    "(1, 'B_2', 'GUION BAJO'), (1, 'BX2', 'EQUIS'), (1, 'C''3', 'COMILLA O''BRIEN'), (2, 'D04', 'OTRO TIPO');"
    "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
    "(1, '420101', 'CONSULTA'), (1, '660001', 'HEMOGRAMA'), (2, '660001', 'HEMOGRAMA');");

// No condition on ni_coddiagno is set, so D04, the one row of type 2, is listed with the others.
// The descending order puts A010 before A01, which makes a lookup that simply took the first
// prefix match for "A01" choose the wrong row.
ConfigParCodigo Diagnosticos()
{
    ConfigParCodigo c;
    c.fuente.tablas = QStringLiteral("DIAGNOSTICO");
    c.fuente.campos = QStringLiteral("vch_coddiagnostico, vch_descripdiagnostico, ni_coddiagno");
    c.fuente.columnaCodigo = QStringLiteral("vch_coddiagnostico");
    c.fuente.columnaDescripcion = QStringLiteral("vch_descripdiagnostico");
    c.fuente.orden = QStringLiteral("vch_coddiagnostico DESC");
    c.catalogo = {QStringLiteral("DIAGNOSTICO"),
                  QStringLiteral("vch_coddiagnostico"),
                  QStringLiteral("vch_descripdiagnostico"),
                  QStringLiteral("ni_coddiagno"),
                  QString(),
                  {}};
    return c;
}

// The list source uses the alias P while the catalogue entry names the bare table and columns, so
// a condition added to the source must be written with "P.". Ordering by id after code fixes the
// places of the two 660001 rows: id 1 at position 1 and id 2 at position 2 of the full list. Tests
// rely on those positions.
ConfigParCodigo Practicas()
{
    ConfigParCodigo c;
    c.fuente.tablas = QStringLiteral("PRACTICA AS P");
    c.fuente.campos = QStringLiteral("P.vch_codprestacion, P.vch_descripprestacion, P.ni_codpresta");
    c.fuente.columnaCodigo = QStringLiteral("P.vch_codprestacion");
    c.fuente.columnaDescripcion = QStringLiteral("P.vch_descripprestacion");
    c.fuente.orden = QStringLiteral("P.vch_codprestacion, P.ni_codpresta");
    c.catalogo = {QStringLiteral("PRACTICA"),
                  QStringLiteral("vch_codprestacion"),
                  QStringLiteral("vch_descripprestacion"),
                  QStringLiteral("ni_codpresta"),
                  QString(),
                  {}};
    return c;
}

// An empty list gives an empty string, which is what the rows that expect no match compare with.
QString Lista(Combo *c)
{
    QStringList r;
    for (int i = 0; i < c->ListCount(); ++i)
        r << c->List(i);
    return r.join(QLatin1Char('|'));
}

} // namespace

// The widget pointers are valid only after Armar, and each call replaces them, so a test must not
// keep one from before a second call. The database is shared by the whole run, the window is not.
class TestParCodigo : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Owned here and deleted by hand, in Armar and at the end of the run; the combos and buttons
    // go with it as its children.
    QWidget *m_ventana = nullptr;
    Combo *m_codigo = nullptr, *m_descripcion = nullptr;
    QToolButton *m_busca0 = nullptr, *m_busca1 = nullptr;
    ParCodigo *m_par = nullptr;

    // Builds a new window so that no text, choice or settings leak from one data row to the next.
    // It needs m_base, so it can run only after initTestCase. Deleting the null pointer on the
    // first call does nothing.
    void Armar(const ConfigParCodigo &c)
    {
        delete m_ventana;
        m_ventana = new QWidget;
        auto *capa = new QVBoxLayout(m_ventana);
        m_codigo = new Combo(m_ventana);
        m_descripcion = new Combo(m_ventana);
        m_busca0 = ParCodigo::CrearBotonBusqueda(m_ventana, QStringLiteral("CmdBusca0"));
        m_busca1 = ParCodigo::CrearBotonBusqueda(m_ventana, QStringLiteral("CmdBusca1"));
        for (QWidget *w : {static_cast<QWidget *>(m_codigo), static_cast<QWidget *>(m_busca0),
                           static_cast<QWidget *>(m_descripcion), static_cast<QWidget *>(m_busca1)})
            capa->addWidget(w);
        m_par = new ParCodigo(m_ventana, m_codigo, m_descripcion, m_busca0, m_busca1, c);
        const QString cadena = m_base->cadenaConexion();
        // The connection string is captured by value because the function is called after this
        // method has returned.
        m_par->cadenaConexion = [cadena] { return cadena; };
        m_ventana->show();
    }

private Q_SLOTS:
    // Qt Test calls this once before the other tests and skips them if a check here fails, so they
    // can use m_base without testing it.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("parcodigo"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(kCatalogo));
    }
    // The last window is deleted here, before m_base, which lives until the test object itself is
    // destroyed.
    void cleanupTestCase() { delete m_ventana; }

    // Both buttons: what was typed is matched literally, by code prefix (0) or
    // anywhere in the description (1); the first entry is chosen in both lists.
    void busqueda_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigos");
        QTest::addColumn<QString>("descripciones");
        // Expected order is descending but not by byte value, where B_2 would come before BX2 and
        // B%1; it depends on the collation of the test database.
        QTest::newRow("codigo vacio: todo") << 0 << ""
                                            << "D04|C'3|BX2|B%1|B_2|A010|A01"
                                            << "OTRO TIPO|COMILLA O'BRIEN|EQUIS|CIEN POR CIENTO|GUION BAJO|"
                                               "FIEBRE TIFOIDEA|FIEBRE";
        QTest::newRow("prefijo") << 0 << "A01"
                                 << "A010|A01"
                                 << "FIEBRE TIFOIDEA|FIEBRE";
        // "01" occurs inside both A010 and A01 but starts neither, so a code search that matched
        // anywhere would fail here.
        QTest::newRow("no es prefijo") << 0 << "01"
                                       << ""
                                       << "";
        // Read as a wildcard, "B%" would also bring B_2 and BX2.
        QTest::newRow("porcentaje literal") << 0 << "B%"
                                            << "B%1"
                                            << "CIEN POR CIENTO";
        // As a wildcard the underscore would stand for one character and let B%1 and BX2 through.
        QTest::newRow("guion bajo literal") << 0 << "B_"
                                            << "B_2"
                                            << "GUION BAJO";
        QTest::newRow("comilla") << 0 << "C'"
                                 << "C'3"
                                 << "COMILLA O'BRIEN";
        // Pasted into the SQL text, the quote would close the literal and the OR would hold for
        // every row; taken as plain text it is the prefix of no code.
        QTest::newRow("inyeccion") << 0 << "x' OR '1'='1"
                                   << ""
                                   << "";
        QTest::newRow("descripcion en cualquier parte") << 1 << "TIFO"
                                                        << "A010"
                                                        << "FIEBRE TIFOIDEA";
        QTest::newRow("descripcion con comilla") << 1 << "O'B"
                                                 << "C'3"
                                                 << "COMILLA O'BRIEN";
        // No description contains a percent sign, the nearest being "CIEN POR CIENTO" in words, so
        // a literal match finds nothing while a wildcard would find all seven rows.
        QTest::newRow("descripcion porcentaje") << 1 << "%"
                                                << ""
                                                << "";
    }
    // Types into one combo and presses its own button, then checks both lists, since either search
    // fills the two together. With no rows, the index must be -1 and the typed text must be gone
    // from both combos.
    void busqueda()
    {
        QFETCH(int, indice);
        QFETCH(QString, texto);
        QFETCH(QString, codigos);
        QFETCH(QString, descripciones);
        Armar(Diagnosticos());
        // Created before the click so that a message raised by the search is counted; a search
        // that finds nothing must stay silent too.
        prueba::GuionMensajes guion;
        (indice == 0 ? m_codigo : m_descripcion)->setText(texto);
        (indice == 0 ? m_busca0 : m_busca1)->click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Lista(m_codigo), codigos);
        QCOMPARE(Lista(m_descripcion), descripciones);
        const int elegido = codigos.isEmpty() ? -1 : 0;
        QCOMPARE(m_codigo->ListIndex(), elegido);
        QCOMPARE(m_descripcion->ListIndex(), elegido);
        // The first field of the expected list is the chosen description: "FIEBRE TIFOIDEA|FIEBRE"
        // gives "FIEBRE TIFOIDEA".
        if (elegido == 0)
            QCOMPARE(m_descripcion->Text(), descripciones.section(QLatin1Char('|'), 0, 0));
        else
            QCOMPARE(m_codigo->Text() + m_descripcion->Text(), QString());
        // The fixture inserts seven diagnoses, so the count shows that no typed text, quotes
        // included, removed or added a row.
        QCOMPARE(QString::number(m_base->fila(QStringLiteral("SELECT COUNT(*) FROM DIAGNOSTICO")).value(0).toInt()),
                 QStringLiteral("7"));
    }

    // After the magnifier the description list drops down only when there is
    // a choice left to make: one row found and chosen keeps it closed, so the
    // clerk's next key or click (Alt+A) goes where he meant.
    void listaTrasLaLupa_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("eleccion");
        QTest::addColumn<bool>("abierta");
        // "4201" is the prefix of 420101 alone, while "660" below finds 660001 twice, under ids 1
        // and 2.
        QTest::newRow("una fila, elegida") << "4201" << 0 << false;
        QTest::newRow("dos filas") << "660" << 0 << true;
        // The same single row, but -1 leaves it unchosen, so a choice is still pending and the
        // list must open.
        QTest::newRow("una fila sin elegir") << "4201" << -1 << true;
    }
    void listaTrasLaLupa()
    {
        QFETCH(QString, codigo);
        QFETCH(int, eleccion);
        QFETCH(bool, abierta);
        ConfigParCodigo c = Practicas();
        c.eleccionTrasLlenar = eleccion;
        Armar(c);
        prueba::GuionMensajes guion;
        m_codigo->setText(codigo);
        m_busca0->click();
        // Lets pending events run, so that the popup's state is settled before its visibility is
        // read.
        QCoreApplication::processEvents();
        QCOMPARE(m_descripcion->view()->isVisible(), abierta);
        m_descripcion->hidePopup();
        QCOMPARE(guion.cantidad(), 0);
    }

    // Item data, the lists kept on one position, and the settings of a fill.
    void lista()
    {
        ConfigParCodigo c = Practicas();
        Armar(c);
        // The code combo is still empty, and an empty prefix matches all three practices.
        m_par->ArmarCombo(0);
        QCOMPARE(Lista(m_codigo), QStringLiteral("420101|660001|660001"));
        // The id is the only thing that tells the two 660001 entries apart.
        QCOMPARE(m_codigo->ItemData(1), 1);
        QCOMPARE(m_codigo->ItemData(2), 2);
        // Moving either list must move the other, so one direction is tried here and the opposite
        // one just below.
        m_descripcion->setListIndex(2);
        QCOMPARE(m_codigo->ListIndex(), 2);
        m_codigo->setListIndex(0);
        QCOMPARE(m_descripcion->Text(), QStringLiteral("CONSULTA"));
        // A fixed filter with its own bound value, and no entry chosen after the fill.
        c.fuente.condicion = QStringLiteral("P.ni_codpresta = ?");
        c.fuente.parametros = {2};
        c.eleccionTrasLlenar = -1;
        m_par->setConfig(c);
        // The earlier choice left 420101 in the code combo, and typed text filters the fill as
        // well. Together with the condition on id 2 it would match nothing, since 420101 has id 1.
        m_codigo->setText(QString());
        m_par->ArmarCombo(0);
        QCOMPARE(Lista(m_codigo), QStringLiteral("660001"));
        QCOMPARE(m_codigo->ListIndex(), -1);
        QCOMPARE(m_codigo->Text(), QString());
        // Every row whatever was typed.
        c.fuente.condicion.clear();
        c.fuente.parametros.clear();
        c.fuente.todas = true;
        m_par->setConfig(c);
        // "nada" starts no code, so getting all three rows shows that the typed text was ignored.
        m_codigo->setText(QStringLiteral("nada"));
        m_par->ArmarCombo(0);
        QCOMPARE(m_codigo->ListCount(), 3);
    }

    // An edit's lookup chooses the row's own code, never a longer one listed first.
    void mostrarCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("A01 tras A010") << "A01" << 0 << "FIEBRE";
        QTest::newRow("A010") << "A010" << 0 << "FIEBRE TIFOIDEA";
        // "A0" is a prefix of A010 but no code in itself: the text stays as given, nothing is
        // chosen and the description is empty. The call still returns true, because finding no row
        // is not a failure.
        QTest::newRow("ya no esta en el catalogo") << "A0" << 0 << "";
    }
    void mostrarCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descripcion);
        Armar(Diagnosticos());
        QVERIFY(m_par->MostrarCodigo(codigo));
        QCOMPARE(m_codigo->Text(), codigo);
        QCOMPARE(m_descripcion->Text(), descripcion);
        QCOMPARE(m_codigo->ListIndex() >= 0, !descripcion.isEmpty());
    }
    // Both ids share one code, so only the id can decide. The list holds just the two 660001 rows
    // here, which puts id 2 at position 1, not at 2 as in the full list.
    void mostrarCodigoPorId()
    {
        Armar(Practicas());
        QVERIFY(m_par->MostrarCodigo(QStringLiteral("660001"), 2));
        QCOMPARE(m_codigo->ListIndex(), 1);
        QCOMPARE(m_codigo->ItemData(1), 2);
        QVERIFY(m_par->MostrarCodigo(QStringLiteral("660001"), 1));
        QCOMPARE(m_codigo->ListIndex(), 0);
    }

    // The check and the id written: the chosen entry's item data, a typed
    // code takes the checked row's id or is refused, as the settings say.
    void verificacion_data()
    {
        QTest::addColumn<bool>("conDescripcion");
        QTest::addColumn<bool>("idDelCatalogo");
        QTest::addColumn<int>("elegir");     // entry to choose after the search, -1 type
        QTest::addColumn<QString>("codigo"); // typed when elegir is -1
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<int>("id"); // -1: nothing to write
        // Positions refer to the full practice list: 2 is 660001 with id 2, and 1 in the next row
        // is 660001 with id 1. The next row also turns idDelCatalogo off, which makes no
        // difference once an entry has been chosen.
        QTest::newRow("elegida, id 2") << true << true << 2 << ""
                                       << "" << true << 2;
        QTest::newRow("elegida, id 1") << true << false << 1 << ""
                                       << "" << true << 1;
        QTest::newRow("tecleada, toma el id del catalogo") << true << true << -1 << "420101"
                                                           << "CONSULTA" << true << 1;
        // The code exists, yet there is no id to write: nothing was chosen, and the settings do
        // not allow taking it from the catalogue.
        QTest::newRow("tecleada, rechazada") << false << false << -1 << "420101"
                                             << "" << true << -1;
        // HEMOGRAMA belongs to 660001, so with the description checked the pair matches no row.
        // The next row has the same texts with that check off, and 420101 passes with id 1.
        QTest::newRow("descripcion ajena") << true << true << -1 << "420101"
                                           << "HEMOGRAMA" << false << -1;
        QTest::newRow("solo codigo") << false << true << -1 << "420101"
                                     << "HEMOGRAMA" << true << 1;
        QTest::newRow("no existe") << false << true << -1 << "999"
                                   << "" << false << -1;
        QTest::newRow("inyeccion") << true << true << -1 << "x' OR '1'='1"
                                   << "x' OR '1'='1" << false << -1;
    }
    void verificacion()
    {
        QFETCH(bool, conDescripcion);
        QFETCH(bool, idDelCatalogo);
        QFETCH(int, elegir);
        QFETCH(QString, codigo);
        QFETCH(QString, descripcion);
        QFETCH(bool, existe);
        QFETCH(int, id);
        ConfigParCodigo c = Practicas();
        c.verificaDescripcion = conDescripcion;
        c.idDelCatalogo = idDelCatalogo;
        Armar(c);
        m_par->ArmarCombo(0);
        if (elegir >= 0) {
            m_codigo->setListIndex(elegir);
        } else {
            // The fill may already have chosen an entry, whose item data would hide what happens
            // with a code that was only typed.
            m_par->Vaciar();
            m_codigo->setText(codigo);
            m_descripcion->setText(descripcion);
        }
        prueba::GuionMensajes guion;
        const VerificacionCodigo v = m_par->ValidarCodigo();
        QCOMPARE(guion.cantidad(), 0);
        // A failed read is kept apart from a code that does not exist, so the rows expecting false
        // in existe must get it from a completed query.
        QVERIFY(!v.fallo);
        QCOMPARE(v.existe, existe);
        // An empty optional means there is nothing to write; it is turned into -1 to match the id
        // column, which works because no fixture id is negative.
        const std::optional<qint32> escrito = m_par->IdParaGuardar(v);
        QCOMPARE(escrito.has_value() ? *escrito : -1, id);
    }

    // A failed read is reported once and the window clears what it clears.
    void busquedaFallida()
    {
        ConfigParCodigo c = Diagnosticos();
        // Only the list source names a missing table; the catalogue entry is left as it was.
        c.fuente.tablas = QStringLiteral("NO_EXISTE");
        Armar(c);
        m_par->ArmarCombo(0);
        m_codigo->setText(QStringLiteral("A"));
        bool limpiada = false;
        m_par->AlFallarBusqueda = [&] { limpiada = true; };
        prueba::GuionMensajes guion;
        // The answer has to be in place before the search, which raises its message while
        // ArmarCombo is running.
        guion.responder(vbCancel);
        QVERIFY(!m_par->ArmarCombo(0));
        QVERIFY(limpiada);
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("DETALLE TECNICO")));
    }
};

// Qt Test's main creates the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestParCodigo)
#include "test_parcodigo.moc"

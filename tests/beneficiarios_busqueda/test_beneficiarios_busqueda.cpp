/*
 * Drives the two beneficiary search windows, the list and the general search, against a test
 * database filled once at the start, and checks the rows, status line, paging buttons and message
 * boxes that result. A test opens a window, writes criteria, clicks Buscar and reads the grid. A
 * page is there when the click returns, while the exact count of a broad search comes later from a
 * counting thread that the tests can hold back. Chosen rows are then handed over to substitute
 * service windows, whose controls are compared with the cells. Database changes last for the whole
 * run, so the order of the tests matters.
 */
#include "beneficiaries/copiaafiliado.h"
#include "beneficiaries/frmafiliadobusquedagral.h"
#include "beneficiaries/frmprestadorafiliadoabm.h"
#include "beneficiaries/frmprestadorafiliadobusqueda.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/cuentaaparte.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/capturas.h"
#include "tests/support/guion.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSemaphore>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>
#include <QtTest>

#include <optional>

using namespace vrd;

namespace vrd {
// A service window's beneficiary block and nothing else: the hand-over's target.
class Sustituto : public VentanaMdi {
    Q_OBJECT
    Q_PROPERTY(QString strAccion MEMBER strAccion)
    Q_PROPERTY(QString Accion MEMBER Accion)
public:
    // Builds the block's controls under the names in bloque. The sex indexes expected in
    // traspaso_data rest on the order of the items added here: "F" is 0 and "M" is 1.
    Sustituto()
    {
        auto *capa = new QVBoxLayout(this);
        // Names a control and adds it to the layout in one step. The assignment inside each call
        // sets the member pointer, so all nine pointers declared below are set when the
        // constructor ends.
        auto crear = [&](QWidget *w, const QString &nombre) {
            w->setObjectName(nombre);
            capa->addWidget(w);
        };
        crear(cboBeneficio = new CajaTexto(this), bloque::Beneficio);
        crear(TxtParentesco = new CajaTexto(this), bloque::Parentesco);
        crear(cboSexo = new Combo(this), bloque::Sexo);
        crear(TxtFechaAlt = CajaMascara::Fecha(this), bloque::Fecha);
        crear(CboApeNom = new CajaTexto(this), bloque::ApeNom);
        crear(cboTipoDoc = new Combo(this), bloque::TipoDoc);
        crear(txtNroDoc = new CajaTexto(this), bloque::NroDoc);
        crear(ImageFechaAfi = new QToolButton(this), bloque::ImagenFecha);
        crear(CmdBusca = new QToolButton(this), bloque::Busca);
        cboSexo->AddItem(QStringLiteral("F"));
        cboSexo->AddItem(QStringLiteral("M"));
        // The hand-over picks among these three texts. In traspaso_data a cell " LC ", with its
        // spaces, finds "LC" in some targets and no type at all in others.
        for (const char *t : {"DNI", "LC", "LE"})
            cboTipoDoc->AddItem(QString::fromLatin1(t));
    }
    // The controls are Qt children of the window, which deletes them; the public pointers let the
    // tests read and set them directly.
    CajaTexto *cboBeneficio, *TxtParentesco, *CboApeNom, *txtNroDoc;
    Combo *cboSexo, *cboTipoDoc;
    CajaMascara *TxtFechaAlt;
    QToolButton *ImageFechaAfi, *CmdBusca;
    // strAccion is the window's current mode, and Accion keeps the mode it had before a transfer
    // was handed over, as registroGuardadoYTraslado checks. Both are Qt properties, so code that
    // knows just a VentanaMdi can read and write them by name.
    QString strAccion = QStringLiteral("Nuevo");
    QString Accion;
    // A test sets this to say that a stored record is on screen. The MuestraRegistro function
    // installed by ComoDestino returns it, and the Nuevo function clears it.
    bool guardado = false;
    // Counts the runs of the Nuevo function installed by ComoDestino, so a test can tell that it
    // ran once, or not at all.
    int nuevos = 0;
    // Static because a test sets it before the window it acts on is opened; init puts it back to
    // false before the next test.
    static inline bool cerrarSinPrestador = false;

protected:
    // With cerrarSinPrestador set, the window unloads itself as soon as it is activated, so a
    // hand-over is left without its target. destinoQueSeCierra depends on this.
    void AlActivar() override
    {
        if (cerrarSinPrestador)
            Unload();
    }
};

// A second service window, for two openers of the general search.
class Sustituto2 : public Sustituto {
    Q_OBJECT
};
} // namespace vrd

namespace {
// The tests reach these names by position: in traspaso_data, 0 to 4 are amb, inter, psa, psi and
// tra. A change in the order would send the expected results to the wrong target.
const QStringList kDestinos = {"frmPrestacionesAmbulatorioABM", "frmPrestacionesInternacionABM",
                               "frmPsiquiatriaAmbulatorioABM", "frmPsiquiatriaInternacionABM", "frmTraslado"};

// Gives the rows found as "benefit/kinship", such as "100000000001/00". The result is sorted as
// text, so a comparison does not depend on the grid's own order, and an expected list must be
// written in sorted order to match.
QStringList Pares(const Grilla *g)
{
    QStringList f;
    // Row 0 holds the captions, so rows of data start at 1. A search without matches leaves Rows()
    // at 1 and gives an empty list.
    for (int i = 1; i < g->Rows(); ++i)
        f << g->TextMatrix(i, 0) + QLatin1Char('/') + g->TextMatrix(i, 1);
    f.sort();
    return f;
}

// The program's counting thread held by a count of the test's own until
// Soltar: the counts asked for meanwhile wait behind it, as behind a long one.
class CuentasOcupadas {
public:
    // Returns once the counting thread is inside the held count: the function passed to
    // ContarAparte releases dentro on that thread, and the last line here waits for it. A count
    // asked for after the constructor is therefore sure to queue behind this one.
    explicit CuentasOcupadas(const QString &cadena)
    {
        // The semaphores live as long as the count that waits on them: the
        // thread may still be leaving one when the test goes on.
        ContarAparte(
            cadena, m_vigente,
            [estado = m_estado](Conexion &) {
                // dentro tells the test that the thread has arrived, and salida then blocks the
                // thread until Soltar releases it. The 0 returned goes to a callback that ignores
                // it.
                estado->dentro.release();
                estado->salida.acquire();
                return qint64(0);
            },
            [](std::optional<qint64>, const ErrorVrd &) {});
        m_estado->dentro.acquire();
    }
    // A failed check returns from the test at once. The thread still has to be let go then, or the
    // counts of later tests would wait behind this one for good.
    ~CuentasOcupadas() { Soltar(); }
    void Soltar()
    {
        // A test may call Soltar itself before the destructor does. The flag keeps it to one
        // release, for the one acquire on the counting thread.
        if (!m_soltada)
            m_estado->salida.release();
        m_soltada = true;
    }

private:
    struct Estado {
        QSemaphore dentro, salida;
    };
    // This and m_estado are created where they are declared, so both exist before the
    // constructor's body hands them to ContarAparte.
    std::shared_ptr<int> m_vigente = std::make_shared<int>(0);
    std::shared_ptr<Estado> m_estado = std::make_shared<Estado>();
    bool m_soltada = false;
};

// Whether every count asked for so far has run and been handed back: a count
// asked for now comes back after them.
bool CuentasAlDia(const QString &cadena)
{
    // Queues an empty count behind the others and waits for its callback to set vuelta. qWaitFor
    // handles events meanwhile, so the callbacks of earlier counts are delivered as well. The
    // answer is false if nothing comes back in 10 seconds.
    auto vigente = std::make_shared<int>(0);
    bool vuelta = false;
    ContarAparte(
        cadena, vigente, [](Conexion &) { return qint64(0); },
        [&vuelta](std::optional<qint64>, const ErrorVrd &) { vuelta = true; });
    return QTest::qWaitFor([&] { return vuelta; }, 10000);
}

// Registers T under a window name and takes the standard hand-over rule for that name and origin,
// replacing two parts of it: how to tell that a stored record is shown, and what Nuevo does. The
// casts to Sustituto require T to be Sustituto or derived from it.
template <class T>
void ComoDestino(const QString &nombre, OrigenTraspaso origen)
{
    RegistrarVentana<T>(nombre);
    ReglaTraspaso r = ReglaEstandar(nombre, origen);
    r.MuestraRegistro = [](VentanaMdi &v) { return static_cast<Sustituto &>(v).guardado; };
    // Leaves the window as after a real "new record": nothing stored on screen and the mode
    // "Nuevo". nuevos records the run for the test.
    r.Nuevo = [](VentanaMdi &v) {
        auto &s = static_cast<Sustituto &>(v);
        s.guardado = false;
        s.strAccion = QStringLiteral("Nuevo");
        ++s.nuevos;
    };
    RegistrarTraspaso(r);
}

// One name gets a separate rule for each origin, because the same cell can give different results
// there: a sex cell "f" selects index 0 when it comes from the list and 1 when it comes from the
// general search. The other names use one rule for both origins.
void RegistrarSustituto(const QString &nombre)
{
    if (nombre == QLatin1String("frmPrestacionesInternacionABM")) {
        ComoDestino<Sustituto>(nombre, OrigenTraspaso::Lista);
        ComoDestino<Sustituto>(nombre, OrigenTraspaso::BusquedaGeneral);
    } else {
        ComoDestino<Sustituto>(nombre, OrigenTraspaso::Ambos);
    }
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, and the database is filled
// just once, in initTestCase. editar gives an active beneficiary the type "DNI", so tests that
// expect 123 matches for "DNI" have to stand before it. Windows and the values set in init start
// anew for each test and each data row.
class TestBeneficiariosBusqueda : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // One main window serves the whole run. Tests that depend on painting, activation or real
    // window sizes show it first.
    QMainWindow m_principal;
    // Owned by m_principal as its child. menuContextual looks at its visibility to tell whether a
    // right click opened a menu.
    QMenu *m_popup = nullptr;

    // Opens the list by its registered name. The result is null when the opening is refused, which
    // sinDerechos relies on; other tests take the window as given.
    FrmPrestadorAfiliadoBusqueda *Lista()
    {
        if (!AbrirVentana(QStringLiteral("FrmPrestadorAfiliadoBusqueda")))
            return nullptr;
        return FormularioExistente<FrmPrestadorAfiliadoBusqueda>();
    }
    // origen is the name of the window that opens the search, and so the target of its Seleccionar
    // button. It is left empty by tests that just search. The result is null when the opening is
    // refused.
    frmAfiliadoBusquedaGral *General(const QString &origen = QString())
    {
        return AbrirBusquedaGeneral(origen) ? FormularioExistente<frmAfiliadoBusquedaGral>() : nullptr;
    }
    // Writes all six criteria, in the order benefit, kinship, document type, number, name,
    // provider box. QStringList::value gives an empty string past the end, so a short list also
    // clears what it leaves out, and {} clears everything.
    static void Criterios(BusquedaAfiliados *f, const QStringList &c)
    {
        f->TxtBeneficio->setText(c.value(0));
        f->TxtParentesco->setText(c.value(1));
        // The type goes back to no choice first. Text is then set just for a type that was given,
        // so an empty criterion leaves the combo without a choice instead of looking for an empty
        // item.
        f->CboTipoDoc->setListIndex(-1);
        if (!c.value(2).isEmpty())
            f->CboTipoDoc->setText(c.value(2));
        f->TxtNroDoc->setText(c.value(3));
        f->TxtApeNom->setText(c.value(4));
        f->ChkxPrestador->setChecked(c.value(5) == QLatin1String("1"));
    }
    // Chooses the grid row of a pair, as a click does.
    static void Elegir(Grilla *g, const QString &par)
    {
        // Compares in the same "benefit/kinship" form that Pares gives, starting after the
        // captions, and stops at the first match.
        for (int i = 1; i < g->Rows(); ++i)
            if (g->TextMatrix(i, 0) + QLatin1Char('/') + g->TextMatrix(i, 1) == par) {
                g->setRow(i);
                return;
            }
        // QFAIL marks the test as failed but returns from this helper alone; the lines after the
        // call in the test still run.
        QFAIL(qPrintable(QStringLiteral("sin fila ") + par));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("benef_busqueda"), prueba::OpcionesBase{true});
        // When initTestCase fails, Qt Test does not run the test functions, so the database's own
        // error text is given here as the reason.
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // Each person stands for a case. 1 and 2 share a benefit, 3 has "%" and "_" in the name, 4
        // is inactive, and 5 has no document or birth date. 6 has the number 123, which is how 3's
        // number begins. 7 and 8 are alike and have no data, and 7 is tied to no benefit. 9 has
        // accented letters and a NULL provider flag. The doubled quote in 2's name is a single
        // quote once stored.
        QString sql = QStringLiteral(
            "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, fecha_nacimiento, "
            "sexo) VALUES (1, 'GOMEZ ANA', 'DNI', 12345678, '1980-05-17', 'F'),"
            "(2, 'PEREZ O''NEIL', 'LC', 345, '1970-01-01', 'M'), (3, 'LOPEZ 50% _X', 'DNI', 1234, '1990-01-02', 'M'),"
            "(4, 'GOMEZ INACTIVO', 'DNI', 123, '2000-01-01', 'F'), (5, 'RUIZ NULO', NULL, NULL, NULL, 'M'),"
            "(6, 'SOSA DOC', 'DNI', 123, '1985-03-04', 'F'), (7, 'SIN DATOS', NULL, NULL, NULL, 'F'),"
            "(8, 'SIN DATOS', NULL, NULL, NULL, 'F'), (9, 'ÑANDÚ ÁVILA', 'LE', 987654321, '2001-12-31', 'F');"
            "INSERT INTO BENEFICIO (id_beneficio, ni_alta_por_presta, ni_activo) VALUES ('600000000005', 1, 1);"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, ni_activo) VALUES "
            "('600000000005', '00', 8, 1, 1);"
            "INSERT INTO BENEFICIO (id_beneficio, ni_alta_por_presta, ni_activo) VALUES ('100000000001', 1, 1),"
            "('100000000002', 1, 1), ('200000000001', 1, 1), ('100000000003', 1, 1), ('100000000004', 1, 1);"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, ni_activo) VALUES "
            "('100000000001', '00', 1, 1, 1), ('100000000001', '01', 2, 0, 1), ('100000000002', '00', 3, 1, 1),"
            "('200000000001', '00', 4, 1, 0), ('100000000003', '00', 5, 1, 1), ('100000000004', '02', 6, 1, 1);"
            "INSERT INTO BENEFICIO (id_beneficio, ni_alta_por_presta, ni_activo) VALUES ('700000000001', 0, 1);"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, ni_activo) VALUES "
            "('700000000001', '03', 9, NULL, 1);");
        // 120 beneficiaries under benefit numbers that begin with "3".
        QStringList personas, beneficios, afiliados;
        // These become persons 100 to 219, all active, of type "DNI" and with provider flag 0. A
        // search by "DNI" thus matches these 120 and the persons 1, 3 and 6, which makes the 123
        // that several tests expect.
        for (int i = 0; i < 120; ++i) {
            // Pads i to eleven digits after the "3": 49 gives "300000000049". Text order and
            // number order then agree, and the paging tests can read a row's position off its
            // benefit number.
            const QString b = QStringLiteral("3%1").arg(i, 11, 10, QLatin1Char('0'));
            personas << QStringLiteral("(%1, 'PAGINA %2', 'DNI', %3, '1960-01-01', 'M')")
                            .arg(100 + i)
                            .arg(i)
                            .arg(50000000 + i);
            beneficios << QStringLiteral("('%1', 0, 1)").arg(b);
            afiliados << QStringLiteral("('%1', '00', %2, 0, 1)").arg(b).arg(100 + i);
        }
        sql += QStringLiteral("INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, "
                              "fecha_nacimiento, sexo) VALUES ") +
               personas.join(',') + ';';
        // The script keeps the order PERSONA, BENEFICIO, AFILIADO, because a beneficiary row
        // carries the ids of the other two.
        sql += QStringLiteral("INSERT INTO BENEFICIO (id_beneficio, ni_alta_por_presta, ni_activo) VALUES ") +
               beneficios.join(',') + ';';
        sql += QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, "
                              "ni_activo) VALUES ") +
               afiliados.join(',') + ';';
        QVERIFY(m_base->ejecutarSql(sql));
        prueba::PrepararPrincipal(m_principal);
        m_popup = new QMenu(&m_principal);
        m_popup->setObjectName(QStringLiteral("MnuPopup"));
        m_popup->addAction(QStringLiteral("Nuevo"));
        // Once the real beneficiary windows are registered, the five service windows are
        // registered as Sustituto, so that a hand-over to any of these names opens the substitute.
        RegistrarVentanasBeneficiarios();
        for (const QString &d : kDestinos)
            RegistrarSustituto(d);
    }

    // Runs before each test and each data row. sinDerechos leaves user 999 behind and a transfer
    // hand-over sets blAfiliadoCompletado, so both values are put back here.
    void init()
    {
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
        Sustituto::cerrarSinPrestador = false;
    }

    // Windows that a test left open, also after a failed check, are closed here, so that the next
    // test opens fresh ones with empty criteria and offset 0.
    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // --- The list ---------------------------------------------------------

    void criterios_data()
    {
        QTest::addColumn<bool>("general");
        QTest::addColumn<QStringList>("criterios"); // benefit, kinship, type, number, name, provider flag
        QTest::addColumn<QStringList>("pares");
        // The active pairs whose benefit begins with "10000000000". The inactive beneficiary has a
        // benefit that begins with "2" and does not belong here.
        const QStringList b1 = {"100000000001/00", "100000000001/01", "100000000002/00", "100000000003/00",
                                "100000000004/02"};
        QTest::newRow("beneficio desde el principio") << false << QStringList{"10000000000"} << b1;
        // "00000000001" is what follows the first digit of "100000000001". Looked for anywhere it
        // would find rows, so the empty result shows that the benefit is matched from its
        // beginning.
        QTest::newRow("beneficio no en el medio") << false << QStringList{"00000000001"} << QStringList{};
        QTest::newRow("parentesco exacto") << false << QStringList{"", "01"} << QStringList{"100000000001/01"};
        QTest::newRow("parentesco sin comodin") << false << QStringList{"", "0"} << QStringList{};
        QTest::newRow("tipo de documento") << false << QStringList{"", "", "LC"} << QStringList{"100000000001/01"};
        // "345" lies inside 12345678 and is also the whole number of person 2, so both are found.
        // 1234 and 123 do not contain it.
        QTest::newRow("documento en cualquier parte")
            << false << QStringList{"", "", "", "345"} << QStringList{"100000000001/00", "100000000001/01"};
        // Person 4 also has "OMEZ" in the name but is inactive, so one row is expected and not
        // two.
        QTest::newRow("nombre en cualquier parte, nunca inactivos")
            << false << QStringList{"", "", "", "", "OMEZ"} << QStringList{"100000000001/00"};
        // The page of an anywhere fragment reads its keys first: the ties of a
        // benefit in kinship order, and the other criteria still apply.
        QTest::newRow("nombre en cualquier parte, en orden de beneficio")
            << false << QStringList{"", "", "", "", "E"}
            << QStringList{"100000000001/00", "100000000001/01", "100000000002/00"};
        QTest::newRow("nombre en cualquier parte y tipo de documento")
            << false << QStringList{"", "", "LC", "", "E"} << QStringList{"100000000001/01"};
        QTest::newRow("documento en cualquier parte y nombre")
            << false << QStringList{"", "", "", "345", "GOMEZ"} << QStringList{"100000000001/00"};
        // The provider box is enough as a criterion. The second beneficiary of the first benefit
        // has flag 0 and person 9 has NULL, and neither may come.
        QTest::newRow("solo la casilla") << false << QStringList{"", "", "", "", "", "1"}
                                         << QStringList{"100000000001/00", "100000000002/00", "100000000003/00",
                                                        "100000000004/02", "600000000005/00"};
        QTest::newRow("comilla en el nombre")
            << false << QStringList{"", "", "", "", "'"} << QStringList{"100000000001/01"};
        // A "%" typed by the clerk is an ordinary character and finds the one name that has it.
        // Taken as a LIKE wildcard it would match all the names. The "_" below is checked for the
        // same reason.
        QTest::newRow("por ciento en el nombre")
            << false << QStringList{"", "", "", "", "%"} << QStringList{"100000000002/00"};
        QTest::newRow("guion bajo en el nombre")
            << false << QStringList{"", "", "", "", "_"} << QStringList{"100000000002/00"};
        // The same characters in criteria where no stored value has them must give no rows. They
        // must not upset the SQL either, as criterios also expects that no message box came.
        for (const char *c : {"'", "%", "_"}) {
            const QString s = QString::fromLatin1(c);
            QTest::newRow(qPrintable("beneficio " + s)) << false << QStringList{s} << QStringList{};
            QTest::newRow(qPrintable("parentesco " + s)) << false << QStringList{"", s} << QStringList{};
            QTest::newRow(qPrintable("documento " + s)) << false << QStringList{"", "", "", s} << QStringList{};
            QTest::newRow(qPrintable("general, nombre " + s))
                << true << QStringList{"", "", "", "", s + "X"} << QStringList{};
            QTest::newRow(qPrintable("general, documento " + s)) << true << QStringList{"", "", "", s} << QStringList{};
        }
        QTest::newRow("general: nombre desde el principio")
            << true << QStringList{"", "", "", "", "GOMEZ"} << QStringList{"100000000001/00"};
        // The general search matches a name from its beginning, so the fragment that finds a row
        // in the list finds nothing here.
        QTest::newRow("general: nombre no en el medio") << true << QStringList{"", "", "", "", "OMEZ"} << QStringList{};
        // The number is compared whole: person 6 has 123, person 3 has 1234 and stays out, and
        // person 4 also has 123 but is inactive.
        QTest::newRow("general: 123 no es 1234")
            << true << QStringList{"", "", "", "123"} << QStringList{"100000000004/02"};
        // Text that is not a number has to match nobody. Were it read as part of the SQL, its
        // "1=1" would match all the rows.
        QTest::newRow("general: documento que no es numero")
            << true << QStringList{"", "", "", "12 or 1=1"} << QStringList{};
        QTest::newRow("general: solo la casilla")
            << true << QStringList{"", "", "", "", "", "1"}
            << QStringList{"100000000001/00", "100000000002/00", "100000000003/00", "100000000004/02",
                           "600000000005/00"};
    }

    // Runs one data row against the window it names and checks that the pairs, the status line and
    // the number of columns agree, with no message box shown.
    void criterios()
    {
        QFETCH(bool, general);
        QFETCH(QStringList, criterios);
        QFETCH(QStringList, pares);
        prueba::GuionMensajes guion;
        // Both windows derive from BusquedaAfiliados, so one body serves them both. The cast is
        // there because the two branches of ?: need a common type.
        BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
        QVERIFY(f);
        Criterios(f, criterios);
        // The cases give at most five rows, far below the page size of 50. The total is therefore
        // known when click() returns, and the status line can be read without waiting for a count.
        f->cmdBuscar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Pares(f->flgPrestador), pares);
        QCOMPARE(f->Label1->text(), pares.isEmpty() ? QStringLiteral("No se hallaron registros para esa búsqueda")
                                                    : QStringLiteral("Registro Actual: 0 Cant.Total de Registros "
                                                                     "Seleccionados: %1")
                                                          .arg(pares.size()));
        // Row() is 0 after a search: the captions row, which means that nothing is chosen. The
        // list has one column more than the general search, the provider flag as stored.
        QCOMPARE(f->flgPrestador->Row(), 0);
        QCOMPARE(f->flgPrestador->Cols(), general ? 8 : 9);
    }

    // Without a grant on the beneficiaries neither list opens: the box names
    // the right missing.
    void sinDerechos()
    {
        for (bool general : {false, true}) {
            // A new message script for each pass, so that each window has to give its refusal
            // exactly once.
            prueba::GuionMensajes guion;
            FijarValor(&ValoresTrabajo::intCodUsuarioActual, 999); // no grant can be read
            BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
            prueba::Vaciar();
            QVERIFY(!f);
            QVERIFY(!FormularioExistente<FrmPrestadorAfiliadoBusqueda>() &&
                    !FormularioExistente<frmAfiliadoBusquedaGral>());
            QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Beneficiarios"), 12002,
                                                                         QStringLiteral("Afiliados"))});
        }
    }

    // Clicks Buscar without criteria twice, before any search and after a good one, and expects
    // the message and the state of the window to be right both times.
    void sinCriterio()
    {
        for (bool general : {false, true}) {
            prueba::GuionMensajes guion;
            BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
            f->cmdBuscar->click();
            QCOMPARE(guion.textos(), QStringList{"Debe Ingresar algún campo de Búsqueda."});
            QCOMPARE(f->flgPrestador->Rows(), 1);
            // Nothing is processing: no waiting text stays behind, and the
            // paging buttons are as they were (disabled before any search).
            QCOMPARE(f->Label1->text(), QString());
            QVERIFY(!f->Command1->isEnabled() && !f->Command2->isEnabled());
            // The good search in between leaves the paging buttons enabled. The second refusal can
            // then show that they keep the state they had, and that a refusal does not simply turn
            // them off.
            f->TxtBeneficio->setText(QStringLiteral("10000000000"));
            f->cmdBuscar->click();
            QTRY_VERIFY(!f->ConteoPendiente());
            QVERIFY(f->flgPrestador->Rows() > 1);
            QVERIFY(f->Command1->isEnabled() && f->Command2->isEnabled());
            f->TxtBeneficio->clear();
            f->cmdBuscar->click();
            // One message for each refusal; the good search in between added none.
            QCOMPARE(guion.textos().size(), 2);
            QCOMPARE(guion.textos().last(), QStringLiteral("Debe Ingresar algún campo de Búsqueda."));
            QCOMPARE(f->Label1->text(), QString());
            QVERIFY(f->Command1->isEnabled() && f->Command2->isEnabled());
            f->Unload();
            prueba::Vaciar();
        }
    }

    // A broad search shows its page and counts after it; when that count
    // fails (reported), the waiting text does not stay behind: the status
    // line says what a failed count gives, the page's rows stay, and "<" and
    // ">" can be used.
    void conteoFallidoSinEspera()
    {
        for (bool general : {false, true}) {
            prueba::GuionMensajes guion;
            bool aparte = false;
            // A failed check leaves the function early, and without the guard the later tests
            // would find no PERSONA table. aparte tells whether the table has its other name at
            // that moment, so the guard does nothing once it is back.
            auto restaurar = qScopeGuard([this, &aparte] {
                if (aparte)
                    m_base->ejecutarSql(QStringLiteral("RENAME TABLE PERSONA_APARTE TO PERSONA"));
            });
            BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
            QVERIFY(f);
            f->TxtParcer->setText(QStringLiteral("20"));
            // 123 matches against a page of 20: the page is full, so the total has to come from
            // the counting thread.
            Criterios(f, {"", "", "DNI"});
            // Held before the click, so that the count cannot run until the table has been
            // renamed.
            CuentasOcupadas ocupadas(f->strConexion);
            f->cmdBuscar->click();
            QVERIFY(f->ConteoPendiente());
            QCOMPARE(f->flgPrestador->Rows() - 1, 20);
            // The count, still to run, finds the persons' table gone.
            aparte = m_base->ejecutarSql(QStringLiteral("RENAME TABLE PERSONA TO PERSONA_APARTE"));
            QVERIFY(aparte);
            ocupadas.Soltar();
            QTRY_VERIFY(!f->ConteoPendiente());
            QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE PERSONA_APARTE TO PERSONA")));
            aparte = false;
            // One message for the failed count. The page itself was read before the renaming, so
            // its 20 rows are still there.
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(f->flgPrestador->Rows() - 1, 20);
            QCOMPARE(f->Label1->text(), QStringLiteral("No se hallaron registros para esa búsqueda"));
            QVERIFY(f->Command1->isEnabled() && f->Command2->isEnabled());
            // A step refused then (the criteria emptied) leaves no waiting
            // text behind, and does not move the offset.
            Criterios(f, {});
            f->Command2->click();
            QCOMPARE(guion.textos().last(), QStringLiteral("Debe Ingresar algún campo de Búsqueda."));
            QCOMPARE(f->Label1->text(), QString());
            QCOMPARE(f->RegistroActual(), 0);
            QVERIFY(f->Command1->isEnabled() && f->Command2->isEnabled());
            Criterios(f, {"", "", "DNI"});
            // The total is unknown now: ">" never weighs its step against the
            // page's stand-in, and its page counts again.
            const int total =
                m_base
                    ->fila(QStringLiteral("SELECT COUNT(*) FROM AFILIADO AS AF INNER JOIN PERSONA AS PE ON "
                                          "PE.id_persona = AF.id_persona WHERE AF.ni_activo = 1 AND "
                                          "PE.id_tipo_documento = 'DNI'"))
                    .value(0)
                    .toInt();
            // ">" moves to offset 20. With more than 40 matches the page of 20 read there is full,
            // so a count is pending; a short page would give its total at once and the checks
            // below would have nothing to wait for.
            QVERIFY(total > 40);
            guion.limpiar();
            CuentasOcupadas otra(f->strConexion);
            f->Command2->click();
            QVERIFY(f->ConteoPendiente());
            QCOMPARE(f->Label1->text(), QStringLiteral("Espere que se está Procesando la Búsqueda..."));
            otra.Soltar();
            QTRY_VERIFY(!f->ConteoPendiente());
            QCOMPARE(f->Label1->text(),
                     QStringLiteral("Registro Actual: 20 Cant.Total de Registros Seleccionados: %1").arg(total));
            QCOMPARE(f->CantTotalRegistros(), total);
            QCOMPARE(guion.cantidad(), 0);
            f->Unload();
            prueba::Vaciar();
        }
    }

    // The exact count runs apart: while it is still to come the window takes
    // events, keeps its rows and waits with its status line and buttons; a
    // newer search drops it, so the status line shows the newer search's
    // total (a broad one's count, or a narrow one's own) and never the old.
    void conteoAparte_data()
    {
        QTest::addColumn<QStringList>("segunda");
        QTest::addColumn<bool>("amplia");
        QTest::addColumn<int>("total");
        // "AGINA 1" matches the numbers 1, 10 to 19 and 100 to 119: 1 + 10 + 20 = 31, more than a
        // page of 20, so this search has a pending count as well.
        QTest::newRow("otra amplia") << QStringList{"", "00", "DNI", "", "AGINA 1"} << true << 31;
        // One match cannot fill a page of 20, so the total comes with the page even while the
        // counting thread is held.
        QTest::newRow("una estrecha") << QStringList{"", "", "", "", "GOMEZ A"} << false << 1;
        // A page shorter than its size is its own count: the busy counting
        // thread is not waited for.
        QTest::newRow("una estrecha sin su cuenta") << QStringList{"10000000000"} << false << 5;
    }

    // Starts a broad search with its count held, checks how the window waits, then searches again
    // before the first count is in. Once the thread is free, only the second search's total may be
    // on the status line.
    void conteoAparte()
    {
        QFETCH(QStringList, segunda);
        QFETCH(bool, amplia);
        QFETCH(int, total);
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        f->TxtParcer->setText(QStringLiteral("20"));
        Criterios(f, {"", "", "DNI"});
        CuentasOcupadas ocupadas(f->strConexion);
        f->cmdBuscar->click();
        QVERIFY(f->ConteoPendiente());
        bool atendido = false;
        // A zero timer fires only when the event loop runs. Seeing atendido set while the count is
        // still pending shows that the window is not blocked by the wait.
        QTimer::singleShot(0, f, [&] { atendido = true; });
        QTRY_VERIFY(atendido);
        QVERIFY(f->ConteoPendiente());
        QCOMPARE(f->flgPrestador->Rows() - 1, 20);
        QCOMPARE(f->Label1->text(), QStringLiteral("Espere que se está Procesando la Búsqueda..."));
        QVERIFY(!f->Command1->isEnabled() && !f->Command2->isEnabled());
        Criterios(f, segunda);
        f->cmdBuscar->click();
        // The thread is still held here, so no count can have finished. A search that is not
        // pending must have got its total along with its page.
        QCOMPARE(f->ConteoPendiente(), amplia);
        ocupadas.Soltar();
        QTRY_VERIFY(!f->ConteoPendiente());
        // Waits until the dropped first count has had its turn. If its 123 could still reach the
        // window, the label check after this line would see it.
        QVERIFY(CuentasAlDia(f->strConexion));
        QCOMPARE(f->Label1->text(),
                 QStringLiteral("Registro Actual: 0 Cant.Total de Registros Seleccionados: %1").arg(total));
        QCOMPARE(f->CantTotalRegistros(), total);
        QVERIFY(f->Command1->isEnabled() && f->Command2->isEnabled());
        QCOMPARE(guion.cantidad(), 0);
        f->Unload();
    }

    // A search paints its page's rows once, with the widths they set: a full
    // page before its count (held here behind another), whose total then
    // paints the status line and not the rows, and a short page, its own
    // count, with its total.
    void unaPinturaDeLaPagina_data()
    {
        QTest::addColumn<bool>("general");
        QTest::addColumn<QStringList>("criterios");
        QTest::addColumn<bool>("pendiente");
        QTest::addColumn<int>("total");
        QTest::newRow("pagina llena") << false << QStringList{"3"} << true << 120;
        QTest::newRow("pagina corta") << false << QStringList{"10000000000"} << false << 5;
        QTest::newRow("general, pagina llena") << true << QStringList{"", "", "DNI"} << true << 123;
    }
    void unaPinturaDeLaPagina()
    {
        QFETCH(bool, general);
        QFETCH(QStringList, criterios);
        QFETCH(bool, pendiente);
        QFETCH(int, total);
        // Counts the paint events of the grid's viewport. The comparison adds 1 for a paint and 0
        // for anything else, and returning false passes the event on, so the grid still paints
        // itself.
        struct Pinturas : QObject {
            int veces = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                veces += e->type() == QEvent::Paint;
                return false;
            }
        } pinturas;
        // A hidden window gets no paint events, so the main window must really be on screen before
        // they are counted.
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_principal));
        BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
        QVERIFY(f);
        f->TxtParcer->setText(QStringLiteral("20"));
        Criterios(f, criterios);
        // A search before, as the clerk's: its scroll bars come and its
        // widths are set; whatever it left to paint, painted.
        f->cmdBuscar->click();
        QTRY_VERIFY(!f->ConteoPendiente());
        QTest::qWait(50);
        f->flgPrestador->viewport()->installEventFilter(&pinturas);
        // Optional because the thread is held just for the full pages. A short page gets its total
        // without it.
        std::optional<CuentasOcupadas> ocupadas;
        if (pendiente)
            ocupadas.emplace(f->strConexion);
        f->cmdBuscar->click();
        // No events are handled between the click and these two checks. One paint counted by now
        // was therefore done inside the search itself; for a short page the paint is still queued
        // and comes during the wait further down.
        QCOMPARE(f->ConteoPendiente(), pendiente);
        // The rows of a full page are on screen before its count.
        QCOMPARE(pinturas.veces, pendiente ? 1 : 0);
        if (ocupadas)
            ocupadas->Soltar();
        QTRY_VERIFY(!f->ConteoPendiente());
        QVERIFY(CuentasAlDia(f->strConexion));
        QTest::qWait(50);
        QCOMPARE(f->Label1->text(),
                 QStringLiteral("Registro Actual: 0 Cant.Total de Registros Seleccionados: %1").arg(total));
        QCOMPARE(pinturas.veces, 1);
        f->Unload();
    }

    // A window closed while its count is still to come: the count is not
    // run, nothing is reported and nothing touches the window gone.
    void conteoDeVentanaCerrada()
    {
        for (bool general : {false, true}) {
            prueba::GuionMensajes guion;
            // A QPointer becomes null when the window is deleted, which the wait after Unload
            // looks for.
            QPointer<BusquedaAfiliados> f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
            // Copied while the window exists, because the connection string is still needed after
            // the window is gone.
            const QString cadena = f->strConexion;
            Criterios(f, {"", "", "DNI"});
            CuentasOcupadas ocupadas(cadena);
            f->cmdBuscar->click();
            QVERIFY(f->ConteoPendiente());
            f->Unload();
            QTRY_VERIFY(!f);
            ocupadas.Soltar();
            // By now the turn of the closed window's count has passed, so a message from it would
            // already have been recorded.
            QVERIFY(CuentasAlDia(cadena));
            QCOMPARE(guion.cantidad(), 0);
        }
    }

    // Compares whole rows cell by cell, to fix how values from the database are written in the
    // grid: dates, NULLs, accented letters and the provider flag.
    void celdas()
    {
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        f->TxtBeneficio->setText(QStringLiteral("10000000000"));
        f->cmdBuscar->click();
        Elegir(f->flgPrestador, QStringLiteral("100000000001/00"));
        const int r = f->flgPrestador->Row();
        QStringList fila;
        for (int c = 0; c < 9; ++c)
            fila << f->flgPrestador->TextMatrix(r, c);
        // In column order: benefit, kinship, sex, birth date as day/month/year, name, document
        // type, number, "Si", and the provider flag as stored.
        QCOMPARE(fila.join('|'), QStringLiteral("100000000001|00|F|17/05/1980|GOMEZ ANA|DNI|12345678|Si|1"));
        Elegir(f->flgPrestador, QStringLiteral("100000000003/00"));
        fila.clear();
        for (int c = 0; c < 9; ++c)
            fila << f->flgPrestador->TextMatrix(f->flgPrestador->Row(), c);
        // A NULL gives an empty cell and not a zero or a default date. Here the birth date, the
        // type and the number are empty.
        QCOMPARE(fila.join('|'), QStringLiteral("100000000003|00|M||RUIZ NULO|||Si|1"));
        // Accented letters as stored, found by a fragment of the name, and an
        // unknown provider flag left empty.
        f->TxtBeneficio->clear();
        // The benefit box was cleared first, because criteria add up. The fragment comes from the
        // middle of the name and has one match, so the row can be read at position 1.
        f->TxtApeNom->setText(QStringLiteral("NDÚ Á"));
        f->cmdBuscar->click();
        QCOMPARE(f->flgPrestador->Rows(), 2);
        fila.clear();
        for (int c = 0; c < 9; ++c)
            fila << f->flgPrestador->TextMatrix(1, c);
        QCOMPARE(fila.join('|'), QStringLiteral("700000000001|03|F|31/12/2001|ÑANDÚ ÁVILA|LE|987654321|Si|"));
        // The general search writes the birth date the same way.
        frmAfiliadoBusquedaGral *g = General();
        g->TxtApeNom->setText(QStringLiteral("GOMEZ A"));
        g->cmdBuscar->click();
        QCOMPARE(g->flgPrestador->TextMatrix(1, 3), QStringLiteral("17/05/1980"));
    }

    void paginas_data()
    {
        QTest::addColumn<bool>("general");
        QTest::addColumn<QString>("nombre"); // else the benefit "3"
        // A full page comes before its count; the first page of a fragment
        // walks the benefit order, the next ones take the narrow index.
        QTest::newRow("lista") << false << QString();
        QTest::newRow("busqueda general") << true << QString();
        QTest::newRow("lista, nombre en cualquier parte") << false << QStringLiteral("AGINA");
    }

    // Pages through 120 matches, 50 at a time, past the end and back again, then changes the
    // criteria at a kept offset. Each wait for ConteoPendiente() comes before a step, as the
    // paging buttons are off until the count is in.
    void paginas()
    {
        QFETCH(bool, general);
        QFETCH(QString, nombre);
        BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
        // Used once, for a step past the last match. That status line has two spaces after the
        // offset, where the others have one.
        const QString etiqueta = QStringLiteral("Registro Actual: %1  Cant.Total de Registros Seleccionados: %2");
        // "3" as the beginning of a benefit and "AGINA" inside a name match the same 120
        // beneficiaries, so the rows and totals below hold for both.
        if (nombre.isEmpty())
            f->TxtBeneficio->setText(QStringLiteral("3"));
        else
            f->TxtApeNom->setText(nombre);
        f->cmdBuscar->click();
        QCOMPARE(f->flgPrestador->Rows() - 1, 50);
        QCOMPARE(f->flgPrestador->TextMatrix(1, 0), QStringLiteral("300000000000"));
        QCOMPARE(f->flgPrestador->TextMatrix(50, 0), QStringLiteral("300000000049"));
        QTRY_VERIFY(!f->ConteoPendiente());
        QCOMPARE(f->Label1->text(), QStringLiteral("Registro Actual: 0 Cant.Total de Registros Seleccionados: 120"));
        f->Command2->click();
        QTRY_VERIFY(!f->ConteoPendiente());
        QCOMPARE(f->flgPrestador->TextMatrix(1, 0), QStringLiteral("300000000050"));
        QCOMPARE(f->Label1->text(), QStringLiteral("Registro Actual: 50 Cant.Total de Registros Seleccionados: 120"));
        f->Command2->click();
        QTRY_VERIFY(!f->ConteoPendiente());
        // Offset 100 of 120 leaves 20 rows for the third page.
        QCOMPARE(f->flgPrestador->Rows() - 1, 20);
        // Past the last match no new page is read: the 20 rows stay and ">" goes off. The offset
        // goes on to 150 in the list but stops at the total of 120 in the general search. "<" then
        // brings both back to 100, where the last page begins.
        f->Command2->click();
        QCOMPARE(f->Label1->text(), etiqueta.arg(general ? 120 : 150).arg(120));
        QVERIFY(!f->Command2->isEnabled());
        QCOMPARE(f->flgPrestador->Rows() - 1, 20);
        f->Command1->click();
        QTRY_VERIFY(!f->ConteoPendiente());
        QCOMPARE(f->RegistroActual(), 100);
        QCOMPARE(f->flgPrestador->TextMatrix(1, 0), QStringLiteral("300000000100"));
        // Buscar keeps the page offset: 100 matches read from offset 100 give
        // an empty page, and "<" then shows matches 51 to 100.
        f->TxtBeneficio->setText(QStringLiteral("3000000000"));
        f->cmdBuscar->click();
        QTRY_VERIFY(!f->ConteoPendiente());
        QCOMPARE(f->RegistroActual(), 100);
        // "3000000000" gives ten of the twelve digits, so "300000000000" to "300000000099" match:
        // 100 beneficiaries. In the case with a name the fragment still applies too, but it leaves
        // none of them out.
        QCOMPARE(f->Label1->text(), QStringLiteral("Registro Actual: 100 Cant.Total de Registros Seleccionados: 100"));
        QCOMPARE(f->flgPrestador->Rows() - 1, 0);
        f->Command1->click();
        QTRY_VERIFY(!f->ConteoPendiente());
        QCOMPARE(f->RegistroActual(), 50);
        QCOMPARE(f->flgPrestador->Rows() - 1, 50);
        QCOMPARE(f->flgPrestador->TextMatrix(1, 0), QStringLiteral("300000000050"));
        QVERIFY(f->Command2->isEnabled());
        // A step refused for want of a criterion did not happen: neither the
        // offset nor the status line speaks of a page that is not shown, and
        // the search typed again reads from where the last page shown began.
        prueba::GuionMensajes guion;
        Criterios(f, {});
        // Both directions are tried, because each would move the offset another way. After either
        // refusal it has to be 50 still.
        for (QPushButton *paso : {f->Command2, f->Command1}) {
            paso->click();
            QCOMPARE(guion.textos().last(), QStringLiteral("Debe Ingresar algún campo de Búsqueda."));
            QCOMPARE(f->RegistroActual(), 50);
            QCOMPARE(f->Label1->text(), QString());
            QVERIFY(f->Command1->isEnabled() && f->Command2->isEnabled());
        }
        QCOMPARE(guion.cantidad(), 2);
        if (nombre.isEmpty())
            f->TxtBeneficio->setText(QStringLiteral("3"));
        else
            f->TxtApeNom->setText(nombre);
        f->cmdBuscar->click();
        QTRY_VERIFY(!f->ConteoPendiente());
        QCOMPARE(f->RegistroActual(), 50);
        QCOMPARE(f->flgPrestador->TextMatrix(1, 0), QStringLiteral("300000000050"));
        QCOMPARE(f->Label1->text(), QStringLiteral("Registro Actual: 50 Cant.Total de Registros Seleccionados: 120"));
    }

    // A broad search shows its page before its exact count: the status line
    // waits and the paging buttons stay off until the count is in; a narrow
    // one comes with its exact count. A fragment looked
    // for anywhere is broad when the first beneficiaries in benefit order
    // fill its page; one too rare there comes with its exact count, however
    // many it matches.
    void amplioYEstrecho_data()
    {
        QTest::addColumn<QStringList>("criterios");
        QTest::addColumn<int>("examinadas"); // rows the walk may examine (0: as shipped)
        QTest::addColumn<bool>("amplia");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("primero");
        // 31 matches, and the walk in benefit order finds the first 20 of them, so the page is
        // shown before its count.
        QTest::newRow("nombre en cualquier parte, amplio")
            << QStringList{"", "", "", "", "AGINA 1"} << 0 << true << 31 << "300000000001";
        // The numbers 11 and 110 to 119 match, 11 in all. They cannot fill a page of 20, so the
        // total is exact at once.
        QTest::newRow("nombre en cualquier parte, estrecho")
            << QStringList{"", "", "", "", "AGINA 11"} << 0 << false << 11 << "300000000011";
        // The walk may examine 30 rows here. In benefit order they do not go beyond
        // "300000000029", and up to there just 1 and 10 to 19 match: 11 of the 20 needed. The same
        // 31 matches as in the first row therefore come with their count.
        QTest::newRow("nombre en cualquier parte, amplio pero raro al principio")
            << QStringList{"", "", "", "", "AGINA 1"} << 30 << false << 31 << "300000000001";
        // The numbers 50000000 to 50000099 contain "500000", and from 50000100 on they do not: 100
        // matches.
        QTest::newRow("documento en cualquier parte, amplio")
            << QStringList{"", "", "", "500000"} << 0 << true << 100 << "300000000000";
        QTest::newRow("amplio con otro criterio")
            << QStringList{"", "00", "DNI", "", "AGINA 1"} << 0 << true << 31 << "300000000001";
        QTest::newRow("tipo de documento solo") << QStringList{"", "", "DNI"} << 0 << true << 123 << "100000000001";
    }

    void amplioYEstrecho()
    {
        QFETCH(QStringList, criterios);
        QFETCH(int, examinadas);
        QFETCH(bool, amplia);
        QFETCH(int, total);
        QFETCH(QString, primero);
        // filasRecorrido is static and would keep the 30 rows for later tests. The guard holds a
        // copy of the usual value and puts it back however the function is left.
        auto restaurar = qScopeGuard(
            [filas = BusquedaAfiliados::filasRecorrido] { BusquedaAfiliados::filasRecorrido = filas; });
        if (examinadas > 0)
            BusquedaAfiliados::filasRecorrido = examinadas;
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        f->TxtParcer->setText(QStringLiteral("20"));
        Criterios(f, criterios);
        // Its count cannot come before its page is shown.
        CuentasOcupadas ocupadas(f->strConexion);
        f->cmdBuscar->click();
        // Either all the matches, when they fit a page of 20, or a full page: qMin(31, 20) is 20
        // and qMin(11, 20) is 11.
        QCOMPARE(f->flgPrestador->Rows() - 1, qMin(total, 20));
        QCOMPARE(f->flgPrestador->TextMatrix(1, 0), primero);
        QCOMPARE(f->ConteoPendiente(), amplia);
        ocupadas.Soltar();
        if (amplia) {
            QCOMPARE(f->Label1->text(), QStringLiteral("Espere que se está Procesando la Búsqueda..."));
            QVERIFY(!f->Command1->isEnabled() && !f->Command2->isEnabled());
            QTRY_VERIFY(!f->ConteoPendiente());
        }
        QCOMPARE(f->Label1->text(),
                 QStringLiteral("Registro Actual: 0 Cant.Total de Registros Seleccionados: %1").arg(total));
        QCOMPARE(f->CantTotalRegistros(), total);
        QVERIFY(f->Command1->isEnabled() && f->Command2->isEnabled());
        // Rows in benefit order, on every page of the walk.
        QStringList beneficios;
        for (int i = 1; i < f->flgPrestador->Rows(); ++i)
            beneficios << f->flgPrestador->TextMatrix(i, 0);
        QStringList ordenados = beneficios;
        ordenados.sort();
        QCOMPARE(beneficios, ordenados);
        // A search started before a late count lands is not overwritten by it.
        if (amplia) {
            // Starts the broad count again, and the narrow search follows before any event is
            // handled. The late total therefore finds a newer search in the window when its turn
            // comes.
            f->cmdBuscar->click();
            Criterios(f, {"", "", "", "", "GOMEZ A"});
            f->cmdBuscar->click();
            QVERIFY(!f->ConteoPendiente());
            prueba::Vaciar();
            QCOMPARE(f->Label1->text(), QStringLiteral("Registro Actual: 0 Cant.Total de Registros Seleccionados: 1"));
        }
    }

    // A page read with its count (a name's beginning in the general search)
    // keeps the paging rules: Buscar reads at the offset the buttons left; a
    // page size that holds every match shows them all from the first; an
    // offset past the last match shows none, with the count.
    void paginasConSuCuenta()
    {
        frmAfiliadoBusquedaGral *f = General();
        // The last three digits of the benefit are the number i given to the beneficiary in
        // initTestCase.
        auto beneficios = [f] {
            QStringList b;
            for (int i = 1; i < f->flgPrestador->Rows(); ++i)
                b << f->flgPrestador->TextMatrix(i, 0).right(3);
            return b;
        };
        auto etiqueta = [](int actual, int total) {
            return QStringLiteral("Registro Actual: %1 Cant.Total de Registros Seleccionados: %2").arg(actual).arg(total);
        };
        // The 31 matches of "PAGINA 1" in benefit order: 001, 010 to 019 and 100 to 119. The first
        // page of 20 ends with 108.
        QStringList todos{"001"};
        for (int i = 10; i < 20; ++i)
            todos << QString::number(i).rightJustified(3, QLatin1Char('0'));
        for (int i = 100; i < 120; ++i)
            todos << QString::number(i);
        f->TxtParcer->setText(QStringLiteral("20"));
        f->TxtApeNom->setText(QStringLiteral("PAGINA 1"));
        f->cmdBuscar->click();
        QVERIFY(!f->ConteoPendiente());
        QCOMPARE(beneficios(), todos.mid(0, 20));
        QCOMPARE(f->Label1->text(), etiqueta(0, 31));
        f->Command2->click();
        QCOMPARE(beneficios(), todos.mid(20));
        QCOMPARE(f->Label1->text(), etiqueta(20, 31));
        f->TxtParcer->setText(QStringLiteral("40"));
        f->cmdBuscar->click();
        // A page of 40 holds all 31 matches, so they are shown from the first one. The offset in
        // the status line stays at 20.
        QCOMPARE(beneficios(), todos);
        QCOMPARE(f->Label1->text(), etiqueta(20, 31));
        f->TxtParcer->setText(QStringLiteral("5"));
        f->TxtApeNom->setText(QStringLiteral("PAGINA 11"));
        f->cmdBuscar->click();
        // "PAGINA 11" has 11 matches, and offset 20 is past them all, so no row is shown although
        // the total is. Each "<" now goes back by the new size of 5: offset 15 is still past the
        // end, and offset 10 shows the eleventh match, 119.
        QCOMPARE(beneficios(), QStringList());
        QCOMPARE(f->Label1->text(), etiqueta(20, 11));
        QVERIFY(f->Command1->isEnabled() && f->Command2->isEnabled());
        f->Command1->click();
        QCOMPARE(beneficios(), QStringList());
        f->Command1->click();
        QCOMPARE(beneficios(), QStringList{"119"});
        QCOMPARE(f->Label1->text(), etiqueta(10, 11));
    }

    // A page read without its count (a benefit's beginning in the list) keeps
    // the same rules: a page shorter than its size read at the offset the
    // buttons left tells the count at once, a page size that holds every
    // match shows them all from the first (also when none is left past the
    // offset), and a full page waits for its count.
    void paginasSinSuCuenta()
    {
        // One search: the page size and the benefit typed, whether a count is still due after the
        // click, the last three digits of the rows expected, and the total.
        struct Paso {
            const char *tamano, *beneficio;
            bool pendiente;
            QStringList filas;
            int total;
        };
        const QStringList diez{"010", "011", "012", "013", "014", "015", "016", "017", "018", "019"};
        // The steps all run at offset 5. "30000000001" has ten matches, 010 to 019. Size 8 reads
        // the five rows from 015, and as that is a short page the total is 5 + 5 = 10. Size 10
        // holds all ten and shows them from the first. Size 5 fills its page, so a count is
        // needed. The single match 015 fits its page too and is shown, although nothing is left
        // past the offset.
        const QList<Paso> pasos{
            {"8", "30000000001", false, diez.mid(5), 10},
            {"10", "30000000001", false, diez, 10},
            {"5", "30000000001", true, diez.mid(5), 10},
            {"5", "300000000015", false, {"015"}, 1},
            {"5", "4", false, {}, 0},
        };
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        auto beneficios = [f] {
            QStringList b;
            for (int i = 1; i < f->flgPrestador->Rows(); ++i)
                b << f->flgPrestador->TextMatrix(i, 0).right(3);
            return b;
        };
        // A page size of 5 and one ">" bring the window to offset 5, where the steps below need
        // it.
        f->TxtParcer->setText(QStringLiteral("5"));
        f->TxtBeneficio->setText(QStringLiteral("3"));
        f->cmdBuscar->click();
        QTRY_VERIFY(!f->ConteoPendiente());
        f->Command2->click();
        QTRY_VERIFY(!f->ConteoPendiente());
        QCOMPARE(f->RegistroActual(), 5);
        for (const Paso &paso : pasos) {
            const QString caso = QStringLiteral("%1 de a %2").arg(QLatin1String(paso.beneficio), paso.tamano);
            f->TxtParcer->setText(QLatin1String(paso.tamano));
            f->TxtBeneficio->setText(QLatin1String(paso.beneficio));
            // A count still to come is not shown before the page.
            CuentasOcupadas ocupadas(f->strConexion);
            f->cmdBuscar->click();
            QVERIFY2(f->ConteoPendiente() == paso.pendiente, qPrintable(caso));
            // ">" has to be off exactly while a count is pending, so the two values are compared
            // as opposites.
            QVERIFY2(f->Command2->isEnabled() != paso.pendiente, qPrintable(caso));
            ocupadas.Soltar();
            QTRY_VERIFY(!f->ConteoPendiente());
            QCOMPARE(beneficios(), paso.filas);
            QCOMPARE(f->RegistroActual(), 5);
            QCOMPARE(f->Label1->text(),
                     paso.total ? QStringLiteral("Registro Actual: 5 Cant.Total de Registros Seleccionados: %1")
                                      .arg(paso.total)
                                : QStringLiteral("No se hallaron registros para esa búsqueda"));
            QCOMPARE(f->CantTotalRegistros(), paso.total);
            QVERIFY(f->Command1->isEnabled() && f->Command2->isEnabled());
        }
    }

    // Ten searches of full pages and two page steps leave the list where it
    // opened and at the size it opened with; the grid scrolls instead. At the
    // desktop's font it opens at its drawn width, grown at most as the
    // font's characters are wider than the design's (its name row filled it
    // at 8 points), and a little more for a whole benefit number; at 20
    // points as wide as its criteria need, and it never grows with the
    // status line either.
    void tamanoEstable_data()
    {
        QTest::addColumn<int>("puntos");
        QTest::newRow("letra del escritorio") << 0;
        QTest::newRow("20 puntos") << 20;
    }
    void tamanoEstable()
    {
        QFETCH(int, puntos);
        // The font belongs to the whole application. It is changed before the windows open, since
        // their opening size is what is measured, and put back at the end for later tests.
        const QFont antes = QApplication::font();
        if (puntos > 0) {
            QFont grande = antes;
            grande.setPointSize(puntos);
            QApplication::setFont(grande);
        }
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_principal));
        for (bool general : {false, true}) {
            BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
            QVERIFY(f);
            prueba::Vaciar();
            // The geometry of the outer frame holds position and size, so one comparison shows
            // both that the window did not move and that it did not grow.
            QWidget *marco = f->Marco();
            const QRect inicial = marco->geometry();
            // Its drawn width at the least, or what its name row and a whole
            // benefit number need at the desktop's font.
            if (puntos == 0) {
                QFont ocho = QApplication::font();
                ocho.setPointSize(8);
                // How much wider the desktop font's characters are than at 8 points. qMax keeps
                // the factor at 1 or more, so a smaller font does not lower the limit below the
                // drawn width.
                const qreal crece = qMax(1.0, QFontMetricsF(QApplication::font()).averageCharWidth() /
                                                  QFontMetricsF(ocho).averageCharWidth());
                // With characters 1.25 times as wide as at 8 points, for example, the frame may
                // measure from Px(11145) up to 1.25 times that, rounded up, plus Px(300) for the
                // benefit number.
                QVERIFY2(marco->width() >= Px(11145) && marco->width() <= qCeil(Px(11145) * crece) + Px(300),
                         qPrintable(QStringLiteral("%1 px wide").arg(marco->width())));
            }
            f->TxtBeneficio->setText(QStringLiteral("3"));
            for (int i = 0; i < 10; ++i) {
                f->cmdBuscar->click();
                // Lets a resize that the search may have queued take place before the geometry is
                // compared; without this a late growth could go unseen.
                prueba::Vaciar();
                QCOMPARE(f->flgPrestador->Rows() - 1, 50);
                QCOMPARE(marco->geometry(), inicial);
            }
            if (puntos == 0)
                prueba::CapturaDePantalla(general ? QStringLiteral("busqueda-general-10-busquedas")
                                                  : QStringLiteral("beneficiarios-10-busquedas"));
            f->Command2->click();
            prueba::Vaciar();
            f->Command1->click();
            prueba::Vaciar();
            QCOMPARE(marco->geometry(), inicial);
            f->Unload();
            prueba::Vaciar();
        }
        QApplication::setFont(antes);
        m_principal.hide();
        // Later tests use the same main window, so it is hidden again and given a fixed size.
        m_principal.resize(1024, 700);
    }

    // Fills all the criteria, searches, and expects Limpiar to empty every one of them. What
    // happens to the rows differs between the two windows.
    void limpiar()
    {
        for (bool general : {false, true}) {
            BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
            // The list finds the document "1" inside 12345678. The general search compares the
            // whole number and would find nobody, so its box stays empty there; otherwise no page
            // would be left to check after Limpiar.
            Criterios(f, {"10000000000", "00", "DNI", general ? "" : "1", "G", "1"});
            f->cmdBuscar->click();
            QVERIFY(f->flgPrestador->Rows() > 1);
            f->CmdLimpiar->click();
            // The joined text is empty only when all four boxes are.
            QCOMPARE(f->TxtBeneficio->text() + f->TxtParentesco->text() + f->TxtNroDoc->text() + f->TxtApeNom->text(),
                     QString());
            QCOMPARE(f->CboTipoDoc->ListIndex(), -1);
            QVERIFY(!f->ChkxPrestador->isChecked());
            // The list empties its grid; the general search keeps the last page.
            QCOMPARE(f->flgPrestador->Rows() > 1, general);
            f->Unload();
            prueba::Vaciar();
        }
    }

    // In the list a page size is limited by the number of records found, where the general search
    // has fixed limits. The checks go through a size typed before any search, during a pending
    // count and after it.
    void tamanoDePaginaLista()
    {
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        // No search has been made yet, so 60 is more than the records found. It is refused with a
        // message and the box goes back to 50.
        f->TxtParcer->setText(QStringLiteral("60"));
        QCOMPARE(guion.textos(), QStringList{"El valor ingresado no es valido debido a que supera la cantidad total "
                                             "de Registros encontrados."});
        QCOMPARE(guion.ultimo().estilo, int(vbOKOnly | vbInformation));
        QCOMPARE(f->TxtParcer->text(), QStringLiteral("50"));
        f->TxtBeneficio->setText(QStringLiteral("3"));
        // A size typed while the count of the 120 matches is still to come is
        // weighed against that count when it is in, never against the page.
        struct Caso {
            const char *tamano;
            bool aceptado;
        };
        // While the count is held the window's total is just the 50 rows of its page, and both
        // sizes are let stand without a message. When the 120 comes in, 130 is refused and the box
        // returns to 50, while 60 is kept.
        for (const Caso &caso : {Caso{"130", false}, Caso{"60", true}}) {
            f->TxtParcer->setText(QStringLiteral("50"));
            guion.limpiar();
            CuentasOcupadas ocupadas(f->strConexion);
            f->cmdBuscar->click();
            QVERIFY(f->ConteoPendiente());
            QCOMPARE(f->CantTotalRegistros(), 50);
            f->TxtParcer->setText(QLatin1String(caso.tamano));
            QCOMPARE(guion.cantidad(), 0);
            QCOMPARE(f->TxtParcer->text(), QLatin1String(caso.tamano));
            if (caso.aceptado) {
                // A search meanwhile reads pages of that size as well.
                f->cmdBuscar->click();
                QVERIFY(f->ConteoPendiente());
                QCOMPARE(f->flgPrestador->Rows() - 1, 60);
                QCOMPARE(f->TxtParcer->text(), QStringLiteral("60"));
            }
            ocupadas.Soltar();
            QTRY_VERIFY(!f->ConteoPendiente());
            QCOMPARE(f->CantTotalRegistros(), 120);
            QCOMPARE(guion.textos(),
                     caso.aceptado ? QStringList{}
                                   : QStringList{"El valor ingresado no es valido debido a que supera la cantidad "
                                                 "total de Registros encontrados."});
            QCOMPARE(f->TxtParcer->text(), QLatin1String(caso.aceptado ? "60" : "50"));
        }
        // Once the count is in, the size is weighed at once.
        f->TxtParcer->setText(QStringLiteral("121"));
        // 121 is one more than the total of 120. The box goes back to 50 and not to the 60 that
        // was in use.
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(f->TxtParcer->text(), QStringLiteral("50"));
        guion.limpiar();
        f->TxtParcer->setText(QStringLiteral("60"));
        QCOMPARE(guion.cantidad(), 0);
        // The step goes from offset 0 to 60, and the 60 matches left fill the page exactly.
        f->Command2->click();
        QCOMPARE(f->flgPrestador->Rows() - 1, 60);
        // An empty size counts as 50 and is put back.
        f->TxtParcer->setText(QString());
        f->cmdBuscar->click();
        QCOMPARE(f->TxtParcer->text(), QStringLiteral("50"));
        // The offset is still 60, with 60 matches after it, enough for a full page of 50.
        QCOMPARE(f->flgPrestador->Rows() - 1, 50);
    }

    // A keyboard clerk pages on with Space on ">": while the page's count is
    // still to come the buttons are off, and the focus they lost goes back to
    // ">" with them, unless the clerk has moved it meanwhile.
    void pasarConTeclado()
    {
        for (bool general : {false, true}) {
            for (bool moverFoco : {false, true}) {
                const QString caso =
                    QStringLiteral("%1%2").arg(general ? "general" : "lista", moverFoco ? ", foco movido" : "");
                prueba::GuionMensajes guion;
                BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
                QVERIFY(f);
                // The focus widget that the top-level window remembers. Qt keeps it even while the
                // window is not the active one, so the test does not depend on the desktop giving
                // it the keyboard.
                auto foco = [f] { return f->window()->focusWidget(); };
                f->TxtParcer->setText(QStringLiteral("20"));
                Criterios(f, {"3"});
                f->cmdBuscar->click();
                QTRY_VERIFY(!f->ConteoPendiente());
                f->Command2->setFocus();
                QCOMPARE(foco(), f->Command2);
                {
                    CuentasOcupadas ocupadas(f->strConexion);
                    // The key goes to whichever widget has the focus and not to ">" by name. The
                    // second key press further down therefore works only if the focus really came
                    // back to ">".
                    QTest::keyClick(foco(), Qt::Key_Space);
                    QVERIFY2(f->ConteoPendiente(), qPrintable(caso));
                    QCOMPARE(f->RegistroActual(), 20);
                    QVERIFY(!f->Command2->isEnabled());
                    QVERIFY(foco() != f->Command2);
                    if (moverFoco)
                        f->TxtApeNom->setFocus();
                    ocupadas.Soltar();
                    QTRY_VERIFY(!f->ConteoPendiente());
                }
                QVERIFY(f->Command2->isEnabled());
                // A clerk who went on to the name box must not be pulled out of it when the
                // buttons come on again.
                QWidget *esperado = moverFoco ? static_cast<QWidget *>(f->TxtApeNom) : f->Command2;
                QVERIFY2(foco() == esperado, qPrintable(caso));
                if (!moverFoco) {
                    QTest::keyClick(foco(), Qt::Key_Space);
                    QTRY_VERIFY(!f->ConteoPendiente());
                    QCOMPARE(f->RegistroActual(), 40);
                    QCOMPARE(f->Label1->text(),
                             QStringLiteral("Registro Actual: 40 Cant.Total de Registros Seleccionados: 120"));
                }
                // While ">" is off the focus is somewhere else. A Space that landed in the benefit
                // box would have changed its "3".
                QCOMPARE(f->TxtBeneficio->text(), QStringLiteral("3"));
                QCOMPARE(guion.cantidad(), 0);
                f->Unload();
                prueba::Vaciar();
            }
        }
    }

    void tamanoDePaginaGeneral_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("queda");
        // Numbers outside 1 to 50 and text that is no number have different messages, but both put
        // 50 back. An empty box counts as text that is no number, and 7 is accepted without a
        // message.
        QTest::newRow("0") << "0"
                           << "Solo puede ver entre 1 y 50 registros"
                           << "50";
        QTest::newRow("51") << "51"
                            << "Solo puede ver entre 1 y 50 registros"
                            << "50";
        QTest::newRow("-3") << "-3"
                            << "Solo puede ver entre 1 y 50 registros"
                            << "50";
        QTest::newRow("abc") << "abc"
                             << "Solo Admite valor Numerico"
                             << "50";
        QTest::newRow("vacio") << ""
                               << "Solo Admite valor Numerico"
                               << "50";
        QTest::newRow("7") << "7"
                           << ""
                           << "7";
    }

    void tamanoDePaginaGeneral()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        prueba::GuionMensajes guion;
        frmAfiliadoBusquedaGral *f = General();
        f->TxtParcer->setText(texto);
        // The signal is sent by hand, so that the check of the box runs without moving the real
        // focus. A single message is expected from it.
        Q_EMIT f->TxtParcer->LostFocus();
        QCOMPARE(guion.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(f->TxtParcer->text(), queda);
        // Enter in the box searches with what it holds: out of range counts as 50.
        f->TxtParcer->setText(QStringLiteral("99"));
        f->TxtBeneficio->setText(QStringLiteral("3"));
        f->cmdBuscar->click();
        QCOMPARE(f->flgPrestador->Rows() - 1, 50);
        QCOMPARE(f->TxtParcer->text(), QStringLiteral("50"));
    }

    // Goes from the list to the edit window: the two refusals first, then loading a person with
    // and without data, then a save. The save changes the database for the tests that follow.
    void editar()
    {
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        f->TxtBeneficio->setText(QStringLiteral("10000000000"));
        f->cmdBuscar->click();
        // The search has just run and no row is chosen, so there is nothing to edit yet.
        f->Editrar();
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar un item de la lista"});
        guion.limpiar();
        // This pair is stored with provider flag 0, and the edit is refused on that ground, as the
        // message says.
        Elegir(f->flgPrestador, QStringLiteral("100000000001/01"));
        f->Editrar();
        QCOMPARE(guion.textos(),
                 QStringList{"No puede editar ese Afiliado ya que no fue dado de alta por el Prestador."});
        QVERIFY(!FormularioExistente<FrmPrestadorAfiliadoABM>() ||
                FormularioExistente<FrmPrestadorAfiliadoABM>()->isHidden());
        guion.limpiar();

        // NULL document and birth date: the person is still the pair's own.
        Elegir(f->flgPrestador, QStringLiteral("100000000003/00"));
        f->Editrar();
        auto *abm = FormularioExistente<FrmPrestadorAfiliadoABM>();
        QVERIFY(abm && !abm->isHidden());
        QCOMPARE(abm->intCodPersona, 5);
        QCOMPARE(abm->strAccion, QStringLiteral("Editar"));
        QVERIFY(abm->TxtFechaAlt->Vacia());
        QCOMPARE(abm->strNroAfiliado, QStringLiteral("100000000003"));
        QCOMPARE(abm->sParent, QStringLiteral("00"));
        // While the edit window is open, the list's Nuevo button and its grid are off, so the
        // choice being edited cannot change. Closing the window brings them back.
        QVERIFY(!f->cmdNuevo->isEnabled() && !f->flgPrestador->isEnabled());
        abm->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(f->cmdNuevo->isEnabled() && f->flgPrestador->isEnabled());

        Elegir(f->flgPrestador, QStringLiteral("100000000001/00"));
        f->Editrar();
        abm = FormularioExistente<FrmPrestadorAfiliadoABM>();
        QCOMPARE(abm->intCodPersona, 1);
        QCOMPARE(abm->TxtFechaAlt->Text(), QStringLiteral("17/05/1980"));
        QCOMPARE(abm->cboSexo->ListIndex(), 0);
        QCOMPARE(abm->cboTipoDoc->Text(), QStringLiteral("DNI"));
        QCOMPARE(abm->CboApeNom->text(), QStringLiteral("GOMEZ ANA"));
        QCOMPARE(abm->txtNroDoc->text(), QStringLiteral("12345678"));
        QCOMPARE(guion.cantidad(), 0);
        abm->cmdCerrar->click();
        prueba::Vaciar();

        // Two persons alike, without document or birth date: the save corrects
        // the pair's own person (8), never the other one.
        f->TxtBeneficio->setText(QStringLiteral("6"));
        f->cmdBuscar->click();
        // Person 8 is the one tied to this benefit. Person 7 has the same name and no data either,
        // so a search by personal data could not tell them apart.
        Elegir(f->flgPrestador, QStringLiteral("600000000005/00"));
        f->Editrar();
        abm = FormularioExistente<FrmPrestadorAfiliadoABM>();
        QCOMPARE(abm->intCodPersona, 8);
        abm->CboApeNom->setText(QStringLiteral("SIN DATOS CORREGIDO"));
        abm->cboTipoDoc->setText(QStringLiteral("DNI"));
        abm->txtNroDoc->setText(QStringLiteral("40111222"));
        abm->TxtFechaAlt->setText(QStringLiteral("02/02/2002"));
        abm->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(m_base->fila(QStringLiteral("SELECT id_persona FROM AFILIADO WHERE id_beneficio = '600000000005'")),
                 QVariantList{8});
        QCOMPARE(m_base->fila(QStringLiteral("SELECT apellido_nombre FROM PERSONA WHERE id_persona = 8")),
                 QVariantList{"SIN DATOS CORREGIDO"});
        QCOMPARE(m_base->fila(QStringLiteral("SELECT apellido_nombre FROM PERSONA WHERE id_persona = 7")),
                 QVariantList{"SIN DATOS"});
        // 9 + 120 persons, as at the start: the save changed the row of person 8 and added no new
        // one.
        QCOMPARE(m_base->fila(QStringLiteral("SELECT COUNT(*) FROM PERSONA")), QVariantList{129});
        // The list shows the correction.
        QCOMPARE(f->flgPrestador->TextMatrix(1, 4), QStringLiteral("SIN DATOS CORREGIDO"));
    }

    // Nuevo in the list opens the same edit window that editar uses, in its other mode, and the
    // list's buttons are off until it closes.
    void nuevo()
    {
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        f->cmdNuevo->click();
        auto *abm = FormularioExistente<FrmPrestadorAfiliadoABM>();
        QVERIFY(abm && !abm->isHidden());
        QCOMPARE(abm->strAccion, QStringLiteral("Nuevo"));
        // No stored person stands behind a new entry, so the id is 0, where editar finds 5, 1 or
        // 8.
        QCOMPARE(abm->intCodPersona, 0);
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QVERIFY(!f->cmdNuevo->isEnabled() && !f->cmdEditar->isEnabled());
        abm->Unload();
        prueba::Vaciar();
        QVERIFY(f->cmdNuevo->isEnabled());
    }

    // Tab walks the command buttons in the order they stand in their row.
    void ordenDeTabulacion()
    {
        for (bool general : {false, true}) {
            BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
            QWidget *fila = f->cmdBuscar->parentWidget();
            QStringList enFila, alTabular;
            // Collects the buttons in layout order. Hidden ones are left out here and in the walk
            // below, so the two lists can be compared.
            for (int i = 0; i < fila->layout()->count(); ++i)
                if (auto *b = qobject_cast<QPushButton *>(fila->layout()->itemAt(i)->widget()); b && !b->isHidden())
                    enFila << b->objectName();
            // Follows Qt's focus chain from cmdBuscar, which must be the first visible button of
            // its row for the lists to agree. The chain is circular, so the walk ends on coming
            // back to cmdBuscar, or as soon as it has as many buttons as the row.
            for (QWidget *w = f->cmdBuscar; alTabular.size() < enFila.size(); w = w->nextInFocusChain()) {
                if (w == f->cmdBuscar && !alTabular.isEmpty())
                    break;
                if (qobject_cast<QPushButton *>(w) && w->parentWidget() == fila && !w->isHidden())
                    alTabular << w->objectName();
                else if (!alTabular.isEmpty() && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(f))
                    break; // another control came between two buttons
            }
            QCOMPARE(alTabular, enFila);
            f->Unload();
            prueba::Vaciar();
        }
    }

    // Every text of a page reads whole in its column: the twelve-digit benefit
    // number, the birth date and each caption.
    void columnasSinRecortar()
    {
        for (bool general : {false, true}) {
            BusquedaAfiliados *f = general ? static_cast<BusquedaAfiliados *>(General()) : Lista();
            // Benefits that begin with "1" give the five short rows, with an empty date, type and
            // number among them.
            f->TxtBeneficio->setText(QStringLiteral("1"));
            f->cmdBuscar->click();
            Grilla *g = f->flgPrestador;
            QVERIFY(g->Rows() > 1);
            // Measured with the grid's own font, captions in row 0 included. The text must be
            // narrower than its column; one of the same width already fails.
            const QFontMetrics medida(g->font());
            for (int c = 0; c < g->Cols(); ++c)
                for (int r = 0; r < g->Rows(); ++r)
                    QVERIFY2(medida.horizontalAdvance(g->TextMatrix(r, c)) < g->columnWidth(c),
                             qPrintable(g->TextMatrix(r, c)));
            f->Unload();
            prueba::Vaciar();
        }
    }

    // The popup comes up over rows found and not over an empty grid. The clicks are real mouse
    // events at points of the viewport, so the main window has to be shown.
    void menuContextual()
    {
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_principal));
        QWidget *vista = f->flgPrestador->viewport();
        // Nothing has been searched for, so the grid holds just its captions and a right click
        // opens no menu.
        QTest::mouseClick(vista, Qt::RightButton, {}, QPoint(20, 10));
        QVERIFY(!m_popup->isVisible());
        f->TxtBeneficio->setText(QStringLiteral("10000000000"));
        f->cmdBuscar->click();
        Elegir(f->flgPrestador, QStringLiteral("100000000002/00"));
        const int antes = f->flgPrestador->Row();
        QTest::mouseClick(vista, Qt::RightButton, {}, QPoint(20, 40));
        QTRY_VERIFY(m_popup->isVisible());
        // A right click must not choose another row; the one chosen before stays chosen while the
        // menu is open.
        QCOMPARE(f->flgPrestador->Row(), antes);
        m_popup->hide();
        m_principal.hide();
    }

    // --- Hand-over through the stand-in target ----------------------------

    void traspaso_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<int>("origen");
        QTest::addColumn<QStringList>("celdas"); // sex, birth date, document type
        QTest::addColumn<QString>("esperado");   // sex index | date | type | CmdBusca enabled
        const int L = int(OrigenTraspaso::Lista), G = int(OrigenTraspaso::BusquedaGeneral);
        const QString amb = kDestinos[0], inter = kDestinos[1], psa = kDestinos[2], psi = kDestinos[3],
                      tra = kDestinos[4];
        // The targets read the same cell in different ways. A sex cell "f" counts as "F" in psa
        // and in inter from the list, but gives index 1, "M", in amb, in psi and in inter from the
        // general search.
        QTest::newRow("amb F") << amb << L << QStringList{"F", "31/12/1999", "LC"} << "0|31/12/1999|LC|1";
        QTest::newRow("amb f") << amb << L << QStringList{"f", "", " LC "} << "1|__/__/____|LC|1";
        // amb leaves the mask empty for "1/2/2000", a date without its zeros, where the next row
        // shows inter turning it into "01/02/2000". The sex " F " with spaces is not "F" here,
        // though it is in psa.
        QTest::newRow("amb ' F '") << amb << G << QStringList{" F ", "1/2/2000", "DNI"} << "1|__/__/____|DNI|1";
        QTest::newRow("int lista f") << inter << L << QStringList{"f", "1/2/2000", " LC "} << "0|01/02/2000||1";
        QTest::newRow("int lista no fecha") << inter << L << QStringList{"M", "abc", "LC"} << "1|__/__/____|LC|1";
        QTest::newRow("int general f") << inter << G << QStringList{"f", "02/03/2001", " LC "} << "1|02/03/2001|LC|1";
        QTest::newRow("psa ' F '") << psa << L << QStringList{" F ", "02/03/2001", " LC "} << "0|02/03/2001||1";
        // "32/13/2001" has the shape of a date, but there is no such day or month, so the mask
        // stays empty as it does for "abc".
        QTest::newRow("psa no fecha") << psa << L << QStringList{"f", "32/13/2001", "LE"} << "0|__/__/____|LE|1";
        QTest::newRow("psa vacia") << psa << G << QStringList{"M", "", "LE"} << "1|__/__/____|LE|1";
        QTest::newRow("psi f") << psi << L << QStringList{"f", "02/03/2001", "DNI"} << "1|02/03/2001|DNI|1";
        // The one target that ends with CmdBusca off. The leading space in " DNI" is not removed
        // here, so no type is chosen.
        QTest::newRow("traslado") << tra << L << QStringList{"F", "02/03/2001", " DNI"} << "0|02/03/2001||0";
    }

    // Hands one made-up row over to a target and reads the result back from its controls. Sex,
    // date and type depend on the target's rule, while benefit, kinship, name and number must
    // arrive unchanged.
    void traspaso()
    {
        QFETCH(QString, destino);
        QFETCH(int, origen);
        QFETCH(QStringList, celdas);
        QFETCH(QString, esperado);
        prueba::GuionMensajes guion;
        // A bare grid takes the place of the search: nine columns as in the list, the captions row
        // and one row of data, with its first seven cells filled.
        Grilla fuente;
        fuente.setCols(9);
        fuente.setRows(2);
        const QStringList fila = {"100000000009", "03", celdas[0], celdas[1], "NOMBRE X", celdas[2], "777"};
        for (int c = 0; c < 7; ++c)
            fuente.setTextMatrix(1, c, fila[c]);
        fuente.setRow(1);
        auto &s = static_cast<Sustituto &>(*VentanaPorNombre(destino));
        QVERIFY(s.Cargar());
        // Starts without a type, so a type read after the hand-over can only have come from it.
        s.cboTipoDoc->setListIndex(-1);
        QCOMPARE(TraspasarAfiliado(&fuente, OrigenTraspaso(origen), destino), ResultadoTraspaso::Copiado);
        QCOMPARE(guion.cantidad(), 0);
        // A missing type is written as an empty field. "0|01/02/2000||1" thus reads: sex "F", that
        // date, no type, CmdBusca enabled.
        const QString visto =
            QStringLiteral("%1|%2|%3|%4")
                .arg(s.cboSexo->ListIndex())
                .arg(s.TxtFechaAlt->Text(), s.cboTipoDoc->ListIndex() < 0 ? QString() : s.cboTipoDoc->Text())
                .arg(s.CmdBusca->isEnabled() ? 1 : 0);
        QCOMPARE(visto, esperado);
        QCOMPARE(s.cboBeneficio->text() + '/' + s.TxtParentesco->text() + '/' + s.CboApeNom->text() + '/' +
                     s.txtNroDoc->text(),
                 QStringLiteral("100000000009/03/NOMBRE X/777"));
        // After the copy the whole block is locked, the date's picture button included. CmdBusca
        // is not in the list, because its state depends on the target and was compared above.
        for (QWidget *w : std::initializer_list<QWidget *>{s.cboBeneficio, s.TxtParentesco, s.cboSexo, s.TxtFechaAlt,
                                                           s.CboApeNom, s.cboTipoDoc, s.txtNroDoc, s.ImageFechaAfi})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!s.isHidden());
        // guardado is false, so no stored record was on screen and the hand-over had no reason to
        // run Nuevo.
        QCOMPARE(s.nuevos, 0);
    }

    void traspasoSinFila()
    {
        prueba::GuionMensajes guion;
        Grilla fuente;
        fuente.setCols(9);
        fuente.setRows(2);
        // No row has been chosen in this grid, so the hand-over stops with a message before any
        // target is shown.
        QCOMPARE(TraspasarAfiliado(&fuente, OrigenTraspaso::Lista, kDestinos[0]), ResultadoTraspaso::SinFila);
        QCOMPARE(guion.ultimo().estilo, int(vbOKOnly));
        // The text is the same, but the box of this target also carries the information icon. The
        // styles are therefore checked one by one and the texts together.
        QCOMPARE(TraspasarAfiliado(&fuente, OrigenTraspaso::Lista, kDestinos[2]), ResultadoTraspaso::SinFila);
        QCOMPARE(guion.ultimo().estilo, int(vbOKOnly | vbInformation));
        QCOMPARE(guion.textos(),
                 QStringList({"Debe seleccionar un item de la lista", "Debe seleccionar un item de la lista"}));
        QVERIFY(!FormularioExistente<Sustituto>() || FormularioExistente<Sustituto>()->isHidden());
        // With a row chosen, the refusal can only come from the name, which has no registered
        // target.
        fuente.setRow(1);
        QCOMPARE(TraspasarAfiliado(&fuente, OrigenTraspaso::Lista, QStringLiteral("frmNinguna")),
                 ResultadoTraspaso::SinDestino);
    }

    // Hands over from the real list and follows blAfiliadoCompletado through it: not set by a
    // refused hand-over, set by a transfer, and cleared when the list closes.
    void desdeLaLista()
    {
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        f->TxtBeneficio->setText(QStringLiteral("10000000000"));
        f->cmdBuscar->click();
        f->CompletarTraslados();
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar un item de la lista"});
        QVERIFY(!Valores().blAfiliadoCompletado);
        Elegir(f->flgPrestador, QStringLiteral("100000000001/00"));
        // Of the two hand-overs tried here, this one leaves the flag as it was and
        // CompletarTraslados sets it.
        f->CompletarPrestaAmbulatorio();
        QVERIFY(!Valores().blAfiliadoCompletado);
        f->CompletarTraslados();
        QVERIFY(Valores().blAfiliadoCompletado);
        auto *s = FormularioExistente<Sustituto>();
        QCOMPARE(s->cboBeneficio->text(), QStringLiteral("100000000001"));
        QCOMPARE(s->TxtFechaAlt->Text(), QStringLiteral("17/05/1980"));
        QCOMPARE(s->cboTipoDoc->Text(), QStringLiteral("DNI"));
        QVERIFY(!f->isHidden());
        // Closing the list clears the flag.
        f->Unload();
        QVERIFY(!Valores().blAfiliadoCompletado);
    }

    // Covers what a hand-over does to a target's mode: a stored record on screen makes Nuevo run
    // first, and a transfer keeps the earlier mode in Accion while strAccion becomes "OTRA".
    void registroGuardadoYTraslado()
    {
        Grilla fuente;
        fuente.setCols(9);
        fuente.setRows(2);
        fuente.setTextMatrix(1, 0, QStringLiteral("100000000001"));
        fuente.setRow(1);
        auto &s = static_cast<Sustituto &>(*VentanaPorNombre(QStringLiteral("frmTraslado")));
        QVERIFY(s.Cargar());
        // A stored transfer shown: Nuevo first, and the mode kept is "Nuevo".
        s.guardado = true;
        s.strAccion = QStringLiteral("Editar");
        QCOMPARE(TraspasarAfiliado(&fuente, OrigenTraspaso::Lista, QStringLiteral("frmTraslado")),
                 ResultadoTraspaso::Copiado);
        // Nuevo ran first and turned "Editar" into "Nuevo". That is the mode kept in Accion before
        // strAccion became "OTRA".
        QCOMPARE(s.nuevos, 1);
        QCOMPARE(s.Accion, QStringLiteral("Nuevo"));
        QCOMPARE(s.strAccion, QStringLiteral("OTRA"));
        // Back to a mode of its own; two hand-overs in a row keep that mode.
        s.strAccion = QStringLiteral("Nuevo");
        s.Accion.clear();
        TraspasarAfiliado(&fuente, OrigenTraspaso::Lista, QStringLiteral("frmTraslado"));
        // This second hand-over finds strAccion already at "OTRA". If that were kept as well, the
        // "Nuevo" saved by the first would be lost and the window could not go back to it.
        TraspasarAfiliado(&fuente, OrigenTraspaso::Lista, QStringLiteral("frmTraslado"));
        QCOMPARE(s.Accion, QStringLiteral("Nuevo"));
        QCOMPARE(s.strAccion, QStringLiteral("OTRA"));
        // Nuevo cleared guardado in the first hand-over, so the two that followed did not run it
        // again.
        QCOMPARE(s.nuevos, 1);
        // "F" and "M" are held once.
        QCOMPARE(s.cboSexo->ListCount(), 2);
        // The other targets: Nuevo first too.
        s.Unload();
        prueba::Vaciar();
        auto &a = static_cast<Sustituto &>(*VentanaPorNombre(kDestinos[0]));
        QVERIFY(a.Cargar());
        a.guardado = true;
        TraspasarAfiliado(&fuente, OrigenTraspaso::Lista, kDestinos[0]);
        QCOMPARE(a.nuevos, 1);
        QVERIFY(!a.guardado);
    }

    // The target closes itself when it is activated. Neither the list nor the general search may
    // show a message for it, and the search window must survive, so that the clerk does not lose
    // the results.
    void destinoQueSeCierra()
    {
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoBusqueda *f = Lista();
        f->TxtBeneficio->setText(QStringLiteral("10000000000"));
        f->cmdBuscar->click();
        Elegir(f->flgPrestador, QStringLiteral("100000000001/00"));
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_principal));
        // From here on a target unloads itself on activation. It can be set before any target
        // exists because the member is static.
        Sustituto::cerrarSinPrestador = true;
        f->CompletarPrestaAmbulatorio();
        prueba::Vaciar();
        QCOMPARE(guion.cantidad(), 0);
        // The same list window is still there and visible, with no target left open.
        QVERIFY(FormularioExistente<FrmPrestadorAfiliadoBusqueda>() == f && !f->isHidden());
        QVERIFY(!FormularioExistente<Sustituto>());

        // From the general search the click ends quietly: the search stays,
        // hidden, to be shown again as it was.
        QPointer<frmAfiliadoBusquedaGral> g = General(kDestinos[0]);
        g->TxtApeNom->setText(QStringLiteral("GOMEZ"));
        g->cmdBuscar->click();
        g->flgPrestador->setRow(1);
        g->cmdSeleccionar->click();
        prueba::Vaciar();
        QCOMPARE(guion.cantidad(), 0);
        // g is a QPointer, so it would be null had the search been deleted. It has to exist and be
        // hidden.
        QVERIFY(g && g->isHidden());
        QVERIFY(!FormularioExistente<Sustituto>());
        // The next opening shows it as it was.
        Sustituto::cerrarSinPrestador = false;
        QVERIFY(General(kDestinos[0]) == g.data());
        QVERIFY(!g->isHidden());
        QCOMPARE(g->flgPrestador->TextMatrix(1, 4), QStringLiteral("GOMEZ ANA"));
        m_principal.hide();
    }

    // --- Selection in the general search ----------------------------------

    void seleccionar()
    {
        prueba::GuionMensajes guion;
        auto &opener = static_cast<Sustituto &>(*VentanaPorNombre(QStringLiteral("frmPsiquiatriaInternacionABM")));
        QVERIFY(opener.Show());
        // The constructor of Sustituto sets no object name. The opener gets here the same name
        // that the search is told, so that the two agree.
        opener.setObjectName(QStringLiteral("frmPsiquiatriaInternacionABM"));
        frmAfiliadoBusquedaGral *g = General(QStringLiteral("frmPsiquiatriaInternacionABM"));
        // Disabled by hand, as an opener waits while its search is open. If it is enabled at the
        // end, the search has done it.
        opener.setEnabled(false);
        g->TxtApeNom->setText(QStringLiteral("GOMEZ"));
        g->cmdBuscar->click();
        // No row is chosen yet: the search has to stay open with its message, and nothing is
        // handed over.
        g->cmdSeleccionar->click();
        QCOMPARE(guion.textos(), QStringList{"Debe Seleccionar un Item de la lista!"});
        QCOMPARE(guion.ultimo().estilo, int(vbOKOnly | vbInformation));
        QVERIFY(!g->isHidden());
        g->flgPrestador->setRow(1);
        g->cmdSeleccionar->click();
        prueba::Vaciar();
        // A good selection closes the search, enables the opener and fills its block.
        // blAfiliadoCompletado is left alone.
        QVERIFY(!FormularioExistente<frmAfiliadoBusquedaGral>());
        QVERIFY(opener.isEnabled());
        QCOMPARE(opener.cboBeneficio->text(), QStringLiteral("100000000001"));
        QVERIFY(!Valores().blAfiliadoCompletado);
    }

    void seleccionarDestinoDesconocido()
    {
        auto &opener = static_cast<Sustituto &>(*VentanaPorNombre(kDestinos[0]));
        QVERIFY(opener.Show());
        // No target is registered as "frmOtra". Seleccionar still closes the search, and the
        // window that happens to be open under another name must get nothing.
        frmAfiliadoBusquedaGral *g = General(QStringLiteral("frmOtra"));
        g->TxtApeNom->setText(QStringLiteral("GOMEZ"));
        g->cmdBuscar->click();
        g->flgPrestador->setRow(1);
        g->cmdSeleccionar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmAfiliadoBusquedaGral>());
        QCOMPARE(opener.cboBeneficio->text(), QString());
    }

    void cerrarHabilitaAlQueAbrio()
    {
        // The other names share the class Sustituto. Registering this one with Sustituto2 makes
        // the two openers separate windows, which the comparison of their addresses confirms.
        ComoDestino<Sustituto2>(QStringLiteral("frmPsiquiatriaAmbulatorioABM"), OrigenTraspaso::Ambos);
        auto &a = static_cast<Sustituto &>(*VentanaPorNombre(QStringLiteral("frmTraslado")));
        auto &b = static_cast<Sustituto &>(*VentanaPorNombre(QStringLiteral("frmPsiquiatriaAmbulatorioABM")));
        QVERIFY(&a != &b);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_principal));
        QVERIFY(a.Show() && b.Show());
        a.setObjectName(QStringLiteral("frmTraslado"));
        b.setObjectName(QStringLiteral("frmPsiquiatriaAmbulatorioABM"));
        // The first opens the search and waits disabled.
        QVERIFY(General(QStringLiteral("frmTraslado")));
        a.setEnabled(false);
        // The second takes it over: the first is usable again.
        b.Activar();
        // Opening the search under another name changes the window that waits for it, so the first
        // opener has to be released at this point and not when the search closes.
        frmAfiliadoBusquedaGral *g = General(QStringLiteral("frmPsiquiatriaAmbulatorioABM"));
        g->Activar();
        b.setEnabled(false);
        QVERIFY(a.isEnabled());
        // Closed without a selection, the search still has to enable the opener it has now.
        g->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(b.isEnabled());
        m_principal.hide();
        // A registration outlasts the test, so the name goes back to plain Sustituto for whatever
        // runs next.
        RegistrarSustituto(QStringLiteral("frmPsiquiatriaAmbulatorioABM"));
    }
};

// Gives the program its main function, with a QApplication because widgets are used. The classes
// with Q_OBJECT are declared in a .cpp file, so moc's output has to be included at its end.
QTEST_MAIN(TestBeneficiariosBusqueda)
#include "test_beneficiarios_busqueda.moc"

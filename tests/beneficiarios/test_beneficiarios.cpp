/*
 * Exercises the beneficiary window and the functions beneath it against a real test database,
 * mostly by filling the window's boxes, clicking Accept and comparing the message boxes raised and
 * the rows left in BENEFICIO, PERSONA and AFILIADO. Most tests first set those tables through
 * Preparar, open the window through Abrir or AbrirEn, and read the tables back as one text through
 * Filas, so an expected result is a plain string. One database and one main window serve the whole
 * run, so initTestCase must build them and register the windows before a test opens one. Rows left
 * in the tables pass from one test to the next until Preparar clears them, while init and cleanup
 * renew the session values and close the windows around each test. A smaller group calls the lower
 * functions directly: value lists, resolving and offering a beneficiary, locking the block and
 * LIKE patterns.
 */
#include "beneficiaries/afiliados.h"
#include "beneficiaries/frmprestadorafiliadoabm.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/sinderecho.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/textostipeados.h"
#include "tests/support/ventanas.h"

#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <optional>
#include <thread>

using namespace vrd;

namespace {

// Provider rows (benefit 600000000001, kinship 00, person 5) and a beneficiary
// that a provider created over a benefit and a person that the roll import
// wrote (700000000002, 01, person 9).
const QString kFilasBase = QStringLiteral(
    "INSERT INTO BENEFICIO VALUES ('600000000001', NULL, NULL, 1, '2020-01-01', 1, NULL), "
    "('700000000002', 3, 'IMPORTADO', 0, '2019-05-05', 1, '2019-05-05 10:00:00');"
    "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, calle, fecha_nacimiento, "
    "sexo, cuil, ni_alta_por_presta, fecha_alta, ni_activo) VALUES "
    "(5, 'PEREZ JUAN', 'DNI', 111, NULL, '1980-03-05', 'M', NULL, 1, '2020-01-01', 1), "
    "(9, 'GOMEZ ANA', 'DNI', 222, 'SAN MARTIN', '1975-01-02', 'F', '27-22222222-2', 0, '2019-05-05', 1);"
    "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, ni_activo) "
    "VALUES ('600000000001', '00', 5, 1, '2020-01-01', 1), ('700000000002', '01', 9, 1, '2019-05-05', 1);");

// These three texts are kFilasBase as Beneficios, Personas and Afiliados print it, so a change to
// the inserted rows has to be repeated here. Dates turn from 2019-05-05 into 05/05/2019, and the
// seventh BENEFICIO column is not printed.
const QString kBeneficiosBase =
    QStringLiteral("600000000001|N|N|1|01/01/2020|1;700000000002|3|IMPORTADO|0|05/05/2019|1");
// Fields follow the SELECT in Personas, not the INSERT above: the cuil comes before the birth
// date, so person 5 has two N in a row, for the street and the cuil.
const QString kPersonasBase = QStringLiteral("5|PEREZ JUAN|DNI|111|N|N|05/03/1980|M|1|01/01/2020;"
                                             "9|GOMEZ ANA|DNI|222|SAN MARTIN|27-22222222-2|02/01/1975|F|0|05/05/2019");
// The imported benefit 700000000002 has flag 0 in its own table, but its pair here has flag 1: the
// two flags are independent.
const QString kAfiliadosBase = QStringLiteral("600000000001|00|5|1|01/01/2020|1;700000000002|01|9|1|05/05/2019|1");

// The leading space belongs to the text, since the boxes are compared for equality. guardar() also
// compares against this constant to decide whether the title is checked.
const QString kExiste = QStringLiteral(" Ya existe un Afiliado con ese número, por favor verifique");

// Positions are benefit, kinship, sex, birth date, name, document type and document number, the
// same order that Llenar uses. A short list is allowed: value(i) gives an empty string past the
// end, so {"600000000001"} leaves the other six fields empty.
DatosAfiliado Datos(const QStringList &v)
{
    return {v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5), v.value(6)};
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a "_data" twin
// once for each row of that twin. A QVERIFY or QCOMPARE that fails returns from its function at
// once, so whatever must be undone has to be undone before the check.
class TestBeneficiarios : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Declared after m_base and so destroyed before it.
    QMainWindow m_principal;

    // Every row of a query, fields joined by "|" (NULL as "N", today as "hoy"),
    // rows by ";".
    QString Filas(const QString &sql)
    {
        // A connection opened for each dump, apart from the one the window under test works with,
        // so the text shows what the window really left in the database.
        auto con = AbrirConexion(m_base->cadenaConexion());
        const RecordsetPtr rs = con->Execute(sql);
        // Rows saved during the test carry the current date. Replacing it by "hoy" lets the
        // expected texts stay constant whatever the day of the run.
        const QString hoy = TextoFecha(QDate::currentDate());
        QStringList filas;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const Valor v = rs->Fields(i);
                // NULL is asked for first, which keeps it apart from an empty string: NULL prints
                // "N", an empty string prints nothing between its bars.
                campos << (v.IsNull() ? QStringLiteral("N") : v.Texto() == hoy ? QStringLiteral("hoy") : v.Texto());
            }
            filas << campos.join(QLatin1Char('|'));
        }
        // No rows give an empty string, which is why the tests that expect untouched empty tables
        // compare with QString().
        return filas.join(QLatin1Char(';'));
    }
    QString Beneficios()
    {
        return Filas(
            QStringLiteral("SELECT id_beneficio, id_tipo_beneficio, denominacion_beneficio, ni_alta_por_presta, "
                           "fecha_alta, ni_activo FROM BENEFICIO ORDER BY 1"));
    }
    QString Personas()
    {
        return Filas(
            QStringLiteral("SELECT id_persona, apellido_nombre, id_tipo_documento, nro_documento, calle, cuil, "
                           "fecha_nacimiento, sexo, ni_alta_por_presta, fecha_alta FROM PERSONA ORDER BY 1"));
    }
    QString Afiliados()
    {
        // Sorted by benefit and then kinship, so a pair added as 700000000002/03 lands after
        // 700000000002/01 in the expected text and not simply at the end by insertion.
        return Filas(QStringLiteral("SELECT id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, "
                                    "ni_activo FROM AFILIADO ORDER BY 1, 2"));
    }

    // Brings the three tables to a known state and then runs the given SQL; an empty string leaves
    // them empty. PARENTESCO, TIPO_DOC and the rights tables are not touched, so a test that
    // changes those has to put them back itself.
    bool Preparar(const QString &sql)
    {
        // The trigger goes first because guardarRechazadoYReintento creates it and does not drop
        // it; left in place, it could refuse the inserts of a later run.
        return m_base->ejecutarSql(QStringLiteral("DROP TRIGGER IF EXISTS afiliado_rechazo; DELETE FROM AFILIADO; "
                                                  "DELETE FROM PERSONA; DELETE FROM BENEFICIO;") +
                                   sql);
    }

    // Gives a loaded window that is not yet shown, or nullptr. It depends on
    // RegistrarVentanasBeneficiarios having run, because the window is asked for by name.
    FrmPrestadorAfiliadoABM *Abrir()
    {
        auto *v = qobject_cast<FrmPrestadorAfiliadoABM *>(VentanaPorNombre(QStringLiteral("FrmPrestadorAfiliadoABM")));
        // Cargar may refuse, as it does for a user without rights in carga(), and the caller then
        // gets nullptr instead of a half-prepared window.
        if (!v || !v->Cargar())
            return nullptr;
        return v;
    }

    // Writes all seven boxes even when the list is shorter: a position past its end empties its
    // box. An empty list therefore clears whatever the window was showing.
    static void Llenar(FrmPrestadorAfiliadoABM *f, const QStringList &v)
    {
        f->cboBeneficio->setText(v.value(0));
        f->TxtParentesco->setText(v.value(1));
        f->cboSexo->setText(v.value(2));
        f->TxtFechaAlt->setText(v.value(3));
        f->CboApeNom->setText(v.value(4));
        f->cboTipoDoc->setText(v.value(5));
        f->txtNroDoc->setText(v.value(6));
    }

    // A new beneficiary, 800000000003/02 RUIZ PEDRO, typed in the window
    // opened as the list opens it.
    FrmPrestadorAfiliadoABM *NuevoRuizPedro()
    {
        // Person key 0 stands for "no person yet"; the save draws the key. Benefit 800000000003 is
        // not in kFilasBase, so saving creates a row in each of the three tables.
        return AbrirEn(QStringLiteral("Nuevo"), {"800000000003", "02", "M", "01/12/2001", "RUIZ PEDRO", "DNI", "444"},
                       0);
    }

    // Opens the window as the list does for a new beneficiary or for editing one.
    FrmPrestadorAfiliadoABM *AbrirEn(const QString &modo, const QStringList &datos, qint32 persona)
    {
        // A null result means the window did not load or the pair could not be read. Callers check
        // it before touching the controls.
        FrmPrestadorAfiliadoABM *f = Abrir();
        if (!f)
            return nullptr;
        // In "Nuevo" nothing is set here, so the window's own default mode is what gets tested.
        if (modo == QLatin1String("Editar")) {
            f->Activar_Desactivar_Controles(true);
            f->strAccion = modo;
            // The mode and the pair must be in place before LeerAfiliado, which takes no arguments
            // and reads the beneficiary they name. A pair without a row does not stop it: the
            // guardar case for a vanished pair expects an open window and the refusal only at
            // Accept.
            f->strNroAfiliado = datos.value(0);
            f->sParent = datos.value(1);
            if (!f->LeerAfiliado())
                return nullptr;
        }
        // What the clerk types over what the window shows.
        Llenar(f, datos);
        // Set after LeerAfiliado on purpose, since reading fills this key itself. Overwriting it
        // lets a test hand the window a key of 0 while editing.
        f->intCodPersona = persona;
        f->Show();
        // Delivers the events that showing the window queues, so focus and enabled states have
        // settled before a test acts.
        QCoreApplication::processEvents();
        return f;
    }

private Q_SLOTS:
    // Runs once, before every test. The kinship '09' added below is inactive, and validar and
    // resolucion use it to check that an inactive code is refused like an unknown one.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("beneficiarios"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // A document type whose code sorts first and whose description sorts last.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO TIPO_DOC (id_tipo_documento, descripcion, ni_activo) VALUES ('AAA', 'Zeta', 1);"
            "INSERT INTO PARENTESCO (id_parentesco, descripcion, ni_activo) VALUES ('09', 'Dado de baja', 0);")));
        // The main window has to be the active one, because several tests ask
        // QApplication::focusWidget() where the focus went, and Qt reports a focus widget only
        // while a window of the application is active.
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasBeneficiarios();
    }

    // Runs before each data row, not just each test. carga() leaves user 999 as the current one,
    // and this puts user 1 back.
    void init()
    {
        // The reset has to come first: done afterwards, it would wipe the user that the next line
        // sets.
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    }

    // Runs even when a check has failed halfway, so a window left open by one row cannot be picked
    // up by FormularioExistente in the next.
    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // The three value lists, written through the gateway as every provider
    // window writes them.
    void filas()
    {
        // The tables must be empty, because the dumps below are compared whole, with a single row
        // expected in each.
        QVERIFY(Preparar(QString()));
        auto con = AbrirConexion(m_base->cadenaConexion());
        const DatosAfiliado d = Datos({"600000000001", "03", "F", "05/03/1980", "LOPEZ ANA", "DNI", "333"});
        // A fixed leap day in the past shows that the lists take the date they are given and not
        // the clock: it must come back as 29/02/2024 and not as "hoy".
        const QDate dia(2024, 2, 29);
        const FilaEscrita beneficio = ValoresBeneficio(d.beneficio, dia);
        const FilaEscrita persona = ValoresPersona(7, d, dia);
        const FilaEscrita afiliado = ValoresAfiliado(d.beneficio, d.parentesco, 7, dia);
        // One value short of each table: the last column keeps its default.
        QCOMPARE(beneficio.size(), con->CamposDeTabla(QStringLiteral("BENEFICIO")).size() - 1);
        QCOMPARE(persona.size(), con->CamposDeTabla(QStringLiteral("PERSONA")).size() - 1);
        QCOMPARE(afiliado.size(), con->CamposDeTabla(QStringLiteral("AFILIADO")).size() - 1);
        // Prestacion receives a bare pointer to the connection, so con has to outlive p; it does,
        // being declared earlier in the same function.
        Prestacion p;
        p.conConexion = con.get();
        for (const auto &[tabla, valores] :
             {std::pair{QStringLiteral("BENEFICIO"), beneficio}, std::pair{QStringLiteral("PERSONA"), persona},
              std::pair{QStringLiteral("AFILIADO"), afiliado}}) {
            p.strTabla = tabla;
            // The list is matched to the columns by position, which is why its size was checked
            // against the table just before.
            p.propiedades = valores;
            QVERIFY(p.Insertar());
        }
        // Provider flags 1, NULL where only the imports write, the birth date and
        // the sex in their own columns, NULL where the lists hold no value.
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM BENEFICIO")), QStringLiteral("600000000001|N|N|1|29/02/2024|1|N"));
        // The positions can be counted here: from 0, the birth date is field 13 and the sex field
        // 14, the same indexes personaConCamposVacios uses. The row has 21 fields and the list 20
        // values, so the closing N is the default of the column left out.
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM PERSONA")),
                 QStringLiteral("7|LOPEZ ANA|DNI|333|N|N|N|N|N|N|N|N|N|05/03/1980|F|N|N|1|29/02/2024|1|N"));
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM AFILIADO")),
                 QStringLiteral("600000000001|03|7|N|N|N|N|1|29/02/2024|N|N|N|N|1|N"));
    }

    // What the block leaves empty reaches PERSONA as NULL: a blank box, or the
    // birth-date box untouched; anything else as typed, its spaces kept.
    void personaConCamposVacios()
    {
        // Three shapes of "nothing" in one record: a single space for the sex, the untouched mask
        // for the birth date and an empty string for the document type. The document number has
        // spaces around real text and so must survive as it is.
        const DatosAfiliado d = Datos({"600000000001", "03", " ", "__/__/____", "LOPEZ ANA", "", " 333 "});
        const FilaEscrita v = ValoresPersona(7, d, QDate(2024, 2, 29));
        QVERIFY(v.at(2).isNull());                            // document type
        QCOMPARE(v.at(3), QVariant(QStringLiteral(" 333 "))); // document number
        QVERIFY(v.at(13).isNull());                           // birth date
        QVERIFY(v.at(14).isNull());                           // sex
        const DatosAfiliado escrita = Datos({"600000000001", "03", "F", " 05/03/1980", "LOPEZ ANA", "DNI", "333"});
        // A leading space does not make the date empty, nor is it trimmed or converted at this
        // level.
        QCOMPARE(ValoresPersona(7, escrita, QDate(2024, 2, 29)).at(13), QVariant(QStringLiteral(" 05/03/1980")));
    }

    // Each row holds the SQL that prepares the tables, the mode, the seven typed values, the
    // person key handed to the window, the boxes expected, whether the window ends closed, and the
    // dumps of the three tables after Accept.
    void guardar_data()
    {
        QTest::addColumn<QString>("previo");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("datos");
        QTest::addColumn<int>("persona");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("cerrada");
        QTest::addColumn<QString>("beneficios");
        QTest::addColumn<QString>("personas");
        QTest::addColumn<QString>("afiliados");

        const QStringList nuevo{"600000000001", "00", "F", "05/03/1980", "LOPEZ MARIA", "DNI", "333"};
        // With PERSONA empty there is no highest key to add to, and numbering starts at 1.
        QTest::newRow("Nuevo, beneficio nuevo, tablas vacías: persona 1")
            << QString() << "Nuevo" << nuevo << 0 << QStringList() << true << "600000000001|N|N|1|hoy|1"
            << "1|LOPEZ MARIA|DNI|333|N|N|05/03/1980|F|1|hoy"
            << "600000000001|00|1|1|hoy|1";
        // The highest key in kFilasBase is 9, so the new person gets 10. The document type is the
        // extra code 'AAA' that initTestCase adds.
        QTest::newRow("Nuevo, beneficio nuevo: persona max+1")
            << kFilasBase << "Nuevo" << QStringList{"800000000003", "00", "M", "01/12/2001", "RUIZ PEDRO", "AAA", "444"}
            << 0 << QStringList() << true << kBeneficiosBase + ";800000000003|N|N|1|hoy|1"
            << kPersonasBase + ";10|RUIZ PEDRO|AAA|444|N|N|01/12/2001|M|1|hoy"
            << kAfiliadosBase + ";800000000003|00|10|1|hoy|1";
        // The benefit already exists, so its imported type, name and flag 0 must not be
        // overwritten. What is typed equals person 9, yet the window creates person 10; sharing an
        // equal person is what ResolverAfiliado does, as resolucion checks.
        QTest::newRow("Nuevo, beneficio guardado, parentesco nuevo: el beneficio queda")
            << kFilasBase << "Nuevo" << QStringList{"700000000002", "03", "F", "02/01/1975", "GOMEZ ANA", "DNI", "222"}
            << 0 << QStringList() << true << kBeneficiosBase
            << kPersonasBase + ";10|GOMEZ ANA|DNI|222|N|N|02/01/1975|F|1|hoy"
            << "600000000001|00|5|1|01/01/2020|1;700000000002|01|9|1|05/05/2019|1;700000000002|03|10|1|hoy|1";
        // Refused with the "already exists" box, and still the window closes: this is the one case
        // here with both a message and a closed window.
        QTest::newRow("Nuevo, par guardado: nada escrito")
            << kFilasBase << "Nuevo" << QStringList{"600000000001", "00", "F", "05/03/1980", "OTRA", "DNI", "1"} << 0
            << QStringList{kExiste} << true << kBeneficiosBase << kPersonasBase << kAfiliadosBase;
        // The quote, the semicolon and the two dashes would end or comment out a statement if the
        // name were pasted into it; they must come back from the table exactly as typed.
        QTest::newRow("Nuevo, comilla en el nombre")
            << QString() << "Nuevo" << QStringList{"600000000001", "00", "M", "05/03/1980", "O'NEIL; 'X'--", "DNI", "5"}
            << 0 << QStringList() << true << "600000000001|N|N|1|hoy|1"
            << "1|O'NEIL; 'X'--|DNI|5|N|N|05/03/1980|M|1|hoy"
            << "600000000001|00|1|1|hoy|1";
        // All three rows carry provider flag 1, so the edit rewrites them and their dates become
        // today's. The keys 600000000001, 00 and 5 stay the same.
        QTest::newRow("Editar, filas del prestador")
            << kFilasBase << "Editar"
            << QStringList{"600000000001", "00", "F", "06/03/1980", "PEREZ JUANA", "LE", "112"} << 5 << QStringList()
            << true << "600000000001|N|N|1|hoy|1;700000000002|3|IMPORTADO|0|05/05/2019|1"
            << "5|PEREZ JUANA|LE|112|N|N|06/03/1980|F|1|hoy;9|GOMEZ ANA|DNI|222|SAN MARTIN|27-22222222-2|02/01/1975|F|0|05/05/2019"
            << "600000000001|00|5|1|hoy|1;700000000002|01|9|1|05/05/2019|1";
        // The flag 0 protects imported data: the benefit is left alone, and person 9 takes the new
        // name, type and number but keeps the street, the cuil, the flag and the date 05/05/2019.
        // The pair itself has flag 1, so its date does become today's.
        QTest::newRow("Editar, beneficio y persona de una importación: lo importado queda")
            << kFilasBase << "Editar"
            << QStringList{"700000000002", "01", "F", "02/01/1975", "GOMEZ ANA MARIA", "LE", "223"} << 9
            << QStringList() << true << kBeneficiosBase
            << "5|PEREZ JUAN|DNI|111|N|N|05/03/1980|M|1|01/01/2020;"
               "9|GOMEZ ANA MARIA|LE|223|SAN MARTIN|27-22222222-2|02/01/1975|F|0|05/05/2019"
            << "600000000001|00|5|1|01/01/2020|1;700000000002|01|9|1|hoy|1";
        // The window is handed key 0, and the save must find person 5 through the pair instead of
        // creating someone or updating nobody.
        QTest::newRow("Editar sin clave de persona: la del par")
            << kFilasBase << "Editar"
            << QStringList{"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN B", "DNI", "111"} << 0 << QStringList()
            << true << "600000000001|N|N|1|hoy|1;700000000002|3|IMPORTADO|0|05/05/2019|1"
            << "5|PEREZ JUAN B|DNI|111|N|N|05/03/1980|M|1|hoy;9|GOMEZ ANA|DNI|222|SAN MARTIN|27-22222222-2|02/01/1975|F|0|05/05/2019"
            << "600000000001|00|5|1|hoy|1;700000000002|01|9|1|05/05/2019|1";
        // Stays open, so the clerk does not lose what was typed, and none of the rows for other
        // beneficiaries may change.
        QTest::newRow("Editar, el par ya no existe: nada escrito, sigue abierta")
            << kFilasBase << "Editar" << QStringList{"800000000009", "00", "M", "05/03/1980", "NADIE", "DNI", "1"} << 5
            << QStringList{MensajeRegistroEliminado()} << false << kBeneficiosBase << kPersonasBase << kAfiliadosBase;
        // The pair still points at person 5, whose row is gone. The benefit keeps its date
        // 01/01/2020 in the expected dump, so the refusal must leave no partial write behind.
        QTest::newRow("Editar, la persona del par ya no existe: nada escrito")
            << kFilasBase + "DELETE FROM PERSONA WHERE id_persona = 5;"
            << "Editar" << QStringList{"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111"} << 5
            << QStringList{MensajeRegistroEliminado()} << false << kBeneficiosBase
            << "9|GOMEZ ANA|DNI|222|SAN MARTIN|27-22222222-2|02/01/1975|F|0|05/05/2019" << kAfiliadosBase;
    }

    void guardar()
    {
        QFETCH(QString, previo);
        QFETCH(QString, modo);
        QFETCH(QStringList, datos);
        QFETCH(int, persona);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, cerrada);
        QVERIFY(Preparar(previo));
        // Created before the window opens, so that a box raised while opening is collected too and
        // makes the comparison of texts fail.
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoABM *f = AbrirEn(modo, datos, persona);
        QVERIFY(f);
        // For "Nuevo" this checks the window's default, since AbrirEn sets the mode only when
        // editing.
        QCOMPARE(f->strAccion, modo);
        QSignalSpy aceptado(f, &FrmPrestadorAfiliadoABM::Aceptado);
        // Accept may close and delete the window, after which f would dangle. The QPointer turns
        // null in that case, and the check below takes either a deleted or a closed window as
        // closed.
        QPointer<FrmPrestadorAfiliadoABM> vigilada(f);
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), mensajes);
        if (!mensajes.isEmpty() && mensajes.first() == kExiste)
            QCOMPARE(guion.ultimo().titulo, QStringLiteral("DATO EXISTENTE"));
        QCOMPARE(vigilada.isNull() || vigilada->Cerrada(), cerrada);
        // Only a saved edit makes the list search again.
        QCOMPARE(aceptado.size(), cerrada ? 1 : 0);
        // The flag sent with Aceptado is true just for an edit that raised no box. A new
        // beneficiary, and the refusal of an existing pair, close the window with false.
        if (cerrada)
            QCOMPARE(aceptado.first().value(0).toBool(), modo == QLatin1String("Editar") && mensajes.isEmpty());
        QTEST(Beneficios(), "beneficios");
        QTEST(Personas(), "personas");
        QTEST(Afiliados(), "afiliados");
    }

    // Two workstations edit beneficiary 600000000001/00: A saves first; B,
    // whose screen is older, is refused and A's change stays; B opens it
    // again, sees A's change and saves on top of it.
    void dosEstaciones_data()
    {
        // The field columns are positions in the seven-value list: 2 sex, 3 birth date, 4 name, 6
        // document number. The last column is person 5 after both saves, in the order of the query
        // in dosEstaciones.
        QTest::addColumn<int>("campoA");
        QTest::addColumn<QString>("valorA");
        QTest::addColumn<int>("campoB");
        QTest::addColumn<QString>("valorB");
        QTest::addColumn<QString>("final");
        // Different fields: B starts again from A's record, so both changes end up in the row.
        QTest::newRow("A el nombre, B el documento") << 4 << "PEREZ DE A" << 6 << "999"
                                                     << "PEREZ DE A|DNI|999|05/03/1980|M";
        // The same field: B's name wins, but only after B has been shown A's.
        QTest::newRow("los dos el nombre") << 4 << "PEREZ DE A" << 4 << "PEREZ DE B"
                                           << "PEREZ DE B|DNI|111|05/03/1980|M";
        QTest::newRow("A el sexo, B la fecha de nacimiento") << 2 << "F" << 3 << "06/03/1980"
                                                             << "PEREZ JUAN|DNI|111|06/03/1980|F";
    }
    void dosEstaciones()
    {
        QFETCH(int, campoA);
        QFETCH(QString, valorA);
        QFETCH(int, campoB);
        QFETCH(QString, valorB);
        QFETCH(QString, final);
        QVERIFY(Preparar(kFilasBase));
        const QStringList guardados{"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111"};
        const QString persona = QStringLiteral("SELECT apellido_nombre, id_tipo_documento, nro_documento, "
                                               "fecha_nacimiento, sexo FROM PERSONA WHERE id_persona = 5");
        // Each workstation types a full record that differs from the stored one in a single
        // position.
        QStringList deA = guardados, deB = guardados;
        deA[campoA] = valorA;
        deB[campoB] = valorB;
        prueba::GuionMensajes guion;
        // B reads first and saves last, which makes its screen the older one. Opening A first
        // would turn the roles round.
        FrmPrestadorAfiliadoABM *b = AbrirEn(QStringLiteral("Editar"), guardados, 5);
        QVERIFY(b);
        // The other workstation's record, opened on the same pair as its list does.
        auto *a = prueba::OtraVentana<FrmPrestadorAfiliadoABM>();
        // The test means nothing if both pointers lead to the same window, so a second instance is
        // required.
        QVERIFY(a && a != b);
        a->Activar_Desactivar_Controles(true);
        a->strAccion = QStringLiteral("Editar");
        a->strNroAfiliado = guardados.value(0);
        a->sParent = guardados.value(1);
        QVERIFY(a->LeerAfiliado());
        QCOMPARE(a->CboApeNom->Text(), QStringLiteral("PEREZ JUAN"));
        // The key was filled in by LeerAfiliado; unlike AbrirEn, nothing here sets it by hand.
        QCOMPARE(a->intCodPersona, 5);
        Llenar(a, deA);
        a->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        // The three dumps joined into one text, taken after A's save, so that one comparison shows
        // B's refused save changed none of the tables.
        const QString trasA = Personas() + Afiliados() + Beneficios();

        Llenar(b, deB);
        b->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Personas() + Afiliados() + Beneficios(), trasA);
        // A refusal leaves the older screen open; it is the clerk who closes it and opens the
        // record again.
        QVERIFY(!b->Cerrada());
        // The old window has to be gone before Abrir asks for it by name, so that the next reading
        // is a fresh one.
        b->Unload();
        prueba::Vaciar();
        // Drops the recorded refusal; the last comparison of texts expects an empty list.
        guion.limpiar();

        b = Abrir();
        QVERIFY(b);
        b->Activar_Desactivar_Controles(true);
        b->strAccion = QStringLiteral("Editar");
        b->strNroAfiliado = guardados.value(0);
        b->sParent = guardados.value(1);
        QVERIFY(b->LeerAfiliado());
        // What it shows now is what A saved.
        const DatosAfiliado mostrado = LeerBloqueAfiliado(b);
        QCOMPARE(QStringList({mostrado.beneficio, mostrado.parentesco, mostrado.sexo, mostrado.fechaNacimiento,
                              mostrado.apellidoNombre, mostrado.tipoDocumento, mostrado.nroDocumento}),
                 deA);
        // Starts from A's record and not from the original one. In the first row this gives PEREZ
        // DE A with document 999; starting from the original would put PEREZ JUAN back.
        QStringList tipeado = deA;
        tipeado[campoB] = valorB;
        Llenar(b, tipeado);
        b->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(persona), final);
    }

    // An edited name is stored as typed (a new one: tests/guardado_textos);
    // the box holds no more than the column.
    void nombreEditadoComoSeEscribio_data() { prueba::FilasTextosTipeados(60); }
    void nombreEditadoComoSeEscribio()
    {
        QFETCH(QString, texto);
        QVERIFY(Preparar(kFilasBase));
        prueba::GuionMensajes guion;
        // Only the name varies between rows; the remaining values are those already stored for
        // person 5.
        FrmPrestadorAfiliadoABM *f =
            AbrirEn(QStringLiteral("Editar"), {"600000000001", "00", "M", "05/03/1980", texto, "DNI", "111"}, 5);
        QVERIFY(f);
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        // Read straight from the database and not through Filas, whose separators and "N" could be
        // confused with the typed text. Text over 60 characters is expected cut to its first 60,
        // the limit passed to the data rows.
        QCOMPARE(m_base->fila(QStringLiteral("SELECT apellido_nombre FROM PERSONA WHERE id_persona = 5"))
                     .value(0)
                     .toString(),
                 texto.left(60));
    }

    // A beneficiary typed in this window (new, or an edit of one the
    // provider entered) whose COMMIT's answer is lost (stored) and whose fate
    // is left unknown; then another workstation changes that person's name.
    // The clerk accepts the same record again: it is not stored twice, and
    // the box must not say plainly that what he typed stands: the person and
    // the pair are this window's own record, not rows another record shares.
    void personaCambiadaTrasGuardadoIncierto_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("datos");
        QTest::addColumn<int>("persona");
        QTest::addColumn<QString>("otroPuesto");
        // The new person's key is drawn during the save, so the other workstation finds the row by
        // name. In the edit the key is known to be 5.
        QTest::newRow("Nuevo")
            << "Nuevo" << QStringList{"800000000003", "02", "M", "01/12/2001", "RUIZ PEDRO", "DNI", "444"} << 0
            << "UPDATE PERSONA SET apellido_nombre = 'RUIZ PABLO' WHERE apellido_nombre = 'RUIZ PEDRO'";
        QTest::newRow("Editar") << "Editar"
                                << QStringList{"600000000001", "00", "F", "06/03/1980", "PEREZ JUANA", "LE", "112"} << 5
                                << "UPDATE PERSONA SET apellido_nombre = 'PEREZ JUANA MARIA' WHERE id_persona = 5";
    }
    void personaCambiadaTrasGuardadoIncierto()
    {
        QFETCH(QString, modo);
        QFETCH(QStringList, datos);
        QFETCH(int, persona);
        QFETCH(QString, otroPuesto);
        QVERIFY(Preparar(kFilasBase));
        // The relay must be running before the window opens and saves, since the COMMIT is cut
        // through it.
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoABM *f = AbrirEn(modo, datos, persona);
        QVERIFY(f);
        QPointer<FrmPrestadorAfiliadoABM> vigilada(f);
        // Clicks Accept and leaves the outcome unknown. An empty answer means that state was
        // reached; otherwise the text says why not, and the test stops there.
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        // Taken after the other workstation's change. The second Accept must leave exactly this:
        // no second person or pair, and the other name not overwritten.
        const QString personas = Personas(), afiliados = Afiliados();
        // The window has to be still open, because the second Accept is given on the same record.
        QVERIFY(vigilada && !vigilada->Cerrada());
        // The boxes of the uncertain save are dropped, so the check below judges only what the
        // second Accept says.
        guion.limpiar();
        f->cmdAceptar->click();
        GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Personas(), personas);
        QCOMPARE(Afiliados(), afiliados);
    }

    // A beneficiary's save whose COMMIT a relay cuts
    // (see ProbarGuardadoCortado and ProbarDestinoIncierto): a new one
    // (800000000003/02 RUIZ PEDRO) and person 5's edit (PEREZ JUANA).
    // Stored, the window closes as after its own save and nothing is stored
    // twice; not stored, nothing is written and the next Aceptar stores it
    // once; left unknown, the next save (the same record, or another typed
    // over it: 800000000003/03 OTRO OSCAR, or person 5 renamed so) learns it
    // first. Every other person and beneficiary stays as it was.
    void guardadoCortado_data() { prueba::NuevoYEditado(); }
    // Describes the window to the shared test through callbacks, and the last call runs them. They
    // look the window up again each time, because the scenarios may close it and open another.
    void guardadoCortado()
    {
        QFETCH(bool, nuevo);
        const QStringList datos = nuevo ? QStringList{"800000000003", "02", "M", "01/12/2001", "RUIZ PEDRO", "DNI",
                                                      "444"}
                                        : QStringList{"600000000001", "00", "F", "06/03/1980", "PEREZ JUANA", "LE",
                                                      "112"};
        prueba::GuardadoCortado c;
        c.preparar = [this] { return Preparar(kFilasBase); };
        // Values are captured by copy and the window is not kept; only whether it opened is
        // returned. The key is 0 for a new beneficiary and 5 for the edit.
        c.abrirYTipear = [this, nuevo, datos] {
            return AbrirEn(nuevo ? QStringLiteral("Nuevo") : QStringLiteral("Editar"), datos, nuevo ? 0 : 5) !=
                   nullptr;
        };
        c.ventana = [] { return FormularioExistente<FrmPrestadorAfiliadoABM>(); };
        // Does nothing when the window is absent or already closed, which is the normal state
        // after a save that turned out to be stored.
        c.aceptar = [] {
            if (auto *f = FormularioExistente<FrmPrestadorAfiliadoABM>(); f && !f->Cerrada())
                f->cmdAceptar->click();
            prueba::Vaciar();
        };
        // The join makes a record count only when both the person and the pair exist, so half a
        // save shows up as nothing and a double save as two rows. Sorting by name puts OTRO OSCAR
        // before RUIZ PEDRO when both stand.
        c.registro = [this] {
            return Filas(QStringLiteral("SELECT p.apellido_nombre, a.id_beneficio, a.id_parentesco, p.nro_documento "
                                        "FROM PERSONA p JOIN AFILIADO a ON a.id_persona = p.id_persona WHERE "
                                        "p.apellido_nombre IN ('RUIZ PEDRO', 'PEREZ JUANA', 'OTRO OSCAR') ORDER BY "
                                        "1, 2, 3"));
        };
        c.esperado = nuevo ? QStringLiteral("RUIZ PEDRO|800000000003|02|444")
                           : QStringLiteral("PEREZ JUANA|600000000001|00|112");
        // All that the save must not touch. For a new beneficiary the persons are listed by key, 5
        // and 9, because the new key is not known beforehand; for the edit it is everyone but
        // person 5. The pairs leave out benefit 800000000003 and person 5 in both cases.
        c.resto = [this, nuevo] {
            return Filas(QStringLiteral("SELECT * FROM PERSONA WHERE %1 ORDER BY 1")
                             .arg(nuevo ? QStringLiteral("id_persona IN (5, 9)") : QStringLiteral("id_persona <> 5"))) +
                   QLatin1Char('\n') +
                   Filas(QStringLiteral("SELECT * FROM AFILIADO WHERE id_beneficio <> '800000000003' AND "
                                        "id_persona <> 5 ORDER BY 1, 2"));
        };
        // For a new beneficiary the kinship and the document change too, so it becomes a second
        // pair that can stand beside the first. In an edit the pair is fixed and only the name is
        // replaced.
        c.tipearOtro = [nuevo] {
            auto *f = FormularioExistente<FrmPrestadorAfiliadoABM>();
            f->CboApeNom->setText(QStringLiteral("OTRO OSCAR"));
            if (nuevo) {
                f->TxtParentesco->setText(QStringLiteral("03"));
                f->txtNroDoc->setText(QStringLiteral("445"));
            }
        };
        // Edited, the same person typed over: the second name is what stands.
        c.Otro(nuevo, QStringLiteral("OTRO OSCAR|800000000003|03|445;RUIZ PEDRO|800000000003|02|444"),
               QStringLiteral("OTRO OSCAR|800000000003|03|445"), QStringLiteral("OTRO OSCAR|600000000001|00|112"));
        prueba::ProbarGuardadoYDestino(*m_base, c);
    }

    // An insert the database refuses rolls back the whole Accept; the retry
    // draws its own person key and succeeds.
    void guardarRechazadoYReintento()
    {
        QVERIFY(Preparar(kFilasBase));
        // The trigger refuses inserts while prueba_rechazo holds a row, so deleting that row is
        // enough to let the retry through. Number 1062 is MySQL's duplicate-key error, and the
        // window must report it as IntegridadViolada. DELIMITER is changed because the trigger's
        // body contains semicolons.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS prueba_rechazo (n INT); DELETE FROM prueba_rechazo; INSERT INTO prueba_rechazo VALUES (1);\n"
            "DELIMITER //\n"
            "CREATE TRIGGER afiliado_rechazo BEFORE INSERT ON AFILIADO FOR EACH ROW BEGIN "
            "IF (SELECT COUNT(*) FROM prueba_rechazo) > 0 THEN "
            "SIGNAL SQLSTATE '23000' SET MESSAGE_TEXT = 'rechazado', MYSQL_ERRNO = 1062; END IF; END//\n"
            "DELIMITER ;\n")));
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoABM *f = NuevoRuizPedro();
        QVERIFY(f);
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(prueba::NumeroDeError(guion.ultimo()), nroerror::IntegridadViolada);
        QVERIFY(!guion.terminado());
        QVERIFY(!f->Cerrada());
        // The key drawn by the failed save must not stay in the window, or the retry would use 10
        // again, which someone else takes in the meantime.
        QCOMPARE(f->intCodPersona, 0);
        // The benefit and the person go with the refused pair: the three tables must be as they
        // were before the click.
        QCOMPARE(Beneficios(), kBeneficiosBase);
        QCOMPARE(Personas(), kPersonasBase);
        QCOMPARE(Afiliados(), kAfiliadosBase);

        // Meanwhile another workstation took key 10.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM prueba_rechazo; INSERT INTO PERSONA (id_persona, apellido_nombre) VALUES (10, 'OTRA');")));
        guion.limpiar();
        QPointer<FrmPrestadorAfiliadoABM> vigilada(f);
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 0);
        QVERIFY(vigilada.isNull() || vigilada->Cerrada());
        // The highest key is now 10, taken by OTRA, so the retry gets 11. Had the first key been
        // kept, the pair would point at the other workstation's person.
        QCOMPARE(Filas(QStringLiteral("SELECT id_persona FROM AFILIADO WHERE id_beneficio = '800000000003'")),
                 QStringLiteral("11"));
        QCOMPARE(Filas(QStringLiteral("SELECT apellido_nombre FROM PERSONA WHERE id_persona = 11")),
                 QStringLiteral("RUIZ PEDRO"));
    }

    // No free person key: the save ends with the error box, never with key 0.
    void guardarSinClave()
    {
        // 2147483647 is the largest 32-bit signed value, the width of the person key, so the
        // highest key plus one does not fit.
        QVERIFY(Preparar(
            QStringLiteral("INSERT INTO PERSONA (id_persona, apellido_nombre) VALUES (2147483647, 'ULTIMA');")));
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoABM *f = NuevoRuizPedro();
        QVERIFY(f);
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(prueba::NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
        QVERIFY(!guion.terminado());
        QVERIFY(!f->Cerrada());
        // No benefit or pair may remain from a save that could not number its person. PERSONA is
        // not expected to be empty, as it holds the ULTIMA row.
        QCOMPARE(Beneficios(), QString());
        QCOMPARE(Afiliados(), QString());
    }

    // The first rows each fill one box more than the last, which fixes the order of the checks:
    // benefit, kinship, sex, birth date, name, document type, document number. Each row expects
    // one box, so checking stops at the first failure.
    void validar_data()
    {
        QTest::addColumn<QStringList>("datos");
        QTest::addColumn<QStringList>("mensajes");
        const QString erroneo = QStringLiteral("Digito verificador erroneo.\rEl Nº de Beneficio ingresado no es "
                                               "correcto.\rVerifique y vuelva a ingresarlo.");
        QTest::newRow("todo vacío") << QStringList{} << QStringList{"Debe completar el Beneficio"};
        QTest::newRow("sin parentesco") << QStringList{"600000000001"} << QStringList{"Debe completar el Parentesco"};
        // The kinship is looked up before the sex is asked for: with both wrong, only the kinship
        // is reported.
        QTest::newRow("parentesco inexistente, lo demás vacío")
            << QStringList{"600000000001", "88"} << QStringList{"El parentesco no existe"};
        // Code 09 does exist in PARENTESCO but is inactive, and the clerk gets the same text as
        // for a code that is not there.
        QTest::newRow("parentesco inactivo")
            << QStringList{"600000000001", "09"} << QStringList{"El parentesco no existe"};
        QTest::newRow("sin sexo") << QStringList{"600000000001", "00"} << QStringList{"Debe completar el Sexo"};
        QTest::newRow("sin fecha") << QStringList{"600000000001", "00", "F"}
                                   << QStringList{"Debe completar la Fecha de Nacimiento"};
        QTest::newRow("sin nombre") << QStringList{"600000000001", "00", "F", "05/03/1980"}
                                    << QStringList{"Debe completar el Apellido y Nombre"};
        QTest::newRow("sin tipo") << QStringList{"600000000001", "00", "F", "05/03/1980", "A"}
                                  << QStringList{"Debe completar el Tipo de Documento"};
        QTest::newRow("sin número") << QStringList{"600000000001", "00", "F", "05/03/1980", "A", "DNI"}
                                    << QStringList{"Debe completar el Número de Documento"};
        // From here on all the boxes are filled, so the completeness checks pass and the check on
        // the contents is the one that answers.
        QTest::newRow("dígito verificador")
            << QStringList{"123456789012", "00", "F", "05/03/1980", "A", "DNI", "1"} << QStringList{erroneo};
        // A half-typed date counts as filled in but invalid; only the untouched mask counts as
        // empty.
        QTest::newRow("fecha a medio escribir")
            << QStringList{"600000000001", "00", "F", "05/0_/____", "A", "DNI", "1"} << QStringList{"Fecha Inválida."};
        QTest::newRow("fecha inexistente")
            << QStringList{"600000000001", "00", "F", "31/02/1980", "A", "DNI", "1"} << QStringList{"Fecha Inválida."};
        QTest::newRow("documento con letras") << QStringList{"600000000001", "00", "F", "05/03/1980", "A", "DNI", "12a"}
                                              << QStringList{"El Nro.de Documento debe ser numérico."};
    }

    void validar()
    {
        QFETCH(QStringList, datos);
        // Guards the "dígito verificador" row: if this number ever passed the check, that row
        // would no longer test the refusal.
        QVERIFY(ValidarBeneficio(QStringLiteral("123456789012")) == 0);
        QVERIFY(Preparar(QString()));
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoABM *f = AbrirEn(QStringLiteral("Nuevo"), datos, 0);
        QVERIFY(f);
        f->cmdAceptar->click();
        QTEST(guion.textos(), "mensajes");
        QVERIFY(!f->Cerrada());
        // The refusal also puts the focus on the box to complete; it is checked for the first box
        // of the order.
        if (datos.isEmpty())
            QCOMPARE(QApplication::focusWidget(), f->cboBeneficio);
        // Joined, the three dumps are empty only if each of them is, so a refused record has
        // written nothing anywhere.
        QCOMPARE(Afiliados() + Personas() + Beneficios(), QString());
    }

    // Covers what the window looks like on opening, with full rights, without the right to add and
    // without rights at all. The user and the rights change along the way, so the three parts must
    // keep their order.
    void carga()
    {
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoABM *f = Abrir();
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Afiliados"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QVERIFY(f->cmdAceptar->isEnabled());
        // The document types by code, as stored; nothing chosen in either list.
        QStringList tipos;
        for (int i = 0; i < f->cboTipoDoc->ListCount(); ++i)
            tipos << f->cboTipoDoc->List(i);
        // AAA comes first although its description, Zeta, would sort last: this tells ordering by
        // code apart from ordering by description.
        QCOMPARE(tipos, QStringList({"AAA", "CI", "DNI", "LC", "LE", "PAS"}));
        QCOMPARE(f->cboTipoDoc->ListIndex(), -1);
        QCOMPARE(f->cboSexo->ListIndex(), -1);
        QCOMPARE(f->TxtFechaAlt->Text(), QStringLiteral("__/__/____"));
        QCOMPARE(guion.cantidad(), 0);
        f->Unload();
        prueba::Vaciar();

        // Without the "new" right Accept stays disabled, editing too.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE REL_USUARIOS_FUNCIONES SET ni_accionnuevo = 0 "
                                                   "WHERE ni_codusuario = 1 AND ni_codfuncion = 12002")));
        // The right is withdrawn before this opening, so the button's state reflects the window
        // loading without it.
        f = AbrirEn(QStringLiteral("Editar"), {"600000000001", "00"}, 5);
        // Kept in a variable and checked only after the right has been restored. A failing check
        // here would return at once and leave user 1 without the right for the tests that follow.
        const bool aceptarHabilitado = f->cmdAceptar->isEnabled();
        f->Unload();
        prueba::Vaciar();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE REL_USUARIOS_FUNCIONES SET ni_accionnuevo = 1 "
                                                   "WHERE ni_codusuario = 1 AND ni_codfuncion = 12002")));
        QVERIFY(!aceptarHabilitado);
        QCOMPARE(guion.cantidad(), 0);

        // Without rights the window does not open: the box names the right.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 999);
        QVERIFY(!Abrir());
        prueba::Vaciar();
        // The refused window must not linger hidden, where a later search for an existing form
        // would find it.
        QVERIFY(!FormularioExistente<FrmPrestadorAfiliadoABM>());
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Beneficiarios"), 12002,
                                                                     QStringLiteral("Afiliados"))});
    }

    // In "Editar" the pair cannot change; the kinship's exit warns of a stored
    // pair only in "Nuevo".
    void modos()
    {
        // The pair 600000000001/00 has to be stored, since the test uses that same pair in both
        // modes.
        QVERIFY(Preparar(kFilasBase));
        prueba::GuionMensajes guion;
        const QStringList par{"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111"};
        FrmPrestadorAfiliadoABM *f = AbrirEn(QStringLiteral("Editar"), par, 5);
        QVERIFY(f);
        QVERIFY(!f->cboBeneficio->isEnabled() && !f->TxtParentesco->isEnabled());
        QVERIFY(f->CboApeNom->isEnabled() && f->cboSexo->isEnabled() && f->TxtFechaAlt->isEnabled());
        // The signal is emitted by hand, so the exit handler runs without depending on where the
        // focus really is. The pair is stored, and when editing that is no reason for a warning.
        emit f->TxtParentesco->LostFocus();
        QCOMPARE(guion.cantidad(), 0);
        f->Unload();
        prueba::Vaciar();

        f = AbrirEn(QStringLiteral("Nuevo"), par, 0);
        QVERIFY(f->cboBeneficio->isEnabled() && f->TxtParentesco->isEnabled());
        emit f->TxtParentesco->LostFocus();
        QCOMPARE(guion.textos(), QStringList({kExiste}));
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("DATO EXISTENTE"));
        // Boxes pile up in the script from here on, so only the last one is compared after each
        // exit.
        f->TxtParentesco->setText(QStringLiteral("88"));
        emit f->TxtParentesco->LostFocus();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("El parentesco no existe"));
        f->TxtFechaAlt->setText(QStringLiteral("31/02/1980"));
        emit f->TxtFechaAlt->LostFocus();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Fecha Inválida."));
        guion.limpiar();
        // Leaving an empty date or an empty benefit is silent: the boxes complain about wrong
        // contents on exit, and about absent ones only at Accept.
        f->TxtFechaAlt->Limpiar();
        emit f->TxtFechaAlt->LostFocus();
        f->cboBeneficio->clear();
        emit f->cboBeneficio->LostFocus();
        QCOMPARE(guion.cantidad(), 0);
    }

    // The grant read again at the save: the right to add taken away while
    // the window is open refuses the beneficiary with the rights box, nothing
    // stored, the window open as typed.
    void permisoRetiradoConLaVentanaAbierta()
    {
        QVERIFY(Preparar(kFilasBase));
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoABM *f = NuevoRuizPedro();
        QVERIFY(f);
        guion.limpiar();
        {
            // Lives just for the click. The window was opened with the right, so its button is
            // enabled and only the reading done by the save can refuse.
            prueba::SinDerecho sin(*m_base, funcion::Beneficiarios, QStringLiteral("ni_accionnuevo"));
            QVERIFY(sin.ok());
            f->cmdAceptar->click();
        }
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Beneficiarios"), 12002, QStringLiteral("Afiliados"))});
        QCOMPARE(Afiliados(), kAfiliadosBase);
        QCOMPARE(Personas(), kPersonasBase);
        QVERIFY(!f->Cerrada());
        QCOMPARE(f->CboApeNom->Text(), QStringLiteral("RUIZ PEDRO"));
    }

    // A kinship that cannot be looked up, on leaving its box or at Accept
    // (the server away, or its statement failing): the error box alone,
    // never "El parentesco no existe", and nothing stored.
    void parentescoSinRespuesta_data()
    {
        // The two flags combine into four rows: the server away or only the statement on
        // PARENTESCO failing, and the lookup made on leaving the box or at Accept.
        QTest::addColumn<bool>("conexion");
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("servidor ausente al salir del parentesco") << true << false;
        QTest::newRow("sentencia fallida al salir del parentesco") << false << false;
        QTest::newRow("servidor ausente al aceptar") << true << true;
        QTest::newRow("sentencia fallida al aceptar") << false << true;
    }
    void parentescoSinRespuesta()
    {
        QFETCH(bool, conexion);
        QFETCH(bool, aceptar);
        QVERIFY(Preparar(kFilasBase));
        prueba::GuionMensajes guion;
        FrmPrestadorAfiliadoABM *f = NuevoRuizPedro();
        QVERIFY(f);
        guion.limpiar();
        {
            // The fault lasts for this block only; the dumps after it need a server that answers.
            prueba::SinRespuesta sinRespuesta(*m_base, conexion, QStringLiteral("PARENTESCO"));
            QVERIFY(sinRespuesta.ok());
            if (aceptar)
                f->cmdAceptar->click();
            else
                emit f->TxtParentesco->LostFocus();
        }
        QCOMPARE(guion.cantidad(), 1);
        // A lookup that failed is not a kinship that does not exist: the box must be the technical
        // one, and on failure the text received is printed.
        QVERIFY2(guion.ultimo().texto.contains(QLatin1String("DETALLE TECNICO")), qPrintable(guion.ultimo().texto));
        QCOMPARE(Afiliados(), kAfiliadosBase);
        QCOMPARE(Personas(), kPersonasBase);
    }

    // The expected result is the text resolucion builds: "B" for a benefit created and "B-" for
    // one already there, "P+" for a person created and "P-" for one found. The last columns list
    // the person keys and the pairs afterwards.
    void resolucion_data()
    {
        QTest::addColumn<QStringList>("datos");
        QTest::addColumn<bool>("exigirParentesco");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("personas");
        QTest::addColumn<QString>("afiliados");

        // The pair is inactive and still counts as existing: person 8 is returned, and the
        // different data typed for it are ignored.
        QTest::newRow("par inactivo guardado: nada se crea")
            << QStringList{"600000000001", "04", "F", "01/01/2000", "INACTIVA", "DNI", "7"} << false << true
            << "existente 600000000001 04 persona 8"
            << "5;8;9"
            << "600000000001|04|8;600000000001|00|5;700000000002|01|9";
        // What is typed matches person 5, so the new pair points at 5 and the list of persons does
        // not grow.
        QTest::newRow("la misma persona bajo otro beneficio se comparte")
            << QStringList{"800000000003", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111"} << false << true
            << "nuevo B P- A 800000000003 00 persona 5"
            << "5;8;9"
            << "600000000001|04|8;600000000001|00|5;700000000002|01|9;800000000003|00|5";
        // One day's difference in the birth date, 06/03 against 05/03, is enough to make someone
        // else: key 10, after the highest, 9.
        QTest::newRow("otra fecha de nacimiento: otra persona")
            << QStringList{"800000000003", "00", "M", "06/03/1980", "PEREZ JUAN", "DNI", "111"} << false << true
            << "nuevo B P+ A 800000000003 00 persona 10"
            << "5;8;9;10"
            << "600000000001|04|8;600000000001|00|5;700000000002|01|9;800000000003|00|10";
        QTest::newRow("beneficio guardado, persona nueva")
            << QStringList{"700000000002", "02", "F", "01/01/2010", "GOMEZ LUZ", "DNI", "555"} << false << true
            << "nuevo B- P+ A 700000000002 02 persona 10"
            << "5;8;9;10"
            << "600000000001|04|8;600000000001|00|5;700000000002|01|9;700000000002|02|10";
        // With the option off, a kinship unknown to PARENTESCO is stored as given; the next two
        // rows show the same kind of code refused with it on.
        QTest::newRow("parentesco que PARENTESCO no tiene, sin exigir")
            << QStringList{"800000000003", "88", "M", "01/01/2010", "X", "DNI", "9"} << false << true
            << "nuevo B P+ A 800000000003 88 persona 10"
            << "5;8;9;10"
            << "600000000001|04|8;600000000001|00|5;700000000002|01|9;800000000003|88|10";
        QTest::newRow("parentesco que PARENTESCO no tiene, exigido: rechazo")
            << QStringList{"800000000003", "88", "M", "01/01/2010", "X", "DNI", "9"} << true << false
            << "rechazo El parentesco no existe"
            << "5;8;9"
            << "600000000001|04|8;600000000001|00|5;700000000002|01|9";
        QTest::newRow("parentesco inactivo, exigido: rechazo")
            << QStringList{"800000000003", "09", "M", "01/01/2010", "X", "DNI", "9"} << true << false
            << "rechazo El parentesco no existe"
            << "5;8;9"
            << "600000000001|04|8;600000000001|00|5;700000000002|01|9";
    }

    void resolucion()
    {
        QFETCH(QStringList, datos);
        QFETCH(bool, exigirParentesco);
        // Adds an inactive pair, 600000000001/04, with person 8, who has nothing but a name. The
        // highest key stays 9.
        QVERIFY(Preparar(kFilasBase +
                         QStringLiteral("INSERT INTO PERSONA (id_persona, apellido_nombre) VALUES (8, 'INACTIVA');"
                                        "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_activo) "
                                        "VALUES ('600000000001', '04', 8, 0);")));
        prueba::GuionMensajes guion;
        auto con = AbrirConexion(m_base->cadenaConexion());
        OpcionesResolucion opciones;
        opciones.exigirParentesco = exigirParentesco;
        ResolucionAfiliado r;
        // The save succeeds or not as the inner function answers, so a refusal by ResolverAfiliado
        // comes out as false and nothing stays written.
        const bool guardado =
            EjecutarGuardado(*con, [&] { return ResolverAfiliado(*con, Datos(datos), opciones, &r); });
        QTEST(guardado, "guardado");
        // A refusal is handed back in r.rechazo and shows no box; telling the user is left to the
        // caller.
        QCOMPARE(guion.cantidad(), 0);
        QString resultado;
        // The refusal is looked at first, then the existing pair, and only then what was created.
        // For example, a stored benefit with a new person reads "nuevo B- P+ A 700000000002 02
        // persona 10".
        if (!r.rechazo.isEmpty())
            resultado = QStringLiteral("rechazo ") + r.rechazo;
        else if (r.afiliadoExistente)
            resultado = QStringLiteral("existente %1 %2 persona %3").arg(r.beneficio, r.parentesco).arg(r.persona);
        else
            resultado = QStringLiteral("nuevo B%1 P%2 A %3 %4 persona %5")
                            .arg(r.beneficioCreado ? "" : "-", r.personaCreada ? "+" : "-", r.beneficio, r.parentesco)
                            .arg(r.persona);
        QTEST(resultado, "resultado");
        QTEST(Filas(QStringLiteral("SELECT id_persona FROM PERSONA ORDER BY 1")), "personas");
        // The comparison with '04' gives 0 for that kinship and 1 for the others, so within a
        // benefit the inactive pair comes first: 600000000001 lists 04 before 00.
        QTEST(
            Filas(QStringLiteral("SELECT id_beneficio, id_parentesco, id_persona FROM AFILIADO ORDER BY id_beneficio, "
                                 "id_parentesco <> '04', id_parentesco")),
            "afiliados");
    }

    // Two workstations resolving the same new beneficiary at once: the second
    // waits for the first and finds the pair, instead of failing on a
    // duplicate benefit.
    void resolucionSimultanea()
    {
        QVERIFY(Preparar(kFilasBase));
        prueba::GuionMensajes guion;
        const DatosAfiliado d = Datos({"800000000003", "00", "M", "01/01/2010", "X", "DNI", "9"});
        const QString cadena = m_base->cadenaConexion();
        // Each thread opens its own connection inside the lambda, because the two saves must be
        // separate transactions. The first wait delays the start, and the second holds the
        // transaction open after the pair has been resolved.
        auto resolver = [&](ResolucionAfiliado *r, int esperaAntes, int esperaDentro, bool *ok) {
            QThread::msleep(esperaAntes);
            auto con = AbrirConexion(cadena);
            *ok = EjecutarGuardado(*con, [&] {
                // Returning false gives up the save, so a failed resolution is not held open or
                // stored.
                if (!ResolverAfiliado(*con, d, {}, r))
                    return false;
                QThread::msleep(esperaDentro);
                return true;
            });
        };
        ResolucionAfiliado primera, segunda;
        bool ok1 = false, ok2 = false;
        std::thread a(resolver, &primera, 0, 600, &ok1);
        // Starts 200 ms later, while the first is expected to be still inside its 600 ms wait with
        // nothing committed. That overlap is what makes the second one wait.
        std::thread b(resolver, &segunda, 200, 0, &ok2);
        // Both threads must have ended before their results are read, and before the locals they
        // use by reference go away.
        a.join();
        b.join();
        QCOMPARE(guion.textos(), QStringList());
        QVERIFY(ok1 && ok2);
        // Normally the first creates; should the two meet in a deadlock, the
        // one run again finds what the other created.
        QVERIFY(primera.afiliadoCreado != segunda.afiliadoCreado);
        QVERIFY(primera.afiliadoExistente != segunda.afiliadoExistente);
        // Whichever created the pair, both must come back with the same person.
        QCOMPARE(segunda.persona, primera.persona);
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio = '800000000003'")),
                 QStringLiteral("1"));
    }

    // The offer of a typed pair: only an active one with its benefit and person.
    void oferta()
    {
        // Prepares the pairs that must not be offered: 04 is inactive and 05 points at person 77,
        // who does not exist. Person 9 loses the birth date to show how a NULL is offered.
        QVERIFY(Preparar(kFilasBase +
                         QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_activo) "
                                        "VALUES ('600000000001', '04', 9, 0), ('600000000001', '05', 77, 1);"
                                        "UPDATE PERSONA SET fecha_nacimiento = NULL WHERE id_persona = 9;")));
        OfertaAfiliado o;
        // The return value tells whether the search could be made; whether there is something to
        // offer is in o.encontrado.
        QVERIFY(BuscarAfiliadoOfrecido(QStringLiteral("600000000001"), QStringLiteral("00"), &o));
        QVERIFY(o.encontrado);
        QCOMPARE(QStringList({o.datos.beneficio, o.datos.parentesco, o.datos.sexo, o.datos.fechaNacimiento,
                              o.datos.apellidoNombre, o.datos.tipoDocumento, o.datos.nroDocumento}),
                 QStringList({"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111"}));
        QVERIFY(BuscarAfiliadoOfrecido(QStringLiteral("700000000002"), QStringLiteral("01"), &o));
        QVERIFY(o.encontrado);
        // A NULL birth date is offered as an empty text, and the pair is offered all the same.
        QCOMPARE(o.datos.fechaNacimiento, QString());
        // The reasons differ: 04 is inactive, 05 has no person and 06 has no row. The same o is
        // reused after a successful search, so each call must also set encontrado back to false.
        for (const char *parentesco : {"04", "05", "06"}) {
            QVERIFY(BuscarAfiliadoOfrecido(QStringLiteral("600000000001"), QLatin1String(parentesco), &o));
            QVERIFY2(!o.encontrado, parentesco);
        }
        // Typed text is a value, never statement text.
        QVERIFY(BuscarAfiliadoOfrecido(QStringLiteral("6' OR '1'='1"), QStringLiteral("00"), &o));
        QVERIFY(!o.encontrado);
    }

    // The lock of a beneficiary block, on its own controls.
    void bloqueo()
    {
        // Owns the block as its parent, so the block is destroyed with it at the end of the test.
        QWidget ventana;
        auto *bloque = new BloqueAfiliado(AjustesBloqueAfiliado{}, &ventana);
        QStringList nombres = ControlesBloqueAfiliado();
        QCOMPARE(nombres.size(), 9);
        // The document type stays empty and the number starts with a space: locking and reading
        // must neither fill in the one nor trim the other.
        const QStringList tipeadoBloque{"600000000001", "03", "M", "05/03/1980", "LOPEZ ANA", "", " 12"};
        bloque->cboBeneficio->setText(tipeadoBloque[0]);
        bloque->TxtParentesco->setText(tipeadoBloque[1]);
        // The sex is chosen by list position, and entry 1 has to read back as "M".
        bloque->cboSexo->setListIndex(1);
        bloque->TxtFechaAlt->setText(tipeadoBloque[3]);
        bloque->CboApeNom->setText(tipeadoBloque[4]);
        bloque->txtNroDoc->setText(tipeadoBloque[6]);
        DeshabilitarDatosAfiliado(bloque);
        for (const QString &n : nombres) {
            auto *w = bloque->findChild<QWidget *>(n);
            QVERIFY2(w, qPrintable(n));
            QVERIFY2(!w->isEnabled(), qPrintable(n));
        }
        // Their contents stay, and read as typed.
        const DatosAfiliado leido = bloque->Datos();
        QCOMPARE(QStringList({leido.beneficio, leido.parentesco, leido.sexo, leido.fechaNacimiento,
                              leido.apellidoNombre, leido.tipoDocumento, leido.nroDocumento}),
                 tipeadoBloque);
        // A window without one of them: the error goes to the caller.
        bloque->Habilitar(true);
        // Copies only the set of control pointers, which lead to the same widgets. Clearing one in
        // the copy leaves the real block whole, so its state can be checked afterwards.
        ControlesAfiliado sinBusca = *bloque;
        sinBusca.CmdBusca1 = nullptr;
        bool error = false;
        try {
            DeshabilitarDatosAfiliado(&sinBusca);
        } catch (const ErrorVrd &) {
            error = true;
        }
        QVERIFY(error);
        // Locking goes in order and stops at the absent control: the calendar button was already
        // disabled, while the search button and the benefit box had not been reached. There is no
        // undoing of what was done before the error.
        QVERIFY(!bloque->ImageFechaAfi->isEnabled());
        QVERIFY(bloque->CmdBusca1->isEnabled());
        QVERIFY(bloque->cboBeneficio->isEnabled());

        // The window's own block carries the same names (but for the search
        // button) and reads as typed.
        FrmPrestadorAfiliadoABM *f = Abrir();
        QVERIFY(f);
        // The window's block has no search button, so that name is taken out before looking for
        // the rest.
        nombres.removeAll(QStringLiteral("CmdBusca(1)"));
        for (const QString &n : nombres)
            QVERIFY2(f->findChild<QWidget *>(n), qPrintable(n));
        // Here the type is given and the number again keeps its leading space, so reading through
        // the window is held to the same rule as reading the block.
        const QStringList tipeado{"600000000001", "03", "M", "05/03/1980", "LOPEZ ANA", "LE", " 12"};
        Llenar(f, tipeado);
        const DatosAfiliado d = LeerBloqueAfiliado(f);
        QCOMPARE(QStringList({d.beneficio, d.parentesco, d.sexo, d.fechaNacimiento, d.apellidoNombre, d.tipoDocumento,
                              d.nroDocumento}),
                 tipeado);
    }

    // LIKE patterns match what was typed literally on the server.
    void patrones_data()
    {
        // The candidates are the six texts in the query of patrones. "axb" is the telling one: it
        // would also match if a typed % or _ kept its special meaning, and then it would show up
        // in the result.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<QString>("coincidencias");
        QTest::newRow("%") << "contiene"
                           << "%"
                           << "a%b";
        QTest::newRow("_") << "contiene"
                           << "_"
                           << "a_b";
        QTest::newRow("!") << "contiene"
                           << "!"
                           << "a!b";
        QTest::newRow("comilla") << "contiene"
                                 << "'"
                                 << "o'neil";
        // In the C++ text "\\" is a single backslash, and the match expected is c\d.
        QTest::newRow("barra invertida") << "contiene"
                                         << "\\"
                                         << "c\\d";
        // The matches come in the server's sorting order, where the underscore falls after the x.
        QTest::newRow("comienzo") << "comienzo"
                                  << "a"
                                  << "a!b,a%b,axb,a_b";
        QTest::newRow("comienzo con %") << "comienzo"
                                        << "a%"
                                        << "a%b";
    }

    // The calendar beside a birth date that does not check: the date's box
    // first, the picker not at all, the caret back in the date. Over an
    // acceptable date, or an empty one, the picker opens and its day is taken.
    void calendarioConFechaInvalida_data()
    {
        // The third column says whether the picker is expected to open, and the last what the date
        // box holds at the end. The picker used in the test gives 17/05/1981 each time.
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("selector");
        QTest::addColumn<QString>("despues");
        QTest::newRow("invalida") << "31/02/1980" << QStringList{QStringLiteral("Fecha Inválida.")} << false
                                  << "31/02/1980";
        QTest::newRow("valida") << "05/03/1980" << QStringList{} << true << "17/05/1981";
        QTest::newRow("vacia") << "" << QStringList{} << true << "17/05/1981";
    }
    void calendarioConFechaInvalida()
    {
        QFETCH(QString, fecha);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, selector);
        QFETCH(QString, despues);
        prueba::GuionMensajes guion;
        int abierto = 0;
        QStringList mensajesAlAbrir;
        // Replaces the picker with one that answers without showing anything, counts its openings
        // and notes the boxes raised before it. The previous picker is returned and must be put
        // back.
        const SelectorFecha anterior = InstalarSelectorFecha([&] {
            ++abierto;
            mensajesAlAbrir = guion.textos();
            return std::optional<QDate>(QDate(1981, 5, 17));
        });
        FrmPrestadorAfiliadoABM *f = AbrirEn(QStringLiteral("Nuevo"), {}, 0);
        QVERIFY(f);
        // The date needs the focus, both to receive the keys and so that the click on the calendar
        // happens from inside the box.
        f->TxtFechaAlt->setFocus();
        // Only digits are typed, as the mask supplies the slashes: 31/02/1980 goes in as 31021980.
        if (!fecha.isEmpty())
            QTest::keyClicks(f->TxtFechaAlt, QString(fecha).remove(QLatin1Char('/')));
        QCoreApplication::processEvents();
        f->ImageFechaAfi->click();
        QCoreApplication::processEvents();
        // Put back before the checks, because the installed function refers to local variables and
        // a failing check would return with it still in place.
        InstalarSelectorFecha(anterior);
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(abierto > 0, selector);
        // The picker must not have opened after a complaint about the date; for the invalid row it
        // never opens and the list is empty anyway.
        QVERIFY2(mensajesAlAbrir.isEmpty(), qPrintable(mensajesAlAbrir.join('/')));
        QCOMPARE(f->TxtFechaAlt->Text(), despues);
        // In all three rows the focus ends in the date box, whether the day was taken or refused.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->TxtFechaAlt));
    }

    void patrones()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, buscado);
        auto con = AbrirConexion(m_base->cadenaConexion());
        // The pattern functions prepare the typed text and CondicionLike writes the matching
        // condition, so the two have to be used together.
        const QString patron = tipo == QLatin1String("comienzo") ? PatronComienzo(buscado) : PatronContiene(buscado);
        // The pattern travels as a parameter, which leaves only the LIKE rules to be tested. In
        // the query the backslash is doubled twice, once for C++ and once for the SQL literal, so
        // the server sees c\d.
        const RecordsetPtr rs = con->Execute(
            QStringLiteral("SELECT GROUP_CONCAT(t ORDER BY t) FROM (SELECT 'a%b' AS t UNION ALL SELECT 'a_b' "
                           "UNION ALL SELECT 'axb' UNION ALL SELECT 'a!b' UNION ALL SELECT 'o''neil' "
                           "UNION ALL SELECT 'c\\\\d') AS x WHERE ") +
                CondicionLike(QStringLiteral("t")),
            {patron});
        QTEST(rs->Fields(0).Texto(), "coincidencias");
    }
};

// Supplies main with a QApplication, which the windows need. The class is declared in a .cpp file
// with Q_OBJECT, so moc's output has to be included after it.
QTEST_MAIN(TestBeneficiarios)
#include "test_beneficiarios.moc"

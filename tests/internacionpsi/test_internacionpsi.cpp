/*
 * Drives the psychiatric stay window, its search and its detail editors through Qt Test, and
 * checks each step against the rows of a test database. A case opens or is handed a stay window,
 * types into its widgets, calls the handlers directly, and then compares the scripted message
 * boxes, the widget states and what SQL reads back. The database and the main window are shared by
 * all cases: the seed rows are loaded again before each one and the windows closed after it.
 * Editors are found by type among the open windows, so a case that opens one has to close it or
 * let it finish closing before it looks for another.
 */
#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/egresopsi.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "services/medication/frmplanm.h"
#include "services/medication/ventanasmedicacion.h"
#include "services/psych_inpatient/datosinternacionpsi.h"
#include "services/psych_inpatient/frmpsiquiatriaintdiagnosticos.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"
#include "services/psych_inpatient/frmpsiquiatriaintpracreal.h"
#include "services/psych_inpatient/frmpsiquiatriaintpracsol.h"
#include "services/psych_inpatient/traspasointernacionpsi.h"
#include "services/shared/grilladetalle.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/estadias.h"
#include "tests/support/guion.h"
#include "tests/support/registroservicio.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/tablas.h"
#include "tests/support/textostipeados.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace vrd;
using vrd::prueba::Avisos;
using vrd::prueba::Textos;
using F = frmPsiquiatriaInternacionABM;
using B = frmPsiquiatriaInternacionBusqueda;

namespace {

// The stay window tests' rows, this kind's.
const QString kBase = prueba::SemillaEstadia(true);

// Every column of a stay, NULL as "N".
const QString kFila = QStringLiteral(
    "SELECT CONCAT_WS('|', c_internacion, IFNULL(id_red,'N'), c_prestador, c_boca_atencion, IFNULL(vch_dato_aux1,'N'), "
    "IFNULL(vch_dato_aux2,'N'), IFNULL(id_modalidad_presta,'N'), IFNULL(n_nro_orden,'N'), "
    "IFNULL(id_tipo_atencion,'N'), id_beneficio, id_parentesco, IFNULL(n_nro_historia_clinica,'N'), "
    "IFNULL(id_tipo_internacion,'N'), IFNULL(d_hospitalizado_por,'N'), IFNULL(CUIT_PROF_DERIVANTE,'N'), "
    "f_fecha_ingreso, IFNULL(d_hora_ingreso,'N'), IFNULL(f_fecha_egreso,'N'), IFNULL(d_hora_egreso,'N'), "
    "IFNULL(id_tipo_egreso,'N'), IFNULL(n_activo,'N')) FROM INTERNACIONPSI WHERE c_internacion = %1");

// Calls the New handler of tab p and returns the editor that is then open, or null if the window
// refused to open one, as it does while the stay still has to be saved. The handler is called
// directly, so it runs even when the tab's button is off. Callers check the pointer before using
// it.
template <class E>
E *AbrirEditor(F *f, F::Pestana p)
{
    f->cmdNuevoDetalle_Click(p);
    return FormularioExistente<E>();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a "_data" companion
// runs once for each row, and init and cleanup run around each of those rows, so a row can't count
// on what the row before it left in the seeded tables. The helpers above the slots section are not
// cases; a function moved below it would be run as one.
class TestInternacionPsi : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // The application's main window, opened once in initTestCase and kept for the whole run. It is
    // declared after the database, so it is destroyed first.
    QMainWindow m_principal;

    // First column of the first row, as text. A NULL comes back as an empty string, so queries
    // that must tell NULL from empty wrap the column in IFNULL. CONCAT_WS also skips NULL
    // arguments: without the "N" marks a missing value would shift the later columns of a row one
    // place to the left.
    QString Valor(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }
    // The argument is pasted after FROM as it stands, so callers may add a condition to the table
    // name, as in "AFILIADO WHERE id_beneficio = '…'". The count is returned as text and is
    // compared with "1", not 1.
    QString Cuenta(const QString &tabla) const { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla); }

    // An empty new stay, in "Nuevo" with no key. The cases that need stored data go through the
    // search's hand-over instead.
    F *Abrir() { return prueba::AbrirRegistro<F>(); }

    // The stay handed over by the search.
    F *AbrirEstadia(qint64 clave, B::Entrega como = B::Entrega::Editar)
    {
        return prueba::EntregarEstadia<F, B>(clave, como);
    }

    // Stay 10 handed over for editing with its Aceptar off, so that whatever
    // turns it back on shows.
    F *Estadia10SinAceptar()
    {
        F *f = AbrirEstadia(10);
        // Turning Aceptar off also lets the tab commands through: the save-first guard refuses an
        // edited stay only while Aceptar is on (see guarda). The cases on editors and deletions
        // start here for both reasons.
        if (f)
            f->cmdAceptar->setEnabled(false);
        return f;
    }

    // Row of the diagnosis with this code in column 0 and this stage in column 3. Both are needed
    // because a code may be recorded at both stages, as A01 is in the seed. The search starts at 1
    // because row 0 holds the headings; -1 means no such row, and callers that go on to select the
    // row should ask for a result above 0.
    static int FilaDiagnostico(F *f, const QString &codigo, const QString &etapa)
    {
        for (int r = 1; r < f->flgDiagnosticos->Rows(); ++r)
            if (f->flgDiagnosticos->TextMatrix(r, 0) == codigo && f->flgDiagnosticos->TextMatrix(r, 3) == etapa)
                return r;
        return -1;
    }

private Q_SLOTS:
    // Runs once, before any case; if a check fails here, Qt Test skips the cases. The main window
    // is opened before the window families are registered. The medication family is needed besides
    // the stay's own because the stay's medication copy opens FrmPlanM.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("internacionpsi"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasInternacionPsi();
        RegistrarVentanasMedicacion();
    }

    // Runs before each case and each data row. The seed is loaded again because cases delete,
    // insert and rename rows, and the working values go back to user 1 because busquedaDerechos
    // switches to users 999 and 998.
    void init()
    {
        QVERIFY(m_base->ejecutarSql(kBase));
        prueba::ValoresDeUsuario1();
    }

    // Runs after a failed case too. A failed QVERIFY returns from the case at once and leaves its
    // windows open, so closing them has to happen here and not at the end of each case. The
    // pending events are then drained, so that the closings are complete before the next lookup by
    // type.
    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // ------------------------------------------------------------------
    // Window.

    // The window as it opens: the psychiatric stay types only, the medication
    // tab in front, the order number hidden, every tab button off.
    void apertura()
    {
        // The script is in place before the window opens, so that a box shown while it loads is
        // counted as well.
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->cboTipoInt->ListCount(), 3);
        QCOMPARE(f->cboTipoInt->List(0), QStringLiteral("Psiquiatrica Aguda"));
        QCOMPARE(f->TabPresInt->tabText(f->TabPresInt->currentIndex()), QStringLiteral("Medicamentos"));
        QCOMPARE(f->cboModPrestacion->Text(), QStringLiteral("Afiliado Propio"));
        // isHidden reads the box's own hidden state. isVisible would also be false whenever a
        // parent or the tab page isn't on screen, and so couldn't tell whether the window hid this
        // box. Setting the modality below has to flip that state at once, with no further step.
        QVERIFY(f->txtNroOrden->isHidden());
        f->cboModPrestacion->setText(QStringLiteral("Por orden de Prestacion"));
        QVERIFY(!f->txtNroOrden->isHidden());
        for (QPushButton *b : {f->cmdNuevoDiagnosticos, f->cmdEditarMed, f->CmdCopiarM, f->CmdCopiarPR,
                               f->cmdEliminarSol, f->cmdNuevoPracReal})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(f->cmdAceptar->isEnabled() && f->CmdNuevo->isEnabled() && f->cmdBuscar->isEnabled());
        // The stay has no visible delete button here: a deletion comes from the search's Eliminar
        // hand-over and is carried out by Aceptar, as the case eliminar does.
        QVERIFY(f->CmdEliminar->isHidden());
        // The controls an editor gives back to the stay window when it closes. QList equality
        // compares order as well as content, so adding or moving a control in ControlesDeEgreso
        // has to be matched here.
        QCOMPARE(f->ControlesDeEgreso(),
                 (QList<QWidget *>{f->Image2, f->txtFecEgreso, f->txtHoraEgr, f->cboMotEgreso, f->cmdAceptar}));
    }

    // This window's beneficiary block: an impossible birth date stays for the
    // user to mend; declining a stored beneficiary empties the block but the
    // document type.
    void bloqueAfiliado()
    {
        F *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        // Setting the text doesn't move the focus, so the leave step is called by hand on the next
        // line. The same pair of steps is used for the other boxes of this window.
        f->TxtFechaAlt->setText(QStringLiteral("31/02/1990"));
        f->fraAfiliado->TxtFechaAlt_LostFocus();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Fecha de Nac. Inválida."));
        // Tests one bit of the box's style: zero means that it was shown without the information
        // icon, whatever buttons it had.
        QCOMPARE(guion.ultimo().estilo & vbInformation, 0);
        QCOMPARE(f->TxtFechaAlt->Text(), QStringLiteral("31/02/1990"));
        f->CboApeNom->setText(QStringLiteral("ALGUIEN"));
        f->txtNroDoc->setText(QStringLiteral("99"));
        f->cboSexo->setText(QStringLiteral("F"));
        f->cboTipoDoc->setText(QStringLiteral("LC"));
        // The beneficiary number and the kinship together name a stored beneficiary. The number is
        // set first and the check runs on leaving the kinship box, when both halves are there.
        f->cboBeneficio->setText(QStringLiteral("600000000001"));
        f->TxtParentesco->setText(QStringLiteral("00"));
        // The answer is queued before the leave step because the box opens and is answered inside
        // that call.
        guion.responder(vbNo);
        f->fraAfiliado->TxtParentesco_LostFocus();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("El numero de beneficiario ya  existe, desea cargar los datos asociados?"));
        QVERIFY(f->cboBeneficio->Text().isEmpty() && f->TxtParentesco->Text().isEmpty() &&
                f->CboApeNom->Text().isEmpty() && f->txtNroDoc->Text().isEmpty() && f->TxtFechaAlt->Vacia());
        // An emptied combo has no row selected, which is index -1; index 0 would be its first
        // entry.
        QCOMPARE(f->cboSexo->ListIndex(), -1);
        QCOMPARE(f->cboTipoDoc->Text(), QStringLiteral("LC"));
    }

    // The admission and discharge boxes' own checks.
    void campos_data()
    {
        // Each row names the box, the text typed in it, the expected boxes joined by "/" and the
        // text left behind. Only the two time boxes compare the text left behind; the date rows
        // leave that column empty and say nothing about it.
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensajes");
        QTest::addColumn<QString>("queda");
        QTest::newRow("ingreso 24:00") << "horaIng"
                                       << "24:00"
                                       << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"
                                       << "24:00";
        // Hours and minutes are checked one after the other, and the first failure doesn't stop
        // the second: 25 is above 23 and 70 is above 59, so two messages are expected. The wrong
        // text stays in the box.
        QTest::newRow("ingreso 25:70") << "horaIng"
                                       << "25:70"
                                       << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23/"
                                          "El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59"
                                       << "25:70";
        // The discharge box treats 24:00 differently from the admission box: it becomes 00:00 of
        // the same day. With both dates on 01/03/2024 that is before the 08:00 admission, so the
        // complaint is about the order of the two moments and not about the format.
        QTest::newRow("egreso 24:00") << "horaEgr"
                                      << "24:00"
                                      << "La Fecha y hora de Egreso debe ser mayor a la de Ingreso."
                                      << "00:00";
        // The discharge has to be later than the admission, not equal: 08:00 against 08:00 is
        // refused, and 08:01 in the next row passes.
        QTest::newRow("egreso en el minuto del ingreso") << "horaEgr"
                                                         << "08:00"
                                                         << "La Fecha y hora de Egreso debe ser mayor a la de Ingreso."
                                                         << "08:00";
        QTest::newRow("egreso un minuto despues") << "horaEgr"
                                                  << "08:01"
                                                  << ""
                                                  << "08:01";
        // 2024 is a leap year, so 29/02/2024 is a real date one day before the admission. The row
        // therefore tests the order of the dates; the next one, with 31/02/2024, tests whether the
        // date exists.
        QTest::newRow("fecha de egreso anterior") << "fecEgr"
                                                  << "29/02/2024"
                                                  << "La Fecha de Egreso debe ser mayor a la de Ingreso."
                                                  << "";
        QTest::newRow("fecha de egreso imposible") << "fecEgr"
                                                   << "31/02/2024"
                                                   << "Fecha de Egreso Inválida."
                                                   << "";
        QTest::newRow("fecha de egreso valida") << "fecEgr"
                                                << "05/03/2024"
                                                << ""
                                                << "";
        QTest::newRow("fecha de ingreso imposible") << "fecIng"
                                                    << "31/02/2024"
                                                    << "Fecha de Ingreso Inválida."
                                                    << "";
    }
    void campos()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, mensajes);
        QFETCH(QString, queda);
        F *f = Abrir();
        QVERIFY(f);
        // Admission on 01/03/2024 at 08:00 and a discharge on the same day, so that in the
        // discharge time rows the time alone decides. The script is created after these values are
        // in, and so records what the box under test says.
        f->txtFecIngreso->setText(QStringLiteral("01/03/2024"));
        f->txtHoraIng->setText(QStringLiteral("08:00"));
        f->txtFecEgreso->setText(QStringLiteral("01/03/2024"));
        prueba::GuionMensajes guion;
        if (caja == QLatin1String("horaIng")) {
            f->txtHoraIng->setText(texto);
            f->txtHoraIng_LostFocus();
            QCOMPARE(f->txtHoraIng->Text(), queda);
        } else if (caja == QLatin1String("horaEgr")) {
            // The box is compared after the leave step because that step may rewrite it, as with
            // 24:00, which becomes 00:00.
            f->txtHoraEgr->setText(texto);
            f->txtHoraEgr_LostFocus();
            QCOMPARE(f->txtHoraEgr->Text(), queda);
        } else if (caja == QLatin1String("fecEgr")) {
            f->txtFecEgreso->setText(texto);
            f->txtFecEgreso_LostFocus();
            // A valid discharge date marks the discharge's fields as required.
            if (mensajes.isEmpty() && !texto.isEmpty())
                QCOMPARE(ColorTexto(f->LabelMotEgreso), vbResaltado);
        } else {
            f->txtFecIngreso->setText(texto);
            f->txtFecIngreso_LostFocus();
        }
        QCOMPARE(Textos(guion), mensajes);
    }

    // The change check on a stay as the search loaded it.
    void cambios_data()
    {
        // The first column is SQL run before the stay is opened, the second names an edit made in
        // the window, and the last two are the expected answer and message. Rows whose second
        // column is empty ask about a stay nobody has touched.
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin cambios") << ""
                                     << "" << false << "";
        QTest::newRow("motivo cambiado") << ""
                                         << "motivo" << true << "";
        // A NULL discharge time in the stored row is reported as a change although nothing was
        // typed. A stay saved without a discharge gets 00:00 in that column, as the row expected
        // in guardarNuevo shows.
        QTest::newRow("hora guardada nula") << "UPDATE INTERNACIONPSI SET d_hora_egreso = NULL WHERE c_internacion = 10"
                                            << "" << true << "";
        // One blank after the history number is enough to count as a change: the text is compared
        // as typed, not trimmed.
        QTest::newRow("blanco al final") << ""
                                         << "blanco" << true << "";
        // An emptied required field is still a change, and the check also names the field that is
        // missing. The answer and the box are expected together.
        QTest::newRow("obligatorio vaciado") << ""
                                             << "vaciar" << true << "Debe completar la Fecha de Ingreso";
        // The check digit of this CUIT is one that the save refuses (see cuitDerivante_data). A
        // stay already stored with it must still load as unchanged and without a box.
        QTest::newRow("con cuit y red nula")
            << "UPDATE INTERNACIONPSI SET CUIT_PROF_DERIVANTE = '20-12345678-9', d_hospitalizado_por = 'Especialista'"
               " WHERE c_internacion = 10"
            << "" << false << "";
    }
    void cambios()
    {
        QFETCH(QString, preparar);
        QFETCH(QString, cambio);
        QFETCH(bool, hay);
        QFETCH(QString, mensaje);
        // Has to run before the stay is opened: the window compares its fields with what it read
        // when it loaded, so an update made later would test something else.
        if (!preparar.isEmpty())
            QVERIFY(m_base->ejecutarSql(preparar));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        if (cambio == QLatin1String("motivo"))
            f->cboMotEgreso->setListIndex(1);
        else if (cambio == QLatin1String("blanco"))
            f->txtHistCli->setText(QStringLiteral("55 "));
        else if (cambio == QLatin1String("vaciar"))
            f->txtFecIngreso->Limpiar();
        // This call has effects that the next two lines look at: it shows the message for a
        // missing field, and it leaves Aceptar on or off to match its answer. A stay handed over
        // for editing comes with Aceptar on, so the unchanged rows show the check turning it off.
        QCOMPARE(f->HayCambiosSinGrabar(), hay);
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(f->cmdAceptar->isEnabled(), hay);
    }

    // ------------------------------------------------------------------
    // Save.

    // A new stay for a beneficiary not yet stored: the 21 values, the
    // beneficiary rows, the state after the save; a second save of the same
    // person does not add it again; the second Aceptar opens the tabs.
    void guardarNuevo()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        // The braces give, in order, beneficiary number, kinship, sex, birth date, name, document
        // type, document number, admission date and admission time. Beneficiary 700000000009 isn't
        // stored yet, so this save has to add it as well.
        prueba::LlenarEstadia(
            *f, {"700000000009", "01", "F", "05/03/1990", "NUEVA ANA", "DNI", "444", "05/03/2024", "14:30"});
        f->txtHistCli->setText(QStringLiteral("77"));
        f->cboTipoInt->setText(QStringLiteral("Hospital de Dia"));
        f->cboHosp->setText(QStringLiteral("Especialista"));
        f->txtCUIT->setText(QStringLiteral("20-12345678-6"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // The seeded stay has key 10 and the new one takes 11. The window must pick up the key it
        // was given, since its later saves and its tabs work on that key.
        QCOMPARE(f->intCodInternacion, qint64(11));
        // The typed date 05/03/2024 is stored as 2024-03-05. The discharge date and reason are
        // NULL, shown as N, while the discharge time next to them is 00:00: a discharge left blank
        // isn't three NULLs. The 7 is the stay type chosen by its text, and the last 1 is
        // n_activo.
        QCOMPARE(Valor(kFila.arg(11)), QStringLiteral("11|N|5|1|N|N|1|N|N|700000000009|01|77|7|Especialista|"
                                                      "20-12345678-6|2024-03-05|14:30|N|00:00|N|1"));
        QCOMPARE(Cuenta(QStringLiteral("AFILIADO WHERE id_beneficio = '700000000009'")), QStringLiteral("1"));
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        // After the first save the stay is in "Editar" and can still be typed in, but its
        // beneficiary search is off and the tabs are closed. It takes a second Aceptar to open the
        // tabs, so a test that needs them on a new stay has to accept twice.
        QVERIFY(f->cmdAceptar->isEnabled() && f->txtFecIngreso->isEnabled() && !f->CmdBusca1->isEnabled());
        QVERIFY(!f->cmdNuevoDiagnosticos->isEnabled());
        // Second Aceptar: the stay rewritten, the tabs' Nuevo open.
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // The rewrite reverses the state: the admission fields and Aceptar go off, and CmdNuevo
        // and the tabs' new-entry buttons come on.
        QVERIFY(!f->cmdAceptar->isEnabled() && f->CmdNuevo->isEnabled() && !f->txtFecIngreso->isEnabled());
        for (QPushButton *b : {f->cmdNuevoDiagnosticos, f->cmdNuevoMed, f->cmdNuevoPracReal, f->cmdNuevoPracSol})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // The same person, another kinship, a later stay: one PERSONA row.
        f->CmdNuevo_Click();
        // The document is the same and the kinship changes from 01 to 02. Beneficiary rows go by
        // number and kinship, so there are two of them afterwards; the person goes by document, so
        // there is still one.
        prueba::LlenarEstadia(
            *f, {"700000000009", "02", "F", "05/03/1990", "NUEVA ANA", "DNI", "444", "05/04/2024", "14:30"});
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Cuenta(QStringLiteral("PERSONA WHERE nro_documento = '444'")), QStringLiteral("1"));
        QCOMPARE(Cuenta(QStringLiteral("AFILIADO WHERE id_beneficio = '700000000009'")), QStringLiteral("2"));
    }

    // The referring CUIT is checked and formatted by the save itself
    // (Aceptar by its Alt key never runs the box's leave step): an invalid
    // one is refused with its box before anything is stored.
    void cuitDerivante_data()
    {
        // The text as it is put in the box, without its leave step. The second column is the
        // stored form, with hyphens.
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("guardado"); // empty: nothing stored
        QTest::newRow("corto") << "12345"
                               << "";
        QTest::newRow("incompleto") << "20-1234"
                                    << "";
        QTest::newRow("hostil") << "x' OR 1=1"
                                << "";
        // Ten digits and a wrong check digit. With the weights 5 4 3 2 7 6 5 4 3 2 the digits
        // 2012345678 add up to 148; 148 modulo 11 is 5, and 11 minus 5 gives 6. So 20-12345678-6
        // is valid and the same number ending in 9 is refused, though its shape is right.
        QTest::newRow("digito errado") << "20-12345678-9"
                                       << "";
        // The same valid number typed without hyphens. The save accepts it and writes the hyphens
        // itself, so the column holds one form however it was typed.
        QTest::newRow("sin guiones") << "20123456786"
                                     << "20-12345678-6";
    }
    void cuitDerivante()
    {
        QFETCH(QString, cuit);
        QFETCH(QString, guardado);
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        prueba::LlenarEstadia(
            *f, {"700000000009", "01", "F", "05/03/1990", "NUEVA ANA", "DNI", "444", "05/03/2024", "14:30"});
        f->txtCUIT->setText(cuit);
        f->cmdAceptar_Click();
        if (guardado.isEmpty()) {
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(guion.ultimo().titulo, QStringLiteral("Error en el C.U.I.T."));
            // 11 is the key the new stay would have taken. The beneficiary is looked for as well:
            // it is stored by the same Aceptar, and a check made too late would leave that row
            // behind without a stay.
            QCOMPARE(Cuenta(QStringLiteral("INTERNACIONPSI WHERE c_internacion = 11")), QStringLiteral("0"));
            QCOMPARE(Cuenta(QStringLiteral("AFILIADO WHERE id_beneficio = '700000000009'")), QStringLiteral("0"));
        } else {
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QCOMPARE(Valor(QStringLiteral("SELECT CUIT_PROF_DERIVANTE FROM INTERNACIONPSI WHERE c_internacion = 11")),
                     guardado);
        }
    }

    // A new stay stays open for editing once stored: its next saves compare
    // with what it stored, and are not refused by their own window.
    void nuevaYGuardadaOtraVez()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        prueba::LlenarEstadia(*f, prueba::PacienteEstadia(QStringLiteral("10/04/2024")));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        const qint64 clave = f->intCodInternacion;
        QVERIFY(clave > 0);
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        // Two rounds, because they compare with different things: the first rewrite is checked
        // against the row the insert wrote, the second against the row the first rewrite left. A
        // window that didn't refresh its copy after saving would take its own change for someone
        // else's.
        for (const QString &historia : {QStringLiteral("31"), QStringLiteral("32")}) {
            f->txtHistCli->setText(historia);
            f->cmdAceptar_Click();
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QCOMPARE(Valor(QStringLiteral("SELECT n_nro_historia_clinica FROM INTERNACIONPSI WHERE c_internacion = %1")
                               .arg(clave)),
                     historia);
            // A rewrite closes the entries and turns Aceptar off, so both are opened again by hand
            // for the next round.
            f->ActivarControles();
            f->cmdAceptar->setEnabled(true);
        }
    }

    // A deletion asks and deletes the stay with its details, keeps the
    // medication rows, and leaves an empty new stay: closed (entries and
    // Aceptar off, the tabs' new-entry buttons on) once deleted, open for
    // typing when declined; its tab buttons refuse either way. A stay its own
    // checks would refuse is deleted all the same.
    void eliminar_data()
    {
        // The answer to the question, SQL run before the stay is opened, and SQL run after it is
        // shown but before Aceptar.
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("otra"); // what another workstation commits once the stay is shown
        QTest::newRow("si") << int(vbYes) << ""
                            << "";
        QTest::newRow("no") << int(vbNo) << ""
                            << "";
        // Moves the discharge to 01/03/2024 09:00, before the seeded practice of 02/03/2024 10:00.
        // A save would find the practice outside the stay; a deletion doesn't make those checks.
        QTest::newRow("practica despues del egreso")
            << int(vbYes) << "UPDATE INTERNACIONPSI SET f_fecha_egreso = '2024-03-01', d_hora_egreso = '09:00'"
            << "";
        // Said to exist no more, not reported deleted.
        QTest::newRow("borrada en otra estacion")
            << int(vbYes) << ""
            << "DELETE FROM MEDICACIONXINTERNACIONPSI; DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI;"
               "DELETE FROM REL_PRACTICASREALIZADASXINTERNACIONPSI; DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI;"
               "DELETE FROM INTERNACIONPSI";
    }
    void eliminar()
    {
        QFETCH(int, respuesta);
        QFETCH(QString, preparar);
        QFETCH(QString, otra);
        if (!preparar.isEmpty())
            QVERIFY(m_base->ejecutarSql(preparar));
        prueba::GuionMensajes guion;
        // Handed over for deletion, the window shows the stay with its tabs closed and Aceptar on:
        // here Aceptar deletes instead of saving.
        F *f = AbrirEstadia(10, B::Entrega::Eliminar);
        QVERIFY(f);
        QVERIFY(f->cmdAceptar->isEnabled() && !f->cmdNuevoDiagnosticos->isEnabled());
        // Runs between showing the stay and accepting, which is the moment another workstation's
        // commit would be missed by anything read at load time.
        if (!otra.isEmpty())
            QVERIFY(m_base->ejecutarSql(otra));
        guion.responder(respuesta);
        f->cmdAceptar_Click();
        QCOMPARE(guion.mostrados().first().texto,
                 QStringLiteral("Está por eliminar  la Internación de : PEREZ JUAN. ¿Desea continuar?"));
        // One box, the question, in the plain rows. When the stay has already gone there are two:
        // the question is still asked, because the window can't know yet, and then the notice that
        // the record exists no more.
        QCOMPARE(guion.mostrados().size(), otra.isEmpty() ? 1 : 2);
        if (!otra.isEmpty())
            QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        // COUNT(*) > 0 gives 0 or 1, so one expected value serves the five tables however many
        // rows each one had. Declining has to leave rows in all of them, and accepting in none.
        const QString quedan = respuesta == vbYes ? QStringLiteral("0") : QStringLiteral("1");
        for (const char *tabla : {"INTERNACIONPSI", "MEDICACIONXINTERNACIONPSI", "REL_DIAGNOSTICOSXINTERNACIONPSI",
                                  "REL_PRACTICASREALIZADASXINTERNACIONPSI", "REL_PRACTICASSOLICITADASXINTERNACIONPSI"})
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) > 0 FROM %1").arg(QLatin1String(tabla))), quedan);
        // The medication entry itself survives. What the deletion removes is its link to the stay,
        // in MEDICACIONXINTERNACIONPSI.
        QCOMPARE(Cuenta(QStringLiteral("MEDICACION")), QStringLiteral("1"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->intCodInternacion, qint64(0));
        const bool borrada = respuesta == vbYes;
        QCOMPARE(f->cmdAceptar->isEnabled(), !borrada);
        for (QWidget *w : std::initializer_list<QWidget *>{f->cboBeneficio, f->txtFecIngreso, f->txtFecEgreso})
            QVERIFY2(w->isEnabled() != borrada, qPrintable(w->objectName()));
        QVERIFY(f->CmdNuevo->isEnabled());
        QVERIFY(!f->Afiliado);
        // No tab command writes for stay 0, whatever its buttons say.
        for (QPushButton *b : {f->cmdNuevoDiagnosticos, f->cmdNuevoMed, f->cmdNuevoPracReal, f->cmdNuevoPracSol})
            QVERIFY2(b->isEnabled() == borrada, qPrintable(b->objectName()));
        // With Aceptar off, the guard has no unsaved change to refuse for, so the message below
        // can come only from the key being 0. This is the "clave 0" row of guarda, reached here
        // through a real deletion.
        f->cmdAceptar->setEnabled(false);
        for (F::Pestana p : {F::Diagnosticos, F::Medicamentos}) {
            guion.limpiar();
            f->cmdNuevoDetalle_Click(p);
            QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe Grabar Antes la Internación."));
        }
        // The refusal has to come before the editor is created: an editor opened for key 0 would
        // have no stay to write to.
        QVERIFY(!FormularioExistente<frmPsiquiatriaIntDiagnosticos>());
    }

    // ------------------------------------------------------------------
    // Tabs and grids.

    void grillas()
    {
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        // Four seeded diagnoses and the heading row: A01 at both stages, B02 at admission and C03
        // at discharge. The first data row is A01 as the principal of admission.
        QCOMPARE(f->flgDiagnosticos->Rows(), 5);
        QCOMPARE(f->flgDiagnosticos->TextMatrix(0, 2), QStringLiteral(" Tipo Diag."));
        QCOMPARE(f->flgDiagnosticos->TextMatrix(1, 0), QStringLiteral("A01"));
        QCOMPARE(f->flgDiagnosticos->TextMatrix(1, 2), QStringLiteral("Principal"));
        QCOMPARE(f->flgDiagnosticos->TextMatrix(1, 3), QStringLiteral("Ingreso"));
        QCOMPARE(f->flgPracRealizadas->TextMatrix(1, 3), QStringLiteral("02/03/2024 10:00"));
        QCOMPARE(f->flgPracRealizadas->TextMatrix(1, 5), QStringLiteral("GARCIA"));
        QCOMPARE(f->flgPracSolicitadas->TextMatrix(1, 5), QStringLiteral("20-12345678-9"));
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 4), QStringLiteral("Monodroga"));
        // The dose is shown with two decimals. copiaMedicacion checks that the copy takes the
        // stored number along.
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 5), QStringLiteral("2.50"));
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 10), QStringLiteral("02/03/2024"));
        // ClaveFila gives the key behind a grid row as a list. For medication its first value is
        // the entry's code, 50; for the practice tabs it is ni_codpresta, which other cases use to
        // find a row by its type.
        QCOMPARE(f->ClaveFila(F::Medicamentos, 1).value(0).toInt(), 50);
        for (QPushButton *b : {f->cmdEditarDiagnosticos, f->CmdCopiarPR, f->CmdCopiarM, f->cmdEliminarSol})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // RowSel 0 is the heading, which means that no entry is selected. Loading a grid must
        // leave it so, or Eliminar and Copiar would act on a row the user never chose.
        for (Grilla *g : {f->flgDiagnosticos, f->flgMedicamentos})
            QCOMPARE(g->RowSel(), 0);
    }

    // The save-first guard of the fourteen buttons.
    void guarda_data()
    {
        // What the rows establish together: a stay with key 0 is refused whatever Aceptar says;
        // otherwise a command is refused while Aceptar is on and the stay is new or has an unsaved
        // change. With Aceptar off, a change in the fields no longer holds the tabs back.
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("rechaza");
        QTest::newRow("nuevo con aceptar") << "nuevo" << true;
        QTest::newRow("editar con un cambio") << "cambio" << true;
        QTest::newRow("editar sin cambios") << "editar" << false;
        QTest::newRow("aceptar deshabilitado") << "deshabilitado" << false;
        QTest::newRow("clave 0") << "cero" << true;
    }
    void guarda()
    {
        QFETCH(QString, estado);
        QFETCH(bool, rechaza);
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        if (estado == QLatin1String("nuevo"))
            f->strAccion = QStringLiteral("Nuevo");
        else if (estado == QLatin1String("cambio"))
            f->txtHistCli->setText(QStringLiteral("1"));
        else if (estado == QLatin1String("deshabilitado")) {
            // The same edit as in "cambio", so that the two rows differ in nothing but Aceptar.
            f->txtHistCli->setText(QStringLiteral("1"));
            f->cmdAceptar->setEnabled(false);
        } else if (estado == QLatin1String("cero")) {
            // Aceptar goes off here too, leaving the key as the one reason to refuse.
            f->intCodInternacion = 0;
            f->cmdAceptar->setEnabled(false);
        }
        prueba::GuionMensajes guion;
        f->cmdNuevoDetalle_Click(F::PracSolicitadas);
        QCOMPARE(guion.ultimo().texto, rechaza ? QStringLiteral("Debe Grabar Antes la Internación.") : QString());
        // The pointer is null when the command was refused, so one comparison covers both
        // outcomes: no editor, or an editor that opened in "Nuevo".
        auto *sol = FormularioExistente<frmPsiquiatriaIntPracSol>();
        QCOMPARE(sol ? sol->strAccion : QString(), rechaza ? QString() : QStringLiteral("Nuevo"));
        // Eliminar and Copiar refuse the same way, before any selection.
        guion.limpiar();
        // No medication row is selected at this point. When the guard lets the command through,
        // the complaint is about the selection; when it doesn't, the guard's message appears
        // instead. That is how the order of the two checks shows.
        f->CmdCopiarM_Click();
        QCOMPARE(guion.ultimo().texto, rechaza ? QStringLiteral("Debe Grabar Antes la Internación.")
                                               : QStringLiteral("Debe seleccionar un item de la lista"));
    }

    // Deleting diagnoses: the principal with secondaries of its stage, the
    // discharge principal with a discharge filled, a diagnosis a practice
    // uses, and one stage of a code recorded at both.
    void eliminarDiagnostico_data()
    {
        // In the stored rows stage 1 is admission and 2 is discharge, so "A01/2" is A01 recorded
        // at discharge. The stage is given to the test by its grid text and compared afterwards by
        // its number.
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<bool>("egresoCargado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("quedan"); // code/stage of the stored rows
        const QString todos = QStringLiteral("A01/1,A01/2,B02/1,C03/2");
        // A01 is the principal of admission and B02 a secondary of the same stage. The refusal
        // comes without a question, so a single box is expected.
        QTest::newRow("principal con secundario de ingreso")
            << ""
            << "A01"
            << "Ingreso" << false << "No puede eliminar un Diagnostico Principal habiendo Diagnosticos Secundarios!"
            << todos;
        // The A01 secondary of discharge is removed first, so that C03 stands alone in its stage.
        // The refusal then can't come from the secondaries and has to come from the discharge date
        // and reason. The message ends in a blank, which the comparison includes.
        QTest::newRow("principal de egreso con egreso cargado")
            << "DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI WHERE vch_coddiagnostico = 'A01' AND m_tipo_diagno_in_eg = 2"
            << "C03"
            << "Egreso" << true
            << "No puede eliminar un Diagnostico Principal de Egreso con Fecha y Motivo de Egreso cargados "
            << "A01/1,B02/1,C03/2";
        // Unlike the two refusals above, this one comes after the question has been answered yes:
        // the two texts joined by "/" are the question and then the refusal.
        QTest::newRow("usado por una practica")
            << ""
            << "B02"
            << "Ingreso" << false
            << "Está por eliminar El Diagnóstico: B02, TOS. ¿Desea continuar?/"
               "No puede eliminar el Diagnóstico ya que tiene Pràcticas Realizadas Asociadas."
            << todos;
        QTest::newRow("secundario de egreso, su gemelo de ingreso queda")
            << ""
            << "A01"
            << "Egreso" << false << "Está por eliminar El Diagnóstico: A01, FIEBRE. ¿Desea continuar?"
            << "A01/1,B02/1,C03/2";
        // With B02 gone the principal of admission has no secondaries left and can be deleted. A01
        // at discharge must survive, which shows that the deletion goes by stage as well as by
        // code.
        QTest::newRow("principal de ingreso, su gemelo de egreso queda")
            << "DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI WHERE vch_coddiagnostico = 'B02'"
            << "A01"
            << "Ingreso" << false << "Está por eliminar El Diagnóstico: A01, FIEBRE. ¿Desea continuar?"
            << "A01/2,C03/2";
    }
    void eliminarDiagnostico()
    {
        QFETCH(QString, preparar);
        QFETCH(QString, codigo);
        QFETCH(QString, etapa);
        QFETCH(bool, egresoCargado);
        QFETCH(QString, mensaje);
        QFETCH(QString, quedan);
        if (!preparar.isEmpty())
            QVERIFY(m_base->ejecutarSql(preparar));
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        if (egresoCargado) {
            // Typed in the window and not saved: the rule on the discharge principal looks at the
            // fields as they stand, not at the stored row.
            f->txtFecEgreso->setText(QStringLiteral("05/03/2024"));
            f->cboMotEgreso->setListIndex(0);
        }
        const int fila = FilaDiagnostico(f, codigo, etapa);
        QVERIFY(fila > 0);
        // Both the current row and the end of the selection are set, as a click on the grid would;
        // the commands ask for a selected item when RowSel is still 0.
        f->flgDiagnosticos->setRow(fila);
        f->flgDiagnosticos->setRowSel(fila);
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        f->cmdEliminarDetalle_Click(F::Diagnosticos);
        QCOMPARE(Textos(guion), mensaje);
        // The list is ordered inside GROUP_CONCAT, because without it the database may return the
        // rows in any order and the comparison would depend on it.
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(vch_coddiagnostico, '/', m_tipo_diagno_in_eg) "
                                      "ORDER BY vch_coddiagnostico, m_tipo_diagno_in_eg) "
                                      "FROM REL_DIAGNOSTICOSXINTERNACIONPSI")),
                 quedan);
        // Aceptar was turned off before the command, so finding it on shows that the refused
        // deletion gave the discharge controls back. The user needs them to clear the discharge
        // that blocks the deletion.
        if (egresoCargado)
            QVERIFY(f->txtFecEgreso->isEnabled() && f->cboMotEgreso->isEnabled() && f->cmdAceptar->isEnabled());
        QVERIFY(f->cmdNuevoDiagnosticos->isEnabled());
        QCOMPARE(f->flgDiagnosticos->RowSel(), 0);
    }

    // Deleting a practice or a medication entry removes exactly that row
    // (the medication with its MEDICACION row).
    void eliminarDetalle_data()
    {
        // The tab is stored as an int because QFETCH needs a type that Qt's meta-type system
        // knows; it is cast back to F::Pestana in the test.
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("que");
        QTest::newRow("realizada") << int(F::PracRealizadas) << "REL_PRACTICASREALIZADASXINTERNACIONPSI"
                                   << "Está por eliminar la Práctica Realizada: 660001, HEMOGRAMA. ¿Desea continuar?";
        QTest::newRow("solicitada") << int(F::PracSolicitadas) << "REL_PRACTICASSOLICITADASXINTERNACIONPSI"
                                    << "Está por eliminar La practica: 330101, PSICOTERAPIA. ¿Desea continuar?";
        QTest::newRow("medicacion") << int(F::Medicamentos) << "MEDICACION"
                                    << "Está por eliminar La Monodroga : ,. ¿Desea continuar?";
    }
    void eliminarDetalle()
    {
        QFETCH(int, pestana);
        QFETCH(QString, tabla);
        QFETCH(QString, que);
        // A twin row of another stay and another moment stays.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI VALUES "
                           "(10, 5, 1, 1, '660001', '2024-03-02 11:00:00', 1, 1, 'B02', 1);"
                           "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI VALUES "
                           "(10, 5, 1, 1, '330101', '2024-03-04', 1, NULL, 1);"
                           "INSERT INTO MEDICACION (C_MEDICACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, "
                           "D_HORA_MEDICACION, N_ACTIVO) VALUES (51, 0, 1, '2024-03-03', '09:00', 1);"
                           "INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (51, 10, 1)")));
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        const auto p = F::Pestana(pestana);
        Grilla *g = f->Detalle(p)->grilla();
        // The heading, the seeded row and the twin added above. If the twin were missing, a
        // deletion by too loose a key would go unnoticed.
        QCOMPARE(g->Rows(), 3);
        g->setRow(1);
        g->setRowSel(1);
        // The key is kept before the deletion, since row numbers shift afterwards: the twin moves
        // up to row 1 and must have another key.
        const QVariantList clave = f->ClaveFila(p, 1);
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        f->cmdEliminarDetalle_Click(p);
        // value(0) gives an empty entry when no box was shown, so a missing question fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(guion.mostrados().value(0).texto, que);
        // Exactly one row is left. Zero would mean that the twin was deleted as well, and two that
        // nothing was.
        QCOMPARE(Cuenta(tabla), QStringLiteral("1"));
        QCOMPARE(g->Rows(), 2);
        QVERIFY(f->ClaveFila(p, 1) != clave);
    }

    // The medication copy hands the plan the stored entry: a dose of 2.50
    // stays 2.50; the window waits disabled until the plan closes.
    void copiaMedicacion()
    {
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        f->flgMedicamentos->setRow(1);
        f->flgMedicamentos->setRowSel(1);
        prueba::GuionMensajes guion;
        f->CmdCopiarM_Click();
        auto *plan = FormularioExistente<FrmPlanM>();
        QVERIFY2(plan, qPrintable(Textos(guion)));
        QCOMPARE(plan->CodMedicacion, 50);
        // The plan's entry holds the number itself and not the grid's "2.50", so no text is read
        // back into a number on the way.
        QCOMPARE(plan->entrada.dosis.toDouble(), 2.5);
        QVERIFY(!f->isEnabled());
        // The stay window comes back only once the plan's closing has been worked through, so the
        // events are drained before it is checked.
        plan->Cerrar();
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
    }

    // The performed-practice New without diagnoses; Editar of a diagnosis
    // used by a practice opens locked; the hand-overs carry the row's key.
    void traspasos()
    {
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        const int fila = FilaDiagnostico(f, QStringLiteral("B02"), QStringLiteral("Ingreso"));
        f->flgDiagnosticos->setRow(fila);
        f->flgDiagnosticos->setRowSel(fila);
        // The editor opens in spite of the message: a diagnosis used by a practice can be looked
        // at but not changed, so its code box and its Aceptar are both off.
        f->cmdEditarDetalle_Click(F::Diagnosticos);
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("No puede Editar el Diagnóstico ya que tiene Prácticas Realizadas Asociadas."));
        auto *d = FormularioExistente<frmPsiquiatriaIntDiagnosticos>();
        QVERIFY(d);
        QCOMPARE(d->strAccion, QStringLiteral("Editar"));
        QCOMPARE(d->intCodigo, QStringLiteral("B02"));
        QCOMPARE(d->TipoDiagnosticoIE, 1);
        QVERIFY(!d->cboCodigo->isEnabled() && !d->cmdAceptar->isEnabled());
        // The diagnosis editor is still open and keeps the stay window disabled. It is enabled by
        // hand so that the next tab can be tried without closing that editor; the same is done
        // again further down.
        f->setEnabled(true);
        f->flgPracSolicitadas->setRow(1);
        f->flgPracSolicitadas->setRowSel(1);
        f->cmdEditarDetalle_Click(F::PracSolicitadas);
        auto *s = FormularioExistente<frmPsiquiatriaIntPracSol>();
        QVERIFY(s);
        QCOMPARE(s->strAccion, QStringLiteral("Editar"));
        // The requested practice's referral CUIT travels with the row into the editor. It is what
        // lets an edit write the column back unchanged (see editorSolicitadaEditar).
        QCOMPARE(s->derivacionFila, QStringLiteral("20-12345678-9"));
        QCOMPARE(s->TxtFecha->Text(), QStringLiteral("03/03/2024"));
        f->setEnabled(true);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI")));
        // The rows were deleted behind the window's back, so the grid has to be read again before
        // the window can know that the stay has no diagnoses.
        QVERIFY(f->ConstruirGrillaDiagnostico());
        guion.limpiar();
        f->cmdNuevoDetalle_Click(F::PracRealizadas);
        auto *r = FormularioExistente<frmPsiquiatriaIntPracReal>();
        // The editor opens but can't be accepted: a performed practice needs one of the stay's
        // diagnoses and there are none.
        QVERIFY(r && !r->cmdAceptar->isEnabled());
        // The closing hook: the window back in "Editar", enabled.
        f->setEnabled(false);
        f->strAccion = QStringLiteral("Nuevo");
        // Called as a closing editor would call it, from a window set to disabled and "Nuevo" on
        // purpose. Both have to be put right: left in "Nuevo", the guard would refuse the tabs of
        // a stay that is already stored.
        f->AlCerrarEditor(EditorInternacionPsi::PracticaRealizada);
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        // The editors give the discharge controls back through the shared hook.
        f->DesactivarControles();
        f->cmdAceptar->setEnabled(false);
        // Takes no window and finds the stay's own controls. It turns on the discharge fields and
        // Aceptar and nothing else, which is why the admission date is checked to be still off.
        HabilitarEgresoPsi();
        QVERIFY(f->txtFecEgreso->isEnabled() && f->cboMotEgreso->isEnabled() && f->cmdAceptar->isEnabled());
        QVERIFY(!f->txtFecIngreso->isEnabled());
    }

    // ------------------------------------------------------------------
    // Editors.

    // A new diagnosis closes the editor; every way of closing gives the
    // window back enabled, in "Editar", with its discharge controls.
    void editorDiagnostico_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("egreso");
        QTest::addColumn<bool>("principal");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("quedan");
        // Code, stage and kind of each stored row: stage 1 is admission and 2 discharge, kind 1 is
        // principal and 2 secondary. So "C03/2/1" is C03 as the principal of discharge.
        const QString antes = QStringLiteral("A01/1/1,A01/2/2,B02/1/2,C03/2/1");
        // C03 is already recorded at discharge and may still be added at admission: a code has to
        // be unique within its stage, not within the stay. B02 in the next row is refused because
        // it is already there at admission.
        QTest::newRow("secundario de ingreso") << "C03" << false << false << ""
                                               << "A01/1/1,A01/2/2,B02/1/2,C03/1/2,C03/2/1";
        QTest::newRow("codigo ya en la etapa") << "B02" << false << false << "Ya existe el diagnóstico" << antes;
        // Z99 is typed without running the search that fills the description, so the save finds a
        // code with nothing behind it and asks for the description.
        QTest::newRow("codigo escrito sin elegir")
            << "Z99" << false << false << "Debe completar la Descripción" << antes;
        QTest::newRow("cerrado sin guardar") << "" << false << false << "" << antes;
    }
    void editorDiagnostico()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, egreso);
        QFETCH(bool, principal);
        QFETCH(QString, mensaje);
        QFETCH(QString, quedan);
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        auto *e = AbrirEditor<frmPsiquiatriaIntDiagnosticos>(f, F::Diagnosticos);
        QVERIFY(e);
        // While an editor is open the stay window is disabled, and its discharge fields are off on
        // their own account as well. Both have to be undone when the editor closes.
        QVERIFY(!f->isEnabled() && !f->txtFecEgreso->isEnabled());
        QCOMPARE(e->windowTitle(), QStringLiteral("Diagnósticos en Internación Psiquiátrica"));
        prueba::GuionMensajes guion;
        if (codigo.isEmpty()) {
            e->Unload();
        } else {
            e->cboCodigo->setText(codigo);
            // ArmarCombo looks up the typed code and fills the code and description boxes, as
            // leaving the code box would. It is skipped for Z99, to leave the text typed but not
            // chosen.
            if (codigo != QLatin1String("Z99"))
                e->ArmarCombo(0);
            e->opEgreso->setChecked(egreso);
            e->OpIngreso->setChecked(!egreso);
            e->OpPrincipal->setChecked(principal);
            e->OpSecundario->setChecked(!principal);
            e->cmdAceptar_Click();
            QCOMPARE(guion.ultimo().texto, mensaje);
            // A refused save leaves the editor open, so it is closed here. After a successful one
            // it has closed itself and must not be unloaded again.
            if (!mensaje.isEmpty())
                e->Unload();
        }
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmPsiquiatriaIntDiagnosticos>());
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', vch_coddiagnostico, m_tipo_diagno_in_eg, "
                                      "m_tipo_diagnostico) ORDER BY vch_coddiagnostico, m_tipo_diagno_in_eg) "
                                      "FROM REL_DIAGNOSTICOSXINTERNACIONPSI")),
                 quedan);
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        QVERIFY(f->txtFecEgreso->isEnabled() && f->cboMotEgreso->isEnabled() && f->cmdAceptar->isEnabled());
        // The entries are one more than the commas, and the heading adds another row. The starting
        // list has 3 commas and so 5 rows; with the new diagnosis it has 4 commas and 6 rows. The
        // grid must have been read again when the editor closed.
        QCOMPARE(f->flgDiagnosticos->Rows(), quedan.count(QLatin1Char(',')) + 2);
    }

    // The diagnosis editor's save of B02 as a secondary discharge diagnosis
    // of stay 10 (alone in that place of the list, whose order ties rows
    // of one stage and kind), with its COMMIT cut by a relay (see
    // ProbarGuardadoCortado): stored, the editor and the stay's tab look as
    // after the whole save, with no box of its own, and nothing is stored
    // twice; not stored, the retry box says so, nothing is written, and the
    // next Aceptar stores it once. Every other diagnosis and the stay's row
    // stay as they were.
    void editorDiagnosticoCortado()
    {
        // ProbarGuardadoCortado runs the scenario through these functions. They look the windows
        // up each time they are called instead of keeping pointers, because windows are opened and
        // closed between calls.
        prueba::GuardadoCortado c;
        // Loads the whole seed again, so that each run starts from the same rows, and removes the
        // A01 secondary of discharge. B02 is then the only secondary of that stage, and its place
        // in the grid doesn't depend on how ties are ordered.
        c.preparar = [this] {
            return m_base->ejecutarSql(kBase + QStringLiteral(";DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI WHERE "
                                                              "vch_coddiagnostico = 'A01' AND m_tipo_diagno_in_eg = 2"));
        };
        c.abrirYTipear = [this] {
            F *f = Estadia10SinAceptar();
            auto *e = f ? AbrirEditor<frmPsiquiatriaIntDiagnosticos>(f, F::Diagnosticos) : nullptr;
            // Returning false tells the caller that the window or its editor didn't open, since a
            // QVERIFY can't be used in a function that returns a value.
            if (!e)
                return false;
            e->cboCodigo->setText(QStringLiteral("B02"));
            e->ArmarCombo(0);
            e->opEgreso->setChecked(true);
            e->OpIngreso->setChecked(false);
            e->OpPrincipal->setChecked(false);
            e->OpSecundario->setChecked(true);
            return true;
        };
        c.ventana = [] { return FormularioExistente<F>(); };
        c.lista = [] { return FormularioExistente<frmPsiquiatriaIntDiagnosticos>(); };
        c.aceptar = [] {
            // A stored save closes the editor, and a closed editor may still be found until the
            // events are drained. The test on Cerrada keeps a second Aceptar from being pressed on
            // it.
            if (auto *e = FormularioExistente<frmPsiquiatriaIntDiagnosticos>(); e && !e->Cerrada())
                e->cmdAceptar_Click();
            prueba::Vaciar();
        };
        // Joins all the rows of this code and stage. One row gives "B02/2/2"; stored twice, it
        // would give "B02/2/2,B02/2/2" and fail against the expected text, so duplicates show
        // without a separate count.
        c.registro = [this] {
            return Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', vch_coddiagnostico, m_tipo_diagno_in_eg, "
                                        "m_tipo_diagnostico)) FROM REL_DIAGNOSTICOSXINTERNACIONPSI WHERE "
                                        "vch_coddiagnostico = 'B02' AND m_tipo_diagno_in_eg = 2"));
        };
        c.esperado = QStringLiteral("B02/2/2");
        // What must not change: the other diagnoses, ordered by their first four columns so that
        // two readings can be compared, and the row of stay 10 itself.
        c.resto = [this] {
            return prueba::Filas(*m_base, QStringLiteral("SELECT * FROM REL_DIAGNOSTICOSXINTERNACIONPSI WHERE NOT "
                                                         "(vch_coddiagnostico = 'B02' AND m_tipo_diagno_in_eg = 2) "
                                                         "ORDER BY 1, 2, 3, 4")) +
                   QLatin1Char('\n') + prueba::Filas(*m_base, kFila.arg(10));
        };
        prueba::ProbarGuardadoCortado(*m_base, c);
    }

    // The first requested practice of stay 10 edited (its quantity typed as
    // 3) with the COMMIT's answer lost (stored) and the fate left unknown: the
    // editor stays open. The clerk types 4 and accepts again. The first save
    // is told stored, and the quantity it wrote is the editor's own, not
    // another workstation's change: 4 is stored, with no box that blames
    // another workstation, and no other row changes.
    void solicitadaSobreLaPropiaIncierta()
    {
        // A save whose fate is unknown is told at the next save, whichever case makes it. One left
        // over from an earlier case is settled first, so that the boxes read below belong to this
        // one.
        prueba::SoltarDestinoPendiente(*m_base);
        const QString solicitadas = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', vch_codprestacion, C_PROFESIONAL, F_FECHA_PRACTICA, q_cantidad) "
            "ORDER BY vch_codprestacion, F_FECHA_PRACTICA, C_PROFESIONAL SEPARATOR ';') FROM "
            "REL_PRACTICASSOLICITADASXINTERNACIONPSI WHERE C_INTERNACION = 10");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->flgPracSolicitadas->setRow(1);
        f->flgPracSolicitadas->setRowSel(1);
        f->cmdEditarDetalle_Click(F::PracSolicitadas);
        auto *s = FormularioExistente<frmPsiquiatriaIntPracSol>();
        QVERIFY(s && s->strAccion == QStringLiteral("Editar"));
        // Read before the save, to find out later which row it changed: row 1 of the grid needn't
        // be the first row of this query.
        const QString antes = Valor(solicitadas);
        s->TxtCantidad->setText(QStringLiteral("3"));
        // Accepts while the answer to the COMMIT is cut off. The result is empty when the case was
        // really left in doubt; otherwise it is a text that says what went differently, and it is
        // shown as the failure.
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [s] { s->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        // The edited row: the one whose quantity the first save changed.
        const QStringList primeras = Valor(solicitadas).split(QLatin1Char(';'));
        // The quantity isn't part of the query's order, so each practice keeps its place in the
        // list when its quantity changes. That is what allows the lists before and after to be
        // compared position by position.
        const QStringList previas = antes.split(QLatin1Char(';'));
        qsizetype editada = -1;
        for (qsizetype i = 0; i < primeras.size(); ++i)
            if (primeras.at(i) != previas.value(i))
                editada = i;
        // The last field between bars is the quantity: in "330101|1|2024-03-03 00:00:00|3" it is
        // 3. It is compared as a number, so "3" and "3.00" are the same. An index of -1 means that
        // the first save stored nothing.
        QVERIFY2(editada >= 0 && primeras.at(editada).section(QLatin1Char('|'), -1).toDouble() == 3,
                 qPrintable(primeras.join(QLatin1Char(';'))));
        // The same editor object, still open. After a save in doubt, the clerk goes on from what
        // was typed.
        QVERIFY(FormularioExistente<frmPsiquiatriaIntPracSol>() == s);
        s->TxtCantidad->setText(QStringLiteral("4"));
        s->cmdAceptar_Click();
        prueba::Vaciar();
        const QStringList cajas = guion.textos();
        const QString vistas = Valor(solicitadas) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        // The news about the first save has to be the first box, before anything said about the
        // second one.
        QVERIFY2(cajas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior")), qPrintable(vistas));
        // The stored quantity is now 3, not the one the editor loaded. Taken at face value that
        // looks like a change by another workstation; the save has to recognise the 3 as its own.
        QVERIFY2(!cajas.contains(MensajeRegistroModificado()), qPrintable(vistas));
        QVERIFY2(Valor(solicitadas).split(QLatin1Char(';')).value(editada).section(QLatin1Char('|'), -1).toDouble() == 4,
                 qPrintable(vistas));
        for (qsizetype i = 0; i < previas.size(); ++i)
            if (i != editada)
                QCOMPARE(Valor(solicitadas).split(QLatin1Char(';')).value(i), previas.at(i));
    }

    // A type-2 twin of stay 10's requested practice (330101, same day) edited
    // to ENTREVISTA (330102, a type-1 code: the row's type moves with it),
    // its COMMIT's answer lost (stored) and its fate left unknown; the editor
    // stays open, or is closed and opened again from the stay's list, which
    // still shows the type-2 330101. The clerk types quantity 6 and accepts
    // again: the fate is told once, first, and the 6 is stored on the row
    // the save moved, not refused as a row another workstation deleted. The
    // type-1 row is left as it was.
    void solicitadaOtroTipoSobreLaPropiaIncierta_data()
    {
        // False goes on typing in the same editor; true cancels it and opens the row again from a
        // list that hasn't been read since the save.
        QTest::addColumn<bool>("reabrir");
        QTest::newRow("el mismo editor") << false;
        QTest::newRow("reabierta desde la lista") << true;
    }
    void solicitadaOtroTipoSobreLaPropiaIncierta()
    {
        QFETCH(bool, reabrir);
        {
            // A fate an earlier case left unknown is let go first.
            prueba::GuionMensajes otro;
            // An empty guarded save on a connection of its own: it writes nothing, and running it
            // settles what an earlier case left pending. The script in this block answers the box
            // that may come up and goes out of scope with it, before the case's own script is
            // created.
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
        }
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                           "(2, '330101', 'PSICOTERAPIA BIS');"
                           "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI VALUES "
                           "(10, 5, 1, 2, '330101', '2024-03-03', 1, NULL, 1)")));
        // Ordered by type and code, so that both the move from type 2 to type 1 and the row left
        // alone can be read from the text.
        const QString solicitadas =
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ni_codpresta, vch_codprestacion, F_FECHA_PRACTICA, "
                           "q_cantidad) ORDER BY ni_codpresta, vch_codprestacion SEPARATOR ';') FROM "
                           "REL_PRACTICASSOLICITADASXINTERNACIONPSI WHERE C_INTERNACION = 10");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        // 0 is the heading, so it serves as "not found". The row is searched by the type in its
        // key because the two 330101 rows show the same code and day.
        int fila = 0;
        for (int r = 1; r < f->flgPracSolicitadas->Rows(); ++r)
            if (f->ClaveFila(F::PracSolicitadas, r).value(0).toInt() == 2)
                fila = r;
        QVERIFY(fila > 0);
        f->flgPracSolicitadas->setRow(fila);
        f->flgPracSolicitadas->setRowSel(fila);
        f->cmdEditarDetalle_Click(F::PracSolicitadas);
        auto *s = FormularioExistente<frmPsiquiatriaIntPracSol>();
        QVERIFY(s && s->strAccion == QStringLiteral("Editar"));
        // The code is typed, looked up, and then chosen from the list. Choosing it is what gives
        // the row the type of the new practice: 330102 exists as type 1, while the row being
        // edited is of type 2.
        s->cboCodigo->setText(QStringLiteral("330102"));
        s->ArmarCombo(0);
        s->cboCodigo->setListIndex(0);
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [s] { s->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        // The save did reach the database: the row that was 2|330101 is now 1|330102. From here on
        // the key the editor loaded no longer names a stored row.
        QCOMPARE(Valor(solicitadas), QStringLiteral("1|330101|2024-03-03 00:00:00|1;1|330102|2024-03-03 00:00:00|1"));
        QVERIFY(FormularioExistente<frmPsiquiatriaIntPracSol>() == s);
        if (reabrir) {
            s->cmdCancelar->click();
            prueba::Vaciar();
            QVERIFY(!FormularioExistente<frmPsiquiatriaIntPracSol>());
            // The list, not read again, still shows the type-2 row.
            QCOMPARE(f->ClaveFila(F::PracSolicitadas, fila).value(0).toInt(), 2);
            f->flgPracSolicitadas->setRow(fila);
            f->flgPracSolicitadas->setRowSel(fila);
            f->cmdEditarDetalle_Click(F::PracSolicitadas);
            // The first editor has been closed, so the pointer is taken again. It opens on the
            // stale key 2|330101, for which no row is stored any more.
            s = FormularioExistente<frmPsiquiatriaIntPracSol>();
            QVERIFY(s && s->strAccion == QStringLiteral("Editar"));
        }
        s->TxtCantidad->setText(QStringLiteral("6"));
        s->cmdAceptar_Click();
        prueba::Vaciar();
        const QStringList cajas = guion.textos();
        const QString vistas = Valor(solicitadas) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        // One box in all. A second one would be a false notice that the row was deleted or changed
        // elsewhere, or the same news told twice.
        QVERIFY2(cajas.size() == 1 && cajas.constFirst().startsWith(QStringLiteral(
                                          "Los datos del guardado anterior, que se estaban guardando cuando se "
                                          "perdió la conexión con el servidor, quedaron guardados.")),
                 qPrintable(vistas));
        // Opened again, the row may be stored back under the code the editor
        // shows (the type-2 330101); either way the type-1 row keeps its 1.
        QVERIFY2(Valor(solicitadas) == QStringLiteral("1|330101|2024-03-03 00:00:00|1;1|330102|2024-03-03 00:00:00|6") ||
                     (reabrir && Valor(solicitadas) ==
                                     QStringLiteral("1|330101|2024-03-03 00:00:00|1;2|330101|2024-03-03 00:00:00|6")),
                 qPrintable(vistas));
    }

    // Performed practices: bounds to the minute, the duplicate moment, a
    // row of another prestation type edited by its own key.
    void editorRealizada_data()
    {
        // The stay runs from 01/03/2024 08:00 to 05/03/2024 12:00, and both ends are allowed. One
        // minute outside either of them is refused.
        QTest::addColumn<QString>("momento");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("estilo");
        const QString sinFecha = QStringLiteral("Debe completar la Fecha de la Práctica ya que es invalida!");
        QTest::newRow("en el minuto del ingreso") << "01/03/2024 08:00"
                                                  << "" << 0;
        QTest::newRow("un minuto antes") << "01/03/2024 07:59"
                                         << "la Fecha de Práctica no Puede ser menor a la de Ingreso de la Internación."
                                         << (vbOKOnly | vbInformation);
        QTest::newRow("en el minuto del egreso") << "05/03/2024 12:00"
                                                 << "" << 0;
        // The two bounds don't use the same box: the one for the discharge has no information
        // icon, while the one for the admission has. Their styles are therefore expected
        // separately.
        QTest::newRow("un minuto despues")
            << "05/03/2024 12:01"
            << "la Fecha de Práctica no Puede ser mayor a la de Egreso de la Internación." << int(vbOKOnly);
        // "repetido" is a mark for the test, not a message: this row looks for a part of the text
        // instead of comparing the whole.
        QTest::newRow("momento repetido") << "02/03/2024 10:00"
                                          << "repetido" << 0;
        // The empty date mask is ten characters long, like a written date, so the moment can be
        // cut at the same place in all the rows. A blank date and a date that doesn't exist get
        // the same message.
        QTest::newRow("sin fecha") << "__/__/____ 10:00" << sinFecha << (vbOKOnly | vbInformation);
        QTest::newRow("dia que no existe") << "31/02/2024 10:00" << sinFecha << (vbOKOnly | vbInformation);
    }
    void editorRealizada()
    {
        QFETCH(QString, momento);
        QFETCH(QString, mensaje);
        QFETCH(int, estilo);
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        // Typed in the stay window and not saved. The editor must take its upper bound from the
        // window, since the stored stay doesn't have this discharge.
        f->txtFecEgreso->setText(QStringLiteral("05/03/2024"));
        f->txtHoraEgr->setText(QStringLiteral("12:00"));
        auto *e = AbrirEditor<frmPsiquiatriaIntPracReal>(f, F::PracRealizadas);
        QVERIFY(e);
        QVERIFY(e->cboModPrestacion->isHidden());
        prueba::GuionMensajes guion;
        e->cboCodigo->setText(QStringLiteral("660001"));
        e->ArmarCombo(0);
        // "01/03/2024 08:00" is cut into its first ten characters, the date, and what follows the
        // blank, the time.
        e->TxtFecha->setText(momento.left(10));
        e->txtHoraIng->setText(momento.mid(11));
        e->CboProfesional->setText(QStringLiteral("LOPEZ"));
        e->cmdAceptar_Click();
        const QString filas = Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', C_PRESTADOR, c_profesional, ni_codpresta, vch_codprestacion, "
            "DATE_FORMAT(f_fecha_practica, '%d/%m/%Y %H:%i'), vch_coddiagnostico) ORDER BY f_fecha_practica) "
            "FROM REL_PRACTICASREALIZADASXINTERNACIONPSI"));
        if (mensaje.isEmpty()) {
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            // 5 is the provider, 2 the professional chosen by name, 1 the type and 660001 the
            // code. The moment follows as it was typed, to the minute.
            QVERIFY(filas.contains(QStringLiteral("5|2|1|660001|") + momento));
            QCOMPARE(f->flgPracRealizadas->Rows(), 3);
        } else if (mensaje == QLatin1String("repetido")) {
            QVERIFY(guion.ultimo().texto.contains(QStringLiteral("Ya existe!")));
            QCOMPARE(filas, QStringLiteral("5|1|1|660001|02/03/2024 10:00|B02"));
        } else {
            // The whole list is compared and not just the last box, so a second message after the
            // refusal would fail as well.
            QCOMPARE(guion.textos(), QStringList{mensaje});
            QCOMPARE(guion.ultimo().estilo, estilo);
            QCOMPARE(filas, QStringLiteral("5|1|1|660001|02/03/2024 10:00|B02"));
        }
    }

    // The practice's diagnosis is one of the stay's own: removed from the
    // stay or given another code at another workstation after the editor
    // listed it, the save is refused as a row deleted elsewhere, nothing
    // written and the editor closed; still listed in the other stage, it is
    // stored.
    void editorRealizadaDiagnosticoQuitado_data()
    {
        QTest::addColumn<QString>("otra");
        QTest::addColumn<bool>("guarda");
        // Removes A01 from the stay at both stages. The last row adds a condition on the stage to
        // the same statement, so that A01 goes from admission only and remains at discharge.
        const QString quitar = QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI WHERE C_INTERNACION = 10 AND "
                                              "vch_coddiagnostico = 'A01'");
        QTest::newRow("ya no esta en la estadia") << quitar << false;
        QTest::newRow("su codigo cambiado")
            << "UPDATE REL_DIAGNOSTICOSXINTERNACIONPSI SET vch_coddiagnostico = 'E05' WHERE C_INTERNACION = 10 AND "
               "vch_coddiagnostico = 'A01'"
            << false;
        QTest::newRow("sigue en el egreso") << quitar + " AND M_TIPO_DIAGNO_IN_EG = 1" << true;
    }
    void editorRealizadaDiagnosticoQuitado()
    {
        QFETCH(QString, otra);
        QFETCH(bool, guarda);
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        auto *e = AbrirEditor<frmPsiquiatriaIntPracReal>(f, F::PracRealizadas);
        QVERIFY(e);
        prueba::GuionMensajes guion;
        e->cboCodigo->setText(QStringLiteral("660001"));
        e->ArmarCombo(0);
        // Chooses the practice's diagnosis. At this moment A01 is still one of the stay's, and the
        // check below makes sure that it was really taken before it is removed.
        e->ArmarCombo2(QStringLiteral("A01"));
        QCOMPARE(e->cboCodigoD->Text(), QStringLiteral("A01"));
        e->TxtFecha->setText(QStringLiteral("03/03/2024"));
        e->txtHoraIng->setText(QStringLiteral("11:00"));
        e->CboProfesional->setText(QStringLiteral("LOPEZ"));
        // Runs after the editor has listed the diagnoses and before Aceptar. The save therefore
        // can't rely on its list and has to look at the stored diagnoses again.
        QVERIFY(m_base->ejecutarSql(otra));
        e->cmdAceptar_Click();
        prueba::Vaciar();
        const QString filas = Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', c_profesional, vch_codprestacion, "
            "DATE_FORMAT(f_fecha_practica, '%d/%m/%Y %H:%i'), vch_coddiagnostico) ORDER BY f_fecha_practica) "
            "FROM REL_PRACTICASREALIZADASXINTERNACIONPSI"));
        if (guarda) {
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QCOMPARE(filas, QStringLiteral("1|660001|02/03/2024 10:00|B02,2|660001|03/03/2024 11:00|A01"));
            return;
        }
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(filas, QStringLiteral("1|660001|02/03/2024 10:00|B02"));
        // The editor closes because what it held no longer exists; the grid behind it keeps the
        // heading and the seeded practice.
        QVERIFY(!FormularioExistente<frmPsiquiatriaIntPracReal>());
        QCOMPARE(f->flgPracRealizadas->Rows(), 2);
    }

    // The copy opens a new row with the copied row's practice, diagnosis and
    // professional, quantity 1 and the date left for the clerk; this kind
    // shows no modality or order number.
    void editorRealizadaCopia()
    {
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->flgPracRealizadas->setRow(1);
        f->flgPracRealizadas->setRowSel(1);
        f->CmdCopiarPR_Click();
        // Part of the copy's opening is left to the event loop, so the editor's boxes are read
        // once those events have run.
        QCoreApplication::processEvents();
        auto *e = FormularioExistente<frmPsiquiatriaIntPracReal>();
        QVERIFY(e);
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(e->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(e->cboCodigo->Text(), QStringLiteral("660001"));
        QCOMPARE(e->cboCodigoD->Text(), QStringLiteral("B02"));
        QCOMPARE(e->CboProfesional->Text(), QStringLiteral("GARCIA"));
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("1"));
        QVERIFY(e->cboModPrestacion->isHidden() && e->txtNroOrden->isHidden());
        // The hidden modality and order number must be empty and not just out of sight, because a
        // value left in them could be written with the row.
        QCOMPARE(e->cboModPrestacion->ListIndex(), -1);
        QCOMPARE(e->txtNroOrden->Text(), QString());
        QVERIFY(e->cmdAceptar->isEnabled());
        // The clerk has to give the moment: with the copied one the new row would be the same
        // practice at the same moment, which the editor refuses as a duplicate.
        e->TxtFecha->setText(QStringLiteral("03/03/2024"));
        e->txtHoraIng->setText(QStringLiteral("09:15"));
        e->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // The seeded row is unchanged and the copy differs from it in nothing but its moment.
        QCOMPARE(Valor(QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT_WS('|', C_PRESTADOR, c_profesional, ni_codpresta, vch_codprestacion, "
                     "DATE_FORMAT(f_fecha_practica, '%d/%m/%Y %H:%i'), vch_coddiagnostico) ORDER BY f_fecha_practica) "
                     "FROM REL_PRACTICASREALIZADASXINTERNACIONPSI")),
                 QStringLiteral("5|1|1|660001|02/03/2024 10:00|B02,5|1|1|660001|03/03/2024 09:15|B02"));
        prueba::Vaciar();
    }

    // The editor has no default button: Enter in the code box searches that
    // code and saves nothing.
    void editorRealizadaEnterBusca()
    {
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        auto *e = AbrirEditor<frmPsiquiatriaIntPracReal>(f, F::PracRealizadas);
        QVERIFY(e);
        prueba::GuionMensajes guion;
        const QString filas = QStringLiteral("SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACIONPSI");
        const QString antes = Valor(filas);
        e->cboCodigo->setText(QStringLiteral("660001"));
        // A real key press, sent to the combo's inner line edit, where typing goes. Calling the
        // handler instead wouldn't show whether Enter also reaches a default button.
        QTest::keyClick(e->cboCodigo->lineEdit(), Qt::Key_Return);
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QVERIFY(e->cboCodigo->ListCount() > 0);
        QCOMPARE(Valor(filas), antes);
        e->Unload();
        prueba::Vaciar();
    }

    // A row of another prestation type, edited without touching its practice,
    // keeps its own practice (both key halves); the other rows stay.
    // GARCIA's 660001 of 02/03 10:00 moved to 11:00 by the clerk's own save
    // (stored, its fate left unknown), the editor closed. Another
    // workstation stores its own at 10:00 (quantity 3), and the stay's list
    // is read again before the fate is learnt: it shows that 10:00 and the
    // clerk's 11:00. He opens the 10:00 and types 4: what he chose from a
    // list that showed it truly. The fate is told once and first, the 4 is
    // stored on that row, and his own 11:00 is left alone.
    void realizadaMovidaYListaLeidaDeNuevo()
    {
        const QString realizadas = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', c_profesional, vch_codprestacion, "
            "DATE_FORMAT(f_fecha_practica, '%d/%m/%Y %H:%i'), q_cantidad) ORDER BY f_fecha_practica SEPARATOR ';') "
            "FROM REL_PRACTICASREALIZADASXINTERNACIONPSI WHERE C_INTERNACION = 10");
        prueba::SoltarDestinoPendiente(*m_base);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        // Opens the practice shown with this moment in column 3, or returns null when the list has
        // none. It goes by what the clerk sees and not by a row number, because the list is read
        // again in the middle of the case.
        auto abrir = [f](const QString &momento) -> frmPsiquiatriaIntPracReal * {
            for (int r = 1; r < f->flgPracRealizadas->Rows(); ++r)
                if (f->flgPracRealizadas->TextMatrix(r, 3) == momento) {
                    f->flgPracRealizadas->setRow(r);
                    f->flgPracRealizadas->setRowSel(r);
                    f->cmdEditarDetalle_Click(F::PracRealizadas);
                    QCoreApplication::processEvents();
                    return FormularioExistente<frmPsiquiatriaIntPracReal>();
                }
            return nullptr;
        };
        auto *e = abrir(QStringLiteral("02/03/2024 10:00"));
        QVERIFY(e);
        e->txtHoraIng->setText(QStringLiteral("11:00"));
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        const QString suya = QStringLiteral("1|660001|02/03/2024 11:00|1");
        // The clerk's own row has moved from 10:00 to 11:00, which leaves 10:00 free for the row
        // that another workstation adds below.
        QCOMPARE(Valor(realizadas), suya);
        e->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmPsiquiatriaIntPracReal>());
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI VALUES "
                                                   "(10, 5, 1, 1, '660001', '2024-03-02 10:00:00', 3, 1, 'B02', 1)")));
        // This is what sets the case apart: the list is read after the other row appeared, so the
        // 10:00 opened next is truly the other workstation's and not the clerk's old one under a
        // stale time.
        QVERIFY(f->ConstruirGrillaPracticaR());
        e = abrir(QStringLiteral("02/03/2024 10:00"));
        QVERIFY(e);
        // A quantity of 3 shows that the new 10:00 row was opened; the clerk's own has 1.
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("3"));
        e->TxtCantidad->setText(QStringLiteral("4"));
        e->cmdAceptar_Click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = Valor(realizadas) + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(vistas.size() == 1 && vistas.constFirst().startsWith(QStringLiteral("Los datos del guardado anterior")),
                 qPrintable(caso));
        // The 4 goes to the 10:00 row. If the save followed its pending move from 10:00 to 11:00,
        // the 4 would land on the 11:00 row instead.
        QVERIFY2(Valor(realizadas) == QStringLiteral("1|660001|02/03/2024 10:00|4;") + suya, qPrintable(caso));
    }

    void editorRealizadaOtroTipo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descripcion");
        // 660001 exists in the catalogue under both types, so going by the code alone could pick
        // the wrong one. 770001 exists as type 2 only, so a search limited to type 1 wouldn't find
        // it.
        QTest::newRow("con gemelo de tipo 1") << "660001"
                                              << "HEMOGRAMA BIS";
        QTest::newRow("solo de tipo 2") << "770001"
                                        << "SOLO TIPO DOS";
    }
    void editorRealizadaOtroTipo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descripcion);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                           "(2, '770001', 'SOLO TIPO DOS');"
                           "INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI VALUES "
                           "(10, 5, 1, 2, '%1', '2024-03-04 10:00:00', 1, 1, 'B02', 1)")
                .arg(codigo)));
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        // The added row is the only one of type 2 in the grid, so the type is enough to find it;
        // 0, the heading, means not found.
        int fila = 0;
        for (int r = 1; r < f->flgPracRealizadas->Rows(); ++r)
            if (f->ClaveFila(F::PracRealizadas, r).value(0).toInt() == 2)
                fila = r;
        QVERIFY(fila > 0);
        f->flgPracRealizadas->setRow(fila);
        f->flgPracRealizadas->setRowSel(fila);
        f->cmdEditarDetalle_Click(F::PracRealizadas);
        auto *e = FormularioExistente<frmPsiquiatriaIntPracReal>();
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("Prácticas Realizadas en Internación Psiquiátrica"));
        // The description comes from the type-2 entry of the catalogue. For 660001 the type-1
        // entry has another description, so a wrong type shows here, before anything is saved.
        QCOMPARE(e->CboDescripcion->Text(), descripcion);
        prueba::GuionMensajes guion;
        e->TxtCantidad->setText(QStringLiteral("4"));
        e->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // Each row reads day, type, code and quantity. "2:1:660001:1" is the seeded row,
        // untouched, and "4:2:770001:4" the edited one, with its type kept and its quantity at 4.
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(DAY(f_fecha_practica), ':', ni_codpresta, ':', "
                                      "vch_codprestacion, ':', q_cantidad) ORDER BY f_fecha_practica) "
                                      "FROM REL_PRACTICASREALIZADASXINTERNACIONPSI")),
                 QStringLiteral("2:1:660001:1,4:2:%1:4").arg(codigo));
        prueba::Vaciar();
        QVERIFY(f->isEnabled() && f->txtFecEgreso->isEnabled());
    }

    // Requested practices: a "33…" code on a day of the stay, the stored
    // referral provider kept by an edit, an invalid date refused.
    void editorSolicitada_data()
    {
        // Requested practices are compared by day alone, and both the day of admission and the day
        // of discharge are allowed.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("estilo");
        const int informacion = vbOKOnly | vbInformation;
        QTest::newRow("dia del ingreso") << "330102"
                                         << "01/03/2024"
                                         << "" << 0;
        QTest::newRow("dia del egreso") << "330102"
                                        << "05/03/2024"
                                        << "" << 0;
        QTest::newRow("antes del ingreso")
            << "330102"
            << "29/02/2024"
            << "la Fecha de la Práctica no Puede ser menor a la Fecha de Ingreso de la Internación." << informacion;
        QTest::newRow("despues del egreso")
            << "330102"
            << "06/03/2024"
            << "la Fecha de la Práctica no Puede ser Mayor a la Fecha de Egreso de la Internación." << informacion;
        // A style of -1 means that the test doesn't look at the box's style.
        QTest::newRow("fecha imposible") << "330102"
                                         << "31/02/2024"
                                         << "Fecha Inválida." << -1;
        // The stored 330101 of that day is by another professional, and the new one is refused all
        // the same: the professional doesn't make it a different request.
        QTest::newRow("mismo dia otro profesional") << "330101"
                                                    << "03/03/2024"
                                                    << "Ya existe la Práctica" << informacion;
        // The practice leaves the catalogue while the editor holds it.
        QTest::newRow("practica retirada") << "330102"
                                           << "03/03/2024"
                                           << "No Existe la Práctica" << informacion;
        QTest::newRow("fuera de los 33") << "420101"
                                         << "03/03/2024"
                                         << "" << 0;
    }
    void editorSolicitada()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, dia);
        QFETCH(QString, mensaje);
        QFETCH(int, estilo);
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        f->txtFecEgreso->setText(QStringLiteral("05/03/2024"));
        auto *e = AbrirEditor<frmPsiquiatriaIntPracSol>(f, F::PracSolicitadas);
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("Prácticas Solicitadas en Internación de Psiquiatría"));
        prueba::GuionMensajes guion;
        e->cboCodigo->setText(codigo);
        e->ArmarCombo(0);
        // Only type-1 codes "33…" are offered.
        if (!codigo.startsWith(QLatin1String("33"))) {
            // A code outside "33…" brings up nothing to choose, so there is nothing to save and
            // the row ends here.
            QCOMPARE(e->cboCodigo->ListCount(), 0);
            return;
        }
        e->cboCodigo->setListIndex(0);
        e->TxtCantidad->setText(QStringLiteral("1"));
        e->TxtFecha->setText(dia);
        e->CboProfesional->setText(QStringLiteral("LOPEZ"));
        // Changes the code in the catalogue after the editor has found it and before it saves, so
        // the save has to look the practice up again instead of trusting what it holds.
        if (QByteArray(QTest::currentDataTag()) == "practica retirada")
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("UPDATE PRACTICA SET vch_codprestacion = '339999' WHERE vch_codprestacion = '330102'")));
        e->cmdAceptar_Click();
        const QString filas = Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', vch_codprestacion, DATE_FORMAT(f_fecha_practica, '%d/%m/%Y'), "
            "C_PROFESIONAL, IFNULL(C_PRESTADOR_ADERIVAR, 'N')) ORDER BY f_fecha_practica) "
            "FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI"));
        if (mensaje.isEmpty()) {
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            // 2 is the professional chosen by name, and N the NULL referral provider: a new
            // request has none.
            QVERIFY(filas.contains(codigo + QLatin1Char('|') + dia + QStringLiteral("|2|N")));
        } else {
            // The message is looked for among all the boxes, since a refusal may bring more than
            // one; the style is compared on the last.
            QVERIFY2(guion.textos().contains(mensaje), qPrintable(Textos(guion)));
            if (estilo >= 0)
                QCOMPARE(guion.ultimo().estilo, estilo);
            QCOMPARE(filas, QStringLiteral("330101|03/03/2024|1|20-12345678-9"));
        }
    }

    void editorSolicitadaEditar()
    {
        F *f = Estadia10SinAceptar();
        QVERIFY(f);
        f->flgPracSolicitadas->setRow(1);
        f->flgPracSolicitadas->setRowSel(1);
        f->cmdEditarDetalle_Click(F::PracSolicitadas);
        auto *e = FormularioExistente<frmPsiquiatriaIntPracSol>();
        QVERIFY(e);
        QCOMPARE(e->TxtFecha->Text(), QStringLiteral("03/03/2024"));
        prueba::GuionMensajes guion;
        // The day is one of the things that tell requests apart, so changing it moves the row.
        // There must be no second row left under the old day.
        e->TxtFecha->setText(QStringLiteral("04/03/2024"));
        e->TxtCantidad->setText(QStringLiteral("3"));
        e->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // Day and quantity are the new ones, and the referral CUIT is the stored one although the
        // test never touched it: the edit carries it over from the row it opened.
        QCOMPARE(Valor(QStringLiteral(
                     "SELECT CONCAT_WS('|', vch_codprestacion, DATE_FORMAT(f_fecha_practica, '%d/%m/%Y'), q_cantidad, "
                     "IFNULL(C_PRESTADOR_ADERIVAR, 'N')) FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI")),
                 QStringLiteral("330101|04/03/2024|3|20-12345678-9"));
        prueba::Vaciar();
        QVERIFY(f->isEnabled() && f->txtFecEgreso->isEnabled() && f->cmdAceptar->isEnabled());
    }

    // A type-2 twin of the requested row, same code and day: each edit
    // rewrites its own row only and keeps its type.
    void editorSolicitadaOtroTipo()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                           "(2, '330101', 'PSICOTERAPIA BIS');"
                           "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI VALUES "
                           "(10, 5, 1, 2, '330101', '2024-03-03', 1, NULL, 1)")));
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        QCOMPARE(f->flgPracSolicitadas->Rows(), 3);
        // Both rows are edited in turn from the same stay window, so the second round also works
        // on a grid that was read again after the first.
        for (const int tipo : {1, 2}) {
            int fila = 0;
            for (int r = 1; r < f->flgPracSolicitadas->Rows(); ++r)
                if (f->ClaveFila(F::PracSolicitadas, r).value(0).toInt() == tipo)
                    fila = r;
            QVERIFY(fila > 0);
            // Needed in each round: a closing editor turns Aceptar back on, and the guard would
            // then check the stay for unsaved changes before letting the next command through.
            f->cmdAceptar->setEnabled(false);
            f->flgPracSolicitadas->setRow(fila);
            f->flgPracSolicitadas->setRowSel(fila);
            f->cmdEditarDetalle_Click(F::PracSolicitadas);
            auto *e = FormularioExistente<frmPsiquiatriaIntPracSol>();
            QVERIFY(e);
            QCOMPARE(e->CboDescripcion->Text(),
                     tipo == 1 ? QStringLiteral("PSICOTERAPIA") : QStringLiteral("PSICOTERAPIA BIS"));
            prueba::GuionMensajes guion;
            // 4 for the type-1 row and 5 for the type-2 row. With different quantities, an edit
            // that landed on its twin can't pass for the right one.
            e->TxtCantidad->setText(QString::number(tipo + 3));
            e->cmdAceptar_Click();
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            prueba::Vaciar();
            // Waits for the editor to go, because the next round looks an editor up by type and
            // must not get this one.
            QTRY_VERIFY(!FormularioExistente<frmPsiquiatriaIntPracSol>());
        }
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ni_codpresta, vch_codprestacion, q_cantidad, "
                                      "IFNULL(C_PRESTADOR_ADERIVAR, 'N')) ORDER BY ni_codpresta) "
                                      "FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI")),
                 QStringLiteral("1|330101|4|20-12345678-9,2|330101|5|N"));
    }

    // A user's round: a stay for a new beneficiary, saved again for the
    // tabs, its principal admission and discharge diagnoses, both kinds of
    // practice and a repeated medication entry, the discharge, then found
    // again, consulted and deleted. With VRD_CAPTURAS set, each window is
    // pictured there.
    void recorrido()
    {
        // When the variable isn't set the text is empty and the pictures are skipped, so the case
        // checks the same things with or without it.
        const QString capturas = qEnvironmentVariable("VRD_CAPTURAS");
        auto foto = [&](VentanaMdi *v, const char *nombre) {
            if (!capturas.isEmpty() && v)
                v->Marco()->grab().save(QDir(capturas).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
        };
        // One script for the whole round. The checks on its count cover everything since the
        // start, so an unexpected box at any earlier step shows at the next of them.
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        prueba::LlenarEstadia(
            *f, {"700000000017", "00", "M", "10/10/1975", "GOMEZ PEDRO", "DNI", "30111222", "10/06/2024", "09:30"});
        f->cboTipoInt->setText(QStringLiteral("Psiquiatrica Aguda"));
        f->cboHosp->setText(QStringLiteral("Especialista"));
        // The first Aceptar stores the stay and the second rewrites it, which is what opens the
        // tabs for new entries.
        f->cmdAceptar_Click();
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        const qint64 clave = f->intCodInternacion;
        foto(f, "psi_estadia_guardada");
        // A QVERIFY that fails in here returns from the lambda alone. Qt still records the
        // failure, but the case goes on with its next line.
        auto diagnostico = [&](const QString &codigo, bool egreso) {
            auto *e = AbrirEditor<frmPsiquiatriaIntDiagnosticos>(f, F::Diagnosticos);
            QVERIFY(e);
            e->cboCodigo->setText(codigo);
            e->ArmarCombo(0);
            e->OpIngreso->setChecked(!egreso);
            e->opEgreso->setChecked(egreso);
            e->OpPrincipal->setChecked(true);
            if (egreso)
                foto(e, "psi_diagnostico");
            e->cmdAceptar_Click();
            prueba::Vaciar();
        };
        diagnostico(QStringLiteral("A01"), false);
        diagnostico(QStringLiteral("C03"), true);
        auto *r = AbrirEditor<frmPsiquiatriaIntPracReal>(f, F::PracRealizadas);
        QVERIFY(r);
        r->cboCodigo->setText(QStringLiteral("660001"));
        r->ArmarCombo(0);
        r->TxtFecha->setText(QStringLiteral("11/06/2024"));
        r->txtHoraIng->setText(QStringLiteral("10:00"));
        r->CboProfesional->setText(QStringLiteral("GARCIA"));
        foto(r, "psi_practica_realizada");
        r->cmdAceptar_Click();
        // A practice editor stays open after storing a new entry, ready for another, so it is
        // closed by its own button. The diagnosis editor above closes by itself.
        r->cmdCancelar->click();
        prueba::Vaciar();
        auto *s = AbrirEditor<frmPsiquiatriaIntPracSol>(f, F::PracSolicitadas);
        QVERIFY(s);
        s->cboCodigo->setText(QStringLiteral("330101"));
        s->ArmarCombo(0);
        s->cboCodigo->setListIndex(0);
        s->TxtFecha->setText(QStringLiteral("12/06/2024"));
        s->TxtCantidad->setText(QStringLiteral("1"));
        s->CboProfesional->setText(QStringLiteral("LOPEZ"));
        foto(s, "psi_practica_solicitada");
        s->cmdAceptar_Click();
        s->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // A medication entry of the stay, repeated by the plan on two days.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral(
                "INSERT IGNORE INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (1, 'PARACETAMOL');"
                "INSERT INTO MEDICACION (C_MEDICACION, C_MONODROGA, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, "
                "D_HORA_MEDICACION, N_ACTIVO) VALUES (60, 1, 0, 1, '2024-06-11', '08:00', 1);"
                "INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (60, %1, 1)")
                .arg(clave)));
        // The entry was added directly to the tables, so the grid has to be read again before its
        // row can be selected.
        QVERIFY(f->ConstruirGrillaMonodrogas());
        f->flgMedicamentos->setRow(1);
        f->flgMedicamentos->setRowSel(1);
        f->CmdCopiarM_Click();
        auto *plan = FormularioExistente<FrmPlanM>();
        QVERIFY(plan);
        // From the 12th to the 13th at 20:00 is one entry on each of two days. With the copied one
        // that makes the 3 links counted below.
        plan->TxTFechaI->setText(QStringLiteral("12/06/2024"));
        plan->TxtFechaF->setText(QStringLiteral("13/06/2024"));
        plan->txtHora->setText(QStringLiteral("20:00"));
        QVERIFY(plan->Agregar());
        foto(plan, "psi_plan_medicacion");
        QVERIFY(plan->Aceptar());
        prueba::Vaciar();
        QCOMPARE(Cuenta(QStringLiteral("MEDICACIONXINTERNACIONPSI WHERE C_INTERNACION = %1").arg(clave)),
                 QStringLiteral("3"));
        // The discharge.
        QVERIFY(f->isEnabled() && f->txtFecEgreso->isEnabled());
        f->txtFecEgreso->setText(QStringLiteral("15/06/2024"));
        f->txtHoraEgr->setText(QStringLiteral("11:00"));
        f->cboMotEgreso->setText(QStringLiteral("Alta Medica"));
        f->TabPresInt->setCurrentIndex(0);
        foto(f, "psi_estadia_egreso");
        QVERIFY(f->cmdAceptar->isEnabled());
        f->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // The final 1 is the stored code of the reason chosen by its text.
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT(f_fecha_egreso, ' ', d_hora_egreso, ' ', id_tipo_egreso) "
                                      "FROM INTERNACIONPSI WHERE c_internacion = %1")
                           .arg(clave)),
                 QStringLiteral("2024-06-15 11:00 1"));
        // Found again, consulted, deleted.
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        QVERIFY(b);
        b->TxtNroDoc->setText(QStringLiteral("30111222"));
        b->Buscar();
        // The heading and one stay: the document number is enough to find it and brings no other.
        QCOMPARE(b->FlgInternacion->Rows(), 2);
        b->FlgInternacion->setRow(1);
        b->FlgInternacion->setRowSel(1);
        foto(b, "psi_busqueda");
        QVERIFY(b->Entregar(B::Entrega::Consultar));
        prueba::Vaciar();
        // The search has handed over a stay, so the window is looked up again instead of going on
        // with the earlier pointer.
        f = FormularioExistente<F>();
        QVERIFY(f);
        QCOMPARE(f->strAccion, QStringLiteral("Consultar"));
        QCOMPARE(f->flgPracRealizadas->Rows(), 2);
        foto(f, "psi_estadia_consulta");
        f->cmdBuscar_Click();
        b = FormularioExistente<B>();
        b->TxtNroDoc->setText(QStringLiteral("30111222"));
        b->Buscar();
        b->FlgInternacion->setRow(1);
        b->FlgInternacion->setRowSel(1);
        QVERIFY(b->Entregar(B::Entrega::Eliminar));
        prueba::Vaciar();
        f = FormularioExistente<F>();
        guion.responder(vbYes);
        f->cmdAceptar_Click();
        QCOMPARE(Cuenta(QStringLiteral("INTERNACIONPSI WHERE c_internacion = %1").arg(clave)), QStringLiteral("0"));
        // Entry 60 and the two made by the plan outlive the stay, as in eliminar: the deletion
        // takes their links and not the entries.
        QCOMPARE(Cuenta(QStringLiteral("MEDICACION WHERE C_MEDICACION >= 60")), QStringLiteral("3"));
    }

    // ------------------------------------------------------------------
    // Search.

    // Without a grant the search does not open (the box names the right);
    // with a grant that allows no action every tagged button stays off, also
    // after a search; a failed search applies the rights again.
    void busquedaDerechos()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        // A user with no grant on the function. The stay window was opened before as user 1, so
        // the refusal concerns the search alone.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 999);
        guion.limpiar();
        f->cmdBuscar_Click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<B>());
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Psiquiatría Internaciones"), 14004,
                                                                     QStringLiteral("Prestaciones"))});
        QVERIFY(f->isEnabled());
        // User 998 has the grant but none of its actions, so the search opens with its action
        // buttons off. This is a different state from having no grant, where it doesn't open.
        QVERIFY(m_base->ejecutarSql(prueba::UsuarioSinAcciones(998, 14004)));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 998);
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        QVERIFY(b);
        for (QPushButton *c : {b->cmdBuscar, b->CmdLimpiar, b->cmdEditar, b->cmdEliminar})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        // Called directly, since its button is off. A search refreshes the buttons according to
        // its result, and that refresh must not turn on what the rights keep off.
        b->Buscar();
        for (QPushButton *c : {b->cmdBuscar, b->CmdLimpiar, b->cmdEditar, b->cmdEliminar})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        // Consulting isn't one of the actions the grant controls here, so it comes on once there
        // is a stay to consult.
        QVERIFY(b->cmdConsultar->isEnabled());
        b->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
        // Without edit and delete: a failed query leaves them off all the same.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        // The flags are changed in both the user's and the group's grants, so that neither can
        // give back what the other takes away. arg replaces each %1, so one value sets all four.
        const QString sinEditar = QStringLiteral(
            "UPDATE REL_USUARIOS_FUNCIONES SET ni_accioneditar = %1, ni_accioneliminar = %1 WHERE ni_codfuncion = 14004;"
            "UPDATE REL_GRUPOSUSER_FUNCIONES SET ni_accioneditar = %1, ni_accioneliminar = %1 "
            "WHERE ni_codfuncion = 14004");
        QVERIFY(m_base->ejecutarSql(sinEditar.arg(0)));
        f->cmdBuscar_Click();
        b = FormularioExistente<B>();
        QVERIFY(b && b->cmdBuscar->isEnabled() && !b->cmdEditar->isEnabled() && !b->cmdEliminar->isEnabled());
        // Renaming the table makes the query fail for real. It is renamed back right after the
        // search and before any check on the result: a failed check would leave the case there,
        // with the table missing for the cases that follow.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE INTERNACIONPSI TO INTERNACIONPSI_X")));
        b->Buscar();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE INTERNACIONPSI_X TO INTERNACIONPSI")));
        QVERIFY(!guion.textos().isEmpty());
        QVERIFY(!b->cmdEditar->isEnabled() && !b->cmdEliminar->isEnabled());
        // Only the heading is left: a failed search shows no rows from the one before.
        QCOMPARE(b->FlgInternacion->Rows(), 1);
        b->Buscar();
        QVERIFY(b->FlgInternacion->Rows() > 1 && !b->cmdEditar->isEnabled() && b->cmdConsultar->isEnabled());
        // Gives edit and delete back. The grants would otherwise stay reduced for the rest of this
        // database's use.
        QVERIFY(m_base->ejecutarSql(sinEditar.arg(1)));
    }

    // A partial grant on the stay's function holds on every path: the load,
    // the blank form, a save, and the search's hand-overs, none of them turns
    // on a button the grant refuses. Buttons listed are the enabled ones among
    // Aceptar, Nuevo, Buscar and the diagnosis tab's new/edit/delete.
    void derechosParciales_data()
    {
        // Four digits for new, delete, edit and search, 1 for granted. "1001" may add and search
        // but not delete or edit: on a stay opened for editing it keeps Aceptar, Buscar and the
        // tab's new button, and loses the tab's edit and delete.
        QTest::addColumn<QString>("derechos"); // new, delete, edit, search
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("blanco");
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<QString>("consultar");
        QTest::addColumn<QString>("editar");
        QTest::newRow("todo") << "1111"
                              << "Aceptar Nuevo Buscar"
                              << "Aceptar Nuevo Buscar" << true << "Nuevo Buscar"
                              << "Aceptar Buscar DNuevo DEditar DEliminar";
        QTest::newRow("solo buscar") << "0001"
                                     << "Buscar"
                                     << "Buscar" << false << "Buscar"
                                     << "Buscar";
        QTest::newRow("nuevo sin eliminar") << "1001"
                                            << "Aceptar Nuevo Buscar"
                                            << "Aceptar Nuevo Buscar" << true << "Nuevo Buscar"
                                            << "Aceptar Buscar DNuevo";
        // The edit right alone gives the diagnosis tab's edit button and not Aceptar, so a change
        // to the stay's own fields can't be saved with it.
        QTest::newRow("solo editar") << "0010"
                                     << ""
                                     << "" << false << ""
                                     << "DEditar";
        QTest::newRow("eliminar y editar") << "0110"
                                           << ""
                                           << "" << false << ""
                                           << "DEditar DEliminar";
    }
    void derechosParciales()
    {
        QFETCH(QString, derechos);
        QFETCH(QString, carga);
        QFETCH(QString, blanco);
        QFETCH(bool, guarda);
        QFETCH(QString, consultar);
        QFETCH(QString, editar);
        QVERIFY(prueba::DerechosPropios(*m_base, 14004, derechos));
        // Names the buttons that are on, in the order of this table and separated by blanks. The
        // expected texts have to follow the same order, with an empty text for none.
        auto habilitados = [](F *f) {
            QStringList h;
            const std::pair<const char *, QAbstractButton *> botones[] = {{"Aceptar", f->cmdAceptar},
                                                                          {"Nuevo", f->CmdNuevo},
                                                                          {"Buscar", f->cmdBuscar},
                                                                          {"DNuevo", f->cmdNuevoDiagnosticos},
                                                                          {"DEditar", f->cmdEditarDiagnosticos},
                                                                          {"DEliminar", f->cmdEliminarDiagnosticos}};
            for (const auto &[nombre, b] : botones)
                if (b->isEnabled())
                    h << QString::fromLatin1(nombre);
            return h.join(QLatin1Char(' '));
        };
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        QCOMPARE(habilitados(f), carga);
        // The blank-form button carries no grant of its own but turns Aceptar on.
        f->BorrarFormulario->click();
        // The expected text is the same as after loading: clearing the form must not be a way to
        // get Aceptar without the right to it.
        QCOMPARE(habilitados(f), blanco);
        prueba::LlenarEstadia(
            *f, {"700000000009", "01", "F", "05/03/1990", "NUEVA ANA", "DNI", "444", "05/03/2024", "14:30"});
        f->cboTipoInt->setText(QStringLiteral("Hospital de Dia"));
        f->cboHosp->setText(QStringLiteral("Especialista"));
        // click() does nothing on a disabled button, so a refused grant really stops the save
        // here. Calling cmdAceptar_Click would run it whatever the button's state. The second
        // click rewrites the stored stay and opens the tabs.
        f->cmdAceptar->click();
        f->cmdAceptar->click();
        QCOMPARE(Cuenta(QStringLiteral("INTERNACIONPSI WHERE id_beneficio = '700000000009'")),
                 guarda ? QStringLiteral("1") : QStringLiteral("0"));
        if (guarda) // Stored, then rewritten: the tabs open for new rows.
            QCOMPARE(habilitados(f), QStringLiteral("Nuevo Buscar DNuevo"));
        // Starts the hand-overs with no stay window open, so that the buttons compared next owe
        // nothing to the state left by the save.
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = AbrirEstadia(10, B::Entrega::Consultar);
        QVERIFY(f);
        QCOMPARE(habilitados(f), consultar);
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = AbrirEstadia(10, B::Entrega::Editar);
        QVERIFY(f);
        QCOMPARE(habilitados(f), editar);
        const QString antes = Valor(kFila.arg(10));
        f->txtHistCli->setText(QStringLiteral("99"));
        f->cmdAceptar->click();
        // The row stays as it was exactly when Aceptar isn't among the buttons expected for
        // editing. The whole stored row is compared and not the history number alone.
        QCOMPARE(Valor(kFila.arg(10)) == antes, !editar.contains(QStringLiteral("Aceptar")));
    }

    // The INTERNACIONPSI row a stay's values make, column by column: the
    // referring CUIT after the header, and a date that does not read kept as
    // typed.
    void filaInternacionPsi()
    {
        // The fields not set here are left blank on purpose: they are the columns that must come
        // out as NULL.
        DatosInternacionPsi d;
        d.red = QStringLiteral("3");
        d.prestador = QStringLiteral("5");
        d.boca = QStringLiteral("1");
        d.modalidad = QStringLiteral("1");
        d.historiaClinica = QStringLiteral("H9");
        d.tipoInternacion = QStringLiteral("7");
        d.cuitDerivante = QStringLiteral("20-11111111-2");
        // Typed without leading zeros and expected as 01/03/2024. The discharge 31/02/2024 isn't a
        // date, so it can't be rewritten and goes through unchanged.
        d.fechaIngreso = QStringLiteral("1/3/2024");
        d.horaIngreso = QStringLiteral("08:00");
        d.fechaEgreso = QStringLiteral("31/02/2024");
        d.horaEgreso = QStringLiteral("10:00");
        d.motivoEgreso = QStringLiteral("2");
        const QVariantList f = FilaInternacionPsi(d, 4, QStringLiteral("600000000001"), QStringLiteral("00")).Valores();
        // One value for each column of the table. They are matched to the columns by position, so
        // one too many or too few would shift all the later ones.
        QCOMPARE(f.size(), 21);
        const QStringList esperado{"4",          "3",     "5",          "1",     "",
                                   "",           "1",     "",           "",      "600000000001",
                                   "00",         "H9",    "7",          "",      "20-11111111-2",
                                   "01/03/2024", "08:00", "31/02/2024", "10:00", "2",
                                   "1"};
        for (int i = 0; i < f.size(); ++i)
            QCOMPARE(f[i].toString(), esperado[i]);
        // A NULL and an empty text both read as "" in the loop above, so the blank columns are
        // checked again for being truly NULL: the two auxiliary data, the order number, the
        // attention type and the hospitalising party.
        for (int i : {4, 5, 7, 8, 13})
            QVERIFY2(f[i].isNull(), qPrintable(QString::number(i)));
    }
};

// Writes the main function with a GUI application, which the windows need. The moc output is
// included below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestInternacionPsi)
#include "test_internacionpsi.moc"

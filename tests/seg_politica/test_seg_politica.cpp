// The account policy editor: the one row shown and saved back, the design
// defaults of an empty table, and the behaviour of its option groups.

#include "core/conexion.h"
#include "core/registroleido.h"
#include "core/ui/combo.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/frmpoliticacuenta.h"
#include "security/seguridad.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/sinpermiso.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace vrd;

namespace {

// Compared letter by letter with the box shown after a successful save, so a change to the wording
// in the window has to be made here too.
const QString kGuardada = QStringLiteral("Las Póliticas de Cuentas han sido modificadas con éxito");
// Twelve values in the order of kColumnas, each closed by its own ¤. The four password groups and
// the lock choice take their first option (1) with number 0, and the last two zeros are the
// duration option and its minutes.
const QString kDiseno = QStringLiteral("1¤0¤1¤0¤1¤0¤1¤0¤1¤0¤0¤0¤");
// This order is shared by the VALUES rows the tests insert, which name no columns and put the key
// first, and by the lists that Guardado returns. Changing it here alone would make the expected
// strings disagree with the rows.
const QString kColumnas = QStringLiteral(
    "ni_clavenuncavence, ni_vencecantdias, ni_cambioinmediato, ni_cambiocantdias, ni_claveenblanco,"
    " ni_almenoscantcaract, ni_nohistoriaclave, ni_recordarcantclaves, ni_nobloquearcuenta, ni_bloqueardespuesde,"
    " ni_bloqueopermanente, ni_bloqueocantmin");

// What the window shows: per password group "a" or "b" (the option chosen)
// and the number shown; then the lock choice, its attempts, the duration
// option and minutes, and whether the lock details are enabled.
QString Estado(const frmPoliticaCuenta &v)
{
    // A dash stands for a group with neither option chosen, and the number is left out when the
    // list has no selection. The second option with 30 selected gives "b30"; without a number it
    // gives "b".
    auto grupo = [](const QRadioButton *a, const QRadioButton *b, const Combo *lista) {
        return QString(a->isChecked()   ? QStringLiteral("a")
                       : b->isChecked() ? QStringLiteral("b")
                                        : QStringLiteral("-")) +
               (lista->ListIndex() < 0 ? QString() : lista->Text());
    };
    QStringList partes{grupo(v.optClaveNuncaVence, v.optClaveVenceEn, v.cboClaveVenceEn),
                       grupo(v.optPermitirCambiosInmediatamente, v.optPermitirCambiosEn, v.cboPermitirCambiosEn),
                       grupo(v.optPermitirClaveBlanco, v.optAlMenos, v.cboAlMenos),
                       grupo(v.optNoRegistraHistoria, v.optRecordar, v.cboRecordar)};
    const QString bloqueo = v.optNoBloqueoCuenta->isChecked() ? QStringLiteral("no")
                            : v.optBloqueoCuenta->isChecked() ? QStringLiteral("si")
                                                              : QStringLiteral("-");
    const QString duracion = v.optBloqueoPermanente->isChecked() ? QStringLiteral("p")
                             : v.optDuracionBloqueo->isChecked() ? QStringLiteral("d")
                                                                 : QStringLiteral("-");
    // The four lock values are joined with commas first and so form a single part between bars:
    // three attempts and a 30 minute lock give "si,3,d30,E". The last letter tells whether the
    // frame with the details is enabled.
    partes << QStringList{bloqueo, v.cboBloquearDespuesDe->ListIndex() < 0 ? QString() : v.cboBloquearDespuesDe->Text(),
                          duracion + (v.cboDuracionBloqueo->ListIndex() < 0 ? QString() : v.cboDuracionBloqueo->Text()),
                          v.frBloqueoCuenta->isEnabled() ? QStringLiteral("E") : QStringLiteral("D")}
                  .join(QLatin1Char(','));
    return partes.join(QLatin1Char('|'));
}

} // namespace

// Each test drives the real window and then reads the table through a separate connection, so it
// sees what was stored and not what the window believes. Tests that depend on the row's contents
// write it first; the rest compare with what they find.
class TestSegPolitica : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Used for checking and for setting up the failing trigger. It has to be closed before m_base
    // goes away.
    std::unique_ptr<Conexion> m_con;

    QString Valor1(const QString &sql) { return prueba::ValorUnico(*m_con, sql); }

    // The stored rows: how many, and the first one as its value list.
    QString Guardado()
    {
        // CONCAT_WS skips NULL values, so a column stored as NULL would shorten the list and fail
        // the comparison instead of passing as 0. The outer CONCAT adds the closing ¤ that the
        // expected lists have.
        const QString lista = Valor1(QStringLiteral("SELECT CONCAT(CONCAT_WS('¤', ni_codpoliticacuenta, %1), '¤')"
                                                    " FROM POLITICAS_CUENTAS ORDER BY ni_codpoliticacuenta LIMIT 1")
                                         .arg(kColumnas));
        // The count in front catches a second row that the list alone would hide, since it reads
        // just the lowest key. One design row with key 1 reads "1:1¤1¤0¤1¤0¤1¤0¤1¤0¤1¤0¤0¤0¤".
        return Valor1(QStringLiteral("SELECT COUNT(*) FROM POLITICAS_CUENTAS")) + QLatin1Char(':') + lista;
    }

    // Opens the window by its name, which works once initTestCase has registered the security
    // windows. Null means that the opening was refused, as happens to a user without rights.
    frmPoliticaCuenta *Abrir()
    {
        if (!AbrirVentana(QStringLiteral("frmPoliticaCuenta")))
            return nullptr;
        return FormularioExistente<frmPoliticaCuenta>();
    }

    // Closes through the window's own button and flushes the deferred deletion, so the next Abrir
    // builds a fresh window that reads the table again. A null pointer skips the click. A failed
    // check here returns just from this helper, and the calling test continues.
    void Cerrar(frmPoliticaCuenta *v)
    {
        QPointer<frmPoliticaCuenta> p(v);
        if (p)
            p->cmdCerrar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormularioExistente<frmPoliticaCuenta>());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("seg_politica"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_con = AbrirConexion(m_base->cadenaConexion());
        // Has to come before the first Abrir, which looks the window up by name.
        RegistrarVentanasSeguridad();
    }

    // Runs before each test and each data row, so the user without rights set by one test is
    // replaced by user 1 for the next.
    void init() { FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1); }

    void cleanupTestCase()
    {
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
        // The connection is closed first because the database it points to belongs to m_base.
        m_con.reset();
        m_base.reset();
    }

    // Each row gives the stored values, the state the window must show for them and the values
    // written back by accepting without a change. The last two differ from a plain copy where the
    // window cannot show what was stored.
    void idaYVuelta_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("guardada");
        // The lock details show as enabled (E) right after loading even with no lock chosen; the
        // click on that option is what disables them, as gruposDeOpciones shows.
        QTest::newRow("valores de diseño") << "1,0,1,0,1,0,1,0,1,0,0,0"
                                           << "a|a|a|a|no,,-,E" << kDiseno;
        // Flag 0 selects the second option and the number beside it selects the list entry, so
        // 0,30 shows as b30 and returns as 0¤30. The lock keeps 3 attempts and 30 minutes.
        QTest::newRow("segundas opciones con números") << "0,30,0,5,0,8,0,3,0,3,0,30"
                                                       << "b30|b5|b8|b3|si,3,d30,E"
                                                       << "0¤30¤0¤5¤0¤8¤0¤3¤0¤3¤0¤30¤";
        // The days list ends at 90, so 120 finds no entry: the window shows "b" with no number and
        // the save writes 0 in its place. The second group's stored 0 has no entry either.
        QTest::newRow("número fuera de la lista") << "0,120,0,0,1,0,1,0,1,0,0,0"
                                                  << "b|b|a|a|no,,-,E"
                                                  << "0¤0¤0¤0¤1¤0¤1¤0¤1¤0¤0¤0¤";
        // Anything but 1 that is not NULL selects the second option, and the save normalises it: 2
        // comes back as 0.
        QTest::newRow("bandera 2 es la segunda opción") << "2,10,1,0,1,0,1,0,1,0,0,0"
                                                        << "b10|a|a|a|no,,-,E"
                                                        << "0¤10¤1¤0¤1¤0¤1¤0¤1¤0¤0¤0¤";
        QTest::newRow("bloqueo permanente") << "1,0,1,0,1,0,1,0,0,5,1,0"
                                            << "a|a|a|a|si,5,p,E"
                                            << "1¤0¤1¤0¤1¤0¤1¤0¤0¤5¤1¤0¤";
        // With a lock but no duration stored, the permanent lock is taken, and the save writes it
        // as 1 while the NULL attempts and minutes become 0.
        QTest::newRow("bloqueo sin intentos ni duración") << "1,0,1,0,1,0,1,0,0,NULL,NULL,NULL"
                                                          << "a|a|a|a|si,,p,E"
                                                          << "1¤0¤1¤0¤1¤0¤1¤0¤0¤0¤1¤0¤";
        // A NULL flag leaves the design's choice in place, so a row full of NULLs is saved as the
        // design values.
        QTest::newRow("nulos dejan el diseño") << "NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL"
                                               << "a|a|a|a|no,,-,E" << kDiseno;
    }

    void idaYVuelta()
    {
        QFETCH(QString, fila);
        QFETCH(QString, estado);
        QFETCH(QString, guardada);
        // Leaves exactly one row, with key 1, so the count and key expected from Guardado are
        // known beforehand.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM POLITICAS_CUENTAS; INSERT INTO POLITICAS_CUENTAS VALUES (1, %1);").arg(fila)));
        prueba::GuionMensajes guion;
        frmPoliticaCuenta *v = Abrir();
        QVERIFY(v);
        QCOMPARE(v->intCodPolitica, 1);
        // User 1 holds all eight rights, so Accept is available and the row tests the values
        // alone.
        QCOMPARE(v->strAcciones, QStringLiteral("11111111"));
        QCOMPARE(Estado(*v), estado);
        v->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{kGuardada});
        QCOMPARE(Guardado(), QStringLiteral("1:1¤") + guardada);
        Cerrar(v);
    }

    void tablaVaciaYSegundaAceptacion()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM POLITICAS_CUENTAS")));
        prueba::GuionMensajes guion;
        frmPoliticaCuenta *v = Abrir();
        // A key of 0 means that the window found no policy; its first save has to insert one.
        QCOMPARE(v->intCodPolitica, 0);
        QCOMPARE(Estado(*v), QStringLiteral("a|a|a|a|no,,-,E"));
        const QList<int> cantidades{v->cboClaveVenceEn->ListCount(),      v->cboPermitirCambiosEn->ListCount(),
                                    v->cboAlMenos->ListCount(),           v->cboRecordar->ListCount(),
                                    v->cboBloquearDespuesDe->ListCount(), v->cboDuracionBloqueo->ListCount()};
        // Fixes the ranges on offer: up to 90 days for both periods, 15 characters, 20 remembered
        // passwords, 15 attempts and 60 minutes.
        QCOMPARE(cantidades, (QList<int>{90, 90, 15, 20, 15, 60}));
        v->cmdAceptar->click();
        // After inserting, the window keeps the new key. Without that, the second Accept below
        // would look like a first save again instead of updating the row.
        QCOMPARE(v->intCodPolitica, 1);
        QCOMPARE(Guardado(), QStringLiteral("1:1¤") + kDiseno);

        v->optClaveVenceEn->click();
        // The lists start at 1, so an entry is its index plus one: index 44 is 45 days, stored
        // below as 0¤45.
        v->cboClaveVenceEn->setListIndex(44);
        v->cmdAceptar->click();
        QCOMPARE(Guardado(), QStringLiteral("1:1¤0¤45¤1¤0¤1¤0¤1¤0¤1¤0¤0¤0¤"));
        QCOMPARE(guion.textos(), (QStringList{kGuardada, kGuardada}));
        Cerrar(v);
    }

    // A window opened on an empty table, after another workstation stored
    // the policy meanwhile: its save neither adds a second row nor
    // overwrites a policy it never showed; reopened, it saves onto that row.
    void unaSolaFila()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM POLITICAS_CUENTAS")));
        prueba::GuionMensajes guion;
        frmPoliticaCuenta *v = Abrir();
        QVERIFY(v);
        // The window now believes that the table is empty, which stops being true with the next
        // statement.
        QCOMPARE(v->intCodPolitica, 0);
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("INSERT INTO POLITICAS_CUENTAS VALUES (7, 0,30,1,0,1,0,1,0,1,0,0,0);")));
        v->optAlMenos->click();
        // Index 5 is 6 characters, a real change that would show in the stored row if this save
        // went through.
        v->cboAlMenos->setListIndex(5);
        v->cmdAceptar->click();
        // The window reports that the record was changed elsewhere, and the row with key 7 stays
        // as the other workstation left it.
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Guardado(), QStringLiteral("1:7¤0¤30¤1¤0¤1¤0¤1¤0¤1¤0¤0¤0¤"));
        Cerrar(v);
        v = Abrir();
        QCOMPARE(v->intCodPolitica, 7);
        v->optAlMenos->click();
        v->cboAlMenos->setListIndex(5);
        v->cmdAceptar->click();
        // Just the third pair changes, from 1¤0 to 0¤6; the 30 days stored by the other
        // workstation survive because the reopened window read them.
        QCOMPARE(Guardado(), QStringLiteral("1:7¤0¤30¤1¤0¤0¤6¤1¤0¤1¤0¤0¤0¤"));
        Cerrar(v);
    }

    // The window at its designed size holds its controls at a desktop font's
    // size: none of the options or lists is squeezed out of sight.
    void controlesALaVista()
    {
        prueba::GuionMensajes guion;
        frmPoliticaCuenta *v = Abrir();
        QVERIFY(v);
        // Lets the pending show and layout events run first, since sizes read before them would
        // not be the final ones.
        QCoreApplication::processEvents();
        const QList<QWidget *> controles{v->optClaveNuncaVence,
                                         v->optClaveVenceEn,
                                         v->cboClaveVenceEn,
                                         v->optPermitirCambiosInmediatamente,
                                         v->optPermitirCambiosEn,
                                         v->cboPermitirCambiosEn,
                                         v->optPermitirClaveBlanco,
                                         v->optAlMenos,
                                         v->cboAlMenos,
                                         v->optNoRegistraHistoria,
                                         v->optRecordar,
                                         v->cboRecordar,
                                         v->optNoBloqueoCuenta,
                                         v->optBloqueoCuenta,
                                         v->cboBloquearDespuesDe,
                                         v->optBloqueoPermanente,
                                         v->optDuracionBloqueo,
                                         v->cboDuracionBloqueo,
                                         v->cmdAceptar,
                                         v->cmdCerrar};
        for (QWidget *c : controles) {
            QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
            QVERIFY2(c->height() >= c->minimumSizeHint().height(), qPrintable(QStringLiteral("%1: %2 px high, needs %3")
                                                                                  .arg(c->metaObject()->className())
                                                                                  .arg(c->height())
                                                                                  .arg(c->minimumSizeHint().height())));
            // The controls are nested in frames, so their own coordinates mean nothing to the
            // window; mapping them lets the test catch one that sticks out past its edge.
            const QRect enVentana(c->mapTo(v, QPoint(0, 0)), c->size());
            QVERIFY2(v->rect().contains(enVentana), qPrintable(c->metaObject()->className()));
        }
        Cerrar(v);
    }

    void gruposDeOpciones()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM POLITICAS_CUENTAS; INSERT INTO POLITICAS_CUENTAS VALUES (1, 1,0,1,0,1,0,1,0,1,0,0,0);")));
        prueba::GuionMensajes guion;
        frmPoliticaCuenta *v = Abrir();

        // Choosing a lock preselects the permanent duration and leaves the attempts empty.
        v->optBloqueoCuenta->click();
        QCOMPARE(Estado(*v), QStringLiteral("a|a|a|a|si,,p,E"));
        v->cboBloquearDespuesDe->setListIndex(2);
        v->optDuracionBloqueo->click();
        v->cboDuracionBloqueo->setListIndex(29);
        QCOMPARE(Estado(*v), QStringLiteral("a|a|a|a|si,3,d30,E"));
        // Leaving the lock clears the attempts, the duration option and the minutes together, and
        // disables the details. Choosing the lock again starts from its defaults and does not
        // bring back the 3 and the 30.
        v->optNoBloqueoCuenta->click();
        QCOMPARE(Estado(*v), QStringLiteral("a|a|a|a|no,,-,D"));
        QVERIFY(!v->cboDuracionBloqueo->isEnabled() && !v->lblMinutos->isEnabled());
        v->optBloqueoCuenta->click();
        QCOMPARE(Estado(*v), QStringLiteral("a|a|a|a|si,,p,E"));

        // Choosing the option already chosen runs nothing; a number beside the
        // first option is not saved.
        v->cboClaveVenceEn->setListIndex(44);
        // The option is already checked, so Qt emits no toggled signal and the 45 stays. Moving to
        // the second option keeps it too; just the real change back to the first option clears the
        // list.
        v->optClaveNuncaVence->setChecked(true);
        QCOMPARE(v->cboClaveVenceEn->Text(), QStringLiteral("45"));
        v->optClaveVenceEn->click();
        QCOMPARE(v->cboClaveVenceEn->Text(), QStringLiteral("45"));
        v->optClaveNuncaVence->click();
        QCOMPARE(v->cboClaveVenceEn->ListIndex(), -1);
        // Selects 10 days while the first option is still chosen. The save below writes the
        // design's 0 for that number, so the option decides whether the number counts.
        v->cboPermitirCambiosEn->setListIndex(9);
        v->optNoBloqueoCuenta->click();
        v->cmdAceptar->click();
        QCOMPARE(Guardado(), QStringLiteral("1:1¤") + kDiseno);

        v->optAlMenos->click();
        v->cboAlMenos->setListIndex(3);
        // Returns the choices to the design's values but keeps the list entries: the count of 15
        // shows that the list was deselected, not emptied.
        v->LimpiaControles();
        QCOMPARE(Estado(*v), QStringLiteral("a|a|a|a|no,,-,D"));
        QCOMPARE(v->cboAlMenos->ListCount(), 15);
        Cerrar(v);
    }

    // After a failed reading the window shows the design's values, which
    // must never replace the stored policy.
    void lecturaFallidaNoGuarda()
    {
        const QString antes = Guardado();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE POLITICAS_CUENTAS TO politicas_aparte")));
        prueba::GuionMensajes guion;
        frmPoliticaCuenta *v = Abrir();
        // The name is restored before the checks, which return on failure and would leave later
        // tests without the table. The window has already done its reading by now.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE politicas_aparte TO POLITICAS_CUENTAS")));
        QVERIFY(v);
        QCOMPARE(guion.cantidad(), 1); // the reading's error box
        QVERIFY(!v->cmdAceptar->isEnabled());
        // Qt ignores click() on a disabled button, so there is no save, no further box and no
        // change to the row.
        v->cmdAceptar->click();
        QCOMPARE(Guardado(), antes);
        QCOMPARE(guion.cantidad(), 1);
        Cerrar(v);
    }

    // A save whose statement fails: the box comes after the rollback, with the
    // policy row free for the sign-ins that read it, and nothing is stored.
    void fallaAlGuardar()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM POLITICAS_CUENTAS; INSERT INTO POLITICAS_CUENTAS VALUES (1, 1,0,1,0,1,0,1,0,1,0,0,0);")));
        const QString antes = Guardado();
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER IF EXISTS falla_politica"));
        // A row must already exist for this to work, since the trigger fires on UPDATE; it makes
        // the save's statement fail inside the server.
        m_con->Ejecutar(QStringLiteral("CREATE TRIGGER falla_politica BEFORE UPDATE ON POLITICAS_CUENTAS FOR EACH ROW"
                                       " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'"));
        prueba::GuionMensajes guion;
        QStringList vistos;
        // Runs while a box is being shown and tries to lock the policy row from the second
        // connection. NOWAIT makes a lock still held by the save fail at once, recorded as
        // "bloqueada", where a plain FOR UPDATE would wait and stall the test.
        guion.alMostrar = [&](const Mensaje &) {
            try {
                vistos << Valor1(
                    QStringLiteral("SELECT ni_codpoliticacuenta FROM POLITICAS_CUENTAS FOR UPDATE NOWAIT"));
            } catch (const ErrorVrd &) {
                vistos << QStringLiteral("bloqueada");
            }
        };
        frmPoliticaCuenta *v = Abrir();
        QVERIFY(v);
        v->optAlMenos->click();
        v->cboAlMenos->setListIndex(5);
        v->cmdAceptar->click();
        // Removed before the checks so that a failure cannot leave the trigger behind to break the
        // saves of other tests.
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER falla_politica"));
        // Needed because the comparison below takes its length from vistos and would pass with an
        // empty list. With one box, the expected list is a single "1", the key of the row.
        QVERIFY(!vistos.isEmpty());
        QCOMPARE(vistos, QStringList(vistos.size(), QStringLiteral("1")));
        QVERIFY(!guion.textos().contains(kGuardada));
        QCOMPARE(Guardado(), antes);
        Cerrar(v);
    }

    void sinDerechosNoGuarda()
    {
        // With the own-grants flag at 1 and no grants stored, user 30 has no way to obtain a
        // right, not even through a group.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM USUARIOSVORDANES WHERE ni_codusuario = 30;"
            "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_permisospropios) VALUES (30, 'sinnada', 1);")));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 30);
        const QString antes = Guardado();
        prueba::GuionMensajes guion;
        QVERIFY(!Abrir());
        // A window that was created and then refused may still be waiting for its deferred
        // deletion; flushing it lets the next check prove that none is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormularioExistente<frmPoliticaCuenta>());
        // The refusal names the window, function 18007 and its module in a single box.
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Políticas de Cuentas"), 18007,
                                                                     QStringLiteral("Seguridad"))});
        QCOMPARE(Guardado(), antes);
    }
};

QTEST_MAIN(TestSegPolitica)
#include "test_seg_politica.moc"

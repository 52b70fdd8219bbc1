// The start panel against the real server: the rights rule of every button
// (read afresh at every press, before the provider rule, the box naming the
// right missing), the provider rule and the exit question with its sign-out.

#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "shell/frminicio.h"
#include "shell/mdiformprincipal.h"
#include "shell/ventanasshell.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/sinpermiso.h"

#include <QPushButton>
#include <QtTest>

using namespace vrd;

namespace {
// A window with nothing but an object name, which is the one thing the checks need: Abiertas()
// reports windows by that name. The factories registered in initTestCase create it for each name
// in kVentanas.
class Ventana : public VentanaMdi {
    Q_OBJECT
public:
    explicit Ventana(const QString &nombre) { setObjectName(nombre); }
};

// Names under which initTestCase registers the factories. The abre and yaAbierta columns of
// botones_data use the same spelling, so a name changed here has to change there too.
const char *const kVentanas[] = {"FrmPrestadorAfiliadoBusqueda",
                                 "frmPrestacionesAmbulatorioABM",
                                 "frmPrestacionesInternacionABM",
                                 "frmPsiquiatriaAmbulatorioABM",
                                 "frmPsiquiatriaInternacionABM",
                                 "frmTraslado",
                                 "frmAsignarRed",
                                 "frmVordanesExportacion"};

// Names of the open windows other than the start panel, which stays open through the whole run and
// is left out by its type. An empty list therefore means that no button has opened anything.
QStringList Abiertas()
{
    QStringList nombres;
    for (VentanaMdi *v : VentanasAbiertas())
        if (!qobject_cast<FrmInicio *>(v))
            nombres << v->objectName();
    return nombres;
}

// Opening words of the rights box. botones() uses them to tell that box from the provider box,
// since the two are expected with different styles.
const QString kPrivilegios = QStringLiteral("Usted no cuenta con privilegios suficientes");
} // namespace

class TestInicio : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Plays the user's part in message boxes: it records each box shown and gives the answer
    // queued with responder(). It is shared by all cases, so init() clears it before each one.
    std::unique_ptr<prueba::GuionMensajes> m_guion;
    // Found in initTestCase and kept for every case, so the cases depend on the panel staying
    // alive. ctrlF4NoCierraElPanel fetches it again if the panel was closed.
    FrmInicio *m_inicio = nullptr;

    // Looks the button up by object name among the panel's children and gives null when there is
    // none.
    QPushButton *Boton(const QString &nombre) { return m_inicio->findChild<QPushButton *>(nombre); }

    // Reads the sign-in state of one user as connected flag, state, log count and address. Each
    // column is converted to a fixed type so that comparing with a literal list does not hang on
    // the types the driver returns; a NULL address becomes an empty string. A missing row comes
    // back as an empty list, without indexing into it.
    QVariantList Fila(int usuario)
    {
        const QVariantList f = m_base->fila(QStringLiteral("SELECT ni_conectado, ni_estado, ni_cantlogs, vch_nroip "
                                                           "FROM USUARIOSVORDANES WHERE ni_codusuario = ?"),
                                            {usuario});
        return f.isEmpty() ? f : QVariantList{f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toString()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_guion = std::make_unique<prueba::GuionMensajes>();
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("shell_inicio"), prueba::OpcionesBase{true});
        // A failed check in initTestCase makes Qt Test skip the test functions, so without a
        // database the run stops here with the error text.
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // An operator with grants on every window of the panel but the
        // psychiatric episodes and the export (no module grant: the rights
        // string does not look at modules); a clerk who may only search
        // visits.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_default, vch_password, ni_permisospropios, "
            "ni_conectado, ni_estado, ni_activo) VALUES (2, 'operador', 0, 'x', 0, 1, 1, 1),"
            " (3, 'empleado', 0, 'x', 0, 1, 1, 1);"
            "INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser, ni_accionnuevo, "
            "ni_accionbuscar, ni_activo) VALUES (2, 14004, 1, 1, 0, 1), (2, 14001, 1, 1, 0, 1), (2, 14002, 1, 1, 0, 1),"
            " (2, 14005, 1, 1, 0, 1), (2, 12002, 1, 1, 0, 1), (2, 10005, 1, 1, 0, 1), (3, 14001, 1, 0, 1, 1);")));
        // The value is a piece of SQL, not a date: curdate() is how MySQL and MariaDB give the
        // current day.
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        RegistrarVentanasShell();
        for (const char *nombre : kVentanas) {
            const QString n = QString::fromLatin1(nombre);
            // The name is captured by value because the factory is called long after this turn of
            // the loop has ended.
            RegistrarVentana(n, [n]() -> VentanaMdi * {
                // One table serves all the factories: they come from the same lambda expression,
                // so its static local is shared. That is why the instances are keyed by window
                // name.
                static QHash<QString, QPointer<Ventana>> instancias;
                QPointer<Ventana> &v = instancias[n];
                // The pointer is null on the first request for a name or once the window has been
                // deleted. In those cases, or when the window is closed, a new one is made;
                // otherwise the open instance is returned, so a name has one live window at a
                // time.
                if (!v || v->Cerrada())
                    v = new Ventana(n);
                return v;
            });
        }
        // The panel is shown through the main window, so the main window has to come up first.
        QVERIFY(Principal()->MostrarPrincipal());
        Principal()->MostrarInicio();
        m_inicio = FormularioExistente<FrmInicio>();
        QVERIFY(m_inicio && m_inicio->isVisible());
    }

    // Qt Test runs this before every data row, not just once per function. It leaves only the
    // panel open and no recorded messages, but it does not restore the database or the working
    // values, so each case sets the user and provider it needs and undoes its own changes to the
    // grants.
    void init()
    {
        m_guion->limpiar();
        for (VentanaMdi *v : VentanasAbiertas())
            if (v != m_inicio)
                v->Unload();
    }

    void cleanupTestCase()
    {
        // The main window may not exist if the set-up stopped early. The message script is
        // released after the closing, so it is still there for any box shown meanwhile.
        if (PuertoPrincipal *p = Principal())
            p->CerrarPrincipal();
        m_guion.reset();
    }

    // Each row gives the user, the button, the provider before the press and a window already
    // open, then what must follow: the window left open, the box with its title, and the provider
    // afterwards. An empty abre means no window may remain, so a row with yaAbierta filled and
    // abre empty expects the refusal to close the window that was open.
    void botones_data()
    {
        QTest::addColumn<int>("usuario");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<QString>("yaAbierta");
        QTest::addColumn<QString>("abre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("prestadorDespues");
        const QString pedir = QStringLiteral("Tiene que Asignar un Prestador");
        const QString v = QStringLiteral("Vordanes");
        // With no provider the press opens nothing, shows the request and leaves "_" as the
        // current provider.
        QTest::newRow("ambulatorio sin asignar") << 2 << "CmdAmbulatioP"
                                                 << ""
                                                 << ""
                                                 << "" << pedir << v << "_";
        // "0" counts as no provider, just like the empty string, and is also replaced by "_".
        QTest::newRow("ambulatorio desasignado") << 2 << "CmdAmbulatioP"
                                                 << "0"
                                                 << ""
                                                 << "" << pedir << v << "_";
        // The "_" left by an earlier refusal is not taken for a provider: a second press asks
        // again.
        QTest::newRow("ambulatorio ya pedido") << 2 << "CmdAmbulatioP"
                                               << "_"
                                               << ""
                                               << "" << pedir << v << "_";
        QTest::newRow("ambulatorio con prestador") << 2 << "CmdAmbulatioP"
                                                   << "12"
                                                   << ""
                                                   << "frmPrestacionesAmbulatorioABM"
                                                   << ""
                                                   << ""
                                                   << "12";
        QTest::newRow("internacion con prestador") << 2 << "CmdInternacionP"
                                                   << "12"
                                                   << ""
                                                   << "frmPrestacionesInternacionABM"
                                                   << ""
                                                   << ""
                                                   << "12";
        QTest::newRow("internacion sin asignar") << 2 << "CmdInternacionP"
                                                 << ""
                                                 << ""
                                                 << "" << pedir << v << "_";
        QTest::newRow("traslados con prestador") << 2 << "CmdTraslados"
                                                 << "12"
                                                 << ""
                                                 << "frmTraslado"
                                                 << ""
                                                 << ""
                                                 << "12";
        QTest::newRow("traslados sin asignar") << 2 << "CmdTraslados"
                                               << "0"
                                               << ""
                                               << "" << pedir << v << "_";
        // This button does not need a provider: the window opens and the value stays empty instead
        // of turning into "_".
        QTest::newRow("beneficiarios sin asignar") << 2 << "CmdAfiliados"
                                                   << ""
                                                   << ""
                                                   << "FrmPrestadorAfiliadoBusqueda"
                                                   << ""
                                                   << ""
                                                   << "";
        QTest::newRow("asignar red") << 2 << "CmdAsignarRed"
                                     << ""
                                     << ""
                                     << "frmAsignarRed"
                                     << ""
                                     << ""
                                     << "";
        const QString prestaciones = QStringLiteral("Prestaciones");
        // The operator has no grant for 14003, so the provider "12" does not help. The window
        // opened beforehand must be gone after the press, while the provider is kept.
        QTest::newRow("psiq. ambulatorio sin derechos")
            << 2 << "CmdAmbulatorioPsi"
            << "12"
            << "frmPsiquiatriaAmbulatorioABM"
            << "" << prueba::TextoSinPermiso(QStringLiteral("Psiquiatría Ambulatorias"), 14003, prestaciones)
            << "Vordanes Psiquiatria Ambulatorio"
            << "12";
        QTest::newRow("psiq. internacion con derechos") << 2 << "CmdInternacionPsi"
                                                        << "12"
                                                        << ""
                                                        << "frmPsiquiatriaInternacionABM"
                                                        << ""
                                                        << ""
                                                        << "12";
        // Here the right is held and the provider is what is missing; this refusal also closes the
        // window already open.
        QTest::newRow("psiq. internacion sin prestador") << 2 << "CmdInternacionPsi"
                                                         << "0"
                                                         << "frmPsiquiatriaInternacionABM"
                                                         << "" << pedir << v << "_";
        // The set-up inserts no grants for user 1, yet the window opens: the administrator does
        // not depend on the rows added there.
        QTest::newRow("psiq. internacion, administrador") << 1 << "CmdInternacionPsi"
                                                          << "12"
                                                          << ""
                                                          << "frmPsiquiatriaInternacionABM"
                                                          << ""
                                                          << ""
                                                          << "12";
        QTest::newRow("exportacion sin derechos")
            << 2 << "CmdExportacion"
            << "12"
            << "frmVordanesExportacion"
            << ""
            << prueba::TextoSinPermiso(QStringLiteral("Información de Vordanes (Exportación)"), 15005,
                                       QStringLiteral("Importación/Exportación"))
            << "Vordanes Exportacion"
            << "12";
        // The clerk who may only search visits: every other window is refused
        // at the button, before the provider is asked for, and the box names
        // the right.
        QTest::newRow("empleado: ambulatorio") << 3 << "CmdAmbulatioP"
                                               << "12"
                                               << ""
                                               << "frmPrestacionesAmbulatorioABM"
                                               << ""
                                               << ""
                                               << "12";
        // This row fixes the order of the two rules. Both would refuse, but the box expected is
        // the one about rights and the provider stays empty; had the provider rule run first, it
        // would have become "_".
        QTest::newRow("empleado: internacion sin asignar")
            << 3 << "CmdInternacionP"
            << ""
            << "frmPrestacionesInternacionABM"
            << "" << prueba::TextoSinPermiso(QStringLiteral("Prestaciones Internaciones"), 14002, prestaciones)
            << "Vordanes Prestaciones Internacion"
            << "";
        QTest::newRow("empleado: traslados")
            << 3 << "CmdTraslados"
            << "12"
            << ""
            << "" << prueba::TextoSinPermiso(QStringLiteral("Traslados/Emergencias"), 14005, prestaciones)
            << "Vordanes Traslados"
            << "12";
        QTest::newRow("empleado: beneficiarios")
            << 3 << "CmdAfiliados"
            << "12"
            << ""
            << "" << prueba::TextoSinPermiso(QStringLiteral("Beneficiarios"), 12002, QStringLiteral("Afiliados"))
            << "Vordanes Beneficiarios"
            << "12";
        QTest::newRow("empleado: asignar red")
            << 3 << "CmdAsignarRed"
            << ""
            << ""
            << ""
            << prueba::TextoSinPermiso(QStringLiteral("Asignar Red/Prestador"), 10005, QStringLiteral("Red/Prestador"))
            << "Vordanes Asignar Red"
            << "";
        // The export opens with no provider, so for this button only the right counts.
        QTest::newRow("exportacion sin asignar") << 1 << "CmdExportacion"
                                                 << ""
                                                 << ""
                                                 << "frmVordanesExportacion"
                                                 << ""
                                                 << ""
                                                 << "";
    }

    void botones()
    {
        QFETCH(int, usuario);
        QFETCH(QString, boton);
        QFETCH(QString, prestador);
        QFETCH(QString, yaAbierta);
        QFETCH(QString, abre);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        QFETCH(QString, prestadorDespues);
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, usuario);
        FijarValor(&ValoresTrabajo::strPrestadorActual, prestador);
        // Opened directly by name and not through its button, so that the press under test is the
        // only one and its refusal has a window to close.
        if (!yaAbierta.isEmpty())
            QVERIFY(AbrirVentana(yaAbierta));
        QPushButton *b = Boton(boton);
        QVERIFY(b);
        b->click();
        // The whole list is compared, so a window left open by mistake fails the case as surely as
        // one that did not open.
        QCOMPARE(Abiertas(), abre.isEmpty() ? QStringList() : QStringList({abre}));
        QCOMPARE(Valores().strPrestadorActual, prestadorDespues);
        // Checked before the texts: a failed comparison leaves the function, so ultimo() is only
        // asked when exactly one box was recorded.
        QCOMPARE(m_guion->cantidad(), mensaje.isEmpty() ? 0 : 1);
        if (!mensaje.isEmpty()) {
            QCOMPARE(m_guion->ultimo().texto, mensaje);
            QCOMPARE(m_guion->ultimo().titulo, titulo);
            // The rights box carries the information icon; the request for a provider has the OK
            // button alone.
            QCOMPARE(m_guion->ultimo().estilo,
                     mensaje.startsWith(kPrivilegios) ? int(vbOKOnly | vbInformation) : int(vbOKOnly));
        }
    }

    // A grant given while the panel is open counts at the next press.
    void derechosLeidosEnCadaPulsacion()
    {
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 2);
        // A provider is set so that only the missing right can refuse the first press.
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("12"));
        Boton(QStringLiteral("CmdAmbulatorioPsi"))->click();
        QVERIFY(Abiertas().isEmpty());
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser, ni_activo) "
            "VALUES (2, 14003, 1, 1)")));
        Boton(QStringLiteral("CmdAmbulatorioPsi"))->click();
        QCOMPARE(Abiertas(), QStringList({"frmPsiquiatriaAmbulatorioABM"}));
        // init() does not reset the grants, so the row is removed here; the case of the operator
        // without 14003 relies on its absence.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario = 2 "
                                                   "AND ni_codfuncion = 14003")));
    }

    // termina says whether the program must end. Answering yes is not enough: if the server
    // refuses to record the sign-out, the program goes on.
    void salir_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("servidorNiega");
        QTest::addColumn<bool>("termina");
        QTest::newRow("No") << int(vbNo) << false << false;
        QTest::newRow("Si") << int(vbYes) << false << true;
        QTest::newRow("Si, el servidor niega la salida") << int(vbYes) << true << false;
    }

    void salir()
    {
        QFETCH(int, respuesta);
        QFETCH(bool, servidorNiega);
        QFETCH(bool, termina);
        // Puts the user back in a known signed-in state, since an earlier row may have signed it
        // out.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE USUARIOSVORDANES SET ni_conectado = 1, ni_estado = 1, "
                                                   "ni_cantlogs = 1, vch_nroip = '10.1.1.1' WHERE ni_codusuario = 2")));
        // Created after the update above, which the trigger would refuse as well. From here on
        // every update of the table fails, so the sign-out cannot be written.
        if (servidorNiega)
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("CREATE TRIGGER negar_salida BEFORE UPDATE ON USUARIOSVORDANES FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor sin escritura'")));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 2);
        // Queued before the press, because the question is asked and answered while click() is
        // still running.
        m_guion->responder(respuesta);
        Boton(QStringLiteral("CmdSalir"))->click();
        // Dropped before any comparison: a failed one leaves the function at once, and the trigger
        // would then block the updates of later cases.
        if (servidorNiega)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER negar_salida")));
        // The first box is examined, not the last, because a refused sign-out shows another one
        // after the question.
        QCOMPARE(m_guion->mostrados().first().texto,
                 QStringLiteral("El Sistema se cerrara automaticamente\r\nDesea realmente abandonar el sistema?"));
        QCOMPARE(m_guion->mostrados().first().estilo, int(vbYesNo));
        QCOMPARE(m_guion->terminado(), termina);
        QCOMPARE(m_guion->cantidad(), servidorNiega ? 2 : 1);
        // A completed exit turns 1, 1, 1 and the address into 0, 3, 0 and an empty string. After a
        // "No" or a refused update the four values must be exactly those set at the start.
        QCOMPARE(Fila(2),
                 termina ? QVariantList({0, 3, 0, QString()}) : QVariantList({1, 1, 1, QStringLiteral("10.1.1.1")}));
        // Even when the end of the program was requested, the panel and the main window still
        // exist, and the cases that follow go on using them.
        QVERIFY(!m_inicio->Cerrada());
        QVERIFY(MDIFormPrincipal::Existente());
    }

    void ctrlF4NoCierraElPanel_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::newRow("un boton del panel enfocado") << "CmdAfiliados";
        // An empty destino means that no button takes the focus: the panel is activated and the
        // key goes to its top-level window.
        QTest::newRow("el area con el panel activo") << "";
    }

    // The panel has no close box and lives as long as the main window: a
    // Ctrl+F4 pressed once more than the windows open (the panel takes the
    // focus back when the last one closes) leaves it where it was, with its
    // buttons, since nothing but a new sign-in would show it again.
    void ctrlF4NoCierraElPanel()
    {
        QFETCH(QString, destino);
        // A guarded pointer turns null if the key press deletes the panel, so the check below does
        // not touch a dead object.
        QPointer<FrmInicio> panel = m_inicio;
        QWidget *foco = nullptr;
        if (destino.isEmpty()) {
            panel->Activar();
            foco = panel->window();
        } else {
            foco = Boton(destino);
            foco->setFocus(Qt::OtherFocusReason);
        }
        QVERIFY(foco);
        QTest::keyClick(foco, Qt::Key_F4, Qt::ControlModifier);
        // Lets queued events run, so that a closing that was only posted by the key press shows
        // before the state is read.
        QCoreApplication::processEvents();
        // The result is kept instead of being checked here, because a failed check would return
        // before the panel could be shown again.
        const bool sigue = panel && !panel->Cerrada() && panel->isVisible();
        if (!sigue) {
            // Shown again so that a failure here leaves the next case its panel.
            Principal()->MostrarInicio();
            m_inicio = FormularioExistente<FrmInicio>();
        }
        QVERIFY2(sigue, "Ctrl+F4 closed the start panel");
        QVERIFY(Abiertas().isEmpty());
    }
};

// Creates the QApplication the widgets need and runs the test class. The moc output is included
// below because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestInicio)
#include "test_inicio.moc"

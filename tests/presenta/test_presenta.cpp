// The splash: one running copy, continue only by its button or Enter, then the
// sign-in (typed, or by itself under "VRD" through to the start panel).

#include "core/ui/barraestado.h"
#include "core/valores.h"
#include "security/frmlogin.h"
#include "shell/frminicio.h"
#include "shell/frmpresenta.h"
#include "shell/mdiformprincipal.h"
#include "shell/ventanasshell.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace vrd;

class TestPresenta : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<prueba::GuionMensajes> m_guion;
    QTemporaryDir m_carpeta;

private Q_SLOTS:
    void initTestCase()
    {
        m_guion = std::make_unique<prueba::GuionMensajes>();
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("shell_presenta"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE USUARIOSVORDANES SET vch_password = 'clave de prueba' WHERE ni_codusuario = 1")));
        RegistrarVentanasShell();
        FijarArchivoInstanciaUnica(m_carpeta.filePath(QStringLiteral("instancia.lock")));
    }

    void init() { m_guion->limpiar(); }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        if (PuertoPrincipal *p = Principal())
            p->CerrarPrincipal();
        delete LoginAbierto();
        prueba::Vaciar();
    }

    void cleanupTestCase()
    {
        FijarArchivoInstanciaUnica(QString());
        m_guion.reset();
    }

    void otraCopiaAbierta()
    {
        FijarArchivoInstanciaUnica(m_carpeta.filePath(QStringLiteral("otra.lock")));
        QLockFile otraCopia(m_carpeta.filePath(QStringLiteral("otra.lock")));
        QVERIFY(otraCopia.tryLock(0));
        auto *splash = new frmPresenta;
        QVERIFY(!splash->Cargar());
        QCOMPARE(m_guion->cantidad(), 1);
        QCOMPARE(m_guion->ultimo().texto, QStringLiteral("La aplicación ya está abierta."));
        QCOMPARE(m_guion->ultimo().estilo, int(vbOKOnly | vbInformation));
        QCOMPARE(m_guion->ultimo().titulo, QStringLiteral("Vordanes"));
        QVERIFY(m_guion->terminado());
        QVERIFY(!splash->isVisible());
        delete splash;

        otraCopia.unlock(); // the other copy has ended
        m_guion->limpiar();
        auto *segunda = new frmPresenta;
        QVERIFY(segunda->Cargar());
        QVERIFY(segunda->Cargar()); // this copy keeps the lock
        QCOMPARE(m_guion->cantidad(), 0);
        delete segunda;
    }

    // Without a session's runtime folder, the usual lock is the user's on one
    // display: a copy on another display does not stop this one, a copy on
    // the same display does.
    void unaCopiaPorPantalla()
    {
        const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR"), display = qgetenv("DISPLAY"), tmp = qgetenv("TMPDIR"),
                         usuario = qgetenv("USER"), logname = qgetenv("LOGNAME");
        qunsetenv("XDG_RUNTIME_DIR");
        // The folder that stands in for the runtime one lies under the
        // temporary folder: this test's own, so that no other run shares it.
        qputenv("TMPDIR", QFile::encodeName(m_carpeta.path()));
        auto restaurar = qScopeGuard([&] {
            FijarArchivoInstanciaUnica(m_carpeta.filePath(QStringLiteral("instancia.lock")));
            for (const auto &[nombre, valor] :
                 {std::pair{"XDG_RUNTIME_DIR", xdg}, std::pair{"DISPLAY", display}, std::pair{"TMPDIR", tmp},
                  std::pair{"USER", usuario}, std::pair{"LOGNAME", logname}}) {
                if (valor.isNull())
                    qunsetenv(nombre);
                else
                    qputenv(nombre, valor);
            }
        });
        FijarArchivoInstanciaUnica(QString());
        qputenv("DISPLAY", ":7");
        const QString siete = ArchivoInstanciaUnica();
        qputenv("DISPLAY", "otra:8.0");
        const QString ocho = ArchivoInstanciaUnica();
        QVERIFY(siete != ocho);
        QVERIFY2(QFileInfo(siete).fileName().startsWith(QStringLiteral("vordanes-")), qPrintable(siete));
        QVERIFY2(QFileInfo(ocho).fileName().endsWith(QStringLiteral("-otra_8.0.lock")), qPrintable(ocho));
        QCOMPARE(QFileInfo(siete).dir(), QFileInfo(ocho).dir());
        QVERIFY2(siete.startsWith(m_carpeta.path()), qPrintable(siete));
        // The user is the account the copy runs as, whatever its environment
        // names: one started without USER, or with another name in it, on
        // the same display finds the same lock.
        qputenv("DISPLAY", ":7");
        for (const char *nombre : {"otra", ""}) {
            qputenv("USER", nombre);
            qputenv("LOGNAME", nombre);
            QCOMPARE(ArchivoInstanciaUnica(), siete);
        }
        qputenv("DISPLAY", "otra:8.0");

        QLockFile otraPantalla(siete);
        QVERIFY(otraPantalla.tryLock(0));
        auto *splash = new frmPresenta;
        QVERIFY(splash->Cargar());
        QCOMPARE(m_guion->cantidad(), 0);
        delete splash;

        FijarArchivoInstanciaUnica(QString());
        qputenv("DISPLAY", ":7");
        auto *mismaPantalla = new frmPresenta;
        QVERIFY(!mismaPantalla->Cargar());
        QCOMPARE(m_guion->textos(), QStringList{QStringLiteral("La aplicación ya está abierta.")});
        delete mismaPantalla;
    }

    void continuar_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("perfil");
        QTest::newRow("Enter en la ventana") << "enter"
                                             << "VRDRED";
        QTest::newRow("Enter del teclado numerico") << "keypad"
                                                    << "EMU";
        QTest::newRow("Enter en el boton") << "boton"
                                           << "REVUVURU";
        QTest::newRow("clic en el boton") << "clic"
                                          << "vrd";
    }

    // Other keys do nothing; the button or Enter reads the profile and shows
    // the sign-in for typing (any profile but exactly "VRD").
    void continuar()
    {
        QFETCH(QString, forma);
        QFETCH(QString, perfil);
        m_base->escribirConfig(perfil);
        FijarValor(&ValoresTrabajo::strPerfilInstalacion, {});
        QPointer<frmPresenta> splash = new frmPresenta;
        QVERIFY(splash->Cargar());
        splash->show();
        for (Qt::Key tecla : {Qt::Key_A, Qt::Key_Space, Qt::Key_Escape, Qt::Key_F4})
            QTest::keyClick(splash, tecla);
        QTest::mouseClick(splash->Image1, Qt::LeftButton);
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(LoginAbierto(), nullptr);

        if (forma == QLatin1String("enter"))
            QTest::keyClick(splash, Qt::Key_Return);
        else if (forma == QLatin1String("keypad"))
            QTest::keyClick(splash, Qt::Key_Enter, Qt::KeypadModifier);
        else if (forma == QLatin1String("boton"))
            QTest::keyClick(splash->Picture2, Qt::Key_Return);
        else
            QTest::mouseClick(splash->Picture2, Qt::LeftButton);
        QTRY_VERIFY(splash.isNull());
        QCOMPARE(Valores().strPerfilInstalacion, perfil);
        QVERIFY(LoginAbierto() && LoginAbierto()->isVisible());
        QCOMPARE(m_guion->cantidad(), 0);
    }

    void tecleoTempranoLlegaAlIngreso_data()
    {
        QTest::addColumn<bool>("conEnter");
        QTest::newRow("nombre, Tab y clave") << false;
        QTest::newRow("y Enter: ingresa") << true;
    }

    // What the clerk types right after Enter, while the keyboard is still
    // the splash's (the window system gives it to the sign-in a moment
    // later), is typed in the sign-in: none of it is lost.
    void tecleoTempranoLlegaAlIngreso()
    {
        QFETCH(bool, conEnter);
        m_base->escribirConfig(QStringLiteral("VRDRED"));
        QPointer<frmPresenta> splash = new frmPresenta;
        QVERIFY(splash->Cargar());
        splash->show();
        QTest::keyClick(splash, Qt::Key_Return);
        QVERIFY(LoginAbierto() && LoginAbierto()->isVisible());
        QPointer<frmLogin> login = LoginAbierto();
        QVERIFY2(splash, "the splash went before the sign-in had the keyboard");
        QTest::keyClicks(splash, QStringLiteral("Quelvabrintox"));
        QTest::keyClick(splash, Qt::Key_Tab);
        QTest::keyClicks(splash, QStringLiteral("clave de prueba"));
        QVERIFY(login);
        QCOMPARE(login->txtNombreUsuario->text(), QStringLiteral("Quelvabrintox"));
        QCOMPARE(login->txtClaveAcceso->text(), QStringLiteral("clave de prueba"));
        if (conEnter) {
            QTest::keyClick(splash, Qt::Key_Return);
            QCOMPARE(m_guion->textos(), QStringList());
            QVERIFY(MDIFormPrincipal::Existente() && MDIFormPrincipal::Existente()->isVisible());
            QCOMPARE(Valores().intCodUsuarioActual, 1);
        }
        QTRY_VERIFY(splash.isNull());
    }

    // Under "VRD" nothing asks: the configured account signs in, the main
    // window opens and the permission loader brings the start panel.
    void ingresoAutomatico()
    {
        m_base->escribirConfig(QStringLiteral("VRD"),
                               QStringLiteral("[Acceso]\r\nUsuario=Quelvabrintox\r\nClave=clave de prueba"));
        QPointer<frmPresenta> splash = new frmPresenta;
        QVERIFY(splash->Cargar());
        splash->show();
        QTest::keyClick(splash, Qt::Key_Return);
        prueba::Vaciar();
        QVERIFY(splash.isNull());
        QCOMPARE(m_guion->textos(), QStringList());
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->Caption(), QStringLiteral("Sistema de Vordanes: Prestadores Version: 1.2.8"));
        QVERIFY(!p->MnuSeguridadMod->menuAction()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(FormularioExistente<FrmInicio>() && FormularioExistente<FrmInicio>()->isVisible(),
                                 5000);
        QCOMPARE(p->StatusBar1->TextoPanel(1), QStringLiteral("Quelvabrintox"));
        QTRY_COMPARE(LoginAbierto(), nullptr);
        QCOMPARE(Valores().intCodUsuarioActual, 1);
    }
};

QTEST_MAIN(TestPresenta)
#include "test_presenta.moc"

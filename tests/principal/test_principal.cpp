// The main window against the real server: the profiles' captions and menus,
// the commands and the pop-up menu, sign-out on every way out, a sign-out the
// server refuses, Desasignar, the calculator panel, the About box and the
// permission loader on the real menus.

#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/ui/barraestado.h"
#include "core/ui/errorventana.h"
#include "core/ui/menupopup.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/sesion.h"
#include "shell/finsesion.h"
#include "shell/frmaboutvordanes.h"
#include "shell/frminicio.h"
#include "shell/mdiformprincipal.h"
#include "shell/ventanasshell.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace vrd;

namespace {
// The AlCargar() of the substitute windows adds to this list and init() empties it, so a test sees
// only its own loads. It tells a window that loaded and closed itself apart from one that was
// never opened, since both leave no window behind.
QStringList g_cargas; // windows loaded by name, in order

// Stand-in of a window of a later library: counts its loads and may close
// itself while it loads.
class Ventana : public VentanaMdi {
    Q_OBJECT
    Q_PROPERTY(QString Accion MEMBER m_accion)
public:
    // The object name is what comandos() compares with the expected window, so it has to be the
    // same text the factory was registered under.
    Ventana(const QString &nombre, bool cerrarAlCargar) : m_cerrar(cerrarAlCargar)
    {
        setObjectName(nombre);
        setCaption(nombre);
    }
    // Copy of the Accion property taken during the load step. Reading the property after the
    // window is up would not reveal whether it was set before or after loading, and that order is
    // what buscarPracticasYDiagnosticos() checks.
    QString accionAlCargar;

protected:
    void AlCargar() override
    {
        g_cargas << objectName();
        accionAlCargar = m_accion;
        // Closing from inside the load step reproduces a window that refuses to stay open. The
        // load is recorded first, so comandos() can expect one entry in g_cargas together with an
        // empty list of open windows.
        if (m_cerrar)
            Unload();
    }

private:
    QString m_accion;
    bool m_cerrar;
};

// Stand-in of the user and group lists.
class ListaSeguridad : public VentanaMdi {
    Q_OBJECT
public:
    // Each button starts with its own object name as its text. The captions that
    // listasDeSeguridad() expects, such as "&Editar" on cmdEditar, can therefore only come from
    // the code that opens the list.
    explicit ListaSeguridad(const QString &nombre)
    {
        setObjectName(nombre);
        // The spelling matters, capitals included: the test finds these buttons with findChild(),
        // which matches object names exactly, and CmdNuevo differs in its first letter from the
        // other two.
        for (const char *n : {"CmdNuevo", "cmdEditar", "cmdEliminar"}) {
            auto *b = new QPushButton(QString::fromLatin1(n), this);
            b->setObjectName(QString::fromLatin1(n));
        }
    }
    // Being invokable, it can be called by name through the meta-object system without knowing
    // this class. The class declares no strFormularioDestino, so the value is a dynamic property;
    // if the opener had not set it yet, the stored text would be empty and the comparison with the
    // expected destination would fail.
    Q_INVOKABLE void BuscarAcciones() { destinoAlBuscar = property("strFormularioDestino").toString(); }
    QString destinoAlBuscar;

protected:
    void AlCargar() override { g_cargas << objectName(); }
};

// Stand-in of the provider's beneficiary list.
class ListaBeneficiarios : public VentanaMdi, public ProcedimientosListaBeneficiarios {
    Q_OBJECT
public:
    // Calls in the order they arrive, one text per method, so that menuPopup() can match the whole
    // sequence against the order of the menu entries at once.
    QStringList llamadas;
    void Nuevo() override { llamadas << QStringLiteral("Nuevo"); }
    // The spelling follows the interface being overridden; with any other name the override would
    // not compile.
    void Editrar() override { llamadas << QStringLiteral("Editrar"); }
    void CompletarPrestaAmbulatorio() override { llamadas << QStringLiteral("CompletarPrestaAmbulatorio"); }
    void CompletarPrestaInternacion() override { llamadas << QStringLiteral("CompletarPrestaInternacion"); }
    void CompletarPsiAmbulatorio() override { llamadas << QStringLiteral("CompletarPsiAmbulatorio"); }
    void CompletarPsiInternacion() override { llamadas << QStringLiteral("CompletarPsiInternacion"); }
    void CompletarTraslados() override { llamadas << QStringLiteral("CompletarTraslados"); }
};

// Registers a factory that keeps at most one live window per name. Opening "frmRedes" twice while
// it is up gives the same object, whereas opening it after it was closed or deleted builds a new
// one.
void RegistrarSustituto(const QString &nombre, bool cerrarAlCargar = false)
{
    RegistrarVentana(nombre, [nombre, cerrarAlCargar]() -> VentanaMdi * {
        // A static inside the lambda belongs to the lambda's code and not to each registration, so
        // all names registered through this function share the one table. That is why it is keyed
        // by name. The QPointer turns null when a window is deleted, so the entry never dangles.
        static QHash<QString, QPointer<Ventana>> instancias;
        QPointer<Ventana> &v = instancias[nombre];
        // A closed window may still exist for a while before it is deleted, so a non-null pointer
        // is not enough: Cerrada() must be asked too, or a finished window would be handed out
        // again.
        if (!v || v->Cerrada())
            v = new Ventana(nombre, cerrarAlCargar);
        return v;
    });
}

// Same scheme as RegistrarSustituto(), with a table of its own. Two menu items lead to each of
// these names, one for accounts and one for permissions, so the same factory serves both.
void RegistrarListaSeguridad(const QString &nombre)
{
    RegistrarVentana(nombre, [nombre]() -> VentanaMdi * {
        static QHash<QString, QPointer<ListaSeguridad>> instancias;
        QPointer<ListaSeguridad> &v = instancias[nombre];
        if (!v || v->Cerrada())
            v = new ListaSeguridad(nombre);
        return v;
    });
}

// Turns the textual family of a data row into the action in the window, because test data is built
// before any main window exists. "mnuPrestacionesItem" with 1 gives that array's element 1; for a
// single action such as "ImpoVadem" the index is ignored. An unknown family gives null, which
// comandos() reports as a failure.
QAction *ItemPorNombre(MDIFormPrincipal &p, const QString &familia, int indice)
{
    const std::pair<QString, const ArregloMenu *> familias[] = {
        {QStringLiteral("mnuTablaEleccionItem"), &p.mnuTablaEleccionItem},
        {QStringLiteral("mnuClientesAfiliadosItem"), &p.mnuClientesAfiliadosItem},
        {QStringLiteral("mnuPrestadoresTablasItem"), &p.mnuPrestadoresTablasItem},
        {QStringLiteral("mnuPrestacionesItem"), &p.mnuPrestacionesItem},
        {QStringLiteral("mnuPsiquiatriaItem"), &p.mnuPsiquiatriaItem},
        {QStringLiteral("mnuTrasladosItem"), &p.mnuTrasladosItem},
        {QStringLiteral("mnuInfoPrestacionesItemSub"), &p.mnuInfoPrestacionesItemSub},
        {QStringLiteral("mnuInfoPrestacionesItem"), &p.mnuInfoPrestacionesItem},
        {QStringLiteral("mnuvordanesExportacionesItem"), &p.mnuvordanesExportacionesItem},
        {QStringLiteral("mnuSeguridadUserItem"), &p.mnuSeguridadUserItem},
        {QStringLiteral("mnuSeguridadPoliticaItem"), &p.mnuSeguridadPoliticaItem},
        {QStringLiteral("mnuAyudaItem"), &p.mnuAyudaItem},
    };
    // The index is the menu array's own, which can have gaps: the governed entries of
    // mnuClientesAfiliadosItem are 0, 1 and 3. It is not a position in the menu.
    for (const auto &[nombre, arreglo] : familias)
        if (nombre == familia)
            return (*arreglo)[indice];
    const std::pair<QString, QAction *> sueltos[] = {
        {QStringLiteral("BuscaDiag"), p.BuscaDiag},   {QStringLiteral("BuscaPracticas"), p.BuscaPracticas},
        {QStringLiteral("ImpoVadem"), p.ImpoVadem},   {QStringLiteral("impopadron"), p.impopadron},
        {QStringLiteral("mnuImpotxt"), p.mnuImpotxt},
    };
    for (const auto &[nombre, accion] : sueltos)
        if (nombre == familia)
            return accion;
    return nullptr;
}
} // namespace

class TestPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Records the message boxes and whether the program was asked to end, so a test can check both
    // without stopping at a box or losing its own process. It is emptied before each test.
    std::unique_ptr<prueba::GuionMensajes> m_guion;
    // Program launches asked for during the current test, recorded by the launcher that
    // initTestCase() installs. Nothing is really started.
    QList<PedidoPrograma> m_pedidos;
    // The answer that launcher gives. informacionDelSistema() sets it to false to play a program
    // that does not start, and init() puts it back to true.
    bool m_lanzadorResponde = true;

    // Every test that needs the main window comes through here. The profile is written to the
    // configuration before the window is shown, since the load works from it. Null means the load
    // was refused, which perfilRechazado() counts on, so other callers check the result before
    // using it.
    MDIFormPrincipal *Abrir(const QString &perfil = QStringLiteral("VRDRED"))
    {
        m_base->escribirConfig(perfil);
        if (!Principal()->MostrarPrincipal())
            return nullptr;
        return MDIFormPrincipal::Existente();
    }

    // What the permission loader does for a user granted everything.
    static void ConcederTodo(MDIFormPrincipal *p)
    {
        // Governed items are disabled until grants are read, as perfiles() verifies. Tests that
        // trigger such items call this first, which keeps them independent of the grants stored in
        // the database.
        for (const ItemGobernado &item : p->ItemsGobernados())
            item.accion->setEnabled(true);
    }

    // Brings the program back to having no windows, whatever state a test left: the children go
    // first, then the main window that holds them, then a sign-in window if Cerrar Sesión or a
    // lost session opened one.
    void Cerrar()
    {
        CerrarTodasLasVentanas();
        if (PuertoPrincipal *p = Principal())
            p->CerrarPrincipal();
        if (frmLogin *login = LoginAbierto())
            delete login;
        // Lets pending events and deferred deletions run now, so that no window of this test is
        // still alive when the next one starts.
        prueba::Vaciar();
    }

    QVariantList Fila(int usuario)
    {
        const QVariantList f = m_base->fila(QStringLiteral("SELECT ni_conectado, ni_estado, ni_cantlogs, vch_nroip "
                                                           "FROM USUARIOSVORDANES WHERE ni_codusuario = ?"),
                                            {usuario});
        // The conversions fix the type of each value, which could otherwise depend on how the
        // driver returns the column. A NULL address becomes an empty string. With no such user the
        // list stays empty, so it matches neither expected state instead of being indexed out of
        // range.
        return f.isEmpty() ? f : QVariantList{f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toString()};
    }

    // Each of the four values differs from what a sign-out leaves, so a column that was not
    // updated shows up in the comparison. A failed QVERIFY in a helper like this marks the test as
    // failed but returns only from the helper.
    void Conectar(int usuario)
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE USUARIOSVORDANES SET ni_conectado = 1, ni_estado = 1, "
                                                   "ni_cantlogs = 2, vch_nroip = '10.0.0.9' WHERE ni_codusuario = %1")
                                        .arg(usuario)));
    }

    // Leaves the main window by Salir, Cerrar Sesión ("sesion") or its close box.
    static void SalirPor(MDIFormPrincipal *p, const QString &forma)
    {
        // Elements 5 and 3 of the first menu are Salir and Cerrar Sesión. Any other text, such as
        // the "cierre" of the data rows, takes the last branch and closes the window as its close
        // box would.
        if (forma == QLatin1String("Salir"))
            p->mnuTablaEleccionItem[5]->trigger();
        else if (forma == QLatin1String("sesion"))
            p->mnuTablaEleccionItem[3]->trigger();
        else
            p->close();
    }

    // Makes the server itself refuse updates, so the error travels the real path. While the
    // trigger exists it rejects an update of any row of the table, so Conectar() has to run before
    // it is created. Thanks to IF EXISTS, removing it is harmless when it was never there.
    void NegarSalida(bool negar)
    {
        QVERIFY(m_base->ejecutarSql(
            negar ? QStringLiteral("CREATE TRIGGER negar_salida BEFORE UPDATE ON USUARIOSVORDANES FOR EACH ROW "
                                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor sin escritura'")
                  : QStringLiteral("DROP TRIGGER IF EXISTS negar_salida")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // In place before the database and the windows are touched, so that a message shown during
        // the set-up is already captured.
        m_guion = std::make_unique<prueba::GuionMensajes>();
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("shell_principal"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // A second user, member of a group of its own, for the grant cases.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_default, vch_password, ni_permisospropios, "
            "ni_conectado, ni_estado, ni_activo) VALUES (2, 'operador', 0, 'x', 0, 0, 3, 1);"
            "INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_activo) VALUES (3, 'Turno noche', 1);"
            "INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES (2, 3, 1);"
            "INSERT INTO REL_USUARIOS_MODULOS (ni_codmodulo, ni_codusuario, ni_permisomodulouser, ni_activo) "
            "VALUES (14, 2, 1, 1);"
            "INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser, ni_activo) "
            "VALUES (2, 14001, 1, 1), (2, 14003, 1, 1), (2, 13001, 1, 1), (2, 14002, 0, 1);"
            "INSERT INTO REL_GRUPOSUSER_MODULOS (ni_codmodulo, ni_codgrupouser, ni_permisomodulogrupo, ni_activo) "
            "VALUES (10, 3, 1, 1), (18, 3, 1, 0);"
            "INSERT INTO REL_GRUPOSUSER_FUNCIONES (ni_codgrupouser, ni_codfuncion, ni_permisofunciongrupo, ni_activo) "
            "VALUES (3, 10006, 1, 1), (3, 18003, 1, 1);")));
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        // Registers the shell's own windows, while the names below get substitutes. Opening by
        // name goes through this registry, so the menu commands can be exercised without the
        // libraries those windows come from.
        RegistrarVentanasShell();
        // The names are read as UTF-8 because one of them contains "ñ"; read as Latin-1 it would
        // become a different name and its command would find nothing.
        for (const char *nombre :
             {"frmAsignarRed", "FrmBusquedaPD", "frmRedes", "frmProfesionalABM", "frmPrestacionesAmbulatorioABM",
              "frmPrestacionesInternacionABM", "frmPsiquiatriaAmbulatorioABM", "frmPsiquiatriaInternacionABM",
              "frmVordanesExportacion", "FrmImpoNV", "frmImportacionGolvar", "frmEmulacionImportacion",
              "frmUsuarioTevanCambiarContraseña", "frmDesbloquearCuenta", "frmPoliticaCuenta"})
            RegistrarSustituto(QString::fromUtf8(nombre));
        // The true makes this substitute unload itself while loading, for the one command whose
        // window is expected to load and yet not remain.
        RegistrarSustituto(QStringLiteral("frmTraslado"), true);
        RegistrarListaSeguridad(QStringLiteral("frmUsuarioTevan"));
        RegistrarListaSeguridad(QStringLiteral("frmGrupoTevan"));
        RegistrarVentana<ListaBeneficiarios>(QStringLiteral("FrmPrestadorAfiliadoBusqueda"));
        // "frmPrestadorABM" stays unregistered: its item does nothing.
        InstalarLanzadorProgramas([this](const PedidoPrograma &pedido) {
            // The request is stored before the answer is given, so a launch that fails is counted
            // as well: the "no arranca" row expects one request and one notice.
            m_pedidos << pedido;
            return m_lanzadorResponde;
        });
    }

    // QtTest runs this before every data row, not just once per test function, so rows cannot
    // influence each other through the recorded messages, loads or launches.
    void init()
    {
        m_guion->limpiar();
        g_cargas.clear();
        m_pedidos.clear();
        m_lanzadorResponde = true;
        // The reset comes before the current user is set, so that it cannot undo it. User 1 is
        // then the one signed out by the tests that close the main window.
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    }

    // Runs after every row, also when a check failed half way. The trigger is dropped before
    // closing, so that neither an update made while the windows close nor the next test's
    // Conectar() is refused by it.
    void cleanup()
    {
        NegarSalida(false);
        Cerrar();
    }

    void cleanupTestCase()
    {
        // The tests that call InstalarFinDeSesion() leave its handlers in place for the whole
        // process. With the default actions back, a signal arriving during the final teardown ends
        // the process plainly instead of entering code whose objects are going away.
        for (int senal : {SIGTERM, SIGHUP, SIGINT})
            std::signal(senal, SIG_DFL);
        m_guion.reset();
    }

    void perfiles_data()
    {
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("seguridad");
        QTest::addColumn<bool>("emulacion");
        // The three flags are independent: REVUVURU has security and tarvino without emulation,
        // EMU has security and emulation without tarvino, and VRD has none of them.
        QTest::addColumn<bool>("tarvino");
        QTest::newRow("VRD") << "VRD"
                             << "Sistema de Vordanes: Prestadores" << false << false << false;
        QTest::newRow("VRDRED") << "VRDRED"
                                << "Sistema de Vordanes: Prestadores" << true << false << false;
        QTest::newRow("REVUVURU") << "REVUVURU"
                                  << "Sistema de Vordanes: Tarvino" << true << false << true;
        QTest::newRow("EMU") << "EMU"
                             << "Sistema de Vordanes: Prestadores con Emulación" << true << true << false;
    }

    void perfiles()
    {
        QFETCH(QString, perfil);
        QFETCH(QString, titulo);
        QFETCH(bool, seguridad);
        QFETCH(bool, emulacion);
        QFETCH(bool, tarvino);
        MDIFormPrincipal *p = Abrir(perfil);
        QVERIFY(p);
        QCOMPARE(Valores().strPerfilInstalacion, perfil);
        // Title and version make up the full caption, for example "Sistema de Vordanes: Tarvino
        // Version: 1.2.8". The same text must be kept in strTituloPrincipal, because Desasignar
        // later goes back to it.
        QCOMPARE(p->Caption(), titulo + QStringLiteral(" Version: 1.2.8"));
        QCOMPARE(Valores().strTituloPrincipal, p->Caption());
        QCOMPARE(m_guion->cantidad(), 0);

        // These menus must be visible and enabled in every profile. Grants act on the items inside
        // them and not on the menus, so a user without rights still sees the structure with
        // disabled entries.
        for (QMenu *siempre : {p->mnuRed, p->BusquedasGral, p->mnuClientesAfiliados, p->MnuPrestadoresMod,
                               p->mnuPrestadoresTablas, p->MnuPrestacionesMod, p->MnuPrestaciones, p->MnuPsiquiatria,
                               p->MnuTraslados, p->MnuImpoExpoMod, p->mnuvordanes, p->mnuAyuda})
            QVERIFY2(siempre->menuAction()->isVisible() && siempre->menuAction()->isEnabled(),
                     qPrintable(siempre->objectName()));
        // Item 3 belongs to every profile, while items 0 and 1 of the same menu appear only where
        // tarvino is set. Visibility follows the profile and enabling follows the grants, so the
        // two are checked separately.
        QVERIFY(p->mnuClientesAfiliadosItem[3]->isVisible());
        QCOMPARE(p->mnuClientesAfiliadosItem[0]->isVisible(), tarvino);
        QCOMPARE(p->mnuClientesAfiliadosItem[1]->isVisible(), tarvino);
        QCOMPARE(p->mnuInfoPrestaciones->menuAction()->isVisible(), tarvino);
        QCOMPARE(p->mnuEmu->menuAction()->isVisible(), emulacion);
        // The legacy import is reached from no profile.
        QVERIFY(!p->impoFP->isVisible() && !p->impoFP->isEnabled());
        for (QMenu *m : {p->MnuSeguridadMod, p->mnuSeguridadUser, p->mnuSeguridadPolitica})
            QCOMPARE(m->menuAction()->isVisible(), seguridad);
        // The pop-up menu belongs to the main window but must not show in its menu bar; other code
        // reaches it through MenuPopupPrincipal(), which has to return this very object.
        QVERIFY(!p->menuBar()->actions().contains(p->MnuPopup->menuAction()));
        QCOMPARE(MenuPopupPrincipal(), p->MnuPopup);
        // Until the permission loader has read the grants nothing governed is usable.
        for (const ItemGobernado &item : p->ItemsGobernados())
            QVERIFY2(!item.accion->isEnabled(), qPrintable(item.accion->text()));
        // Cerrar Sesión and Salir must work before any grant is read, and whatever the grants say,
        // or the user could not leave the program. The next check does the same for changing one's
        // own password.
        QVERIFY(p->mnuTablaEleccionItem[3]->isEnabled() && p->mnuTablaEleccionItem[5]->isEnabled());
        QVERIFY(p->mnuSeguridadUserItem[3]->isEnabled());
    }

    // A termination signal signs the user out through the event loop, then
    // the program ends; with nobody signed in here nothing is written.
    void finPorSenal_data()
    {
        QTest::addColumn<int>("senal");
        QTest::addColumn<bool>("conSesion");
        QTest::newRow("SIGTERM") << int(SIGTERM) << true;
        QTest::newRow("SIGHUP") << int(SIGHUP) << true;
        QTest::newRow("SIGTERM sin sesión abierta aquí") << int(SIGTERM) << false;
    }

    void finPorSenal()
    {
        QFETCH(int, senal);
        QFETCH(bool, conSesion);
        // The handlers must be installed before the signal is raised; under the default action the
        // signal would kill the test process.
        InstalarFinDeSesion(qApp);
        Conectar(1);
        FijarUsuarioConSesion(conSesion ? 1 : 0);
        // raise() returns only after the handler has run. The next check therefore sees the state
        // right after the handler, before the event loop has had a chance to act.
        QVERIFY(::raise(senal) == 0);
        QVERIFY(!m_guion->terminado()); // nothing happens inside the handler itself
        // QTRY_VERIFY keeps processing events while it waits, and that is what lets the deferred
        // sign-out run. A plain QVERIFY here would fail.
        QTRY_VERIFY(m_guion->terminado());
        QCOMPARE(Fila(1),
                 conSesion ? QVariantList({0, 3, 0, QString()}) : QVariantList({1, 1, 2, QStringLiteral("10.0.0.9")}));
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(UsuarioConSesion(), 0);
    }

    // An error the program cannot go on from ends it from wherever it was met
    // (here a window's handler): the user is signed out first, as on a signal.
    void finPorErrorIrrecuperable()
    {
        InstalarFinDeSesion(qApp);
        Conectar(1);
        FijarUsuarioConSesion(1);
        QWidget ventana;
        // The exception has to be absorbed by PasoVentana(); if it came out, the test function
        // would be left before its checks. Unlike the signal case, the end is expected at once,
        // without turning the event loop, and with one message box.
        PasoVentana(&ventana, [] { throw ErrorVrd{nroerror::SinFilaActual, QStringLiteral("sin fila actual")}; });
        QVERIFY(m_guion->terminado());
        QCOMPARE(m_guion->cantidad(), 1);
        QCOMPARE(Fila(1), QVariantList({0, 3, 0, QString()}));
        QCOMPARE(UsuarioConSesion(), 0);
    }

    // The items grants govern, in the loader's search order, with the function
    // codes of the security catalogue ("&Cerrar Sesión", "&Salir" and the
    // change of one's own password never).
    void codigosDeFuncion()
    {
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        QStringList items;
        // One line per governed item: family, index, function code and caption.
        // "mnuPrestacionesItem(1) 14002 Internaciones" shows the pattern. A single action reports
        // index 0.
        for (const ItemGobernado &i : p->ItemsGobernados())
            items << QStringLiteral("%1(%2) %3 %4")
                         .arg(i.familia)
                         .arg(i.indice)
                         .arg(i.codigoFuncion)
                         .arg(i.accion->text());
        // Comparing the whole list pins order, number, codes and captions together, so an item
        // added, moved or renamed fails here. Codes need not be unique: four entries carry 15005,
        // so one function covers the export and the three import items. Indices skip the entries
        // that grants do not govern.
        QCOMPARE(items, QStringList({
                            "mnuTablaEleccionItem(0) 10005 Asignar Red/Prestador",
                            "mnuTablaEleccionItem(1) 10006 Desasignar Red/Prestador",
                            "mnuClientesAfiliadosItem(0) 12001 Beneficios/Grupos",
                            "mnuClientesAfiliadosItem(1) 12003 Personas",
                            "mnuClientesAfiliadosItem(3) 12002 Beneficiarios",
                            "mnuPrestadoresTablasItem(0) 13001 Redes",
                            "mnuPrestadoresTablasItem(1) 13002 Profesionales/Vordanes",
                            "mnuPrestadoresTablasItem(2) 13003 Prestadores",
                            "mnuPrestacionesItem(0) 14001 Ambulatorias",
                            "mnuPrestacionesItem(1) 14002 Internaciones",
                            "mnuPsiquiatriaItem(0) 14003 Ambulatorias",
                            "mnuPsiquiatriaItem(1) 14004 Internaciones",
                            "mnuTrasladosItem(0) 14005 Traslados",
                            "mnuvordanesExportacionesItem(0) 15005 Información de Vordanes",
                            "ImpoVadem(0) 15005 Importacion &Nomenclador/Vademecum",
                            "impopadron(0) 15005 Importacion &Padron",
                            "mnuImpotxt(0) 15005 Proceso de Emulación",
                            "mnuSeguridadUserItem(0) 18001 Cuentas de Usuarios",
                            "mnuSeguridadUserItem(1) 18002 Cuentas de Grupos",
                            "mnuSeguridadUserItem(5) 18004 Desbloquear Cuentas",
                            "mnuSeguridadPoliticaItem(0) 18007 Cuentas",
                            "mnuSeguridadPoliticaItem(2) 18010 Módulos y Funciones del sistema",
                            "mnuSeguridadPoliticaItem(4) 18011 Permisos de Usuario",
                            "mnuSeguridadPoliticaItem(5) 18012 Permisos de Grupo",
                        }));
    }

    void perfilRechazado_data()
    {
        QTest::addColumn<QString>("perfil");
        // The right letters in the wrong case are refused as well: profile names are matched
        // exactly.
        QTest::newRow("minusculas") << "vrd";
        QTest::newRow("otro") << "PRESTADORES";
        QTest::newRow("vacio") << "";
    }

    void perfilRechazado()
    {
        QFETCH(QString, perfil);
        // Reached right after a sign-in stamped the user connected: the end
        // must not leave the mark behind.
        Conectar(1);
        // The session must be registered as well as marked in the table, because the refused load
        // is expected to sign out the user that this process holds and to leave UsuarioConSesion()
        // at 0.
        FijarUsuarioConSesion(1);
        QVERIFY(!Abrir(perfil));
        QCOMPARE(Fila(1), (QVariantList{0, 3, 0, QString()}));
        QCOMPARE(UsuarioConSesion(), 0);
        QCOMPARE(m_guion->cantidad(), 1);
        QCOMPARE(m_guion->ultimo().texto, QStringLiteral("Error en Instalación."));
        QCOMPARE(m_guion->ultimo().estilo, int(vbOKOnly | vbCritical));
        QCOMPARE(m_guion->ultimo().titulo, QStringLiteral("Vordanes"));
        QVERIFY(m_guion->terminado());
        // Nothing of the main window may survive the refusal: neither an instance nor the loaded
        // state, both of which would make later code believe that the window is usable.
        QCOMPARE(MDIFormPrincipal::Existente(), nullptr);
        QVERIFY(!Principal()->PrincipalCargada());
    }

    // The load starts from the stored default assignment, never from the
    // previous sign-in's, and the caption shows no assignment.
    void asignacionAlCargar_data()
    {
        QTest::addColumn<bool>("guardada");
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<QString>("red");
        // The stored row is (1, NULL, 5, 7, 1). From it the load must give provider "5" and
        // network "0". Without a row both stay empty, so "0" and the empty text are distinct
        // outcomes here.
        QTest::newRow("con asignacion guardada") << true << "5"
                                                 << "0";
        QTest::newRow("sin asignacion guardada") << false << ""
                                                 << "";
    }

    void asignacionAlCargar()
    {
        QFETCH(bool, guardada);
        QFETCH(QString, prestador);
        QFETCH(QString, red);
        QVERIFY(m_base->ejecutarSql(guardada ? QStringLiteral("INSERT INTO ASIGNACIONDEFAULT VALUES (1, NULL, 5, 7, 1)")
                                             : QStringLiteral("DELETE FROM ASIGNACIONDEFAULT")));
        // Leftovers of an earlier sign-in, planted on purpose after init() has reset everything.
        // If the load skipped one of them, the 77, the 3 or "anterior" would still be there
        // afterwards.
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("77"));
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("3"));
        FijarValor(&ValoresTrabajo::strPrestadorTexto, QStringLiteral("anterior"));
        FijarValor(&ValoresTrabajo::blAfiliadoCompletado, true);
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        QCOMPARE(Valores().strPrestadorActual, prestador);
        QCOMPARE(Valores().strRedActual, red);
        QCOMPARE(Valores().strPrestadorTexto, QString());
        QVERIFY(!Valores().blAfiliadoCompletado);
        QCOMPARE(p->Caption(), Valores().strTituloPrincipal);
        // The database is shared by all the tests of the class, so the row is removed for the
        // following ones to load without an assignment.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM ASIGNACIONDEFAULT")));
    }

    void desasignar()
    {
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        ConcederTodo(p);
        // Every code, every text and the caption get a value first, so that each later check
        // proves a change. A field that was already clear would pass without Desasignar doing
        // anything.
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("2"));
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("14"));
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("3"));
        FijarValor(&ValoresTrabajo::strRedTexto, QStringLiteral("2 _ RED"));
        FijarValor(&ValoresTrabajo::strPrestadorTexto, QStringLiteral("20-1-1 _ Clinica"));
        FijarValor(&ValoresTrabajo::strBocaTexto, QStringLiteral("3_Calle 1"));
        p->setCaption(Valores().strTituloPrincipal + QStringLiteral(" Red: 2 _ RED"));
        p->mnuTablaEleccionItem[1]->trigger();
        // The codes go back to "0" and not to an empty text, while the descriptions become empty.
        // Code that tests for an assignment has to keep the two conventions apart.
        for (const QString *codigo : {&Valores().strRedActual, &Valores().strPrestadorActual, &Valores().strBocaActual})
            QCOMPARE(*codigo, QStringLiteral("0"));
        for (const QString *texto : {&Valores().strRedTexto, &Valores().strPrestadorTexto, &Valores().strBocaTexto})
            QVERIFY(texto->isEmpty());
        QCOMPARE(p->Caption(), Valores().strTituloPrincipal);
        QCOMPARE(m_guion->cantidad(), 0);
    }

    void salida_data()
    {
        // Cerrar Sesión is left out because it does not end the program; cerrarSesion() covers it.
        // In salidaRechazada_data() it is included, since a refused sign-out must look the same in
        // all three ways.
        QTest::addColumn<QString>("forma");
        QTest::newRow("Salir") << "Salir";
        QTest::newRow("boton de cierre") << "cierre";
    }

    // Every close signs the user out (only that user) and ends the program
    // without a question.
    void salida()
    {
        QFETCH(QString, forma);
        Conectar(1);
        // A second connected user is the control: an update without the right condition on the
        // user would change this row too, and the last check would fail.
        Conectar(2);
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        // With a child window open, the test also covers that children do not hold up the close of
        // the main window.
        QVERIFY(AbrirDesdeMenu(QStringLiteral("frmRedes")));
        SalirPor(p, forma);
        QVERIFY(m_guion->terminado());
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Fila(1), QVariantList({0, 3, 0, QString()}));
        QCOMPARE(Fila(2), QVariantList({1, 1, 2, QStringLiteral("10.0.0.9")}));
    }

    void salidaRechazada_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("Salir") << "Salir";
        QTest::newRow("boton de cierre") << "cierre";
        QTest::newRow("Cerrar Sesion") << "sesion";
    }

    // The server refuses the update: the error box, nothing stored, the
    // program and its windows stay as they were.
    void salidaRechazada()
    {
        QFETCH(QString, forma);
        Conectar(1);
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        QVERIFY(AbrirDesdeMenu(QStringLiteral("frmRedes")));
        // The trigger comes after Conectar(), which updates the same table and would be refused
        // too.
        NegarSalida(true);
        // The box comes after the rollback: the user's row is free meanwhile.
        QList<QVariantList> vistas;
        // Runs while the error box is being shown. FOR UPDATE NOWAIT fails at once if another
        // transaction still holds the row, so obtaining the value 1 proves that the failed
        // transaction was already undone and that the user can leave the box open without blocking
        // anybody.
        m_guion->alMostrar = [&](const Mensaje &) {
            vistas << m_base->fila(
                QStringLiteral("SELECT ni_conectado FROM USUARIOSVORDANES WHERE ni_codusuario = 1 FOR UPDATE NOWAIT"));
        };
        SalirPor(p, forma);
        // The callback captures the local list by reference and would repeat the query on any
        // later box, so it is removed as soon as the refused exit is over.
        m_guion->alMostrar = nullptr;
        // A single entry means exactly one box, and the 1 in it means that the user was still
        // marked connected at that moment.
        QCOMPARE(vistas, QList<QVariantList>{QVariantList{1}});
        QVERIFY(!m_guion->terminado());
        QCOMPARE(m_guion->cantidad(), 1);
        QVERIFY(m_guion->ultimo().titulo.startsWith(QStringLiteral("Vordanes: ")));
        QVERIFY(m_guion->ultimo().texto.contains(QStringLiteral("servidor sin escritura")));
        // A close that had only been scheduled would take effect here. The window is checked after
        // the events have run, so the checks show that it really stays.
        prueba::Vaciar();
        QCOMPARE(MDIFormPrincipal::Existente(), p);
        QVERIFY(p->isVisible());
        // The reason for closing must be cleared when the close fails; kept, it would describe an
        // exit that did not happen.
        QCOMPARE(p->strMotivoCierre(), QString());
        QCOMPARE(Valores().intCodUsuarioActual, 1);
        QCOMPARE(LoginAbierto(), nullptr);
        QCOMPARE(VentanasAbiertas().size(), 1);
        QCOMPARE(Fila(1), QVariantList({1, 1, 2, QStringLiteral("10.0.0.9")}));

        // Once the server takes it again, the same command goes through.
        NegarSalida(false);
        p->mnuTablaEleccionItem[5]->trigger();
        QVERIFY(m_guion->terminado());
        QCOMPARE(Fila(1), QVariantList({0, 3, 0, QString()}));
    }

    // Cerrar Sesión: signed out, children and main window closed, no current
    // user, the session's server lock let go (the next user signs in beside
    // nobody), and the sign-in window again; the program goes on.
    void cerrarSesion()
    {
        Conectar(1);
        // The lock is a MySQL named lock, which belongs to the connection that took it and
        // disappears with that connection. The connection is therefore moved into the session,
        // which becomes its owner and keeps it open until the sign-out.
        auto candado = AbrirConexion(m_base->cadenaConexion());
        QVERIFY(TomarCandadoSesion(*candado, 1));
        FijarUsuarioConSesion(1, std::move(candado));
        // IS_FREE_LOCK() gives 1 for a free lock and 0 for one in use. The name is built from the
        // user code and the database name, so the same user in two databases does not collide.
        const QString libre = QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd_sesion_1_', DATABASE()))");
        // Checked as taken first: without this, the 1 expected at the end would also come from a
        // lock that was never held under this name.
        QCOMPARE(m_base->fila(libre).value(0).toInt(), 0);
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        QVERIFY(AbrirDesdeMenu(QStringLiteral("frmRedes")));
        QPointer<MDIFormPrincipal> anterior(p);
        p->mnuTablaEleccionItem[3]->trigger();
        // The window is not expected to be gone inside its own menu action, which is still running
        // when the command closes it. The null pointer is checked only after the events have been
        // processed.
        prueba::Vaciar();
        QVERIFY(!m_guion->terminado());
        QVERIFY(anterior.isNull());
        QCOMPARE(MDIFormPrincipal::Existente(), nullptr);
        QVERIFY(VentanasAbiertas().isEmpty());
        QCOMPARE(Valores().intCodUsuarioActual, 0);
        QCOMPARE(Fila(1), QVariantList({0, 3, 0, QString()}));
        QCOMPARE(UsuarioConSesion(), 0);
        QCOMPARE(m_base->fila(libre).value(0).toInt(), 1);
        QVERIFY(LoginAbierto());
        QVERIFY(LoginAbierto()->isVisible());

        // The next sign-in gets a fresh, freshly loaded main window.
        MDIFormPrincipal *nueva = Abrir(QStringLiteral("EMU"));
        QVERIFY(nueva);
        // This menu shows under EMU but not under the VRDRED of the first window, so seeing it
        // proves that the profile was read again for the new window.
        QVERIFY(nueva->mnuEmu->menuAction()->isVisible());
    }

    // The session's connection lost and the lock taken by another
    // workstation meanwhile: the next window this program opens tells the
    // user, and the session ends as Cerrar Sesión ends it (main window and
    // children closed, sign-in window again) without touching the other
    // workstation's mark or lock.
    void sesionTomadaEnOtroPuesto()
    {
        Conectar(1);
        const QString cadena = m_base->cadenaConexion();
        auto candado = AbrirConexion(cadena);
        QVERIFY(TomarCandadoSesion(*candado, 1));
        // The connection number is read before the connection is moved into the session, since
        // afterwards the local pointer is empty. It is needed to cut exactly this connection from
        // outside.
        const qint64 idCandado = prueba::FilaComoTexto(*candado, QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        FijarUsuarioConSesion(1, std::move(candado), cadena);
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        ConcederTodo(p);
        QVERIFY(AbrirDesdeMenu(QStringLiteral("frmRedes")));
        QPointer<MDIFormPrincipal> anterior(p);

        // Ending the connection on the server releases the named lock without the program taking
        // part, as a broken network link would.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("KILL CONNECTION %1").arg(idCandado)));
        auto otro = AbrirConexion(cadena);
        // The server may take a moment to finish the killed connection, so the lock is tried
        // repeatedly until the other connection gets it.
        QTRY_VERIFY(TomarCandadoSesion(*otro, 1));
        const int antes = m_guion->cantidad();
        // Any opening of a window would do; this item is chosen because its substitute records its
        // loads. The later check on g_cargas shows that the lost session was noticed before the
        // window began to load.
        p->mnuPrestadoresTablasItem[1]->trigger();
        prueba::Vaciar();
        QCOMPARE(m_guion->cantidad(), antes + 1);
        QCOMPARE(m_guion->ultimo().texto, MensajeSesionTomada());
        QVERIFY(!m_guion->terminado());
        QVERIFY(!g_cargas.contains(QStringLiteral("frmProfesionalABM")));
        QVERIFY(anterior.isNull());
        QVERIFY(VentanasAbiertas().isEmpty());
        QCOMPARE(Valores().intCodUsuarioActual, 0);
        QCOMPARE(UsuarioConSesion(), 0);
        QVERIFY(LoginAbierto() && LoginAbierto()->isVisible());
        // The row now speaks for the other workstation, so this ending must leave it as it is,
        // unlike an ordinary Cerrar Sesión, which would turn it into {0, 3, 0, empty}.
        QCOMPARE(Fila(1), QVariantList({1, 1, 2, QStringLiteral("10.0.0.9")}));
        QVERIFY(TieneCandadoSesion(*otro, 1));
    }

    // Found taken in the middle of a run of saves (an import writes chunk
    // after chunk, and replays a refused chunk line by line): the user was
    // told the session ends, so the rest of the run writes nothing in the
    // name of the user who is gone; the next sign-in saves again.
    void sesionTomadaDetieneLaCorrida()
    {
        Conectar(1);
        const QString cadena = m_base->cadenaConexion();
        auto candado = AbrirConexion(cadena);
        QVERIFY(TomarCandadoSesion(*candado, 1));
        const qint64 idCandado = prueba::FilaComoTexto(*candado, QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        FijarUsuarioConSesion(1, std::move(candado), cadena);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("KILL CONNECTION %1").arg(idCandado)));
        auto otro = AbrirConexion(cadena);
        QTRY_VERIFY(TomarCandadoSesion(*otro, 1));

        // A separate, working connection for the saves. If they are refused, it is because of the
        // lost session and not because the connection that writes has failed.
        auto con = AbrirConexion(cadena);
        int escritos = 0;
        // The counter goes up only where the statement is built, inside the body given to
        // EjecutarGuardado(). It therefore counts the bodies that ran, and a refusal before the
        // body leaves it at 0.
        auto guardar = [&] {
            return EjecutarGuardado(*con, [&] {
                con->Ejecutar(QStringLiteral("UPDATE USUARIOSVORDANES SET vch_nroip = ? WHERE ni_codusuario = 2"),
                              {QStringLiteral("10.9.9.%1").arg(++escritos)});
                return true;
            });
        };
        const QString ip =
            m_base->fila(QStringLiteral("SELECT vch_nroip FROM USUARIOSVORDANES WHERE ni_codusuario = 2"))
                .value(0)
                .toString();
        // The first attempt discovers the loss and tells the user. The next two are refused in
        // silence: the message count stays at 1, so a long import does not show one box per chunk.
        QVERIFY(!guardar());
        QCOMPARE(m_guion->cantidad(), 1);
        QCOMPARE(m_guion->ultimo().texto, MensajeSesionTomada());
        QCOMPARE(UsuarioConSesion(), 0);
        QVERIFY(!guardar());
        QVERIFY(!guardar());
        QCOMPARE(escritos, 0);
        QCOMPARE(m_guion->cantidad(), 1);
        QCOMPARE(m_base->fila(QStringLiteral("SELECT vch_nroip FROM USUARIOSVORDANES WHERE ni_codusuario = 2"))
                     .value(0)
                     .toString(),
                 ip);
        QCOMPARE(Fila(1), QVariantList({1, 1, 2, QStringLiteral("10.0.0.9")}));
        QVERIFY(TieneCandadoSesion(*otro, 1));

        // A new session (as the sign-in starts one) saves again.
        auto nuevo = AbrirConexion(cadena);
        QVERIFY(TomarCandadoSesion(*nuevo, 2));
        // Registering a session lifts the refusal. It is user 2 this time because the lock of user
        // 1 is still held by the other connection.
        FijarUsuarioConSesion(2, std::move(nuevo), cadena);
        QVERIFY(guardar());
        QCOMPARE(escritos, 1);
        // Ends the session by hand, as no window was opened here, so that later tests start with
        // nobody signed in.
        FijarUsuarioConSesion(0);
        // Restores the address read at the start. NULL and an empty text are different values in
        // the column, so a null string is written back as NULL without quotes.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE USUARIOSVORDANES SET vch_nroip = %1 WHERE ni_codusuario = 2")
                .arg(ip.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + ip + QLatin1Char('\''))));
    }

    void comandos_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ventana");
        // Names each row after its command, as in "mnuPrestacionesItem(1)". An empty window name
        // means that the command must end with no open window. The window is read as UTF-8 because
        // of the "ñ" in the password window.
        auto fila = [](const char *familia, int indice, const char *ventana) {
            QTest::addRow("%s(%d)", familia, indice)
                << QString::fromLatin1(familia) << indice << QString::fromUtf8(ventana);
        };
        fila("mnuTablaEleccionItem", 0, "frmAsignarRed");
        fila("mnuClientesAfiliadosItem", 0, "");
        fila("mnuClientesAfiliadosItem", 1, "");
        fila("mnuPrestadoresTablasItem", 0, "frmRedes");
        fila("mnuPrestadoresTablasItem", 1, "frmProfesionalABM");
        fila("mnuPrestadoresTablasItem", 2, ""); // not registered
        fila("mnuPrestacionesItem", 0, "frmPrestacionesAmbulatorioABM");
        fila("mnuPrestacionesItem", 1, "frmPrestacionesInternacionABM");
        fila("mnuPsiquiatriaItem", 0, "frmPsiquiatriaAmbulatorioABM");
        fila("mnuPsiquiatriaItem", 1, "frmPsiquiatriaInternacionABM");
        fila("mnuTrasladosItem", 0, ""); // closes itself while it loads
        fila("mnuInfoPrestacionesItemSub", 0, "");
        fila("mnuInfoPrestacionesItem", 2, "");
        fila("mnuvordanesExportacionesItem", 0, "frmVordanesExportacion");
        fila("ImpoVadem", 0, "FrmImpoNV");
        fila("impopadron", 0, "frmImportacionGolvar");
        fila("mnuImpotxt", 0, "frmEmulacionImportacion");
        fila("mnuSeguridadUserItem", 3, "frmUsuarioTevanCambiarContraseña");
        fila("mnuSeguridadUserItem", 5, "frmDesbloquearCuenta");
        fila("mnuSeguridadPoliticaItem", 0, "frmPoliticaCuenta");
        fila("mnuSeguridadPoliticaItem", 2, "");
        fila("mnuAyudaItem", 0, "frmAboutVordanes");
    }

    // Each command opens its window loaded, shown and in front; the others do
    // nothing, without a word.
    void comandos()
    {
        QFETCH(QString, familia);
        QFETCH(int, indice);
        QFETCH(QString, ventana);
        // REVUVURU is the profile in which the first two items of mnuClientesAfiliadosItem are
        // visible, so those commands are exercised where a user can reach them.
        MDIFormPrincipal *p = Abrir(QStringLiteral("REVUVURU"));
        QVERIFY(p);
        ConcederTodo(p);
        QAction *item = ItemPorNombre(*p, familia, indice);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(m_guion->cantidad(), 0);
        if (ventana.isEmpty()) {
            QVERIFY(VentanasAbiertas().isEmpty());
            // For most rows with an empty window nothing needs to have loaded, but this command
            // must really have opened its window, which then closed itself. The recorded load
            // tells the two cases apart.
            if (familia == QLatin1String("mnuTrasladosItem"))
                QCOMPARE(g_cargas, QStringList({QStringLiteral("frmTraslado")}));
            return;
        }
        QCOMPARE(VentanasAbiertas().size(), 1);
        VentanaMdi *v = VentanasAbiertas().constFirst();
        QVERIFY(v->objectName() == ventana);
        QVERIFY(v->Cargada() && v->isVisible());
        // The area works with the frames around the windows, so the comparison is made with the
        // window's frame and not with the window itself.
        QCOMPARE(p->AreaMdi->activeSubWindow(), v->Marco());
    }

    void buscarPracticasYDiagnosticos_data()
    {
        QTest::addColumn<bool>("diagnostico");
        QTest::addColumn<QString>("accion");
        QTest::newRow("Buscar Diagnosticos") << true << "Diagnostico";
        QTest::newRow("Buscar Practicas") << false << "Practica";
    }

    void buscarPracticasYDiagnosticos()
    {
        QFETCH(bool, diagnostico);
        QFETCH(QString, accion);
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        (diagnostico ? p->BuscaDiag : p->BuscaPracticas)->trigger();
        auto *v = qobject_cast<Ventana *>(VentanaPorNombre(QStringLiteral("FrmBusquedaPD")));
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->accionAlCargar, accion); // set before its load step ran
    }

    void listasDeSeguridad_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("editar");
        QTest::newRow("Cuentas de Usuarios") << "mnuSeguridadUserItem" << 0 << "frmUsuarioTevan"
                                             << "frmUsuarioTevanABM"
                                             << "Usuarios"
                                             << "&Editar";
        QTest::newRow("Cuentas de Grupos") << "mnuSeguridadUserItem" << 1 << "frmGrupoTevan"
                                           << "frmGrupoTevanABM"
                                           << "Grupos"
                                           << "&Editar";
        // Permissions reuse the windows of the two account rows above. Only the destination, the
        // title and the edit button tell the uses apart, so the opener must set all of them each
        // time.
        QTest::newRow("Permisos de Usuario") << "mnuSeguridadPoliticaItem" << 4 << "frmUsuarioTevan"
                                             << "frmUsuarioTevanPermisos"
                                             << "Permisos de Usuarios"
                                             << "&Agregar/Quitar";
        QTest::newRow("Permisos de Grupo") << "mnuSeguridadPoliticaItem" << 5 << "frmGrupoTevan"
                                           << "frmGrupoTevanPermisos"
                                           << "Permisos de Grupos"
                                           << "&Agregar/Quitar";
    }

    void listasDeSeguridad()
    {
        QFETCH(QString, familia);
        QFETCH(int, indice);
        QFETCH(QString, ventana);
        QFETCH(QString, destino);
        QFETCH(QString, titulo);
        QFETCH(QString, editar);
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        ConcederTodo(p);
        ItemPorNombre(*p, familia, indice)->trigger();
        auto *lista = qobject_cast<ListaSeguridad *>(VentanaPorNombre(ventana));
        QVERIFY(lista && lista->isVisible());
        QCOMPARE(lista->destinoAlBuscar, destino); // set before it read its rights
        QCOMPARE(lista->Caption(), titulo);
        // The expected layout follows from the destination: "frmUsuarioTevanABM" ends in ABM, so
        // new and delete are offered, while "frmUsuarioTevanPermisos" does not, so only the edit
        // button remains, with the text "&Agregar/Quitar".
        const bool cuentas = destino.endsWith(QLatin1String("ABM"));
        QCOMPARE(lista->findChild<QPushButton *>(QStringLiteral("CmdNuevo"))->isVisibleTo(lista), cuentas);
        QCOMPARE(lista->findChild<QPushButton *>(QStringLiteral("cmdEliminar"))->isVisibleTo(lista), cuentas);
        QCOMPARE(lista->findChild<QPushButton *>(QStringLiteral("cmdEditar"))->text(), editar);
    }

    void menuPopup()
    {
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        // A first pass over all entries without a beneficiary list, to show that a command with no
        // receiver is harmless. The second pass below repeats the same triggers with the list
        // open.
        for (QAction *a : p->MnuPopup->actions())
            a->trigger(); // no list open: nothing happens
        QVERIFY(AbrirDesdeMenu(QStringLiteral("FrmPrestadorAfiliadoBusqueda")));
        auto *lista = FormularioExistente<ListaBeneficiarios>();
        QVERIFY(lista);
        QStringList textos;
        // Separators are triggered as well and must produce no call: of the ten entries three are
        // separators, which leaves the seven calls compared at the end.
        for (QAction *a : p->MnuPopup->actions()) {
            textos << (a->isSeparator() ? QStringLiteral("-") : a->text());
            a->trigger();
        }
        QCOMPARE(textos, QStringList({"Nuevo", "Editar", "-", "Prestación Ambulatoria", "Prestación Internación", "-",
                                      "Psiquiatria Ambulatoria", "Psiquiatria Internación", "-", "Traslados"}));
        QCOMPARE(lista->llamadas,
                 QStringList({"Nuevo", "Editrar", "CompletarPrestaAmbulatorio", "CompletarPrestaInternacion",
                              "CompletarPsiAmbulatorio", "CompletarPsiInternacion", "CompletarTraslados"}));
    }

    void calculadora_data()
    {
        QTest::addColumn<bool>("configurada");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("inicia");
        QTest::newRow("configurada") << true << "Panel Calculadora" << true;
        QTest::newRow("otro panel") << true << "Panel Usuario" << false;
        QTest::newRow("ninguna instalada") << false << "Panel Calculadora" << false;
    }

    void calculadora()
    {
        QFETCH(bool, configurada);
        QFETCH(QString, panel);
        QFETCH(bool, inicia);
        QTemporaryDir vacia;
        const QByteArray ruta = qgetenv("PATH");
        // PATH points to an empty directory so that no calculator of the machine running the test
        // is found. Otherwise the "ninguna instalada" row would depend on what is installed there.
        qputenv("PATH", vacia.path().toLocal8Bit());
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        // The test's own executable serves as a program that is sure to exist. It is never run,
        // because the installed launcher only records the request.
        const QString programa = QCoreApplication::applicationFilePath();
        // The configuration is rewritten with the main window already open, so the program path
        // has to be looked up at the click and not remembered from the load.
        if (configurada)
            m_base->escribirConfig(QStringLiteral("VRDRED"), QStringLiteral("[Programas]\r\nCalculadora=") + programa);
        QTest::mouseClick(p->StatusBar1->Panel(panel), Qt::LeftButton);
        // PATH is restored before the results are compared, so that a failed comparison does not
        // leave the empty one to the tests that follow.
        qputenv("PATH", ruta);
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(m_pedidos.size(), inicia ? 1 : 0);
        if (inicia) {
            QCOMPARE(m_pedidos[0].programa, programa);
            QVERIFY(m_pedidos[0].estado == EstadoVentanaPrograma::Minimizada);
        }
    }

    void acercaDe()
    {
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        // The panel gets a known user so that two things can be told apart: opening the box leaves
        // "admin" in place, and closing it empties the panel.
        p->EscribirPanelUsuario(QStringLiteral("admin"));
        p->mnuAyudaItem[0]->trigger();
        frmAboutVordanes *a = FormularioExistente<frmAboutVordanes>();
        QVERIFY(a && a->isVisible());
        QCOMPARE(a->Caption(), QStringLiteral("Acerca de VORDANES"));
        QCOMPARE(a->lblTitle->text(), QStringLiteral("VORDANES"));
        QCOMPARE(a->lblVersion->text(), QStringLiteral("Versión 1.2.8"));
        QCOMPARE(a->lblCompany->text(), QStringLiteral("Otruma"));
        QCOMPARE(a->lblDescription->text(), QStringLiteral("Sistema de Administración de Vordanes"));
        QCOMPARE(p->StatusBar1->TextoPanel(1), QStringLiteral("admin"));
        // The key goes to the button, as it would for a user with the focus on it; Escape must
        // close the box just as accepting it does.
        QTest::keyClick(a->cmdOK, Qt::Key_Escape);
        QVERIFY(a->Cerrada());
        QCOMPARE(p->StatusBar1->TextoPanel(1), QString());
    }

    void informacionDelSistema_data()
    {
        QTest::addColumn<bool>("configurada");
        QTest::addColumn<bool>("arranca");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("herramienta instalada") << true << true << false;
        QTest::newRow("no arranca") << true << false << true;
        // Here the launcher would answer yes, but it must not even be asked: no request is
        // recorded and the notice appears because no tool was found. In the row above, the same
        // notice follows a request that failed.
        QTest::newRow("ninguna instalada") << false << true << true;
    }

    void informacionDelSistema()
    {
        QFETCH(bool, configurada);
        QFETCH(bool, arranca);
        QFETCH(bool, aviso);
        QTemporaryDir vacia;
        const QByteArray ruta = qgetenv("PATH");
        qputenv("PATH", vacia.path().toLocal8Bit());
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        const QString programa = QCoreApplication::applicationFilePath();
        if (configurada)
            m_base->escribirConfig(QStringLiteral("VRDRED"),
                                   QStringLiteral("[Programas]\r\nInformacionSistema=") + programa);
        m_lanzadorResponde = arranca;
        QVERIFY(AbrirDesdeMenu(QStringLiteral("frmAboutVordanes")));
        frmAboutVordanes *a = FormularioExistente<frmAboutVordanes>();
        a->cmdSysInfo->click();
        qputenv("PATH", ruta);
        QCOMPARE(m_pedidos.size(), configurada ? 1 : 0);
        if (configurada)
            QVERIFY(m_pedidos[0].programa == programa && m_pedidos[0].estado == EstadoVentanaPrograma::Normal);
        QCOMPARE(m_guion->cantidad(), aviso ? 1 : 0);
        if (aviso)
            QCOMPARE(m_guion->ultimo().texto,
                     QStringLiteral("La información del Sistema no está disponible en este momento"));
        // Neither a launch nor the notice may close the About box.
        QVERIFY(!a->Cerrada());
    }

    // The permission loader against the real menus: the operator's own grants
    // and its group's, each with its module; Cerrar Sesión, Salir and the
    // change of one's own password always.
    void cargadorDePermisos()
    {
        MDIFormPrincipal *p = Abrir();
        QVERIFY(p);
        // Replaces the user 1 set by init() with the operator created in initTestCase(), whose
        // grants are known in full.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 2);
        frmUsuarioTevanObtenerPermisos *cargador = AbrirCargador(QStringLiteral("operador"));
        QVERIFY(cargador);
        // The timer's step is called directly, so the test does not depend on how long the timer
        // would wait.
        cargador->Timer1_Timer();
        prueba::Vaciar();
        QCOMPARE(m_guion->cantidad(), 0);
        QStringList habilitados;
        for (const auto &[familia, arreglo] :
             {std::pair{QStringLiteral("mnuTablaEleccionItem"), &p->mnuTablaEleccionItem},
              std::pair{QStringLiteral("mnuClientesAfiliadosItem"), &p->mnuClientesAfiliadosItem},
              std::pair{QStringLiteral("mnuPrestadoresTablasItem"), &p->mnuPrestadoresTablasItem},
              std::pair{QStringLiteral("mnuPrestacionesItem"), &p->mnuPrestacionesItem},
              std::pair{QStringLiteral("mnuPsiquiatriaItem"), &p->mnuPsiquiatriaItem},
              std::pair{QStringLiteral("mnuTrasladosItem"), &p->mnuTrasladosItem},
              std::pair{QStringLiteral("mnuvordanesExportacionesItem"), &p->mnuvordanesExportacionesItem},
              std::pair{QStringLiteral("mnuSeguridadUserItem"), &p->mnuSeguridadUserItem},
              std::pair{QStringLiteral("mnuSeguridadPoliticaItem"), &p->mnuSeguridadPoliticaItem}})
            for (int i : arreglo->Indices())
                if (!(*arreglo)[i]->isSeparator() && (*arreglo)[i]->isEnabled())
                    habilitados << QStringLiteral("%1(%2)").arg(familia).arg(i);
        // Functions 14001 and 14003 come from the user's own grants with module 14, and 10006 from
        // the group with module 10. Function 13001 is granted without its module and 14002 is
        // stored with permission 0, so both stay off. The group's module 18 is inactive. Items 3
        // and 5 of the first menu and item 3 of the user menu need no grant.
        QCOMPARE(habilitados,
                 QStringList({"mnuTablaEleccionItem(1)", "mnuTablaEleccionItem(3)", "mnuTablaEleccionItem(5)",
                              "mnuPrestacionesItem(0)", "mnuPsiquiatriaItem(0)", "mnuSeguridadUserItem(3)"}));
        QVERIFY(p->MnuSeguridadMod->menuAction()->isEnabled()); // menus themselves are not governed
        QVERIFY(p->mnuAyudaItem[0]->isEnabled());
        QCOMPARE(p->StatusBar1->TextoPanel(1), QStringLiteral("operador"));
        // Once the grants are applied, the start window must be open inside the main window.
        FrmInicio *inicio = FormularioExistente<FrmInicio>();
        QVERIFY(inicio && inicio->isVisible());
    }
};

// Creates the QApplication that the widgets and the qApp used above need, and runs the private
// slots as tests. The generated file is included because the Q_OBJECT classes are declared in this
// source and not in a header.
QTEST_MAIN(TestPrincipal)
#include "test_principal.moc"

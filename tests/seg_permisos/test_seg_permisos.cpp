// Grants: the rights string of a function (own grants, group grants OR-ed),
// the buttons it governs, and the menu items that the permission loader
// enables after a sign-in.

#include "core/conexion.h"
#include "core/valores.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/permisos.h"
#include "security/sesion.h"
#include "tests/seg_permisos/principalprueba.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace vrd;

namespace {

// mixto (20) counts its own grants and its groups'; propio (21) only its own;
// nulo (22) has no own-grants flag; solo (23) has nothing. Group 5 is an active
// membership, group 6 an inactive one.
const char *const kGrants = R"(
DELETE FROM USUARIOSVORDANES WHERE ni_codusuario >= 20;
DELETE FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario >= 20;
DELETE FROM REL_USUARIOS_MODULOS WHERE ni_codusuario >= 20;
DELETE FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario >= 20;
DELETE FROM GRUPOSUSER WHERE ni_codgrupouser >= 5;
DELETE FROM REL_GRUPOSUSER_MODULOS WHERE ni_codgrupouser >= 5;
DELETE FROM REL_GRUPOSUSER_FUNCIONES WHERE ni_codgrupouser >= 5;
INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, vch_password, ni_permisospropios) VALUES
  (20, 'mixto', 'x', 0), (21, 'propio', 'x', 1), (22, 'nulo', 'x', NULL), (23, 'solo', 'x', 0),
  (24, 'raro', 'x', 1);
INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_default, vch_descripcion, ni_cuentadeshab, ni_activo)
  VALUES (5, 'g5', 0, 'g', 0, 1), (6, 'g6', 0, 'g', 0, 1);
INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES
  (20, 5, 1), (20, 6, 0), (21, 5, 1), (22, 5, 1);
INSERT INTO REL_USUARIOS_MODULOS (ni_codmodulo, ni_codusuario, ni_permisomodulouser, ni_activo) VALUES
  (14, 20, 1, 1), (13, 20, 0, 1), (18, 20, 1, 0), (15, 20, 1, 1), (14, 21, 1, 1), (12, 21, 1, 1);
INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser, ni_accionnuevo,
  ni_accioneliminar, ni_accioneditar, ni_accionbuscar, ni_accionimprimir, ni_accionexportar, ni_accionimportar,
  ni_accionejecutar, ni_activo) VALUES
  (20, 14001, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1),
  (20, 13001, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1),
  (20, 14003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0),
  (20, 14004, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (20, 18003, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1),
  (20, 15005, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1),
  (20, 14002, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1),
  (21, 14001, 1, 0, 1, NULL, 0, 0, 0, 0, 0, 1),
  (21, 14002, 1, 0, NULL, 1, 0, 0, 0, 0, 0, 1),
  (24, 14001, 1, 11, 0, 1, NULL, 2, 1, NULL, 1, 1);
INSERT INTO REL_GRUPOSUSER_MODULOS (ni_codmodulo, ni_codgrupouser, ni_permisomodulogrupo, ni_activo) VALUES
  (14, 5, 1, 1), (12, 5, 1, 1), (14, 6, 1, 1);
INSERT INTO REL_GRUPOSUSER_FUNCIONES (ni_codgrupouser, ni_codfuncion, ni_permisofunciongrupo, ni_accionnuevo,
  ni_accioneliminar, ni_accioneditar, ni_accionbuscar, ni_accionimprimir, ni_accionexportar, ni_accionimportar,
  ni_accionejecutar, ni_activo) VALUES
  (5, 14001, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1),
  (5, 12002, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1),
  (5, 18001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (5, 14005, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (6, 14005, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
UPDATE FUNCIONESVORDANES SET ni_activo = 0 WHERE ni_codfuncion = 14002;
)";

// A window with tagged buttons at several depths, one untagged and disabled.
struct VentanaConBotones {
    // Owns the widgets below through Qt parenting; botones holds plain pointers to them and
    // deletes nothing. Both live as long as the struct, so a test must not keep a button after it.
    QWidget ventana;
    QList<QAbstractButton *> botones;
    VentanaConBotones()
    {
        auto *capa = new QVBoxLayout(&ventana);
        auto *marco = new QGroupBox(&ventana);
        auto *dentro = new QVBoxLayout(marco);
        capa->addWidget(marco);
        // These buttons sit inside the group box, one level below the window, so a search that
        // looked just at direct children would miss them. Tag 9 lies past the eight characters of
        // a rights string, and the empty tag marks a button that no right governs.
        for (const char *tag : {"1", "2", "3", "4", "9", ""}) {
            auto *b = new QPushButton(QString::fromLatin1(tag), marco);
            FijarTag(b, QString::fromLatin1(tag));
            dentro->addWidget(b);
            botones << b;
        }
        // Must run before the check box is appended, while last() is still the untagged button.
        // Starting disabled, it shows whether applying full rights wrongly enables a button
        // without a tag.
        botones.last()->setEnabled(false);
        // A check box is a QAbstractButton too. It shares tag 1 with the first push button, so
        // both must follow the first character of the rights.
        auto *marca = new QCheckBox(&ventana);
        FijarTag(marca, QStringLiteral("1"));
        capa->addWidget(marca);
        botones << marca;
    }
    // Gives one character per button in the order of botones, 1 for enabled. With "1111001", tags
    // 1 to 4 are enabled, tag 9 and the untagged button are not, and the check box is.
    QString Estados() const
    {
        QString e;
        for (const QAbstractButton *b : botones)
            e += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return e;
    }
};

} // namespace

// The tests share one database, filled once with kGrants, and read the signed-in user from the
// process-wide work values. A test that changes a table therefore has to put it back before its
// checks can return early, and each test sets the user it needs.
class TestSegPermisos : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

private Q_SLOTS:
    // Qt Test runs this once before the tests and skips them all if a check here fails, so the
    // tests can use m_base without testing it.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("seg_permisos"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // The script deletes the users from 20 up and the groups from 5 up, with their grants,
        // before inserting them, so rows already present under those codes cannot disturb the
        // expected results.
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(kGrants)));
    }

    // Runs after each test function and after each data row, so that one row's sign-in state does
    // not reach the next.
    void cleanup() { prueba::CerrarIngreso(); }

    // The characters follow the action columns of the grant tables: nuevo, eliminar, editar,
    // buscar, imprimir, exportar, importar, ejecutar. An empty string means that no grant row
    // counted, which differs from a string of eight zeros.
    void derechos_data()
    {
        QTest::addColumn<int>("usuario");
        QTest::addColumn<int>("funcion");
        QTest::addColumn<QString>("derechos");
        // User 20 has nuevo and buscar of his own (10010000) and group 5 adds eliminar (01000000);
        // OR-ed together they give 11010000.
        QTest::newRow("propio y de grupo se suman") << 20 << 14001 << "11010000";
        QTest::newRow("solo del grupo") << 20 << 12002 << "00010000";
        // The user's row for module 13 denies the module, yet the function's rights come back
        // whole. The module is checked by the menu loader, not by this lookup.
        QTest::newRow("el módulo no cuenta aquí") << 20 << 13001 << "11110000";
        // The stored row has all eight actions set; its ni_activo of 0 alone discards it.
        QTest::newRow("fila propia inactiva") << 20 << 14003 << "";
        // Here the row is active with all actions set, but ni_permisofuncionuser is 0, which
        // discards it as well.
        QTest::newRow("fila propia no permitida") << 20 << 14004 << "";
        // Two sources fail for different reasons: group 5 has a row whose permission is 0, while
        // group 6 grants everything but the user's membership in it is inactive.
        QTest::newRow("grupo no permitido o membresía inactiva") << 20 << 14005 << "";
        // Group 5 has no row for module 18 and the user's own row for it is inactive, and still
        // the group's function grant counts in full.
        QTest::newRow("grupo sin módulo") << 20 << 18001 << "11111111";
        // One character per action whatever the stored value: nothing shifts.
        QTest::newRow("solo propios: un nulo es 0") << 21 << 14001 << "01000000";
        // kGrants marks function 14002 as inactive, and the rights are returned all the same. The
        // NULL in eliminar becomes 0 in its own place, so the 1 of editar stays in the third
        // position.
        QTest::newRow("solo propios: no borrar, sí editar") << 21 << 14002 << "00100000";
        // The stored values 11, 0, 1, NULL, 2, 1, NULL, 1 become 0, 0, 1, 0, 0, 1, 0, 1: a value
        // other than exactly 1 gives no right, and 11 still takes one character.
        QTest::newRow("solo propios: 11, 2 y nulos son 0") << 24 << 14001 << "00100101";
        // User 21 is an active member of group 5, which grants 12002, but his own-grants flag is 1
        // and shuts the group out.
        QTest::newRow("solo propios: el grupo no cuenta") << 21 << 12002 << "";
        // User 22 has no grants of his own; the 1 in eliminar comes from group 5, so a NULL flag
        // behaves like 0.
        QTest::newRow("marca nula cuenta grupos") << 22 << 14001 << "01000000";
        QTest::newRow("sin nada") << 23 << 14001 << "";
        QTest::newRow("nadie ingresado") << 0 << 14001 << "";
        // User 1 gets full rights on a function for which kGrants adds no row.
        QTest::newRow("administrador") << 1 << 18007 << "11111111";
    }

    void derechos()
    {
        QFETCH(int, usuario);
        QFETCH(int, funcion);
        QFETCH(QString, derechos);
        prueba::GuionMensajes guion;
        // The lookup takes just the function and the connection string, so the user has to be set
        // here first.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, usuario);
        QCOMPARE(ObtenerPermisosFuncion(funcion, m_base->cadenaConexion()), derechos);
        // Finding no rights is not an error for this call: even the rows that expect an empty
        // string must show no box.
        QCOMPARE(guion.cantidad(), 0);
    }

    // A button tagged n follows character n of the rights, counted from 1. The untagged button
    // keeps the disabled state it started with in each row.
    void aplicarPermisos_data()
    {
        QTest::addColumn<QString>("derechos");
        QTest::addColumn<QString>("estados"); // tags 1, 2, 3, 4, 9, none, and a check box tagged 1
        QTest::newRow("todo") << "11111111"
                              << "1111001";
        // Characters 1 and 3 are set, so the buttons tagged 1 and 3 and the check box tagged 1
        // stay enabled.
        QTest::newRow("algunos") << "10100000"
                                 << "1010001";
        QTest::newRow("vacío: todo cerrado") << ""
                                             << "0000000";
        // A string shorter than the tag counts as no right: tags 2, 3 and 4 have no character to
        // read and are disabled.
        QTest::newRow("corto") << "1"
                               << "1000001";
        QTest::newRow("solo el 1 habilita") << "22222222"
                                            << "0000000";
    }

    void aplicarPermisos()
    {
        QFETCH(QString, derechos);
        QFETCH(QString, estados);
        VentanaConBotones v;
        AplicarPermisos(&v.ventana, derechos);
        QCOMPARE(v.Estados(), estados);
    }

    // A tag that is not a number raises an error, but the fault must not leave the window half
    // governed: the odd button ends up disabled and the others get the states that full rights
    // give them.
    void marcaInvalidaCierraYAvisa()
    {
        VentanaConBotones v;
        auto *raro = new QPushButton(&v.ventana);
        FijarTag(raro, QStringLiteral("x"));
        bool lanzado = false;
        // The error is caught here so that the button states can be checked after it; a different
        // error number leaves lanzado false and fails the test.
        try {
            AplicarPermisos(&v.ventana, QStringLiteral("11111111"));
        } catch (const ErrorVrd &e) {
            lanzado = e.numero == nroerror::ArgumentoInvalido;
        }
        QVERIFY(lanzado);
        QVERIFY(!raro->isEnabled());
        QCOMPARE(v.Estados(), QStringLiteral("1111001"));
    }

    // No grant: the box names the right missing as the grant editors list
    // it, under the window's caption, and every governed button is disabled.
    void sinDerechosLaVentanaQuedaCerrada()
    {
        prueba::GuionMensajes guion;
        VentanaConBotones v;
        v.ventana.setWindowTitle(QStringLiteral("Prestaciones Ambulatorias"));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 23);
        // Unlike ObtenerPermisosFuncion, this call both applies the rights to the window and
        // reports their absence in a box. User 23 has no grants at all.
        QCOMPARE(CargarPermisos(&v.ventana, 14001, m_base->cadenaConexion()), QString());
        QCOMPARE(guion.textos(), QStringList{QStringLiteral(
                                     "Usted no cuenta con privilegios suficientes para Ejecutar esta funcion!\r\n"
                                     "Permiso necesario: \"Prestaciones Ambulatorias\" (función 14001, módulo "
                                     "Prestaciones).\r\nPor favor comuniquese con su administrador!.")});
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("Prestaciones Ambulatorias"));
        QCOMPARE(v.Estados(), QStringLiteral("0000000"));
        // A function the catalogue does not name is named by its code.
        guion.limpiar();
        // With no catalogue entry there is neither name nor module to show, and the caption passed
        // in does not appear in the text as a substitute.
        QVERIFY(!ExigirPermisoFuncion(99999, QStringLiteral("X"), m_base->cadenaConexion()));
        QCOMPARE(guion.textos(), QStringList{QStringLiteral(
                                     "Usted no cuenta con privilegios suficientes para Ejecutar esta funcion!\r\n"
                                     "Permiso necesario: función 99999.\r\nPor favor comuniquese con su "
                                     "administrador!.")});
    }

    // An item needs a permitted, active function row together with a permitted, active module row,
    // and the function itself must be active. The lists are compared in order, so the expected
    // names follow the order in which Habilitados returns them.
    void menuesDelCargador_data()
    {
        QTest::addColumn<int>("usuario");
        QTest::addColumn<QStringList>("habilitados");
        // These two items are expected for each user below, including user 23, who has no grants.
        const QStringList siempre{"mnuTablaEleccionItem(3)", "mnuTablaEleccionItem(5)"};
        // One's own password change needs no grant either.
        const QString clave = QStringLiteral("mnuSeguridadUserItem(3)");
        // Functions 14001, 12002 and 15005 have both kinds of grant. The others drop out: module
        // 13 is denied, the user's module 18 row is inactive and group 5 has none, and 14002 is an
        // inactive function.
        QTest::newRow("propios y de grupo, cada uno con su módulo")
            << 20
            << siempre + QStringList{"mnuClientesAfiliadosItem(3)",
                                     "mnuPrestacionesItem(0)",
                                     "mnuvordanesExportacionesItem(0)",
                                     "ImpoVadem(0)",
                                     "impopadron(0)",
                                     "mnuImpotxt(0)",
                                     clave};
        // User 21 has module 12 but no function row of his own in it, and the group's does not
        // count. With 14002 inactive, just 14001 in module 14 is left.
        QTest::newRow("solo propios") << 21 << siempre + QStringList{"mnuPrestacionesItem(0)", clave};
        QTest::newRow("sin permisos") << 23 << siempre + QStringList{clave};
        QStringList todos;
        // The administrator's list is built from the governed items themselves, so it keeps up
        // when items are added. Separators are skipped, as is 14002, which kGrants made inactive:
        // even full rights do not enable it.
        prueba::PrincipalDePrueba referencia;
        for (const ItemGobernado &i : referencia.ItemsGobernados())
            if (!i.accion->isSeparator() && i.codigoFuncion != 14002)
                todos << QStringLiteral("%1(%2)").arg(i.familia).arg(i.indice);
        QTest::newRow("administrador: función inactiva fuera") << 1 << todos;
    }

    void menuesDelCargador()
    {
        QFETCH(int, usuario);
        QFETCH(QStringList, habilitados);
        prueba::PrincipalDePrueba principal;
        // Marks the main window as already loaded, which is why mostrada is expected to stay 0
        // below; the next test leaves this out and expects 1.
        principal.cargada = true;
        prueba::GuionMensajes guion;
        MostrarLogin();
        // The guarded pointers to both windows turn null on deletion, which is how the end of the
        // test proves that they are gone.
        QPointer<frmLogin> login = LoginAbierto();
        QVERIFY(login);
        login->bHabilitarAceptar = false;
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, usuario);

        QPointer<frmUsuarioTevanObtenerPermisos> cargador = AbrirCargador(QStringLiteral("alguien"));
        QCOMPARE(cargador->lblAccion->text(), QStringLiteral("Obteniendo Permisos..."));
        QVERIFY(cargador->Timer1->isActive());
        QCOMPARE(cargador->Timer1->interval(), 1000);
        // Called directly instead of waiting the second that the timer takes. No event loop runs
        // between opening the loader and this call, so the timer cannot fire first and load twice.
        cargador->Timer1_Timer();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(principal.Habilitados(), habilitados);
        QCOMPARE(principal.panelUsuario, QStringLiteral("alguien"));
        QCOMPARE(principal.inicio, 1);
        QCOMPARE(principal.mostrada, 0);
        // deleteLater works through a posted event, and no event loop is running here, so the
        // deletions have to be flushed by hand before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!login);
        QVERIFY(!cargador);
    }

    // The sign-in window may be gone before the loader ends: nothing brings it back.
    void cargadorSinVentanaDeIngreso()
    {
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 21);
        QPointer<frmUsuarioTevanObtenerPermisos> cargador = AbrirCargador(QStringLiteral("propio"));
        cargador->Timer1_Timer();
        QCOMPARE(principal.mostrada, 1); // the main window was not loaded yet
        QCOMPARE(principal.inicio, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!cargador);
        // The loader must cope with a missing sign-in window and must not create one while looking
        // for it.
        QVERIFY(!LoginAbierto());
    }

    // A failed reading, or a loader that cannot connect at all, signs the
    // user out before the program ends: the connected mark would otherwise
    // refuse every later sign-in. Nothing governed is enabled on the way, and
    // the sign-in's Accept does not come back.
    void lecturaFallidaCierraSesionYTermina_data()
    {
        QTest::addColumn<bool>("sinConexion");
        QTest::newRow("lectura fallida") << false;
        QTest::newRow("sin conexión") << true;
    }

    void lecturaFallidaCierraSesionYTermina()
    {
        QFETCH(bool, sinConexion);
        // Hiding one of the grant tables makes the loader's query fail while its connection still
        // works, which is the first of the two failures.
        if (!sinConexion)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE REL_USUARIOS_MODULOS TO rum_aparte")));
        // Puts the user in the state of someone signed in, so that the 0 read at the end can come
        // just from the loader's sign-out.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE USUARIOSVORDANES SET ni_conectado = 1, ni_estado = 1 WHERE ni_codusuario = 20")));
        prueba::PrincipalDePrueba principal;
        principal.cargada = true;
        // Starts with all governed items disabled, so an item found enabled at the end was enabled
        // by the failing load.
        for (const ItemGobernado &i : principal.ItemsGobernados())
            i.accion->setEnabled(false);
        prueba::GuionMensajes guion;
        MostrarLogin();
        QPointer<frmLogin> login = LoginAbierto();
        QVERIFY(login);
        login->bHabilitarAceptar = false;
        login->cmdAceptar->setEnabled(false);
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 20);
        FijarUsuarioConSesion(20);
        frmUsuarioTevanObtenerPermisos *cargador = AbrirCargador(QStringLiteral("mixto"));
        // Points the loader alone at a socket that does not exist. The sign-out must still reach
        // the database, so it cannot depend on the loader's own connection string.
        if (sinConexion)
            cargador->strConexion = QString(m_base->cadenaConexion())
                                        .replace(LeerCadenaConexion(m_base->cadenaConexion()).socket,
                                                 QStringLiteral("/nonexistent/vrd.sock"));
        cargador->Timer1_Timer();
        // Restored before the checks, because a failing check returns at once and would leave the
        // later rows without the table.
        if (!sinConexion)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE rum_aparte TO REL_USUARIOS_MODULOS")));
        QVERIFY(guion.cantidad() >= 1); // the failure's error box
        QCOMPARE(principal.cerrada, 1);
        QVERIFY(guion.terminado());
        // The start step that follows a good load, counted as 1 in the tests above, must not run
        // after a failure.
        QCOMPARE(principal.inicio, 0);
        QCOMPARE(m_base->fila(QStringLiteral("SELECT ni_conectado FROM USUARIOSVORDANES WHERE ni_codusuario = 20"))
                     .value(0)
                     .toInt(),
                 0);
        QCOMPARE(UsuarioConSesion(), 0);
        QCOMPARE(principal.Habilitados(), QStringList());
        // The sign-in window still exists, but its Accept button and the flag that would allow it
        // both stay off, so nobody can sign in again while the program is ending.
        QVERIFY(login && !login->cmdAceptar->isEnabled() && !login->bHabilitarAceptar);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSegPermisos)
#include "test_seg_permisos.moc"

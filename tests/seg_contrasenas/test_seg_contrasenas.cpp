// The two password changes: the forced one at sign-in (account policy, its
// close question) and the one from the menu (confirmation only).

#include "core/conexion.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/frmcambiarcontrasena.h"
#include "security/frmusuariotevancambiarcontrasena.h"
#include "security/seguridad.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/otraestacion.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace vrd;

namespace {

// ana (10) must change her password and may use the menu change (18003, own
// grant); carla (12) holds no grant; beto (11) is a bystander.
const char *const kBase = R"(
DELETE FROM USUARIOSVORDANES WHERE ni_codusuario >= 10;
DELETE FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario >= 10;
DELETE FROM REL_USUARIOS_MODULOS WHERE ni_codusuario >= 10;
DELETE FROM POLITICAS_CUENTAS;
INSERT INTO POLITICAS_CUENTAS VALUES (1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0);
INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, vch_password, da_fechaalta, da_fechacambiopass,
  ni_debecambiarpass, ni_nocambiarpass, ni_permisospropios) VALUES
  (10, 'ana', 'secreta1', CURDATE() - INTERVAL 100 DAY, CURDATE() - INTERVAL 1 DAY, 1, 0, 1),
  (11, 'beto', 'otra', CURDATE() - INTERVAL 100 DAY, CURDATE() - INTERVAL 1 DAY, 1, 0, 1),
  (12, 'carla', 'suya', CURDATE() - INTERVAL 100 DAY, CURDATE() - INTERVAL 1 DAY, 0, 0, 1);
INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser, ni_accionnuevo,
  ni_accioneliminar, ni_accioneditar, ni_accionbuscar, ni_accionimprimir, ni_accionexportar, ni_accionimportar,
  ni_accionejecutar, ni_activo) VALUES (10, 18003, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
)";

// Both windows show this text after a stored change, and Caso::Guardada() compares a row's message
// with it, so the text also decides whether a row expects its window to close.
const QString kExito = QStringLiteral("La contraseña ha sido modificada con éxito.");
const QString kPregunta =
    QStringLiteral("Debe cambiar la contraseña. Si desea salir del sistema TEVAN presiona el botón -No-.");

// A row of both change tables: the fixture, the two entries typed, the one
// message shown, and ana's row after it (see Ana()).
struct Caso {
    // The first string is SQL run after the fixture, empty to leave it as it stands. The last is
    // the full result expected from Ana(): "nueva12,0,0" means password nueva12, no obligation,
    // changed today.
    QString ajuste, nueva, confirma, mensaje, ana;

    // Derived from the expected message, so a row needs no separate flag that could disagree with
    // it.
    bool Guardada() const { return mensaje == kExito; }

    // The titles must equal the variable names in Leer(), because QFETCH looks a column up by
    // name. Their order is the order in which each newRow streams its values.
    static void Columnas()
    {
        for (const char *columna : {"ajuste", "nueva", "confirma", "mensaje", "ana"})
            QTest::addColumn<QString>(columna);
    }

    // Must be called from inside a running data-driven test, where QFETCH can read the current
    // row.
    static Caso Leer()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, nueva);
        QFETCH(QString, confirma);
        QFETCH(QString, mensaje);
        QFETCH(QString, ana);
        // Filled by position in the order the fields are declared. All five are QString, so a
        // reordered field would compile and quietly swap values.
        return {ajuste, nueva, confirma, mensaje, ana};
    }
};

} // namespace

// Every test rebuilds the users and the policy with Preparar(), so tests and rows don't depend on
// each other. Then it sets the current user, drives a real window and compares the boxes shown and
// the stored row. A slot named with _data supplies the rows for the slot of the same name.
class TestSegContrasenas : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Declared after m_base, so it would also be destroyed before it, the same order
    // cleanupTestCase() follows.
    std::unique_ptr<Conexion> m_con;

    QString Valor1(const QString &sql) { return prueba::ValorUnico(*m_con, sql); }

    // Password, must-change flag and days since the last change of ana.
    QString Ana()
    {
        // CONCAT_WS keeps an empty string but drops a NULL: a blank password reads ",0,0", with
        // its place still there. The untouched fixture reads "secreta1,1,1", since its last change
        // is dated yesterday.
        return Valor1(QStringLiteral("SELECT CONCAT_WS(',', vch_password, ni_debecambiarpass,"
                                     " DATEDIFF(CURDATE(), da_fechacambiopass)) FROM USUARIOSVORDANES"
                                     " WHERE ni_codusuario = 10"));
    }

    // One hash over every user except ana, taken before and after a change to show that no other
    // row moved. It must be read after Preparar(), which rewrites those rows.
    QString HuellaOtros()
    {
        // IFNULL gives NULL a visible mark, since CONCAT_WS would skip it and a value turning NULL
        // could go unnoticed. ORDER BY fixes the order of the rows, so equal data gives an equal
        // hash.
        return Valor1(QStringLiteral(
            "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', ni_codusuario, vch_username, IFNULL(vch_password, '~'),"
            " IFNULL(da_fechacambiopass, '~'), ni_debecambiarpass) ORDER BY ni_codusuario))"
            " FROM USUARIOSVORDANES WHERE ni_codusuario <> 10"));
    }

    // The fixture deletes and reinserts the users from 10 up and the policy, and the adjustment
    // runs last so that its UPDATEs override those values. Each adjustment must be complete SQL,
    // ending in its own semicolon when another may follow.
    void Preparar(const QString &ajuste) { QVERIFY(m_base->ejecutarSql(QString::fromUtf8(kBase) + ajuste)); }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("seg_contrasenas"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_con = AbrirConexion(m_base->cadenaConexion());
        // The same date function that the fixture and Ana() use, so a change made today counts as
        // 0 days.
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        // Comes before any test that opens the menu window by its name through AbrirVentana.
        RegistrarVentanasSeguridad();
    }

    // Runs after every test and every data row, so the user set by one doesn't carry over to the
    // next. Code 0 stands for nobody signed in.
    void cleanup() { FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0); }

    void cleanupTestCase()
    {
        // The connection goes first, while the database it points to is still there.
        m_con.reset();
        m_base.reset();
    }

    void cambioObligatorio_data()
    {
        Caso::Columnas();
        // The fixture's own row for ana, expected wherever the change is refused: neither the
        // password, the flag nor the date may move.
        const QString sinCambio = QStringLiteral("secreta1,1,1");
        // Needs no WHERE, because the fixture leaves exactly one policy row.
        const QString politica = QStringLiteral("UPDATE POLITICAS_CUENTAS SET %1;");
        const QString usuario = QStringLiteral("UPDATE USUARIOSVORDANES SET %1 WHERE ni_codusuario = 10;");
        const QString largo = QStringLiteral("La contraseña debe tener al menos %1 caracteres.");
        const QString igual = QStringLiteral("La contraseña nueva debe ser distinta de la actual.");

        // The two entries differ in the case of one letter, which is enough to refuse them.
        QTest::newRow("confirmación distinta en mayúsculas")
            << QString() << "Nueva12"
            << "nueva12"
            << "La Contraseña Nueva difiere de la Confirmación de Contraseña, por favor corrijalas." << sinCambio;
        QTest::newRow("usuario que no puede cambiarla")
            << usuario.arg("ni_nocambiarpass = 1") << "nueva12"
            << "nueva12"
            << "La contraseña no puede ser modificada por políticas de seguridad." << sinCambio;
        // The fixture's last change was 1 day ago and the policy asks for 3, so 3 - 1 = 2 days
        // remain.
        QTest::newRow("edad mínima") << politica.arg("ni_cambioinmediato = 0, ni_cambiocantdias = 3") << "nueva12"
                                     << "nueva12"
                                     << "La contraseña puede ser modificada dentro de 2 días." << sinCambio;
        // The same 3 days as the row above, but immediate change is allowed and the minimum age is
        // not applied. A stored forced change also clears the flag and dates the change today.
        QTest::newRow("edad mínima con cambio inmediato")
            << politica.arg("ni_cambioinmediato = 1, ni_cambiocantdias = 3") << "nueva12"
            << "nueva12" << kExito << "nueva12,0,0";
        // With no date of last change the age runs from the day the account was created: 30 days
        // is past the 10 required, so the change is stored.
        QTest::newRow("nunca cambiada: cuenta desde el alta")
            << politica.arg("ni_cambioinmediato = 0, ni_cambiocantdias = 10") +
                   usuario.arg("da_fechacambiopass = NULL, da_fechaalta = CURDATE() - INTERVAL 30 DAY")
            << "nueva12"
            << "nueva12" << kExito << "nueva12,0,0";
        QTest::newRow("longitud mínima") << politica.arg("ni_claveenblanco = 0, ni_almenoscantcaract = 6") << "abcde"
                                         << "abcde" << largo.arg(6) << sinCambio;
        // Nine characters as typed but five once trimmed, so it falls short of six.
        QTest::newRow("los blancos de los extremos no cuentan")
            << politica.arg("ni_claveenblanco = 0, ni_almenoscantcaract = 6") << "  abcde  "
            << "  abcde  " << largo.arg(6) << sinCambio;
        QTest::newRow("en blanco permitida") << QString() << ""
                                             << "" << kExito << ",0,0";
        // Forbidding a blank password is enough to require one character, and the message then
        // names 1 as the minimum.
        QTest::newRow("en blanco no permitida, sin mínimo") << politica.arg("ni_claveenblanco = 0") << ""
                                                            << "" << largo.arg(1) << sinCambio;
        QTest::newRow("igual a la actual") << QString() << "secreta1"
                                           << "secreta1" << igual << sinCambio;
        // The entry is trimmed before it is compared with the stored password, so added blanks
        // don't make it a new one.
        QTest::newRow("igual a la actual tras recortar") << QString() << " secreta1 "
                                                         << " secreta1 " << igual << sinCambio;
        QTest::newRow("se guarda sin los blancos de los extremos") << QString() << "  nueva9  "
                                                                   << "  nueva9  " << kExito << "nueva9,0,0";
        // The quote and the comment mark must be stored as plain text. The trailing blank is
        // trimmed like any other, and the hash of the other users shows that the UPDATE kept its
        // WHERE.
        QTest::newRow("texto hostil cambia solo su fila") << QString() << "x' -- "
                                                          << "x' -- " << kExito << "x' --,0,0";
        // The sign-in box takes 30: a longer one could never be typed there.
        const QString treinta(30, QLatin1Char('a'));
        // The longest password accepted; the next row adds one character and is refused.
        QTest::newRow("30 caracteres") << QString() << treinta << treinta << kExito << treinta + ",0,0";
        QTest::newRow("31 caracteres") << QString() << treinta + "b" << treinta + "b"
                                       << "La clave de acceso no puede tener más de 30 caracteres." << sinCambio;
    }

    void cambioObligatorio()
    {
        const Caso caso = Caso::Leer();
        Preparar(caso.ajuste);
        const QString otros = HuellaOtros();
        // Declared before the window, so it is destroyed after it and is there to take any box the
        // window shows during its life.
        prueba::GuionMensajes guion;
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 10);
        frmCambiarContrasena ventana;
        ventana.Cargar();
        // Makes the change compulsory, as the sign-in does; cierreDelCambioObligatorio() covers
        // what this means for closing.
        ventana.blCambiar = true;
        ventana.show();
        ventana.txtContrasenaNueva->setText(caso.nueva);
        ventana.txtContrasenaConfirma->setText(caso.confirma);
        ventana.cmdAceptar->click();
        // Compares the whole list, so a second box fails the row as surely as a wrong text.
        QCOMPARE(guion.textos(), QStringList{caso.mensaje});
        QCOMPARE(Ana(), caso.ana);
        QCOMPARE(HuellaOtros(), otros);
        const bool guardada = caso.Guardada();
        QCOMPARE(ventana.ContrasenaCambiada(), guardada);
        // A refused change leaves the window open for another try, while a stored one closes it as
        // accepted.
        QCOMPARE(ventana.isVisible(), !guardada);
        if (guardada)
            QCOMPARE(ventana.result(), int(QDialog::Accepted));
    }

    // Two workstations in ana's forced change at once: the other one stores
    // first while this one's save waits on the row; this one then finds the
    // password the sign-in proved gone, keeps the other's, and closes so
    // that the sign-in asks again.
    void cambioObligatorioEnDosPuestos()
    {
        Preparar(QString());
        prueba::GuionMensajes guion;
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 10);
        // The other workstation works on a connection of its own. Its UPDATE clears the flag and
        // sets today's date, which is why the row must end as "primera1,0,0".
        prueba::OtraEstacion otra(m_base->cadenaConexion(), [](Conexion &con) {
            con.Ejecutar(QStringLiteral("UPDATE USUARIOSVORDANES SET vch_password = 'primera1', ni_debecambiarpass = 0,"
                                        " da_fechacambiopass = CURDATE() WHERE ni_codusuario = 10"));
            return true;
        });
        frmCambiarContrasena ventana;
        ventana.Cargar();
        ventana.blCambiar = true;
        // The password proved at sign-in, which the save checks against the stored row.
        // cambioObligatorio() leaves it unset, and its valid changes are stored all the same.
        ventana.strClaveActual = QStringLiteral("secreta1");
        ventana.show();
        ventana.txtContrasenaNueva->setText(QStringLiteral("segunda2"));
        ventana.txtContrasenaConfirma->setText(QStringLiteral("segunda2"));
        // Started before the click, so that the other station already has the row when this save
        // reaches it.
        otra.Empezar();
        ventana.cmdAceptar->click();
        // The other station must have finished before its outcome and the stored row are read.
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
        QCOMPARE(guion.textos(), QStringList{"La contraseña ya fue modificada desde otra estación de trabajo. "
                                             "Ingrese nuevamente con la contraseña nueva."});
        QCOMPARE(Ana(), QStringLiteral("primera1,0,0"));
        QVERIFY(!ventana.ContrasenaCambiada());
        // Tells this ending apart from an ordinary refusal: nothing was stored here, yet the
        // window has closed and the program goes on.
        QVERIFY(ventana.CambiadaEnOtraEstacion());
        QVERIFY(!ventana.isVisible());
        QVERIFY(!guion.terminado());

        // With the password still the one proved, the change is stored.
        Preparar(QString());
        // The texts add up through the script's life, so they are cleared before the second part
        // expects a single message.
        guion.limpiar();
        frmCambiarContrasena sola;
        sola.Cargar();
        sola.blCambiar = true;
        sola.strClaveActual = QStringLiteral("secreta1");
        sola.show();
        sola.txtContrasenaNueva->setText(QStringLiteral("segunda2"));
        sola.txtContrasenaConfirma->setText(QStringLiteral("segunda2"));
        sola.cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{kExito});
        QCOMPARE(Ana(), QStringLiteral("segunda2,0,0"));
    }

    void cierreDelCambioObligatorio()
    {
        Preparar(QString());
        prueba::GuionMensajes guion;
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 10);
        frmCambiarContrasena ventana;
        ventana.Cargar();
        QVERIFY(!ventana.blCambiar);
        ventana.blCambiar = true;
        ventana.show();

        // Escape neither closes the compulsory window nor raises its question.
        QTest::keyClick(&ventana, Qt::Key_Escape);
        QVERIFY(ventana.isVisible());
        QCOMPARE(guion.cantidad(), 0);

        // Answers are queued before the action that shows the box. Yes means staying to change the
        // password, so the window remains and the program goes on.
        guion.responder(vbYes);
        ventana.cmdCancelar->click();
        QVERIFY(ventana.isVisible());
        QCOMPARE(guion.ultimo().texto, kPregunta);
        QVERIFY(!guion.terminado());

        // No leaves the program without a change, and the row keeps the old password and the
        // obligation.
        guion.responder(vbNo);
        ventana.close();
        QVERIFY(guion.terminado());
        QCOMPARE(Ana(), QStringLiteral("secreta1,1,1"));

        // Not compulsory: it closes without a question.
        guion.limpiar();
        frmCambiarContrasena libre;
        libre.Cargar();
        libre.show();
        libre.cmdCancelar->click();
        QVERIFY(!libre.isVisible());
        QCOMPARE(guion.cantidad(), 0);

        // With nobody signed in there is no row to change. The two entries are equal, so the
        // message can't be the one for a mismatch.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
        frmCambiarContrasena sinUsuario;
        sinUsuario.Cargar();
        sinUsuario.txtContrasenaNueva->setText(QStringLiteral("abc"));
        sinUsuario.txtContrasenaConfirma->setText(QStringLiteral("abc"));
        sinUsuario.cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{"Para cambiar la contraseña de iniciar sesión."});
    }

    // The stored rows here end in ",1,0": the menu change dates the password today but leaves the
    // must-change flag set, unlike the forced change, which ends in ",0,0".
    void cambioDesdeElMenu_data()
    {
        Caso::Columnas();
        const QString sinCambio = QStringLiteral("secreta1,1,1");
        QTest::newRow("confirmación distinta en mayúsculas")
            << QString() << "abc"
            << "ABC"
            << "La Nueva Clave de Acceso Ingresada no coincide con la Clave de Acceso Confirmada." << sinCambio;
        // The two entries differ as typed and agree once both are trimmed, so the comparison comes
        // after trimming.
        QTest::newRow("blancos de los extremos: coinciden y se recortan") << QString() << " nueva "
                                                                          << "nueva  " << kExito << "nueva,1,0";
        // The forced change would refuse this twice over: one character where six are asked, and 1
        // day since the last change where 30 are asked.
        QTest::newRow("la política no se aplica")
            << "UPDATE POLITICAS_CUENTAS SET ni_claveenblanco = 0, ni_almenoscantcaract = 6, ni_cambioinmediato = 0,"
               " ni_cambiocantdias = 30;"
            << "a"
            << "a" << kExito << "a,1,0";
        // Accepted here, though the forced change refuses it; the date alone moves, from 1 day to
        // 0.
        QTest::newRow("igual a la actual") << QString() << "secreta1"
                                           << "secreta1" << kExito << "secreta1,1,0";
        // Two blanks trim to nothing, so both entries count as empty and the window asks for a
        // password.
        QTest::newRow("vacía") << QString() << "  "
                               << ""
                               << "Debe ingresar la Nueva Clave de Acceso." << sinCambio;
        QTest::newRow("texto hostil cambia solo su fila") << QString() << "x' -- "
                                                          << "x' -- " << kExito << "x' --,1,0";
    }

    void cambioDesdeElMenu()
    {
        const Caso caso = Caso::Leer();
        Preparar(caso.ajuste);
        const QString otros = HuellaOtros();
        prueba::GuionMensajes guion;
        // Set before the window opens, because the window takes its user code from here, as the
        // check on intCodUsuario shows.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 10);
        QVERIFY(AbrirVentana(QStringLiteral("frmUsuarioTevanCambiarContraseña")));
        // A QPointer because the window may be deleted once it closes; it then turns null instead
        // of dangling.
        QPointer<frmUsuarioTevanCambiarContrasena> ventana = FormularioExistente<frmUsuarioTevanCambiarContrasena>();
        QVERIFY(ventana);
        QCOMPARE(ventana->intCodUsuario, 10);
        QVERIFY(ventana->cmdAceptar->isEnabled());
        ventana->txtClaveAcceso->setText(caso.nueva);
        ventana->txtClaveAccesoConfirmada->setText(caso.confirma);
        ventana->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{caso.mensaje});
        QCOMPARE(Ana(), caso.ana);
        QCOMPARE(HuellaOtros(), otros);
        // A stored change closes the window, but its deletion may still be pending, so either a
        // null pointer or a closed window counts.
        QCOMPARE(ventana.isNull() || ventana->Cerrada(), caso.Guardada());
        if (ventana)
            ventana->Unload();
        // Deferred deletions wait for the event loop, so they are delivered by hand here;
        // otherwise this row's window could still exist when the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A statement of the change that fails: its box comes after the rollback,
    // with ana's row free for a sign-in elsewhere, and nothing is stored.
    void fallaAlGuardar_data()
    {
        QTest::addColumn<bool>("desdeElMenu");
        // Joined into the trigger after a test for ana's code, so it must be a boolean SQL
        // expression on NEW and OLD.
        QTest::addColumn<QString>("condicion");
        QTest::newRow("cambio obligatorio, al guardar la clave") << false << "NEW.vch_password <> OLD.vch_password";
        // Matches the flag going from 1 to 0, which the menu change never does, so this case
        // belongs to the forced change.
        QTest::newRow("cambio obligatorio, al quitar la obligación")
            << false << "NEW.ni_debecambiarpass = 0 AND OLD.ni_debecambiarpass = 1";
        QTest::newRow("desde el menú") << true << "NEW.vch_password <> OLD.vch_password";
    }

    void fallaAlGuardar()
    {
        QFETCH(bool, desdeElMenu);
        QFETCH(QString, condicion);
        Preparar(QString());
        // A run that stopped before its own DROP would leave the trigger behind, and the CREATE
        // would then fail.
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER IF EXISTS falla_cambio"));
        m_con->Ejecutar(QStringLiteral("CREATE TRIGGER falla_cambio BEFORE UPDATE ON USUARIOSVORDANES FOR EACH ROW"
                                       " IF NEW.ni_codusuario = 10 AND %1 THEN"
                                       " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF")
                            .arg(condicion));
        prueba::GuionMensajes guion;
        QStringList vistos;
        // Runs as each box is shown, the moment at which the row must already be free.
        guion.alMostrar = [&](const Mensaje &) {
            try {
                // NOWAIT fails at once on a locked row instead of waiting for it. A box shown
                // before the rollback would therefore record "bloqueada", and one shown after it
                // records the old password.
                vistos << Valor1(QStringLiteral(
                    "SELECT vch_password FROM USUARIOSVORDANES WHERE ni_codusuario = 10 FOR UPDATE NOWAIT"));
            } catch (const ErrorVrd &) {
                vistos << QStringLiteral("bloqueada");
            }
        };
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 10);
        if (desdeElMenu) {
            QVERIFY(AbrirVentana(QStringLiteral("frmUsuarioTevanCambiarContraseña")));
            QPointer<frmUsuarioTevanCambiarContrasena> ventana =
                FormularioExistente<frmUsuarioTevanCambiarContrasena>();
            QVERIFY(ventana);
            ventana->txtClaveAcceso->setText(QStringLiteral("nueva99"));
            ventana->txtClaveAccesoConfirmada->setText(QStringLiteral("nueva99"));
            ventana->cmdAceptar->click();
            if (ventana)
                ventana->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            frmCambiarContrasena ventana;
            ventana.Cargar();
            ventana.blCambiar = true;
            ventana.show();
            ventana.txtContrasenaNueva->setText(QStringLiteral("nueva99"));
            ventana.txtContrasenaConfirma->setText(QStringLiteral("nueva99"));
            ventana.cmdAceptar->click();
            QVERIFY(!ventana.ContrasenaCambiada());
            guion.responder(vbNo);
            ventana.hide();
        }
        // Dropped before the checks below, since a failed one returns from the test and would
        // leave the trigger to break later changes.
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER falla_cambio"));
        // Without this, a failure that showed no box at all would pass the next comparison as two
        // empty lists.
        QVERIFY(!vistos.isEmpty());
        QCOMPARE(vistos, QStringList(vistos.size(), QStringLiteral("secreta1")));
        QCOMPARE(Ana(), QStringLiteral("secreta1,1,1"));
    }

    // Both password windows at a desktop font's size: every caption shows
    // whole, beside its text box and not under it, inside the window.
    void leyendasEnteras()
    {
        Preparar(QString());
        prueba::GuionMensajes guion;
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 10);
        // Each pair is a caption and its text box. Both must be direct children of the window,
        // because their positions are compared with its own rectangle.
        auto revisar = [](QWidget *ventana, const QList<std::pair<QLabel *, QWidget *>> &filas) {
            for (const auto &[leyenda, caja] : filas) {
                const QString nombre = leyenda->text();
                // The size hint is the width the text needs in the current font, so a narrower
                // label would cut it.
                QVERIFY2(leyenda->width() >= leyenda->sizeHint().width(), qPrintable(nombre + " cut short"));
                // The label's box may reach under the field as drawn; its text may not.
                QVERIFY2(leyenda->x() + leyenda->sizeHint().width() <= caja->x(),
                         qPrintable(nombre + " under its box"));
                for (QWidget *w : {static_cast<QWidget *>(leyenda), caja})
                    QVERIFY2(ventana->rect().contains(w->geometry()), qPrintable(nombre + " outside the window"));
            }
        };
        frmCambiarContrasena obligatorio;
        obligatorio.Cargar();
        obligatorio.show();
        revisar(&obligatorio, {{obligatorio.lblDestinatario, obligatorio.txtContrasenaNueva},
                               {obligatorio.Label1, obligatorio.txtContrasenaConfirma}});
        QVERIFY(obligatorio.rect().contains(obligatorio.cmdCancelar->geometry()));
        obligatorio.hide();

        QVERIFY(AbrirVentana(QStringLiteral("frmUsuarioTevanCambiarContraseña")));
        QPointer<frmUsuarioTevanCambiarContrasena> menu = FormularioExistente<frmUsuarioTevanCambiarContrasena>();
        QVERIFY(menu);
        revisar(menu, {{menu->Label3, menu->txtClaveAcceso}, {menu->Label12, menu->txtClaveAccesoConfirmada}});
        for (QWidget *w : {menu->cmdAceptar, menu->cmdCerrar})
            QVERIFY(menu->rect().contains(w->geometry()));
        menu->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Changing one's own password needs no grant: carla, who holds none,
    // opens the window without a word and stores her new password; nobody
    // else's row changes.
    void propiaSinDerechos()
    {
        Preparar(QString());
        // HuellaOtros() leaves out ana and covers carla, who changes here, so this test builds its
        // own list without user 12.
        const QString otros = Valor1(
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ni_codusuario, vch_password) ORDER BY ni_codusuario)"
                           " FROM USUARIOSVORDANES WHERE ni_codusuario <> 12"));
        prueba::GuionMensajes guion;
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 12);
        QVERIFY(AbrirVentana(QStringLiteral("frmUsuarioTevanCambiarContraseña")));
        QPointer<frmUsuarioTevanCambiarContrasena> ventana = FormularioExistente<frmUsuarioTevanCambiarContrasena>();
        QVERIFY(ventana);
        // Checked before the save, so a complaint about missing rights can't be confused with a
        // message from the change itself.
        QCOMPARE(guion.cantidad(), 0);
        QVERIFY(ventana->cmdAceptar->isEnabled());
        ventana->txtClaveAcceso->setText(QStringLiteral("nuevacarla"));
        ventana->txtClaveAccesoConfirmada->setText(QStringLiteral("nuevacarla"));
        ventana->cmdAceptar->click();
        // Delivers the pending deletion, so the null check below can confirm that the window
        // closed itself and was destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(guion.textos(), QStringList{kExito});
        QVERIFY(!ventana);
        QCOMPARE(Valor1(QStringLiteral("SELECT CONCAT_WS(',', vch_password, DATEDIFF(CURDATE(), da_fechacambiopass))"
                                       " FROM USUARIOSVORDANES WHERE ni_codusuario = 12")),
                 QStringLiteral("nuevacarla,0"));
        QCOMPARE(Valor1(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ni_codusuario, vch_password) ORDER BY "
                                       "ni_codusuario) FROM USUARIOSVORDANES WHERE ni_codusuario <> 12")),
                 otros);
    }
};

// Supplies main() with the QApplication that the windows need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSegContrasenas)
#include "test_seg_contrasenas.moc"

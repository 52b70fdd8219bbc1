// The sign-in: its checks in their order with what each shows and stores, the
// lock timer, hostile input, the forced change on the way in, the automatic
// sign-in of the "VRD" profile and the start-up failures.

#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/sesionpropia.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/frmcambiarcontrasena.h"
#include "security/frmdesbloquearcuenta.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevancambiarcontrasena.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/seguridad.h"
#include "security/sesion.h"
#include "tests/seg_permisos/principalprueba.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>
#include <utility>

using namespace vrd;
using Resultado = frmLogin::Resultado;

Q_DECLARE_METATYPE(Resultado)

namespace {

// ana (10) is the user under test, beto (11) a bystander; the policy is the
// seeded one (never expires, blank allowed, no lock).
const char *const kBase = R"(
DELETE FROM USUARIOSVORDANES WHERE ni_codusuario >= 10;
UPDATE USUARIOSVORDANES SET ni_conectado = 0, ni_cantlogs = 0, ni_cuentabloqueada = 0, vch_password = 'admin1'
  WHERE ni_codusuario = 1;
DELETE FROM POLITICAS_CUENTAS;
INSERT INTO POLITICAS_CUENTAS VALUES (1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0);
INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_default, vch_password, da_fechaalta,
  da_fechacambiopass, da_fechaprimerlog, da_fechaultimolog, ni_cantlogs, ni_debecambiarpass, ni_nocambiarpass,
  ni_novencepass, ni_cuentadeshab, ni_cuentabloqueada, ni_permisospropios, ni_conectado, vch_nroip, ni_estado,
  ni_activo) VALUES
  (10, 'ana', 0, 'secreta1', CURDATE() - INTERVAL 100 DAY, CURDATE() - INTERVAL 1 DAY, NULL, NULL, 0, 0, 0, 0, 0, 0,
   0, 0, NULL, 3, 1),
  (11, 'beto', 0, 'otra', CURDATE() - INTERVAL 100 DAY, CURDATE() - INTERVAL 1 DAY, NULL, NULL, 0, 0, 0, 0, 0, 0,
   0, 0, NULL, 3, 1);
)";

const QString kInicial = QStringLiteral("0,0,0,3,-,-");
const QString kIncorrecta = QStringLiteral("La clave del usuario es incorrecta.");
const QString kBloqueada =
    QStringLiteral("La cuenta ha sido bloqueada, por favor comuníquese con el Administrador del Sistema.");
const QString kNombreIncorrecto = QStringLiteral("El nombre de usuario es incorrecto.");
const QString kCierre = QStringLiteral("El sistema se cerrara automaticamente");
const QString kSesionAbierta =
    QStringLiteral("El usuario ya tiene una Sesión abierta. Por favor contacte al Administrador.");
// Marks an adjustment whose case has ana's session alive at another
// workstation: a connection of its own holds her session's server lock.
const QString kViva = QStringLiteral("/* sesión viva */ ");

// Another workstation, as a process of its own: this same program started
// with VRD_PUESTO set signs in there (see IngresoDeOtroPuesto).
const char *const kVariablePuesto = "VRD_PUESTO";

// A box shown during the sign-in runs a check first: what another workstation
// would find at that moment.
class GuionConEspia : public prueba::GuionMensajes {
public:
    std::function<void(const Mensaje &)> alMostrar;
    int Mostrar(const Mensaje &mensaje) override
    {
        if (alMostrar)
            alMostrar(mensaje);
        return GuionMensajes::Mostrar(mensaje);
    }
};

// A script that also acts while one given box is up, as another workstation
// would while the user reads it.
class GuionConAccion : public prueba::GuionMensajes {
public:
    void alMostrar(const QString &texto, std::function<void()> accion)
    {
        m_texto = texto;
        m_accion = std::move(accion);
    }
    int Mostrar(const Mensaje &mensaje) override
    {
        if (m_accion && mensaje.texto == m_texto)
            std::exchange(m_accion, {})();
        return GuionMensajes::Mostrar(mensaje);
    }

private:
    QString m_texto;
    std::function<void()> m_accion;
};

} // namespace

// One workstation: the sign-in window of its own process, loaded first; once
// every workstation is ready (the "go" file appears) it tries the given number
// of times. It writes "R:<result>" for each try and "M:<text>" for each box,
// says it is done ("hecho-<pid>") and keeps its session until told: "fin" ends
// the process as it is, "salir" signs out first and writes "S:<stored>".
static int IngresoDeOtroPuesto()
{
    const QStringList p = qEnvironmentVariable(kVariablePuesto).split(QLatin1Char('\n'));
    FijarCarpetaPrograma(p.value(0));
    prueba::PrincipalDePrueba principal;
    prueba::GuionMensajes guion;
    MostrarLogin();
    frmLogin *login = LoginAbierto();
    if (!login)
        return 90;
    QFile listo(p.value(1) + QStringLiteral("/listo-") + QString::number(QCoreApplication::applicationPid()));
    if (!listo.open(QIODevice::WriteOnly))
        return 91;
    listo.close();
    QElapsedTimer espera;
    espera.start();
    while (!QFileInfo::exists(p.value(1) + QStringLiteral("/ya")) && espera.elapsed() < 60000)
        QThread::usleep(200);
    QTextStream salida(stdout);
    for (int i = 0; i < p.value(4).toInt(); ++i) {
        login->txtNombreUsuario->setText(p.value(2));
        login->txtClaveAcceso->setText(p.value(3));
        const Resultado r = login->Aceptar();
        salida << "R:" << int(r) << '\n';
        if (r != Resultado::Rechazo)
            break;
    }
    for (const QString &texto : guion.textos())
        salida << "M:" << texto << '\n';
    salida.flush();
    QFile hecho(p.value(1) + QStringLiteral("/hecho-") + QString::number(QCoreApplication::applicationPid()));
    if (!hecho.open(QIODevice::WriteOnly))
        return 92;
    hecho.close();
    const QString fin = p.value(1) + QStringLiteral("/fin");
    const QString salir = p.value(1) + QStringLiteral("/salir");
    espera.restart();
    while (!QFileInfo::exists(fin) && !QFileInfo::exists(salir) && espera.elapsed() < 120000)
        QThread::msleep(20);
    if (QFileInfo::exists(salir))
        salida << "S:" << int(CerrarSesionAbierta()) << '\n';
    return 0;
}

class TestSegLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<Conexion> m_con;

    QString Valor1(const QString &sql) { return prueba::ValorUnico(*m_con, sql); }

    // Failed attempts, locked, connected, state, days since the first and the last sign-in.
    QString Estado(int usuario = 10)
    {
        return Valor1(QStringLiteral("SELECT CONCAT_WS(',', ni_cantlogs, ni_cuentabloqueada, ni_conectado, ni_estado,"
                                     " IFNULL(DATEDIFF(CURDATE(), da_fechaprimerlog), '-'),"
                                     " IFNULL(DATEDIFF(CURDATE(), da_fechaultimolog), '-')) FROM USUARIOSVORDANES"
                                     " WHERE ni_codusuario = %1")
                          .arg(usuario));
    }

    // Every stored value of the users other than ana.
    QString HuellaOtros()
    {
        return Valor1(QStringLiteral(
            "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', ni_codusuario, vch_username, IFNULL(vch_password, '~'),"
            " ni_default, ni_cantlogs, ni_cuentabloqueada, ni_conectado, ni_estado, IFNULL(da_fechaprimerlog, '~'),"
            " IFNULL(da_fechaultimolog, '~'), IFNULL(vch_nroip, '~'), ni_activo, IFNULL(da_fechacambiopass, '~'),"
            " ni_debecambiarpass) ORDER BY ni_codusuario)) FROM USUARIOSVORDANES WHERE ni_codusuario <> 10"));
    }

    void Preparar(const QString &ajuste = QString())
    {
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(kBase) + ajuste));
    }

    // The other workstation's live session of a case marked kViva: a
    // connection of its own holding ana's session lock.
    std::unique_ptr<Conexion> SesionViva(const QString &ajuste)
    {
        if (!ajuste.startsWith(kViva))
            return nullptr;
        auto ajena = AbrirConexion(m_base->cadenaConexion());
        if (!TomarCandadoSesion(*ajena, 10))
            return nullptr;
        return ajena;
    }

    frmLogin *Abrir()
    {
        MostrarLogin();
        return LoginAbierto();
    }

    // Workstations in processes of their own (see IngresoDeOtroPuesto),
    // started together through the files of cita.
    struct Puestos_ {
        QTemporaryDir cita;
        std::vector<std::unique_ptr<QProcess>> procesos;
        void Senal(const QString &nombre)
        {
            QFile f(cita.path() + QLatin1Char('/') + nombre);
            f.open(QIODevice::WriteOnly);
        }
        bool Esperar(const QString &prefijo)
        {
            QElapsedTimer espera;
            espera.start();
            while (QDir(cita.path()).entryList({prefijo + QLatin1Char('*')}, QDir::Files).size() <
                   qsizetype(procesos.size())) {
                if (espera.elapsed() > 60000)
                    return false;
                QThread::msleep(5);
            }
            return true;
        }
        // Every line they wrote, once they ended.
        QStringList Lineas()
        {
            QStringList lineas;
            for (auto &proceso : procesos) {
                proceso->waitForFinished(60000);
                lineas +=
                    QString::fromUtf8(proceso->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                if (proceso->exitStatus() == QProcess::NormalExit && proceso->exitCode() != 0)
                    lineas << QStringLiteral("exit:%1").arg(proceso->exitCode());
            }
            return lineas;
        }
    };

    // Starts the workstations; they have tried when it returns, and each one
    // keeps its session until told (Senal "fin" or "salir").
    std::unique_ptr<Puestos_> Lanzar(int cantidad, const QString &usuario, const QString &clave, int intentos)
    {
        auto puestos = std::make_unique<Puestos_>();
        QTemporaryDir &cita = puestos->cita;
        std::vector<std::unique_ptr<QProcess>> &procesos = puestos->procesos;
        for (int i = 0; i < cantidad; ++i) {
            auto proceso = std::make_unique<QProcess>();
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert(
                QString::fromLatin1(kVariablePuesto),
                QStringList{m_base->carpetaPrograma(), cita.path(), usuario, clave, QString::number(intentos)}.join(
                    QLatin1Char('\n')));
            proceso->setProcessEnvironment(entorno);
            proceso->start(QCoreApplication::applicationFilePath(), QStringList());
            procesos.push_back(std::move(proceso));
        }
        puestos->Esperar(QStringLiteral("listo-"));
        puestos->Senal(QStringLiteral("ya"));
        puestos->Esperar(QStringLiteral("hecho-"));
        return puestos;
    }

    // Several workstations try at the same moment, all still running until
    // every one has tried; every line they wrote.
    QStringList Puestos(int cantidad, const QString &usuario, const QString &clave, int intentos)
    {
        auto puestos = Lanzar(cantidad, usuario, clave, intentos);
        puestos->Senal(QStringLiteral("fin"));
        return puestos->Lineas();
    }

    // Kills, from the server, the connection that holds ana's session lock,
    // and waits until the server has let the lock go.
    void CortarSesion()
    {
        const QString dueno = Valor1(QStringLiteral("SELECT IS_USED_LOCK(CONCAT('vrd_sesion_10_', DATABASE()))"));
        QVERIFY(dueno.toLongLong() > 0);
        m_con->Ejecutar(QStringLiteral("KILL CONNECTION ?"), {dueno.toLongLong()});
        QTRY_COMPARE_WITH_TIMEOUT(Valor1(QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd_sesion_10_', DATABASE()))")),
                                  QStringLiteral("1"), 10000);
    }

    void EscribirConfig(const QByteArray &texto)
    {
        QFile f(RutaArchivoConfig());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("seg_login"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_con = AbrirConexion(m_base->cadenaConexion());
        RegistrarVentanasSeguridad();
    }

    void cleanup()
    {
        prueba::CerrarIngreso();
        FijarValor(&ValoresTrabajo::strPerfilInstalacion, {});
        m_base->escribirConfig(QStringLiteral("VRDRED"));
    }

    void cleanupTestCase()
    {
        m_con.reset();
        m_base.reset();
    }

    void ordenDeLosControles_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<Resultado>("resultado");
        QTest::addColumn<QString>("estado");

        const QString politicaBloqueo = QStringLiteral(
            "UPDATE POLITICAS_CUENTAS SET ni_nobloquearcuenta = 0, ni_bloqueardespuesde = 3, ni_bloqueopermanente = 1;");
        const QString vence = QStringLiteral(
            "UPDATE POLITICAS_CUENTAS SET ni_clavenuncavence = 0, ni_vencecantdias = %1;"
            "UPDATE USUARIOSVORDANES SET da_fechacambiopass = NULL, da_fechaalta = CURDATE() - INTERVAL 10 DAY"
            " WHERE ni_codusuario = 10;");
        const QString ana = QStringLiteral("UPDATE USUARIOSVORDANES SET %1 WHERE ni_codusuario = 10;");
        const QString expirada =
            QStringLiteral("Su clave de acceso ha expirado. Por favor contáctese con el Administrador.");
        const QString preguntaDefault =
            QStringLiteral("El usuario Default ya tiene una sesión abierta. ¿Desea Restablecer la Sesión?");
        const QString exito = QStringLiteral("0,0,1,1,0,0");

        QTest::newRow("sin nombre de usuario")
            << QString() << "  "
            << "secreta1" << QList<int>() << QStringList{"Debe ingresar el Nombre de Usuario."} << Resultado::Rechazo
            << kInicial;
        QTest::newRow("clave en blanco no permitida")
            << "UPDATE POLITICAS_CUENTAS SET ni_claveenblanco = 0;"
            << "ana"
            << "   " << QList<int>() << QStringList{"Debe ingresar la Clave del Usuario."} << Resultado::Rechazo
            << kInicial;
        QTest::newRow("clave en blanco permitida, guardada vacía")
            << ana.arg("vch_password = ''") << "ana"
            << "" << QList<int>() << QStringList() << Resultado::Exito << exito;
        QTest::newRow("clave en blanco permitida, no coincide")
            << QString() << "ana"
            << "" << QList<int>() << QStringList{kIncorrecta} << Resultado::Rechazo << "1,0,0,3,-,-";
        QTest::newRow("usuario inexistente")
            << QString() << "nadie"
            << "secreta1" << QList<int>() << QStringList{kNombreIncorrecto} << Resultado::Rechazo << kInicial;
        QTest::newRow("usuario inactivo")
            << ana.arg("ni_activo = 0") << "ana"
            << "secreta1" << QList<int>() << QStringList{kNombreIncorrecto} << Resultado::Rechazo << kInicial;
        QTest::newRow("clave incorrecta: el intento queda contado")
            << ana.arg("ni_cantlogs = 1") << "ana"
            << "mala" << QList<int>() << QStringList{kIncorrecta} << Resultado::Rechazo << "2,0,0,3,-,-";
        QTest::newRow("mayúsculas distintas es otra clave")
            << QString() << "ana"
            << "SECRETA1" << QList<int>() << QStringList{kIncorrecta} << Resultado::Rechazo << "1,0,0,3,-,-";
        QTest::newRow("bloqueo al llegar al límite")
            << politicaBloqueo + ana.arg("ni_cantlogs = 2") << "ana"
            << "mala" << QList<int>() << QStringList{kBloqueada} << Resultado::Rechazo << "3,1,0,3,-,-";
        QTest::newRow("bloqueo tras cero intentos")
            << "UPDATE POLITICAS_CUENTAS SET ni_nobloquearcuenta = 0, ni_bloqueardespuesde = NULL;"
            << "ana"
            << "mala" << QList<int>() << QStringList{kBloqueada} << Resultado::Rechazo << "1,1,0,3,-,-";
        QTest::newRow("sin política nunca bloquea")
            << "DELETE FROM POLITICAS_CUENTAS;" + ana.arg("ni_cantlogs = 20") << "ana"
            << "mala" << QList<int>() << QStringList{kIncorrecta} << Resultado::Rechazo << "21,0,0,3,-,-";
        QTest::newRow("sin política no hay clave en blanco")
            << "DELETE FROM POLITICAS_CUENTAS;"
            << "ana"
            << "" << QList<int>() << QStringList{"Debe ingresar la Clave del Usuario."} << Resultado::Rechazo
            << kInicial;
        QTest::newRow("sin política la clave vale cero días")
            << "DELETE FROM POLITICAS_CUENTAS;" + ana.arg("da_fechacambiopass = CURDATE()") << "ana"
            << "secreta1" << QList<int>() << QStringList{expirada} << Resultado::Rechazo << kInicial;
        QTest::newRow("cuenta deshabilitada")
            << ana.arg("ni_cuentadeshab = 1") << "ana"
            << "secreta1" << QList<int>()
            << QStringList{"La cuenta ha sido deshabilitada, por favor comuníquese con el Administrador del Sistema."}
            << Resultado::Rechazo << kInicial;
        QTest::newRow("cuenta bloqueada con la clave correcta")
            << ana.arg("ni_cuentabloqueada = 1, ni_cantlogs = 3") << "ana"
            << "secreta1" << QList<int>() << QStringList{kBloqueada} << Resultado::Rechazo << "3,1,0,3,-,-";
        QTest::newRow("cuenta bloqueada con clave incorrecta sigue contando")
            << politicaBloqueo + ana.arg("ni_cuentabloqueada = 1, ni_cantlogs = 3") << "ana"
            << "mala" << QList<int>() << QStringList{kBloqueada} << Resultado::Rechazo << "4,1,0,3,-,-";
        QTest::newRow("sesión abierta: el programa termina")
            << kViva + ana.arg("ni_conectado = 1, ni_estado = 1") << "ana"
            << "secreta1" << QList<int>() << QStringList{kSesionAbierta, kCierre} << Resultado::Fin << "0,0,1,1,-,-";
        // The server knows the session: its lock alone refuses, and a mark
        // nobody's lock stands behind is no session at all.
        QTest::newRow("sesión viva sin marca")
            << kViva << "ana"
            << "secreta1" << QList<int>() << QStringList{kSesionAbierta, kCierre} << Resultado::Fin << kInicial;
        QTest::newRow("marca de un programa que terminó")
            << ana.arg("ni_conectado = 1, ni_estado = 1") << "ana"
            << "secreta1" << QList<int>() << QStringList() << Resultado::Exito << exito;
        const QString sesionDefault =
            ana.arg("ni_default = 1, ni_conectado = 1, ni_estado = 1, da_fechaprimerlog = CURDATE() - INTERVAL 3 DAY,"
                    " da_fechaultimolog = CURDATE() - INTERVAL 1 DAY");
        QTest::newRow("usuario default restablece su sesión")
            << kViva + sesionDefault << "ana"
            << "secreta1" << QList<int>{vbYes} << QStringList{preguntaDefault} << Resultado::Exito << "0,0,1,1,3,0";
        QTest::newRow("usuario default no la restablece")
            << kViva + sesionDefault << "ana"
            << "secreta1" << QList<int>{vbNo} << QStringList{preguntaDefault, kCierre} << Resultado::Fin
            << "0,0,1,1,3,1";
        QTest::newRow("usuario default con la marca de un programa que terminó")
            << sesionDefault << "ana"
            << "secreta1" << QList<int>() << QStringList() << Resultado::Exito << "0,0,1,1,3,0";
        QTest::newRow("vence en 5 días: aviso")
            << vence.arg(15) << "ana"
            << "secreta1" << QList<int>() << QStringList{"Su clave de acceso expira en 5 día/s."} << Resultado::Exito
            << exito;
        QTest::newRow("vence hoy: rechazo")
            << vence.arg(10) << "ana"
            << "secreta1" << QList<int>() << QStringList{expirada} << Resultado::Rechazo << kInicial;
        QTest::newRow("vence en 6 días: sin aviso")
            << vence.arg(16) << "ana"
            << "secreta1" << QList<int>() << QStringList() << Resultado::Exito << exito;
        QTest::newRow("clave que nunca vence")
            << vence.arg(10) + ana.arg("ni_novencepass = 1") << "ana"
            << "secreta1" << QList<int>() << QStringList() << Resultado::Exito << exito;
        QTest::newRow("no puede cambiarla y la política no vence")
            << ana.arg("ni_nocambiarpass = 1, da_fechacambiopass = CURDATE() - INTERVAL 400 DAY") << "ana"
            << "secreta1" << QList<int>() << QStringList() << Resultado::Exito << exito;
        QTest::newRow("no puede cambiarla y la política vence")
            << vence.arg(10) + ana.arg("ni_nocambiarpass = 1") << "ana"
            << "secreta1" << QList<int>() << QStringList{expirada} << Resultado::Rechazo << kInicial;
        QTest::newRow("nombre de 20 caracteres, lo que guarda la columna")
            << ana.arg("vch_username = 'ana_veinte_caractere'") << "ana_veinte_caractere"
            << "secreta1" << QList<int>() << QStringList() << Resultado::Exito << exito;
        QTest::newRow("ingreso posterior conserva el primero")
            << ana.arg("da_fechaprimerlog = CURDATE() - INTERVAL 5 DAY, da_fechaultimolog = CURDATE() - INTERVAL 2 DAY,"
                       " ni_cantlogs = 2")
            << " ana "
            << "  secreta1 " << QList<int>() << QStringList() << Resultado::Exito << "0,0,1,1,5,0";
    }

    void ordenDeLosControles()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QList<int>, respuestas);
        QFETCH(QStringList, mensajes);
        QFETCH(Resultado, resultado);
        QFETCH(QString, estado);

        Preparar(ajuste);
        const std::unique_ptr<Conexion> ajena = SesionViva(ajuste);
        QCOMPARE(ajena != nullptr, ajuste.startsWith(kViva));
        const QString otros = HuellaOtros();
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        for (int r : respuestas)
            guion.responder(r);
        frmLogin *login = Abrir();
        QVERIFY(login && login->isVisible());
        login->txtNombreUsuario->setText(usuario);
        login->txtClaveAcceso->setText(clave);

        QCOMPARE(login->Aceptar(), resultado);
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(Estado(), estado);
        QCOMPARE(HuellaOtros(), otros);
        QCOMPARE(guion.terminado(), resultado == Resultado::Fin);
        QCOMPARE(principal.mostrada, resultado == Resultado::Exito ? 1 : 0);
        QCOMPARE(CargadorAbierto() != nullptr, resultado == Resultado::Exito);
        // Signed in here, this program holds the session's lock; the one it
        // took over lost it with its connection.
        QCOMPARE(Valor1(QStringLiteral("SELECT IS_USED_LOCK(CONCAT('vrd_sesion_10_', DATABASE())) IS NOT NULL")),
                 QString::fromLatin1(resultado == Resultado::Exito || ajena ? "1" : "0"));
        if (ajena && resultado == Resultado::Exito) {
            QVERIFY_THROWS_EXCEPTION(ErrorVrd, ajena->Execute(QStringLiteral("SELECT 1")));
        }
        if (resultado == Resultado::Exito) {
            QCOMPARE(CargadorAbierto()->strNombreUsuarioLogin, usuario.trimmed());
            QCOMPARE(Valores().intCodUsuarioActual, 10);
            // Handed over: Cerrar does nothing and Accept cannot run twice.
            QVERIFY(!login->bHabilitarAceptar);
            login->cmdCerrar->click();
            QVERIFY(!guion.terminado());
        }
    }

    // One open sign-in per user holds when workstations sign in as that user
    // at the same moment: exactly one gets in, every other one is refused.
    void unaSesionEntrePuestos()
    {
        Preparar();
        const QStringList lineas = Puestos(6, QStringLiteral("ana"), QStringLiteral("secreta1"), 1);
        QCOMPARE(lineas.count(QStringLiteral("R:0")), 1);
        QCOMPARE(lineas.count(QStringLiteral("R:2")), 5);
        QCOMPARE(lineas.count(QStringLiteral("M:El usuario ya tiene una Sesión abierta. Por favor contacte al "
                                             "Administrador.")),
                 5);
        QCOMPARE(Estado(), QStringLiteral("0,0,1,1,0,0"));
    }

    // Signs ana in here: what Accept answered, the boxes shown.
    std::pair<Resultado, QStringList> IngresarAqui(const QList<int> &respuestas = {})
    {
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        for (int r : respuestas)
            guion.responder(r);
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("secreta1"));
        const Resultado r = login->Aceptar();
        const QStringList textos = guion.textos();
        if (r != Resultado::Exito)
            prueba::CerrarIngreso();
        return {r, textos};
    }

    // ana signed in at another workstation, a process of its own: a sign-in
    // here is refused while that session lives, an administrator's unlock
    // does not change that, and its sign-out lets the next one in.
    void sesionDeOtroProceso()
    {
        Preparar();
        auto otro = Lanzar(1, QStringLiteral("ana"), QStringLiteral("secreta1"), 1);
        QCOMPARE(Estado(), QStringLiteral("0,0,1,1,0,0"));
        const auto refusal = std::make_pair(Resultado::Fin, QStringList{kSesionAbierta, kCierre});
        QCOMPARE(IngresarAqui(), refusal);

        // The administrator unlocks every listed account (ana is listed as
        // connected) while she works there.
        {
            FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
            prueba::GuionMensajes guion;
            guion.responder(vbYes);
            auto &d = Formulario<frmDesbloquearCuenta>();
            QVERIFY(d.Show());
            d.cmdMarcar_Click();
            d.cmdAceptar_Click();
            QCOMPARE(guion.textos().value(1), QStringLiteral("Los usuarios seleccionados han sido desbloqueados."));
            d.Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
        }
        QCOMPARE(Estado(), QStringLiteral("0,0,1,1,0,0"));
        QCOMPARE(IngresarAqui(), refusal);

        otro->Senal(QStringLiteral("salir"));
        const QStringList lineas = otro->Lineas();
        QVERIFY2(lineas.contains(QStringLiteral("R:0")) && lineas.contains(QStringLiteral("S:1")),
                 qPrintable(lineas.join(QLatin1Char('|'))));
        QCOMPARE(Estado(), QStringLiteral("0,0,0,3,0,0"));
        QCOMPARE(IngresarAqui().first, Resultado::Exito);
    }

    // A workstation that was killed leaves its mark; the server freed its
    // lock with its connection, so the next sign-in goes in without a word.
    void sesionDeProcesoMuerto()
    {
        Preparar();
        auto otro = Lanzar(1, QStringLiteral("ana"), QStringLiteral("secreta1"), 1);
        otro->procesos.front()->kill();
        QVERIFY(otro->procesos.front()->waitForFinished(30000));
        QCOMPARE(Estado(), QStringLiteral("0,0,1,1,0,0"));
        // The server notices the closed connection at once, but not within the same instant.
        QElapsedTimer espera;
        espera.start();
        while (Valor1(QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd_sesion_10_', DATABASE()))")) !=
                   QLatin1String("1") &&
               espera.elapsed() < 10000)
            QThread::msleep(20);
        const auto [resultado, textos] = IngresarAqui();
        QCOMPARE(resultado, Resultado::Exito);
        QCOMPARE(textos, QStringList());
        QCOMPARE(Estado(), QStringLiteral("0,0,1,1,0,0"));
    }

    // The default user takes over the session of another workstation: the
    // old program's sign-out then leaves the new session's mark alone, and
    // the new session's own sign-out clears it.
    void sesionTomadaPorElDefault()
    {
        Preparar(QStringLiteral("UPDATE USUARIOSVORDANES SET ni_default = 1 WHERE ni_codusuario = 10;"));
        auto otro = Lanzar(1, QStringLiteral("ana"), QStringLiteral("secreta1"), 1);
        const auto [resultado, textos] = IngresarAqui({vbYes});
        QCOMPARE(resultado, Resultado::Exito);
        QCOMPARE(textos, QStringList{"El usuario Default ya tiene una sesión abierta. ¿Desea Restablecer la Sesión?"});
        otro->Senal(QStringLiteral("salir"));
        const QStringList lineas = otro->Lineas();
        QVERIFY2(lineas.contains(QStringLiteral("S:1")), qPrintable(lineas.join(QLatin1Char('|'))));
        QCOMPARE(Estado(), QStringLiteral("0,0,1,1,0,0"));
        QVERIFY(CerrarSesionAbierta());
        QCOMPARE(Estado(), QStringLiteral("0,0,0,3,0,0"));
        QCOMPARE(Valor1(QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd_sesion_10_', DATABASE()))")),
                 QStringLiteral("1"));
    }

    // Lock names are the server's, and another database on the same server
    // (a training copy) has its own ana with the same code: her session there
    // neither counts as a session here nor is ended by the default user's
    // takeover here.
    void sesionEnOtraBase()
    {
        Preparar(QStringLiteral("UPDATE USUARIOSVORDANES SET ni_default = 1 WHERE ni_codusuario = 10;"));
        QString cadena = m_base->cadenaConexion();
        cadena.replace(QStringLiteral("Database=") + m_base->nombreBase(),
                       QStringLiteral("Database=information_schema"));
        const auto otraBase = AbrirConexion(cadena);
        QVERIFY(TomarCandadoSesion(*otraBase, 10));
        const auto [resultado, textos] = IngresarAqui({vbYes});
        QCOMPARE(resultado, Resultado::Exito);
        QCOMPARE(textos, QStringList());
        QCOMPARE(prueba::ValorUnico(*otraBase, QStringLiteral("SELECT 1")), QStringLiteral("1"));
        QVERIFY(TieneCandadoSesion(*otraBase, 10));
    }

    // A sign-in that ends in a refusal holds no lock while its box is up: a
    // workstation trying ana meanwhile hears its own reason, not that a
    // session is open (which would end its program).
    void rechazoSinCandado_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cuenta deshabilitada")
            << QStringLiteral("ni_cuentadeshab = 1")
            << QStringLiteral(
                   "La cuenta ha sido deshabilitada, por favor comuníquese con el Administrador del Sistema.");
        QTest::newRow("cuenta bloqueada") << QStringLiteral("ni_cuentabloqueada = 1") << kBloqueada;
        QTest::newRow("clave vencida")
            << QStringLiteral("ni_novencepass = 0, da_fechacambiopass = CURDATE() - INTERVAL 40 DAY")
            << QStringLiteral("Su clave de acceso ha expirado. Por favor contáctese con el Administrador.");
    }

    void rechazoSinCandado()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, texto);
        Preparar(QStringLiteral("UPDATE POLITICAS_CUENTAS SET ni_clavenuncavence = 0, ni_vencecantdias = 30;"
                                "UPDATE USUARIOSVORDANES SET ") +
                 ajuste + QStringLiteral(" WHERE ni_codusuario = 10;"));
        const auto otra = AbrirConexion(m_base->cadenaConexion());
        prueba::PrincipalDePrueba principal;
        GuionConAccion guion;
        std::optional<bool> libre;
        guion.alMostrar(texto, [&] { libre = TomarCandadoSesion(*otra, 10); });
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("secreta1"));
        QCOMPARE(login->Aceptar(), Resultado::Rechazo);
        QCOMPARE(guion.textos(), QStringList{texto});
        QCOMPARE(libre, std::optional<bool>(true));
    }

    // The session's connection lost (a server restart, a network cut): the
    // next beat takes the lock up again, so a second workstation is still
    // refused; the sign-out after a loss still clears the mark; and a session
    // whose mark was cleared meanwhile (signed out, taken over) is not taken
    // up again.
    void sesionTrasPerderLaConexion()
    {
        Preparar();
        const QString cadena = m_base->cadenaConexion();
        const auto otra = AbrirConexion(cadena);

        QCOMPARE(IngresarAqui().first, Resultado::Exito);
        CortarSesion();
        QVERIFY(MantenerSesion(cadena));
        QVERIFY(!TomarCandadoSesion(*otra, 10));
        QVERIFY(MantenerSesion(cadena)); // a beat on a live lock changes nothing

        CortarSesion();
        QVERIFY(CerrarSesionAbierta(cadena));
        QCOMPARE(Estado(), QStringLiteral("0,0,0,3,0,0"));
        QCOMPARE(Valor1(QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd_sesion_10_', DATABASE()))")),
                 QStringLiteral("1"));

        prueba::CerrarIngreso();
        QCOMPARE(IngresarAqui().first, Resultado::Exito);
        CortarSesion();
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE USUARIOSVORDANES SET ni_conectado = 0 WHERE ni_codusuario = 10;")));
        QVERIFY(!MantenerSesion(cadena));
        QVERIFY(TomarCandadoSesion(*otra, 10));
    }

    // Asked before every save and window, a live session answers without a
    // word to the server; a session connection the server ended is found all
    // the same, at the next ask, and its lock taken back.
    void sesionPropiaSinPreguntarAlServidor()
    {
        Preparar(QStringLiteral("UPDATE USUARIOSVORDANES SET ni_conectado = 1 WHERE ni_codusuario = 10;"));
        const QString cadena = m_base->cadenaConexion();
        auto candado = AbrirConexion(cadena);
        QVERIFY(TomarCandadoSesion(*candado, 10));
        int enviadas = 0;
        candado->FijarVigia([&](const QString &) { ++enviadas; });
        FijarUsuarioConSesion(10, std::move(candado), cadena);
        enviadas = 0; // the session's own settings as it starts
        for (int i = 0; i < 3; ++i)
            QVERIFY(SesionPropia());
        QCOMPARE(enviadas, 0);
        CortarSesion();
        QVERIFY(SesionPropia());
        QCOMPARE(UsuarioConSesion(), 10);
        QCOMPARE(Valor1(QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd_sesion_10_', DATABASE()))")),
                 QStringLiteral("0"));
        FijarUsuarioConSesion(0);
        QCOMPARE(Valor1(QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd_sesion_10_', DATABASE()))")),
                 QStringLiteral("1"));
    }

    // The session's connection killed on the server. The next thing this
    // program does (a window opened, a save) takes the lock back at once, and
    // a second workstation signing in as ana is refused; the save goes on.
    // When the second workstation got in first, that next thing tells the
    // user the session was taken elsewhere and ends it here as a sign-out
    // does, leaving the other's mark and lock alone: the window does not
    // open, the save stores nothing.
    void sesionCortadaYRecobradaOTomada_data()
    {
        QTest::addColumn<bool>("guardado");    // the save comes first (its window was open before the cut)
        QTest::addColumn<bool>("otroPrimero"); // the second workstation signs in before that
        QTest::newRow("abrir una ventana la recobra") << false << false;
        QTest::newRow("guardar la recobra") << true << false;
        QTest::newRow("tomada: la ventana no abre") << false << true;
        QTest::newRow("tomada: el guardado no guarda") << true << true;
    }

    void sesionCortadaYRecobradaOTomada()
    {
        QFETCH(bool, guardado);
        QFETCH(bool, otroPrimero);
        Preparar(QStringLiteral(
            "DELETE FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario = 10;"
            "INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser, ni_accionnuevo,"
            " ni_accioneliminar, ni_accioneditar, ni_accionbuscar, ni_accionimprimir, ni_accionexportar,"
            " ni_accionimportar, ni_accionejecutar, ni_activo) VALUES (10, 18003, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1);"));
        const QString libre = QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd_sesion_10_', DATABASE()))");
        const QString clave = QStringLiteral("SELECT vch_password FROM USUARIOSVORDANES WHERE ni_codusuario = 10");
        const QString exito = QStringLiteral("La contraseña ha sido modificada con éxito.");
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("secreta1"));
        QCOMPARE(login->Aceptar(), Resultado::Exito);
        QPointer<frmUsuarioTevanCambiarContrasena> ventana;
        auto abrir = [&] {
            const bool abierta = AbrirVentana(QStringLiteral("frmUsuarioTevanCambiarContraseña"));
            ventana = FormularioExistente<frmUsuarioTevanCambiarContrasena>();
            return abierta;
        };
        auto guardar = [&] {
            ventana->txtClaveAcceso->setText(QStringLiteral("nueva1"));
            ventana->txtClaveAccesoConfirmada->setText(QStringLiteral("nueva1"));
            ventana->cmdAceptar->click();
        };
        if (guardado)
            QVERIFY(abrir());
        guion.limpiar();

        CortarSesion();
        std::unique_ptr<Puestos_> otro;
        if (otroPrimero) {
            otro = Lanzar(1, QStringLiteral("ana"), QStringLiteral("secreta1"), 1);
            QCOMPARE(Valor1(libre), QStringLiteral("0"));
        }
        bool abierta = false;
        if (guardado)
            guardar();
        else
            abierta = abrir();

        if (otroPrimero) {
            QCOMPARE(guion.textos(), QStringList{MensajeSesionTomada()});
            QCOMPARE(principal.sesionCerrada, 1);
            QVERIFY(!abierta);
            QVERIFY(!ventana || ventana->Cerrada());
            QCOMPARE(UsuarioConSesion(), 0);
            QCOMPARE(Valores().intCodUsuarioActual, 0);
            // Nothing stored as ana here; her session there keeps its mark and lock.
            QCOMPARE(Valor1(clave), QStringLiteral("secreta1"));
            QCOMPARE(Estado(), QStringLiteral("0,0,1,1,0,0"));
            QCOMPARE(Valor1(libre), QStringLiteral("0"));
            otro->Senal(QStringLiteral("salir"));
            const QStringList lineas = otro->Lineas();
            QVERIFY2(lineas.contains(QStringLiteral("R:0")) && lineas.contains(QStringLiteral("S:1")),
                     qPrintable(lineas.join(QLatin1Char('|'))));
            QCOMPARE(Estado(), QStringLiteral("0,0,0,3,0,0"));
            return;
        }

        // Taken back here before anybody else came.
        QCOMPARE(principal.sesionCerrada, 0);
        QCOMPARE(UsuarioConSesion(), 10);
        QCOMPARE(Valor1(libre), QStringLiteral("0"));
        if (guardado) {
            QCOMPARE(guion.textos(), QStringList{exito});
            QCOMPARE(Valor1(clave), QStringLiteral("nueva1"));
        } else {
            QVERIFY(abierta);
        }
        const QStringList lineas =
            Puestos(1, QStringLiteral("ana"), guardado ? QStringLiteral("nueva1") : QStringLiteral("secreta1"), 1);
        QVERIFY2(lineas.contains(QStringLiteral("M:") + kSesionAbierta), qPrintable(lineas.join(QLatin1Char('|'))));
        QVERIFY(lineas.contains(QStringLiteral("R:2")));
        if (!guardado) {
            guion.limpiar();
            guardar();
            QCOMPARE(guion.textos(), QStringList{exito});
            QCOMPARE(Valor1(clave), QStringLiteral("nueva1"));
        }
        QCOMPARE(Estado(), QStringLiteral("0,0,1,1,0,0"));
        QCOMPARE(UsuarioConSesion(), 10);
    }

    // Wrong passwords typed at several workstations at once: each one counts,
    // and the account locks at exactly the policy's attempt.
    void intentosEntrePuestos_data()
    {
        QTest::addColumn<QString>("politica");
        QTest::addColumn<int>("intentos");
        QTest::addColumn<int>("incorrectas");
        QTest::addColumn<QString>("estado");
        QTest::newRow("sin bloqueo") << QString() << 5 << 40 << "40,0,0,3,-,-";
        QTest::newRow("bloqueo al quinto")
            << "UPDATE POLITICAS_CUENTAS SET ni_nobloquearcuenta = 0, ni_bloqueardespuesde = 5,"
               " ni_bloqueopermanente = 1;"
            << 3 << 4 << "24,1,0,3,-,-";
    }

    void intentosEntrePuestos()
    {
        QFETCH(QString, politica);
        QFETCH(int, intentos);
        QFETCH(int, incorrectas);
        QFETCH(QString, estado);
        Preparar(politica);
        const QStringList lineas = Puestos(8, QStringLiteral("ana"), QStringLiteral("mala"), intentos);
        QCOMPARE(lineas.count(QStringLiteral("R:1")), 8 * intentos);
        QCOMPARE(lineas.count(QStringLiteral("M:") + kIncorrecta), incorrectas);
        QCOMPARE(lineas.count(QStringLiteral("M:") + kBloqueada), 8 * intentos - incorrectas);
        QCOMPARE(Estado(), estado);
    }

    // Boxes come after the sign-in's transaction: while the expiry notice
    // waits for OK the user is already marked connected (another workstation
    // is refused), and the default user's question is asked with the row free.
    void avisosDespuesDeConfirmar_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("conectadoAlAvisar");
        QTest::addColumn<QList<int>>("respuestas");
        QTest::newRow("vencimiento próximo")
            << "UPDATE POLITICAS_CUENTAS SET ni_clavenuncavence = 0, ni_vencecantdias = 13;"
               "UPDATE USUARIOSVORDANES SET da_fechacambiopass = NULL, da_fechaalta = CURDATE() - INTERVAL 10 DAY"
               " WHERE ni_codusuario = 10;"
            << "Su clave de acceso expira en 3 día/s."
            << "1" << QList<int>();
        QTest::newRow("sesión del usuario default")
            << kViva + "UPDATE USUARIOSVORDANES SET ni_default = 1, ni_conectado = 1 WHERE ni_codusuario = 10;"
            << "El usuario Default ya tiene una sesión abierta. ¿Desea Restablecer la Sesión?"
            << "1" << QList<int>{vbYes};
    }

    void avisosDespuesDeConfirmar()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, aviso);
        QFETCH(QString, conectadoAlAvisar);
        QFETCH(QList<int>, respuestas);
        Preparar(ajuste);
        const auto ajena = SesionViva(ajuste);
        prueba::PrincipalDePrueba principal;
        GuionConEspia guion;
        for (int r : respuestas)
            guion.responder(r);
        QString visto;
        guion.alMostrar = [&](const Mensaje &m) {
            if (m.texto != aviso)
                return;
            // The row is free (no lock waits), and shows what is committed.
            visto = Valor1(
                QStringLiteral("SELECT ni_conectado FROM USUARIOSVORDANES WHERE ni_codusuario = 10 FOR UPDATE NOWAIT"));
        };
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("secreta1"));
        QCOMPARE(login->Aceptar(), Resultado::Exito);
        QCOMPARE(visto, conectadoAlAvisar);
        QVERIFY(guion.textos().contains(aviso));
    }

    // A statement of the sign-in's transaction that fails: its box comes after
    // the rollback, with the user's row free for other workstations, and
    // nothing of the attempt is stored.
    void fallaDentroDelIngreso_data()
    {
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("clave");
        QTest::newRow("al marcar el ingreso") << "NEW.ni_conectado = 1"
                                              << "secreta1";
        QTest::newRow("al contar un intento fallido") << "NEW.ni_cantlogs > IFNULL(OLD.ni_cantlogs, 0)"
                                                      << "mala";
    }

    void fallaDentroDelIngreso()
    {
        QFETCH(QString, condicion);
        QFETCH(QString, clave);
        Preparar();
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER IF EXISTS falla_ingreso"));
        m_con->Ejecutar(QStringLiteral("CREATE TRIGGER falla_ingreso BEFORE UPDATE ON USUARIOSVORDANES FOR EACH ROW"
                                       " IF NEW.ni_codusuario = 10 AND %1 THEN"
                                       " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF")
                            .arg(condicion));
        prueba::PrincipalDePrueba principal;
        GuionConEspia guion;
        QStringList vistos;
        guion.alMostrar = [&](const Mensaje &) {
            try {
                vistos << Valor1(QStringLiteral(
                    "SELECT ni_conectado FROM USUARIOSVORDANES WHERE ni_codusuario = 10 FOR UPDATE NOWAIT"));
            } catch (const ErrorVrd &) {
                vistos << QStringLiteral("bloqueada");
            }
        };
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(clave);
        const Resultado r = login->Aceptar();
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER falla_ingreso"));
        QCOMPARE(r, Resultado::Rechazo);
        QVERIFY(!vistos.isEmpty());
        QCOMPARE(vistos, QStringList(vistos.size(), QStringLiteral("0")));
        QCOMPARE(Estado(), kInicial);
        QCOMPARE(principal.mostrada, 0);
    }

    void enterEnLaClaveAcepta()
    {
        Preparar();
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("secreta1"));
        QTest::keyClick(login->txtClaveAcceso, Qt::Key_Return);
        QCOMPARE(Estado(), QStringLiteral("0,0,1,1,0,0"));
        QCOMPARE(principal.mostrada, 1);
    }

    void entradaHostil_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("estado");
        QTest::newRow("usuario y clave tautológicos") << "' OR '1'='1"
                                                      << "' OR '1'='1" << kNombreIncorrecto << kInicial;
        QTest::newRow("comentario en el usuario") << "ana' -- "
                                                  << "x" << kNombreIncorrecto << kInicial;
        QTest::newRow("clave tautológica") << "ana"
                                           << "' OR '1'='1" << kIncorrecta << "1,0,0,3,-,-";
        QTest::newRow("clave que apunta a otra fila") << "ana"
                                                      << "x' OR ni_codusuario = 1 -- " << kIncorrecta << "1,0,0,3,-,-";
        QTest::newRow("comodín en el usuario") << "an%"
                                               << "secreta1" << kNombreIncorrecto << kInicial;
    }

    void entradaHostil()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QString, mensaje);
        QFETCH(QString, estado);
        Preparar();
        const QString otros = HuellaOtros();
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(usuario);
        login->txtClaveAcceso->setText(clave);
        QCOMPARE(login->Aceptar(), Resultado::Rechazo);
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(Estado(), estado);
        QCOMPARE(HuellaOtros(), otros);
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM USUARIOSVORDANES WHERE ni_conectado = 1")),
                 QStringLiteral("0"));
    }

    // The timer unlocks each account it locked once its minutes have passed,
    // whatever was typed meanwhile; a permanent lock waits for an administrator.
    void bloqueoTemporizado()
    {
        Preparar(QStringLiteral("UPDATE POLITICAS_CUENTAS SET ni_nobloquearcuenta = 0, ni_bloqueardespuesde = 1,"
                                " ni_bloqueopermanente = 0, ni_bloqueocantmin = 2;"));
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        QCOMPARE(login->tmrBloqueoCuenta->interval(), 60000);
        QVERIFY(!login->tmrBloqueoCuenta->isActive());
        auto intentar = [&](const char *usuario, const char *clave) {
            login->txtNombreUsuario->setText(QString::fromUtf8(usuario));
            login->txtClaveAcceso->setText(QString::fromUtf8(clave));
            return login->Aceptar();
        };

        intentar("ana", "mala");
        QCOMPARE(Estado(10), QStringLiteral("1,1,0,3,-,-"));
        QVERIFY(login->tmrBloqueoCuenta->isActive());
        QCOMPARE(login->intBloqueoCantMin, short(2));
        intentar("nadie", "x"); // the current user is now nobody
        QCOMPARE(Valores().intCodUsuarioActual, 0);

        login->tmrBloqueoCuenta_Timer();
        QCOMPARE(Estado(10), QStringLiteral("1,1,0,3,-,-"));
        intentar("beto", "mala"); // a second lock counts from its own start
        QCOMPARE(Estado(11), QStringLiteral("1,1,0,3,-,-"));

        login->tmrBloqueoCuenta_Timer();
        QCOMPARE(Estado(10), QStringLiteral("0,0,0,3,-,-"));
        QCOMPARE(Estado(11), QStringLiteral("1,1,0,3,-,-"));
        QVERIFY(login->tmrBloqueoCuenta->isActive());
        login->tmrBloqueoCuenta_Timer();
        QCOMPARE(Estado(11), QStringLiteral("0,0,0,3,-,-"));
        QVERIFY(!login->tmrBloqueoCuenta->isActive());
        QVERIFY(login->BloqueosPendientes().isEmpty());

        QCOMPARE(intentar("ana", "secreta1"), Resultado::Exito);
        QCOMPARE(guion.textos(), (QStringList{kBloqueada, kNombreIncorrecto, kBloqueada}));
    }

    // The timer lifts only the lock it is counting: one that an administrator
    // set after unlocking the account (the unlock clears the count) stays.
    void bloqueoDelAdministradorQueda()
    {
        Preparar(QStringLiteral("UPDATE POLITICAS_CUENTAS SET ni_nobloquearcuenta = 0, ni_bloqueardespuesde = 2,"
                                " ni_bloqueopermanente = 0, ni_bloqueocantmin = 1;"
                                "UPDATE USUARIOSVORDANES SET ni_cantlogs = 1 WHERE ni_codusuario IN (10, 11);"));
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        for (const char *usuario : {"ana", "beto"}) {
            login->txtNombreUsuario->setText(QString::fromUtf8(usuario));
            login->txtClaveAcceso->setText(QStringLiteral("mala"));
            QCOMPARE(login->Aceptar(), Resultado::Rechazo);
        }
        QCOMPARE(Estado(10), QStringLiteral("2,1,0,3,-,-"));
        // ana: unlocked and locked again by an administrator; beto: a wrong
        // password on the locked account only counts on.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE USUARIOSVORDANES SET ni_cuentabloqueada = 0, ni_cantlogs = 0 WHERE ni_codusuario = 10;"
            "UPDATE USUARIOSVORDANES SET ni_cuentabloqueada = 1 WHERE ni_codusuario = 10;"
            "UPDATE USUARIOSVORDANES SET ni_cantlogs = 3 WHERE ni_codusuario = 11;")));
        login->tmrBloqueoCuenta_Timer();
        QCOMPARE(Estado(10), QStringLiteral("0,1,0,3,-,-"));
        QCOMPARE(Estado(11), QStringLiteral("0,0,0,3,-,-"));
        QVERIFY(login->BloqueosPendientes().isEmpty());
    }

    void bloqueoPermanente()
    {
        Preparar(QStringLiteral("UPDATE POLITICAS_CUENTAS SET ni_nobloquearcuenta = 0, ni_bloqueardespuesde = 1,"
                                " ni_bloqueopermanente = 1, ni_bloqueocantmin = 0;"));
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("mala"));
        login->Aceptar();
        QCOMPARE(Estado(), QStringLiteral("1,1,0,3,-,-"));
        QVERIFY(!login->tmrBloqueoCuenta->isActive());
        login->tmrBloqueoCuenta_Timer();
        QCOMPARE(Estado(), QStringLiteral("1,1,0,3,-,-"));
    }

    // The forced change stores the new password on its own connection while the
    // sign-in waits; then the sign-in goes on, and the obligation is gone.
    void cambioObligatorioAlIngresar_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<QStringList>("previos");
        QTest::newRow("usuario común") << "UPDATE USUARIOSVORDANES SET ni_debecambiarpass = 1 WHERE ni_codusuario = 10;"
                                       << QList<int>() << QStringList();
        // The default user's reset is saved before the change writes the same row.
        QTest::newRow("usuario default que restablece su sesión")
            << kViva +
                   "UPDATE USUARIOSVORDANES SET ni_debecambiarpass = 1, ni_default = 1, ni_conectado = 1, ni_estado = 1"
                   " WHERE ni_codusuario = 10;"
            << QList<int>{vbYes}
            << QStringList{"El usuario Default ya tiene una sesión abierta. ¿Desea Restablecer la Sesión?"};
    }

    void cambioObligatorioAlIngresar()
    {
        QFETCH(QString, ajuste);
        QFETCH(QList<int>, respuestas);
        QFETCH(QStringList, previos);
        Preparar(ajuste);
        const auto ajena = SesionViva(ajuste);
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        for (int r : respuestas)
            guion.responder(r);
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("secreta1"));
        bool visto = false;
        QTimer::singleShot(0, this, [&] {
            auto *cambio = qobject_cast<frmCambiarContrasena *>(QApplication::activeModalWidget());
            if (!cambio)
                return;
            visto = cambio->blCambiar;
            cambio->txtContrasenaNueva->setText(QStringLiteral("nueva123"));
            cambio->txtContrasenaConfirma->setText(QStringLiteral("nueva123"));
            cambio->cmdAceptar->click();
            // A change that could not be stored must not leave the test waiting.
            if (!cambio->ContrasenaCambiada()) {
                cambio->blCambiar = false;
                cambio->close();
            }
        });
        QCOMPARE(login->Aceptar(), Resultado::Exito);
        QVERIFY(visto);
        const QStringList esperados =
            previos + QStringList{"Por políticas de seguridad debe cambiar la clave de acceso.",
                                  "La contraseña ha sido modificada con éxito."};
        QCOMPARE(guion.textos(), esperados);
        QCOMPARE(Valor1(QStringLiteral("SELECT CONCAT_WS(',', vch_password, ni_debecambiarpass, ni_conectado,"
                                       " DATEDIFF(CURDATE(), da_fechacambiopass)) FROM USUARIOSVORDANES"
                                       " WHERE ni_codusuario = 10")),
                 QStringLiteral("nueva123,0,1,0"));
    }

    // "Cambiar Clave" ticked: once signed in, whatever the user's grants, the
    // change is offered (not compulsory: Cancelar goes on); a change the
    // policy forces at the same sign-in is the only one asked for.
    void cambioPedidoAlIngresar_data()
    {
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<bool>("obligatorio");
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<int>("ventanas"); // change windows shown
        QTest::addColumn<QString>("clave");
        QTest::newRow("marcada") << true << false << false << 1 << "nueva123";
        QTest::newRow("marcada, Cancelar") << true << false << true << 1 << "secreta1";
        QTest::newRow("sin marcar") << false << false << false << 0 << "secreta1";
        QTest::newRow("marcada y obligatorio") << true << true << false << 1 << "nueva123";
    }

    void cambioPedidoAlIngresar()
    {
        QFETCH(bool, marcada);
        QFETCH(bool, obligatorio);
        QFETCH(bool, cancela);
        QFETCH(int, ventanas);
        QFETCH(QString, clave);
        Preparar(QStringLiteral("DELETE FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario = 10;"
                                "UPDATE USUARIOSVORDANES SET ni_permisospropios = 1, ni_debecambiarpass = %1"
                                " WHERE ni_codusuario = 10;")
                     .arg(obligatorio ? 1 : 0));
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        QVERIFY(login->chkCambiarClave->isEnabled());
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("secreta1"));
        login->chkCambiarClave->setChecked(marcada);
        int vistas = 0;
        bool obligada = false;
        std::function<void()> atender = [&] {
            if (auto *cambio = qobject_cast<frmCambiarContrasena *>(QApplication::activeModalWidget())) {
                ++vistas;
                obligada = cambio->blCambiar;
                if (cancela) {
                    cambio->cmdCancelar->click();
                } else {
                    cambio->txtContrasenaNueva->setText(QStringLiteral("nueva123"));
                    cambio->txtContrasenaConfirma->setText(QStringLiteral("nueva123"));
                    cambio->cmdAceptar->click();
                }
            }
            if (vistas < 2)
                QTimer::singleShot(20, this, atender);
        };
        QTimer::singleShot(0, this, atender);
        QCOMPARE(login->Aceptar(), Resultado::Exito);
        QCOMPARE(vistas, ventanas);
        QCOMPARE(obligada, obligatorio);
        QCOMPARE(principal.mostrada, 1);
        QCOMPARE(Valor1(QStringLiteral("SELECT CONCAT_WS(',', vch_password, ni_conectado) FROM USUARIOSVORDANES"
                                       " WHERE ni_codusuario = 10")),
                 clave + QStringLiteral(",1"));
        QCOMPARE(guion.textos().contains(QStringLiteral("La contraseña ha sido modificada con éxito.")),
                 clave != QLatin1String("secreta1"));
    }

    // The sign-in's boxes wait with no lock held: the default user's reset is
    // saved before the next box, and another workstation writes that row at once.
    void avisoSinBloqueos()
    {
        Preparar(QStringLiteral("UPDATE POLITICAS_CUENTAS SET ni_clavenuncavence = 0, ni_vencecantdias = 30;"
                                "UPDATE USUARIOSVORDANES SET ni_default = 1, ni_conectado = 1, ni_estado = 1,"
                                " da_fechacambiopass = CURDATE() - INTERVAL 28 DAY WHERE ni_codusuario = 10;"));
        const auto ajena = SesionViva(kViva);
        prueba::PrincipalDePrueba principal;
        GuionConAccion guion;
        guion.responder(vbYes);
        const QString aviso = QStringLiteral("Su clave de acceso expira en 2 día/s.");
        QString otroPuesto;
        guion.alMostrar(aviso, [&] {
            auto otra = AbrirConexion(m_base->cadenaConexion());
            otra->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            try {
                otra->Ejecutar(QStringLiteral("UPDATE USUARIOSVORDANES SET vch_ci = '1' WHERE ni_codusuario = 10"));
                otroPuesto = QStringLiteral("escribió");
            } catch (const ErrorVrd &e) {
                otroPuesto = e.descripcion;
            }
        });
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("secreta1"));
        QCOMPARE(login->Aceptar(), Resultado::Exito);
        QCOMPARE(guion.textos(),
                 (QStringList{"El usuario Default ya tiene una sesión abierta. ¿Desea Restablecer la Sesión?", aviso}));
        QCOMPARE(otroPuesto, QStringLiteral("escribió"));
        QCOMPARE(Valor1(QStringLiteral("SELECT CONCAT_WS(',', vch_ci, ni_conectado) FROM USUARIOSVORDANES"
                                       " WHERE ni_codusuario = 10")),
                 QStringLiteral("1,1"));
    }

    void cambioObligatorioAbandonado()
    {
        Preparar(QStringLiteral("UPDATE USUARIOSVORDANES SET ni_debecambiarpass = 1 WHERE ni_codusuario = 10;"));
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        login->txtNombreUsuario->setText(QStringLiteral("ana"));
        login->txtClaveAcceso->setText(QStringLiteral("secreta1"));
        QTimer::singleShot(0, this, [&] {
            if (QWidget *cambio = QApplication::activeModalWidget()) {
                guion.responder(vbNo);
                cambio->close();
            }
        });
        QCOMPARE(login->Aceptar(), Resultado::Fin);
        QVERIFY(guion.terminado());
        QCOMPARE(
            guion.ultimo().texto,
            QStringLiteral("Debe cambiar la contraseña. Si desea salir del sistema TEVAN presiona el botón -No-."));
        QCOMPARE(Estado(), kInicial);
        QCOMPARE(principal.mostrada, 0);
    }

    void ingresoAutomatico_data()
    {
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QString>("acceso");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("fin");
        QTest::addColumn<QString>("estado");
        const QString sinCuenta =
            QStringLiteral("No se encontró la cuenta de ingreso automático en el archivo de configuración "
                           "(sección [Acceso], claves Usuario y Clave).\nIngrese el Nombre de Usuario y la Clave.");
        QTest::newRow("cuenta configurada")
            << "VRD"
            << "Usuario=ana\r\nClave=secreta1" << QStringList() << false << false << "0,0,1,1,0,0";
        QTest::newRow("sin la cuenta en la configuración") << "VRD"
                                                           << "" << QStringList{sinCuenta} << true << false << kInicial;
        QTest::newRow("clave configurada incorrecta")
            << "VRD"
            << "Usuario=ana\r\nClave=vieja" << QStringList{kIncorrecta} << true << false << "1,0,0,3,-,-";
        QTest::newRow("usuario configurado inexistente")
            << "VRD"
            << "Usuario=nadie\r\nClave=x"
            << QStringList{"Existe un error con los usuarios del sistema!\nPor favor Contactese con su administrador!"}
            << false << true << kInicial;
        // Longer than the box takes: refused before it could count as a failed attempt.
        QTest::newRow("clave configurada más larga que la caja")
            << "VRD"
            << "Usuario=ana\r\nClave=" + QString(31, QLatin1Char('x'))
            << QStringList{QStringLiteral("La clave de acceso no puede tener más de 30 caracteres.\nLa Clave de la "
                                          "sección [Acceso] del archivo de configuración no puede usarse; ingrese el "
                                          "Nombre de Usuario y la Clave.")}
            << true << false << kInicial;
        QTest::newRow("otro perfil: se escribe")
            << "vrd"
            << "Usuario=ana\r\nClave=secreta1" << QStringList() << true << false << kInicial;
    }

    void ingresoAutomatico()
    {
        QFETCH(QString, perfil);
        QFETCH(QString, acceso);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, visible);
        QFETCH(bool, fin);
        QFETCH(QString, estado);
        Preparar();
        m_base->escribirConfig(perfil, acceso.isEmpty() ? QString() : QStringLiteral("\r\n[Acceso]\r\n") + acceso);
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        int presentacionCerrada = 0;
        MostrarLogin([&] { ++presentacionCerrada; });
        frmLogin *login = LoginAbierto();
        QVERIFY(login);
        // A window shown for typing lets the splash go once it is active.
        QTRY_COMPARE(presentacionCerrada, 1);
        QCOMPARE(Valores().strPerfilInstalacion, perfil);
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(login->isVisible(), visible);
        QCOMPARE(guion.terminado(), fin);
        QCOMPARE(Estado(), estado);
        const bool exito = estado != kInicial && !visible;
        QCOMPARE(principal.mostrada, exito ? 1 : 0);
        if (exito)
            QCOMPARE(CargadorAbierto()->strNombreUsuarioLogin, QStringLiteral("ana"));
        // The configured password never stays in a window that is shown.
        if (visible)
            QVERIFY(login->txtClaveAcceso->text().isEmpty());
    }

    void conexionFallida_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("comienzo");
        QTest::addColumn<bool>("fin");
        QTest::addColumn<bool>("visible");
        const QString base = m_base->cadenaConexion();
        const DatosConexion d = LeerCadenaConexion(base);
        QTest::newRow("sin cadena de conexión")
            << QString() << "No se ha especificado el parámetro de configuración de los Componentes del Sistema"
            << false << true;
        QTest::newRow("base inexistente")
            << QString(base).replace(d.base, QStringLiteral("vrdtest_noexiste"))
            << "La Base de Datos VORDANES no ha sido instalada correctamente en el Servidor\n"
            << true << false;
        QTest::newRow("servidor equivocado")
            << QStringLiteral("Driver=QMYSQL;Server=127.0.0.2;Port=1;Charset=utf8mb4;Database=%1;Uid=%2;Pwd=%3")
                   .arg(d.base, d.usuario, d.clave)
            << "La IP 127.0.0.2 del Servidor ha sido mal Ingresada en la Instalacion\n"
            << true << false;
        QTest::newRow("servicio detenido") << QString(base).replace(d.socket, QStringLiteral("/nonexistent/vrd.sock"))
                                           << "El sistema ha encontrado uno o varios errores\nPor favor chequee si:\n"
                                              "El Servicio MySQL esta ejecutandose\n"
                                           << true << false;
    }

    void conexionFallida()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, comienzo);
        QFETCH(bool, fin);
        QFETCH(bool, visible);
        EscribirConfig("[Contador]\r\nValor=VRD\r\n\r\n[Base]\r\nRuta=" + ruta.toLatin1() +
                       "\r\n\r\n[Acceso]\r\nUsuario=ana\r\nClave=secreta1\r\n");
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        int presentacionCerrada = 0;
        MostrarLogin([&] { ++presentacionCerrada; });
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().texto.startsWith(comienzo), qPrintable(guion.ultimo().texto));
        QCOMPARE(guion.terminado(), fin);
        QCOMPARE(LoginAbierto()->isVisible(), visible);
        // The splash stays until the program ends; nobody signs in.
        QCOMPARE(presentacionCerrada, 0);
        QCOMPARE(principal.mostrada, 0);
    }

    void cerrarTerminaSoloSiSePuede()
    {
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        QVERIFY(login->bHabilitarAceptar);
        login->bHabilitarAceptar = false;
        login->cmdCerrar->click();
        QVERIFY(!guion.terminado());
        QVERIFY(login->isVisible());
        login->bHabilitarAceptar = true;
        login->cmdCerrar->click();
        QVERIFY(guion.terminado());
        QVERIFY(!login->isVisible());
    }

    // The sign-in by keys: the clerk types the name and the password, then
    // Tab and Space to tick "Cambiar Clave", which stands on the row below
    // the password, before the buttons. Tab from the password reaches that
    // box first; it does not land on Aceptar, where the Space meant for the
    // box signs in without the change asked for.
    void cambiarClavePorTabAntesDeAceptar()
    {
        prueba::PrincipalDePrueba principal;
        prueba::GuionMensajes guion;
        frmLogin *login = Abrir();
        QVERIFY(login->chkCambiarClave->isEnabled() && login->chkCambiarClave->isVisible());
        QApplication::setActiveWindow(login);
        login->txtClaveAcceso->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(login->txtClaveAcceso, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget *foco = QApplication::focusWidget();
        const QString nombre = foco ? QString::fromLatin1(foco->metaObject()->className()) + QLatin1Char(' ') +
                                          foco->objectName() + QStringLiteral(" \"") +
                                          (qobject_cast<QAbstractButton *>(foco)
                                               ? qobject_cast<QAbstractButton *>(foco)->text()
                                               : QString()) +
                                          QLatin1Char('"')
                                    : QStringLiteral("(nothing)");
        login->bHabilitarAceptar = true;
        login->cmdCerrar->click();
        QVERIFY2(foco == login->chkCambiarClave,
                 qPrintable(QStringLiteral("Tab from the password goes to ") + nombre));
    }
};

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    if (qEnvironmentVariableIsSet(kVariablePuesto))
        return IngresoDeOtroPuesto();
    TestSegLogin prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}
#include "test_seg_login.moc"

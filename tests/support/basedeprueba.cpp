/*
 * Builds a database for a test program on the test server and points the program's configuration
 * at it. The constructor reads the server's settings from an environment file, recreates the
 * database through the mariadb client, writes the configuration into a temporary folder and makes
 * that the program folder. A step that fails leaves its text in m_error, which ok() reports. Tests
 * read back through the program's own Conexion or a plain Qt connection. The scoped helpers undo
 * in their destructors what they changed, so those holding a BaseDePrueba must end before it.
 */
#include "tests/support/basedeprueba.h"

#include "core/conexion.h"
#include "core/config.h"
#include "tests/support/asignacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextStream>

namespace vrd::prueba {

QString CarpetaFuentes()
{
    return QStringLiteral(VRD_SOURCE_DIR);
}

QString ValorUnico(Conexion &conexion, const QString &sql)
{
    const RecordsetPtr rs = conexion.Execute(sql);
    return rs->Eof() ? QStringLiteral("<ninguna>") : rs->Fields(0).Texto();
}

// The markers keep NULL, an empty text and a missing row apart: 5, NULL and 'P5' read as
// "5|<nulo>|P5". A "|" inside a value is not escaped.
QString FilaComoTexto(Conexion &conexion, const QString &sql, const QVariantList &parametros)
{
    const RecordsetPtr rs = conexion.Execute(sql, parametros);
    if (rs->Eof())
        return QStringLiteral("<ninguna>");
    QStringList partes;
    for (int i = 0; i < rs->FieldCount(); ++i)
        partes << (rs->Fields(i).IsNull() ? QStringLiteral("<nulo>") : rs->Fields(i).Texto());
    return partes.join(QLatin1Char('|'));
}

namespace {
// Sets *error only when the file cannot be opened; a key it lacks simply reads as empty later.
QMap<QString, QString> LeerEntorno(QString *error)
{
    QString ruta = qEnvironmentVariable("VRD_DB_ENV");
    if (ruta.isEmpty())
        ruta = CarpetaFuentes() + QStringLiteral("/.local/db-test/conexion.env");
    QMap<QString, QString> valores;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no test database server: %1 is missing (run ./test.sh, or "
                                "VRD_DB_INSTANCE=test scripts/db.sh setup)")
                     .arg(ruta);
        return valores;
    }
    for (const QByteArray &linea : f.readAll().split('\n')) {
        const int igual = linea.indexOf('=');
        // Splits at the first "=", so a value may hold more of them: "A=b=c" gives A the value
        // "b=c". Lines with no "=" or with one at the start are skipped.
        if (igual > 0)
            valores.insert(QString::fromUtf8(linea.left(igual)), QString::fromUtf8(linea.mid(igual + 1)).trimmed());
    }
    return valores;
}
} // namespace

BaseDePrueba::BaseDePrueba(const QString &nombre, OpcionesBase opciones)
    : m_base(QStringLiteral("vrdtest_") + nombre), m_opciones(std::move(opciones)),
      m_carpeta(std::make_unique<QTemporaryDir>())
{
    const auto env = LeerEntorno(&m_error);
    if (!m_error.isEmpty())
        return;
    m_socket = env.value(QStringLiteral("VRD_DB_SOCKET"));
    m_puerto = env.value(QStringLiteral("VRD_DB_PORT"));
    m_usuario = env.value(QStringLiteral("VRD_DB_USER"));
    m_clave = env.value(QStringLiteral("VRD_DB_PASSWORD"));
    // One arg() call with all five values fills the places in a single pass, so a "%1" inside the
    // password is not taken for a place.
    m_cadena =
        QStringLiteral("Driver=QMYSQL;Server=127.0.0.1;Port=%1;Socket=%2;Charset=utf8mb4;Database=%3;Uid=%4;Pwd=%5")
            .arg(m_puerto, m_socket, m_base, m_usuario, m_clave);
    // The configuration comes after this because recrear() clears m_error; a failed write of the
    // file then still shows in ok().
    if (!recrear())
        return;
    escribirConfig(m_opciones.perfil);
    FijarCarpetaPrograma(m_carpeta->path());
}

BaseDePrueba::~BaseDePrueba()
{
    // Runs before the members go, so the program stops using the folder before m_carpeta deletes
    // it. The database stays on the server until a later recrear() under the same name drops it.
    FijarCarpetaPrograma(QString());
}

QString BaseDePrueba::cadenaSinServidor() const
{
    // Works on a copy, so m_cadena keeps the real socket for when the configuration is written
    // back.
    return QString(m_cadena).replace(QStringLiteral("Socket=") + m_socket,
                                     QStringLiteral("Socket=/nonexistent/vrd.sock"));
}

ConfigSinServidor::ConfigSinServidor(BaseDePrueba &base, QString perfil) : m_base(base), m_perfil(std::move(perfil))
{
    m_base.escribirConfig(m_perfil, QString(), m_base.cadenaSinServidor());
}

ConfigSinServidor::~ConfigSinServidor()
{
    m_base.escribirConfig(m_perfil);
}

void CasosSinRespuesta()
{
    QTest::addColumn<bool>("conexion");
    QTest::newRow("servidor ausente") << true;
    QTest::newRow("sentencia fallida") << false;
}

// servidorAusente wins over tabla: the table is then left alone. Otherwise "RED" becomes
// "RED_FUERA", and m_ok tells whether the rename worked.
SinRespuesta::SinRespuesta(BaseDePrueba &base, bool servidorAusente, QString tabla)
    : m_base(base), m_tabla(std::move(tabla))
{
    if (servidorAusente)
        m_sinServidor.emplace(m_base);
    else if (!m_tabla.isEmpty())
        m_ok = m_base.ejecutarSql(QStringLiteral("RENAME TABLE %1 TO %1_FUERA").arg(m_tabla));
}

SinRespuesta::~SinRespuesta()
{
    // Renames back only what the constructor renamed. When the server was away instead,
    // m_sinServidor restores the configuration as it is destroyed, after this body.
    if (!m_sinServidor && !m_tabla.isEmpty() && m_ok)
        m_base.ejecutarSql(QStringLiteral("RENAME TABLE %1_FUERA TO %1").arg(m_tabla));
}

void BaseDePrueba::escribirConfig(const QString &perfil, const QString &lineasExtra)
{
    escribirConfig(perfil, lineasExtra, m_cadena);
}

void BaseDePrueba::escribirConfig(const QString &perfil, const QString &lineasExtra, const QString &cadena)
{
    QDir(m_carpeta->path()).mkpath(QStringLiteral("Aplicacion Distribucion"));
    QFile f(m_carpeta->path() + QStringLiteral("/Aplicacion Distribucion/RuriVodizeConfig.ini"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("cannot write the configuration file");
        return;
    }
    QByteArray texto =
        "[Contador]\r\nValor=" + perfil.toLatin1() + "\r\n\r\n[Base]\r\nRuta=" + cadena.toLatin1() + "\r\n";
    // [Base] is the last section written, so the extra lines fall under it.
    if (!lineasExtra.isEmpty())
        texto += lineasExtra.toLatin1() + "\r\n";
    f.write(texto);
}

bool BaseDePrueba::cliente(const QStringList &argumentos, const QByteArray &entrada)
{
    // Another program changes tables: the column lists this one read may be old.
    Conexion::OlvidarTodosLosCampos();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), m_clave);
    p.setProcessEnvironment(env);
    // The client accepts --no-defaults only as its first argument; it keeps the option files of
    // whoever runs the tests from changing the connection.
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + m_socket,
                     QStringLiteral("-u") + m_usuario, QStringLiteral("--default-character-set=utf8mb4")};
    args += argumentos;
    p.start(QStringLiteral("mariadb"), args);
    if (!p.waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start the mariadb client");
        return false;
    }
    p.write(entrada);
    // The client reads statements until its input ends; left open, it would go on waiting for
    // more.
    p.closeWriteChannel();
    p.waitForFinished(300000);
    // Reading from a pipe, the client stops at the first statement that fails, with a non-zero
    // exit code. The statements before it have already run.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QString::fromUtf8(p.readAllStandardError());
        QTextStream(stderr) << "test database: " << m_error << Qt::endl;
        return false;
    }
    return true;
}

bool BaseDePrueba::cargarArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read ") + ruta;
        return false;
    }
    return cliente({m_base}, f.readAll());
}

bool BaseDePrueba::recrear()
{
    m_error.clear();
    const QByteArray crear = "DROP DATABASE IF EXISTS `" + m_base.toLatin1() + "`; CREATE DATABASE `" +
                             m_base.toLatin1() + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_spanish_ci;";
    // No database is named here, since it may not exist yet; the loads below name it.
    if (!cliente({}, crear))
        return false;
    if (!cargarArchivo(CarpetaFuentes() + QStringLiteral("/db/schema.sql")))
        return false;
    if (m_opciones.conSeed && !cargarArchivo(CarpetaFuentes() + QStringLiteral("/db/seed.sql")))
        return false;
    // The working assignment every test starts from names provider 5 and its
    // point of care 1; a service saved there holds both alive.
    if (m_opciones.conSeed && !cliente({m_base}, QByteArray(prueba::kAsignacionUsuario1)))
        return false;
    return true;
}

// A failed open shows as isOpen() false on the handle returned. Using a name again replaces the
// earlier connection of that name.
QSqlDatabase BaseDePrueba::abrirQt(const QString &nombreConexion) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombreConexion);
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + m_socket);
    db.setDatabaseName(m_base);
    db.setUserName(m_usuario);
    db.setPassword(m_clave);
    db.open();
    return db;
}

// Searches the lines of SHOW CREATE TABLE, whose second field is the statement. The closing
// backtick in the match keeps C_BOCA from finding `C_BOCA_ATENCION`. A line "`N_ACTIVO` int NOT
// NULL," comes back without its comma; an unknown column gives an empty string.
QString BaseDePrueba::definicionColumna(const QString &tabla, const QString &columna) const
{
    const QVariantList f = fila(QStringLiteral("SHOW CREATE TABLE ") + tabla);
    for (QString linea : f.value(1).toString().split(QLatin1Char('\n'))) {
        linea = linea.trimmed();
        if (linea.startsWith(QLatin1Char('`') + columna + QLatin1Char('`'), Qt::CaseInsensitive))
            return linea.endsWith(QLatin1Char(',')) ? linea.chopped(1) : linea;
    }
    return QString();
}

QVariantList BaseDePrueba::fila(const QString &sql, const QVariantList &parametros) const
{
    // The name is fixed, so two of these reads must not overlap.
    const QString nombre = QStringLiteral("fila_de_prueba");
    QVariantList valores;
    {
        QSqlDatabase db = abrirQt(nombre);
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &v : parametros)
            q.addBindValue(v);
        // A read that did not run fails the test: taken for "no row", it
        // would pass a check that expects none and hide why another failed.
        if (!q.exec())
            QTest::qFail(
                qPrintable(QStringLiteral("test database read failed: %1 (%2)").arg(q.lastError().text(), sql)),
                __FILE__, __LINE__);
        else if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                valores << q.value(i);
    }
    // The block above ends first so that db and q are gone: Qt wants no handle or query left on a
    // connection when it is removed.
    QSqlDatabase::removeDatabase(nombre);
    return valores;
}

bool BaseDePrueba::ejecutarSql(const QString &sql)
{
    return cliente({m_base}, sql.toUtf8());
}

QStringList ArgumentosAdministrador()
{
    QString env = qEnvironmentVariable("VRD_DB_ENV");
    if (env.isEmpty())
        env = CarpetaFuentes() + QStringLiteral("/.local/db-test/conexion.env");
    // The administrator's settings are looked for beside whichever environment file is in use:
    // /x/conexion.env leads to /x/my.cnf.
    const QString cnf = QFileInfo(env).dir().filePath(QStringLiteral("my.cnf"));
    if (!QFileInfo::exists(cnf))
        return {};
    // Like --no-defaults, --defaults-file must come first, so callers append their own arguments
    // after these.
    return {QStringLiteral("--defaults-file=") + cnf, QStringLiteral("-uroot")};
}

bool Administrar(const QString &sql, QString *salida, QString *error)
{
    const QStringList admin = ArgumentosAdministrador();
    if (admin.isEmpty()) {
        *error = QStringLiteral("no administrator client for the test database server (VRD_DB_ENV)");
        return false;
    }
    QProcess p;
    // -N drops the column names and -B prints plain tab-separated rows, so a SELECT of one value
    // leaves just that value in *salida.
    p.start(QStringLiteral("mariadb"),
            admin + QStringList{QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"), sql});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError()).trimmed();
        // A client that never started has written no complaint, so a text is supplied; *error is
        // never empty after a failure.
        if (error->isEmpty())
            *error = QStringLiteral("the mariadb client did not run");
        return false;
    }
    *salida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return true;
}

AjusteGlobal::AjusteGlobal(const QString &variable, const QString &valor) : m_variable(variable)
{
    // The old value is read before the new one is set, and kept in m_anterior only if both worked.
    // An empty m_anterior thus tells the destructor to restore nothing. With 151 in place and 10
    // asked for, 151 is kept and set again at the end. valor goes into the statement as given.
    QString anterior, nada;
    if (Administrar(QStringLiteral("SELECT @@GLOBAL.") + variable, &anterior, &m_error) &&
        Administrar(QStringLiteral("SET GLOBAL %1 = %2").arg(variable, valor), &nada, &m_error))
        m_anterior = anterior;
}

AjusteGlobal::~AjusteGlobal()
{
    QString nada, error;
    // A destructor has no result to return, so a failed restore is told on stderr; the server then
    // keeps the test's value.
    if (!m_anterior.isEmpty() &&
        !Administrar(QStringLiteral("SET GLOBAL %1 = %2").arg(m_variable, m_anterior), &nada, &error))
        QTextStream(stderr) << "test database: " << m_variable << " not set back: " << error << Qt::endl;
}

} // namespace vrd::prueba

/*
 * Checks the user and group gateways, UsuarioTevan and GrupoTevan, against a real database,
 * comparing both the SQL text they send and the row that results. The tables are created once, and
 * each test then puts the same small set of rows back, so tests do not depend on one another. A
 * test fills a gateway's public fields (connection, table, condition, bound values, properties),
 * calls one method and reads the row back as text. Properties carry no column names in most tests:
 * they are matched to the table's columns by position, so the column order in the script is part
 * of what is tested. Refused or failed calls are counted through a message script, which also
 * gives the error number.
 */
#include "core/pasarela.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QtTest>

using namespace vrd;

namespace {
// The security tables in their physical column order.
const char *const kTablas = R"(
SET FOREIGN_KEY_CHECKS = 0;
DROP TABLE IF EXISTS USUARIOSVORDANES, GRUPOSUSER, REL_USUARIOS_GRUPOSUSER, REL_USUARIOS_FUNCIONES;
SET FOREIGN_KEY_CHECKS = 1;
CREATE TABLE USUARIOSVORDANES (
  ni_codusuario INT NOT NULL PRIMARY KEY, vch_username VARCHAR(15), ni_default INT DEFAULT 0,
  vch_apellidonombre VARCHAR(30), ch_codtipoidentidad CHAR(3), vch_ci VARCHAR(20),
  vch_password VARCHAR(30) COLLATE utf8mb4_bin, da_fechaalta DATE, da_fechacambiopass DATE,
  da_fechaprimerlog DATE, da_fechaultimolog DATE, ni_cantlogs INT DEFAULT 0, ni_debecambiarpass INT DEFAULT 0,
  ni_nocambiarpass INT DEFAULT 0, ni_novencepass INT DEFAULT 0, ni_cuentadeshab INT DEFAULT 0,
  ni_cuentabloqueada INT DEFAULT 0, ni_permisospropios INT DEFAULT 0, ni_conectado INT DEFAULT 0,
  vch_nroip VARCHAR(15), ni_estado INT DEFAULT 3, ni_activo INT DEFAULT 1, DA_TIMESTAMP DATE);
CREATE TABLE GRUPOSUSER (
  ni_codgrupouser INT NOT NULL PRIMARY KEY, vch_gruponame VARCHAR(15), ni_default INT DEFAULT 0,
  vch_descripcion VARCHAR(30), ni_cuentadeshab INT DEFAULT 0, ni_activo INT DEFAULT 1, DA_TIMESTAMP DATE);
CREATE TABLE REL_USUARIOS_GRUPOSUSER (
  ni_codusuario INT NOT NULL, ni_codgrupouser INT NOT NULL, ni_activo INT DEFAULT 1, DA_TIMESTAMP DATE,
  PRIMARY KEY (ni_codusuario, ni_codgrupouser));
CREATE TABLE REL_USUARIOS_FUNCIONES (
  ni_codusuario INT NOT NULL, ni_codfuncion INT NOT NULL, ni_permisofuncionuser INT, ni_accionnuevo INT,
  ni_accioneliminar INT, ni_accioneditar INT, ni_accionbuscar INT, ni_accionimprimir INT, ni_accionexportar INT,
  ni_accionimportar INT, ni_accionejecutar INT, ni_activo INT, DA_TIMESTAMP DATE,
  PRIMARY KEY (ni_codusuario, ni_codfuncion));
DROP TABLE IF EXISTS rel_fecha;
CREATE TABLE rel_fecha (a INT NOT NULL, b INT NOT NULL, activo INT, momento DATETIME NULL, nota VARCHAR(10),
  PRIMARY KEY (a, b));
)";

using prueba::NumeroDeError;
} // namespace

// The helpers stay outside the slots section because QtTest runs each private slot as a test. The
// database, the connection and today's date are shared by the tests, while gateways are local to
// each test, so no condition or property list carries over.
class TestPasarelaSeguridad : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Declared after m_base, so it is destroyed first even when cleanupTestCase has not reset it:
    // the connection goes before the database object it was opened from.
    std::unique_ptr<Conexion> m_con;
    // The server's current date as the connection renders it, not the local clock's, because the
    // dates compared with it are written by the server's curdate().
    QString m_hoy;

    // Reads a row back as one line of text with columns split by bars. NULL shows as <nulo>, an
    // empty string as nothing between two bars, and dates come day first: the stored 2020-01-02
    // reads 02/01/2020. The three arguments are joined into the SQL as they are, so they must be
    // valid SQL text, and each condition used here picks a single row.
    QString Columnas(const QString &tabla, const QString &columnas, const QString &condicion)
    {
        return prueba::FilaComoTexto(*m_con, QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + tabla +
                                                 QStringLiteral(" WHERE ") + condicion);
    }

    // Empties the five tables and writes the starting rows that the expected texts rely on. User 7
    // has every sign-in column filled, so a column changed by mistake shows up; user 8 is the
    // bystander or a plain target. Changing a value here means changing the expected rows below.
    // GRUPOSUSER is left empty on purpose of the Maximo check.
    void Reponer()
    {
        // A failed QVERIFY returns only from this helper: the test is marked as failed, but the
        // slot that called it goes on.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM USUARIOSVORDANES; DELETE FROM GRUPOSUSER; DELETE FROM REL_USUARIOS_GRUPOSUSER;"
                           "DELETE FROM REL_USUARIOS_FUNCIONES; DELETE FROM rel_fecha;"
                           "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, vch_password, da_fechaprimerlog,"
                           " da_fechaultimolog, ni_cantlogs, ni_conectado, vch_nroip, ni_estado, ni_cuentabloqueada)"
                           " VALUES (7, 'siete', 'vieja', '2020-01-01', '2020-01-02', 2, 1, '1.2.3.4', 1, 1),"
                           " (8, 'ocho', 'otra', NULL, NULL, 0, 0, '', 3, 0);"
                           "INSERT INTO REL_USUARIOS_GRUPOSUSER VALUES (7, 2, 0, '2020-01-01');"
                           "INSERT INTO REL_USUARIOS_FUNCIONES VALUES (7, 14001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL);"
                           "INSERT INTO rel_fecha VALUES (1, 1, 0, '2020-01-01 10:00:00', 'n');")));
    }

private Q_SLOTS:
    // QtTest runs this once before the tests and skips them all if a check in it fails, so no test
    // runs without its tables.
    void initTestCase()
    {
        // The gateways put this text straight into their SQL, as in "da_fechaultimolog =
        // curdate()". It has to be set before any of them builds a statement, and the expected SET
        // texts below repeat it literally.
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("pasarela_seguridad"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(kTablas)));
        m_con = AbrirConexion(m_base->cadenaConexion());
        m_hoy = m_con->Execute(QStringLiteral("SELECT curdate()"))->Fields(0).Texto();
    }

    // Closes the connection before letting go of the database object. QtTest also calls this after
    // a failed initTestCase, where resetting an empty pointer does nothing.
    void cleanupTestCase()
    {
        m_con.reset();
        m_base.reset();
    }

    // Insertar works out the key itself as the highest one plus 1, puts it at the front of the
    // property list and matches the rest to the following columns. Empty values are left out of
    // the statement, so those columns take their defaults.
    void insertarPoneLaClaveYDejaFueraLosVacios()
    {
        Reponer();
        // Makes 41 the highest key, above the seeded 7 and 8, so the next insert must get 42.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO USUARIOSVORDANES (ni_codusuario) VALUES (41)")));
        prueba::GuionMensajes guion;
        UsuarioTevan u;
        u.conConexion = m_con.get();
        u.strTabla = QStringLiteral("USUARIOSVORDANES");
        u.strCampoCodigo = QStringLiteral("ni_codusuario");
        // By position after the key: "a" goes to vch_username, the empty text to ni_default and
        // "c" to vch_apellidonombre.
        u.propiedades = {QStringLiteral("a"), QStringLiteral(""), QStringLiteral("c")};
        QVERIFY(u.Insertar());
        QCOMPARE(u.propiedades,
                 (QVariantList{QStringLiteral("42"), QStringLiteral("a"), QStringLiteral(""), QStringLiteral("c")}));
        // Only the last statement is compared, since the gateway may send others first to find the
        // key and the columns. The empty value leaves neither a column nor a placeholder.
        QCOMPARE(
            u.SentenciasEnviadas().last().texto,
            QStringLiteral(
                "INSERT INTO USUARIOSVORDANES (`ni_codusuario`, `vch_username`, `vch_apellidonombre`) VALUES (?, ?, ?)"));
        // The 0 is the column's own default, not a value sent by the gateway.
        QCOMPARE(Columnas(QStringLiteral("USUARIOSVORDANES"),
                          QStringLiteral("vch_username, ni_default, vch_apellidonombre"),
                          QStringLiteral("ni_codusuario = 42")),
                 QStringLiteral("a|0|c"));

        // "null" is plain text: four letters in a text column, a failure in a numeric one.
        u.propiedades = {QStringLiteral("null")};
        // The previous insert left key 42 at the front of the list, so the list is set afresh
        // before each call. The highest key is now 42, which makes this row 43.
        QVERIFY(u.Insertar());
        QCOMPARE(Columnas(QStringLiteral("USUARIOSVORDANES"), QStringLiteral("vch_username"),
                          QStringLiteral("ni_codusuario = 43")),
                 QStringLiteral("null"));
        // Here "null" falls on ni_default, an INT column, so the insert fails with a conversion
        // error instead of storing NULL.
        u.propiedades = {QStringLiteral("x"), QStringLiteral("null")};
        QVERIFY(!u.Insertar());
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::ConversionDatos);
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("\r\nObjeto: clsUsuarioTevan\r\n")));
        // One message in total: the two successful inserts raised none.
        QCOMPARE(guion.cantidad(), 1);

        // Keys given by the caller, and a last empty value that adds nothing.
        u.strTabla = QStringLiteral("rel_usuarios_gruposuser"); // another letter case, the same table
        // The values start at the first column here: user 42, group 2, ni_activo 1, and an empty
        // DA_TIMESTAMP that is left out. The pair (42, 2) does not clash with the seeded (7, 2) in
        // the two-column primary key.
        u.propiedades = {QStringLiteral("42"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("")};
        QVERIFY(u.InsertarRelacion());
        QCOMPARE(Columnas(QStringLiteral("REL_USUARIOS_GRUPOSUSER"), QStringLiteral("ni_activo"),
                          QStringLiteral("ni_codusuario = 42 AND ni_codgrupouser = 2")),
                 QStringLiteral("1"));
    }

    // Modificar matches the properties from the second column on, so the key is never among the
    // values written. As with an insert, an empty value leaves its column out, which means the old
    // value stays.
    void modificarEmpiezaTrasLaClave()
    {
        Reponer();
        prueba::GuionMensajes guion;
        UsuarioTevan u;
        u.conConexion = m_con.get();
        u.strTabla = QStringLiteral("USUARIOSVORDANES");
        u.strCondicion = QStringLiteral("ni_codusuario = ?");
        // Bound to the condition's placeholder, which comes after those of the SET part: the
        // statement takes x, z and then 8.
        u.parametros = {8};
        u.propiedades = {QStringLiteral("x"), QStringLiteral(""), QStringLiteral("z")};
        QVERIFY(u.Modificar());
        QCOMPARE(
            u.SentenciasEnviadas().last().texto,
            QStringLiteral(
                "UPDATE USUARIOSVORDANES SET `vch_username` = ?, `vch_apellidonombre` = ? WHERE ni_codusuario = ?"));
        QCOMPARE(Columnas(QStringLiteral("USUARIOSVORDANES"),
                          QStringLiteral("ni_codusuario, vch_username, ni_default, vch_apellidonombre"),
                          QStringLiteral("ni_codusuario = 8")),
                 QStringLiteral("8|x|0|z"));

        // With all three values empty no column is left for the SET part.
        u.propiedades = {QStringLiteral(""), QStringLiteral(""), QStringLiteral("")};
        QVERIFY(!u.Modificar()); // nothing to write: refused, nothing sent (the column list is read already)
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::ArgumentoInvalido);
        // The earlier Modificar did send an update, so an empty list here also shows that the list
        // covers the latest call and does not build up.
        QVERIFY(u.SentenciasEnviadas().isEmpty());
        QCOMPARE(guion.cantidad(), 1);
    }

    // In the relation tables the first two columns form the key, so ModificarRelacion starts
    // matching at the third. A property list that included the keys would be shifted by two
    // columns.
    void modificarRelacionEmpiezaTrasLasDosClaves()
    {
        Reponer();
        GrupoTevan g;
        g.conConexion = m_con.get();
        g.strTabla = QStringLiteral("REL_USUARIOS_GRUPOSUSER");
        g.strCondicion = QStringLiteral("ni_codusuario = ? AND ni_codgrupouser = ?");
        g.parametros = {7, 2};
        // The single value lands on ni_activo. DA_TIMESTAMP has no value in the list and keeps its
        // seeded date.
        g.propiedades = {QStringLiteral("1")};
        QVERIFY(g.ModificarRelacion());
        QCOMPARE(
            g.SentenciasEnviadas().last().texto,
            QStringLiteral(
                "UPDATE REL_USUARIOS_GRUPOSUSER SET `ni_activo` = ? WHERE ni_codusuario = ? AND ni_codgrupouser = ?"));
        QCOMPARE(Columnas(QStringLiteral("REL_USUARIOS_GRUPOSUSER"), QStringLiteral("*"),
                          QStringLiteral("ni_codusuario = 7")),
                 QStringLiteral("7|2|1|01/01/2020"));

        // The grant row: permitted flag, eight action flags and the active flag from position 2 on.
        UsuarioTevan u;
        u.conConexion = m_con.get();
        u.strTabla = QStringLiteral("REL_USUARIOS_FUNCIONES");
        u.strCondicion = QStringLiteral("ni_codusuario = ? AND ni_codfuncion = ?");
        u.parametros = {7, 14001};
        // Ten values fill positions 2 to 11, counting from 0. DA_TIMESTAMP at position 12 gets
        // none and stays NULL.
        u.propiedades = ValoresDeTextos({"1", "1", "0", "1", "1", "0", "0", "0", "1", "1"});
        QVERIFY(u.ModificarRelacion());
        QCOMPARE(Columnas(QStringLiteral("REL_USUARIOS_FUNCIONES"), QStringLiteral("*"),
                          QStringLiteral("ni_codusuario = 7")),
                 QStringLiteral("7|14001|1|1|0|1|1|0|0|0|1|1|<nulo>"));

        // An empty value empties a date-time column and leaves any other column as it was.
        u.strTabla = QStringLiteral("rel_fecha");
        u.strCondicion = QStringLiteral("a = 1 AND b = 1");
        // The new condition has its keys written in and no placeholder, so the values 7 and 14001
        // from the step before must go.
        u.parametros.clear();
        // The names follow the column order after the keys a and b. Both momento and nota receive
        // an empty text, but only momento becomes NULL; nota keeps its seeded "n".
        u.propiedades = FilaEscrita::Con({{QStringLiteral("activo"), QStringLiteral("1")},
                                   {QStringLiteral("momento"), QStringLiteral("")},
                                   {QStringLiteral("nota"), QStringLiteral("")}});
        QVERIFY(u.ModificarRelacion());
        QCOMPARE(Columnas(QStringLiteral("rel_fecha"), QStringLiteral("*"), QStringLiteral("a = 1")),
                 QStringLiteral("1|1|1|<nulo>|n"));
    }

    // Takes a group through insert, logical delete and count, then compares how the two gateways
    // build a select when there is no table name.
    void gruposYSeleccion()
    {
        Reponer();
        prueba::GuionMensajes guion;
        GrupoTevan g;
        g.conConexion = m_con.get();
        g.strTabla = QStringLiteral("GRUPOSUSER");
        g.strCampoCodigo = QStringLiteral("ni_codgrupouser");
        // An empty table gives 0, so the first group inserted below gets key 1.
        QCOMPARE(g.Maximo(), 0);
        g.propiedades = ValoresDeTextos({"admin", "0", "Administradores", "0", "1"});
        QVERIFY(g.Insertar());
        // The five values given plus the key placed in front.
        QCOMPARE(g.propiedades.size(), 6);
        QCOMPARE(Columnas(QStringLiteral("GRUPOSUSER"), QStringLiteral("*"), QStringLiteral("ni_codgrupouser = 1")),
                 QStringLiteral("1|admin|0|Administradores|0|1|<nulo>"));

        g.strCondicion = QStringLiteral("ni_codgrupouser = ?");
        g.parametros = {1};
        // Eliminar keeps the row: it sets ni_activo to 0 and stamps DA_TIMESTAMP with the server's
        // date.
        QVERIFY(g.Eliminar());
        QCOMPARE(Columnas(QStringLiteral("GRUPOSUSER"), QStringLiteral("NI_ACTIVO, DA_TIMESTAMP"),
                          QStringLiteral("ni_codgrupouser = 1")),
                 QStringLiteral("0|") + m_hoy);
        // The deleted group is still counted, because the count applies the condition it is given
        // and does not filter on ni_activo.
        QCOMPARE(g.CantRegistrosC(QStringLiteral("vch_gruponame = ?"), {QStringLiteral("admin")}), 1);

        // The server date through a select without FROM: the user gateway has it, the group one does not.
        UsuarioTevan u;
        u.conConexion = m_con.get();
        u.strCamposTabla = Valores().strFuncionFechaSql;
        // strTabla was never set on this gateway, and that is what makes it leave out FROM.
        QVERIFY(u.Seleccion());
        QCOMPARE(u.SentenciasEnviadas().last().texto, QStringLiteral("SELECT curdate()"));
        QCOMPARE(u.regCampos->Fields(0).Texto(), m_hoy);
        // A single space is not an empty name: FROM is added, which gives two spaces at the end of
        // the text, and the server rejects the statement. The failed select also drops the
        // recordset of the earlier one.
        u.strTabla = QStringLiteral(" ");
        QVERIFY(!u.Seleccion());
        QCOMPARE(u.SentenciasEnviadas().last().texto, QStringLiteral("SELECT curdate() FROM  "));
        QVERIFY(!u.regCampos);

        g.strTabla.clear();
        g.strCamposTabla = Valores().strFuncionFechaSql;
        g.strCondicion.clear();
        g.parametros.clear();
        // The group gateway adds FROM even with an empty table name, so the same request fails
        // here.
        QVERIFY(!g.Seleccion());
        QCOMPARE(g.SentenciasEnviadas().last().texto, QStringLiteral("SELECT curdate() FROM "));
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("\r\nObjeto: clsGrupoTevan\r\n")));
        // One message from the user gateway's failed select and one from the group's.
        QCOMPARE(guion.cantidad(), 2);

        // With strError set every method of these two answers silently.
        g.strError = QStringLiteral("x");
        QVERIFY(!g.Seleccion());
        QVERIFY(!g.Insertar());
        QCOMPARE(guion.cantidad(), 2);
    }

    // The sign-in state updates, every value bound, on user 7 only.
    void estadoDeIngreso_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QVariant>("argumento");
        QTest::addColumn<QString>("set");
        // Ten columns in the order primer log, último log, cantlogs, conectado, nroip, estado,
        // bloqueada, password, activo, cambio de pass. Parts that a method does not set must match
        // the row seeded for user 7.
        QTest::addColumn<QString>("estado"); // the columns read in estadoDeIngreso, HOY for the server's date
        // Argument 1 also writes the first sign-in date. The account stays blocked (the 1 after
        // ni_estado), since signing in does not touch that column.
        QTest::newRow("primer ingreso")
            << "ActualizarLogin" << QVariant(1)
            << "da_fechaprimerlog = curdate(), da_fechaultimolog = curdate(), ni_cantlogs = ?, ni_conectado = ?, vch_nroip = ?, ni_estado = ?"
            << "HOY|HOY|0|1||1|1|vieja|1|<nulo>";
        // Argument 2 leaves the first sign-in date at its seeded value.
        QTest::newRow("otro ingreso")
            << "ActualizarLogin" << QVariant(2)
            << "da_fechaultimolog = curdate(), ni_cantlogs = ?, ni_conectado = ?, vch_nroip = ?, ni_estado = ?"
            << "01/01/2020|HOY|0|1||1|1|vieja|1|<nulo>";
        // Signing out clears the count, the connected flag and the address and sets ni_estado to
        // 3, but keeps both dates.
        QTest::newRow("salida") << "ActualizarLogout" << QVariant()
                                << "ni_cantlogs = ?, ni_conectado = ?, vch_nroip = ?, ni_estado = ?"
                                << "01/01/2020|02/01/2020|0|0||3|1|vieja|1|<nulo>";
        QTest::newRow("clave incorrecta") << "ActualizarClaveIncorrecta" << QVariant(3) << "ni_cantlogs = ?"
                                          << "01/01/2020|02/01/2020|3|1|1.2.3.4|1|1|vieja|1|<nulo>";
        // The count is stored as given, not added to: the seeded 2 becomes -1, not 1.
        QTest::newRow("cuenta negativa") << "ActualizarClaveIncorrecta" << QVariant(-1) << "ni_cantlogs = ?"
                                         << "01/01/2020|02/01/2020|-1|1|1.2.3.4|1|1|vieja|1|<nulo>";
        // User 7 is seeded as blocked, so the row does not change; the method must still report
        // success and send its update.
        QTest::newRow("bloqueo") << "ActualizarCuentaBloqueada" << QVariant() << "ni_cuentabloqueada = ?"
                                 << "01/01/2020|02/01/2020|2|1|1.2.3.4|1|1|vieja|1|<nulo>";
        // Unblocking also sets the count back to 0, while the connected flag and the address
        // remain.
        QTest::newRow("desbloqueo deja la conexion")
            << "ActualizarCuentaDesbloqueada" << QVariant() << "ni_cuentabloqueada = ?, ni_cantlogs = ?"
            << "01/01/2020|02/01/2020|0|1|1.2.3.4|1|0|vieja|1|<nulo>";
        QTest::newRow("estado") << "ActualizarEstado" << QVariant(2) << "ni_estado = ?"
                                << "01/01/2020|02/01/2020|2|1|1.2.3.4|2|1|vieja|1|<nulo>";
        QTest::newRow("mensaje leido") << "ActualizarMensajeLeido" << QVariant(2) << "ni_estado = ?"
                                       << "01/01/2020|02/01/2020|2|1|1.2.3.4|2|1|vieja|1|<nulo>";
        QTest::newRow("favorito 0 desactiva") << "ActualizarFavorito" << QVariant(0) << "ni_activo = ?"
                                              << "01/01/2020|02/01/2020|2|1|1.2.3.4|1|1|vieja|0|<nulo>";
        QTest::newRow("direccion") << "ActualizarIP" << QVariant(QStringLiteral("10.0.0.1")) << "vch_nroip = ?"
                                   << "01/01/2020|02/01/2020|2|1|10.0.0.1|1|1|vieja|1|<nulo>";
        // The C++ literal holds a backslash followed by the letter r, not a carriage return. As a
        // bound value it must reach the column exactly as typed.
        QTest::newRow("contrasena con comilla, barra y separador")
            << "ActualizarContrasena" << QVariant(QStringLiteral("O'B\\r¤ñ"))
            << "vch_password = ?, da_fechacambiopass = curdate()"
            << "01/01/2020|02/01/2020|2|1|1.2.3.4|1|1|O'B\\r¤ñ|1|HOY";
        // Unlike Modificar, which skips empty values, this method stores the empty text and still
        // stamps the change date.
        QTest::newRow("contrasena vacia") << "ActualizarContrasena" << QVariant(QStringLiteral(""))
                                          << "vch_password = ?, da_fechacambiopass = curdate()"
                                          << "01/01/2020|02/01/2020|2|1|1.2.3.4|1|1||1|HOY";
    }

    // Runs once for each data row: restores the tables, calls the named method on user 7, then
    // checks the statement, its bound values and the resulting rows.
    void estadoDeIngreso()
    {
        QFETCH(QString, metodo);
        QFETCH(QVariant, argumento);
        QFETCH(QString, set);
        QFETCH(QString, estado);
        Reponer();
        prueba::GuionMensajes guion;
        UsuarioTevan u;
        u.conConexion = m_con.get();
        u.strTabla = QStringLiteral("USUARIOSVORDANES");
        u.strCondicion = QStringLiteral("ni_codusuario = ?");
        u.parametros = {7};
        // An empty argument or one that is not a number gives 0, which is harmless because the
        // methods called in those rows do not take n.
        const short n = short(argumento.toInt());
        bool ok = false;
        // A method name with no branch here leaves ok false and fails the check below, so a new
        // data row needs its own branch. The password branch passes a 1999 date, yet the rows
        // expect the server's date: that argument does not decide what is stored.
        if (metodo == QLatin1String("ActualizarLogin"))
            ok = u.ActualizarLogin(n);
        else if (metodo == QLatin1String("ActualizarLogout"))
            ok = u.ActualizarLogout();
        else if (metodo == QLatin1String("ActualizarClaveIncorrecta"))
            ok = u.ActualizarClaveIncorrecta(n);
        else if (metodo == QLatin1String("ActualizarCuentaBloqueada"))
            ok = u.ActualizarCuentaBloqueada();
        else if (metodo == QLatin1String("ActualizarCuentaDesbloqueada"))
            ok = u.ActualizarCuentaDesbloqueada();
        else if (metodo == QLatin1String("ActualizarEstado"))
            ok = u.ActualizarEstado(n);
        else if (metodo == QLatin1String("ActualizarMensajeLeido"))
            ok = u.ActualizarMensajeLeido(n);
        else if (metodo == QLatin1String("ActualizarFavorito"))
            ok = u.ActualizarFavorito(n);
        else if (metodo == QLatin1String("ActualizarIP"))
            ok = u.ActualizarIP(argumento.toString());
        else if (metodo == QLatin1String("ActualizarContrasena"))
            ok = u.ActualizarContrasena(argumento.toString(), QStringLiteral("01/01/1999"));
        QVERIFY(ok);
        QCOMPARE(guion.cantidad(), 0);
        // Exactly one statement, with no select before it.
        QCOMPARE(u.SentenciasEnviadas().size(), 1);
        const SentenciaEnviada &s = u.SentenciasEnviadas().first();
        QCOMPARE(s.texto,
                 QStringLiteral("UPDATE USUARIOSVORDANES SET ") + set + QStringLiteral(" WHERE ni_codusuario = ?"));
        QCOMPARE(s.parametros.last(), QVariant(7));
        // One value per placeholder in the SET part plus the user code of the condition: the first
        // sign-in has 4 placeholders, so 5 values. curdate() is SQL text and is not bound.
        QCOMPARE(s.parametros.size(), set.count(QLatin1Char('?')) + 1);
        const QString columnas = QStringLiteral(
            "da_fechaprimerlog, da_fechaultimolog, ni_cantlogs, ni_conectado, vch_nroip, ni_estado, ni_cuentabloqueada,"
            " vch_password, ni_activo, da_fechacambiopass");
        QCOMPARE(Columnas(QStringLiteral("USUARIOSVORDANES"), columnas, QStringLiteral("ni_codusuario = 7")),
                 QString(estado).replace(QStringLiteral("HOY"), m_hoy));
        // The other user is untouched.
        QCOMPARE(Columnas(QStringLiteral("USUARIOSVORDANES"), columnas, QStringLiteral("ni_codusuario = 8")),
                 QStringLiteral("<nulo>|<nulo>|0|0||3|0|otra|1|<nulo>"));
    }

    // Refusals must happen before any SQL is sent, and each one must raise a message.
    void estadoDeIngresoRechazado()
    {
        Reponer();
        prueba::GuionMensajes guion;
        UsuarioTevan u;
        u.conConexion = m_con.get();
        u.strTabla = QStringLiteral("USUARIOSVORDANES");
        u.strCondicion = QStringLiteral("ni_codusuario = 7");
        // ActualizarLogin takes only 1 or 2, so the values on either side of that range are tried.
        QVERIFY(!u.ActualizarLogin(0));
        QVERIFY(!u.ActualizarLogin(3));
        QVERIFY(u.SentenciasEnviadas().isEmpty());
        // A blank condition would change every user: refused.
        u.strCondicion = QStringLiteral("  ");
        QVERIFY(!u.ActualizarContrasena(QStringLiteral("nueva")));
        QVERIFY(!u.ActualizarLogout());
        QVERIFY(u.SentenciasEnviadas().isEmpty());
        // Two bad arguments and two blank conditions make four messages.
        QCOMPARE(guion.cantidad(), 4);
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::ArgumentoInvalido);
        // Had the password update gone through, both users would match, and so would they after
        // the sign-out, giving 2 instead of 1.
        QCOMPARE(Columnas(QStringLiteral("USUARIOSVORDANES"), QStringLiteral("COUNT(*)"),
                          QStringLiteral("vch_password = 'nueva' OR ni_estado = 3")),
                 QStringLiteral("1")); // user 8 as it was, user 7 untouched
    }
};

// Supplies main with a QCoreApplication, so the tests need no display. The .moc include after it
// is needed because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestPasarelaSeguridad)
#include "test_pasarela_seguridad.moc"

#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/relevo.h"

#include <QSqlDriver>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>

#include <mysql.h>

using namespace vrd;

namespace {
QStringList g_avisos;
QtMessageHandler g_anterior = nullptr;
void Capturar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtWarningMsg)
        g_avisos << texto;
    g_anterior(tipo, contexto, texto);
}
} // namespace

class TestConexion : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

    // The session's counters of the commands a client sends.
    static QMap<QString, qint64> Contadores(Conexion &con)
    {
        QMap<QString, qint64> e;
        const RecordsetPtr rs = con.Execute(QStringLiteral(
            "SHOW SESSION STATUS WHERE Variable_name IN ('Questions', 'Com_stmt_prepare', 'Com_stmt_execute',"
            " 'Com_stmt_reset', 'Com_stmt_close', 'Com_set_option')"));
        for (; !rs->Eof(); rs->MoveNext())
            e.insert(rs->Fields(0).Texto(), rs->Fields(1).Entero());
        return e;
    }

    qint64 Contar(const QString &tabla)
    {
        return m_base->fila(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).value(0).toLongLong();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fixed forms must not follow the workstation's locale.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // Nor may values depend on the workstation's time zone being UTC.
        qputenv("TZ", "America/Argentina/Buenos_Aires");
        g_anterior = qInstallMessageHandler(Capturar);
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("conexion"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE tipos (a TINYINT, b SMALLINT, c INT, d BIGINT, e DECIMAL(10,2), f DOUBLE, g DATE,"
            " h DATETIME, i TIME, j VARCHAR(20), k TEXT, l BLOB, m VARBINARY(10), n CHAR(3), o TIMESTAMP NULL,"
            " p INT UNSIGNED, q MEDIUMTEXT, r VARCHAR(30) COLLATE utf8mb4_bin);"
            "INSERT INTO tipos VALUES (1, 2, 3, 4, 12.50, 1.25, '2024-02-29', '2024-02-29 10:11:12', '10:30:00',"
            " '', NULL, 'blob', 'vb', 'ch', '2024-01-01 00:00:00', 7, 'largo', 'Contraseña');"
            "CREATE TABLE uno (id INT PRIMARY KEY, nombre VARCHAR(20)) ENGINE=InnoDB;"
            "CREATE TABLE lista (id INT PRIMARY KEY, t INT, f DATE, v VARCHAR(10));"
            "INSERT INTO lista VALUES (1, 1, '2024-01-02', 'a'), (2, 0, '2024-03-04', 'bb'), (3, 5, '2024-02-29', 'Ñandú');"
            "CREATE TABLE unico (nombre VARCHAR(20) PRIMARY KEY);"
            "SET SESSION sql_mode = '';"
            "CREATE TABLE fechascero (id INT PRIMARY KEY, d DATE, dt DATETIME, t TIME);"
            "INSERT INTO fechascero VALUES (1, '0000-00-00', '0000-00-00 00:00:00', '00:00:00'),"
            " (2, '2024-02-00', '2024-02-00 10:30:00', '10:30:00');"
            "CREATE TABLE pv (id INT PRIMARY KEY, ti TINYINT, tu TINYINT UNSIGNED, si SMALLINT, mi MEDIUMINT, i INT,"
            " iu INT UNSIGNED, bi BIGINT, bu BIGINT UNSIGNED, y YEAR, de DECIMAL(20,6), fl FLOAT, fd FLOAT(7,2), do DOUBLE,"
            " d DATE, dt DATETIME, dt6 DATETIME(6), ts TIMESTAMP NULL, t TIME, t3 TIME(3), ch CHAR(5), vc VARCHAR(600),"
            " vb VARCHAR(20) COLLATE utf8mb4_bin, tx TEXT, bl BLOB, vbi VARBINARY(10), bt BIT(10), en ENUM('a','b'),"
            " st SET('x','y'), js JSON);"
            "INSERT INTO pv (id) VALUES (2);"
            "INSERT INTO pv VALUES (1, -128, 255, -32768, 8388607, -2147483648, 4294967295, -9223372036854775808,"
            " 18446744073709551615, 2024, -12345678901234.123456, 1.1, 3.14, 0.1e0 + 0.2e0, '2024-02-29',"
            " '2024-02-29 10:11:12', '2024-02-29 10:11:12.123456', '2024-01-01 00:00:00', '10:30:00', '10:30:00.250',"
            " 'ñ', REPEAT('Ñandú ', 100), 'Contraseña', 'o''Hara \\\\ \" % ¤', X'00FF41', X'0001', b'1000000001', 'b',"
            " 'x,y', '{\"a\": 1}');")));
    }

    void cleanupTestCase()
    {
        m_base.reset();
        qInstallMessageHandler(g_anterior);
        // Releasing connections leaves no "still in use" and no option warnings.
        QVERIFY2(g_avisos.isEmpty(), qPrintable(g_avisos.join(QLatin1Char('\n'))));
    }

    void cadenaDeConexion_data()
    {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QStringList>("esperado"); // servidor, puerto, socket, base, usuario, clave
        QTest::newRow("completa")
            << "Driver=QMYSQL;Server=h;Port=3307;Socket=/s;Charset=utf8mb4;Database=vordanes;Uid=u;Pwd=p"
            << QStringList{"h", "3307", "/s", "vordanes", "u", "p"};
        QTest::newRow("claves sin mayusculas")
            << "SERVER=h;database=b;UID=u;pwd=p" << QStringList{"h", "0", "", "b", "u", "p"};
        QTest::newRow("llaves con ; y }}")
            << "Server=h;Pwd={a;b}}c};Uid=u" << QStringList{"h", "0", "", "", "u", "a;b}c"};
        QTest::newRow("blancos y punto y coma final")
            << " Server = h ; Database=b;" << QStringList{"h", "0", "", "b", "", ""};
        QTest::newRow("item sin igual") << "basura;Server=h" << QStringList{"h", "0", "", "", "", ""};
    }

    void cadenaDeConexion()
    {
        QFETCH(QString, cadena);
        QFETCH(QStringList, esperado);
        const DatosConexion d = LeerCadenaConexion(cadena);
        QCOMPARE((QStringList{d.servidor, QString::number(d.puerto), d.socket, d.base, d.usuario, d.clave}), esperado);
    }

    void abrirDesdeLaConfiguracionYFallos()
    {
        auto con = AbrirConexion(); // the configuration file written by the fixture
        QCOMPARE(con->State(), int(Conexion::adStateOpen));
        QCOMPARE(con->Execute(QStringLiteral("SELECT DATABASE()"))->Fields(0).Texto(), m_base->nombreBase());
        con->Close();
        QCOMPARE(con->State(), int(Conexion::adStateClosed));
        try {
            con->Execute(QStringLiteral("SELECT 1"));
            QFAIL("a closed connection ran a statement");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.numero, nroerror::ConexionCerrada);
        }

        QString cadena = m_base->cadenaConexion();
        cadena.replace(QRegularExpression(QStringLiteral("Pwd=[^;]*")), QStringLiteral("Pwd={mala;clave}"));
        try {
            AbrirConexion(cadena);
            QFAIL("a wrong password opened");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.codigoNativo, 1045);
            QCOMPARE(e.numero, nroerror::ErrorNoEspecificado);
        }
        cadena = m_base->cadenaConexion().replace(m_base->nombreBase(), QStringLiteral("vrdtest_no_existe"));
        try {
            AbrirConexion(cadena);
            QFAIL("a missing database opened");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.codigoNativo, 1049);
        }
    }

    void transaccionesYLiberacion()
    {
        {
            // Two connections at once are two sessions.
            auto a = AbrirConexion(m_base->cadenaConexion());
            auto b = AbrirConexion(m_base->cadenaConexion());
            QVERIFY(a->nombre() != b->nombre());
            a->BeginTrans();
            a->Ejecutar(QStringLiteral("INSERT INTO uno VALUES (?, ?)"), {1, QStringLiteral("a")});
            QCOMPARE(b->Execute(QStringLiteral("SELECT COUNT(*) FROM uno"))->Fields(0).Entero(), 0);
            QVERIFY_THROWS_EXCEPTION(ErrorVrd, a->BeginTrans()); // the server would commit the first
            // a goes with its transaction open
        }
        QCOMPARE(Contar(QStringLiteral("uno")), 0);

        auto con = AbrirConexion(m_base->cadenaConexion());
        {
            Transaccion t(*con);
            con->Ejecutar(QStringLiteral("INSERT INTO uno VALUES (?, ?)"), {2, QStringLiteral("b")});
        } // no Commit: rolled back
        QCOMPARE(Contar(QStringLiteral("uno")), 0);
        {
            Transaccion t(*con);
            QCOMPARE(con->Ejecutar(QStringLiteral("INSERT INTO uno VALUES (?, ?)"), {3, QStringLiteral("c")}), 1);
            t.Commit();
        }
        QVERIFY(!con->EnTransaccion());
        QCOMPARE(Contar(QStringLiteral("uno")), 1);
        con->Ejecutar(QStringLiteral("DELETE FROM uno"));
    }

    void tiposDeLaTablaYDelResultado()
    {
        using namespace tipodato;
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QVector<DefinicionCampo> tabla = con->CamposDeTabla(QStringLiteral("tipos"));
        const QVector<QPair<int, int>> esperado = {{adTinyInt, 1},
                                                   {adSmallInt, 2},
                                                   {adInteger, 4},
                                                   {adBigInt, 8},
                                                   {adNumeric, 10},
                                                   {adDouble, 8},
                                                   {adDBDate, 6},
                                                   {adDBTimeStamp, 16},
                                                   {adDBTime, 6},
                                                   {adVarWChar, 20},
                                                   {adLongVarWChar, 65535},
                                                   {adLongVarBinary, 65535},
                                                   {adVarBinary, 10},
                                                   {adVarWChar, 3},
                                                   {adDBTimeStamp, 16},
                                                   {adUnsignedInt, 4},
                                                   {adLongVarWChar, 16777215},
                                                   {adVarWChar, 30}};
        QCOMPARE(tabla.size(), esperado.size());
        for (int i = 0; i < tabla.size(); ++i) {
            QCOMPARE(tabla[i].nombre, QString(QChar('a' + i)));
            QCOMPARE((QPair<int, int>{tabla[i].tipo, tabla[i].tamano}), esperado[i]);
            QVERIFY(tabla[i].admiteNulo);
        }
        // A decimal's digits after the point, and a key that takes no NULL.
        QCOMPARE(tabla[4].escala, 2);
        const QVector<DefinicionCampo> uno = con->CamposDeTabla(QStringLiteral("uno"));
        QVERIFY(!uno[0].admiteNulo && uno[1].admiteNulo);
        // A result's fields carry the same numbers (a binary collation reads as binary there).
        const RecordsetPtr rs = con->Execute(QStringLiteral("SELECT * FROM tipos"));
        for (int i = 0; i < 17; ++i)
            QCOMPARE(rs->Campo(i).tipo, esperado[i].first);
        QCOMPARE(rs->Campo(9).tamano, 20);
    }

    void valoresDeUnaFila()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        // The text protocol and the prepared one give the same values.
        for (const QVariantList &p : {QVariantList{}, QVariantList{3}}) {
            const RecordsetPtr rs = con->Execute(p.isEmpty() ? QStringLiteral("SELECT * FROM tipos")
                                                             : QStringLiteral("SELECT * FROM tipos WHERE c = ?"),
                                                 p);
            QCOMPARE(rs->RecordCount(), 1);
            const Recordset &r = *rs;
            QCOMPARE(r["A"].Texto(), QStringLiteral("1"));
            QCOMPARE(r["e"].Texto(), QStringLiteral("12.50"));
            QCOMPARE(r["e"].Real(), 12.5);
            QCOMPARE(r["f"].Texto(), QStringLiteral("1.25"));
            QCOMPARE(r["g"].Texto(), QStringLiteral("29/02/2024"));
            QCOMPARE(r["h"].Texto(), QStringLiteral("29/02/2024 10:11:12"));
            QCOMPARE(r["i"].Texto(), QStringLiteral("10:30:00"));
            QCOMPARE(r["o"].Texto(), QStringLiteral("01/01/2024")); // midnight: the date alone
            QVERIFY(!r["j"].IsNull());
            QCOMPARE(r["j"].Texto(), QString());
            QVERIFY(r["K"].IsNull());
            QCOMPARE(r["k"].Texto(), QString());
            QCOMPARE(r["p"].Entero(), 7);
            QCOMPARE(r["r"].Texto(), QStringLiteral("Contraseña"));
            QCOMPARE(r["g"].Fecha(), QDate(2024, 2, 29));
            QCOMPARE(r["g"].FechaHora(), QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC));
            QCOMPARE(r["h"].FechaHora(), QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12), Qt::UTC));
            try {
                r["noexiste"];
                QFAIL("an unknown field was read");
            } catch (const ErrorVrd &e) {
                QCOMPARE(e.numero, nroerror::CampoInexistente);
            }
            rs->MoveNext();
            QVERIFY(rs->Eof());
            try {
                r.Fields(0);
                QFAIL("a field was read at EOF");
            } catch (const ErrorVrd &e) {
                QCOMPARE(e.numero, nroerror::SinFilaActual);
            }
        }
    }

    // A write with values stores each of them whole, as the writers' rows
    // need them (quotes, a backslash and a zero byte are values, not SQL),
    // and fails with the server's own number and text, as their error boxes
    // show it.
    void escrituraConValores()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        con->Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE dosvias (id INT PRIMARY KEY, c BIGINT, f DOUBLE, g DATE,"
                                     " h DATETIME, i TIME, j VARCHAR(20), k TEXT, l BLOB, n INT)"));
        const QString insertar = QStringLiteral("INSERT INTO dosvias VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariantList valores{1,
                                   qlonglong(9000000000LL),
                                   1.25,
                                   QDate(2024, 2, 29),
                                   QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12)),
                                   QTime(9, 30),
                                   QStringLiteral("Ñandú ' OR '1'='1 \\"),
                                   QString(QStringLiteral("¤%")),
                                   QByteArray("\0x\xff", 4),
                                   QVariant(QMetaType::fromType<qlonglong>())};
        QCOMPARE(con->Ejecutar(insertar, valores), 1);
        const RecordsetPtr rs =
            con->Execute(QStringLiteral("SELECT c, f, g, h, i, j, k, l, n FROM dosvias WHERE id = ?"), {1});
        QStringList textos;
        for (int i = 0; i < 7; ++i)
            textos << rs->Fields(i).Texto();
        QCOMPARE(textos,
                 (QStringList{QStringLiteral("9000000000"), QStringLiteral("1.25"), QStringLiteral("29/02/2024"),
                              QStringLiteral("29/02/2024 10:11:12"), QStringLiteral("09:30:00"),
                              QStringLiteral("Ñandú ' OR '1'='1 \\"), QStringLiteral("¤%")}));
        QCOMPARE(rs->Fields(7).variant().toByteArray(), QByteArray("\0x\xff", 4));
        QVERIFY(rs->Fields(8).IsNull());

        ErrorVrd error;
        try {
            con->Ejecutar(insertar, valores);
        } catch (const ErrorVrd &e) {
            error = e;
        }
        QCOMPARE(error.codigoNativo, 1062);
        QCOMPARE(error.numero, NumeroErrorDesdeServidor(1062));
        QVERIFY2(error.descripcion.startsWith(QStringLiteral("[MariaDB 1062] Duplicate entry '1'")),
                 qPrintable(error.descripcion));
        QCOMPARE(con->Execute(QStringLiteral("SELECT COUNT(*) FROM dosvias"))->Fields(0).Entero(), 1);
    }

    void conversionDeTextos_data()
    {
        using namespace tipodato;
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QVariant>("esperado"); // invalid: does not convert
        const QDate d(2024, 3, 5);
        QTest::newRow("entero") << " 42 " << adInteger << QVariant(qlonglong(42));
        QTest::newRow("entero negativo") << "-7" << adSmallInt << QVariant(qlonglong(-7));
        QTest::newRow("entero vacio") << "" << adInteger << QVariant();
        QTest::newRow("entero con coma") << "1,000" << adInteger << QVariant();
        QTest::newRow("entero con letras") << "12a" << adBigInt << QVariant();
        QTest::newRow("decimal") << "12.50" << adNumeric << QVariant(QStringLiteral("12.50"));
        QTest::newRow("decimal con coma") << "12,50" << adNumeric << QVariant();
        QTest::newRow("real") << "1.5e3" << adDouble << QVariant(1500.0);
        QTest::newRow("fecha dd/mm/yyyy") << "05/03/2024" << adDBDate << QVariant(d);
        QTest::newRow("fecha con blanco final") << "05/03/2024 " << adDBDate << QVariant(d);
        QTest::newRow("fecha iso") << "2024-03-05" << adDBDate << QVariant(d);
        QTest::newRow("fecha imposible") << "31/02/2024" << adDBDate << QVariant();
        QTest::newRow("fecha vacia") << "" << adDBDate << QVariant();
        QTest::newRow("fecha y hora") << "05/03/2024 08:09" << adDBTimeStamp
                                      << QVariant(QDateTime(d, QTime(8, 9), Qt::UTC));
        QTest::newRow("iso con segundos")
            << "2024-03-05 08:09:10 " << adDBTimeStamp << QVariant(QDateTime(d, QTime(8, 9, 10), Qt::UTC));
        QTest::newRow("fecha sola en fecha y hora")
            << "05/03/2024" << adDBTimeStamp << QVariant(QDateTime(d, QTime(0, 0), Qt::UTC));
        QTest::newRow("hora") << "23:59" << adDBTime << QVariant(QTime(23, 59));
        QTest::newRow("hora imposible") << "24:10" << adDBTime << QVariant();
        QTest::newRow("texto tal cual") << " a¤ä " << adVarWChar << QVariant(QStringLiteral(" a¤ä "));
        QTest::newRow("texto vacio no es NULL") << "" << adLongVarWChar << QVariant(QStringLiteral(""));
    }

    void conversionDeTextos()
    {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QFETCH(QVariant, esperado);
        bool ok = false;
        const QVariant v = ConvertirTexto(texto, tipo, &ok);
        QCOMPARE(ok, esperado.isValid());
        if (ok) {
            QCOMPARE(v, esperado);
            QVERIFY(!v.isNull());
        }
    }

    // A decimal is judged by its column as the schema defines it: more
    // places than the scale (which the server would round) or more whole
    // digits than the column holds do not convert; zeros after the last
    // digit change nothing.
    void decimalesDeLaColumna_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("motivo"); // empty: stored as written
        QTest::newRow("dos decimales") << "12.34"
                                       << "";
        QTest::newRow("ceros de mas") << "12.3400"
                                      << "";
        QTest::newRow("sin decimales") << " -12 "
                                       << "";
        QTest::newRow("tres decimales") << "12.345"
                                        << "tiene mas de 2 decimales";
        QTest::newRow("tres decimales que redondean a lo mismo") << "0.750001"
                                                                 << "tiene mas de 2 decimales";
        QTest::newRow("ocho enteras") << "12345678.9"
                                      << "";
        QTest::newRow("nueve enteras") << "123456789"
                                       << "tiene mas de 8 cifras enteras";
        QTest::newRow("ceros a la izquierda") << "000012345678"
                                              << "";
        QTest::newRow("coma") << "12,3"
                              << "no es un valor del tipo de la columna";
        QTest::newRow("cero que no cambia nada") << "0.750"
                                                 << "";
        QTest::newRow("negativo con tres decimales") << "-0.755"
                                                     << "tiene mas de 2 decimales";
        QTest::newRow("sin parte entera") << ".5"
                                          << "";
        QTest::newRow("coma sin parte entera") << ",5"
                                               << "no es un valor del tipo de la columna";
        QTest::newRow("exponente") << "1e2"
                                   << "no es un valor del tipo de la columna";
        QTest::newRow("mucho mas que la columna") << "-99999999999999999999.5"
                                                  << "tiene mas de 8 cifras enteras";
    }
    void decimalesDeLaColumna()
    {
        QFETCH(QString, texto);
        QFETCH(QString, motivo);
        auto con = AbrirConexion(m_base->cadenaConexion());
        DefinicionCampo km;
        for (const DefinicionCampo &c : con->CamposDeTabla(QStringLiteral("TRASLADO")))
            if (c.nombre.compare(QLatin1String("n_km_recorridos"), Qt::CaseInsensitive) == 0)
                km = c;
        QCOMPARE(km.escala, 2);
        QCOMPARE(MotivoNoConvierte(texto, km), motivo);
        bool ok = false;
        const QVariant v = ConvertirTexto(texto, km, &ok);
        QCOMPARE(ok, motivo.isEmpty());
        QCOMPARE(v.isValid(), motivo.isEmpty());
        if (!motivo.isEmpty())
            QVERIFY2(TextoNoConvierte(texto, km).startsWith(QStringLiteral("El valor \"%1\" no se puede convertir "
                                                                           "al tipo de la columna %2")
                                                                .arg(texto, km.nombre)),
                     qPrintable(TextoNoConvierte(texto, km)));
    }

    void fechasEnFormasFijas()
    {
        QCOMPARE(TextoFecha(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
        QCOMPARE(TextoFechaSql(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
        QCOMPARE(TextoHora(QTime(7, 5)), QStringLiteral("07:05"));
        QVERIFY(!LeerFechaHora(QStringLiteral("5-3-2024")).isValid());
        QCOMPARE(LeerHora(QStringLiteral("07:05:09")), QTime(7, 5, 9));
    }

    // Values bound anywhere in a read come back whole, every row of it, through
    // the buffered read and the streaming one alike.
    void valoresLigadosEnLaLista_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QStringList>("filas"); // the first column of each row, in order
        QTest::newRow("IF con dos textos") << "SELECT IF(t > 0, ?, ?) FROM lista ORDER BY id"
                                           << QVariantList{QStringLiteral("Activo"), QStringLiteral("Inactivo")}
                                           << QStringList{"Activo", "Inactivo", "Activo"};
        QTest::newRow("formato de fecha")
            << "SELECT DATE_FORMAT(f, ?) FROM lista ORDER BY id" << QVariantList{QStringLiteral("%d/%m/%Y")}
            << QStringList{"02/01/2024", "04/03/2024", "29/02/2024"};
        QTest::newRow("CONCAT largo") << "SELECT CONCAT(v, ?) FROM lista WHERE id > ? ORDER BY id"
                                      << QVariantList{QStringLiteral(" y un texto largo de Muñoz"), 0}
                                      << QStringList{"a y un texto largo de Muñoz", "bb y un texto largo de Muñoz",
                                                     "Ñandú y un texto largo de Muñoz"};
        QTest::newRow("decimal") << "SELECT ? AS monto" << QVariantList{1.5} << QStringList{"1.5"};
        QTest::newRow("decimal como texto")
            << "SELECT ? + 0 AS monto" << QVariantList{QStringLiteral("12.75")} << QStringList{"12.75"};
        QTest::newRow("entero grande") << "SELECT ?" << QVariantList{qlonglong(12345678901LL)}
                                       << QStringList{"12345678901"};
        QTest::newRow("texto") << "SELECT ? FROM lista WHERE v = ?"
                               << QVariantList{QStringLiteral("Contraseña de más de treinta caracteres"),
                                               QStringLiteral("ñandú")}
                               << QStringList{
                                      "Contraseña de más de treinta caracteres"}; // the column's collation compares
        // The column's collation decides, not the connection's: in Spanish "n" is not "ñ"
        // (as it is for utf8mb4_general_ci), and a binary collation tells case apart.
        QTest::newRow("colacion de la columna")
            << "SELECT v FROM lista WHERE v = ? OR v LIKE ? OR v = ? ORDER BY id"
            << QVariantList{QStringLiteral("nandu"), QStringLiteral("nand%"), QStringLiteral("BB")}
            << QStringList{"bb"};
        QTest::newRow("colacion binaria")
            << "SELECT COUNT(*) FROM tipos WHERE r = ? OR r = ?"
            << QVariantList{QStringLiteral("contraseña"), QStringLiteral("Contrasena")} << QStringList{"0"};
        QTest::newRow("texto hostil") << "SELECT ?, CHAR_LENGTH(?)"
                                      << QVariantList{QStringLiteral("o'Hara \\' \"; -- ? ") + QChar(0) +
                                                          QStringLiteral("fin"),
                                                      QString(QChar(0))}
                                      << QStringList{QStringLiteral("o'Hara \\' \"; -- ? ") + QChar(0) +
                                                     QStringLiteral("fin")};
        QTest::newRow("NULL") << "SELECT ? IS NULL, ?" << QVariantList{QVariant(), QVariant()} << QStringList{"1"};
        QTest::newRow("fecha en la condicion")
            << "SELECT v FROM lista WHERE f = ? OR f < ? ORDER BY id"
            << QVariantList{QDate(2024, 2, 29), QDateTime(QDate(2024, 1, 3), QTime(0, 0), Qt::UTC)}
            << QStringList{"a", "Ñandú"};
        QTest::newRow("fechas y horas en la lista")
            << "SELECT CONCAT_WS('|', ?, ?, ?, ?)"
            << QVariantList{QDate(2024, 2, 29), QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12), Qt::UTC), QTime(7, 5),
                            QVariant(QMetaType(QMetaType::QDate))}
            << QStringList{"2024-02-29|2024-02-29 10:11:12|07:05:00"};
        QTest::newRow("fecha en la lista")
            << "SELECT ?" << QVariantList{QDate(2024, 2, 29)} << QStringList{"29/02/2024"};
        QTest::newRow("fecha y hora en la lista")
            << "SELECT ?" << QVariantList{QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12, 500), Qt::UTC)}
            << QStringList{"29/02/2024 10:11:12"};
        QTest::newRow("LIMIT ligado") << "SELECT v FROM lista ORDER BY id LIMIT ?" << QVariantList{2}
                                      << QStringList{"a", "bb"};
        QTest::newRow("? entre comillas")
            << "SELECT '?', ? FROM lista WHERE id = 1" << QVariantList{7} << QStringList{"?"};
    }

    void valoresLigadosEnLaLista()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(QStringList, filas);
        auto con = AbrirConexion(m_base->cadenaConexion());
        const RecordsetPtr rs = con->Execute(sql, valores);
        QStringList leidas;
        for (; !rs->Eof(); rs->MoveNext())
            leidas << rs->Fields(0).Texto();
        QCOMPARE(leidas, filas);
        leidas.clear();
        LectorFilas lector(*con, sql, valores);
        while (lector.Siguiente())
            leidas << lector.Fields(0).Texto();
        QCOMPARE(leidas, filas);
        QCOMPARE(lector.FilasLeidas(), filas.size());
    }

    // A connection let go is kept and handed to the next one opened on its
    // thread with the same string: same session, no new connection, its
    // transaction rolled back. Two alive at once are two sessions; another
    // thread gets its own; a session that holds something of its own (a
    // server lock, a temporary table, a setting) is closed instead; one the
    // server ended while it was kept is replaced without a word.
    void conexionesGuardadas()
    {
        const QString cadena = m_base->cadenaConexion();
        const auto sesion = [](Conexion &c) {
            return c.Execute(QStringLiteral("SELECT CONNECTION_ID()"))->Fields(0).Entero();
        };
        Conexion::CerrarGuardadas();
        qint64 primera = 0;
        {
            auto con = AbrirConexion(cadena);
            primera = sesion(*con);
            con->BeginTrans();
            con->Ejecutar(QStringLiteral("INSERT INTO uno VALUES (?, ?)"), {40, QStringLiteral("sin confirmar")});
        }
        const quint64 aperturas = Conexion::Aperturas();
        {
            auto con = AbrirConexion(cadena);
            QCOMPARE(sesion(*con), primera);
            QVERIFY(!con->EnTransaccion());
            QCOMPARE(con->Execute(QStringLiteral("SELECT COUNT(*) FROM uno WHERE id = ?"), {40})->Fields(0).Entero(),
                     0);
            auto otra = AbrirConexion(cadena);
            QVERIFY(sesion(*otra) != primera);
            qint64 enOtroHilo = 0;
            std::unique_ptr<QThread> hilo(QThread::create([&] { enOtroHilo = sesion(*AbrirConexion(cadena)); }));
            hilo->start();
            QVERIFY(hilo->wait(30000));
            QVERIFY(enOtroHilo != primera && enOtroHilo != 0);
        }
        QCOMPARE(Conexion::Aperturas(), aperturas + 2); // the second at once, and the other thread's
        QCOMPARE(Contar(QStringLiteral("uno")), 0);

        // Sessions holding something of their own are not handed on: a
        // transaction begun by a statement's text (or inside a procedure)
        // and left open included.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE PROCEDURE abre_transaccion() START TRANSACTION")));
        const QStringList propias{QStringLiteral("SELECT GET_LOCK('vrd_prueba_guardada', 0)"),
                                  QStringLiteral("CREATE TEMPORARY TABLE tmp_guardada (id INT)"),
                                  QStringLiteral("SET SESSION sql_mode = ''"),
                                  QStringLiteral("SET @vrd_x = 1"),
                                  QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"),
                                  QStringLiteral("SET autocommit = 0"),
                                  QStringLiteral("START TRANSACTION"),
                                  QStringLiteral("BEGIN"),
                                  QStringLiteral("CALL abre_transaccion()")};
        for (const QString &sql : propias) {
            qint64 id = 0;
            {
                auto con = AbrirConexion(cadena);
                id = sesion(*con);
                con->Ejecutar(sql);
            }
            auto con = AbrirConexion(cadena);
            QVERIFY2(sesion(*con) != id, qPrintable(sql));
            const RecordsetPtr estado = con->Execute(QStringLiteral("SELECT @@in_transaction, @@autocommit"));
            QCOMPARE(estado->Fields(0).Entero(), 0);
            QCOMPARE(estado->Fields(1).Entero(), 1);
            // Closed: the server lets its lock go a moment later.
            QTRY_COMPARE_WITH_TIMEOUT(
                con->Execute(QStringLiteral("SELECT IS_FREE_LOCK('vrd_prueba_guardada')"))->Fields(0).Entero(), 1,
                5000);
        }

        // A statement's own settings end with it: that session is handed on.
        {
            qint64 id = 0;
            {
                auto con = AbrirConexion(cadena);
                id = sesion(*con);
                con->Execute(QStringLiteral("SET STATEMENT max_statement_time = 10 FOR SELECT ? + 1"), {1});
            }
            auto con = AbrirConexion(cadena);
            QCOMPARE(sesion(*con), id);
        }

        // Opened on one thread and let go on another (a worker's result handed
        // back): never kept by the thread that let it go, whose next one is a
        // session of its own, and its transaction is gone with it.
        {
            std::unique_ptr<Conexion> ajena;
            qint64 idAjena = 0;
            std::unique_ptr<QThread> hilo(QThread::create([&] {
                ajena = AbrirConexion(cadena);
                idAjena = sesion(*ajena);
                ajena->BeginTrans();
                ajena->Ejecutar(QStringLiteral("INSERT INTO uno VALUES (?, ?)"), {42, QStringLiteral("ajena")});
            }));
            hilo->start();
            QVERIFY(hilo->wait(30000));
            ajena.reset();
            auto con = AbrirConexion(cadena);
            QVERIFY(sesion(*con) != idAjena);
            QTRY_COMPARE_WITH_TIMEOUT(
                con->Execute(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"),
                             {idAjena})
                    ->Fields(0)
                    .Entero(),
                0, 5000);
            QCOMPARE(Contar(QStringLiteral("uno")), 0);
        }

        // Ended by the server while kept: the next one opens another.
        qint64 id = 0;
        {
            auto con = AbrirConexion(cadena);
            id = sesion(*con);
        }
        QVERIFY(m_base->ejecutarSql(QStringLiteral("KILL CONNECTION %1").arg(id)));
        QTest::qWait(100);
        auto con = AbrirConexion(cadena);
        const qint64 nueva = sesion(*con);
        QVERIFY(nueva != id);
        QCOMPARE(con->Execute(QStringLiteral("SELECT COUNT(*) FROM lista WHERE id > ?"), {0})->Fields(0).Entero(), 3);
    }

    // A read with values is one request once its statement is known to the
    // connection (the first one prepares and runs it in one round trip), and
    // a write with values too: no reset, no close, no second statement. A
    // long value bound in the select list comes back whole all the same.
    void lecturaLigadaEnUnPedido()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        const auto estado = [&] { return Contadores(*con); };
        const QString leer = QStringLiteral("SELECT v, CONCAT(v, ?) FROM lista WHERE id = ? /* un pedido */");
        const QString escribir = QStringLiteral("UPDATE lista SET t = t WHERE id = ? /* un pedido */");
        const QMap<QString, qint64> antes = estado();
        const QString largo(200000, QChar(u'ñ'));
        QCOMPARE(con->Execute(leer, {largo, 3})->Fields(1).Texto(), QStringLiteral("Ñandú") + largo);
        for (int id = 1; id <= 3; ++id) {
            QCOMPARE(con->Execute(leer, {QStringLiteral("!"), id})->RecordCount(), 1);
            QCOMPARE(con->Ejecutar(escribir, {id}), 0);
        }
        const QMap<QString, qint64> despues = estado();
        const auto hecho = [&](const char *n) { return despues.value(QString::fromLatin1(n)) - antes.value(n); };
        QCOMPARE(hecho("Com_stmt_prepare"), 2);
        QCOMPARE(hecho("Com_stmt_execute"), 7);
        QCOMPARE(hecho("Com_stmt_reset") + hecho("Com_stmt_close") + hecho("Com_set_option"), 0);
        QCOMPARE(hecho("Questions"), 7 + 1); // and the first status read
    }

    // The read of one value in one round trip gives what Execute's first value
    // gives, value and type, NULL and no row alike: from the statement as
    // it is first prepared and from the one the connection keeps.
    void primerValorComoExecute_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QString>("texto"); // what Valor::Texto shows
        const QString deTabla = QStringLiteral("SELECT %1 FROM pv WHERE id = ?");
        const QList<QPair<QString, QString>> columnas = {{"ti", "-128"},
                                                         {"tu", "255"},
                                                         {"si", "-32768"},
                                                         {"mi", "8388607"},
                                                         {"i", "-2147483648"},
                                                         {"iu", "4294967295"},
                                                         {"bi", "-9223372036854775808"},
                                                         {"bu", "18446744073709551615"},
                                                         {"y", "2024"},
                                                         {"de", "-12345678901234.123456"},
                                                         {"fl", "1.1"},
                                                         {"fd", "3.14"},
                                                         {"do", "0.3"},
                                                         {"d", "29/02/2024"},
                                                         {"dt", "29/02/2024 10:11:12"},
                                                         {"dt6", "29/02/2024 10:11:12"},
                                                         {"ts", "01/01/2024"},
                                                         {"t", "10:30:00"},
                                                         {"t3", "10:30:00.250"},
                                                         {"ch", "ñ"},
                                                         {"vc", QStringLiteral("Ñandú ").repeated(100)},
                                                         {"vb", "Contraseña"},
                                                         {"tx", "o'Hara \\ \" % ¤"},
                                                         {"bl", QString::fromUtf8("\0\xff"
                                                                                  "A",
                                                                                  3)},
                                                         {"vbi", QString::fromUtf8("\0\1", 2)},
                                                         {"en", "b"},
                                                         {"st", "x,y"},
                                                         {"js", "{\"a\": 1}"}};
        for (const auto &[columna, texto] : columnas) {
            QTest::newRow(qPrintable(columna)) << deTabla.arg(columna) << QVariantList{1} << texto;
            QTest::newRow(qPrintable(columna + " NULL")) << deTabla.arg(columna) << QVariantList{2} << QString();
        }
        QTest::newRow("bt NULL") << deTabla.arg("bt") << QVariantList{2} << QString();
        const QString largo = QStringLiteral("ñ¤").repeated(5000);
        const QString hostil = QStringLiteral("' OR '1'='1 \" \\ \\' % _ ¤ -- ;");
        QTest::newRow("sin fila") << "SELECT v FROM lista WHERE id = ?" << QVariantList{99} << QString();
        QTest::newRow("sin valores") << "SELECT COUNT(*) FROM lista" << QVariantList{} << "3";
        QTest::newRow("primera de varias filas y columnas")
            << "SELECT v, id FROM lista WHERE id > ? ORDER BY id DESC" << QVariantList{0} << "Ñandú";
        QTest::newRow("texto largo ligado") << "SELECT ?" << QVariantList{largo} << largo;
        QTest::newRow("texto largo leido") << "SELECT CONCAT(REPEAT(v, ?), '¤') FROM lista WHERE id = ?"
                                           << QVariantList{5000, 3} << QStringLiteral("Ñandú").repeated(5000) + "¤";
        QTest::newRow("hostil en la lista") << "SELECT ?" << QVariantList{hostil} << hostil;
        QTest::newRow("hostil en la condicion")
            << "SELECT COUNT(*) FROM pv WHERE tx = ? OR tx LIKE ? OR ch = ?"
            << QVariantList{hostil, QStringLiteral("%\\%%"), QStringLiteral("' OR '1'='1")} << "1";
        // The column's collation compares, as in Execute: in Spanish "n" is not "ñ".
        QTest::newRow("colacion de la columna")
            << "SELECT COUNT(*) FROM lista WHERE v = ? OR v LIKE ? OR v = ?"
            << QVariantList{QStringLiteral("nandu"), QStringLiteral("nand%"), QStringLiteral("BB")} << "1";
        QTest::newRow("colacion binaria")
            << "SELECT COUNT(*) FROM tipos WHERE r = ? OR r = ?"
            << QVariantList{QStringLiteral("contraseña"), QStringLiteral("Contrasena")} << "0";
        QTest::newRow("entero ligado") << "SELECT ?" << QVariantList{qlonglong(-9000000000LL)} << "-9000000000";
        QTest::newRow("sin signo ligado")
            << "SELECT ?" << QVariantList{qulonglong(18446744073709551615ULL)} << "18446744073709551615";
        QTest::newRow("real ligado") << "SELECT ? + 0.2e0" << QVariantList{0.1} << "0.3";
        QTest::newRow("decimal calculado") << "SELECT ? / 3" << QVariantList{1} << "0.3333";
        QTest::newRow("fecha ligada") << "SELECT ?" << QVariantList{QDate(2024, 2, 29)} << "29/02/2024";
        QTest::newRow("fecha y hora ligada")
            << "SELECT ?" << QVariantList{QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12, 500), Qt::UTC)}
            << "29/02/2024 10:11:12";
        QTest::newRow("hora ligada") << "SELECT ?" << QVariantList{QTime(7, 5)} << "07:05:00";
        // Microseconds round to the millisecond as Execute rounds them, carrying to the next year if need be.
        QTest::newRow("microsegundos que redondean")
            << "SELECT CAST(? AS DATETIME(6))" << QVariantList{QStringLiteral("2024-02-29 10:11:12.123500")}
            << "29/02/2024 10:11:12";
        QTest::newRow("microsegundos al año siguiente")
            << "SELECT CAST(? AS DATETIME(6))" << QVariantList{QStringLiteral("2024-12-31 23:59:59.999999")}
            << "01/01/2025";
        QTest::newRow("hora negativa") << "SELECT CAST(? AS TIME)" << QVariantList{QStringLiteral("-01:02:03")}
                                       << "-01:02:03";
        QTest::newRow("hora de mas de un dia")
            << "SELECT CAST(? AS TIME)" << QVariantList{QStringLiteral("100:00:00")} << "100:00:00";
        QTest::newRow("bytes ligados") << "SELECT ?" << QVariantList{QByteArray("\0x\xff", 3)}
                                       << QString::fromUtf8("\0x\xff", 3);
        QTest::newRow("NULL ligado") << "SELECT ?" << QVariantList{QVariant()} << QString();
        QTest::newRow("NULL escrito") << "SELECT NULL" << QVariantList{} << QString();
        QTest::newRow("entero NULL calculado")
            << "SELECT MAX(id) FROM lista WHERE id > ?" << QVariantList{9} << QString();
        for (int fila = 1; fila <= 2; ++fila)
            for (const QString columna : {"d", "dt", "t"})
                QTest::newRow(qPrintable(QStringLiteral("fecha cero %1 %2").arg(columna).arg(fila)))
                    << QStringLiteral("SELECT %1 FROM fechascero WHERE id = ?").arg(columna) << QVariantList{fila}
                    << (columna != QLatin1String("t") ? ""
                        : fila == 1                   ? "00:00:00"
                                                      : "10:30:00");
    }

    void primerValorComoExecute()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(QString, texto);
        auto con = AbrirConexion(m_base->cadenaConexion());
        // What the text protocol reads of the same statement with whole
        // numbers written in place of their "?"; Execute's own read otherwise.
        QString escrito = sql;
        bool enteros = true;
        for (const QVariant &v : valores) {
            enteros = enteros && v.typeId() == QMetaType::Int;
            if (enteros)
                escrito.replace(escrito.indexOf(QLatin1Char('?')), 1, QString::number(v.toInt()));
        }
        const RecordsetPtr rs = enteros ? con->Execute(escrito) : con->Execute(sql, valores);
        const QVariant esperado = rs->Eof() ? QVariant() : rs->Filas().first().first();
        QCOMPARE(Valor(esperado).Texto(), texto);
        if (enteros && !valores.isEmpty()) {
            // Execute with the values reads the same.
            const RecordsetPtr ligado = con->Execute(sql, valores);
            QCOMPARE(ligado->Eof(), rs->Eof());
            if (!ligado->Eof())
                QCOMPARE(ligado->Filas().first().first(), esperado);
        }
        con->RegistrarSentencias();
        for (int vez = 0; vez < 2; ++vez) {
            const QVariant v = con->PrimerValor(sql, valores);
            QCOMPARE(QString::fromLatin1(v.typeName()), QString::fromLatin1(esperado.typeName()));
            QCOMPARE(v.isNull(), esperado.isNull());
            QCOMPARE(v, esperado);
            QCOMPARE(Valor(v).Texto(), texto);
        }
        // Logged like any statement.
        QCOMPARE(con->SentenciasRegistradas().size(), 2);
        QCOMPARE(con->SentenciasRegistradas().first().texto, sql);
        QCOMPARE(con->SentenciasRegistradas().first().parametros, valores);
    }

    // Bits read as their number, as the row reader reads them (the driver's
    // text of them, which Execute reads, is no number).
    void primerValorDeBits()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QString sql = QStringLiteral("SELECT bt FROM pv WHERE id = ?");
        LectorFilas lector(*con, sql, {1});
        QVERIFY(lector.Siguiente());
        const QVariant leido = lector.Fields(0).variant();
        QVERIFY(!lector.Siguiente());
        QCOMPARE(leido, QVariant(qlonglong(513)));
        QCOMPARE(con->PrimerValor(sql, {1}), leido);
    }

    // A read that fails fails the same on both paths, and the connection goes on.
    void primerValorFallaComoExecute_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::newRow("sintaxis") << "SELECT FROM WHERE ?" << QVariantList{1};
        QTest::newRow("columna que no existe") << "SELECT nada FROM lista WHERE id = ?" << QVariantList{1};
        QTest::newRow("tabla que no existe") << "SELECT v FROM no_existe" << QVariantList{};
        QTest::newRow("texto del servidor con acentos") << "SELECT v FROM Muñoz WHERE id = ?" << QVariantList{1};
        QTest::newRow("falla en la segunda fila")
            << "SELECT (SELECT v FROM lista l2 WHERE l2.id <= l1.id) FROM lista l1 WHERE l1.id > ? ORDER BY l1.id"
            << QVariantList{0};
        QTest::newRow("menos valores que ?") << "SELECT ?, ?" << QVariantList{1};
        QTest::newRow("mas valores que ?") << "SELECT ?" << QVariantList{1, 2};
        QTest::newRow("dos sentencias") << "SELECT ?; DROP TABLE lista" << QVariantList{1};
    }

    void primerValorFallaComoExecute()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        auto con = AbrirConexion(m_base->cadenaConexion());
        ErrorVrd porExecute, porPrimerValor;
        try {
            con->Execute(sql, valores);
            QFAIL("Execute did not fail");
        } catch (const ErrorVrd &e) {
            porExecute = e;
        }
        for (int vez = 0; vez < 2; ++vez) {
            try {
                con->PrimerValor(sql, valores);
                QFAIL("PrimerValor did not fail");
            } catch (const ErrorVrd &e) {
                porPrimerValor = e;
            }
            QVERIFY(porExecute.codigoNativo != 0);
            QCOMPARE(porPrimerValor.codigoNativo, porExecute.codigoNativo);
            QCOMPARE(porPrimerValor.numero, porExecute.numero);
            QCOMPARE(porPrimerValor.descripcion, porExecute.descripcion);
        }
        QCOMPARE(con->PrimerValor(QStringLiteral("SELECT COUNT(*) FROM lista WHERE id > ?"), {0}),
                 QVariant(qlonglong(3)));
    }

    // Asked over and over, a read is prepared once and then costs one
    // execution: no reset, no second statement. The statements kept stay few.
    void primerValorPreparaUnaVez()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        const auto estado = [&] { return Contadores(*con); };
        const auto diferencia = [](const QMap<QString, qint64> &antes, const QMap<QString, qint64> &despues) {
            QMap<QString, qint64> d;
            for (auto it = despues.cbegin(); it != despues.cend(); ++it)
                d.insert(it.key(), it.value() - antes.value(it.key()));
            return d;
        };
        const QString sql = QStringLiteral("SELECT v FROM lista WHERE id = ? /* una vez */");
        auto antes = estado();
        const QMap<QString, qint64> base = diferencia(antes, estado()); // the status read itself
        antes = estado();
        const QStringList esperados{"a", "bb", "Ñandú", "a", "bb", "Ñandú"};
        for (int i = 0; i < esperados.size(); ++i)
            QCOMPARE(con->PrimerValor(sql, {i % 3 + 1}).toString(), esperados[i]);
        QMap<QString, qint64> hecho = diferencia(antes, estado());
        QCOMPARE(hecho.value("Com_stmt_prepare"), 1);
        QCOMPARE(hecho.value("Com_stmt_execute"), esperados.size());
        QCOMPARE(hecho.value("Com_stmt_reset"), 0);
        QCOMPARE(hecho.value("Questions") - base.value("Questions"), esperados.size());

        // Many different texts: the least used are let go.
        antes = estado();
        for (int k = 0; k < 100; ++k)
            QCOMPARE(con->PrimerValor(QStringLiteral("SELECT ? + %1").arg(k), {1}), QVariant(qlonglong(k + 1)));
        hecho = diferencia(antes, estado());
        QCOMPARE(hecho.value("Com_stmt_prepare"), 100);
        QVERIFY2(hecho.value("Com_stmt_close") >= 100 - 64, qPrintable(QString::number(hecho.value("Com_stmt_close"))));
        antes = estado();
        QCOMPARE(con->PrimerValor(QStringLiteral("SELECT ? + 99"), {1}), QVariant(qlonglong(100)));
        QCOMPARE(diferencia(antes, estado()).value("Com_stmt_prepare"), 0);
        QCOMPARE(con->PrimerValor(sql, {2}).toString(), QStringLiteral("bb")); // let go: prepared again
        QCOMPARE(diferencia(antes, estado()).value("Com_stmt_prepare"), 1);
    }

    // A procedure answers more than one result: the first value is its first
    // result's, the rest is read off the connection (a failure there fails the
    // read), and the connection goes on.
    void primerValorDeUnProcedimiento()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        con->Ejecutar(
            QStringLiteral("CREATE OR REPLACE PROCEDURE pv_dos (IN x INT) BEGIN SELECT x + 1; SELECT 5; END"));
        con->Ejecutar(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE pv_falla (IN x INT) BEGIN SELECT x + 1; SELECT * FROM no_existe; END"));
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(con->PrimerValor(QStringLiteral("CALL pv_dos(?)"), {vez}), QVariant(qlonglong(vez + 1)));
            QCOMPARE(con->PrimerValor(QStringLiteral("SELECT v FROM lista WHERE id = ?"), {3}).toString(),
                     QStringLiteral("Ñandú"));
            try {
                con->PrimerValor(QStringLiteral("CALL pv_falla(?)"), {vez});
                QFAIL("a failed result passed");
            } catch (const ErrorVrd &e) {
                QCOMPARE(e.codigoNativo, 1146);
            }
            QCOMPARE(con->Execute(QStringLiteral("SELECT COUNT(*) FROM lista WHERE id > ?"), {vez})->Fields(0).Entero(),
                     3 - vez);
        }
        con->Ejecutar(QStringLiteral("DROP PROCEDURE pv_dos"));
        con->Ejecutar(QStringLiteral("DROP PROCEDURE pv_falla"));
    }

    // A statement the server no longer has as it was prepared is prepared
    // again: never a wrong answer nor a failure for it.
    void primerValorConLaSentenciaVencida()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QString todo = QStringLiteral("SELECT * FROM cambia WHERE id = ?");
        con->Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE cambia (id INT PRIMARY KEY, v VARCHAR(10))"));
        con->Ejecutar(QStringLiteral("INSERT INTO cambia VALUES (1, 'uno')"));
        QCOMPARE(con->PrimerValor(todo, {1}), QVariant(qlonglong(1)));
        // The table made again with other columns, more of them, then as many of other types.
        con->Ejecutar(QStringLiteral("DROP TEMPORARY TABLE cambia"));
        con->Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE cambia (nombre VARCHAR(10), id INT PRIMARY KEY, n INT)"));
        con->Ejecutar(QStringLiteral("INSERT INTO cambia VALUES ('otro', 1, 5)"));
        QCOMPARE(con->PrimerValor(todo, {1}), QVariant(QStringLiteral("otro")));
        con->Ejecutar(QStringLiteral("DROP TEMPORARY TABLE cambia"));
        con->Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE cambia (f DATE, id INT PRIMARY KEY, n INT)"));
        con->Ejecutar(QStringLiteral("INSERT INTO cambia VALUES ('2024-02-29', 1, 5)"));
        QCOMPARE(con->PrimerValor(todo, {1}), QVariant(QDate(2024, 2, 29)));

        MYSQL *cliente =
            *static_cast<MYSQL *const *>(QSqlDatabase::database(con->nombre(), false).driver()->handle().constData());
        const QString sql = QStringLiteral("SELECT v FROM lista WHERE id = ?");
        QCOMPARE(con->PrimerValor(sql, {1}).toString(), QStringLiteral("a"));
        // The server forgets it: the statement prepared next has the following
        // number, and closing that number instead closes the kept one.
        MYSQL_STMT *otra = mysql_stmt_init(cliente);
        QVERIFY(otra && mysql_stmt_prepare(otra, "SELECT 1", 8) == 0);
        otra->stmt_id -= 1;
        mysql_stmt_close(otra);
        QCOMPARE(con->PrimerValor(sql, {2}).toString(), QStringLiteral("bb"));
        // The client library cuts its statements from a connection it resets.
        QCOMPARE(mysql_reset_connection(cliente), 0);
        QCOMPARE(con->PrimerValor(sql, {3}).toString(), QStringLiteral("Ñandú"));
        // Closed and opened again (with no kept connection to take): a new
        // session, nothing kept from the old one.
        con->Close();
        Conexion::CerrarGuardadas();
        con->Open(m_base->cadenaConexion());
        const QString preparadas = QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'");
        const qint64 antes = con->Execute(preparadas)->Fields(1).Entero();
        QCOMPARE(con->PrimerValor(sql, {1}).toString(), QStringLiteral("a"));
        QCOMPARE(con->Execute(preparadas)->Fields(1).Entero() - antes, 1);
    }

    // Another workstation changes a table under the statements a kept
    // connection holds prepared (a column added, the table made again, a
    // column dropped): each way of reading gives the table as it is now.
    void sentenciasGuardadasTrasCambiarLaTabla()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE cambiada (id INT PRIMARY KEY, v VARCHAR(10)); INSERT INTO cambiada VALUES (1, 'uno')")));
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QString todo = QStringLiteral("SELECT * FROM cambiada WHERE id = ?");
        QCOMPARE(con->Execute(todo, {1})->FieldCount(), 2);
        QCOMPARE(LectorFilas(*con, todo, {1}).FieldCount(), 2);
        QCOMPARE(con->PrimerValor(todo, {1}), QVariant(qlonglong(1)));

        QVERIFY(m_base->ejecutarSql(QStringLiteral("ALTER TABLE cambiada ADD COLUMN n INT DEFAULT 5")));
        RecordsetPtr rs = con->Execute(todo, {1});
        QCOMPARE(rs->FieldCount(), 3);
        QCOMPARE(rs->Fields(QStringLiteral("n")).Entero(), 5);
        {
            LectorFilas l(*con, todo, {1});
            QVERIFY(l.Siguiente());
            QCOMPARE(l.FieldCount(), 3);
            QCOMPARE(l[QStringLiteral("n")].Entero(), 5);
            QVERIFY(!l.Siguiente());
        }

        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TABLE cambiada; CREATE TABLE cambiada (v VARCHAR(10), id INT "
                                                   "PRIMARY KEY); INSERT INTO cambiada VALUES ('otra', 1)")));
        QCOMPARE(con->PrimerValor(todo, {1}), QVariant(QStringLiteral("otra")));
        rs = con->Execute(todo, {1});
        QCOMPARE(rs->FieldCount(), 2);
        QCOMPARE(rs->Fields(QStringLiteral("id")).Entero(), 1);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("ALTER TABLE cambiada DROP COLUMN v")));
        QCOMPARE(LectorFilas(*con, todo, {1}).FieldCount(), 1);
        QCOMPARE(con->Execute(todo, {1})->Fields(0).Entero(), 1);
    }

    // Another workstation moves or renames a table's columns, or makes the
    // table again with as many in another order, under the statement two
    // connections keep prepared: each column read by its name is that column,
    // the first time and every time after, through a recordset and a reader.
    void lecturaPorNombreTrasCambiarLaTabla_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("nombres"); // the table's columns after the change, in order
        QTest::addColumn<QString>("valores"); // and the row's values under them
        QTest::newRow("columna movida") << "ALTER TABLE ordenada MODIFY c INT AFTER id"
                                        << "id,c,a,b"
                                        << "1,30,10,20";
        QTest::newRow("columna renombrada") << "ALTER TABLE ordenada RENAME COLUMN c TO d"
                                            << "id,a,b,d"
                                            << "1,10,20,30";
        QTest::newRow("nombres cruzados") << "ALTER TABLE ordenada CHANGE a b INT, CHANGE b a INT"
                                          << "id,b,a,c"
                                          << "1,10,20,30";
        QTest::newRow("tabla hecha de nuevo")
            << "DROP TABLE ordenada; CREATE TABLE ordenada (id INT PRIMARY KEY, b INT, a INT, c INT);"
               "INSERT INTO ordenada VALUES (1, 20, 10, 30)"
            << "id,b,a,c"
            << "1,20,10,30";
    }

    void lecturaPorNombreTrasCambiarLaTabla()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, nombres);
        QFETCH(QString, valores);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DROP TABLE IF EXISTS ordenada; CREATE TABLE ordenada (id INT PRIMARY KEY, a INT, b INT, "
                           "c INT); INSERT INTO ordenada VALUES (1, 10, 20, 30)")));
        const QString sql = QStringLiteral("SELECT * FROM ordenada WHERE id = ?");
        // Each column by name, in the order the result gives them: "id=1,a=10,...".
        const auto porNombre = [](const QVector<DefinicionCampo> &campos, const std::function<Valor(QString)> &leer) {
            QStringList leidos;
            for (const DefinicionCampo &c : campos)
                leidos << c.nombre + QLatin1Char('=') + leer(c.nombre).Texto();
            return leidos.join(QLatin1Char(','));
        };
        const auto esperado = [](const QString &n, const QString &v) {
            QStringList pares;
            const QStringList ns = n.split(QLatin1Char(',')), vs = v.split(QLatin1Char(','));
            for (qsizetype i = 0; i < ns.size(); ++i)
                pares << ns[i] + QLatin1Char('=') + vs[i];
            return pares.join(QLatin1Char(','));
        };
        auto conRecordset = AbrirConexion(m_base->cadenaConexion());
        auto conLector = AbrirConexion(m_base->cadenaConexion());
        const auto porRecordset = [&] {
            const RecordsetPtr rs = conRecordset->Execute(sql, {1});
            return rs->RecordCount() == 1 ? porNombre(rs->Campos(), [&](const QString &c) { return rs->Fields(c); })
                                          : QStringLiteral("%1 filas").arg(rs->RecordCount());
        };
        const auto porLector = [&] {
            LectorFilas l(*conLector, sql, {1});
            if (!l.Siguiente())
                return QStringLiteral("sin fila");
            const QString leido = porNombre(l.Campos(), [&](const QString &c) { return l.Fields(c); });
            return l.Siguiente() ? QStringLiteral("dos filas") : leido;
        };
        const QString antes = QStringLiteral("id=1,a=10,b=20,c=30");
        QCOMPARE(porRecordset(), antes);
        QCOMPARE(porLector(), antes);

        QVERIFY(m_base->ejecutarSql(cambio));
        const QString despues = esperado(nombres, valores);
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(porRecordset(), despues);
            QCOMPARE(porLector(), despues);
        }
        // The statement is prepared once more, not on every run; nor is one
        // whose columns the server describes otherwise when it runs than when
        // it prepares it (a UNION's, without their table).
        const QString preparadas = QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'");
        const QString union_ = QStringLiteral("(SELECT id FROM ordenada WHERE id = ?) UNION ALL (SELECT ?)");
        QCOMPARE(conRecordset->Execute(union_, {1, 2})->RecordCount(), 2);
        const qint64 previas = conRecordset->Execute(preparadas)->Fields(1).Entero();
        QCOMPARE(porRecordset(), despues);
        const RecordsetPtr unidas = conRecordset->Execute(union_, {1, 2});
        QCOMPARE(unidas->Campo(0).nombre, QStringLiteral("id"));
        QCOMPARE(unidas->RecordCount(), 2);
        QCOMPARE(conRecordset->Execute(preparadas)->Fields(1).Entero(), previas);
    }

    // A write that answers rows, kept prepared, after another workstation
    // moved or added a column of its table: it writes once, whatever it
    // answers, and the next write answers under the table's columns.
    void escrituraConFilasTrasCambiarLaTabla_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("columna movida") << "ALTER TABLE devuelta MODIFY b INT AFTER id";
        QTest::newRow("columna agregada") << "ALTER TABLE devuelta ADD COLUMN c INT";
    }

    void escrituraConFilasTrasCambiarLaTabla()
    {
        QFETCH(QString, cambio);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DROP TABLE IF EXISTS devuelta; CREATE TABLE devuelta (id INT AUTO_INCREMENT PRIMARY KEY, a INT, b INT)")));
        Conexion::CerrarGuardadas(); // no statement kept from the case before
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QString sql = QStringLiteral("INSERT INTO devuelta (a, b) VALUES (?, ?) RETURNING *");
        QCOMPARE(con->Execute(sql, {10, 20})->Fields(QStringLiteral("b")).Entero(), 20);
        QVERIFY(m_base->ejecutarSql(cambio));
        bool fallo = false;
        try {
            con->Execute(sql, {11, 21});
        } catch (const ErrorVrd &) {
            fallo = true; // its answer no longer fits what it was prepared with
        }
        QVERIFY(fallo);
        const QVariantList escritas = m_base->fila(QStringLiteral("SELECT COUNT(*), SUM(a) FROM devuelta"));
        QCOMPARE(escritas.value(0).toLongLong(), 2);
        QCOMPARE(escritas.value(1).toLongLong(), 21);
        const RecordsetPtr rs = con->Execute(sql, {12, 22});
        QCOMPARE(rs->Fields(QStringLiteral("a")).Entero(), 12);
        QCOMPARE(rs->Fields(QStringLiteral("b")).Entero(), 22);
        QCOMPARE(Contar(QStringLiteral("devuelta")), 3);
    }

    // A connection the server has cut fails every read with values, whichever path.
    void lecturaConLaConexionCortada()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        auto otra = AbrirConexion(m_base->cadenaConexion());
        const qint64 id = con->Execute(QStringLiteral("SELECT CONNECTION_ID()"))->Fields(0).Entero();
        QCOMPARE(con->PrimerValor(QStringLiteral("SELECT ? FROM lista"), {1}), QVariant(qlonglong(1))); // kept prepared
        otra->Ejecutar(QStringLiteral("KILL CONNECTION ?"), {id});
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, con->Execute(QStringLiteral("SELECT ? FROM lista"), {QStringLiteral("x")}));
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, LectorFilas(*con, QStringLiteral("SELECT ? FROM lista"), {1}));
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, con->PrimerValor(QStringLiteral("SELECT ? FROM lista"), {1}));
        QCOMPARE(otra->Execute(QStringLiteral("SELECT COUNT(*) FROM lista WHERE id > ?"), {0})->Fields(0).Entero(), 3);
    }

    // A read that fails after its first rows fails whole: no short result.
    void lecturaQueFallaEnElCamino()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QString sql =
            QStringLiteral("SELECT id, (SELECT v FROM lista l2 WHERE l2.id <= l1.id) FROM lista l1 ORDER BY id");
        try {
            con->Execute(sql);
            QFAIL("a failed read gave rows");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.codigoNativo, 1242); // subquery returns more than one row
        }
        try {
            LectorFilas lector(*con, sql);
            int leidas = 0;
            while (lector.Siguiente())
                ++leidas;
            QFAIL(qPrintable(QStringLiteral("the stream ended without a failure after %1 rows").arg(leidas)));
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.codigoNativo, 1242);
        }
        // The connection goes on.
        QCOMPARE(con->Execute(QStringLiteral("SELECT COUNT(*) FROM lista"))->Fields(0).Entero(), 3);
    }

    void lectorFilasComoElRecordset()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        const RecordsetPtr rs = con->Execute(QStringLiteral("SELECT * FROM tipos"));
        {
            LectorFilas lector(*con, QStringLiteral("SELECT * FROM tipos"));
            QCOMPARE(lector.FieldCount(), rs->FieldCount());
            try {
                lector.Fields(0);
                QFAIL("a field was read before the first row");
            } catch (const ErrorVrd &e) {
                QCOMPARE(e.numero, nroerror::SinFilaActual);
            }
            QVERIFY(lector.Siguiente());
            for (int i = 0; i < rs->FieldCount(); ++i) {
                QCOMPARE(lector.Campos()[i].nombre, rs->Campo(i).nombre);
                QCOMPARE(lector.Campos()[i].tipo, rs->Campo(i).tipo);
                QCOMPARE(lector.Campos()[i].tamano, rs->Campo(i).tamano);
                QCOMPARE(lector.Fields(i).IsNull(), rs->Fields(i).IsNull());
                if (!rs->Fields(i).IsNull())
                    QCOMPARE(lector.Fields(i).variant(), rs->Fields(i).variant());
            }
            QCOMPARE(lector["R"].Texto(), QStringLiteral("Contraseña"));
            // While the rows are on their way the connection runs nothing else.
            QVERIFY_THROWS_EXCEPTION(ErrorVrd, LectorFilas(*con, QStringLiteral("SELECT 1")));
            QVERIFY(!lector.Siguiente());
            QVERIFY(!lector.Siguiente());
            QVERIFY_THROWS_EXCEPTION(ErrorVrd, lector.Fields(0));
        }
        {
            // A reader let go early leaves the connection free.
            LectorFilas lector(*con, QStringLiteral("SELECT seq FROM seq_1_to_100000"));
            QVERIFY(lector.Siguiente());
        }
        QCOMPARE(con->Execute(QStringLiteral("SELECT 5"))->Fields(0).Entero(), 5);
        con->BeginTrans();
        {
            // A rollback gives the rest up: the reader says so instead of ending quietly.
            LectorFilas cortado(*con, QStringLiteral("SELECT seq FROM seq_1_to_100000"));
            QVERIFY(cortado.Siguiente());
            QVERIFY_THROWS_EXCEPTION(ErrorVrd, con->CommitTrans()); // a commit waits for the read
            con->RollbackTrans();
            QVERIFY(!con->EnTransaccion());
            QVERIFY_THROWS_EXCEPTION(ErrorVrd, cortado.Siguiente());
        }
        LectorFilas lector(*con, QStringLiteral("SELECT seq FROM seq_1_to_100000 WHERE seq > ?"), {99998});
        QVERIFY(lector.Siguiente());
        QCOMPARE(lector.Fields(0).Entero(), 99999);
        con->Close(); // and so does closing the connection
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, lector.Siguiente());
        try {
            LectorFilas(*con, QStringLiteral("SELECT 1"));
            QFAIL("a closed connection was read");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.numero, nroerror::ConexionCerrada);
        }
    }

    // A paged read gives every row once, in its order, whatever the page
    // size: rows equal on the leading columns (ties, letter case included)
    // are told apart by the next ones across page boundaries, NULL sorts
    // first ascending and last descending, and a key holding a quote is
    // bound, not written into the statement.
    void lecturaPaginada_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("a, id") << "a,id" << QList<int>{2, 4, 7, 1, 3, 5, 6, 8};
        QTest::newRow("a desc, id desc") << "a desc,id desc" << QList<int>{8, 6, 5, 3, 1, 7, 4, 2};
        QTest::newRow("f desc, id desc") << "f desc,id desc" << QList<int>{5, 8, 4, 1, 7, 3, 6, 2};
        QTest::newRow("f, id") << "f,id" << QList<int>{2, 6, 3, 7, 1, 4, 8, 5};
        QTest::newRow("a, f desc, id") << "a,f desc,id" << QList<int>{4, 7, 2, 5, 1, 3, 6, 8};
    }
    void lecturaPaginada()
    {
        QFETCH(QString, orden);
        QFETCH(QList<int>, ids);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE OR REPLACE TABLE pag (id INT PRIMARY KEY, a VARCHAR(5), f DATE NULL) "
                           "COLLATE utf8mb4_spanish_ci;"
                           "INSERT INTO pag VALUES (1, 'b', '2024-01-02'), (2, 'a', NULL), (3, 'b', '2024-01-01'), "
                           "(4, 'a', '2024-01-02'), (5, 'B', '2024-01-03'), (6, 'c', NULL), (7, 'a', '2024-01-01'), "
                           "(8, 'o''h', '2024-01-02')")));
        ConsultaPaginada q{QStringLiteral("id"), QStringLiteral("pag"), {}, {}, {}};
        for (const QString &k : orden.split(QLatin1Char(',')))
            q.orden << ClaveOrden{k.section(QLatin1Char(' '), 0, 0), k.endsWith(QLatin1String(" desc"))};
        auto con = AbrirConexion(m_base->cadenaConexion());
        for (int pagina : {1, 2, 3, 8, 500}) {
            LecturaPaginada l(q, pagina);
            QList<int> leidos;
            while (!l.Terminada()) {
                const int n = l.Leer(*con, [&](const LectorFilas &f) { leidos << int(f.Fields(0).Entero()); });
                QVERIFY(n <= pagina);
                const SentenciaEnviada s = l.SentenciaSiguiente();
                QVERIFY2(!s.texto.contains(QLatin1Char('\'')), qPrintable(s.texto));
            }
            QCOMPARE(leidos, ids);
            QCOMPARE(l.FilasLeidas(), qint64(ids.size()));
        }
    }

    // A column whose order is the forced plan's (an inner table read through
    // its index) is bound from page to page but not sorted on: rows that tie
    // on the outer table's columns are each read once, in that order, at any
    // page size, and the statement sorts on the outer table alone.
    void lecturaPaginadaDelRecorrido()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE OR REPLACE TABLE pg (id INT PRIMARY KEY, nro VARCHAR(5), KEY ix_nro (nro));"
            "CREATE OR REPLACE TABLE pm (k INT PRIMARY KEY, g INT, KEY ix_g (g));"
            "INSERT INTO pg VALUES (1, 'b'), (2, 'a'), (3, 'b'), (4, NULL);"
            "INSERT INTO pm VALUES (10, 1), (11, 2), (12, 1), (13, 3), (14, 2), (15, 1), (16, 4), (17, 3)")));
        ConsultaPaginada q{
            QStringLiteral("pm.k"),
            QStringLiteral("pg FORCE INDEX (ix_nro) STRAIGHT_JOIN pm FORCE INDEX (ix_g)"),
            QStringLiteral("pm.g = pg.id"),
            {},
            {{QStringLiteral("pg.nro")}, {QStringLiteral("pg.id")}, {QStringLiteral("pm.k"), false, true}}};
        auto con = AbrirConexion(m_base->cadenaConexion());
        for (int pagina : {1, 2, 3, 500}) {
            LecturaPaginada l(q, pagina);
            QList<int> leidos;
            while (!l.Terminada())
                l.Leer(*con, [&](const LectorFilas &f) { leidos << int(f.Fields(0).Entero()); });
            QCOMPARE(leidos, (QList<int>{16, 11, 14, 10, 12, 15, 13, 17}));
            QVERIFY2(l.SentenciaSiguiente().texto.endsWith(QStringLiteral("ORDER BY pg.nro, pg.id LIMIT ?")),
                     qPrintable(l.SentenciaSiguiente().texto));
        }
    }

    // An order that leaves rows equal (empates): a full page, the small first
    // one too, reads the rest of its last key's group, so no row of a group
    // larger than a page is skipped, and two rows equal in every field are
    // both read, once each; a group of NULLs too, first ascending and last
    // descending. The rest read at once (Ctrl+End) from any boundary gives
    // the same rows.
    void lecturaPaginadaEmpates()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE OR REPLACE TABLE pe (g INT NULL, v VARCHAR(5), KEY ix_g (g));"
            "INSERT INTO pe VALUES (3, 'd'), (1, 'a'), (2, 'c'), (NULL, 'n'), (1, 'b'), (3, 'd'), (NULL, 'm'), "
            "(1, 'a'), (3, 'd'), (NULL, 'n'), (4, 'e')")));
        const QStringList filas{"-m", "-n", "-n", "1a", "1a", "1b", "2c", "3d", "3d", "3d", "4e"};
        auto con = AbrirConexion(m_base->cadenaConexion());
        for (bool desc : {false, true}) {
            ConsultaPaginada q{QStringLiteral("g, v"), QStringLiteral("pe"), {}, {}, {{QStringLiteral("g"), desc}}};
            q.empates = true;
            for (int pagina : {1, 2, 3}) {
                for (int primera : {0, 1}) {
                    // Paged to the end (paginas 99), or the rest at once after that many pages.
                    for (int paginas : {99, 1, 2, 3, 4}) {
                        const QString caso = QStringLiteral("desc %1 pagina %2 primera %3 paginas %4")
                                                 .arg(desc)
                                                 .arg(pagina)
                                                 .arg(primera)
                                                 .arg(paginas);
                        LecturaPaginada l(q, pagina);
                        QStringList leidos;
                        auto leer = [&](const LectorFilas &f) {
                            leidos << (f.Fields(0).IsNull() ? QStringLiteral("-") : f.Fields(0).Texto()) +
                                          f.Fields(1).Texto();
                        };
                        l.Leer(*con, leer, false, primera);
                        for (int vuelta = 1; !l.Terminada() && vuelta < qMin(paginas, 20); ++vuelta)
                            l.Leer(*con, leer);
                        if (!l.Terminada())
                            l.Leer(*con, leer, true);
                        QVERIFY2(l.Terminada(), qPrintable(caso));
                        QCOMPARE(l.FilasLeidas(), qint64(leidos.size()));
                        QStringList grupos = leidos;
                        for (QString &g : grupos)
                            g.truncate(1);
                        if (desc)
                            std::reverse(grupos.begin(), grupos.end());
                        QVERIFY2(std::is_sorted(grupos.begin(), grupos.end()),
                                 qPrintable(caso + ": " + leidos.join(' ')));
                        std::sort(leidos.begin(), leidos.end());
                        QVERIFY2(leidos == filas, qPrintable(caso + ": " + leidos.join(' ')));
                    }
                }
            }
        }
    }

    // A zero date, or one with a zero month or day (the server keeps them;
    // they read as no valid date), is not a NULL nor another date: a page
    // that ends on one goes on with the other rows of that date, and the
    // list ends, both ways, at every page size. On a date column declared
    // NOT NULL the server takes "IS NULL" for a zero date, and through an
    // outer join for a zero date and a missing row alike; every page
    // boundary also reads the rest at once (Ctrl+End).
    void lecturaPaginadaFechaEnCero_data()
    {
        QTest::addColumn<QString>("tablas");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QList<int>>("ascendente");
        QTest::newRow("DATE NULL") << "pfn"
                                   << "f" << QList<int>{4, 1, 3, 5, 6, 9, 2, 7, 8};
        QTest::newRow("DATE NOT NULL") << "pfd"
                                       << "f" << QList<int>{1, 3, 4, 5, 6, 9, 2, 7, 8};
        QTest::newRow("DATETIME NOT NULL") << "pft"
                                           << "f" << QList<int>{1, 3, 4, 5, 6, 9, 2, 7, 8};
        // Row 4 has no joined row: NULL, first ascending, then the zero dates.
        QTest::newRow("DATE NOT NULL, outer join") << "pfn LEFT JOIN pfd AS j ON j.id = pfn.id AND pfn.f IS NOT NULL"
                                                   << "j.f" << QList<int>{4, 1, 3, 5, 6, 9, 2, 7, 8};
    }
    void lecturaPaginadaFechaEnCero()
    {
        QFETCH(QString, tablas);
        QFETCH(QString, columna);
        QFETCH(QList<int>, ascendente);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "SET SESSION sql_mode = '';"
            "CREATE OR REPLACE TABLE pfn (id INT PRIMARY KEY, f DATE NULL);"
            "INSERT INTO pfn VALUES (1, '0000-00-00'), (2, '2024-01-01'), (3, '0000-00-00'), (4, NULL), "
            "(5, '0000-00-00'), (6, '2023-05-05'), (7, '2024-05-00'), (8, '2024-05-00'), (9, '2024-00-00');"
            "CREATE OR REPLACE TABLE pfd (id INT PRIMARY KEY, f DATE NOT NULL, KEY ix_pfd (f, id));"
            "INSERT INTO pfd SELECT id, IFNULL(f, '0000-00-00') FROM pfn;"
            "CREATE OR REPLACE TABLE pft (id INT PRIMARY KEY, f DATETIME NOT NULL, KEY ix_pft (f, id));"
            "INSERT INTO pft SELECT id, f FROM pfd")));
        const QString id = tablas.section(QLatin1Char(' '), 0, 0) + QStringLiteral(".id");
        QList<int> descendente = ascendente;
        std::reverse(descendente.begin(), descendente.end());
        auto con = AbrirConexion(m_base->cadenaConexion());
        for (bool desc : {true, false}) {
            const ConsultaPaginada q{id, tablas, {}, {}, {{columna, desc}, {id, desc}}};
            const QList<int> &ids = desc ? descendente : ascendente;
            for (int pagina : {1, 2, 3, 4}) {
                LecturaPaginada l(q, pagina);
                QList<int> leidos;
                auto leer = [&](const LectorFilas &f) { leidos << int(f.Fields(0).Entero()); };
                // A position that went back would read for ever.
                for (int vuelta = 0; !l.Terminada() && vuelta < 20; ++vuelta)
                    l.Leer(*con, leer);
                QVERIFY2(leidos == ids, qPrintable(QStringLiteral("%1 %2").arg(desc).arg(pagina)));
                // The rest at once from each boundary.
                for (int hasta = pagina; hasta < ids.size(); hasta += pagina) {
                    LecturaPaginada resto(q, pagina);
                    leidos.clear();
                    while (leidos.size() < hasta)
                        resto.Leer(*con, leer);
                    resto.Leer(*con, leer, true);
                    QVERIFY(resto.Terminada());
                    QVERIFY2(leidos == ids, qPrintable(QStringLiteral("%1 %2 %3").arg(desc).arg(pagina).arg(hasta)));
                }
            }
        }
    }

    // Latest first along an index stored that way, over a long run of rows
    // without a date (they come last): a page that starts inside that run
    // reads along the index too, instead of sorting the whole rest of the
    // run for each page.
    void lecturaPaginadaSinFechaPorElIndice()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE OR REPLACE TABLE pnul (id INT PRIMARY KEY, p INT, f DATE NULL, "
            "KEY ix_pnul (p, f DESC, id DESC));"
            "INSERT INTO pnul SELECT seq, 1, IF(seq % 4 = 0, '2024-01-01' + INTERVAL seq % 300 DAY, NULL) "
            "FROM seq_1_to_20000;"
            "ANALYZE TABLE pnul")));
        const ConsultaPaginada q{QStringLiteral("id"),
                                 QStringLiteral("pnul FORCE INDEX (ix_pnul)"),
                                 QStringLiteral("p = ?"),
                                 {1},
                                 {{QStringLiteral("f"), true}, {QStringLiteral("id"), true}}};
        auto con = AbrirConexion(m_base->cadenaConexion());
        LecturaPaginada l(q, 500);
        QList<int> leidos;
        while (leidos.size() < 10000)
            l.Leer(*con, [&](const LectorFilas &f) { leidos << int(f.Fields(0).Entero()); });
        // A quarter of the rows carry a date: the position is inside the undated run.
        QVERIFY(con->Execute(QStringLiteral("SELECT f IS NULL FROM pnul WHERE id = ?"), {leidos.last()})
                    ->Fields(0)
                    .Entero() == 1);
        const SentenciaEnviada s = l.SentenciaSiguiente();
        QString explicar = s.texto;
        explicar.replace(QStringLiteral(" FOR SELECT "), QStringLiteral(" FOR EXPLAIN SELECT "));
        LectorFilas plan(*con, explicar, s.parametros);
        QVERIFY(plan.Siguiente());
        const QString extra = plan[QStringLiteral("Extra")].Texto();
        QVERIFY2(!extra.contains(QStringLiteral("filesort")), qPrintable(s.texto + QStringLiteral(": ") + extra));
    }

    // Between two pages other workstations write: a row added after the
    // position is read, one added before it is not, one deleted before it is
    // read is not, and nothing is read twice. A page whose statement fails
    // throws and leaves the position: the next call reads that same page. The
    // count is the whole result's, exact, whatever has been read.
    void lecturaPaginadaEntrePaginas()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE OR REPLACE TABLE pag (id INT PRIMARY KEY, a VARCHAR(5));"
                                                   "INSERT INTO pag SELECT seq * 10, 'x' FROM seq_1_to_7")));
        ConsultaPaginada q{QStringLiteral("id, a"),
                           QStringLiteral("pag"),
                           QStringLiteral("a = ?"),
                           {QStringLiteral("x")},
                           {{QStringLiteral("id"), true}}};
        auto con = AbrirConexion(m_base->cadenaConexion());
        LecturaPaginada l(q, 2);
        QList<int> leidos;
        auto leer = [&] { return l.Leer(*con, [&](const LectorFilas &f) { leidos << int(f.Fields(0).Entero()); }); };
        QCOMPARE(leer(), 2);
        QCOMPARE(leidos, (QList<int>{70, 60}));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM pag WHERE id IN (70, 50); INSERT INTO pag VALUES (65, 'x'), (55, 'x'), (5, 'x'), (6, 'y')")));
        QCOMPARE(l.Contar(*con), qint64(8));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE pag TO pag2")));
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, leer());
        QVERIFY(!l.Terminada());
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE pag2 TO pag")));
        while (!l.Terminada())
            leer();
        QCOMPARE(leidos, (QList<int>{70, 60, 55, 40, 30, 20, 10, 5}));
        QCOMPARE(l.FilasLeidas(), qint64(8));
        QCOMPARE(l.Contar(*con), qint64(8));
        // Every row left in one statement.
        LecturaPaginada todo(q, 3);
        leidos.clear();
        todo.Leer(*con, [&](const LectorFilas &f) { leidos << int(f.Fields(0).Entero()); });
        QCOMPARE(todo.Leer(
                     *con, [&](const LectorFilas &f) { leidos << int(f.Fields(0).Entero()); }, true),
                 5);
        QVERIFY(todo.Terminada());
        QCOMPARE(leidos, (QList<int>{65, 60, 55, 40, 30, 20, 10, 5}));
    }

    // A list's page with values is one request whatever the connection sent
    // before it: over a link, each page of a list read a page at a time, and
    // the page read again right after the workstation's save wrote with
    // values on that connection, waits for as many answers as the first page
    // read after a plain read. Each page is followed by a plain read of its
    // own (one request, always counted once): the close of the page's
    // statement, which has no answer, goes before it, and the link has then
    // counted whatever the page sent, whenever its thread got to it.
    void paginasEnUnPedido()
    {
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto()));
        const ConsultaPaginada q{QStringLiteral("id, v"), QStringLiteral("lista"), QStringLiteral("t >= ?"), {0},
                                 {{QStringLiteral("id")}}};
        QList<qint64> ids;
        auto pagina = [&](LecturaPaginada &l) {
            const quint64 antes = relevo.IdasYVueltas();
            l.Leer(*con, [&](const LectorFilas &f) { ids << f.Fields(0).Entero(); });
            con->Execute(QStringLiteral("SELECT 1"));
            return relevo.IdasYVueltas() - antes;
        };
        QCOMPARE(con->Execute(QStringLiteral("SELECT v FROM lista WHERE id = ? /* paginas */"), {2})->RecordCount(), 1);
        LecturaPaginada l(q, 1);
        QList<quint64> idas;
        for (int i = 0; i < 3; ++i)
            idas << pagina(l);
        QCOMPARE(ids, (QList<qint64>{1, 2, 3}));
        QCOMPARE(con->Ejecutar(QStringLiteral("UPDATE lista SET t = t WHERE id = ? /* paginas */"), {2}), 0);
        LecturaPaginada otra(q, 1);
        idas << pagina(otra);
        QCOMPARE(ids, (QList<qint64>{1, 2, 3, 1}));
        qInfo() << "round trips of pages 1, 2 and 3, and of page 1 after a write (each with the plain read):" << idas;
        QCOMPARE(idas, QList<quint64>(4, idas.first()));
        QCOMPARE(idas.first(), quint64(2));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // One statement per call: a ";" cannot carry a second one.
    void unaSentenciaPorLlamada()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, con->Execute(QStringLiteral("SELECT 1; SELECT 2")));
        QVERIFY_THROWS_EXCEPTION(ErrorVrd,
                                 con->Ejecutar(QStringLiteral("DELETE FROM lista WHERE id = 1; DROP TABLE lista")));
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, LectorFilas(*con, QStringLiteral("SELECT 1; DROP TABLE lista")));
        // nor with values bound
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, con->Execute(QStringLiteral("SELECT ?; DROP TABLE lista"), {1}));
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, LectorFilas(*con, QStringLiteral("SELECT ?; DROP TABLE lista"), {1}));
        QCOMPARE(con->Execute(QStringLiteral("SELECT COUNT(*) FROM lista"))->Fields(0).Entero(), 3);
    }

    // Without a socket the connection goes by TCP to the port named, "localhost" included.
    void servidorLocalConPuerto()
    {
        QString cadena = m_base->cadenaConexion();
        cadena.replace(QRegularExpression(QStringLiteral("Server=[^;]*")), QStringLiteral("Server=localhost"));
        cadena.replace(QRegularExpression(QStringLiteral("Socket=[^;]*")), QStringLiteral("Socket="));
        auto con = AbrirConexion(cadena);
        const QString origen =
            con->Execute(QStringLiteral("SELECT HOST FROM information_schema.PROCESSLIST WHERE ID = CONNECTION_ID()"))
                ->Fields(0)
                .Texto();
        QVERIFY2(origen.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(origen));
        // A port where no server listens fails, rather than reaching one by the default socket.
        cadena.replace(QRegularExpression(QStringLiteral("Port=[^;]*")), QStringLiteral("Port=1"));
        try {
            AbrirConexion(cadena);
            QFAIL("a port without a server opened");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.codigoNativo, 2002);
        }
    }

    void textoDeErrorDelServidorConAcentos()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        con->Ejecutar(QStringLiteral("INSERT INTO unico VALUES (?)"), {QStringLiteral("Muñoz")});
        for (const QVariantList &p : {QVariantList{QStringLiteral("Muñoz")}, QVariantList{}}) {
            try {
                if (p.isEmpty())
                    con->Ejecutar(QStringLiteral("INSERT INTO unico VALUES ('Muñoz')"));
                else
                    con->Ejecutar(QStringLiteral("INSERT INTO unico VALUES (?)"), p);
                QFAIL("a duplicate key was written");
            } catch (const ErrorVrd &e) {
                QCOMPARE(e.codigoNativo, 1062);
                QVERIFY2(e.descripcion.contains(QStringLiteral("'Muñoz'")), qPrintable(e.descripcion));
            }
        }
    }

    // A zero or partial date reads as empty, whichever way it is read.
    void fechasCeroSeLeenVacias()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QString sql = QStringLiteral("SELECT d, dt, t FROM fechascero WHERE id >= ? ORDER BY id");
        const RecordsetPtr rs = con->Execute(sql, {0});
        LectorFilas lector(*con, sql, {0});
        for (int fila = 0; fila < 2; ++fila) {
            QVERIFY(!rs->Eof());
            QVERIFY(lector.Siguiente());
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(rs->Fields(i).Texto(), QString());
                QVERIFY(!rs->Fields(i).Fecha().isValid());
                QCOMPARE(lector.Fields(i).Texto(), QString());
            }
            rs->MoveNext();
        }
        QVERIFY(!lector.Siguiente());
        QCOMPARE(con->Execute(QStringLiteral("SELECT dt FROM fechascero WHERE id = 1"))->Fields(0).Texto(), QString());
    }

    // A stored date-time that the workstation's zone skips (Argentina moved
    // from 00:00 to 01:00 on 19/10/2008) still reads and writes back whole.
    void fechaHoraEnElCambioDeHora()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QString sql = QStringLiteral("SELECT CAST(CONCAT(?, ' 00:30:00') AS DATETIME)");
        const RecordsetPtr rs = con->Execute(sql, {QStringLiteral("2008-10-19")});
        QCOMPARE(rs->Fields(0).Texto(), QStringLiteral("19/10/2008 00:30:00"));
        QCOMPARE(con->Execute(QStringLiteral("SELECT CAST('2008-10-19 00:30:00' AS DATETIME)"))->Fields(0).Texto(),
                 QStringLiteral("19/10/2008 00:30:00"));
        con->Ejecutar(QStringLiteral("UPDATE fechascero SET dt = ? WHERE id = 2"), {rs->Fields(0).variant()});
        QCOMPARE(prueba::ValorUnico(*con, QStringLiteral("SELECT CAST(dt AS CHAR) FROM fechascero WHERE id = 2")),
                 QStringLiteral("2008-10-19 00:30:00"));
        con->Ejecutar(QStringLiteral("UPDATE fechascero SET dt = '2024-02-00 10:30:00' WHERE id = 2"));
    }

    void cargaDesdeArchivoLocal()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("datos.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("10;diez\n11;once\n");
        f.close();
        auto con = AbrirConexion(m_base->cadenaConexion());
        con->Ejecutar(
            QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE uno FIELDS TERMINATED BY ';'").arg(f.fileName()));
        QCOMPARE(con->Execute(QStringLiteral("SELECT nombre FROM uno WHERE id = 11"))->Fields(0).Texto(),
                 QStringLiteral("once"));
        con->Ejecutar(QStringLiteral("DELETE FROM uno"));
    }
};

QTEST_GUILESS_MAIN(TestConexion)
#include "test_conexion.moc"

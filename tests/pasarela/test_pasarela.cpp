#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/relectura.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <atomic>

using namespace vrd;

Q_DECLARE_METATYPE(vrd::FilasEsperadas)

namespace {

// Runs f on a fresh gateway of the named class.
template <class F>
void ConClase(const QString &clase, F &&f)
{
    if (clase == QLatin1String("Prestacion")) {
        Prestacion p;
        f(p);
    } else if (clase == QLatin1String("Red")) {
        Red p;
        f(p);
    } else if (clase == QLatin1String("Npostal")) {
        Npostal p;
        f(p);
    } else if (clase == QLatin1String("Cuit")) {
        Cuit p;
        f(p);
    } else if (clase == QLatin1String("Cuenta")) {
        Cuenta p;
        f(p);
    } else
        QFAIL("unknown class");
}

template <class T>
bool Escribir(T &p, const QString &metodo)
{
    if (metodo == QLatin1String("Insertar"))
        return p.Insertar();
    if (metodo == QLatin1String("Modificar"))
        return p.Modificar();
    if constexpr (requires { p.InsertarRelacion(); }) {
        if (metodo == QLatin1String("InsertarRelacion"))
            return p.InsertarRelacion();
        if (metodo == QLatin1String("ModificarRelacion"))
            return p.ModificarRelacion();
    }
    qFatal("method not offered by this class");
}

using prueba::NumeroDeError;

// A row value list written as the rows are shown: "a|b|c", <nulo> for NULL;
// "" is the empty list.
QVariantList Lista(const QString &texto)
{
    QVariantList valores;
    if (texto.isEmpty())
        return valores;
    for (const QString &v : texto.split(QLatin1Char('|')))
        valores << (v == QLatin1String("<nulo>") ? QVariant() : QVariant(v));
    return valores;
}

// The columns of the tables this test makes, in the order they are made
// with: its rows name them, as the program's rows are named by its own list
// of each table it writes. A table not here (one that does not exist) is
// left to the gateway.
FilaEscrita Nombrada(const QString &tabla, const QVariantList &valores, int desde = 0)
{
    static const QHash<QString, QStringList> columnas{
        {"t3", {"id", "nombre", "fecha"}},
        {"largo", {"id", "nombre", "obs", "bin"}},
        {"hijo", {"id", "padre"}},
        {"raros", {"id", "texto"}},
        {"blandas", {"id", "NI_ACTIVO", "DA_TIMESTAMP", "N_ACTIVO", "F_TIMESTAMP"}},
        {"claves", {"id", "quien"}},
        {"numeros", {"id", "n", "d", "m"}},
    };
    const QStringList c = columnas.value(tabla.toLower());
    if (c.isEmpty())
        return valores;
    QStringList nombres;
    for (qsizetype i = 0; i < valores.size(); ++i)
        nombres << c.value(i + desde, QStringLiteral("sin_columna_%1").arg(i + desde));
    return FilaEscrita::Con(nombres, valores);
}

// Where a copy's write starts in its table's columns (after the key for the
// updates of Cuit and Cuenta, and for Cuenta's insert, whose key it makes).
int Desde(const QString &clase, const QString &metodo)
{
    return (clase == QLatin1String("Cuit") && metodo == QLatin1String("Modificar")) || clase == QLatin1String("Cuenta")
               ? 1
               : 0;
}

// What the rows of escrituras share: the statements t3 takes, the errors a refusal gives.
const QString kIns3 = QStringLiteral("INSERT INTO t3 (`id`, `nombre`, `fecha`) VALUES (?, ?, ?)");
const QString kPlantilla3 = QStringLiteral("SHOW COLUMNS FROM t3");
const qint32 kConv = nroerror::ConversionDatos;
const qint32 kArg = nroerror::ArgumentoInvalido;

} // namespace

class TestPasarela : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

    QString Cadena() const { return m_base->cadenaConexion(); }

    // The row of that id as "a|b|c", SQL NULL as <nulo>.
    QString Fila(const QString &tabla, int id)
    {
        auto con = AbrirConexion(Cadena());
        return prueba::FilaComoTexto(*con, QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE id = ?"),
                                     {id});
    }

    void Reponer()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM hijo; DELETE FROM t3; INSERT INTO t3 VALUES (1, 'uno', '2020-01-01'), (5, 'cinco', NULL);"
            "DELETE FROM largo; INSERT INTO largo VALUES (1, 'uno', 'texto', 'b');")));
    }

    // The change check of the row id of tabla against lista, and the number
    // of boxes it showed.
    void Verificar(const QString &tabla, int id, const QString &lista, bool difiere, int cajas)
    {
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = tabla;
        p.strCamposTabla = QStringLiteral("*");
        p.strCondicion = QStringLiteral("id = ?");
        p.parametros = {id};
        QVERIFY(p.Seleccion());
        p.propiedades = Nombrada(tabla, Lista(lista));
        QCOMPARE(p.VerificoCampos(), difiere);
        QCOMPARE(guion.cantidad(), cajas);
    }

private Q_SLOTS:
    void initTestCase()
    {
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("pasarela"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE t3 (id INT PRIMARY KEY, nombre VARCHAR(30) NULL, fecha DATE NULL DEFAULT '2000-01-01');"
            "CREATE TABLE largo (id INT PRIMARY KEY, nombre VARCHAR(30) NULL, obs TEXT NULL, bin BLOB NULL);"
            "CREATE TABLE hijo (id INT PRIMARY KEY, padre INT NOT NULL, FOREIGN KEY (padre) REFERENCES t3 (id));"
            "CREATE TABLE politicas (ni_codpoliticacuenta INT PRIMARY KEY, v1 INT NULL, v2 VARCHAR(10) NULL,"
            " v3 VARCHAR(10) NULL);"
            "CREATE TABLE raros (id INT PRIMARY KEY, texto VARCHAR(50));"
            "INSERT INTO raros VALUES (1, 'O''Brien'), (2, 'C:\\\\dir'), (3, 'a¤b'), (4, 'OBrien'), (5, 'O\\\\''Brien'),"
            " (6, 'C:dir'), (7, 'a'), (8, 'b'), (9, 'ä');"
            "CREATE TABLE blandas (id INT PRIMARY KEY, NI_ACTIVO INT, DA_TIMESTAMP DATE NULL, N_ACTIVO INT,"
            " F_TIMESTAMP DATE NULL);"
            "CREATE TABLE claves (id INT PRIMARY KEY, quien VARCHAR(5));"
            "CREATE TABLE grande (id BIGINT PRIMARY KEY);"
            "CREATE TABLE numeros (id INT PRIMARY KEY, n BIGINT NULL, d DOUBLE NULL, m DECIMAL(10,2) NULL);"
            "INSERT INTO numeros VALUES (1, 9007199254740993, 4440 / 1440e0, 1.50), (2, -5, 0.1e0 + 0.2e0, NULL),"
            " (3, NULL, NULL, 0);")));
    }

    void cleanupTestCase() { m_base.reset(); }

    // Rows read back together, in one request: each as it is stored, with the
    // kind the server gives it (what a later check compares), NULL kept
    // apart from a row that is not there, a row not asked for left out.
    // Each row as "table:key"; what each gives as "column=value(kind)"
    // joined by "|", "-" for a row not found.
    void lecturaJunta_data()
    {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("dos tablas") << QStringList{"t3:1", "numeros:1"}
                                    << QStringList{"nombre=uno(QString)|fecha=2020-01-01(QDate)",
                                                   "n=9007199254740993(qlonglong)|m=1.50(QString)"};
        QTest::newRow("un valor NULL") << QStringList{"t3:5"} << QStringList{"nombre=cinco(QString)|fecha=NULL(QDate)"};
        QTest::newRow("la primera no está")
            << QStringList{"t3:9", "t3:1"} << QStringList{"-", "nombre=uno(QString)|fecha=2020-01-01(QDate)"};
        QTest::newRow("ninguna está") << QStringList{"t3:9", "numeros:9"} << QStringList{"-", "-"};
        QTest::newRow("una sin tabla") << QStringList{":1", "numeros:3"}
                                       << QStringList{"-", "n=NULL(qlonglong)|m=0.00(QString)"};
    }
    void lecturaJunta()
    {
        QFETCH(QStringList, filas);
        QFETCH(QStringList, esperadas);
        Reponer();
        auto con = AbrirConexion(Cadena());
        const QHash<QString, QStringList> columnas{{"t3", {"nombre", "fecha"}}, {"numeros", {"n", "m"}}};
        QList<RelecturaDe> pedidas;
        for (const QString &f : filas) {
            const QString tabla = f.section(QLatin1Char(':'), 0, 0);
            pedidas.append(
                {tabla, {QStringLiteral("id")}, {f.section(QLatin1Char(':'), 1).toInt()}, columnas.value(tabla)});
        }
        prueba::GuionMensajes guion;
        con->RegistrarSentencias();
        bool fallo = true;
        const auto leidas = LeerRegistrosJuntos(*con, pedidas, &fallo);
        QVERIFY(!fallo);
        QCOMPARE(guion.cantidad(), 0);
        // One request, whatever is missing.
        QCOMPARE(con->SentenciasRegistradas().size(), 1);
        QStringList vistas;
        for (const auto &leida : leidas) {
            if (!leida) {
                vistas << QStringLiteral("-");
                continue;
            }
            QStringList partes;
            for (int i = 0; i < leida->columnas.size(); ++i) {
                const QVariant &v = leida->valores[i];
                const QString texto = v.isNull()                       ? QStringLiteral("NULL")
                                      : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                       : v.toString();
                partes << QStringLiteral("%1=%2(%3)").arg(leida->columnas[i], texto, QString::fromLatin1(v.typeName()));
            }
            vistas << partes.join(QLatin1Char('|'));
        }
        QCOMPARE(vistas, esperadas);
        // Each row found reads as the single read of it gives it.
        for (int i = 0; i < pedidas.size(); ++i)
            if (leidas.value(i)) {
                const auto sola =
                    LeerRegistro(*con, pedidas[i].tabla, pedidas[i].claves, pedidas[i].clave, pedidas[i].columnas);
                QVERIFY(sola);
                QVERIFY(ColumnasCambiadas(*sola, *leidas[i]).isEmpty());
                QCOMPARE(ColumnasCambiadas(*leidas[i], *sola), QStringList());
            }
    }

    // NULL, empty values, texts that look like NULL, offsets, lengths and the
    // long-text rule of each copy, against the server. "propiedades" as Lista reads it.
    void escrituras_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("propiedades");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<qint32>("error"); // 0: succeeds
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("fila");

        filasInsertar();
        filasModificar();
        filasRelacionesYRechazos();
        filasTextosLargosYErrores();
    }

    void escrituras()
    {
        QFETCH(QString, clase);
        QFETCH(QString, metodo);
        QFETCH(QString, tabla);
        QFETCH(QString, propiedades);
        QFETCH(QString, condicion);
        QFETCH(qint32, error);
        QFETCH(QString, sentencia);
        QFETCH(int, id);
        QFETCH(QString, fila);
        Reponer();
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        bool ok = false;
        QString ultima;
        ConClase(clase, [&](auto &p) {
            p.conConexion = con.get();
            p.strTabla = tabla;
            p.strCampoCodigo = QStringLiteral("id");
            p.propiedades = Nombrada(tabla, Lista(propiedades), Desde(clase, metodo));
            p.strCondicion = condicion;
            ok = Escribir(p, metodo);
            ultima = p.SentenciasEnviadas().last().texto;
        });
        QCOMPARE(ok, error == 0);
        QCOMPARE(ultima, sentencia);
        QCOMPARE(Fila(tabla == QLatin1String("noexiste") ? QStringLiteral("t3") : tabla, id), fila);
        QCOMPARE(guion.cantidad(), error == 0 ? 0 : 1);
        QVERIFY(!guion.terminado());
        if (error != 0) {
            QCOMPARE(NumeroDeError(guion.ultimo()), error);
            QVERIFY(guion.ultimo().texto.contains(QStringLiteral("\r\nObjeto: cls") + clase + QStringLiteral("\r\n")));
            if (error == nroerror::LongitudCampo) {
                const QString limite = tabla == QLatin1String("largo")
                                           ? QStringLiteral("El campo obs admite como máximo 65535 caracteres.")
                                           : QStringLiteral("El campo nombre admite como máximo 30 caracteres.");
                QVERIFY2(guion.ultimo().texto.contains(limite), qPrintable(guion.ultimo().texto));
            }
        }
    }

    // The account policy's own key, on the program's own table: the key in
    // front of the row's values, which the program's list of the table names.
    void cuentaHaceSuClave()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM POLITICAS_CUENTAS")));
        auto con = AbrirConexion(Cadena());
        Cuenta c;
        c.conConexion = con.get();
        c.strTabla = QStringLiteral("POLITICAS_CUENTAS");
        c.strCampoCodigo = QStringLiteral("ni_codpoliticacuenta");
        c.propiedades = Lista(QStringLiteral("7|8"));
        QVERIFY(c.Insertar());
        QCOMPARE(c.propiedades, FilaEscrita(Lista(QStringLiteral("1|7|8"))));
        // A second call puts a second key in front: everything moves one column on.
        QVERIFY(c.Insertar());
        QCOMPARE(c.propiedades, FilaEscrita(Lista(QStringLiteral("2|1|7|8"))));
        const QString columnas = QStringLiteral("SELECT ni_codpoliticacuenta, ni_clavenuncavence, ni_vencecantdias, "
                                                "ni_cambioinmediato, ni_cambiocantdias FROM POLITICAS_CUENTAS "
                                                "WHERE ni_codpoliticacuenta = ?");
        QCOMPARE(prueba::FilaComoTexto(*con, columnas, {1}), QStringLiteral("1|7|8|1|0"));
        QCOMPARE(prueba::FilaComoTexto(*con, columnas, {2}), QStringLiteral("2|1|7|8|0"));

        // A key that cannot be read: one box (the key read's), false, nothing inserted.
        prueba::GuionMensajes guion;
        c.strCampoCodigo = QStringLiteral("no_existe");
        QVERIFY(!c.Insertar());
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(c.SentenciasEnviadas().last().texto,
                 QStringLiteral("SELECT MAX(no_existe) AS MAXIMO FROM POLITICAS_CUENTAS"));
    }

    // Link rows written together: the rows that name the same columns in one
    // statement, a row that leaves a column out (an empty value) in one of
    // its own; each value in its column. None: nothing sent. A row refused
    // inside a save: one box after the rollback, none of the rows stored.
    void insertarRelaciones()
    {
        Reponer();
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("t3");
        QVERIFY(p.InsertarRelaciones({}));
        QCOMPARE(p.SentenciasEnviadas().size(), 0);
        QList<FilaEscrita> filas;
        for (const char *fila : {"6|seis|05/03/2024", "7|siete|06/03/2024", "8||07/03/2024", "9|nueve|08/03/2024"})
            filas << Nombrada(QStringLiteral("t3"), Lista(QString::fromLatin1(fila)));
        QVERIFY(p.InsertarRelaciones(filas));
        QStringList enviadas;
        for (const SentenciaEnviada &e : p.SentenciasEnviadas())
            if (e.texto.startsWith(QLatin1String("INSERT")))
                enviadas << e.texto + QLatin1Char(' ') + QString::number(e.parametros.size());
        QCOMPARE(enviadas, (QStringList{"INSERT INTO t3 (`id`, `nombre`, `fecha`) VALUES (?, ?, ?), (?, ?, ?) 6",
                                        "INSERT INTO t3 (`id`, `fecha`) VALUES (?, ?) 2",
                                        "INSERT INTO t3 (`id`, `nombre`, `fecha`) VALUES (?, ?, ?) 3"}));
        QCOMPARE(prueba::FilaComoTexto(
                     *con, QStringLiteral("SELECT GROUP_CONCAT(id, ':', IFNULL(nombre, '-'), ':', fecha ORDER BY id) "
                                          "FROM t3 WHERE id > 5")),
                 QStringLiteral("6:seis:2024-03-05,7:siete:2024-03-06,8:-:2024-03-07,9:nueve:2024-03-08"));
        QCOMPARE(guion.cantidad(), 0);

        Reponer();
        filas[2] = Nombrada(QStringLiteral("t3"), Lista(QStringLiteral("8|") + QString(31, QLatin1Char('x'))));
        QVERIFY(!EjecutarGuardado(*con, [&] { return p.InsertarRelaciones(filas); }));
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::LongitudCampo);
        QCOMPARE(prueba::FilaComoTexto(*con, QStringLiteral("SELECT COUNT(*) FROM t3 WHERE id > 5")),
                 QStringLiteral("0"));
    }

    // Link rows written together are stored however many they are: a list whose
    // values in one statement would pass the server's limit of placeholders in a
    // prepared statement (65535) goes in as many statements as it needs, every
    // row stored.
    void relacionesMuchas()
    {
        Reponer();
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("t3");
        QList<FilaEscrita> filas;
        for (int id = 100; id < 100 + 22000; ++id)
            filas << Nombrada(QStringLiteral("t3"), Lista(QStringLiteral("%1|n|05/03/2024").arg(id)));
        const bool guardado = EjecutarGuardado(*con, [&] { return p.InsertarRelaciones(filas); });
        QVERIFY2(guion.textos().isEmpty(), qPrintable(guion.textos().join(QStringLiteral(" | ")).left(300)));
        QVERIFY(guardado);
        QCOMPARE(prueba::FilaComoTexto(*con, QStringLiteral("SELECT COUNT(*) FROM t3 WHERE id >= 100")),
                 QStringLiteral("22000"));
        Reponer();
    }

    // A copy that makes its own key, given the maximum its caller read under
    // the key lock: the key is the next one, put in front of the row, and no
    // maximum is read; none yet (NULL) is key 1; a maximum with no next key
    // in the column is refused with one box, nothing inserted.
    void insertarTrasMaximo()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM claves; DELETE FROM politicas")));
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        GrupoTevan g;
        g.conConexion = con.get();
        g.strTabla = QStringLiteral("claves");
        g.strCampoCodigo = QStringLiteral("id");
        qint32 clave = 0;
        g.propiedades = FilaEscrita::Con({{QStringLiteral("quien"), QStringLiteral("siete")}});
        QVERIFY(g.InsertarTrasMaximo(QVariant(qlonglong(6)), &clave));
        QCOMPARE(clave, 7);
        for (const SentenciaEnviada &e : g.SentenciasEnviadas())
            QVERIFY2(!e.texto.contains(QLatin1String("MAX(")), qPrintable(e.texto));
        QCOMPARE(g.SentenciasEnviadas().last().texto, QStringLiteral("INSERT INTO claves (`id`, `quien`) VALUES (?, ?)"));
        g.propiedades = FilaEscrita::Con({{QStringLiteral("quien"), QStringLiteral("uno")}});
        QVERIFY(g.InsertarTrasMaximo(QVariant(QMetaType::fromType<qlonglong>()), &clave));
        QCOMPARE(clave, 1);
        QCOMPARE(prueba::FilaComoTexto(*con, QStringLiteral("SELECT GROUP_CONCAT(id, ':', quien ORDER BY id) FROM claves")),
                 QStringLiteral("1:uno,7:siete"));
        QCOMPARE(guion.cantidad(), 0);

        g.strTabla = QStringLiteral("politicas");
        g.strCampoCodigo = QStringLiteral("ni_codpoliticacuenta");
        g.propiedades = FilaEscrita::Con({{QStringLiteral("v1"), QStringLiteral("1")}});
        QVERIFY(!g.InsertarTrasMaximo(QVariant(qlonglong(2147483647)), &clave));
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
        QCOMPARE(prueba::FilaComoTexto(*con, QStringLiteral("SELECT COUNT(*) FROM politicas")), QStringLiteral("0"));
    }

    // Inserts made ready before a save asks for its key row, armed as the
    // gateway will send them, are prepared then: once the key row is asked
    // for, nothing more is prepared on the session, whether the key comes
    // from the caller's read (InsertarTrasMaximo), from the gateway's own
    // key read (a copy that makes its own key) or from Maximo before link
    // rows that go in several statements. What is stored is what the
    // writes store without it.
    void insercionesListasAntesDeLaClave_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("lectura");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("clave leída por la ventana")
            << QStringLiteral("leida") << QStringLiteral("SELECT GROUP_CONCAT(id, ':', quien ORDER BY id) FROM claves")
            << QStringLiteral("1:siete");
        QTest::newRow("clave propia de la pasarela")
            << QStringLiteral("propia")
            << QStringLiteral("SELECT GROUP_CONCAT(ni_codpoliticacuenta, ':', v1 ORDER BY 1) FROM politicas")
            << QStringLiteral("1:4");
        QTest::newRow("relaciones en varias sentencias")
            << QStringLiteral("relaciones")
            << QStringLiteral("SELECT GROUP_CONCAT(id, ':', IFNULL(nombre, '-'), ':', fecha ORDER BY id) FROM t3 "
                              "WHERE id > 5")
            << QStringLiteral("6:seis:2024-03-05,7:siete:2024-03-06,8:-:2024-03-07,9:nueve:2024-03-08");
        // An edit under a key row: row 1 rewritten, row 5 deleted, nothing else.
        QTest::newRow("reescritura y borrado")
            << QStringLiteral("edicion")
            << QStringLiteral("SELECT GROUP_CONCAT(id, ':', IFNULL(nombre, '-'), ':', IFNULL(fecha, '-') ORDER BY id) "
                              "FROM t3")
            << QStringLiteral("1:uno bis:2024-03-07");
    }

    void insercionesListasAntesDeLaClave()
    {
        QFETCH(QString, caso);
        QFETCH(QString, lectura);
        QFETCH(QString, guardado);
        Reponer();
        // The tables have drawn keys before: their key rows are there (a
        // table's first key makes its row, one statement more).
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("DELETE FROM claves; DELETE FROM politicas; INSERT IGNORE INTO "
                                               "CLAVES_BLOQUEO (vch_tabla) VALUES ('claves'), ('politicas'), ('t3')")));
        // A session of its own: nothing prepared on it by the cases before.
        Conexion::CerrarGuardadas();
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        // Statements the server prepared for this session so far.
        const auto preparadas = [&] {
            return con->Execute(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'"))->Fields(1).Entero();
        };
        qint64 alPedirLaClave = -1;
        con->FijarVigia([&](const QString &sql) {
            if (alPedirLaClave < 0 && sql.contains(QLatin1String("CLAVES_BLOQUEO")))
                alPedirLaClave = preparadas();
        });
        qint64 alTerminar = -2;
        const bool ok = EjecutarGuardado(*con, [&] {
            bool escrito = false;
            if (caso == QLatin1String("leida")) {
                GrupoTevan g;
                g.conConexion = con.get();
                g.strTabla = QStringLiteral("claves");
                g.strCampoCodigo = QStringLiteral("id");
                g.propiedades = FilaEscrita::Con({{QStringLiteral("quien"), QStringLiteral("siete")}});
                g.PrepararInsercion();
                const QList<QVariantList> leidas =
                    con->BloquearClavesYLeer({QStringLiteral("claves")},
                                             {Conexion::LecturaMaximo(QStringLiteral("claves"), QStringLiteral("id"))});
                escrito = g.InsertarTrasMaximo(leidas.value(0).value(0));
            } else if (caso == QLatin1String("propia")) {
                Cuenta c;
                c.conConexion = con.get();
                c.strTabla = QStringLiteral("politicas");
                c.strCampoCodigo = QStringLiteral("ni_codpoliticacuenta");
                c.propiedades = FilaEscrita::Con({{QStringLiteral("v1"), QStringLiteral("4")}});
                c.PrepararInsercion();
                escrito = c.Insertar();
            } else if (caso == QLatin1String("edicion")) {
                Prestacion p;
                p.conConexion = con.get();
                p.strTabla = QStringLiteral("t3");
                p.strCampoCodigo = QStringLiteral("id");
                p.strCondicion = QStringLiteral("id = ?");
                p.parametros = {1};
                p.propiedades = Nombrada(QStringLiteral("t3"), Lista(QStringLiteral("1|uno bis|07/03/2024")));
                p.PrepararModificacion();
                p.parametros = {5};
                p.PrepararEliminar3();
                escrito = p.Maximo() >= 0;
                p.parametros = {1};
                escrito = escrito && p.Modificar(FilasEsperadas::AlMenosUna);
                p.parametros = {5};
                escrito = escrito && p.Eliminar3(FilasEsperadas::AlMenosUna);
            } else {
                QList<FilaEscrita> filas;
                for (const char *fila :
                     {"6|seis|05/03/2024", "7|siete|06/03/2024", "8||07/03/2024", "9|nueve|08/03/2024"})
                    filas << Nombrada(QStringLiteral("t3"), Lista(QString::fromLatin1(fila)));
                Prestacion p;
                p.conConexion = con.get();
                p.strTabla = QStringLiteral("t3");
                p.strCampoCodigo = QStringLiteral("id");
                p.PrepararRelaciones(filas);
                escrito = p.Maximo() >= 0 && p.InsertarRelaciones(filas);
            }
            alTerminar = preparadas();
            return escrito;
        });
        con->FijarVigia({});
        QVERIFY(ok);
        QCOMPARE(guion.cantidad(), 0);
        QVERIFY(alPedirLaClave >= 0);
        QCOMPARE(alTerminar, alPedirLaClave);
        QCOMPARE(prueba::FilaComoTexto(*con, lectura), guardado);
    }

    void maximosYCuentas()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM claves; DELETE FROM grande; INSERT INTO grande VALUES (3000000000);"
                           "DELETE FROM politicas; INSERT INTO politicas (ni_codpoliticacuenta) VALUES (2147483647)")));
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("claves");
        p.strCampoCodigo = QStringLiteral("id");
        QCOMPARE(p.Maximo(), 0);
        QCOMPARE(p.CantRegistros(), 0);
        QCOMPARE(p.SentenciasEnviadas().last().texto, QStringLiteral("SELECT COUNT(*) AS CANT FROM claves"));
        QCOMPARE(guion.cantidad(), 0);

        p.strCondicion = QStringLiteral("  ");
        QCOMPARE(p.MaximoC(), -1); // " where " and blanks: refused by the server
        QCOMPARE(p.SentenciasEnviadas().last().texto, QStringLiteral("SELECT MAX(id) AS MAXIMO FROM claves where   "));
        QCOMPARE(p.CantRegistrosC(QString()), -1);
        QCOMPARE(guion.cantidad(), 2);
        p.strError = QStringLiteral("x"); // counts then answer silently
        QCOMPARE(p.CantRegistrosC(QString()), -1);
        QCOMPARE(guion.cantidad(), 2);
        p.strError.clear();

        p.strTabla = QStringLiteral("grande");
        QCOMPARE(p.Maximo(), -1); // beyond 32 bits
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);

        Cuenta c;
        c.conConexion = con.get();
        c.strTabla = QStringLiteral("politicas");
        c.strCampoCodigo = QStringLiteral("ni_codpoliticacuenta");
        c.propiedades = {QStringLiteral("1")};
        QVERIFY(!c.Insertar()); // the next key overflows
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
        QCOMPARE(guion.cantidad(), 4);
    }

    // A maximum with no next key in its column is a failure (one box, -1),
    // whatever the column's width, read alone or inside a save; one below it
    // is answered.
    void maximoEnElLimite_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<qint64>("guardado");
        QTest::addColumn<qint32>("maximo");
        QTest::newRow("int, uno antes") << "INT" << qint64(2147483646) << 2147483646;
        QTest::newRow("int, el ultimo") << "INT" << qint64(2147483647) << -1;
        QTest::newRow("smallint, uno antes") << "SMALLINT" << qint64(32766) << 32766;
        QTest::newRow("smallint, el ultimo") << "SMALLINT" << qint64(32767) << -1;
        QTest::newRow("tinyint sin signo, el ultimo") << "TINYINT UNSIGNED" << qint64(255) << -1;
        QTest::newRow("int sin signo, mas alla de 32 bits") << "INT UNSIGNED" << qint64(2147483647) << -1;
        QTest::newRow("bigint, el ultimo de 32 bits") << "BIGINT" << qint64(2147483647) << -1;
    }
    void maximoEnElLimite()
    {
        QFETCH(QString, tipo);
        QFETCH(qint64, guardado);
        QFETCH(qint32, maximo);
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("DROP TABLE IF EXISTS limite; CREATE TABLE limite (id %1 PRIMARY KEY);"
                                               "INSERT INTO limite VALUES (1), (%2)")
                                    .arg(tipo)
                                    .arg(guardado)));
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("limite");
        p.strCampoCodigo = QStringLiteral("id");
        QCOMPARE(p.Maximo(), maximo);
        QCOMPARE(guion.cantidad(), maximo < 0 ? 1 : 0);
        if (maximo < 0) {
            QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
            QVERIFY2(guion.ultimo().texto.contains(TextoClaveAgotada(QStringLiteral("id"), guardado, guardado)),
                     qPrintable(guion.ultimo().texto));
        }
        // Inside a save, under the key lock: the runner rolls back and
        // reports once; nothing is written.
        guion.limpiar();
        bool escrito = EjecutarGuardado(*con, [&] {
            const qint32 m = p.Maximo();
            if (m < 0)
                return false;
            p.propiedades = FilaEscrita::Con({{QStringLiteral("id"), QString::number(m + 1)}});
            return p.Insertar();
        });
        QCOMPARE(escrito, maximo >= 0);
        QCOMPARE(guion.cantidad(), maximo < 0 ? 1 : 0);
        QCOMPARE(prueba::FilaComoTexto(*con, QStringLiteral("SELECT COUNT(*), MIN(id) FROM limite")),
                 QStringLiteral("%1|1").arg(maximo < 0 ? 2 : 3));
        // The gateway's own key (Insertar of a copy that makes it) meets the same refusal.
        if (maximo < 0) {
            guion.limpiar();
            Cuenta c;
            c.conConexion = con.get();
            c.strTabla = QStringLiteral("limite");
            c.strCampoCodigo = QStringLiteral("id");
            c.propiedades = {};
            QVERIFY(!c.Insertar());
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
        }
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TABLE limite")));
    }

    void seleccion_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<int>("filas"); // -1: fails
        QTest::newRow("sin FROM") << "Prestacion"
                                  << ""
                                  << "curdate()"
                                  << ""
                                  << ""
                                  << "SELECT curdate()" << 1;
        QTest::newRow("Red siempre con FROM") << "Red"
                                              << ""
                                              << "curdate()"
                                              << ""
                                              << ""
                                              << "SELECT curdate() FROM " << -1;
        QTest::newRow("Cuenta siempre con FROM") << "Cuenta"
                                                 << ""
                                                 << "1"
                                                 << ""
                                                 << ""
                                                 << "SELECT 1 FROM " << -1;
        QTest::newRow("condicion de blancos") << "Prestacion"
                                              << "t3"
                                              << "*"
                                              << "   "
                                              << " "
                                              << "SELECT * FROM t3" << 2;
        QTest::newRow("condicion y orden sin recortar")
            << "Cuit"
            << "t3"
            << "nombre"
            << "  id > 0"
            << " nombre DESC"
            << "SELECT nombre FROM t3 WHERE   id > 0 ORDER BY  nombre DESC" << 2;
    }

    void seleccion()
    {
        QFETCH(QString, clase);
        QFETCH(QString, tabla);
        QFETCH(QString, campos);
        QFETCH(QString, condicion);
        QFETCH(QString, orden);
        QFETCH(QString, sentencia);
        QFETCH(int, filas);
        Reponer();
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        ConClase(clase, [&](auto &p) {
            p.conConexion = con.get();
            p.strTabla = QStringLiteral("t3");
            p.strCamposTabla = QStringLiteral("*");
            QVERIFY(p.Seleccion());
            const RecordsetPtr anterior = p.regCampos;
            p.strTabla = tabla;
            p.strCamposTabla = campos;
            p.strCondicion = condicion;
            p.strOrden = orden;
            QCOMPARE(p.Seleccion(), filas >= 0);
            QCOMPARE(p.SentenciasEnviadas().last().texto, sentencia);
            if (filas < 0) {
                QVERIFY(!p.regCampos); // a failed select leaves regCampos unset
                QCOMPARE(guion.cantidad(), 1);
            } else {
                QCOMPARE(p.regCampos->RecordCount(), filas);
                QCOMPARE(guion.cantidad(), 0);
            }
            QCOMPARE(anterior->RecordCount(), 2); // a recordset still held stays usable
        });
    }

    void seleccionConLaConexionCerrada()
    {
        auto con = AbrirConexion(Cadena());
        con->Close();
        {
            prueba::GuionMensajes guion;
            Prestacion p;
            p.conConexion = con.get();
            p.strTabla = QStringLiteral("t3");
            p.strCamposTabla = QStringLiteral("*");
            QVERIFY(!p.Seleccion());
            QVERIFY(!p.regCampos);
            QCOMPARE(guion.cantidad(), 2);
            QCOMPARE(guion.mostrados()[0].texto, QStringLiteral("Esta desconectado"));
            QCOMPARE(guion.mostrados()[0].titulo, QStringLiteral("Vordanes"));
            QCOMPARE(guion.mostrados()[0].estilo, int(vbOKOnly));
            QCOMPARE(NumeroDeError(guion.mostrados()[1]), nroerror::ConexionCerrada);
            QVERIFY(!guion.terminado());
        }
        {
            prueba::GuionMensajes guion;
            Red r;
            r.conConexion = con.get();
            r.strTabla = QStringLiteral("t3");
            r.strCamposTabla = QStringLiteral("*");
            QVERIFY(!r.Seleccion());
            QCOMPARE(guion.cantidad(), 1);
        }
        {
            prueba::GuionMensajes guion;
            Prestacion p; // no connection at all: no "Esta desconectado" box
            p.strCamposTabla = QStringLiteral("1");
            QVERIFY(!p.Seleccion());
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::ObjetoNoEstablecido);
        }
    }

    // Outside values travel bound: each one matches its own row and no other.
    void valoresLigadosEnLaCondicion_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("id");
        QTest::newRow("comilla") << "O'Brien" << 1;
        QTest::newRow("barra invertida") << "C:\\dir" << 2;
        QTest::newRow("separador") << "a¤b" << 3;
        QTest::newRow("barra y comilla") << "O\\'Brien" << 5;
    }

    void valoresLigadosEnLaCondicion()
    {
        QFETCH(QString, valor);
        QFETCH(int, id);
        auto con = AbrirConexion(Cadena());
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("raros");
        p.strCamposTabla = QStringLiteral("id");
        p.strCondicion = QStringLiteral("texto = ? AND id > ?");
        p.parametros = {valor, 0};
        QVERIFY(p.Seleccion());
        QCOMPARE(p.regCampos->RecordCount(), 1);
        QCOMPARE(p.regCampos->Fields(0).Entero(), id);
        QCOMPARE(p.CantRegistrosC(QStringLiteral("texto = ?"), {valor}), 1);

        // A write with a bound condition touches that row alone.
        Transaccion t(*con);
        p.propiedades = Nombrada(p.strTabla, Lista(QStringLiteral("|cambiado")));
        QVERIFY(p.ModificarRelacion());
        QCOMPARE(p.SentenciasEnviadas().last().parametros, (QVariantList{QStringLiteral("cambiado"), valor, 0}));
        QCOMPARE(con->Execute(QStringLiteral("SELECT id FROM raros WHERE texto = 'cambiado'"))->RecordCount(), 1);
        // t rolls back
    }

    // Values bound in the select list come back whole on every row, and a read
    // that fails on the way is a reported failure, never a short "not found".
    void valoresLigadosEnLaListaYLecturasQueFallan()
    {
        Reponer();
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        QVERIFY(Seleccionar(p, QStringLiteral("t3"), QStringLiteral("id, IF(id > ?, ?, ?), ? AS monto"),
                            QStringLiteral("id > ?"), {1, QStringLiteral("Activo"), QStringLiteral("Inactivo"), 1.5, 0},
                            QStringLiteral("id")));
        QCOMPARE(p.regCampos->RecordCount(), 2);
        QCOMPARE(p.regCampos->Fields(1).Texto(), QStringLiteral("Inactivo"));
        QCOMPARE(p.regCampos->Fields(2).Texto(), QStringLiteral("1.5"));
        p.regCampos->MoveNext();
        QCOMPARE(p.regCampos->Fields(1).Texto(), QStringLiteral("Activo"));
        QCOMPARE(guion.cantidad(), 0);

        QVERIFY(!Seleccionar(p, QStringLiteral("t3 AS a"), QStringLiteral("a.id, (SELECT b.nombre FROM t3 AS b)"),
                             QString(), {}, QStringLiteral("a.id")));
        QVERIFY(!p.regCampos);
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("1242")));
    }

    // A read row by row sends what Seleccion sends and gives every row in
    // order, keeping none; one that fails drops the rows it gave before the
    // box says so.
    void seleccionPorFilas()
    {
        Reponer();
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        QVERIFY(Seleccionar(p, QStringLiteral("t3"), QStringLiteral("id, nombre, ? AS marca"), QStringLiteral("id > ?"),
                            {QStringLiteral("x"), 0}, QStringLiteral("id")));
        const SentenciaEnviada enviada = p.SentenciasEnviadas().last();
        QStringList filas;
        int deshechas = 0;
        auto porFila = [&](const LectorFilas &f) {
            filas << f.Fields(0).Texto() + QLatin1Char('|') + f.Fields(1).Texto() + QLatin1Char('|') +
                         f.Fields(2).Texto();
        };
        auto deshacer = [&] {
            ++deshechas;
            filas.clear();
        };
        QVERIFY(p.SeleccionPorFilas(porFila, deshacer));
        QCOMPARE(filas, (QStringList{"1|uno|x", "5|cinco|x"}));
        QVERIFY(!p.regCampos);
        QCOMPARE(p.SentenciasEnviadas().size(), 1);
        QCOMPARE(p.SentenciasEnviadas().last().texto, enviada.texto);
        QCOMPARE(p.SentenciasEnviadas().last().parametros, enviada.parametros);
        QCOMPARE(deshechas, 0);
        QCOMPARE(guion.cantidad(), 0);

        // The second row cannot be made: whatever came before it is gone when
        // the box shows.
        filas << QStringLiteral("de antes");
        int deshechasAlMostrar = -1;
        guion.alMostrar = [&](const Mensaje &) { deshechasAlMostrar = deshechas; };
        p.strCamposTabla = QStringLiteral("id, IF(id > 1, (SELECT b.nombre FROM t3 AS b), nombre), 'y'");
        p.parametros = {0};
        QVERIFY(!p.SeleccionPorFilas(porFila, deshacer));
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("1242")), qPrintable(guion.ultimo().texto));
        QCOMPARE(deshechasAlMostrar, 1);
        QVERIFY(filas.isEmpty());
        QVERIFY(!p.regCampos);
        guion.alMostrar = nullptr;
        // The connection reads on afterwards.
        p.strCamposTabla = QStringLiteral("id");
        QVERIFY(p.Seleccion());
        QCOMPARE(p.regCampos->RecordCount(), 2);
    }

    void marcasQueNoCoinciden()
    {
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("raros");
        p.strCamposTabla = QStringLiteral("id, '¿?'"); // a quoted "?" is no placeholder
        p.strCondicion = QStringLiteral("texto = ?");
        QVERIFY(!p.Seleccion()); // no value for the "?"
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::ArgumentoInvalido);
        QVERIFY(p.SentenciasEnviadas().isEmpty());
        p.parametros = {QStringLiteral("a")};
        QVERIFY(p.Seleccion());
        QCOMPARE(p.regCampos->Fields(1).Texto(), QStringLiteral("¿?"));
        QCOMPARE(guion.cantidad(), 1);
    }

    void bajas()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM blandas; INSERT INTO blandas VALUES (1, 1, NULL, 1, NULL), (2, 1, NULL, 1, NULL), (3, 1, NULL, 1, NULL);")));
        auto con = AbrirConexion(Cadena());
        const QString hoy = con->Execute(QStringLiteral("SELECT curdate()"))->Fields(0).Texto();
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("blandas");
        p.strCondicion = QStringLiteral("id = ?");
        p.parametros = {1};
        QVERIFY(p.Eliminar());
        // A soft delete touches active rows only.
        QCOMPARE(p.SentenciasEnviadas().last().texto,
                 QStringLiteral("UPDATE blandas SET NI_ACTIVO = 0, DA_TIMESTAMP = curdate() WHERE (id = ?) AND NOT "
                                "(NI_ACTIVO <=> 0)"));
        p.parametros = {2};
        QVERIFY(p.Eliminar2());
        QCOMPARE(p.SentenciasEnviadas().last().texto,
                 QStringLiteral("UPDATE blandas SET N_ACTIVO = 0, F_TIMESTAMP = curdate() WHERE (id = ?) AND NOT "
                                "(N_ACTIVO <=> 0)"));
        QCOMPARE(Fila(QStringLiteral("blandas"), 1), QStringLiteral("1|0|%1|1|<nulo>").arg(hoy));
        QCOMPARE(Fila(QStringLiteral("blandas"), 2), QStringLiteral("2|1|<nulo>|0|%1").arg(hoy));

        p.parametros = {3};
        QVERIFY(p.EliminarFisico());
        QCOMPARE(p.SentenciasEnviadas().last().texto, QStringLiteral("DELETE  FROM blandas WHERE id = ?"));
        QCOMPARE(Fila(QStringLiteral("blandas"), 3), QStringLiteral("<ninguna>"));

        // The multi-table form; the list of tables does not outlive the call, not even a failed one.
        p.strCamposTabla = QStringLiteral("b");
        p.strTabla = QStringLiteral("blandas b");
        p.strCondicion = QStringLiteral("b.id = ?");
        p.parametros = {2};
        QVERIFY(p.EliminarFisico());
        QVERIFY(p.strCamposTabla.isEmpty());
        {
            prueba::GuionMensajes guion;
            p.strCamposTabla = QStringLiteral("nada");
            QVERIFY(!p.EliminarFisico());
            QVERIFY(p.strCamposTabla.isEmpty());
            QCOMPARE(guion.cantidad(), 1);
        }
        p.strTabla = QStringLiteral("blandas");
        p.strCondicion.clear();
        p.parametros.clear();
        QVERIFY(p.Eliminar3()); // without a condition: every row
        QCOMPARE(p.SentenciasEnviadas().last().texto, QStringLiteral("DELETE FROM blandas"));
        QCOMPARE(con->Execute(QStringLiteral("SELECT COUNT(*) FROM blandas"))->Fields(0).Entero(), 0);
    }

    // Every update and delete that means a stored row, on a row another
    // workstation deleted: inside a save, the deleted-record box once, after
    // the rollback (the write before it is undone); outside one, the same
    // box. The row still there but already holding the values counts as
    // touched; without the expectation no row is no failure.
    void filaQueYaNoEsta_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("espera");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<qint64>("tocadas");
        for (const char *m :
             {"Modificar", "ModificarRelacion", "Eliminar", "Eliminar2", "Eliminar3", "EliminarFisico"}) {
            QTest::newRow((QByteArray(m) + " borrada").constData()) << m << 9 << true << false << qint64(0);
            QTest::newRow((QByteArray(m) + " sin esperar").constData()) << m << 9 << false << true << qint64(0);
            QTest::newRow((QByteArray(m) + " presente").constData()) << m << 1 << true << true << qint64(1);
        }
        // Found and left as it was: the server counts no change, the row is there.
        // (A deactivation of a row already inactive is no such case: it is told
        // as deleted first, bajaDeFilaInactiva.)
        QTest::newRow("Modificar sin cambio") << "Igual" << 4 << true << true << qint64(1);
    }
    void filaQueYaNoEsta()
    {
        QFETCH(QString, metodo);
        QFETCH(int, id);
        QFETCH(bool, espera);
        QFETCH(bool, guardado);
        QFETCH(qint64, tocadas);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM blandas; INSERT INTO blandas VALUES (1, 1, NULL, 1, NULL), (4, 0, NULL, 0, curdate());"
            "DELETE FROM claves;")));
        const FilasEsperadas filas = espera ? FilasEsperadas::AlMenosUna : FilasEsperadas::LasQueHaya;
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        const auto llamar = [&] {
            p.conConexion = con.get();
            p.strTabla = QStringLiteral("blandas");
            p.strCondicion = QStringLiteral("id = ?");
            p.parametros = {id};
            const QString n = QString::number(id);
            if (metodo == QLatin1String("Modificar")) {
                p.propiedades = Nombrada(p.strTabla, {n, QStringLiteral("1"), QVariant(), QStringLiteral("7")});
                return p.Modificar(filas);
            }
            if (metodo == QLatin1String("Igual")) {
                p.propiedades = Nombrada(p.strTabla, {n, QStringLiteral("0"), QVariant(), QStringLiteral("0")});
                return p.Modificar(filas);
            }
            if (metodo == QLatin1String("ModificarRelacion")) {
                p.propiedades = Nombrada(p.strTabla, {QString(), QString(), QString(), QStringLiteral("7")});
                return p.ModificarRelacion(filas);
            }
            if (metodo == QLatin1String("Eliminar"))
                return p.Eliminar(filas);
            if (metodo == QLatin1String("Eliminar2"))
                return p.Eliminar2(filas);
            if (metodo == QLatin1String("Eliminar3"))
                return p.Eliminar3(filas);
            return p.EliminarFisico(filas);
        };
        const QString antes = Fila(QStringLiteral("blandas"), 4);
        // In a save, after a write of its own that the rollback must undo.
        const bool ok = EjecutarGuardado(*con, [&] {
            Prestacion q;
            q.conConexion = con.get();
            q.strTabla = QStringLiteral("claves");
            q.propiedades = Nombrada(q.strTabla, {QStringLiteral("1"), QStringLiteral("a")});
            return q.Insertar() && llamar();
        });
        QCOMPARE(ok, guardado);
        QCOMPARE(GuardadoSinFila(), !guardado);
        QCOMPARE(p.FilasTocadas(), tocadas);
        QCOMPARE(guion.textos(), guardado ? QStringList() : QStringList{MensajeRegistroEliminado()});
        QCOMPARE(con->Execute(QStringLiteral("SELECT COUNT(*) FROM claves"))->Fields(0).Entero(), guardado ? 1 : 0);
        if (id == 4)
            QCOMPARE(Fila(QStringLiteral("blandas"), 4), antes);
        // Outside a save: the same box, and false.
        if (!guardado) {
            guion.limpiar();
            QVERIFY(!llamar());
            QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        }
    }

    // A deactivation that means an active row: done on an active one; on one
    // another workstation deactivated first, the already-deleted-logically box
    // after the rollback, the row left as that workstation saved it; on a row
    // gone, the deleted-record box.
    // A deactivation means an active row whether it passes UnaActiva or
    // AlMenosUna: the latter once let a row deactivated first elsewhere pass
    // as done, its date rewritten.
    void bajaDeFilaInactiva_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<FilasEsperadas>("filas");
        for (const char *m : {"Eliminar", "Eliminar2"}) {
            for (const auto &[nombre, filas] :
                 {std::pair{"", FilasEsperadas::UnaActiva}, std::pair{" (al menos una)", FilasEsperadas::AlMenosUna}}) {
                const QByteArray n = QByteArray(m) + nombre;
                QTest::newRow((n + " activa").constData()) << m << 1 << QString() << filas;
                QTest::newRow((n + " ya inactiva").constData()) << m << 4 << MensajeRegistroInactivo() << filas;
                QTest::newRow((n + " borrada").constData()) << m << 9 << MensajeRegistroEliminado() << filas;
            }
        }
    }
    void bajaDeFilaInactiva()
    {
        QFETCH(QString, metodo);
        QFETCH(int, id);
        QFETCH(QString, caja);
        QFETCH(FilasEsperadas, filas);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM blandas; INSERT INTO blandas VALUES (1, 1, NULL, 1, NULL), (4, 0, NULL, 0, '2001-02-03');"
            "DELETE FROM claves;")));
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        const QString antes = Fila(QStringLiteral("blandas"), 4);
        const auto llamar = [&] {
            Prestacion p;
            p.conConexion = con.get();
            p.strTabla = QStringLiteral("blandas");
            p.strCondicion = QStringLiteral("id = ?");
            p.parametros = {id};
            return metodo == QLatin1String("Eliminar") ? p.Eliminar(filas) : p.Eliminar2(filas);
        };
        const bool ok = EjecutarGuardado(*con, [&] {
            Prestacion q;
            q.conConexion = con.get();
            q.strTabla = QStringLiteral("claves");
            q.propiedades = Nombrada(q.strTabla, {QStringLiteral("1"), QStringLiteral("a")});
            return q.Insertar() && llamar();
        });
        QCOMPARE(ok, caja.isEmpty());
        QCOMPARE(GuardadoSinFila(), !caja.isEmpty());
        QCOMPARE(guion.textos(), caja.isEmpty() ? QStringList() : QStringList{caja});
        QCOMPARE(con->Execute(QStringLiteral("SELECT COUNT(*) FROM claves"))->Fields(0).Entero(), ok ? 1 : 0);
        QCOMPARE(Fila(QStringLiteral("blandas"), 4), antes);
        if (ok)
            QCOMPARE(con->Execute(QStringLiteral("SELECT ") +
                                  (metodo == QLatin1String("Eliminar") ? "NI_ACTIVO" : "N_ACTIVO") +
                                  QStringLiteral(" FROM blandas WHERE id = 1"))
                         ->Fields(0)
                         .Entero(),
                     0);
        if (!caja.isEmpty()) {
            guion.limpiar();
            QVERIFY(!llamar());
            QCOMPARE(guion.textos(), QStringList{caja});
            QCOMPARE(Fila(QStringLiteral("blandas"), 4), antes);
        }
    }

    // A deactivation of a set (a record's links) touches its active rows
    // only: one deactivated years ago keeps its date, and an empty set or one
    // of inactive rows alone passes with nothing written.
    void bajaDeConjuntoSoloActivas()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM blandas; INSERT INTO blandas VALUES (1, 1, NULL, 1, NULL), (4, 0, '2001-02-03', 0, "
            "'2001-02-03'), (5, 1, NULL, 1, NULL);")));
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        for (const char *m : {"Eliminar", "Eliminar2"}) {
            const QString antes = Fila(QStringLiteral("blandas"), 4);
            const QString quinta = Fila(QStringLiteral("blandas"), 5);
            Prestacion p;
            p.conConexion = con.get();
            p.strTabla = QStringLiteral("blandas");
            p.strCondicion = QStringLiteral("id IN (1, 4)");
            const bool esEliminar = QLatin1String(m) == QLatin1String("Eliminar");
            QVERIFY(EjecutarGuardado(*con, [&] { return esEliminar ? p.Eliminar() : p.Eliminar2(); }));
            QCOMPARE(p.FilasTocadas(), 1);
            QCOMPARE(Fila(QStringLiteral("blandas"), 4), antes);
            QCOMPARE(Fila(QStringLiteral("blandas"), 5), quinta);
            QCOMPARE(prueba::ValorUnico(*con, QStringLiteral("SELECT CONCAT(NI_ACTIVO, N_ACTIVO) FROM blandas "
                                                             "WHERE id = 1")),
                     esEliminar ? QStringLiteral("01") : QStringLiteral("00"));
            // Only inactive rows left: nothing to do, and no box.
            QVERIFY(EjecutarGuardado(*con, [&] { return esEliminar ? p.Eliminar() : p.Eliminar2(); }));
            QCOMPARE(p.FilasTocadas(), 0);
            QCOMPARE(Fila(QStringLiteral("blandas"), 4), antes);
        }
        QCOMPARE(guion.cantidad(), 0);
    }

    void emulacionPasaPorAltoSoloClavesDuplicadas()
    {
        Reponer();
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        p.Emulacion = true;
        p.strTabla = QStringLiteral("t3");
        p.propiedades = Nombrada(p.strTabla, Lista(QStringLiteral("1|repetido")));
        QVERIFY(p.Insertar()); // the row exists: passed over
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Fila(QStringLiteral("t3"), 1), QStringLiteral("1|uno|01/01/2020"));

        p.strTabla = QStringLiteral("hijo");
        p.propiedades = Nombrada(p.strTabla, Lista(QStringLiteral("1|99"))); // no parent 99: a foreign-key rejection is reported
        QVERIFY(!p.Insertar());
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::IntegridadViolada);
        p.propiedades = Nombrada(p.strTabla, Lista(QStringLiteral("1|x"))); // nor is any other failure passed over
        QVERIFY(!p.Insertar());
        QCOMPARE(guion.cantidad(), 2);

        p.Emulacion = false;
        p.strTabla = QStringLiteral("t3");
        p.propiedades = Nombrada(p.strTabla, Lista(QStringLiteral("1|repetido")));
        QVERIFY(!p.Insertar());
        // An insert is never told in the words of a deletion.
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::IntegridadViolada);
        QVERIFY(!guion.ultimo().texto.contains(QLatin1String("eliminar")));
    }

    void verificoCampos_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("difiere");
        QTest::addColumn<int>("cajas");
        // the stored row: 5, 'cinco', NULL
        QTest::newRow("igual") << "5|cinco|<nulo>" << false << 0;
        QTest::newRow("vacio contra NULL") << "5|cinco|" << false << 0;
        QTest::newRow("mas corta") << "5" << false << 0;
        QTest::newRow("mayusculas") << "5|Cinco" << true << 0;
        QTest::newRow("blanco delante") << "5| cinco" << true << 0;
        QTest::newRow("null escrito no es NULL") << "5|cinco|null" << true << 0;
        QTest::newRow("fecha fija") << "1|uno|01/01/2020" << false << 0; // compared with the row of id 1
        QTest::newRow("mas larga") << "5|cinco|<nulo>|x" << true << 1;
    }

    void verificoCampos()
    {
        QFETCH(QString, lista);
        QFETCH(bool, difiere);
        QFETCH(int, cajas);
        Reponer();
        Verificar(QStringLiteral("t3"), lista.startsWith(QLatin1Char('1')) ? 1 : 5, lista, difiere, cajas);
    }

    // Number columns compare as numbers, each digit of a count counting:
    // the stored fraction in full is no change, a rounded one is; a large
    // count one apart differs; a blank or NULL is no number.
    void verificoCamposNumeros_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("difiere");
        QTest::newRow("todo igual") << 1 << "1|9007199254740993|3.0833333333333335|1.5" << false;
        QTest::newRow("decimal con ceros") << 1 << "1|9007199254740993|3.0833333333333335|1.50" << false;
        QTest::newRow("fraccion redondeada") << 1 << "1|9007199254740993|3.08333333|1.5" << true;
        QTest::newRow("dos decimales") << 1 << "1|9007199254740993|3.08|1.5" << true;
        QTest::newRow("entero grande uno menos") << 1 << "1|9007199254740992" << true;
        QTest::newRow("entero grande uno mas") << 1 << "1|9007199254740994" << true;
        QTest::newRow("decimal distinto") << 1 << "1|9007199254740993|3.0833333333333335|1.51" << true;
        QTest::newRow("suma de decimos") << 2 << "2|-5|0.30000000000000004|<nulo>" << false;
        QTest::newRow("tres decimos") << 2 << "2|-5|0.3" << true;
        QTest::newRow("negativo con ceros") << 2 << "2|-5.0" << false;
        QTest::newRow("signo perdido") << 2 << "2|5" << true;
        QTest::newRow("cero contra NULL") << 3 << "3|0" << true;
        QTest::newRow("vacio contra NULL") << 3 << "3||" << false;
        QTest::newRow("cero decimal") << 3 << "3|<nulo>|<nulo>|0.00" << false;
        QTest::newRow("blanco delante") << 2 << "2| -5" << true;
    }

    void verificoCamposNumeros()
    {
        QFETCH(int, id);
        QFETCH(QString, lista);
        QFETCH(bool, difiere);
        Verificar(QStringLiteral("numeros"), id, lista, difiere, 0);
    }

    void verificoCamposSinFila()
    {
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        Prestacion p;
        p.propiedades = {QStringLiteral("1")};
        QVERIFY(p.VerificoCampos()); // regCampos unset: a change, after the box
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::ObjetoNoEstablecido);
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("t3");
        p.strCamposTabla = QStringLiteral("*");
        p.strCondicion = QStringLiteral("id = 0");
        QVERIFY(p.Seleccion());
        QVERIFY(p.VerificoCampos()); // at EOF
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::SinFilaActual);
        QCOMPARE(guion.cantidad(), 2);
        QVERIFY(guion.terminado()); // both classes end the program; the hook lets the test go on
    }

    // Two workstations taking keys of one table at once get different keys:
    // the second one's key read waits for the first one's commit.
    // Both key reads, with and without a condition, take the same lock, the
    // table's row of the key-lock table, before the maximum is read. In a
    // transaction that reads committed rows the maximum locks no row (it
    // would lock the table's newest one), and still sees the first one's
    // key; one that reads its snapshot reads it as a locking read.
    void clavesConcurrentes_data()
    {
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<bool>("confirmada"); // both transactions read committed rows
        QTest::addColumn<QString>("sentencia");
        QTest::newRow("Maximo") << QString() << false << "SELECT MAX(id) AS MAXIMO FROM claves FOR UPDATE";
        QTest::newRow("MaximoC") << "id < 1000" << false
                                 << "SELECT MAX(id) AS MAXIMO FROM claves where id < 1000 FOR UPDATE";
        QTest::newRow("Maximo, lectura confirmada") << QString() << true << "SELECT MAX(id) AS MAXIMO FROM claves";
        QTest::newRow("MaximoC, lectura confirmada")
            << "id < 1000" << true << "SELECT MAX(id) AS MAXIMO FROM claves where id < 1000";
    }

    void clavesConcurrentes()
    {
        QFETCH(QString, condicion);
        QFETCH(bool, confirmada);
        QFETCH(QString, sentencia);
        const Conexion::Aislamiento aislamiento =
            confirmada ? Conexion::Aislamiento::LecturaConfirmada : Conexion::Aislamiento::DelServidor;
        auto leerMaximo = [&](Prestacion &p) {
            p.strCondicion = condicion;
            return condicion.isEmpty() ? p.Maximo() : p.MaximoC();
        };
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("DELETE FROM claves; INSERT INTO claves VALUES (1, 'x'), (5, 'x');")));
        const QString cadena = Cadena();
        QSemaphore leyoA;
        std::atomic<bool> aConfirmando{false};
        std::atomic<bool> bVioConfirmacion{false};
        std::atomic<int> maximoB{-100};
        std::atomic<bool> okB{false};

        QThread *hilo = QThread::create([&] {
            try {
                auto con = AbrirConexion(cadena);
                leyoA.acquire();
                Transaccion t(*con, aislamiento);
                Prestacion p;
                p.conConexion = con.get();
                p.strTabla = QStringLiteral("claves");
                p.strCampoCodigo = QStringLiteral("id");
                const qint32 m = leerMaximo(p);
                bVioConfirmacion = aConfirmando.load();
                maximoB = m;
                p.propiedades = Nombrada(p.strTabla, {QString::number(m + 1), QStringLiteral("B")});
                if (p.Insertar()) {
                    t.Commit();
                    okB = true;
                }
            } catch (const ErrorVrd &) {
            }
        });
        hilo->start();

        // A's part runs whatever happens, so that B never outlives what it uses.
        auto con = AbrirConexion(cadena);
        con->RegistrarSentencias();
        qint32 maximoA = -1;
        QString sentenciaA;
        bool okA = false;
        {
            Transaccion t(*con, aislamiento);
            Prestacion p;
            p.conConexion = con.get();
            p.strTabla = QStringLiteral("claves");
            p.strCampoCodigo = QStringLiteral("id");
            maximoA = leerMaximo(p);
            sentenciaA = p.SentenciasEnviadas().last().texto;
            leyoA.release();
            QThread::msleep(700); // B is waiting on the lock by now
            aConfirmando = true;
            p.propiedades = Nombrada(p.strTabla, {QString::number(maximoA + 1), QStringLiteral("A")});
            okA = p.Insertar();
            if (okA)
                t.Commit();
        }
        QVERIFY(hilo->wait(60000));
        delete hilo;
        QCOMPARE(maximoA, 5);
        QCOMPARE(sentenciaA, sentencia);
        // The table's key row held first, then the maximum read under it: a
        // part of the request that takes the key rows, after theirs, or a
        // request of its own after the one that took them.
        const QList<SentenciaEnviada> &enviadas = con->SentenciasRegistradas();
        const QString parte = QStringLiteral("(SELECT 0, ") + sentencia.mid(int(qstrlen("SELECT "))) + QLatin1Char(')');
        const auto lectura = std::find_if(enviadas.cbegin(), enviadas.cend(),
                                          [&](const SentenciaEnviada &e) { return e.texto.contains(parte); });
        QVERIFY(lectura != enviadas.cend());
        const auto hastaLectura = std::next(lectura);
        const auto clave = std::find_if(enviadas.cbegin(), hastaLectura, [](const SentenciaEnviada &e) {
            return e.texto.contains(QLatin1String("CLAVES_BLOQUEO")) && e.parametros.contains(QStringLiteral("claves"));
        });
        QVERIFY(clave != hastaLectura);
        if (clave == lectura)
            QVERIFY(lectura->texto.indexOf(QLatin1String("CLAVES_BLOQUEO")) < lectura->texto.indexOf(parte));
        QVERIFY(okA);
        QVERIFY(okB);
        QCOMPARE(maximoB.load(), 6);
        QVERIFY(bVioConfirmacion); // B's read returned only after A began to commit
        QCOMPARE(con->Execute(QStringLiteral("SELECT GROUP_CONCAT(quien ORDER BY id SEPARATOR '') FROM claves"))
                     ->Fields(0)
                     .Texto(),
                 QStringLiteral("xxAB"));
    }

private:
    // The rows of escrituras, in named groups.

    static void filasInsertar()
    {
        QTest::newRow("Prestacion.Insertar NULL") << "Prestacion"
                                                  << "Insertar"
                                                  << "t3"
                                                  << "2|dos|<nulo>"
                                                  << "" << 0 << kIns3 << 2 << "2|dos|<nulo>";
        QTest::newRow("Prestacion.Insertar lista corta: el servidor pone el defecto")
            << "Prestacion"
            << "Insertar"
            << "t3"
            << "2|dos"
            << "" << 0 << "INSERT INTO t3 (`id`, `nombre`) VALUES (?, ?)" << 2 << "2|dos|01/01/2000";
        // Whatever a text holds, it is the text: the words for NULL and the old separator included.
        QTest::newRow("Prestacion.Insertar NULL escrito es texto") << "Prestacion"
                                                                   << "Insertar"
                                                                   << "t3"
                                                                   << "2|NULL|05/03/2024"
                                                                   << "" << 0 << kIns3 << 2 << "2|NULL|05/03/2024";
        QTest::newRow("Prestacion.Insertar null escrito es texto") << "Prestacion"
                                                                   << "Insertar"
                                                                   << "t3"
                                                                   << "2|null|2024-03-05 "
                                                                   << "" << 0 << kIns3 << 2 << "2|null|05/03/2024";
        QTest::newRow("Prestacion.Insertar separador es texto")
            << "Prestacion"
            << "Insertar"
            << "t3" << QStringLiteral("2|a¤b¤|<nulo>") << "" << 0 << kIns3 << 2 << QStringLiteral("2|a¤b¤|<nulo>");
        QTest::newRow("Prestacion.Insertar vacio es texto vacio") << "Prestacion"
                                                                  << "Insertar"
                                                                  << "t3"
                                                                  << "2||<nulo>"
                                                                  << "" << 0 << kIns3 << 2 << "2||<nulo>";
        QTest::newRow("Red.Insertar NULL es texto") << "Red"
                                                    << "Insertar"
                                                    << "t3"
                                                    << "2|NULL|<nulo>"
                                                    << "" << 0 << kIns3 << 2 << "2|NULL|<nulo>";
        QTest::newRow("Npostal.Insertar NULL es texto") << "Npostal"
                                                        << "Insertar"
                                                        << "t3"
                                                        << "2|NULL|<nulo>"
                                                        << "" << 0 << kIns3 << 2 << "2|NULL|<nulo>";
        QTest::newRow("Cuit.Insertar null es texto") << "Cuit"
                                                     << "Insertar"
                                                     << "t3"
                                                     << "2|null|05/03/2024"
                                                     << "" << 0 << kIns3 << 2 << "2|null|05/03/2024";
        QTest::newRow("Cuit.Insertar null en fecha no convierte") << "Cuit"
                                                                  << "Insertar"
                                                                  << "t3"
                                                                  << "2|x|null"
                                                                  << "" << kConv << kPlantilla3 << 2 << "<ninguna>";
    }

    static void filasModificar()
    {
        QTest::newRow("Prestacion.Modificar NULL")
            << "Prestacion"
            << "Modificar"
            << "t3"
            << "1|NULL|<nulo>"
            << "id = 1" << 0 << "UPDATE t3 SET `id` = ?, `nombre` = ?, `fecha` = ? WHERE id = 1" << 1
            << "1|NULL|<nulo>";
        QTest::newRow("Prestacion.Modificar NULL en numero no convierte")
            << "Prestacion"
            << "Modificar"
            << "t3"
            << "NULL"
            << "id = 1" << kConv << kPlantilla3 << 1 << "1|uno|01/01/2020";
        QTest::newRow("Prestacion.Modificar lista corta")
            << "Prestacion"
            << "Modificar"
            << "t3"
            << "1|x"
            << "id = 1" << 0 << "UPDATE t3 SET `id` = ?, `nombre` = ? WHERE id = 1" << 1 << "1|x|01/01/2020";
        QTest::newRow("Prestacion.Modificar vacio en fecha no convierte")
            << "Prestacion"
            << "Modificar"
            << "t3"
            << "1|x|"
            << "id = 1" << kConv << kPlantilla3 << 1 << "1|uno|01/01/2020";
        QTest::newRow("Prestacion.Modificar texto largo NULL se conserva")
            << "Prestacion"
            << "Modificar"
            << "largo"
            << "1|x|<nulo>|<nulo>"
            << "id = 1" << 0 << "UPDATE largo SET `id` = ?, `nombre` = ?, `bin` = ? WHERE id = 1" << 1
            << "1|x|texto|<nulo>";
        QTest::newRow("Prestacion.Modificar texto largo no alcanzado se conserva")
            << "Prestacion"
            << "Modificar"
            << "largo"
            << "1|x"
            << "id = 1" << 0 << "UPDATE largo SET `id` = ?, `nombre` = ? WHERE id = 1" << 1 << "1|x|texto|b";
        QTest::newRow("Red.Modificar texto largo NULL se conserva")
            << "Red"
            << "Modificar"
            << "largo"
            << "1|x|<nulo>"
            << "id = 1" << 0 << "UPDATE largo SET `id` = ?, `nombre` = ? WHERE id = 1" << 1 << "1|x|texto|b";
        QTest::newRow("Npostal.Modificar texto largo NULL es NULL")
            << "Npostal"
            << "Modificar"
            << "largo"
            << "1|x|<nulo>"
            << "id = 1" << 0 << "UPDATE largo SET `id` = ?, `nombre` = ?, `obs` = ? WHERE id = 1" << 1
            << "1|x|<nulo>|b";
    }

    static void filasRelacionesYRechazos()
    {
        QTest::newRow("Prestacion.InsertarRelacion vacio queda fuera")
            << "Prestacion"
            << "InsertarRelacion"
            << "t3"
            << "2||05/03/2024"
            << "" << 0 << "INSERT INTO t3 (`id`, `fecha`) VALUES (?, ?)" << 2 << "2|<nulo>|05/03/2024";
        QTest::newRow("Prestacion.InsertarRelacion null es texto")
            << "Prestacion"
            << "InsertarRelacion"
            << "t3"
            << "2|null"
            << "" << 0 << "INSERT INTO t3 (`id`, `nombre`) VALUES (?, ?)" << 2 << "2|null|01/01/2000";
        QTest::newRow("Prestacion.ModificarRelacion sin condicion: todas las filas")
            << "Prestacion"
            << "ModificarRelacion"
            << "t3"
            << "|z"
            << "   " << 0 << "UPDATE t3 SET `nombre` = ?" << 5 << "5|z|<nulo>";
        QTest::newRow("Red.ModificarRelacion")
            << "Red"
            << "ModificarRelacion"
            << "t3"
            << "|z"
            << "id = 5" << 0 << "UPDATE t3 SET `nombre` = ? WHERE id = 5" << 5 << "5|z|<nulo>";
        QTest::newRow("Cuit.Modificar empieza tras la clave")
            << "Cuit"
            << "Modificar"
            << "t3"
            << "x|05/03/2024"
            << "id = 1" << 0 << "UPDATE t3 SET `nombre` = ?, `fecha` = ? WHERE id = 1" << 1 << "1|x|05/03/2024";
        // A column the row names that the table does not have: refused
        // before anything is sent, the table read again in case it changed.
        QTest::newRow("Cuit.Modificar una columna que la tabla no tiene")
            << "Cuit"
            << "Modificar"
            << "t3"
            << "x|05/03/2024|z"
            << "id = 1" << nroerror::ErrorNoEspecificado << kPlantilla3 << 1 << "1|uno|01/01/2020";
        QTest::newRow("Cuenta.Modificar empieza tras la clave")
            << "Cuenta"
            << "Modificar"
            << "t3"
            << "x|05/03/2024"
            << "id = 1" << 0 << "UPDATE t3 SET `nombre` = ?, `fecha` = ? WHERE id = 1" << 1 << "1|x|05/03/2024";
        QTest::newRow("Cuenta.Insertar pone la clave") << "Cuenta"
                                                       << "Insertar"
                                                       << "t3"
                                                       << "seis|05/03/2024"
                                                       << "" << 0 << kIns3 << 6 << "6|seis|05/03/2024";
        QTest::newRow("lista vacia") << "Prestacion"
                                     << "Insertar"
                                     << "t3"
                                     << ""
                                     << "" << kArg << kPlantilla3 << 2 << "<ninguna>";
        QTest::newRow("clave con letras") << "Prestacion"
                                          << "Insertar"
                                          << "t3"
                                          << "x|dos"
                                          << "" << kConv << kPlantilla3 << 2 << "<ninguna>";
        QTest::newRow("fecha imposible") << "Red"
                                         << "Insertar"
                                         << "t3"
                                         << "2|dos|30/02/2024"
                                         << "" << kConv << kPlantilla3 << 2 << "<ninguna>";
        QTest::newRow("solo vacios en relacion") << "Prestacion"
                                                 << "InsertarRelacion"
                                                 << "t3"
                                                 << "||"
                                                 << "" << kArg << kPlantilla3 << 2 << "<ninguna>";
    }

    static void filasTextosLargosYErrores()
    {
        // The column holds 30 characters, counted as characters whatever their bytes.
        QTest::newRow("texto tan largo como la columna")
            << "Prestacion"
            << "Insertar"
            << "t3"
            << "2|" + QString(29, QChar(0x00F1)) + QChar(0x00A4) << "" << 0
            << "INSERT INTO t3 (`id`, `nombre`) VALUES (?, ?)" << 2
            << "2|" + QString(29, QChar(0x00F1)) + QChar(0x00A4) + "|01/01/2000";
        // One more is refused before anything is sent, whichever copy writes.
        QTest::newRow("texto demasiado largo")
            << "Prestacion"
            << "Insertar"
            << "t3"
            << "2|" + QString(31, QLatin1Char('x')) << "" << nroerror::LongitudCampo << kPlantilla3 << 2 << "<ninguna>";
        QTest::newRow("texto demasiado largo al modificar")
            << "Cuit"
            << "Modificar"
            << "t3" << QString(31, QChar(0x00E9)) << "id = 1" << nroerror::LongitudCampo << kPlantilla3 << 1
            << "1|uno|01/01/2020";
        // A long text column counts characters the same way: one past its
        // size is refused before anything is sent, never cut by a lax server.
        QTest::newRow("texto largo demasiado largo")
            << "Prestacion"
            << "Insertar"
            << "largo"
            << "2|x|" + QString(65536, QLatin1Char('x')) << "" << nroerror::LongitudCampo << "SHOW COLUMNS FROM largo"
            << 2 << "<ninguna>";
        QTest::newRow("clave duplicada") << "Cuit"
                                         << "Insertar"
                                         << "t3"
                                         << "1|otro"
                                         << "" << nroerror::IntegridadViolada
                                         << "INSERT INTO t3 (`id`, `nombre`) VALUES (?, ?)" << 1 << "1|uno|01/01/2020";
        QTest::newRow("tabla inexistente")
            << "Npostal"
            << "Insertar"
            << "noexiste"
            << "1"
            << "" << nroerror::ErrorNoEspecificado << "SHOW COLUMNS FROM noexiste" << 1 << "1|uno|01/01/2020";
    }
};

QTEST_GUILESS_MAIN(TestPasarela)
#include "test_pasarela.moc"

// The schema's column order is what the table gateway and the imports write by:
// a column moved or renamed silently shifts every value after it.

#include "tests/support/basedeprueba.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using vrd::prueba::BaseDePrueba;

// Compares the live database with a text list of tables and their columns, and checks a few rules
// and seed rows it must hold. initTestCase opens the connection and loads the list, and the tests
// that follow share both, so nothing works before it has run. The list is checked in both
// directions: ordenDeColumnas goes from the list to the server, and ningunaTablaSinListar goes
// from the server to the list. The remaining tests put their questions straight to the server.
// Functions ending in _data supply the rows for the test of the same name.
class TestSchema : public QObject {
    Q_OBJECT

    std::unique_ptr<BaseDePrueba> m_base;
    QSqlDatabase m_db;
    // Table name to its columns in stored order. Keys must be uppercase, because
    // ningunaTablaSinListar looks them up that way.
    QMap<QString, QStringList> m_esperado;

    // A read that did not run says so: an empty answer is a finding only when
    // the server gave it.
    static QString ErrorDe(const QSqlQuery &q) { return q.isActive() ? QString() : q.lastError().text(); }

    // Returns the table's columns in position order. An unknown table gives an empty list with no
    // error, while a failed query gives an empty list and fills error, so callers must check error
    // first.
    QStringList columnas(const QString &tabla, QString *error)
    {
        QSqlQuery q(m_db);
        // DATABASE() keeps out same-named tables of other schemas. Without the ORDER BY the server
        // could return the columns in any sequence, and comparing by index would mean nothing.
        q.prepare(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = DATABASE() "
                                 "AND table_name = ? ORDER BY ordinal_position"));
        q.addBindValue(tabla.toLower());
        q.exec();
        *error = ErrorDe(q);
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<BaseDePrueba>(QStringLiteral("schema"), vrd::prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_db = m_base->abrirQt(QStringLiteral("schema"));
        QVERIFY2(m_db.isOpen(), qPrintable(m_db.lastError().text()));
        QFile f(QStringLiteral(VRD_SCHEMA_DIR "/columnas.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QByteArray &linea : f.readAll().split('\n')) {
            // A line reads "NAME:COL1 COL2". For "ABC:ID NOMBRE" the colon is at 3, giving key
            // "ABC" and the list ID, NOMBRE. Lines with no colon (-1) or nothing before it (0) are
            // skipped, and a repeated name keeps its last line.
            const int dos = linea.indexOf(':');
            if (dos > 0)
                m_esperado.insert(QString::fromUtf8(linea.left(dos)),
                                  QString::fromUtf8(linea.mid(dos + 1)).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        }
        // Guards against a cut or misread list, which would leave the per-table test with few or
        // no rows and nothing to fail.
        QVERIFY(m_esperado.size() > 80);
    }

    void cleanupTestCase()
    {
        // The member's handle has to go first: Qt warns that a connection is still in use when it
        // is removed while a QSqlDatabase copy refers to it.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("schema"));
    }

    void ordenDeColumnas_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("esperado");
        for (auto it = m_esperado.cbegin(); it != m_esperado.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }

    void ordenDeColumnas()
    {
        QFETCH(QString, tabla);
        QFETCH(QStringList, esperado);
        QString error;
        const QStringList reales = columnas(tabla, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Must come before the loop, which indexes both lists by the same i. It also catches a
        // listed table the server lacks: zero columns against those expected.
        QCOMPARE(reales.size(), esperado.size());
        for (int i = 0; i < esperado.size(); ++i)
            QVERIFY2(reales[i].compare(esperado[i], Qt::CaseInsensitive) == 0,
                     qPrintable(QStringLiteral("position %1: %2, expected %3").arg(i).arg(reales[i], esperado[i])));
    }

    void ningunaTablaSinListar()
    {
        // Passing the text to the constructor runs the query at once, so its error can be checked
        // without calling exec().
        QSqlQuery q(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE()"),
                    m_db);
        QVERIFY2(ErrorDe(q).isEmpty(), qPrintable(ErrorDe(q)));
        while (q.next())
            QVERIFY2(m_esperado.contains(q.value(0).toString().toUpper()), qPrintable(q.value(0).toString()));
    }

    void todaTablaTieneClavePrimaria()
    {
        QSqlQuery q(
            QStringLiteral("SELECT t.table_name FROM information_schema.tables t WHERE t.table_schema = DATABASE() "
                           "AND NOT EXISTS (SELECT 1 FROM information_schema.table_constraints c WHERE "
                           "c.table_schema = t.table_schema AND c.table_name = t.table_name "
                           "AND c.constraint_type = 'PRIMARY KEY')"),
            m_db);
        QVERIFY2(ErrorDe(q).isEmpty(), qPrintable(ErrorDe(q)));
        // Names are gathered before the check so that one failure reports all the tables without a
        // primary key.
        QStringList sinClave;
        while (q.next())
            sinClave << q.value(0).toString();
        QVERIFY2(sinClave.isEmpty(), qPrintable(sinClave.join(QLatin1Char(','))));
    }

    // Passwords compare exactly: "Clave" and "clave" are different passwords.
    void claveConComparacionExacta()
    {
        QSqlQuery q(
            QStringLiteral("SELECT collation_name FROM information_schema.columns WHERE table_schema = DATABASE() "
                           "AND table_name = 'usuariosvordanes' AND column_name = 'vch_password'"),
            m_db);
        // False when the query failed or when the column does not exist; in the second case the
        // message is empty.
        QVERIFY2(q.next(), qPrintable(ErrorDe(q)));
        QVERIFY(q.value(0).toString().endsWith(QLatin1String("_bin")));
    }

    // Each query yields a single count. Where 0 is expected, the query counts offending rows, so
    // one stored password makes "sin claves escritas" fail with 1.
    void semillaMinima_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<int>("esperado");
        QTest::newRow("modalidad 1")
            << "SELECT COUNT(*) FROM MODALIDAD_PRESTACION WHERE id_modalidad_presta = 1 AND vch_nombre = 'Afiliado Propio'"
            << 1;
        QTest::newRow("modalidad 2")
            << "SELECT COUNT(*) FROM MODALIDAD_PRESTACION WHERE id_modalidad_presta = 2 AND vch_nombre = 'Por orden de Prestacion'"
            << 1;
        QTest::newRow("defuncion") << "SELECT COUNT(*) FROM TIPO_EGRESO WHERE vch_nombre = 'Defuncion'" << 1;
        QTest::newRow("grupo 2") << "SELECT COUNT(*) FROM GRUPOSUSER WHERE ni_codgrupouser = 2" << 1;
        QTest::newRow("una politica") << "SELECT COUNT(*) FROM POLITICAS_CUENTAS" << 1;
        QTest::newRow("sin claves escritas")
            << "SELECT COUNT(*) FROM USUARIOSVORDANES WHERE vch_password IS NOT NULL" << 0;
        // Every function of the menu is granted to the administrator, with its module.
        QTest::newRow("administrador con todo")
            << "SELECT COUNT(*) FROM FUNCIONESVORDANES F WHERE NOT EXISTS (SELECT 1 FROM REL_USUARIOS_FUNCIONES R "
               "JOIN REL_USUARIOS_MODULOS M ON M.ni_codusuario = R.ni_codusuario AND M.ni_codmodulo = F.ni_codmodulo "
               "AND M.ni_permisomodulouser = 1 AND M.ni_activo = 1 "
               "WHERE R.ni_codusuario = 1 AND R.ni_codfuncion = F.ni_codfuncion AND R.ni_permisofuncionuser = 1 AND R.ni_activo = 1)"
            << 0;
    }

    void semillaMinima()
    {
        QFETCH(QString, consulta);
        QFETCH(int, esperado);
        QSqlQuery q(consulta, m_db);
        // COUNT(*) returns a row even when nothing matches, so having no row here means the query
        // itself failed.
        QVERIFY2(q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toInt(), esperado);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"

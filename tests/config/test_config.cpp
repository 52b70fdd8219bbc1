/*
 * Checks how settings are read from an INI file in the program folder, how the database name is
 * taken out of a connection string, and how the shared working values are reset. Tests that read a
 * file write it byte by byte into a temporary folder that stands in for the program folder, then
 * compare the value returned. Where messages matter, a GuionMensajes object is created before the
 * call and its count is checked afterwards. Qt Test runs init() before each test function and each
 * data row, so files from one case do not reach the next.
 */
#include "core/config.h"
#include "core/valores.h"
#include "tests/support/guion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vrd;

// The single temporary directory lives as long as the test object and is shared by its tests, so
// isolation depends on init() emptying the subfolder rather than on a new directory each time.
class TestConfig : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the bytes unchanged, so each case controls its own encoding and line endings, and
    // returns the full path. The local QFile closes and flushes when it goes out of scope, before
    // the caller reads the file.
    QString escribir(const QString &nombreArchivo, const QByteArray &contenido)
    {
        // Needed on each write because init() removes this subfolder; mkpath also succeeds when it
        // already exists.
        QDir(m_dir.path()).mkpath(QStringLiteral("Aplicacion Distribucion"));
        const QString ruta = m_dir.path() + QStringLiteral("/Aplicacion Distribucion/") + nombreArchivo;
        QFile f(ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(contenido);
        return ruta;
    }

private Q_SLOTS:
    // Removes what the previous case wrote, then points the program folder at the temporary
    // directory, which PerfilConfigurado() and CadenaConexion() rely on because they take no path.
    void init()
    {
        QDir(m_dir.path() + QStringLiteral("/Aplicacion Distribucion")).removeRecursively();
        FijarCarpetaPrograma(m_dir.path());
    }

    void lecturaDeEntradas_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("esperado");

        // The Ruta value itself contains '=', ';' and ',', so the key must end at the first '='
        // and the rest of the line must come back whole.
        const QByteArray base =
            "[Contador]\r\nValor=VRDRED\r\n\r\n[Base]\r\n"
            "Ruta=Driver=QMYSQL;Server=h;Port=1;Socket=/s;Charset=utf8mb4;Database=vordanes;Uid=u;Pwd=a,b;c\r\n";
        QTest::newRow("perfil") << base << "Contador"
                                << "Valor"
                                << "VRDRED";
        QTest::newRow("cadena entera, con ; y ,")
            << base << "Base"
            << "Ruta"
            << "Driver=QMYSQL;Server=h;Port=1;Socket=/s;Charset=utf8mb4;Database=vordanes;Uid=u;Pwd=a,b;c";
        QTest::newRow("sin distinguir mayusculas") << base << "CONTADOR"
                                                   << "valor"
                                                   << "VRDRED";
        QTest::newRow("seccion ausente") << base << "Otra"
                                         << "Valor"
                                         << "";
        QTest::newRow("clave ausente") << base << "Base"
                                       << "Valor"
                                       << "";
        // Ruta exists, but under [Base]; the search must stop at the section boundary and give an
        // empty string.
        QTest::newRow("clave de otra seccion") << base << "Contador"
                                               << "Ruta"
                                               << "";
        QTest::newRow("blancos alrededor") << QByteArray("[Contador]\n  Valor =  EMU  \n") << "Contador"
                                           << "Valor"
                                           << "EMU";
        // Byte F1 is ñ in Windows-1252 and is not valid UTF-8 before an 'a', so the reader has to
        // fall back. The literal is split because 'a' is a hex digit and would otherwise join the
        // escape.
        QTest::newRow("windows-1252") << QByteArray("[Base]\nRuta=Contrase\xf1"
                                                    "a\n")
                                      << "Base"
                                      << "Ruta" << QString::fromUtf8("Contraseña");
        QTest::newRow("valor vacio") << QByteArray("[Base]\nRuta=\n") << "Base"
                                     << "Ruta"
                                     << "";
        QTest::newRow("UTF-8") << QByteArray("[Base]\nRuta=Contrase\xc3\xb1"
                                             "a\n")
                               << "Base"
                               << "Ruta" << QString::fromUtf8("Contraseña");
        // The three BOM bytes come before '[', so they must be dropped or the first section header
        // would not match.
        QTest::newRow("UTF-8 con BOM") << QByteArray("\xef\xbb\xbf[Base]\r\nRuta=Contrase\xc3\xb1"
                                                     "a\r\n")
                                       << "Base"
                                       << "Ruta" << QString::fromUtf8("Contraseña");
        // Quotes are removed but the blanks inside them stay, unlike the unquoted value in
        // "blancos alrededor", which is trimmed.
        QTest::newRow("comillas dobles") << QByteArray("[Base]\nRuta=\" a;b \"\n") << "Base"
                                         << "Ruta"
                                         << " a;b ";
        QTest::newRow("comillas simples") << QByteArray("[Base]\nRuta='a;b'\n") << "Base"
                                          << "Ruta"
                                          << "a;b";
        // The opening and closing quotes differ, so neither is removed.
        QTest::newRow("comillas que no cierran") << QByteArray("[Base]\nRuta='a;b\"\n") << "Base"
                                                 << "Ruta"
                                                 << "'a;b\"";
    }

    // With the last argument false, even the rows whose section or key is absent must return empty
    // without raising a message.
    void lecturaDeEntradas()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, seccion);
        QFETCH(QString, clave);
        QFETCH(QString, esperado);
        const QString ruta = escribir(QStringLiteral("RuriVodizeConfig.ini"), contenido);
        prueba::GuionMensajes guion;
        QCOMPARE(LeerArchivoConfig(ruta, seccion, clave, false), esperado);
        QCOMPARE(guion.cantidad(), 0);
    }

    // The name on disk differs from the usual one in the case of R and V, so on a case-sensitive
    // file system the lookup must compare names without regard to case.
    void nombreDelArchivoSinMayusculas()
    {
        escribir(QStringLiteral("rurivodizeConfig.ini"), "[Contador]\nValor=EMU\n");
        QCOMPARE(PerfilConfigurado(), QStringLiteral("EMU"));
    }

    void archivoAusente()
    {
        prueba::GuionMensajes guion;
        QCOMPARE(CadenaConexion(), QString());
        QCOMPARE(guion.cantidad(), 0);
    }

    // An entry that is present but empty counts as not found when the last argument is true: one
    // warning, with the file path as its title.
    void avisoDeEntradaVacia()
    {
        const QString ruta = escribir(QStringLiteral("RuriVodizeConfig.ini"), "[Base]\nRuta=\n");
        prueba::GuionMensajes guion;
        QCOMPARE(LeerArchivoConfig(ruta, QStringLiteral("Base"), QStringLiteral("Ruta"), true), QString());
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(guion.ultimo().texto, QString::fromUtf8("No se encontró la entrada [Base] Ruta"));
        QCOMPARE(guion.ultimo().titulo, ruta);
        QCOMPARE(guion.ultimo().icono(), int(vbExclamation));
    }

    // Values are cut to 2047 characters: 2047 passes whole, 2048 loses one and 5000 loses 2953.
    void largoMaximo_data()
    {
        QTest::addColumn<int>("largo");
        QTest::addColumn<int>("esperado");
        QTest::newRow("2047 entero") << 2047 << 2047;
        QTest::newRow("2048 cortado") << 2048 << 2047;
        QTest::newRow("5000 cortado") << 5000 << 2047;
    }

    void largoMaximo()
    {
        QFETCH(int, largo);
        QFETCH(int, esperado);
        const QString ruta =
            escribir(QStringLiteral("RuriVodizeConfig.ini"), "[Base]\nRuta=" + QByteArray(largo, 'x') + "\n");
        QCOMPARE(LeerArchivoConfig(ruta, QStringLiteral("Base"), QStringLiteral("Ruta")).size(), esperado);
    }

    void nombreDeLaBase_data()
    {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sexto item") << "Driver=QMYSQL;Server=h;Port=1;Socket=/s;Charset=utf8mb4;Database=vordanes;Uid=u"
                                    << "vordanes";
        // Splitting at ';' makes Database=x=y the sixth item; only its first '=' separates key
        // from value, leaving x=y.
        QTest::newRow("primer igual") << "a=1;b=2;c=3;d=4;e=5;Database=x=y;g=7"
                                      << "x=y";
        QTest::newRow("menos de seis") << "a=1;b=2"
                                       << "";
    }

    void nombreDeLaBase()
    {
        QFETCH(QString, cadena);
        QFETCH(QString, esperado);
        QCOMPARE(NombreBaseDeDatos(cadena), esperado);
    }

    // Both fields are first given non-default values, so the later checks prove that the reset
    // cleared them.
    void valoresDeTrabajoIniciales()
    {
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("12"));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 5);
        ReiniciarValoresTrabajo();
        QVERIFY(Valores().strPrestadorActual.isEmpty());
        QCOMPARE(Valores().intCodUsuarioActual, 0);
        QVERIFY(SinAsignar(Valores().strPrestadorActual));
        // Besides the empty string, "0" and "_" also count as unassigned, while "7" does not.
        QVERIFY(SinAsignar(QStringLiteral("0")));
        QVERIFY(SinAsignar(QStringLiteral("_")));
        QVERIFY(!SinAsignar(QStringLiteral("7")));
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "test_config.moc"

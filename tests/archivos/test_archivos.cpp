/*
 * Checks the file helpers against real files: appending to a log, finding files by pattern,
 * counting lines, and scrambling text into hex with a key. The tests share one temporary folder,
 * where they write input and read results back as raw bytes, so encodings and line ends are
 * compared exactly. Failures are expected as ErrorVrd with a given number. The scrambling is held
 * to fixed values, to a plain reference kept here, and to the reusable mixer, which must agree
 * with the one-call function.
 */
#include "core/archivos.h"
#include "core/errores.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace vrd;

// All tests share m_dir, which is deleted with the object. Names such as "noexiste", "otra" and
// "no.txt" stand for absent paths, so no test may create them.
class TestArchivos : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString escribir(const QString &nombre, const QByteArray &contenido)
    {
        const QString ruta = m_dir.filePath(nombre);
        QFile f(ruta);
        // Truncating matters because every row of contarLineas reuses "lineas.txt": a shorter
        // content must not keep the tail of the previous one. The file is closed when f goes out
        // of scope, before the caller uses the path.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(contenido);
        return ruta;
    }

    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private Q_SLOTS:
    void log()
    {
        EscribirLog(QString(), QStringLiteral("CABECERA"), QStringLiteral("nada")); // nothing, no failure
        QDir(m_dir.path()).mkdir(QStringLiteral("ErrLog"));
        // Written with "\" and another letter case, as the importers name their logs.
        const QString ruta = m_dir.path() + QStringLiteral("\\errlog\\IMP-NV-01.LOG");
        EscribirLog(ruta, QStringLiteral("CABECERA"), QString::fromUtf8("Línea de cabecera inválida"));
        EscribirLog(ruta, QStringLiteral("AFILIADO"), QStringLiteral("12345"));
        // The second call must append, not replace. Accented letters take one windows-1252 byte
        // each: "í" is ED and "á" is E1, where UTF-8 would take two.
        QCOMPARE(leer(m_dir.filePath(QStringLiteral("ErrLog/IMP-NV-01.LOG"))),
                 QByteArray("[CABECERA]\r\nL\xednea de cabecera inv\xe1lida\r\n[AFILIADO]\r\n12345\r\n"));
    }

    void logEnCarpetaInexistente()
    {
        try {
            EscribirLog(m_dir.filePath(QStringLiteral("noexiste/x.log")), QStringLiteral("T"), QStringLiteral("x"));
            QFAIL("a log in a missing folder must fail");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.numero, 76);
        }
    }

    // A full disk fails the call: the importer reports it instead of a log that stays empty.
    void logEnDiscoLleno()
    {
        // On Linux /dev/full opens normally and refuses the data with "no space left", so the
        // error shows up only when writing or flushing, not at the open.
        try {
            EscribirLog(QStringLiteral("/dev/full"), QStringLiteral("CABECERA"), QStringLiteral("x"));
            QFAIL("a log on a full disk reported success");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.numero, 61);
            QCOMPARE(ClasificarError(e.numero).lineas.value(1),
                     QStringLiteral("El Disco está lleno. Si se trata del Disco Duro"));
        }
        try {
            EscribirLog(m_dir.path(), QStringLiteral("T"), QStringLiteral("x")); // a folder, not a file
            QFAIL("a log written over a folder reported success");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.numero, 75);
        }
    }

    void existeArchivo()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("imp/Sub"));
        const QString carpeta = m_dir.filePath(QStringLiteral("imp"));
        QVERIFY(ExisteArchivo(carpeta));
        QVERIFY(ExisteArchivo(carpeta + QStringLiteral("\\sub")));
        // The same pattern is tried before the file exists, while it exists and after its removal,
        // so an answer remembered from an earlier call would be caught.
        QVERIFY(!ExisteArchivo(carpeta + QStringLiteral("/*.txt")));
        escribir(QStringLiteral("imp/Datos.TXT"), "x");
        QVERIFY(ExisteArchivo(carpeta + QStringLiteral("\\*.txt")));
        // Against "Datos.TXT", "?" stands for the "o" and "*" for the extension; letter case is
        // ignored.
        QVERIFY(ExisteArchivo(carpeta + QStringLiteral("/dat?s.*")));
        QVERIFY(ExisteArchivo(carpeta + QStringLiteral("/datos.txt")));
        QVERIFY(!ExisteArchivo(carpeta + QStringLiteral("/*.log")));
        QFile::remove(m_dir.filePath(QStringLiteral("imp/Datos.TXT")));
        QVERIFY(!ExisteArchivo(carpeta + QStringLiteral("\\*.txt")));
        // A pattern inside a missing folder is a plain "no", not an error as it is for the log.
        QVERIFY(!ExisteArchivo(m_dir.filePath(QStringLiteral("otra/*.txt"))));
        QVERIFY(!ExisteArchivo(QString()));
    }

    // CR, LF and CR LF each end one line. A final line end adds no empty line after it, and text
    // left without one still counts.
    void contarLineas_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("lineas");
        QTest::newRow("vacio") << QByteArray() << 0;
        QTest::newRow("CR LF con salto final") << QByteArray("uno\r\ndos\r\n") << 2;
        QTest::newRow("CR LF sin salto final") << QByteArray("uno\r\ndos") << 2;
        QTest::newRow("CR") << QByteArray("uno\rdos\r") << 2;
        QTest::newRow("LF") << QByteArray("uno\ndos\n") << 2;
        QTest::newRow("LF sin salto final") << QByteArray("uno\ndos") << 2;
        QTest::newRow("linea vacia en medio") << QByteArray("uno\r\n\r\ntres\r\n") << 3;
        QTest::newRow("solo un salto") << QByteArray("\r\n") << 1;
        QTest::newRow("una sin salto") << QByteArray("uno") << 1;
        // Three line ends, one of each kind, close a, b and c; the unfinished d makes four.
        QTest::newRow("mezcla") << QByteArray("a\rb\nc\r\nd") << 4;
    }

    void contarLineas()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(int, lineas);
        const QString ruta = escribir(QStringLiteral("lineas.txt"), contenido);
        QCOMPARE(ContarLineas(ruta), lineas);
        QCOMPARE(ContarLineasTexto(ruta), lineas);
    }

    void contarLineasDeArchivoAusente()
    {
        QCOMPARE(ContarLineas(m_dir.filePath(QStringLiteral("no.txt"))), 0);
        QCOMPARE(ContarLineasTexto(m_dir.filePath(QStringLiteral("no.txt"))), 0);
    }

    void encriptar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("esperado");
        // The key's bytes in decimal, 67, 108, 97, 118..., run together as the digits
        // 6,7,1,0,8,9,7,1. Each text byte is XORed with one digit: C is 43 ^ 6 = 45, A is 41 ^ 7 =
        // 46, B is 42 ^ 1 = 43.
        QTest::newRow("cabecera") << "CABECERA"
                                  << "ClaveDeMezclaArchivo"
                                  << "454643454B4C5540";
        QTest::newRow("vacio") << ""
                               << "ClaveDeMezclaArchivo"
                               << "";
        // Key "A" gives the digits "65": they are used in turn, 6, 5, 6, ...
        QTest::newRow("clave corta vuelve al primer digito") << "AAA"
                                                             << "A"
                                                             << "474447";
        // "ñ" is 0xF1 in windows-1252; the key "d" gives "100": 0xF1 ^ 1.
        QTest::newRow("windows-1252") << QString::fromUtf8("ñ") << "d"
                                      << "F0";
        QTest::newRow("digito cero") << "0"
                                     << "d"
                                     << "31";
    }

    void encriptar()
    {
        QFETCH(QString, texto);
        QFETCH(QString, clave);
        QFETCH(QString, esperado);
        QCOMPARE(EncriptarTexto(texto, clave), esperado);
    }

    void encriptarEmpiezaDeNuevoEnCadaLlamada()
    {
        const QString clave = QStringLiteral("ClaveDeMezclaArchivo");
        const QString linea = QStringLiteral("\"AMBULATORIO\";\"12\";\"05/03/2024\"");
        const QString primera = EncriptarTexto(linea, clave);
        QCOMPARE(EncriptarTexto(linea, clave), primera);
        // Two hex digits per windows-1252 byte; this holds by character count because each
        // character of the line takes one byte.
        QCOMPARE(primera.size(), linea.size() * 2);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(primera).hasMatch());
        // One mixer for a run's lines scrambles each as a call of its own
        // would: a line cut inside a character pair leaves nothing behind.
        MezcladorLineas mezclador(clave);
        // 0xD800 is the first half of a pair. A converter that keeps state could hold it back and
        // spoil the next line, which is why "€x" follows it directly.
        const QStringList lineas{linea, QStringLiteral("ñandú") + QChar(0xD800), QStringLiteral("€x"), QString(),
                                 linea};
        for (const QString &l : lineas) {
            QCOMPARE(mezclador.Encriptar(l), EncriptarTexto(l, clave));
            QCOMPARE(mezclador.Linea(l), '"' + EncriptarTexto(l, clave).toLatin1() + "\"\r\n");
        }
    }

    // The scrambling as it was written first, a converter opened for every
    // call: the one a run prepares once must give the same bytes for any
    // text, characters windows-1252 lacks and broken pairs included.
    static QString EncriptarReferencia(const QString &texto, const QString &clave)
    {
        if (texto.isEmpty())
            return QString();
        QByteArray digitos;
        // Decimal values are joined without padding, so "A" gives two digits and "d" three. The
        // unsigned type keeps bytes above 7F positive; a minus sign would otherwise land among the
        // digits.
        for (unsigned char c : QStringEncoder("windows-1252")(clave).operator QByteArray())
            digitos += QByteArray::number(int(c));
        const QByteArray bytes = QStringEncoder("windows-1252")(texto);
        static const char hex[] = "0123456789ABCDEF";
        QString r;
        qsizetype posicion = 0;
        for (unsigned char c : bytes) {
            // A digit is 0 to 9, so the XOR touches only the low four bits and v stays within one
            // byte, a valid index for both hex halves.
            const int v = c ^ (digitos[posicion] - '0');
            posicion = (posicion + 1) % digitos.size();
            r += QLatin1Char(hex[v >> 4]);
            r += QLatin1Char(hex[v & 0xF]);
        }
        return r;
    }

    void encriptarIgualQueAntesEnTextosAlAzar()
    {
        // The fixed seed repeats the same keys and texts on every run, so a failure can be
        // reproduced.
        QRandomGenerator azar(47);
        // ASCII, windows-1252's upper half, C1 codes, letters it lacks, and
        // halves of pairs on their own.
        const QList<char16_t> muestras{u'a', u'Z', u'0', u';', u'"',   u'\\',  0x7F,   0x80,   0x81,   0x8D,   0x9F,
                                       0xA0, 0xD1, 0xF1, 0xFF, 0x20AC, 0x0178, 0x0394, 0x4E2D, 0xFFFD, 0xD83D, 0xDE00};
        auto texto = [&](int largo) {
            QString t;
            for (int i = 0; i < largo; ++i)
                t += QChar(muestras.at(azar.bounded(int(muestras.size()))));
            return t;
        };
        for (int k = 0; k < 20; ++k) {
            const QString clave = texto(1 + azar.bounded(12));
            // A key that converts to no bytes yields no digits, and the reference would then take
            // a remainder by zero.
            if (QStringEncoder("windows-1252")(clave).operator QByteArray().isEmpty())
                continue;
            // One mixer serves all 200 texts of a key, so anything a text leaves behind shows in a
            // later comparison.
            MezcladorLineas mezclador(clave);
            for (int i = 0; i < 200; ++i) {
                // Lengths run from 0 to 39, so empty texts come up too.
                const QString t = texto(azar.bounded(40));
                const QString esperado = EncriptarReferencia(t, clave);
                QCOMPARE(EncriptarTexto(t, clave), esperado);
                QCOMPARE(mezclador.Encriptar(t), esperado);
                QCOMPARE(mezclador.Linea(t), '"' + esperado.toLatin1() + "\"\r\n");
            }
        }
    }

    // An empty key has no digits to mix with; the call must raise error 5 instead of returning a
    // result.
    void encriptarSinClave()
    {
        try {
            EncriptarTexto(QStringLiteral("x"), QString());
            QFAIL("an empty key must fail");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.numero, 5);
        }
    }
};

QTEST_MAIN(TestArchivos)
#include "test_archivos.moc"

// The shared routines of the sectioned imports against the real server:
// layouts, look-ups on the run's connection and the record checks.

#include "core/archivos.h"
#include "core/conexion.h"
#include "exchange/common/claveservidor.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtTest>

#include <tuple>

using namespace vrd;

// Qt Test runs the slots in declaration order against one test database that initTestCase fills
// and the later tests share. The layout, hour and record checks are static and need no connection;
// the look-ups each open their own ContextoCorrida on that database and an EMU over it, so nothing
// remembered passes from one test or data row to the next. Rows meant to look written by the run
// stay in a transaction that is rolled back. To prove that an answer came from memory, or that a
// value was not sent, a test starts the connection's statement log with RegistrarSentencias and
// then inspects it.
class TestEmu : public QObject {
    Q_OBJECT
    // Beneficiaries the run wrote in its open transaction, kinship "00".
    static void AfiliadosDeLaCorrida(ContextoCorrida &ctx)
    {
        // The expected results of afiliado and afiliadosPrecargados depend on this list:
        // 800000000001 is left out on purpose and must be refused for lack of rows. The caller
        // opens the transaction before calling and rolls it back afterwards.
        for (const char *b : {"600000000001", "700000000001", "990000000001", "150000000005"}) {
            ctx.conexion().Ejecutar(QStringLiteral("INSERT INTO BENEFICIO (id_beneficio) VALUES (?)"),
                                    {QString::fromLatin1(b)});
            // Kinship '00' is fixed here, so the same beneficiary asked for with '01' or 'ZZ' has
            // no row to match.
            ctx.conexion().Ejecutar(
                QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco) VALUES (?, '00')"),
                {QString::fromLatin1(b)});
        }
    }
    // Kept for the whole class; as the member declared first, it is destroyed after m_guion.
    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<prueba::GuionMensajes> m_guion;

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("emu"), prueba::OpcionesBase{true});
        // When a check fails in initTestCase, Qt Test runs none of the test methods, so they can
        // count on the rows below.
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_guion = std::make_unique<prueba::GuionMensajes>();
        // Keys and counts beyond 16 bits, a CUIT that is both an individual
        // and an institution, a network with its provider.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM Instalacion;"
            "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT) VALUES (70001, '20-12345678-6'), (70002, '30-11111111-1'),"
            " (70003, '30-22222222-2'), (70004, '30-33333333-3');"
            "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT) VALUES (40000, 70001);"
            "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, C_CUIT) VALUES (40001, 70001), (40002, 70002);"
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, N_MATRICULA_NAC) VALUES (50000, 123456);")));
        // CUIT 70003 reaches its provider only through a network: RED 40500 carries the CUIT and
        // PRESTADOR_RED ties 40500 to provider 40003. CUIT 70004 is left with no provider, which
        // prestadores needs for its -1. Modalities are emptied first so that exactly 1, 2 and 3
        // exist and 9 does not.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO RED (ID_RED, C_CUIT, NI_ACTIVO) VALUES (40500, 70003, 1);"
            "INSERT INTO PRESTADOR_RED (C_PRESTADOR, ID_RED) VALUES (40003, 40500);"
            "DELETE FROM MODALIDAD_PRESTACION;"
            "INSERT INTO MODALIDAD_PRESTACION (id_modalidad_presta, vch_nombre) VALUES (1, 'a'), (2, 'b'), (3, 'c');")));
    }

    // An unknown section answers 0 rather than an error. "RE" begins the REL_ names and still
    // gives 0, so a partial name must not match.
    void cantCampos_data()
    {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<int>("esperado");
        QTest::newRow("traslado") << "traslado" << 30;
        QTest::newRow("RE") << "RE" << 0;
        QTest::newRow("PERSONA") << "PERSONA" << 0;
        QTest::newRow("internacion") << "REL_PRACTICASREALIZADASXINTERNACION" << 13;
        // The two internment names differ only in their PSI ending but have 13 and 11 fields, so
        // the name has to be compared whole.
        QTest::newRow("psi") << "REL_PRACTICASREALIZADASXINTERNACIONPSI" << 11;
        QTest::newRow("vacio") << "" << 0;
    }
    void cantCampos()
    {
        QFETCH(QString, seccion);
        QFETCH(int, esperado);
        QCOMPARE(EMU::Cant_Campos(seccion), esperado);
    }

    // Each block opens with a line that is neither header nor record, followed by subheaders with
    // their records. A line counts as a record of the wanted subheader only if it has the right
    // number of separators.
    void subcabecera_data()
    {
        QTest::addColumn<QStringList>("bloque");
        QTest::addColumn<QStringList>("registros");
        const QString diag = QStringLiteral("a;b;c;d;e;f;g"); // 6 separators
        const QString corta = QStringLiteral("a;b");
        const QString epi = QStringLiteral("1;2;3");
        // Traced by position: 1 is the wanted header, 2 is taken, 3 has one separator and is
        // skipped without ending the section, 4 is taken, and 5 is another header that ends it, so
        // the valid-looking line at 6 is left out. The answer is positions 2 and 4.
        QTest::newRow("normal") << QStringList{epi,        "REL_DIAGNOSTICOSXAMBULATORIO",        diag, corta,
                                               diag + "x", "REL_PRACTICASREALIZADASXAMBULATORIO", diag}
                                << QStringList{diag, diag + "x"};
        // The header is matched with its case: in lower case it is not found and the answer is
        // empty.
        QTest::newRow("minusculas") << QStringList{epi, "rel_diagnosticosxambulatorio", diag} << QStringList{};
        // A section may be empty. The record here belongs to OTRA, so the search must not run on
        // past the second header.
        QTest::newRow("cabecera seguida de otra")
            << QStringList{epi, "REL_DIAGNOSTICOSXAMBULATORIO", "OTRA", diag} << QStringList{};
        // The section runs up to the end of the block with only a short line in it; the answer is
        // empty, with no read past the last line.
        QTest::newRow("ultima sin lineas validas")
            << QStringList{epi, "REL_DIAGNOSTICOSXAMBULATORIO", corta} << QStringList{};
        QTest::newRow("con blanco no es la cabecera")
            << QStringList{epi, "REL_DIAGNOSTICOSXAMBULATORIO ", diag} << QStringList{};
        // A record that holds a line break (written between quotes) is one record.
        QTest::newRow("registro de dos lineas") << QStringList{epi, "REL_DIAGNOSTICOSXAMBULATORIO", "a;b;c;\r\nd;e;f;g"}
                                                << QStringList{"a;b;c;\r\nd;e;f;g"};
    }
    void subcabecera()
    {
        QFETCH(QStringList, bloque);
        QFETCH(QStringList, registros);
        QStringList hallados;
        // Trae_Subcabecera answers with positions in the block, not with texts; they are turned
        // back into texts here so that a failure shows the records themselves.
        for (const qsizetype i : EMU::Trae_Subcabecera(QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO"), bloque))
            hallados << bloque.at(i);
        QCOMPARE(hallados, registros);
    }

    // An hour is exactly two digits, a colon and two digits, from 00:00 to 23:59. "7:30" fails for
    // its missing zero, and "12345" has the right length but no colon.
    void hora_data()
    {
        QTest::addColumn<QString>("hora");
        QTest::addColumn<bool>("valida");
        QTest::newRow("23:59") << "23:59" << true;
        QTest::newRow("7:30") << "7:30" << false;
        QTest::newRow("00:00") << "00:00" << true;
        QTest::newRow("12345") << "12345" << false;
        QTest::newRow("24:00") << "24:00" << false;
        QTest::newRow("12:60") << "12:60" << false;
        // Letters, signs and blanks are no digits: such an hour would be
        // stored as text no window reads back as an hour.
        QTest::newRow("07:3x") << "07:3x" << false;
        QTest::newRow("ab:cd") << "ab:cd" << false;
        // This row and " 7:30" have five characters with the colon in third place, so a check of
        // length and colon followed by a plain number conversion, which takes signs and blanks,
        // could let them through.
        QTest::newRow("-1:30") << "-1:30" << false;
        QTest::newRow(" 7:30") << " 7:30" << false;
        QTest::newRow("12.30") << "12.30" << false;
    }
    void hora()
    {
        QFETCH(QString, hora);
        QFETCH(bool, valida);
        QCOMPARE(EMU::Check_Hora(hora), valida);
    }

    // Being in the table is not enough. Code 1 passes with no companion number, code 2 needs one
    // other than 0, and code 3 is refused although initTestCase inserted it.
    void modalidad_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("acompanante");
        QTest::addColumn<bool>("valida");
        QTest::newRow("1 sin orden") << "1"
                                     << "" << true;
        QTest::newRow("2 orden 0") << "2"
                                   << "0" << false;
        QTest::newRow("2 sin orden") << "2"
                                     << "" << false;
        QTest::newRow("2 orden 15") << "2"
                                    << "15" << true;
        QTest::newRow("3 existe") << "3"
                                  << "15" << false;
        QTest::newRow("9 no existe") << "9"
                                     << "" << false;
        QTest::newRow("vacio") << ""
                               << "" << false;
        // Pasted into the statement's text, this code would make the condition true for each row;
        // sent as a value it is just a code that does not exist.
        QTest::newRow("hostil") << "9' OR '1'='1"
                                << "" << false;
    }
    void modalidad()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, acompanante);
        QFETCH(bool, valida);
        // A new context and EMU per data row, so that an answer remembered for one code cannot
        // decide the next.
        ContextoCorrida ctx(m_base->cadenaConexion());
        EMU emu(ctx);
        QCOMPARE(emu.Check_Modalidad(codigo, acompanante), valida);
    }

    // The rows that "con filas" refers to are those AfiliadosDeLaCorrida writes; change its list
    // and these expectations change with it.
    void afiliado_data()
    {
        QTest::addColumn<QString>("beneficio");
        QTest::addColumn<QString>("parentesco");
        QTest::addColumn<bool>("valido");
        // 6, 7, 8 and 99 skip the check digit but still need the rows.
        QTest::newRow("6 con filas") << "600000000001"
                                     << "00" << true;
        QTest::newRow("7 con filas") << "700000000001"
                                     << "00" << true;
        QTest::newRow("8 sin filas") << "800000000001"
                                     << "00" << false;
        QTest::newRow("99 con filas") << "990000000001"
                                      << "00" << true;
        QTest::newRow("digito malo") << "150000000001"
                                     << "00" << false;
        // 15 is not one of the exempt prefixes, so this number passes only because its check digit
        // is right and its rows are there as well.
        QTest::newRow("digito bueno") << "150000000005"
                                      << "00" << true;
        QTest::newRow("parentesco inexistente") << "600000000001"
                                                << "ZZ" << false;
        // 600000000001 has a row with '00' only: beneficiary and kinship must match together in
        // the same row.
        QTest::newRow("sin afiliado de ese parentesco") << "600000000001"
                                                        << "01" << false;
        QTest::newRow("comilla") << "60000000000'"
                                 << "00" << false;
    }
    void afiliado()
    {
        QFETCH(QString, beneficio);
        QFETCH(QString, parentesco);
        QFETCH(bool, valido);
        ContextoCorrida ctx(m_base->cadenaConexion());
        // Written by the run, not committed: the look-up sees it.
        ctx.conexion().BeginTrans();
        AfiliadosDeLaCorrida(ctx);
        EMU emu(ctx);
        QCOMPARE(emu.Check_Afiliado(beneficio, parentesco), valido);
        // Takes the beneficiaries out again, so the next data row starts without them.
        ctx.conexion().RollbackTrans();
    }

    // The pairs are preloaded once, then each case goes through Check_Afiliado and is compared
    // with the answer expected when asked alone. The cases include quotes, a backslash, a % and a
    // character outside ASCII, which must neither match a row nor spoil the answers of the others
    // in their batch.
    void afiliadosPrecargados()
    {
        // Asked for in batches, every beneficiary answers as when asked alone
        // (hostile text included), and the checks send nothing more of their own.
        const QList<std::tuple<QString, QString, bool>> casos = {{"600000000001", "00", true},
                                                                 {"700000000001", "00", true},
                                                                 {"800000000001", "00", false},
                                                                 {"150000000005", "00", true},
                                                                 {"600000000001", "01", false},
                                                                 {"60000000000'", "00", false},
                                                                 {"' OR '1'='1", "00", false},
                                                                 {"600000000001", "' OR '1'='1", false},
                                                                 {"60000000000\\", "00", false},
                                                                 {"6%", "00", false},
                                                                 {QStringLiteral("6\u00a4"), "00", false}};
        ContextoCorrida ctx(m_base->cadenaConexion());
        ctx.conexion().BeginTrans();
        AfiliadosDeLaCorrida(ctx);
        EMU emu(ctx);
        QList<QPair<QString, QString>> pares;
        for (const auto &[b, p, v] : casos)
            pares << qMakePair(b, p);
        // Kinships far too long for any line, together more than a packet
        // holds: asked alone each would only be refused by its check.
        for (int i = 0; i < 120; ++i)
            pares << qMakePair(QStringLiteral("600000000001"), QString::number(i) + QString(100000, QChar(0xa4)));
        // The 120 long kinships add up to over 12 million characters, and the number in front of
        // each keeps them distinct, so they cannot be folded into one. The call must get through
        // them without throwing and still answer the ordinary pairs.
        emu.PrecargarAfiliados(pares);
        // Started only after the preload, so its batches are not logged and what the log holds
        // comes from the checks.
        ctx.conexion().RegistrarSentencias();
        for (const auto &[b, p, valido] : casos)
            QVERIFY2(emu.Check_Afiliado(b, p) == valido, qPrintable(b + QLatin1Char('/') + p));
        // Only statements that name AFILIADO or BENEFICIO fail the test; a check may still read
        // another table.
        for (const SentenciaEnviada &s : ctx.conexion().SentenciasRegistradas())
            QVERIFY2(!s.texto.contains(QLatin1String("AFILIADO")) && !s.texto.contains(QLatin1String("BENEFICIO")),
                     qPrintable(s.texto));
        ctx.conexion().RollbackTrans();
    }

    // Each expected code comes from the rows of initTestCase. "Not found" is -1 for a provider or
    // a professional but 0 for a network, and callers must keep the two apart.
    void prestadores()
    {
        ContextoCorrida ctx(m_base->cadenaConexion());
        EMU emu(ctx);
        // The individual wins over the institution; codes above 32,767 whole.
        QCOMPARE(emu.Trae_Prestador(QStringLiteral("20-12345678-6")), 40000);
        // The same CUIT, 70001, belongs to individual 40000 and institution 40001; this look-up
        // considers only institutions and so gives the other code.
        QCOMPARE(emu.Trae_Prestador_Institucion(QStringLiteral("20-12345678-6")), 40001);
        QCOMPARE(emu.Trae_Prestador(QStringLiteral("30-11111111-1")), 40002);
        // CUIT 70003 is neither individual nor institution, so the provider is found through its
        // network: 70003, then network 40500, then provider 40003.
        QCOMPARE(emu.Trae_Prestador(QStringLiteral("30-22222222-2")), 40003);
        // The CUIT exists but has no provider. This -1 is remembered and is asked for again below,
        // first from memory and then after the run's writes.
        QCOMPARE(emu.Trae_Prestador(QStringLiteral("30-33333333-3")), -1);
        QCOMPARE(emu.Trae_Prestador(QStringLiteral("' OR '1'='1")), -1);
        QCOMPARE(emu.Trae_Id_Red(QStringLiteral("30-22222222-2")), 40500);
        QCOMPARE(emu.Trae_Id_Red(QStringLiteral("30-11111111-1")), 0);
        QCOMPARE(emu.Trae_Profesional(QStringLiteral("123456")), 50000);
        QCOMPARE(emu.Trae_Profesional(QStringLiteral("999")), -1);
        // An empty CUIT sends nothing.
        ctx.conexion().RegistrarSentencias();
        QCOMPARE(emu.Trae_Id_Red(QString()), 0);
        QVERIFY(ctx.conexion().SentenciasRegistradas().isEmpty());
        // The same look-up again is answered from memory.
        ctx.conexion().RegistrarSentencias();
        // A "not found" is remembered like a found code; otherwise each repeated unknown CUIT
        // would cost another trip to the server.
        QCOMPARE(emu.Trae_Prestador(QStringLiteral("30-33333333-3")), -1);
        QCOMPARE(emu.Trae_Profesional(QStringLiteral("123456")), 50000);
        QVERIFY(ctx.conexion().SentenciasRegistradas().isEmpty());
        // A look-up sees the row the run wrote before, in its open transaction,
        // once the run has told the context which tables it wrote (its writer does).
        ctx.conexion().BeginTrans();
        // The insert goes straight through the connection, so the context learns of it only from
        // the AnotarEscritura call that follows. Without that call the remembered -1 could still
        // be given.
        ctx.conexion().Ejecutar(
            QStringLiteral("INSERT INTO PRESTADOR_RED (C_PRESTADOR, ID_RED) VALUES (40004, 40600)"));
        ctx.AnotarEscritura(QStringLiteral("PRESTADOR_RED"));
        ctx.conexion().Ejecutar(QStringLiteral("INSERT INTO RED (ID_RED, C_CUIT, NI_ACTIVO) VALUES (40600, 70004, 1)"));
        ctx.AnotarEscritura(QStringLiteral("red"));
        // The chain is complete only now: CUIT 70004, network 40600, provider 40004. The
        // remembered -1 has to be dropped and the tables read again on the same connection, the
        // only one that sees the uncommitted rows.
        QCOMPARE(emu.Trae_Prestador(QStringLiteral("30-33333333-3")), 40004);
        ctx.conexion().RollbackTrans();
        // The rollback removes the rows but not what was remembered from them; without this call
        // the next look-up could still answer 40004.
        ctx.OlvidarLecturas();
        QCOMPARE(emu.Trae_Prestador(QStringLiteral("30-33333333-3")), -1);
    }

    // Four sets of the digits 0 to 9 and one of 0 to 4 are crossed, 10 x 10 x 10 x 10 x 5, which
    // gives the 50,000 different numbers from 0 to 49,999.
    void cuentaGrande()
    {
        // A count above 32,767 is answered whole.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE NUMEROS_EMU (n INT PRIMARY KEY);"
            "INSERT INTO NUMEROS_EMU SELECT a.d + 10*b.d + 100*c.d + 1000*e.d + 10000*f.d FROM "
            "(SELECT 0 d UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6 "
            "UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) a, (SELECT 0 d UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 "
            "UNION SELECT 4 UNION SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) b, "
            "(SELECT 0 d UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6 "
            "UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) c, (SELECT 0 d UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 "
            "UNION SELECT 4 UNION SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) e, "
            "(SELECT 0 d UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4) f")));
        ContextoCorrida ctx(m_base->cadenaConexion());
        EMU emu(ctx);
        // An empty condition counts the whole table.
        QCOMPARE(emu.Cuenta_Registros(QStringLiteral("NUMEROS_EMU"), QStringLiteral("*"), QString()), 50000);
        // The numbers start at 0, so "n < 5" finds 0, 1, 2, 3 and 4. The 5 travels as a parameter
        // for the ? and not as part of the text.
        QCOMPARE(emu.Cuenta_Registros(QStringLiteral("NUMEROS_EMU"), QStringLiteral("*"), QStringLiteral("n < ?"), {5}),
                 5);
    }

    // A look-up that fails is the run's error, never "none"; a value longer
    // than any column is answered "none" without being sent.
    void lecturaFallidaYValorLargo()
    {
        ContextoCorrida ctx(m_base->cadenaConexion());
        EMU emu(ctx);
        // An answer of 0 here would look like an empty table, and the run would go on as if the
        // row did not exist; the failure has to reach the caller as ErrorVrd.
        QVERIFY_THROWS_EXCEPTION(ErrorVrd,
                                 emu.Cuenta_Registros(QStringLiteral("NO_EXISTE"), QStringLiteral("*"), QString()));
        // Started after the failed count, so that the log covers just the two oversized values, of
        // 256 and 1,048,576 characters, neither of which may be sent.
        ctx.conexion().RegistrarSentencias();
        QCOMPARE(emu.Trae_Profesional(QString(256, QLatin1Char('1'))), -1);
        QCOMPARE(emu.Cuenta_Registros(QStringLiteral("AFJP"), QStringLiteral("*"), QStringLiteral("id_afjp = ?"),
                                      {QString(1 << 20, QLatin1Char('7'))}),
                 0);
        QVERIFY(ctx.conexion().SentenciasRegistradas().isEmpty());
        // Trailing blanks do not count: sent, and found.
        QCOMPARE(emu.Trae_Profesional(QStringLiteral("123456") + QString(300, QLatin1Char(' '))), 50000);
    }

    // The order of the steps matters: the empty table is tried first, then one active installation
    // is inserted and a matching and a different number are tried. The log is created by the first
    // refusal, so its absence shows that nothing was refused until then.
    void instalacion()
    {
        const QString log = QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("inst.log"));
        ContextoCorrida ctx(m_base->cadenaConexion());
        EMU emu(ctx);
        // Check_Instalacion supplies only the text of the refusal; the caller's function decides
        // the file and the section it goes under.
        const auto rechazar = [&log](const QString &texto) { EscribirLog(log, QStringLiteral("CABECERA"), texto); };
        // With no installation on record there is nothing to compare with, so whatever number
        // comes is accepted and rechazar is not called.
        QVERIFY(emu.Check_Instalacion(QStringLiteral("cualquiera"), rechazar));
        QVERIFY(!QFile::exists(log));
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("INSERT INTO Instalacion (C_INSTALACION, N_ACTIVO) VALUES ('77', 1)")));
        QVERIFY(emu.Check_Instalacion(QStringLiteral("77"), rechazar));
        QVERIFY(!emu.Check_Instalacion(QStringLiteral("78"), rechazar));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The whole file is compared, so the two accepted numbers must have written nothing. The
        // number received comes first, (78), and the one on record second, (77). The file is
        // opened without text mode, which keeps the \r\n visible.
        QCOMPARE(QString::fromLatin1(f.readAll()),
                 QStringLiteral("[CABECERA]\r\nEl numero de instalacion no coincide: (78)(77)\r\n"));
        // Leaves the table empty again, as initTestCase did.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM Instalacion")));
    }

    // Starts from a record that passes and changes one field at a time, so that each refusal can
    // have only one cause. Positions count from 0.
    void registros()
    {
        QStringList amb(16, QString());
        amb[3] = amb[4] = amb[5] = QStringLiteral("0");
        amb[6] = QStringLiteral("12345");
        QVERIFY(EMU::Check_Ambulatorio(amb));
        // A seventeenth field is tolerated and its content is not checked, while fifteen fields,
        // tried at the end, are too few.
        QStringList amb17 = amb;
        amb17 << QStringLiteral("cualquier cosa de cualquier largo");
        QVERIFY(EMU::Check_Ambulatorio(amb17));
        QStringList malo = amb;
        // Six characters where the five of "12345" were accepted.
        malo[6] = QStringLiteral("123456");
        QVERIFY(!EMU::Check_Ambulatorio(malo));
        malo = amb;
        // A lone blank is not the same as empty: field 1 passes when empty and is refused with a
        // space.
        malo[1] = QStringLiteral(" ");
        QVERIFY(!EMU::Check_Ambulatorio(malo));
        QVERIFY(!EMU::Check_Ambulatorio(amb.mid(0, 15)));

        QStringList red(13, QString());
        red[3] = QStringLiteral("0");
        QVERIFY(EMU::Check_Red(red));
        // Unlike the ambulatory record, this one takes no extra field: 13 pass and 14 do not.
        QVERIFY(!EMU::Check_Red(red + QStringList{QString()}));
        red[5] = QString(61, QLatin1Char('x'));
        QVERIFY(!EMU::Check_Red(red));

        QStringList prof(17, QString());
        prof[3] = QStringLiteral("0");
        QVERIFY(EMU::Check_Profesional(prof));
        // Field 0 passes when empty and is refused with a letter.
        prof[0] = QStringLiteral("x");
        QVERIFY(!EMU::Check_Profesional(prof));
    }

    void codigosEnCache()
    {
        ContextoCorrida ctx(m_base->cadenaConexion());
        // The first call for this table and column reads the codes; the log starts after it, so
        // the remaining look-ups must be answered from the set already held.
        QVERIFY(
            ctx.Codigos(QStringLiteral("PARENTESCO"), QStringLiteral("id_parentesco")).Contiene(QStringLiteral("00")));
        // Read once: a second look-up sends nothing.
        ctx.conexion().RegistrarSentencias();
        QVERIFY(
            !ctx.Codigos(QStringLiteral("PARENTESCO"), QStringLiteral("id_parentesco")).Contiene(QStringLiteral("QQ")));
        // Adds the code to the remembered set only. Nothing is sent to the server, as the empty
        // log at the end confirms, yet the next look-up finds it.
        ctx.AnotarCodigo(QStringLiteral("PARENTESCO"), QStringLiteral("id_parentesco"), QStringLiteral("QQ"));
        QVERIFY(
            ctx.Codigos(QStringLiteral("PARENTESCO"), QStringLiteral("id_parentesco")).Contiene(QStringLiteral("QQ")));
        QVERIFY(ctx.conexion().SentenciasRegistradas().isEmpty());
    }

    // The caches' key fold against the server's own comparison under the
    // collation of the columns they stand for, over every character a
    // windows-1252 file can hold, alone and inside a word, and the letter
    // pairs the collation may take for one character.
    void claveComoElServidor()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        // The key fold can imitate only one collation, so the columns it stands for must share it.
        // DISTINCT reduces them to one row; a second row fails the test before anything is
        // compared.
        RecordsetPtr rs = con->Execute(QStringLiteral(
            "SELECT DISTINCT COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
            "(TABLE_NAME, COLUMN_NAME) IN (('BENEFICIO', 'id_beneficio'), ('AFILIADO', 'id_beneficio'), "
            "('AFILIADO', 'id_parentesco'), ('NACIONALIDAD', 'ABREVIATURA'), ('AFJP', 'ABREVIATURA'), "
            "('TIPO_DOC', 'id_tipo_documento'), ('PARENTESCO', 'id_parentesco'))"));
        QVERIFY(!rs->Eof());
        const QString colacion = rs->Fields(0).Texto();
        rs->MoveNext();
        QVERIFY2(rs->Eof(), "the key columns compare under more than one collation");

        QStringList textos;
        QStringDecoder ansi("windows-1252");
        // Byte 0 is left out. Each of the other 255 gives two texts, the character alone and the
        // same character between a and b, in case its surroundings change how the server compares
        // it.
        for (int b = 1; b < 256; ++b) {
            const QString c = ansi.decode(QByteArray(1, char(b)));
            textos << c << QLatin1Char('a') + c + QLatin1Char('b');
        }
        for (char x = 'a'; x <= 'z'; ++x)
            for (char y = 'a'; y <= 'z'; ++y)
                textos << QString(QLatin1Char(x)) + QLatin1Char(y);
        textos << "..."
               << "1/2"
               << "A  "
               << " A" << QStringLiteral("A\u00A0") << QStringLiteral("\u00D1AND\u00DA") << "NANDU"
               << "ABC000000001" << QStringLiteral("\u00E1bc000000001") << "ORIG" << QStringLiteral("\u00D3rig ");

        // The identifier is the information schema's own; no value is spliced.
        con->Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE claves (k INT PRIMARY KEY, c VARCHAR(20) COLLATE %1)")
                          .arg(colacion));
        // k is the text's position in textos, so the numbers the server returns lead straight back
        // to the texts.
        for (int i = 0; i < textos.size(); ++i)
            con->Ejecutar(QStringLiteral("INSERT INTO claves VALUES (?, ?)"), {i, textos[i]});
        // For each text this gives the lowest position among those the server holds equal to it. A
        // text equals itself, so each one has a row, and MIN is at most its own position. ORDER BY
        // is needed by the loop below, which takes the first text seen with a key as the lowest.
        rs = con->Execute(
            QStringLiteral("SELECT t.k, MIN(u.k) FROM claves t JOIN claves u ON u.c = t.c GROUP BY t.k ORDER BY t.k"));
        QHash<QString, int> primeroPorClave;
        for (; !rs->Eof(); rs->MoveNext()) {
            const int k = int(rs->Fields(0).Entero());
            const int igualServidor = int(rs->Fields(1).Entero());
            // Rebuilds the same lowest position from the keys. If texts 4 and 9 share a key, 4
            // finds nothing and stores 4, then 9 finds 4 and stores it again; the server must also
            // say 4 for both. Agreement on each text means both sides form the same groups.
            const int igualClave = primeroPorClave.value(ClaveServidor(textos[k]), k);
            primeroPorClave.insert(ClaveServidor(textos[k]), igualClave);
            // Shows a text as hexadecimal code points, since blanks, no-break spaces and control
            // characters could not be told apart in the failure message.
            auto puntos = [&](int i) {
                QStringList p;
                for (const uint c : textos[i].toUcs4())
                    p << QString::number(c, 16);
                return p.join(QLatin1Char(' '));
            };
            QVERIFY2(igualClave == igualServidor,
                     qPrintable(QStringLiteral("[%1] equals [%2] for the server, [%3] by its key")
                                    .arg(puntos(k), puntos(igualServidor), puntos(igualClave))));
        }
        // Of the 1,197 texts more than 900 must keep different keys, so the agreement above cannot
        // come from nearly everything being equal.
        QCOMPARE(primeroPorClave.size() > 900, true);
    }

    void escritorTramos_data()
    {
        QTest::addColumn<int>("estrategia");
        QTest::newRow("repetir") << int(EstrategiaTramo::RepetirPorRegistro);
        QTest::newRow("puntos") << int(EstrategiaTramo::PuntoPorRegistro);
    }
    void escritorTramos()
    {
        QFETCH(int, estrategia);
        // Dropped and created again so that the second strategy starts from an empty table.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DROP TABLE IF EXISTS TRAMOS_EMU; CREATE TABLE TRAMOS_EMU (n INT PRIMARY KEY, v INT NOT NULL)")));
        ContextoCorrida ctx(m_base->cadenaConexion());
        EscritorTramos escritor(ctx, {5, EstrategiaTramo(estrategia)});
        // Record 7 fails; every other record of its chunk is written.
        QVector<int> valores{1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12};
        // Writes one record. A value of 0 plays the refused record and throws before anything is
        // sent, so a failure leaves no row of its own.
        auto uno = [&](int i) {
            if (valores[i] == 0)
                throw ErrorVrd{1, QStringLiteral("rechazado"), 1048};
            ctx.conexion().Ejecutar(QStringLiteral("INSERT INTO TRAMOS_EMU VALUES (?, ?)"), {i, valores[i]});
            return true;
        };
        // Writes records from desde up to but not including hasta, and lets the exception from uno
        // pass. In the chunk 5 to 10, records 5 and 6 are already inserted when 7 throws; n is the
        // primary key, so they must be undone before they are written again.
        auto tramo = [&](int desde, int hasta) {
            for (int i = desde; i < hasta; ++i)
                if (!uno(i))
                    return false;
            return true;
        };
        // Twelve records in steps of five give 0 to 5, 5 to 10 and a short last chunk, 10 to 12,
        // which qMin cuts at the end of the list.
        for (int desde = 0; desde < valores.size(); desde += 5)
            escritor.EscribirTramo(desde, qMin<int>(desde + 5, valores.size()), tramo, uno);
        // Eleven rows remain, and the sum tells which one is missing: 0 to 11 add up to 66, less
        // the refused 7 is 59. A count alone would also accept the loss of a different record.
        QCOMPARE(m_base->fila(QStringLiteral("SELECT COUNT(*), SUM(n) FROM TRAMOS_EMU")), (QVariantList{11, 66 - 7}));
        QCOMPARE(m_guion->cantidad(), 0);
        // Only the middle chunk holds a refused record, so exactly one is repeated; the count is
        // checked for this strategy alone.
        if (EstrategiaTramo(estrategia) == EstrategiaTramo::RepetirPorRegistro)
            QCOMPARE(escritor.TramosRepetidos(), 1);
    }
};

QTEST_MAIN(TestEmu)
#include "test_emu.moc"

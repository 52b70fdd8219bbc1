// The episode blocks and transfers of the emulation import against the real
// server: each kind's checks, rows and log entries, from a generated file.

#include "core/conexion.h"
#include "core/filaescrita.h"
#include "core/ui/reloj.h"
#include "core/validadores.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/finimportacion.h"
#include "exchange/emulation/corridaemulacion.h"
#include "tests/support/archivoemulacion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/relevo.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtTest>

using namespace vrd;
using prueba::Campos;
using prueba::Cuit;
using prueba::kCrLf;

namespace {

// A line with some fields changed.
QString Con(const QString &linea, std::initializer_list<std::pair<int, QString>> valores)
{
    // Field numbers here count from zero, while the log's "campo N" counts from one: Con(kAmb,
    // {{6, "9"}}) is refused as (campo 7: "9"). The split keeps empty fields, so the line comes
    // back with as many fields as it had. An index must lie inside the line, and a value holding a
    // semicolon would shift the fields after it.
    QStringList c = linea.split(QLatin1Char(';'));
    for (const auto &v : valores)
        c[v.first] = v.second;
    return c.join(QLatin1Char(';'));
}
QString Mas(const QString &linea)
{
    // One more separator adds one empty field at the end: kAmb goes from 16 to 17 fields and meets
    // the "Cabecera Incorrecta" check, with all its values still right.
    return linea + QLatin1Char(';');
}
QString Menos(const QString &linea)
{
    // Cuts the last field together with the separator before it, so kAmb keeps 15 of its 16
    // fields. The value lost is the last one of the line, which for an episode makes no
    // difference, as the count is what the rows using this expect to be refused.
    return linea.left(linea.lastIndexOf(QLatin1Char(';')));
}

// The constants of this namespace are built at start-up in the order they are written, and later
// ones copy earlier ones: kAmb takes kBen and kFecha when it is built. A constant moved below a
// line that uses it would go into that line empty. Cuit() returns the number with its dashes, the
// form the program stores.
const QString kCuitInd = Cuit(QStringLiteral("2070000002"));
// This CUIT stands twice in the master data, as the network itself (RED) and as a provider of type
// 3. A line that names it in its first field therefore finds a network, while kCuitInd there is a
// known CUIT with no network behind it.
const QString kCuitRed = Cuit(QStringLiteral("3070000001"));
const QString kBen = QStringLiteral("600000000001");
const QString kFecha = QStringLiteral("10/04/2026");

// A provider's line: CUIT, type, provider number and licence.
QString Prestador(const QString &cuit, const QString &tipo, const QString &nro, const QString &mat)
{
    // The fields not listed stay empty. A provider of type 1 needs its licence to be that of a
    // professional in the file, or it is refused with its CUIT; the network and the institution in
    // these tests are of types 3 and 2 and pass an empty licence.
    return Campos(26, {{1, cuit},
                       {2, mat},
                       {5, nro},
                       {6, "12"},
                       {7, tipo},
                       {8, "1"},
                       {9, "0"},
                       {10, "a@b.com"},
                       {11, "01/02/2020"},
                       {18, "Clinica"},
                       {19, "Calle"},
                       {20, "1"},
                       {25, "INST1"}});
}

// The master data: the installation (header CUIT) is the individual provider.
QStringList Base(bool relacion = true)
{
    // Builds a file whose sections give what later lines look up: licences for the providers,
    // provider CUITs for the points of care, the benefit for its holder. The tests append blocks
    // to it or insert lines with EnSeccion(), so expected line numbers are computed from the
    // finished list and not written by hand.
    QStringList l;
    l << "CABECERA"
      << Campos(8, {{0, kCuitInd}, {1, "a"}, {2, "b"}, {3, "d"}, {4, "e"}, {5, "f"}, {6, "u"}, {7, "INST1"}});
    // The network's CUIT is the one a visit, stay or transfer may give in its first field; RED
    // holds this single row, which is why the tests can compare an id_red with MAX(id_red).
    l << "RED"
      << Campos(13,
                {{0, kCuitRed}, {3, "0"}, {4, "RED1"}, {5, "Red"}, {7, "Calle"}, {8, "1"}, {11, "1000"}, {12, "5"}});
    // Two professionals are needed to tell "the one of the licence given" from "the provider's
    // first one". Perez (1111) is written before Diaz (2222), and the row "psi profesional de la
    // matricula y fila" counts on it: an episode giving 2222 must not end with the lowest code.
    l << "PROFESIONAL"
      << Campos(17, {{3, "0"},
                     {4, "Perez"},
                     {5, "1"},
                     {6, "1111"},
                     {8, "DNI"},
                     {9, "20111222"},
                     {11, "C"},
                     {12, "1"},
                     {15, "1000"}})
      << Campos(17, {{3, "0"},
                     {4, "Diaz"},
                     {5, "1"},
                     {6, "2222"},
                     {8, "DNI"},
                     {9, "20111223"},
                     {11, "C"},
                     {12, "1"},
                     {15, "1000"}});
    l << "PRESTADOR" << Prestador(kCuitInd, "1", "P1", "1111") << Prestador(kCuitRed, "3", "P3", QString());
    // Without the relation the whole section is left out, name line included, which
    // profesionalSinRelacion() uses. With it, 2222 is listed before 1111, so the order of these
    // lines is not the order of the professionals' own section.
    if (relacion)
        l << "REL_PROFESIONALESXPRESTADOR" << Campos(6, {{1, kCuitInd}, {2, "2222"}})
          << Campos(6, {{1, kCuitInd}, {2, "1111"}});
    // Points of care 1 and 2 exist for the individual provider. Tests use 2 for the same visit
    // given at another place, and 9 for a point of care that is not there.
    auto boca = [](const QString &b) { return Campos(12, {{1, kCuitInd}, {4, b}, {5, "1"}, {6, "Calle"}, {7, "1"}}); };
    l << "BOCA_ATENCION" << boca("1") << boca("2");
    l << "BENEFICIO" << Campos(8, {{3, kBen}, {4, "1"}, {5, "Jub"}, {6, "1"}, {7, "15/03/2001"}});
    // The holder is found by benefit and relation together, kBen and "00", the pair every valid
    // episode line carries. kApodo gives the same benefit with "01", so it is a second person and
    // not a repeat of this one.
    l << "AFILIADO"
      << Campos(26, {{0, "Gomez Ana"},
                     {1, "DNI"},
                     {2, "100"},
                     {12, "01/02/1950"},
                     {13, "M"},
                     {16, kBen},
                     {17, "00"},
                     {18, "1"}});
    return l;
}

// The lines of a file with lines added at the end of a section's records.
QStringList EnSeccion(QStringList f, const QString &seccion, const QStringList &lineas)
{
    // The section must be in the file and is taken at its first appearance, by its exact name.
    // Were the name not found, the index would be 0 and the lines would land before CABECERA.
    qsizetype i = f.indexOf(seccion) + 1;
    // A record is told from a section's name by its semicolon, so the walk ends at the next name
    // or at the end of the file. This holds for the master data, where every record has several
    // fields.
    while (i < f.size() && f.at(i).contains(QLatin1Char(';')))
        ++i;
    // Inserting at i + k keeps the given order; inserting at a fixed i would reverse the lines.
    // The lines below move down, so a line number has to be taken after the last insertion.
    for (qsizetype k = 0; k < lineas.size(); ++k)
        f.insert(i + k, lineas.at(k));
    return f;
}

QStringList Bloque(const QString &nombre, const QString &episodio, const QList<QPair<QString, QStringList>> &hijas = {})
{
    // A block is its name, one episode line, then each child section as a name followed by its
    // records, and a closing "FIN" line. With one diagnosis the list has five lines: AMBULATORIO,
    // the visit, REL_DIAGNOSTICOSXAMBULATORIO, the diagnosis, FIN AMBULATORIO. Child sections have
    // no closing line of their own.
    QStringList l{nombre, episodio};
    for (const auto &h : hijas)
        l << h.first << h.second;
    l << QStringLiteral("FIN ") + nombre;
    return l;
}

// Valid episode lines of each kind.
const QString kAmb = Campos(16, {{1, ""},
                                 {2, "1111"},
                                 {3, "0"},
                                 {4, "0"},
                                 {5, "0"},
                                 {6, "1"},
                                 {8, kFecha},
                                 {9, "x"},
                                 {10, "y"},
                                 {11, "1"},
                                 {12, "77"},
                                 {13, "1"},
                                 {14, kBen},
                                 {15, "00"}});
// Fields 17 and 18 are the entry's date and hour, 21 and 22 the kind of discharge and the autopsy.
// The last two must be filled: the rows "int egreso vacio" and "int autopsia vacia" blank them one
// at a time and the stay is refused.
const QString kInt = Campos(
    32, {{6, "1"}, {9, "1"}, {11, "1"}, {12, kBen}, {13, "00"}, {17, kFecha}, {18, "08:00"}, {21, "1"}, {22, "0"}});
// The licence (2) and the point of care (6) are obligatory here, and the last field holds the
// observations, which the tests use for a very long text and for a line break inside a record.
const QString kAmbPsi =
    Campos(19, {{2, "1111"}, {6, "1"}, {8, kFecha}, {11, "1"}, {14, kBen}, {15, "00"}, {18, "obs"}});
// Date and hour stand one place further right than in kInt, at 18 and 19, so the log names this
// date as campo 19 where the other stay's is campo 18.
const QString kIntPsi =
    Campos(23, {{6, "1"}, {9, "1"}, {12, kBen}, {13, "00"}, {17, "20-1"}, {18, kFecha}, {19, "08:00"}});
// Transfers have no block and no closing line; they are plain records under the name TRASLADO.
// Fields 6 to 10, 13 and 14 are the ones the "Ya Existe" entry shows as those that found the
// stored transfer, so a test that wants another transfer changes one of them, mostly the hour in
// 10.
const QString kTras = Campos(31, {{6, "1"},
                                  {7, kBen},
                                  {8, "00"},
                                  {9, kFecha},
                                  {10, "08:00"},
                                  {11, kFecha},
                                  {13, kFecha},
                                  {17, "1"},
                                  {18, "P1"},
                                  {19, kFecha},
                                  {29, "1"}});

// A beneficiary whose name begins with a nickname between quotes and holds a comma.
const QString kApodo = Campos(26, {{0, QStringLiteral("\"La Negra\" Muñoz, Ana Belén")},
                                   {1, "DNI"},
                                   {2, "28111222"},
                                   {12, "01/02/1950"},
                                   {13, "F"},
                                   {16, kBen},
                                   {17, "01"},
                                   {18, "1"}});

// Valid child lines.
const QString kDiagAmb = Campos(7, {{4, "1"}, {5, "D1"}, {6, "1"}});
// Field 8 is the modality and 9 the order number. Modality 1 needs no order, so 9 is empty here;
// modality 2 asks for an order other than "0".
const QString kRealAmb = Campos(10, {{4, "1"}, {5, "P1"}, {6, kFecha}, {7, "2"}, {8, "1"}});
const QString kSolAmb = Campos(10, {{4, "1"}, {5, "P1"}, {6, kFecha}, {7, "2"}, {9, "z"}});
// Has two type fields where the visits' diagnosis has one: 6 is checked as the I/E type and 7 as
// whether it is the entry's diagnosis. The tests put a 3 in one or the other to reach the two
// messages.
const QString kDiagInt = Campos(8, {{4, "1"}, {5, "D1"}, {6, "1"}, {7, "1"}});
// The date carries an hour, which the row "int modalidad invalida se escribe" expects to find
// stored as 2026-04-10 09:15:00. The modality is in 12 and the order number in 13, the field after
// the last one listed.
const QString kRealInt = Campos(14, {{1, kCuitInd},
                                     {2, "1111"},
                                     {6, "1"},
                                     {7, "P1"},
                                     {8, "10/04/2026 09:15"},
                                     {9, "1"},
                                     {10, "1"},
                                     {11, "D1"},
                                     {12, "1"}});
const QString kSolInt = Campos(11, {{1, kCuitInd}, {2, "1111"}, {6, "1"}, {7, "P1"}, {8, kFecha}, {9, "1"}});
// Fields 5 and 6 are the entry to the area, 7 and 8 the exit, and 9 the mark of discharge. The
// last three may be empty, as the row "int areas" shows.
const QString kArea = Campos(10, {{4, "UTI"}, {5, kFecha}, {6, "08:00"}, {7, "11/04/2026"}, {8, "10:00"}, {9, "1"}});
// A 0 in field 7 says that field 4 is a monodrug, here the 5 put in by initTestCase(); a 1 says
// that fields 5 and 6 name a practice instead. Field 8 is the dose, which the triggers of several
// tests read to pick the records the server refuses.
const QString kMed = Campos(11, {{4, "5"}, {7, "0"}, {8, "1.5"}, {9, kFecha}, {10, "09:00"}});
// Field 9 is the licence of the professional who asked for the practice. It is 2222 and not the
// episode's 1111, so the query on C_PROFESIONAL_SOLICITA can tell the two apart.
const QString kRealPsi = Campos(10, {{4, "1"}, {5, "P1"}, {6, kFecha}, {7, "1"}, {8, "3"}, {9, "2222"}});
// Field 9 is the module, 7, which initTestCase() adds to MODULO_NOMENCLADOR. A module that is not
// there refuses the line, an empty one is stored as NULL.
const QString kSolPsi = Campos(10, {{4, "1"}, {5, "P1"}, {6, kFecha}, {7, "1"}, {9, "7"}});
const QString kRealIntPsi =
    Campos(12, {{1, kCuitInd}, {2, "1111"}, {6, "1"}, {7, "P1"}, {8, kFecha}, {9, "1"}, {10, "1"}, {11, "D1"}});
// Gives the network's CUIT on purpose: the row "ipsi practica sin prestador" expects the stored
// C_PRESTADOR to be that of the stay all the same.
const QString kSolIntPsi = Campos(11, {{1, kCuitRed}, {2, "1111"}, {6, "1"}, {7, "P1"}, {8, kFecha}, {9, "1"}});

// One episode block of each class, with its child sections.
using Hijas = QList<QPair<QString, QStringList>>;
QStringList Amb(const QString &ep, const Hijas &h = {}) { return Bloque(QStringLiteral("AMBULATORIO"), ep, h); }
QStringList Inter(const QString &ep, const Hijas &h = {}) { return Bloque(QStringLiteral("INTERNACION"), ep, h); }
QStringList Psi(const QString &ep, const Hijas &h = {}) { return Bloque(QStringLiteral("AMBULATORIOPSI"), ep, h); }
QStringList Ipsi(const QString &ep, const Hijas &h = {}) { return Bloque(QStringLiteral("INTERNACIONPSI"), ep, h); }
const QString kCuentaAmb = QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO");
const QString kCuentaInt = QStringLiteral("SELECT COUNT(*) FROM INTERNACION");
const QString kCuentaPsi = QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI");
const QString kCuentaIpsi = QStringLiteral("SELECT COUNT(*) FROM INTERNACIONPSI");
const QString kRechazoAmb = QStringLiteral("[AMBULATORIO]\r\n");

// A log entry: "[title]", then the line's number and the text.
QString Entrada(const QString &titulo, const QStringList &f, const QString &linea, const QString &texto)
{
    // The number is the position of the first line equal to linea, plus one, so of two equal lines
    // this names the first. It also assumes that no earlier element holds a line break, as list
    // positions and file lines would then part. The caller adds what follows the text, because a
    // few entries have no line end before the line they show.
    return QStringLiteral("[%1]\r\nLinea %2: ").arg(titulo).arg(f.indexOf(linea) + 1) + texto;
}
// The lines of a block after its episode, named with it.
QString DelBloque(const QString &titulo, qsizetype n, const QStringList &resto, const QString &como)
{
    // The episode's line is n and resto are the lines right after it, so with n = 30 and four
    // lines the text is "Lineas 31 a 34 ... (linea 30)". The section names inside the block belong
    // in resto: the log counts and shows them like the records.
    return QStringLiteral("[%1]\r\nLineas %2 a %3: Las lineas del bloque no se importan: su episodio "
                          "(linea %4) %5\r\n")
               .arg(titulo)
               .arg(n + 1)
               .arg(n + resto.size())
               .arg(n)
               .arg(como) +
           resto.join(kCrLf);
}
// The names come in the order of the persons' keys, so the answer shows both how many were stored
// and that no piece of a refused name became a person.
const QString kAfiliados =
    QStringLiteral("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM AFILIADO), (SELECT GROUP_CONCAT(apellido_nombre ORDER BY "
                   "id_persona) FROM PERSONA))");
} // namespace

// Correr() writes a file, imports it and leaves the logs, bar totals and count of lines not stored
// in the members, overwriting those of the run before; a test that compares two runs must copy
// them first. Tables and boxes instead pile up until init() clears them, which lets a test import
// a second time over the first. The reference rows put in by initTestCase() stay for the whole
// program.
class TestEmulacionEpisodios : public QObject {
    Q_OBJECT
    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<prueba::GuionMensajes> m_guion;
    // The tests' own session, apart from the one each import opens for itself from the same
    // connection string, so what it reads is what the import committed. Members are destroyed from
    // last to first: the connection closes before the test database object goes.
    std::unique_ptr<Conexion> m_con;
    // The values the run gives for the whole import's bar, in the order they came.
    QList<int> m_totales;
    QString m_log, m_adv;
    qint64 m_noGrabadas = 0; // the lines the last run did not store

    // One fixed name in the program's folder, overwritten by each Correr(). CorrerParada() imports
    // whatever stands here, so a test has to write the file before calling it.
    QString Ruta() const { return QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("episodios.txt")); }

    CorridaEmulacion::Fin Correr(const QStringList &lineas, bool silencioso = false)
    {
        // A file that could not be written is reported as a run that failed, so a test that
        // compares the result with Fin::Normal stops there instead of reading the logs of an
        // earlier run.
        if (!prueba::EscribirAnsi(Ruta(), lineas.join(kCrLf) + kCrLf))
            return CorridaEmulacion::Fin::Error;
        m_totales.clear();
        VistaCorrida vista;
        // Called by the import while it works. The value is noted before the hook runs, and
        // whatever the hook does to the database happens in the middle of the run, which
        // otroPuestoCambiaVisitaEnTanda() needs.
        vista.total = [this](int v) {
            m_totales << v;
            if (m_alTotal)
                m_alTotal(v);
        };
        CorridaEmulacion c(AjustesCorrida::Emulacion(), vista, m_base->cadenaConexion());
        c.silencioso = silencioso;
        // True lets the import write its rows a chunk at a time; false has it write record by
        // record. Most tests run both and ask for the same outcome.
        c.optimista = m_optimista;
        const auto fin = c.Ejecutar(Ruta());
        // The paths are asked of the run itself and read after Ejecutar() returns, while c is
        // still alive. CorrerParada() does the same for a run that stops.
        m_log = prueba::LeerAnsi(c.RutaLog());
        m_adv = prueba::LeerAnsi(c.RutaAdvertencias());
        m_noGrabadas = c.LineasNoGrabadasHastaAhora();
        // Whatever the test: every entry of both logs names its line.
        const qint64 n = prueba::LineasDe(lineas.join(kCrLf) + kCrLf);
        // The result is only collected, because the QtTest macros leave a function with a plain
        // return and this one returns a value. cleanup() turns what was collected into a failure
        // of the test that ran.
        for (const QString &log : {m_log, m_adv})
            if (const QString e = prueba::EntradaSinLinea(log, n); !e.isEmpty())
                m_sinLinea << e;
        return fin;
    }
    QStringList m_sinLinea;   // entries that name no line, for cleanup
    QStringList m_sinCambios; // episodiosColumnasPorNombre's runs on the tables as made

    QString Uno(const QString &sql) { return prueba::ValorUnico(*m_con, sql); }
    // Tests set it to false for one run and back to true before they check anything. A failed
    // check returns at once, and init() does not touch this member, so setting it back later could
    // leave the following tests writing record by record.
    bool m_optimista = true;
    std::function<void(int)> m_alTotal; // a test's hook on the bar, besides the totals
    // Every row of the tables a run writes, as text, sorted. The saves'
    // witness rows count commits, which a run in chunks and one record by
    // record make differently: not the run's data.
    QStringList Volcado()
    {
        QStringList filas;
        // Only the tables of the current database are listed, and no views. The name is compared
        // in upper case because the server may report it in either case.
        const RecordsetPtr tablas = m_con->Execute(QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() AND table_type = 'BASE "
            "TABLE' AND UPPER(table_name) <> 'TESTIGOS_GUARDADO'"));
        for (const QVariantList &t : tablas->Filas()) {
            const RecordsetPtr rs =
                m_con->Execute(QStringLiteral("SELECT * FROM `") + t.first().toString() + QLatin1Char('`'));
            for (const QVariantList &fila : rs->Filas()) {
                QStringList c;
                // NULL gets a text of its own, so a column holding NULL and one holding an empty
                // string differ in the comparison. All columns go in, keys included: two runs that
                // agree must also have given out the same keys.
                for (const QVariant &v : fila)
                    c << (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
                filas << t.first().toString() + QLatin1Char(':') + c.join(QLatin1Char('|'));
            }
        }
        // SELECT without ORDER BY promises no order, so the rows are sorted as text to compare
        // what is stored and not how the server returned it.
        filas.sort();
        return filas;
    }
    // The same file with the records written one by one: the same rows, logs and boxes.
    void ComoUnoAUno(const QStringList &lineas, bool silencioso = false)
    {
        // Everything of the run just made is copied first: init() empties the tables and the list
        // of boxes, and Correr() overwrites both logs. The caller must have run the same lines in
        // the same mode just before, on empty tables.
        const QString log = m_log, adv = m_adv;
        const QStringList cajas = m_guion->textos(), filas = Volcado();
        // Called by hand, not by QtTest, to start the second run from the same state as the first.
        // Triggers stay in place, so a test that uses them must drop them only after this
        // function, or the second run would refuse nothing.
        init();
        m_optimista = false;
        const auto fin = Correr(lineas, silencioso);
        m_optimista = true;
        // A failure here ends this helper only; the calling test goes on, though already marked as
        // failed. When all agrees, the tables, logs and boxes left behind are those of the run
        // record by record, and they are what the caller's next checks read.
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        QCOMPARE(log, m_log);
        QCOMPARE(adv, m_adv);
        QCOMPARE(cajas, m_guion->textos());
        QCOMPARE(filas, Volcado());
    }
    // What a run stopped by a lost COMMIT left: its log, its last box (the
    // log's path as <log>) and the lines it counted not stored.
    struct Parada {
        QString log, cajaFinal;
        qint64 noGrabadas = 0;
    };
    // Runs the file at Ruta() through a relay that loses the next COMMIT of
    // the stage whose title holds etapa (known not stored): the run ends
    // through its error path, that COMMIT cut once. Its boxes are logged and
    // left in the script.
    void CorrerParada(const QString &etapa, bool silencioso, Parada &p)
    {
        // The relay listens on a port of its own and passes the traffic on to the server's real
        // port, taken from the connection string. Only the import goes through it; m_con stays
        // connected directly and can look at the tables after the cut.
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        VistaCorrida vista;
        // The cut is armed when the stage begins, so the commits of the stages before it go
        // through and their rows stay. The tests pass the title with its quotes: 'Ambulatorios
        // PSI' is then not confused with a title that merely contains a similar word.
        vista.etapa = [&](const QString &t) {
            if (t.contains(etapa))
                relevo.CortarProximoCommit(prueba::Relevo::Corte::Commit);
        };
        CorridaEmulacion c(AjustesCorrida::Emulacion(), vista,
                           prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto()));
        c.silencioso = silencioso;
        // QCOMPARE returns from this helper and not from the test, which is why the callers ask
        // QTest::currentTestFailed() right after it; p would be incomplete if they went on.
        QCOMPARE(c.Ejecutar(Ruta()), CorridaEmulacion::Fin::Error);
        p.log = prueba::LeerAnsi(c.RutaLog());
        p.noGrabadas = c.LineasNoGrabadasHastaAhora();
        // The last box is the one the clerk is left with. With no box at all the text is empty,
        // and the callers' contains() checks then fail with a readable message instead of an
        // access out of range.
        p.cajaFinal = m_guion->textos().isEmpty() ? QString() : m_guion->textos().constLast();
        p.cajaFinal.replace(c.RutaLog(), QStringLiteral("<log>"));
        qInfo().noquote() << "log:" << p.log << "/ boxes:" << m_guion->textos().join(QStringLiteral(" // "))
                          << "/ not stored:" << p.noGrabadas;
        // Exactly one COMMIT was lost. With zero the title was not met and the test would have
        // proved nothing.
        QCOMPARE(relevo.Cortados(), 1);
    }
    // A run's session cut at the relay holds the run's turn until the server
    // notices it is gone: the run again comes after that.
    void HastaSoltarTurno()
    {
        // The name must be the one the run locks with: 'vrd:', the first 40 characters of the
        // database's name and ':EMULACION'. IS_FREE_LOCK gives 1 when nobody holds it. It is asked
        // again for up to ten seconds, since the server learns of a cut connection in its own
        // time.
        QTRY_VERIFY_WITH_TIMEOUT(
            Uno(QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd:', LEFT(DATABASE(), 40), ':EMULACION'))")) ==
                QLatin1String("1"),
            10000);
    }
    // Both ways a run reports a failure: a box, or quiet.
    static void ConCajasYSilencioso()
    {
        // Called from the _data functions of the tests that differ only in the mode; it adds the
        // column and the two rows, so such a test fetches "silencioso" and runs twice.
        QTest::addColumn<bool>("silencioso");
        QTest::newRow("con cajas") << false;
        QTest::newRow("silencioso") << true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once for the whole program. If a check in it fails QtTest skips the tests, so they
        // can use m_base and m_con without asking.
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("emulacionepi"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_guion = std::make_unique<prueba::GuionMensajes>();
        prueba::InstalarRelojFijo();
        m_con = AbrirConexion(m_base->cadenaConexion());
        // The codes the lines refer to: practices P1 and AB1, diagnosis D1, monodrug 5, medicine
        // M1, module 7. The import only looks them up, and init() leaves these tables alone, so
        // one insertion serves all the tests. IGNORE accepts that a row is there already.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT IGNORE INTO AFJP (ID_AFJP, ABREVIATURA) VALUES (7, 'X');"
                           "INSERT IGNORE INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION) VALUES (1, 'P1'), (1, 'AB1');"
                           "INSERT IGNORE INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO) VALUES (1, 'D1');"
                           "INSERT IGNORE INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (5, 'm');"
                           "INSERT IGNORE INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion) VALUES (1, 'M1');"
                           "INSERT IGNORE INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN) VALUES (7);"
                           "INSERT IGNORE INTO LUGAR_OCURRENCIA (ID_LUGAR_OCURRENCIA) VALUES (3)")));
        // Every read inside a chunk must be one the chunk's check sees.
        ContextoCorrida::VigilarLecturas(true);
    }

    void cleanup()
    {
        // The list is emptied before it is checked. A failed check returns at once, and entries
        // left in the member would make the next test fail for a run that was not its own.
        const QStringList sinLinea = std::exchange(m_sinLinea, {});
        QVERIFY2(sinLinea.isEmpty(), qPrintable(sinLinea.join(QStringLiteral("\n----\n"))));
    }

    void init()
    {
        // QtTest calls this before each test and each data row, and several tests call it
        // themselves between two runs. It empties the tables an import fills; a table that the
        // import learns to write has to be added, or rows of one test would be found as existing
        // by the next.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM CUIT; DELETE FROM RED; DELETE FROM PROFESIONAL; DELETE FROM PRESTADOR;"
            "DELETE FROM PRESTADOR_INDIVIDUAL; DELETE FROM PRESTADOR_INSTITUCION; DELETE FROM PRESTADOR_RED;"
            "DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM BOCA_ATENCION; DELETE FROM REL_MODULOSXPRESTADOR;"
            "DELETE FROM REL_PRESTADORESXRED; DELETE FROM BENEFICIO; DELETE FROM PERSONA; DELETE FROM AFILIADO;"
            "DELETE FROM Instalacion; DELETE FROM AMBULATORIO; DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO;"
            "DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIO; DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIO;"
            "DELETE FROM INTERNACION; DELETE FROM REL_DIAGNOSTICOSXINTERNACION; DELETE FROM REL_PRACTICASREALIZADASXINTERNACION;"
            "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACION; DELETE FROM DIA_ESTADIA_INTERNACION; DELETE FROM MEDICACION;"
            "DELETE FROM MEDICACIONXINTERNACION; DELETE FROM AMBULATORIOPSI; DELETE FROM REL_DIAGNOSTICOSXAMBULATORIOPSI;"
            "DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI; DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI;"
            "DELETE FROM MEDICACIONXAMBULATORIOPSI; DELETE FROM INTERNACIONPSI; DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI;"
            "DELETE FROM REL_PRACTICASREALIZADASXINTERNACIONPSI; DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI;"
            "DELETE FROM MEDICACIONXINTERNACIONPSI; DELETE FROM TRASLADO")));
        // Removes the logs of earlier runs with their folder, so what a test reads was written by
        // its own runs.
        QDir(QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("ErrLog"))).removeRecursively();
        // The boxes are counted by many tests, so the count has to start at zero for each of them.
        m_guion->limpiar();
    }

    // Each row: the file's blocks after the master data, a query and its
    // answer, entries the rejects log must hold (or "-" + text it must not),
    // and an entry the warnings log must hold.
    void casos_data()
    {
        QTest::addColumn<QStringList>("bloques");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("aviso");
        // Each group is a static function that adds its rows to this same table, so they must come
        // after the columns above. The order of the groups is only the order in which the rows
        // run.
        filasAmbulatorio();
        filasInternacion();
        filasAmbulatorioPsi();
        filasInternacionPsi();
        filasTraslados();
        filasTextosHostiles();
        filasEnTandas();
    }
    void casos()
    {
        QFETCH(QStringList, bloques);
        QFETCH(QString, consulta);
        QFETCH(QString, esperado);
        QFETCH(QStringList, log);
        QFETCH(QString, aviso);
        // The first of four imports of the same file: with boxes by chunks, with boxes record by
        // record, then quiet in both ways. The expected values are checked on this one, and
        // ComoUnoAUno() carries them over to its pair by comparing everything.
        QCOMPARE(Correr(Base() + bloques), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno(consulta), esperado);
        // The entries are written without a line number, although the log puts "Linea N: " after
        // the title; TieneEntrada() finds them all the same. The exact text with its number is the
        // matter of lineasNombradas(). A leading "-" is dropped before looking for a text that
        // must be absent.
        for (const QString &e : log) {
            if (e.startsWith(QLatin1Char('-')))
                QVERIFY2(!m_log.contains(e.mid(1)), qPrintable(m_log));
            else
                QVERIFY2(prueba::TieneEntrada(m_log, e), qPrintable(e + QStringLiteral("\n---\n") + m_log));
        }
        if (!aviso.isEmpty())
            QVERIFY2(prueba::TieneEntrada(m_adv, aviso), qPrintable(m_adv));
        ComoUnoAUno(Base() + bloques);
        // The tables still hold the rows of the run record by record. Without emptying them the
        // quiet run would find every episode stored already and test the repeats only.
        init();
        QCOMPARE(Correr(Base() + bloques, true), CorridaEmulacion::Fin::Normal);
        ComoUnoAUno(Base() + bloques, true);
    }

    // The log tells the whole truth about every line. Each row: a file (the
    // master data with lines added), the rows of the tables its lines touch,
    // and every entry of both logs, each naming its line; nothing else.
    void lineasNombradas_data()
    {
        QTest::addColumn<QStringList>("archivo");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("filas");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("adv");
        QTest::addColumn<int>("noGrabadas"); // the lines the end box counts
        // Three groups of rows: master data, whole episodes, and child lines with their values.
        // The expected number of lines not stored is given by hand in each row, as it is part of
        // what is tested.
        filasAfiliadosYPrestadores();
        filasEpisodiosRefusados();
        filasHijasYValores();
    }
    void lineasNombradas()
    {
        QFETCH(QStringList, archivo);
        QFETCH(QString, consulta);
        QFETCH(QString, filas);
        QFETCH(QStringList, log);
        QFETCH(QStringList, adv);
        QFETCH(int, noGrabadas);
        // Leaves out the heading of the log, which ends with a line of 52 asterisks, and keeps the
        // entries. The comparison after it is of the whole text, so one entry too many fails as
        // surely as one that is absent.
        const auto cuerpo = [](const QString &texto) {
            const QString linea = QString(52, QLatin1Char('*')) + kCrLf;
            return texto.mid(texto.indexOf(linea) + linea.size());
        };
        // Each entry ends with CR LF, the last one too, while a log with no entries must be empty
        // and not hold a lone line end. The expected entries are therefore given without their
        // final CR LF.
        const auto unidas = [](const QStringList &entradas) {
            return entradas.isEmpty() ? QString() : entradas.join(kCrLf) + kCrLf;
        };
        // In every mode: chunks or one by one, with boxes or quiet; no box
        // for a line the log names.
        for (const bool silencioso : {false, true}) {
            // Four runs per row, each from empty tables. The flag goes back to true between the
            // run and the first check, as a failed check leaves the function there.
            for (const bool optimista : {true, false}) {
                init();
                m_optimista = optimista;
                const auto fin = Correr(archivo, silencioso);
                m_optimista = true;
                QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
                QCOMPARE(Uno(consulta), filas);
                QCOMPARE(cuerpo(m_log), unidas(log));
                QCOMPARE(cuerpo(m_adv), unidas(adv));
                QCOMPARE(m_noGrabadas, noGrabadas);
                // The end box alone, a warning with the count when it has one.
                QVERIFY2(m_guion->cantidad() == 1, qPrintable(m_guion->textos().join(QStringLiteral("\n--\n"))));
                const Mensaje caja = m_guion->ultimo();
                // A line that was not stored turns the end box into a warning. Repeats whose
                // stored row says the same do not count as lost, so a run may have entries in the
                // warnings log and still end with the plain information box.
                QCOMPARE(caja.icono(), noGrabadas > 0 ? vbExclamation : vbInformation);
                if (noGrabadas > 0)
                    QVERIFY2(caja.texto.contains(", pero " + TextoNoGrabadas(noGrabadas) + kCrLf),
                             qPrintable(caja.texto));
            }
        }
    }

    // A code that no integer column can hold ("1,01") is no stored code, even
    // where the server would read it as one (1): the look-up refuses the line
    // at its line with its own message, in normal and in quiet mode, and no
    // box stops the run.
    void codigoQueLaColumnaNoGuarda_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("mala");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("filas"); // visits|their diagnoses|transfers
        // A visit with a valid diagnosis under it: both counts must be 0, since a refused visit
        // takes its child lines with it. Field 6 is the point of care, and the server might turn
        // "1,01" into 1, a point of care that exists.
        const QString boca = Con(kAmb, {{6, "1,01"}});
        QTest::newRow("boca de la visita")
            << Bloque("AMBULATORIO", boca, {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb}}}) << boca
            << "[AMBULATORIO]\r\nLinea %1: La boca de atencion no existe (campo 7: \"1,01\")"
            << "0|0|0";
        const QString matricula = Con(kAmb, {{2, "1111,5"}});
        QTest::newRow("matricula de la visita")
            << Bloque("AMBULATORIO", matricula) << matricula
            << "[AMBULATORIO]\r\nLinea %1: No se ha encontrado el Codigo de Profesional! (campo 3: \"1111,5\")"
            << "0|0|0";
        // Here the child is the refused one, so its visit stays: the expected counts are 1|0|0,
        // where the other three rows expect nothing stored.
        const QString diagnostico = Con(kDiagAmb, {{4, "1,0"}});
        QTest::newRow("diagnostico")
            << Bloque("AMBULATORIO", kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {diagnostico}}}) << diagnostico
            << "[DIAGNOSTICOSXAMBULATORIO]\r\nLinea %1: No se ha podido reconocer el Codigo de Diagnostico (campo 5: "
               "\"1,0\", campo 6: \"D1\")"
            << "1|0|0";
        const QString traslado = Con(kTras, {{6, "2,5"}});
        QTest::newRow("boca del traslado") << QStringList{"TRASLADO", traslado} << traslado
                                           << "[TRASLADO]\r\nLinea %1: La boca de atencion no existe (campo 7: \"2,5\")"
                                           << "0|0|0";
    }
    void codigoQueLaColumnaNoGuarda()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QString, mala);
        QFETCH(QString, mensaje);
        QFETCH(QString, filas);
        const QStringList f = Base() + lineas;
        // The %1 of the message becomes the line's number in the finished file, counted from one.
        // The entry then shows the line as read and ends with CR LF, so contains() cannot be
        // satisfied by a longer line that begins the same way.
        const QString entrada = mensaje.arg(f.indexOf(mala) + 1) + kCrLf + mala + kCrLf;
        const QString filasConsulta =
            QStringLiteral("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM AMBULATORIO), (SELECT COUNT(*) FROM "
                           "REL_DIAGNOSTICOSXAMBULATORIO), (SELECT COUNT(*) FROM TRASLADO))");
        // The count of boxes is checked in both modes: with boxes on, the refusal itself must not
        // show one, so the end box is the only one either way.
        for (const bool silencioso : {false, true}) {
            init();
            QCOMPARE(Correr(f, silencioso), CorridaEmulacion::Fin::Normal);
            QVERIFY2(m_log.contains(entrada), qPrintable(m_log));
            QCOMPARE(Uno(filasConsulta), filas);
            // The end box alone.
            QCOMPARE(m_guion->cantidad(), 1);
        }
    }

    // A line refused for what the run could not store lets a corrected file
    // complete it: a name holding a comma written between quotes whole, an
    // individual provider once its professional is in the file.
    void corregidoCompleta()
    {
        const QString apodo = kApodo;
        const QString cuit = Cuit("2070000005");
        // Licence 9999 belongs to no professional of Base(), so this first file loses two lines,
        // the name with inner quotes and this provider. The run still ends as Normal: refused
        // lines do not stop it.
        const QString prest = Prestador(cuit, "1", "P9", "9999");
        QCOMPARE(Correr(EnSeccion(EnSeccion(Base(), "AFILIADO", {apodo}), "PRESTADOR", {prest})),
                 CorridaEmulacion::Fin::Normal);
        const QString profesional = Campos(
            17, {{3, "0"}, {4, "Ruiz"}, {5, "1"}, {6, "9999"}, {8, "DNI"}, {9, "20111229"}, {11, "C"}, {12, "1"}});
        // Takes out the inner quotes and puts the whole record between a pair, fields and
        // semicolons included. The reader then gives it back as one record, and the name is stored
        // with its comma and without quotes.
        const QString corregida = QLatin1Char('"') + QString(apodo).remove(QLatin1Char('"')) + QLatin1Char('"');
        // There is no init() before this run, so it works over what the first stored. The
        // provider's line is the same as before; only the professional is new, which shows that
        // the refused provider left nothing behind that would now count as existing.
        QCOMPARE(Correr(EnSeccion(EnSeccion(EnSeccion(Base(), "AFILIADO", {corregida}), "PROFESIONAL", {profesional}),
                                  "PRESTADOR", {prest})),
                 CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno("SELECT apellido_nombre FROM PERSONA P JOIN AFILIADO A ON A.id_persona = P.id_persona WHERE "
                     "A.id_parentesco = '01'"),
                 QStringLiteral("La Negra Muñoz, Ana Belén"));
        // The joins go from the provider over its individual row to the CUIT and the professional.
        // An inner join gives no row if a link is absent, so the one answer proves all four rows
        // and their links.
        QCOMPARE(Uno("SELECT CONCAT_WS('|', P.N_NRO_PRESTADOR, C.D_NRO_CUIT, F.N_MATRICULA_NAC) FROM PRESTADOR P JOIN "
                     "PRESTADOR_INDIVIDUAL I ON I.C_PRESTADOR = P.C_PRESTADOR JOIN CUIT C ON C.C_CUIT = I.C_CUIT JOIN "
                     "PROFESIONAL F ON F.C_PROFESIONAL = I.C_PROFESIONAL WHERE P.N_NRO_PRESTADOR = 'P9'"),
                 "P9|" + cuit + "|9999");
    }

    // Lines of the blocks no stage reads: each is named in the log at its
    // line with the reason, what the stages read is as before, and the end
    // box warns.
    void bloquesSinLeer_data()
    {
        QTest::addColumn<QStringList>("bloques");
        QTest::addColumn<QStringList>("entradas"); // with %B the first block's line, %1.. the lines of the marks
        QTest::addColumn<QStringList>("marcas");   // lines of bloques whose numbers the entries name
        QTest::addColumn<QString>("filas");        // AMBULATORIO|diagnoses|performed practices|TRASLADO
        const QString A = QStringLiteral("AMBULATORIO");
        const QString D = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO");
        // Another date makes another visit. With the same date the line could also be absent from
        // the table because the visit exists, and the test would not show that it was not read.
        const QString amb2 = Con(kAmb, {{8, "11/04/2026"}});
        const QString amb3 = Con(kAmb, {{8, "12/04/2026"}});
        const QString diag2 = Con(kDiagAmb, {{5, "D2"}});
        // The stray line stands after a FIN and before the next block, so its entry is titled with
        // the last name line before it, "FIN AMBULATORIO". The two visits inside blocks are
        // stored: the answer begins with 2, not 3.
        QTest::newRow("visita entre bloques")
            << Bloque(A, kAmb) + QStringList{amb2} + Bloque(A, amb3)
            << QStringList{"[FIN AMBULATORIO]\r\nLinea %1 no leida: fuera de toda seccion\r\n" + amb2}
            << QStringList{amb2} << "2|0|0|0";
        // The second block opens inside the first, which was not closed. Its name and visit are
        // one entry and its diagnosis section, by then a repeat within the same block, another.
        // The first visit and its diagnosis are kept: 1|1|0|0. The names ending in _2 are only
        // marks, changed to the real names before the file is written.
        QTest::newRow("falta FIN AMBULATORIO")
            << QStringList{A, kAmb, D, kDiagAmb, "AMBULATORIO_2", amb2, "D_2", diag2, "FIN AMBULATORIO"}
            << QStringList{"[AMBULATORIO]\r\nLineas %1 a %2 no leidas: el bloque AMBULATORIO se abre antes del FIN "
                           "AMBULATORIO del bloque AMBULATORIO de la linea %B\r\nAMBULATORIO\r\n" +
                               amb2,
                           "[" + D + "]\r\nLineas %3 a %4 no leidas: la subseccion " + D +
                               " ya aparecio en el bloque AMBULATORIO de la linea %B: solo se lee la primera\r\n" + D +
                               kCrLf + diag2}
            << QStringList{"AMBULATORIO_2", amb2, "D_2", diag2} << "1|1|0|0";
        QTest::newRow("segunda visita antes de la primera subseccion")
            << QStringList{A, kAmb, amb2, D, kDiagAmb, "FIN AMBULATORIO"}
            << QStringList{"[AMBULATORIO]\r\nLinea %1 no leida: fuera de toda subseccion del bloque AMBULATORIO de la "
                           "linea %B\r\n" +
                           amb2}
            << QStringList{amb2} << "1|1|0|0";
        // One name lacks a letter and the other is in lower case, so section names are compared
        // exactly. The section after the wrong one is still read: one performed practice is
        // stored, no diagnosis.
        for (const QString &mal : {QStringLiteral("REL_DIAGNOSTICOXAMBULATORIO"), D.toLower()})
            QTest::newRow(qPrintable("subseccion " + mal))
                << Bloque(A, kAmb, {{mal, {kDiagAmb}}, {"REL_PRACTICASREALIZADASXAMBULATORIO", {kRealAmb}}})
                << QStringList{"[" + mal + "]\r\nLineas %1 a %2 no leidas: \"" + mal +
                               "\" no es una subseccion del bloque AMBULATORIO de la linea %B\r\n" + mal + kCrLf +
                               kDiagAmb}
                << QStringList{mal, kDiagAmb} << "1|0|1|0";
        QTest::newRow("segunda subseccion en el bloque")
            << Bloque(A, kAmb, {{D, {kDiagAmb}}, {"REL_PRACTICASREALIZADASXAMBULATORIO", {kRealAmb}}, {"D_2", {diag2}}})
            << QStringList{"[" + D + "]\r\nLineas %1 a %2 no leidas: la subseccion " + D +
                           " ya aparecio en el bloque AMBULATORIO de la linea %B: solo se lee la primera\r\n" + D +
                           kCrLf + diag2}
            << QStringList{"D_2", diag2} << "1|1|1|0";
        // The zero character is inside field 16, and this message counts its field from zero,
        // "[16]", unlike the "campo N" of other entries. The log shows the character as <NUL>. The
        // second transfer differs only in that text and is stored, so one bad record does not end
        // the section.
        const QString trasNul = Con(kTras, {{16, QStringLiteral("a") + QChar(0) + "b"}});
        QTest::newRow("NUL en un traslado")
            << QStringList{"TRASLADO", trasNul, Con(kTras, {{16, "ab"}})}
            << QStringList{"[TRASLADO]\r\nSe encontro el caracter de control NUL (código 0) en el campo [16] de la linea %1\r\n" +
                           Con(kTras, {{16, "a<NUL>b"}})}
            << QStringList{trasNul} << "0|0|0|1";
    }
    void bloquesSinLeer()
    {
        QFETCH(QStringList, bloques);
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, marcas);
        QFETCH(QString, filas);
        // Names written twice in one file are told apart by a mark.
        const QStringList base = Base();
        // A working copy: the marks are looked up in it first and replaced by the real names
        // afterwards. The replacement keeps the number of lines, so the positions found stay
        // right.
        QStringList lineas = base + bloques;
        const qsizetype primero = base.size() + 1; // the first block's name line
        QStringList numeros;
        qsizetype desde = 0;
        // The search goes on from the line after the last one found, so the marks must be listed
        // in file order, and a text that appears twice can be marked twice. A mark that is not
        // there stops the test instead of giving the number 0.
        for (const QString &m : marcas) {
            const qsizetype i = lineas.indexOf(m, desde);
            QVERIFY(i >= 0);
            numeros << QString::number(i + 1);
            desde = i + 1;
        }
        for (QString &l : lineas) {
            if (l == QLatin1String("AMBULATORIO_2"))
                l = QStringLiteral("AMBULATORIO");
            else if (l == QLatin1String("D_2"))
                l = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO");
        }
        QCOMPARE(Correr(lineas), CorridaEmulacion::Fin::Normal);
        // Taken by value because it is filled in: %B becomes the block's line and %1, %2... the
        // lines of the marks.
        for (QString e : entradas) {
            e.replace(QLatin1String("%B"), QString::number(primero));
            // From the last number to the first, so that replacing "%1" cannot eat the beginning
            // of a "%10". The pattern "%%1" gives a percent sign followed by k: for k = 2 it is
            // "%2".
            for (qsizetype k = numeros.size(); k >= 1; --k)
                e.replace(QStringLiteral("%%1").arg(k), numeros.at(k - 1));
            QVERIFY2(prueba::TieneEntrada(m_log, e + kCrLf), qPrintable(e + QStringLiteral("\n---\n") + m_log));
        }
        // The entries found above are also all there are: those for lines not read and those for
        // control characters add up to the number expected.
        QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral(" no leida")) +
                     prueba::CuentaEntradas(m_log, QStringLiteral("caracter de control")),
                 entradas.size());
        QCOMPARE(Uno("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM AMBULATORIO), (SELECT COUNT(*) FROM "
                     "REL_DIAGNOSTICOSXAMBULATORIO), (SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIO), "
                     "(SELECT COUNT(*) FROM TRASLADO))"),
                 filas);
        QVERIFY2(m_guion->ultimo().texto.contains(
                     QRegularExpression(QStringLiteral(", pero \\d+ lineas? del archivo no se grab"))),
                 qPrintable(m_guion->ultimo().texto));
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
    }

    // An emulation file imported twice (a run that stopped half-way, run
    // again): the second run stores nothing new, transfers included, and
    // names what exists in the warnings log.
    void importadoDosVeces()
    {
        // Differs from kTras only in the request's hour, which is one of the fields a transfer is
        // found by; without this change the second line would count as a repeat already in the
        // first run.
        const QString tras2 = Con(kTras, {{10, "09:00"}});
        const QStringList f =
            Base() + Bloque(QStringLiteral("AMBULATORIO"), kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb}}}) +
            QStringList{"TRASLADO", kTras, tras2};
        const QString filas = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM AMBULATORIO), (SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO), "
            "(SELECT COUNT(*) FROM PERSONA), (SELECT COUNT(*) FROM BOCA_ATENCION), (SELECT COUNT(*) FROM TRASLADO))");
        QCOMPARE(Correr(f), CorridaEmulacion::Fin::Normal);
        // One visit, one diagnosis, one person, two points of care and two transfers. The second
        // run must give the same five counts, with no init() between them.
        QCOMPARE(Uno(filas), QStringLiteral("1|1|1|2|2"));
        QVERIFY2(!m_adv.contains(QStringLiteral("[TRASLADO]")), qPrintable(m_adv));
        QCOMPARE(Correr(f), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno(filas), QStringLiteral("1|1|1|2|2"));
        const auto linea = [&f](const QString &l) { return QString::number(f.indexOf(l) + 1); };
        // Each named with the fields that found it; as the stored one, none counts.
        const auto traslado = [&](const QString &hora) {
            // The seven fields that find a stored transfer. The two lines have the same values
            // except the hour, and campo 15, the arrival's hour, is empty in both and shown as
            // such.
            return "(campo 7: \"1\", campo 8: \"" + kBen + "\", campo 9: \"00\", campo 10: \"" + kFecha +
                   "\", campo 11: \"" + hora + "\", campo 14: \"" + kFecha + "\", campo 15: \"\")";
        };
        QVERIFY2(m_adv.contains("[TRASLADO]\r\nLinea " + linea(kTras) + ": El traslado Ya Existe. " +
                                traslado("08:00") + "\r\n" + kTras + kCrLf + "[TRASLADO]\r\nLinea " + linea(tras2) +
                                ": El traslado Ya Existe. " + traslado("09:00") + "\r\n" + tras2 + kCrLf),
                 qPrintable(m_adv));
        // Every line was found stored with the same values, so nothing of the file was lost and
        // the end box has nothing to warn of.
        QCOMPARE(m_noGrabadas, 0);
        // The block's lines after its existing episode are named with it.
        QVERIFY2(m_adv.contains("[AMBULATORIO]\r\nLineas " + linea("REL_DIAGNOSTICOSXAMBULATORIO") + " a " +
                                linea(kDiagAmb) + ": Las lineas del bloque no se importan: su episodio (linea " +
                                linea(kAmb) + ") ya existe\r\nREL_DIAGNOSTICOSXAMBULATORIO\r\n" + kDiagAmb + kCrLf),
                 qPrintable(m_adv));
        QVERIFY2(prueba::TieneEntrada(m_adv, QStringLiteral("[AMBULATORIO]\r\nEl ambulatorio Ya Existe.")),
                 qPrintable(m_adv));
        QVERIFY2(!m_log.contains(QStringLiteral("[TRASLADO]")), qPrintable(m_log));
    }

    // The episode stages' rows reach their columns by name whatever the
    // institute did to the tables they write (a column added at the start,
    // in the middle or at the end, two columns swapped): every table holds
    // by name what the unchanged tables held, the added column nothing, and
    // the same file again finds its blocks and a repeated line stored as
    // given (nothing counted, nothing said to differ).
    // A fault once here: exchange/emulation/etapasepisodios.cpp (ComoLeidos,
    // DiferenciasPorClave, HijaGuardada, ClavePrimaria) and corridaemulacion.cpp
    // (DiferenciasGuardadas) read the stored rows by the tables' physical places.
    void episodiosColumnasPorNombre_data()
    {
        QTest::addColumn<QString>("cambio");
        for (const char *c : {"al principio", "en el medio", "al final", "dos cambiadas"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void episodiosColumnasPorNombre()
    {
        QFETCH(QString, cambio);
        const QStringList tablas = prueba::TablasInternacion() + prueba::TablasAmbulatorio();
        // Stays and visits with their child sections, so that rows of all these kinds are written
        // and read back. The requested practice is given twice on purpose: the repeat is compared
        // with the stored row column by column, the reading that a moved column would upset.
        const QStringList f = Base() +
                              Inter(kInt, {{"REL_DIAGNOSTICOSXINTERNACION", {kDiagInt}},
                                           {"REL_PRACTICASREALIZADASXINTERNACION", {kRealInt}},
                                           {"REL_PRACTICASSOLICITADASXINTERNACION", {kSolInt}},
                                           {"DIA_ESTADIA_INTERNACION", {kArea}},
                                           {"MEDICACIONXINTERNACION", {kMed}}}) +
                              Amb(kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb}},
                                         {"REL_PRACTICASSOLICITADASXAMBULATORIO", {kSolAmb, kSolAmb}}});
        // Each table's rows by the program's names of its columns.
        const auto filas = [&] {
            // Each value is asked for by its name and turned into text. NULL becomes '-', because
            // CONCAT_WS leaves NULLs out and two rows with their gaps in different columns could
            // then look the same. The rows are sorted inside GROUP_CONCAT, as their physical order
            // means nothing.
            QStringList r;
            for (const QString &t : tablas) {
                QStringList c;
                for (const QString &n : *ColumnasDelPrograma(t))
                    c << QStringLiteral("IFNULL(CAST(`%1` AS CHAR), '-')").arg(n);
                const QString fila = QStringLiteral("CONCAT_WS('|', %1)").arg(c.join(QStringLiteral(", ")));
                r << t + QLatin1Char(':') +
                         Uno(QStringLiteral("SELECT GROUP_CONCAT(%1 ORDER BY %1 SEPARATOR ' / ') FROM %2")
                                 .arg(fila, t));
            }
            return r;
        };
        // The file run twice: what each run stored, logged and counted.
        const auto dosVeces = [&] {
            // The second turn runs over the rows of the first. The result holds, for both turns,
            // the rows, the two logs and the count of lines not stored, so one comparison covers
            // storing and finding again.
            QStringList r;
            for (int vez = 0; vez < 2; ++vez) {
                if (Correr(f) != CorridaEmulacion::Fin::Normal)
                    r << QStringLiteral("<la corrida fallo>");
                r << filas() << m_log << m_adv << QString::number(m_noGrabadas);
            }
            return r;
        };
        // Made by the first data row that runs, while the tables are still as created, and kept in
        // a member for the others. Any single row can therefore be run alone: it makes its own
        // reference.
        if (m_sinCambios.isEmpty())
            m_sinCambios = dosVeces();
        init();
        // Gives the statements that change the columns and those that undo it. The change is made
        // on empty tables, after init(), and the object below holds the undoing for the rest of
        // the test.
        const auto [hacer, deshacer] = prueba::CambiosDeColumnas(*m_base, tablas, cambio);
        QVERIFY(m_base->ejecutarSql(hacer));
        const prueba::CambioDeColumnas vuelta{*m_base, deshacer};
        QCOMPARE(dosVeces(), m_sinCambios);
        // Swapping two columns adds none, so vrd_nueva exists only in the other three cases. COUNT
        // of a column skips NULL, so a sum of 0 says that no row of any table put a value in it.
        if (cambio != QLatin1String("dos cambiadas")) {
            QStringList agregadas;
            for (const QString &t : tablas)
                agregadas << QStringLiteral("(SELECT COUNT(vrd_nueva) FROM %1)").arg(t);
            QCOMPARE(Uno(QStringLiteral("SELECT ") + agregadas.join(QStringLiteral(" + "))), QStringLiteral("0"));
        }
        // The second run found everything stored as given.
        QVERIFY2(m_noGrabadas == 0 && !m_adv.contains(QLatin1String("difiere")) &&
                     !m_adv.contains(QLatin1String("no es lo que dan")),
                 qPrintable(m_log + m_adv));
    }

    // Another workstation moves a stored visit to the date of a later visit
    // of the file (an edit, no key lock) as the stage begins: that visit is
    // refused as the records one by one refuse it. (An edit committed while a
    // chunk works is seen as of the chunk's start, as the records one by one
    // see one as of their batch's first read.)
    void otroPuestoCambiaVisitaEnTanda()
    {
        // The visit that is to be found stored: the file gives it for 4 April, and no visit has
        // that date when the import starts.
        const QString visita = Con(kAmb, {{8, "04/04/2026"}});
        for (const bool optimista : {true, false}) {
            init();
            // Two visits stored beforehand, of 1 and 2 April. The first is the one moved during
            // the next run; that run's own file holds 3 and 4 April.
            QCOMPARE(Correr(Base() + Bloque("AMBULATORIO", Con(kAmb, {{8, "01/04/2026"}})) +
                            Bloque("AMBULATORIO", Con(kAmb, {{8, "02/04/2026"}}))),
                     CorridaEmulacion::Fin::Normal);
            const QString clave = Uno("SELECT c_ambulatorio FROM AMBULATORIO WHERE f_fecha_atencion = '2026-04-01'");
            m_optimista = optimista;
            bool cambiada = false;
            // The hook waits for the total 10, which the visits' stage gives as it begins, and
            // acts once even if the value is given again. The update goes through m_con, a session
            // of its own, as another workstation's would.
            m_alTotal = [&](int v) {
                if (v != 10 || cambiada)
                    return;
                cambiada = true;
                m_con->Ejecutar(
                    QStringLiteral("UPDATE AMBULATORIO SET f_fecha_atencion = '2026-04-04' WHERE c_ambulatorio = ?"),
                    {clave});
            };
            const auto fin =
                Correr(Base() + Bloque("AMBULATORIO", Con(kAmb, {{8, "03/04/2026"}})) + Bloque("AMBULATORIO", visita));
            // The hook refers to local variables of this turn, so it is taken away before anything
            // that may return. Left in place, it would be called by a later test with those
            // variables gone.
            m_alTotal = {};
            m_optimista = true;
            // If the bar never gave 10 the update was not made and the checks below would say
            // nothing about it.
            QVERIFY(cambiada);
            QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
            // The only visit of that date is the moved one; the file's own is named as existing.
            // Its entry has no "difiere" part, because apart from the date both were made from
            // kAmb.
            QCOMPARE(Uno("SELECT COUNT(*) FROM AMBULATORIO WHERE f_fecha_atencion = '2026-04-04'"),
                     QStringLiteral("1"));
            QVERIFY2(prueba::TieneEntrada(m_adv, "[AMBULATORIO]\r\nEl ambulatorio Ya Existe. (campo 15: \"" + kBen +
                                                     "\", campo 16: \"00\", campo 9: \"04/04/2026\")\r\n" + visita),
                     qPrintable(m_adv));
        }
    }

    // A psychiatric outpatient episode takes the professional of its
    // licence, as every other kind of episode does, whether or not the
    // provider lists that professional among its own.
    void profesionalSinRelacion()
    {
        // The provider has no list of professionals here, and the licence 1111 must still be found
        // among all of them. A message from the psychiatric stage would mean that the relation was
        // asked for.
        const QStringList f = Base(false) + Bloque("AMBULATORIOPSI", kAmbPsi);
        QCOMPARE(Correr(f), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno("SELECT COUNT(*) FROM AMBULATORIOPSI WHERE c_profesional = (SELECT c_profesional FROM "
                     "PROFESIONAL WHERE n_matricula_nac = '1111')"),
                 QStringLiteral("1"));
        QVERIFY2(!m_log.contains(QStringLiteral("[AMBULATORIOPSI]")), qPrintable(m_log));
    }

    // The stages' bars, every kind in one file, and the link that fails.
    void todoElArchivo()
    {
        // A link that the server refuses leaves no medication row.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TRIGGER vrd_prueba_enlace BEFORE INSERT ON MEDICACIONXAMBULATORIOPSI FOR EACH ROW "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'enlace rechazado'")));
        QStringList f = Base();
        f << Bloque("AMBULATORIO", kAmb,
                    {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb}},
                     {"REL_PRACTICASREALIZADASXAMBULATORIO", {kRealAmb}},
                     {"REL_PRACTICASSOLICITADASXAMBULATORIO", {kSolAmb}}});
        f << Bloque("INTERNACION", kInt,
                    {{"REL_DIAGNOSTICOSXINTERNACION", {kDiagInt}},
                     {"REL_PRACTICASREALIZADASXINTERNACION", {kRealInt}},
                     {"REL_PRACTICASSOLICITADASXINTERNACION", {kSolInt}},
                     {"DIA_ESTADIA_INTERNACION", {kArea}},
                     {"MEDICACIONXINTERNACION", {kMed}}});
        f << Bloque("AMBULATORIOPSI", kAmbPsi, {{"MEDICACIONXAMBULATORIOPSI", {kMed}}});
        f << Bloque("INTERNACIONPSI", kIntPsi,
                    {{"REL_DIAGNOSTICOSXINTERNACIONPSI", {kDiagInt}},
                     {"REL_PRACTICASREALIZADASXINTERNACIONPSI", {kRealIntPsi}},
                     {"REL_PRACTICASSOLICITADASXINTERNACIONPSI", {kSolIntPsi}},
                     {"MEDICACIONXINTERNACIONPSI", {kMed}}});
        f << "TRASLADO" << kTras;
        // Quiet, so the refused link shows no box; its entry in the log is checked at the end. The
        // trigger is dropped before the first check, since a failed check would leave it in the
        // database for the tests that follow.
        const auto fin = Correr(f, true);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER vrd_prueba_enlace")));
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        // The totals from the first 10 on, where the episode stages begin. The repeated values (20
        // three times, 27 and 30 twice) are part of what is expected: a step that does not move
        // the bar still reports it.
        QCOMPARE(m_totales.mid(m_totales.indexOf(10)), (QList<int>{10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 20, 20,
                                                                   21, 23, 24, 25, 26, 27, 27, 28, 29, 30, 30, 32}));
        // The tenth count is 0, the link the trigger refuses, and MEDICACION has 2 rows although
        // three medication lines were given: the row written for the refused link went away with
        // it.
        QCOMPARE(
            Uno("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO), "
                "(SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIO), (SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXAMBULATORIO), "
                "(SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION), (SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACION), "
                "(SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXINTERNACION), (SELECT COUNT(*) FROM DIA_ESTADIA_INTERNACION), "
                "(SELECT COUNT(*) FROM MEDICACIONXINTERNACION), (SELECT COUNT(*) FROM AMBULATORIOPSI), "
                "(SELECT COUNT(*) FROM MEDICACIONXAMBULATORIOPSI), (SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACIONPSI), "
                "(SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACIONPSI), (SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI), "
                "(SELECT COUNT(*) FROM MEDICACIONXINTERNACIONPSI), (SELECT COUNT(*) FROM MEDICACION), (SELECT COUNT(*) FROM TRASLADO))"),
            QStringLiteral("1|1|1|1|1|1|1|1|1|0|1|1|1|1|2|1"));
        QVERIFY2(
            prueba::TieneEntrada(
                m_log, "[MEDICACIONXAMBULATORIOPSI]\r\nOcurrio un error y no se pudo escribir en la DB ([MariaDB 1644] "
                       "enlace rechazado)\r\n" +
                           kMed),
            qPrintable(m_log));
    }

    // A file of every kind against its fixture: the rows, and both logs from
    // the first episode entry on, entry by entry in file order.
    void fixtura()
    {
        const QString diagMalo = Con(kDiagAmb, {{6, "3"}});
        // Modality 2 without an order number is named in the log and yet stored, so its table
        // still has one row. Its entry gives the number of this line but shows the text of the
        // stay, kInt.
        const QString realMala = Con(kRealInt, {{12, "2"}, {13, ""}});
        const QString areaMala = Con(kArea, {{4, "SALA"}});
        // One character as the network's CUIT refuses a psychiatric visit, and the entry goes to
        // the warnings log and not to the rejects. For an ordinary visit the same value only
        // leaves the network empty.
        const QString psiSinRed = Con(kAmbPsi, {{0, "x"}});
        const QString medMala = Con(kMed, {{7, "2"}});
        const QString trasMalo = Con(kTras, {{1, "a"}});
        QStringList f = Base();
        f << Bloque("AMBULATORIO", kAmb,
                    {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb, diagMalo}},
                     {"REL_PRACTICASSOLICITADASXAMBULATORIO", {kSolAmb, kSolAmb}}});
        // The same visit a second time, with nothing under it: it must be named as existing at
        // this line, the last one with that text.
        f << Bloque("AMBULATORIO", kAmb);
        f << Bloque(
            "INTERNACION", kInt,
            {{"REL_PRACTICASREALIZADASXINTERNACION", {realMala}}, {"DIA_ESTADIA_INTERNACION", {areaMala, kArea}}});
        f << Bloque("AMBULATORIOPSI", psiSinRed);
        f << Bloque("INTERNACIONPSI", kIntPsi, {{"MEDICACIONXINTERNACIONPSI", {medMala, kMed}}});
        f << "TRASLADO" << kTras << trasMalo;
        QCOMPARE(Correr(f, true), CorridaEmulacion::Fin::Normal);
        QCOMPARE(
            Uno("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM AMBULATORIO), (SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO), "
                "(SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXAMBULATORIO), (SELECT COUNT(*) FROM INTERNACION), "
                "(SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACION), (SELECT COUNT(*) FROM DIA_ESTADIA_INTERNACION), "
                "(SELECT COUNT(*) FROM AMBULATORIOPSI), (SELECT COUNT(*) FROM INTERNACIONPSI), "
                "(SELECT COUNT(*) FROM MEDICACIONXINTERNACIONPSI), (SELECT COUNT(*) FROM MEDICACION), (SELECT COUNT(*) FROM TRASLADO))"),
            QStringLiteral("1|1|1|1|1|1|0|1|1|1|1"));
        // Each entry names the line it is about (first or last of that text
        // in the file), whatever text it shows.
        auto entrada = [&f](const QString &titulo, const QString &linea, const QString &texto, bool ultima = false) {
            // A text that stands twice in the file needs to say which one is meant; ultima picks
            // the last, used for the repeated visit and the repeated requested practice. Position
            // -1 for a text that is not there would show as "Linea 0".
            const qsizetype n = (ultima ? f.lastIndexOf(linea) : f.indexOf(linea)) + 1;
            return QLatin1Char('[') + titulo + QStringLiteral("]\r\nLinea %1: ").arg(n) + texto + kCrLf;
        };
        // The order is that of the stages, which here is also that of the blocks. The entry for
        // the repeated practice has no line end between its text and the line shown, while the
        // others do.
        const QString log =
            entrada("DIAGNOSTICOSXAMBULATORIO", diagMalo,
                    "No se ha podido reconocer el tipo de Diagnostico (campo 7: \"3\")\r\n" + diagMalo) +
            entrada("REL_PRACTICASSOLICITADASXAMBULATORIO", kSolAmb,
                    "La practica ya existe. (campo 5: \"1\", campo 6: \"P1\")" + kSolAmb, true) +
            entrada("REL_PRACTICASREALIZADASXINTERNACION", realMala,
                    "La modalidad de prestacion es invalida (campo 13: \"2\", campo 14: \"\")\r\n" + kInt) +
            entrada("DIA_ESTADIA_INTERNACION", areaMala,
                    "El area de internacion no es valida! (campo 5: \"SALA\")\r\n" + areaMala) +
            entrada("MEDICACIONXINTERNACIONPSI", medMala,
                    "No se pudo reconocer si es MonoDroga o No (campo 8: \"2\")\r\n" + medMala) +
            entrada("TRASLADO", trasMalo,
                    "Los valores NULL obligatorios tienen una falla! (campo 2: \"a\")\r\n" + trasMalo);
        // The log is cut at its first diagnosis entry and compared to its very end, so nothing may
        // follow the last transfer's entry.
        QCOMPARE(m_log.mid(m_log.indexOf(QStringLiteral("[DIAGNOSTICOSXAMBULATORIO]"))), log);
        const QString adv =
            entrada("AMBULATORIO", kAmb,
                    "El ambulatorio Ya Existe. (campo 15: \"" + kBen + "\", campo 16: \"00\", campo 9: \"" + kFecha +
                        "\")\r\n" + kAmb,
                    true) +
            entrada("AMBULATORIOPSI", psiSinRed, "No se encontro el ID de RED (campo 1: \"x\")\r\n" + psiSinRed);
        // The closing bracket matters in the search: "[AMBULATORIO]" does not match the title
        // "[AMBULATORIOPSI]", whose entry comes after it.
        QCOMPARE(m_adv.mid(m_adv.indexOf(QStringLiteral("[AMBULATORIO]"))), adv);
    }

    // A child section longer than a 16-bit counter reaches is imported whole.
    void seccionHijaLarga()
    {
        // 40000 lines, above the 32767 of a signed 16-bit counter. Each is one minute later than
        // the last, so no two areas share date and hour: line n falls on day 1 + n / 1440. The
        // last, n = 39999, is day 1 + 27 = 28, the 2026-04-28 of the check. Exit fields are empty
        // and the last field 0.
        QStringList areas;
        for (int n = 0; areas.size() < 40000; ++n)
            areas << Con(kArea, {{5, QStringLiteral("%1/04/2026").arg(1 + n / 1440, 2, 10, QLatin1Char('0'))},
                                 {6, QStringLiteral("%1:%2")
                                         .arg(n % 1440 / 60, 2, 10, QLatin1Char('0'))
                                         .arg(n % 60, 2, 10, QLatin1Char('0'))},
                                 {7, QString()},
                                 {8, QString()},
                                 {9, "0"}});
        QCOMPARE(Correr(Base() + Bloque("INTERNACION", kInt, {{"DIA_ESTADIA_INTERNACION", areas}}), true),
                 CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno("SELECT CONCAT(COUNT(*), '|', MAX(D_HORA_INGRESO_AREA), '|', MAX(F_FECHA_INGRESO_AREA)) "
                     "FROM DIA_ESTADIA_INTERNACION"),
                 QStringLiteral("40000|23:59|2026-04-28"));
        QVERIFY2(!m_log.contains("[DIA_ESTADIA_INTERNACION]"), qPrintable(m_log.right(2000)));
    }

    // Child rows go to the server many to a statement, after the lines that
    // follow them were checked; a row the server refuses still fails where
    // its line stood: its entry before the later lines' entries, its box
    // after the commit, the rows around it kept. Quiet mode spares its box,
    // never its entry.
    void hijasRefusadasMasTarde_data() { ConCajasYSilencioso(); }
    void hijasRefusadasMasTarde()
    {
        QFETCH(bool, silencioso);
        // A value in the first field, which must be empty, refuses the line before it is sent. It
        // stands after the repeated diagnosis, whose refusal only the server can give, so the two
        // kinds of refusal meet in one section.
        const QString vacio = Con(kDiagAmb, {{0, "x"}});
        const QString D = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO");
        QStringList bloques = Bloque("AMBULATORIO", Con(kAmb, {{8, "10/04/2026"}}), {{D, {kDiagAmb}}});
        bloques << Bloque("AMBULATORIO", Con(kAmb, {{8, "11/04/2026"}}), {{D, {kDiagAmb, kDiagAmb, vacio}}});
        // A visit with a field too many between two good ones. Its entry has to come after those
        // of the block before it, even if that block's rows were sent later than this line was
        // checked.
        bloques << Bloque("AMBULATORIO", Mas(kAmb));
        bloques << Bloque("AMBULATORIO", Con(kAmb, {{8, "12/04/2026"}}), {{D, {kDiagAmb}}});
        QCOMPARE(Correr(Base() + bloques, silencioso), CorridaEmulacion::Fin::Normal);
        ComoUnoAUno(Base() + bloques, silencioso);
        // Three visits, of the 10th, 11th and 12th, with one diagnosis each: the repeated one and
        // the refused one added no row, and the rows around them were kept.
        QCOMPARE(
            Uno("SELECT CONCAT((SELECT COUNT(*) FROM AMBULATORIO), '/', COUNT(*)) FROM REL_DIAGNOSTICOSXAMBULATORIO"),
            QStringLiteral("3/3"));
        const qsizetype nulo = prueba::PosicionEntrada(
            m_log, "[DIAGNOSTICOSXAMBULATORIO]\r\nProblema con Valores Null (campo 1: \"x\")\r\n" + vacio);
        const qsizetype cabecera = prueba::PosicionEntrada(
            m_log, "[AMBULATORIO]\r\nCabecera Incorrecta (17 campos, se esperan 16)\r\n" + Mas(kAmb));
        QVERIFY2(nulo > 0 && cabecera > nulo, qPrintable(m_log));
        // The diagnosis given twice: the server met its key stored, by the
        // line before it with the same values. Quiet or not, it is named at
        // its line as existing, no box, and counted nowhere: nothing of it is
        // lost.
        const QStringList f = Base() + bloques;
        // Read from the inside out: the visit of the 11th, the first diagnosis after it, and the
        // next equal line after that. The same diagnosis text also stands in the other blocks, so
        // a plain indexOf would name the wrong line.
        const qsizetype segunda =
            f.indexOf(kDiagAmb, f.indexOf(kDiagAmb, f.indexOf(Con(kAmb, {{8, "11/04/2026"}}))) + 1);
        // In '2-D1' the 2 is the key of the second visit and D1 its diagnosis. The keys begin
        // again at 1 after init(), which is why the server's message can be written here in full.
        const QString existente = QStringLiteral("[DIAGNOSTICOSXAMBULATORIO]\r\nLinea %1: Ya existe un registro con "
                                                 "esa clave ([MariaDB 1062] Duplicate entry '2-D1' for key "
                                                 "'PRIMARY')\r\n")
                                      .arg(segunda + 1) +
                                  kDiagAmb;
        QVERIFY2(prueba::CuentaEntradas(m_adv, existente) == 1, qPrintable(m_adv));
        QVERIFY2(!m_log.contains(QLatin1String("Duplicate entry")), qPrintable(m_log));
        QCOMPARE(m_guion->cantidad(), 1); // the end box
        // The line with the filled first field and the visit with 17 fields. The repeated
        // diagnosis is not counted, as the stored row says the same.
        QCOMPARE(m_noGrabadas, 2);
    }

    // Medication records wait too: one whose row or link the server refuses
    // leaves nothing, its key going to the next record, its entry and box
    // where its line stood.
    void medicacionRefusada_data() { ConCajasYSilencioso(); }
    void medicacionRefusada()
    {
        QFETCH(bool, silencioso);
        // One statement each: the script runner would cut a body at its semicolons.
        m_con->Ejecutar(QStringLiteral(
            "CREATE TRIGGER vrd_prueba_med BEFORE INSERT ON MEDICACION FOR EACH ROW "
            "IF NEW.Q_DOSIS = 2.5 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'dosis rechazada'; END IF"));
        // Refuses the link by looking at the dose of the medication row it points to, so that row
        // must have been written before its link. With 3.5 the row itself is accepted and only the
        // link fails, and the row then has to disappear as well.
        m_con->Ejecutar(QStringLiteral(
            "CREATE TRIGGER vrd_prueba_medenlace BEFORE INSERT ON MEDICACIONXAMBULATORIOPSI FOR EACH ROW "
            "IF (SELECT Q_DOSIS FROM MEDICACION WHERE C_MEDICACION = NEW.C_MEDICACION) = 3.5 THEN "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'enlace rechazado'; END IF"));
        const QString M = QStringLiteral("MEDICACIONXAMBULATORIOPSI");
        auto dosis = [](const char *d) { return Con(kMed, {{8, QString::fromLatin1(d)}}); };
        // Good, row refused, link refused, good; then a second visit with one good record. The
        // refused ones stand in the middle so that a gap in the keys after them would show.
        QStringList bloques =
            Bloque("AMBULATORIOPSI", kAmbPsi, {{M, {dosis("1.5"), dosis("2.5"), dosis("3.5"), dosis("4.5")}}});
        bloques << Bloque("AMBULATORIOPSI", Con(kAmbPsi, {{8, "11/04/2026"}}), {{M, {dosis("5.5")}}});
        const auto fin = Correr(Base() + bloques, silencioso);
        ComoUnoAUno(Base() + bloques, silencioso);
        // Dropped after both runs, because the run record by record needs the same refusals, and
        // before the checks, which may leave the function.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER vrd_prueba_med; DROP TRIGGER vrd_prueba_medenlace")));
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        // Keys 1, 2 and 3 go to the doses 1.5, 4.5 and 5.5, the third linked to the second visit.
        // Had the refused records used up their keys, 4.5 would be under 4 and 5.5 under 5. A
        // medication with no link would show '-' for its visit.
        QCOMPARE(Uno("SELECT GROUP_CONCAT(CONCAT(M.C_MEDICACION, ':', M.Q_DOSIS, ':', IFNULL(E.C_AMBULATORIO, '-')) "
                     "ORDER BY M.C_MEDICACION) FROM MEDICACION M LEFT JOIN MEDICACIONXAMBULATORIOPSI E "
                     "ON E.C_MEDICACION = M.C_MEDICACION"),
                 Uno("SELECT CONCAT('1:1.50:', MIN(C_AMBULATORIO), ',2:4.50:', MIN(C_AMBULATORIO), ',3:5.50:', "
                     "MAX(C_AMBULATORIO)) FROM AMBULATORIOPSI"));
        // Each entry with the server's words: the row, then the link refused.
        const auto fallo = [](const char *causa) {
            return QStringLiteral("[MEDICACIONXAMBULATORIOPSI]\r\nOcurrio un error y no se pudo escribir en la DB "
                                  "([MariaDB 1644] %1)\r\n")
                .arg(QLatin1String(causa));
        };
        const qsizetype a = prueba::PosicionEntrada(m_log, fallo("dosis rechazada") + dosis("2.5")),
                        b = prueba::PosicionEntrada(m_log, fallo("enlace rechazado") + dosis("3.5"));
        QVERIFY2(a > 0 && b > a, qPrintable(m_log));
        // With boxes: one for each of the two refused records and the end box. Quiet mode leaves
        // the end box alone, with the same entries in the log.
        QCOMPARE(m_guion->cantidad(), silencioso ? 1 : 3);
    }

    // A chunk of episode rows whose COMMIT never reaches the server (known
    // not stored) after the server refused one of its waiting child rows
    // as it was sent (a trigger refuses dose 2.5). The refused line is named
    // once, as refused with the server's words, and is none of the lines
    // the stop names as sent together; every line of the block is counted
    // once; the stop box counts the refused line apart, between the stop's
    // lines, with boxes or quiet. Nothing of the block is stored, and the
    // same file run again stores it once, the refused line alone counted.
    void hijaRefusadaEnTramoSinGuardar_data() { ConCajasYSilencioso(); }
    void hijaRefusadaEnTramoSinGuardar()
    {
        QFETCH(bool, silencioso);
        m_con->Ejecutar(QStringLiteral(
            "CREATE TRIGGER vrd_prueba_med BEFORE INSERT ON MEDICACION FOR EACH ROW "
            "IF NEW.Q_DOSIS = 2.5 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'dosis rechazada'; END IF"));
        // The test can return at several places, the first right after the stopped run, so the
        // trigger is dropped on leaving, whichever way. IF EXISTS keeps the drop from failing when
        // there is nothing to remove.
        const auto sinDisparador = qScopeGuard(
            [this] { QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER IF EXISTS vrd_prueba_med"))); });
        auto dosis = [](const char *d) { return Con(kMed, {{8, QString::fromLatin1(d)}}); };
        const QStringList f =
            Base() +
            Psi(kAmbPsi, {{QStringLiteral("MEDICACIONXAMBULATORIOPSI"), {dosis("1.5"), dosis("2.5"), dosis("4.5")}}});
        // With the visit at line e, the section's name is e + 1, dose 1.5 is e + 2, the refused
        // 2.5 is e + 3 and 4.5 is e + 4. The checks below are written from these three numbers.
        const qsizetype episodio = f.indexOf(kAmbPsi) + 1, refusada = f.indexOf(dosis("2.5")) + 1,
                        ultima = f.indexOf(dosis("4.5")) + 1;
        // CorrerParada() does not write the file, it imports what is at Ruta(). The text is put
        // together as Correr() does it, with CR LF after the last line too, so the run again reads
        // the same file.
        QVERIFY(prueba::EscribirAnsi(Ruta(), f.join(kCrLf) + kCrLf));
        Parada parada;
        CorrerParada(QStringLiteral("'Ambulatorios PSI'"), silencioso, parada);
        if (QTest::currentTestFailed())
            return;
        const auto &[log, cajaFinal, noGrabadas] = parada;
        // The boxes of the stopped run are already copied into parada; they are cleared so the
        // ones of the next run do not mix with them.
        m_guion->limpiar();
        // What the stop left, before the run again.
        const QString despues =
            Uno(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM AMBULATORIOPSI), '/', COUNT(*)) FROM MEDICACION"));
        // Run again: the block once, the refused line alone counted.
        HastaSoltarTurno();
        // The trigger is still there, so the dose 2.5 is refused again. That gives the last
        // expected count, one line not stored, and the doses 1.50 and 4.50 in the table.
        Correr(f, silencioso);
        m_guion->limpiar();
        // Checked only now, though read before the second run: both tables were empty after the
        // stop, the visit and the doses having gone with the lost COMMIT.
        QCOMPARE(despues, QStringLiteral("0/0"));
        QCOMPARE(Uno(kCuentaPsi), QStringLiteral("1"));
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(Q_DOSIS ORDER BY Q_DOSIS) FROM MEDICACION")),
                 QStringLiteral("1.50,4.50"));
        QCOMPARE(m_noGrabadas, qint64(1));
        // The refused line: once, with the server's words; never among the stop's.
        QVERIFY2(
            prueba::CuentaEntradas(log, QStringLiteral("[MEDICACIONXAMBULATORIOPSI]\r\nLinea %1: ").arg(refusada)) == 1,
            qPrintable(log));
        // The stop names three lines: the visit, the dose before the refused one (refusada - 1)
        // and the one after it. The section's name line is not among them, and the refused line
        // has its own entry.
        const QString lineas = QStringLiteral("Lineas %1, %2 y %3: ").arg(episodio).arg(refusada - 1).arg(ultima);
        QVERIFY2(prueba::CuentaEntradas(log, QStringLiteral("[IMPORTACION DETENIDA]\r\n") + lineas) == 1,
                 qPrintable(lineas + QStringLiteral(" / ") + log));
        // The three lines sent together and the refused one. In the box the refused line is the "1
        // línea" told apart, between the visit and the last dose.
        QCOMPARE(noGrabadas, qint64(4));
        QVERIFY2(cajaFinal.contains(QStringLiteral("Entre la línea %1 y la %2, 1 línea no se grabó (vea el log).")
                                        .arg(episodio)
                                        .arg(ultima)),
                 qPrintable(cajaFinal));
    }

    // A chunk of episode rows whose COMMIT never reaches the server (known
    // not stored), one episode line quoted and holding a line break in its
    // observations, so the episode takes two lines: the first block's
    // episode (a second block follows), or the last block's, the file's last
    // record. Every line of the blocks' records is named in the log once
    // (among the stop's lines), none of them as not read, and the clerk's
    // last box says where the run stopped. Nothing of the blocks is stored;
    // run again, both are stored once.
    void episodioDeDosLineasEnTramoSinGuardar_data()
    {
        QTest::addColumn<bool>("ultimo"); // the two-line episode is the file's last record
        QTest::newRow("primer bloque") << false;
        QTest::newRow("ultimo bloque") << true;
    }
    void episodioDeDosLineasEnTramoSinGuardar()
    {
        QFETCH(bool, ultimo);
        auto dosis = [](const char *d) { return Con(kMed, {{8, QString::fromLatin1(d)}}); };
        // The quotes go round the whole record, and the line break is inside its last field. In
        // the list it is one element, in the file two lines, so after it the file's line numbers
        // run one ahead of the list's.
        const QString doble = QStringLiteral("\"") + Con(kAmbPsi, {{18, "ob\r\ns"}}) + QStringLiteral("\"");
        // Another date, so the second block is another visit and not a repeat of the first.
        const QString otro = Con(kAmbPsi, {{8, "02/01/2020"}});
        const QStringList f =
            ultimo ? Base() + Psi(otro, {{QStringLiteral("MEDICACIONXAMBULATORIOPSI"), {dosis("1.5"), dosis("2.5")}}}) +
                         Psi(doble)
                   : Base() + Psi(doble, {{QStringLiteral("MEDICACIONXAMBULATORIOPSI"), {dosis("1.5"), dosis("2.5")}}}) +
                         Psi(otro, {{QStringLiteral("MEDICACIONXAMBULATORIOPSI"), {dosis("4.5")}}});
        // In the second case the two-line visit has no child lines, so its block is name, visit
        // and FIN, and the visit is the last element but one. In the first case it is found by its
        // text.
        const qsizetype dobleEn = ultimo ? f.size() - 2 : f.indexOf(doble);
        const qint64 episodio = dobleEn + 1;
        const qint64 total = prueba::LineasDe(f.join(kCrLf) + kCrLf);
        // Makes sure of what the numbers below rest on: exactly one element takes two lines.
        QCOMPARE(total, qint64(f.size() + 1));
        QVERIFY(prueba::EscribirAnsi(Ruta(), f.join(kCrLf) + kCrLf));
        Parada parada;
        // Run with boxes, because the last one is checked for where the import ended.
        CorrerParada(QStringLiteral("'Ambulatorios PSI'"), false, parada);
        if (QTest::currentTestFailed())
            return;
        const QString &log = parada.log, &cajaFinal = parada.cajaFinal;
        m_guion->limpiar();
        const QString despues = Uno(kCuentaPsi);
        HastaSoltarTurno();
        Correr(f);
        m_guion->limpiar();
        QCOMPARE(despues, QStringLiteral("0"));
        QCOMPARE(Uno(kCuentaPsi), QStringLiteral("2"));
        QVERIFY2(cajaFinal.contains(QStringLiteral("La importación terminó")), qPrintable(cajaFinal));
        // The lines of the blocks' records (a section's name line goes with
        // the records around it): the episode's two, then one each.
        QList<qint64> registros;
        // Elements before the two-line one are at line k + 1, later ones at k + 2. For the
        // two-line element itself the loop gives its second line: at index 40 it gives 42, and its
        // first line, 41, is put in front of it right after the loop. Names and FIN lines have no
        // semicolon and are skipped.
        for (qsizetype k = f.indexOf(ultimo ? otro : doble); k < f.size(); ++k)
            if (f.at(k).contains(QLatin1Char(';')))
                registros << (k < dobleEn ? k + 1 : k + 2);
        registros.insert(registros.indexOf(episodio + 1), episodio);
        // For each line number, how many entries of the log name it, ranges and lists included. A
        // line that is not named has the value 0 and is reported like one named twice.
        const QMap<qint64, int> veces = prueba::LineasNombradas(log);
        QStringList mal;
        for (const qint64 l : std::as_const(registros))
            if (veces.value(l) != 1)
                mal << QStringLiteral("%1 (%2)").arg(l).arg(veces.value(l));
        QVERIFY2(mal.isEmpty(), qPrintable(QStringLiteral("lines not named once: ") + mal.join(", ") + "\n" + log));
        // A line a sent record holds is never named as not read.
        static const QRegularExpression noLeidas(QStringLiteral("\\[LINEAS NO LEIDAS\\]\r\n[^\\[]*?la(?:s)? lineas? (\\d+)"));
        // Takes the first line number of a "LINEAS NO LEIDAS" entry, if there is one. It must lie
        // after the last record's line: the second line of the two-line visit was read and sent,
        // so it may not be told as not read.
        const auto m = noLeidas.match(log);
        QVERIFY2(!m.hasMatch() || m.captured(1).toLongLong() > registros.constLast(), qPrintable(log));
    }

    // The transfers' chunk loses its COMMIT on the way (known not stored),
    // the file in CR LF, its middle record plain or quoted and holding a line
    // break. The run ends there and the clerk's last box says where; no stage
    // failure is told; every line of the transfers is named in the log once.
    // Run again, the three transfers are stored once.
    void paradaEnTraslados_data()
    {
        QTest::addColumn<bool>("doble"); // the middle transfer takes two lines
        QTest::newRow("CR LF") << false;
        QTest::newRow("registro de dos lineas") << true;
    }
    void paradaEnTraslados()
    {
        QFETCH(bool, doble);
        // Field 16 is free text, so the line break changes no look-up; the hour 09:00 keeps this
        // transfer apart from the ones before and after it, 08:00 and 10:00.
        const QString medio = doble ? QStringLiteral("\"") + Con(kTras, {{10, "09:00"}, {16, "a\r\nb"}}) +
                                          QStringLiteral("\"")
                                    : Con(kTras, {{10, "09:00"}});
        const QStringList f =
            Base() + Bloque(QStringLiteral("AMBULATORIO"), kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb}}}) +
            QStringList{"TRASLADO", kTras, medio, Con(kTras, {{10, "10:00"}})};
        // The position of the name line plus one is its number, plus two that of the first
        // transfer. The name line is left out of the check below.
        const qint64 primera = f.indexOf(QStringLiteral("TRASLADO")) + 2;
        const qint64 total = prueba::LineasDe(f.join(kCrLf) + kCrLf);
        QVERIFY(prueba::EscribirAnsi(Ruta(), f.join(kCrLf) + kCrLf));
        Parada parada;
        CorrerParada(QStringLiteral("'Traslados'"), false, parada);
        if (QTest::currentTestFailed())
            return;
        const QString &log = parada.log, &cajaFinal = parada.cajaFinal;
        m_guion->limpiar();
        const QString despues = Uno(QStringLiteral("SELECT COUNT(*) FROM TRASLADO"));
        HastaSoltarTurno();
        Correr(f);
        m_guion->limpiar();
        // No transfer stayed after the lost COMMIT. The run again stores all three, and the visit
        // before them, committed in its own stage, is then found as existing.
        QCOMPARE(despues, QStringLiteral("0"));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM TRASLADO")), QStringLiteral("3"));
        QVERIFY2(cajaFinal.contains(QStringLiteral("La importación terminó")), qPrintable(cajaFinal));
        // The entry for a general error would mean that the cut was told as a failure of the
        // stage, besides the stop itself.
        QVERIFY2(!log.contains(QLatin1String("ERROR GENERAL")), qPrintable(log));
        const QMap<qint64, int> veces = prueba::LineasNombradas(log);
        QStringList mal;
        // The transfers are the last section and have no closing line, so they fill the file from
        // primera to its end: three lines, or four with the quoted record. No conversion from list
        // positions is needed, as both lines of that record must be named.
        for (qint64 l = primera; l <= total; ++l)
            if (veces.value(l) != 1)
                mal << QStringLiteral("%1 (%2)").arg(l).arg(veces.value(l));
        QVERIFY2(mal.isEmpty(), qPrintable(QStringLiteral("lines not named once: ") + mal.join(", ") + "\n" + log));
    }

    // Medication records that wait end as they would have one by one, over
    // chunk commits, episodes and stages: the kept ones under consecutive
    // keys from the first, each with its link; each refused one (row, link,
    // a value that does not convert, a duplicate row or link, a value too
    // long) with its entry and box in file order (no box for a value that
    // does not convert, nor for a key met stored, in any mode).
    void medicacionComoUnaAUna_data() { ConCajasYSilencioso(); }
    void medicacionComoUnaAUna()
    {
        QFETCH(bool, silencioso);
        // Two refusals of different kinds on the row itself: 2.5 with an error of its own, 6.5
        // with the number 1062, which the server uses for a repeated key. The import treats the
        // second as something already stored and shows no box.
        m_con->Ejecutar(QStringLiteral(
            "CREATE TRIGGER vrd_prueba_med BEFORE INSERT ON MEDICACION FOR EACH ROW "
            "IF NEW.Q_DOSIS = 2.5 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'dosis rechazada'; "
            "ELSEIF NEW.Q_DOSIS = 6.5 THEN SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO = 1062, MESSAGE_TEXT = 'fila repetida'; END IF"));
        // The same trigger for both link tables, 3.5 and 7.5 being the counterparts of 2.5 and 6.5
        // on the row. The name ends in the table's name, which the DROP further down repeats.
        for (const char *t : {"MEDICACIONXAMBULATORIOPSI", "MEDICACIONXINTERNACIONPSI"})
            m_con->Ejecutar(
                QStringLiteral(
                    "CREATE TRIGGER vrd_prueba_%1 BEFORE INSERT ON %1 FOR EACH ROW BEGIN "
                    "DECLARE d DECIMAL(10,2); SET d = (SELECT Q_DOSIS FROM MEDICACION WHERE C_MEDICACION = NEW.C_MEDICACION); "
                    "IF d = 3.5 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'enlace rechazado'; "
                    "ELSEIF d = 7.5 THEN SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO = 1062, MESSAGE_TEXT = 'enlace repetido'; END IF; END")
                    .arg(QLatin1String(t)));
        struct Med {
            QString linea, bloque, dosis, texto, motivo; // motivo empty: kept
        };
        QList<Med> meds;
        // Works out from the dose or the text what is to happen with the record, by the same rules
        // as the triggers and the column's type and length. The motive is empty for a record that
        // must be kept, and the checks below are all derived from it.
        const auto med = [&](const QString &bloque, const QString &dosis, const QString &texto = QString()) {
            QString motivo;
            if (dosis == "2.5")
                motivo = "dosis rechazada";
            else if (dosis == "3.5")
                motivo = "enlace rechazado";
            else if (dosis == "abc")
                motivo = "no se puede convertir";
            else if (dosis == "6.5" || dosis == "7.5") // refused, never with a box
                motivo = "repetida";
            else if (texto.size() > 20)
                motivo = "Data too long";
            // The hour is the record's position in minutes, 00:00, 00:01 and so on, which makes
            // every line different: there are 1113 records, fewer than the 1440 minutes of a day.
            // The entries are looked for by their whole line, so two equal lines would make the
            // search ambiguous.
            const QString hora = QStringLiteral("%1:%2")
                                     .arg(meds.size() / 60 % 24, 2, 10, QLatin1Char('0'))
                                     .arg(meds.size() % 60, 2, 10, QLatin1Char('0'));
            meds << Med{Con(kMed, {{6, texto}, {8, dosis}, {10, hora}}), bloque, dosis, texto, motivo};
        };
        // Refusals on both sides of the chunk commits at 500 and 1000 records.
        for (int i = 0; i < 1100; ++i)
            med("A", (i >= 497 && i <= 501) || i == 1099 ? "2.5"
                     : i >= 996 && i <= 1001             ? "3.5"
                     : i == 502                          ? "abc"
                                                         : QStringLiteral("1.%1").arg(i % 10));
        for (const char *d : {"1.5", "7.5", "6.5", "abc", "2.5", "4.5"})
            med("A", d);
        // Quotes, a percent sign and a backslash must come back as written, while 10000 characters
        // are more than the column takes and the server refuses them. The field is 6, which ends
        // in VCH_CODPRESTACION.
        for (const QString &t :
             {QStringLiteral("' OR '1'='1"), QString(10000, QLatin1Char('x')), QStringLiteral("\u00a4\u00d1\\%_null")})
            med("B", "1.5", t);
        for (const char *d : {"3.5", "8.5", "2.5", "9.5"})
            med("I", d);
        const QString A = QStringLiteral("AMBULATORIOPSI"), M = QStringLiteral("MEDICACIONXAMBULATORIOPSI");
        const auto lineas = [&](const QString &bloque) {
            QStringList l;
            for (const Med &m : std::as_const(meds))
                if (m.bloque == bloque)
                    l << m.linea;
            return l;
        };
        // Visit A with its records, a visit with a field too many, visit B and a psychiatric stay.
        // The waiting records therefore cross a chunk's end, a refused episode, another episode
        // and another stage.
        QStringList f = Base() + Bloque(A, kAmbPsi, {{M, lineas("A")}});
        f << Bloque(A, Mas(kAmbPsi));
        f << Bloque(A, Con(kAmbPsi, {{8, "11/04/2026"}}), {{M, lineas("B")}});
        f << Bloque("INTERNACIONPSI", kIntPsi, {{"MEDICACIONXINTERNACIONPSI", lineas("I")}});
        const auto fin = Correr(f, silencioso);
        ComoUnoAUno(f, silencioso);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DROP TRIGGER vrd_prueba_med; DROP TRIGGER vrd_prueba_MEDICACIONXAMBULATORIOPSI; "
                           "DROP TRIGGER vrd_prueba_MEDICACIONXINTERNACIONPSI")));
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);

        // What must be stored and what must fail, both built by walking the records in file order.
        // Of the 1113 records 20 are refused: 13 of the first 1100, 4 of the six after them, the
        // long text of block B and 2 of the stay.
        QStringList filas, fallos;
        for (const Med &m : std::as_const(meds)) {
            if (!m.motivo.isEmpty()) {
                fallos << m.motivo;
                continue;
            }
            // The key is the number of rows kept so far plus one, so a refused record leaves no
            // gap. Text and block go in with a single arg call: a percent sign in the text is then
            // not taken for another mark.
            filas << QStringLiteral("%1:%2:%3:%4")
                         .arg(filas.size() + 1)
                         .arg(m.dosis.toDouble(), 0, 'f', 2)
                         .arg(m.texto, m.bloque);
        }
        // The block is recovered from the links: the visit with the lowest key is A, another visit
        // B, a stay I. A '-' would be a medication that no episode claims.
        QCOMPARE(
            Uno("SELECT GROUP_CONCAT(CONCAT_WS(':', M.C_MEDICACION, M.Q_DOSIS, IFNULL(M.VCH_CODPRESTACION, ''), "
                "CASE WHEN A.C_AMBULATORIO = (SELECT MIN(C_AMBULATORIO) FROM AMBULATORIOPSI) THEN 'A' "
                "WHEN A.C_AMBULATORIO IS NOT NULL THEN 'B' WHEN I.C_INTERNACION IS NOT NULL THEN 'I' ELSE '-' END) "
                "ORDER BY M.C_MEDICACION SEPARATOR '|') FROM MEDICACION M "
                "LEFT JOIN MEDICACIONXAMBULATORIOPSI A ON A.C_MEDICACION = M.C_MEDICACION "
                "LEFT JOIN MEDICACIONXINTERNACIONPSI I ON I.C_MEDICACION = M.C_MEDICACION"),
            filas.join(QLatin1Char('|')));
        // As many links as medications kept. With the query before it, this also rules out a link
        // that points to no medication.
        QCOMPARE(
            Uno("SELECT (SELECT COUNT(*) FROM MEDICACIONXAMBULATORIOPSI) + (SELECT COUNT(*) FROM MEDICACIONXINTERNACIONPSI)"),
            QString::number(filas.size()));
        // Entries in file order, the bad episode's between its neighbours'.
        qsizetype desde = 0;
        // Follows the log once from start to end: each search begins where the last one ended, so
        // an entry that is present but out of order is not found and fails the test.
        for (const Med &m : std::as_const(meds)) {
            if (m.motivo.isEmpty())
                continue;
            // Only one record of block B is refused. Before it, the entry of the visit with 20
            // fields must appear, after all those of block A.
            if (m.bloque == "B" && desde >= 0) {
                desde = prueba::PosicionEntrada(
                    m_log, "[AMBULATORIOPSI]\r\nCabecera Incorrecta (20 campos, se esperan 19)\r\n", desde);
                QVERIFY2(desde > 0, qPrintable(m_log));
            }
            const QString titulo = m.bloque == "I" ? "[MEDICACIONXINTERNACIONPSI]" : "[MEDICACIONXAMBULATORIOPSI]";
            // The entry says why: a value its column does not take, named with
            // its column, or the server's own words.
            const QString causa =
                m.dosis == "abc"
                    ? QStringLiteral(" (El valor \"abc\" no se puede convertir al tipo de la columna Q_DOSIS)")
                : m.motivo == "Data too long" ? QStringLiteral(" ([MariaDB 1406] Data too long for column 'VCH_CODPRESTACION' at row 1)")
                : m.dosis == "2.5"            ? QStringLiteral(" ([MariaDB 1644] dosis rechazada)")
                : m.dosis == "3.5"            ? QStringLiteral(" ([MariaDB 1644] enlace rechazado)")
                : m.dosis == "6.5"            ? QStringLiteral(" ([MariaDB 1062] fila repetida)")
                                              : QStringLiteral(" ([MariaDB 1062] enlace repetido)");
            desde = prueba::PosicionEntrada(m_log,
                                            titulo + "\r\nOcurrio un error y no se pudo escribir en la DB" + causa +
                                                "\r\n" + m.linea + "\r\n",
                                            desde);
            QVERIFY2(desde > 0, qPrintable(m.linea.left(60) + "\n" + m_log.right(3000)));
        }
        // The walk above shows that each expected entry is there; the count shows that there are
        // no others.
        QCOMPARE(prueba::CuentaEntradas(m_log, "Ocurrio un error y no se pudo escribir en la DB"), fallos.size());
        if (silencioso) {
            QCOMPARE(m_guion->cantidad(), 1); // the end box
        } else {
            // A value its column cannot hold never reached the server: its
            // line is refused in the log alone, with no box mid-import; nor
            // does a key the server met stored show a box.
            fallos.removeAll(QStringLiteral("no se puede convertir"));
            fallos.removeAll(QStringLiteral("repetida"));
            // Of the 20 refused records, the two "abc" and the two repeated keys show no box,
            // which leaves 16 and the end box: 17. The boxes come in the order of the lines, so
            // the i-th must hold the i-th motive.
            QCOMPARE(m_guion->cantidad(), fallos.size() + 1);
            for (qsizetype i = 0; i < fallos.size(); ++i)
                QVERIFY2(m_guion->textos().at(i).contains(fallos.at(i)),
                         qPrintable(fallos.at(i) + "\n" + m_guion->textos().at(i)));
        }
    }

    // Quiet mode: a duplicate episode row is a failure, never a parent taken
    // as written, so no child hangs from a missing key.
    void silenciosoPadre()
    {
        // The trigger answers with the number of a repeated key although the table is empty. A run
        // that took 1062 for "already stored" would go on to write the diagnosis under a visit
        // that does not exist.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TRIGGER vrd_prueba_dup BEFORE INSERT ON AMBULATORIO FOR EACH ROW "
                           "SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO = 1062, MESSAGE_TEXT = 'Duplicate entry'")));
        const auto fin =
            Correr(Base() + Bloque("AMBULATORIO", kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb}}}), true);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER vrd_prueba_dup")));
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        // Neither the visit nor its diagnosis is there, and the entry shows the server's words in
        // the rejects log. Nothing is checked about boxes, as the run is quiet.
        QCOMPARE(Uno("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO"), QStringLiteral("0"));
        QVERIFY2(
            prueba::TieneEntrada(m_log, "[AMBULATORIO]\r\nOcurrio un error y no se pudo escribir en la DB ([MariaDB 1062] "
                                        "Duplicate entry)\r\n" +
                                            kAmb),
            qPrintable(m_log));
    }

private:
    // The rows of the tables above, in named groups.

    static void filasAfiliadosYPrestadores()
    {
        // A nickname between quotes before the rest of the name: the line is
        // refused whole, no piece of it is stored.
        const QString apodo = kApodo;
        // The line goes after Gomez in the AFILIADO section. One holder and one name are expected,
        // so the text after the closing quotes gave no second person. The entry here is written
        // out, since its line number stands at the end of the sentence and not in front.
        QStringList f = EnSeccion(Base(), "AFILIADO", {apodo});
        QTest::newRow("apodo entre comillas")
            << f << kAfiliados << "1|Gomez Ana"
            << QStringList{QStringLiteral(
                               "[AFILIADO]\r\nHay texto despues de las comillas que cierran el registro en la "
                               "linea %1\r\n")
                               .arg(f.indexOf(apodo) + 1) +
                           apodo}
            << QStringList{} << 1;

        // An individual provider whose professional is not there: no CUIT,
        // no provider, named at its line; its point of care after it too.
        const QString cuitSinProf = Cuit("2070000005");
        const QString sinProf = Prestador(cuitSinProf, "1", "P9", "9999");
        const QString bocaSinProf = Campos(12, {{1, cuitSinProf}, {4, "3"}, {5, "1"}, {6, "Calle"}, {7, "1"}});
        // Two lines in two sections: the provider and a point of care that depends on it. The
        // counts 2|2|1|2 are those of Base() alone, with no CUIT left over from the refused
        // provider.
        f = EnSeccion(EnSeccion(Base(), "PRESTADOR", {sinProf}), "BOCA_ATENCION", {bocaSinProf});
        QTest::newRow("prestador sin su profesional")
            << f
            << "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CUIT), (SELECT COUNT(*) FROM PRESTADOR), (SELECT COUNT(*) "
               "FROM PRESTADOR_INDIVIDUAL), (SELECT COUNT(*) FROM BOCA_ATENCION))"
            << "2|2|1|2"
            << QStringList{Entrada("PRESTADOR INDIVIDUAL", f, sinProf,
                                   "No se encontro la Matricula Nacional: 9999 relacionada con el Profesional (campo "
                                   "3: \"9999\")\r\n" +
                                       sinProf),
                           Entrada("BOCA_ATENCION", f, bocaSinProf,
                                   "No se ha encontrado el tipo de prestador en la DB (campo 2: \"" + cuitSinProf +
                                       "\")\r\n" + bocaSinProf)}
            << QStringList{} << 2;
    }

    static void filasEpisodiosRefusados()
    {
        // A refused episode: its detail lines are named with it.
        const QString visitas =
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM AMBULATORIO), (SELECT COUNT(*) FROM "
            "REL_DIAGNOSTICOSXAMBULATORIO), (SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIO))";
        const QString bocaAjena = Con(kAmb, {{6, "9"}});
        // Five lines, names included. With the refused visit they make the six that the end box
        // counts in this row, so the section names count as lines not stored.
        const QStringList hijas{"REL_DIAGNOSTICOSXAMBULATORIO", kDiagAmb, Con(kDiagAmb, {{5, "D2"}}),
                                "REL_PRACTICASREALIZADASXAMBULATORIO", kRealAmb};
        QStringList f = Base() + QStringList{"AMBULATORIO", bocaAjena} + hijas + QStringList{"FIN AMBULATORIO"};
        QTest::newRow("episodio rechazado")
            << f << visitas << "0|0|0"
            << QStringList{Entrada("AMBULATORIO", f, bocaAjena,
                                   "La boca de atencion no existe (campo 7: \"9\")\r\n" + bocaAjena),
                           DelBloque("AMBULATORIO", f.indexOf(bocaAjena) + 1, hijas, "fue rechazado")}
            << QStringList{} << 6;
        // A refused episode whose block holds a section and a block that other
        // stages read (a transfer, a stay): only the block's own lines are
        // named with the episode, each run of them in one entry; the transfer
        // and the stay are stored.
        const QStringList traslado{"TRASLADO", kTras}, estadia{"INTERNACION", kInt, "FIN INTERNACION"};
        const QStringList practica{"REL_PRACTICASREALIZADASXAMBULATORIO", kRealAmb};
        // The transfer and the stay stand in the middle of the visit's block and split its lines
        // in two runs, three lines before and two after, hence two entries. They count 1 + 3 + 2 =
        // 6, and the lines of the transfer and the stay are not among them.
        f = Base() + QStringList{"AMBULATORIO", bocaAjena} + hijas.mid(0, 3) + traslado + practica + estadia +
            QStringList{"FIN AMBULATORIO"};
        const qsizetype episodio = f.indexOf(bocaAjena) + 1;
        QTest::newRow("episodio rechazado con otras secciones dentro")
            << f
            << "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM AMBULATORIO), (SELECT COUNT(*) FROM "
               "REL_DIAGNOSTICOSXAMBULATORIO), (SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIO), (SELECT "
               "COUNT(*) FROM TRASLADO), (SELECT COUNT(*) FROM INTERNACION))"
            << "0|0|0|1|1"
            << QStringList{Entrada("AMBULATORIO", f, bocaAjena,
                                   "La boca de atencion no existe (campo 7: \"9\")\r\n" + bocaAjena),
                           DelBloque("AMBULATORIO", episodio, hijas.mid(0, 3), "fue rechazado"),
                           QStringLiteral("[AMBULATORIO]\r\nLineas %1 a %2: Las lineas del bloque no se importan: su "
                                          "episodio (linea %3) fue rechazado\r\n")
                                   .arg(f.indexOf(practica.first()) + 1)
                                   .arg(f.indexOf(practica.last()) + 1)
                                   .arg(episodio) +
                               practica.join(kCrLf)}
            << QStringList{} << 6;
        // The episode's own line refused by the reader: the block's first
        // line read is its first child section's name.
        const QString abierta = QLatin1Char('"') + kAmb;
        // The open quote spoils only its own line: the reader names it and goes on with the next.
        // The name of the diagnosis section then stands where the visit is expected and is refused
        // for having one field, and the four lines after it go with it: 1 + 1 + 4 = 6.
        f = Base() + QStringList{"AMBULATORIO", abierta} + hijas + QStringList{"FIN AMBULATORIO"};
        QTest::newRow("episodio con comilla sin cerrar")
            << f << visitas << "0|0|0"
            << QStringList{QStringLiteral("[AMBULATORIO]\r\nSe encontraron comillas sin cerrar en la linea %1\r\n")
                                   .arg(f.indexOf(abierta) + 1) +
                               abierta,
                           Entrada("AMBULATORIO", f, hijas.first(),
                                   "Cabecera Incorrecta (1 campos, se esperan 16)\r\n" + hijas.first()),
                           DelBloque("AMBULATORIO", f.indexOf(hijas.first()) + 1, hijas.mid(1), "fue rechazado")}
            << QStringList{} << 6;
        // An episode that exists: its lines go to the warnings with it. A
        // line its stored episode holds as the file gives it lost nothing;
        // one it does not (here another diagnosis) is not stored, and counts.
        const auto existente = [](qsizetype n) {
            // The entry for the visit met a second time, with the three fields that found it:
            // benefit, relation and date. It has no note of a difference because both visits are
            // the same line.
            return QStringLiteral("[AMBULATORIO]\r\nLinea %1: El ambulatorio Ya Existe. (campo 15: \"600000000001\", "
                                  "campo 16: \"00\", campo 9: \"10/04/2026\")\r\n")
                       .arg(n) +
                   kAmb;
        };
        f = Base() + Bloque("AMBULATORIO", kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb}}});
        f += Bloque("AMBULATORIO", kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb}}});
        // The line of the second visit, the last one with that text. Its two child lines follow it
        // and are named together, and the count stays at 0 since the stored visit has the same
        // diagnosis.
        qsizetype n = f.lastIndexOf(kAmb) + 1;
        QTest::newRow("episodio que ya existe")
            << f << visitas << "1|1|0" << QStringList{}
            << QStringList{existente(n),
                           DelBloque("AMBULATORIO", n, {"REL_DIAGNOSTICOSXAMBULATORIO", kDiagAmb}, "ya existe")}
            << 0;
        const QString otroDiag = Con(kDiagAmb, {{5, "D2"}});
        f = Base() + Bloque("AMBULATORIO", kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb}}});
        // Below the second visit at line n come the section's name (n + 1), the diagnosis that is
        // stored (n + 2) and the new one (n + 3). Only the last says something the stored visit
        // lacks, so it gets an entry of its own and the count is 1.
        f += Bloque("AMBULATORIO", kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {kDiagAmb, otroDiag}}});
        n = f.lastIndexOf(kAmb) + 1;
        QTest::newRow("episodio que ya existe con otra linea")
            << f << visitas << "1|1|0" << QStringList{}
            << QStringList{existente(n),
                           DelBloque("AMBULATORIO", n, {"REL_DIAGNOSTICOSXAMBULATORIO", kDiagAmb}, "ya existe"),
                           QStringLiteral(
                               "[AMBULATORIO]\r\nLinea %1: Las lineas del bloque no se importan: su episodio "
                               "(linea %2) ya existe, y lo guardado no es lo que dan estas lineas\r\n")
                                   .arg(n + 3)
                                   .arg(n) +
                               otroDiag}
            << 1;
    }

    static void filasHijasYValores()
    {
        // A child line whose key an earlier line of the block stored: no
        // box, named at its line in the warnings, counted only when it
        // gives another value than the stored row holds.
        const QString otraCantidad = Con(kRealIntPsi, {{9, "2"}});
        // The first line is stored, the second repeats it, and the third has the same key with
        // quantity 2. The key holds stay, practice and date but not the quantity, so both later
        // lines meet the stored row.
        QStringList f = Base() + Bloque("INTERNACIONPSI", kIntPsi,
                            {{"REL_PRACTICASREALIZADASXINTERNACIONPSI", {kRealIntPsi, kRealIntPsi, otraCantidad}}});
        qsizetype n = f.lastIndexOf(kRealIntPsi) + 1;
        // The server's own message with the key's values, the first being the key of the only
        // stay. It is the same for both repeats, as they carry the same key.
        const QString duplicada =
            QStringLiteral("[MariaDB 1062] Duplicate entry '1-1-P1-2026-04-10 00:00:00' for key 'PRIMARY'");
        QTest::newRow("practica repetida en el bloque")
            << f
            << "SELECT CONCAT_WS('|', COUNT(*), GROUP_CONCAT(q_cantidad)) FROM REL_PRACTICASREALIZADASXINTERNACIONPSI"
            << "1|1" << QStringList{}
            << QStringList{QStringLiteral("[REL_PRACTICASREALIZADASXINTERNACIONPSI]\r\nLinea %1: Ya existe un registro "
                                          "con esa clave (%2)\r\n")
                                   .arg(n)
                                   .arg(duplicada) +
                               kRealIntPsi,
                           QStringLiteral("[REL_PRACTICASREALIZADASXINTERNACIONPSI]\r\nLinea %1: Ya existe un registro "
                                          "con esa clave (%2) (difiere de lo guardado: q_cantidad \"2\" (guardado "
                                          "\"1\"))\r\n")
                                   .arg(n + 1)
                                   .arg(duplicada) +
                               otraCantidad}
            << 1;

        // A requested practice the visit gives again: named at its line,
        // counted only when it gives another quantity than the stored one.
        const QString otraSol = Con(kSolAmb, {{7, "5"}});
        // The stored quantity is 2, from the first line; the second gives 2 again and the third
        // gives 5. Both repeats are named in the rejects log, but only the third counts as not
        // stored.
        f = Base() +
            Bloque("AMBULATORIO", kAmb, {{"REL_PRACTICASSOLICITADASXAMBULATORIO", {kSolAmb, kSolAmb, otraSol}}});
        n = f.lastIndexOf(kSolAmb) + 1;
        QTest::newRow("practica solicitada repetida")
            << f
            << "SELECT CONCAT_WS('|', COUNT(*), GROUP_CONCAT(q_cantidad)) FROM REL_PRACTICASSOLICITADASXAMBULATORIO"
            << "1|2"
            << QStringList{QStringLiteral("[REL_PRACTICASSOLICITADASXAMBULATORIO]\r\nLinea %1: La practica ya existe. "
                                          "(campo 5: \"1\", campo 6: \"P1\")")
                                   .arg(n) +
                               kSolAmb,
                           QStringLiteral("[REL_PRACTICASSOLICITADASXAMBULATORIO]\r\nLinea %1: La practica ya existe. "
                                          "(campo 5: \"1\", campo 6: \"P1\") (difiere de lo guardado: q_cantidad "
                                          "\"5\" (guardado \"2\"))")
                                   .arg(n + 1) +
                               otraSol}
            << QStringList{} << 1;

        // An hour that is no hour (letters, a sign) is refused at its line,
        // naming its field and value: a stay's, an area's, a medication's,
        // a psychiatric stay's, a transfer's (entries in the stages' order).
        const QString ingresoLetras = Con(kInt, {{18, "ab:cd"}});
        const QString ingresoNegativo = Con(kIntPsi, {{19, "-1:30"}});
        const QString medNegativa = Con(kMed, {{10, "-1:30"}});
        const QString areaLetras = Con(kArea, {{6, "ab:cd"}});
        const QString trasLetras = Con(kTras, {{10, "ab:cd"}});
        // The file gives the medication before the areas and the psychiatric stay before the
        // second stay, and the log is still expected in the order of the stages: stay, area,
        // medication, psychiatric stay, transfer. The good stay is stored and its two child lines
        // are not, so the counts are 1|0|0|0|0.
        f = Base() + Bloque("INTERNACION", ingresoLetras) + Bloque("INTERNACIONPSI", ingresoNegativo) +
            Bloque("INTERNACION", kInt,
                   {{"MEDICACIONXINTERNACION", {medNegativa}}, {"DIA_ESTADIA_INTERNACION", {areaLetras}}}) +
            QStringList{"TRASLADO", trasLetras};
        QTest::newRow("horas que no son horas")
            << f
            << "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM INTERNACION), (SELECT COUNT(*) FROM INTERNACIONPSI), "
               "(SELECT COUNT(*) FROM MEDICACIONXINTERNACION), (SELECT COUNT(*) FROM DIA_ESTADIA_INTERNACION), "
               "(SELECT COUNT(*) FROM TRASLADO))"
            << "1|0|0|0|0"
            << QStringList{Entrada("INTERNACION", f, ingresoLetras,
                                   "La hora de Ingreso es invalida (campo 19: \"ab:cd\")\r\n" + ingresoLetras),
                           Entrada("DIA_ESTADIA_INTERNACION", f, areaLetras,
                                   "La hora de Ingreso es invalida (campo 7: \"ab:cd\")\r\n" + areaLetras),
                           Entrada("MEDICACIONXINTERNACION", f, medNegativa,
                                   "La hora de medicacion es invalida (campo 11: \"-1:30\")\r\n" + medNegativa),
                           Entrada("INTERNACIONPSI", f, ingresoNegativo,
                                   "La hora de Ingreso es invalida (campo 20: \"-1:30\")\r\n" + ingresoNegativo),
                           Entrada("TRASLADO", f, trasLetras,
                                   "Problema con Horas INVALIDAS: (campo 11: \"ab:cd\")\r\n" + trasLetras)}
            << QStringList{} << 5;

        // A decimal with more places than its column's scale, or more whole
        // digits than it holds, is refused at its line, naming the value and
        // the column; one that fits is stored as written.
        const QString dosis = Con(kMed, {{8, "0.3333333333"}});
        // Nine whole digits where the column holds eight. The distance of the transfer,
        // 99999999.99, has just eight and two and must be stored unchanged, which marks the limit
        // from the other side.
        const QString dosisGrande = Con(kMed, {{8, "123456789.5"}, {10, "10:00"}});
        const QString km = Con(kTras, {{23, "99999999.99"}});
        // With no medication stored GROUP_CONCAT gives NULL and CONCAT_WS leaves it out, so the
        // expected answer has two parts and not three: no links, and the distance.
        f = Base() + Bloque("INTERNACION", kInt, {{"MEDICACIONXINTERNACION", {dosis, dosisGrande}}}) +
            QStringList{"TRASLADO", km};
        QTest::newRow("decimales")
            << f
            << "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(Q_DOSIS) FROM MEDICACION), (SELECT COUNT(*) FROM "
               "MEDICACIONXINTERNACION), (SELECT n_km_recorridos FROM TRASLADO))"
            << "0|99999999.99"
            << QStringList{Entrada("MEDICACIONXINTERNACION", f, dosis,
                                   "Ocurrio un error y no se pudo escribir en la DB (El valor \"0.3333333333\" no se "
                                   "puede convertir al tipo de la columna Q_DOSIS: tiene mas de 2 decimales)\r\n" +
                                       dosis),
                           Entrada("MEDICACIONXINTERNACION", f, dosisGrande,
                                   "Ocurrio un error y no se pudo escribir en la DB (El valor \"123456789.5\" no se "
                                   "puede convertir al tipo de la columna Q_DOSIS: tiene mas de 8 cifras enteras)\r\n" +
                                       dosisGrande)}
            << QStringList{} << 2;

        // A CUIT written without its dashes is stored as the program stores
        // every CUIT, and the later lines that write it with them find it.
        const QString cuitConGuiones = Cuit("2070000006");
        const QString cuitSinGuiones = QString(cuitConGuiones).remove(QLatin1Char('-'));
        const QString institucion = Prestador(cuitSinGuiones, "2", "P6", QString());
        const QString bocaConGuiones = Campos(12, {{1, cuitConGuiones}, {4, "4"}, {5, "1"}, {6, "Calle"}, {7, "1"}});
        const QString enRed = Campos(6, {{0, kCuitRed}, {1, cuitConGuiones}});
        // The institution's line writes the CUIT without dashes; the point of care and the
        // network's member write it with them. Both are stored only if the provider was found, so
        // the answer ends in 1|1. The LIKE in the query would match either form, and the answer
        // shows which one was stored.
        f = EnSeccion(EnSeccion(Base(), "PRESTADOR", {institucion}), "BOCA_ATENCION", {bocaConGuiones}) +
            QStringList{"REL_PRESTADORESXRED", enRed};
        QTest::newRow("cuit sin guiones")
            << f
            << "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(D_NRO_CUIT) FROM CUIT WHERE D_NRO_CUIT LIKE '20%70000006%'), "
               "(SELECT COUNT(*) FROM BOCA_ATENCION WHERE C_BOCA_ATENCION = 4), (SELECT COUNT(*) FROM "
               "REL_PRESTADORESXRED))"
            << cuitConGuiones + "|1|1" << QStringList{} << QStringList{} << 0;

        // A network named as its own member when no network provider has its CUIT.
        const QString kCuitRed2 = Cuit("3070000009");
        const QString red2 = Campos(
            13, {{0, kCuitRed2}, {3, "0"}, {4, "RED2"}, {5, "Red"}, {7, "Calle"}, {8, "1"}, {11, "1000"}, {12, "5"}});
        const QString propia = Campos(6, {{0, kCuitRed2}, {1, kCuitRed2}});
        // The network exists in RED, but no PRESTADOR line gives its CUIT, and a member has to be
        // a provider. The network is stored, the relation is not: 2|0.
        f = EnSeccion(Base(), "RED", {red2}) + QStringList{"REL_PRESTADORESXRED", propia};
        QTest::newRow("red como su propio miembro")
            << f << "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM RED), (SELECT COUNT(*) FROM REL_PRESTADORESXRED))"
            << "2|0"
            << QStringList{Entrada("REL_PRESTADORESXRED", f, propia,
                                   "No se ha encontrado el CUIT en ningun tipo de prestador: (campo 2: \"" + kCuitRed2 +
                                       "\")\r\n" + propia)}
            << QStringList{} << 1;
    }

    static void filasAmbulatorio()
    {
        // ---- ambulatory visits
        QTest::newRow("amb solo episodio")
            << Amb(kAmb)
            << "SELECT CONCAT_WS('|', IFNULL(id_red,'N'), IFNULL(id_modalidad_presta,'N'), IFNULL(n_nro_orden,'N'), "
               "c_profesional = (SELECT MIN(c_profesional) FROM PROFESIONAL WHERE n_matricula_nac='1111'), vch_dato_aux1, n_activo) FROM AMBULATORIO"
            << "N|N|N|1|x|1" << QStringList{"-[AMBULATORIO]"} << "";
        // The entry names both counts and shows the line as it came. Together with the 17 fields
        // of the next row it covers one too few and one too many.
        QTest::newRow("amb 15 campos") << Amb(Menos(kAmb)) << kCuentaAmb << "0"
                                       << QStringList{kRechazoAmb + "Cabecera Incorrecta (15 campos, se esperan 16)\r\n" +
                                                      Menos(kAmb)}
                                       << "";
        QTest::newRow("amb 17 campos") << Amb(Mas(kAmb)) << kCuentaAmb << "0" << QStringList{kRechazoAmb + "Cabecera Incorrecta"}
                                       << "";
        // Field 1 must be empty, and any text in it refuses the visit. The next row does the same
        // for field 3, where "0" is right and "00" is not: the value is compared as text.
        QTest::newRow("amb [1] lleno") << Amb(Con(kAmb, {{1, "x"}})) << kCuentaAmb << "0"
                                       << QStringList{kRechazoAmb + "Se encontraron campos con desbordamiento!"} << "";
        QTest::newRow("amb [3] 00") << Amb(Con(kAmb, {{3, "00"}})) << kCuentaAmb << "0"
                                    << QStringList{kRechazoAmb + "Se encontraron campos con desbordamiento!"} << "";
        QTest::newRow("amb [0] vacio") << Amb(Con(kAmb, {{0, ""}})) << "SELECT IFNULL(id_red,'N') FROM AMBULATORIO"
                                       << "N" << QStringList{} << "";
        // A single character is taken as no network at all, and the visit is stored with NULL.
        // Psychiatric visits and transfers refuse the same value.
        QTest::newRow("amb [0] de un caracter")
            << Amb(Con(kAmb, {{0, "x"}})) << "SELECT IFNULL(id_red,'N') FROM AMBULATORIO"
            << "N" << QStringList{} << "";
        // A CUIT that exists but belongs to no network also leaves the field NULL, while one that
        // is not in the database at all refuses the visit, as the row "amb CUIT desconocido"
        // shows.
        QTest::newRow("amb CUIT sin red")
            << Amb(Con(kAmb, {{0, kCuitInd}})) << "SELECT IFNULL(id_red,'N') FROM AMBULATORIO"
            << "N" << QStringList{} << "";
        QTest::newRow("amb CUIT de red") << Amb(Con(kAmb, {{0, kCuitRed}}))
                                         << "SELECT id_red = (SELECT MAX(id_red) FROM RED) FROM AMBULATORIO"
                                         << "1" << QStringList{} << "";
        QTest::newRow("amb CUIT desconocido")
            << Amb(Con(kAmb, {{0, Cuit("2099999998")}})) << kCuentaAmb << "0"
            << QStringList{kRechazoAmb + "El CUIT de RED no se ha encontrado en la DB "} << "";
        // An entry in the rejects log does not mean here that the visit was refused: the unknown
        // kind of attention is named and stored as given.
        QTest::newRow("amb tipo de atencion desconocido")
            << Amb(Con(kAmb, {{13, "9"}})) << "SELECT id_tipo_atencion FROM AMBULATORIO"
            << "9"
            << QStringList{kRechazoAmb + "El tipo de Atencion no es valido (campo 14: \"9\")\r\n" + Con(kAmb, {{13, "9"}})}
            << "";
        // An episode stored before is named with the fields that found it
        // and what its stored row holds otherwise.
        QTest::newRow("amb repetido en otra boca")
            << Amb(kAmb) + Amb(Con(kAmb, {{6, "2"}})) << kCuentaAmb << "1" << QStringList{}
            << "[AMBULATORIO]\r\nEl ambulatorio Ya Existe. (campo 15: \"" + kBen + "\", campo 16: \"00\", campo 9: \"" +
                   kFecha + "\") (difiere de lo guardado: c_boca_atencion \"2\" (guardado \"1\"))\r\n" +
                   Con(kAmb, {{6, "2"}});
        QTest::newRow("amb boca ajena") << Amb(Con(kAmb, {{6, "9"}})) << kCuentaAmb << "0"
                                        << QStringList{kRechazoAmb + "La boca de atencion no existe"} << "";
        QTest::newRow("amb matricula desconocida")
            << Amb(Con(kAmb, {{2, "9999"}})) << kCuentaAmb << "0"
            << QStringList{kRechazoAmb + "No se ha encontrado el Codigo de Profesional!"} << "";
        QTest::newRow("amb hija con [0] lleno")
            << Amb(kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {Con(kDiagAmb, {{0, "x"}}), kDiagAmb}}})
            << "SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO"
            << "1"
            << QStringList{"[DIAGNOSTICOSXAMBULATORIO]\r\nProblema con Valores Null (campo 1: \"x\")\r\n" +
                           Con(kDiagAmb, {{0, "x"}})}
            << "";
        // Four types, none of them stored. Entries are asked for only for 3, which the check
        // refuses, and 1.5, which passes the check and fails on the column.
        QTest::newRow("amb tipos de diagnostico")
            << Amb(kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO",
                           {Con(kDiagAmb, {{6, "0"}}), Con(kDiagAmb, {{6, "3"}}), Con(kDiagAmb, {{6, ""}}),
                            Con(kDiagAmb, {{6, "1.5"}})}}})
            << "SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO"
            << "0"
            << QStringList{"[DIAGNOSTICOSXAMBULATORIO]\r\nNo se ha podido reconocer el tipo de Diagnostico (campo 7: "
                           "\"3\")\r\n" +
                               Con(kDiagAmb, {{6, "3"}}),
                           // 1.5 passes the check; an integer column does not take it, and the entry says so.
                           "[DIAGNOSTICOSXAMBULATORIO]\r\nOcurrio un error y no se pudo escribir en la DB (El valor "
                           "\"1.5\" no se puede convertir al tipo de la columna m_tipo_diagnostico)\r\n" +
                               Con(kDiagAmb, {{6, "1.5"}})}
            << "";
        // The child line has one field too many, which is found when it is read, so the title is
        // the section's full name. The line's number stands inside the sentence, so the entry is
        // looked for in two pieces, before and after it.
        QTest::newRow("amb hija de otra cuenta")
            << Amb(kAmb, {{"REL_DIAGNOSTICOSXAMBULATORIO", {Mas(kDiagAmb)}}})
            << "SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO"
            << "0"
            << QStringList{"[REL_DIAGNOSTICOSXAMBULATORIO]\r\nCantidad de campos incorrecta en la linea ",
                           "\r\n" + Mas(kDiagAmb) + "\r\n"}
            << "";
        QTest::newRow("amb solicitada alfanumerica dos veces")
            << Amb(kAmb,
                   {{"REL_PRACTICASSOLICITADASXAMBULATORIO", {Con(kSolAmb, {{5, "AB1"}}), Con(kSolAmb, {{5, "AB1"}})}}})
            << "SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXAMBULATORIO"
            << "1"
            << QStringList{"[REL_PRACTICASSOLICITADASXAMBULATORIO]\r\nLa practica ya existe. (campo 5: \"1\", campo 6: "
                           "\"AB1\")" +
                           Con(kSolAmb, {{5, "AB1"}})}
            << "";
        QTest::newRow("amb solicitada con 6 columnas")
            << Amb(kAmb, {{"REL_PRACTICASSOLICITADASXAMBULATORIO", {kSolAmb}}})
            << "SELECT CONCAT_WS('|', ni_codpresta, vch_codprestacion, f_fecha_practica, q_cantidad, n_activo) "
               "FROM REL_PRACTICASSOLICITADASXAMBULATORIO"
            << "1|P1|2026-04-10|2|1" << QStringList{"-REL_PRACTICASSOLICITADASXAMBULATORIO"} << "";
        // Modality 2 without an order, with order 0 and with order 5: only the last is stored. The
        // entry asked for is the one of order 0, to show that a zero counts as no order.
        QTest::newRow("amb modalidad 2 sin orden")
            << Amb(kAmb, {{"REL_PRACTICASREALIZADASXAMBULATORIO",
                           {Con(kRealAmb, {{8, "2"}}), Con(kRealAmb, {{8, "2"}, {9, "0"}}),
                            Con(kRealAmb, {{8, "2"}, {9, "5"}})}}})
            << "SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIO"
            << "1"
            << QStringList{"[REL_PRACTICASREALIZADASXAMBULATORIO]\r\nLa modalidad de prestacion es invalida (campo 9: "
                           "\"2\", campo 10: \"0\")\r\n" +
                           Con(kRealAmb, {{8, "2"}, {9, "0"}})}
            << "";
        // The refused practice comes first and the good one after it, so the row also shows that
        // the section goes on past a line that fails.
        QTest::newRow("amb hija que falla deja la visita")
            << Amb(kAmb, {{"REL_PRACTICASREALIZADASXAMBULATORIO", {Con(kRealAmb, {{7, "abc"}}), kRealAmb}}})
            << "SELECT CONCAT((SELECT COUNT(*) FROM AMBULATORIO), '/', COUNT(*)) FROM REL_PRACTICASREALIZADASXAMBULATORIO"
            << "1/1"
            << QStringList{"[REL_PRACTICASREALIZADASXAMBULATORIO]\r\nOcurrio un error y no se pudo escribir en la DB "
                           "(El valor \"abc\" no se puede convertir al tipo de la columna q_cantidad)\r\n" +
                           Con(kRealAmb, {{7, "abc"}})}
            << "";
    }

    static void filasInternacion()
    {
        // ---- stays
        QTest::newRow("int 31 campos") << Inter(Menos(kInt)) << kCuentaInt << "0"
                                       << QStringList{"[INTERNACION]\r\nCabecera Incorrecta"} << "";
        QTest::newRow("int 33 campos") << Inter(Mas(kInt)) << kCuentaInt << "0"
                                       << QStringList{"[INTERNACION]\r\nCabecera Incorrecta"} << "";
        // The second stay has another date, because two stays of one person on one date are the
        // same stay whatever their hour. The values 0 and 1 are both accepted; the row below
        // refuses 2.
        QTest::newRow("int autopsia 0 y 1") << Inter(kInt) + Inter(Con(kInt, {{17, "11/04/2026"}, {22, "1"}}))
                                            << "SELECT GROUP_CONCAT(m_autopsia ORDER BY m_autopsia) FROM INTERNACION"
                                            << "0,1" << QStringList{"-[INTERNACION]"} << "";
        QTest::newRow("int autopsia 2") << Inter(Con(kInt, {{22, "2"}})) << kCuentaInt << "0"
                                        << QStringList{"[INTERNACION]\r\nEl tipo de autopsia es INVALIDO! "} << "";
        QTest::newRow("int autopsia vacia")
            << Inter(Con(kInt, {{22, ""}})) << kCuentaInt << "0"
            << QStringList{"[INTERNACION]\r\nProblema con Valores Null (campo 23: \"\")\r\n"} << "";
        QTest::newRow("int egreso vacio") << Inter(Con(kInt, {{21, ""}})) << kCuentaInt << "0"
                                          << QStringList{"[INTERNACION]\r\nEl tipo de egreso es invalido! "} << "";
        // The hour is not part of what finds a stay: the second line is named as existing and its
        // hour shown as the difference from the stored one.
        QTest::newRow("int misma estadia dos veces")
            << Inter(kInt) + Inter(Con(kInt, {{18, "09:00"}})) << kCuentaInt << "1" << QStringList{}
            << "[INTERNACION]\r\nLa internacion Ya Existe. (campo 13: \"" + kBen +
                   "\", campo 14: \"00\", campo 18: \"" + kFecha +
                   "\") (difiere de lo guardado: d_hora_ingreso \"09:00\" (guardado \"08:00\"))\r\n" +
                   Con(kInt, {{18, "09:00"}});
        QTest::newRow("int diagnostico I/E 3")
            << Inter(kInt, {{"REL_DIAGNOSTICOSXINTERNACION", {Con(kDiagInt, {{6, "3"}})}}})
            << "SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION"
            << "0"
            << QStringList{"[INTERNACION]\r\nNo se ha podido reconocer el tipo de Diagnostico I/E (campo 7: \"3\")\r\n" +
                           Con(kDiagInt, {{6, "3"}})}
            << "";
        // The entry does not keep the practice from being stored: the query finds it with its
        // hour, no order number and a provider. The line the entry shows is the stay's, not the
        // practice's.
        QTest::newRow("int modalidad invalida se escribe")
            << Inter(kInt, {{"REL_PRACTICASREALIZADASXINTERNACION", {Con(kRealInt, {{12, "2"}})}}})
            << "SELECT CONCAT_WS('|', f_fecha_practica, n_nro_orden IS NULL, C_PRESTADOR > 0) FROM REL_PRACTICASREALIZADASXINTERNACION"
            << "2026-04-10 09:15:00|1|1"
            << QStringList{"[REL_PRACTICASREALIZADASXINTERNACION]\r\nLa modalidad de prestacion es invalida (campo 13: "
                           "\"2\", campo 14: \"\")\r\n" +
                           kInt}
            << "";
        QTest::newRow("int practica de prestador desconocido")
            << Inter(kInt, {{"REL_PRACTICASSOLICITADASXINTERNACION", {Con(kSolInt, {{1, Cuit("2099999998")}})}}})
            << "SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXINTERNACION"
            << "0"
            << QStringList{"[REL_PRACTICASSOLICITADASXINTERNACION]\r\nNo se ha encontrado el CUIT en ningun tipo de "
                           "prestador: (campo 2: \"" +
                           Cuit("2099999998") + "\")\r\n" + kInt}
            << "";
        // The area's code is accepted in lower case and stored as given. An empty exit date is
        // stored as NULL, but an empty exit hour as an empty string, which the brackets make
        // visible. The second line is refused for its area.
        QTest::newRow("int areas")
            << Inter(kInt, {{"DIA_ESTADIA_INTERNACION",
                             {Con(kArea, {{4, "uti"}, {7, ""}, {8, ""}, {9, ""}}), Con(kArea, {{4, "SALA"}})}}})
            << "SELECT CONCAT_WS('|', D_AREA_INTERNACION, IFNULL(F_FECHA_EGRESO_AREA,'N'), CONCAT('[', D_HORA_EGRESO_AREA, ']'), "
               "IFNULL(M_ES_EGRESO,'N'), N_ACTIVO) FROM DIA_ESTADIA_INTERNACION"
            << "uti|N|[]|N|1" << QStringList{"[DIA_ESTADIA_INTERNACION]\r\nEl area de internacion no es valida!"} << "";
        // Six lines, two stored: the monodrug and the medicine M1 with no monodrug. The others
        // fail for the mark 2, the monodrug 99, the hour 24:00 and the hour 9:30 without its
        // leading zero.
        QTest::newRow("int medicacion")
            << Inter(kInt, {{"MEDICACIONXINTERNACION",
                             {kMed, Con(kMed, {{7, "2"}}), Con(kMed, {{4, "99"}}),
                              Con(kMed, {{7, "1"}, {4, ""}, {5, "1"}, {6, "M1"}}), Con(kMed, {{10, "24:00"}}),
                              Con(kMed, {{10, "9:30"}})}}})
            << "SELECT CONCAT((SELECT COUNT(*) FROM MEDICACION), '/', COUNT(*), '/', "
               "(SELECT COUNT(*) FROM MEDICACION WHERE C_MONODROGA IS NULL AND VCH_CODPRESTACION = 'M1')) FROM MEDICACIONXINTERNACION"
            << "2/2/1"
            << QStringList{"[MEDICACIONXINTERNACION]\r\nNo se pudo reconocer si es MonoDroga o No",
                           "[MEDICACIONXINTERNACION]\r\nNo se ha podido reconocer el Codigo de la Monodroga (campo 5: "
                           "\"99\")\r\n" +
                               Con(kMed, {{4, "99"}}),
                           "[MEDICACIONXINTERNACION]\r\nLa hora de medicacion es invalida (campo 11: \"9:30\")\r\n" +
                               Con(kMed, {{10, "9:30"}})}
            << "";
        QTest::newRow("int secciones en otro orden")
            << Inter(kInt, {{"MEDICACIONXINTERNACION", {kMed}}, {"REL_DIAGNOSTICOSXINTERNACION", {kDiagInt}}})
            << "SELECT CONCAT((SELECT COUNT(*) FROM MEDICACIONXINTERNACION), '/', COUNT(*)) FROM REL_DIAGNOSTICOSXINTERNACION"
            << "1/1" << QStringList{} << "";
        // A blank after the code does not prevent finding it. The diagnosis is stored without the
        // blank, the practice with it, and the answer [D1][P1 ][0] pins both down.
        QTest::newRow("int blancos")
            << Inter(kInt, {{"REL_DIAGNOSTICOSXINTERNACION", {Con(kDiagInt, {{5, "D1 "}})}},
                            {"REL_PRACTICASSOLICITADASXINTERNACION", {Con(kSolInt, {{7, "P1 "}})}}})
            << "SELECT CONCAT('[', (SELECT vch_coddiagnostico FROM REL_DIAGNOSTICOSXINTERNACION), '][', vch_codprestacion, '][', "
               "C_PRESTADOR_ADERIVAR, ']') FROM REL_PRACTICASSOLICITADASXINTERNACION"
            << "[D1][P1 ][0]" << QStringList{} << "";
    }

    static void filasAmbulatorioPsi()
    {
        // ---- psychiatric outpatient episodes
        QTest::newRow("psi 18 y 20 campos")
            << Psi(Menos(kAmbPsi)) + Psi(Mas(kAmbPsi)) << kCuentaPsi << "0"
            << QStringList{"[AMBULATORIOPSI]\r\nCabecera Incorrecta (20 campos, se esperan 19)\r\n" + Mas(kAmbPsi)}
            << "";
        QTest::newRow("psi [2] vacio") << Psi(Con(kAmbPsi, {{2, ""}})) << kCuentaPsi << "0"
                                       << QStringList{"[AMBULATORIOPSI]\r\nProblema con Valores Null"} << "";
        QTest::newRow("psi [6] vacio") << Psi(Con(kAmbPsi, {{6, ""}})) << kCuentaPsi << "0"
                                       << QStringList{"[AMBULATORIOPSI]\r\nProblema con Valores Null"} << "";
        // Refused with its entry in the warnings log and none in the rejects; an ordinary visit
        // with the same first field is stored.
        QTest::newRow("psi [0] de un caracter")
            << Psi(Con(kAmbPsi, {{0, "x"}})) << kCuentaPsi << "0" << QStringList{"-[AMBULATORIOPSI]"}
            << "[AMBULATORIOPSI]\r\nNo se encontro el ID de RED (campo 1: \"x\")\r\n" + Con(kAmbPsi, {{0, "x"}});
        // The date has the right form but no February has 31 days, so the form alone does not pass
        // the check.
        QTest::newRow("psi egreso invalido")
            << Psi(Con(kAmbPsi, {{16, "31/02/2026"}})) << kCuentaPsi << "0"
            << QStringList{"[AMBULATORIOPSI]\r\nProblema con Fecha de Egreso INVALIDA: "} << "";
        // The episode's professional is the one of the licence it gives, not
        // the provider's lowest-coded one; a licence no professional holds
        // refuses it, named.
        QTest::newRow("psi profesional de la matricula y fila")
            << Psi(Con(kAmbPsi, {{2, "2222"}}))
            << "SELECT CONCAT_WS('|', c_profesional = (SELECT c_profesional FROM PROFESIONAL WHERE "
               "n_matricula_nac = '2222'), c_profesional = (SELECT MIN(c_profesional) FROM "
               "REL_PROFESIONALESXPRESTADOR), IFNULL(id_modalidad_presta,'N'), d_observaciones, n_activo) FROM "
               "AMBULATORIOPSI"
            << "1|0|1|obs|1" << QStringList{"-[AMBULATORIOPSI]"} << "";
        QTest::newRow("psi matricula desconocida")
            << Psi(Con(kAmbPsi, {{2, "9999"}})) << kCuentaPsi << "0"
            << QStringList{"[AMBULATORIOPSI]\r\nNo se ha encontrado el Codigo de Profesional! (campo 3: \"9999\")\r\n" +
                           Con(kAmbPsi, {{2, "9999"}})}
            << "";
        // The practice with the unknown licence is refused and the good one after it is stored
        // with the professional of 2222, who is not the visit's own.
        QTest::newRow("psi profesional solicitante desconocido")
            << Psi(kAmbPsi, {{"REL_PRACTICASREALIZADASXAMBULATORIOPSI", {Con(kRealPsi, {{9, "9999"}}), kRealPsi}}})
            << "SELECT C_PROFESIONAL_SOLICITA = (SELECT c_profesional FROM PROFESIONAL WHERE n_matricula_nac = '2222') "
               "FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI"
            << "1"
            << QStringList{"[REL_PRACTICASREALIZADASXAMBULATORIOPSI]\r\nNo se ha encontrado el profesional actuante en "
                           "la practica. (campo 10: \"9999\")\r\n" +
                           Con(kRealPsi, {{9, "9999"}})}
            << "";
        // The stored row is the one of the last line, the empty module, as the N in the answer
        // shows. An empty quantity and the module 8, which does not exist, are refused with their
        // own entries.
        QTest::newRow("psi solicitadas cantidad y modulo")
            << Psi(kAmbPsi, {{"REL_PRACTICASSOLICITADASXAMBULATORIOPSI",
                              {Con(kSolPsi, {{7, "0"}}), Con(kSolPsi, {{7, ""}}), Con(kSolPsi, {{9, "8"}}),
                               Con(kSolPsi, {{9, ""}})}}})
            << "SELECT CONCAT_WS('|', C_PRESTADOR_ADERIVAR, IFNULL(id_modulo_nomen,'N'), n_activo) FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI"
            << "0|N|1"
            << QStringList{"[REL_PRACTICASSOLICITADASXAMBULATORIOPSI]\r\nLa cantidad de Practicas es Incorrecta! (campo 8: "
                           "\"\")\r\n" +
                               Con(kSolPsi, {{7, ""}}),
                           "[REL_PRACTICASSOLICITADASXAMBULATORIOPSI]\r\nEl modulo nomenclador es invalido"}
            << "";
        // P1 is only in PRACTICA and M1 only in MEDICAMENTOS, both put in by initTestCase(). One
        // of the two is stored and the other refused; the third line fails for its hour.
        QTest::newRow("psi medicacion con PRACTICA")
            << Psi(kAmbPsi, {{"MEDICACIONXAMBULATORIOPSI",
                              {Con(kMed, {{7, "1"}, {5, "1"}, {6, "P1"}}), Con(kMed, {{7, "1"}, {5, "1"}, {6, "M1"}}),
                               Con(kMed, {{10, "24:00"}})}}})
            << "SELECT COUNT(*) FROM MEDICACIONXAMBULATORIOPSI"
            << "1"
            << QStringList{"[MEDICACIONXAMBULATORIOPSI]\r\nNo se ha podido reconocer el Codigo de la Practica Realizada",
                           "[MEDICACIONXAMBULATORIOPSI]\r\nLa hora de medicacion es invalida"}
            << "";
    }

    static void filasInternacionPsi()
    {
        // ---- psychiatric stays
        QTest::newRow("ipsi 22 y 24 campos")
            << Ipsi(Menos(kIntPsi)) + Ipsi(Mas(kIntPsi)) << kCuentaIpsi << "0"
            << QStringList{"[INTERNACIONPSI]\r\nCabecera Incorrecta (22 campos, se esperan 23)\r\n" + Menos(kIntPsi)}
            << "";
        QTest::newRow("ipsi fila")
            << Ipsi(kIntPsi)
            << "SELECT CONCAT_WS('|', CUIT_PROF_DERIVANTE, IFNULL(id_tipo_atencion,'N'), IFNULL(id_tipo_internacion,'N'), "
               "IFNULL(id_tipo_egreso,'N'), d_hora_ingreso, n_activo) FROM INTERNACIONPSI"
            << "0|N|N|N|08:00|1" << QStringList{"-[INTERNACIONPSI]"} << "";
        // As with the other stays, the hour does not make another stay; the entry names it as the
        // one difference from the stored row.
        QTest::newRow("ipsi otra hora es duplicado")
            << Ipsi(kIntPsi) + Ipsi(Con(kIntPsi, {{19, "21:00"}})) << kCuentaIpsi << "1" << QStringList{}
            << "[INTERNACIONPSI]\r\nLa InternacionPSI Ya Existe. (campo 13: \"" + kBen +
                   "\", campo 14: \"00\", campo "
                   "19: \"" +
                   kFecha + "\") (difiere de lo guardado: d_hora_ingreso \"21:00\" (guardado \"08:00\"))\r\n" +
                   Con(kIntPsi, {{19, "21:00"}});
        QTest::newRow("ipsi tipo de internacion")
            << Ipsi(Con(kIntPsi, {{15, "99"}})) << kCuentaIpsi << "0"
            << QStringList{"[INTERNACIONPSI]\r\nEl tipo de internacion es INVALIDO! "} << "";
        // The performed practice with an unknown CUIT is refused, and its entry shows the stay's
        // line. The requested one gives the network's CUIT and is stored under the stay's
        // provider, with 0 as the provider it is sent to.
        QTest::newRow("ipsi practica sin prestador")
            << Ipsi(kIntPsi, {{"REL_PRACTICASREALIZADASXINTERNACIONPSI", {Con(kRealIntPsi, {{1, Cuit("2099999998")}})}},
                              {"REL_PRACTICASSOLICITADASXINTERNACIONPSI", {kSolIntPsi}}})
            << "SELECT CONCAT((SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACIONPSI), '/', "
               "C_PRESTADOR = (SELECT c_prestador FROM INTERNACIONPSI), '/', C_PRESTADOR_ADERIVAR) FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI"
            << "0/1/0"
            << QStringList{"[REL_PRACTICASREALIZADASXINTERNACIONPSI]\r\nNo se ha encontrado el CUIT en ningun tipo de "
                           "prestador: (campo 2: \"" +
                           Cuit("2099999998") + "\")\r\n" + kIntPsi}
            << "";
        QTest::newRow("ipsi diagnosticos")
            << Ipsi(kIntPsi, {{"REL_DIAGNOSTICOSXINTERNACIONPSI", {Con(kDiagInt, {{7, "3"}}), kDiagInt}}})
            << "SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACIONPSI"
            << "1"
            << QStringList{"[DIAGNOSTICOSXINTERNACIONPSI]\r\nNo se ha podido reconocer si el tipo de Diagnostico es de Ingreso"}
            << "";
    }

    static void filasTraslados()
    {
        // ---- transfers
        const QString T = QStringLiteral("[TRASLADO]\r\n");
        const QString nTras = "SELECT COUNT(*) FROM TRASLADO";
        // The second transfer has another hour and fills three more fields. The keys differ by
        // one, and network and arrival text stay NULL in both, as the N's of the answer show.
        QTest::newRow("tras dos lineas")
            << QStringList{"TRASLADO", kTras, Con(kTras, {{3, "9"}, {4, "8"}, {5, "7"}, {10, "09:00"}})}
            << "SELECT CONCAT(MAX(c_traslado) - MIN(c_traslado), '/', COUNT(*), '/', IFNULL(MAX(Id_red),'N'), '/', "
               "IFNULL(MAX(d_descripcion_arribo),'N'), '/', MAX(n_activo)) FROM TRASLADO"
            << "1/2/N/N/1" << QStringList{"-[TRASLADO]"} << "";
        // A transfer equal to a stored one (or an earlier line's) in
        // beneficiary, provider, point of care, request and arrival exists.
        QTest::newRow("tras repetido") << QStringList{"TRASLADO", kTras, Con(kTras, {{3, "9"}, {16, "otra"}}),
                                                      Con(kTras, {{14, "10:00"}}), Con(kTras, {{14, " 10:00 "}})}
                                       << "SELECT CONCAT(COUNT(*), '/', COUNT(d_hora_arribo)) FROM TRASLADO"
                                       << "2/1" << QStringList{"-[TRASLADO]"}
                                       << "[TRASLADO]\r\nEl traslado Ya Existe. (campo 7: \"1\", campo 8: \"" + kBen +
                                              "\", campo 9: \"00\", campo 10: \"" + kFecha +
                                              "\", campo 11: \"08:00\", campo 14: \"" + kFecha +
                                              "\", campo 15: \"\") (difiere de lo guardado: d_descripcion_arribo "
                                              "\"otra\" (guardado \"\"))\r\n" +
                                              Con(kTras, {{3, "9"}, {16, "otra"}});
        // A distance with more places than its column is refused at its
        // line, naming the value and the column; zeros past its last digit
        // change nothing.
        QTest::newRow("tras km con tres decimales")
            << QStringList{"TRASLADO", Con(kTras, {{23, "12.345"}})} << nTras << "0"
            << QStringList{T +
                           "Ocurrio un error y no se pudo escribir en la DB (El valor \"12.345\" no se puede "
                           "convertir al tipo de la columna n_km_recorridos: tiene mas de 2 decimales)\r\n" +
                           Con(kTras, {{23, "12.345"}})}
            << "";
        // 12.340 has three decimals, but the last is a zero and says nothing, so it fits a column
        // with two; 12.345 in the row above does not.
        QTest::newRow("tras km con ceros de mas")
            << QStringList{"TRASLADO", Con(kTras, {{23, "12.340"}})} << "SELECT n_km_recorridos FROM TRASLADO"
            << "12.34" << QStringList{} << "";
        QTest::newRow("tras sin seccion") << QStringList{} << nTras << "0" << QStringList{"-[TRASLADO]"} << "";
        // A transfer with an unusable network is refused, and so is one with a CUIT that belongs
        // to no network. A visit in the same two cases is stored without a network.
        QTest::newRow("tras [0] de un caracter") << QStringList{"TRASLADO", Con(kTras, {{0, "x"}})} << nTras << "0"
                                                 << QStringList{T + "No se encontro el ID de RED"} << "";
        QTest::newRow("tras CUIT sin red") << QStringList{"TRASLADO", Con(kTras, {{0, kCuitInd}})} << nTras << "0"
                                           << QStringList{T + "No se encontro el ID de RED"} << "";
        QTest::newRow("tras CUIT de red") << QStringList{"TRASLADO", Con(kTras, {{0, kCuitRed}})}
                                          << "SELECT Id_red = (SELECT MAX(id_red) FROM RED) FROM TRASLADO"
                                          << "1" << QStringList{} << "";
        // Modality 2 asks for an order number in field 30. Neither an empty one nor a 0 will do,
        // so both lines are refused.
        QTest::newRow("tras modalidad 2")
            << QStringList{"TRASLADO", Con(kTras, {{29, "2"}}), Con(kTras, {{29, "2"}, {30, "0"}})} << nTras << "0"
            << QStringList{T + "No se ha podido reconocer el Codigo de la modalidad de Prestacion"} << "";
        // One blank is not the same as empty: the field must hold nothing at all.
        QTest::newRow("tras [1] blanco") << QStringList{"TRASLADO", Con(kTras, {{1, " "}})} << nTras << "0"
                                         << QStringList{T + "Los valores NULL obligatorios tienen una falla! "} << "";
    }

    static void filasTextosHostiles()
    {
        // ---- hostile texts reach the server bound and are stored as read
        const QString hostil = QStringLiteral("a'b\\c%d¤e\" OR '1'='1");
        // Holds a single and a double quote, a backslash, a percent sign and a character outside
        // ASCII. The stored text is compared whole, so a change to any one of them shows.
        QTest::newRow("hostil en episodio") << Amb(Con(kAmb, {{10, hostil}})) << "SELECT vch_dato_aux2 FROM AMBULATORIO"
                                            << hostil << QStringList{} << "";
        QTest::newRow("hostil en observaciones largas")
            << Psi(Con(kAmbPsi, {{18, QString(10000, QLatin1Char('x'))}})) << kCuentaPsi << "0"
            << QStringList{"[AMBULATORIOPSI]\r\nOcurrio un error y no se pudo escribir en la DB"} << "";
        // A quote as the relation finds no holder, and the visit is refused. The second visit is
        // good and stays, but its diagnosis code, written to match any row if it were pasted into
        // a query, finds nothing: 0/1.
        QTest::newRow("hostil en codigos")
            << Amb(Con(kAmb, {{15, "'"}})) +
                   Amb(Con(kAmb, {{8, "11/04/2026"}}),
                       {{"REL_DIAGNOSTICOSXAMBULATORIO", {Con(kDiagAmb, {{5, "' OR '1'='1"}})}}})
            << "SELECT CONCAT((SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO), '/', COUNT(*)) FROM AMBULATORIO"
            << "0/1"
            << QStringList{kRechazoAmb + "AFILIADO INVALIDO/NO EXISTE: (campo 15: \"" + kBen + "\", campo 16: \"'\")\r\n" +
                               Con(kAmb, {{15, "'"}}),
                           "[DIAGNOSTICOSXAMBULATORIO]\r\nNo se ha podido reconocer el Codigo de Diagnostico"}
            << "";
        // The same code among the stays' practices finds no practice. The other text goes in the
        // area's exit date, which passes the checks and fails only when written, because the
        // column cannot hold it as a date.
        QTest::newRow("hostil en hija")
            << Inter(kInt, {{"REL_PRACTICASSOLICITADASXINTERNACION", {Con(kSolInt, {{7, "' OR '1'='1"}})}},
                            {"DIA_ESTADIA_INTERNACION", {Con(kArea, {{7, hostil}})}}})
            << "SELECT CONCAT((SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXINTERNACION), '/', COUNT(*)) FROM DIA_ESTADIA_INTERNACION"
            << "0/0"
            << QStringList{"[REL_PRACTICASSOLICITADASXINTERNACION]\r\nNo se ha podido reconocer el Codigo de la Practica Realizada",
                           "[DIA_ESTADIA_INTERNACION]\r\nOcurrio un error y no se pudo escribir en la DB"}
            << "";
    }

    static void filasEnTandas()
    {
        // ---- written a chunk at a time: repeats inside a chunk, across its end, in forms the server takes as equal
        QStringList muchos;
        const QDate dia0(2024, 1, 1);
        // One visit per day from 1 January 2024, so i alone decides whether two visits are the
        // same. The form is the file's, day first with two digits.
        const auto fechaDe = [&](int i) { return dia0.addDays(i).toString(QStringLiteral("dd/MM/yyyy")); };
        const QString S = QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO");
        for (int i = 0; i < 520; ++i) {
            // The visit of 4 January is repeated on both sides of the chunk's end at 500 records:
            // 499 visits come before the first repeat, which is the 500th, and the second repeat
            // is the 503rd. The first must be found among rows still waiting or just written, the
            // second among those of an earlier chunk.
            if (i == 499 || i == 501)
                muchos << Amb(Con(kAmb, {{8, fechaDe(3)}}));
            // The two requested practices differ only in upper and lower case, which the server
            // takes as equal, so the second is a repeat of the first within the same visit.
            muchos << Amb(Con(kAmb, {{8, fechaDe(i)}}),
                          {{S, {Con(kSolAmb, {{5, "AB1"}}), Con(kSolAmb, {{5, "ab1"}})}}});
        }
        // Two more repeats in another form: a blank before the date of 8 January, and 09/1/2024
        // for 9 January. Compared as text they would be new visits; the count must stay at 520.
        muchos << Amb(Con(kAmb, {{8, " " + fechaDe(7)}})) << Amb(Con(kAmb, {{8, fechaDe(8).replace("/0", "/")}}));
        QTest::newRow("amb mas de una tanda con repetidos")
            << muchos << kCuentaAmb << "520"
            << QStringList{"[REL_PRACTICASSOLICITADASXAMBULATORIO]\r\nLa practica ya existe."}
            << "[AMBULATORIO]\r\nEl ambulatorio Ya Existe. (campo 15: \"" + kBen + "\", campo 16: \"00\", campo 9: \"" +
                   fechaDe(3) + "\")\r\n" + Con(kAmb, {{8, fechaDe(3)}});
        // Two practices are stored out of five lines, AB1 and P1: a blank after the code or a zero
        // before the number adds none, nor does "1abc". The three later visits write relation,
        // point of care and benefit in another form and are still the first one: 2/1.
        QTest::newRow("amb solicitadas en otra forma")
            << Amb(kAmb, {{S,
                           {Con(kSolAmb, {{5, "AB1"}}), Con(kSolAmb, {{5, "AB1 "}}),
                            Con(kSolAmb, {{4, "01"}, {5, "P1"}}), kSolAmb, Con(kSolAmb, {{4, "1abc"}})}}}) +
                   Amb(Con(kAmb, {{15, "00 "}})) + Amb(Con(kAmb, {{6, "01"}})) + Amb(Con(kAmb, {{14, kBen + " "}}))
            << "SELECT CONCAT((SELECT COUNT(*) FROM " + S + "), '/', COUNT(*)) FROM AMBULATORIO"
            << "2/1" << QStringList{} << "";
        const QString D = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO");
        // Repeats at both levels: child lines that the server or the check refuses stand just
        // before the visit comes again. Two visits remain, of the 10th and the 11th, with one
        // diagnosis each. The entry names the changed text as the difference from the stored
        // visit.
        QTest::newRow("amb repetido tras hijas refusadas")
            << Amb(kAmb, {{D, {kDiagAmb, kDiagAmb}}, {S, {kSolAmb, kSolAmb}}}) +
                   Amb(Con(kAmb, {{9, "otro"}}), {{D, {kDiagAmb}}}) + Amb(Con(kAmb, {{8, " " + kFecha}})) +
                   Amb(Con(kAmb, {{8, "11/04/2026"}}), {{D, {kDiagAmb, kDiagAmb}}})
            << "SELECT CONCAT((SELECT COUNT(*) FROM " + D + "), '/', COUNT(*)) FROM AMBULATORIO"
            << "2/2" << QStringList{"[REL_PRACTICASSOLICITADASXAMBULATORIO]\r\nLa practica ya existe."}
            << "[AMBULATORIO]\r\nEl ambulatorio Ya Existe. (campo 15: \"" + kBen + "\", campo 16: \"00\", campo 9: \"" +
                   kFecha + "\") (difiere de lo guardado: vch_dato_aux1 \"otro\" (guardado \"x\"))\r\n" +
                   Con(kAmb, {{9, "otro"}});
        QStringList ints;
        // The first turn stores and the next two find everything there. The stay gives the same
        // medication twice and both are stored, as medications have no check for repeats; with the
        // one of the psychiatric visit they are the 3 of the answer.
        for (int i = 0; i < 3; ++i)
            ints << Inter(kInt, {{"REL_PRACTICASSOLICITADASXINTERNACION", {kSolInt, kSolInt}},
                                 {"REL_DIAGNOSTICOSXINTERNACION", {kDiagInt, kDiagInt}},
                                 {"MEDICACIONXINTERNACION", {kMed, kMed}}})
                 << Ipsi(kIntPsi, {{"REL_PRACTICASSOLICITADASXINTERNACIONPSI", {kSolIntPsi, kSolIntPsi}}})
                 << Psi(kAmbPsi, {{"REL_PRACTICASSOLICITADASXAMBULATORIOPSI", {kSolPsi, kSolPsi}},
                                  {"MEDICACIONXAMBULATORIOPSI", {kMed}}});
        // Three lines for one transfer, the last with a blank before the benefit, which does not
        // make it another.
        ints << "TRASLADO" << kTras << kTras << Con(kTras, {{7, " " + kBen}});
        QTest::newRow("cada clase repetida")
            << ints
            << "SELECT CONCAT((SELECT COUNT(*) FROM INTERNACION), '/', (SELECT COUNT(*) FROM INTERNACIONPSI), '/', "
               "(SELECT COUNT(*) FROM AMBULATORIOPSI), '/', (SELECT COUNT(*) FROM MEDICACION), '/', COUNT(*)) FROM TRASLADO"
            << "1/1/1/3/1" << QStringList{} << "";
    }
};

// Gives the program its main(), which runs the private slots above in the order they are declared.
// The class is declared in this source and not in a header, so the code that moc makes for it has
// to be included below.
QTEST_MAIN(TestEmulacionEpisodios)
#include "test_emulacionepisodios.moc"

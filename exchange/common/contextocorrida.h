#pragma once
// What one import run shares among its steps: its one connection, the code
// tables it reads once, and the writer that sends its records in chunks.
//
// Every look-up of a run goes through the run's own connection, so it sees
// the rows the run has written, committed or not, and costs no connection of
// its own. The code tables that a run only reads (kinships, document types,
// countries, ...) are read once per run and answered from memory; a run that
// writes one of them tells the context (AnotarCodigo), so the next look-up
// sees it.
//
//   ContextoCorrida ctx(cadena);            // opens the run's connection
//   if (ctx.Codigos("PARENTESCO", "ID_PARENTESCO").Contiene(k)) ...
//   EscritorTramos escritor(ctx, {.estrategia = EstrategiaTramo::RepetirPorRegistro});
//   escritor.Escribir(n, [&](int desde, int hasta) { ... one chunk ...; return true; });

#include "core/conexion.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace vrd {

class CarpetaTemporal;

// The values of a code table's column, each as a query on the column
// compares a text with it (ClaveCodigo): a number column by value, a text
// column by its collation.
struct CodigosColumna {
    int tipo = tipodato::adVarWChar;
    QSet<QString> claves;
    bool Contiene(const QString &texto) const;
};
// A code table's column mapped to another: the first row in key order that
// a query on the column would find for a text.
struct MapaCodigos {
    int tipo = tipodato::adVarWChar;
    QHash<QString, QVariant> valores;
    QVariant Valor(const QString &texto) const;
};

class ContextoCorrida {
public:
    // Opens the run's connection with the connection string (the
    // configuration's when empty). Throws ErrorVrd when it cannot.
    explicit ContextoCorrida(const QString &cadenaConexion = QString());
    ~ContextoCorrida();
    ContextoCorrida(const ContextoCorrida &) = delete;
    ContextoCorrida &operator=(const ContextoCorrida &) = delete;

    Conexion &conexion() { return *m_conexion; }
    QString cadenaConexion() const { return m_cadena; }

    // Takes the run's turn: one run of each kind (corrida names it) at a time
    // on the schema, across every workstation. The turn is the server's named
    // lock on the run's connection, so it ends with the run, or with its
    // connection when the workstation dies. False, at once, while another
    // run holds it. Throws ErrorVrd when the server cannot tell.
    bool TomarTurno(const QString &corrida);
    // The box a run shows when TomarTurno answered false.
    static void AvisarCorridaEnCurso();

    // The path of a working file of the run (a bulk file), in a private
    // folder of the run's own that goes with the run (core/temporales.h).
    QString ArchivoTemporal(const QString &nombre);

    // The values of one column of a code table, read on first use: a text
    // is in the table exactly when a query on the column would find it (a
    // stored text's leading blanks, tabs and other signs count, as they do
    // for the server; a number column finds "02" as 2). Names come from the
    // program, never from a file. Throws ErrorVrd.
    const CodigosColumna &Codigos(const QString &tabla, const QString &columna);
    // The key (columna) of the first row whose other column equals the text,
    // from a map of the table read on first use; a null QVariant when none.
    QVariant BuscarPor(const QString &tabla, const QString &columnaBuscada, const QString &columnaValor,
                       const QString &texto);
    // The whole map BuscarPor answers from (read on first use): for
    // look-ups many at once, also from other threads while the context is
    // not used.
    MapaCodigos Mapa(const QString &tabla, const QString &columnaBuscada, const QString &columnaValor);
    // A code the run wrote into a cached code table.
    void AnotarCodigo(const QString &tabla, const QString &columna, const QString &valor);

    // The first value of a read on the run's connection (null when it gives
    // no row), remembered by statement and values: the same read is answered
    // from memory until the run writes into one of the tables it names
    // (tablas) or undoes rows it wrote. A file names the same codes over and
    // over, so most look-ups of a run are asked once. A failure throws
    // ErrorVrd and is not remembered.
    QVariant PrimerValor(const QString &sql, const QVariantList &valores, const QStringList &tablas);
    // What PrimerValor would answer for each set of values, asked a batch of
    // sets at a time and remembered: a stage that knows the values its lines
    // will look up asks once for many. Only for statements that give exactly
    // one row whatever the values (a count): inside one batch a statement
    // answers as a scalar subquery, which cannot tell no row from a NULL. A
    // failed batch is left to the single reads.
    void PrecargarValores(const QString &sql, const QList<QVariantList> &juegos, const QStringList &tablas);
    // Called before a read of the run goes to the server, with the tables it
    // names: rows held back for them are sent first (EscritorRegistros).
    void FijarAntesDeLeer(std::function<void(const QStringList &tablas)> antes) { m_antesDeLeer = std::move(antes); }
    // The same for reads of a value that is never NULL (a key looked up):
    // NULL, no row, answers as PrimerValor answers no row.
    void PrecargarPrimeros(const QString &sql, const QList<QVariantList> &juegos, const QStringList &tablas);
    // The run wrote rows into the table (on any connection): the remembered
    // reads that name it are asked again.
    void AnotarEscritura(const QString &tabla);

    // While an optimistic chunk works its items (EscritorRegistros), its rows
    // wait and each read of the run is noted with its answer, the number of
    // rows the chunk had given before it (orden) and the rows the server had
    // been sent when it answered (envio), so that once the rows are written
    // the chunk can tell whether every read answered what it would have
    // answered after exactly the rows before it. The hook tells those marks
    // and may send waiting rows first, when the read must not come from
    // memory (memoria false then); a server's answer is remembered only when
    // it says so (guardar).
    struct LecturaAnotada {
        QString sql;
        QVariantList valores;
        QStringList tablas; // upper case
        QVariant respuesta;
        qint64 orden = 0;
        qint64 envio = 0;
    };
    struct MarcaLectura {
        qint64 orden = 0;
        qint64 envio = 0;
        bool guardar = false;
    };
    using AntesDeAnotar = std::function<MarcaLectura(const QStringList &tablas, bool &memoria)>;
    void IniciarAnotacion(AntesDeAnotar antes);
    // Ends the noting: the reads noted, and whether a read failed meanwhile.
    // The remembered reads of the tables written meanwhile are forgotten.
    QList<LecturaAnotada> TerminarAnotacion(bool *fallo = nullptr);
    bool Anotando() const { return static_cast<bool>(m_anotar); }
    // The chunk's check holds only for reads noted through PrimerValor. With
    // the watch on (tests), any other read sent on the run's connection while
    // a chunk is noted throws std::logic_error. Reads of the context itself
    // and the writer's key reads under lock (LecturaPropia) are let through.
    static void VigilarLecturas(bool activo);
    class LecturaPropia {
    public:
        explicit LecturaPropia(ContextoCorrida &c) : m_c(c) { ++m_c.m_propias; }
        ~LecturaPropia() { --m_c.m_propias; }
        LecturaPropia(const LecturaPropia &) = delete;
        LecturaPropia &operator=(const LecturaPropia &) = delete;

    private:
        ContextoCorrida &m_c;
    };
    // The run undid rows it had written: every remembered read is asked again.
    void OlvidarLecturas();

    // Loads rows into a table with one LOAD DATA LOCAL from a temporary file
    // of the run's folder (removed before the call returns), inside whatever
    // transaction is open. columnas is the column list as the program writes
    // it; values are written as the server reads them back: NULL as NULL,
    // dates and date-times in ISO form, texts in UTF-8 whatever they hold.
    // The server leaves out or changes rows without failing (an existing key,
    // a value converted or cut): the answer counts them.
    struct ResultadoCarga {
        qint64 enviadas = 0;
        qint64 insertadas = 0;
        QStringList avisos; // the server's warnings, at most its own limit of them
        bool Completa() const { return insertadas == enviadas && avisos.isEmpty(); }
    };
    ResultadoCarga CargaMasiva(const QString &tabla, const QString &columnas, const QList<QVariantList> &filas);

private:
    QString m_cadena;
    std::unique_ptr<Conexion> m_conexion;
    std::unique_ptr<CarpetaTemporal> m_temporal;
    QString m_turno; // the named lock held, when one is
    QHash<QString, CodigosColumna> m_codigos;
    QHash<QString, MapaCodigos> m_mapas;
    struct Lecturas {
        QStringList tablas; // upper case
        QHash<QString, QVariant> respuestas;
    };
    QHash<QString, Lecturas> m_lecturas; // by the tables the reads name
    Lecturas &LecturasDe(const QStringList &tablas);
    // The answers remembered of one group of tables, at most: memory does not
    // grow with the file.
    static constexpr qsizetype kRecordadas = 2000;
    static void Recordar(Lecturas &grupo, const QString &clave, const QVariant &valor);
    std::function<void(const QStringList &)> m_antesDeLeer;
    AntesDeAnotar m_anotar;
    QList<LecturaAnotada> m_anotadas;
    QSet<QString> m_escritasAnotadas;
    bool m_falloAnotado = false;
    int m_propias = 0;
    void Precargar(const QString &sql, const QList<QVariantList> &juegos, const QStringList &tablas, bool primeros);
};

// Statements that carry many value sets stay within the smallest packet a
// server takes; one set heavier than that still goes, alone, as it would
// have anyway.
constexpr qsizetype kPesoSentencia = 1024 * 1024;
// What values weigh in a statement's packet, at most (three bytes a UTF-16
// unit in UTF-8).
qsizetype PesoValores(const QVariantList &valores);
// The end of the batch of items that begins at desde, of [0, cantidad): at
// most maximo items weighing together at most kPesoSentencia (peso of an
// item); an item heavier than that alone still goes, alone.
qsizetype FinDeLote(qsizetype desde, qsizetype cantidad, qsizetype maximo,
                    const std::function<qsizetype(qsizetype)> &peso);

// A read that gives its first row only, as a scalar subquery takes it: a
// limit added, or the read asked as a derived table when it has its own.
QString PrimeraFila(const QString &sql);

// A path as a quoted literal of a statement: the one value a LOAD DATA
// cannot take bound.
QString LiteralRuta(const QString &ruta);
// A text as a field of a file for LOAD DATA (escape character "\\"): the
// escape character, tabs, line ends and NUL escaped, so that the value is
// read back whole whatever it holds.
QString TextoDeCarga(const QString &texto);

// How a chunk that fails is written after its rollback.
enum class EstrategiaTramo {
    // Each record again alone, in a transaction of its own: the failing ones
    // are found and the others written.
    RepetirPorRegistro,
    // One transaction for the chunk with a savepoint before each record: a
    // failing record is rolled back to its savepoint and the chunk goes on.
    PuntoPorRegistro,
};

struct OpcionesTramo {
    int tamano = 2000;
    EstrategiaTramo estrategia = EstrategiaTramo::RepetirPorRegistro;
};

// The chunk writer's run stopped at a save that stored nothing it knows of,
// the records before that save stored or refused by saves of their own:
// its COMMIT lost and not stored (the clerk declined to try again) or its
// fate still unknown (incierto: the workstation's next save learns it), or
// the server's room for statements, the retry declined. causa says why, not
// where: the caller names the record it stopped at.
struct TramoDetenido : ErrorVrd {
    QString causa;
    bool incierto = false;
};

// The stop of a writer whose save of records lost its COMMIT's answer: not
// stored (the clerk declined to try again), or its fate still unknown
// (incierto). The chunk writer throws it; a writer that commits on its own
// (ConfirmarConTestigo) throws it too, after naming its records.
TramoDetenido DetencionSinConfirmar(bool incierto);

// How every import's log names the lines of the file whose save's fate is
// still unknown (one line, or the lines a save wrote together, in the
// file's order): never as not stored, since the server may hold them. A
// line refused before the save, which lies between them and was never
// sent, is not named among them ("Lineas 2 y 4", "Lineas 2 a 5 y 7").
QString LineasDeDestinoIncierto(const QList<qint64> &lineas);
// The same lines of a save known not stored: "Linea 7: no se importo",
// "Lineas 2 y 4: se grababan juntas y no se importaron".
QString LineasNoImportadas(const QList<qint64> &lineas);
// Lines desde..hasta, each.
QList<qint64> LineasDe(qint64 desde, qint64 hasta);
// Every line of the records a save sent, each record given by its first
// line, in the file's order: fin(linea) is the last line of the record that
// starts there (a quoted line break runs a record over several lines; one
// of a single line ends where it starts). A record's lines are named
// together wherever a stop names lines, never its first alone.
QList<qint64> LineasDeRegistros(const QList<qint64> &primeras, const std::function<qint64(qint64)> &fin);
// Lines in the file's order as an entry's start names them: "Linea 7",
// "Lineas 2 a 4", "Lineas 2 y 4", "Lineas 2, 4 a 6 y 9".
QString NombrarLineas(const QList<qint64> &lineas);
// How every import's log names the lines desde..hasta of the file a stopped
// run never read ("la linea 27" when desde is hasta).
QString LineasNoLeidas(qint64 desde, qint64 hasta);

// A step of a run outside its saves (taking its turn, the keys its session
// keeps for the run) whose statement met the server's room
// for statements full: the statement waited for room as a save waits for a
// lock (core/conexion), then the runner's retry box, and the step runs
// again. Declined, the run stops there: TramoDetenido, whose causa says so.
// Any other failure goes through as it came.
void PasoConLugar(const std::function<void()> &paso);

// Failures no record is to blame for, which the save runner answers: lock
// conflicts (rerun) and the server's room for statements taken by other
// workstations (its retry box). A writer's record lets them through.
bool NoEsDelRegistro(const ErrorVrd &error);

// Writes records [0, cantidad) in chunks, each chunk in one transaction run
// by the save runner (lock conflicts rerun it, nothing asks the user).
//
// RepetirPorRegistro: tramo(desde, hasta) writes the whole chunk; a false
// answer or a thrown failure rolls it back and the chunk is written again
// record by record: uno(i) in a transaction each.
// PuntoPorRegistro: the chunk's transaction runs uno(i) for each record
// behind a savepoint; tramo is not used.
//
// uno answers false (or throws ErrorVrd) to refuse its record; whatever it
// wrote is undone. Failures that are not the server's lock conflicts never
// leave the writer: a record's are the record's, a chunk's start its replay.
// The server's room for statements taken by other workstations is no
// record's fault: the runner's retry box; declined, ErrorVrd ends the run.
class EscritorTramos {
public:
    using Tramo = std::function<bool(int desde, int hasta)>;
    using Uno = std::function<bool(int indice)>;
    using Hecho = std::function<void(int indice)>;

    EscritorTramos(ContextoCorrida &contexto, OpcionesTramo opciones);

    // Writes the chunk [desde, hasta). Returns the number of records the
    // chunk wrote by the fast path (hasta - desde) or 0 when it was replayed.
    // hecho(i), when given: record i's own save (record by record) has
    // ended, stored or refused; a run that stops later keeps it.
    // A run stopped at a save that stored nothing it knows of throws
    // TramoDetenido.
    int EscribirTramo(int desde, int hasta, const Tramo &tramo, const Uno &uno, const Hecho &hecho = {});
    const OpcionesTramo &opciones() const { return m_opciones; }
    // The chunks replayed so far.
    int TramosRepetidos() const { return m_repetidos; }

private:
    // What names each chunk's save (and each record's, run again alone) for
    // the fate of one left unknown: this run and its records.
    QString Registro(int desde, int hasta) const;

    ContextoCorrida &m_ctx;
    OpcionesTramo m_opciones;
    int m_repetidos = 0;
    QString m_corrida; // this run's own mark
};

} // namespace vrd

#pragma once
// The savepoint-per-record writer of an import run: records go to the server
// in chunk transactions on the run's connection, each record behind a
// savepoint, so a record that fails undoes exactly its own rows while the
// chunk goes on. Rows are written as the table gateway writes them (values in
// the program's order of the table's columns, core/filaescrita.h, each bound
// to its column by name and converted to its type, "null" as NULL), through
// one INSERT text per table.
//
//   EscritorRegistros w(ctx, {.silencioso = quiet});
//   w.Registro([&] {
//       const qint32 clave = w.NuevaClave("PERSONA", "id_persona");
//       if (w.Insertar("PERSONA", valores) != EscritorRegistros::Escrito) return false;
//       ...
//       return true;                        // false rolls the record back
//   });
//   w.Terminar();                           // before a pause, a box, the stage's end
//
// New keys are the maximum plus one read under the table's key lock inside
// the chunk's transaction; the lock is held to the chunk's commit.

#include "core/conexion.h"
#include "core/errores.h"
#include "exchange/common/columnasarchivo.h"
#include "exchange/common/contextocorrida.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <utility>

namespace vrd {

// Thrown while an optimistic chunk works when something cannot wait for the
// chunk's check (a box, a row the server refuses, a read that cannot be
// checked): the chunk is undone and worked again one record at a time.
struct RepetirTanda {};

// A verified table whose records check again by a locking read, by one
// column: the index the chunk's re-read of those rows goes by.
struct TablaBloqueada {
    QString tabla, columna, indice;
};

struct OpcionesEscritor {
    // Quiet mode: no database error box. A row the server refuses fails its
    // record all the same (a duplicate key included): the run names it in
    // its log and counts it.
    bool silencioso = false;
    int tamanoTramo = 500;
};

class EscritorRegistros {
public:
    enum Resultado { Escrito, Fallido };

    EscritorRegistros(ContextoCorrida &contexto, OpcionesEscritor opciones);
    ~EscritorRegistros(); // commits what is open

    // Runs one record's writes behind a savepoint; false (or a failed write)
    // undoes them. Answers whether the record was kept. A failure outside the
    // record's writes (a lost connection) throws ErrorVrd.
    // unaFila: the record writes one row at most and answers false only when
    // that row was not written; a statement the server refuses leaves nothing
    // behind, so such a record needs no savepoint (one round trip fewer).
    bool Registro(const std::function<bool()> &cuerpo, bool unaFila = false);

    // One row: values in the program's order of the table's columns
    // (ColumnasDelPrograma), "null" for NULL; columns
    // past the last value are left out. Only inside Registro. A value its
    // column cannot hold fails the record with no box: the stage refuses the
    // line in its log.
    Resultado Insertar(const QString &tabla, const QStringList &valores);

    // The table's maximum key plus one, under its key lock. Only inside
    // Registro. A key past the column's range throws ErrorVrd (overflow).
    qint32 NuevaClave(const QString &tabla, const QString &columna);

    // A record of one row that nothing later in the chunk reads back: it waits
    // and goes to the server with the other waiting rows of its table in one
    // statement, before the chunk commits or a read of the run names the
    // table. Rows keep their order. A waiting row the server refuses fails as
    // its record would have (a box unless quiet), reported once the chunk ends (commit or
    // rollback), in order, through the handler of FijarFallas with its marca. Answers
    // false when the record failed at once (a value that does not convert):
    // then nothing waits. Outside Registro.
    bool Diferir(const QString &tabla, const QStringList &valores, qint64 marca);
    // The same for a record of a row under a new key of its table (columna,
    // the key's column, before valores) and its link row in tablaEnlace (that
    // key, then valoresEnlace), standing or falling together: the key is
    // taken when the rows are sent, in queue order, so a refused record
    // leaves its key to the next as Registro does.
    bool DiferirConEnlace(const QString &tabla, const QString &columna, const QStringList &valores,
                          const QString &tablaEnlace, const QStringList &valoresEnlace, qint64 marca);
    bool HayDiferidas() const { return !m_diferidas.isEmpty(); }
    // Called after every commit or rollback of waiting rows, with the marcas
    // of those the server refused: the run writes its log entries held
    // meanwhile.
    void FijarFallas(std::function<void(const QList<qint64> &marcas)> manejador) { m_fallas = std::move(manejador); }
    // A chunk whose COMMIT lost its answer is neither kept nor failed when
    // the server says it is not stored, or its fate stays unknown: after
    // its refused rows are told (FijarFallas), detenida gets the lines its
    // kept records came from, in the file's order (linea: the run's line at
    // hand as each was kept), and the stop (TramoDetenido, incierto or known
    // not stored), and stops the run by throwing. Without it, or with no
    // line, the loss is thrown.
    void FijarSinConfirmar(std::function<qint64()> linea,
                           std::function<void(const QList<qint64> &lineas, const TramoDetenido &detencion)> detenida)
    {
        m_lineaActual = std::move(linea);
        m_detenida = std::move(detenida);
    }
    // Why the last record that Registro refused was refused, once: a value
    // that does not go into its column (the value, the column and why), or
    // the server's own words (which name the key or the field and its value).
    QString TomarCausa() { return std::exchange(m_causa, {}); }
    // The same for a waiting row the server refused, by its marca, while the
    // handler of FijarFallas runs.
    QString CausaFallida(qint64 marca) const { return m_causasFallidas.value(marca); }
    // Whether the last record that Registro refused, or the waiting row of
    // the marca, met a key already stored: a record that exists, which the
    // run names as such, never with a box.
    bool UltimoDuplicado() const { return m_duplicado; }
    bool FallidaDuplicada(qint64 marca) const { return m_duplicadas.contains(marca); }

    // Optimistic chunks. A stage whose records mostly pass writes a chunk's
    // records without asking the server between them: every row waits (also
    // those of Registro) and goes many to a statement when the chunk is
    // checked, and the reads of the run answer as of the chunk's start (see
    // ContextoCorrida::IniciarAnotacion). CerrarOptimista then sends the rows
    // and asks, for every read that names a table the chunk wrote, what it
    // would have answered after exactly the rows given before it: the count
    // of the table now less the chunk's later rows, which a temporary copy of
    // each verified table holds with their order. True when every read
    // agrees: the chunk is then as the records one by one would have left it,
    // and Terminar commits it. False (or RepetirTanda thrown meanwhile): the
    // caller calls DescartarOptimista and works the chunk's records again.
    //
    // claves: tables whose new keys the records take (table, key column),
    // locked before any read of the chunk, so that its reads see what other
    // workstations committed, as the locking re-checks of a record would.
    // verificadas: tables the records both read and write (their copies are
    // made before the chunk's transaction opens).
    // bloqueadas: verified tables whose records check again by a locking
    // read under the key lock: their counted rows are read again so before
    // the chunk is kept (another workstation's edit takes no key lock), by
    // the index of the column the records check.
    void IniciarOptimista(const QList<QPair<QString, QString>> &claves, const QStringList &verificadas,
                          const QList<TablaBloqueada> &bloqueadas = {});
    // An item of the chunk starts: a read of a table the item itself wrote
    // sends the waiting rows of that table and asks the server; so does a
    // read of a verified table by an item that repeats an earlier item's
    // duplicate test (choca).
    void NuevoElemento(bool choca = false)
    {
        m_tablasElemento.clear();
        m_elementoChoca = choca;
    }
    bool CerrarOptimista();
    void DescartarOptimista() noexcept;
    bool Optimista() const { return m_optimista; }

    // Values (as Insertar takes them) converted to their columns' types, as
    // Insertar would send them; false, and why, when one would not go in.
    bool Convertir(const QString &tabla, const QStringList &valores, QVariantList &ligados, ErrorVrd &error);

    // Commits the open chunk. Before any box or pause, and at a stage's end.
    void Terminar();
    // Rolls back the open chunk.
    void Descartar();
    // After a failure outside the records: commits the records the chunk
    // already holds when the connection still can, else drops them. Never throws.
    void Conservar();

private:
    struct Diferida {
        QString tabla;
        QVariantList valores; // with a new key: a placeholder first
        qint64 marca;
        QString columnaClave; // non-empty: a new key and a link row
        QString enlace;
        QVariantList valoresEnlace; // the key's placeholder first
        qint64 orden = 0;           // in an optimistic chunk: its place among the chunk's rows
        bool deRegistro = false;    // a row of Registro: its record is undone with it
    };
    ContextoCorrida::MarcaLectura AntesDeAnotar(const QStringList &tablas, bool &memoria);
    void AnotarFila(Diferida &d);
    void Encolar(Diferida d);
    bool m_optimista = false;
    qint64 m_orden = 0;
    qint64 m_envio = 0;               // sends of the chunks' rows so far (their copies hold it)
    qint64 m_envioInicio = 0;         // m_envio when the chunk began
    QHash<QString, qint64> m_envioDe; // the last send of a table's rows, by table
    // The open chunk sent rows of the table (upper case).
    bool EnviadaEnTanda(const QString &tabla) const { return m_envioDe.value(tabla, 0) > m_envioInicio; }
    QSet<QString> m_tablasElemento;  // tables the item at hand wrote
    bool m_elementoChoca = false;    // the item at hand repeats an earlier one of the chunk
    QSet<QString> m_verificadas;     // upper case
    QHash<QString, TablaBloqueada> m_bloqueadas; // by upper-case table
    QSet<QString> m_sombras;         // copies made on the connection
    QSet<QString> m_sombrasConFilas; // copies an earlier chunk wrote into, named as written
    QSet<QString> m_sombrasVaciadas; // copies the open chunk emptied, until it is kept
    QList<Diferida> m_capturadas;    // the open record's rows
    qsizetype FinDeTanda(const QList<Diferida> &filas, const QList<qsizetype> &indices, qsizetype desde) const;
    void VaciarEnlazadas(const QList<Diferida> &filas, const QList<qsizetype> &indices,
                         const std::function<void(qsizetype, const ErrorVrd &)> &refusar);
    void RestaurarClaves(const QHash<QString, qint64> &antes);
    // The stored maximum of the key column, under the table's key lock.
    qint64 LeerMaximo(const QString &tabla, const QString &columna);
    void Abrir();
    // What this writer keeps of the connection's session (its copies, its
    // mode) is dropped when the session is another one: a lost COMMIT's
    // answer found out on a new connection, here or by another writer of the
    // run on the same connection.
    void SeguirSesion();
    quint64 m_sesion = 0;
    QString Sentencia(const QString &tabla, qsizetype columnas, qsizetype filas, bool copia = false);
    void Vaciar(const QSet<QString> *soloTablas = nullptr);
    void Avisar();
    void AntesDeLeer(const QStringList &tablas);
    ContextoCorrida &m_ctx;
    OpcionesEscritor m_op;
    int m_enTramo = 0;
    bool m_enRegistro = false;
    bool m_envioEnRegistro = false; // waiting records with new keys were sent inside the open record
    bool m_hayError = false;
    bool m_errorDeDato = false; // the record's error is a value its column cannot hold: no box
    bool m_conPunto = false;    // the record's savepoint is set
    bool m_unaFila = false;     // the record needs none
    int m_filasRegistro = 0;    // rows the record wrote
    ErrorVrd m_error;
    QHash<QString, qint64> m_claves;      // last key given in the open chunk (or the maximum), by table
    QHash<QString, QString> m_sentencias; // INSERT text by table, column and row count
    QList<Diferida> m_diferidas;
    QList<QPair<qint64, ErrorVrd>> m_fallidas; // waiting rows refused, to report after the commit
    std::function<void(const QList<qint64> &)> m_fallas;
    std::function<qint64()> m_lineaActual;
    std::function<void(const QList<qint64> &, const TramoDetenido &)> m_detenida;
    QList<qint64> m_lineas; // the lines of the open chunk's kept records, in order
    void AnotarLinea();
    QString m_causa;
    QHash<qint64, QString> m_causasFallidas; // by marca, those of the last report
    QSet<qint64> m_duplicadas;               // of those, the ones that met a stored key
    bool m_duplicado = false;
    QSet<QString> m_clavesDeEnvio; // tables whose keys waiting records took when sent
    int m_estricto = -1;           // the session's sql_mode refuses bad values in multi-row statements; -1 not read yet
};

} // namespace vrd

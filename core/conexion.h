#pragma once
// The database connection and a buffered recordset over QtSql (QMYSQL).
//
// Each window step takes its own Conexion from the configured connection string,
// does its reads and writes (writes inside a transaction) and lets it go. The
// server connection under it is kept: a Conexion let go hands it, its
// transaction rolled back, to the next one its thread opens with the same
// string, so a workstation opens its connections once and a save, a look-up or
// a page pays no handshake. Two Conexion alive at once are always two server
// sessions. A connection is kept only while nothing of its session outlives
// the statement that set it (a server lock, a temporary table, a session
// variable): one that set such a thing is closed when let go, as is one the
// server lost; one lost while kept is opened again when it is taken. Every
// failure is thrown as ErrorVrd with the number the error classification
// uses; the table gateways catch and report them, window handlers report them
// through their window's error wrapper.
//
// A Conexion belongs to the thread that opened it (a QtSql rule), and so do
// the connections its thread keeps.

#include "core/errores.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QSqlError;

namespace vrd {

// Data type numbers of the fields (the numbering the gateway's rules key on).
namespace tipodato {
inline constexpr int adSmallInt = 2;
inline constexpr int adInteger = 3;
inline constexpr int adSingle = 4;
inline constexpr int adDouble = 5;
inline constexpr int adBoolean = 11;
inline constexpr int adDecimal = 14;
inline constexpr int adTinyInt = 16;
inline constexpr int adUnsignedTinyInt = 17;
inline constexpr int adUnsignedSmallInt = 18;
inline constexpr int adUnsignedInt = 19;
inline constexpr int adBigInt = 20;
inline constexpr int adUnsignedBigInt = 21;
inline constexpr int adChar = 129;
inline constexpr int adNumeric = 131;
inline constexpr int adDBDate = 133;
inline constexpr int adDBTime = 134;
inline constexpr int adDBTimeStamp = 135;
inline constexpr int adVarChar = 200;
inline constexpr int adVarWChar = 202;
inline constexpr int adLongVarWChar = 203; // long text
inline constexpr int adVarBinary = 204;
inline constexpr int adLongVarBinary = 205; // long binary
} // namespace tipodato

// One column of a result or a table: name, data type number and defined size
// (characters for texts, bytes for binaries, digits for decimals). A table's
// columns (Conexion::CamposDeTabla) also tell whether they take NULL and, for
// decimals, how many of their digits follow the point.
struct DefinicionCampo {
    QString nombre;
    int tipo = tipodato::adVarWChar;
    int tamano = 0;
    bool admiteNulo = true;
    int escala = 0;
};

bool EsTipoEntero(int tipo);
// A column of characters, whose defined size is its most characters.
bool EsTipoTexto(int tipo);

// Converts a text to the value a column of the given type stores: integers,
// decimals with "." as separator, dates and date-times in the forms that
// LeerFechaHora reads, hours "hh:mm[:ss]". Texts and binaries are taken as they
// are. ok is false when the text does not convert (the empty text into a number
// or a date included).
QVariant ConvertirTexto(const QString &texto, int tipo, bool *ok);
// Why the column would not store the text as it is written, or the empty
// text: it does not convert to the column's type, or, a decimal, it has more
// places than the column's scale (the server would round it) or more whole
// digits than the column holds. Zeros after a decimal's last digit change
// nothing.
QString MotivoNoConvierte(const QString &texto, const DefinicionCampo &campo);
// ConvertirTexto judged by the whole column: ok is false also when the
// column would not store the value as written (MotivoNoConvierte).
QVariant ConvertirTexto(const QString &texto, const DefinicionCampo &campo, bool *ok);
// The refusal's words for such a value, naming the value and the column:
// "El valor "x" no se puede convertir al tipo de la columna C", and why when
// the type would take it.
QString TextoNoConvierte(const QString &texto, const DefinicionCampo &campo);

// A field's value in the current row. NULL is kept apart from the empty text.
class Valor {
public:
    Valor() = default;
    explicit Valor(QVariant v) : m_v(std::move(v)) {}
    bool IsNull() const { return m_v.isNull(); }
    const QVariant &variant() const { return m_v; }
    // Text as the windows show it, whatever the locale: dates "dd/mm/yyyy",
    // date-times "dd/mm/yyyy hh:mm:ss" (only the date when the time is
    // midnight), hours "hh:mm:ss", numbers with ".", NULL as the empty text.
    QString Texto() const;
    qint64 Entero() const; // 0 for NULL or text that is not a number
    double Real() const;   // 0 for NULL or text that is not a number
    QDate Fecha() const;
    QDateTime FechaHora() const;

private:
    QVariant m_v;
};

// A result read whole into memory, positioned on its first row.
class Recordset {
public:
    Recordset() = default;
    Recordset(QVector<DefinicionCampo> campos, QVector<QVector<QVariant>> filas);

    bool Eof() const { return m_pos >= m_filas.size(); }
    bool Bof() const { return m_pos < 0 || m_filas.isEmpty(); }
    void MoveFirst() { m_pos = 0; }
    void MoveNext()
    {
        if (m_pos < m_filas.size())
            ++m_pos;
    }
    void MovePrevious()
    {
        if (m_pos >= 0)
            --m_pos;
    }
    void MoveLast() { m_pos = m_filas.isEmpty() ? 0 : m_filas.size() - 1; }
    int RecordCount() const { return int(m_filas.size()); }
    int AbsolutePosition() const { return int(m_pos); }
    void Move(int fila) { m_pos = fila; }

    int FieldCount() const { return int(m_campos.size()); }
    const DefinicionCampo &Campo(int i) const;    // throws ErrorVrd (3265) out of range
    int IndiceCampo(const QString &nombre) const; // -1 when absent; letter case ignored
    // Value of the current row; throws ErrorVrd at EOF/BOF (3021) or for an
    // unknown field (3265).
    Valor Fields(int i) const;
    Valor Fields(const QString &nombre) const;
    Valor operator[](const QString &nombre) const { return Fields(nombre); }

    const QVector<DefinicionCampo> &Campos() const { return m_campos; }
    const QVector<QVector<QVariant>> &Filas() const { return m_filas; }

private:
    const QVector<QVariant> &FilaActual() const;
    QVector<DefinicionCampo> m_campos;
    QVector<QVector<QVariant>> m_filas;
    qsizetype m_pos = 0;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

// A statement sent to the server, with its bound values (for tests and tracing).
struct SentenciaEnviada {
    QString texto;
    QVariantList parametros;
    qint64 filas = -1; // rows it changed, as the server counts them; -1: not known
    // The rows an UPDATE's WHERE found, changed or not (a row that held its
    // values already counts here, not in filas); -1: not known.
    qint64 halladas = -1;
};

// The parts of an ADO-style connection string ("Driver=...;Server=...;Port=...;
// Socket=...;Charset=...;Database=...;Uid=...;Pwd=..."). Keys match without
// regard to letter case; a value may stand between braces, which lets it hold
// ";" ("}}" inside braces is one "}").
struct DatosConexion {
    QString driver, servidor, socket, charset, base, usuario, clave;
    int puerto = 0;
};
DatosConexion LeerCadenaConexion(const QString &cadena);

class LectorFilas;

class Conexion {
public:
    enum Estado { adStateClosed = 0, adStateOpen = 1 };

    Conexion();
    ~Conexion(); // rolls back an open transaction and keeps the server connection, or closes it
    Conexion(const Conexion &) = delete;
    Conexion &operator=(const Conexion &) = delete;

    // Opens from a connection string (see DatosConexion). With a socket the
    // connection goes through it and the server address is not used; without
    // one it goes by TCP to the server and port named ("localhost" or no server
    // is the loopback address 127.0.0.1, never the client library's default
    // socket). Text travels as utf8mb4 whatever Charset says. A connection
    // its thread keeps from the same string is taken instead of a new one.
    // Throws ErrorVrd on failure.
    void Open(const QString &cadena);
    void Close(); // closes the server connection: it is not kept
    // Opens the server connection again when it is gone: lost on a
    // statement, ended by the server while this one held it, or not opened
    // again after that because the server was away. It takes a kept one of
    // the thread from the same string, or a new one; nothing of the lost
    // session comes back (the server rolled its transaction back). Only
    // outside a transaction and with no reader's rows on the way; a live
    // connection is left as it is, asked without a round trip. True when it
    // opened one; throws ErrorVrd while the server still refuses, and a
    // later call tries again.
    bool Restablecer();

    int State() const;
    // Whether the server connection is still there, asked without a round
    // trip: open, not lost on a statement, and nothing on its socket (a live
    // idle connection has nothing to read; one the server ended has its end
    // or an error). False also while a reader's rows are on the way, which
    // this cannot tell from an end: the caller then asks the server.
    bool SigueAbierta() const;

    // One transaction at a time: a second BeginTrans throws (the server would
    // silently commit the first). A transaction reads as the server's default
    // isolation says, or, asked so, reads committed rows (READ COMMITTED: the
    // saves). The connection's session keeps the last one asked for, so that
    // a run of saves sends it once.
    enum class Aislamiento { DelServidor, LecturaConfirmada };
    void BeginTrans(Aislamiento aislamiento = Aislamiento::DelServidor);
    // As BeginTrans, with escritura (one statement of the program's own,
    // without values) run first in the transaction, in the same request as
    // its beginning: a write that every transaction of a kind makes costs no
    // round trip of its own. When it fails, nothing stays begun.
    void BeginTrans(Aislamiento aislamiento, const QString &escritura);
    void CommitTrans();
    void RollbackTrans();
    bool EnTransaccion() const { return m_enTransaccion; }
    // After a deadlock the server has already rolled the whole transaction
    // back; until RollbackTrans every statement is refused with that same
    // failure, so that nothing after it is written outside the transaction,
    // and CommitTrans rolls back and throws it.
    bool TransaccionPerdida() const { return m_enTransaccion && m_perdida.codigoNativo != 0; }

    // Key locks. New keys are the table's maximum plus one, read inside the
    // writing transaction; two transactions taking keys of one table queue on
    // that table's row of the key-lock table (CLAVES_BLOQUEO), held until the
    // transaction ends. A transaction that takes keys first takes the row '*'
    // in share mode; a save run again after a deadlock takes it exclusively
    // (BloquearTodasLasClaves), so that it then runs alone among key takers and
    // meets none of them on a key lock (a save inside it on another connection
    // of the thread then takes no shared row). Outside a transaction nothing
    // is locked. A row already held by this transaction is not asked for again.
    void BloquearClave(const QString &tabla);
    // The key locks of several tables, taken in the order given, for a save
    // that names up front the tables it takes keys of: in a transaction that
    // reads committed rows, the shared row and every table's row are one
    // request (a locking read each, no gap locked); a table's row not made
    // yet (its first key) is then written as BloquearClave writes it.
    void BloquearClaves(const QStringList &tablas);
    void BloquearTodasLasClaves();
    // A locking read that goes with the key locks (BloquearClavesYLeer): a
    // "SELECT <one column> FROM ..." without its lock clause, whose rows are
    // locked as it reads them (shared, or for update) and are the latest
    // committed ones. Its condition should find its rows by an index, so
    // that it locks those rows and nothing else.
    // sinBloqueo: what it reads is already kept still by the key rows taken
    // with it (a table's maximum key, which only a holder of the table's
    // key row changes), so it need not lock its rows: in a transaction that
    // reads committed rows it locks none and reads the latest committed ones
    // (it runs after the key rows are held, in the same request or later).
    // A row it would lock may be held by a workstation that edits it and
    // then asks for the same key row. Elsewhere (a transaction that reads
    // its snapshot, where a plain read may miss what the key row's last
    // holder committed) it is locked for update as the others.
    // A read after one that locks a row in the same request (the parts run
    // in order) may be sinBloqueo too when that row's lock keeps what it
    // reads still (rows inserted only by a save that holds it first).
    // columnas: how many columns its select list has (a record's row read
    // whole); its values are then that many a row, in order. The widest read
    // sets the request's width and narrower ones are padded with NULL before
    // their own columns: a one-column read shares its place (and the server's
    // type for it) only with the last column of a wider one, so that one's
    // other columns come back as their own kinds.
    struct LecturaBloqueada {
        QString sql;
        QVariantList valores;
        bool compartida = false;
        bool sinBloqueo = false;
        int columnas = 1;
    };
    // The read of a table's maximum key, MAX(columna), as Maximo reads it:
    // kept still by the table's key row, so it locks no row (sinBloqueo).
    static LecturaBloqueada LecturaMaximo(const QString &tabla, const QString &columna);
    // The read as this connection sends it, lock clause and all (for a
    // statement noted among those sent).
    QString TextoLectura(const LecturaBloqueada &lectura) const;
    // A save's last locks and the reads that need them, for the fewest round
    // trips while they are held: the key locks of tablas (as BloquearClaves
    // takes them) and then the reads, in the order given, in one request
    // (in a transaction that reads committed rows; otherwise the locks and
    // then the reads, two requests). Gives each read's values: its columns
    // of its rows, in order. A table's first key ever (its key row
    // not made yet) costs the reads again, once the row is made.
    QList<QVariantList> BloquearClavesYLeer(const QStringList &tablas, const QList<LecturaBloqueada> &lecturas);
    // The reads alone, in one request (none: nothing is sent).
    QList<QVariantList> LeerBloqueadas(const QList<LecturaBloqueada> &lecturas);
    // Statements with values that the open transaction runs once it holds
    // the key rows it is about to ask for (its inserts, armed by the gateway:
    // PasarelaBase::PrepararInsercion): the request that takes those rows
    // (BloquearClavesYLeer, BloquearClaves) first prepares, without running
    // them, its own statement and these, each the connection does not keep
    // yet in a request of its own, so that under the key rows each runs in
    // one request and others wait no longer for a workstation's first save
    // than for a later one. Not while the server's room for statements is
    // short, nor when the room read just before them (one request, only when
    // some are not kept) would be short after them: a statement prepared
    // ahead holds room while it waits for the locks, and the key rows' holder
    // may need it. They then go as any other, in two requests. A statement
    // prepared ahead and given back before it runs is prepared again as it
    // runs. Forgotten when the transaction takes no new key row or ends.
    void PrepararAntesDeLasClaves(const QStringList &sentencias);
    // Whether the open transaction, or the last one, took any key lock.
    bool TomoClaves() const { return !m_claves.isEmpty(); }
    // How long, in milliseconds, a statement of this session waits for a row
    // another session locked (innodb_lock_wait_timeout, which a save may
    // narrow for its session): how long a save may wait for a lock, and so
    // for the server's room for statements and for running again after lock
    // conflicts. One round trip (a statement without values, which needs no
    // room); the server's default while the connection is lost or busy.
    qint64 EsperaPorBloqueoMs();

    // Runs a statement in one request; values bind to "?" placeholders in
    // order (a prepared statement, which the connection keeps by its text: the
    // first run prepares and runs it in one round trip, or in two right after
    // a statement that wrote or locked, so that a prepare the server refuses
    // runs nothing; later runs send only the values), in the select list as anywhere else, and each value read
    // comes back whole. Without values the statement runs as it stands, so
    // that statements the server cannot prepare (LOAD DATA LOCAL INFILE, ...)
    // run too. A statement that returns rows gives them all back or throws;
    // others give an empty recordset. One statement per call: a text holding
    // several separated by ";" is refused by the server. A kept statement
    // whose table another connection changed (its columns reordered, renamed,
    // the table made again) is prepared again, so that a column read by name
    // is that column. When the server has no room left for another prepared
    // statement (max_prepared_stmt_count, for all its sessions together),
    // every connection of the program gives back the statements it keeps and
    // the statement waits a few seconds at most for room.
    RecordsetPtr Execute(const QString &sql, const QVariantList &parametros = {});
    // As Execute, for statements that change rows: the number of rows affected.
    qint64 Ejecutar(const QString &sql, const QVariantList &parametros = {});
    // The first column of the first row of a read, as Execute would give it
    // (an invalid QVariant when there is no row, a null one of the column's
    // type for NULL), without making a recordset. For the small reads asked
    // over and over (the imports' look-ups).
    QVariant PrimerValor(const QString &sql, const QVariantList &parametros = {});

    // The columns of a table in physical order, with their type numbers and
    // sizes as the server declares them (SHOW COLUMNS: exact types, any table
    // the statements can name, temporary ones included, nothing read or changed).
    // Read once per table and program run (per connection string), and again
    // after any connection of the program sent CREATE, DROP, ALTER or RENAME;
    // OlvidarCamposDeTabla drops a table's list (a write that the server
    // refused reads it again).
    QVector<DefinicionCampo> CamposDeTabla(const QString &tabla);
    bool CamposDeTablaLeidos(const QString &tabla) const;
    void OlvidarCamposDeTabla(const QString &tabla);

    // The record of every statement this connection sends (transaction
    // boundaries as "BEGIN", "COMMIT" and "ROLLBACK"), for tests and tracing.
    // Off until switched on; switching it on empties it.
    void RegistrarSentencias(bool activo = true);
    const QList<SentenciaEnviada> &SentenciasRegistradas() const { return m_registro; }

    // While a save runs, each statement that changed rows, undid part of
    // the transaction or made a table of the session (INSERT, UPDATE, DELETE,
    // REPLACE, ROLLBACK TO, CREATE TEMPORARY), with its
    // values, appended to escrituras once it ran: the save runner tells from
    // them which rows a save stored (core/filasguardadas.h). Null: none noted.
    void AnotarEscrituras(QList<SentenciaEnviada> *escrituras) { m_escrituras = escrituras; }

    // Called with each statement's text before it goes; a check that throws
    // keeps it from going (tests watch what a layer sends through it).
    void FijarVigia(std::function<void(const QString &sql)> vigia) { m_vigia = std::move(vigia); }
    // Called with what every connection of the program registers (each
    // statement's text before it goes, the transaction boundaries as "BEGIN",
    // "COMMIT" and "ROLLBACK"), whether or not it records them: what a bench
    // counts on the connections the windows open themselves. Set it while no
    // connection works; an empty one stops it.
    static void FijarTrazaDelPrograma(std::function<void(const QString &texto)> traza);

    QString nombre() const { return m_nombre; }
    // The client library's handle (a MYSQL *) of the open connection, or
    // null: the benches read a statement on this session with the client
    // library alone, their floor. Nothing of the program sends through it.
    void *ManejadorCliente() const { return Cliente(); }
    // The server's number for this connection's session (what KILL names);
    // 0 when it is not open.
    quint64 Sesion() const;

    // Server connections opened by this program so far (kept ones taken
    // again do not count): what a save or a page costs in handshakes.
    static quint64 Aperturas();
    // Closes the connections the calling thread keeps.
    static void CerrarGuardadas();
    // Drops every table's column list read so far (another program changed tables).
    static void OlvidarTodosLosCampos();

private:
    friend class LectorFilas;
    QSqlDatabase Base() const;
    void *Cliente() const;        // the client library's handle of the open connection
    void *ClienteExigido() const; // Cliente; throws ErrorVrd when the driver gives none
    void ExigirAbierta() const;
    void ExigirLibre() const;                 // open, and no reader's rows on the way
    void TerminarTransaccion(bool confirmar); // commit or roll back the open transaction
    void ComenzarConEscritura(const QString &escritura);
    void Registrar(const QString &texto, const QVariantList &parametros = {});
    void AntesDeEnviar(const QString &sql, const QVariantList &parametros);
    // A statement that ran: noted when it writes (AnotarEscrituras).
    void DespuesDeEnviar(const QString &sql, const QVariantList &parametros, qint64 filas = -1, qint64 halladas = -1);
    [[noreturn]] void Fallar(const ErrorVrd &error); // notes a deadlock, then throws
    void TomarFilaDeClaves(const QString &fila, bool exclusiva);
    bool TomarFilasDeClaves(const QStringList &filas, bool compartida);    // in one request
    // The table key rows of tablas this transaction does not hold yet.
    QStringList FilasDeClavesNuevas(const QStringList &tablas) const;
    // Whether a save that takes key rows takes the shared row '*' with them.
    bool TomaFilaCompartida() const;
    // Whether a plain read sees the latest committed rows: in a transaction
    // that reads committed rows, or outside any transaction.
    bool LecturaConfirmada() const;
    RecordsetPtr Leer(const QString &sql, const QVariantList &parametros); // Execute, once announced
    // The statements kept prepared (client library handles), by text.
    struct Preparada {
        void *orden = nullptr;
        quint64 uso = 0; // when it was last used, for dropping the least used
    };
    // Runs a statement with values on its kept prepared statement (prepared
    // first when there is none); answers it with its results still to read.
    // Throws ErrorVrd as the server or the client library fails.
    void *EjecutarPreparada(const QString &sql, const QVariantList &parametros);
    RecordsetPtr LeerPreparada(const QString &sql, const QVariantList &parametros);
    qint64 EjecutarConValores(const QString &sql, const QVariantList &parametros);
    void OlvidarPreparada(const QString &sql) noexcept;
    // Closes the least used statements until there is room to keep one more.
    void HacerLugarParaOtra() noexcept;
    // Prepares, without running, those of sentencias the connection does not
    // keep, one request each (see PrepararAntesDeLasClaves); stops at the
    // first the server refuses, which then goes as any other.
    void PrepararSinEjecutar(const QStringList &sentencias) noexcept;
    // Whether the server has room to spare for nuevas statements more, read
    // in one request; noted as a save's beginning notes it.
    bool LugarParaPrepararAntes(qsizetype nuevas) noexcept;
    QStringList m_antesDeLasClaves; // what the next key rows' request prepares first
    void CerrarPreparadas() noexcept;
    static void SoltarPreparadasGuardadas() noexcept; // those of the connections the thread keeps
    // The server had no room for another prepared statement: this connection
    // and its thread give theirs back now, every other connection of the
    // program before its next statement (DevolverSiSePidio).
    void PedirDevolucion() noexcept;
    // While the room is short, a statement is closed once it ran.
    void SoltarSiEscasea(const QString &sql) noexcept;
    // What a save's beginning found left of the server's room (for all its
    // sessions) out of its most: little left starts the shortage, half of
    // it free ends it.
    void AnotarLugarRestante(qint64 restante, qint64 maximo) noexcept;
    // True while the server's room for prepared statements is short.
    static bool LugarDeSentenciasEscaso() noexcept;
    void DevolverSiSePidio() noexcept;
    quint64 m_devolucionAtendida = 0; // the program's last request its statements answered
    struct Guardadas;
    static Guardadas &GuardadasDelHilo();
    bool Guardar();                      // keeps the server connection for the next Open; false: not kept
    bool Retomar(const QString &cadena); // takes a kept one from the same string
    // Takes over another one's server connection with what travels with its
    // session: the name it is registered under, its prepared statements and
    // their use count, its string, the isolation its session keeps. The other
    // one is left this one's name and statements, to be let go.
    void TomarSesion(Conexion &de);
    bool m_guardada = false; // this one holds a kept connection: closed when let go
    QString LlaveCampos(const QString &tabla) const;
    QHash<QString, Preparada> m_preparadas;
    quint64 m_usos = 0;
    QString m_nombre;
    QString m_cadena;               // the string it was opened with
    bool m_sesionPropia = false;    // a statement set something that outlives it in the session
    bool m_leeConfirmado = false;   // the session's transactions read committed rows
    bool m_perdidaServidor = false; // the server connection was lost
    bool m_enTransaccion = false;
    LectorFilas *m_lector = nullptr; // the reader whose rows are on the connection
    ErrorVrd m_perdida;              // the deadlock that ended the open transaction
    QSet<QString> m_claves;          // key rows taken by the open (or last) transaction
    bool m_clavesSolo = false;       // the open transaction holds the row '*' exclusively
    void SoltarClavesSolo();
    bool m_registrando = false;
    QList<SentenciaEnviada> *m_escrituras = nullptr;
    QList<SentenciaEnviada> m_registro;
    std::function<void(const QString &)> m_vigia;
};

// A result read row by row as the server sends it, holding one row at a time:
// the reading path of the imports and the export over large tables, where a
// Recordset would hold every cell in memory. Forward only. The statement runs
// when the reader is made (values bound to its "?" as in Execute):
//
//   LectorFilas l(*con, "SELECT * FROM BENEFICIARIO WHERE id_red = ?", {red});
//   while (l.Siguiente())
//       ... l["nombre"].Texto() ...
//
// While the reader lives, the rest of the result is still on its way and the
// connection can run nothing else: read to the end (or let the reader go)
// before the next statement on it. The server gives up on a client that reads
// nothing for a minute (net_write_timeout), so keep the work per row short.
// Values read as the Recordset's do.
class LectorFilas {
public:
    // Throws ErrorVrd when the statement fails or returns no rows.
    LectorFilas(Conexion &conexion, const QString &sql, const QVariantList &parametros = {});
    ~LectorFilas(); // discards the rows not read
    LectorFilas(const LectorFilas &) = delete;
    LectorFilas &operator=(const LectorFilas &) = delete;

    // Moves to the next row (the first one on the first call); false after the
    // last. A failure while the rows arrive throws ErrorVrd, and so does a read
    // cut short by closing the connection or rolling back its transaction: a
    // read either gives every row or fails.
    bool Siguiente();
    qint64 FilasLeidas() const { return m_leidas; }

    int FieldCount() const { return int(m_campos.size()); }
    const QVector<DefinicionCampo> &Campos() const { return m_campos; }
    int IndiceCampo(const QString &nombre) const; // -1 when absent; letter case ignored
    // Value of the current row; throws ErrorVrd before the first row or after
    // the last (3021) or for an unknown field (3265).
    Valor Fields(int i) const;
    Valor Fields(const QString &nombre) const;
    Valor operator[](const QString &nombre) const { return Fields(nombre); }
    // Value i of the current row as the server wrote it (a null array for
    // NULL): a date with a zero part has no QDate to stand for it.
    QByteArray TextoDelServidor(int i) const;

    // Value i of the current row as it stands, with no QVariant made of it:
    // a list that turns a hundred thousand rows into text makes no object
    // per value. A text is its UTF-8 bytes, valid until the next row; a
    // statement with values copies it into espacio, and one longer than
    // that is Otra. Otra: any other kind (binary texts, numbers with a
    // fraction, date-times, hours...), read with Fields.
    struct ValorCrudo {
        enum Clase { Nulo, Texto, Entero, SinSigno, Fecha, Otra };
        Clase clase = Otra;
        const char *datos = nullptr;    // Texto
        qsizetype largo = 0;            // Texto, in bytes
        qint64 entero = 0;              // Entero; SinSigno: its bits
        int anio = 0, mes = 0, dia = 0; // Fecha, as stored (maybe zero or partial)
    };
    ValorCrudo Crudo(int i, char *espacio, qsizetype largoEspacio) const;

private:
    friend class Conexion;
    void Liberar();
    void ExigirValor(int i) const; // throws out of a row or range
    void Cortar();                 // the connection goes on without the rows not read yet
    QVariant ValorDeColumna(int i, const char *datos, unsigned long largo) const;
    void *m_resultado = nullptr; // the client library's result being read (a statement without values)
    void *m_orden = nullptr;     // or the prepared statement whose rows are read (one with values)
    void *m_columnas = nullptr;  // and its columns
    Conexion &m_conexion;
    QVector<DefinicionCampo> m_campos;
    QVector<int> m_tiposCliente;             // the client library's type of each column
    QVector<bool> m_bytes;                   // columns read as bytes
    void *m_fila = nullptr;                  // the client library's current row
    const unsigned long *m_largos = nullptr; // and the length of each of its values
    qint64 m_leidas = 0;
    bool m_enFila = false;
    bool m_cortado = false; // rows were left unread by the connection, not by the reader
};

// Failures that leave no server connection behind (the server's number):
// what was sent last may or may not have run.
bool EsConexionPerdida(int nativo);

// The placeholders of n bound values, "?, ?, ?", for an IN (...) or a
// VALUES (...) list (the empty text for none).
QString MarcasLigadas(qsizetype cantidad);

// The failure of a QtSql call as the data layer reports it.
ErrorVrd ErrorDesdeSql(const QSqlError &error);

// Opens a connection from the configuration file's connection string.
// Throws ErrorVrd when the string is missing or the server refuses.
std::unique_ptr<Conexion> AbrirConexion();
std::unique_ptr<Conexion> AbrirConexion(const QString &cadena);

// Scope guard of one user action's transaction: Commit() at the end; whatever
// was not committed is rolled back when the guard goes out of scope.
class Transaccion {
public:
    // Throws ErrorVrd when it cannot begin.
    explicit Transaccion(Conexion &conexion, Conexion::Aislamiento aislamiento = Conexion::Aislamiento::DelServidor);
    // Begins with a write of the program's own in the same request (Conexion::BeginTrans).
    Transaccion(Conexion &conexion, Conexion::Aislamiento aislamiento, const QString &escritura);
    ~Transaccion();
    void Commit();
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;

private:
    Conexion &m_conexion;
    bool m_hecha = false;
};

// Texts of dates and hours in the program's fixed forms, whatever the locale.
QString TextoFecha(const QDate &fecha);    // "dd/mm/yyyy"
QString TextoFechaSql(const QDate &fecha); // "yyyy-mm-dd"
QString TextoHora(const QTime &hora);      // "hh:mm"
// Reads "dd/mm/yyyy", "dd/mm/yyyy hh:mm[:ss]", "yyyy-mm-dd[ hh:mm[:ss]]", with
// or without blanks around; an invalid QDateTime when it does not convert. The
// result carries no time zone (UTC), so no daylight-saving gap can move it.
QDateTime LeerFechaHora(const QString &texto);
// Reads "hh:mm" or "hh:mm:ss"; an invalid QTime when it does not convert.
QTime LeerHora(const QString &texto);

} // namespace vrd

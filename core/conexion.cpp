#include "core/conexion.h"

#include "core/conexioninterna.h"
#include "core/config.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include <mysql.h>
#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace vrd {

using namespace interno;

namespace {

std::atomic<quint64> g_contadorConexiones{0};

// Runs a statement without values on q, as its text: one request.
void Correr(QSqlQuery &q, const QString &sql)
{
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql))
        throw ErrorDesdeSql(q.lastError());
}

// Statements after which the session holds something of its own that must
// not reach the next user of the connection: a server lock, a temporary
// table, a session setting or variable, locked tables, the settings of the
// next transaction (SET TRANSACTION: the next user's transaction would be
// the one they apply to). A statement's own settings (SET STATEMENT ... FOR)
// end with the statement.
bool CambiaSesion(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(set\\s+(?!statement\\b)|lock\\b|use\\b|prepare\\b|handler\\b)|\\bget_lock\\s*\\(|"
                       "\\btemporary\\b|@[a-z_@]"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Server connections kept by each thread for the next Open with the same
// string: a few per string, the one let go last taken first.
constexpr int kGuardadasPorCadena = 4;

std::atomic<quint64> g_aperturas{0};

// The thread that opened each database connection, by its name (the name
// travels with the server connection when a kept one is taken).
QMutex g_hilosMutex;
QHash<QString, std::thread::id> g_hilos;

void AnotarHilo(const QString &nombre)
{
    QMutexLocker cerrojo(&g_hilosMutex);
    g_hilos.insert(nombre, std::this_thread::get_id());
}

bool DeEsteHilo(const QString &nombre)
{
    QMutexLocker cerrojo(&g_hilosMutex);
    const auto hilo = g_hilos.constFind(nombre);
    return hilo == g_hilos.constEnd() || *hilo == std::this_thread::get_id();
}

void OlvidarHilo(const QString &nombre)
{
    QMutexLocker cerrojo(&g_hilosMutex);
    g_hilos.remove(nombre);
}

// Column lists read, by connection string and table, for the whole program.
QMutex g_camposMutex;
QHash<QString, QVector<DefinicionCampo>> g_campos;

} // namespace

bool EsConexionPerdida(int nativo)
{
    // 1053: the server is shutting down; what was sent last may or may not
    // have been done, as with a connection cut under it.
    return nativo == 2006 || nativo == 2013 || nativo == 2055 || nativo == 1927 || nativo == 1053
        || nativo == 4031;
}

// The server's messages and errors.

namespace interno {

// The server sends its messages in the connection's character set (utf8mb4),
// but the driver decodes those of prepared statements as Latin-1: a text that
// holds only Latin-1 characters whose bytes form valid UTF-8 is read again as
// UTF-8 ("MuÃ±oz" back to "Muñoz"). A text already decoded right stays as it is.
QString TextoDelServidor(const QString &texto)
{
    bool alto = false;
    for (const QChar c : texto) {
        if (c.unicode() > 0xFF)
            return texto;
        alto = alto || c.unicode() >= 0x80;
    }
    if (!alto)
        return texto;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString leido = utf8(texto.toLatin1());
    return utf8.hasError() ? texto : leido;
}

ErrorVrd ErrorDelServidor(int nativo, const QString &texto)
{
    ErrorVrd e;
    if (nativo != 0) {
        e.codigoNativo = nativo;
        e.numero = NumeroErrorDesdeServidor(nativo);
        e.descripcion = QStringLiteral("[MariaDB %1] %2").arg(nativo).arg(texto);
    } else {
        e.numero = nroerror::ErrorNoEspecificado;
        e.descripcion = texto;
    }
    return e;
}

ErrorVrd ErrorDelCliente(MYSQL *cliente)
{
    return ErrorDelServidor(int(mysql_errno(cliente)), QString::fromUtf8(mysql_error(cliente)));
}
} // namespace interno

// ---------------------------------------------------------------------------
// Conexion

// The connections a thread keeps. Each holds the server connection of a
// Conexion let go; Open takes it back into the Conexion that asks.
struct Conexion::Guardadas {
    std::vector<std::unique_ptr<Conexion>> lista;
    ~Guardadas();
};

namespace {
// Set once the thread's kept connections are gone (the thread ends): a
// Conexion let go after that closes its own.
thread_local bool t_sinGuardar = false;
} // namespace

Conexion::Guardadas::~Guardadas()
{
    t_sinGuardar = true;
    lista.clear();
}

Conexion::Guardadas &Conexion::GuardadasDelHilo()
{
    thread_local Guardadas guardadas;
    return guardadas;
}

Conexion::Conexion() : m_nombre(QStringLiteral("vrd_conexion_%1").arg(++g_contadorConexiones))
{
}

Conexion::~Conexion()
{
    if (!QSqlDatabase::contains(m_nombre)) {
        // At the program's end the database layer may have let its
        // connections go before the ones kept here: their statements are
        // freed all the same.
        CerrarPreparadas();
    } else if (!DeEsteHilo(m_nombre)) {
        // Let go on another thread than the one that opened it (a worker's
        // connection handed back): the database layer serves a connection to
        // its own thread only, and another thread must never keep it. Its
        // session ends with it, and the server rolls its transaction back.
        CerrarPreparadas();
        QSqlDatabase::removeDatabase(m_nombre);
    } else if (!m_guardada && Guardar()) {
        return; // the name went with the kept connection
    } else {
        Close(); // holds the last handle only while it runs, so the name is released without a warning
        QSqlDatabase::removeDatabase(m_nombre);
    }
    OlvidarHilo(m_nombre);
}

QSqlDatabase Conexion::Base() const
{
    return QSqlDatabase::database(m_nombre, false);
}

namespace {
// Whether the server ended a connection while it was kept (a server restart,
// a connection killed, an idle one dropped): its socket then has an end or
// an error to read, where a live idle connection has nothing. Asked without a
// round trip.
bool ServidorLaCerro(MYSQL *cliente)
{
#ifdef Q_OS_UNIX
    const my_socket s = mysql_get_socket(cliente);
    if (s == my_socket(-1))
        return true;
    pollfd p{int(s), POLLIN, 0};
    return ::poll(&p, 1, 0) != 0;
#else
    Q_UNUSED(cliente);
    return false;
#endif
}
} // namespace

bool Conexion::Guardar()
{
    if (t_sinGuardar || m_cadena.isEmpty() || m_sesionPropia || m_perdidaServidor || State() != adStateOpen)
        return false;
    if (m_lector)
        m_lector->Cortar(); // its rows are still on the connection
    if (m_enTransaccion) {
        // What was not committed is rolled back now, as closing would have.
        Registrar(QStringLiteral("ROLLBACK"));
        if (!Base().rollback())
            return false;
        m_enTransaccion = false;
        SoltarClavesSolo();
    }
    MYSQL *cliente = static_cast<MYSQL *>(Cliente());
    if (!cliente || ServidorLaCerro(cliente))
        return false;
    // A transaction begun by a statement's own text (or in a procedure), or
    // autocommit switched off, escapes the statements' texts: the server's
    // status of its last answer tells, without a round trip.
    if ((cliente->server_status & SERVER_STATUS_IN_TRANS) || !(cliente->server_status & SERVER_STATUS_AUTOCOMMIT))
        return false;
    auto guardada = std::make_unique<Conexion>();
    guardada->m_guardada = true;
    guardada->TomarSesion(*this);
    auto &lista = GuardadasDelHilo().lista;
    int mismas = 0;
    for (auto it = lista.begin(); it != lista.end();)
        if ((*it)->m_cadena == m_cadena && ++mismas >= kGuardadasPorCadena)
            it = lista.erase(it); // closes it
        else
            ++it;
    lista.push_back(std::move(guardada));
    return true;
}

bool Conexion::Retomar(const QString &cadena)
{
    if (t_sinGuardar)
        return false;
    auto &lista = GuardadasDelHilo().lista;
    for (qsizetype i = qsizetype(lista.size()) - 1; i >= 0; --i) {
        if (lista[size_t(i)]->m_cadena != cadena)
            continue;
        std::unique_ptr<Conexion> guardada = std::move(lista[size_t(i)]);
        lista.erase(lista.begin() + i);
        MYSQL *cliente = static_cast<MYSQL *>(guardada->Cliente());
        if (!cliente || ServidorLaCerro(cliente))
            continue; // lost while kept: closed as it goes, and another one is looked for
        if (QSqlDatabase::contains(m_nombre)) {
            QSqlDatabase::removeDatabase(m_nombre);
            OlvidarHilo(m_nombre);
        }
        TomarSesion(*guardada);
        return true;
    }
    return false;
}

void Conexion::TomarSesion(Conexion &de)
{
    m_nombre.swap(de.m_nombre);
    m_preparadas.swap(de.m_preparadas);
    std::swap(m_devolucionAtendida, de.m_devolucionAtendida);
    m_usos = de.m_usos;
    m_cadena = de.m_cadena;
    m_leeConfirmado = de.m_leeConfirmado;
}

quint64 Conexion::Aperturas()
{
    return g_aperturas.load();
}

void Conexion::SoltarPreparadasGuardadas() noexcept
{
    if (t_sinGuardar)
        return;
    for (const auto &guardada : GuardadasDelHilo().lista) {
        if (guardada->m_preparadas.isEmpty())
            continue;
        guardada->CerrarPreparadas();
        // A statement is closed without an answer, and each session's own
        // thread on the server closes it: one answer on that session says its
        // room is free before another session asks for it.
        if (MYSQL *cliente = static_cast<MYSQL *>(guardada->Cliente()))
            mysql_ping(cliente);
    }
}

void Conexion::CerrarGuardadas()
{
    if (!t_sinGuardar)
        GuardadasDelHilo().lista.clear();
}

void Conexion::Open(const QString &cadena)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
        throw ErrorVrd{nroerror::ErrorNoEspecificado, QStringLiteral("No está disponible el controlador QMYSQL")};
    Close();
    m_enTransaccion = false;
    m_perdida = ErrorVrd();
    m_sesionPropia = false;
    m_perdidaServidor = false;
    m_leeConfirmado = false;
    if (Retomar(cadena))
        return;
    m_cadena.clear();
    const DatosConexion d = LeerCadenaConexion(cadena);
    if (!QSqlDatabase::contains(m_nombre)) {
        QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nombre);
        AnotarHilo(m_nombre);
    }
    QSqlDatabase db = Base();
    QStringList opciones;
    if (!d.socket.isEmpty()) {
        // The client library takes the socket only for the local host name.
        db.setHostName(QStringLiteral("localhost"));
        opciones << QStringLiteral("UNIX_SOCKET=") + d.socket;
    } else {
        // The client library takes "localhost" (and no host) as its default
        // Unix socket and drops the port: the loopback address keeps the TCP
        // connection to the port named.
        const bool local =
            d.servidor.isEmpty() || d.servidor.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
        db.setHostName(local ? QStringLiteral("127.0.0.1") : d.servidor);
        db.setPort(d.puerto > 0 ? d.puerto : 3306);
    }
    // The imports read their files with LOAD DATA LOCAL INFILE. The QMYSQL
    // driver of Qt 6.4 knows no option for it (it would warn and ignore it),
    // and the MariaDB client library allows it by default; later drivers take
    // the option.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    opciones << QStringLiteral("MYSQL_OPT_LOCAL_INFILE=1");
#endif
    db.setConnectOptions(opciones.join(QLatin1Char(';')));
    db.setDatabaseName(d.base);
    db.setUserName(d.usuario);
    db.setPassword(d.clave);
    // The driver always talks utf8mb4 and Qt always decodes UTF-8, so Charset
    // cannot choose anything else without garbling text.
    if (!db.open())
        throw ErrorDesdeSql(db.lastError());
    // The driver asks for multi-statements on every connection; the program
    // runs no statement that needs them, and without them a ";" slipped into
    // a text cannot run further SQL: the server refuses the whole text.
    try {
        MYSQL *cliente = static_cast<MYSQL *>(ClienteExigido());
        if (mysql_set_server_option(cliente, MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0)
            throw ErrorDelCliente(cliente);
    } catch (const ErrorVrd &) {
        db.close();
        throw;
    }
    ++g_aperturas;
    m_cadena = cadena;
}

void *Conexion::Cliente() const
{
    const QVariant manejador = Base().driver()->handle();
    if (!manejador.isValid() ||
        (qstrcmp(manejador.typeName(), "MYSQL*") != 0 && qstrcmp(manejador.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<void *const *>(manejador.constData());
}

quint64 Conexion::Sesion() const
{
    MYSQL *cliente = static_cast<MYSQL *>(Cliente());
    return cliente ? quint64(mysql_thread_id(cliente)) : 0;
}

void *Conexion::ClienteExigido() const
{
    void *cliente = Cliente();
    if (!cliente)
        throw ErrorVrd{nroerror::ErrorNoEspecificado,
                       QStringLiteral("El controlador QMYSQL no da acceso a la conexión")};
    return cliente;
}

void Conexion::Close()
{
    if (!QSqlDatabase::contains(m_nombre))
        return;
    if (m_lector)
        m_lector->Cortar(); // its rows are still on the connection
    CerrarPreparadas();     // while the driver's handle they belong to still lives
    QSqlDatabase db = Base();
    if (db.isOpen()) {
        if (m_enTransaccion)
            db.rollback();
        db.close();
    }
    m_enTransaccion = false;
    m_antesDeLasClaves.clear();
    SoltarClavesSolo();
    m_perdida = ErrorVrd();
    m_cadena.clear();
}

bool Conexion::Restablecer()
{
    if (m_cadena.isEmpty() || m_enTransaccion || m_lector)
        return false;
    if (!m_perdidaServidor && State() == adStateOpen) {
        MYSQL *cliente = static_cast<MYSQL *>(Cliente());
        if (cliente && !ServidorLaCerro(cliente))
            return false;
    }
    const QString cadena = m_cadena;
    Close();
    try {
        Open(cadena);
    } catch (const ErrorVrd &) {
        // Still gone: the string stays, so that the next call tries again.
        m_cadena = cadena;
        m_perdidaServidor = true;
        throw;
    }
    return true;
}

bool Conexion::SigueAbierta() const
{
    if (m_perdidaServidor || m_lector || State() != adStateOpen)
        return false;
    MYSQL *cliente = static_cast<MYSQL *>(Cliente());
    return cliente && !ServidorLaCerro(cliente);
}

int Conexion::State() const
{
    return QSqlDatabase::contains(m_nombre) && Base().isOpen() ? adStateOpen : adStateClosed;
}

void Conexion::ExigirAbierta() const
{
    if (State() != adStateOpen)
        throw ErrorVrd{nroerror::ConexionCerrada, QStringLiteral("No se permite la operación con la conexión cerrada")};
}

void Conexion::ExigirLibre() const
{
    ExigirAbierta();
    if (m_lector)
        throw ErrorVrd{nroerror::ArgumentoInvalido,
                       QStringLiteral("La conexión todavía está leyendo las filas de otra sentencia")};
}

void Conexion::BeginTrans(Aislamiento aislamiento)
{
    BeginTrans(aislamiento, QString());
}

void Conexion::BeginTrans(Aislamiento aislamiento, const QString &escritura)
{
    ExigirLibre();
    if (m_enTransaccion)
        throw ErrorVrd{nroerror::ArgumentoInvalido, QStringLiteral("Ya hay una transacción abierta en esta conexión")};
    const bool confirmado = aislamiento == Aislamiento::LecturaConfirmada;
    if (confirmado != m_leeConfirmado) {
        // The session's setting, not something of a user's: it travels with
        // the kept connection, which knows it.
        const QString sql = confirmado ? QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")
                                       : QStringLiteral("SET SESSION tx_isolation = @@GLOBAL.tx_isolation");
        Registrar(sql);
        QSqlQuery q(Base());
        try {
            Correr(q, sql);
        } catch (const ErrorVrd &error) {
            Fallar(error);
        }
        m_leeConfirmado = confirmado;
    }
    Registrar(QStringLiteral("BEGIN"));
    if (escritura.isEmpty()) {
        QSqlDatabase db = Base();
        if (!db.transaction())
            Fallar(ErrorDesdeSql(db.lastError()));
    } else {
        ComenzarConEscritura(escritura);
    }
    m_enTransaccion = true;
    m_perdida = ErrorVrd();
    m_claves.clear();
}

// One statement of the server's own (a compound one, which needs no
// multi-statements) that begins the transaction, writes, and tells how much
// of the server's room for prepared statements is left for all its sessions
// (the statements of other workstations fill it too).
void Conexion::ComenzarConEscritura(const QString &escritura)
{
    MYSQL *cliente = static_cast<MYSQL *>(ClienteExigido());
    const QByteArray texto = "BEGIN NOT ATOMIC START TRANSACTION; " + escritura.toUtf8() + "; " +
                             QByteArray(kLecturaLugarDeSentencias) + "; END";
    int estado = mysql_real_query(cliente, texto.constData(), static_cast<unsigned long>(texto.size()));
    // Whatever results it leaves are read, so the connection is back in step.
    while (estado == 0) {
        if (MYSQL_RES *r = mysql_store_result(cliente)) {
            if (MYSQL_ROW fila = mysql_fetch_row(r); fila && fila[0] && fila[1])
                AnotarLugarRestante(QByteArray(fila[0]).toLongLong(), QByteArray(fila[1]).toLongLong());
            mysql_free_result(r);
        }
        estado = mysql_next_result(cliente);
    }
    if (estado > 0) {
        const ErrorVrd error = ErrorDelCliente(cliente);
        // The transaction may have begun before the write failed.
        if (!EsConexionPerdida(error.codigoNativo))
            mysql_real_query(cliente, "ROLLBACK", 8);
        Fallar(error);
    }
}

void Conexion::CommitTrans()
{
    TerminarTransaccion(true);
}
void Conexion::RollbackTrans()
{
    TerminarTransaccion(false);
}

void Conexion::TerminarTransaccion(bool confirmar)
{
    // A rollback gives up whatever is being read; a commit waits for the read to end.
    if (m_lector && !confirmar)
        m_lector->Cortar();
    ExigirLibre();
    // A transaction the server has rolled back is never reported as committed.
    const ErrorVrd perdida = m_perdida;
    const bool confirmarPerdida = confirmar && TransaccionPerdida();
    if (confirmarPerdida)
        confirmar = false;
    Registrar(confirmar ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    QSqlDatabase db = Base();
    const bool ok = confirmar ? db.commit() : db.rollback();
    m_enTransaccion = false;
    m_antesDeLasClaves.clear();
    SoltarClavesSolo();
    m_perdida = ErrorVrd();
    // Out of the transaction by now: a lost connection is marked, nothing else.
    if (!ok)
        Fallar(ErrorDesdeSql(db.lastError()));
    if (confirmarPerdida)
        throw perdida;
}

namespace {
std::function<void(const QString &)> g_trazaDelPrograma;
} // namespace

void Conexion::FijarTrazaDelPrograma(std::function<void(const QString &texto)> traza)
{
    g_trazaDelPrograma = std::move(traza);
}

void Conexion::Registrar(const QString &texto, const QVariantList &parametros)
{
    if (g_trazaDelPrograma)
        g_trazaDelPrograma(texto);
    if (m_registrando)
        m_registro.append({texto, parametros});
}

void Conexion::RegistrarSentencias(bool activo)
{
    m_registrando = activo;
    m_registro.clear();
}

void Conexion::Fallar(const ErrorVrd &error)
{
    if (m_enTransaccion && error.codigoNativo == 1213)
        m_perdida = error;
    if (EsConexionPerdida(error.codigoNativo))
        m_perdidaServidor = true;
    throw error;
}

namespace {
// Statements after which a table's columns may differ from those read before
// (an import that makes its temporary tables again, say).
bool CambiaTablas(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(create|drop|alter|rename)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}
} // namespace

// What every statement meets before it goes: a free connection, a transaction
// the server has not already thrown away, and the column lists it may change.
void Conexion::AntesDeEnviar(const QString &sql, const QVariantList &parametros)
{
    ExigirLibre();
    if (m_vigia)
        m_vigia(sql);
    if (TransaccionPerdida())
        throw m_perdida;
    if (CambiaTablas(sql))
        OlvidarTodosLosCampos();
    if (CambiaSesion(sql))
        m_sesionPropia = true;
    Registrar(sql, parametros);
}

namespace {
// A statement that changes rows, marks a point to undo to, or undoes some
// of the transaction's; also behind a leading comment.
bool Escribe(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\s|/\\*.*?\\*/|(--|#)[^\\n]*(\\n|$))*"
                       "(insert|update|delete|replace|rollback|savepoint|create\\s+temporary)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(sql).hasMatch();
}

// The rows the last statement's WHERE found, changed or not, as the
// server's answer to an UPDATE words them ("Rows matched: 3  Changed: 0
// Warnings: 0", in the server's language: every language gives the numbers in
// that order); -1 when the answer says none. cambiadas, the rows it changed,
// must be the second number: an answer of another statement is not taken.
qint64 FilasHalladas(MYSQL *cliente, qint64 cambiadas)
{
    const char *informe = cliente ? mysql_info(cliente) : nullptr;
    if (!informe)
        return -1;
    static const QRegularExpression numero(QStringLiteral("[0-9]+"));
    QList<qint64> numeros;
    for (auto it = numero.globalMatch(QString::fromUtf8(informe)); it.hasNext();)
        numeros << it.next().captured().toLongLong();
    if (numeros.size() < 3 || numeros[1] != cambiadas || numeros[0] < cambiadas)
        return -1;
    return numeros[0];
}
} // namespace

void Conexion::DespuesDeEnviar(const QString &sql, const QVariantList &parametros, qint64 filas, qint64 halladas)
{
    if (m_escrituras && Escribe(sql))
        m_escrituras->append({sql, parametros, filas, halladas});
}

RecordsetPtr Conexion::Execute(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    RecordsetPtr rs = Leer(sql, parametros);
    DespuesDeEnviar(sql, parametros);
    return rs;
}

RecordsetPtr Conexion::Leer(const QString &sql, const QVariantList &parametros)
{
    try {
        if (!parametros.isEmpty())
            return LeerPreparada(sql, parametros);
        QSqlQuery q(Base());
        Correr(q, sql);
        return LeerResultado(q);
    } catch (const ErrorVrd &error) {
        Fallar(error);
    }
}

qint64 Conexion::Ejecutar(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    qint64 filas = 0;
    try {
        if (!parametros.isEmpty()) {
            filas = EjecutarConValores(sql, parametros);
        } else {
            QSqlQuery q(Base());
            Correr(q, sql);
            filas = q.numRowsAffected();
        }
    } catch (const ErrorVrd &error) {
        Fallar(error);
    }
    DespuesDeEnviar(sql, parametros, filas, m_escrituras ? FilasHalladas(static_cast<MYSQL *>(Cliente()), filas) : -1);
    return filas;
}

QString MarcasLigadas(qsizetype cantidad)
{
    return cantidad <= 0 ? QString() : QStringLiteral("?, ").repeated(cantidad - 1) + QLatin1Char('?');
}

namespace {
// A table as its column list and key lock know it: letter case, quotes and an
// alias do not make another table.
QString LlaveDeTabla(const QString &tabla)
{
    return tabla.simplified().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('`')).toLower();
}

// The row of the key-lock table that every key taker shares, and that a save
// run again after a conflict takes alone.
const QString kFilaTodasLasClaves = QStringLiteral("*");

// How many connections of this thread have a transaction that holds the row
// '*' exclusively.
thread_local int t_clavesSolo = 0;
} // namespace

void Conexion::SoltarClavesSolo()
{
    if (m_clavesSolo) {
        m_clavesSolo = false;
        --t_clavesSolo;
    }
}

void Conexion::TomarFilaDeClaves(const QString &fila, bool exclusiva)
{
    // A table's row is locked by writing it: an existing row is locked
    // exclusively (a duplicate met by this statement is locked, not refused),
    // a missing one is made, on a table's first key. Read first with a locking
    // read, a missing row would leave a gap lock that every save taking that
    // table's first key holds at once, and their inserts would then deadlock.
    if (exclusiva && fila != kFilaTodasLasClaves) {
        Ejecutar(QStringLiteral("INSERT INTO CLAVES_BLOQUEO (vch_tabla) VALUES (?) "
                                "ON DUPLICATE KEY UPDATE vch_tabla = VALUES(vch_tabla)"),
                 {fila});
        return;
    }
    // The shared row's name is ours alone, written in the statement: one round
    // trip fewer than a prepared one, on every save that takes keys. The
    // schema makes it.
    const QString modo = exclusiva ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" LOCK IN SHARE MODE");
    const RecordsetPtr leida =
        Execute(QStringLiteral("SELECT vch_tabla FROM CLAVES_BLOQUEO WHERE vch_tabla = '*'") + modo);
    if (!leida->Eof())
        return;
    Ejecutar(QStringLiteral("INSERT INTO CLAVES_BLOQUEO (vch_tabla) VALUES ('*') "
                            "ON DUPLICATE KEY UPDATE vch_tabla = VALUES(vch_tabla)"));
}

bool Conexion::TomarFilasDeClaves(const QStringList &filas, bool compartida)
{
    // Under READ COMMITTED a locking read locks the row it finds and no gap,
    // so reading the rows is as safe as writing them, and one statement can
    // take the shared row in share mode and the tables' rows exclusively:
    // the parts of a UNION ALL run in order, each with its own lock. (An
    // INSERT ... SELECT would not do: under READ COMMITTED its SELECT locks
    // nothing.)
    // The rows are named by the program's own table names, written in the
    // statement: a statement without values waits for the locks holding
    // none of the server's room for prepared statements, which the key
    // holder may need (any other name is bound).
    static const QRegularExpression nombrePropio(QStringLiteral("^[a-z0-9_$]+$"));
    QStringList partes;
    if (compartida)
        partes << QStringLiteral("(SELECT vch_tabla FROM CLAVES_BLOQUEO WHERE vch_tabla = '*' LOCK IN SHARE MODE)");
    QVariantList valores;
    for (const QString &fila : filas) {
        if (nombrePropio.match(fila).hasMatch()) {
            partes << QStringLiteral("(SELECT vch_tabla FROM CLAVES_BLOQUEO WHERE vch_tabla = '%1' FOR UPDATE)")
                          .arg(fila);
            continue;
        }
        partes << QStringLiteral("(SELECT vch_tabla FROM CLAVES_BLOQUEO WHERE vch_tabla = ? FOR UPDATE)");
        valores << fila;
    }
    const RecordsetPtr leidas = Execute(partes.join(QStringLiteral(" UNION ALL ")), valores);
    QSet<QString> halladas;
    for (leidas->MoveFirst(); !leidas->Eof(); leidas->MoveNext())
        halladas.insert(leidas->Fields(0).Texto());
    if (compartida && !halladas.contains(kFilaTodasLasClaves))
        return false; // the schema makes it: a database without it takes it as before
    for (const QString &fila : filas)
        if (!halladas.contains(fila))
            TomarFilaDeClaves(fila, true); // a table's first key: its row is made
    return true;
}

void Conexion::BloquearClave(const QString &tabla)
{
    BloquearClaves({tabla});
}

QStringList Conexion::FilasDeClavesNuevas(const QStringList &tablas) const
{
    QStringList filas;
    for (const QString &tabla : tablas) {
        const QString fila = LlaveDeTabla(tabla);
        if (!m_claves.contains(fila) && !filas.contains(fila))
            filas << fila;
    }
    return filas;
}

bool Conexion::TomaFilaCompartida() const
{
    // While another connection of this thread holds the shared row alone (a
    // save run again after a deadlock, and a save inside it on this
    // connection), no other key taker runs: asking for the shared row would
    // only wait for this thread itself.
    return !m_claves.contains(kFilaTodasLasClaves) && t_clavesSolo == 0;
}

void Conexion::PrepararAntesDeLasClaves(const QStringList &sentencias)
{
    if (m_enTransaccion)
        m_antesDeLasClaves += sentencias;
}

void Conexion::BloquearClaves(const QStringList &tablas)
{
    const QStringList antes = std::exchange(m_antesDeLasClaves, {});
    if (!m_enTransaccion)
        return;
    const QStringList filas = FilasDeClavesNuevas(tablas);
    if (filas.isEmpty())
        return;
    const bool compartida = TomaFilaCompartida();
    // The rows are named in the statement (no values): only what runs under them is prepared first.
    if (m_leeConfirmado)
        PrepararSinEjecutar(antes);
    if (m_leeConfirmado && TomarFilasDeClaves(filas, compartida)) {
        m_claves.insert(kFilaTodasLasClaves);
        for (const QString &fila : filas)
            m_claves.insert(fila);
        return;
    }
    if (!m_claves.contains(kFilaTodasLasClaves)) {
        if (compartida)
            TomarFilaDeClaves(kFilaTodasLasClaves, false);
        m_claves.insert(kFilaTodasLasClaves);
    }
    for (const QString &fila : filas) {
        TomarFilaDeClaves(fila, true);
        m_claves.insert(fila);
    }
}

namespace {
// A read's lock clause: none for a read the key rows keep still, where a
// plain read sees the latest committed rows (a transaction that reads
// committed rows, or none at all).
QString CierreDeLectura(const Conexion::LecturaBloqueada &lectura, bool lecturaConfirmada)
{
    if (lectura.sinBloqueo && lecturaConfirmada)
        return QString();
    return lectura.compartida ? QStringLiteral(" LOCK IN SHARE MODE") : QStringLiteral(" FOR UPDATE");
}

// The columns every part of such a UNION ALL gives after its number: the
// widest read's.
int Anchura(const QList<Conexion::LecturaBloqueada> &lecturas)
{
    int anchura = 1;
    for (const Conexion::LecturaBloqueada &l : lecturas)
        anchura = qMax(anchura, l.columnas);
    return anchura;
}

// NULL for each place before a part's own columns: "NULL, NULL, ".
QString Relleno(int lugares)
{
    return QStringLiteral("NULL, ").repeated(qMax(0, lugares));
}

// A locking read as one part of a UNION ALL that tells its parts apart by
// their first column: "(SELECT <parte>, <padding><what it reads> ... <its lock>)",
// its own columns the last ones of the request's width.
QString ParteBloqueada(const Conexion::LecturaBloqueada &lectura, int parte, bool lecturaConfirmada, int anchura)
{
    static const QRegularExpression select(QStringLiteral("^\\s*select\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = select.match(lectura.sql);
    if (!m.hasMatch())
        throw ErrorVrd{nroerror::ArgumentoInvalido,
                       QStringLiteral("Una lectura bloqueada empieza por SELECT: ") + lectura.sql};
    return QStringLiteral("(SELECT %1, ").arg(parte) + Relleno(anchura - lectura.columnas) +
           lectura.sql.mid(m.capturedEnd()) + CierreDeLectura(lectura, lecturaConfirmada) + QLatin1Char(')');
}

// The rows of such a UNION ALL, each read's values in its own list.
QList<QVariantList> Repartir(const Recordset &rs, const QList<Conexion::LecturaBloqueada> &lecturas,
                             QSet<int> *otras = nullptr)
{
    const int anchura = Anchura(lecturas);
    QList<QVariantList> valores(lecturas.size());
    for (const QVector<QVariant> &fila : rs.Filas()) {
        const int parte = fila.value(0).toInt();
        if (parte >= 0 && parte < lecturas.size()) {
            for (int c = anchura - lecturas[parte].columnas + 1; c <= anchura; ++c)
                valores[parte] << fila.value(c);
        } else if (otras) {
            otras->insert(parte);
        }
    }
    return valores;
}
} // namespace

Conexion::LecturaBloqueada Conexion::LecturaMaximo(const QString &tabla, const QString &columna)
{
    // A locking read of the maximum would lock the table's newest row: a
    // workstation that edits that row and then asks for the key row would
    // wait for this one while this one waits for it.
    return {QStringLiteral("SELECT MAX(") + columna + QStringLiteral(") FROM ") + tabla, {}, false, true};
}

bool Conexion::LecturaConfirmada() const
{
    return !m_enTransaccion || m_leeConfirmado;
}

QString Conexion::TextoLectura(const LecturaBloqueada &lectura) const
{
    return lectura.sql + CierreDeLectura(lectura, LecturaConfirmada());
}

QList<QVariantList> Conexion::LeerBloqueadas(const QList<LecturaBloqueada> &lecturas)
{
    if (lecturas.isEmpty())
        return {};
    QStringList partes;
    QVariantList valores;
    const int anchura = Anchura(lecturas);
    for (int i = 0; i < lecturas.size(); ++i) {
        partes << ParteBloqueada(lecturas[i], i, LecturaConfirmada(), anchura);
        valores << lecturas[i].valores;
    }
    return Repartir(*Execute(partes.join(QStringLiteral(" UNION ALL ")), valores), lecturas);
}

QList<QVariantList> Conexion::BloquearClavesYLeer(const QStringList &tablas, const QList<LecturaBloqueada> &lecturas)
{
    const QStringList antes = std::exchange(m_antesDeLasClaves, {});
    const QStringList filas = m_enTransaccion ? FilasDeClavesNuevas(tablas) : QStringList();
    // While the server's room for prepared statements is short, the key rows
    // are waited for in a statement without values, which holds none of it
    // (the key holder may need it), and the reads follow once they are held:
    // one round trip more, and no workstation left without room.
    if (filas.isEmpty() || !m_leeConfirmado || LugarDeSentenciasEscaso()) {
        BloquearClaves(tablas);
        return LeerBloqueadas(lecturas);
    }
    // Under READ COMMITTED a locking read locks the rows it finds and no gap,
    // and the parts of a UNION ALL run in order, each with its own lock: the
    // shared row, the tables' rows, then the reads, which see what the key
    // holder before committed (a read that locks nothing takes its view of
    // the committed rows as it runs, once the key rows are held). The key
    // rows answer below zero: the shared row -1, the table k -2 - k.
    const bool compartida = TomaFilaCompartida();
    const int anchura = Anchura(lecturas);
    const QString nulos = Relleno(anchura - 1) + QStringLiteral("NULL");
    QStringList partes;
    QVariantList valores;
    if (compartida)
        partes << QStringLiteral("(SELECT -1, %1 FROM CLAVES_BLOQUEO WHERE vch_tabla = '*' LOCK IN SHARE MODE)")
                      .arg(nulos);
    for (int k = 0; k < filas.size(); ++k) {
        partes << QStringLiteral("(SELECT %1, %2 FROM CLAVES_BLOQUEO WHERE vch_tabla = ? FOR UPDATE)")
                      .arg(-2 - k)
                      .arg(nulos);
        valores << filas[k];
    }
    for (int i = 0; i < lecturas.size(); ++i) {
        partes << ParteBloqueada(lecturas[i], i, true, anchura);
        valores << lecturas[i].valores;
    }
    const QString sql = partes.join(QStringLiteral(" UNION ALL "));
    PrepararSinEjecutar(QStringList{sql} + antes);
    QSet<int> halladas;
    QList<QVariantList> leidas = Repartir(*Execute(sql, valores), lecturas, &halladas);
    if (compartida && !halladas.contains(-1)) {
        // A database without the shared row (the schema makes it): taken as
        // before, and the reads once the locks are held.
        BloquearClaves(tablas);
        return LeerBloqueadas(lecturas);
    }
    bool hecha = false;
    for (int k = 0; k < filas.size(); ++k)
        if (!halladas.contains(-2 - k)) {
            TomarFilaDeClaves(filas[k], true); // a table's first key: its row is made
            hecha = true;
        }
    m_claves.insert(kFilaTodasLasClaves);
    for (const QString &fila : filas)
        m_claves.insert(fila);
    // Read before that row was held, the reads are read again under it.
    return hecha ? LeerBloqueadas(lecturas) : leidas;
}

void Conexion::BloquearTodasLasClaves()
{
    if (!m_enTransaccion)
        return;
    TomarFilaDeClaves(kFilaTodasLasClaves, true);
    m_claves.insert(kFilaTodasLasClaves);
    if (!m_clavesSolo) {
        m_clavesSolo = true;
        ++t_clavesSolo;
    }
}

// Column lists are the program's: a table read once serves every connection
// to the same database.
QString Conexion::LlaveCampos(const QString &tabla) const
{
    return m_cadena + QLatin1Char('\n') + LlaveDeTabla(tabla);
}

QVector<DefinicionCampo> Conexion::CamposDeTabla(const QString &tabla)
{
    const QString llave = LlaveCampos(tabla);
    {
        QMutexLocker cerrojo(&g_camposMutex);
        const auto leidos = g_campos.constFind(llave);
        if (leidos != g_campos.constEnd())
            return *leidos;
    }
    const RecordsetPtr rs = Execute(QStringLiteral("SHOW COLUMNS FROM ") + tabla);
    QVector<DefinicionCampo> campos;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        DefinicionCampo c = DefinicionDesdeTipoSql(rs->Fields(0).Texto(), rs->Fields(1).Texto());
        c.admiteNulo = rs->Fields(2).Texto().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
        campos.append(c);
    }
    QMutexLocker cerrojo(&g_camposMutex);
    g_campos.insert(llave, campos);
    return campos;
}

bool Conexion::CamposDeTablaLeidos(const QString &tabla) const
{
    QMutexLocker cerrojo(&g_camposMutex);
    return g_campos.contains(LlaveCampos(tabla));
}

void Conexion::OlvidarCamposDeTabla(const QString &tabla)
{
    QMutexLocker cerrojo(&g_camposMutex);
    g_campos.remove(LlaveCampos(tabla));
}

void Conexion::OlvidarTodosLosCampos()
{
    QMutexLocker cerrojo(&g_camposMutex);
    g_campos.clear();
}

ErrorVrd ErrorDesdeSql(const QSqlError &error)
{
    bool ok = false;
    const int nativo = error.nativeErrorCode().toInt(&ok);
    QString texto = TextoDelServidor(error.databaseText());
    if (texto.isEmpty())
        texto = error.driverText();
    return ErrorDelServidor(ok ? nativo : 0, texto);
}

std::unique_ptr<Conexion> AbrirConexion()
{
    const QString cadena = CadenaConexion();
    if (cadena.isEmpty())
        throw ErrorVrd{nroerror::ErrorNoEspecificado,
                       QStringLiteral("No se encontró la cadena de conexión en ") + RutaArchivoConfig()};
    return AbrirConexion(cadena);
}

std::unique_ptr<Conexion> AbrirConexion(const QString &cadena)
{
    auto conexion = std::make_unique<Conexion>();
    conexion->Open(cadena);
    return conexion;
}

} // namespace vrd

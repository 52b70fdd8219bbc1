#include "core/conexion.h"

#include "core/conexioninterna.h"
#include "core/config.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <atomic>

#include <mysql.h>

namespace vrd {

using namespace interno;

namespace {

std::atomic<quint64> g_contadorConexiones{0};

// Runs the statement on q; prepared when there are values to bind.
void Correr(QSqlQuery &q, const QString &sql, const QVariantList &parametros)
{
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    if (parametros.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &p : parametros)
                q.addBindValue(p);
            ok = q.exec();
        }
    }
    if (!ok)
        throw ErrorDesdeSql(q.lastError());
}

// Reads with values to bind run as "EXECUTE IMMEDIATE @vrd_sentencia USING
// @vrd_p1, ...", after one prepared SET has given the server the statement and
// the values. The server still binds each value to its "?" (a value never
// becomes statement text, and a "?" keeps its rules: LIMIT ?, the column's
// collation in comparisons), and the rows come back through the text protocol
// described by the values actually bound. Read straight from a prepared
// statement instead, the QMYSQL driver sizes its row buffers from what the
// server guesses at prepare time, before any value is known: a value bound in
// the select list then stops the read early or comes back rounded.
//
// The variables outlive the statement in the session: the SET empties those a
// longer list of an earlier read left (no stale value answers for a "?" or
// stays in memory), and values of some size are let go as soon as their read
// ends (SoltarValores).
constexpr qsizetype kValoresGrandes = 64 * 1024; // characters or bytes held in the variables

qsizetype TamanoValor(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QString: return v.toString().size();
    case QMetaType::QByteArray: return v.toByteArray().size();
    default: return 0;
    }
}

QString ListaSinValores(int desde, int hasta)
{
    QString lista;
    for (int i = desde; i <= hasta; ++i)
        lista += QStringLiteral(", @vrd_p%1 = NULL").arg(i);
    return lista;
}
} // namespace

// Answers the statement to run as text on the connection.
QString Conexion::ValoresEnElServidor(const QString &sql, const QVariantList &parametros)
{
    QString asignaciones = QStringLiteral("SET @vrd_sentencia = ?");
    QString usando;
    QVariantList valores{sql};
    qsizetype tamano = sql.size();
    for (qsizetype i = 0; i < parametros.size(); ++i) {
        const QString variable = QStringLiteral("@vrd_p%1").arg(i + 1);
        asignaciones += QStringLiteral(", ") + variable + QStringLiteral(" = ?");
        // A variable keeps no date type: the value gets it back on its way to its "?".
        QString valor = variable;
        const QVariant &p = parametros[i];
        switch (p.metaType().id()) {
        case QMetaType::QDate: valor = QStringLiteral("CAST(%1 AS DATE)").arg(variable); break;
        case QMetaType::QTime:
            valor = QStringLiteral("CAST(%1 AS TIME%2)")
                        .arg(variable, p.toTime().msec() ? QStringLiteral("(3)") : QString());
            break;
        case QMetaType::QDateTime:
            valor = QStringLiteral("CAST(%1 AS DATETIME%2)")
                        .arg(variable, p.toDateTime().time().msec() ? QStringLiteral("(3)") : QString());
            break;
        default: break;
        }
        usando += (i == 0 ? QStringLiteral(" USING ") : QStringLiteral(", ")) + valor;
        valores.append(p);
        tamano += TamanoValor(p);
    }
    const int usadas = int(parametros.size());
    asignaciones += ListaSinValores(usadas + 1, m_valoresEnServidor);
    MYSQL *cliente = static_cast<MYSQL *>(Cliente());
    if (!cliente)
        throw ErrorVrd{nroerror::ErrorNoEspecificado,
                       QStringLiteral("El controlador QMYSQL no da acceso a la conexión")};
    m_valoresEnServidor = qMax(m_valoresEnServidor, usadas);
    m_valoresGrandes = m_valoresGrandes || tamano > kValoresGrandes;
    EjecutarDirecto(cliente, asignaciones.toUtf8(), valores);
    m_valoresEnServidor = usadas;
    return QStringLiteral("EXECUTE IMMEDIATE @vrd_sentencia") + usando;
}

void Conexion::SoltarValores() noexcept
{
    if (!m_valoresGrandes)
        return;
    m_valoresGrandes = false;
    if (!QSqlDatabase::contains(m_nombre) || !Base().isOpen())
        return;
    // Only memory is at stake: a failure here leaves the read's own outcome as it is.
    QSqlQuery q(Base());
    if (q.exec(QStringLiteral("SET @vrd_sentencia = NULL") + ListaSinValores(1, m_valoresEnServidor)))
        m_valoresEnServidor = 0;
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

Conexion::Conexion() : m_nombre(QStringLiteral("vrd_conexion_%1").arg(++g_contadorConexiones))
{
}

Conexion::~Conexion()
{
    if (!QSqlDatabase::contains(m_nombre))
        return;
    Close(); // holds the last handle only while it runs, so the name is released without a warning
    QSqlDatabase::removeDatabase(m_nombre);
}

QSqlDatabase Conexion::Base() const
{
    return QSqlDatabase::database(m_nombre, false);
}

void Conexion::Open(const QString &cadena)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
        throw ErrorVrd{nroerror::ErrorNoEspecificado, QStringLiteral("No está disponible el controlador QMYSQL")};
    Close();
    const DatosConexion d = LeerCadenaConexion(cadena);
    QSqlDatabase db =
        QSqlDatabase::contains(m_nombre) ? Base() : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nombre);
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
    MYSQL *cliente = static_cast<MYSQL *>(Cliente());
    if (!cliente || mysql_set_server_option(cliente, MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0) {
        const ErrorVrd e = cliente ? ErrorDelCliente(cliente)
                                   : ErrorVrd{nroerror::ErrorNoEspecificado,
                                              QStringLiteral("El controlador QMYSQL no da acceso a la conexión")};
        db.close();
        throw e;
    }
    m_enTransaccion = false;
    m_perdida = ErrorVrd();
    m_campos.clear(); // a new session: its temporary tables are gone
}

void *Conexion::Cliente() const
{
    const QVariant manejador = Base().driver()->handle();
    if (!manejador.isValid() ||
        (qstrcmp(manejador.typeName(), "MYSQL*") != 0 && qstrcmp(manejador.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<void *const *>(manejador.constData());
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
    SoltarClavesSolo();
    m_perdida = ErrorVrd();
    m_campos.clear();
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

void Conexion::BeginTrans()
{
    ExigirLibre();
    if (m_enTransaccion)
        throw ErrorVrd{nroerror::ArgumentoInvalido, QStringLiteral("Ya hay una transacción abierta en esta conexión")};
    Registrar(QStringLiteral("BEGIN"));
    QSqlDatabase db = Base();
    if (!db.transaction())
        throw ErrorDesdeSql(db.lastError());
    m_enTransaccion = true;
    m_perdida = ErrorVrd();
    m_claves.clear();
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
    SoltarClavesSolo();
    m_perdida = ErrorVrd();
    if (!ok)
        throw ErrorDesdeSql(db.lastError());
    if (confirmarPerdida)
        throw perdida;
}

void Conexion::Registrar(const QString &texto, const QVariantList &parametros)
{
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
        m_campos.clear();
    Registrar(sql, parametros);
}

RecordsetPtr Conexion::Execute(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    return Leer(sql, parametros);
}

RecordsetPtr Conexion::Leer(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery q(Base());
    try {
        if (parametros.isEmpty()) {
            Correr(q, sql, {});
            return LeerResultado(q);
        }
        try {
            Correr(q, ValoresEnElServidor(sql, parametros), {});
            RecordsetPtr rs = LeerResultado(q);
            q.finish();
            SoltarValores();
            return rs;
        } catch (const ErrorVrd &) {
            SoltarValores();
            throw;
        }
    } catch (const ErrorVrd &error) {
        Fallar(error);
    }
}

qint64 Conexion::Ejecutar(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    QSqlQuery q(Base());
    try {
        Correr(q, sql, parametros);
    } catch (const ErrorVrd &error) {
        Fallar(error);
    }
    return q.numRowsAffected();
}

qint64 Conexion::EjecutarDeUnaVez(const QString &sql, const QVariantList &parametros)
{
    AntesDeEnviar(sql, parametros);
    try {
        MYSQL *cliente = static_cast<MYSQL *>(Cliente());
        if (!cliente)
            throw ErrorVrd{nroerror::ErrorNoEspecificado,
                           QStringLiteral("El controlador QMYSQL no da acceso a la conexión")};
        return EjecutarDirecto(cliente, sql.toUtf8(), parametros);
    } catch (const ErrorVrd &error) {
        Fallar(error);
    }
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

void Conexion::BloquearClave(const QString &tabla)
{
    if (!m_enTransaccion)
        return;
    const QString fila = LlaveDeTabla(tabla);
    if (m_claves.contains(fila))
        return;
    if (!m_claves.contains(kFilaTodasLasClaves)) {
        // While another connection of this thread holds the row alone (a save
        // run again after a deadlock, and a save inside it on this
        // connection), no other key taker runs: asking for the shared row
        // would only wait for this thread itself.
        if (t_clavesSolo == 0)
            TomarFilaDeClaves(kFilaTodasLasClaves, false);
        m_claves.insert(kFilaTodasLasClaves);
    }
    TomarFilaDeClaves(fila, true);
    m_claves.insert(fila);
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

QVector<DefinicionCampo> Conexion::CamposDeTabla(const QString &tabla)
{
    const QString llave = LlaveDeTabla(tabla);
    const auto leidos = m_campos.constFind(llave);
    if (leidos != m_campos.constEnd())
        return *leidos;
    const RecordsetPtr rs = Execute(QStringLiteral("SHOW COLUMNS FROM ") + tabla);
    QVector<DefinicionCampo> campos;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        DefinicionCampo c = DefinicionDesdeTipoSql(rs->Fields(0).Texto(), rs->Fields(1).Texto());
        c.admiteNulo = rs->Fields(2).Texto().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
        campos.append(c);
    }
    m_campos.insert(llave, campos);
    return campos;
}

bool Conexion::CamposDeTablaLeidos(const QString &tabla) const
{
    return m_campos.contains(LlaveDeTabla(tabla));
}

void Conexion::OlvidarCamposDeTabla(const QString &tabla)
{
    m_campos.remove(LlaveDeTabla(tabla));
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

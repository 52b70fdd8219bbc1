#include "core/guardado.h"

#include "core/destinopendiente.h"

#include "core/errores.h"
#include "core/filasguardadas.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/sesionpropia.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vrd {

namespace {

struct Fallo {
    ErrorVrd error;
    QString objeto;
};

struct EstadoGuardado {
    int nivel = 0;
    std::optional<Fallo> fallo; // the first failure of the running try
    // The connection of the outermost save: the one transaction every save
    // inside its body writes in.
    Conexion *conexion = nullptr;
    QString objeto; // and the name it reports its failures under
};

thread_local EstadoGuardado g_estado;
// The last save ended on this thread found a row it meant to touch gone.
thread_local bool g_sinFila = false;
// ... ended in a refusal's box the runner showed; on a duplicate key.
thread_local bool g_avisado = false;
thread_local bool g_duplicado = false;
// ... stored nothing it knows of, for a cause that passes (Cancelar).
thread_local bool g_porReintentar = false;
// ... lost its COMMIT's answer, and its fate is still unknown.
thread_local bool g_incierto = false;
// The box of the refusal the running try handed over (RechazarGuardado).
thread_local AvisoGuardado g_rechazo;
// The innermost AvisoClaveDuplicada alive on this thread.
thread_local AvisoClaveDuplicada *g_avisoDuplicado = nullptr;

// Marks the outermost try of a save; each try starts without a failure.
struct MarcaGuardado {
    MarcaGuardado()
    {
        ++g_estado.nivel;
        g_estado.fallo.reset();
    }
    ~MarcaGuardado()
    {
        if (--g_estado.nivel == 0) {
            g_estado.fallo.reset();
            g_estado.conexion = nullptr;
            g_estado.objeto.clear();
        }
    }
};

// Every save's transaction reads committed rows (READ COMMITTED): its locking
// reads lock the rows they find and no gap. Saves of different records then
// never meet on the gap at the end of an index, where every new record's
// child rows go (read under the record's lock with no row there yet, that gap
// would be locked by all of them at once, and their inserts would deadlock).
// What a save needs unchanged until it writes, it locks: the record's row,
// the key-lock rows.
// The witness of this thread's saves: its row of TESTIGOS_GUARDADO, which
// every save writes with the number of that try in the request that begins
// its transaction (no round trip of its own). When a COMMIT's answer is lost,
// the row tells on a new connection whether that transaction was stored: it
// holds the try's number only if so. The key is made at the thread's first
// save, so that no two workstations (nor two threads) ever write one row and
// no save waits on another's.
struct Testigo {
    QString clave;
    qint64 numero = 0;
    quint64 sesion = 0; // the server session that sent the COMMIT
    // When the request that began its transaction was made (this program's
    // own steady count, which no clock change moves).
    std::chrono::steady_clock::time_point comienzo;
};
thread_local Testigo t_testigo;
// A record a save's try verified (VerificarRegistro): its table, its key
// and what its window read.
struct Verificacion {
    QString tabla;
    QStringList claves;
    QVariantList clave;
    RegistroLeido leido;
};
// What the running try verified.
thread_local QList<Verificacion> t_verificaciones;
// A save whose COMMIT's answer was lost and whose fate could not be learnt
// (the server out of reach): the next save of the thread learns it first,
// and tells by the identity its caller gave whether it is that same save.
struct Pendiente {
    Testigo testigo;
    IdentidadGuardado identidad;
    // What its body handed over (EntregasGuardado), for the same save found
    // stored.
    std::vector<std::any> entregado;
    std::function<bool(bool, Conexion &)> alSaber; // AlSaberDestino
    // The rows it stored, read back when it is answered for as stored, to
    // tell the clerk how they stand now (core/filasguardadas.h).
    QList<FilaGuardada> filas;
    // A later save of this workstation wrote a table of those rows: a change
    // found may be its own, and is not laid on another workstation.
    bool tocadaAqui = false;
    // Its window reads again what it left once told it is stored
    // (AlSaberDestino's sigue): nothing of it is kept for the window's next
    // save, which may name the same row again (one stored since).
    bool sigue = false;
    // What it verified, and what its UPDATEs wrote: once it is learnt
    // stored, its window's next saves tell its changes from another
    // workstation's (EscritosPropios).
    QList<Verificacion> verificaciones;
    QList<ValoresEscritos> escritos;
};
thread_local std::optional<Pendiente> t_pendiente;
// What the running try's statements wrote, noted by its connection: the rows
// of a save whose COMMIT's answer is lost.
thread_local QList<SentenciaEnviada> t_escritas;
// A window's look-up before the runner (DestinoPendienteAntes) asked the
// clerk, and the fate of the save left pending is still unknown: the
// runner's save of that record, which follows in the same Aceptar, does not
// ask him again. Only the thread's next save reads it, whichever it is.
struct YaPreguntado {
    IdentidadGuardado identidad;
    QString testigo;
    qint64 numero = 0;
};
thread_local std::optional<YaPreguntado> t_yaPreguntado;
// Saves left unknown whose fate another save learnt (stored): their windows
// were not told, and still hold the record as typed. The next save with the
// same identity is told it is stored, and does not run. One not stored needs
// no place: the same save then runs, and stores it once. The newest few are
// kept: a clerk has few windows open.
struct Aprendido {
    IdentidadGuardado identidad;
    std::vector<std::any> entregado;
    // The clerk has heard of it already (in the box of the save that learnt
    // it, or from its own follow-up): another record of its window does not
    // tell it again.
    bool avisado = false;
    // Its own follow-up (AlSaberDestino) told it: not even the answer to its
    // own save repeats it.
    bool dichoAparte = false;
    QList<FilaGuardada> filas; // as Pendiente's
    bool tocadaAqui = false;   // as Pendiente's
};
thread_local std::vector<Aprendido> t_aprendidos;
constexpr std::size_t kAprendidosGuardados = 16;

// A save learnt stored after its fate was left unknown, for the later saves
// of its window (see EscritosPropios), newest last: the same few as above.
struct Propio {
    QString ventana; // VentanaDe
    QList<Verificacion> verificaciones;
    QList<ValoresEscritos> escritos;
};
thread_local std::vector<Propio> t_propios;
// The window (VentanaDe) of the save that runs on this thread.
thread_local QString t_ventanaEnCurso;

// Which opening of which window a save is of: its objeto and the opening a
// window's registro of a stored row ends with ("...@n"); empty for a save
// that names none (a new record, a save of no window).
QString VentanaDe(const IdentidadGuardado &identidad)
{
    const qsizetype arroba = identidad.registro.lastIndexOf(QLatin1Char('@'));
    return arroba < 0 || identidad.ventana.isEmpty() ? QString() : identidad.ventana + identidad.registro.mid(arroba);
}

// The same names, letter case aside, in the same order.
bool MismasColumnas(const QStringList &a, const QStringList &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const QString &x, const QString &y) {
               return x.compare(y, Qt::CaseInsensitive) == 0;
           });
}

// A save just learnt stored: kept for its window's later saves, when it
// verified what it edits.
void RecordarPropio(const Pendiente &pendiente)
{
    const QString ventana = VentanaDe(pendiente.identidad);
    if (ventana.isEmpty() || pendiente.verificaciones.isEmpty())
        return;
    t_propios.push_back({ventana, pendiente.verificaciones, pendiente.escritos});
    if (t_propios.size() > kAprendidosGuardados)
        t_propios.erase(t_propios.begin());
}

// A save of this workstation stored, which wrote escritas: the saves found
// stored before it whose rows it may have changed are marked.
void MarcarTocadas(const QList<SentenciaEnviada> &escritas)
{
    for (Aprendido &a : t_aprendidos)
        a.tocadaAqui = a.tocadaAqui || NombraTablaDe(escritas, a.filas);
    if (t_pendiente)
        t_pendiente->tocadaAqui = t_pendiente->tocadaAqui || NombraTablaDe(escritas, t_pendiente->filas);
}

// A save of this workstation found stored, which left filas: the saves
// found stored before it whose rows it may have changed are marked, as by
// MarcarTocadas.
void MarcarTocadasPor(const QList<FilaGuardada> &filas)
{
    for (Aprendido &a : t_aprendidos)
        a.tocadaAqui = a.tocadaAqui || CompartenTabla(filas, a.filas);
    if (t_pendiente)
        t_pendiente->tocadaAqui = t_pendiente->tocadaAqui || CompartenTabla(filas, t_pendiente->filas);
}

void Aprender(Aprendido aprendido)
{
    t_aprendidos.push_back(std::move(aprendido));
    if (t_aprendidos.size() > kAprendidosGuardados)
        t_aprendidos.erase(t_aprendidos.begin());
}

QString EscrituraTestigo()
{
    // A save whose fate is still unknown keeps its witness row as its COMMIT
    // left it: later saves (a load's chunks commit through the witness without
    // asking first) write under a new key, or the row would tell that fate wrong.
    if (t_testigo.clave.isEmpty() || (t_pendiente && t_pendiente->testigo.clave == t_testigo.clave))
        t_testigo.clave = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ++t_testigo.numero;
    t_testigo.comienzo = std::chrono::steady_clock::now();
    // A UUID and a count, both made here and never typed: they stand in the
    // text, which travels with the transaction's beginning as one statement.
    return QStringLiteral("INSERT INTO TESTIGOS_GUARDADO (vch_testigo, ni_guardado, da_fecha) VALUES ('%1', %2, "
                          "CURRENT_TIMESTAMP) ON DUPLICATE KEY UPDATE ni_guardado = VALUES(ni_guardado), "
                          "da_fecha = VALUES(da_fecha)")
        .arg(t_testigo.clave)
        .arg(t_testigo.numero);
}

std::unique_ptr<Transaccion> ComenzarTransaccion(Conexion &conexion)
{
    return std::make_unique<Transaccion>(conexion, Conexion::Aislamiento::LecturaConfirmada, EscrituraTestigo());
}

// Old witness rows deleted at a time: a few days' runs of every workstation;
// more wait for the next run.
constexpr int kTestigosViejosPorVez = 500;

// The rows of programs that ended go after a week: once per program run,
// after its first save, never inside a save.
void BorrarTestigosViejosUnaVez(Conexion &conexion)
{
    static std::atomic<bool> hecho{false};
    if (hecho.exchange(true))
        return;
    BorrarTestigosViejos(conexion);
}

// Whether the server has run without a restart since the witness's
// transaction began, so that its session number is still that session's: a
// restarted server numbers its sessions anew, and the number may by now be
// another workstation's. The server's own time since it started is weighed
// against this program's steady count since the beginning was sent, never
// one clock against another. Unknown counts as restarted.
bool SinReinicioDesde(Conexion &conexion, std::chrono::steady_clock::time_point comienzo)
{
    QVariant arriba;
    try {
        arriba = conexion.PrimerValor(QStringLiteral(
            "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = 'UPTIME'"));
    } catch (const ErrorVrd &) {
        return false;
    }
    // Taken after the answer came: the server started before the beginning
    // was sent whenever its whole seconds up exceed this.
    const auto transcurrido = std::chrono::steady_clock::now() - comienzo;
    bool ok = false;
    const qint64 segundos = arriba.toLongLong(&ok);
    return ok && comienzo != std::chrono::steady_clock::time_point() && std::chrono::seconds(segundos) > transcurrido;
}

// Whether the save that wrote the witness t was stored, asked on a new
// connection: the session that sent the COMMIT is ended first when it is
// certainly that session (a COMMIT still on its way must not land later), and
// the witness is read with a locking read, which waits for that session's
// transaction to end whichever way (after a restart there is none to wait for).
// Throws while the server cannot answer.
bool GuardadoConfirmado(Conexion &conexion, const Testigo &t)
{
    conexion.Restablecer();
    if (t.sesion != 0 && t.sesion != conexion.Sesion() && SinReinicioDesde(conexion, t.comienzo)) {
        try {
            conexion.Ejecutar(QStringLiteral("KILL CONNECTION %1").arg(t.sesion));
        } catch (const ErrorVrd &) {
            // Gone already (the server saw the cut): the read below waits for
            // its transaction all the same.
        }
    }
    const QVariant n = conexion.PrimerValor(
        QStringLiteral("SELECT ni_guardado FROM TESTIGOS_GUARDADO WHERE vch_testigo = ? LOCK IN SHARE MODE"),
        {t.clave});
    return n.isValid() && !n.isNull() && n.toLongLong() == t.numero;
}

// Whether t is the witness of the save left pending.
bool EsElPendiente(const Testigo &t)
{
    return t_pendiente && t_pendiente->testigo.clave == t.clave && t_pendiente->testigo.numero == t.numero;
}

// The fate of a save whose COMMIT's answer was lost, asked until the server
// answers or the user gives up; nothing while it is unknown (the save is then
// left pending, for the thread's next save to learn first). *dicho: its own
// follow-up (AlSaberDestino) told the clerk that fate.
std::optional<bool> DestinoDelGuardado(Conexion &conexion, const Pendiente &pendiente, bool *dicho = nullptr)
{
    for (;;) {
        try {
            const AvisoDeEspera aviso(QStringLiteral("Comprobando si los datos quedaron guardados..."));
            const bool guardado = GuardadoConfirmado(conexion, pendiente.testigo);
            if (EsElPendiente(pendiente.testigo))
                t_pendiente.reset();
            if (guardado) {
                MarcarTocadasPor(pendiente.filas);
                RecordarPropio(pendiente);
            }
            const bool contado = pendiente.alSaber && pendiente.alSaber(guardado, conexion);
            if (dicho)
                *dicho = contado;
            return guardado;
        } catch (const ErrorVrd &error) {
            // The witness's read waited for room for its statement as a save
            // waits for a lock (other workstations hold it): the connection
            // is whole, and the fate is only not known yet.
            const QString motivo =
                EsSinLugarParaSentencias(error)
                    ? QStringLiteral("El servidor no tiene lugar para más sentencias (las de otros puestos lo ocupan)")
                    : QStringLiteral("Se perdió la conexión con el servidor");
            if (MsgBox(motivo + QStringLiteral(" mientras se confirmaban los datos, y todavía no se puede saber si "
                                               "quedaron guardados.\r\n¿Desea volver a consultarlo?"),
                       vbRetryCancel | vbExclamation | vbDefaultButton2) != vbRetry) {
                // Still unknown: what was to follow its fate still waits for
                // it. An earlier save still unknown keeps its place: a load's
                // own chunk stops the load and is told there.
                if (!t_pendiente || EsElPendiente(pendiente.testigo))
                    t_pendiente = pendiente;
                return std::nullopt;
            }
        }
    }
}

// The runner's box for a save that did not land for a cause that passes (the
// server's room for statements, a commit lost on the way): nothing of it was
// kept, and "Reintentar" runs it again.
bool PreguntarReintento(const QString &motivo, const ErrorVrd &error, const QString &objeto)
{
    const QString texto = motivo +
                          QStringLiteral("\r\n¿Desea intentar guardarlos otra vez?\r\r\nDETALLE TECNICO\r\r\n") +
                          QStringLiteral("Descripción: ") + error.descripcion + QStringLiteral("\r\nObjeto: ") + objeto;
    return MsgBox(texto, vbRetryCancel | vbExclamation | vbDefaultButton2) == vbRetry;
}

// Before a save: the fate of one whose COMMIT's answer was lost and is still
// unknown. The same save (the clerk's Aceptar again) stored is this one's
// success, and its caller gets what the stored run's body handed over, as
// long as the rows it stored still hold what it wrote; not stored, or stored
// and changed or deleted since at another workstation, it runs. Another save
// runs either way, once the clerk knows what became of the earlier one's
// data; when that one was stored, its own window, which was not told, is told
// at its next Aceptar of the same record.
enum class AntesDelGuardado { Correr, NoCorrer, YaGuardado };

// A save found stored before it runs (AntesDelGuardado::YaGuardado): what its
// stored run handed over, the rows it stored, and whether its own follow-up
// (AlSaberDestino) told the clerk that fate.
struct Guardada {
    std::vector<std::any> entregado;
    QList<FilaGuardada> filas;
    bool dicho = false;
    bool tocadaAqui = false; // see Pendiente
};

// A save that names nothing cannot be told from another.
bool Nombrada(const IdentidadGuardado &identidad)
{
    return !(identidad.ventana.isEmpty() && identidad.registro.isEmpty());
}

// How the rows of a save found stored stand now, for its box: read back
// without a lock, before any transaction (they decide no write). A change
// is laid on another workstation, unless a later save of this one wrote
// their tables (tocadaAqui), when the box names no one.
QString ComoQuedaron(Conexion &conexion, const QList<FilaGuardada> &filas, bool tocadaAqui)
{
    const QString donde = tocadaAqui ? QStringLiteral(".") : QStringLiteral(" desde otra estación de trabajo.");
    switch (filas.isEmpty() ? EstadoFilas::Siguen : FilasSiguen(conexion, filas)) {
    case EstadoFilas::Siguen: break;
    case EstadoFilas::Cambiadas: return QStringLiteral(" Después fueron modificados o eliminados") + donde;
    case EstadoFilas::Desconocido:
        return QStringLiteral(" No se pudo comprobar si después fueron modificados o eliminados") + donde;
    case EstadoFilas::RegistroEliminado:
        return QStringLiteral(" Después el registro al que pertenecían fue eliminado") + donde;
    }
    return QString();
}

// What follows the box on an earlier save's fate: the save the clerk
// accepted now, or an import that starts (he accepted no data then).
const QString kSigueGuardado = QStringLiteral(" Ahora se guardan los que acaba de aceptar.");
const QString kSigueImportacion = QStringLiteral(" La importación continúa.");

// The box that tells the clerk what became of an earlier save, before what
// follows it runs (sigue; empty when this save is found stored too); one
// stored is told as its rows (filas) stand now.
void AvisarGuardadoAnterior(Conexion &conexion, bool guardado, const QString &sigue, const QList<FilaGuardada> &filas,
                            bool tocadaAqui)
{
    MsgBox(QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se perdió la conexión con "
                          "el servidor, ") +
               (guardado ? QStringLiteral("quedaron guardados.") + ComoQuedaron(conexion, filas, tocadaAqui)
                         : QStringLiteral("no quedaron guardados.")) +
               sigue,
           vbOKOnly | vbInformation);
}

// The saves of this one's window whose fate another window's save learnt
// (stored), taken off the list: true when one is this very save (*guardada:
// what it left). Another record of that window means the clerk moved on: he
// hears of the earlier one now, unless he heard of it already.
bool YaAprendido(Conexion &conexion, const IdentidadGuardado &identidad, const EntregasGuardado &entregas,
                 bool *avisado, Guardada *guardada)
{
    bool mismo = false;
    for (auto it = t_aprendidos.begin(); it != t_aprendidos.end();) {
        if (!mismo && it->identidad == identidad && entregas.Encaja(it->entregado)) {
            *guardada = {it->entregado, it->filas, it->dichoAparte, it->tocadaAqui};
            mismo = true;
        } else if (identidad.ventana.isEmpty() || it->identidad.ventana != identidad.ventana) {
            ++it;
            continue;
        } else if (!*avisado && !it->avisado) {
            AvisarGuardadoAnterior(conexion, true, kSigueGuardado, it->filas, it->tocadaAqui);
            *avisado = true;
        }
        it = t_aprendidos.erase(it);
    }
    return mismo;
}

// Learns the pending save's fate before this one (identidad) runs. Another
// save runs once the clerk heard what became of the pending one; when that
// one was stored by another window, which was not told, it is kept for that
// window's next Aceptar. Nothing while it is unknown. A fate whose own
// follow-up told the clerk (AlSaberDestino) is not told again
// (guardada->dicho, for the answer to this very save). sigue: what the box
// says follows it.
AntesDelGuardado PendienteAntes(Conexion &conexion, const IdentidadGuardado &identidad,
                                const EntregasGuardado &entregas, Guardada *guardada, const QString &sigue)
{
    const Pendiente pendiente = *t_pendiente;
    // Asked already in this Aceptar by the window's own look-up, and left
    // unknown: once is enough.
    const std::optional<YaPreguntado> preguntado = std::exchange(t_yaPreguntado, std::nullopt);
    if (preguntado && preguntado->identidad == identidad && preguntado->testigo == pendiente.testigo.clave &&
        preguntado->numero == pendiente.testigo.numero)
        return AntesDelGuardado::NoCorrer;
    bool aparte = false;
    const std::optional<bool> guardado = DestinoDelGuardado(conexion, pendiente, &aparte);
    if (!guardado)
        return AntesDelGuardado::NoCorrer;
    if (pendiente.identidad == identidad && Nombrada(identidad) && entregas.Encaja(pendiente.entregado)) {
        if (!*guardado)
            return AntesDelGuardado::Correr;
        *guardada = {pendiente.entregado, pendiente.filas, aparte, pendiente.tocadaAqui};
        return AntesDelGuardado::YaGuardado;
    }
    if (*guardado && Nombrada(pendiente.identidad) && !pendiente.sigue &&
        (pendiente.identidad.ventana.isEmpty() || pendiente.identidad.ventana != identidad.ventana))
        Aprender({pendiente.identidad, pendiente.entregado, true, aparte, pendiente.filas, pendiente.tocadaAqui});
    // A stored one's box tells of this window's earlier saves stored too.
    bool avisado = *guardado && !aparte;
    const bool mismo = YaAprendido(conexion, identidad, entregas, &avisado, guardada);
    if (!aparte)
        AvisarGuardadoAnterior(conexion, *guardado, mismo ? QString() : sigue, pendiente.filas,
                               pendiente.tocadaAqui);
    return mismo ? AntesDelGuardado::YaGuardado : AntesDelGuardado::Correr;
}

AntesDelGuardado PendienteResuelto(Conexion &conexion, const IdentidadGuardado &identidad,
                                   const EntregasGuardado &entregas, Guardada *guardada,
                                   const QString &sigue = kSigueGuardado)
{
    if (t_pendiente)
        return PendienteAntes(conexion, identidad, entregas, guardada, sigue);
    t_yaPreguntado.reset();
    bool avisado = false;
    return YaAprendido(conexion, identidad, entregas, &avisado, guardada) ? AntesDelGuardado::YaGuardado
                                                                          : AntesDelGuardado::Correr;
}

// The answer to a save found stored: the window goes on as after a save of
// its own, with what the stored run handed over. It is never run again: its
// rows, read back, only tell the clerk whether they were changed or deleted
// since (ComoQuedaron).
bool ComoGuardada(Conexion &conexion, const Guardada &guardada, const EntregasGuardado &entregas)
{
    entregas.Devolver(guardada.entregado);
    if (guardada.dicho)
        return true;
    MsgBox(QStringLiteral(
               "Los datos que se estaban guardando cuando se perdió la conexión con el servidor quedaron guardados.") +
               ComoQuedaron(conexion, guardada.filas, guardada.tocadaAqui),
           vbOKOnly | vbInformation);
    return true;
}

// The box of a refusal a save met, shown once with no retry, as nothing of
// the save was kept: a row it meant gone or deactivated at another
// workstation, its body's own refusal, a duplicate key while the window's
// box for it lives. False for any other failure.
bool AvisarRechazo(const Fallo &fallo)
{
    if (fallo.error.numero == nroerror::FilaNoEncontrada) {
        // Another workstation deleted what the save meant to change: no
        // retry would find it.
        g_sinFila = g_avisado = true;
        MsgBox(MensajeRegistroEliminado(), vbOKOnly | vbInformation);
        return true;
    }
    if (fallo.error.numero == nroerror::FilaInactiva) {
        // Another workstation deactivated the row first.
        g_sinFila = g_avisado = true;
        MsgBox(MensajeRegistroInactivo(), vbOKOnly);
        return true;
    }
    if (fallo.error.numero == nroerror::RechazoAvisado) {
        g_avisado = true;
        MsgBox(g_rechazo.texto, g_rechazo.estilo, g_rechazo.titulo);
        return true;
    }
    if (g_avisoDuplicado && EsClaveDuplicada(fallo.error.codigoNativo)) {
        // Stored meanwhile by another writer after this save's check: the
        // clerk is told as the check would have told him.
        g_avisado = g_duplicado = true;
        const AvisoGuardado &aviso = g_avisoDuplicado->aviso();
        MsgBox(aviso.texto, aviso.estilo, aviso.titulo);
        return true;
    }
    return false;
}

// Notes what the try's statements write on the save's connection while it lives.
struct EscritasDelIntento {
    explicit EscritasDelIntento(Conexion &c) : conexion(c)
    {
        t_escritas.clear();
        t_verificaciones.clear();
        OlvidarApartadas();
        conexion.AnotarEscrituras(&t_escritas);
    }
    ~EscritasDelIntento() { conexion.AnotarEscrituras(nullptr); }
    EscritasDelIntento(const EscritasDelIntento &) = delete;
    EscritasDelIntento &operator=(const EscritasDelIntento &) = delete;
    Conexion &conexion;
};

// A save inside another save's body: no box, no retry of its own. It runs in
// the outer save's open transaction, so both commit together or not at all.
// On another connection it would be a second transaction committed apart
// (half a save for a program that ends between the two commits): that is a
// programming error, refused loudly, and the whole save fails.
bool GuardadoAnidado(Conexion &conexion, const std::function<bool()> &cuerpo, const QString &objeto)
{
    if (&conexion != g_estado.conexion) {
        const ErrorVrd error{nroerror::ArgumentoInvalido,
                             QStringLiteral("Un guardado dentro de otro debe usar la conexión del guardado que lo "
                                            "contiene: una sola transacción por guardado")};
        const QString quien = objeto.isEmpty() ? g_estado.objeto : objeto;
        qCritical("vrd: %s (%s)", qPrintable(error.descripcion), qPrintable(quien));
        AnotarFalloGuardado(error, quien);
        return false;
    }
    try {
        return cuerpo() && !FalloGuardadoAnotado();
    } catch (const ErrorVrd &error) {
        AnotarFalloGuardado(error, objeto);
        return false;
    }
}

// A short pause of varying length before a conflicting save runs again, so
// that the saves it met do not all come back at the same moment; longer
// after each conflict, up to a fifth of a second.
void PausaTrasConflicto(int intento)
{
    QThread::msleep(QRandomGenerator::global()->bounded(5u, 25u) * unsigned(std::min(intento, 8)));
}

// Whether a save that met a lock conflict runs again. A deadlock is the
// server's ordinary answer to saves that meet under load: the save runs again
// for as long as it may wait for a lock (innodb_lock_wait_timeout, counted
// from its first conflict), and at least kIntentosGuardado times, before its
// box. A lock-wait timeout has waited that long already: it runs again only
// to make up those tries.
bool CorrerTrasConflicto(int conflictos, const QDeadlineTimer &plazo)
{
    return conflictos < kIntentosGuardado || !plazo.hasExpired();
}

} // namespace

// The keys of the old rows are read first, without locks, by the date's
// index; each row is then deleted by its key, its date tested again under its
// lock. Deleting by the date alone would lock every row the scan passes (the
// whole table, or the first row past the week when it reads the date's
// index): a witness another workstation's save holds would be waited for.
void BorrarTestigosViejos(Conexion &conexion)
{
    try {
        RecordsetPtr viejos =
            conexion.Execute(QStringLiteral("SELECT vch_testigo FROM TESTIGOS_GUARDADO FORCE INDEX (ix_testigos_fecha) "
                                            "WHERE da_fecha < CURRENT_TIMESTAMP - INTERVAL 7 DAY LIMIT %1")
                                 .arg(kTestigosViejosPorVez));
        QVariantList claves;
        for (; !viejos->Eof(); viejos->MoveNext())
            claves << viejos->Fields(0).Texto();
        if (claves.isEmpty())
            return;
        // The table named twice: the form of DELETE that takes an index.
        conexion.Ejecutar(QStringLiteral("DELETE TESTIGOS_GUARDADO FROM TESTIGOS_GUARDADO FORCE INDEX (PRIMARY) "
                                         "WHERE vch_testigo IN (") +
                              MarcasLigadas(claves.size()) +
                              QStringLiteral(") AND da_fecha < CURRENT_TIMESTAMP - INTERVAL 7 DAY"),
                          claves);
    } catch (const ErrorVrd &) {
        // Only tidiness: the next program run tries again.
    }
}

bool DestinoPendienteAntes(Conexion &conexion, const QString &objeto, const QString &registro, bool *sinSaber)
{
    t_yaPreguntado.reset();
    if (sinSaber)
        *sinSaber = false;
    const IdentidadGuardado identidad{objeto, registro};
    if (!Nombrada(identidad))
        return false;
    if (std::any_of(t_aprendidos.begin(), t_aprendidos.end(),
                    [&](const Aprendido &a) { return a.identidad == identidad; }))
        return true;
    if (!t_pendiente || !(t_pendiente->identidad == identidad))
        return false;
    const Pendiente pendiente = *t_pendiente;
    bool aparte = false;
    const std::optional<bool> guardado = DestinoDelGuardado(conexion, pendiente, &aparte);
    if (!guardado) {
        // The clerk was asked and answered: the runner, next, asks no more.
        // A caller that saves nothing then is told so instead: no runner
        // follows to take that mark, and a later save of the record must ask.
        if (sinSaber)
            *sinSaber = true;
        else
            t_yaPreguntado = YaPreguntado{identidad, pendiente.testigo.clave, pendiente.testigo.numero};
        return true;
    }
    // Learnt by its own window: the runner tells it at this very save.
    if (*guardado)
        Aprender({identidad, pendiente.entregado, aparte, aparte, pendiente.filas, pendiente.tocadaAqui});
    return *guardado;
}

bool DestinoAnteriorAntes(Conexion &conexion, const QString &objeto, const QString &registro)
{
    if (DestinoPendienteAntes(conexion, objeto, registro))
        return true;
    if (!t_pendiente)
        return false;
    const Pendiente pendiente = *t_pendiente;
    // Learnt as the runner would before another save: told in its box, and
    // what the earlier save's window follows it with (AlSaberDestino) runs
    // before this window's checks read what it holds.
    Guardada anterior;
    if (PendienteResuelto(conexion, {}, EntregasGuardado(), &anterior) != AntesDelGuardado::NoCorrer)
        return false;
    // Still unknown: the clerk was asked, and the runner's save next asks no
    // more and stores nothing.
    t_yaPreguntado = YaPreguntado{{objeto, registro}, pendiente.testigo.clave, pendiente.testigo.numero};
    return true;
}

bool DestinoSinDecir(const QString &objeto, const QString &registro)
{
    const IdentidadGuardado identidad{objeto, registro};
    return Nombrada(identidad) && ((t_pendiente && t_pendiente->identidad == identidad) ||
                                   std::any_of(t_aprendidos.begin(), t_aprendidos.end(),
                                               [&](const Aprendido &a) { return a.identidad == identidad; }));
}

bool AprenderDestinoPendiente(Conexion &conexion)
{
    if (!t_pendiente)
        return true;
    Guardada anterior;
    return PendienteResuelto(conexion, {}, EntregasGuardado(), &anterior, kSigueImportacion) !=
           AntesDelGuardado::NoCorrer;
}

QString IniciarTestigo(Conexion &conexion)
{
    t_testigo.sesion = conexion.Sesion();
    return EscrituraTestigo();
}

void ConfirmarConTestigo(Conexion &conexion, const std::function<void()> &commit, const QString &objeto,
                         bool *incierto)
{
    if (incierto)
        *incierto = false;
    try {
        commit();
    } catch (const ErrorVrd &error) {
        if (!EsConexionPerdida(error.codigoNativo))
            throw;
        const std::optional<bool> guardado = DestinoDelGuardado(conexion, {t_testigo, {objeto, {}}, {}});
        if (incierto)
            *incierto = !guardado.has_value();
        if (!guardado || !*guardado)
            throw;
    }
    BorrarTestigosViejosUnaVez(conexion);
}

void AnotarVerificacion(const QString &tabla, const QStringList &claves, const QVariantList &clave,
                        const RegistroLeido &leido)
{
    if (GuardadoEnCurso())
        t_verificaciones.append({tabla, claves, clave, leido});
}

QList<QList<ValoresEscritos>> EscritosPropios(const QString &tabla, const QStringList &claves,
                                              const QVariantList &clave, const RegistroLeido &leido)
{
    QList<QList<ValoresEscritos>> escritos;
    if (!GuardadoEnCurso() || t_ventanaEnCurso.isEmpty())
        return escritos;
    // The same read, not one that holds the same values: a row read again
    // shows what stood then, and a change made after it is no earlier
    // save's.
    const auto misma = [&](const Verificacion &v) {
        return v.leido.lectura == leido.lectura && v.tabla.compare(tabla, Qt::CaseInsensitive) == 0 &&
               MismasColumnas(v.claves, claves) && MismosValoresLeidos(v.clave, clave) &&
               MismasColumnas(v.leido.columnas, leido.columnas);
    };
    for (auto p = t_propios.rbegin(); p != t_propios.rend(); ++p)
        if (p->ventana == t_ventanaEnCurso && std::any_of(p->verificaciones.begin(), p->verificaciones.end(), misma))
            escritos << p->escritos;
    return escritos;
}

bool EsSinLugarParaSentencias(const ErrorVrd &error)
{
    return error.codigoNativo == 1461; // max_prepared_stmt_count reached
}

bool PreguntarReintentoSinLugar(const ErrorVrd &error, const QString &objeto)
{
    return PreguntarReintento(QStringLiteral("El servidor no tiene lugar para más sentencias (las de otros "
                                             "puestos lo ocupan) y los datos no se guardaron."),
                              error, objeto);
}

bool EsConflictoDeBloqueo(const ErrorVrd &error)
{
    return error.codigoNativo == 1213 || error.codigoNativo == 1205;
}

QString HuellaGuardado(const QVariantList &valores)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QVariant &v : valores) {
        // A null apart from an empty text; each value closed off from the next.
        h.addData(v.isNull() ? QByteArrayView("\x01") : QByteArrayView(v.toString().toUtf8()));
        h.addData(QByteArrayView("\x1f"));
    }
    return QString::fromLatin1(h.result().toHex());
}

QString RegistroUnico()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool GuardadoSinFila()
{
    return g_sinFila;
}

bool GuardadoAvisado()
{
    return g_avisado;
}

bool GuardadoDuplicado()
{
    return g_duplicado;
}

bool GuardadoPorReintentar()
{
    return g_porReintentar;
}

bool GuardadoIncierto()
{
    return g_incierto;
}

void AlSaberDestino(std::function<bool(bool guardado, Conexion &conexion)> alSaber, bool sigue)
{
    if (g_incierto && t_pendiente) {
        t_pendiente->alSaber = std::move(alSaber);
        t_pendiente->sigue = sigue;
    }
}

void RechazarGuardado(const AvisoGuardado &aviso)
{
    if (g_estado.nivel == 0) {
        MsgBox(aviso.texto, aviso.estilo, aviso.titulo);
        return;
    }
    if (g_estado.fallo)
        return;
    g_rechazo = aviso;
    AnotarFalloGuardado(ErrorVrd{nroerror::RechazoAvisado, aviso.texto}, g_estado.objeto);
}

AvisoClaveDuplicada::AvisoClaveDuplicada(AvisoGuardado aviso) : m_aviso(std::move(aviso)), m_anterior(g_avisoDuplicado)
{
    g_avisoDuplicado = this;
}

AvisoClaveDuplicada::~AvisoClaveDuplicada()
{
    g_avisoDuplicado = m_anterior;
}

bool GuardadoEnCurso()
{
    return g_estado.nivel > 0;
}

void AnotarFalloGuardado(const ErrorVrd &error, const QString &objeto)
{
    if (g_estado.nivel > 0 && !g_estado.fallo)
        g_estado.fallo = Fallo{error, objeto};
}

bool FalloGuardadoAnotado()
{
    return g_estado.nivel > 0 && g_estado.fallo.has_value();
}

std::vector<std::any> EntregasGuardado::Tomar() const
{
    std::vector<std::any> copia;
    copia.reserve(m_destinos.size());
    for (const Destino &d : m_destinos)
        copia.push_back(d.tomar());
    return copia;
}

bool EntregasGuardado::Encaja(const std::vector<std::any> &copia) const
{
    return copia.size() == m_destinos.size() &&
           std::equal(m_destinos.begin(), m_destinos.end(), copia.begin(),
                      [](const Destino &d, const std::any &valor) { return d.tipo == std::type_index(valor.type()); });
}

void EntregasGuardado::Devolver(const std::vector<std::any> &copia) const
{
    for (std::size_t i = 0; i < m_destinos.size(); ++i)
        m_destinos[i].poner(copia[i]);
}

bool EjecutarGuardado(Conexion &conexion, const std::function<bool()> &cuerpo, const QString &objeto,
                      const QString &registro, const EntregasGuardado &entregas)
{
    if (GuardadoEnCurso())
        return GuardadoAnidado(conexion, cuerpo, objeto);
    // Asked before the transaction: a session taken elsewhere is told with
    // nothing locked, and nothing is written as that user.
    g_sinFila = false;
    g_avisado = false;
    g_duplicado = false;
    g_porReintentar = false;
    g_incierto = false;
    if (!SesionPropia())
        return false;
    const IdentidadGuardado identidad{objeto, registro};
    t_ventanaEnCurso = VentanaDe(identidad);
    // Found stored: never run again, told as its rows stand now.
    Guardada anterior;
    switch (PendienteResuelto(conexion, identidad, entregas, &anterior)) {
    case AntesDelGuardado::Correr: break;
    case AntesDelGuardado::NoCorrer: g_porReintentar = t_pendiente.has_value(); return false;
    case AntesDelGuardado::YaGuardado: return ComoGuardada(conexion, anterior, entregas);
    }

    int conflictos = 0;
    QDeadlineTimer plazoConflictos; // set at the first conflict
    bool todasLasClaves = false;
    // Shown from the first lock conflict while the save runs again, until
    // it ends or a box is shown.
    std::optional<AvisoDeEspera> aviso;
    for (;;) {
        std::optional<Fallo> fallo;
        bool commitPerdido = false; // the COMMIT went, its answer did not come
        {
            MarcaGuardado marca;
            g_estado.conexion = &conexion;
            g_estado.objeto = objeto;
            try {
                // A connection the server lost (in the try before, or while
                // the window held it) is opened again first: a try on it
                // would only fail again the same way.
                conexion.Restablecer();
                t_testigo.sesion = conexion.Sesion();
                const auto transaccion = ComenzarTransaccion(conexion);
                if (todasLasClaves)
                    conexion.BloquearTodasLasClaves();
                const EscritasDelIntento escritas(conexion);
                const bool ok = cuerpo();
                if (g_estado.fallo)
                    fallo = g_estado.fallo;
                else if (!ok)
                    return false; // a refusal: the guards roll back
                else {
                    try {
                        transaccion->Commit();
                        MarcarTocadas(t_escritas);
                        BorrarTestigosViejosUnaVez(conexion);
                        return true;
                    } catch (const ErrorVrd &error) {
                        if (!EsConexionPerdida(error.codigoNativo))
                            throw;
                        commitPerdido = true;
                        fallo = Fallo{error, objeto};
                    }
                }
            } catch (const ErrorVrd &error) {
                // A failure handed over first is the cause of what followed.
                fallo = g_estado.fallo ? *g_estado.fallo : Fallo{error, objeto};
            }
        } // the guard has rolled back by now: no lock is held while the user reads
        if (commitPerdido) {
            aviso.reset();
            // Stored: the window goes on as after any save. Not stored: it is
            // told, and keeps what was typed for another try. Left unknown,
            // what the body handed over is kept with it, for the same save
            // found stored later.
            Pendiente pendiente{t_testigo, identidad, entregas.Tomar(), {}, FilasGuardadas(t_escritas)};
            pendiente.verificaciones = t_verificaciones;
            pendiente.escritos = ValoresEscritosPor(t_escritas);
            const std::optional<bool> guardado = DestinoDelGuardado(conexion, pendiente);
            if (!guardado) {
                g_porReintentar = g_incierto = true;
                return false;
            }
            if (*guardado) {
                MarcarTocadas(t_escritas);
                return true;
            }
            if (PreguntarReintento(QStringLiteral("Se perdió la conexión con el servidor al confirmar los datos, "
                                                  "que no quedaron guardados."),
                                   fallo->error, fallo->objeto))
                continue;
            g_porReintentar = true;
            return false;
        }
        if (EsConflictoDeBloqueo(fallo->error)) {
            if (++conflictos == 1)
                plazoConflictos.setRemainingTime(conexion.EsperaPorBloqueoMs());
            if (CorrerTrasConflicto(conflictos, plazoConflictos)) {
                // Only a deadlock calls for running alone among the key
                // takers. A lock-wait timeout means a long save holds what
                // this one needs: waiting for every key taker to end would
                // hold up the saves of every other table behind it, and find
                // the same long save there.
                todasLasClaves = todasLasClaves || (fallo->error.codigoNativo == 1213 && conexion.TomoClaves());
                if (!aviso)
                    aviso.emplace(TextoEsperaGuardado());
                PausaTrasConflicto(conflictos);
                continue;
            }
        }
        aviso.reset();
        if (AvisarRechazo(*fallo))
            return false;
        conflictos = 0;
        todasLasClaves = false;
        if (EsSinLugarParaSentencias(fallo->error)) {
            // It waited for the room as long as for a lock: other
            // workstations hold it still, and may free it soon.
            if (PreguntarReintentoSinLugar(fallo->error, fallo->objeto))
                continue;
            g_porReintentar = true;
            return false;
        }
        const short respuesta = ManejarError(fallo->error.numero, fallo->error.descripcion, fallo->objeto);
        if (respuesta == kReintentar)
            continue;
        if (respuesta == kTerminar)
            TerminarPrograma();
        return false;
    }
}

} // namespace vrd

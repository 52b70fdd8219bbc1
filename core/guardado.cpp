#include "core/guardado.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/sesionpropia.h"

#include <QRandomGenerator>
#include <QThread>
#include <memory>
#include <optional>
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
std::unique_ptr<Transaccion> ComenzarTransaccion(Conexion &conexion)
{
    return std::make_unique<Transaccion>(conexion, Conexion::Aislamiento::LecturaConfirmada);
}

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
// that the saves it met do not all come back at the same moment.
void PausaTrasConflicto(int intento)
{
    QThread::msleep(QRandomGenerator::global()->bounded(5u, 25u) * unsigned(intento));
}

} // namespace

bool EsConflictoDeBloqueo(const ErrorVrd &error)
{
    return error.codigoNativo == 1213 || error.codigoNativo == 1205;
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

bool EjecutarGuardado(Conexion &conexion, const std::function<bool()> &cuerpo, const QString &objeto)
{
    if (GuardadoEnCurso())
        return GuardadoAnidado(conexion, cuerpo, objeto);
    // Asked before the transaction: a session taken elsewhere is told with
    // nothing locked, and nothing is written as that user.
    g_sinFila = false;
    g_avisado = false;
    g_duplicado = false;
    if (!SesionPropia())
        return false;

    int conflictos = 0;
    bool todasLasClaves = false;
    for (;;) {
        std::optional<Fallo> fallo;
        {
            MarcaGuardado marca;
            g_estado.conexion = &conexion;
            g_estado.objeto = objeto;
            try {
                // A connection the server lost (in the try before, or while
                // the window held it) is opened again first: a try on it
                // would only fail again the same way.
                conexion.Restablecer();
                const auto transaccion = ComenzarTransaccion(conexion);
                if (todasLasClaves)
                    conexion.BloquearTodasLasClaves();
                const bool ok = cuerpo();
                if (g_estado.fallo)
                    fallo = g_estado.fallo;
                else if (!ok)
                    return false; // a refusal: the guards roll back
                else {
                    transaccion->Commit();
                    return true;
                }
            } catch (const ErrorVrd &error) {
                // A failure handed over first is the cause of what followed.
                fallo = g_estado.fallo ? *g_estado.fallo : Fallo{error, objeto};
            }
        } // the guard has rolled back by now: no lock is held while the user reads
        if (EsConflictoDeBloqueo(fallo->error) && ++conflictos < kIntentosGuardado) {
            // Only a deadlock calls for running alone among the key takers. A
            // lock-wait timeout means a long save holds what this one needs:
            // waiting for every key taker to end would hold up the saves of
            // every other table behind it, and find the same long save there.
            todasLasClaves = todasLasClaves || (fallo->error.codigoNativo == 1213 && conexion.TomoClaves());
            PausaTrasConflicto(conflictos);
            continue;
        }
        if (fallo->error.numero == nroerror::FilaNoEncontrada) {
            // Another workstation deleted what the save meant to change: no
            // retry would find it, and nothing of the save was kept.
            g_sinFila = g_avisado = true;
            MsgBox(MensajeRegistroEliminado(), vbOKOnly | vbInformation);
            return false;
        }
        if (fallo->error.numero == nroerror::FilaInactiva) {
            // Another workstation deactivated the row first: nothing was kept.
            g_sinFila = g_avisado = true;
            MsgBox(MensajeRegistroInactivo(), vbOKOnly);
            return false;
        }
        if (fallo->error.numero == nroerror::RechazoAvisado) {
            g_avisado = true;
            MsgBox(g_rechazo.texto, g_rechazo.estilo, g_rechazo.titulo);
            return false;
        }
        if (g_avisoDuplicado && EsClaveDuplicada(fallo->error.codigoNativo)) {
            // Stored meanwhile by another writer after this save's check: the
            // clerk is told as the check would have told him.
            g_avisado = g_duplicado = true;
            const AvisoGuardado &aviso = g_avisoDuplicado->aviso();
            MsgBox(aviso.texto, aviso.estilo, aviso.titulo);
            return false;
        }
        conflictos = 0;
        todasLasClaves = false;
        const short respuesta = ManejarError(fallo->error.numero, fallo->error.descripcion, fallo->objeto);
        if (respuesta == kReintentar)
            continue;
        if (respuesta == kTerminar)
            TerminarPrograma();
        return false;
    }
}

} // namespace vrd

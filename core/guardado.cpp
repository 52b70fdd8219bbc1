#include "core/guardado.h"

#include "core/errores.h"
#include "core/mensajes.h"

#include <QRandomGenerator>
#include <QThread>
#include <optional>

namespace vrd {

namespace {

struct Fallo {
    ErrorVrd error;
    QString objeto;
};

struct EstadoGuardado {
    int nivel = 0;
    std::optional<Fallo> fallo; // the first failure of the running try
};

thread_local EstadoGuardado g_estado;

// Marks the outermost try of a save; each try starts without a failure.
struct MarcaGuardado {
    MarcaGuardado()
    {
        ++g_estado.nivel;
        g_estado.fallo.reset();
    }
    ~MarcaGuardado()
    {
        if (--g_estado.nivel == 0)
            g_estado.fallo.reset();
    }
};

// A save inside another save's body: no box, no retry of its own.
bool GuardadoAnidado(Conexion &conexion, const std::function<bool()> &cuerpo, const QString &objeto)
{
    try {
        if (conexion.EnTransaccion())
            return cuerpo() && !FalloGuardadoAnotado();
        Transaccion transaccion(conexion);
        if (!cuerpo() || FalloGuardadoAnotado())
            return false;
        transaccion.Commit();
        return true;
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

    int conflictos = 0;
    bool todasLasClaves = false;
    for (;;) {
        std::optional<Fallo> fallo;
        {
            MarcaGuardado marca;
            try {
                Transaccion transaccion(conexion);
                if (todasLasClaves)
                    conexion.BloquearTodasLasClaves();
                const bool ok = cuerpo();
                if (g_estado.fallo)
                    fallo = g_estado.fallo;
                else if (!ok)
                    return false; // a refusal: the guard rolls back
                else {
                    transaccion.Commit();
                    return true;
                }
            } catch (const ErrorVrd &error) {
                // A failure handed over first is the cause of what followed.
                fallo = g_estado.fallo ? *g_estado.fallo : Fallo{error, objeto};
            }
        } // the guard has rolled back by now: no lock is held while the user reads
        if (EsConflictoDeBloqueo(fallo->error) && ++conflictos < kIntentosGuardado) {
            todasLasClaves = todasLasClaves || conexion.TomoClaves();
            PausaTrasConflicto(conflictos);
            continue;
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

#include "core/guardado.h"

#include "core/errores.h"
#include "core/mensajes.h"

namespace vrd {

namespace {
thread_local int g_guardados = 0;

bool EsConflictoDeBloqueo(const ErrorVrd &error)
{
    return error.codigoNativo == 1213 || error.codigoNativo == 1205;
}

struct MarcaGuardado {
    MarcaGuardado() { ++g_guardados; }
    ~MarcaGuardado() { --g_guardados; }
};
} // namespace

bool GuardadoEnCurso()
{
    return g_guardados > 0;
}

bool EjecutarGuardado(Conexion &conexion, const std::function<bool()> &cuerpo, const QString &objeto)
{
    int conflictos = 0;
    for (;;) {
        ErrorVrd fallo;
        try {
            MarcaGuardado marca;
            Transaccion transaccion(conexion);
            if (!cuerpo())
                return false; // the guard rolls back
            transaccion.Commit();
            return true;
        } catch (const ErrorVrd &error) {
            fallo = error; // the guard has rolled back by now
        }
        if (EsConflictoDeBloqueo(fallo) && ++conflictos < kIntentosGuardado)
            continue;
        conflictos = 0;
        const short respuesta = ManejarError(fallo.numero, fallo.descripcion, objeto);
        if (respuesta == kReintentar)
            continue;
        if (respuesta == kTerminar)
            TerminarPrograma();
        return false;
    }
}

} // namespace vrd

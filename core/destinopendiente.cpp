#include "core/destinopendiente.h"

#include "core/conexion.h"
#include "core/guardado.h"

#include <QObject>
#include <QPointer>

namespace vrd {

bool ConfirmarBorrado(const QString &cadena, const QString &objeto, const QString &registro,
                      const std::function<bool()> &preguntar)
{
    // Nothing owed for this record: no connection is opened only to ask.
    if (DestinoSinDecir(objeto, registro)) {
        auto conexion = AbrirConexion(cadena);
        bool sinSaber = false;
        if (DestinoPendienteAntes(*conexion, objeto, registro, &sinSaber))
            return !sinSaber;
    }
    return preguntar();
}

namespace {

// alSiguiente once a later save learns the save just left unknown was
// stored, while dueno lives; the runner tells that fate.
void AlSaberGuardado(QObject *dueno, std::function<void()> alSiguiente, bool sigue)
{
    AlSaberDestino([vivo = QPointer<QObject>(dueno), f = std::move(alSiguiente)](bool guardado, Conexion &) {
        if (guardado && vivo)
            f();
        return false; // told by the runner
    }, sigue);
}

} // namespace

void ReleerSiQuedoGuardado(QObject *dueno, std::function<void()> releer)
{
    AlSaberGuardado(dueno, std::move(releer), true);
}

void SeguirSiQuedoGuardado(QObject *dueno, std::function<void()> comoTrasGuardar)
{
    AlSaberGuardado(dueno, std::move(comoTrasGuardar), false);
}

} // namespace vrd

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

void ReleerSiQuedoGuardado(QObject *dueno, std::function<void()> releer)
{
    AlSaberDestino([vivo = QPointer<QObject>(dueno), releer = std::move(releer)](bool guardado, Conexion &) {
        if (guardado && vivo)
            releer();
        return false; // told by the runner
    }, true);
}

void SeguirSiQuedoGuardado(QObject *dueno, std::function<void()> comoTrasGuardar)
{
    AlSaberDestino([vivo = QPointer<QObject>(dueno), como = std::move(comoTrasGuardar)](bool guardado, Conexion &) {
        if (guardado && vivo)
            como();
        return false; // told by the runner
    });
}

} // namespace vrd

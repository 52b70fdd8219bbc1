#include "core/destinopendiente.h"

#include "core/conexion.h"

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

} // namespace vrd

/*
 * Fills a combo with the discharge reasons inside one window step, where the connection, the
 * select and the filling share a lambda and the outcome leaves it through a flag captured by
 * reference.
 */
#include "services/shared/combotipoegreso.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/cargacombo.h"
#include "core/ui/errorventana.h"

namespace vrd {

bool CargarComboTipoEgreso(QWidget *ventana, Combo *combo, const QString &conexion, const QString &objeto,
                           const QString &objetoPasarela)
{
    bool resultado = false;
    PasoVentana(
        ventana,
        [&] {
            auto con = AbrirConexion(conexion);
            Prestacion p;
            p.conConexion = con.get();
            if (!objetoPasarela.isEmpty())
                p.NombreObjeto = objetoPasarela;
            if (!Seleccionar(p, QStringLiteral("TIPO_EGRESO"), QStringLiteral("id_tipo_EGRESO, VCH_NOMBRE"), QString(),
                             {}, QStringLiteral("id_tipo_EGRESO")))
                return;
            CargarCombo(p.regCampos, combo);
            // Set as the step's last act, so a select that fails leaves the result false.
            resultado = true;
        },
        objeto);
    return resultado;
}

} // namespace vrd

/*
 * Runs a locking select and a physical delete through a Prestacion: the first fills its own object
 * from the arguments, the second takes one whose condition and values the caller has already set.
 */
#include "services/shared/registrobloqueado.h"

#include "core/conexion.h"
#include "core/pasarela.h"

namespace vrd {

std::optional<bool> BloquearRegistro(Conexion &conexion, const QString &tabla, const QString &columna, qint64 clave,
                                     const QString &objeto)
{
    Prestacion p;
    p.conConexion = &conexion;
    p.NombreObjeto = objeto;
    p.strTabla = tabla;
    p.strCamposTabla = columna;
    p.strCondicion = columna + QStringLiteral(" = ?");
    p.parametros = {clave};
    if (!p.SeleccionBloqueada())
        return std::nullopt;
    // An empty result is a reading that worked and found no row, hence false and not nullopt.
    return !p.regCampos->Eof();
}

bool BorrarDetalleDelRegistro(Prestacion &p, const QString &tabla)
{
    p.strTabla = tabla;
    // Only the DELETE that names its table twice takes an index.
    if (tabla.contains(QLatin1String(" FORCE INDEX ")))
        p.strCamposTabla = tabla.section(QLatin1Char(' '), 0, 0);
    return p.EliminarFisico();
}

} // namespace vrd

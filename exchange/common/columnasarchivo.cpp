#include "exchange/common/columnasarchivo.h"

#include "core/filaescrita.h"
#include "core/pasarela.h"

namespace vrd {

QVector<DefinicionCampo> CamposEscritos(Conexion &conexion, const QString &tabla, qsizetype cuantas)
{
    const QVector<DefinicionCampo> servidor = conexion.CamposDeTabla(tabla);
    // A table the program keeps no list of is taken as the server gives it.
    const QStringList *lista = ColumnasDelPrograma(tabla);
    if (!lista)
        return cuantas < 0 ? servidor : servidor.mid(0, cuantas);
    return CamposLlamados(servidor, tabla, cuantas < 0 ? *lista : lista->mid(0, cuantas));
}

} // namespace vrd

#include "exchange/common/columnasarchivo.h"

#include "core/filaescrita.h"
#include "core/pasarela.h"

#include <QHash>
#include <utility>

namespace vrd {

QVector<DefinicionCampo> CamposEscritos(Conexion &conexion, const QString &tabla, qsizetype cuantas)
{
    const QVector<DefinicionCampo> servidor = conexion.CamposDeTabla(tabla);
    // A table the program keeps no list of is taken as the server gives it.
    const QStringList *lista = ColumnasDelPrograma(tabla);
    if (!lista)
        return cuantas < 0 ? servidor : servidor.mid(0, cuantas);
    // Asked for every row a stage writes or compares: the columns are found
    // by name once for each list the server gave. The connections hand out
    // shared copies of the one list they hold of a table, so the same list
    // is the same copy; one read again (after a change of the table, or a
    // refusal) is another, and is looked up anew.
    struct Hallados {
        QVector<DefinicionCampo> servidor;
        QVector<DefinicionCampo> campos;
    };
    thread_local QHash<std::pair<QString, qsizetype>, Hallados> hallados;
    Hallados &h = hallados[{tabla, cuantas}];
    if (servidor.isEmpty() || !h.servidor.isSharedWith(servidor)) {
        h.campos = CamposLlamados(servidor, tabla, cuantas < 0 ? *lista : lista->mid(0, cuantas));
        h.servidor = servidor;
    }
    return h.campos;
}

} // namespace vrd

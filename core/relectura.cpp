#include "core/relectura.h"

#include "core/conexion.h"
#include "core/pasarela.h"

namespace vrd {

QList<std::optional<RegistroLeido>> LeerRegistrosJuntos(Conexion &conexion, const QList<RelecturaDe> &filas,
                                                        bool *fallo)
{
    if (fallo)
        *fallo = false;
    // One derived table per row, each found by its own key, joined to a
    // single row so that a row that is not there leaves its columns NULL and
    // its mark "hay" NULL: one read whatever is missing.
    QStringList columnas;
    QString desde = QStringLiteral("(SELECT 1 AS uno) base");
    QVariantList valores;
    QList<int> leidas; // the derived table of each row; -1: none asked
    for (const RelecturaDe &f : filas) {
        if (f.tabla.isEmpty() || f.columnas.isEmpty()) {
            leidas << -1;
            continue;
        }
        const int t = int(leidas.size());
        leidas << t;
        const QString alias = QStringLiteral("r%1").arg(t);
        QStringList condicion;
        for (const QString &c : f.claves)
            condicion << c + QStringLiteral(" = ?");
        QStringList propias{QStringLiteral("1 AS hay")};
        for (int i = 0; i < f.columnas.size(); ++i) {
            propias << QStringLiteral("%1 AS c%2").arg(f.columnas[i]).arg(i);
            columnas << QStringLiteral("%1.c%2").arg(alias).arg(i);
        }
        columnas << alias + QStringLiteral(".hay");
        desde += QStringLiteral(" LEFT JOIN (SELECT %1 FROM %2 WHERE %3) %4 ON TRUE")
                     .arg(propias.join(QStringLiteral(", ")), f.tabla, condicion.join(QStringLiteral(" AND ")), alias);
        valores << f.clave;
    }
    QList<std::optional<RegistroLeido>> halladas(filas.size());
    if (columnas.isEmpty())
        return halladas;
    Prestacion p;
    p.conConexion = &conexion;
    p.strCamposTabla = columnas.join(QStringLiteral(", "));
    p.strTabla = desde;
    p.parametros = valores;
    if (!p.Seleccion() || !p.regCampos || p.regCampos->Eof()) {
        if (fallo)
            *fallo = true;
        return {};
    }
    const Recordset &rs = *p.regCampos;
    int columna = 0;
    for (int i = 0; i < filas.size(); ++i) {
        if (leidas[i] < 0)
            continue;
        RegistroLeido r;
        for (const QString &c : filas[i].columnas) {
            r.columnas << c;
            r.valores << rs.Fields(columna++).variant();
        }
        if (!rs.Fields(columna++).variant().isNull())
            halladas[i] = r;
    }
    return halladas;
}

} // namespace vrd

/*
 * Refuses to delete a principal diagnosis while a secondary one remains, first on the rows the
 * grid shows and again on the stored ones under the record's lock. Both checks give the same text,
 * and an empty text lets the deletion go on.
 */
#include "services/episode/diagnosticoprincipal.h"

#include "core/pasarela.h"
#include "core/ui/grilla.h"

namespace vrd {

namespace {

const char *const kPrincipalConSecundarios = "No puede eliminar un Diagnostico Principal habiendo Diagnosticos "
                                             "Secundarios!";

} // namespace

QString RechazoDiagnosticoPrincipal(const GrillaDetalle &d, int fila)
{
    Grilla *g = d.grilla();
    if (g->TextMatrix(fila, 2) != QLatin1String("Principal"))
        return QString();
    // Row 0 is the heading.
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 2) == QLatin1String("Secundario"))
            return QString::fromUtf8(kPrincipalConSecundarios);
    return QString();
}

void RechazoDiagnosticoPrincipalBajoBloqueo(ConfigGrillaDetalle *c, const QString &tablaRegistro,
                                            const QString &columnaRegistro)
{
    c->tablaRegistro = tablaRegistro;
    c->columnaRegistro = columnaRegistro;
    c->bloquearRegistro = true;
    // Copied now for the lambda, so tablaEnlace must be set before this call.
    const QString tabla = c->tablaEnlace;
    c->RechazoBajoBloqueo = [tabla, columnaRegistro](Conexion &con, qint64 registro,
                                                      const QVariantList &fila) -> std::optional<QString> {
        // With the null-safe <=> a row whose kind is NULL counts as a secondary. The EXISTS part
        // makes the count 0 unless the row being deleted is stored as a principal.
        Prestacion p;
        p.conConexion = &con;
        p.strTabla = tabla;
        // As the grid tells them: a principal is kind 1, anything else a secondary.
        const qint32 n = p.CantRegistrosC(
            columnaRegistro + QStringLiteral(" = ? AND NOT (m_tipo_diagnostico <=> 1) AND EXISTS (SELECT 1 FROM ") +
                tabla + QStringLiteral(" AS P WHERE P.") + columnaRegistro +
                QStringLiteral(" = ? AND P.vch_coddiagnostico = ? AND P.m_tipo_diagnostico = 1)"),
            {registro, registro, fila.value(0)});
        // A failed count must not pass for permission, which is the empty text.
        if (n < 0)
            return std::nullopt;
        return n > 0 ? QString::fromUtf8(kPrincipalConSecundarios) : QString();
    };
}

} // namespace vrd

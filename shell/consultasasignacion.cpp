/*
 * Builds the column, table and join texts that a caller puts into its own provider query, and the
 * display text of a point-of-care row already read; it runs no query itself.
 */
#include "shell/consultasasignacion.h"

namespace vrd {

ConsultaPrestador ConsultaPorTipo(TipoPrestador tipo, bool enRed)
{
    const bool institucion = tipo == TipoPrestador::Institucion;
    ConsultaPrestador c;
    c.campos = institucion ? QStringLiteral("CUIT.D_NRO_CUIT, PRI.D_DENOMINACION")
                           : QStringLiteral("CUIT.D_NRO_CUIT, PRO.D_APELLIDOYNOMBRE");
    c.tablas = QStringLiteral("PRESTADOR P");
    if (enRed) {
        c.tablas += QStringLiteral(", REL_PRESTADORESXRED RP, RED R");
        // The closing "AND " lets the fixed joins follow directly. Values are bound by position,
        // so a caller that puts its own "?" before these joins must list that value ahead of the
        // network.
        c.uniones = QStringLiteral("P.C_PRESTADOR=RP.C_PRESTADOR AND R.ID_RED=RP.ID_RED AND RP.ID_RED = ? AND ");
    }
    c.tablas += institucion ? QStringLiteral(", PRESTADOR_INSTITUCION PRI, CUIT")
                            : QStringLiteral(", PRESTADOR_INDIVIDUAL PRI, PROFESIONAL PRO, CUIT");
    c.uniones += QStringLiteral("PRI.C_PRESTADOR=P.C_PRESTADOR AND CUIT.C_CUIT=PRI.C_CUIT");
    if (!institucion)
        c.uniones += QStringLiteral(" AND PRO.C_PROFESIONAL=PRI.C_PROFESIONAL");
    return c;
}

QString TextoBoca(const Recordset &rs)
{
    return rs.Fields(0).Texto() + QLatin1Char('_') + rs.Fields(1).Texto() + QLatin1Char(' ') + rs.Fields(2).Texto() +
           QLatin1Char(' ') + rs.Fields(3).Texto() + QLatin1Char(' ') + rs.Fields(4).Texto() + QLatin1Char(' ') +
           rs.Fields(5).Texto();
}

} // namespace vrd

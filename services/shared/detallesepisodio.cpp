/*
 * Builds the settings and texts of an episode's detail grids as plain strings; nothing here reads
 * the database. The grid settings start from ConfigGrillaEstadia and then have their tables,
 * fields, condition and order replaced, and the diagnoses take their catalogue join from
 * UnionCatalogo. Within a configuration the parts depend on each other: the first camposClave
 * fields are the row's key, and the aliases used in the condition and the order must be those the
 * tables text declares.
 */
#include "services/shared/detallesepisodio.h"

namespace vrd {

// For Diagnostico with "RD" and "D" the text matches D's code to RD's, and D.NI_CODDIAGNO to
// IFNULL(RD.NI_CODDIAGNO, the lowest number DIAGNOSTICO holds for that code). The subquery names
// its own table UC, so neither alias passed in may be UC: inside it, the outer row would be
// hidden.
QString UnionCatalogo(Catalogo cual, const QString &enlace, const QString &catalogo)
{
    const bool diagnostico = cual == Catalogo::Diagnostico;
    const QString tabla = diagnostico ? QStringLiteral("DIAGNOSTICO") : QStringLiteral("PRACTICA");
    const QString numero = diagnostico ? QStringLiteral("NI_CODDIAGNO") : QStringLiteral("NI_CODPRESTA");
    const QString codigo = diagnostico ? QStringLiteral("VCH_CODDIAGNOSTICO") : QStringLiteral("VCH_CODPRESTACION");
    const QString e = enlace + QLatin1Char('.');
    const QString c = catalogo + QLatin1Char('.');
    return c + codigo + QStringLiteral(" = ") + e + codigo + QStringLiteral(" AND ") + c + numero +
           QStringLiteral(" = IFNULL(") + e + numero + QStringLiteral(", (SELECT MIN(UC.") + numero +
           QStringLiteral(") FROM ") + tabla + QStringLiteral(" AS UC WHERE UC.") + codigo + QStringLiteral(" = ") + e +
           codigo + QStringLiteral("))");
}

ConfigGrillaDetalle ConfigMedicacionEpisodio(const QString &objeto, const QString &tablaUnion,
                                             const QString &tablaEnlace, const QString &columnaEpisodio,
                                             const QString &condicionBorrado)
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(objeto);
    // The inner join drops a link row that has no medicacion row; the left joins keep a medication
    // whose drug, monodrug, unit or form has no match. The drug is joined on number and code
    // together, since either alone could match several rows and repeat the medication.
    c.tablas = tablaUnion +
               QStringLiteral(
                   " AS MI INNER JOIN medicacion as M on MI.C_medicacion = M.C_medicacion "
                   "LEFT JOIN medicamentos as ME on M.ni_codpresta = ME.ni_codpresta "
                   "and M.vch_codprestacion = ME.vch_codprestacion "
                   "LEFT JOIN monodroga as MO on M.c_monodroga = MO.C_monodroga "
                   "LEFT JOIN nmt_tipo_unidad_med as TUM on M.c_tipo_unidad_med = TUM.c_tipo_unidad_med "
                   "LEFT JOIN nmt_unidad_potencia_med as UPM on M.c_unidad_potencia_med = UPM.c_unidad_potencia_med "
                   "LEFT JOIN nmt_forma_med as FM on M.c_forma_med = FM.c_forma_med");
    // The dose is shown as stored ("2.50"); the copy reads it by key, never
    // from the cell.
    c.campos =
        QStringLiteral("M.c_medicacion, ifnull(M.ni_codpresta,''), ifnull(M.vch_codprestacion,''), "
                       "ifnull(MO.C_MONODROGA,''), ifnull(MO.DESCRIPCION,''), ifnull(ME.vch_nombre,''), "
                       "ifnull(ME.vch_presentacion,''), if(M.n_tipomedicacion = 1,'Medicamento','Monodroga') as Tipo, "
                       "CAST(M.q_dosis AS CHAR) AS q_dosis, M.d_potencias, UPM.d_unidad_potencia_med, FM.d_forma_med, "
                       "TUM.d_tipo_unidad_med, DATE_FORMAT(M.f_fecha_medicacion,'%d/%m/%Y'), M.d_hora_medicacion");
    // Counts the leading entries of campos: medication, number and code. A field added ahead of
    // them would shift the key, so new ones go after the third.
    c.camposClave = 3;
    c.condicion = QStringLiteral("MI.") + columnaEpisodio + QStringLiteral(" = ?");
    c.orden = QStringLiteral("M.c_medicacion, M.f_fecha_medicacion, M.d_hora_medicacion");
    c.tablaEnlace = tablaEnlace;
    c.condicionBorrado = condicionBorrado;
    c.que = QStringLiteral("La Monodroga ");
    return c;
}

ConfigGrillaDetalle ConfigDiagnosticosEstadia(const QString &objeto, const QString &tablaEnlace)
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(objeto);
    c.tablas = tablaEnlace + QStringLiteral(" AS RD INNER JOIN DIAGNOSTICO AS D ON ") +
               UnionCatalogo(Catalogo::Diagnostico, QStringLiteral("RD"), QStringLiteral("D"));
    // The code and the stage come first, raw and under aliases of their own, because the visible
    // columns repeat the code and turn the stage into words. Any stage other than 1, NULL
    // included, reads "Egreso", and any type other than 1 reads "Secundario", so the words cannot
    // serve as the key.
    c.campos = QStringLiteral("RD.vch_coddiagnostico AS k_codigo, RD.m_tipo_diagno_in_eg AS k_tipo, "
                              "D.vch_coddiagnostico, D.vch_descripdiagnostico, "
                              "if(RD.m_tipo_diagnostico = 1,'Principal','Secundario') as Tipo, "
                              "if(RD.m_tipo_diagno_in_eg = 1,'Ingreso','Egreso') as TipoIE");
    // k_codigo and k_tipo, in the order in which the delete condition names them after the stay.
    c.camposClave = 2;
    c.condicion = QStringLiteral("RD.C_INTERNACION = ?");
    c.orden = QStringLiteral("RD.m_tipo_diagno_in_eg, RD.m_tipo_diagnostico");
    c.tablaEnlace = tablaEnlace;
    // The stage is part of the row's identity: a code recorded at admission
    // and at discharge is two rows.
    c.condicionBorrado = QStringLiteral("C_INTERNACION = ? AND vch_coddiagnostico = ? AND m_tipo_diagno_in_eg = ?");
    c.que = QStringLiteral("El Diagnóstico");
    return c;
}

// Changes a configuration the caller has already begun: tables, fields, key count and delete
// condition are left as they are. The tables text must give the alias P to the table holding
// vch_descripprestacion, or the order fails.
void MarcoPracticas(ConfigGrillaDetalle *c, const QString &condicion, const QString &tablaEnlace)
{
    c->condicion = condicion;
    c->orden = QStringLiteral("P.vch_descripprestacion");
    c->tablaEnlace = tablaEnlace;
}

// lista indexes the arrays directly, so it must be 0, 1 or 2.
QString TextoFechasDetalle(int lista, bool fueraDelRango, const QString &realizadas)
{
    // The null entry keeps the positions equal to lista; list 0 has its text put together below
    // and must not read it.
    static const char *const fuera[] = {nullptr,
                                        "Existen Practicas SOLICITADAS con Fechas fuera del rango establecido ",
                                        "Existen MEDICAMENTOS con Fechas fuera del rango establecido "};
    static const char *const antes[] = {
        "Existen PRACTICAS REALIZADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! ",
        "Existen PRACTICAS SOLICITADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! ",
        "Existen MEDICAMENTOS con  Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR !"};
    if (!fueraDelRango)
        return QString::fromUtf8(antes[lista]);
    // With lista 0 and realizadas "PRACTICAS" this gives "Existen PRACTICAS con Fechas fuera del
    // rango establecido "; for the other lists realizadas is ignored.
    const QString primera = lista == 0 ? QStringLiteral("Existen ") + realizadas +
                                             QStringLiteral(" con Fechas fuera del rango establecido ")
                                       : QString::fromUtf8(fuera[lista]);
    return primera + QStringLiteral("\r\n Por la Fecha de Inicio y Egreso de la Prestación ");
}

} // namespace vrd

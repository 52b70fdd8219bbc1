/*
 * Describes the visit's three detail lists as data for the shared grid builder: the query's parts,
 * the headings and widths, and the condition that deletes one row. In each select list the key
 * columns, aliased clave_, come first and have no heading; the shown columns follow in the order
 * of titulos and anchos. The ? marks take the visit's key first, then the row's key values in that
 * same order.
 */
#include "services/ambulatory/detallesambulatorio.h"

#include "services/episode/diagnosticoprincipal.h"
#include "services/shared/detallesepisodio.h"

namespace vrd {

ConfigGrillaDetalle ConfigDiagnosticosAmbulatorio()
{
    ConfigGrillaDetalle c;
    c.titulos = QStringLiteral("Codigo,Descripcion, Tipo Diag.,Activo");
    c.anchos = QStringLiteral("800,4000,1000,800");
    // With an inner join, a diagnosis whose code finds no match in the catalogue isn't listed.
    // UnionCatalogo gets the same aliases, RD and D, that the text declares.
    c.tablas = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO AS RD INNER JOIN DIAGNOSTICO AS D ON ") +
               UnionCatalogo(Catalogo::Diagnostico, QStringLiteral("RD"), QStringLiteral("D"));
    // The code is selected twice, as key and as shown column: five fields for four headings. A
    // type other than 1, null included, reads Secundario.
    c.campos = QStringLiteral("RD.vch_coddiagnostico AS clave_codigo, D.vch_coddiagnostico, D.vch_descripdiagnostico, "
                              "if(RD.m_tipo_diagnostico = 1,'Principal','Secundario') as Tipo, RD.n_activo");
    c.condicion = QStringLiteral("RD.c_ambulatorio = ?");
    c.orden = QStringLiteral("RD.vch_coddiagnostico");
    c.tablaEnlace = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO");
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_coddiagnostico = ?");
    c.que = QStringLiteral("El Diagnóstico");
    c.Rechazo = RechazoDiagnosticoPrincipal;
    RechazoDiagnosticoPrincipalBajoBloqueo(&c, QStringLiteral("AMBULATORIO"), QStringLiteral("c_ambulatorio"));
    return c;
}

ConfigGrillaDetalle ConfigPracticasRealizadasAmbulatorio()
{
    ConfigGrillaDetalle c;
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha y Hora,Cantidad,Activo,Modalidad,Nro Orden");
    c.anchos = QStringLiteral("800,4000,1500,900,800,800,800");
    c.tablas = QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO AS RPA INNER JOIN PRACTICA AS P ON ") +
               UnionCatalogo(Catalogo::Practica, QStringLiteral("RPA"), QStringLiteral("P"));
    c.campos = QStringLiteral("RPA.vch_codprestacion AS clave_codigo, RPA.f_fecha_practica AS clave_fecha, "
                              "RPA.vch_codprestacion,P.vch_descripprestacion,RPA.f_fecha_practica,RPA.q_cantidad,"
                              "RPA.n_activo, RPA.id_modalidad_presta,RPA.N_nro_orden");
    // Code and date together identify a row, so nine fields less two keys leave the seven
    // headings.
    c.camposClave = 2;
    MarcoPracticas(&c, QStringLiteral("RPA.c_ambulatorio = ?"), QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO"));
    // The same practice at 08:00 and at 14:00 makes two rows; without the date, deleting one would
    // delete both.
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
    c.que = QStringLiteral("La Pràctica");
    return c;
}

ConfigGrillaDetalle ConfigPracticasSolicitadasAmbulatorio()
{
    ConfigGrillaDetalle c;
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha Practica,Cantidad,Activo");
    c.anchos = QStringLiteral("800,4000,1100,900,800");
    c.tablas = QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO AS RPA INNER JOIN PRACTICA AS P ON ") +
               UnionCatalogo(Catalogo::Practica, QStringLiteral("RPA"), QStringLiteral("P"));
    c.campos = QStringLiteral("RPA.vch_codprestacion AS clave_codigo, RPA.vch_codprestacion,P.vch_descripprestacion,"
                              "RPA.f_fecha_practica,RPA.q_cantidad,RPA.n_activo");
    MarcoPracticas(&c, QStringLiteral("RPA.c_ambulatorio = ?"), QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO"));
    // The code alone is the key here, so the date is only shown and camposClave keeps its default.
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_codprestacion = ?");
    c.que = QStringLiteral("La Pràctica");
    return c;
}

} // namespace vrd

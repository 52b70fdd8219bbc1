#include "services/ambulatory/detallesambulatorio.h"

#include "services/shared/diagnosticoprincipal.h"

namespace vrd {

ConfigGrillaDetalle ConfigDiagnosticosAmbulatorio()
{
    ConfigGrillaDetalle c;
    c.titulos = QStringLiteral("Codigo,Descripcion, Tipo Diag.,Activo");
    c.anchos = QStringLiteral("800,4000,1000,800");
    c.tablas = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO AS RD, DIAGNOSTICO AS D");
    c.campos = QStringLiteral("RD.vch_coddiagnostico AS clave_codigo, D.vch_coddiagnostico, D.vch_descripdiagnostico, "
                              "if(RD.m_tipo_diagnostico = 1,'Principal','Secundario') as Tipo, RD.n_activo");
    c.condicion = QStringLiteral("RD.c_ambulatorio = ? And RD.vch_coddiagnostico = D.vch_coddiagnostico");
    c.orden = QStringLiteral("RD.vch_coddiagnostico");
    c.tablaEnlace = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO");
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_coddiagnostico = ?");
    c.que = QStringLiteral("El Diagnóstico");
    c.Rechazo = RechazoDiagnosticoPrincipal;
    return c;
}

ConfigGrillaDetalle ConfigPracticasRealizadasAmbulatorio()
{
    ConfigGrillaDetalle c;
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha y Hora,Cantidad,Activo,Modalidad,Nro Orden");
    c.anchos = QStringLiteral("800,4000,1500,900,800,800,800");
    c.tablas = QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO AS RPA, PRACTICA AS P");
    c.campos = QStringLiteral("RPA.vch_codprestacion AS clave_codigo, RPA.f_fecha_practica AS clave_fecha, "
                              "RPA.vch_codprestacion,P.vch_descripprestacion,RPA.f_fecha_practica,RPA.q_cantidad,"
                              "RPA.n_activo, RPA.id_modalidad_presta,RPA.N_nro_orden");
    c.camposClave = 2;
    c.condicion = QStringLiteral("RPA.c_ambulatorio = ? And RPA.vch_codprestacion = P.vch_codprestacion");
    c.orden = QStringLiteral("P.vch_descripprestacion");
    c.tablaEnlace = QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO");
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
    c.que = QStringLiteral("La Pràctica");
    return c;
}

ConfigGrillaDetalle ConfigPracticasSolicitadasAmbulatorio()
{
    ConfigGrillaDetalle c;
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha Practica,Cantidad,Activo");
    c.anchos = QStringLiteral("800,4000,1100,900,800");
    c.tablas = QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO AS RPA, PRACTICA AS P");
    c.campos = QStringLiteral("RPA.vch_codprestacion AS clave_codigo, RPA.vch_codprestacion,P.vch_descripprestacion,"
                              "RPA.f_fecha_practica,RPA.q_cantidad,RPA.n_activo");
    c.condicion = QStringLiteral("RPA.c_ambulatorio = ? And RPA.vch_codprestacion = P.vch_codprestacion");
    c.orden = QStringLiteral("P.vch_descripprestacion");
    c.tablaEnlace = QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO");
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_codprestacion = ?");
    c.que = QStringLiteral("La Pràctica");
    return c;
}

ConfigBusqueda ConfigBusquedaAmbulatorio()
{
    ConfigBusqueda c;
    c.titulos = QStringLiteral("Profesional,Fecha Atención,Modalidad Prestación,Nro. Orden,Beneficio,Parentesco,Sexo,"
                               "Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,Activo");
    c.anchos = QStringLiteral("1200,1000,1500,800,1000,1000,500,1000,1500,800,1200,800");
    c.tablas = QStringLiteral(
        "AMBULATORIO AS AM FORCE INDEX (ix_ambulatorio_busqueda) "
        "INNER JOIN AFILIADO AS AF ON AM.id_beneficio = AF.id_beneficio "
        "AND AM.id_parentesco = AF.id_parentesco "
        "INNER JOIN PERSONA AS PE ON AF.id_persona = PE.id_persona "
        "INNER JOIN PROFESIONAL AS PR ON AM.C_profesional = PR.C_profesional "
        "LEFT JOIN MODALIDAD_PRESTACION AS MP ON AM.id_modalidad_presta = MP.id_modalidad_presta");
    c.campos = QStringLiteral(
        "AM.c_ambulatorio,AF.id_beneficio,AF.id_parentesco,AF.id_persona,AM.c_profesional,PR.d_apellidoynombre,AM.f_fecha_atencion,"
        "ifnull(MP.vch_nombre,'') as vch_nombre,ifnull(AM.n_nro_orden,'') as n_nro_orden,AM.id_beneficio,"
        "AM.id_parentesco,PE.sexo,PE.fecha_nacimiento,PE.apellido_nombre,PE.id_tipo_documento,PE.nro_documento,"
        "AM.n_activo");
    // The professional is a key too: two of them may share a name.
    c.camposClave = 5;
    c.condicionFija = QStringLiteral("AM.n_activo = 1 AND AM.c_prestador = ? AND AM.c_boca_atencion = ?");
    // Latest first, backwards along the search index.
    c.recorrido = {{QStringLiteral("AM.f_fecha_atencion"), true}, {QStringLiteral("AM.c_ambulatorio"), true}};
    c.formato.campoActivo = QStringLiteral("n_activo");
    c.tablaRelectura = QStringLiteral("AMBULATORIO");
    c.condicionRelectura = QStringLiteral("c_ambulatorio = ?");
    c.camposRelectura = 1;
    c.mensajeDesaparecida = QStringLiteral("El Ambulatorio seleccionado ya no existe.");
    c.objeto = QStringLiteral("FrmPrestacionesAmbulatorioBusqueda");
    return c;
}

} // namespace vrd

#include "services/psych_outpatient/detallespsiambulatorio.h"

#include "services/shared/detallesepisodio.h"
#include "services/shared/diagnosticoprincipal.h"

namespace vrd {

namespace {
const QString kObjeto = QStringLiteral("frmPsiquiatriaAmbulatorioABM");
} // namespace

ConfigGrillaDetalle ConfigDiagnosticosPsiAmbulatorio()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion, Tipo Diag.");
    c.anchos = QStringLiteral("800,5700,1000");
    c.tablas = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI AS RD INNER JOIN DIAGNOSTICO AS D "
                              "ON RD.vch_coddiagnostico = D.vch_coddiagnostico "
                              "AND (RD.ni_coddiagno IS NULL OR RD.ni_coddiagno = D.ni_coddiagno)");
    c.campos = QStringLiteral("RD.vch_coddiagnostico AS k_codigo, D.vch_coddiagnostico, D.vch_descripdiagnostico, "
                              "if(RD.m_tipo_diagnostico = 1,'Principal','Secundario') as Tipo");
    c.condicion = QStringLiteral("RD.c_ambulatorio = ?");
    c.orden = QStringLiteral("RD.vch_coddiagnostico");
    c.tablaEnlace = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI");
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_coddiagnostico = ?");
    c.que = QStringLiteral("El Diagnóstico");
    c.Rechazo = RechazoDiagnosticoPrincipal;
    return c;
}

ConfigGrillaDetalle ConfigPracticasRealizadasPsiAmbulatorio()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha y Hora,Cantidad,Profesional");
    c.anchos = QStringLiteral("800,4000,1500,900,1500");
    // The practice by both halves of its key: a code under two prestation
    // types is listed once.
    c.tablas = QStringLiteral(
        "REL_PRACTICASREALIZADASXAMBULATORIOPSI AS RPA "
        "LEFT OUTER JOIN PROFESIONAL AS PR ON PR.C_PROFESIONAL = RPA.C_PROFESIONAL_SOLICITA "
        "INNER JOIN PRACTICA AS P ON P.VCH_CODPRESTACION = RPA.vch_codprestacion "
        "AND (RPA.ni_codpresta IS NULL OR P.NI_CODPRESTA = RPA.ni_codpresta)");
    c.campos = QStringLiteral(
        "RPA.vch_codprestacion AS k_codigo, RPA.f_fecha_practica AS k_fecha, RPA.q_cantidad AS k_cantidad, "
        "RPA.vch_codprestacion, P.vch_descripprestacion, RPA.f_fecha_practica, RPA.q_cantidad, PR.D_APELLIDOYNOMBRE");
    c.camposClave = 3;
    c.condicion = QStringLiteral("RPA.c_ambulatorio = ?");
    c.orden = QStringLiteral("P.vch_descripprestacion");
    c.tablaEnlace = QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI");
    // Every row of the practice at that minute with that quantity goes.
    c.condicionBorrado = QStringLiteral(
        "c_ambulatorio = ? AND vch_codprestacion = ? AND f_fecha_practica = ? AND q_cantidad <=> ?");
    c.que = QStringLiteral("La Pràctica");
    return c;
}

ConfigGrillaDetalle ConfigPracticasSolicitadasPsiAmbulatorio()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha Practica,Cantidad");
    c.anchos = QStringLiteral("800,4000,1100,900");
    c.tablas = QStringLiteral(
        "REL_PRACTICASSOLICITADASXAMBULATORIOPSI AS RPA "
        "INNER JOIN PRACTICA AS P ON P.VCH_CODPRESTACION = RPA.vch_codprestacion "
        "AND (RPA.ni_codpresta IS NULL OR P.NI_CODPRESTA = RPA.ni_codpresta)");
    c.campos = QStringLiteral("RPA.vch_codprestacion AS k_codigo, RPA.vch_codprestacion, P.vch_descripprestacion, "
                              "RPA.f_fecha_practica, RPA.q_cantidad");
    c.condicion = QStringLiteral("RPA.c_ambulatorio = ?");
    c.orden = QStringLiteral("P.vch_descripprestacion");
    c.tablaEnlace = QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI");
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_codprestacion = ?");
    c.que = QStringLiteral("La Pràctica");
    return c;
}

ConfigGrillaDetalle ConfigMedicamentosPsiAmbulatorio()
{
    ConfigGrillaDetalle c = ConfigMedicacionEpisodio(
        kObjeto, QStringLiteral("medicacionxambulatoriopsi"), QStringLiteral("MEDICACIONXAMBULATORIOPSI"),
        QStringLiteral("C_ambulatorio"), QStringLiteral("C_AMBULATORIO = ? AND C_MEDICACION = ?"));
    c.titulos = QStringLiteral("Codigo,Descripcion Monodroga, Nombre, Presentacion, Tipo, Dosis, Potencias, "
                               "Unidad_Potencia, Forma_Med,Tipo_Unidad, Fecha,Hora");
    c.anchos = QStringLiteral("800,4000,2000,2000,1000,1000,1000,1200,1500, 1200, 1000,800");
    return c;
}

ConfigBusqueda ConfigBusquedaPsiAmbulatorio()
{
    ConfigBusqueda c;
    c.titulos = QStringLiteral("Profesional,Fecha Atención,Modalidad Prestación,Nro. Orden,Tipo Atencion,Beneficio,"
                               "Parentesco,Sexo,Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,"
                               "Fecha Finalizado,Motivo Fin,Observacion");
    c.anchos = QStringLiteral("1200,1000,1500,800,1000,1300,1000,500,1000,1500,800,1200,1100,2000,1600");
    c.tablas = QStringLiteral(
        // The provider's and point of care's episodes by one of their two
        // indexes (start date, benefit number), never the whole table.
        "AMBULATORIOPSI AS AM FORCE INDEX (ix_ambpsi_busqueda, ix_ambpsi_beneficio) "
        "INNER JOIN AFILIADO AS AF ON AM.id_beneficio = AF.id_beneficio AND AM.id_parentesco = AF.id_parentesco "
        "INNER JOIN PERSONA AS PE ON AF.id_persona = PE.id_persona "
        "LEFT JOIN PROFESIONAL AS PR ON AM.c_profesional = PR.c_profesional "
        "LEFT JOIN MODALIDAD_PRESTACION AS MP ON AM.id_modalidad_presta = MP.id_modalidad_presta "
        "LEFT JOIN TIPO_ATENCION AS TA ON AM.id_tipo_atencion = TA.id_tipo_atencion "
        "LEFT JOIN TIPO_EGRESO AS TE ON AM.id_tipo_egreso = TE.id_tipo_egreso");
    c.campos = QStringLiteral(
        "AM.c_ambulatorio, AF.id_beneficio, AF.id_parentesco, AF.id_persona, AM.c_profesional, "
        "AM.id_modalidad_presta, AM.id_tipo_atencion, AM.id_tipo_egreso, "
        "PR.d_apellidoynombre, DATE_FORMAT(AM.f_fecha_atencion,'%d/%m/%Y'), ifnull(MP.vch_nombre,'') as vch_nombre, "
        "ifnull(AM.n_nro_orden,'') as n_nro_orden, TA.vch_nombre AS tipo_atencion, AM.id_beneficio, "
        "AM.id_parentesco, PE.sexo, DATE_FORMAT(PE.fecha_nacimiento,'%d/%m/%Y'), PE.apellido_nombre, "
        "PE.id_tipo_documento, PE.nro_documento, ifnull(date_format(AM.f_fecha_egreso, '%d/%m/%Y'),''), "
        "ifnull(TE.vch_nombre,''), ifnull(AM.d_observaciones,'')");
    c.camposClave = 8;
    c.condicionFija = QStringLiteral("AM.n_activo = 1 AND AM.c_prestador = ? AND AM.c_boca_atencion = ?");
    // Latest start first along the search index; by benefit number along
    // the benefit index when one is typed.
    c.recorrido = {{QStringLiteral("AM.f_fecha_atencion"), true}, {QStringLiteral("AM.c_ambulatorio"), true}};
    c.recorridosPorCriterio = {{QStringLiteral("AM.id_beneficio"),
                                {{QStringLiteral("AM.id_beneficio")},
                                 {QStringLiteral("AM.id_parentesco")},
                                 {QStringLiteral("AM.c_ambulatorio")}}}};
    c.formato.campoActivo = QString();
    c.formato.textoNulo = QString();
    c.tablaRelectura = QStringLiteral("AMBULATORIOPSI");
    c.condicionRelectura = QStringLiteral("c_ambulatorio = ?");
    c.camposRelectura = 1;
    c.mensajeDesaparecida = QStringLiteral("El Ambulatorio seleccionado ya no existe.");
    c.objeto = QStringLiteral("FrmPsiquiatriaAmbulatorioBusqueda");
    return c;
}

} // namespace vrd

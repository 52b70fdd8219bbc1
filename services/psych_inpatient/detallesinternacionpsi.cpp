#include "services/psych_inpatient/detallesinternacionpsi.h"

namespace vrd {

namespace {
const QString kObjeto = QStringLiteral("frmPsiquiatriaInternacionABM");
} // namespace

ConfigGrillaDetalle ConfigDiagnosticosInternacionPsi()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion, Tipo Diag., Diag.de");
    c.anchos = QStringLiteral("800,4000,1000,1000");
    // A code under two catalogue numbers is listed once: the row names its number.
    c.tablas = QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI AS RD INNER JOIN DIAGNOSTICO AS D "
                              "ON RD.vch_coddiagnostico = D.vch_coddiagnostico "
                              "AND (RD.ni_coddiagno IS NULL OR RD.ni_coddiagno = D.ni_coddiagno)");
    c.campos = QStringLiteral("RD.vch_coddiagnostico AS k_codigo, RD.m_tipo_diagno_in_eg AS k_tipo, "
                              "D.vch_coddiagnostico, D.vch_descripdiagnostico, "
                              "if(RD.m_tipo_diagnostico = 1,'Principal','Secundario') as Tipo, "
                              "if(RD.m_tipo_diagno_in_eg = 1,'Ingreso','Egreso') as TipoIE");
    c.camposClave = 2;
    c.condicion = QStringLiteral("RD.C_INTERNACION = ?");
    c.orden = QStringLiteral("RD.m_tipo_diagno_in_eg, RD.m_tipo_diagnostico");
    c.tablaEnlace = QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI");
    // The stage is part of the row's identity: a code recorded at admission
    // and at discharge is two rows.
    c.condicionBorrado = QStringLiteral("C_INTERNACION = ? AND vch_coddiagnostico = ? AND m_tipo_diagno_in_eg = ?");
    c.que = QStringLiteral("El Diagnóstico");
    return c;
}

ConfigGrillaDetalle ConfigPracticasRealizadasInternacionPsi()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion, Cod.Diag., Fecha y Hora,Cantidad, Profesional");
    c.anchos = QStringLiteral("800,3500,800,1100,900,1000");
    // The practice by both halves of its key: a code under two prestation
    // types is listed once.
    c.tablas = QStringLiteral(
        "REL_PRACTICASREALIZADASXINTERNACIONPSI AS RPA "
        "LEFT OUTER JOIN PROFESIONAL AS PR ON PR.C_PROFESIONAL = RPA.C_PROFESIONAL "
        "INNER JOIN PRACTICA AS P ON P.NI_CODPRESTA = RPA.ni_codpresta "
        "AND P.VCH_CODPRESTACION = RPA.vch_codprestacion");
    c.campos = QStringLiteral(
        "RPA.ni_codpresta AS k_presta, RPA.vch_codprestacion AS k_codigo, RPA.f_fecha_practica AS k_fecha, "
        "RPA.C_PROFESIONAL AS k_profesional, "
        "RPA.vch_codprestacion, P.vch_descripprestacion, RPA.VCH_CODDIAGNOSTICO, RPA.f_fecha_practica, "
        "RPA.q_cantidad, PR.D_APELLIDOYNOMBRE");
    c.camposClave = 4;
    c.condicion = QStringLiteral("RPA.C_INTERNACION = ?");
    c.orden = QStringLiteral("P.vch_descripprestacion");
    c.tablaEnlace = QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI");
    c.condicionBorrado = QStringLiteral(
        "C_INTERNACION = ? AND ni_codpresta = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
    c.que = QStringLiteral("la Práctica Realizada");
    return c;
}

ConfigGrillaDetalle ConfigPracticasSolicitadasInternacionPsi()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha Practica,Cantidad,Profesional, Pr.a Derivar");
    c.anchos = QStringLiteral("800,4000,1100,900,1000,1000");
    c.tablas = QStringLiteral(
        "REL_PRACTICASSOLICITADASXINTERNACIONPSI AS RPA "
        "LEFT OUTER JOIN PROFESIONAL AS PR ON PR.C_PROFESIONAL = RPA.C_PROFESIONAL "
        "INNER JOIN PRACTICA AS P ON P.NI_CODPRESTA = RPA.ni_codpresta "
        "AND P.VCH_CODPRESTACION = RPA.vch_codprestacion");
    c.campos = QStringLiteral(
        "RPA.ni_codpresta AS k_presta, RPA.vch_codprestacion AS k_codigo, RPA.F_FECHA_PRACTICA AS k_fecha, "
        "RPA.C_PROFESIONAL AS k_profesional, RPA.C_PRESTADOR_ADERIVAR AS k_derivar, RPA.C_PRESTADOR AS k_prestador, "
        "RPA.vch_codprestacion, P.vch_descripprestacion, RPA.f_fecha_practica, RPA.q_cantidad, "
        "PR.D_APELLIDOYNOMBRE, RPA.C_PRESTADOR_ADERIVAR");
    c.camposClave = 6;
    c.condicion = QStringLiteral("RPA.C_INTERNACION = ?");
    c.orden = QStringLiteral("P.vch_descripprestacion");
    c.tablaEnlace = QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI");
    c.condicionBorrado = QStringLiteral(
        "C_INTERNACION = ? AND ni_codpresta = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
    c.que = QStringLiteral("La practica");
    return c;
}

ConfigGrillaDetalle ConfigMedicamentosInternacionPsi()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion Monodroga, Nombre, Presentacion, Tipo, Dosis,Potencias,"
                               " Unidad_Potencia, Forma_Med,Tipo_Unidad, Fecha,Hora");
    c.anchos = QStringLiteral("800,4000,2000,2000,1000,1000,1000,1200,1500, 1200, 1000,800");
    c.tablas = QStringLiteral(
        "medicacionxinternacionpsi AS MI INNER JOIN medicacion as M on MI.C_medicacion = M.C_medicacion "
        "LEFT JOIN medicamentos as ME on M.ni_codpresta = ME.ni_codpresta "
        "and M.vch_codprestacion = ME.vch_codprestacion "
        "LEFT JOIN monodroga as MO on M.c_monodroga = MO.C_monodroga "
        "LEFT JOIN nmt_tipo_unidad_med as TUM on M.c_tipo_unidad_med = TUM.c_tipo_unidad_med "
        "LEFT JOIN nmt_unidad_potencia_med as UPM on M.c_unidad_potencia_med = UPM.c_unidad_potencia_med "
        "LEFT JOIN nmt_forma_med as FM on M.c_forma_med = FM.c_forma_med");
    // The dose is shown as stored ("2.50"); the copy reads it by key, never
    // from the cell.
    c.campos = QStringLiteral(
        "M.c_medicacion, ifnull(M.ni_codpresta,''), ifnull(M.vch_codprestacion,''), "
        "ifnull(MO.C_MONODROGA,''), ifnull(MO.DESCRIPCION,''), ifnull(ME.vch_nombre,''), "
        "ifnull(ME.vch_presentacion,''), if(M.n_tipomedicacion = 1,'Medicamento','Monodroga') as Tipo, "
        "CAST(M.q_dosis AS CHAR) AS q_dosis, M.d_potencias, UPM.d_unidad_potencia_med, FM.d_forma_med, "
        "TUM.d_tipo_unidad_med, DATE_FORMAT(M.f_fecha_medicacion,'%d/%m/%Y'), M.d_hora_medicacion");
    c.camposClave = 3;
    c.condicion = QStringLiteral("MI.C_internacion = ?");
    c.orden = QStringLiteral("M.c_medicacion, M.f_fecha_medicacion, M.d_hora_medicacion");
    c.tablaEnlace = QStringLiteral("MEDICACIONXINTERNACIONPSI");
    c.condicionBorrado = QStringLiteral("C_INTERNACION = ? AND C_MEDICACION = ?");
    c.que = QStringLiteral("La Monodroga ");
    return c;
}

ConfigBusqueda ConfigBusquedaInternacionPsi()
{
    ConfigBusqueda c;
    c.titulos = QStringLiteral("Fecha Ingreso, Fecha Egreso,Modalidad de Prestacion, Nro. Orden,Beneficio,Parentesco,"
                               "Sexo,Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento");
    c.anchos = QStringLiteral("1000,1000,1900,800,1300,1000,500,1000,1500,800,1300");
    c.tablas = QStringLiteral(
        "INTERNACIONPSI AS I "
        "LEFT JOIN MODALIDAD_PRESTACION AS MP ON I.id_modalidad_presta = MP.id_modalidad_presta "
        "INNER JOIN AFILIADO AS AF ON I.ID_BENEFICIO = AF.ID_BENEFICIO AND I.ID_PARENTESCO = AF.ID_PARENTESCO "
        "INNER JOIN PERSONA AS PE ON PE.ID_PERSONA = AF.ID_PERSONA");
    c.campos = QStringLiteral(
        "I.c_INTERNACION, I.F_FECHA_INGRESO, ifnull(DATE_FORMAT(I.F_FECHA_EGRESO,'%d/%m/%Y'),'') AS f_egreso, "
        "ifnull(MP.vch_nombre,'') AS modalidad, ifnull(I.n_nro_orden,'') AS n_nro_orden, I.id_beneficio, "
        "I.id_parentesco, PE.sexo, PE.fecha_nacimiento, PE.apellido_nombre, PE.id_tipo_documento, PE.nro_documento");
    c.camposClave = 1;
    c.condicionFija = QStringLiteral("I.C_PRESTADOR = ? AND I.C_BOCA_ATENCION = ?");
    c.formato.campoActivo = QString();
    c.formato.textoNulo = QString();
    c.tablaRelectura = QStringLiteral("INTERNACIONPSI");
    c.condicionRelectura = QStringLiteral("c_internacion = ?");
    c.camposRelectura = 1;
    c.mensajeDesaparecida = QStringLiteral("La Internación seleccionada ya no existe.");
    c.objeto = QStringLiteral("frmPsiquiatriaInternacionBusqueda");
    return c;
}

} // namespace vrd

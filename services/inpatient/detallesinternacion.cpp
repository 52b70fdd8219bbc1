/*
 * Builds the settings the shared grid code needs for the five detail lists of an inpatient stay:
 * diagnoses, practices done, practices requested, medication and days by care area. Each function
 * starts from a shared base tied to the same window name and then sets what differs. In the
 * queries written out here the first camposClave fields, aliased k_, carry the stored key, and the
 * visible fields follow in the order of the captions. Captions, widths and visible fields run in
 * parallel, so a column added to one list needs the same place in the other two.
 */
#include "services/inpatient/detallesinternacion.h"

#include "services/shared/detallesepisodio.h"

namespace vrd {

namespace {
const QString kObjeto = QStringLiteral("frmPrestacionesInternacionABM");
} // namespace

ConfigGrillaDetalle ConfigDiagnosticosInternacion()
{
    ConfigGrillaDetalle c = ConfigDiagnosticosEstadia(kObjeto, QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"));
    c.titulos = QStringLiteral("Codigo,Descripcion, Tipo Diag., Diag.de,Activo");
    c.anchos = QStringLiteral("800,4000,1000,1000,800");
    // Goes at the end so that the base's key fields keep their positions and the value falls under
    // the added fifth caption, Activo. It relies on the base query using the alias RD.
    c.campos += QStringLiteral(" , RD.n_activo");
    return c;
}

ConfigGrillaDetalle ConfigPracticasRealizadasInternacion()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion, Cod.Diag., Fecha y Hora,Cantidad,Activo, Profesional, Cod.Presta,"
                               " Mod.Presta, Nro Orden");
    // The width 0 belongs to Cod.Presta: the column stays in the grid but takes no room on screen.
    c.anchos = QStringLiteral("800,3500,800,1500,800,600,1600,0,1500,900");
    // The practice by both halves of its key: a code under two prestation
    // types is listed once. A row without a modality still shows.
    c.tablas = QStringLiteral(
        "REL_PRACTICASREALIZADASXINTERNACION AS RPA "
        "LEFT OUTER JOIN PROFESIONAL AS PR ON PR.C_PROFESIONAL = RPA.C_PROFESIONAL "
        "INNER JOIN PRACTICA AS P ON P.NI_CODPRESTA = RPA.ni_codpresta AND P.VCH_CODPRESTACION = RPA.vch_codprestacion "
        "LEFT OUTER JOIN MODALIDAD_PRESTACION AS M ON M.id_modalidad_presta = RPA.id_modalidad_presta");
    c.campos = QStringLiteral(
        "RPA.ni_codpresta AS k_presta, RPA.vch_codprestacion AS k_codigo, RPA.f_fecha_practica AS k_fecha, "
        "RPA.C_PROFESIONAL AS k_profesional, RPA.id_modalidad_presta AS k_modalidad, "
        "RPA.vch_codprestacion, P.vch_descripprestacion, RPA.VCH_CODDIAGNOSTICO, RPA.f_fecha_practica, "
        "RPA.q_cantidad, RPA.n_activo, PR.D_APELLIDOYNOMBRE, RPA.ni_codpresta, M.vch_nombre, RPA.n_nro_orden");
    c.camposClave = 5;
    MarcoPracticas(&c, QStringLiteral("RPA.C_INTERNACION = ?"), QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"));
    // The four marks take the stay and then the first three of the five key fields. The window's
    // partesClaveAlBorrar for this grid is 3 for that reason, and the two must change together.
    c.condicionBorrado =
        QStringLiteral("C_INTERNACION = ? AND ni_codpresta = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
    c.que = QStringLiteral("la Práctica Realizada");
    return c;
}

ConfigGrillaDetalle ConfigPracticasSolicitadasInternacion()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha Practica,Cantidad,Activo,Profesional, Pr.a Derivar");
    c.anchos = QStringLiteral("800,4000,1500,800,600,1600,1000");
    // A row without a professional is still listed, but one whose practice does not match the
    // catalogue is left out by the inner join.
    c.tablas = QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACION AS RPA "
                              "LEFT OUTER JOIN PROFESIONAL AS PR ON PR.C_PROFESIONAL = RPA.C_PROFESIONAL "
                              "INNER JOIN PRACTICA AS P ON ") +
               UnionCatalogo(Catalogo::Practica, QStringLiteral("RPA"), QStringLiteral("P"));
    // C_PRESTADOR_ADERIVAR is read twice: raw as k_cuit, where NULL must survive for the delete,
    // and as an empty text for the visible column.
    c.campos = QStringLiteral(
        "RPA.vch_codprestacion AS k_codigo, RPA.C_PRESTADOR AS k_prestador, RPA.C_PROFESIONAL AS k_profesional, "
        "RPA.F_FECHA_PRACTICA AS k_fecha, RPA.ni_codpresta AS k_presta, RPA.C_PRESTADOR_ADERIVAR AS k_cuit, "
        "RPA.vch_codprestacion, P.vch_descripprestacion, RPA.f_fecha_practica, RPA.q_cantidad, RPA.n_activo, "
        "PR.D_APELLIDOYNOMBRE, ifnull(RPA.C_PRESTADOR_ADERIVAR,'')");
    c.camposClave = 6;
    MarcoPracticas(&c, QStringLiteral("RPA.C_INTERNACION = ?"), QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACION"));
    // ni_codpresta and C_PRESTADOR_ADERIVAR are compared with <=>, which in MySQL holds for NULL
    // against NULL; with a plain = a row holding NULL there would never match and could not be
    // deleted.
    c.condicionBorrado =
        QStringLiteral("C_INTERNACION = ? AND vch_codprestacion = ? AND C_PRESTADOR = ? AND C_PROFESIONAL = ? "
                       "AND F_FECHA_PRACTICA = ? AND ni_codpresta <=> ? AND C_PRESTADOR_ADERIVAR <=> ?");
    c.que = QStringLiteral("La Práctica");
    return c;
}

ConfigGrillaDetalle ConfigMedicamentosInternacion()
{
    ConfigGrillaDetalle c = ConfigMedicacionEpisodio(
        kObjeto, QStringLiteral("medicacionxinternacion"), QStringLiteral("MEDICACIONXINTERNACION"),
        QStringLiteral("C_internacion"), QStringLiteral("C_INTERNACION = ? AND C_MEDICACION = ?"));
    c.titulos = QStringLiteral("Codigo,Descripcion Monodroga, Nombre, Presentacion, Tipo, Dosis,Potencias,"
                               " Unidad_Potencia, Forma_Med,Tipo_Unidad, Fecha,Hora,Activo");
    c.anchos = QStringLiteral("800,4000,2000,2000,1000,1000,1000,1200,1500,1200,1000,800,800");
    // Lands under the thirteenth caption, Activo, and needs the base query to know the medication
    // table as M.
    c.campos += QStringLiteral(", M.n_activo");
    return c;
}

const QStringList &ColumnasFinArea()
{
    // Same columns and order as key fields four to six of the days grid below, so both lists must
    // be kept in step.
    static const QStringList c{QStringLiteral("F_FECHA_EGRESO_AREA"), QStringLiteral("D_HORA_EGRESO_AREA"),
                               QStringLiteral("M_ES_EGRESO")};
    return c;
}

ConfigGrillaDetalle ConfigDiasInternacion()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Area Int., Fecha Ing., Hora Ing., Fecha Egr., Hora Egr.,Es Egreso, Activo");
    c.anchos = QStringLiteral("1000,1000,1000,1000,1000,800,800");
    c.tablas = QStringLiteral("DIA_ESTADIA_INTERNACION");
    // The keys keep dates as stored while the visible columns show them as day/month/year. A
    // period still open shows an empty end date and hour, and a NULL mark counts as 0 and reads
    // "No".
    c.campos = QStringLiteral(
        "D_AREA_INTERNACION AS k_area, F_FECHA_INGRESO_AREA AS k_fecha, D_HORA_INGRESO_AREA AS k_hora, "
        "F_FECHA_EGRESO_AREA AS k_egreso, D_HORA_EGRESO_AREA AS k_hora_egreso, M_ES_EGRESO AS k_es_egreso, "
        "D_AREA_INTERNACION, DATE_FORMAT(F_FECHA_INGRESO_AREA,'%d/%m/%Y'), D_HORA_INGRESO_AREA, "
        "ifnull(DATE_FORMAT(F_FECHA_EGRESO_AREA,'%d/%m/%Y'),''), ifnull(D_HORA_EGRESO_AREA,''), "
        "IF(ifnull(M_ES_EGRESO,0)=1 ,'Si','No'), N_ACTIVO");
    // The period's identity, then its end as read: the editor refuses to
    // write over an end changed elsewhere since the grid was read.
    c.camposClave = 6;
    c.condicion = QStringLiteral("C_INTERNACION = ?");
    // Sorts by the stored date, not by the text shown, which would put 02/01/2024 ahead of
    // 31/12/2023.
    c.orden = QStringLiteral("F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA");
    c.tablaEnlace = QStringLiteral("DIA_ESTADIA_INTERNACION");
    // Only the first three of the six key fields identify the row to delete; the three end columns
    // are not compared here.
    c.condicionBorrado = QStringLiteral(
        "C_INTERNACION = ? AND D_AREA_INTERNACION = ? AND F_FECHA_INGRESO_AREA = ? AND D_HORA_INGRESO_AREA = ?");
    c.que = QStringLiteral("el Día de Estadía ");
    return c;
}

} // namespace vrd

/*
 * Describes the four detail grids of a psychiatric stay as data: titles, widths, joins, selected
 * columns and the condition that deletes a row. Each function starts from a shared configuration
 * and then sets what is particular to this stay. In the practice grids the select list opens with
 * the key columns, counted by camposClave, and the shown columns follow in the order of the
 * titles. The window's commands read both by position, so titles, columns and keys have to change
 * together.
 */
#include "services/psych_inpatient/detallesinternacionpsi.h"

#include "services/shared/detallesepisodio.h"

namespace vrd {

namespace {
const QString kObjeto = QStringLiteral("frmPsiquiatriaInternacionABM");
} // namespace

ConfigGrillaDetalle ConfigDiagnosticosInternacionPsi()
{
    ConfigGrillaDetalle c = ConfigDiagnosticosEstadia(kObjeto, QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI"));
    // RechazaBorrado reads this grid by position: column 2 for "Secundario" and column 3 for
    // "Egreso". Moving either title's column would break that rule.
    c.titulos = QStringLiteral("Codigo,Descripcion, Tipo Diag., Diag.de");
    c.anchos = QStringLiteral("800,4000,1000,1000");
    return c;
}

ConfigGrillaDetalle ConfigPracticasRealizadasInternacionPsi()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion, Cod.Diag., Fecha y Hora,Cantidad, Profesional");
    c.anchos = QStringLiteral("800,3500,800,1100,900,1000");
    // The practice by both halves of its key: a code under two prestation
    // types is listed once.
    c.tablas = QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI AS RPA "
                              "LEFT OUTER JOIN PROFESIONAL AS PR ON PR.C_PROFESIONAL = RPA.C_PROFESIONAL "
                              "INNER JOIN PRACTICA AS P ON P.NI_CODPRESTA = RPA.ni_codpresta "
                              "AND P.VCH_CODPRESTACION = RPA.vch_codprestacion");
    // Ten columns: four keys under k_ names, then six shown, one for each title. The professional
    // comes through an outer join, so a practice without one is still listed, with that cell
    // empty.
    c.campos = QStringLiteral(
        "RPA.ni_codpresta AS k_presta, RPA.vch_codprestacion AS k_codigo, RPA.f_fecha_practica AS k_fecha, "
        "RPA.C_PROFESIONAL AS k_profesional, "
        "RPA.vch_codprestacion, P.vch_descripprestacion, RPA.VCH_CODDIAGNOSTICO, RPA.f_fecha_practica, "
        "RPA.q_cantidad, PR.D_APELLIDOYNOMBRE");
    // Must equal the number of k_ columns that open the list; with 3, the professional's key would
    // land under the first title.
    c.camposClave = 4;
    MarcoPracticas(&c, QStringLiteral("RPA.C_INTERNACION = ?"),
                   QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI"));
    // The stay's key fills the first placeholder and the first three row keys the rest, in select
    // order. The fourth key, the professional, takes no part in the deletion.
    c.condicionBorrado =
        QStringLiteral("C_INTERNACION = ? AND ni_codpresta = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
    c.que = QStringLiteral("la Práctica Realizada");
    return c;
}

ConfigGrillaDetalle ConfigPracticasSolicitadasInternacionPsi()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha Practica,Cantidad,Profesional, Pr.a Derivar");
    c.anchos = QStringLiteral("800,4000,1100,900,1000,1000");
    c.tablas = QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI AS RPA "
                              "LEFT OUTER JOIN PROFESIONAL AS PR ON PR.C_PROFESIONAL = RPA.C_PROFESIONAL "
                              "INNER JOIN PRACTICA AS P ON P.NI_CODPRESTA = RPA.ni_codpresta "
                              "AND P.VCH_CODPRESTACION = RPA.vch_codprestacion");
    // FilaSolicitadaDe unpacks the six keys by index, from 0 for the type to 5 for the prestador,
    // and takes the quantity from shown column 3. A change of order here has to be repeated there.
    c.campos = QStringLiteral(
        "RPA.ni_codpresta AS k_presta, RPA.vch_codprestacion AS k_codigo, RPA.F_FECHA_PRACTICA AS k_fecha, "
        "RPA.C_PROFESIONAL AS k_profesional, RPA.C_PRESTADOR_ADERIVAR AS k_derivar, RPA.C_PRESTADOR AS k_prestador, "
        "RPA.vch_codprestacion, P.vch_descripprestacion, RPA.f_fecha_practica, RPA.q_cantidad, "
        "PR.D_APELLIDOYNOMBRE, RPA.C_PRESTADOR_ADERIVAR");
    c.camposClave = 6;
    MarcoPracticas(&c, QStringLiteral("RPA.C_INTERNACION = ?"),
                   QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI"));
    c.condicionBorrado =
        QStringLiteral("C_INTERNACION = ? AND ni_codpresta = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
    c.que = QStringLiteral("La practica");
    return c;
}

ConfigGrillaDetalle ConfigMedicamentosInternacionPsi()
{
    ConfigGrillaDetalle c = ConfigMedicacionEpisodio(
        kObjeto, QStringLiteral("medicacionxinternacionpsi"), QStringLiteral("MEDICACIONXINTERNACIONPSI"),
        QStringLiteral("C_internacion"), QStringLiteral("C_INTERNACION = ? AND C_MEDICACION = ?"));
    // Twelve titles against the twelve widths below, paired by position.
    c.titulos = QStringLiteral("Codigo,Descripcion Monodroga, Nombre, Presentacion, Tipo, Dosis,Potencias,"
                               " Unidad_Potencia, Forma_Med,Tipo_Unidad, Fecha,Hora");
    c.anchos = QStringLiteral("800,4000,2000,2000,1000,1000,1000,1200,1500, 1200, 1000,800");
    return c;
}

} // namespace vrd

/*
 * Builds the settings of the psychiatric episode's four detail grids: what each reads, shows and
 * deletes. The three built here start from ConfigGrillaEstadia, the medication one from
 * ConfigMedicacionEpisodio. In the queries the k_ columns come first and form the row's key, and
 * the shown columns follow in the order of the titles. A delete binds the episode's key and then
 * those key values, so the select list and condicionBorrado must change together.
 */
#include "services/psych_outpatient/detallespsiambulatorio.h"

#include "services/episode/diagnosticoprincipal.h"
#include "services/shared/detallesepisodio.h"

namespace vrd {

namespace {
const QString kObjeto = QStringLiteral("frmPsiquiatriaAmbulatorioABM");
} // namespace

ConfigGrillaDetalle ConfigDiagnosticosPsiAmbulatorio()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion, Tipo Diag.");
    c.anchos = QStringLiteral("800,5700,1000");
    c.tablas = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI AS RD INNER JOIN DIAGNOSTICO AS D ON ") +
               UnionCatalogo(Catalogo::Diagnostico, QStringLiteral("RD"), QStringLiteral("D"));
    // Four columns for three titles: k_codigo is the key. A type other than 1, NULL included,
    // shows as Secundario.
    c.campos = QStringLiteral("RD.vch_coddiagnostico AS k_codigo, D.vch_coddiagnostico, D.vch_descripdiagnostico, "
                              "if(RD.m_tipo_diagnostico = 1,'Principal','Secundario') as Tipo");
    c.condicion = QStringLiteral("RD.c_ambulatorio = ?");
    c.orden = QStringLiteral("RD.vch_coddiagnostico");
    c.tablaEnlace = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI");
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_coddiagnostico = ?");
    c.que = QStringLiteral("El Diagnóstico");
    c.Rechazo = RechazoDiagnosticoPrincipal;
    // The main diagnosis refusal is set a second time for the check under lock, which needs the
    // episode's table and key column.
    RechazoDiagnosticoPrincipalBajoBloqueo(&c, QStringLiteral("AMBULATORIOPSI"), QStringLiteral("c_ambulatorio"));
    return c;
}

ConfigGrillaDetalle ConfigPracticasRealizadasPsiAmbulatorio()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha y Hora,Cantidad,Profesional");
    c.anchos = QStringLiteral("800,4000,1500,900,1500");
    // The outer join keeps a practice with no requesting professional, its name left empty; the
    // inner join drops one whose code is not in the catalogue.
    c.tablas = QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI AS RPA "
                              "LEFT OUTER JOIN PROFESIONAL AS PR ON PR.C_PROFESIONAL = RPA.C_PROFESIONAL_SOLICITA "
                              "INNER JOIN PRACTICA AS P ON ") +
               UnionCatalogo(Catalogo::Practica, QStringLiteral("RPA"), QStringLiteral("P"));
    c.campos = QStringLiteral(
        "RPA.vch_codprestacion AS k_codigo, RPA.f_fecha_practica AS k_fecha, RPA.q_cantidad AS k_cantidad, "
        "RPA.vch_codprestacion, P.vch_descripprestacion, RPA.f_fecha_practica, RPA.q_cantidad, PR.D_APELLIDOYNOMBRE");
    // Code, date and quantity are the key; the five titled columns follow. With the same practice
    // stored twice at one minute, quantities 1 and 2, deleting the first leaves the second.
    c.camposClave = 3;
    MarcoPracticas(&c, QStringLiteral("RPA.c_ambulatorio = ?"),
                   QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI"));
    // Every row of the practice at that minute with that quantity goes.
    c.condicionBorrado =
        QStringLiteral("c_ambulatorio = ? AND vch_codprestacion = ? AND f_fecha_practica = ? AND q_cantidad <=> ?");
    c.que = QStringLiteral("La Pràctica");
    return c;
}

ConfigGrillaDetalle ConfigPracticasSolicitadasPsiAmbulatorio()
{
    ConfigGrillaDetalle c = ConfigGrillaEstadia(kObjeto);
    c.titulos = QStringLiteral("Codigo,Descripcion,Fecha Practica,Cantidad");
    c.anchos = QStringLiteral("800,4000,1100,900");
    c.tablas = QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI AS RPA INNER JOIN PRACTICA AS P ON ") +
               UnionCatalogo(Catalogo::Practica, QStringLiteral("RPA"), QStringLiteral("P"));
    c.campos = QStringLiteral("RPA.vch_codprestacion AS k_codigo, RPA.vch_codprestacion, P.vch_descripprestacion, "
                              "RPA.f_fecha_practica, RPA.q_cantidad");
    MarcoPracticas(&c, QStringLiteral("RPA.c_ambulatorio = ?"),
                   QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI"));
    // The date takes no part: every row of that practice requested in the episode goes.
    c.condicionBorrado = QStringLiteral("c_ambulatorio = ? AND vch_codprestacion = ?");
    c.que = QStringLiteral("La Pràctica");
    return c;
}

ConfigGrillaDetalle ConfigMedicamentosPsiAmbulatorio()
{
    ConfigGrillaDetalle c = ConfigMedicacionEpisodio(
        kObjeto, QStringLiteral("medicacionxambulatoriopsi"), QStringLiteral("MEDICACIONXAMBULATORIOPSI"),
        QStringLiteral("C_ambulatorio"), QStringLiteral("C_AMBULATORIO = ? AND C_MEDICACION = ?"));
    // Twelve titles for twelve widths. The delete command of frmPsiquiatriaAmbulatorioABM reads
    // columns 0 to 4 by position, so their order must hold.
    c.titulos = QStringLiteral("Codigo,Descripcion Monodroga, Nombre, Presentacion, Tipo, Dosis, Potencias, "
                               "Unidad_Potencia, Forma_Med,Tipo_Unidad, Fecha,Hora");
    c.anchos = QStringLiteral("800,4000,2000,2000,1000,1000,1000,1200,1500, 1200, 1000,800");
    return c;
}

} // namespace vrd

/*
 * Builds the settings that adapt the shared diagnosis, requested and performed practice editors to
 * the psychiatric outpatient episode. Each function takes a base from ConfigEditorDeAmbulatorio,
 * naming the episode table, the editor and its link table, then adds a catalogue pair and its own
 * rules and messages. The editors' constructors pass the finished struct to their base class, so a
 * change here reaches them without touching the forms.
 */
#include "services/psych_outpatient/editorespsiambulatorio.h"

#include "core/mensajes.h"

namespace vrd {

ConfigDiagnosticos ConfigEditorDiagnosticosPsiAmbulatorio()
{
    ConfigDiagnosticos c;
    c.editor = ConfigEditorDeAmbulatorio(
        QStringLiteral("AMBULATORIOPSI"), QStringLiteral("frmPsiquiatriaAmbDiagnosticos"),
        QStringLiteral("Diagnósticos"), 7290, 3000, QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI"));
    // The whole pair is assigned first; an adjustment made to it before this line would be lost.
    c.par = ParCatalogoDiagnosticos();
    c.par.despliegue = ConfigParCodigo::Despliegue::Ninguna;
    c.estiloDuplicadoNuevo = vbOKOnly | vbInformation;
    return c;
}

ConfigSolicitadas ConfigEditorSolicitadasPsiAmbulatorio()
{
    ConfigSolicitadas c;
    c.editor = ConfigEditorDeAmbulatorio(QStringLiteral("AMBULATORIOPSI"), QStringLiteral("frmPsiquiatriaAmbPracSol"),
                                         QStringLiteral("Prácticas Solicitadas en Ambulatorio Psiquiatrico"), 8385,
                                         3225, QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI"));
    // What the imports store beside a requested practice stays on an edit.
    c.editor.columnasConservadas = {QStringLiteral("C_PRESTADOR_ADERIVAR"), QStringLiteral("id_modulo_nomen")};
    c.par = ParCatalogoPracticas();
    // Only practice codes beginning with 33 are offered: 330101 is, 420101 is not.
    c.par.fuente.condicion = QStringLiteral("vch_codprestacion LIKE '33%'");
    c.par.Oferta = OfertaPsiquiatrica;
    c.fecha = ConfigSolicitadas::Fecha::DentroDelRegistro;
    c.fechaConSelector = true;
    // Start and end of the episode, in that order, bound the date. For an episode from the 10th to
    // the 20th, the 9th gets the first message below and the 21st the second.
    c.columnasFechasRegistro = QStringLiteral("f_fecha_atencion, f_fecha_egreso");
    c.empiezaEnLaFechaDelRegistro = true;
    c.mensajeAntesDelRegistro =
        QStringLiteral("la Fecha de la Práctica no Puede ser menor a la de Inicio del Ambulatorio.");
    c.mensajeDespuesDelRegistro =
        QStringLiteral("la Fecha de la Práctica no Puede ser mayor a la de Egreso del Ambulatorio.");
    c.mensajeNoExiste = QStringLiteral("La practica ingresada no existe!");
    c.estiloFalta = vbOKOnly | vbInformation;
    c.estiloNoExiste = vbOKOnly | vbInformation;
    c.estiloDuplicadoNuevo = vbOKOnly | vbInformation;
    c.nombreFechaFalta = QStringLiteral("La fecha, ya que es invalida!");
    return c;
}

ConfigRealizadas ConfigEditorRealizadasPsiAmbulatorio()
{
    ConfigRealizadas c;
    c.editor = ConfigEditorDeAmbulatorio(QStringLiteral("AMBULATORIOPSI"), QStringLiteral("frmPsiquiatriaAmbPracReal"),
                                         QStringLiteral("Prácticas Realizadas"), 8145, 3465,
                                         QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI"));
    // No default button: Enter in the code or description box searches it.
    c.editor.aceptarConEnter = false;
    // The requesting provider is the export's to look up: kept as stored.
    c.editor.columnasConservadas = {QStringLiteral("c_prestador_solicita")};
    c.par = ParCatalogoPracticas();
    c.conModalidad = false;
    // The professional who asked for the practice, under the list's own name.
    c.conProfesional = true;
    // The link table keeps the requesting professional in this column, the one the grid's query
    // joins to show the name.
    c.columnaProfesional = QStringLiteral("C_PROFESIONAL_SOLICITA");
    c.objetoProfesional = QStringLiteral("CboProfecional");
    c.hora24GuardaEnElActo = true;
    c.fechaHastaElFin = true;
    c.fechaPorDia = true;
    // Four places here, against two for requested practices: start and end dates sit first and
    // third, and NULL fills the places for which no column is given.
    c.columnasFechasRegistro = QStringLiteral("f_fecha_atencion, NULL, f_fecha_egreso, NULL");
    c.profesionalPrimero = true;
    c.mensajeDuplicado = QStringLiteral("La practica ya se encuentra cargada para este Ambulatorio!");
    c.estiloDuplicado = vbOKOnly | vbInformation;
    c.mensajeFechaInvalida = QStringLiteral("Debe completar La fecha, ya que es invalida!");
    return c;
}

} // namespace vrd

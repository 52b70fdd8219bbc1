/*
 * Builds the settings objects for the three detail editors of a visit. Each function starts from
 * the defaults of its settings type, has ConfigEditorDeAmbulatorio fill the editor part from a
 * window name, caption, size and detail table, and then sets the catalogue pair. They share no
 * state and return by value, so a caller may alter its copy freely.
 */
#include "services/ambulatory/editoresambulatorio.h"

namespace vrd {

ConfigDiagnosticos ConfigEditorDiagnosticosAmbulatorio()
{
    ConfigDiagnosticos c;
    c.editor = ConfigEditorDeAmbulatorio(QStringLiteral("AMBULATORIO"), QStringLiteral("frmDiagnosticosABM"),
                                         QStringLiteral("Diagnósticos"), 7290, 3000,
                                         QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO"));
    // Set after the call above, whose result replaces the whole editor part and would discard an
    // earlier value.
    c.editor.aceptarConEnter = false;
    c.par = ParCatalogoDiagnosticos();
    c.par.despliegue = ConfigParCodigo::Despliegue::Ninguna;
    return c;
}

ConfigSolicitadas ConfigEditorSolicitadasAmbulatorio()
{
    ConfigSolicitadas c;
    c.editor = ConfigEditorDeAmbulatorio(QStringLiteral("AMBULATORIO"), QStringLiteral("frmPracticasSolicitadasABM"),
                                         QStringLiteral("Prácticas Solicitadas"), 8385, 3225,
                                         QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO"));
    c.par = ParCatalogoPracticas();
    return c;
}

ConfigRealizadas ConfigEditorRealizadasAmbulatorio()
{
    ConfigRealizadas c;
    c.editor = ConfigEditorDeAmbulatorio(QStringLiteral("AMBULATORIO"), QStringLiteral("frmPracticasRealizadasABM"),
                                         QStringLiteral("Prácticas Realizadas"), 8145, 3465,
                                         QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO"));
    c.par = ParCatalogoPracticas();
    c.mensajeDuplicado = QStringLiteral("Ya existe la Práctica para este Ambulatorio");
    return c;
}

} // namespace vrd

#include "services/ambulatory/editoresambulatorio.h"

namespace vrd {

namespace {

ConfigEditorDetalle Editor(const QString &nombre, const QString &titulo, int ancho, int alto, const QString &enlace)
{
    ConfigEditorDetalle c;
    c.nombre = nombre;
    c.titulo = titulo;
    c.ancho = ancho;
    c.alto = alto;
    c.tablaPadre = QStringLiteral("AMBULATORIO");
    c.columnaPadre = QStringLiteral("c_ambulatorio");
    c.tablaEnlace = enlace;
    c.columnaEnlace = QStringLiteral("c_ambulatorio");
    c.mensajePadreDesaparecido = QStringLiteral("El Ambulatorio seleccionado ya no existe.");
    return c;
}

ConfigParCodigo ParPracticas()
{
    ConfigParCodigo c;
    c.fuente.tablas = QStringLiteral("PRACTICA");
    c.fuente.campos = QStringLiteral("vch_codprestacion, vch_descripprestacion, ni_codpresta");
    c.fuente.columnaCodigo = QStringLiteral("vch_codprestacion");
    c.fuente.columnaDescripcion = QStringLiteral("vch_descripprestacion");
    c.catalogo = {QStringLiteral("PRACTICA"), QStringLiteral("vch_codprestacion"),
                  QStringLiteral("vch_descripprestacion"), QStringLiteral("ni_codpresta"), QString(), {}};
    return c;
}

} // namespace

ConfigDiagnosticos ConfigEditorDiagnosticosAmbulatorio()
{
    ConfigDiagnosticos c;
    c.editor = Editor(QStringLiteral("frmDiagnosticosABM"), QStringLiteral("Diagnósticos"), 7290, 3000,
                      QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO"));
    c.par.fuente.tablas = QStringLiteral("DIAGNOSTICO");
    c.par.fuente.campos = QStringLiteral("vch_coddiagnostico, vch_descripdiagnostico, ni_coddiagno");
    c.par.fuente.columnaCodigo = QStringLiteral("vch_coddiagnostico");
    c.par.fuente.columnaDescripcion = QStringLiteral("vch_descripdiagnostico");
    c.par.catalogo = {QStringLiteral("DIAGNOSTICO"), QStringLiteral("vch_coddiagnostico"),
                      QStringLiteral("vch_descripdiagnostico"), QStringLiteral("ni_coddiagno"), QString(), {}};
    c.par.despliegue = ConfigParCodigo::Despliegue::Ninguna;
    return c;
}

ConfigSolicitadas ConfigEditorSolicitadasAmbulatorio()
{
    ConfigSolicitadas c;
    c.editor = Editor(QStringLiteral("frmPracticasSolicitadasABM"), QStringLiteral("Prácticas Solicitadas"), 8385,
                      3225, QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO"));
    c.par = ParPracticas();
    return c;
}

ConfigRealizadas ConfigEditorRealizadasAmbulatorio()
{
    ConfigRealizadas c;
    c.editor = Editor(QStringLiteral("frmPracticasRealizadasABM"), QStringLiteral("Prácticas Realizadas"), 8145,
                      3465, QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO"));
    c.par = ParPracticas();
    c.mensajeDuplicado = QStringLiteral("Ya existe la Práctica para este Ambulatorio");
    return c;
}

frmDiagnosticosABM::frmDiagnosticosABM() : EditorDiagnosticos(ConfigEditorDiagnosticosAmbulatorio()) {}
frmPracticasSolicitadasABM::frmPracticasSolicitadasABM()
    : EditorPracticasSolicitadas(ConfigEditorSolicitadasAmbulatorio())
{
}
frmPracticasRealizadasABM::frmPracticasRealizadasABM()
    : EditorPracticasRealizadas(ConfigEditorRealizadasAmbulatorio())
{
}

} // namespace vrd

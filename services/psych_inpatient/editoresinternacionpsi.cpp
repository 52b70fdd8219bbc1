/*
 * Supplies the settings of the three detail editors of a psychiatric stay and the steps they share
 * on opening a row and on closing. Each settings function takes a shared configuration, or an
 * empty one for requested practices, and overrides fields, so a later assignment wins over an
 * earlier one. On closing, control goes back to the stay window if it still exists. The practice
 * search is narrowed to certain codes, and a stored row outside that range is shown by swapping
 * the pair's settings for a moment.
 */
#include "services/psych_inpatient/editoresinternacionpsi.h"

#include "core/mensajes.h"
#include "core/ui/combo.h"
#include "core/ui/egresopsi.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_inpatient/traspasointernacionpsi.h"
#include "services/stay/editoresestadia.h"

namespace vrd {

namespace {

// The literals arrive as plain bytes and are read as UTF-8, which keeps the accents of the titles.
ConfigEditorDetalle Editor(const char *nombre, const char *titulo, const char *tabla, int ancho, int alto)
{
    return ConfigEditorDeEstadia(QStringLiteral("INTERNACIONPSI"), QString::fromUtf8(nombre), QString::fromUtf8(titulo),
                                 ancho, alto, QString::fromUtf8(tabla));
}

} // namespace

void DevolverAInternacionPsi(const EditorDetalle *editor, EditorInternacionPsi cual)
{
    // Runs before the window is looked for, so it happens even if the stay window is gone or is of
    // another class; the cast then gives null and only AlCerrarEditor is skipped.
    HabilitarEgresoPsi();
    if (auto *v = qobject_cast<frmPsiquiatriaInternacionABM *>(editor->registro.ventana.data()))
        v->AlCerrarEditor(cual);
}

void AbrirEnSuPractica(ParCodigo *par, const QString &codigo, qint32 tipo)
{
    // The list keeps each practice's type as item data. If the selected entry already has the
    // row's type, the pair is left as it is.
    Combo *codigos = par->cboCodigo();
    if (codigos->ListIndex() >= 0 && codigos->ItemData(codigos->ListIndex()) == tipo)
        return;
    const ConfigParCodigo usual = par->config();
    ConfigParCodigo propia = usual;
    // Captured by value, so the source does not depend on this call's arguments. For a row of type
    // 2 with code 330101, when the list offers the type 1 entry, the condition becomes type 2 and
    // code 330101, which leaves out the twin.
    const QVariantList clave{tipo, codigo};
    propia.Fuente = [clave] {
        FuenteCatalogo f = ParCatalogoPracticas().fuente;
        f.condicion = QStringLiteral("ni_codpresta = ? AND vch_codprestacion = ?");
        f.parametros = clave;
        f.todas = true;
        return f;
    };
    // The order is the point: the row's own source must be in place while MostrarCodigo runs, and
    // the usual one must return afterwards, or later searches would offer this single practice.
    par->setConfig(propia);
    par->MostrarCodigo(codigo, tipo);
    par->setConfig(usual);
}

// ---------------------------------------------------------------------------
// Diagnoses.

ConfigDiagnosticos ConfigEditorDiagnosticosInternacionPsi()
{
    ConfigDiagnosticos c = ConfigDiagnosticosDeEstadia(
        QStringLiteral("INTERNACIONPSI"), QStringLiteral("frmPsiquiatriaIntDiagnosticos"),
        QStringLiteral("Diagnósticos en Internación Psiquiátrica"), QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI"));
    // Set after the shared stay settings so that it replaces whatever style they carry.
    c.estiloDuplicadoNuevo = vbOKOnly | vbInformation;
    return c;
}

// ---------------------------------------------------------------------------
// Performed practices.

ConfigRealizadas ConfigEditorRealizadasInternacionPsi()
{
    ConfigRealizadas c = ConfigRealizadasDeEstadia(QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI"));
    c.editor = Editor("frmPsiquiatriaIntPracReal", "Prácticas Realizadas en Internación Psiquiátrica",
                      "REL_PRACTICASREALIZADASXINTERNACIONPSI", 7950, 4500);
    c.editor.mensajeSinElegir = QStringLiteral("Debe seleccionar el Código de la Práctica.");
    // No default button: Enter in the code or description box searches it.
    c.editor.aceptarConEnter = false;
    c.conModalidad = false;
    c.estiloFalta = vbOKOnly | vbInformation;
    c.estiloAntesDelRegistro = vbOKOnly | vbInformation;
    c.mensajeDespuesDelRegistro =
        QStringLiteral("la Fecha de Práctica no Puede ser mayor a la de Egreso de la Internación.");
    // A missing date is one more missing field, after the professional.
    c.mensajeFechaInvalida = QStringLiteral("Debe completar la Fecha de la Práctica ya que es invalida!");
    // Copies the style as it stands, so it has to come after estiloFalta is set; an invalid date
    // then looks like the other missing fields.
    c.estiloFechaInvalida = c.estiloFalta;
    c.fechaVaciaComoInvalida = true;
    return c;
}

// ---------------------------------------------------------------------------
// Requested practices.

ConfigSolicitadas ConfigEditorSolicitadasInternacionPsi()
{
    ConfigSolicitadas c;
    c.editor = Editor("frmPsiquiatriaIntPracSol", "Prácticas Solicitadas en Internación de Psiquiatría",
                      "REL_PRACTICASSOLICITADASXINTERNACIONPSI", 8205, 3975);
    c.editor.mensajeSinElegir = QStringLiteral("Debe seleccionar el Código de la Práctica.");
    c.par = ParCatalogoPracticas();
    // Limits the search to type 1 codes that begin with 33: 330101 is offered, 340101 is not. Rows
    // outside this range are what AbrirEnSuPractica exists for.
    c.par.fuente.condicion = QStringLiteral("ni_codpresta = 1 AND vch_codprestacion LIKE '33%'");
    // The catalogue window gets the same condition as the list, copied after it is set, so that it
    // cannot offer a practice the list leaves out.
    c.par.catalogo.condicion = c.par.fuente.condicion;
    c.par.verificaDescripcion = false;
    c.par.idDelCatalogo = false;
    c.par.eleccionTrasLlenar = -1;
    c.par.despliegue = ConfigParCodigo::Despliegue::Buscada;
    c.par.Oferta = OfertaPsiquiatrica;
    c.fecha = ConfigSolicitadas::Fecha::DentroDelRegistro;
    // Admission first, then discharge: the two stay columns that bound the practice date, matching
    // the two messages below.
    c.columnasFechasRegistro = QStringLiteral("f_fecha_ingreso, f_fecha_egreso");
    c.mensajeAntesDelRegistro =
        QStringLiteral("la Fecha de la Práctica no Puede ser menor a la Fecha de Ingreso de la Internación.");
    c.mensajeDespuesDelRegistro =
        QStringLiteral("la Fecha de la Práctica no Puede ser Mayor a la Fecha de Egreso de la Internación.");
    c.estiloFueraDelRegistro = vbOKOnly | vbInformation;
    c.conProfesional = true;
    c.duplicadoPorDia = true;
    c.fechaFaltaAlFinal = true;
    // Applied to the nearly complete configuration; the two styles assigned after it are final
    // whatever it sets.
    SolicitadaDeEstadia(c);
    c.estiloNoExiste = vbOKOnly | vbInformation;
    c.estiloDuplicadoNuevo = vbOKOnly | vbInformation;
    return c;
}

} // namespace vrd

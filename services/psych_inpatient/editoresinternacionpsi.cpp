#include "services/psych_inpatient/editoresinternacionpsi.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/egresopsi.h"
#include "core/ui/servicios.h"
#include "core/valores.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_inpatient/traspasointernacionpsi.h"
#include "services/stay/editoresestadia.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vrd {

namespace {

// Every way of closing: the discharge controls back, then the window.
void Devolver(const VentanaMdi *editor, EditorInternacionPsi cual)
{
    HabilitarEgresoPsi();
    if (auto *v = TraspasoPsiDe(editor).ventana.data())
        v->AlCerrarEditor(cual);
}

// The practice searches offer type-1 practices only: an edited row of another
// type would be shown (and rewritten) as its type-1 twin, or refused as not
// picked. The pair opens on the row's own practice instead, both key halves;
// another search offers the usual ones.
void AbrirEnSuPractica(ParCodigo *par, const QString &codigo, qint32 tipo)
{
    Combo *codigos = par->cboCodigo();
    if (codigos->ListIndex() >= 0 && codigos->ItemData(codigos->ListIndex()) == tipo)
        return;
    const ConfigParCodigo usual = par->config();
    ConfigParCodigo propia = usual;
    const QVariantList clave{tipo, codigo};
    propia.Fuente = [clave] {
        FuenteCatalogo f = ParCatalogoPracticas().fuente;
        f.condicion = QStringLiteral("ni_codpresta = ? AND vch_codprestacion = ?");
        f.parametros = clave;
        f.todas = true;
        return f;
    };
    par->setConfig(propia);
    par->MostrarCodigo(codigo, tipo);
    par->setConfig(usual);
}

ConfigEditorDetalle Editor(const char *nombre, const char *titulo, const char *tabla, int ancho, int alto)
{
    return ConfigEditorDeEstadia(QStringLiteral("INTERNACIONPSI"), QString::fromUtf8(nombre), QString::fromUtf8(titulo),
                                 ancho, alto, QString::fromUtf8(tabla));
}

} // namespace

// ---------------------------------------------------------------------------
// Diagnoses.

ConfigDiagnosticos ConfigEditorDiagnosticosInternacionPsi()
{
    ConfigDiagnosticos c = ConfigDiagnosticosDeEstadia(
        QStringLiteral("INTERNACIONPSI"), QStringLiteral("frmPsiquiatriaIntDiagnosticos"),
        QStringLiteral("Diagnósticos en Internación Psiquiátrica"), QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI"));
    c.estiloDuplicadoNuevo = vbOKOnly | vbInformation;
    return c;
}

frmPsiquiatriaIntDiagnosticos::frmPsiquiatriaIntDiagnosticos()
    : EditorDiagnosticos(ConfigEditorDiagnosticosInternacionPsi())
{
}

void frmPsiquiatriaIntDiagnosticos::Cargado()
{
    const TraspasoInternacionPsi t = TraspasoPsiDe(this);
    EnlazarEstadia(registro, t.ventana.data(), t.internacion, &VentanaEstadia::ConstruirGrillaDiagnostico);
    const TraspasoDiagnostico &d = t.diagnostico;
    Recibir(t.modo, FilaDiagnostico{d.intCodigo, d.intCodTipoDiag == 1, d.TipoDiagnosticoIE});
    if (strAccion != QLatin1String("Editar"))
        return;
    // A diagnosis a practice uses keeps its code: only its kind and stage change.
    const bool habilitada = d.edicionHabilitada;
    for (QWidget *w : std::initializer_list<QWidget *>{cboCodigo, CboDescripcion, CmdBusca[0], CmdBusca[1], cmdAceptar})
        w->setEnabled(habilitada);
}

void frmPsiquiatriaIntDiagnosticos::TrasGuardar()
{
    EditorDiagnosticos::TrasGuardar();
    HabilitarEgresoPsi();
}

void frmPsiquiatriaIntDiagnosticos::AlDescargar()
{
    EditorDiagnosticos::AlDescargar();
    Devolver(this, EditorInternacionPsi::Diagnosticos);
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
    c.estiloFechaInvalida = c.estiloFalta;
    c.fechaVaciaComoInvalida = true;
    return c;
}

frmPsiquiatriaIntPracReal::frmPsiquiatriaIntPracReal()
    : EditorPracticasRealizadas(ConfigEditorRealizadasInternacionPsi())
{
    FechaDeEstadia(*this);
}

void frmPsiquiatriaIntPracReal::Cargado()
{
    const TraspasoInternacionPsi t = TraspasoPsiDe(this);
    EnlazarEstadia(registro, t.ventana.data(), t.internacion, &VentanaEstadia::ConstruirGrillaPracticaR);
    strAccion = t.modo;
    EditorPracticasRealizadas::Cargado();
    RecibirRealizada(*this, t);
}

void frmPsiquiatriaIntPracReal::Recibir(const QString &accion, const FilaRealizada &fila)
{
    EditorPracticasRealizadas::Recibir(accion, fila);
    if (accion != QLatin1String("Editar"))
        return;
    // The pair holds the row's own prestation type, not the first of its code.
    par->MostrarCodigo(fila.codigo, codPrestaFila);
    AbrirEnSuPractica(par, fila.codigo, codPrestaFila);
}

void frmPsiquiatriaIntPracReal::TrasGuardar()
{
    EditorPracticasRealizadas::TrasGuardar();
    HabilitarEgresoPsi();
}

void frmPsiquiatriaIntPracReal::AlDescargar()
{
    EditorPracticasRealizadas::AlDescargar();
    Devolver(this, EditorInternacionPsi::PracticaRealizada);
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
    c.par.fuente.condicion = QStringLiteral("ni_codpresta = 1 AND vch_codprestacion LIKE '33%'");
    c.par.catalogo.condicion = c.par.fuente.condicion;
    c.par.verificaDescripcion = false;
    c.par.idDelCatalogo = false;
    c.par.eleccionTrasLlenar = -1;
    c.par.despliegue = ConfigParCodigo::Despliegue::Buscada;
    c.fecha = ConfigSolicitadas::Fecha::DentroDelRegistro;
    c.columnasFechasRegistro = QStringLiteral("f_fecha_ingreso, f_fecha_egreso");
    c.mensajeAntesDelRegistro =
        QStringLiteral("la Fecha de la Práctica no Puede ser menor a la Fecha de Ingreso de la Internación.");
    c.mensajeDespuesDelRegistro =
        QStringLiteral("la Fecha de la Práctica no Puede ser Mayor a la Fecha de Egreso de la Internación.");
    c.estiloFueraDelRegistro = vbOKOnly | vbInformation;
    c.conProfesional = true;
    c.duplicadoPorDia = true;
    c.fechaFaltaAlFinal = true;
    SolicitadaDeEstadia(c);
    c.estiloNoExiste = vbOKOnly | vbInformation;
    c.estiloDuplicadoNuevo = vbOKOnly | vbInformation;
    return c;
}

frmPsiquiatriaIntPracSol::frmPsiquiatriaIntPracSol()
    : EditorPracticasSolicitadas(ConfigEditorSolicitadasInternacionPsi())
{
}

void frmPsiquiatriaIntPracSol::Cargado()
{
    EditorPracticasSolicitadas::Cargado();
    const TraspasoInternacionPsi t = TraspasoPsiDe(this);
    FilaSolicitada fila;
    fila.tipo = t.clave.value(0).toInt();
    fila.codigo = t.clave.value(1).toString();
    fila.dia = t.clave.value(2).toDateTime().date();
    fila.profesional = t.clave.value(3).toInt();
    fila.derivacion = t.clave.value(4).toString();
    fila.prestador = t.clave.value(5).toString();
    fila.cantidad = t.solicitada.TxtCantidad;
    AbrirSolicitadaEnEstadia(*this, t.ventana.data(), t, fila);
}

void frmPsiquiatriaIntPracSol::Recibir(const QString &accion, const FilaSolicitada &fila)
{
    EditorPracticasSolicitadas::Recibir(accion, fila);
    if (accion != QLatin1String("Editar"))
        return;
    codPrestaFila = fila.tipo;
    AbrirEnSuPractica(par, fila.codigo, codPrestaFila);
}

QString frmPsiquiatriaIntPracSol::CondicionFilaEditada(QVariantList &parametros) const
{
    // The stored key holds the prestation type too: a twin of the same code
    // and day under another type is another row.
    QString condicion = EditorPracticasSolicitadas::CondicionFilaEditada(parametros);
    if (codPrestaFila != 0) {
        condicion += QStringLiteral(" AND ni_codpresta = ?");
        parametros << codPrestaFila;
    }
    return condicion;
}

void frmPsiquiatriaIntPracSol::TrasGuardar()
{
    EditorPracticasSolicitadas::TrasGuardar();
    HabilitarEgresoPsi();
}

void frmPsiquiatriaIntPracSol::AlDescargar()
{
    EditorPracticasSolicitadas::AlDescargar();
    Devolver(this, EditorInternacionPsi::PracticaSolicitada);
}

} // namespace vrd

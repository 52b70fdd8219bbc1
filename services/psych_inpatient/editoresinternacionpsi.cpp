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

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kDesaparecida = QStringLiteral("La Internación seleccionada ya no existe.");

// What every editor takes from the stay window, asked when needed.
void Enlazar(RegistroDetalle &registro, const TraspasoInternacionPsi &t)
{
    QPointer<frmPsiquiatriaInternacionABM> v = t.ventana;
    const qint64 clave = t.internacion;
    registro.ventana = v.data();
    registro.clave = [clave] { return clave; };
    registro.fecha = [v] { return v ? v->txtFecIngreso->Text() : QString(); };
    registro.hora = [v] { return v ? v->txtHoraIng->Text() : QString(); };
    registro.fechaFin = [v] { return v && !v->txtFecEgreso->Vacia() ? v->txtFecEgreso->Text() : QString(); };
    registro.horaFin = [v] { return v ? v->txtHoraEgr->Text() : QString(); };
    registro.modo = [v] { return v ? v->strAccion : QString(); };
    registro.modalidad = [v] {
        return v && v->cboModPrestacion->ListIndex() >= 0
                   ? int(v->cboModPrestacion->ItemData(v->cboModPrestacion->ListIndex()))
                   : 0;
    };
}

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
    ConfigEditorDetalle e;
    e.nombre = QString::fromUtf8(nombre);
    e.titulo = QString::fromUtf8(titulo);
    e.ancho = ancho;
    e.alto = alto;
    e.tablaPadre = QStringLiteral("INTERNACIONPSI");
    e.columnaPadre = QStringLiteral("C_INTERNACION");
    e.tablaEnlace = QString::fromUtf8(tabla);
    e.columnaEnlace = QStringLiteral("C_INTERNACION");
    e.mensajePadreDesaparecido = kDesaparecida;
    return e;
}

} // namespace

// ---------------------------------------------------------------------------
// Diagnoses.

ConfigDiagnosticos ConfigEditorDiagnosticosInternacionPsi()
{
    ConfigDiagnosticos c;
    c.editor = Editor("frmPsiquiatriaIntDiagnosticos", "Diagnósticos en Internación Psiquiátrica",
                      "REL_DIAGNOSTICOSXINTERNACIONPSI", 7290, 3600);
    c.editor.cerrarTrasNuevo = true;
    c.editor.mensajeSinElegir = QStringLiteral("Debe seleccionar el Código del Diagnóstico.");
    c.par = ParCatalogoDiagnosticos();
    c.par.despliegue = ConfigParCodigo::Despliegue::Buscada;
    c.par.idDelCatalogo = false;
    c.par.verificaDescripcion = false;
    c.par.eleccionSoloUnica = true;
    c.principal = ConfigDiagnosticos::Principal::PorEtapa;
    c.columnaEtapa = QStringLiteral("M_TIPO_DIAGNO_IN_EG");
    c.secundarioExigePrincipal = true;
    c.noGuardaComoSecundario = true;
    c.preguntaPorOtrasPrincipales = true;
    c.mensajeNoExiste = QStringLiteral("No Existe el Diagnóstico");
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
    Enlazar(registro, t);
    QPointer<frmPsiquiatriaInternacionABM> v = t.ventana;
    registro.Reconstruir = [v] { return v ? v->ConstruirGrillaDiagnostico() : false; };
    strAccion = t.modo;
    if (strAccion != QLatin1String("Editar"))
        return;
    MostrarFila(t.miembros.value(QStringLiteral("intCodigo")).toString(),
                t.miembros.value(QStringLiteral("intCodTipoDiag")).toInt() == 1,
                t.miembros.value(QStringLiteral("TipoDiagnosticoIE"), 1).toInt());
    // A diagnosis a practice uses keeps its code: only its kind and stage change.
    const bool habilitada = t.controles.value(QStringLiteral("edicionHabilitada"), true).toBool();
    for (QWidget *w : std::initializer_list<QWidget *>{cboCodigo, CboDescripcion, CmdBusca[0], CmdBusca[1],
                                                       cmdAceptar})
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
    TxtFecha->setObjectName(QStringLiteral("txtFecha2"));
    txtHoraIng->setObjectName(QStringLiteral("txtHora"));
    ImageFecha->setEnabled(true);
    connect(ImageFecha, &QToolButton::clicked, this, [this] {
        if (ElegirFechaEn(TxtFecha))
            TxtFecha_LostFocus();
    });
}

void frmPsiquiatriaIntPracReal::Cargado()
{
    const TraspasoInternacionPsi t = TraspasoPsiDe(this);
    Enlazar(registro, t);
    QPointer<frmPsiquiatriaInternacionABM> v = t.ventana;
    registro.Reconstruir = [v] { return v ? v->ConstruirGrillaPracticaR() : false; };
    strAccion = t.modo;
    EditorPracticasRealizadas::Cargado();
    TxtCantidad->setText(QStringLiteral("1"));
    const QVariantMap &c = t.controles;
    if (strAccion == QLatin1String("Editar")) {
        // The row by its full stored key, whatever its prestation type.
        const QDateTime momento = t.clave.value(2).toDateTime();
        codPrestaFila = t.clave.value(0).toInt();
        MostrarFila(t.clave.value(1).toString(), momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                    c.value(QStringLiteral("TxtCantidad")).toString(), 0, QString());
        // The pair holds the row's own prestation type, not the first of its code.
        par->MostrarCodigo(t.clave.value(1).toString(), codPrestaFila);
        AbrirEnSuPractica(par, t.clave.value(1).toString(), codPrestaFila);
        ElegirProfesional(t.clave.value(3).toInt());
        ArmarCombo2(c.value(QStringLiteral("cboCodigoD")).toString());
        return;
    }
    if (t.copia) {
        MostrarCopia(c.value(QStringLiteral("cboCodigo")).toString(), t.clave.value(0).toInt(),
                     c.value(QStringLiteral("cboCodigoD")).toString(),
                     c.value(QStringLiteral("CboProfesional")).toInt());
    }
    if (t.aceptarDeshabilitado)
        cmdAceptar->setEnabled(false);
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
    c.nombresCampos = {QStringLiteral("el Código de la Práctica"), QStringLiteral("la Descripción de la Práctica"),
                       QStringLiteral("la Cantidad")};
    c.mensajeNoExiste = QStringLiteral("No Existe la Práctica");
    c.estiloNoExiste = vbOKOnly | vbInformation;
    c.estiloDuplicadoNuevo = vbOKOnly | vbInformation;
    return c;
}

frmPsiquiatriaIntPracSol::frmPsiquiatriaIntPracSol()
    : EditorPracticasSolicitadas(ConfigEditorSolicitadasInternacionPsi())
{
    TxtFecha->setObjectName(QStringLiteral("txtFecha2"));
    connect(ImageFecha, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFecha); });
}

void frmPsiquiatriaIntPracSol::Cargado()
{
    EditorPracticasSolicitadas::Cargado();
    const TraspasoInternacionPsi t = TraspasoPsiDe(this);
    Enlazar(registro, t);
    QPointer<frmPsiquiatriaInternacionABM> v = t.ventana;
    registro.Reconstruir = [v] { return v ? v->ConstruirGrillaPracticaS() : false; };
    strAccion = t.modo;
    if (strAccion != QLatin1String("Editar"))
        return;
    const QDate dia = t.clave.value(2).toDateTime().date();
    MostrarFila(t.clave.value(1).toString(), TextoFecha(dia), t.controles.value(QStringLiteral("TxtCantidad")).toString());
    profesionalFila = t.clave.value(3).toInt();
    derivacionFila = t.clave.value(4).toString();
    prestadorFila = t.clave.value(5).toString();
    ElegirProfesional(profesionalFila);
    codPrestaFila = t.clave.value(0).toInt();
    AbrirEnSuPractica(par, t.clave.value(1).toString(), codPrestaFila);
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

/*
 * Runs the window where a clerk enters and edits an inpatient stay, on top of the shared stay
 * window VentanaEstadia. A settings table steers the base, the constructor builds the controls,
 * and loading then fills lists and grids before the clerk's rights are applied. Nuevo repeats the
 * filling for an empty stay. Newborn data have their own edit and accept buttons and their own
 * save, which needs the stay stored first. The records leidoEgreso and leidoRecienNacido hold what
 * was read of the stay and are emptied with the form. Day counts are shown rounded, with the full
 * value kept on each box.
 */
#include "services/inpatient/frmprestacionesinternacionabm.h"

#include "beneficiaries/afiliados.h"
#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/copiaafiliado.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/filascampos.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/servicios.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/inpatient/detallesinternacion.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/shared/armadocontroles.h"
#include "services/stay/pestanadetalle.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesInternacionABM");
constexpr int kFuncion = funcion::PrestacionesInternacion;

// Built once, on first use, and shared by every instance. The base receives it by reference and
// ChequeosAceptar returns a part of it, so it has to outlive the windows, which the function's
// static object does.
const AjustesVentanaEstadia &Ajustes()
{
    static const AjustesVentanaEstadia a = [] {
        AjustesVentanaEstadia a;
        a.nombre = kNombre;
        a.titulo = QStringLiteral("Prestaciones Internación");
        a.estiloMensajeFecha = vbInformation;
        a.reescribirFecha = false;
        a.etiquetaModalidad = QStringLiteral("Modalidad de Prestación:");
        a.etiquetaHistoria = QStringLiteral("Hist. Clínica:");
        a.etiquetaHospitalizado = QStringLiteral("Hospitalizado por:");
        a.etiquetaOrden = QStringLiteral("Nro.Orden:");
        a.nombreEtiquetaOrden = QStringLiteral("Label8");
        a.autopsia = true;
        a.textoEliminar = QStringLiteral("Eliminar");
        a.nombreEliminar = QStringLiteral("CmdEliminar");
        a.tagEliminar = QStringLiteral("1");
        a.psiquiatria = 0;
        a.filasDetalle = 5;
        a.variante = VarianteMedicacion::Internacion;
        a.borradoBloqueaCabecera = true;
        a.tabla = QStringLiteral("INTERNACION");
        a.practicaPorFilaActual = true;
        a.solicitadaSinFilaTrasEditar = true;
        a.tablaDiagnosticos = QStringLiteral("rel_diagnosticosxinternacion");
        // Taken from the save's own settings instead of being listed again, so the columns the
        // window reads and those the save works with cannot drift apart.
        a.columnasLeidas = AjustesGuardadoInternacion().columnasMostradas;
        // Practices by code, type and moment; the rest by every key field.
        a.partesClaveAlBorrar[VentanaEstadia::PracRealizadas] = 3;
        // Each number says how many leading key fields follow the stay in the grid's delete
        // condition. Medication binds one, its code; days bind three, area, entry date and entry
        // hour, out of six kept. A change in condicionBorrado needs the same change here.
        a.partesClaveAlBorrar[VentanaEstadia::Medicamentos] = 1;
        a.partesClaveAlBorrar[VentanaEstadia::Dias] = 3;
        a.aceptar.revisaSinEscribir = true;
        a.aceptar.bloqueaBusqueda = true;
        a.aceptar.tituloFaltante = QStringLiteral("Validacion de datos");
        a.aceptar.ingresoPrimero = true;
        a.aceptar.parentescoDesconocidoDetiene = true;
        a.aceptar.iconoFechaIngreso = vbInformation;
        a.aceptar.reglaHora = ReglaHoraIngreso::CincoCaracteres;
        a.aceptar.textoFechaEgreso = QStringLiteral("Fecha Inválida.");
        a.aceptar.estiloFechaEgreso = vbOKOnly;
        a.aceptar.textoAnterior =
            QStringLiteral("Ya existe una Internación de ese Paciente con  Fecha de Alta Anterior\r\n"
                           " y Fecha de Egreso Posterior ");
        a.aceptar.textoMismaNueva = QStringLiteral("Ya existe una Internación con estos datos");
        return a;
    }();
    return a;
}

} // namespace

frmPrestacionesInternacionABM::frmPrestacionesInternacionABM() : VentanaEstadia(Ajustes())
{
    ArmarControles();
}

const ChequeosAceptarEstadia &frmPrestacionesInternacionABM::ChequeosAceptar()
{
    return Ajustes().aceptar;
}

// Builds the controls top to bottom: header, affiliate, admission, then the tabs, the button
// column and the overall layout. Signals come last, when every control a handler may touch exists.
void frmPrestacionesInternacionABM::ArmarControles()
{
    auto boton = [this](const QString &texto, const QString &nombre, QWidget *padre = nullptr) {
        return BotonArmado(texto, nombre, padre ? padre : this);
    };

    QGroupBox *cabecera = ArmarAsignacion();
    ArmarAfiliado();
    QGroupBox *ingreso = ArmarIngreso();

    // ArmarEgreso sets this to the layout of the discharge tab, where the frame with the day
    // counts is added further down.
    QHBoxLayout *le = nullptr;
    QWidget *egreso = ArmarEgreso(le);
    FrameDias = new QGroupBox(QStringLiteral("Días Estadía"), egreso);
    FrameDias->setObjectName(QStringLiteral("FrameDias"));
    txtUTI = CajaArmada(QStringLiteral("txtUTI"), 10, FrameDias);
    txtUCE = CajaArmada(QStringLiteral("txtUCE"), 10, FrameDias);
    txtPiso = CajaArmada(QStringLiteral("txtPiso"), 10, FrameDias);
    txtGuardia = CajaArmada(QStringLiteral("txtGuardia"), 10, FrameDias);
    txtTotal = CajaArmada(QStringLiteral("txtTotal"), 10, FrameDias);
    // Wide enough for four whole digits and two decimals.
    for (CajaTexto *c : {txtUTI, txtUCE, txtPiso, txtGuardia, txtTotal})
        AnchoSegunMuestra(c, QStringLiteral("9999.99"), Px(180));
    auto *filasDias = new FilasDeCampos(FrameDias);
    for (auto [texto, c] : {std::pair{"UTI:", txtUTI}, std::pair{"UCE:", txtUCE}, std::pair{"Piso:", txtPiso},
                            std::pair{"Guardia:", txtGuardia}, std::pair{"Total:", txtTotal}})
        filasDias->Campo({EtiquetaArmada(QString::fromUtf8(texto), FrameDias), c});
    le->addWidget(FrameDias, 1);
    TabPresInt->addTab(egreso, QStringLiteral("Egreso"));

    const DefPestanaDetalle dias{"Días de Estadía", "flgDias",         "cmdNuevoDias",
                                 "cmdEditarDias",   "cmdEliminarDias", nullptr};
    // Entries go by position, in the order of the Pestana values: m_pestanas[Dias] is read just
    // below and has to find the days grid.
    const ConfigGrillaDetalle configs[kPestanas] = {
        ConfigDiagnosticosInternacion(), ConfigPracticasRealizadasInternacion(),
        ConfigPracticasSolicitadasInternacion(), ConfigMedicamentosInternacion(), ConfigDiasInternacion()};
    ArmarPestanas(configs, kPestanas, &dias);
    flgDias = m_pestanas[Dias].grilla;
    // Buttons come in the order of the definition above: new, edit, delete.
    cmdNuevoDias = m_pestanas[Dias].botones[0];
    cmdEditarDias = m_pestanas[Dias].botones[1];
    cmdEliminarDias = m_pestanas[Dias].botones[2];

    // Newborn data.
    auto *recien = new QWidget;
    FrameExtra = new QGroupBox(QStringLiteral("Datos Recién Nacido"), recien);
    FrameExtra->setObjectName(QStringLiteral("FrameExtra"));
    // The accept handler compares the chosen text with "Simple" to decide the stored code, so
    // rewording this entry would change what is saved.
    cboTipoParto =
        ComboArmado(QStringLiteral("cboTipoParto"), FrameExtra, {QStringLiteral("Simple"), QStringLiteral("Multiple")});
    txtHijosVarVivos = CajaArmada(QStringLiteral("txtHijosVarVivos"), 2, FrameExtra, kTeclaNumeros);
    txtHijasMuVivas = CajaArmada(QStringLiteral("txtHijasMuVivas"), 2, FrameExtra, kTeclaNumeros);
    txtHijosVaFall = CajaArmada(QStringLiteral("txtHijosVaFall"), 2, FrameExtra, kTeclaNumeros);
    txtHijasMuFall = CajaArmada(QStringLiteral("txtHijasMuFall"), 2, FrameExtra, kTeclaNumeros);
    auto *gx = new QGridLayout(FrameExtra);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Tipo Parto:"), FrameExtra), 0, 0);
    gx->addWidget(cboTipoParto, 0, 1);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Hijos Varones Vivos:"), FrameExtra), 1, 0);
    gx->addWidget(txtHijosVarVivos, 1, 1);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Hijas Mujeres Vivas:"), FrameExtra), 1, 2);
    gx->addWidget(txtHijasMuVivas, 1, 3);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Varones Fallecidos:"), FrameExtra), 2, 0);
    gx->addWidget(txtHijosVaFall, 2, 1);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Mujeres Fallecidas:"), FrameExtra), 2, 2);
    gx->addWidget(txtHijasMuFall, 2, 3);
    cmdEditarExtra = boton(QStringLiteral("&Editar"), QStringLiteral("cmdEditarExtra"), recien);
    cmdAceptarExtra = boton(QStringLiteral("A&ceptar"), QStringLiteral("cmdAceptarExtra"), recien);
    auto *cx = new QVBoxLayout;
    cx->addWidget(cmdEditarExtra);
    cx->addWidget(cmdAceptarExtra);
    cx->addStretch(1);
    auto *lx = new QHBoxLayout(recien);
    lx->addWidget(FrameExtra, 1);
    lx->addLayout(cx);

    // Each detail tab under the caption its definition names.
    AgregarPestanasComunes();
    // The newborn tab goes between the common tabs and the days tab, which is why the latter is
    // added on its own afterwards.
    TabPresInt->addTab(recien, QStringLiteral("Datos Recién Nac."));
    AgregarPestana(Dias);

    QVBoxLayout *columna = ArmarBotones();
    // Enter in any control runs the newborn Aceptar while it is enabled.
    setBotonPorDefecto(cmdAceptarExtra);

    CapaVentanaServicio(this, {cabecera, fraAfiliado, ingreso}, TabPresInt, columna);

    ConectarControles();
    connect(cmdAceptarExtra, &QPushButton::clicked, this, [this] { cmdAceptarExtra_Click(); });
    connect(cmdEditarExtra, &QPushButton::clicked, this, [this] { cmdEditarExtra_Click(); });
}

// ---------------------------------------------------------------------------
// Load, activation, closing.

void frmPrestacionesInternacionABM::AlCargar()
{
    Centrar(11805, 6075, 420 + 420 + 320);
    // Rights fail closed: nothing tagged works until they are read and applied.
    for (QPushButton *b : {cmdAceptar, CmdNuevo, CmdEliminar, cmdBuscar})
        b->setEnabled(false);
    // A list or grid that fails ends the step before CargarPermisos, so the four buttons disabled
    // above are not given their rights.
    PasoVentana(
        this,
        [this] {
            strConexion = CadenaConexion();
            // Disabling the frame disables the boxes inside it: the clerk reads the day counts
            // here but does not type them.
            FrameDias->setEnabled(false);
            ValoresIniciales();
            // The chain stops at the first failure, so later lists and grids are not read once one
            // has failed.
            if (!CargarComboModalidad(cboModPrestacion) || !ConstruirComboTipoDoc() || !ConstruirComboTipoEgreso() ||
                !ConstruirComboTipoInternacion() || !ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() ||
                !ConstruirGrillaDiagnostico() || !ConstruirGrillaMonodrogas() || !ConstruirGrillaDiasEstadia())
                return;
            // Has to come after the grids, because ConstruirGrilla enables CmdCopiarPR when it
            // finds practices and no stay is open yet.
            Act_Desc_Botones(false);
            for (Grilla *g : {flgDias, flgDiagnosticos, flgMedicamentos, flgPracRealizadas, flgPracSolicitadas})
                g->setRowSel(0);
            cmdAceptarExtra->setEnabled(false);
            cmdEditarExtra->setEnabled(false);
            if (cboModPrestacion->ListCount() > 0)
                cboModPrestacion->setListIndex(0);
            FrameExtra->setEnabled(false);
            intCodFuncion = kFuncion;
            // An empty answer means no rights were obtained, and the step ends with nothing more
            // enabled. BloquearSinPrestador runs after the rights, so that they do not turn on
            // again what it blocks.
            strAcciones = CargarPermisos(this, kFuncion, strConexion);
            if (strAcciones.isEmpty())
                return;
            BloquearSinPrestador();
        },
        kNombre);
}

void frmPrestacionesInternacionABM::cmdBuscar_Click()
{
    PasoVentana(
        this,
        [this] {
            Formulario<frmPrestacionesInternacionBusqueda>().Show(this);
            FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
        },
        kNombre);
}

// ---------------------------------------------------------------------------
// Code lists.

// ---------------------------------------------------------------------------
// Grids.

bool frmPrestacionesInternacionABM::ConstruirGrilla(Pestana p)
{
    // When the reading fails, the copy button and the chosen row stay as they were and the caller
    // gets false. The row count includes the heading, so a grid with 1 row is empty and copying is
    // off, while 2 rows mean one practice to copy.
    const bool ok = m_detalles[p]->Construir();
    if (ok && p == PracRealizadas)
        CmdCopiarPR->setEnabled(flgPracRealizadas->Rows() > 1);
    // No row chosen after a reading, but the one the clerk edited.
    if (ok && !m_detalles[p]->FilaRestituida())
        m_detalles[p]->grilla()->setRowSel(0);
    return ok;
}

// ---------------------------------------------------------------------------
// Control states.

QList<QWidget *> frmPrestacionesInternacionABM::EntradasPropias() const
{
    // The day counts and the newborn boxes are not listed because their frames are enabled and
    // disabled on their own.
    return {BorrarFormulario};
}

// Forgets what was read of the previous stay; otherwise a later save could compare the next stay
// against another one's values. The days grid goes back to bare headings.
void frmPrestacionesInternacionABM::LimpiarPropio()
{
    leidoEgreso = {};
    leidoRecienNacido = {};
    ArmarEncabezadoGrilla(QStringLiteral("Area Int., Cant.Dias, Fecha Ing., Hora Ing., Fecha Egr., Hora Egr.,Activo"),
                          QStringLiteral("1000,1000,1000,1000,1000,1000,800"), flgDias);
}

void frmPrestacionesInternacionABM::ActivarControles()
{
    HabilitarEntradas(true);
    CmdBusca1->setEnabled(true);
}

void frmPrestacionesInternacionABM::DesactivarControles()
{
    HabilitarEntradas(false);
}

// Switches as one group the new, edit and delete buttons of the five grids, the two copy buttons
// and the discharge fields. Loading and Nuevo pass false, since details need a stay to hang from.
// The newborn buttons are not part of it, so callers set them separately.
void frmPrestacionesInternacionABM::Act_Desc_Botones(bool valor)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmdEditarDiagnosticos,
                                                       cmdEditarDias,
                                                       cmdEditarMed,
                                                       cmdEditarPracReal,
                                                       cmdEditarPracSol,
                                                       cmdEliminarDiagnosticos,
                                                       cmdEliminarDias,
                                                       cmdEliminarMed,
                                                       cmdEliminarPracReal,
                                                       cmdEliminarSol,
                                                       cmdNuevoDiagnosticos,
                                                       cmdNuevoDias,
                                                       cmdNuevoMed,
                                                       cmdNuevoPracReal,
                                                       cmdNuevoPracSol,
                                                       CmdCopiarM,
                                                       CmdCopiarPR,
                                                       txtFecEgreso,
                                                       txtHoraEgr,
                                                       Image2,
                                                       cboMotEgreso,
                                                       cboAutopsia})
        w->setEnabled(valor);
}

// Turns the window into an empty form for a new stay. A false return can come after the form was
// cleared and the mode set to Nuevo, so a failure does not bring the former stay back; it only
// skips the steps that remain, among them enabling cmdAceptar.
bool frmPrestacionesInternacionABM::Nuevo()
{
    LimpiarFormulario();
    ActivarControles();
    // Both go to 0 before the grids are built, so no key of the former stay or person lingers in
    // the new one.
    intCodInternacion = 0;
    intCodPersona = 0;
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
    FijarModo(Modo::Nuevo);
    if (!CargarComboModalidad(cboModPrestacion) || !ConstruirComboTipoDoc() || !ConstruirComboTipoEgreso() ||
        !ConstruirComboTipoInternacion())
        return false;
    // With "_" as the current provider the lists are loaded but the grids are not rebuilt and
    // cmdAceptar is not reached.
    if (Valores().strPrestadorActual == QLatin1String("_"))
        return false;
    if (!ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() || !ConstruirGrillaDiagnostico() ||
        !ConstruirGrillaMonodrogas() || !ConstruirGrillaDiasEstadia())
        return false;
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    // The first character of strAcciones decides: "1" enables accepting, anything else does not.
    // The test for empty must stay in front, as at(0) on an empty string is out of range.
    cmdAceptar->setEnabled(!strAcciones.isEmpty() && strAcciones.at(0) == QLatin1Char('1'));
    CmdNuevo->setEnabled(false);
    cmdAceptarExtra->setEnabled(false);
    cmdEditarExtra->setEnabled(false);
    // Comes after the grids for the same reason as in loading: building them may have enabled
    // CmdCopiarPR.
    Act_Desc_Botones(false);
    return true;
}

void frmPrestacionesInternacionABM::CmdNuevo_Click()
{
    PasoNuevo([this] { Nuevo(); }, kNombre);
}

// ---------------------------------------------------------------------------
// Field checks.

void frmPrestacionesInternacionABM::txtFecIngreso_LostFocus()
{
    QDate ingreso;
    if (!RevisarFechaIngreso(&ingreso) || txtFecEgreso->Vacia())
        return;
    // A discharge box that holds no valid date bounds nothing.
    const QDate egreso = ValidarFecha(txtFecEgreso->Text()) ? LeerFechaHora(txtFecEgreso->Text()).date() : QDate();
    // The validity test matters because a null QDate sorts before every real date, so an
    // unreadable discharge would otherwise look earlier than the admission. Equal dates pass:
    // admission and discharge on the same day are accepted.
    if (egreso.isValid() && ingreso > egreso) {
        MsgBox(QStringLiteral("La Fecha de Ingreso debe ser menor a la de Egreso."), vbOKOnly | vbInformation);
        Foco(txtFecIngreso);
    }
}

void frmPrestacionesInternacionABM::txtHoraIng_LostFocus()
{
    // A text of the wrong length is replaced, not sent back for correction: "9:30" has four
    // characters, so the clerk is warned and the box becomes "00:00".
    const QString h = txtHoraIng->Text().trimmed();
    if (h.size() != 5) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM"), vbOKOnly);
        txtHoraIng->setText(QStringLiteral("00:00"));
        return;
    }
    // Midnight written as 24:00 becomes 00:00 without a message, and the admission date is left as
    // it is.
    if (h == QLatin1String("24:00")) {
        txtHoraIng->setText(QStringLiteral("00:00"));
        return;
    }
    // Five characters that are no valid hour keep their text, and the focus returns to the box.
    if (!ValidarHora(h))
        Foco(txtHoraIng);
}

void frmPrestacionesInternacionABM::txtFecEgreso_LostFocus()
{
    // An empty box is fine, since a stay may have no discharge yet. Unlike the admission check, a
    // refusal here also empties the box.
    if (txtFecEgreso->Vacia())
        return;
    auto rechazar = [this] {
        Foco(txtFecEgreso);
        txtFecEgreso->Limpiar();
    };
    if (!ValidarFecha(txtFecEgreso->Text())) {
        MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly);
        rechazar();
        return;
    }
    // Without a readable admission date there is nothing to compare with, so the discharge date is
    // accepted for now; leaving the admission box later makes the comparison from its side.
    if (txtFecIngreso->Vacia() || !ValidarFecha(txtFecIngreso->Text()))
        return;
    // Only the days are compared, so a discharge on the admission day passes whatever the hours;
    // the check on the discharge hour deals with those.
    if (LeerFechaHora(txtFecIngreso->Text()).date() > LeerFechaHora(txtFecEgreso->Text()).date()) {
        MsgBox(QStringLiteral("La fecha de Egreso no puede ser anterior a la fecha de Ingreso!"),
               vbOKOnly | vbInformation);
        rechazar();
    }
}

void frmPrestacionesInternacionABM::txtHoraEgr_LostFocus()
{
    const QString h = txtHoraEgr->Text().trimmed();
    if (h.size() != 5) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM"), vbOKOnly);
        txtHoraEgr->setText(QStringLiteral("00:00"));
        return;
    }
    // The range of the hour is judged first, even when a date is missing. The comparison of the
    // two moments needs both dates, so it is skipped if either box is empty.
    if (!HoraEgresoEnRango(h) || txtFecEgreso->Vacia() || txtFecIngreso->Vacia())
        return;
    AvisarEgresoNoPosterior();
}

void frmPrestacionesInternacionABM::cboModPrestacion_Cambio()
{
    // Choosing this modality empties the order number and highlights its label; any other puts the
    // label back to black and leaves the number alone.
    if (cboModPrestacion->Text() == QLatin1String("Por orden de Prestacion")) {
        txtNroOrden->setText(QString());
        FijarColorTexto(Label8, vbResaltado);
    } else {
        FijarColorTexto(Label8, vbNegro);
    }
}

// ---------------------------------------------------------------------------
// Newborn data.

void frmPrestacionesInternacionABM::cmdEditarExtra_Click()
{
    PasoVentana(
        this,
        [this] {
            // Newborn data are written to the row of a stored stay, so editing does not open while
            // the stay itself still has to be saved.
            if (DebeGrabarAntes())
                return;
            cmdAceptarExtra->setEnabled(true);
            cmdEditarExtra->setEnabled(false);
            FrameExtra->setEnabled(true);
            // Enabling the frame is not enough: in Qt a child that was disabled on its own stays
            // disabled when its parent is enabled.
            for (QWidget *w : std::initializer_list<QWidget *>{txtHijosVarVivos, txtHijasMuVivas, txtHijosVaFall,
                                                               txtHijasMuFall, cboTipoParto})
                w->setEnabled(true);
        },
        kNombre);
}

void frmPrestacionesInternacionABM::cmdAceptarExtra_Click()
{
    PasoVentana(
        this,
        [this] {
            // An enabled cmdAceptar means the stay still has something to save. The check is
            // repeated here, apart from the one in the edit button, because this handler also runs
            // on Enter.
            if (cmdAceptar->isEnabled()) {
                MsgBox(QStringLiteral("Debe Grabar Antes la Internación."), vbOKOnly);
                return;
            }
            if (cboTipoParto->Text().isEmpty()) {
                MsgBox(QStringLiteral("Debe seleccionar el tipo de Parto"), vbOKOnly);
                return;
            }
            DatosRecienNacido d;
            // The list offers two captions and an empty choice was refused above, so whatever is
            // not "Simple" is the multiple birth.
            d.tipoParto =
                cboTipoParto->Text().trimmed() == QLatin1String("Simple") ? QStringLiteral("S") : QStringLiteral("M");
            bool alguno = false;
            int n = 0;
            // The boxes must follow the order of hijos: sons alive, daughters alive, sons dead,
            // daughters dead. With "2", empty, "0" and empty the array becomes 2, 0, 0, 0 and
            // alguno is true; with all four empty or "0" the save is refused.
            for (CajaTexto *c : {txtHijosVarVivos, txtHijasMuVivas, txtHijosVaFall, txtHijasMuFall}) {
                const QString t = c->Text().trimmed();
                if (!t.isEmpty() && t != QLatin1String("0"))
                    alguno = true;
                d.hijos[n++] = t.isEmpty() ? 0 : t.toInt();
            }
            if (!alguno) {
                MsgBox(QStringLiteral("Alguno de los campos de Hijos debe ser mayor a cero."), vbOKOnly);
                return;
            }
            // The values as last read travel with the new ones, so the save can refuse with
            // Modificada if another workstation changed them meanwhile.
            d.leido = leidoRecienNacido;
            auto con = AbrirConexion(strConexion);
            const qint64 clave = intCodInternacion;
            ResultadoEstadia r;
            const bool ok = EjecutarGuardado(
                *con, [&] { return GuardarRecienNacido(*con, clave, d, &r); }, kNombre,
                RegistroDeVentana(this, {QStringLiteral("RecienNacido"), clave}), EntregasGuardado(r));
            // The connection is let go before a refusal is shown, so none is held while a message
            // waits for the clerk.
            con.reset();
            if (!ok) {
                // The boxes and cmdAceptarExtra stay enabled after a refusal or failure, so what
                // was typed is not lost.
                MostrarRechazo(r, false);
                return;
            }
            // Takes over the values just stored. Without this a second edit in the same window
            // would be compared with the values from before the first save and refused as changed
            // elsewhere.
            leidoRecienNacido = r.leido;
            cmdAceptarExtra->setEnabled(false);
            cmdEditarExtra->setEnabled(true);
            FrameExtra->setEnabled(false);
        },
        kNombre);
}

// ---------------------------------------------------------------------------
// Undo of the definitive discharge.

bool frmPrestacionesInternacionABM::DeshacerEgreso(Conexion &conexion, qint64 internacion)
{
    // Changes the stored row only; MostrarEgresoDeshecho brings the boxes into line.
    return DeshacerEgresoInternacion(conexion, internacion);
}

namespace {
// Names of the two dynamic properties each day box carries: the count in full precision and the
// text it was last given. MostrarDias and MostrarEgresoDeshecho write them and TextoDias reads
// them, so all three must use the same names.
const char *const kDiasGuardados = "diasGuardados";
const char *const kDiasMostrados = "diasMostrados";
} // namespace

void frmPrestacionesInternacionABM::MostrarDias(double uti, double uce, double piso, double guardia)
{
    auto mostrar = [](CajaTexto *c, double dias) {
        // Two decimals at most, without trailing zeros: 3.0833… reads "3.08".
        QString t = QString::number(dias, 'f', 2);
        // Cuts from the right only while a decimal point is left: "3.50" becomes "3.5", and
        // "10.00" shrinks to "10." and then "10", where the loop stops and the zero of the ten
        // survives.
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
        c->setText(t);
        c->setCursorPosition(0);
        // Seventeen significant digits are enough to read back exactly the same double, so
        // rounding for the screen loses nothing.
        c->setProperty(kDiasGuardados, QString::number(dias, 'g', 17));
        c->setProperty(kDiasMostrados, t);
    };
    mostrar(txtUTI, uti);
    mostrar(txtUCE, uce);
    mostrar(txtPiso, piso);
    mostrar(txtGuardia, guardia);
    // Adds the unrounded counts, so the total can differ from the sum of the texts: three areas of
    // a third of a day each show 0.33, yet the total shows 1 and not 0.99.
    mostrar(txtTotal, uti + uce + piso + guardia);
}

// Gives back the full count while the box still holds the text it was given, so a value shown as
// 3.08 is returned as 3.0833… and not as the rounded one. A changed text is returned as it stands,
// and an empty one as "0". A box that was never filled has no property and goes by its text alone.
QString frmPrestacionesInternacionABM::TextoDias(const CajaTexto *caja)
{
    const QVariant mostrado = caja->property(kDiasMostrados);
    if (mostrado.isValid() && caja->Text() == mostrado.toString())
        return caja->property(kDiasGuardados).toString();
    return caja->Text().trimmed().isEmpty() ? QStringLiteral("0") : caja->Text();
}

// Clears the discharge on screen only, with no access to the database: date empty, hour 00:00, no
// autopsy or motive chosen, day counts blank.
void frmPrestacionesInternacionABM::MostrarEgresoDeshecho()
{
    txtFecEgreso->Limpiar();
    txtHoraEgr->setText(QStringLiteral("00:00"));
    cboAutopsia->setListIndex(-1);
    cboMotEgreso->setListIndex(-1);
    for (CajaTexto *c : {txtUCE, txtUTI, txtGuardia, txtPiso, txtTotal}) {
        c->setText(QString());
        // The box looks empty but counts as 0: its text equals the shown text kept here, so
        // TextoDias returns this "0".
        c->setProperty(kDiasGuardados, QStringLiteral("0"));
        c->setProperty(kDiasMostrados, QString());
    }
}

// ---------------------------------------------------------------------------
// Editors closing.

void frmPrestacionesInternacionABM::CambioDeModoAlCerrar(bool cambiaModo)
{
    // The window is enabled again whichever editor closes. The mode moves to EditandoRelaciones
    // only from Editar or Nuevo, so closing an editor in another mode leaves that mode untouched.
    HabilitarVentana(this, true);
    if (cambiaModo && (ModoActual() == Modo::Editar || ModoActual() == Modo::Nuevo))
        FijarModo(Modo::EditandoRelaciones);
}

void frmPrestacionesInternacionABM::AlCerrarEditor(EditorInternacion editor)
{
    // Only the care-area days and requested practice editors ask for the change of mode; the
    // others just give the window back.
    CambioDeModoAlCerrar(editor == EditorInternacion::DiasEstadia || editor == EditorInternacion::PracticaSolicitada);
}

// The medication editor asks for the change of mode however it was closed, so its argument is not
// used.
void frmPrestacionesInternacionABM::AlCerrarMedicacion(bool)
{
    CambioDeModoAlCerrar(true);
}

// ---------------------------------------------------------------------------

void RegistrarVentanasInternacion()
{
    // The name must be the one in the settings table, and the stay handover below is registered
    // under it too. Both windows have to be registered before anything looks them up by name.
    RegistrarVentana<frmPrestacionesInternacionABM>(kNombre);
    RegistrarVentana<frmPrestacionesInternacionBusqueda>(QStringLiteral("frmPrestacionesInternacionBusqueda"));
    RegistrarTraspasoEstadia(kNombre);
}

} // namespace vrd

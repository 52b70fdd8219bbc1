/*
 * Builds and runs the window for one psychiatric inpatient stay on top of VentanaEstadia, which is
 * given its captions, rules and table names through a single settings object. The constructor
 * creates and connects the controls; AlCargar then checks the grant and fills lists and grids. Two
 * pieces of state steer the rest: the mode and intCodInternacion, where 0 means that the stay is
 * not stored yet. When a detail editor closes, the window is enabled again and goes to "Editar" if
 * it shows a stored stay that was not opened to be consulted or deleted.
 */
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"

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
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/psych_inpatient/detallesinternacionpsi.h"
#include "services/psych_inpatient/frmpsiquiatriaintdiagnosticos.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"
#include "services/psych_inpatient/frmpsiquiatriaintpracreal.h"
#include "services/psych_inpatient/frmpsiquiatriaintpracsol.h"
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

const QString kNombre = QStringLiteral("frmPsiquiatriaInternacionABM");
// Settings shared by all instances of the window. They are built on the first call and live until
// the program ends, so the reference given to the base constructor and the one returned by
// ChequeosAceptar stay valid without an owner.
const AjustesVentanaEstadia &Ajustes()
{
    static const AjustesVentanaEstadia a = [] {
        AjustesVentanaEstadia a;
        a.nombre = kNombre;
        a.titulo = QStringLiteral("Psiquiatría Internación");
        a.estiloMensajeFecha = vbOKOnly;
        a.reescribirFecha = true;
        a.limpiaFechaInvalida = false;
        a.rechazoLimpiaDatos = true;
        a.etiquetaModalidad = QStringLiteral("Mod.Prest.:");
        a.etiquetaHistoria = QStringLiteral("N.H.Cl:");
        a.etiquetaHospitalizado = QStringLiteral("Hosp. por:");
        a.etiquetaOrden = QStringLiteral("Nro.Or.:");
        a.nombreEtiquetaOrden = QStringLiteral("LabelNroOrden");
        a.cuitDerivante = true;
        a.seleccionaHoraEgreso = true;
        a.permisosEnPestanas = true;
        a.textoEliminar = QStringLiteral("&Eliminar");
        a.nombreEliminar = QStringLiteral("cmdEliminar");
        a.tagEliminar = QStringLiteral("2");
        a.psiquiatria = 1;
        a.filasDetalle = 4;
        a.variante = VarianteMedicacion::InternacionPsi;
        a.iconoAvisos = vbInformation;
        a.iconoElegirAlBorrar[VentanaEstadia::PracSolicitadas] = vbInformation;
        a.iconoElegirAlBorrar[VentanaEstadia::Medicamentos] = vbInformation;
        a.limpiaSeleccion = true;
        a.tabla = QStringLiteral("INTERNACIONPSI");
        a.diagnosticoConPracticasSoloLectura = true;
        // PracSolicitadas has no entry here, and Diagnosticos and PracRealizadas have none in
        // iconoElegirAlBorrar above; those keep whatever default AjustesVentanaEstadia gives them.
        a.iconoElegirAlEditar[VentanaEstadia::Diagnosticos] = vbInformation;
        a.iconoElegirAlEditar[VentanaEstadia::PracRealizadas] = vbInformation;
        a.iconoElegirAlEditar[VentanaEstadia::Medicamentos] = vbInformation;
        a.tablaDiagnosticos = QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI");
        // Taken from the save settings instead of being listed again, so a column added to
        // columnasMostradas there reaches this window too.
        a.columnasLeidas = AjustesGuardadoInternacionPsi().columnasMostradas;
        a.copiaMedicacionConEdicion = true;
        a.diagnosticosConBotones = true;
        // Diagnoses by code and kind, practices by code, type and moment.
        a.partesClaveAlBorrar[VentanaEstadia::Diagnosticos] = 2;
        a.partesClaveAlBorrar[VentanaEstadia::PracRealizadas] = 3;
        a.partesClaveAlBorrar[VentanaEstadia::PracSolicitadas] = 3;
        a.partesClaveAlBorrar[VentanaEstadia::Medicamentos] = 1;
        a.aceptar.tituloFaltante = QStringLiteral("Validación de Datos ");
        a.aceptar.parentescoHastaGuion = true;
        // Goes with the check in txtHoraIng_LostFocus, where hour 23 passes and 24 is refused;
        // change both together.
        a.aceptar.reglaHora = ReglaHoraIngreso::HastaVeintitres;
        a.aceptar.textoFechaEgreso = QStringLiteral("Fecha de Egreso Inválida.");
        a.aceptar.estiloFechaEgreso = vbOKOnly | vbInformation;
        a.aceptar.egresoCompleto = true;
        a.aceptar.egresoAntesDelAfiliado = true;
        a.aceptar.nuevaSigueAbierta = true;
        a.aceptar.textoAnterior =
            QStringLiteral("Ya existe una Internación de ese Paciente con  Fecha de Alta Anterior\r\n"
                           " y Fecha de Egreso Posterior");
        a.aceptar.textoMismaNueva = QStringLiteral("Ya existe una Internación de psiquiatría con estos datos");
        return a;
    }();
    return a;
}

} // namespace

// The controls are built in this constructor's body because virtual calls made while the base
// constructor runs would not yet reach the overrides of this class.
frmPsiquiatriaInternacionABM::frmPsiquiatriaInternacionABM() : VentanaEstadia(Ajustes())
{
    ArmarControles();
}

// Static, so the rules can be had without creating a window; they are the same object the window
// itself was configured with, not a copy.
const ChequeosAceptarEstadia &frmPsiquiatriaInternacionABM::ChequeosAceptar()
{
    return Ajustes().aceptar;
}

void frmPsiquiatriaInternacionABM::ArmarControles()
{
    QGroupBox *cabecera = ArmarAsignacion();
    ArmarAfiliado();
    QGroupBox *ingreso = ArmarIngreso();
    // Second name for a label the base already holds, not a new control. It has to be set before
    // the first cboModPrestacion_Cambio, which colours and hides the label through this pointer.
    LabelNroOrden = Label8;
    QHBoxLayout *le = nullptr;
    QWidget *egreso = ArmarEgreso(le);
    // The discharge page is added first and so takes index 0; the detail tabs follow it, which is
    // why AlCargar adds 1 to a Pestana value to select one.
    TabPresInt->addTab(egreso, QStringLiteral("Egreso"));

    // kPestanas is both the size of this array and the count passed on. A further entry without
    // raising the constant does not compile; raising the constant without an entry leaves a last
    // configuration with no settings of its own.
    const ConfigGrillaDetalle configs[kPestanas] = {
        ConfigDiagnosticosInternacionPsi(), ConfigPracticasRealizadasInternacionPsi(),
        ConfigPracticasSolicitadasInternacionPsi(), ConfigMedicamentosInternacionPsi()};
    ArmarPestanas(configs, kPestanas);

    // Each detail tab under the caption its definition names.
    AgregarPestanasComunes();
    // No detail row stays selected across a change of tab.
    connect(TabPresInt, &QTabWidget::currentChanged, this, [this] {
        // The connection is made after the tabs are in place, so the change that Qt signals when
        // the first page is added does not run this. Row 0 stands for "nothing chosen", as in
        // ConstruirGrilla.
        for (Grilla *g : {flgDiagnosticos, flgPracRealizadas, flgPracSolicitadas, flgMedicamentos}) {
            g->setRow(0);
            g->setRowSel(0);
        }
    });

    QVBoxLayout *columna = ArmarBotones();

    CapaVentanaServicio(this, {cabecera, fraAfiliado, ingreso}, TabPresInt, columna);

    ConectarControles();
    // Connected here because txtCUIT_LostFocus is declared by this class and is no override of a
    // base handler.
    connect(txtCUIT, &CajaTexto::LostFocus, this, [this] { txtCUIT_LostFocus(); });
}

// ---------------------------------------------------------------------------
// Load, activation, closing.

void frmPsiquiatriaInternacionABM::AlCargar()
{
    Centrar(11670, 6060, 420 + 420 + 320);
    PasoVentana(
        this,
        [this] {
            // Set before the permission check, which needs the connection string.
            strConexion = CadenaConexion();
            // This window writes stays: whichever path opened it (the beneficiary
            // list's pop-up among them), it stays shut past its grant.
            const bool permitido =
                ExigirPermisoFuncion(funcion::PsiquiatriaInternacion,
                                     QStringLiteral("Vordanes Psiquiatria Internacion"), strConexion, &strAcciones);
            // Held from here on: no later step enables what the grant refuses.
            SujetarAPermisos(this, &strAcciones);
            // A refused user leaves before any list or grid is read. SujetarAPermisos has run by
            // then, so the restriction is in force on both paths.
            if (!permitido) {
                Unload();
                return;
            }
            ValoresIniciales();
            TabPresInt->setCurrentIndex(Medicamentos + 1);
            BloquearSinPrestador();
            if (!ConstruirComboMprestacion())
                return;
            // The document types are loaded only when none is selected, so a choice made before
            // the window loads is kept.
            if (cboTipoDoc->ListIndex() < 0 && !ConstruirComboTipoDoc())
                return;
            // The chain stops at the first builder that fails, and the return then skips the row
            // reset, the button locking and the modality choice below.
            if (!ConstruirComboTipoEgreso() || !ConstruirComboTipoInternacion() || !ConstruirGrillaPracticaR() ||
                !ConstruirGrillaPracticaS() || !ConstruirGrillaDiagnostico() || !ConstruirGrillaMonodrogas())
                return;
            for (Grilla *g : {flgDiagnosticos, flgMedicamentos, flgPracRealizadas, flgPracSolicitadas})
                g->setRowSel(0);
            // Has to follow the grid builders: ConstruirGrilla sets the copy buttons by the number
            // of rows, and an earlier lock could be undone there.
            if (ModoActual() == Modo::Nuevo)
                DesactivarBotonosDeSolapas();
            if (cboModPrestacion->ListCount() > 0)
                cboModPrestacion->setListIndex(0);
            cboModPrestacion_Cambio();
        },
        kNombre);
}

void frmPsiquiatriaInternacionABM::cmdBuscar_Click()
{
    PasoVentana(
        this,
        [this] {
            // Disabled before the search is shown, so the stay cannot be changed behind it. If
            // Show reports false the window is enabled at once, as there is no search left to give
            // it back.
            setEnabled(false);
            if (!Formulario<frmPsiquiatriaInternacionBusqueda>().Show(this))
                setEnabled(true);
            FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
        },
        kNombre);
}

// ---------------------------------------------------------------------------
// Code lists.

bool frmPsiquiatriaInternacionABM::ConstruirComboMprestacion()
{
    // Starts as false, so a step that ends before the assignment counts as a failed load for the
    // callers, which stop building on false.
    bool resultado = false;
    PasoVentana(
        this, [&] { resultado = CargarComboModalidad(cboModPrestacion); }, kNombre);
    return resultado;
}

// ---------------------------------------------------------------------------
// Grids.

bool frmPsiquiatriaInternacionABM::ConstruirGrilla(Pestana p)
{
    // Reads one tab's rows through its detail object. On failure it returns before touching the
    // copy buttons or the selection, which then keep their former state.
    const bool ok = m_detalles[p]->Construir();
    if (!ok)
        return false;
    // Row 0 is counted by Rows(): with 1 there is no detail and the copy button goes off, with 2
    // there is one detail to copy and it goes on.
    const bool hay = m_detalles[p]->grilla()->Rows() > 1;
    if (p == PracRealizadas)
        CmdCopiarPR->setEnabled(hay);
    if (p == Medicamentos)
        CmdCopiarM->setEnabled(hay);
    // No row chosen after a reading, but the one the clerk edited.
    if (!m_detalles[p]->FilaRestituida()) {
        m_detalles[p]->grilla()->setRow(0);
        m_detalles[p]->grilla()->setRowSel(0);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Control states.

void frmPsiquiatriaInternacionABM::ActivarControles()
{
    HabilitarEntradas(true);
    // Comes after HabilitarEntradas so that this image ends up disabled whatever the shared call
    // did with it.
    ImageFechaAfi->setEnabled(false);
    CmdBusca1->setEnabled(true);
}

void frmPsiquiatriaInternacionABM::DesactivarControles()
{
    HabilitarEntradas(false);
    CmdBusca1->setEnabled(false);
}

void frmPsiquiatriaInternacionABM::DesactivarBotonosDeSolapas()
{
    // This method only switches off. The way back is CargarInternacion, which enables the buttons
    // for a stored stay, and ConstruirGrilla for the two copy buttons; a lock that must last
    // therefore has to come after them.
    for (QWidget *w : std::initializer_list<QWidget *>{
             cmdEditarDiagnosticos, cmdEditarMed, cmdEditarPracReal, cmdEditarPracSol, cmdEliminarDiagnosticos,
             cmdEliminarMed, cmdEliminarPracReal, cmdEliminarSol, cmdNuevoDiagnosticos, cmdNuevoMed, cmdNuevoPracReal,
             cmdNuevoPracSol, CmdCopiarM, CmdCopiarPR})
        w->setEnabled(false);
}

bool frmPsiquiatriaInternacionABM::Nuevo()
{
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
    FijarModo(Modo::Nuevo);
    LimpiarFormulario();
    ActivarControles();
    // Cleared before the grids are built, so that no builder finds the key of the stay shown
    // before. CambioDeModoAlCerrar also takes this 0 as "nothing stored" and leaves the mode as
    // Nuevo.
    intCodInternacion = 0;
    // Every tab button refuses until the stay is stored, whatever the
    // builders below manage to do.
    DesactivarBotonosDeSolapas();
    if (!ConstruirComboMprestacion() || !ConstruirComboTipoDoc() || !ConstruirComboTipoEgreso() ||
        !ConstruirComboTipoInternacion() || !ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() ||
        !ConstruirGrillaDiagnostico() || !ConstruirGrillaMonodrogas())
        return false;
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    cboModPrestacion_Cambio();
    // Repeated because the grid builders may have set the copy buttons since the first call.
    DesactivarBotonosDeSolapas();
    // With "_" as the current provider the accept button is not enabled here and keeps the state
    // it already had.
    if (Valores().strPrestadorActual != QLatin1String("_"))
        cmdAceptar->setEnabled(true);
    return true;
}

void frmPsiquiatriaInternacionABM::CmdNuevo_Click()
{
    PasoNuevo([this] { Nuevo(); }, kNombre);
}

// ---------------------------------------------------------------------------
// Field checks.

void frmPsiquiatriaInternacionABM::txtHoraIng_LostFocus()
{
    // The first two and last two characters are read as numbers: "08:75" gives 8 and 75, so only
    // the second message appears, while "25:75" brings up both, one after the other. Text that is
    // not a number converts to 0 and passes, so an empty hour raises nothing here.
    const QString h = txtHoraIng->Text();
    if (h.left(2).toInt() > 23) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"), vbOKOnly);
        Foco(txtHoraIng);
    }
    if (h.right(2).toInt() > 59) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59"), vbOKOnly);
        Foco(txtHoraIng);
    }
}

void frmPsiquiatriaInternacionABM::txtFecEgreso_LostFocus()
{
    // The reason and hour labels are highlighted only once the discharge date is accepted. Every
    // early exit below puts them back to black, so no highlight is left over from an earlier valid
    // date.
    auto colores = [this](qint64 color) {
        FijarColorTexto(LabelMotEgreso, color);
        FijarColorTexto(LabelHoraEgr, color);
    };
    if (txtFecEgreso->Vacia()) {
        colores(vbNegro);
        return;
    }
    if (!ValidarFecha(txtFecEgreso->Text())) {
        MsgBox(QStringLiteral("Fecha de Egreso Inválida."), vbOKOnly | vbInformation);
        Foco(txtFecEgreso);
        colores(vbNegro);
        return;
    }
    const QDate egreso = LeerFechaHora(txtFecEgreso->Text()).date();
    // Rewritten in the program's own date form as soon as it proves valid, even if the comparison
    // with the admission then refuses it.
    txtFecEgreso->setText(TextoFecha(egreso));
    // Days are compared without hours: admission and discharge on the same day pass, a discharge
    // one day earlier does not. With an empty or invalid admission date there is nothing to
    // compare and the discharge date is accepted.
    if (!txtFecIngreso->Vacia() && ValidarFecha(txtFecIngreso->Text()) &&
        LeerFechaHora(txtFecIngreso->Text()).date() > egreso) {
        MsgBox(QStringLiteral("La Fecha de Egreso debe ser mayor a la de Ingreso."), vbOKOnly | vbInformation);
        Foco(txtFecEgreso);
        colores(vbNegro);
        return;
    }
    colores(vbResaltado);
}

void frmPsiquiatriaInternacionABM::txtHoraEgr_LostFocus()
{
    // Midnight at the end of a day is written as the start of the next one's.
    if (txtHoraEgr->Text() == QLatin1String("24:00"))
        txtHoraEgr->setText(QStringLiteral("00:00"));
    // The rewrite of "24:00" above is done even without a discharge date; the checks from here on
    // need one.
    if (txtFecEgreso->Vacia())
        return;
    if (!HoraEgresoEnRango(txtHoraEgr->Text().trimmed()))
        return;
    if (txtFecIngreso->Vacia() || !ValidarFecha(txtFecIngreso->Text()) || !ValidarFecha(txtFecEgreso->Text()))
        return;
    // Reached only with an hour in range and two valid dates, so the comparison has complete
    // values to work on.
    AvisarEgresoNoPosterior();
}

void frmPsiquiatriaInternacionABM::txtCUIT_LostFocus()
{
    if (txtCUIT->Text().isEmpty())
        return;
    // The result replaces what was typed. An empty result means the number was refused: the box is
    // left blank and takes the focus again.
    txtCUIT->setText(ValidarCuit(txtCUIT->Text()));
    if (txtCUIT->Text().isEmpty())
        Foco(txtCUIT);
}

void frmPsiquiatriaInternacionABM::cboModPrestacion_Cambio()
{
    // The modality is recognised by its displayed text, not its id, so rewording that entry in the
    // list would hide the order number for it as well.
    const bool porOrden = cboModPrestacion->Text() == QLatin1String("Por orden de Prestacion");
    if (porOrden) {
        FijarColorTexto(LabelNroOrden, vbResaltado);
    } else {
        FijarColorTexto(LabelNroOrden, vbNegro);
        // Erased and not merely hidden, so a number typed under the other modality is not left in
        // an invisible box.
        txtNroOrden->setText(QString());
    }
    txtNroOrden->setVisible(porOrden);
    LabelNroOrden->setVisible(porOrden);
}

// ---------------------------------------------------------------------------
// Editors closing.

void frmPsiquiatriaInternacionABM::CambioDeModoAlCerrar()
{
    HabilitarVentana(this, true);
    // A stay shown to be consulted or deleted is not turned into an edit.
    if (ModoActual() != Modo::Consultar && ModoActual() != Modo::Eliminar && intCodInternacion != 0)
        FijarModo(Modo::Editar);
}

// The argument has no name because the closing step is the same whichever editor ends.
void frmPsiquiatriaInternacionABM::AlCerrarEditor(EditorInternacionPsi)
{
    CambioDeModoAlCerrar();
}

void frmPsiquiatriaInternacionABM::AlCerrarMedicacion(bool)
{
    // The repetition plan gives the discharge controls back as the editors do
    // (the medication editor has already done so; twice is harmless).
    CambioDeModoAlCerrar();
    HabilitarEgresoPsi();
}

QList<QWidget *> frmPsiquiatriaInternacionABM::ControlesDeEgreso() const
{
    // The accept button belongs to this set together with the discharge date, hour and reason, so
    // it follows the same enabling.
    return {Image2, txtFecEgreso, txtHoraEgr, cboMotEgreso, cmdAceptar};
}

// ---------------------------------------------------------------------------

void RegistrarVentanasInternacionPsi()
{
    // Windows are looked up by these strings at run time; the compiler does not notice a name that
    // differs from the one used to open the window.
    RegistrarVentana<frmPsiquiatriaInternacionABM>(kNombre);
    RegistrarVentana<frmPsiquiatriaInternacionBusqueda>(QStringLiteral("frmPsiquiatriaInternacionBusqueda"));
    RegistrarVentana<frmPsiquiatriaIntDiagnosticos>(QStringLiteral("frmPsiquiatriaIntDiagnosticos"));
    RegistrarVentana<frmPsiquiatriaIntPracReal>(QStringLiteral("frmPsiquiatriaIntPracReal"));
    RegistrarVentana<frmPsiquiatriaIntPracSol>(QStringLiteral("frmPsiquiatriaIntPracSol"));
    RegistrarTraspasoEstadia(kNombre);
}

} // namespace vrd

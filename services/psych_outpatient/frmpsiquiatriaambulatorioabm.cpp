/*
 * Adapts the shared episode window to psychiatric outpatient treatment. The constructor hands the
 * base its settings, lets ArmarVentana build the controls and then takes the detail grids and
 * buttons by tab index. Loading fills the grids and combos first and applies the user's rights
 * last, since the earlier steps can enable buttons. To save, ValidarCamposObligatorios checks the
 * fields, Datos takes one snapshot of them, and GuardarDatos gets that snapshot with the function
 * that writes it. The start and end dates are checked against each other when either box is left,
 * and they also bound the medication through InicioPadre and FinPadre.
 */
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"

#include "beneficiaries/afiliados.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filascampos.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/servicios.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/psych_outpatient/datospsiambulatorio.h"
#include "services/psych_outpatient/detallespsiambulatorio.h"
#include "services/psych_outpatient/frmpsiquiatriaambdiagnosticos.h"
#include "services/psych_outpatient/frmpsiquiatriaambpracreal.h"
#include "services/psych_outpatient/frmpsiquiatriaambpracsol.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatoriobusqueda.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/combotipoegreso.h"
#include "services/shared/detallesepisodio.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {

// One spelling serves as the settings' window name, the registered name and the object name given
// with the queries.
const QString kNombre = QStringLiteral("frmPsiquiatriaAmbulatorioABM");
constexpr int kFuncion = funcion::PsiquiatriaAmbulatoria;

// Gives the chosen entry's id as text: id 12 becomes "12". With nothing chosen the result is a
// null QVariant, so a missing choice cannot be mistaken for an id.
QVariant Dato(Combo *c)
{
    return c->ListIndex() >= 0 ? QVariant(QString::number(c->ItemData(c->ListIndex()))) : QVariant();
}

// A free function because its result is an argument of the base constructor, when no member of the
// window exists yet. The order of pestanas must stay that of the Pestana enum, which indexes the
// list below and the detail members in the constructor.
AjustesEpisodio AjustesPsiAmbulatorio()
{
    AjustesEpisodio a;
    a.nombre = kNombre;
    a.filasDetalle = 5;
    a.titulo = QStringLiteral("Psiquiatría Ambulatorio");
    a.borde = VentanaMdi::Borde::FijoSinBotones;
    a.ancho = 11055;
    a.alto = 7125;
    a.nombreFecha = QStringLiteral("txtFechaAtencion");
    a.tituloBloque = QStringLiteral("Afiliado ");
    a.bloque.estiloMensajeFecha = vbOKOnly | vbInformation;
    a.bloque.focoBeneficioTrasMensaje = false;
    a.bloque.rechazoLimpiaDatos = true;
    // Each entry holds the tab's title, the object names of its grid and of its New, Edit, Delete
    // and Copy buttons, the grid's configuration and the function that opens its editor. Diagnoses
    // and requested practices have an empty Copy name, and medication has a null opener.
    a.pestanas = {
        {QStringLiteral("Diagnósticos"), QStringLiteral("flgDiagnosticos"), QStringLiteral("cmdNuevoDiagnosticos"),
         QStringLiteral("cmdEditarDiagnosticos"), QStringLiteral("cmdEliminarDiagnosticos"), QString(),
         ConfigDiagnosticosPsiAmbulatorio(), AbrirEditorEpisodio<frmPsiquiatriaAmbDiagnosticos>},
        {QStringLiteral("Prácticas Realizadas"), QStringLiteral("flgPracRealizadas"),
         QStringLiteral("cmdNuevoPracReal"), QStringLiteral("cmdEditarPracReal"), QStringLiteral("cmdEliminarPracReal"),
         QStringLiteral("CmdCopiarPR"), ConfigPracticasRealizadasPsiAmbulatorio(),
         AbrirEditorEpisodio<frmPsiquiatriaAmbPracReal>},
        {QStringLiteral("Prácticas Solicitadas"), QStringLiteral("flgPracSolicitadas"),
         QStringLiteral("cmdNuevoPracSol"), QStringLiteral("cmdEditarPracSol"), QStringLiteral("cmdEliminarSol"),
         QString(), ConfigPracticasSolicitadasPsiAmbulatorio(), AbrirEditorEpisodio<frmPsiquiatriaAmbPracSol>},
        {QStringLiteral("Medicamentos"), QStringLiteral("flgMedicamentos"), QStringLiteral("cmdNuevoMed"),
         QStringLiteral("cmdEditarMed"), QStringLiteral("cmdEliminarMed"), QStringLiteral("CmdCopiarM"),
         ConfigMedicamentosPsiAmbulatorio(), nullptr}};
    a.pestanas[frmPsiquiatriaAmbulatorioABM::PracRealizadas].exigeDiagnostico = true;
    a.pestanas[frmPsiquiatriaAmbulatorioABM::PracSolicitadas].estiloElegir = vbOKOnly | vbInformation;
    a.pestanas[frmPsiquiatriaAmbulatorioABM::Medicamentos].estiloElegir = vbOKOnly | vbInformation;
    // The medication row goes with its MEDICACION row: deleted by the window.
    a.pestanas[frmPsiquiatriaAmbulatorioABM::Medicamentos].eliminaLaVentana = true;
    a.botonDetalle = QSize(1245, 375);
    a.tituloValidacion = QStringLiteral("Validación de Datos ");
    a.estiloBeneficioErroneo = vbOKOnly | vbInformation;
    a.estiloGrabarAntes = vbOKOnly | vbInformation;
    a.mensajeFallaEliminar =
        QStringLiteral("No se pudo eliminar el Ambulatorio - Consulte al Administrador del Sistema");
    a.eliminacion = EliminacionPsiAmbulatorio();
    a.columnasMostradas = ColumnasMostradasPsiAmbulatorio();
    a.aviso = AvisoPsiAmbulatorio;
    // Captures nothing and receives the window as an argument, because these settings are made
    // before the window itself.
    a.abrirBusqueda = [](VentanaMdi *v) { Formulario<FrmPsiquiatriaAmbulatorioBusqueda>().Show(v); };
    return a;
}

} // namespace

// Sets the title and the text; the other fields keep the defaults of AvisoEpisodio. The performed
// list's name is passed in so that the shared text uses this window's wording.
AvisoEpisodio AvisoFechasDetalle(int lista, bool conFin)
{
    AvisoEpisodio a;
    a.titulo = QStringLiteral("FECHAS INVALIDAS");
    a.texto = TextoFechasDetalle(lista, conFin, QStringLiteral("Practicas REALIZADAS"));
    return a;
}

// Turns a refused save into its message. Refusals with wording of their own are answered here and
// the rest fall through to AvisoComunEpisodio, so a new refusal needs a case only when the common
// words do not fit.
AvisoEpisodio AvisoPsiAmbulatorio(const ResultadoEpisodio &r)
{
    // The refusals of a new episode for what the patient already has offer
    // the beneficiary search again.
    switch (r.rechazo) {
    case RechazoEpisodio::Abierto:
        return {QStringLiteral("Ya existe un Ambulatorio Psiquiatrico para ese Paciente que todavia no ha Egresado."),
                QString(), vbOKOnly | vbInformation, true};
    case RechazoEpisodio::Superpuesto:
        return {QStringLiteral("Ya existe un Ambulatorio de ese Paciente con Fecha de Alta Anterior\r\n"
                               " y Fecha de Egreso Posterior"),
                QStringLiteral("FECHA INVALIDA"), vbOKOnly | vbInformation, true};
    case RechazoEpisodio::Duplicado: return AvisoDuplicadoEpisodio(vbOKOnly | vbInformation);
    case RechazoEpisodio::FechasDetalle: return AvisoFechasDetalle(r.listaFuera, r.conFin);
    default: return AvisoComunEpisodio(r);
    }
}

frmPsiquiatriaAmbulatorioABM::frmPsiquiatriaAmbulatorioABM() : VentanaEpisodio(AjustesPsiAmbulatorio())
{
    // Has to come first, as the lines below use controls that it creates. It runs in this body and
    // not in the base constructor, where virtual calls would not yet reach this class's
    // ArmarAtencion and ArmarPaginasPrevias.
    ArmarVentana();
    flgMedicamentos = m_detalles[Medicamentos]->grilla();
    // Positions 0 to 3 are New, Edit, Delete and Copy, the order of the names in the settings.
    CmdCopiarPR = m_botonesDetalle[PracRealizadas][3];
    cmdNuevoMed = m_botonesDetalle[Medicamentos][0];
    cmdEditarMed = m_botonesDetalle[Medicamentos][1];
    cmdEliminarMed = m_botonesDetalle[Medicamentos][2];
    CmdCopiarM = m_botonesDetalle[Medicamentos][3];
    // A delete of a performed practice locks the copy with the tab's buttons.
    m_detalles[PracRealizadas]->AlEliminar = [this] { CmdCopiarPR->setEnabled(cmdEditarPracReal->isEnabledTo(this)); };
    // The pressed signal comes before clicked, so the copy is already locked when the click
    // completes. With the selection on row 0 there is no row to delete and the button keeps its
    // state.
    connect(cmdEliminarPracReal, &QPushButton::pressed, this, [this] {
        if (flgPracRealizadas->RowSel() > 0)
            CmdCopiarPR->setEnabled(false);
    });
    connect(cmdEliminarMed, &QPushButton::clicked, this, [this] { cmdEliminarMed_Click(); });
    connect(CmdCopiarPR, &QPushButton::clicked, this, [this] { CmdCopiarPR_Click(); });
    connect(CmdCopiarM, &QPushButton::clicked, this, [this] { CmdCopiarM_Click(); });
    connect(TxtFechaFin, &CajaMascara::LostFocus, this, [this] { TxtFechaFin_LostFocus(); });
    connect(ImageFechaFin, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFechaFin); });
    BotonDeCampo(ImageFechaFin, {TxtFechaFin});
    // Every change of tab puts the four grids back on row 0, so a row picked earlier is not still
    // current when the user returns to its tab.
    connect(TabPresInt, &QTabWidget::currentChanged, this, [this] {
        for (Grilla *g : {flgDiagnosticos, flgMedicamentos, flgPracRealizadas, flgPracSolicitadas})
            g->setRow(0);
    });
}

// Lays out the treatment's own fields. The start date is the base's m_fecha under a second name,
// so both pointers mean the same box.
void frmPsiquiatriaAmbulatorioABM::ArmarAtencion(QGroupBox *atencion)
{
    txtFechaAtencion = m_fecha;
    cboTipoAtencion = new Combo(atencion);
    cboTipoAtencion->setObjectName(QStringLiteral("cboTipoAtencion"));
    // Goes before the rows are laid out, because they place cboModPrestacion, Label8 and
    // txtNroOrden.
    ArmarModalidadYOrden(atencion);
    auto *filas = new FilasDeCampos(atencion);
    filas->Campo({EtiquetaArmada(QStringLiteral("Fecha de Inicio de Tratamiento:"), atencion, true), txtFechaAtencion,
                  imgFechaAlta});
    filas->Campo({EtiquetaArmada(QStringLiteral("Tipo de Atención:"), atencion, true), cboTipoAtencion});
    filas->Salto();
    filas->Campo({EtiquetaArmada(QStringLiteral("Modalidad de Prestación:"), atencion, true), cboModPrestacion});
    filas->Campo({Label8, txtNroOrden});
}

// Builds the end-of-treatment page, which stands before the detail tabs. A tab's index in
// TabPresInt is therefore one more than its Pestana value: Diagnosticos is 0 in the enum and 1 in
// the tab widget.
void frmPsiquiatriaAmbulatorioABM::ArmarPaginasPrevias()
{
    // Made without a parent: addTab at the end gives the page to the tab widget, which then owns
    // it together with the controls created on it.
    auto *fin = new QWidget;
    TxtFechaFin = CajaFechaArmada(QStringLiteral("TxtFechaFin"), fin);
    // Shares the box with the base, which knows the end date only as m_fechaFin.
    m_fechaFin = TxtFechaFin;
    ImageFechaFin = ImagenArmada(QStringLiteral("ImageFechaFin"), fin);
    CboMotivoFin = new Combo(fin);
    CboMotivoFin->setObjectName(QStringLiteral("CboMotivoFin"));
    TxtObservaciones = new CajaTexto(fin);
    TxtObservaciones->setObjectName(QStringLiteral("TxtObservaciones"));
    TxtObservaciones->setMaxLength(180);
    FiltrarTecla(TxtObservaciones, kTeclaAlfanumerica);
    auto *gf = new QGridLayout(fin);
    gf->addWidget(new QLabel(QStringLiteral("Fecha Finalizado:"), fin), 0, 0);
    auto *ff = new QHBoxLayout;
    ff->addWidget(TxtFechaFin);
    ff->addWidget(ImageFechaFin);
    ff->addStretch(1);
    gf->addLayout(ff, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Motivo fin de tratamiento:"), fin), 1, 0);
    gf->addWidget(CboMotivoFin, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Observaciones:"), fin), 2, 0);
    gf->addWidget(TxtObservaciones, 2, 1);
    gf->setRowStretch(3, 1);
    // The F is the menu bar's ("A&filiados").
    TabPresInt->addTab(fin, QStringLiteral("F&in del Tratamiento"));
}

// Names the inputs that the base does not know about. A control added to the end-of-treatment page
// belongs here, and also in GuardarNuevo's list if it must stay usable after the first save.
QList<QWidget *> frmPsiquiatriaAmbulatorioABM::EntradasPropias() const
{
    return {TxtFechaFin, ImageFechaFin, CboMotivoFin, TxtObservaciones};
}

// Runs the load inside CargarVentana. A loader that returns false ends the lambda at that step, so
// the order matters: the lists come before the default choices, and those before the rights.
void frmPsiquiatriaAmbulatorioABM::AlCargar()
{
    CargarVentana([this] {
        cmdAceptar->setEnabled(true);
        cmdBuscar->setEnabled(true);
        BotonesDetalle(false);
        MostrarAsignacion();
        // The order number starts hidden and appears only when cboModPrestacion_Click finds the
        // modality that needs it.
        Label8->setVisible(false);
        txtNroOrden->setVisible(false);
        // The value "_" stands for no provider assigned. The professionals and the detail grids
        // are then not loaded, and AlActivar is where the user is told to assign one.
        if (Valores().strPrestadorActual != QLatin1String("_")) {
            if (!CargarComboProfesionalesActivos(cboProfesional) || !ConstruirGrillaPracticaR() ||
                !ConstruirGrillaPracticaS() || !ConstruirGrillaDiagnostico() || !ConstruirGrillaMonodrogas())
                return;
        }
        if (!ConstruirComboMprestacion() || !ConstruirComboTAtencion() || !ConstruirComboTipoDoc() ||
            !ConstruirComboTipoEgreso())
            return;
        // A sole professional is chosen for the user. With two or more the choice is left open,
        // and ValidarCamposObligatorios asks for it.
        if (cboProfesional->ListCount() == 1)
            cboProfesional->setListIndex(0);
        if (cboModPrestacion->ListCount() > 0)
            cboModPrestacion->setListIndex(0);
        intCodFuncion = kFuncion;
        // No grant: every governed button is left disabled.
        strAcciones = CargarPermisos(this, kFuncion, strConexion);
        // From here on no step enables a button its right refuses (the
        // detail buttons among them), whatever enables it.
        SujetarAPermisos(this, &strAcciones);
        // Repeated because building the grids and loading the rights can enable detail buttons
        // again, while a detail needs a stored episode to belong to.
        BotonesDetalle(false);
    });
}

// With a provider there is nothing more to do. Without one the user is told, this window is
// unloaded, and the one that assigns the provider opens in its place.
void frmPsiquiatriaAmbulatorioABM::AlActivar()
{
    if (ActivarConPrestador())
        return;
    MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly | vbInformation);
    Unload();
    AbrirVentana(QStringLiteral("frmAsignarRed"));
}

// Rebuilds the performed practices and then copies the Edit button's state to the copy button,
// which would otherwise keep the state left by the previous list.
bool frmPsiquiatriaAmbulatorioABM::ConstruirGrillaPracticaR()
{
    if (!m_detalles[PracRealizadas]->Construir())
        return false;
    // The grid's own state, not the window's: an editor open on the window
    // leaves it disabled while it rebuilds the grid.
    CmdCopiarPR->setEnabled(cmdEditarPracReal->isEnabledTo(this));
    return true;
}

// Applies the same rule to the medication list, where Delete follows Edit too because this window
// handles that deletion itself. The medication editor reaches it through
// ReconstruirGrillaMedicacion, so it must work while that editor is open; isEnabledTo(this) leaves
// the window's own disabled state out of the answer.
bool frmPsiquiatriaAmbulatorioABM::ConstruirGrillaMonodrogas()
{
    if (!m_detalles[Medicamentos]->Construir())
        return false;
    const bool hay = cmdEditarMed->isEnabledTo(this);
    cmdEliminarMed->setEnabled(hay);
    CmdCopiarM->setEnabled(hay);
    return true;
}

bool frmPsiquiatriaAmbulatorioABM::ConstruirComboMprestacion()
{
    // Emptied first because the combo is filled more than once: on load, by Nuevo and when the
    // search hands over an episode.
    cboModPrestacion->Clear();
    return CargarComboModalidad(cboModPrestacion);
}

bool frmPsiquiatriaAmbulatorioABM::ConstruirComboTipoEgreso()
{
    return CargarComboTipoEgreso(this, CboMotivoFin, strConexion, kNombre);
}

// Prepares the window for another episode: clear, lock, reload, then TerminarNuevo. The first
// loader that fails returns false, and TerminarNuevo is not reached.
bool frmPsiquiatriaAmbulatorioABM::Nuevo()
{
    EmpezarNuevo();
    // Blanks every cell, row 0 included, before the reload, so that nothing of the previous
    // episode stays on view if a loader fails.
    for (Grilla *g : {flgDiagnosticos, flgPracRealizadas, flgPracSolicitadas, flgMedicamentos})
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(r, c, QString());
    cmdAceptar->setEnabled(true);
    cmdBuscar->setEnabled(true);
    // Details hang from a stored episode, so their buttons are switched off here; GuardarNuevo
    // enables the New ones once the episode has been saved.
    for (QPushButton *b : {cmdNuevoDiagnosticos, cmdNuevoPracReal, cmdNuevoPracSol, cmdNuevoMed, cmdEditarDiagnosticos,
                           cmdEditarPracReal, cmdEditarPracSol, cmdEliminarDiagnosticos, cmdEliminarPracReal,
                           cmdEliminarSol, CmdCopiarM, CmdCopiarPR})
        b->setEnabled(false);
    if (!CargarComboProfesionalesActivos(cboProfesional) || !ConstruirComboMprestacion() ||
        !ConstruirComboTAtencion() || !ConstruirComboTipoDoc() || !ConstruirGrillaDiagnostico() ||
        !ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() || !ConstruirGrillaMonodrogas())
        return false;
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    return TerminarNuevo();
}

// Checks the start date when its box is left. FechaDejada judges the box alone; the comparison
// that follows needs a valid end date as well, so a treatment still open passes here.
void frmPsiquiatriaAmbulatorioABM::txtFechaAtencion_LostFocus()
{
    if (!FechaDejada(txtFechaAtencion, vbOKOnly))
        return;
    if (TxtFechaFin->Vacia() || !ValidarFecha(TxtFechaFin->Text()))
        return;
    // Compared by day, without the time: a start on 05/03 with an end on 05/03 passes, while a
    // start on 06/03 is refused, emptied and given the focus again.
    if (LeerFechaHora(txtFechaAtencion->Text()).date() > LeerFechaHora(TxtFechaFin->Text()).date()) {
        MsgBox(QStringLiteral("La fecha de Atencion no puede ser mayor a la fecha de Finalizacion!"),
               vbOKOnly | vbInformation);
        txtFechaAtencion->Limpiar();
        Foco(txtFechaAtencion, true);
    }
}

// The mirror of the start date's check. The end is the box emptied on a conflict here, since it is
// the one just typed.
void frmPsiquiatriaAmbulatorioABM::TxtFechaFin_LostFocus()
{
    if (!FechaDejada(TxtFechaFin, vbOKOnly | vbInformation))
        return;
    if (txtFechaAtencion->Vacia() || !ValidarFecha(txtFechaAtencion->Text()))
        return;
    const QDate fin = LeerFechaHora(TxtFechaFin->Text()).date();
    // Writes the end back as a plain date, so a time typed with it is dropped from the box.
    TxtFechaFin->setText(TextoFecha(fin));
    if (LeerFechaHora(txtFechaAtencion->Text()).date() > fin) {
        MsgBox(QStringLiteral("La fecha de Finalizacion no puede ser menor a la fecha de Atencion!"),
               vbOKOnly | vbInformation);
        TxtFechaFin->Limpiar();
        Foco(TxtFechaFin, true);
    }
}

// Recognises the modality by its shown text, so the match depends on the exact spelling and case
// of the entry; if the entry were renamed, the order number would stay hidden.
void frmPsiquiatriaAmbulatorioABM::cboModPrestacion_Click()
{
    if (cboModPrestacion->Text() == QLatin1String("Por orden de Prestacion")) {
        Label8->setVisible(true);
        txtNroOrden->setVisible(true);
        FijarColorTexto(Label8, vbResaltado);
    } else {
        FijarColorTexto(Label8, vbNegro);
        // Emptied when hidden, so that a number typed under the other modality does not remain in
        // a box the user cannot see.
        txtNroOrden->setText(QString());
        Label8->setVisible(false);
        txtNroOrden->setVisible(false);
    }
}

// Lower bound for the medication. An empty or invalid date gives a null QDateTime, which the
// receiver must take as no bound known.
QDateTime frmPsiquiatriaAmbulatorioABM::InicioPadre() const
{
    if (txtFechaAtencion->Vacia() || !ValidarFecha(txtFechaAtencion->Text()))
        return {};
    return LeerFechaHora(txtFechaAtencion->Text());
}

// Upper bound for the medication, null while the treatment has no valid end date.
QDateTime frmPsiquiatriaAmbulatorioABM::FinPadre() const
{
    if (TxtFechaFin->Vacia() || !ValidarFecha(TxtFechaFin->Text()))
        return {};
    return LeerFechaHora(TxtFechaFin->Text());
}

// Checks the fields in order, stops at the first problem and usually puts the focus on it. An
// empty result is a pass only while *rechazado is false: a failed query also returns empty text
// but sets the flag. A caller that passes null cannot tell the two apart.
QString frmPsiquiatriaAmbulatorioABM::ValidarCamposObligatorios(bool *rechazado)
{
    if (rechazado)
        *rechazado = false;
    auto falta = [](QWidget *campo, const char *texto) {
        Foco(campo);
        return QString::fromUtf8(texto);
    };
    auto vacio = [](Combo *c) { return c->Text().trimmed().isEmpty(); };
    // A date that is no date (Aceptar by its Alt key leaves the leaving check
    // unrun) counts as a missing one.
    if (txtFechaAtencion->Vacia() || !ValidarFecha(txtFechaAtencion->Text()))
        return falta(txtFechaAtencion, "la fecha de atencion");
    // Text alone is not enough: the id that is saved comes from ListIndex, so an entry must really
    // be chosen.
    if (vacio(cboModPrestacion) || cboModPrestacion->ListIndex() < 0)
        return falta(cboModPrestacion, "la Modadlidad de Prestacion");
    if (vacio(cboTipoAtencion) || cboTipoAtencion->ListIndex() < 0)
        return falta(cboTipoAtencion, "el tipo de atencion");
    if (vacio(cboProfesional) || cboProfesional->ListIndex() < 0)
        return falta(cboProfesional, "el Profesional");
    const qint64 profesional = cboProfesional->ItemData(cboProfesional->ListIndex());
    auto con = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = con.get();
    p.NombreObjeto = kNombre;
    // A deactivated professional may stay on the episodes recorded before:
    // only a new episode, or a change of professional, is refused.
    bool comprobar = ModoActual() == Modo::Nuevo;
    // When editing, the stored professional decides. Stored 7 and chosen 7 skips the check, stored
    // 7 and chosen 9 runs it, and so does an episode whose row is not found.
    if (!comprobar) {
        if (!Seleccionar(p, QStringLiteral("AMBULATORIOPSI"), QStringLiteral("c_profesional"),
                         QStringLiteral("c_ambulatorio = ?"), {intCodAmbulatorio})) {
            if (rechazado)
                *rechazado = true;
            return QString();
        }
        comprobar = p.regCampos->Eof() || p.regCampos->Fields(0).Entero() != profesional;
    }
    if (comprobar) {
        // The count has three meanings: negative is a failed query, zero an active professional
        // and more than zero a deactivated one.
        const qint32 n = ProfesionalDesactivado(*con, profesional, kNombre);
        if (n < 0) {
            if (rechazado)
                *rechazado = true;
            return QString();
        }
        if (n > 0)
            return falta(nullptr, "el profesional, ya que el mismo se encuentra Desactivado!");
    }
    const QString faltaPar = FaltaBeneficioParentesco();
    if (!faltaPar.isEmpty())
        return faltaPar;
    const Existencia parentesco = ExisteParentesco(TxtParentesco->Text().trimmed());
    // A failed query is kept apart from a relationship that does not exist: the first stops the
    // save, the second goes on to the check below.
    if (parentesco == Existencia::Fallo) {
        if (rechazado)
            *rechazado = true;
        return QString();
    }
    if (parentesco == Existencia::NoExiste) {
        // A stored pair warns and goes on; a beneficiary to create is refused
        // inside the save with the same words, shown once, after the rollback.
        ResolucionAfiliado par;
        if (BuscarParAfiliado(*con, cboBeneficio->Text(), TxtParentesco->Text(), &par) && par.afiliadoExistente) {
            MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
            Foco(TxtParentesco);
        }
    }
    return FaltaEnBloque();
}

// Adds the end date and the remarks, keyed by column name, to the values common to all episodes.
// An empty end date becomes a null value and a filled one is reduced to its day.
QList<QPair<QString, QVariant>> frmPsiquiatriaAmbulatorioABM::ValoresMostrados() const
{
    QList<QPair<QString, QVariant>> r = ValoresMostradosComunes();
    r.append({QStringLiteral("f_fecha_egreso"),
              TxtFechaFin->Vacia() ? QVariant() : QVariant(LeerFechaHora(TxtFechaFin->Text()).date())});
    r.append({QStringLiteral("d_observaciones"), TxtObservaciones->Text()});
    return r;
}

// Reads the controls into the structure that both saves write. LlenarDatos fills the shared part;
// combos without a choice go as null values and an empty end date as a null string.
DatosPsiAmbulatorio frmPsiquiatriaAmbulatorioABM::Datos() const
{
    DatosPsiAmbulatorio d;
    LlenarDatos(&d);
    d.modalidad = Dato(cboModPrestacion);
    d.tipoAtencion = Dato(cboTipoAtencion);
    d.fechaFin = TxtFechaFin->Vacia() ? QString() : TxtFechaFin->Text();
    d.motivoFin = Dato(CboMotivoFin);
    d.observaciones = TxtObservaciones->Text();
    return d;
}

// Stores a new episode and turns the window to editing it. The snapshot is taken once, so the
// order-number check and the write see the same values. When the save fails the steps below are
// skipped, and the mode stays as it was.
bool frmPsiquiatriaAmbulatorioABM::GuardarNuevo(Conexion &con)
{
    const DatosPsiAmbulatorio d = Datos();
    if (!GuardarDatos(con, true, d, FaltaNroOrdenPsiAmbulatorio(d), GuardarPsiAmbulatorioNuevo))
        return false;
    // Everything is locked before the few controls that remain useful are opened; the other way
    // round they would be locked again.
    DeshabilitarTodos();
    for (QWidget *w :
         std::initializer_list<QWidget *>{cmdNuevoDiagnosticos, cmdNuevoPracReal, cmdNuevoPracSol, cmdNuevoMed,
                                          TxtFechaFin, ImageFechaFin, CboMotivoFin, TxtObservaciones})
        w->setEnabled(true);
    // Aceptar stays for the end of treatment, as the rights allow.
    cmdAceptar->setEnabled(strAcciones.startsWith(QLatin1Char('1')));
    // From now on Aceptar must update the stored episode; left in the new mode it would try to
    // insert a second one.
    FijarModo(Modo::Editar);
    return true;
}

// Follows the path of GuardarNuevo with the writer for edited episodes. Afterwards Aceptar is off,
// unlike after a first save, and a new medication can still be added.
bool frmPsiquiatriaAmbulatorioABM::GuardarEditar(Conexion &con)
{
    const DatosPsiAmbulatorio d = Datos();
    if (!GuardarDatos(con, false, d, FaltaNroOrdenPsiAmbulatorio(d), GuardarPsiAmbulatorioEditado))
        return false;
    DeshabilitarTodos();
    cmdNuevoMed->setEnabled(true);
    cmdAceptar->setEnabled(false);
    Afiliado = false;
    return true;
}

void RegistrarVentanasPsiAmbulatorio()
{
    // The names must follow the order of the template's windows, where requested practices come
    // before performed ones, the reverse of the tabs. A swapped pair would still compile and open
    // the wrong editor.
    RegistrarVentanasEpisodio<frmPsiquiatriaAmbulatorioABM, FrmPsiquiatriaAmbulatorioBusqueda,
                              frmPsiquiatriaAmbDiagnosticos, frmPsiquiatriaAmbPracSol, frmPsiquiatriaAmbPracReal>(
        kNombre, QStringLiteral("FrmPsiquiatriaAmbulatorioBusqueda"), QStringLiteral("frmPsiquiatriaAmbDiagnosticos"),
        QStringLiteral("frmPsiquiatriaAmbPracSol"), QStringLiteral("frmPsiquiatriaAmbPracReal"));
}

} // namespace vrd

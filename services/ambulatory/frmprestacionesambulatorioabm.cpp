/*
 * Turns the shared episode window into the ambulatory visit's window by giving it settings and
 * overriding its steps. Loading fills the lists and grids and then applies the user's rights;
 * activation refuses to stay open without a provider. For a save, validation comes first, Datos
 * gathers the screen into one DatosAmbulatorio, and GuardarNuevo or GuardarEditar passes it with
 * the matching storing function to GuardarDatos. The stored attention date,
 * dtFechaAtencionAnterior, is carried between these steps so that a changed date can be
 * recognised.
 */
#include "services/ambulatory/frmprestacionesambulatorioabm.h"

#include "beneficiaries/afiliados.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filascampos.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/ambulatory/datosambulatorio.h"
#include "services/ambulatory/detallesambulatorio.h"
#include "services/ambulatory/frmdiagnosticosabm.h"
#include "services/ambulatory/frmpracticasrealizadasabm.h"
#include "services/ambulatory/frmpracticassolicitadasabm.h"
#include "services/ambulatory/frmprestacionesambulatoriobusqueda.h"
#include "services/editors/editorrealizadas.h"
#include "services/shared/armadocontroles.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {

// One name serves the window settings, the look-up of a save whose fate is unknown and the
// registration, so the three stay equal.
const QString kNombre = QStringLiteral("frmPrestacionesAmbulatorioABM");
constexpr int kFuncion = funcion::PrestacionesAmbulatorias;

AjustesEpisodio AjustesAmbulatorio()
{
    AjustesEpisodio a;
    a.nombre = kNombre;
    a.filasDetalle = 5;
    a.titulo = QStringLiteral("Prestaciones Ambulatorias");
    a.ancho = 11145;
    a.alto = 6615;
    a.nombreFecha = QStringLiteral("TxtFechaAtencion");
    // The order of these entries matters: the line after the list addresses the requested
    // practices by position 2, so a tab inserted before them must move that index too.
    a.pestanas = {
        {QStringLiteral("Diagnósticos"), QStringLiteral("flgDiagnosticos"), QStringLiteral("cmdNuevoDiagnosticos"),
         QStringLiteral("cmdEditarDiagnosticos"), QStringLiteral("cmdEliminarDiagnosticos"), QString(),
         ConfigDiagnosticosAmbulatorio(), AbrirEditorEpisodio<frmDiagnosticosABM>},
        {QStringLiteral("Prácticas Realizadas"), QStringLiteral("flgPracRealizadas"),
         QStringLiteral("cmdNuevoPracReal"), QStringLiteral("cmdEditarPracReal"), QStringLiteral("cmdEliminarPracReal"),
         QString(), ConfigPracticasRealizadasAmbulatorio(), AbrirEditorEpisodio<frmPracticasRealizadasABM>},
        {QStringLiteral("Prácticas Solicitadas"), QStringLiteral("flgPracSolicitadas"),
         QStringLiteral("cmdNuevoPracSol"), QStringLiteral("cmdEditarPracSol"), QStringLiteral("cmdEliminarSol"),
         QString(), ConfigPracticasSolicitadasAmbulatorio(), AbrirEditorEpisodio<frmPracticasSolicitadasABM>}};
    a.pestanas[2].vuelveAlInicioTrasEditar = true;
    a.tituloValidacion = QStringLiteral("Validación de Datos");
    a.estiloBeneficioErroneo = vbOKOnly;
    a.estiloGrabarAntes = vbOKOnly;
    a.mensajeFallaEliminar =
        QStringLiteral("No se pudo eliminar el Ambulatorio. Comuníquese con el Administrador del Sistema.");
    a.editorFijoAlRegistro = true;
    a.codigoDeLaCelda = true;
    a.eliminacion = EliminacionAmbulatorio();
    a.columnasMostradas = ColumnasMostradasAmbulatorio();
    a.aviso = AvisoAmbulatorio;
    a.abrirBusqueda = [](VentanaMdi *v) { Formulario<FrmPrestacionesAmbulatorioBusqueda>().Show(v); };
    return a;
}

} // namespace

// Only the duplicate and the practice-date refusals have the visit's own words. Any other value,
// including one added to RechazoEpisodio later, gets the common wording through the default
// branch.
AvisoEpisodio AvisoAmbulatorio(const ResultadoEpisodio &r)
{
    switch (r.rechazo) {
    case RechazoEpisodio::Duplicado: return AvisoDuplicadoEpisodio(vbOKOnly);
    case RechazoEpisodio::FechaPracticas:
        return {QStringLiteral(
                    " La fecha de Inicio no puede ser distinta a las  fechas de Practicas. por favor Verifique!"),
                QStringLiteral("ERROR FECHA"), vbOKOnly | vbCritical};
    default: return AvisoComunEpisodio(r);
    }
}

frmPrestacionesAmbulatorioABM::frmPrestacionesAmbulatorioABM() : VentanaEpisodio(AjustesAmbulatorio())
{
    // Called from this constructor's body because a virtual call made while the base constructor
    // runs would not yet reach this class's overrides, ArmarAtencion among them.
    ArmarVentana();
}

void frmPrestacionesAmbulatorioABM::ArmarAtencion(QGroupBox *atencion)
{
    // A second name for the base window's date box, not a new control: both pointers refer to the
    // same object.
    TxtFechaAtencion = m_fecha;
    Label7 = EtiquetaArmada(QStringLiteral("Modalidad de Prestación:"), atencion, true);
    Label7->setObjectName(QStringLiteral("Label7"));
    // Runs before the rows are laid out, since those take the pointers cboModPrestacion, Label8
    // and txtNroOrden as they are at that moment.
    ArmarModalidadYOrden(atencion);
    // The visit keeps the attention type it was imported with: never shown.
    cboTipoAtencion = new Combo(atencion);
    cboTipoAtencion->setObjectName(QStringLiteral("cboTipoAtencion"));
    // Hidden but still created, because HabilitarControles goes through this pointer.
    cboTipoAtencion->setVisible(false);
    auto *filas = new FilasDeCampos(atencion);
    filas->Campo({EtiquetaArmada(QStringLiteral("Fecha:"), atencion, true), TxtFechaAtencion, imgFechaAlta});
    filas->Campo({Label7, cboModPrestacion});
    filas->Campo({Label8, txtNroOrden});
}

// Fills the window in a fixed order: lists and grids first, rights last. Each list step reports
// failure with false and ends the load there, so the rights are not read after a list that failed.
// SujetarAPermisos receives the address of strAcciones, not a copy, so that member must live as
// long as the rule is in force.
void frmPrestacionesAmbulatorioABM::AlCargar()
{
    CargarVentana([this] {
        // The governed buttons wait for the rights: a load that stops at a
        // list it cannot read leaves them disabled.
        AplicarPermisos(this, QString());
        BotonesDetalle(false);
        MostrarAsignacion();
        // The text "_" marks that no provider is assigned. The professionals and the three grids
        // are then skipped, but the load still goes on to the attention types, document types and
        // rights.
        if (Valores().strPrestadorActual != QLatin1String("_")) {
            if (!ConstruirComboProfesional() || !ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() ||
                !ConstruirGrillaDiagnostico())
                return;
        }
        if (!ConstruirComboTAtencion() || !ConstruirComboTipoDoc())
            return;
        intCodFuncion = kFuncion;
        // No grant: every governed button is left disabled.
        strAcciones = CargarPermisos(this, kFuncion, strConexion);
        // From here on no step enables a button its right refuses (the
        // detail buttons among them), whatever enables it.
        SujetarAPermisos(this, &strAcciones);
        // Repeated after the rights are in place, so the detail buttons start disabled whatever
        // the steps in between did to them.
        BotonesDetalle(false);
        if (strAcciones.isEmpty())
            return;
        // A single professional is chosen for the user. With two or more, no choice is made here
        // and validation asks for one.
        if (cboProfesional->ListCount() == 1)
            cboProfesional->setListIndex(0);
    });
}

// Hides the mode and order controls on each activation, then shows the order number again for an
// edited visit that needs it. It ends by letting the window stay only when ActivarConPrestador
// agrees; otherwise the user is sent to frmAsignarRed and this window unloads.
void frmPrestacionesAmbulatorioABM::AlActivar()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label7, Label8, cboModPrestacion, txtNroOrden})
        w->setVisible(false);
    // A visit by order opened for editing must be able to take its number.
    if (ModoActual() == Modo::Editar && cboModPrestacion->ListIndex() >= 0 &&
        cboModPrestacion->ItemData(cboModPrestacion->ListIndex()) == 2) {
        // The mode box and Label7 stay hidden even in this case; only the number and its label
        // come back.
        Label8->setVisible(true);
        txtNroOrden->setVisible(true);
    }
    if (ActivarConPrestador())
        return;
    // Unload comes last, after the other window is opened, and no member is touched after it.
    MsgBox(QStringLiteral("Para poder ingresar debe Asignar un Prestador"), vbOKOnly | vbInformation);
    AbrirVentana(QStringLiteral("frmAsignarRed"));
    Unload();
}

// An unassigned provider counts as success with an empty list, so the callers that chain these
// results with || carry on. False comes only from a failed load of the active professionals.
// Clearing first keeps the previous provider's professionals from staying listed.
bool frmPrestacionesAmbulatorioABM::ConstruirComboProfesional()
{
    cboProfesional->Clear();
    if (Valores().strPrestadorActual == QLatin1String("_") || Valores().strPrestadorActual.isEmpty())
        return true;
    return CargarComboProfesionalesActivos(cboProfesional);
}

// Enables the visit's and the beneficiary's fields in one go. The attention date box is not in
// this list, so a caller that needs it open must enable it itself.
void frmPrestacionesAmbulatorioABM::HabilitarControles()
{
    for (QWidget *w : std::initializer_list<QWidget *>{cboProfesional, cboModPrestacion, txtNroOrden, cboTipoAtencion,
                                                       cboBeneficio, TxtParentesco, cboSexo, CboApeNom, cboTipoDoc,
                                                       txtNroDoc, ImageFechaAfi, CmdBusca1})
        w->setEnabled(true);
}

// Prepares an empty visit: base reset, rights, then lists and grids, and TerminarNuevo at the end.
// The || chain stops at the first list that cannot be read, and the method then returns false
// without reaching TerminarNuevo.
bool frmPrestacionesAmbulatorioABM::Nuevo()
{
    EmpezarNuevo();
    // A new visit has no stored date; the null date drops the one left by the visit shown before.
    dtFechaAtencionAnterior = QDate();
    AplicarPermisos(this, strAcciones);
    CmdBusca1->setEnabled(true);
    BotonesDetalle(false);
    if (!ConstruirComboProfesional() || !CargarComboModalidad(cboModPrestacion) || !ConstruirComboTAtencion() ||
        !ConstruirComboTipoDoc() || !ConstruirGrillaDiagnostico() || !ConstruirGrillaPracticaR() ||
        !ConstruirGrillaPracticaS())
        return false;
    // Done after the modes are loaded, so a new visit starts with none chosen and Datos does not
    // fill in a mode for it.
    cboModPrestacion->setListIndex(-1);
    return TerminarNuevo();
}

void frmPrestacionesAmbulatorioABM::TxtFechaAtencion_LostFocus()
{
    // A date the leaving check refuses stays as typed, and the grid is not rebuilt from it.
    if (!FechaDejada(TxtFechaAtencion, vbOKOnly))
        return;
    // Rewrites the box from the parsed date alone, so an hour typed with the day is dropped and
    // the text gets one uniform form before the performed practices are rebuilt.
    TxtFechaAtencion->setText(TextoFecha(LeerFechaHora(TxtFechaAtencion->Text()).date()));
    ConstruirGrillaPracticaR();
}

// Recognises the by-order mode by its exact caption, whereas AlActivar tests its code 2. The
// caption in the catalogue and this literal must therefore stay the same.
void frmPrestacionesAmbulatorioABM::cboModPrestacion_Cambio()
{
    if (cboModPrestacion->Text() == QLatin1String("Por orden de Prestacion")) {
        // Choosing the by-order mode clears the number, so code that fills both must set the mode
        // first and the number afterwards, as CopiarFila does.
        txtNroOrden->setText(QString());
        FijarColorTexto(Label8, vbResaltado);
    } else {
        FijarColorTexto(Label8, vbNegro);
    }
}

// Builds the practice from the grid's columns by position: 0 code, 2 moment, 3 quantity, 5 mode
// and 6 order number. A change to the column order of the performed-practices grid must be
// repeated here.
FilaRealizada frmPrestacionesAmbulatorioABM::FilaRealizadaDe(int fila, const QVariantList &clave) const
{
    const Grilla *g = flgPracRealizadas;
    FilaRealizada f;
    f.codigo = g->TextMatrix(fila, 0);
    // The row's own date and hour, to the minute.
    f.momento = clave.value(1).toDateTime();
    // A key list without a usable second value gives an invalid date and time, and the text shown
    // in the row is parsed instead.
    if (!f.momento.isValid())
        f.momento = LeerFechaHora(g->TextMatrix(fila, 2));
    f.cantidad = g->TextMatrix(fila, 3);
    // An empty or non-numeric cell becomes mode 0.
    f.modalidad = g->TextMatrix(fila, 5).toInt();
    f.orden = g->TextMatrix(fila, 6);
    return f;
}

// Three outcomes reach the caller: a non-empty text names what is missing, an empty text with
// rechazado set means the save must stop without further words, and an empty text with it clear
// lets the save go on. The provider branch writes through rechazado unchecked, so the pointer must
// not be null here.
QString frmPrestacionesAmbulatorioABM::Validar(bool *rechazado)
{
    // The provider is demanded only when a visit is to be written, so the other modes are not
    // stopped by a missing one.
    const bool escribe = ModoActual() == Modo::Nuevo || ModoActual() == Modo::Editar;
    if (escribe && Valores().strPrestadorActual == QLatin1String("_")) {
        MsgBox(QStringLiteral("Para poder ingresar debe Asignar un Prestador"), vbOKOnly | vbInformation);
        *rechazado = true;
        return QString();
    }
    return ValidarDatosAmbulatorio(rechazado);
}

// Stops at the first problem, in this order: benefit and kinship, the kinship's existence, the
// rest of the beneficiary block, attention date, professional. It follows the same contract as
// Validar, except that rechazado may be null.
QString frmPrestacionesAmbulatorioABM::ValidarDatosAmbulatorio(bool *rechazado)
{
    if (rechazado)
        *rechazado = false;
    QString falta = FaltaBeneficioParentesco();
    if (!falta.isEmpty())
        return falta;
    const Existencia parentesco = ExisteParentesco(TxtParentesco->Text().trimmed());
    if (parentesco != Existencia::Existe) {
        // A look-up that could not ask has shown its failure: no word more.
        if (parentesco == Existencia::NoExiste)
            MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
        if (rechazado)
            *rechazado = true;
        return QString();
    }
    falta = FaltaEnBloque();
    if (!falta.isEmpty())
        return falta;
    // Aceptar by its Alt key leaves the focus in a date box, whose leaving
    // check then never ran: an impossible date counts as a missing one.
    if (TxtFechaAtencion->Vacia() || !ValidarFecha(TxtFechaAtencion->Text())) {
        Foco(TxtFechaAtencion);
        return QStringLiteral("la fecha de atencion");
    }
    // Text alone is not enough: without a selected entry there is no professional code, and
    // ItemData below needs a valid index.
    if (cboProfesional->Text().trimmed().isEmpty() || cboProfesional->ListIndex() < 0) {
        Foco(cboProfesional);
        return QStringLiteral("el Profesional");
    }
    auto con = AbrirConexion(strConexion);
    // The result is a count: negative when the question failed, 0 when the professional is active,
    // above 0 when deactivated.
    const qint32 desactivados =
        ProfesionalDesactivado(*con, cboProfesional->ItemData(cboProfesional->ListIndex()), QString());
    if (desactivados < 0) {
        // The check could not be made: the save does not go on without it.
        if (rechazado)
            *rechazado = true;
        return QString();
    }
    if (desactivados > 0)
        return QStringLiteral("el profesional, ya que el mismo se encuentra Desactivado!");
    return QString();
}

// Takes the screen's values once, so the checks and the storing function work from the same data.
// Without a selected mode, modalidad keeps whatever LlenarDatos left in it. The benefit number is
// kept as typed for the duplicate message, and the stored date goes along for comparison with the
// new one.
DatosAmbulatorio frmPrestacionesAmbulatorioABM::Datos() const
{
    DatosAmbulatorio d;
    LlenarDatos(&d);
    if (cboModPrestacion->ListIndex() >= 0)
        d.modalidad = QString::number(cboModPrestacion->ItemData(cboModPrestacion->ListIndex()));
    d.beneficioTipeado = cboBeneficio->Text();
    d.fechaGuardada = dtFechaAtencionAnterior;
    return d;
}

bool frmPrestacionesAmbulatorioABM::GuardarNuevo(Conexion &con)
{
    const DatosAmbulatorio d = Datos();
    // One visit per beneficiary, day and provider: asked before anything is
    // locked, and asked again under lock inside the save. Not of the visit
    // this window saved with its fate left unknown: the runner tells that one.
    if (auto dia = AbrirConexion(strConexion);
        !DestinoPendienteAntes(*dia, kNombre, RegistroGuardado())) {
        const qint32 visitas = VisitasDelDia(*dia, d);
        // A negative count means the question itself failed. The save stops, since a visit for
        // that day could not be ruled out.
        if (visitas < 0)
            return false;
        if (visitas > 0) {
            MsgBox(QStringLiteral("El Beneficiario: ") + d.beneficioTipeado +
                       QStringLiteral(" ya tiene registrado un Ambulatorio para la fecha: ") + d.fechaAtencion +
                       QStringLiteral("\r\nPor favor revise los datos ingresados."),
                   vbOKOnly | vbInformation);
            CmdBusca1->setEnabled(true);
            return false;
        }
    }
    // The order number check is worked out before the call and passed in as its result; the
    // storing function for a new visit goes along as the last argument.
    if (!GuardarDatos(con, true, d, FaltaNroOrdenAmbulatorio(d), GuardarAmbulatorioNuevo))
        return false;
    // Everything is disabled first and the three buttons for new details enabled afterwards; the
    // reverse order would switch them off again. The details can be added now because the visit is
    // stored.
    DeshabilitarTodos();
    cmdNuevoDiagnosticos->setEnabled(true);
    cmdNuevoPracReal->setEnabled(true);
    cmdNuevoPracSol->setEnabled(true);
    // Keeps the same visit from being accepted a second time.
    cmdAceptar->setEnabled(false);
    Afiliado = false;
    return true;
}

bool frmPrestacionesAmbulatorioABM::GuardarEditar(Conexion &con)
{
    const DatosAmbulatorio d = Datos();
    // Compares days only. With 5 March stored and 6 March on screen, the second tab comes to the
    // front before the save; another hour on the same day changes nothing.
    if (LeerFechaHora(d.fechaAtencion).date() != d.fechaGuardada)
        TabPresInt->setCurrentIndex(1);
    if (!GuardarDatos(con, false, d, FaltaNroOrdenAmbulatorio(d), GuardarAmbulatorioEditado))
        return false;
    // Updated only after a successful save. A refused one keeps the old date, so the next attempt
    // is still compared with what is stored.
    dtFechaAtencionAnterior = LeerFechaHora(d.fechaAtencion).date();
    DeshabilitarTodos();
    cmdAceptar->setEnabled(false);
    Afiliado = false;
    return true;
}

void RegistrarVentanasAmbulatorio()
{
    // Types and names are paired by position: visit window, search, diagnoses, requested
    // practices, performed practices. This is not the order of the tabs, so both lists must be
    // changed together.
    RegistrarVentanasEpisodio<frmPrestacionesAmbulatorioABM, FrmPrestacionesAmbulatorioBusqueda, frmDiagnosticosABM,
                              frmPracticasSolicitadasABM, frmPracticasRealizadasABM>(
        kNombre, QStringLiteral("FrmPrestacionesAmbulatorioBusqueda"), QStringLiteral("frmDiagnosticosABM"),
        QStringLiteral("frmPracticasSolicitadasABM"), QStringLiteral("frmPracticasRealizadasABM"));
}

} // namespace vrd

/*
 * Carries what the stay windows share: it builds the frames, detail tabs and buttons, loads the
 * code lists, and checks, saves and deletes a stay. Differences between kinds come from m_ajustes
 * and from calls such as LimpiarPropio, SinCambios and EliminarGuardada. The Armar functions
 * create the controls, so they must run before ConectarControles and ValoresIniciales. To save,
 * LeerCabecera gathers the screen into a DatosEstadia, GuardarEstadia stores it, and
 * MostrarRechazo explains a refusal. intCodInternacion is 0 while no stored stay is shown; leido,
 * m_beneficio and strCodParentesco follow the last successful save.
 */
#include "services/stay/ventanaestadia.h"

#include "beneficiaries/copiaafiliado.h"
#include "core/conexion.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filascampos.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/pestanas.h"
#include "core/ui/registroventana.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/permisos.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/combotipoegreso.h"
#include "services/shared/detallesepisodio.h"
#include "services/shared/funcionregistro.h"
#include "services/shared/reglaorden.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

namespace vrd {

namespace {

const QVariant kNulo; // SQL NULL

// The code of the selected entry as text, so item data 12 gives "12". An empty text or no selected
// row gives NULL, which keeps "nothing chosen" apart from a real code.
QVariant Codigo(const Combo *c)
{
    if (c->Text().isEmpty() || c->ListIndex() < 0)
        return kNulo;
    return QString::number(c->ItemData(c->ListIndex()));
}

// A date box's text; empty while the box is blank.
QString TextoCajaFecha(const CajaMascara *c)
{
    return c->Text().trimmed() == c->TextoVacio() ? QString() : c->Text();
}

// A date box and an hour box as one moment; invalid while the date is
// missing or wrong.
QDateTime Momento(const CajaMascara *fecha, const CajaMascara *hora)
{
    if (fecha->Vacia() || !ValidarFecha(fecha->Text()))
        return {};
    QDateTime r = LeerFechaHora(fecha->Text());
    const QTime h = LeerHora(hora->Text());
    // An unreadable hour does not spoil the moment: the date keeps the time LeerFechaHora gave it.
    // With a readable 14:30 the result is that day at 14:30.
    if (h.isValid())
        r.setTime(h);
    return r;
}

} // namespace

// Creates no controls; those come from the Armar functions. The body reads m_ajustes because the
// parameter has already been moved from.
VentanaEstadia::VentanaEstadia(AjustesVentanaEstadia ajustes) : m_ajustes(std::move(ajustes))
{
    setObjectName(m_ajustes.nombre);
    setCaption(m_ajustes.titulo);
    setBorde(Borde::FijoSinBotones);
}

// ---------------------------------------------------------------------------
// Builders.

QGroupBox *VentanaEstadia::ArmarAsignacion()
{
    // The labels passed here are the ones ValoresIniciales later hands to MostrarAsignacion.
    return CabeceraDeServicio(this, LblMRed, LblMPrestador, LblMBoca);
}

void VentanaEstadia::ArmarAfiliado()
{
    AjustesBloqueAfiliado ajustes;
    ajustes.formulario = m_ajustes.nombre;
    ajustes.mensajeBeneficio = QStringLiteral("Beneficio Inválido.");
    ajustes.mensajeFecha = QStringLiteral("Fecha de Nac. Inválida.");
    ajustes.estiloMensajeFecha = m_ajustes.estiloMensajeFecha;
    ajustes.reescribirFecha = m_ajustes.reescribirFecha;
    ajustes.limpiaFechaInvalida = m_ajustes.limpiaFechaInvalida;
    ajustes.rechazoLimpiaDatos = m_ajustes.rechazoLimpiaDatos;
    // Asked each time the block needs it, not fixed at build time, so the answer follows the mode
    // as it changes; only a new stay says yes.
    ajustes.PuedeOfrecer = [this] { return ModoActual() == Modo::Nuevo; };
    fraAfiliado = new BloqueAfiliado(ajustes, this);
    TomarControles(*fraAfiliado);
}

// Builds the admission frame. Creation order sets the Tab order, while the Campo and Salto calls
// further down set the layout; a new field has to be placed in both sequences.
QGroupBox *VentanaEstadia::ArmarIngreso()
{
    auto *ingreso = new QGroupBox(QStringLiteral("Datos de Ingreso"), this);
    txtFecIngreso = CajaFechaArmada(QStringLiteral("txtFecIngreso"), ingreso);
    Image1 = ImagenArmada(QStringLiteral("Image1"), ingreso);
    txtHoraIng = CajaHoraArmada(QStringLiteral("txtHoraIng"), ingreso);
    cboModPrestacion = ComboArmado(QStringLiteral("cboModPrestacion"), ingreso);
    cboModPrestacion->setMinimumWidth(Px(2400));
    Label8 = EtiquetaArmada(m_ajustes.etiquetaOrden, ingreso);
    Label8->setObjectName(m_ajustes.nombreEtiquetaOrden);
    txtNroOrden = CajaArmada(QStringLiteral("txtNroOrden"), 10, ingreso, kTeclaNumeros);
    txtHistCli = CajaArmada(QStringLiteral("txtHistCli"), 10, ingreso, kTeclaNumeros);
    cboTipoInt = ComboArmado(QStringLiteral("cboTipoInt"), ingreso);
    cboTipoInt->setMinimumWidth(Px(2000));
    // LeerCabecera stores the text shown here, not a code, so rewording an entry also changes what
    // later saves write.
    cboHosp = ComboArmado(QStringLiteral("cboHosp"), ingreso,
                          {QStringLiteral("Medico de Guardia"), QStringLiteral("Especialista"),
                           QStringLiteral("Medico de Cabecera"), QStringLiteral("Trasl.de otro Establ")});
    // After the line above it, so that Tab reads the frame line by line.
    if (m_ajustes.cuitDerivante)
        txtCUIT = CajaArmada(QStringLiteral("txtCUIT"), 13, ingreso);
    auto *filas = new FilasDeCampos(ingreso);
    filas->Campo({EtiquetaArmada(QStringLiteral("Ingreso Fec.:"), ingreso, true), txtFecIngreso, Image1});
    filas->Campo({EtiquetaArmada(QStringLiteral("Hora:"), ingreso), txtHoraIng});
    filas->Campo({EtiquetaArmada(m_ajustes.etiquetaModalidad, ingreso, true), cboModPrestacion});
    filas->Campo({Label8, txtNroOrden});
    filas->Salto();
    filas->Campo({EtiquetaArmada(m_ajustes.etiquetaHistoria, ingreso), txtHistCli});
    filas->Campo({EtiquetaArmada(QStringLiteral("Tipo Internación:"), ingreso), cboTipoInt});
    filas->Campo({EtiquetaArmada(m_ajustes.etiquetaHospitalizado, ingreso), cboHosp});
    // txtCUIT is created only when cuitDerivante is set; other code that uses it has to make the
    // same null test.
    if (txtCUIT) {
        filas->Salto();
        filas->Campo({EtiquetaArmada(QStringLiteral("Cuit Prof.Deriv:"), ingreso), txtCUIT});
    }
    return ingreso;
}

// Creates TabPresInt as well as the discharge page, so it must run before AgregarPestana. The page
// is returned without a parent for the caller to add as a tab, and le hands back its layout so
// that more can be placed beside the discharge frame.
QWidget *VentanaEstadia::ArmarEgreso(QHBoxLayout *&le)
{
    TabPresInt = new QTabWidget(this);
    TabPresInt->setObjectName(QStringLiteral("TabPresInt"));
    PestanasConTeclado(TabPresInt, this);
    auto *egreso = new QWidget;
    FrEgreso = new QGroupBox(egreso);
    FrEgreso->setObjectName(QStringLiteral("FrEgreso"));
    txtFecEgreso = CajaFechaArmada(QStringLiteral("txtFecEgreso"), FrEgreso);
    Image2 = ImagenArmada(QStringLiteral("Image2"), FrEgreso);
    txtHoraEgr = CajaHoraArmada(QStringLiteral("txtHoraEgr"), FrEgreso);
    cboMotEgreso = ComboArmado(QStringLiteral("cboMotEgreso"), FrEgreso);
    cboMotEgreso->setMinimumWidth(Px(2000));
    if (m_ajustes.autopsia) {
        cboAutopsia =
            ComboArmado(QStringLiteral("cboAutopsia"), FrEgreso, {QStringLiteral("SI"), QStringLiteral("NO")});
        // Closed at first. HabilitarEntradas(true) opens it along with the other combos, so a
        // caller that wants it closed has to disable it again afterwards.
        cboAutopsia->setEnabled(false);
    }
    LabelHoraEgr = EtiquetaArmada(QStringLiteral("Hora:"), FrEgreso);
    LabelMotEgreso = EtiquetaArmada(QStringLiteral("Egreso por:"), FrEgreso);
    auto *filas = new FilasDeCampos(FrEgreso);
    filas->Campo({EtiquetaArmada(QStringLiteral("Egreso Fecha:"), FrEgreso), txtFecEgreso, Image2});
    filas->Campo({LabelHoraEgr, txtHoraEgr});
    filas->Salto();
    filas->Campo({LabelMotEgreso, cboMotEgreso});
    if (cboAutopsia)
        filas->Campo({EtiquetaArmada(QStringLiteral("Autopsia:"), FrEgreso), cboAutopsia});
    le = new QHBoxLayout(egreso);
    le->addWidget(FrEgreso, 1);
    return egreso;
}

// Builds the first cuantas tabs without showing them; AgregarPestana does that. configs needs one
// entry for each tab built, and propia describes the fifth, for the kind of stay that has one.
void VentanaEstadia::ArmarPestanas(const ConfigGrillaDetalle *configs, int cuantas, const DefPestanaDetalle *propia)
{
    // The rows must keep the order of the Pestana values, because the loop turns its index
    // straight into a Pestana and the named members below are picked by those values.
    const DefPestanaDetalle defs[kPestanasMaximo] = {
        {"Diagnósticos", "flgDiagnosticos", "cmdNuevoDiagnosticos", "cmdEditarDiagnosticos", "cmdEliminarDiagnosticos",
         nullptr},
        {"Prácticas Realizadas", "flgPracRealizadas", "cmdNuevoPracReal", "cmdEditarPracReal", "cmdEliminarPracReal",
         "CmdCopiarPR"},
        {"Prácticas Solicitadas", "flgPracSolicitadas", "cmdNuevoPracSol", "cmdEditarPracSol", "cmdEliminarSol",
         nullptr},
        {"Medicamentos", "flgMedicamentos", "cmdNuevoMed", "cmdEditarMed", "cmdEliminarMed", "CmdCopiarM"},
        propia ? *propia : DefPestanaDetalle{},
    };
    // cuantas must not go beyond kPestanasMaximo, the size of defs. A fifth tab without propia
    // would get null names.
    for (int t = 0; t < cuantas; ++t) {
        // Both functions read the window when called. After a new stay is saved and
        // intCodInternacion goes from 0 to its key, the tabs work on that key without being built
        // again.
        m_pestanas[t] = ArmarPestanaDetalle(
            this, defs[t], configs[t], [this] { return strConexion; }, [this] { return intCodInternacion; });
        m_detalles[t] = m_pestanas[t].detalle;
        m_pestanas[t].grilla->setFilasEnVista(m_ajustes.filasDetalle);
        m_titulos[t] = QString::fromUtf8(defs[t].titulo);
        QPushButton *const *botones = m_pestanas[t].botones;
        const auto p = Pestana(t);
        connect(botones[0], &QPushButton::clicked, this, [this, p] { cmdNuevoDetalle_Click(p); });
        connect(botones[1], &QPushButton::clicked, this, [this, p] { cmdEditarDetalle_Click(p); });
        connect(botones[2], &QPushButton::clicked, this, [this, p] { cmdEliminarDetalle_Click(p); });
        if (m_ajustes.permisosEnPestanas) {
            // The detail editors write rows of their own: new, edit, delete,
            // and a copy adds new rows.
            FijarTag(botones[0], QStringLiteral("1"));
            // The tag numbers do not follow the button order: edit carries 3 and delete carries 2.
            FijarTag(botones[1], QStringLiteral("3"));
            FijarTag(botones[2], QStringLiteral("2"));
            FijarTag(botones[3], QStringLiteral("1"));
        }
    }
    // These members are second names for the pointers held in m_pestanas, not further controls; a
    // tab that was not built leaves its members null.
    flgDiagnosticos = m_pestanas[Diagnosticos].grilla;
    flgPracRealizadas = m_pestanas[PracRealizadas].grilla;
    flgPracSolicitadas = m_pestanas[PracSolicitadas].grilla;
    flgMedicamentos = m_pestanas[Medicamentos].grilla;
    cmdNuevoDiagnosticos = m_pestanas[Diagnosticos].botones[0];
    cmdEditarDiagnosticos = m_pestanas[Diagnosticos].botones[1];
    cmdEliminarDiagnosticos = m_pestanas[Diagnosticos].botones[2];
    cmdNuevoPracReal = m_pestanas[PracRealizadas].botones[0];
    cmdEditarPracReal = m_pestanas[PracRealizadas].botones[1];
    cmdEliminarPracReal = m_pestanas[PracRealizadas].botones[2];
    CmdCopiarPR = m_pestanas[PracRealizadas].botones[3];
    cmdNuevoPracSol = m_pestanas[PracSolicitadas].botones[0];
    cmdEditarPracSol = m_pestanas[PracSolicitadas].botones[1];
    cmdEliminarSol = m_pestanas[PracSolicitadas].botones[2];
    cmdNuevoMed = m_pestanas[Medicamentos].botones[0];
    cmdEditarMed = m_pestanas[Medicamentos].botones[1];
    cmdEliminarMed = m_pestanas[Medicamentos].botones[2];
    CmdCopiarM = m_pestanas[Medicamentos].botones[3];
}

// A tab's index in TabPresInt depends on the order of these calls and on pages added before, so it
// must not be taken for the Pestana value.
void VentanaEstadia::AgregarPestana(Pestana p)
{
    TabPresInt->addTab(m_pestanas[p].pagina, m_titulos[p]);
}

// Leaves out the kind's own fifth tab, which needs its own AgregarPestana call, before or after
// this one depending on where it should stand.
void VentanaEstadia::AgregarPestanasComunes()
{
    for (Pestana p : {Diagnosticos, PracRealizadas, PracSolicitadas, Medicamentos})
        AgregarPestana(p);
}

QVBoxLayout *VentanaEstadia::ArmarBotones()
{
    cmdAceptar = BotonArmado(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"), this);
    FijarTag(cmdAceptar, QStringLiteral("1"));
    // Its tabs' own "&Nuevo" holds the N: the window's takes the V, so that
    // each letter reaches one command.
    CmdNuevo = BotonArmado(QStringLiteral("Nue&vo"), QStringLiteral("CmdNuevo"), this);
    FijarTag(CmdNuevo, QStringLiteral("1"));
    CmdEliminar = BotonArmado(m_ajustes.textoEliminar, m_ajustes.nombreEliminar, this);
    FijarTag(CmdEliminar, m_ajustes.tagEliminar);
    // A new stay has no stored row to delete, so the button starts hidden; showing a stored stay
    // has to make it visible.
    CmdEliminar->setVisible(false);
    cmdBuscar = BotonArmado(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"), this);
    FijarTag(cmdBuscar, QStringLiteral("4"));
    cmdCerrar = BotonArmado(QStringLiteral("Ce&rrar"), QStringLiteral("cmdCerrar"), this);
    BorrarFormulario = BotonBlanquear(QStringLiteral("BorrarFormulario"), this);
    BorrarFormulario->setToolTip(QStringLiteral("Borrar Formulario"));
    QVBoxLayout *columna = ColumnaBotones({cmdAceptar, CmdNuevo, cmdBuscar, cmdCerrar});
    columna->addWidget(CmdEliminar);
    columna->addStretch(1);
    columna->addWidget(BorrarFormulario, 0, Qt::AlignRight);
    return columna;
}

// Call it once, after the frames, tabs and buttons exist. The handlers are lambdas, which Qt
// cannot recognise as duplicates, so a second call would run each of them twice per click.
void VentanaEstadia::ConectarControles()
{
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    // The blanking button does the same as CmdNuevo, so both follow one path.
    connect(BorrarFormulario, &QToolButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    connect(CmdCopiarM, &QPushButton::clicked, this, [this] { CmdCopiarM_Click(); });
    connect(CmdCopiarPR, &QPushButton::clicked, this, [this] { CmdCopiarPR_Click(); });
    connect(txtFecIngreso, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtFecIngreso); });
    connect(txtFecIngreso, &CajaMascara::LostFocus, this, [this] { txtFecIngreso_LostFocus(); });
    connect(txtHoraIng, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtHoraIng); });
    connect(txtHoraIng, &CajaMascara::LostFocus, this, [this] { txtHoraIng_LostFocus(); });
    connect(txtFecEgreso, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtFecEgreso); });
    connect(txtFecEgreso, &CajaMascara::LostFocus, this, [this] { txtFecEgreso_LostFocus(); });
    if (m_ajustes.seleccionaHoraEgreso)
        connect(txtHoraEgr, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtHoraEgr); });
    connect(txtHoraEgr, &CajaMascara::LostFocus, this, [this] { txtHoraEgr_LostFocus(); });
    connect(Image1, &QToolButton::clicked, this, [this] { ElegirFechaEn(txtFecIngreso); });
    connect(Image2, &QToolButton::clicked, this, [this] { ElegirFechaEn(txtFecEgreso); });
    BotonDeCampo(Image1, {txtFecIngreso});
    BotonDeCampo(Image2, {txtFecEgreso});
    // QComboBox also emits this signal when code changes the index, so the handler may run while
    // the list is being filled or cleared and must cope with no selection.
    connect(cboModPrestacion, &QComboBox::currentIndexChanged, this, [this] { cboModPrestacion_Cambio(); });
}

void VentanaEstadia::ValoresIniciales()
{
    MostrarAsignacion(LblMRed, LblMPrestador, LblMBoca);
    // Only a window without a mode becomes a new stay; one whose mode was set before this call
    // keeps it.
    if (ModoActual() == Modo::Ninguno)
        FijarModo(Modo::Nuevo);
    txtHoraIng->setText(QStringLiteral("00:00"));
    txtHoraEgr->setText(QStringLiteral("00:00"));
}

void VentanaEstadia::BloquearSinPrestador()
{
    // "_" is the mark AlActivar leaves when no provider is assigned. cmdCerrar is not in the list,
    // so the window can still be closed.
    if (Valores().strPrestadorActual == QLatin1String("_")) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{cmdAceptar, CmdNuevo, CmdEliminar, cmdBuscar, BorrarFormulario})
            w->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------
// Activation, closing.

void VentanaEstadia::AlActivar()
{
    // The window stays open with an assigned provider, or with "_" while it shows a stored stay.
    // An empty value or "0" closes it in either case. With "0" and no stay, the value becomes "_",
    // the clerk is told, and AlDescargar then opens frmAsignarRed; with "0" and stay 55 it closes
    // without opening that window.
    const QString &p = Valores().strPrestadorActual;
    // The fields keep their order: tabs put first would take the clerk's
    // first keys and make the first field two Tabs away.
    if (p != QLatin1String("0") && !p.isEmpty() && (p != QLatin1String("_") || intCodInternacion != 0))
        return;
    // Has to be set before Unload, because AlDescargar looks for this mark to decide whether to
    // open the assignment window.
    FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("_"));
    MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly | vbInformation);
    Unload();
}

void VentanaEstadia::AlDescargar()
{
    // Tested before the key is cleared below; the other way round, closing a stored stay under "_"
    // would open the assignment window too.
    if (Valores().strPrestadorActual == QLatin1String("_") && intCodInternacion == 0)
        AbrirVentana(QStringLiteral("frmAsignarRed"));
    intCodInternacion = 0;
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
}

// ---------------------------------------------------------------------------
// Code lists.

bool VentanaEstadia::ConstruirComboTipoDoc()
{
    return fraAfiliado->ConstruirComboTipoDoc();
}

// The load is shared with other windows through CargarComboTipoEgreso; this window adds only its
// combo, connection and name.
bool VentanaEstadia::ConstruirComboTipoEgreso()
{
    return CargarComboTipoEgreso(this, cboMotEgreso, strConexion, m_ajustes.nombre);
}

bool VentanaEstadia::ConstruirComboTipoInternacion()
{
    // Turns true only after the combo has been filled, so a step that ends early for whatever
    // reason returns false.
    bool resultado = false;
    PasoVentana(
        this,
        [&] {
            // Declared before p, which keeps only a bare pointer to it: locals are destroyed in
            // reverse order, so the connection outlives its user.
            auto con = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = con.get();
            // Each kind of stay offers its own stay types.
            if (!Seleccionar(p, QStringLiteral("TIPO_INTERNACION"), QStringLiteral("id_tipo_INTERNACION, VCH_NOMBRE"),
                             QStringLiteral("NI_PSIQUIATRIA=") + QString::number(m_ajustes.psiquiatria), {},
                             QStringLiteral("id_tipo_INTERNACION")))
                return;
            CargarCombo(p.regCampos, cboTipoInt);
            resultado = true;
        },
        m_ajustes.nombre);
    return resultado;
}

// ---------------------------------------------------------------------------
// Grids and control states.

QVariantList VentanaEstadia::ClaveFila(Pestana p, int fila) const
{
    // p must be a tab that ArmarPestanas has built, as the detail pointer is used without a test.
    return m_detalles[p]->ClaveFila(fila);
}

// Finds the boxes by type at any depth, so a new text box, combo or mask box is included without
// being listed. A tab's page counts only once it has been added to the window. The picker buttons
// are of other types and are added by hand. EntradasPropias must give no null pointer, as
// HabilitarEntradas uses each entry directly.
QList<QWidget *> VentanaEstadia::Entradas() const
{
    QList<QWidget *> r;
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<CajaTexto *>(w) || qobject_cast<Combo *>(w) || qobject_cast<CajaMascara *>(w))
            r << w;
    r << ImageFechaAfi << Image1 << Image2 << EntradasPropias();
    return r;
}

void VentanaEstadia::HabilitarEntradas(bool habilitar)
{
    for (QWidget *w : Entradas())
        w->setEnabled(habilitar);
}

// Expects HH:MM and looks only at the first two and last two characters: "24:10" fails on the hour
// and "23:75" on the minutes. Text that is not a number counts as 0 and passes. On failure the
// focus returns to the box.
bool VentanaEstadia::HoraEgresoEnRango(const QString &h)
{
    if (h.left(2).toInt() > 23) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"), vbOKOnly);
        Foco(txtHoraEgr);
        return false;
    }
    if (h.right(2).toInt() > 59) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59"), vbOKOnly);
        Foco(txtHoraEgr);
        return false;
    }
    return true;
}

// Only warns: it returns nothing, so the caller goes on either way. Equal moments draw the warning
// too.
void VentanaEstadia::AvisarEgresoNoPosterior()
{
    auto momento = [](CajaMascara *fecha, CajaMascara *hora) {
        // Date and hour are joined and compared as text, which gives the right order only while
        // TextoFechaSql puts the year first with fixed widths and the hour has two digits.
        return TextoFechaSql(LeerFechaHora(fecha->Text().trimmed()).date()) + hora->Text().trimmed();
    };
    if (momento(txtFecEgreso, txtHoraEgr) <= momento(txtFecIngreso, txtHoraIng))
        MsgBox(QStringLiteral("La Fecha y hora de Egreso debe ser mayor a la de Ingreso."), vbOKOnly);
}

// Empties the screen in two passes: first every text box, combo and grid by type, then the values
// that do not simply become blank. It sets neither intCodInternacion nor the mode itself, so a
// caller starting a new stay has to see to those.
void VentanaEstadia::LimpiarFormulario()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setText(QString());
    for (Combo *c : findChildren<Combo *>())
        c->setListIndex(-1);
    for (Grilla *g : findChildren<Grilla *>())
        g->Clear();
    // Comes after the general clearing, so that the hours end at 00:00, the same start as in
    // ValoresIniciales.
    txtHoraEgr->setText(QStringLiteral("00:00"));
    txtHoraIng->setText(QStringLiteral("00:00"));
    txtFecEgreso->Limpiar();
    TxtFechaAlt->Limpiar();
    txtFecIngreso->Limpiar();
    // The headings are set again once the grids have been cleared. Titles and widths are paired by
    // position, five and five here, so a new column needs an entry in both lists.
    ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion, Tipo Diag., Diag.de,Activo"),
                          QStringLiteral("800,4000,1000,1000,800"), flgDiagnosticos);
    ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion, Cod.Diag., Fecha y Hora,Cantidad,Activo, Profesional"),
                          QStringLiteral("800,3500,800,1100,900,800,1000"), flgPracRealizadas);
    ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion,Fecha Practica,Cantidad,Activo,Profesional, Pr.a Derivar"),
                          QStringLiteral("800,4000,1100,900,800,1000,1000"), flgPracSolicitadas);
    ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion, Dosis, Fecha,Hora,Activo"),
                          QStringLiteral("800,4000,1000,1000,800,800"), flgMedicamentos);
    // Forgets the stay last read, so that a later save is not compared with one no longer on
    // screen.
    leido = {};
    LimpiarPropio();
    TabPresInt->setCurrentIndex(0);
}

// Copies the screen as it stands and checks nothing, so the field checks belong before this call.
// The relationship comes from the caller, and the provider assignment from the shared working
// values rather than from a box.
void VentanaEstadia::LeerCabecera(DatosEstadia *d, const QString &parentesco) const
{
    d->red = Valores().strRedActual;
    d->prestador = Valores().strPrestadorActual;
    d->boca = Valores().strBocaActual;
    d->afiliado = Afiliado;
    d->datosAfiliado = fraAfiliado->Datos();
    d->beneficioActual = m_beneficio;
    d->parentesco = parentesco;
    d->modalidad = Codigo(cboModPrestacion);
    d->nroOrden = txtNroOrden->Text();
    d->historiaClinica = TextoEnBlancoNulo(txtHistCli->Text());
    d->tipoInternacion = Codigo(cboTipoInt);
    d->hospitalizadoPor = TextoEnBlancoNulo(cboHosp->Text());
    d->fechaIngreso = TextoCajaFecha(txtFecIngreso);
    d->horaIngreso = txtHoraIng->Text();
    d->fechaEgreso = TextoCajaFecha(txtFecEgreso);
    // Taken even when there is no discharge date, so 00:00 with an empty fechaEgreso does not mean
    // a discharge at midnight.
    d->horaEgreso = txtHoraEgr->Text();
    d->motivoEgreso = Codigo(cboMotEgreso);
    // The stay as last read travels with the new values, giving the save something to compare the
    // stored row with.
    d->leido = leido;
}

// ---------------------------------------------------------------------------
// Field checks.

bool VentanaEstadia::RevisarFechaIngreso(QDate *ingreso)
{
    // A blank date fails without a message. *ingreso is written only when the result is true, so
    // callers must not use it after false.
    if (txtFecIngreso->Vacia())
        return false;
    const QString texto = txtFecIngreso->Text();
    if (!ValidarFecha(texto)) {
        MsgBox(QStringLiteral("Fecha de Ingreso Inválida."), vbOKOnly | m_ajustes.aceptar.iconoFechaIngreso);
        Foco(txtFecIngreso);
        return false;
    }
    *ingreso = LeerFechaHora(texto).date();
    // Puts the accepted date back in the form TextoFecha writes, so the box shows the date as it
    // was understood.
    txtFecIngreso->setText(TextoFecha(*ingreso));
    return true;
}

void VentanaEstadia::txtFecIngreso_LostFocus()
{
    // The date itself is not needed here; the call is made for its message and for rewriting the
    // box.
    QDate ingreso;
    RevisarFechaIngreso(&ingreso);
}

// ---------------------------------------------------------------------------
// Save checks.

QString VentanaEstadia::ParentescoMostrado() const
{
    const QString t = TxtParentesco->Text();
    // With the setting on, "03_Hijo" has its mark at position 2 and gives "03". With the setting
    // off, or no mark in the text, -1 leads to the whole text, trimmed.
    const qsizetype guion = m_ajustes.aceptar.parentescoHastaGuion ? t.indexOf(QLatin1Char('_')) : -1;
    return guion >= 0 ? t.left(guion) : t.trimmed();
}

// Answers false only when the stored row was read and matches the screen. Missing fields, an
// unanswered lookup, a save whose outcome is still untold, a failed read and a vanished row all
// answer true, so doubt never passes for "already stored".
bool VentanaEstadia::HayCambiosSinGrabar()
{
    bool fallo = false;
    bool sinRespuesta = false;
    const QString falta = ValidarCamposObligatorios(&fallo, &sinRespuesta);
    // A header that cannot be stored as shown is never taken as stored.
    if (!falta.isEmpty()) {
        MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly | m_ajustes.iconoAvisos);
        return true;
    }
    // A failed relationship check stops here only for the kinds whose setting says so; for the
    // others the comparison goes on.
    if (sinRespuesta || (fallo && m_ajustes.aceptar.parentescoDesconocidoDetiene))
        return true;
    // An edit whose save's fate the runner still owes the clerk: the stored
    // row may be that save's, so it says nothing; his Aceptar is told it.
    if (DestinoSinDecir(m_ajustes.nombre, RegistroCabecera(false)))
        return true;
    intCodPersona = 0;
    bool cambios = true;
    PasoVentana(
        this,
        [&] {
            // Set again inside the step, so that if PasoVentana runs it more than once, an earlier
            // run's answer cannot survive a later one that stops halfway.
            cambios = true;
            auto con = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = con.get();
            p.NombreObjeto = m_ajustes.nombre;
            if (!Seleccionar(p, m_ajustes.tabla, QStringLiteral("*"), QStringLiteral("C_INTERNACION = ?"),
                             {intCodInternacion}))
                return;
            if (p.regCampos->Eof())
                return;
            // An empty benefit box is compared as "0", so that form must match what FilaComparada
            // expects for a stay without one.
            const QString beneficio = cboBeneficio->Text().isEmpty() ? QStringLiteral("0") : cboBeneficio->Text();
            p.propiedades = FilaComparada(beneficio, *p.regCampos);
            cambios = p.VerificoCampos();
        },
        m_ajustes.nombre);
    // With nothing to store, accepting and deleting are closed and a new stay is offered;
    // SinCambios then adds the kind's own part.
    if (!cambios) {
        cmdAceptar->setEnabled(false);
        CmdEliminar->setEnabled(false);
        CmdNuevo->setEnabled(true);
        SinCambios();
    }
    return cambios;
}

QString VentanaEstadia::RegistroCabecera(bool nueva) const
{
    return RegistroDeVentana(this, {nueva, intCodInternacion}, OrigenDe(nueva));
}

// Stores the stay through cuerpo, which does the kind's own writing and fills r. The window's
// state changes only after success; after a refusal the screen and key stay as they were, so the
// clerk can correct and try again.
bool VentanaEstadia::GuardarEstadia(Conexion &con, bool nueva, const DatosEstadia &d,
                                    const std::function<bool(ResultadoEstadia *)> &cuerpo)
{
    ResultadoEstadia r;
    // The grant as it is now, not as the window read it at load:
    // the one its Aceptar answers to in every mode (new, or accept).
    const int funcion = FuncionDeRegistro(m_ajustes.tabla);
    // The right is checked first, and && keeps cuerpo from running without it. RegistroCabecera is
    // worked out here, before a new stay's key replaces the old one.
    if (!EjecutarGuardado(
            con, [&] { return DerechoVigente(con, funcion, DerechoNuevo) && cuerpo(&r); }, m_ajustes.nombre,
            RegistroCabecera(nueva), EntregasGuardado(r))) {
        MostrarRechazo(r, nueva);
        return false;
    }
    // From here on the stay counts as stored: the detail tabs read this key, and later saves are
    // edits of it.
    if (nueva)
        intCodInternacion = r.clave;
    // What this save wrote is what the window now shows: its next save
    // compares with that, not with the stay as first opened.
    leido = r.leido;
    m_beneficio = r.beneficio;
    strCodParentesco = d.parentesco;
    // For a patient who was not yet stored, the person's key is known only from the save's own
    // resolution.
    if (!d.afiliado)
        intCodPersona = r.resolucion.persona;
    return true;
}

// False means the lookup itself failed, and the window's values are left alone. True means it was
// answered, and Afiliado tells whether the beneficiary exists.
bool VentanaEstadia::BuscarAfiliado(Conexion &con, const QString &parentesco)
{
    ResolucionAfiliado par;
    if (!BuscarParAfiliado(con, cboBeneficio->Text(), parentesco, &par))
        return false;
    Afiliado = par.afiliadoExistente;
    m_beneficio = Afiliado ? par.beneficio : QString();
    strCodParentesco = Afiliado ? par.parentesco : QString();
    // When no beneficiary is found, the benefit and relationship are emptied but intCodPersona
    // keeps its former value, so read it only together with Afiliado.
    if (Afiliado)
        intCodPersona = par.persona;
    return true;
}

// Counts stored rows, not those shown in the grid: main diagnoses (type 1) of admission (1) and of
// discharge (2), with at least one of each required. One of admission and none of discharge is
// refused.
bool VentanaEstadia::EgresoConDiagnosticosPrincipales(Conexion &con)
{
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = m_ajustes.nombre;
    p.strTabla = m_ajustes.tablaDiagnosticos;
    const qint32 ingreso =
        p.CantRegistrosC(QStringLiteral("c_internacion = ? AND m_tipo_diagnostico = 1 AND m_tipo_Diagno_in_eg = 1"),
                         {intCodInternacion});
    const qint32 egreso =
        p.CantRegistrosC(QStringLiteral("c_internacion = ? AND m_tipo_diagnostico = 1 AND m_tipo_Diagno_in_eg = 2"),
                         {intCodInternacion});
    if (ingreso > 0 && egreso > 0)
        return true;
    MsgBox(QStringLiteral("Para poder guardar un egreso, debe cumplir los siguientes requerimientos:\r\n"
                          "Completar un Diagnostico Principal de Ingreso\r\n"
                          "Completar un Diagnostico Principal de Engreso"),
           vbOKOnly | vbInformation);
    // A refusal also blanks the discharge boxes, so the screen goes back to a stay still open.
    // Header data read before this call would still hold the old discharge.
    txtFecEgreso->Limpiar();
    txtHoraEgr->setText(QStringLiteral("00:00"));
    cboMotEgreso->setListIndex(-1);
    return false;
}

bool VentanaEstadia::GuardarEliminar()
{
    // Copied before the confirmation, so that the question, the record name and the deletion all
    // refer to the same stay.
    const qint64 clave = intCodInternacion;
    const QString registro = RegistroDeBorrado(this, m_ajustes.tabla, {QStringLiteral("Eliminar"), clave});
    // The same record name serves here and in EjecutarGuardado below; the two must stay equal for
    // a deletion to be recognised as the one asked about.
    if (!ConfirmarBorrado(strConexion, m_ajustes.nombre, registro, [&] {
            return ConfirmarEliminacion(QStringLiteral(" la Internación de "), CboApeNom->Text()) == vbYes;
        })) {
        // Not confirmed: the buttons are opened again and nothing has been touched in the stay.
        cmdAceptar->setEnabled(true);
        CmdNuevo->setEnabled(true);
        EliminacionCancelada();
        return false;
    }
    auto con = AbrirConexion(strConexion);
    ResultadoEstadia r;
    const int funcion = FuncionDeRegistro(m_ajustes.tabla);
    // Needs the delete right as it stands now, not as it was at load; without it EliminarGuardada
    // is not run.
    const bool ok = EjecutarGuardado(
        *con, [&] { return DerechoVigente(*con, funcion, DerechoEliminar) && EliminarGuardada(*con, clave, &r); },
        m_ajustes.nombre, registro);
    // Lets the connection go before any message box, so that it is not held while the clerk reads.
    con.reset();
    const bool desaparecida = r.rechazo == RechazoEstadia::Desaparecida;
    // Any other failure keeps the stay on screen. A stay that someone else has already removed
    // goes on as if deleted here, after its message.
    if (!ok && !desaparecida)
        return false;
    // Gone either way: the window has nothing left to show.
    if (desaparecida)
        MostrarRechazo(r, false);
    EliminacionHecha();
    return true;
}

QString TextoFechasFueraEstadia(const FechasFueraEstadia &f)
{
    return TextoFechasDetalle(int(f.detalle), f.fueraDelRango, QStringLiteral("PRACTICAS REALIZADAS"));
}

// Turns the reason left by a save or deletion into its message. nueva chooses the wording for a
// repeated stay and decides whether the search is opened again; a deletion passes false.
void VentanaEstadia::MostrarRechazo(const ResultadoEstadia &r, bool nueva)
{
    switch (r.rechazo) {
    case RechazoEstadia::Abierta:
        MsgBox(QStringLiteral("Ya existe una Internación para ese Paciente que todavia no ha Egresado."), vbOKOnly);
        break;
    case RechazoEstadia::Anterior:
        MsgBox(m_ajustes.aceptar.textoAnterior, vbOKOnly | vbInformation, QStringLiteral("FECHA INVALIDA"));
        break;
    case RechazoEstadia::Misma:
        MsgBox(nueva ? m_ajustes.aceptar.textoMismaNueva : QStringLiteral("Ya existe una Internación con estos datos"),
               vbOKOnly);
        break;
    case RechazoEstadia::Superpuesta:
        MsgBox(QStringLiteral("Ya Existe Otra Internación de Psiquiatría de ese Afiliado con Fecha de Ingreso "),
               vbOKOnly);
        break;
    case RechazoEstadia::Area:
        MsgBox(QStringLiteral("La Fecha de Ingreso No coincide con ninguna de las areas de Internación."), vbOKOnly);
        break;
    case RechazoEstadia::Orden:
        // The order number is the one refusal that sends the focus to its box.
        MsgBox(MensajeNroOrden(), vbOKOnly | vbInformation, QStringLiteral("Validacion de Datos"));
        Foco(txtNroOrden);
        break;
    case RechazoEstadia::Fechas:
        MsgBox(TextoFechasFueraEstadia(r.fechasFuera), vbOKOnly | vbInformation, QStringLiteral("FECHAS INVALIDAS"));
        break;
    case RechazoEstadia::Desaparecida: MsgBox(MensajeRegistroEliminado(), vbOKOnly | vbInformation); break;
    case RechazoEstadia::Modificada: MsgBox(MensajeRegistroModificado(), vbOKOnly | vbInformation); break;
    case RechazoEstadia::Resolucion: MsgBox(r.resolucion.rechazo, vbOKOnly); break;
    // No reason given means no message here, so a save that failed some other way passes through
    // in silence.
    case RechazoEstadia::Ninguno: break;
    }
    // A new stay refused for another stay of the patient lets the
    // beneficiary be searched again.
    if (nueva && (r.rechazo == RechazoEstadia::Abierta || r.rechazo == RechazoEstadia::Anterior ||
                  r.rechazo == RechazoEstadia::Misma || r.rechazo == RechazoEstadia::Superpuesta))
        CmdBusca1->setEnabled(true);
}

// ---------------------------------------------------------------------------
// The bounds the medication editor reads.

QDateTime VentanaEstadia::InicioPadre() const
{
    // Invalid while the admission date is missing or wrong, so readers must test it before
    // comparing.
    return Momento(txtFecIngreso, txtHoraIng);
}

QDateTime VentanaEstadia::FinPadre() const
{
    // Also invalid for a stay not yet discharged, which leaves the end open; 00:00 in the hour box
    // does not make a bound on its own.
    return Momento(txtFecEgreso, txtHoraEgr);
}

// Registers one rule for each way in, the list and the general search, so both treat the window
// alike. The window registered under nombre must derive from VentanaEstadia, because the casts
// below are not checked at run time.
void RegistrarTraspasoEstadia(const QString &nombre)
{
    for (OrigenTraspaso origen : {OrigenTraspaso::Lista, OrigenTraspaso::BusquedaGeneral}) {
        ReglaTraspaso r = ReglaEstandar(nombre, origen);
        // A non-zero key is what tells that the window is busy with a stored stay.
        r.MuestraRegistro = [](VentanaMdi &v) { return static_cast<VentanaEstadia &>(v).intCodInternacion != 0; };
        r.Nuevo = [](VentanaMdi &v) { static_cast<VentanaEstadia &>(v).CmdNuevo_Click(); };
        RegistrarTraspaso(r);
    }
}

} // namespace vrd

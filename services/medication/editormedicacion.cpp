/*
 * Edits one medication entry, a monodrug or a medicine, for three kinds of record window whose
 * differences are held in the settings from AjustesDe. AbrirEditorMedicacionEn loads the editor,
 * sets its parent and passes the mode; for an edit, the stored row fills the boxes and is kept for
 * the save. Searches fill the lists, whose handlers lock one part while the other has text. Accept
 * checks fields, dates and drug before Guardar writes in a transaction. m_claves and m_potencias
 * run parallel to the presentation and concentration lists, so each must change together with its
 * list.
 */
#include "services/medication/editormedicacion.h"
#include "core/ui/registroventana.h"
#include "services/medication/frmmedicamentosbusqueda.h"
#include "services/shared/armadocontroles.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/egresopsi.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "security/permisos.h"
#include "services/shared/funcionregistro.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace vrd {

namespace {

constexpr qint64 vbTextoBoton = 0x80000012;
const QString kEditar = QStringLiteral("Editar");
const QString kNuevo = QStringLiteral("Nuevo");
const QString kSeleccionIncorrecta = QStringLiteral("SELECCIÓN INCORRECTA");
const QString kValidacionFechas = QStringLiteral("Validacion de Fechas");

// Takes the blanks off both ends of a column's text, so that list items can be compared exactly,
// as CargarEntrada does when it looks for the stored name in CboNombre.
QString Recortar(const Valor &v)
{
    return v.Texto().trimmed();
}

} // namespace

// A field that a case does not set keeps the default from the structure's declaration, so a new
// field needs a default that suits the cases that leave it out. Some texts are the tail of a
// sentence: faltaDosis follows "Debe completar ", which gives "Debe completar la Cantidad".
AjustesEditorMedicacion AjustesDe(VarianteMedicacion variante)
{
    AjustesEditorMedicacion a;
    a.variante = variante;
    switch (variante) {
    case VarianteMedicacion::Internacion:
        a.nombre = QStringLiteral("frmPrestacionesIntMedic");
        a.caption = QStringLiteral("Medicamentos en Internación");
        a.etiquetaDosis = QStringLiteral("Cantidad:");
        a.faltaDosis = QStringLiteral("la Cantidad");
        a.fechaInvalida = QStringLiteral("Fecha Inválida.");
        a.menorQueInicio = QStringLiteral("la Fecha de Práctica no Puede ser menor a la de Ingreso de la Internación.");
        a.mayorQueFin = QStringLiteral("la Fecha de Práctica no Puede ser Mayor a la de Egreso de la Internación.");
        a.yaExiste = QStringLiteral("Ya existe la Monodroga o el Medicamento");
        a.yaSeCargo = QStringLiteral("Ya se cargo ");
        a.conEsosDatos = QStringLiteral(" con esos datos ");
        a.padreNoExiste = QStringLiteral("La Internación seleccionada ya no existe.");
        break;
    case VarianteMedicacion::InternacionPsi:
        a.nombre = QStringLiteral("frmPsiquiatriaIntMedic");
        a.caption = QStringLiteral("Medicamentos en Internación de Psiquiatría");
        a.ancho = 8220;
        a.etiquetaDosis = QStringLiteral("Dosis (mg):");
        a.faltaDosis = QStringLiteral("la Dosis");
        a.veinticuatroEsCero = true;
        // Compares the date with the parent's limits already on leaving its box. Without it the
        // limits are checked only on Accept, which checks them for every variant.
        a.limitesAlSalirFecha = true;
        a.habilitaEgresoPsi = true;
        a.listaTrasBuscarNombre = true;
        a.fechaInvalida = QStringLiteral("Fecha de Inválida.");
        a.menorQueInicio =
            QStringLiteral("la Fecha de Suministro de Monodroga no Puede ser menor a la de Ingreso de la Internación.");
        a.mayorQueFin =
            QStringLiteral("la Fecha y hora del Medicamento no Puede ser mayor a la de Egreso de la Internación.");
        a.iconoLimites = vbInformation;
        a.salirMayorQueFin = QStringLiteral("La Fecha de medicacion no puede ser mayor a la Fecha de Egreso ");
        a.salirMenorQueInicio = QStringLiteral("La Fecha de medicacion no puede ser menor  a la Fecha de Atención ");
        a.iconoNoExiste = vbInformation;
        a.yaExiste = QStringLiteral("Ya existe la Monodroga");
        a.iconoYaExiste = vbInformation;
        a.yaSeCargo = QStringLiteral("Ya se cargo");
        a.conEsosDatos = QStringLiteral(" con esos datos ");
        a.padreNoExiste = QStringLiteral("La Internación seleccionada ya no existe.");
        break;
    case VarianteMedicacion::AmbulatorioPsi:
        a.nombre = QStringLiteral("frmPsiquiatriaAmbMedic");
        a.caption = QStringLiteral("Medicamentos en Ambulatorio");
        a.botonMinimizar = true;
        a.etiquetaDosis = QStringLiteral("Dosis (mg):");
        a.faltaDosis = QStringLiteral("La dosis");
        a.presentacionObligatoria = true;
        a.veinticuatroEsCero = true;
        // The limits are compared by day, without the hour. With a start on 10/05 at 14:30, a
        // medication on 10/05 at 08:00 is admitted here, while the variants that compare the hour
        // as well refuse it.
        a.soloDias = true;
        a.limitesAlSalirFecha = true;
        // Only a date after the end is emptied on Accept; one before the start stays in the box to
        // be corrected.
        a.limpiarFechaFueraDeFin = true;
        a.descripcionTrasPresentacionVacia = true;
        a.listaTrasBuscarNombre = true;
        a.fechaInvalida = QStringLiteral("Fecha Inválida.");
        a.menorQueInicio =
            QStringLiteral("la Fecha de Suministro de Monodroga no Puede ser menor a la de Ingreso del ambulatorio.");
        a.mayorQueFin = QStringLiteral("La fecha de Medicacion no puede ser mayor a la fecha de Finalizacion!");
        a.iconoLimites = vbInformation;
        a.salirMenorQueInicio = QStringLiteral("La Fecha del medicamento no puede ser menor a la Fecha de Ingreso ");
        a.salirMayorQueFin = QStringLiteral("La Fecha del medicamento no puede ser mayor a la Fecha de Egreso");
        a.yaExiste = QStringLiteral("Ya existe la Monodroga");
        a.yaSeCargo = QStringLiteral("Ya se cargo");
        a.conEsosDatos = QStringLiteral("con esos datos ");
        a.padreNoExiste = QStringLiteral("El Ambulatorio seleccionado ya no existe.");
        break;
    }
    return a;
}

EditorMedicacion::EditorMedicacion(const AjustesEditorMedicacion &ajustes) : m_ajustes(ajustes)
{
    setObjectName(ajustes.nombre);
    setCaption(ajustes.caption);
    setBorde(ajustes.botonMinimizar ? Borde::Fijo : Borde::Dialogo);
    // The settings are stored before the controls are built, because the dose label takes its text
    // from m_ajustes.
    ArmarControles();
}

namespace {

QLabel *EtiquetaResaltada(const QString &texto, const QString &nombre, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    FijarColorTexto(l, vbResaltado);
    return l;
}

Combo *ComboAncho(const QString &nombre, QWidget *padre, Combo::Estilo estilo)
{
    auto *c = new Combo(padre, estilo);
    c->setObjectName(nombre);
    c->setMinimumWidth(Px(2400));
    return c;
}

// The number is the one CmdBusca_Click receives: 0 searches by code, 1 by description and 2 by the
// medicine's name. It also ends the object's name, as in CmdBusca1.
QToolButton *BotonBuscar(int i, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(QStringLiteral("CmdBusca%1").arg(i));
    b->setAutoRaise(true);
    // Reached by Tab and pressed with Space: the keyboard alone can search.
    b->setFocusPolicy(Qt::TabFocus);
    b->setText(QStringLiteral("Buscar"));
    b->setToolTip(QStringLiteral("Buscar Contacto"));
    return b;
}

} // namespace

// The three groups and the buttons come first because the layout, the tab chain and the
// connections use their pointers. The signals are connected last, when every control their
// handlers touch exists.
void EditorMedicacion::ArmarControles()
{
    ArmarMonodroga();
    ArmarMedicamento();
    ArmarMuestra();
    QHBoxLayout *botones = ArmarBotones();
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Frame2);
    capa->addWidget(frmedicamentos);
    capa->addWidget(fraMuestra);
    capa->addLayout(botones);
    capa->addStretch(1);

    // Tab follows the fields as the window shows them, each search button
    // right after the box it searches.
    QWidget *orden[] = {CboDescripcion, CmdBusca[1], CboForma,        CboConcentracion, CboTipUnidad,
                        CboNombre,      CmdBusca[2], CboPresentacion, TxtCantidad,      txtFecha2,
                        txtHora,        cmdAceptar,  cmdCancelar};
    // Qt links the tab order one pair at a time, so the loop starts at 1 and joins each control to
    // the one before it: thirteen controls, twelve links.
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    ConectarControles();
}

void EditorMedicacion::ArmarMonodroga()
{
    Frame2 = new QGroupBox(QStringLiteral(" Monodroga "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    CboDescripcion = ComboAncho(QStringLiteral("CboDescripcion"), Frame2, Combo::Estilo::Editable);
    CboConcentracion = ComboAncho(QStringLiteral("CboConcentracion"), Frame2, Combo::Estilo::Lista);
    CboForma = ComboAncho(QStringLiteral("CboForma"), Frame2, Combo::Estilo::Lista);
    CboTipUnidad = ComboAncho(QStringLiteral("CboTipUnidad"), Frame2, Combo::Estilo::Lista);
    cboCodigo = ComboAncho(QStringLiteral("cboCodigo"), Frame2, Combo::Estilo::Editable);
    Label1 = EtiquetaResaltada(QStringLiteral("Descripción:"), QStringLiteral("Label1"), Frame2);
    Label6 = EtiquetaResaltada(QStringLiteral("Concentración:"), QStringLiteral("Label6"), Frame2);
    Label5 = EtiquetaResaltada(QStringLiteral("Forma:"), QStringLiteral("Label5"), Frame2);
    Label7 = EtiquetaResaltada(QStringLiteral("Tipo Unidad:"), QStringLiteral("Label7"), Frame2);
    Label2 = EtiquetaResaltada(QStringLiteral("Código:"), QStringLiteral("Label2"), Frame2);
    // Only buttons 0 and 1 belong to this group; number 2 is made in ArmarMedicamento.
    // ConectarControles goes through all three, so both methods must have run before it.
    for (int i = 0; i < 2; ++i)
        CmdBusca[i] = BotonBuscar(i, Frame2);
    // The search by code is kept for the opener's use; the user searches by description.
    cboCodigo->setVisible(false);
    Label2->setVisible(false);
    CmdBusca[0]->setVisible(false);
    auto *gm = new QGridLayout(Frame2);
    gm->addWidget(Label1, 0, 0);
    gm->addWidget(CboDescripcion, 0, 1, 1, 3);
    gm->addWidget(CmdBusca[1], 0, 4);
    gm->addWidget(Label5, 1, 0);
    gm->addWidget(CboForma, 1, 1);
    gm->addWidget(Label6, 1, 2);
    gm->addWidget(CboConcentracion, 1, 3);
    gm->addWidget(Label7, 2, 0);
    gm->addWidget(CboTipUnidad, 2, 1);
    gm->setColumnStretch(1, 1);
    gm->setColumnStretch(3, 1);
}

void EditorMedicacion::ArmarMedicamento()
{
    frmedicamentos = new QGroupBox(QStringLiteral("Medicamento"), this);
    frmedicamentos->setObjectName(QStringLiteral("frmedicamentos"));
    CboNombre = ComboAncho(QStringLiteral("CboNombre"), frmedicamentos, Combo::Estilo::Editable);
    CboPresentacion = ComboAncho(QStringLiteral("CboPresentacion"), frmedicamentos, Combo::Estilo::Lista);
    laber3 = EtiquetaResaltada(QStringLiteral("Nombre:"), QStringLiteral("laber3"), frmedicamentos);
    Label4 = EtiquetaResaltada(QStringLiteral("Presentacion:"), QStringLiteral("Label4"), frmedicamentos);
    CmdBusca[2] = BotonBuscar(2, frmedicamentos);
    auto *gd = new QGridLayout(frmedicamentos);
    gd->addWidget(laber3, 0, 0);
    gd->addWidget(CboNombre, 0, 1);
    gd->addWidget(CmdBusca[2], 0, 2);
    gd->addWidget(Label4, 1, 0);
    gd->addWidget(CboPresentacion, 1, 1);
    gd->setColumnStretch(1, 1);
}

// The dose, the date and the hour.
void EditorMedicacion::ArmarMuestra()
{
    fraMuestra = new QGroupBox(this);
    fraMuestra->setObjectName(QStringLiteral("fraMuestra"));
    lblCantidad = EtiquetaResaltada(m_ajustes.etiquetaDosis, QStringLiteral("lblCantidad"), fraMuestra);
    TxtCantidad = new CajaTexto(fraMuestra);
    TxtCantidad->setObjectName(QStringLiteral("TxtCantidad"));
    // The longest text the pattern below admits has six characters, such as 125.50, so the pattern
    // and not this length sets the limit. The pattern also lets a lone point or an unfinished
    // "125." through, since it judges text while it is being typed; Accept decides with
    // NormalizarDosis.
    TxtCantidad->setMaxLength(8);
    // Up to three whole digits and two decimals, wherever the caret stands
    // and however the text arrives.
    TxtCantidad->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,3}(\\.\\d{0,2})?$")), TxtCantidad));
    txtFecha2 = CajaMascara::Fecha(fraMuestra);
    txtFecha2->setObjectName(QStringLiteral("txtFecha2"));
    FiltrarTecla(txtFecha2, kTeclaNumeros)->setAdemasAlPegar(txtFecha2->Separadores());
    ImageFechaAfi = new QToolButton(fraMuestra);
    ImageFechaAfi->setObjectName(QStringLiteral("ImageFechaAfi"));
    ImageFechaAfi->setAutoRaise(true);
    // Without a focus policy the click itself does not take the focus from the date box, so it
    // does not set off the check made on leaving that box.
    ImageFechaAfi->setFocusPolicy(Qt::NoFocus);
    ImageFechaAfi->setText(QStringLiteral("…"));
    txtHora = CajaMascara::Hora(fraMuestra);
    txtHora->setObjectName(QStringLiteral("txtHora"));
    FiltrarTecla(txtHora, kTeclaHora);
    // The sample is one character longer than a date, and both boxes take their width from it, so
    // date and hour look alike.
    for (CajaMascara *c : {txtFecha2, txtHora})
        AnchoSegunMuestra(c, QStringLiteral("00/00/00000"), Px(240));
    auto *fm = new QHBoxLayout(fraMuestra);
    fm->addWidget(lblCantidad);
    fm->addWidget(TxtCantidad);
    fm->addSpacing(Px(300));
    fm->addWidget(EtiquetaResaltada(QStringLiteral("Fecha:"), QStringLiteral("lblFecha"), fraMuestra));
    fm->addWidget(txtFecha2);
    fm->addWidget(ImageFechaAfi);
    fm->addSpacing(Px(300));
    fm->addWidget(EtiquetaResaltada(QStringLiteral("Hora:"), QStringLiteral("lblHora"), fraMuestra));
    fm->addWidget(txtHora);
    fm->addStretch(1);
}

QHBoxLayout *EditorMedicacion::ArmarBotones()
{
    cmdAceptar = BotonArmado(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"), this);
    cmdCancelar = BotonArmado(QStringLiteral("&Cerrar"), QStringLiteral("cmdCancelar"), this);
    for (QPushButton *b : {cmdAceptar, cmdCancelar})
        b->setMinimumSize(Px(1245), Px(345));
    setBotonPorDefecto(cmdAceptar);
    setBotonCancelar(cmdCancelar);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    return botones;
}

void EditorMedicacion::ConectarControles()
{
    for (int i = 0; i < 3; ++i)
        connect(CmdBusca[i], &QToolButton::clicked, this, [this, i] { CmdBusca_Click(i); });
    connect(CboDescripcion, &Combo::Click, this, [this] { CboDescripcion_Click(); });
    connect(CboDescripcion, &Combo::Change, this, [this] { CboDescripcion_Change(); });
    // Qt emits activated only when the user picks an item, not when code sets the index. That is
    // how elegida tells the clerk's choice from one made by loading an entry or by a list with a
    // single item. The positions are those EntradaEnPantalla reads: 0 concentration, 1 form, 2
    // unit type.
    for (int i = 0; i < 3; ++i)
        connect(ListasClasificacion()[i], &QComboBox::activated, this,
                [this, i] { m_clasificacion[i].elegida = true; });
    connect(CboNombre, &Combo::Click, this, [this] { CboNombre_Click(); });
    connect(CboNombre, &Combo::Change, this, [this] { CboNombre_Change(); });
    connect(CboPresentacion, &Combo::Click, this, [this] { CboPresentacion_Change(); });
    connect(cboCodigo, &Combo::Change, this, [this] { cboCodigo_Change(); });
    connect(cboCodigo, &Combo::Click, this, [this] {
        // The two lists are matched by position. An index beyond the description list is ignored,
        // while -1 passes the test and removes the selection there as well.
        if (cboCodigo->ListIndex() < CboDescripcion->ListCount())
            CboDescripcion->setListIndex(cboCodigo->ListIndex());
        cboCodigo_Change();
    });
    connect(txtFecha2, &CajaMascara::LostFocus, this, [this] { txtFecha2_LostFocus(); });
    connect(txtHora, &CajaMascara::LostFocus, this, [this] { txtHora_LostFocus(); });
    connect(ImageFechaAfi, &QToolButton::clicked, this, [this] { ElegirFechaEn(txtFecha2); });
    BotonDeCampo(ImageFechaAfi, {txtFecha2});
    // Enter in the monodrug's description or the medicine's name searches
    // what was typed there; Aceptar stays the default button elsewhere.
    LupaDeCampo(CmdBusca[1], {CboDescripcion});
    LupaDeCampo(CmdBusca[2], {CboNombre});
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
}

// Has to run before Recibir: loading an entry opens its connection with strConexion and reports
// its steps under NombreObjeto.
void EditorMedicacion::AlCargar()
{
    NombreObjeto = m_ajustes.nombre;
    Centrar(m_ajustes.ancho, 5755, 420 + 420 + 320);
    strConexion = CadenaConexion();
}

// Tells the record window whether anything was saved since Recibir and then lets go of it, so a
// second call returns at once. Clearing padre beforehand is also how Recibir closes an editor
// whose entry could not be loaded without notifying the record window.
void EditorMedicacion::AlDescargar()
{
    if (!padre)
        return; // it never opened for a record window
    // Every way of closing gives the record window back the same way.
    if (m_ajustes.habilitaEgresoPsi)
        HabilitarEgresoPsi();
    if (padre)
        padre->AlCerrarMedicacion(m_huboGuardado);
    padre = nullptr;
}

// Forgets earlier saves and takes the mode; a new entry needs nothing more. For an edit, cargada
// starts as false and only a complete load sets it, so a step that breaks off inside PasoVentana
// counts as not loaded and closes the editor.
void EditorMedicacion::Recibir(const QString &accion, const FilaMedicacion &fila)
{
    m_huboGuardado = false;
    strAccion = accion;
    if (accion != kEditar)
        return;
    bool cargada = false;
    PasoVentana(
        this, [&] { cargada = CargarEntrada(fila.medicacion); }, NombreObjeto);
    if (!cargada) {
        padre = nullptr; // nothing was opened for the record window
        Unload();
    }
}

// The order is fixed: Cargar prepares the window, padre is set next, and Recibir comes after both
// because CargarEntrada limits its query by the parent's key. A failed load unloads the editor
// inside Recibir, so before showing it the guarded pointer is tested for a destroyed object and
// then for a closed window. Returns true only when the window was shown; a null parent or a mode
// other than the two known ones is refused at the start.
bool AbrirEditorMedicacionEn(EditorMedicacion &editor, const QString &modo, PadreMedicacion *padre, qint32 clave)
{
    if (!padre || (modo != kNuevo && modo != kEditar))
        return false;
    QPointer<EditorMedicacion> e = &editor;
    if (!editor.Cargar())
        return false;
    editor.padre = padre;
    editor.Recibir(modo, FilaMedicacion{clave});
    return e && !e->Cerrada() && e->Show(padre->VentanaPadre());
}

// Reads the entry through the variant's link table and also asks for the parent's key, so an entry
// that belongs to another record is not found. The outer joins keep the row although only one of
// the two kinds, monodrug or medicine, has a name to give. The lists are then filled through the
// same searches the user has, and the stored values are chosen in them. Returns false when the
// query fails or the row is gone.
bool EditorMedicacion::CargarEntrada(qint32 clave)
{
    auto con = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = con.get();
    const EnlaceMedicacion enlace = EnlaceDe(m_ajustes.variante);
    if (!Seleccionar(p,
                     QStringLiteral("MEDICACION AS M INNER JOIN ") + enlace.tabla +
                         QStringLiteral(" AS MI ON MI.C_MEDICACION = M.C_MEDICACION "
                                        "LEFT JOIN MONODROGA AS MO ON MO.C_MONODROGA = M.C_MONODROGA "
                                        "LEFT JOIN MEDICAMENTOS AS MD ON MD.ni_codpresta = M.NI_CODPRESTA "
                                        "AND MD.vch_codprestacion = M.VCH_CODPRESTACION"),
                     QStringLiteral("M.N_TIPOMEDICACION, M.C_MONODROGA, M.NI_CODPRESTA, M.VCH_CODPRESTACION, "
                                    "M.Q_DOSIS, M.F_FECHA_MEDICACION, M.D_HORA_MEDICACION, M.D_POTENCIAS, "
                                    "M.c_unidad_potencia_med, M.c_forma_med, M.c_tipo_unidad_med, MO.DESCRIPCION, "
                                    "MD.vch_nombre, MD.vch_presentacion"),
                     QStringLiteral("M.C_MEDICACION = ? AND MI.") + enlace.columnaPadre + QStringLiteral(" = ?"),
                     {clave, padre->ClavePadre()}))
        return false;
    const Recordset &rs = *p.regCampos;
    if (rs.Eof()) {
        MsgBox(QStringLiteral("La medicación seleccionada ya no existe."), vbOKOnly | vbInformation);
        return false;
    }
    const Recordset fila = rs; // the lookups below reuse the gateway's connection
    con.reset();
    // The shown columns as they were read. Guardar passes them to ActualizarMedicacion, whose
    // answer can be that the row was modified meanwhile.
    m_leida = RegistroLeido::De(fila, ColumnasMedicacionMostradas());
    EntradaMedicacion previa;
    // Type 1 is a medicine; any other value is treated as a monodrug.
    previa.medicamento = fila.Fields(0).Entero() == 1;
    previa.monodroga = qint32(fila.Fields(1).Entero());
    previa.codPresta = qint32(fila.Fields(2).Entero());
    previa.codPrestacion = fila.Fields(3).Texto();
    previa.dosis = fila.Fields(4).Texto();
    previa.fecha = fila.Fields(5).Fecha();
    // Keeps hours and minutes only, so 08:30:00 becomes 08:30, the five characters that the checks
    // of the hour box require.
    previa.hora = fila.Fields(6).Texto().left(5);
    if (!previa.medicamento) {
        // A null column stays without a value and does not become 0: EntradaEnPantalla puts these
        // values back when the clerk leaves a list untouched, and a 0 would then be written where
        // nothing was stored.
        auto entero = [&](int i) {
            return fila.Fields(i).IsNull() ? std::nullopt : std::optional<qint32>(qint32(fila.Fields(i).Entero()));
        };
        previa.potencia = fila.Fields(7).IsNull() ? std::nullopt : std::optional<QString>(fila.Fields(7).Texto());
        previa.unidadPotencia = entero(8);
        previa.forma = entero(9);
        previa.tipoUnidad = entero(10);
    }
    m_previa = previa;
    CodMedicacion = clave;
    FechaSuministro = TextoFechaSql(previa.fecha);
    HoraSuministro = previa.hora;
    if (previa.medicamento) {
        IntCodPresta = previa.codPresta;
        StrCodPrestacion = previa.codPrestacion;
        const QString nombre = Recortar(fila.Fields(12));
        CboNombre->setText(nombre);
        // This searches by the beginning of the name, so a stored "ABC" also brings "ABC FORTE".
        // The loop below therefore looks for the exact name. Choosing it has to run
        // CboNombre_Click, which fills the presentations and m_claves for the search that follows.
        ArmarComboMedicamentos(2);
        for (int i = 0; i < CboNombre->ListCount(); ++i)
            if (CboNombre->List(i) == nombre) {
                CboNombre->setListIndex(i);
                break;
            }
        int elegida = -1;
        for (int i = 0; i < m_claves.size(); ++i)
            if (m_claves[i].first == previa.codPresta && m_claves[i].second == previa.codPrestacion)
                elegida = i;
        if (elegida < 0 && CboNombre->ListIndex() >= 0) {
            // A presentation no longer offered for new entries stays the entry's own.
            CboPresentacion->AddItem(Recortar(fila.Fields(13)));
            // Added in the same step as the list item, so that both keep the same position; Accept
            // finds the key by the item's index.
            m_claves << qMakePair(previa.codPresta, previa.codPrestacion);
            elegida = CboPresentacion->NewIndex();
        }
        if (elegida >= 0)
            CboPresentacion->setListIndex(elegida);
    } else {
        intCodigo = QString::number(previa.monodroga);
        const QString descripcion = Recortar(fila.Fields(11));
        CboDescripcion->Clear();
        // The code stands in for a missing description, because an empty text would count as no
        // monodrug in CboDescripcion_Change and on Accept.
        CboDescripcion->AddItem(descripcion.isEmpty() ? intCodigo : descripcion);
        // The key must be on the item before it is chosen: the click handler reads it from there
        // to load the forms, concentrations and units.
        CboDescripcion->setItemData(CboDescripcion->NewIndex(), previa.monodroga);
        CboDescripcion->setListIndex(0);
        const QString potencia = fila.Fields(7).Texto().trimmed();
        const qint64 unidad = fila.Fields(8).Entero();
        int conc = -1;
        // Power and unit must both match. The item's data holds only the unit, which "250 - mg"
        // and "500 - mg" share, so the power is compared through m_potencias at the same position.
        for (int i = 0; i < m_potencias.size() && conc < 0; ++i)
            if (m_potencias[i] == potencia && CboConcentracion->ItemData(i) == unidad)
                conc = i;
        if (conc >= 0)
            CboConcentracion->setListIndex(conc);
        // Chooses the first item that carries the code; a form can be repeated, since the list has
        // one item for each presentation. If none matches, the list keeps the selection it had.
        auto elegirPorDato = [](Combo *c, qint64 dato) {
            for (int i = 0; i < c->ListCount(); ++i)
                if (c->ItemData(i) == dato) {
                    c->setListIndex(i);
                    return;
                }
        };
        elegirPorDato(CboForma, fila.Fields(9).Entero());
        elegirPorDato(CboTipUnidad, fila.Fields(10).Entero());
        // Taken after the selections above, so it records what the loading left chosen.
        // EntradaEnPantalla compares against it to know whether a list was really changed.
        for (int i = 0; i < 3; ++i)
            m_clasificacion[i] = {ListasClasificacion()[i]->ListIndex(), false};
    }
    TxtCantidad->setText(previa.dosis);
    txtFecha2->setText(TextoFecha(previa.fecha));
    txtHora->setText(previa.hora);
    return true;
}

void EditorMedicacion::ColorEtiquetas(const QList<QLabel *> &etiquetas, bool habilitadas)
{
    for (QLabel *l : etiquetas)
        FijarColorTexto(l, habilitadas ? vbResaltado : vbTextoBoton);
}

// ---------------------------------------------------------------------------
// Lookups.

void EditorMedicacion::ArmarCombo(int Index)
{
    // Index 0 searches by code and any other by description; both fill CboDescripcion, with each
    // monodrug's key as the item's data. A single match is chosen at once, without opening the
    // list.
    PasoVentana(
        this,
        [&] {
            auto con = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = con.get();
            const bool porCodigo = Index == 0;
            const QString texto = porCodigo ? cboCodigo->Text() : CboDescripcion->Text();
            // A code's beginning typed in digits is read as ranges of the key.
            QVariantList valores;
            QString condicion =
                porCodigo ? CondicionComienzoNumero(QStringLiteral("C_MONODROGA"), texto, &valores) : QString();
            // No ranges came back for this text, or the search is by description. The comparison
            // is then by the beginning of the text, with the code converted to characters, and the
            // values are replaced to fit the new condition.
            if (condicion.isEmpty()) {
                condicion = CondicionLike(porCodigo ? QStringLiteral("CAST(C_MONODROGA AS CHAR)")
                                                    : QStringLiteral("DESCRIPCION"));
                valores = {PatronComienzo(texto)};
            }
            if (!Seleccionar(p, QStringLiteral("MONODROGA"), QStringLiteral("C_MONODROGA, DESCRIPCION"), condicion,
                             valores, porCodigo ? QStringLiteral("C_MONODROGA") : QStringLiteral("DESCRIPCION")))
                return;
            Recordset &rs = *p.regCampos;
            // Without a match the description is left empty, and running its change rule enables
            // the medicine part again.
            if (rs.Eof()) {
                CboDescripcion->Clear();
                CboDescripcion_Change();
                return;
            }
            CboDescripcion->Clear();
            for (; !rs.Eof(); rs.MoveNext()) {
                CboDescripcion->AddItem(Recortar(rs.Fields(1)));
                CboDescripcion->setItemData(CboDescripcion->NewIndex(), qint32(rs.Fields(0).Entero()));
            }
            if (!texto.isEmpty())
                CboDescripcion->setText(texto);
            if (CboDescripcion->ListCount() == 1)
                CboDescripcion->setListIndex(0);
        },
        NombreObjeto);
}

// Fills the form, concentration and unit lists from one ordered read, after emptying the medicine
// part. The order starts with the presentation's two key columns, so the rows of one presentation
// come together and only the first of them counts: a presentation contained in three medicines
// gives three rows and one form. When the monodrug has a single presentation, its values are
// chosen at once.
void EditorMedicacion::ArmaComboForm_Conc_Unid(qint32 Monodroga)
{
    PasoVentana(
        this,
        [&] {
            CboNombre->Clear();
            CboPresentacion->Clear();
            m_claves.clear();
            auto con = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = con.get();
            // One read: every presentation of the monodrug with its form, and the
            // units of the medicines that contain it (none: the presentation
            // still gives its form).
            if (!Seleccionar(
                    p,
                    QStringLiteral(
                        "NMT_MED_MONODROGA AS NMM INNER JOIN NMT_FORMA_MED AS FOM ON FOM.C_FORMA_MED = NMM.C_FORMA_MED "
                        "LEFT JOIN (NMT_MEDICAMENTOSXMONODROGA AS MXM "
                        "INNER JOIN MEDICAMENTOS AS MDT ON MDT.ni_codpresta = MXM.NI_CODPRESTA_MED "
                        "AND MDT.vch_codprestacion = MXM.VCH_CODPRESTACION_MED "
                        "INNER JOIN NMT_UNIDAD_POTENCIA_MED AS UPM ON UPM.C_UNIDAD_POTENCIA_MED = MDT.c_unidad_potencia_med "
                        "INNER JOIN NMT_TIPO_UNIDAD_MED AS TUM ON TUM.C_TIPO_UNIDAD_MED = MDT.c_tipo_unidad_med) "
                        "ON MXM.NI_CODPRESTA_MONO = NMM.NI_CODPRESTA AND MXM.VCH_CODPRESTACION_MONO = NMM.VCH_CODPRESTACION"),
                    QStringLiteral("FOM.D_FORMA_MED, NMM.C_FORMA_MED, NMM.D_POTENCIAS, NMM.NI_CODPRESTA, "
                                   "NMM.VCH_CODPRESTACION, UPM.D_UNIDAD_POTENCIA_MED, TUM.D_TIPO_UNIDAD_MED, "
                                   "UPM.C_UNIDAD_POTENCIA_MED, TUM.C_TIPO_UNIDAD_MED"),
                    QStringLiteral("NMM.C_MONODROGA = ?"), {Monodroga},
                    QStringLiteral("NMM.NI_CODPRESTA, NMM.VCH_CODPRESTACION, MDT.ni_codpresta, MDT.vch_codprestacion")))
                return;
            Recordset &rs = *p.regCampos;
            CboForma->Clear();
            CboConcentracion->Clear();
            CboTipUnidad->Clear();
            m_potencias.clear();
            // A monodrug without presentations cannot be entered. Emptying the description list
            // here is also the signal for CboDescripcion_Click, which finds it without items and
            // tells the user.
            if (rs.Eof()) {
                cboCodigo->Clear();
                CboDescripcion->Clear();
                CboDescripcion_Change();
                return;
            }
            int presentaciones = 0;
            QString anterior;
            bool primera = true;
            for (; !rs.Eof(); rs.MoveNext()) {
                // The zero character keeps the two parts of the key apart: without it, 1 with "23"
                // and 12 with "3" would both read "123" and be taken for the same presentation.
                const QString clave = rs.Fields(3).Texto() + QChar(0) + rs.Fields(4).Texto();
                if (!primera && clave == anterior)
                    continue; // another medicine of the same presentation: the first one counts
                primera = false;
                anterior = clave;
                ++presentaciones;
                CboForma->AddItem(Recortar(rs.Fields(0)));
                CboForma->setItemData(CboForma->NewIndex(), qint32(rs.Fields(1).Entero()));
                // Without a medicine that gives a unit, the presentation adds a form and nothing
                // else. The form list can thus be longer than the other two, for example three
                // forms and two concentrations, so a form's position says nothing about the
                // others.
                if (rs.Fields(7).IsNull())
                    continue;
                const QString potencia = Recortar(rs.Fields(2));
                CboConcentracion->AddItem(potencia + QStringLiteral(" - ") + Recortar(rs.Fields(5)));
                CboConcentracion->setItemData(CboConcentracion->NewIndex(), qint32(rs.Fields(7).Entero()));
                // Stored on its own because the item shows the power together with the unit, as in
                // "500 - mg", and its data holds the unit's code.
                m_potencias << potencia;
                CboTipUnidad->AddItem(Recortar(rs.Fields(6)));
                CboTipUnidad->setItemData(CboTipUnidad->NewIndex(), qint32(rs.Fields(8).Entero()));
            }
            if (presentaciones == 1) {
                CboForma->setListIndex(0);
                // The concentration and unit lists are filled in pairs, so one test covers both.
                // They are empty when the only presentation had no medicine with a unit.
                if (CboConcentracion->ListCount() > 0) {
                    CboConcentracion->setListIndex(0);
                    CboTipUnidad->setListIndex(0);
                }
            }
        },
        NombreObjeto);
}

// Index 2 lists the active medicines whose name begins with the typed text; Index 3 lists the
// presentations of exactly that name and their keys. Any other index does nothing.
void EditorMedicacion::ArmarComboMedicamentos(int Index)
{
    if (Index != 2 && Index != 3)
        return;
    PasoVentana(
        this,
        [&] {
            auto con = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = con.get();
            const QString nombre = CboNombre->Text();
            const bool porNombre = Index == 2;
            if (!Seleccionar(p, QStringLiteral("MEDICAMENTOS"),
                             QStringLiteral("ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion"),
                             porNombre
                                 ? CondicionLike(QStringLiteral("vch_nombre")) + QStringLiteral(" AND ni_activo = 1")
                                 : QStringLiteral("vch_nombre = ? AND ni_activo = 1"),
                             {porNombre ? PatronComienzo(nombre) : nombre},
                             porNombre ? QStringLiteral("vch_nombre, vch_presentacion, ni_codpresta, vch_codprestacion")
                                       : QStringLiteral("vch_presentacion, ni_codpresta, vch_codprestacion")))
                return;
            Recordset &rs = *p.regCampos;
            if (rs.Eof()) {
                cboCodigo->Clear();
                CboDescripcion->Clear();
                return;
            }
            if (porNombre) {
                CboNombre->Clear();
                // There is one item for each medicine, so a name with three presentations appears
                // three times. It does not matter which one is chosen, since the presentations are
                // then searched by name. The list has a single item only when a single medicine
                // matched.
                for (; !rs.Eof(); rs.MoveNext())
                    CboNombre->AddItem(Recortar(rs.Fields(2)));
                if (!nombre.isEmpty())
                    CboNombre->setText(nombre);
                if (CboNombre->ListCount() == 1)
                    CboNombre->setListIndex(0);
            } else {
                CboPresentacion->Clear();
                m_claves.clear();
                for (; !rs.Eof(); rs.MoveNext()) {
                    CboPresentacion->AddItem(Recortar(rs.Fields(3)));
                    // A medicine's key is a number and a text together, so it is kept here, at the
                    // position of its item, instead of in the item's data.
                    m_claves << qMakePair(qint32(rs.Fields(0).Entero()), rs.Fields(1).Texto());
                }
                if (CboPresentacion->ListCount() == 1)
                    CboPresentacion->setListIndex(0);
            }
            // The description is empty here, so the medicine part stays enabled.
            cboCodigo->Clear();
        },
        NombreObjeto);
}

// ---------------------------------------------------------------------------
// Choices and the rules that keep a monodrug and a medicine apart.

void EditorMedicacion::CmdBusca_Click(int Index)
{
    switch (Index) {
    case 0:
    case 1:
        // A monodrug search first empties the medicine part and its keys, so that a medicine
        // chosen earlier does not stay beside the new monodrug.
        CboNombre->Clear();
        CboPresentacion->Clear();
        m_claves.clear();
        ArmarCombo(Index);
        DesplegarCombo(Index == 0 ? cboCodigo : CboDescripcion);
        break;
    case 2:
        // The reverse case: the monodrug goes, and its change rule enables the medicine part
        // before the search. CboNombre is not emptied here because its text is what
        // ArmarComboMedicamentos searches for.
        cboCodigo->Clear();
        CboDescripcion->Clear();
        CboDescripcion_Change();
        ArmarComboMedicamentos(2);
        if (m_ajustes.listaTrasBuscarNombre)
            DesplegarCombo(CboNombre);
        break;
    default: break;
    }
}

// First locks the medicine part, then loads the lists of the chosen monodrug. The count is tested
// after the load on purpose: the load empties this list when the monodrug has no presentation.
// Otherwise the focus goes on to the dose.
void EditorMedicacion::CboDescripcion_Click()
{
    CboDescripcion_Change();
    if (CboDescripcion->ListIndex() >= 0)
        ArmaComboForm_Conc_Unid(CboDescripcion->ItemData(CboDescripcion->ListIndex()));
    if (CboDescripcion->ListCount() == 0) {
        MsgBox(QStringLiteral(" La monodroga no existe en el Nomenclador"), vbOKOnly | vbInformation,
               QStringLiteral("DATO NO EXISTE "));
        return;
    }
    Foco(TxtCantidad, true);
}

// Locks the monodrug part and drops the presentations of the previous name with their keys before
// reading those of the new one. If the read fails, no key of the earlier medicine is left to be
// saved.
void EditorMedicacion::CboNombre_Click()
{
    CboNombre_Change();
    CboPresentacion->Clear();
    m_claves.clear();
    ArmarComboMedicamentos(3);
}

// Any text here locks the medicine's boxes and an empty text frees them. The enabled state is more
// than appearance, since ValidarCamposEditor and cmdAceptar_Click use it to tell which part is in
// use.
void EditorMedicacion::CboDescripcion_Change()
{
    const bool vacio = CboDescripcion->Text().isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{CboNombre, CboPresentacion, CmdBusca[2]})
        w->setEnabled(vacio);
    ColorEtiquetas({laber3, Label4}, vacio);
    if (vacio)
        cboCodigo->Clear();
}

// A typed name locks the monodrug part; an emptied one frees it and drops the presentations with
// their keys. During an edit an emptied name changes nothing, so the monodrug boxes stay as they
// were.
void EditorMedicacion::CboNombre_Change()
{
    const bool vacio = CboNombre->Text().isEmpty();
    if (vacio && strAccion == kEditar)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{cboCodigo, CboDescripcion, CboForma, CboConcentracion,
                                                       CboTipUnidad, CmdBusca[0], CmdBusca[1]})
        w->setEnabled(vacio);
    ColorEtiquetas({Label1, Label5, Label6, Label7}, vacio);
    if (vacio) {
        CboNombre->Clear();
        CboPresentacion->Clear();
        m_claves.clear();
    }
}

// Frees or locks only the monodrug's code, description and search buttons. With a name typed and
// no presentation chosen they stay locked, unless descripcionTrasPresentacionVacia is set: then
// the empty presentation alone frees them, during an edit too.
void EditorMedicacion::CboPresentacion_Change()
{
    const bool vacio = CboPresentacion->Text().isEmpty();
    if (vacio && strAccion == kEditar && !m_ajustes.descripcionTrasPresentacionVacia)
        return;
    // With a name typed the whole monodrug part stays locked.
    const bool habilitar = vacio && (CboNombre->Text().isEmpty() || m_ajustes.descripcionTrasPresentacionVacia);
    for (QWidget *w : std::initializer_list<QWidget *>{cboCodigo, CboDescripcion, CmdBusca[0], CmdBusca[1]})
        w->setEnabled(habilitar);
}

void EditorMedicacion::cboCodigo_Change()
{
    const bool vacio = cboCodigo->Text().isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{CboNombre, CboPresentacion, CmdBusca[2]})
        w->setEnabled(vacio);
    if (vacio)
        CboDescripcion->Clear();
}

// ---------------------------------------------------------------------------
// Field checks on leaving.

void EditorMedicacion::txtFecha2_LostFocus()
{
    // An empty date may be left behind while moving between the fields; Accept is what asks for
    // it.
    if (txtFecha2->Vacia())
        return;
    const QString texto = txtFecha2->Text();
    auto rechazar = [&](const QString &mensaje, const QString &titulo) {
        MsgBox(mensaje, vbOKOnly | vbInformation, titulo);
        Foco(txtFecha2, true);
        // Emptied after the message, so that leaving the box again finds nothing to refuse and the
        // message does not repeat.
        txtFecha2->Limpiar();
    };
    if (!ValidarFecha(texto)) {
        rechazar(m_ajustes.fechaInvalida, QStringLiteral("ERROR"));
        return;
    }
    const QDate dia = LeerFechaHora(texto).date();
    txtFecha2->setText(TextoFecha(dia));
    if (!m_ajustes.limitesAlSalirFecha || !padre)
        return;
    const QDateTime inicio = padre->InicioPadre();
    const QDateTime fin = padre->FinPadre();
    // A start or end that is not valid sets no limit, so a stay without a discharge admits any
    // later day. Only days are compared here. With an entry on 10/05 at 14:30, a medication on
    // 10/05 passes whatever its hour, and DentroDeLimites looks at the hour on Accept where the
    // variant needs it.
    const bool antes = inicio.isValid() && dia < inicio.date();
    const bool despues = fin.isValid() && dia > fin.date();
    // The stay tests its discharge first, the episode its start.
    if (m_ajustes.soloDias ? antes : (despues && !antes))
        rechazar(m_ajustes.soloDias ? m_ajustes.salirMenorQueInicio : m_ajustes.salirMayorQueFin, kValidacionFechas);
    else if (m_ajustes.soloDias ? despues : antes)
        rechazar(m_ajustes.soloDias ? m_ajustes.salirMayorQueFin : m_ajustes.salirMenorQueInicio, kValidacionFechas);
}

void EditorMedicacion::txtHora_LostFocus()
{
    const QString texto = txtHora->Text().trimmed();
    if (texto.isEmpty())
        return;
    // With this setting 24:00 is rewritten as 00:00 and any other hour of five characters is left
    // to ValidarHora. Without it the two halves are tested below, and 24:00 is refused.
    if (m_ajustes.veinticuatroEsCero) {
        if (texto == QLatin1String("24:00")) {
            txtHora->setText(QStringLiteral("00:00"));
            return;
        }
        if (texto.size() == 5) {
            if (!ValidarHora(texto))
                Foco(txtHora, true);
            return;
        }
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM"), vbOKOnly | vbInformation);
        Foco(txtHora, true);
        return;
    }
    if (texto.size() != 5) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM"), vbOKOnly);
        Foco(txtHora, true);
        return;
    }
    if (texto.left(2).toInt() >= 24) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 24"), vbOKOnly);
        Foco(txtHora, true);
    }
    if (texto.right(2).toInt() >= 60) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 60"), vbOKOnly);
        Foco(txtHora, true);
    }
}

void EditorMedicacion::LimpiarControles()
{
    TxtCantidad->setText(QString());
    for (Combo *c : {CboDescripcion, CboNombre, cboCodigo}) {
        c->setListIndex(-1);
        c->setText(QString());
    }
    for (Combo *c : {CboConcentracion, CboForma, CboTipUnidad, CboPresentacion})
        c->setListIndex(-1);
    txtFecha2->Limpiar();
    // The hour goes back to 00:00 and not to empty, so ValidarCamposEditor does not ask for it in
    // the next entry.
    txtHora->setText(QStringLiteral("00:00"));
    // Applies the presentation's rule with everything empty, which for a new entry frees the
    // monodrug's code and description.
    CboPresentacion_Change();
}

// ---------------------------------------------------------------------------
// Accept.

QString EditorMedicacion::ValidarCamposEditor()
{
    // Puts the focus on the missing field and returns its name, which the caller adds to "Debe
    // completar ". The tests follow one another and the first failure ends them, so one field is
    // asked for at a time; an empty text means nothing is missing.
    auto falta = [](QWidget *campo, const QString &texto) {
        if (campo)
            Foco(campo, true);
        return texto;
    };
    const QString descripcion = CboDescripcion->Text().trimmed();
    const QString nombre = CboNombre->Text().trimmed();
    const QString presentacion = CboPresentacion->Text().trimmed();
    if (descripcion.isEmpty() && nombre.isEmpty())
        return falta(CboDescripcion, QStringLiteral("el Nombre de la Monodroga o El Medicamento"));
    if (m_ajustes.presentacionObligatoria && !nombre.isEmpty() && presentacion.isEmpty())
        return falta(CboPresentacion, QStringLiteral("la presentación del Medicamento "));
    // Of the three monodrug lists only the form is required; concentration and unit type may be
    // left unchosen.
    if (!descripcion.isEmpty() && CboForma->Text().trimmed().isEmpty())
        return falta(CboForma, QStringLiteral("la Forma de la Monodroga."));
    // A locked description means that the medicine part is in use, so the presentation is
    // required. Where descripcionTrasPresentacionVacia is set, an empty presentation can free the
    // description and this test would not notice; that variant is covered by
    // presentacionObligatoria above, which goes by the name.
    if (presentacion.isEmpty() && !CboDescripcion->isEnabled())
        return falta(CboPresentacion, QStringLiteral("la Presentacion del Medicamento."));
    if (TxtCantidad->Text().trimmed().isEmpty())
        return falta(TxtCantidad, m_ajustes.faltaDosis);
    if (txtFecha2->Vacia())
        return falta(txtFecha2, QStringLiteral("la Fecha de la Práctica"));
    if (txtHora->Text().trimmed().isEmpty())
        return falta(txtHora, QStringLiteral("la Hora de la Práctica"));
    return QString();
}

// Repeats the checks made on leaving the boxes, because Enter can press the default button while
// the focus is still in one of them. On failure the box's own handler gives the message and the
// focus. Where 24:00 is admitted, that handler turns it into 00:00, and Accept has to be pressed
// again.
bool EditorMedicacion::FechaYHoraValidas()
{
    if (!ValidarFecha(txtFecha2->Text())) {
        txtFecha2_LostFocus();
        return false;
    }
    const QString hora = txtHora->Text().trimmed();
    // toInt gives 0 for a part that is not a number, which would pass both comparisons, so
    // LeerHora is asked as well.
    if (hora.size() != 5 || hora.left(2).toInt() >= 24 || hora.right(2).toInt() >= 60 || !LeerHora(hora).isValid()) {
        txtHora_LostFocus();
        return false;
    }
    return true;
}

QDateTime EditorMedicacion::Momento() const
{
    const QDate dia = LeerFechaHora(txtFecha2->Text()).date();
    // Built in UTC, where every day has all its hours: in local time, an hour skipped by a clock
    // change would not be kept as typed. Expects a date and an hour that FechaYHoraValidas has
    // accepted.
    return QDateTime(dia, LeerHora(txtHora->Text().trimmed()), Qt::UTC);
}

bool EditorMedicacion::DentroDeLimites()
{
    const QDateTime momento = Momento();
    const QDateTime inicio = padre->InicioPadre();
    const QDateTime fin = padre->FinPadre();
    const bool dias = m_ajustes.soloDias;
    // Day and hour as the boxes show them, whatever time zone the record
    // window's values carry.
    auto reloj = [](const QDateTime &d) { return std::make_pair(d.date(), d.time()); };
    // The pair compares the day first and the time only when the days are equal. Against an entry
    // on 10/05 at 14:30, 10/05 at 08:00 is before it and 11/05 at 08:00 is not. A moment equal to
    // either limit is accepted, and a limit that is not valid does not count.
    const bool antes = inicio.isValid() && (dias ? momento.date() < inicio.date() : reloj(momento) < reloj(inicio));
    const bool despues = fin.isValid() && (dias ? momento.date() > fin.date() : reloj(momento) > reloj(fin));
    if (antes) {
        MsgBox(m_ajustes.menorQueInicio, vbOKOnly | m_ajustes.iconoLimites);
        Foco(txtFecha2, true);
        return false;
    }
    if (despues) {
        MsgBox(m_ajustes.mayorQueFin, vbOKOnly | m_ajustes.iconoLimites);
        if (m_ajustes.limpiarFechaFueraDeFin)
            txtFecha2->Limpiar();
        Foco(txtFecha2, true);
        return false;
    }
    return true;
}

// Asks the database again for the chosen drug, since its row may have gone after the list was
// filled. The caller must have checked that an item is chosen and, for a medicine, that m_claves
// has its position. A failed query also returns false, without the message for a drug that does
// not exist.
bool EditorMedicacion::ExisteDroga(bool medicamento)
{
    auto con = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = con.get();
    bool ok;
    if (medicamento) {
        const auto &par = m_claves.at(CboPresentacion->ListIndex());
        // Both halves of the pair; the catalogue's active mark is not asked.
        ok = Seleccionar(p, QStringLiteral("MEDICAMENTOS"), QStringLiteral("ni_codpresta, vch_codprestacion"),
                         QStringLiteral("ni_codpresta = ? AND vch_codprestacion = ?"), {par.first, par.second});
    } else {
        ok = Seleccionar(p, QStringLiteral("MONODROGA"), QStringLiteral("C_MONODROGA"),
                         QStringLiteral("C_MONODROGA = ?"), {CboDescripcion->ItemData(CboDescripcion->ListIndex())});
    }
    if (!ok)
        return false;
    if (p.regCampos->Eof()) {
        MsgBox(medicamento ? QStringLiteral("No Existe el Medicamento") : QStringLiteral("No Existe la Monodroga"),
               vbOKOnly | m_ajustes.iconoNoExiste);
        Foco(medicamento ? CboNombre : CboDescripcion, true);
        return false;
    }
    return true;
}

// Turns the boxes into the entry to be saved, filling only the key of the kind in use. It does not
// check the indexes itself, so it may be called only after the tests in cmdAceptar_Click.
EntradaMedicacion EditorMedicacion::EntradaEnPantalla(bool medicamento) const
{
    EntradaMedicacion e;
    e.medicamento = medicamento;
    if (medicamento) {
        const auto &par = m_claves.at(CboPresentacion->ListIndex());
        e.codPresta = par.first;
        e.codPrestacion = par.second;
    } else {
        e.monodroga = CboDescripcion->ItemData(CboDescripcion->ListIndex());
        // A correction of the same monodrug writes only what the clerk
        // changed: a list left unchosen, or showing what the entry's loading
        // chose (a monodrug's only form is chosen by itself), keeps the value
        // the entry stored (a plan's entry holds none); a new entry takes the
        // defaults.
        EntradaMedicacion base;
        // The stored classification counts only while the monodrug is the same. After a change to
        // another monodrug, or from a medicine to a monodrug, the old form or unit would not
        // belong to it.
        const bool guardada = strAccion == kEditar && !m_previa.medicamento && m_previa.monodroga == e.monodroga;
        if (guardada)
            base = m_previa;
        // Example: an entry stored without a form is opened and its monodrug has one form, so
        // loading leaves index 0 chosen. The index still equals alCargar and elegida is false, so
        // the form stays unset. If the clerk picks that same item, elegida becomes true and the
        // form is written.
        auto elegida = [&](int i) {
            const int indice = ListasClasificacion()[i]->ListIndex();
            return indice >= 0 && !(guardada && !m_clasificacion[i].elegida && indice == m_clasificacion[i].alCargar);
        };
        const int conc = CboConcentracion->ListIndex();
        // Power and unit come from the same item and share one test, so the saved entry never
        // joins the power of one concentration with the unit of another.
        e.potencia = elegida(0) ? m_potencias.value(conc) : base.potencia;
        e.unidadPotencia = elegida(0) ? CboConcentracion->ItemData(conc) : base.unidadPotencia;
        e.forma = elegida(1) ? CboForma->ItemData(CboForma->ListIndex()) : base.forma;
        e.tipoUnidad = elegida(2) ? CboTipUnidad->ItemData(CboTipUnidad->ListIndex()) : base.tipoUnidad;
    }
    e.dosis = NormalizarDosis(TxtCantidad->Text());
    e.fecha = LeerFechaHora(txtFecha2->Text()).date();
    e.hora = txtHora->Text().trimmed();
    return e;
}

// Runs the checks that need only the screen and the parent first, then the one that reads the
// database, and saves last. Each refusal leaves the typed fields for correction, apart from a date
// or hour that its own check empties or rewrites.
void EditorMedicacion::cmdAceptar_Click()
{
    PasoVentana(
        this,
        [this] {
            if (!padre)
                return;
            const QString falta = ValidarCamposEditor();
            if (!falta.isEmpty()) {
                MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly);
                return;
            }
            // Catches what the box's pattern lets through without being a number, such as a lone
            // point.
            if (NormalizarDosis(TxtCantidad->Text()).isEmpty()) {
                MsgBox(QStringLiteral("La dosis debe ser un número de hasta tres enteros y dos decimales (por ejemplo "
                                      "125.50)."),
                       vbOKOnly | vbInformation);
                Foco(TxtCantidad, true);
                return;
            }
            if (!FechaYHoraValidas() || !DentroDeLimites())
                return;
            // Text typed without choosing an item has no key to save. A disabled description is
            // passed over, because then the medicine part is in use and the next tests apply.
            if (CboDescripcion->ListIndex() < 0 && CboDescripcion->isEnabled()) {
                MsgBox(QStringLiteral(" Debe elegir algun item válido de la Lista de Monodrogas "),
                       vbOKOnly | vbInformation, kSeleccionIncorrecta);
                Foco(CboDescripcion, true);
                return;
            }
            if (CboNombre->ListIndex() < 0 && CboNombre->isEnabled() && !CboNombre->Text().trimmed().isEmpty()) {
                MsgBox(QStringLiteral(" Debe elegir algun Item válido de la Lista de Medicamentos "),
                       vbOKOnly | vbInformation, kSeleccionIncorrecta);
                Foco(CboNombre, true);
                return;
            }
            // From here on the chosen name decides the kind of entry: a medicine if there is one,
            // otherwise a monodrug.
            const bool medicamento = CboNombre->ListIndex() >= 0;
            // Also compares with the size of m_claves, because the key is later taken with at(),
            // which must not be given a position outside the list.
            if (medicamento && (CboPresentacion->ListIndex() < 0 || CboPresentacion->ListIndex() >= m_claves.size())) {
                MsgBox(QStringLiteral("Debe completar la Presentacion del Medicamento."), vbOKOnly);
                Foco(CboPresentacion, true);
                return;
            }
            // Covers a locked description with no medicine name chosen, which the earlier tests
            // can let through; without it the monodrug's key would be read from item -1.
            if (!medicamento && CboDescripcion->ListIndex() < 0) {
                MsgBox(QStringLiteral(" Debe elegir algun item válido de la Lista de Monodrogas "),
                       vbOKOnly | vbInformation, kSeleccionIncorrecta);
                Foco(CboDescripcion, true);
                return;
            }
            if (!ExisteDroga(medicamento))
                return;
            if (strAccion != kNuevo && strAccion != kEditar)
                return;
            Guardar(EntradaEnPantalla(medicamento));
        },
        NombreObjeto);
}

void EditorMedicacion::Guardar(const EntradaMedicacion &entrada)
{
    const bool nuevo = strAccion == kNuevo;
    const VarianteMedicacion variante = m_ajustes.variante;
    const qint64 registro = padre->ClavePadre();
    const qint32 clave = CodMedicacion;
    const RegistroLeido leida = m_leida;
    // Stays as Fallo when the permission is refused or the work breaks off before the write. The
    // messages below have no case for it.
    ResultadoMedicacion r = ResultadoMedicacion::Fallo;
    qint32 nueva = 0;
    auto con = AbrirConexion(strConexion);
    const bool ok = EjecutarGuardado(
        *con,
        [&] {
            // The record window's grant as it is now.
            if (!DerechoVigente(*con, FuncionDeRegistro(EnlaceDe(variante).tablaPadre),
                                nuevo ? DerechoNuevo : DerechoEditar))
                return false;
            r = nuevo ? InsertarMedicacion(*con, variante, registro, entrada, &nueva)
                      : ActualizarMedicacion(*con, variante, registro, clave, leida, entrada);
            return r == ResultadoMedicacion::Guardado;
        },
        NombreObjeto, RegistroDeVentana(this, {nuevo, registro, clave}, OrigenDe(nuevo)), EntregasGuardado(nueva));
    // The connection is released before any message box, so it is not held while the user reads.
    con.reset();
    if (!ok) {
        // The transaction has rolled back: the fields stay as typed.
        if (r == ResultadoMedicacion::Duplicado && nuevo) {
            MsgBox(m_ajustes.yaExiste, vbOKOnly | m_ajustes.iconoYaExiste);
        } else if (r == ResultadoMedicacion::Duplicado) {
            MsgBox(m_ajustes.yaSeCargo +
                       (entrada.medicamento ? QStringLiteral(" UN MEDICAMENTO") : QStringLiteral(" UNA MONODROGA")) +
                       m_ajustes.conEsosDatos,
                   vbOKOnly | vbInformation, QStringLiteral("Dato Duplicado"));
        } else if (r == ResultadoMedicacion::NoEncontrado || GuardadoSinFila()) {
            // A row gone: nothing is left to edit, and the list drops it.
            if (!GuardadoSinFila())
                MsgBox(MensajeRegistroEliminado(), vbOKOnly | vbInformation);
            padre->ReconstruirGrillaMedicacion();
            strAccion = kNuevo;
            Unload();
        } else if (r == ResultadoMedicacion::Modificado) {
            // The editor stays open with what was typed, but m_leida is not read again: another
            // Accept sends the same values read at opening. The entry has to be opened again to
            // work on its present state.
            MsgBox(MensajeRegistroModificado(), vbOKOnly | vbInformation);
        } else if (r == ResultadoMedicacion::SinPadre) {
            MsgBox(m_ajustes.padreNoExiste, vbOKOnly | vbInformation);
        } else if (r == ResultadoMedicacion::AntesDelPadre || r == ResultadoMedicacion::DespuesDelPadre) {
            // The record's dates changed at another workstation since they were checked.
            MsgBox(r == ResultadoMedicacion::AntesDelPadre ? m_ajustes.menorQueInicio : m_ajustes.mayorQueFin,
                   vbOKOnly | m_ajustes.iconoLimites);
            Foco(txtFecha2, true);
        } else if (r == ResultadoMedicacion::NoAdmitido) {
            MsgBox(QStringLiteral("La medicación no puede guardarse: el código del medicamento tiene caracteres no "
                                  "admitidos."),
                   vbOKOnly | vbInformation);
        }
        return;
    }
    // Set as soon as the save succeeds, because the editor may stay open for more entries;
    // AlDescargar passes it to the record window however the editor is closed later.
    m_huboGuardado = true;
    if (nuevo)
        CodMedicacion = nueva;
    padre->ReconstruirGrillaMedicacion();
    LimpiarControles();
    if (m_ajustes.habilitaEgresoPsi)
        HabilitarEgresoPsi();
    // A correction ends here and closes the editor, while a new entry goes on with empty fields.
    if (!nuevo) {
        strAccion = kNuevo;
        Unload();
        return;
    }
    // Open for the next entry, from its first field.
    EnfocarPrimerCampo();
}

} // namespace vrd

/*
 * Lets the user look up the active transfers of the current provider's point of care and pass one
 * to frmTraslado. ConfigBusquedaTraslados holds the fixed part of the query, and ArmarFiltros adds
 * what the boxes hold. ConstruirGrillaAmbulatorio then runs the search through m_busqueda, which
 * also supplies the keys of the chosen row. Entregar writes those keys and the mode into the
 * record window, loads it, and only then closes this one; cmdNuevo_Click does the same without
 * keys. A record window already open is disabled while this one is loaded and enabled again on
 * unload.
 */
#include "services/transfers/frmtrasladosbusqueda.h"

#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/copiaafiliado.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/disposicion.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/shared/armadocontroles.h"
#include "services/transfers/frmtraslado.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

// Names the window, its run steps and the search configuration alike, so a change here reaches all
// of them. Like the strings below, it is built at start-up, so ConfigBusquedaTraslados must not be
// called from another source's static initialiser.
const QString kNombre = QStringLiteral("FrmTrasladosBusqueda");
constexpr int kFuncion = funcion::Traslados;

// These 28 headings stand, in order, over the fields that follow the two key fields in
// ConfigBusquedaTraslados. A column added or moved needs the same change in the field list and in
// both 28-entry width lists.
const QString kTitulos = QStringLiteral(
    "Beneficio,Parentesco,Sexo,Fech.Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,Fecha Pedido,Hora,"
    "Fecha Despacho,Hora,Fecha Arribo,Hora,Lugar arribo,Descripcion Arribo,Fecha Libera,Hora,Lugar Liberacion,"
    "Dirección Arribo,Kms,Estado,Modalidad Prestacion,Nro.Orden, Practica,Descripcion Práctica,Diagnostico,"
    "Descripcion Diagnostico,Activo");
const QString kAnchosBusqueda = QStringLiteral(
    "1300,1000,500,1300,1500,900,1300,1300,500,1400,500,1000,500,1000,1500,1100,500,1300,1400,500,600,1650,900,800,"
    "1600,1000,1850,800");
// Differs from the search widths only in the first column, 900 against 1300.
const QString kAnchosLimpiar = QStringLiteral(
    "900,1000,500,1300,1500,900,1300,1300,500,1400,500,1000,500,1000,1500,1100,500,1300,1400,500,600,1650,900,800,"
    "1600,1000,1850,800");
// The grid's header before the first search: 26 columns, without the modality and the order
// number, so it needs a width list of its own with 26 entries.
const QString kTitulosCarga = QStringLiteral(
    "Beneficio,Parentesco,Sexo,Fech.Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,Fecha Pedido,Hora,"
    "Fecha Despacho,Hora,Fecha Arribo,Hora,Lugar arribo,Descripcion Arribo,Fecha Libera,Hora,Lugar Liberacion,"
    "Dirección Arribo,Kms,Estado,Practica,Descripcion Práctica,Diagnostico,Descripcion Diagnostico,Activo");
const QString kAnchosCarga = QStringLiteral(
    "1000,1000,500,1000,1500,800,1200,1000,800,1000,800,1000,800,1000,1500,1000,500,1000,1500,500,800,800,1500,800,"
    "1500,800");

// Acts only on a transfer window that already exists and is not closed; otherwise it does nothing.
// AlCargar and AlDescargar call it as a pair, so a new way of closing this window must still pass
// through AlDescargar.
void HabilitarRegistro(bool habilitar)
{
    if (auto *f = FormularioExistente<frmTraslado>())
        if (!f->Cerrada())
            HabilitarVentana(f, habilitar);
}

} // namespace

// The part of the search that does not depend on what the user typed. The constructor uses it for
// the initial m_busqueda, and ArmarFiltros asks for a fresh copy at every search, so nothing
// carries over from one search to the next.
ConfigBusqueda ConfigBusquedaTraslados()
{
    ConfigBusqueda c;
    c.titulos = kTitulos;
    c.anchos = kAnchosBusqueda;
    // Left joins keep a transfer in the list when it has no release place, practice, diagnosis or
    // modality; those cells just come back null. LUGAR_OCURRENCIA is joined twice, LO for the
    // arrival place and LU for the release place. Practice and diagnosis are matched on both their
    // number and their code.
    c.otrasTablas =
        QStringLiteral("LEFT JOIN LUGAR_OCURRENCIA AS LO ON AM.id_lugar_ocurrencia = LO.id_lugar_ocurrencia "
                       "LEFT JOIN LUGAR_OCURRENCIA AS LU ON AM.id_lugar_liberacion = LU.id_lugar_ocurrencia "
                       "LEFT JOIN PRACTICA AS PA ON AM.ni_codpresta = PA.ni_codpresta "
                       "AND AM.vch_codprestacion = PA.vch_codprestacion "
                       "LEFT JOIN DIAGNOSTICO AS DI ON AM.ni_coddiagno = DI.ni_coddiagno "
                       "AND AM.vch_coddiagnostico = DI.vch_coddiagnostico "
                       "LEFT JOIN MODALIDAD_PRESTACION AS MP ON AM.id_modalidad_presta = MP.id_modalidad_presta");
    // Order matters here: the two leading fields are the row's key, and the other 28 fall under
    // the headings of kTitulos. The arrival state is turned into words, '1' to Vivo and '2' to
    // Muerto, while any other value is shown as stored.
    c.campos = QStringLiteral(
        "AM.c_traslado,PE.id_persona,AM.id_beneficio,AM.id_parentesco,PE.sexo,PE.fecha_nacimiento,"
        "PE.apellido_nombre,PE.id_tipo_documento,PE.nro_documento,AM.f_fecha_pedido,AM.d_hora_pedido,"
        "AM.f_fecha_despacho,AM.d_hora_despacho,AM.f_fecha_arribo,AM.d_hora_arribo,LO.vch_nombre,"
        "AM.d_descripcion_arribo,AM.f_fecha_liberacion,AM.d_hora_liberacion,LU.vch_nombre,AM.d_direccion_arribo,"
        "AM.n_km_recorridos,"
        "CASE AM.d_estado_arribo WHEN '1' THEN 'Vivo' WHEN '2' THEN 'Muerto' ELSE AM.d_estado_arribo END,"
        "MP.vch_nombre,AM.n_nro_orden,PA.vch_codprestacion,PA.vch_descripprestacion,DI.vch_coddiagnostico,"
        "DI.vch_descripdiagnostico,AM.n_activo");
    // Counts the leading fields that form the key, c_traslado and id_persona. Entregar reads them
    // back by position, 0 and 1, so putting a field before them would hand over the wrong record.
    c.camposClave = 2;
    // The two placeholders take the values of fijos in ArmarFiltros, provider first and point of
    // care second. Transfers marked inactive never reach the list.
    c.condicionFija = QStringLiteral("AM.c_prestador = ? AND AM.c_boca_atencion = ? AND AM.n_activo = 1");
    // Latest request first, along the search index (stored in that order).
    c.recorrido = {{QStringLiteral("AM.f_fecha_pedido"), true}, {QStringLiteral("AM.c_traslado"), true}};
    // Pairs filter columns with the index that serves each. The columns are written exactly as in
    // the criteria of ArmarFiltros, alias included, so rename them in both places together. The
    // request date has no pair of its own.
    c.indices = {QStringLiteral("TRASLADO AS AM"),
                 QStringLiteral("ix_traslado_busqueda"),
                 {{QStringLiteral("AM.id_beneficio"), QStringLiteral("ix_traslado_prestador_beneficio")},
                  {QStringLiteral("AM.id_parentesco"), QStringLiteral("ix_traslado_parentesco")},
                  {QStringLiteral("AM.f_fecha_despacho"), QStringLiteral("ix_traslado_despacho")},
                  {QStringLiteral("AM.f_fecha_arribo"), QStringLiteral("ix_traslado_arribo")},
                  {QStringLiteral("AM.f_fecha_liberacion"), QStringLiteral("ix_traslado_liberacion")}},
                 QStringLiteral("ix_traslado_prestador_beneficio")};
    c.indices.lista = QStringLiteral("ix_traslado_lista");
    // Measured at a million persons, a document type 8,000 of them hold
    // shows its first page sooner from them here (45-50 ms) than by the
    // walk of the point of care (about 60).
    c.indices.personasParaEmpezar = 9000;
    c.formato.campoActivo = QStringLiteral("n_activo");
    c.tablaRelectura = QStringLiteral("TRASLADO");
    // Written without the AM alias because it reads TRASLADO alone. It repeats the active test of
    // the list, so a transfer deactivated since the search counts as gone, just like a deleted
    // one.
    c.condicionRelectura = QStringLiteral("c_traslado = ? AND n_activo = 1");
    // One placeholder in the condition above, hence one key value: the transfer's number, without
    // the person's.
    c.camposRelectura = 1;
    c.mensajeDesaparecida = QStringLiteral("El Traslado seleccionado ya no existe.");
    c.objeto = kNombre;
    return c;
}

// Creates the controls first, then the group boxes and layouts that place them, and the button
// connections last. Starting m_busqueda from the plain configuration gives Entregar a search
// object to ask even before the first search has run.
FrmTrasladosBusqueda::FrmTrasladosBusqueda() : m_busqueda(ConfigBusquedaTraslados())
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Busqueda en Traslado"));
    TxtBeneficio = CajaArmada(QStringLiteral("TxtBeneficio"), 12, this, kTeclaNumeros);
    TxtParentesco = CajaArmada(QStringLiteral("TxtParentesco"), 4, this, kTeclaNumeros);
    CboTipoDoc = new Combo(this);
    CboTipoDoc->setObjectName(QStringLiteral("CboTipoDoc"));
    TxtNroDoc = CajaArmada(QStringLiteral("TxtNroDoc"), 15, this, kTeclaNumeros);
    TxtApeNom = CajaArmada(QStringLiteral("TxtApeNom"), 60, this, kTeclaAlfanumerica);
    TxtApeNom->setMinimumWidth(Px(3000));
    for (CajaTexto *c : {TxtBeneficio, TxtNroDoc})
        AnchoSegunMuestra(c, QStringLiteral("0000000000000"), Px(120));
    TxtFpedido = CajaFechaArmada(QStringLiteral("TxtFpedido"), this);
    TxtFdespacho = CajaFechaArmada(QStringLiteral("TxtFdespacho"), this);
    TxtFarribo = CajaFechaArmada(QStringLiteral("TxtFarribo"), this);
    TxtFlibera = CajaFechaArmada(QStringLiteral("TxtFlibera"), this);
    ImageFechaPedido = ImagenArmada(QStringLiteral("ImageFechaPedido"), this);
    ImageFechaDespacho = ImagenArmada(QStringLiteral("ImageFechaDespacho"), this);
    ImageFechaArribo = ImagenArmada(QStringLiteral("ImageFechaArribo"), this);
    ImageFechaLibera = ImagenArmada(QStringLiteral("ImageFechaLibera"), this);
    FlgAmbulatorio = new Grilla(this);
    FlgAmbulatorio->setObjectName(QStringLiteral("FlgAmbulatorio"));
    // The rows the drawn window shows stay in sight at every font size: the
    // window grows to them, and the grid takes what room the user gives it.
    FilasDeDiseno(FlgAmbulatorio, 2970);
    setEstirable(true);
    // Auto-default is turned off on each button so that focus does not change which one Enter
    // presses; setBotonPorDefecto names that button below. Consultar and Cerrar pass no tag and so
    // get none. The shortcut letters B, I, N, E, L and R are each used once, and a new caption
    // needs a free one.
    auto boton = [this](const QString &texto, const QString &nombre, const QString &tag = QString()) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        if (!tag.isEmpty())
            FijarTag(b, tag);
        return b;
    };
    cmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"), QStringLiteral("4"));
    // The L is E&liminar's.
    CmdLimpiar = boton(QStringLiteral("L&impiar"), QStringLiteral("CmdLimpiar"), QStringLiteral("1"));
    cmdNuevo = boton(QStringLiteral("&Nuevo"), QStringLiteral("cmdNuevo"), QStringLiteral("1"));
    CmdConsultar = boton(QStringLiteral("Consultar"), QStringLiteral("CmdConsultar"));
    cmdEditar = boton(QStringLiteral("&Editar"), QStringLiteral("cmdEditar"), QStringLiteral("3"));
    cmdEliminar = boton(QStringLiteral("E&liminar"), QStringLiteral("cmdEliminar"), QStringLiteral("2"));
    CmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("CmdCerrar"));
    setBotonPorDefecto(cmdBuscar);
    setBotonCancelar(CmdCerrar);

    // The three labels are passed in to be filled: the constructor creates them nowhere else, and
    // AlCargar later writes the assignment into them.
    QGroupBox *cabecera = CabeceraAsignacion(this, LblMRed, LblMPrestador, LblMBoca,
                                             {.titulo = QStringLiteral("Red/Prestador"),
                                              .bocaEnSegundaFila = true,
                                              .columnasBoca = 3,
                                              .columnaElastica = 3});
    cabecera->setObjectName(QStringLiteral("FraPrestador"));
    auto *afiliado = new QGroupBox(QStringLiteral("Afiliado"), this);
    afiliado->setObjectName(QStringLiteral("FraAfiliado"));
    auto *ga = FilasAfiliadoBusqueda(afiliado, TxtBeneficio, TxtParentesco, CboTipoDoc, TxtNroDoc, TxtApeNom, 7);
    const std::pair<const char *, std::pair<CajaMascara *, QToolButton *>> fechas[] = {
        {"Fecha Pedido:", {TxtFpedido, ImageFechaPedido}},
        {"Fecha Despacho:", {TxtFdespacho, ImageFechaDespacho}},
        {"Fecha Arribo:", {TxtFarribo, ImageFechaArribo}},
        {"Fecha Libera:", {TxtFlibera, ImageFechaLibera}}};
    int col = 0;
    // Collects caption and date layout alternately, so date k has its caption at 2k and its box at
    // 2k + 1: Fecha Arribo, the third, is at 4 and 5. Both arrangements below rely on this order
    // and on there being exactly eight pieces.
    QList<QObject *> piezas;
    for (const auto &[texto, par] : fechas) {
        auto *rotulo = new QLabel(QString::fromUtf8(texto));
        ga->addWidget(rotulo, 2, col);
        auto *l = new QHBoxLayout;
        l->addWidget(par.first);
        l->addWidget(par.second);
        ga->addLayout(l, 2, col + 1);
        piezas << rotulo << l;
        col += 2;
        // A plain copy of the pointer for the handlers to capture. The pair belongs to a local
        // array that is gone once the constructor ends, so capturing it by reference would leave
        // them dangling.
        CajaMascara *c = par.first;
        connect(c, &CajaMascara::GotFocus, this, [c] { SeleccionarTexto(c); });
        connect(par.second, &QToolButton::clicked, this, [this, c] { ElegirFecha_Click(c); });
        BotonDeCampo(par.second, {c});
    }
    // Too wide for the work area: the dates two by two on rows of their own.
    OtraFormaSiNoCabe(
        this, Qt::Horizontal,
        [ga, piezas] {
            // Request and dispatch stay on row 2, while arrival and release move to row 3.
            PasarAFila(ga, 2, {piezas[0], piezas[1], piezas[2], piezas[3]});
            PasarAFila(ga, 3, {piezas[4], piezas[5], piezas[6], piezas[7]});
        },
        [ga, piezas] {
            // Both rows are emptied before anything is put back, so no piece is placed in the grid
            // twice.
            SacarDeFila(ga, {piezas[4], piezas[5], piezas[6], piezas[7]});
            SacarDeFila(ga, {piezas[0], piezas[1], piezas[2], piezas[3]});
            // Caption and its date on row 2, side by side.
            for (int i = 0; i < piezas.size(); ++i) {
                // The list holds only labels and box layouts. What fails the widget cast is
                // therefore a layout, which makes the static cast below valid. Piece i returns to
                // column i, the column the building loop gave it.
                if (auto *w = qobject_cast<QWidget *>(piezas[i]))
                    ga->addWidget(w, 2, i);
                else
                    ga->addLayout(static_cast<QLayout *>(piezas[i]), 2, i);
            }
        });
    auto *grilla = new QGroupBox(this);
    grilla->setObjectName(QStringLiteral("FraGrilla"));
    auto *gg = new QVBoxLayout(grilla);
    gg->addWidget(FlgAmbulatorio, 1);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {cmdBuscar, CmdLimpiar, cmdNuevo, CmdConsultar, cmdEditar, cmdEliminar, CmdCerrar})
        botones->addWidget(b);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(cabecera);
    capa->addWidget(afiliado);
    capa->addWidget(grilla, 1);
    capa->addLayout(botones);

    connect(cmdBuscar, &QPushButton::clicked, this, [this] { ConstruirGrillaAmbulatorio(); });
    connect(CmdLimpiar, &QPushButton::clicked, this, [this] { CmdLimpiar_Click(); });
    connect(cmdNuevo, &QPushButton::clicked, this, [this] { cmdNuevo_Click(); });
    // Consultar, Editar and Eliminar share one path and differ only in the mode text, which must
    // stay spelled as frmTraslado expects it.
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { Entregar(QStringLiteral("Consultar")); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { Entregar(QStringLiteral("Editar")); });
    // A row opens for editing, or for viewing where the grant allows no edit.
    setAbrirFila(FlgAmbulatorio, {cmdEditar, CmdConsultar});
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { Entregar(QStringLiteral("Eliminar")); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmTrasladosBusqueda::AlCargar()
{
    NombreObjeto = kNombre;
    // Keeps an open transfer window from being used while a search may be about to replace it;
    // AlDescargar lifts this.
    HabilitarRegistro(false);
    // Its short boxes keep their longest values' room in the layout.
    AnchosSegunValores(this);
    Centrar(11160, 6615, 420 + 420 + 320);
    PasoVentana(
        this,
        [this] {
            // Kept for the window's life: each search and each hand-over uses this same connection
            // string.
            strConexion = CadenaConexion();
            intCodFuncion = kFuncion;
            // No grant: every governed button stays disabled.
            strAcciones = CargarPermisos(this, kFuncion, strConexion);
            // Leaves the assignment, the document types and the grid header unfilled as well; the
            // sizing after this step still runs if the window is open.
            if (strAcciones.isEmpty())
                return;
            MostrarAsignacion(LblMRed, LblMPrestador, LblMBoca);
            if (!ConstruirComboTipoDoc())
                return;
            ArmarEncabezadoGrilla(kTitulosCarga, kAnchosCarga, FlgAmbulatorio);
        },
        kNombre);
    // Measured with the lists and the assignment filled in; again once shown.
    if (!Cerrada())
        FechasAbajoSiNoCabe(this, 11160, 6615, false);
}

void FrmTrasladosBusqueda::AlActivar()
{
    // Measured once shown, with the list and the assignment filled in.
    FechasAbajoSiNoCabe(this, 11160, 6615, true);
}

void FrmTrasladosBusqueda::AlDescargar()
{
    HabilitarRegistro(true);
}

bool FrmTrasladosBusqueda::ConstruirComboTipoDoc()
{
    return CargarTiposDocumentoPorCodigo(CboTipoDoc);
}

// Empties the filter boxes only. The grid is left alone here, and CmdLimpiar_Click clears it by
// building its header again.
void FrmTrasladosBusqueda::LimpiarControles()
{
    for (CajaTexto *c : {TxtBeneficio, TxtParentesco, TxtNroDoc, TxtApeNom})
        c->setText(QString());
    CboTipoDoc->setListIndex(-1);
    for (CajaMascara *c : {TxtFpedido, TxtFdespacho, TxtFarribo, TxtFlibera})
        c->Limpiar();
}

void FrmTrasladosBusqueda::CmdLimpiar_Click()
{
    PasoVentana(
        this,
        [this] {
            LimpiarControles();
            // The header made again drops the list's rows at once, as for a
            // new search.
            ArmarEncabezadoGrilla(kTitulos, kAnchosLimpiar, FlgAmbulatorio);
        },
        kNombre);
}

// Opens the picker on the date already typed, or on none when the box is empty. If no day is
// chosen the box keeps its text, and the search still runs with what the boxes hold. An ErrorVrd,
// such as one raised by text that is not a date, ends the click with no change and no search.
void FrmTrasladosBusqueda::ElegirFecha_Click(CajaMascara *caja)
{
    try {
        if (const std::optional<QDate> dia = ElegirFecha(caja->Vacia() ? QDate() : FechaDeTexto(caja->Text())))
            caja->setText(TextoFecha(*dia));
    } catch (const ErrorVrd &) {
        return;
    }
    ConstruirGrillaAmbulatorio();
}

// Turns the boxes into the three inputs of a search, replacing whatever the caller's variables
// held. It only reads the window, so it can be called without touching the grid or m_busqueda.
void FrmTrasladosBusqueda::ArmarFiltros(ConfigBusqueda *config, QVariantList *fijos,
                                        QList<CriterioBusqueda> *criterios) const
{
    using C = CriterioBusqueda;
    *criterios = {
        // The transfer's own kinship, equal to its beneficiary's, read at
        // the point of care through its index.
        {.tipo = C::Comienzo, .columna = QStringLiteral("AM.id_parentesco"), .valor = TxtParentesco->Text(), .largo = 2},
        // The transfer's own benefit number, equal to its beneficiary's, read
        // at the point of care through its index.
        {C::Comienzo, QStringLiteral("AM.id_beneficio"), TxtBeneficio->Text()},
        {C::Contiene, QStringLiteral("PE.apellido_nombre"), TxtApeNom->Text()},
        {C::Comienzo, QStringLiteral("PE.id_tipo_documento"), CboTipoDoc->Text()},
        {.tipo = C::Comienzo, .columna = QStringLiteral("PE.nro_documento"), .valor = TxtNroDoc->Text(), .numero = true},
        {C::Igual, QStringLiteral("AM.id_red"), RedCriterio(Valores().strRedActual)},
    };
    const std::pair<CajaMascara *, const char *> fechas[] = {{TxtFpedido, "AM.f_fecha_pedido"},
                                                             {TxtFdespacho, "AM.f_fecha_despacho"},
                                                             {TxtFarribo, "AM.f_fecha_arribo"},
                                                             {TxtFlibera, "AM.f_fecha_liberacion"}};
    // Only noted inside the loop and acted on after it, so several bad dates still add a single
    // impossible condition.
    bool sinCoincidencias = false;
    // An empty box adds no condition. Each valid date adds an equality on its own column, so
    // filling in request and arrival asks for transfers with exactly those two days, not for a
    // range between them.
    for (const auto &[caja, columna] : fechas) {
        if (caja->Vacia())
            continue;
        if (!ValidarFecha(caja->Text())) {
            // A date half typed or impossible matches no transfer.
            sinCoincidencias = true;
            continue;
        }
        // Reached only with text that ValidarFecha accepted. Taking the date part drops any time
        // of day before the comparison.
        criterios->append({C::Igual, QLatin1String(columna), LeerFechaHora(caja->Text()).date()});
    }
    // Gives the condition 1 = 0, which no row can meet. Typing the 31st of February therefore
    // empties the list, where ignoring that box would show transfers the user did not ask for.
    if (sinCoincidencias)
        criterios->append({C::Igual, QStringLiteral("1"), 0});
    *config = ConfigBusquedaTraslados();
    *fijos = {Valores().strPrestadorActual, Valores().strBocaActual};
}

void FrmTrasladosBusqueda::ConstruirGrillaAmbulatorio()
{
    PasoVentana(
        this,
        [this] {
            ConfigBusqueda config;
            QVariantList fijos;
            QList<CriterioBusqueda> criterios;
            ArmarFiltros(&config, &fijos, &criterios);
            // Replaced before searching because Entregar later takes the row's key from this same
            // object; the rows in the grid and the keys must come from one search.
            m_busqueda = BusquedaServicio(config);
            // When the search does not succeed the step ends here, and the buttons stay as they
            // were.
            if (!m_busqueda.Buscar(strConexion, FlgAmbulatorio, fijos, criterios))
                return;
            if (m_busqueda.Filas() > 0) {
                cmdEditar->setEnabled(true);
            } else {
                cmdEditar->setEnabled(true);
                cmdEliminar->setEnabled(true);
            }
            // Must come after the enabling above, so that the grants read at load have the last
            // word on each button.
            AplicarPermisos(this, strAcciones);
        },
        kNombre);
}

// Hands the selected row to the transfer window in the given mode. Answers true only when that
// window was loaded and shown; with no row to hand over, or a load that fails, it answers false
// and this window is not unloaded.
bool FrmTrasladosBusqueda::Entregar(const QString &modo)
{
    bool entregado = false;
    PasoVentana(
        this,
        [&] {
            // The callback lets the check of the chosen row repeat the search with the current
            // filters. An empty result means there is nothing to hand over.
            const auto fila = m_busqueda.FilaParaEntregar(strConexion, FlgAmbulatorio, cmdEditar,
                                                          [this] { ConstruirGrillaAmbulatorio(); });
            if (!fila)
                return;
            const QVariantList clave = m_busqueda.ClaveFila(*fila);
            // Comes before Formulario is asked for the window, so that the mode and the keys are
            // not written into the record being discarded.
            DescartarRegistroAbierto<frmTraslado>();
            auto &f = Formulario<frmTraslado>();
            // Both mode fields are set because frmTraslado falls back on Accion when a beneficiary
            // hand-over turns strAccion into "OTRA". Mode and keys must be in place before Cargar,
            // which loads the record.
            f.strAccion = modo;
            f.Accion = modo;
            // Positions follow the two leading fields of the search: transfer first, person
            // second. A missing value would read as 0.
            f.intCodTraslado = clave.value(0).toLongLong();
            f.intCodPersona = clave.value(1).toLongLong();
            FlgAmbulatorio->setRow(0);
            FlgAmbulatorio->setEnabled(false);
            if (!f.Cargar())
                return;
            // Unloading waits until the record has loaded, so a failed load does not leave the
            // user without a window. From here on the step touches only the other window and a
            // local flag, not this window's members.
            Unload();
            f.Show();
            entregado = true;
        },
        kNombre);
    return entregado;
}

// Opens the transfer window for a new record by the same steps as Entregar, but needs no selected
// row and sets no keys, since a new transfer has no number yet.
void FrmTrasladosBusqueda::cmdNuevo_Click()
{
    PasoVentana(
        this,
        [this] {
            DescartarRegistroAbierto<frmTraslado>();
            auto &f = Formulario<frmTraslado>();
            f.strAccion = QStringLiteral("Nuevo");
            FlgAmbulatorio->setRow(0);
            FlgAmbulatorio->setEnabled(false);
            if (!f.Cargar())
                return;
            Unload();
            f.Show();
        },
        kNombre);
}

} // namespace vrd

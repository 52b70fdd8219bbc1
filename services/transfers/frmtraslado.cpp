/*
 * Builds the transfer window in code, fills it for a new or a stored transfer and opens or locks
 * its controls by mode and by the user's rights. The constructor lays out and connects the
 * controls without reading data; PasoCarga does the reading, started by AlCargar, by AlActivar or
 * by the new-transfer command. strAccion holds the mode and intCodTraslado the transfer asked for,
 * both possibly set by other windows before activation. m_modoCargado and m_trasladoCargado
 * remember what was last loaded, so that coming back to the window does not overwrite edits. In
 * the modes that show a record, m_leido keeps the values as they were read, apart from what the
 * boxes show.
 */
#include "services/transfers/frmtraslado.h"

#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/copiaafiliado.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/ajuste.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/filascampos.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/parcodigo.h"
#include "services/transfers/frmtrasladosbusqueda.h"
#include "services/transfers/horastraslado.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmTraslado");
constexpr int kFuncion = funcion::Traslados;
// Held in 64 bits because 0x80000007 is 2147483655, above the largest signed 32-bit value of
// 2147483647.
constexpr qint64 vbTextoMenu = 0x80000007;

const QString kNuevo = QStringLiteral("Nuevo");
const QString kEditar = QStringLiteral("Editar");
const QString kEliminar = QStringLiteral("Eliminar");
const QString kConsultar = QStringLiteral("Consultar");
// A marker more than a mode: it asks PasoCarga to keep what is on the screen, and ModoEfectivo
// turns it back into a real mode.
const QString kOtra = QStringLiteral("OTRA");

// The beneficiary and the person are inner joins, so a transfer lacking either gives no row.
// Places, practice and diagnosis are left joins, so a transfer still shows when one of them is
// empty or gone from its table. LUGAR_OCURRENCIA is joined twice, as LO for the arrival and LU for
// the release. Practice and diagnosis match on kind and code together, since the code alone does
// not settle the row.
const QString kTablaTraslado =
    QStringLiteral("TRASLADO AS AM INNER JOIN AFILIADO AS AF ON AM.id_beneficio = AF.id_beneficio "
                   "AND AM.id_parentesco = AF.id_parentesco "
                   "INNER JOIN PERSONA AS PE ON AF.id_persona = PE.id_persona "
                   "LEFT JOIN LUGAR_OCURRENCIA AS LO ON AM.id_lugar_ocurrencia = LO.id_lugar_ocurrencia "
                   "LEFT JOIN LUGAR_OCURRENCIA AS LU ON AM.id_lugar_liberacion = LU.id_lugar_ocurrencia "
                   "LEFT JOIN PRACTICA AS PA ON AM.ni_codpresta = PA.ni_codpresta "
                   "AND AM.vch_codprestacion = PA.vch_codprestacion "
                   "LEFT JOIN DIAGNOSTICO AS DI ON AM.ni_coddiagno = DI.ni_coddiagno "
                   "AND AM.vch_coddiagnostico = DI.vch_coddiagnostico");
// The practice and diagnosis codes and kinds come from the catalogue tables, not from AM. A stored
// code with no catalogue row therefore reads as null here, and MostrarTraslado leaves that pair
// alone. MostrarTraslado looks fields up by bare column name, so a name must stay unique in this
// list.
const QString kCamposTraslado = QStringLiteral(
    "AM.c_traslado,AM.Id_red,AM.C_prestador,AM.C_boca_atencion,AM.id_beneficio,AM.id_parentesco,PE.sexo,"
    "PE.fecha_nacimiento,PE.apellido_nombre,PE.id_tipo_documento,PE.nro_documento,AM.f_fecha_pedido,"
    "AM.d_hora_pedido,AM.f_fecha_despacho,AM.d_hora_despacho,AM.f_fecha_arribo,AM.d_hora_arribo,"
    "AM.id_lugar_ocurrencia,AM.d_descripcion_arribo,AM.f_fecha_liberacion,AM.d_hora_liberacion,"
    "AM.id_lugar_liberacion,AM.d_direccion_arribo,AM.n_km_recorridos,AM.d_estado_arribo,PA.vch_codprestacion,"
    "PA.vch_descripprestacion,DI.vch_coddiagnostico,DI.vch_descripdiagnostico,AM.n_activo,"
    "PA.ni_codpresta,DI.ni_coddiagno,AM.id_modalidad_presta,AM.n_nro_orden");

} // namespace

// Columns of TRASLADO itself, without alias, because PasoCarga hands them to LeerRegistro for that
// single table. Name, sex, birth date and document come from the joined tables and so are absent.
// A column of the transfer added to the window belongs here too, or its stored value will not be
// kept in m_leido.
QStringList ColumnasMostradasTraslado()
{
    return {QStringLiteral("id_beneficio"),
            QStringLiteral("id_parentesco"),
            QStringLiteral("f_fecha_pedido"),
            QStringLiteral("d_hora_pedido"),
            QStringLiteral("f_fecha_despacho"),
            QStringLiteral("d_hora_despacho"),
            QStringLiteral("f_fecha_arribo"),
            QStringLiteral("d_hora_arribo"),
            QStringLiteral("id_lugar_ocurrencia"),
            QStringLiteral("d_descripcion_arribo"),
            QStringLiteral("ni_codpresta"),
            QStringLiteral("vch_codprestacion"),
            QStringLiteral("f_fecha_liberacion"),
            QStringLiteral("d_hora_liberacion"),
            QStringLiteral("id_lugar_liberacion"),
            QStringLiteral("d_direccion_arribo"),
            QStringLiteral("n_km_recorridos"),
            QStringLiteral("d_estado_arribo"),
            QStringLiteral("ni_coddiagno"),
            QStringLiteral("vch_coddiagnostico"),
            QStringLiteral("n_activo"),
            QStringLiteral("id_modalidad_presta"),
            QStringLiteral("n_nro_orden")};
}

namespace {

// False for a new transfer, and also for an empty mode and for the OTRA marker, so callers holding
// a raw strAccion may need ModoEfectivo first.
bool MuestraRegistroEn(const QString &modo)
{
    return modo == kEditar || modo == kEliminar || modo == kConsultar;
}

// Compares the item data, not the text, and stops at the first match. When no entry carries the
// value, the current choice stays as it is; the combo is not cleared.
void ElegirPorDato(Combo *combo, qint64 dato)
{
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->ItemData(i) == dato) {
            combo->setListIndex(i);
            return;
        }
}

} // namespace

// No data is read here: the lists stay empty until PasoCarga runs, so a window that has only been
// constructed is not yet ready for use.
frmTraslado::frmTraslado()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Traslados"));
    ArmarControles();
}

namespace {

// A caption in the window's text colour, or in the highlight colour.
QLabel *Rotulo(const QString &texto, QWidget *padre, bool resaltada = false)
{
    auto *l = new QLabel(texto, padre);
    FijarColorTexto(l, resaltada ? vbResaltado : vbNegro);
    return l;
}

// The two numbers have different units: largo is a count of characters, while ancho is a design
// measure that Px converts to pixels.
CajaTexto *CajaLimitada(const QString &nombre, int largo, QWidget *padre, int ancho)
{
    auto *c = new CajaTexto(padre);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    c->setMinimumWidth(Px(ancho));
    return c;
}

CajaMascara *HoraTraslado(const QString &nombre, QWidget *padre)
{
    return CajaHoraArmada(nombre, padre, QLatin1Char('_'));
}

Combo *ListaAncha(const QString &nombre, QWidget *padre, int ancho, Combo::Estilo estilo = Combo::Estilo::Lista)
{
    auto *c = new Combo(padre, estilo);
    c->setObjectName(nombre);
    c->setMinimumWidth(Px(ancho));
    return c;
}

QPushButton *BotonComando(QWidget *padre, const QString &texto, const QString &nombre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // In a dialog Qt lets Enter press an auto-default button, so this keeps Enter in a text box
    // from setting off a command.
    b->setAutoDefault(false);
    b->setMinimumSize(Px(1245), Px(345));
    return b;
}

} // namespace

// The groups are built before anything is laid out, ordered or connected, because those steps use
// the member pointers the builders fill. ArmarAfiliado returns nothing: it leaves its block in
// fraAfiliado, which is placed second in the left column.
void frmTraslado::ArmarControles()
{
    QGroupBox *cabecera = ArmarCabecera();
    ArmarAfiliado();
    QGroupBox *datos = ArmarDatosTraslado();
    QGroupBox *codigos = ArmarCodigos();
    QVBoxLayout *columna = ArmarBotones();
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(cabecera);
    izquierda->addWidget(fraAfiliado);
    izquierda->addWidget(datos);
    izquierda->addWidget(codigos);
    izquierda->addStretch(1);
    auto *capa = new QHBoxLayout(this);
    // The groups go inside the scrolling body and take the spare width, while the button column
    // stays outside it and so remains in view when the body scrolls.
    capa->addWidget(CuerpoDesplazable(izquierda, this), 1);
    capa->addLayout(columna);

    // Tab runs down the stages, then down the column beside them, then on
    // through the rows below, as the boxes stand on the screen, each search
    // right after its box.
    QWidget *orden[] = {txtHoraLibera,       cboLugarArribo,      cboLugarLibera,         cboModPrestacion,
                        txtNroOrden,         txtKmrecorridos,     cboEstado,              txtDescriArribo,
                        txtDireccionArribo,  cboCodigo,           cmdBuscaPractica[0],    CboDescripcion,
                        cmdBuscaPractica[1], cboDiagnostico,      CmdBuscaDiagnostico[0], CboDescriDiagno,
                        CmdBuscaDiagnostico[1]};
    // setTabOrder links two widgets at a time, so the 17 entries make 16 links. The array must not
    // hold a null pointer, which is why this runs after all the groups are built.
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    ConectarControles();
}

// The assignment.
QGroupBox *frmTraslado::ArmarCabecera()
{
    return CabeceraDeServicio(this, LblMRed, LblMPrestador, LblMBoca, true);
}

// The beneficiary.
void frmTraslado::ArmarAfiliado()
{
    AjustesBloqueAfiliado ajustes;
    ajustes.formulario = kNombre;
    ajustes.mensajeFecha = QStringLiteral("La fecha ingresada es incorrecta!'");
    ajustes.estiloMensajeFecha = vbOKOnly | vbInformation;
    ajustes.reescribirFecha = false;
    // Evaluated when the block asks, not when it is built, so it follows later changes of
    // strAccion: the answer is yes for a new transfer and no in the other modes.
    ajustes.PuedeOfrecer = [this] { return strAccion == kNuevo; };
    fraAfiliado = new BloqueAfiliado(ajustes, this);
    TomarControles(*fraAfiliado);
}

// The transfer.
QGroupBox *frmTraslado::ArmarDatosTraslado()
{
    auto *datos = new QGroupBox(QStringLiteral("Datos Traslado/Emergencia"), this);
    datos->setObjectName(QStringLiteral("fraUsuarioDRASK"));
    txtFechaPedido = CajaFechaArmada(QStringLiteral("txtFechaPedido"), datos);
    txtHoraPedido = HoraTraslado(QStringLiteral("txtHoraPedido"), datos);
    TxtFechaDespacho = CajaFechaArmada(QStringLiteral("TxtFechaDespacho"), datos);
    txtHoraDespacho = HoraTraslado(QStringLiteral("txtHoraDespacho"), datos);
    txtFechaArribo = CajaFechaArmada(QStringLiteral("txtFechaArribo"), datos);
    txtHoraArribo = HoraTraslado(QStringLiteral("txtHoraArribo"), datos);
    txtFechaLibera = CajaFechaArmada(QStringLiteral("txtFechaLibera"), datos);
    txtHoraLibera = HoraTraslado(QStringLiteral("txtHoraLibera"), datos);
    ImageFechaPedido = ImagenArmada(QStringLiteral("ImageFechaPedido"), datos);
    imgFechaDespacho = ImagenArmada(QStringLiteral("imgFechaDespacho"), datos);
    ImageFechaArribo = ImagenArmada(QStringLiteral("ImageFechaArribo"), datos);
    ImageFechaLiberacion = ImagenArmada(QStringLiteral("ImageFechaLiberacion"), datos);
    cboLugarArribo = ListaAncha(QStringLiteral("cboLugarArribo"), datos, 2200);
    cboLugarLibera = ListaAncha(QStringLiteral("cboLugarLibera"), datos, 2200);
    txtDescriArribo = CajaLimitada(QStringLiteral("txtDescriArribo"), 180, datos, 3000);
    FiltrarTecla(txtDescriArribo, kTeclaAlfanumerica);
    txtDireccionArribo = CajaLimitada(QStringLiteral("txtDireccionArribo"), 180, datos, 3000);
    FiltrarTecla(txtDireccionArribo, kTeclaAlfanumerica);
    txtKmrecorridos = CajaLimitada(QStringLiteral("txtKmrecorridos"), 64, datos, 1000);
    FiltrarKilometros(txtKmrecorridos);
    cboEstado = ListaAncha(QStringLiteral("cboEstado"), datos, 0);
    // The list's own width hint leaves "Muerto" cut at larger fonts.
    AnchoSegunMuestra(cboEstado, QStringLiteral("Muerto"),
                      cboEstado->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + Px(360));
    cboModPrestacion = ListaAncha(QStringLiteral("cboModPrestacion"), datos, 2200);
    Label22 = Rotulo(QStringLiteral("Nro.Orden:"), datos);
    Label22->setObjectName(QStringLiteral("Label22"));
    txtNroOrden = CajaLimitada(QStringLiteral("txtNroOrden"), 10, datos, 1300);
    FiltrarTecla(txtNroOrden, kTeclaNumeros);

    // The stages and the column beside them stand side by side while the
    // window has room for both; the column goes under the stages where not.
    auto *etapas = new QGridLayout;
    // Lays one stage on one grid row: caption in column 0, date in 1, its picker in 2, the hour
    // caption in 3 and the hour in 4. The text arrives as bytes and is decoded as UTF-8, which the
    // accent in the release caption needs.
    auto etapa = [&](int fila, const char *texto, CajaMascara *f, QToolButton *img, CajaMascara *h) {
        etapas->addWidget(Rotulo(QString::fromUtf8(texto), datos, true), fila, 0);
        etapas->addWidget(f, fila, 1);
        etapas->addWidget(img, fila, 2);
        etapas->addWidget(Rotulo(QStringLiteral("Hora:"), datos, true), fila, 3);
        etapas->addWidget(h, fila, 4);
    };
    etapa(0, "Fecha Pedido:", txtFechaPedido, ImageFechaPedido, txtHoraPedido);
    etapa(1, "Fecha Despacho:", TxtFechaDespacho, imgFechaDespacho, txtHoraDespacho);
    etapa(2, "Fecha Arribo:", txtFechaArribo, ImageFechaArribo, txtHoraArribo);
    etapa(3, "Fecha Liberación:", txtFechaLibera, ImageFechaLiberacion, txtHoraLibera);
    auto *lugares = new QGridLayout;
    lugares->addWidget(Rotulo(QStringLiteral("Lugar al que se arriba:"), datos), 0, 0);
    lugares->addWidget(cboLugarArribo, 0, 1);
    lugares->addWidget(Rotulo(QStringLiteral("Lugar donde se libera:"), datos), 1, 0);
    lugares->addWidget(cboLugarLibera, 1, 1);
    lugares->addWidget(Rotulo(QStringLiteral("Mod.Prest.:"), datos), 2, 0);
    lugares->addWidget(cboModPrestacion, 2, 1);
    lugares->addWidget(Label22, 3, 0);
    lugares->addWidget(txtNroOrden, 3, 1, Qt::AlignLeft);
    // Salto closes a row. The stages and the places share the first, kilometres and state the
    // second, and the two arrival texts take a row apiece.
    auto *filas = new FilasDeCampos(datos);
    filas->Campo({etapas});
    filas->Campo({lugares});
    filas->Salto();
    filas->Campo({Rotulo(QStringLiteral("Kms. Recorridos:"), datos, true), txtKmrecorridos});
    filas->Campo({Rotulo(QStringLiteral("Estado al momento del arribo al nosocomio:"), datos), cboEstado});
    filas->Salto();
    filas->Campo({Rotulo(QStringLiteral("Descripción del arribo"), datos), txtDescriArribo}, true);
    filas->Salto();
    filas->Campo({Rotulo(QStringLiteral("Dirección de arribo:"), datos), txtDireccionArribo}, true);
    return datos;
}

// Practice and diagnosis.
QGroupBox *frmTraslado::ArmarCodigos()
{
    auto *codigos = new QGroupBox(QStringLiteral("Práctica y Diagnóstico"), this);
    cboCodigo = ListaAncha(QStringLiteral("cboCodigo"), codigos, 1300, Combo::Estilo::Editable);
    CboDescripcion = ListaAncha(QStringLiteral("CboDescripcion"), codigos, 3200, Combo::Estilo::Editable);
    cboDiagnostico = ListaAncha(QStringLiteral("cboDiagnostico"), codigos, 1300, Combo::Estilo::Editable);
    CboDescriDiagno = ListaAncha(QStringLiteral("CboDescriDiagno"), codigos, 3200, Combo::Estilo::Editable);
    // Index 0 is the search beside the code and index 1 the one beside the description; ArmarPares
    // and the grid below rely on that order.
    for (int i = 0; i < 2; ++i) {
        cmdBuscaPractica[i] = ParCodigo::CrearBotonBusqueda(codigos, QStringLiteral("cmdBuscaPractica(%1)").arg(i));
        CmdBuscaDiagnostico[i] =
            ParCodigo::CrearBotonBusqueda(codigos, QStringLiteral("CmdBuscaDiagnostico(%1)").arg(i));
    }
    ArmarPares();
    auto *gp = new QGridLayout(codigos);
    gp->addWidget(Rotulo(QStringLiteral("Práctica:"), codigos, true), 0, 0);
    gp->addWidget(cboCodigo, 0, 1);
    gp->addWidget(cmdBuscaPractica[0], 0, 2);
    gp->addWidget(CboDescripcion, 0, 3);
    gp->addWidget(cmdBuscaPractica[1], 0, 4);
    gp->addWidget(Rotulo(QStringLiteral("Diagnostico Presuntivo:"), codigos, true), 1, 0);
    gp->addWidget(cboDiagnostico, 1, 1);
    gp->addWidget(CmdBuscaDiagnostico[0], 1, 2);
    gp->addWidget(CboDescriDiagno, 1, 3);
    gp->addWidget(CmdBuscaDiagnostico[1], 1, 4);
    // Spare width goes to the description column, as the codes are short.
    gp->setColumnStretch(3, 1);
    return codigos;
}

// Creates the side column. The active box starts ticked and locked; HabilitarControles unlocks it
// for an edit, and MostrarTraslado sets it from the record.
QVBoxLayout *frmTraslado::ArmarBotones()
{
    chkActivo = new QCheckBox(QStringLiteral("Activo"), this);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    chkActivo->setChecked(true);
    chkActivo->setEnabled(false);
    cmdAceptar = BotonComando(this, QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"));
    FijarTag(cmdAceptar, QStringLiteral("1"));
    cmdBuscar = BotonComando(this, QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"));
    FijarTag(cmdBuscar, QStringLiteral("4"));
    Command1 = BotonComando(this, QStringLiteral("&Nuevo"), QStringLiteral("Command1"));
    cmdCerrar = BotonComando(this, QStringLiteral("Ce&rrar"), QStringLiteral("cmdCerrar"));
    ImgTachito = BotonBlanquear(QStringLiteral("ImgTachito"), this);
    auto *columna = new QVBoxLayout;
    columna->addWidget(chkActivo);
    for (QPushButton *b : {cmdAceptar, cmdBuscar, Command1, cmdCerrar})
        columna->addWidget(b);
    columna->addStretch(1);
    columna->addWidget(ImgTachito, 0, Qt::AlignRight);
    return columna;
}

void frmTraslado::ConectarControles()
{
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // The clearing icon and the new-transfer button share one handler, so both empty the window
    // and switch it to a new transfer.
    connect(ImgTachito, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    connect(cboModPrestacion, &Combo::Click, this, [this] { cboModPrestacion_Click(); });

    // The lambda copies the pointer c. Capturing it by reference would leave it pointing at a loop
    // variable that is gone when the signal arrives.
    for (CajaMascara *c : {txtFechaPedido, TxtFechaDespacho, txtFechaArribo, txtFechaLibera})
        connect(c, &CajaMascara::GotFocus, this, [c] { SeleccionarTexto(c); });
    connect(txtFechaPedido, &CajaMascara::LostFocus, this, [this] { txtFechaPedido_LostFocus(); });
    connect(TxtFechaDespacho, &CajaMascara::LostFocus, this, [this] { TxtFechaDespacho_LostFocus(); });
    connect(txtFechaArribo, &CajaMascara::LostFocus, this, [this] { txtFechaArribo_LostFocus(); });
    connect(txtFechaLibera, &CajaMascara::LostFocus, this, [this] { txtFechaLibera_LostFocus(); });
    connect(txtHoraPedido, &CajaMascara::LostFocus, this, [this] { txtHoraPedido_LostFocus(); });
    connect(txtHoraDespacho, &CajaMascara::LostFocus, this, [this] { txtHoraDespacho_LostFocus(); });
    connect(txtHoraArribo, &CajaMascara::LostFocus, this, [this] { txtHoraArribo_LostFocus(); });
    connect(txtHoraLibera, &CajaMascara::LostFocus, this, [this] { txtHoraLibera_LostFocus(); });
    connect(ImageFechaPedido, &QToolButton::clicked, this, [this] { ElegirFecha_Click(txtFechaPedido); });
    connect(imgFechaDespacho, &QToolButton::clicked, this, [this] { ElegirFecha_Click(TxtFechaDespacho); });
    connect(ImageFechaArribo, &QToolButton::clicked, this, [this] { ElegirFecha_Click(txtFechaArribo); });
    connect(ImageFechaLiberacion, &QToolButton::clicked, this, [this] { ElegirFecha_Click(txtFechaLibera); });
    BotonDeCampo(ImageFechaPedido, {txtFechaPedido});
    BotonDeCampo(imgFechaDespacho, {TxtFechaDespacho});
    BotonDeCampo(ImageFechaArribo, {txtFechaArribo});
    BotonDeCampo(ImageFechaLiberacion, {txtFechaLibera});
}

// Gives the mode to work in, never empty and never the marker. With strAccion "OTRA" and Accion
// "Editar" it answers "Editar"; with Accion empty or itself "OTRA" it answers "Nuevo". Outside the
// marker, Accion is ignored and an empty strAccion counts as "Nuevo".
QString frmTraslado::ModoEfectivo() const
{
    if (strAccion == kOtra)
        return Accion.isEmpty() || Accion == kOtra ? kNuevo : Accion;
    return strAccion.isEmpty() ? kNuevo : strAccion;
}

// Tells the hand-over rule whether a stored transfer is on show. It needs both a transfer number
// and a mode that shows records, so a number left behind while a new transfer is entered does not
// count.
bool frmTraslado::MuestraTraslado() const
{
    return intCodTraslado != 0 && MuestraRegistroEn(ModoEfectivo());
}

void frmTraslado::AlCargar()
{
    Centrar(11400, 8400, 420 + 420 + 320, 0, -400);
    PasoVentana(
        this, [this] { PasoCarga(); }, kNombre);
}

void frmTraslado::PasoCarga()
{
    // Refreshed on every load, before the early return too, because the place lists and the code
    // pairs read it.
    strConexion = CadenaConexion();
    if (strAccion == kOtra) {
        // The beneficiary handed over and every choice stay; the kept mode
        // comes back.
        strAccion = ModoEfectivo();
        // Records the mode as loaded, so that AlActivar does not see a difference and start a full
        // load over the kept choices.
        m_modoCargado = strAccion;
        return;
    }
    // An earlier delete or consult load may have left the magnifier disabled. The modes that must
    // not change the beneficiary disable it again further down.
    CmdBusca1->setEnabled(true);
    // The governed buttons wait for the rights: a load that stops before
    // reading them (a list that could not be read) leaves them disabled.
    AplicarPermisos(this, QString());
    // A false return leaves before m_modoCargado and m_trasladoCargado are written, so a load that
    // stopped is not recorded as done. The same holds for the returns after comunes.
    if (!CargarComboModalidad(cboModPrestacion))
        return;
    // The first modality is the default for a new transfer; for a stored one MostrarTraslado then
    // chooses by the stored value. The count is checked because an empty list has no index 0.
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    if (strAccion.isEmpty())
        strAccion = kNuevo;
    // A copy, so that one load tests and finally records the same mode from start to end.
    const QString modo = strAccion;
    // The steps shared by the modes, run from inside each branch so that every caption is set
    // first. The lists are read in turn and the first failure skips the rest; the caller must then
    // return.
    auto comunes = [this] {
        MostrarAsignacion(LblMRed, LblMPrestador, LblMBoca);
        if (!ConstruirComboTipoDoc() || !ConstruirComboLugarArribo() || !ConstruirComboLugarLibera())
            return false;
        // Sex "F", "M" in every mode: the hand-over chooses by that order.
        fraAfiliado->LlenarSexo();
        // PasoCarga can run many times in one window, and without the clearing each run would add
        // both states again. The order matters as well: MostrarTraslado chooses index 0 for alive
        // and 1 for dead.
        cboEstado->Clear();
        cboEstado->AddItem(QStringLiteral("Vivo"));
        cboEstado->setItemData(cboEstado->NewIndex(), kEstadoVivo);
        cboEstado->AddItem(QStringLiteral("Muerto"));
        cboEstado->setItemData(cboEstado->NewIndex(), kEstadoMuerto);
        return true;
    };
    // The boxes are not enabled here: Command1_Click does that before it calls the load.
    if (modo == kNuevo) {
        setCaption(QStringLiteral("Nuevo Traslado"));
        if (!comunes())
            return;
        cmdAceptar->setEnabled(true);
        chkActivo->setChecked(true);
    } else if (modo == kEditar) {
        setCaption(QStringLiteral("Editar Traslados"));
        // Must come before the beneficiary block is disabled below, since this call also enables
        // the boxes inside that block.
        HabilitarControles(true);
        if (!comunes())
            return;
        // The beneficiary of a stored transfer stays: its fields and its
        // magnifier are out of reach, and the window opens on its own data.
        fraAfiliado->Habilitar(false);
    } else if (modo == kEliminar) {
        setCaption(QStringLiteral("Eliminar Traslados"));
        if (!comunes())
            return;
        cmdAceptar->setEnabled(true);
        // HabilitarControles leaves the command buttons alone, so the data becomes read-only while
        // cmdAceptar can still confirm the deletion.
        HabilitarControles(false);
    } else {
        // Any mode text not matched above also lands here and gets the locked window.
        setCaption(QStringLiteral("Consultar Traslados"));
        if (!comunes())
            return;
        HabilitarControles(false);
    }
    // Emptied before the read, so that a new transfer, or a record that is not found, does not
    // keep the values of the one shown before.
    m_leido = {};
    if (modo != kNuevo) {
        auto con = AbrirConexion(strConexion);
        // The kept values are read before the shown ones: a change saved
        // between the two reads is then refused, never written over.
        if (const std::optional<RegistroLeido> leido =
                LeerRegistro(*con, QStringLiteral("TRASLADO"), {QStringLiteral("c_traslado")}, {intCodTraslado},
                             ColumnasMostradasTraslado()))
            m_leido = *leido;
        // The request borrows the connection through a raw pointer. It is declared after con and
        // so is destroyed before it, which keeps that pointer valid throughout.
        Prestacion p;
        p.conConexion = con.get();
        p.NombreObjeto = kNombre;
        // The order of the tests matters: regCampos is looked at only once the query has
        // succeeded, and a row is shown only when there is one.
        if (Seleccionar(p, kTablaTraslado, kCamposTraslado, QStringLiteral("AM.c_traslado = ?"), {intCodTraslado}) &&
            !p.regCampos->Eof())
            MostrarTraslado(*p.regCampos);
    }
    // From here on AlActivar treats this mode and this transfer as already on the screen.
    m_modoCargado = modo;
    m_trasladoCargado = intCodTraslado;
    // An inactive transfer opened for editing is locked. The test has to follow MostrarTraslado,
    // which sets the box from n_activo.
    if (modo == kEditar && !chkActivo->isChecked())
        HabilitarControles(false);
    intCodFuncion = kFuncion;
    // No grant: every governed button stays disabled.
    strAcciones = CargarPermisos(this, kFuncion, strConexion);
    if (strAcciones.isEmpty())
        return;
    // Either the second or the third character of the rights opens the accept button: "010" and
    // "001" do, "100" does not. A string too short for a position gives an empty piece and so
    // grants nothing. Consulting and new transfers are left as CargarPermisos set them.
    if (modo != kConsultar && modo != kNuevo &&
        (strAcciones.mid(1, 1) == QLatin1String("1") || strAcciones.mid(2, 1) == QLatin1String("1")))
        cmdAceptar->setEnabled(true);
}

// Runs at each activation and first checks that a provider is assigned. "_" passes only with a
// transfer number: with number 0 it leads to the message below, with 15 it goes on. "0" and an
// empty value fail in both cases.
void frmTraslado::AlActivar()
{
    const QString &p = Valores().strPrestadorActual;
    if ((p != QLatin1String("_") || intCodTraslado != 0) && p != QLatin1String("0") && !p.isEmpty()) {
        MostrarAsignacion(LblMRed, LblMPrestador, LblMBoca);
        // While this flag is set nothing is reloaded, so the beneficiary on the screen is kept.
        // cmdBuscar_Click and AlDescargar clear it.
        if (Valores().blAfiliadoCompletado)
            return;
        // Only what a hand-off left unloaded is loaded: the user's choices
        // and edits survive a change of window.
        const bool pendiente = strAccion.isEmpty() || strAccion == kOtra || strAccion != m_modoCargado ||
                               (MuestraRegistroEn(strAccion) && intCodTraslado != m_trasladoCargado);
        // With transfer 12 loaded for editing, coming back with the same mode and number loads
        // nothing; coming back with number 15 loads again. For a new transfer the number is not
        // compared.
        if (pendiente)
            PasoVentana(
                this, [this] { PasoCarga(); }, kNombre);
        return;
    }
    // An empty value and "0" are brought to the one mark "_" before the assignment window opens.
    // Unload comes last, since nothing here may use the window after it.
    FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("_"));
    MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly);
    AbrirVentana(QStringLiteral("frmAsignarRed"));
    Unload();
}

// Zeroing the number keeps a later opening from taking the old transfer as its own, and clearing
// the flag lets that opening load normally.
void frmTraslado::AlDescargar()
{
    intCodTraslado = 0;
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
}

// Copies one row into the controls. The lists must be filled beforehand, because the combos choose
// among existing entries. For most fields a null leaves the control as it was, so this does not
// clear what an earlier record showed.
void frmTraslado::MostrarTraslado(const Recordset &rs)
{
    auto valor = [&](const char *campo) { return rs.Fields(QLatin1String(campo)); };
    auto texto = [&](const char *campo, QLineEdit *caja) {
        const Valor v = valor(campo);
        if (!v.IsNull())
            caja->setText(v.Texto());
    };
    // Trims, unlike the plain text copy above, because padding around a stored date or hour would
    // shift it against the mask.
    auto mascara = [&](const char *campo, CajaMascara *caja) {
        const Valor v = valor(campo);
        if (!v.IsNull())
            caja->setText(v.Texto().trimmed());
    };
    texto("id_beneficio", cboBeneficio);
    texto("id_parentesco", TxtParentesco);
    if (!valor("sexo").IsNull())
        cboSexo->setListIndex(cboSexo->findText(valor("sexo").Texto()));
    mascara("fecha_nacimiento", TxtFechaAlt);
    texto("apellido_nombre", CboApeNom);
    // Found by its text, not by item data; findText gives -1 when the type is not listed, which
    // leaves no choice.
    cboTipoDoc->setListIndex(cboTipoDoc->findText(valor("id_tipo_documento").Texto().trimmed()));
    texto("nro_documento", txtNroDoc);
    mascara("f_fecha_pedido", txtFechaPedido);
    mascara("d_hora_pedido", txtHoraPedido);
    mascara("f_fecha_despacho", TxtFechaDespacho);
    mascara("d_hora_despacho", txtHoraDespacho);
    mascara("f_fecha_arribo", txtFechaArribo);
    mascara("d_hora_arribo", txtHoraArribo);
    if (!valor("id_lugar_ocurrencia").IsNull())
        ElegirPorDato(cboLugarArribo, valor("id_lugar_ocurrencia").Entero());
    texto("d_descripcion_arribo", txtDescriArribo);
    mascara("f_fecha_liberacion", txtFechaLibera);
    mascara("d_hora_liberacion", txtHoraLibera);
    if (!valor("id_lugar_liberacion").IsNull())
        ElegirPorDato(cboLugarLibera, valor("id_lugar_liberacion").Entero());
    texto("d_direccion_arribo", txtDireccionArribo);
    // The decimal mark is brought to a point, so a stored 12,5 shows as 12.5.
    if (!valor("n_km_recorridos").IsNull())
        txtKmrecorridos->setText(valor("n_km_recorridos").Texto().replace(QLatin1Char(','), QLatin1Char('.')));
    // The state by its code: any other stored value chooses nothing.
    const Valor estado = valor("d_estado_arribo");
    if (!estado.IsNull()) {
        const QString e = estado.Texto().trimmed();
        cboEstado->setListIndex(e == QString::number(kEstadoVivo) ? 0 : e == QString::number(kEstadoMuerto) ? 1 : -1);
    }
    if (!valor("id_modalidad_presta").IsNull())
        ElegirPorDato(cboModPrestacion, valor("id_modalidad_presta").Entero());
    // The order number as stored, whatever the modality: an edit writes the
    // box back, so it must hold what is stored.
    texto("n_nro_orden", txtNroOrden);
    // Both the code and the kind must be present, as the two together identify a practice. The
    // lists are then reduced to the stored practice alone, with its kind as item data of the code
    // entry, so it shows even if the offered practices no longer include it.
    if (!valor("vch_codprestacion").IsNull() && !valor("ni_codpresta").IsNull()) {
        cboCodigo->Clear();
        CboDescripcion->Clear();
        cboCodigo->AddItem(valor("vch_codprestacion").Texto().trimmed());
        cboCodigo->setItemData(cboCodigo->NewIndex(), qint32(valor("ni_codpresta").Entero()));
        CboDescripcion->AddItem(valor("vch_descripprestacion").Texto().trimmed());
        cboCodigo->setListIndex(0);
    }
    // The same treatment for the diagnosis, with its own kind; a transfer without one leaves both
    // of its boxes untouched.
    if (!valor("vch_coddiagnostico").IsNull() && !valor("ni_coddiagno").IsNull()) {
        cboDiagnostico->Clear();
        CboDescriDiagno->Clear();
        cboDiagnostico->AddItem(valor("vch_coddiagnostico").Texto().trimmed());
        cboDiagnostico->setItemData(cboDiagnostico->NewIndex(), qint32(valor("ni_coddiagno").Entero()));
        CboDescriDiagno->AddItem(valor("vch_descripdiagnostico").Texto().trimmed());
        cboDiagnostico->setListIndex(0);
    }
    chkActivo->setChecked(valor("n_activo").Entero() == 1);
}

// The searches go down through all nested widgets, so the beneficiary block and the code pairs are
// emptied too. Clearing a combo drops its entries, not just its choice, so a load must follow to
// fill the lists again. The active box is not touched here.
void frmTraslado::LimpiaControles()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setText(QString());
    for (Combo *c : findChildren<Combo *>())
        c->Clear();
    for (CajaMascara *c : findChildren<CajaMascara *>())
        c->Limpiar();
}

// Boxes are found by type at any depth, so a new one is covered without being named, while the
// tool buttons have to be listed by hand. The command buttons are left out because the rights and
// the mode decide about them.
void frmTraslado::HabilitarControles(bool habilitar)
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setEnabled(habilitar);
    for (CajaMascara *c : findChildren<CajaMascara *>())
        c->setEnabled(habilitar);
    for (Combo *c : findChildren<Combo *>())
        c->setEnabled(habilitar);
    chkActivo->setEnabled(habilitar);
    for (QToolButton *b : {ImageFechaAfi, ImageFechaPedido, imgFechaDespacho, ImageFechaArribo, ImageFechaLiberacion,
                           ImgTachito, CmdBusca1})
        b->setEnabled(habilitar);
}

// False means the places could not be read, and PasoCarga then stops. The arrival and release
// lists offer the same places but are separate controls, each with its own choice.
bool frmTraslado::ConstruirComboLugarArribo()
{
    return CargarLugares(cboLugarArribo, strConexion);
}

bool frmTraslado::ConstruirComboLugarLibera()
{
    return CargarLugares(cboLugarLibera, strConexion);
}

bool frmTraslado::ConstruirComboTipoDoc()
{
    return fraAfiliado->ConstruirComboTipoDoc();
}

// The order is fixed: the load fills the lists that the clearing emptied, and it reads strAccion,
// so the mode must be set before it. The hand-over rule calls this as well as the two buttons.
void frmTraslado::Command1_Click()
{
    PasoNuevo(
        [this] {
            LimpiaControles();
            HabilitarControles(true);
            strAccion = kNuevo;
            PasoCarga();
            // Runs even when PasoCarga returned early, for example on a modality list that could
            // not be read, so the document types do not depend on that list.
            if (ConstruirComboTipoDoc())
                CmdBusca1->setEnabled(true);
        },
        kNombre);
}

void frmTraslado::cmdBuscar_Click()
{
    PasoVentana(
        this,
        [this] {
            // An empty mode makes AlActivar see a pending load on return, so the window is filled
            // again unless the search hands over something else.
            strAccion.clear();
            intCodPersona = 0;
            Formulario<FrmTrasladosBusqueda>().Show(this);
            // Left set, this flag would make AlActivar return before its check for a pending load.
            FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
        },
        kNombre);
}

void frmTraslado::cmdCerrar_Click()
{
    intCodPersona = 0;
    Unload();
}

// The second modality, index 1, highlights the order number caption, and any other choice gives it
// the menu text colour. Only the colour changes: the box keeps its content and stays as enabled as
// it was.
void frmTraslado::cboModPrestacion_Click()
{
    FijarColorTexto(Label22, cboModPrestacion->ListIndex() == 1 ? vbResaltado : vbTextoMenu);
}

// Serves the four dates, with the box passed in by each connection. Only ErrorVrd is caught; an
// exception of another type goes on to the caller.
void frmTraslado::ElegirFecha_Click(CajaMascara *caja)
{
    // A failing picker ends the click quietly.
    try {
        ElegirFechaEn(caja);
    } catch (const ErrorVrd &) {
    }
}

// Makes both windows available by name and sets how other windows hand over to the transfer one.
// The casts in the two callbacks hold because the rule is built for kNombre, the name registered
// above for frmTraslado; under another name they would be undefined behaviour.
void RegistrarVentanasTraslados()
{
    RegistrarVentana<frmTraslado>(kNombre);
    RegistrarVentana<FrmTrasladosBusqueda>(QStringLiteral("FrmTrasladosBusqueda"));
    ReglaTraspaso r = ReglaEstandar(kNombre, OrigenTraspaso::Ambos);
    r.MuestraRegistro = [](VentanaMdi &v) { return static_cast<frmTraslado &>(v).MuestraTraslado(); };
    r.Nuevo = [](VentanaMdi &v) { static_cast<frmTraslado &>(v).Command1_Click(); };
    RegistrarTraspaso(r);
}

} // namespace vrd

/*
 * Builds the provider record window and runs its form: the main data, the billing data and seven
 * tabs, with the commands at the side. The constructor creates the controls, clears them and only
 * then connects them. The kind of provider steers the rest: choosing it fills the list of
 * professionals or networks and shows the one data tab that belongs to it. Choosing an entry of
 * that list keeps its key in PrestadorId, refreshes the window and rebuilds the professionals
 * grid. strAccionPrestador says whether a provider is being created or edited, and an edit locks
 * both lists. Steps that may close the window are followed by a Cerrada test before its controls
 * are used again.
 */
#include "providers/frmprestadorabm.h"

#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/filascampos.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmprofesionalabm.h"
#include "providers/frmredabm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {

// Titles and widths are paired by position, one width for each title, so a column added to one
// string needs its entry in the other. The points of care have eight of each.
const QString kTitulosBocas = QStringLiteral("Codigo, UGL,Calle, Puerta, Piso,Depto.,Npostal, Activo");
const QString kAnchosBocas = QStringLiteral("1000,1000, 2500, 1000, 1000,1000,1000,1000");
const QString kTitulosConvenio =
    QStringLiteral("Codigo,Descripción , Tipo.Convenio, Modalidad,Fecha Vig.Desde, Fecha Vig.Hasta, Activo");
const QString kAnchosConvenio = QStringLiteral("1000, 2800, 1000, 1000,1000,1000,1000");
const QString kTitulosModulos = QStringLiteral("Codigo,Descripción , Nivel, Activo");
const QString kAnchosModulos = QStringLiteral("1000, 2800, 1000, 1000");
const QString kTitulosProfesional = QStringLiteral("Codigo,Nombre, Especialidad, Matricula, Activo");
const QString kAnchosProfesional = QStringLiteral("1000, 4400, 1100, 900,700");

} // namespace

// The grids' headers, shared with the grid builders.
const QString &TitulosGrilla(int cual)
{
    // cual is 0 for the points of care, 1 for the modules and 2 for the professionals; other
    // values are outside the table. The agreements grid has no entry here. The reference returned
    // points to a constant of this file, so it outlives the call.
    static const QString *t[] = {&kTitulosBocas, &kTitulosModulos, &kTitulosProfesional};
    return *t[cual];
}
const QString &AnchosGrilla(int cual)
{
    // Kept in the same order as the titles above, so that one index gives both strings of a grid.
    static const QString *a[] = {&kAnchosBocas, &kAnchosModulos, &kAnchosProfesional};
    return *a[cual];
}

frmPrestadorABM::frmPrestadorABM()
{
    setCaption(QStringLiteral("Prestador"));
    setBorde(Borde::Dialogo);
    ArmarControles();
}

namespace {

// One box of a read-only tab. PanelCampos unpacks it by position, so the order of the members
// matters both there and in the lists that ArmarPestanas writes.
struct CampoPanel {
    // The address of the window's own pointer, which PanelCampos fills with the box it creates.
    CajaTexto **destino;
    const char *nombre;
    const char *texto;
    int largo;
    int clase;
    int ancho = 1500; // twips at the design font; a long one (a name) keeps its characters at any font
};

// A read-only tab of labelled boxes, three to a row; at a large font a row
// wraps rather than widen the body past its room.
void PanelCampos(QTabWidget *pestanas, QGroupBox *&marco, std::initializer_list<CampoPanel> campos)
{
    marco = new QGroupBox(pestanas);
    auto *columna = new QVBoxLayout(marco);
    auto *filas = new FilasDeCampos;
    columna->addLayout(filas);
    columna->addStretch(1);
    int i = 0;
    for (const auto &[destino, nombre, texto, largo, clase, ancho] : campos) {
        // Starts a new row before the fourth, seventh, tenth field and so on; the test for i > 0
        // avoids an empty first row. The 13 fields of the individual tab give four rows of three
        // and a last one of one.
        if (i > 0 && i % 3 == 0)
            filas->Salto();
        *destino = CajaCampo(marco, nombre, largo, clase, ancho);
        // A long one shows a name or a description: the tab gives it the
        // room to read it whole where it has that room.
        if (ancho > CampoPanel{}.ancho)
            (*destino)->setPideSuTexto(true);
        filas->Campo({EtiquetaCampo(marco, texto, false), *destino});
        ++i;
    }
    // Disabling the frame disables what is inside it, whatever each box's own state is. The boxes
    // are filled from code, so the tab is for reading only.
    marco->setEnabled(false);
}

// A tab of one grid with its four buttons: new, edit, delete, re-activate.
void PestanaLista(QTabWidget *pestanas, QGroupBox *&marco, Grilla *&grilla, const char *nombreGrilla,
                  std::initializer_list<std::pair<QPushButton **, const char *>> botones)
{
    marco = new QGroupBox(pestanas);
    grilla = new Grilla(marco);
    // Each column in sight whole: the window grows to them at any font.
    grilla->setColumnasEnteras(true);
    grilla->setObjectName(QLatin1String(nombreGrilla));
    auto *h = new QHBoxLayout(marco);
    h->addWidget(grilla, 1);
    auto *v = new QVBoxLayout;
    // The texts are given out by position: callers list their buttons as new, edit, delete,
    // re-activate, and no more than four.
    const char *textos[] = {"&Nuevo", "&Editar", "E&liminar", "Re&habilitar"};
    int i = 0;
    for (const auto &[destino, nombre] : botones) {
        *destino = BotonComando(marco, nombre, textos[i++]);
        v->addWidget(*destino);
    }
    // Takes the spare height, so the buttons stay together at the top beside the grid.
    v->addStretch(1);
    h->addLayout(v);
}

// The locality's search goes with its field, whatever the commands do: a
// stored provider opened for editing showed the box open and the search off,
// so F4 there did nothing; a locked box with a search beside it took the
// focus.
void LupaSegunLocalidad(QWidget *lupa, QWidget *caja)
{
    // isEnabledTo looks at the box's own state and leaves its frame's out. A plain isEnabled would
    // be false while the institution frame is disabled, and the search would then stay off after
    // the frame came back.
    lupa->setEnabled(caja->isEnabledTo(caja->parentWidget()));
}

} // namespace

// The order matters: the layout places controls that the earlier steps created, and the tab order
// needs all of them to exist.
void frmPrestadorABM::ArmarControles()
{
    ArmarDatosPrestador();
    ArmarFacturacion();
    ArmarBotones();
    ArmarPestanas();
    ArmarDisposicion();
    // The data over the tabs, then the tab's page: from the CUIT the clerk
    // goes on to the page's first field, not through the commands, built
    // earlier, and the tab bar (Ctrl+Tab changes the tab from any field).
    QList<QWidget *> partes{frPrincipal, frImpuestos};
    // The pages follow in the order of their tabs, so a page added later takes its place here by
    // itself.
    for (int i = 0; i < TabPrestador->count(); ++i)
        partes << TabPrestador->widget(i);
    partes << TabPrestador->tabBar();
    // The element type is spelled out because the list mixes kinds of button, which a bare brace
    // list could not deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAceptar, cmdBuscar, cmdNuevo, cmdCerrar, BorrarFormulario})
        partes << w;
    TabPorPartes(this, partes);
    // Runs before the signals are connected, so that clearing the lists and filling in the kinds
    // reaches no handler of this window.
    LimpiarFormulario();
    ConectarControles();
}

// Upper area.
void frmPrestadorABM::ArmarDatosPrestador()
{
    frPrincipal = new QGroupBox(QStringLiteral("Datos Prestador "), this);
    lblPais = EtiquetaCampo(frPrincipal, "Tipo de Prestador:", true);
    cboTipoPrestador = ListaCampo(frPrincipal, "cboTipoPrestador", 2200);
    Label11 = EtiquetaCampo(frPrincipal, "Seleccionar Profesional/Red:", true);
    // Holds professionals or networks depending on the kind chosen; CargaComboPrestador fills it
    // and keeps each key as item data.
    cboPrestador = ListaCampo(frPrincipal, "cboPrestador", 4200);
    // Opens the editor of the kind chosen, to create a professional or network that the list
    // lacks.
    cmdNuevoRP = new QPushButton(QStringLiteral("N&uevo"), frPrincipal);
    cmdNuevoRP->setObjectName(QStringLiteral("cmdNuevoRP"));
    cmdNuevoRP->setAutoDefault(false);
    lblNombre = EtiquetaCampo(frPrincipal, "Nombre de Usuario:", false);
    txtNroPrestador = CajaCampo(frPrincipal, "txtNroPrestador", 16, kTeclaAlfanumerica, 1800);
    auto *lblInstala = EtiquetaCampo(frPrincipal, "Id Instalación:", false);
    TxtIdInstala = CajaCampo(frPrincipal, "TxtIdInstala", 20, -1, 1800);
    auto *lblSap = EtiquetaCampo(frPrincipal, "Numero SAP:", false);
    txtSap = CajaCampo(frPrincipal, "txtSap", 5, kTeclaNumeros, 900);
    chkMedico = new QCheckBox(QStringLiteral("Es Méd.Cabecera"), frPrincipal);
    chkMedico->setObjectName(QStringLiteral("chkMedico"));
    lblEmail = EtiquetaCampo(frPrincipal, "Email:", true);
    txtEmail = CajaCampo(frPrincipal, "txtEmail", 50, -1, 3600);
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), frPrincipal);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    // Starts ticked and locked: the box shows the state and does not take a click.
    chkActivo->setChecked(true);
    chkActivo->setEnabled(false);
    // The design's three lines; at a large font a line wraps rather than
    // widen the body past the room beside the commands.
    auto *filas = new FilasDeCampos(frPrincipal);
    filas->Campo({lblPais, cboTipoPrestador});
    // A long professional or network puts the list on a line of its own.
    filas->CampoQueSeParte({Label11, cboPrestador, cmdNuevoRP});
    filas->Salto();
    filas->Campo({lblNombre, txtNroPrestador});
    filas->Campo({lblInstala, TxtIdInstala});
    filas->Campo({lblSap, txtSap});
    filas->Salto();
    filas->Campo({chkMedico});
    filas->Campo({lblEmail, txtEmail});
    filas->Campo({chkActivo});
}

void frmPrestadorABM::ArmarFacturacion()
{
    frImpuestos = new QGroupBox(QStringLiteral("Datos para Facturación"), this);
    auto *lblIva = EtiquetaCampo(frImpuestos, "Tipo de IVA:", false);
    cboTipoIva = ListaCampo(frImpuestos, "cboTipoIva", 3000);
    lblCuit = EtiquetaCampo(frImpuestos, "CUIT:", true);
    // Takes digits and hyphens; on leaving the box its text is replaced by what ValidarCuit
    // returns.
    txtCUIT = CajaCampo(frImpuestos, "txtCUIT", 15, kTeclaNumerosGuion, 1600);
    auto *filas = new FilasDeCampos(frImpuestos);
    filas->Campo({lblIva, cboTipoIva});
    filas->Campo({lblCuit, txtCUIT});
}

void frmPrestadorABM::ArmarBotones()
{
    cmdAceptar = BotonComando(this, "cmdAceptar", "&Aceptar");
    cmdBuscar = BotonComando(this, "cmdBuscar", "&Buscar");
    // Its tabs' own "&Nuevo" holds the N: the window's takes the V, so that
    // each letter reaches one command.
    cmdNuevo = BotonComando(this, "cmdNuevo", "Nue&vo");
    cmdCerrar = BotonComando(this, "cmdCerrar", "Ce&rrar");
    setBotonPorDefecto(cmdAceptar);
    BorrarFormulario = BotonBorrarFormulario(this, QStringLiteral("BorrarFormulario"));
}

void frmPrestadorABM::ArmarPestanas()
{
    TabPrestador = new QTabWidget(this);
    TabPrestador->setObjectName(QStringLiteral("TabPrestador"));
    // The institution's tab is built apart because its data is typed here. The next two show data
    // that belongs to the chosen professional or network, so their boxes are read-only.
    ArmarInstitucion();
    PanelCampos(TabPrestador, Frame1,
                {{&txtIndApeyNom, "txtIndApeyNom", "Apellido y Nombre:", 0, kTeclaAlfanumerica, 4000},
                 {&txtIndCuil, "txtIndCuil", "CUIL:", 15, kTeclaNumerosGuion},
                 {&txtIndMatriculaNac, "txtIndMatriculaNac", "Matrícula Nac:", 0, kTeclaNumeros},
                 {&txtIndMatriculaPro, "txtIndMatriculaPro", "Matrícula Prov:", 0, kTeclaNumeros},
                 {&txtIndCalle, "txtIndCalle", "Calle:", 0, kTeclaAlfanumerica},
                 {&txtIndPuerta, "txtIndPuerta", "Puerta:", 5, kTeclaAlfanumerica},
                 {&txtIndPiso, "txtIndPiso", "Piso:", 0, kTeclaAlfanumerica},
                 {&txtIndDepto, "txtIndDepto", "Depto:", 5, kTeclaAlfanumerica},
                 {&txtIndEspecialidad, "txtIndEspecialidad", "Especialidad:", 0, kTeclaAlfanumerica},
                 {&txtIndCugeo, "txtIndCugeo", "CuGeo (Localidad):", 0, kTeclaAlfanumerica},
                 {&txtIndTipoDni, "txtIndTipoDni", "Tipo Documento:", 0, kTeclaAlfanumerica},
                 {&TxtIndNroDoc, "TxtIndNroDoc", "Nro. Documento:", 0, kTeclaNumeros},
                 {&txtIndTelef, "txtIndTelef", "Teléfono:", 0, kTeclaTelefono}});
    PanelCampos(TabPrestador, Frame2,
                {{&txtRedDescripcion, "txtRedDescripcion", "Descripcion:", 0, kTeclaAlfanumerica, 3600},
                 {&txtRedCuit, "txtRedCuit", "CUIT:", 13, kTeclaNumerosGuion},
                 {&txtRedCalle, "txtRedCalle", "Calle:", 0, kTeclaAlfanumerica},
                 {&txtRedPuerta, "txtRedPuerta", "Puerta:", 5, kTeclaAlfanumerica},
                 {&txtRedPiso, "txtRedPiso", "Piso:", 2, kTeclaAlfanumerica},
                 {&txtRedDepto, "txtRedDepto", "Depto:", 5, kTeclaAlfanumerica},
                 {&txtRedCugeo, "txtRedCugeo", "CuGeo (Localidad):", 0, kTeclaAlfanumerica},
                 {&txtRedTelef, "txtRedTelef", "Teléfono:", 0, kTeclaTelefono}});
    // The four list tabs share one shape. The braces must keep the order new, edit, delete,
    // re-activate, since the button texts are given by position.
    PestanaLista(TabPrestador, frProfesional, flgProfesional, "flgProfesional",
                 {{&cmdNuevoProfesional, "cmdNuevoProfesional"},
                  {&cmdEditarProfesional, "cmdEditarProfesional"},
                  {&cmdEliminarProfesional, "cmdEliminarProfesional"},
                  {&CmdRehabilitarProfesional, "CmdRehabilitarProfesional"}});
    PestanaLista(TabPrestador, frConvenios, flgConvenio, "flgConvenio",
                 {{&cmdNuevoConvenio, "cmdNuevoConvenio"},
                  {&cmdEditarConvenio, "cmdEditarConvenio"},
                  {&cmdEliminarConvenio, "cmdEliminarConvenio"},
                  {&CmdRehabilitarConvenios, "CmdRehabilitarConvenios"}});
    PestanaLista(TabPrestador, frModulos, flgModulos, "flgModulos",
                 {{&cmdNuevoModulos, "cmdNuevoModulos"},
                  {&cmdEditarModulos, "cmdEditarModulos"},
                  {&cmdEliminarModulos, "cmdEliminarModulos"},
                  {&CmdRehabilitarModulo, "CmdRehabilitarModulo"}});
    PestanaLista(TabPrestador, frBocas, flgBocas, "flgBocas",
                 {{&cmdNuevoBocas, "cmdNuevoBocas"},
                  {&cmdEditarBocas, "cmdEditarBocas"},
                  {&cmdEliminarBocas, "cmdEliminarBocas"},
                  {&CmdRehabilitarBocas, "CmdRehabilitarBocas"}});
    // The points of care the drawn window shows at 8 points stay in sight at
    // every font size: the window grows to them.
    FilasDeDiseno(flgBocas, 2400);
    // A row opens in its editor, as the tab's Editar does.
    for (auto [g, editar] : {std::pair{flgProfesional, cmdEditarProfesional}, std::pair{flgConvenio, cmdEditarConvenio},
                             std::pair{flgModulos, cmdEditarModulos}, std::pair{flgBocas, cmdEditarBocas}})
        setAbrirFila(g, {editar});
    // The agreements' first three commands start disabled; HabilitarBotones(true) turns them on
    // together with the others.
    cmdNuevoConvenio->setEnabled(false);
    cmdEditarConvenio->setEnabled(false);
    cmdEliminarConvenio->setEnabled(false);
    // The order of these calls fixes each page's index. kTabInstitucion, kTabIndividual and
    // kTabRed, used by MostrarPestanaDatos, have to agree with it.
    TabPrestador->addTab(frInstitucion, QStringLiteral("Institución"));
    TabPrestador->addTab(Frame1, QStringLiteral("Individual"));
    TabPrestador->addTab(Frame2, QStringLiteral("Red"));
    TabPrestador->addTab(frProfesional, QStringLiteral("Profesionales"));
    TabPrestador->addTab(frConvenios, QStringLiteral("Convenios"));
    TabPrestador->addTab(frModulos, QStringLiteral("Módulos"));
    TabPrestador->addTab(frBocas, QStringLiteral("Bocas de Atención"));
    // A new provider opens on its first tab, under the kind the clerk
    // chooses first; the kind chosen brings its own data tab forward
    // (MostrarPestanaDatos).
    TabPrestador->setCurrentIndex(0);
}

void frmPrestadorABM::ArmarInstitucion()
{
    frInstitucion = new QGroupBox(TabPrestador);
    lblDenSocial = EtiquetaCampo(frInstitucion, "Denom.Social:", true);
    txtDenSocial = CajaCampo(frInstitucion, "txtDenSocial", 30, kTeclaAlfanumerica, 3000);
    domicilio = new BloqueDomicilio(frInstitucion);
    // These members point to the address block's own boxes, so the rest of the window reads and
    // locks them directly. They are the same controls, not copies.
    txtCalle = domicilio->txtCalle;
    txtPuerta = domicilio->txtPuerta;
    txtPiso = domicilio->txtPiso;
    txtDepto = domicilio->txtDepto;
    TxtCuGeo = domicilio->TxtCuGeo;
    CmdBusca1 = domicilio->CmdBusca;
    txtTelefono = domicilio->txtTelefono;
    auto *gn = new QGridLayout(frInstitucion);
    gn->addWidget(lblDenSocial, 0, 0);
    gn->addWidget(txtDenSocial, 0, 1, 1, 3);
    domicilio->Ubicar(gn, 1, 3000);
    // The spare height goes to this row, which keeps the fields together at the top of the tab.
    gn->setRowStretch(4, 1);
}

void frmPrestadorABM::ArmarDisposicion()
{
    auto *derecha = new QVBoxLayout;
    for (QPushButton *b : {cmdAceptar, cmdBuscar, cmdNuevo, cmdCerrar})
        derecha->addWidget(b);
    derecha->addWidget(BorrarFormulario, 0, Qt::AlignHCenter);
    derecha->addStretch(1);
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(frPrincipal);
    izquierda->addWidget(frImpuestos);
    // The tabs alone take the spare height; the two groups above keep theirs.
    izquierda->addWidget(TabPrestador, 1);
    // At a large font the provider's data and tabs scroll within, its
    // commands beside them in sight.
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(Px(120), Px(60), Px(120), Px(120));
    // The body takes the spare width, so the command column keeps its own.
    capa->addWidget(CuerpoDesplazable(izquierda, this), 1);
    capa->addLayout(derecha);
    PestanasEnterasEnElSitio(this, capa, derecha);
}

void frmPrestadorABM::ConectarControles()
{
    // Each connection has the window as its context, so Qt drops it when the window is destroyed
    // and no handler runs on a dead object.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdNuevo, &QPushButton::clicked, this, [this] { cmdNuevo_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(cmdNuevoRP, &QPushButton::clicked, this, [this] { cmdNuevoRP_Click(); });
    connect(BorrarFormulario, &QToolButton::clicked, this, [this] { BorrarFormulario_Click(); });
    // Kind first, then entry: the first handler fills the list that the second one reads.
    connect(cboTipoPrestador, &Combo::Click, this, [this] { cboTipoPrestador_Click(); });
    connect(cboPrestador, &Combo::Click, this, [this] { cboPrestador_Click(); });
    connect(txtCUIT, &CajaTexto::LostFocus, this, [this] { txtCUIT_LostFocus(); });
    connect(txtEmail, &CajaTexto::LostFocus, this, [this] { txtEmail_LostFocus(); });
    connect(cmdNuevoBocas, &QPushButton::clicked, this, [this] { cmdNuevoBocas_Click(); });
    connect(cmdEditarBocas, &QPushButton::clicked, this, [this] { cmdEditarBocas_Click(); });
    connect(cmdEliminarBocas, &QPushButton::clicked, this, [this] { cmdEliminarBocas_Click(); });
    connect(CmdRehabilitarBocas, &QPushButton::clicked, this, [this] { CmdRehabilitarBocas_Click(); });
    connect(cmdNuevoModulos, &QPushButton::clicked, this, [this] { cmdNuevoModulos_Click(); });
    connect(cmdEditarModulos, &QPushButton::clicked, this, [this] { cmdEditarModulos_Click(); });
    connect(cmdEliminarModulos, &QPushButton::clicked, this, [this] { cmdEliminarModulos_Click(); });
    connect(CmdRehabilitarModulo, &QPushButton::clicked, this, [this] { CmdRehabilitarModulo_Click(); });
    connect(cmdNuevoProfesional, &QPushButton::clicked, this, [this] { cmdNuevoProfesional_Click(); });
    connect(cmdEditarProfesional, &QPushButton::clicked, this, [this] { cmdEditarProfesional_Click(); });
    connect(cmdEliminarProfesional, &QPushButton::clicked, this, [this] { cmdEliminarProfesional_Click(); });
    connect(CmdRehabilitarProfesional, &QPushButton::clicked, this, [this] { CmdRehabilitarProfesional_Click(); });
    // The four agreement commands share a single handler.
    for (QPushButton *b : {cmdNuevoConvenio, cmdEditarConvenio, cmdEliminarConvenio, CmdRehabilitarConvenios})
        connect(b, &QPushButton::clicked, this, [this] { Convenio_Click(); });
}

// The sixteen commands of the list tabs, four for each grid: new, edit, delete, re-activate. A
// command added to a tab has to be added here too.
QList<QPushButton *> frmPrestadorABM::BotonesPestanas() const
{
    return {cmdNuevoBocas,       cmdEditarBocas,       cmdEliminarBocas,       CmdRehabilitarBocas,
            cmdNuevoModulos,     cmdEditarModulos,     cmdEliminarModulos,     CmdRehabilitarModulo,
            cmdNuevoProfesional, cmdEditarProfesional, cmdEliminarProfesional, CmdRehabilitarProfesional,
            cmdNuevoConvenio,    cmdEditarConvenio,    cmdEliminarConvenio,    CmdRehabilitarConvenios};
}

QString frmPrestadorABM::Npostal() const
{
    // The value is kept by the address block and not in one of the boxes that this window points
    // to.
    return domicilio->strNpostal;
}

// Empties what is on screen and refills the list of kinds. The action and the provider's key are
// not touched: a caller that starts a new record resets them itself, as cmdNuevo_Click does.
void frmPrestadorABM::LimpiarFormulario()
{
    // The search goes through all levels, so the boxes inside the tabs and the address block are
    // cleared without being named.
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->clear();
    cboTipoPrestador->Clear();
    cboPrestador->Clear();
    // The digit before the underscore is the code that the other methods cut out and compare:
    // "3_RED" gives "3". Changing these texts means changing those comparisons.
    for (const char *t : {"1_INDIVIDUAL", "2_INSTITUCION", "3_RED"})
        cboTipoPrestador->AddItem(QLatin1String(t));
    ArmarGrillas();
    chkActivo->setChecked(true);
}

// Enables or disables data entry as a whole. It also overrides locks set one by one, such as those
// of the two lists during an edit, so a caller that needs them must set them again afterwards.
void frmPrestadorABM::HabilitarDatos(bool habilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{frBocas, frConvenios, frImpuestos, frInstitucion, frModulos,
                                                       frPrincipal, frProfesional, chkMedico, cmdNuevoRP})
        w->setEnabled(habilitar);
    // This reaches the boxes of the individual and network tabs too, but their frames are not in
    // the list above and stay disabled, so those boxes remain read-only.
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setEnabled(habilitar);
    for (Combo *c : findChildren<Combo *>())
        c->setEnabled(habilitar);
    // Comes after the boxes, because it copies the state that the locality box has just been
    // given.
    LupaSegunLocalidad(CmdBusca1, TxtCuGeo);
}

// Reaches the window's own commands and those of the tabs alike, Cerrar included. With false, a
// caller that still needs one of them must enable it afterwards. cmdNuevo is left out and is
// handled by its callers.
void frmPrestadorABM::HabilitarBotones(bool habilitar)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b != cmdNuevo)
            b->setEnabled(habilitar);
    // The loop may have switched the search as well, so it is set again from the state of its box.
    LupaSegunLocalidad(CmdBusca1, TxtCuGeo);
}

// Puts the headers on the four grids and drops their data: the one row left is the header.
void frmPrestadorABM::ArmarGrillas()
{
    ArmarEncabezadoGrilla(kTitulosBocas, kAnchosBocas, flgBocas);
    flgBocas->setRows(1);
    ArmarEncabezadoGrilla(kTitulosConvenio, kAnchosConvenio, flgConvenio);
    flgConvenio->setRows(1);
    ArmarEncabezadoGrilla(kTitulosModulos, kAnchosModulos, flgModulos);
    flgModulos->setRows(1);
    ArmarEncabezadoGrilla(kTitulosProfesional, kAnchosProfesional, flgProfesional);
    flgProfesional->setRows(1);
}

// Shows one of the three data tabs and hides the other two; the four list tabs are not affected.
void frmPrestadorABM::MostrarPestanaDatos(int indice)
{
    for (int i : {kTabInstitucion, kTabIndividual, kTabRed})
        TabPrestador->setTabVisible(i, i == indice);
    // Set after the loop: hiding the current tab makes Qt move to another one, so an earlier
    // choice could be lost.
    TabPrestador->setCurrentIndex(indice);
    // Another kind chosen in the open window: it is sized again for the tab
    // it shows now, as a window opened on a provider of that kind.
    if (isVisible())
        AjustarDeNuevo();
}

// Fills the second list for the kind chosen and brings its data tab forward. Returns true only
// when the whole step ran; after a failed query the list is left empty and the tab unchanged.
bool frmPrestadorABM::CargaComboPrestador()
{
    bool hecho = false;
    PasoVentana(
        this,
        [&] {
            // Cleared at the start of the step, so that a run that stops early cannot report
            // success.
            hecho = false;
            // Keeps the part before the underscore: "2_INSTITUCION" gives "2". With no kind chosen
            // it is empty, none of the branches below applies and the list just stays empty.
            const QString tipo = cboTipoPrestador->Text().section(QLatin1Char('_'), 0, 0).trimmed();
            // The starting state suits professionals and networks: the institution's data closed,
            // the list and its Nuevo open. The institution branch turns all three round.
            frInstitucion->setEnabled(false);
            cboPrestador->Clear();
            cboPrestador->setEnabled(true);
            cmdNuevoRP->setEnabled(true);
            if (tipo == QLatin1String("1") || tipo == QLatin1String("3")) {
                auto conexion = AbrirConexion(strConexion);
                Prestacion p;
                p.conConexion = conexion.get();
                const bool individual = tipo == QLatin1String("1");
                const bool leido =
                    individual ? Seleccionar(
                                     p, QStringLiteral("PROFESIONAL "),
                                     QStringLiteral(" C_PROFESIONAL,D_APELLIDOYNOMBRE, ID_TIPO_DOCUMENTO,N_DOCUMENTO "),
                                     QStringLiteral("N_ACTIVO=1 "), {}, QStringLiteral("D_APELLIDOYNOMBRE"))
                               : Seleccionar(p, QStringLiteral("RED, CUIT "),
                                             QStringLiteral("RED.ID_RED, CUIT.D_NRO_CUIT, RED.ABREVIATURA  "),
                                             QStringLiteral("RED.Ni_ACTIVO=1 AND RED.C_CUIT=CUIT.C_CUIT"), {},
                                             QStringLiteral("RED.ABREVIATURA"));
                if (!leido)
                    return;
                for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext()) {
                    // A professional reads as the name, " _ ", then document type and number; a
                    // network as its CUIT, " _ ", then its abbreviation.
                    const QString texto =
                        individual
                            ? rs.Fields(1).Texto().trimmed() + QStringLiteral(" _ ") + rs.Fields(2).Texto().trimmed() +
                                  QLatin1Char(' ') + rs.Fields(3).Texto().trimmed()
                            : rs.Fields(1).Texto().trimmed() + QStringLiteral(" _ ") + rs.Fields(2).Texto().trimmed();
                    cboPrestador->AddItem(texto);
                    // cboPrestador_Click takes the key from here, so the text can change without
                    // affecting what is linked.
                    cboPrestador->setItemData(cboPrestador->NewIndex(), qint32(rs.Fields(0).Entero()));
                }
                MostrarPestanaDatos(individual ? kTabIndividual : kTabRed);
            } else if (tipo == QLatin1String("2")) {
                // An institution is not picked from a list: its data is typed in its own tab.
                frInstitucion->setEnabled(true);
                cboPrestador->setEnabled(false);
                cmdNuevoRP->setEnabled(false);
                MostrarPestanaDatos(kTabInstitucion);
            }
            hecho = true;
            // Comes last because the code above opens the list again. A stored provider keeps its
            // kind and the professional or network it was created with.
            if (strAccionPrestador == QLatin1String("Editar")) {
                cboTipoPrestador->setEnabled(false);
                cboPrestador->setEnabled(false);
            }
        },
        NombreObjeto);
    return hecho;
}

void frmPrestadorABM::cboTipoPrestador_Click()
{
    CargaComboPrestador();
    // The step may have ended with the window closed; its controls are then left alone.
    if (Cerrada())
        return;
    const QString texto = cboTipoPrestador->Text();
    // A network's CUIT comes from its stored row, through cboPrestador_Click, so it cannot be
    // typed over. For the other kinds the box is open.
    txtCUIT->setLocked(texto == QLatin1String("3_RED"));
    // The label is highlighted when an entry of the list is needed, and plain black for an
    // institution, which has none.
    FijarColorTexto(Label11, texto == QLatin1String("2_INSTITUCION") ? vbNegro : vbResaltado);
}

// Reads the chosen key, for a network brings its CUIT, and then refreshes the window for the new
// choice.
void frmPrestadorABM::cboPrestador_Click()
{
    // A negative index means that nothing is chosen, and there is then no key to read.
    if (cboPrestador->ListIndex() < 0)
        return;
    const qint32 dato = cboPrestador->ItemData(cboPrestador->ListIndex());
    bool seguir = false;
    PasoVentana(this, [&] {
        seguir = false;
        // Only a network fills the CUIT here. If it has no active row any more, the box keeps its
        // text.
        if (cboTipoPrestador->Text().section(QLatin1Char('_'), 0, 0).trimmed() == QLatin1String("3")) {
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = conexion.get();
            if (!Seleccionar(p, QStringLiteral("RED , CUIT"), QStringLiteral("cuit.D_NRO_CUIT  "),
                             QStringLiteral("RED.Ni_ACTIVO=1 AND RED.C_CUIT=CUIT.C_CUIT  AND ID_RED=?"), {dato}))
                return;
            if (!p.regCampos->Eof())
                txtCUIT->setText(p.regCampos->Fields(0).Texto());
        }
        // Reached only when the step ran through. After a failed query the method stops below, and
        // PrestadorId keeps its earlier value.
        seguir = true;
    });
    if (!seguir || Cerrada())
        return;
    // Both are set before Activacion is called, so it works with the new choice.
    PrestadorId = dato;
    CargaComboP = false;
    Activacion();
    if (Cerrada())
        return;
    // Built after Activacion, and only if the window is still open.
    ConstruirGrillaProfesional();
    // Its tab shows the professional's or network's data now.
    if (!Cerrada() && isVisible())
        AjustarDeNuevo();
}

// The form is cleared first, then put in the state of a new record: action "Nuevo", no provider
// key, everything enabled. The clerk goes on by choosing the kind.
void frmPrestadorABM::cmdNuevo_Click()
{
    LimpiarFormulario();
    strAccionPrestador = QStringLiteral("Nuevo");
    intCodPrestadorABM = 0;
    setCaption(QStringLiteral("Nuevo Prestador"));
    HabilitarDatos(true);
    HabilitarBotones(true);
    cmdAceptar->setEnabled(true);
    // HabilitarBotones leaves this button out, so it is switched off here.
    cmdNuevo->setEnabled(false);
}

void frmPrestadorABM::cmdCerrar_Click()
{
    // Cleared before unloading, so that no action is left behind in the window's state.
    strAccionPrestador.clear();
    Unload();
}

void frmPrestadorABM::cmdBuscar_Click()
{
    // Without the search in this installation the record stays open: closing
    // it would leave the user with nothing.
    if (!VentanaRegistrada(QStringLiteral("frmPrestadoresBúsqueda")))
        return;
    // If the window does not close, the search is not opened over it.
    if (!Unload())
        return;
    // Runs with no owner window, since this one has just been unloaded; for the same reason the
    // step captures nothing of it.
    PasoVentana(nullptr, [] { AbrirVentana(QStringLiteral("frmPrestadoresBúsqueda")); });
}

// Opens the professional's or the network's record to create one, according to the first digit of
// the kind. An institution has no record of its own, so nothing happens for it.
void frmPrestadorABM::cmdNuevoRP_Click()
{
    const QString tipo = cboTipoPrestador->Text().left(1);
    QString nombre;
    if (tipo == QLatin1String("1"))
        nombre = QStringLiteral("frmProfesionalABM");
    else if (tipo == QLatin1String("3"))
        nombre = QStringLiteral("frmRedABM");
    else
        return;
    VentanaMdi *v = VentanaPorNombre(nombre);
    if (!v)
        return;
    // A record already open for its own list or the menu comes forward and
    // is not taken over: its key would come back here, and its own opener
    // would wait for it for good.
    if (v->Cargada() && !v->Cerrada()) {
        v->Show();
        return;
    }
    // The record hands its key back here as it closes.
    if (auto *red = qobject_cast<frmRedABM *>(v))
        red->blNuevoDesdePrestador = true;
    else if (auto *profesional = qobject_cast<frmProfesionalABM *>(v))
        profesional->blNuevoDesdePrestador = true;
    // The flag above is set before the record loads, so it already holds during loading. Loading
    // comes before showing so that the record's search button can be found and disabled before the
    // clerk sees it.
    PasoVentana(this, [&] {
        if (!v->Cargar())
            return;
        if (auto *buscar = v->findChild<QPushButton *>(QStringLiteral("cmdBuscar")))
            buscar->setEnabled(false);
        // CargaComboP is raised only if the record really shows; cboPrestador_Click lowers it when
        // an entry is chosen.
        if (v->Show(this))
            CargaComboP = true;
    });
}

void frmPrestadorABM::BorrarFormulario_Click()
{
    // Only the screen is cleared: unlike cmdNuevo_Click, the action, the provider's key and the
    // enabled state stay as they are.
    LimpiarFormulario();
}

void frmPrestadorABM::txtCUIT_LostFocus()
{
    // An empty box is left alone here; ValidarDatosPrestador reports it as missing.
    if (!txtCUIT->Text().isEmpty())
        txtCUIT->setText(ValidarCuit(txtCUIT->Text()));
}

void frmPrestadorABM::txtEmail_LostFocus()
{
    const QString texto = txtEmail->Text();
    // Only a warning: the text stays and the focus is not brought back. A blank box is not
    // reported here but by ValidarDatosPrestador.
    if (!texto.trimmed().isEmpty() && !ValidarEmail(texto))
        MsgBox(QStringLiteral("Email Invalido."), vbOKOnly);
}

// Returns the name of the first required datum that is missing, or an empty string when there is
// none. Texts made only of spaces count as missing. It checks presence and not form.
QString frmPrestadorABM::ValidarDatosPrestador()
{
    auto falta = [](CajaTexto *c) { return c->Text().trimmed().isEmpty(); };
    // isVisible is false for a box on a tab that is not in front, so the focus then stays where it
    // is, but the name is still returned. The text is read as UTF-8 because some names carry
    // accents.
    auto nombrar = [](CajaTexto *c, const char *nombre) {
        if (c->isEnabled() && c->isVisible())
            c->setFocus(Qt::OtherFocusReason);
        return QString::fromUtf8(nombre);
    };
    if (falta(txtCUIT))
        return nombrar(txtCUIT, "el CUIT");
    if (falta(txtEmail))
        return nombrar(txtEmail, "el email");
    // The kind is taken from strTipoPrestador and not from the list on screen, so that field must
    // be up to date before this call. Street, door and name are asked for only here, since the
    // other kinds show them from a stored record.
    if (strTipoPrestador == QLatin1String("2")) {
        if (falta(txtCalle))
            return nombrar(txtCalle, "la Calle de la Institucion");
        if (falta(txtPuerta))
            return nombrar(txtPuerta, "la Puerta");
        if (falta(txtDenSocial))
            return nombrar(txtDenSocial, "la Denominación de la Institución");
    }
    return QString();
}

} // namespace vrd

#include "providers/frmprestadoresbusqueda.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/errores.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/patronlike.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cajatexto.h"
#include "core/ui/criteriosbuscados.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "providers/frmprestadorabm.h"
#include "security/permisos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestadoresBúsqueda");
const QString kTitulos =
    QStringLiteral("Id., Nombre Usuario, Cod.Sap,  Id Instalación, Cuit,Tipo Pres.,Nombre, Activo, IdentRP");
const QString kAnchos = QStringLiteral("400, 1300, 800,1200, 1200,800,3500,600,750");
const QString kTitulosLimpio =
    QStringLiteral("Id., Nro.Prestador, Id Instalación, Cod.Sap,Cuit,Tipo Pres.,Nombre, Activo");
const QString kSeleccionar = QStringLiteral("Debe seleccionar un item de la lista");

enum Columna { kColId = 0, kColCuit = 4, kColTipo = 5, kColIdent = 8 };

} // namespace

QIcon IconoBorrarFormulario()
{
    QPixmap pm(Px(480), Px(480));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x30, 0x30), 1));
    p.setBrush(QColor(0xe8, 0x9a, 0x9a));
    p.translate(pm.width() / 2.0, pm.height() / 2.0);
    p.rotate(-35);
    p.drawRoundedRect(QRectF(-pm.width() * 0.4, -pm.height() * 0.18, pm.width() * 0.8, pm.height() * 0.36), 3, 3);
    return QIcon(pm);
}

QToolButton *BotonBorrarFormulario(QWidget *padre, const QString &nombre, bool conLeyenda)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    if (conLeyenda)
        b->setToolTip(QStringLiteral("Borrar Formulario"));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(IconoBorrarFormulario());
    b->setIconSize(QSize(Px(480), Px(480)));
    return b;
}

QLabel *EtiquetaCampo(QWidget *padre, const char *texto, bool obligatoria)
{
    auto *l = new QLabel(QString::fromUtf8(texto), padre);
    MarcarEtiqueta(l, obligatoria);
    return l;
}

CajaTexto *CajaCampo(QWidget *padre, const char *nombre, int largo, int clase, int ancho)
{
    auto *c = new CajaTexto(padre);
    c->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        c->setMaxLength(largo);
    if (clase >= 0)
        FiltrarTecla(c, clase);
    if (ancho > 0) {
        // A short box takes its longest value; a long one (a name, an
        // e-mail) shows as many characters at any font as at the design's.
        c->setMinimumWidth(Px(ancho));
        AnchoDeCajaLarga(c, ancho);
    }
    return c;
}

Combo *ListaCampo(QWidget *padre, const char *nombre, int ancho)
{
    auto *c = new Combo(padre);
    c->setObjectName(QLatin1String(nombre));
    // The width drawn is its least: the combo grows to its longest entry.
    c->setMinimumWidth(Px(ancho));
    return c;
}

void BuscarDebajo(QWidget *ventana, QGridLayout *capa, QWidget *chkActivo, QWidget *cmdBuscar, QLineEdit *nombre)
{
    auto poner = [capa, chkActivo, cmdBuscar](int fila, int columna, int filaBuscar, int columnaBuscar) {
        capa->removeWidget(chkActivo);
        capa->removeWidget(cmdBuscar);
        capa->addWidget(chkActivo, fila, columna);
        capa->addWidget(cmdBuscar, filaBuscar, columnaBuscar);
    };
    OtraFormaSiNoCabe(
        ventana, Qt::Horizontal, [poner] { poner(2, 4, 2, 5); }, [poner] { poner(0, 6, 1, 6); });
    OtraFormaSiLaCajaNoCabe(
        ventana, nombre, [poner] { poner(2, 4, 2, 5); }, [poner] { poner(0, 6, 1, 6); });
}

QPushButton *BotonComando(QWidget *padre, const char *nombre, const char *texto, const char *tag)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    b->setMinimumSize(Px(1245), Px(345));
    if (tag)
        FijarTag(b, QLatin1String(tag));
    return b;
}

namespace {

// The statement texts of one kind's search. recorrido: the same tables joined from
// the one whose name index gives the order, read along it (no sort of every
// provider); orden: the order's columns, the last ones telling rows apart.
struct ConsultaTipo {
    QString tabla, campos, union_, orden, columnaNombre, recorrido;
    QList<ClaveOrden> claves;
};

ConsultaTipo Consulta(const QString &tipo)
{
    if (tipo == QLatin1String("1"))
        return {
            QStringLiteral("PRESTADOR P, PRESTADOR_INDIVIDUAL PI,PROFESIONAL PRO, CUIT C"),
            QStringLiteral("P.C_PRESTADOR,P.N_NRO_PRESTADOR,N_NRO_SAP, P.C_INSTALACION, C.D_NRO_CUIT,  "
                           "P.N_TIPO_PRESTADOR,  PRO.D_APELLIDOYNOMBRE NOMBRE ,P.N_ACTIVO, PRO.C_PROFESIONAL IDENT"),
            QStringLiteral("C.C_CUIT=PI.C_CUIT AND PI.C_PROFESIONAL=PRO.C_PROFESIONAL "
                           " AND P.C_PRESTADOR=PI.C_PRESTADOR AND "),
            QStringLiteral("PRO.D_APELLIDOYNOMBRE"),
            QStringLiteral("PRO.D_APELLIDOYNOMBRE"),
            QStringLiteral("PROFESIONAL PRO FORCE INDEX (IX_PROFESIONAL_NOMBRE) STRAIGHT_JOIN "
                           "PRESTADOR_INDIVIDUAL PI STRAIGHT_JOIN PRESTADOR P STRAIGHT_JOIN CUIT C"),
            // The name index ends with the professional's code. One
            // professional may stand for several individual providers
            // (the import adds one per CUIT), and a third column of
            // another table would sort every provider first: a page ends
            // after the whole group of its last professional.
            {{QStringLiteral("PRO.D_APELLIDOYNOMBRE")}, {QStringLiteral("PRO.C_PROFESIONAL")}}};
    if (tipo == QLatin1String("2"))
        return {QStringLiteral("PRESTADOR P, PRESTADOR_INSTITUCION PI, CUIT C"),
                QStringLiteral("P.C_PRESTADOR,P.N_NRO_PRESTADOR,N_NRO_SAP,P.C_INSTALACION,C.D_NRO_CUIT,  "
                               "p.N_TIPO_PRESTADOR, PI.D_DENOMINACION ,P.N_ACTIVO, 0 IDENT"),
                QStringLiteral("C.C_CUIT=PI.C_CUIT   AND P.C_PRESTADOR=PI.C_PRESTADOR AND "),
                QStringLiteral("PI.D_DENOMINACION"),
                QStringLiteral("PI.D_DENOMINACION"),
                QStringLiteral("PRESTADOR_INSTITUCION PI FORCE INDEX (IX_PRESTADOR_INSTITUCION_DENOM) STRAIGHT_JOIN "
                               "PRESTADOR P STRAIGHT_JOIN CUIT C"),
                {{QStringLiteral("PI.D_DENOMINACION")}, {QStringLiteral("PI.C_PRESTADOR")}}};
    return {QStringLiteral("PRESTADOR P, PRESTADOR_RED PI, CUIT C, RED R "),
            QStringLiteral("P.C_PRESTADOR,P.N_NRO_PRESTADOR,N_NRO_SAP, P.C_INSTALACION, C.D_NRO_CUIT,  "
                           "P.N_TIPO_PRESTADOR, R.ABREVIATURA ,P.N_ACTIVO,  R.ID_RED IDENT"),
            QStringLiteral("C.C_CUIT=R.C_CUIT and R.ID_RED=PI.ID_RED AND P.C_PRESTADOR=PI.C_PRESTADOR AND "),
            QStringLiteral("R.ABREVIATURA"),
            QStringLiteral("R.ABREVIATURA"),
            QStringLiteral("RED R STRAIGHT_JOIN PRESTADOR_RED PI STRAIGHT_JOIN PRESTADOR P STRAIGHT_JOIN CUIT C"),
            {{QStringLiteral("R.ABREVIATURA")}, {QStringLiteral("R.ID_RED")}, {QStringLiteral("PI.C_PRESTADOR")}}};
}

} // namespace

frmPrestadoresBusqueda::frmPrestadoresBusqueda()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Búsqueda de Prestadores"));
    setBorde(Borde::Dialogo);
    auto etiqueta = [](QWidget *padre, const char *texto) { return new QLabel(QString::fromUtf8(texto), padre); };

    frPrincipal = new QGroupBox(QStringLiteral("Datos Prestador "), this);
    lblPais = etiqueta(frPrincipal, "Tipo de Prestador:");
    FijarColorTexto(lblPais, vbResaltado);
    cboTipoPrestador = ListaCampo(frPrincipal, "cboTipoPrestador", 2200);
    lblNombre = etiqueta(frPrincipal, "Nombre de Usuario");
    txtNroPrestador = CajaCampo(frPrincipal, "txtNroPrestador", 16, -1, 1800);
    Label1 = etiqueta(frPrincipal, "Numero SAP:");
    txtSap = CajaCampo(frPrincipal, "txtSap", 5, -1, 900);
    Label11 = etiqueta(frPrincipal, "Nombre:");
    // As wide as the columns it spans over the type, the user name and their
    // captions at the design font.
    txtNomPrestador = CajaCampo(frPrincipal, "txtNomPrestador", 60, -1, 5880);
    Label6 = etiqueta(frPrincipal, "CUIT:");
    // Room for the CUIT as a search rewrites it (with its two hyphens), so
    // that the next search finds the same rows.
    txtCUIT = CajaCampo(frPrincipal, "txtCUIT", 13, -1, 1600);
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), frPrincipal);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    chkActivo->setChecked(true);
    CmdBuscar = BotonComando(frPrincipal, "CmdBuscar", "Buscar");
    CmdBuscar->setToolTip(QStringLiteral("Buscar Contacto"));
    auto *gp = new QGridLayout(frPrincipal);
    gp->addWidget(lblPais, 0, 0);
    gp->addWidget(cboTipoPrestador, 0, 1);
    gp->addWidget(lblNombre, 0, 2);
    gp->addWidget(txtNroPrestador, 0, 3);
    gp->addWidget(Label1, 0, 4);
    gp->addWidget(txtSap, 0, 5);
    gp->addWidget(Label11, 1, 0);
    gp->addWidget(txtNomPrestador, 1, 1, 1, 3);
    gp->addWidget(Label6, 1, 4);
    gp->addWidget(txtCUIT, 1, 5);
    gp->addWidget(chkActivo, 0, 6);
    gp->addWidget(CmdBuscar, 1, 6);
    BuscarDebajo(this, gp, chkActivo, CmdBuscar, txtNomPrestador);

    Frame1 = new QGroupBox(QStringLiteral("Prestadores"), this);
    flgPrestador = new Grilla(Frame1);
    // Each column in sight whole: the window grows to them at any font.
    flgPrestador->setColumnasEnteras(true);
    flgPrestador->setObjectName(QStringLiteral("flgPrestador"));
    // The rows the drawn window shows stay in sight at every font size: the
    // window grows to them, and the grid takes what room the user gives it.
    FilasDeDiseno(flgPrestador, 3480);
    setEstirable(true);
    cmdConsultar = BotonComando(Frame1, "cmdConsultar", "&Consultar");
    cmdEditar = BotonComando(Frame1, "cmdEditar", "&Editar");
    cmdEliminar = BotonComando(Frame1, "cmdEliminar", "E&liminar");
    CmdRehabilitarPrestador = BotonComando(Frame1, "CmdRehabilitarPrestador", "Re&habilitar");
    cmdCerrar = BotonComando(Frame1, "cmdCerrar", "Ce&rrar");
    BorrarFormulario = BotonBorrarFormulario(Frame1, QStringLiteral("BorrarFormulario"));
    // Enter in a criteria box searches; on a row of the list it opens the
    // row (setAbrirFila below), where Editar would have taken it from a box.
    setBotonPorDefecto(CmdBuscar);
    auto *h = new QHBoxLayout(Frame1);
    h->addWidget(flgPrestador, 1);
    auto *v = new QVBoxLayout;
    for (QPushButton *b : {cmdConsultar, cmdEditar, cmdEliminar, CmdRehabilitarPrestador, cmdCerrar})
        v->addWidget(b);
    v->addWidget(BorrarFormulario, 0, Qt::AlignHCenter);
    v->addStretch(1);
    h->addLayout(v);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(frPrincipal);
    capa->addWidget(Frame1, 1);

    for (const char *t : {"1_INDIVIDUAL", "2_INSTITUCION", "3_RED"})
        cboTipoPrestador->AddItem(QLatin1String(t));

    connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
    connect(chkActivo, &QCheckBox::clicked, this, [this] { CmdBuscar_Click(); });
    // Leaving a box searches again only for criteria the list does not show yet.
    m_criterios = CriteriosBuscados({cboTipoPrestador, txtCUIT, txtNomPrestador, txtNroPrestador, txtSap, chkActivo});
    for (CajaTexto *c : {txtNomPrestador, txtNroPrestador, txtSap})
        connect(c, &CajaTexto::LostFocus, this, [this] {
            if (m_criterios.Cambiaron())
                CmdBuscar_Click();
        });
    connect(txtCUIT, &CajaTexto::LostFocus, this, [this] { txtCUIT_LostFocus(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { cmdEditar_Click(); });
    setAbrirFila(flgPrestador, {cmdEditar, cmdConsultar});
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Click(); });
    connect(CmdRehabilitarPrestador, &QPushButton::clicked, this, [this] { CmdRehabilitarPrestador_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    connect(BorrarFormulario, &QToolButton::clicked, this, [this] { Paso([this] { LimpiarFormulario(); }); });
}

void frmPrestadoresBusqueda::Paso(const std::function<void()> &paso)
{
    ++m_pasos;
    PasoVentana(this, paso, NombreObjeto);
    --m_pasos;
}

void frmPrestadoresBusqueda::AlCargar()
{
    NombreObjeto = kNombre;
    Centrar(11695, 5790, 420 + 420 + 400, 100, 0);
    ElegirForma(
        this, [this] { Centrar(11695, 5790, 420 + 420 + 400, 100, 0); }, false);
    Paso([this] {
        strConexion = CadenaConexion();
        LimpiarFormulario();
        flgPrestador->setCol(0);
        flgPrestador->setRow(0);
    });
}

void frmPrestadoresBusqueda::AlActivar()
{
    // Measured once shown, the kind list at its longest entry.
    ElegirForma(
        this, [this] { Centrar(11695, 5790, 420 + 420 + 400, 100, 0); }, true);
}

void frmPrestadoresBusqueda::LimpiarFormulario()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->clear();
    cboTipoPrestador->setListIndex(-1);
    // Ticking the box by program is its click: it searches, as the user's tick does.
    if (!chkActivo->isChecked()) {
        chkActivo->setChecked(true);
        ConstruirGrillaPrestador();
        if (Cerrada())
            return;
    }
    // The first eight widths: the clear header has one column less.
    ArmarEncabezadoGrilla(kTitulosLimpio, kAnchos, flgPrestador);
    flgPrestador->setRows(1);
}

void frmPrestadoresBusqueda::CmdBuscar_Click()
{
    Paso([this] {
        if (ConstruirGrillaPrestador() && !Cerrada()) {
            cmdEditar->setEnabled(true);
            cmdEliminar->setEnabled(true);
        }
    });
}

std::optional<QString> TipoPrestadorBuscado(Grilla *grilla, const QString &titulos, const QString &anchos,
                                            CajaTexto *txtCUIT, Combo *cboTipoPrestador)
{
    ArmarEncabezadoGrilla(titulos, anchos, grilla);
    grilla->setRows(1);
    if (!txtCUIT->Text().isEmpty())
        txtCUIT->setText(ValidarCuit(txtCUIT->Text()));
    if (cboTipoPrestador->ListIndex() < 0) {
        MsgBox(QStringLiteral("Debe Cargar el Tipo de Prestador."), vbOKOnly);
        return std::nullopt;
    }
    return cboTipoPrestador->Text().section(QLatin1Char('_'), 0, 0).trimmed();
}

bool frmPrestadoresBusqueda::ConstruirGrillaPrestador()
{
    m_criterios.Olvidar();
    const std::optional<QString> elegido =
        TipoPrestadorBuscado(flgPrestador, kTitulos, kAnchos, txtCUIT, cboTipoPrestador);
    if (!elegido)
        return false;
    const QString tipo = *elegido;
    const ConsultaTipo consulta = Consulta(tipo);

    // The filters in their order, every typed value bound.
    QString filtro = QStringLiteral(" N_TIPO_PRESTADOR=? AND ");
    QVariantList valores{tipo.toInt()};
    const QString cuit = txtCUIT->Text().trimmed();
    if (!cuit.isEmpty()) {
        filtro += QStringLiteral(" D_NRO_CUIT=? AND ");
        valores << cuit;
    }
    const QString nombre = txtNomPrestador->Text().trimmed();
    if (!nombre.isEmpty()) {
        filtro += QLatin1Char(' ') + CondicionLike(consulta.columnaNombre) + QStringLiteral(" AND ");
        valores << PatronContiene(nombre);
    }
    const QString numero = txtNroPrestador->Text().trimmed();
    if (!numero.isEmpty()) {
        filtro += QStringLiteral(" N_NRO_PRESTADOR=? AND ");
        valores << numero;
    }
    const QString sap = txtSap->Text().trimmed();
    if (!sap.isEmpty()) {
        // A SAP number that is no number belongs to no provider.
        bool esNumero = false;
        const qlonglong valorSap = sap.toLongLong(&esNumero);
        if (esNumero) {
            filtro += QStringLiteral(" N_NRO_SAP=? AND ");
            valores << valorSap;
        } else {
            filtro += QStringLiteral(" 1=0 AND ");
        }
    }
    filtro += QStringLiteral("P.N_ACTIVO=?");
    valores << (chkActivo->isChecked() ? 1 : 0);

    // The list of every provider of a kind holds 100,000 of them: it is read
    // a page at a time as the grid scrolls. Without a number, a SAP number or
    // a CUIT to seek, an active list is read along the index of its name; a
    // failed read is reported as the gateway reports one, then the search
    // closes.
    const bool seek = !cuit.isEmpty() || !numero.isEmpty() || !sap.isEmpty() || !chkActivo->isChecked();
    ConsultaPaginada q;
    q.campos = QStringLiteral("P.C_PRESTADOR AS CLAVE, ") + consulta.campos;
    q.tablas = seek ? consulta.tabla : consulta.recorrido;
    q.condicion = consulta.union_ + filtro;
    q.parametros = valores;
    q.orden = consulta.claves;
    q.empates = tipo == QLatin1String("1");
    FormatoGrilla formato;
    formato.campoActivo = QStringLiteral("n_activo");
    if (!m_lista.Abrir(flgPrestador, strConexion, q, 1, formato, QStringLiteral("clsPrestacion"))) {
        ArmarEncabezadoGrilla(kTitulos, kAnchos, flgPrestador);
        flgPrestador->setRows(1);
        if (!Cerrada())
            cmdCerrar_Click();
        return false;
    }
    // Numbers right and texts left, cell by cell: the general alignment.
    for (int col = 0; col < flgPrestador->Cols(); ++col)
        flgPrestador->setColAlignment(col, Grilla::flexAlignGeneral);
    AnchosSegunTextos(flgPrestador, flgPrestador->Rows());
    m_criterios.Anotar();
    const bool filas = m_lista.Filas() > 0;
    cmdConsultar->setEnabled(filas);
    cmdEditar->setEnabled(filas);
    cmdEliminar->setEnabled(filas);
    return true;
}

QStringList ClavesComoTexto(const ListaPaginada &lista)
{
    QStringList claves;
    for (const QVariantList &c : lista.Claves())
        claves << c.value(0).toString();
    return claves;
}

QStringList frmPrestadoresBusqueda::Claves() const
{
    return ClavesComoTexto(m_lista);
}

void frmPrestadoresBusqueda::txtCUIT_LostFocus()
{
    if (txtCUIT->Text().isEmpty())
        return;
    if (!FormatearCuit(txtCUIT->Text()).isEmpty()) {
        if (m_criterios.Cambiaron())
            CmdBuscar_Click();
        return;
    }
    MsgBox(QStringLiteral("Debe ingresar un CUIT Correcto!"), vbInformation);
    txtCUIT->clear();
    if (txtCUIT->isEnabled() && txtCUIT->isVisible())
        txtCUIT->setFocus(Qt::OtherFocusReason);
}

void frmPrestadoresBusqueda::cmdConsultar_Click()
{
    Entregar(Entrega::Consultar);
}

void frmPrestadoresBusqueda::cmdEditar_Click()
{
    Entregar(Entrega::Editar);
}

void frmPrestadoresBusqueda::cmdEliminar_Click()
{
    Entregar(Entrega::Eliminar);
}

void frmPrestadoresBusqueda::Entregar(Entrega como)
{
    Paso([&] {
        const int fila = flgPrestador->RowSel();
        if (fila <= 0 || fila >= flgPrestador->Rows() || fila - 1 >= m_lista.Claves().size()) {
            MsgBox(kSeleccionar, vbOKOnly);
            QPushButton *foco = como == Entrega::Consultar ? cmdConsultar : cmdEditar;
            if (foco->isEnabled() && foco->isVisible())
                foco->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_claveEntrega = m_lista.Claves().at(fila - 1).value(0).toInt();
        m_cuitEntrega = como == Entrega::Editar ? flgPrestador->TextMatrix(fila, kColCuit) : QString();
        m_prestadorId = flgPrestador->TextMatrix(fila, kColIdent).trimmed().toInt();
        m_entrega = como;
        cmdCerrar_Click();
    });
}

void frmPrestadoresBusqueda::cmdCerrar_Click()
{
    m_traer = true;
    if (!Unload())
        m_traer = false;
}

bool frmPrestadoresBusqueda::AlPedirCierre(bool porCodigo)
{
    // The user's close box, or a closing from one of this window's own steps
    // (an error answered by leaving included); not the closing of every
    // window when the main window goes.
    if (!porCodigo || m_pasos > 0)
        m_traer = true;
    return true;
}

void frmPrestadoresBusqueda::AlDescargar()
{
    if (m_traer)
        TraerRegistro();
}

void frmPrestadoresBusqueda::TraerRegistro()
{
    const Entrega como = m_entrega;
    const qint32 prestadorId = m_prestadorId;
    const qint32 clave = m_claveEntrega;
    const QString cuit = m_cuitEntrega;
    PasoVentana(nullptr, [&] {
        auto &f = Formulario<frmPrestadorABM>();
        if (como != Entrega::Ninguna) {
            f.intCodPrestadorABM = clave;
            f.strAccionPrestador = como == Entrega::Consultar ? QStringLiteral("Consultar")
                                   : como == Entrega::Editar  ? QStringLiteral("Editar")
                                                              : QStringLiteral("Eliminar");
            f.PrestadorId = prestadorId;
            f.CargaComboP = como != Entrega::Eliminar;
            if (como == Entrega::Editar)
                f.IntCuit = cuit;
        }
        if (!f.Cargar())
            return;
        if (como == Entrega::Consultar || como == Entrega::Editar) {
            f.cboPrestador->setEnabled(false);
            f.cboTipoPrestador->setEnabled(false);
            f.cmdNuevoRP->setEnabled(false);
        }
        if (como == Entrega::Editar)
            for (QPushButton *b : f.BotonesPestanas())
                b->setEnabled(true);
        if (!f.Show())
            return;
        if (como == Entrega::Eliminar && !f.Cerrada())
            f.CargaComboP = true;
    });
}

void frmPrestadoresBusqueda::CmdRehabilitarPrestador_Click()
{
    const int fila = flgPrestador->RowSel();
    if (fila <= 0 || fila >= flgPrestador->Rows() || fila - 1 >= m_lista.Claves().size())
        return;
    // The kind is the row's, not the list's: the list may have changed since
    // the search. The CUIT row brought back is the one the provider's subtype
    // row names; an older provider's inactive row with the same number stays.
    const QString tipo = flgPrestador->TextMatrix(fila, kColTipo).trimmed();
    const qint32 clave = m_lista.Claves().at(fila - 1).value(0).toInt();
    bool hecho = false;
    Paso([&] {
        auto conexion = AbrirConexion(strConexion);
        hecho = EjecutarGuardado(
            *conexion,
            [&] {
                // The provider means its stored row (one another workstation
                // removed stops the save); its subtype and CUIT rows are
                // whatever it has.
                Prestacion p;
                p.conConexion = conexion.get();
                auto rehabilitar = [&](const QString &tabla, const QString &condicion, FilasEsperadas filas) {
                    p.strTabla = tabla;
                    p.strCondicion = condicion;
                    p.parametros = {clave};
                    return p.Rehabilitar2(filas);
                };
                if (!rehabilitar(QStringLiteral("PRESTADOR"), QStringLiteral("C_PRESTADOR = ?"),
                                 FilasEsperadas::AlMenosUna))
                    return false;
                QString subtipo;
                if (tipo == QLatin1String("1"))
                    subtipo = QStringLiteral("PRESTADOR_INDIVIDUAL");
                else if (tipo == QLatin1String("2"))
                    subtipo = QStringLiteral("PRESTADOR_INSTITUCION");
                else if (tipo == QLatin1String("3"))
                    subtipo = QStringLiteral("PRESTADOR_RED");
                if (subtipo.isEmpty())
                    return true;
                if (!rehabilitar(subtipo, QStringLiteral("C_PRESTADOR = ?"), FilasEsperadas::LasQueHaya))
                    return false;
                // The professional an individual is, the network a network
                // provider stands for: alive, or the provider stays removed.
                if (tipo != QLatin1String("2")) {
                    const bool individual = tipo == QLatin1String("1");
                    const QVariant nombrado =
                        conexion->PrimerValor(QStringLiteral("SELECT ") +
                                                  (individual ? QStringLiteral("C_PROFESIONAL") : QStringLiteral("ID_RED")) +
                                                  QStringLiteral(" FROM ") + subtipo + QStringLiteral(" WHERE C_PRESTADOR = ?"),
                                              {clave});
                    if (!nombrado.isNull() &&
                        !ExigirReferencias(*conexion,
                                           {individual ? Referencia::Profesional(nombrado) : Referencia::Red(nombrado)},
                                           NombreObjeto))
                        return false;
                }
                // A network provider's CUIT is its network's.
                return tipo == QLatin1String("3") ||
                       rehabilitar(QStringLiteral("CUIT"),
                                   QStringLiteral("C_CUIT IN (SELECT C_CUIT FROM ") + subtipo +
                                       QStringLiteral(" WHERE C_PRESTADOR = ?)"),
                                   FilasEsperadas::LasQueHaya);
            },
            NombreObjeto, RegistroDeVentana(this, {QStringLiteral("Rehabilitar"), clave}));
    });
    if (Cerrada())
        return;
    if (!hecho) {
        // The row another workstation removed goes from the list.
        if (GuardadoSinFila())
            CmdBuscar_Click();
        return;
    }
    if (!chkActivo->isChecked()) {
        chkActivo->setChecked(true);
        CmdBuscar_Click();
    }
}

} // namespace vrd

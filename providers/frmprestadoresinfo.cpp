/*
 * Builds one paged query from the chosen provider type and the criteria filled in, lists the rows
 * in the grid, and opens the selected one in the provider record. The constructor lays out the
 * window and wires the search to the button, the tick and the text boxes; AlCargar then supplies
 * the connection string and an empty grid. ConstruirGrillaPrestador joins the query parts picked
 * by Consulta with a list of bound values and notes the criteria once the rows are listed. A
 * failed read unloads the window, so code that runs after a search tests Cerrada() before it
 * touches the controls.
 */
#include "providers/frmprestadoresinfo.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cajatexto.h"
#include "core/ui/criteriosbuscados.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadoresbusqueda.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestadoresInfo");
// Eight titles for the eight fields that each branch of Consulta selects, in the same order. A
// field added or moved there needs the same change here, in kAnchos and, if it shifts the last
// column, in kColIdent.
const QString kTitulos = QStringLiteral("Id., Nro.Prestador,Cod.Sap,Cuit,Tipo Pres.,Nombre, Activo, IdentRP");
const QString kAnchos = QStringLiteral("1000, 1000, 1000, 1000,1000,3500,1000,800");
const QString kTitulosLimpio = QStringLiteral("Id., Nro.Prestador,Cod.Sap,Cuit,Tipo Pres.,Nombre, Activo");
const QString kAnchosLimpio = QStringLiteral("1000, 1000, 1000, 1000,1000,3500,1000");
// Counted from 0: column 7 is the eighth title, IdentRP, filled by the IDENT field.
// cmdConsultar_Click reads it from the grid's text, so it must stay among the listed columns.
constexpr int kColIdent = 7;

// orden: the order's columns, the copy provider's key last (the copy tables
// have no index of the names: each page sorts, the grid fills as it scrolls).
struct ConsultaCopia {
    // union_ holds the join conditions and ends in "AND ", so the filter can be appended directly.
    // columnaNombre is the column that the name criterion is matched against, which differs by
    // provider type.
    QString tabla, campos, union_, columnaNombre;
    QList<ClaveOrden> orden;
};

// The copy tables' joins: a copy provider's and a copy network's key are
// their CUIT number.
ConsultaCopia Consulta(const QString &tipo)
{
    const QString primeraMitad =
        QStringLiteral("P.GOLVAR_C_PRESTADOR,P.N_NRO_PRESTADOR,N_NRO_SAP,C.GOLVAR_D_NRO_CUIT,  ");
    // An individual provider takes its name from the linked professional, and IDENT is that
    // professional's key.
    if (tipo == QLatin1String("1"))
        return {QStringLiteral("GOLVAR_PRESTADOR P, GOLVAR_PRESTADOR_INDIVIDUAL PI, GOLVAR_PROFESIONAL PRO, "
                               "GOLVAR_CUIT C"),
                QStringLiteral("P.GOLVAR_C_PRESTADOR,P.N_NRO_PRESTADOR,N_NRO_SAP,C.GOLVAR_D_NRO_CUIT, "
                               "P.N_TIPO_PRESTADOR,  PRO.D_APELLIDOYNOMBRE NOMBRE ,P.N_ACTIVO, "
                               "PRO.GOLVAR_C_PROFESIONAL IDENT"),
                QStringLiteral("C.GOLVAR_D_NRO_CUIT = PI.GOLVAR_C_PRESTADOR AND PI.GOLVAR_C_PROFESIONAL = "
                               "PRO.GOLVAR_C_PROFESIONAL  AND P.GOLVAR_C_PRESTADOR = PI.GOLVAR_C_PRESTADOR AND "),
                QStringLiteral("PRO.D_APELLIDOYNOMBRE"),
                {{QStringLiteral("PRO.D_APELLIDOYNOMBRE")}, {QStringLiteral("P.GOLVAR_C_PRESTADOR")}}};
    // An institution carries its own name, and its IDENT is the constant 0, so cmdConsultar_Click
    // hands over 0 for such a row.
    if (tipo == QLatin1String("2"))
        return {QStringLiteral("GOLVAR_PRESTADOR P, GOLVAR_PRESTADOR_INSTITUCION PI, GOLVAR_CUIT C"),
                primeraMitad + QStringLiteral("p.N_TIPO_PRESTADOR, PI.D_DENOMINACION ,P.N_ACTIVO, 0 IDENT"),
                QStringLiteral("C.GOLVAR_D_NRO_CUIT = PI.GOLVAR_C_PRESTADOR  AND P.GOLVAR_C_PRESTADOR = "
                               "PI.GOLVAR_C_PRESTADOR AND "),
                QStringLiteral("PI.D_DENOMINACION"),
                {{QStringLiteral("PI.D_DENOMINACION")}, {QStringLiteral("P.GOLVAR_C_PRESTADOR")}}};
    // Any code other than "1" and "2" ends here, as a network: the name is the network's
    // ABREVIATURA and IDENT its GOLVAR_ID_RED.
    return {QStringLiteral("GOLVAR_PRESTADOR P, GOLVAR_PRESTADOR_RED PI, GOLVAR_CUIT C, GOLVAR_RED R "),
            primeraMitad + QStringLiteral("P.N_TIPO_PRESTADOR, R.ABREVIATURA ,P.N_ACTIVO, R.GOLVAR_ID_RED IDENT"),
            QStringLiteral("C.GOLVAR_D_NRO_CUIT = R.GOLVAR_id_red and R.GOLVAR_ID_RED = PI.GOLVAR_ID_RED AND "
                           "P.GOLVAR_C_PRESTADOR = PI.GOLVAR_C_PRESTADOR AND "),
            QStringLiteral("R.ABREVIATURA"),
            {{QStringLiteral("R.ABREVIATURA")}, {QStringLiteral("P.GOLVAR_C_PRESTADOR")}}};
}

} // namespace

frmPrestadoresInfo::frmPrestadoresInfo()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Búsqueda de Prestadores"));
    setBorde(Borde::Dialogo);
    frPrincipal = new QGroupBox(QStringLiteral("Datos Prestador "), this);
    auto *lblTipo = new QLabel(QStringLiteral("Tipo de Prestador:"), frPrincipal);
    FijarColorTexto(lblTipo, vbResaltado);
    cboTipoPrestador = ListaCampo(frPrincipal, "cboTipoPrestador", 2200);
    // Key class -1 lets any key through, so letters can be typed in the number and SAP boxes;
    // ConstruirGrillaPrestador deals with them when it builds the filter.
    txtNroPrestador = CajaCampo(frPrincipal, "txtNroPrestador", 10, -1, 1500);
    txtSap = CajaCampo(frPrincipal, "txtSap", 5, -1, 900);
    // As wide as the columns it spans over the type, the user name and their
    // captions at the design font.
    txtNomPrestador = CajaCampo(frPrincipal, "txtNomPrestador", 60, -1, 5580);
    txtCUIT = CajaCampo(frPrincipal, "txtCUIT", 15, -1, 1600);
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), frPrincipal);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    chkActivo->setChecked(true);
    CmdBuscar = BotonComando(frPrincipal, "CmdBuscar", "Buscar");
    CmdBuscar->setToolTip(QStringLiteral("Buscar Contacto"));
    auto *gp = new QGridLayout(frPrincipal);
    gp->addWidget(lblTipo, 0, 0);
    gp->addWidget(cboTipoPrestador, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Nombre de Usuario:"), frPrincipal), 0, 2);
    gp->addWidget(txtNroPrestador, 0, 3);
    gp->addWidget(new QLabel(QStringLiteral("Numero SAP:"), frPrincipal), 0, 4);
    gp->addWidget(txtSap, 0, 5);
    gp->addWidget(new QLabel(QStringLiteral("Nombre:"), frPrincipal), 1, 0);
    gp->addWidget(txtNomPrestador, 1, 1, 1, 3);
    gp->addWidget(new QLabel(QStringLiteral("CUIT:"), frPrincipal), 1, 4);
    gp->addWidget(txtCUIT, 1, 5);
    gp->addWidget(chkActivo, 0, 6);
    gp->addWidget(CmdBuscar, 1, 6);
    BuscarDebajo(this, gp, chkActivo, CmdBuscar, txtNomPrestador);

    Frame1 = new QGroupBox(QStringLiteral("Prestadores"), this);
    flgPrestador = new Grilla(Frame1);
    flgPrestador->setObjectName(QStringLiteral("flgPrestador"));
    // The rows the drawn window shows stay in sight at every font size: the
    // window grows to them, and the grid takes what room the user gives it.
    FilasDeDiseno(flgPrestador, 3240);
    setEstirable(true);
    cmdConsultar = BotonComando(Frame1, "cmdConsultar", "&Consultar");
    cmdCerrar = BotonComando(Frame1, "cmdCerrar", "Ce&rrar");
    BorrarFormulario = BotonBorrarFormulario(Frame1, QStringLiteral("BorrarFormulario"));
    auto *h = new QHBoxLayout(Frame1);
    h->addWidget(flgPrestador, 1);
    auto *v = new QVBoxLayout;
    v->addWidget(cmdConsultar);
    v->addWidget(cmdCerrar);
    v->addWidget(BorrarFormulario, 0, Qt::AlignHCenter);
    v->addStretch(1);
    h->addLayout(v);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(frPrincipal);
    capa->addWidget(Frame1, 1);

    for (const char *t : {"1_INDIVIDUAL", "2_INSTITUCION", "3_RED"})
        cboTipoPrestador->AddItem(QLatin1String(t));

    auto buscar = [this] {
        PasoVentana(
            this,
            [this] {
                // Rows() counts the header, so 1 means an empty list and three providers give 4.
                // The window may have been unloaded by the search, hence the test before the
                // button is touched; a search that returns false leaves the button as it was.
                if (ConstruirGrillaPrestador() && !Cerrada())
                    cmdConsultar->setEnabled(flgPrestador->Rows() > 1);
            },
            NombreObjeto);
    };
    connect(CmdBuscar, &QPushButton::clicked, this, buscar);
    // Qt emits clicked for the user's action and not for setChecked(), so LimpiarFormulario can
    // set the tick without starting this search; it calls the search itself where it wants one.
    connect(chkActivo, &QCheckBox::clicked, this, buscar);
    // Leaving a box searches again only for criteria the list does not show yet.
    m_criterios = CriteriosBuscados({cboTipoPrestador, txtCUIT, txtNomPrestador, txtNroPrestador, txtSap, chkActivo});
    // The type list starts no search of its own. It is among the criteria noted, so a changed type
    // is taken up when one of these boxes is next left, or by the button or the tick.
    for (CajaTexto *c : {txtNomPrestador, txtNroPrestador, txtSap, txtCUIT})
        connect(c, &CajaTexto::LostFocus, this, [this, buscar] {
            if (m_criterios.Cambiaron())
                buscar();
        });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    // Enter in a criteria box searches; on a row of the list it opens the row.
    setBotonPorDefecto(CmdBuscar);
    setAbrirFila(flgPrestador, {cmdConsultar});
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    connect(BorrarFormulario, &QToolButton::clicked, this, [this] {
        PasoVentana(
            this, [this] { LimpiarFormulario(); }, NombreObjeto);
    });
}

void frmPrestadoresInfo::AlCargar()
{
    NombreObjeto = kNombre;
    Centrar(10200, 5790, 420 + 420 + 400, 100, 0);
    ElegirForma(
        this, [this] { Centrar(10200, 5790, 420 + 420 + 400, 100, 0); }, false);
    PasoVentana(
        this,
        [this] {
            strConexion = CadenaConexion();
            LimpiarFormulario();
            flgPrestador->setCol(0);
            flgPrestador->setRow(0);
        },
        NombreObjeto);
}

void frmPrestadoresInfo::AlActivar()
{
    // Measured once shown, the kind list at its longest entry.
    ElegirForma(
        this, [this] { Centrar(10200, 5790, 420 + 420 + 400, 100, 0); }, true);
}

void frmPrestadoresInfo::LimpiarFormulario()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->clear();
    cboTipoPrestador->setListIndex(-1);
    if (!chkActivo->isChecked()) {
        chkActivo->setChecked(true);
        ConstruirGrillaPrestador();
        // The search can end in Unload(), after which the grid must not be rebuilt.
        if (Cerrada())
            return;
    }
    ArmarEncabezadoGrilla(kTitulosLimpio, kAnchosLimpio, flgPrestador);
    flgPrestador->setRows(1);
}

bool frmPrestadoresInfo::ConstruirGrillaPrestador()
{
    // Forgotten first and noted again just before the successful return: a search that gives up in
    // between does not leave its criteria recorded as those of the listed rows.
    m_criterios.Olvidar();
    const std::optional<QString> elegido =
        TipoPrestadorBuscado(flgPrestador, kTitulos, kAnchos, txtCUIT, cboTipoPrestador);
    if (!elegido)
        return false;
    const QString tipo = *elegido;
    const ConsultaCopia consulta = Consulta(tipo);
    // Each condition ends in AND and the active flag, added last, closes the chain without one.
    // Values are appended in the order of their question marks. Type 2 with SAP 345 and the tick
    // set gives "N_TIPO_PRESTADOR=? AND N_NRO_SAP=? AND P.N_ACTIVO=?" with the values 2, 345, 1.
    QString filtro = QStringLiteral(" N_TIPO_PRESTADOR=? AND ");
    QVariantList valores{tipo.toInt()};
    // Read after TipoPrestadorBuscado, which rewrites the typed CUIT in its form.
    const QString cuit = txtCUIT->Text().trimmed();
    if (!cuit.isEmpty()) {
        filtro += QStringLiteral(" GOLVAR_D_NRO_CUIT=? AND ");
        valores << cuit;
    }
    const QString nombre = txtNomPrestador->Text().trimmed();
    if (!nombre.isEmpty()) {
        filtro += QLatin1Char(' ') + CondicionLike(consulta.columnaNombre) + QStringLiteral(" AND ");
        valores << PatronContiene(nombre);
    }
    // The number and the SAP are compared as numbers: a text that is no
    // number finds no provider.
    auto numerico = [&](const QString &texto, const QString &columna) {
        if (texto.isEmpty())
            return;
        bool ok = false;
        const qlonglong n = texto.toLongLong(&ok);
        // For a text such as "12A" the condition is 1=0, which has no question mark, so no value
        // is added and the marks and values still pair up.
        if (!ok) {
            filtro += QStringLiteral(" 1=0 AND ");
            return;
        }
        filtro += QLatin1Char(' ') + columna + QStringLiteral("=? AND ");
        valores << n;
    };
    numerico(txtNroPrestador->Text().trimmed(), QStringLiteral("N_NRO_PRESTADOR"));
    numerico(txtSap->Text().trimmed(), QStringLiteral("N_NRO_SAP"));
    filtro += QStringLiteral("P.N_ACTIVO=?");
    valores << (chkActivo->isChecked() ? 1 : 0);

    // The provider key that ends the order settles ties between equal names; without it two
    // providers of the same name could change places between one page and the next.
    ConsultaPaginada q{QStringLiteral("P.GOLVAR_C_PRESTADOR AS CLAVE, ") + consulta.campos, consulta.tabla,
                       consulta.union_ + filtro, valores, consulta.orden};
    FormatoGrilla formato;
    formato.campoActivo = QStringLiteral("n_activo");
    if (!m_lista.Abrir(flgPrestador, strConexion, q, 1, formato, NombreObjeto)) {
        Unload();
        return false;
    }
    // Numbers right and texts left, cell by cell: the general alignment.
    for (int col = 0; col < flgPrestador->Cols(); ++col)
        flgPrestador->setColAlignment(col, Grilla::flexAlignGeneral);
    AnchosSegunTextos(flgPrestador, flgPrestador->Rows());
    m_criterios.Anotar();
    return true;
}

QStringList frmPrestadoresInfo::Claves() const
{
    return ClavesComoTexto(m_lista);
}

void frmPrestadoresInfo::cmdConsultar_Click()
{
    PasoVentana(
        this,
        [this] {
            if (flgPrestador->RowSel() <= 0) {
                MsgBox(QStringLiteral("Debe seleccionar un item de la lista"), vbOKOnly);
                if (cmdConsultar->isEnabled() && cmdConsultar->isVisible())
                    cmdConsultar->setFocus(Qt::OtherFocusReason);
                return;
            }
            const int fila = flgPrestador->Row();
            // toInt() gives 0 for a text that is no number, and a row outside the list gives 0
            // too. The value is taken before the next statement moves the current row to the
            // header.
            const qint32 prestadorId = fila > 0 && fila < flgPrestador->Rows()
                                           ? flgPrestador->TextMatrix(fila, kColIdent).trimmed().toInt()
                                           : 0;
            flgPrestador->setRow(0);
            auto &f = Formulario<frmPrestadorABM>();
            // The mode and the key are set before Cargar(), so that they are in place when the
            // record loads.
            f.strAccionPrestador = QStringLiteral("ConsultarGolvar");
            f.PrestadorId = prestadorId;
            f.CargaComboP = true;
            if (!f.Cargar())
                return;
            f.cboPrestador->setEnabled(false);
            f.cboTipoPrestador->setEnabled(false);
            f.cmdNuevoRP->setEnabled(false);
            f.BorrarFormulario->setEnabled(false);
            f.Show();
        },
        NombreObjeto);
}

} // namespace vrd

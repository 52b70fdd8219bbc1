#include "shell/frmasignarred.h"

#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cargacombo.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/utilidades.h"
#include "core/valores.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <iterator>

namespace vrd {

namespace {
// One block of the provider list: code, CUIT number and name of each provider.
struct BloquePrestadores {
    const char *campos;
    const char *tablas;
    const char *condicion;
    const char *orden;
};

// Every active provider: institutions, individuals, then network providers
// (listed under their network's CUIT and abbreviation).
const BloquePrestadores kTodos[] = {
    {"P.C_PRESTADOR, CUIT.D_NRO_CUIT, PRI.D_DENOMINACION", "PRESTADOR P, PRESTADOR_INSTITUCION PRI, CUIT",
     "P.N_ACTIVO=1 AND PRI.C_PRESTADOR=P.C_PRESTADOR AND CUIT.C_CUIT=PRI.C_CUIT", "CUIT.D_NRO_CUIT"},
    {"P.C_PRESTADOR, CUIT.D_NRO_CUIT, PRO.D_APELLIDOYNOMBRE",
     "PRESTADOR P, PRESTADOR_INDIVIDUAL PRI, PROFESIONAL PRO, CUIT",
     "P.N_ACTIVO=1 AND PRI.C_PRESTADOR=P.C_PRESTADOR AND PRO.C_PROFESIONAL=PRI.C_PROFESIONAL "
     "AND CUIT.C_CUIT=PRI.C_CUIT",
     "CUIT.D_NRO_CUIT"},
    {"P.C_PRESTADOR, CUIT.D_NRO_CUIT, RED.ABREVIATURA", "PRESTADOR P, PRESTADOR_RED PRI, RED, CUIT",
     "P.N_ACTIVO=1 AND PRI.C_PRESTADOR=P.C_PRESTADOR AND P.N_TIPO_PRESTADOR=3 AND RED.ID_RED=PRI.ID_RED "
     "AND CUIT.C_CUIT=RED.C_CUIT",
     "CUIT.D_NRO_CUIT"},
};

// The members of one network (its code bound to the "?"). A member that is a
// network provider counts by its own PRESTADOR_RED row and shows its own
// network's CUIT and abbreviation.
const BloquePrestadores kMiembros[] = {
    {"P.C_PRESTADOR, CUIT.D_NRO_CUIT, PRI.D_DENOMINACION",
     "PRESTADOR P, REL_PRESTADORESXRED RP, RED R, PRESTADOR_INSTITUCION PRI, CUIT",
     "P.N_ACTIVO=1 AND P.C_PRESTADOR=RP.C_PRESTADOR AND R.ID_RED=RP.ID_RED AND PRI.C_PRESTADOR=P.C_PRESTADOR "
     "AND RP.ID_RED = ? AND CUIT.C_CUIT=PRI.C_CUIT",
     "CUIT.D_NRO_CUIT"},
    {"P.C_PRESTADOR, CUIT.D_NRO_CUIT, PRO.D_APELLIDOYNOMBRE",
     "PRESTADOR P, REL_PRESTADORESXRED RP, RED R, PRESTADOR_INDIVIDUAL PRI, PROFESIONAL PRO, CUIT",
     "P.N_ACTIVO=1 AND P.C_PRESTADOR=RP.C_PRESTADOR AND R.ID_RED=RP.ID_RED AND PRI.C_PRESTADOR=P.C_PRESTADOR "
     "AND RP.ID_RED = ? AND CUIT.C_CUIT=PRI.C_CUIT AND PRO.C_PROFESIONAL=PRI.C_PROFESIONAL",
     "CUIT.D_NRO_CUIT"},
    {"PRI.C_PRESTADOR, C.D_NRO_CUIT, R.ABREVIATURA", "REL_PRESTADORESXRED RP, RED R, PRESTADOR_RED PRI, CUIT as C",
     "PRI.N_ACTIVO=1 AND RP.C_PRESTADOR=PRI.C_PRESTADOR AND R.ID_RED=PRI.ID_RED AND RP.ID_RED = ? "
     "AND C.C_CUIT=R.C_CUIT",
     "C.D_NRO_CUIT"},
};

// Appends the blocks to the combo; a block whose query fails (already reported
// by the gateway) is left out and the others still come. False when one failed.
bool AgregarBloques(Conexion &conexion, const BloquePrestadores *bloques, int cantidad,
                    const QVariantList &parametros, Combo *combo)
{
    bool todos = true;
    for (int i = 0; i < cantidad; ++i) {
        Prestacion p;
        p.conConexion = &conexion;
        p.strCamposTabla = QString::fromLatin1(bloques[i].campos);
        p.strTabla = QString::fromLatin1(bloques[i].tablas);
        p.strCondicion = QString::fromLatin1(bloques[i].condicion);
        p.strOrden = QString::fromLatin1(bloques[i].orden);
        p.parametros = parametros;
        if (p.Seleccion())
            AgregarCombo(p.regCampos, combo);
        else
            todos = false;
    }
    return todos;
}

// The code at the front of an item text ("12 _ RED NORTE", "3_Calle ...").
QString CodigoDeItem(const QString &texto)
{
    return texto.section(QLatin1Char('_'), 0, 0).trimmed();
}
} // namespace

frmAsignarRed::frmAsignarRed()
{
    setCaption(QStringLiteral("Asignación de Red/Prestador/Boca Atención"));

    lblRed = new QLabel(QStringLiteral("Red:"), this);
    lblPrestador = new QLabel(QStringLiteral("Prestador:"), this);
    lblBocas = new QLabel(QStringLiteral("Boca Atención:"), this);
    MarcarEtiqueta(lblRed, false);
    MarcarEtiqueta(lblPrestador, true);
    MarcarEtiqueta(lblBocas, true);
    cboRed = new Combo(this);
    cboPrestador = new Combo(this);
    cboBocas = new Combo(this);
    for (Combo *c : {cboRed, cboPrestador, cboBocas})
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ChkDefault = new QCheckBox(QStringLiteral("Predeterminado"), this);
    ChkDefault->setLayoutDirection(Qt::RightToLeft);   // the box at the right of its text
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdLimpiar = new QPushButton(QStringLiteral("&Limpiar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cerrar"), this);

    auto *capa = new QGridLayout(this);
    capa->addWidget(lblRed, 0, 0);
    capa->addWidget(cboRed, 0, 1);
    capa->addWidget(lblPrestador, 1, 0);
    capa->addWidget(cboPrestador, 1, 1);
    capa->addWidget(lblBocas, 2, 0);
    capa->addWidget(cboBocas, 2, 1);
    capa->setColumnStretch(1, 1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(ChkDefault);
    pie->addStretch(1);
    pie->addWidget(cmdAceptar);
    pie->addWidget(CmdLimpiar);
    pie->addWidget(cmdCancelar);
    capa->setRowStretch(3, 1);
    capa->addLayout(pie, 4, 0, 1, 2);

    connect(cboRed, &Combo::Click, this, [this] { cboRed_Click(); });
    connect(cboPrestador, &Combo::Click, this, [this] { CboPrestador_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdLimpiar, &QPushButton::clicked, this, [this] { CmdLimpiar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmAsignarRed::AlCargar()
{
    QuitarBotonCerrar(this);
    Dimensionar(7200, 2700);
    Mover(0, 0);
    strConexion = CadenaConexion();
    if (CargarCombos() && !Cerrada())
        CargarPrestadores();
}

bool frmAsignarRed::CargarCombos()
{
    bool hecho = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        p.strTabla = QStringLiteral("RED");
        p.strCamposTabla = QStringLiteral("ID_RED, ID_RED, ABREVIATURA");
        p.strCondicion = QStringLiteral("NI_ACTIVO=1");
        p.strOrden = QStringLiteral("ABREVIATURA");
        hecho = p.Seleccion();
        if (hecho)
            CargarCombo(p.regCampos, cboRed);
    });
    return hecho;
}

bool frmAsignarRed::CargarPrestadores()
{
    bool hecho = false;
    PasoVentana(this, [&] {
        cboPrestador->Clear();
        auto conexion = AbrirConexion(strConexion);
        hecho = AgregarBloques(*conexion, kTodos, int(std::size(kTodos)), {}, cboPrestador);
    });
    return hecho;
}

bool frmAsignarRed::CargarPrestadoresRed()
{
    const QString red = cboRed->Text().section(QStringLiteral(" _ "), 0, 0).trimmed();
    if (red.isEmpty())
        return false;
    bool hecho = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        cboPrestador->Clear();
        hecho = AgregarBloques(*conexion, kMiembros, int(std::size(kMiembros)), {red.toLongLong()}, cboPrestador);
    });
    return hecho;
}

bool frmAsignarRed::CargarBocas()
{
    const int elegido = cboPrestador->ListIndex();
    if (elegido < 0)
        return false;
    bool hecho = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        p.strTabla = QStringLiteral("BOCA_ATENCION");
        p.strCamposTabla = QStringLiteral("C_BOCA_ATENCION, D_CALLE, D_PUERTA,D_PISO, D_DEPARTAMENTO, NPOSTAL");
        p.strCondicion = QStringLiteral("N_ACTIVO='1' AND C_PRESTADOR=?");
        p.strOrden = QStringLiteral("C_BOCA_ATENCION");
        p.parametros = {cboPrestador->ItemData(elegido)};
        hecho = p.Seleccion();
        if (!hecho)
            return;
        cboBocas->Clear();
        for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext())
            cboBocas->AddItem(rs.Fields(0).Texto() + QLatin1Char('_') + rs.Fields(1).Texto() + QLatin1Char(' ') +
                              rs.Fields(2).Texto() + QLatin1Char(' ') + rs.Fields(3).Texto() + QLatin1Char(' ') +
                              rs.Fields(4).Texto() + QLatin1Char(' ') + rs.Fields(5).Texto());
    });
    return hecho;
}

void frmAsignarRed::cboRed_Click()
{
    cboBocas->Clear();
    cboPrestador->Clear();
    CargarPrestadoresRed();
}

void frmAsignarRed::CboPrestador_Click()
{
    cboBocas->Clear();
    CargarBocas();
}

void frmAsignarRed::CmdLimpiar_Click()
{
    cboRed->Clear();
    cboPrestador->Clear();
    cboBocas->Clear();
    ChkDefault->setChecked(false);
    if (CargarCombos() && !Cerrada())
        CargarPrestadores();
}

bool frmAsignarRed::GuardarPredeterminado(Conexion &conexion)
{
    Transaccion transaccion(conexion);
    Prestacion p;
    p.conConexion = &conexion;
    p.strTabla = QStringLiteral("ASIGNACIONDEFAULT");
    p.strCampoCodigo = QStringLiteral("c_asignaciondefault");
    p.strCamposTabla = QStringLiteral("*");
    p.strCondicion = QStringLiteral("c_asignaciondefault = 1");
    p.strPropiedades = UnirValores({QStringLiteral("1"),
                                    strRedActual == QLatin1String("0") ? QStringLiteral("null") : strRedActual,
                                    strPrestadorActual, strBocaActual, QStringLiteral("1")});
    if (!p.Seleccion())
        return false;
    const bool existe = !p.regCampos->Eof();
    if (!(existe ? p.Modificar() : p.Insertar()))
        return false;
    transaccion.Commit();
    return true;
}

void frmAsignarRed::cmdAceptar_Click()
{
    PasoVentana(this, [this] {
        auto conexion = AbrirConexion(strConexion);
        const int prestador = cboPrestador->ListIndex();
        if (prestador < 0) {
            MsgBox(QStringLiteral("Debe seleccionar un Prestador."));
            return;
        }
        if (cboBocas->ListIndex() < 0) {
            MsgBox(QStringLiteral("Debe seleccionar una Boca de Atención."));
            return;
        }
        const bool conRed = cboRed->ListIndex() >= 0;
        const QString parteRed = conRed ? QStringLiteral(" - Red:") + cboRed->Text().trimmed() : QString();
        strRedTexto = conRed ? cboRed->Text().trimmed() : QString();
        strPrestadorTexto = cboPrestador->Text().trimmed();
        strBocaTexto = cboBocas->Text().trimmed();
        strRedActual = conRed ? CodigoDeItem(cboRed->Text()) : QStringLiteral("0");
        strPrestadorActual = QString::number(cboPrestador->ItemData(prestador));
        strBocaActual = CodigoDeItem(cboBocas->Text());
        // A failed save (already reported) keeps the window open to try again.
        if (ChkDefault->isChecked() && !GuardarPredeterminado(*conexion))
            return;
        if (QWidget *principal = VentanaPrincipal())
            principal->setWindowTitle(strTituloPrincipal + parteRed + QStringLiteral(" - Prestador:") +
                                      strPrestadorTexto + QStringLiteral(" - Boca: ") + strBocaTexto);
        Unload();
    });
}

} // namespace vrd

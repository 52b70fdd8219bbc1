#include "security/frmdesbloquearcuenta.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/errorventana.h"
#include "core/ui/grillacheck.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

namespace vrd {

namespace {

// The users grid's drawn width, in twips.
constexpr int kAnchoGrilla = 4815;

constexpr int kFuncionDesbloqueo = funcion::DesbloquearCuentas;

} // namespace

frmDesbloquearCuenta::frmDesbloquearCuenta()
{
    setCaption(QStringLiteral("Desbloquear Cuentas de Usuario"));
    ubgUsuarios = new GrillaCheck(this);
    Ubicar(ubgUsuarios, 120, 120, kAnchoGrilla, 4575);
    FilasDeDiseno(ubgUsuarios, 4575);
    cmdMarcar = new QPushButton(QStringLiteral("&Marcar Todas"), this);
    Ubicar(cmdMarcar, 5100, 120, 1575, 375);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    FijarTag(cmdAceptar, QStringLiteral("3"));
    Ubicar(cmdAceptar, 5100, 600, 1575, 375);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    Ubicar(cmdCerrar, 5100, 1080, 1575, 375);
    setTabOrder(ubgUsuarios, cmdMarcar);
    setTabOrder(cmdMarcar, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCerrar);
    connect(cmdMarcar, &QPushButton::clicked, this, [this] { cmdMarcar_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmDesbloquearCuenta::AlCargar()
{
    NombreObjeto = QStringLiteral("frmDesbloquearCuenta");
    Centrar(6945, 5430, 420 + 420 + 400);
    strConexion = CadenaConexion();
    intCodFuncion = kFuncionDesbloqueo;
    PasoVentana(
        this,
        [&] {
            // Empty rights disable the tagged button and end the load here.
            strAcciones = CargarPermisos(this, intCodFuncion, strConexion);
            if (strAcciones.isEmpty())
                return;
            ArmaUBGrillaUsuarios();
            ConstruirGrillaUsuarios();
        },
        NombreObjeto);
}

void frmDesbloquearCuenta::ArmaUBGrillaUsuarios()
{
    ubgUsuarios->ResetGrid();
    ubgUsuarios->DefineColumns(1, 2, true, true,
                               QStringLiteral("Nombre de Usuario") + QString(30, QLatin1Char(' ')) +
                                   QStringLiteral("|Desbloquear") + QString(9, QLatin1Char(' ')));
    ubgUsuarios->setAllowEdit(true);
    ubgUsuarios->setColumnKind(2, GrillaCheck::Casilla);
    ubgUsuarios->setColumnEditable(1, false);
    AnchosDeColumnas();
}

void frmDesbloquearCuenta::AnchosDeColumnas()
{
    if (ubgUsuarios->ColCount() < 2)
        return;
    // The padded captions are wider than the grid in this font: the name
    // column gives way so that the tick column stays in sight, and at a large
    // font the tick column too, each down to its caption without the blanks
    // (the grid grows to hold both so shown). Measured against the grid's
    // drawn width, as when the window loads: at another font the window
    // fits itself again from its design.
    auto *cabecera = ubgUsuarios->horizontalHeader();
    const int ancho = qMax(Px(kAnchoGrilla), ubgUsuarios->minimumSizeHint().width()) -
                      ubgUsuarios->verticalScrollBar()->sizeHint().width() - 4;
    if (cabecera->sectionSize(0) + cabecera->sectionSize(1) > ancho) {
        const int nombre = ubgUsuarios->AnchoTituloVisible(1);
        const int tilde = qMax(ubgUsuarios->AnchoTituloVisible(2), qMin(cabecera->sectionSize(1), ancho - nombre));
        cabecera->resizeSection(1, tilde);
        cabecera->resizeSection(0, qMax(nombre, ancho - tilde));
    }
}

void frmDesbloquearCuenta::changeEvent(QEvent *evento)
{
    VentanaMdi::changeEvent(evento);
    // The grid has just set its columns to its captions at the new font.
    if (evento->type() == QEvent::FontChange)
        AnchosDeColumnas();
}

bool frmDesbloquearCuenta::ConstruirGrillaUsuarios()
{
    bool leida = false;
    bool vacia = false;
    PasoVentana(
        this,
        [&] {
            leida = vacia = false;
            auto con = AbrirConexion(strConexion);
            UsuarioTevan u;
            u.conConexion = con.get();
            // Every locked account, whatever its state, and the active accounts
            // that are not the default one and are marked as signed in.
            if (!Seleccionar(u, QStringLiteral("USUARIOSVORDANES"),
                             QStringLiteral("ni_codusuario, vch_username, ni_conectado"),
                             QStringLiteral("(ni_activo = 1 AND ni_default <> 1 AND ni_conectado = 1)"
                                            " OR ni_cuentabloqueada = 1"),
                             {}, QStringLiteral("vch_username")))
                return;
            Recordset &rs = *u.regCampos;
            leida = true;
            ArmaUBGrillaUsuarios();
            arrCodUsuarios.clear();
            if (rs.Eof()) {
                vacia = true;
                return;
            }
            // Sized by the rows read.
            ubgUsuarios->setRowCount(rs.RecordCount());
            ubgUsuarios->setRedraw(false);
            for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r) {
                arrCodUsuarios.append(qint32(rs.Fields(0).Entero()));
                ubgUsuarios->setCellText(r, 1, rs.Fields(1).Texto());
            }
            ubgUsuarios->setRedraw(true);
            ubgUsuarios->RefreshGrid();
        },
        NombreObjeto);
    if (vacia)
        MsgBox(QStringLiteral("No hay ningún usuario conectado."), vbOKOnly | vbInformation);
    return leida;
}

qint32 frmDesbloquearCuenta::CodigoDeFila(int fila) const
{
    return fila >= 1 && fila <= arrCodUsuarios.size() ? arrCodUsuarios.at(fila - 1) : 0;
}

void frmDesbloquearCuenta::cmdMarcar_Click()
{
    for (int r = 1; r <= ubgUsuarios->RowCount(); ++r)
        ubgUsuarios->setCellText(r, 2, 1);
}

void frmDesbloquearCuenta::cmdAceptar_Click()
{
    if (ubgUsuarios->CellText(1, 1).isEmpty())
        return;
    if (MsgBox(QStringLiteral("¿Está seguro que desea desbloquear a los usuarios seleccionados?"), vbYesNo) != vbYes)
        return;
    QList<qint32> elegidos;
    for (int r = 1; r <= ubgUsuarios->RowCount(); ++r)
        if (ubgUsuarios->CellText(r, 2) == QStringLiteral("1"))
            elegidos.append(CodigoDeFila(r));
    bool guardado = false;
    if (!PasoVentana(
            this,
            [&] {
                auto con = AbrirConexion(strConexion);
                guardado = EjecutarGuardado(
                    *con,
                    [&] {
                        // Accept answers to the edit right, read again now.
                        if (!DerechoVigente(*con, kFuncionDesbloqueo, DerechoEditar))
                            return false;
                        UsuarioTevan u;
                        u.conConexion = con.get();
                        u.strTabla = QStringLiteral("USUARIOSVORDANES");
                        u.strCondicion = QStringLiteral("ni_codusuario = ?");
                        // The connected mark stays: the sign-in tells a live session
                        // from one left by a program that ended by its server lock.
                        // The lock and the count of failed sign-ins are what this
                        // save is for: read back as written, never set apart.
                        for (qint32 codigo : elegidos) {
                            u.parametros = {codigo};
                            if (!u.ActualizarCuentaDesbloqueada())
                                return false;
                        }
                        return true;
                    },
                    NombreObjeto, RegistroDeVentana(this));
            },
            NombreObjeto) ||
        !guardado)
        return;
    MsgBox(QStringLiteral("Los usuarios seleccionados han sido desbloqueados."), vbOKOnly | vbInformation);
    ArmaUBGrillaUsuarios();
    ConstruirGrillaUsuarios();
}

} // namespace vrd

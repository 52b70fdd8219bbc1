#include "providers/frmredes.h"

#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmredabm.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QBoxLayout>
#include <QPushButton>

namespace vrd {

namespace {

const QString kSeleccionar = QStringLiteral("Debe seleccionar un item de la lista");

} // namespace

frmRedes::frmRedes()
{
    setCaption(QStringLiteral("Redes"));
    setBorde(Borde::Dialogo);
    flgPrestador = new Grilla(this);
    // Each column in sight whole: the window grows to them at any font.
    flgPrestador->setColumnasEnteras(true);
    flgPrestador->setObjectName(QStringLiteral("flgPrestador"));
    flgPrestador->setMinimumWidth(Px(9400));
    // The rows the drawn window shows stay in sight at every font size: the
    // window grows to them, and the grid takes what room the user gives it.
    FilasDeDiseno(flgPrestador, 2715);
    setEstirable(true);
    cmdNuevo = BotonComando(this, "cmdNuevo", "&Nuevo", "1");
    cmdEditar = BotonComando(this, "cmdEditar", "&Editar", "3");
    cmdEliminar = BotonComando(this, "cmdEliminar", "E&liminar", "2");
    // The R is Ce&rrar's.
    CmdRehabilitar = BotonComando(this, "CmdRehabilitar", "Re&habilitar", "2");
    cmdCerrar = BotonComando(this, "cmdCerrar", "Ce&rrar", nullptr);
    auto *botones = new QVBoxLayout;
    for (QPushButton *b : {cmdNuevo, cmdEditar, cmdEliminar, CmdRehabilitar, cmdCerrar})
        botones->addWidget(b);
    botones->addStretch(1);
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(Px(120), Px(120), Px(120), Px(120));
    capa->addWidget(flgPrestador, 1);
    capa->addLayout(botones);
    ArmarEncabezadoGrilla(QStringLiteral("Id.Red,Abreviatura,Descripción,Localidad,Activo"),
                          QStringLiteral("1150,3000,3000,2000,600"), flgPrestador);
    connect(cmdNuevo, &QPushButton::clicked, this, [this] { cmdNuevo_Click(); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { cmdEditar_Click(); });
    setAbrirFila(flgPrestador, {cmdEditar});
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Click(); });
    connect(CmdRehabilitar, &QPushButton::clicked, this, [this] { CmdRehabilitar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
}

void frmRedes::AlCargar()
{
    NombreObjeto = QStringLiteral("frmRedes");
    Centrar(11625, 3390, 420 + 420 + 400, 100);
    Cargar_();
}

void frmRedes::Cargar_()
{
    PasoVentana(
        this,
        [this] {
            strConexion = CadenaConexion();
            intCodFuncion = funcion::Redes;
            strAcciones = CargarPermisos(this, intCodFuncion, strConexion);
            if (strAcciones.isEmpty())
                return;
            if (!ConstruirGrillaPrestador())
                return;
            flgPrestador->setCol(0);
            flgPrestador->setRow(0);
        },
        NombreObjeto);
}

void frmRedes::AjustarBotones()
{
    AplicarPermisos(this, strAcciones);
    if (flgPrestador->Rows() <= 1) {
        cmdEditar->setEnabled(false);
        cmdEliminar->setEnabled(false);
    }
}

bool frmRedes::ConstruirGrillaPrestador()
{
    bool hecho = false;
    bool fallo = false;
    PasoVentana(
        this,
        [&] {
            hecho = false;
            fallo = false;
            ArmarEncabezadoGrilla(QStringLiteral("Id.Red,Abreviatura,Descripción,Localidad,Activo"),
                                  QStringLiteral("1150,3000,3000,2000,600"), flgPrestador);
            // The row as read first (kept beside the grid), then the shown
            // columns; read a page at a time along the abbreviation's index.
            ConsultaPaginada q;
            q.campos = QStringLiteral("R.ID_RED AS CLAVE, R.abreviatura AS CLAVE_ABREVIATURA, "
                                      "R.DESCRIPCION AS CLAVE_DESCRIPCION, R.ID_RED, R.abreviatura, "
                                      "R.DESCRIPCION, L.LOCALIDAD, R.NI_ACTIVO");
            q.tablas = QStringLiteral("red R LEFT JOIN LOCALIDAD L ON R.NPOSTAL = L.NPOSTAL");
            q.orden = {{QStringLiteral("R.ABREVIATURA")}, {QStringLiteral("R.ID_RED")}};
            FormatoGrilla formato;
            formato.campoActivo = QStringLiteral("ni_activo");
            if (!m_lista.Abrir(flgPrestador, strConexion, q, 3, formato, NombreObjeto)) {
                fallo = true;
                return;
            }
            // Descriptions read whole at any font, the pages read later too.
            AnchosSegunTextos(flgPrestador);
            // Cell by cell, what reads as a number stands to the right and
            // text to the left: the identifier always, an abbreviation or a
            // description only when it is a number.
            for (int c = 0; c < flgPrestador->Cols(); ++c)
                flgPrestador->setColAlignment(c, Grilla::flexAlignGeneral);
            // With a record open the three buttons wait for it to close.
            if (strAccion.isEmpty())
                AjustarBotones();
            hecho = true;
        },
        NombreObjeto);
    if (fallo && !Cerrada()) {
        strAccion.clear();
        Unload();
    }
    return hecho;
}

qint32 frmRedes::ClaveFila(int fila) const
{
    if (fila < 1 || fila > m_claves.size())
        return 0;
    return m_claves[fila - 1].value(0).toInt();
}

void frmRedes::AbrirRegistro()
{
    // One network record at a time: one already open (a new network for the
    // provider window) comes forward and is handed nothing, or it would work
    // on for its own opener and never hand the list back.
    if (frmRedABM *abierta = FormularioExistente<frmRedABM>(); abierta && abierta->Cargada() && !abierta->Cerrada()) {
        strAccion.clear();
        abierta->Show();
        return;
    }
    cmdNuevo->setEnabled(false);
    cmdEditar->setEnabled(false);
    cmdEliminar->setEnabled(false);
    flgPrestador->setRow(0);
    flgPrestador->setEnabled(false);
    auto &r = Formulario<frmRedABM>();
    bool abierta = false;
    PasoVentana(this, [&] { abierta = r.Cargar() && r.Show(this); });
    if (!abierta && !Cerrada())
        VolverDeRegistro();
}

void frmRedes::VolverDeRegistro()
{
    strAccion.clear();
    flgPrestador->setEnabled(true);
    flgPrestador->setRow(0);
    flgPrestador->setCol(0);
    setEnabled(true);
    AjustarBotones();
    if (cmdNuevo->isEnabled() && cmdNuevo->isVisible())
        cmdNuevo->setFocus(Qt::OtherFocusReason);
    // The closing record gives the focus back to where the disabling left
    // it; the activation that follows puts it on "&Nuevo" again.
    m_focoANuevo = true;
}

void frmRedes::AlActivar()
{
    if (!m_focoANuevo)
        return;
    m_focoANuevo = false;
    if (cmdNuevo->isEnabled() && cmdNuevo->isVisible())
        cmdNuevo->setFocus(Qt::OtherFocusReason);
}

void frmRedes::cmdNuevo_Click()
{
    strAccion = QStringLiteral("Nuevo");
    intCodRed = 0;
    AbrirRegistro();
}

void frmRedes::cmdEditar_Click()
{
    const int fila = flgPrestador->RowSel();
    if (fila <= 0) {
        MsgBox(kSeleccionar, vbOKOnly);
        cmdEditar->setFocus(Qt::OtherFocusReason);
        return;
    }
    intCodRed = ClaveFila(fila);
    strAccion = QStringLiteral("Editar");
    AbrirRegistro();
}

void frmRedes::cmdEliminar_Click()
{
    const int fila = flgPrestador->RowSel();
    if (fila <= 0) {
        MsgBox(kSeleccionar, vbOKOnly);
        cmdEliminar->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (flgPrestador->TextMatrix(fila, 4) == QLatin1String("No")) {
        MsgBox(QStringLiteral("El registro ya ha sido eliminado en forma lógica."), vbOKOnly);
        return;
    }
    strAccion = QStringLiteral("Eliminar");
    intCodRed = ClaveFila(fila);
    AbrirRegistro();
}

void frmRedes::CmdRehabilitar_Click()
{
    const int fila = flgPrestador->RowSel();
    if (fila <= 0) {
        MsgBox(kSeleccionar, vbOKOnly);
        return;
    }
    if (flgPrestador->TextMatrix(fila, 4) != QLatin1String("No")) {
        MsgBox(QStringLiteral("La RED Seleccionada se  encuentra Activa!"), vbInformation);
        return;
    }
    if (MsgBox(QStringLiteral("Esta a punto de Rehabilitar una Red, desea continuar con esta accion?"), vbYesNo) !=
        vbYes)
        return;
    const qint32 clave = ClaveFila(fila);
    // The row as it was read: a cell shows a NULL as empty, so the match is
    // on the values kept beside the grid, NULL-safe.
    const QVariant abreviatura = m_claves.value(fila - 1).value(1);
    const QVariant descripcion = m_claves.value(fila - 1).value(2);
    bool hecho = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        hecho = EjecutarGuardado(
            *conexion,
            [&] {
                // Rehabilitar answers to the delete right, read again now.
                if (!DerechoVigente(*conexion, funcion::Redes, DerechoEliminar))
                    return false;
                conexion->Ejecutar(QStringLiteral("UPDATE RED SET ni_activo = 1 WHERE id_red = ? AND "
                                                  "abreviatura <=> ? AND descripcion <=> ? AND ni_activo = 0"),
                                   {clave, abreviatura, descripcion});
                return true;
            },
            NombreObjeto, RegistroDeVentana(this, {QStringLiteral("Rehabilitar"), clave}));
    });
    if (!hecho || Cerrada())
        return;
    Cargar_();
}

void frmRedes::cmdCerrar_Click()
{
    if (strAccion.isEmpty())
        Unload();
}

bool frmRedes::AlPedirCierre(bool porCodigo)
{
    // While a record opened from the list is open, the list stays.
    return porCodigo || strAccion.isEmpty();
}

} // namespace vrd

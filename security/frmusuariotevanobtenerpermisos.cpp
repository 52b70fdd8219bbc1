/*
 * Runs the step between a sign-in and the usable main window, as one pass on a timer tick.
 * AbrirCargador calls Cargar, which sets State; showEvent then starts Timer1, and its tick runs
 * Trabajar: main window, own-permissions flag, module read, function read, menu items. Each stage
 * reports failure as false, and Timer1_Timer alone decides what follows: close the windows, or
 * sign out and end the program. The order Cargar, show, tick matters, because State gates both the
 * timer's start and the tick. The two Habilitar steps open connections of their own and handle
 * retries themselves.
 */
#include "security/frmusuariotevanobtenerpermisos.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/ajuste.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/ui/utilidades.h"
#include "core/valores.h"
#include "security/frmlogin.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "security/principal.h"
#include "security/sesion.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace vrd {

namespace {

// Guarded pointer: it turns null by itself when the window is destroyed, so no close step has to
// clear it.
QPointer<frmUsuarioTevanObtenerPermisos> g_cargador;

const QString kFamiliaEleccion = QStringLiteral("mnuTablaEleccionItem");

bool EsSeparador(const ItemGobernado &item)
{
    // An entry without an action counts as a separator too, which lets DeshabilitarMenues use
    // item.accion without a null check.
    return !item.accion || item.accion->isSeparator() || item.accion->text() == QLatin1String("-");
}

} // namespace

frmUsuarioTevanObtenerPermisos::frmUsuarioTevanObtenerPermisos(QWidget *padre) : QWidget(padre, Qt::Window)
{
    // close() also destroys the window, so code that runs after a box or a close must check that
    // it still exists.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Obteniendo Permisos ..."));
    FijarTamanoDiseno(this, 5415, 1050);

    Picture1 = new QLabel(this);
    Picture1->setFixedSize(Px(855), Px(855));
    Picture1->setAutoFillBackground(true);
    lblAccion = new QLabel(this);
    // A little larger than the desktop's font, whatever its size.
    LetraDerivada(lblAccion, 9.75);
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, Px(120), 0);
    capa->addWidget(Picture1);
    capa->addWidget(lblAccion, 1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

frmUsuarioTevanObtenerPermisos::~frmUsuarioTevanObtenerPermisos() = default;

void frmUsuarioTevanObtenerPermisos::Cargar()
{
    // State is set last: if reading the connection string throws, it stays false and showing the
    // window starts no timer.
    PasoVentana(this, [&] {
        QuitarBotonCerrar(this);
        strConexion = CadenaConexion();
        lblAccion->setText(QStringLiteral("Obteniendo Permisos..."));
        State = true;
    });
}

void frmUsuarioTevanObtenerPermisos::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // m_iniciado keeps a window hidden and shown again from repeating the work; the isActive test
    // keeps a second show from restarting the one-second wait.
    if (State && !m_iniciado && !Timer1->isActive())
        Timer1->start();
}

void frmUsuarioTevanObtenerPermisos::closeEvent(QCloseEvent *evento)
{
    // No close by the user: the window closes itself when its work is done.
    if (evento->spontaneous()) {
        evento->ignore();
        return;
    }
    // Needed when the program closes the window before the tick: the work must not start on a
    // window that is going away.
    Timer1->stop();
    // The sign-in window is usually gone by now; when it is, there is nothing to re-enable.
    if (frmLogin *login = LoginAbierto()) {
        login->bHabilitarAceptar = true;
        login->cmdAceptar->setEnabled(true);
    }
    evento->accept();
}

void frmUsuarioTevanObtenerPermisos::MostrarAccion(const QString &texto)
{
    lblAccion->setText(texto);
    // setText only schedules a repaint, and the database work that follows holds the event loop;
    // without this the text would not show until that work ended.
    lblAccion->repaint();
}

void frmUsuarioTevanObtenerPermisos::Timer1_Timer()
{
    if (!State)
        return;
    // Stopped before anything else: an error box cannot start a second run.
    Timer1->stop();
    m_iniciado = true;
    // An error box can run the event loop, and the window may be destroyed meanwhile. yo is then
    // null: there is no retry, hecho stays false and the program ends as after any failed reading.
    const QPointer<frmUsuarioTevanObtenerPermisos> yo(this);
    for (;;) {
        bool hecho = false;
        try {
            // A retry repeats Trabajar from its beginning; the main window is not opened twice,
            // since PrincipalCargada is asked first. The module and menu steps catch ErrorVrd in
            // their own loops, so this catch mainly serves the main window's opening and the
            // own-permissions read.
            hecho = Trabajar();
        } catch (const ErrorVrd &e) {
            if (ManejarError(e.numero, e.descripcion, QStringLiteral("frmUsuarioTevanObtenerPermisos")) ==
                    kReintentar &&
                yo)
                continue;
        }
        if (!hecho) {
            // A reading failed (already reported): no usable menus. The user
            // was marked connected by the sign-in; left so, every later start
            // would be refused. The configured connection is read afresh: the
            // loader's own may be what failed.
            CerrarSesionAbierta();
            if (PuertoPrincipal *principal = Principal())
                principal->CerrarPrincipal();
            TerminarPrograma(1);
            return;
        }
        break;
    }
    if (frmLogin *login = LoginAbierto())
        login->close();
    if (yo)
        close();
}

bool frmUsuarioTevanObtenerPermisos::Trabajar()
{
    // Without a main window port the grants are still read and a failed read still counts; only
    // the steps that touch the window are skipped.
    PuertoPrincipal *principal = Principal();
    if (principal && !principal->PrincipalCargada() && !principal->MostrarPrincipal())
        return false;

    // Decides whose grants count: true takes the user's own rows alone, false adds those of the
    // user's groups. The inner block lets go of its connection before the next steps open theirs.
    bool propios = false;
    {
        auto conexion = AbrirConexion(strConexion);
        UsuarioTevan u;
        u.conConexion = conexion.get();
        if (!LeerPermisosPropios(u, Valores().intCodUsuarioActual, &propios))
            return false;
    }

    MostrarAccion(QStringLiteral("Habilitando Módulos..."));
    if (!HabilitarModulos(propios))
        return false;
    MostrarAccion(QStringLiteral("Habilitando Menues..."));
    if (!HabilitarMenues(propios))
        return false;

    if (principal) {
        principal->EscribirPanelUsuario(strNombreUsuarioLogin);
        principal->MostrarInicio();
    }
    return true;
}

bool frmUsuarioTevanObtenerPermisos::HabilitarModulos(bool propios)
{
    // The rows selected here are never read: the result says whether the query worked, not whether
    // a module was granted. A user with no modules therefore passes this step and ends with no
    // function enabled by the next one.
    const qint32 usuario = Valores().intCodUsuarioActual;
    for (;;) {
        try {
            auto conexion = AbrirConexion(strConexion);
            UsuarioTevan u;
            u.conConexion = conexion.get();
            if (propios)
                return Seleccionar(
                    u, QStringLiteral("REL_USUARIOS_MODULOS"), QStringLiteral("ni_codmodulo, ni_permisomodulouser"),
                    QStringLiteral("ni_codusuario = ? AND ni_activo = 1 AND ni_permisomodulouser = 1"), {usuario});
            QString condicion =
                QStringLiteral("RUM.ni_codusuario = ? AND RUM.ni_activo = 1 AND RUM.ni_permisomodulouser = 1");
            // Values bind by position, so this list must follow the order of the question marks in
            // condicion. UnirGruposDelUsuario gets both by address, so they are built before it
            // and used after it.
            QVariantList parametros{usuario};
            if (!UnirGruposDelUsuario(u, usuario,
                                      QStringLiteral("SELECT RGM.ni_codmodulo FROM REL_GRUPOSUSER_MODULOS RGM WHERE"
                                                     " RGM.ni_codgrupouser = ? AND RGM.ni_activo = 1"
                                                     " AND RGM.ni_permisomodulogrupo = 1"),
                                      {}, &condicion, &parametros))
                return false;
            // The granted modules act only through the functions' join below.
            return Seleccionar(u, QStringLiteral("REL_USUARIOS_MODULOS RUM"), QStringLiteral("RUM.ni_codmodulo"),
                               condicion, parametros);
        } catch (const ErrorVrd &e) {
            if (ManejarError(e.numero, e.descripcion, QStringLiteral("frmUsuarioTevanObtenerPermisos")) == kReintentar)
                continue;
            return false;
        }
    }
}

bool frmUsuarioTevanObtenerPermisos::HabilitarMenues(bool propios)
{
    const qint32 usuario = Valores().intCodUsuarioActual;
    // The user is tested on both grant tables, hence two question marks: for user 7 the list is
    // {7, 7}. Without the second test, another user's grant of the module would satisfy the join.
    const QString propiaCondicion =
        QStringLiteral("RUF.ni_codusuario = ? AND RUF.ni_activo = 1 AND RUF.ni_codfuncion = FS.ni_codfuncion"
                       " AND FS.ni_activo = 1 AND FS.ni_codmodulo = RUM.ni_codmodulo"
                       " AND RUM.ni_activo = 1 AND RUM.ni_codusuario = ? AND RUM.ni_permisomodulouser = 1"
                       " AND RUF.ni_permisofuncionuser = 1");
    for (;;) {
        try {
            auto conexion = AbrirConexion(strConexion);
            UsuarioTevan u;
            u.conConexion = conexion.get();
            QString campos = QStringLiteral("RUF.ni_codfuncion, RUF.ni_permisofuncionuser");
            QString condicion = propiaCondicion;
            QVariantList parametros{usuario, usuario};
            // The own select drops to one column to match the single column of the group select;
            // the function code stays first either way, where HabilitarItemsPermitidos reads it.
            // Function and module must come from the same group: function 12 granted by group 1
            // does not count if its module is granted only by group 2.
            if (!propios) {
                campos = QStringLiteral("RUF.ni_codfuncion");
                if (!UnirGruposDelUsuario(
                        u, usuario,
                        QStringLiteral(
                            "SELECT RGF.ni_codfuncion FROM FUNCIONESVORDANES FS, REL_GRUPOSUSER_FUNCIONES RGF,"
                            " REL_GRUPOSUSER_MODULOS RGM WHERE RGF.ni_codgrupouser = ? AND RGF.ni_activo = 1"
                            " AND RGF.ni_codfuncion = FS.ni_codfuncion AND FS.ni_activo = 1"
                            " AND FS.ni_codmodulo = RGM.ni_codmodulo AND RGM.ni_activo = 1"
                            " AND RGM.ni_codgrupouser = RGF.ni_codgrupouser"
                            " AND RGM.ni_permisomodulogrupo = 1 AND RGF.ni_permisofunciongrupo = 1"),
                        {}, &condicion, &parametros))
                    return false;
            }
            if (!Seleccionar(u,
                             QStringLiteral("FUNCIONESVORDANES FS,REL_USUARIOS_FUNCIONES RUF,REL_USUARIOS_MODULOS RUM"),
                             campos, condicion, parametros))
                return false;
            // Items are disabled only after the query has succeeded, so a failed read leaves the
            // menus untouched. An empty result is no error: nothing is enabled again and the step
            // still returns true.
            DeshabilitarMenues();
            if (!u.regCampos->Eof())
                HabilitarItemsPermitidos(*u.regCampos);
            return true;
        } catch (const ErrorVrd &e) {
            if (ManejarError(e.numero, e.descripcion, QStringLiteral("frmUsuarioTevanObtenerPermisos")) == kReintentar)
                continue;
            return false;
        }
    }
}

void frmUsuarioTevanObtenerPermisos::DeshabilitarMenues()
{
    PuertoPrincipal *principal = Principal();
    if (!principal)
        return;
    const QList<ItemGobernado> items = principal->ItemsGobernados();
    for (const ItemGobernado &item : items) {
        // The items skipped in this loop are left as they are, not enabled.
        if (EsSeparador(item))
            continue;
        // "Cerrar Sesión" and "Salir" stay usable whatever the grants, and so
        // does the change of one's own password.
        if ((item.familia == kFamiliaEleccion && (item.indice == 3 || item.indice == 5)) ||
            item.codigoFuncion == funcion::CambiarContrasena)
            continue;
        item.accion->setEnabled(false);
    }
}

void frmUsuarioTevanObtenerPermisos::HabilitarItemsPermitidos(Recordset &permitidos)
{
    PuertoPrincipal *principal = Principal();
    if (!principal)
        return;
    const QList<ItemGobernado> items = principal->ItemsGobernados();
    for (permitidos.MoveFirst(); !permitidos.Eof(); permitidos.MoveNext()) {
        const qint64 codigo = permitidos.Fields(0).Entero();
        // A zero code would match every item whose codigoFuncion is 0 and enable them all.
        if (codigo == 0)
            continue;
        // Every item of the function: the imports share the export's.
        for (const ItemGobernado &item : items)
            if (item.codigoFuncion == codigo && item.accion)
                item.accion->setEnabled(true);
    }
}

frmUsuarioTevanObtenerPermisos *AbrirCargador(const QString &nombreUsuario)
{
    if (g_cargador) {
        // A loader left from an earlier sign-in goes without its close step,
        // which belongs to that sign-in.
        g_cargador->Timer1->stop();
        g_cargador->hide();
        // hide() and deleteLater() do not pass through closeEvent, so the sign-in button is not
        // enabled here. The old object lives until control returns to the event loop, while
        // g_cargador already points to the new one.
        g_cargador->deleteLater();
    }
    auto *cargador = new frmUsuarioTevanObtenerPermisos();
    g_cargador = cargador;
    if (QScreen *pantalla = QGuiApplication::primaryScreen())
        cargador->move(pantalla->availableGeometry().center() - cargador->rect().center());
    // Must come before show(): showEvent finds State false otherwise, and the loader would stay on
    // screen with its timer stopped. The name can follow, as it is not read until the tick.
    cargador->Cargar();
    cargador->strNombreUsuarioLogin = nombreUsuario;
    cargador->show();
    cargador->activateWindow();
    return cargador;
}

frmUsuarioTevanObtenerPermisos *CargadorAbierto()
{
    return g_cargador.data();
}

} // namespace vrd

#include "security/frmusuariostevangrupostevan.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/lista.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "security/frmgrupotevanabm.h"
#include "security/frmusuariotevanabm.h"
#include "security/funciones.h"
#include "security/membresias.h"
#include "security/permisos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vrd {

frmUsuariosTevanGruposTevan::frmUsuariosTevanGruposTevan()
{
    setCaption(QStringLiteral("Grupos de Usuarios"));
    auto *rotulo = new QLabel(QStringLiteral("Nombre de Usuario:"), this);
    lblUsuario = new QLabel(this);
    lstMiembros = new Lista(this, true);
    cmdAgregar = new QPushButton(QStringLiteral("<"), this);
    cmdQuitar = new QPushButton(QStringLiteral(">"), this);
    lstNoMiembros = new Lista(this, true);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    // Rows at any font: the user's name, the two lists under their captions
    // (each as wide as its longest group name) with the arrows between them,
    // the commands beside them, as wide as each other.
    auto *capa = new QGridLayout(this);
    capa->setContentsMargins(Px(120), Px(120), Px(120), Px(120));
    capa->setHorizontalSpacing(Px(105));
    capa->addLayout(LineaDeNombre(rotulo, lblUsuario), 0, 0, 1, 4);
    for (QPushButton *b : {cmdAgregar, cmdQuitar})
        LetraDerivada(b, 14.25, false, {QStringLiteral("Verdana")});
    DisponerMiembros(capa, 1, QStringLiteral("Es miembro de:"), lstMiembros, QStringLiteral("No es miembro de:"),
                     lstNoMiembros, cmdAgregar, cmdQuitar, QSize(2775, 2985), QSize(615, 495));
    auto *comandos = new QVBoxLayout;
    for (QPushButton *b : {cmdAceptar, cmdBuscar, cmdCerrar}) {
        TamanoDeDiseno(b, 1695);
        comandos->addWidget(b);
    }
    comandos->addStretch(1);
    capa->addLayout(comandos, 2, 3, 2, 1);
    // The room the window has beyond its rows stays under the lists, as drawn.
    capa->setRowStretch(3, 1);
    setBotonPorDefecto(cmdAceptar);
    QWidget *orden[] = {lstMiembros, cmdAgregar, cmdQuitar, lstNoMiembros, cmdAceptar, cmdBuscar, cmdCerrar};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    connect(cmdAgregar, &QPushButton::clicked, this, [this] { MoverElegidos(lstNoMiembros, lstMiembros); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] { MoverElegidos(lstMiembros, lstNoMiembros); });
    // Enter or a double-click on an entry moves it to the other list, as its
    // arrow button does (never the window's Aceptar).
    setAbrirFila(lstNoMiembros, {cmdAgregar});
    setAbrirFila(lstMiembros, {cmdQuitar});
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmUsuariosTevanGruposTevan::AlCargar()
{
    NombreObjeto = QStringLiteral("frmUsuariosTevanGruposTevan");
    Centrar(8895, 4515, 420 + 420 + 400);
    m_registro = FormularioExistente<frmUsuarioTevanABM>();
    if (m_registro) {
        intCodUsuario = m_registro->intCodUsuario;
        strNombreUsuario = m_registro->txtNombreUsuario->text();
    }
    lblUsuario->setText(strNombreUsuario);
    strConexion = CadenaConexion();
    // Kept before the lists are filled: a change made in between makes the
    // save refuse, never pass over it.
    PasoVentana(
        this,
        [&] {
            m_miembrosLeidos.clear();
            auto con = AbrirConexion(strConexion);
            if (const auto leidos = LeerFilas(*con, FilasMiembros()))
                m_miembrosLeidos = *leidos;
        },
        NombreObjeto);
    TraerGruposTevan();
    TraerGruposMiembros();
    HabilitarListasGrupos(m_registro && m_registro->chkActivo->isChecked());
}

void frmUsuariosTevanGruposTevan::Traer(Lista *lista, const QString &tabla, const QString &condicion)
{
    PasoVentana(
        this,
        [&] {
            auto con = AbrirConexion(strConexion);
            UsuarioTevan u;
            u.conConexion = con.get();
            if (!Seleccionar(u, tabla, QStringLiteral("G.ni_codgrupouser, G.vch_gruponame"), condicion, {intCodUsuario},
                             QStringLiteral("G.vch_gruponame")))
                return;
            Recordset &rs = *u.regCampos;
            if (rs.Eof())
                return;
            lista->Clear();
            for (; !rs.Eof(); rs.MoveNext()) {
                lista->AddItem(rs.Fields(1).Texto());
                lista->setItemData(lista->NewIndex(), qint32(rs.Fields(0).Entero()));
            }
        },
        NombreObjeto);
}

void frmUsuariosTevanGruposTevan::TraerGruposMiembros()
{
    Traer(lstMiembros, QStringLiteral("REL_USUARIOS_GRUPOSUSER RUG, GRUPOSUSER G"),
          QStringLiteral("RUG.ni_codusuario = ? AND RUG.ni_codgrupouser = G.ni_codgrupouser"
                         " AND RUG.ni_activo = 1 AND G.ni_activo = 1"));
}

void frmUsuariosTevanGruposTevan::TraerGruposTevan()
{
    Traer(lstNoMiembros, QStringLiteral("GRUPOSUSER G"),
          QStringLiteral("G.ni_activo = 1 AND G.ni_codgrupouser NOT IN (SELECT RUG.ni_codgrupouser"
                         " FROM REL_USUARIOS_GRUPOSUSER RUG WHERE RUG.ni_codusuario = ? AND RUG.ni_activo = 1)"));
}

FilasDe frmUsuariosTevanGruposTevan::FilasMiembros() const
{
    return {QStringLiteral("REL_USUARIOS_GRUPOSUSER"),
            {QStringLiteral("ni_codgrupouser"), QStringLiteral("ni_activo")},
            QStringLiteral("ni_codusuario = ?"),
            {intCodUsuario},
            QStringLiteral("ni_codgrupouser")};
}

void frmUsuariosTevanGruposTevan::HabilitarListasGrupos(bool blHabilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lstMiembros, lstNoMiembros, cmdAgregar, cmdQuitar})
        w->setEnabled(blHabilitar);
}

void frmUsuariosTevanGruposTevan::cmdAceptar_Click()
{
    if (!m_registro || !m_registro->chkActivo->isChecked())
        return;
    if (m_registro->chkDefault->isChecked() || m_registro->UsuarioDefault() == 1) {
        MsgBox(QStringLiteral("El Usuario seleccionado no puede ser modificado debido a que es el Default."));
        return;
    }
    QList<qint32> grupos = lstMiembros->ItemDatas();
    std::sort(grupos.begin(), grupos.end());
    // The groups the user is to belong to, as the lists showed them: active.
    QList<RegistroLeido> gruposMostrados;
    const FilasDe filasGrupos =
        FilasActivas(QStringLiteral("GRUPOSUSER"), QStringLiteral("ni_codgrupouser"), grupos, &gruposMostrados);
    const FilasDe filasMiembros = FilasMiembros();
    QList<RegistroLeido> leidos;
    QList<RegistroLeido> guardados;
    bool dadoDeBaja = false;
    bool modificado = false;
    bool guardado = false;
    PasoVentana(
        this,
        [&] {
            auto con = AbrirConexion(strConexion);
            guardado = EjecutarGuardado(
                *con,
                [&] {
                    dadoDeBaja = false;
                    modificado = false;
                    // Taken here, once an earlier save of this window left
                    // unknown is learnt: stored, what it left is what the
                    // lists show as stored.
                    leidos = m_miembrosLeidos;
                    // The users' edit grant as it is now.
                    if (!DerechoVigente(*con, funcion::CuentasUsuarios, DerechoEditar))
                        return false;
                    // A group deleted at another workstation since the lists
                    // were filled takes no member: still there and active,
                    // locked to the end of the save. The groups come before the
                    // user, as in a group's edit, which holds the group and then
                    // its members: one of the two saves waits for the other,
                    // never each for the other.
                    if (!RegistroComoLeido(VerificarFilas(*con, filasGrupos, gruposMostrados, NombreObjeto),
                                           &modificado))
                        return false;
                    UsuarioTevan u;
                    u.conConexion = con.get();
                    // Another administrator may have deleted the account since it
                    // was read: its memberships stay as the deletion left them.
                    u.strTabla = QStringLiteral("USUARIOSVORDANES");
                    u.strCamposTabla = QStringLiteral("ni_activo");
                    u.strCondicion = QStringLiteral("ni_codusuario = ?");
                    u.parametros = {intCodUsuario};
                    u.strOrden.clear();
                    if (!u.SeleccionBloqueada())
                        return false;
                    if (u.regCampos->Eof() || u.regCampos->Fields(0).Entero() == 0) {
                        dadoDeBaja = true;
                        return false;
                    }
                    // The memberships still as the lists showed them, every row
                    // of the user, left groups too, locked to the end of the
                    // save: the user's lock queues the other saves of this
                    // window, and a group's edit, which holds her row too.
                    if (!RegistroComoLeido(VerificarFilas(*con, filasMiembros, leidos, NombreObjeto), &modificado))
                        return false;
                    // Only those rows are set inactive: a membership another
                    // workstation stored since the comparison (a row that did
                    // not exist then, with no lock to wait for) is not this
                    // window's to undo.
                    u.strTabla = QStringLiteral("REL_USUARIOS_GRUPOSUSER");
                    u.strCamposTabla = QStringLiteral("ni_activo");
                    u.parametros = {intCodUsuario};
                    QList<qint32> guardadas;
                    for (const RegistroLeido &fila : leidos) {
                        u.parametros << fila.valor(QStringLiteral("ni_codgrupouser"));
                        guardadas << qint32(fila.valor(QStringLiteral("ni_codgrupouser")).toLongLong());
                    }
                    u.strCondicion = QStringLiteral("ni_codusuario = ? AND ni_codgrupouser IN (") +
                                     MarcasLigadas(leidos.size()) + QLatin1Char(')');
                    if (!leidos.isEmpty() && !u.Eliminar())
                        return false;
                    // The groups it is to belong to: the rows compared above are
                    // known stored; any other is read once, then all are set
                    // active or inserted.
                    if (!ActivarMembresias(u, LadoMembresia::Usuario, intCodUsuario, grupos, guardadas))
                        return false;
                    // What the lists now show as stored: a second Accept
                    // compares with this.
                    const auto ahora = LeerFilas(*con, filasMiembros);
                    if (!ahora)
                        return false;
                    guardados = *ahora;
                    return true;
                },
                NombreObjeto, RegistroDeVentana(this, {intCodUsuario}), EntregasGuardado(guardados));
            if (!guardado && GuardadoIncierto())
                SeguirSiQuedoGuardado(this, [this, guardados] { m_miembrosLeidos = guardados; });
        },
        NombreObjeto);
    if (!AvisarCambioAjeno(modificado, dadoDeBaja) && guardado)
        m_miembrosLeidos = guardados;
}

} // namespace vrd

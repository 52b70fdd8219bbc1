#include "security/frmgrupotevanabm.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/lista.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "security/bajacuenta.h"
#include "security/frmgrupotevan.h"
#include "security/funciones.h"
#include "security/membresias.h"
#include "security/nombreunico.h"
#include "security/permisos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vrd {

namespace {

const QString kUsuariosListables = QStringLiteral("US.ni_activo = 1 AND US.ni_default <> 1");

// The users a group record lists as members, each still active: checked
// under lock by both saves.
FilasDe UsuariosActivos(const QList<qint32> &usuarios, QList<RegistroLeido> *mostrados)
{
    return FilasActivas(QStringLiteral("USUARIOSVORDANES"), QStringLiteral("ni_codusuario"), usuarios, mostrados);
}

// The gateway set to the active memberships of grupo that salen leave.
void Salida(GrupoTevan &g, qint32 grupo, const QList<qint32> &salen)
{
    g.strTabla = QStringLiteral("REL_USUARIOS_GRUPOSUSER");
    g.strCondicion = QStringLiteral("ni_codgrupouser = ? AND ni_activo = 1 AND ni_codusuario IN (") +
                     MarcasLigadas(salen.size()) + QLatin1Char(')');
    g.parametros = {grupo};
    for (qint32 usuario : salen)
        g.parametros << usuario;
}

} // namespace

void MoverElegidos(Lista *origen, Lista *destino)
{
    if (origen->ListCount() == 0)
        return;
    for (int i = 0; i < origen->ListCount(); ++i) {
        if (!origen->Selected(i))
            continue;
        destino->AddItem(origen->List(i));
        destino->setItemData(destino->NewIndex(), origen->ItemData(i));
    }
    for (int i = 0; i < origen->ListCount();) {
        if (origen->Selected(i))
            origen->RemoveItem(i);
        else
            ++i;
    }
}

void DisponerMiembros(QGridLayout *rejilla, int fila, const QString &rotuloMiembros, Lista *miembros,
                      const QString &rotuloNoMiembros, Lista *noMiembros, QPushButton *agregar, QPushButton *quitar,
                      QSize listaTwips, QSize flechaTwips)
{
    RotuloEnRejilla(rejilla, rotuloMiembros, miembros, fila, 0);
    RotuloEnRejilla(rejilla, rotuloNoMiembros, noMiembros, fila, 2);
    // A list's least width is its longest name's: the design's width goes to
    // its column. The entries the drawn lists show stay in sight at any font.
    for (Lista *l : {miembros, noMiembros})
        FilasDeDiseno(l, listaTwips.height());
    rejilla->setColumnMinimumWidth(0, Px(listaTwips.width()));
    rejilla->setColumnMinimumWidth(2, Px(listaTwips.width()));
    rejilla->addWidget(miembros, fila + 1, 0);
    auto *flechas = new QVBoxLayout;
    flechas->addStretch(1);
    for (QPushButton *b : {agregar, quitar}) {
        TamanoDeDiseno(b, flechaTwips.width(), flechaTwips.height());
        flechas->addWidget(b);
    }
    flechas->addStretch(1);
    rejilla->addLayout(flechas, fila + 1, 1);
    rejilla->addWidget(noMiembros, fila + 1, 2);
}

frmGrupoTevanABM::frmGrupoTevanABM()
{
    setCaption(QStringLiteral("Grupo de Usuarios"));
    txtNombreGrupo = new QLineEdit(this);
    txtNombreGrupo->setMaxLength(15);
    txtNombreGrupo->setMinimumWidth(Px(2400));
    chkDefault = new QCheckBox(QStringLiteral("Default"), this);
    chkDefault->setEnabled(false);
    txtDescripcion = new QLineEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setMaxLength(30);
    // As many characters in sight at any font as drawn at the design's.
    txtDescripcion->setMinimumWidth(Px(4200));
    AnchoDeCajaLarga(txtDescripcion, 4200);
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), this);
    chkActivo->setChecked(true);
    chkActivo->setEnabled(false);
    chkCuentaDeshabilitada = new QCheckBox(QStringLiteral("Cuenta Deshabilitada"), this);
    lstMiembros = new Lista(this, true);
    cmdAgregar = new QPushButton(QStringLiteral("<"), this);
    cmdQuitar = new QPushButton(QStringLiteral(">"), this);
    lstNoMiembros = new Lista(this, true);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdBuscar = new QPushButton(QStringLiteral("&Nuevo"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    Image1 = new QToolButton(this);
    Image1->setText(QStringLiteral("Limpiar"));

    // Rows at any font: the name and description boxes beside their
    // captions, the two lists under theirs with the arrows between them, and
    // the commands down the right, all as wide as the widest.
    auto *capa = new QGridLayout(this);
    capa->setContentsMargins(Px(120), Px(150), Px(120), Px(120));
    capa->setHorizontalSpacing(Px(120));
    auto *datos = new QGridLayout;
    datos->setHorizontalSpacing(Px(120));
    RotuloEnRejilla(datos, QStringLiteral("Nombre de Grupo:"), txtNombreGrupo, 0, 0);
    // The name box keeps its own width, whatever the description takes.
    datos->addWidget(txtNombreGrupo, 0, 1, Qt::AlignLeft);
    datos->addWidget(chkDefault, 0, 2);
    RotuloEnRejilla(datos, QStringLiteral("Descripción:"), txtDescripcion, 1, 0);
    datos->addWidget(txtDescripcion, 1, 1, 1, 2);
    datos->addWidget(chkActivo, 2, 0);
    datos->addWidget(chkCuentaDeshabilitada, 2, 1, 1, 2);
    datos->setColumnStretch(3, 1);
    capa->addLayout(datos, 0, 0);
    auto *listas = new QGridLayout;
    listas->setHorizontalSpacing(Px(120));
    DisponerMiembros(listas, 0, QStringLiteral("Miembros"), lstMiembros, QStringLiteral("No Miembros"), lstNoMiembros,
                     cmdAgregar, cmdQuitar, QSize(3000, 3600), QSize(600, 495));
    capa->addLayout(listas, 1, 0);
    // The room the window has beyond its rows stays under the lists, as drawn.
    capa->setRowStretch(2, 1);
    auto *comandos = new QVBoxLayout;
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{cmdAceptar, cmdBuscar, cmdCerrar, Image1}) {
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        if (b == Image1)
            comandos->addStretch(1);
        comandos->addWidget(b);
        TamanoDeDiseno(b, 1335);
    }
    capa->addLayout(comandos, 0, 1, 3, 1);
    setBotonPorDefecto(cmdAceptar);
    QWidget *orden[] = {txtNombreGrupo, txtDescripcion, chkCuentaDeshabilitada, lstMiembros,
                        cmdAgregar,     cmdQuitar,      lstNoMiembros,          cmdAceptar,
                        cmdBuscar,      cmdCerrar};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    connect(cmdAgregar, &QPushButton::clicked, this, [this] { MoverElegidos(lstNoMiembros, lstMiembros); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] { MoverElegidos(lstMiembros, lstNoMiembros); });
    // Enter or a double-click on an entry moves it to the other list, as its
    // arrow button does (never the window's Aceptar).
    setAbrirFila(lstNoMiembros, {cmdAgregar});
    setAbrirFila(lstMiembros, {cmdQuitar});
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    connect(chkDefault, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado)
            AlDesmarcarDefault();
    });
}

void frmGrupoTevanABM::AlCargar()
{
    NombreObjeto = QStringLiteral("frmGrupoTevanABM");
    Centrar(8865, 5835, 420 + 420 + 400);
    if (auto *lista = FormularioExistente<frmGrupoTevan>(); lista && lista->Cargada() && !lista->Cerrada()) {
        m_lista = lista;
        strAccion = lista->strAccion;
        intCodGrupo = lista->intCodGrupo;
    }
    strConexion = CadenaConexion();
    if (strAccion == QStringLiteral("Nuevo") || strAccion == QStringLiteral("Editar") ||
        strAccion == QStringLiteral("Eliminar")) {
        setCaption(strAccion + QLatin1Char(' ') + Caption());
        HabilitarEdicion(strAccion != QStringLiteral("Eliminar"));
    }
    if (strAccion != QStringLiteral("Nuevo")) {
        if (!PasoVentana(
                this,
                [&] {
                    auto con = AbrirConexion(strConexion);
                    GrupoTevan g;
                    g.conConexion = con.get();
                    if (Seleccionar(g, QStringLiteral("GRUPOSUSER"), QStringLiteral("*"),
                                    QStringLiteral("ni_codgrupouser = ?"), {intCodGrupo}) &&
                        !g.regCampos->Eof()) {
                        CargarGrupo(*g.regCampos);
                    }
                },
                NombreObjeto))
            return;
    }
    TraerUsuariosTevan();
    if (strAccion == QStringLiteral("Editar") && !chkActivo->isChecked())
        HabilitarEdicion(false);
    if (chkDefault->isChecked())
        HabilitarEdicion(false);
}

void frmGrupoTevanABM::AlDescargar()
{
    if (m_lista && !m_lista->Cerrada())
        m_lista->Restaurar(true);
}

void frmGrupoTevanABM::CargarGrupo(Recordset &rs)
{
    if (const Valor v = rs[QStringLiteral("vch_gruponame")]; !v.IsNull())
        txtNombreGrupo->setText(v.Texto());
    if (const Valor v = rs[QStringLiteral("ni_default")]; !v.IsNull()) {
        intGrupoDefault = int(v.Entero());
        chkDefault->setChecked(v.Entero() == 1);
    }
    if (const Valor v = rs[QStringLiteral("vch_descripcion")]; !v.IsNull())
        txtDescripcion->setText(v.Texto());
    if (const Valor v = rs[QStringLiteral("ni_activo")]; !v.IsNull())
        chkActivo->setChecked(v.Entero() == 1);
    if (const Valor v = rs[QStringLiteral("ni_cuentadeshab")]; !v.IsNull())
        chkCuentaDeshabilitada->setChecked(v.Entero() == 1);
    m_leido = RegistroLeido::De(
        rs, {QStringLiteral("vch_gruponame"), QStringLiteral("vch_descripcion"), QStringLiteral("ni_cuentadeshab")});
    TraerUsuariosMiembros();
    m_miembrosLeidos = lstMiembros->ItemDatas();
    std::sort(m_miembrosLeidos.begin(), m_miembrosLeidos.end());
}

void frmGrupoTevanABM::TraerUsuarios(Lista *lista, bool miembros)
{
    PasoVentana(
        this,
        [&] {
            QString condicion = kUsuariosListables;
            QVariantList parametros;
            if (miembros || strAccion != QStringLiteral("Nuevo")) {
                condicion += miembros ? QStringLiteral(" AND US.ni_codusuario IN")
                                      : QStringLiteral(" AND US.ni_codusuario NOT IN");
                condicion += QStringLiteral(" (SELECT RUGU.ni_codusuario FROM REL_USUARIOS_GRUPOSUSER RUGU"
                                            " WHERE RUGU.ni_codgrupouser = ?");
                // A deleted group shows the members it had when it was deleted.
                condicion += chkActivo->isChecked() ? QStringLiteral(" AND RUGU.ni_activo = 1)") : QStringLiteral(")");
                parametros = {intCodGrupo};
            }
            auto con = AbrirConexion(strConexion);
            GrupoTevan g;
            g.conConexion = con.get();
            if (!Seleccionar(g, QStringLiteral("USUARIOSVORDANES US"),
                             QStringLiteral("US.ni_codusuario,US.vch_username,US.vch_apellidonombre"), condicion,
                             parametros, QStringLiteral("US.vch_username")))
                return;
            Recordset &rs = *g.regCampos;
            if (rs.Eof())
                return;
            lista->Clear();
            for (; !rs.Eof(); rs.MoveNext()) {
                lista->AddItem(rs.Fields(1).Texto() + QStringLiteral(" (") + rs.Fields(2).Texto() + QLatin1Char(')'));
                lista->setItemData(lista->NewIndex(), qint32(rs.Fields(0).Entero()));
            }
        },
        NombreObjeto);
}

void frmGrupoTevanABM::TraerUsuariosMiembros()
{
    TraerUsuarios(lstMiembros, true);
}

void frmGrupoTevanABM::TraerUsuariosTevan()
{
    TraerUsuarios(lstNoMiembros, false);
}

void frmGrupoTevanABM::LimpiarFormulario()
{
    txtNombreGrupo->clear();
    txtDescripcion->clear();
    chkDefault->setChecked(false);
    chkCuentaDeshabilitada->setChecked(false);
    lstMiembros->Clear();
    lstNoMiembros->Clear();
}

void frmGrupoTevanABM::HabilitarEdicion(bool habilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtNombreGrupo, txtDescripcion, chkCuentaDeshabilitada,
                                                       lstMiembros, lstNoMiembros, cmdAgregar, cmdQuitar})
        w->setEnabled(habilitar);
    chkDefault->setEnabled(false);
}

void frmGrupoTevanABM::AlDesmarcarDefault()
{
    if (strAccion != QStringLiteral("Editar") && intGrupoDefault == 1) {
        MsgBox(QStringLiteral("El grupo no puede ser editado debido a que ha sido designado como Default."),
               vbOKOnly | vbInformation);
        chkDefault->setChecked(true);
    }
}

QString frmGrupoTevanABM::ValidarDatosGrupo()
{
    if (txtNombreGrupo->text().trimmed().isEmpty()) {
        if (txtNombreGrupo->isEnabled())
            txtNombreGrupo->setFocus();
        return QStringLiteral("el Nombre de Grupo.");
    }
    if (txtDescripcion->text().trimmed().isEmpty()) {
        if (txtDescripcion->isEnabled())
            txtDescripcion->setFocus();
        return QStringLiteral("la Descripción del Grupo.");
    }
    return QString();
}

void frmGrupoTevanABM::cmdBuscar_Click()
{
    // "&Nuevo" starts a new group: what was shown (a group being edited, the
    // default one) is left alone, and every listable user can join.
    intGrupoDefault = 0;
    LimpiarFormulario();
    strAccion = QStringLiteral("Nuevo");
    intCodGrupo = 0;
    chkActivo->setChecked(true);
    setCaption(QStringLiteral("Nuevo Grupo de Usuarios"));
    HabilitarEdicion(true);
    cmdAceptar->setEnabled(true);
    TraerUsuariosTevan();
    if (txtNombreGrupo->isEnabled())
        txtNombreGrupo->setFocus();
}

namespace {
// The groups holding a name, read with the groups' key lock.
Conexion::LecturaBloqueada LecturaNombre(const QString &nombre)
{
    return {QStringLiteral("SELECT ni_codgrupouser FROM GRUPOSUSER WHERE vch_gruponame = ?"), {nombre}, true};
}
} // namespace

bool frmGrupoTevanABM::ReconstruirLista()
{
    return m_lista && !m_lista->Cerrada() && m_lista->ConstruirGrilla();
}

void frmGrupoTevanABM::cmdAceptar_Click()
{
    if (!chkActivo->isChecked())
        return;
    if (strAccion != QStringLiteral("Eliminar")) {
        const QString falta = ValidarDatosGrupo();
        if (!falta.isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar ") + falta);
            return;
        }
    }
    const QStringList valores = {
        txtNombreGrupo->text().trimmed(), QStringLiteral("0"), txtDescripcion->text().trimmed(),
        chkCuentaDeshabilitada->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("1")};
    PasoVentana(
        this,
        [&] {
            if (strAccion == QStringLiteral("Nuevo"))
                GuardarNuevo(valores);
            else if (strAccion == QStringLiteral("Editar"))
                GuardarEdicion(valores);
            else if (strAccion == QStringLiteral("Eliminar"))
                GuardarEliminacion();
        },
        NombreObjeto);
}

bool frmGrupoTevanABM::GuardarNuevo(const QStringList &valores)
{
    const QString nombre = valores.at(0);
    const QList<qint32> miembros = lstMiembros->ItemDatas();
    QList<RegistroLeido> miembrosMostrados;
    const FilasDe filasMiembros = UsuariosActivos(miembros, &miembrosMostrados);
    bool repetido = false;
    bool modificado = false;
    qint32 nuevo = 0;
    auto con = AbrirConexion(strConexion);
    const bool guardado = EjecutarGuardado(
        *con,
        [&] {
            repetido = false;
            modificado = false;
            // The groups' grant as it is now, not as read when the list opened.
            if (!DerechoVigente(*con, funcion::CuentasGrupos, DerechoNuevo))
                return false;
            // A user deleted at another workstation since the lists were
            // filled joins no group.
            if (!RegistroComoLeido(VerificarFilas(*con, filasMiembros, miembrosMostrados, NombreObjeto), &modificado))
                return false;
            const QString tabla = QStringLiteral("GRUPOSUSER");
            const QString relacion = QStringLiteral("REL_USUARIOS_GRUPOSUSER");
            const auto filas = [&](qint32 grupo) {
                QList<FilaEscrita> f;
                for (qint32 usuario : miembros)
                    f << FilaEscrita{QString::number(usuario), QString::number(grupo), QStringLiteral("1")};
                return f;
            };
            GrupoTevan g;
            g.conConexion = con.get();
            g.strTabla = tabla;
            g.strCampoCodigo = QStringLiteral("ni_codgrupouser");
            g.propiedades = ValoresDeTextos(valores);
            // Both inserts made ready before the key row is asked for: under
            // it, each is one request, on the first save as on any later one.
            g.PrepararInsercion();
            g.strTabla = relacion;
            g.PrepararRelaciones(filas(0));
            // The groups' key lock, last, in one request with the look-up of
            // the name and the key's maximum: a save of the same name at
            // another workstation waits here, and is then found.
            const QList<QVariantList> leidas = con->BloquearClavesYLeer(
                {tabla}, {LecturaNombre(nombre), Conexion::LecturaMaximo(tabla, QStringLiteral("ni_codgrupouser"))});
            if (!leidas.value(0).isEmpty()) {
                repetido = true;
                return false;
            }
            g.strTabla = tabla;
            if (!g.InsertarTrasMaximo(leidas.value(1).value(0), &nuevo))
                return false;
            // Its members in one statement.
            g.strTabla = relacion;
            return g.InsertarRelaciones(filas(nuevo));
        },
        NombreObjeto, RegistroDeVentana(this, {QStringLiteral("Nuevo")}, OrigenRegistro::Nuevo));
    con.reset();
    if (AvisarCambioAjeno(modificado, false))
        return false;
    if (repetido) {
        MsgBox(QStringLiteral("Ya existe un Grupo de Tevan con ese Nombre de Grupo"));
        Foco(txtNombreGrupo);
        return false;
    }
    if (!guardado) {
        if (GuardadoSinFila())
            ReconstruirLista();
        return false;
    }
    LimpiarFormulario();
    intCodGrupo = 0;
    TraerUsuariosTevan();
    if (ReconstruirLista()) {
        chkActivo->setChecked(true);
        if (txtNombreGrupo->isEnabled())
            txtNombreGrupo->setFocus();
    }
    return true;
}

bool frmGrupoTevanABM::GuardarEdicion(const QStringList &valores)
{
    if (intGrupoDefault == 1) {
        MsgBox(QStringLiteral("El grupo no puede ser modificado debido a que es Default."));
        return false;
    }
    const QString nombre = valores.at(0);
    const QList<qint32> miembros = lstMiembros->ItemDatas();
    const QList<qint32> noMiembros = lstNoMiembros->ItemDatas();
    QList<RegistroLeido> miembrosMostrados;
    const FilasDe filasMiembros = UsuariosActivos(miembros, &miembrosMostrados);
    bool repetido = false;
    bool dadoDeBaja = false;
    bool modificado = false;
    auto con = AbrirConexion(strConexion);
    const bool guardado = EjecutarGuardado(
        *con,
        [&] {
            repetido = false;
            dadoDeBaja = false;
            modificado = false;
            if (!DerechoVigente(*con, funcion::CuentasGrupos, DerechoEditar))
                return false;
            GrupoTevan g;
            g.conConexion = con.get();
            // Another administrator may have deleted the group since it was read:
            // the edit must not bring it back with its members.
            g.strTabla = QStringLiteral("GRUPOSUSER");
            g.strCamposTabla = QStringLiteral("ni_activo");
            g.strCondicion = QStringLiteral("ni_codgrupouser = ?");
            g.parametros = {intCodGrupo};
            g.strOrden.clear();
            if (!g.SeleccionBloqueada())
                return false;
            if (g.regCampos->Eof() || g.regCampos->Fields(0).Entero() == 0) {
                dadoDeBaja = true;
                return false;
            }
            // Still as this window read it: the group's columns, and which of the
            // listed users belong to it (the save rewrites every listed user's
            // membership).
            const EstadoRegistro estado =
                VerificarRegistro(*con, QStringLiteral("GRUPOSUSER"), {QStringLiteral("ni_codgrupouser")},
                                  {intCodGrupo}, m_leido, NombreObjeto);
            if (!RegistroComoLeido(estado, &modificado, &dadoDeBaja))
                return false;
            // Every user it lists as a member still active: one deleted at
            // another workstation since joins no group.
            if (!RegistroComoLeido(VerificarFilas(*con, filasMiembros, miembrosMostrados, NombreObjeto), &modificado))
                return false;
            g.strTabla = QStringLiteral("REL_USUARIOS_GRUPOSUSER FORCE INDEX (idx_rug_grupo)");
            g.strCamposTabla = QStringLiteral("ni_codusuario, ni_activo");
            g.strCondicion = QStringLiteral("ni_codgrupouser = ?");
            g.parametros = {intCodGrupo};
            if (!g.SeleccionBloqueada())
                return false;
            // The group's left memberships are read and held too: a listed user
            // who comes back is set active again by one statement known before
            // the key row, as a new one is inserted by one.
            QList<qint32> actuales, dejadas;
            for (Recordset &rs = *g.regCampos; !rs.Eof(); rs.MoveNext()) {
                const qint32 usuario = qint32(rs.Fields(0).Entero());
                if (miembros.contains(usuario) || noMiembros.contains(usuario))
                    (rs.Fields(1).Entero() != 0 ? actuales : dejadas).append(usuario);
            }
            std::sort(actuales.begin(), actuales.end());
            if (actuales != m_miembrosLeidos) {
                modificado = true;
                return false;
            }
            // Only the users the window lists change: the memberships of inactive
            // users and of the default user stay as they are. A listed user
            // leaves only a membership compared above, which the save holds
            // locked: one another workstation stored since is not this
            // window's to undo. The members it adds: a membership compared above is
            // active and held; any other is set active again or inserted.
            QList<qint32> salen, nuevos, vuelven;
            for (qint32 usuario : noMiembros)
                if (actuales.contains(usuario))
                    salen << usuario;
            for (qint32 usuario : miembros)
                if (!actuales.contains(usuario)) {
                    nuevos << usuario;
                    if (dejadas.contains(usuario))
                        vuelven << usuario;
                }
            // The memberships are the group's own rows, held under its lock
            // since it was verified (a user's groups save waits there): they
            // draw no key and need no key row, so they are written before it
            // is asked for, and only the name's check and update wait under it.
            if (!salen.isEmpty()) {
                Salida(g, intCodGrupo, salen);
                if (!g.Eliminar())
                    return false;
            }
            if (!ActivarMembresias(g, LadoMembresia::Grupo, intCodGrupo, nuevos, vuelven))
                return false;
            g.strTabla = QStringLiteral("GRUPOSUSER");
            g.strCondicion = QStringLiteral("ni_codgrupouser = ?");
            g.parametros = {intCodGrupo};
            g.propiedades = ValoresDeTextos(valores);
            return ModificarConNombreUnico(*con, g, LecturaNombre(nombre), intCodGrupo, m_leido,
                                           QStringLiteral("vch_gruponame"), repetido);
        },
        NombreObjeto, RegistroDeVentana(this, {QStringLiteral("Editar"), intCodGrupo}));
    con.reset();
    if (!guardado && GuardadoIncierto()) {
        // Stored, every listed user's membership is as the lists showed them.
        QList<qint32> escritos = miembros;
        std::sort(escritos.begin(), escritos.end());
        SeguirSiQuedoGuardado(this, [this, escritos] { m_miembrosLeidos = escritos; });
    }
    if (AvisarCambioAjeno(modificado, dadoDeBaja))
        return false;
    if (repetido) {
        MsgBox(QStringLiteral("Ya existe un Grupo de Tevan con ese Nombre de Grupo."), vbOKOnly | vbInformation);
        Foco(txtNombreGrupo);
        return false;
    }
    if (!guardado)
        return false;
    LimpiarFormulario();
    if (ReconstruirLista()) {
        chkActivo->setChecked(true);
        Unload();
    }
    return true;
}

bool frmGrupoTevanABM::GuardarEliminacion()
{
    if (!ConfirmarBajaCuenta(
            intGrupoDefault == 1,
            QStringLiteral("El grupo no puede ser eliminado debido a que ha sido designado como Default."),
            QStringLiteral("Está por Eliminar el Grupo seleccionado. ¿Desea continuar?"), strConexion, NombreObjeto,
            QStringLiteral("ni_codgrupouser = ?"), intCodGrupo, this))
        return false;
    const bool guardado = DarDeBajaCuenta<GrupoTevan>(
        strConexion, funcion::CuentasGrupos, QStringLiteral("ni_codgrupouser = ?"), intCodGrupo,
        {"REL_GRUPOSUSER_FUNCIONES", "REL_GRUPOSUSER_MODULOS", "REL_USUARIOS_GRUPOSUSER", "GRUPOSUSER"}, NombreObjeto,
        this);
    if (!guardado)
        return false;
    LimpiarFormulario();
    if (ReconstruirLista()) {
        chkActivo->setChecked(true);
        Unload();
    }
    return true;
}

} // namespace vrd

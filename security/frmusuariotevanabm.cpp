#include "security/frmusuariotevanabm.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/ui/ajuste.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/bajacuenta.h"
#include "security/frmusuariotevan.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "security/nombreunico.h"
#include "security/politicacuenta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>

namespace vrd {

namespace {

constexpr int kFuncionDesbloqueo = funcion::DesbloquearCuentas;
// The group ("Usuarios") every new account joins.
constexpr int kGrupoDeTodas = 2;
const QString kSeparadorTipo = QStringLiteral(" _ ");

// A password box that echoes "*". Told by its style rather than by a style
// sheet: a box with a style sheet keeps the font it had when the sheet was
// set and no longer follows the desktop's.
class EstiloDeClave : public QProxyStyle {
public:
    explicit EstiloDeClave(QObject *dueno) : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(dueno);
    }
    int styleHint(StyleHint pista, const QStyleOption *opcion, const QWidget *control,
                  QStyleHintReturn *devuelto) const override
    {
        if (pista == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(pista, opcion, control, devuelto);
    }
};

// A box at its own width with its check box right after it.
QHBoxLayout *CajaYCasilla(QLineEdit *caja, QCheckBox *casilla)
{
    auto *fila = new QHBoxLayout;
    fila->setSpacing(Px(150));
    fila->addWidget(caja);
    fila->addWidget(casilla);
    fila->addStretch(1);
    return fila;
}

// A box of largo characters at most, as wide as its design (twips) or, given
// its longest value (muestra), as that needs where it is more.
QLineEdit *Caja(QWidget *padre, int largo, int ancho, const QString &muestra = QString())
{
    auto *c = new QLineEdit(padre);
    c->setMaxLength(largo);
    if (muestra.isEmpty())
        c->setMinimumWidth(Px(ancho));
    else
        AnchoParaTexto(c, muestra, ancho);
    return c;
}

QString Marca(const QCheckBox *c)
{
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The columns of USUARIOSVORDANES that an edit writes, but the password (kept
// as a digest) and the lock tick. The lock is the sign-in's too: written only
// when the administrator changed the tick, and never compared, since a
// yes-or-no the sign-in moved meanwhile is then either what the window read
// or what the administrator puts. The sign-in columns the window shows
// read-only are the sign-in's: the edit neither writes nor compares them.
const QStringList kColumnasEditadas = {QStringLiteral("vch_username"),        QStringLiteral("vch_apellidonombre"),
                                       QStringLiteral("ch_codtipoidentidad"), QStringLiteral("vch_ci"),
                                       QStringLiteral("da_fechaalta"),        QStringLiteral("ni_debecambiarpass"),
                                       QStringLiteral("ni_nocambiarpass"),    QStringLiteral("ni_novencepass"),
                                       QStringLiteral("ni_cuentadeshab"),     QStringLiteral("ni_cuentabloqueada"),
                                       QStringLiteral("ni_permisospropios"),  QStringLiteral("ni_activo")};
const QString kColumnaBloqueada = QStringLiteral("ni_cuentabloqueada");

QString TextoEstado(qint64 estado)
{
    switch (estado) {
    case 1: return QStringLiteral("En Linea");
    case 2: return QStringLiteral("No Disponible");
    case 3: return QStringLiteral("Sin Conexión");
    default: return QString();
    }
}

} // namespace

frmUsuarioTevanABM::frmUsuarioTevanABM()
{
    setCaption(QStringLiteral("Usuario"));
    txtNombreUsuario = Caja(this, 15, 2400);
    chkDefault = new QCheckBox(QStringLiteral("Default"), this);
    txtApellidoNombre = Caja(this, 30, 4200);
    cboTipoIdentidad = new Combo(this);
    txtNumero = Caja(this, 20, 1800);
    txtNumero->setAlignment(Qt::AlignRight);
    txtClaveAcceso = Caja(this, kLargoMaximoClave, 2400);
    txtClaveAccesoConfirmada = Caja(this, kLargoMaximoClave, 2400);
    txtClaveAcceso->setObjectName(QStringLiteral("txtClaveAcceso"));
    txtClaveAccesoConfirmada->setObjectName(QStringLiteral("txtClaveAccesoConfirmada"));
    for (QLineEdit *clave : {txtClaveAcceso, txtClaveAccesoConfirmada}) {
        // Echoes "*", and a password box gives nothing to copy or drag.
        clave->setEchoMode(QLineEdit::Password);
        clave->setStyle(new EstiloDeClave(clave));
        // Every "*" of the longest password in sight at any font, never
        // narrower than drawn.
        AnchoDeCajaLarga(clave, 2400);
    }
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), this);
    chkActivo->setChecked(true);
    chkDefault->setEnabled(false);
    chkActivo->setEnabled(false);

    ArmarMarcoSeguridad();
    ArmarMarcoLogs();
    ArmarMarcoConexion();
    for (QWidget *w : std::initializer_list<QWidget *>{txtFechaCambioClave, txtFechaPrimerLogueo, txtFechaUltimoLogueo,
                                                       txtCantidadLogueos, chkSi, chkNo, txtNroIP, txtEstado})
        w->setEnabled(false);

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    cmdBuscar = new QPushButton(QStringLiteral("&Nuevo"), this);
    Cmd_Re = new QPushButton(QStringLiteral("Activar &Usuario"), this);
    Cmd_Re->setVisible(false);
    // G and P open menus of the bar ("Se&guridad", "&Prestadores"): these
    // two buttons underline other letters of their captions.
    cmdGrupos = new QPushButton(QStringLiteral("Grupo&s"), this);
    cmdPermisos = new QPushButton(QStringLiteral("Per&misos Propios"), this);
    Image1 = new QToolButton(this);
    Image1->setText(QStringLiteral("Limpiar"));
    Image1->setToolTip(QStringLiteral("Limpiar los datos"));
    setBotonPorDefecto(cmdAceptar);

    Disponer();

    QWidget *orden[] = {txtNombreUsuario,
                        txtApellidoNombre,
                        cboTipoIdentidad,
                        txtNumero,
                        txtClaveAcceso,
                        txtClaveAccesoConfirmada,
                        chkDebeCambiar,
                        chkNoPuedeCambiar,
                        chkClaveNuncaVence,
                        chkCuentaDeshabilitada,
                        chkCuentaBloqueada,
                        chkPermisosPropios,
                        txtFechaAlta,
                        cmdAceptar,
                        cmdCerrar,
                        cmdBuscar,
                        Cmd_Re,
                        cmdGrupos,
                        cmdPermisos};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    for (QCheckBox *c : {chkDebeCambiar, chkNoPuedeCambiar, chkClaveNuncaVence, chkDefault})
        connect(c, &QCheckBox::toggled, this, [this, c] { AlMarcar(c); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(Cmd_Re, &QPushButton::clicked, this, [this] { Cmd_Re_Click(); });
    connect(cmdGrupos, &QPushButton::clicked, this, [this] { cmdGrupos_Click(); });
    connect(cmdPermisos, &QPushButton::clicked, this, [this] { cmdPermisos_Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { LimpiarDatosUsuario(); });
    connect(imgFechaAlta, &QToolButton::clicked, this, [this] { ElegirFechaEn(txtFechaAlta); });
    BotonDeCampo(imgFechaAlta, {txtFechaAlta});
    connect(txtFechaAlta, &CajaMascara::LostFocus, this, [this] { txtFechaAlta_LostFocus(); });
}

// The security ticks, one under the other.
void frmUsuarioTevanABM::ArmarMarcoSeguridad()
{
    fraSeguridad = new QGroupBox(QStringLiteral("Seguridad"), this);
    // The long caption takes two lines, as the frame is narrower than it.
    chkDebeCambiar = new QCheckBox(QStringLiteral("Usuario debe cambiar clave\nen la próxima sesión"), fraSeguridad);
    chkNoPuedeCambiar = new QCheckBox(QStringLiteral("Usuario no puede cambiar clave"), fraSeguridad);
    chkClaveNuncaVence = new QCheckBox(QStringLiteral("Clave nunca vence"), fraSeguridad);
    chkCuentaDeshabilitada = new QCheckBox(QStringLiteral("Cuenta Deshabilitada"), fraSeguridad);
    chkCuentaBloqueada = new QCheckBox(QStringLiteral("Cuenta bloqueada"), fraSeguridad);
    chkPermisosPropios = new QCheckBox(QStringLiteral("Usa permisos propios"), fraSeguridad);
    {
        auto *columna = new QVBoxLayout(fraSeguridad);
        for (QCheckBox *c : {chkDebeCambiar, chkNoPuedeCambiar, chkClaveNuncaVence, chkCuentaDeshabilitada,
                             chkCuentaBloqueada, chkPermisosPropios})
            columna->addWidget(c);
        columna->addStretch(1);
    }
}

// The sign-in dates and count, read-only but for the date of entry.
void frmUsuarioTevanABM::ArmarMarcoLogs()
{
    fraLogs = new QGroupBox(QStringLiteral("Logs"), this);
    const QString fecha = QStringLiteral("00/00/0000");
    txtFechaAlta = CajaMascara::Fecha(fraLogs);
    AnchoParaTexto(txtFechaAlta, fecha, 960);
    imgFechaAlta = new QToolButton(fraLogs);
    imgFechaAlta->setText(QStringLiteral("..."));
    txtFechaCambioClave = Caja(fraLogs, 10, 1140, fecha);
    txtFechaPrimerLogueo = Caja(fraLogs, 10, 1140, fecha);
    txtFechaUltimoLogueo = Caja(fraLogs, 10, 1140, fecha);
    txtCantidadLogueos = Caja(fraLogs, 3, 600, QStringLiteral("000"));
    txtCantidadLogueos->setAlignment(Qt::AlignCenter);
    {
        // Five captions beside five boxes, with the calendar button after the
        // first.
        auto *rejilla = new QGridLayout(fraLogs);
        const std::pair<const char *, QWidget *> filas[] = {
            {"Fecha Alta:", txtFechaAlta},
            {"Fecha cbio. clave:", txtFechaCambioClave},
            {"Fecha 1º logueo:", txtFechaPrimerLogueo},
            {"Fecha últ. logueo:", txtFechaUltimoLogueo},
            {"Cantidad logueos:", txtCantidadLogueos},
        };
        int f = 0;
        for (const auto &[texto, caja] : filas) {
            RotuloEnRejilla(rejilla, QString::fromUtf8(texto), caja, f, 0);
            rejilla->addWidget(caja, f, 1, Qt::AlignLeft);
            ++f;
        }
        imgFechaAlta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        rejilla->addWidget(imgFechaAlta, 0, 2, Qt::AlignLeft);
        rejilla->setColumnStretch(3, 1);
        rejilla->setRowStretch(f, 1);
    }
}

// Whether and where the user is signed in now.
void frmUsuarioTevanABM::ArmarMarcoConexion()
{
    fraConexion = new QGroupBox(QStringLiteral("Conexión"), this);
    chkSi = new QCheckBox(QStringLiteral("Si"), fraConexion);
    chkNo = new QCheckBox(QStringLiteral("No"), fraConexion);
    txtNroIP = Caja(fraConexion, 15, 1680, QStringLiteral("000.000.000.000"));
    txtEstado = Caja(fraConexion, 20, 1680, TextoEstado(2));
    {
        auto *rejilla = new QGridLayout(fraConexion);
        rejilla->addWidget(new QLabel(QStringLiteral("Conectado:"), fraConexion), 0, 0);
        rejilla->addWidget(chkSi, 0, 1);
        rejilla->addWidget(chkNo, 0, 2);
        RotuloEnRejilla(rejilla, QStringLiteral("Nro. de IP"), txtNroIP, 1, 0);
        rejilla->addWidget(txtNroIP, 1, 1, 1, 3);
        RotuloEnRejilla(rejilla, QStringLiteral("Estado:"), txtEstado, 2, 0);
        rejilla->addWidget(txtEstado, 2, 1, 1, 3);
        rejilla->setColumnStretch(3, 1);
        rejilla->setRowStretch(3, 1);
    }
}

void frmUsuarioTevanABM::Disponer()
{
    // Rows of captions and boxes at any font: the identity and password boxes
    // at the upper left with their captions, the four commands at the upper
    // right, one a row and all as wide as the widest; the three frames across
    // the middle; the other commands along the bottom.
    auto *capa = new QGridLayout(this);
    capa->setContentsMargins(Px(120), Px(150), Px(120), Px(120));
    capa->setHorizontalSpacing(Px(120));
    RotuloEnRejilla(capa, QStringLiteral("Nombre de Usuario:"), txtNombreUsuario, 0, 0);
    capa->addLayout(CajaYCasilla(txtNombreUsuario, chkDefault), 0, 1, 1, 4);
    RotuloEnRejilla(capa, QStringLiteral("Apellido y Nombres:"), txtApellidoNombre, 1, 0);
    capa->addWidget(txtApellidoNombre, 1, 1, 1, 4);
    RotuloEnRejilla(capa, QStringLiteral("Tipo de Documento:"), cboTipoIdentidad, 2, 0);
    capa->addWidget(cboTipoIdentidad, 2, 1);
    RotuloEnRejilla(capa, QStringLiteral("Nro:"), txtNumero, 2, 2);
    capa->addWidget(txtNumero, 2, 3, 1, 2);
    RotuloEnRejilla(capa, QStringLiteral("Clave de Acceso:"), txtClaveAcceso, 3, 0);
    capa->addWidget(txtClaveAcceso, 3, 1, Qt::AlignLeft);
    RotuloEnRejilla(capa, QStringLiteral("Confirma clave:"), txtClaveAccesoConfirmada, 4, 0);
    capa->addLayout(CajaYCasilla(txtClaveAccesoConfirmada, chkActivo), 4, 1, 1, 4);
    int fila = 0;
    for (QPushButton *b : {cmdAceptar, cmdCerrar, cmdBuscar, Cmd_Re}) {
        TamanoDeDiseno(b, 1455);
        capa->addWidget(b, fila++, 6);
    }
    // The combo as wide as its longest type, the design's width at least;
    // the name and password boxes under and over it keep their own width.
    capa->setColumnMinimumWidth(1, Px(2700));
    capa->setColumnStretch(5, 1);
    // The layouts keep each short box's room for its longest value, and the
    // frames' least widths count it: the window grows to that at once rather
    // than a share at a time.
    AnchosSegunValores(this);
    auto *marcos = new QHBoxLayout;
    marcos->setSpacing(Px(90));
    for (QGroupBox *marco : {fraSeguridad, fraLogs, fraConexion}) {
        TamanoDeDiseno(marco, 3030);
        marcos->addWidget(marco);
    }
    capa->addLayout(marcos, 5, 0, 1, 7);
    capa->setRowMinimumHeight(5, Px(2655));
    auto *abajo = new QHBoxLayout;
    abajo->setSpacing(Px(105));
    abajo->addWidget(cmdGrupos);
    abajo->addWidget(cmdPermisos);
    abajo->addStretch(1);
    abajo->addWidget(Image1);
    for (const auto &[b, ancho] :
         {std::pair<QAbstractButton *, int>{cmdGrupos, 1455}, {cmdPermisos, 1755}, {Image1, 1215}})
        TamanoDeDiseno(b, ancho);
    Image1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    capa->addLayout(abajo, 6, 0, 1, 7);
    capa->setRowStretch(7, 1);
}

void frmUsuarioTevanABM::AlCargar()
{
    NombreObjeto = QStringLiteral("frmUsuarioTevanABM");
    Dimensionar(10575, 6015);
    Mover(0, 0);
    if (auto *lista = FormularioExistente<frmUsuarioTevan>(); lista && lista->Cargada() && !lista->Cerrada()) {
        m_lista = lista;
        strAccion = lista->strAccion;
        intCodUsuario = lista->intCodUsuario;
    }
    strConexion = CadenaConexion();
    if (!CargarCombosUsuario())
        return;
    if (strAccion == QStringLiteral("Nuevo") || strAccion == QStringLiteral("Editar")) {
        setCaption(strAccion + QLatin1Char(' ') + Caption());
        HabilitarDatosUsuario(true);
    } else if (strAccion == QStringLiteral("Eliminar")) {
        setCaption(strAccion + QLatin1Char(' ') + Caption());
        HabilitarDatosUsuario(false);
        cmdGrupos->setEnabled(false);
        cmdPermisos->setEnabled(false);
        Image1->setEnabled(false);
    }
    if (strAccion != QStringLiteral("Nuevo")) {
        if (!PasoVentana(
                this,
                [&] {
                    auto con = AbrirConexion(strConexion);
                    UsuarioTevan u;
                    u.conConexion = con.get();
                    if (Seleccionar(u, QStringLiteral("USUARIOSVORDANES"), QStringLiteral("*"),
                                    QStringLiteral("ni_codusuario = ?"), {intCodUsuario}) &&
                        !u.regCampos->Eof())
                        CargarDatosUsuario(*u.regCampos);
                },
                NombreObjeto))
            return;
    }
    if (strAccion == QStringLiteral("Editar") && !chkActivo->isChecked()) {
        HabilitarDatosUsuario(false);
        QString derechos;
        if (!PasoVentana(
                this, [&] { derechos = ObtenerPermisosFuncion(kFuncionDesbloqueo, strConexion); }, NombreObjeto))
            return;
        if (!derechos.isEmpty()) {
            Cmd_Re->setEnabled(true);
            Cmd_Re->setVisible(true);
        }
    }
    if (strAccion == QStringLiteral("Editar") && intUsuarioDefault == 1) {
        HabilitarDatosUsuario(false);
        txtClaveAcceso->setEnabled(true);
        txtClaveAccesoConfirmada->setEnabled(true);
    }
}

void frmUsuarioTevanABM::AlDescargar()
{
    // The list may have closed meanwhile (a failed rebuild): then there is nothing to put back.
    if (m_lista && !m_lista->Cerrada())
        m_lista->Restaurar(true);
}

namespace {
// The accounts holding a name, read with the accounts' key lock.
Conexion::LecturaBloqueada LecturaNombre(const QString &nombre)
{
    return {QStringLiteral("SELECT ni_codusuario FROM USUARIOSVORDANES WHERE vch_username = ?"), {nombre}, true};
}
} // namespace

bool frmUsuarioTevanABM::CargarCombosUsuario()
{
    bool cargado = false;
    PasoVentana(
        this,
        [&] {
            cargado = false;
            auto con = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = con.get();
            if (!Seleccionar(p, QStringLiteral("TIPO_DOC T"), QStringLiteral("T.ID_TIPO_DOCUMENTO, T.descripcion"),
                             QString(), {}, QStringLiteral("T.ID_TIPO_DOCUMENTO, T.descripcion")))
                return;
            Recordset &rs = *p.regCampos;
            if (rs.Eof())
                return;
            cboTipoIdentidad->Clear();
            for (; !rs.Eof(); rs.MoveNext())
                cboTipoIdentidad->AddItem(rs.Fields(0).Texto() + kSeparadorTipo + rs.Fields(1).Texto());
            cargado = true;
        },
        NombreObjeto);
    return cargado;
}

void frmUsuarioTevanABM::CargarDatosUsuario(Recordset &rs)
{
    auto campo = [&](const char *nombre) { return rs.Fields(QLatin1String(nombre)); };
    auto casilla = [&](const char *nombre, QCheckBox *c) {
        const Valor v = campo(nombre);
        if (!v.IsNull())
            c->setChecked(v.Entero() != 0);
    };
    auto texto = [&](const char *nombre, QLineEdit *c) {
        const Valor v = campo(nombre);
        if (!v.IsNull())
            c->setText(v.Texto());
    };
    texto("vch_username", txtNombreUsuario);
    if (const Valor v = campo("ni_default"); !v.IsNull()) {
        chkDefault->setChecked(v.Entero() != 0);
        intUsuarioDefault = int(v.Entero());
    }
    texto("vch_apellidonombre", txtApellidoNombre);
    const QString tipo = campo("ch_codtipoidentidad").Texto();
    for (int i = 0; i < cboTipoIdentidad->ListCount(); ++i) {
        if (!tipo.isEmpty() && cboTipoIdentidad->List(i).section(kSeparadorTipo, 0, 0) == tipo) {
            cboTipoIdentidad->setListIndex(i);
            break;
        }
    }
    texto("vch_ci", txtNumero);
    if (const Valor v = campo("vch_password"); !v.IsNull()) {
        txtClaveAcceso->setText(v.Texto());
        m_huellaClave = HuellaClave(v.Texto());
        txtClaveAccesoConfirmada->setText(v.Texto());
    }
    casilla("ni_activo", chkActivo);
    casilla("ni_debecambiarpass", chkDebeCambiar);
    casilla("ni_nocambiarpass", chkNoPuedeCambiar);
    casilla("ni_novencepass", chkClaveNuncaVence);
    casilla("ni_cuentadeshab", chkCuentaDeshabilitada);
    casilla("ni_cuentabloqueada", chkCuentaBloqueada);
    m_bloqueadaCargada = chkCuentaBloqueada->isChecked();
    m_claveSinConfirmar = false;
    casilla("ni_permisospropios", chkPermisosPropios);
    m_leido = RegistroLeido::De(rs, kColumnasEditadas);
    if (const Valor v = campo("da_fechaalta"); !v.IsNull())
        txtFechaAlta->setText(TextoFecha(v.Fecha()));
    for (auto [nombre, caja] :
         {std::pair{"da_fechacambiopass", txtFechaCambioClave}, std::pair{"da_fechaprimerlog", txtFechaPrimerLogueo},
          std::pair{"da_fechaultimolog", txtFechaUltimoLogueo}})
        if (const Valor v = campo(nombre); !v.IsNull())
            caja->setText(TextoFecha(v.Fecha()));
    texto("ni_cantlogs", txtCantidadLogueos);
    if (const Valor v = campo("ni_conectado"); !v.IsNull() && (v.Entero() == 0 || v.Entero() == 1)) {
        chkSi->setChecked(v.Entero() == 1);
        chkNo->setChecked(v.Entero() == 0);
    }
    texto("vch_nroip", txtNroIP);
    if (const Valor v = campo("ni_estado"); !v.IsNull() && !TextoEstado(v.Entero()).isEmpty())
        txtEstado->setText(TextoEstado(v.Entero()));
}

QByteArray frmUsuarioTevanABM::HuellaClave(const QString &clave)
{
    return QCryptographicHash::hash(clave.toUtf8(), QCryptographicHash::Sha256);
}

void frmUsuarioTevanABM::AlMarcar(QCheckBox *casilla)
{
    if (casilla == chkDebeCambiar && chkDebeCambiar->isChecked()) {
        chkNoPuedeCambiar->setChecked(false);
        chkClaveNuncaVence->setChecked(false);
    } else if ((casilla == chkNoPuedeCambiar || casilla == chkClaveNuncaVence) && casilla->isChecked()) {
        chkDebeCambiar->setChecked(false);
    } else if (casilla == chkDefault && !chkDefault->isChecked() && strAccion != QStringLiteral("Editar") &&
               intUsuarioDefault == 1) {
        MsgBox(QStringLiteral("El usuario no puede ser editado debido a que ha sido designado como Default."),
               vbOKOnly | vbInformation);
        chkDefault->setChecked(true);
    }
}

void frmUsuarioTevanABM::LimpiarDatosUsuario()
{
    txtNombreUsuario->clear();
    txtApellidoNombre->clear();
    chkDefault->setChecked(false);
    if (cboTipoIdentidad->ListCount() > 0)
        cboTipoIdentidad->setListIndex(-1);
    txtNumero->clear();
    txtClaveAcceso->clear();
    txtClaveAccesoConfirmada->clear();
    for (QCheckBox *c : {chkDebeCambiar, chkNoPuedeCambiar, chkClaveNuncaVence, chkCuentaDeshabilitada,
                         chkCuentaBloqueada, chkPermisosPropios})
        c->setChecked(false);
    txtFechaAlta->Limpiar();
    for (QLineEdit *c : {txtFechaCambioClave, txtFechaPrimerLogueo, txtFechaUltimoLogueo, txtCantidadLogueos})
        c->clear();
    chkSi->setChecked(false);
    chkNo->setChecked(false);
    txtNroIP->clear();
    txtEstado->clear();
}

void frmUsuarioTevanABM::HabilitarDatosUsuario(bool blHabilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             txtNombreUsuario, txtApellidoNombre, cboTipoIdentidad, txtNumero, txtClaveAcceso, txtClaveAccesoConfirmada,
             chkDebeCambiar, chkNoPuedeCambiar, chkClaveNuncaVence, chkCuentaDeshabilitada, chkCuentaBloqueada,
             chkPermisosPropios, txtFechaAlta, imgFechaAlta, Image1})
        w->setEnabled(blHabilitar);
    chkDefault->setEnabled(false);
}

QString frmUsuarioTevanABM::ValidarDatosUsuario()
{
    const std::pair<QLineEdit *, const char *> requeridos[] = {
        {txtNombreUsuario, "el Nombre de Usuario"},
        {txtApellidoNombre, "el Apellido y Nombre del Usuario"},
        {txtClaveAcceso, "la Clave del Usuario"},
        {txtClaveAccesoConfirmada, "la Clave confirmada del Usuario"},
    };
    for (const auto &[caja, frase] : requeridos) {
        if (caja->text().trimmed().isEmpty()) {
            if (caja->isEnabled())
                caja->setFocus();
            return QString::fromUtf8(frase);
        }
    }
    return QString();
}

void frmUsuarioTevanABM::cmdBuscar_Click()
{
    // A new record is nobody's: not the default user (whose mark would refuse
    // its groups), and no stored password to compare with.
    intUsuarioDefault = 0;
    m_huellaClave = HuellaClave(QString());
    m_claveSinConfirmar = false;
    m_leido = {};
    LimpiarDatosUsuario();
    strAccion = QStringLiteral("Nuevo");
    intCodUsuario = 0;
    // A new account is an active one, whatever record was shown before.
    chkActivo->setChecked(true);
    Cmd_Re->setVisible(false);
    cmdAceptar->setEnabled(true);
    cmdGrupos->setEnabled(true);
    cmdPermisos->setEnabled(true);
    HabilitarDatosUsuario(true);
    if (!CargarCombosUsuario())
        return;
    if (txtNombreUsuario->isEnabled())
        txtNombreUsuario->setFocus();
}

void frmUsuarioTevanABM::Cmd_Re_Click()
{
    HabilitarDatosUsuario(true);
}

void frmUsuarioTevanABM::cmdGrupos_Click()
{
    if (intCodUsuario == 0) {
        MsgBox(QStringLiteral("Debe ingresar y guardar los datos del Usuario para continuar."));
        return;
    }
    PasoVentana(
        this,
        [&] {
            if (VentanaMdi *v = VentanaPorNombre(QStringLiteral("frmUsuariosTevanGruposTevan")))
                v->Show(this);
        },
        NombreObjeto);
}

void frmUsuarioTevanABM::cmdPermisos_Click()
{
    PasoVentana(
        this,
        [&] {
            if (VentanaMdi *v = VentanaPorNombre(QStringLiteral("frmUsuarioTevanPermisosPropios")))
                v->Show(this);
        },
        NombreObjeto);
}

void frmUsuarioTevanABM::txtFechaAlta_LostFocus()
{
    const QString texto = txtFechaAlta->Text();
    if (texto == txtFechaAlta->TextoVacio())
        return;
    if (ValidarFecha(texto)) {
        txtFechaAlta->setText(TextoFecha(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"))));
        return;
    }
    MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly | vbInformation, QStringLiteral("ERROR"));
    if (txtFechaAlta->isEnabled())
        txtFechaAlta->setFocus();
    txtFechaAlta->Limpiar();
}

void frmUsuarioTevanABM::ReconstruirLista()
{
    if (m_lista && !m_lista->Cerrada())
        m_lista->ConstruirGrilla();
}

void frmUsuarioTevanABM::cmdAceptar_Click()
{
    if (!Cmd_Re->isHidden())
        chkActivo->setChecked(true);
    if (!chkActivo->isChecked())
        return;
    if (strAccion != QStringLiteral("Eliminar")) {
        const QString falta = ValidarDatosUsuario();
        if (!falta.isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar ") + falta);
            return;
        }
    }
    if (txtClaveAcceso->text().trimmed() != txtClaveAccesoConfirmada->text().trimmed()) {
        MsgBox(QStringLiteral("La Clave de Acceso Ingresada no coincide con la Clave de Acceso Confirmada."),
               vbOKOnly | vbInformation);
        Foco(txtClaveAcceso);
        return;
    }
    // Enter and the buttons' keys save without leaving the date box: its
    // check runs here too, before a half-typed date reaches the server.
    if (strAccion != QStringLiteral("Eliminar") && txtFechaAlta->Text() != txtFechaAlta->TextoVacio() &&
        !ValidarFecha(txtFechaAlta->Text())) {
        txtFechaAlta_LostFocus();
        return;
    }
    const QString combo = cboTipoIdentidad->Text().trimmed();
    const QString tipo = combo.isEmpty() ? QString() : combo.section(kSeparadorTipo, 0, 0).trimmed();
    const QString fechaAlta = txtFechaAlta->Text() == txtFechaAlta->TextoVacio() ? QString() : txtFechaAlta->Text();
    PasoVentana(
        this,
        [&] {
            if (strAccion == QStringLiteral("Nuevo"))
                GuardarNuevo(tipo, fechaAlta);
            else if (strAccion == QStringLiteral("Editar"))
                GuardarEdicion(tipo, fechaAlta);
            else if (strAccion == QStringLiteral("Eliminar"))
                GuardarEliminacion();
        },
        NombreObjeto);
}

bool frmUsuarioTevanABM::GuardarNuevo(const QString &tipo, const QString &fechaAlta)
{
    const QString nombre = txtNombreUsuario->text().trimmed();
    // The password goes in the row the insert stores: its column is text and
    // keeps it as typed, and a text column refuses a value only for its
    // length, naming the column and its size, never quoting the value.
    const QString clave = txtClaveAcceso->text().trimmed();
    const QStringList valores = {nombre,
                                 QStringLiteral("0"),
                                 txtApellidoNombre->text().trimmed(),
                                 tipo,
                                 txtNumero->text().trimmed(),
                                 clave,
                                 fechaAlta,
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 Marca(chkDebeCambiar),
                                 Marca(chkNoPuedeCambiar),
                                 Marca(chkClaveNuncaVence),
                                 Marca(chkCuentaDeshabilitada),
                                 Marca(chkCuentaBloqueada),
                                 Marca(chkPermisosPropios),
                                 QStringLiteral("0"),
                                 QString(),
                                 QStringLiteral("3"),
                                 QStringLiteral("1")};
    bool repetido = false;
    bool sinGrupo = false;
    qint32 nuevo = 0;
    auto con = AbrirConexion(strConexion);
    const bool guardado = EjecutarGuardado(
        *con,
        [&] {
            repetido = false;
            sinGrupo = false;
            // The accounts' grant as it is now, not as read when the list opened.
            if (!DerechoVigente(*con, funcion::CuentasUsuarios, DerechoNuevo))
                return false;
            const QString tabla = QStringLiteral("USUARIOSVORDANES");
            const QString relacion = QStringLiteral("REL_USUARIOS_GRUPOSUSER");
            const auto membresia = [](qint32 usuario) {
                return FilaEscrita{QString::number(usuario), QString::number(kGrupoDeTodas), QStringLiteral("1")};
            };
            UsuarioTevan u;
            u.conConexion = con.get();
            u.strCampoCodigo = QStringLiteral("ni_codusuario");
            u.strTabla = tabla;
            u.propiedades = ValoresDeTextos(valores);
            // Both inserts made ready before the key row is asked for: under
            // it, each is one request, on the first save as on any later one.
            u.PrepararInsercion();
            u.strTabla = relacion;
            u.PrepararRelaciones({membresia(0)});
            // The group every new account joins, held to the end and alive:
            // a deletion of it waits for this save, or this save sees it gone.
            if (!LeerReferencias(*con, {Referencia::Grupo(kGrupoDeTodas)}).value(0)) {
                sinGrupo = true;
                return false;
            }
            // The accounts' key lock, last, in one request with the look-up
            // of the name and the key's maximum: a save of the same name at
            // another workstation waits here, and is then found.
            const QList<QVariantList> leidas = con->BloquearClavesYLeer(
                {tabla}, {LecturaNombre(nombre), Conexion::LecturaMaximo(tabla, QStringLiteral("ni_codusuario"))});
            if (!leidas.value(0).isEmpty()) {
                repetido = true;
                return false;
            }
            u.strTabla = tabla;
            ApartarIngresoDeLaRelectura();
            if (!u.InsertarTrasMaximo(leidas.value(1).value(0), &nuevo))
                return false;
            u.strTabla = relacion;
            u.propiedades = membresia(nuevo);
            return u.InsertarRelacion();
        },
        NombreObjeto, RegistroDeVentana(this, {QStringLiteral("Nuevo")}, OrigenRegistro::Nuevo),
        EntregasGuardado(nuevo));
    if (sinGrupo) {
        // Named as it is stored, when it still is.
        const QVariant grupo = con->PrimerValor(
            QStringLiteral("SELECT vch_gruponame FROM GRUPOSUSER WHERE ni_codgrupouser = ?"), {kGrupoDeTodas});
        const QString cual = grupo.isValid() && !grupo.isNull()
                                 ? QStringLiteral("\"%1\" (%2)").arg(grupo.toString().trimmed()).arg(kGrupoDeTodas)
                                 : QString::number(kGrupoDeTodas);
        con.reset();
        MsgBox(QStringLiteral("No se puede crear el usuario: el grupo %1, al que pertenece toda cuenta nueva, "
                              "no existe o fue eliminado.")
                   .arg(cual),
               vbOKOnly | vbExclamation);
        return false;
    }
    con.reset();
    if (repetido) {
        MsgBox(QStringLiteral("Ya existe un Usuario de Tevan con ese Nombre de Usuario"));
        Foco(txtNombreUsuario);
        return false;
    }
    if (!guardado) {
        if (GuardadoSinFila())
            ReconstruirLista();
        // Nothing stored for a cause that passes (the clerk said Cancelar to
        // trying again): what was typed stays for the next Aceptar.
        if (!GuardadoPorReintentar())
            Unload();
        return false;
    }
    intCodUsuario = nuevo;
    ReconstruirLista();
    cmdAceptar->setEnabled(false);
    if (cmdGrupos->isEnabled())
        cmdGrupos->setFocus();
    return true;
}

bool frmUsuarioTevanABM::GuardarEdicion(const QString &tipo, const QString &fechaAlta)
{
    const QString nombre = txtNombreUsuario->text().trimmed();
    const QString clave = txtClaveAcceso->text().trimmed();
    bool claveNueva = false;
    // What this edit writes must still be as the window read it.
    RegistroLeido comparado;
    comparado.lectura = m_leido.lectura;
    for (int i = 0; i < m_leido.columnas.size(); ++i)
        if (m_leido.columnas.at(i).compare(kColumnaBloqueada, Qt::CaseInsensitive) != 0) {
            comparado.columnas << m_leido.columnas.at(i);
            comparado.valores << m_leido.valores.value(i);
        }
    bool repetido = false;
    bool dadoDeBaja = false;
    bool modificado = false;
    RegistroLeido cuentaGuardada;
    QDate hoy;
    auto con = AbrirConexion(strConexion);
    const bool guardado = EjecutarGuardado(
        *con,
        [&] {
            repetido = false;
            dadoDeBaja = false;
            modificado = false;
            // Only a box that no longer holds the stored text is a new
            // password, or one an earlier save of this window wrote and never
            // told as saved: taken here, once that save's fate is learnt.
            claveNueva = HuellaClave(txtClaveAcceso->text()) != m_huellaClave || m_claveSinConfirmar;
            if (!DerechoVigente(*con, funcion::CuentasUsuarios, DerechoEditar))
                return false;
            UsuarioTevan u;
            u.conConexion = con.get();
            if (!Seleccionar(u, QString(), FuncionFechaSql(), QString()) || u.regCampos->Eof())
                return false;
            hoy = u.regCampos->Fields(0).Fecha();
            // Another administrator may have deleted the account since it was
            // read: only "Activar Usuario" brings an account back.
            u.strTabla = QStringLiteral("USUARIOSVORDANES");
            u.strCamposTabla = QStringLiteral("ni_activo");
            u.strCondicion = QStringLiteral("ni_codusuario = ?");
            u.parametros = {intCodUsuario};
            u.strOrden.clear();
            if (!u.SeleccionBloqueada())
                return false;
            if (u.regCampos->Eof() || (Cmd_Re->isHidden() && u.regCampos->Fields(0).Entero() == 0)) {
                dadoDeBaja = true;
                return false;
            }
            const QString tabla = QStringLiteral("USUARIOSVORDANES");
            const QStringList porClave = {QStringLiteral("ni_codusuario")};
            if (!RegistroComoLeido(VerificarRegistro(*con, tabla, porClave, {intCodUsuario}, comparado, NombreObjeto),
                                   &modificado, &dadoDeBaja))
                return false;
            // A new password replaces the one the window read, not one another
            // workstation stored meanwhile: compared as digests, never shown.
            if (claveNueva) {
                bool fallo = false;
                const auto actual =
                    LeerRegistro(*con, tabla, porClave, {intCodUsuario}, {QStringLiteral("vch_password")}, &fallo);
                if (fallo)
                    return false;
                if (actual && HuellaClave(actual->valor(QStringLiteral("vch_password")).toString()) != m_huellaClave) {
                    modificado = true;
                    return false;
                }
            }
            // Only what the administrator can change: the sign-in columns (dates of
            // sign-in, failed count, connection, address, state) and the default
            // mark stay as stored, empty values being left out of the update.
            const QStringList valores = {
                nombre, QString(), txtApellidoNombre->text().trimmed(), tipo, txtNumero->text().trimmed(), QString(),
                fechaAlta, QString(), QString(), QString(), QString(), Marca(chkDebeCambiar), Marca(chkNoPuedeCambiar),
                Marca(chkClaveNuncaVence), Marca(chkCuentaDeshabilitada),
                // The lock is the sign-in's too: written only when the administrator changed the tick.
                chkCuentaBloqueada->isChecked() != m_bloqueadaCargada ? Marca(chkCuentaBloqueada) : QString(),
                Marca(chkPermisosPropios), QString(), QString(), QString(), QStringLiteral("1")};
            u.strTabla = QStringLiteral("USUARIOSVORDANES");
            u.strCondicion = QStringLiteral("ni_codusuario = ?");
            u.parametros = {intCodUsuario};
            ApartarIngresoDeLaRelectura();
            // Everything but the name is written before the key row: it
            // touches only this account's row, held locked since it was
            // verified, and no column another account's check reads, so
            // nobody waits for it under that row. So is the password, bound
            // on its own with the server's date, never in the joined list.
            QStringList sinNombre = valores;
            sinNombre[0].clear();
            u.propiedades = ValoresDeTextos(sinNombre);
            if (!u.Modificar())
                return false;
            if (claveNueva && !u.ActualizarContrasena(clave))
                return false;
            // The account as this save leaves it is what the window keeps:
            // read now, with the name it is given under the key row.
            bool fallo = false;
            cuentaGuardada = LeerRegistro(*con, tabla, porClave, {intCodUsuario}, kColumnasEditadas, &fallo)
                                 .value_or(RegistroLeido{});
            if (fallo)
                return false;
            const qsizetype columnaNombre = cuentaGuardada.columnas.indexOf(QStringLiteral("vch_username"));
            if (columnaNombre >= 0)
                cuentaGuardada.valores[columnaNombre] = nombre;
            QStringList soloNombre(valores.size());
            soloNombre[0] = nombre;
            u.propiedades = ValoresDeTextos(soloNombre);
            return ModificarConNombreUnico(*con, u, LecturaNombre(nombre), intCodUsuario, comparado,
                                           QStringLiteral("vch_username"), repetido);
        },
        NombreObjeto, RegistroDeVentana(this, {QStringLiteral("Editar"), intCodUsuario}),
        EntregasGuardado(hoy, cuentaGuardada));
    con.reset();
    if (!guardado && GuardadoIncierto())
        SeguirSiQuedoGuardado(this, [this, claveNueva, clave, bloqueada = chkCuentaBloqueada->isChecked()] {
            m_bloqueadaCargada = bloqueada;
            if (claveNueva) {
                m_huellaClave = HuellaClave(clave);
                m_claveSinConfirmar = true;
            }
        });
    if (AvisarCambioAjeno(modificado, dadoDeBaja))
        return false;
    if (repetido) {
        MsgBox(QStringLiteral("Ya existe un Usuario de Tevan con ese Nombre de Usuario."));
        Foco(txtNombreUsuario);
        return false;
    }
    if (!guardado) {
        if (!GuardadoPorReintentar())
            Unload();
        return false;
    }
    // Told after the commit, so that no row stays locked while the box is open.
    m_bloqueadaCargada = chkCuentaBloqueada->isChecked();
    m_claveSinConfirmar = false;
    m_leido = cuentaGuardada;
    MsgBox(QStringLiteral("El usuario ha sido modificado Correctamente!"), vbOKOnly | vbInformation);
    if (claveNueva) {
        txtFechaCambioClave->setText(TextoFecha(hoy));
        m_huellaClave = HuellaClave(clave);
        txtClaveAcceso->setText(clave);
        txtClaveAccesoConfirmada->setText(clave);
    }
    ReconstruirLista();
    cmdAceptar->setEnabled(true);
    if (cmdAceptar->isEnabled())
        cmdAceptar->setFocus();
    return true;
}

bool frmUsuarioTevanABM::GuardarEliminacion()
{
    if (!ConfirmarBajaCuenta(
            intUsuarioDefault == 1,
            QStringLiteral("El usuario no puede ser eliminado debido a que ha sido designado como Default."),
            QStringLiteral("Está por Eliminar el Usuario seleccionado. ¿Desea continuar?"), strConexion, NombreObjeto,
            QStringLiteral("ni_codusuario = ?"), intCodUsuario, this))
        return false;
    const bool guardado = DarDeBajaCuenta<UsuarioTevan>(
        strConexion, funcion::CuentasUsuarios, QStringLiteral("ni_codusuario = ?"), intCodUsuario,
        {"REL_USUARIOS_FUNCIONES", "REL_USUARIOS_MODULOS", "REL_USUARIOS_GRUPOSUSER", "USUARIOSVORDANES"}, NombreObjeto,
        this);
    if (!guardado) {
        if (!GuardadoPorReintentar())
            Unload();
        return false;
    }
    LimpiarDatosUsuario();
    ReconstruirLista();
    Unload();
    return true;
}

} // namespace vrd

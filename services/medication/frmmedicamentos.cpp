#include "services/medication/frmmedicamentos.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/ajuste.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/registroventana.h"
#include "security/funciones.h"
#include "services/medication/frmmedicamentosbusqueda.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <utility>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("frmMedicamentos");
const QString kCaption = QStringLiteral("Medicamento");
constexpr int kFuncion = funcion::Medicamentos;

// Why a save was refused; the box is shown once the transaction has ended.
enum class Rechazo { Ninguno, NombrePresentacion, Codigo, ClaveTomada, EnUso, NoExiste, Modificado, Eliminado };

void MostrarRechazo(Rechazo r)
{
    switch (r) {
    case Rechazo::NombrePresentacion:
        MsgBox(QStringLiteral("Ya existe ESE MEDICAMENTO con ese Nombre y Presentación"));
        break;
    case Rechazo::Codigo: MsgBox(QStringLiteral("Ya existe un MEDICAMENTO con ese Código")); break;
    case Rechazo::ClaveTomada: MsgBox(QStringLiteral("Ya existe ese MEDICAMENTO")); break;
    case Rechazo::EnUso:
        MsgBox(QStringLiteral("No se puede cambiar el Tipo ni el Código de un MEDICAMENTO registrado en la "
                              "medicación o en sus monodrogas."));
        break;
    case Rechazo::NoExiste:
        MsgBox(QStringLiteral("El MEDICAMENTO a modificar ya no existe: no se guardó ningún cambio."));
        break;
    case Rechazo::Modificado: MsgBox(MensajeRegistroModificado(), vbOKOnly | vbInformation); break;
    case Rechazo::Eliminado: MsgBox(MensajeRegistroEliminado(), vbOKOnly | vbInformation); break;
    case Rechazo::Ninguno: break;
    }
}
// The boxes a save with an empty field gives, in the order the clerk fills them.
bool CamposCompletos(const QString &codigo, const QString &nombre, const QString &tipo, const QString &presentacion)
{
    const std::pair<const QString *, QString> campos[] = {
        {&codigo, QStringLiteral("Debe completar el Código")},
        {&nombre, QStringLiteral("Debe completar el Nombre")},
        {&tipo, QStringLiteral("Debe completar el Tipo de Prestación")},
        {&presentacion, QStringLiteral("Debe completar la presentación")},
    };
    for (const auto &[valor, aviso] : campos)
        if (valor->isEmpty()) {
            MsgBox(aviso);
            return false;
        }
    return true;
}

// The reads of an edit that gives a medicine (clave) another type and code,
// after the catalogue's key row and in its request: the edited row as
// VerificarRegistro reads it (locked), a row of the new key (locked: held
// with the key row, a save of that key waits), and the medication rows and
// the monodrug links that name the edited row. Those two are counted without
// a lock: each insert of them holds the medicine's row in share mode first,
// so once the edited row is held they are still, and what was inserted
// before is committed.
QList<Conexion::LecturaBloqueada> LecturasDelCambioDeClave(const QVariantList &clave, qint64 tipo,
                                                           const QString &codigo, const RegistroLeido &leido)
{
    return {LecturaDeVerificacion(QStringLiteral("MEDICAMENTOS"),
                                  {QStringLiteral("ni_codpresta"), QStringLiteral("vch_codprestacion")}, clave, leido,
                                  QStringLiteral("ni_activo")),
            {QStringLiteral("SELECT ni_codpresta FROM MEDICAMENTOS WHERE ni_codpresta = ? AND vch_codprestacion = ?"),
             {tipo, codigo},
             true},
            {QStringLiteral("SELECT COUNT(*) FROM MEDICACION WHERE NI_CODPRESTA = ? AND VCH_CODPRESTACION = ?"), clave,
             false, true},
            {QStringLiteral("SELECT COUNT(*) FROM NMT_MEDICAMENTOSXMONODROGA WHERE NI_CODPRESTA_MED = ? AND "
                            "VCH_CODPRESTACION_MED = ?"),
             clave, false, true}};
}

// What those reads refuse once the edited row is as read: the new key
// stored already, or the row named by medication or monodrug links.
Rechazo RechazoDelCambioDeClave(const QList<QVariantList> &leidas)
{
    if (!leidas.value(1).isEmpty())
        return Rechazo::ClaveTomada;
    if (leidas.value(2).value(0).toLongLong() + leidas.value(3).value(0).toLongLong() > 0)
        return Rechazo::EnUso;
    return Rechazo::Ninguno;
}

// A new medicine under the catalogue's key lock, its two checks in the
// request that takes the lock, each by its index: a row of its name and
// presentation, a row of its key. The refusal, or Ninguno once inserted.
Rechazo InsertarNuevo(Conexion &con, qint64 tipo, const QString &codigo, const QString &nombre,
                      const QString &presentacion)
{
    const QString insertar = QStringLiteral("INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, "
                                            "vch_presentacion, ni_activo) VALUES (?, ?, ?, ?, 1)");
    // Made ready before the key row: under it, one request on the first save too.
    con.PrepararAntesDeLasClaves({insertar});
    const QList<QVariantList> halladas = con.BloquearClavesYLeer(
        {QStringLiteral("MEDICAMENTOS")},
        {{QStringLiteral("SELECT ni_codpresta FROM MEDICAMENTOS WHERE vch_nombre = ? AND vch_presentacion = ?"),
          {nombre, presentacion},
          true},
         {QStringLiteral("SELECT ni_codpresta FROM MEDICAMENTOS WHERE ni_codpresta = ? AND vch_codprestacion = ?"),
          {tipo, codigo},
          true}});
    if (!halladas.value(0).isEmpty())
        return Rechazo::NombrePresentacion;
    if (!halladas.value(1).isEmpty())
        return Rechazo::Codigo;
    con.Ejecutar(insertar, {tipo, codigo, nombre, presentacion});
    return Rechazo::Ninguno;
}
} // namespace

frmMedicamentos::frmMedicamentos()
{
    setObjectName(kNombre);
    setCaption(kCaption);
    setBorde(Borde::Dialogo);
    auto caja = [this](const QString &nombre, int largo) {
        auto *c = new CajaTexto(this);
        c->setObjectName(nombre);
        c->setMaxLength(largo);
        return c;
    };
    cboTipoPresta = new Combo(this);
    cboTipoPresta->setObjectName(QStringLiteral("cboTipoPresta"));
    txtCodigo = caja(QStringLiteral("txtCodigo"), 10);
    TxtDescripcion = caja(QStringLiteral("TxtDescripcion"), 60);
    txtPresentacion = caja(QStringLiteral("txtPresentacion"), 30);
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), this);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    chkActivo->setChecked(true);
    chkActivo->setEnabled(false);
    auto boton = [this](const QString &texto, const QString &nombre) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        return b;
    };
    cmdAceptar = boton(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"));
    Command1 = boton(QStringLiteral("&Buscar"), QStringLiteral("Command1"));
    cmdCancelar = boton(QStringLiteral("&Cerrar"), QStringLiteral("cmdCancelar"));
    ImgTrash = new QToolButton(this);
    ImgTrash->setObjectName(QStringLiteral("ImgTrash"));
    ImgTrash->setText(QStringLiteral("Borrar"));
    ImgTrash->setToolTip(QStringLiteral("Borrar Formulario"));
    ImgTrash->setFocusPolicy(Qt::NoFocus);
    setBotonPorDefecto(cmdAceptar);
    setBotonCancelar(cmdCancelar);

    auto *g = new QGridLayout;
    auto etiqueta = [this](const QString &texto, QWidget *campo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        return l;
    };
    g->addWidget(etiqueta(QStringLiteral("Tipo Prestación:"), cboTipoPresta), 0, 0);
    g->addWidget(cboTipoPresta, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("Código (Troquel):"), txtCodigo), 0, 2);
    g->addWidget(txtCodigo, 0, 3);
    g->addWidget(chkActivo, 0, 4);
    g->addWidget(etiqueta(QStringLiteral("Nombre Comercial:"), TxtDescripcion), 1, 0);
    g->addWidget(TxtDescripcion, 1, 1, 1, 4);
    g->addWidget(etiqueta(QStringLiteral("Presentación:"), txtPresentacion), 2, 0);
    g->addWidget(txtPresentacion, 2, 1, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // A whole code stays readable at any font size: the window grows
    // instead of squeezing it.
    AnchoSegunMuestra(txtCodigo, QString(txtCodigo->maxLength() + 2, QLatin1Char('0')), 0);
    // The design shows the whole name, its 60 characters, in 5250 twips:
    // so at any font, not just what the row leaves it as the font grows.
    AnchoDeCajaLarga(TxtDescripcion, 5250);
    auto *botones = new QHBoxLayout;
    botones->addWidget(ImgTrash);
    botones->addStretch(1);
    for (QPushButton *b : {cmdAceptar, Command1, cmdCancelar})
        botones->addWidget(b);
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(g);
    capa->addStretch(1);
    capa->addLayout(botones);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Buscar(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
    connect(ImgTrash, &QToolButton::clicked, this, [this] { Limpiar(); });
}

void frmMedicamentos::AlCargar()
{
    Centrar(10860, 3360, 420 + 420 + 400);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        intCodFuncion = kFuncion;
        ConstruirComboTipoPresta();
    });
}

void frmMedicamentos::FijarAccion(const QString &accion)
{
    strAccion = accion;
    m_modoPendiente = true;
}

void frmMedicamentos::EditarMedicamento(const QVariantList &fila)
{
    FijarAccion(QStringLiteral("Editar"));
    IntCodPresta = int(Valor(fila.value(0)).Entero());
    intCodMedicamento = Valor(fila.value(1)).Texto();
    txtCodigo->setText(intCodMedicamento);
    TxtDescripcion->setText(Valor(fila.value(2)).Texto());
    txtPresentacion->setText(Valor(fila.value(3)).Texto());
    chkActivo->setChecked(Valor(fila.value(4)).Entero() == 1);
    m_leido = {{QStringLiteral("vch_nombre"), QStringLiteral("vch_presentacion"), QStringLiteral("ni_activo")},
               {fila.value(2), fila.value(3), fila.value(4)}};
}

void frmMedicamentos::AlActivar()
{
    if (strAccion.isEmpty())
        FijarAccion(QStringLiteral("Nuevo"));
    // A mode is applied once: coming back from another window keeps what was typed.
    if (!m_modoPendiente)
        return;
    m_modoPendiente = false;
    if (strAccion == QLatin1String("Nuevo")) {
        ElegirTipoNuevo();
        setCaption(QStringLiteral("Nuevo ") + kCaption);
        HabilitarControles(true);
        chkActivo->setEnabled(false);
        // A deleted row handed over before leaves the box unticked, and an
        // unticked box saves nothing.
        chkActivo->setChecked(true);
        Limpiar();
    } else if (strAccion == QLatin1String("Editar")) {
        setCaption(QStringLiteral("Editar ") + kCaption);
        HabilitarControles(true);
        if (!chkActivo->isChecked())
            HabilitarControles(false);
        // The edited row's own type, so that an unchanged save keeps its key.
        ElegirTipo(IntCodPresta);
    }
    if (txtCodigo->isEnabled())
        txtCodigo->setFocus();
}

bool frmMedicamentos::ConstruirComboTipoPresta()
{
    bool ok = false;
    PasoVentana(this, [&] {
        cboTipoPresta->Clear();
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = con.get();
        if (!Seleccionar(p, QStringLiteral("TIPOPRESTA"), QStringLiteral("NI_CODPRESTA, VCH_NOMBRE"), QString(), {},
                         QStringLiteral("NI_CODPRESTA")))
            return;
        for (const auto &fila : p.regCampos->Filas())
            cboTipoPresta->AddItem(Valor(fila.value(0)).Texto().trimmed() + QLatin1Char('_') +
                                   Valor(fila.value(1)).Texto().trimmed());
        ok = true;
    });
    return ok;
}

void frmMedicamentos::HabilitarControles(bool habilitar)
{
    for (QWidget *w : {static_cast<QWidget *>(cboTipoPresta), static_cast<QWidget *>(txtCodigo),
                       static_cast<QWidget *>(TxtDescripcion), static_cast<QWidget *>(txtPresentacion)})
        w->setEnabled(habilitar);
}

void frmMedicamentos::ElegirTipoNuevo()
{
    // The second type (the medicines) when there is one, else the only one.
    const int n = cboTipoPresta->ListCount();
    if (n > 0)
        cboTipoPresta->setListIndex(n > 1 ? 1 : 0);
}

void frmMedicamentos::ElegirTipo(int codigo)
{
    for (int i = 0; i < cboTipoPresta->ListCount(); ++i)
        if (cboTipoPresta->List(i).section(QLatin1Char('_'), 0, 0).trimmed().toInt() == codigo) {
            cboTipoPresta->setListIndex(i);
            return;
        }
    cboTipoPresta->setListIndex(-1);
}

void frmMedicamentos::Limpiar()
{
    for (CajaTexto *c : {txtCodigo, TxtDescripcion, txtPresentacion})
        if (c->isEnabled())
            c->clear();
    if (cboTipoPresta->isEnabled())
        cboTipoPresta->setListIndex(-1);
    ElegirTipoNuevo();
}

bool frmMedicamentos::Aceptar()
{
    if (!chkActivo->isChecked())
        return false;
    const QString codigo = txtCodigo->Text().trimmed();
    const QString nombre = TxtDescripcion->Text().trimmed();
    const QString presentacion = txtPresentacion->Text().trimmed();
    if (!CamposCompletos(codigo, nombre, cboTipoPresta->Text(), presentacion))
        return false;
    const QString textoTipo = cboTipoPresta->Text().section(QLatin1Char('_'), 0, 0).trimmed();
    const qint64 tipo = textoTipo.isEmpty() ? 0 : textoTipo.toLongLong();
    const bool nuevo = strAccion != QLatin1String("Editar");
    const qint64 tipoViejo = IntCodPresta;
    const QString codigoViejo = intCodMedicamento.trimmed();
    const RegistroLeido leido = m_leido;

    bool guardado = false;
    Rechazo rechazo = Rechazo::Ninguno;
    // A key another writer (a workstation, the catalogue import) stored after
    // this save's check is told as the check tells it.
    const AvisoClaveDuplicada duplicado({nuevo ? QStringLiteral("Ya existe un MEDICAMENTO con ese Código")
                                               : QStringLiteral("Ya existe ese MEDICAMENTO")});
    PasoVentana(this, [&] {
        auto con = AbrirConexion(strConexion);
        guardado = EjecutarGuardado(
            *con,
            [&] {
                rechazo = Rechazo::Ninguno;
                const QString tabla = QStringLiteral("MEDICAMENTOS");
                // The catalogue's key lock before any check: a save of the
                // same name and presentation, or of the same key, at another
                // workstation, or the catalogue import's load of the table,
                // waits here or is waited for, and this one's checks see it.
                // It comes before the edited row's lock: the load holds it
                // while it meets the stored rows of its keys, so a save that
                // held one of them first and then asked for it would deadlock
                // with the load.
                if (nuevo) {
                    rechazo = InsertarNuevo(*con, tipo, codigo, nombre, presentacion);
                    return rechazo == Rechazo::Ninguno;
                }
                const QString reescribir =
                    QStringLiteral("UPDATE MEDICAMENTOS SET ni_codpresta = ?, vch_codprestacion = ?, "
                                   "vch_nombre = ?, vch_presentacion = ?, ni_activo = 1 "
                                   "WHERE ni_codpresta = ? AND vch_codprestacion = ?");
                const QStringList claves = {QStringLiteral("ni_codpresta"), QStringLiteral("vch_codprestacion")};
                // An edit that keeps its type and code draws no key and has no
                // key to test: it holds its own row and no key row, which new
                // medicines and the load would wait for. It cannot deadlock
                // with the load, as it then waits for nothing while it holds
                // the row. One that changes them takes the key row first, its
                // row and its checks in the same request.
                const bool cambiaClave = codigo != codigoViejo || tipo != tipoViejo;
                // The edited row, held to the end of the save, still as the
                // window showed it: deactivated at another workstation is a
                // deletion, and this window never revives a deleted medicine
                // (it opens read-only); a name or a presentation changed there
                // would be undone by the update. No medicine is ever deleted
                // outright: one gone from its key was given another type or
                // code there, a change of what this window shows.
                const QVariantList clave = {tipoViejo, codigoViejo};
                const QString activo = QStringLiteral("ni_activo");
                bool desactivado = false;
                QList<QVariantList> leidas;
                EstadoRegistro estado = EstadoRegistro::Fallo;
                if (cambiaClave) {
                    // Made ready before the key row, as a new medicine's
                    // insert is; the key row, the edited row and the checks
                    // under them in one request.
                    con->PrepararAntesDeLasClaves({reescribir});
                    leidas = con->BloquearClavesYLeer({tabla}, LecturasDelCambioDeClave(clave, tipo, codigo, leido));
                    estado = EstadoDeVerificacion(leidas.value(0), tabla, claves, clave, leido, activo, &desactivado);
                } else {
                    estado = VerificarRegistro(*con, tabla, claves, clave, leido, kNombre, activo, &desactivado);
                }
                switch (estado) {
                case EstadoRegistro::Igual: break;
                case EstadoRegistro::Modificado: rechazo = Rechazo::Modificado; return false;
                case EstadoRegistro::Eliminado:
                    // Without a row handed over (the search closed with no
                    // choice) there was nothing to edit.
                    if (leido.vacio())
                        rechazo = Rechazo::NoExiste;
                    else
                        rechazo = desactivado ? Rechazo::Eliminado : Rechazo::Modificado;
                    return false;
                case EstadoRegistro::Fallo: return false;
                }
                if (cambiaClave) {
                    rechazo = RechazoDelCambioDeClave(leidas);
                    if (rechazo != Rechazo::Ninguno)
                        return false;
                }
                con->Ejecutar(reescribir, {tipo, codigo, nombre, presentacion, tipoViejo, codigoViejo});
                return true;
            },
            kNombre, RegistroDeVentana(this, {nuevo, tipoViejo, codigoViejo}, OrigenDe(nuevo)));
    });
    if (!guardado) {
        MostrarRechazo(rechazo);
        if (rechazo == Rechazo::NombrePresentacion || rechazo == Rechazo::Codigo || GuardadoDuplicado())
            Foco(TxtDescripcion);
        return false;
    }
    Limpiar();
    HabilitarControles(true);
    if (!nuevo) {
        // The edited row is saved: the next medicine typed is a new one.
        strAccion = QStringLiteral("Nuevo");
        m_modoPendiente = false;
        IntCodPresta = 0;
        intCodMedicamento.clear();
        m_leido = {};
        setCaption(QStringLiteral("Nuevo ") + kCaption);
    }
    chkActivo->setChecked(true);
    txtCodigo->setFocus();
    return true;
}

void frmMedicamentos::Buscar()
{
    PasoVentana(this, [this] {
        auto &b = Formulario<frmMedicamentosBusqueda>();
        if (!b.Cargar())
            return;
        b.Show(this);
        intCodMedicamento = QStringLiteral("0");
        IntCodPresta = 0;
        m_leido = {};
    });
}

} // namespace vrd

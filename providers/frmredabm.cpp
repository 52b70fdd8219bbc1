// The network record: its fields, load, activation, save, deactivation and
// close (the member tab is in miembrosred.cpp).

#include "providers/frmredabm.h"

#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/relectura.h"
#include "core/textonulo.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmredes.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {

const QString kYaCuit = QStringLiteral("Ya existe un CUIT con ese Número.");
const QString kYaRed = QStringLiteral("Ya existe una Red con ese Identificador y/o Abreviatura.");
const QString kYaAbreviatura = QStringLiteral("Ya existe una red Con esa Abreviatura.");

// The columns of RED and of its CUIT row that the window shows.
const QStringList kColumnasRed = {QStringLiteral("ABREVIATURA"),  QStringLiteral("DESCRIPCION"),
                                  QStringLiteral("C_CUIT"),       QStringLiteral("CALLE"),
                                  QStringLiteral("PUERTA"),       QStringLiteral("PISO"),
                                  QStringLiteral("DEPARTAMENTO"), QStringLiteral("NPOSTAL"),
                                  QStringLiteral("TELEFONO"),     QStringLiteral("NI_ACTIVO")};
const QStringList kColumnasCuit = {QStringLiteral("D_NRO_CUIT")};

// What a save ended in besides success: a refusal to show after the
// rollback, and the field that then takes the focus.
struct Rechazo {
    QString texto;
    QWidget *foco = nullptr;
    int estilo = vbOKOnly;
};

// The network and its CUIT still as the window read them: a change another
// workstation saved meanwhile is refused, a deactivation there is a deletion.
// pruebas go with the network's read (VerificarRegistroYProbar), *halladas
// tells what they found.
bool ComoSeLeyo(Conexion &conexion, qint32 id, qint32 codigoCuit, const RegistroLeido &red, const RegistroLeido &cuit,
                const QString &objeto, const QList<PruebaSinClave> &pruebas, QList<bool> *halladas, Rechazo *rechazo)
{
    for (const auto &[tabla, clave, valor, leido, activo] :
         {std::tuple{QStringLiteral("RED"), QStringLiteral("ID_RED"), id, red, QStringLiteral("NI_ACTIVO")},
          std::tuple{QStringLiteral("CUIT"), QStringLiteral("C_CUIT"), codigoCuit, cuit, QString()}}) {
        bool modificado = false;
        bool eliminado = false;
        const bool deRed = tabla == QLatin1String("RED");
        if (!RegistroComoLeido(VerificarRegistroYProbar(conexion, tabla, {clave}, {valor}, leido, objeto,
                                                        deRed ? pruebas : QList<PruebaSinClave>(),
                                                        deRed ? halladas : nullptr, activo),
                               &modificado, &eliminado)) {
            if (modificado || eliminado)
                *rechazo = {eliminado ? MensajeRegistroEliminado() : MensajeRegistroModificado(), nullptr,
                            vbInformation};
            return false;
        }
    }
    return true;
}

// A new network's row: its CUIT row's key in place, active.
FilaEscrita FilaRedNueva(FilaEscrita sinCuit, qint32 codigoCuit)
{
    sinCuit[3] = QString::number(codigoCuit);
    sinCuit << QStringLiteral("1");
    return sinCuit;
}

// A new network's two inserts made ready before the key rows are asked for:
// under them, each is one request on the first save as on any later one.
void PrepararRedNueva(Conexion &conexion, const FilaEscrita &sinCuit, const QString &cuit)
{
    Cuit c;
    c.conConexion = &conexion;
    c.strTabla = QStringLiteral("CUIT");
    c.columnasDevueltas = kColumnasCuit;
    c.propiedades = {QStringLiteral("0"), cuit, QStringLiteral("1")};
    c.PrepararInsercion();
    Red r;
    r.conConexion = &conexion;
    r.strTabla = QStringLiteral("red");
    r.columnasDevueltas = kColumnasRed;
    r.propiedades = FilaRedNueva(sinCuit, 0);
    r.PrepararInsercion();
}

// A new row as its insert read it back (Insertar with columnasDevueltas).
RegistroLeido Devuelta(const PasarelaBase &insercion, const QStringList &columnas)
{
    if (!insercion.regCampos || insercion.regCampos->Eof())
        return {};
    return RegistroLeido::De(*insercion.regCampos, columnas);
}

// An edit's two rewrites: its CUIT row, its network row (ten values).
void ArmarRedEditada(Cuit &c, Red &r, qint32 codigoCuit, const QString &cuit, qint32 id, const FilaEscrita &sinCuit)
{
    c.strTabla = QStringLiteral("CUIT");
    c.strCamposTabla = QStringLiteral("C_CUIT,D_NRO_CUIT");
    c.strCondicion = QStringLiteral("C_CUIT = ?");
    c.parametros = {codigoCuit};
    c.propiedades = {cuit, QStringLiteral("1")};
    r.strTabla = QStringLiteral("RED");
    r.strCamposTabla = QStringLiteral("ID_RED");
    r.strCondicion = QStringLiteral("ID_RED = ?");
    r.parametros = {id};
    r.propiedades = sinCuit;
}

// The tests a network's save reads with its key rows, and where the CUIT's
// and the abbreviation's answers are (*iCuit -1: the CUIT is not tested).
// Each test reads its value's index alone, whatever the server makes of a
// small table: as a locking read it locks the rows holding the value and no
// other ("another network" read along the key would lock every network).
QList<Conexion::LecturaBloqueada> PruebasRed(bool nuevo, bool buscarCuit, const QString &cuit,
                                             const QString &abreviatura, qint32 id, int *iCuit, int *iRed)
{
    QList<Conexion::LecturaBloqueada> lecturas;
    if (nuevo)
        lecturas << Conexion::LecturaMaximo(QStringLiteral("CUIT"), QStringLiteral("C_CUIT"));
    *iCuit = buscarCuit ? int(lecturas.size()) : -1;
    if (buscarCuit)
        lecturas.append(
            {QStringLiteral("SELECT C_CUIT FROM CUIT FORCE INDEX (IX_CUIT_NRO) WHERE D_NRO_CUIT = ?"), {cuit}, true});
    // A new network takes neither a stored abbreviation nor a stored
    // identifier; an edit, the abbreviation as it will be stored.
    *iRed = int(lecturas.size());
    if (nuevo) {
        lecturas.append(
            {QStringLiteral("SELECT ID_RED FROM RED FORCE INDEX (IX_RED_ABREVIATURA) WHERE abreviatura = ?"),
             {abreviatura},
             true});
        lecturas.append({QStringLiteral("SELECT ID_RED FROM RED WHERE ID_RED = ?"), {id}, true});
    } else
        lecturas.append(
            {QStringLiteral("SELECT ID_RED FROM RED FORCE INDEX (IX_RED_ABREVIATURA) WHERE abreviatura = ? AND "
                            "ID_RED <> ?"),
             {abreviatura, id},
             true});
    return lecturas;
}

} // namespace

frmRedABM::frmRedABM()
{
    setCaption(QStringLiteral("Red"));
    setBorde(Borde::Dialogo);
    auto *lblId = EtiquetaCampo(this, "Identificador:", true);
    txtIdentificador = CajaCampo(this, "txtIdentificador", 6, kTeclaNumeros, 1000);
    auto *lblAbrev = EtiquetaCampo(this, "Abreviatura:", true);
    txtAbreviatura = CajaCampo(this, "txtAbreviatura", 20, kTeclaAlfanumerica, 1800);
    auto *lblDesc = EtiquetaCampo(this, "Descripcion:", true);
    txtDescripcion = CajaCampo(this, "txtDescripcion", 60, kTeclaAlfanumerica, 3600);
    auto *lblCuit = EtiquetaCampo(this, "CUIT:", true);
    txtCUIT = CajaCampo(this, "txtCUIT", 13, kTeclaNumerosGuion, 1600);
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), this);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    chkActivo->setChecked(true);
    chkActivo->setEnabled(false);

    fraGenerales = new QGroupBox(QStringLiteral("Datos Generales"), this);
    domicilio = new BloqueDomicilio(fraGenerales);
    txtCalle = domicilio->txtCalle;
    txtPuerta = domicilio->txtPuerta;
    txtPiso = domicilio->txtPiso;
    txtDepto = domicilio->txtDepto;
    TxtCuGeo = domicilio->TxtCuGeo;
    CmdBusca1 = domicilio->CmdBusca;
    txtTelefono = domicilio->txtTelefono;
    auto *gg = new QGridLayout(fraGenerales);
    domicilio->Ubicar(gg, 0, 3000);

    cmdAceptar = BotonComando(this, "cmdAceptar", "&Aceptar");
    cmdCerrar = BotonComando(this, "cmdCerrar", "Ce&rrar");
    setBotonPorDefecto(cmdAceptar);
    BorrarFormulario = BotonBorrarFormulario(this, QStringLiteral("BorrarFormulario"));

    TabPresInt = new QTabWidget(this);
    TabPresInt->setObjectName(QStringLiteral("TabPresInt"));
    auto *pagina = new QWidget(TabPresInt);
    flgPrestador = new Grilla(pagina);
    flgPrestador->setObjectName(QStringLiteral("flgPrestador"));
    // The members the drawn window shows stay in sight at every font size:
    // the window grows to them.
    FilasDeDiseno(flgPrestador, 1860);
    CmdAsignar = BotonComando(pagina, "CmdAsignar", "A&signar");
    cmdEliminar = BotonComando(pagina, "cmdEliminar", "E&liminar");
    cmdEliminar->setEnabled(false);
    auto *hp = new QHBoxLayout(pagina);
    hp->addWidget(flgPrestador, 1);
    auto *vp = new QVBoxLayout;
    vp->addWidget(CmdAsignar);
    vp->addWidget(cmdEliminar);
    vp->addStretch(1);
    hp->addLayout(vp);
    TabPresInt->addTab(pagina, QStringLiteral("Prestadores"));
    // One tab: shown whole, never behind scroll buttons.
    TabPresInt->setUsesScrollButtons(false);
    TabPresInt->setElideMode(Qt::ElideNone);
    ArmarEncabezadoGrilla(QStringLiteral("CUIT,Descripcion,Tipo Presta.,Activo"), QStringLiteral("1300,2000,1200,800"),
                          flgPrestador);

    auto *datos = new QGridLayout;
    datos->addWidget(lblId, 0, 0);
    datos->addWidget(txtIdentificador, 0, 1);
    datos->addWidget(lblAbrev, 0, 2);
    datos->addWidget(txtAbreviatura, 0, 3);
    datos->addWidget(lblDesc, 1, 0);
    datos->addWidget(txtDescripcion, 1, 1, 1, 3);
    datos->addWidget(lblCuit, 2, 0);
    datos->addWidget(txtCUIT, 2, 1);
    datos->addWidget(chkActivo, 2, 3);
    auto *izquierda = new QVBoxLayout;
    izquierda->addLayout(datos);
    izquierda->addWidget(fraGenerales);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(cmdAceptar);
    derecha->addWidget(cmdCerrar);
    derecha->addWidget(BorrarFormulario, 0, Qt::AlignHCenter);
    derecha->addStretch(1);
    // At a large font the network's data scroll within, its commands beside
    // them in sight.
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(CuerpoDesplazable(izquierda, this, false), 1);
    arriba->addLayout(derecha);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(Px(120), Px(60), Px(120), Px(120));
    capa->addLayout(arriba);
    capa->addWidget(TabPresInt, 1);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    connect(BorrarFormulario, &QToolButton::clicked, this, [this] { LimpiarDatosRed(); });
    connect(CmdAsignar, &QPushButton::clicked, this, [this] { CmdAsignar_Click(); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Click(); });
    connect(txtCUIT, &CajaTexto::LostFocus, this, [this] { txtCUIT_LostFocus(); });
}

QString frmRedABM::strNpostal() const
{
    return domicilio->strNpostal;
}

QStringList frmRedABM::Prestadores() const
{
    return ClavesComoTexto(m_miembros);
}

void frmRedABM::LimpiarDatosRed()
{
    chkActivo->setChecked(false);
    for (CajaTexto *c : {txtCUIT, txtCalle, txtDepto, txtPiso, txtPuerta, TxtCuGeo, txtTelefono, txtIdentificador,
                         txtAbreviatura, txtDescripcion})
        c->clear();
    domicilio->strNpostal.clear();
}

void frmRedABM::HabilitarDatosRed(bool habilitar)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{chkActivo, TxtCuGeo, txtPiso, txtAbreviatura, txtCalle, txtDepto,
                                          txtDescripcion, txtIdentificador, txtPuerta, txtTelefono, txtCUIT, CmdBusca1})
        w->setEnabled(habilitar);
}

void frmRedABM::AlCargar()
{
    NombreObjeto = QStringLiteral("frmRedABM");
    Centrar(10035, 6360, 420 + 420 + 400);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        frmRedes *lista = FormularioExistente<frmRedes>();
        if (blNuevoDesdePrestador || !lista) {
            strAccion = QStringLiteral("Nuevo");
            intCodRed = QStringLiteral("0");
        } else {
            strAccion = lista->strAccion;
            intCodRed = QString::number(lista->intCodRed);
        }
        setCaption(strAccion + QStringLiteral(" Red"));
        if (strAccion == QLatin1String("Nuevo")) {
            HabilitarDatosRed(true);
        } else if (strAccion == QLatin1String("Editar")) {
            HabilitarDatosRed(true);
            txtIdentificador->setEnabled(false);
        } else {
            HabilitarDatosRed(false);
        }
        if (strAccion == QLatin1String("Editar") || strAccion == QLatin1String("Eliminar"))
            MostrarRed();
        if (Cerrada() || !ConstruirGrillaPrestador())
            return;
        if (strAccion == QLatin1String("Editar")) {
            if (!chkActivo->isChecked()) {
                // A deactivated network is shown, not saved: only the list's
                // Rehabilitar brings it back.
                HabilitarDatosRed(false);
                cmdAceptar->setEnabled(false);
            } else {
                HabilitarDatosRed(true);
                txtIdentificador->setEnabled(false);
            }
        }
    });
}

void frmRedABM::MostrarRed()
{
    auto conexion = AbrirConexion(strConexion);
    Red r;
    r.conConexion = conexion.get();
    if (!Seleccionar(r, QStringLiteral("red as R LEFT OUTER JOIN LOCALIDAD as L ON R.npostal = L.NPOSTAL, CUIT C"),
                     QStringLiteral("R.*, C.D_NRO_CUIT, L.localidad"),
                     QStringLiteral("R.ID_RED = ? AND C.C_CUIT = R.C_CUIT"), {intCodRed.toInt()}))
        return;
    if (r.regCampos->Eof())
        return;
    const Recordset &rs = *r.regCampos;
    m_leidoRed = RegistroLeido::De(rs, kColumnasRed);
    m_leidoCuit = RegistroLeido::De(rs, kColumnasCuit);
    auto copiar = [&rs](const char *campo, CajaTexto *caja) {
        const Valor v = rs.Fields(QLatin1String(campo));
        if (!v.IsNull())
            caja->setText(v.Texto());
    };
    copiar("ID_RED", txtIdentificador);
    const Valor activo = rs.Fields(QStringLiteral("ni_activo"));
    if (!activo.IsNull())
        chkActivo->setChecked(activo.Entero() == 1);
    copiar("Abreviatura", txtAbreviatura);
    copiar("descripcion", txtDescripcion);
    copiar("calle", txtCalle);
    copiar("puerta", txtPuerta);
    copiar("piso", txtPiso);
    copiar("departamento", txtDepto);
    copiar("LOCALIDAD", TxtCuGeo);
    const Valor npostal = rs.Fields(QStringLiteral("Npostal"));
    if (!npostal.IsNull())
        domicilio->strNpostal = npostal.Texto();
    copiar("telefono", txtTelefono);
    const Valor cuit = rs.Fields(QStringLiteral("D_NRO_CUIT"));
    if (!cuit.IsNull()) {
        txtCUIT->setText(cuit.Texto());
        strCuitCargado = txtCUIT->Text();
    }
    intCodCuit = rs.Fields(QStringLiteral("C_CUIT")).Entero();
}

void frmRedABM::AlActivar()
{
    PasoVentana(this, [this] {
        // A locality picked for this window came in as its picker closed.
        if (strAccion == QLatin1String("Nuevo") && TxtCuGeo->Text().isEmpty())
            domicilio->strNpostal.clear();
        if (strAccion == QLatin1String("Nuevo") || strAccion == QLatin1String("Eliminar")) {
            CmdAsignar->setEnabled(false);
        } else if (strAccion == QLatin1String("Editar")) {
            frmRedes *lista = FormularioExistente<frmRedes>();
            if (!blNuevoDesdePrestador && lista && !lista->Cerrada() && !lista->ConstruirGrillaPrestador())
                return;
            if (flgPrestador->Rows() > 1 && CmdAsignar->isEnabled())
                cmdEliminar->setEnabled(true);
        }
        RegistrarBase();
    });
}

void frmRedABM::RegistrarBase()
{
    vecDatosRed.clear();
    for (const CajaTexto *c :
         {txtAbreviatura, txtDescripcion, txtCUIT, txtCalle, txtPuerta, txtPiso, txtDepto, TxtCuGeo, txtTelefono})
        vecDatosRed << c->Text();
}

bool frmRedABM::ChequeaCambios() const
{
    // Before any basis was recorded nothing counts as changed.
    if (vecDatosRed.size() != 9)
        return false;
    int i = 0;
    for (const CajaTexto *c :
         {txtAbreviatura, txtDescripcion, txtCUIT, txtCalle, txtPuerta, txtPiso, txtDepto, TxtCuGeo, txtTelefono})
        if (c->Text() != vecDatosRed[i++])
            return true;
    return false;
}

QString frmRedABM::ValidarDatosRed()
{
    auto nombrar = [](CajaTexto *c, const char *nombre) {
        if (c->isEnabled() && c->isVisible())
            c->setFocus(Qt::OtherFocusReason);
        return QString::fromUtf8(nombre);
    };
    auto falta = [](CajaTexto *c) { return c->Text().trimmed().isEmpty(); };
    if (falta(txtCUIT))
        return nombrar(txtCUIT, "el CUIT");
    if (falta(txtAbreviatura))
        return nombrar(txtAbreviatura, "la abreviatura");
    if (falta(txtCalle))
        return nombrar(txtCalle, "la calle");
    if (falta(txtDescripcion))
        return nombrar(txtDescripcion, "la descripción");
    // Identifier 0 stands for "no network" wherever a key is handed on.
    if (falta(txtIdentificador) || txtIdentificador->Text().trimmed().toInt() == 0)
        return nombrar(txtIdentificador, "el identificador");
    if (falta(txtPuerta))
        return nombrar(txtPuerta, "la puerta");
    return QString();
}

void frmRedABM::txtCUIT_LostFocus()
{
    if (txtCUIT->Text().isEmpty())
        return;
    const QString cuit = ValidarCuit(txtCUIT->Text());
    if (!cuit.isEmpty())
        txtCUIT->setText(cuit);
}

FilaEscrita frmRedABM::ValoresRed(const QString &cuitCodigo) const
{
    return {txtIdentificador->Text().trimmed(),
            txtAbreviatura->Text().trimmed(),
            txtDescripcion->Text().trimmed(),
            cuitCodigo,
            txtCalle->Text().trimmed(),
            txtPuerta->Text().trimmed(),
            TextoEnBlancoNulo(txtPiso->Text(), Recorte::Recortado),
            TextoEnBlancoNulo(txtDepto->Text(), Recorte::Recortado),
            TxtCuGeo->Text().trimmed().isEmpty() ? QVariant()
                                                 : TextoEnBlancoNulo(domicilio->strNpostal, Recorte::Recortado),
            TextoEnBlancoNulo(txtTelefono->Text(), Recorte::Recortado)};
}

QString frmRedABM::RegistroGuardado() const
{
    // A deletion is of the network's key, whatever the boxes show.
    if (strAccion == QLatin1String("Eliminar"))
        return RegistroDeBorrado(this, QStringLiteral("RED"), {strAccion, intCodRed});
    return RegistroDeVentana(this, {strAccion, intCodRed}, OrigenDe(strAccion == QLatin1String("Nuevo")));
}

bool frmRedABM::ConfirmarBaja(const std::function<bool()> &preguntar, const QString &registro)
{
    bool confirmada = false;
    const QString r = registro.isEmpty() ? RegistroGuardado() : registro;
    const bool hecho =
        PasoVentana(this, [&] { confirmada = ConfirmarBorrado(strConexion, NombreObjeto, r, preguntar); });
    return hecho && confirmada;
}

bool frmRedABM::Guardar(const std::function<bool(Conexion &)> &cuerpo, const EntregasGuardado &entregas,
                        const QString &registro)
{
    bool ok = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        // The networks' grant of the record's mode as it is now.
        ok = EjecutarGuardado(
            *conexion,
            [&] { return DerechoVigente(*conexion, funcion::Redes, DerechoDeAccion(strAccion)) && cuerpo(*conexion); },
            NombreObjeto, registro.isEmpty() ? RegistroGuardado() : registro, entregas);
    });
    return ok;
}

void frmRedABM::cmdAceptar_Click()
{
    // A saved "Nuevo" is written again as the network it now is.
    const QString modo = m_guardada ? QStringLiteral("Editar") : strAccion;
    if (modo != QLatin1String("Eliminar")) {
        const QString falta = ValidarDatosRed();
        if (!falta.isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar ") + falta, vbOKOnly);
            return;
        }
    }
    if (txtCUIT->Text().trimmed().isEmpty())
        return;
    const QString cuit = ValidarCuit(txtCUIT->Text());
    if (cuit.isEmpty())
        return;
    txtCUIT->setText(cuit);
    if (modo == QLatin1String("Eliminar")) {
        GuardarBaja();
        return;
    }
    const bool ok = GuardarRed(modo == QLatin1String("Nuevo"), cuit);
    if (ok && !Cerrada())
        TrasGuardar();
}

bool frmRedABM::GuardarRed(bool nuevo, const QString &cuit)
{
    // An edit writes ten values: the active flag stays as stored, so a network
    // deactivated meanwhile is not brought back by it.
    const FilaEscrita sinCuit = ValoresRed(nuevo ? QString() : QString::number(intCodCuit));
    const QString abreviatura = txtAbreviatura->Text().trimmed();
    const qint32 id = nuevo ? txtIdentificador->Text().trimmed().toInt() : intCodRed.toInt();
    qint32 codigoCuit = nuevo ? 0 : intCodCuit;
    bool buscarCuit = nuevo;
    Rechazo rechazo;
    RegistroLeido guardadaRed, guardadoCuit;
    auto cuerpo = [&](Conexion &conexion) {
        rechazo = {};
        // Taken here, once an earlier save of this window left unknown is
        // learnt: stored, the number it wrote is the stored one.
        buscarCuit = nuevo || cuit.trimmed() != strCuitCargado.trimmed();
        int iCuit = -1, iRed = -1;
        const QList<Conexion::LecturaBloqueada> lecturas =
            PruebasRed(nuevo, buscarCuit, cuit, abreviatura, id, &iCuit, &iRed);
        // An edit that keeps the abbreviation and the CUIT number as its rows
        // hold them draws no key: its tests go with the network's read, and it
        // takes no key row.
        const bool sinClaves = !nuevo && !buscarCuit &&
                               ConservaLoLeido(m_leidoRed, {QStringLiteral("ABREVIATURA")}, {abreviatura}) &&
                               ConservaLoLeido(m_leidoCuit, {QStringLiteral("D_NRO_CUIT")}, {cuit});
        const QList<PruebaSinClave> pruebas = sinClaves ? PruebasSinClave(lecturas) : QList<PruebaSinClave>();
        // An edit, still as this window read it? It writes every column the
        // window shows, so a change another workstation saved meanwhile is
        // never written over; a deactivation there is a deletion.
        QList<bool> halladas;
        if (!nuevo &&
            !ComoSeLeyo(conexion, id, codigoCuit, m_leidoRed, m_leidoCuit, NombreObjeto, pruebas, &halladas, &rechazo))
            return false;
        // The locality the network names (an edit: if it changed it), then
        // the CUIT and network keys last, in one request with the tests they
        // guard: two workstations saving at once see each other's rows.
        if (!ExigirReferencias(conexion,
                               {Referencia::Codigo(QStringLiteral("LOCALIDAD"), QStringLiteral("NPOSTAL"),
                                                   sinCuit.value(8), QStringLiteral("ni_activo"))
                                    .SalvoLeido(nuevo ? QVariant() : m_leidoRed.valor(QStringLiteral("NPOSTAL")))},
                               NombreObjeto))
            return false;
        QStringList claves;
        if (nuevo || buscarCuit)
            claves << QStringLiteral("CUIT");
        claves << QStringLiteral("RED");
        Cuit c;
        c.conConexion = &conexion;
        Red r;
        r.conConexion = &conexion;
        // What runs under the key rows is made ready before them: a
        // workstation's first save holds them no longer than a later one.
        if (nuevo)
            PrepararRedNueva(conexion, sinCuit, cuit);
        else {
            ArmarRedEditada(c, r, codigoCuit, cuit, id, sinCuit);
            if (!sinClaves) {
                c.PrepararModificacion();
                r.PrepararModificacion();
            }
        }
        const QList<QVariantList> leidas =
            sinClaves ? LeidasDeHalladas(halladas, id) : conexion.BloquearClavesYLeer(claves, lecturas);
        if (iCuit >= 0 && !leidas.value(iCuit).isEmpty()) {
            rechazo = {kYaCuit, txtCUIT};
            return false;
        }
        // The box names both fields; the clerk is sent to the one whose value
        // is taken (the abbreviation when both are).
        if (!leidas.value(iRed).isEmpty() || (nuevo && !leidas.value(iRed + 1).isEmpty())) {
            QWidget *tomado = leidas.value(iRed).isEmpty() ? static_cast<QWidget *>(txtIdentificador)
                                                           : static_cast<QWidget *>(txtAbreviatura);
            rechazo = nuevo ? Rechazo{kYaRed, tomado} : Rechazo{kYaAbreviatura, txtAbreviatura};
            return false;
        }
        if (nuevo)
            codigoCuit = ClaveTrasMaximo(leidas.value(0).value(0), QStringLiteral("C_CUIT"));
        if (nuevo) {
            // Each insert reads its row back as stored: the window keeps it.
            c.strTabla = QStringLiteral("CUIT");
            c.strCondicion.clear();
            c.parametros.clear();
            c.columnasDevueltas = kColumnasCuit;
            c.propiedades = {QString::number(codigoCuit), cuit, QStringLiteral("1")};
            if (!c.Insertar())
                return false;
            guardadoCuit = Devuelta(c, kColumnasCuit);
            r.strTabla = QStringLiteral("red");
            r.strCondicion.clear();
            r.parametros.clear();
            r.columnasDevueltas = kColumnasRed;
            r.propiedades = FilaRedNueva(sinCuit, codigoCuit);
            if (!r.Insertar())
                return false;
            guardadaRed = Devuelta(r, kColumnasRed);
            return true;
        }
        // Both rows were found as read and are held locked since (ComoSeLeyo):
        // a rewrite that leaves one as it was needs no count under the key
        // rows to tell it is there.
        return c.Modificar(FilasEsperadas::LasQueHaya) && r.Modificar(FilasEsperadas::LasQueHaya);
    };
    // The rows as an edit leaves them are what the window keeps from now on:
    // both in one request, while the key rows are still held.
    auto leerGuardada = [&](Conexion &conexion) {
        bool fallo = false;
        const auto leidas =
            LeerRegistrosJuntos(conexion,
                                {{QStringLiteral("RED"), {QStringLiteral("ID_RED")}, {id}, kColumnasRed},
                                 {QStringLiteral("CUIT"), {QStringLiteral("C_CUIT")}, {codigoCuit}, kColumnasCuit}},
                                &fallo);
        guardadaRed = leidas.value(0).value_or(RegistroLeido{});
        guardadoCuit = leidas.value(1).value_or(RegistroLeido{});
        return !fallo;
    };
    const bool ok = Guardar([&](Conexion &conexion) { return cuerpo(conexion) && (nuevo || leerGuardada(conexion)); },
                            EntregasGuardado(codigoCuit, guardadaRed, guardadoCuit));
    if (!ok && !nuevo && GuardadoIncierto())
        SeguirSiQuedoGuardado(this, [this, guardadaRed, guardadoCuit, cuit] {
            m_leidoRed = guardadaRed;
            m_leidoCuit = guardadoCuit;
            strCuitCargado = cuit;
        });
    if (Cerrada())
        return false;
    if (ok) {
        m_leidoRed = guardadaRed;
        m_leidoCuit = guardadoCuit;
        if (nuevo) {
            intCodRed = QString::number(id);
            intCodCuit = codigoCuit;
            m_guardada = true;
        }
        strCuitCargado = cuit;
        return true;
    }
    if (!rechazo.texto.isEmpty()) {
        MsgBox(rechazo.texto, rechazo.estilo);
        Foco(rechazo.foco);
        return false;
    }
    // Nothing stored for a cause that passes (the clerk said Cancelar to
    // trying again): what was typed stays for the next Aceptar.
    if (!GuardadoPorReintentar())
        cmdCerrar_Click();
    return false;
}

void frmRedABM::TrasGuardar()
{
    HabilitarDatosRed(false);
    if (m_guardada && strAccion == QLatin1String("Nuevo"))
        chkActivo->setChecked(true);
    cmdAceptar->setEnabled(false);
    CmdAsignar->setEnabled(true);
    cmdEliminar->setEnabled(true);
    RegistrarBase();
    RefrescarLista();
}

void frmRedABM::RefrescarLista()
{
    if (blNuevoDesdePrestador)
        return;
    if (frmRedes *lista = FormularioExistente<frmRedes>(); lista && !lista->Cerrada())
        lista->ConstruirGrillaPrestador();
}

void frmRedABM::GuardarBaja()
{
    if (!ConfirmarBaja([] {
            return MsgBox(QStringLiteral("Está por Eliminar la Red seleccionada. ¿Desea continuar?"),
                          vbYesNo | vbQuestion, QStringLiteral("Atención")) == vbYes;
        }))
        return;
    const qint32 id = intCodRed.toInt();
    const bool ok = Guardar([&](Conexion &conexion) {
        Red r;
        r.conConexion = &conexion;
        r.strTabla = QStringLiteral("red");
        r.strCondicion = QStringLiteral("ID_RED = ?");
        r.parametros = {id};
        return r.Eliminar(FilasEsperadas::UnaActiva);
    });
    if (Cerrada() || (!ok && GuardadoPorReintentar()))
        return;
    Unload();
    // A network another workstation deactivated first is listed as it is now.
    if (ok || GuardadoSinFila())
        RefrescarLista();
}

void frmRedABM::cmdCerrar_Click()
{
    Unload();
}

void frmRedABM::AlDescargar()
{
    if (blNuevoDesdePrestador) {
        if (frmPrestadorABM *p = FormularioExistente<frmPrestadorABM>())
            p->PrestadorId = intCodRed.toInt();
        blNuevoDesdePrestador = false;
        return;
    }
    if (frmRedes *lista = FormularioExistente<frmRedes>(); lista && !lista->Cerrada())
        lista->VolverDeRegistro();
}

} // namespace vrd

#pragma once
// The stay search shared by the hospitalisation and the psychiatric stay: the
// stays of the current provider and point of care (and network, when one is
// assigned), narrowed by beneficiary data, admission and discharge ranges and
// "Sin Egreso"; hands the chosen stay to the kind's stay window to view, edit
// or delete it. Only that window's Buscar opens it, and that window stays
// disabled while it is open.
//
// Each kind is a thin subclass that gives its settings (AjustesBusquedaEstadia)
// and its hand-over: how the stay window is filled from the stored stay and
// readied for the chosen use. The date boxes' type is the kind's too: plain
// boxes that only the calendar writes (CajaTexto), or masked boxes the clerk
// types into (CajaMascara), checked before every search.

#include "beneficiaries/bloqueafiliado.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/disposicion.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanamdi.h"
#include "core/valores.h"
#include "security/permisos.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/busquedaservicio.h"
#include "services/shared/fechasbusqueda.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <type_traits>

namespace vrd {

// What one kind's stay search makes its own.
struct AjustesBusquedaEstadia {
    QString nombre;  // the window's name: registry, error log, rights
    int funcion = 0; // the rights' function code
    QString titulo;
    ConfigBusqueda busqueda;
    int largoParentesco = 4;
    QString rotuloTipoDoc = QStringLiteral("Tipo Documento:");
    QString rotuloNroDoc = QStringLiteral("Nro. Documento:");
    // A "Li&mpiar" button beside Buscar that clears the criteria (rights tag "4").
    bool conBotonLimpiar = false;
    // The rights tag of Consultar; empty: Consultar is not governed by rights.
    QString tagConsultar = QStringLiteral("3");
    // Eliminar disabled from the start, before the rights are applied.
    bool eliminarDeshabilitadoAlCrear = false;
    int anchoTwips = 0;
    int altoTwips = 0;
    // The name box's width as the window draws it at the design font: it
    // shows as many characters at any font (AnchoDeCajaLarga).
    int anchoNombreTwips = 0;
    // Cerrar first clears the criteria and the grid and unticks "Sin Egreso".
    bool cerrarLimpia = false;
    // Opening reads the rights before anything else and stops there without
    // them; otherwise the rights are read last, once the lists are filled.
    bool permisosPrimero = false;
    // The empty grid's header shown by Borrar; empty: the search's own.
    QString titulosVacios, anchosVacios;
    // The count under the grid: the prefix the number follows; and what Borrar
    // shows there (null: Borrar leaves the count as it was).
    QString cantidad;
    QString cantidadVacia;
    // Typed criteria are trimmed and the document number matched whole; with
    // false, a text counts as typed (blanks included) and the document number
    // matches anywhere in the stored one.
    bool criteriosRecortados = false;
    // How the benefit number is matched: anywhere, or from its start.
    CriterioBusqueda::Tipo coincidenciaBeneficio = CriterioBusqueda::Contiene;
    // Buscar enables Editar and Eliminar before the rights govern them.
    bool buscarHabilitaEdicion = false;
};

// The search settings every stay kind shares, for the stays of its table:
// key c_internacion; fixed values provider and point of care; the latest
// admission first, along the search index; re-read at hand-off by
// key. The kind adds captions, widths, tables and columns.
ConfigBusqueda ConfigBusquedaEstadia(const QString &tabla, const QString &objeto);

// A stay's stored row with its beneficiary's person data, read to fill a stay
// window; the connection it was read on stays open with it.
class EstadiaLeida {
public:
    // False when it could not be read (reported) or is no longer stored.
    bool Leer(const QString &cadena, const QString &tabla, const QString &objeto, qint64 internacion);
    Valor v(const char *campo) const;
    // The field's text; empty for a null.
    QString texto(const char *campo) const;
    // A stored date into a masked box: an empty box for a null or invalid one.
    void Fecha(CajaMascara *caja, const char *campo) const;
    // A stored hour's text: "00:00" for a null.
    QString Hora(const char *campo) const;
    // The stay's columns as read, for the window to keep.
    RegistroLeido Leido(const QStringList &columnas) const;

private:
    std::unique_ptr<Conexion> m_con;
    Prestacion m_p;
};

// Reads the stay for its window, on the window's connection (else the
// configured one), and gives the window the stay's person.
template <class Registro>
bool LeerEstadiaPara(EstadiaLeida &e, Registro &f, const QString &tabla, const QString &objeto, qint64 internacion)
{
    if (!e.Leer(f.strConexion.isEmpty() ? CadenaConexion() : f.strConexion, tabla, objeto, internacion))
        return false;
    f.intCodPersona = e.v("a_persona").Entero();
    f.leido = e.Leido(f.ColumnasLeidas());
    return true;
}

// The stored stay's beneficiary into its stay window. With vaciarListas the
// sex and document-type lists are emptied first, so that a value not listed
// shows none rather than the previous stay's.
template <class Registro>
void CopiarAfiliadoEstadia(Registro &f, const EstadiaLeida &e, bool vaciarListas)
{
    f.cboBeneficio->setText(e.texto("id_beneficio"));
    f.TxtParentesco->setText(e.texto("id_parentesco"));
    if (vaciarListas)
        f.cboSexo->setListIndex(-1);
    ElegirTexto(f.cboSexo, e.texto("sexo").trimmed());
    e.Fecha(f.TxtFechaAlt, "fecha_nacimiento");
    f.CboApeNom->setText(e.texto("apellido_nombre"));
    if (vaciarListas)
        f.cboTipoDoc->setListIndex(-1);
    ElegirTexto(f.cboTipoDoc, e.texto("id_tipo_documento").trimmed());
    f.txtNroDoc->setText(e.texto("nro_documento"));
}

template <class Registro, class CajaFecha>
class BusquedaEstadia : public VentanaMdi {
    static_assert(std::is_same_v<CajaFecha, CajaTexto> || std::is_same_v<CajaFecha, CajaMascara>);

public:
    explicit BusquedaEstadia(AjustesBusquedaEstadia ajustes);

    QString strConexion;
    QString NombreObjeto;
    int intCodFuncion = 0;
    QString strAcciones;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    CajaTexto *TxtBeneficio, *TxtParentesco, *TxtApeNom, *TxtNroDoc;
    Combo *CboTipoDoc;
    QCheckBox *chkSinEgreso;
    CajaFecha *TxtFdesde, *TxtFhasta, *txtFechaEDesde, *txtFechaEHasta;
    QToolButton *ImageFechaAfi, *Image3, *Image1, *Image2, *BorrarFormulario;
    Grilla *FlgInternacion;
    QLabel *Label3;
    QPushButton *cmdBuscar, *CmdLimpiar = nullptr, *cmdConsultar, *cmdEditar, *cmdEliminar, *cmdCerrar;

    bool ConstruirComboTipoDoc() { return CargarTiposDocumentoPorCodigo(CboTipoDoc); }
    // The search (Buscar, or a document type chosen by the user).
    void Buscar();
    void Borrar();

    enum class Entrega { Consultar, Editar, Eliminar };
    // Hands the selected stay over; false when nothing was handed.
    bool Entregar(Entrega como);

    const BusquedaServicio &busqueda() const { return m_busqueda; }

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override { HabilitarRegistroAbierto<Registro>(true); }

    // The kind's hand-over: fills the stay window from the stored stay (false:
    // no longer stored, nothing copied), then readies it for the chosen use
    // once its strAccion is set.
    virtual bool CargarRegistro(Registro &f, qint64 internacion) = 0;
    virtual void PrepararEntrega(Registro &f, Entrega como) = 0;

    const AjustesBusquedaEstadia m_ajustes;

private:
    QList<QPushButton *> BotonesConPermiso() const;
    QVariant Recortado(const CajaTexto *caja) const;
    void LeerPermisos();
    // The admission and discharge ranges, side by side or one under the
    // other, and where "Sin Egreso" goes when the name is short of room.
    QGridLayout *DisponerFechas(QGridLayout *ga);

    BusquedaServicio m_busqueda;
};

template <class Registro, class CajaFecha>
QGridLayout *BusquedaEstadia<Registro, CajaFecha>::DisponerFechas(QGridLayout *ga)
{
    auto rango = [this](const QString &titulo, CajaFecha *desde, QToolButton *i1, CajaFecha *hasta, QToolButton *i2) {
        auto *g = new QGroupBox(titulo, this);
        auto *l = new QHBoxLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Desde:")));
        l->addWidget(desde);
        l->addWidget(i1);
        l->addWidget(new QLabel(QStringLiteral("Hasta:")));
        l->addWidget(hasta);
        l->addWidget(i2);
        // A date box as wide as a date: a wider frame leaves the room after them.
        AnchoDeSuValor(desde);
        AnchoDeSuValor(hasta);
        l->addStretch(1);
        return g;
    };
    // The name short of the characters it shows at the design font: "Sin
    // Egreso" under the document number, its column given to the name's row.
    OtraFormaSiLaCajaNoCabe(
        this, TxtApeNom,
        [this, ga] {
            ga->removeWidget(chkSinEgreso);
            ga->addWidget(chkSinEgreso, 2, 5);
        },
        [this, ga] {
            ga->removeWidget(chkSinEgreso);
            ga->addWidget(chkSinEgreso, 1, 6);
        });
    auto *fechas = new QGridLayout;
    fechas->addWidget(rango(QStringLiteral("Fecha Ingreso "), TxtFdesde, ImageFechaAfi, TxtFhasta, Image3), 0, 0);
    QGroupBox *egreso = rango(QStringLiteral("Fecha Egreso"), txtFechaEDesde, Image1, txtFechaEHasta, Image2);
    fechas->addWidget(egreso, 0, 1);
    // Too wide for the work area: the discharge range under the admission's.
    OtraFormaSiNoCabe(
        this, Qt::Horizontal,
        [fechas, egreso] {
            fechas->removeWidget(egreso);
            fechas->addWidget(egreso, 1, 0);
        },
        [fechas, egreso] {
            fechas->removeWidget(egreso);
            fechas->addWidget(egreso, 0, 1);
        });
    // The name short of the characters it shows at the design font: "Sin
    // Egreso" after the discharge range (beside it where the range went
    // under the admission's), its column given to the name's row.
    OtraFormaSiLaCajaNoCabe(
        this, TxtApeNom,
        [this, ga, fechas, egreso] {
            int fila = 0, columna = 0, filas = 0, columnas = 0;
            fechas->getItemPosition(fechas->indexOf(egreso), &fila, &columna, &filas, &columnas);
            ga->removeWidget(chkSinEgreso);
            fechas->addWidget(chkSinEgreso, fila, columna + 1);
        },
        [this, ga, fechas] {
            fechas->removeWidget(chkSinEgreso);
            ga->addWidget(chkSinEgreso, 1, 6);
        });
    return fechas;
}

template <class Registro, class CajaFecha>
BusquedaEstadia<Registro, CajaFecha>::BusquedaEstadia(AjustesBusquedaEstadia ajustes)
    : m_ajustes(std::move(ajustes)), m_busqueda(m_ajustes.busqueda)
{
    setObjectName(m_ajustes.nombre);
    setCaption(m_ajustes.titulo);
    setBorde(Borde::Dialogo);
    auto imagen = [this](const QString &nombre) {
        auto *i = new QToolButton(this);
        i->setObjectName(nombre);
        i->setText(QStringLiteral("…"));
        return i;
    };
    TxtBeneficio = CajaArmada(QStringLiteral("TxtBeneficio"), 12, this);
    FiltrarTecla(TxtBeneficio, kTeclaNumeros);
    TxtParentesco = CajaArmada(QStringLiteral("TxtParentesco"), m_ajustes.largoParentesco, this);
    TxtApeNom = CajaArmada(QStringLiteral("TxtApeNom"), 60, this);
    AnchoDeCajaLarga(TxtApeNom, m_ajustes.anchoNombreTwips);
    CboTipoDoc = new Combo(this);
    CboTipoDoc->setObjectName(QStringLiteral("CboTipoDoc"));
    TxtNroDoc = CajaArmada(QStringLiteral("TxtNroDoc"), 15, this);
    chkSinEgreso = new QCheckBox(QStringLiteral("Sin Egreso"), this);
    chkSinEgreso->setObjectName(QStringLiteral("chkSinEgreso"));
    chkSinEgreso->setChecked(true);
    // The date boxes; plain ones as wide as a date and the calendar button's margin.
    auto cajaFecha = [this](const QString &nombre) {
        return NuevaCajaFechaBusqueda<CajaFecha>(nombre, this, QStringLiteral("00/00/00000"));
    };
    TxtFdesde = cajaFecha(QStringLiteral("TxtFdesde"));
    TxtFhasta = cajaFecha(QStringLiteral("TxtFhasta"));
    txtFechaEDesde = cajaFecha(QStringLiteral("txtFechaEDesde"));
    txtFechaEHasta = cajaFecha(QStringLiteral("txtFechaEHasta"));
    AnchoSegunMuestra(TxtBeneficio, QStringLiteral("0000000000000"), 0);
    ImageFechaAfi = imagen(QStringLiteral("ImageFechaAfi"));
    Image3 = imagen(QStringLiteral("Image3"));
    Image1 = imagen(QStringLiteral("Image1"));
    Image2 = imagen(QStringLiteral("Image2"));
    BorrarFormulario = imagen(QStringLiteral("BorrarFormulario"));
    BorrarFormulario->setText(QStringLiteral("✚"));
    BorrarFormulario->setToolTip(QStringLiteral("Borrar Formulario"));
    // A picture, as in every other window: Tab goes from the last criterion to
    // the list, and an Enter meant for the list never wipes the search.
    BorrarFormulario->setFocusPolicy(Qt::NoFocus);
    FlgInternacion = new Grilla(this);
    FlgInternacion->setObjectName(QStringLiteral("FlgInternacion"));
    // The rows the drawn window shows stay in sight at every font size: the
    // window grows to them, and the grid takes what room the user gives it.
    FilasDeDiseno(FlgInternacion, 2400);
    setEstirable(true);
    Label3 = new QLabel(this);
    auto boton = [this](const QString &texto, const QString &nombre, const QString &tag = QString()) {
        auto *b = BotonArmado(texto, nombre, this);
        if (!tag.isEmpty())
            FijarTag(b, tag);
        return b;
    };
    cmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"), QStringLiteral("4"));
    if (m_ajustes.conBotonLimpiar)
        CmdLimpiar = boton(QStringLiteral("Li&mpiar"), QStringLiteral("CmdLimpiar"), QStringLiteral("4"));
    cmdConsultar = boton(QStringLiteral("&Consultar"), QStringLiteral("cmdConsultar"), m_ajustes.tagConsultar);
    cmdEditar = boton(QStringLiteral("&Editar"), QStringLiteral("cmdEditar"), QStringLiteral("3"));
    cmdEliminar = boton(QStringLiteral("E&liminar"), QStringLiteral("cmdEliminar"), QStringLiteral("2"));
    if (m_ajustes.eliminarDeshabilitadoAlCrear)
        cmdEliminar->setEnabled(false);
    cmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("cmdCerrar"));
    setBotonPorDefecto(cmdBuscar);

    QGroupBox *cabecera = CabeceraAsignacion(this, LblMRed, LblMPrestador, LblMBoca,
                                             {.titulo = QStringLiteral("Red/Prestador"), .columnaElastica = -1});
    auto *afiliado = new QGroupBox(QStringLiteral("Afiliado"), this);
    auto *ga = new QGridLayout(afiliado);
    ga->addWidget(new QLabel(QStringLiteral("Beneficio:")), 0, 0);
    ga->addWidget(TxtBeneficio, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Parentesco:")), 0, 2);
    ga->addWidget(TxtParentesco, 0, 3);
    ga->addWidget(new QLabel(m_ajustes.rotuloTipoDoc), 0, 4);
    ga->addWidget(CboTipoDoc, 0, 5);
    ga->addWidget(new QLabel(QStringLiteral("Apellido y Nombre:")), 1, 0);
    ga->addWidget(TxtApeNom, 1, 1, 1, 3);
    ga->addWidget(new QLabel(m_ajustes.rotuloNroDoc), 1, 4);
    ga->addWidget(TxtNroDoc, 1, 5);
    ga->addWidget(chkSinEgreso, 1, 6);
    TabPorFilas(ga);
    QGridLayout *fechas = DisponerFechas(ga);
    auto *lista = new QGroupBox(QStringLiteral(" Internaciones "), this);
    auto *ll = new QVBoxLayout(lista);
    ll->addWidget(FlgInternacion, 1);
    ll->addWidget(Label3);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {cmdBuscar, CmdLimpiar, cmdConsultar, cmdEditar, cmdEliminar, cmdCerrar})
        if (b)
            botones->addWidget(b);
    botones->addStretch(1);
    botones->addWidget(BorrarFormulario);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(cabecera);
    capa->addWidget(afiliado);
    capa->addLayout(fechas);
    capa->addWidget(lista, 1);
    capa->addLayout(botones);
    // Beside the buttons, before the room that keeps the eraser apart.
    CuentaJuntoABotonesSiNoCabe(this, Label3, ll, botones, botones->count() - 2);

    connect(ImageFechaAfi, &QToolButton::clicked, this, [this] { ElegirFechaBusqueda(TxtFdesde); });
    connect(Image3, &QToolButton::clicked, this, [this] { ElegirFechaBusqueda(TxtFhasta); });
    connect(Image1, &QToolButton::clicked, this, [this] { ElegirFechaBusqueda(txtFechaEDesde); });
    connect(Image2, &QToolButton::clicked, this, [this] { ElegirFechaBusqueda(txtFechaEHasta); });
    BotonDeCampo(ImageFechaAfi, {TxtFdesde});
    BotonDeCampo(Image3, {TxtFhasta});
    BotonDeCampo(Image1, {txtFechaEDesde});
    BotonDeCampo(Image2, {txtFechaEHasta});
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { Buscar(); });
    // Only a type the user chooses searches; emptying the list in code does not.
    connect(CboTipoDoc, &QComboBox::activated, this, [this] { Buscar(); });
    if (CmdLimpiar)
        connect(CmdLimpiar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(BorrarFormulario, &QToolButton::clicked, this, [this] { Borrar(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Consultar); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Editar); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Eliminar); });
    // A row opens for editing, or for viewing where the grant allows no edit.
    this->setAbrirFila(FlgInternacion, {cmdEditar, cmdConsultar});
    connect(cmdCerrar, &QPushButton::clicked, this, [this] {
        if (m_ajustes.cerrarLimpia) {
            Borrar();
            FlgInternacion->Clear();
            chkSinEgreso->setChecked(false);
        }
        Unload();
    });
    connect(FlgInternacion, &Grilla::SelChange, this, [this] {
        if (FlgInternacion->RowSel() != FlgInternacion->Row())
            FlgInternacion->setRowSel(FlgInternacion->Row());
    });
}

template <class Registro, class CajaFecha>
QList<QPushButton *> BusquedaEstadia<Registro, CajaFecha>::BotonesConPermiso() const
{
    QList<QPushButton *> r{cmdBuscar};
    if (CmdLimpiar)
        r << CmdLimpiar;
    if (!m_ajustes.tagConsultar.isEmpty())
        r << cmdConsultar;
    return r << cmdEditar << cmdEliminar;
}

template <class Registro, class CajaFecha>
void BusquedaEstadia<Registro, CajaFecha>::LeerPermisos()
{
    intCodFuncion = m_ajustes.funcion;
    strAcciones = CargarPermisos(this, m_ajustes.funcion, strConexion);
}

template <class Registro, class CajaFecha>
void BusquedaEstadia<Registro, CajaFecha>::AlCargar()
{
    NombreObjeto = m_ajustes.nombre;
    HabilitarRegistroAbierto<Registro>(false);
    // Its short boxes keep their longest values' room in the layout.
    AnchosSegunValores(this);
    Centrar(m_ajustes.anchoTwips, m_ajustes.altoTwips, 420 + 420 + 320);
    // Rights fail closed: nothing tagged works until they are read and applied.
    for (QPushButton *b : BotonesConPermiso())
        b->setEnabled(false);
    PasoVentana(
        this,
        [this] {
            strConexion = CadenaConexion();
            Borrar();
            if (m_ajustes.permisosPrimero) {
                LeerPermisos();
                if (strAcciones.isEmpty())
                    return;
            }
            MostrarAsignacion(LblMRed, LblMPrestador, LblMBoca);
            if (!ConstruirComboTipoDoc())
                return;
            chkSinEgreso->setChecked(false);
            if (!m_ajustes.permisosPrimero)
                LeerPermisos();
        },
        m_ajustes.nombre);
    // Measured with the lists and the assignment filled in; again once shown.
    if (!Cerrada())
        FechasAbajoSiNoCabe(this, m_ajustes.anchoTwips, m_ajustes.altoTwips, false);
}

template <class Registro, class CajaFecha>
void BusquedaEstadia<Registro, CajaFecha>::AlActivar()
{
    // Measured once shown, with the list and the assignment filled in.
    FechasAbajoSiNoCabe(this, m_ajustes.anchoTwips, m_ajustes.altoTwips, true);
}

template <class Registro, class CajaFecha>
void BusquedaEstadia<Registro, CajaFecha>::Borrar()
{
    for (CajaTexto *c : {TxtBeneficio, TxtParentesco, TxtApeNom, TxtNroDoc})
        c->setText(QString());
    for (CajaFecha *c : {TxtFdesde, TxtFhasta, txtFechaEDesde, txtFechaEHasta})
        LimpiarFecha(c);
    CboTipoDoc->setListIndex(-1);
    if (m_ajustes.titulosVacios.isEmpty())
        ArmarEncabezadoGrilla(m_busqueda.config().titulos, m_busqueda.config().anchos, FlgInternacion);
    else
        ArmarEncabezadoGrilla(m_ajustes.titulosVacios, m_ajustes.anchosVacios, FlgInternacion);
    if (!m_ajustes.cantidadVacia.isNull())
        Label3->setText(m_ajustes.cantidadVacia);
}

template <class Registro, class CajaFecha>
QVariant BusquedaEstadia<Registro, CajaFecha>::Recortado(const CajaTexto *caja) const
{
    const QString t = caja->Text().trimmed();
    if (t.isEmpty())
        return QVariant();
    return m_ajustes.criteriosRecortados ? QVariant(t) : QVariant(caja->Text());
}

template <class Registro, class CajaFecha>
void BusquedaEstadia<Registro, CajaFecha>::Buscar()
{
    PasoVentana(
        this,
        [this] {
            NombreObjeto = m_ajustes.nombre;
            if (!FechasBusquedaValidas({TxtFdesde, TxtFhasta, txtFechaEDesde, txtFechaEHasta}))
                return;
            using C = CriterioBusqueda;
            // Untrimmed, the document number counts even when it is only blanks.
            const QVariant documento = m_ajustes.criteriosRecortados ? Recortado(TxtNroDoc)
                                       : TxtNroDoc->Text().isEmpty() ? QVariant()
                                                                     : QVariant(TxtNroDoc->Text());
            const QString tipo = CboTipoDoc->Text().trimmed();
            const QList<C> criterios{
                {C::Igual, QStringLiteral("I.id_red"), RedCriterio(Valores().strRedActual)},
                {C::Desde, QStringLiteral("I.f_fecha_ingreso"), FechaCriterio(TxtFdesde)},
                {C::Hasta, QStringLiteral("I.f_fecha_ingreso"), FechaCriterio(TxtFhasta)},
                {C::Desde, QStringLiteral("I.f_fecha_egreso"), FechaCriterio(txtFechaEDesde)},
                {C::Hasta, QStringLiteral("I.f_fecha_egreso"), FechaCriterio(txtFechaEHasta)},
                {C::Contiene, QStringLiteral("PE.apellido_nombre"), Recortado(TxtApeNom)},
                {m_ajustes.criteriosRecortados ? C::Igual : C::Contiene, QStringLiteral("PE.nro_documento"), documento},
                {C::Igual, QStringLiteral("PE.id_tipo_documento"), tipo.isEmpty() ? QVariant() : QVariant(tipo)},
                {.tipo = m_ajustes.coincidenciaBeneficio,
                 .columna = QStringLiteral("I.id_beneficio"),
                 .valor = Recortado(TxtBeneficio),
                 .largo = 12},
                {C::Igual, QStringLiteral("I.id_parentesco"), Recortado(TxtParentesco)},
                {C::Igual, QStringLiteral("isnull(I.f_fecha_egreso)"),
                 chkSinEgreso->isChecked() ? QVariant(1) : QVariant()},
            };
            if (m_ajustes.buscarHabilitaEdicion) {
                cmdEditar->setEnabled(true);
                cmdEliminar->setEnabled(true);
            }
            const bool ok = m_busqueda.Buscar(strConexion, FlgInternacion,
                                              {Valores().strPrestadorActual, Valores().strBocaActual}, criterios);
            // The rights govern the tagged buttons after every search, failed or not.
            AplicarPermisos(this, strAcciones);
            if (ok)
                m_busqueda.Contar([this](qint64 n) { Label3->setText(m_ajustes.cantidad + QString::number(n)); });
        },
        m_ajustes.nombre);
}

template <class Registro, class CajaFecha>
bool BusquedaEstadia<Registro, CajaFecha>::Entregar(Entrega como)
{
    bool entregado = false;
    PasoVentana(
        this,
        [&] {
            QPushButton *boton = como == Entrega::Consultar ? cmdConsultar
                                 : como == Entrega::Editar  ? cmdEditar
                                                            : cmdEliminar;
            const auto fila = m_busqueda.FilaParaEntregar(
                strConexion, FlgInternacion, boton, [this] { Buscar(); }, true);
            if (!fila)
                return;
            const qint64 internacion = m_busqueda.ClaveFila(*fila).value(0).toLongLong();
            DescartarRegistroAbierto<Registro>();
            auto &f = Formulario<Registro>();
            f.intCodInternacion = internacion;
            if (!f.Cargar())
                return;
            if (!CargarRegistro(f, internacion)) {
                f.intCodInternacion = 0;
                f.Unload();
                MsgBox(m_busqueda.config().mensajeDesaparecida, vbOKOnly | vbInformation);
                Buscar();
                return;
            }
            f.strAccion = como == Entrega::Consultar ? QStringLiteral("Consultar")
                          : como == Entrega::Editar  ? QStringLiteral("Editar")
                                                     : QStringLiteral("Eliminar");
            PrepararEntrega(f, como);
            f.setEnabled(true);
            Unload();
            f.Show();
            entregado = true;
        },
        m_ajustes.nombre);
    return entregado;
}

} // namespace vrd

#pragma once
// The episode search shared by the ambulatory visit and the psychiatric
// outpatient episode: the active episodes of the current provider and point
// of care (and network, when one is assigned), narrowed by professional,
// beneficiary data and ranges of dates; hands the chosen episode to the
// kind's episode window to view, edit or delete, or opens that window empty.
// Only the episode window's Buscar opens it, and that window stays disabled
// while it is open.
//
// Each kind is a thin subclass that gives its settings (AjustesBusquedaEpisodio)
// and what of its hand-over is its own: the lists and grids the episode window
// fills, the detail buttons it frees or holds, and how a grid row is copied
// into it. The date boxes' type is the kind's too: plain boxes that only the
// calendar writes (CajaTexto), or masked boxes the clerk types into
// (CajaMascara), checked before every search.

#include "beneficiaries/bloqueafiliado.h"
#include "core/config.h"
#include "core/mensajes.h"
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
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanamdi.h"
#include "core/valores.h"
#include "security/permisos.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/busquedaservicio.h"
#include "services/shared/fechasbusqueda.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <type_traits>

namespace vrd {

// What one kind's episode search makes its own.
struct AjustesBusquedaEpisodio {
    QString nombre;  // the window's name: registry, error log, rights
    int funcion = 0; // the rights' function code
    QString titulo;
    ConfigBusqueda busqueda;
    int largoParentesco = 4;
    // The relationship and document number boxes take digits only.
    bool parentescoYDocumentoNumericos = false;
    // Besides the attention (or start) range, the range of the episode's end:
    // four dates on a row of their own instead of two beside the name.
    bool rangoFinalizacion = false;
    QString nombreFechaHasta = QStringLiteral("TxtFhasta");
    // The count under the grid before any search (empty: none).
    QString cantidadInicial;
    // The button that clears the criteria: caption, name and rights tag (empty: none).
    QString textoLimpiar = QStringLiteral("L&impiar");
    QString nombreLimpiar = QStringLiteral("CmdLimpiar");
    QString tagLimpiar;
    // Escape closes the window; otherwise it clears the criteria.
    bool escapeCierra = false;
    // Choosing a day in a calendar searches at once (whether a day was chosen or not).
    bool calendarioBusca = false;
    // The empty grid's header when the window opens and after Limpiar; empty:
    // the search's own.
    QString titulosApertura, anchosApertura, titulosLimpiar, anchosLimpiar;
    // The count under the grid: the prefix the number follows; and what
    // Limpiar shows there (null: Limpiar leaves the count as it was).
    QString cantidad;
    QString cantidadVacia;
    // The alias whose benefit number and relationship columns the criteria
    // match: the beneficiary's ("AF") or the episode's own ("AM").
    QString tablaBeneficio = QStringLiteral("AF");
    // Viewing or deleting hands over the beneficiary's keys too, not only the
    // episode's.
    bool lecturaConClavesAfiliado = false;
    int anchoTwips = 0;
    int altoTwips = 0;
    // The name box's width as the window draws it at the design font: it
    // shows as many characters at any font (AnchoDeCajaLarga).
    int anchoNombreTwips = 0;
};

// The result grid's height in the drawn window, in twips.
inline constexpr int kAltoGrillaBusquedaEpisodio = 2970;

template <class Registro, class CajaFecha>
class BusquedaEpisodio : public VentanaMdi {
    static_assert(std::is_same_v<CajaFecha, CajaTexto> || std::is_same_v<CajaFecha, CajaMascara>);

public:
    explicit BusquedaEpisodio(AjustesBusquedaEpisodio ajustes);

    QString strConexion;
    QString NombreObjeto;
    int intCodFuncion = 0;
    QString strAcciones;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    Combo *CboProfesional;
    CajaTexto *TxtBeneficio, *TxtParentesco, *TxtNroDoc, *TxtApeNom;
    // The end range's boxes and their calendars only with rangoFinalizacion.
    CajaFecha *TxtFdesde, *TxtFhasta, *txtFechaEDesde = nullptr, *txtFechaEHasta = nullptr;
    Combo *CboTipoDoc;
    QToolButton *ImageFechaAfi, *Image3 = nullptr, *Image1, *Image2 = nullptr;
    Grilla *FlgAmbulatorio;
    QLabel *Label3;
    QPushButton *cmdBuscar, *CmdLimpiar, *cmdNuevo, *CmdConsultar, *cmdEditar, *cmdEliminar, *CmdCerrar;

    void ConstruirGrillaAmbulatorio();
    bool ConstruirComboProfesional();
    bool ConstruirComboTipoDoc() { return CargarTiposDocumentoPorCodigo(CboTipoDoc); }
    void LimpiarControles();

    enum class Entrega { Consultar, Editar, Eliminar };
    // Hands the selected row over; false when nothing was handed.
    bool Entregar(Entrega como);
    void Nuevo();

    const BusquedaServicio &busqueda() const { return m_busqueda; }

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override { HabilitarRegistroAbierto<Registro>(true); }

    // The kind's part of a hand-over. The detail buttons the episode window
    // frees for editing (before its lists are filled) or holds for viewing
    // and deleting (after); the lists and grids it fills once loaded; how
    // the chosen grid row is copied into it.
    virtual QList<QPushButton *> BotonesDetalle(Registro &f, Entrega como) const = 0;
    virtual void ArmarRegistro(Registro &f, Entrega como) = 0;
    virtual void CopiarFila(Registro &f, int fila, Entrega como) = 0;

    const AjustesBusquedaEpisodio m_ajustes;
    BusquedaServicio m_busqueda;

private:
    void ClavesAfiliado(Registro &f, const QVariantList &clave) const;
    void Encabezado(const QString &titulos, const QString &anchos);
    // The date ranges in the affiliate frame, on a row of their own when the
    // window also finds the end of a stay; under the name when too wide.
    void DisponerFechas(QGridLayout *ga);
};

template <class Registro, class CajaFecha>
void BusquedaEpisodio<Registro, CajaFecha>::DisponerFechas(QGridLayout *ga)
{
    if (m_ajustes.rangoFinalizacion) {
        auto *fechas = new QHBoxLayout;
        const std::pair<QString, std::pair<CajaFecha *, QToolButton *>> cajas[] = {
            {QStringLiteral("Ingreso Desde:"), {TxtFdesde, ImageFechaAfi}},
            {QStringLiteral("Hasta:"), {TxtFhasta, Image3}},
            {QStringLiteral("Finalizacion Desde:"), {txtFechaEDesde, Image1}},
            {QStringLiteral("Hasta:"), {txtFechaEHasta, Image2}}};
        QList<QLabel *> rotulos;
        for (const auto &[texto, par] : cajas) {
            rotulos << new QLabel(texto);
            fechas->addWidget(rotulos.last());
            fechas->addWidget(par.first);
            fechas->addWidget(par.second);
        }
        fechas->addStretch(1);
        ga->addLayout(fechas, 2, 0, 1, 8);
        // Too wide for the work area: the end range on a row of its own.
        OtraFormaSiNoCabe(
            this, Qt::Horizontal,
            [this, ga, rotulos] {
                PasarAFila(ga, 3, {rotulos[2], txtFechaEDesde, Image1, rotulos[3], txtFechaEHasta, Image2});
            },
            [this, ga, fechas, rotulos] {
                SacarDeFila(ga, {rotulos[2], txtFechaEDesde, Image1, rotulos[3], txtFechaEHasta, Image2});
                // Back after the admission range, before the row's stretch.
                int i = fechas->count() - 1;
                for (QWidget *w : {static_cast<QWidget *>(rotulos[2]), static_cast<QWidget *>(txtFechaEDesde),
                                   static_cast<QWidget *>(Image1), static_cast<QWidget *>(rotulos[3]),
                                   static_cast<QWidget *>(txtFechaEHasta), static_cast<QWidget *>(Image2)})
                    fechas->insertWidget(i++, w);
            });
    } else {
        auto *rotuloDesde = new QLabel(QStringLiteral("Fecha desde:"));
        ga->addWidget(rotuloDesde, 1, 4);
        auto *desde = new QHBoxLayout;
        desde->addWidget(TxtFdesde);
        desde->addWidget(ImageFechaAfi);
        ga->addLayout(desde, 1, 5);
        auto *rotuloHasta = new QLabel(QStringLiteral("Fecha hasta:"));
        ga->addWidget(rotuloHasta, 1, 6);
        auto *hasta = new QHBoxLayout;
        hasta->addWidget(TxtFhasta);
        hasta->addWidget(Image1);
        ga->addLayout(hasta, 1, 7);
        // Too wide for the work area: the dates under the name.
        OtraFormaSiNoCabe(
            this, Qt::Horizontal,
            [ga, rotuloDesde, desde, rotuloHasta, hasta] {
                PasarAFila(ga, 2, {rotuloDesde, desde, rotuloHasta, hasta});
            },
            [ga, rotuloDesde, desde, rotuloHasta, hasta] {
                SacarDeFila(ga, {rotuloDesde, desde, rotuloHasta, hasta});
                ga->addWidget(rotuloDesde, 1, 4);
                ga->addLayout(desde, 1, 5);
                ga->addWidget(rotuloHasta, 1, 6);
                ga->addLayout(hasta, 1, 7);
            });
    }
}

template <class Registro, class CajaFecha>
BusquedaEpisodio<Registro, CajaFecha>::BusquedaEpisodio(AjustesBusquedaEpisodio ajustes)
    : m_ajustes(std::move(ajustes)), m_busqueda(m_ajustes.busqueda)
{
    setObjectName(m_ajustes.nombre);
    setCaption(m_ajustes.titulo);
    CboProfesional = new Combo(this);
    CboProfesional->setObjectName(QStringLiteral("CboProfesional"));
    CboProfesional->setMinimumWidth(Px(3000));
    TxtBeneficio = CajaArmada(QStringLiteral("TxtBeneficio"), 12, this);
    FiltrarTecla(TxtBeneficio, kTeclaNumeros);
    TxtParentesco = CajaArmada(QStringLiteral("TxtParentesco"), m_ajustes.largoParentesco, this);
    if (m_ajustes.parentescoYDocumentoNumericos)
        FiltrarTecla(TxtParentesco, kTeclaNumeros);
    CboTipoDoc = new Combo(this);
    CboTipoDoc->setObjectName(QStringLiteral("CboTipoDoc"));
    TxtNroDoc = CajaArmada(QStringLiteral("TxtNroDoc"), 15, this);
    if (m_ajustes.parentescoYDocumentoNumericos)
        FiltrarTecla(TxtNroDoc, kTeclaNumeros);
    TxtApeNom = CajaArmada(QStringLiteral("TxtApeNom"), 60, this);
    FiltrarTecla(TxtApeNom, kTeclaAlfanumerica);
    AnchoDeCajaLarga(TxtApeNom, m_ajustes.anchoNombreTwips);
    // The date boxes; plain ones as wide as a date and the calendar button's margin.
    auto cajaFecha = [this](const QString &nombre) {
        return NuevaCajaFechaBusqueda<CajaFecha>(nombre, this, QStringLiteral("000000000000"));
    };
    TxtFdesde = cajaFecha(QStringLiteral("TxtFdesde"));
    TxtFhasta = cajaFecha(m_ajustes.nombreFechaHasta);
    if (m_ajustes.rangoFinalizacion) {
        txtFechaEDesde = cajaFecha(QStringLiteral("txtFechaEDesde"));
        txtFechaEHasta = cajaFecha(QStringLiteral("txtFechaEHasta"));
    }
    AnchoSegunMuestra(TxtBeneficio, QStringLiteral("000000000000"), Px(120));
    auto calendario = [this](const QString &nombre) {
        auto *b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setText(QStringLiteral("…"));
        return b;
    };
    ImageFechaAfi = calendario(QStringLiteral("ImageFechaAfi"));
    if (m_ajustes.rangoFinalizacion) {
        Image3 = calendario(QStringLiteral("Image3"));
        Image1 = calendario(QStringLiteral("Image1"));
        Image2 = calendario(QStringLiteral("Image2"));
    } else {
        Image1 = calendario(QStringLiteral("Image1"));
    }
    QToolButton *imagenHasta = m_ajustes.rangoFinalizacion ? Image3 : Image1;
    FlgAmbulatorio = new Grilla(this);
    FlgAmbulatorio->setObjectName(QStringLiteral("FlgAmbulatorio"));
    // The rows the drawn window shows stay in sight at every font size: the
    // window grows to them, and the grid takes what room the user gives it.
    FilasDeDiseno(FlgAmbulatorio, kAltoGrillaBusquedaEpisodio);
    setEstirable(true);
    Label3 = new QLabel(m_ajustes.cantidadInicial, this);
    auto boton = [this](const QString &texto, const QString &nombre, const QString &tag = QString()) {
        auto *b = BotonArmado(texto, nombre, this);
        if (!tag.isEmpty())
            FijarTag(b, tag);
        return b;
    };
    cmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"), QStringLiteral("4"));
    CmdLimpiar = boton(m_ajustes.textoLimpiar, m_ajustes.nombreLimpiar, m_ajustes.tagLimpiar);
    cmdNuevo = boton(QStringLiteral("&Nuevo"), QStringLiteral("cmdNuevo"), QStringLiteral("1"));
    CmdConsultar = boton(QStringLiteral("Consultar"), QStringLiteral("CmdConsultar"));
    cmdEditar = boton(QStringLiteral("&Editar"), QStringLiteral("cmdEditar"), QStringLiteral("3"));
    cmdEliminar = boton(QStringLiteral("E&liminar"), QStringLiteral("cmdEliminar"), QStringLiteral("2"));
    cmdEliminar->setEnabled(false);
    CmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("CmdCerrar"));
    setBotonPorDefecto(cmdBuscar);
    setBotonCancelar(m_ajustes.escapeCierra ? CmdCerrar : CmdLimpiar);

    QGroupBox *cabecera = CabeceraAsignacion(
        this, LblMRed, LblMPrestador, LblMBoca,
        {.titulo = QStringLiteral("Red/Prestador"), .bocaEnSegundaFila = true, .columnaElastica = -1});
    auto *gc = static_cast<QGridLayout *>(cabecera->layout());
    gc->addWidget(new QLabel(QStringLiteral("Profesional:")), 1, 2);
    gc->addWidget(CboProfesional, 1, 3);
    auto *afiliado = new QGroupBox(QStringLiteral("Afiliado"), this);
    // With the dates on a row of their own, the name has its row to itself.
    auto *ga = FilasAfiliadoBusqueda(afiliado, TxtBeneficio, TxtParentesco, CboTipoDoc, TxtNroDoc, TxtApeNom,
                                     m_ajustes.rangoFinalizacion ? 7 : 3);
    DisponerFechas(ga);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {cmdBuscar, CmdLimpiar, cmdNuevo, CmdConsultar, cmdEditar, cmdEliminar, CmdCerrar})
        botones->addWidget(b);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(cabecera);
    capa->addWidget(afiliado);
    capa->addWidget(FlgAmbulatorio, 1);
    capa->addWidget(Label3);
    capa->addLayout(botones);
    CuentaJuntoABotonesSiNoCabe(this, Label3, capa, botones);

    for (auto [imagen, caja] : {std::pair{ImageFechaAfi, TxtFdesde}, std::pair{imagenHasta, TxtFhasta},
                                std::pair{Image1, txtFechaEDesde}, std::pair{Image2, txtFechaEHasta}}) {
        if (!imagen || !caja)
            continue;
        connect(imagen, &QToolButton::clicked, this, [this, caja] {
            ElegirFechaBusqueda(caja);
            if (m_ajustes.calendarioBusca)
                ConstruirGrillaAmbulatorio();
        });
        BotonDeCampo(imagen, {caja});
    }
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { ConstruirGrillaAmbulatorio(); });
    connect(CmdLimpiar, &QPushButton::clicked, this, [this] {
        LimpiarControles();
        Encabezado(m_ajustes.titulosLimpiar, m_ajustes.anchosLimpiar);
    });
    connect(cmdNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Consultar); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Editar); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Eliminar); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    // A row opens for editing, or for viewing where the grant allows no edit.
    this->setAbrirFila(FlgAmbulatorio, {cmdEditar, CmdConsultar});
}

template <class Registro, class CajaFecha>
void BusquedaEpisodio<Registro, CajaFecha>::Encabezado(const QString &titulos, const QString &anchos)
{
    if (titulos.isEmpty())
        ArmarEncabezadoGrilla(m_busqueda.config().titulos, m_busqueda.config().anchos, FlgAmbulatorio);
    else
        ArmarEncabezadoGrilla(titulos, anchos, FlgAmbulatorio);
}

template <class Registro, class CajaFecha>
void BusquedaEpisodio<Registro, CajaFecha>::AlCargar()
{
    NombreObjeto = m_ajustes.nombre;
    HabilitarRegistroAbierto<Registro>(false);
    // Its short boxes keep their longest values' room in the layout.
    AnchosSegunValores(this);
    Centrar(m_ajustes.anchoTwips, m_ajustes.altoTwips, 420 + 420 + 320);
    PasoVentana(
        this,
        [this] {
            strConexion = CadenaConexion();
            intCodFuncion = m_ajustes.funcion;
            strAcciones = CargarPermisos(this, m_ajustes.funcion, strConexion);
            if (strAcciones.isEmpty())
                return;
            MostrarAsignacion(LblMRed, LblMPrestador, LblMBoca);
            if (!ConstruirComboProfesional() || !ConstruirComboTipoDoc())
                return;
            Encabezado(m_ajustes.titulosApertura, m_ajustes.anchosApertura);
        },
        m_ajustes.nombre);
    // Measured with the lists and the assignment filled in; again once shown.
    if (!Cerrada())
        FechasAbajoSiNoCabe(this, m_ajustes.anchoTwips, m_ajustes.altoTwips, false);
}

template <class Registro, class CajaFecha>
void BusquedaEpisodio<Registro, CajaFecha>::AlActivar()
{
    // Measured once shown, with the lists and the assignment filled in.
    FechasAbajoSiNoCabe(this, m_ajustes.anchoTwips, m_ajustes.altoTwips, true);
}

template <class Registro, class CajaFecha>
bool BusquedaEpisodio<Registro, CajaFecha>::ConstruirComboProfesional()
{
    // The record window may stay on a stored episode without an assignment
    // ("_"), and its Buscar opens this window: no provider lists no one.
    if (Valores().strPrestadorActual == QLatin1String("_") || Valores().strPrestadorActual.isEmpty()) {
        CboProfesional->Clear();
        return true;
    }
    return CargarComboProfesionales(CboProfesional);
}

template <class Registro, class CajaFecha>
void BusquedaEpisodio<Registro, CajaFecha>::LimpiarControles()
{
    for (CajaTexto *c : {TxtBeneficio, TxtParentesco, TxtNroDoc, TxtApeNom})
        c->setText(QString());
    for (CajaFecha *c : {TxtFdesde, TxtFhasta, txtFechaEDesde, txtFechaEHasta})
        if (c)
            LimpiarFecha(c);
    CboProfesional->setListIndex(-1);
    CboTipoDoc->setListIndex(-1);
    if (!m_ajustes.cantidadVacia.isNull())
        Label3->setText(m_ajustes.cantidadVacia);
}

template <class Registro, class CajaFecha>
void BusquedaEpisodio<Registro, CajaFecha>::ConstruirGrillaAmbulatorio()
{
    PasoVentana(
        this,
        [this] {
            if (!FechasBusquedaValidas({TxtFdesde, TxtFhasta, txtFechaEDesde, txtFechaEHasta}))
                return;
            using C = CriterioBusqueda;
            const QString &t = m_ajustes.tablaBeneficio;
            // Typed "%" and "_" act as pattern characters in these criteria.
            QList<C> criterios{
                {C::Igual, QStringLiteral("AM.id_red"), RedCriterio(Valores().strRedActual)},
                {C::Igual, QStringLiteral("AM.c_profesional"), DatoCriterio(CboProfesional)},
                {.tipo = C::Comienzo,
                 .columna = t + QStringLiteral(".id_parentesco"),
                 .valor = TxtParentesco->Text(),
                 .comodines = true,
                 .largo = 2},
                {C::Comienzo, t + QStringLiteral(".id_beneficio"), TxtBeneficio->Text(), true},
                {C::Contiene, QStringLiteral("PE.apellido_nombre"), TxtApeNom->Text(), true},
                {C::Comienzo, QStringLiteral("PE.id_tipo_documento"), CboTipoDoc->Text(), true},
                {.tipo = C::Comienzo,
                 .columna = QStringLiteral("PE.nro_documento"),
                 .valor = TxtNroDoc->Text(),
                 .comodines = true,
                 .numero = true},
                {C::Desde, QStringLiteral("AM.f_fecha_atencion"), FechaCriterio(TxtFdesde)},
                {C::Hasta, QStringLiteral("AM.f_fecha_atencion"), FechaCriterio(TxtFhasta)},
            };
            if (m_ajustes.rangoFinalizacion)
                criterios << C{C::Desde, QStringLiteral("AM.f_fecha_egreso"), FechaCriterio(txtFechaEDesde)}
                          << C{C::Hasta, QStringLiteral("AM.f_fecha_egreso"), FechaCriterio(txtFechaEHasta)};
            if (!m_busqueda.Buscar(strConexion, FlgAmbulatorio, {Valores().strPrestadorActual, Valores().strBocaActual},
                                   criterios))
                return;
            m_busqueda.Contar([this](qint64 n) { Label3->setText(m_ajustes.cantidad + QString::number(n)); });
            AplicarPermisos(this, strAcciones);
        },
        m_ajustes.nombre);
}

template <class Registro, class CajaFecha>
void BusquedaEpisodio<Registro, CajaFecha>::ClavesAfiliado(Registro &f, const QVariantList &clave) const
{
    f.IntCodBeneficio = clave.value(1).toString();
    f.strCodParentesco = clave.value(2).toString();
    f.intCodPersona = clave.value(3).toLongLong();
}

template <class Registro, class CajaFecha>
bool BusquedaEpisodio<Registro, CajaFecha>::Entregar(Entrega como)
{
    bool entregado = false;
    PasoVentana(
        this,
        [&] {
            const auto fila = m_busqueda.FilaParaEntregar(strConexion, FlgAmbulatorio, cmdEditar,
                                                          [this] { ConstruirGrillaAmbulatorio(); });
            if (!fila)
                return;
            const QVariantList clave = m_busqueda.ClaveFila(*fila);
            const qint64 ambulatorio = clave.value(0).toLongLong();
            if (como == Entrega::Editar) {
                if (auto *vieja = FormularioExistente<Registro>()) {
                    vieja->intCodAmbulatorio = 0;
                    vieja->intCodPersona = 0;
                    vieja->Unload();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                auto &f = Formulario<Registro>();
                f.intCodAmbulatorio = ambulatorio;
                ClavesAfiliado(f, clave);
                if (!f.Cargar())
                    return;
                for (QPushButton *b : BotonesDetalle(f, como))
                    b->setEnabled(true);
                ArmarRegistro(f, como);
                CargarComboProfesionales(f.cboProfesional);
                CopiarFila(f, *fila, como);
                // What an edit checks its save against.
                f.LeerRegistroMostrado();
                f.strAccion = QStringLiteral("Editar");
                f.HabilitarControles();
                DeshabilitarDatosAfiliado(&f);
                Unload();
                f.Show();
                entregado = true;
                return;
            }
            auto &f = Formulario<Registro>();
            if (!f.Cargar())
                return;
            f.intCodAmbulatorio = ambulatorio;
            if (m_ajustes.lecturaConClavesAfiliado)
                ClavesAfiliado(f, clave);
            ArmarRegistro(f, como);
            if (como == Entrega::Consultar)
                f.CmdNuevo->setEnabled(true);
            else
                f.cmdAceptar->setEnabled(true);
            for (QPushButton *b : BotonesDetalle(f, como))
                b->setEnabled(false);
            CargarComboProfesionales(f.cboProfesional);
            CopiarFila(f, *fila, como);
            f.strAccion = como == Entrega::Consultar ? QString() : QStringLiteral("Eliminar");
            f.CancelarControles();
            Unload();
            // Opened here when it was not open behind the search.
            if (!f.isVisible())
                f.Show();
            entregado = true;
        },
        m_ajustes.nombre);
    return entregado;
}

template <class Registro, class CajaFecha>
void BusquedaEpisodio<Registro, CajaFecha>::Nuevo()
{
    PasoVentana(
        this,
        [this] {
            DescartarRegistroAbierto<Registro>();
            auto &f = Formulario<Registro>();
            if (!f.Cargar())
                return;
            Unload();
            if (!f.Show())
                return;
            f.HabilitarControles();
            f.cmdAceptar->setEnabled(true);
        },
        m_ajustes.nombre);
}

} // namespace vrd

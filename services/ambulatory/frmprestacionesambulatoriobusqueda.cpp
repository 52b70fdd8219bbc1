#include "services/ambulatory/frmprestacionesambulatoriobusqueda.h"

#include "beneficiaries/bloqueafiliado.h"
#include "core/config.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/ambulatory/detallesambulatorio.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("FrmPrestacionesAmbulatorioBusqueda");
constexpr int kFuncion = funcion::PrestacionesAmbulatorias;
} // namespace

FrmPrestacionesAmbulatorioBusqueda::FrmPrestacionesAmbulatorioBusqueda()
    : m_busqueda(ConfigBusquedaAmbulatorio())
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Búsqueda de Ambulatorios"));
    auto caja = [this](const QString &nombre, int largo) {
        auto *c = new CajaTexto(this);
        c->setObjectName(nombre);
        c->setMaxLength(largo);
        return c;
    };
    LblMRed = new QLabel(this);
    LblMPrestador = new QLabel(this);
    LblMBoca = new QLabel(this);
    CboProfesional = new Combo(this);
    CboProfesional->setObjectName(QStringLiteral("CboProfesional"));
    CboProfesional->setMinimumWidth(Px(3000));
    TxtBeneficio = caja(QStringLiteral("TxtBeneficio"), 12);
    FiltrarTecla(TxtBeneficio, kTeclaNumeros);
    TxtParentesco = caja(QStringLiteral("TxtParentesco"), 4);
    CboTipoDoc = new Combo(this);
    CboTipoDoc->setObjectName(QStringLiteral("CboTipoDoc"));
    TxtNroDoc = caja(QStringLiteral("TxtNroDoc"), 15);
    TxtApeNom = caja(QStringLiteral("TxtApeNom"), 60);
    FiltrarTecla(TxtApeNom, kTeclaAlfanumerica);
    TxtFdesde = caja(QStringLiteral("TxtFdesde"), 10);
    TxtFhasta = caja(QStringLiteral("TxtFhasta"), 10);
    for (CajaTexto *c : {TxtFdesde, TxtFhasta, TxtBeneficio})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + Px(120));
    TxtFdesde->setEnabled(false);
    TxtFhasta->setEnabled(false);
    ImageFechaAfi = new QToolButton(this);
    ImageFechaAfi->setObjectName(QStringLiteral("ImageFechaAfi"));
    ImageFechaAfi->setText(QStringLiteral("…"));
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setText(QStringLiteral("…"));
    FlgAmbulatorio = new Grilla(this);
    FlgAmbulatorio->setObjectName(QStringLiteral("FlgAmbulatorio"));
    Label3 = new QLabel(this);
    auto boton = [this](const QString &texto, const QString &nombre, const QString &tag = QString()) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        if (!tag.isEmpty())
            FijarTag(b, tag);
        return b;
    };
    cmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"), QStringLiteral("4"));
    CmdLimpiar = boton(QStringLiteral("L&impiar"), QStringLiteral("CmdLimpiar"));
    cmdNuevo = boton(QStringLiteral("&Nuevo"), QStringLiteral("cmdNuevo"), QStringLiteral("1"));
    CmdConsultar = boton(QStringLiteral("Consultar"), QStringLiteral("CmdConsultar"));
    cmdEditar = boton(QStringLiteral("&Editar"), QStringLiteral("cmdEditar"), QStringLiteral("3"));
    cmdEliminar = boton(QStringLiteral("E&liminar"), QStringLiteral("cmdEliminar"), QStringLiteral("2"));
    cmdEliminar->setEnabled(false);
    CmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("CmdCerrar"));
    setBotonPorDefecto(cmdBuscar);
    setBotonCancelar(CmdLimpiar);

    auto *cabecera = new QGroupBox(QStringLiteral("Red/Prestador"), this);
    auto *gc = new QGridLayout(cabecera);
    gc->addWidget(new QLabel(QStringLiteral("Red:")), 0, 0);
    gc->addWidget(LblMRed, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Prestador:")), 0, 2);
    gc->addWidget(LblMPrestador, 0, 3);
    gc->addWidget(new QLabel(QStringLiteral("Boca de Atención:")), 1, 0);
    gc->addWidget(LblMBoca, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Profesional:")), 1, 2);
    gc->addWidget(CboProfesional, 1, 3);
    auto *afiliado = new QGroupBox(QStringLiteral("Afiliado"), this);
    auto *ga = new QGridLayout(afiliado);
    ga->addWidget(new QLabel(QStringLiteral("Beneficio:")), 0, 0);
    ga->addWidget(TxtBeneficio, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Parentesco:")), 0, 2);
    ga->addWidget(TxtParentesco, 0, 3);
    ga->addWidget(new QLabel(QStringLiteral("Tipo Doc:")), 0, 4);
    ga->addWidget(CboTipoDoc, 0, 5);
    ga->addWidget(new QLabel(QStringLiteral("Nro. Doc.:")), 0, 6);
    ga->addWidget(TxtNroDoc, 0, 7);
    ga->addWidget(new QLabel(QStringLiteral("Apellido y Nombre:")), 1, 0);
    ga->addWidget(TxtApeNom, 1, 1, 1, 3);
    ga->addWidget(new QLabel(QStringLiteral("Fecha desde:")), 1, 4);
    auto *desde = new QHBoxLayout;
    desde->addWidget(TxtFdesde);
    desde->addWidget(ImageFechaAfi);
    ga->addLayout(desde, 1, 5);
    ga->addWidget(new QLabel(QStringLiteral("Fecha hasta:")), 1, 6);
    auto *hasta = new QHBoxLayout;
    hasta->addWidget(TxtFhasta);
    hasta->addWidget(Image1);
    ga->addLayout(hasta, 1, 7);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {cmdBuscar, CmdLimpiar, cmdNuevo, CmdConsultar, cmdEditar, cmdEliminar, CmdCerrar})
        botones->addWidget(b);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(cabecera);
    capa->addWidget(afiliado);
    capa->addWidget(FlgAmbulatorio, 1);
    capa->addWidget(Label3);
    capa->addLayout(botones);

    connect(ImageFechaAfi, &QToolButton::clicked, this, [this] { ElegirFechaCaja(TxtFdesde); });
    connect(Image1, &QToolButton::clicked, this, [this] { ElegirFechaCaja(TxtFhasta); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { ConstruirGrillaAmbulatorio(); });
    connect(CmdLimpiar, &QPushButton::clicked, this, [this] {
        LimpiarControles();
        ArmarEncabezadoGrilla(m_busqueda.config().titulos, m_busqueda.config().anchos, FlgAmbulatorio);
    });
    connect(cmdNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Consultar); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Editar); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Eliminar); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmPrestacionesAmbulatorioBusqueda::AlCargar()
{
    NombreObjeto = kNombre;
    HabilitarRegistroAbierto<frmPrestacionesAmbulatorioABM>(false);
    Centrar(9825, 6760, 420 + 420 + 320);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        intCodFuncion = kFuncion;
        strAcciones = CargarPermisos(this, kFuncion, strConexion);
        if (strAcciones.isEmpty())
            return;
        LblMRed->setText(strRedTexto);
        LblMPrestador->setText(strPrestadorTexto);
        LblMBoca->setText(strBocaTexto);
        if (!ConstruirComboProfesional() || !ConstruirComboTipoDoc())
            return;
        ArmarEncabezadoGrilla(m_busqueda.config().titulos, m_busqueda.config().anchos, FlgAmbulatorio);
    }, kNombre);
}

void FrmPrestacionesAmbulatorioBusqueda::AlDescargar()
{
    HabilitarRegistroAbierto<frmPrestacionesAmbulatorioABM>(true);
}

bool FrmPrestacionesAmbulatorioBusqueda::ConstruirComboProfesional()
{
    // The record window may stay on a stored visit without an assignment
    // ("_"), and its Buscar opens this window: no provider lists no one.
    if (strPrestadorActual == QLatin1String("_") || strPrestadorActual.isEmpty()) {
        CboProfesional->Clear();
        return true;
    }
    return CargarComboProfesionales(CboProfesional);
}

bool FrmPrestacionesAmbulatorioBusqueda::ConstruirComboTipoDoc()
{
    return CargarTiposDocumentoPorCodigo(CboTipoDoc);
}

void FrmPrestacionesAmbulatorioBusqueda::LimpiarControles()
{
    for (CajaTexto *c : {TxtBeneficio, TxtParentesco, TxtNroDoc, TxtApeNom, TxtFdesde, TxtFhasta})
        c->setText(QString());
    CboProfesional->setListIndex(-1);
    CboTipoDoc->setListIndex(-1);
}

void FrmPrestacionesAmbulatorioBusqueda::ConstruirGrillaAmbulatorio()
{
    PasoVentana(this, [this] {
        using C = CriterioBusqueda;
        // Typed "%" and "_" act as pattern characters in these criteria.
        const QList<C> criterios{
            {C::Igual, QStringLiteral("AM.id_red"), RedCriterio(strRedActual)},
            {C::Igual, QStringLiteral("AM.c_profesional"), DatoCriterio(CboProfesional)},
            {C::Comienzo, QStringLiteral("AF.id_parentesco"), TxtParentesco->Text(), true},
            {C::Comienzo, QStringLiteral("AF.id_beneficio"), TxtBeneficio->Text(), true},
            {C::Contiene, QStringLiteral("PE.apellido_nombre"), TxtApeNom->Text(), true},
            {C::Comienzo, QStringLiteral("PE.id_tipo_documento"), CboTipoDoc->Text(), true},
            {C::Comienzo, QStringLiteral("PE.nro_documento"), TxtNroDoc->Text(), true},
            {C::Desde, QStringLiteral("AM.f_fecha_atencion"), FechaCriterio(TxtFdesde)},
            {C::Hasta, QStringLiteral("AM.f_fecha_atencion"), FechaCriterio(TxtFhasta)},
        };
        if (!m_busqueda.Buscar(strConexion, FlgAmbulatorio, {strPrestadorActual, strBocaActual}, criterios))
            return;
        Label3->setText(QStringLiteral("Cantidad de  Ambulatorio: ") + QString::number(FlgAmbulatorio->Rows() - 1));
        AplicarPermisos(this, strAcciones);
    }, kNombre);
}

void FrmPrestacionesAmbulatorioBusqueda::CopiarFila(frmPrestacionesAmbulatorioABM &f, int fila, Entrega como)
{
    auto celda = [&](int c) { return FlgAmbulatorio->TextMatrix(fila, c); };
    // By its code when listed: a name may belong to two professionals.
    const QVariant profesional = m_busqueda.ClaveFila(fila).value(4);
    const int indice = profesional.isNull() ? -1 : f.cboProfesional->findData(profesional.toInt());
    if (indice >= 0)
        f.cboProfesional->setListIndex(indice);
    else
        ElegirTexto(f.cboProfesional, celda(0).trimmed());
    const QString fecha = celda(1);
    if (como == Entrega::Consultar && fecha.isEmpty())
        f.TxtFechaAtencion->Limpiar();
    else
        f.TxtFechaAtencion->setText(fecha);
    ElegirTexto(f.cboModPrestacion, celda(2));
    f.txtNroOrden->setText(celda(3));
    f.cboBeneficio->setText(celda(4));
    f.TxtParentesco->setText(celda(5));
    ElegirTexto(f.cboSexo, como == Entrega::Editar ? celda(6).trimmed() : celda(6));
    if (celda(7).isEmpty())
        f.TxtFechaAlt->Limpiar();
    else
        f.TxtFechaAlt->setText(celda(7));
    f.CboApeNom->setText(celda(8));
    ElegirTexto(f.cboTipoDoc, celda(9).trimmed());
    f.txtNroDoc->setText(celda(10));
    // A changed date is checked against the stored one.
    f.FijarFechaGuardada(LeerFechaHora(fecha).date());
}

bool FrmPrestacionesAmbulatorioBusqueda::Entregar(Entrega como)
{
    bool entregado = false;
    PasoVentana(this, [&] {
        const auto fila =
            m_busqueda.FilaParaEntregar(strConexion, FlgAmbulatorio, cmdEditar, [this] { ConstruirGrillaAmbulatorio(); });
        if (!fila)
            return;
        const QVariantList clave = m_busqueda.ClaveFila(*fila);
        const qint64 ambulatorio = clave.value(0).toLongLong();
        if (como == Entrega::Editar) {
            if (auto *vieja = FormularioExistente<frmPrestacionesAmbulatorioABM>()) {
                vieja->intCodAmbulatorio = 0;
                vieja->intCodPersona = 0;
                vieja->Unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            auto &f = Formulario<frmPrestacionesAmbulatorioABM>();
            f.intCodAmbulatorio = ambulatorio;
            f.IntCodBeneficio = clave.value(1).toString();
            f.strCodParentesco = clave.value(2).toString();
            f.intCodPersona = clave.value(3).toLongLong();
            if (!f.Cargar())
                return;
            for (QPushButton *b : {f.cmdAceptar, f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol,
                                   f.cmdEditarDiagnosticos, f.cmdEditarPracReal, f.cmdEditarPracSol,
                                   f.cmdEliminarDiagnosticos, f.cmdEliminarPracReal, f.cmdEliminarSol})
                b->setEnabled(true);
            f.ConstruirGrillaDiagnostico();
            f.ConstruirGrillaPracticaR();
            f.ConstruirGrillaPracticaS();
            f.ConstruirComboTipoDoc();
            CargarComboModalidad(f.cboModPrestacion);
            CargarComboProfesionales(f.cboProfesional);
            CopiarFila(f, *fila, como);
            f.strAccion = QStringLiteral("Editar");
            f.HabilitarControles();
            DeshabilitarDatosAfiliado(&f);
            Unload();
            f.Show();
            entregado = true;
            return;
        }
        auto &f = Formulario<frmPrestacionesAmbulatorioABM>();
        if (!f.Cargar())
            return;
        f.intCodAmbulatorio = ambulatorio;
        f.ConstruirGrillaDiagnostico();
        f.ConstruirGrillaPracticaR();
        f.ConstruirGrillaPracticaS();
        if (como == Entrega::Consultar)
            f.CmdNuevo->setEnabled(true);
        else
            f.cmdAceptar->setEnabled(true);
        for (QPushButton *b : {f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol, f.cmdEditarDiagnosticos,
                               f.cmdEditarPracReal, f.cmdEditarPracSol, f.cmdEliminarDiagnosticos,
                               f.cmdEliminarPracReal, f.cmdEliminarSol})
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
    }, kNombre);
    return entregado;
}

void FrmPrestacionesAmbulatorioBusqueda::Nuevo()
{
    PasoVentana(this, [this] {
        DescartarRegistroAbierto<frmPrestacionesAmbulatorioABM>();
        auto &f = Formulario<frmPrestacionesAmbulatorioABM>();
        if (!f.Cargar())
            return;
        Unload();
        if (!f.Show())
            return;
        f.HabilitarControles();
        f.cmdAceptar->setEnabled(true);
    }, kNombre);
}

} // namespace vrd

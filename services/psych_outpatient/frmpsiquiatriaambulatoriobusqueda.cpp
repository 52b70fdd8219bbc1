#include "services/psych_outpatient/frmpsiquiatriaambulatoriobusqueda.h"

#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/traspasoafiliado.h"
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
#include "services/psych_outpatient/detallespsiambulatorio.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/grilladetalle.h"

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
const QString kNombre = QStringLiteral("FrmPsiquiatriaAmbulatorioBusqueda");
const QString kCantidadBuscada = QStringLiteral("Cantidad de Psiquiatrias Ambulatorio: ");
constexpr int kFuncion = funcion::PsiquiatriaAmbulatoria;
// The empty grid's headers before the first search and after Limpiar; rows
// are only ever shown under the search's own header.
const QString kTitulosApertura = QStringLiteral(
    "Profesional,Fecha Atención,Modalidad Prestación,Nro. Orden,Beneficio,Parentesco,Sexo,Fec. Nacimiento,"
    "Apellido y Nombre,Tipo Doc.,Nro. Documento,Fecha Finalizado,Motivo Fin,Observacion");
const QString kAnchosApertura = QStringLiteral("1200,1000,1500,800,1000,1000,500,1000,1500,800,1200,1100,2000,1600");
const QString kTitulosLimpiar = QStringLiteral(
    "Profesional,Fecha Atención,Modalidad Prestación,Nro. Orden,Tipo Atencion,Beneficio,Parentesco,Sexo,"
    "Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,Fecha Finalizado,Motivo Fin,Observacion,Activo");
const QString kAnchosLimpiar =
    QStringLiteral("1200,1000,1500,800,1000,1000,1000,500,1000,1500,800,1200,1100,2000,1600,800");
} // namespace

FrmPsiquiatriaAmbulatorioBusqueda::FrmPsiquiatriaAmbulatorioBusqueda()
    : m_busqueda(ConfigBusquedaPsiAmbulatorio())
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Búsqueda de PSIquiatria Ambulatorios"));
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
    TxtParentesco = caja(QStringLiteral("TxtParentesco"), 2);
    FiltrarTecla(TxtParentesco, kTeclaNumeros);
    CboTipoDoc = new Combo(this);
    CboTipoDoc->setObjectName(QStringLiteral("CboTipoDoc"));
    TxtNroDoc = caja(QStringLiteral("TxtNroDoc"), 15);
    FiltrarTecla(TxtNroDoc, kTeclaNumeros);
    TxtApeNom = caja(QStringLiteral("TxtApeNom"), 60);
    FiltrarTecla(TxtApeNom, kTeclaAlfanumerica);
    TxtFdesde = CajaFechaArmada(QStringLiteral("TxtFdesde"), this);
    TxtFHasta = CajaFechaArmada(QStringLiteral("TxtFHasta"), this);
    txtFechaEDesde = CajaFechaArmada(QStringLiteral("txtFechaEDesde"), this);
    txtFechaEHasta = CajaFechaArmada(QStringLiteral("txtFechaEHasta"), this);
    TxtBeneficio->setMinimumWidth(TxtBeneficio->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) +
                                  Px(120));
    auto calendario = [this](const QString &nombre) {
        auto *b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setText(QStringLiteral("…"));
        return b;
    };
    ImageFechaAfi = calendario(QStringLiteral("ImageFechaAfi"));
    Image3 = calendario(QStringLiteral("Image3"));
    Image1 = calendario(QStringLiteral("Image1"));
    Image2 = calendario(QStringLiteral("Image2"));
    FlgAmbulatorio = new Grilla(this);
    FlgAmbulatorio->setObjectName(QStringLiteral("FlgAmbulatorio"));
    Label3 = new QLabel(QStringLiteral("Cantidad Psiquiatria Ambulatorio:"), this);
    auto boton = [this](const QString &texto, const QString &nombre, const QString &tag = QString()) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        if (!tag.isEmpty())
            FijarTag(b, tag);
        return b;
    };
    cmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"), QStringLiteral("4"));
    CmdLimpiar = boton(QStringLiteral("&Limpiar"), QStringLiteral("Command1"), QStringLiteral("4"));
    cmdNuevo = boton(QStringLiteral("&Nuevo"), QStringLiteral("cmdNuevo"), QStringLiteral("1"));
    CmdConsultar = boton(QStringLiteral("Consultar"), QStringLiteral("CmdConsultar"));
    cmdEditar = boton(QStringLiteral("&Editar"), QStringLiteral("cmdEditar"), QStringLiteral("3"));
    cmdEliminar = boton(QStringLiteral("E&liminar"), QStringLiteral("cmdEliminar"), QStringLiteral("2"));
    cmdEliminar->setEnabled(false);
    CmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("CmdCerrar"));
    setBotonPorDefecto(cmdBuscar);
    setBotonCancelar(CmdCerrar);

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
    auto *fechas = new QHBoxLayout;
    const std::pair<QString, std::pair<CajaMascara *, QToolButton *>> cajas[] = {
        {QStringLiteral("Ingreso Desde:"), {TxtFdesde, ImageFechaAfi}},
        {QStringLiteral("Hasta:"), {TxtFHasta, Image3}},
        {QStringLiteral("Finalizacion Desde:"), {txtFechaEDesde, Image1}},
        {QStringLiteral("Hasta:"), {txtFechaEHasta, Image2}}};
    for (const auto &[texto, par] : cajas) {
        fechas->addWidget(new QLabel(texto));
        fechas->addWidget(par.first);
        fechas->addWidget(par.second);
    }
    fechas->addStretch(1);
    ga->addLayout(fechas, 2, 0, 1, 8);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {cmdBuscar, CmdLimpiar, cmdNuevo, CmdConsultar, cmdEditar, cmdEliminar, CmdCerrar})
        botones->addWidget(b);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(cabecera);
    capa->addWidget(afiliado);
    capa->addWidget(FlgAmbulatorio, 1);
    capa->addWidget(Label3);
    capa->addLayout(botones);

    // The search runs after the calendar, whether a day was chosen or not.
    for (auto [imagen, caja] : {std::pair{ImageFechaAfi, TxtFdesde}, std::pair{Image3, TxtFHasta},
                                std::pair{Image1, txtFechaEDesde}, std::pair{Image2, txtFechaEHasta}})
        connect(imagen, &QToolButton::clicked, this, [this, caja] {
            ElegirFechaEn(caja);
            ConstruirGrillaAmbulatorio();
        });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { ConstruirGrillaAmbulatorio(); });
    connect(CmdLimpiar, &QPushButton::clicked, this, [this] {
        LimpiarControles();
        ArmarEncabezadoGrilla(kTitulosLimpiar, kAnchosLimpiar, FlgAmbulatorio);
    });
    connect(cmdNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Consultar); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Editar); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Eliminar); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmPsiquiatriaAmbulatorioBusqueda::AlCargar()
{
    NombreObjeto = kNombre;
    HabilitarRegistroAbierto<frmPsiquiatriaAmbulatorioABM>(false);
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
        ArmarEncabezadoGrilla(kTitulosApertura, kAnchosApertura, FlgAmbulatorio);
    }, kNombre);
}

void FrmPsiquiatriaAmbulatorioBusqueda::AlDescargar()
{
    HabilitarRegistroAbierto<frmPsiquiatriaAmbulatorioABM>(true);
}

bool FrmPsiquiatriaAmbulatorioBusqueda::ConstruirComboProfesional()
{
    // The record window may stay on a stored visit without an assignment
    // ("_"), and its Buscar opens this window: no provider lists no one.
    if (strPrestadorActual == QLatin1String("_") || strPrestadorActual.isEmpty()) {
        CboProfesional->Clear();
        return true;
    }
    return CargarComboProfesionales(CboProfesional);
}

bool FrmPsiquiatriaAmbulatorioBusqueda::ConstruirComboTipoDoc()
{
    return CargarTiposDocumentoPorCodigo(CboTipoDoc);
}

void FrmPsiquiatriaAmbulatorioBusqueda::LimpiarControles()
{
    for (CajaTexto *c : {TxtBeneficio, TxtParentesco, TxtNroDoc, TxtApeNom})
        c->setText(QString());
    for (CajaMascara *c : {TxtFdesde, TxtFHasta, txtFechaEDesde, txtFechaEHasta})
        c->Limpiar();
    CboProfesional->setListIndex(-1);
    CboTipoDoc->setListIndex(-1);
    Label3->setText(kCantidadBuscada);
}

void FrmPsiquiatriaAmbulatorioBusqueda::ConstruirGrillaAmbulatorio()
{
    PasoVentana(this, [this] {
        if (!FechasValidas({TxtFdesde, TxtFHasta, txtFechaEDesde, txtFechaEHasta}))
            return;
        using C = CriterioBusqueda;
        // Typed "%" and "_" act as pattern characters in these criteria.
        const QList<C> criterios{
            {C::Igual, QStringLiteral("AM.id_red"), RedCriterio(strRedActual)},
            {C::Igual, QStringLiteral("AM.c_profesional"), DatoCriterio(CboProfesional)},
            // The episode's own columns (equal to the beneficiary's by the
            // join) reach the provider's benefit-number index.
            {C::Comienzo, QStringLiteral("AM.id_parentesco"), TxtParentesco->Text(), true},
            {C::Comienzo, QStringLiteral("AM.id_beneficio"), TxtBeneficio->Text(), true},
            {C::Contiene, QStringLiteral("PE.apellido_nombre"), TxtApeNom->Text(), true},
            {C::Comienzo, QStringLiteral("PE.id_tipo_documento"), CboTipoDoc->Text(), true},
            {C::Comienzo, QStringLiteral("PE.nro_documento"), TxtNroDoc->Text(), true},
            {C::Desde, QStringLiteral("AM.f_fecha_atencion"), FechaCriterio(TxtFdesde)},
            {C::Hasta, QStringLiteral("AM.f_fecha_atencion"), FechaCriterio(TxtFHasta)},
            {C::Desde, QStringLiteral("AM.f_fecha_egreso"), FechaCriterio(txtFechaEDesde)},
            {C::Hasta, QStringLiteral("AM.f_fecha_egreso"), FechaCriterio(txtFechaEHasta)},
        };
        if (!m_busqueda.Buscar(strConexion, FlgAmbulatorio, {strPrestadorActual, strBocaActual}, criterios))
            return;
        Label3->setText(kCantidadBuscada + QString::number(FlgAmbulatorio->Rows() - 1));
        AplicarPermisos(this, strAcciones);
    }, kNombre);
}

void FrmPsiquiatriaAmbulatorioBusqueda::CopiarFila(frmPsiquiatriaAmbulatorioABM &f, int fila, Entrega)
{
    auto celda = [&](int c) { return FlgAmbulatorio->TextMatrix(fila, c); };
    auto elegir = [](Combo *combo, const QString &texto) {
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i) == texto) {
                combo->setListIndex(i);
                return;
            }
        combo->setListIndex(-1);
    };
    // The lists by their ids: two entries may share a name.
    const QVariantList clave = m_busqueda.ClaveFila(fila);
    auto porId = [](Combo *combo, const QVariant &id) {
        combo->setListIndex(id.isNull() ? -1 : combo->findData(id.toInt()));
    };
    porId(f.cboProfesional, clave.value(4));
    if (f.cboProfesional->ListIndex() < 0)
        elegir(f.cboProfesional, celda(0).trimmed());
    auto fecha = [](CajaMascara *caja, const QString &texto) {
        if (texto.trimmed().isEmpty())
            caja->Limpiar();
        else
            caja->setText(texto.trimmed());
    };
    fecha(f.txtFechaAtencion, celda(1));
    porId(f.cboModPrestacion, clave.value(5));
    f.txtNroOrden->setText(celda(3));
    porId(f.cboTipoAtencion, clave.value(6));
    f.cboBeneficio->setText(celda(5));
    f.TxtParentesco->setText(celda(6));
    elegir(f.cboSexo, celda(7).trimmed());
    fecha(f.TxtFechaAlt, celda(8));
    f.CboApeNom->setText(celda(9));
    elegir(f.cboTipoDoc, celda(10).trimmed());
    f.txtNroDoc->setText(celda(11));
    fecha(f.TxtFechaFin, celda(12));
    porId(f.CboMotivoFin, clave.value(7));
    f.TxtObservaciones->setText(celda(14));
}

bool FrmPsiquiatriaAmbulatorioBusqueda::Entregar(Entrega como)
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
            if (auto *vieja = FormularioExistente<frmPsiquiatriaAmbulatorioABM>()) {
                vieja->intCodAmbulatorio = 0;
                vieja->intCodPersona = 0;
                vieja->Unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            auto &f = Formulario<frmPsiquiatriaAmbulatorioABM>();
            f.intCodAmbulatorio = ambulatorio;
            f.IntCodBeneficio = clave.value(1).toString();
            f.strCodParentesco = clave.value(2).toString();
            f.intCodPersona = clave.value(3).toLongLong();
            if (!f.Cargar())
                return;
            for (QPushButton *b : {f.cmdAceptar, f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol,
                                   f.cmdNuevoMed})
                b->setEnabled(true);
            f.ConstruirGrillaDiagnostico();
            f.ConstruirGrillaPracticaR();
            f.ConstruirGrillaPracticaS();
            f.ConstruirGrillaMonodrogas();
            f.ConstruirComboMprestacion();
            f.ConstruirComboTipoEgreso();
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
        auto &f = Formulario<frmPsiquiatriaAmbulatorioABM>();
        if (!f.Cargar())
            return;
        f.intCodAmbulatorio = ambulatorio;
        f.IntCodBeneficio = clave.value(1).toString();
        f.strCodParentesco = clave.value(2).toString();
        f.intCodPersona = clave.value(3).toLongLong();
        f.ConstruirGrillaDiagnostico();
        f.ConstruirGrillaPracticaR();
        f.ConstruirGrillaPracticaS();
        f.ConstruirGrillaMonodrogas();
        f.ConstruirComboMprestacion();
        f.ConstruirComboTipoEgreso();
        if (como == Entrega::Consultar)
            f.CmdNuevo->setEnabled(true);
        else
            f.cmdAceptar->setEnabled(true);
        for (QPushButton *b : {f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol, f.cmdNuevoMed,
                               f.cmdEditarDiagnosticos, f.cmdEditarPracReal, f.cmdEditarPracSol, f.cmdEditarMed,
                               f.cmdEliminarDiagnosticos, f.cmdEliminarPracReal, f.cmdEliminarSol, f.cmdEliminarMed,
                               f.CmdCopiarPR, f.CmdCopiarM})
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

void FrmPsiquiatriaAmbulatorioBusqueda::Nuevo()
{
    PasoVentana(this, [this] {
        DescartarRegistroAbierto<frmPsiquiatriaAmbulatorioABM>();
        auto &f = Formulario<frmPsiquiatriaAmbulatorioABM>();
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

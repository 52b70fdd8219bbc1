#include "services/inpatient/frmprestacionesinternacionabm.h"

#include "beneficiaries/afiliados.h"
#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/traspasoafiliado.h"
#include "core/config.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/registro.h"
#include "core/ui/servicios.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/inpatient/detallesinternacion.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/pestanadetalle.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesInternacionABM");
constexpr int kFuncion = funcion::PrestacionesInternacion;

void Foco(QWidget *w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

frmPrestacionesInternacionABM::frmPrestacionesInternacionABM()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Prestaciones Internación"));
    ArmarControles();
}

void frmPrestacionesInternacionABM::ArmarControles()
{
    auto boton = [this](const QString &texto, const QString &nombre, QWidget *padre = nullptr) {
        return BotonArmado(texto, nombre, padre ? padre : this);
    };

    // Assignment.
    QGroupBox *cabecera = CabeceraAsignacion(this, LblMRed, LblMPrestador, LblMBoca);

    // Beneficiary.
    AjustesBloqueAfiliado ajustes;
    ajustes.formulario = kNombre;
    ajustes.mensajeBeneficio = QStringLiteral("Beneficio Inválido.");
    ajustes.focoBeneficioSoloHabilitado = true;
    ajustes.mensajeFecha = QStringLiteral("Fecha de Nac. Inválida.");
    ajustes.estiloMensajeFecha = vbInformation;
    ajustes.reescribirFecha = false;
    ajustes.PuedeOfrecer = [this] { return strAccion == QLatin1String("Nuevo"); };
    fraAfiliado = new BloqueAfiliado(ajustes, this);
    cboBeneficio = fraAfiliado->cboBeneficio;
    TxtParentesco = fraAfiliado->TxtParentesco;
    cboSexo = fraAfiliado->cboSexo;
    TxtFechaAlt = fraAfiliado->TxtFechaAlt;
    ImageFechaAfi = fraAfiliado->ImageFechaAfi;
    CboApeNom = fraAfiliado->CboApeNom;
    cboTipoDoc = fraAfiliado->cboTipoDoc;
    txtNroDoc = fraAfiliado->txtNroDoc;
    CmdBusca1 = fraAfiliado->CmdBusca1;

    // Admission.
    auto *ingreso = new QGroupBox(QStringLiteral("Datos de Ingreso"), this);
    txtFecIngreso = CajaFechaArmada(QStringLiteral("txtFecIngreso"), ingreso);
    Image1 = ImagenArmada(QStringLiteral("Image1"), ingreso);
    txtHoraIng = CajaHoraArmada(QStringLiteral("txtHoraIng"), ingreso);
    cboModPrestacion = ComboArmado(QStringLiteral("cboModPrestacion"), ingreso);
    cboModPrestacion->setMinimumWidth(Px(2400));
    Label8 = EtiquetaArmada(QStringLiteral("Nro.Orden:"), ingreso);
    Label8->setObjectName(QStringLiteral("Label8"));
    txtNroOrden = CajaArmada(QStringLiteral("txtNroOrden"), 10, ingreso, kTeclaNumeros);
    txtHistCli = CajaArmada(QStringLiteral("txtHistCli"), 10, ingreso, kTeclaNumeros);
    cboTipoInt = ComboArmado(QStringLiteral("cboTipoInt"), ingreso);
    cboTipoInt->setMinimumWidth(Px(2000));
    cboHosp = ComboArmado(QStringLiteral("cboHosp"), ingreso,
                    {QStringLiteral("Medico de Guardia"), QStringLiteral("Especialista"),
                     QStringLiteral("Medico de Cabecera"), QStringLiteral("Trasl.de otro Establ")});
    auto *gi = new QGridLayout(ingreso);
    gi->addWidget(EtiquetaArmada(QStringLiteral("Ingreso Fec.:"), ingreso, true), 0, 0);
    auto *fecha = new QHBoxLayout;
    fecha->addWidget(txtFecIngreso);
    fecha->addWidget(Image1);
    fecha->addWidget(EtiquetaArmada(QStringLiteral("Hora:"), ingreso));
    fecha->addWidget(txtHoraIng);
    gi->addLayout(fecha, 0, 1);
    gi->addWidget(EtiquetaArmada(QStringLiteral("Modalidad de Prestación:"), ingreso, true), 0, 2);
    gi->addWidget(cboModPrestacion, 0, 3);
    gi->addWidget(Label8, 0, 4);
    gi->addWidget(txtNroOrden, 0, 5);
    gi->addWidget(EtiquetaArmada(QStringLiteral("Hist. Clínica:"), ingreso), 1, 0);
    gi->addWidget(txtHistCli, 1, 1);
    gi->addWidget(EtiquetaArmada(QStringLiteral("Tipo Internación:"), ingreso), 1, 2);
    gi->addWidget(cboTipoInt, 1, 3);
    gi->addWidget(EtiquetaArmada(QStringLiteral("Hospitalizado por:"), ingreso), 1, 4);
    gi->addWidget(cboHosp, 1, 5);
    gi->setColumnStretch(3, 1);

    // Tabs.
    TabPresInt = new QTabWidget(this);
    TabPresInt->setObjectName(QStringLiteral("TabPresInt"));

    auto *egreso = new QWidget;
    FrEgreso = new QGroupBox(egreso);
    FrEgreso->setObjectName(QStringLiteral("FrEgreso"));
    txtFecEgreso = CajaFechaArmada(QStringLiteral("txtFecEgreso"), FrEgreso);
    Image2 = ImagenArmada(QStringLiteral("Image2"), FrEgreso);
    txtHoraEgr = CajaHoraArmada(QStringLiteral("txtHoraEgr"), FrEgreso);
    cboMotEgreso = ComboArmado(QStringLiteral("cboMotEgreso"), FrEgreso);
    cboMotEgreso->setMinimumWidth(Px(2000));
    cboAutopsia = ComboArmado(QStringLiteral("cboAutopsia"), FrEgreso, {QStringLiteral("SI"), QStringLiteral("NO")});
    cboAutopsia->setEnabled(false);
    auto *ge = new QGridLayout(FrEgreso);
    ge->addWidget(EtiquetaArmada(QStringLiteral("Egreso Fecha:"), FrEgreso), 0, 0);
    auto *fe = new QHBoxLayout;
    fe->addWidget(txtFecEgreso);
    fe->addWidget(Image2);
    ge->addLayout(fe, 0, 1);
    ge->addWidget(EtiquetaArmada(QStringLiteral("Hora:"), FrEgreso), 0, 2);
    ge->addWidget(txtHoraEgr, 0, 3);
    ge->addWidget(EtiquetaArmada(QStringLiteral("Egreso por:"), FrEgreso), 1, 0);
    ge->addWidget(cboMotEgreso, 1, 1);
    ge->addWidget(EtiquetaArmada(QStringLiteral("Autopsia:"), FrEgreso), 1, 2);
    ge->addWidget(cboAutopsia, 1, 3);
    FrameDias = new QGroupBox(QStringLiteral("Días Estadía"), egreso);
    FrameDias->setObjectName(QStringLiteral("FrameDias"));
    txtUTI = CajaArmada(QStringLiteral("txtUTI"), 10, FrameDias);
    txtUCE = CajaArmada(QStringLiteral("txtUCE"), 10, FrameDias);
    txtPiso = CajaArmada(QStringLiteral("txtPiso"), 10, FrameDias);
    txtGuardia = CajaArmada(QStringLiteral("txtGuardia"), 10, FrameDias);
    txtTotal = CajaArmada(QStringLiteral("txtTotal"), 10, FrameDias);
    // Wide enough for four whole digits and two decimals.
    for (CajaTexto *c : {txtUTI, txtUCE, txtPiso, txtGuardia, txtTotal})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("9999.99")) + Px(180));
    auto *gd = new QGridLayout(FrameDias);
    int col = 0;
    for (auto [texto, c] : {std::pair{"UTI:", txtUTI}, std::pair{"UCE:", txtUCE}, std::pair{"Piso:", txtPiso},
                            std::pair{"Guardia:", txtGuardia}, std::pair{"Total:", txtTotal}}) {
        gd->addWidget(EtiquetaArmada(QString::fromUtf8(texto), FrameDias), 0, col++);
        gd->addWidget(c, 0, col++);
    }
    auto *le = new QHBoxLayout(egreso);
    le->addWidget(FrEgreso, 1);
    le->addWidget(FrameDias, 1);
    TabPresInt->addTab(egreso, QStringLiteral("Egreso"));

    const DefPestanaDetalle defs[kPestanas] = {
        {"Diagnósticos", "flgDiagnosticos", "cmdNuevoDiagnosticos", "cmdEditarDiagnosticos",
         "cmdEliminarDiagnosticos", nullptr},
        {"Prácticas Realizadas", "flgPracRealizadas", "cmdNuevoPracReal", "cmdEditarPracReal", "cmdEliminarPracReal",
         "CmdCopiarPR"},
        {"Prácticas Solicitadas", "flgPracSolicitadas", "cmdNuevoPracSol", "cmdEditarPracSol", "cmdEliminarSol",
         nullptr},
        {"Medicamentos", "flgMedicamentos", "cmdNuevoMed", "cmdEditarMed", "cmdEliminarMed", "CmdCopiarM"},
        {"Días de Estadía", "flgDias", "cmdNuevoDias", "cmdEditarDias", "cmdEliminarDias", nullptr},
    };
    const ConfigGrillaDetalle configs[kPestanas] = {
        ConfigDiagnosticosInternacion(), ConfigPracticasRealizadasInternacion(),
        ConfigPracticasSolicitadasInternacion(), ConfigMedicamentosInternacion(), ConfigDiasInternacion()};
    PestanaDetalle pestanas[kPestanas];
    for (int t = 0; t < kPestanas; ++t) {
        pestanas[t] = ArmarPestanaDetalle(
            this, defs[t], configs[t], [this] { return strConexion; }, [this] { return intCodInternacion; });
        m_detalles[t] = pestanas[t].detalle;
        QPushButton *const *botones = pestanas[t].botones;
        const auto p = Pestana(t);
        connect(botones[0], &QPushButton::clicked, this, [this, p] { cmdNuevoDetalle_Click(p); });
        connect(botones[1], &QPushButton::clicked, this, [this, p] { cmdEditarDetalle_Click(p); });
        connect(botones[2], &QPushButton::clicked, this, [this, p] { cmdEliminarDetalle_Click(p); });
    }
    flgDiagnosticos = pestanas[Diagnosticos].grilla;
    flgPracRealizadas = pestanas[PracRealizadas].grilla;
    flgPracSolicitadas = pestanas[PracSolicitadas].grilla;
    flgMedicamentos = pestanas[Medicamentos].grilla;
    flgDias = pestanas[Dias].grilla;
    cmdNuevoDiagnosticos = pestanas[Diagnosticos].botones[0];
    cmdEditarDiagnosticos = pestanas[Diagnosticos].botones[1];
    cmdEliminarDiagnosticos = pestanas[Diagnosticos].botones[2];
    cmdNuevoPracReal = pestanas[PracRealizadas].botones[0];
    cmdEditarPracReal = pestanas[PracRealizadas].botones[1];
    cmdEliminarPracReal = pestanas[PracRealizadas].botones[2];
    CmdCopiarPR = pestanas[PracRealizadas].botones[3];
    cmdNuevoPracSol = pestanas[PracSolicitadas].botones[0];
    cmdEditarPracSol = pestanas[PracSolicitadas].botones[1];
    cmdEliminarSol = pestanas[PracSolicitadas].botones[2];
    cmdNuevoMed = pestanas[Medicamentos].botones[0];
    cmdEditarMed = pestanas[Medicamentos].botones[1];
    cmdEliminarMed = pestanas[Medicamentos].botones[2];
    CmdCopiarM = pestanas[Medicamentos].botones[3];
    cmdNuevoDias = pestanas[Dias].botones[0];
    cmdEditarDias = pestanas[Dias].botones[1];
    cmdEliminarDias = pestanas[Dias].botones[2];

    // Newborn data.
    auto *recien = new QWidget;
    FrameExtra = new QGroupBox(QStringLiteral("Datos Recién Nacido"), recien);
    FrameExtra->setObjectName(QStringLiteral("FrameExtra"));
    cboTipoParto = ComboArmado(QStringLiteral("cboTipoParto"), FrameExtra,
                         {QStringLiteral("Simple"), QStringLiteral("Multiple")});
    txtHijosVarVivos = CajaArmada(QStringLiteral("txtHijosVarVivos"), 2, FrameExtra, kTeclaNumeros);
    txtHijasMuVivas = CajaArmada(QStringLiteral("txtHijasMuVivas"), 2, FrameExtra, kTeclaNumeros);
    txtHijosVaFall = CajaArmada(QStringLiteral("txtHijosVaFall"), 2, FrameExtra, kTeclaNumeros);
    txtHijasMuFall = CajaArmada(QStringLiteral("txtHijasMuFall"), 2, FrameExtra, kTeclaNumeros);
    auto *gx = new QGridLayout(FrameExtra);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Tipo Parto:"), FrameExtra), 0, 0);
    gx->addWidget(cboTipoParto, 0, 1);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Hijos Varones Vivos:"), FrameExtra), 1, 0);
    gx->addWidget(txtHijosVarVivos, 1, 1);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Hijas Mujeres Vivas:"), FrameExtra), 1, 2);
    gx->addWidget(txtHijasMuVivas, 1, 3);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Varones Fallecidos:"), FrameExtra), 2, 0);
    gx->addWidget(txtHijosVaFall, 2, 1);
    gx->addWidget(EtiquetaArmada(QStringLiteral("Mujeres Fallecidas:"), FrameExtra), 2, 2);
    gx->addWidget(txtHijasMuFall, 2, 3);
    cmdEditarExtra = boton(QStringLiteral("&Editar"), QStringLiteral("cmdEditarExtra"), recien);
    cmdAceptarExtra = boton(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptarExtra"), recien);
    auto *cx = new QVBoxLayout;
    cx->addWidget(cmdEditarExtra);
    cx->addWidget(cmdAceptarExtra);
    cx->addStretch(1);
    auto *lx = new QHBoxLayout(recien);
    lx->addWidget(FrameExtra, 1);
    lx->addLayout(cx);

    // Each detail tab under the caption its definition names.
    auto pestana = [&](Pestana t) { TabPresInt->addTab(pestanas[t].pagina, QString::fromUtf8(defs[t].titulo)); };
    pestana(Diagnosticos);
    pestana(PracRealizadas);
    pestana(PracSolicitadas);
    pestana(Medicamentos);
    TabPresInt->addTab(recien, QStringLiteral("Datos Recién Nac."));
    pestana(Dias);

    // Window buttons.
    cmdAceptar = boton(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"));
    FijarTag(cmdAceptar, QStringLiteral("1"));
    CmdNuevo = boton(QStringLiteral("&Nuevo"), QStringLiteral("CmdNuevo"));
    FijarTag(CmdNuevo, QStringLiteral("1"));
    CmdEliminar = boton(QStringLiteral("Eliminar"), QStringLiteral("CmdEliminar"));
    FijarTag(CmdEliminar, QStringLiteral("1"));
    CmdEliminar->setVisible(false);
    cmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"));
    FijarTag(cmdBuscar, QStringLiteral("4"));
    cmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("cmdCerrar"));
    BorrarFormulario = BotonBlanquear(QStringLiteral("BorrarFormulario"), this);
    BorrarFormulario->setToolTip(QStringLiteral("Borrar Formulario"));
    // Enter in any control runs the newborn Aceptar while it is enabled.
    setBotonPorDefecto(cmdAceptarExtra);
    QVBoxLayout *columna = ColumnaBotones({cmdAceptar, CmdNuevo, cmdBuscar, cmdCerrar});
    columna->addWidget(CmdEliminar);
    columna->addStretch(1);
    columna->addWidget(BorrarFormulario, 0, Qt::AlignRight);

    CapaVentanaServicio(this, {cabecera, fraAfiliado, ingreso}, TabPresInt, columna);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(BorrarFormulario, &QToolButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdAceptarExtra, &QPushButton::clicked, this, [this] { cmdAceptarExtra_Click(); });
    connect(cmdEditarExtra, &QPushButton::clicked, this, [this] { cmdEditarExtra_Click(); });
    connect(CmdCopiarM, &QPushButton::clicked, this, [this] { CmdCopiarM_Click(); });
    connect(CmdCopiarPR, &QPushButton::clicked, this, [this] { CmdCopiarPR_Click(); });
    connect(txtFecIngreso, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtFecIngreso); });
    connect(txtFecIngreso, &CajaMascara::LostFocus, this, [this] { txtFecIngreso_LostFocus(); });
    connect(txtHoraIng, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtHoraIng); });
    connect(txtHoraIng, &CajaMascara::LostFocus, this, [this] { txtHoraIng_LostFocus(); });
    connect(txtFecEgreso, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtFecEgreso); });
    connect(txtFecEgreso, &CajaMascara::LostFocus, this, [this] { txtFecEgreso_LostFocus(); });
    connect(txtHoraEgr, &CajaMascara::LostFocus, this, [this] { txtHoraEgr_LostFocus(); });
    connect(Image1, &QToolButton::clicked, this, [this] { ElegirFechaEn(txtFecIngreso); });
    connect(Image2, &QToolButton::clicked, this, [this] { ElegirFechaEn(txtFecEgreso); });
    connect(cboModPrestacion, &QComboBox::currentIndexChanged, this, [this] { cboModPrestacion_Cambio(); });
}

// ---------------------------------------------------------------------------
// Load, activation, closing.

void frmPrestacionesInternacionABM::AlCargar()
{
    Centrar(11805, 6075, 420 + 420 + 320);
    // Rights fail closed: nothing tagged works until they are read and applied.
    for (QPushButton *b : {cmdAceptar, CmdNuevo, CmdEliminar, cmdBuscar})
        b->setEnabled(false);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        FrameDias->setEnabled(false);
        LblMRed->setText(strRedTexto);
        LblMPrestador->setText(strPrestadorTexto);
        LblMBoca->setText(strBocaTexto);
        if (strAccion.isEmpty())
            strAccion = QStringLiteral("Nuevo");
        txtHoraIng->setText(QStringLiteral("00:00"));
        txtHoraEgr->setText(QStringLiteral("00:00"));
        if (!CargarComboModalidad(cboModPrestacion) || !ConstruirComboTipoDoc() || !ConstruirComboTipoEgreso() ||
            !ConstruirComboTipoInternacion() || !ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() ||
            !ConstruirGrillaDiagnostico() || !ConstruirGrillaMonodrogas() || !ConstruirGrillaDiasEstadia())
            return;
        Act_Desc_Botones(false);
        for (Grilla *g : {flgDias, flgDiagnosticos, flgMedicamentos, flgPracRealizadas, flgPracSolicitadas})
            g->setRowSel(0);
        cmdAceptarExtra->setEnabled(false);
        cmdEditarExtra->setEnabled(false);
        if (cboModPrestacion->ListCount() > 0)
            cboModPrestacion->setListIndex(0);
        FrameExtra->setEnabled(false);
        intCodFuncion = kFuncion;
        strAcciones = CargarPermisos(this, kFuncion, strConexion);
        if (strAcciones.isEmpty())
            return;
        if (strPrestadorActual == QLatin1String("_")) {
            for (QWidget *w : std::initializer_list<QWidget *>{cmdAceptar, CmdNuevo, CmdEliminar, cmdBuscar,
                                                               BorrarFormulario})
                w->setEnabled(false);
        }
    }, kNombre);
}

void frmPrestacionesInternacionABM::AlActivar()
{
    const QString &p = strPrestadorActual;
    if (p != QLatin1String("0") && !p.isEmpty() && (p != QLatin1String("_") || intCodInternacion != 0))
        return;
    strPrestadorActual = QStringLiteral("_");
    MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly | vbInformation);
    Unload();
}

void frmPrestacionesInternacionABM::AlDescargar()
{
    if (strPrestadorActual == QLatin1String("_") && intCodInternacion == 0)
        AbrirVentana(QStringLiteral("frmAsignarRed"));
    intCodInternacion = 0;
    blAfiliadoCompletado = false;
}

void frmPrestacionesInternacionABM::cmdBuscar_Click()
{
    PasoVentana(this, [this] {
        Formulario<frmPrestacionesInternacionBusqueda>().Show(this);
        blAfiliadoCompletado = false;
    }, kNombre);
}

// ---------------------------------------------------------------------------
// Code lists.

bool frmPrestacionesInternacionABM::ConstruirComboTipoDoc()
{
    return fraAfiliado->ConstruirComboTipoDoc();
}

bool frmPrestacionesInternacionABM::ConstruirComboTipoEgreso()
{
    bool resultado = false;
    PasoVentana(this, [&] {
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = con.get();
        if (!Seleccionar(p, QStringLiteral("TIPO_EGRESO"), QStringLiteral("id_tipo_EGRESO, VCH_NOMBRE"), QString(),
                         {}, QStringLiteral("id_tipo_EGRESO")))
            return;
        CargarCombo(p.regCampos, cboMotEgreso);
        resultado = true;
    }, kNombre);
    return resultado;
}

bool frmPrestacionesInternacionABM::ConstruirComboTipoInternacion()
{
    bool resultado = false;
    PasoVentana(this, [&] {
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = con.get();
        // The psychiatric stay types belong to the psychiatric stay window.
        if (!Seleccionar(p, QStringLiteral("TIPO_INTERNACION"), QStringLiteral("id_tipo_INTERNACION, VCH_NOMBRE"),
                         QStringLiteral("NI_PSIQUIATRIA=0"), {}, QStringLiteral("id_tipo_INTERNACION")))
            return;
        CargarCombo(p.regCampos, cboTipoInt);
        resultado = true;
    }, kNombre);
    return resultado;
}

// ---------------------------------------------------------------------------
// Grids.

QVariantList frmPrestacionesInternacionABM::ClaveFila(Pestana p, int fila) const
{
    return m_detalles[p]->ClaveFila(fila);
}

bool frmPrestacionesInternacionABM::ConstruirGrilla(Pestana p)
{
    const bool ok = m_detalles[p]->Construir();
    if (ok && p == PracRealizadas)
        CmdCopiarPR->setEnabled(flgPracRealizadas->Rows() > 1);
    if (ok)
        m_detalles[p]->grilla()->setRowSel(0);
    return ok;
}

bool frmPrestacionesInternacionABM::ConstruirGrillaDiagnostico() { return ConstruirGrilla(Diagnosticos); }
bool frmPrestacionesInternacionABM::ConstruirGrillaPracticaR() { return ConstruirGrilla(PracRealizadas); }
bool frmPrestacionesInternacionABM::ConstruirGrillaPracticaS() { return ConstruirGrilla(PracSolicitadas); }
bool frmPrestacionesInternacionABM::ConstruirGrillaMonodrogas() { return ConstruirGrilla(Medicamentos); }
bool frmPrestacionesInternacionABM::ConstruirGrillaDiasEstadia() { return ConstruirGrilla(Dias); }

// ---------------------------------------------------------------------------
// Control states.

QList<QWidget *> frmPrestacionesInternacionABM::Entradas() const
{
    QList<QWidget *> r;
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<CajaTexto *>(w) || qobject_cast<Combo *>(w) || qobject_cast<CajaMascara *>(w))
            r << w;
    r << ImageFechaAfi << Image1 << Image2 << BorrarFormulario;
    return r;
}

void frmPrestacionesInternacionABM::LimpiarFormulario()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setText(QString());
    for (Combo *c : findChildren<Combo *>())
        c->setListIndex(-1);
    for (Grilla *g : findChildren<Grilla *>())
        g->Clear();
    txtHoraEgr->setText(QStringLiteral("00:00"));
    txtHoraIng->setText(QStringLiteral("00:00"));
    txtFecEgreso->Limpiar();
    TxtFechaAlt->Limpiar();
    txtFecIngreso->Limpiar();
    ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion, Tipo Diag., Diag.de,Activo"),
                          QStringLiteral("800,4000,1000,1000,800"), flgDiagnosticos);
    ArmarEncabezadoGrilla(
        QStringLiteral("Codigo,Descripcion, Cod.Diag., Fecha y Hora,Cantidad,Activo, Profesional"),
        QStringLiteral("800,3500,800,1100,900,800,1000"), flgPracRealizadas);
    ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion,Fecha Practica,Cantidad,Activo,Profesional, Pr.a Derivar"),
                          QStringLiteral("800,4000,1100,900,800,1000,1000"), flgPracSolicitadas);
    ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion, Dosis, Fecha,Hora,Activo"),
                          QStringLiteral("800,4000,1000,1000,800,800"), flgMedicamentos);
    ArmarEncabezadoGrilla(
        QStringLiteral("Area Int., Cant.Dias, Fecha Ing., Hora Ing., Fecha Egr., Hora Egr.,Activo"),
        QStringLiteral("1000,1000,1000,1000,1000,1000,800"), flgDias);
    TabPresInt->setCurrentIndex(0);
}

void frmPrestacionesInternacionABM::ActivarControles()
{
    for (QWidget *w : Entradas())
        w->setEnabled(true);
    CmdBusca1->setEnabled(true);
}

void frmPrestacionesInternacionABM::DesactivarControles()
{
    for (QWidget *w : Entradas())
        w->setEnabled(false);
}

void frmPrestacionesInternacionABM::Act_Desc_Botones(bool valor)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             cmdEditarDiagnosticos, cmdEditarDias, cmdEditarMed, cmdEditarPracReal, cmdEditarPracSol,
             cmdEliminarDiagnosticos, cmdEliminarDias, cmdEliminarMed, cmdEliminarPracReal, cmdEliminarSol,
             cmdNuevoDiagnosticos, cmdNuevoDias, cmdNuevoMed, cmdNuevoPracReal, cmdNuevoPracSol, CmdCopiarM,
             CmdCopiarPR, txtFecEgreso, txtHoraEgr, Image2, cboMotEgreso, cboAutopsia})
        w->setEnabled(valor);
}

bool frmPrestacionesInternacionABM::Nuevo()
{
    LimpiarFormulario();
    ActivarControles();
    intCodInternacion = 0;
    intCodPersona = 0;
    blAfiliadoCompletado = false;
    strAccion = QStringLiteral("Nuevo");
    if (!CargarComboModalidad(cboModPrestacion) || !ConstruirComboTipoDoc() || !ConstruirComboTipoEgreso() ||
        !ConstruirComboTipoInternacion())
        return false;
    if (strPrestadorActual == QLatin1String("_"))
        return false;
    if (!ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() || !ConstruirGrillaDiagnostico() ||
        !ConstruirGrillaMonodrogas() || !ConstruirGrillaDiasEstadia())
        return false;
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    cmdAceptar->setEnabled(!strAcciones.isEmpty() && strAcciones.at(0) == QLatin1Char('1'));
    CmdNuevo->setEnabled(false);
    cmdAceptarExtra->setEnabled(false);
    cmdEditarExtra->setEnabled(false);
    Act_Desc_Botones(false);
    return true;
}

void frmPrestacionesInternacionABM::CmdNuevo_Click()
{
    PasoVentana(this, [this] { Nuevo(); }, kNombre);
}

// ---------------------------------------------------------------------------
// Field checks.

void frmPrestacionesInternacionABM::txtFecIngreso_LostFocus()
{
    if (txtFecIngreso->Vacia())
        return;
    const QString texto = txtFecIngreso->Text();
    if (!ValidarFecha(texto)) {
        MsgBox(QStringLiteral("Fecha de Ingreso Inválida."), vbOKOnly | vbInformation);
        Foco(txtFecIngreso);
        return;
    }
    const QDate ingreso = LeerFechaHora(texto).date();
    txtFecIngreso->setText(TextoFecha(ingreso));
    if (txtFecEgreso->Vacia())
        return;
    // A discharge box that holds no valid date bounds nothing.
    const QDate egreso = ValidarFecha(txtFecEgreso->Text()) ? LeerFechaHora(txtFecEgreso->Text()).date() : QDate();
    if (egreso.isValid() && ingreso > egreso) {
        MsgBox(QStringLiteral("La Fecha de Ingreso debe ser menor a la de Egreso."), vbOKOnly | vbInformation);
        Foco(txtFecIngreso);
    }
}

void frmPrestacionesInternacionABM::txtHoraIng_LostFocus()
{
    const QString h = txtHoraIng->Text().trimmed();
    if (h.size() != 5) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM"), vbOKOnly);
        txtHoraIng->setText(QStringLiteral("00:00"));
        return;
    }
    if (h == QLatin1String("24:00")) {
        txtHoraIng->setText(QStringLiteral("00:00"));
        return;
    }
    if (!ValidarHora(h))
        Foco(txtHoraIng);
}

void frmPrestacionesInternacionABM::txtFecEgreso_LostFocus()
{
    if (txtFecEgreso->Vacia())
        return;
    auto rechazar = [this] {
        Foco(txtFecEgreso);
        txtFecEgreso->Limpiar();
    };
    if (!ValidarFecha(txtFecEgreso->Text())) {
        MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly);
        rechazar();
        return;
    }
    if (txtFecIngreso->Vacia() || !ValidarFecha(txtFecIngreso->Text()))
        return;
    if (LeerFechaHora(txtFecIngreso->Text()).date() > LeerFechaHora(txtFecEgreso->Text()).date()) {
        MsgBox(QStringLiteral("La fecha de Egreso no puede ser anterior a la fecha de Ingreso!"),
               vbOKOnly | vbInformation);
        rechazar();
    }
}

void frmPrestacionesInternacionABM::txtHoraEgr_LostFocus()
{
    const QString h = txtHoraEgr->Text().trimmed();
    if (h.size() != 5) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM"), vbOKOnly);
        txtHoraEgr->setText(QStringLiteral("00:00"));
        return;
    }
    if (h.left(2).toInt() > 23) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"), vbOKOnly);
        Foco(txtHoraEgr);
        return;
    }
    if (h.right(2).toInt() > 59) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59"), vbOKOnly);
        Foco(txtHoraEgr);
        return;
    }
    if (txtFecEgreso->Vacia() || txtFecIngreso->Vacia())
        return;
    auto momento = [](CajaMascara *fecha, CajaMascara *hora) {
        return TextoFechaSql(LeerFechaHora(fecha->Text().trimmed()).date()) + hora->Text().trimmed();
    };
    if (momento(txtFecEgreso, txtHoraEgr) <= momento(txtFecIngreso, txtHoraIng))
        MsgBox(QStringLiteral("La Fecha y hora de Egreso debe ser mayor a la de Ingreso."), vbOKOnly);
}

void frmPrestacionesInternacionABM::cboModPrestacion_Cambio()
{
    if (cboModPrestacion->Text() == QLatin1String("Por orden de Prestacion")) {
        txtNroOrden->setText(QString());
        FijarColorTexto(Label8, vbResaltado);
    } else {
        FijarColorTexto(Label8, vbNegro);
    }
}

// ---------------------------------------------------------------------------
// Newborn data.

void frmPrestacionesInternacionABM::cmdEditarExtra_Click()
{
    PasoVentana(this, [this] {
        if (DebeGrabarAntes())
            return;
        cmdAceptarExtra->setEnabled(true);
        cmdEditarExtra->setEnabled(false);
        FrameExtra->setEnabled(true);
        for (QWidget *w : std::initializer_list<QWidget *>{txtHijosVarVivos, txtHijasMuVivas, txtHijosVaFall,
                                                           txtHijasMuFall, cboTipoParto})
            w->setEnabled(true);
    }, kNombre);
}

void frmPrestacionesInternacionABM::cmdAceptarExtra_Click()
{
    PasoVentana(this, [this] {
        if (cmdAceptar->isEnabled()) {
            MsgBox(QStringLiteral("Debe Grabar Antes la Internación."), vbOKOnly);
            return;
        }
        if (cboTipoParto->Text().isEmpty()) {
            MsgBox(QStringLiteral("Debe seleccionar el tipo de Parto"), vbOKOnly);
            return;
        }
        const QString parto = cboTipoParto->Text().trimmed() == QLatin1String("Simple") ? QStringLiteral("S")
                                                                                       : QStringLiteral("M");
        QVariantList cuentas;
        bool alguno = false;
        for (CajaTexto *c : {txtHijosVarVivos, txtHijasMuVivas, txtHijosVaFall, txtHijasMuFall}) {
            const QString t = c->Text().trimmed();
            if (!t.isEmpty() && t != QLatin1String("0"))
                alguno = true;
            cuentas << (t.isEmpty() ? 0 : t.toInt());
        }
        if (!alguno) {
            MsgBox(QStringLiteral("Alguno de los campos de Hijos debe ser mayor a cero."), vbOKOnly);
            return;
        }
        auto con = AbrirConexion(strConexion);
        const qint64 clave = intCodInternacion;
        bool desaparecida = false;
        const bool ok = EjecutarGuardado(*con, [&] {
            desaparecida = false;
            Prestacion p;
            p.conConexion = con.get();
            p.NombreObjeto = kNombre;
            p.strTabla = QStringLiteral("INTERNACION");
            p.strCamposTabla = QStringLiteral("C_INTERNACION");
            p.strCondicion = QStringLiteral("C_INTERNACION = ?");
            p.parametros = {clave};
            if (!p.SeleccionBloqueada())
                return false;
            if (p.regCampos->Eof()) {
                desaparecida = true;
                return false;
            }
            con->Ejecutar(QStringLiteral("UPDATE INTERNACION SET D_TIPO_PARTO = ?, N_HIJOS_VARONES_VIVOS = ?, "
                                         "N_HIJAS_MUJERES_VIVAS = ?, N_HIJOS_VARONES_MUERTOS = ?, "
                                         "N_HIJAS_MUJERES_MUERTAS = ? WHERE C_INTERNACION = ?"),
                          QVariantList{parto} + cuentas + QVariantList{clave});
            return true;
        }, kNombre);
        con.reset();
        if (!ok) {
            if (desaparecida)
                MsgBox(QStringLiteral("La Internación seleccionada ya no existe."), vbOKOnly | vbInformation);
            return;
        }
        cmdAceptarExtra->setEnabled(false);
        cmdEditarExtra->setEnabled(true);
        FrameExtra->setEnabled(false);
    }, kNombre);
}

// ---------------------------------------------------------------------------
// Undo of the definitive discharge.

bool frmPrestacionesInternacionABM::DeshacerEgreso(Conexion &conexion, qint64 internacion)
{
    conexion.Ejecutar(QStringLiteral("UPDATE INTERNACION SET F_FECHA_EGRESO = NULL, D_HORA_EGRESO = '00:00', "
                                     "ID_TIPO_EGRESO = NULL, M_AUTOPSIA = 0, N_DIAS_UTI = 0, N_DIAS_UCE = 0, "
                                     "N_DIAS_PISO = 0, N_DIAS_GUARDIA = 0 WHERE C_INTERNACION = ?"),
                      {internacion});
    return true;
}

namespace {
const char *const kDiasGuardados = "diasGuardados";
const char *const kDiasMostrados = "diasMostrados";
} // namespace

void frmPrestacionesInternacionABM::MostrarDias(double uti, double uce, double piso, double guardia)
{
    auto mostrar = [](CajaTexto *c, double dias) {
        // Two decimals at most, without trailing zeros: 3.0833… reads "3.08".
        QString t = QString::number(dias, 'f', 2);
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
        c->setText(t);
        c->setCursorPosition(0);
        c->setProperty(kDiasGuardados, QString::number(dias, 'g', 17));
        c->setProperty(kDiasMostrados, t);
    };
    mostrar(txtUTI, uti);
    mostrar(txtUCE, uce);
    mostrar(txtPiso, piso);
    mostrar(txtGuardia, guardia);
    mostrar(txtTotal, uti + uce + piso + guardia);
}

QString frmPrestacionesInternacionABM::TextoDias(const CajaTexto *caja)
{
    const QVariant mostrado = caja->property(kDiasMostrados);
    if (mostrado.isValid() && caja->Text() == mostrado.toString())
        return caja->property(kDiasGuardados).toString();
    return caja->Text().trimmed().isEmpty() ? QStringLiteral("0") : caja->Text();
}

void frmPrestacionesInternacionABM::MostrarEgresoDeshecho()
{
    txtFecEgreso->Limpiar();
    txtHoraEgr->setText(QStringLiteral("00:00"));
    cboAutopsia->setListIndex(-1);
    cboMotEgreso->setListIndex(-1);
    for (CajaTexto *c : {txtUCE, txtUTI, txtGuardia, txtPiso, txtTotal}) {
        c->setText(QString());
        c->setProperty(kDiasGuardados, QStringLiteral("0"));
        c->setProperty(kDiasMostrados, QString());
    }
}

// ---------------------------------------------------------------------------
// Editors closing.

void frmPrestacionesInternacionABM::CambioDeModoAlCerrar(bool cambiaModo)
{
    HabilitarVentana(this, true);
    if (cambiaModo && (strAccion == QLatin1String("Editar") || strAccion == QLatin1String("Nuevo")))
        strAccion = QStringLiteral("Editando Relaciones");
}

void frmPrestacionesInternacionABM::AlCerrarEditor(EditorInternacion editor, bool)
{
    CambioDeModoAlCerrar(editor == EditorInternacion::DiasEstadia || editor == EditorInternacion::PracticaSolicitada);
}

void frmPrestacionesInternacionABM::AlCerrarMedicacion(bool)
{
    CambioDeModoAlCerrar(true);
}

QDateTime frmPrestacionesInternacionABM::InicioPadre() const
{
    if (txtFecIngreso->Vacia() || !ValidarFecha(txtFecIngreso->Text()))
        return {};
    QDateTime r = LeerFechaHora(txtFecIngreso->Text());
    const QTime h = LeerHora(txtHoraIng->Text());
    if (h.isValid())
        r.setTime(h);
    return r;
}

QDateTime frmPrestacionesInternacionABM::FinPadre() const
{
    if (txtFecEgreso->Vacia() || !ValidarFecha(txtFecEgreso->Text()))
        return {};
    QDateTime r = LeerFechaHora(txtFecEgreso->Text());
    const QTime h = LeerHora(txtHoraEgr->Text());
    if (h.isValid())
        r.setTime(h);
    return r;
}

// ---------------------------------------------------------------------------

void RegistrarVentanasInternacion()
{
    RegistrarVentana<frmPrestacionesInternacionABM>(kNombre);
    RegistrarVentana<frmPrestacionesInternacionBusqueda>(QStringLiteral("frmPrestacionesInternacionBusqueda"));
    for (OrigenTraspaso origen : {OrigenTraspaso::Lista, OrigenTraspaso::BusquedaGeneral}) {
        ReglaTraspaso r = ReglaEstandar(kNombre, origen);
        r.MuestraRegistro = [](VentanaMdi &v) {
            return static_cast<frmPrestacionesInternacionABM &>(v).intCodInternacion != 0;
        };
        r.Nuevo = [](VentanaMdi &v) { static_cast<frmPrestacionesInternacionABM &>(v).CmdNuevo_Click(); };
        RegistrarTraspaso(r);
    }
}

} // namespace vrd

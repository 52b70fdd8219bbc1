#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"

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
#include "services/psych_inpatient/detallesinternacionpsi.h"
#include "services/psych_inpatient/editoresinternacionpsi.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"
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

const QString kNombre = QStringLiteral("frmPsiquiatriaInternacionABM");
void Foco(QWidget *w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

frmPsiquiatriaInternacionABM::frmPsiquiatriaInternacionABM()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Psiquiatría Internación"));
    ArmarControles();
}

void frmPsiquiatriaInternacionABM::ArmarControles()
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
    ajustes.estiloMensajeFecha = vbOKOnly;
    ajustes.reescribirFecha = true;
    ajustes.limpiaFechaInvalida = false;
    ajustes.rechazoLimpiaDatos = true;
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
    LabelNroOrden = EtiquetaArmada(QStringLiteral("Nro.Or.:"), ingreso);
    LabelNroOrden->setObjectName(QStringLiteral("LabelNroOrden"));
    Label8 = LabelNroOrden;
    txtNroOrden = CajaArmada(QStringLiteral("txtNroOrden"), 10, ingreso, kTeclaNumeros);
    txtHistCli = CajaArmada(QStringLiteral("txtHistCli"), 10, ingreso, kTeclaNumeros);
    cboTipoInt = ComboArmado(QStringLiteral("cboTipoInt"), ingreso);
    cboTipoInt->setMinimumWidth(Px(2000));
    txtCUIT = CajaArmada(QStringLiteral("txtCUIT"), 13, ingreso);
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
    gi->addWidget(EtiquetaArmada(QStringLiteral("Mod.Prest.:"), ingreso, true), 0, 2);
    gi->addWidget(cboModPrestacion, 0, 3);
    gi->addWidget(Label8, 0, 4);
    gi->addWidget(txtNroOrden, 0, 5);
    gi->addWidget(EtiquetaArmada(QStringLiteral("N.H.Cl:"), ingreso), 1, 0);
    gi->addWidget(txtHistCli, 1, 1);
    gi->addWidget(EtiquetaArmada(QStringLiteral("Tipo Internación:"), ingreso), 1, 2);
    gi->addWidget(cboTipoInt, 1, 3);
    gi->addWidget(EtiquetaArmada(QStringLiteral("Hosp. por:"), ingreso), 1, 4);
    gi->addWidget(cboHosp, 1, 5);
    gi->addWidget(EtiquetaArmada(QStringLiteral("Cuit Prof.Deriv:"), ingreso), 2, 0);
    gi->addWidget(txtCUIT, 2, 1);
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
    auto *ge = new QGridLayout(FrEgreso);
    ge->addWidget(EtiquetaArmada(QStringLiteral("Egreso Fecha:"), FrEgreso), 0, 0);
    auto *fe = new QHBoxLayout;
    fe->addWidget(txtFecEgreso);
    fe->addWidget(Image2);
    ge->addLayout(fe, 0, 1);
    LabelHoraEgr = EtiquetaArmada(QStringLiteral("Hora:"), FrEgreso);
    LabelMotEgreso = EtiquetaArmada(QStringLiteral("Egreso por:"), FrEgreso);
    ge->addWidget(LabelHoraEgr, 0, 2);
    ge->addWidget(txtHoraEgr, 0, 3);
    ge->addWidget(LabelMotEgreso, 1, 0);
    ge->addWidget(cboMotEgreso, 1, 1);
    ge->setColumnStretch(4, 1);
    auto *le = new QHBoxLayout(egreso);
    le->addWidget(FrEgreso, 1);
    TabPresInt->addTab(egreso, QStringLiteral("Egreso"));

    const DefPestanaDetalle defs[kPestanas] = {
        {"Diagnósticos", "flgDiagnosticos", "cmdNuevoDiagnosticos", "cmdEditarDiagnosticos",
         "cmdEliminarDiagnosticos", nullptr},
        {"Prácticas Realizadas", "flgPracRealizadas", "cmdNuevoPracReal", "cmdEditarPracReal", "cmdEliminarPracReal",
         "CmdCopiarPR"},
        {"Prácticas Solicitadas", "flgPracSolicitadas", "cmdNuevoPracSol", "cmdEditarPracSol", "cmdEliminarSol",
         nullptr},
        {"Medicamentos", "flgMedicamentos", "cmdNuevoMed", "cmdEditarMed", "cmdEliminarMed", "CmdCopiarM"},
    };
    const ConfigGrillaDetalle configs[kPestanas] = {
        ConfigDiagnosticosInternacionPsi(), ConfigPracticasRealizadasInternacionPsi(),
        ConfigPracticasSolicitadasInternacionPsi(), ConfigMedicamentosInternacionPsi()};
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
        // The detail editors write rows of their own: new, edit, delete, and
        // a copy adds new rows.
        FijarTag(botones[0], QStringLiteral("1"));
        FijarTag(botones[1], QStringLiteral("3"));
        FijarTag(botones[2], QStringLiteral("2"));
        FijarTag(botones[3], QStringLiteral("1"));
    }
    flgDiagnosticos = pestanas[Diagnosticos].grilla;
    flgPracRealizadas = pestanas[PracRealizadas].grilla;
    flgPracSolicitadas = pestanas[PracSolicitadas].grilla;
    flgMedicamentos = pestanas[Medicamentos].grilla;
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

    // Each detail tab under the caption its definition names.
    auto pestana = [&](Pestana t) { TabPresInt->addTab(pestanas[t].pagina, QString::fromUtf8(defs[t].titulo)); };
    pestana(Diagnosticos);
    pestana(PracRealizadas);
    pestana(PracSolicitadas);
    pestana(Medicamentos);
    // No detail row stays selected across a change of tab.
    connect(TabPresInt, &QTabWidget::currentChanged, this, [this] {
        for (Grilla *g : {flgDiagnosticos, flgPracRealizadas, flgPracSolicitadas, flgMedicamentos}) {
            g->setRow(0);
            g->setRowSel(0);
        }
    });

    // Window buttons.
    cmdAceptar = boton(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"));
    FijarTag(cmdAceptar, QStringLiteral("1"));
    CmdNuevo = boton(QStringLiteral("&Nuevo"), QStringLiteral("CmdNuevo"));
    FijarTag(CmdNuevo, QStringLiteral("1"));
    CmdEliminar = boton(QStringLiteral("&Eliminar"), QStringLiteral("cmdEliminar"));
    FijarTag(CmdEliminar, QStringLiteral("2"));
    CmdEliminar->setVisible(false);
    cmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"));
    FijarTag(cmdBuscar, QStringLiteral("4"));
    cmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("cmdCerrar"));
    BorrarFormulario = BotonBlanquear(QStringLiteral("BorrarFormulario"), this);
    BorrarFormulario->setToolTip(QStringLiteral("Borrar Formulario"));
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
    connect(CmdCopiarM, &QPushButton::clicked, this, [this] { CmdCopiarM_Click(); });
    connect(CmdCopiarPR, &QPushButton::clicked, this, [this] { CmdCopiarPR_Click(); });
    connect(txtFecIngreso, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtFecIngreso); });
    connect(txtFecIngreso, &CajaMascara::LostFocus, this, [this] { txtFecIngreso_LostFocus(); });
    connect(txtHoraIng, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtHoraIng); });
    connect(txtHoraIng, &CajaMascara::LostFocus, this, [this] { txtHoraIng_LostFocus(); });
    connect(txtFecEgreso, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtFecEgreso); });
    connect(txtFecEgreso, &CajaMascara::LostFocus, this, [this] { txtFecEgreso_LostFocus(); });
    connect(txtHoraEgr, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(txtHoraEgr); });
    connect(txtHoraEgr, &CajaMascara::LostFocus, this, [this] { txtHoraEgr_LostFocus(); });
    connect(txtCUIT, &CajaTexto::LostFocus, this, [this] { txtCUIT_LostFocus(); });
    connect(Image1, &QToolButton::clicked, this, [this] { ElegirFechaEn(txtFecIngreso); });
    connect(Image2, &QToolButton::clicked, this, [this] { ElegirFechaEn(txtFecEgreso); });
    connect(cboModPrestacion, &QComboBox::currentIndexChanged, this, [this] { cboModPrestacion_Cambio(); });
}

// ---------------------------------------------------------------------------
// Load, activation, closing.

void frmPsiquiatriaInternacionABM::AlCargar()
{
    Centrar(11670, 6060, 420 + 420 + 320);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        // This window writes stays: whichever path opened it (the beneficiary
        // list's pop-up among them), it stays shut past its grant.
        const bool permitido =
            ExigirPermisoFuncion(funcion::PsiquiatriaInternacion, QStringLiteral("Vordanes Psiquiatria Internacion"), strConexion,
                                 &strAcciones);
        // Held from here on: no later step enables what the grant refuses.
        SujetarAPermisos(this, &strAcciones);
        if (!permitido) {
            Unload();
            return;
        }
        LblMRed->setText(strRedTexto);
        LblMPrestador->setText(strPrestadorTexto);
        LblMBoca->setText(strBocaTexto);
        if (strAccion.isEmpty())
            strAccion = QStringLiteral("Nuevo");
        txtHoraIng->setText(QStringLiteral("00:00"));
        txtHoraEgr->setText(QStringLiteral("00:00"));
        TabPresInt->setCurrentIndex(Medicamentos + 1);
        if (strPrestadorActual == QLatin1String("_")) {
            for (QWidget *w : std::initializer_list<QWidget *>{cmdAceptar, CmdNuevo, CmdEliminar, cmdBuscar,
                                                               BorrarFormulario})
                w->setEnabled(false);
        }
        if (!ConstruirComboMprestacion())
            return;
        if (cboTipoDoc->ListIndex() < 0 && !ConstruirComboTipoDoc())
            return;
        if (!ConstruirComboTipoEgreso() || !ConstruirComboTipoInternacion() || !ConstruirGrillaPracticaR() ||
            !ConstruirGrillaPracticaS() || !ConstruirGrillaDiagnostico() || !ConstruirGrillaMonodrogas())
            return;
        for (Grilla *g : {flgDiagnosticos, flgMedicamentos, flgPracRealizadas, flgPracSolicitadas})
            g->setRowSel(0);
        if (strAccion == QLatin1String("Nuevo"))
            DesactivarBotonosDeSolapas();
        if (cboModPrestacion->ListCount() > 0)
            cboModPrestacion->setListIndex(0);
        cboModPrestacion_Cambio();
    }, kNombre);
}

void frmPsiquiatriaInternacionABM::AlActivar()
{
    const QString &p = strPrestadorActual;
    if (p != QLatin1String("0") && !p.isEmpty() && (p != QLatin1String("_") || intCodInternacion != 0))
        return;
    strPrestadorActual = QStringLiteral("_");
    MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly | vbInformation);
    Unload();
}

void frmPsiquiatriaInternacionABM::AlDescargar()
{
    if (strPrestadorActual == QLatin1String("_") && intCodInternacion == 0)
        AbrirVentana(QStringLiteral("frmAsignarRed"));
    intCodInternacion = 0;
    blAfiliadoCompletado = false;
}

void frmPsiquiatriaInternacionABM::cmdBuscar_Click()
{
    PasoVentana(this, [this] {
        setEnabled(false);
        if (!Formulario<frmPsiquiatriaInternacionBusqueda>().Show(this))
            setEnabled(true);
        blAfiliadoCompletado = false;
    }, kNombre);
}

// ---------------------------------------------------------------------------
// Code lists.

bool frmPsiquiatriaInternacionABM::ConstruirComboMprestacion()
{
    bool resultado = false;
    PasoVentana(this, [&] { resultado = CargarComboModalidad(cboModPrestacion); }, kNombre);
    return resultado;
}

bool frmPsiquiatriaInternacionABM::ConstruirComboTipoDoc()
{
    return fraAfiliado->ConstruirComboTipoDoc();
}

bool frmPsiquiatriaInternacionABM::ConstruirComboTipoEgreso()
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

bool frmPsiquiatriaInternacionABM::ConstruirComboTipoInternacion()
{
    bool resultado = false;
    PasoVentana(this, [&] {
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = con.get();
        if (!Seleccionar(p, QStringLiteral("TIPO_INTERNACION"), QStringLiteral("id_tipo_INTERNACION, VCH_NOMBRE"),
                         QStringLiteral("NI_PSIQUIATRIA=1"), {}, QStringLiteral("id_tipo_INTERNACION")))
            return;
        CargarCombo(p.regCampos, cboTipoInt);
        resultado = true;
    }, kNombre);
    return resultado;
}

// ---------------------------------------------------------------------------
// Grids.

QVariantList frmPsiquiatriaInternacionABM::ClaveFila(Pestana p, int fila) const
{
    return m_detalles[p]->ClaveFila(fila);
}

bool frmPsiquiatriaInternacionABM::ConstruirGrilla(Pestana p)
{
    const bool ok = m_detalles[p]->Construir();
    if (!ok)
        return false;
    const bool hay = m_detalles[p]->grilla()->Rows() > 1;
    if (p == PracRealizadas)
        CmdCopiarPR->setEnabled(hay);
    if (p == Medicamentos)
        CmdCopiarM->setEnabled(hay);
    m_detalles[p]->grilla()->setRow(0);
    m_detalles[p]->grilla()->setRowSel(0);
    return true;
}

bool frmPsiquiatriaInternacionABM::ConstruirGrillaDiagnostico() { return ConstruirGrilla(Diagnosticos); }
bool frmPsiquiatriaInternacionABM::ConstruirGrillaPracticaR() { return ConstruirGrilla(PracRealizadas); }
bool frmPsiquiatriaInternacionABM::ConstruirGrillaPracticaS() { return ConstruirGrilla(PracSolicitadas); }
bool frmPsiquiatriaInternacionABM::ConstruirGrillaMonodrogas() { return ConstruirGrilla(Medicamentos); }

// ---------------------------------------------------------------------------
// Control states.

QList<QWidget *> frmPsiquiatriaInternacionABM::Entradas() const
{
    QList<QWidget *> r;
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<CajaTexto *>(w) || qobject_cast<Combo *>(w) || qobject_cast<CajaMascara *>(w))
            r << w;
    r << ImageFechaAfi << Image1 << Image2;
    return r;
}

void frmPsiquiatriaInternacionABM::LimpiarFormulario()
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
    TabPresInt->setCurrentIndex(0);
}

void frmPsiquiatriaInternacionABM::ActivarControles()
{
    for (QWidget *w : Entradas())
        w->setEnabled(true);
    ImageFechaAfi->setEnabled(false);
    CmdBusca1->setEnabled(true);
}

void frmPsiquiatriaInternacionABM::DesactivarControles()
{
    for (QWidget *w : Entradas())
        w->setEnabled(false);
    CmdBusca1->setEnabled(false);
}

void frmPsiquiatriaInternacionABM::DesactivarBotonosDeSolapas()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             cmdEditarDiagnosticos, cmdEditarMed, cmdEditarPracReal, cmdEditarPracSol, cmdEliminarDiagnosticos,
             cmdEliminarMed, cmdEliminarPracReal, cmdEliminarSol, cmdNuevoDiagnosticos, cmdNuevoMed,
             cmdNuevoPracReal, cmdNuevoPracSol, CmdCopiarM, CmdCopiarPR})
        w->setEnabled(false);
}

bool frmPsiquiatriaInternacionABM::Nuevo()
{
    blAfiliadoCompletado = false;
    strAccion = QStringLiteral("Nuevo");
    LimpiarFormulario();
    ActivarControles();
    intCodInternacion = 0;
    // Every tab button refuses until the stay is stored, whatever the
    // builders below manage to do.
    DesactivarBotonosDeSolapas();
    if (!ConstruirComboMprestacion() || !ConstruirComboTipoDoc() || !ConstruirComboTipoEgreso() ||
        !ConstruirComboTipoInternacion() || !ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() ||
        !ConstruirGrillaDiagnostico() || !ConstruirGrillaMonodrogas())
        return false;
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    cboModPrestacion_Cambio();
    DesactivarBotonosDeSolapas();
    if (strPrestadorActual != QLatin1String("_"))
        cmdAceptar->setEnabled(true);
    return true;
}

void frmPsiquiatriaInternacionABM::CmdNuevo_Click()
{
    PasoVentana(this, [this] { Nuevo(); }, kNombre);
}

// ---------------------------------------------------------------------------
// Field checks.

void frmPsiquiatriaInternacionABM::txtFecIngreso_LostFocus()
{
    if (txtFecIngreso->Vacia())
        return;
    const QString texto = txtFecIngreso->Text();
    if (!ValidarFecha(texto)) {
        MsgBox(QStringLiteral("Fecha de Ingreso Inválida."), vbOKOnly);
        Foco(txtFecIngreso);
        return;
    }
    txtFecIngreso->setText(TextoFecha(LeerFechaHora(texto).date()));
}

void frmPsiquiatriaInternacionABM::txtHoraIng_LostFocus()
{
    const QString h = txtHoraIng->Text();
    if (h.left(2).toInt() > 23) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"), vbOKOnly);
        Foco(txtHoraIng);
    }
    if (h.right(2).toInt() > 59) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59"), vbOKOnly);
        Foco(txtHoraIng);
    }
}

void frmPsiquiatriaInternacionABM::txtFecEgreso_LostFocus()
{
    auto colores = [this](qint64 color) {
        FijarColorTexto(LabelMotEgreso, color);
        FijarColorTexto(LabelHoraEgr, color);
    };
    if (txtFecEgreso->Vacia()) {
        colores(vbNegro);
        return;
    }
    if (!ValidarFecha(txtFecEgreso->Text())) {
        MsgBox(QStringLiteral("Fecha de Egreso Inválida."), vbOKOnly | vbInformation);
        Foco(txtFecEgreso);
        colores(vbNegro);
        return;
    }
    const QDate egreso = LeerFechaHora(txtFecEgreso->Text()).date();
    txtFecEgreso->setText(TextoFecha(egreso));
    if (!txtFecIngreso->Vacia() && ValidarFecha(txtFecIngreso->Text()) &&
        LeerFechaHora(txtFecIngreso->Text()).date() > egreso) {
        MsgBox(QStringLiteral("La Fecha de Egreso debe ser mayor a la de Ingreso."), vbOKOnly | vbInformation);
        Foco(txtFecEgreso);
        colores(vbNegro);
        return;
    }
    colores(vbResaltado);
}

void frmPsiquiatriaInternacionABM::txtHoraEgr_LostFocus()
{
    // Midnight at the end of a day is written as the start of the next one's.
    if (txtHoraEgr->Text() == QLatin1String("24:00"))
        txtHoraEgr->setText(QStringLiteral("00:00"));
    if (txtFecEgreso->Vacia())
        return;
    const QString h = txtHoraEgr->Text().trimmed();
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
    if (txtFecIngreso->Vacia() || !ValidarFecha(txtFecIngreso->Text()) || !ValidarFecha(txtFecEgreso->Text()))
        return;
    auto momento = [](CajaMascara *fecha, CajaMascara *hora) {
        return TextoFechaSql(LeerFechaHora(fecha->Text().trimmed()).date()) + hora->Text().trimmed();
    };
    if (momento(txtFecEgreso, txtHoraEgr) <= momento(txtFecIngreso, txtHoraIng))
        MsgBox(QStringLiteral("La Fecha y hora de Egreso debe ser mayor a la de Ingreso."), vbOKOnly);
}

void frmPsiquiatriaInternacionABM::txtCUIT_LostFocus()
{
    if (txtCUIT->Text().isEmpty())
        return;
    txtCUIT->setText(ValidarCuit(txtCUIT->Text()));
    if (txtCUIT->Text().isEmpty())
        Foco(txtCUIT);
}

void frmPsiquiatriaInternacionABM::cboModPrestacion_Cambio()
{
    const bool porOrden = cboModPrestacion->Text() == QLatin1String("Por orden de Prestacion");
    if (porOrden) {
        FijarColorTexto(LabelNroOrden, vbResaltado);
    } else {
        FijarColorTexto(LabelNroOrden, vbNegro);
        txtNroOrden->setText(QString());
    }
    txtNroOrden->setVisible(porOrden);
    LabelNroOrden->setVisible(porOrden);
}

// ---------------------------------------------------------------------------
// Editors closing.

void frmPsiquiatriaInternacionABM::CambioDeModoAlCerrar()
{
    HabilitarVentana(this, true);
    // A stay shown to be consulted or deleted is not turned into an edit.
    if (strAccion != QLatin1String("Consultar") && strAccion != QLatin1String("Eliminar") && intCodInternacion != 0)
        strAccion = QStringLiteral("Editar");
}

void frmPsiquiatriaInternacionABM::AlCerrarEditor(EditorInternacionPsi, bool)
{
    CambioDeModoAlCerrar();
}

void frmPsiquiatriaInternacionABM::AlCerrarMedicacion(bool)
{
    // The repetition plan gives the discharge controls back as the editors do
    // (the medication editor has already done so; twice is harmless).
    CambioDeModoAlCerrar();
    HabilitarEgresoPsi();
}

QList<QWidget *> frmPsiquiatriaInternacionABM::ControlesDeEgreso() const
{
    return {Image2, txtFecEgreso, txtHoraEgr, cboMotEgreso, cmdAceptar};
}

QDateTime frmPsiquiatriaInternacionABM::InicioPadre() const
{
    if (txtFecIngreso->Vacia() || !ValidarFecha(txtFecIngreso->Text()))
        return {};
    QDateTime r = LeerFechaHora(txtFecIngreso->Text());
    const QTime h = LeerHora(txtHoraIng->Text());
    if (h.isValid())
        r.setTime(h);
    return r;
}

QDateTime frmPsiquiatriaInternacionABM::FinPadre() const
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

void RegistrarVentanasInternacionPsi()
{
    RegistrarVentana<frmPsiquiatriaInternacionABM>(kNombre);
    RegistrarVentana<frmPsiquiatriaInternacionBusqueda>(QStringLiteral("frmPsiquiatriaInternacionBusqueda"));
    RegistrarVentana<frmPsiquiatriaIntDiagnosticos>(QStringLiteral("frmPsiquiatriaIntDiagnosticos"));
    RegistrarVentana<frmPsiquiatriaIntPracReal>(QStringLiteral("frmPsiquiatriaIntPracReal"));
    RegistrarVentana<frmPsiquiatriaIntPracSol>(QStringLiteral("frmPsiquiatriaIntPracSol"));
    for (OrigenTraspaso origen : {OrigenTraspaso::Lista, OrigenTraspaso::BusquedaGeneral}) {
        ReglaTraspaso r = ReglaEstandar(kNombre, origen);
        r.MuestraRegistro = [](VentanaMdi &v) {
            return static_cast<frmPsiquiatriaInternacionABM &>(v).intCodInternacion != 0;
        };
        r.Nuevo = [](VentanaMdi &v) { static_cast<frmPsiquiatriaInternacionABM &>(v).CmdNuevo_Click(); };
        RegistrarTraspaso(r);
    }
}

} // namespace vrd

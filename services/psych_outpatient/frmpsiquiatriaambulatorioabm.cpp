#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"

#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/traspasoafiliado.h"
#include "core/config.h"
#include "core/conexion.h"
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
#include "services/psych_outpatient/detallespsiambulatorio.h"
#include "services/psych_outpatient/editorespsiambulatorio.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatoriobusqueda.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/grilladetalle.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("frmPsiquiatriaAmbulatorioABM");
constexpr int kFuncion = funcion::PsiquiatriaAmbulatoria;
} // namespace

frmPsiquiatriaAmbulatorioABM::frmPsiquiatriaAmbulatorioABM()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Psiquiatría Ambulatorio"));
    ArmarControles();
}

void frmPsiquiatriaAmbulatorioABM::ArmarControles()
{
    auto boton = [this](const QString &texto, const QString &nombre, QWidget *padre) {
        return BotonArmado(texto, nombre, padre ? padre : this);
    };

    QGroupBox *cabecera = CabeceraAsignacionProfesional(this, LblMRed, LblMPrestador, LblMBoca, cboProfesional);

    auto *atencion = new QGroupBox(QStringLiteral("Datos de Atención"), this);
    txtFechaAtencion = CajaFechaArmada(QStringLiteral("txtFechaAtencion"), atencion);
    imgFechaAlta = ImagenArmada(QStringLiteral("imgFechaAlta"), atencion);
    cboTipoAtencion = new Combo(atencion);
    cboTipoAtencion->setObjectName(QStringLiteral("cboTipoAtencion"));
    cboModPrestacion = new Combo(atencion);
    cboModPrestacion->setObjectName(QStringLiteral("cboModPrestacion"));
    Label8 = EtiquetaArmada(QStringLiteral("Nro.Orden:"), atencion);
    Label8->setObjectName(QStringLiteral("Label8"));
    txtNroOrden = new CajaTexto(atencion);
    txtNroOrden->setObjectName(QStringLiteral("txtNroOrden"));
    txtNroOrden->setMaxLength(10);
    FiltrarTecla(txtNroOrden, kTeclaNumeros);
    auto *ga = new QGridLayout(atencion);
    ga->addWidget(EtiquetaArmada(QStringLiteral("Fecha de Inicio de Tratamiento:"), atencion, true), 0, 0);
    auto *fi = new QHBoxLayout;
    fi->addWidget(txtFechaAtencion);
    fi->addWidget(imgFechaAlta);
    ga->addLayout(fi, 0, 1);
    ga->addWidget(EtiquetaArmada(QStringLiteral("Tipo de Atención:"), atencion, true), 0, 2);
    ga->addWidget(cboTipoAtencion, 0, 3);
    ga->addWidget(EtiquetaArmada(QStringLiteral("Modalidad de Prestación:"), atencion, true), 1, 0);
    ga->addWidget(cboModPrestacion, 1, 1);
    ga->addWidget(Label8, 1, 2);
    ga->addWidget(txtNroOrden, 1, 3);
    ga->setColumnStretch(3, 1);

    AjustesBloqueAfiliado ajustes;
    ajustes.formulario = kNombre;
    ajustes.estiloMensajeFecha = vbOKOnly | vbInformation;
    ajustes.focoBeneficioTrasMensaje = false;
    ajustes.rechazoLimpiaDatos = true;
    ajustes.PuedeOfrecer = [this] { return strAccion == QLatin1String("Nuevo"); };
    fraAfiliado = new BloqueAfiliado(ajustes, this);
    fraAfiliado->setTitle(QStringLiteral("Afiliado "));
    cboBeneficio = fraAfiliado->cboBeneficio;
    TxtParentesco = fraAfiliado->TxtParentesco;
    cboSexo = fraAfiliado->cboSexo;
    TxtFechaAlt = fraAfiliado->TxtFechaAlt;
    ImageFechaAfi = fraAfiliado->ImageFechaAfi;
    CboApeNom = fraAfiliado->CboApeNom;
    cboTipoDoc = fraAfiliado->cboTipoDoc;
    txtNroDoc = fraAfiliado->txtNroDoc;
    CmdBusca1 = fraAfiliado->CmdBusca1;

    TabPresInt = new QTabWidget(this);
    TabPresInt->setObjectName(QStringLiteral("TabPresInt"));
    auto *fin = new QWidget;
    TxtFechaFin = CajaFechaArmada(QStringLiteral("TxtFechaFin"), fin);
    ImageFechaFin = ImagenArmada(QStringLiteral("ImageFechaFin"), fin);
    CboMotivoFin = new Combo(fin);
    CboMotivoFin->setObjectName(QStringLiteral("CboMotivoFin"));
    TxtObservaciones = new CajaTexto(fin);
    TxtObservaciones->setObjectName(QStringLiteral("TxtObservaciones"));
    TxtObservaciones->setMaxLength(180);
    FiltrarTecla(TxtObservaciones, kTeclaAlfanumerica);
    auto *gf = new QGridLayout(fin);
    gf->addWidget(new QLabel(QStringLiteral("Fecha Finalizado:"), fin), 0, 0);
    auto *ff = new QHBoxLayout;
    ff->addWidget(TxtFechaFin);
    ff->addWidget(ImageFechaFin);
    ff->addStretch(1);
    gf->addLayout(ff, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Motivo fin de tratamiento:"), fin), 1, 0);
    gf->addWidget(CboMotivoFin, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Observaciones:"), fin), 2, 0);
    gf->addWidget(TxtObservaciones, 2, 1);
    gf->setRowStretch(3, 1);
    TabPresInt->addTab(fin, QStringLiteral("&Fin del Tratamiento"));

    const QString titulos[kPestanas] = {QStringLiteral("Diagnósticos"), QStringLiteral("Prácticas Realizadas"),
                                        QStringLiteral("Prácticas Solicitadas"), QStringLiteral("Medicamentos")};
    const QString nombres[kPestanas][5] = {
        {QStringLiteral("flgDiagnosticos"), QStringLiteral("cmdNuevoDiagnosticos"),
         QStringLiteral("cmdEditarDiagnosticos"), QStringLiteral("cmdEliminarDiagnosticos"), QString()},
        {QStringLiteral("flgPracRealizadas"), QStringLiteral("cmdNuevoPracReal"), QStringLiteral("cmdEditarPracReal"),
         QStringLiteral("cmdEliminarPracReal"), QStringLiteral("CmdCopiarPR")},
        {QStringLiteral("flgPracSolicitadas"), QStringLiteral("cmdNuevoPracSol"), QStringLiteral("cmdEditarPracSol"),
         QStringLiteral("cmdEliminarSol"), QString()},
        {QStringLiteral("flgMedicamentos"), QStringLiteral("cmdNuevoMed"), QStringLiteral("cmdEditarMed"),
         QStringLiteral("cmdEliminarMed"), QStringLiteral("CmdCopiarM")}};
    const ConfigGrillaDetalle configs[kPestanas] = {
        ConfigDiagnosticosPsiAmbulatorio(), ConfigPracticasRealizadasPsiAmbulatorio(),
        ConfigPracticasSolicitadasPsiAmbulatorio(), ConfigMedicamentosPsiAmbulatorio()};
    Grilla *grillas[kPestanas];
    QPushButton *botones[kPestanas][4] = {};
    for (int t = 0; t < kPestanas; ++t) {
        auto *pagina = new QWidget;
        grillas[t] = new Grilla(pagina);
        grillas[t]->setObjectName(nombres[t][0]);
        botones[t][0] = boton(QStringLiteral("&Nuevo"), nombres[t][1], pagina);
        botones[t][1] = boton(QStringLiteral("&Editar"), nombres[t][2], pagina);
        if (!nombres[t][4].isEmpty())
            botones[t][3] = boton(QStringLiteral("&Copiar"), nombres[t][4], pagina);
        botones[t][2] = boton(QStringLiteral("E&liminar"), nombres[t][3], pagina);
        auto *columna = new QVBoxLayout;
        for (QPushButton *b : {botones[t][0], botones[t][1], botones[t][3], botones[t][2]})
            if (b) {
                b->setMinimumSize(Px(1245), Px(375));
                columna->addWidget(b);
            }
        columna->addStretch(1);
        auto *fila = new QHBoxLayout(pagina);
        fila->addWidget(grillas[t], 1);
        fila->addLayout(columna);
        TabPresInt->addTab(pagina, titulos[t]);
        ConfigGrillaDetalle c = configs[t];
        // The medication row goes with its MEDICACION row: deleted here.
        m_detalles[t] = new GrillaDetalle(this, grillas[t], botones[t][0], botones[t][1],
                                          t == Medicamentos ? nullptr : botones[t][2], c);
        m_detalles[t]->cadenaConexion = [this] { return strConexion; };
        m_detalles[t]->claveRegistro = [this] { return intCodAmbulatorio; };
        const Pestana p = Pestana(t);
        connect(botones[t][0], &QPushButton::clicked, this, [this, p] { cmdNuevoDetalle_Click(p); });
        connect(botones[t][1], &QPushButton::clicked, this, [this, p] { cmdEditarDetalle_Click(p); });
    }
    flgDiagnosticos = grillas[Diagnosticos];
    flgPracRealizadas = grillas[PracRealizadas];
    flgPracSolicitadas = grillas[PracSolicitadas];
    flgMedicamentos = grillas[Medicamentos];
    cmdNuevoDiagnosticos = botones[0][0];
    cmdEditarDiagnosticos = botones[0][1];
    cmdEliminarDiagnosticos = botones[0][2];
    cmdNuevoPracReal = botones[1][0];
    cmdEditarPracReal = botones[1][1];
    cmdEliminarPracReal = botones[1][2];
    CmdCopiarPR = botones[1][3];
    cmdNuevoPracSol = botones[2][0];
    cmdEditarPracSol = botones[2][1];
    cmdEliminarSol = botones[2][2];
    cmdNuevoMed = botones[3][0];
    cmdEditarMed = botones[3][1];
    cmdEliminarMed = botones[3][2];
    CmdCopiarM = botones[3][3];
    // A delete of a performed practice locks the copy with the tab's buttons.
    m_detalles[PracRealizadas]->AlEliminar = [this] { CmdCopiarPR->setEnabled(cmdEditarPracReal->isEnabledTo(this)); };
    connect(cmdEliminarPracReal, &QPushButton::pressed, this, [this] {
        if (flgPracRealizadas->RowSel() > 0)
            CmdCopiarPR->setEnabled(false);
    });

    cmdAceptar = boton(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"), nullptr);
    FijarTag(cmdAceptar, QStringLiteral("1"));
    cmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"), nullptr);
    FijarTag(cmdBuscar, QStringLiteral("4"));
    CmdNuevo = boton(QStringLiteral("&Nuevo"), QStringLiteral("CmdNuevo"), nullptr);
    FijarTag(CmdNuevo, QStringLiteral("1"));
    cmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("cmdCerrar"), nullptr);
    Image1 = BotonBlanquear(QStringLiteral("Image1"), this);
    QVBoxLayout *columna = ColumnaBotones({cmdAceptar, cmdBuscar, CmdNuevo, cmdCerrar});
    columna->addStretch(1);
    columna->addWidget(Image1, 0, Qt::AlignRight);
    CapaVentanaServicio(this, {cabecera, atencion, fraAfiliado}, TabPresInt, columna);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] {
        intCodAmbulatorio = 0;
        intCodPersona = 0;
        Unload();
    });
    connect(cmdEliminarMed, &QPushButton::clicked, this, [this] { cmdEliminarMed_Click(); });
    connect(CmdCopiarPR, &QPushButton::clicked, this, [this] { CmdCopiarPR_Click(); });
    connect(CmdCopiarM, &QPushButton::clicked, this, [this] { CmdCopiarM_Click(); });
    for (CajaMascara *c : {txtFechaAtencion, TxtFechaFin})
        connect(c, &CajaMascara::GotFocus, this, [c] { SeleccionarTexto(c); });
    connect(txtFechaAtencion, &CajaMascara::LostFocus, this, [this] { txtFechaAtencion_LostFocus(); });
    connect(TxtFechaFin, &CajaMascara::LostFocus, this, [this] { TxtFechaFin_LostFocus(); });
    connect(imgFechaAlta, &QToolButton::clicked, this, [this] { ElegirFechaEn(txtFechaAtencion); });
    connect(ImageFechaFin, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFechaFin); });
    connect(cboModPrestacion, &QComboBox::currentIndexChanged, this, [this] { cboModPrestacion_Click(); });
    connect(TabPresInt, &QTabWidget::currentChanged, this, [this] {
        for (Grilla *g : {flgDiagnosticos, flgMedicamentos, flgPracRealizadas, flgPracSolicitadas})
            g->setRow(0);
    });
}

void frmPsiquiatriaAmbulatorioABM::AlCargar()
{
    Centrar(11055, 7125, 420 + 420 + 320);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        strAccion = QStringLiteral("Nuevo");
        TabPresInt->setCurrentIndex(0);
        cmdAceptar->setEnabled(true);
        cmdBuscar->setEnabled(true);
        BotonesDetalle(false);
        LblMRed->setText(strRedTexto);
        LblMPrestador->setText(strPrestadorTexto);
        LblMBoca->setText(strBocaTexto);
        Label8->setVisible(false);
        txtNroOrden->setVisible(false);
        if (strPrestadorActual != QLatin1String("_")) {
            if (!CargarComboProfesionalesActivos(cboProfesional) || !ConstruirGrillaPracticaR() ||
                !ConstruirGrillaPracticaS() || !ConstruirGrillaDiagnostico() || !ConstruirGrillaMonodrogas())
                return;
        }
        if (!ConstruirComboMprestacion() || !ConstruirComboTAtencion() || !ConstruirComboTipoDoc() ||
            !ConstruirComboTipoEgreso())
            return;
        if (cboProfesional->ListCount() == 1)
            cboProfesional->setListIndex(0);
        if (cboModPrestacion->ListCount() > 0)
            cboModPrestacion->setListIndex(0);
        intCodFuncion = kFuncion;
        // No grant: every governed button is left disabled.
        strAcciones = CargarPermisos(this, kFuncion, strConexion);
    }, kNombre);
}

void frmPsiquiatriaAmbulatorioABM::AlActivar()
{
    const QString &p = strPrestadorActual;
    if ((p != QLatin1String("_") || intCodAmbulatorio != 0) && p != QLatin1String("0") && !p.isEmpty()) {
        TabPresInt->setFocus();
        return;
    }
    strPrestadorActual = QStringLiteral("_");
    MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly | vbInformation);
    Unload();
    AbrirVentana(QStringLiteral("frmAsignarRed"));
}

void frmPsiquiatriaAmbulatorioABM::AlDescargar()
{
    intCodAmbulatorio = 0;
}

void frmPsiquiatriaAmbulatorioABM::BotonesDetalle(bool habilitar)
{
    for (QPushButton *b : {cmdNuevoDiagnosticos, cmdEditarDiagnosticos, cmdEliminarDiagnosticos, cmdNuevoPracReal,
                           cmdEditarPracReal, cmdEliminarPracReal, CmdCopiarPR, cmdNuevoPracSol, cmdEditarPracSol,
                           cmdEliminarSol, cmdNuevoMed, cmdEditarMed, cmdEliminarMed, CmdCopiarM})
        b->setEnabled(habilitar);
}

bool frmPsiquiatriaAmbulatorioABM::ConstruirGrillaDiagnostico() { return m_detalles[Diagnosticos]->Construir(); }
bool frmPsiquiatriaAmbulatorioABM::ConstruirGrillaPracticaS() { return m_detalles[PracSolicitadas]->Construir(); }

bool frmPsiquiatriaAmbulatorioABM::ConstruirGrillaPracticaR()
{
    if (!m_detalles[PracRealizadas]->Construir())
        return false;
    // The grid's own state, not the window's: an editor open on the window
    // leaves it disabled while it rebuilds the grid.
    CmdCopiarPR->setEnabled(cmdEditarPracReal->isEnabledTo(this));
    return true;
}

bool frmPsiquiatriaAmbulatorioABM::ConstruirGrillaMonodrogas()
{
    if (!m_detalles[Medicamentos]->Construir())
        return false;
    const bool hay = cmdEditarMed->isEnabledTo(this);
    cmdEliminarMed->setEnabled(hay);
    CmdCopiarM->setEnabled(hay);
    return true;
}

QVariantList frmPsiquiatriaAmbulatorioABM::ClaveFila(Pestana p, int fila) const
{
    return m_detalles[p]->ClaveFila(fila);
}

bool frmPsiquiatriaAmbulatorioABM::ConstruirComboMprestacion()
{
    cboModPrestacion->Clear();
    return CargarComboModalidad(cboModPrestacion);
}

bool frmPsiquiatriaAmbulatorioABM::ConstruirComboTAtencion()
{
    bool resultado = false;
    PasoVentana(this, [&] {
        cboTipoAtencion->Clear();
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = con.get();
        if (!Seleccionar(p, QStringLiteral("TIPO_ATENCION AS TA"), QStringLiteral("TA.id_tipo_atencion, TA.vch_nombre"),
                         QString(), {}, QStringLiteral("TA.vch_nombre")))
            return;
        CargarCombo(p.regCampos, cboTipoAtencion);
        resultado = true;
    }, kNombre);
    return resultado;
}

bool frmPsiquiatriaAmbulatorioABM::ConstruirComboTipoDoc() { return fraAfiliado->ConstruirComboTipoDoc(); }

bool frmPsiquiatriaAmbulatorioABM::ConstruirComboTipoEgreso()
{
    bool resultado = false;
    PasoVentana(this, [&] {
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = con.get();
        if (!Seleccionar(p, QStringLiteral("TIPO_EGRESO"), QStringLiteral("id_tipo_EGRESO, VCH_NOMBRE"), QString(), {},
                         QStringLiteral("id_tipo_EGRESO")))
            return;
        CargarCombo(p.regCampos, CboMotivoFin);
        resultado = true;
    }, kNombre);
    return resultado;
}

void frmPsiquiatriaAmbulatorioABM::LimpiarControles()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setText(QString());
    for (Combo *c : findChildren<Combo *>())
        c->setListIndex(-1);
    for (Grilla *g : {flgDiagnosticos, flgPracRealizadas, flgPracSolicitadas, flgMedicamentos})
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(r, c, QString());
    txtFechaAtencion->Limpiar();
    TxtFechaAlt->Limpiar();
    TxtFechaFin->Limpiar();
}

void frmPsiquiatriaAmbulatorioABM::Entradas(bool habilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cboProfesional, cboModPrestacion, txtNroOrden, cboTipoAtencion,
                                                       txtFechaAtencion, imgFechaAlta, TxtFechaFin, ImageFechaFin,
                                                       CboMotivoFin, TxtObservaciones})
        w->setEnabled(habilitar);
    fraAfiliado->Habilitar(habilitar);
}

void frmPsiquiatriaAmbulatorioABM::HabilitarTodos() { Entradas(true); }
void frmPsiquiatriaAmbulatorioABM::DeshabilitarTodos() { Entradas(false); }

void frmPsiquiatriaAmbulatorioABM::CancelarControles()
{
    Entradas(false);
}

void frmPsiquiatriaAmbulatorioABM::HabilitarControles()
{
    Entradas(true);
}

bool frmPsiquiatriaAmbulatorioABM::Nuevo()
{
    intCodPersona = 0;
    strAccion = QStringLiteral("Nuevo");
    LimpiarControles();
    HabilitarTodos();
    intCodAmbulatorio = 0;
    cmdAceptar->setEnabled(true);
    cmdBuscar->setEnabled(true);
    for (QPushButton *b : {cmdNuevoDiagnosticos, cmdNuevoPracReal, cmdNuevoPracSol, cmdNuevoMed,
                           cmdEditarDiagnosticos, cmdEditarPracReal, cmdEditarPracSol, cmdEliminarDiagnosticos,
                           cmdEliminarPracReal, cmdEliminarSol, CmdCopiarM, CmdCopiarPR})
        b->setEnabled(false);
    if (!CargarComboProfesionalesActivos(cboProfesional) || !ConstruirComboMprestacion() ||
        !ConstruirComboTAtencion() || !ConstruirComboTipoDoc() || !ConstruirGrillaDiagnostico() ||
        !ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() || !ConstruirGrillaMonodrogas())
        return false;
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    fraAfiliado->LlenarSexo();
    AplicarPermisos(this, strAcciones);
    return true;
}

void frmPsiquiatriaAmbulatorioABM::CmdNuevo_Click()
{
    PasoVentana(this, [this] { Nuevo(); }, kNombre);
}

void frmPsiquiatriaAmbulatorioABM::cmdBuscar_Click()
{
    PasoVentana(this, [this] {
        intCodPersona = 0;
        Formulario<FrmPsiquiatriaAmbulatorioBusqueda>().Show(this);
    }, kNombre);
}

void frmPsiquiatriaAmbulatorioABM::txtFechaAtencion_LostFocus()
{
    if (txtFechaAtencion->Vacia())
        return;
    if (!ValidarFecha(txtFechaAtencion->Text())) {
        MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly);
        if (txtFechaAtencion->isEnabled())
            txtFechaAtencion->setFocus();
        txtFechaAtencion->Limpiar();
        return;
    }
    if (TxtFechaFin->Vacia() || !ValidarFecha(TxtFechaFin->Text()))
        return;
    if (LeerFechaHora(txtFechaAtencion->Text()).date() > LeerFechaHora(TxtFechaFin->Text()).date()) {
        MsgBox(QStringLiteral("La fecha de Atencion no puede ser mayor a la fecha de Finalizacion!"),
               vbOKOnly | vbInformation);
        txtFechaAtencion->Limpiar();
        if (txtFechaAtencion->isEnabled())
            txtFechaAtencion->setFocus();
    }
}

void frmPsiquiatriaAmbulatorioABM::TxtFechaFin_LostFocus()
{
    if (TxtFechaFin->Vacia())
        return;
    if (!ValidarFecha(TxtFechaFin->Text())) {
        MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly | vbInformation);
        if (TxtFechaFin->isEnabled())
            TxtFechaFin->setFocus();
        TxtFechaFin->Limpiar();
        return;
    }
    if (txtFechaAtencion->Vacia() || !ValidarFecha(txtFechaAtencion->Text()))
        return;
    const QDate fin = LeerFechaHora(TxtFechaFin->Text()).date();
    TxtFechaFin->setText(TextoFecha(fin));
    if (LeerFechaHora(txtFechaAtencion->Text()).date() > fin) {
        MsgBox(QStringLiteral("La fecha de Finalizacion no puede ser menor a la fecha de Atencion!"),
               vbOKOnly | vbInformation);
        TxtFechaFin->Limpiar();
        if (TxtFechaFin->isEnabled())
            TxtFechaFin->setFocus();
    }
}

void frmPsiquiatriaAmbulatorioABM::cboModPrestacion_Click()
{
    if (cboModPrestacion->Text() == QLatin1String("Por orden de Prestacion")) {
        Label8->setVisible(true);
        txtNroOrden->setVisible(true);
        FijarColorTexto(Label8, vbResaltado);
    } else {
        FijarColorTexto(Label8, vbNegro);
        txtNroOrden->setText(QString());
        Label8->setVisible(false);
        txtNroOrden->setVisible(false);
    }
}

QDateTime frmPsiquiatriaAmbulatorioABM::InicioPadre() const
{
    if (txtFechaAtencion->Vacia() || !ValidarFecha(txtFechaAtencion->Text()))
        return {};
    return LeerFechaHora(txtFechaAtencion->Text());
}

QDateTime frmPsiquiatriaAmbulatorioABM::FinPadre() const
{
    if (TxtFechaFin->Vacia() || !ValidarFecha(TxtFechaFin->Text()))
        return {};
    return LeerFechaHora(TxtFechaFin->Text());
}

void RegistrarVentanasPsiAmbulatorio()
{
    RegistrarVentana<frmPsiquiatriaAmbulatorioABM>(kNombre);
    RegistrarVentana<FrmPsiquiatriaAmbulatorioBusqueda>(QStringLiteral("FrmPsiquiatriaAmbulatorioBusqueda"));
    RegistrarVentana<frmPsiquiatriaAmbDiagnosticos>(QStringLiteral("frmPsiquiatriaAmbDiagnosticos"));
    RegistrarVentana<frmPsiquiatriaAmbPracSol>(QStringLiteral("frmPsiquiatriaAmbPracSol"));
    RegistrarVentana<frmPsiquiatriaAmbPracReal>(QStringLiteral("frmPsiquiatriaAmbPracReal"));
    ReglaTraspaso r = ReglaEstandar(kNombre, OrigenTraspaso::Ambos);
    r.MuestraRegistro = [](VentanaMdi &v) {
        return static_cast<frmPsiquiatriaAmbulatorioABM &>(v).intCodAmbulatorio != 0;
    };
    r.Nuevo = [](VentanaMdi &v) { static_cast<frmPsiquiatriaAmbulatorioABM &>(v).CmdNuevo_Click(); };
    RegistrarTraspaso(r);
}

} // namespace vrd

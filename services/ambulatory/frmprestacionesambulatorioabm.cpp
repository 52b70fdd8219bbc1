#include "services/ambulatory/frmprestacionesambulatorioabm.h"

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
#include "services/ambulatory/detallesambulatorio.h"
#include "services/ambulatory/editoresambulatorio.h"
#include "services/ambulatory/frmprestacionesambulatoriobusqueda.h"
#include "services/shared/armadocontroles.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesAmbulatorioABM");
constexpr int kFuncion = funcion::PrestacionesAmbulatorias;

} // namespace

frmPrestacionesAmbulatorioABM::frmPrestacionesAmbulatorioABM()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Prestaciones Ambulatorias"));
    ArmarControles();
}

void frmPrestacionesAmbulatorioABM::ArmarControles()
{
    auto boton = [this](const QString &texto, const QString &nombre, QWidget *padre) {
        return BotonArmado(texto, nombre, padre ? padre : this);
    };

    // Header: the assignment and the acting professional.
    QGroupBox *cabecera = CabeceraAsignacionProfesional(this, LblMRed, LblMPrestador, LblMBoca, cboProfesional);

    // Attention data.
    auto *atencion = new QGroupBox(QStringLiteral("Datos de Atención"), this);
    TxtFechaAtencion = CajaFechaArmada(QStringLiteral("TxtFechaAtencion"), atencion);
    imgFechaAlta = new QToolButton(atencion);
    imgFechaAlta->setObjectName(QStringLiteral("imgFechaAlta"));
    imgFechaAlta->setAutoRaise(true);
    imgFechaAlta->setFocusPolicy(Qt::NoFocus);
    imgFechaAlta->setText(QStringLiteral("…"));
    Label7 = EtiquetaArmada(QStringLiteral("Modalidad de Prestación:"), atencion, true);
    Label7->setObjectName(QStringLiteral("Label7"));
    cboModPrestacion = new Combo(atencion);
    cboModPrestacion->setObjectName(QStringLiteral("cboModPrestacion"));
    Label8 = EtiquetaArmada(QStringLiteral("Nro.Orden:"), atencion);
    Label8->setObjectName(QStringLiteral("Label8"));
    txtNroOrden = new CajaTexto(atencion);
    txtNroOrden->setObjectName(QStringLiteral("txtNroOrden"));
    txtNroOrden->setMaxLength(10);
    FiltrarTecla(txtNroOrden, kTeclaNumeros);
    cboTipoAtencion = new Combo(atencion);
    cboTipoAtencion->setObjectName(QStringLiteral("cboTipoAtencion"));
    cboTipoAtencion->setVisible(false);
    auto *fa = new QHBoxLayout(atencion);
    fa->addWidget(EtiquetaArmada(QStringLiteral("Fecha:"), atencion, true));
    fa->addWidget(TxtFechaAtencion);
    fa->addWidget(imgFechaAlta);
    fa->addSpacing(Px(300));
    fa->addWidget(Label7);
    fa->addWidget(cboModPrestacion);
    fa->addWidget(Label8);
    fa->addWidget(txtNroOrden);
    fa->addStretch(1);

    // Beneficiary.
    AjustesBloqueAfiliado ajustes;
    ajustes.formulario = kNombre;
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

    // Detail tabs.
    TabPresInt = new QTabWidget(this);
    TabPresInt->setObjectName(QStringLiteral("TabPresInt"));
    const QString titulos[3] = {QStringLiteral("Diagnósticos"), QStringLiteral("Prácticas Realizadas"),
                                QStringLiteral("Prácticas Solicitadas")};
    const QString nombres[3][4] = {
        {QStringLiteral("flgDiagnosticos"), QStringLiteral("cmdNuevoDiagnosticos"),
         QStringLiteral("cmdEditarDiagnosticos"), QStringLiteral("cmdEliminarDiagnosticos")},
        {QStringLiteral("flgPracRealizadas"), QStringLiteral("cmdNuevoPracReal"), QStringLiteral("cmdEditarPracReal"),
         QStringLiteral("cmdEliminarPracReal")},
        {QStringLiteral("flgPracSolicitadas"), QStringLiteral("cmdNuevoPracSol"), QStringLiteral("cmdEditarPracSol"),
         QStringLiteral("cmdEliminarSol")}};
    const ConfigGrillaDetalle configs[3] = {ConfigDiagnosticosAmbulatorio(), ConfigPracticasRealizadasAmbulatorio(),
                                            ConfigPracticasSolicitadasAmbulatorio()};
    Grilla *grillas[3];
    QPushButton *botones[3][3];
    for (int t = 0; t < 3; ++t) {
        auto *pagina = new QWidget;
        grillas[t] = new Grilla(pagina);
        grillas[t]->setObjectName(nombres[t][0]);
        botones[t][0] = boton(QStringLiteral("&Nuevo"), nombres[t][1], pagina);
        botones[t][1] = boton(QStringLiteral("&Editar"), nombres[t][2], pagina);
        botones[t][2] = boton(QStringLiteral("E&liminar"), nombres[t][3], pagina);
        auto *columna = new QVBoxLayout;
        for (QPushButton *b : botones[t])
            columna->addWidget(b);
        columna->addStretch(1);
        auto *fila = new QHBoxLayout(pagina);
        fila->addWidget(grillas[t], 1);
        fila->addLayout(columna);
        TabPresInt->addTab(pagina, titulos[t]);
        ConfigGrillaDetalle c = configs[t];
        c.objeto = kNombre;
        m_detalles[t] = new GrillaDetalle(this, grillas[t], botones[t][0], botones[t][1], botones[t][2], c);
        m_detalles[t]->cadenaConexion = [this] { return strConexion; };
        m_detalles[t]->claveRegistro = [this] { return intCodAmbulatorio; };
        connect(botones[t][0], &QPushButton::clicked, this, [this, t] { cmdNuevoDetalle_Click(t); });
        connect(botones[t][1], &QPushButton::clicked, this, [this, t] { cmdEditarDetalle_Click(t); });
    }
    flgDiagnosticos = grillas[0];
    flgPracRealizadas = grillas[1];
    flgPracSolicitadas = grillas[2];
    cmdNuevoDiagnosticos = botones[0][0];
    cmdEditarDiagnosticos = botones[0][1];
    cmdEliminarDiagnosticos = botones[0][2];
    cmdNuevoPracReal = botones[1][0];
    cmdEditarPracReal = botones[1][1];
    cmdEliminarPracReal = botones[1][2];
    cmdNuevoPracSol = botones[2][0];
    cmdEditarPracSol = botones[2][1];
    cmdEliminarSol = botones[2][2];

    // Button column.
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
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    connect(TxtFechaAtencion, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(TxtFechaAtencion); });
    connect(TxtFechaAtencion, &CajaMascara::LostFocus, this, [this] { TxtFechaAtencion_LostFocus(); });
    connect(imgFechaAlta, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFechaAtencion); });
    connect(cboModPrestacion, &QComboBox::currentIndexChanged, this, [this] { cboModPrestacion_Cambio(); });
}

void frmPrestacionesAmbulatorioABM::AlCargar()
{
    Centrar(11145, 6615, 420 + 420 + 320);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        strAccion = QStringLiteral("Nuevo");
        TabPresInt->setCurrentIndex(0);
        // The governed buttons wait for the rights: a load that stops at a
        // list it cannot read leaves them disabled.
        AplicarPermisos(this, QString());
        BotonesTabs(false);
        LblMRed->setText(strRedTexto);
        LblMPrestador->setText(strPrestadorTexto);
        LblMBoca->setText(strBocaTexto);
        if (strPrestadorActual != QLatin1String("_")) {
            if (!ConstruirComboProfesional() || !ConstruirGrillaPracticaR() || !ConstruirGrillaPracticaS() ||
                !ConstruirGrillaDiagnostico())
                return;
        }
        if (!ConstruirComboTAtencion() || !ConstruirComboTipoDoc())
            return;
        intCodFuncion = kFuncion;
        // No grant: every governed button is left disabled.
        strAcciones = CargarPermisos(this, kFuncion, strConexion);
        if (strAcciones.isEmpty())
            return;
        if (cboProfesional->ListCount() == 1)
            cboProfesional->setListIndex(0);
    }, kNombre);
}

void frmPrestacionesAmbulatorioABM::AlActivar()
{
    Label7->setVisible(false);
    Label8->setVisible(false);
    cboModPrestacion->setVisible(false);
    txtNroOrden->setVisible(false);
    // A visit by order opened for editing must be able to take its number.
    if (strAccion == QLatin1String("Editar") && cboModPrestacion->ListIndex() >= 0 &&
        cboModPrestacion->ItemData(cboModPrestacion->ListIndex()) == 2) {
        Label8->setVisible(true);
        txtNroOrden->setVisible(true);
    }
    const QString &p = strPrestadorActual;
    if ((p != QLatin1String("_") || intCodAmbulatorio != 0) && p != QLatin1String("0") && !p.isEmpty()) {
        TabPresInt->setFocus();
        return;
    }
    strPrestadorActual = QStringLiteral("_");
    MsgBox(QStringLiteral("Para poder ingresar debe Asignar un Prestador"), vbOKOnly | vbInformation);
    AbrirVentana(QStringLiteral("frmAsignarRed"));
    Unload();
}

void frmPrestacionesAmbulatorioABM::AlDescargar()
{
    intCodAmbulatorio = 0;
    intCodPersona = 0;
}

void frmPrestacionesAmbulatorioABM::BotonesTabs(bool habilitar)
{
    for (QPushButton *b : {cmdNuevoDiagnosticos, cmdEditarDiagnosticos, cmdEliminarDiagnosticos, cmdNuevoPracReal,
                           cmdEditarPracReal, cmdEliminarPracReal, cmdNuevoPracSol, cmdEditarPracSol, cmdEliminarSol})
        b->setEnabled(habilitar);
}

bool frmPrestacionesAmbulatorioABM::ConstruirGrillaDiagnostico() { return m_detalles[0]->Construir(); }
bool frmPrestacionesAmbulatorioABM::ConstruirGrillaPracticaR() { return m_detalles[1]->Construir(); }
bool frmPrestacionesAmbulatorioABM::ConstruirGrillaPracticaS() { return m_detalles[2]->Construir(); }

bool frmPrestacionesAmbulatorioABM::ConstruirComboProfesional()
{
    cboProfesional->Clear();
    if (strPrestadorActual == QLatin1String("_") || strPrestadorActual.isEmpty())
        return true;
    return CargarComboProfesionalesActivos(cboProfesional);
}

bool frmPrestacionesAmbulatorioABM::ConstruirComboTAtencion()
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

bool frmPrestacionesAmbulatorioABM::ConstruirComboTipoDoc()
{
    return fraAfiliado->ConstruirComboTipoDoc();
}

void frmPrestacionesAmbulatorioABM::LimpiarControles()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setText(QString());
    for (Combo *c : findChildren<Combo *>())
        c->setListIndex(-1);
    TxtFechaAlt->Limpiar();
    TxtFechaAtencion->Limpiar();
}

void frmPrestacionesAmbulatorioABM::Entradas(bool habilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cboProfesional, cboModPrestacion, txtNroOrden, cboTipoAtencion,
                                                       TxtFechaAtencion, imgFechaAlta})
        w->setEnabled(habilitar);
    fraAfiliado->Habilitar(habilitar);
}

void frmPrestacionesAmbulatorioABM::HabilitarTodos() { Entradas(true); }
void frmPrestacionesAmbulatorioABM::DeshabilitarTodos() { Entradas(false); }
void frmPrestacionesAmbulatorioABM::CancelarControles() { Entradas(false); }

void frmPrestacionesAmbulatorioABM::HabilitarControles()
{
    for (QWidget *w : std::initializer_list<QWidget *>{cboProfesional, cboModPrestacion, txtNroOrden, cboTipoAtencion,
                                                       cboBeneficio, TxtParentesco, cboSexo, CboApeNom, cboTipoDoc,
                                                       txtNroDoc, ImageFechaAfi, CmdBusca1})
        w->setEnabled(true);
}

bool frmPrestacionesAmbulatorioABM::Nuevo()
{
    intCodPersona = 0;
    strAccion = QStringLiteral("Nuevo");
    LimpiarControles();
    HabilitarTodos();
    intCodAmbulatorio = 0;
    dtFechaAtencionAnterior = QDate();
    AplicarPermisos(this, strAcciones);
    CmdBusca1->setEnabled(true);
    BotonesTabs(false);
    if (!ConstruirComboProfesional() || !CargarComboModalidad(cboModPrestacion) || !ConstruirComboTAtencion() ||
        !ConstruirComboTipoDoc() || !ConstruirGrillaDiagnostico() || !ConstruirGrillaPracticaR() ||
        !ConstruirGrillaPracticaS())
        return false;
    cboModPrestacion->setListIndex(-1);
    fraAfiliado->LlenarSexo();
    AplicarPermisos(this, strAcciones);
    return true;
}

void frmPrestacionesAmbulatorioABM::CmdNuevo_Click()
{
    PasoVentana(this, [this] { Nuevo(); }, kNombre);
}

void frmPrestacionesAmbulatorioABM::cmdBuscar_Click()
{
    PasoVentana(this, [this] {
        intCodPersona = 0;
        Formulario<FrmPrestacionesAmbulatorioBusqueda>().Show(this);
    }, kNombre);
}

void frmPrestacionesAmbulatorioABM::TxtFechaAtencion_LostFocus()
{
    if (TxtFechaAtencion->Vacia())
        return;
    const QString texto = TxtFechaAtencion->Text();
    if (ValidarFecha(texto)) {
        TxtFechaAtencion->setText(TextoFecha(LeerFechaHora(texto).date()));
        ConstruirGrillaPracticaR();
        return;
    }
    MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly);
    if (TxtFechaAtencion->isEnabled())
        TxtFechaAtencion->setFocus();
    TxtFechaAtencion->Limpiar();
}

void frmPrestacionesAmbulatorioABM::cboModPrestacion_Cambio()
{
    if (cboModPrestacion->Text() == QLatin1String("Por orden de Prestacion")) {
        txtNroOrden->setText(QString());
        FijarColorTexto(Label8, vbResaltado);
    } else {
        FijarColorTexto(Label8, vbNegro);
    }
}

RegistroDetalle frmPrestacionesAmbulatorioABM::RegistroParaEditores(int tab)
{
    // An editor outliving this window (the program closing every window)
    // reads nothing of it.
    QPointer<frmPrestacionesAmbulatorioABM> v(this);
    RegistroDetalle r;
    r.ventana = this;
    // An editor writes only into the visit it was opened for: a hand-over
    // from a list may take this window on to another visit meanwhile.
    r.clave = [v, clave = intCodAmbulatorio] { return v && v->intCodAmbulatorio == clave ? clave : 0; };
    r.fecha = [v] { return !v || v->TxtFechaAtencion->Vacia() ? QString() : v->TxtFechaAtencion->Text(); };
    r.Reconstruir = [v, tab] { return v && v->m_detalles[tab]->Construir(); };
    r.modo = [v] { return v ? v->strAccion : QString(); };
    r.modalidad = [v] {
        const int i = v ? v->cboModPrestacion->ListIndex() : -1;
        return i >= 0 ? int(v->cboModPrestacion->ItemData(i)) : 0;
    };
    return r;
}

namespace {

// The kind column of the diagnoses grid, one entry per row; none once the
// window that holds it is gone (the editor may outlive it).
std::function<QStringList()> TiposDiagnostico(Grilla *grilla)
{
    return [g = QPointer<Grilla>(grilla)] {
        QStringList tipos;
        for (int r = 1; g && r < g->Rows(); ++r)
            tipos << g->TextMatrix(r, 2);
        return tipos;
    };
}

template <class Editor> Editor *CargarEditor(const RegistroDetalle &registro)
{
    auto &e = Formulario<Editor>();
    e.registro = registro;
    if (!e.Cargar())
        return nullptr;
    return FormularioExistente<Editor>();
}

} // namespace

void frmPrestacionesAmbulatorioABM::cmdNuevoDetalle_Click(int tab)
{
    if (intCodAmbulatorio == 0) {
        MsgBox(QStringLiteral("Debe Grabar Antes el Ambulatorio."));
        return;
    }
    PasoVentana(this, [&] {
        const RegistroDetalle r = RegistroParaEditores(tab);
        EditorDetalle *editor = nullptr;
        if (tab == 0) {
            auto *e = CargarEditor<frmDiagnosticosABM>(r);
            if (e)
                e->tiposGrilla = TiposDiagnostico(flgDiagnosticos);
            editor = e;
        } else if (tab == 1) {
            editor = CargarEditor<frmPracticasRealizadasABM>(r);
        } else {
            editor = CargarEditor<frmPracticasSolicitadasABM>(r);
        }
        if (!editor)
            return;
        editor->strAccion = QStringLiteral("Nuevo");
        editor->Show(this);
    }, kNombre);
}

void frmPrestacionesAmbulatorioABM::cmdEditarDetalle_Click(int tab)
{
    Grilla *g = m_detalles[tab]->grilla();
    const int fila = g->RowSel();
    if (fila <= 0) {
        MsgBox(QStringLiteral("Debe seleccionar un item de la lista"));
        QPushButton *editar = tab == 0 ? cmdEditarDiagnosticos : tab == 1 ? cmdEditarPracReal : cmdEditarPracSol;
        if (editar->isEnabled())
            editar->setFocus();
        return;
    }
    PasoVentana(this, [&] {
        const RegistroDetalle r = RegistroParaEditores(tab);
        const QString codigo = g->TextMatrix(fila, 0);
        if (tab == 0) {
            auto *e = CargarEditor<frmDiagnosticosABM>(r);
            if (!e)
                return;
            e->tiposGrilla = TiposDiagnostico(flgDiagnosticos);
            e->strAccion = QStringLiteral("Editar");
            e->MostrarFila(codigo, g->TextMatrix(fila, 2) == QLatin1String("Principal"));
            e->Show(this);
        } else if (tab == 1) {
            auto *e = CargarEditor<frmPracticasRealizadasABM>(r);
            if (!e)
                return;
            e->strAccion = QStringLiteral("Editar");
            // The row's own date and hour, to the minute.
            const QVariantList clave = m_detalles[tab]->ClaveFila(fila);
            const QDateTime fechaHora = clave.value(1).toDateTime();
            const QString fecha = fechaHora.isValid() ? fechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                      : g->TextMatrix(fila, 2);
            e->MostrarFila(codigo, fecha, g->TextMatrix(fila, 3), g->TextMatrix(fila, 5).toInt(),
                           g->TextMatrix(fila, 6));
            e->Show(this);
        } else {
            auto *e = CargarEditor<frmPracticasSolicitadasABM>(r);
            if (!e)
                return;
            e->strAccion = QStringLiteral("Editar");
            e->MostrarFila(codigo, g->TextMatrix(fila, 2).left(10), g->TextMatrix(fila, 3));
            e->Show(this);
            g->setRow(0);
        }
    }, kNombre);
}

void RegistrarVentanasAmbulatorio()
{
    RegistrarVentana<frmPrestacionesAmbulatorioABM>(kNombre);
    RegistrarVentana<FrmPrestacionesAmbulatorioBusqueda>(QStringLiteral("FrmPrestacionesAmbulatorioBusqueda"));
    RegistrarVentana<frmDiagnosticosABM>(QStringLiteral("frmDiagnosticosABM"));
    RegistrarVentana<frmPracticasSolicitadasABM>(QStringLiteral("frmPracticasSolicitadasABM"));
    RegistrarVentana<frmPracticasRealizadasABM>(QStringLiteral("frmPracticasRealizadasABM"));
    ReglaTraspaso r = ReglaEstandar(kNombre, OrigenTraspaso::Ambos);
    r.MuestraRegistro = [](VentanaMdi &v) {
        return static_cast<frmPrestacionesAmbulatorioABM &>(v).intCodAmbulatorio != 0;
    };
    r.Nuevo = [](VentanaMdi &v) { static_cast<frmPrestacionesAmbulatorioABM &>(v).CmdNuevo_Click(); };
    RegistrarTraspaso(r);
}

} // namespace vrd

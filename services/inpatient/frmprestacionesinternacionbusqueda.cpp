#include "services/inpatient/frmprestacionesinternacionbusqueda.h"

#include "beneficiaries/afiliados.h"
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
#include "services/inpatient/detallesinternacion.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("frmPrestacionesInternacionBusqueda");
constexpr int kFuncion = funcion::PrestacionesInternacion;
} // namespace

frmPrestacionesInternacionBusqueda::frmPrestacionesInternacionBusqueda()
    : m_busqueda(ConfigBusquedaInternacion())
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Búsqueda de Prestaciones en Internación"));
    setBorde(Borde::Dialogo);
    auto caja = [this](const QString &nombre, int largo) {
        auto *c = new CajaTexto(this);
        c->setObjectName(nombre);
        c->setMaxLength(largo);
        return c;
    };
    auto imagen = [this](const QString &nombre) {
        auto *i = new QToolButton(this);
        i->setObjectName(nombre);
        i->setText(QStringLiteral("…"));
        return i;
    };
    LblMRed = new QLabel(this);
    LblMPrestador = new QLabel(this);
    LblMBoca = new QLabel(this);
    TxtBeneficio = caja(QStringLiteral("TxtBeneficio"), 12);
    FiltrarTecla(TxtBeneficio, kTeclaNumeros);
    TxtParentesco = caja(QStringLiteral("TxtParentesco"), 4);
    TxtApeNom = caja(QStringLiteral("TxtApeNom"), 60);
    CboTipoDoc = new Combo(this);
    CboTipoDoc->setObjectName(QStringLiteral("CboTipoDoc"));
    TxtNroDoc = caja(QStringLiteral("TxtNroDoc"), 15);
    chkSinEgreso = new QCheckBox(QStringLiteral("Sin Egreso"), this);
    chkSinEgreso->setObjectName(QStringLiteral("chkSinEgreso"));
    chkSinEgreso->setChecked(true);
    TxtFdesde = caja(QStringLiteral("TxtFdesde"), 10);
    TxtFhasta = caja(QStringLiteral("TxtFhasta"), 10);
    txtFechaEDesde = caja(QStringLiteral("txtFechaEDesde"), 10);
    txtFechaEHasta = caja(QStringLiteral("txtFechaEHasta"), 10);
    for (CajaTexto *c : {TxtFdesde, TxtFhasta, txtFechaEDesde, txtFechaEHasta}) {
        c->setEnabled(false);
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + Px(120));
    }
    TxtBeneficio->setMinimumWidth(TxtBeneficio->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
    ImageFechaAfi = imagen(QStringLiteral("ImageFechaAfi"));
    Image3 = imagen(QStringLiteral("Image3"));
    Image1 = imagen(QStringLiteral("Image1"));
    Image2 = imagen(QStringLiteral("Image2"));
    BorrarFormulario = imagen(QStringLiteral("BorrarFormulario"));
    BorrarFormulario->setText(QStringLiteral("✚"));
    BorrarFormulario->setToolTip(QStringLiteral("Borrar Formulario"));
    FlgInternacion = new Grilla(this);
    FlgInternacion->setObjectName(QStringLiteral("FlgInternacion"));
    FlgInternacion->setMinimumHeight(Px(2400));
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
    cmdConsultar = boton(QStringLiteral("&Consultar"), QStringLiteral("cmdConsultar"), QStringLiteral("3"));
    cmdEditar = boton(QStringLiteral("&Editar"), QStringLiteral("cmdEditar"), QStringLiteral("3"));
    cmdEliminar = boton(QStringLiteral("E&liminar"), QStringLiteral("cmdEliminar"), QStringLiteral("2"));
    cmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("cmdCerrar"));
    setBotonPorDefecto(cmdBuscar);

    auto *cabecera = new QGroupBox(QStringLiteral("Red/Prestador"), this);
    auto *gc = new QGridLayout(cabecera);
    gc->addWidget(new QLabel(QStringLiteral("Red:")), 0, 0);
    gc->addWidget(LblMRed, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Prestador:")), 0, 2);
    gc->addWidget(LblMPrestador, 0, 3);
    gc->addWidget(new QLabel(QStringLiteral("Boca de Atención:")), 0, 4);
    gc->addWidget(LblMBoca, 0, 5);
    auto *afiliado = new QGroupBox(QStringLiteral("Afiliado"), this);
    auto *ga = new QGridLayout(afiliado);
    ga->addWidget(new QLabel(QStringLiteral("Beneficio:")), 0, 0);
    ga->addWidget(TxtBeneficio, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Parentesco:")), 0, 2);
    ga->addWidget(TxtParentesco, 0, 3);
    ga->addWidget(new QLabel(QStringLiteral("Tipo Documento:")), 0, 4);
    ga->addWidget(CboTipoDoc, 0, 5);
    ga->addWidget(new QLabel(QStringLiteral("Apellido y Nombre:")), 1, 0);
    ga->addWidget(TxtApeNom, 1, 1, 1, 3);
    ga->addWidget(new QLabel(QStringLiteral("Nro. Documento:")), 1, 4);
    ga->addWidget(TxtNroDoc, 1, 5);
    ga->addWidget(chkSinEgreso, 1, 6);
    auto rango = [this](const QString &titulo, CajaTexto *desde, QToolButton *i1, CajaTexto *hasta, QToolButton *i2) {
        auto *g = new QGroupBox(titulo, this);
        auto *l = new QHBoxLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Desde:")));
        l->addWidget(desde);
        l->addWidget(i1);
        l->addWidget(new QLabel(QStringLiteral("Hasta:")));
        l->addWidget(hasta);
        l->addWidget(i2);
        return g;
    };
    auto *fechas = new QHBoxLayout;
    fechas->addWidget(rango(QStringLiteral("Fecha Ingreso "), TxtFdesde, ImageFechaAfi, TxtFhasta, Image3));
    fechas->addWidget(rango(QStringLiteral("Fecha Egreso"), txtFechaEDesde, Image1, txtFechaEHasta, Image2));
    auto *lista = new QGroupBox(QStringLiteral(" Internaciones "), this);
    auto *ll = new QVBoxLayout(lista);
    ll->addWidget(FlgInternacion, 1);
    ll->addWidget(Label3);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {cmdBuscar, cmdConsultar, cmdEditar, cmdEliminar, cmdCerrar})
        botones->addWidget(b);
    botones->addStretch(1);
    botones->addWidget(BorrarFormulario);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(cabecera);
    capa->addWidget(afiliado);
    capa->addLayout(fechas);
    capa->addWidget(lista, 1);
    capa->addLayout(botones);

    connect(ImageFechaAfi, &QToolButton::clicked, this, [this] { ElegirFechaCaja(TxtFdesde); });
    connect(Image3, &QToolButton::clicked, this, [this] { ElegirFechaCaja(TxtFhasta); });
    connect(Image1, &QToolButton::clicked, this, [this] { ElegirFechaCaja(txtFechaEDesde); });
    connect(Image2, &QToolButton::clicked, this, [this] { ElegirFechaCaja(txtFechaEHasta); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { Buscar(); });
    // Only a type the user chooses searches; emptying the list in code does not.
    connect(CboTipoDoc, &QComboBox::activated, this, [this] { Buscar(); });
    connect(BorrarFormulario, &QToolButton::clicked, this, [this] { Borrar(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Consultar); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Editar); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { Entregar(Entrega::Eliminar); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] {
        Borrar();
        FlgInternacion->Clear();
        chkSinEgreso->setChecked(false);
        Unload();
    });
    connect(FlgInternacion, &Grilla::SelChange, this, [this] {
        if (FlgInternacion->RowSel() != FlgInternacion->Row())
            FlgInternacion->setRowSel(FlgInternacion->Row());
    });
}

void frmPrestacionesInternacionBusqueda::AlCargar()
{
    NombreObjeto = kNombre;
    HabilitarRegistroAbierto<frmPrestacionesInternacionABM>(false);
    Centrar(10495, 6810, 420 + 420 + 320);
    // Rights fail closed: nothing tagged works until they are read and applied.
    for (QPushButton *b : {cmdBuscar, cmdConsultar, cmdEditar, cmdEliminar})
        b->setEnabled(false);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        Borrar();
        LblMRed->setText(strRedTexto);
        LblMPrestador->setText(strPrestadorTexto);
        LblMBoca->setText(strBocaTexto);
        if (!ConstruirComboTipoDoc())
            return;
        chkSinEgreso->setChecked(false);
        intCodFuncion = kFuncion;
        strAcciones = CargarPermisos(this, kFuncion, strConexion);
    }, kNombre);
}

void frmPrestacionesInternacionBusqueda::AlDescargar()
{
    HabilitarRegistroAbierto<frmPrestacionesInternacionABM>(true);
}

bool frmPrestacionesInternacionBusqueda::ConstruirComboTipoDoc()
{
    return CargarTiposDocumentoPorCodigo(CboTipoDoc);
}

void frmPrestacionesInternacionBusqueda::Borrar()
{
    for (CajaTexto *c : {TxtBeneficio, TxtParentesco, TxtApeNom, TxtNroDoc, TxtFdesde, TxtFhasta, txtFechaEDesde,
                         txtFechaEHasta})
        c->setText(QString());
    CboTipoDoc->setListIndex(-1);
    ArmarEncabezadoGrilla(m_busqueda.config().titulos, m_busqueda.config().anchos, FlgInternacion);
}

void frmPrestacionesInternacionBusqueda::Buscar()
{
    PasoVentana(this, [this] {
        NombreObjeto = kNombre;
        using C = CriterioBusqueda;
        auto recortado = [](const CajaTexto *c) {
            return c->Text().trimmed().isEmpty() ? QVariant() : QVariant(c->Text());
        };
        // The document number counts even when it is only blanks.
        const QVariant documento = TxtNroDoc->Text().isEmpty() ? QVariant() : QVariant(TxtNroDoc->Text());
        const QString tipo = CboTipoDoc->Text().trimmed();
        const QList<C> criterios{
            {C::Igual, QStringLiteral("I.id_red"), RedCriterio(strRedActual)},
            {C::Desde, QStringLiteral("I.f_fecha_ingreso"), FechaCriterio(TxtFdesde)},
            {C::Hasta, QStringLiteral("I.f_fecha_ingreso"), FechaCriterio(TxtFhasta)},
            {C::Desde, QStringLiteral("I.f_fecha_egreso"), FechaCriterio(txtFechaEDesde)},
            {C::Hasta, QStringLiteral("I.f_fecha_egreso"), FechaCriterio(txtFechaEHasta)},
            {C::Contiene, QStringLiteral("PE.apellido_nombre"), recortado(TxtApeNom)},
            {C::Contiene, QStringLiteral("PE.nro_documento"), documento},
            {C::Igual, QStringLiteral("PE.id_tipo_documento"), tipo.isEmpty() ? QVariant() : QVariant(tipo)},
            {C::Contiene, QStringLiteral("I.id_beneficio"), recortado(TxtBeneficio)},
            {C::Igual, QStringLiteral("I.id_parentesco"), recortado(TxtParentesco)},
            {C::Igual, QStringLiteral("isnull(I.f_fecha_egreso)"), chkSinEgreso->isChecked() ? QVariant(1) : QVariant()},
        };
        cmdEditar->setEnabled(true);
        cmdEliminar->setEnabled(true);
        const bool ok = m_busqueda.Buscar(strConexion, FlgInternacion, {strPrestadorActual, strBocaActual}, criterios);
        if (ok)
            Label3->setText(QStringLiteral("Cantidad de  Internaciones: ") +
                            QString::number(FlgInternacion->Rows() - 1));
        AplicarPermisos(this, strAcciones);
    }, kNombre);
}

bool frmPrestacionesInternacionBusqueda::CargarInternacion(frmPrestacionesInternacionABM &f, qint64 internacion)
{
    auto con = AbrirConexion(f.strConexion.isEmpty() ? CadenaConexion() : f.strConexion);
    Prestacion p;
    p.conConexion = con.get();
    p.NombreObjeto = kNombre;
    if (!Seleccionar(p, QStringLiteral("INTERNACION I INNER JOIN AFILIADO AS A ON I.id_beneficio = A.id_beneficio "
                                       "AND I.id_parentesco = A.id_parentesco "
                                       "LEFT JOIN PERSONA AS PE ON PE.id_persona = A.id_persona"),
                     QStringLiteral("I.*, A.id_persona AS a_persona, PE.sexo, PE.fecha_nacimiento, "
                                    "PE.apellido_nombre, PE.id_tipo_documento, PE.nro_documento"),
                     QStringLiteral("I.c_internacion = ?"), {internacion}))
        return false;
    if (p.regCampos->Eof())
        return false;
    const Recordset &r = *p.regCampos;
    auto v = [&](const char *campo) { return r.Fields(QString::fromLatin1(campo)); };
    auto texto = [&](const char *campo) { return v(campo).IsNull() ? QString() : v(campo).Texto(); };
    f.intCodPersona = v("a_persona").Entero();
    for (QPushButton *b : {f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol, f.cmdEditarDiagnosticos,
                           f.cmdEditarPracReal, f.cmdEditarPracSol, f.cmdEliminarDiagnosticos, f.cmdEliminarPracReal,
                           f.cmdEliminarSol, f.cmdNuevoMed, f.cmdEditarMed, f.cmdEliminarMed, f.CmdCopiarM,
                           f.cmdNuevoDias, f.cmdEditarDias, f.cmdEliminarDias})
        b->setEnabled(true);
    f.cmdAceptarExtra->setEnabled(false);
    f.cmdEditarExtra->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{f.CmdBusca1, f.txtFecEgreso, f.txtHoraEgr, f.cboMotEgreso,
                                                       f.Image2, f.cboAutopsia})
        w->setEnabled(false);
    f.CmdCopiarPR->setEnabled(true);
    f.ConstruirGrillaDiagnostico();
    f.ConstruirGrillaPracticaR();
    f.ConstruirGrillaPracticaS();
    f.ConstruirGrillaMonodrogas();
    f.ConstruirGrillaDiasEstadia();
    DeshabilitarDatosAfiliado(&f);

    auto fecha = [&](CajaMascara *caja, const char *campo) {
        const QDate d = v(campo).Fecha();
        if (v(campo).IsNull() || !d.isValid())
            caja->Limpiar();
        else
            caja->setText(TextoFecha(d));
    };
    fecha(f.txtFecIngreso, "f_fecha_ingreso");
    fecha(f.txtFecEgreso, "f_fecha_egreso");
    f.cboBeneficio->setText(texto("id_beneficio"));
    f.TxtParentesco->setText(texto("id_parentesco"));
    ElegirTexto(f.cboSexo, texto("sexo").trimmed());
    fecha(f.TxtFechaAlt, "fecha_nacimiento");
    f.CboApeNom->setText(texto("apellido_nombre"));
    ElegirTexto(f.cboTipoDoc, texto("id_tipo_documento").trimmed());
    f.txtNroDoc->setText(texto("nro_documento"));
    f.txtHijasMuFall->setText(texto("n_hijas_mujeres_muertas"));
    f.txtHijasMuVivas->setText(texto("n_hijas_mujeres_vivas"));
    f.txtHijosVaFall->setText(texto("n_hijos_varones_muertos"));
    f.txtHijosVarVivos->setText(texto("n_hijos_varones_vivos"));
    f.txtHistCli->setText(texto("n_nro_historia_clinica"));
    f.txtHoraEgr->setText(v("d_hora_egreso").IsNull() ? QStringLiteral("00:00") : texto("d_hora_egreso"));
    f.txtHoraIng->setText(v("d_hora_ingreso").IsNull() ? QStringLiteral("00:00") : texto("d_hora_ingreso"));
    if (!v("d_tipo_parto").IsNull())
        f.cboTipoParto->setListIndex(texto("d_tipo_parto").trimmed() == QLatin1String("S") ? 0 : 1);
    ElegirDato(f.cboModPrestacion, v("id_modalidad_presta"));
    if (!v("d_hospitalizado_por").IsNull())
        ElegirTexto(f.cboHosp, texto("d_hospitalizado_por"));
    if (!v("m_autopsia").IsNull())
        f.cboAutopsia->setListIndex(v("m_autopsia").Entero() == 1 ? 0 : 1);
    ElegirDato(f.cboTipoInt, v("id_tipo_internacion"));
    ElegirDato(f.cboMotEgreso, v("id_tipo_egreso"));
    f.txtNroOrden->setText(texto("n_nro_orden"));
    f.MostrarDias(v("n_dias_uti").Real(), v("n_dias_uce").Real(), v("n_dias_piso").Real(),
                  v("n_dias_guardia").Real());
    return true;
}

bool frmPrestacionesInternacionBusqueda::Entregar(Entrega como)
{
    bool entregado = false;
    PasoVentana(this, [&] {
        QPushButton *boton = como == Entrega::Consultar ? cmdConsultar : como == Entrega::Editar ? cmdEditar
                                                                                                  : cmdEliminar;
        const auto fila = m_busqueda.FilaParaEntregar(strConexion, FlgInternacion, boton, [this] { Buscar(); }, true);
        if (!fila)
            return;
        const qint64 internacion = m_busqueda.ClaveFila(*fila).value(0).toLongLong();
        DescartarRegistroAbierto<frmPrestacionesInternacionABM>();
        auto &f = Formulario<frmPrestacionesInternacionABM>();
        f.intCodInternacion = internacion;
        if (!f.Cargar())
            return;
        if (!CargarInternacion(f, internacion)) {
            f.intCodInternacion = 0;
            f.Unload();
            MsgBox(m_busqueda.config().mensajeDesaparecida, vbOKOnly | vbInformation);
            Buscar();
            return;
        }
        switch (como) {
        case Entrega::Consultar:
            f.strAccion = QStringLiteral("Consultar");
            f.DesactivarControles();
            for (QPushButton *b : {f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol,
                                   f.cmdEditarDiagnosticos, f.cmdEditarPracReal, f.cmdEditarPracSol,
                                   f.cmdEliminarDiagnosticos, f.cmdEliminarPracReal, f.cmdEliminarSol, f.cmdNuevoMed,
                                   f.cmdEditarMed, f.cmdEliminarMed, f.cmdNuevoDias, f.cmdEditarDias,
                                   f.cmdEliminarDias, f.cmdAceptarExtra, f.cmdEditarExtra, f.CmdCopiarPR,
                                   f.CmdCopiarM})
                b->setEnabled(false);
            break;
        case Entrega::Editar:
            f.strAccion = QStringLiteral("Editar");
            break;
        case Entrega::Eliminar:
            f.strAccion = QStringLiteral("Eliminar");
            f.cmdAceptar->setEnabled(true);
            f.DesactivarControles();
            break;
        }
        f.setEnabled(true);
        Unload();
        f.Show();
        entregado = true;
    }, kNombre);
    return entregado;
}

} // namespace vrd

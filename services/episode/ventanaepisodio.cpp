/*
 * Runs the window that the episode kinds share: it builds the controls from AjustesEpisodio, loads
 * and clears them, and carries a record from the screen to its save or deletion. ArmarVentana
 * comes first, since the other methods use the controls it makes. cmdAceptar_Click checks the
 * fields, looks up the beneficiary's pair and hands over to the kind's save, which can run its
 * body through Guardar; a deletion goes through GuardarEliminar. intCodAmbulatorio is the shared
 * state to watch: 0 means no stored record, and the detail grids and editors read it through
 * callbacks. m_leido and m_desfasado keep what the window read, for the save to compare.
 */
#include "services/episode/ventanaepisodio.h"

#include "beneficiaries/afiliados.h"
#include "beneficiaries/copiaafiliado.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/permisos.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/funcionregistro.h"
#include "services/shared/reglaorden.h"
#include "services/shared/valormostrado.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vrd {

namespace {

const QString kElegir = QStringLiteral("Debe seleccionar un item de la lista");

} // namespace

AvisoEpisodio AvisoComunEpisodio(const ResultadoEpisodio &r)
{
    // Ninguno and the refusals that belong to a kind give an empty text, for which Guardar shows
    // no message.
    switch (r.rechazo) {
    case RechazoEpisodio::Resolucion: return {r.resolucion.rechazo, QString(), vbOKOnly};
    case RechazoEpisodio::Desaparecido: return {MensajeRegistroEliminado()};
    case RechazoEpisodio::Modificado: return {MensajeRegistroModificado()};
    default: return {};
    }
}

AvisoEpisodio AvisoDuplicadoEpisodio(int estilo)
{
    // The closing true is what makes Guardar enable CmdBusca1 after the message, so that the clerk
    // can search for the beneficiary.
    return {QStringLiteral("Ya existe un Ambulatorio con estos datos"), QString(), estilo, true};
}

// Just the name, caption and border are set here; the controls do not exist until ArmarVentana has
// run.
VentanaEpisodio::VentanaEpisodio(AjustesEpisodio ajustes) : m_ajustes(std::move(ajustes))
{
    setObjectName(m_ajustes.nombre);
    setCaption(m_ajustes.titulo);
    setBorde(m_ajustes.borde);
}

void VentanaEpisodio::ArmarVentana()
{
    auto boton = [this](const QString &texto, const QString &nombre, QWidget *padre) {
        return BotonArmado(texto, nombre, padre ? padre : this);
    };

    // Header: the assignment and the acting professional.
    QGroupBox *cabecera = CabeceraAsignacionProfesional(this, LblMRed, LblMPrestador, LblMBoca, cboProfesional);

    // Attention data: the start date box comes first in every kind.
    auto *atencion = new QGroupBox(QStringLiteral("Datos de Atención"), this);
    m_fecha = CajaFechaArmada(m_ajustes.nombreFecha, atencion);
    imgFechaAlta = ImagenArmada(QStringLiteral("imgFechaAlta"), atencion);
    // cboModPrestacion must exist once this returns, because the last connection of ArmarVentana
    // uses it without a test. ArmarModalidadYOrden makes it; m_fechaFin may stay null.
    ArmarAtencion(atencion);

    // Beneficiary.
    AjustesBloqueAfiliado bloque = m_ajustes.bloque;
    bloque.formulario = m_ajustes.nombre;
    // Asked at the moment of offering, so the answer follows the window's later changes of mode.
    bloque.PuedeOfrecer = [this] { return ModoActual() == Modo::Nuevo; };
    fraAfiliado = new BloqueAfiliado(bloque, this);
    if (!m_ajustes.tituloBloque.isEmpty())
        fraAfiliado->setTitle(m_ajustes.tituloBloque);
    TomarControles(*fraAfiliado);

    // Detail tabs, after the kind's own pages.
    TabPresInt = new QTabWidget(this);
    TabPresInt->setObjectName(QStringLiteral("TabPresInt"));
    // Pages added here come before the detail ones, so t and tab count in m_ajustes.pestanas and
    // not in TabPresInt: with one page of the kind's own, detail 0 is the widget's tab 1.
    ArmarPaginasPrevias();
    for (size_t t = 0; t < m_ajustes.pestanas.size(); ++t) {
        const PestanaEpisodio &pe = m_ajustes.pestanas[t];
        // The places are fixed for the rest of the class: 0 new, 1 edit, 2 delete, 3 copy. A kind
        // that names no copy button has none at 3.
        QPushButton *(&b)[4] = m_botonesDetalle[t];
        auto *pagina = new QWidget;
        auto *grilla = new Grilla(pagina);
        grilla->setObjectName(pe.grilla);
        grilla->setFilasEnVista(m_ajustes.filasDetalle);
        b[0] = boton(QStringLiteral("&Nuevo"), pe.nuevo, pagina);
        b[1] = boton(QStringLiteral("&Editar"), pe.editar, pagina);
        if (!pe.copiar.isEmpty())
            b[3] = boton(QStringLiteral("&Copiar"), pe.copiar, pagina);
        // Made after the copy button although its place is 2: Qt's Tab order follows creation, and
        // the column below shows new, edit, copy, delete.
        b[2] = boton(QStringLiteral("E&liminar"), pe.eliminar, pagina);
        // The detail editors write rows of the record: new, edit, delete, and
        // a copy adds new rows. Each button follows its right, as the
        // window's own buttons do (SujetarAPermisos once the rights are read).
        FijarTag(b[0], QStringLiteral("1"));
        FijarTag(b[1], QStringLiteral("3"));
        FijarTag(b[2], QStringLiteral("2"));
        FijarTag(b[3], QStringLiteral("1"));
        auto *columna = new QVBoxLayout;
        for (QPushButton *x : {b[0], b[1], b[3], b[2]})
            if (x) {
                if (!m_ajustes.botonDetalle.isEmpty())
                    x->setMinimumSize(Px(m_ajustes.botonDetalle.width()), Px(m_ajustes.botonDetalle.height()));
                columna->addWidget(x);
            }
        columna->addStretch(1);
        auto *fila = new QHBoxLayout(pagina);
        fila->addWidget(grilla, 1);
        fila->addLayout(columna);
        TabPresInt->addTab(pagina, pe.titulo);
        // A copy, so that what is filled in here leaves the kind's settings as they were.
        ConfigGrillaDetalle c = pe.config;
        c.objeto = m_ajustes.nombre;
        // Every tab's rows are of the visit: one deleted is told with it.
        c.tablaRegistro = m_ajustes.eliminacion.tabla.tabla;
        c.columnaRegistro = m_ajustes.eliminacion.tabla.columnaClave;
        // With eliminaLaVentana the grid is given no delete button, and the window's own class has
        // to answer that click.
        auto *d = new GrillaDetalle(this, grilla, b[0], b[1], pe.eliminaLaVentana ? nullptr : b[2], c);
        d->cadenaConexion = [this] { return strConexion; };
        // The key is read at each call and not copied, because the same grid serves a new record
        // with key 0, the number its save gives it and whatever record is shown next.
        d->claveRegistro = [this] { return intCodAmbulatorio; };
        d->funcion = [this] { return FuncionDeRegistro(m_ajustes.eliminacion.tabla.tabla); };
        // A record consulted or shown to be deleted keeps its rows from
        // Editar and Eliminar, whatever reads its lists again meanwhile.
        d->ofreceFilas = [this] {
            const Modo m = ModoActual();
            return m != Modo::Ninguno && m != Modo::Consultar && m != Modo::Eliminar;
        };
        m_detalles.push_back(d);
        const int tab = int(t);
        connect(b[0], &QPushButton::clicked, this, [this, tab] { cmdNuevoDetalle_Click(tab); });
        connect(b[1], &QPushButton::clicked, this, [this, tab] { cmdEditarDetalle_Click(tab); });
    }
    // The first three tabs have fixed roles: diagnoses, performed practices, requested practices.
    // Each kind's pestanas must start with these three in this order, or the members below point
    // at the wrong grid or past the end.
    flgDiagnosticos = m_detalles[0]->grilla();
    flgPracRealizadas = m_detalles[1]->grilla();
    flgPracSolicitadas = m_detalles[2]->grilla();
    cmdNuevoDiagnosticos = m_botonesDetalle[0][0];
    cmdEditarDiagnosticos = m_botonesDetalle[0][1];
    cmdEliminarDiagnosticos = m_botonesDetalle[0][2];
    cmdNuevoPracReal = m_botonesDetalle[1][0];
    cmdEditarPracReal = m_botonesDetalle[1][1];
    cmdEliminarPracReal = m_botonesDetalle[1][2];
    cmdNuevoPracSol = m_botonesDetalle[2][0];
    cmdEditarPracSol = m_botonesDetalle[2][1];
    cmdEliminarSol = m_botonesDetalle[2][2];

    // Button column.
    cmdAceptar = boton(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"), nullptr);
    FijarTag(cmdAceptar, QStringLiteral("1"));
    cmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("cmdBuscar"), nullptr);
    FijarTag(cmdBuscar, QStringLiteral("4"));
    // Its tabs' own "&Nuevo" holds the N: the window's takes the V, so that
    // each letter reaches one command.
    CmdNuevo = boton(QStringLiteral("Nue&vo"), QStringLiteral("CmdNuevo"), nullptr);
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
    // m_fechaFin is null in a kind without an end date.
    for (CajaMascara *c : {m_fecha, m_fechaFin})
        if (c)
            connect(c, &CajaMascara::GotFocus, this, [c] { SeleccionarTexto(c); });
    connect(m_fecha, &CajaMascara::LostFocus, this, [this] { FechaAtencionDejada(); });
    connect(imgFechaAlta, &QToolButton::clicked, this, [this] { ElegirFechaEn(m_fecha); });
    BotonDeCampo(imgFechaAlta, {m_fecha});
    connect(cboModPrestacion, &QComboBox::currentIndexChanged, this, [this] { ModalidadCambiada(); });
}

void VentanaEpisodio::ArmarModalidadYOrden(QGroupBox *atencion)
{
    cboModPrestacion = new Combo(atencion);
    cboModPrestacion->setObjectName(QStringLiteral("cboModPrestacion"));
    Label8 = EtiquetaArmada(QStringLiteral("Nro.Orden:"), atencion);
    Label8->setObjectName(QStringLiteral("Label8"));
    txtNroOrden = new CajaTexto(atencion);
    txtNroOrden->setObjectName(QStringLiteral("txtNroOrden"));
    txtNroOrden->setMaxLength(10);
    FiltrarTecla(txtNroOrden, kTeclaNumeros);
}

void VentanaEpisodio::CargarVentana(const std::function<void()> &pasos)
{
    Centrar(m_ajustes.ancho, m_ajustes.alto, 420 + 420 + 320);
    PasoVentana(
        this,
        [&] {
            // The connection string and the mode are set before pasos runs, so the kind's own
            // loading can count on both.
            strConexion = CadenaConexion();
            FijarModo(Modo::Nuevo);
            TabPresInt->setCurrentIndex(0);
            pasos();
        },
        m_ajustes.nombre);
}

bool VentanaEpisodio::ActivarConPrestador()
{
    // The fields keep their order: tabs put first would take the clerk's
    // first keys and make the first field two Tabs away.
    if (PrestadorAsignado())
        return true;
    // The mark goes into the shared working values, not into this window. PrestadorAsignado
    // accepts "_" once a stored record is shown, and refuses it for a new one.
    FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("_"));
    return false;
}

QWidget *VentanaEpisodio::CampoInicial() const
{
    // The acting professional comes filled from the working assignment: a
    // new record starts on the first field still empty, a stored one on its
    // date, what a clerk corrects first.
    if (ModoActual() != Modo::Nuevo)
        return m_fecha;
    // A widget of another type counts as filled, so buttons and grids are passed over as a
    // starting field.
    auto vacio = [](QWidget *w) {
        if (auto *c = qobject_cast<CajaMascara *>(w))
            return c->Vacia();
        if (auto *c = qobject_cast<CajaTexto *>(w))
            return c->text().isEmpty();
        if (auto *c = qobject_cast<Combo *>(w))
            return c->ListIndex() < 0;
        return false;
    };
    // Qt's focus chain is a ring that includes the window itself, so reaching this ends the walk.
    // With the professional chosen and the next box in the chain empty, that box is the answer;
    // with nothing empty the answer is null.
    for (QWidget *w = cboProfesional; w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && vacio(w))
            return w;
    return nullptr;
}

void VentanaEpisodio::AlDescargar()
{
    // With the key at 0 the window counts as showing no record, which is what MuestraRegistro asks
    // in RegistrarTraspasoEpisodio.
    intCodAmbulatorio = 0;
    intCodPersona = 0;
}

void VentanaEpisodio::MostrarAsignacion()
{
    // The vrd:: is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    vrd::MostrarAsignacion(LblMRed, LblMPrestador, LblMBoca);
}

void VentanaEpisodio::BotonesDetalle(bool habilitar)
{
    // The rights in the buttons' tags are not looked at here, which is why TerminarNuevo calls
    // this after AplicarPermisos and not before.
    for (size_t t = 0; t < m_ajustes.pestanas.size(); ++t)
        for (QPushButton *b : m_botonesDetalle[t])
            if (b)
                b->setEnabled(habilitar);
}

bool VentanaEpisodio::ConstruirComboTAtencion()
{
    // Stays false unless the list was loaded to its end. The combo is emptied before the query, so
    // a failure leaves it empty and not with the earlier list.
    bool resultado = false;
    PasoVentana(
        this,
        [&] {
            cboTipoAtencion->Clear();
            auto con = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = con.get();
            if (!Seleccionar(p, QStringLiteral("TIPO_ATENCION AS TA"),
                             QStringLiteral("TA.id_tipo_atencion, TA.vch_nombre"), QString(), {},
                             QStringLiteral("TA.vch_nombre")))
                return;
            CargarCombo(p.regCampos, cboTipoAtencion);
            resultado = true;
        },
        m_ajustes.nombre);
    return resultado;
}

bool VentanaEpisodio::ConstruirComboTipoDoc()
{
    return fraAfiliado->ConstruirComboTipoDoc();
}

void VentanaEpisodio::LimpiarControles()
{
    // findChildren goes down through every level, so the boxes of the beneficiary block and of the
    // tab pages are emptied too.
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setText(QString());
    // Taking the choice from cboModPrestacion fires ModalidadCambiada, which must therefore cope
    // with no modality chosen.
    for (Combo *c : findChildren<Combo *>())
        c->setListIndex(-1);
    for (CajaMascara *c : {m_fecha, TxtFechaAlt, m_fechaFin})
        if (c)
            c->Limpiar();
}

void VentanaEpisodio::Entradas(bool habilitar)
{
    QList<QWidget *> entradas{cboProfesional, cboModPrestacion, txtNroOrden, cboTipoAtencion, m_fecha, imgFechaAlta};
    // What the kind adds must not hold a null, since each widget is used below without a test.
    entradas << EntradasPropias();
    for (QWidget *w : entradas)
        w->setEnabled(habilitar);
    fraAfiliado->Habilitar(habilitar);
}

void VentanaEpisodio::CmdNuevo_Click()
{
    PasoNuevo([this] { Nuevo(); }, m_ajustes.nombre);
}

void VentanaEpisodio::cmdBuscar_Click()
{
    PasoVentana(
        this,
        [this] {
            // The person is dropped before the search opens, while intCodAmbulatorio still names
            // the record on screen.
            intCodPersona = 0;
            m_ajustes.abrirBusqueda(this);
        },
        m_ajustes.nombre);
}

void VentanaEpisodio::LlenarDatos(DatosEpisodio *d) const
{
    d->clave = intCodAmbulatorio;
    // The assignment comes from the shared working values and not from the labels, so it is the
    // one in force when the save starts.
    d->red = Valores().strRedActual;
    d->prestador = Valores().strPrestadorActual;
    d->boca = Valores().strBocaActual;
    d->profesional = cboProfesional->ItemData(cboProfesional->ListIndex());
    d->fechaAtencion = m_fecha->Text();
    d->orden = txtNroOrden->Text();
    d->parentesco = TxtParentesco->Text();
    // Afiliado and IntCodBeneficio are what cmdAceptar_Click has just found for the typed pair;
    // filled in before that lookup, the data would carry the previous answer.
    d->afiliado = Afiliado;
    d->beneficioAfiliado = IntCodBeneficio;
    d->bloque = fraAfiliado->Datos();
    d->leido = m_leido;
    d->desfasado = m_desfasado;
}

bool VentanaEpisodio::LeerRegistroMostrado()
{
    // Cleared first, so that a failed reading does not leave the values of the record shown
    // before.
    m_leido = {};
    m_desfasado = false;
    auto con = AbrirConexion(strConexion);
    const TablaEpisodio &t = m_ajustes.eliminacion.tabla;
    const std::optional<RegistroLeido> leido =
        LeerRegistro(*con, t.tabla, {t.columnaClave}, {intCodAmbulatorio}, m_ajustes.columnasMostradas);
    if (!leido)
        return false;
    m_leido = *leido;
    // The controls must already be filled when this runs. If the window shows order number 15 from
    // a list and the row now holds 16, m_desfasado becomes true and VerificarEpisodio later
    // refuses the save as Modificado.
    m_desfasado = !MuestraLoLeido(m_leido, ValoresMostrados());
    return true;
}

QList<QPair<QString, QVariant>> VentanaEpisodio::ValoresMostradosComunes() const
{
    QList<QPair<QString, QVariant>> r;
    // Without a choice there is no key to compare, so the column is left out of the list.
    if (cboProfesional->ListIndex() >= 0)
        r.append({QStringLiteral("c_profesional"), cboProfesional->ItemData(cboProfesional->ListIndex())});
    // An empty box gives a null date, not empty text, so both cases carry a QDate; a time of day
    // is dropped.
    r.append({QStringLiteral("f_fecha_atencion"),
              m_fecha->Vacia() ? QVariant(QDate()) : QVariant(LeerFechaHora(m_fecha->Text()).date())});
    r.append({QStringLiteral("n_nro_orden"), txtNroOrden->Text()});
    r.append({QStringLiteral("id_beneficio"), cboBeneficio->Text()});
    r.append({QStringLiteral("id_parentesco"), TxtParentesco->Text()});
    return r;
}

QString VentanaEpisodio::FaltaBeneficioParentesco()
{
    // The text returned completes the sentence "Debe completar ..." and so brings its article; an
    // empty one means that neither is missing. The focus is already on the box when the message
    // comes.
    if (cboBeneficio->Text().trimmed().isEmpty()) {
        Foco(cboBeneficio);
        return QStringLiteral("el Beneficio");
    }
    if (TxtParentesco->Text().trimmed().isEmpty()) {
        Foco(TxtParentesco);
        return QStringLiteral("el Parentesco");
    }
    return QString();
}

QString VentanaEpisodio::FaltaEnBloque()
{
    // A birth date that is no date (Aceptar by its Alt key leaves the
    // leaving check unrun) counts as a missing one.
    const std::pair<QWidget *, bool> campos[] = {
        {cboSexo, cboSexo->Text().trimmed().isEmpty()},
        {TxtFechaAlt, TxtFechaAlt->Vacia() || !ValidarFecha(TxtFechaAlt->Text())},
        {CboApeNom, CboApeNom->Text().trimmed().isEmpty()},
        {cboTipoDoc, cboTipoDoc->Text().trimmed().isEmpty()},
        {txtNroDoc, txtNroDoc->Text().trimmed().isEmpty()}};
    // Runs parallel to campos, so a field added or moved there must be here too, and the 5 below
    // changed with it. The order decides what is told first: with sex and document number both
    // empty, the answer is "el Sexo".
    const char *const nombres[] = {"el Sexo", "la Fecha de Nacimiento", "el Apellido y Nombre", "el Tipo de Documento",
                                   "el Número de Documento"};
    for (int i = 0; i < 5; ++i)
        if (campos[i].second) {
            Foco(campos[i].first);
            return QString::fromUtf8(nombres[i]);
        }
    return QString();
}

bool VentanaEpisodio::FechaDejada(CajaMascara *caja, int estilo)
{
    // An empty box gives false without a message: false means no usable date, not always an error.
    // A caller for whom the date is optional has to test Vacia first.
    if (caja->Vacia())
        return false;
    if (ValidarFecha(caja->Text()))
        return true;
    MsgBox(QStringLiteral("Fecha Inválida."), estilo);
    Foco(caja, true);
    // Once cleared, the box counts as empty, so leaving it again brings no second message.
    caja->Limpiar();
    return false;
}

void VentanaEpisodio::EmpezarNuevo()
{
    intCodPersona = 0;
    FijarModo(Modo::Nuevo);
    LimpiarControles();
    Entradas(true);
    intCodAmbulatorio = 0;
    // What was read of the previous record must not serve as the comparison for the next one.
    m_leido = {};
    m_desfasado = false;
}

bool VentanaEpisodio::TerminarNuevo()
{
    fraAfiliado->LlenarSexo();
    AplicarPermisos(this, strAcciones);
    // A new record has no rows yet: the rights alone do not enable its tabs.
    BotonesDetalle(false);
    return true;
}

bool VentanaEpisodio::PrestadorAsignado() const
{
    const QString &p = Valores().strPrestadorActual;
    // "_" is enough to look at a stored record but not to start one: with key 15 it passes, with
    // key 0 it does not. "0" and an empty text fail in both cases.
    return (p != QLatin1String("_") || intCodAmbulatorio != 0) && p != QLatin1String("0") && !p.isEmpty();
}

QString VentanaEpisodio::RegistroGuardado() const
{
    return RegistroDeVentana(this, {strAccion, intCodAmbulatorio}, OrigenDe(strAccion == QLatin1String("Nuevo")));
}

bool VentanaEpisodio::Guardar(Conexion &con, bool faltaNroOrden, const std::function<bool(ResultadoEpisodio *)> &cuerpo,
                              ResultadoEpisodio *r)
{
    // Asked before the save begins, so no lock is held while the clerk reads the message.
    if (faltaNroOrden) {
        MsgBox(MensajeNroOrden(), vbOKOnly | vbInformation, QStringLiteral("Validacion de Datos"));
        Foco(txtNroOrden);
        return false;
    }
    const TablaEpisodio &t = m_ajustes.eliminacion.tabla;
    const bool guardado = EjecutarGuardado(
        con,
        [&] {
            // The grant as it is now, not as the window read it at load: the
            // one its Aceptar answers to.
            if (!DerechoVigente(con, FuncionDeRegistro(t.tabla), DerechoDeAceptar(strAccion)))
                return false;
            // cuerpo must leave the record's key in r->clave for an edit too, which
            // ReescribirEpisodio does not do: the reading below finds the row by it.
            if (!cuerpo(r))
                return false;
            // What this save stored is what a next edit of the record read
            // (read here unless the save's own write read it back).
            if (!r->leido.vacio())
                return true;
            // Just a failed reading undoes the save. One that brings nothing without failing
            // leaves r->leido empty and the save stands.
            bool fallo = false;
            const std::optional<RegistroLeido> leido =
                LeerRegistro(con, t.tabla, {t.columnaClave}, {r->clave}, m_ajustes.columnasMostradas, &fallo);
            if (leido)
                r->leido = *leido;
            return !fallo;
        },
        m_ajustes.nombre, RegistroGuardado(), EntregasGuardado(*r));
    if (guardado)
        return true;
    // The refusal is worded here, after EjecutarGuardado has returned, so the message does not
    // keep the transaction open. A failure that set no refusal gets an empty text from
    // AvisoComunEpisodio and shows nothing more.
    const AvisoEpisodio aviso = m_ajustes.aviso(*r);
    if (!aviso.texto.isEmpty())
        MsgBox(aviso.texto, aviso.estilo, aviso.titulo);
    if (aviso.buscaBeneficiario)
        CmdBusca1->setEnabled(true);
    return false;
}

void VentanaEpisodio::TomarResultado(const ResultadoEpisodio &r, bool afiliado, const QString &parentesco)
{
    IntCodBeneficio = r.beneficio;
    strCodParentesco = parentesco;
    // For a stored pair cmdAceptar_Click has already set the person, and EmpezarEpisodioNuevo
    // leaves resolucion unfilled, so taking it from there would lose the right one.
    if (!afiliado)
        intCodPersona = r.resolucion.persona;
}

void VentanaEpisodio::cmdAceptar_Click()
{
    PasoVentana(
        this,
        [this] {
            // A deletion needs its confirmation alone: a record whose
            // professional or kinship was deactivated since stays deletable.
            if (ModoActual() == Modo::Eliminar) {
                // True also when the record turned out to be gone already, so in both cases the
                // window moves on to a new one.
                if (GuardarEliminar()) {
                    Nuevo();
                    Afiliado = false;
                    // A new record, empty: the clerk starts it where Nuevo
                    // starts him, not on the Aceptar he pressed.
                    EnfocarPrimerCampo();
                }
                return;
            }
            // The buttons' keys save without leaving the end date box: its
            // leaving check runs here too, before a half-typed date reaches
            // the server.
            if (m_fechaFin && !m_fechaFin->Vacia() && !FechaDejada(m_fechaFin, vbOKOnly | vbInformation))
                return;
            bool rechazado = false;
            // Validar stops the save in two ways: with rechazado nothing is said here, so it must
            // have told the clerk itself, while a text names the missing field for the message
            // below.
            const QString falta = Validar(&rechazado);
            if (rechazado)
                return;
            if (!falta.isEmpty()) {
                MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly | vbInformation, m_ajustes.tituloValidacion);
                return;
            }
            if (ValidarBeneficio(cboBeneficio->Text()) == 0) {
                MsgBox(TresLineasBeneficio(), m_ajustes.estiloBeneficioErroneo);
                Foco(cboBeneficio);
                return;
            }
            // Cleared before the lookup, so a failed one does not leave the benefit of an earlier
            // attempt.
            IntCodBeneficio.clear();
            auto con = AbrirConexion(strConexion);
            ResolucionAfiliado par;
            if (!BuscarParAfiliado(*con, cboBeneficio->Text(), TxtParentesco->Text(), &par))
                return;
            // This decides the save's path: true keeps the stored pair, false has the beneficiary
            // resolved from the block. Benefit and kinship are then taken as the lookup returned
            // them, not as typed.
            Afiliado = par.afiliadoExistente;
            IntCodBeneficio = Afiliado ? par.beneficio : QString();
            strCodParentesco = Afiliado ? par.parentesco : QString();
            // A stored pair's person is the one the window holds (a pair typed
            // anew gets the one its save creates): also the pair a save whose
            // fate was left unknown stored, found stored now.
            if (Afiliado)
                intCodPersona = par.persona;
            // In a mode other than these two nothing is saved, and Afiliado goes back to false.
            if (ModoActual() == Modo::Nuevo)
                GuardarNuevo(*con);
            else if (ModoActual() == Modo::Editar)
                GuardarEditar(*con);
            else
                Afiliado = false;
        },
        m_ajustes.nombre);
}

bool VentanaEpisodio::GuardarEliminar()
{
    // Fixed before the question, so the confirmation and the deletion speak of one record whatever
    // the window does meanwhile.
    const qint64 clave = intCodAmbulatorio;
    const QString registro = RegistroDeBorrado(this, m_ajustes.eliminacion.tabla.tabla, {QStringLiteral("Eliminar"), clave});
    if (!ConfirmarBorrado(strConexion, m_ajustes.nombre, registro, [&] {
            return ConfirmarEliminacion(QStringLiteral("El Ambulatorio"), cboProfesional->Text().trimmed()) == vbYes;
        }))
        return false;
    auto con = AbrirConexion(strConexion);
    ResultadoEpisodio r;
    const bool ok = EjecutarGuardado(
        *con,
        [&] {
            // The right is read inside the save, and && keeps EliminarEpisodio from running
            // without it.
            return DerechoVigente(*con, FuncionDeRegistro(m_ajustes.eliminacion.tabla.tabla), DerechoEliminar) &&
                   EliminarEpisodio(*con, m_ajustes.eliminacion, clave, &r);
        },
        m_ajustes.nombre, registro);
    // Let go before the messages, so the connection is not held while the clerk reads them.
    con.reset();
    if (!ok) {
        if (r.fallaEliminacion)
            MsgBox(m_ajustes.mensajeFallaEliminar, vbOKOnly);
        // Desaparecido goes on to answer true: the record is not there, which is what the clerk
        // wanted, and cmdAceptar_Click clears the window as after a deletion.
        if (r.rechazo != RechazoEpisodio::Desaparecido)
            return false;
        // Gone either way: the window has nothing left to show.
        MsgBox(MensajeRegistroEliminado(), vbOKOnly | vbInformation);
    }
    return true;
}

RegistroDetalle VentanaEpisodio::RegistroParaEditores(int tab)
{
    // An editor outliving this window (the program closing every window)
    // reads nothing of it.
    QPointer<VentanaEpisodio> v(this);
    RegistroDetalle r;
    r.ventana = this;
    // A fixed editor opened on record 15 gets 0 once the window shows 16, so it cannot write into
    // another record. Without the setting the editor follows the window and gets 16.
    if (m_ajustes.editorFijoAlRegistro)
        r.clave = [v, clave = intCodAmbulatorio] { return v && v->intCodAmbulatorio == clave ? clave : 0; };
    else
        r.clave = [v] { return v ? v->intCodAmbulatorio : 0; };
    r.fecha = [v] { return !v || v->m_fecha->Vacia() ? QString() : v->m_fecha->Text(); };
    if (m_fechaFin)
        r.fechaFin = [v] { return !v || v->m_fechaFin->Vacia() ? QString() : v->m_fechaFin->Text(); };
    r.Reconstruir = [v, tab] { return v && v->ReconstruirDetalle(tab); };
    r.lecturaLista = Detalle(tab) ? Detalle(tab)->Lectura() : 0;
    r.modo = [v] { return v ? v->strAccion : QString(); };
    r.modalidad = [v] {
        // A closed window and an empty combo both end as modality 0.
        const int i = v ? v->cboModPrestacion->ListIndex() : -1;
        return i >= 0 ? int(v->cboModPrestacion->ItemData(i)) : 0;
    };
    return r;
}

std::function<QStringList()> VentanaEpisodio::TiposDiagnostico() const
{
    // None once the window that holds the grid is gone (the editor may
    // outlive it).
    return [g = QPointer<Grilla>(flgDiagnosticos)] {
        // Read at each call, so the editor sees rows that entered the grid after it opened. Row 0
        // is the heading.
        QStringList tipos;
        for (int r = 1; g && r < g->Rows(); ++r)
            tipos << g->TextMatrix(r, 2);
        return tipos;
    };
}

FilaDiagnostico VentanaEpisodio::FilaDiagnosticoDe(int fila, const QVariantList &clave) const
{
    FilaDiagnostico f;
    // The code is either the text of the first column or the first value of the row's key; an
    // empty key gives an empty code, not an error.
    f.codigo = m_ajustes.codigoDeLaCelda ? flgDiagnosticos->TextMatrix(fila, 0) : clave.value(0).toString();
    f.principal = flgDiagnosticos->TextMatrix(fila, 2) == QLatin1String("Principal");
    return f;
}

FilaSolicitada VentanaEpisodio::FilaSolicitadaDe(int fila, const QVariantList &clave) const
{
    FilaSolicitada f;
    f.codigo = m_ajustes.codigoDeLaCelda ? flgPracSolicitadas->TextMatrix(fila, 0) : clave.value(0).toString();
    // The first ten characters hold the day as dd/mm/yyyy; a time after them is left out.
    f.dia = LeerFechaHora(flgPracSolicitadas->TextMatrix(fila, 2).left(10)).date();
    f.cantidad = flgPracSolicitadas->TextMatrix(fila, 3);
    return f;
}

void EntregarAlEditor(EditorDiagnosticos &editor, const VentanaEpisodio &v, const QString &accion, int fila,
                      const QVariantList &clave)
{
    // Given before Recibir, so the editor can already ask for the grid's kinds while it takes its
    // row.
    editor.tiposGrilla = v.TiposDiagnostico();
    // For an action other than "Editar" the editor gets an empty row, and fila and clave are not
    // looked at: cmdNuevoDetalle_Click passes 0 and an empty key.
    editor.Recibir(accion, accion == QLatin1String("Editar") ? v.FilaDiagnosticoDe(fila, clave) : FilaDiagnostico{});
}

void EntregarAlEditor(EditorPracticasSolicitadas &editor, const VentanaEpisodio &v, const QString &accion, int fila,
                      const QVariantList &clave)
{
    editor.Recibir(accion, accion == QLatin1String("Editar") ? v.FilaSolicitadaDe(fila, clave) : FilaSolicitada{});
}

void EntregarAlEditor(EditorPracticasRealizadas &editor, const VentanaEpisodio &v, const QString &accion, int fila,
                      const QVariantList &clave)
{
    editor.Recibir(accion, accion == QLatin1String("Editar") ? v.FilaRealizadaDe(fila, clave) : FilaRealizada{});
}

void VentanaEpisodio::cmdNuevoDetalle_Click(int tab)
{
    // Detail rows are stored under the episode's key, which a new record does not have until its
    // save.
    if (intCodAmbulatorio == 0) {
        MsgBox(QStringLiteral("Debe Grabar Antes el Ambulatorio."), m_ajustes.estiloGrabarAntes);
        return;
    }
    const PestanaEpisodio &pe = m_ajustes.pestanas[size_t(tab)];
    PasoVentana(
        this,
        [&] {
            // True means the kind has dealt with the click itself, and no shared editor is opened.
            if (AbrirDetallePropio(tab, QStringLiteral("Nuevo"), {}))
                return;
            EditorDetalle *editor = pe.abrirEditor(*this, tab, QStringLiteral("Nuevo"), 0, {});
            if (!editor)
                return;
            // Rows counts the heading, so fewer than 2 means no diagnosis. The editor is still
            // shown, but with its Aceptar disabled.
            if (pe.exigeDiagnostico && flgDiagnosticos->Rows() < 2) {
                MsgBox(QStringLiteral("Debe ingresar al menos un diagnostico!"), vbOKOnly | vbInformation);
                editor->cmdAceptar->setEnabled(false);
            }
            editor->Show(this);
        },
        m_ajustes.nombre);
}

void VentanaEpisodio::cmdEditarDetalle_Click(int tab)
{
    // True from here ends the click before a row is looked for.
    if (AntesDeEditar(tab))
        return;
    const PestanaEpisodio &pe = m_ajustes.pestanas[size_t(tab)];
    Grilla *g = m_detalles[size_t(tab)]->grilla();
    const int fila = g->RowSel();
    const QVariantList clave = fila > 0 ? ClaveFila(tab, fila) : QVariantList();
    // Row 0 is the heading and counts as no choice. An empty key stops the edit just where the
    // code comes from the key; with codigoDeLaCelda the cell's text is enough.
    if (fila <= 0 || (!m_ajustes.codigoDeLaCelda && clave.isEmpty())) {
        MsgBox(kElegir, pe.estiloElegir);
        Foco(m_botonesDetalle[tab][1], true);
        return;
    }
    PasoVentana(
        this,
        [&] {
            if (AbrirDetallePropio(tab, QStringLiteral("Editar"), clave))
                return;
            EditorDetalle *editor = pe.abrirEditor(*this, tab, QStringLiteral("Editar"), fila, clave);
            if (!editor)
                return;
            editor->Show(this);
            // Done after the editor has received fila, so the move to the heading does not change
            // what is being edited.
            if (pe.vuelveAlInicioTrasEditar)
                g->setRow(0);
        },
        m_ajustes.nombre);
}

void RegistrarTraspasoEpisodio(const QString &nombre)
{
    ReglaTraspaso r = ReglaEstandar(nombre, OrigenTraspaso::Ambos);
    // static_cast checks nothing at run time: nombre must belong to a window derived from
    // VentanaEpisodio. Key 0 is a window with no record to show.
    r.MuestraRegistro = [](VentanaMdi &v) { return static_cast<VentanaEpisodio &>(v).intCodAmbulatorio != 0; };
    r.Nuevo = [](VentanaMdi &v) { static_cast<VentanaEpisodio &>(v).CmdNuevo_Click(); };
    RegistrarTraspaso(r);
}

} // namespace vrd

/*
 * Shows one beneficiary with its person, checks what is typed and saves it as a new record or as
 * an edit of a stored one. strAccion decides the path: AlCargar turns an empty mode into "Nuevo",
 * and LeerAfiliado fills the fields for the pair in strNroAfiliado and sParent, keeping the row as
 * read. cmdAceptar_Click validates, then runs one guarded save that calls ResolverAfiliado for a
 * new record or ActualizarAfiliado for an edit, which compares the kept row with the stored one
 * before writing. The outcome goes to the opener through public members and the Aceptado signal,
 * sent just before the window unloads.
 */
#include "beneficiaries/frmprestadorafiliadoabm.h"

#include "beneficiaries/afiliados.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/filasguardadas.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/ajuste.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace vrd {

namespace {

constexpr int kFuncionBeneficiarios = funcion::Beneficiarios;
const QString kNombre = QStringLiteral("FrmPrestadorAfiliadoABM");
// What the masked date box holds when nothing is typed; ValidarDatosAfiliado compares against it,
// so it must follow the mask.
const QString kFechaVacia = QStringLiteral("__/__/____");
// The two modes that lead to a save. They are compared exactly, case included.
const QString kNuevo = QStringLiteral("Nuevo");
const QString kEditar = QStringLiteral("Editar");
const QString kYaExiste = QStringLiteral(" Ya existe un Afiliado con ese número, por favor verifique");
const QString kTituloExiste = QStringLiteral("DATO EXISTENTE");

QString TextoBeneficioErroneo()
{
    return QStringLiteral("Digito verificador erroneo.") + QLatin1Char('\r') +
           QStringLiteral("El Nº de Beneficio ingresado no es correcto.") + QLatin1Char('\r') +
           QStringLiteral("Verifique y vuelva a ingresarlo.");
}

// A small month sheet for the date picker's picture.
QIcon IconoCalendario()
{
    QPixmap pm(Px(375), Px(285));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QRectF hoja(1, 1, pm.width() - 2, pm.height() - 2);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    p.drawRect(hoja);
    p.fillRect(QRectF(hoja.left(), hoja.top(), hoja.width(), hoja.height() / 3.5), QColor(0xb0, 0x3a, 0x2e));
    p.setPen(QColor(0x80, 0x80, 0x80));
    // Three rows of five dots under the coloured band. The column step is a quarter of the width
    // less 6, so the dots run from 3 pixels inside the left edge to 3 inside the right.
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 5; ++c)
            p.drawPoint(QPointF(hoja.left() + 3 + c * (hoja.width() - 6) / 4.0,
                                hoja.top() + hoja.height() / 3.5 + 3 + f * (hoja.height() * 0.6) / 3.0));
    return QIcon(pm);
}

// The columns of the person that the window shows, and the pair's person key.
const QStringList kColumnasPersona = {QStringLiteral("apellido_nombre"), QStringLiteral("id_tipo_documento"),
                                      QStringLiteral("nro_documento"), QStringLiteral("fecha_nacimiento"),
                                      QStringLiteral("sexo")};
// For the pair only its link to the person is compared, so a change in another AFILIADO column
// does not count as a modification.
const QStringList kColumnasAfiliado = {QStringLiteral("id_persona")};

// How an edit of a stored beneficiary ended, besides being written.
enum class FinEdicion { Escrita, Fallo, NoExiste, Modificado };

// An edit of a stored beneficiary, inside the save: the pair as stored now
// (locked), the person it points at, both still as the window read them, and
// only what the window shows, with today's registration date on the rows a
// provider created; what an import wrote stays.
FinEdicion ActualizarAfiliado(Conexion &conexion, const DatosAfiliado &datos, const RegistroLeido &afiliado,
                              const RegistroLeido &persona, ResolucionAfiliado *r)
{
    *r = {};
    // A false result means the look-up itself failed; a pair that is simply absent comes back as
    // true with afiliadoExistente unset, and the two end differently for the clerk.
    if (!BuscarParAfiliado(conexion, datos.beneficio, datos.parentesco, r))
        return FinEdicion::Fallo;
    if (!r->afiliadoExistente)
        return FinEdicion::NoExiste;
    const QString objeto = QStringLiteral("FrmPrestadorAfiliadoABM");
    // The pair first, then its person: the order every save of a beneficiary locks them in.
    const struct {
        QString tabla;
        QStringList claves;
        QVariantList clave;
        const RegistroLeido &leido;
    } filas[] = {
        {QStringLiteral("AFILIADO"),
         {QStringLiteral("id_beneficio"), QStringLiteral("id_parentesco")},
         {r->beneficio, r->parentesco},
         afiliado},
        {QStringLiteral("PERSONA"), {QStringLiteral("id_persona")}, {r->persona}, persona},
    };
    // Both rows are checked before anything is written, and the first that is not Igual ends the
    // edit. A row deleted meanwhile is reported like a pair that never existed.
    for (const auto &f : filas) {
        switch (VerificarRegistro(conexion, f.tabla, f.claves, f.clave, f.leido, objeto)) {
        case EstadoRegistro::Igual: break;
        case EstadoRegistro::Eliminado: return FinEdicion::NoExiste;
        case EstadoRegistro::Modificado: return FinEdicion::Modificado;
        case EstadoRegistro::Fallo: return FinEdicion::Fallo;
        }
    }
    // Bound to the caller's connection, so the updates belong to the same save as the look-up and
    // the checks above.
    Prestacion p;
    p.conConexion = &conexion;
    // A row value list with only the given positions set: the other columns
    // are left as stored.
    auto posiciones = [](int cuantos, std::initializer_list<std::pair<int, QString>> valores) {
        // Positions count from 0 and must stay below cuantos, because the list does not grow:
        // posiciones(5, {{4, hoy}}) gives four null texts followed by today's date.
        QStringList v;
        for (int i = 0; i < cuantos; ++i)
            v << QString();
        for (const auto &[i, texto] : valores)
            v[i] = texto;
        return v;
    };
    auto escribir = [&](const QString &tabla, const QStringList &valores, const QString &condicion,
                        const QVariantList &parametros) {
        // One Prestacion serves all the updates, so table, values, condition and parameters are
        // each set again on every call; one left out would carry over from the update before.
        p.strTabla = tabla;
        p.propiedades = ValoresDeTextos(valores);
        p.strCondicion = condicion;
        p.parametros = parametros;
        return p.ModificarRelacion();
    };
    // The benefit row's date of change is every member's edit's: it says
    // nothing of this one's record (see CrearBeneficio). The person and the
    // pair are this window's record, read back as written.
    ApartarDeLaRelectura(QStringLiteral("BENEFICIO"));
    const QString hoy = TextoFecha(QDate::currentDate());
    const QString dePrestador = QStringLiteral(" AND ni_alta_por_presta = 1");
    // The chain stops at the first update that fails. PERSONA is written twice because the typed
    // data go to the person whoever created it, while the date in position 18 goes only to a row
    // that meets the provider condition.
    const bool escrita =
        escribir(QStringLiteral("BENEFICIO"), posiciones(5, {{4, hoy}}),
                 QStringLiteral("id_beneficio = ?") + dePrestador, {r->beneficio}) &&
        escribir(QStringLiteral("PERSONA"),
                 posiciones(15, {{1, datos.apellidoNombre},
                                 {2, datos.tipoDocumento},
                                 {3, datos.nroDocumento},
                                 {13, datos.fechaNacimiento},
                                 {14, datos.sexo}}),
                 QStringLiteral("id_persona = ?"), {r->persona}) &&
        escribir(QStringLiteral("PERSONA"), posiciones(19, {{18, hoy}}), QStringLiteral("id_persona = ?") + dePrestador,
                 {r->persona}) &&
        escribir(QStringLiteral("AFILIADO"), posiciones(9, {{8, hoy}}),
                 QStringLiteral("id_beneficio = ? AND id_parentesco = ?") + dePrestador, {r->beneficio, r->parentesco});
    return escrita ? FinEdicion::Escrita : FinEdicion::Fallo;
}

} // namespace

FrmPrestadorAfiliadoABM::FrmPrestadorAfiliadoABM()
{
    setCaption(QStringLiteral("Afiliados"));
    ArmarControles();
}

// Builds the controls, the layout and the signal connections. It runs from the constructor, before
// strConexion and strAccion are settled, so nothing here may read the database or depend on the
// mode.
void FrmPrestadorAfiliadoABM::ArmarControles()
{
    fraAfiliado = new QGroupBox(QStringLiteral("Afiliado "), this);

    auto etiqueta = [this](const char *texto) {
        auto *l = new QLabel(QString::fromUtf8(texto), fraAfiliado);
        FijarColorTexto(l, vbResaltado);
        return l;
    };
    Label11 = etiqueta("Beneficio:");
    cboBeneficio = CajaDeAfiliado(fraAfiliado, QStringLiteral("cboBeneficio"), 12, kTeclaNumeros, 2370);
    Label12 = etiqueta("Parentesco:");
    TxtParentesco = CajaDeAfiliado(fraAfiliado, QStringLiteral("TxtParentesco"), 2, kTeclaNumeros, 1095);
    Label16 = etiqueta("Sexo:");
    cboSexo = ListaDeAfiliado(fraAfiliado, QStringLiteral("cboSexo"), 645);
    // The order matters: LeerAfiliado selects by position, 0 for "F" and 1 for "M".
    cboSexo->AddItem(QStringLiteral("F"));
    cboSexo->AddItem(QStringLiteral("M"));
    Label17 = etiqueta("Fec.Nacimiento:");
    TxtFechaAlt = FechaDeAfiliado(fraAfiliado);
    ImageFechaAfi = new QToolButton(fraAfiliado);
    ImageFechaAfi->setObjectName(QStringLiteral("ImageFechaAfi"));
    ImageFechaAfi->setAutoRaise(true);
    // Under this policy a click does not take the focus from the date box, so its LostFocus check
    // does not run; ImageFechaAfi_Click checks the text itself.
    ImageFechaAfi->setFocusPolicy(Qt::NoFocus);
    ImageFechaAfi->setIcon(IconoCalendario());
    ImageFechaAfi->setIconSize(QSize(Px(375), Px(285)));
    Label13 = etiqueta("Apellido y Nombre:");
    CboApeNom = CajaDeAfiliado(fraAfiliado, QStringLiteral("CboApeNom"), 60, kTeclaAlfanumerica, 4245);
    Label14 = etiqueta("Tipo Doc.:");
    cboTipoDoc = ListaDeAfiliado(fraAfiliado, QStringLiteral("cboTipoDoc"), 1095);
    Label15 = etiqueta("Nro.Doc.:");
    txtNroDoc = CajaDeAfiliado(fraAfiliado, QStringLiteral("txtNroDoc"), 15, kTeclaNumeros, 1650);

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    FijarTag(cmdAceptar, QStringLiteral("1"));
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    for (QPushButton *b : {cmdAceptar, cmdCerrar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(Px(1245), Px(345));
    }

    auto *fila1 = new QHBoxLayout;
    fila1->addWidget(cboBeneficio);
    fila1->addSpacing(Px(180));
    fila1->addWidget(Label12);
    fila1->addWidget(TxtParentesco);
    fila1->addSpacing(Px(390));
    fila1->addWidget(Label16);
    fila1->addWidget(cboSexo);
    fila1->addSpacing(Px(315));
    fila1->addWidget(Label17);
    fila1->addWidget(TxtFechaAlt);
    fila1->addWidget(ImageFechaAfi);
    fila1->addStretch(1);
    auto *fila2 = new QHBoxLayout;
    fila2->addWidget(CboApeNom);
    fila2->addSpacing(Px(75));
    fila2->addWidget(Label14);
    fila2->addWidget(cboTipoDoc);
    fila2->addSpacing(Px(105));
    fila2->addWidget(Label15);
    fila2->addWidget(txtNroDoc);
    fila2->addStretch(1);
    auto *campos = new QVBoxLayout(fraAfiliado);
    campos->addWidget(Label11);
    campos->addLayout(fila1);
    campos->addWidget(Label13);
    campos->addLayout(fila2);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCerrar);
    // At a large font the beneficiary's data scroll within, the commands
    // under them in sight.
    auto *datos = new QVBoxLayout;
    datos->addWidget(fraAfiliado);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(Px(120), 0, Px(90), Px(120));
    // The stretch of 1 gives spare height to the scrolling body, while the row of buttons keeps
    // its own.
    capa->addWidget(CuerpoDesplazable(datos, this, false), 1);
    capa->addLayout(botones);

    connect(cboBeneficio, &CajaTexto::LostFocus, this, [this] { cboBeneficio_LostFocus(); });
    connect(TxtParentesco, &CajaTexto::LostFocus, this, [this] { TxtParentesco_LostFocus(); });
    connect(TxtFechaAlt, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(TxtFechaAlt); });
    connect(TxtFechaAlt, &CajaMascara::LostFocus, this, [this] { TxtFechaAlt_LostFocus(); });
    connect(ImageFechaAfi, &QToolButton::clicked, this, [this] { ImageFechaAfi_Click(); });
    BotonDeCampo(ImageFechaAfi, {TxtFechaAlt});
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    // Closing this way saves nothing and emits no Aceptado, so an opener cannot count on the
    // signal for every close.
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmPrestadorAfiliadoABM::AlCargar()
{
    m_nombre = kNombre;
    DisenoSegunContenido(this);
    Centrar(10065, 2760, 420 + 420 + 320);
    PasoVentana(
        this,
        [this] {
            // Set first because the permissions below, LeerAfiliado, the kinship check and the
            // save all use this connection string.
            strConexion = CadenaConexion();
            // Without permissions the load stops here: the document list is not filled and an
            // empty mode stays empty.
            if (CargarPermisos(this, kFuncionBeneficiarios, strConexion).isEmpty())
                return;
            if (!ConstruirComboTipoDoc())
                return;
            // An opener that sets no mode gets a new beneficiary. Any other value is kept, and
            // with one that is neither "Nuevo" nor "Editar" the fields stay as they were and
            // Aceptar writes nothing.
            if (strAccion.isEmpty())
                strAccion = kNuevo;
            if (strAccion == kNuevo || strAccion == kEditar)
                Activar_Desactivar_Controles(true);
        },
        m_nombre);
}

void FrmPrestadorAfiliadoABM::AlActivar()
{
    // The pair being edited is the key of what the save rewrites.
    if (strAccion == kEditar) {
        // AlCargar enables all seven fields, the pair included, so an edit has to lock these two
        // again afterwards.
        cboBeneficio->setEnabled(false);
        TxtParentesco->setEnabled(false);
    }
}

void FrmPrestadorAfiliadoABM::Activar_Desactivar_Controles(bool habilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cboBeneficio, TxtParentesco, cboSexo, TxtFechaAlt, CboApeNom,
                                                       cboTipoDoc, txtNroDoc})
        w->setEnabled(habilitar);
}

// Reads the pair in strNroAfiliado and sParent, which the caller sets first. The window must be
// loaded already, since AlCargar provides the connection string and the document types. True means
// that the query ran and the window is still open, not that a row was found: without a row the
// fields keep their content and the kept records stay empty.
bool FrmPrestadorAfiliadoABM::LeerAfiliado()
{
    // Emptied before the read, so that a failed one cannot leave an earlier beneficiary's values
    // for the save to compare with.
    m_leidoAfiliado = {};
    m_leidoPersona = {};
    bool leido = false;
    PasoVentana(
        this,
        [this, &leido] {
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = conexion.get();
            if (!Seleccionar(p,
                             QStringLiteral("AFILIADO AS A INNER JOIN PERSONA AS PE ON PE.id_persona = A.id_persona"),
                             QStringLiteral("A.id_beneficio, A.id_parentesco, A.id_persona, PE.apellido_nombre, "
                                            "PE.id_tipo_documento, PE.nro_documento, PE.fecha_nacimiento, PE.sexo"),
                             QStringLiteral("A.id_beneficio = ? AND A.id_parentesco = ?"), {strNroAfiliado, sParent}))
                return;
            // Set once the query has worked and before the test for a row, so an absent pair is
            // not taken for a failed read.
            leido = true;
            const Recordset &rs = *p.regCampos;
            if (rs.Eof())
                return;
            // Taken from the same row that fills the fields; ActualizarAfiliado later compares
            // both records with what is stored.
            m_leidoAfiliado = RegistroLeido::De(rs, kColumnasAfiliado);
            m_leidoPersona = RegistroLeido::De(rs, kColumnasPersona);
            intCodPersona = qint32(rs.Fields(QStringLiteral("id_persona")).Entero());
            // Shown as the list shows it, from this read: what the save
            // compares is what the clerk sees.
            auto texto = [&rs](const char *campo) { return rs.Fields(QLatin1String(campo)).Texto(); };
            cboBeneficio->setText(texto("id_beneficio"));
            TxtParentesco->setText(texto("id_parentesco"));
            // Any text other than exactly "F" shows as "M".
            cboSexo->setListIndex(texto("sexo") == QLatin1String("F") ? 0 : 1);
            const Valor nacimiento = rs.Fields(QStringLiteral("fecha_nacimiento"));
            if (nacimiento.IsNull())
                TxtFechaAlt->Limpiar();
            else
                TxtFechaAlt->setText(nacimiento.Fecha().toString(QStringLiteral("dd/MM/yyyy")));
            CboApeNom->setText(texto("apellido_nombre"));
            // Cleared first, so a code missing from the list shows as no choice instead of the
            // previous beneficiary's type.
            cboTipoDoc->setListIndex(-1);
            for (int i = 0; i < cboTipoDoc->ListCount(); ++i)
                if (cboTipoDoc->List(i) == texto("id_tipo_documento")) {
                    cboTipoDoc->setListIndex(i);
                    break;
                }
            txtNroDoc->setText(texto("nro_documento"));
        },
        m_nombre);
    return leido && !Cerrada();
}

bool FrmPrestadorAfiliadoABM::ConstruirComboTipoDoc()
{
    return CargarTiposDocumentoPorCodigo(cboTipoDoc);
}

// Only warns: the focus moves on and the number stays. An empty box passes in silence here, and
// cmdAceptar_Click repeats the check and refuses to save.
void FrmPrestadorAfiliadoABM::cboBeneficio_LostFocus()
{
    const QString texto = cboBeneficio->Text();
    if (!texto.isEmpty() && ValidarBeneficio(texto) == 0)
        MsgBox(TextoBeneficioErroneo(), vbOKOnly);
}

void FrmPrestadorAfiliadoABM::TxtParentesco_LostFocus()
{
    const QString parentesco = TxtParentesco->Text().trimmed();
    if (parentesco.isEmpty())
        return;
    // Of the two outcomes other than Existe, only NoExiste gets a box and the focus back; after a
    // failed look-up the method ends without a word of its own.
    if (const Existencia e = ExisteParentesco(parentesco); e != Existencia::Existe) {
        if (e == Existencia::NoExiste) {
            MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
            Foco(TxtParentesco);
        }
        return;
    }
    // The pair of an edit is stored already, so the search below would report the beneficiary as
    // its own duplicate.
    if (strAccion == kEditar)
        return;
    PasoVentana(
        this,
        [this] {
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = conexion.get();
            // An early notice only. It does not block the clerk, and another user may store the
            // pair before Aceptar, so the save resolves it again.
            if (!Seleccionar(p, QStringLiteral("AFILIADO AS A"), QStringLiteral("A.id_beneficio, A.id_parentesco"),
                             QStringLiteral("A.id_beneficio = ? AND A.id_parentesco = ?"),
                             {cboBeneficio->Text(), TxtParentesco->Text()}))
                return;
            if (!p.regCampos->Eof())
                MsgBox(kYaExiste, vbInformation, kTituloExiste);
        },
        m_nombre);
}

void FrmPrestadorAfiliadoABM::TxtFechaAlt_LostFocus()
{
    // An empty date may be left; only Aceptar asks for it.
    if (TxtFechaAlt->Vacia())
        return;
    const QString texto = TxtFechaAlt->Text();
    if (ValidarFecha(texto)) {
        // Written back from the parsed date, so the box holds one uniform form whichever accepted
        // form was typed.
        TxtFechaAlt->setText(TextoFecha(LeerFechaHora(texto).date()));
        return;
    }
    MsgBox(QStringLiteral("Fecha Inválida."), vbInformation);
    Foco(TxtFechaAlt);
}

void FrmPrestadorAfiliadoABM::ImageFechaAfi_Click()
{
    // A typed date that does not check is reported as leaving its box would
    // report it, and the picker waits for a date it can start from: the box
    // and the picker never open together.
    if (!TxtFechaAlt->Vacia() && !ValidarFecha(TxtFechaAlt->Text())) {
        // Reuses the box's own handler, which shows the message and returns the focus to the date.
        TxtFechaAlt_LostFocus();
        return;
    }
    ElegirFechaEn(TxtFechaAlt);
}

// Has three outcomes. A text names the first missing field and completes "Debe completar "; an
// empty text with rechazado set means the kinship was refused and nothing more need be said; an
// empty text with rechazado unset means that all the fields are filled. The order of the tests
// decides which field is named when several are empty.
QString FrmPrestadorAfiliadoABM::ValidarDatosAfiliado(bool *rechazado)
{
    *rechazado = false;
    auto falta = [](QWidget *campo, const char *texto) {
        Foco(campo);
        return QString::fromUtf8(texto);
    };
    if (cboBeneficio->Text().trimmed().isEmpty())
        return falta(cboBeneficio, "el Beneficio");
    if (TxtParentesco->Text().trimmed().isEmpty())
        return falta(TxtParentesco, "el Parentesco");
    // Checked here as well as on leaving the box, since that handler only warns and the clerk can
    // go on with an unknown kinship.
    if (const Existencia e = ExisteParentesco(TxtParentesco->Text().trimmed()); e != Existencia::Existe) {
        // A look-up that could not ask has shown its failure: no word more.
        if (e == Existencia::NoExiste)
            MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
        *rechazado = true;
        return QString();
    }
    if (cboSexo->Text().trimmed().isEmpty())
        return falta(cboSexo, "el Sexo");
    // The mask's underscores make the box's text non-empty even with nothing typed, so it is
    // compared with the blank mask. "12/__/____" passes this test.
    if (TxtFechaAlt->Text().trimmed() == kFechaVacia)
        return falta(TxtFechaAlt, "la Fecha de Nacimiento");
    if (CboApeNom->Text().trimmed().isEmpty())
        return falta(CboApeNom, "el Apellido y Nombre");
    if (cboTipoDoc->Text().trimmed().isEmpty())
        return falta(cboTipoDoc, "el Tipo de Documento");
    if (txtNroDoc->Text().trimmed().isEmpty())
        return falta(txtNroDoc, "el Número de Documento");
    return QString();
}

// Runs the cheap checks first, then the save, then hands the outcome over. Every refusal before
// the save returns with the window open and the typed data in place.
void FrmPrestadorAfiliadoABM::cmdAceptar_Click()
{
    m_nombre = kNombre;
    bool rechazado = false;
    const QString falta = ValidarDatosAfiliado(&rechazado);
    if (rechazado)
        return;
    if (!falta.isEmpty()) {
        MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly);
        return;
    }
    if (ValidarBeneficio(cboBeneficio->Text()) == 0) {
        MsgBox(TextoBeneficioErroneo(), vbOKOnly);
        Foco(cboBeneficio);
        return;
    }
    // A half-typed date passes the required-field check; it cannot be stored.
    if (!ValidarFecha(TxtFechaAlt->Text())) {
        MsgBox(QStringLiteral("Fecha Inválida."), vbInformation);
        Foco(TxtFechaAlt);
        return;
    }
    const QString documento = txtNroDoc->Text().trimmed();
    // QChar::isDigit accepts decimal digits of other scripts too, so the limit of 128 leaves just
    // 0 to 9. "12345678" passes, while "12.345.678" is refused for its points.
    bool numerico = !documento.isEmpty();
    for (const QChar c : documento)
        numerico = numerico && c.isDigit() && c.unicode() < 128;
    if (!numerico) {
        MsgBox(QStringLiteral("El Nro.de Documento debe ser numérico."), vbOKOnly);
        return;
    }
    DatosAfiliado datos = LeerBloqueAfiliado(this);
    // The trimmed text that was just checked replaces the one read from the block, so surrounding
    // blanks are not stored.
    datos.nroDocumento = documento;
    // Cleared so that the opener cannot read the number of an earlier Aceptar when this one stores
    // nothing.
    IntCodBeneficio.clear();
    // In any other mode the data are validated but not written: the opener gets Aceptado(false)
    // and the window closes.
    if (strAccion != kNuevo && strAccion != kEditar) {
        emit Aceptado(false);
        Unload();
        return;
    }

    const bool editar = strAccion == kEditar;
    // Abierta is the starting value and covers every failure without a case of its own; it keeps
    // the window open.
    enum class Fin { Abierta, Guardado, Existente, NoExiste, Modificado } fin = Fin::Abierta;
    ResolucionAfiliado r;
    PasoVentana(
        this,
        [&] {
            fin = Fin::Abierta;
            auto conexion = AbrirConexion(strConexion);
            const bool ok = EjecutarGuardado(
                *conexion,
                [&] {
                    // Reset inside the step because the save may run it more than once: an
                    // Existente or Modificado from an earlier try must not outlive a later one.
                    fin = Fin::Abierta;
                    // The grant as it is now, not as the window read it at load:
                    // the one its Aceptar answers to in every mode (new, or accept).
                    if (!DerechoVigente(*conexion, kFuncionBeneficiarios, DerechoNuevo))
                        return false;
                    if (!editar) {
                        // A new beneficiary always gets a person of its own, drawn
                        // afresh on every try.
                        OpcionesResolucion opciones;
                        opciones.buscarPersona = false;
                        if (!ResolverAfiliado(*conexion, datos, opciones, &r))
                            return false;
                        // Returning false keeps the save from counting as done, while r still
                        // holds the pair that was found, which the Existente case hands to the
                        // opener.
                        if (r.afiliadoExistente) {
                            fin = Fin::Existente;
                            return false;
                        }
                        return true;
                    }
                    switch (ActualizarAfiliado(*conexion, datos, m_leidoAfiliado, m_leidoPersona, &r)) {
                    case FinEdicion::Escrita: break;
                    case FinEdicion::NoExiste: fin = Fin::NoExiste; return false;
                    case FinEdicion::Modificado: fin = Fin::Modificado; return false;
                    // Leaves fin at Abierta, so the window stays open with the typed data.
                    case FinEdicion::Fallo: return false;
                    }
                    return true;
                },
                m_nombre, RegistroDeVentana(this, {strAccion, strNroAfiliado, sParent}, OrigenDe(strAccion == kNuevo)),
                EntregasGuardado(r));
            // Set from the result of the whole save and not inside the step, because the save can
            // still fail after the step has returned true.
            if (ok)
                fin = Fin::Guardado;
        },
        m_nombre);
    // The window may have been closed while the save ran; then no box is shown and no signal sent.
    if (Cerrada())
        return;

    switch (fin) {
    case Fin::Abierta:
        // Filled when the resolution refused the data with a reason to show; otherwise the window
        // just stays open.
        if (!r.rechazo.isEmpty())
            MsgBox(r.rechazo, vbOKOnly);
        return;
    // This case and the next leave the window open, and the record kept from the read is not
    // refreshed. Trying again compares with the same old values.
    case Fin::NoExiste: MsgBox(MensajeRegistroEliminado(), vbInformation); return;
    case Fin::Modificado: MsgBox(MensajeRegistroModificado(), vbInformation); return;
    // A new pair that is already stored also closes the window, passing the stored pair on with
    // blAfiliadoExistente set.
    case Fin::Existente:
        IntCodBeneficio = r.beneficio;
        strParentescoEncontrado = r.parentesco;
        blAfiliadoExistente = true;
        MsgBox(kYaExiste, vbInformation, kTituloExiste);
        break;
    case Fin::Guardado:
        IntCodBeneficio = r.beneficio;
        strParentescoEncontrado = r.parentesco;
        // True after an edit and false after a new record, so the opener can tell the two apart.
        blAfiliadoExistente = editar;
        intCodPersona = r.persona;
        break;
    }
    // True only for a stored edit; a new record and a pair found to exist both send false, and the
    // members set above tell those apart. It is emitted before Unload, so directly connected
    // receivers read those members while the window is still loaded.
    emit Aceptado(fin == Fin::Guardado && editar);
    Unload();
}

} // namespace vrd

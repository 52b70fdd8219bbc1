#include "providers/frmbuscarprofesional.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorcontrol.h"
#include "core/ui/errorventana.h"
#include "core/ui/listapaginada.h"
#include "core/ui/medidas.h"
#include "providers/frmprestadorprofesional.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmBuscarProfesional");
const QString kSeparadorItem = QStringLiteral(" _ ");

// The document number typed, as a condition on its text: a prefix of the
// stored number's text. Digits are read as the ranges of numbers whose text
// begins with them, which the document index seeks.
QString CondicionDocumento(const QString &t, QVariantList *valores)
{
    const QString rangos = CondicionComienzoNumero(QStringLiteral("P.n_documento"), t, valores);
    if (!rangos.isEmpty())
        return rangos;
    *valores << PatronComienzo(t);
    return CondicionLike(QStringLiteral("CAST(P.n_documento AS CHAR)"));
}

} // namespace

frmBuscarProfesional::frmBuscarProfesional()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Buscar Profesional"));
    FrTipoBusqueda = new QGroupBox(QStringLiteral("Tipo de Búsqueda"), this);
    OpTipoDoc = new QRadioButton(QStringLiteral("Búsqueda por Número de Documento"), FrTipoBusqueda);
    OpTipoDoc->setObjectName(QStringLiteral("OpTipoDoc"));
    OpNombre = new QRadioButton(QStringLiteral("Búsqueda por Nombre"), FrTipoBusqueda);
    OpNombre->setObjectName(QStringLiteral("OpNombre"));
    auto *vb = new QVBoxLayout(FrTipoBusqueda);
    vb->addWidget(OpTipoDoc);
    vb->addWidget(OpNombre);
    LblTipoDoc = new QLabel(QStringLiteral("Tipo de Doc.:"), this);
    CboTipoDoc = new Combo(this);
    CboTipoDoc->setObjectName(QStringLiteral("CboTipoDoc"));
    CboTipoDoc->setMinimumWidth(Px(1500));
    CboTipoDoc->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LblNumero = new QLabel(QStringLiteral("Número:"), this);
    TxtNumero = new CajaTexto(this);
    TxtNumero->setObjectName(QStringLiteral("TxtNumero"));
    // A whole document number at any font; it takes names too, so it keeps
    // no length limit.
    AnchoParaTexto(TxtNumero, QString(15, QLatin1Char('0')), 0);
    LstProfesional = new CuadroListaPaginada(this);
    LstProfesional->setObjectName(QStringLiteral("LstProfesional"));
    // The entries the drawn window shows stay in sight at every font size:
    // the window grows to them, and the list takes what room the user gives.
    FilasDeDiseno(LstProfesional, 3900);
    setEstirable(true);
    // It widens to the names it lists, as the grids widen their columns.
    connect(LstProfesional, &CuadroListaPaginada::Agregadas, this,
            [this](int desde, int hasta) { AnchoSegunEntradas(LstProfesional, desde, hasta); });
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    for (QPushButton *b : {cmdAceptar, cmdCerrar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(Px(1245), Px(345));
    }
    setBotonPorDefecto(cmdAceptar);
    setBotonCancelar(cmdCerrar);
    auto *fila = new QHBoxLayout;
    fila->addWidget(LblTipoDoc);
    fila->addWidget(CboTipoDoc);
    fila->addWidget(LblNumero);
    fila->addWidget(TxtNumero, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCerrar);
    auto *capa = new QGridLayout(this);
    capa->addWidget(FrTipoBusqueda, 0, 0, 1, 2);
    capa->addLayout(fila, 1, 0, 1, 2);
    capa->addWidget(LstProfesional, 2, 0, 1, 2);
    capa->addLayout(botones, 3, 0, 1, 2);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(0, 1);
    BotonesAlLadoSiNoCabe(this, capa, botones, {FrTipoBusqueda});

    connect(OpNombre, &QRadioButton::clicked, this, [this] { OpNombre_Click(); });
    connect(OpTipoDoc, &QRadioButton::clicked, this, [this] { OpTipoDoc_Click(); });
    connect(CboTipoDoc, &Combo::Click, this, [this] { CboTipoDoc_Click(); });
    connect(TxtNumero, &CajaTexto::Change, this, [this] { TxtNumero_Change(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    // A double-click on an entry hands it over, as Enter and Aceptar do.
    setAbrirFila(LstProfesional, {cmdAceptar});
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
}

void frmBuscarProfesional::AlCargar()
{
    Centrar(5025, 6840, 420 + 420 + 400);
    ElegirForma(
        this, [this] { Centrar(5025, 6840, 420 + 420 + 400); }, false);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        Listar(Forma::NombreNumero);
        if (!m_listado)
            return; // a failed read (reported): both lists stay empty
        ConstruirComboTipoDoc();
    });
}

void frmBuscarProfesional::AlActivar()
{
    // Measured once shown, with the list filled in.
    ElegirForma(
        this, [this] { Centrar(5025, 6840, 420 + 420 + 400); }, true);
}

bool frmBuscarProfesional::ConstruirComboTipoDoc()
{
    CboTipoDoc->Clear();
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = conexion.get();
    if (!Seleccionar(p, QStringLiteral("TIPO_DOC AS TD"), QStringLiteral("TD.id_tipo_documento"), QString(), {},
                     QStringLiteral("TD.id_tipo_documento")))
        return false;
    for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext())
        CboTipoDoc->AddItem(rs.Fields(0).Texto().trimmed());
    return true;
}

void frmBuscarProfesional::Listar(Forma forma, const QString &condicion, const QVariantList &valores)
{
    // A keystroke that leaves the same professionals listed the same way
    // changes nothing on screen.
    if (m_listado && forma == m_formaListada && condicion == m_condicionListada && valores == m_valoresListados)
        return;
    ConsultaPaginada q;
    q.campos = QStringLiteral("P.C_profesional,P.d_apellidoynombre,P.id_tipo_documento, P.n_documento");
    // Without the hint the server reads every professional and sorts them
    // for the first page; with it, it reads the name index in order, or seeks
    // a typed document through the document index when that costs less.
    q.tablas = QStringLiteral("PROFESIONAL AS P FORCE INDEX (IX_PROFESIONAL_NOMBRE, IX_PROFESIONAL_DOCUMENTO)");
    q.condicion = QStringLiteral("P.n_activo = 1");
    if (!condicion.isEmpty())
        q.condicion += QStringLiteral(" AND ") + condicion;
    q.parametros = valores;
    // The name index, which ends with the key: ties by name keep one order
    // across pages.
    q.orden = {{QStringLiteral("P.d_apellidoynombre")}, {QStringLiteral("P.C_profesional")}};
    m_listado = false;
    const bool leida = LstProfesional->Abrir(
        strConexion, std::move(q),
        [forma](const LectorFilas &f) {
            const QString nombre = f.Fields(1).Texto();
            const QString documento = f.Fields(3).Texto();
            const QString texto = forma == Forma::Nombre         ? nombre
                                  : forma == Forma::NombreNumero ? nombre + kSeparadorItem + documento
                                                                 : documento + kSeparadorItem + nombre;
            return CuadroListaPaginada::Entrada{texto, qint32(f.Fields(0).Entero()), {}};
        },
        QString());
    if (!leida)
        return;
    m_listado = true;
    m_formaListada = forma;
    m_condicionListada = condicion;
    m_valoresListados = valores;
}

void frmBuscarProfesional::OpNombre_Click()
{
    CboTipoDoc->setEnabled(false);
    LblNumero->setText(QStringLiteral("Nombre"));
    TxtNumero->setText(QString());
    if (CboTipoDoc->ListCount() > 0)
        CboTipoDoc->setListIndex(-1);
    m_tipoElegido.clear();
    Listar(Forma::Nombre);
}

void frmBuscarProfesional::OpTipoDoc_Click()
{
    CboTipoDoc->setEnabled(true);
    LblNumero->setText(QStringLiteral("Número"));
    TxtNumero->setText(QString());
    Listar(Forma::NombreNumero);
}

namespace {

// The chosen document type as it is, trailing blanks and letter case
// included (the comparison of the column's collation would ignore both); the
// plain comparison lets the document index seek it. No type chosen: the
// professionals whose type is empty; a NULL type equals none. (A null text
// would be bound as NULL, which equals nothing.)
QString CondicionTipo(const QString &tipo, QVariantList *valores)
{
    const QString valor = tipo.isNull() ? QStringLiteral("") : tipo;
    *valores << valor << valor;
    return QStringLiteral("P.id_tipo_documento = ? AND CAST(P.id_tipo_documento AS BINARY) = CAST(? AS BINARY)");
}

} // namespace

void frmBuscarProfesional::CboTipoDoc_Click()
{
    m_tipoElegido = CboTipoDoc->ListIndex() >= 0 ? CboTipoDoc->Text() : QString();
    QVariantList valores;
    const QString condicion = CondicionTipo(m_tipoElegido, &valores);
    Listar(Forma::NumeroNombre, condicion, valores);
}

void frmBuscarProfesional::TxtNumero_Change()
{
    const QString t = TxtNumero->Text().trimmed().toUpper();
    // A prefix of the stored value as it is (leading blanks count), upper
    // case against upper case; nothing typed lists every row, a NULL value
    // matches nothing typed.
    if (OpTipoDoc->isChecked()) {
        if (m_tipoElegido.isEmpty()) {
            MsgBox(QStringLiteral("Debe seleccionar el Tipo de Documento"), vbOKOnly);
            return;
        }
        QVariantList valores;
        QString condicion = CondicionTipo(m_tipoElegido, &valores);
        if (!t.isEmpty())
            condicion += QStringLiteral(" AND ") + CondicionDocumento(t, &valores);
        Listar(Forma::NumeroNombre, condicion, valores);
        return;
    }
    if (t.isEmpty()) {
        Listar(Forma::Nombre);
        return;
    }
    // The collation's comparison (blind to case and accents) seeks the name
    // index; the binary one of the upper-cased name keeps the exact match.
    Listar(Forma::Nombre,
           CondicionLike(QStringLiteral("P.d_apellidoynombre")) + QStringLiteral(" AND ") +
               CondicionLike(QStringLiteral("CAST(UPPER(P.d_apellidoynombre) AS BINARY)")),
           {PatronComienzo(t), PatronComienzo(t)});
}

void frmBuscarProfesional::cmdAceptar_Click()
{
    if (LstProfesional->ListIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar un item de la lista"), vbOKOnly);
        return;
    }
    const qint32 clave = LstProfesional->ItemData(LstProfesional->ListIndex());
    RecordsetPtr rs;
    bool fallo = true;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        fallo = !Seleccionar(p, QStringLiteral("PROFESIONAL"), QStringLiteral("*"),
                             QStringLiteral("c_profesional = ? AND n_activo = 1"), {clave});
        if (!fallo)
            rs = p.regCampos;
    });
    if (Cerrada())
        return;
    if (fallo) {
        cmdCerrar_Click();
        return;
    }
    if (rs->Eof()) {
        MsgBox(QStringLiteral("No hay ninguna relación con ese Profesional"), vbOKOnly);
        return;
    }
    if (frmPrestadorProfesional *editor = FormularioExistente<frmPrestadorProfesional>(); editor && !editor->Cerrada())
        PasoVentana(editor, [&] {
            editor->LimpiaControles();
            editor->LlenarFormulario(*rs);
        });
    if (!Cerrada())
        cmdCerrar_Click();
}

void frmBuscarProfesional::cmdCerrar_Click()
{
    Unload();
}

} // namespace vrd

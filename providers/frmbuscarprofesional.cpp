#include "providers/frmbuscarprofesional.h"

#include "core/config.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorcontrol.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "providers/frmprestadorprofesional.h"

#include <QAbstractListModel>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmBuscarProfesional");
const QString kSeparadorItem = QStringLiteral(" _ ");

} // namespace

class ModeloListaEnMemoria : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const QVector<QString> *textos = nullptr;
    const QVector<qint32> *claves = nullptr;
    QVector<int> filas;

    int rowCount(const QModelIndex &padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : int(filas.size());
    }
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override
    {
        const int r = indice.row();
        if (!indice.isValid() || r < 0 || r >= filas.size())
            return QVariant();
        if (rol == Qt::DisplayRole)
            return textos->at(filas[r]);
        if (rol == Qt::UserRole)
            return claves->at(filas[r]);
        return QVariant();
    }
    void Cambiar(const QVector<QString> *t, const QVector<qint32> *c, QVector<int> f)
    {
        beginResetModel();
        textos = t;
        claves = c;
        filas = std::move(f);
        endResetModel();
    }
};

ListaEnMemoria::ListaEnMemoria(QWidget *padre) : QListView(padre), m_modelo(new ModeloListaEnMemoria(this))
{
    setModel(m_modelo);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line: the view need not measure 100,000 of them.
    setUniformItemSizes(true);
    connect(this, &QListView::clicked, this, [this] { emit Click(); });
}

void ListaEnMemoria::Mostrar(const QVector<QString> *textos, const QVector<qint32> *claves, QVector<int> filas)
{
    m_modelo->Cambiar(textos, claves, std::move(filas));
}

int ListaEnMemoria::ListCount() const
{
    return m_modelo->rowCount();
}

QString ListaEnMemoria::List(int indice) const
{
    return m_modelo->data(m_modelo->index(indice)).toString();
}

qint32 ListaEnMemoria::ItemData(int indice) const
{
    if (indice < 0 || indice >= ListCount())
        IndicePropiedadInvalido();
    return m_modelo->data(m_modelo->index(indice), Qt::UserRole).toInt();
}

int ListaEnMemoria::ListIndex() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ListaEnMemoria::setListIndex(int indice)
{
    if (indice < -1 || indice >= ListCount())
        ValorPropiedadInvalido();
    setCurrentIndex(indice < 0 ? QModelIndex() : m_modelo->index(indice));
    emit Click();
}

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
    LstProfesional = new ListaEnMemoria(this);
    LstProfesional->setObjectName(QStringLiteral("LstProfesional"));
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
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(FrTipoBusqueda);
    capa->addLayout(fila);
    capa->addWidget(LstProfesional, 1);
    capa->addLayout(botones);

    connect(OpNombre, &QRadioButton::clicked, this, [this] { OpNombre_Click(); });
    connect(OpTipoDoc, &QRadioButton::clicked, this, [this] { OpTipoDoc_Click(); });
    connect(CboTipoDoc, &Combo::Click, this, [this] { CboTipoDoc_Click(); });
    connect(TxtNumero, &CajaTexto::Change, this, [this] { TxtNumero_Change(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
}

void frmBuscarProfesional::AlCargar()
{
    Centrar(5025, 6840, 420 + 420 + 400);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        {
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = conexion.get();
            if (!Seleccionar(p, QStringLiteral("PROFESIONAL AS P"),
                             QStringLiteral("P.C_profesional,P.d_apellidoynombre,P.id_tipo_documento, P.n_documento"),
                             QStringLiteral("P.n_activo = 1 "), {}, QStringLiteral("P.d_apellidoynombre")))
                return;
            const auto &filas = p.regCampos->Filas();
            const qsizetype n = filas.size();
            m_claves.resize(n);
            m_nombres.resize(n);
            m_tipos.resize(n);
            m_documentos.resize(n);
            m_nombreNumero.resize(n);
            m_numeroNombre.resize(n);
            m_nombresMayus.resize(n);
            m_documentosMayus.resize(n);
            m_nombreNulo.resize(n);
            m_documentoNulo.resize(n);
            for (qsizetype i = 0; i < n; ++i) {
                const auto &f = filas[i];
                m_claves[i] = f[0].toInt();
                m_nombreNulo[i] = f[1].isNull();
                m_nombres[i] = Valor(f[1]).Texto();
                m_tipos[i] = f[2].isNull() ? QString() : Valor(f[2]).Texto();
                m_documentoNulo[i] = f[3].isNull();
                m_documentos[i] = Valor(f[3]).Texto();
                m_nombreNumero[i] = m_nombres[i] + kSeparadorItem + m_documentos[i];
                m_numeroNombre[i] = m_documentos[i] + kSeparadorItem + m_nombres[i];
                m_nombresMayus[i] = m_nombres[i].toUpper();
                m_documentosMayus[i] = m_documentos[i].toUpper();
            }
        }
        Listar(Forma::NombreNumero, [](qsizetype) { return true; });
        ConstruirComboTipoDoc();
    });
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

template <class Filtro> void frmBuscarProfesional::Listar(Forma forma, Filtro &&pasa)
{
    QVector<int> filas;
    for (int i = 0; i < m_claves.size(); ++i)
        if (pasa(i))
            filas << i;
    // A keystroke that leaves the same professionals listed the same way
    // changes nothing on screen.
    if (m_listado && forma == m_formaListada && filas == m_filasListadas)
        return;
    const QVector<QString> &textos = forma == Forma::Nombre         ? m_nombres
                                     : forma == Forma::NombreNumero ? m_nombreNumero
                                                                    : m_numeroNombre;
    LstProfesional->Mostrar(&textos, &m_claves, filas);
    m_listado = true;
    m_formaListada = forma;
    m_filasListadas = std::move(filas);
}

void frmBuscarProfesional::OpNombre_Click()
{
    CboTipoDoc->setEnabled(false);
    LblNumero->setText(QStringLiteral("Nombre"));
    TxtNumero->setText(QString());
    if (CboTipoDoc->ListCount() > 0)
        CboTipoDoc->setListIndex(-1);
    m_tipoElegido.clear();
    Listar(Forma::Nombre, [](qsizetype) { return true; });
}

void frmBuscarProfesional::OpTipoDoc_Click()
{
    CboTipoDoc->setEnabled(true);
    LblNumero->setText(QStringLiteral("Número"));
    TxtNumero->setText(QString());
    Listar(Forma::NombreNumero, [](qsizetype) { return true; });
}

void frmBuscarProfesional::CboTipoDoc_Click()
{
    m_tipoElegido = CboTipoDoc->ListIndex() >= 0 ? CboTipoDoc->Text() : QString();
    Listar(Forma::NumeroNombre, [this](qsizetype i) { return m_tipos[i] == m_tipoElegido; });
}

void frmBuscarProfesional::TxtNumero_Change()
{
    const QString t = TxtNumero->Text().trimmed().toUpper();
    const qsizetype n = t.size();
    // A prefix of the stored value as it is (leading blanks count); nothing
    // typed lists every row, a NULL value matches nothing typed.
    auto coincide = [&](const QVector<QString> &valores, const QVector<bool> &nulos, qsizetype i) {
        if (n == 0)
            return true;
        return !nulos[i] && QStringView(valores[i]).left(n) == t;
    };
    if (OpTipoDoc->isChecked()) {
        if (m_tipoElegido.isEmpty()) {
            MsgBox(QStringLiteral("Debe seleccionar el Tipo de Documento"), vbOKOnly);
            return;
        }
        Listar(Forma::NumeroNombre, [&](qsizetype i) {
            return m_tipos[i] == m_tipoElegido && coincide(m_documentosMayus, m_documentoNulo, i);
        });
        return;
    }
    Listar(Forma::Nombre, [&](qsizetype i) { return coincide(m_nombresMayus, m_nombreNulo, i); });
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

#include "services/shared/parcodigo.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/botoncampo.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/ui/utilidades.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <utility>

namespace vrd {

namespace {

QIcon Lupa()
{
    QPixmap pm(Px(330), Px(330));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x60), 2));
    const qreal r = pm.width() * 0.3;
    p.drawEllipse(QPointF(pm.width() * 0.4, pm.height() * 0.4), r, r);
    p.drawLine(QPointF(pm.width() * 0.6, pm.height() * 0.6), QPointF(pm.width() - 2, pm.height() - 2));
    return QIcon(pm);
}

// The entries of one list: texts and item data side by side, without an
// object per entry, so that a fill of the whole catalogue costs one pass. It
// takes the list's own edits too (adding, removing, item data), as the
// list's default model would.
class ModeloLista : public QAbstractListModel {
public:
    // With codigos, each entry shows the code list's entry of its row, a
    // blank and its own text, which stays what the entry holds.
    ModeloLista(QStringList textos, QVector<qint32> datos, const ModeloLista *codigos = nullptr)
        : m_textos(std::move(textos)), m_datos(std::move(datos)), m_codigos(codigos)
    {
    }
    static constexpr int RolPropio = Qt::UserRole + 1;
    int rowCount(const QModelIndex &padre) const override { return padre.isValid() ? 0 : int(m_textos.size()); }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid() || i.row() >= m_textos.size())
            return {};
        if ((rol == Qt::DisplayRole || rol == Qt::EditRole) && m_codigos)
            return m_codigos->m_textos.value(i.row()) + QLatin1Char(' ') + m_textos[i.row()];
        if (rol == Qt::DisplayRole || rol == Qt::EditRole || rol == RolPropio)
            return m_textos[i.row()];
        if (rol == Qt::UserRole)
            return m_datos[i.row()];
        return {};
    }
    bool setData(const QModelIndex &i, const QVariant &valor, int rol) override
    {
        if (!i.isValid() || i.row() >= m_textos.size())
            return false;
        if (rol == Qt::DisplayRole || rol == Qt::EditRole)
            m_textos[i.row()] = valor.toString();
        else if (rol == Qt::UserRole)
            m_datos[i.row()] = valor.toInt();
        else
            return false;
        emit dataChanged(i, i, {rol});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    bool insertRows(int fila, int cuantas, const QModelIndex &padre) override
    {
        if (padre.isValid() || fila < 0 || fila > m_textos.size() || cuantas < 1)
            return false;
        beginInsertRows(padre, fila, fila + cuantas - 1);
        for (int k = 0; k < cuantas; ++k) {
            m_textos.insert(fila, QString());
            m_datos.insert(fila, 0);
        }
        endInsertRows();
        return true;
    }
    bool removeRows(int fila, int cuantas, const QModelIndex &padre) override
    {
        if (padre.isValid() || fila < 0 || cuantas < 1 || fila + cuantas > m_textos.size())
            return false;
        beginRemoveRows(padre, fila, fila + cuantas - 1);
        m_textos.remove(fila, cuantas);
        m_datos.remove(fila, cuantas);
        endRemoveRows();
        return true;
    }

private:
    QStringList m_textos;
    QVector<qint32> m_datos;
    QPointer<const ModeloLista> m_codigos;
};

// Puts a model built off-screen into the list at once: the list sees one
// reset instead of one insertion per row. The chosen entry is set without
// Click, as a fill chooses nothing the user did.
void PonerModelo(Combo *combo, QAbstractItemModel *modelo, int eleccion)
{
    // The list deletes the model it owned; this one it owns in turn.
    modelo->setParent(combo);
    const QSignalBlocker bloqueo(combo);
    combo->setModel(modelo);
    const int i = eleccion >= 0 && eleccion < combo->count() ? eleccion : -1;
    combo->setCurrentIndex(i);
    if (combo->isEditable())
        combo->setEditText(i >= 0 ? combo->itemText(i) : QString());
}

} // namespace

ParCodigo::ParCodigo(QWidget *ventana, Combo *codigo, Combo *descripcion, QAbstractButton *buscaCodigo,
                     QAbstractButton *buscaDescripcion, ConfigParCodigo config)
    : QObject(ventana), m_ventana(ventana), m_codigo(codigo), m_descripcion(descripcion),
      m_busca{buscaCodigo, buscaDescripcion}, m_config(std::move(config))
{
    for (Combo *c : {m_codigo, m_descripcion}) {
        c->setEstilo(Combo::Estilo::Editable);
        // A list of the whole catalogue drops down without measuring each entry.
        if (auto *vista = qobject_cast<QListView *>(c->view()))
            vista->setUniformItemSizes(true);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    // A whole code stays readable at any font size.
    m_codigo->setMinimumContentsLength(8);
    connect(m_codigo, &Combo::Click, this, [this] { Acoplar(m_codigo, m_descripcion); });
    connect(m_descripcion, &Combo::Click, this, [this] { Acoplar(m_descripcion, m_codigo); });
    if (buscaCodigo)
        connect(buscaCodigo, &QAbstractButton::clicked, this, [this] { ArmarCombo(0); });
    if (buscaDescripcion)
        connect(buscaDescripcion, &QAbstractButton::clicked, this, [this] { ArmarCombo(1); });
    // Each search follows its box in the Tab order, F4 in the box presses it
    // and Enter there searches what was typed. A window that moves the boxes
    // in its own Tab order later moves their searches with them.
    LupaDeCampo(buscaCodigo, {m_codigo});
    if (buscaCodigo)
        QWidget::setTabOrder(buscaCodigo, m_descripcion);
    LupaDeCampo(buscaDescripcion, {m_descripcion});
}

QToolButton *ParCodigo::CrearBotonBusqueda(QWidget *padre, const QString &nombre)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setToolTip(QStringLiteral("Buscar Contacto"));
    b->setIcon(Lupa());
    b->setIconSize(QSize(Px(330), Px(330)));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QAbstractButton *ParCodigo::BotonBusqueda(const QWidget *caja) const
{
    if (caja == m_codigo)
        return m_busca[0];
    return caja == m_descripcion ? m_busca[1] : nullptr;
}

void ParCodigo::Acoplar(Combo *desde, Combo *hacia)
{
    if (m_acoplando)
        return;
    m_acoplando = true;
    const int i = desde->ListIndex();
    if (i >= 0 && i < hacia->ListCount())
        hacia->setListIndex(i);
    m_acoplando = false;
}

QString ParCodigo::Codigo() const
{
    return m_codigo->Text();
}
QString ParCodigo::Descripcion() const
{
    const QString texto = m_descripcion->Text();
    if (!m_config.codigoEnDescripcion)
        return texto;
    const int i = m_descripcion->ListIndex();
    if (i >= 0 && m_descripcion->List(i) == texto) {
        const QVariant propio = m_descripcion->model()->index(i, 0).data(ModeloLista::RolPropio);
        if (propio.isValid())
            return propio.toString();
    }
    const QString codigo = m_codigo->Text() + QLatin1Char(' ');
    return texto.startsWith(codigo) ? texto.mid(codigo.size()) : texto;
}

void ParCodigo::Vaciar()
{
    m_codigo->Clear();
    m_descripcion->Clear();
}

int ParCodigo::Llenar(const Recordset &filas)
{
    const auto &datos = filas.Filas();
    QStringList codigos, descripciones;
    QVector<qint32> ids;
    codigos.reserve(datos.size());
    descripciones.reserve(datos.size());
    ids.reserve(datos.size());
    for (const auto &fila : datos) {
        if (fila.size() < 3)
            break;
        codigos << Valor(fila[0]).Texto().trimmed();
        descripciones << Valor(fila[1]).Texto().trimmed();
        ids << qint32(Valor(fila[2]).Entero());
    }
    const int n = int(codigos.size());
    const int eleccion = m_config.eleccionSoloUnica ? (n == 1 ? 0 : -1) : m_config.eleccionTrasLlenar;
    auto *modeloCodigos = new ModeloLista(codigos, ids);
    PonerModelo(m_codigo, modeloCodigos, eleccion);
    PonerModelo(
        m_descripcion,
        new ModeloLista(descripciones, QVector<qint32>(n, 0), m_config.codigoEnDescripcion ? modeloCodigos : nullptr),
        eleccion);
    return n;
}

bool ParCodigo::ArmarCombo(int indice)
{
    bool leido = false;
    PasoVentana(
        m_ventana,
        [&] {
            leido = false;
            const FuenteCatalogo f = m_config.Fuente ? m_config.Fuente() : m_config.fuente;
            QStringList condiciones;
            QVariantList parametros = f.parametros;
            if (!f.condicion.trimmed().isEmpty())
                condiciones << QLatin1Char('(') + f.condicion + QLatin1Char(')');
            // What the user looked for; a source of every row looks for nothing.
            QString buscado;
            if (!f.todas) {
                buscado = indice == 0 ? m_codigo->Text() : Descripcion();
                if (indice == 0) {
                    condiciones << CondicionLike(f.columnaCodigo);
                    parametros << PatronComienzo(buscado);
                } else {
                    condiciones << CondicionLike(f.columnaDescripcion);
                    parametros << PatronContiene(buscado);
                }
            }
            auto con = AbrirConexion(cadenaConexion ? cadenaConexion() : QString());
            Prestacion p;
            p.conConexion = con.get();
            if (!m_config.objeto.isEmpty())
                p.NombreObjeto = m_config.objeto;
            if (!Seleccionar(p, f.tablas, f.campos, condiciones.join(QStringLiteral(" AND ")), parametros, f.orden)) {
                p.regCampos.reset();
                con.reset();
                if (AlFallarBusqueda)
                    AlFallarBusqueda();
                else
                    Vaciar();
                return;
            }
            int hallados = 0;
            if (!p.regCampos || p.regCampos->RecordCount() == 0)
                SinHallazgo(indice, buscado);
            else
                hallados = Llenar(*p.regCampos);
            leido = true;
            // One row found is chosen already: its list stays closed, so
            // the clerk's next key or click goes where he meant (Alt+A
            // saves at once).
            if (hallados == 1 && (m_config.eleccionSoloUnica || m_config.eleccionTrasLlenar == 0))
                return;
            switch (m_config.despliegue) {
            case ConfigParCodigo::Despliegue::Descripcion: DesplegarCombo(m_descripcion); break;
            case ConfigParCodigo::Despliegue::Buscada: DesplegarCombo(indice == 0 ? m_codigo : m_descripcion); break;
            case ConfigParCodigo::Despliegue::Ninguna: break;
            }
        },
        m_config.objeto);
    return leido;
}

void ParCodigo::SinHallazgo(int indice, const QString &buscado)
{
    const QString codigo = m_codigo->Text();
    const QString descripcion = m_descripcion->Text();
    Vaciar();
    // Showing a stored row's code is no search the user made, and an empty
    // box asked for the whole offer: nothing to tell.
    if (m_mostrando || buscado.trimmed().isEmpty())
        return;
    const qint32 enCatalogo = EnElCatalogo(indice, buscado);
    if (enCatalogo == 0)
        return;
    // The entries of an earlier search go; what was typed in the searched
    // box stays, for the user to correct or to have the window offer. The
    // other box held the earlier choice's half, which no longer belongs to it.
    {
        const QSignalBlocker b1(m_codigo), b2(m_descripcion);
        if (indice == 0)
            m_codigo->setEditText(codigo);
        else
            m_descripcion->setEditText(descripcion);
    }
    if (enCatalogo < 0)
        return;
    const OfertaCatalogo oferta =
        m_config.Oferta ? m_config.Oferta() : OfertaCatalogo{QStringLiteral("los que ofrece esta ventana"), QString()};
    QString texto = (indice == 0 ? QStringLiteral("El código %1") : QStringLiteral("La descripción \"%1\""))
                        .arg(buscado.trimmed()) +
                    QStringLiteral(" no está entre ") + oferta.ofrecidos + QLatin1Char('.');
    if (!oferta.origen.isEmpty())
        texto += QStringLiteral("\r\n") + oferta.origen;
    MsgBox(texto, vbOKOnly | vbInformation);
}

qint32 ParCodigo::EnElCatalogo(int indice, const QString &buscado) const
{
    const CatalogoVerificacion &c = m_config.catalogo;
    if (c.tabla.isEmpty())
        return 0;
    auto con = AbrirConexion(cadenaConexion ? cadenaConexion() : QString());
    Prestacion p;
    p.conConexion = con.get();
    if (!m_config.objeto.isEmpty())
        p.NombreObjeto = m_config.objeto;
    p.strTabla = c.tabla;
    return indice == 0 ? p.CantRegistrosC(CondicionLike(c.columnaCodigo), {PatronComienzo(buscado)})
                       : p.CantRegistrosC(CondicionLike(c.columnaDescripcion), {PatronContiene(buscado)});
}

bool ParCodigo::MostrarCodigo(const QString &codigo, std::optional<qint32> id)
{
    const auto despliegue = m_config.despliegue;
    m_config.despliegue = ConfigParCodigo::Despliegue::Ninguna;
    m_mostrando = true;
    m_codigo->setText(codigo);
    const bool leido = ArmarCombo(0);
    m_mostrando = false;
    m_config.despliegue = despliegue;
    if (!leido)
        return false;
    int elegido = -1;
    for (int i = 0; i < m_codigo->ListCount(); ++i) {
        if (m_codigo->List(i) != codigo)
            continue;
        if (id && m_codigo->ItemData(i) != *id) {
            if (elegido < 0)
                elegido = i; // the same code under another id, if nothing better turns up
            continue;
        }
        elegido = i;
        break;
    }
    if (elegido >= 0) {
        m_codigo->setListIndex(elegido); // the description follows
    } else {
        const QSignalBlocker b1(m_codigo), b2(m_descripcion);
        m_codigo->setCurrentIndex(-1);
        m_descripcion->setCurrentIndex(-1);
        m_codigo->setEditText(codigo);
        m_descripcion->setEditText(QString());
    }
    return true;
}

VerificacionCodigo ParCodigo::ValidarCodigo(Conexion *conexion) const
{
    VerificacionCodigo v;
    v.codigo = m_codigo->Text();
    v.descripcion = Descripcion();
    std::unique_ptr<Conexion> propia;
    if (!conexion) {
        propia = AbrirConexion(cadenaConexion ? cadenaConexion() : QString());
        conexion = propia.get();
    }
    const CatalogoVerificacion &c = m_config.catalogo;
    QString condicion = c.columnaCodigo + QStringLiteral(" = ?");
    QVariantList parametros{v.codigo};
    if (m_config.verificaDescripcion) {
        condicion += QStringLiteral(" and ") + c.columnaDescripcion + QStringLiteral(" = ?");
        parametros << v.descripcion;
    }
    if (!c.condicion.trimmed().isEmpty()) {
        condicion = QLatin1Char('(') + c.condicion + QStringLiteral(") and ") + condicion;
        parametros = c.parametros + parametros;
    }
    Prestacion p;
    p.conConexion = conexion;
    if (!m_config.objeto.isEmpty())
        p.NombreObjeto = m_config.objeto;
    if (!Seleccionar(p, c.tabla, c.columnaId + QStringLiteral(", ") + c.columnaCodigo, condicion, parametros)) {
        v.fallo = true;
        return v;
    }
    Recordset &rs = *p.regCampos;
    if (rs.RecordCount() == 0)
        return v;
    v.existe = true;
    v.id = qint32(rs.Fields(0).Entero());
    v.codigo = rs.Fields(1).Texto();
    // Among rows that share the code, the one the user picked.
    const int i = m_codigo->ListIndex();
    if (i >= 0) {
        const qint32 elegido = m_codigo->ItemData(i);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (qint32(rs.Fields(0).Entero()) == elegido) {
                v.id = elegido;
                v.codigo = rs.Fields(1).Texto();
                break;
            }
    }
    return v;
}

std::optional<qint32> ParCodigo::IdParaGuardar(const VerificacionCodigo &v) const
{
    if (!v.existe)
        return std::nullopt;
    const int i = m_codigo->ListIndex();
    const bool elegida = i >= 0 && m_codigo->List(i) == m_codigo->Text() &&
                         (!m_config.verificaDescripcion ||
                          (i < m_descripcion->ListCount() && m_descripcion->List(i) == m_descripcion->Text()));
    if (elegida)
        return m_codigo->ItemData(i);
    if (m_config.idDelCatalogo)
        return v.id;
    return std::nullopt;
}

ConfigParCodigo ParDeCatalogo(const QString &tabla, const QString &codigo, const QString &descripcion,
                              const QString &id)
{
    ConfigParCodigo c;
    c.fuente.tablas = tabla;
    c.fuente.campos = codigo + QStringLiteral(", ") + descripcion + QStringLiteral(", ") + id;
    c.fuente.columnaCodigo = codigo;
    c.fuente.columnaDescripcion = descripcion;
    c.catalogo = {tabla, codigo, descripcion, id, QString(), {}};
    return c;
}

ConfigParCodigo ParCatalogoDiagnosticos()
{
    return ParDeCatalogo(QStringLiteral("DIAGNOSTICO"), QStringLiteral("vch_coddiagnostico"),
                         QStringLiteral("vch_descripdiagnostico"), QStringLiteral("ni_coddiagno"));
}

} // namespace vrd

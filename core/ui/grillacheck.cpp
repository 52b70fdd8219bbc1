#include "core/ui/grillacheck.h"

#include "core/ui/anchosgrilla.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorcontrol.h"
#include "core/ui/marcofoco.h"
#include "core/ui/ventanamdi.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <functional>

namespace vrd {

// Cells as text; check-box columns answer the check state of "1".
class GrillaCheck::Modelo : public QAbstractTableModel {
public:
    explicit Modelo(GrillaCheck *grilla) : QAbstractTableModel(grilla), m_grilla(grilla) {}

    QStringList titulos;
    QVector<TipoColumna> tipos;
    QVector<bool> editables;
    QVector<QVector<QString>> celdas; // data rows 1..n at 0..n-1

    int rowCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : int(celdas.size()); }
    int columnCount(const QModelIndex &p = QModelIndex()) const override
    {
        return p.isValid() ? 0 : int(titulos.size());
    }

    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid() || i.row() >= celdas.size() || i.column() >= celdas[i.row()].size())
            return QVariant();
        const QString &t = celdas[i.row()][i.column()];
        if (tipos.value(i.column()) == Casilla) {
            if (rol == Qt::CheckStateRole)
                return t == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
            return QVariant();
        }
        return rol == Qt::DisplayRole || rol == Qt::EditRole ? QVariant(t) : QVariant();
    }

    bool setData(const QModelIndex &i, const QVariant &valor, int rol) override
    {
        if (!i.isValid() || !m_grilla->editable(i.column() + 1))
            return false;
        QString nuevo;
        if (tipos.value(i.column()) == Casilla) {
            if (rol != Qt::CheckStateRole)
                return false;
            nuevo = valor.value<Qt::CheckState>() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            if (rol != Qt::EditRole)
                return false;
            nuevo = valor.toString();
        }
        const QString anterior = celdas[i.row()][i.column()];
        celdas[i.row()][i.column()] = nuevo;
        emit dataChanged(i, i);
        m_grilla->cambioDeUsuario(i.row() + 1, i.column() + 1, anterior, nuevo);
        return true;
    }

    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        if (o == Qt::Horizontal && rol == Qt::DisplayRole && s >= 0 && s < titulos.size())
            return titulos[s];
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        if (!i.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_grilla->editable(i.column() + 1))
            f |= tipos.value(i.column()) == Casilla ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }

    void reiniciar(const std::function<void()> &cambio)
    {
        beginResetModel();
        cambio();
        endResetModel();
    }

private:
    GrillaCheck *m_grilla;
};

// A click anywhere on a check-box cell toggles it, and Space does too.
class GrillaCheck::Delegado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        if (opcion->features & QStyleOptionViewItem::HasCheckIndicator)
            opcion->displayAlignment = Qt::AlignCenter;
    }

    bool editorEvent(QEvent *evento, QAbstractItemModel *modelo, const QStyleOptionViewItem &,
                     const QModelIndex &indice) override
    {
        if (!(modelo->flags(indice) & Qt::ItemIsUserCheckable))
            return false;
        bool alternar = false;
        if (evento->type() == QEvent::MouseButtonRelease)
            alternar = static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton;
        else if (evento->type() == QEvent::MouseButtonDblClick)
            return true;
        else if (evento->type() == QEvent::KeyPress)
            alternar = static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space;
        if (!alternar)
            return false;
        const bool marcado = modelo->data(indice, Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        return modelo->setData(indice, marcado ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
};

GrillaCheck::GrillaCheck(QWidget *padre) : QTableView(padre), m_modelo(new Modelo(this))
{
    setModel(m_modelo);
    setItemDelegate(new Delegado(this));
    MarcarFoco(this);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #c0c0c0; }"
                                 "QHeaderView::section { background-color: #c0c0c0; }"));
    // The style sheet would hold the fonts it found: they follow the desktop's.
    // (The row titles first: the rows can be no lower than they are.)
    LetraDerivada(verticalHeader());
    LetraDerivada(horizontalHeader(), 0, true);
    LetraDerivada(this);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &actual, const QModelIndex &) { alCambiarActual(actual); });
}

GrillaCheck::~GrillaCheck() = default;

void GrillaCheck::ResetGrid()
{
    m_sincronizando = true;
    m_modelo->reiniciar([this] {
        m_modelo->titulos.clear();
        m_modelo->tipos.clear();
        m_modelo->editables.clear();
        m_modelo->celdas.clear();
    });
    m_filaActual = 0;
    m_sincronizando = false;
    m_columnaQueLlena = 0;
    m_alTituloVisible.clear();
}

void GrillaCheck::DefineColumns(int, int columnas, bool, bool, const QString &encabezado)
{
    if (columnas < 0)
        ValorPropiedadInvalido();
    QStringList titulos = encabezado.split(QLatin1Char('|'));
    titulos.resize(columnas);
    m_sincronizando = true;
    m_modelo->reiniciar([&] {
        m_modelo->titulos = titulos;
        m_modelo->tipos = QVector<TipoColumna>(columnas, Texto);
        m_modelo->editables = QVector<bool>(columnas, true);
        for (auto &fila : m_modelo->celdas)
            fila.resize(columnas);
    });
    m_sincronizando = false;
    m_alTituloVisible = QVector<bool>(columnas, false);
    for (int c = 0; c < columnas; ++c)
        setColumnWidth(c, anchoTitulo(titulos[c]));
    llenar();
    updateGeometry();
}

int GrillaCheck::anchoTitulo(const QString &titulo) const
{
    QFont negrita = horizontalHeader()->font();
    negrita.setBold(true);
    return QFontMetrics(negrita).horizontalAdvance(titulo) + 12;
}

int GrillaCheck::AnchoTituloVisible(int columna) const
{
    if (columna < 1 || columna > ColCount())
        return 0;
    QString titulo = m_modelo->titulos[columna - 1];
    while (titulo.endsWith(QLatin1Char(' ')))
        titulo.chop(1);
    return anchoTitulo(titulo);
}

void GrillaCheck::AjustarAlTitulo(int columna)
{
    if (columna < 1 || columna > ColCount())
        SubindiceFueraDeIntervalo();
    setColumnWidth(columna - 1, AnchoTituloVisible(columna));
    m_alTituloVisible[columna - 1] = true;
    llenar();
}

void GrillaCheck::setColumnaQueLlena(int columna)
{
    if (columna < 0 || columna > ColCount())
        SubindiceFueraDeIntervalo();
    m_columnaQueLlena = columna;
    llenar();
}

int GrillaCheck::anchoQueLlena() const
{
    const int c = m_columnaQueLlena - 1;
    // The view draws each cell a grid line narrower than its column.
    const int linea = showGrid() ? 1 : 0;
    int ancho = AnchoTituloVisible(m_columnaQueLlena);
    for (int r = 0; r < RowCount(); ++r)
        ancho = qMax(ancho, sizeHintForIndex(m_modelo->index(r, c)).width() + linea);
    return ancho;
}

int GrillaCheck::AnchoDeColumnas() const
{
    int ancho = 0;
    for (int c = 0; c < ColCount(); ++c)
        if (!isColumnHidden(c))
            ancho += c == m_columnaQueLlena - 1 ? anchoQueLlena() : columnWidth(c);
    return ancho;
}

void GrillaCheck::llenar()
{
    if (m_llenando || m_columnaQueLlena < 1 || m_columnaQueLlena > ColCount())
        return;
    m_llenando = true;
    const int c = m_columnaQueLlena - 1;
    int otras = 0;
    for (int i = 0; i < ColCount(); ++i)
        if (i != c && !isColumnHidden(i))
            otras += columnWidth(i);
    setColumnWidth(c, qMax(anchoQueLlena(), viewport()->width() - otras));
    m_llenando = false;
}

void GrillaCheck::changeEvent(QEvent *evento)
{
    QTableView::changeEvent(evento);
    if (evento->type() == QEvent::FontChange) {
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
        for (int c = 0; c < ColCount(); ++c)
            setColumnWidth(c, m_alTituloVisible.value(c) ? AnchoTituloVisible(c + 1)
                                                         : anchoTitulo(m_modelo->titulos[c]));
        llenar();
        MostrarFilas();
        if (m_filasEnVista > 0)
            updateGeometry();
    }
}

int GrillaCheck::altoDeDiseno() const
{
    return m_filasEnVista > 0 ? AltoConFilas(this, m_filasEnVista) : 0;
}

void GrillaCheck::setFilasEnVista(int filas)
{
    m_filasEnVista = qMax(0, filas);
    MostrarFilas();
    updateGeometry();
}

void GrillaCheck::setFilasALaVista(int filas)
{
    if (m_filasALaVista == 0)
        m_minimoDibujado = minimumSize();
    m_filasALaVista = qMax(0, filas);
    MostrarFilas();
}

void GrillaCheck::MostrarFilasDeNuevo()
{
    if (m_filasALaVista <= 0)
        return;
    // Wider than its window's new frame, it would leave the window nothing
    // beside it to count: its window lays it out at the least it was drawn
    // with first.
    if (minimumWidth() > m_minimoDibujado.width()) {
        setMinimumWidth(m_minimoDibujado.width());
        if (QLayout *capa = const_cast<QWidget *>(ContenidoDeVentana(this))->layout()) {
            capa->invalidate();
            capa->activate();
        }
    }
    MostrarFilas();
}

void GrillaCheck::MostrarFilas()
{
    if (m_filasALaVista <= 0)
        return;
    int alto = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    for (int r = 0; r < qMin(RowCount(), m_filasALaVista); ++r)
        alto += rowHeight(r);
    // The least it holds to is its design's rows, however few it has.
    alto = qMax(alto, altoDeDiseno());
    const int quiere = 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + AnchoDeColumnas();
    const int ancho = qMin(quiere, AnchoHastaElArea(this));
    if (ancho < quiere)
        alto += horizontalScrollBar()->sizeHint().height();
    setMinimumSize(m_minimoDibujado.expandedTo(QSize(ancho, alto)));
}

bool GrillaCheck::viewportEvent(QEvent *evento)
{
    // A scroll bar that comes or goes changes the view's room as much as a
    // new size of the grid.
    if (evento->type() == QEvent::Resize)
        llenar();
    return QTableView::viewportEvent(evento);
}

QSize GrillaCheck::minimumSizeHint() const
{
    int ancho = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (int c = 1; c <= ColCount(); ++c)
        ancho += AnchoTituloVisible(c);
    return QTableView::minimumSizeHint().expandedTo(
        QSize(ancho, altoDeDiseno()));
}

void GrillaCheck::setAllowEdit(bool permite)
{
    m_permiteEdicion = permite;
    viewport()->update();
}

GrillaCheck::TipoColumna GrillaCheck::ColumnKind(int columna) const
{
    return m_modelo->tipos.value(columna - 1, Texto);
}

void GrillaCheck::setColumnKind(int columna, TipoColumna tipo)
{
    if (columna < 1 || columna > ColCount())
        SubindiceFueraDeIntervalo();
    m_modelo->tipos[columna - 1] = tipo;
    if (RowCount() > 0)
        emit m_modelo->dataChanged(m_modelo->index(0, columna - 1), m_modelo->index(RowCount() - 1, columna - 1));
}

bool GrillaCheck::ColumnEditable(int columna) const
{
    return m_modelo->editables.value(columna - 1, false);
}

void GrillaCheck::setColumnEditable(int columna, bool editable)
{
    if (columna < 1 || columna > ColCount())
        SubindiceFueraDeIntervalo();
    m_modelo->editables[columna - 1] = editable;
    viewport()->update();
}

bool GrillaCheck::editable(int columna) const
{
    return m_permiteEdicion && ColumnEditable(columna) && isEnabled();
}

int GrillaCheck::RowCount() const
{
    return int(m_modelo->celdas.size());
}
int GrillaCheck::ColCount() const
{
    return int(m_modelo->titulos.size());
}

void GrillaCheck::setRowCount(int filas)
{
    if (filas < 0)
        ValorPropiedadInvalido();
    m_sincronizando = true;
    m_modelo->reiniciar([&] {
        const int antes = int(m_modelo->celdas.size());
        m_modelo->celdas.resize(filas);
        for (int r = antes; r < filas; ++r)
            m_modelo->celdas[r].resize(ColCount());
    });
    if (filas == 0)
        m_filaActual = 0;
    else if (m_filaActual < 1 || m_filaActual > filas)
        m_filaActual = 1;
    if (m_filaActual > 0 && ColCount() > 0)
        selectionModel()->setCurrentIndex(m_modelo->index(m_filaActual - 1, 0), QItemSelectionModel::ClearAndSelect);
    m_sincronizando = false;
    llenar();
}

QString GrillaCheck::CellText(int fila, int columna) const
{
    if (fila < 1 || fila > RowCount() || columna < 1 || columna > ColCount())
        return QString();
    return m_modelo->celdas[fila - 1][columna - 1];
}

void GrillaCheck::setCellText(int fila, int columna, const QString &texto)
{
    if (fila < 1 || fila > RowCount() || columna < 1 || columna > ColCount())
        SubindiceFueraDeIntervalo();
    m_modelo->celdas[fila - 1][columna - 1] = texto;
    if (m_redraw) {
        const QModelIndex i = m_modelo->index(fila - 1, columna - 1);
        emit m_modelo->dataChanged(i, i);
        if (columna == m_columnaQueLlena)
            llenar();
    }
}

void GrillaCheck::setRedraw(bool redraw)
{
    m_redraw = redraw;
    viewport()->setUpdatesEnabled(redraw);
    if (redraw)
        RefreshGrid();
}

void GrillaCheck::RefreshGrid()
{
    if (RowCount() > 0 && ColCount() > 0)
        emit m_modelo->dataChanged(m_modelo->index(0, 0), m_modelo->index(RowCount() - 1, ColCount() - 1));
    llenar();
    viewport()->update();
}

bool GrillaCheck::AlternarCasilla(int fila, int columna)
{
    if (fila < 1 || fila > RowCount() || columna < 1 || columna > ColCount() || ColumnKind(columna) != Casilla)
        return false;
    const QModelIndex i = m_modelo->index(fila - 1, columna - 1);
    if (!(m_modelo->flags(i) & Qt::ItemIsUserCheckable))
        return false;
    setCurrentIndex(i);
    const bool marcado = CellText(fila, columna) == QLatin1String("1");
    return m_modelo->setData(i, marcado ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void GrillaCheck::cambioDeUsuario(int fila, int columna, const QString &anterior, const QString &nuevo)
{
    if (fila != m_filaActual) {
        const int previa = m_filaActual;
        m_filaActual = fila;
        emit RowChanged(previa, fila);
    }
    emit CellChanged(columna, anterior, nuevo);
}

void GrillaCheck::alCambiarActual(const QModelIndex &actual)
{
    if (m_sincronizando || !actual.isValid())
        return;
    const int fila = actual.row() + 1;
    if (fila == m_filaActual)
        return;
    const int previa = m_filaActual;
    m_filaActual = fila;
    emit RowChanged(previa, fila);
}

} // namespace vrd

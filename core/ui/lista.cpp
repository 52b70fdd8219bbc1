/*
 * Runs a list box in single or simple multiple selection and reports choices through Click. Mouse
 * clicks and keys that change something emit it, while the methods that alter the list from the
 * program raise the m_silencio counter around their work, which holds those two handlers back.
 * setListIndex and setSelected then emit one Click of their own. An entry's number is stored in
 * the item itself under Qt::UserRole, so it moves with the entry when others are inserted or
 * removed.
 */
#include "core/ui/lista.h"

#include "core/ui/errorcontrol.h"
#include "core/ui/utilidades.h"

#include <QKeyEvent>
#include <QStyle>

namespace vrd {

Lista::Lista(QWidget *padre, bool seleccionMultiple) : QListWidget(padre)
{
    setSeleccionMultiple(seleccionMultiple);
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (!m_silencio)
            emit Click();
    });
}

void Lista::keyPressEvent(QKeyEvent *evento)
{
    // Both values are taken before the base class handles the key: in multiple selection Space
    // toggles the current entry, changing the count but not the row.
    const int antes = currentRow();
    const int elegidos = SelCount();
    QListWidget::keyPressEvent(evento);
    if (!m_silencio && (currentRow() != antes || SelCount() != elegidos))
        emit Click();
}

QModelIndex Lista::moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas)
{
    if (const QModelIndex ultima = accion == MoveEnd ? UltimaSinActual(this) : QModelIndex(); ultima.isValid())
        return ultima;
    return QListWidget::moveCursor(accion, teclas);
}

void Lista::setSeleccionMultiple(bool multiple)
{
    setSelectionMode(multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

bool Lista::SeleccionMultiple() const
{
    return selectionMode() == QAbstractItemView::MultiSelection;
}

void Lista::AddItem(const QString &texto, int indice)
{
    // An index equal to count() is accepted and appends, as -1 does: with 3 entries, 3 goes last
    // and 4 is refused.
    if (indice < -1 || indice > count())
        ValorPropiedadInvalido();
    ++m_silencio;
    const int posicion = indice < 0 ? count() : indice;
    auto *item = new QListWidgetItem(texto);
    item->setData(Qt::UserRole, qint32(0));
    insertItem(posicion, item);
    m_nuevo = posicion;
    --m_silencio;
    updateGeometry();
}

void Lista::RemoveItem(int indice)
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    ++m_silencio;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete takeItem(indice);
    m_nuevo = -1;
    --m_silencio;
    updateGeometry();
}

void Lista::Clear()
{
    ++m_silencio;
    clear();
    m_nuevo = -1;
    --m_silencio;
    updateGeometry();
}

QSize Lista::minimumSizeHint() const
{
    // Room for the widest entry beside a vertical scroll bar, which a long
    // list shows.
    const int entradas = count() > 0 ? sizeHintForColumn(0) : 0;
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // With entries 120 wide, a bar of 16 and a frame of 1, the minimum width is at least 138; the
    // 0 leaves the base height alone.
    return QListWidget::minimumSizeHint().expandedTo(QSize(entradas + barra + 2 * frameWidth(), 0));
}

QString Lista::List(int indice) const
{
    return indice >= 0 && indice < count() ? item(indice)->text() : QString();
}

qint32 Lista::ItemData(int indice) const
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    return item(indice)->data(Qt::UserRole).toInt();
}

QList<qint32> Lista::ItemDatas() const
{
    QList<qint32> datos;
    datos.reserve(count());
    for (int i = 0; i < count(); ++i)
        datos << ItemData(i);
    return datos;
}

void Lista::setItemData(int indice, qint32 dato)
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    item(indice)->setData(Qt::UserRole, dato);
}

void Lista::setListIndex(int indice)
{
    if (indice < -1 || indice >= count())
        ValorPropiedadInvalido();
    ++m_silencio;
    if (indice < 0) {
        setCurrentRow(-1);
        // In multiple selection the chosen entries stay chosen; only the current one is dropped.
        if (!SeleccionMultiple())
            clearSelection();
    } else {
        // NoUpdate moves the current entry without touching the choices already made in multiple
        // selection.
        setCurrentRow(indice,
                      SeleccionMultiple() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
    }
    --m_silencio;
    emit Click();
}

bool Lista::Selected(int indice) const
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    return item(indice)->isSelected();
}

void Lista::setSelected(int indice, bool elegido)
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    ++m_silencio;
    // Choosing in single selection moves the current entry too, so ListIndex agrees with it;
    // dropping a choice leaves ListIndex where it was.
    if (!SeleccionMultiple() && elegido)
        setCurrentRow(indice, QItemSelectionModel::ClearAndSelect);
    else
        item(indice)->setSelected(elegido);
    --m_silencio;
    emit Click();
}

int Lista::SelCount() const
{
    return int(selectedItems().size());
}

} // namespace vrd

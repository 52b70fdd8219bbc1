#include "core/ui/combo.h"
#include "core/ui/ajuste.h"
#include "core/ui/comienzovisible.h"

#include "core/ui/errorcontrol.h"
#include "core/ui/foco.h"
#include "core/ui/ventanamdi.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <QtMath>

namespace vrd {

namespace {
struct Silencio {
    explicit Silencio(int &n) : m_n(n) { ++m_n; }
    ~Silencio() { --m_n; }
    int &m_n;
};
} // namespace

Combo::Combo(QWidget *padre, Estilo estilo) : QComboBox(padre), m_estilo(estilo)
{
    setInsertPolicy(QComboBox::NoInsert);
    // Not taken by a wheel turn either: the pointer crossing it while the
    // clerk scrolls would move the focus there, and the field he was in
    // would be left (and checked) without his doing.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, &Combo::alElegirUsuario);
    QAbstractItemModel *entradas = model();
    connect(entradas, &QAbstractItemModel::rowsInserted, this, &Combo::entradasCambiadas);
    connect(entradas, &QAbstractItemModel::rowsRemoved, this, &Combo::entradasCambiadas);
    connect(entradas, &QAbstractItemModel::modelReset, this, &Combo::entradasCambiadas);
    connect(entradas, &QAbstractItemModel::dataChanged, this, &Combo::entradasCambiadas);
    prepararEdicion();
}

bool Combo::siguesEntradas() const
{
    // A list set to a minimum contents length chose to be narrow.
    return m_estilo == Estilo::Lista && sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon;
}

void Combo::entradasCambiadas()
{
    m_anchoEntradas = -1;
    if (!siguesEntradas())
        return;
    updateGeometry();
    // What stands beside it may have changed too (another font).
    if (isVisible())
        pedirMedida();
    // A least width the window set wins over the size hint in a layout: it is
    // raised to the entries once the list is filled (once per burst of
    // additions, not once per entry).
    if (!m_ajustePendiente) {
        m_ajustePendiente = true;
        QMetaObject::invokeMethod(this, &Combo::ajustarMinimo, Qt::QueuedConnection);
    }
}

void Combo::ajustarMinimo()
{
    m_ajustePendiente = false;
    if (minimumWidth() != m_minimoAplicado)
        m_minimoPropio = minimumWidth();
    if (m_minimoPropio <= 0 || !siguesEntradas())
        return;
    m_minimoAplicado = qMax(m_minimoPropio, minimumSizeHint().width());
    setMinimumWidth(m_minimoAplicado);
}

int Combo::anchoEntradas() const
{
    if (m_anchoEntradas >= 0)
        return m_anchoEntradas;
    const QFontMetrics medida = fontMetrics();
    int texto = 0;
    for (int i = 0; i < count(); ++i)
        texto = qMax(texto, medida.horizontalAdvance(itemText(i)));
    QStyleOptionComboBox opcion;
    initStyleOption(&opcion);
    const int ancho =
        style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, QSize(texto, medida.height()), this).width();
    m_anchoEntradas = ancho;
    return m_anchoEntradas;
}

// A very long entry takes at most half the screen, or more where the window
// can give the combo more room where it opens, as last measured; the list
// shows it whole. A narrow room never takes away what the entries had before
// it was measured: a window does not shrink with its area, and a list that
// hid its entries there would only be crushed.
int Combo::anchoMaximo() const
{
    const int mitad = screen() ? screen()->availableGeometry().width() / 2 : QWIDGETSIZE_MAX;
    return qMax(mitad, m_sitio);
}

// For measuring the room: the layouts take the combo's least width as
// that; a least width set on it would win over its size hint, and is lifted
// meanwhile (lowered, so the combo keeps its size).
void Combo::tomarAncho(int ancho)
{
    if (ancho >= 0) {
        m_minimoGuardado = minimumWidth();
        if (m_minimoGuardado > 0)
            setMinimumWidth(0);
    } else if (m_minimoGuardado > 0) {
        setMinimumWidth(m_minimoGuardado);
    }
    m_tanteo = ancho;
    updateGeometry();
}

// The widget's own least size. It measures it once, and a combo made at a
// font measures it before its list is filled, as wide as seven "x": measured
// again at another font (changeEvent) it would count its entries instead,
// and a window open while the font changes would not be the one opened at
// that font. So it is measured as it was the first time.
QSize Combo::minimoDeQt() const
{
    if (!m_medido) {
        m_medido = true;
        m_medidoVacio = count() == 0;
    }
    QSize base = QComboBox::minimumSizeHint();
    if (m_otraLetra && m_medidoVacio && minimumContentsLength() == 0 &&
        (sizeAdjustPolicy() == QComboBox::AdjustToContents ||
         sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow)) {
        const QFontMetrics medida = fontMetrics();
        QStyleOptionComboBox opcion;
        initStyleOption(&opcion);
        const QSize texto(7 * medida.horizontalAdvance(QLatin1Char('x')),
                          qMax(qCeil(QFontMetricsF(medida).height()), 14) + 2);
        base.setWidth(style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, texto, this).width());
    }
    return base;
}

QSize Combo::minimumSizeHint() const
{
    if (m_tanteo >= 0)
        return QSize(m_tanteo, minimoDeQt().height());
    const QSize base = minimoDeQt();
    // The widget measures its entries once, when first asked, and lists are
    // filled after that; a list filled before holds them in its own measure,
    // which keeps to the same room.
    if (!siguesEntradas())
        return base;
    const int tope = anchoMaximo();
    return QSize(qMax(qMin(base.width(), tope), qMin(anchoEntradas(), tope)), base.height());
}

QSize Combo::sizeHint() const
{
    return QComboBox::sizeHint().expandedTo(minimumSizeHint());
}

void Combo::changeEvent(QEvent *evento)
{
    QComboBox::changeEvent(evento);
    // The widget keeps the least size it measured at the old font (40 pixels
    // high at 20 points) until its style changes: that drops it, as a combo
    // made at the new font measures it.
    if (evento->type() == QEvent::FontChange) {
        m_otraLetra = m_medido;
        QEvent estilo(QEvent::StyleChange);
        QComboBox::changeEvent(&estilo);
    }
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        entradasCambiadas();
}

// The room a long entry may take is known once the window has its place: it
// is measured again when the combo is shown (its window placed in the area)
// and when the area's view changes size (the main window resized, or laid
// out anew at another font).
// Left unaccepted, the turn goes on to the parents: the body around the
// combo scrolls instead of its entry changing.
void Combo::wheelEvent(QWheelEvent *evento)
{
    evento->ignore();
}

void Combo::showEvent(QShowEvent *evento)
{
    QComboBox::showEvent(evento);
    vigilarSitio();
    pedirMedida();
}

void Combo::showPopup()
{
    QComboBox::showPopup();
    // With nothing chosen the list would open with nothing highlighted, and
    // the keys would seem to go nowhere: its first usable entry is
    // highlighted, not chosen (Esc still leaves the field empty).
    if (currentIndex() >= 0 || !view() || !view()->isVisible())
        return;
    for (int i = 0; i < count(); ++i) {
        const QModelIndex entrada = model()->index(i, modelColumn(), rootModelIndex());
        if (entrada.flags() & Qt::ItemIsEnabled) {
            view()->setCurrentIndex(entrada);
            break;
        }
    }
}

void Combo::vigilarSitio()
{
    QWidget *area = nullptr;
    if (auto *marco = qobject_cast<const QMdiSubWindow *>(MarcoDeVentana(this)); marco && marco->mdiArea())
        area = marco->mdiArea()->viewport();
    if (area == m_areaVigilada)
        return;
    if (m_areaVigilada)
        m_areaVigilada->removeEventFilter(this);
    m_areaVigilada = area;
    if (area)
        area->installEventFilter(this);
}

bool Combo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_areaVigilada && evento->type() == QEvent::Resize)
        pedirMedida();
    return QComboBox::eventFilter(objeto, evento);
}

// Once the events of the step that placed the window have run (the frame
// shown, the area laid out): once however many of them came.
void Combo::pedirMedida()
{
    if (m_medidaPendiente || !siguesEntradas())
        return;
    m_medidaPendiente = true;
    QMetaObject::invokeMethod(this, &Combo::medirDeNuevo, Qt::QueuedConnection);
}

// The layout keeps the least width it was told until the combo says it
// changed: it asks again, and the window grows to it within its room. Only
// showing the window, resizing its area or new entries or font ask for
// this, never a layout the combo's new width starts, so the two never chase
// each other; measuring sets the combo's least width for a moment, and so
// never runs while a layout asks it for its size.
void Combo::medirDeNuevo()
{
    m_medidaPendiente = false;
    if (!isVisible() || !siguesEntradas())
        return;
    const int sitio = AnchoQueDaLaVentana(this, [this](int ancho) { tomarAncho(ancho); });
    if (sitio == m_sitio)
        return;
    m_sitio = sitio;
    updateGeometry();
    ajustarMinimo();
}

void Combo::setEstilo(Estilo estilo)
{
    if (estilo == m_estilo)
        return;
    m_estilo = estilo;
    prepararEdicion();
}

void Combo::prepararEdicion()
{
    Silencio s(m_silencio);
    const int indice = currentIndex();
    setEditable(m_estilo == Estilo::Editable);
    if (QLineEdit *linea = lineEdit()) {
        setCompleter(nullptr);
        // The widget takes a typed text that equals an item's as choosing that
        // item when the field is left or Enter is pressed; typing is typing.
        disconnect(linea, &QLineEdit::editingFinished, this, nullptr);
        connect(linea, &QLineEdit::textEdited, this, [this] {
            if (!m_silencio)
                emit Change();
        });
        MostrarComienzoAlEscribir(linea);
    }
    setCurrentIndex(indice);
}

void Combo::alElegirUsuario(int)
{
    if (!m_silencio)
        emit Click();
}

void Combo::AddItem(const QString &texto, int indice)
{
    if (indice < -1 || indice > count())
        ValorPropiedadInvalido();
    Silencio s(m_silencio);
    const int antes = currentIndex();
    const QString textoEditado = currentText();
    const int posicion = indice < 0 ? count() : indice;
    insertItem(posicion, texto, qint32(0));
    m_nuevo = posicion;
    // The widget picks the first item of an empty list by itself; the list does not.
    if (antes < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(textoEditado);
    }
}

void Combo::RemoveItem(int indice)
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    Silencio s(m_silencio);
    const int antes = currentIndex();
    const QString textoEditado = currentText();
    removeItem(indice);
    if (antes == indice) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(QString());
    } else if (isEditable() && currentText() != textoEditado) {
        setEditText(textoEditado);
    }
    m_nuevo = -1;
}

void Combo::Clear()
{
    Silencio s(m_silencio);
    clear();
    if (isEditable())
        setEditText(QString());
    m_nuevo = -1;
}

QString Combo::List(int indice) const
{
    return indice >= 0 && indice < count() ? itemText(indice) : QString();
}

qint32 Combo::ItemData(int indice) const
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    return itemData(indice, Qt::UserRole).toInt();
}

void Combo::setItemData(int indice, qint32 dato)
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    QComboBox::setItemData(indice, dato, Qt::UserRole);
}

int Combo::ListIndex() const
{
    const int i = currentIndex();
    if (i < 0)
        return -1;
    if (isEditable() && currentText() != itemText(i))
        return -1;
    return i;
}

void Combo::setListIndex(int indice)
{
    if (indice < -1 || indice >= count())
        ValorPropiedadInvalido();
    const int antes = ListIndex();
    {
        Silencio s(m_silencio);
        setCurrentIndex(indice);
        if (indice < 0 && isEditable())
            setEditText(QString());
    }
    if (indice >= 0 || antes >= 0)
        emit Click();
}

void Combo::setText(const QString &texto)
{
    if (isEditable()) {
        {
            Silencio s(m_silencio);
            const int i = findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0 && i != currentIndex())
                setCurrentIndex(i);
            setEditText(texto);
        }
        emit Change();
        return;
    }
    const int i = findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        setListIndex(i);
}

void Combo::focusInEvent(QFocusEvent *evento)
{
    QComboBox::focusInEvent(evento);
    if (QLineEdit *linea = lineEdit())
        m_lugar.Retomar(linea, evento);
    AvisarFoco(this, evento);
}

void Combo::focusOutEvent(QFocusEvent *evento)
{
    if (const QLineEdit *linea = lineEdit())
        m_lugar.Notar(linea);
    QComboBox::focusOutEvent(evento);
    // Left by the clerk, a value longer than the line shows its beginning
    // again, as a text box's does.
    if (QLineEdit *linea = lineEdit(); linea && EsCambioDeCampo(evento))
        m_lugar.Dejar(linea);
    AvisarFoco(this, evento);
}

} // namespace vrd

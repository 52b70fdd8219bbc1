/*
 * Lays fields out from left to right on wrapping lines, measuring them with the same code that
 * places them. Campo and CampoQueSeParte build a box layout per field and store it in m_piezas;
 * Salto leaves a break that the next addItem takes up. Colocar walks that list and closes a line
 * when a break or lack of room asks for it: heightForWidth and sizeHint run it only to measure,
 * setGeometry to move the fields. CampoPartible repeats the scheme inside one field through
 * Apilar.
 */
#include "core/ui/filascampos.h"

#include <QBoxLayout>
#include <QStyle>
#include <QWidget>

namespace vrd {

FilasDeCampos::FilasDeCampos(QWidget *padre) : QLayout(padre)
{
}

FilasDeCampos::~FilasDeCampos()
{
    // takeAt answers null once the list is empty, which ends the loop. Each item taken belongs to
    // the caller, so it is deleted here.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

namespace {

// The pieces of one field side by side as a row lays them out, or, on a line
// narrower than the least the row takes, on lines of their own: each piece
// goes on the line before as long as it fits there.
class CampoPartible : public QHBoxLayout {
public:
    QSize minimumSize() const override
    {
        // The width is that of the widest piece, not the sum of the row. This lets the outer
        // layout make the field narrower than its row, which is when the pieces stack.
        int ancho = 0;
        for (int i = 0; i < count(); ++i)
            if (!itemAt(i)->isEmpty())
                ancho = qMax(ancho, itemAt(i)->minimumSize().width());
        const QMargins m = contentsMargins();
        return QSize(ancho + m.left() + m.right(), QHBoxLayout::minimumSize().height());
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int ancho) const override
    {
        // The same width test stands in setGeometry; the two must agree, or the height reserved
        // would not match the way the pieces are placed.
        if (ancho >= QHBoxLayout::minimumSize().width())
            return QHBoxLayout::sizeHint().height();
        return Apilar(QRect(0, 0, ancho, 0), false);
    }

    void setGeometry(const QRect &r) override
    {
        if (r.width() >= QHBoxLayout::minimumSize().width()) {
            QHBoxLayout::setGeometry(r);
            return;
        }
        // Calls QLayout directly, which only records the rectangle; the QHBoxLayout version would
        // put the pieces back in one row.
        QLayout::setGeometry(r);
        Apilar(r, true);
    }

private:
    int Espacio(QStyle::PixelMetric cual) const
    {
        int espacio = cual == QStyle::PM_LayoutHorizontalSpacing ? spacing() : -1;
        if (espacio < 0 && parentWidget())
            espacio = parentWidget()->style()->pixelMetric(cual, nullptr, parentWidget());
        // A spacing of -1 means the style decides, and a style may answer a negative value too, so
        // 4 pixels is the least.
        return qMax(espacio, 4);
    }

    // Answers the height the pieces take on lines within the width (placing
    // them only with aplicar).
    int Apilar(const QRect &r, bool aplicar) const
    {
        const QRect area = r.marginsRemoved(contentsMargins());
        const int entrePiezas = Espacio(QStyle::PM_LayoutHorizontalSpacing);
        const int entreLineas = Espacio(QStyle::PM_LayoutVerticalSpacing);
        QList<std::pair<QLayoutItem *, QRect>> linea;
        int x = area.x();
        int y = area.y();
        int alto = 0;
        // The height of a line is known only when its last piece is in, so the rectangles wait in
        // linea with height 0 and get y and alto here.
        auto cerrar = [&] {
            if (linea.isEmpty())
                return;
            if (aplicar)
                for (auto &[item, g] : linea)
                    item->setGeometry(QRect(g.x(), y, g.width(), alto));
            y += alto + entreLineas;
            x = area.x();
            alto = 0;
            linea.clear();
        };
        for (int i = 0; i < count(); ++i) {
            QLayoutItem *item = itemAt(i);
            if (item->isEmpty())
                continue;
            const int minimo = item->minimumSize().width();
            int ancho = qMax(minimo, item->sizeHint().width());
            // With a width of 200, a gap of 6 and pieces of 80 and 150, x is 86 after the first;
            // 86 + 150 = 236 exceeds 200, so the second piece opens a new line.
            if (!linea.isEmpty() && x + ancho > area.x() + area.width())
                cerrar();
            // A piece wider than the whole area shrinks to it, but not below its minimum: a hint
            // of 250 with a minimum of 120 becomes 200 here.
            ancho = qMax(minimo, qMin(ancho, area.width()));
            alto = qMax(alto, item->sizeHint().height());
            linea.append({item, QRect(x, y, ancho, 0)});
            x += ancho + entrePiezas;
        }
        // Must be read before the last cerrar empties linea. It tells whether a line was made at
        // all, since only then is there a trailing gap to take off y.
        const bool alguna = y > area.y() || !linea.isEmpty();
        cerrar();
        if (alguna)
            y -= entreLineas;
        const QMargins m = contentsMargins();
        return y - area.y() + m.top() + m.bottom();
    }
};

} // namespace

QHBoxLayout *FilasDeCampos::Campo(std::initializer_list<QObject *> piezas, bool llena)
{
    return AgregarCampo(new QHBoxLayout, piezas, llena);
}

QHBoxLayout *FilasDeCampos::CampoQueSeParte(std::initializer_list<QObject *> piezas)
{
    return AgregarCampo(new CampoPartible, piezas, false);
}

QHBoxLayout *FilasDeCampos::AgregarCampo(QHBoxLayout *campo, std::initializer_list<QObject *> piezas, bool llena)
{
    // Made a child first, so that the widgets added next find the parent widget through the field.
    // addItem below only lists the field and does not set its parent.
    addChildLayout(campo);
    for (QObject *pieza : piezas) {
        if (auto *w = qobject_cast<QWidget *>(pieza))
            campo->addWidget(w);
        else if (auto *l = qobject_cast<QLayout *>(pieza))
            campo->addLayout(l);
    }
    addItem(campo);
    // addItem has just appended this field with llena false, so last() is its entry.
    m_piezas.last().llena = llena;
    return campo;
}

void FilasDeCampos::Salto()
{
    m_saltoPendiente = true;
}

void FilasDeCampos::addItem(QLayoutItem *item)
{
    // The pending break goes to this piece and is then cleared, so several calls to Salto in a row
    // count as one.
    m_piezas.append({item, m_saltoPendiente, false});
    m_saltoPendiente = false;
    invalidate();
}

int FilasDeCampos::count() const
{
    return int(m_piezas.size());
}

QLayoutItem *FilasDeCampos::itemAt(int indice) const
{
    return indice >= 0 && indice < m_piezas.size() ? m_piezas[indice].item : nullptr;
}

QLayoutItem *FilasDeCampos::takeAt(int indice)
{
    if (indice < 0 || indice >= m_piezas.size())
        return nullptr;
    QLayoutItem *item = m_piezas.takeAt(indice).item;
    // Without this the layout taken would stay a child of this one and be destroyed with it,
    // although the caller now owns it.
    if (QLayout *l = item->layout(); l && l->parent() == this)
        l->setParent(nullptr);
    invalidate();
    return item;
}

Qt::Orientations FilasDeCampos::expandingDirections() const
{
    return {};
}

bool FilasDeCampos::hasHeightForWidth() const
{
    return true;
}

int FilasDeCampos::heightForWidth(int ancho) const
{
    return Colocar(QRect(0, 0, ancho, 0), false);
}

QSize FilasDeCampos::minimumSize() const
{
    // The widest field alone on a line; as tall as the fields on the lines
    // they fit on side by side.
    int ancho = 0;
    for (const Pieza &p : m_piezas)
        if (!p.item->isEmpty())
            ancho = qMax(ancho, p.item->minimumSize().width());
    const QMargins m = contentsMargins();
    return QSize(ancho + m.left() + m.right(), sizeHint().height());
}

QSize FilasDeCampos::sizeHint() const
{
    // Each line as drawn, its fields side by side.
    int ancho = 0;
    int linea = -1; // no field on the line yet
    for (const Pieza &p : m_piezas) {
        // A hidden field that starts a line passes the break on.
        if (p.salto)
            linea = -1;
        if (p.item->isEmpty())
            continue;
        // Starting from -1, the first field adds 1 and its width, so no gap is counted before it.
        // Fields of 100 and 80 with a separation of 12 give 100, then 192.
        linea += (linea < 0 ? 1 : Separacion()) + qMax(p.item->sizeHint().width(), p.item->minimumSize().width());
        ancho = qMax(ancho, linea);
    }
    const QMargins m = contentsMargins();
    ancho += m.left() + m.right();
    return QSize(ancho, Colocar(QRect(0, 0, ancho, 0), false));
}

void FilasDeCampos::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    Colocar(r, true);
}

int FilasDeCampos::Separacion() const
{
    // Fields apart by more than the pieces of one field, so that each caption
    // reads with the box after it.
    int espacio = spacing();
    if (espacio < 0 && parentWidget())
        espacio = parentWidget()->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, parentWidget());
    // A spacing of 6 gives 18; an unset spacing with no parent widget gives 12.
    return 3 * qMax(espacio, 4);
}

int FilasDeCampos::Colocar(const QRect &r, bool aplicar) const
{
    const QMargins m = contentsMargins();
    const QRect area = r.marginsRemoved(m);
    int entreLineas = spacing();
    if (entreLineas < 0 && parentWidget())
        entreLineas = parentWidget()->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, parentWidget());
    entreLineas = qMax(entreLineas, 2);
    const int separacion = Separacion();

    QList<std::pair<QLayoutItem *, QRect>> linea;
    const QLayoutItem *llenaLinea = nullptr;
    int x = area.x();
    int y = area.y();
    int alto = 0;
    bool alguna = false;
    auto cerrar = [&] {
        if (linea.isEmpty())
            return;
        if (aplicar) {
            if (linea.last().first == llenaLinea) {
                QRect &g = linea.last().second;
                // The filling field widens to the end of the line, within its maximum width. The
                // -1 is there because right() is inclusive: in an area ending at 399, a field at x
                // 200 with a maximum width of 150 ends at 349, and with no limit at 399.
                g.setRight(qMax(g.right(), qMin(area.right(), g.x() + llenaLinea->maximumSize().width() - 1)));
            }
            for (auto &[item, g] : linea)
                item->setGeometry(QRect(g.x(), y, g.width(), alto));
        }
        y += alto + entreLineas;
        alguna = true;
        x = area.x();
        alto = 0;
        linea.clear();
    };
    bool salto = false;
    for (const Pieza &p : m_piezas) {
        // Gathers the break of a hidden field, so that the next visible one still starts a line.
        salto = salto || p.salto;
        if (p.item->isEmpty())
            continue;
        const int minimo = p.item->minimumSize().width();
        int ancho = qMax(minimo, p.item->sizeHint().width());
        // A line that is still empty is not closed, so a field too wide for the area stays on it
        // and a break before the first field adds no blank line.
        if (!linea.isEmpty() && (salto || x + ancho > area.x() + area.width()))
            cerrar();
        salto = false;
        // Alone on a line narrower than itself: what the line has, down to its least.
        ancho = qMax(minimo, qMin(ancho, area.width()));
        // Asked with the final width, because a field that splits grows taller when it gets less
        // than its row needs.
        const int altoCampo = p.item->hasHeightForWidth() ? p.item->heightForWidth(ancho) : p.item->sizeHint().height();
        alto = qMax(alto, altoCampo);
        linea.append({p.item, QRect(x, y, ancho, 0)});
        if (p.llena)
            llenaLinea = p.item;
        x += ancho + separacion;
    }
    cerrar();
    if (alguna)
        y -= entreLineas;
    return y - area.y() + m.top() + m.bottom();
}

} // namespace vrd

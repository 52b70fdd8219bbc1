#include "core/ui/ajuste.h"

#include "core/ui/medidas.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <map>

namespace vrd {

namespace {

// A plain container whose children are placed by position.
bool EsContenedorSuelto(const QWidget *w)
{
    if (w->layout())
        return false;
    const QMetaObject *m = w->metaObject();
    if (m != &QWidget::staticMetaObject && m != &QFrame::staticMetaObject && m != &QGroupBox::staticMetaObject)
        return false;
    const QList<QWidget *> hijos = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return std::any_of(hijos.begin(), hijos.end(), [](QWidget *h) { return !h->isWindow(); });
}

struct Pieza {
    QWidget *control;
    QRect antes;
    QSize necesita;
    int crece = 0;   // its own growth in the pass, beyond what the shifts stretch it
};

// Shifts: every coordinate at or past a point moves by the amount inserted there.
class Desplazamientos {
public:
    void insertar(int punto, int cantidad) { m_puntos[punto] += cantidad; }
    int en(int x) const
    {
        int total = 0;
        for (auto it = m_puntos.begin(); it != m_puntos.end() && it->first <= x; ++it)
            total += it->second;
        return total;
    }

private:
    std::map<int, int> m_puntos;
};

// One pass along one axis. horizontal: widths and x; else heights and y.
void Pasada(QList<Pieza> &piezas, bool horizontal)
{
    const int separacion = Px(60);
    auto inicio = [&](const QRect &r) { return horizontal ? r.x() : r.y(); };
    auto largo = [&](const QRect &r) { return horizontal ? r.width() : r.height(); };
    auto fin = [&](const QRect &r) { return inicio(r) + largo(r); };
    auto necesita = [&](const Pieza &p) { return horizontal ? p.necesita.width() : p.necesita.height(); };
    // Side by side on this axis: overlapping on the other one.
    auto enLaMismaBanda = [&](const QRect &a, const QRect &b) {
        return horizontal ? a.top() < b.bottom() && b.top() < a.bottom() : a.left() < b.right() && b.left() < a.right();
    };

    QList<int> orden(piezas.size());
    for (int i = 0; i < piezas.size(); ++i)
        orden[i] = i;
    std::sort(orden.begin(), orden.end(), [&](int a, int b) { return fin(piezas[a].antes) < fin(piezas[b].antes); });

    Desplazamientos d;
    for (int i : orden) {
        Pieza &p = piezas[i];
        const int desde = inicio(p.antes);
        const int hasta = fin(p.antes);
        const int estirado = d.en(hasta) - d.en(desde);
        const int falta = necesita(p) - largo(p.antes) - estirado;
        if (falta <= 0)
            continue;
        // Room up to the next control on the same band, if any.
        int libre = -1;
        for (const Pieza &q : piezas)
            if (&q != &p && inicio(q.antes) >= hasta && enLaMismaBanda(p.antes, q.antes)) {
                const int hueco = inicio(q.antes) - hasta - separacion;
                libre = libre < 0 ? qMax(0, hueco) : qMin(libre, qMax(0, hueco));
            }
        if (libre < 0 || libre >= falta) {
            p.crece = falta;
        } else {
            p.crece = libre;
            d.insertar(hasta, falta - libre);
        }
    }
    for (Pieza &p : piezas) {
        const int desde = inicio(p.antes);
        const int hasta = fin(p.antes);
        const int nuevoInicio = desde + d.en(desde);
        const int nuevoLargo = largo(p.antes) + p.crece + d.en(hasta) - d.en(desde);
        QRect r = p.control->geometry();
        if (horizontal)
            r = QRect(nuevoInicio, r.y(), nuevoLargo, r.height());
        else
            r = QRect(r.x(), nuevoInicio, r.width(), nuevoLargo);
        if (r != p.control->geometry())
            p.control->setGeometry(r);
        p.crece = 0;
    }
}

QSize Alcance(const QList<Pieza> &piezas)
{
    QSize a(0, 0);
    for (const Pieza &p : piezas) {
        const QRect r = p.control->geometry();
        a = a.expandedTo(QSize(r.x() + r.width(), r.y() + r.height()));
    }
    return a;
}

} // namespace

QSize TamanoNecesario(const QWidget *control)
{
    const QSize minimo = control->minimumSizeHint().expandedTo(QSize(0, 0));
    if (auto *e = qobject_cast<const QLabel *>(control)) {
        if (e->hasScaledContents())
            return minimo;
        if (e->wordWrap() && e->hasHeightForWidth())
            return QSize(minimo.width(), e->heightForWidth(qMax(control->width(), minimo.width())));
        return control->sizeHint();
    }
    if (qobject_cast<const QAbstractButton *>(control))
        return control->sizeHint();
    // Fields, lists, grids and frames: what the widget says it cannot do without.
    return minimo;
}

QSize AjustarControlesSueltos(QWidget *contenedor)
{
    if (contenedor->layout())
        return QSize(0, 0);
    QList<Pieza> piezas;
    const QList<QWidget *> hijos = contenedor->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : hijos) {
        if (w->isWindow())
            continue;
        QSize necesita;
        if (EsContenedorSuelto(w)) {
            const QSize crecido = AjustarControlesSueltos(w);
            necesita = w->size() + crecido;
            if (qobject_cast<QGroupBox *>(w))   // its caption
                necesita = necesita.expandedTo(QSize(w->minimumSizeHint().width(), 0));
        } else {
            necesita = TamanoNecesario(w);
        }
        piezas.append({w, w->geometry(), necesita});
    }
    if (piezas.isEmpty())
        return QSize(0, 0);
    const QSize antes = Alcance(piezas);
    Pasada(piezas, true);
    for (Pieza &p : piezas)
        p.antes = p.control->geometry();
    Pasada(piezas, false);
    const QSize despues = Alcance(piezas);
    return QSize(qMax(0, despues.width() - antes.width()), qMax(0, despues.height() - antes.height()));
}

} // namespace vrd

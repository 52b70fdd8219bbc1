#include "core/ui/ajuste.h"

#include "core/ui/anchosgrilla.h"
#include "core/ui/combo.h"

#include "core/ui/disposicion.h"
#include "core/ui/medidas.h"
#include "core/ui/ventanamdi.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <QFontMetricsF>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <array>
#include <map>

namespace vrd {

namespace {

// Where a control placed by position was drawn, and where growing it at
// the font in use put it.
constexpr const char *kLugarDibujado = "vrdLugarDibujado";
constexpr const char *kLugarAjustado = "vrdLugarAjustado";
// The least width a box had before it was first held to its value or to its
// characters at a font.
constexpr const char *kMinimoDibujado = "vrdMinimoDibujado";
// A window whose load step gave its short boxes the width of their values.
constexpr const char *kAnchosSegunValores = "vrdAnchosSegunValores";
// The least and greatest widths a box held to its value was drawn with.
constexpr const char *kAnchosDibujados = "vrdAnchosDibujados";
// The least width a box was last raised to for its longest value.
constexpr const char *kAnchoPorValor = "vrdAnchoPorValor";

// The window whose layouts hold what they last measured (RecienDispuesta).
const QWidget *g_recienDispuesta = nullptr;

void GuardarMinimoDibujado(QLineEdit *caja)
{
    if (!caja->property(kMinimoDibujado).isValid())
        caja->setProperty(kMinimoDibujado, caja->minimumWidth());
}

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
    int crece = 0; // its own growth in the pass, beyond what the shifts stretch it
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
        // A control that starts inside this one and reaches past its end covers
        // the rest of it (a field laid over the end of its label): what shows
        // ends where that control starts. One lying wholly inside (a button on
        // a background picture) covers nothing that counts.
        int hasta = fin(p.antes);
        for (const Pieza &q : piezas)
            if (&q != &p && enLaMismaBanda(p.antes, q.antes) && inicio(q.antes) > desde && inicio(q.antes) < hasta &&
                fin(q.antes) > fin(p.antes))
                hasta = inicio(q.antes);
        const int estirado = d.en(hasta) - d.en(desde);
        const int falta = necesita(p) - (hasta - desde) - estirado;
        if (falta <= 0)
            continue;
        // Room up to the next control on the same band, if any.
        int hueco = -1;
        for (const Pieza &q : piezas)
            if (&q != &p && inicio(q.antes) >= hasta && enLaMismaBanda(p.antes, q.antes))
                hueco = hueco < 0 ? inicio(q.antes) - hasta : qMin(hueco, inicio(q.antes) - hasta);
        const int libre = qMax(0, hueco - separacion);
        if (hueco < 0 || libre >= falta) {
            p.crece = falta;
        } else {
            // What does not fit moves the rest out, leaving a small gap.
            p.crece = libre;
            d.insertar(hasta, falta - libre + qMax(0, separacion - hueco));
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

// Lays out the frame and every layout inside the window at their present
// sizes, parents first, also while nothing is shown yet (hidden widgets get no
// resize events). Setting the geometry posts no layout request: adjusting again
// on one would never end.
// A window of its own among the children (a dialog opened on the window)
// or a control inside one: not the window's to lay out or make room for.
bool DeOtraVentana(const QWidget *w, const QWidget *ventana)
{
    return w->isWindow() || w->window() != ventana->window();
}

void Distribuir(QWidget *ventana, QWidget *marco)
{
    auto distribuir = [](QWidget *w) {
        if (QLayout *capa = w->layout())
            capa->setGeometry(w->contentsRect());
    };
    if (marco != ventana)
        distribuir(marco);
    distribuir(ventana);
    const QList<QWidget *> hijos = ventana->findChildren<QWidget *>();
    for (QWidget *h : hijos)
        if (!DeOtraVentana(h, ventana))
            distribuir(h);
}

// How much wider and taller the frame would have to be for every control to
// show whole: what each lacks itself, and what its containers cut off; total
// adds up all that is lacking.
QSize Falta(QWidget *ventana, qint64 &total)
{
    QSize falta(0, 0);
    total = 0;
    auto anotar = [&](const QSize &f) {
        falta = falta.expandedTo(f);
        total += qMax(0, f.width()) + qMax(0, f.height());
    };
    // A layout squeezed below its least size shares the lack out among its
    // controls, a pixel each, which growing a pixel at a time never shows as
    // less: what the layout says it needs counts whole.
    if (ventana->layout())
        anotar(ventana->minimumSizeHint() - ventana->size());
    const QList<QWidget *> controles = ventana->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        if (DeOtraVentana(w, ventana) || !w->isVisibleTo(ventana) || EsParteDeControl(w, ventana))
            continue;
        const QSize necesita = TamanoNecesario(w);
        anotar(necesita - w->size());
        const QRect pedido(w->mapTo(ventana, QPoint(0, 0)), necesita);
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect r(p->mapTo(ventana, QPoint(0, 0)), p->size());
            anotar(QSize(pedido.right() - r.right(), pedido.bottom() - r.bottom()));
            if (p == ventana)
                break;
        }
    }
    return falta;
}

// Keeps a dialog's design size and applies it again when it is shown or its
// layout changes.
class AjusteDeVentana : public QObject {
public:
    AjusteDeVentana(QWidget *ventana) : QObject(ventana), m_ventana(ventana)
    {
        setObjectName(Nombre());
        ventana->installEventFilter(this);
    }
    // Found by name: without a meta-object of its own, a search by class
    // would take any child of the window (a layout, a control) for it.
    static QString Nombre() { return QStringLiteral("ajusteDeVentana"); }

    void fijar(const QSize &diseno)
    {
        m_diseno = diseno;
        ajustar();
    }

    void ajustar()
    {
        if (m_ajustando)
            return;
        m_ajustando = true;
        m_crecido += AjustarControlesSueltos(m_ventana);
        // A window not shown yet has a default size of its own: what counts is
        // the design (or what its layout asks at this font, for one that
        // follows its contents) and what it grew to before.
        const QSize tam = (DisenoALaLetra(m_ventana, m_ventana, m_diseno) + m_crecido).expandedTo(m_tam);
        if (m_ventana->size() != tam || m_ventana->minimumSize() != tam || m_ventana->maximumSize() != tam)
            m_ventana->setFixedSize(tam);
        CrecerHastaMostrarTodo(m_ventana, m_ventana);
        m_tam = m_ventana->size();
        m_ajustando = false;
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_ventana && (evento->type() == QEvent::Show || evento->type() == QEvent::LayoutRequest))
            ajustar();
        // At another desktop font the window starts again from its design, as
        // one opened at that font: what it grew to at the old one says nothing
        // of the new one. Once its controls have all taken the font.
        if (objeto == m_ventana && evento->type() == QEvent::FontChange && !m_otraLetra) {
            m_otraLetra = true;
            QTimer::singleShot(0, this, [this] {
                m_otraLetra = false;
                VolverAlDiseno(m_ventana);
                m_crecido = m_tam = QSize(0, 0);
                ajustar();
            });
        }
        return false;
    }

private:
    QWidget *m_ventana;
    QSize m_diseno;
    QSize m_crecido{0, 0};
    QSize m_tam{0, 0};
    bool m_ajustando = false;
    bool m_otraLetra = false;
};

} // namespace

bool EsParteDeControl(const QWidget *w, const QWidget *ventana)
{
    for (const QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QTabBar *>(p) ||
            qobject_cast<const QMenuBar *>(p))
            return true;
        // A tab widget lays its pages out only once it is shown: until then
        // they keep a size of nobody's choosing, and what the pages need
        // reaches the window through the tab widget's own least size.
        if (qobject_cast<const QTabWidget *>(p) && !p->isVisible())
            return true;
    }
    return false;
}

namespace {
// Every layout of the window measures again: a layout nested in another
// keeps what it measured until the window lays out again.
void MedirDisposicionesDeNuevo(const QWidget *ventana)
{
    for (QLayout *capa : ventana->findChildren<QLayout *>())
        capa->invalidate();
}

// The item that lays w out in the layout or in one nested in it, or nullptr.
QLayoutItem *ItemDe(const QLayout *capa, const QWidget *w)
{
    for (int i = 0; capa && i < capa->count(); ++i) {
        QLayoutItem *item = capa->itemAt(i);
        if (item->widget() == w)
            return item;
        if (QLayoutItem *dentro = ItemDe(item->layout(), w))
            return dentro;
    }
    return nullptr;
}

// The window whose layout lays the control out (its contents, in a child
// window), or nullptr while the control is not laid out in it.
const QWidget *VentanaQueLoDispone(const QWidget *control)
{
    const QWidget *ventana = control;
    while (!ventana->isWindow() && ventana->parentWidget() && !qobject_cast<QMdiSubWindow *>(ventana->parentWidget()))
        ventana = ventana->parentWidget();
    if (!ventana->layout() || !ventana->isAncestorOf(control) || !ItemDe(control->parentWidget()->layout(), control))
        return nullptr;
    return ventana;
}

bool EsCuerpo(const QWidget *w);

// The room a box has within the room its window opens in, less what the
// window's layout holds beside it (the box taken at the least the layout
// gives it); no limit before the box is laid out in it. Inside a scrolling
// body, what the window holds beside the body: the body's rows wrap to what
// it leaves, and what the body asks, which the window's room caps and not
// the box, says nothing of the box.
int AnchoQueLeDejaLaVentana(const QWidget *control)
{
    const QWidget *ventana = VentanaQueLoDispone(control);
    if (!ventana)
        return QWIDGETSIZE_MAX;
    // A layout nested in another keeps what it measured until the window
    // lays out again: the least width the box was just given counts now.
    if (ventana != g_recienDispuesta)
        MedirDisposicionesDeNuevo(ventana);
    const QWidget *dentro = control;
    for (const QWidget *p = control->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (EsCuerpo(p))
            dentro = p;
    // What the window's layout holds of it, as it counts it in its total:
    // a body's least width follows the window's room, and read afresh it
    // may not be what the layout last took from it.
    const QWidgetItem propio(const_cast<QWidget *>(dentro));
    const QLayoutItem *suyo = dentro == control ? nullptr : ItemDe(ventana->layout(), dentro);
    const int resto = ventana->layout()->totalMinimumSize().width() -
                      (suyo ? suyo->minimumSize() : propio.minimumSize()).width();
    return SitioDeLaVentana(control).width() - resto;
}
} // namespace

int AnchoQueDaLaVentana(const QWidget *control, const std::function<void(int)> &tomarAncho)
{
    const int lugar = SitioDeLaVentana(control).width();
    const QWidget *ventana = VentanaQueLoDispone(control);
    if (!ventana || lugar >= QWIDGETSIZE_MAX)
        return lugar;
    // The control taken as wide as the whole room: wider than anything that
    // shares its column, so that the layout needs beside it just what it
    // holds there, whether the controls stand in a row or one over another.
    // The boxes and frames between it and the window keep what their layouts
    // told the window's layout until they say it changed.
    auto avisar = [&] {
        for (QWidget *w = control->parentWidget(); w && w != ventana; w = w->parentWidget())
            w->updateGeometry();
    };
    tomarAncho(lugar);
    avisar();
    const int total = ventana->layout()->totalMinimumSize().width();
    tomarAncho(-1);
    avisar();
    // A scrolling body needs no more than its room, however wide the
    // control: the room is the window's at most.
    return qBound(0, lugar - (total - lugar), lugar);
}

namespace {
// Marks a box held to its value's width (AnchoDeSuValor).
constexpr const char *kAnchoDeSuValor = "vrdAnchoDeSuValor";
// The least width a long box was drawn with at the design font (AnchoDeCajaLarga).
constexpr const char *kAnchoDeDiseno = "vrdAnchoDeDiseno";

// The width at which a long box shows as many characters as it showed at
// the design font (never less than that width); 0 for a box that is not one.
int AnchoSegunLetra(const QLineEdit *caja)
{
    const int diseno = caja->property(kAnchoDeDiseno).toInt();
    if (diseno <= 0)
        return 0;
    constexpr int kPuntosDiseno = 8;
    QFont letraDiseno = caja->font();
    int ancho = diseno;
    if (letraDiseno.pointSizeF() > 0) {
        letraDiseno.setPointSize(kPuntosDiseno);
        const qreal deDiseno = QFontMetricsF(letraDiseno).averageCharWidth();
        const qreal actual = QFontMetricsF(caja->font()).averageCharWidth();
        if (deDiseno > 0)
            ancho = qCeil(diseno * actual / deDiseno);
    }
    return qMax(ancho, diseno);
}

// Whether the window stands within the room it opens in with its long box as
// wide as it shows as many characters as at the design font. Measured with
// the box at that width, not from its least width: a box that shares its
// columns with wider controls (a name under a row of short boxes) takes no
// room of its own up to their width, which its least width alone would
// count as the window's.
bool CabeLaCajaSegunLetra(QLineEdit *caja)
{
    const int segunLetra = AnchoSegunLetra(caja);
    const QWidget *ventana = VentanaQueLoDispone(caja);
    if (!ventana || EnCuerpoDesplazable(caja))
        return segunLetra <= AnchoQueLeDejaLaVentana(caja);
    // The frames around the box keep what their layouts last told the
    // window's layout (and a window not shown yet tells it nothing): they
    // are measured afresh, before and after.
    auto medirDeNuevo = [ventana, caja] {
        for (QWidget *w = caja->parentWidget(); w && w != ventana; w = w->parentWidget())
            w->updateGeometry();
        MedirDisposicionesDeNuevo(ventana);
    };
    const int minimo = caja->minimumWidth(), maximo = caja->maximumWidth();
    const QRect donde = caja->geometry();
    caja->setMaximumWidth(qMax(maximo, segunLetra));
    caja->setMinimumWidth(segunLetra);
    medirDeNuevo();
    const int total = ventana->layout()->totalMinimumSize().width();
    caja->setMinimumWidth(minimo);
    caja->setMaximumWidth(maximo);
    caja->setGeometry(donde);
    medirDeNuevo();
    return total <= SitioDeLaVentana(caja).width();
}

// A long box keeps as many characters in sight as it had at the design font:
// its drawn width grows as the font's characters do, within the work area
// (unless measured as before its window laid it out).
void CajaLargaSegunLetra(QLineEdit *caja, bool enLaVentana = true)
{
    const int diseno = caja->property(kAnchoDeDiseno).toInt();
    if (diseno <= 0)
        return;
    const int segunLetra = AnchoSegunLetra(caja);
    const int ancho = enLaVentana ? qMin(segunLetra, qMax(diseno, AnchoQueLeDejaLaVentana(caja))) : segunLetra;
    GuardarMinimoDibujado(caja);
    if (caja->minimumWidth() != ancho) {
        caja->setMinimumWidth(ancho);
        g_recienDispuesta = nullptr;
    }
}

// How a short box follows the width of its longest value.
enum class ReglaDeCaja {
    // Never narrower than its value, within its greatest width: a layout
    // may give it more.
    AlMenos,
    // Exactly its value, never narrower than it was drawn: the room a layout
    // has beyond it goes elsewhere.
    SuValor,
    // Exactly its value within the least and greatest widths it was drawn
    // with: a row of fields keeps no gap after it for the layout to fill.
    SuValorComoFueDibujada,
};

// A short box as wide as its longest value at the font it has now, by the
// rule. The widths it was drawn with are kept for the next font.
void CajaSegunSuValor(QLineEdit *caja, ReglaDeCaja regla, bool enLaVentana = true)
{
    const int valor = AnchoDelValorMasLargo(caja);
    if (valor <= 0) {
        CajaLargaSegunLetra(caja, enLaVentana);
        return;
    }
    if (regla == ReglaDeCaja::AlMenos) {
        const int ancho = qMin(valor, caja->maximumWidth());
        GuardarMinimoDibujado(caja);
        if (ancho > caja->minimumWidth()) {
            caja->setMinimumWidth(ancho);
            caja->setProperty(kAnchoPorValor, ancho);
            g_recienDispuesta = nullptr;
        }
        return;
    }
    QVariant dibujada = caja->property(kAnchosDibujados);
    if (!dibujada.isValid()) {
        // Not a least width it was raised to for its value at the font it
        // opened at: another font would keep it.
        const QVariant minimo = caja->property(kMinimoDibujado);
        dibujada = QSize(minimo.isValid() ? minimo.toInt() : caja->minimumWidth(), caja->maximumWidth());
        caja->setProperty(kAnchosDibujados, dibujada);
    }
    const QSize limites = dibujada.toSize();
    int ancho = qMax(valor, limites.width());
    if (regla == ReglaDeCaja::SuValorComoFueDibujada)
        ancho = qMin(ancho, limites.height());
    if (caja->minimumWidth() != ancho || caja->maximumWidth() != ancho) {
        caja->setFixedWidth(ancho);
        caja->setProperty(kAnchoPorValor, ancho);
        g_recienDispuesta = nullptr;
    }
}
} // namespace

RecienDispuesta::RecienDispuesta(const QWidget *ventana) : m_antes(g_recienDispuesta)
{
    // Qt lays a window out only while it is shown.
    if (ventana->isVisible() && ventana->layout())
        g_recienDispuesta = ventana;
}

RecienDispuesta::~RecienDispuesta()
{
    g_recienDispuesta = m_antes;
}

void AnchoDeSuValor(QLineEdit *caja)
{
    caja->setProperty(kAnchoDeSuValor, true);
    CajaSegunSuValor(caja, ReglaDeCaja::SuValor);
}

void AnchoDeCajaLarga(QLineEdit *caja, int anchoTwips)
{
    caja->setProperty(kAnchoDeDiseno, Px(anchoTwips));
    CajaSegunSuValor(caja, ReglaDeCaja::AlMenos);
}

namespace {
// enLaVentana: long boxes measured against the room the window leaves them
// (else as the load step measured them, before the window was placed).
void AnchosSegunValoresDe(QWidget *ventana, bool enLaVentana)
{
    ventana->setProperty(kAnchosSegunValores, true);
    const QList<QLineEdit *> cajas = ventana->findChildren<QLineEdit *>();
    for (QLineEdit *caja : cajas)
        if (!DeOtraVentana(caja, ventana) && !EsParteDeControl(caja, ventana) && caja->parentWidget()->layout())
            CajaSegunSuValor(caja,
                             caja->property(kAnchoDeSuValor).toBool() ? ReglaDeCaja::SuValor : ReglaDeCaja::AlMenos,
                             enLaVentana);
}
} // namespace

void AnchosSegunValores(QWidget *ventana)
{
    AnchosSegunValoresDe(ventana, true);
}

namespace {
bool EsCuerpo(const QWidget *w);
bool EnCuerpoQueAjustaSusCajas(const QWidget *control);
} // namespace

void VolverAlDiseno(QWidget *ventana)
{
    // Containers before what they hold: findChildren goes down from the window.
    const QList<QWidget *> controles = ventana->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        if (DeOtraVentana(w, ventana))
            continue;
        const QVariant dibujado = w->property(kLugarDibujado);
        if (dibujado.isValid() && w->property(kLugarAjustado).toRect() == w->geometry()) {
            w->setGeometry(dibujado.toRect());
            w->setProperty(kLugarAjustado, dibujado);
        }
    }
    // Widths measured from a sample at the old font, measured again; what
    // was kept of them as drawn (a box held to its value) is the new width,
    // as it would be in a window opened at this font.
    for (QWidget *w : controles) {
        const QVariant muestra = w->property(kMuestraMasMargen);
        if (DeOtraVentana(w, ventana) || !muestra.isValid())
            continue;
        const QVariant antes = w->property(kAnchoMuestraMasMargen);
        if (antes.toInt() != w->minimumWidth() && antes != w->property(kMinimoDibujado) &&
            w->property(kAnchoPorValor) != w->minimumWidth())
            continue; // the window set another least width since
        AnchoSegunMuestra(w, muestra.toString(), w->property(kMargenDeMuestra).toInt(),
                          w->property(kTwipsMuestraMasMargen).toInt());
        const int ahora = w->minimumWidth();
        if (w->property(kMinimoDibujado) == antes)
            w->setProperty(kMinimoDibujado, ahora);
        if (const QSize dibujada = w->property(kAnchosDibujados).toSize(); dibujada.width() == antes.toInt())
            w->setProperty(kAnchosDibujados, QSize(ahora, dibujada.height()));
    }
    // So too the entries a list box keeps in sight, counted at 8 points.
    for (QListView *lista : ventana->findChildren<QListView *>()) {
        const QVariant filas = lista->property(kFilasDeDiseno);
        if (!DeOtraVentana(lista, ventana) && filas.isValid() &&
            lista->property(kAltoDeFilas).toInt() == lista->minimumHeight())
            FilasDeDiseno(lista, filas.toInt());
    }
    const QList<QLineEdit *> cajas = ventana->findChildren<QLineEdit *>();
    for (QLineEdit *caja : cajas) {
        if (DeOtraVentana(caja, ventana))
            continue;
        // A least width the window set after the sample's stands as it is.
        const QVariant deMuestra = caja->property(kAnchoDeMuestra);
        // One raised since to its value at the font (a layout's request before
        // this refit) is the sample's still.
        const bool porMuestra = deMuestra.isValid() && (deMuestra.toInt() == caja->minimumWidth() ||
                                                        deMuestra == caja->property(kMinimoDibujado) ||
                                                        caja->property(kAnchoPorValor) == caja->minimumWidth());
        if (const QVariant minimo = caja->property(kMinimoDibujado); minimo.isValid())
            caja->setMinimumWidth(minimo.toInt());
        if (const QVariant muestra = caja->property(kMuestraDeAncho); porMuestra) {
            AnchoParaTexto(caja, muestra.toString(), caja->property(kTwipsDeMuestra).toInt());
            // What the box was drawn with is the sample's at this font.
            if (caja->property(kMinimoDibujado) == deMuestra)
                caja->setProperty(kMinimoDibujado, caja->minimumWidth());
        }
        // A long box as at load, before the window's layout held it: the
        // room its row leaves it is the way the window chooses for it, if
        // it chooses one, not what the widest row leaves.
        if (caja->property(kAnchoDeDiseno).toInt() > 0)
            CajaSegunSuValor(caja, ReglaDeCaja::AlMenos, false);
        else if (caja->property(kAnchoDeSuValor).toBool())
            CajaSegunSuValor(caja, ReglaDeCaja::SuValor);
        // A scrolling body held the box to its value as the font changed,
        // within the widths it was drawn with at the old font: now within
        // this font's. A long box in it, to the room the window leaves the
        // body, as the body held it when the window loaded.
        if ((caja->property(kAnchosDibujados).isValid() && EnCuerpoDesplazable(caja)) ||
            (caja->property(kAnchoDeDiseno).toInt() > 0 && EnCuerpoQueAjustaSusCajas(caja)))
            CajaSegunSuValor(caja, ReglaDeCaja::SuValorComoFueDibujada);
    }
    // Its long boxes as at load too: a window that measures their room in
    // the area (a list window as it fits, an arrangement it chooses) does so
    // again once it has its frame at this font.
    if (ventana->property(kAnchosSegunValores).toBool())
        AnchosSegunValoresDe(ventana, false);
    // Every layout measures again: what one kept of the old font's sizes (a
    // layout holds a control's sizes until the control says they changed)
    // would keep the window as wide as it was there. A scrolling body
    // measures its room again once the window has its new frame, not
    // against the old one.
    // A label made with no text keeps the size it measured at the old font
    // through a font change (only one with text measures again): setting
    // its indent as it is drops that measure.
    for (QLabel *l : ventana->findChildren<QLabel *>())
        if (!DeOtraVentana(l, ventana))
            l->setIndent(l->indent());
    for (QWidget *w : controles)
        if (!DeOtraVentana(w, ventana) && !EsCuerpo(w))
            w->updateGeometry();
    MedirDisposicionesDeNuevo(ventana);
    // A control held to what it needed at the font it was made at (a frame
    // of check boxes, a command button) measures it again at this one.
    for (QWidget *w : controles)
        if (const QVariant diseno = w->property(kTamanoDeDiseno); diseno.isValid() && !DeOtraVentana(w, ventana))
            TamanoDeDiseno(w, diseno.toSize().width(), diseno.toSize().height());
}

namespace {
void AvisarCuerpos(QWidget *ventana);
} // namespace

void CrecerHastaMostrarTodo(QWidget *ventana, QWidget *marco)
{
    // A layout hands the extra room to one control or another: the frame grows
    // while that makes the whole shortfall smaller, and a step that helped
    // nothing is taken back. A layout that squeezes its controls a pixel or
    // so below their wish shares any extra room among them all: kept, that
    // step would grow the window each time its layout asks again (its area
    // resized, a list measuring its room), never to return to its size.
    // A list's least width follows its entries a moment after they were
    // added or the font changed: grown to before that, the window would give
    // the list its lack only as a share of the extra room, and grow past
    // what its layout needs.
    for (Combo *c : ventana->findChildren<Combo *>())
        if (!DeOtraVentana(c, ventana))
            c->MedirALaLetra();
    qint64 antes = -1;
    QSize previo;
    for (int vuelta = 0; vuelta < 24; ++vuelta) {
        // A scrolling body asks after the room the frame leaves it now.
        AvisarCuerpos(ventana);
        Distribuir(ventana, marco);
        qint64 total = 0;
        const QSize falta = Falta(ventana, total).expandedTo(QSize(0, 0));
        if (falta.isNull())
            return;
        if (antes >= 0 && total >= antes) {
            marco->setFixedSize(previo);
            Distribuir(ventana, marco);
            return;
        }
        antes = total;
        previo = marco->size();
        marco->setFixedSize(marco->size() + falta);
    }
}

namespace {
constexpr const char *kDisenoSegunContenido = "vrdDisenoSegunContenido";
} // namespace

void DisenoSegunContenido(QWidget *ventana)
{
    ventana->setProperty(kDisenoSegunContenido, true);
}

QSize DisenoALaLetra(const QWidget *ventana, const QWidget *marco, QSize diseno)
{
    if (!ventana->property(kDisenoSegunContenido).toBool())
        return diseno;
    return diseno.expandedTo(marco->sizeHint());
}

void FijarTamanoDiseno(QWidget *ventana, int anchoTwips, int altoTwips)
{
    auto *ajuste = static_cast<AjusteDeVentana *>(
        ventana->findChild<QObject *>(AjusteDeVentana::Nombre(), Qt::FindDirectChildrenOnly));
    if (!ajuste)
        ajuste = new AjusteDeVentana(ventana);
    ajuste->fijar(QSize(Px(anchoTwips), Px(altoTwips)));
}

static QSize TamanoDeseado(const QWidget *control);

QSize TamanoNecesario(const QWidget *control)
{
    // A control held below its wish (a "<" button kept narrow) never takes
    // more: asking for it would grow the window at every layout request.
    return TamanoDeseado(control).boundedTo(control->maximumSize());
}

namespace {

constexpr int kLargoCajaCorta = 24;

// A password shows only its echo character, whatever was typed: its longest
// value is known to the pixel, and a clerk counts what he typed.
constexpr int kLargoClaveVisible = 32;

// The longest value of a box that does not cut what is typed or pasted at
// it (LargoDeSuValor).
constexpr const char *kLargoDelValor = "vrdLargoDelValor";

} // namespace

void LargoDeSuValor(QLineEdit *caja, int largo)
{
    caja->setProperty(kLargoDelValor, largo);
}

int AnchoDelValorMasLargo(const QLineEdit *caja)
{
    const int declarado = caja->property(kLargoDelValor).toInt();
    const int largo = declarado > 0 ? declarado : caja->maxLength();
    const bool clave = caja->echoMode() == QLineEdit::Password;
    if (largo <= 0 || largo > (clave ? kLargoClaveVisible : kLargoCajaCorta))
        return 0;
    QChar letra = QLatin1Char('0');
    if (clave) {
        QStyleOptionFrame opcion;
        opcion.initFrom(caja);
        letra = QChar(char16_t(caja->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &opcion, caja)));
    }
    const QMargins margenes = caja->textMargins();
    return caja->fontMetrics().horizontalAdvance(QString(largo, letra)) + margenes.left() + margenes.right() +
           2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja) + 4;
}

static QSize TamanoDeseado(const QWidget *control)
{
    const QSize minimo = control->minimumSizeHint().expandedTo(QSize(0, 0));
    if (auto *e = qobject_cast<const QLabel *>(control)) {
        if (e->hasScaledContents())
            return minimo;
        if (e->wordWrap() && e->hasHeightForWidth())
            return QSize(minimo.width(), e->heightForWidth(qMax(control->width(), minimo.width())));
        return control->sizeHint();
    }
    if (auto *b = qobject_cast<const QAbstractButton *>(control)) {
        if (b->text().isEmpty() && !b->icon().isNull())
            return b->iconSize();
        return control->sizeHint();
    }
    // A short box holds its longest value whole: a benefit number, a licence,
    // a floor, a date by its mask. Long free texts scroll within their design.
    if (auto *caja = qobject_cast<const QLineEdit *>(control))
        return minimo.expandedTo(QSize(AnchoDelValorMasLargo(caja), 0));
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
        // Where the design put it: taken again when the program itself
        // placed it elsewhere since it was last grown.
        if (w->property(kLugarAjustado).toRect() != w->geometry())
            w->setProperty(kLugarDibujado, w->geometry());
        QSize necesita;
        if (EsContenedorSuelto(w)) {
            const QSize crecido = AjustarControlesSueltos(w);
            necesita = w->size() + crecido;
            if (qobject_cast<QGroupBox *>(w)) // its caption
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
    for (const Pieza &p : piezas)
        p.control->setProperty(kLugarAjustado, p.control->geometry());
    const QSize despues = Alcance(piezas);
    return QSize(qMax(0, despues.width() - antes.width()), qMax(0, despues.height() - antes.height()));
}

namespace {

// What the controls of the window beside the control (and outside it) still
// lack to show whole: a command button held at its design width at a large
// font takes that much more once the frame has grown for it.
QSize FaltaAlLado(const QWidget *control)
{
    QSize falta(0, 0);
    const QWidget *ventana = control->parentWidget();
    if (!ventana)
        return falta;
    for (const QWidget *w : ventana->findChildren<QWidget *>()) {
        if (w == control || control->isAncestorOf(w) || w->isAncestorOf(control) || DeOtraVentana(w, ventana) ||
            !w->isVisibleTo(ventana) || EsParteDeControl(w, ventana))
            continue;
        falta = falta.expandedTo(TamanoNecesario(w) - w->size());
    }
    return falta;
}

// The room a control may take for its window to stay within the room it
// opens in (SitioDeLaVentana): that room less what the window holds beside
// the control, the controls there taken whole.
QSize SitioPara(const QWidget *control)
{
    const QWidget *marco = MarcoDeVentana(control);
    // Not laid out yet, or a child window not yet placed in the area (it
    // takes a frame there): what the window holds beside it is not known,
    // and a window never shrinks once grown.
    QMdiArea *area = AreaMdi();
    if (!control->testAttribute(Qt::WA_Resized) || (area && !qobject_cast<const QMdiSubWindow *>(marco)))
        return QSize(0, 0);
    // The area's whole view: a window that stands within it, as large as it
    // or smaller, makes none of the area's scroll bars show (one that shows
    // for another reason takes its room from the view, and the room is read
    // again).
    const QSize sitio = SitioDeLaVentana(control);
    return sitio - (ContenidoDeVentana(control)->size() - control->size()) - FaltaAlLado(control);
}

// What of the control the clerk must see: all of it; of a tab bar, its
// current tab as far as the bar shows it (a bar that scrolls its tabs keeps
// that one in sight itself).
QRect ParteVisible(const QWidget *control)
{
    if (auto *pestanas = qobject_cast<const QTabBar *>(control); pestanas && pestanas->currentIndex() >= 0)
        return pestanas->tabRect(pestanas->currentIndex()).intersected(control->rect());
    return control->rect();
}

} // namespace

void Acercar(QAbstractScrollArea *area, const QRect &r)
{
    auto llevar = [](QScrollBar *barra, int desde, int hasta, int largo) {
        if (desde < 0)
            barra->setValue(barra->value() + desde);
        else if (hasta > largo)
            barra->setValue(barra->value() + qMin(desde, hasta - largo));
    };
    llevar(area->horizontalScrollBar(), r.left(), r.right() + 1, area->viewport()->width());
    llevar(area->verticalScrollBar(), r.top(), r.bottom() + 1, area->viewport()->height());
}

namespace {

bool EsCuerpo(const QWidget *w);

// What to show of r in a view that many wide when the left edge at x must
// stay in sight: both when they fit together, else that edge alone (the
// captions on the left read, the rest a scroll away).
QRect ConSuComienzo(QRect r, int x, int ancho)
{
    if (r.right() + 1 - x <= ancho)
        r.setLeft(qMin(r.left(), x));
    else
        r = QRect(x, r.top(), 1, r.height());
    return r;
}

// Brings the control into sight in every scrolling body around it, the
// innermost first, and in the MDI area (unless soloVentana: a window laid out
// anew scrolls its own body only, and moves no other window). A control
// wider than its body keeps its own start in sight; with ventanaEntera, the
// window keeps its left edge in sight in the area too where the control
// shows with it, else the area goes the least way to the control: the clerk
// sees where he types.
void LlevarALaVista(QWidget *control, bool soloVentana, bool ventanaEntera = false)
{
    if (!control || !control->isVisible())
        return;
    const QRect r = ParteVisible(control);
    for (QWidget *p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p);
        if (!area || !area->viewport()->isAncestorOf(control))
            continue;
        const bool mdi = area == AreaMdi();
        if (mdi && soloVentana)
            return;
        if (!mdi && !EsCuerpo(area))
            continue;
        QWidget *vista = area->viewport();
        QRect mostrar(control->mapTo(vista, r.topLeft()), r.size());
        if (!mdi)
            mostrar = ConSuComienzo(mostrar, control->mapTo(vista, QPoint(0, 0)).x(), vista->width());
        else if (const int x = MarcoDeVentana(control)->geometry().x();
                 ventanaEntera && mostrar.right() + 1 - x <= vista->width())
            mostrar = ConSuComienzo(mostrar, x, vista->width());
        Acercar(area, mostrar);
    }
}

void MostrarElFoco(QWidget *foco, bool ventanaEntera = false)
{
    LlevarALaVista(foco, false, ventanaEntera);
    // A window that takes the focus before it is laid out: once more when it is.
    QTimer::singleShot(0, foco, [foco = QPointer<QWidget>(foco), ventanaEntera] {
        if (foco && foco->hasFocus())
            LlevarALaVista(foco, false, ventanaEntera);
    });
}

// The focus moved by Tab, a click or the program: the clerk sees the control
// that takes the keys. One watcher for the whole program; only the scrolling
// around the control moves.
void VigilarFoco()
{
    static bool instalado = false;
    if (instalado || !qApp)
        return;
    instalado = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *ahora) {
        if (ahora)
            MostrarElFoco(ahora);
    });
}

// The sheet inside a body: at a width, as tall as its contents need at
// least (its rows of fields wrapped to it, the rest at its least height), not
// as tall as they would like, so that a body of the window's design height
// scrolls no more than its contents need.
class HojaCuerpo : public QWidget {
public:
    int heightForWidth(int ancho) const override
    {
        const QLayout *capa = layout();
        if (!capa || !capa->hasHeightForWidth())
            return QWidget::heightForWidth(ancho);
        const QMargins m = contentsMargins();
        return capa->minimumHeightForWidth(ancho - m.left() - m.right()) + m.top() + m.bottom();
    }
};

class Cuerpo : public QScrollArea {
public:
    Cuerpo(QWidget *ventana, bool cajasSegunSuValor) : QScrollArea(ventana), m_cajasSegunSuValor(cajasSegunSuValor)
    {
        setObjectName(QStringLiteral("cuerpoDesplazable"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        VigilarFoco();
        // Its room is the work area's: the area resized, it asks again.
        if (QMdiArea *area = AreaMdi()) {
            m_vistaArea = area->viewport();
            m_vistaArea->installEventFilter(this);
        }
    }

    // Contents that keep their boxes' widths ask as they would without a
    // body: at least their least width, their own width by preference.
    QSize minimumSizeHint() const override { return Necesita(!m_cajasSegunSuValor); }
    bool CajasSegunSuValor() const { return m_cajasSegunSuValor; }
    QSize sizeHint() const override { return Necesita(); }

    // What it asks follows its room, read afresh as the window around it
    // changed size, with no change of its own to tell the window's layout:
    // told now when it changed, the layout no longer lays it out at what it
    // asked before (a body held short while the window grows around it).
    bool AvisarSiCambio()
    {
        const std::pair<QSize, QSize> ahora{sizeHint(), minimumSizeHint()};
        if (ahora == m_pedido)
            return false;
        m_pedido = ahora;
        updateGeometry();
        return true;
    }

protected:
    bool event(QEvent *evento) override
    {
        const QEvent::Type t = evento->type();
        if (t == QEvent::FontChange) {
            m_letra.clear();
            m_anchos = {};
            m_claveSitio = {};
        }
        if (t == QEvent::Polish || t == QEvent::Show || t == QEvent::FontChange)
            AjustarContenido();
        if (t == QEvent::Resize || t == QEvent::Show)
            DecidirBarraVertical();
        const bool hecho = QScrollArea::event(evento);
        // The room beside the rest of the window is known once the window
        // has laid it out: the window grows to it.
        if (t == QEvent::Show || t == QEvent::Resize) {
            // A window's focus is set before it is shown or activated.
            LlevarALaVista(window()->focusWidget(), true);
            QTimer::singleShot(0, this, [this] { LlevarALaVista(window()->focusWidget(), true); });
            AvisarSiCambio();
        }
        return hecho;
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The contents need another size (a grid filled, another tab): the
        // window makes room for it.
        if (objeto == widget() && evento->type() == QEvent::LayoutRequest) {
            m_anchos = {};
            DecidirBarraVertical();
            updateGeometry();
        }
        if (objeto == m_vistaArea && evento->type() == QEvent::Resize && isVisible() && widget())
            AvisarSiCambio();
        return QScrollArea::eventFilter(objeto, evento);
    }

private:
    // Once for each font: the short boxes take the width of their longest
    // value, and the tab bars scroll their tabs rather than widen the body
    // (a tab at the right end is brought into sight within its bar).
    void AjustarContenido()
    {
        QWidget *hoja = widget();
        if (!hoja || m_letra == hoja->font().key())
            return;
        m_letra = hoja->font().key();
        // Every page of a tab widget too, shown or not; not the line of a
        // list, a spin box or a grid's editor.
        for (QLineEdit *c : m_cajasSegunSuValor ? hoja->findChildren<QLineEdit *>() : QList<QLineEdit *>()) {
            bool parte = false;
            for (QWidget *p = c->parentWidget(); p && p != hoja && !parte; p = p->parentWidget())
                parte = qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p) ||
                        qobject_cast<QAbstractScrollArea *>(p);
            if (!parte)
                CajaSegunSuValor(c, ReglaDeCaja::SuValorComoFueDibujada);
        }
        for (QTabBar *barra : hoja->findChildren<QTabBar *>()) {
            barra->setUsesScrollButtons(true);
            // Its arrows are for the mouse: Tab goes from the tabs to the page.
            for (QToolButton *flecha : barra->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
                flecha->setFocusPolicy(Qt::NoFocus);
            if (m_barras.contains(barra))
                continue;
            m_barras.append(barra);
            // Ctrl+Tab changes the tab under a tab bar that keeps the focus.
            connect(barra, &QTabBar::currentChanged, this, [barra] {
                if (barra->hasFocus())
                    LlevarALaVista(barra, false);
            });
        }
    }

    // The room the body may take, read again only when the work area, the
    // window's frame around the body or the font changed.
    QSize Sitio() const
    {
        const QWidget *marco = MarcoDeVentana(this);
        QMdiArea *area = AreaMdi();
        const std::array<QSize, 3> clave = {
            area ? area->viewport()->size() : QSize(), marco->size() - size(),
            QSize(testAttribute(Qt::WA_Resized), bool(qobject_cast<const QMdiSubWindow *>(marco)))};
        if (clave != m_claveSitio) {
            // A body still wider or taller than its window's frame (the frame
            // set back to its design at another font, not laid out since)
            // tells nothing of what the window holds beside it: the room
            // read when they last agreed stands until they agree again.
            const QWidget *contenido = ContenidoDeVentana(this);
            if (m_sitio.isValid() && !contenido->rect().contains(QRect(mapTo(contenido, QPoint(0, 0)), size())))
                return m_sitio;
            m_claveSitio = clave;
            m_sitio = SitioPara(this);
        }
        return m_sitio;
    }

    // The contents' two widths: the least (their rows of fields wrapped as
    // far as they go) and the one at which each row stands on one line.
    struct Anchos {
        int menor = -1;
        int deseado = -1;
    };

    // What the contents ask for, read again only when they or the font changed.
    Anchos Contenido() const
    {
        // Contents whose boxes the window itself sizes are measured each
        // time: refitting at another font, the window reads them before
        // their layout tells the body they changed.
        if (m_anchos.menor < 0 || !m_cajasSegunSuValor) {
            const QWidget *c = widget();
            m_anchos.menor = c->minimumSizeHint().expandedTo(c->minimumSize()).width();
            m_anchos.deseado = std::max({m_anchos.menor, c->sizeHint().width(), PestanasEnteras()});
            m_necesita = {};
        }
        return m_anchos;
    }

    // The width at which the contents' tab bars show every tab whole: a tab
    // widget asks for no more than a short bar, its tabs scrolling within.
    int PestanasEnteras() const
    {
        int ancho = 0;
        for (const QTabWidget *t : PestanasDelCuerpo(this))
            ancho = qMax(ancho, AnchoDePestanasEnteras(t) + t->mapTo(widget(), QPoint(0, 0)).x());
        return ancho;
    }

    // alMenos: what the contents need at their least width.
    QSize Necesita(bool alMenos = false) const
    {
        const QWidget *c = widget();
        if (!c)
            return QScrollArea::minimumSizeHint();
        const Anchos anchos = Contenido();
        const QSize sitio = Sitio();
        QSize &necesita = m_necesita[alMenos];
        if (necesita.isValid() && sitio == m_sitioNecesita[alMenos])
            return necesita;
        const int marcos = 2 * frameWidth();
        const int menor = anchos.menor + marcos;
        const int deseado = (alMenos ? anchos.menor : anchos.deseado) + marcos;
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // As wide as its rows on one line, within the room; narrower, its
        // rows wrap; past its least width, it scrolls sideways.
        int ancho = qMin(deseado, sitio.width());
        int alto = AltoContenido(qMax(ancho, menor) - marcos) + marcos;
        if (menor > ancho)
            alto += barra;
        if (alto > sitio.height()) {
            // Scrolled down, the vertical bar takes its width beside the contents.
            alto = sitio.height();
            ancho = qMin(sitio.width(), qMax(ancho, qMin(deseado, sitio.width() - barra) + barra));
        }
        m_sitioNecesita[alMenos] = sitio;
        necesita = QSize(ancho, alto).expandedTo(QSize(4 * barra, 4 * barra));
        return necesita;
    }

    // The height the contents take at that width, as the scrolling lays
    // them out: their rows of fields wrapped to it, and never less than the
    // least height of what does not wrap (a tab widget asks its hidden pages
    // for their least height, not for their height at a width).
    int AltoContenido(int ancho) const
    {
        const QWidget *c = widget();
        const int minimo = c->minimumSizeHint().expandedTo(c->minimumSize()).height();
        return c->hasHeightForWidth() ? qMax(minimo, c->heightForWidth(ancho)) : minimo;
    }

    // The scrolling measures the contents at the width its view has with a
    // vertical bar once it showed one, and keeps it on: with the whole
    // width, wrapped rows may well fit. The bar shows only when they don't.
    void DecidirBarraVertical()
    {
        if (!widget())
            return;
        const QSize vista = maximumViewportSize();
        const bool cabe = AltoContenido(vista.width()) <= vista.height() && Contenido().menor <= vista.width();
        const Qt::ScrollBarPolicy politica = cabe ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        if (verticalScrollBarPolicy() != politica)
            setVerticalScrollBarPolicy(politica);
    }

    mutable Anchos m_anchos;
    mutable std::array<QSize, 2> m_necesita;
    mutable std::array<QSize, 2> m_sitioNecesita;
    mutable QSize m_sitio;
    mutable std::array<QSize, 3> m_claveSitio{};
    std::pair<QSize, QSize> m_pedido; // what the window's layout was last told it asks
    QPointer<QWidget> m_vistaArea;
    QString m_letra;
    QList<QPointer<QTabBar>> m_barras;
    const bool m_cajasSegunSuValor;
};

bool EsCuerpo(const QWidget *w)
{
    return dynamic_cast<const Cuerpo *>(w) != nullptr;
}

void AvisarCuerpos(QWidget *ventana)
{
    bool cambio = false;
    for (Cuerpo *cuerpo : ventana->findChildren<Cuerpo *>())
        if (!DeOtraVentana(cuerpo, ventana))
            cambio = cuerpo->AvisarSiCambio() || cambio;
    // A window not shown yet lets its layouts keep what they measured: told
    // by the body alone they would go on laying it out at its old wish.
    if (cambio)
        MedirDisposicionesDeNuevo(ventana);
}

// Inside a scrolling body that holds its boxes to their values.
bool EnCuerpoQueAjustaSusCajas(const QWidget *control)
{
    for (const QWidget *p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *cuerpo = dynamic_cast<const Cuerpo *>(p))
            return cuerpo->CajasSegunSuValor() && cuerpo->widget() && cuerpo->widget()->isAncestorOf(control);
    return false;
}

} // namespace


namespace {

// A window's other arrangements, in the order it gave them, and whether it
// lays itself out each one's other way now.
class FormasDeVentana : public QObject {
public:
    explicit FormasDeVentana(QWidget *ventana) : QObject(ventana) { setObjectName(Nombre()); }
    // Found by name, as AjusteDeVentana.
    static QString Nombre() { return QStringLiteral("formasDeVentana"); }

    static FormasDeVentana *De(QWidget *ventana, bool crear)
    {
        auto *formas = static_cast<FormasDeVentana *>(
            ventana->findChild<QObject *>(Nombre(), Qt::FindDirectChildrenOnly));
        if (!formas && crear)
            formas = new FormasDeVentana(ventana);
        return formas;
    }

    struct Forma {
        // Whether the first way fits; comoAlAbrir: measured both ways the
        // window is measured as it opens, before it shows and once shown.
        std::function<bool(bool comoAlAbrir)> cabe;
        std::function<void()> hacer, deshacer, despues;
        bool hecha = false;
    };
    QList<Forma> formas;
    bool elegida = false; // the choice stands until the font changes
    bool otraLetra = false; // chosen again at another font, the window shown
};

// The window's size before it shows: what its layout asks, its short boxes
// given the room of their longest values.
bool CabeSinMostrarse(QWidget *ventana, Qt::Orientation sentido)
{
    const QSize sitio = SitioDeLaVentana(ventana);
    AnchosSegunValores(ventana);
    const QSize necesita = ventana->minimumSizeHint();
    return sentido == Qt::Horizontal ? necesita.width() <= sitio.width() : necesita.height() <= sitio.height();
}

} // namespace

bool CabeEnElSitio(QWidget *ventana, Qt::Orientation sentido)
{
    if (!ventana->isVisible())
        return CabeSinMostrarse(ventana, sentido);
    const QSize sitio = SitioDeLaVentana(ventana);
    const QSize necesita = ventana->size();
    return sentido == Qt::Horizontal ? necesita.width() <= sitio.width() : necesita.height() <= sitio.height();
}

namespace {

void AgregarForma(QWidget *ventana, FormasDeVentana::Forma forma)
{
    FormasDeVentana::De(ventana, true)->formas.append(std::move(forma));
}

} // namespace

void OtraFormaSiNoCabe(QWidget *ventana, Qt::Orientation sentido, std::function<void()> hacer,
                       std::function<void()> deshacer)
{
    // A window open at another font is shown: it chooses again as one that
    // opens at that font, which looks before it shows and again once shown.
    AgregarForma(ventana, {[ventana, sentido](bool comoAlAbrir) {
                               return CabeEnElSitio(ventana, sentido) &&
                                      (!comoAlAbrir || CabeSinMostrarse(ventana, sentido));
                           },
                           std::move(hacer), std::move(deshacer), {}});
}

void OtraFormaSiLaCajaNoCabe(QWidget *ventana, QLineEdit *cajaLarga, std::function<void()> hacer,
                             std::function<void()> deshacer)
{
    AgregarForma(ventana,
                 {[cajaLarga](bool) { return CabeLaCajaSegunLetra(cajaLarga); },
                  std::move(hacer), std::move(deshacer), [cajaLarga] { CajaLargaSegunLetra(cajaLarga); }});
}

void OtraFormaSi(QWidget *ventana, std::function<bool()> cabe, std::function<void()> hacer,
                 std::function<void()> deshacer)
{
    AgregarForma(ventana, {[cabe = std::move(cabe)](bool) { return cabe(); }, std::move(hacer), std::move(deshacer),
                           {}});
}

QList<QTabWidget *> PestanasDelCuerpo(const QScrollArea *cuerpo)
{
    QList<QTabWidget *> pestanas;
    const QWidget *hoja = cuerpo->widget();
    for (QTabWidget *t : hoja ? hoja->findChildren<QTabWidget *>() : QList<QTabWidget *>()) {
        bool propia = t->isVisibleTo(hoja);
        for (const QWidget *p = t->parentWidget(); propia && p != hoja; p = p->parentWidget())
            propia = !qobject_cast<const QAbstractScrollArea *>(p);
        if (propia)
            pestanas << t;
    }
    return pestanas;
}

int AnchoDePestanasEnteras(const QTabWidget *pestanas)
{
    // Tabs down a side take the bar's height, not its width.
    if (pestanas->tabPosition() == QTabWidget::West || pestanas->tabPosition() == QTabWidget::East)
        return 0;
    int ancho = pestanas->tabBar()->sizeHint().width();
    for (Qt::Corner esquina : {Qt::TopLeftCorner, Qt::TopRightCorner})
        if (const QWidget *w = pestanas->cornerWidget(esquina); w && w->isVisibleTo(pestanas))
            ancho += w->sizeHint().width();
    return ancho;
}

bool ElegirForma(QWidget *ventana, const std::function<void()> &medirDeNuevo, bool ultimaVez)
{
    FormasDeVentana *f = FormasDeVentana::De(ventana, false);
    if (!f || f->elegida)
        return false;
    bool alguna = false;
    // Another way laid out changes what the earlier ones have beside them.
    for (qsizetype i = 0; i < f->formas.size(); ++i) {
        FormasDeVentana::Forma &forma = f->formas[i];
        if (forma.hecha || forma.cabe(f->otraLetra))
            continue;
        forma.hecha = true;
        forma.hacer();
        if (forma.despues)
            forma.despues();
        alguna = true;
        if (medirDeNuevo)
            medirDeNuevo();
        i = -1;
    }
    f->elegida = ultimaVez;
    f->otraLetra = false;
    return alguna;
}

bool DeshacerFormas(QWidget *ventana)
{
    FormasDeVentana *f = FormasDeVentana::De(ventana, false);
    if (!f)
        return false;
    for (qsizetype i = f->formas.size() - 1; i >= 0; --i) {
        FormasDeVentana::Forma &forma = f->formas[i];
        if (!forma.hecha)
            continue;
        forma.hecha = false;
        forma.deshacer();
    }
    f->elegida = false;
    f->otraLetra = true;
    return true;
}

bool EnCuerpoDesplazable(const QWidget *control)
{
    for (const QWidget *p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (EsCuerpo(p))
            return static_cast<const QScrollArea *>(p)->widget() &&
                   static_cast<const QScrollArea *>(p)->widget()->isAncestorOf(control);
    return false;
}

bool ConCuerpoDesplazable(const QWidget *ventana)
{
    const QList<QScrollArea *> areas = ventana->findChildren<QScrollArea *>();
    return std::any_of(areas.cbegin(), areas.cend(), [](const QScrollArea *a) { return EsCuerpo(a); });
}

void MostrarSiempreElFoco()
{
    VigilarFoco();
}

void LlevarElFocoALaVista(QWidget *ventana)
{
    // The window's own focus child: the window may not be the active one yet.
    QWidget *foco = ventana->focusWidget();
    if (!foco || !ventana->isAncestorOf(foco))
        return;
    // Its bodies show first what they show as the window opens, their start:
    // where they were scrolled to while laid out at another size says
    // nothing of where the focus is now.
    for (QAbstractScrollArea *cuerpo : ventana->findChildren<QAbstractScrollArea *>())
        if (EsCuerpo(cuerpo)) {
            cuerpo->horizontalScrollBar()->setValue(0);
            cuerpo->verticalScrollBar()->setValue(0);
        }
    MostrarElFoco(foco, true);
}

QScrollArea *CuerpoDesplazable(QLayout *contenido, QWidget *ventana, bool cajasSegunSuValor)
{
    auto *cuerpo = new Cuerpo(ventana, cajasSegunSuValor);
    auto *hoja = new HojaCuerpo;
    hoja->setObjectName(QStringLiteral("hojaCuerpo"));
    // The sheet is inside the window before it takes the controls: moved
    // within one window they keep their place in its Tab order, where a
    // sheet of its own would take them to the end of it, behind the
    // command buttons.
    cuerpo->setWidget(hoja);
    hoja->setLayout(contenido);
    contenido->setContentsMargins(0, 0, 0, 0);
    hoja->setAutoFillBackground(false);
    cuerpo->viewport()->setAutoFillBackground(false);
    return cuerpo;
}

} // namespace vrd

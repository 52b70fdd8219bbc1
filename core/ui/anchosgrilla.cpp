#include "core/ui/anchosgrilla.h"

#include "core/ui/grilla.h"
#include "core/ui/grillacheck.h"
#include "core/ui/medidas.h"
#include "core/ui/ventanamdi.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QListView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHash>
#include <QHelpEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <array>

namespace vrd {

namespace {

int Margen(const Grilla *g)
{
    return 2 * g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 8;
}

// The name that finds a grid's filter again: the class has no meta-object of
// its own, so findChild<TextoCortado *> would answer with any child at all.
const QString kNombreFiltro = QStringLiteral("vrd_textoCortado");

int Tope(const Grilla *g);

// Shows a cell's whole text when its column cuts it, and keeps what each
// column held to half the screen needs: such a column takes the room the
// view has over its columns, again each time the view's width changes, with
// no row measured anew.
class TextoCortado : public QObject {
public:
    QHash<int, int> necesitan; // pixels, of each column the cap stopped short

    void Repartir()
    {
        const int tope = Tope(m_grilla);
        for (auto it = necesitan.cbegin(); it != necesitan.cend(); ++it) {
            const int c = it.key();
            if (c >= m_grilla->Cols() || m_grilla->ColWidth(c) <= 0)
                continue;
            const int ancho = m_grilla->columnWidth(c);
            const int libre = m_grilla->viewport()->width() - (m_grilla->horizontalHeader()->length() - ancho) - tope;
            const int debe = qMax(tope, qMin(it.value(), tope + libre));
            if (debe != ancho)
                m_grilla->setAnchoAjustado(c, Twips(debe));
        }
    }

    explicit TextoCortado(Grilla *g) : QObject(g), m_grilla(g), m_vista(g->viewport())
    {
        setObjectName(kNombreFiltro);
        m_vista->installEventFilter(this);
    }

protected:
    // The grid's own members only for a tool tip: the filter still sees the
    // events of the grid's teardown, when the grid is no longer whole.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_vista && evento->type() == QEvent::Resize && !necesitan.isEmpty()) {
            auto *cambio = static_cast<QResizeEvent *>(evento);
            if (cambio->size().width() != cambio->oldSize().width())
                Repartir();
            return false;
        }
        if (evento->type() != QEvent::ToolTip || objeto != m_vista)
            return false;
        auto *ayuda = static_cast<QHelpEvent *>(evento);
        const QModelIndex i = m_grilla->indexAt(ayuda->pos());
        const QString texto = i.isValid() ? i.data(Qt::DisplayRole).toString() : QString();
        if (!texto.isEmpty() &&
            m_grilla->fontMetrics().horizontalAdvance(texto) + Margen(m_grilla) > m_grilla->columnWidth(i.column()))
            QToolTip::showText(ayuda->globalPos(), texto, m_grilla->viewport());
        else
            QToolTip::hideText();
        return true;
    }

private:
    Grilla *m_grilla;
    QObject *m_vista;
};

} // namespace

namespace {

// The rows of a page measured for the widths: enough to find what a column
// holds, few enough that Ctrl+End over a hundred thousand rows is not spent
// measuring them.
constexpr int kFilasMuestra = 500;

// What the header needs to show column c's caption whole, in pixels (blanks
// after the caption show nothing).
int AnchoTitulo(const Grilla *g, int c)
{
    QString titulo = g->TextMatrix(0, c);
    while (titulo.endsWith(QLatin1Char(' ')))
        titulo.chop(1);
    if (titulo.isEmpty())
        return 0;
    const QHeaderView *h = g->horizontalHeader();
    QStyleOptionHeader opcion;
    opcion.initFrom(h);
    opcion.orientation = Qt::Horizontal;
    opcion.section = c;
    opcion.text = titulo;
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcion, QSize(), h).width();
}

// The widest a column grows to: one very long text (an observation) takes at
// most half the screen, so the columns after it stay in sight; its tool tip
// shows it whole.
int Tope(const Grilla *g)
{
    return g->screen() ? g->screen()->availableGeometry().width() / 2 : QWIDGETSIZE_MAX;
}

TextoCortado *Filtro(const Grilla *g)
{
    return static_cast<TextoCortado *>(g->findChild<QObject *>(kNombreFiltro, Qt::FindDirectChildrenOnly));
}

void Ensanchar(Grilla *g, int c, int pixeles)
{
    if (pixeles > Tope(g))
        if (TextoCortado *filtro = Filtro(g))
            filtro->necesitan[c] = qMax(filtro->necesitan.value(c), pixeles);
    const int twips = Twips(qMin(pixeles, Tope(g)));
    if (twips > g->ColWidth(c))
        g->setAnchoAjustado(c, twips);
}

// The sum of a text's characters' own advances, each read once from the
// font (no shaping), a few pixels over for kerning: a text within it is
// measured whole only when it may not fit. -1 past Latin-1, which shaping
// may join or widen.
class AnchoPorLetras {
public:
    explicit AnchoPorLetras(const QFontMetrics &medida) : m_medida(medida) { m_avances.fill(-1); }
    int operator()(const QString &texto)
    {
        int suma = 4;
        for (const QChar ch : texto) {
            const ushort u = ch.unicode();
            if (u >= m_avances.size())
                return -1;
            if (m_avances[u] < 0)
                m_avances[u] = m_medida.horizontalAdvance(ch);
            suma += m_avances[u];
        }
        return suma;
    }

private:
    const QFontMetrics &m_medida;
    std::array<int, 256> m_avances;
};

// Widens each visible column to the widest text of rows desde..hasta (the
// header's caption as the header draws it). A text of n characters is no
// wider than n of the font's widest one, nor than its letters' advances: a
// text that fits by either bound is not measured.
void Ampliar(Grilla *g, int desde, int hasta)
{
    const QFontMetrics medida(g->font());
    AnchoPorLetras porLetras(medida);
    const int margen = Margen(g);
    const int masAncha = qMax(1, medida.maxWidth());
    hasta = qMin(hasta, g->Rows() - 1);
    TextoCortado *filtro = Filtro(g);
    if (filtro && desde == 0)
        filtro->necesitan.clear();
    for (int c = 0; c < g->Cols(); ++c) {
        if (g->ColWidth(c) <= 0)
            continue;
        const int actual = g->columnWidth(c);
        int ancho = 0;
        for (int f = qMax(desde, 1); f <= hasta; ++f) {
            const QString texto = g->TextMatrix(f, c);
            const int cabe = qMax(actual, ancho + margen);
            if (qint64(texto.size()) * masAncha + margen <= cabe)
                continue;
            const int cota = porLetras(texto);
            if (cota >= 0 && cota + margen <= cabe)
                continue;
            ancho = qMax(ancho, medida.horizontalAdvance(texto));
        }
        Ensanchar(g, c, qMax(ancho > 0 ? ancho + margen : 0, desde == 0 ? AnchoTitulo(g, c) : 0));
    }
    if (filtro && !filtro->necesitan.isEmpty())
        filtro->Repartir();
}

// The data rows the grid shows at its height.
int FilasEnVista(const Grilla *g)
{
    return g->viewport()->height() / qMax(1, g->verticalHeader()->defaultSectionSize()) + 1;
}

bool SigueSusTextos(const Grilla *g)
{
    return Filtro(g);
}

} // namespace

void AnchosSegunTextos(Grilla *g, int filasMedidas)
{
    if (!SigueSusTextos(g))
        new TextoCortado(g);
    Ampliar(g, 0, filasMedidas);
}

void AnchosConFilasNuevas(Grilla *g, int desde, int hasta)
{
    if (!g || desde > hasta || !SigueSusTextos(g))
        return;
    const int primeras = qMin(hasta, desde + kFilasMuestra - 1);
    Ampliar(g, desde, primeras);
    if (hasta > primeras)
        Ampliar(g, qMax(primeras + 1, hasta - FilasEnVista(g) + 1), hasta);
}

void AnchosConOtraLetra(Grilla *g)
{
    if (SigueSusTextos(g))
        Ampliar(g, 0, kFilasMuestra);
    else
        AnchosSegunTitulos(g);
}

void AnchoSegunEntradas(QListView *lista, int desde, int hasta)
{
    QAbstractItemModel *modelo = lista ? lista->model() : nullptr;
    if (!modelo || desde > hasta)
        return;
    const QFontMetrics medida = lista->fontMetrics();
    const int enVista = lista->viewport()->height() / qMax(1, lista->sizeHintForRow(0)) + 1;
    const int primeras = qMin(hasta, desde + kFilasMuestra - 1);
    int ancho = 0;
    auto medir = [&](int de, int a) {
        for (int f = de; f <= a; ++f)
            ancho = qMax(ancho, medida.horizontalAdvance(modelo->index(f, 0).data().toString()));
    };
    medir(desde, primeras);
    if (hasta > primeras)
        medir(qMax(primeras + 1, hasta - enVista + 1), hasta);
    const int necesita = ancho + 2 * lista->frameWidth() + 8 +
                         2 * lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) +
                         lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
    const int tope = AnchoHastaElArea(lista);
    if (necesita > lista->minimumWidth())
        lista->setMinimumWidth(qMin(necesita, qMax(tope, lista->minimumWidth())));
}

namespace {

// The whole rows a grid altoTwips high held at 8 points, as either grid class
// sizes its rows (a line of its font and 4 pixels) and its header's.
int FilasEnAltoDeDiseno(const QTableView *g, int altoTwips)
{
    constexpr int kPuntosDiseno = 8;
    QFont diseno = g->font();
    diseno.setPointSize(kPuntosDiseno);
    const int fila = QFontMetrics(diseno).height() + 4;
    const QHeaderView *h = g->horizontalHeader();
    // The header's own font (a bold one) at the same size.
    QFont letraTitulo = h->font();
    letraTitulo.setPointSize(kPuntosDiseno);
    QStyleOptionHeader opcion;
    opcion.initFrom(h);
    opcion.fontMetrics = QFontMetrics(letraTitulo);
    opcion.text = QStringLiteral("Ag");
    const int titulo = g->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcion, QSize(), h).height();
    const int libre = Px(altoTwips) - titulo - 2 * g->frameWidth() -
                      g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    return qMax(1, libre / fila);
}

} // namespace

void FilasDeDiseno(Grilla *g, int altoTwips)
{
    g->setFilasEnVista(FilasEnAltoDeDiseno(g, altoTwips));
}

void FilasDeDiseno(GrillaCheck *g, int altoTwips)
{
    g->setFilasEnVista(FilasEnAltoDeDiseno(g, altoTwips));
}

int AltoConFilas(const QTableView *g, int filas)
{
    return g->horizontalHeader()->sizeHint().height() + filas * g->verticalHeader()->defaultSectionSize() +
           g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g) + 2 * g->frameWidth();
}

namespace {

// An entry's height in the list at a font, as its delegate sizes a line of text.
int AltoEntrada(const QListView *lista, const QFont &letra)
{
    QStyleOptionViewItem opcion;
    opcion.initFrom(lista);
    opcion.font = letra;
    opcion.fontMetrics = QFontMetrics(letra);
    opcion.features = QStyleOptionViewItem::HasDisplay;
    opcion.text = QStringLiteral("Ag");
    return qMax(1, lista->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcion, QSize(), lista).height());
}

} // namespace

void FilasDeDiseno(QListView *lista, int altoTwips)
{
    QFont diseno = lista->font();
    diseno.setPointSize(8);
    const int marco = 2 * lista->frameWidth();
    const int entradas = qMax(1, (Px(altoTwips) - marco) / AltoEntrada(lista, diseno));
    lista->setMinimumHeight(entradas * AltoEntrada(lista, lista->font()) + marco);
    lista->setProperty(kFilasDeDiseno, altoTwips);
    lista->setProperty(kAltoDeFilas, lista->minimumHeight());
}

void AnchosSegunTitulos(Grilla *g)
{
    for (int c = 0; c < g->Cols(); ++c)
        if (g->ColWidth(c) > 0)
            Ensanchar(g, c, AnchoTitulo(g, c));
}

} // namespace vrd

#include "core/ui/disposicion.h"

#include "core/ui/ajuste.h"
#include "core/ui/medidas.h"
#include "core/ui/ventanamdi.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <memory>
#include <utility>

namespace vrd {

namespace {
// The controls of a layout that Tab stops at, in reading order.
void ControlesPorFilas(QLayout *capa, QList<QWidget *> &controles)
{
    struct Item {
        int fila, columna;
        QLayoutItem *item;
    };
    QList<Item> items;
    auto *rejilla = qobject_cast<QGridLayout *>(capa);
    for (int i = 0; i < capa->count(); ++i) {
        int fila = 0, columna = i, filas, columnas;
        if (rejilla)
            rejilla->getItemPosition(i, &fila, &columna, &filas, &columnas);
        items.append({fila, columna, capa->itemAt(i)});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return std::pair(a.fila, a.columna) < std::pair(b.fila, b.columna);
    });
    for (const Item &i : items) {
        if (QLayout *dentro = i.item->layout())
            ControlesPorFilas(dentro, controles);
        else if (QWidget *w = i.item->widget(); w && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            controles << w;
    }
}
} // namespace

void TabPorFilas(QGridLayout *rejilla)
{
    QList<QWidget *> controles;
    ControlesPorFilas(rejilla, controles);
    for (qsizetype i = 1; i < controles.size(); ++i)
        QWidget::setTabOrder(controles[i - 1], controles[i]);
}

void TabPorPartes(QWidget *ventana, const QList<QWidget *> &partes)
{
    auto paradaDeTab = [](QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); };
    QList<QWidget *> orden;
    for (QWidget *parte : partes) {
        if (paradaDeTab(parte)) {
            orden << parte;
            continue;
        }
        for (QWidget *w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain())
            if (parte->isAncestorOf(w) && paradaDeTab(w) && !orden.contains(w))
                orden << w;
    }
    for (qsizetype i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
}

QLabel *RotuloEnRejilla(QGridLayout *rejilla, const QString &texto, QWidget *control, int fila, int columna)
{
    auto *rotulo = new QLabel(texto, control->parentWidget());
    rotulo->setBuddy(control);
    rejilla->addWidget(rotulo, fila, columna);
    return rotulo;
}

void TamanoDeDiseno(QWidget *control, int anchoTwips, int altoTwips)
{
    // An explicit least size overrides what the control says it needs: the
    // larger of the two stands.
    const QSize necesita = TamanoNecesario(control);
    control->setMinimumSize(anchoTwips > 0 ? qMax(Px(anchoTwips), necesita.width()) : 0,
                            altoTwips > 0 ? qMax(Px(altoTwips), necesita.height()) : 0);
    control->setProperty(kTamanoDeDiseno, QSize(anchoTwips, altoTwips));
}

void AnchoParaTexto(QLineEdit *caja, const QString &muestra, int anchoTwips)
{
    // The text, the frame on each side, the box's own margins and the caret.
    const QMargins margenes = caja->textMargins();
    const int texto = caja->fontMetrics().horizontalAdvance(muestra) + margenes.left() + margenes.right() +
                      2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja) +
                      caja->fontMetrics().averageCharWidth() + 4;
    caja->setMinimumWidth(qMax(Px(anchoTwips), texto));
    caja->setProperty(kAnchoDeMuestra, caja->minimumWidth());
    // Measured again at another font (VolverAlDiseno).
    caja->setProperty(kMuestraDeAncho, muestra);
    caja->setProperty(kTwipsDeMuestra, anchoTwips);
}

void AnchoSegunMuestra(QWidget *control, const QString &muestra, int margen, int anchoTwips)
{
    control->setMinimumWidth(qMax(Px(anchoTwips), control->fontMetrics().horizontalAdvance(muestra) + margen));
    control->setProperty(kMuestraMasMargen, muestra);
    control->setProperty(kMargenDeMuestra, margen);
    control->setProperty(kTwipsMuestraMasMargen, anchoTwips);
    control->setProperty(kAnchoMuestraMasMargen, control->minimumWidth());
}

namespace {
// Measures a label's lines again at each font it takes.
class AltoSegunLineas : public QObject {
public:
    AltoSegunLineas(QLabel *etiqueta, int lineas) : QObject(etiqueta), m_lineas(lineas)
    {
        etiqueta->installEventFilter(this);
        Medir(etiqueta);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FontChange)
            Medir(static_cast<QLabel *>(objeto));
        return false;
    }

private:
    void Medir(QLabel *etiqueta) const
    {
        const int alto = m_lineas * etiqueta->fontMetrics().lineSpacing() + 4;
        if (etiqueta->minimumHeight() != alto || etiqueta->maximumHeight() != alto)
            etiqueta->setFixedHeight(alto);
    }
    int m_lineas;
};
} // namespace

void AltoDeLineas(QLabel *etiqueta, int lineas)
{
    new AltoSegunLineas(etiqueta, lineas);
}

namespace {
constexpr qreal kPuntosDeDibujo = 8;
constexpr const char *kPuntosDerivados = "vrdPuntosDerivados";
constexpr const char *kNegritaDerivada = "vrdNegritaDerivada";
constexpr const char *kFamiliasDerivadas = "vrdFamiliasDerivadas";

QFont Derivada(const QWidget *control)
{
    const QFont escritorio = QApplication::font(control);
    // Unset properties are taken from the parent's font as it changes.
    QFont letra;
    const qreal puntos = control->property(kPuntosDerivados).toReal();
    if (puntos > 0 && escritorio.pointSizeF() > 0)
        letra.setPointSizeF(escritorio.pointSizeF() * puntos / kPuntosDeDibujo);
    if (control->property(kNegritaDerivada).toBool())
        letra.setBold(true);
    if (QStringList familias = control->property(kFamiliasDerivadas).toStringList(); !familias.isEmpty())
        letra.setFamilies(familias << escritorio.family());
    return letra;
}

// Draws again the derived fonts of the controls it keeps when the desktop's
// font changes. Only the windows hear of that change: their controls are
// only told when their own font comes out otherwise, which one holding its
// properties never does. Nor is a control under a style sheet told, unless
// Qt made it: one with no font of its own is given the new desktop's.
class SeguidorDeLetra : public QObject {
public:
    explicit SeguidorDeLetra(QObject *padre) : QObject(padre) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == qApp && evento->type() == QEvent::ApplicationFontChange) {
            m_controles.removeAll(nullptr);
            for (const QPointer<QWidget> &w : std::as_const(m_controles))
                w->setFont(Derivada(w));
            for (QWidget *w : QApplication::allWidgets())
                if (w->testAttribute(Qt::WA_StyleSheet) && !w->testAttribute(Qt::WA_SetFont) && !w->isWindow() &&
                    !m_controles.contains(w))
                    w->setFont(QFont());
        }
        return false;
    }
    void Seguir(QWidget *control)
    {
        if (!m_controles.contains(control))
            m_controles.append(control);
    }

private:
    QList<QPointer<QWidget>> m_controles;
};
} // namespace

void LetraDerivada(QWidget *control, qreal puntos, bool negrita, const QStringList &familias)
{
    static QPointer<SeguidorDeLetra> seguidor;
    if (!seguidor)
        seguidor = new SeguidorDeLetra(qApp);
    control->setProperty(kPuntosDerivados, puntos);
    control->setProperty(kNegritaDerivada, negrita);
    control->setProperty(kFamiliasDerivadas, familias);
    control->setFont(Derivada(control));
    seguidor->Seguir(control);
}

QHBoxLayout *LineaDeNombre(QLabel *rotulo, QLabel *nombre)
{
    auto *linea = new QHBoxLayout;
    linea->setSpacing(Px(120));
    for (QLabel *l : {rotulo, nombre}) {
        LetraDerivada(l, 12);
        linea->addWidget(l, l == nombre ? 1 : 0);
    }
    return linea;
}

std::function<void()> BotonesAlLado(QGridLayout *capa, QBoxLayout *botones, const QList<QWidget *> &junto)
{
    struct Celda {
        QWidget *w;
        int fila = 0, columna = 0, filas = 1, columnas = 1;
    };
    struct Espacio {
        int indice, estiramiento;
        QSize tam;
        QSizePolicy politica;
    };
    QList<Celda> celdas;
    int desde = -1, hasta = -1, columnaBotones = 1;
    for (QWidget *w : junto) {
        Celda c{w};
        capa->getItemPosition(capa->indexOf(w), &c.fila, &c.columna, &c.filas, &c.columnas);
        celdas.append(c);
        capa->removeWidget(w);
        capa->addWidget(w, c.fila, c.columna, c.filas, qMax(1, c.columnas - 1));
        columnaBotones = c.columna + qMax(1, c.columnas - 1);
        desde = desde < 0 ? c.fila : qMin(desde, c.fila);
        hasta = qMax(hasta, c.fila + c.filas - 1);
    }
    Celda lugar{nullptr};
    for (int i = 0; i < capa->count(); ++i)
        if (capa->itemAt(i) == botones)
            capa->getItemPosition(i, &lugar.fila, &lugar.columna, &lugar.filas, &lugar.columnas);
    capa->removeItem(botones);
    // The row's spaces go: the column starts at the top.
    QList<Espacio> espacios;
    for (int i = botones->count() - 1; i >= 0; --i)
        if (QSpacerItem *e = botones->itemAt(i)->spacerItem()) {
            espacios.prepend({i, botones->stretch(i), e->sizeHint(), e->sizePolicy()});
            delete botones->takeAt(i);
        }
    const QBoxLayout::Direction direccion = botones->direction();
    botones->setDirection(QBoxLayout::TopToBottom);
    botones->addStretch(1);
    capa->addLayout(botones, qMax(0, desde), columnaBotones, qMax(1, hasta - desde + 1), 1);
    return [capa, botones, celdas, espacios, direccion, lugar] {
        capa->removeItem(botones);
        delete botones->takeAt(botones->count() - 1);
        for (const Espacio &e : espacios) {
            botones->insertSpacerItem(e.indice, new QSpacerItem(e.tam.width(), e.tam.height(),
                                                                e.politica.horizontalPolicy(),
                                                                e.politica.verticalPolicy()));
            botones->setStretch(e.indice, e.estiramiento);
        }
        botones->setDirection(direccion);
        capa->addLayout(botones, lugar.fila, lugar.columna, lugar.filas, lugar.columnas);
        for (const Celda &c : celdas) {
            capa->removeWidget(c.w);
            capa->addWidget(c.w, c.fila, c.columna, c.filas, c.columnas);
        }
    };
}

void BotonesAlLadoSiNoCabe(QWidget *ventana, QGridLayout *capa, QBoxLayout *botones,
                           const QList<QWidget *> &junto, std::function<void()> ademas,
                           std::function<void()> deshacerAdemas)
{
    auto deshacer = std::make_shared<std::function<void()>>();
    const QList<QWidget *> lista = junto;
    OtraFormaSiNoCabe(
        ventana, Qt::Vertical,
        [=] {
            *deshacer = BotonesAlLado(capa, botones, lista);
            if (ademas)
                ademas();
        },
        [=] {
            if (deshacerAdemas)
                deshacerAdemas();
            if (*deshacer)
                (*deshacer)();
            *deshacer = nullptr;
        });
}

namespace {

// The width the body gives its tab bars with the window as wide as the room
// it opens in, laid out as it is now: that room less what stands beside the
// body (the layout's margins; across, its spacing and the column too), the
// body's frame and the scroll bar it shows down its side when taller than
// the room.
int SitioDePestanas(const QWidget *ventana, QBoxLayout *capa, const QScrollArea *cuerpo)
{
    const QMargins m = capa->contentsMargins();
    int alLado = m.left() + m.right();
    if (capa->direction() == QBoxLayout::LeftToRight || capa->direction() == QBoxLayout::RightToLeft)
        alLado = capa->sizeHint().width() - capa->itemAt(capa->indexOf(cuerpo))->sizeHint().width();
    const int marco = 2 * cuerpo->frameWidth() + cuerpo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, cuerpo);
    return SitioDeLaVentana(ventana).width() - alLado - marco;
}

bool PestanasEnteras(const QWidget *ventana, QBoxLayout *capa, const QScrollArea *cuerpo)
{
    const int sitio = SitioDePestanas(ventana, capa, cuerpo);
    const QList<QTabWidget *> pestanas = PestanasDelCuerpo(cuerpo);
    return std::all_of(pestanas.cbegin(), pestanas.cend(),
                       [sitio](const QTabWidget *t) { return AnchoDePestanasEnteras(t) <= sitio; });
}

// A tab bar's style with less room on each side of a tab's caption than the
// program's style gives it; everything else as that style draws it.
class EspacioDePestanas : public QProxyStyle {
public:
    EspacioDePestanas(int espacio, QObject *dueno)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_espacio(espacio)
    {
        setParent(dueno);
    }

    int pixelMetric(PixelMetric metrica, const QStyleOption *opcion, const QWidget *w) const override
    {
        return metrica == PM_TabBarTabHSpace ? m_espacio : QProxyStyle::pixelMetric(metrica, opcion, w);
    }

private:
    const int m_espacio;
};

// The least room beside a caption: its first and last letters stay clear of
// the tab's edges.
int EspacioMinimo(const QWidget *barra)
{
    return barra->fontMetrics().averageCharWidth();
}

// Each tab bar too long for the room narrows the room beside its captions
// by as much as makes its tabs fit, never below EspacioMinimo.
void JuntarPestanas(const QWidget *ventana, QBoxLayout *capa, const QScrollArea *cuerpo)
{
    const int sitio = SitioDePestanas(ventana, capa, cuerpo);
    for (QTabWidget *t : PestanasDelCuerpo(cuerpo)) {
        QTabBar *barra = t->tabBar();
        int visibles = 0;
        for (int i = 0; i < barra->count(); ++i)
            visibles += barra->isTabVisible(i) ? 1 : 0;
        const int exceso = AnchoDePestanasEnteras(t) - sitio;
        if (exceso <= 0 || visibles == 0)
            continue;
        const int espacio = barra->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, barra);
        const int menos = (exceso + visibles - 1) / visibles;
        barra->setStyle(new EspacioDePestanas(qMax(EspacioMinimo(barra), espacio - menos), barra));
        barra->updateGeometry();
    }
}

void SepararPestanas(const QScrollArea *cuerpo)
{
    for (QTabWidget *t : PestanasDelCuerpo(cuerpo)) {
        QTabBar *barra = t->tabBar();
        auto *propio = dynamic_cast<EspacioDePestanas *>(barra->style());
        if (!propio)
            continue;
        barra->setStyle(nullptr);
        delete propio;
        barra->updateGeometry();
    }
}

// The least height of a row of commands: that of its tallest command as its
// caption asks at the font in use. A command held to a least height below
// that (the house button size) would give the row's height to the body
// above it, its caption cut at a large font.
class AltoDeLaFila : public QSpacerItem {
public:
    explicit AltoDeLaFila(const QBoxLayout *fila)
        : QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), m_fila(fila)
    {
    }

    QSize sizeHint() const override { return QSize(0, Alto()); }
    QSize minimumSize() const override { return sizeHint(); }
    QSize maximumSize() const override { return QSize(0, QLAYOUTSIZE_MAX); }

private:
    int Alto() const
    {
        int alto = 0;
        for (int i = 0; i < m_fila->count(); ++i)
            if (const QWidget *w = m_fila->itemAt(i)->widget(); w && !w->isHidden())
                alto = qMax(alto, w->sizeHint().height());
        return alto;
    }

    const QBoxLayout *m_fila;
};

} // namespace

void PestanasEnterasEnElSitio(QWidget *ventana, QBoxLayout *capa, QBoxLayout *columna)
{
    QScrollArea *cuerpo = nullptr;
    for (int i = 0; i < capa->count() && !cuerpo; ++i)
        cuerpo = qobject_cast<QScrollArea *>(capa->itemAt(i)->widget());
    if (!cuerpo)
        return;
    const QBoxLayout::Direction capaAntes = capa->direction();
    const QBoxLayout::Direction columnaAntes = columna->direction();
    auto caben = [=] { return PestanasEnteras(ventana, capa, cuerpo); };
    auto alto = std::make_shared<AltoDeLaFila *>(nullptr);
    OtraFormaSi(
        ventana, caben,
        [=] {
            capa->setDirection(QBoxLayout::TopToBottom);
            columna->setDirection(QBoxLayout::LeftToRight);
            *alto = new AltoDeLaFila(columna);
            columna->addItem(*alto);
        },
        [=] {
            if (*alto) {
                columna->removeItem(*alto);
                delete std::exchange(*alto, nullptr);
            }
            columna->setDirection(columnaAntes);
            capa->setDirection(capaAntes);
        });
    OtraFormaSi(ventana, caben, [=] { JuntarPestanas(ventana, capa, cuerpo); }, [=] { SepararPestanas(cuerpo); });
}

} // namespace vrd

#include "core/ui/disposicion.h"

#include "core/ui/ajuste.h"
#include "core/ui/medidas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <memory>

namespace vrd {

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

void AnchoSegunMuestra(QWidget *control, const QString &muestra, int margen)
{
    control->setMinimumWidth(control->fontMetrics().horizontalAdvance(muestra) + margen);
    control->setProperty(kMuestraMasMargen, muestra);
    control->setProperty(kMargenDeMuestra, margen);
    control->setProperty(kAnchoMuestraMasMargen, control->minimumWidth());
}

QFont LetraProporcional(const QWidget *control, qreal puntos)
{
    constexpr qreal kPuntosDiseno = 8;
    QFont letra = control ? control->font() : QApplication::font();
    if (letra.pointSizeF() > 0)
        letra.setPointSizeF(letra.pointSizeF() * puntos / kPuntosDiseno);
    return letra;
}

QHBoxLayout *LineaDeNombre(QLabel *rotulo, QLabel *nombre)
{
    const QFont grande = LetraProporcional(rotulo, 12);
    auto *linea = new QHBoxLayout;
    linea->setSpacing(Px(120));
    for (QLabel *l : {rotulo, nombre}) {
        l->setFont(grande);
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

} // namespace vrd

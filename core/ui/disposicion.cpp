#include "core/ui/disposicion.h"

#include "core/ui/ajuste.h"
#include "core/ui/medidas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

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

void BotonesAlLado(QGridLayout *capa, QBoxLayout *botones, std::initializer_list<QWidget *> junto)
{
    int desde = -1, hasta = -1, columnaBotones = 1;
    for (QWidget *w : junto) {
        int fila = 0, columna = 0, filas = 1, columnas = 1;
        capa->getItemPosition(capa->indexOf(w), &fila, &columna, &filas, &columnas);
        capa->removeWidget(w);
        capa->addWidget(w, fila, columna, filas, qMax(1, columnas - 1));
        columnaBotones = columna + qMax(1, columnas - 1);
        desde = desde < 0 ? fila : qMin(desde, fila);
        hasta = qMax(hasta, fila + filas - 1);
    }
    capa->removeItem(botones);
    // The row's spaces go: the column starts at the top.
    for (int i = botones->count() - 1; i >= 0; --i)
        if (botones->itemAt(i)->spacerItem())
            delete botones->takeAt(i);
    botones->setDirection(QBoxLayout::TopToBottom);
    botones->addStretch(1);
    capa->addLayout(botones, qMax(0, desde), columnaBotones, qMax(1, hasta - desde + 1), 1);
}

} // namespace vrd

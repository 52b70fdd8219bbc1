#pragma once
// Sizes and positions of windows and grid columns are given in twips, as the
// window layouts were drawn: 15 twips make one pixel.

#include <QList>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vrd {

inline constexpr int kTwipsPorPixel = 15;

// Pixels for a length in twips (rounded to the nearest pixel).
inline int Px(double twips) { return int(std::lround(twips / kTwipsPorPixel)); }

// Twips for a length in pixels.
inline int Twips(int pixeles) { return pixeles * kTwipsPorPixel; }

// Places a control at a place and size given in twips.
inline void Ubicar(QWidget *control, int izquierda, int arriba, int ancho, int alto)
{
    control->setGeometry(Px(izquierda), Px(arriba), Px(ancho), Px(alto));
}

// Captions drawn in twips at the left of a window were sized for the design's
// font; at a desktop font's size one may be cut short or run under the control
// beside it. Every direct child of the window that starts at or right of
// inicioDerecha (pixels) moves right by what the widest caption lacks, and the
// captions take their whole width. Returns the pixels moved (0 when all fit):
// the window grows by that much.
inline int HacerLugarLeyendas(QWidget *ventana, const QList<QWidget *> &leyendas, int inicioDerecha)
{
    constexpr int kSeparacion = 6;
    int falta = 0;
    for (const QWidget *leyenda : leyendas)
        falta = std::max(falta, leyenda->x() + leyenda->sizeHint().width() + kSeparacion - inicioDerecha);
    for (QWidget *leyenda : leyendas)
        leyenda->resize(std::max(leyenda->width(), leyenda->sizeHint().width()), leyenda->height());
    if (falta <= 0)
        return 0;
    for (QWidget *hijo : ventana->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (hijo->x() >= inicioDerecha && !leyendas.contains(hijo))
            hijo->move(hijo->x() + falta, hijo->y());
    return falta;
}

} // namespace vrd

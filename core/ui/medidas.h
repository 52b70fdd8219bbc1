#pragma once
// Sizes and positions of windows and grid columns are given in twips, as the
// window layouts were drawn: 15 twips make one pixel.

#include <QWidget>

#include <cmath>

namespace vrd {

inline constexpr int kTwipsPorPixel = 15;

// Pixels for a length in twips (rounded to the nearest pixel).
inline int Px(double twips)
{
    return int(std::lround(twips / kTwipsPorPixel));
}

// Twips for a length in pixels.
inline int Twips(int pixeles)
{
    return pixeles * kTwipsPorPixel;
}

// Places a control at a place and size given in twips.
inline void Ubicar(QWidget *control, int izquierda, int arriba, int ancho, int alto)
{
    control->setGeometry(Px(izquierda), Px(arriba), Px(ancho), Px(alto));
}

} // namespace vrd

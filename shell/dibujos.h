#pragma once
// The program's pictures, drawn in code: the splash picture and its continue
// button, the emblem, the main window's banner and background mark, the start
// panel's background and button faces, and the calculator of the status bar.

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace vrd {

namespace colores {
inline const QColor kAzul(0x1f, 0x4e, 0x79);
inline const QColor kAzulClaro(0x2e, 0x75, 0xb6);
inline const QColor kVerde(0x2a, 0x9d, 0x8f);
inline const QColor kRojo(0xb0, 0x3a, 0x2e);
inline const QColor kBordo(0x80, 0x00, 0x00);
} // namespace colores

// The institute's emblem: a white cross in a blue disc with a green ring.
void DibujarEmblema(QPainter &p, const QRectF &area);

QPixmap DibujoPresentacion(const QSize &tam);
QPixmap DibujoBotonContinuar(const QSize &tam, bool resaltado);
void DibujarBanner(QPainter &p, const QRectF &area);
void DibujarMarcaFondo(QPainter &p, const QRectF &area);
QPixmap DibujoLogo(const QSize &tam);
QPixmap DibujoFondoInicio(const QSize &tam);
// With the focus, a dotted ring inside its edge, as a command button shows it.
QPixmap DibujoBotonInicio(const QString &texto, const QSize &tam, const QColor &acento, bool conFoco = false);
QPixmap DibujoCalculadora(const QSize &tam);

} // namespace vrd

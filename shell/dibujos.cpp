/*
 * Paints the shell's emblem, banner, backgrounds and button faces with QPainter instead of reading
 * image files. Functions that receive a painter draw inside the caller's picture and put the
 * painter's state back; those that receive a size paint a new pixmap and return it. The emblem is
 * shared by the presentation, the banner, the watermark, the logo and the start background, so a
 * change to it shows in all of them. Later strokes cover earlier ones, so the order of the drawing
 * calls is part of each picture.
 */
#include "shell/dibujos.h"

#include "core/config.h"
#include "core/ui/medidas.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vrd {

namespace {
QFont Fuente(const QString &familia, qreal puntos, bool negrita = false)
{
    QFont f(familia);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    // The hint guides Qt's choice of a substitute when the family is not installed, so a serif
    // title stays serif.
    f.setStyleHint(familia.contains(QLatin1String("Serif")) ? QFont::Serif : QFont::SansSerif);
    return f;
}

const QString kSerif = QStringLiteral("DejaVu Serif");
const QString kSans = QStringLiteral("DejaVu Sans");

QPixmap Lienzo(const QSize &tam)
{
    QPixmap pm(tam);
    // A new pixmap has undefined contents until it is filled; transparent lets whatever lies
    // behind show around the rounded shapes.
    pm.fill(Qt::transparent);
    return pm;
}
} // namespace

// Draws the largest disc that fits, centred in the area: in 100 by 60 the side is 60 and the disc
// starts 20 from the left. All other measures are fractions of that side, so the emblem keeps its
// proportions at any size. The pen, brush and hint set here are undone by the final restore.
void DibujarEmblema(QPainter &p, const QRectF &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal lado = std::min(area.width(), area.height());
    const QRectF disco(area.center().x() - lado / 2, area.center().y() - lado / 2, lado, lado);
    p.setPen(Qt::NoPen);
    p.setBrush(colores::kVerde);
    p.drawEllipse(disco);
    // The inset leaves the green disc visible as a ring: with a side of 100 the ring is 8 wide and
    // the blue disc measures 84.
    const QRectF interior = disco.adjusted(lado * 0.08, lado * 0.08, -lado * 0.08, -lado * 0.08);
    // The light centre is moved up and to the left, which makes the disc look lit from that
    // corner.
    QRadialGradient brillo(interior.center() - QPointF(lado * 0.12, lado * 0.12), lado * 0.6);
    brillo.setColorAt(0, colores::kAzulClaro);
    brillo.setColorAt(1, colores::kAzul);
    p.setBrush(brillo);
    p.drawEllipse(interior);
    const qreal brazo = lado * 0.17;
    const qreal largo = lado * 0.56;
    QPainterPath cruz;
    // The two bars overlap in the middle. Under the default odd-even rule that square would count
    // as outside and stay unpainted; winding fill keeps it, and simplified() merges the bars into
    // one outline.
    cruz.setFillRule(Qt::WindingFill);
    cruz.addRoundedRect(QRectF(disco.center().x() - brazo / 2, disco.center().y() - largo / 2, brazo, largo),
                        brazo * 0.2, brazo * 0.2);
    cruz.addRoundedRect(QRectF(disco.center().x() - largo / 2, disco.center().y() - brazo / 2, largo, brazo),
                        brazo * 0.2, brazo * 0.2);
    p.setBrush(Qt::white);
    p.drawPath(cruz.simplified());
    p.restore();
}

QPixmap DibujoPresentacion(const QSize &tam)
{
    QPixmap pm = Lienzo(tam);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(tam));

    QLinearGradient fondo(r.topLeft(), r.bottomLeft());
    fondo.setColorAt(0, colores::kAzul);
    fondo.setColorAt(1, colores::kAzulClaro);
    p.fillRect(r, fondo);

    // A soft wave across the lower part.
    QPainterPath ola;
    ola.moveTo(0, r.height() * 0.78);
    ola.cubicTo(r.width() * 0.3, r.height() * 0.66, r.width() * 0.62, r.height() * 0.92, r.width(), r.height() * 0.74);
    ola.lineTo(r.width(), r.height());
    ola.lineTo(0, r.height());
    ola.closeSubpath();
    // Alpha 40 of 255 only tints the gradient. The second wave, at 235, is nearly solid white and
    // gives the dark footer texts a light ground, so it must be painted before them.
    p.fillPath(ola, QColor(255, 255, 255, 40));
    QPainterPath ola2;
    ola2.moveTo(0, r.height() * 0.88);
    ola2.cubicTo(r.width() * 0.35, r.height() * 0.8, r.width() * 0.7, r.height() * 0.98, r.width(), r.height() * 0.86);
    ola2.lineTo(r.width(), r.height());
    ola2.lineTo(0, r.height());
    ola2.closeSubpath();
    p.fillPath(ola2, QColor(255, 255, 255, 235));

    const qreal lado = r.height() * 0.36;
    const QRectF emblema(r.width() * 0.07, r.height() * 0.2, lado, lado);
    DibujarEmblema(p, emblema);

    // The text starts where the emblem ends, and the emblem's side depends on the height. At 500
    // by 300 the side is 108, the emblem runs from 35 to 143, x is 168 and the text zone is 307
    // wide.
    const qreal x = emblema.right() + r.width() * 0.05;
    const QRectF zonaTexto(x, r.height() * 0.17, r.width() - x - r.width() * 0.05, r.height() * 0.45);
    p.setPen(Qt::white);
    p.setFont(Fuente(kSerif, 13));
    // The zone is shared out by height: this line sits at the bottom of the first 28%, the large
    // title is centred between 25% and 70%, and the green rule lies at 74%.
    p.drawText(zonaTexto.adjusted(0, 0, 0, -zonaTexto.height() * 0.72), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Sistema de"));
    p.setFont(Fuente(kSerif, 34, true));
    p.drawText(zonaTexto.adjusted(0, zonaTexto.height() * 0.25, 0, -zonaTexto.height() * 0.3),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vordanes"));
    p.setPen(QPen(colores::kVerde, 3));
    const qreal yLinea = zonaTexto.top() + zonaTexto.height() * 0.74;
    p.drawLine(QPointF(x, yLinea), QPointF(zonaTexto.right(), yLinea));
    p.setPen(QColor(230, 240, 250));
    p.setFont(Fuente(kSans, 10));
    p.drawText(QRectF(x, yLinea + 6, zonaTexto.width(), 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Registro de prestaciones médicas de los beneficiarios"));

    p.setPen(colores::kAzul);
    p.setFont(Fuente(kSerif, 16, true));
    const QRectF pie(r.width() * 0.07, r.height() * 0.88, r.width() * 0.6, r.height() * 0.1);
    p.drawText(pie, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Otruma"));
    p.setFont(Fuente(kSans, 8));
    p.setPen(QColor(0x40, 0x50, 0x60));
    p.drawText(QRectF(r.width() * 0.5, r.height() * 0.88, r.width() * 0.45, r.height() * 0.1),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Versión ") + VersionPrograma());
    return pm;
}

// Highlighting changes only the upper colour of the gradient; shape, texts and arrow are the same
// in both states, so swapping the two pictures moves nothing.
QPixmap DibujoBotonContinuar(const QSize &tam, bool resaltado)
{
    QPixmap pm = Lienzo(tam);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(tam)).adjusted(2, 4, -2, -4);
    QLinearGradient cara(r.topLeft(), r.bottomLeft());
    cara.setColorAt(0, resaltado ? colores::kVerde.lighter(125) : colores::kVerde.lighter(110));
    cara.setColorAt(1, colores::kVerde.darker(115));
    p.setPen(QPen(colores::kVerde.darker(150), 1));
    p.setBrush(cara);
    // Radii of half the height turn both ends into semicircles.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(Qt::white);
    p.setFont(Fuente(kSans, 7.5, true));
    // Room is kept on the right for the arrow. At 80 by 32 the face is 24 high and ends at 78, so
    // the text zone ends at 63.6 and the arrow begins at about 64.9.
    const QRectF texto = r.adjusted(2, 0, -r.height() * 0.6, 0);
    p.drawText(texto, Qt::AlignCenter, QStringLiteral("Entrar"));
    QPainterPath flecha;
    const qreal cx = r.right() - r.height() * 0.42;
    const qreal cy = r.center().y();
    const qreal t = r.height() * 0.18;
    flecha.moveTo(cx - t * 0.7, cy - t);
    flecha.lineTo(cx + t * 0.8, cy);
    flecha.lineTo(cx - t * 0.7, cy + t);
    flecha.closeSubpath();
    p.fillPath(flecha, Qt::white);
    return pm;
}

void DibujarBanner(QPainter &p, const QRectF &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(area.topLeft(), area.topRight());
    fondo.setColorAt(0, colores::kAzul);
    fondo.setColorAt(1, colores::kAzulClaro);
    p.fillRect(area, fondo);
    p.fillRect(QRectF(area.left(), area.bottom() - 2, area.width(), 3), colores::kVerde);
    // The emblem sits 4 below the top and leaves 6 under it, clear of the green line. In a banner
    // 50 high its side is 40 and it ends 50 from the left; the title starts at 62.
    const qreal lado = area.height() - 10;
    DibujarEmblema(p, QRectF(area.left() + 10, area.top() + 4, lado, lado));
    p.setPen(Qt::white);
    p.setFont(Fuente(kSerif, 15, true));
    p.drawText(QRectF(area.left() + lado + 22, area.top(), area.width() / 2, area.height() - 2),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sistema de Vordanes"));
    p.setFont(Fuente(kSerif, 12, true));
    p.drawText(QRectF(area.left(), area.top(), area.width() - 16, area.height() - 2), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Otruma"));
    p.restore();
}

void DibujarMarcaFondo(QPainter &p, const QRectF &area)
{
    p.save();
    // DibujarEmblema does not set an opacity of its own, so this one applies to all its shapes and
    // leaves a faint mark. The restore below brings back the caller's opacity.
    p.setOpacity(0.06);
    const qreal lado = std::min(area.width(), area.height()) * 0.3;
    const QRectF emblema(area.right() - lado - 30, area.bottom() - lado - 30, lado, lado);
    DibujarEmblema(p, emblema);
    p.restore();
}

QPixmap DibujoLogo(const QSize &tam)
{
    QPixmap pm = Lienzo(tam);
    QPainter p(&pm);
    // The margin of one pixel keeps the smoothed edge of the disc from being cut at the border.
    DibujarEmblema(p, QRectF(QPointF(0, 0), QSizeF(tam)).adjusted(1, 1, -1, -1));
    return pm;
}

QPixmap DibujoFondoInicio(const QSize &tam)
{
    // No prior fill is needed, since the opaque gradient below covers the whole pixmap.
    QPixmap pm(tam);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(tam));
    QLinearGradient fondo(r.topLeft(), r.bottomLeft());
    fondo.setColorAt(0, QColor(0xe8, 0xf1, 0xf9));
    fondo.setColorAt(1, Qt::white);
    p.fillRect(r, fondo);

    // Title band.
    const QRectF banda(0, 0, r.width(), Px(900));
    QLinearGradient azul(banda.topLeft(), banda.topRight());
    azul.setColorAt(0, colores::kAzul);
    azul.setColorAt(1, colores::kAzulClaro);
    p.fillRect(banda, azul);
    p.fillRect(QRectF(0, banda.bottom() - 2, r.width(), 3), colores::kVerde);
    const qreal lado = banda.height() - 14;
    DibujarEmblema(p, QRectF(10, 7, lado, lado));
    p.setPen(Qt::white);
    p.setFont(Fuente(kSerif, 14, true));
    p.drawText(QRectF(lado + 20, 4, r.width() - lado - 30, banda.height() * 0.55 - 4), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Sistema de Vordanes"));
    p.setFont(Fuente(kSans, 8));
    p.drawText(QRectF(lado + 20, banda.height() * 0.6, r.width() - lado - 30, banda.height() * 0.35),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Otruma · Accesos directos"));

    // Links from the beneficiaries to the captures, and the group captions
    // between the two columns of buttons.
    const qreal izq = Px(950 + 1260);
    const qreal der = Px(3980);
    const qreal centro = r.width() / 2;
    p.setPen(QPen(QColor(0x9f, 0xb8, 0xcf), 1.5));
    // The vertical link comes before the rows so that their filled captions cover it. The rows lie
    // at Px(1935) and Px(2685), within its span from Px(1405) to Px(3040).
    p.drawLine(QPointF(centro, Px(1080 + 325)), QPointF(centro, Px(3040)));
    // Draws one row: a line between the columns, then its caption box over the line. The line's
    // pen is set again on each call because the caption leaves the pen changed.
    auto fila = [&](int arriba, const QString &titulo) {
        const qreal y = Px(arriba + 165);
        p.setPen(QPen(QColor(0x9f, 0xb8, 0xcf), 1.5));
        p.drawLine(QPointF(izq, y), QPointF(der, y));
        const QRectF rotulo(centro - Px(1100) / 2.0, y - 9, Px(1100), 18);
        p.setPen(QPen(colores::kAzul, 1));
        p.setBrush(QColor(0xe8, 0xf1, 0xf9));
        p.drawRoundedRect(rotulo, 9, 9);
        p.setFont(Fuente(kSans, 7.5, true));
        p.drawText(rotulo, Qt::AlignCenter, titulo);
    };
    fila(1770, QStringLiteral("Prestaciones"));
    fila(2520, QStringLiteral("Psiquiatría"));
    p.setPen(QColor(0x60, 0x70, 0x80));
    p.setFont(Fuente(kSans, 7));
    p.drawText(QRectF(0, r.height() - Px(420), r.width() - 10, Px(420)), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Versión ") + VersionPrograma());
    return pm;
}

QPixmap DibujoBotonInicio(const QString &texto, const QSize &tam, const QColor &acento, bool conFoco)
{
    QPixmap pm(tam);
    // The corners outside the rounded face keep this white, so the button is meant for a white
    // ground.
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel inset puts the border, one pixel wide, on pixel centres, which keeps its
    // straight sides sharp.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(tam)).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient cara(r.topLeft(), r.bottomLeft());
    cara.setColorAt(0, acento.lighter(135));
    cara.setColorAt(1, acento);
    p.setPen(QPen(acento.darker(140), 1));
    p.setBrush(cara);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Qt::white);
    p.setFont(Fuente(kSans, 7.5, true));
    p.drawText(r, Qt::AlignCenter, texto);
    if (conFoco) {
        // Smoothing is turned off so that the dots stay crisp. An outline drawn from a QRect
        // reaches one pixel past its width and height, hence 4 on the far sides: at a width of 100
        // it runs from pixel 3 to 96, with 3 free on each side.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(0, 0), tam).adjusted(3, 3, -4, -4));
    }
    return pm;
}

QPixmap DibujoCalculadora(const QSize &tam)
{
    QPixmap pm = Lienzo(tam);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(tam)).adjusted(2, 1, -2, -1);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    p.drawRoundedRect(r, 2, 2);
    const QRectF pantalla(r.left() + 2, r.top() + 2, r.width() - 4, r.height() * 0.25);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4a, 0x6b, 0x4a));
    p.drawRect(pantalla);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    // The keys share the space left under the screen in a grid of three by three. A picture 20
    // wide gives cells of 4; each key takes 60% of its cell, 2.4, with 0.8 free on either side.
    const qreal ancho = (r.width() - 4) / 3.0;
    const qreal alto = (r.bottom() - pantalla.bottom() - 3) / 3.0;
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(r.left() + 2 + c * ancho + ancho * 0.2, pantalla.bottom() + 2 + f * alto + alto * 0.2,
                              ancho * 0.6, alto * 0.6));
    return pm;
}

} // namespace vrd

/*
 * The top bit of a colour value decides how it becomes a QColor: set, the value names a palette
 * colour; clear, it carries three colour bytes. FijarColorTexto puts the result in the widget's
 * palette and the raw value in a dynamic property. ColorTexto reads only that property, so a
 * palette changed by other means does not show in its answer.
 */
#include "core/ui/colores.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace vrd {

namespace {
const char *const kPropiedadColor = "vrdColorTexto";

QPalette::ColorRole RolSistema(int indice)
{
    switch (indice) {
    case 1:
    case 4: return QPalette::Window; // desktop, menu bar
    case 2:
    case 13: return QPalette::Highlight; // active caption, highlight
    case 5: return QPalette::Base;       // window background
    case 6:
    case 12:
    case 16: return QPalette::Dark; // frame, workspace, button shadow
    case 9:
    case 14: return QPalette::HighlightedText; // caption text, highlighted text
    case 0:
    case 15: return QPalette::Button; // scroll bar, button face
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;
    case 21: return QPalette::Shadow;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::WindowText; // menu text, window text and the rest
    }
}
} // namespace

QColor ColorVb(qint64 valor)
{
    if (valor & 0x80000000LL) {
        // The low byte is the index: 0x8000000D gives 13, the Highlight role.
        const int indice = int(valor & 0xFF);
        const QPalette paleta = QApplication::palette();
        // Disabled text needs another palette group, and RolSistema answers only a role.
        if (indice == 17)
            return paleta.color(QPalette::Disabled, QPalette::Text);
        return paleta.color(QPalette::Active, RolSistema(indice));
    }
    // Red is the lowest byte: 0x0000FF gives QColor(255, 0, 0).
    const int r = int(valor & 0xFF);
    const int g = int((valor >> 8) & 0xFF);
    const int b = int((valor >> 16) & 0xFF);
    return QColor(r, g, b);
}

void FijarColorTexto(QWidget *control, qint64 valor)
{
    if (!control)
        return;
    QPalette p = control->palette();
    const QColor c = ColorVb(valor);
    // Which role draws the text depends on the kind of widget, so the colour goes into all three.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    control->setPalette(p);
    // A system colour, once resolved, cannot be turned back into its index.
    control->setProperty(kPropiedadColor, valor);
}

qint64 ColorTexto(const QWidget *control)
{
    if (!control)
        return vbTextoVentana;
    const QVariant v = control->property(kPropiedadColor);
    return v.isValid() ? v.toLongLong() : vbTextoVentana;
}

void MarcarEtiqueta(QWidget *etiqueta, bool obligatoria)
{
    FijarColorTexto(etiqueta, obligatoria ? vbResaltado : vbNegro);
}

} // namespace vrd

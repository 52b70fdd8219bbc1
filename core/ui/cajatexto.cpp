#include "core/ui/cajatexto.h"

#include "core/ui/comienzovisible.h"
#include "core/ui/foco.h"

#include <QEvent>
#include <QStyle>

namespace vrd {

CajaTexto::CajaTexto(QWidget *padre) : QLineEdit(padre)
{
    connect(this, &QLineEdit::textChanged, this, &CajaTexto::Change);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_pideSuTexto)
            updateGeometry();
    });
    MostrarComienzoAlEscribir(this);
}

void CajaTexto::setPideSuTexto(bool pide)
{
    m_pideSuTexto = pide;
    updateGeometry();
}

// The text, its margins, the frame and the two pixels a line edit keeps on
// each side, and the cursor's pixel after the last character.
QSize CajaTexto::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    if (!m_pideSuTexto)
        return base;
    const QMargins m = textMargins();
    const int ancho = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() +
                      2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 4 + 1;
    return QSize(qMin(qMax(base.width(), ancho), maximumWidth()), base.height());
}

void CajaTexto::changeEvent(QEvent *evento)
{
    QLineEdit::changeEvent(evento);
    if (m_pideSuTexto && (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange))
        updateGeometry();
}

void CajaTexto::setText(const QString &texto)
{
    QLineEdit::setText(texto);
    if (!hasFocus())
        setCursorPosition(0);
}

void CajaTexto::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    m_lugar.Retomar(this, evento);
    AvisarFoco(this, evento);
}

void CajaTexto::focusOutEvent(QFocusEvent *evento)
{
    m_lugar.Notar(this);
    QLineEdit::focusOutEvent(evento);
    // Left by the clerk, a value longer than the box shows its beginning
    // again; a box a message or a menu took the focus from for a moment
    // keeps its place.
    if (EsCambioDeCampo(evento))
        m_lugar.Dejar(this);
    AvisarFoco(this, evento);
}

} // namespace vrd

#include "core/ui/marcofoco.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>

namespace vrd {
namespace {

// Drawn over the list and its scroll bars (the list paints its rows in its
// viewport, beneath), shown only while the list has the focus; the mouse goes
// through it to the list.
class Marco : public QWidget {
public:
    explicit Marco(QAbstractScrollArea *lista) : QWidget(lista), m_lista(lista)
    {
        setObjectName(QStringLiteral("marcoFoco"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        lista->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_lista) {
            switch (evento->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Resize:
            case QEvent::EnabledChange: seguir(); break;
            default: break;
            }
        }
        return QWidget::eventFilter(objeto, evento);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QPen pluma(palette().color(QPalette::Active, QPalette::Highlight), 2);
        pluma.setJoinStyle(Qt::MiterJoin);
        p.setPen(pluma);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    void seguir()
    {
        setGeometry(m_lista->rect());
        const bool ver = m_lista->hasFocus() && m_lista->isEnabled();
        if (ver) {
            raise();
            show();
        } else {
            hide();
        }
    }

    QAbstractScrollArea *m_lista;
};

} // namespace

void MarcarFoco(QAbstractScrollArea *lista)
{
    if (lista)
        new Marco(lista);
}

} // namespace vrd

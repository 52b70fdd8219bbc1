#include "core/ui/cajatexto.h"

#include "core/ui/foco.h"

namespace vrd {

CajaTexto::CajaTexto(QWidget *padre) : QLineEdit(padre)
{
    connect(this, &QLineEdit::textChanged, this, &CajaTexto::Change);
}

void CajaTexto::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    if (EsCambioDeCampo(evento))
        emit GotFocus();
}

void CajaTexto::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    if (EsCambioDeCampo(evento))
        QMetaObject::invokeMethod(this, &CajaTexto::LostFocus, Qt::QueuedConnection);
}

} // namespace vrd

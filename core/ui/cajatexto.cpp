#include "core/ui/cajatexto.h"

#include "core/ui/foco.h"

namespace vrd {

CajaTexto::CajaTexto(QWidget *padre) : QLineEdit(padre)
{
    connect(this, &QLineEdit::textChanged, this, &CajaTexto::Change);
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
    AvisarFoco(this, evento);
}

void CajaTexto::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    AvisarFoco(this, evento);
}

} // namespace vrd

#pragma once
// Focus events that count as the user moving between fields. A focus change
// caused by a message box or a popup opening and closing is not one: a field
// that checks its value when it loses the focus must not run again when the
// box it showed takes the focus away and gives it back.
//
// The fields (CajaTexto, CajaMascara, Combo) report those moves through their
// GotFocus and LostFocus signals, all in the same way: AvisarFoco.

#include <QFocusEvent>
#include <QObject>

namespace vrd {

inline bool EsCambioDeCampo(const QFocusEvent *evento)
{
    switch (evento->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return false;
    default:
        return true;
    }
}

// Called from a field's focusInEvent and focusOutEvent, after the widget's own
// handling: when the event is a move between fields, GotFocus runs at once and
// LostFocus once the focus has arrived at the next field, so that its handler
// may show a box and put the focus back.
template <class Campo>
void AvisarFoco(Campo *campo, const QFocusEvent *evento)
{
    if (!EsCambioDeCampo(evento))
        return;
    if (evento->gotFocus())
        emit campo->GotFocus();
    else
        QMetaObject::invokeMethod(campo, &Campo::LostFocus, Qt::QueuedConnection);
}

} // namespace vrd

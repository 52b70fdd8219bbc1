#pragma once
// Focus events that count as the user moving between fields. A focus change
// caused by a message box or a popup opening and closing is not one: a field
// that checks its value when it loses the focus must not run again when the
// box it showed takes the focus away and gives it back.

#include <QFocusEvent>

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

} // namespace vrd

#include "core/ui/comienzovisible.h"

#include <QLineEdit>
#include <QMetaObject>

namespace vrd {

void MostrarComienzoAlEscribir(QLineEdit *linea)
{
    // hasFocus follows a drop-down list's line to the list that holds the
    // focus for it. Queued: the line places its cursor after the text once
    // the text is in.
    QObject::connect(linea, &QLineEdit::textChanged, linea, [linea] {
        if (!linea->hasFocus() && !linea->isModified())
            QMetaObject::invokeMethod(
                linea,
                [linea] {
                    if (!linea->hasFocus() && !linea->isModified())
                        linea->setCursorPosition(0);
                },
                Qt::QueuedConnection);
    });
}

} // namespace vrd

#include "core/ui/comienzovisible.h"

#include <QFocusEvent>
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

void LugarDelCursor::Notar(const QLineEdit *linea)
{
    m_notado = {linea->cursorPosition(), linea->selectionStart(), int(linea->selectedText().size())};
}

void LugarDelCursor::Dejar(QLineEdit *linea)
{
    m_posicion = m_notado.posicion;
    m_inicioSeleccion = m_notado.inicioSeleccion;
    m_largoSeleccion = m_notado.largoSeleccion;
    m_texto = linea->text();
    linea->setCursorPosition(0);
}

void LugarDelCursor::Retomar(QLineEdit *linea, const QFocusEvent *evento)
{
    const int posicion = m_posicion;
    m_posicion = -1;
    if (posicion < 0)
        return;
    switch (evento->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::MouseFocusReason: return;
    default: break;
    }
    // A place or a selection the program gave the box meanwhile is its own.
    if (linea->cursorPosition() != 0 || linea->hasSelectedText())
        return;
    if (linea->text() != m_texto)
        linea->end(false);
    else if (m_largoSeleccion <= 0)
        linea->setCursorPosition(posicion);
    else if (posicion == m_inicioSeleccion) // selected backwards: the cursor at its start
        linea->setSelection(m_inicioSeleccion + m_largoSeleccion, -m_largoSeleccion);
    else
        // A value selected (by Tab, say) stays selected: the next key replaces it.
        linea->setSelection(m_inicioSeleccion, m_largoSeleccion);
}

} // namespace vrd

/*
 * Finds an editor window by name, closes it if loaded, lets the caller prepare it and then loads
 * it, giving up with nullptr at the first step that leaves no usable editor.
 */
#include "services/stay/abrireditor.h"

#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace vrd {

VentanaMdi *CargarEditorRegistrado(const QString &nombre, QWidget *llamador,
                                   const std::function<bool(VentanaMdi &)> &antes)
{
    if (!VentanaRegistrada(nombre))
        return nullptr;
    QPointer<VentanaMdi> editor = VentanaPorNombre(nombre);
    if (!editor)
        return nullptr;
    // An editor open on another row starts again from this hand-over.
    if (editor->Cargada()) {
        editor->Unload();
        // Deferred deletions run now, not on a later return to the event loop, so they are done
        // before the name is looked up again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor = VentanaPorNombre(nombre);
        if (!editor)
            return nullptr;
    }
    if (!antes(*editor))
        return nullptr;
    editor->setLlamador(llamador);
    // Loading may destroy the editor, which nulls the QPointer, so it is tested again after
    // Cargar.
    if (!editor->Cargar() || !editor)
        return nullptr;
    return editor.data();
}

} // namespace vrd

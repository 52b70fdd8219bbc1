#include "services/stay/abrireditor.h"

#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"

#include <QCoreApplication>
#include <QEvent>

namespace vrd {

bool AbrirEditorRegistrado(const QString &nombre, const char *propiedad, const QVariant &traspaso, QWidget *llamador)
{
    if (!VentanaRegistrada(nombre))
        return false;
    VentanaMdi *editor = VentanaPorNombre(nombre);
    if (!editor)
        return false;
    // An editor open on another row starts again from this hand-over.
    if (editor->Cargada()) {
        editor->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor = VentanaPorNombre(nombre);
        if (!editor)
            return false;
    }
    editor->setProperty(propiedad, traspaso);
    return editor->Show(llamador);
}

} // namespace vrd

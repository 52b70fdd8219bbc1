/*
 * Turns a caught ErrorVrd into an action on the window, chosen by the answer of ManejarError.
 * PasoVentana puts a loop on top, so a step repeats for as long as it fails and the answer is
 * kReintentar.
 */
#include "core/ui/errorventana.h"

#include "core/mensajes.h"
#include "core/ui/ventanamdi.h"

#include <QWidget>

namespace vrd {

short ManejarErrorFormulario(QWidget *ventana, const ErrorVrd &error, const QString &objeto)
{
    const short respuesta = ManejarError(error.numero, error.descripcion, objeto);
    switch (respuesta) {
    case kReintentar: break;
    case kTerminar: TerminarPrograma(1); break;
    default: {
        // The window whose handler failed: the one given, or the one holding it.
        VentanaMdi *v = nullptr;
        // The climb starts at the widget itself, so a VentanaMdi given directly is found at once.
        for (QWidget *w = ventana; w && !v; w = w->parentWidget())
            v = qobject_cast<VentanaMdi *>(w);
        if (v)
            v->Unload();
        else if (ventana)
            ventana->window()->close();
        break;
    }
    }
    return respuesta;
}

bool PasoVentana(QWidget *ventana, const std::function<void()> &paso, const QString &objeto)
{
    for (;;) {
        try {
            paso();
            return true;
        } catch (const ErrorVrd &error) {
            if (ManejarErrorFormulario(ventana, error, objeto) != kReintentar)
                return false;
        }
    }
}

} // namespace vrd

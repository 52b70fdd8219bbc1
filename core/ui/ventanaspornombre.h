#pragma once
// Windows by name. The main window's menus, the start panel and the pop-up
// menu open windows that live in libraries the shell does not link against
// (the services, providers, exchange); each library registers its windows at
// start (RegistrarVentanas... called from the program's main), and a command
// whose window is not registered does nothing.

#include "core/ui/ventanamdi.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vrd {

using FabricaVentana = std::function<VentanaMdi *()>;

void RegistrarVentana(const QString &nombre, FabricaVentana fabrica);

template <class T>
void RegistrarVentana(const QString &nombre)
{
    RegistrarVentana(nombre, [] { return static_cast<VentanaMdi *>(&Formulario<T>()); });
}

bool VentanaRegistrada(const QString &nombre);

// The names of every registered window, as registered, in alphabetical order.
QStringList VentanasRegistradas();

// The single instance of the named window (created on first use), or nullptr
// when no window of that name is registered.
VentanaMdi *VentanaPorNombre(const QString &nombre);

// Loads and shows the named window as a child of the main window; false when
// it is not registered or closed itself while loading.
bool AbrirVentana(const QString &nombre, QWidget *llamador = nullptr);

} // namespace vrd

#pragma once

// A detail editor registered by name, loaded for a stay window's hand-over.

#include <QString>

#include <functional>

class QWidget;

namespace vrd {

class VentanaMdi;

// The editor registered under nombre, loaded anew for a hand-over from
// llamador: one already open on another row is closed first, so it starts
// again; antes (false: not an editor this hand-over is for) runs before the
// caller is disabled behind it and it loads. nullptr when no editor of that
// name is registered, antes refused it or its load closed it.
VentanaMdi *CargarEditorRegistrado(const QString &nombre, QWidget *llamador,
                                   const std::function<bool(VentanaMdi &)> &antes);

} // namespace vrd

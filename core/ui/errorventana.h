#pragma once
// The window's error trap. A handler that catches a failure passes it here:
// the error box is shown (ManejarError with an empty object name) and the
// answer is carried out on the window: 1 the caller runs the failed step again,
// 2 the program ends, 3 the window closes (the window given, or the child window
// that holds the widget given; its own closing steps run).
//
//   PasoVentana(this, [&] { ... the handler's statements ... });
//
// runs a step under that trap: it repeats the step on 1 and answers false when
// the step was abandoned (the window closed, or the program ended).

#include "core/errores.h"

#include <functional>

class QWidget;

namespace vrd {

// objeto: the name the box shows in its "Objeto: " line (empty for the plain
// window trap; some windows name themselves).
short ManejarErrorFormulario(QWidget *ventana, const ErrorVrd &error, const QString &objeto = QString());

bool PasoVentana(QWidget *ventana, const std::function<void()> &paso, const QString &objeto = QString());

} // namespace vrd

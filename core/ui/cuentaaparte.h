#pragma once
// Counts that a window shows after its rows, run on the program's one
// counting thread, so that the window paints its rows and takes the clerk's
// keys while the server counts.
//
//   m_vigencia = std::make_shared<int>(0); // a new search: the old count is dropped
//   DetenerCuentaDejada();
//   ContarAparte(cadena, m_vigencia, [q](Conexion &con) { return LecturaPaginada(q, 1).Contar(con); },
//                [this](std::optional<qint64> total, const ErrorVrd &error) { ... });
//
// The counts run one after another, each on the thread's kept connection for
// its string. A count whose owner is gone (its vigente expired) before its
// turn is not run; one under way is stopped when its owner goes
// (DetenerCuentaDejada ends its server session); neither is handed back. The
// program's end stops the running count and waits for the thread.

#include "core/conexion.h"
#include "core/errores.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vrd {

// Runs contar on the counting thread and hands its total, or its failure
// (no total), to listo on the program's thread, unless vigente has expired
// by then. contar runs no box and touches no widget.
void ContarAparte(const QString &cadena, const std::weak_ptr<int> &vigente, std::function<qint64(Conexion &)> contar,
                  std::function<void(std::optional<qint64>, const ErrorVrd &)> listo);

// Ends the server session of the running count when its owner is gone (or
// the program ends); called by an owner as it lets its vigente go.
void DetenerCuentaDejada();

// A failed read answered as the gateway answers it (under a save runner it
// goes to the runner): true to read again.
bool LeerOtraVez(const ErrorVrd &error, const QString &objeto);

} // namespace vrd

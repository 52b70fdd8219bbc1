#pragma once
// The save runner: every save of a window (or of an import step) goes through it.
//
//   auto con = AbrirConexion();
//   const bool guardado = EjecutarGuardado(*con, [&] {
//       Prestacion p;
//       p.conConexion = con.get();
//       ...
//       const qint32 max = p.Maximo();      // key read under the table's key lock
//       if (max < 0) return false;          // failure: the runner rolls back
//       ...
//       return p.Insertar();
//   }, QStringLiteral("frmPrestacionesAmbulatorioABM"));
//   if (guardado) ... tell the user, rebuild grids ...
//
// - The runner begins the transaction, runs the body and commits. The body never
//   begins, commits or rolls back itself, and never asks or tells the user
//   anything: questions come before the runner, reports after it.
// - A deadlock or a lock-wait timeout met anywhere in the body (a gateway
//   method's failure or a thrown ErrorVrd) rolls back and runs the whole body
//   again, up to kIntentosGuardado times, without a box. After the last try the
//   user sees the usual error box once.
// - Any other failure rolls back first and is then reported once; the answer
//   "retry" runs the whole save again (a new transaction), "end" ends the
//   program, "leave" returns false.
// - A body that returns false (a refusal it records for its caller to show)
//   rolls back and returns false at once; the caller shows its refusal after
//   the runner returned. A gateway method that fails inside the body throws
//   its failure to the runner rather than show it.
// - The body may run more than once: it must not keep state between tries
//   (draw keys inside it, never before).

#include "core/conexion.h"

#include <functional>

namespace vrd {

inline constexpr int kIntentosGuardado = 3;

bool EjecutarGuardado(Conexion &conexion, const std::function<bool()> &cuerpo,
                      const QString &objeto = QString());

// True while a runner drives a save on this thread (the gateways then leave
// their failures for the runner to report after the rollback).
bool GuardadoEnCurso();

} // namespace vrd

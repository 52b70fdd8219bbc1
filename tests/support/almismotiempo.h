#pragma once
// Saves started at the same moment at several workstations: each body runs in
// the save runner on a connection and a thread of its own, and all of them are
// let go together once every connection is open.
//
//   const QList<bool> guardados = prueba::AlMismoTiempo(cadena, {
//       [&](Conexion &con) { return GuardarAlgo(con, a, &ra); },
//       [&](Conexion &con) { return GuardarAlgo(con, b, &rb); }});

#include "core/conexion.h"
#include "core/errores.h"
#include "core/guardado.h"

#include <QList>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace vrd::prueba {

// What each save answered (false too when its connection did not open).
inline QList<bool> AlMismoTiempo(const QString &cadena, const QList<std::function<bool(Conexion &)>> &cuerpos)
{
    QSemaphore listos;
    QSemaphore largada;
    QList<bool> guardados(cuerpos.size(), false);
    std::vector<std::unique_ptr<QThread>> hilos;
    for (qsizetype i = 0; i < cuerpos.size(); ++i) {
        hilos.emplace_back(QThread::create([&, i] {
            std::unique_ptr<Conexion> con;
            try {
                con = AbrirConexion(cadena);
            } catch (const ErrorVrd &) {
                listos.release();
                return;
            }
            listos.release();
            largada.acquire();
            guardados[i] = EjecutarGuardado(*con, [&] { return cuerpos[i](*con); });
        }));
        hilos.back()->start();
    }
    listos.acquire(int(cuerpos.size()));
    largada.release(int(cuerpos.size()));
    for (auto &h : hilos)
        h->wait();
    return guardados;
}

} // namespace vrd::prueba

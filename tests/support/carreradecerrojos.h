#pragma once
// Two workstations whose saves lock shared rows at the same time: the other
// one saves through the save runner on a thread and a connection of its own;
// on its first try it holds what it locked so far for half a second, while
// this workstation's save runs into those locks. Were the two orders
// opposite, the server would end one of them in a deadlock and the runner
// would run it again: each side's runs are counted.
//
//   prueba::CarreraDeCerrojos carrera(cadena, [&](Conexion &con, const auto &retener) {
//       ... lock the rows the other's save locks first ...;
//       retener();                     // the first try waits here a while
//       ... the rest of its save ...;
//       return true;
//   });
//   QVERIFY(carrera.Correr([&] { ventana->cmdAceptar->click(); }));
//   QVERIFY2(carrera.UnaVezCadaUna(), qPrintable(carrera.Veces()));

#include "core/conexion.h"
#include "core/guardado.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace vrd::prueba {

class CarreraDeCerrojos {
public:
    using Cuerpo = std::function<bool(Conexion &, const std::function<void()> &retener)>;

    CarreraDeCerrojos(const QString &cadena, Cuerpo otra)
    {
        QThread *principal = QThread::currentThread();
        // The saves this workstation begins (its thread's BEGINs), and those
        // it rolls back (a deadlock's victim runs again after its rollback).
        Conexion::FijarTrazaDelPrograma([this, principal](const QString &texto) {
            if (QThread::currentThread() != principal)
                return;
            if (texto == QLatin1String("BEGIN"))
                ++m_propias;
            else if (texto == QLatin1String("ROLLBACK"))
                ++m_deshechas;
        });
        m_hilo.reset(QThread::create([this, cadena, otra = std::move(otra)] {
            auto con = AbrirConexion(cadena);
            // Let go however the body ends, so that Correr never waits forever.
            const auto soltar = qScopeGuard([this] {
                if (!m_soltada.exchange(true))
                    m_tomada.release();
            });
            m_guardo = EjecutarGuardado(*con, [&] {
                const bool primera = m_ajenas++ == 0;
                return otra(*con, [&] {
                    if (primera && !m_soltada.exchange(true)) {
                        m_tomada.release();
                        QThread::msleep(500);
                    }
                });
            });
        }));
    }
    ~CarreraDeCerrojos()
    {
        if (m_hilo->isRunning())
            m_hilo->wait();
        Conexion::FijarTrazaDelPrograma({});
    }

    // Runs aceptar once the other holds its first locks, then waits for the
    // other to end (a minute at most); false when it did not.
    bool Correr(const std::function<void()> &aceptar)
    {
        m_hilo->start();
        m_tomada.acquire();
        aceptar();
        return m_hilo->wait(60000);
    }
    bool OtraGuardo() const { return m_guardo; }
    bool UnaVezCadaUna() const { return m_propias == 1 && m_ajenas == 1; }
    // For a workstation whose work is several saves (propias of them): each
    // ran once, none rolled back, and the other's save ran once.
    bool CadaGuardadoUnaVez(int propias) const { return m_propias == propias && m_deshechas == 0 && m_ajenas == 1; }
    QString Veces() const
    {
        return QStringLiteral("this workstation's saves ran %1 times (%2 rolled back), the other's %3")
            .arg(m_propias.load())
            .arg(m_deshechas.load())
            .arg(m_ajenas.load());
    }

private:
    std::unique_ptr<QThread> m_hilo;
    QSemaphore m_tomada;
    std::atomic<bool> m_soltada{false};
    std::atomic<int> m_propias{0};
    std::atomic<int> m_deshechas{0};
    std::atomic<int> m_ajenas{0};
    std::atomic<bool> m_guardo{false};
};

} // namespace vrd::prueba

#pragma once
// Another workstation that saves at the same time as the window under test:
// on a connection of its own and inside a transaction it runs its body, lets
// the test go on, keeps its locks for 800 ms (the window's save runs into
// them by then) and commits, unless the body answered false.
//
//   prueba::OtraEstacion otra(cadena, [&](Conexion &con) { ...; return true; });
//   otra.Empezar();                 // returns once the body has run
//   ventana->cmdAceptar->click();   // waits on the other's locks
//   QVERIFY(otra.Esperar());
//   QVERIFY(otra.Confirmo());

#include "core/conexion.h"
#include "core/errores.h"

#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace vrd::prueba {

class OtraEstacion {
public:
    OtraEstacion(const QString &cadena, std::function<bool(Conexion &)> cuerpo)
    {
        m_hilo.reset(QThread::create([this, cadena, cuerpo = std::move(cuerpo)] {
            try {
                auto con = AbrirConexion(cadena);
                Transaccion t(*con);
                const bool ok = cuerpo(*con);
                m_tomo.release();
                QThread::msleep(800);
                if (ok) {
                    t.Commit();
                    m_confirmo = true;
                }
            } catch (const ErrorVrd &) {
                m_tomo.release();
            }
        }));
    }
    ~OtraEstacion()
    {
        if (m_hilo->isRunning())
            m_hilo->wait();
    }

    // Starts the other workstation; returns once its body has run or failed.
    void Empezar()
    {
        m_hilo->start();
        m_tomo.acquire();
    }
    // Waits for it to end (a minute at most); false when it did not.
    bool Esperar() { return m_hilo->wait(60000); }
    // True when it committed.
    bool Confirmo() const { return m_confirmo; }

private:
    QSemaphore m_tomo;
    std::atomic<bool> m_confirmo{false};
    std::unique_ptr<QThread> m_hilo;
};

} // namespace vrd::prueba

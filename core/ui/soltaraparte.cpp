/*
 * Keeps a queue of freeing steps and runs it in short slices from a zero-interval timer on the
 * application's thread. SoltarPorPartes queues a step, tanda calls the front one until it answers
 * false, and the timer is started again while steps remain.
 */
#include "core/ui/soltaraparte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace vrd::detalle {

namespace {

// How long one slice may hold the window's thread.
constexpr qint64 kMsPorTanda = 4;

// The pending frees, owned by the application: its end frees what is left.
class Pendientes : public QObject {
public:
    explicit Pendientes(QObject *app) : QObject(app)
    {
        m_reloj.setSingleShot(true);
        m_reloj.setInterval(0);
        connect(&m_reloj, &QTimer::timeout, this, &Pendientes::tanda);
    }
    ~Pendientes() override
    {
        // Runs each remaining step to its end, since the timer will not fire again.
        for (const auto &paso : std::as_const(m_pasos))
            while (paso()) {
            }
    }

    bool pendiente() const { return !m_pasos.isEmpty(); }

    void agregar(std::function<bool()> paso)
    {
        m_pasos << std::move(paso);
        if (!m_reloj.isActive())
            m_reloj.start();
    }

private:
    void tanda()
    {
        QElapsedTimer t;
        t.start();
        // The time is checked between calls, so a slice may overrun by one step. A list of 2000
        // elements, freed 512 at a time, takes four calls: 1488, 976, 464, then none left and
        // false.
        while (!m_pasos.isEmpty() && t.elapsed() < kMsPorTanda)
            if (!m_pasos.front()())
                m_pasos.removeFirst();
        if (!m_pasos.isEmpty())
            m_reloj.start();
    }

    QList<std::function<bool()>> m_pasos;
    QTimer m_reloj;
};

QPointer<Pendientes> &LasPendientes()
{
    // Becomes null when the application deletes the queue, so a later request makes a new one
    // instead of using a dangling pointer.
    static QPointer<Pendientes> pendientes;
    return pendientes;
}

} // namespace

void SoltarPorPartes(std::function<bool()> paso)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown() || QThread::currentThread() != app->thread()) {
        while (paso()) {
        }
        return;
    }
    QPointer<Pendientes> &pendientes = LasPendientes();
    if (!pendientes)
        pendientes = new Pendientes(app);
    pendientes->agregar(std::move(paso));
}

} // namespace vrd::detalle

namespace vrd {

bool SoltandoAparte()
{
    const auto &pendientes = detalle::LasPendientes();
    return pendientes && pendientes->pendiente();
}

} // namespace vrd

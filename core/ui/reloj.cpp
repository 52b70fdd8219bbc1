/*
 * Answers the date and runs the waits through one shared, replaceable clock, in which each empty
 * function falls back to the system's.
 */
#include "core/ui/reloj.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace vrd {

namespace {
qint64 MilisegundosSistema()
{
    // Starts at the first call, so only the difference between two readings means anything.
    static QElapsedTimer inicio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return inicio.elapsed();
}

Reloj &Actual()
{
    static Reloj r;
    return r;
}
} // namespace

Reloj InstalarReloj(Reloj reloj)
{
    Reloj anterior = Actual();
    Actual() = std::move(reloj);
    return anterior;
}

QDateTime Ahora()
{
    // Whole seconds: what a DATETIME column keeps of it, and all the program
    // shows or names a log by.
    const QDateTime ahora = Actual().ahora ? Actual().ahora() : QDateTime::currentDateTime();
    // 10:15:30.750 becomes 10:15:30.000; taking away never carries into the next second or day.
    return ahora.addMSecs(-ahora.time().msec());
}

QDate Hoy()
{
    return Ahora().date();
}

void Esperar(float segundos, const std::function<void(qint64 faltanMs)> &alPasar)
{
    const Reloj &r = Actual();
    auto ms = [&r] { return r.milisegundos ? r.milisegundos() : MilisegundosSistema(); };
    const qint64 fin = ms() + qint64(double(segundos) * 1000.0);
    // fin is already set, so the time these events take counts as part of the wait.
    QCoreApplication::processEvents();
    for (qint64 ahora = ms(); ahora < fin; ahora = ms()) {
        if (alPasar)
            alPasar(fin - ahora);
        // With 120 ms left the steps asked for are 50, 50 and 20.
        const int paso = int(std::min<qint64>(fin - ahora, 50));
        if (r.dormir)
            r.dormir(paso);
        else
            QThread::msleep(ulong(paso));
    }
}

} // namespace vrd

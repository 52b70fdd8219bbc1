#pragma once
// The clock behind the current date and the waits. A test installs its own so
// that "today" is a fixed day and a wait of seconds passes at once.

#include <QDate>
#include <QDateTime>
#include <functional>

namespace vrd {

struct Reloj {
    std::function<QDateTime()> ahora;     // the current local date and time
    std::function<qint64()> milisegundos; // a steady count of milliseconds (never jumps back)
    std::function<void(int)> dormir;      // holds the thread for that many milliseconds
};

// Replaces the clock; members left empty keep the system's. Returns the previous one.
Reloj InstalarReloj(Reloj reloj);

QDateTime Ahora(); // to the whole second
QDate Hoy();

// Lets the pending window events run once, then holds the window thread until
// the seconds have passed; nothing else runs meanwhile. The wait is measured on
// a steady clock, so it ends on time across midnight or a change of the
// system's time. Zero or negative seconds only let the events run.
// alPasar, when given, is called about every 50 ms with the milliseconds
// still to wait: where a window that shows the wait may repaint.
void Esperar(float segundos, const std::function<void(qint64 faltanMs)> &alPasar = {});

} // namespace vrd

#pragma once
// Letting a large container go without holding the window up: its elements
// are freed on a worker thread of the global pool (the program waits for it
// at its end). Only for what no one else touches any more: the texts and
// values inside may be shared with copies still in use, whose counts are
// safe across threads.

#include <QThreadPool>
#include <utility>

namespace vrd {

// A container of a few elements goes at once, where it is.
inline constexpr int kSoltarAparteDesde = 1000;

template <class Contenedor>
void SoltarAparte(Contenedor &&viejo)
{
    if (viejo.size() < kSoltarAparteDesde) {
        Contenedor().swap(viejo);
        return;
    }
    QThreadPool::globalInstance()->start([viejo = std::move(viejo)]() mutable { Contenedor().swap(viejo); });
}

} // namespace vrd

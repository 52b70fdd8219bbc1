#pragma once
// Letting a large container go without holding the window up: its elements
// are freed a slice at a time while the window's thread has nothing else to
// do, after the rows that replaced them have shown. Freeing them on a worker
// thread instead fought the window for the memory allocator and held the next
// list up as long as freeing them at once did. Whatever is left when the
// program ends is freed then.

#include <functional>
#include <memory>
#include <utility>

namespace vrd {

// A container of a few elements goes at once, where it is.
inline constexpr int kSoltarAparteDesde = 1000;

namespace detalle {
// Runs paso, which frees a slice and answers whether anything is left, in
// the window's idle time until it is done (at once without an application
// or off its thread).
void SoltarPorPartes(std::function<bool()> paso);
inline constexpr int kSoltarPorPaso = 512;
} // namespace detalle

// Whether something set aside is still waiting to be freed.
bool SoltandoAparte();

template <class Contenedor>
void SoltarAparte(Contenedor &&viejo)
{
    if (viejo.size() < kSoltarAparteDesde) {
        Contenedor().swap(viejo);
        return;
    }
    auto resto = std::make_shared<Contenedor>(std::move(viejo));
    detalle::SoltarPorPartes([resto] {
        const auto n = resto->size();
        resto->resize(n > detalle::kSoltarPorPaso ? n - detalle::kSoltarPorPaso : 0);
        if (!resto->isEmpty())
            return true;
        Contenedor().swap(*resto);
        return false;
    });
}

} // namespace vrd

#pragma once
// The failures the controls raise for a property value or an index they cannot
// take, with the numbers and texts the error box shows for them.

#include "core/errores.h"

namespace vrd {

inline constexpr qint32 kValorPropiedadInvalido = 380;
inline constexpr qint32 kIndicePropiedadInvalido = 381;

// 380: a value out of range (a list index, a progress value, a count).
[[noreturn]] inline void ValorPropiedadInvalido()
{
    throw ErrorVrd{kValorPropiedadInvalido, QStringLiteral("Valor de propiedad no válido")};
}

// 381 of the lists and combos: an item index out of range.
[[noreturn]] inline void IndicePropiedadInvalido()
{
    throw ErrorVrd{kIndicePropiedadInvalido, QStringLiteral("Índice de matriz de propiedades no válido")};
}

// 381 of the grids: a cell or column subscript out of range.
[[noreturn]] inline void SubindiceFueraDeIntervalo()
{
    throw ErrorVrd{kIndicePropiedadInvalido, QStringLiteral("Subíndice fuera del intervalo")};
}

} // namespace vrd

#pragma once
#include <cmath>
#include <optional>

// Sizes the layout computes in twips. A guarded size is rounded to whole twips, halves to even,
// and taken only when above 0; an empty value means "the widget keeps what it has".
namespace disposicion {

using Medida = std::optional<double>;

inline double fdRedondeado(double dValor) { return std::nearbyint(dValor); }

inline Medida fGuardado(double dValor)
{
    const double d = fdRedondeado(dValor);
    if (d > 0) return d;
    return std::nullopt;
}
}

#pragma once
#include <cmath>
#include <QtGlobal>

// Layout sizes are kept in twips, as the window designs give them: 15 twips to the pixel.
// Every conversion goes through these two, halves to even, so a size never drifts by a pixel
// between two places that convert the same value.
namespace plataforma {
inline constexpr int kTwipsPorPixel = 15;

inline int twipsAPixeles(double dTwips)
{
    return static_cast<int>(std::nearbyint(dTwips / kTwipsPorPixel));
}

inline qint32 pixelesATwips(int iPixeles)
{
    return static_cast<qint32>(iPixeles) * kTwipsPorPixel;
}
}

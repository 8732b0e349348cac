// TAlphaFarbe.cpp -- packing and unpacking of 0xAARRGGBB colours.
#include "Kern/TAlphaFarbe.h"

#include <cmath>

namespace
{
constexpr float Skala = 0.003921569f; // 1/255 as the float the packed form has always been read with

// c x 255 + 0.5 truncated, low byte kept. Out-of-range and non-finite channels wrap or give 0 instead of
// an undefined float-to-unsigned conversion.
uint32_t Kanal(float c)
{
    const double v = std::trunc(double(c) * 255.0 + 0.5);
    if (!(std::fabs(v) < 9.2e18))
        return 0;
    return uint32_t(uint64_t(int64_t(v)) & 0xFFu);
}
}

TAlphaFarbe::TAlphaFarbe(uint32_t argb)
    : r(float((argb >> 16) & 0xFF) * Skala), g(float((argb >> 8) & 0xFF) * Skala), b(float(argb & 0xFF) * Skala),
      a(float(argb >> 24) * Skala)
{
}

uint32_t TAlphaFarbe::AlsARGB() const { return (Kanal(a) << 24) | (Kanal(r) << 16) | (Kanal(g) << 8) | Kanal(b); }

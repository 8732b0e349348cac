// Zufall.cpp -- the 15-bit linear congruential generator and its float helpers.
#include "Kern/Zufall.h"

namespace
{
thread_local uint32_t zustand = 1;
constexpr float Kehrwert = 1.0f / 32767.0f;
}

uint32_t Zufall()
{
    zustand = zustand * 214013u + 2531011u;
    return (zustand >> 16) & 0x7FFFu;
}

void SetzeZufallsZustand(uint32_t neu) { zustand = neu; }

float ZufallXY(float a, float b) { return float(Zufall()) * Kehrwert * (b - a) + a; }

float ZufallM11() { return float(Zufall()) * Kehrwert * 2.0f - 1.0f; }

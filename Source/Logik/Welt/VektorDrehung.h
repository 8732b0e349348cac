// VektorDrehung.h -- turning a vector about z and reflecting a movement at a wall, for bouncing things.
#pragma once

#include "Kern/TVektor.h"

namespace Logik
{
// (x cos a - y sin a, y cos a + x sin a, z).
TVektor DreheVektor(const TVektor& v, float winkel);
// Mirrors the movement at a wall whose normal points along wandWinkel. The speed keeps the height part of v,
// the result has none.
TVektor ReflektiereVektor(const TVektor& v, float wandWinkel);
}

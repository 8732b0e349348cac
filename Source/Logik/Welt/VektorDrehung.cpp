// VektorDrehung.cpp -- vector turning and wall reflection.
#include "Welt/VektorDrehung.h"

#include <cmath>
#include <numbers>

#include "Kern/Geometrie.h"

namespace Logik
{
// Works on vectors through angles in radians: one function turns about z, the other takes a
// direction apart with atan2 and rebuilds it mirrored.
TVektor DreheVektor(const TVektor& v, float winkel)
{
    const float c = std::cos(winkel), s = std::sin(winkel);
    return TVektor(v.x * c - v.y * s, v.y * c + v.x * s, v.z);
}

TVektor ReflektiereVektor(const TVektor& v, float wandWinkel)
{
    const float laenge = v.Laenge();
    const float p = std::atan2(v.y, v.x);
    // A head-on movement has p at wandWinkel + pi, so d is 0 and it returns along the normal.
    const float d = WinkelDiff(wandWinkel + std::numbers::pi_v<float>, p);
    const float q = wandWinkel - d;
    return TVektor(std::cos(q) * laenge, std::sin(q) * laenge, 0.0f);
}
}

// Angst.h -- spreading fear from a light source among the creatures that can see it.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
class Welt;

// Runs when the caller's timer has passed (then the timer moves 0.15 to 0.25 s on). Every living creature
// within the radius, except the players' team 0, the object skipId and one standing on the source, that lies
// in the cone (axis from azimuth and tilt, tilt 0 straight down; full strength inside the inner angle, none
// outside the outer one, linear in the cosine between) and sees the source gets fear away from it, weaker
// with distance and at most 1 in amount per call.
void VerbreiteAngst(Welt* welt, TZeit& zeitgeber, float menge, const TVektor& quelle, float radius, int32_t skipId,
                    float aussenWinkel, float innenWinkel, float azimut, float neigung);
}

// StarteLicht.h -- a short light in the world, as muzzle flashes and impacts make them.
#pragma once

#include "Kern/TFarbe.h"
#include "Kern/TVektor.h"

namespace Logik
{
class Welt;

// A temporary light that fades over the duration, placed by the world's light maker (the same that lights
// explosions); nothing without a world or while the world has none.
void StarteLicht(Welt* welt, float radius, const TVektor& positionMitHoehe, const TFarbe& farbe, float sekunden,
                 bool schatten);
}

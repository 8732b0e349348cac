// Strahl.h -- a straight beam of sprites: start cap, repeated middle piece, end cap.
#pragma once

#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"

class Quarn_ZeichenAtlas;

namespace Logik
{
class ZeichenDurchgang;

// Draws the three-frame sequence of that name (the graphics manager's default sequence when it has none) from
// start along vektor into the atlas's sprite list; the middle piece repeats at its own width times the width
// factor, which also scales the beam's height. Nothing for a sequence without exactly three frames, a vector
// shorter than 0.01 tiles, a null atlas or without a graphics manager.
void ZeichneStrahl(ZeichenDurchgang& durchgang, Quarn_ZeichenAtlas* atlas, const std::string& sequenz,
                   const TVektor& start, const TVektor& vektor, const TAlphaFarbe& farbe, float breitenFaktor);
}

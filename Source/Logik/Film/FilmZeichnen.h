// FilmZeichnen.h -- what the film elements share for drawing: their atlas sources and centred sprites.
#pragma once

#include <cstdint>
#include <memory>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"

class Quarn_ZeichenAtlas;
class Quarn_ZeichenKontext;

namespace Logik
{
// The graphics manager's colour atlas, whose graphic 0 is a plain block, held without ownership; null
// without a graphics manager.
std::shared_ptr<Quarn_ZeichenAtlas> FarbAtlas();

// Queues graphic id centred on the pixel position (the atlas's own pivot setting is left as it was).
void ZeichneZentriert(Quarn_ZeichenAtlas& atlas, uint32_t id, const TVektor& pixel, const TAlphaFarbe& farbe,
                      float breite, float hoehe, float winkel);
// Queues graphic 0 centred, as wide as the placement's x scale of the area's width and as tall as its aspect
// requires, and draws the atlas at once.
void ZeichneBildGrafik(Quarn_ZeichenAtlas& atlas, const TVektor& pixel, const TAlphaFarbe& farbe, float skalierungX,
                       float flaechenBreite, float winkel);
}

// Brand.h -- setting points, creatures and tiles on fire: weapons, projectiles, lights and creatures share these.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;
class WirkObjekt;
class Welt;

// A fire at a point: an area effect of fire damage (schaden per pulse every zeitAbstand within radius, for
// dauer, or for ever when 0) with flames, a crackling sound and a flickering light; the world owns it. Null
// without a world.
WirkObjekt* ErzeugeBrand(Welt* welt, BasisObjekt* verursacher, float schaden, const TVektor& punkt, float radius,
                         TZeit dauer, TZeit zeitAbstand);
// Only a target in a world with Objekt_KannBrennen: it is frightened in a random direction and carries a fire as
// a child.
void ZuendeObjektAn(BasisObjekt* verursacher, MonsterObjekt* ziel, float schaden, TZeit dauer, float radius,
                    TZeit zeitAbstand);
// Only a cell of the map holding a tile that can burn: a fire at a random point in the middle of the cell,
// unless one burns within sqrt(0.3) of it already (that one is returned). Null when the tile cannot burn.
WirkObjekt* ZuendeTileAn(Welt* welt, BasisObjekt* verursacher, uint32_t x, uint32_t y, TZeit dauer, float schaden,
                         float radius, TZeit zeitAbstand);
}

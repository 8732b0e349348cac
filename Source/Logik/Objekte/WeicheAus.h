// WeicheAus.h -- a creature's movement probes, for its own walk and for a way it is carried.
#pragma once

#include "Kern/TVektor.h"

namespace Logik
{
class MonsterObjekt;

// What MonsterObjekt::BewegeMitKollision does to the creature's Tempo, for a velocity `tempo` of the creature standing
// at `von`, over a step of `sekunden`: the part pointing into walls, other creatures and (unless ohneKarte) the map
// border taken out, with 10 % of it as an outward push. Moves nothing.
void WeicheAus(MonsterObjekt& m, const TVektor& von, TVektor& tempo, float sekunden, bool mitReaktion, bool ohneKarte);
}

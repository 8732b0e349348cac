// SchiesseStrahl.h -- the instant-hit shot of pistols, shotguns, SMGs and turrets, and the trail it leaves.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Waffen/SchusswegStil.h"
#include "Welt/Treffer.h"

namespace Logik
{
class BasisObjekt;
class Welt;

// Tests the segment from half a tile behind start to start + vektor against creatures and tiles (shots of the
// shooter's team and the object skipId pass), damages the first creature hit (kind Schuss, with blood, pushed
// along the shot) or the tiles hit (with 4 x schubs), starts the hit effect and lays the trail. The result's
// fraction is measured from the displaced start over |vektor|, so start + vektor x fraction lies half a tile
// beyond the hit; its object is null when nothing was hit or the creature is gone after its damage. A vector
// shorter than 0.01 tiles does nothing.
Treffer SchiesseStrahl(BasisObjekt* schuetze, const TVektor& start, const TVektor& vektor, float schaden, float schubs,
                       int32_t skipId, const SchusswegStil& stil);

// Short-lived particle pieces from start to ende, one per trail width of length (at least one, at most 1000),
// unrolling from the muzzle at 100 pieces per second and fading along the way. A piece whose particle
// definition is missing is left out.
void ErzeugeSchussweg(Welt* welt, const TVektor& start, const TVektor& ende, const SchusswegStil& stil);
}

// Treffer.h -- the result of a segment test against the tile map and the world's objects.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"

namespace Logik
{
class BasisObjekt;

struct Treffer
{
    // Where along the segment the hit lies, as a fraction of it; 1.0 is no hit. A tile hit found in the
    // last cell beyond the segment's end reports more than 1.
    float anteil = 1.0f;
    TVektor normale{0, 0, 0};
    // The map layer (4-7) of a hit tile; -1 when no tile was hit.
    int32_t ebene = -1;
    BasisObjekt* objekt = nullptr;
};
}

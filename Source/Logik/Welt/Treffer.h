// Treffer.h -- the answer of a segment test against tiles and creatures, and the kinds of segment test.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"

namespace Logik
{
class BasisObjekt;

struct Treffer
{
    // Below 1 a hit; 1 nothing. A tile lying beyond the segment's end can be reported above 1.
    float anteil = 1.0f;
    TVektor normale{0.0f, 0.0f, 0.0f};
    // The map layer (4..7) of a hit tile; -1 for creatures and for no hit.
    int32_t ebene = -1;
    BasisObjekt* objekt = nullptr;
};

// What a segment is tested for; each kind has an object flag and a tile flag that block it.
enum StreckenArt : int
{
    Bewegung = 0,
    Schuss = 1,
    SichtNurTiles = 2, // objects are not tested
    Sicht = 3,
    Explosion = 4,
};

// 0 for kinds nothing blocks.
uint32_t GetObjektFlagFuer(int art);
uint32_t GetTileFlagFuer(int art);
}

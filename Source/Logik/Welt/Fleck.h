// Fleck.h -- one decal placed on a map.
#pragma once

#include <cstdint>

#include "Kern/TAlphaFarbe.h"

namespace Logik
{
struct Fleck
{
    uint32_t sorte = 0;  // slot of the decal kinds
    uint32_t grafik = 0; // taken from the kind when loaded; not saved
    float px = 0.0f;     // centre, in tiles
    float py = 0.0f;
    float rot = 0.0f; // radians
    float br = 0.0f;  // drawn pixels at zoom 1; 0: the graphic's own size
    float ho = 0.0f;
    TAlphaFarbe farbe{1, 1, 1, 1};
    bool obendrauf = false; // drawn after all other decals
};
}

// WurmSegment.h -- what a creature hands in for one piece of a worm or tentacle body.
#pragma once

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"

namespace Logik
{
struct WurmSegment
{
    struct Ecke
    {
        TVektor position;    // tiles; z is carried but not drawn
        TAlphaFarbe farbe;   // used in the colour-like passes
        float relief = 0.0f; // the height written in relief passes
    };
    // In the quad's order: 0 and 1 along one edge, 2 and 3 along the opposite one (0 faces 2, 1 faces 3).
    Ecke ecken[4];
};
}

// Licht.h -- one light that an object contributes in the light-collection pass.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"

namespace Logik
{
struct Licht
{
    enum Art : int32_t
    {
        PUNKT = 0,
        PARALLEL = 1
    };

    int32_t art = PUNKT;
    // x, y in tiles and the height above the ground in tiles; (0, 0, 0) for a parallel light.
    TVektor position;
    TVektor richtung;
    // Red, green, blue.
    TVektor farbe;
    // Radius in tiles, inner and outer opening angle; pi for both means no cone.
    TVektor kegel;
    // Non-zero: the light casts dynamic shadows.
    int32_t schatten = 0;
    // Extent of the source in tiles along x, along y and radially: the softness of its shadows.
    TVektor ausdehnung;
};
}

// Partikel.h -- one living particle or smudge of a particle world.
#pragma once

#include <cstdint>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
// A value record in its world's store. It names its definition by the definition store's slot rather than by
// address: the store moves its definitions when it grows, and the world keeps a running effect's own copy of
// its definition alive for as long as particles name it. The world that holds a particle is the one it
// belongs to.
struct Partikel
{
    static constexpr uint32_t KeineDefinition = 0xFFFFFFFFu;

    uint32_t definitionId = KeineDefinition;
    // x, y in tiles; z is the rotation in radians.
    TVektor position{0.0f, 0.0f, 0.0f};
    int32_t bild = 0;
    // Tiles per second; z is the spin in radians per second.
    TVektor tempo{0.0f, 0.0f, 0.0f};
    // z is the angular acceleration.
    TVektor beschleunigung{0.0f, 0.0f, 0.0f};
    // x width, y height.
    TVektor groesse{0.0f, 0.0f, 0.0f};
    TVektor groesseRate{0.0f, 0.0f, 0.0f};
    TVektor startGroesse{0.0f, 0.0f, 0.0f};
    TAlphaFarbe farbe{0.0f, 0.0f, 0.0f, 0.0f};
    TAlphaFarbe farbRate{0.0f, 0.0f, 0.0f, 0.0f};
    TAlphaFarbe startFarbe{0.0f, 0.0f, 0.0f, 0.0f};
    TZeit alter;
    TZeit lebenszeit;
};
}

// ObjektFlags.h -- the flag bits of a world object: what collides with it, what it blocks, how it lives.
#pragma once

#include <cstdint>

namespace Logik
{
// Bit masks; scripts see the same enum under the same names.
enum ObjektFlags : uint32_t
{
    Objekt_IstLebendig = 1,
    Objekt_KollidiertMitSchuss = 2,
    Objekt_KollidiertMitWesen = 4,
    Objekt_BlockiertSicht = 8,
    Objekt_HaftetFackeln = 16,
    // Updated every frame wherever it is, never deactivated.
    Objekt_IstAllzeitAktiv = 32,
    Objekt_BlockiertExplosionen = 64,
    Objekt_KannBrennen = 128,
    Objekt_ZerstoerbarDurchMonster = 256,
};
}

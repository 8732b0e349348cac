// TileFlags.h -- the flag bits of a tile definition, each set by a child element of the same name.
#pragma once

#include <cstdint>

namespace Logik
{
enum TileFlags : uint32_t
{
    blockiertSicht = 0x1,
    blockiertLauf = 0x2, // the only flag the bounce angle looks at
    blockiertSchuss = 0x4,
    blockiertLicht = 0x8, // casts shadows in the relief pass
    blockiertSchmodder = 0x10,
    blockiertPraesenz = 0x20, // the pixel mask is completely solid
    zerstoerbar = 0x40,
    durchMonster = 0x80, // creatures pushing into the tile break it
    sammelbar = 0x100,
    blockiertExplosion = 0x200,
    schattenNurParallel = 0x400, // drawn only as a caster of parallel-light shadows
    kannBrennen = 0x800,
};
}

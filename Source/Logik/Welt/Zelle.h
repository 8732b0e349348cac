// Zelle.h -- one map cell: the tile indices of its eight layers.
#pragma once

#include <cstdint>

namespace Logik
{
// Layers 0-3 lie below the objects, 4-7 above them; only 4-7 collide. 0 is no tile.
struct Zelle
{
    uint32_t tile[8] = {};
};
static_assert(sizeof(Zelle) == 32);
}

// SkriptKartenBereich.h -- the scripts' block operations on the map: moving and copying a block with what is in it.
#pragma once

#include <cstdint>

namespace Logik
{
class Welt;

namespace SkriptKartenBereich
{
// Moves the block's tiles and decals by (dx, dy), then every parentless object in the closed block rectangle;
// one that leaves the block is destroyed. Particles and running effects in the block move too, and those that
// leave it end.
void Verschiebe(Welt& welt, uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, int32_t dx, int32_t dy);
// Copies the block's tiles and decals to the target and clones every parentless object in the block (with its
// direct children) to the same place in the target block; a named object's clone is named with a "k" appended.
void Kopiere(Welt& welt, uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, uint32_t zielX, uint32_t zielY);
}
}

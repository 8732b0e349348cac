// FleckenRechnung.h -- which of the map's decals a pass draws, as the decal pass's bill lets them.
#pragma once

#include <cstdint>
#include <vector>

class Quarn_ZeichenAtlas;

namespace Logik
{
class Karte;
class Welt;
class ZeichenDurchgang;

// The decals of the map a pass draws, in the order drawn (those on top last): each weighed by the size it is drawn at
// (the graphic's in that atlas where it has none of its own). Past the bound, those the world's scripts laid or changed
// are left out first, then the farthest, and the line names the level of that world (none: the one drawn now).
void ZuZeichnendeFlecken(const Karte& karte, const ZeichenDurchgang& durchgang, const Quarn_ZeichenAtlas* atlas,
                         std::vector<uint32_t>& ids, const Welt* welt = nullptr);
// A script laid the decal in that slot or changed it, or it left the slot. Only for the order of what is left out: a
// loaded decal is the level's like any other, and only its distance decides.
void MarkiereFleck(const Welt& welt, uint32_t id, bool vomSkript);
}

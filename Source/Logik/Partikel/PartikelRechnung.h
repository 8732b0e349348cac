// PartikelRechnung.h -- which particles a pass draws, as the particle pass's bill lets them.
#pragma once

#include <vector>

class Quarn_ZeichenAtlas;

namespace Logik
{
class PartikelWelt;
class ZeichenDurchgang;
struct Partikel;

// The particles of the pass's kind (colour or distortion) the pass draws: each weighed by the size it is drawn at now
// (a streak as long as its speed draws it; the graphic's own in that atlas where it has none). Past the bound, those of
// effects a script changed are left out first, then the farthest, and the line names the level.
void ZuZeichnendePartikel(PartikelWelt& welt, const ZeichenDurchgang& durchgang, const Quarn_ZeichenAtlas* atlas,
                          std::vector<const Partikel*>& aus);
}

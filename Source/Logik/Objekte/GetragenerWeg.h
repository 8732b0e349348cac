// GetragenerWeg.h -- where a moving platform takes what it carries: through the world, as the thing's own moves go.
#pragma once

#include <cstdint>
#include <optional>

#include "Kern/TVektor.h"

namespace Logik
{
class BasisObjekt;

// A platform moves what lies on it toward a place; the thing goes there the way its own moves go. The way is walked in
// steps no longer than half a creature's probe radius (a quarter tile at most): a creature takes each step as its walk
// does (sliding along walls and other creatures, keeping off the map's edge);
// a step that would end outside the map, or in a wall the thing did not stand in, ends the way before it. A place
// outside the map, or a way too long to walk, leaves the thing where it stands. A world without a map has neither edge
// nor walls.
namespace GetragenerWeg
{
// Farther in one tick, a thing stays where it stands: no platform of the game throws anything that far.
constexpr uint64_t MaxSchritte = 64;

// The steps of the way from where o stands to ziel (what walking it costs); 0 in a world without a map.
uint64_t Schritte(const BasisObjekt& o, const TVektor& ziel);
// Where o ends, carried toward ziel (its z taken as it is); nothing when it stays where it stands.
std::optional<TVektor> Ziel(BasisObjekt& o, const TVektor& ziel);
}
}

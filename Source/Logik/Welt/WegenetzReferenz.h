// WegenetzReferenz.h -- the path query written plainly, one rule after the other, as the measure the tests hold
// the fast search (WegenetzSuche.cpp) to: the same answers bit for bit, without any of its tricks. The game does
// not call it.
#pragma once

#include <cstdint>
#include <vector>

#include "Kern/TVektor.h"
#include "Objekte/Weg.h"

namespace Logik
{
class Wegenetz;

namespace WegenetzReferenz
{
// A region's record in the search, in cells. A region the search did not reach keeps cost 1e20 and parent -1.
struct Knoten
{
    float kosten = 1e20f;
    float x = 0.0f, y = 0.0f; // where the search entered the region
    int32_t vater = -1;
};

struct Antwort
{
    Weg weg;
    // Whether a search ran: a near goal in free sight is answered without one.
    bool gesucht = false;
    // The region the way leads to (-1 when none) and every region slot's record as the search left it.
    int32_t besteRegion = -1;
    std::vector<Knoten> knoten;
};

// Whether a circle of the radius (tiles) can move from a to b; every cell of the bounding rectangle is tested.
bool IstLinieFrei(const Wegenetz& netz, float radius, const TVektor& a, const TVektor& b, bool durchbrechen);

// The answer Wegenetz::FindeWeg has to give.
Antwort FindeWeg(const Wegenetz& netz, const TVektor& start, const TVektor& ziel, float radius, bool durchbrechen);
}
}

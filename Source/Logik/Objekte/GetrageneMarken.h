// GetrageneMarken.h -- what the moving platforms of one world have carried in its current tick.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
class BasisObjekt;

// Shared by every platform of the world, so that overlapping platforms move a thing only once per tick.
struct GetrageneMarken
{
    // What the platforms of one tick may look at together: objects, cells, particles. Every platform of the
    // game looks at a few dozen; a level that hangs a thousand large platforms on a walking creature over
    // thousands of objects would look at millions a frame. What lies beyond stands still for that tick.
    static constexpr uint64_t PruefungenJeTick = uint64_t(1) << 17;

    // An object a platform carries: moved by d, or turned about the pivot p by delta.
    struct Fahrt
    {
        BasisObjekt* objekt;
        int id;
        bool drehen;
        TVektor d;
        float delta;
    };

    TZeit zeit{-1};
    // Each object by the platform that carried it first in this tick, the only one that carries it on in the tick: a
    // platform that drives and steers moves and turns what it carries, another that rides on it leaves that alone.
    std::map<int, const void*> objekte;
    std::set<int> partikel, flecken, effekte;
    uint64_t rest = PruefungenJeTick;
    // Said once for the world.
    bool gemeldet = false;
    // While the platforms' objects are carried: what a carried object's own platforms carry waits in line
    // instead of nesting, and the root whose move set it off is carried by none of them.
    bool imGang = false;
    const BasisObjekt* ausloeser = nullptr;
    std::vector<Fahrt> offen;

    // Empties the marks when the clock has moved on since they were last used.
    void FuerTick(TZeit jetzt)
    {
        if (zeit == jetzt)
            return;
        zeit = jetzt;
        objekte.clear();
        partikel.clear();
        flecken.clear();
        effekte.clear();
        rest = PruefungenJeTick;
    }
};
}

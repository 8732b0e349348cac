// GetrageneMarken.h -- what the moving platforms of one world have carried in its current tick.
#pragma once

#include <set>

#include "Kern/TZeit.h"

namespace Logik
{
// Shared by every platform of the world, so that overlapping platforms move a thing only once per tick.
struct GetrageneMarken
{
    TZeit zeit{-1};
    std::set<int> objekte, partikel, flecken, effekte;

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
    }
};
}

// WegenetzTestKarte.h -- the 256 x 256-tile map with scattered walls on which path searches are measured and
// their answers held fixed, and the free points on it.
#pragma once

#include <algorithm>
#include <memory>

#include "Kern/Zufall.h"
#include "Welt/Welt.h"

namespace WegenetzTestKarte
{
constexpr uint32_t Seite = 256;

// Tile 1 blocks all four quadrants. About one tile in six is a wall, plus short wall strips, so that searches
// have to go round obstacles of several sizes. The game's random source makes the same map in every run.
inline std::unique_ptr<Logik::Welt> BaueWelt()
{
    auto welt = std::make_unique<Logik::Welt>();
    welt->karte.SetGroesse(Seite, Seite);
    SetzeZufallsZustand(1);
    for (uint32_t y = 0; y < Seite; ++y)
        for (uint32_t x = 0; x < Seite; ++x)
            if (Zufall() % 6 == 0)
                welt->karte.GetZelle(x, y).tile[4] = 1;
    for (int i = 0; i < 400; ++i)
    {
        const uint32_t x = Zufall() % Seite, y = Zufall() % Seite, laenge = 3 + Zufall() % 10;
        const bool waagrecht = Zufall() % 2 == 0;
        for (uint32_t k = 0; k < laenge; ++k)
        {
            const uint32_t tx = waagrecht ? std::min(x + k, Seite - 1) : x,
                           ty = waagrecht ? y : std::min(y + k, Seite - 1);
            welt->karte.GetZelle(tx, ty).tile[4] = 1;
        }
    }
    welt->wegenetz.quadrantCodes = {0u, 0x55u};
    welt->wegenetz.Initialisiere(*welt);
    return welt;
}

// The middle of a random tile with no wall, from the game's random source.
inline TVektor FreierPunkt(const Logik::Welt& welt)
{
    for (;;)
    {
        const uint32_t x = Zufall() % Seite, y = Zufall() % Seite;
        if (welt.karte.GetZelle(x, y).tile[4] == 0)
            return TVektor(float(x) + 0.5f, float(y) + 0.5f, 0.0f);
    }
}
}

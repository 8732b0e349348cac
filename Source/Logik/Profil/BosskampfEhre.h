// BosskampfEhre.h -- the boss-fight honour tracker of one world and its saved record 'EHRE'.
#pragma once

#include <array>
#include <cstdint>

#include "Kern/TZeit.h"

class TSpeicher;

namespace Logik
{
struct BosskampfEhre
{
    static constexpr uint32_t Version = 256;
    static constexpr uint32_t Gesunken = 0xFFFFFFFFu;

    bool aktiv = false;
    // The world time at which the fight started.
    TZeit start;
    // Per weapon of player 1: the ammunition at the start, raised whenever it rises; Gesunken once it fell.
    std::array<uint32_t, 7> munitionsMarke{};

    void Speichere(TSpeicher& speicher) const;
    // Reads into a copy first: a broken record leaves the tracker as it was.
    void Lade(TSpeicher& speicher);
};
}

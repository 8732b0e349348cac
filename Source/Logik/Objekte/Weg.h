// Weg.h -- the path a creature follows, as the world's path search gave it, and its record 'WEG '.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Kern/TVektor.h"

class TSpeicher;

namespace Logik
{
class Weg
{
public:
    static constexpr uint32_t Version = 256;
    enum Zustand : uint32_t
    {
        BRAUCHBAR = 2,
        KEIN_WEG = 3,
    };

    Weg() = default;
    Weg(Weg&& quelle) noexcept { *this = std::move(quelle); }
    // Takes state and points over and leaves the source empty.
    Weg& operator=(Weg&& quelle) noexcept;

    bool IstGueltig() const { return zustand == BRAUCHBAR && !punkte.empty(); }

    // The state becomes BRAUCHBAR with at least one point, else KEIN_WEG. A broken record is logged and
    // thrown and leaves the path as it was.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    uint32_t zustand = 0;
    // In tiles.
    std::vector<TVektor> punkte;
};
}

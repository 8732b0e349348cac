// Weg.h -- the path a creature follows, as the world's path search gave it, and its record 'WEG '.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Kern/TVektor.h"

class TSpeicher;

namespace Logik
{
// Way points from the goal end towards the start, the start itself left out.
class Weg
{
public:
    static constexpr uint32_t Version = 256;
    // States: a usable path, and none found; other values as the path search leaves them.
    static constexpr uint32_t Gefunden = 2;
    static constexpr uint32_t KeinWeg = 3;

    Weg() = default;
    Weg(const Weg&) = default;
    Weg& operator=(const Weg&) = default;
    Weg(Weg&& quelle) noexcept { *this = std::move(quelle); }
    // Takes state and points over and leaves the source empty.
    Weg& operator=(Weg&& quelle) noexcept;

    bool IstGueltig() const { return zustand == Gefunden && !punkte.empty(); }

    // The state becomes Gefunden with at least one point, else KeinWeg. A broken record is logged and thrown
    // and leaves the path as it was.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    uint32_t zustand = 0;
    // In tiles.
    std::vector<TVektor> punkte;
};
}

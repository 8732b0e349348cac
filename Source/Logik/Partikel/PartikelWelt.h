// PartikelWelt.h -- the particle state of one world: running effects, particles and the smudge ring.
#pragma once

#include <cstdint>

class Quarn_Zeit;
class TSpeicher;

namespace Logik
{
class Welt;

// Holds no particles until the effects module fills it in; its saved state 'PRTW' is already part of the
// world's, and a record written by a newer build is skipped whole.
class PartikelWelt
{
public:
    static constexpr uint32_t Version = 256;

    PartikelWelt(Welt* welt, Quarn_Zeit& uhr) : welt(welt), uhr(uhr) {}

    void Bewege();

    void SpeichereZustand(TSpeicher& speicher) const;
    void LadeZustand(TSpeicher& speicher);

private:
    Welt* welt;
    Quarn_Zeit& uhr;
};
}

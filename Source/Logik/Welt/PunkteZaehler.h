// PunkteZaehler.h -- a player's score with kill combos, multiplier, recent additions and kill series.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "Kern/TZeit.h"

class TEigenschaften;
class TSpeicher;

namespace Logik
{
class Welt;

// The counter's state without its clock; the HUD keeps one of its own and the world hands out copies.
struct Punktestand
{
    static constexpr uint32_t MaxLetzte = 3;

    int32_t punkte = 0;
    int32_t abschuesse = 0;
    // Oldest first.
    std::array<int32_t, MaxLetzte> letztePunkte{};
    uint32_t anzahlLetzte = 0;
    TZeit letzteAenderung;
    // Points gained, multiplied, during the running combo.
    int32_t kombiWert = 0;
    int32_t kombiAnzahl = 0;
    int32_t multiplikator = 1;
    TZeit kombiEnde;
    // Kills since player 1 last took damage; the player's damage handling resets it and letzterSchaden.
    float serie = 0.0f;
    TZeit letzterSchaden;
};

class PunkteZaehler : public Punktestand
{
public:
    static constexpr uint32_t Version = 258;

    void AddPunkte(int32_t punkte, bool abschuss);
    // The world time of this frame; a combo whose end has come is closed.
    void SetZeit(TZeit neu);

    // The segment 'PUZA' at the buffer position. A broken segment is reported and thrown, and the counter
    // keeps its state.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    const Punktestand& GetStand() const { return *this; }

    TZeit jetzt;
};

// The property tree of the film module of a world, where a level's statistics ("lvl.maxkombo") live. Set by
// the film module once it exists; without it the highest combo is not recorded.
extern std::function<TEigenschaften*(Welt&)> gFilmVariablen;
}

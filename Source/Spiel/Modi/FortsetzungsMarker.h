// FortsetzungsMarker.h -- after a pause or a loaded save game: the world stands still for 2 s while rings mark the
// players and the creatures that matter, then speeds up to full within 2 s.
#pragma once

#include <cstdint>
#include <vector>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
class Welt;
class ZeichenDurchgang;
}

namespace Spiel
{
// One member of every game mode, driven by it: Starte, then Bewege and Zeichne every frame. Its times are the
// engine clock's. It never owns the world; the mode stops it (or starts it anew) before the world goes.
class FortsetzungsMarker
{
public:
    struct Eintrag
    {
        TVektor position;
        TZeit start;
        float r = 0.0f, g = 0.0f, b = 0.0f;
        // Tiles: 1.5 times the creature's radius.
        float groesse = 0.0f;
    };
    static constexpr float Stillstand = 2.0f, Anlauf = 2.0f, MarkerDauer = 2.0f;

    // Looks the graphic "kreisel" up in the graphics manager.
    FortsetzungsMarker();

    // Holds the world still and marks its creatures: with spielerFarben every creature that counts for the
    // markers, players in their colours and the rest dark red; otherwise friends of player 1 and the hostile
    // creatures that are aggressive (all of them aggressive ones without a player 1).
    void Starte(Logik::Welt* welt, bool spielerFarben);
    // Stops at once; the world's speed stays as it is.
    void Stoppe();
    // Lets the world run again: its pause ends with the standstill (unless a global film holds it) and its speed
    // rises to 1.
    void Bewege();
    // clamp((now - start - 2 s) / 2 s, 0, 1).
    float GetZeitFaktor() const;
    void Zeichne(Logik::ZeichenDurchgang& durchgang);

    // Read by the modes and tests.
    bool aktiv = false;
    uint32_t spielerFarben = 0;
    Logik::Welt* welt = nullptr;
    TZeit startZeit;
    std::vector<Eintrag> eintraege;
    uint32_t grafik = 0;
};
}

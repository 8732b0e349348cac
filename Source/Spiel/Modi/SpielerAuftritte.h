// SpielerAuftritte.h -- players waiting to (re)appear in the multiplayer modes: a spawn circle in their colour
// after 3 s, the character after 5.5 s.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
class MehrspielerKamera;
class SpielerObjekt;
class Welt;
}

namespace Spiel
{
class SpielerAuftritte
{
public:
    struct Auftritt
    {
        TZeit erscheint;
        TVektor position;
        uint32_t spieler = 0;
        TZeit kreisel;
    };

    // At a random one of the points; false (nothing planned) without points.
    bool Plane(const Logik::Welt& welt, uint32_t spieler, const std::vector<TVektor>& punkte);
    // The circles whose time has come, then the players whose time has come: each is made at his place with a
    // random facing, his own team and his colour, handed to `ausruesten`, and greeted by a pressure wave.
    void Bewege(Logik::Welt& welt, const std::function<void(Logik::SpielerObjekt&)>& ausruesten);
    void RahmeEin(Logik::MehrspielerKamera& kamera) const;

    std::vector<Auftritt> liste;
};

// Makes the weapon of the slot present; a newly given one is selected unless the player holds the fire action.
// Then adds the rounds, never above 9999.
void GibWaffeMitMuni(Logik::SpielerObjekt& spieler, unsigned slot, uint32_t muni);
}

// DeathMatchPauseMenu.h -- the deathmatch mode's pause page, which is its result page once the match is over: the
// players ranked by kills and deaths, continue or play again, another map, or leave to the start page.
#pragma once

#include <array>
#include <vector>

#include "Menus/RundenPauseMenu.h"

namespace Spiel
{
class DeathMatchModus;

class DeathMatchPauseMenu : public RundenPauseMenu<DeathMatchModus>
{
public:
    // With Weiter and Nochmal (the same map again): the next map of the list, or a random one.
    static constexpr unsigned AndereKarte = 2;

    struct Platz
    {
        int spieler;
        uint32_t kills, tode;
    };

    DeathMatchPauseMenu(DeathMatchModus* modus, bool rundeVorbei);

    // Most kills first, then fewest deaths; ties in player order.
    static std::vector<Platz> Rangfolge(const DeathMatchModus& modus);

private:
    bool Starte(unsigned art) override;
    BasisMenu* NeueStartseite() const override;
};
}

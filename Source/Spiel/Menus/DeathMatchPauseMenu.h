// DeathMatchPauseMenu.h -- the deathmatch mode's pause page, which is its result page once the match is over: the
// players ranked by kills and deaths, continue or play again, another map, or leave to the start page.
#pragma once

#include <array>
#include <vector>

#include "Menus/BasisMenu.h"

namespace Spiel
{
class DeathMatchModus;

class DeathMatchPauseMenu : public BasisMenu
{
public:
    static constexpr unsigned Weiter = 0;
    static constexpr unsigned Nochmal = 1;
    static constexpr unsigned AndereKarte = 2;

    struct Platz
    {
        int spieler;
        uint32_t kills, tode;
    };

    // The mode is not owned; the page uses it only while it is built and in its buttons.
    DeathMatchPauseMenu(DeathMatchModus* modus, bool rundeVorbei);

    // art: Weiter, Nochmal (the same map again) or AndereKarte (the next map of the list, or a random one).
    void SpielWeiter(unsigned art);
    // The start page with the mode's settings; the mode ends at once.
    void ZurueckZumStart();

    // Most kills first, then fewest deaths; ties in player order.
    static std::vector<Platz> Rangfolge(const DeathMatchModus& modus);

    DeathMatchModus* modus;

private:
    void ZumStart();
};
}

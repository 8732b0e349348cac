// FussballPauseMenu.h -- the football mode's pause page, which is its result page once the match is over: the
// score, the winner after the end, the players ranked by their side's goals in their colours; continue or play
// again, the football start page, or the main menu.
#pragma once

#include <cstdint>
#include <vector>

#include "Menus/RundenPauseMenu.h"

namespace Spiel
{
class MultiFussballModus;

class FussballPauseMenu : public RundenPauseMenu<MultiFussballModus>
{
public:
    struct Platz
    {
        int spieler;
        int32_t seite;
        uint32_t tore;
    };

    FussballPauseMenu(MultiFussballModus* modus, bool rundeVorbei);

    // The main menu; the mode ends at once.
    void ZumHauptmenu();

    // Most goals of the player's side first; ties in player order.
    static std::vector<Platz> Rangfolge(const MultiFussballModus& modus);

private:
    bool Starte(unsigned art) override;
    BasisMenu* NeueStartseite() const override;
};
}

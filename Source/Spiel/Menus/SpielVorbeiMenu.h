// SpielVorbeiMenu.h -- the page after player 1's death in the story: a tip, and the ways to go on.
#pragma once

#include "Menus/BasisMenu.h"

namespace Spiel
{
class KampagneModus;

// Loads the newest save game at once (disabled while there is none), opens the load page (whose back returns
// here), or ends the campaign for the main menu. The five tips take turns over every game over of a run.
class SpielVorbeiMenu : public BasisMenu
{
public:
    static constexpr unsigned AnzahlTipps = 5;

    explicit SpielVorbeiMenu(KampagneModus* modus);

    void AutoLaden();
    void ManuellLaden();
    void Hauptmenu();

    // The tip the next page shows; tests start a run afresh with 0.
    static unsigned tippNummer;

    KampagneModus* modus;
    Gui::Button* autoLadenKnopf = nullptr;
};
}

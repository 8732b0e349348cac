// LadenMenu.h -- loading a story save game, from the pause page, the game-over page or the main menu.
#pragma once

#include "Menus/SpielstandListenMenu.h"

namespace Spiel
{
class SpielModus;

// Back returns to the kind of page the load page came from. A load from the main menu makes a new campaign and
// hands it to the application when the save game could be read, else shows the main menu again; a load from a
// running campaign loads into it (a save game that cannot be read leaves the level running).
class LadenMenu : public SpielstandListenMenu
{
public:
    enum Herkunft : unsigned
    {
        AusPause = 0,
        AusSpielVorbei = 1,
        AusHauptmenu = 2,
    };

    // modus: the running mode (used only when it is a campaign), or null.
    LadenMenu(SpielModus* modus, unsigned herkunft);

    void Laden();
    void LadeSpielstand(size_t index);
    void Zurueck();

    KampagneModus* modus;
    unsigned herkunft;
    Gui::Button* ladenKnopf = nullptr;

protected:
    void ZeilenKnoepfe(bool an) override;
    void Doppelklick(int zeile) override;
};
}

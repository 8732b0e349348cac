// SpeichernMenu.h -- saving the paused story campaign under a name of the player's choice.
#pragma once

#include "GuiEingabeZeile.h"
#include "Menus/SpielstandListenMenu.h"

namespace Spiel
{
// Opened by the pause page only, always with its campaign. Saving over an existing name and deleting ask first;
// a save closes the page and the game goes on; back returns to a new pause page.
class SpeichernMenu : public SpielstandListenMenu
{
public:
    explicit SpeichernMenu(KampagneModus& modus);

    // Save button, Enter in the name line and double click on a row.
    void Speichern();
    void SchreibeSpielstand(bool ja);
    void Zurueck();

    KampagneModus* modus;
    Gui::EingabeZeile* namensZeile = nullptr;

protected:
    void ZeilenKnoepfe(bool an) override;
    void Doppelklick(int zeile) override;
};
}

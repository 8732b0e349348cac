// SpielstandFehlerMenu.h -- the page shown when "Continue story" meets a newest save game that cannot be loaded.
#pragma once

#include <string>
#include <vector>

#include "Menus/BasisMenu.h"

namespace Spiel
{
struct SpielstandZeile;

// Names the save game that was refused, and every newer one that fails as well, and offers the newest of the others
// that loads, or says that none does.
// Continuing makes a new campaign from the offered save game; the other button leads to the main menu.
class SpielstandFehlerMenu : public BasisMenu
{
public:
    // kaputte: the refused save games, newest first (at least one); angebot: the one offered, null when none loads.
    SpielstandFehlerMenu(const std::vector<SpielstandZeile>& kaputte, const SpielstandZeile* angebot);

    // The page for the newest save game of the current profile, which could not be loaded, with the newest of the
    // others that loads (each is read to find out); the main menu when the profile has no save game at all.
    static BasisMenu* FuerNeuesten();

    void Weiter();
    void Hauptmenu();

    // The name of the offered save game in the profile's storage; empty when none is offered.
    std::string angebot;
    Gui::Text* meldung = nullptr;
    // Null when nothing is offered.
    Gui::Button* weiterKnopf = nullptr;

private:
    // The same for the save game after `nach` in the newest-first order.
    static BasisMenu* Nach(const std::string& nach);
};
}

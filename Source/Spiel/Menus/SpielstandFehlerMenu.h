// SpielstandFehlerMenu.h -- the page shown when "Continue story" or F9 meets a newest save game that cannot be loaded.
#pragma once

#include <string>
#include <vector>

#include "Menus/BasisMenu.h"

namespace Spiel
{
class KampagneModus;
struct SpielstandZeile;

// Names the save game that was refused, and every newer one that fails as well, and offers the newest of the others
// that loads, or says that none does.
// From the main menu, continuing makes a new campaign from the offered save game and the other button leads to the
// main menu. Over a running level (F9), continuing loads the offered save game into that level's campaign, and the
// other button goes back to the level as it was.
class SpielstandFehlerMenu : public BasisMenu
{
public:
    // kaputte: the refused save games, newest first (at least one); angebot: the one offered, null when none loads;
    // imSpiel: the campaign of the running level, null from the main menu.
    SpielstandFehlerMenu(const std::vector<SpielstandZeile>& kaputte, const SpielstandZeile* angebot,
                         KampagneModus* imSpiel = nullptr);

    // The page for the newest save game of the current profile, which could not be loaded, with the newest of the
    // others that loads (each is read to find out); when the profile has no save game at all, the main menu, or
    // over a running level nothing (null).
    static BasisMenu* FuerNeuesten(KampagneModus* imSpiel = nullptr);

    void Weiter();
    void Hauptmenu();
    // Over a running level: the page closes, the level goes on.
    void ZurueckInsSpiel();

    // The name of the offered save game in the profile's storage; empty when none is offered.
    std::string angebot;
    Gui::Text* meldung = nullptr;
    // Null when nothing is offered.
    Gui::Button* weiterKnopf = nullptr;

private:
    // The same for the save game after `nach` in the newest-first order.
    static BasisMenu* Nach(const std::string& nach, KampagneModus* imSpiel);

    KampagneModus* modus = nullptr;
};
}

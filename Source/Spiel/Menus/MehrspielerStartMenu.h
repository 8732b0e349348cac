// MehrspielerStartMenu.h -- the hub of local multiplayer: two to four players test their controls in a small
// running level and choose deathmatch, cooperative survival or football.
#pragma once

#include "Menus/BasisMenu.h"

namespace Spiel
{
class WeltAnzeigeKomponente;

// The preview runs "multitest.lvl" of the data folder with a character per active player, and the light "l1" ..
// "l4" of each at radius 6. A level that cannot be read is logged and the page goes on without a preview.
class MehrspielerStartMenu : public BasisMenu
{
public:
    MehrspielerStartMenu();

    // Sets the active players in the controls (2 to 4) and adds or removes the preview's characters.
    void SetSpielerAnzahl(unsigned anzahl);
    // Shows the description of mode button 0..4 (deathmatch, survival, football, options, back) when it gains the
    // focus.
    void ZeigeBeschreibung(unsigned index, bool fokussiert);
    void OeffneDeathMatch();
    void OeffneSurvival();
    void OeffneFussball();
    void OeffneOptionen();
    void Zurueck();

    Gui::Text* beschreibung = nullptr;
    WeltAnzeigeKomponente* vorschau = nullptr;
    unsigned spielerAnzahl = 0;
};
}

// KampagneMenuTestHilfe.h -- the campaign's pages over the menu fixture: a story level written into a data folder
// of its own, a running campaign mode handed to the owner, the script engine and graphics manager the level needs,
// recorded sounds, and save games written as the campaign writes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Inhalte/GrafikVerwaltung.h"
#include "MenuTestHilfe.h"
#include "Modi/KampagneModus.h"
#include "Modi/SpielDienste.h"
#include "Objekte/SpielerObjekt.h"
#include "Speicher/TSpeicher.h"
#include "TestOrdner.h"
#include "Welt/Welt.h"

class KampagneMenuTest : public MenuTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Level 0 of a 20 x 12 map with player 1 at (5, 5) carrying the pistol and the shotgun.
    void SchreibeLevel();
    // A campaign on level 0, handed to the owner as the story-start page hands it; player 1 of its world.
    Spiel::KampagneModus& StarteKampagne();
    Logik::SpielerObjekt* Spieler() { return Kampagne()->Spieler1(); }
    Spiel::KampagneModus* Kampagne() { return dynamic_cast<Spiel::KampagneModus*>(besitzer->modus); }
    // Saves the running campaign under the name as the save page does, and waits for the write.
    void Speichere(const std::string& name);
    // A save-game file of that content, packed as the profile packs it.
    void SchreibeSpielstand(const std::string& name, TSpeicher inhalt);
    bool HatSpielstand(const std::string& name) const;
    // The folder the pictures of the pages are read from while a test needs them.
    void NimmMenuBilder();

    TestOrdner levelOrdner;
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
    std::vector<std::string> klaenge;

private:
    std::string menuDaten;
    Spiel::SpielDienste vorherSpiel;
};

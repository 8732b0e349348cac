// ModusSeitenTestHilfe.h -- the arcade and multiplayer pages over the campaign pages' fixture: "surv_", "dm_" and
// "multitest.lvl" maps written into its data folder, a leaderboard service that answers when the test lets it,
// and the modes handed to the owner as the start pages hand them.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../Modi/ModiTestHilfe.h"
#include "KampagneMenuTestHilfe.h"

// A 20 x 12 map with four players and four "spawn" objects, under its file name in the folder.
void SchreibeModusKarte(const std::filesystem::path& ordner, const std::string& datei);
// The multiplayer preview level: 12 x 12 with the lights "l1" to "l4" at radius 3, and "l5", which is no light.
void SchreibeMultitest(const std::filesystem::path& ordner);

class ModusSeitenTest : public KampagneMenuTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The maps above in the data folder.
    void SchreibeKarte(const std::string& datei) { SchreibeModusKarte(levelOrdner.pfad, datei); }
    void SchreibeMultitest() { ::SchreibeMultitest(levelOrdner.pfad); }
    // The level files of the prefix in the order the pages and modes count them.
    static std::vector<std::string> Karten(const std::string& praefix);
    template <class Seite> Seite* Oben() { return dynamic_cast<Seite*>(Oberste()); }
    std::vector<std::string> Beschriftungen(Gui::Basis& seite);
    // The texts of the plain text elements, in tree order.
    std::vector<std::string> Texte(Gui::Basis& seite);
    // Closes every page and lets them go.
    void RaeumeAuf();

    // The leaderboard service: each fetch is recorded and waits until `freigabe` is set (or at once when it is).
    struct Bestenliste
    {
        std::mutex sperre;
        std::condition_variable signal;
        bool freigabe = true;
        std::vector<std::string> abrufe;
        std::vector<Spiel::BestenlistenEintrag> antwort;
    };
    void GibFrei();
    std::shared_ptr<Bestenliste> bestenliste = std::make_shared<Bestenliste>();
};

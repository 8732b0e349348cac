// LevelAbschlussDialog.h -- the page after a finished story level: its statistics, record and leaderboard.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "GuiTabelle.h"
#include "Menus/BasisMenu.h"
#include "Menus/MenuDienste.h"

namespace Logik
{
class Welt;
}

namespace Spiel
{
class KampagneModus;

// Built by the campaign with the game clock paused. Stores a new points record of the level in the profile,
// uploads the points and fetches the leaderboard in the background (polled on the engine clock), and offers
// retry, the main menu and continue; each acts at once.
class LevelAbschlussDialog : public BasisMenu
{
public:
    LevelAbschlussDialog(KampagneModus* modus, Logik::Welt* welt);
    // Stops a pending poll and waits for a task still running.
    ~LevelAbschlussDialog() override;

    void Nochmal();
    void Weiter();
    // Ends the campaign and shows the main menu.
    void Hauptmenu();
    void PruefeBestenliste();
    // The leaderboard rows for entries as delivered: a gap row between runs of ranks that do not follow on.
    void ZeigeBestenliste(const std::vector<BestenlistenEintrag>& eintraege);

    // The level's short id from its name: without a leading "TXT_", in lower case, cut before "_name".
    static std::string LevelSchluessel(const std::string& levelName);
    // The translated level name without a leading "(1.2)" number and the blanks after it.
    static std::string AnzeigeName(const std::string& levelName);

    // Both null once the page has ended the campaign.
    KampagneModus* modus;
    Logik::Welt* welt;
    Gui::Button* nochmalKnopf = nullptr;
    Gui::Button* hauptmenuKnopf = nullptr;
    Gui::Button* weiterKnopf = nullptr;
    Gui::Tabelle* tabelle = nullptr;
    // The value texts of the statistics column, top to bottom.
    std::vector<Gui::Text*> werte;
    // The record shown: the one stored before this play (0: none, shown as "-"); points that beat it are stored.
    unsigned rekord = 0;
    // The upload and fetch in the background; taken (no longer valid) once the poll has shown its result.
    std::future<std::vector<BestenlistenEintrag>> bestenliste;

private:
    Gui::Text* Zeile(Gui::Seite* spalte, const std::string& beschriftung, const std::string& wert, bool grau = true);
    int pruefTimer = -1;
};
}

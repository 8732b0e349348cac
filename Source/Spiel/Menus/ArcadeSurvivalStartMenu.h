// ArcadeSurvivalStartMenu.h -- the arcade survival start page: one of the "surv_" maps with its picture, its
// description and its online leaderboard, and the start of the mode on it.
#pragma once

#include <string>
#include <vector>

#include "GuiAuswahl.h"
#include "GuiBild.h"
#include "GuiStapel.h"
#include "GuiTabelle.h"
#include "Menus/BasisMenu.h"
#include "Menus/BestenlistenTabelle.h"

namespace Spiel
{
// Opening the page ends a running mode a moment later (the arcade run that led here). The last chosen map is
// kept in the profile as "arc.surv.karte"; the mode is made in the destructor, after the fade.
class ArcadeSurvivalStartMenu : public BasisMenu
{
public:
    static constexpr unsigned Eintraege = 20;

    struct KartenEintrag
    {
        // The file name without ".lvl".
        std::string name;
        Gui::Seite* seite = nullptr;
        Gui::Bild* bild = nullptr;
        Gui::Tabelle* tabelle = nullptr;
        BestenlistenAufgabe bestenliste;
        int pruefTimer = -1;
    };

    ArcadeSurvivalStartMenu();
    // Stops the polls, saves the profile, starts the mode when asked, and waits for fetches still running.
    ~ArcadeSurvivalStartMenu() override;

    // Shows the map's page, remembers it and fetches its leaderboard unless a fetch runs. Indices past the last
    // map are taken as the last; nothing happens without maps.
    void KarteAusgewaehlt(unsigned index);
    // The timed poll of a map's fetch: its rows once the result is there.
    void PruefeBestenliste(unsigned index);
    void Starte();
    void Zurueck();

    Gui::Auswahl* kartenAuswahl = nullptr;
    Gui::Stapel* kartenStapel = nullptr;
    Gui::Button* startKnopf = nullptr;
    std::vector<KartenEintrag> karten;
    bool starten = false;

private:
    bool inAuswahl = false;
    int modusTimer = -1;
};
}

// MultiSurvivalStartMenu.h -- starting cooperative survival for two to four players on a "surv_" map or a random
// one; the mode starts after the fade.
#pragma once

#include "GuiAuswahl.h"
#include "Menus/BasisMenu.h"
#include "Modi/MultiSurvivalModus.h"

namespace Spiel
{
// Opening the page ends a running mode a moment later (the game it came from). Without a "surv_" level the start
// button is disabled.
class MultiSurvivalStartMenu : public BasisMenu
{
public:
    explicit MultiSurvivalStartMenu(const MultiSurvivalEinstellungen& einstellungen);
    ~MultiSurvivalStartMenu() override;

    void Starte();
    void Zurueck();

    bool starten = false;
    MultiSurvivalEinstellungen einstellungen;
    Gui::Auswahl* kartenAuswahl = nullptr;
    Gui::Button* startKnopf = nullptr;

private:
    int modusTimer = -1;
};
}

// FussballStartMenu.h -- setting up a local football match on "fussball.lvl": how it is played, start and back;
// the mode starts after the fade.
#pragma once

#include "Menus/BasisMenu.h"
#include "Modi/MultiFussballModus.h"

namespace Spiel
{
// The record it is given names the players; the page adds the level. The goals and the middle strip come from the
// level's markers (see MultiFussballModus).
class FussballStartMenu : public BasisMenu
{
public:
    static constexpr const char* LevelDatei = "fussball.lvl";

    explicit FussballStartMenu(const FussballEinstellungen& einstellungen);
    ~FussballStartMenu() override;

    void Starte();
    void Zurueck();

    bool starten = false;
    FussballEinstellungen einstellungen;
};
}

// FussballStartMenu.h -- setting up a local football match on "fussball.lvl": how it is played, the match time and
// the goals to win, start and back; the mode starts after the fade.
#pragma once

#include <array>
#include <cstdint>

#include "GuiAuswahl.h"
#include "Menus/BasisMenu.h"
#include "Modi/MultiFussballModus.h"

namespace Spiel
{
// Shows the record it is given (the players from the multiplayer page, or the last match's settings from the
// football pause page) and reads its widgets only when it is destroyed after a start; the page adds the level.
// The goals and the middle strip come from the level's markers (see MultiFussballModus).
class FussballStartMenu : public BasisMenu
{
public:
    static constexpr const char* LevelDatei = "fussball.lvl";
    // The goal limit's options.
    static constexpr std::array<uint32_t, 5> Tore{0, 1, 3, 5, 10};

    explicit FussballStartMenu(const FussballEinstellungen& einstellungen);
    ~FussballStartMenu() override;

    void Starte();
    void Zurueck();
    // The record as the widgets show it now.
    FussballEinstellungen LiesEinstellungen() const;

    bool starten = false;
    FussballEinstellungen einstellungen;
    Gui::Auswahl* spielzeitAuswahl = nullptr;
    Gui::Auswahl* torAuswahl = nullptr;
};
}

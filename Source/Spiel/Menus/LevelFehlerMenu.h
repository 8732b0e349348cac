// LevelFehlerMenu.h -- the page shown when a story level is there but cannot be read.
#pragma once

#include <string>

#include "Menus/BasisMenu.h"

namespace Spiel
{
// The campaign has ended itself when this page shows; its one button leads to the main menu.
class LevelFehlerMenu : public BasisMenu
{
public:
    // The level's file name as the player would look for it in the data folder.
    explicit LevelFehlerMenu(const std::string& datei);

    void Hauptmenu();

    Gui::Text* meldung = nullptr;
};
}

// LevelFehlerMenu.h -- the page shown when a story level is there but cannot be read, or was ended.
#pragma once

#include <string>

#include "Menus/BasisMenu.h"

namespace Spiel
{
// The campaign has ended itself when this page shows; its one button leads to the main menu.
class LevelFehlerMenu : public BasisMenu
{
public:
    // The level's file name as the player would look for it in the data folder (or its name); the text's key says
    // what happened.
    explicit LevelFehlerMenu(const std::string& datei, const char* text = "TXT_LEVELFEHLER_TEXT");

    void Hauptmenu();

    Gui::Text* meldung = nullptr;
};
}

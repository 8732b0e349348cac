// SkriptGestopptMenu.h -- the page shown when a level's persistent script was stopped and the level may not end.
#pragma once

#include <string>

#include "Menus/BasisMenu.h"

namespace Spiel
{
// Over the paused level: the player plays on (the level may still be left through the pause page's loading) or
// goes back to the main menu, which ends the campaign.
class SkriptGestopptMenu : public BasisMenu
{
public:
    // The level's file name as the player would look for it in the data folder; the text's key says what happened.
    explicit SkriptGestopptMenu(const std::string& datei, const char* text = "TXT_SKRIPTGESTOPPT_TEXT");

    void Weiter();
    void Hauptmenu();
};
}

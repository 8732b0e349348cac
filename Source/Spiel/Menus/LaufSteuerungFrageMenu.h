// LaufSteuerungFrageMenu.h -- asks the first player whether the direction inputs move relative to the screen
// or to the character's view.
#pragma once

#include "GuiCheckbox.h"
#include "Menus/BasisMenu.h"

namespace Spiel
{
// The two check boxes act as a pair of radio buttons; every choice is saved at once. Shown by the campaign
// when a level asks for the page "steuerabfrage".
class LaufSteuerungFrageMenu : public BasisMenu
{
public:
    LaufSteuerungFrageMenu();

    void Gewaehlt(unsigned index);
    void Fertig();

    Gui::Checkbox* bildBox = nullptr;
    Gui::Checkbox* blickBox = nullptr;
};
}

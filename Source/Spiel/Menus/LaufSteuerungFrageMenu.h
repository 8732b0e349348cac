// LaufSteuerungFrageMenu.h -- asks the first player whether the direction inputs move relative to the screen
// or to the character's view.
#pragma once

#include "GuiCheckbox.h"
#include "Menus/BasisMenu.h"

namespace Spiel
{
// The two check boxes act as a pair of radio buttons; every choice is saved at once. Shown by the campaign
// when a level asks for the page "steuerabfrage". Its done button answers the left direction, and the page
// itself the back key, wherever the focus stands.
class LaufSteuerungFrageMenu : public BasisMenu
{
public:
    LaufSteuerungFrageMenu();

    void Gewaehlt(unsigned index);
    void Fertig();

    void SetVater(Gui::VaterBasis* neuerVater, Gui::Oberflaeche* neueOberflaeche) override;
    void Taste(Gui::TasteEreignis& ereignis) override;

    Gui::Checkbox* bildBox = nullptr;
    Gui::Checkbox* blickBox = nullptr;
};
}

// SpassStartMenu.h -- the arcade entry page of the main menu: a description of the focused button, survival and
// back.
#pragma once

#include "Menus/BasisMenu.h"

namespace Spiel
{
class SpassStartMenu : public BasisMenu
{
public:
    SpassStartMenu();

    // Shows the description of button 0 (survival) or 1 (back) when it gains the focus.
    void ZeigeBeschreibung(unsigned index, bool fokussiert);
    void OeffneSurvival();
    void Zurueck();

    Gui::Text* beschreibung = nullptr;
};
}

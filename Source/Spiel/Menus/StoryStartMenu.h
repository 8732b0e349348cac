// StoryStartMenu.h -- the way into a new story: the four difficulties, the tutorial hints, and back.
#pragma once

#include "GuiCheckbox.h"
#include "Menus/BasisMenu.h"

namespace Spiel
{
// The hardest difficulty is offered once the story has been finished. A difficulty fades the music and the
// page; after the fade the destructor stores the difficulty and the tutorial choice and starts the campaign on
// its first level. Back changes nothing.
class StoryStartMenu : public BasisMenu
{
public:
    static constexpr unsigned AnzahlSchwierigkeiten = 4;

    StoryStartMenu();
    ~StoryStartMenu() override;

    // Shows the description of that difficulty; runs on gaining and on losing the focus alike.
    void ZeigeBeschreibung(unsigned index);
    void Starte(unsigned index);
    void Zurueck();

    Gui::Text* beschreibung = nullptr;
    Gui::Checkbox* tutorialBox = nullptr;
    Gui::Button* knoepfe[AnzahlSchwierigkeiten] = {};
    // The chosen difficulty, -1 while none (leaving through back).
    int schwierigkeit = -1;
};
}

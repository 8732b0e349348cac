// SpielPauseMenu.h -- the story campaign's pause page: continue, save, load, options, feedback, main menu.
#pragma once

#include "Menus/BasisMenu.h"

namespace Spiel
{
class KampagneModus;

// Opened by the paused campaign and by the pages it leads to when they go back. Saving is offered only while
// player 1 lives. The campaign stays paused through save, load and options; it resumes when the last page is
// gone.
class SpielPauseMenu : public BasisMenu
{
public:
    explicit SpielPauseMenu(KampagneModus* modus);

    void Weiter();
    void Speichern();
    void Laden();
    void Optionen();
    void Feedback();
    // Abandons the running game without saving.
    void Hauptmenu();

    KampagneModus* modus;
    Gui::Button* speichernKnopf = nullptr;
};
}

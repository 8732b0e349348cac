// StoryEndeMenu.h -- the page at the end of the story: the whole campaign's statistics and where to go next.
#pragma once

#include <string>

#include "Menus/BasisMenu.h"

namespace Spiel
{
// Shown by the campaign when no further level exists; the campaign has ended itself by then, so none of the
// buttons sets a mode. The statistics are read from the profile once, when the page is built.
class StoryEndeMenu : public BasisMenu
{
public:
    StoryEndeMenu();

    void Feedback();
    void Survival();
    void Hauptmenu();

    // The nine value lines of the statistics, each ended by a line feed.
    static std::string StatistikWerte();

    Gui::Text* werte = nullptr;
};
}

// ModulSteuerung.h -- what menus and game modes may ask of the application: show a page, switch the mode.
#pragma once

namespace Spiel
{
class BasisMenu;
class SpielModus;

class ModulSteuerung
{
public:
    virtual ~ModulSteuerung() = default;

    // Puts the page on the GUI surface, centred, and makes the GUI the active module; the running mode
    // stays alive underneath but is told it is no longer active.
    virtual void ZeigeMenu(BasisMenu* seite) = 0;
    // Takes ownership of a newly created mode (never the current one) and deletes the old mode before the
    // new one is touched. Null ends the running mode and leaves none.
    virtual void SetzeModus(SpielModus* modus) = 0;
    // The running mode, or null; pause menus and level-end dialogs reach their mode through it.
    virtual SpielModus* GetModus() = 0;
    // Closes every open page (they fade out): the pages over a level that is being ended may hold its objects.
    virtual void SchliesseMenus() {}
    // Closes every open page and deletes it now, without the fade: a level ended at its memory bound leaves
    // nothing of what its pages hold to the next level's base.
    virtual void LoescheMenus() { SchliesseMenus(); }
};
}

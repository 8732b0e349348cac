// RundenPauseMenu.h -- what the pause pages of the deathmatch and football matches share, each being its match's
// result page once the match is over: the players' lines in their colours, then continue (Escape) or, after the
// end, play again, then the page's other ways out. Each way closes the page before it acts.
#pragma once

#include <vector>

#include "Menus/BasisMenu.h"

namespace Spiel
{
template <class Modus> class RundenPauseMenu : public BasisMenu
{
public:
    static constexpr unsigned Weiter = 0;
    static constexpr unsigned Nochmal = 1;

    // Weiter resumes the mode; every other art the page starts itself (Starte). A level that cannot be loaded or
    // played leaves the mode without a world: the start page then.
    void SpielWeiter(unsigned art);
    // The start page with the mode's settings; the mode ends at once.
    void ZurueckZumStart();

    // The mode is not owned; the page uses it only while it is built and in its buttons.
    Modus* modus;

protected:
    explicit RundenPauseMenu(Modus* modus) : modus(modus) {}
    // The page's children: the lines between stretching spaces, the first button (continue with the back key, or
    // once the match is over play again, which Escape does not reach), the further buttons, a space; the first
    // button has the focus.
    void Baue(const std::vector<Gui::Text*>& zeilen, bool rundeVorbei, const std::vector<Gui::Button*>& wege);
    // Shows the page in place of the match, whose mode ends at once.
    void Verlasse(BasisMenu* seite);

private:
    // What an art other than Weiter does with the mode; false when its level cannot be played. May throw the
    // loader's Quarn_Ausnahme.
    virtual bool Starte(unsigned art) = 0;
    // The start page, preset with the mode's settings (the defaults without a mode).
    virtual BasisMenu* NeueStartseite() const = 0;
};
}

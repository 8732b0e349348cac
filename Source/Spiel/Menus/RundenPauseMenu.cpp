// RundenPauseMenu.cpp -- the match pause pages' shape and ways, for the deathmatch and the football mode.
#include "Menus/RundenPauseMenu.h"

#include "GuiLayout.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Modi/DeathMatchModus.h"
#include "Modi/MultiFussballModus.h"

namespace Spiel
{
// Builds a match's pause or result page and carries out its ways on, for the mode type given to
// the template. The first button calls SpielWeiter(), which closes the page and resumes the mode
// or passes the art to the derived page's Starte(). A failed start and ZurueckZumStart() both end
// in Verlasse(), which shows the next page and drops the mode.
template <class Modus>
void RundenPauseMenu<Modus>::Baue(const std::vector<Gui::Text*>& zeilen, bool rundeVorbei,
                                  const std::vector<Gui::Button*>& wege)
{
    SetzeLayout(Gui::Layout::VERTIKAL);
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    for (Gui::Text* zeile : zeilen)
        AddKind(zeile);
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    Gui::Button* erster = rundeVorbei ? NeuerKnopf("TXT_DEATHMATCHPAUSE_NOCHMAL", [this] { SpielWeiter(Nochmal); })
                                      : NeuerKnopf(
                                            "TXT_MENU_WEITER", [this] { SpielWeiter(Weiter); }, Gui::TASTE_ZURUECK);
    AddKind(erster);
    for (Gui::Button* weg : wege)
        AddKind(weg);
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    erster->Fokussiere();
}

template <class Modus> void RundenPauseMenu<Modus>::SpielWeiter(unsigned art)
{
    if (IstGeschlossen())
        return;
    Schliessen();
    if (!modus)
        return;
    // Stays true for Weiter, since resuming reports no result.
    bool gestartet = true;
    try
    {
        if (art == Weiter)
            modus->SetPausiert(false);
        else
            gestartet = Starte(art);
    }
    catch (const Quarn_Ausnahme& a)
    {
        gKonsole.Print("!Spiel::RundenPauseMenu::SpielWeiter(): %s", a.meldung.c_str());
        gestartet = false;
    }
    // The mode has no world left (its refusal is logged): not a black screen, the start page.
    if (!gestartet)
        Verlasse(NeueStartseite());
}

template <class Modus> void RundenPauseMenu<Modus>::ZurueckZumStart()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    Verlasse(NeueStartseite());
}

// The caller builds the page before this runs, so NeueStartseite() can still read the mode's
// settings.
template <class Modus> void RundenPauseMenu<Modus>::Verlasse(BasisMenu* seite)
{
    ZeigeMenu(seite);
    modus = nullptr;
    SetzeModus(nullptr);
}

// The template's bodies are in this source file, so each mode type needs its own instantiation
// here; another one would otherwise fail to link.
template class RundenPauseMenu<DeathMatchModus>;
template class RundenPauseMenu<MultiFussballModus>;
}

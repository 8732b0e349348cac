// SpielPauseMenu.cpp -- the pause page's buttons and where each leads.
#include "Menus/SpielPauseMenu.h"

#include "GuiLayout.h"
#include "Menus/FeedbackMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/KonfigMenu.h"
#include "Menus/LadenMenu.h"
#include "Menus/SpeichernMenu.h"
#include "Modi/KampagneModus.h"
#include "Objekte/SpielerObjekt.h"

namespace Spiel
{
// Offers the ways out of a paused campaign and opens the page for each. Weiter() resumes the mode
// itself, while saving and loading hand the mode on to the next page, which can return here with
// it. Hauptmenu() ends the mode instead.
SpielPauseMenu::SpielPauseMenu(KampagneModus* modus) : modus(modus)
{
    const Logik::SpielerObjekt* spieler = modus ? modus->Spieler1() : nullptr;
    // Without a mode or a player, or with health at exactly 0, the save button is disabled.
    const bool speichernErlaubt = spieler && spieler->GetGesundheit() > 0.0f;
    SetzeLayout(Gui::Layout::VERTIKAL);

    Gui::Button* weiter = NeuerKnopf(
        "TXT_MENU_WEITER", [this] { Weiter(); }, Gui::TASTE_ZURUECK);
    AddKind(weiter);
    weiter->Fokussiere();
    speichernKnopf = NeuerKnopf("TXT_MENU_SPEICHERN", [this] { Speichern(); });
    speichernKnopf->SetAktiv(speichernErlaubt);
    AddKind(speichernKnopf);
    AddKind(NeuerKnopf("TXT_MENU_LADEN", [this] { Laden(); }));
    AddKind(NeuerKnopf("TXT_MENU_OPTIONEN", [this] { Optionen(); }));
    AddKind(NeuerKnopf("TXT_MENU_FEEDBACK", [this] { Feedback(); }));
    AddKind(NeuerKnopf("TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { Hauptmenu(); }));
}

void SpielPauseMenu::Weiter()
{
    if (IstGeschlossen())
        return;
    // The mode may be null; the page then just closes.
    if (modus)
        modus->SetPausiert(false);
    Schliessen();
}

void SpielPauseMenu::Speichern()
{
    // The button refuses the focus while disabled, but its click may still come from a test or a hotkey.
    if (IstGeschlossen() || !modus || !speichernKnopf->IstAktiv())
        return;
    // SpeichernMenu takes a reference, so the null check above must come first.
    ZeigeMenu(new SpeichernMenu(*modus));
    Schliessen();
}

void SpielPauseMenu::Laden()
{
    if (IstGeschlossen())
        return;
    ZeigeMenu(new LadenMenu(modus, LadenMenu::AusPause));
    Schliessen();
}

void SpielPauseMenu::Optionen()
{
    if (IstGeschlossen())
        return;
    ZeigeMenu(new KonfigMenu(KonfigMenu::SpielPause, KonfigMenu::SeiteSpiel));
    Schliessen();
}

// Unlike the other ways, this leaves the pause page open, so it needs no check for a closed page.
void SpielPauseMenu::Feedback() { ZeigeMenu(new FeedbackMenu()); }

void SpielPauseMenu::Hauptmenu()
{
    if (IstGeschlossen())
        return;
    // Dropped before SetzeModus(nullptr) ends the mode, so the page keeps no pointer to it.
    modus = nullptr;
    SetzeModus(nullptr);
    Schliessen();
    ZeigeMenu(new HauptMenu());
}
}

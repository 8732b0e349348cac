// ArcadePauseMenu.cpp -- the arcade pause page's buttons and where each leads.
#include "Menus/ArcadePauseMenu.h"

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Menus/ArcadeSurvivalStartMenu.h"
#include "Modi/ArcadeSurvivalModus.h"

namespace Spiel
{
// Builds a page of 60 % of the screen with three buttons held between two stretching spacers, and
// leads each button to the mode or to the start page. A closed page lives on until its deletion
// timer fires, so each handler first asks IstGeschlossen and a second click has no effect. A null
// mode is accepted: continuing and restarting then just close the page.
ArcadePauseMenu::ArcadePauseMenu(ArcadeSurvivalModus* modus) : modus(modus)
{
    SetzeFesteGroesse(0.6f * float(gScreen.modus.breite), 0.6f * float(gScreen.modus.hoehe));
    SetzeLayout(Gui::Layout::VERTIKAL);
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    Gui::Button* weiter = NeuerKnopf(
        "TXT_MENU_WEITER", [this] { Weiter(); }, Gui::TASTE_ZURUECK);
    AddKind(weiter);
    AddKind(NeuerKnopf("TXT_MENU_NEUSTART", [this] { Neustart(); }));
    AddKind(NeuerKnopf("TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { ZurueckZumStart(); }));
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    weiter->Fokussiere();
}

void ArcadePauseMenu::Weiter()
{
    if (IstGeschlossen())
        return;
    if (modus)
        modus->SetPausiert(false);
    Schliessen();
}

void ArcadePauseMenu::Neustart()
{
    if (IstGeschlossen())
        return;
    try
    {
        if (modus)
            modus->StarteLevel();
    }
    catch (const Quarn_Ausnahme& a)
    {
        // The page is still open here, which ZurueckZumStart needs, as it does nothing on a closed
        // one. It closes the page itself, hence the return.
        gKonsole.Print("!Spiel::ArcadePauseMenu::Neustart(): %s", a.meldung.c_str());
        ZurueckZumStart();
        return;
    }
    Schliessen();
}

void ArcadePauseMenu::ZurueckZumStart()
{
    if (IstGeschlossen())
        return;
    // The start page ends the paused mode a moment later.
    ZeigeMenu(new ArcadeSurvivalStartMenu());
    Schliessen();
}
}

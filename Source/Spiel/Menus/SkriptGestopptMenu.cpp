// SkriptGestopptMenu.cpp -- the stopped-script page's text and its two ways on.
#include "Menus/SkriptGestopptMenu.h"

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "Menus/HauptMenu.h"
#include "Steuerung.h"
#include "TextFormat.h"

namespace Spiel
{
SkriptGestopptMenu::SkriptGestopptMenu(const std::string& datei, const char* text)
{
    SetzeFesteGroesse(0.8f * float(gScreen.modus.breite), 0.5f * float(gScreen.modus.hoehe));
    gSteuerung.SetMausModus(true, 1);
    SetzeLayout(Gui::Layout::VERTIKAL);
    aussehen = AussehenDialog;
    AddKind(new Gui::Text(FormatiereUebersetzt(text, datei), 0));
    Gui::Button* weiter = NeuerKnopf(
        "TXT_MENU_WEITER", [this] { Weiter(); }, Gui::TASTE_ZURUECK);
    weiter->SetGroesse(TVektor(400.0f, 40.0f, 0.0f), false);
    AddKind(weiter);
    weiter->Fokussiere();
    Gui::Button* hauptmenu = NeuerKnopf("TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { Hauptmenu(); });
    hauptmenu->SetGroesse(TVektor(400.0f, 40.0f, 0.0f), false);
    AddKind(hauptmenu);
}

void SkriptGestopptMenu::Weiter()
{
    // Closing gives the campaign its activity back, and with it the world its run.
    if (!IstGeschlossen())
        Schliessen();
}

void SkriptGestopptMenu::Hauptmenu()
{
    if (IstGeschlossen())
        return;
    SetzeModus(nullptr);
    Schliessen();
    ZeigeMenu(new HauptMenu());
}
}

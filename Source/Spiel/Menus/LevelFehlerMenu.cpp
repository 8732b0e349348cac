// LevelFehlerMenu.cpp -- the damaged-level page's text and its way back.
#include "Menus/LevelFehlerMenu.h"

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "Menus/HauptMenu.h"
#include "Steuerung.h"
#include "TextFormat.h"

namespace Spiel
{
LevelFehlerMenu::LevelFehlerMenu(const std::string& datei, const char* text)
{
    // The page takes a share of the current screen mode: at 1920 by 1080 it is 1536 wide and 540
    // high.
    SetzeFesteGroesse(0.8f * float(gScreen.modus.breite), 0.5f * float(gScreen.modus.hoehe));
    gSteuerung.SetMausModus(true, 1);
    SetzeLayout(Gui::Layout::VERTIKAL);
    // text is a translation key, not the message itself; datei is filled into the translated text.
    meldung = new Gui::Text(FormatiereUebersetzt(text, datei), 0);
    AddKind(meldung);
    Gui::Button* zurueck = NeuerKnopf(
        "TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { Hauptmenu(); }, Gui::TASTE_ZURUECK);
    zurueck->SetGroesse(TVektor(400.0f, 40.0f, 0.0f), false);
    AddKind(zurueck);
    zurueck->Fokussiere();
}

void LevelFehlerMenu::Hauptmenu()
{
    // A second click on a closed page must not open another main menu.
    if (IstGeschlossen())
        return;
    ZeigeMenu(new HauptMenu());
    Schliessen();
}
}

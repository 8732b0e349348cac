// FussballStartMenu.cpp -- the football start page: the rules in a few lines, and the deferred start.
#include "Menus/FussballStartMenu.h"

#include "GuiLayout.h"
#include "Menus/MehrspielerStartMenu.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
FussballStartMenu::FussballStartMenu(const FussballEinstellungen& e) : einstellungen(e)
{
    einstellungen.levelDatei = LevelDatei;
    SetzeLayout(Gui::Layout::HORIZONTAL);
    Gui::Seite* links = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(links);
    links->AddKind(NeuerText("TXT_FUSSBALLSTART_TITEL", Gui::Text::FESTE_HOEHE));
    links->AddKind(NeuerText("TXT_FUSSBALLSTART_TEXT", 0));

    Gui::Seite* rechts = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(rechts);
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    Gui::Button* start = NeuerKnopf("TXT_MENU_START", [this] { Starte(); });
    rechts->AddKind(start);
    rechts->AddKind(NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Zurueck(); }, Gui::TASTE_ZURUECK));
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    start->Fokussiere();
}

FussballStartMenu::~FussballStartMenu()
{
    if (!starten || !AktionenErlaubt() || !besitzer)
        return;
    const FussballEinstellungen e = einstellungen;
    // A level that cannot be played leaves the mode without a world (logged): the start page again.
    StarteModusOderSeite<MultiFussballModus, FussballStartMenu>(e);
}

void FussballStartMenu::Starte()
{
    if (IstGeschlossen())
        return;
    starten = true;
    Logik::gSoundUntermalung.StoppeMusik();
    Schliessen();
}

void FussballStartMenu::Zurueck()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    ZeigeMenu(new MehrspielerStartMenu());
}
}

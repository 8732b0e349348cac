// MultiSurvivalStartMenu.cpp -- the co-op start page: its map choice, the end of the game it came from, and the
// deferred start.
#include "Menus/MultiSurvivalStartMenu.h"

#include "GuiLayout.h"
#include "Kern/Quarn_Zeit.h"
#include "Menus/KartenAuswahl.h"
#include "Menus/MehrspielerStartMenu.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
MultiSurvivalStartMenu::MultiSurvivalStartMenu(const MultiSurvivalEinstellungen& e) : einstellungen(e)
{
    SetzeLayout(Gui::Layout::HORIZONTAL);
    Logik::gSoundUntermalung.SpieleSound("MenuTrack.ogg", Logik::SoundUntermalung::Musik, 1.0f, false);
    modusTimer = gGlobaleZeit.StarteTimer(TZeit::AusSekunden(0.01f), [this] {
        modusTimer = -1;
        SetzeModus(nullptr);
    });
    Gui::Seite* links = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(links);
    links->AddKind(NeuerText("TXT_MULTISURVIVAL_UEBERSCHRIFT", Gui::Text::FESTE_HOEHE));
    Gui::Seite* zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    links->AddKind(zeile);
    zeile->AddKind(NeuerText("TXT_DEATHMATCHSTART_KARTE", Gui::Text::FESTE_HOEHE));
    size_t karten = 0;
    kartenAuswahl = NeueKartenAuswahl("surv_", e.zufallsKarte, e.kartenIndex, karten);
    zeile->AddKind(kartenAuswahl);

    Gui::Seite* rechts = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(rechts);
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    startKnopf = NeuerKnopf("TXT_MENU_START", [this] { Starte(); });
    // The mode cannot play without a level.
    startKnopf->SetAktiv(karten > 0);
    rechts->AddKind(startKnopf);
    rechts->AddKind(NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Zurueck(); }, Gui::TASTE_ZURUECK));
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    startKnopf->Fokussiere();
}

MultiSurvivalStartMenu::~MultiSurvivalStartMenu()
{
    if (modusTimer != -1)
        gGlobaleZeit.StoppeTimer(modusTimer);
    if (!starten || !AktionenErlaubt() || !besitzer)
        return;
    const unsigned karte = kartenAuswahl->GetAuswahl();
    einstellungen.zufallsKarte = karte == 0;
    einstellungen.kartenIndex = int32_t(karte) - 1;
    const MultiSurvivalEinstellungen e = einstellungen;
    // A mode without a playable level stays without a world (logged): the start page again.
    StarteModusOderSeite<MultiSurvivalModus, MultiSurvivalStartMenu>(e);
}

void MultiSurvivalStartMenu::Starte()
{
    // A disabled button's click cannot come through the focus; the check keeps a hotkey or a test out too.
    if (IstGeschlossen() || !startKnopf->IstAktiv())
        return;
    starten = true;
    Logik::gSoundUntermalung.StoppeMusik();
    Schliessen();
}

void MultiSurvivalStartMenu::Zurueck()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    ZeigeMenu(new MehrspielerStartMenu());
}
}

// DeathMatchStartMenu.cpp -- the deathmatch start page: its setting rows preset from the record, snapping values
// down to the options, and the deferred start.
#include "Menus/DeathMatchStartMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GuiLayout.h"
#include "Menus/EinstellungsZeilen.h"
#include "Menus/KartenAuswahl.h"
#include "Menus/MehrspielerStartMenu.h"
#include "TextFormat.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
namespace
{
using Schluessel = OptionsTexte;
constexpr Schluessel KillTexte{"TXT_DEATHMATCHSTART_MAXKILLS_1", "TXT_DEATHMATCHSTART_MAXKILLS_2",
                               "TXT_DEATHMATCHSTART_MAXKILLS_3", "TXT_DEATHMATCHSTART_MAXKILLS_4",
                               "TXT_DEATHMATCHSTART_MAXKILLS_5"};
constexpr Schluessel SchutzTexte{"TXT_DEATHMATCHSTART_RESPAWNSCHUTZ_1", "TXT_DEATHMATCHSTART_RESPAWNSCHUTZ_2",
                                 "TXT_DEATHMATCHSTART_RESPAWNSCHUTZ_3", "TXT_DEATHMATCHSTART_RESPAWNSCHUTZ_4",
                                 "TXT_DEATHMATCHSTART_RESPAWNSCHUTZ_5"};

Gui::HSchieber* Schieber(float wert)
{
    auto* schieber = new Gui::HSchieber(1.0f, 0.0f);
    schieber->SetWert(std::clamp(wert, 0.0f, 1.0f));
    // A bare slider tells a newcomer nothing: the share of the most it can set, on its handle.
    schieber->wertText = ProzentText;
    return schieber;
}
}

DeathMatchStartMenu::DeathMatchStartMenu(const DeathMatchEinstellungen& e) : einstellungen(e)
{
    SetzeLayout(Gui::Layout::HORIZONTAL);
    Gui::Seite* links = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(links);
    links->AddKind(NeuerText("TXT_DEATHMATCHSTART_UEBERSCHRIFT", Gui::Text::FESTE_HOEHE));
    rundenAuswahl = Optionen(SpielzeitTexte, ZeitStufe(e.spielZeit, RundenSekunden, 0.6f));
    Zeile(*links, "TXT_DEATHMATCHSTART_RUNDENDAUER", rundenAuswahl);
    size_t karten = 0;
    kartenAuswahl = NeueKartenAuswahl("dm_", e.zufallsKarte, e.kartenIndex, karten);
    Zeile(*links, "TXT_DEATHMATCHSTART_KARTE", kartenAuswahl);
    killAuswahl = Optionen(KillTexte, Stufe(e.killLimit, Kills));
    Zeile(*links, "TXT_DEATHMATCHSTART_MAXKILLS", killAuswahl);
    startWaffenSchieber = Schieber(e.startWaffen);
    Zeile(*links, "TXT_DEATCHMATCHSTART_STARTWAFFEN", startWaffenSchieber);
    nachschubSchieber = Schieber(e.nachschub);
    Zeile(*links, "TXT_DEATCHMATCHSTART_NACHSCHUB", nachschubSchieber);
    lichtCheckbox = new Gui::Checkbox(Text("TXT_DEATCHMATCHSTART_SPIELERLICHT"), e.spielerLicht);
    // In a row of its own, as the labels of the other rows are: it starts where they start.
    Gui::Seite* lichtZeile = new Gui::Seite(Gui::Layout::HORIZONTAL, TVektor(1.0f, 1.0f, 0.0f));
    links->AddKind(lichtZeile);
    lichtZeile->AddKind(lichtCheckbox);
    schutzAuswahl = Optionen(SchutzTexte, ZeitStufe(e.schutzZeit, SchutzSekunden, 0.01f));
    Zeile(*links, "TXT_DEATCHMATCHSTART_RESPAWNSCHUTZ", schutzAuswahl);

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

DeathMatchStartMenu::~DeathMatchStartMenu()
{
    if (!starten || !AktionenErlaubt() || !besitzer)
        return;
    einstellungen = LiesEinstellungen();
    const DeathMatchEinstellungen e = einstellungen;
    // A mode without a playable level stays without a world (logged): the start page again.
    StarteModusOderSeite<DeathMatchModus, DeathMatchStartMenu>(e);
}

DeathMatchEinstellungen DeathMatchStartMenu::LiesEinstellungen() const
{
    DeathMatchEinstellungen e = einstellungen;
    const unsigned karte = kartenAuswahl->GetAuswahl();
    e.zufallsKarte = karte == 0;
    e.kartenIndex = int32_t(karte) - 1;
    e.startWaffen = startWaffenSchieber->GetWert();
    e.nachschub = nachschubSchieber->GetWert();
    e.spielZeit = TZeit::AusSekunden(RundenSekunden[std::min<size_t>(rundenAuswahl->GetAuswahl(), 4)]);
    e.killLimit = Kills[std::min<size_t>(killAuswahl->GetAuswahl(), 4)];
    e.spielerLicht = lichtCheckbox->GetWert();
    e.schutzZeit = TZeit::AusSekunden(SchutzSekunden[std::min<size_t>(schutzAuswahl->GetAuswahl(), 4)]);
    return e;
}

void DeathMatchStartMenu::Starte()
{
    // A disabled button's click cannot come through the focus; the check keeps a hotkey or a test out too.
    if (IstGeschlossen() || !startKnopf->IstAktiv())
        return;
    starten = true;
    Logik::gSoundUntermalung.StoppeMusik();
    Schliessen();
}

void DeathMatchStartMenu::Zurueck()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    ZeigeMenu(new MehrspielerStartMenu());
}
}

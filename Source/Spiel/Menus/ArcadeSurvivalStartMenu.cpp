// ArcadeSurvivalStartMenu.cpp -- the arcade survival start page: its map pages, the leaderboard fetches and their
// polls, and the deferred start.
#include "Menus/ArcadeSurvivalStartMenu.h"

#include <algorithm>
#include <chrono>

#include "GuiLayout.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Menus/KartenAuswahl.h"
#include "Menus/SpassStartMenu.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Modi/ModusHilfe.h"
#include "Profil/ProfilVerwaltung.h"
#include "TextFormat.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
namespace
{
// Offers one page per "surv_" map in a stack and remembers the choice in the profile. Choosing a
// map starts a background fetch of its leaderboard, and a timer polls the result on the page's
// side, so that only the poll writes to the table. Starte merely sets a flag and closes the page;
// the destructor makes the mode after the fade. Timer callbacks hold the page's address, so the
// destructor stops them before anything else.
constexpr const char* KartenSchluessel = "arc.surv.karte";
const TAlphaFarbe KopfFarbe(1.3f, 1.3f, 1.3f, 1.0f);
}

ArcadeSurvivalStartMenu::ArcadeSurvivalStartMenu()
{
    Logik::gSoundUntermalung.SpieleSound("MenuTrack.ogg", Logik::SoundUntermalung::Musik, 1.0f, false);
    // Ending the old mode has to wait, because besitzer is still null while the page is being
    // built and SetzeModus would do nothing. The callback clears the id first, so the destructor
    // does not stop a timer that has already run.
    modusTimer = gGlobaleZeit.StarteTimer(TZeit::AusSekunden(0.01f), [this] {
        modusTimer = -1;
        SetzeModus(nullptr);
    });
    SetzeLayout(Gui::Layout::VERTIKAL);
    AddKind(NeuerText("TXT_ARCADESURVIVAL_UEBERSCHRIFT", Gui::Text::FESTE_HOEHE));
    Gui::Seite* wahl = NeueZeile(Gui::Layout::HORIZONTAL);
    AddKind(wahl);
    wahl->AddKind(NeuerText("TXT_ARCADESURVIVAL_KARTE", Gui::Text::FESTE_HOEHE));
    kartenAuswahl = new Gui::Auswahl();
    kartenAuswahl->auswahlSignal.connect([this](unsigned i) { KarteAusgewaehlt(i); });
    wahl->AddKind(kartenAuswahl);
    kartenStapel = new Gui::Stapel();
    AddKind(kartenStapel);

    for (const std::string& datei : ListeModusLevel("surv_"))
    {
        // This reference holds only for the current round, since the next emplace_back may move
        // the entries. Later callbacks therefore carry the index, which matches the option's
        // position in kartenAuswahl and so must keep the same order.
        KartenEintrag& karte = karten.emplace_back();
        karte.name = KartenName(datei);
        kartenAuswahl->AddOption(Text(karte.name));
        karte.seite = NeueZeile(Gui::Layout::HORIZONTAL);
        kartenStapel->AddKind(karte.seite);
        Gui::Seite* spalte = NeueZeile(Gui::Layout::VERTIKAL);
        karte.seite->AddKind(spalte);
        karte.bild = new Gui::Bild(Logik::gDatenVerzeichnis + karte.name + ".png");
        karte.bild->SetGroesse(TVektor(320.0f, 238.0f, 0.0f), true);
        karte.bild->dehnung = TVektor(1.0f, 1.0f, 1.0f);
        spalte->AddKind(karte.bild);
        // On its own dark panel, as the story page's description: the town's lit windows stand right behind it.
        auto* beschreibung = new Gui::Text(Text(karte.name + "_text"), 0);
        beschreibung->thema.Set<float>("text.rueck", 1.0f);
        spalte->AddKind(beschreibung);
        karte.tabelle = new Gui::Tabelle(3, 2);
        karte.tabelle->SetAuswahlModus(Gui::Tabelle::MODUS_ZEILEN);
        BaueBestenlistenKopf(*karte.tabelle, 50.0f, 300.0f, KopfFarbe);
        karte.seite->AddKind(karte.tabelle);
    }

    Gui::Seite* unten = NeueZeile(Gui::Layout::HORIZONTAL);
    AddKind(unten);
    startKnopf = NeuerKnopf("TXT_ARCADESURVIVAL_START", [this] { Starte(); });
    // Without a map there is nothing to start.
    startKnopf->SetAktiv(!karten.empty());
    unten->AddKind(startKnopf);
    unten->AddKind(NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Zurueck(); }, Gui::TASTE_ZURUECK));
    startKnopf->Fokussiere();

    const Logik::Profil* profil = Logik::AktuellesProfil();
    // Opens the remembered map, or the first without a profile or a stored value, and with it
    // starts the first fetch.
    KarteAusgewaehlt(profil ? profil->GetUInt(KartenSchluessel, 0) : 0);
}

ArcadeSurvivalStartMenu::~ArcadeSurvivalStartMenu()
{
    if (modusTimer != -1)
        gGlobaleZeit.StoppeTimer(modusTimer);
    // A waiting poll would call PruefeBestenliste on a page that no longer exists.
    for (KartenEintrag& karte : karten)
        if (karte.pruefTimer != -1)
            gGlobaleZeit.StoppeTimer(karte.pruefTimer);
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        profil->Speichere();
    // The mode is made only if Starte was pressed, the GUI is not being torn down, an owner can
    // take the mode and the choice names an existing map. Capturing the name by reference is
    // enough, as StarteModus calls the maker before it returns.
    if (starten && AktionenErlaubt() && besitzer && kartenAuswahl->GetAuswahl() < karten.size())
    {
        const std::string name = karten[kartenAuswahl->GetAuswahl()].name;
        StarteModus([&name] { return new ArcadeSurvivalModus(name); }, [] { return new ArcadeSurvivalStartMenu(); });
    }
    // The destructor of a future from std::async blocks until its task ends, and it would do so
    // without turning the callback pump. Waiting here first keeps the pump running.
    for (KartenEintrag& karte : karten)
        WarteAufBestenliste(karte.bestenliste);
}

void ArcadeSurvivalStartMenu::KarteAusgewaehlt(unsigned index)
{
    // Setting the choice below emits its signal, which comes back here.
    if (inAuswahl || karten.empty())
        return;
    inAuswahl = true;
    // With three maps a stored index of 7 becomes 2. The check for an empty list above is needed,
    // because 0 - 1 would wrap round to the largest unsigned value.
    index = std::min<unsigned>(index, unsigned(karten.size()) - 1);
    KartenEintrag& karte = karten[index];
    kartenStapel->ZeigeKind(karte.seite);
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        profil->GetWerte().Set<unsigned int>(KartenSchluessel, index);
    // The future stays valid from the start of the fetch until its result is read, so switching
    // back and forth does not start a second one. Once the rows are filled in it is invalid again,
    // and choosing the map anew fetches fresh entries.
    if (online.boolWert && !karte.bestenliste.valid())
    {
        // The task gets its own copies and never touches the page.
        const auto hole = Dienste().holeBestenliste;
        // The explicit launch policy makes the task run on its own thread; a deferred one would
        // never report ready to the poll. Without a fetch service the result is an empty list,
        // which clears the waiting text.
        karte.bestenliste = std::async(std::launch::async, [hole, brett = "arcade_" + karte.name] {
            return hole ? hole(brett, Eintraege) : std::vector<BestenlistenEintrag>{};
        });
        PruefeBestenliste(index);
    }
    kartenAuswahl->SetAuswahl(index);
    inAuswahl = false;
}

void ArcadeSurvivalStartMenu::PruefeBestenliste(unsigned index)
{
    if (index >= karten.size())
        return;
    KartenEintrag& karte = karten[index];
    // The timer that led here has run out, so its id is forgotten before a new one may be set.
    karte.pruefTimer = -1;
    if (!karte.bestenliste.valid())
        return;
    // Waits practically no time, so the interface does not stall; an unfinished fetch is looked at
    // again after 0.1 s.
    if (karte.bestenliste.wait_for(std::chrono::microseconds(1)) != std::future_status::ready)
    {
        karte.pruefTimer =
            gGlobaleZeit.StarteTimer(TZeit::AusSekunden(0.1f), [this, index] { PruefeBestenliste(index); });
        return;
    }
    FuelleBestenliste(*karte.tabelle, karte.bestenliste.get(), KopfFarbe);
}

void ArcadeSurvivalStartMenu::Starte()
{
    if (IstGeschlossen() || karten.empty())
        return;
    // Must be set before the page goes, as the destructor reads it. Zurueck leaves it false, so no
    // mode starts there.
    starten = true;
    Schliessen();
}

void ArcadeSurvivalStartMenu::Zurueck()
{
    if (IstGeschlossen())
        return;
    ZeigeMenu(new SpassStartMenu());
    Schliessen();
}
}

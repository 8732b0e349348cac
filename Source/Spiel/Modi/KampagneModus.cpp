// KampagneModus.cpp -- the campaign's levels: loading, changing, retrying and dropping a world, the world's
// signals, and the end of the story.
#include "Modi/KampagneModus.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Menus/BasisMenu.h"
#include "Menus/LaufSteuerungFrageMenu.h"
#include "Menus/MenuDienste.h"
#include "Modi/KampagneStatistik.h"
#include "Modi/ModusHilfe.h"
#include "Modi/SpielDienste.h"
#include "ModulSteuerung.h"
#include "Objekte/SpielerObjekt.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Halloween.h"
#include "Welt/PunkteZaehler.h"
#include "Welt/Welt.h"

namespace Spiel
{
KampagneModus::KampagneModus() : ungeprueftStand(Logik::SkriptVerwaltung::UngepruefteTexte())
{
    startWaffenstufen.fill(0xFFFFFFFFu);
}

KampagneModus::~KampagneModus()
{
    if (entfernTimer >= 0)
        gGlobaleZeit.StoppeTimer(entfernTimer);
    EntferneWelt();
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        profil->Speichere();
}

std::string KampagneModus::LevelDatei(uint32_t nummer)
{
    char name[32];
    std::snprintf(name, sizeof name, "story_%02u.lvl", nummer);
    return name;
}

Logik::SpielerObjekt* KampagneModus::Spieler1() const
{
    return welt ? dynamic_cast<Logik::SpielerObjekt*>(welt->spieler[0]) : nullptr;
}

bool KampagneModus::ZeigeSeite(BasisMenu* seite, const char* welche)
{
    return ZeigeModusSeite(owner, seite, "KampagneModus", welche);
}

void KampagneModus::LadeLevel(uint32_t nummer, bool neu)
{
    levelNr = nummer;
    RaeumeLevelAb();
    auto neueWelt = std::make_unique<Logik::Welt>();
    try
    {
        neueWelt->Lade(Logik::gDatenVerzeichnis + LevelDatei(nummer));
    }
    catch (const Quarn_Ausnahme& a)
    {
        // The story ends at the first level that is not there; a level that is there but cannot be read is
        // damage the player must hear of, not the end of the night.
        neueWelt.reset();
        const std::string pfad = Logik::gDatenVerzeichnis + LevelDatei(nummer);
        std::error_code fehler;
        if (std::filesystem::exists(pfad, fehler))
        {
            kaputteLevelDatei = LevelDatei(nummer);
            gKonsole.Print("!Level \"%s\" ist beschädigt und kann nicht geladen werden: %s", pfad.c_str(),
                           a.meldung.c_str());
        }
        BeendeStory();
        return;
    }
    welt = neueWelt.release();
    MacheWeltAktuell();
    vomAnfang = true;
    weltSeit = gGlobaleZeit.jetzt;
    // A level file keeps the health its player had when it was written; the armour won so far counts here.
    if (Logik::SpielerObjekt* spieler = Spieler1())
    {
        spieler->SetMaxGesundheit(Logik::StartGesundheit());
        spieler->SetGesundheit(spieler->GetMaxGesundheit());
    }
    Logik::SkriptHelfer::SetSchwierigkeit(Logik::SkriptHelfer::GetSchwierigkeit());
    if (Logik::SpielerObjekt* spieler = Spieler1())
        kamera.SetFokus(1.0f, spieler->GetId(), TVektor(0.0f, 0.0f, 0.0f));
    MerkeLevelStart();
    if (Logik::gFilmVariablen)
        if (TEigenschaften* lvl = Logik::gFilmVariablen(*welt))
            MerkeFundeAmStart(*lvl, welt->karte);
    if (neu)
    {
        // The first level's equipment is its start's too: a retry there gives it back.
        if (Logik::SpielerObjekt* spieler = Spieler1())
            startAusruestung.Uebernimm(*spieler);
        welt->StarteFilm("intro", true, 0);
        SetzeStoryStatistikZurueck();
    }
    Logik::HalloweenStarte(false);
}

void KampagneModus::MerkeLevelStart()
{
    startGeld = Logik::SkriptHelfer::GetGeld();
    startRuestung = Logik::SkriptHelfer::GetRuestungPraesenz();
    for (uint32_t waffe = 0; waffe < AnzahlWaffen; ++waffe)
        startWaffenstufen[waffe] = Logik::SkriptHelfer::GetWaffenstufe(waffe);
}

void KampagneModus::MacheWeltAktuell()
{
    Logik::aktuelleWelt = welt;
    if (!lauf)
        lauf = std::make_shared<Logik::LevelKontingent>();
    Logik::LevelKontingent::Teile(*welt, lauf);
    Logik::WeltSignale& s = welt->signale;
    s.WechsleWelt.connect([this](unsigned nummer, bool ohneDialog) { WechsleWelt(nummer, ohneDialog); });
    s.MachSpielstand.connect([this] { MachSpielstand(); });
    s.FokusKamera.connect(
        [this](unsigned id, const TVektor& position, float zoom) { FokusKamera(id, position, zoom); });
    s.GetKameraFokus.connect([this] { return GetKameraFokus(); });
    s.OeffneDialog.connect([this](const std::string& name) { OeffneDialog(name); });
    s.DauerSkriptGestoppt.connect([this] { DauerSkriptGestoppt(); });
    skriptGestopptGezeigt = false;
    ungeprueftGezeigt = false;
    levelSeiten.clear();
    seiteGezeigt = false;
    seiteZuFruehGemeldet = false;
    vomAnfang = false;
    sofortBeendet = false;
    Logik::Welt* w = welt;
    s.ZeigeGesundheit.connect(
        [this, w](const Logik::MonsterObjekt* monster, const std::string& text, bool weiss, float groesse) {
            zielGesundheit.ZeigeGesundheit(w, monster, text, weiss, groesse);
        });
    kamera.welt = welt;
}

void KampagneModus::StarteLevel(uint32_t nummer, bool zaehleStatistik)
{
    Logik::SpielerAusruestung ausruestung;
    if (Logik::SpielerObjekt* spieler = Spieler1())
        ausruestung.Uebernimm(*spieler);
    if (zaehleStatistik && welt)
    {
        const Logik::Punktestand stand = welt->GetPunkteZaehler(0);
        ErhoeheStatistik("stats.punkte", uint32_t(stand.punkte));
        ErhoeheStatistik("stats.kills", uint32_t(stand.abschuesse));
        ErhoeheStatistik("stats.geldnoe", GeldAufKarte(welt->karte));
    }
    EntferneWelt();
    LadeLevel(nummer, false);
    startAusruestung = ausruestung;
    if (!welt)
        return;
    if (Logik::SpielerObjekt* spieler = Spieler1())
        ausruestung.WendeAn(*spieler);
    welt->StarteFilm("intro", true, 0);
}

void KampagneModus::WiederholeLevel()
{
    Logik::SkriptHelfer::SetGeld(startGeld);
    Logik::SkriptHelfer::SetRuestungPraesenz(startRuestung);
    for (uint32_t waffe = 0; waffe < AnzahlWaffen; ++waffe)
        Logik::SkriptHelfer::SetWaffenstufe(waffe, startWaffenstufen[waffe]);
    if (Logik::SpielerObjekt* spieler = Spieler1())
        startAusruestung.WendeAn(*spieler);
    ErhoeheStatistik("stats.laden", 1);
    StarteLevel(levelNr, false);
}

void KampagneModus::RaeumeLevelAb()
{
    if (welt)
        EntferneWelt();
    else
        // A fresh campaign takes over from whatever level ran before it; that mode goes only later.
        SetzeLevelZustandZurueck();
}

void KampagneModus::EntferneWelt()
{
    fortsetzung.Stoppe();
    // A campaign replaced by a newer mode (the console's "story", a loaded game) is deleted after that mode has
    // made its own level current: the current world, the global films and the game clock are then the new
    // level's and stay.
    if (Logik::aktuelleWelt == welt)
        SetzeLevelZustandZurueck();
    zielGesundheit.Zuruecksetzen();
    kamera.welt = nullptr;
    kamera.folgeObjekt = nullptr;
    delete welt;
    welt = nullptr;
}

void KampagneModus::BeendeStory()
{
    ZeigeStoryEnde();
    if (entfernTimer >= 0)
        return;
    // Deferred: the mode may be inside its own update (a level change) or inside a page's action.
    entfernTimer = gGlobaleZeit.StarteTimer(TZeit(0), [this] { EntferneSichSelbst(); });
}

void KampagneModus::ZeigeStoryEnde()
{
    // A mode made before it was handed to the application has no owner yet: it shows the page on removal.
    if (storyEndeGezeigt || !owner)
        return;
    storyEndeGezeigt = true;
    if (!kaputteLevelDatei.empty())
    {
        const auto& seite = Dienste().levelFehler;
        ZeigeSeite(seite ? seite(kaputteLevelDatei) : nullptr, "LevelFehler");
        return;
    }
    ZeigeSeite(Dienste().storyEnde ? Dienste().storyEnde() : nullptr, "StoryEnde");
}

void KampagneModus::EntferneSichSelbst()
{
    entfernTimer = -1;
    ZeigeStoryEnde();
    // Only the running mode is removed; one replaced meanwhile is already gone or belongs to someone else.
    if (owner && owner->GetModus() == this)
        owner->SetzeModus(nullptr);
}

void KampagneModus::WechsleWelt(uint32_t nummer, bool ohneDialog)
{
    if (nummer != KeinLevel)
        naechsterLevel = nummer;
    if (ohneDialog)
        levelWechsel = true;
    else
        OeffneDialog("abschluss");
}

void KampagneModus::MachSpielstand() { spielstandAngefordert = true; }

void KampagneModus::FokusKamera(uint32_t objektId, const TVektor& position, float zoom)
{
    kamera.SetFokus(zoom, int(objektId), position);
}

TVektor KampagneModus::GetKameraFokus() const { return kamera.zentrum; }

void KampagneModus::OeffneDialog(const std::string& name)
{
    if (!welt)
        return;
    // Every page a level opens comes through here. Each is built whole and waits for the player: many functions
    // asking for the shop at once would stack hundreds of them and fill the memory. One of each at a time.
    const auto gleiche = levelSeiten.find(name);
    const bool offen = gleiche != levelSeiten.end() && *gleiche->second;
    if (!Logik::LevelKontingent::Einlass(*welt, {.art = Logik::LevelKontingent::Art::Seite, .lebend = offen ? 1u : 0u}))
        return;
    // A page over one still up (the level's end brings the shop and a question; the mode is inactive under it) waits
    // for nothing; one that comes as soon as the player has closed the last would give him no moment to pause or
    // leave. The world stands while a page is up, so its time since the last page is the player's in the level. The
    // level's end always comes: its page leads to the main menu.
    const bool seiteOben =
        !aktiv || std::any_of(levelSeiten.begin(), levelSeiten.end(), [](const auto& s) { return *s.second; });
    if (name != "abschluss" && !seiteOben && seiteGezeigt &&
        (welt->zeit.jetzt - letzteSeiteBei).Sekunden() < SeitenAbstand)
    {
        if (!seiteZuFruehGemeldet)
            gKonsole.Print("!Die Skripte des Levels \"%s\" öffnen eine Seite, ehe der Spieler nach der letzten %g s "
                           "im Level war; sie wird verweigert.",
                           LevelDatei(levelNr).c_str(), double(SeitenAbstand));
        seiteZuFruehGemeldet = true;
        return;
    }
    const auto Zeige = [&](BasisMenu* seite, const char* welche) {
        if (seite)
        {
            levelSeiten[name] = seite->Offen();
            letzteSeiteBei = welt->zeit.jetzt;
            seiteGezeigt = true;
        }
        return ZeigeSeite(seite, welche);
    };
    const MenuDienste& d = Dienste();
    // Each page pauses the world only when it is shown: nothing else would resume a world paused for a page
    // that does not exist.
    if (name == "waffen")
    {
        BasisMenu* seite = d.waffenAusbau ? d.waffenAusbau(Spieler1()) : nullptr;
        if (seite && owner)
            welt->SetPausiert(true);
        Zeige(seite, "WaffenAusbau");
    }
    else if (name == "steuerabfrage")
    {
        if (owner)
            welt->SetPausiert(true);
        Zeige(new LaufSteuerungFrageMenu(), "LaufSteuerungFrage");
    }
    else if (name == "abschluss")
    {
        sofortBeendet = vomAnfang && (gGlobaleZeit.jetzt - weltSeit).Sekunden() < SofortGrenze;
        if (Logik::gFilmVariablen)
            if (TEigenschaften* lvl = Logik::gFilmVariablen(*welt))
                ZaehleFundeAmEnde(*lvl, welt->karte);
        BasisMenu* seite = d.levelAbschluss ? d.levelAbschluss(this, welt) : nullptr;
        if (seite && owner)
        {
            welt->SetPausiert(true);
            gSpielZeit.pausiert = true;
        }
        // Without the dialog the level ends as its continue would end it.
        if (!Zeige(seite, "LevelAbschluss"))
            levelWechsel = true;
    }
}

void KampagneModus::PruefeUngepruefteSkripte()
{
    const unsigned stand = Logik::SkriptVerwaltung::UngepruefteTexte();
    if (!welt || stand == ungeprueftStand)
        return;
    ungeprueftStand = stand;
    if (ungeprueftGezeigt)
        return;
    ungeprueftGezeigt = true;
    const auto& seite = Dienste().skriptUngeprueft;
    BasisMenu* neu = seite ? seite(LevelDatei(levelNr)) : nullptr;
    if (neu && owner)
        welt->SetPausiert(true);
    ZeigeSeite(neu, "SkriptUngeprueft");
}

void KampagneModus::DauerSkriptGestoppt()
{
    if (!welt || skriptGestopptGezeigt)
        return;
    skriptGestopptGezeigt = true;
    const auto& seite = Dienste().skriptGestoppt;
    BasisMenu* neu = seite ? seite(LevelDatei(levelNr)) : nullptr;
    if (neu && owner)
        welt->SetPausiert(true);
    ZeigeSeite(neu, "SkriptGestoppt");
}
}

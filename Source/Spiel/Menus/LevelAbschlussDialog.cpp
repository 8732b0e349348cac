// LevelAbschlussDialog.cpp -- the level-end dialog: level key and record, statistics lines, leaderboard task and
// its rows, retry, the main menu and continue.
#include "Menus/LevelAbschlussDialog.h"

#include <cctype>
#include <chrono>
#include <cstdio>

#include "Bosse/WurmKopfObjekt.h"
#include "GuiBild.h"
#include "GuiLayout.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Menus/BestenlistenTabelle.h"
#include "Menus/HauptMenu.h"
#include "Modi/KampagneModus.h"
#include "Modi/KampagneStatistik.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektFlags.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/SkriptHelfer.h"
#include "TextFormat.h"
#include "Welt/PunkteZaehler.h"
#include "Welt/Welt.h"

namespace Spiel
{
namespace
{
constexpr float Breite = 991.0f, Hoehe = 503.0f;
constexpr unsigned Eintraege = 10;
const TAlphaFarbe Hell(1.5f, 1.5f, 1.5f, 1.0f);

Gui::Seite* Spalte(int richtung, const TVektor& abstand, const TVektor& dehnung = TVektor(1.0f, 1.0f, 0.0f))
{
    auto* s = new Gui::Seite(richtung, dehnung);
    s->thema.SetVektor("elmAbstand", abstand);
    return s;
}

// A value of the level's variables, truncated to unsigned; missing (or no variables at all) counts 0.
unsigned LevelWert(const TEigenschaften* werte, const char* schluessel)
{
    return werte ? Logik::Profil::LiesUInt(*werte, schluessel, 0) : 0;
}

std::string Bruch(unsigned teil, unsigned ganz, const char* einheit = "")
{
    char text[48];
    std::snprintf(text, sizeof text, "%u%s/%u%s", teil, einheit, ganz, einheit);
    return text;
}

// The creatures a player can still kill: hostile, alive, and no link of a chain. The links (a boss's body, the
// starfish's tentacles, a loose chain) are parts, not creatures: the worm heals its body back every frame and takes
// its hits itself, and a dead head leaves its links whole, so counted they would keep the page short of the whole
// for good after every fight of such a level.
unsigned LebendeGegner(const Logik::Welt& welt)
{
    unsigned n = 0;
    for (const Logik::BasisObjekt* objekt : welt.GetObjekte())
    {
        const auto* monster = dynamic_cast<const Logik::MonsterObjekt*>(objekt);
        if (!monster || monster->GetTeam() == 0 || !(monster->GetFlags() & Logik::Objekt_IstLebendig) ||
            monster->GetGesundheit() <= 0.0f)
            continue;
        const bool glied = dynamic_cast<const Logik::WurmSegmentObjekt*>(monster) &&
                           !dynamic_cast<const Logik::WurmKopfObjekt*>(monster);
        n += !glied;
    }
    return n;
}
}

std::string LevelAbschlussDialog::LevelSchluessel(const std::string& levelName)
{
    std::string key = levelName.rfind("TXT_", 0) == 0 ? levelName.substr(4) : levelName;
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (const size_t stelle = key.find("_name"); stelle != std::string::npos)
        key.erase(stelle, 99);
    return key;
}

std::string LevelAbschlussDialog::AnzeigeName(const std::string& levelName)
{
    const std::string name = Text(levelName);
    size_t i = 0;
    if (!name.empty() && name[0] == '(')
    {
        i = 1;
        while (i < name.size() && (std::isdigit(static_cast<unsigned char>(name[i])) || name[i] == '.'))
            ++i;
        if (i < name.size())
            ++i;
        while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i])))
            ++i;
    }
    return name.substr(i);
}

Gui::Text* LevelAbschlussDialog::Zeile(Gui::Seite* spalte, const std::string& beschriftung, const std::string& wert,
                                       bool grau)
{
    Gui::Seite* zeile = Spalte(Gui::Layout::HORIZONTAL, TVektor(), TVektor(1.0f, 0.0f, 0.0f));
    zeile->SetGroesse(TVektor(400.0f, 25.0f, 0.0f), false);
    spalte->AddKind(zeile);
    auto* links = new Gui::Text(beschriftung, Gui::Text::FESTE_HOEHE);
    links->SetGroesse(TVektor(250.0f, 25.0f, 0.0f), false);
    links->thema.Set<float>("richt_horiz", 0.0f);
    if (grau)
        links->thema.Set<TAlphaFarbe>("text.farbe", TAlphaFarbe(0.8f, 0.8f, 0.8f, 1.0f));
    zeile->AddKind(links);
    auto* rechts = new Gui::Text(wert, Gui::Text::FESTE_HOEHE);
    rechts->SetGroesse(TVektor(150.0f, 25.0f, 0.0f), false);
    rechts->thema.Set<float>("richt_horiz", 1.0f);
    rechts->thema.Set<TAlphaFarbe>("text.farbe", Hell);
    // The cell is 150 pixels whatever it holds: a long amount (money, points) is written smaller, not cut.
    rechts->thema.Set<float>("text.einpassen", 1.0f);
    zeile->AddKind(rechts);
    werte.push_back(rechts);
    return rechts;
}

LevelAbschlussDialog::LevelAbschlussDialog(KampagneModus* modus, Logik::Welt* welt) : modus(modus), welt(welt)
{
    SetzeFesteGroesse(Breite, Hoehe);
    const std::string schluessel = LevelSchluessel(welt ? welt->name : "");
    const Logik::Punktestand stand = welt ? welt->GetPunkteZaehler(0) : Logik::Punktestand{};
    Logik::Profil* profil = Logik::AktuellesProfil();
    const unsigned punkte = unsigned(stand.punkte);
    // The line is labelled as the record before this play: beaten, it still shows the old one, and the points
    // above it show what beat it.
    rekord = profil ? profil->GetUInt("story." + schluessel, 0) : 0;
    if (rekord < punkte && profil)
        profil->GetWerte().Set<unsigned int>("story." + schluessel, punkte);

    auto* hintergrund = new Gui::Bild(Logik::gDatenVerzeichnis + "lvlende_hintergrund.png");
    hintergrund->SetPosition(TVektor(), false);
    hintergrund->SetGroesse(TVektor(Breite, Hoehe, 0.0f), false);
    AddKind(hintergrund);
    Gui::Seite* haupt = Spalte(Gui::Layout::VERTIKAL, TVektor(0.0f, 10.0f, 0.0f));
    haupt->SetPosition(TVektor(), false);
    haupt->SetGroesse(TVektor(Breite, Hoehe, 0.0f), false);
    AddKind(haupt);

    Gui::Seite* titelZeile = Spalte(Gui::Layout::HORIZONTAL, TVektor(30.0f, 10.0f, 0.0f));
    haupt->AddKind(titelZeile);
    auto* titel =
        new Gui::Text(Text("TXT_LEVELENDE_TITEL") + AnzeigeName(welt ? welt->name : ""), Gui::Text::FESTE_HOEHE);
    titel->thema.Set<float>("text.fontgr", 1.6f);
    titel->thema.Set<TAlphaFarbe>("text.farbe", Hell);
    titel->thema.Set<float>("richt_horiz", 0.0f);
    titel->thema.Set<float>("richt_vert", 1.0f);
    titelZeile->AddKind(titel);
    Gui::Seite* inhalt = Spalte(Gui::Layout::HORIZONTAL, TVektor(30.0f, 10.0f, 0.0f));
    haupt->AddKind(inhalt);
    Gui::Seite* knoepfe = Spalte(Gui::Layout::HORIZONTAL, TVektor(30.0f, 20.0f, 0.0f));
    haupt->AddKind(knoepfe);

    // The statistics.
    Gui::Seite* s = Spalte(Gui::Layout::VERTIKAL, TVektor());
    inhalt->AddKind(s);
    const TEigenschaften* lvl = welt && Logik::gFilmVariablen ? Logik::gFilmVariablen(*welt) : nullptr;
    const uint32_t schwierigkeit = std::min<uint32_t>(Logik::SkriptHelfer::GetSchwierigkeit(), 3);
    Zeile(s, Text("TXT_KONFIG_SPIEL_SCHWIERIGKEIT"),
          Text("TXT_STORYSTART_SCHWER" + std::to_string(schwierigkeit + 1) + "_NAME"), false);
    s->AddKind(NeuerAbstand(15.0f, 0.0f, true));
    const unsigned sek = profil && modus ? profil->GetUInt(LevelZeitSchluessel(modus->levelNr), 0) : 0;
    char zeit[32];
    std::snprintf(zeit, sizeof zeit, "%u:%02u", sek / 60, sek % 60);
    Zeile(s, Text("TXT_LEVELENDE_STAT_ZEIT"), zeit);
    Zeile(s, Text("TXT_HUD_PUNKTE") + ":", std::to_string(stand.punkte));
    std::string rekordText = Text("TXT_ARCADESURVIVAL_BISHER_REKORD");
    if (const size_t doppelpunkt = rekordText.find(':'); doppelpunkt != std::string::npos)
        rekordText.erase(doppelpunkt + 1);
    Zeile(s, rekordText, rekord == 0 ? "-" : std::to_string(rekord));
    Zeile(s, Text("TXT_LEVELENDE_STAT_COMBO"), "x" + std::to_string(LevelWert(lvl, "lvl.maxkombo")));
    s->AddKind(NeuerAbstand(15.0f, 0.0f, true));
    const unsigned k = unsigned(std::max(stand.abschuesse, 0)) + LevelWert(lvl, "lvl.bonuskills");
    const unsigned m = k + LevelWert(lvl, "lvl.maxkills") + (welt ? LebendeGegner(*welt) : 0);
    Zeile(s, Text("TXT_LEVELENDE_STAT_KILLS"), Bruch(k, m));
    const unsigned g = LevelWert(lvl, "lvl.geld");
    const unsigned t = g + LevelWert(lvl, "lvl.maxgeld") + (welt ? GeldAufKarte(welt->karte) : 0);
    Zeile(s, Text("TXT_LEVELENDE_STAT_GELD"), Bruch(g, t, "$"));
    s->AddKind(NeuerAbstand(15.0f, 0.0f, true));
    const struct
    {
        const char *text, *wert, *max;
    } teile[] = {{"TXT_LEVELENDE_STAT_GEHEIM", "lvl.geheim", "lvl.maxgeheim"},
                 {"TXT_LEVELENDE_STAT_WAFFE", "lvl.waffe", "lvl.maxwaffe"},
                 {"TXT_LEVELENDE_STAT_RUEST", "lvl.ruest", "lvl.maxruest"}};
    for (const auto& teil : teile)
    {
        const unsigned max = LevelWert(lvl, teil.max);
        Zeile(s, Text(teil.text), max == 0 ? "-" : Bruch(LevelWert(lvl, teil.wert), max));
    }
    s->AddKind(NeuerAbstand(0.0f, 1.0f, true));

    // The leaderboard.
    tabelle = new Gui::Tabelle(3, 2);
    inhalt->AddKind(tabelle);
    BaueBestenlistenKopf(*tabelle, 25.0f, 250.0f, TAlphaFarbe(1.6f, 1.6f, 1.6f, 1.0f));
    if (online.boolWert)
    {
        // The task gets copies of what it needs and never touches the dialog.
        const auto hole = Dienste().levelBestenliste;
        bestenliste = std::async(std::launch::async, [hole, schluessel, punkte]() {
            return hole ? hole(schluessel, int64_t(uint64_t(punkte)), Eintraege) : std::vector<BestenlistenEintrag>{};
        });
        PruefeBestenliste();
    }
    tabelle->BerechneLayout();

    // A level that ended itself at once, before the player could play, ends so again: retrying it, or continuing
    // into itself, would bring this page back for ever. Such a page offers the way out instead, on the back key too.
    const bool sofort = modus && modus->SofortBeendet();
    nochmalKnopf = NeuerKnopf("TXT_DEATHMATCHPAUSE_NOCHMAL", [this] { Nochmal(); });
    nochmalKnopf->SetAktiv(!sofort);
    knoepfe->AddKind(nochmalKnopf);
    hauptmenuKnopf = NeuerKnopf(
        "TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { Hauptmenu(); }, sofort ? Gui::TASTE_ZURUECK : Gui::TASTE_KEINE);
    knoepfe->AddKind(hauptmenuKnopf);
    knoepfe->AddKind(NeuerAbstand(0.0f, 1.0f, false));
    const bool weiterAktiv = !(sofort && modus->naechsterLevel == modus->levelNr);
    weiterKnopf = NeuerKnopf(
        "TXT_MENU_WEITER", [this] { Weiter(); }, weiterAktiv ? Gui::TASTE_MAUS1 : Gui::TASTE_KEINE);
    weiterKnopf->SetAktiv(weiterAktiv);
    knoepfe->AddKind(weiterKnopf);
    (weiterAktiv ? weiterKnopf : hauptmenuKnopf)->Fokussiere();
}

LevelAbschlussDialog::~LevelAbschlussDialog()
{
    if (pruefTimer != -1)
        gGlobaleZeit.StoppeTimer(pruefTimer);
    WarteAufBestenliste(bestenliste);
}

void LevelAbschlussDialog::PruefeBestenliste()
{
    pruefTimer = -1;
    if (!bestenliste.valid())
        return;
    if (bestenliste.wait_for(std::chrono::microseconds(1)) != std::future_status::ready)
    {
        pruefTimer = gGlobaleZeit.StarteTimer(TZeit::AusSekunden(0.1f), [this] { PruefeBestenliste(); });
        return;
    }
    ZeigeBestenliste(bestenliste.get());
}

void LevelAbschlussDialog::ZeigeBestenliste(const std::vector<BestenlistenEintrag>& eintraege)
{
    FuelleBestenliste(*tabelle, eintraege, TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f));
}

void LevelAbschlussDialog::Nochmal()
{
    // A click may come from a test or a stray hotkey while the button is disabled.
    if (IstGeschlossen() || !nochmalKnopf->IstAktiv())
        return;
    if (modus)
        modus->WiederholeLevel();
    Schliessen();
}

void LevelAbschlussDialog::Weiter()
{
    if (IstGeschlossen() || !weiterKnopf->IstAktiv())
        return;
    if (modus)
        modus->levelWechsel = true;
    Schliessen();
}

void LevelAbschlussDialog::Hauptmenu()
{
    if (IstGeschlossen())
        return;
    // The campaign and its world go with the mode; neither is touched again from here.
    modus = nullptr;
    welt = nullptr;
    SetzeModus(nullptr);
    Schliessen();
    ZeigeMenu(new HauptMenu());
}
}

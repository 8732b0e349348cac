// KampagneModus.h -- the story campaign: numbered levels one after another, the world's signals, the HUD, pauses,
// and save games of a running level.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Hud/PunkteAnzeige.h"
#include "Hud/RodezizaviAnzeige.h"
#include "Hud/SpielerAnzeige.h"
#include "Hud/ZielGesundheitAnzeige.h"
#include "Modi/FortsetzungsMarker.h"
#include "Objekte/SpielerAusruestung.h"
#include "Speicher/SegmentKennung.h"
#include "SpielModus.h"
#include "Welt/Kamera.h"
#include "Zeichnen/BildEffekt.h"

class TSpeicher;

namespace Logik
{
class LevelKontingent;
class SpielerObjekt;
class Welt;
}

namespace Spiel
{
class BasisMenu;

// Level scripts reach the mode only through the world's signals, and the mode acts on level changes and save
// requests in its next update. Money, armour and weapon upgrades live in the profile; player 1's equipment is
// carried from one level's world into the next. Made by the story-start page (LadeLevel(0, true)), by the load
// pages and the main menu's continue (LadeSpielstand), then handed to the application's SetzeModus.
class KampagneModus : public SpielModus
{
public:
    static constexpr uint32_t SpielstandKennung = SegmentKennung("SPST");
    static constexpr uint32_t SpielstandVersion = 268;
    static constexpr uint32_t KeinLevel = 0xFFFFFFFFu;
    static constexpr uint32_t PufferGroesse = 1000000;
    static constexpr uint32_t AnzahlWaffen = 7;

    // No world and no level yet.
    KampagneModus();
    // Removes the world, then writes the current profile.
    ~KampagneModus() override;

    // "story_%02d.lvl" of the data folder into a new world. neu: a new story (intro film and statistics reset).
    // A level that cannot be read ends the story: the story-end page, and the mode removes itself once the
    // engine clock's timers next run.
    void LadeLevel(uint32_t nummer, bool neu);
    // Replaces the level by another and carries player 1's equipment over; zaehleStatistik adds the finished
    // level's points, kills and the money left on its map to the statistics first.
    void StarteLevel(uint32_t nummer, bool zaehleStatistik);
    // The current level again, with the money, upgrades, armour and equipment of its start.
    void WiederholeLevel();
    // Drops the world and everything that refers to it; resets the global films and the game clock.
    void EntferneWelt();
    // Makes way for a level coming in: this campaign's own level goes, or, with none yet, whatever level ran before.
    void RaeumeLevelAb();

    void SetAktiv(bool neuAktiv) override;
    // Also under the game-over page: the world stopped there, yet what it draws by the clock (the final hall's
    // lightning) would flash behind the page.
    bool StehtStill() const override { return pausiert || vorbeiSeite; }
    void SetPausiert(bool neuPausiert) override;
    void Bewege() override;
    void Zeichne() override;

    // Makes the events that wait, then writes the running level as 'SPST' into the buffer, confirms the save in the
    // world and counts it. False, and the buffer empty, without a world, for a state the player could not play from
    // (player 1 not alive, the level ending) and for a level that cannot be written as its reader takes it, whole or
    // in part: logged and shown beside player 1, and no such save is stored.
    bool SpeichereSpielstand(TSpeicher& puffer);
    // Reads the save game of that name through the current profile into a new world, which replaces the old
    // one only when the whole save game was read. False when it could not be read (logged): the mode is as it
    // was, a running level keeps running and a fresh mode stays without a world. The loading picture is presented
    // before the save is read.
    bool LadeSpielstand(const std::string& name);
    // The same from a save game's unpacked buffer; `name` only names it in the log.
    bool LadeSpielstandAusSpeicher(TSpeicher& puffer, const std::string& name);
    // A new mode running the newest save game of the current profile, or null (none, or unreadable).
    static KampagneModus* AusNeuestemSpielstand();
    // Whether LadeSpielstand would take the save game of that name: it is read as there, and a refusal is logged
    // alike, but nothing that runs is touched.
    static bool IstLadbar(const std::string& name);

    // The world's signals.
    void WechsleWelt(uint32_t nummer, bool ohneDialog);
    void MachSpielstand();
    void FokusKamera(uint32_t objektId, const TVektor& position, float zoom);
    TVektor GetKameraFokus() const;
    void OeffneDialog(const std::string& name);
    // A persistent script of the level was stopped: the player hears of it once per level.
    void DauerSkriptGestoppt();
    // Scripts were built without their trial since the last look (Logik::SkriptVerwaltung::UngepruefteTexte): the
    // player hears of it once per level.
    void PruefeUngepruefteSkripte();

    // The level, started from its beginning (not from a save game), asked for its end within SofortGrenze seconds of
    // the engine clock, before the player could play it: started so again, it would end so again.
    bool SofortBeendet() const { return sofortBeendet; }
    static constexpr float SofortGrenze = 1.0f;
    // Seconds of the world's time a level's page (a shop, a question) waits after the player closed its last one:
    // pages that came one upon another would keep him from the level, and with it from the pause page.
    static constexpr float SeitenAbstand = 2.0f;

    // "story_%02d.lvl".
    static std::string LevelDatei(uint32_t nummer);
    // Player 1 of the world, or null.
    Logik::SpielerObjekt* Spieler1() const;
    Logik::Welt* GetWelt() const { return welt; }

    // Read by the menus and tests.
    uint32_t levelNr = 0;
    Logik::Kamera kamera;
    SpielerAnzeige spielerAnzeige;
    PunkteAnzeige punkteAnzeige;
    ZielGesundheitAnzeige zielGesundheit;
    bool levelWechsel = false;
    uint32_t naechsterLevel = KeinLevel;
    bool spielstandAngefordert = false;
    bool spielVorbei = false;
    // The game-over page lies over the mode.
    bool vorbeiSeite = false;
    TZeit spielVorbeiZeit;
    FortsetzungsMarker fortsetzung;
    Logik::BildEffektParameter effektParameter;
    bool markerBeimFortsetzen = true;
    int64_t spielzeitRest = 0;
    RodezizaviAnzeige rodezizavi;
    std::array<uint32_t, AnzahlWaffen> startWaffenstufen;
    uint32_t startRuestung = 0xFFFFFFFFu;
    uint32_t startGeld = 0xFFFFFFFFu;
    Logik::SpielerAusruestung startAusruestung;

private:
    struct Gelesen;

    // The unpacked save game through the current profile; false (logged) when there is none to read.
    static bool HoleSpielstand(const std::string& name, TSpeicher& puffer);
    // Reads everything a save game holds into g, whose camera, target display and level number are the
    // defaults for older versions; false (logged) for a save game that cannot be read.
    static bool LiesSpielstand(TSpeicher& puffer, const std::string& name, Gelesen& g);

    // The 'SPST' segment of the running level; a part that cannot be written throws Quarn_Ausnahme.
    void SchreibeSpielstand(TSpeicher& puffer) const;
    // Makes the world the current one and connects its signals.
    void MacheWeltAktuell();
    void MerkeLevelStart();
    void BeendeStory();
    void ZeigeStoryEnde();
    void EntferneSichSelbst();
    // A page of the menus, or a log line that it does not exist yet; true when shown.
    bool ZeigeSeite(BasisMenu* seite, const char* welche);

    // Hands player 1's cursor and clicks to the global films; the actions whose press a running film took, bit n
    // for action n.
    uint32_t SteuereFilme(bool& klicksErlaubt);
    void ZieleMitMaus(const Logik::ZeichenDurchgang& ansicht);
    void PruefeSpielerTod();
    void Entwicklertasten();
    void SchnellSpeichernUndLaden();
    void ZaehleSpielzeit();
    void BestaetigeSpeichern();
    // The level's end is asked for or under way: a save now would hold its exit used up.
    bool LevelEndet() const;
    // A translated text that rises beside player 1 in the given colour; nothing without a level or player.
    void ZeigeTextBeimSpieler(const char* schluessel, const TAlphaFarbe& farbe);

    Logik::Welt* welt = nullptr;
    // The story's run of levels, whose totals every world it loads goes on with (a level loading itself again keeps
    // its log's allowance).
    std::shared_ptr<Logik::LevelKontingent> lauf;
    // The engine-clock timer that removes the mode after the story's end; -1 when none.
    int entfernTimer = -1;
    bool storyEndeGezeigt = false;
    // The story level that exists but could not be read; empty when the story ended at a missing level.
    std::string kaputteLevelDatei;
    // The page on a stopped persistent script was shown for the current world.
    bool skriptGestopptGezeigt = false;
    // The count of unguarded script texts when last looked at, and whether the page on them was shown for the current
    // world.
    unsigned ungeprueftStand = 0;
    bool ungeprueftGezeigt = false;
    // The pause page could not be shown: the cancel key resumes instead.
    bool pauseOhneSeite = false;
    // The golden-gun celebration slowed the world last frame: its end gives the world its speed back.
    bool verlangsamt = false;
    // The pages the level's scripts opened, by name, each while it is shown.
    std::map<std::string, std::shared_ptr<const bool>> levelSeiten;
    // The world's time when the level's last page was shown (it stands while a page is open), and whether a page
    // was refused for coming too soon after it (said once per level).
    TZeit letzteSeiteBei;
    bool seiteGezeigt = false;
    bool seiteZuFruehGemeldet = false;
    // Whether the world is the level's beginning (not a save game's), the engine clock when it became current, and
    // whether the level's end came within SofortGrenze of it.
    bool vomAnfang = false;
    TZeit weltSeit;
    bool sofortBeendet = false;
};
}

// MenuDienste.h -- what the menu pages ask of the world outside them: the display, the renderer, the desktop's
// opener, and the pages and modes that are built elsewhere. Tests replace entries to watch the calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Grafik/Quarn_Darstellungsmodus.h"

namespace Logik
{
class SpielerObjekt;
class Welt;
}

namespace Spiel
{
class BasisMenu;
class SpielModus;
struct MultiSurvivalEinstellungen;

// One entry of an online leaderboard.
struct BestenlistenEintrag
{
    uint32_t rang = 0;
    std::string name;
    int64_t punkte = 0;
};

struct MenuDienste
{
    // The full-screen modes of the primary monitor of 32-bit colour, in the monitor's order.
    std::function<std::vector<Quarn_Darstellungsmodus>()> bildschirmModi;
    // The primary monitor's current mode: the largest window offered. Empty without a monitor.
    std::function<Quarn_Darstellungsmodus()> desktopModus;
    // Switches the display (window size or monitor mode, full screen, vsync) and resets the device.
    std::function<void(const Quarn_Darstellungsmodus&, bool vollbild, bool vsync)> aendereDarstellung;
    // Writes the settings file ("spiel.cfg") with the display as it is now.
    std::function<void()> einstellungenSchreiben;
    // Re-creates the world renderer's resources and reloads every picture effect for new quality options.
    std::function<void()> grafikNeuLaden;
    // Makes the shared fonts again for the current language.
    std::function<void()> erstelleFonts;
    // Hands an address to the desktop's opener; a failure is logged there.
    std::function<void(const std::string&)> oeffneMitShell;
    // The campaign difficulty 0..3 ("schwierigkeit" of the profile), read and changed.
    std::function<unsigned()> schwierigkeit;
    std::function<void(unsigned)> setzeSchwierigkeit;

    // Pages and modes of other parts of the game; an empty entry means the page is not there yet, and the
    // button that would open it only logs that.
    std::function<BasisMenu*()> storyStart;
    std::function<BasisMenu*()> ladenAusHauptmenu;
    std::function<BasisMenu*()> spassStart;
    std::function<BasisMenu*()> mehrspielerStart;
    // The arcade survival start page, which the end of the story offers.
    std::function<BasisMenu*()> arcadeSurvivalStart;
    // The campaign's pause page for the running mode (null when it is no campaign).
    std::function<BasisMenu*(SpielModus*)> spielPause;
    // A campaign mode that continues from the newest save game, or null.
    std::function<SpielModus*()> storyWeiter;
    // The campaign's pages: the end of the story, game over and the level-complete dialog for the running
    // campaign mode, the weapon upgrades for player 1.
    std::function<BasisMenu*()> storyEnde;
    // The page that names a story level file which exists but cannot be read, and leads back to the main menu.
    std::function<BasisMenu*(const std::string& datei)> levelFehler;
    // The page over the menu after a level grew the process past its bound and was ended (its name as the player
    // reads it); it leads back to the main menu.
    std::function<BasisMenu*(const std::string& level)> levelBeendet;
    // The page over a running story level whose newest save game F9 could not load: it names the save and offers
    // the newest one that loads, or the way back to the level.
    std::function<BasisMenu*(SpielModus*)> spielstandFehler;
    // The page over a running story level whose persistent script was stopped: play on, or the main menu.
    std::function<BasisMenu*(const std::string& datei)> skriptGestoppt;
    // The same page when the level's scripts had to be built without their trial and run unguarded.
    std::function<BasisMenu*(const std::string& datei)> skriptUngeprueft;
    std::function<BasisMenu*(SpielModus*)> spielVorbei;
    std::function<BasisMenu*(SpielModus*, Logik::Welt*)> levelAbschluss;
    std::function<BasisMenu*(Logik::SpielerObjekt*)> waffenAusbau;
    // The arcade's start page (remembering the map) and its pause page; the deathmatch pause page, which is its
    // result page once the match is over; the co-op start page with the mode's settings and its pause page.
    std::function<BasisMenu*(const std::string& karte)> arcadeStart;
    std::function<BasisMenu*(SpielModus*)> arcadePause;
    std::function<BasisMenu*(SpielModus*, bool spielEnde)> deathMatchPause;
    std::function<BasisMenu*(const MultiSurvivalEinstellungen&)> coopStart;
    std::function<BasisMenu*(SpielModus*)> coopPause;
    // The football pause page, which is its result page once the match is over.
    std::function<BasisMenu*(SpielModus*, bool spielEnde)> fussballPause;
    // Raises the player's score on a story level's leaderboard (keeping the better one) and fetches its first
    // `anzahl` entries. Runs on a worker thread with copies of its inputs; empty while the game has no
    // leaderboard service, and the level-end dialog then shows the table's header only.
    std::function<std::vector<BestenlistenEintrag>(const std::string& brett, int64_t punkte, unsigned anzahl)>
        levelBestenliste;
    // Fetches the first `anzahl` entries of a leaderboard, on a worker thread; empty without the service.
    std::function<std::vector<BestenlistenEintrag>(const std::string& brett, unsigned anzahl)> holeBestenliste;
};

// The game's entries, filled with the real services on first use.
MenuDienste& Dienste();

// The game's addresses on the web and its feedback mailbox.
namespace Adressen
{
inline constexpr const char* Homepage = "https://tellwick.example.org/";
inline constexpr const char* Download = "https://tellwick.example.org/download";
inline constexpr const char* Mail = "mailto:feedback@tellwick.example.org";
inline constexpr const char* Facebook = "https://www.facebook.com/tellwick.spiel";
inline constexpr const char* GooglePlus = "https://plus.google.com/+TellwickSpiel";
}
}

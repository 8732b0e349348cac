// LevelQuelle.h -- a level written as text, built into a world that the world's own writer saves as a level file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Logik
{
class InhalteLader;
class Welt;
}

// One command a line; '#' starts a comment, and a line that begins with a blank continues the object or film
// above it. Positions are tiles, colours 0 to 1. File names are relative to the source's folder and name files inside
// it (or below it): an absolute name, or one that leads out of the folder, is refused.
//
//   name <text>                                  the level's name (a catalogue key)
//   groesse <breite> <hoehe>                     the map's size (before any tiles)
//   umlicht <r> <g> <b>                          the ambient light
//   umgebungsbild <datei>                        the environment picture, relative to the data folder
//   kacheln <schicht> <tile> <x0> <y0> <x1> <y1> fills the rectangle (corners included) in a map layer
//   rahmen <schicht> <tile> <x0> <y0> <x1> <y1>  only its border
//   objekt <Klasse> <x> <y> [winkel]             an object of a registered class, then its lines:
//     eigenname <name>                           its proper name
//     eigenschaft <Name> <Wert>                  an editor property by its editor name, which may hold blanks
//                                                ("Max. Gesundheit", "K!0 Radius"); ints and floats are checked
//                                                against the editor's range, bools are ja/nein; a script or text
//                                                property given as "@datei" is read from that file
//     komponente <Klasse>                        adds a component of a registered class in the next free
//                                                slot n (0 for the first); its properties are then set as
//                                                "eigenschaft K!<n> <Name> <Wert>"
//     skript <text>                              its persistent script (a function body; the rest of the line)
//     skriptdatei <datei.as>                     its persistent script from a file
//     taschenlampe                               a player carries its flashlight
//     waffe <slot 0-6> <munition>                a player has that weapon
//     fackeln <anzahl>                           a player has flares
//     aktwaffe <slot>                            a player holds that weapon
//     spielerindex <0-3>                         the player's slot (0 unless named)
//   film <name> [klick] [datei.film]             a film (the name a script identifier; "klick": clicks become
//                                                signals), its steps from the file or from the lines below:
//     schritt                                    begins the next step
//     start <code>                               a line of the step's start code
//     signal <code>                              a line of the step's signal code (gets `signal`)
//
// A film file holds the same three words, each alone on its line; the lines after "start" or "signal" are the
// code verbatim, up to the next of the three; a line beginning with '#' is a comment. Tile scripts belong to the tiles
// (Tiles.xml), not to a level.
//
// Level sources live in "Daten/levelquellen"; tools/mache-level builds them into "Daten/<name>.lvl".
//
// A level holds placements: every object is made as the game places a fresh one -- with the game's definitions
// loaded, so that health, size, colour and radius are those of its definition -- and then given the editor
// properties of its lines. Building and checking therefore need the definitions (Inhalte) loaded.
class LevelQuelle
{
public:
    // While it lives: the game's tiles, graphics and particle definitions, loaded from the data folder through
    // the game's own loader as its start-up loads them, with `gDatenVerzeichnis` naming that folder (the
    // loader's caches are written there). Needs the script engine (StarteSkripte) for the tile scripts.
    class Inhalte
    {
    public:
        explicit Inhalte(const std::filesystem::path& datenOrdner);
        ~Inhalte();
        Inhalte(const Inhalte&) = delete;
        Inhalte& operator=(const Inhalte&) = delete;

    private:
        std::string vorherDaten;
        std::unique_ptr<Logik::InhalteLader> lader;
    };

    // The world the text describes. A malformed line throws std::runtime_error with its line number; without
    // the game's definitions loaded nothing is built (std::runtime_error).
    static std::unique_ptr<Logik::Welt> Baue(const std::string& text, const std::filesystem::path& ordner = {});
    // Builds the level, checks a copy of it with Pruefe and only then writes the level file (crash-safe); false
    // with the reason in `fehler`, and `ziel` untouched.
    static bool Schreibe(const std::string& text, const std::filesystem::path& ordner, const std::string& ziel,
                         std::string& fehler);
    // Loads the level file into a fresh world, as the game does, and fails when it does not load or any object,
    // film or tile script does not compile; `fehler` then holds the log's error lines. Needs the script engine
    // with the game's interface (StarteSkripte), the game's definitions (Inhalte) and a running log.
    static bool Pruefe(const std::string& ziel, std::string& fehler);
    // The script engine with the game's interface, as the game starts it; Schluss takes it down again.
    static void StarteSkripte();
    static void BeendeSkripte();
    // The editor properties of a class, one a line: name, kind, range; for writing sources.
    static std::string Eigenschaften(const std::string& klasse);

private:
    // Pruefe on the file `datei`; messages name the level `name`.
    static bool PruefeDatei(const std::string& datei, const std::string& name, std::string& fehler);
};

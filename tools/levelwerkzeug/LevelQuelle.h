// LevelQuelle.h -- a level written as text, built into a world that the world's own writer saves as a level file.
#pragma once

#include <memory>
#include <string>

namespace Logik
{
class Welt;
}

// One command a line; '#' starts a comment, and a line that begins with a blank continues the object above it.
// Positions are tiles, colours 0 to 1.
//
//   name <text>                                  the level's name
//   groesse <breite> <hoehe>                     the map's size (before any tiles)
//   umlicht <r> <g> <b>                          the ambient light
//   kacheln <schicht> <tile> <x0> <y0> <x1> <y1> fills the rectangle (corners included) in a map layer
//   rahmen <schicht> <tile> <x0> <y0> <x1> <y1>  only its border
//   objekt <Klasse> <x> <y> [winkel]             an object of a registered class, then its lines:
//     eigenname <name>                           its proper name
//     skript <text>                              its persistent script (a function body; the rest of the line)
//     taschenlampe                               a player carries its flashlight
//     waffe <slot 0-6> <munition>                a player has that weapon
//     fackeln <anzahl>                           a player has flares
//     aktwaffe <slot>                            a player holds that weapon
//     spielerindex <0-3>                         the player's slot (0 unless named)
//
// Level sources live in "Daten/levelquellen"; tools/mache-level builds them into "Daten/<name>.lvl".
class LevelQuelle
{
public:
    // The world the text describes. A malformed line throws std::runtime_error with its line number.
    static std::unique_ptr<Logik::Welt> Baue(const std::string& text);
    // Builds and writes the level file (crash-safe); false with the reason in `fehler`.
    static bool Schreibe(const std::string& text, const std::string& ziel, std::string& fehler);
};

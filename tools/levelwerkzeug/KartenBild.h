// KartenBild.h -- a map's picture for the pages that offer it: its tiles seen from above, as the game draws them.
#pragma once

#include <cstdint>
#include <string>

class Quarn_Bild;

namespace Logik
{
class Karte;
}

namespace KartenBild
{
// The box a start page gives a map's picture.
constexpr uint32_t MaxBreite = 320, MaxHoehe = 238;

// Draws the map's tiles layer by layer, each at its cell with the game's tile graphics (an animated tile shows its
// first frame, a tile the colour pass leaves out is left out), and shrinks the map to the most whole pixels per
// tile that fit the box: the picture has the map's own proportions. Needs the game's tile definitions
// (LevelQuelle::Inhalte). False with the reason for an empty map or without definitions.
bool Zeichne(const Logik::Karte& karte, Quarn_Bild& bild, std::string& fehler);

// Loads the level file as the game does and writes its picture as a PNG file; false with the reason.
bool Schreibe(const std::string& level, const std::string& ziel, std::string& fehler);
}

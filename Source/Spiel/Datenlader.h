// Datenlader.h -- fills the application's sprite atlas from the fixed rectangles of "Grafiken.png".
#pragma once

#include <cstdint>

namespace Spiel
{
class Datenlader
{
public:
    struct Rechteck
    {
        uint32_t grafik, x, y, breite, hoehe;
    };
    static constexpr uint32_t RechteckAnzahl = 19;
    // The graphics of the picture, by number: 0 the damage flash, 1 the cursor, 7 to 14 the weapon
    // symbols, the rest parts of the HUD.
    static const Rechteck rechtecke[RechteckAnzahl];

    // Loads the data directory's "Grafiken.png" and adds every rectangle to Spiel::SpielAtlas. Throws
    // Quarn_Ausnahme when the picture cannot be loaded, is too small for the rectangles, or there is no
    // atlas.
    static void LiesGrafikenEin();
};
}

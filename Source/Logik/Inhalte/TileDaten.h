// TileDaten.h -- one tile definition: its picture cell, flags, scripts, highlight, ground type and animation.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TZeit.h"

namespace AngelScript
{
class asIScriptFunction;
}

namespace Logik
{
struct TileDaten
{
    // Picture file below the data folder; the tile is the 64 x 64 cell (x, y) of it.
    std::string bild;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t flags = 0; // TileFlags
    float schattenSkal = 0.0f;
    std::string zerstoerSkript;
    // Compiled from the script texts after a load; not owned (the "tiles" module holds them).
    AngelScript::asIScriptFunction* machKaputt = nullptr;
    std::string sammelSkript;
    AngelScript::asIScriptFunction* sammleEin = nullptr;
    // Alpha is stored as zero or negative; zero means no highlight.
    TAlphaFarbe hervorhebung{0, 0, 0, 0};
    int32_t boden = 0;
    int32_t animAnzahl = 0; // 0: not animated
    TZeit animDauer;        // one whole cycle
};
}

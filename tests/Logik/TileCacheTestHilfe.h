// TileCacheTestHilfe.h -- "Tiles.defs" records assembled byte by byte, independent of the code that writes them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Inhalte/TileVerwaltung.h"

namespace TileCacheTest
{
inline std::string Be32(uint32_t w) { return {char(w >> 24), char(w >> 16), char(w >> 8), char(w)}; }
inline std::string Be64(uint64_t w) { return Be32(uint32_t(w >> 32)) + Be32(uint32_t(w)); }
inline std::string Text(const std::string& t) { return "TEXT" + Be64(t.size()) + t; }

// Head (id, version with bit 31, length from the length field to the end of the end mark), content, end mark.
inline std::string Segment(const char* id, uint32_t version, const std::string& inhalt)
{
    std::string ende(id, 4);
    for (int i = 1; i < 4; ++i)
        ende[i] = char(ende[i] - 'A' + 'a');
    return std::string(id, 4) + Be32(version | 0x80000000u) + Be64(12 + inhalt.size()) + inhalt + ende;
}

// Slot block of `anzahl` slots with the given elements.
inline std::string Slots(uint64_t anzahl, const std::map<uint32_t, std::string>& elemente)
{
    std::string s = "MNGE" + Be64(anzahl);
    for (uint64_t i = 0; i < anzahl; ++i)
    {
        const auto e = elemente.find(uint32_t(i));
        s += e == elemente.end() ? std::string(1, '\0') : std::string(1, '\1') + e->second;
    }
    return s;
}

inline Logik::TileDaten BeispielTile()
{
    Logik::TileDaten t;
    t.bild = "w.png";
    t.x = 2;
    t.y = 1;
    t.flags = Logik::zerstoerbar | Logik::kannBrennen | Logik::blockiertLauf;
    t.schattenSkal = 1.5f;
    t.hervorhebung = TAlphaFarbe{1.0f, 0.5f, 0.0f, -0.25f};
    t.boden = -2;
    t.zerstoerSkript = "Zerbrich();\n  Rauch();";
    t.animAnzahl = 3;
    t.animDauer = TZeit(7500000);
    return t;
}

// Columns 0, 32 and 63 of row 0, column 7 of row 63.
inline Logik::PixelMaske BeispielMaske()
{
    Logik::PixelMaske m;
    m.zeilen[0] = 1u | (uint64_t(1) << 32) | (uint64_t(1) << 63);
    m.zeilen[63] = 0x80;
    return m;
}

inline Logik::FleckDaten BeispielFleck()
{
    Logik::FleckDaten f;
    f.bild = "f.png";
    f.x = 4;
    f.y = 6;
    f.br = 8;
    f.ho = 10;
    f.grafik = 9;
    f.boden = 1;
    return f;
}

inline Logik::BodenDaten BeispielBoden()
{
    Logik::BodenDaten b;
    b.name = "gras";
    b.schrittSound = "s";
    b.schrittAnzahl = 2;
    b.schrittAbstand = 0.5f;
    b.schadenMenge = 1.25f;
    b.skript = "return 1.0;";
    b.schadenArt = 3;
    return b;
}

// The 'TIDE' record of BeispielTile and BeispielMaske in slot 5, BeispielFleck in slot 2 (64 slots each) and
// BeispielBoden, as the counter frequency of 10 MHz writes it.
inline std::string BeispielSatz()
{
    const std::string tile =
        Segment("TILE", 258,
                Text("w.png") + Be32(2) + Be32(1) + Be64(0x842) + Be32(0x3FC00000) + Be32(0x3F800000) +
                    Be32(0x3F000000) + Be32(0) + Be32(0xBE800000) + Be32(0xFFFFFFFE) + Text("Zerbrich();\n  Rauch();") +
                    Text("") + Be32(3) + Be64(10000000) + Be64(7500000));
    // Little-endian halves: row 0 is 0x00000001 then 0x80000001, row 63 is 0x00000080 then 0.
    std::string maske(512, '\0');
    maske[0] = 1;
    maske[4] = 1;
    maske[7] = char(0x80);
    maske[63 * 8] = char(0x80);
    const std::string fleck = Text("f.png") + Be32(9) + Be32(1) + Be32(4) + Be32(6) + Be32(8) + Be32(10);
    const std::string boden = Segment("BLDN", 256,
                                      Text("gras") + Text("s") + Be32(2) + Be32(0x3F000000) + Be32(0x3FA00000) +
                                          Text("return 1.0;") + Be32(3));
    return Segment("TIDE", 256,
                   Slots(64, {{5, tile}}) + Slots(64, {{5, maske}}) + Slots(64, {{2, fleck}}) + "VCTR" + Be64(1) +
                       boden);
}

// A 'TILE' record of the given version: picture "t.png", cell (0, 0); from version 258 two frames in half a
// second.
inline std::string TileSatz(uint32_t version, uint32_t flags)
{
    std::string inhalt = Text("t.png") + Be32(0) + Be32(0) + Be64(flags) + Be32(0) + Be32(0) + Be32(0) + Be32(0) +
                         Be32(0) + Be32(0) + Text("") + Text("");
    if (version >= 258)
        inhalt += Be32(2) + Be64(10000000) + Be64(5000000);
    return Segment("TILE", version, inhalt);
}

// A 'TIDE' record with these tiles in a block of `anzahl` slots, a clear mask for each (unless ohne), no
// decal kinds and no ground types.
inline std::string DefsMitTiles(uint64_t anzahl, const std::map<uint32_t, std::string>& tiles, bool mitMasken = true)
{
    std::map<uint32_t, std::string> masken;
    if (mitMasken)
        for (const auto& [index, satz] : tiles)
            masken[index] = std::string(512, '\0');
    return Segment("TIDE", 256, Slots(anzahl, tiles) + Slots(anzahl, masken) + Slots(64, {}) + "VCTR" + Be64(0));
}
}

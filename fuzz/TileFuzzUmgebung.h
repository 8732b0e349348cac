// TileFuzzUmgebung.h -- a throw-away data folder with tile pictures and the tile manager on it, for fuzz targets.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "Bild/Quarn_Bild.h"
#include "FuzzOrdner.h"
#include "Inhalte/InhalteLader.h"
#include "Inhalte/TileVerwaltung.h"
#include "Logik.h"

namespace TileFuzz
{
inline std::filesystem::path& Ordner()
{
    static std::filesystem::path ordner;
    return ordner;
}

inline void SchreibeXml(const std::string& text)
{
    std::ofstream(Ordner() / "Tiles.xml", std::ios::binary | std::ios::trunc) << text;
}

// Pictures "t.png" (128 x 64: a clear-ish and a dark cell) and "f.png" (32 x 32) with their variants, two
// tiles and a decal kind of ground 1; made once per process and removed at its end.
inline Logik::TileVerwaltung& Verwaltung()
{
    static Logik::TileVerwaltung* verwaltung = [] {
        Ordner() = FuzzOrdner();
        Logik::gDatenVerzeichnis = Ordner().string() + "/";
        for (const char* zusatz : {"", "_nm", "_rl"})
        {
            Quarn_Bild t(128, 64, PXFMT_A8R8G8B8, 1);
            for (uint32_t y = 0; y < 64; ++y)
                for (uint32_t x = 0; x < 128; ++x)
                    reinterpret_cast<uint32_t*>(t.pixel + y * t.pitch)[x] = x < 64 ? 0xFFFFFFFFu : 0xFF102030u;
            t.SpeicherePNG(Ordner() / (std::string("t") + zusatz + ".png"));
            Quarn_Bild f(32, 32, PXFMT_A8R8G8B8, 1);
            for (uint32_t y = 0; y < 32; ++y)
                for (uint32_t x = 0; x < 32; ++x)
                    reinterpret_cast<uint32_t*>(f.pixel + y * f.pitch)[x] = 0xFF808080u;
            f.SpeicherePNG(Ordner() / (std::string("f") + zusatz + ".png"));
        }
        SchreibeXml(R"(<t><tile><grafik bild="t.png" x="0" y="0"/></tile>
<tile><grafik bild="t.png" x="1" y="0"/><blockiertLauf/><boden index="2"/></tile>
<fleck index="0"><grafik bild="f.png" x="0" y="0" br="32" ho="32"/><boden index="1"/></fleck></t>)");
        auto* v = new Logik::TileVerwaltung();
        Logik::InhalteLader::LadeTiles(*v, false);
        Logik::gTileVerwaltung = v;
        return v;
    }();
    return *verwaltung;
}
}

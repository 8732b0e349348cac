// TileTestUmgebung.h -- a data folder with generated tile pictures and a "Tiles.xml", and the tile manager on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

#include "Inhalte/InhalteLader.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Logik.h"
#include "TestOrdner.h"

// Writes a PNG with alpha (colour type 6) whose pixels (0xAARRGGBB) come from a function of the position.
// The engine's own PNG writer saves screenshots without alpha, and tile masks depend on it.
inline void SchreibeTestBild(const std::filesystem::path& pfad, uint32_t breite, uint32_t hoehe,
                             const std::function<uint32_t(uint32_t, uint32_t)>& pixel)
{
    std::vector<uint8_t> roh;
    for (uint32_t y = 0; y < hoehe; ++y)
    {
        roh.push_back(0);
        for (uint32_t x = 0; x < breite; ++x)
        {
            const uint32_t p = pixel(x, y);
            for (int s : {16, 8, 0, 24})
                roh.push_back(uint8_t(p >> s));
        }
    }
    uLongf groesse = compressBound(uLong(roh.size()));
    std::vector<uint8_t> gepackt(groesse);
    compress2(gepackt.data(), &groesse, roh.data(), uLong(roh.size()), 9);
    gepackt.resize(groesse);
    std::string aus("\x89PNG\r\n\x1a\n", 8);
    auto Wort = [](std::string& s, uint32_t w) {
        for (int i = 24; i >= 0; i -= 8)
            s.push_back(char(w >> i));
    };
    auto Chunk = [&](const char* typ, const std::string& daten) {
        Wort(aus, uint32_t(daten.size()));
        const std::string inhalt = typ + daten;
        aus += inhalt;
        Wort(aus, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(inhalt.data()), uInt(inhalt.size()))));
    };
    std::string kopf;
    Wort(kopf, breite);
    Wort(kopf, hoehe);
    kopf += std::string("\x08\x06\x00\x00\x00", 5);
    Chunk("IHDR", kopf);
    Chunk("IDAT", std::string(gepackt.begin(), gepackt.end()));
    Chunk("IEND", "");
    std::ofstream(pfad, std::ios::binary) << aus;
}

// The colour picture and its "_nm" and "_rl" variants (the same pixels) below the folder.
inline void SchreibeTestBilder(const std::filesystem::path& ordner, const std::string& stamm, uint32_t breite,
                               uint32_t hoehe, const std::function<uint32_t(uint32_t, uint32_t)>& pixel)
{
    for (const char* zusatz : {"", "_nm", "_rl"})
        SchreibeTestBild(ordner / (stamm + zusatz + ".png"), breite, hoehe, pixel);
}

// Pictures of the fixture:
//   "t.png" 192 x 64: cell 0 clear, cell 1 solid, cell 2 solid in columns 0-31 only.
//   "m.png" 64 x 64: clear but for 0x80000000 at (10, 10), 0x80000001 at (20, 20), 0x81000000 at (30, 30).
//   "f.png" 32 x 16: solid in its left 16 columns.
class TileTestUmgebung
{
public:
    TileTestUmgebung()
    {
        alt = Logik::gDatenVerzeichnis;
        Logik::gDatenVerzeichnis = ordner.pfad.string() + "/";
        SchreibeTestBilder(ordner.pfad, "t", 192, 64, [](uint32_t x, uint32_t) {
            return x < 64 ? 0u : x < 128 ? 0xFF808080u : x < 160 ? 0xFF204060u : 0u;
        });
        SchreibeTestBilder(ordner.pfad, "m", 64, 64, [](uint32_t x, uint32_t y) {
            return x == 10 && y == 10   ? 0x80000000u
                   : x == 20 && y == 20 ? 0x80000001u
                   : x == 30 && y == 30 ? 0x81000000u
                                        : 0u;
        });
        SchreibeTestBilder(ordner.pfad, "f", 32, 16, [](uint32_t x, uint32_t) { return x < 16 ? 0xFFFFFFFFu : 0u; });
    }
    ~TileTestUmgebung()
    {
        if (Logik::gTileVerwaltung == verwaltung.get())
            Logik::gTileVerwaltung = nullptr;
        verwaltung.reset();
        Logik::gDatenVerzeichnis = alt;
    }

    void SchreibeXml(const std::string& xml) const
    {
        std::ofstream(ordner.pfad / "Tiles.xml", std::ios::binary) << xml;
    }
    // Writes the XML, creates and loads the manager (reading that XML, not a cache an earlier load left
    // behind) and makes it the global one.
    Logik::TileVerwaltung& Lade(const std::string& xml)
    {
        SchreibeXml(xml);
        std::filesystem::remove(ordner.pfad / "Tiles.defs");
        verwaltung = std::make_unique<Logik::TileVerwaltung>();
        Logik::InhalteLader::LadeTiles(*verwaltung, false);
        Logik::gTileVerwaltung = verwaltung.get();
        return *verwaltung;
    }
    // The message the load fails with ("" when it does not fail).
    std::string Fehler(const std::string& xml)
    {
        SchreibeXml(xml);
        std::filesystem::remove(ordner.pfad / "Tiles.defs");
        try
        {
            Logik::TileVerwaltung v;
            Logik::InhalteLader::LadeTiles(v, false);
        }
        catch (const Quarn_Ausnahme& a)
        {
            return a.meldung;
        }
        return "";
    }

    TestOrdner ordner;
    std::unique_ptr<Logik::TileVerwaltung> verwaltung;

private:
    std::string alt;
};

// A small set: 0 empty, 1 solid floor of ground 3, 2 wall (movement, sight, shots) with ground 0,
// 3 half wall blocking movement, decal kind 0 of ground 2 from "f.png", ground types "gras", "sand",
// "schlamm", "wasser".
inline const char* kTestTiles = R"(<tiles>
  <tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><boden index="3"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><blockiertLauf/><blockiertSicht/><blockiertSchuss/></tile>
  <tile><grafik bild="t.png" x="2" y="0"/><blockiertLauf/></tile>
  <fleck index="0"><grafik bild="f.png" x="0" y="0" br="32" ho="16"/><boden index="2"/></fleck>
  <boden><name text="gras"/></boden>
  <boden><name text="sand"/></boden>
  <boden><name text="schlamm"/></boden>
  <boden><name text="wasser"/></boden>
</tiles>)";

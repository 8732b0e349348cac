// WeltZeichnenGpuTest.cpp -- a 16 x 16 map drawn by the world on GL: tile colours, upper layers and a cross-fade.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "../Grafik/GlTestHilfe.h"
#include "Bild/Quarn_Bild.h"
#include "TileTestUmgebung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;

namespace
{
// "farben.png" cells: 0 red, 1 green, 2 blue, 3 white, 4 black, 5 clear.
constexpr uint32_t kZellFarben[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0u};

// 1 red, 2 green floor; 3 blue wall; 4 animated from black (4) to white (5) over 2 s.
const char* kWeltTiles = R"(<tiles>
  <tile id="0"><grafik bild="farben.png" x="5" y="0"/></tile>
  <tile><grafik bild="farben.png" x="0" y="0"/></tile>
  <tile><grafik bild="farben.png" x="1" y="0"/></tile>
  <tile><grafik bild="farben.png" x="2" y="0"/><blockiertLauf/></tile>
  <tile><grafik bild="farben.png" x="4" y="0"/><anim anzahl="2" dauer="2"/></tile>
  <tile><grafik bild="farben.png" x="3" y="0"/></tile>
</tiles>)";

class WeltZeichnenGlTest : public GlBildschirmTest
{
protected:
    void SetUp() override
    {
        GlBildschirmTest::SetUp();
        SchreibeTestBilder(tiles.ordner.pfad, "farben", 384, 64,
                           [](uint32_t x, uint32_t) { return kZellFarben[x / 64]; });
        tiles.Lade(kWeltTiles);
    }
    void TearDown() override
    {
        // The atlases' GPU objects go before the context.
        if (gTileVerwaltung == tiles.verwaltung.get())
            gTileVerwaltung = nullptr;
        tiles.verwaltung.reset();
        GlBildschirmTest::TearDown();
    }
    TileTestUmgebung tiles;
};

bool Nahe(uint32_t ist, uint32_t soll, int toleranz)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(Kanal(ist, c) - Kanal(soll, c)) > toleranz)
            return false;
    return true;
}

TEST_F(WeltZeichnenGlTest, SechzehnMalSechzehnKarte)
{
    Welt welt;
    Karte& k = welt.karte;
    k.SetGroesse(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            k.GetZelle(x, y).tile[0] = (x + y) % 2 ? 2 : 1;
    for (uint32_t x = 4; x < 12; ++x)
        k.GetZelle(x, 8).tile[4] = 3;
    k.GetZelle(2, 2).tile[1] = 4;
    k.GetZelle(14, 14).tile[5] = 5;
    // Halfway between the two frames: black under white at half strength.
    welt.zeit.jetzt = TZeit(gZeitFrequenz / 2);

    // At zoom 1/16 a tile is 4 x 4 pixels, and the 64 x 64 target shows the whole map.
    ZeichenDurchgang d(1.0f / 16.0f, ZeichenDurchgang::FARBE, TVektor(8, 8, 0));
    ASSERT_FLOAT_EQ(d.linksOben.x, 0.0f);
    ASSERT_FLOAT_EQ(d.rechtsUnten.y, 16.0f);
    welt.Zeichne(d, 0xFFFFFFFFu);
    const auto bild = Lies();

    Quarn_Bild png(B, H, PXFMT_A8R8G8B8, 1);
    for (int y = 0; y < H; ++y)
        std::memcpy(png.pixel + size_t(y) * png.pitch, &bild[size_t(y) * B], size_t(B) * 4);
    png.SpeicherePNG(std::string(TELLWICK_TESTBIN) + "/WeltZeichnen16x16.png");

    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            uint32_t soll = (x + y) % 2 ? kZellFarben[1] : kZellFarben[0];
            int toleranz = 1;
            if (y == 8 && x >= 4 && x < 12)
                soll = kZellFarben[2];
            else if (x == 2 && y == 2)
                soll = 0xFF808080u, toleranz = 3;
            else if (x == 14 && y == 14)
                soll = kZellFarben[3];
            // Every pixel of the cell but its outer ring, where neighbours may bleed in through filtering.
            for (uint32_t py = 4 * y + 1; py < 4 * y + 3; ++py)
                for (uint32_t px = 4 * x + 1; px < 4 * x + 3; ++px)
                    EXPECT_TRUE(Nahe(Pixel(bild, int(px), int(py)), soll, toleranz))
                        << "cell " << x << "," << y << " pixel " << std::hex << Pixel(bild, int(px), int(py));
        }
}
}

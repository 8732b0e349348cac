// ZeichenDurchgangGpuTest.cpp -- graphics and texts placed at world positions by a render pass, drawn on GL.
#include <gtest/gtest.h>

#include <algorithm>

#include "../Grafik/GlTestHilfe.h"
#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Schrift/Quarn_Font3D.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;

namespace
{
// Draws sprites and text through a render pass on a real GL target, reads the pixels back and
// checks where they landed. A pass turns world positions into pixels and queues the result in an
// atlas or font; nothing appears until that atlas or font is drawn, and the read must follow.
// Expected places come from a 64 x 64 target with 64 pixels to the tile at zoom 1.
class ZeichenDurchgangGlTest : public GlBildschirmTest
{
protected:
    // One colour channel above half is enough, so faint smoothed glyph edges do not widen the
    // measured box.
    static bool Hell(uint32_t p) { return Kanal(p, 0) > 128 || Kanal(p, 1) > 128 || Kanal(p, 2) > 128; }
};

constexpr uint32_t kDurchgangRot = 0xFFFF0000u, kSchwarz = 0xFF000000u;

TEST_F(ZeichenDurchgangGlTest, GrafikenAnWeltpositionenUndZoom)
{
    Quarn_ZeichenAtlas atlas(0, 16u, 0u);
    // Positions now name the sprite's middle: at zoom 1 the view starts at (9.5, 19.5), so 9.75
    // lands on pixel 16 and the 8 pixels cover 12 to 19.
    atlas.liste.zentriert = true;
    Quarn_Bild rot(8, 8, PXFMT_A8R8G8B8, 1);
    std::fill_n(reinterpret_cast<uint32_t*>(rot.pixel), 64, kDurchgangRot);
    atlas.AddGrafik(3, rot, 0, 0, 8, 8);

    // The 64 x 64 target shows one tile at zoom 1 and half a tile at zoom 2.
    ZeichenDurchgang eins(1.0f, ZeichenDurchgang::FARBE, TVektor(10, 20, 0));
    ZeichenDurchgang zwei(2.0f, ZeichenDurchgang::FARBE, TVektor(10, 20, 0));
    eins.ZeichneGrafik(9.75f, 19.75f, atlas, 3, TAlphaFarbe(1, 1, 1, 1), 0, 0, 0); // pixels 12..19
    zwei.ZeichneGrafik(10.0f, 20.0f, atlas, 3, TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);  // pixels 24..39
    // Both passes queued into the same atlas, so one call draws both sprites.
    atlas.Zeichne();
    const auto bild = Lies();
    // Probes lie one pixel inside an edge, two outside it, or in the middle, so rounding at the
    // edges does not matter. Pixel (21, 16) tests the gap between the sprites.
    struct Probe
    {
        int x, y;
        uint32_t farbe;
    } proben[] = {{13, 13, kDurchgangRot}, {18, 18, kDurchgangRot}, {16, 10, kSchwarz},      {10, 16, kSchwarz},
                  {21, 16, kSchwarz},      {25, 25, kDurchgangRot}, {38, 38, kDurchgangRot}, {32, 32, kDurchgangRot},
                  {22, 32, kSchwarz},      {41, 32, kSchwarz},      {32, 41, kSchwarz}};
    for (const Probe& p : proben)
        EXPECT_EQ(Pixel(bild, p.x, p.y), p.farbe) << p.x << "," << p.y;
}

TEST_F(ZeichenDurchgangGlTest, TextUmDenWeltpunktZentriert)
{
    Quarn_Font3D font;
    ASSERT_TRUE(font.Laden(std::string(TELLWICK_QUELLE) + "/Daten/font16.fnt"));
    // The world point (10, 20.25) lies at pixel (32, 48).
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::UEBERLAGE, TVektor(10, 20, 0));
    d.ZeichneText(10.0f, 20.25f, font, "HHH", TAlphaFarbe(1, 1, 1, 1));
    font.Zeichne();
    const auto bild = Lies();
    // The box starts inside out, so the first lit pixel sets all four sides; rechts stays -1 if
    // none is found.
    int links = B, rechts = -1, oben = H, unten = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < B; ++x)
            if (Hell(Pixel(bild, x, y)))
            {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    ASSERT_GE(rechts, 0) << "nothing drawn";
    // The lit box of the three capitals sits around the point within the glyphs' own side bearings.
    EXPECT_NEAR((links + rechts) / 2.0, 32.0, 2.0);
    EXPECT_GT(rechts - links, 12);
    EXPECT_LT(rechts - links, 40);
    // Rows 40 to 56 reach eight pixels either side of the point, and the two checks after them
    // demand light both above and below it.
    EXPECT_GE(oben, 40);
    EXPECT_LE(unten, 56);
    EXPECT_LT(oben, 48);
    EXPECT_GT(unten, 48);
}
}

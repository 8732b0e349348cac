// SpriteGpuTest.cpp -- sprites and the console on GL: placement, mirroring, pivots, rotation, tint,
// additive negative alpha and unclamped colours, read back as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "Bild/Quarn_Bild.h"
#include "GlTestHilfe.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Konsole/Quarn_KonsoleStandardAnzeige.h"
#include "Quarn_EglGeraet.h"

namespace
{
class SpriteGlTest : public GlTest
{
protected:
    std::unique_ptr<Quarn_ZeichenAtlas> atlas;

    void SetUp() override
    {
        GlTest::SetUp();
        SetZeichenKontext(kontext.get());
        atlas = std::make_unique<Quarn_ZeichenAtlas>(0, 16u, 0u);
        // Graphic 0: 8 x 4, left half red, right half blue. Graphic 1: 4 x 4 white. Graphic 2: 4 x 4 grey 0.25.
        Quarn_Bild b(8, 4, PXFMT_A8R8G8B8, 1);
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                reinterpret_cast<uint32_t*>(b.pixel + y * b.pitch)[x] = x < 4 ? 0xFFFF0000u : 0xFF0000FFu;
        atlas->AddGrafik(0, b, 0, 0, 8, 4);
        Quarn_Bild w(4, 4, PXFMT_A8R8G8B8, 1);
        for (uint32_t i = 0; i < 16; ++i)
            reinterpret_cast<uint32_t*>(w.pixel)[i] = 0xFFFFFFFFu;
        atlas->AddGrafik(1, w, 0, 0, 4, 4);
        for (uint32_t i = 0; i < 16; ++i)
            reinterpret_cast<uint32_t*>(w.pixel)[i] = 0xFF404040u;
        atlas->AddGrafik(2, w, 0, 0, 4, 4);
    }
    void TearDown() override
    {
        atlas.reset();
        SetZeichenKontext(nullptr);
        GlTest::TearDown();
    }
    void Sprite(uint32_t id, float x, float y, TAlphaFarbe f, float b, float h, float w, bool zentriert)
    {
        atlas->liste.zentriert = zentriert;
        atlas->ZeichneGrafik(id, TVektor(x, y, 0.5f), f, b, h, w);
    }
};

constexpr TAlphaFarbe kWeiss{1, 1, 1, 1};
constexpr uint32_t kRot = 0xFFFF0000u, kBlau = 0xFF0000FFu, kHinten = 0xFF333333u;

TEST_F(SpriteGlTest, LageSpiegelungDrehpunktUndDrehung)
{
    kontext->SetRenderZiel(nullptr);
    kontext->Leeren(1, TAlphaFarbe(0.2f, 0.2f, 0.2f, 1.0f));
    Sprite(0, 10, 20, kWeiss, 0, 0, 0, false);              // x 10..17, y 20..23
    Sprite(0, 30, 20, kWeiss, -8, 0, 0, false);             // mirrored, x 22..29
    Sprite(0, 40, 40, kWeiss, 0, 0, 0, true);               // centred: x 36..43, y 38..41
    Sprite(0, 20, 50, kWeiss, 0, 0, float(M_PI / 2), true); // turned: x 18..21, y 46..53
    atlas->Zeichne();
    const auto bild = Lies();
    // Probes keep a pixel away from the graphic's edges and the red-blue seam: Mesa's anisotropic
    // filter (the sprite sampler asks for 16) blends about a third of a texel there even at 1:1.
    struct Probe
    {
        int x, y;
        uint32_t farbe;
    } proben[] = {// plain: red x 10..13, blue 14..17, rows 20..23
                  {11, 21, kRot},
                  {12, 22, kRot},
                  {15, 21, kBlau},
                  {16, 22, kBlau},
                  {8, 21, kHinten},
                  {19, 21, kHinten},
                  {12, 25, kHinten},
                  // mirrored to the left of x 30: blue 22..25, red 26..29
                  {23, 21, kBlau},
                  {24, 22, kBlau},
                  {27, 21, kRot},
                  {28, 22, kRot},
                  {31, 21, kHinten},
                  // centred on (40, 40): red 36..39, blue 40..43, rows 38..41
                  {37, 39, kRot},
                  {42, 39, kBlau},
                  {34, 39, kHinten},
                  {40, 36, kHinten},
                  {45, 39, kHinten},
                  // a quarter turn clockwise about (20, 50): red on top (rows 46..49), blue below (50..53)
                  {19, 47, kRot},
                  {20, 48, kRot},
                  {19, 51, kBlau},
                  {20, 52, kBlau},
                  {16, 50, kHinten},
                  {23, 50, kHinten},
                  {20, 44, kHinten},
                  {20, 55, kHinten}};
    for (const Probe& p : proben)
        EXPECT_EQ(Pixel(bild, p.x, p.y), p.farbe) << p.x << "," << p.y;
}

TEST_F(SpriteGlTest, TonungNegativesAlphaUndUngeklemmteFarben)
{
    kontext->SetRenderZiel(nullptr);
    kontext->Leeren(1, TAlphaFarbe(0.2f, 0.2f, 0.2f, 1.0f));
    Sprite(1, 0, 0, TAlphaFarbe(1, 0.5f, 0, 1), 0, 0, 0, false);   // tint
    Sprite(1, 10, 0, TAlphaFarbe(1, 1, 1, 0.5f), 0, 0, 0, false);  // half blended over 0.2
    Sprite(1, 20, 0, TAlphaFarbe(1, 1, 1, -0.5f), 0, 0, 0, false); // adds half the texel
    Sprite(2, 30, 0, TAlphaFarbe(2, 3, 0, 1), 0, 0, 0, false);     // 0.25 x 2 and x 3
    atlas->Zeichne();
    const auto bild = Lies();
    auto nahe = [&](int x, int y, int r, int g, int b) {
        const uint32_t p = Pixel(bild, x, y);
        EXPECT_NEAR(Kanal(p, 2), r, 2) << x;
        EXPECT_NEAR(Kanal(p, 1), g, 2) << x;
        EXPECT_NEAR(Kanal(p, 0), b, 2) << x;
    };
    nahe(1, 1, 255, 128, 0);
    nahe(11, 1, 153, 153, 153);
    nahe(21, 1, 179, 179, 179);
    nahe(31, 1, 128, 191, 0);
    nahe(5, 1, 51, 51, 51);
}

TEST_F(SpriteGlTest, SchmaleGrafikLiestNurIhreEigenenTexel)
{
    // A green column one texel wide, packed beside the grey graphic, shrunk to a quarter along its length and
    // widened across: the margin that keeps smaller mip levels inside a graphic is wider than half the column,
    // and must still leave its one texel to read, not the grey neighbour's.
    Quarn_Bild saeule(1, 64, PXFMT_A8R8G8B8, 1);
    for (uint32_t y = 0; y < 64; ++y)
        reinterpret_cast<uint32_t*>(saeule.pixel + y * saeule.pitch)[0] = 0xFF00FF00u;
    atlas->AddGrafik(3, saeule, 0, 0, 1, 64);
    kontext->SetRenderZiel(nullptr);
    kontext->Leeren(1, TAlphaFarbe(0.2f, 0.2f, 0.2f, 1.0f));
    Sprite(3, 10, 10, kWeiss, 4, 16, 0, false); // x 10..13, y 10..25
    atlas->Zeichne();
    const auto bild = Lies();
    for (const auto& [x, y] : {std::pair{11, 12}, std::pair{12, 18}, std::pair{11, 23}})
    {
        const uint32_t p = Pixel(bild, x, y);
        EXPECT_GT(Kanal(p, 1), 200) << x << "," << y;
        EXPECT_LT(Kanal(p, 2), 60) << x << "," << y;
    }
}

TEST_F(SpriteGlTest, NormalkarteDrehtMitDemSprite)
{
    // A normal pointing right (x 1, y 0: red 255, green 128) turned a quarter clockwise points down
    // (x 0, y 1: red 128, green 255); blue and alpha pass through.
    Quarn_ZeichenAtlas normalen(0, 4u, Quarn_GfxAtlas::FLAG_NORMALMAP);
    Quarn_Bild n(4, 4, PXFMT_A8R8G8B8, 1);
    for (uint32_t i = 0; i < 16; ++i)
        reinterpret_cast<uint32_t*>(n.pixel)[i] = 0xFFFF8040u;
    normalen.AddGrafik(0, n, 0, 0, 4, 4);
    kontext->SetRenderZiel(nullptr);
    kontext->Leeren(1, TAlphaFarbe(0, 0, 0, 1));
    normalen.ZeichneGrafik(0, TVektor(10, 10, 0.5f), kWeiss, 8, 8, 0);
    normalen.ZeichneGrafik(0, TVektor(30, 10, 0.5f), kWeiss, 8, 8, float(M_PI / 2));
    normalen.Zeichne();
    const auto bild = Lies();
    const uint32_t gerade = Pixel(bild, 13, 13), gedreht = Pixel(bild, 26, 13);
    EXPECT_NEAR(Kanal(gerade, 2), 255, 2);
    EXPECT_NEAR(Kanal(gerade, 1), 128, 2);
    EXPECT_NEAR(Kanal(gerade, 0), 64, 2);
    EXPECT_NEAR(Kanal(gedreht, 2), 128, 2);
    EXPECT_NEAR(Kanal(gedreht, 1), 255, 2);
    EXPECT_NEAR(Kanal(gedreht, 0), 64, 2);
}

TEST_F(SpriteGlTest, TexturEndetUnterDerLetztenGrafikUndWaechstMit)
{
    // The three graphics fill the top four rows of a 512 x 512 image: the texture keeps the width and stops at
    // 16 rows. A graphic placed lower later grows the texture on the next draw, and both still draw right.
    kontext->SetRenderZiel(nullptr);
    kontext->Leeren(1, TAlphaFarbe(0.2f, 0.2f, 0.2f, 1.0f));
    Sprite(0, 10, 20, kWeiss, 0, 0, 0, false);
    atlas->Zeichne();
    ASSERT_NE(atlas->textur, nullptr);
    EXPECT_EQ(atlas->bild.hoehe, 512u);
    EXPECT_EQ(atlas->textur->breite, 512u);
    EXPECT_EQ(atlas->textur->hoehe, 16u);

    Quarn_Bild gruen(40, 40, PXFMT_A8R8G8B8, 1);
    for (uint32_t i = 0; i < 40 * 40; ++i)
        reinterpret_cast<uint32_t*>(gruen.pixel)[i] = 0xFF00FF00u;
    atlas->AddGrafik(3, gruen, 0, 0, 40, 40);
    const Quarn_GfxAtlas::Eintrag* e = atlas->GetEintrag(3);
    ASSERT_NE(e, nullptr);
    Sprite(3, 20, 24, kWeiss, 0, 0, 0, false); // x 20..59, y 24..63
    Sprite(0, 10, 20, kWeiss, 0, 0, 0, false);
    atlas->Zeichne();
    EXPECT_EQ(atlas->textur->hoehe, std::max(16u, std::bit_ceil(e->y + e->hoehe + 1)));
    const auto bild = Lies();
    for (const auto& [x, y] : {std::pair{21, 25}, std::pair{58, 25}, std::pair{21, 62}, std::pair{58, 62}})
        EXPECT_EQ(Pixel(bild, x, y), 0xFF00FF00u) << x << "," << y;
    EXPECT_EQ(Pixel(bild, 18, 30), kHinten);
    EXPECT_EQ(Pixel(bild, 11, 21), kRot);
    EXPECT_EQ(Pixel(bild, 16, 22), kBlau);
}

// A screen tall enough for the console's panel (400) and input band.
TEST(KonsoleGl, UeberEinerSzene)
{
    constexpr int B = 200, H = 440;
    GeraetModus m;
    m.breite = B;
    m.hoehe = H;
    auto geraet = Quarn_EglGeraet::Erzeuge(m);
    ASSERT_TRUE(geraet) << "no surfaceless EGL context";
    Quarn_ZeichenKontext kontext(std::move(geraet), Quarn_Darstellungsmodus{B, H, 0, 0}, 0);
    SetZeichenKontext(&kontext);
    std::vector<uint32_t> bild(size_t(B) * H);
    {
        Quarn_ZeichenAtlas szene(0, 1u, 0u);
        Quarn_Bild w(4, 4, PXFMT_A8R8G8B8, 1);
        for (uint32_t i = 0; i < 16; ++i)
            reinterpret_cast<uint32_t*>(w.pixel)[i] = 0xFFFFFFFFu;
        szene.AddGrafik(0, w, 0, 0, 4, 4);
        Quarn_KonsoleStandardAnzeige konsole(std::string(TELLWICK_QUELLE) + "/Daten/font16.fnt");
        konsole.NeueZeile("!MMMM", 5);
        konsole.eingabe.eingabe = "hm";
        konsole.sichtbar = true;

        kontext.SetRenderZiel(nullptr);
        kontext.Leeren(1, TAlphaFarbe(0, 0, 0, 1));
        szene.ZeichneGrafik(0, TVektor(0, 0, 0.5f), TAlphaFarbe(0, 0, 1, 1), float(B), float(H), 0);
        szene.Zeichne();
        konsole.Zeichne();
        TBereich ziel;
        ziel.pixel = reinterpret_cast<uint8_t*>(bild.data());
        ziel.breite = B;
        ziel.hoehe = H;
        ziel.pitch = B * 4;
        kontext.LiesBildschirmInhalt(ziel);
        const float g = konsole.font->zeilenhoehe;
        auto pixel = [&](int x, int y) { return bild[size_t(y) * B + size_t(x)]; };
        auto nahe = [&](int x, int y, int r, int gr, int b) {
            const uint32_t p = pixel(x, y);
            EXPECT_NEAR(Kanal(p, 2), r, 3) << x << "," << y;
            EXPECT_NEAR(Kanal(p, 1), gr, 3) << x << "," << y;
            EXPECT_NEAR(Kanal(p, 0), b, 3) << x << "," << y;
        };
        // Colours are probed in the middle: near the edges of the stretched scene sprite Mesa's anisotropic
        // filter reaches past the graphic. Panel: (0.2, 0.3, 0.5) at half strength times the texel's alpha
        // 128/255, over blue.
        nahe(100, 10, 13, 19, 223);
        // Input band: grey at the same strength.
        nahe(100, 401, 32, 32, 223);
        // Below the band the scene is untouched.
        nahe(100, 400 + int(g) + 8, 0, 0, 255);
        // The red line (marker dropped) and the green input have lit pixels of their colour.
        int rot = 0, gruen = 0;
        for (int y = 400 - int(g) - 4; y < 400; ++y)
            for (int x = 5; x < 60; ++x)
                rot += Kanal(pixel(x, y), 2) > 180 && Kanal(pixel(x, y), 1) < 60;
        for (int y = 400; y < 400 + int(g) + 6; ++y)
            for (int x = 5; x < 60; ++x)
                gruen += Kanal(pixel(x, y), 1) > 150 && Kanal(pixel(x, y), 2) < 60;
        EXPECT_GT(rot, 10);
        EXPECT_GT(gruen, 10);
        // The yellow cursor, 2 pixels wide, stands right behind ">" (cursor 0), half-blended over the band.
        const int cx = int(konsole.font->GetTextBreite(">") + 5) + 1;
        const uint32_t c = pixel(cx, 401);
        EXPECT_GT(Kanal(c, 2), 120);
        EXPECT_GT(Kanal(c, 1), 120);
        EXPECT_LT(Kanal(c, 0), 130);
        EXPECT_EQ(Kanal(pixel(cx + 3, 401), 2), Kanal(pixel(100, 401), 2));
    }
    SetZeichenKontext(nullptr);
}
} // namespace

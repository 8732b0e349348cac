// ZeichenDurchgangTest.cpp -- the render pass record: visible area from the viewport, lights, queued sprites and texts.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Schrift/Quarn_Font3D.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;

namespace
{
class ZeichenDurchgangTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::make_unique<Quarn_NullGeraet>(),
                                                         Quarn_Darstellungsmodus{1280, 720, 0, 0}, 8);
        SetZeichenKontext(kontext.get());
    }
    void TearDown() override
    {
        SetZeichenKontext(nullptr);
        kontext.reset();
    }
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
};

void ErwarteVektor(const TVektor& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST_F(ZeichenDurchgangTest, SichtbarerBereichAusDemViewport)
{
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::FARBE, TVektor(20, 40, 3));
    EXPECT_EQ(d.art, 0);
    EXPECT_FALSE(d.parallelSchatten);
    EXPECT_EQ(d.schattenFaktor, 1.0f);
    EXPECT_TRUE(d.lichter.empty());
    ErwarteVektor(d.zentrum, 20, 40, 3);
    ErwarteVektor(d.groesse, 20, 11.25f, 0);
    ErwarteVektor(d.linksOben, 10, 34.375f, 3);
    ErwarteVektor(d.rechtsUnten, 30, 45.625f, 3);

    ZeichenDurchgang z(2.0f, ZeichenDurchgang::RELIEF, TVektor(20, 40, 0));
    ErwarteVektor(z.groesse, 10, 5.625f, 0);
    ErwarteVektor(z.linksOben, 15, 37.1875f, 0);

    // The viewport set when the record is made counts, not the screen.
    kontext->SetRenderBereich(0, 0, 640, 360);
    ZeichenDurchgang h(1.0f, ZeichenDurchgang::UEBERLAGE, TVektor(0, 0, 0));
    ErwarteVektor(h.groesse, 10, 5.625f, 0);

    SetZeichenKontext(nullptr);
    Quarn_ZeichenKontext* bildschirm = GetZeichenKontext();
    if (!bildschirm)
    {
        ZeichenDurchgang ohne(1.0f, 0, TVektor(5, 5, 0));
        ErwarteVektor(ohne.groesse, 0, 0, 0);
        ErwarteVektor(ohne.linksOben, 5, 5, 0);
    }
}

TEST_F(ZeichenDurchgangTest, Lichter)
{
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::LICHTER, TVektor(0, 0, 0));
    d.AddLicht(TVektor(1, 2, 3), TVektor(0, 1, 0), TVektor(1, 0.5f, 0.25f), TVektor(4, 0.5f, 1), 1,
               TVektor(0.1f, 0.2f, 0.3f));
    d.AddParallelLicht(TVektor(1, 1, -1), TVektor(0.2f, 0.2f, 0.3f), 0, TVektor(2, 2, 0));
    ASSERT_EQ(d.lichter.size(), 2u);
    const Licht& p = d.lichter[0];
    EXPECT_EQ(p.art, 0);
    ErwarteVektor(p.position, 1, 2, 3);
    ErwarteVektor(p.richtung, 0, 1, 0);
    ErwarteVektor(p.farbe, 1, 0.5f, 0.25f);
    ErwarteVektor(p.kegel, 4, 0.5f, 1);
    EXPECT_EQ(p.schatten, 1);
    ErwarteVektor(p.ausdehnung, 0.1f, 0.2f, 0.3f);
    const Licht& q = d.lichter[1];
    const float pi = std::numbers::pi_v<float>;
    EXPECT_EQ(q.art, 1);
    ErwarteVektor(q.position, 0, 0, 0);
    ErwarteVektor(q.richtung, 1, 1, -1);
    ErwarteVektor(q.kegel, 50, pi, pi);
    EXPECT_EQ(q.schatten, 0);
    ErwarteVektor(q.ausdehnung, 2, 2, 0);
}

TEST_F(ZeichenDurchgangTest, GrafikenAnWeltpositionen)
{
    Quarn_ZeichenAtlas atlas(0, 16u, 0u);
    Quarn_Bild b(32, 32, PXFMT_A8R8G8B8, 1);
    atlas.AddGrafik(7, b, 0, 0, 32, 24);
    const TAlphaFarbe farbe(1, 0.5f, 0.25f, -1);
    ZeichenDurchgang eins(1.0f, 0, TVektor(20, 40, 0));
    eins.ZeichneGrafik(12, 40, atlas, 7, farbe, 0, 0, 0.5f);
    eins.ZeichneGrafik(12, 40, atlas, 7, farbe, 10, 0, 0);
    ZeichenDurchgang zwei(2.0f, 0, TVektor(20, 40, 0));
    zwei.ZeichneGrafik(16, 38.1875f, atlas, 7, farbe, 0, 0, 0);
    zwei.ZeichneGrafik(16, 38.1875f, atlas, 99, farbe, 32, 32, 0);
    ASSERT_EQ(atlas.liste.instanzen.size(), 4u);
    const Quarn_GrafikInstanz& a = atlas.liste.instanzen[0];
    EXPECT_FLOAT_EQ(a.zielX, 128);
    EXPECT_FLOAT_EQ(a.zielY, 360);
    EXPECT_FLOAT_EQ(a.zielZ, 0.5f);
    EXPECT_FLOAT_EQ(a.breite, 32);
    EXPECT_FLOAT_EQ(a.hoehe, 24);
    EXPECT_FLOAT_EQ(a.winkel, 0.5f);
    EXPECT_FLOAT_EQ(a.r, 1);
    EXPECT_FLOAT_EQ(a.a, -1);
    EXPECT_FLOAT_EQ(atlas.liste.instanzen[1].breite, 10);
    EXPECT_FLOAT_EQ(atlas.liste.instanzen[1].hoehe, 24);
    // At zoom 2 the visible rectangle starts at (15, 37.1875): one tile is 128 pixels, sizes double.
    const Quarn_GrafikInstanz& c = atlas.liste.instanzen[2];
    EXPECT_FLOAT_EQ(c.zielX, 128);
    EXPECT_FLOAT_EQ(c.zielY, 128);
    EXPECT_FLOAT_EQ(c.breite, 64);
    EXPECT_FLOAT_EQ(c.hoehe, 48);
    EXPECT_FLOAT_EQ(atlas.liste.instanzen[3].breite, 64);
}

// Sprites that would leave every pixel as it is are not queued, unless the context draws the long way: those wholly
// off the pass's view, however turned, and in the overlay pass with the shared blend those too faint for a step.
TEST_F(ZeichenDurchgangTest, GrafikenDieKeinPixelAendernFallenWeg)
{
    Quarn_ZeichenAtlas atlas(0, 16u, 0u);
    Quarn_Bild b(32, 32, PXFMT_A8R8G8B8, 1);
    atlas.AddGrafik(7, b, 0, 0, 16, 12);
    struct Fall
    {
        int art;
        bool zentriert;
        float x, y, winkel; // viewport pixels
        TAlphaFarbe farbe;
        bool gezeichnet;
    };
    // At zoom 2 the view is 1280 x 720 pixels from (15, 37.1875), 128 to the tile; the sprite is 32 x 24 pixels.
    const TAlphaFarbe voll(1, 1, 1, 1);
    const int f = ZeichenDurchgang::FARBE, u = ZeichenDurchgang::UEBERLAGE;
    const float pi = std::numbers::pi_v<float>;
    const Fall faelle[] = {
        {f, true, 640, 360, 0, voll, true},                            // in the middle
        {f, true, -10, 360, 0, voll, true},                            // its right part in the view
        {f, true, -60, 360, 0, voll, false},                           // wholly left of it
        {f, false, -30, 360, 0, voll, true},                           // its corner the place, reaching in
        {f, true, 1290, 360, 0, voll, true},                           // its left part in the view
        {f, true, 1340, 360, 0, voll, false},                          // wholly right of it
        {f, true, 640, -14, pi / 2, voll, true},                       // above, reaching in turned on end
        {f, true, 640, 780, pi / 4, voll, false},                      // below
        {u, true, 640, 360, 0, TAlphaFarbe(1, 1, 1, 0.0009f), false},  // under a quarter of a step
        {u, true, 640, 360, 0, TAlphaFarbe(1, 1, 1, -0.0009f), false}, // added, as faint
        {u, true, 640, 360, 0, TAlphaFarbe(1, 1, 1, 0.002f), true},    // half a step
        {u, true, 640, 360, 0, TAlphaFarbe(2, 0, 0, 0.0009f), true},   // as faint, but twice as bright
        {f, true, 640, 360, 0, TAlphaFarbe(1, 1, 1, 0), true},         // clear, outside the overlay pass
    };
    for (const bool sparsam : {true, false})
    {
        kontext->SetSparsam(sparsam);
        for (const Fall& fall : faelle)
        {
            atlas.liste.instanzen.clear();
            atlas.liste.zentriert = fall.zentriert;
            ZeichenDurchgang d(2.0f, fall.art, TVektor(20, 40, 0));
            d.ZeichneGrafik(15 + fall.x / 128, 37.1875f + fall.y / 128, atlas, 7, fall.farbe, 0, 0, fall.winkel);
            EXPECT_EQ(atlas.liste.instanzen.size(), !sparsam || fall.gezeichnet ? 1u : 0u)
                << fall.art << ": " << fall.x << ", " << fall.y << ", alpha " << fall.farbe.a << ", sparsam "
                << sparsam;
        }
    }
    // With a blend of its own, a clear sprite in the overlay pass is drawn: a maximum or a replacement would change
    // what lies beneath.
    Quarn_AlphaZustandBeschreibung maximum;
    maximum.SetzeMischung(4, 1);
    atlas.zeichner.alphaZustand = kontext->ErzeugeAlphaZustand(maximum);
    atlas.liste.instanzen.clear();
    ZeichenDurchgang d(2.0f, u, TVektor(20, 40, 0));
    d.ZeichneGrafik(20, 40, atlas, 7, TAlphaFarbe(1, 1, 1, 0), 0, 0, 0);
    EXPECT_EQ(atlas.liste.instanzen.size(), 1u);
    kontext->VernichteObjekt(atlas.zeichner.alphaZustand);
    atlas.zeichner.alphaZustand = nullptr;
}

// A font of line height 20 whose glyphs 'a'..'e' advance 18 pixels: at zoom 1 "abcde" is 5 x (18 + 2) = 100 wide.
std::unique_ptr<Quarn_Font3D> TestFont()
{
    auto font = std::make_unique<Quarn_Font3D>();
    Quarn_Bild b(16, 20, PXFMT_A8R8G8B8, 1);
    for (uint32_t c = 'a'; c <= 'e'; ++c)
        font->AddBuchstabe(c, b, 0, 0, 16, 20, 1, 0, 18, 20);
    return font;
}

TEST_F(ZeichenDurchgangTest, TextUmDieWeltpositionZentriert)
{
    auto font = TestFont();
    auto vergleich = TestFont();
    const TAlphaFarbe farbe(0.5f, 1, 0, 1);
    font->ausrichtungH = Quarn_Font3D::RECHTS;
    font->ausrichtungV = Quarn_Font3D::UNTEN;
    font->winkel = 0.25f;
    vergleich->winkel = 0.25f;
    ZeichenDurchgang d(1.0f, 4, TVektor(20, 40, 0));
    ASSERT_FLOAT_EQ(font->GetTextBreite("abcde"), 100);
    d.ZeichneText(12, 40, *font, "abcde", farbe);
    // The same glyphs as writing at (128 - 50, 360 - 10) directly.
    vergleich->farbe = farbe;
    vergleich->SchreibeText(78, 350, "abcde");
    ASSERT_EQ(font->atlas.liste.instanzen.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(font->atlas.liste.instanzen[i].zielX, vergleich->atlas.liste.instanzen[i].zielX) << i;
        EXPECT_FLOAT_EQ(font->atlas.liste.instanzen[i].zielY, vergleich->atlas.liste.instanzen[i].zielY) << i;
        EXPECT_FLOAT_EQ(font->atlas.liste.instanzen[i].g, 1.0f);
    }
    EXPECT_EQ(font->ausrichtungH, 0);
    EXPECT_EQ(font->ausrichtungV, 0);
    EXPECT_EQ(font->groesse, 20.0f);
    EXPECT_EQ(font->skalierung, 1.0f);
    EXPECT_EQ(font->farbe.r, 0.5f);
    EXPECT_EQ(font->winkel, 0.25f);

    // At zoom 2 the glyphs are twice as large and the text twice as wide around the same point.
    font->atlas.liste.instanzen.clear();
    ZeichenDurchgang z(2.0f, 4, TVektor(12, 40, 0));
    d.ZeichneText(12, 40, *font, "a", farbe);
    z.ZeichneText(12, 40, *font, "a", farbe);
    ASSERT_EQ(font->atlas.liste.instanzen.size(), 2u);
    EXPECT_FLOAT_EQ(font->atlas.liste.instanzen[0].breite, 16);
    EXPECT_FLOAT_EQ(font->atlas.liste.instanzen[1].breite, 32);
    EXPECT_FLOAT_EQ(font->atlas.liste.instanzen[1].zielX, 640 - 20 + 2);
    EXPECT_EQ(font->groesse, 20.0f);
}
}

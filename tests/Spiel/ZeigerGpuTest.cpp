// ZeigerGpuTest.cpp -- the players' cursors drawn from the sample sprites on GL: which players get
// one, where, and in which colour.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Datenlader.h"
#include "GlKontextHilfe.h"
#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Logik.h"
#include "SpielAtlas.h"
#include "SteuerungTestHilfe.h"

using namespace Spiel;

namespace
{
constexpr int ZEIGER_B = 64, ZEIGER_H = 64;

class ZeigerGlTest : public SteuerungTest
{
protected:
    void SetUp() override
    {
        SteuerungTest::SetUp();
        bildschirm = std::make_unique<GlSpielBildschirm>(ZEIGER_B, ZEIGER_H);
        kontext = bildschirm->kontext.get();
        ASSERT_TRUE(kontext) << "no surfaceless EGL context";
        atlas = std::make_unique<Quarn_ZeichenAtlas>(0u, 0u, 0u);
        SpielAtlas = atlas.get();
        Datenlader::LiesGrafikenEin();
    }
    void TearDown() override
    {
        SpielAtlas = nullptr;
        atlas.reset();
        bildschirm.reset();
        SteuerungTest::TearDown();
    }

    std::vector<uint32_t> Zeichne()
    {
        kontext->SetRenderZiel(nullptr);
        kontext->Leeren(1, TAlphaFarbe(0.2f, 0.2f, 0.2f, 1.0f));
        steuerung->ZeichneZeiger();
        EXPECT_TRUE(atlas->liste.instanzen.empty());
        return LiesRueckseite(*kontext, ZEIGER_B, ZEIGER_H);
    }
    // A relative movement of a mouse in multi-mouse mode.
    static void Bewege(Orvix::StandardMouse* m, float dx, float dy)
    {
        Orvix::MausBericht b;
        b.x = dx;
        b.y = dy;
        m->VerarbeiteBericht(b);
    }

    std::unique_ptr<GlSpielBildschirm> bildschirm;
    Quarn_ZeichenKontext* kontext = nullptr;
    std::unique_ptr<Quarn_ZeichenAtlas> atlas;
};

uint32_t Pixel(const std::vector<uint32_t>& bild, int x, int y) { return bild[size_t(y) * ZEIGER_B + x] | 0xFF000000u; }

// Within one step of 8-bit rounding.
#define EXPECT_FARBE(p, r, g, b)                                                                                       \
    do                                                                                                                 \
    {                                                                                                                  \
        const uint32_t wert = (p);                                                                                     \
        EXPECT_NEAR(int((wert >> 16) & 0xFF), r, 1);                                                                   \
        EXPECT_NEAR(int((wert >> 8) & 0xFF), g, 1);                                                                    \
        EXPECT_NEAR(int(wert & 0xFF), b, 1);                                                                           \
    } while (false)

constexpr uint32_t kHinten = 0xFF333333u, kWeiss = 0xFFFFFFFFu;
// The cursor's inside lies 4 right and 15 down of its position; 30 right and 5 down is beside it.
constexpr int InX = 4, InY = 15, NebenX = 30, NebenY = 5;

TEST_F(ZeigerGlTest, MenuzeigerUndMausspielerInIhrenFarben)
{
    sys->NeueTastatur();
    auto* m1 = sys->NeueMaus();
    auto* m2 = sys->NeueMaus();
    Starte();

    // One mouse player and the menu pointer: white, at the cursor that follows the system pointer.
    steuerung->SetMausModus(true, 1);
    sys->cursorX = 10;
    sys->cursorY = 8;
    Frame();
    auto bild = Zeichne();
    EXPECT_EQ(Pixel(bild, 10 + InX, 8 + InY), kWeiss);
    EXPECT_EQ(Pixel(bild, 10 + NebenX, 8 + NebenY), kHinten);
    EXPECT_EQ(Pixel(bild, 5, 5), kHinten);

    // Two mouse players: each mouse steers its own cursor, drawn in its player's colour.
    steuerung->SetGeraeteArt(1, ART_MAUS_TASTATUR);
    steuerung->SetMausModus(false, 2);
    ASSERT_TRUE(sys->IsMultiDeviceMode());
    Frame([&] {
        Bewege(m1, 30, -6);
        Bewege(m2, 2, 24);
    });
    ASSERT_FLOAT_EQ(steuerung->GetZeiger(0).x, 40.0f);
    ASSERT_FLOAT_EQ(steuerung->GetZeiger(1).y, 24.0f);
    bild = Zeichne();
    EXPECT_FARBE(Pixel(bild, 40 + InX, 2 + InY), 153, 179, 255); // (0.6, 0.7, 1.0)
    EXPECT_FARBE(Pixel(bild, 2 + InX, 24 + InY), 255, 102, 77);  // (1.0, 0.4, 0.3)
    EXPECT_EQ(Pixel(bild, 10 + InX, 8 + InY), kHinten);

    // Back to one active player: player 2's cursor goes, player 1's is white again.
    steuerung->SetMausModus(false, 1);
    bild = Zeichne();
    EXPECT_EQ(Pixel(bild, 40 + InX, 2 + InY), kWeiss);
    EXPECT_EQ(Pixel(bild, 2 + InX, 24 + InY), kHinten);

    // The atlas keeps no pixels once its texture has them; a texture made again, as after a lost device, reads
    // the picture again and the cursor still shows.
    EXPECT_EQ(atlas->bild.pixel, nullptr);
    atlas->ErzeugeTextur();
    EXPECT_EQ(Pixel(Zeichne(), 40 + InX, 2 + InY), kWeiss);
}

TEST_F(ZeigerGlTest, PadspielerOhneMenuzeigerZeichnetNichts)
{
    sys->NeueTastatur();
    sys->NeueMaus();
    sys->NeuerJoystick();
    Starte();
    steuerung->SetGeraeteArt(0, ART_PAD);
    sys->cursorX = 20;
    sys->cursorY = 20;
    Frame();
    auto bild = Zeichne();
    EXPECT_EQ(Pixel(bild, 20 + InX, 20 + InY), kHinten);
    steuerung->SetMausModus(true, -1);
    bild = Zeichne();
    EXPECT_EQ(Pixel(bild, 20 + InX, 20 + InY), kWeiss);
}
}

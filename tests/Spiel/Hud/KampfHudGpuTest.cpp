// KampfHudGpuTest.cpp -- what a fight leaves readable, drawn on GL with the shipped graphics and layout at the
// screen sizes players use: the hit flash reddens the rim and leaves the middle as it was, and the boss bar's lost
// part stays plainly darker than what is left, also over a red screen (kept as kampf_*.png).
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "../GlFenster.h"
#include "Hud/SpielerAnzeige.h"
#include "Hud/ZielGesundheitAnzeige.h"
#include "HudSchriften.h"
#include "Kern/Quarn_Zeit.h"
#include "Modi/SpielDienste.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "Welt/Welt.h"

namespace
{
class KampfHud : public GlFenster
{
protected:
    void SetUp() override
    {
        GlFenster::SetUp();
        vorherSpiel = Spiel::Spieldienste();
        Spiel::Spieldienste().spieleSound = [](const std::string&, int, float) {};
        Spiel::Spieldienste().spieleSlot = [](int, float) {};
    }
    void TearDown() override
    {
        Spiel::Spieldienste() = vorherSpiel;
        GlFenster::TearDown();
    }

    // One frame over a back buffer cleared to the colour, kept as a picture of that name; pixels row by row.
    std::vector<uint32_t> Bild(const std::string& name, const TAlphaFarbe& grund, const std::function<void()>& zeichne)
    {
        Kontext().SetRenderZiel(nullptr);
        Kontext().Leeren(1, grund);
        zeichne();
        return Rueckseite(name + "_" + std::to_string(b) + "x" + std::to_string(h) + ".png");
    }
    // The mean red, green and blue of the square of 2r + 1 pixels around the point.
    TVektor Mittel(const std::vector<uint32_t>& bild, int x, int y, int r = 2) const
    {
        TVektor summe;
        int n = 0;
        for (int j = y - r; j <= y + r; ++j)
            for (int i = x - r; i <= x + r; ++i)
            {
                const uint32_t p = bild[size_t(j) * size_t(b) + size_t(i)];
                summe += TVektor(float((p >> 16) & 0xFF), float((p >> 8) & 0xFF), float(p & 0xFF));
                ++n;
            }
        return summe * (1.0f / float(n));
    }
    // Pixels in the rectangle for which the test holds.
    int Zaehle(const std::vector<uint32_t>& bild, int x0, int y0, int x1, int y1,
               const std::function<bool(int r, int g, int b)>& test) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const uint32_t p = bild[size_t(y) * size_t(b) + size_t(x)];
                n += test(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
            }
        return n;
    }

    GeteilteTestSchriften schriften;

private:
    Spiel::SpielDienste vorherSpiel;
};
}

// Hits one after another hold the flash at its full strength; the fight in the middle of the screen still shows as
// it is (the grey it was drawn over), and the rim turns red.
TEST_P(KampfHud, TrefferBlitzRoetetDenRandUndLaesstDieMitte)
{
    Logik::Welt welt;
    auto* s = new Logik::SpielerObjekt(&welt, 0);
    s->SetGesundheit(1000.0f);
    welt.zeit.Weiter(TZeit::AusSekunden(5.0f));
    for (int i = 0; i < 3; ++i)
    {
        s->NimmSchaden(nullptr, TVektor(), Logik::SpielerObjekt::VollerTreffer, TVektor(), 0, false);
        welt.zeit.Weiter(TZeit::AusSekunden(0.02f));
    }
    Spiel::SpielerAnzeige a;
    gGlobaleZeit.Weiter(TZeit::AusSekunden(0.02f));
    const auto bild =
        Bild("kampf_blitz", TAlphaFarbe(0.15f, 0.15f, 0.18f, 1.0f), [&] { a.Zeichne(0, s, true, false, true); });
    const auto Geroetet = [](int r, int g, int) { return r > g + 25; };
    // The middle: the middle 40 % each way.
    const int x0 = b * 3 / 10, x1 = b * 7 / 10, y0 = h * 3 / 10, y1 = h * 7 / 10;
    EXPECT_EQ(Zaehle(bild, x0, y0, x1, y1, Geroetet), 0);
    const TVektor mitte = Mittel(bild, b / 2, h / 2);
    EXPECT_NEAR(mitte.x, 38.0f, 2.0f);
    EXPECT_NEAR(mitte.y, 38.0f, 2.0f);
    // The rim: a strip along the left edge and one along the top, away from the corners' HUD.
    const int streifen = std::max(4, b / 50);
    const int links = Zaehle(bild, 0, h * 2 / 5, streifen, h * 3 / 5, Geroetet);
    const int oben = Zaehle(bild, b * 2 / 5, 0, b * 3 / 5, streifen, Geroetet);
    EXPECT_GE(links, streifen * (h / 5) * 9 / 10);
    EXPECT_GE(oben, streifen * (b / 5) * 9 / 10);
    EXPECT_GT(Mittel(bild, 1, h / 2, 1).x, 90.0f);
}

// A boss at half its health over a screen the flash has reddened: the ring's remaining half bright, its lost half a
// dark track, each plain to tell from the other and from the red behind it.
TEST_P(KampfHud, BossbalkenZeigtDenVerlorenenTeilDunkel)
{
    Logik::Welt welt;
    auto* monster = new Logik::MonsterObjekt(&welt);
    monster->SetMaxGesundheit(100.0f);
    monster->SetGesundheit(50.0f);
    Spiel::ZielGesundheitAnzeige balken;
    balken.ZeigeGesundheit(&welt, monster, "BOSS", false, 0.5f);
    for (int i = 0; i < 15; ++i)
    {
        welt.zeit.Weiter(TZeit::AusSekunden(0.1f));
        balken.Zeichne(&welt, true);
    }
    ASSERT_EQ(balken.gezeigteGesundheit, 50.0f);
    const TAlphaFarbe rot(0.45f, 0.03f, 0.03f, 1.0f);
    const auto bild = Bild("kampf_bossbalken", rot, [&] { balken.Zeichne(&welt, true); });

    const Logik::ObjektDef& hud = *grafik->GetObjektDef("hud");
    const TVektor abstand = hud.GetVektor("gesundAbstand");
    const float radius = hud.GetFloat("gesundRadius", 0.0f) + 0.5f * hud.GetFloat("gesundDicke", 0.0f);
    const float grad = std::numbers::pi_v<float> / 180.0f;
    const float start = hud.GetFloat("gesundWinkelStart", 0.0f);
    const float spanne = hud.GetFloat("gesundWinkelBreite", 0.0f) +
                         5.0f * (hud.GetFloat("gesundExtraSegment", 10.0f) + hud.GetFloat("gesundExtraLuecke", 2.0f));
    ASSERT_GT(radius, 10.0f);
    ASSERT_GT(spanne, 90.0f);
    // Points on the ring by the share of its span; angles count upward on the screen.
    const auto Punkt = [&](float anteil) {
        const float w = (start + anteil * spanne) * grad;
        return Mittel(bild, int(abstand.x + radius * std::cos(w)), int(float(h) - abstand.y - radius * std::sin(w)));
    };
    const TVektor geblieben = Punkt(0.25f);
    EXPECT_GT(geblieben.x, 170.0f);
    // The lost half where it crosses the bar's dark panel and where it lies over the red screen beside it.
    for (const float anteil : {0.75f, 0.9f})
    {
        const TVektor verloren = Punkt(anteil);
        SCOPED_TRACE(testing::Message() << "remaining " << geblieben.x << "," << geblieben.y << "," << geblieben.z
                                        << ", lost at " << anteil << ": " << verloren.x << "," << verloren.y << ","
                                        << verloren.z);
        EXPECT_LT(verloren.x, 60.0f);
        EXPECT_GT(geblieben.x - verloren.x, 120.0f);
        EXPECT_LT(verloren.x, rot.r * 255.0f - 50.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Aufloesungen, KampfHud, ::testing::Values(FensterGroesse{960, 540}, FensterGroesse{1280, 720}),
                         GlFenster::Name);

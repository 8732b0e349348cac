// ZielGesundheitGpuTest.cpp -- the boss bar's caption in the shipped display font and catalogues, drawn on GL at the
// screen sizes players use: each boss's name stands whole on the screen, on its ring (kept as zielgesundheit_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../GlFenster.h"
#include "Hud/ZielGesundheitAnzeige.h"
#include "Objekte/MonsterObjekt.h"
#include "Schrift/Quarn_FontSammlung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Welt/Welt.h"

namespace
{
const std::filesystem::path BossQuelle = TELLWICK_QUELLE;

class BossBeschriftung : public GlFenster
{
protected:
    void SetUp() override
    {
        GlFenster::SetUp();
        Quarn_Lokalisierung::Init(BossQuelle / "Sprachen");
    }
    void TearDown() override
    {
        Logik::GibFontsFrei();
        Quarn_Lokalisierung::Init(BossQuelle / "tests/keine-sprachen");
        GlFenster::TearDown();
    }

    // The bar of a boss with that caption, faded in and filled, over a black screen; the pixels row by row.
    std::vector<uint32_t> Bild(const std::string& text, const std::string& name)
    {
        Logik::Welt welt;
        auto* monster = new Logik::MonsterObjekt(&welt);
        monster->SetGesundheit(60.0f);
        Spiel::ZielGesundheitAnzeige balken;
        balken.ZeigeGesundheit(&welt, monster, text, false, 0.5f);
        for (int i = 0; i < 15; ++i)
        {
            welt.zeit.Weiter(TZeit::AusSekunden(0.1f));
            Kontext().SetRenderZiel(nullptr);
            Kontext().Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
            balken.Zeichne(&welt, true);
        }
        return Rueckseite(name);
    }
};
}

// The white caption's pixels in the screen's lower left quarter: how many, the columns they span, and how many lie
// farther from the point (mx, my) than the radius r (none are counted without a radius).
struct Beschriftung
{
    int pixel = 0, links = 1 << 20, rechts = -1, hoehe = 0, aussen = 0;
};

Beschriftung Miss(const std::vector<uint32_t>& bild, int b, int h, float mx = 0.0f, float my = 0.0f, float r = 0.0f)
{
    Beschriftung m;
    int oben = h, unten = -1;
    for (int y = h / 2; y < h; ++y)
        for (int x = 0; x < b / 2; ++x)
        {
            const uint32_t p = bild[size_t(y) * size_t(b) + size_t(x)];
            if (std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) <= 200)
                continue;
            ++m.pixel;
            m.links = std::min(m.links, x);
            m.rechts = std::max(m.rechts, x);
            oben = std::min(oben, y);
            unten = std::max(unten, y);
            m.aussen += r > 0.0f && std::hypot(float(x) + 0.5f - mx, float(y) + 0.5f - my) > r;
        }
    m.hoehe = unten - oben + 1;
    return m;
}

// Each boss's name, in English and in German: no letter lost at the left edge (a letter cut there leaves pixels in
// the first columns, and fewer of them than the whole caption has), centred on the ring and inside it (not over the
// ring or the panel's edge), and still large enough to read.
TEST_P(BossBeschriftung, StehtGanzAufDemBildschirm)
{
    const Logik::ObjektDef& hud = *grafik->GetObjektDef("hud");
    const float ringX = hud.GetVektor("gesundAbstand").x, ringY = float(h) - hud.GetVektor("gesundAbstand").y;
    const float innen = hud.GetFloat("gesundRadius", 0.0f);
    ASSERT_GT(ringX, 0.0f);
    ASSERT_GT(innen, 20.0f);
    int geprueft = 0;
    for (const int sprache : {0, 1})
    {
        Quarn_Lokalisierung::Wechsle(sprache);
        Logik::ErstelleFonts();
        for (const char* id : {"TXT_BOSS_LVL1", "TXT_BOSS_KAEFER", "TXT_BOSS_WURM", "TXT_BOSS_FINAL"})
        {
            const std::string text = Quarn_Lokalisierung::Uebersetze(id);
            SCOPED_TRACE(text);
            const Beschriftung m = Miss(Bild(id, "zielgesundheit_" + std::to_string(b) + "_" + std::to_string(sprache) +
                                                     "_" + id + ".png"),
                                        b, h, ringX, ringY, innen);
            // The same text at the size the bar chose, alone in the middle of the screen: all its pixels.
            Quarn_Font3D& schrift = *Logik::gPartikelSchrift;
            Kontext().SetRenderZiel(nullptr);
            Kontext().Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
            schrift.SchreibeAusgerichtet(float(b / 4), float(h * 3 / 4), text.c_str());
            schrift.Zeichne();
            const Beschriftung ganz = Miss(LiesRueckseite(Kontext(), b, h), b, h);
            ASSERT_GT(ganz.pixel, 300);

            EXPECT_GE(m.links, 4);
            EXPECT_EQ(m.aussen, 0);
            EXPECT_GE(m.pixel, ganz.pixel * 97 / 100);
            EXPECT_NEAR((m.links + m.rechts) / 2.0f, ringX, 6.0f);
            EXPECT_GE(m.hoehe, 14);
            ++geprueft;
        }
    }
    EXPECT_EQ(geprueft, 8);
}

INSTANTIATE_TEST_SUITE_P(Aufloesungen, BossBeschriftung,
                         ::testing::Values(FensterGroesse{1280, 720}, FensterGroesse{960, 540},
                                           FensterGroesse{800, 600}, FensterGroesse{1920, 1080}),
                         GlFenster::Name);

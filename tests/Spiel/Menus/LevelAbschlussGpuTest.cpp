// LevelAbschlussGpuTest.cpp -- the level-end page drawn on GL at 1280 x 720 with the menu font and the shipped
// catalogue: the largest amounts a player can reach stand whole in their 150-pixel value cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "GlKontextHilfe.h"
#include "GuiText.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "KonsolenVariablenSicherung.h"
#include "Logik.h"
#include "Menus/LevelAbschlussDialog.h"
#include "Menus/MenuModul.h"
#include "Schrift/Quarn_FontSammlung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Welt/Welt.h"

namespace
{
constexpr int AbschlussB = 1280, AbschlussH = 720;
const std::filesystem::path AbschlussQuelle = TELLWICK_QUELLE;

class LevelAbschlussGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kontext) << "no surfaceless EGL context";
        Quarn_Lokalisierung::Init(AbschlussQuelle / "Sprachen");
        Quarn_Lokalisierung::Wechsle(0);
        Logik::ErstelleFonts();
        online.SetBool(false);
        gGlobaleZeit.VerwirfTimer();
        host = std::make_unique<Spiel::MenuModul>();
    }
    void TearDown() override
    {
        host.reset();
        gGlobaleZeit.VerwirfTimer();
        Logik::GibFontsFrei();
        Quarn_Lokalisierung::Init(AbschlussQuelle / "tests/keine-sprachen");
    }

    // The page faded in over a black back buffer, kept as a picture of that name in the build folder.
    std::vector<uint32_t> Bild(const char* name)
    {
        std::vector<uint32_t> pixel;
        for (int i = 0; i < 3; ++i)
        {
            gGlobaleZeit.Weiter(TZeit::AusSekunden(0.5f));
            kontext->SetRenderZiel(nullptr);
            kontext->Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
            host->Zeichne();
        }
        pixel = LiesRueckseite(*kontext, AbschlussB, AbschlussH);
        Quarn_Bild bild(AbschlussB, AbschlussH, PXFMT_A8R8G8B8, 1);
        for (int y = 0; y < AbschlussH; ++y)
            std::memcpy(bild.pixel + size_t(y) * bild.pitch, &pixel[size_t(y) * AbschlussB], size_t(AbschlussB) * 4);
        bild.SpeicherePNG(std::filesystem::path(TELLWICK_TESTBIN) / name);
        return pixel;
    }

    GlSpielBildschirm bildschirm{AbschlussB, AbschlussH};
    std::unique_ptr<Quarn_ZeichenKontext>& kontext = bildschirm.kontext;
    KonsolenVariablenSicherung variablen;
    std::unique_ptr<Spiel::MenuModul> host;
};

// The value's white ink in and around its cell: the columns that hold any, and each column's top and bottom row.
struct Tinte
{
    int links = 1 << 30, rechts = -1;
    std::vector<int> oben, unten;
    int pixel = 0;
    int aussen = 0;
};

Tinte LiesTinte(const std::vector<uint32_t>& bild, const Gui::Text& zelle)
{
    const TVektor p = zelle.GetAbsolutePosition();
    const int x0 = int(p.x), y0 = int(p.y), x1 = int(p.x + zelle.groesse.x), y1 = int(p.y + zelle.groesse.y);
    Tinte t;
    t.oben.assign(size_t(AbschlussB), 1 << 30);
    t.unten.assign(size_t(AbschlussB), -1);
    // The labels' grey stays below the threshold; the values are drawn brighter than white.
    const auto weiss = [&](int x, int y) {
        const uint32_t q = bild[size_t(y) * AbschlussB + size_t(x)];
        return int((q >> 16) & 0xFF) > 235 && int((q >> 8) & 0xFF) > 235 && int(q & 0xFF) > 235;
    };
    // Its own rows, from 60 pixels left of the cell (where its label's line ends) to 20 right of it.
    for (int y = y0; y < y1; ++y)
        for (int x = std::max(x0 - 60, 0); x < std::min(x1 + 20, AbschlussB); ++x)
        {
            if (!weiss(x, y))
                continue;
            if (x < x0 || x >= x1)
            {
                ++t.aussen;
                continue;
            }
            ++t.pixel;
            t.links = std::min(t.links, x);
            t.rechts = std::max(t.rechts, x);
            t.oben[size_t(x)] = std::min(t.oben[size_t(x)], y);
            t.unten[size_t(x)] = std::max(t.unten[size_t(x)], y);
        }
    return t;
}

// The most money a level can count (its collected money close to what a profile holds) and the most points: each
// value stands in its cell, whole and readable. A cut value ends in "..." instead of its last character, whose ink
// (the "$" of the money, the last digit of the points) reaches from the baseline nearly to the top of the text.
TEST_F(LevelAbschlussGl, GrosseBetraegeStehenGanzInIhrerZelle)
{
    Logik::Welt welt;
    welt.karte.SetGroesse(4, 4);
    welt.filmModul.GetVariablen().Set<float>("lvl.geld", 4000000000.0f);
    welt.filmModul.GetVariablen().Set<float>("lvl.maxgeld", 290000000.0f);
    welt.punkteZaehler[0].punkte = 2147483647;
    welt.punkteZaehler[0].abschuesse = 5;
    auto* seite = new Spiel::LevelAbschlussDialog(nullptr, &welt);
    host->ZeigeSeite(seite);
    ASSERT_EQ(seite->werte.size(), 10u);
    const Gui::Text& geld = *seite->werte[6];
    const Gui::Text& punkte = *seite->werte[2];
    ASSERT_EQ(geld.text, "4000000000$/4290000000$");
    ASSERT_EQ(punkte.text, "2147483647");
    ASSERT_EQ(geld.groesse.x, 150.0f);
    const std::vector<uint32_t> bild = Bild("levelabschluss_betraege.png");

    // A short value for the height of a whole line's digits.
    const Tinte kombo = LiesTinte(bild, *seite->werte[4]);
    ASSERT_GT(kombo.pixel, 20) << "the best combo is not drawn";
    int zeile = 0;
    for (int x = kombo.links; x <= kombo.rechts; ++x)
        zeile = std::max(zeile, kombo.unten[size_t(x)] - kombo.oben[size_t(x)] + 1);
    ASSERT_GE(zeile, 8);

    for (const Gui::Text* zelle : {&geld, &punkte})
    {
        SCOPED_TRACE(zelle->text);
        const Tinte t = LiesTinte(bild, *zelle);
        ASSERT_GT(t.pixel, 40) << "nothing drawn in the cell";
        EXPECT_EQ(t.aussen, 0) << "the value reaches out of its cell";
        // Right-aligned: its last character ends at the cell's right edge.
        EXPECT_GT(t.rechts, int(zelle->GetAbsolutePosition().x + 150.0f) - 12);
        int hoch = 0;
        for (int x = t.links; x <= t.rechts; ++x)
            hoch = std::max(hoch, t.unten[size_t(x)] - t.oben[size_t(x)] + 1);
        // Small enough to fit, not so small that it cannot be read.
        EXPECT_GE(hoch * 5, zeile * 2) << "the value is written too small to read: " << hoch << " of " << zeile;
        // Its last character's width at the right end: the dots of a cut are a quarter of the text's height.
        int ende = 0;
        for (int x = std::max(t.rechts - std::max(hoch / 2, 2), t.links); x <= t.rechts; ++x)
            if (t.unten[size_t(x)] >= 0)
                ende = std::max(ende, t.unten[size_t(x)] - t.oben[size_t(x)] + 1);
        EXPECT_GE(ende * 2, hoch) << "the value ends in dots, " << ende << " of " << hoch << " pixels high: cut";
    }
}
}

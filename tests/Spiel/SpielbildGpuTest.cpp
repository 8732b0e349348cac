// SpielbildGpuTest.cpp -- frames of the shipped game on GL at 1280 x 720, each drawn three ways: the long way (as
// without any shortcut), with the shortcuts that leave out work no pixel needs (cleared targets overwritten anyway,
// sprites off the view or too faint to change a pixel), and as the game draws it, where
// sprites that are not stretched are filtered trilinearly instead of anisotropically. The idle main menu and every
// story level a few seconds after its start, with the default options; the menu and the foggy garden also with the
// lowest shadows, lights and picture effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GlKontextHilfe.h"
#include "Profil/ProfilOptionen.h"
#include "SpielUmgebung.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/Renderer.h"

using namespace spielumgebung;

namespace
{
// How far two pictures lie apart: the largest step in any colour channel, and how many pixels differ by more than
// 2 and by more than 24 steps in some channel.
struct Abstand
{
    int groesster = 0;
    size_t ueber2 = 0, ueber24 = 0;
};

Abstand Vergleiche(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    Abstand d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        int schritt = 0;
        for (int s : {0, 8, 16})
            schritt = std::max(schritt, std::abs(int(a[i] >> s & 0xFF) - int(b[i] >> s & 0xFF)));
        d.groesster = std::max(d.groesster, schritt);
        d.ueber2 += schritt > 2;
        d.ueber24 += schritt > 24;
    }
    return d;
}

// How far each pixel of a lies outside the range of its channel over the 5 x 5 pixels around it in b: the largest
// step. A picture resampled twice, each time up to half a pixel off, keeps every value within that range.
int AbstandZurUmgebung(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    constexpr int R = 2;
    int groesster = 0;
    for (int y = 0; y < Hoehe; ++y)
        for (int x = 0; x < Breite; ++x)
            for (int s : {0, 8, 16})
            {
                int lo = 255, hi = 0;
                for (int dy = std::max(y - R, 0); dy <= std::min(y + R, Hoehe - 1); ++dy)
                    for (int dx = std::max(x - R, 0); dx <= std::min(x + R, Breite - 1); ++dx)
                    {
                        const int v = int(b[size_t(dy) * Breite + size_t(dx)] >> s & 0xFF);
                        lo = std::min(lo, v), hi = std::max(hi, v);
                    }
                const int v = int(a[size_t(y) * Breite + size_t(x)] >> s & 0xFF);
                groesster = std::max(groesster, std::max(lo - v, v - hi));
            }
    return groesster;
}

// The options as the options page applies them: the profile's values, then the renderer and every effect anew.
void SetzeOptionen(bool niedrigst)
{
    const float stufe = niedrigst ? 0.0f : 2.0f;
    Logik::SetKonfigFloat({"konfig.schatten", 2.0f}, stufe);
    Logik::SetKonfigFloat({"konfig.licht", 2.0f}, stufe);
    Logik::SetKonfigFloat({"konfig.bildeff", 1.0f}, niedrigst ? 0.0f : 1.0f);
    Logik::Renderer::NeuInit();
    Logik::gBildEffektVerwaltung->LadeAlleNeu();
}

class SpielbildGlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        GeraetModus m;
        m.breite = Breite;
        m.hoehe = Hoehe;
        if (auto geraet = Quarn_EglGeraet::Erzeuge(m))
            spiel = std::make_unique<SpielUmgebung>(std::move(geraet));
    }
    static void TearDownTestSuite() { spiel.reset(); }

    // The same frame (nothing moves on in between) the long way twice, with the shortcuts, and as the game draws
    // it; the three comparisons are checked against the case's name.
    template <class F> void PruefeBild(const std::string& name, bool halberPixel, F&& zeichne)
    {
        SCOPED_TRACE(name);
        Quarn_ZeichenKontext& k = spiel->Kontext();
        // The menu's particles move with the clock's last step even while drawing: it stands still.
        gGlobaleZeit.letzterSchritt = TZeit(0);
        const auto bild = [&](bool sparsam, bool nurGestreckt) {
            k.SetSparsam(sparsam);
            k.anisotropNurGestreckt = nurGestreckt;
            zeichne();
            return LiesRueckseite(k, Breite, Hoehe);
        };
        const std::vector<uint32_t> lang = bild(false, false), nochmal = bild(false, false);
        const std::vector<uint32_t> sparsam = bild(true, false), spielt = bild(true, true);
        // Anything but a frame drawn the same twice would make the comparisons meaningless.
        ASSERT_EQ(Vergleiche(lang, nochmal).groesster, 0);
        // Not a blank picture.
        EXPECT_GT(Vergleiche(lang, std::vector<uint32_t>(lang.size(), lang[lang.size() / 2])).ueber24,
                  lang.size() / 10);
        // The shortcuts: rounding at most (the light gathered from nearby goes round a circle written out instead of
        // worked out). The menu's effect puts its picture onto the screen in one step instead of two: the long way
        // resamples it half a pixel off on each of its two steps, which blurs its edges by a pixel; the short way
        // keeps them sharp.
        if (halberPixel)
            EXPECT_LE(AbstandZurUmgebung(lang, sparsam), 2);
        else
        {
            const Abstand kurz = Vergleiche(lang, sparsam);
            EXPECT_LE(kurz.groesster, 2) << kurz.ueber2;
        }
        // Trilinear instead of anisotropic filtering of unstretched sprites: a software rasteriser's elliptical
        // filter blurs their edges a little more. Few pixels change, fewer much.
        const Abstand filter = Vergleiche(sparsam, spielt);
        EXPECT_LT(filter.ueber2, lang.size() / 8) << filter.groesster;
        EXPECT_LT(filter.ueber24, lang.size() / 100) << filter.groesster;
        k.SetSparsam(true);
        k.anisotropNurGestreckt = true;
    }

    void PruefeMenu(const std::string& name)
    {
        Quarn_ZeichenKontext& k = spiel->Kontext();
        Besitzer besitzer;
        Spiel::MenuModul host;
        ZeigeHauptmenu(host, besitzer);
        // Until the pages have faded in.
        for (int i = 0; i < 60; ++i)
        {
            NaechsterTakt(i);
            MenuBild(k, host);
        }
        PruefeBild(name, true, [&] { MenuBild(k, host); });
    }

    void PruefeLevel(uint32_t level, const std::string& name)
    {
        Quarn_ZeichenKontext& k = spiel->Kontext();
        Besitzer besitzer;
        StarteStory(besitzer, level);
        for (int i = 0; i < 3 * 60; ++i)
        {
            UnverwundbarInStory(besitzer);
            Bild(besitzer, k, i, false);
        }
        PruefeBild(name, false, [&] { ModusBild(besitzer, k); });
    }

    static inline std::unique_ptr<SpielUmgebung> spiel;
};

TEST_F(SpielbildGlTest, AbkuerzungenLassenDasBildGleich)
{
    ASSERT_TRUE(spiel) << "no surfaceless EGL context";
    SetzeOptionen(false);
    PruefeMenu("Hauptmenü");
    for (uint32_t level = 0; level < 6; ++level)
        PruefeLevel(level, "Level " + std::to_string(level));
    SetzeOptionen(true);
    PruefeMenu("Hauptmenü, niedrigste Optionen");
    PruefeLevel(1, "Level 1, niedrigste Optionen");
}
}

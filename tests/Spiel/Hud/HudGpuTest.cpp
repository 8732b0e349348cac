// HudGpuTest.cpp -- the HUD elements drawn on GL with the shipped graphics and layout, each kept as a picture in the
// build folder (hud_*.png) for a look, and checked for their colours where they belong.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../Logik/ProfilUmgebung.h"
#include "../../Logik/WurmTestHilfe.h"
#include "Bild/Quarn_Bild.h"
#include "Datenlader.h"
#include "GlKontextHilfe.h"
#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Hud/PunkteAnzeige.h"
#include "Hud/RodezizaviAnzeige.h"
#include "Hud/SpielerAnzeige.h"
#include "Hud/ZielGesundheitAnzeige.h"
#include "HudSchriften.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Modi/FortsetzungsMarker.h"
#include "Modi/SpielDienste.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Skript/SkriptHelfer.h"
#include "SpielAtlas.h"
#include "Waffen/BasisWaffe.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
// Draws HUD elements on a 960 x 540 GL back buffer and checks the result by counting pixels of a
// colour inside rectangles. The fixture loads graphics and fonts into the global slots and empties
// or restores them afterwards. A test sets up its game state, moves a clock forward so that timed
// changes can run, and hands the final draw to Bild, whose pixels go to Zaehle. The counts are
// lower bounds where the element belongs and exact zeros where nothing of it may show.
constexpr int HUD_B = 960, HUD_H = 540;

class HudGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws through a null
        // context.
        ASSERT_TRUE(kontext) << "no surfaceless EGL context";
        profile.StarteVerwaltung();
        grafik = std::make_unique<Logik::GrafikVerwaltung>();
        Logik::gGrafikVerwaltung = grafik.get();
        grafik->LadeXml();
        Logik::PartikelVerwaltung::LadeXml();
        Spiel::SpielAtlas = new Quarn_ZeichenAtlas(0, 0u, 0u);
        Spiel::Datenlader::LiesGrafikenEin();
        // The services are global, so a copy is kept for TearDown; the empty functions let the
        // displays ask for sounds without any being played.
        vorherSpiel = Spiel::Spieldienste();
        Spiel::Spieldienste().spieleSound = [](const std::string&, int, float) {};
        Spiel::Spieldienste().spieleSlot = [](int, float) {};
    }
    void TearDown() override
    {
        Spiel::Spieldienste() = vorherSpiel;
        // TearDown runs before the members are destroyed, so the atlas goes while the GL context
        // still exists.
        delete Spiel::SpielAtlas;
        Spiel::SpielAtlas = nullptr;
        Logik::PartikelVerwaltung::Leere();
        Logik::SpielDefs = nullptr;
        // Cleared before the reset, so the global pointer does not outlive the object it points
        // to.
        Logik::gGrafikVerwaltung = nullptr;
        grafik.reset();
        profile.BeendeVerwaltung();
    }

    // One frame over a dark grey back buffer, kept as a picture of that name; the pixels row by row from the top.
    std::vector<uint32_t> Bild(const std::string& name, const std::function<void()>& zeichne)
    {
        kontext->SetRenderZiel(nullptr);
        // This clears to about (38, 38, 46) in bytes, which fails every colour test used here, so
        // the bare background adds nothing to a count.
        kontext->Leeren(1, TAlphaFarbe(0.15f, 0.15f, 0.18f, 1.0f));
        zeichne();
        std::vector<uint32_t> pixel = LiesRueckseite(*kontext, HUD_B, HUD_H);
        Quarn_Bild bild(HUD_B, HUD_H, PXFMT_A8R8G8B8, 1);
        // Copied row by row because the picture's pitch is its own, while the pixels read back lie
        // without gaps at 960 * 4 = 3840 bytes a row.
        for (int y = 0; y < HUD_H; ++y)
            std::memcpy(bild.pixel + size_t(y) * bild.pitch, &pixel[size_t(y) * HUD_B], size_t(HUD_B) * 4);
        // Saved before the caller checks anything, so the picture is there to look at when a check
        // fails.
        bild.SpeicherePNG(std::filesystem::path(TELLWICK_TESTBIN) / name);
        return pixel;
    }
    // Pixels in the rectangle for which the test holds.
    static int Zaehle(const std::vector<uint32_t>& bild, int x0, int y0, int x1, int y1,
                      const std::function<bool(int r, int g, int b)>& test)
    {
        int n = 0;
        // x1 and y1 are exclusive, and nothing is clipped: the rectangle must lie within the 960 x
        // 540 picture.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const uint32_t p = bild[size_t(y) * HUD_B + size_t(x)];
                n += test(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
            }
        return n;
    }
    static bool Rot(int r, int g, int b) { return r > 120 && g < 90 && b < 90; }
    // The distance to blue keeps out dull tones: (160, 110, 110) passes the first three limits but
    // fails because 160 is not above 170.
    static bool Gold(int r, int g, int b) { return r > 150 && g > 100 && b < 120 && r > b + 60; }
    static bool Hell(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }

    AnwendungsOrdner anwendung;
    // Members are destroyed in reverse order, so the fonts are put back before the screen gives up
    // its context.
    GlSpielBildschirm bildschirm{HUD_B, HUD_H};
    // An alias for the pointer inside bildschirm, which therefore has to be declared first.
    std::unique_ptr<Quarn_ZeichenKontext>& kontext = bildschirm.kontext;
    GeteilteTestSchriften schriften;
    ProfilUmgebung profile;
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;

private:
    Spiel::SpielDienste vorherSpiel;
};
}

TEST_F(HudGlTest, Spieleranzeige)
{
    Logik::SkriptHelfer::SetRuestungPraesenz(0x0F);
    Logik::Welt welt;
    auto* s = new Logik::SpielerObjekt(&welt, 0);
    for (unsigned w : {0u, 1u, 2u, 4u})
        s->GetWaffe(w)->Vorhanden = true;
    s->GetWaffe(1)->Muni = 48;
    s->GetWaffe(2)->Muni = 320;
    s->GetWaffe(4)->Muni = 6;
    s->SetAktWaffe(1);
    s->SetGesundheit(115.0f);
    Spiel::SpielerAnzeige a;
    // Thirty steps of 0.05 s give the display 1.5 s to settle. What these draws leave behind is
    // wiped by the clear in Bild.
    for (int i = 0; i < 30; ++i)
    {
        gGlobaleZeit.Weiter(TZeit::AusSekunden(0.05f));
        a.Zeichne(0, s, true, false, true);
    }
    const auto bild = Bild("hud_spieler.png", [&] { a.Zeichne(0, s, true, false, true); });
    // The red health arc in the bottom right corner, nothing of the display in the other corners.
    EXPECT_GT(Zaehle(bild, HUD_B - 200, HUD_H - 200, HUD_B, HUD_H, Rot), 400);
    // Covers the upper left quarter, x 0 to 479 and y 0 to 269.
    EXPECT_EQ(Zaehle(bild, 0, 0, HUD_B / 2, HUD_H / 2, Rot), 0);
}

TEST_F(HudGlTest, Punkteanzeige)
{
    Logik::SkriptHelfer::SetGeld(100);
    Spiel::PunkteAnzeige a;
    Logik::Punktestand stand;
    stand.punkte = 12345;
    // Drawn once with the old values, so that the money's rise from 100 to 120 and the new combo
    // fall between two draws.
    a.Zeichne(stand, true, true);
    Logik::SkriptHelfer::SetGeld(120);
    stand.kombiAnzahl = 3;
    stand.kombiWert = 250;
    // The three entries add up to kombiWert, 100 + 50 + 100 = 250, and anzahlLetzte matches their
    // number.
    stand.letztePunkte = {100, 50, 100};
    stand.anzahlLetzte = 3;
    stand.multiplikator = 3;
    for (int i = 0; i < 40; ++i)
    {
        gGlobaleZeit.Weiter(TZeit::AusSekunden(0.02f));
        a.Zeichne(stand, true, true);
    }
    const auto bild = Bild("hud_punkte.png", [&] { a.Zeichne(stand, true, true); });
    EXPECT_GT(Zaehle(bild, 0, 0, 360, 120, Hell), 40);
    EXPECT_EQ(Zaehle(bild, 0, HUD_H / 2, HUD_B, HUD_H, Hell), 0);
}

TEST_F(HudGlTest, Monstergesundheit)
{
    Logik::Welt welt;
    auto* monster = new Logik::MonsterObjekt(&welt);
    monster->SetGesundheit(60.0f);
    Spiel::ZielGesundheitAnzeige balken;
    balken.ZeigeGesundheit(&welt, monster, "BOSS", false, 0.5f);
    for (int i = 0; i < 20; ++i)
    {
        // The bar is handed the world, and it is the world's clock that moves here, 2 s in all,
        // not gGlobaleZeit as in the other tests.
        welt.zeit.Weiter(TZeit::AusSekunden(0.1f));
        balken.Zeichne(&welt, true);
    }
    const auto bild = Bild("hud_zielgesundheit.png", [&] { balken.Zeichne(&welt, true); });
    // The bar stands in the bottom left corner, the mirror of the player's.
    EXPECT_GT(Zaehle(bild, 0, HUD_H - 250, 250, HUD_H, Rot), 300);
    EXPECT_EQ(Zaehle(bild, HUD_B / 2, 0, HUD_B, HUD_H, Rot), 0);
}

TEST_F(HudGlTest, GoldeneWaffe)
{
    Spiel::RodezizaviAnzeige a;
    Logik::SkriptHelfer::SetPistoleGolden(0x3F);
    // Drawing between the two calls shows the display 0x3F first, so 0x7F, one bit more, arrives
    // as a change.
    a.Zeichne();
    Logik::SkriptHelfer::SetPistoleGolden(0x7F);
    for (int i = 0; i < 60; ++i)
    {
        gGlobaleZeit.Weiter(TZeit::AusSekunden(0.05f));
        kontext->SetRenderZiel(nullptr);
        a.Zeichne();
    }
    // The area checked is 500 x 340 pixels around the centre, so 5000 golden ones are about 3 % of
    // its 170000.
    const auto bild = Bild("hud_rodezizavi.png", [&] { a.Zeichne(); });
    // The gun with its golden parts in the middle of the screen.
    EXPECT_GT(Zaehle(bild, HUD_B / 2 - 250, HUD_H / 2 - 170, HUD_B / 2 + 250, HUD_H / 2 + 170, Gold), 5000);
}

TEST_F(HudGlTest, Fortsetzungsmarker)
{
    Logik::Welt welt;
    welt.karte.SetGroesse(20, 12);
    auto* s = new Logik::SpielerObjekt(&welt, 0);
    s->SetPosition(TVektor(5, 4, 0));
    for (float x : {9.0f, 11.0f})
    {
        auto* m = new Logik::MonsterObjekt(&welt);
        m->form.SetzeKreis(0.8f);
        m->SetPosition(TVektor(x, 5, 0));
    }
    Spiel::FortsetzungsMarker marker;
    // Set before the marker starts, because the checks below look for the blue of friends.
    welt.SetVerfeindet(0, 1, false);
    marker.Starte(&welt, false);
    gGlobaleZeit.Weiter(TZeit::AusSekunden(1.4f));
    const auto bild = Bild("hud_fortsetzung.png", [&] {
        // The x of 7.5 lies between the player at 5 and the creatures at 9 and 11, which is why
        // the checks look in the left third and the right half.
        Logik::ZeichenDurchgang d(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(7.5f, 4.2f, 0.0f));
        marker.Zeichne(d);
    });
    // The friends' light blue rings around the player and the two creatures.
    auto Blau = [](int r, int g, int b) { return b > 150 && r < b - 20 && g < b; };
    // Blau needs red more than 20 below blue, so white does not count as a ring.
    EXPECT_GT(Zaehle(bild, 0, 0, HUD_B / 3, HUD_H, Blau), 200);
    EXPECT_GT(Zaehle(bild, HUD_B / 2, 0, HUD_B, HUD_H, Blau), 200);
}

// MenuGpuTest.cpp -- the menu renderer on GL: a new page fades the GUI in over what was drawn, the background
// sits at the bottom, dialog frames and boxes show, and a closed page fades it out again; with the game's
// picture effects and particles, the noise moves, the idle glow darkens the rim and the ash and fire drift.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "../../Logik/WurmTestHilfe.h"
#include "GlKontextHilfe.h"
#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "GuiLayout.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Menus/BasisMenu.h"
#include "Menus/FunkyGuiZeichner.h"
#include "Menus/MenuModul.h"
#include "Zeichnen/BildEffektVerwaltung.h"

using namespace Spiel;

namespace
{
constexpr int B = 480, H = 300;

class DialogSeite : public BasisMenu
{
public:
    DialogSeite()
    {
        SetzeFesteGroesse(200.0f, 100.0f);
        aussehen = AussehenDialog;
        SetzeLayout(Gui::Layout::VERTIKAL);
        knopf = NeuerKnopf("TXT_MENU_OK", [] {});
        knopf->SetGroesse(TVektor(120.0f, 40.0f, 0.0f), false);
        AddKind(knopf);
    }
    Gui::Button* knopf = nullptr;
};

// One frame of the host over a blue back buffer, the given time after the last, read back row by row from the top.
std::vector<uint32_t> ZeichneBild(Quarn_ZeichenKontext& kontext, MenuModul& host, float sekunden, int b, int h)
{
    gGlobaleZeit.Weiter(TZeit::AusSekunden(sekunden));
    kontext.SetRenderZiel(nullptr);
    kontext.Leeren(1, TAlphaFarbe(0.0f, 0.0f, 1.0f, 1.0f));
    host.Zeichne();
    return LiesRueckseite(kontext, b, h);
}

class MenuGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kontext) << "no surfaceless EGL context";
        gGlobaleZeit.VerwirfTimer();
        host = std::make_unique<MenuModul>();
    }
    void TearDown() override
    {
        host.reset();
        gGlobaleZeit.VerwirfTimer();
    }
    std::vector<uint32_t> Bild(float sekunden) { return ZeichneBild(*kontext, *host, sekunden, B, H); }
    static int Kanal(uint32_t p, int schiebe) { return int((p >> schiebe) & 0xFF); }
    // The mean of one colour channel (16 red, 8 green, 0 blue) over a rectangle.
    static double Mittel(const std::vector<uint32_t>& bild, int x0, int y0, int x1, int y1, int schiebe)
    {
        double summe = 0.0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                summe += Kanal(bild[size_t(y) * B + size_t(x)], schiebe);
        return summe / double((x1 - x0) * (y1 - y0));
    }

    GlSpielBildschirm bildschirm{B, H};
    std::unique_ptr<Quarn_ZeichenKontext>& kontext = bildschirm.kontext;
    std::unique_ptr<MenuModul> host;
};

TEST_F(MenuGlTest, SeiteBlendetEinUndAus)
{
    auto* seite = new DialogSeite();
    host->ZeigeSeite(seite);
    // The first frame: the GUI is fully transparent, the game's picture shows unchanged.
    const std::vector<uint32_t> erstes = Bild(0.0f);
    EXPECT_EQ(Mittel(erstes, 0, 0, B, H, 0), 255.0);
    // Two transitions later (the theme's 0.4 s each) the menu covers the screen.
    const std::vector<uint32_t> offen = Bild(1.0f);
    EXPECT_LT(Mittel(offen, 0, 0, B, H, 0), 60.0);
    // The background picture sits on the bottom edge: its ember horizon is below the dark sky.
    EXPECT_GT(Mittel(offen, 0, H * 3 / 5, B / 4, H * 4 / 5, 16), Mittel(offen, 0, 0, B / 4, H / 5, 16) + 20.0);
    // The dialog's dark frame lies 10 pixels around the page; its box's border is lighter than the frame.
    const TVektor p = seite->GetAbsolutePosition();
    const TVektor k = seite->knopf->GetAbsolutePosition();
    const int rahmen = Kanal(offen[size_t(p.y - 5) * B + size_t(p.x + 100)], 8);
    const int rand = Kanal(offen[size_t(k.y + 1) * B + size_t(k.x + 60)], 8);
    EXPECT_LT(rahmen, 30);
    EXPECT_GT(rand, rahmen + 20);

    // Closing fades the GUI out over one transition: the blue shows through again.
    seite->Schliessen();
    const double halb = Mittel(Bild(0.2f), 0, 0, B, H, 0);
    EXPECT_GT(halb, 80.0);
    EXPECT_LT(halb, 200.0);
    EXPECT_EQ(Mittel(Bild(0.25f), 0, 0, B, H, 0), 255.0);
}
}

namespace
{
constexpr int BE = 640, HE = 360;

// The menus as the game shows them after the logic's start-up: the shipped graphics and particle definitions
// and the picture-effect manager.
class MenuEffektGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kontext) << "no surfaceless EGL context";
        grafik = std::make_unique<Logik::GrafikVerwaltung>();
        Logik::gGrafikVerwaltung = grafik.get();
        grafik->LadeXml();
        Logik::PartikelVerwaltung::LadeXml();
        Logik::gBildEffektVerwaltung = new Logik::BildEffektVerwaltung;
        gGlobaleZeit.VerwirfTimer();
        host = std::make_unique<MenuModul>();
    }
    void TearDown() override
    {
        host.reset();
        delete Logik::gBildEffektVerwaltung;
        Logik::gBildEffektVerwaltung = nullptr;
        Logik::PartikelVerwaltung::Leere();
        Logik::gGrafikVerwaltung = nullptr;
        grafik.reset();
        gGlobaleZeit.VerwirfTimer();
    }
    std::vector<uint32_t> Bild(float sekunden) { return ZeichneBild(*kontext, *host, sekunden, BE, HE); }
    // The mean of all three colour channels over a rectangle.
    static double Hell(const std::vector<uint32_t>& bild, int x0, int y0, int x1, int y1)
    {
        double summe = 0.0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const uint32_t p = bild[size_t(y) * BE + size_t(x)];
                summe += double((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3.0;
            }
        return summe / double((x1 - x0) * (y1 - y0));
    }
    // How many pixels of a rectangle differ between two pictures by more than the given step in some channel.
    static int Geaendert(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int x1,
                         int y1, int schwelle)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const uint32_t p = a[size_t(y) * BE + size_t(x)], q = b[size_t(y) * BE + size_t(x)];
                for (int schiebe : {0, 8, 16})
                    if (std::abs(int(p >> schiebe & 0xFF) - int(q >> schiebe & 0xFF)) > schwelle)
                    {
                        ++n;
                        break;
                    }
            }
        return n;
    }

    // The application folder, where the graphics manager's worm renderer finds its shaders.
    AnwendungsOrdner anwendung;
    GlSpielBildschirm bildschirm{BE, HE};
    std::unique_ptr<Quarn_ZeichenKontext>& kontext = bildschirm.kontext;
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
    std::unique_ptr<MenuModul> host;
};
}

TEST_F(MenuEffektGlTest, RauschenGlanzUndPartikel)
{
    auto* seite = new DialogSeite();
    host->ZeigeSeite(seite);
    // The GUI still fades in over the game's picture.
    EXPECT_EQ(Hell(Bild(0.0f), 0, 0, BE, HE), 255.0 / 3.0);
    const std::vector<uint32_t> offen = Bild(1.0f);
    // Above the background picture and left of the silhouette only the noise shows: a dim haze, not black, with a
    // grain that changes with the time.
    const int x1 = BE / 3, y1 = HE / 6;
    const double himmel = Hell(offen, 0, 0, x1, y1);
    EXPECT_GT(himmel, 8.0);
    EXPECT_GT(Geaendert(offen, Bild(0.05f), 0, 0, x1, y1, 0), x1 * y1 / 2);

    // Ash and fire drift, once they have spread over the screen: beside the swaying silhouette and above the
    // turning portal only they change by more than the noise's grain from one frame to the next.
    for (int i = 0; i < 80; ++i)
        Bild(0.1f);
    int bewegt = 0;
    std::vector<uint32_t> vorher = Bild(0.1f);
    for (int i = 0; i < 10; ++i)
    {
        std::vector<uint32_t> jetzt = Bild(0.1f);
        bewegt += Geaendert(vorher, jetzt, 0, 0, BE * 9 / 20, HE - 40, 16) +
                  Geaendert(vorher, jetzt, BE * 3 / 4, 0, BE, HE - 40, 16);
        vorher = std::move(jetzt);
    }
    EXPECT_GT(bewegt, 30);
    // They come from the menu's own copy of their graphics: the game's colour atlas makes no texture.
    EXPECT_EQ(grafik->farbAtlas->textur, nullptr);

    // The idle glow, 2.5 s into it, darkens the rim through the GUI effect; once it is over the rim is lit again.
    auto& zeichner = dynamic_cast<FunkyGuiZeichner&>(*host->GetRenderer());
    const float bis = (zeichner.GetGlanzZeit() - gGlobaleZeit.jetzt).Sekunden() + 2.5f;
    ASSERT_GT(bis, 2.5f);
    EXPECT_LT(Hell(Bild(bis), 0, 0, x1, y1), himmel * 0.5);
    EXPECT_GT(Hell(Bild(1.5f), 0, 0, x1, y1), himmel * 0.8);
}

// FilmGpuTest.cpp -- films in the global film module on GL, between letterbox bars on a 4:3 screen: a picture fading
// in and then a subtitle at three moments, a mask cutting out its children and an effect tinting them. The screens
// are kept as PNG files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../Grafik/GlTestHilfe.h"
#include "Bild/Quarn_Bild.h"
#include "Film/FilmModul.h"
#include "FilmDefHilfe.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Logik.h"
#include "Schrift/Quarn_Font3D.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "TestOrdner.h"
#include "TileTestUmgebung.h"
#include "Welt/Welt.h"
#include "WurmTestHilfe.h"
#include "Zeichnen/BildEffektVerwaltung.h"

using namespace Logik;

namespace
{
constexpr int B = 320, H = 240;
// The 16:9 band is 180 pixels high between bars of 30.
constexpr int kBalken = 30;
constexpr uint32_t kOrange = 0xFFC08040u, kGrau = 0xFF808080u;

// A picture of one colour, or of one colour above and another below its middle, with alpha.
void SchreibeFlaeche(const std::filesystem::path& pfad, uint32_t w, uint32_t h, uint32_t oben, uint32_t unten)
{
    SchreibeTestBild(pfad, w, h, [&](uint32_t, uint32_t y) { return y < h / 2 ? oben : unten; });
}
void SchreibeFlaeche(const std::filesystem::path& pfad, uint32_t w, uint32_t h, uint32_t farbe)
{
    SchreibeFlaeche(pfad, w, h, farbe, farbe);
}

class FilmGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GeraetModus m;
        m.breite = B;
        m.hoehe = H;
        auto geraet = Quarn_EglGeraet::Erzeuge(m);
        ASSERT_TRUE(geraet) << "no surfaceless EGL context";
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(geraet), Quarn_Darstellungsmodus{B, H, 0, 0}, 0);
        SetZeichenKontext(kontext.get());
        altModus = gScreen.modus;
        gScreen.modus.breite = B;
        gScreen.modus.hoehe = H;
        altesVerzeichnis = gDatenVerzeichnis;
        gDatenVerzeichnis = daten.pfad.string() + "/";
        SchreibeFlaeche(daten.pfad / "bild.png", 64, 32, kOrange);
        SchreibeFlaeche(daten.pfad / "film_texthintergrund.png", 32, 8, kGrau);
        std::filesystem::copy_file(std::string(TELLWICK_QUELLE) + "/Daten/Kopie.effekt", daten.pfad / "Kopie.effekt");
        grafik = std::make_unique<GrafikVerwaltung>(64);
        gGrafikVerwaltung = grafik.get();
        Quarn_Bild weiss(4, 4, PXFMT_A8R8G8B8, 1);
        std::memset(weiss.pixel, 0xFF, size_t(weiss.pitch) * 4);
        grafik->farbAtlas->AddGrafik(0, weiss, 0, 0, 4, 4);
        font = std::make_shared<Quarn_Font3D>();
        ASSERT_TRUE(font->Laden(std::string(TELLWICK_QUELLE) + "/Daten/font16.fnt"));
        gSchriftKlein = gSchriftMittel = gSchriftGross = font;
        SkriptVerwaltung::Init();
        SkriptHelfer::RegistriereSpielSchnittstelle();
        effekte = std::make_unique<BildEffektVerwaltung>();
        gBildEffektVerwaltung = effekte.get();
        global = std::make_unique<FilmModul>(spielUhr);
        gFilmModul = global.get();
        welt = std::make_unique<Welt>();
        aktuelleWelt = welt.get();
    }
    void TearDown() override
    {
        aktuelleWelt = nullptr;
        welt.reset();
        gFilmModul = nullptr;
        global.reset();
        gBildEffektVerwaltung = nullptr;
        effekte.reset();
        SkriptVerwaltung::Schluss();
        gSchriftKlein = gSchriftMittel = gSchriftGross = nullptr;
        font.reset();
        gGrafikVerwaltung = nullptr;
        grafik.reset();
        gDatenVerzeichnis = altesVerzeichnis;
        gScreen.modus = altModus;
        SetZeichenKontext(nullptr);
        kontext.reset();
    }

    // Advances the game clock to t seconds after the film's start, updates the module and draws a frame on a
    // black screen; the frame is read back and kept under the name.
    std::vector<uint32_t> Moment(double t, const char* name)
    {
        while ((spielUhr.jetzt - start).Sekunden() < t - 1e-6)
        {
            spielUhr.Weiter(TZeit::AusSekunden(0.05f));
            global->Bewege(false);
        }
        kontext->SetRenderZiel(nullptr);
        kontext->Leeren(1, TAlphaFarbe(0, 0, 0, 1));
        global->ZeichneAlles();
        std::vector<uint32_t> bild(size_t(B) * H, 0);
        TBereich ziel;
        ziel.pixel = reinterpret_cast<uint8_t*>(bild.data());
        ziel.breite = B;
        ziel.hoehe = H;
        ziel.pitch = B * 4;
        kontext->LiesBildschirmInhalt(ziel);
        Quarn_Bild png(B, H, PXFMT_A8R8G8B8, 1);
        for (int y = 0; y < H; ++y)
            std::memcpy(png.pixel + size_t(y) * png.pitch, &bild[size_t(y) * B], size_t(B) * 4);
        png.SpeicherePNG(std::string(TELLWICK_TESTBIN) + "/Film_" + name + ".png");
        return bild;
    }
    // Plays a one-step film of the given start code in the global module.
    void Spiele(const std::string& code)
    {
        TSpeicher filme = FmvwRecord({Film("f", {{code + " Warte(10);", ""}})});
        welt->filmVerwaltung.Lade(filme);
        start = spielUhr.jetzt;
        welt->StarteFilm("f", true, 0);
        ASSERT_TRUE(global->LaeuftFilm());
    }
    static uint32_t P(const std::vector<uint32_t>& bild, int x, int y) { return bild[size_t(y) * B + size_t(x)]; }
    static bool Hell(uint32_t p) { return Kanal(p, 0) > 200 && Kanal(p, 1) > 200 && Kanal(p, 2) > 200; }

    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    // The graphics manager's worm renderer reads its shaders from the source tree.
    AnwendungsOrdner anwendung;
    Quarn_Darstellungsmodus altModus;
    TestOrdner daten;
    std::string altesVerzeichnis;
    std::unique_ptr<GrafikVerwaltung> grafik;
    std::shared_ptr<Quarn_Font3D> font;
    Quarn_Zeit spielUhr;
    std::unique_ptr<BildEffektVerwaltung> effekte;
    std::unique_ptr<FilmModul> global;
    std::unique_ptr<Welt> welt;
    TZeit start;
};

TEST_F(FilmGlTest, BildBlendetEinDannKommtDerUntertitel)
{
    TSpeicher filme = FmvwRecord(
        {Film("zwei", {{"NeuesBild(\"bild\", \"\", \"bild.png\"); SetVektor(\"bild.gr\", TVektor(0.5, 1, 1));"
                        "AnimiereFarbe(\"bild.farbe\", 1, Kurve_Linear, TAlphaFarbe(1, 1, 1, 0), "
                        "TAlphaFarbe(1, 1, 1, 1));",
                        ""},
                       {"NeueSprache(0, 2, \"\", \"\", \"HHHHHH\");", ""}})});
    welt->filmVerwaltung.Lade(filme);
    start = spielUhr.jetzt;
    welt->StarteFilm("zwei", true, 0);
    ASSERT_TRUE(global->LaeuftFilm());

    // The picture is 160 x 80 pixels around the centre (80..240, 80..160); the subtitle panel 224 x 56 around
    // (160, 192), cut by the lower bar from 210 on; its text box is 224 x 48.
    const auto anfang = Moment(0.0, "1_anfang");
    const auto halb = Moment(0.5, "2_halb");
    const auto untertitel = Moment(1.8, "3_untertitel");

    // The bars stay black over the whole film.
    for (const auto* bild : {&anfang, &halb, &untertitel})
        for (int x : {0, 100, 319})
        {
            EXPECT_EQ(P(*bild, x, 5), 0xFF000000u) << x;
            EXPECT_EQ(P(*bild, x, kBalken - 1), 0xFF000000u) << x;
            EXPECT_EQ(P(*bild, x, H - kBalken), 0xFF000000u) << x;
        }
    // 1: nothing visible yet.
    EXPECT_EQ(P(anfang, 160, 120), 0xFF000000u);
    // 2: the picture half faded in, the picture's edges where they belong, no subtitle yet.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(Kanal(P(halb, 160, 120), c), Kanal(kOrange, c) / 2, 6) << c;
    EXPECT_EQ(P(halb, 76, 120), 0xFF000000u);
    EXPECT_EQ(P(halb, 160, 76), 0xFF000000u);
    EXPECT_EQ(P(halb, 60, 180), 0xFF000000u);
    // 3: the picture fully there, the panel in place, and bright text on it.
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(Kanal(P(untertitel, 160, 120), c), Kanal(kOrange, c), 3) << c;
        EXPECT_NEAR(Kanal(P(untertitel, 60, 180), c), Kanal(kGrau, c), 3) << c;
    }
    EXPECT_EQ(P(untertitel, 40, 180), 0xFF000000u) << "the panel ends at x 48";
    int hell = 0;
    for (int y = 168; y < 210; ++y)
        for (int x = 48; x < 272; ++x)
            hell += Hell(P(untertitel, x, y));
    EXPECT_GT(hell, 30) << "the subtitle's text";
    EXPECT_EQ(global->GetKinder().size(), 2u);
}

TEST_F(FilmGlTest, MaskeSchneidetIhreKinderMitIhremAlphaAus)
{
    // A grey ground over 40..200 in y; above it the mask, opaque above its middle and clear below, and its orange
    // child, both over 80..240 x 80..160.
    SchreibeFlaeche(daten.pfad / "maske.png", 64, 32, 0xFFFFFFFFu, 0x00FFFFFFu);
    SchreibeFlaeche(daten.pfad / "grund.png", 32, 16, kGrau);
    Spiele("NeuesBild(\"grund\", \"\", \"grund.png\");"
           "NeueMaske(\"mk\", \"\", \"maske.png\"); SetVektor(\"mk.gr\", TVektor(0.5, 1, 1));"
           "NeuesBild(\"kind\", \"mk\", \"bild.png\");");
    const auto bild = Moment(0.05, "maske");
    for (int x : {100, 160, 220})
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(Kanal(P(bild, x, 100), c), Kanal(kOrange, c), 3) << x << " " << c;
            EXPECT_NEAR(Kanal(P(bild, x, 140), c), Kanal(kGrau, c), 3) << x << " " << c;
            EXPECT_NEAR(Kanal(P(bild, x, 60), c), Kanal(kGrau, c), 3) << x << " " << c;
        }
}

TEST_F(FilmGlTest, EffektFaerbtSeineKinderAufDemBildschirm)
{
    std::ofstream(daten.pfad / "Ton.effekt") << R"(<shader>
  <quelle name="Bild" konstante="gBildGroesse"/>
  <param name="gTon"/>
  <stufe>
    <quelle id="Bild"/>
    <pixel><![CDATA[
$rein float2 psTexKoords;
$raus float4 erg;
DEF_SAMPLER_2D( Bild);
float4 gTon;
$main()
{
    erg = SAMPLE_2D( Bild, psTexKoords) * gTon;
}
]]></pixel>
  </stufe>
</shader>)";
    // The child sits in the upper half of the band (y 75), 160 x 80; only its red channel passes.
    Spiele("NeuerBildEffekt(\"fx\", \"\", \"Ton.effekt\"); SetFarbe(\"fx.gTon\", TAlphaFarbe(1, 0, 0, 1));"
           "NeuesBild(\"kind\", \"fx\", \"bild.png\"); SetVektor(\"kind.gr\", TVektor(0.5, 1, 1));"
           "SetVektor(\"kind.pos\", TVektor(0, -0.5, 0));");
    const auto bild = Moment(0.05, "effekt");
    // Channels in memory order: blue, green, red.
    EXPECT_EQ(Kanal(P(bild, 160, 75), 0), 0u);
    EXPECT_EQ(Kanal(P(bild, 160, 75), 1), 0u);
    EXPECT_NEAR(Kanal(P(bild, 160, 75), 2), Kanal(kOrange, 2), 3);
    EXPECT_EQ(P(bild, 160, 165) & 0xFFFFFFu, 0u);
    EXPECT_EQ(P(bild, 40, 75) & 0xFFFFFFu, 0u);
}
}

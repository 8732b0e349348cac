// KreaturBilderGpuTest.cpp -- a line-up of creatures and bosses from the game's own Daten/, drawn on GL through their
// animations: each stands where it is drawn in its own colour, with floor between them. The frame is kept as
// "Kreaturen_Aufstellung.png" in the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/InhalteLader.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Logik.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/ObjektDef.h"
#include "Quarn_EglGeraet.h"
#include "TestOrdner.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;

namespace
{
// Draws a fixed line-up into an off-screen GL frame, reads the pixels back, saves them as a
// picture and samples them for creature or floor. SetUp builds the drawing context, copies the
// game's data into a folder of the test's own and loads the graphics from there; the test then
// draws, flushes, reads and checks in that order. A tile is 64 pixels wide, as 512 x 256 pixels
// show 8 x 4 tiles, and the positions of the line-up serve both for drawing and for sampling.
constexpr int KREATUR_B = 512, KREATUR_H = 256;
// The clear colour of the test as bytes: 0.19 * 255 is about 0x30 and 0.25 * 255 about 0x40. If
// one of the two changes, the other has to follow, or no floor is recognised.
constexpr uint32_t kKreaturBoden = 0xFF304030u;

// One place in the line-up: definition and sequence are looked up by name, and x, y is the centre
// in tiles. Entries with y above 2.5 are checked as bosses, the others as small creatures.
struct Auftritt
{
    const char* def;
    const char* sequenz;
    float x, y;
};
// World positions in tiles; the view shows 8 x 4 tiles.
const Auftritt kAufstellung[] = {
    {"zombie", "laufen", 0.5f, 0.5f},        {"zumbo", "stehen", 1.5f, 0.5f},
    {"minbie", "laufen", 2.5f, 0.5f},        {"kaefer", "gehen", 3.5f, 0.5f},
    {"kaefer_gross", "angriff", 4.5f, 0.5f}, {"imp", "schuss", 5.5f, 0.5f},
    {"hugo", "gehen", 6.5f, 0.5f},           {"frosch", "sprung", 7.5f, 0.5f},
    {"cyborg", "schussAnfang", 0.5f, 1.5f},  {"mann_blau", "stehen_waffe", 1.5f, 1.5f},
    {"phaser", "stehen", 2.5f, 1.5f},        {"kuerbismine", "anim", 3.5f, 1.5f},
    {"giftmine", "anim", 4.5f, 1.5f},        {"fussball", "anim", 5.5f, 1.5f},
    {"gluehwuermchen", "anim", 6.5f, 1.5f},  {"seestern", "normal", 7.5f, 1.5f},
    {"boss_lvl1", "stehen", 1.0f, 3.0f},     {"bosswurm", "normal", 3.0f, 3.0f},
    {"boss_final", "stehen", 5.0f, 3.0f},    {"boss_kaefer", "stehen", 7.0f, 3.0f},
};

class KreaturBilderGlTest : public ::testing::Test
{
protected:
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<GrafikVerwaltung> grafik;
    TestOrdner ordner;
    std::string altesVerzeichnis;

    void SetUp() override
    {
        GeraetModus m;
        m.breite = KREATUR_B;
        m.hoehe = KREATUR_H;
        auto geraet = Quarn_EglGeraet::Erzeuge(m);
        ASSERT_TRUE(geraet) << "no surfaceless EGL context";
        try
        {
            kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(geraet),
                                                             Quarn_Darstellungsmodus{KREATUR_B, KREATUR_H, 0, 0}, 0);
        }
        catch (const Quarn_Ausnahme& a)
        {
            FAIL() << a.meldung;
        }
        // The old folder is kept for TearDown because the setting is global. Only .png and .xml
        // files lying directly in Daten are copied; its subfolders are not searched.
        altesVerzeichnis = gDatenVerzeichnis;
        gDatenVerzeichnis = ordner.pfad.string() + "/";
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TELLWICK_QUELLE) / "Daten"))
            if (e.path().extension() == ".png" || e.path().extension() == ".xml")
                std::filesystem::copy_file(e.path(), ordner.pfad / e.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        // Made before the context is global: without one it makes no worm renderer, which reads its shaders from
        // the working folder.
        try
        {
            grafik = std::make_unique<GrafikVerwaltung>();
            gGrafikVerwaltung = grafik.get();
            InhalteLader::LadeGrafiken(*grafik, false);
        }
        catch (const Quarn_Ausnahme& a)
        {
            FAIL() << a.meldung;
        }
        catch (const std::exception& e)
        {
            FAIL() << e.what();
        }
        SetZeichenKontext(kontext.get());
    }
    void TearDown() override
    {
        // The global pointer goes first, so nothing can reach the graphics while they are
        // destroyed. They are released before the context, which has to outlive what was made for
        // it.
        gGrafikVerwaltung = nullptr;
        grafik.reset();
        gDatenVerzeichnis = altesVerzeichnis;
        SetZeichenKontext(nullptr);
        kontext.reset();
    }
};

TEST_F(KreaturBilderGlTest, AufstellungZeigtJedeKreaturAnIhremPlatz)
{
    kontext->SetRenderZiel(nullptr);
    kontext->Leeren(1, TAlphaFarbe(0.19f, 0.25f, 0.19f, 1));
    // The screen's origin is its centre: a pass whose top left lies half a screen on shows world (0, 0) top left.
    const float pt = ZeichenDurchgang::PixelProTile;
    // With 64 pixels per tile this offset is 4 tiles across and 2 down, half the view.
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::FARBE, TVektor(KREATUR_B / 2 / pt, KREATUR_H / 2 / pt, 0));
    for (const Auftritt& a : kAufstellung)
    {
        const AnimSequenz* s = grafik->GetObjektDef(a.def)->FindeSequenz(a.sequenz);
        ASSERT_NE(s, nullptr) << a.def;
        AnimZustand anim;
        anim.SetAnim(s, AnimZustand::SCHLEIFE);
        anim.Bewege(TZeit::AusSekunden(0.12f));
        anim.Zeichne(*grafik, d, TVektor(a.x, a.y, 0), TAlphaFarbe(1, 1, 1, 1), 0.0f, 1.0f, 1.0f);
    }
    // The atlas is drawn once, after all creatures have been handed to the pass, and the readback
    // below has to come after it.
    grafik->farbAtlas->Zeichne();

    std::vector<uint32_t> bild(size_t(KREATUR_B) * KREATUR_H, 0);
    TBereich ziel;
    ziel.pixel = reinterpret_cast<uint8_t*>(bild.data());
    ziel.breite = KREATUR_B;
    ziel.hoehe = KREATUR_H;
    // Four bytes per pixel and no padding, so a pixel's index in the buffer is simply y * width +
    // x.
    ziel.pitch = KREATUR_B * 4;
    kontext->LiesBildschirmInhalt(ziel);
    Quarn_Bild png(KREATUR_B, KREATUR_H, PXFMT_A8R8G8B8, 1);
    // Copied row by row, since the picture has a pitch of its own that may differ from the
    // buffer's.
    for (int y = 0; y < KREATUR_H; ++y)
        std::memcpy(png.pixel + size_t(y) * png.pitch, &bild[size_t(y) * KREATUR_B], size_t(KREATUR_B) * 4);
    // Saved before the checks, so the picture is there to look at even when they fail.
    png.SpeicherePNG(std::string(TELLWICK_TESTBIN) + "/Kreaturen_Aufstellung.png");

    // Turns tiles into a buffer index: (0.5, 0.5) is pixel (32, 32), index 32 * 512 + 32 = 16416.
    const auto pixel = [&](float x, float y) {
        return bild[size_t(y * ZeichenDurchgang::PixelProTile) * KREATUR_B +
                    size_t(x * ZeichenDurchgang::PixelProTile)];
    };
    // Adds up the differences of the three colour bytes and leaves out alpha. 7 off in each gives
    // 21 and still counts as floor; 8 off in each gives 24 and does not.
    const auto naheBoden = [&](uint32_t p) {
        int abstand = 0;
        for (int c = 0; c < 3; ++c)
            abstand += std::abs(int((p >> (8 * c)) & 0xFF) - int((kKreaturBoden >> (8 * c)) & 0xFF));
        return abstand < 24;
    };
    // Every small creature covers the middle of its tile; the gaps of the first row stay floor.
    for (const Auftritt& a : kAufstellung)
    {
        if (a.y > 2.5f)
            continue;
        // Five samples reach about 8 pixels to either side of the centre. Two hits are enough, so
        // gaps in a thin or spread-out body do no harm.
        int bedeckt = 0;
        for (float dx : {-0.12f, -0.06f, 0.0f, 0.06f, 0.12f})
            bedeckt += !naheBoden(pixel(a.x + dx, a.y));
        EXPECT_GE(bedeckt, 2) << a.def;
    }
    // One point at the top edge above the first creature, and one at a corner where four tiles
    // meet.
    EXPECT_TRUE(naheBoden(pixel(0.5f, 0.03f)));
    EXPECT_TRUE(naheBoden(pixel(1.0f, 1.0f)));
    // The bosses are bigger than a tile.
    for (const Auftritt& a : kAufstellung)
        if (a.y > 2.5f)
        {
            // The samples are a quarter tile apart, so three hits mean the body spans at least
            // half a tile.
            int bedeckt = 0;
            for (float dx : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
                bedeckt += !naheBoden(pixel(a.x + dx, a.y));
            EXPECT_GE(bedeckt, 3) << a.def;
        }
}
}

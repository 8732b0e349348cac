// DatenladerTest.cpp -- the application's sprites from "Grafiken.png" and the level files by prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Bild/Quarn_Bild.h"
#include "Datenlader.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Kern/Quarn_Ausnahme.h"
#include "LevelDateien.h"
#include "Logik.h"
#include "SpielAtlas.h"
#include "TestDatei.h"
#include "TestOrdner.h"

using namespace Spiel;

namespace
{
// Runs the graphics loader and the level file search against a temporary folder of each test's
// own. SetUp points the global data directory at that folder and the global SpielAtlas at a fresh
// atlas, and TearDown undoes both. The tests put files into the folder first, then load and
// compare the atlas with the loader's rectangle table or the exception's message, or compare the
// list of level names found.
class DatenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vorher = Logik::gDatenVerzeichnis;
        // File names are appended straight to this string, so it has to end in a slash.
        Logik::gDatenVerzeichnis = ordner.pfad.string() + "/";
        atlas = std::make_unique<Quarn_ZeichenAtlas>(0u, 0u, 0u);
        SpielAtlas = atlas.get();
    }
    void TearDown() override
    {
        // The fixture still owns the atlas here; clearing the global first keeps it from pointing
        // at a destroyed object.
        SpielAtlas = nullptr;
        Logik::gDatenVerzeichnis = vorher;
    }
    // Despite the name the file holds one byte, which is enough for a search by name and is no
    // valid PNG.
    void Leer(const std::string& name) { std::ofstream(ordner.pfad / name) << "x"; }
    // Loads and expects an exception whose message is returned.
    static std::string Fehler()
    {
        try
        {
            Datenlader::LiesGrafikenEin();
        }
        catch (const Quarn_Ausnahme& a)
        {
            EXPECT_EQ(a.funktion, "Spiel::Datenlader::LiesGrafikenEin");
            return a.meldung;
        }
        // Empty means nothing was thrown, so a comparison with an expected message fails.
        return "";
    }

    TestOrdner ordner;
    std::unique_ptr<Quarn_ZeichenAtlas> atlas;
    std::string vorher;
};

TEST_F(DatenTest, GrafikenAusDerMusterdatei)
{
    std::filesystem::copy_file(std::filesystem::path(TELLWICK_QUELLE) / "Daten/Grafiken.png",
                               ordner.pfad / "Grafiken.png");
    Datenlader::LiesGrafikenEin();
    for (const auto& r : Datenlader::rechtecke)
    {
        EXPECT_EQ(atlas->GetGrafikBreite(r.grafik), r.breite) << r.grafik;
        EXPECT_EQ(atlas->GetGrafikHoehe(r.grafik), r.hoehe) << r.grafik;
    }
    EXPECT_FALSE(atlas->IstGrafik(19));
    // The cursor: a white arrow from the top-left corner, transparent beside it; the flash is white at its corners
    // and clear in its middle.
    const TBereich zeiger = atlas->GetGrafikdaten(1);
    EXPECT_EQ(zeiger.GetPixel(4, 15).AlsARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(zeiger.GetPixel(30, 5).a, 0.0f);
    const TBereich blitz = atlas->GetGrafikdaten(0);
    EXPECT_EQ(blitz.GetPixel(2, 2).AlsARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(blitz.GetPixel(64, 64).a, 0.0f);
}

TEST_F(DatenTest, FehlendeKaputteUndZuKleineBilder)
{
    const std::string pfad = Logik::gDatenVerzeichnis + "Grafiken.png";
    EXPECT_EQ(Fehler(), "Unable to load file \"" + pfad + "\".");
    Leer("Grafiken.png");
    EXPECT_EQ(Fehler(), "Unable to load file \"" + pfad + "\".");

    // A readable picture that does not reach the flash's corner (1152 + 128 = 1280).
    Quarn_Bild klein(1279, 1280, PXFMT_A8R8G8B8, 1);
    // Clears whole rows by pitch, which may be wider than the visible pixels.
    std::fill(klein.pixel, klein.pixel + size_t(klein.pitch) * klein.hoehe, uint8_t(0));
    klein.SpeicherePNG(ordner.pfad / "Grafiken.png");
    // Only the width is one pixel short, 1279 against 1280; the height just fits.
    EXPECT_EQ(Fehler(), "Picture \"" + pfad + "\" (1279x1280) is too small for graphic 0.");
    EXPECT_FALSE(atlas->IstGrafik(1));
}

TEST_F(DatenTest, VerstuemmelteMusterdateiWirftOderLaedt)
{
    const std::string bytes = LiesTestDatei(std::filesystem::path(TELLWICK_QUELLE) / "Daten/Grafiken.png");
    auto versuche = [&](const std::string& inhalt) {
        // The temporary stream closes at the end of this statement, so the loader sees the
        // complete content.
        std::ofstream(ordner.pfad / "Grafiken.png", std::ios::binary | std::ios::trunc) << inhalt;
        // A fresh atlas each time: graphics added again keep their old space reserved.
        atlas = std::make_unique<Quarn_ZeichenAtlas>(0u, 0u, 0u);
        // The assignment above destroyed the atlas this pointer referred to.
        SpielAtlas = atlas.get();
        try
        {
            Datenlader::LiesGrafikenEin();
        }
        catch (const Quarn_Ausnahme&)
        {
        }
    };
    for (size_t n = 0; n < bytes.size(); n += 1021)
        versuche(bytes.substr(0, n));
    // Starts behind the eight-byte PNG signature, so the damage hits the chunks and not the file
    // type check.
    for (size_t i = 8; i < bytes.size(); i += 991)
    {
        std::string kaputt = bytes;
        // XOR with a non-zero value changes the byte whatever it held.
        kaputt[i] = char(kaputt[i] ^ 0x5A);
        versuche(kaputt);
    }
}

TEST_F(DatenTest, LevelDateienNachPraefix)
{
    for (const char* n : {"surv_wald.lvl", "surv_wald_backup.lvl", "surv_Wald_Autosave.lvl", "survival.txt",
                          "dm_halle.lvl", "story_01.lvl", "Surv_gross.lvl", "surv_.lvlx"})
        Leer(n);
    // A directory with a fitting name must not be listed as a level.
    std::filesystem::create_directory(ordner.pfad / "surv_ordner.lvl");
    EXPECT_EQ(SucheLevelDateien("surv_"), (std::vector<std::string>{"surv_wald.lvl"}));
    EXPECT_EQ(SucheLevelDateien("dm_"), (std::vector<std::string>{"dm_halle.lvl"}));
    auto alle = SucheLevelDateien("");
    // Directory iteration has no fixed order; sorted by byte value, the capital S comes first.
    std::sort(alle.begin(), alle.end());
    EXPECT_EQ(alle, (std::vector<std::string>{"Surv_gross.lvl", "dm_halle.lvl", "story_01.lvl", "surv_wald.lvl"}));
    EXPECT_TRUE(SucheLevelDateien("zzz").empty());
}

TEST_F(DatenTest, FehlenderOrdnerWirftDenDateisystemfehler)
{
    // This folder is never created, so opening it fails.
    Logik::gDatenVerzeichnis = (ordner.pfad / "fehlt/").string();
    try
    {
        SucheLevelDateien("surv_");
        ADD_FAILURE() << "no exception";
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("directory_iterator::directory_iterator"), std::string::npos);
    }
}
}

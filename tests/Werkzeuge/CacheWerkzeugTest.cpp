// CacheWerkzeugTest.cpp -- the cache tool as the build runs it: on a fresh copy of the shipped data it leaves caches
// that the game's next start reads in full, with the pixels a build from the XML gives; on definitions that cannot
// be read it ends with its error code, names the file and leaves no graphics cache a start would trust.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/InhalteLader.h"
#include "Inhalte/TileVerwaltung.h"
#include "LevelQuelle.h"
#include "Logik.h"
#include "TestOrdner.h"
#include "WerkzeugLauf.h"

// Its own namespace: the test files of a program are compiled in bundles.
namespace cachewerkzeug
{
namespace fs = std::filesystem;

// The files the loader writes beside the definitions.
const char* const Caches[] = {"Tiles.defs",  "Tiles.bgfx",     "Tiles_nm.bgfx",  "Tiles_rl.bgfx", "Grafik.defs",
                              "Grafik.bgfx", "Grafik_nm.bgfx", "Grafik_rl.bgfx", "Partikel.defs"};

// The shipped data folder as a fresh clone has it: every file but the caches.
void KopiereDaten(const fs::path& ziel)
{
    int kopiert = 0;
    for (const auto& eintrag : fs::directory_iterator(fs::path(TELLWICK_QUELLE) / "Daten"))
    {
        const std::string name = eintrag.path().filename().string();
        const bool cache = name.ends_with(".defs") ||
                           (name.ends_with(".bgfx") && (name.starts_with("Tiles") || name.starts_with("Grafik")));
        if (eintrag.is_regular_file() && !cache)
        {
            fs::copy_file(eintrag.path(), ziel / name);
            ++kopiert;
        }
    }
    ASSERT_GT(kopiert, 50);
    for (const char* cache : Caches)
        ASSERT_FALSE(fs::exists(ziel / cache)) << cache;
}

// Runs the tool on the data folder, as the build runs it.
WerkzeugLauf Werkzeug(const fs::path& daten, const fs::path& ausgabe)
{
    return FuehreWerkzeugAus(CACHEWERKZEUG, {daten.string()}, ausgabe);
}

// An atlas as a start draws from it: every graphic's id and rectangle, and a hash of the pixels inside it. (The cache
// keeps only the rows the graphics use, so the images' heights differ.)
struct AtlasInhalt
{
    uint32_t breite = 0;
    std::vector<std::array<uint64_t, 6>> grafiken;
    bool operator==(const AtlasInhalt&) const = default;
};

AtlasInhalt Inhalt(Quarn_GfxAtlas& atlas)
{
    AtlasInhalt inhalt;
    EXPECT_TRUE(atlas.HolePixel());
    inhalt.breite = atlas.bild.breite;
    for (uint32_t id = 0; id < Quarn_GfxAtlas::MaxSlots; ++id)
        if (const Quarn_GfxAtlas::Eintrag* e = atlas.GetEintrag(id))
        {
            uint64_t hash = 14695981039346656037ull;
            for (uint32_t y = e->y; y < e->y + e->hoehe; ++y)
            {
                const uint8_t* zeile = atlas.bild.pixel + size_t(y) * atlas.bild.pitch + size_t(e->x) * 4;
                for (uint32_t i = 0; i < e->breite * 4; ++i)
                    hash = (hash ^ zeile[i]) * 1099511628211ull;
            }
            inhalt.grafiken.push_back({id, e->x, e->y, e->breite, e->hoehe, hash});
        }
    return inhalt;
}

// A start of the game on the folder: the loader as the game runs it, the six atlases it holds, whether they came
// from the atlas files, and whether it found anything left to write.
struct Start
{
    std::vector<AtlasInhalt> atlanten;
    bool tilesAusCache = false, grafikAusCache = false, pixelAusDateien = true, nichtsZuSchreiben = false;
};

Start Starte(const fs::path& daten)
{
    const std::string vorher = Logik::gDatenVerzeichnis;
    Logik::gDatenVerzeichnis = daten.string() + "/";
    Start start;
    {
        Logik::InhalteLader lader;
        lader.Starte();
        Logik::TileVerwaltung& tiles = *Logik::gTileVerwaltung;
        Logik::GrafikVerwaltung& grafik = *Logik::gGrafikVerwaltung;
        // Read from their cache, the tiles never decoded a source picture.
        start.tilesAusCache = tiles.quellBilder.empty();
        start.grafikAusCache = grafik.ausCache;
        for (Quarn_ZeichenAtlas* atlas : {tiles.farbAtlas.get(), tiles.normalAtlas.get(), tiles.reliefAtlas.get(),
                                          grafik.farbAtlas.get(), grafik.normalAtlas.get(), grafik.reliefAtlas.get()})
        {
            start.pixelAusDateien = start.pixelAusDateien && atlas->PixelInDatei();
            start.atlanten.push_back(Inhalt(*atlas));
        }
        lader.SchreibeCaches();
        start.nichtsZuSchreiben = lader.GetSchreiber() == nullptr;
        lader.WarteAufCaches();
    }
    Logik::gDatenVerzeichnis = vorher;
    return start;
}

class CacheWerkzeugTest : public ::testing::Test
{
protected:
    void SetUp() override { LevelQuelle::StarteSkripte(); }
    void TearDown() override { LevelQuelle::BeendeSkripte(); }
};

// The build's cache step on a fresh install: the first start then reads every cache, has nothing to write, and holds
// the atlases a start from the XML builds, pixel for pixel.
TEST_F(CacheWerkzeugTest, DerErsteStartNachDemBauLiestJedenCache)
{
    TestOrdner installiert, ausXml, ausgabe;
    KopiereDaten(installiert.pfad);
    KopiereDaten(ausXml.pfad);

    const WerkzeugLauf lauf = Werkzeug(installiert.pfad, ausgabe.pfad / "ausgabe.txt");
    ASSERT_EQ(lauf.status, 0) << lauf.ausgabe;
    for (const char* cache : Caches)
        EXPECT_TRUE(fs::exists(installiert.pfad / cache)) << cache;

    const Start ersterStart = Starte(installiert.pfad);
    EXPECT_TRUE(ersterStart.tilesAusCache);
    EXPECT_TRUE(ersterStart.grafikAusCache);
    EXPECT_TRUE(ersterStart.pixelAusDateien);
    EXPECT_TRUE(ersterStart.nichtsZuSchreiben);

    const Start xmlStart = Starte(ausXml.pfad);
    ASSERT_FALSE(xmlStart.tilesAusCache);
    ASSERT_FALSE(xmlStart.grafikAusCache);
    ASSERT_EQ(xmlStart.atlanten.size(), 6u);
    ASSERT_EQ(ersterStart.atlanten.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        // The shipped definitions fill every atlas with many graphics.
        EXPECT_GT(xmlStart.atlanten[i].grafiken.size(), 40u) << i;
        const AtlasInhalt &a = ersterStart.atlanten[i], &b = xmlStart.atlanten[i];
        EXPECT_EQ(a.breite, b.breite) << i;
        EXPECT_TRUE(a.grafiken == b.grafiken) << "Atlas " << i;
    }

    // Run again on current caches, the tool leaves every file as it is.
    std::vector<fs::file_time_type> zeiten;
    for (const char* cache : Caches)
        zeiten.push_back(fs::last_write_time(installiert.pfad / cache));
    ASSERT_EQ(Werkzeug(installiert.pfad, ausgabe.pfad / "ausgabe.txt").status, 0);
    for (size_t i = 0; i < std::size(Caches); ++i)
        EXPECT_EQ(fs::last_write_time(installiert.pfad / Caches[i]), zeiten[i]) << Caches[i];
}

// Definitions that cannot be read: the tool fails naming the file, and no start finds a graphics record to trust.
TEST_F(CacheWerkzeugTest, UnlesbareDefinitionenHinterlassenKeinenHalbenCache)
{
    TestOrdner ausgabe;
    for (const char* datei : {"Tiles.xml", "Grafiken.xml", "Partikel.xml"})
    {
        SCOPED_TRACE(datei);
        TestOrdner daten;
        KopiereDaten(daten.pfad);
        // Cut off in the middle of an element, as an editor that crashed might leave it.
        std::ofstream(daten.pfad / datei, std::ios::trunc) << "<daten><eintrag name=\"x\">";
        const WerkzeugLauf lauf = Werkzeug(daten.pfad, ausgabe.pfad / "ausgabe.txt");
        ASSERT_TRUE(WIFEXITED(lauf.status)) << lauf.ausgabe;
        EXPECT_EQ(WEXITSTATUS(lauf.status), 1) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find((daten.pfad / datei).string()), std::string::npos) << lauf.ausgabe;
        for (const char* cache : {"Grafik.defs", "Partikel.defs"})
            EXPECT_FALSE(fs::exists(daten.pfad / cache)) << cache;
    }
}
}

// InhalteLaderTest.cpp -- tiles, graphics and particles over one data folder: the start-up's order and caches,
// a second start from those caches, and the reload key's order.
#include "Inhalte/InhalteLader.h"
#include "GrafikTestHilfe.h"
#include "TileTestUmgebung.h"

namespace
{
namespace fs = std::filesystem;

class InhalteLaderTest : public GrafikTest
{
protected:
    void SetUp() override
    {
        GrafikTest::SetUp();
        // The loader makes its own managers.
        grafik.reset();
        SchreibeTestBilder(ordner.pfad, "t", 192, 64, [](uint32_t x, uint32_t) { return x < 64 ? 0u : 0xFF808080u; });
        SchreibeTestBilder(ordner.pfad, "f", 32, 16, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
        SchreibeTestDatei(ordner.pfad / "Tiles.xml", kTestTiles);
        Grafiken(R"(<g><sequenz name="s"><bild quelle="teile.png" x="0" y="0" br="4" ho="4"/></sequenz></g>)");
        // Its graphic is numbered after those of "Grafiken.xml" and lives in the same atlases.
        Partikel(
            R"(<p><effekt name="e"><grafik frameDauer="0.1"><bild quelle="teile.png" x="8" y="8" br="4" ho="4"/></grafik></effekt></p>)");
    }
    bool Da(const char* datei) const { return fs::exists(ordner.pfad / datei); }
    static int32_t PartikelGrafik()
    {
        const int32_t id = Logik::PartikelVerwaltung::FindeDefinition("e");
        return id < 0 ? -1 : Logik::PartikelVerwaltung::GetDefinition(uint32_t(id))->mAnimFrames.at(0);
    }
    static size_t Zeile(const LogMitschnitt& log, const std::string& text)
    {
        for (size_t i = 0; i < log.zeilen.size(); ++i)
            if (log.zeilen[i] == text)
                return i;
        return log.zeilen.size();
    }
};

TEST_F(InhalteLaderTest, StartSchreibtDieCachesUndDerZweiteStartLiestSie)
{
    int32_t partikelGrafik = -1;
    {
        Logik::InhalteLader lader(64);
        lader.Starte();
        EXPECT_LT(Zeile(*log, "Loading tiles graphics"), Zeile(*log, "Loading graphics"));
        EXPECT_LT(Zeile(*log, "Loading graphics"), log->zeilen.size());
        ASSERT_NE(Logik::gTileVerwaltung, nullptr);
        ASSERT_NE(Logik::gGrafikVerwaltung, nullptr);
        EXPECT_FALSE(Logik::gTileVerwaltung->quellBilder.empty());
        EXPECT_FALSE(Logik::gGrafikVerwaltung->ausCache);
        for (const char* cache : {"Tiles.defs", "Grafik.defs", "Grafik.bgfx", "Partikel.defs"})
            EXPECT_TRUE(Da(cache)) << cache;
        partikelGrafik = PartikelGrafik();
        EXPECT_EQ(partikelGrafik, Logik::gGrafikVerwaltung->GetGrafik("s") + 1);
    }
    EXPECT_EQ(Logik::gTileVerwaltung, nullptr);
    EXPECT_EQ(Logik::gGrafikVerwaltung, nullptr);

    Logik::InhalteLader lader(64);
    lader.Starte();
    ASSERT_NE(Logik::gTileVerwaltung, nullptr);
    EXPECT_TRUE(Logik::gTileVerwaltung->quellBilder.empty());
    EXPECT_TRUE(Logik::gTileVerwaltung->tiles.IstBelegt(3));
    EXPECT_TRUE(Logik::gGrafikVerwaltung->ausCache);
    EXPECT_EQ(PartikelGrafik(), partikelGrafik);
    // The graphics cache was written after the particles had cut their graphic into the atlases.
    EXPECT_TRUE(Logik::gGrafikVerwaltung->farbAtlas->IstGrafik(uint32_t(partikelGrafik)));
}

TEST_F(InhalteLaderTest, NeuLadenLiestJedeXmlDieTilesZuerst)
{
    {
        Logik::InhalteLader erster(64);
        erster.Starte();
    }
    Logik::InhalteLader lader(64);
    lader.Starte();
    ASSERT_TRUE(Logik::gGrafikVerwaltung->ausCache);
    ASSERT_TRUE(Logik::gTileVerwaltung->quellBilder.empty());

    // Running effects end after the tiles were read again and before the graphics cache goes.
    bool tilesAusXml = false, grafikCacheDa = false, grafikAusCache = false;
    Logik::PartikelVerwaltung::beendeLaufendeEffekte = [&] {
        tilesAusXml = !Logik::gTileVerwaltung->quellBilder.empty();
        grafikCacheDa = Da("Grafik.defs");
        grafikAusCache = Logik::gGrafikVerwaltung->ausCache;
    };
    fs::remove(ordner.pfad / "Partikel.defs");
    lader.LadeNeu();
    EXPECT_TRUE(tilesAusXml);
    EXPECT_TRUE(grafikCacheDa);
    EXPECT_TRUE(grafikAusCache);

    EXPECT_FALSE(Logik::gGrafikVerwaltung->ausCache);
    EXPECT_FALSE(Da("Grafik.defs"));
    EXPECT_TRUE(Da("Partikel.defs"));
    EXPECT_TRUE(Logik::gGrafikVerwaltung->farbAtlas->IstGrafik(uint32_t(PartikelGrafik())));
}
}

// InhalteLaderTest.cpp -- tiles, graphics and particles over one data folder: the start-up's order and caches,
// a second start from those caches, a damaged particle cache, and the reload key's order.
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

TEST_F(InhalteLaderTest, BeschaedigterPartikelCacheFaelltAufDieXmlZurueck)
{
    // Two effects with sizes, colours and speeds: the record's longest runs of plain numbers.
    Partikel(R"(<p>
  <effekt name="e"><grafik frameDauer="0.1"><bild quelle="teile.png" x="8" y="8" br="4" ho="4"/></grafik>
    <startGroesse x="1.25" y="2.5" z="0" zufx="0.1" zufy="0.2" zufz="0"/>
    <endGroesse x="3" y="3" z="0" zufx="0" zufy="0" zufz="0"/>
    <startFarbe r="1" g="0.5" b="0" a="1" zufr="0" zufg="0" zufb="0" zufa="0"/>
    <endFarbe r="0" g="0" b="1" a="0.5" zufr="0" zufg="0" zufb="0" zufa="0"/>
    <geschwindigkeit x="0" y="-2" z="0" zufx="1" zufy="1" zufz="0"/>
    <beschleunigung x="0" y="1" z="0" zufx="0" zufy="0" zufz="0"/></effekt>
  <effekt name="f" kopieVon="e"><startGroesse x="0.75" y="0.5" z="0" zufx="0" zufy="0" zufz="0"/></effekt>
</p>)");
    const auto Groesse = [](const char* name) {
        const int32_t id = Logik::PartikelVerwaltung::FindeDefinition(name);
        return id < 0 ? TVektor() : Logik::PartikelVerwaltung::GetDefinition(uint32_t(id))->mStartgroesse;
    };
    const auto Unbrauchbar = [this] {
        return log->Enthaelt("!PartikelVerwaltung::Laden(): Zwischenspeicher unbrauchbar (");
    };
    {
        Logik::InhalteLader erster(64);
        erster.Starte();
    }
    const fs::path defs = ordner.pfad / "Partikel.defs";
    const std::string ganz = LiesTestDatei(defs);
    const auto geschrieben = fs::last_write_time(defs);
    const int32_t partikelGrafik = [&] {
        // A whole cache is read as it is and not written again.
        log->zeilen.clear();
        Logik::InhalteLader lader(64);
        lader.Starte();
        EXPECT_TRUE(Logik::gGrafikVerwaltung->ausCache);
        EXPECT_FALSE(Unbrauchbar());
        EXPECT_EQ(fs::last_write_time(defs), geschrieben);
        EXPECT_EQ(Groesse("f"), TVektor(0.75f, 0.5f, 0.0f));
        return PartikelGrafik();
    }();
    ASSERT_GE(partikelGrafik, 0);

    // 200 bytes flipped in the two effects' numbers from their start sizes on: read as other numbers, they would
    // pass every marker and count the record holds.
    std::string kaputt = ganz;
    for (const TVektor& groesse : {TVektor(1.25f, 2.5f, 0.0f), TVektor(0.75f, 0.5f, 0.0f)})
    {
        TSpeicher muster;
        for (float f : {groesse.x, groesse.y, groesse.z})
            muster.SchreibeFloat(f);
        const size_t ab = kaputt.find(std::string(muster.GetDaten(), muster.GetDaten() + muster.GetGroesse()));
        ASSERT_NE(ab, std::string::npos);
        ASSERT_LE(ab + 100, kaputt.size());
        for (size_t i = ab; i < ab + 100; ++i)
            kaputt[i] = char(~kaputt[i]);
    }
    SchreibeTestDatei(defs, kaputt);
    {
        log->zeilen.clear();
        Logik::InhalteLader lader(64);
        EXPECT_EQ(Fehlertext([&] { lader.Starte(); }), "");
        EXPECT_TRUE(Unbrauchbar()) << "no warning";
        EXPECT_TRUE(log->Enthaelt(defs.string() + "\" beschädigt"));
        // The graphics and particles from their XML, as before.
        EXPECT_FALSE(Logik::gGrafikVerwaltung->ausCache);
        EXPECT_EQ(Groesse("e"), TVektor(1.25f, 2.5f, 0.0f));
        EXPECT_EQ(Groesse("f"), TVektor(0.75f, 0.5f, 0.0f));
        EXPECT_EQ(PartikelGrafik(), partikelGrafik);
        EXPECT_TRUE(Logik::gGrafikVerwaltung->farbAtlas->IstGrafik(uint32_t(PartikelGrafik())));
    }
    // The start wrote the cache anew, and the next one reads it without a word.
    EXPECT_TRUE(LiesTestDatei(defs) == ganz);
    log->zeilen.clear();
    Logik::InhalteLader lader(64);
    lader.Starte();
    EXPECT_TRUE(Logik::gGrafikVerwaltung->ausCache);
    EXPECT_FALSE(Unbrauchbar());
    EXPECT_EQ(Groesse("e"), TVektor(1.25f, 2.5f, 0.0f));
}
}

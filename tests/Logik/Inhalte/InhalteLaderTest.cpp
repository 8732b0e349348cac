// InhalteLaderTest.cpp -- tiles, graphics and particles over one data folder: the start-up's order and caches,
// a second start from those caches, a damaged particle cache, and the reload key's order.
#include "Inhalte/InhalteLader.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "GrafikTestHilfe.h"
#include "Inhalte/CacheSchreiber.h"
#include "Kern/Quarn_SystemDienste.h"
#include "TileTestUmgebung.h"

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Pixel (x, y) of SchreibeMusterPng's picture.
uint32_t MusterPixel(uint32_t x, uint32_t y, uint32_t seed) { return 0xFF000000u | seed << 16 | y << 8 | x; }

// The plugged-in services, with a gate before every safe write while it is closed, and a note of each file written
// and on which thread. Plugged in for its lifetime.
class TorDienste final : public Quarn_SystemDienste
{
public:
    explicit TorDienste(Quarn_SystemDienste& echt) : echt(echt) { SetSystemDienste(this); }
    ~TorDienste() { SetSystemDienste(&echt); }
    int64_t Zaehlerstand() override { return echt.Zaehlerstand(); }
    int64_t Rechenzeit() override { return echt.Rechenzeit(); }
    uint32_t ThreadId() override { return echt.ThreadId(); }
    std::optional<fs::path> ExePfad() override { return echt.ExePfad(); }
    std::optional<fs::path> BenutzerDatenBasis() override { return echt.BenutzerDatenBasis(); }
    void DebuggerStopp() override { echt.DebuggerStopp(); }
    std::string SystemSprache() override { return echt.SystemSprache(); }
    int EntferneReste(const fs::path& ordner) override { return echt.EntferneReste(ordner); }
    bool SchreibeSicher(const fs::path& ziel, const void* daten, size_t groesse, std::string* fehler) override
    {
        {
            std::unique_lock sperre(mutex);
            ++amTor;
            signal.notify_all();
            // Never hangs a test: a gate nobody opens fails the write after a minute, which no busy machine needs.
            const auto frist = std::chrono::steady_clock::now() + 60s;
            bool durch = true;
            while (durch && !offen && !(offenWenn && offenWenn()))
                durch = signal.wait_for(sperre, 1ms) == std::cv_status::no_timeout ||
                        std::chrono::steady_clock::now() < frist;
            if (durch)
                offen = true;
            --amTor;
            if (!durch || (bisFehler >= 0 && int(geschrieben.size()) >= bisFehler))
            {
                if (fehler)
                    *fehler = "am Tor abgewiesen";
                return false;
            }
            geschrieben.push_back({ziel.filename().string(), std::this_thread::get_id()});
        }
        return echt.SchreibeSicher(ziel, daten, groesse, fehler);
    }

    void Schliesse()
    {
        std::lock_guard sperre(mutex);
        offen = false;
    }
    void Oeffne()
    {
        std::lock_guard sperre(mutex);
        offen = true;
        signal.notify_all();
    }
    // The gate opens once bedingung holds; a write at the gate asks it every millisecond.
    void OeffneWenn(std::function<bool()> bedingung)
    {
        std::lock_guard sperre(mutex);
        offenWenn = std::move(bedingung);
    }
    // Every write from the n-th on (counted from now) fails, as if the process had ended there.
    void ScheitereAb(int n)
    {
        std::lock_guard sperre(mutex);
        bisFehler = int(geschrieben.size()) + n;
    }
    // Closes the gate and starts the loader's writer; true once a write of it stands at the gate.
    bool SchreibeBisZumTor(Logik::InhalteLader& lader)
    {
        Schliesse();
        lader.SchreibeCaches();
        std::unique_lock sperre(mutex);
        return signal.wait_for(sperre, 60s, [this] { return amTor > 0; });
    }
    // The files written on the thread (auf) or on other threads (!auf), in order.
    std::vector<std::string> Geschrieben(std::thread::id thread, bool auf)
    {
        std::lock_guard sperre(mutex);
        std::vector<std::string> namen;
        for (const auto& [name, id] : geschrieben)
            if ((id == thread) == auf)
                namen.push_back(name);
        return namen;
    }

private:
    Quarn_SystemDienste& echt;
    std::mutex mutex;
    std::condition_variable signal;
    bool offen = true;
    std::function<bool()> offenWenn;
    int amTor = 0;
    int bisFehler = -1;
    std::vector<std::pair<std::string, std::thread::id>> geschrieben;
};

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
    static std::array<Quarn_GfxAtlas*, 3> GrafikAtlanten()
    {
        Logik::GrafikVerwaltung& g = *Logik::gGrafikVerwaltung;
        return {g.farbAtlas.get(), g.normalAtlas.get(), g.reliefAtlas.get()};
    }
    static std::array<Quarn_GfxAtlas*, 3> TileAtlanten()
    {
        Logik::TileVerwaltung& t = *Logik::gTileVerwaltung;
        return {t.farbAtlas.get(), t.normalAtlas.get(), t.reliefAtlas.get()};
    }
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

// The first start's caches go to disk on the writer's thread while the game goes on: nothing waits for them, the
// game's atlases keep their pixels until the files are whole, then read them from there; the second start reads
// every cache and finds the same graphics.
TEST_F(InhalteLaderTest, ErsterStartSchreibtImHintergrundUndDerZweiteLiestEs)
{
    TorDienste tor(SystemDienste());
    int32_t partikelGrafik = -1, s = -1;
    uint32_t grafikPixel[3] = {}, tilePixel[3] = {};
    {
        Logik::InhalteLader lader(64);
        lader.Starte();
        EXPECT_LT(Zeile(*log, "Loading tiles graphics"), Zeile(*log, "Loading graphics"));
        EXPECT_LT(Zeile(*log, "Loading graphics"), log->zeilen.size());
        ASSERT_NE(Logik::gTileVerwaltung, nullptr);
        ASSERT_NE(Logik::gGrafikVerwaltung, nullptr);
        EXPECT_FALSE(Logik::gGrafikVerwaltung->ausCache);
        partikelGrafik = PartikelGrafik();
        s = Logik::gGrafikVerwaltung->GetGrafik("s");
        EXPECT_EQ(partikelGrafik, s + 1);
        const auto grafikAtlanten = GrafikAtlanten(), tileAtlanten = TileAtlanten();
        for (int i = 0; i < 3; ++i)
        {
            grafikPixel[i] = AtlasPixel(*grafikAtlanten[i], uint32_t(s), 1, 1);
            tilePixel[i] = AtlasPixel(*tileAtlanten[i], 3, 1, 1);
        }

        // The writer stands at its first file: the game thread went on without it and sees nothing half-written.
        ASSERT_TRUE(tor.SchreibeBisZumTor(lader));
        EXPECT_FALSE(lader.Pruefe());
        for (const char* cache : {"Tiles.defs", "Grafik.defs"})
            EXPECT_FALSE(Da(cache)) << cache;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FALSE(grafikAtlanten[i]->PixelInDatei()) << i;
            EXPECT_FALSE(tileAtlanten[i]->PixelInDatei()) << i;
        }

        tor.Oeffne();
        lader.WarteAufCaches();
        EXPECT_EQ(lader.GetSchreiber(), nullptr);
        for (const char* cache : {"Tiles.defs", "Tiles.bgfx", "Tiles_nm.bgfx", "Tiles_rl.bgfx", "Grafik.defs",
                                  "Grafik.bgfx", "Grafik_nm.bgfx", "Grafik_rl.bgfx", "Partikel.defs"})
            EXPECT_TRUE(Da(cache)) << cache;
        const auto fremd = tor.Geschrieben(std::this_thread::get_id(), false);
        EXPECT_EQ(fremd.size(), 8u) << testing::PrintToString(fremd);
        EXPECT_EQ(tor.Geschrieben(std::this_thread::get_id(), true), std::vector<std::string>{"Partikel.defs"});
        // Handed over: the pixels lie in the files now, and are the same.
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE(grafikAtlanten[i]->PixelInDatei()) << i;
            EXPECT_TRUE(tileAtlanten[i]->PixelInDatei()) << i;
            EXPECT_EQ(AtlasPixel(*grafikAtlanten[i], uint32_t(s), 1, 1), grafikPixel[i]) << i;
            EXPECT_EQ(AtlasPixel(*tileAtlanten[i], 3, 1, 1), tilePixel[i]) << i;
        }
        EXPECT_TRUE(Logik::gGrafikVerwaltung->quellBilder.empty());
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
    lader.SchreibeCaches();
    EXPECT_EQ(lader.GetSchreiber(), nullptr);
    const auto grafikAtlanten = GrafikAtlanten(), tileAtlanten = TileAtlanten();

    // Another start on the same folder that finds no records builds the same atlases again: it leaves their files
    // as they are, so this start still reads its pixels from them.
    for (const char* satz : {"Tiles.defs", "Grafik.defs"})
        fs::remove(ordner.pfad / satz);
    {
        Logik::InhalteLader anderer(64);
        anderer.Starte();
        anderer.SchreibeCaches();
        anderer.WarteAufCaches();
        EXPECT_TRUE(Da("Tiles.defs"));
        EXPECT_TRUE(Da("Grafik.defs"));
    }
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(AtlasPixel(*grafikAtlanten[i], uint32_t(s), 1, 1), grafikPixel[i]) << i;
        EXPECT_EQ(AtlasPixel(*tileAtlanten[i], 3, 1, 1), tilePixel[i]) << i;
    }
}

// An exit while the writer runs, or a write that ends at any file (as a crash there would), leaves no record that a
// later start trusts with atlases it does not vouch for: that start reads the XML, or a cache that is whole. A
// graphic added while the writer ran keeps the atlases' pixels, which the file lacks.
TEST_F(InhalteLaderTest, AbgebrochenesSchreibenHinterlaesstKeinenHalbenCache)
{
    const auto SpaetererStart = [this](const std::string& fall, bool tilesGanz, bool grafikGanz) {
        Logik::InhalteLader lader(64);
        lader.Starte();
        EXPECT_EQ(Logik::gTileVerwaltung->quellBilder.empty(), tilesGanz) << fall;
        EXPECT_EQ(Logik::gGrafikVerwaltung->ausCache, grafikGanz) << fall;
        EXPECT_EQ(PartikelGrafik(), Logik::gGrafikVerwaltung->GetGrafik("s") + 1) << fall;
        EXPECT_EQ(AtlasPixel(*Logik::gGrafikVerwaltung->farbAtlas, uint32_t(PartikelGrafik()), 1, 1),
                  MusterPixel(8 + 1, 8 + 1, 0x10))
            << fall;
    };
    const auto Frisch = [this] {
        for (const char* cache : {"Tiles.defs", "Tiles.bgfx", "Tiles_nm.bgfx", "Tiles_rl.bgfx", "Grafik.defs",
                                  "Grafik.bgfx", "Grafik_nm.bgfx", "Grafik_rl.bgfx", "Partikel.defs"})
            fs::remove(ordner.pfad / cache);
    };

    // The exit comes while the first atlas is being written: that one is finished, nothing after it.
    {
        TorDienste tor(SystemDienste());
        {
            Logik::InhalteLader lader(64);
            lader.Starte();
            ASSERT_TRUE(tor.SchreibeBisZumTor(lader));
            const Logik::CacheSchreiber* schreiber = lader.GetSchreiber();
            ASSERT_NE(schreiber, nullptr);
            tor.OeffneWenn([schreiber] { return schreiber->AbbruchVerlangt(); });
        }
        EXPECT_EQ(tor.Geschrieben(std::this_thread::get_id(), false), std::vector<std::string>{"Tiles.bgfx"});
    }
    EXPECT_FALSE(Da("Tiles.defs"));
    EXPECT_FALSE(Da("Grafik.defs"));
    SpaetererStart("Ende beim ersten Atlas", false, false);

    // Every place the write can end: the tiles' four files come first, then the graphics' four.
    for (int bis = 0; bis <= 8; ++bis)
    {
        Frisch();
        {
            TorDienste tor(SystemDienste());
            Logik::InhalteLader lader(64);
            lader.Starte();
            tor.ScheitereAb(bis);
            lader.SchreibeCaches();
            lader.WarteAufCaches();
        }
        SpaetererStart("Ende vor Datei " + std::to_string(bis), bis >= 4, bis >= 8);
    }

    // A graphic cut into the atlases while the writer ran is not in the file: those atlases keep their pixels.
    Frisch();
    {
        TorDienste tor(SystemDienste());
        Logik::InhalteLader lader(64);
        lader.Starte();
        ASSERT_TRUE(tor.SchreibeBisZumTor(lader));
        const int32_t neu = Logik::gGrafikVerwaltung->LadeGrafik(Logik::GrafikQuelle{"teile.png", 16, 16, 4, 4});
        tor.Oeffne();
        lader.WarteAufCaches();
        EXPECT_TRUE(Da("Grafik.defs"));
        EXPECT_TRUE(Logik::gTileVerwaltung->farbAtlas->PixelInDatei());
        EXPECT_FALSE(Logik::gGrafikVerwaltung->farbAtlas->PixelInDatei());
        ASSERT_TRUE(Logik::gGrafikVerwaltung->farbAtlas->IstGrafik(uint32_t(neu)));
        EXPECT_EQ(AtlasPixel(*Logik::gGrafikVerwaltung->farbAtlas, uint32_t(neu), 1, 1), MusterPixel(17, 17, 0x10));
    }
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

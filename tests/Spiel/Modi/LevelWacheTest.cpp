// LevelWacheTest.cpp -- a level whose script grows the process is ended at its memory bound through the application's
// mode state, with its page, its pages gone and the player's data kept; a halted level runs no script; every level is
// measured from the process without a level, and a level loaded within a frame as itself; the watching thread finds a
// level past its bound; what a level held goes back to the system when it ends, in the test process's real memory.
#include "KampagneTestHilfe.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "AufgenommenerRenderer.h"
#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Kern/Quarn_SystemDienste.h"
#include "ModusZustand.h"
#include "PlattformSystem.h"
#include "Skript/SkriptKonten.h"
#include "UmgelenkteDienste.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace KampagneTest;

namespace
{
// The application's side as the mode state sees it: pages recorded, the mode kept in the state under test. The pages
// over the level hold `seitenSpeicher` as the application's do: closed ones keep it through their fade, deleted ones
// give it back.
class ZustandBesitzer : public Spiel::ModulSteuerung
{
public:
    ~ZustandBesitzer() override { zustand.LoescheModus(); }
    void ZeigeMenu(Spiel::BasisMenu* seite) override
    {
        if (auto* test = dynamic_cast<TestSeite*>(seite))
            seiten.push_back(test->name);
        delete seite;
        zustand.SetAktiv(false);
    }
    void SetzeModus(Spiel::SpielModus* neu) override
    {
        zustand.LoescheModus();
        zustand.modus = neu;
        if (!neu)
            return;
        neu->owner = this;
        zustand.aktiv = true;
        neu->SetAktiv(true);
    }
    Spiel::SpielModus* GetModus() override { return zustand.modus; }
    void SchliesseMenus() override { ++geschlossen; }
    void LoescheMenus() override
    {
        ++geloescht;
        seitenSpeicher = 0;
    }

    Spiel::ModusZustand zustand;
    std::vector<std::string> seiten;
    int geschlossen = 0;
    int geloescht = 0;
    uint64_t seitenSpeicher = 0;
};

// The services the program runs with, but for the memory source and its return, which the test gives. Each reading
// ('r') and each return ('t') is recorded in order.
class SpeicherDienste final : public UmgelenkteDienste
{
public:
    std::optional<uint64_t> Speicherbelegung() override
    {
        folge += 'r';
        return quelle ? quelle() : std::nullopt;
    }
    // Whether the level was gone when the memory was given back.
    void GibFreienSpeicherZurueck() override
    {
        folge += 't';
        zurueckOhneWelt.push_back(Logik::aktuelleWelt == nullptr);
        if (zurueck)
            zurueck();
    }

    std::function<std::optional<uint64_t>()> quelle;
    std::function<void()> zurueck;
    std::vector<bool> zurueckOhneWelt;
    std::string folge;
};

// The process's memory as the test has it: a base, and the most the level's scripts really held since the memory
// last went back to the system (as the allocator keeps what was freed), scaled so that a few megabytes of arrays stand
// for a level that grows by gigabytes.
class LevelWacheTest : public KampagneTest::KampagneTest
{
protected:
    static constexpr uint64_t MB = uint64_t(1) << 20;
    static constexpr uint64_t Basis = 300 * MB;
    static constexpr uint64_t Massstab = 64;

    void SetUp() override
    {
        KampagneTest::SetUp();
        Spiel::Dienste().levelBeendet = [](const std::string& level) { return new TestSeite("LevelBeendet " + level); };
        dienste = std::make_unique<SpeicherDienste>();
        dienste->quelle = [this] { return std::optional<uint64_t>(Speicher()); };
        dienste->zurueck = [] { Logik::SkriptKonten::VergissSpitze(); };
        Logik::SkriptKonten::VergissSpitze();
        // What tests before this one in the same process left in the scripts' accounts is no level's.
        vorher = Logik::SkriptKonten::Spitze();
    }
    void TearDown() override
    {
        besitzer.reset();
        dienste.reset();
        KampagneTest::TearDown();
    }
    uint64_t Speicher() const
    {
        const uint64_t spitze = Logik::SkriptKonten::Spitze();
        return Basis + zusatz + (besitzer ? besitzer->seitenSpeicher : 0) +
               Massstab * (spitze > vorher ? spitze - vorher : 0);
    }
    uint64_t vorher = 0;

    // Level 0: player 1, and `skripte` objects, each with a script of its own that keeps one more megabyte in a global
    // at every run (or as many as the level value "mb" says), in blocks of 64 KB that the allocator takes from its
    // heap, filled so that they are resident. The first counts the runs in the profile.
    void SchreibeWachsendenLevel(int skripte = 1)
    {
        SchreibeLevel(0, [skripte](Logik::Welt& w) {
            Spieler(w, TVektor(5, 5, 0));
            for (int i = 0; i < skripte; ++i)
            {
                // The object scripts of a level share one module: each its own names.
                const std::string n = std::to_string(i);
                auto* wachs = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
                wachs->SetDauerSkript("return h" + n + "(); } array<array<uint8>> halde" + n + "; float h" + n +
                                      "() {\n"
                                      "uint mb = uint(GetProfilFloat(\"mb\")); if (mb == 0) mb = 1;\n"
                                      "for (uint k = 0; k < mb * 16; ++k) halde" +
                                      n + ".insertLast(array<uint8>(65536, " + std::to_string(i + 1) + "));\n" +
                                      (i == 0 ? "SetProfilFloat(\"laeufe\", GetProfilFloat(\"laeufe\") + 1);\n" : "") +
                                      "return 0.0f;");
            }
        });
    }
    // A new application side, or the same one for the next level.
    Spiel::KampagneModus& Starte(bool neuerBesitzer = true)
    {
        if (neuerBesitzer || !besitzer)
            besitzer = std::make_unique<ZustandBesitzer>();
        auto* modus = new Spiel::KampagneModus();
        modus->owner = besitzer.get();
        modus->LadeLevel(0, false);
        besitzer->SetzeModus(modus);
        return *modus;
    }
    // One turn of the main loop as the mode state sees it, with player 1's input of that frame.
    void Runde(const std::function<void(Logik::SpielerEingabe&)>& eingabe = {})
    {
        uhr.Weiter(0.02);
        gGlobaleZeit.Aktualisiere();
        gSpielZeit.Aktualisiere();
        for (int32_t& wort : Logik::gSpielerEingabe[0].aktionen)
            Logik::LoescheFlanken(wort);
        if (eingabe)
            eingabe(Logik::gSpielerEingabe[0]);
        besitzer->zustand.Bewege();
    }

    std::unique_ptr<SpeicherDienste> dienste;
    uint64_t zusatz = 0;
    std::unique_ptr<ZustandBesitzer> besitzer;
    LogMitschnitt log;
};
}

TEST_F(LevelWacheTest, EinLevelDerDenProzessUeberSeineGrenzeWachsenLaesstWirdBeendet)
{
    SchreibeWachsendenLevel();
    Spiel::KampagneModus& k = Starte();
    Spiel::LevelWache& wache = besitzer->zustand.wache;
    Runde();
    ASSERT_GT(wache.Grenze(), 0u) << "the level is watched from its first frame";
    const uint64_t grenze = wache.Grenze();
    EXPECT_EQ(grenze, Spiel::LevelWache::GrenzeFuer(wache.Basis()));
    EXPECT_LE(grenze, Spiel::LevelWache::Grenzen{}.prozess);

    int runden = 1;
    float laeufe = 0.0f;
    while (besitzer->zustand.modus && runden < 200)
    {
        laeufe = LevelWert("laeufe");
        Runde();
        ++runden;
    }
    ASSERT_EQ(besitzer->zustand.modus, nullptr)
        << "still running after " << runden << " frames at " << Speicher() / MB << " MB";
    // Ended in the frame that crossed the bound: one run's growth beyond it at most.
    EXPECT_GT(wache.Gefunden(), grenze);
    EXPECT_LE(wache.Gefunden(), grenze + Massstab * (MB + MB / 8));
    EXPECT_EQ(besitzer->seiten.size(), 1u);
    EXPECT_EQ(besitzer->seiten.front().rfind("LevelBeendet ", 0), 0u) << besitzer->seiten.front();
    EXPECT_EQ(besitzer->geloescht, 1);
    EXPECT_EQ(Logik::aktuelleWelt, nullptr);
    size_t zeilen = 0;
    for (const std::string& z : log.zeilen)
        zeilen += z.rfind("!Level \"TXT_LEVEL_0\" beendet: der Prozess hält ", 0) == 0;
    EXPECT_EQ(zeilen, 1u) << ::testing::PrintToString(log.zeilen);
    // The scripts run again for the next level; the player's data is as the level left it, on disk.
    ASSERT_NE(Logik::SkriptVerwaltung::GetHalt(), nullptr);
    EXPECT_FALSE(Logik::SkriptVerwaltung::GetHalt()->load());
    EXPECT_GT(laeufe, 10.0f);
    const Logik::Profil gelesen(Profil().GetName(), Profil().GetPfad(), Profil().GetDatei());
    EXPECT_GE(gelesen.GetFloat(Logik::Profil::SkriptPfad("TXT_LEVEL_0", "laeufe"), 0.0f), laeufe);
    (void)k;
}

TEST_F(LevelWacheTest, UnterDerGrenzeLaeuftDerLevelUndEinAngehaltenerLevelFuehrtKeinSkript)
{
    SchreibeWachsendenLevel();
    Starte();
    Spiel::LevelWache* wache = &besitzer->zustand.wache;
    Runde();
    ASSERT_GT(wache->Grenze(), 0u);
    // A level that stays below its bound keeps running; its scripts run at every frame.
    ASSERT_GT(wache->Grenze(), Speicher() + Massstab * 8 * MB);
    zusatz = wache->Grenze() - Speicher() - Massstab * 8 * MB;
    for (int i = 0; i < 5; ++i)
        Runde();
    ASSERT_NE(besitzer->zustand.modus, nullptr);
    EXPECT_LT(Speicher(), wache->Grenze());
    const float vorher = LevelWert("laeufe");
    EXPECT_GE(vorher, 5.0f);

    // Found past its bound between frames (as the watching thread finds it): no script runs from then on, and the
    // next frame ends the level without moving it.
    zusatz += Massstab * 8 * MB;
    ASSERT_TRUE(wache->Pruefe());
    ASSERT_TRUE(Logik::SkriptVerwaltung::GetHalt()->load());
    Logik::aktuelleWelt->Bewege(Logik::ZeichenDurchgang(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(0, 0, 0)));
    EXPECT_EQ(LevelWert("laeufe"), vorher);
    Runde();
    EXPECT_EQ(besitzer->zustand.modus, nullptr);
    EXPECT_EQ(besitzer->seiten.size(), 1u);

    // Without the system's reading nothing is watched.
    dienste->quelle = nullptr;
    Starte();
    wache = &besitzer->zustand.wache;
    Runde();
    ASSERT_NE(besitzer->zustand.modus, nullptr);
    EXPECT_EQ(wache->Grenze(), 0u);
    EXPECT_FALSE(wache->Pruefe());
}

// Runaway levels one after the other, the next started in the frame after the end (as keys queued during a long
// frame start it): each is measured from the process without a level, read once the menus were up, whatever the
// levels before left in the process; the pages over a level held much of its growth; what the ended level freed goes
// back to the system at its end.
TEST_F(LevelWacheTest, RunawayLevelHintereinanderWerdenVonDerBasisOhneLevelGemessen)
{
    SchreibeWachsendenLevel();
    besitzer = std::make_unique<ZustandBesitzer>();
    Spiel::LevelWache& wache = besitzer->zustand.wache;
    wache.NimmBasis();
    ASSERT_EQ(wache.Basis(), Basis);
    const uint64_t grenze = Spiel::LevelWache::GrenzeFuer(Basis);
    for (int level = 0; level < 3; ++level)
    {
        Starte(false);
        Runde();
        EXPECT_EQ(wache.Basis(), Basis) << "level " << level;
        EXPECT_EQ(wache.Grenze(), grenze) << "level " << level;
        // Pages opened over the level come to hold a third of what it may grow by.
        besitzer->seitenSpeicher = (grenze - Basis) / 3;
        dienste->zurueckOhneWelt.clear();
        int runden = 0;
        while (besitzer->zustand.modus && runden < 200)
        {
            Runde();
            ++runden;
        }
        ASSERT_EQ(besitzer->zustand.modus, nullptr) << "level " << level << " still running after " << runden;
        EXPECT_GT(wache.Gefunden(), grenze) << "level " << level;
        EXPECT_LE(wache.Gefunden(), grenze + Massstab * (MB + MB / 8)) << "level " << level;
        EXPECT_EQ(besitzer->seitenSpeicher, 0u) << "level " << level;
        ASSERT_FALSE(dienste->zurueckOhneWelt.empty()) << "level " << level;
        EXPECT_TRUE(dienste->zurueckOhneWelt.back()) << "level " << level;
        // What a level leaves in the process (a cache it filled) does not raise the next one's bound.
        zusatz += 100 * MB;
    }
    EXPECT_EQ(besitzer->seiten.size(), 3u);
}

// The base is read after what the process freed went back to the system, once the menus are up, or without them at
// the first level: the allocator still keeps what loading freed. A reading past the bound is taken again after that.
TEST_F(LevelWacheTest, DieBasisWirdNachDemZurueckgebenGelesen)
{
    uint64_t frei = 0;
    dienste->zurueck = [&frei] { frei = 0; };
    dienste->quelle = [&frei] { return std::optional<uint64_t>(Basis + frei); };
    for (const bool mitMenus : {true, false})
    {
        Spiel::LevelWache wache;
        frei = 200 * MB;
        dienste->folge.clear();
        if (mitMenus)
            wache.NimmBasis();
        std::optional<Logik::Welt> welt;
        welt.emplace();
        wache.Folge(&*welt);
        EXPECT_EQ(wache.Basis(), Basis) << "menus " << mitMenus;
        EXPECT_EQ(wache.Grenze(), Spiel::LevelWache::GrenzeFuer(Basis)) << "menus " << mitMenus;
        EXPECT_EQ(dienste->folge.substr(0, 2), "tr") << "menus " << mitMenus;
        // What the allocator keeps of what was freed, past the bound, ends no level: it goes back first.
        frei = wache.Grenze();
        EXPECT_FALSE(wache.Pruefe()) << "menus " << mitMenus;
        EXPECT_EQ(frei, 0u) << "menus " << mitMenus;
        EXPECT_EQ(wache.Gefunden(), 0u) << "menus " << mitMenus;
    }
}

// A new world may stand where the last one stood (a story's next level is made after the last is deleted, and a block
// of the same size is the allocator's first choice): it is a new level all the same, so what was found against the old
// one does not end it, and what the old one freed goes back first.
TEST_F(LevelWacheTest, EineNeueWeltAmSelbenOrtIstEinNeuerLevel)
{
    Spiel::LevelWache wache;
    wache.NimmBasis();
    std::optional<Logik::Welt> welt;
    welt.emplace();
    const Logik::Welt* ort = &*welt;
    wache.Folge(ort);
    zusatz = wache.Grenze() - Basis + MB;
    ASSERT_TRUE(wache.Pruefe());
    ASSERT_GT(wache.Gefunden(), wache.Grenze());

    welt.reset();
    zusatz = 0;
    welt.emplace();
    ASSERT_EQ(&*welt, ort) << "the optional keeps its place";
    dienste->folge.clear();
    wache.Folge(&*welt);
    EXPECT_EQ(dienste->folge.substr(0, 1), "t");
    EXPECT_EQ(wache.Gefunden(), 0u);
    EXPECT_FALSE(Logik::SkriptVerwaltung::GetHalt()->load());
    EXPECT_FALSE(wache.Pruefe());
    EXPECT_EQ(wache.Grenze(), Spiel::LevelWache::GrenzeFuer(Basis));
}

// The watching thread itself, not the frame's reading, finds the level past its bound: the scripts halt, and the next
// frame ends the level. It reads every few milliseconds; the wait for it is bounded far beyond that.
TEST_F(LevelWacheTest, DerTaktFindetDenLevelUeberSeinerGrenze)
{
    SchreibeWachsendenLevel();
    Starte();
    Spiel::LevelWache& wache = besitzer->zustand.wache;
    Runde();
    ASSERT_NE(besitzer->zustand.modus, nullptr);
    ASSERT_GT(wache.Grenze(), 0u);
    zusatz = wache.Grenze() - Basis + MB;
    const std::atomic<bool>* halt = Logik::SkriptVerwaltung::GetHalt();
    ASSERT_NE(halt, nullptr);
    ASSERT_FALSE(halt->load());
    wache.StarteTakt();
    int gewartet = 0;
    while (!halt->load() && gewartet < 6000)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ++gewartet;
    }
    ASSERT_TRUE(halt->load()) << "the thread found nothing in " << gewartet << " waits";
    EXPECT_GT(wache.Gefunden(), wache.Grenze());
    Runde();
    EXPECT_EQ(besitzer->zustand.modus, nullptr);
    ASSERT_EQ(besitzer->seiten.size(), 1u);
    EXPECT_EQ(besitzer->seiten.front().rfind("LevelBeendet ", 0), 0u) << besitzer->seiten.front();
}

// F9 within the mode's frame loads the quick save in place of a level that crossed its bound in that very frame, before
// the load: the loaded level is judged as itself, from what the process holds once the replaced one's memory went
// back, not by what that one held.
TEST_F(LevelWacheTest, EinImBildGeladenerLevelWirdAlsEigenerGemessen)
{
    SchreibeWachsendenLevel();
    Starte();
    Spiel::LevelWache& wache = besitzer->zustand.wache;
    Runde(KampagneTest::Druecke(Logik::SPIELER_SPEICHERN));
    const uint64_t grenze = wache.Grenze();
    ASSERT_GT(grenze, 0u);
    const uint64_t schritt = Massstab * (MB + MB / 4);
    int runden = 0;
    while (besitzer->zustand.modus && Speicher() + schritt < grenze && runden < 200)
    {
        Runde();
        ++runden;
    }
    ASSERT_NE(besitzer->zustand.modus, nullptr);
    ASSERT_LT(Speicher(), grenze);
    const float vorher = LevelWert("laeufe");
    ASSERT_GT(vorher, 5.0f);
    // The level's last run takes it far past its bound; F9 comes after it in the same frame.
    SetzeLevelWert("mb", 8);
    const uint64_t alt = Logik::aktuelleWelt->laufNummer;
    Runde(KampagneTest::Druecke(Logik::SPIELER_LADEN));
    ASSERT_NE(besitzer->zustand.modus, nullptr) << "the loaded level was ended at " << wache.Gefunden() / MB << " MB";
    ASSERT_NE(Logik::aktuelleWelt, nullptr);
    EXPECT_NE(Logik::aktuelleWelt->laufNummer, alt) << "the save was loaded in that frame";
    EXPECT_EQ(wache.Gefunden(), 0u);
    EXPECT_TRUE(besitzer->seiten.empty());
    SetzeLevelWert("mb", 1);
    for (int i = 0; i < 3; ++i)
        Runde();
    EXPECT_NE(besitzer->zustand.modus, nullptr);
    EXPECT_GT(LevelWert("laeufe"), vorher);
    for (const std::string& z : log.zeilen)
        EXPECT_EQ(z.find("beendet: der Prozess"), std::string::npos) << z;
}

// Three runaway levels in a row in the test process's real memory, each ended another way: by the watch at a bound
// lowered for the test, by the player going to the main menu, by the next level loaded within a frame. After each the
// process holds within 64 MB of what it held without a level, read as the game reads it.
TEST_F(LevelWacheTest, NachJedemLevelKommtDerSpeicherZurueck)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks in its quarantine";
#else
    dienste->quelle = [] { return PlattformSystem::Speicherbelegung(); };
    dienste->zurueck = [] { PlattformSystem::GibFreienSpeicherZurueck(); };
    ASSERT_TRUE(PlattformSystem::Speicherbelegung().has_value());
    // Three scripts of their own: one function may hold 64 MB.
    SchreibeWachsendenLevel(3);
    SchreibeLevel(1, [](Logik::Welt& w) { Spieler(w, TVektor(5, 5, 0)); });
    besitzer = std::make_unique<ZustandBesitzer>();
    Spiel::LevelWache& wache = besitzer->zustand.wache;
    constexpr uint64_t Wachstum = 160 * MB;
    wache.SetzeGrenzen({Wachstum, UINT64_MAX, Wachstum});
    wache.NimmBasis();
    const uint64_t basis = wache.Basis();
    ASSERT_GT(basis, 0u);
    std::vector<std::unique_ptr<char[]>> bleibt;

    enum class Ende
    {
        Wache,
        Hauptmenue,
        NaechsterLevel,
    };
    for (const Ende ende : {Ende::Wache, Ende::Hauptmenue, Ende::NaechsterLevel})
    {
        const int fall = int(ende);
        Spiel::KampagneModus& k = Starte(false);
        int runden = 0;
        // The watch ends the first; the others go at nearly the bound.
        const uint64_t bis = ende == Ende::Wache ? UINT64_MAX : basis + Wachstum - 16 * MB;
        while (besitzer->zustand.modus && PlattformSystem::Speicherbelegung().value_or(0) < bis && runden < 400)
        {
            Runde();
            ++runden;
            // What the game keeps meanwhile (its log, a page's texts) lies between the blocks the level held, so that
            // the allocator cannot give their pages back by cutting its heap short.
            bleibt.push_back(std::make_unique<char[]>(200));
        }
        uint64_t gross = PlattformSystem::Speicherbelegung().value_or(0);
        if (ende == Ende::Wache)
        {
            gross = wache.Gefunden();
            ASSERT_EQ(besitzer->zustand.modus, nullptr)
                << "still running after " << runden << " frames at " << gross / MB << " MB, base " << basis / MB
                << ::testing::PrintToString(log.zeilen);
            EXPECT_GT(wache.Gefunden(), basis + Wachstum);
        }
        else
        {
            ASSERT_NE(besitzer->zustand.modus, nullptr) << "case " << fall << " after " << runden;
            ASSERT_GE(gross, bis) << "case " << fall << " after " << runden << " frames";
            if (ende == Ende::Hauptmenue)
                besitzer->SetzeModus(nullptr);
            else
                k.WechsleWelt(1, true);
            Runde();
            EXPECT_EQ(besitzer->zustand.modus != nullptr, ende == Ende::NaechsterLevel) << "case " << fall;
            if (ende == Ende::NaechsterLevel)
            {
                EXPECT_EQ(Logik::aktuelleWelt ? Logik::aktuelleWelt->name : "", "TXT_LEVEL_1");
            }
        }
        const uint64_t danach = PlattformSystem::Speicherbelegung().value_or(UINT64_MAX);
        RecordProperty("mb_fall_" + std::to_string(fall), std::to_string(basis / MB) + " " +
                                                              std::to_string(gross / MB) + " " +
                                                              std::to_string(danach / MB));
        EXPECT_LE(danach, basis + 64 * MB) << "case " << fall << ": " << basis / MB << " MB without a level, "
                                           << gross / MB << " MB in it, " << danach / MB << " MB after it";
        if (besitzer->zustand.modus)
            besitzer->SetzeModus(nullptr);
        Runde();
    }
    EXPECT_EQ(besitzer->seiten.size(), 1u);
#endif
}

// Whichever way a level ends, what the renderer made for it goes with it before the watch reads the process: the device
// holds what it held before the level. The game's renderer on the recording device, drawn after every turn as the
// application does.
TEST_F(LevelWacheTest, WasDerRendererFuerEinenLevelMachteGehtMitDemLevel)
{
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TELLWICK_QUELLE) / "Daten"))
        if (e.path().extension() == ".vs" || e.path().extension() == ".ps" || e.path().extension() == ".effekt")
            std::filesystem::copy_file(e.path(), daten.pfad / e.path().filename());
    Quarn_Bild(16, 8, PXFMT_A8R8G8B8, 1).SpeicherePNG(daten.pfad / "himmel.png");
    for (int nr : {0, 1})
        SchreibeLevel(nr, [](Logik::Welt& w) {
            Spieler(w, TVektor(5, 5, 0));
            w.umgebungsbild = "himmel.png";
        });
    AufgenommenerRenderer grafik(Quarn_Darstellungsmodus{1280, 720, 0, 0});
    const Logik::Renderer& r = *Logik::gRenderer;
    const auto zeichne = [&] {
        if (besitzer->zustand.modus && Logik::aktuelleWelt)
            Logik::gRenderer->Zeichne(Logik::aktuelleWelt, TVektor(5, 5, 0), 1.0f, "Linse.effekt", {}, {});
    };

    enum class Ende
    {
        Hauptmenue,
        NaechsterLevel,
        Wache,
    };
    // The engine's sprite drawers make their buffers at their first draw, which the menus' drawing is in the game:
    // the count after the first level is the one every later level comes back to.
    std::optional<size_t> ohneLevel;
    for (const Ende ende : {Ende::Hauptmenue, Ende::Hauptmenue, Ende::NaechsterLevel, Ende::Wache})
    {
        SCOPED_TRACE(int(ende));
        zusatz = 0;
        Spiel::KampagneModus& k = Starte();
        Runde();
        zeichne();
        ASSERT_NE(r.umgebung, nullptr);
        Runde();
        zeichne();
        if (ende == Ende::Hauptmenue)
            besitzer->SetzeModus(nullptr);
        else if (ende == Ende::NaechsterLevel)
            k.WechsleWelt(1, true);
        else
            zusatz = 4096 * MB;
        Runde();
        EXPECT_EQ(besitzer->zustand.modus != nullptr, ende == Ende::NaechsterLevel);
        EXPECT_EQ(r.umgebung, nullptr);
        if (ende == Ende::NaechsterLevel)
            besitzer->SetzeModus(nullptr);
        besitzer.reset();
        if (ohneLevel)
        {
            EXPECT_EQ(grafik.Objekte(), *ohneLevel);
        }
        ohneLevel = grafik.Objekte();
    }
}

// The menus do not hold what every level's view needs (the renderer's screen-sized pictures, shadow targets and
// textures of the game's graphics): a level that begins has it made before the watch takes its bound, and the watch
// counts it with the base, not as the level's growth; after the last level it goes again. The process as software
// rendering has it: what the device holds lies in the process.
TEST_F(LevelWacheTest, DieBasisZaehltWasDerRendererFuerLevelsMachtOhneDassDieMenusEsHalten)
{
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TELLWICK_QUELLE) / "Daten"))
        if (e.path().extension() == ".vs" || e.path().extension() == ".ps" || e.path().extension() == ".effekt")
            std::filesystem::copy_file(e.path(), daten.pfad / e.path().filename());
    Quarn_Bild himmel(16, 8, PXFMT_A8R8G8B8, 1);
    himmel.SpeicherePNG(daten.pfad / "himmel.png");
    SchreibeLevel(0, [](Logik::Welt& w) {
        Spieler(w, TVektor(5, 5, 0));
        w.umgebungsbild = "himmel.png";
    });
    // The game's graphics, loaded for the whole run.
    for (Quarn_ZeichenAtlas* a : {grafik->farbAtlas.get(), grafik->normalAtlas.get(), grafik->reliefAtlas.get()})
        a->AddGrafik(1, himmel, 0, 0, 16, 8);
    AufgenommenerRenderer geraet(Quarn_Darstellungsmodus{1280, 720, 0, 0});
    // What the device holds: all of it, or its textures alone (what a level's view needs is pictures).
    const auto geraeteBytes = [&geraet](bool nurTexturen = false) {
        uint64_t n = 0;
        for (const Quarn_BasisObjekt* o : geraet.kontext.Objekte())
            if (!nurTexturen || dynamic_cast<const Quarn_Textur*>(o))
                n += o->GetGroesse();
        return n;
    };
    dienste->quelle = [&] { return std::optional<uint64_t>(Speicher() + geraeteBytes()); };
    const Logik::Renderer& r = *Logik::gRenderer;
    const auto haeltLevelZustand = [&] {
        bool irgendeiner = grafik->farbAtlas->textur || grafik->normalAtlas->textur || grafik->reliefAtlas->textur;
        for (const Logik::Renderer::Paar& p : r.bilder)
            irgendeiner = irgendeiner || p.textur;
        for (const Logik::Renderer::Paar& p : r.schattenAtlas)
            irgendeiner = irgendeiner || p.textur;
        return irgendeiner;
    };

    // Twice from the menus into a level and back: the second finds the first's share gone and makes it again.
    std::optional<uint64_t> ersterAnteil;
    for (int durchgang = 0; durchgang < 2; ++durchgang)
    {
        SCOPED_TRACE(durchgang);
        // The main menu's first turn, after which the application reads the process without a level.
        besitzer = std::make_unique<ZustandBesitzer>();
        Spiel::LevelWache& wache = besitzer->zustand.wache;
        besitzer->zustand.Bewege();
        wache.NimmBasis();
        EXPECT_FALSE(haeltLevelZustand()) << "the menus hold what levels need";
        const uint64_t menuBytes = geraeteBytes();
        const uint64_t menuTexturen = geraeteBytes(true);
        const uint64_t ohneLevel = Speicher() + menuBytes;
        EXPECT_EQ(wache.Basis(), ohneLevel);

        Starte(false);
        Runde();
        ASSERT_NE(besitzer->zustand.modus, nullptr);
        ASSERT_TRUE(haeltLevelZustand()) << "the level began without what its view needs";
        for (const Logik::Renderer::Paar& p : r.bilder)
        {
            ASSERT_NE(p.textur, nullptr);
            EXPECT_EQ(p.textur->breite, 1280u);
        }
        // Nothing is drawn yet: the textures the device holds beyond the menus' are what the level's view needs.
        const uint64_t anteil = geraeteBytes(true) - menuTexturen;
        EXPECT_GT(anteil, uint64_t(1280) * 720 * 4 * 6);
        if (ersterAnteil)
        {
            EXPECT_EQ(anteil, *ersterAnteil);
        }
        ersterAnteil = anteil;
        EXPECT_EQ(wache.Basis(), ohneLevel + anteil) << "the base forgets what the level's view needs";
        EXPECT_EQ(wache.Grenze(), Spiel::LevelWache::GrenzeFuer(ohneLevel + anteil));
        // The level's own frames add its own pictures and leave the base as it was.
        for (int i = 0; i < 2; ++i)
        {
            Logik::gRenderer->Zeichne(Logik::aktuelleWelt, TVektor(5, 5, 0), 1.0f, "Linse.effekt", {}, {});
            Runde();
        }
        EXPECT_GT(geraeteBytes(), menuBytes + anteil);
        EXPECT_EQ(wache.Basis(), ohneLevel + anteil);

        // Back to the main menu.
        besitzer->SetzeModus(nullptr);
        Runde();
        EXPECT_FALSE(haeltLevelZustand()) << "the menus keep what the level's view needed";
        EXPECT_EQ(r.LevelZustandGroesse(), 0u);
        EXPECT_EQ(wache.Basis(), ohneLevel);
        // The engine's sprite drawers make their buffers at their first draw, which the menus' drawing is in the
        // game: from the second level on the device comes back to what it held in the menus.
        if (durchgang > 0)
        {
            EXPECT_EQ(geraeteBytes(), menuBytes);
        }
        besitzer.reset();
    }
}

// The bound: a level may grow the process by a gigabyte, to 1.4 GB in all, and always by 256 MB.
TEST(LevelWache, DieGrenzeJeBasis)
{
    using W = Spiel::LevelWache;
    constexpr uint64_t MB = uint64_t(1) << 20;
    const std::pair<uint64_t, uint64_t> faelle[] = {{260 * MB, 1284 * MB},
                                                    {376 * MB, 1400 * MB},
                                                    {600 * MB, 1400 * MB},
                                                    {1300 * MB, 1556 * MB}};
    for (const auto& [basis, grenze] : faelle)
        EXPECT_EQ(W::GrenzeFuer(basis), grenze) << basis / MB;
}

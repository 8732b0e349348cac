// LevelWacheTest.cpp -- a level whose script grows the process is ended at its memory bound through the application's
// mode state, with its page, its pages gone and the player's data kept; a halted level runs no script; the next level
// is measured from what the process holds without the ended one.
#include "KampagneTestHilfe.h"

#include <algorithm>

#include "Kern/Quarn_SystemDienste.h"
#include "UmgelenkteDienste.h"
#include "ModusZustand.h"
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

// The services the program runs with, but for the memory source, which the test gives.
class SpeicherDienste final : public UmgelenkteDienste
{
public:
    std::optional<uint64_t> Speicherbelegung() override { return quelle ? quelle() : std::nullopt; }
    // Whether the level was gone when the memory was given back.
    void GibFreienSpeicherZurueck() override { zurueckOhneWelt.push_back(Logik::aktuelleWelt == nullptr); }

    std::function<std::optional<uint64_t>()> quelle;
    std::vector<bool> zurueckOhneWelt;
};

// The process's memory as the test has it: a base, and what the level's scripts really hold, scaled so that a few
// megabytes of arrays stand for a level that grows by gigabytes.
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
    }
    void TearDown() override
    {
        besitzer.reset();
        dienste.reset();
        KampagneTest::TearDown();
    }
    uint64_t Speicher() const
    {
        return Basis + zusatz + (besitzer ? besitzer->seitenSpeicher : 0) +
               Massstab * Logik::SkriptVerwaltung::AngerechneterSpeicher();
    }

    // Level 0: player 1, and a script that keeps one more megabyte in a global at every run and counts its runs in
    // the profile.
    void SchreibeWachsendenLevel()
    {
        SchreibeLevel(0, [](Logik::Welt& w) {
            Spieler(w, TVektor(5, 5, 0));
            auto* wachs = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
            wachs->SetDauerSkript("return h(); } array<array<uint8>> halde; float h() {\n"
                                  "halde.insertLast(array<uint8>(1 << 20));\n"
                                  "SetProfilFloat(\"laeufe\", GetProfilFloat(\"laeufe\") + 1);\n"
                                  "return 0.0f;");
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
    // One turn of the main loop as the mode state sees it.
    void Runde()
    {
        uhr.Weiter(0.02);
        gGlobaleZeit.Aktualisiere();
        gSpielZeit.Aktualisiere();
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
    EXPECT_LE(grenze, Spiel::LevelWache::MaxProzess);

    int runden = 1;
    float laeufe = 0.0f;
    while (besitzer->zustand.modus && runden < 200)
    {
        laeufe = LevelWert("laeufe");
        Runde();
        ++runden;
    }
    ASSERT_EQ(besitzer->zustand.modus, nullptr) << "still running after " << runden << " frames at "
                                                 << Speicher() / MB << " MB";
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
// frame start it): each is measured from the process without the one before, whose pages held much of its growth,
// and what the ended level freed goes back to the system at its end.
TEST_F(LevelWacheTest, RunawayLevelHintereinanderWerdenVonIhrerWahrenBasisGemessen)
{
    SchreibeWachsendenLevel();
    int beendet = 0;
    uint64_t ersteBasis = 0;
    for (int level = 0; level < 3; ++level)
    {
        Starte(false);
        Spiel::LevelWache& wache = besitzer->zustand.wache;
        Runde();
        // The loaded level's scripts count a few bytes of their own.
        if (level == 0)
            ersteBasis = wache.Basis();
        EXPECT_GE(wache.Basis(), Basis) << "level " << level;
        EXPECT_LT(wache.Basis(), ersteBasis + MB) << "level " << level;
        EXPECT_EQ(wache.Grenze(), Spiel::LevelWache::GrenzeFuer(wache.Basis())) << "level " << level;
        // Pages opened over the level come to hold a third of what it may grow by.
        besitzer->seitenSpeicher = (wache.Grenze() - Basis) / 3;
        dienste->zurueckOhneWelt.clear();
        int runden = 0;
        while (besitzer->zustand.modus && runden < 200)
        {
            Runde();
            ++runden;
        }
        ASSERT_EQ(besitzer->zustand.modus, nullptr) << "level " << level << " still running after " << runden;
        ++beendet;
        EXPECT_LE(wache.Gefunden(), Spiel::LevelWache::MaxProzess + Massstab * (MB + MB / 8)) << "level " << level;
        EXPECT_EQ(besitzer->seitenSpeicher, 0u) << "level " << level;
        EXPECT_EQ(dienste->zurueckOhneWelt, std::vector<bool>{true}) << "level " << level;
    }
    EXPECT_EQ(beendet, 3);
    EXPECT_EQ(besitzer->seiten.size(), 3u);
}

// The bound: a level may grow the process by a gigabyte, to 1.4 GB in all, and always by 256 MB.
TEST(LevelWache, DieGrenzeJeBasis)
{
    using W = Spiel::LevelWache;
    constexpr uint64_t MB = uint64_t(1) << 20;
    const std::pair<uint64_t, uint64_t> faelle[] = {
        {260 * MB, 1284 * MB}, {376 * MB, 1400 * MB}, {600 * MB, 1400 * MB}, {1300 * MB, 1556 * MB}};
    for (const auto& [basis, grenze] : faelle)
        EXPECT_EQ(W::GrenzeFuer(basis), grenze) << basis / MB;
}

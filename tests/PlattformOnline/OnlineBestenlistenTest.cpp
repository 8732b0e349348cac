// OnlineBestenlistenTest.cpp -- the local boards: find or create, keep-best uploads, the three requests, results
// only inside the main thread's pump, the failure modes, and unreadable board files.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <optional>
#include <thread>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "OnlineAufrufe.h"
#include "OnlineBestenlisten.h"
#include "OnlineFreunde.h"
#include "Speicher/TSpeicher.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
using namespace std::chrono_literals;

class Bestenlisten : public ::testing::Test
{
protected:
    // Starts the call and pumps until its result arrived; a minute of pauses at least, only a hang reaches it.
    std::optional<OnlineAufrufErgebnis> Ergebnis(OnlineAufrufNummer nummer)
    {
        std::optional<OnlineAufrufErgebnis> e;
        if (nummer == 0)
            return e;
        aufrufe.Registriere(nummer, [&](const OnlineAufrufErgebnis& r) { e = r; });
        for (int i = 0; i < 60000 && !e; ++i)
        {
            aufrufe.Verteile();
            std::this_thread::sleep_for(1ms);
        }
        return e;
    }
    BestenlistenHandle Finde(const std::string& name)
    {
        auto e = Ergebnis(listen->FindOrCreateLeaderboard(name, 2, 1));
        if (!e || e->ioFehler)
            return 0;
        const auto& fund = std::any_cast<const BestenlisteGefunden&>(e->daten);
        return fund.gefunden ? fund.liste : 0;
    }
    // The downloaded rows as (rank, score).
    std::vector<std::pair<int, int>> Lade(BestenlistenHandle liste, int anfrage, int start, int ende)
    {
        std::vector<std::pair<int, int>> aus;
        auto e = Ergebnis(listen->DownloadLeaderboardEntries(liste, anfrage, start, ende));
        if (!e || e->ioFehler)
            return aus;
        const auto& geladen = std::any_cast<const BestenlistenGeladen&>(e->daten);
        for (int i = 0; i < geladen.anzahl; ++i)
        {
            BestenlistenEintrag z;
            EXPECT_TRUE(listen->GetDownloadedLeaderboardEntry(geladen.eintraege, i, z));
            aus.emplace_back(z.rang, z.punkte);
        }
        BestenlistenEintrag z;
        EXPECT_FALSE(listen->GetDownloadedLeaderboardEntry(geladen.eintraege, geladen.anzahl, z));
        return aus;
    }
    void LadeHoch(BestenlistenHandle liste, int methode, int32_t punkte)
    {
        ASSERT_TRUE(Ergebnis(listen->UploadLeaderboardScore(liste, methode, punkte)));
    }
    void NeuStart() { listen.emplace(ordner.pfad, aufrufe, freunde); }

    TestOrdner ordner;
    OnlineAufrufe aufrufe;
    OnlineFreunde freunde;
    std::optional<OnlineBestenlisten> listen{std::in_place, ordner.pfad, aufrufe, freunde};
};
}

TEST_F(Bestenlisten, HochladenBehaeltDasBesteUndUeberlebtDenNeustart)
{
    const BestenlistenHandle liste = Finde("arcade_surv_hafen");
    ASSERT_NE(liste, 0u);
    EXPECT_EQ(Finde("arcade_surv_hafen"), liste);
    EXPECT_TRUE(Lade(liste, OnlineBestenlisten::Global, 1, 10).empty());
    LadeHoch(liste, OnlineBestenlisten::BehalteBesten, 1500);
    LadeHoch(liste, OnlineBestenlisten::BehalteBesten, 1200);
    EXPECT_EQ(Lade(liste, OnlineBestenlisten::Global, 1, 10), (std::vector<std::pair<int, int>>{{1, 1500}}));
    LadeHoch(liste, OnlineBestenlisten::BehalteBesten, 1600);
    NeuStart();
    const BestenlistenHandle wieder = Finde("arcade_surv_hafen");
    EXPECT_EQ(Lade(wieder, OnlineBestenlisten::Global, 1, 10), (std::vector<std::pair<int, int>>{{1, 1600}}));
    // The other method replaces the score.
    LadeHoch(wieder, OnlineBestenlisten::Ersetzen, 10);
    EXPECT_EQ(Lade(wieder, OnlineBestenlisten::Global, 1, 10), (std::vector<std::pair<int, int>>{{1, 10}}));
}

// The board file's writer and reader share their bounds: a board as full as the reader takes, with long names, is
// written and read back whole; one row more, and the write is refused and the file keeps the board it held.
TEST_F(Bestenlisten, WasDerSchreiberSchreibtLiestDerLeser)
{
    using B = OnlineBestenlisten;
    std::vector<B::Zeile> zeilen;
    for (uint32_t i = 0; i < B::MaxZeilen; ++i)
        zeilen.push_back({1000 + i, i % 7 == 0 ? std::string(1000, 'n') : "spieler" + std::to_string(i), int32_t(i)});
    const std::string name(B::MaxNamenLaenge, 'b');
    ASSERT_TRUE(B::IstGueltigerName(name));
    {
        TSpeicher s;
        B::Schreibe(name, zeilen, s);
        ASSERT_TRUE(s.SpeichereDatei(ordner.pfad / (name + B::Endung), 0));
        s.Zurueckspulen();
        std::string gelesen;
        EXPECT_EQ(B::Lies(s, gelesen).size(), size_t(B::MaxZeilen));
        EXPECT_EQ(gelesen, name);
    }
    const std::string vorher = LiesTestDatei(ordner.pfad / (name + B::Endung));
    // The player's upload is the row one past the bound.
    LogMitschnitt log;
    const BestenlistenHandle liste = Finde(name);
    ASSERT_NE(liste, 0u);
    LadeHoch(liste, B::BehalteBesten, 5);
    gKonsole.LeereWarteschlange();
    EXPECT_EQ(LiesTestDatei(ordner.pfad / (name + B::Endung)), vorher);
    EXPECT_TRUE(log.Enthaelt("!Bestenliste \"" + name + "\" nicht geschrieben, die alte bleibt: Ungueltige Bestenliste."))
        << ::testing::PrintToString(log.zeilen);
    NeuStart();
    EXPECT_EQ(Lade(Finde(name), B::Global, 1, 3), (std::vector<std::pair<int, int>>{{1, 99999}, {2, 99998}, {3, 99997}}));
}

// Boards that go while a call still works on them wait for its work: the score is on disk when they are gone.
TEST_F(Bestenlisten, BretterGehenErstNachDerArbeitIhrerAufrufe)
{
    const BestenlistenHandle liste = Finde("b");
    ASSERT_NE(liste, 0u);
    listen->SetVerzoegerung(100ms);
    ASSERT_NE(listen->UploadLeaderboardScore(liste, OnlineBestenlisten::BehalteBesten, 42), 0u);
    listen.reset();
    NeuStart();
    EXPECT_EQ(Lade(Finde("b"), OnlineBestenlisten::Global, 1, 10), (std::vector<std::pair<int, int>>{{1, 42}}));
}

TEST_F(Bestenlisten, DreiAnfragen)
{
    // Users 100..109 with 1000, 900, ... 100; the player between them with 650 (rank 5); users 101 and 108 are
    // friends.
    for (int i = 0; i < 10; ++i)
        listen->SetzeEintrag("b", 100 + i, "u" + std::to_string(i), 1000 - 100 * i);
    freunde.SetzeFreund(101, true);
    freunde.SetzeFreund(108, true);
    const BestenlistenHandle liste = Finde("b");
    LadeHoch(liste, OnlineBestenlisten::BehalteBesten, 650);
    using R = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Lade(liste, OnlineBestenlisten::Global, 1, 3), (R{{1, 1000}, {2, 900}, {3, 800}}));
    EXPECT_EQ(Lade(liste, OnlineBestenlisten::Global, 10, 20), (R{{10, 200}, {11, 100}}));
    EXPECT_EQ(Lade(liste, OnlineBestenlisten::UmBenutzer, -1, 0), (R{{4, 700}, {5, 650}}));
    EXPECT_EQ(Lade(liste, OnlineBestenlisten::UmBenutzer, -6, 1),
              (R{{1, 1000}, {2, 900}, {3, 800}, {4, 700}, {5, 650}, {6, 600}}));
    EXPECT_EQ(Lade(liste, OnlineBestenlisten::Freunde, 0, 0), (R{{2, 900}, {5, 650}, {10, 200}}));
    EXPECT_EQ(freunde.GetFriendPersonaName(108), "u8");
    EXPECT_EQ(freunde.GetFriendPersonaName(OnlineFreunde::EigeneId), freunde.GetPersonaName());
    // Around a player without a row: nothing.
    EXPECT_TRUE(Lade(Finde("leer"), OnlineBestenlisten::UmBenutzer, -3, 3).empty());
}

TEST_F(Bestenlisten, ErgebnisseNurImPumpenDesHauptThreads)
{
    listen->SetVerzoegerung(0ms);
    std::atomic<int> geliefert{0};
    const OnlineAufrufNummer n = listen->FindOrCreateLeaderboard("b", 2, 1);
    aufrufe.Registriere(n, [&](const OnlineAufrufErgebnis&) { ++geliefert; });
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(geliefert, 0);
    // Another thread's pump delivers nothing.
    std::thread([&] { EXPECT_EQ(aufrufe.Verteile(), 0); }).join();
    EXPECT_EQ(geliefert, 0);
    EXPECT_EQ(aufrufe.Verteile(), 1);
    EXPECT_EQ(geliefert, 1);
    // A result given up is dropped, never delivered later.
    const OnlineAufrufNummer m = listen->FindOrCreateLeaderboard("b", 2, 1);
    aufrufe.Registriere(m, [&](const OnlineAufrufErgebnis&) { ++geliefert; });
    aufrufe.Abmelden(m);
    aufrufe.Registriere(m, [&](const OnlineAufrufErgebnis&) { ++geliefert; });
    std::this_thread::sleep_for(50ms);
    aufrufe.Verteile();
    EXPECT_EQ(geliefert, 1);
}

TEST_F(Bestenlisten, Stoerungen)
{
    listen->SetStoerung(OnlineBestenlisten::Stoerung::KeineAntwort);
    EXPECT_EQ(listen->FindOrCreateLeaderboard("b", 2, 1), 0u);
    listen->SetStoerung(OnlineBestenlisten::Stoerung::NichtGefunden);
    auto e = Ergebnis(listen->FindOrCreateLeaderboard("b", 2, 1));
    ASSERT_TRUE(e);
    EXPECT_FALSE(std::any_cast<BestenlisteGefunden>(e->daten).gefunden);
    listen->SetStoerung(OnlineBestenlisten::Stoerung::IoFehler);
    e = Ergebnis(listen->FindOrCreateLeaderboard("b", 2, 1));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->ioFehler);
    listen->SetStoerung(OnlineBestenlisten::Stoerung::Keine);
    // Names that would leave the folder are never found; unknown handles fail.
    EXPECT_EQ(Finde("../x"), 0u);
    EXPECT_EQ(Finde(""), 0u);
    e = Ergebnis(listen->DownloadLeaderboardEntries(99, OnlineBestenlisten::Global, 1, 10));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->ioFehler);
}

TEST_F(Bestenlisten, UnlesbareDateiWirdBeiseitegelegt)
{
    listen->SetzeEintrag("b", 100, "u", 5);
    const std::filesystem::path datei = ordner.pfad / "b.blst";
    std::string bytes = LiesTestDatei(datei);
    bytes[bytes.size() - 2] ^= 0x55;
    bytes.resize(bytes.size() - 1);
    SchreibeTestDatei(datei, bytes);
    LogMitschnitt log;
    NeuStart();
    const BestenlistenHandle liste = Finde("b");
    // The board is read on a worker: its line waits in the log's queue for the main thread.
    gKonsole.LeereWarteschlange();
    EXPECT_TRUE(log.Enthaelt("b.blst.bak"));
    EXPECT_TRUE(Lade(liste, OnlineBestenlisten::Global, 1, 10).empty());
    EXPECT_TRUE(std::filesystem::exists(ordner.pfad / "b.blst.bak"));
    LadeHoch(liste, OnlineBestenlisten::BehalteBesten, 7);
    NeuStart();
    EXPECT_EQ(Lade(Finde("b"), OnlineBestenlisten::Global, 1, 10), (std::vector<std::pair<int, int>>{{1, 7}}));
}

TEST(BestenlistenDatei, Mutationen)
{
    TSpeicher s;
    OnlineBestenlisten::Schreibe("b", {{1, "ich", 50}, {7, "du", 90}, {7, "du", 20}}, s);
    const std::vector<uint8_t> gut(s.GetDaten(), s.GetDaten() + s.GetGroesse());
    {
        TSpeicher t;
        t.SchreibeDaten(gut.data(), uint32_t(gut.size()));
        t.Zurueckspulen();
        std::string name;
        const auto zeilen = OnlineBestenlisten::Lies(t, name);
        // One row per user, his best, sorted.
        ASSERT_EQ(zeilen.size(), 2u);
        EXPECT_EQ(zeilen[0].punkte, 90);
        EXPECT_EQ(zeilen[1].benutzer, 1u);
    }
    LogMitschnitt log;
    FuehreMutationenAus(gut, {0u, 3u, 100001u, 0x7FFFFFFFu, 0xFFFFFFFFu}, [](const std::vector<uint8_t>& m, size_t n) {
        TSpeicher t;
        t.SchreibeDaten(m.data(), uint32_t(n));
        t.Zurueckspulen();
        std::string name;
        try
        {
            const auto zeilen = OnlineBestenlisten::Lies(t, name);
            EXPECT_TRUE(OnlineBestenlisten::IstGueltigerName(name));
            for (size_t i = 1; i < zeilen.size(); ++i)
                EXPECT_GE(zeilen[i - 1].punkte, zeilen[i].punkte);
        }
        catch (const Quarn_Ausnahme&)
        {
        }
    });
}

// HiscoreTest.cpp -- the blocking board operations against the local boards: the merged table, uploads that keep
// the best, time-outs on an injected clock, and waits on the main thread that keep pumping.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "OnlineBestenlisten.h"
#include "OnlineFreunde.h"
#include "Profil/Hiscore.h"
#include "ProfilUmgebung.h"

namespace
{
using namespace std::chrono_literals;

class HiscoreTest : public ::testing::Test
{
protected:
    void TearDown() override { Hiscore::GetUhr() = Hiscore::Uhr{}; }
    OnlineBestenlisten& Listen() { return *OnlineDienst::Bestenlisten(); }
    // Runs the operation on a worker while this (main) thread pumps, as the game's frames do.
    template <class F> auto ImHintergrund(F f)
    {
        auto aufgabe = std::async(std::launch::async, f);
        while (aufgabe.wait_for(1ms) != std::future_status::ready)
            OnlineDienst::RunCallbacks();
        return aufgabe.get();
    }
    // 60 other users with scores 6000, 5900, ...; the player's upload of 1150 puts him at rank 50.
    void FuelleBrett()
    {
        for (int i = 0; i < 60; ++i)
            Listen().SetzeEintrag("arcade_b", 1000 + i, "u" + std::to_string(i + 1), 6000 - 100 * i);
        ImHintergrund([] { Hiscore::LadePunkteHoch("arcade_b", 1150); });
    }
    static std::vector<int> Raenge(const std::vector<Hiscore::Entry>& t)
    {
        std::vector<int> r;
        for (const auto& e : t)
            r.push_back(e.rank);
        return r;
    }

    ProfilUmgebung umgebung;
};
}

TEST_F(HiscoreTest, ZwanzigZeilenMitNachbarnUndFreunden)
{
    FuelleBrett();
    // Friends at ranks 30 and 55 (users 1029 and 1053).
    OnlineDienst::Freunde()->SetzeFreund(1029, true);
    OnlineDienst::Freunde()->SetzeFreund(1053, true);
    const auto tabelle = ImHintergrund([] { return Hiscore::HoleBestenliste("arcade_b", 20); });
    // Rank 1, the seven around the player (46..52: four above, the player, two below), the friends, then the top
    // ranks until twenty rows: 2..11.
    EXPECT_EQ(Raenge(tabelle),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 30, 46, 47, 48, 49, 50, 51, 52, 55}));
    const auto ich = std::find_if(tabelle.begin(), tabelle.end(), [](const auto& e) { return e.rank == 50; });
    ASSERT_NE(ich, tabelle.end());
    EXPECT_EQ(ich->name, OnlineDienst::Freunde()->GetPersonaName());
    EXPECT_EQ(ich->score, 1150);
    EXPECT_EQ(tabelle.front().name, "u1");
    EXPECT_EQ(tabelle.front().score, 6000);
}

TEST_F(HiscoreTest, EineZeileUndNiedrigereUploads)
{
    FuelleBrett();
    EXPECT_EQ(Raenge(ImHintergrund([] { return Hiscore::HoleBestenliste("arcade_b", 1); })), std::vector<int>{1});
    ImHintergrund([] { Hiscore::LadePunkteHoch("arcade_b", 10); });
    const auto zeilen = Listen().GetZeilen("arcade_b");
    EXPECT_EQ(zeilen[49].benutzer, OnlineFreunde::EigeneId);
    EXPECT_EQ(zeilen[49].punkte, 1150);
    // Only the low 32 bits of a score reach the board, sign-extended back.
    ImHintergrund([] { Hiscore::LadePunkteHoch("arcade_b", (int64_t(1) << 32) + 7000); });
    const auto tabelle = ImHintergrund([] { return Hiscore::HoleBestenliste("arcade_b", 3); });
    ASSERT_FALSE(tabelle.empty());
    EXPECT_EQ(tabelle.front().score, 7000);
    EXPECT_TRUE(ImHintergrund([] { return Hiscore::HoleBestenliste("", 20); }).empty());
}

TEST_F(HiscoreTest, ZeitablaufAufEingesetzterUhr)
{
    std::atomic<int64_t> ms{0};
    Hiscore::GetUhr().jetzt = [&] {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load()));
    };
    Hiscore::GetUhr().schlafe = [&](std::chrono::milliseconds d) { ms += d.count(); };
    Listen().SetStoerung(OnlineBestenlisten::Stoerung::KeineAntwort);
    // Three requests, ten seconds each; on a worker it polls every 100 ms.
    EXPECT_TRUE(std::async(std::launch::async, [] { return Hiscore::HoleBestenliste("b", 20); }).get().empty());
    EXPECT_EQ(ms.load(), 30000);
    ms = 0;
    std::async(std::launch::async, [] { Hiscore::LadePunkteHoch("b", 5); }).get();
    EXPECT_EQ(ms.load(), 10000);
    // Failures end at once.
    for (auto s : {OnlineBestenlisten::Stoerung::NichtGefunden, OnlineBestenlisten::Stoerung::IoFehler})
    {
        Listen().SetStoerung(s);
        ms = 0;
        Hiscore::GetUhr().schlafe = [&](std::chrono::milliseconds d) {
            ms += d.count();
            std::this_thread::sleep_for(1ms);
        };
        EXPECT_TRUE(ImHintergrund([] { return Hiscore::HoleBestenliste("b", 20); }).empty());
        EXPECT_LT(ms.load(), 30000);
    }
}

TEST_F(HiscoreTest, WartenAufDemHauptThreadPumpt)
{
    FuelleBrett();
    // Called on the main thread itself the operations still get their results: the wait pumps.
    EXPECT_EQ(Hiscore::HoleBestenliste("arcade_b", 5).size(), 5u);
    // A task that needs the pump ends while the main thread waits for it.
    std::future<void> hoch = std::async(std::launch::async, [] { Hiscore::LadePunkteHoch("arcade_b", 99999); });
    Hiscore::WartePumpend(hoch);
    EXPECT_FALSE(hoch.valid());
    EXPECT_EQ(Listen().GetZeilen("arcade_b").front().punkte, 99999);
    // Without services every request ends at once.
    OnlineDienst::Shutdown();
    EXPECT_TRUE(Hiscore::HoleBestenliste("arcade_b", 5).empty());
}

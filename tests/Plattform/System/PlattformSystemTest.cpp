// PlattformSystemTest.cpp -- the thread's processor time: it stands still while the thread sleeps, as it does while
// a busy machine keeps the game waiting for a core, and runs while the thread computes; the process's memory.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include <thread>

#include "PlattformSystem.h"

namespace
{
constexpr int64_t Millisekunden = PlattformSystem::ZaehlerFrequenz / 1000;
}

TEST(PlattformSystem, RechenzeitStehtImSchlafUndLaeuftBeimRechnen)
{
    const int64_t vorSchlaf = PlattformSystem::Rechenzeit();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(PlattformSystem::Rechenzeit() - vorSchlaf, 50 * Millisekunden);

    // Computing until 50 ms of processor time have gone by ends, however long the machine makes it take.
    const int64_t start = PlattformSystem::Rechenzeit();
    const int64_t frist = PlattformSystem::Zaehlerstand() + 30'000 * Millisekunden;
    volatile uint64_t summe = 0;
    while (PlattformSystem::Rechenzeit() - start < 50 * Millisekunden && PlattformSystem::Zaehlerstand() < frist)
        for (int i = 0; i < 10000; ++i)
            summe = summe + uint64_t(i);
    EXPECT_GE(PlattformSystem::Rechenzeit() - start, 50 * Millisekunden);
}

// The process's memory as the level watch reads it: what a buffer touched page by page adds shows, and what goes
// back to the system goes.
TEST(PlattformSystem, SpeicherbelegungFolgtDemGehaltenenSpeicher)
{
    constexpr size_t Groesse = size_t(128) << 20;
    const std::optional<uint64_t> vorher = PlattformSystem::Speicherbelegung();
    ASSERT_TRUE(vorher.has_value());
    EXPECT_GT(*vorher, uint64_t(1) << 20);
    void* block = mmap(nullptr, Groesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, Groesse);
    const std::optional<uint64_t> mit = PlattformSystem::Speicherbelegung();
    ASSERT_TRUE(mit.has_value());
    EXPECT_GE(*mit, *vorher + Groesse * 9 / 10);
    munmap(block, Groesse);
    const std::optional<uint64_t> nachher = PlattformSystem::Speicherbelegung();
    ASSERT_TRUE(nachher.has_value());
    EXPECT_LE(*nachher, *mit - Groesse * 9 / 10);
}

// What the allocator keeps of freed blocks below one still in use goes back to the system when asked: the level
// watch reads the next level's base after it.
TEST(PlattformSystem, FreierSpeicherGehtZurueck)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks in its quarantine";
#else
    constexpr size_t Block = 64 << 10, Anzahl = 2048;
    std::vector<void*> bloecke;
    for (size_t i = 0; i < Anzahl; ++i)
    {
        bloecke.push_back(std::malloc(Block));
        ASSERT_NE(bloecke.back(), nullptr);
        std::memset(bloecke.back(), 1, Block);
    }
    const std::optional<uint64_t> gehalten = PlattformSystem::Speicherbelegung();
    // Holds the heap's top, so that freeing the blocks below it need not return them by itself.
    void* oben = std::malloc(64);
    ASSERT_NE(oben, nullptr);
    for (void* b : bloecke)
        std::free(b);
    PlattformSystem::GibFreienSpeicherZurueck();
    const std::optional<uint64_t> danach = PlattformSystem::Speicherbelegung();
    std::free(oben);
    ASSERT_TRUE(gehalten && danach);
    EXPECT_LE(*danach + Block * Anzahl * 8 / 10, *gehalten) << *gehalten / 1048576 << " MB -> " << *danach / 1048576;
#endif
}

// The start time is read from behind the name, which a program may choose freely: spaces and brackets in it do not
// shift the fields; a line cut short or without a number there gives nothing.
TEST(PlattformSystem, StartTakteHinterDemNamen)
{
    const std::string rest = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 ";
    struct Fall
    {
        std::string zeile;
        std::optional<uint64_t> takte;
    };
    const Fall faelle[] = {
        {"42 (tellwick)" + rest + "123456 789 0\n", 123456},
        {"42 (ein ) (name 1 2 3)" + rest + "77 1", 77},
        {"42 (x)" + rest + "18446744073709551615 1", UINT64_MAX},
        {"42 (x)" + rest + "18446744073709551616 1", std::nullopt},
        {"42 (x)" + rest, std::nullopt},
        {"42 (x)" + rest.substr(0, rest.size() - 4), std::nullopt},
        {"42 (x)" + rest + "-5 1", std::nullopt},
        {"42 tellwick S 1 2 3", std::nullopt},
        {"", std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PlattformSystem::StartTakte(f.zeile), f.takte) << f.zeile;

    // The running process: started before this test, and older by at least the time slept.
    const std::optional<int64_t> vorher = PlattformSystem::ProzessAlterMs();
    ASSERT_TRUE(vorher.has_value());
    EXPECT_GE(*vorher, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::optional<int64_t> nachher = PlattformSystem::ProzessAlterMs();
    ASSERT_TRUE(nachher.has_value());
    EXPECT_GE(*nachher - *vorher, 49);
}

// PlattformSystemTest.cpp -- the thread's processor time: it stands still while the thread sleeps, as it does while
// a busy machine keeps the game waiting for a core, and runs while the thread computes.
#include <gtest/gtest.h>

#include <chrono>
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

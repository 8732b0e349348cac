// BildTaktTest.cpp -- the frame deadline of a loop that asked for vsync: presents that return at once are
// held to the monitor's rate, presents that waited for the monitor are not held up.
#include <gtest/gtest.h>

#include "BildTakt.h"

namespace
{
using namespace std::chrono_literals;
using Uhr = BildTakt::Uhr;

// The frames a loop shows in a second when each present returns `arbeit` after the frame began.
int BilderInEinerSekunde(BildTakt& takt, Uhr::duration arbeit)
{
    Uhr::time_point t{};
    int bilder = 0;
    while (t < Uhr::time_point{} + 1s)
    {
        t += arbeit;
        t += takt.NachPraesentieren(t);
        ++bilder;
    }
    return bilder;
}
} // namespace

TEST(BildTakt, HaeltDieBildfrequenzEin)
{
    struct Fall
    {
        bool vsync;
        int frequenz;
        std::chrono::microseconds arbeit;
        int minimum, maximum;
    };
    const Fall faelle[] = {
        {true, 60, 4000us, 59, 61},   // a present that returns at once: held to 60 a second
        {true, 144, 500us, 143, 145}, // the monitor's own rate
        {true, 0, 1000us, 59, 61},    // rate unknown: 60
        {true, 60, 25000us, 40, 41},  // slower than the monitor: nothing added
        {false, 60, 4000us, 250, 251} // no vsync asked for: no limit
    };
    for (const Fall& f : faelle)
    {
        BildTakt takt;
        takt.Setze(f.vsync, f.frequenz);
        const int bilder = BilderInEinerSekunde(takt, f.arbeit);
        EXPECT_GE(bilder, f.minimum) << f.frequenz << " Hz, " << f.arbeit.count() << " us";
        EXPECT_LE(bilder, f.maximum) << f.frequenz << " Hz, " << f.arbeit.count() << " us";
    }
}

TEST(BildTakt, EinPraesentierenDasAufDenMonitorWartetWirdNichtAufgehalten)
{
    BildTakt takt;
    takt.Setze(true, 60);
    // A monitor slightly faster than its rounded rate, with jitter: the presents end on its blanks.
    Uhr::time_point t{};
    const std::chrono::microseconds schritte[] = {16600us, 16500us, 16800us, 16550us, 16640us, 16400us};
    EXPECT_EQ(takt.NachPraesentieren(t), Uhr::duration::zero());
    for (int runde = 0; runde < 50; ++runde)
        for (auto s : schritte)
        {
            t += s;
            EXPECT_EQ(takt.NachPraesentieren(t), Uhr::duration::zero()) << runde;
        }
}

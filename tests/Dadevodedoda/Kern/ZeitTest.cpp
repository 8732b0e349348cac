// ZeitTest.cpp -- clocks driven by a test counter: step, speed, cap, pause and timed callbacks.
#include <limits>

#include <gtest/gtest.h>

#include "Kern/Quarn_Zeit.h"

namespace
{
// Stands in for the hardware counter; time passes only when a test adds to it.
int64_t gZaehler = 0;
int64_t TestZaehler() { return gZaehler; }

// Converts seconds to ticks and cuts off the fraction. Results can therefore differ by a tick from
// a mean of two intervals, which is why many checks allow 1.0.
constexpr int64_t Sek(double s) { return int64_t(s * double(gZeitFrequenz)); }

// Replaces the global counter source for the length of a test. Tests that call Aktualisiere move
// time through Frames; those that call Weiter pass the step directly and do not depend on the
// counter.
class Uhr : public ::testing::Test
{
protected:
    // Read when the fixture is constructed, before SetUp replaces the source, so TearDown can put
    // the old one back.
    ZaehlerQuelle vorher = gZaehlerQuelle;
    void SetUp() override
    {
        // Starting well away from 0 makes the first frame of a new clock look very long, which the
        // cap tests rely on.
        gZaehler = Sek(100);
        gZaehlerQuelle = TestZaehler;
    }
    void TearDown() override { gZaehlerQuelle = vorher; }

    // Two frames of the given length, so the mean of the last two intervals is that length.
    static void Frames(Quarn_Zeit& uhr, double sekunden, int anzahl = 1)
    {
        for (int i = 0; i < anzahl; ++i)
        {
            // The counter has to move before the update; otherwise the frame would have no length.
            gZaehler += Sek(sekunden);
            uhr.Aktualisiere();
        }
    }
};

TEST_F(Uhr, NeueUhrSteht_bei_20ms)
{
    // No update has run yet, so these are the values the clock is built with.
    Quarn_Zeit uhr;
    EXPECT_EQ(uhr.jetzt.ticks, TZeit::AusSekunden(0.02f).ticks);
    EXPECT_EQ(uhr.letzterSchritt.ticks, TZeit::AusSekunden(0.02f).ticks);
}

TEST_F(Uhr, ErsterSchrittIstDieKappeDanachMittelZweierIntervalle)
{
    Quarn_Zeit uhr;
    uhr.SetMaxSchritt(TZeit::AusSekunden(0.1f));
    Frames(uhr, 0.01);
    EXPECT_EQ(uhr.letzterSchritt.ticks, TZeit::AusSekunden(0.1f).ticks); // measured from a reading of 0
    // The 0.01 counts from the counter reading at construction: (100.04 - 100) / 2 = 0.02. The
    // reading of 0 has dropped out of the mean by now.
    Frames(uhr, 0.03);
    EXPECT_NEAR(double(uhr.letzterSchritt.ticks), double(Sek(0.02)), 1.0); // (0.01 + 0.03) / 2
    Frames(uhr, 0.03);
    EXPECT_NEAR(double(uhr.letzterSchritt.ticks), double(Sek(0.03)), 1.0);
    // Two long frames bring the mean to 2.0, and the cap cuts it to 0.1.
    Frames(uhr, 2.0, 2);
    EXPECT_EQ(uhr.letzterSchritt.ticks, TZeit::AusSekunden(0.1f).ticks);
}

// The interval the frame rate is read from is the real one: neither the cap, the speed nor a pause shortens it.
TEST_F(Uhr, IntervallOhneKappeTempoUndPause)
{
    struct Fall
    {
        double tempo;
        bool pausiert;
    };
    for (const Fall fall : {Fall{1.0, false}, Fall{0.25, false}, Fall{3.0, false}, Fall{1.0, true}})
    {
        Quarn_Zeit uhr;
        uhr.SetMaxSchritt(TZeit::AusSekunden(0.1f));
        uhr.tempo = fall.tempo;
        uhr.pausiert = fall.pausiert;
        // Two frames are needed before the mean no longer includes the reading of 0; then it is
        // 0.3 whatever the speed or pause.
        Frames(uhr, 0.3, 2);
        EXPECT_NEAR(double(uhr.letztesIntervall.ticks), double(Sek(0.3)), 1.0) << fall.tempo << fall.pausiert;
        // An upper bound fits all cases: 0.3 x 0.25 stays below the cap, 0.3 x 3 is cut to it and
        // a paused step is 0.
        EXPECT_LE(uhr.letzterSchritt.ticks, TZeit::AusSekunden(0.1f).ticks);
        Frames(uhr, 0.01);
        EXPECT_NEAR(double(uhr.letztesIntervall.ticks), double(Sek(0.155)), 1.0); // (0.3 + 0.01) / 2
    }
}

TEST_F(Uhr, TempoVorDerKappeUndPause)
{
    Quarn_Zeit uhr;
    uhr.SetMaxSchritt(TZeit::AusSekunden(0.1f));
    Frames(uhr, 0.04, 3);
    uhr.tempo = 0.5;
    Frames(uhr, 0.04);
    EXPECT_NEAR(double(uhr.letzterSchritt.ticks), double(Sek(0.02)), 1.0);
    // Speed is applied before the cap: 0.3 x 0.5 = 0.15, cut to 0.1. Capping first would give 0.1
    // x 0.5 = 0.05.
    Frames(uhr, 0.3, 2);
    EXPECT_EQ(uhr.letzterSchritt.ticks, TZeit::AusSekunden(0.1f).ticks); // 0.15 capped

    bool gelaufen = false;
    // A delay of 0 does not run the callback here; it waits for the next step that moves the
    // clock, and a paused clock makes none.
    uhr.StarteTimer(TZeit(), [&] { gelaufen = true; });
    uhr.pausiert = true;
    // This local hides the fixture's member of the same name; TearDown still uses the member.
    const TZeit vorher = uhr.jetzt;
    Frames(uhr, 0.04, 3);
    EXPECT_EQ(uhr.jetzt, vorher);
    EXPECT_EQ(uhr.letzterSchritt.ticks, 0);
    EXPECT_FALSE(gelaufen);
    uhr.pausiert = false;
    Frames(uhr, 0.04);
    EXPECT_TRUE(gelaufen);
}

TEST_F(Uhr, TempoAusserhalbDesBereichs)
{
    // Speeds come from scripts. A clock never runs backwards; a step past the tick range saturates and
    // the cap still applies to it.
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t kappe = TZeit::AusSekunden(0.1f).ticks;
    struct Fall
    {
        double tempo;
        bool mitKappe;
        int64_t schritt;
    };
    // NaN and negative speeds give a step of 0, and speeds too large for the tick range give its
    // maximum or the cap. The smallest positive double leaves less than one tick, which becomes 0.
    const Fall faelle[] = {
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
        {inf, false, max},
        {inf, true, kappe},
        {-inf, false, 0},
        {1e300, false, max},
        {1e300, true, kappe},
        {-1e300, false, 0},
        {-2.0, false, 0},
        {std::numeric_limits<double>::denorm_min(), false, 0},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(testing::Message() << "tempo " << f.tempo << (f.mitKappe ? " mit Kappe" : ""));
        Quarn_Zeit uhr;
        // Without this call a new clock has no cap, so the full maximum can come through.
        if (f.mitKappe)
            uhr.SetMaxSchritt(TZeit(kappe));
        // Ordinary frames first, so the clock has a normal time and mean interval before the speed
        // changes.
        Frames(uhr, 0.04, 3);
        const TZeit vorher = uhr.jetzt;
        uhr.tempo = f.tempo;
        Frames(uhr, 0.04, 2);
        EXPECT_EQ(uhr.letzterSchritt.ticks, f.schritt);
        EXPECT_GE(uhr.jetzt, vorher);
        if (f.schritt == max)
        {
            EXPECT_EQ(uhr.jetzt.ticks, max); // saturated, not wrapped
        }
    }
}

TEST_F(Uhr, TimerMitGesaettigterVerzoegerung)
{
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    struct Fall
    {
        TZeit verzoegerung;
        bool laeuft;
    };
    // The due time is the current time plus the delay, saturated. The first three end up at the
    // top of the range and stay pending after 1000 seconds; the last two lie in the past and run
    // on the first step.
    const Fall faelle[] = {
        {TZeit(max), false},
        {TZeit::AusSekunden(std::numeric_limits<float>::infinity()), false},
        {TZeit::AusSekunden(1e30f), false},
        {TZeit(min), true},
        {TZeit::AusSekunden(-std::numeric_limits<float>::infinity()), true},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.verzoegerung.ticks);
        Quarn_Zeit uhr;
        bool gelaufen = false;
        uhr.StarteTimer(f.verzoegerung, [&] { gelaufen = true; });
        uhr.Weiter(TZeit::AusSekunden(1000.0f));
        EXPECT_EQ(gelaufen, f.laeuft);
        // A timer that has run is removed, so the count shows the same result as the flag.
        EXPECT_EQ(uhr.AnzahlTimer(), f.laeuft ? 0u : 1u);
    }
    // At the end of the range the clock stays there and a pending "never" timer stays pending.
    Quarn_Zeit uhr;
    bool gelaufen = false;
    uhr.StarteTimer(TZeit(max), [&] { gelaufen = true; });
    uhr.Weiter(TZeit(max));
    // The first step already reaches the maximum; the second must neither wrap nor fire the timer
    // due exactly there.
    uhr.Weiter(TZeit(max));
    EXPECT_EQ(uhr.jetzt.ticks, max);
    EXPECT_FALSE(gelaufen);
}

TEST_F(Uhr, MaxSchrittNegativHebtDieKappeAuf)
{
    Quarn_Zeit uhr;
    uhr.SetMaxSchritt(TZeit::AusSekunden(0.1f));
    // A negative value removes the cap set just before instead of acting as a limit of zero.
    uhr.SetMaxSchritt(TZeit(-5));
    Frames(uhr, 2.0, 3);
    EXPECT_NEAR(double(uhr.letzterSchritt.ticks), double(Sek(2.0)), 1.0);
}

TEST_F(Uhr, TimerLaufenInStartfolgeUndNichtImSelbenSchritt)
{
    Quarn_Zeit uhr;
    std::vector<int> folge;
    // Both short timers are due within the 0.1 step. They run in the order they were started, not
    // by due time, so the list is 2, 1; the one at 0.5 stays.
    uhr.StarteTimer(TZeit::AusSekunden(0.05f), [&] { folge.push_back(2); });
    uhr.StarteTimer(TZeit::AusSekunden(0.01f), [&] { folge.push_back(1); });
    uhr.StarteTimer(TZeit::AusSekunden(0.5f), [&] { folge.push_back(3); });
    uhr.Weiter(TZeit::AusSekunden(0.1f));
    EXPECT_EQ(folge, (std::vector<int>{2, 1}));
    EXPECT_EQ(uhr.AnzahlTimer(), 1u);

    // Delay 0 started inside a callback: due at "now", so not in this walk.
    bool nachfolger = false;
    uhr.StarteTimer(TZeit(), [&] { uhr.StarteTimer(TZeit(), [&] { nachfolger = true; }); });
    uhr.Weiter(TZeit(1));
    EXPECT_FALSE(nachfolger);
    uhr.Weiter(TZeit(1));
    EXPECT_TRUE(nachfolger);
}

TEST_F(Uhr, RueckrufDerVieleTimerStartetBleibtGueltig)
{
    // The callback grows the vector it was stored in; its own captured state must survive that.
    Quarn_Zeit uhr;
    int gestartet = 0;
    // 64 characters exceed the usual small-string buffer, so the captured copy owns heap memory.
    // Its size is read after the loop has added 1000 timers, when a callback left in the old
    // storage would be gone.
    std::string kennung(64, 'k');
    uhr.StarteTimer(TZeit(), [&, kennung] {
        for (int i = 0; i < 1000; ++i)
            uhr.StarteTimer(TZeit::AusSekunden(10.0f), [] {});
        gestartet = int(kennung.size());
    });
    uhr.Weiter(TZeit(1));
    EXPECT_EQ(gestartet, 64);
    EXPECT_EQ(uhr.AnzahlTimer(), 1000u);
}

TEST_F(Uhr, StoppenWaehrendDesLaufs)
{
    Quarn_Zeit uhr;
    std::vector<int> folge;
    // The ids are known only after StarteTimer returns. The callback captures both by reference
    // and so sees the final values when it runs.
    int spaeter = -1, selbst = -1;
    selbst = uhr.StarteTimer(TZeit(), [&] {
        folge.push_back(1);
        // The later timer is due in the same walk and must be skipped. Stopping the running timer
        // itself must not disturb the walk either: the third one still runs.
        uhr.StoppeTimer(spaeter);
        uhr.StoppeTimer(selbst);
    });
    spaeter = uhr.StarteTimer(TZeit(), [&] { folge.push_back(2); });
    uhr.StarteTimer(TZeit(), [&] { folge.push_back(3); });
    uhr.Weiter(TZeit(1));
    EXPECT_EQ(folge, (std::vector<int>{1, 3}));
    EXPECT_EQ(uhr.AnzahlTimer(), 0u);

    const int weg = uhr.StarteTimer(TZeit(), [&] { folge.push_back(4); });
    uhr.StoppeTimer(weg);
    // Stopping an id that belongs to no timer has no effect.
    uhr.StoppeTimer(12345);
    uhr.Weiter(TZeit(1));
    EXPECT_EQ(folge.size(), 2u);
}

TEST_F(Uhr, SpielzeitZuruecksetzen)
{
    gSpielZeit.pausiert = true;
    gSpielZeit.tempo = 3;
    gSpielZeit.StarteTimer(TZeit(), [] {});
    SetzeSpielzeitZurueck();
    // The reset clock stands at 0, unlike a newly built one, which starts at 20 ms.
    EXPECT_EQ(gSpielZeit.jetzt.ticks, 0);
    EXPECT_FALSE(gSpielZeit.pausiert);
    EXPECT_EQ(gSpielZeit.tempo, 1.0);
    EXPECT_EQ(gSpielZeit.AnzahlTimer(), 0u);
}

TEST(TZeit, UmrechnungUndVorzeichen)
{
    // One second is 10,000,000 ticks; 1.5 and 0.25 are exact in float, so the results can be
    // compared exactly.
    EXPECT_EQ(TZeit::AusSekunden(1.5f).ticks, 15'000'000);
    EXPECT_EQ(TZeit::AusSekunden(-0.25f).ticks, -2'500'000);
    EXPECT_FLOAT_EQ(TZeit(5'000'000).Sekunden(), 0.5f);
    EXPECT_LT(TZeit(-1), TZeit());
    EXPECT_GT(TZeit(1) + TZeit(2), TZeit(2));
    // Durations read from files: NaN and values past the tick range must not overflow the conversion.
    EXPECT_EQ(TZeit::AusSekunden(std::numeric_limits<float>::quiet_NaN()).ticks, 0);
    EXPECT_EQ(TZeit::AusSekunden(1e30f).ticks, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TZeit::AusSekunden(-std::numeric_limits<float>::infinity()).ticks, std::numeric_limits<int64_t>::min());
    // Sums and differences saturate at the ends of the range.
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    EXPECT_EQ((TZeit(5) + TZeit(max)).ticks, max);
    EXPECT_EQ((TZeit(-5) + TZeit(min)).ticks, min);
    EXPECT_EQ((TZeit(-5) - TZeit(max)).ticks, min);
    // The minimum has no positive counterpart in int64_t, so subtraction cannot simply negate it
    // and add.
    EXPECT_EQ((TZeit(5) - TZeit(min)).ticks, max);
    // Saturation applies only outside the range: the two extremes add up to exactly -1.
    EXPECT_EQ((TZeit(max) + TZeit(min)).ticks, -1);
}
}

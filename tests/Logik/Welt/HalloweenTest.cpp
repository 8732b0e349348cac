// HalloweenTest.cpp -- the seasonal event: date window, option, timers, light factor, pumpkin spawns and head offsets.
#include <gtest/gtest.h>

#include <ctime>

#include "GrafikTestHilfe.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Zufall.h"
#include "Profil/ProfilOptionen.h"
#include "ProfilUmgebung.h"
#include "Welt/Halloween.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
// Builds a local calendar time. The tm fields count years from 1900 and months from 0, so October
// 2026 becomes 126 and 9. With tm_isdst at -1, mktime itself works out whether daylight saving
// applies, which keeps the hour right on both sides of the autumn change.
std::time_t Lokal(int jahr, int monat, int tag, int stunde, int minute)
{
    std::tm t{};
    t.tm_year = jahr - 1900;
    t.tm_mon = monat - 1;
    t.tm_mday = tag;
    t.tm_hour = stunde;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Fixture for the event's rules. The event's state is global, so it is reset around each test, and
// its date source is replaced by a fixed one that starts at noon on 31 October. Tests set the
// timers directly and step them with HalloweenBewege.
class HalloweenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gHalloween = HalloweenZustand{};
        // No graphics manager here: nothing to prepare.
        gHalloween.kuerbisKoepfeBereit = true;
        Datum(Lokal(2026, 10, 31, 12, 0));
        SetzeZufallsZustand(1);
        aktuelleWelt = &welt;
    }
    // Resetting the state also drops the installed callbacks, which may refer to locals of the
    // finished test, and the global world pointer is cleared before the member it points to is
    // destroyed.
    void TearDown() override
    {
        aktuelleWelt = nullptr;
        gHalloween = HalloweenZustand{};
    }
    // Sets the date and moves the engine clock on, so the cached answer is computed again.
    void Datum(std::time_t t)
    {
        gHalloween.systemZeit = [t] { return t; };
        gGlobaleZeit.Weiter(TZeit(1));
    }
    // Above 0 this timer is the wait for the next laughter; from 0 down to -10 s the laughter is
    // running.
    void SetzeLachZeit(float s) { gHalloween.lachZeit = TZeit::AusSekunden(s); }

    Welt welt;
};

// The window runs from 29 October 00:00 up to, but not including, 10 November 00:00. The cases
// take the last minute and the first minute on each side of both limits.
TEST_F(HalloweenTest, DatumsFenster)
{
    struct Fall
    {
        int monat, tag, stunde, minute;
        bool an;
    };
    const Fall faelle[] = {
        {10, 28, 23, 59, false}, {10, 29, 0, 0, true},  {10, 31, 12, 0, true}, {11, 1, 0, 0, true},
        {11, 9, 23, 59, true},   {11, 10, 0, 0, false}, {6, 15, 12, 0, false}, {12, 31, 23, 59, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(IstHalloweenZeit(Lokal(2026, f.monat, f.tag, f.stunde, f.minute)), f.an)
            << f.monat << "-" << f.tag << " " << f.stunde << ":" << f.minute;
}

TEST_F(HalloweenTest, EinmalJeUhrzeitBerechnetUndAbschaltbar)
{
    EXPECT_TRUE(IstHalloween());
    // Within one engine-clock time the cached answer holds.
    gHalloween.systemZeit = [] { return Lokal(2026, 6, 1, 0, 0); };
    // The date source already says June, but the clock has not moved, so the answer from October
    // stands until the tick below.
    EXPECT_TRUE(IstHalloween());
    gGlobaleZeit.Weiter(TZeit(1));
    EXPECT_FALSE(IstHalloween());

    ProfilUmgebung u;
    u.StarteVerwaltung();
    Datum(Lokal(2026, 10, 30, 0, 0));
    // Shows that the event is on with the profile loaded, so the later false comes from the option
    // and not from the date.
    EXPECT_TRUE(IstHalloween());
    SetKonfigHalloween(1); // the options page's choice 1 switches it off
    // Without this tick the cached true would hide the changed option.
    gGlobaleZeit.Weiter(TZeit(1));
    EXPECT_FALSE(IstHalloween());
    // In the middle of the laughter the light would be at 0 if the event were on; switched off, it
    // stays at 1 and the timer does not run.
    SetzeLachZeit(-5.0f);
    EXPECT_EQ(HalloweenLichtFaktor(), 1.0f);
    HalloweenBewege(TZeit::AusSekunden(1.0f));
    EXPECT_EQ(gHalloween.lachZeit, TZeit::AusSekunden(-5.0f));
}

// The light drops by 3 per second from the start of the laughter, stays dark, and returns at the
// same rate before the end. At -0.1 s that gives 1 - 0.3 = 0.7, and -9.9 s mirrors it with 0.1 s
// left. At 0 and -10 s exactly the light is full.
TEST_F(HalloweenTest, LichtFaktorWaehrendDesGelaechters)
{
    struct Fall
    {
        float t, faktor;
    };
    for (const Fall& f : {Fall{-0.1f, 0.7f}, Fall{-5.0f, 0.0f}, Fall{-9.9f, 0.7f}, Fall{-1.0f / 6.0f, 0.5f},
                          Fall{0.0f, 1.0f}, Fall{12.0f, 1.0f}, Fall{-10.0f, 1.0f}})
    {
        SetzeLachZeit(f.t);
        EXPECT_NEAR(HalloweenLichtFaktor(), f.faktor, 1e-4f) << f.t;
    }
}

// The waits are random, so only their ranges are checked. The pumpkin timer starts with at least
// 10 s and is stepped by just 2 s in season, so it cannot run out here.
TEST_F(HalloweenTest, ZeitgeberLaufenNurImEvent)
{
    HalloweenStarte(false);
    EXPECT_GE(gHalloween.lachZeit, TZeit::AusSekunden(10.0f));
    EXPECT_LE(gHalloween.lachZeit, TZeit::AusSekunden(200.0f));
    // So long a wait that no pumpkin comes due in a campaign session.
    EXPECT_EQ(gHalloween.kuerbisZeit, TZeit::AusSekunden(1e8f)); // the campaign
    HalloweenStarte(true);
    EXPECT_GE(gHalloween.kuerbisZeit, TZeit::AusSekunden(10.0f));
    EXPECT_LE(gHalloween.kuerbisZeit, TZeit::AusSekunden(100.0f));

    SetzeLachZeit(0.5f);
    HalloweenBewege(TZeit::AusSekunden(1.0f));
    // Passing 0 does not rearm the timer; it keeps counting down through the laughter. The
    // expected value is a difference of two times, so it is rounded to ticks as the timer is.
    EXPECT_EQ(gHalloween.lachZeit, TZeit::AusSekunden(0.5f) - TZeit::AusSekunden(1.0f));
    // A paused world steps by 0: nothing moves.
    const TZeit k = gHalloween.kuerbisZeit;
    HalloweenBewege(TZeit(0));
    EXPECT_EQ(gHalloween.kuerbisZeit, k);
    // Past -10 s the next wait is armed: 60 to 300 s.
    SetzeLachZeit(-9.5f);
    HalloweenBewege(TZeit::AusSekunden(1.0f));
    EXPECT_GE(gHalloween.lachZeit, TZeit::AusSekunden(60.0f));
    EXPECT_LE(gHalloween.lachZeit, TZeit::AusSekunden(300.0f));

    // The first day after the window: both timers must stand still.
    Datum(Lokal(2026, 11, 10, 0, 0));
    const TZeit vorher = gHalloween.kuerbisZeit;
    SetzeLachZeit(3.0f);
    HalloweenBewege(TZeit::AusSekunden(1.0f));
    EXPECT_EQ(gHalloween.lachZeit, TZeit::AusSekunden(3.0f));
    EXPECT_EQ(gHalloween.kuerbisZeit, vorher);
}

TEST_F(HalloweenTest, KuerbisseNurAufFreiemBoden)
{
    std::vector<BasisObjekt*> kuerbisse;
    gHalloween.erzeugeKuerbis = [&](Welt& w) {
        kuerbisse.push_back(new ProtokollObjekt(&w, nullptr, "kuerbis"));
        return kuerbisse.back();
    };
    HalloweenStarte(true);
    // Set after HalloweenStarte, which would overwrite it. A timer below 0 is due, so even a step
    // of 0 tries to place a pumpkin.
    gHalloween.kuerbisZeit = TZeit(-1);

    // A map without cells, then one without ground, then one walled in: no place is free.
    HalloweenBewege(TZeit(0));
    welt.karte.SetGroesse(20, 20);
    HalloweenBewege(TZeit(0));
    for (Zelle& z : welt.karte.zellen)
    {
        z.tile[2] = 1;
        z.tile[6] = 3;
    }
    HalloweenBewege(TZeit(0));
    EXPECT_TRUE(kuerbisse.empty());
    // A failed search leaves the timer expired, so the next update tries again; only a placed
    // pumpkin arms a new wait.
    EXPECT_LT(gHalloween.kuerbisZeit.ticks, 0);

    for (Zelle& z : welt.karte.zellen)
        z.tile[6] = 0;
    HalloweenBewege(TZeit(0));
    ASSERT_EQ(kuerbisse.size(), 1u);
    const TVektor p = kuerbisse[0]->GetPosition();
    // On the 20 x 20 map a pumpkin keeps at least 2 from each edge.
    EXPECT_TRUE(p.x >= 2 && p.x <= 18 && p.y >= 2 && p.y <= 18) << p.x << ", " << p.y;
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_GE(gHalloween.kuerbisZeit, TZeit::AusSekunden(10.0f));

    // Outside the season no pumpkin comes, however long the timer has run out.
    Datum(Lokal(2026, 1, 10, 0, 0));
    gHalloween.kuerbisZeit = TZeit(-1);
    HalloweenBewege(TZeit::AusSekunden(1.0f));
    EXPECT_EQ(kuerbisse.size(), 1u);
}
}

namespace
{
// Relief pictures with known highest points for the pumpkin heads.
class KuerbisKopfTest : public GrafikTest
{
protected:
    void SetUp() override
    {
        GrafikTest::SetUp();
        // Unlike in the fixture above, kuerbisKoepfeBereit is not set by hand, so the preparation
        // really runs.
        gHalloween = HalloweenZustand{};
        // Three 8 x 8 frames in row 8 of "teile_rl.png": one highest pixel at (5, 2); nothing solid; two equal
        // highest pixels at (1, 1) and (6, 1).
        Quarn_Bild bild(32, 32, PXFMT_A8R8G8B8, 1);
        for (uint32_t y = 0; y < 32; ++y)
            for (uint32_t x = 0; x < 32; ++x)
            {
                // The first frame's columns get a low opaque red, so its peak has to be found
                // among other solid pixels rather than being the only one.
                uint32_t p = x < 8 ? 0xFF100000u : 0u;
                // Picture coordinates: the frames begin at y = 8, so (5, 10) is (5, 2) in the
                // first frame, and (17, 9) and (22, 9) are (1, 1) and (6, 1) in the third.
                if ((x == 5 && y == 10) || (x == 17 && y == 9) || (x == 22 && y == 9))
                    p = 0xFFFF0000u;
                if (x == 21 && y == 9)
                    p = 0x80FF0000u; // bright but half transparent
                // The pitch counts bytes, so the row is found before the cast to 32-bit pixels.
                reinterpret_cast<uint32_t*>(bild.pixel + size_t(y) * bild.pitch)[x] = p;
            }
        bild.SpeicherePNG(ordner.pfad / "teile_rl.png");
    }
    void TearDown() override
    {
        gHalloween = HalloweenZustand{};
        gGrafikVerwaltung = nullptr;
        GrafikTest::TearDown();
    }
};

// The frames are cut from teile.png, while their highest points come from the same rectangles in
// teile_rl.png.
TEST_F(KuerbisKopfTest, KopfAufDemHoechstenPunktJedesFrames)
{
    ASSERT_EQ(LadeXml(R"(<grafiken>
      <objekt name="zombie"><sequenz name="geh">
        <bild quelle="teile.png" x="0" y="8" br="8" ho="8"/><bild quelle="teile.png" x="8" y="8" br="8" ho="8"/>
      </sequenz></objekt>
      <objekt name="zombie2"><sequenz name="steh"><bild quelle="teile.png" x="16" y="8" br="8" ho="8"/></sequenz></objekt>
      <objekt name="kuerbkopf"><sequenz name="anim"><bild quelle="teile.png" x="0" y="0" br="4" ho="4"/></sequenz></objekt>
    </grafiken>)"),
              "");
    const AnimSequenz* geh = grafik->GetObjektDef("zombie")->FindeSequenz("geh");
    const AnimSequenz* steh = grafik->GetObjektDef("zombie2")->FindeSequenz("steh");
    ASSERT_TRUE(geh && steh);
    BereiteKuerbiskoepfeVor();
    EXPECT_TRUE(gHalloween.kuerbisKoepfeBereit);
    EXPECT_EQ(gHalloween.kuerbisKopfAnim.sequenz, grafik->GetObjektDef("kuerbkopf")->FindeSequenz("anim"));
    EXPECT_EQ(gHalloween.kuerbisKopfAnim.modus, uint32_t(AnimZustand::SCHLEIFE));
    // Sized by the colour atlas's slots, as the ids are.
    EXPECT_EQ(gHalloween.kopfVersatz.size(), size_t(grafik->farbAtlas->grafiken.GetKapazitaet()));
    const int32_t a = geh->frames[0].grafik, b = geh->frames[1].grafik, c = steh->frames[0].grafik;
    // Stops the test before an id outside the table is used as an index.
    ASSERT_LT(size_t(std::max({a, b, c})), gHalloween.kopfVersatz.size());
    // An offset is the peak minus the frame's centre (4, 4), at 64 pixels to a unit: (5, 2) gives
    // (1, -2) / 64. A frame without solid pixels keeps a zero offset.
    EXPECT_EQ(gHalloween.kopfVersatz[size_t(a)], TVektor(1.0f / 64, -2.0f / 64, 0));
    EXPECT_EQ(gHalloween.kopfVersatz[size_t(b)], TVektor(0, 0, 0));
    // The peak at (1, 1) gives (-3, -3) / 64; the equal one at (6, 1) would have given (2, -3) /
    // 64.
    EXPECT_EQ(gHalloween.kopfVersatz[size_t(c)], TVektor(-3.0f / 64, -3.0f / 64, 0)); // the first maximum
}
}

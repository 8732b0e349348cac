// Boss1Test.cpp -- the first boss: wakes walking, aims its salvo more finely the farther the player is, leaps onto
// the jump spot nearest the player hurting what it passes, cowers from light and blows flares away; its record; a
// fight to the death.
#include <gtest/gtest.h>

#include <set>

#include "Bosse/Boss1Objekt.h"
#include "BosseTestHilfe.h"
#include "Geschosse/FeuerballSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Objekte/FeindlicheRecords.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace bossetest;

namespace
{
// Gives the boss round-number values so that the tests can work out damage, salvo length and
// timing by hand. Tests fetch the boss through Boss() and a target through Spieler(), then step
// the arena or set zustand directly to reach the phase they need.
class Boss1Test : public Arena
{
protected:
    void SetUp() override
    {
        Arena::SetUp();
        ObjektDef& d = KreaturDef("boss_lvl1",
                                  {"stehen", "laufen", "schuss", "sprung", "angst", "sterben", "aufstehen", "schmerz"});
        d.SetFloat("gesundheit", 300.0f);
        d.SetFloat("kollRadius", 0.8f);
        d.SetFloat("rotTempo", 3.0f);
        d.SetFloat("laufTempo", 20.0f);
        d.SetZeit("salveDauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("schussAbstand", TZeit::AusSekunden(0.2f));
        d.SetFloat("schussFlugTempo", 6.0f);
        d.SetFloat("sprungTempo", 8.0f);
        // Equal minimum and maximum leave no spread, so each leap hit can be checked as exactly 5.
        d.SetFloat("sprungMinSchaden", 5.0f);
        d.SetFloat("sprungMaxSchaden", 5.0f);
        d.SetZeit("aufkommDauer", TZeit::AusSekunden(0.5f));
        d.SetFloat("aufkommSchaden", 10.0f);
        d.SetFloat("aufkommRadius", 2.0f);
        d.SetZeit("angstDauer", TZeit::AusSekunden(1.0f));
        KreaturDef("feuerball", {"anim"});
    }
    void TearDown() override
    {
        // The slot still holds the pointer stored by Spieler(), so it is emptied before the base
        // fixture takes the arena down.
        w.welt.spieler[0] = nullptr;
        Arena::TearDown();
    }
    Boss1Objekt* Boss(const TVektor& p = TVektor(16, 35, 0))
    {
        // The cast is unchecked: the factory has to know this class name and build exactly this
        // type. The boss is returned before any SetAggressiv call, so it is still dormant.
        auto* b = static_cast<Boss1Objekt*>(ObjekteHelfer::ErstelleObjekt("Boss1Objekt", &w.welt));
        b->SetPosition(p);
        return b;
    }
    TestKreatur* Spieler(const TVektor& p)
    {
        TestKreatur* s = Schuetze(p);
        // Far more health than salvos and leaps can take in these tests, so the target outlives
        // even the long fight.
        s->Gesundheit = s->MaxGesundheit = 100000.0f;
        w.welt.spieler[0] = s;
        return s;
    }
};

// Damage is refused before waking and after death with the same reaction. In between, a hit along
// the facing direction counts as one from behind.
TEST_F(Boss1Test, DormantItTakesNoDamageWokenItWalksAtOnceHitsFromBehindCountDouble)
{
    Boss1Objekt* b = Boss();
    EXPECT_EQ(b->NimmSchaden(nullptr, b->GetPosition(), 10.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    b->SetAggressiv(3);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(b->zustand, Boss1Objekt::LAUFEN);
    // The first walking target lies near the start at (16, 35): x from 3 below to 2.5 above, y
    // within 2.5 either way.
    EXPECT_GE(b->ziel.x, 13.0f);
    EXPECT_LE(b->ziel.x, 18.5f);
    EXPECT_GE(b->ziel.y, 32.5f);
    EXPECT_LE(b->ziel.y, 37.5f);
    // The boss turns while it walks, so its angle is reset to 0 right before each hit; otherwise
    // front and back would depend on the walk.
    b->SetWinkel(0.0f);
    Lauf(0.5f);
    b->SetWinkel(0.0f);
    b->NimmSchaden(nullptr, b->GetPosition(), 10.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    // The shot flies along +x, the way the boss faces, so it strikes the back: 300 - 2 * 10 = 280.
    EXPECT_EQ(b->GetGesundheit(), 280.0f);
    EXPECT_EQ(Effekte("schmBlut"), 2);
    Lauf(0.5f);
    b->SetWinkel(0.0f);
    b->NimmSchaden(nullptr, b->GetPosition(), 10.0f, TVektor(-1, 0, 0), Schaden_Schuss, true);
    // This shot flies against the facing direction and counts once: 280 - 10 = 270. The expected
    // blood count likewise rises by one, where the hit from behind brought two.
    EXPECT_EQ(b->GetGesundheit(), 270.0f);
    EXPECT_EQ(Effekte("schmBlut"), 3);
    b->NimmSchaden(nullptr, b->GetPosition(), 1000.0f, TVektor(-1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(b->zustand, Boss1Objekt::TOT);
    EXPECT_EQ(b->NimmSchaden(nullptr, b->GetPosition(), 10.0f, TVektor(-1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    // Waking a dead boss must not revive it, and the refused hit above must not report a second
    // death.
    b->SetAggressiv(0);
    EXPECT_EQ(b->zustand, Boss1Objekt::TOT);
    EXPECT_EQ(tode.size(), 1u);
}

TEST_F(Boss1Test, ItFiresItsSalvoOnlyWhenAimedWithinHalfARadianOverTheDistance)
{
    Boss1Objekt* b = Boss();
    Spieler(TVektor(26, 35, 0));
    b->SetAggressiv(0);
    b->zustand = Boss1Objekt::ZIELEN;
    b->ziel = b->GetPosition();
    // The player lies along +x, at angle 0, so the boss has 1 radian to turn. At 3 radians per
    // second that takes about a third of a second.
    b->SetWinkel(1.0f);
    ASSERT_TRUE(LaufBis(3.0f, [&] { return b->zustand == Boss1Objekt::SALVE; }));
    // At distance 10 the tolerance is 0.05 rad; the last turn step may cross into it by at most one frame's turn.
    EXPECT_LT(std::fabs(b->GetWinkel()), 0.05f + 3.0f / 60.0f);
    // A ball stays in flight over many frames; the set of registration numbers counts it once.
    std::set<uint64_t> baelle;
    ASSERT_TRUE(LaufBis(2.0f, [&] {
        for (FeuerballSchussObjekt* f : Alle<FeuerballSchussObjekt>())
            baelle.insert(w.welt.GetRegistrierNummer(f->GetId()));
        return b->zustand != Boss1Objekt::SALVE;
    }));
    EXPECT_EQ(b->zustand, Boss1Objekt::WACH);
    // A salvo of 1 second with 0.2 seconds between shots gives 5 balls, or 6 when both the first
    // and the last moment fire.
    EXPECT_GE(baelle.size(), 5u);
    EXPECT_LE(baelle.size(), 6u);
}

TEST_F(Boss1Test, ItLeapsOntoTheSpotNearestThePlayerHurtingItOnTheWayAndLandsWithAnExplosion)
{
    Boss1Objekt* b = Boss(TVektor(16, 35, 0));
    TestKreatur* spieler = Spieler(TVektor(20, 35, 0));
    for (int n : {2, 5})
    {
        auto* punkt = new BasisObjekt(&w.welt);
        punkt->SetEigename("bosssprung" + std::to_string(n));
        // With the player at x = 20 the spots are 4 and 10 away, so 24 must win. Seen from the
        // boss's start at 16 the other spot is nearer (6 against 8), which tells the two rules
        // apart.
        punkt->SetPosition(n == 2 ? TVektor(24, 35, 0) : TVektor(10, 35, 0));
    }
    b->SetAggressiv(0);
    // Walks and aims until one of its arrivals leaps (one in four).
    ASSERT_TRUE(LaufBis(120.0f, [&] {
        if (b->zustand == Boss1Objekt::ZIELEN || b->zustand == Boss1Objekt::SALVE)
        {
            // A walk whose target is the boss's own position has already arrived, so the next
            // choice comes at once instead of after a full aim and salvo.
            b->zustand = Boss1Objekt::LAUFEN;
            b->ziel = b->GetPosition();
        }
        return b->zustand == Boss1Objekt::SPRUNG;
    }));
    EXPECT_EQ(b->ziel, TVektor(24, 35, 0));
    // The player stands in the way and does not block it.
    spieler->SetFlags(spieler->GetFlags() & ~uint32_t(Objekt_KollidiertMitWesen));
    // Halfway along the path the leap must pass through the player. From about x = 16 that is some
    // 4 short of the spot, outside the landing radius of 2, so the landing's 10 damage does not
    // mix with the hits of 5.
    spieler->SetPosition((b->GetPosition() + b->ziel) * 0.5f);
    // Hits taken before the leap, such as fireballs, are left out of the count.
    const size_t vorher = spieler->schaeden.size();
    ASSERT_TRUE(LaufBis(5.0f, [&] { return b->zustand == Boss1Objekt::LANDUNG; }));
    const size_t treffer = spieler->schaeden.size() - vorher;
    EXPECT_GE(treffer, 3u);
    for (size_t i = vorher; i < spieler->schaeden.size(); ++i)
    {
        EXPECT_EQ(spieler->schaeden[i].art, Schaden_Explosion);
        EXPECT_EQ(spieler->schaeden[i].menge, 5.0f);
    }
    // The per-frame braking makes it land a little short of the spot.
    EXPECT_NEAR(b->GetPosition().x, 24.0f, 1.0f);
    ASSERT_TRUE(LaufBis(1.0f, [&] { return b->zustand == Boss1Objekt::ZIELEN; }));
}

TEST_F(Boss1Test, FearMakesItCowerThenItsShockWaveBlowsAwayNearFlaresOnly)
{
    // The flares update before the boss, so what its shock wave gives them can be read after the frame.
    auto* nah = new LichtGranateObjekt(&w.welt);
    auto* fern = new LichtGranateObjekt(&w.welt);
    Boss1Objekt* b = Boss();
    // One flare is 2 away and the other 7, on either side of the shock wave's reach. The near one
    // lies along +x, so being blown away shows as a positive x speed.
    nah->SetPosition(b->GetPosition() + TVektor(2, 0, 0));
    fern->SetPosition(b->GetPosition() + TVektor(0, 7, 0));
    b->SetAggressiv(0);
    Lauf(1.0f / 60.0f);
    b->AddFurcht(TVektor(0, 0, 5));
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(b->zustand, Boss1Objekt::ANGST);
    const TVektor fernTempo = fern->GetTempo();
    // The cowering lasts 1 second; the limit leaves a little room for frame steps.
    ASSERT_TRUE(LaufBis(1.2f, [&] { return b->zustand == Boss1Objekt::AUFSTEHEN; }));
    EXPECT_EQ(Effekte("druckwelle"), 1);
    EXPECT_GT(nah->GetTempo().x, 5.0f);
    EXPECT_EQ(fern->GetTempo(), fernTempo);
    EXPECT_EQ(b->Furcht, TVektor(0, 0, 0));
    ASSERT_TRUE(LaufBis(1.0f, [&] { return b->zustand == Boss1Objekt::ZIELEN; }));
}

TEST_F(Boss1Test, ItsRecordRoundTripsAndHostileOnesAreRefused)
{
    Boss1Objekt* b = Boss();
    b->SetAggressiv(0);
    Lauf(0.15f);
    // Without the state part, a loaded boss must start at zustand 0 and its target is not
    // compared; with it, both must come back.
    for (bool mitZustand : {false, true})
        PruefeRundreise<Boss1Objekt>(
            *b, mitZustand, [&] { return new Boss1Objekt(&w.welt); },
            [&](const Boss1Objekt& g) {
                EXPECT_EQ(g.zustand, mitZustand ? b->zustand : 0u);
                if (mitZustand)
                {
                    EXPECT_EQ(g.ziel, b->ziel);
                }
            });
    recordtest::PruefeFeindlicheObjekte(Record(*b, true), true, "", [](Welt& welt) { return new Boss1Objekt(&welt); });
    // Unlike a record without state, a copy carries zustand and target along. The pointer deletes
    // the copy at the end of the test, before TearDown runs.
    std::unique_ptr<Boss1Objekt> kopie(static_cast<Boss1Objekt*>(ObjekteHelfer::ErstelleKopieVon(*b)));
    EXPECT_EQ(kopie->zustand, b->zustand);
    EXPECT_EQ(kopie->ziel, b->ziel);
}

TEST_F(Boss1Test, AFightToTheDeathPassesItsPhasesInOrder)
{
    Boss1Objekt* b = Boss();
    TestKreatur* spieler = Spieler(TVektor(16, 28, 0));
    b->SetAggressiv(0);
    // Holds one entry per change, sampled after each frame, so neighbouring entries always differ.
    std::vector<uint32_t> gesehen{b->zustand};
    for (int i = 0; i < 60 * 300 && b->zustand != Boss1Objekt::TOT; ++i)
    {
        // The first 20 seconds pass unharmed to give the phases time to appear. Then a hit of 6
        // lands every half second: 300 health lasts 50 single hits or 25 from behind, if none is
        // refused.
        if (i % 30 == 0 && i > 60 * 20)
            b->NimmSchaden(spieler, b->GetPosition(), 6.0f, TVektor(0, 1, 0), Schaden_Schuss, true);
        Lauf(1.0f / 60.0f);
        if (b->zustand != gesehen.back())
            gesehen.push_back(b->zustand);
    }
    ASSERT_EQ(gesehen.back(), Boss1Objekt::TOT) << ::testing::PrintToString(gesehen);
    const std::set<uint32_t> arten(gesehen.begin(), gesehen.end());
    for (uint32_t z : {1u, 2u, 3u, 4u, 5u, 6u})
        EXPECT_TRUE(arten.count(z)) << z << " in " << ::testing::PrintToString(gesehen);
    // Only the phase right after a salvo or a leap is fixed; death may cut either short.
    for (size_t i = 0; i + 1 < gesehen.size(); ++i)
    {
        if (gesehen[i] == Boss1Objekt::SALVE)
        {
            EXPECT_TRUE(gesehen[i + 1] == Boss1Objekt::WACH || gesehen[i + 1] == Boss1Objekt::TOT);
        }
        if (gesehen[i] == Boss1Objekt::SPRUNG)
        {
            EXPECT_TRUE(gesehen[i + 1] == Boss1Objekt::LANDUNG || gesehen[i + 1] == Boss1Objekt::TOT);
        }
    }
    EXPECT_EQ(tode.size(), 1u);
}
}

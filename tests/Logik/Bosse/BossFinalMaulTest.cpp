// BossFinalMaulTest.cpp -- the final boss's maw: its neck grows out and swings, hits on the neck count against the
// maw, the three attack kinds, the fright from a stuck flare, death with the neck, its record.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Bosse/BossFinalMaulObjekt.h"
#include "BosseTestHilfe.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Objekte/FeindlicheRecords.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace bossetest;

namespace
{
// Fixture for the maw: SetUp writes the definition values the tests calculate with, Maul places
// one maw of the wanted kind, and Halslaenge measures its neck. The tests then step the world with
// Lauf, LaufFuer and LaufBis and look straight into the maw's state.
class BossFinalMaulTest : public Arena
{
protected:
    // Googletest calls only the most derived SetUp, so the base version has to be called here,
    // before the first definition is written.
    void SetUp() override
    {
        Arena::SetUp();
        ObjektDef& d = KreaturDef("boss_maulmonster", {"normal", "zusatz"});
        d.SetFloat("gesundheit", 200.0f);
        d.SetFloat("kollRadius", 0.5f);
        d.SetFloat("breite", 0.6f);
        d.SetFloat("schattenhoehe", 0.8f);
        d.SetFloat("anzSegmente", 4.0f);
        // The keys count from 1: "seg1" with "seg1laenge" up to "seg4" with "seg4laenge". Four
        // segments of length 1 make a neck of 4 x laengenFaktor, which the length checks rely on.
        for (int i = 1; i <= 4; ++i)
        {
            d.SetString("seg" + std::to_string(i), "tentakel_1");
            d.SetFloat("seg" + std::to_string(i) + "laenge", 1.0f);
        }
        d.SetZeit("angstDauer", TZeit::AusSekunden(1.0f));
        // Minimum and maximum are equal here and in the two fear ranges below, so these durations
        // come out the same in each run.
        d.SetZeit("minWarteDauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("maxWarteDauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("wuergDauer", TZeit::AusSekunden(2.0f));
        d.SetFloat("zusatzBreite", 0.5f);
        d.SetZeit("ladeDauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("ballerDauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("schussAbstand", TZeit::AusSekunden(0.25f));
        d.SetZeit("minDauerNachAngst", TZeit::AusSekunden(1.0f));
        d.SetZeit("maxDauerNachAngst", TZeit::AusSekunden(1.0f));
        d.SetFloat("minAngstWinkel", 0.5f);
        d.SetFloat("maxAngstWinkel", 1.0f);
        d.SetZeit("minAngstDauer", TZeit::AusSekunden(0.3f));
        d.SetZeit("maxAngstDauer", TZeit::AusSekunden(0.3f));
        d.SetFloat("winkelBremse", 0.1f);
        d.SetFloat("anzMatsch", 3.0f);
        d.SetFloat("anzMonster", 2.0f);
        d.SetFloat("monstTempo", 2.0f);
        d.SetFloat("feuerWinkel", 1.0f);
        d.SetFloat("anzFeuer", 9.0f);
        d.SetFloat("feuerTempoSkal", 0.5f);
        d.SetFloat("feuerTempoMitte", 4.0f);
        d.SetFloat("feuerTempoAussen", 6.0f);
        d.SetFloat("schussTempo", 8.0f);
        d.SetFloat("minRueckstoss", 0.6f);
        // Ten seconds of life and reach is longer than the few seconds in which the tests count
        // shots, so no shot runs out of time while it still has to be seen.
        for (const char* name : {"boss_feuerwand", "bossmaul_plasma"})
        {
            KreaturDef(name, {"anim"}).SetZeit("lebensdauer", TZeit::AusSekunden(10.0f));
            Def(name).SetZeit("reichweite", TZeit::AusSekunden(10.0f));
        }
        KreaturDef("zombie", {"stehen", "laufen"}).SetFloat("gesundheit", 20.0f);
        kreaturtest::DefiniereEffekte({"schmZombieSpuck"});
    }
    BossFinalMaulObjekt* Maul(uint32_t typ)
    {
        // The kind is written into the shared definition before the object is made, so the call
        // also changes what later readers of "boss_maulmonster" find there.
        Def("boss_maulmonster").SetFloat("typ", float(typ));
        auto* m = static_cast<BossFinalMaulObjekt*>(ObjekteHelfer::ErstelleObjekt("BossFinalMaulObjekt", &w.welt));
        m->SetPosition(TVektor(20, 20, 0));
        // At angle pi the neck extends toward +x. The tests depend on that: the mouth is expected
        // at an x above 20, targets stand at (28, 20), and a push of (1, 0, 0) runs along the
        // neck.
        m->SetWinkel(3.1415927f);
        return m;
    }
    // The neck's length from the maw's base to the mouth's far end.
    float Halslaenge(const BossFinalMaulObjekt* m)
    {
        // The segments keep their own length and share one stretch factor. Four segments of 1 at
        // factor 0.2 give 0.8, at factor 1 they give 4.
        float l = 0.0f;
        for (const WurmSegmentObjekt* g : m->Hals())
            l += m->laengenFaktor * g->Laenge();
        return l;
    }
};

TEST_F(BossFinalMaulTest, ItsNeckGrowsOutAndHitsOnItCountAgainstTheMaw)
{
    BossFinalMaulObjekt* m = Maul(0);
    // The neck is built by an update, not by creation, so a frame has to pass before Hals() is
    // used. In this first frame the factor rises from 0.2 to 0.2 x 5^(2/60), about 0.211, which
    // makes the neck about 0.844 long.
    Lauf(1.0f / 60.0f);
    ASSERT_EQ(m->Hals().size(), 4u);
    // The length factor started at 0.2 and relaxes toward 1.
    EXPECT_NEAR(Halslaenge(m), 4.0f * 0.2f * std::pow(5.0f, 2.0f / 60.0f), 1e-3f);
    // The neck starts at the maw's rim; after growing, the maw's shape is its box.
    EXPECT_NEAR(m->Maul()->GetPosition().x, 20.0f + m->form.GetRadius() + Halslaenge(m) - 0.5f * m->laengenFaktor,
                1e-3f);
    LaufFuer(5.0f);
    EXPECT_NEAR(m->laengenFaktor, 1.0f, 0.01f);
    for (const WurmSegmentObjekt* g : m->Hals())
        EXPECT_TRUE(g->weiterleiten);

    // The third of the four segments is hit. No frame runs between the hits and their checks, so
    // the relaxing of the length cannot blur the numbers.
    WurmSegmentObjekt* mitte = m->Hals()[2];
    // Along the neck (+x): shortened at once by 1 / (1 + 0.2 x push), no swing.
    mitte->NimmSchaden(nullptr, mitte->GetPosition(), 10.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    // The segment passes the 10 points on: the maw falls from 200 to 190 while the segment's own
    // health stays full.
    EXPECT_EQ(m->GetGesundheit(), 190.0f);
    EXPECT_EQ(mitte->GetGesundheit(), mitte->GetMaxGesundheit());
    // The push is 0.2, so the factor should drop to 1 / 1.04, about 0.96. The tolerance of 0.01
    // still tells that from an unshortened neck.
    const float push = 0.2f * std::sqrt(1.0f);
    EXPECT_NEAR(m->laengenFaktor, 1.0f / (1.0f + 0.2f * push), 0.01f);
    EXPECT_NEAR(m->halsDrehTempo, 0.0f, 1e-6f);
    // Sideways: a swing, no shortening.
    const float vorher = m->laengenFaktor;
    mitte->NimmSchaden(nullptr, mitte->GetPosition(), 10.0f, TVektor(0, 1, 0), Schaden_Schuss, false);
    EXPECT_NE(m->halsDrehTempo, 0.0f);
    EXPECT_NEAR(m->laengenFaktor, vorher, 1e-5f);
}

TEST_F(BossFinalMaulTest, TypeZeroChokesAndSpitsZombiesAtItsTarget)
{
    BossFinalMaulObjekt* m = Maul(0);
    TestKreatur* feind = Schuetze(TVektor(28, 20, 0));
    Lauf(1.0f / 60.0f);
    // The maw is given the target's registry id, not a pointer; that is how it can notice later
    // that the target is gone.
    m->SetAggressiv(unsigned(feind->GetId()));
    EXPECT_EQ(m->zustand, BossFinalMaulObjekt::WARTEN);
    // phase is the moment at which the wait ends. The first wait after being roused lies between 3
    // and 20 seconds, although minWarteDauer and maxWarteDauer are both one second.
    const float warte = (m->phase - w.welt.zeit.jetzt).Sekunden();
    EXPECT_GE(warte, 3.0f);
    EXPECT_LE(warte, 20.0f);
    // The longest first wait is 20 seconds, so 21 leave a margin.
    ASSERT_TRUE(LaufBis(21.0f, [&] { return m->zustand == BossFinalMaulObjekt::WUERGEN; }));
    ASSERT_TRUE(LaufBis(2.0f, [&] { return m->zustand == BossFinalMaulObjekt::WUERGEN_ENDE; }));
    // Two zombies and three spit effects are what SetUp asks for with anzMonster and anzMatsch.
    // The zombies must be hunting as soon as they appear.
    const std::vector<ZombieObjekt*> zombies = Alle<ZombieObjekt>();
    ASSERT_EQ(zombies.size(), 2u);
    for (ZombieObjekt* z : zombies)
        EXPECT_TRUE(z->IstAggressiv());
    EXPECT_EQ(Effekte("schmZombieSpuck"), 3);
    ASSERT_TRUE(LaufBis(1.0f, [&] { return m->zustand == BossFinalMaulObjekt::WARTEN; }));
    // A target gone from the registry is dropped and the maw turns passive.
    delete feind;
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(m->zustand, BossFinalMaulObjekt::PASSIV);
}

TEST_F(BossFinalMaulTest, TypeOneChargesThenFiresPlasmaWithRecoil)
{
    BossFinalMaulObjekt* m = Maul(1);
    TestKreatur* feind = Schuetze(TVektor(28, 20, 0));
    Lauf(1.0f / 60.0f);
    m->SetAggressiv(unsigned(feind->GetId()));
    ASSERT_TRUE(LaufBis(21.0f, [&] { return m->zustand == BossFinalMaulObjekt::LADEN; }));
    // Half of the one second in ladeDauer has passed, so the glow stands at about 0.5.
    Lauf(0.5f);
    EXPECT_NEAR(m->gluehen, 0.5f, 0.02f);
    // The same shot is seen in many frames and may be gone before the volley ends, so shots are
    // collected by registration number in a set instead of being counted at the end.
    std::set<uint64_t> schuesse;
    float kuerzeste = 1.0f;
    // The condition is also the sampler: whenever it is evaluated it gathers the shots in flight
    // and keeps the shortest neck seen so far.
    ASSERT_TRUE(LaufBis(3.0f, [&] {
        for (PlasmaSchussObjekt* p : Alle<PlasmaSchussObjekt>())
            schuesse.insert(w.welt.GetRegistrierNummer(p->GetId()));
        kuerzeste = std::min(kuerzeste, m->laengenFaktor);
        return m->zustand == BossFinalMaulObjekt::WARTEN;
    }));
    // One second of fire at a shot each quarter second gives four shots, or five if both ends of
    // the interval get one.
    EXPECT_GE(schuesse.size(), 4u);
    EXPECT_LE(schuesse.size(), 5u);
    EXPECT_LT(kuerzeste, 0.7f);
}

TEST_F(BossFinalMaulTest, TypeTwoReleasesAFanOfFireByItsCharge)
{
    BossFinalMaulObjekt* m = Maul(2);
    Lauf(1.0f / 60.0f);
    LaufFuer(3.0f);
    // The state is set by hand and Feuerwand called directly, so the number of flames depends on
    // the given charge alone and not on a drawn wait.
    m->zustand = BossFinalMaulObjekt::WARTEN;
    m->Feuerwand(0.5f);
    // unsigned(9 x 0.5 + 0.5) = 5 flames.
    EXPECT_EQ(Alle<FlammenwerferSchussObjekt>().size(), 5u);
    for (FlammenwerferSchussObjekt* f : Alle<FlammenwerferSchussObjekt>())
        EXPECT_NEAR(f->schadensFaktor, 0.75f, 1e-5f);
    EXPECT_EQ(m->zustand, BossFinalMaulObjekt::WARTEN);
    // A charge that gives one flame fires none but still starts a new wait.
    m->zustand = BossFinalMaulObjekt::LADEN;
    // 9 x 0.1 + 0.5 = 1.4 is cut down to 1 flame. One flame makes no fan, so the count stays at
    // the five from before.
    m->Feuerwand(0.1f);
    EXPECT_EQ(Alle<FlammenwerferSchussObjekt>().size(), 5u);
    EXPECT_EQ(m->zustand, BossFinalMaulObjekt::WARTEN);
    EXPECT_EQ(m->gluehen, 0.0f);
}

TEST_F(BossFinalMaulTest, AFlareOnItsNeckFrightensItUntilItIsFlungOff)
{
    BossFinalMaulObjekt* m = Maul(0);
    TestKreatur* feind = Schuetze(TVektor(28, 20, 0));
    Lauf(1.0f / 60.0f);
    m->SetAggressiv(unsigned(feind->GetId()));
    auto* fackel = new LichtGranateObjekt(&w.welt);
    fackel->SetPosition(m->Hals()[1]->GetPosition());
    // The flare becomes a child of the second segment, as if it had stuck there. The maw has to
    // find it on its neck in the next frame.
    fackel->SetVater(m->Hals()[1]);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(m->zustand, BossFinalMaulObjekt::ANGST);
    // Being flung off means losing the parent. The flare itself lives on, so its pointer can still
    // be read here.
    ASSERT_TRUE(LaufBis(2.0f, [&] { return fackel->GetVater() == nullptr; }));
    // Flung off no earlier than the fear's end.
    EXPECT_GE(w.welt.zeit.jetzt, m->schussOderAngst);
    ASSERT_TRUE(LaufBis(2.0f, [&] { return m->zustand == BossFinalMaulObjekt::WARTEN; }));
}

TEST_F(BossFinalMaulTest, DeathTakesTheNeckAlongOnceAndTheRecordRoundTrips)
{
    BossFinalMaulObjekt* m = Maul(1);
    // The maw is recorded before its first frame, so it has no neck yet and the copy must still
    // have bauen set, with or without the state part.
    for (bool mitZustand : {false, true})
        PruefeRundreise<BossFinalMaulObjekt>(
            *m, mitZustand, [&] { return new BossFinalMaulObjekt(&w.welt); },
            [](const BossFinalMaulObjekt& g) {
                EXPECT_TRUE(g.bauen);
                EXPECT_EQ(g.typ, 1u);
            });
    recordtest::PruefeFeindlicheObjekte(Record(*m, true), true, "",
                                        [](Welt& welt) { return new BossFinalMaulObjekt(&welt); });
    Lauf(1.0f / 60.0f);
    TestKreatur* schuetze = Schuetze(TVektor(5, 5, 0));
    schuetze->SetPunkteZielSpieler(0);
    WurmSegmentObjekt* mitte = m->Hals()[1];
    // 500 points on a segment exceed the maw's 200 health. The second hit comes before the next
    // frame, while the dead objects still exist, and must bounce off, or death and score would
    // count twice.
    mitte->NimmSchaden(schuetze, mitte->GetPosition(), 500.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(mitte->NimmSchaden(schuetze, mitte->GetPosition(), 500.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Punkte(0), 500u);
    // The next frame removes the maw together with its neck; m and mitte must not be used after
    // it.
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<BossFinalMaulObjekt>().empty());
    EXPECT_TRUE(Alle<WurmSegmentObjekt>().empty());
}
}

namespace
{
// A record may hang one maw behind another (its links refuse only loops): outer maw, inner maw, a segment. Each
// object goes exactly once, whichever maw is deleted first, and the survivors keep no link to a deleted one.
TEST_F(BossFinalMaulTest, AMawHungBehindAnotherGoesOnceWhicheverIsDeletedFirst)
{
    for (bool aussenZuerst : {true, false})
    {
        SCOPED_TRACE(aussenZuerst ? "outer maw first" : "inner maw first");
        BossFinalMaulObjekt* aussen = Maul(1);
        BossFinalMaulObjekt* innen = Maul(1);
        auto* segment =
            static_cast<WurmSegmentObjekt*>(ObjekteHelfer::ErstelleObjekt("WurmSegmentObjekt", &w.welt));
        ASSERT_TRUE(segment->VerbindeMit(innen));
        ASSERT_TRUE(innen->VerbindeMit(aussen));
        ASSERT_EQ(aussen->GetNachfolger(), innen);
        // A maw is a worm segment itself, so two maws and one segment count as three. No frame has
        // run, so neither maw has grown a neck that would add to the count.
        ASSERT_EQ(Alle<WurmSegmentObjekt>().size(), 3u);
        if (aussenZuerst)
            delete aussen;
        else
        {
            // The inner maw takes the segment behind it along. The outer one stays as the only
            // object left and must have lost its successor link.
            delete innen;
            EXPECT_EQ(Alle<WurmSegmentObjekt>().size(), 1u);
            EXPECT_EQ(aussen->GetNachfolger(), nullptr);
            delete aussen;
        }
        EXPECT_TRUE(Alle<WurmSegmentObjekt>().empty());
        // A frame after the deletions would run into a link or list entry that still pointed to a
        // deleted object.
        Lauf(1.0f / 60.0f);
    }
}

TEST_F(BossFinalMaulTest, AFightOnTheNeckEndsWithTheMawAndItsNeckGone)
{
    BossFinalMaulObjekt* m = Maul(0);
    TestKreatur* spieler = Schuetze(TVektor(28, 20, 0));
    spieler->Gesundheit = 1.0e6f;
    Lauf(1.0f / 60.0f);
    m->SetAggressiv(unsigned(spieler->GetId()));
    std::vector<uint32_t> gesehen{m->zustand};
    for (int i = 0; i < 60 * 120 && !Alle<BossFinalMaulObjekt>().empty(); ++i)
    {
        // The hits start after 25 seconds, so the longest first wait of 20 seconds and a choking
        // can pass undisturbed. From then on 10 points fall each half second, spread over the
        // segments in turn: i = 1530 gives 51 % 4 = 3, the last one.
        if (i > 60 * 25 && i % 30 == 0)
        {
            WurmSegmentObjekt* g = m->Hals()[size_t(i / 30) % m->Hals().size()];
            g->NimmSchaden(spieler, g->GetPosition(), 10.0f, TVektor(0, 1, 0), Schaden_Schuss, true);
        }
        Lauf(1.0f / 60.0f);
        // The maw may have died in this very frame, so its existence is checked before m is read.
        if (!Alle<BossFinalMaulObjekt>().empty() && m->zustand != gesehen.back())
            gesehen.push_back(m->zustand);
    }
    ASSERT_TRUE(Alle<BossFinalMaulObjekt>().empty()) << ::testing::PrintToString(gesehen);
    // Waiting, choking, the end of the wave and waiting again, in this order.
    const std::vector<uint32_t> anfang(gesehen.begin(), gesehen.begin() + 4);
    EXPECT_EQ(anfang, (std::vector<uint32_t>{1, 2, 3, 1}));
    EXPECT_TRUE(Alle<WurmSegmentObjekt>().empty());
    ASSERT_EQ(tode.size(), 1u);
    EXPECT_EQ(tode[0].taeter, spieler);
}
}

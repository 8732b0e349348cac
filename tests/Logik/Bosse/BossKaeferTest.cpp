// BossKaeferTest.cpp -- the beetle boss: dormant until woken, spawns, fire breaths at their pace, snaps at flares and
// creatures but never at beetles, hides and heals, dies once; its record; a fight to the death.
#include <gtest/gtest.h>

#include <set>

#include "Bosse/BossKaeferObjekt.h"
#include "BosseTestHilfe.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Kreaturen/KaeferObjekt.h"
#include "LogMitschnitt.h"
#include "Objekte/FeindlicheRecords.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace bossetest;

namespace
{
// Fixture for the beetle boss: SetUp gives it short pauses with equal minimum and maximum, so that
// spawning, fire breath and snapping come up soon, and Boss places it dormant at (20, 20).
class BossKaeferTest : public Arena
{
protected:
    void SetUp() override
    {
        Arena::SetUp();
        ObjektDef& d = KreaturDef("boss_kaefer", {"stehen", "schussdauer", "schussende", "rueckzug", "schussanfang",
                                                  "schnappen", "vorkommen", "sterben"});
        d.SetFloat("gesundheit", 400.0f);
        d.SetFloat("rotTempo", 20.0f);
        d.SetFloat("anzKaefer", 3.0f);
        d.SetZeit("kaeferMinPause", TZeit::AusSekunden(1.0f));
        d.SetZeit("kaeferMaxPause", TZeit::AusSekunden(1.0f));
        d.SetZeit("schussDauer", TZeit::AusSekunden(1.0f));
        d.SetFloat("feuerTempo", 5.0f);
        d.SetZeit("feuerAbstand", TZeit::AusSekunden(0.25f));
        d.SetZeit("schussMinPause", TZeit::AusSekunden(1.0f));
        d.SetZeit("schussMaxPause", TZeit::AusSekunden(1.0f));
        d.SetFloat("schnappWeite", 2.5f);
        d.SetFloat("schnappSchaden", 15.0f);
        d.SetFloat("schnappSchubs", 2.0f);
        d.SetZeit("schnappMinPause", TZeit::AusSekunden(0.5f));
        d.SetZeit("schnappMaxPause", TZeit::AusSekunden(0.5f));
        // At 100 points per second a boss with 100 of its 400 health needs about three seconds to
        // recover in hiding.
        d.SetFloat("heilTempo", 100.0f);
        d.SetFloat("trefferSchubs", 0.01f);
        // The boss creates beetles and flames itself, so their definitions must exist before it
        // wakes.
        KreaturDef("kaefer", {"stehen", "laufen"});
        KreaturDef("boss_kaefeuer", {"anim"}).SetZeit("lebensdauer", TZeit::AusSekunden(5.0f));
    }
    BossKaeferObjekt* Boss()
    {
        auto* b = static_cast<BossKaeferObjekt*>(ObjekteHelfer::ErstelleObjekt("BossKaeferObjekt", &w.welt));
        b->SetPosition(TVektor(20, 20, 0));
        return b;
    }
    size_t Kaefer() { return Alle<KaeferObjekt>().size(); }
};

TEST_F(BossKaeferTest, DormantItIsUntouchableUntilWokenAndDeadItStaysDead)
{
    BossKaeferObjekt* b = Boss();
    // The body is made of three parts; while it hides the shape is emptied, and the other tests
    // use this number to see whether it is back.
    EXPECT_EQ(b->form.GetAnzahl(), 3u);
    EXPECT_NEAR(b->form.GetRadius(), 1.4f, 1e-5f);
    // Asleep, it is alive and stops shots but does not collide with creatures. The hit below must
    // bounce off without costing health.
    EXPECT_EQ(b->GetFlags(), uint32_t(Objekt_IstLebendig | Objekt_KollidiertMitSchuss));
    EXPECT_EQ(b->NimmSchaden(nullptr, b->GetPosition(), 50.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    EXPECT_EQ(b->GetGesundheit(), 400.0f);
    // The boss is moved after its creation, so its home can only be taken from its position in an
    // update.
    Lauf(0.1f);
    EXPECT_EQ(b->heim, TVektor(20, 20, 0));
    // The argument picks no phase here: 7 wakes it just as 0 does in the other tests.
    b->SetAggressiv(7);
    EXPECT_EQ(b->zustand, BossKaeferObjekt::WACH);
    const float warte = (b->phase - w.welt.zeit.jetzt).Sekunden();
    EXPECT_GE(warte, 5.0f);
    EXPECT_LE(warte, 7.0f);
    // Facing +x: a hit travelling along +x comes from behind and counts double.
    b->SetWinkel(0.0f);
    // 10 points from behind count as 20 and leave 380; the same hit from the front costs 10 and
    // leaves 370.
    b->NimmSchaden(nullptr, b->GetPosition(), 10.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(b->GetGesundheit(), 380.0f);
    b->NimmSchaden(nullptr, b->GetPosition(), 10.0f, TVektor(-1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(b->GetGesundheit(), 370.0f);
    TestKreatur* schuetze = Schuetze(TVektor(5, 5, 0));
    schuetze->SetPunkteZielSpieler(0);
    // The 1000 points kill it. Further hits must bounce off and a script call must not wake it, so
    // that death, score and blood are counted once.
    b->NimmSchaden(schuetze, b->GetPosition(), 1000.0f, TVektor(-1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(b->zustand, BossKaeferObjekt::TOT);
    EXPECT_EQ(b->NimmSchaden(schuetze, b->GetPosition(), 10.0f, TVektor(-1, 0, 0), Schaden_Schuss, false),
              SchadenReaktion_Stein);
    b->SetAggressiv(0);
    EXPECT_EQ(b->zustand, BossKaeferObjekt::TOT);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Punkte(0), 500u);
    EXPECT_EQ(Effekte("schmBlut"), 20);
    // It stays in the world and keeps its home.
    Lauf(0.5f);
    EXPECT_EQ(Alle<BossKaeferObjekt>().size(), 1u);
}

TEST_F(BossKaeferTest, ItSpawnsBeetlesAndBreathesFireAtItsPaceStartingWithTheBreath)
{
    BossKaeferObjekt* b = Boss();
    Schuetze(TVektor(26, 20, 0));
    b->SetAggressiv(0);
    // Which attack comes next is drawn at random, so the limits are far longer than the pauses of
    // one second.
    ASSERT_TRUE(LaufBis(40.0f, [&] { return Kaefer() > 0; }));
    EXPECT_EQ(Kaefer(), 3u);
    for (KaeferObjekt* k : Alle<KaeferObjekt>())
    {
        EXPECT_EQ(k->team, b->team);
        // The three beetles appear in a circle of radius 1 around the boss and belong to its team.
        EXPECT_NEAR(Kreatur::Laenge(k->GetPosition() - b->GetPosition()), 1.0f, 0.1f);
    }
    ASSERT_TRUE(LaufBis(60.0f, [&] { return b->zustand == BossKaeferObjekt::FEUER; }));
    // It faces its target at +x.
    EXPECT_NEAR(b->GetWinkel(), 0.0f, 0.15f);
    // Flames that exist when the breath is first seen are noted here and left out of the count
    // below. Registration numbers tell the flames apart even after some have gone.
    std::set<uint64_t> alte, flammenNummern;
    for (FlammenwerferSchussObjekt* f : Alle<FlammenwerferSchussObjekt>())
        alte.insert(w.welt.GetRegistrierNummer(f->GetId()));
    ASSERT_TRUE(LaufBis(2.0f, [&] {
        for (FlammenwerferSchussObjekt* f : Alle<FlammenwerferSchussObjekt>())
            if (f->schuetzeId == b->GetId() && !alte.count(w.welt.GetRegistrierNummer(f->GetId())))
                flammenNummern.insert(w.welt.GetRegistrierNummer(f->GetId()));
        return b->zustand != BossKaeferObjekt::FEUER;
    }));
    // A breath is always closed by its end state, and by then the looping sound must have stopped.
    EXPECT_EQ(b->zustand, BossKaeferObjekt::FEUERENDE);
    // One second at a flame per quarter second: four or five, not one per frame.
    const size_t flammen = flammenNummern.size();
    EXPECT_GE(flammen, 4u);
    EXPECT_LE(flammen, 5u);
    EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 0);
}

TEST_F(BossKaeferTest, ItSnapsAtFlaresAndCreaturesInReachButNeverAtBeetles)
{
    BossKaeferObjekt* b = Boss();
    b->SetAggressiv(0);
    auto* kaefer = new KaeferObjekt(&w.welt);
    kaefer->SetPosition(TVektor(21.5f, 20, 0));
    // Without hunting, the beetle stays where it is, 1.5 units away and well within the snapping
    // reach of 2.5. A whole second must pass without a snap.
    kaefer->SetAufFeindsuche(false);
    LaufFuer(1.0f);
    EXPECT_EQ(b->zustand, BossKaeferObjekt::WACH);
    delete kaefer;

    auto* fackel = new LichtGranateObjekt(&w.welt);
    // The flare lies 2 units away, within reach. The snap swallows it, and after the recovery the
    // head is back at its resting place.
    fackel->SetPosition(TVektor(20, 22, 0));
    ASSERT_TRUE(LaufBis(1.0f, [&] { return b->zustand == BossKaeferObjekt::SCHNAPPEN; }));
    ASSERT_TRUE(LaufBis(3.0f, [&] { return b->zustand == BossKaeferObjekt::ERHOLUNG; }));
    EXPECT_TRUE(Alle<LichtGranateObjekt>().empty());
    ASSERT_TRUE(LaufBis(3.0f, [&] { return b->zustand == BossKaeferObjekt::WACH; }));
    EXPECT_EQ(b->schnappVersatz, TVektor(0, 0, 0));

    // The victim stands 2.2 units away and the head stops one unit short of it, so it is offset by
    // 1.2 when the bite lands.
    TestKreatur* opfer = Ziel(TVektor(22.2f, 20, 0));
    ASSERT_TRUE(LaufBis(3.0f, [&] { return !opfer->schaeden.empty(); }));
    EXPECT_EQ(opfer->schaeden[0].menge, 15.0f);
    EXPECT_EQ(opfer->schaeden[0].taeter, b);
    // The head reached to within one unit of the victim.
    EXPECT_NEAR(b->schnappVersatz.x, 1.2f, 0.05f);
}

TEST_F(BossKaeferTest, BadlyWoundedItHidesHealsAndComesOutAgain)
{
    BossKaeferObjekt* b = Boss();
    b->SetAggressiv(0);
    // 100 of 400 is a quarter of its health, low enough for it to choose hiding.
    b->SetGesundheit(100.0f);
    ASSERT_TRUE(LaufBis(120.0f, [&] { return b->zustand == BossKaeferObjekt::VERSTECKT; }));
    // Hidden, it has neither parts nor radius, so no shot can meet it.
    EXPECT_EQ(b->form.GetAnzahl(), 0u);
    EXPECT_EQ(b->form.GetRadius(), 0.0f);
    // Level scripts learn of the hiding by this signal, which must be sent exactly once.
    EXPECT_EQ(signale, std::vector<std::string>{"versteckt"});
    ASSERT_TRUE(LaufBis(5.0f, [&] { return b->zustand == BossKaeferObjekt::VORKOMMEN; }));
    // It comes out only when it is nearly healed: 380 is 0.95 of its 400 health.
    EXPECT_GT(b->GetGesundheit(), 380.0f);
    ASSERT_TRUE(LaufBis(1.0f, [&] { return b->zustand == BossKaeferObjekt::WACH; }));
    EXPECT_EQ(b->form.GetAnzahl(), 3u);
}

// Woken by a film while hidden (or put to sleep there first) it stands up hittable: between 0.7 and 0.95 of its
// health it would never hide, and so never come out, again.
TEST_F(BossKaeferTest, WokenWhileHiddenItCanBeHitAgain)
{
    for (bool erstFriedlich : {false, true})
    {
        SCOPED_TRACE(erstFriedlich);
        BossKaeferObjekt* b = Boss();
        b->SetAggressiv(0);
        b->SetGesundheit(100.0f);
        ASSERT_TRUE(LaufBis(120.0f, [&] { return b->zustand == BossKaeferObjekt::VERSTECKT; }));
        // 0.8 x 400 = 320 lies between the two limits: too healthy to hide again, too weak to
        // count as healed. Only waking itself can give the body back here.
        b->SetGesundheit(0.8f * b->GetMaxGesundheit());
        if (erstFriedlich)
            b->SetFriedlich();
        b->SetAggressiv(0);
        EXPECT_EQ(b->zustand, BossKaeferObjekt::WACH);
        EXPECT_EQ(b->form.GetAnzahl(), 3u);
        EXPECT_GT(b->form.GetRadius(), 0.0f);
        // Woken twice, it keeps one body.
        b->SetAggressiv(0);
        EXPECT_EQ(b->form.GetAnzahl(), 3u);
        // Removed before the second round, which starts with a new boss at the same place.
        delete b;
    }
}

TEST_F(BossKaeferTest, ItsRecordRoundTripsAndHostileOnesAreRefused)
{
    BossKaeferObjekt* b = Boss();
    b->SetAggressiv(0);
    Lauf(0.15f);
    // Values that a new object does not have, so that a field left out of the record would show
    // up.
    b->rueckstoss = TVektor(0.1f, 0.2f, 0);
    b->schnappVersatz = TVektor(1, 0, 0);
    b->ziel.SetzeId(3);
    for (bool mitZustand : {false, true})
        PruefeRundreise<BossKaeferObjekt>(
            *b, mitZustand, [&] { return new BossKaeferObjekt(&w.welt); },
            [&](const BossKaeferObjekt& g) {
                // Without the state part the copy stays dormant (0); with it, it is awake (1) like
                // the original.
                EXPECT_EQ(g.zustand, mitZustand ? 1u : 0u);
                if (mitZustand)
                {
                    EXPECT_EQ(g.heim, b->heim);
                    EXPECT_EQ(g.ziel.GetId(), 3);
                    EXPECT_EQ(g.phase, b->phase);
                }
            });
    recordtest::PruefeFeindlicheObjekte(Record(*b, true), true, "",
                                        [](Welt& welt) { return new BossKaeferObjekt(&welt); });
}

// The breath's loop ends with the breath or with the boss: killed in a breath, its death silences the flames; killed
// between two breaths (as most fights end), the loop was stopped already and the device is not asked again, which
// would answer with an error in the log.
TEST_F(BossKaeferTest, ItsBreathSoundStopsOnceWhetherItDiesInABreathOrAfterIt)
{
    TestKreatur* spieler = Schuetze(TVektor(26, 20, 0));
    for (const bool nachDemAtem : {false, true})
    {
        SCOPED_TRACE(nachDemAtem ? "killed after a breath" : "killed in a breath");
        BossKaeferObjekt* b = Boss();
        b->SetAggressiv(0);
        // State and sound are awaited together, so the kill in the first round surely falls into a
        // breath that can be heard.
        ASSERT_TRUE(LaufBis(60.0f, [&] {
            return b->zustand == BossKaeferObjekt::FEUER && ton.Spielt("flammenwerfer.ogg") == 1;
        })) << "no breath with its sound";
        if (nachDemAtem)
        {
            ASSERT_TRUE(LaufBis(2.0f, [&] { return b->zustand != BossKaeferObjekt::FEUER; }));
            ASSERT_EQ(b->zustand, BossKaeferObjekt::FEUERENDE);
            EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 0) << "the breath ended, its sound plays on";
        }
        // The capture starts right before the deadly hit, so only errors caused by the death are
        // collected.
        LogMitschnitt log;
        b->NimmSchaden(spieler, b->GetPosition(), 1000.0f, TVektor(-1, 0, 0), Schaden_Schuss, false);
        ASSERT_EQ(b->zustand, BossKaeferObjekt::TOT);
        Lauf(0.5f);
        EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 0) << "the flames burn on after its death";
        std::vector<std::string> fehler;
        // Error lines begin with an exclamation mark; rfind with position 0 looks only at the
        // start of the line.
        for (const std::string& zeile : log.zeilen)
            if (zeile.rfind("!", 0) == 0)
                fehler.push_back(zeile);
        EXPECT_TRUE(fehler.empty()) << ::testing::PrintToString(fehler);
        // The dead boss would stay in the world, so it is removed before the next round begins.
        w.welt.Vernichte(b);
        Lauf(0.1f);
    }
}

TEST_F(BossKaeferTest, AFightToTheDeathPassesItsPhasesInOrder)
{
    BossKaeferObjekt* b = Boss();
    TestKreatur* spieler = Schuetze(TVektor(26, 20, 0));
    // Slower healing lets the damage win: at 100 points per second each hiding would undo the
    // fight.
    Def("boss_kaefer").SetFloat("heilTempo", 5.0f);
    b->SetAggressiv(0);
    std::vector<uint32_t> gesehen{b->zustand};
    for (int i = 0; i < 60 * 300 && b->zustand != BossKaeferObjekt::TOT; ++i)
    {
        // The first 20 seconds are left without hits so that the attacks can show up; then 8
        // points fall each second against a healing of 5.
        if (i % 60 == 0 && i > 60 * 20)
            b->NimmSchaden(spieler, b->GetPosition(), 8.0f, TVektor(-1, 0, 0), Schaden_Schuss, true);
        Lauf(1.0f / 60.0f);
        if (b->zustand != gesehen.back())
            gesehen.push_back(b->zustand);
    }
    ASSERT_EQ(gesehen.back(), BossKaeferObjekt::TOT) << ::testing::PrintToString(gesehen);
    const std::set<uint32_t> arten(gesehen.begin(), gesehen.end());
    // These states must each occur at least once. Their order is random apart from the fixed pairs
    // checked below.
    for (uint32_t z : {1u, 2u, 3u, 4u, 7u, 9u})
        EXPECT_TRUE(arten.count(z)) << z << " in " << ::testing::PrintToString(gesehen);
    // The breath always runs wind-up, breath, end; hiding ends by coming out (or in death).
    for (size_t i = 0; i + 1 < gesehen.size(); ++i)
    {
        // Death may break into a wind-up or a hiding, so it is allowed as the next state beside
        // the regular one. The loop stops before the last entry, which has no successor.
        if (gesehen[i] == BossKaeferObjekt::ANLAUF)
        {
            EXPECT_TRUE(gesehen[i + 1] == BossKaeferObjekt::FEUER || gesehen[i + 1] == BossKaeferObjekt::TOT);
        }
        if (gesehen[i] == BossKaeferObjekt::VERSTECKT)
        {
            EXPECT_TRUE(gesehen[i + 1] == BossKaeferObjekt::VORKOMMEN || gesehen[i + 1] == BossKaeferObjekt::TOT);
        }
    }
    // The list of deaths holds the boss alone, so no other creature may have died in the fight.
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(tode[0].opfer, b);
}
}

// KaeferTest.cpp -- the beetles: noticing only what moves, biting with poison, circling and spitting fire, giving up
// at walls, halved fire damage, and death with remains unless the body burst.
#include <gtest/gtest.h>

#include <cmath>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Kreaturen/KaeferGrossObjekt.h"
#include "Kreaturen/KaeferObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Drives the small beetle, and in one test the large one, through search, bite, spit, damage and
// retreat. SetUp gives both sizes the same numbers except for health, and single tests change an
// entry before they build the beetle that depends on it. An enemy is found by the beetle's own
// search, which needs activity, or is named by SetAggressiv, which does not; the definition then
// decides between biting and spitting. Results are read from the beetle's fields, the victim's
// damage record and the flames present in the world.
class KaeferTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        for (const char* name : {"kaefer", "kaefer_gross"})
        {
            ObjektDef& d = KreaturDef(name, {"stehen", "gehen", "angriff"});
            d.SetFloat("gesundheit", 30.0f);
            d.SetFloat("kollRadius", 0.3f);
            d.SetFloat("rotTempo", 10.0f);
            d.SetFloat("laufTempo", 8.0f);
            d.SetFloat("idleRadius", 2.0f);
            d.SetFloat("suchRadius", 6.0f);
            d.SetFloat("suchTempo", 0.5f);
            d.SetFloat("schadenAbstand", 0.9f);
            d.SetZeit("schadenZeit", TZeit::AusSekunden(0.5f));
            // Equal limits make each bite exactly 5.
            d.SetFloat("schadenMin", 5.0f);
            d.SetFloat("schadenMax", 5.0f);
            d.SetZeit("spuckZeit", TZeit::AusSekunden(1.0f));
            d.SetFloat("spuckAbstand", 3.0f);
            d.SetFloat("spuckEntf", 6.0f);
            d.SetFloat("spuckTempo", 8.0f);
            d.SetFloat("spuckAnzahl", 3.0f);
            d.SetFloat("spuckStreuung", 0.5f);
        }
        Def("kaefer_gross").SetFloat("gesundheit", 90.0f);
        Def("feuer_0").SetZeit("lebensdauer", TZeit::AusSekunden(5.0f));
    }
    KaeferObjekt* Kaefer(const TVektor& p)
    {
        auto* k = new KaeferObjekt(&w.welt);
        k->SetPosition(p);
        return k;
    }
    TestKreatur* Opfer(const TVektor& p)
    {
        TestKreatur* k = Schuetze(p);
        // So much health that no bite or flame ends a test early by killing the victim.
        k->Gesundheit = k->MaxGesundheit = 100000.0f;
        return k;
    }
};

TEST_F(KaeferTest, NoticesOnlyWhatMovesAndBitesWithPoisonAtItsInterval)
{
    KaeferObjekt* k = Kaefer(TVektor(10, 10, 0));
    // 3 tiles is well within the search radius of 6, so distance cannot be why it goes unnoticed.
    TestKreatur* opfer = Opfer(TVektor(13, 10, 0));
    // A still enemy is not noticed.
    LaufFuer(4.0f);
    EXPECT_EQ(k->zustand, KaeferObjekt::IDLE);
    // One that moves is, within the next searches.
    ASSERT_TRUE(LaufBis(2.0f, [&] {
        // Activity fades with time, so it is raised again at each check; otherwise it could be
        // gone before the next search comes.
        opfer->MachAktivitaet(1.0f);
        return k->zustand == KaeferObjekt::BEISSEN;
    }));
    EXPECT_EQ(k->feind.GetId(), opfer->GetId());
    // Pressing against its enemy's body is no wall: it keeps biting.
    ASSERT_TRUE(LaufBis(3.0f, [&] { return opfer->schaeden.size() == 2; }));
    EXPECT_EQ(opfer->schaeden[0].art, unsigned(Schaden_Gift));
    EXPECT_EQ(opfer->schaeden[0].menge, 5.0f);
    EXPECT_TRUE(opfer->schaeden[0].mitBluten);
    EXPECT_EQ(k->anim.sequenz, Seq("kaefer", "angriff"));
}

TEST_F(KaeferTest, AStillEnemyIsAttackedWhenAScriptSaysSo)
{
    KaeferObjekt* k = Kaefer(TVektor(10, 10, 0));
    TestKreatur* opfer = Opfer(TVektor(12, 10, 0));
    // The victim never moves here: a named enemy needs no activity to be attacked.
    k->SetAggressiv(unsigned(opfer->GetId()));
    EXPECT_EQ(k->zustand, KaeferObjekt::BEISSEN);
    EXPECT_TRUE(k->IstAggressiv());
    ASSERT_TRUE(LaufBis(3.0f, [&] { return !opfer->schaeden.empty(); }));
    k->SetFriedlich();
    EXPECT_FALSE(k->IstAggressiv());
    EXPECT_EQ(k->zustand, KaeferObjekt::IDLE);
}

TEST_F(KaeferTest, ASpitterKeepsItsDistanceAndSpitsBurstsOfFlame)
{
    // Must be set before the enemy is named, because SetAggressiv picks SPUCKEN or BEISSEN from
    // it.
    Def("kaefer").SetFloat("kannSpucken", 1.0f);
    KaeferObjekt* k = Kaefer(TVektor(10, 10, 0));
    TestKreatur* opfer = Opfer(TVektor(14, 10, 0));
    k->SetAggressiv(unsigned(opfer->GetId()));
    EXPECT_EQ(k->zustand, KaeferObjekt::SPUCKEN);
    // It starts with its own position as the goal, so it does not run toward the enemy at first.
    EXPECT_EQ(k->laufPunkt, TVektor(10, 10, 0));
    // The first spit falls between half and all of spuckZeit, here 0.5 to 1 s from now. The wait
    // of 1.5 s below therefore covers it.
    EXPECT_GE(k->angriffsZeit, w.welt.zeit.jetzt + TZeit::AusSekunden(0.5f));
    EXPECT_LE(k->angriffsZeit, w.welt.zeit.jetzt + TZeit::AusSekunden(1.0f));
    const int vorher = ton.Starts();
    ASSERT_TRUE(LaufBis(1.5f, [&] { return !Alle<FlammenwerferSchussObjekt>().empty(); }));
    // The whole burst of spuckAnzahl flames appears in the same step.
    EXPECT_EQ(Alle<FlammenwerferSchussObjekt>().size(), 3u);
    EXPECT_GT(ton.Starts(), vorher);
    // Each flame leaves the muzzle with the shooter's team and about the spit speed.
    for (const FlammenwerferSchussObjekt* f : Alle<FlammenwerferSchussObjekt>())
    {
        EXPECT_EQ(f->team, 1);
        EXPECT_NEAR(f->tempo.Laenge(), 8.0f, 0.6f);
    }
    // It walks to spots on a ring around its enemy and never bites.
    LaufFuer(3.0f);
    for (const TestKreatur::Schaden& s : opfer->schaeden)
        EXPECT_NE(s.art, unsigned(Schaden_Gift));
    // The ring is spuckAbstand wide with a quarter of play either way, so spots lie 2.25 to 3.75
    // tiles from the enemy.
    EXPECT_NEAR((k->laufPunkt - opfer->GetPosition()).Laenge(), 3.0f, 3.0f * 0.25f + 0.01f);
}

TEST_F(KaeferTest, ASpitOfLessThanOneShotOrOutOfReachStillWaitsItsTurn)
{
    struct Fall
    {
        float anzahl, entfernung;
        size_t schuesse;
    };
    // 0.9 shots round down to none, 7 tiles is beyond the reach of 6, and 1.0 at 4 tiles gives one
    // flame. In all three cases the next turn must be set, at least about 0.8 of spuckZeit ahead,
    // so a turn without a shot is not retried at every step.
    for (const Fall f : {Fall{0.9f, 4.0f, 0}, Fall{3.0f, 7.0f, 0}, Fall{1.0f, 4.0f, 1}})
    {
        Def("kaefer").SetFloat("kannSpucken", 1.0f);
        Def("kaefer").SetFloat("spuckAnzahl", f.anzahl);
        KaeferObjekt* k = Kaefer(TVektor(10, 10, 0));
        k->SetWinkel(0.0f);
        TestKreatur* opfer = Opfer(TVektor(10 + f.entfernung, 10, 0));
        k->SetAggressiv(unsigned(opfer->GetId()));
        // Due at once, facing the victim and already at its goal, so one step decides the case.
        k->angriffsZeit = w.welt.zeit.jetzt;
        k->laufPunkt = k->GetPosition();
        Lauf(1.0f / 60.0f);
        EXPECT_EQ(Alle<FlammenwerferSchussObjekt>().size(), f.schuesse) << f.anzahl << " " << f.entfernung;
        EXPECT_GT(k->angriffsZeit, w.welt.zeit.jetzt + TZeit::AusSekunden(0.79f));
        // Flames left over would be counted in the next case.
        for (FlammenwerferSchussObjekt* s : Alle<FlammenwerferSchussObjekt>())
            delete s;
        delete k;
        delete opfer;
    }
}

TEST_F(KaeferTest, FireFromTheFrontHalvesAndAZeroHitStillPushes)
{
    struct Fall
    {
        float richtung;
        unsigned art;
        float verlust;
    };
    // Facing 0: a hit travelling along -x comes from the front.
    for (const Fall f : {Fall{3.14159f, Schaden_Feuer, 5.0f}, Fall{3.14159f, Schaden_Schuss, 10.0f},
                         Fall{0.0f, Schaden_Schuss, 20.0f}, Fall{0.0f, Schaden_Feuer, 10.0f}})
    {
        // A new beetle for each case starts at 30 health and survives all of them. Hits from
        // behind count double and fire counts half: 10 * 0.5 = 5 and 10 from the front, 20 and 10
        // * 2 * 0.5 = 10 from behind.
        KaeferObjekt* k = Kaefer(TVektor(10, 10, 0));
        k->NimmSchaden(nullptr, k->GetPosition(), 10.0f, TVektor(std::cos(f.richtung), std::sin(f.richtung), 0),
                       f.art, false);
        EXPECT_NEAR(30.0f - k->Gesundheit, f.verlust, 1e-4f) << f.richtung << " " << f.art;
        delete k;
    }
    KaeferObjekt* k = Kaefer(TVektor(10, 10, 0));
    k->NimmSchaden(nullptr, k->GetPosition(), 0.0f, TVektor(0, 1, 0), Schaden_Schuss, false);
    // The push does not vanish with the damage: a hit of 0 still gives a speed of 8 along its
    // direction.
    EXPECT_NEAR(k->Tempo.y, 8.0f, 1e-4f);
    // A hit that does not kill never turns it against its attacker.
    TestKreatur* taeter = Opfer(TVektor(12, 10, 0));
    k->NimmSchaden(taeter, k->GetPosition(), 1.0f, TVektor(-1, 0, 0), Schaden_Schuss, false);
    EXPECT_FALSE(k->IstAggressiv());
}

TEST_F(KaeferTest, DeathGivesFortyPointsAndRemainsUnlessTheBodyBurst)
{
    TestKreatur* schuetze = Schuetze(TVektor(2, 2, 0));
    schuetze->SetPunkteZielSpieler(0);
    KaeferObjekt* k = Kaefer(TVektor(10, 10, 0));
    // Fire from behind counts 12 * 2 * 0.5 = 12, which leaves 18 health. The next hit takes 30 and
    // kills.
    k->NimmSchaden(schuetze, k->GetPosition(), 12.0f, TVektor(1, 0, 0), Schaden_Feuer, false);
    EXPECT_EQ(k->zustand, KaeferObjekt::IDLE);
    k->NimmSchaden(schuetze, k->GetPosition(), 30.0f, TVektor(1, 0, 0), Schaden_Feuer, false);
    EXPECT_EQ(k->zustand, KaeferObjekt::TOT);
    // Until the next step removes it, the dead beetle can still be hit. Such a hit must add no
    // second death and no further points.
    EXPECT_EQ(k->NimmSchaden(schuetze, k->GetPosition(), 30.0f, TVektor(1, 0, 0), 0, false), SchadenReaktion_Stein);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Punkte(0), 40u);
    EXPECT_EQ(Effekte("schmKaefer"), 1);
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<KaeferObjekt>().empty());

    // A shot far above half its health in one frame bursts the body: no remains of its own.
    KaeferObjekt* geplatzt = Kaefer(TVektor(10, 10, 0));
    geplatzt->NimmSchaden(schuetze, geplatzt->GetPosition(), 100.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(geplatzt->blut.todesZustand, BlutHelfer::GEPLATZT);
    // Still the one from the first beetle, while the points below rise by another 40.
    EXPECT_EQ(Effekte("schmKaefer"), 1);
    EXPECT_EQ(Punkte(0), 80u);
}

TEST_F(KaeferTest, AWallEndsTheFightAndPullsTheIdleCentreHalfWay)
{
    w.Wand(10, 10, 1, 1);
    KaeferObjekt* k = Kaefer(TVektor(9.5f, 10.5f, 0));
    k->idleZentrum = TVektor(3.5f, 10.5f, 0);
    // This point lies in the wall tile (10, 10). The one used for the creature, (9.5, 10.9), lies
    // in the free tile (9, 10), and that difference decides whether the fight ends.
    const TVektor wand(10.1f, 10.5f, 0);
    // Idle, a wall is ignored.
    EXPECT_TRUE(k->StoesstAn(wand));
    EXPECT_EQ(k->idleZentrum, TVektor(3.5f, 10.5f, 0));
    TestKreatur* opfer = Opfer(TVektor(14, 10, 0));
    k->SetAggressiv(unsigned(opfer->GetId()));
    // A creature in the way is no wall.
    EXPECT_TRUE(k->StoesstAn(TVektor(9.5f, 10.9f, 0)));
    EXPECT_EQ(k->zustand, KaeferObjekt::BEISSEN);
    EXPECT_TRUE(k->StoesstAn(wand));
    EXPECT_EQ(k->zustand, KaeferObjekt::IDLE);
    // 6 from its centre, 4 beyond the idle radius: the centre comes 2 closer.
    EXPECT_NEAR(k->idleZentrum.x, 5.5f, 1e-5f);
    EXPECT_EQ(k->laufPunkt, k->GetPosition());
    // The search waits at least 1 s while the next stroll comes within 0.5 s, so it walks off
    // before it can pick the same enemy again.
    EXPECT_GE(k->naechsteSuche, w.welt.zeit.jetzt + TZeit::AusSekunden(1.0f));
    EXPECT_LE(k->naechsteWanderung, w.welt.zeit.jetzt + TZeit::AusSekunden(0.5f));
}

TEST_F(KaeferTest, BothSizesSearchWithTheRadiusOfTheFirstBeetleThatSearched)
{
    // Too short for the enemy 4 tiles away, so finding it proves that the other beetle's radius of
    // 6 was used.
    Def("kaefer_gross").SetFloat("suchRadius", 1.0f);
    KaeferObjekt* klein = Kaefer(TVektor(10, 10, 0));
    auto* gross = new KaeferGrossObjekt(&w.welt);
    gross->SetPosition(TVektor(30, 10, 0));
    EXPECT_EQ(gross->GetDef(), grafik.grafik->GetObjektDef("kaefer_gross"));
    EXPECT_EQ(gross->MaxGesundheit, 90.0f);
    TestKreatur* opfer = Opfer(TVektor(34, 10, 0));
    // The small one searches first (6 tiles): the large one then finds its enemy 4 tiles away despite its own 1.
    klein->naechsteSuche = w.welt.zeit.jetzt;
    // The order is what counts: klein has to search first for its radius to apply to both.
    gross->naechsteSuche = w.welt.zeit.jetzt + TZeit::AusSekunden(0.5f);
    ASSERT_TRUE(LaufBis(3.0f, [&] {
        opfer->MachAktivitaet(1.0f);
        return gross->zustand == KaeferObjekt::BEISSEN;
    }));
    // The enemy is 24 tiles from the small beetle, so that one stays idle although its radius is
    // in use.
    EXPECT_EQ(klein->zustand, KaeferObjekt::IDLE);
}
}

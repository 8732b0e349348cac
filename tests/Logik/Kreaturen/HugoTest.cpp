// HugoTest.cpp -- Hugo: strolling on its circle, rushing the nearest visible enemy, the poison blow that kills it
// without points, immunity to poison, fleeing and giving up at walls.
#include <gtest/gtest.h>

#include <cmath>

#include "Kreaturen/HugoObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Follows Hugo through strolling, attack, flight and death, with a definition set up before it is
// built. The tests either let it find an enemy by itself or name one through SetAggressiv, then
// watch its state, the damage recorded by the victim and the deaths and points reported to the
// enclosure. Its own blow and a foreign killer are covered separately, because they differ in who
// scores.
class HugoTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("hugo", {"stehen", "gehen"});
        d.SetFloat("gesundheit", 20.0f);
        d.SetFloat("kollRadius", 0.3f);
        d.SetZeit("idleAbstand", TZeit::AusSekunden(1.0f));
        d.SetFloat("idleRadius", 2.0f);
        d.SetFloat("laufTempo", 12.0f);
        d.SetFloat("suchRadius", 7.0f);
        d.SetFloat("schadenAbstand", 0.8f);
        // Equal limits take the chance out of the blow, so the test can expect exactly 15.
        d.SetFloat("schadenMin", 15.0f);
        d.SetFloat("schadenMax", 15.0f);
    }
    HugoObjekt* Hugo(const TVektor& p)
    {
        auto* h = new HugoObjekt(&w.welt);
        h->SetPosition(p);
        return h;
    }
};

TEST_F(HugoTest, PoisonNeverHurtsItFireDoesInFull)
{
    HugoObjekt* h = Hugo(TVektor(10, 10, 0));
    EXPECT_EQ(h->NimmSchaden(nullptr, h->GetPosition(), 100.0f, TVektor(1, 0, 0), Schaden_Gift, true),
              SchadenReaktion_Stein);
    EXPECT_EQ(h->Gesundheit, 20.0f);
    EXPECT_EQ(h->NimmSchaden(nullptr, h->GetPosition(), 5.0f, TVektor(1, 0, 0), Schaden_Feuer, true),
              SchadenReaktion_Blut);
    EXPECT_EQ(h->Gesundheit, 15.0f);
    // Pushed by 0.2 per unit of damage, without a direction factor.
    EXPECT_NEAR(h->Tempo.x, 1.0f, 1e-5f);
}

TEST_F(HugoTest, ItRushesTheNearestVisibleEnemyAndBurstsOnItWithoutPoints)
{
    HugoObjekt* h = Hugo(TVektor(10, 10, 0));
    TestKreatur* opfer = Schuetze(TVektor(15, 10, 0));
    // Enough health for the victim to survive the blow and keep its record of it.
    opfer->Gesundheit = opfer->MaxGesundheit = 1000.0f;
    // A second enemy 7 tiles away, 2 farther than the victim, so the choice of the nearest has
    // something to decide.
    Schuetze(TVektor(17, 10, 0));
    ASSERT_TRUE(LaufBis(4.0f, [&] { return h->zustand == HugoObjekt::ANGRIFF; }));
    EXPECT_EQ(h->feind.GetId(), opfer->GetId());
    ASSERT_TRUE(LaufBis(3.0f, [&] { return !opfer->schaeden.empty(); }));
    ASSERT_EQ(opfer->schaeden.size(), 1u);
    EXPECT_EQ(opfer->schaeden[0].art, unsigned(Schaden_Gift));
    EXPECT_EQ(opfer->schaeden[0].menge, 15.0f);
    // Its own blow killed it in the same update; nobody scores, and the next update removes it.
    EXPECT_LE(h->Gesundheit, 0.0f);
    ASSERT_EQ(tode.size(), 1u);
    // The death names no culprit, which goes with the missing points.
    EXPECT_EQ(tode[0].taeter, nullptr);
    EXPECT_EQ(Punkte(0), 0u);
    EXPECT_EQ(Effekte("hugoSpratz"), 1);
    EXPECT_EQ(Effekte("schmHugo"), 1);
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<HugoObjekt>().empty());
}

TEST_F(HugoTest, StrollTargetsLieOnTheCircleAndAKillerScoresTwenty)
{
    HugoObjekt* h = Hugo(TVektor(10, 10, 0));
    for (int i = 0; i < 5; ++i)
    {
        // A zero time makes the next stroll due, so each pass of the loop picks a new target in
        // one step.
        h->naechsteWanderung = TZeit();
        Lauf(1.0f / 60.0f);
        EXPECT_NEAR((h->laufPunkt - h->idleZentrum).Laenge(), 2.0f, 1e-4f);
    }
    TestKreatur* schuetze = Schuetze(TVektor(2, 2, 0));
    schuetze->SetPunkteZielSpieler(3);
    h->NimmSchaden(schuetze, h->GetPosition(), 50.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    // The first hit of 50 already exceeds its 20 health. The second must neither score nor report
    // again: 20 points and one death in total.
    h->NimmSchaden(schuetze, h->GetPosition(), 50.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(Punkte(3), 20u);
    EXPECT_EQ(tode.size(), 1u);
}

TEST_F(HugoTest, FearTurnsItAwayAtOnceAndAWallEndsItsAttack)
{
    HugoObjekt* h = Hugo(TVektor(10.5f, 10.5f, 0));
    TestKreatur* opfer = Schuetze(TVektor(20, 10, 0));
    // Naming the enemy skips the search; at 9.5 tiles it stands outside the search radius of 7.
    h->SetAggressiv(unsigned(opfer->GetId()));
    EXPECT_EQ(h->zustand, HugoObjekt::ANGRIFF);
    // x and y give the direction of the fear and z its strength. Pointing along +y, it must turn
    // Hugo to pi / 2 within one step.
    h->Furcht = TVektor(0, 3, 2.0f);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(h->zustand, HugoObjekt::FLUCHT);
    EXPECT_NEAR(h->GetWinkel(), 1.5707964f, 1e-5f);
    ASSERT_TRUE(LaufBis(3.0f, [&] { return h->zustand != HugoObjekt::FLUCHT; }));
    EXPECT_EQ(h->zustand, HugoObjekt::ANGRIFF);
    // The wall is built only now, so it could not disturb the flight. The point handed to
    // StoesstAn lies inside its tile.
    w.Wand(11, 10, 1, 1);
    EXPECT_TRUE(h->StoesstAn(TVektor(11.1f, 10.5f, 0)));
    EXPECT_EQ(h->zustand, HugoObjekt::IDLE);
}
}

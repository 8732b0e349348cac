// WurmTest.cpp -- the stone worm: shots only push it, its crawl toward hostiles near its goal, bites once per
// decision, the body burning the first player every fifth of a second, its shape and its death.
#include <gtest/gtest.h>

#include <cmath>

#include "Kern/Zufall.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Kreaturen/WurmObjekt.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
class WurmTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = Def("steinwurm");
        d.SetFloat("tempo", 6.0f);
        d.SetFloat("bissSchaden", 7.0f);
        d.SetFloat("kontaktSchaden", 3.0f);
        d.SetFloat("angstSkal", 1.0f);
    }
    void TearDown() override
    {
        w.welt.spieler[0] = nullptr;
        Gehege::TearDown();
    }
    WurmObjekt* Wurm(const TVektor& p)
    {
        auto* wurm = new WurmObjekt(&w.welt);
        wurm->SetPosition(p);
        return wurm;
    }
};

TEST_F(WurmTest, ShotsOnlyPushItWhileFirePoisonAndBlastsHurt)
{
    WurmObjekt* wurm = Wurm(TVektor(10, 10, 0));
    EXPECT_EQ(wurm->Gesundheit, 30.0f);
    EXPECT_EQ(wurm->LaufKollRadius, 0.2f);
    EXPECT_EQ(wurm->NimmSchaden(nullptr, wurm->GetPosition(), 100.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    EXPECT_EQ(wurm->Gesundheit, 30.0f);
    EXPECT_NEAR(wurm->Tempo.x, 4.0f, 1e-5f);
    wurm->Tempo = TVektor(0, 0, 0);
    EXPECT_EQ(wurm->NimmSchaden(nullptr, wurm->GetPosition(), 0.0f, TVektor(0, 1, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    EXPECT_NEAR(wurm->Tempo.y, 30.0f * 0.04f, 1e-5f);
    for (unsigned art : {Schaden_Feuer, Schaden_Explosion, Schaden_Gift})
        EXPECT_EQ(wurm->NimmSchaden(nullptr, wurm->GetPosition(), 5.0f, TVektor(1, 0, 0), art, true),
                  SchadenReaktion_Blut);
    EXPECT_EQ(wurm->Gesundheit, 15.0f);
}

TEST_F(WurmTest, ItDiesOnceWithThirtyPointsAndMatterAtHeadAndBody)
{
    WurmObjekt* wurm = Wurm(TVektor(10, 10, 0));
    Lauf(1.0f / 60.0f);
    TestKreatur* schuetze = Schuetze(TVektor(2, 2, 0));
    schuetze->SetPunkteZielSpieler(0);
    wurm->NimmSchaden(schuetze, wurm->GetPosition(), 40.0f, TVektor(1, 0, 0), Schaden_Explosion, true);
    EXPECT_EQ(wurm->NimmSchaden(schuetze, wurm->GetPosition(), 40.0f, TVektor(1, 0, 0), Schaden_Feuer, true),
              SchadenReaktion_Stein);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Punkte(0), 30u);
    EXPECT_EQ(Effekte("schmWurmSegmentMatsch"), 7);
    EXPECT_EQ(Effekte("schmWurm"), 14);
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<WurmObjekt>().empty());
}

TEST_F(WurmTest, HostilesNearItsGoalDrawItsMoveTarget)
{
    WurmObjekt* wurm = Wurm(TVektor(10, 10, 0));
    TestKreatur* a = Schuetze(TVektor(13, 10, 0));
    TestKreatur* b = Schuetze(TVektor(10, 7, 0));
    // The decision's draws, repeated: its next time, then the random part of the way.
    SetzeZufallsZustand(99);
    ZufallXY(0.8f, 1.0f);
    const float rx = ZufallM11();
    const float ry = ZufallM11();
    SetzeZufallsZustand(99);
    Lauf(1.0f / 60.0f);
    // Goal unset: the worm's place. w = 1 + 5 + 5.
    const TVektor d = TVektor(rx, ry, 0) + TVektor(1, 0, 0) * 5.0f + TVektor(0, -1, 0) * 5.0f;
    const TVektor erwartet = TVektor(10, 10, 0) + d * (1.0f / 11.0f);
    EXPECT_NEAR(wurm->bewegZiel.x, erwartet.x, 1e-4f);
    EXPECT_NEAR(wurm->bewegZiel.y, erwartet.y, 1e-4f);
    EXPECT_TRUE(a->schaeden.empty());
    EXPECT_TRUE(b->schaeden.empty());
    // Seven circles of 0.2: the head and its body.
    EXPECT_EQ(wurm->form.GetAnzahl(), 7u);
    EXPECT_NEAR(wurm->form.GetRadius(), 0.2f + 0.12f * 6.0f, 0.05f);
}

TEST_F(WurmTest, ACreatureStandingOnItIsBittenOncePerDecision)
{
    Wurm(TVektor(10, 10, 0));
    TestKreatur* opfer = Schuetze(TVektor(10, 10, 0));
    opfer->LaufKollRadius = 1.0f;
    opfer->form.SetzeKreis(1.0f);
    opfer->Gesundheit = 10000.0f;
    LaufFuer(3.0f);
    // Decisions every 0.8 to 1 s: three or four in 3 s.
    ASSERT_GE(opfer->schaeden.size(), 3u);
    EXPECT_LE(opfer->schaeden.size(), 4u);
    EXPECT_EQ(opfer->schaeden[0].art, unsigned(Schaden_Gift));
    EXPECT_EQ(opfer->schaeden[0].menge, 7.0f);
}

TEST_F(WurmTest, ItsBodyBurnsTheFirstPlayerEveryFifthOfASecondAndNobodyElse)
{
    WurmObjekt* wurm = Wurm(TVektor(10, 10, 0));
    // Laid out along its facing (0): the fourth body point at 9.52.
    Lauf(1.0f / 60.0f);
    wurm->GetDef();
    const TVektor punkt(wurm->koerper[3].x, wurm->koerper[3].y, 0);
    TestKreatur* spieler1 = Schuetze(punkt);
    TestKreatur* spieler2 = Schuetze(punkt);
    spieler1->Gesundheit = spieler2->Gesundheit = 10000.0f;
    w.welt.spieler[0] = spieler1;
    LaufFuer(1.0f);
    // Every 0.2 s while it touches: five times in one second (give or take the first).
    EXPECT_GE(spieler1->schaeden.size(), 4u);
    EXPECT_LE(spieler1->schaeden.size(), 6u);
    EXPECT_TRUE(spieler2->schaeden.empty());
    EXPECT_EQ(spieler1->schaeden[0].menge, 3.0f);
    EXPECT_EQ(spieler1->schaeden[0].art, unsigned(Schaden_Gift));
}
}

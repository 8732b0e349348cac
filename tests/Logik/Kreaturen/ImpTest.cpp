// ImpTest.cpp -- the imp: the enemy it can see nearest its facing, fireballs at their interval when aimed, holding
// and backing away, a path when it cannot see, fleeing above a fear of 1, and death with or without remains.
#include <gtest/gtest.h>

#include <cmath>

#include "Geschosse/FeuerballSchussObjekt.h"
#include "Kreaturen/ImpObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
class ImpTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("imp", {"stehen", "laufen", "schuss", "schmerz"});
        d.SetFloat("gesundheit", 40.0f);
        d.SetFloat("kollRadius", 0.35f);
        d.SetFloat("rotTempo", 6.0f);
        d.SetFloat("laufTempo", 10.0f);
        d.SetFloat("idleRadius", 2.0f);
        d.SetFloat("suchRadius", 8.0f);
        d.SetFloat("haltAbstand", 4.0f);
        d.SetFloat("rueckAbstand", 2.5f);
        d.SetFloat("rueckTempo", 8.0f);
        d.SetZeit("schussAbstand", TZeit::AusSekunden(1.0f));
        d.SetFloat("schussTempo", 6.0f);
        d.SetFloat("schussStreu", 0.1f);
        d.SetFloat("schubsStaerke", 0.02f);
        Def("feuerball").SetFloat("schaden", 1.0f);
    }
    ImpObjekt* Imp(const TVektor& p, float winkel = 0.0f)
    {
        auto* i = new ImpObjekt(&w.welt);
        i->SetPosition(p);
        i->SetWinkel(winkel);
        return i;
    }
    TestKreatur* Opfer(const TVektor& p)
    {
        TestKreatur* k = Schuetze(p);
        k->Gesundheit = k->MaxGesundheit = 100000.0f;
        return k;
    }
};

TEST_F(ImpTest, TheSearchPassesEnemiesBehindWallsAndPrefersTheOneAhead)
{
    w.Wand(12, 8, 1, 5);
    ImpObjekt* imp = Imp(TVektor(10.5f, 10.5f, 0));
    Opfer(TVektor(13.5f, 10.5f, 0)); // nearest, behind the wall
    TestKreatur* vorn = Opfer(TVektor(10.5f, 15.5f, 0));
    TestKreatur* hinten = Opfer(TVektor(10.5f, 5.5f, 0));
    // Facing down (+y): the one ahead weighs 25, the one behind 25 x min(1 + pi/2 / 2, 3).
    imp->SetWinkel(1.5707964f);
    imp->suchOderSichtZeit = TZeit();
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(imp->zustand, ImpObjekt::ANGRIFF);
    EXPECT_EQ(imp->feind.GetId(), vorn->GetId());
    EXPECT_NE(imp->feind.GetId(), hinten->GetId());
}

TEST_F(ImpTest, ItThrowsFireballsOnlyWhenAimedAndAtItsInterval)
{
    ImpObjekt* imp = Imp(TVektor(10, 10, 0), 3.0f);
    TestKreatur* opfer = Opfer(TVektor(13, 10, 0));
    imp->SetAggressiv(unsigned(opfer->GetId()));
    Schritt(2.0f);
    // Facing away: it turns first and throws once within 0.2 rad.
    ASSERT_TRUE(LaufBis(2.0f, [&] { return !Alle<FeuerballSchussObjekt>().empty(); }));
    EXPECT_LT(std::fabs(imp->GetWinkel()), 0.2f + 0.1f);
    EXPECT_GE(imp->Aktivitaet, 10.0f * std::pow(0.2f, 1.0f / 60.0f) - 1e-3f);
    const TZeit erster = imp->letzterSchuss;
    ASSERT_TRUE(LaufBis(2.0f, [&] { return imp->letzterSchuss != erster; }));
    EXPECT_GT((imp->letzterSchuss - erster).Sekunden(), 1.0f);
    EXPECT_LT((imp->letzterSchuss - erster).Sekunden(), 1.0f + 2.0f / 60.0f);
}

TEST_F(ImpTest, ItHoldsItsDistanceAndBacksAwayWhenTooClose)
{
    // Too close (2 < 2.5): it backs off; far (6 > 4): it comes closer; in between it stands.
    struct Fall
    {
        float abstand;
        int richtung;
    };
    for (const Fall f : {Fall{2.0f, -1}, Fall{6.0f, +1}, Fall{3.2f, 0}})
    {
        ImpObjekt* imp = Imp(TVektor(10, 10, 0));
        TestKreatur* opfer = Opfer(TVektor(10 + f.abstand, 10, 0));
        imp->SetAggressiv(unsigned(opfer->GetId()));
        // A script's enemy is looked at when the sight time comes: now.
        imp->suchOderSichtZeit = TZeit();
        Lauf(1.0f / 60.0f);
        ASSERT_TRUE(imp->siehtFeind);
        Lauf(1.0f / 60.0f);
        const float dx = imp->GetPosition().x - 10.0f;
        if (f.richtung == 0)
            EXPECT_NEAR(dx, 0.0f, 1e-4f) << f.abstand;
        else
            EXPECT_GT(dx * float(f.richtung), 0.0f) << f.abstand;
        delete imp;
        delete opfer;
    }
}

TEST_F(ImpTest, WithoutSightItWalksThePathTowardItsEnemy)
{
    w.Wand(12, 6, 1, 9);
    w.welt.wegenetz.Initialisiere(w.welt);
    ImpObjekt* imp = Imp(TVektor(10.5f, 10.5f, 0));
    TestKreatur* opfer = Opfer(TVektor(16.5f, 10.5f, 0));
    imp->SetAggressiv(unsigned(opfer->GetId()));
    Lauf(1.0f / 60.0f);
    EXPECT_FALSE(imp->siehtFeind);
    ASSERT_TRUE(imp->weg.IstGueltig());
    EXPECT_NEAR((imp->weg.punkte.front() - opfer->GetPosition()).Laenge(), 0.0f, 1.0f);
    ASSERT_TRUE(LaufBis(8.0f, [&] { return imp->siehtFeind; }));
    EXPECT_TRUE(imp->GetPosition().y < 6.0f || imp->GetPosition().y > 15.0f);
}

TEST_F(ImpTest, AFearAboveOneMakesItFleeUntilItFallsBelowAHalf)
{
    ImpObjekt* imp = Imp(TVektor(10, 10, 0));
    imp->Furcht = TVektor(1, 0, 1.0f);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(imp->zustand, ImpObjekt::IDLE);
    imp->Furcht = TVektor(1, 0, 1.01f);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(imp->zustand, ImpObjekt::FLUCHT);
    LaufFuer(0.3f);
    EXPECT_GT(imp->GetPosition().x, 10.0f);
    ASSERT_TRUE(LaufBis(2.0f, [&] { return imp->zustand != ImpObjekt::FLUCHT; }));
    EXPECT_EQ(imp->zustand, ImpObjekt::IDLE);
    EXPECT_LT(imp->Furcht.z, 0.5f);
    EXPECT_EQ(imp->weg.zustand, 1u);
}

TEST_F(ImpTest, DeathCountsSixtyWithRemainsByTheHitsSideUnlessItBurst)
{
    TestKreatur* schuetze = Schuetze(TVektor(2, 2, 0));
    schuetze->SetPunkteZielSpieler(2);
    ImpObjekt* vorn = Imp(TVektor(10, 10, 0));
    // Fire counts in full; from the front (against the facing) the first remains.
    vorn->NimmSchaden(schuetze, vorn->GetPosition(), 40.0f, TVektor(-1, 0, 0), Schaden_Feuer, false);
    EXPECT_EQ(vorn->zustand, ImpObjekt::TOT);
    EXPECT_EQ(Effekte("schmImp1"), 1);
    EXPECT_EQ(Punkte(2), 60u);
    ImpObjekt* hinten = Imp(TVektor(10, 10, 0));
    hinten->NimmSchaden(nullptr, hinten->GetPosition(), 40.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(Effekte("schmImp2"), 1);
    const int sounds = ton.Starts();
    ImpObjekt* geplatzt = Imp(TVektor(20, 10, 0));
    geplatzt->NimmSchaden(nullptr, geplatzt->GetPosition(), 200.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(geplatzt->blut.todesZustand, BlutHelfer::GEPLATZT);
    EXPECT_EQ(Effekte("schmImp"), 2);
    // Only the pain sound and the burst's own: no death cry of its own.
    EXPECT_FALSE(ton.Spielt("imp_stirbt.ogg") > 1);
    EXPECT_GE(ton.Starts(), sounds);
    EXPECT_EQ(tode.size(), 3u);
}
}

// BossWurmTest.cpp -- the worm boss: its body grown once, hits on the body reaching the head at 30 %, the cycle from
// spit point to spitting, prey, suction and the throw at the train, missing level objects, its record.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Bosse/BossWurmObjekt.h"
#include "BosseTestHilfe.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/WurfPaketObjekt.h"
#include "LogMitschnitt.h"
#include "Objekte/FeindlicheRecords.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace bossetest;

namespace
{
const TVektor Mitte(20, 20, 0);

class BossWurmTest : public Arena
{
protected:
    void SetUp() override
    {
        Arena::SetUp();
        ObjektDef& d = KreaturDef("bosswurm", {"normal"});
        d.SetFloat("gesundheit", 300.0f);
        d.SetFloat("kollBreite", 1.0f);
        d.SetFloat("kollHoehe", 0.8f);
        d.SetFloat("segmentlaenge", 0.8f);
        d.SetFloat("startbreite", 1.0f);
        d.SetFloat("endbreite", 0.4f);
        d.SetFarbe("startfarbe", TAlphaFarbe(1, 0, 0, 1));
        d.SetFarbe("endfarbe", TAlphaFarbe(0, 0, 1, 1));
        d.SetFloat("starthoehe", 1.0f);
        d.SetFloat("endhoehe", 0.5f);
        d.SetFloat("anzSegmente", 4.0f);
        d.SetFloat("anzBlasenSeg", 2.0f);
        d.SetFloat("kriechTempo", 3.0f);
        d.SetFloat("rotTempo", 4.0f);
        d.SetFloat("schussTempo", 6.0f);
        d.SetFloat("schussLebenszeit", 1.0f);
        d.SetZeit("schussAbstand", TZeit::AusSekunden(0.5f));
        d.SetZeit("pauseNachSpucken", TZeit::AusSekunden(0.5f));
        d.SetZeit("saugDauer", TZeit::AusSekunden(3.0f));
        d.SetFloat("saugRadius", 4.0f);
        d.SetFloat("saugWeite", 1.0f);
        d.SetFloat("wurfTempo", 6.0f);
        d.SetZeit("pauseNachWurf", TZeit::AusSekunden(0.5f));
        for (const char* name : {"bosswurm_seg1", "bosswurm_seg2", "bosswurm_segende"})
            KreaturDef(name, {"normal"}).SetFloat("gesundheit", 40.0f);
        KreaturDef("wurmboss_giftschuss", {"anim"});
        KreaturDef("bosswurm_paket", {"anim"});
        kreaturtest::DefiniereEffekte({"wurmSaugFrickel"});
    }
    BossWurmObjekt* Boss(const TVektor& p = Mitte)
    {
        auto* b = static_cast<BossWurmObjekt*>(ObjekteHelfer::ErstelleObjekt("BossWurmObjekt", &w.welt));
        b->SetPosition(p);
        return b;
    }
    // Four spit points 5 around the centre, the train 8 east of it and its rear.
    TestKreatur* Bahn()
    {
        for (int i = 0; i < 4; ++i)
        {
            auto* p = new BasisObjekt(&w.welt);
            p->SetEigename("spuck" + std::to_string(i + 1) + "k");
            p->SetPosition(Mitte + TVektor(std::cos(i * 1.5707964f), std::sin(i * 1.5707964f), 0) * 5.0f);
        }
        TestKreatur* bahn = Ziel(Mitte + TVektor(8, 0, 0), 0.3f);
        bahn->SetEigename("ubahn");
        bahn->team = 5;
        auto* hinten = new BasisObjekt(&w.welt);
        hinten->SetEigename("uhinten");
        hinten->SetPosition(Mitte + TVektor(9, 0, 0));
        return bahn;
    }
};

TEST_F(BossWurmTest, ItGrowsItsBodyOnceAndHitsOnTheBodyReachTheHeadAtThirtyPercent)
{
    BossWurmObjekt* b = Boss();
    EXPECT_NEAR(b->form.GetRadius(), std::sqrt(0.25f + 0.16f), 1e-5f);
    Lauf(1.0f / 60.0f);
    Lauf(1.0f / 60.0f);
    ASSERT_EQ(b->GetKetten().size(), 1u);
    const std::vector<WurmSegmentObjekt*>& koerper = b->GetKetten()[0].segmente;
    ASSERT_EQ(koerper.size(), 4u);
    EXPECT_EQ(Alle<WurmSegmentObjekt>().size(), 5u);
    const char* defs[] = {"bosswurm_seg1", "bosswurm_seg2", "bosswurm_seg1", "bosswurm_segende"};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(koerper[k]->GetDef(), grafik.grafik->GetObjektDef(defs[k])) << k;
    EXPECT_NEAR(koerper[2]->Breite(), 1.0f - 0.6f * 0.5f, 1e-5f);
    EXPECT_NEAR(koerper[2]->farbe.r, 0.5f, 1e-5f);
    EXPECT_EQ(variablen["anzBlasen"], 4.0f);
    EXPECT_EQ(b->GetGroesse(), TVektor(1, 1, 0));
    EXPECT_EQ(b->farbe.r, 1.0f);

    koerper[1]->NimmSchaden(nullptr, koerper[1]->GetPosition(), 10.0f, TVektor(0, 1, 0), Schaden_Gift, false);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(koerper[1]->GetGesundheit(), 40.0f);
    EXPECT_NEAR(b->GetGesundheit(), 297.0f, 1e-4f);
}

TEST_F(BossWurmTest, WithoutTheLevelsObjectsItStaysAsItIsAndSaysSoOnce)
{
    LogMitschnitt log;
    BossWurmObjekt* b = Boss();
    b->SetAggressiv(0);
    EXPECT_EQ(b->zustand, BossWurmObjekt::PASSIV);
    auto* bahn = Ziel(Mitte + TVektor(8, 0, 0));
    bahn->SetEigename("ubahn");
    b->SetAggressiv(0);
    b->SetAggressiv(0);
    EXPECT_EQ(b->zustand, BossWurmObjekt::PASSIV);
    int zeilen = 0;
    for (const std::string& z : log.zeilen)
        zeilen += z.find("spuck1k") != std::string::npos;
    EXPECT_EQ(zeilen, 1);
}

TEST_F(BossWurmTest, ItCrawlsSpitsAtTheTrainSucksInItsPreyAndThrowsItBack)
{
    BossWurmObjekt* b = Boss();
    TestKreatur* bahn = Bahn();
    Lauf(1.0f / 60.0f);
    b->SetAggressiv(0);
    EXPECT_EQ(b->zustand, BossWurmObjekt::KRIECHEN);
    // The train at angle 0 reaches the point at 90 degrees first among those the boss can reach before it.
    EXPECT_NEAR(b->zielWinkel, 1.5707964f, 1e-5f);
    ASSERT_TRUE(LaufBis(20.0f, [&] { return b->zustand == BossWurmObjekt::AM_PUNKT; }));
    EXPECT_LT(Kreatur::Laenge(b->GetPosition() - (Mitte + TVektor(0, 5, 0))), 1.3f);
    LaufFuer(1.0f);
    EXPECT_EQ(b->zustand, BossWurmObjekt::AM_PUNKT);
    // The train comes round in front of it.
    bahn->SetPosition(b->GetPosition() + TVektor(0, 5, 0));
    Lauf(1.0f / 60.0f);
    ASSERT_EQ(b->zustand, BossWurmObjekt::SPUCKEN);
    // Four seconds of poison, a shot every half second from half a second on.
    std::set<uint64_t> schuesse;
    ASSERT_TRUE(LaufBis(5.0f, [&] {
        for (FlammenwerferSchussObjekt* f : Alle<FlammenwerferSchussObjekt>())
            schuesse.insert(w.welt.GetRegistrierNummer(f->GetId()));
        return b->zustand == BossWurmObjekt::PAUSE_SPUCKEN;
    }));
    EXPECT_GE(schuesse.size(), 7u);
    EXPECT_LE(schuesse.size(), 8u);
    // Prey of team 2 ahead of it; team 1 creatures are not food.
    TestKreatur* beute = Ziel(b->GetPosition() + TVektor(0, 4, 0), 0.3f);
    beute->team = 2;
    TestKreatur* kollege = Ziel(b->GetPosition() + TVektor(1.5f, 3, 0), 0.3f);
    const TVektor kollegeVorher = kollege->GetPosition();
    ASSERT_TRUE(LaufBis(10.0f, [&] { return b->zustand == BossWurmObjekt::SAUGEN; }));
    ASSERT_TRUE(LaufBis(4.0f, [&] { return b->zustand == BossWurmObjekt::WURF; }));
    EXPECT_EQ(b->verschluckt, 1u);
    EXPECT_EQ(kollege->GetPosition(), kollegeVorher);
    ASSERT_TRUE(LaufBis(3.0f, [&] { return b->zustand == BossWurmObjekt::PAUSE_WURF; }));
    EXPECT_EQ(b->verschluckt, 0u);
    const std::vector<WurfPaketObjekt*> pakete = Alle<WurfPaketObjekt>();
    ASSERT_EQ(pakete.size(), 1u);
    ASSERT_TRUE(LaufBis(2.0f, [&] { return b->zustand == BossWurmObjekt::KRIECHEN; }));
}

TEST_F(BossWurmTest, ItsRecordRoundTripsWithItsPathAndHostileOnesAreRefused)
{
    BossWurmObjekt* b = Boss();
    Bahn();
    b->SetAggressiv(0);
    b->zustand = BossWurmObjekt::SAUGEN;
    b->verschluckt = 2;
    for (bool mitZustand : {false, true})
        PruefeRundreise<BossWurmObjekt>(
            *b, mitZustand, [&] { return new BossWurmObjekt(&w.welt); },
            [&](const BossWurmObjekt& g) {
                EXPECT_TRUE(g.bauen);
                EXPECT_EQ(g.verschluckt, mitZustand ? 2u : 0u);
                EXPECT_EQ(g.weg.punkte.size(), mitZustand ? b->weg.punkte.size() : 0u);
            });
    recordtest::PruefeFeindlicheObjekte(Record(*b, true), true, "",
                                        [](Welt& welt) { return new BossWurmObjekt(&welt); });
}
}

namespace
{
TEST_F(BossWurmTest, AFightOnItsBodyLeavesItDeadAndPassiveInTheWorld)
{
    BossWurmObjekt* b = Boss();
    Bahn();
    TestKreatur* spieler = Schuetze(Mitte + TVektor(-6, 0, 0));
    // The body grows in the first update and joins the chain's segment list in the second.
    Lauf(1.0f / 60.0f);
    Lauf(1.0f / 60.0f);
    b->SetAggressiv(0);
    std::vector<uint32_t> gesehen{b->zustand};
    for (int i = 0; i < 60 * 120 && b->GetGesundheit() > 0.0f; ++i)
    {
        if (i % 10 == 0)
        {
            WurmSegmentObjekt* g = b->GetKetten()[0].segmente[size_t(i / 10) % 4];
            g->NimmSchaden(spieler, g->GetPosition(), 20.0f, TVektor(0, 1, 0), Schaden_Schuss, true);
        }
        Lauf(1.0f / 60.0f);
        if (b->zustand != gesehen.back())
            gesehen.push_back(b->zustand);
    }
    ASSERT_LE(b->GetGesundheit(), 0.0f);
    EXPECT_EQ(gesehen[1], BossWurmObjekt::AM_PUNKT) << ::testing::PrintToString(gesehen);
    EXPECT_EQ(b->zustand, BossWurmObjekt::PASSIV);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(tode[0].opfer, b);
    LaufFuer(1.0f);
    EXPECT_EQ(Alle<BossWurmObjekt>().size(), 1u);
    EXPECT_EQ(b->zustand, BossWurmObjekt::PASSIV);
}
}

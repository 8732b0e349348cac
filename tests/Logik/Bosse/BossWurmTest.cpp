// BossWurmTest.cpp -- the worm boss: its body grown once with its glowing bubbles, hits on the body reaching the head
// at 30 %, the cycle from spit point to spitting, prey, suction and the throw at the train, missing level objects, its
// record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Bosse/BossWurmObjekt.h"
#include "BosseTestHilfe.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/WurfPaketObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "LogMitschnitt.h"
#include "Objekte/FeindlicheRecords.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace bossetest;

namespace
{
// Drives the boss through short fixed time steps in a small world and compares its state, health
// and positions with figures worked out from the definitions set here. Boss() creates it at Mitte;
// Bahn() adds the named level objects that SetAggressiv needs before the boss leaves PASSIV. The
// body does not exist on creation, so tests that touch segments run two updates first.
// PruefeBlasen serves the live world, a loaded copy and the world after the boss is gone, and its
// figures hold only for a boss at Mitte facing 0.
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
        // Width, colour and relief fall from start to end along the body by k / 4 for segment k:
        // segment 1 is 1.0 - 0.6 * 0.25 = 0.85 wide, segment 2 is 0.7. Changing a start value, an
        // end value or the segment count shifts the expected numbers in the growth test and in
        // PruefeBlasen.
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
        d.SetFarbe("wurfLichtFarbe", TAlphaFarbe(1.0f, 0.5f, 0.0f, 2.0f));
        d.SetFloat("wurfLichtHoehe", 0.4f);
        d.SetZeit("pauseNachWurf", TZeit::AusSekunden(0.5f));
        // Segments have a health of their own, so a test can tell damage kept by the segment from
        // damage handed on to the head.
        for (const char* name : {"bosswurm_seg1", "bosswurm_seg2", "bosswurm_segende"})
            KreaturDef(name, {"normal"}).SetFloat("gesundheit", 40.0f);
        KreaturDef("bosswurm_blase", {"anim"});
        KreaturDef("wurmboss_giftschuss", {"anim"});
        KreaturDef("bosswurm_paket", {"anim"});
        kreaturtest::DefiniereEffekte({"wurmSaugFrickel"});
    }
    // The position has to be set before the first update, because the body grows behind the place
    // where the boss then stands. The object lives in the fixture's world; a test deletes it only
    // when it wants it gone.
    BossWurmObjekt* Boss(const TVektor& p = Mitte)
    {
        auto* b = static_cast<BossWurmObjekt*>(ObjekteHelfer::ErstelleObjekt("BossWurmObjekt", &w.welt));
        b->SetPosition(p);
        return b;
    }
    // Four spit points 5 around the centre, the train 8 east of it and its rear.
    TestKreatur* Bahn()
    {
        // The steps are quarter turns: spuck1k lies at (25, 20), spuck2k at (20, 25), spuck3k at
        // (15, 20) and spuck4k at (20, 15). The boss finds these objects by name, so the spelling
        // is part of the setup.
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
    // Half the diagonal of the collision box: 0.5 from the width of 1.0 and 0.4 from the height of
    // 0.8 give about 0.64.
    EXPECT_NEAR(b->form.GetRadius(), std::sqrt(0.25f + 0.16f), 1e-5f);
    Lauf(1.0f / 60.0f);
    Lauf(1.0f / 60.0f);
    ASSERT_EQ(b->GetKetten().size(), 1u);
    const std::vector<WurmSegmentObjekt*> koerper = WurmKopfObjekt::Glieder(b->GetKetten()[0]);
    ASSERT_EQ(koerper.size(), 4u);
    // One more than the body, because the boss itself is a segment too and is counted with its
    // four.
    EXPECT_EQ(Alle<WurmSegmentObjekt>().size(), 5u);
    const char* defs[] = {"bosswurm_seg1", "bosswurm_seg2", "bosswurm_seg1", "bosswurm_segende"};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(koerper[k]->GetDef(), grafik.grafik->GetObjektDef(defs[k])) << k;
    // Index 2 of 4 is half way: width 1.0 - 0.6 * 0.5 = 0.7, and red has dropped from 1 to 0.5.
    EXPECT_NEAR(koerper[2]->Breite(), 1.0f - 0.6f * 0.5f, 1e-5f);
    EXPECT_NEAR(koerper[2]->farbe.r, 0.5f, 1e-5f);
    EXPECT_EQ(variablen["anzBlasen"], 4.0f);
    EXPECT_EQ(b->GetGroesse(), TVektor(1, 1, 0));
    EXPECT_EQ(b->farbe.r, 1.0f);

    // The segment passes 30 % of the 10 points on to the head and loses nothing itself: it stays
    // at 40 while the boss goes from 300 to 297.
    koerper[1]->NimmSchaden(nullptr, koerper[1]->GetPosition(), 10.0f, TVektor(0, 1, 0), Schaden_Gift, false);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(koerper[1]->GetGesundheit(), 40.0f);
    EXPECT_NEAR(b->GetGesundheit(), 297.0f, 1e-4f);
}

// Each bubble by its position, with its light: what the first two of four segments carry.
struct Blase
{
    TVektor position;
    float winkel;
    // Index into the body list, counted from the head; that segment must be the bubble's parent.
    size_t segment;
    // Relief of the carrying segment, which scales the bubble's shadow and the height of its
    // light.
    float schatten;
};

void PruefeBlasen(const std::vector<DekoObjekt*>& blasen, const std::vector<WurmSegmentObjekt*>& koerper)
{
    // Boss at (20, 20) facing 0, collision width 1, segments 0.8 long: segment 0 centred at x 19.1 and 1.0 wide,
    // segment 1 at x 18.3 and 0.85 wide, relief 1.0 and 0.875.
    const Blase erwartet[] = {{TVektor(19.1004f, 20.5f, 0), 0.0f, 0, 1.0f},
                              {TVektor(19.1004f, 19.5f, 0), -3.1415927f, 0, 1.0f},
                              {TVektor(18.3003f, 20.425f, 0), 0.0f, 1, 0.875f},
                              {TVektor(18.3003f, 19.575f, 0), -3.1415927f, 1, 0.875f}};
    // A failed ASSERT leaves only this function, and the calling test runs on. The count also
    // makes the search below complete: four bubbles for four distinct places leave no room for an
    // extra one.
    ASSERT_EQ(blasen.size(), 4u);
    for (const Blase& e : erwartet)
    {
        // Searched by place, so the order in which the world lists the bubbles does not matter.
        // Neighbours are at least 0.8 apart, far more than the tolerance, so a match is
        // unambiguous.
        const auto it = std::find_if(blasen.begin(), blasen.end(), [&](const DekoObjekt* b) {
            return std::fabs(b->GetPosition().x - e.position.x) < 1e-3f &&
                   std::fabs(b->GetPosition().y - e.position.y) < 1e-3f;
        });
        ASSERT_NE(it, blasen.end()) << e.position.x << ", " << e.position.y;
        const DekoObjekt& b = **it;
        SCOPED_TRACE(b.GetId());
        EXPECT_NEAR(b.GetWinkel(), e.winkel, 1e-5f);
        // Compares pointers, so the caller has to pass the segments of the same world the bubbles
        // come from.
        EXPECT_EQ(b.GetVater(), koerper[e.segment]);
        EXPECT_EQ(b.GetObjektDefName(), "bosswurm_blase");
        EXPECT_EQ(b.GetSkalierung(), 0.8f);
        EXPECT_EQ(b.GetSchattenSkalierung(), e.schatten);
        EXPECT_EQ(b.SterbeFilm, "blasetot");
        EXPECT_EQ(b.GetFlags() & Objekt_KollidiertMitWesen, 0u);
        EXPECT_NE(b.GetFlags() & Objekt_KollidiertMitSchuss, 0u);
        ASSERT_EQ(b.GetKinder().size(), 1u);
        const auto* l = dynamic_cast<const LichtObjekt*>(b.GetKinder()[0]);
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(l->GetPosition().x, e.position.x, 1e-4f);
        EXPECT_NEAR(l->GetPosition().y, e.position.y, 1e-4f);
        // The light is turned a quarter circle further than its bubble.
        EXPECT_NEAR(l->GetWinkel(), e.winkel + 1.5707964f, 1e-5f);
        for (const TFarbe& f : {l->basisFarbe, l->farbe})
        {
            EXPECT_EQ(f.r, 0.4f);
            EXPECT_EQ(f.g, 1.0f);
            EXPECT_EQ(f.b, 0.6f);
        }
        EXPECT_EQ(l->basisRadius, 3.0f);
        EXPECT_EQ(l->radius, 3.0f);
        EXPECT_TRUE(l->wirftSchatten);
        // On segment 1 this is 0.7 * 0.875 = 0.6125.
        EXPECT_NEAR(l->hoehe, 0.7f * e.schatten, 1e-6f);
    }
}

TEST_F(BossWurmTest, TheFirstSegmentsCarryTwoLitBubblesEachThatOutliveTheBossAndASaveGame)
{
    BossWurmObjekt* b = Boss();
    Lauf(1.0f / 60.0f);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(variablen["anzBlasen"], 4.0f);
    ASSERT_EQ(b->GetKetten().size(), 1u);
    const std::vector<WurmSegmentObjekt*> koerper = WurmKopfObjekt::Glieder(b->GetKetten()[0]);
    ASSERT_EQ(koerper.size(), 4u);
    EXPECT_EQ(Alle<LichtObjekt>().size(), 4u);
    PruefeBlasen(Alle<DekoObjekt>(), koerper);
    // The bubbles ride on their segments; creatures walk through them.
    koerper[0]->SetPosition(koerper[0]->GetPosition() + TVektor(0, 1, 0));
    EXPECT_TRUE(std::any_of(koerper[0]->GetKinder().begin(), koerper[0]->GetKinder().end(),
                            [](const BasisObjekt* k) { return std::fabs(k->GetPosition().y - 21.5f) < 1e-4f; }));
    // Moved back because PruefeBlasen expects the original places, both in the saved copy and in
    // the live world further down.
    koerper[0]->SetPosition(koerper[0]->GetPosition() - TVektor(0, 1, 0));

    // A save game brings every bubble and light back, hung on the same segments, and grows no second body.
    TSpeicher s;
    w.welt.Speichere(s);
    // Reading has to start at the beginning of what was just written.
    s.Zurueckspulen();
    {
        Welt geladen;
        geladen.LadeAusSpeicher(s);
        std::vector<DekoObjekt*> blasen;
        std::vector<WurmSegmentObjekt*> segmente(4);
        BossWurmObjekt* boss = nullptr;
        int lichter = 0;
        for (BasisObjekt* o : geladen.GetObjekte())
        {
            if (auto* d = dynamic_cast<DekoObjekt*>(o))
                blasen.push_back(d);
            lichter += dynamic_cast<LichtObjekt*>(o) != nullptr;
            if (auto* wb = dynamic_cast<BossWurmObjekt*>(o))
                boss = wb;
        }
        ASSERT_NE(boss, nullptr);
        // The flag is still set on a boss that has not grown yet; loaded as true, it would make
        // the next update build another body.
        EXPECT_FALSE(boss->bauen);
        // The loaded segments are new objects, found again by the ids of the originals, so ids
        // must survive saving.
        for (size_t k = 0; k < 4; ++k)
            segmente[k] = static_cast<WurmSegmentObjekt*>(geladen.GetObjekt(koerper[k]->GetId()));
        EXPECT_EQ(lichter, 4);
        PruefeBlasen(blasen, segmente);
    }

    // The boss goes alone: its body stays in the world, and with it the bubbles and their lights.
    delete b;
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(Alle<BossWurmObjekt>().size(), 0u);
    EXPECT_EQ(Alle<WurmSegmentObjekt>().size(), 4u);
    PruefeBlasen(Alle<DekoObjekt>(), koerper);
    // A segment the level takes away lets its bubbles go; they stay where they were.
    delete koerper[1];
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(Alle<DekoObjekt>().size(), 4u);
    EXPECT_EQ(Alle<LichtObjekt>().size(), 4u);
    for (DekoObjekt* blase : Alle<DekoObjekt>())
        EXPECT_TRUE(blase->GetVater() == koerper[0] || blase->GetVater() == nullptr);
}

TEST_F(BossWurmTest, WithoutTheLevelsObjectsItStaysAsItIsAndSaysSoOnce)
{
    LogMitschnitt log;
    BossWurmObjekt* b = Boss();
    // The first call finds neither train nor spit points, the next two find the train but no
    // points. All three together may log the missing spuck1k only once.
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
    // The train still stands at its old place east of the centre, so the boss must go on waiting
    // at its point instead of spitting.
    LaufFuer(1.0f);
    EXPECT_EQ(b->zustand, BossWurmObjekt::AM_PUNKT);
    // The train comes round in front of it.
    bahn->SetPosition(b->GetPosition() + TVektor(0, 5, 0));
    Lauf(1.0f / 60.0f);
    ASSERT_EQ(b->zustand, BossWurmObjekt::SPUCKEN);
    // Four seconds of poison, a shot every half second from half a second on.
    std::set<uint64_t> schuesse;
    // The condition also gathers the shots as the steps go by, since shots may be gone again
    // before the phase ends. Registration numbers keep a shot seen in many steps from counting
    // twice; a pointer would not do, as a later shot can get the address of a deleted one. Four
    // seconds at half a second each make 8 shots, or 7 if the last falls on the end.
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
    // About 3.35 away and so nearer than the prey at 4, yet it must not be moved at all, hence the
    // exact comparison of its position below.
    TestKreatur* kollege = Ziel(b->GetPosition() + TVektor(1.5f, 3, 0), 0.3f);
    const TVektor kollegeVorher = kollege->GetPosition();
    ASSERT_TRUE(LaufBis(10.0f, [&] { return b->zustand == BossWurmObjekt::SAUGEN; }));
    // The limit of four seconds leaves room for the full saugDauer of three.
    ASSERT_TRUE(LaufBis(4.0f, [&] { return b->zustand == BossWurmObjekt::WURF; }));
    EXPECT_EQ(b->verschluckt, 1u);
    EXPECT_EQ(kollege->GetPosition(), kollegeVorher);
    ASSERT_TRUE(LaufBis(3.0f, [&] { return b->zustand == BossWurmObjekt::PAUSE_WURF; }));
    // The throw empties the count again, so the next round starts with nothing swallowed.
    EXPECT_EQ(b->verschluckt, 0u);
    const std::vector<WurfPaketObjekt*> pakete = Alle<WurfPaketObjekt>();
    ASSERT_EQ(pakete.size(), 1u);
    // The package glows in the definition's colour, its alpha the radius, and casts shadows like the bubbles.
    ASSERT_EQ(pakete[0]->GetKinder().size(), 1u);
    const auto* licht = dynamic_cast<const LichtObjekt*>(pakete[0]->GetKinder()[0]);
    ASSERT_NE(licht, nullptr);
    EXPECT_EQ(licht->basisFarbe.g, 0.5f);
    EXPECT_EQ(licht->basisRadius, 2.0f);
    EXPECT_EQ(licht->hoehe, 0.4f);
    EXPECT_TRUE(licht->wirftSchatten);
    ASSERT_TRUE(LaufBis(2.0f, [&] { return b->zustand == BossWurmObjekt::KRIECHEN; }));
}

TEST_F(BossWurmTest, ItsRecordRoundTripsWithItsPathAndHostileOnesAreRefused)
{
    BossWurmObjekt* b = Boss();
    Bahn();
    b->SetAggressiv(0);
    // State and count are set by hand so that the record carries values a fresh object does not
    // have; otherwise a field lost in reading could go unnoticed.
    b->zustand = BossWurmObjekt::SAUGEN;
    b->verschluckt = 2;
    // Without the state, the object read back keeps a count of 0 and an empty path; with it, both
    // must match. The boss was never updated, so bauen is still true in either case.
    // PruefeRundreise takes ownership of the object the lambda creates and deletes it.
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
    // Holds each change of state in order, beginning with the one right after waking, so entry 1
    // is the first state the boss reaches by itself.
    std::vector<uint32_t> gesehen{b->zustand};
    // Every tenth step one segment, in turn, takes 20, of which 6 reach the head. 300 health thus
    // lasts about 50 hits, a little over eight seconds; the limit of 120 seconds only stops a
    // fight that never ends.
    for (int i = 0; i < 60 * 120 && b->GetGesundheit() > 0.0f; ++i)
    {
        if (i % 10 == 0)
        {
            WurmSegmentObjekt* g = WurmKopfObjekt::Glieder(b->GetKetten()[0])[size_t(i / 10) % 4];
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
    // Dying must not remove the boss: a second later it is still in the world and still passive.
    LaufFuer(1.0f);
    EXPECT_EQ(Alle<BossWurmObjekt>().size(), 1u);
    EXPECT_EQ(b->zustand, BossWurmObjekt::PASSIV);
    // A film waking it again finds a corpse: it neither crawls nor spits.
    const TVektor liegt = b->GetPosition();
    // The train and the spit points are still there, so for a living boss this call would start
    // the crawl; only its death holds it back.
    b->SetAggressiv(0);
    EXPECT_EQ(b->zustand, BossWurmObjekt::PASSIV);
    LaufFuer(2.0f);
    EXPECT_EQ(b->zustand, BossWurmObjekt::PASSIV);
    // At a crawling speed of 3 a living boss could have covered up to 6 in these two seconds.
    EXPECT_LT(Kreatur::Laenge(b->GetPosition() - liegt), 0.01f);
    EXPECT_EQ(tode.size(), 1u);
}
}

// KetteTest.cpp -- chain segments and the chain head: links and their guards, the per-update placement, hits with
// push and forwarding, relinking on load in either order, the record, and the strip's quads.
#include <gtest/gtest.h>

#include <cmath>

#include "BosseTestHilfe.h"
#include "Kern/Geometrie.h"
#include "LogMitschnitt.h"
#include "Objekte/FeindlicheRecords.h"

using namespace Logik;
using namespace bossetest;

namespace
{
void ErwartePose(const WurmSegmentObjekt* s, const TVektor& p, float winkel, float toleranz = 1e-4f)
{
    EXPECT_NEAR(s->GetPosition().x, p.x, toleranz);
    EXPECT_NEAR(s->GetPosition().y, p.y, toleranz);
    EXPECT_NEAR(WinkelDiff(s->GetWinkel(), winkel), 0.0f, toleranz);
}

class KetteTest : public Arena
{
};

TEST_F(KetteTest, AStillChainStaysAsItIs)
{
    TestKopf* kopf = Kopf(TVektor(10, 10, 0), 0.5f);
    std::vector<WurmSegmentObjekt*> kette = Kette(kopf, 6);
    // A bent chain: each joint keeps the angle it was made with.
    kette[2]->SetWinkel(1.0f);
    for (size_t i = 2; i < kette.size(); ++i)
    {
        kette[i]->LoeseVerbindung();
        kette[i]->VerbindeMit(kette[i - 1]);
    }
    ASSERT_EQ(kopf->GetKetten().size(), 1u);
    std::vector<std::pair<TVektor, float>> vorher;
    for (const WurmSegmentObjekt* s : kette)
        vorher.emplace_back(s->GetPosition(), s->GetWinkel());
    for (int i = 0; i < 10; ++i)
        Lauf(1.0f / 60.0f);
    for (size_t i = 0; i < kette.size(); ++i)
        ErwartePose(kette[i], vorher[i].first, vorher[i].second);
    EXPECT_EQ(WurmKopfObjekt::Glieder(kopf->GetKetten()[0]).size(), 6u);
}

TEST_F(KetteTest, TheHeadsMoveReachesEachJointOneUpdateLater)
{
    TestKopf* kopf = Kopf(TVektor(10, 10, 0));
    std::vector<WurmSegmentObjekt*> kette = Kette(kopf, 3);
    // Head 1.0 long: the first segment's centre 0.7 behind the head's, the next ones 0.4 apart.
    ErwartePose(kette[0], TVektor(9.3f, 10, 0), 0.0f);
    kopf->SetPosition(TVektor(11, 10, 0));
    Lauf(1.0f / 60.0f);
    ErwartePose(kette[0], TVektor(10.3f, 10, 0), 0.0f);
    ErwartePose(kette[1], TVektor(8.9f, 10, 0), 0.0f);
    Lauf(1.0f / 60.0f);
    ErwartePose(kette[1], TVektor(9.9f, 10, 0), 0.0f);
    ErwartePose(kette[2], TVektor(8.5f, 10, 0), 0.0f);
    Lauf(1.0f / 60.0f);
    ErwartePose(kette[2], TVektor(9.5f, 10, 0), 0.0f);
}

TEST_F(KetteTest, VelocityAndSpinLastOneStepOfAtLeastAHundredthSecond)
{
    struct Fall
    {
        float delta, schritt;
    };
    for (const Fall f : {Fall{0.002f, 0.01f}, Fall{0.01f, 0.01f}, Fall{0.05f, 0.05f}})
    {
        SCOPED_TRACE(f.delta);
        TestKopf* kopf = Kopf(TVektor(10, 10, 0));
        WurmSegmentObjekt* s = Kette(kopf, 1)[0];
        s->Tempo = TVektor(0, 1, 0);
        auto& kette = const_cast<WurmKopfObjekt::Kette&>(kopf->GetKetten()[0]);
        kopf->BewegeKette(kette, f.delta);
        // The joint stays at the head's rear end (9.5, 10); the centre moved sideways by the step, then swung in.
        const float th = std::atan2(-f.schritt, 0.2f);
        ErwartePose(s, TVektor(9.5f, 10, 0) - TVektor(std::cos(th), std::sin(th), 0) * 0.2f, th);
        EXPECT_EQ(s->Tempo, TVektor(0, 0, 0));
        delete s;
        delete kopf;
    }
}

TEST_F(KetteTest, LinksRefuseNullItselfAndLoopsAndRelinkingMovesToTheEnd)
{
    auto* a = new WurmSegmentObjekt(&w.welt);
    auto* b = new WurmSegmentObjekt(&w.welt);
    auto* c = new WurmSegmentObjekt(&w.welt);
    EXPECT_FALSE(a->VerbindeMit(nullptr));
    EXPECT_FALSE(a->VerbindeMit(a));
    ASSERT_TRUE(b->VerbindeMit(a));
    ASSERT_TRUE(c->VerbindeMit(b));
    EXPECT_FALSE(a->VerbindeMit(c));
    EXPECT_EQ(a->GetVorgaenger(), nullptr);
    // c moves from b to a and joins a's list at its end.
    ASSERT_TRUE(c->VerbindeMit(a));
    EXPECT_TRUE(b->GetNachfolgerListe().empty());
    EXPECT_EQ(a->GetNachfolgerListe(), (std::vector<WurmSegmentObjekt*>{b, c}));
    delete a;
    EXPECT_EQ(b->GetVorgaenger(), nullptr);
    EXPECT_EQ(c->GetVorgaenger(), nullptr);
    delete b;
    delete c;
}

TEST_F(KetteTest, DestroyingAFirstSegmentEndsItsChainTheRestHangsOnNothing)
{
    TestKopf* kopf = Kopf(TVektor(10, 10, 0));
    std::vector<WurmSegmentObjekt*> kette = Kette(kopf, 3);
    Kette(kopf, 2);
    ASSERT_EQ(kopf->GetKetten().size(), 2u);
    delete kette[0];
    ASSERT_EQ(kopf->GetKetten().size(), 1u);
    EXPECT_EQ(kette[1]->GetVorgaenger(), nullptr);
    EXPECT_EQ(kette[2]->GetVorgaenger(), kette[1]);
    delete kopf;
    EXPECT_EQ(kette[2]->GetVorgaenger(), kette[1]);
}

TEST_F(KetteTest, AChainLongerThanTenMovesOnlyItsFirstTenAndIsLoggedOnce)
{
    LogMitschnitt log;
    TestKopf* kopf = Kopf(TVektor(20, 10, 0));
    std::vector<WurmSegmentObjekt*> kette = Kette(kopf, 12);
    const TVektor elfter = kette[10]->GetPosition();
    kopf->SetPosition(TVektor(20, 12, 0));
    for (int i = 0; i < 30; ++i)
        Lauf(1.0f / 60.0f);
    EXPECT_GT(kette[9]->GetPosition().y, 10.01f);
    EXPECT_EQ(kette[10]->GetPosition(), elfter);
    EXPECT_EQ(WurmKopfObjekt::Glieder(kopf->GetKetten()[0]).size(), 10u);
    int zeilen = 0;
    for (const std::string& z : log.zeilen)
        zeilen += z.find("länger als 10") != std::string::npos;
    EXPECT_EQ(zeilen, 1);
}

TEST_F(KetteTest, ShotsPushAndTwistFireDoesNotForwardingHitsTheFirstSegment)
{
    TestKopf* kopf = Kopf(TVektor(10, 10, 0));
    std::vector<WurmSegmentObjekt*> kette = Kette(kopf, 5);
    WurmSegmentObjekt* s = kette[4];
    s->breit = true;
    EXPECT_EQ(s->NimmSchaden(nullptr, s->GetPosition(), 10.0f, TVektor(0, 1, 0), Schaden_Feuer, false),
              SchadenReaktion_Blut);
    EXPECT_EQ(s->GetGesundheit(), 40.0f);
    EXPECT_EQ(s->Tempo, TVektor(0, 0, 0));
    EXPECT_TRUE(s->breit);
    s->NimmSchaden(nullptr, s->GetPosition(), 10.0f, TVektor(0, 1, 0), Schaden_Schuss, false);
    // |i| = 10, m = 1: a push of 0.2 along the hit; at angle 0 the twist is -p.y.
    EXPECT_NEAR(s->Tempo.y, 0.2f, 1e-6f);
    EXPECT_NEAR(s->drall, -0.2f, 1e-6f);
    EXPECT_FALSE(s->breit);

    for (WurmSegmentObjekt* k : kette)
        k->weiterleiten = true;
    kopf->weiterleiten = true;
    const float vorher = s->GetGesundheit();
    s->NimmSchaden(nullptr, s->GetPosition(), 5.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(s->GetGesundheit(), vorher);
    EXPECT_EQ(kopf->GetGesundheit(), 45.0f);
    // The first segment handles its own hits even with the flag.
    kopf->NimmSchaden(nullptr, kopf->GetPosition(), 5.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(kopf->GetGesundheit(), 40.0f);
}

TEST_F(KetteTest, DeathSignalsOnceAndANewDefinitionKeepsTheShareOfHealth)
{
    Def("dick").SetFloat("gesundheit", 100.0f);
    auto* s = new WurmSegmentObjekt(&w.welt);
    s->SetSterbeFilm("weg");
    s->NimmSchaden(nullptr, s->GetPosition(), 20.0f, TVektor(1, 0, 0), Schaden_Gift, false);
    s->SetObjektDef("dick");
    EXPECT_EQ(s->GetMaxGesundheit(), 100.0f);
    EXPECT_FLOAT_EQ(s->GetGesundheit(), 60.0f);
    EXPECT_EQ(s->NimmSchaden(nullptr, s->GetPosition(), 70.0f, TVektor(1, 0, 0), Schaden_Gift, false),
              SchadenReaktion_Blut);
    EXPECT_EQ(s->NimmSchaden(nullptr, s->GetPosition(), 70.0f, TVektor(1, 0, 0), Schaden_Gift, false),
              SchadenReaktion_Stein);
    EXPECT_EQ(tode.size(), 1u);
    // A dead segment stays in the world.
    Lauf(0.1f);
    EXPECT_EQ(Alle<WurmSegmentObjekt>().size(), 1u);
}

TEST_F(KetteTest, RecordsRoundTripAndRelinkInEitherRegistryOrder)
{
    TestKopf* kopf = Kopf(TVektor(10, 10, 0), 0.3f);
    std::vector<WurmSegmentObjekt*> kette = Kette(kopf, 2);
    kette[1]->SetWinkel(1.0f);
    kette[1]->VerbindeMit(kette[0]);
    kette[0]->farbe = TAlphaFarbe(0.1f, 0.2f, 0.3f, 0.4f);
    kette[0]->drall = 0.5f;
    kette[0]->breit = true;
    kette[0]->weiterleiten = true;

    // The saved chain read into a fresh world, once in slot order and once with the follower first: the later one
    // makes each link, and the joint is the one the saved poses imply.
    const std::vector<Bytes> records = {Record(*kopf, true), Record(*kette[0], true), Record(*kette[1], true)};
    for (const std::vector<int>& reihenfolge : {std::vector<int>{0, 1, 2}, std::vector<int>{2, 1, 0}})
    {
        Welt neu;
        std::vector<WurmSegmentObjekt*> objekte(3);
        // The world reads records into objects one after another.
        for (int slot : reihenfolge)
        {
            // Fill the lower slots so that the object lands in its own.
            std::vector<BasisObjekt*> platzhalter;
            while (true)
            {
                WurmSegmentObjekt* o = slot == 0 ? new TestKopf(&neu) : new WurmSegmentObjekt(&neu);
                if (o->GetId() == slot)
                {
                    objekte[size_t(slot)] = o;
                    break;
                }
                platzhalter.push_back(o);
            }
            for (BasisObjekt* p : platzhalter)
                delete p;
            TSpeicher s = recordtest::Speicher(records[size_t(slot)]);
            objekte[size_t(slot)]->Lade(s, true);
        }
        EXPECT_EQ(objekte[1]->GetVorgaenger(), objekte[0]);
        EXPECT_EQ(objekte[2]->GetVorgaenger(), objekte[1]);
        ASSERT_EQ(static_cast<TestKopf*>(objekte[0])->GetKetten().size(), 1u);
        EXPECT_NEAR(objekte[2]->GetGelenk().x, kette[1]->GetGelenk().x, 1e-5f);
        EXPECT_NEAR(objekte[2]->GetGelenk().y, kette[1]->GetGelenk().y, 1e-5f);
        for (WurmSegmentObjekt* o : objekte)
            delete o;
    }
    // Read into a fresh segment of the same world, the record names the same neighbours again.
    for (bool mitZustand : {false, true})
        PruefeRundreise<WurmSegmentObjekt>(
            *kette[0], mitZustand, [&] { return new WurmSegmentObjekt(&w.welt); },
            [&](const WurmSegmentObjekt& s) {
                EXPECT_EQ(s.farbe.b, 0.3f);
                EXPECT_TRUE(s.weiterleiten);
                EXPECT_EQ(s.breit, mitZustand);
                EXPECT_EQ(s.GetVorgaenger(), kopf);
            });
}

TEST_F(KetteTest, AnOlderRecordHasNoForwardFlagAndBadLinksAreSkipped)
{
    auto* nachbar = new BasisObjekt(&w.welt); // id 0: no segment
    auto* s = new WurmSegmentObjekt(&w.welt);
    s->weiterleiten = true;
    const Bytes mons = [&] {
        TSpeicher t;
        s->MonsterObjekt::Speichere(t, false);
        return recordtest::Von(t);
    }();
    recordtest::Bauer b;
    b.Daten(mons).Float(0.4f).Float(0.3f).Float(0).Float(1).Float(1).Float(1).Float(1).Float(0.7f);
    // Predecessor: the plain object at 0; followers: itself and a free slot.
    b.Wort(0).Wort(2).Wort(uint32_t(s->GetId())).Wort(99);
    TSpeicher t = recordtest::Speicher(recordtest::Segment("WSGM", 256, b.b));
    s->Lade(t, false);
    EXPECT_FALSE(s->weiterleiten);
    EXPECT_EQ(s->GetGroesse(), TVektor(0.4f, 0.3f, 0));
    EXPECT_EQ(s->GetVorgaenger(), nullptr);
    EXPECT_TRUE(s->GetNachfolgerListe().empty());
    delete s;
    delete nachbar;
}

TEST_F(KetteTest, HostileSegmentRecordsAreReadOrRefused)
{
    auto* a = new WurmSegmentObjekt(&w.welt);
    auto* b = new WurmSegmentObjekt(&w.welt);
    b->VerbindeMit(a);
    for (bool mitZustand : {false, true})
        recordtest::PruefeFeindlicheObjekte(Record(*a, mitZustand), mitZustand, "",
                                            [](Welt& welt) { return new WurmSegmentObjekt(&welt); });
}

TEST_F(KetteTest, AThreeSegmentChainDrawsTwoQuadsPerSegmentWithBlendedJoints)
{
    Quarn_Bild bild(64, 16, PXFMT_A8R8G8B8, 1);
    grafik.grafik->farbAtlas->AddGrafik(20, bild, 0, 0, 32, 8);
    grafik.grafik->atlasNachDurchgang[ZeichenDurchgang::FARBE] = grafik.grafik->farbAtlas.get();
    AnimSequenz& seq = grafik.grafik->sequenzen["tentakel_1_normal"];
    seq.Leere();
    seq.AddFrame(20, TZeit::AusSekunden(1.0f));
    auto* a = new WurmSegmentObjekt(&w.welt);
    a->SetPosition(TVektor(5, 5, 0));
    a->SetGroesse(TVektor(1.0f, 0.4f, 0));
    a->farbe = TAlphaFarbe(1, 0, 0, 1);
    std::vector<WurmSegmentObjekt*> kette = Kette(a, 2, 1.0f);
    // The middle segment bends by a right angle toward +y... of its rear half only.
    kette[1]->SetWinkel(1.5707964f);
    kette[1]->SetPosition(TVektor(3.5f, 4.5f, 0));
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    d.linksOben = TVektor(0, 0, 0);
    d.rechtsUnten = TVektor(10, 10, 0);
    WurmRenderer& r = *grafik.grafik->wurmRenderer;
    kette[0]->Zeichne(d);
    ASSERT_EQ(r.GetWarteschlange().size(), 2u);
    // Segment 0: centre (4, 5), width 0.3 (hw 0.15), angle 0. Front joint with a (width 0.4): midpoint of (4.5, 5)
    // and a's rear end (4.5, 5), half width 0.4/4 + 0.15/2 = 0.175, colour halfway to red. Rear joint with the
    // bent follower (angle pi/2, front end (3.5, 5)): midpoint of (3.5, 5) and (3.5, 5), angle pi/4, half width
    // 0.3/4 + 0.075 = 0.15.
    const WurmInstanz& hinten = r.GetWarteschlange()[0];
    const WurmInstanz& vorn = r.GetWarteschlange()[1];
    const float s45 = 0.15f * std::sqrt(0.5f);
    const float erwartetHinten[4][2] = {{3.5f + s45, 5 - s45}, {4, 5 - 0.15f}, {3.5f - s45, 5 + s45}, {4, 5.15f}};
    const float erwartetVorn[4][2] = {{4, 5 - 0.15f}, {4.5f, 5 - 0.175f}, {4, 5.15f}, {4.5f, 5.175f}};
    for (int e = 0; e < 4; ++e)
    {
        SCOPED_TRACE(e);
        EXPECT_NEAR(hinten.ecken[e][0], erwartetHinten[e][0] * 64, 1e-3f);
        EXPECT_NEAR(hinten.ecken[e][1], erwartetHinten[e][1] * 64, 1e-3f);
        EXPECT_NEAR(vorn.ecken[e][0], erwartetVorn[e][0] * 64, 1e-3f);
        EXPECT_NEAR(vorn.ecken[e][1], erwartetVorn[e][1] * 64, 1e-3f);
    }
    EXPECT_EQ(vorn.farben[1][0], 1.0f);
    EXPECT_EQ(vorn.farben[1][1], 0.5f);
    EXPECT_EQ(vorn.farben[0][1], 1.0f);
    // The left half of the graphic on the rear half.
    EXPECT_EQ(hinten.grafik[2], 16.0f);
    EXPECT_EQ(vorn.grafik[0] - hinten.grafik[0], 16.0f);
    // A segment alone draws one straight strip of its length and width.
    r.Zeichne();
    auto* allein = new WurmSegmentObjekt(&w.welt);
    allein->SetPosition(TVektor(2, 2, 0));
    allein->Zeichne(d);
    ASSERT_EQ(r.GetWarteschlange().size(), 2u);
    EXPECT_NEAR(r.GetWarteschlange()[0].ecken[0][0], 1.5f * 64, 1e-3f);
    EXPECT_NEAR(r.GetWarteschlange()[0].ecken[0][1], 1.75f * 64, 1e-3f);
    EXPECT_NEAR(r.GetWarteschlange()[1].ecken[3][0], 2.5f * 64, 1e-3f);
    EXPECT_NEAR(r.GetWarteschlange()[1].ecken[3][1], 2.25f * 64, 1e-3f);
}
}

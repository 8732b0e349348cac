// WeltAbfragenTest.cpp -- the world's area collections on their boundaries, segment tests and the vector helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Kreiszahl.h"
#include "MonsterTestHilfe.h"
#include "Objekte/ObjekteHelfer.h"
#include "TileTestUmgebung.h"
#include "Welt/VektorDrehung.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{

std::vector<int> Ids(const auto& objekte)
{
    std::vector<int> ids;
    for (const auto* o : objekte)
        ids.push_back(o->GetId());
    return ids;
}

TEST(WeltAbfragen, KreisIstOffenRechteckGeschlossen)
{
    struct Fall
    {
        TVektor p;
        bool imKreis;    // radius 2 around (0, 0)
        bool imRechteck; // (-1, -1) .. (2, 2)
    };
    const Fall faelle[] = {
        {{2.0f, 0.0f, 0.0f}, false, true},     {{1.99f, 0.0f, 0.0f}, true, true},   {{0.0f, -2.0f, 0.0f}, false, false},
        {{0.0f, -1.99f, 5.0f}, true, false},   {{-1.0f, -1.0f, 0.0f}, true, true},  {{2.0f, 2.0f, 0.0f}, false, true},
        {{2.0001f, 1.0f, 0.0f}, false, false}, {{-1.0f, 2.0f, -9.0f}, false, true}, {{1.4f, 1.4f, 100.0f}, true, true},
        {{1.5f, 1.5f, 0.0f}, false, true},
    };
    Welt welt;
    std::vector<int> kreis, rechteck;
    for (const Fall& f : faelle)
    {
        auto* o = new ProtokollObjekt(&welt, nullptr, "o");
        o->SetPosition(f.p);
        if (f.imKreis)
            kreis.push_back(o->GetId());
        if (f.imRechteck)
            rechteck.push_back(o->GetId());
    }
    // A dead creature is an object all the same for these two.
    auto* tot = new TestMonster(&welt, TVektor(0, 0, 0));
    tot->Gesundheit = 0.0f;
    kreis.push_back(tot->GetId());
    rechteck.push_back(tot->GetId());

    std::vector<BasisObjekt*> aus{tot, tot, tot};
    welt.SammleObjekteImKreis(2.0f, aus, TVektor(0, 0, 7), "");
    EXPECT_EQ(Ids(aus), kreis);
    welt.SammleObjekteImRechteck(aus, TVektor(-1, -1, 0), TVektor(2, 2, 0), "");
    EXPECT_EQ(Ids(aus), rechteck);
    welt.SammleObjekteImKreis(0.0f, aus, TVektor(0, 0, 0), "");
    EXPECT_TRUE(aus.empty());
}

TEST(WeltAbfragen, KlassenfilterNimmtNurRegistrierteNamen)
{
    Welt welt;
    BasisObjekt* basis = ObjekteHelfer::ErstelleObjekt("BasisObjekt", &welt);
    new ProtokollObjekt(&welt, nullptr, "ohne Klassennamen");
    BasisObjekt* basis2 = ObjekteHelfer::ErstelleObjekt("BasisObjekt", &welt);
    std::vector<BasisObjekt*> aus;
    welt.SammleObjekteImKreis(5.0f, aus, TVektor(0, 0, 0), "BasisObjekt");
    EXPECT_EQ(aus, (std::vector<BasisObjekt*>{basis, basis2}));
    welt.SammleObjekteImRechteck(aus, TVektor(0, 0, 0), TVektor(0, 0, 0), "Basisobjekt");
    EXPECT_TRUE(aus.empty());
    welt.SammleObjekteImRechteck(aus, TVektor(0, 0, 0), TVektor(0, 0, 0), "");
    EXPECT_EQ(aus.size(), 3u);
}

TEST(WeltAbfragen, MonsterFilterFlagsTeamLebenUndRadius)
{
    Welt welt;
    auto* nah = new TestMonster(&welt, TVektor(2.4f, 0, 0), 0.5f, Objekt_KollidiertMitSchuss);
    auto* spieler = new TestMonster(&welt, TVektor(0, 1, 0), 0.5f, Objekt_KollidiertMitSchuss);
    spieler->team = 0;
    new TestMonster(&welt, TVektor(0, -1, 0), 0.5f, Objekt_KollidiertMitWesen); // no flag of the mask
    auto* tot = new TestMonster(&welt, TVektor(1, 0, 0), 0.5f, Objekt_KollidiertMitSchuss);
    tot->Gesundheit = 0.0f;
    new TestMonster(&welt, TVektor(2.5f, 0, 0), 0.5f, Objekt_KollidiertMitSchuss); // just touches: not inside
    auto* rand = new ProtokollObjekt(&welt, nullptr, "kein Monster", Objekt_KollidiertMitSchuss);
    rand->SetPosition(TVektor(0, 0, 0));

    std::vector<MonsterObjekt*> aus;
    welt.SammleMonsterImKreis(2.0f, aus, TVektor(0, 0, 0), 40, Objekt_KollidiertMitSchuss);
    EXPECT_EQ(aus, (std::vector<MonsterObjekt*>{nah, spieler}));
    welt.SammleMonsterImKreis(2.0f, aus, TVektor(0, 0, 0), 0, Objekt_KollidiertMitSchuss);
    EXPECT_EQ(aus, (std::vector<MonsterObjekt*>{nah}));
    welt.SammleMonsterImKreis(2.0f, aus, TVektor(0, 0, 0), 0xFFFFFFFFu, 0);
    EXPECT_TRUE(aus.empty());

    // The rectangle takes the position alone, edges included.
    welt.SammleMonsterImRechteck(aus, TVektor(0, 0, 0), TVektor(2.4f, 1, 0), 99, 0xFFFFFFFFu);
    EXPECT_EQ(aus, (std::vector<MonsterObjekt*>{nah, spieler}));
    welt.SammleMonsterImRechteck(aus, TVektor(0, 0, 0), TVektor(2.39f, 1, 0), 1, 0xFFFFFFFFu);
    EXPECT_EQ(aus, (std::vector<MonsterObjekt*>{spieler}));
}

// The queries look only in the position cells around their area: a creature must be found where it is now, with the
// hit circle it has now, in slot order however the cells lie, and never after it is gone.
TEST(WeltAbfragen, ZellenFolgenPositionFormUndRegistrierung)
{
    Welt welt;
    std::vector<MonsterObjekt*> aus;
    // Slot order runs against the cells' order along x.
    std::vector<TestMonster*> reihe;
    for (int i = 0; i < 6; ++i)
        reihe.push_back(new TestMonster(&welt, TVektor(20.0f - 3.5f * float(i), 0.5f, 0), 0.25f));
    welt.SammleMonsterImKreis(10.0f, aus, TVektor(10, 0.5f, 0), 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(Ids(aus), Ids(reihe));

    // Moved far across the map and back into the middle of another crowd.
    auto* wanderer = new TestMonster(&welt, TVektor(0.5f, 0.5f, 0), 0.25f);
    wanderer->SetPosition(TVektor(500.0f, -300.0f, 0));
    welt.SammleMonsterImKreis(1.0f, aus, TVektor(0.5f, 0.5f, 0), 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_TRUE(aus.empty());
    welt.SammleMonsterImKreis(1.0f, aus, TVektor(500.0f, -300.0f, 0), 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(Ids(aus), std::vector<int>{wanderer->GetId()});

    // A hit circle that grows where it stands reaches a query many cells away; a negative one counts by its size,
    // as the distance test squares it.
    reihe[0]->form.SetzeKreis(30.0f);
    welt.SammleMonsterImKreis(0.5f, aus, TVektor(2.0f, 0.5f, 0), 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(Ids(aus), (std::vector<int>{reihe[0]->GetId(), reihe[5]->GetId()}));
    reihe[0]->form = KollisionsForm();
    reihe[1]->form.SetzeKreis(-12.0f);
    welt.SammleMonsterImKreis(0.0f, aus, TVektor(5.5f, 0.5f, 0), 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(Ids(aus), std::vector<int>{reihe[1]->GetId()});

    // A deleted creature is gone at once; the next one in its slot is found where it stands.
    const int id = reihe[2]->GetId();
    delete reihe[2];
    welt.SammleMonsterImRechteck(aus, TVektor(12, 0, 0), TVektor(14, 1, 0), 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_TRUE(aus.empty());
    auto* nachfolger = new TestMonster(&welt, TVektor(-40.0f, 3.0f, 0), 0.25f);
    EXPECT_EQ(nachfolger->GetId(), id);
    welt.SammleMonsterImKreis(0.5f, aus, TVektor(-40.0f, 3.0f, 0), 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(aus, std::vector<MonsterObjekt*>{nachfolger});

    // Positions no cell holds sensibly: NaN passes no test, infinity only an infinite radius's.
    auto* ohneOrt = new TestMonster(&welt, TVektor(std::nanf(""), 1.0f, 0), 0.25f);
    auto* unendlich = new TestMonster(&welt, TVektor(INFINITY, 1.0f, 0), 0.25f);
    welt.SammleMonsterImKreis(INFINITY, aus, TVektor(0, 0, 0), 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(aus.size(), 7u);
    for (const MonsterObjekt* m : aus)
        EXPECT_TRUE(m != ohneOrt && m != unendlich);
    std::vector<BasisObjekt*> objekte;
    welt.SammleObjekteImRechteck(objekte, TVektor(-INFINITY, -INFINITY, 0), TVektor(INFINITY, INFINITY, 0), "");
    EXPECT_EQ(objekte.size(), 8u);
}

// A map part that reports a wall crossing the segment at x = wandX, and remembers the mask it was asked with.
struct TestWand
{
    float wandX = 1e9f;
    uint32_t maske = 0xDEADu;
    void operator()(Treffer& t, const TVektor& s, const TVektor& d, uint32_t m)
    {
        maske = m;
        if (d.x != 0.0f && m != 0)
        {
            const float f = (wandX - s.x) / d.x;
            if (f >= 0.0f)
            {
                t.anteil = f;
                t.normale = TVektor(-1, 0, 0);
                t.ebene = 5;
            }
        }
    }
};

TEST(WeltAbfragen, StreckeTrifftDasNaechsteLebendeMonster)
{
    Welt welt;
    auto* schuetze = new TestMonster(&welt, TVektor(0, 0, 0), 0.5f);
    schuetze->team = 0;
    auto* fern = new TestMonster(&welt, TVektor(6, 0, 0), 0.5f);
    auto* spieler = new TestMonster(&welt, TVektor(2, 0, 0), 0.5f);
    spieler->team = 0;
    auto* tot = new TestMonster(&welt, TVektor(1, 0, 0), 0.5f);
    tot->Gesundheit = -1.0f;

    Treffer t;
    // The shooter stands at the start; its team spares the player at 2; the dead one blocks nothing.
    welt.TesteStrecke(t, TVektor(0, 0, 0), TVektor(10, 0, 0), Schuss, 0, schuetze->GetId(), -1);
    EXPECT_EQ(t.objekt, fern);
    EXPECT_NEAR(t.anteil, 0.55f, 1e-5f);
    EXPECT_NEAR(t.normale.x, -1.0f, 1e-5f);
    EXPECT_EQ(t.ebene, -1);

    // Without the team, the player is nearer; with both ids left out, only the far one remains.
    welt.TesteStrecke(t, TVektor(0, 0, 0), TVektor(10, 0, 0), Schuss, 99, schuetze->GetId(), -1);
    EXPECT_EQ(t.objekt, spieler);
    welt.TesteStrecke(t, TVektor(0, 0, 0), TVektor(10, 0, 0), Schuss, 99, schuetze->GetId(), spieler->GetId());
    EXPECT_EQ(t.objekt, fern);
    // Short of the far one: nothing.
    welt.TesteStrecke(t, TVektor(0, 0, 0), TVektor(5, 0, 0), Schuss, 0, schuetze->GetId(), -1);
    EXPECT_EQ(t.objekt, nullptr);
    EXPECT_EQ(t.anteil, 1.0f);
}

// The segment test looks only in the cells along the segment, and behind a wall only up to it: it must still find
// every creature whose shape the segment crosses, near its ends, from far away through a big shape, along steep and
// flat lines and far out on the plane, and of two equal hits the lower id, however the cells hold them. Each case
// is checked against a walk over every creature, without a wall and with one across the middle; the free-segment
// question must agree with it every time.
TEST(WeltAbfragen, StreckeFindetInDenZellenWasJedesMonsterSagt)
{
    Welt welt;
    std::vector<TestMonster*> alle;
    uint32_t zustand = 12345u;
    const auto zufall = [&](float a, float b) {
        zustand = zustand * 1664525u + 1013904223u;
        return a + (b - a) * float(zustand >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 300; ++i)
        alle.push_back(new TestMonster(&welt, TVektor(zufall(-60, 60), zufall(-60, 60), 0), zufall(0.2f, 1.2f)));
    // A big one far from every segment's cells still reaches across them; half the segments leave its team out.
    alle.push_back(new TestMonster(&welt, TVektor(0, 200, 0), 190.0f));
    alle.back()->team = 7;
    const auto vergleiche = [&](const TVektor& start, const TVektor& delta, unsigned ohneTeam) {
        const TestMonster* erwartet = nullptr;
        float anteil = 1.0f;
        for (TestMonster* m : alle)
            if (m->team != ohneTeam)
                if (const float a = m->TesteStrecke(start, delta).Anteil; a < anteil)
                    erwartet = m, anteil = a;
        // A wall the segment reaches first wins, on equal fractions the creature does; without a creature the
        // wall's answer stands as it is, even beyond the end.
        Treffer wandTreffer;
        if (welt.tileStrecke)
            welt.tileStrecke(wandTreffer, start, delta, GetTileFlagFuer(Schuss));
        if (!erwartet || wandTreffer.anteil < anteil)
            erwartet = nullptr, anteil = wandTreffer.anteil;
        Treffer t;
        welt.TesteStrecke(t, start, delta, Schuss, ohneTeam, -1, -1);
        EXPECT_EQ(t.objekt, erwartet) << start.x << "," << start.y << " +" << delta.x << "," << delta.y;
        EXPECT_EQ(t.anteil, anteil);
        EXPECT_EQ(welt.IstStreckeFrei(start, delta, Schuss, ohneTeam, -1, -1), t.anteil >= 1.0f);
    };
    TestWand wand;
    for (const float wandX : {1e9f, 0.0f})
    {
        wand.wandX = wandX;
        welt.tileStrecke = std::ref(wand);
        for (int i = 0; i < 400; ++i)
        {
            const TVektor start(zufall(-70, 70), zufall(-70, 70), 0);
            const float laenge = i % 4 == 0 ? zufall(0, 2) : zufall(0, 150);
            const float winkel = i % 8 == 1 ? 0.0f : i % 8 == 2 ? 1.5707964f : zufall(-3.2f, 3.2f);
            vergleiche(start, TVektor(std::cos(winkel), std::sin(winkel), 0) * laenge, i % 2 ? 7 : 99);
        }
    }
    welt.tileStrecke = nullptr;
    vergleiche(TVektor(-5, -150, 0), TVektor(10, 300, 0), 99);
    vergleiche(TVektor(-2000, 10, 0), TVektor(4000, 0, 0), 7);

    // Far out, and two at one spot whose cell holds the higher id first.
    auto* frueh = new TestMonster(&welt, TVektor(1e6f, 1e6f, 0), 0.5f);
    auto* spaet = new TestMonster(&welt, TVektor(1e6f + 2.0f, 1e6f, 0), 0.5f);
    delete frueh;
    auto* neu = new TestMonster(&welt, TVektor(1e6f + 2.0f, 1e6f, 0), 0.5f);
    ASSERT_LT(neu->GetId(), spaet->GetId());
    Treffer t;
    welt.TesteStrecke(t, TVektor(1e6f - 3.0f, 1e6f, 0), TVektor(10, 0, 0), Schuss, 99, -1, -1);
    EXPECT_EQ(t.objekt, neu);
}

TEST(WeltAbfragen, StreckeWaehltZwischenTileUndMonster)
{
    struct Fall
    {
        int art;
        float wandX;
        uint32_t maske; // asked of the map
        bool monster;   // the creature at x = 4 is reported
        float anteil;
    };
    const Fall faelle[] = {
        {Schuss, 8.0f, 0x4, true, 0.35f},        // creature nearer
        {Schuss, 2.0f, 0x4, false, 0.2f},        // wall nearer
        {Schuss, 3.5f, 0x4, true, 0.35f},        // same fraction: the creature
        {Bewegung, 20.0f, 0x2, true, 0.35f},     // flagged for movement too
        {SichtNurTiles, 8.0f, 0x1, false, 0.8f}, // creatures are not tested
        {Sicht, 20.0f, 0x1, false, 2.0f},        // does not block sight; a wall beyond the end passes on
        {Explosion, 20.0f, 0x200, false, 2.0f},  {7, 2.0f, 0x0, false, 1.0f}, // nothing blocks kind 7
    };
    Welt welt;
    TestWand wand;
    welt.tileStrecke = std::ref(wand);
    auto* m = new TestMonster(&welt, TVektor(4, 0, 0), 0.5f, Objekt_KollidiertMitSchuss | Objekt_KollidiertMitWesen);
    for (const Fall& f : faelle)
    {
        wand.wandX = f.wandX;
        Treffer t;
        welt.TesteStrecke(t, TVektor(0, 0, 0), TVektor(10, 0, 0), f.art, 0xFFFFFFFFu, -1, -1);
        SCOPED_TRACE(f.art);
        EXPECT_EQ(wand.maske, f.maske);
        EXPECT_EQ(t.objekt, f.monster ? m : nullptr);
        EXPECT_NEAR(t.anteil, f.anteil, 1e-5f);
        EXPECT_EQ(t.ebene, f.monster || f.anteil == 1.0f ? -1 : 5);
    }
}

// A long segment: the creature just in front of the wall far from the start is hit, the one behind it is not, and
// the free-segment question says the same; short of the wall and the creatures the segment is free.
TEST(WeltAbfragen, StreckeSuchtBisZurWand)
{
    Welt welt;
    TestWand wand;
    wand.wandX = 0.0f;
    welt.tileStrecke = std::ref(wand);
    auto* davor = new TestMonster(&welt, TVektor(-0.6f, 0, 0), 0.5f);
    new TestMonster(&welt, TVektor(2, 5, 0), 0.5f);
    Treffer t;
    welt.TesteStrecke(t, TVektor(-140, 0, 0), TVektor(150, 0, 0), Schuss, 99, -1, -1);
    EXPECT_EQ(t.objekt, davor);
    EXPECT_NEAR(t.anteil, 138.9f / 150.0f, 1e-4f);
    welt.TesteStrecke(t, TVektor(-140, 5, 0), TVektor(150, 0, 0), Schuss, 99, -1, -1);
    EXPECT_EQ(t.objekt, nullptr);
    EXPECT_NEAR(t.anteil, 140.0f / 150.0f, 1e-5f);
    EXPECT_FALSE(welt.IstStreckeFrei(TVektor(-140, 0, 0), TVektor(150, 0, 0), Schuss, 99, -1, -1));
    EXPECT_FALSE(welt.IstStreckeFrei(TVektor(-140, 5, 0), TVektor(150, 0, 0), Schuss, 99, -1, -1));
    EXPECT_TRUE(welt.IstStreckeFrei(TVektor(-140, 0, 0), TVektor(138, 0, 0), Schuss, 99, -1, -1));
    welt.tileStrecke = nullptr;
}

TEST(WeltAbfragen, StreckeGegenEchteTiles)
{
    // Tile 2 of the fixture blocks walking, sight and shots, not explosions; it stands in cell (3, 0).
    TileTestUmgebung tiles;
    tiles.Lade(kTestTiles);
    Welt welt;
    welt.karte.SetGroesse(8, 2);
    welt.karte.GetZelle(3, 0).tile[5] = 2;
    Treffer t;
    welt.TesteStrecke(t, TVektor(0.5f, 0.5f, 0), TVektor(5, 0, 0), Schuss, 99, -1, -1);
    EXPECT_NEAR(t.anteil, 0.5f, 0.02f);
    EXPECT_EQ(t.ebene, 5);
    EXPECT_EQ(t.objekt, nullptr);
    welt.TesteStrecke(t, TVektor(0.5f, 0.5f, 0), TVektor(5, 0, 0), Explosion, 99, -1, -1);
    EXPECT_EQ(t.anteil, 1.0f);
    // A creature in front of the wall is hit first.
    auto* m = new TestMonster(&welt, TVektor(2, 0.5f, 0), 0.25f);
    welt.TesteStrecke(t, TVektor(0.5f, 0.5f, 0), TVektor(5, 0, 0), Schuss, 99, -1, -1);
    EXPECT_EQ(t.objekt, m);
    EXPECT_NEAR(t.anteil, 0.25f, 1e-4f);
}

TEST(VektorDrehung, DrehenUndSpiegeln)
{
    const TVektor d = DreheVektor(TVektor(1, 0, 3), Pi / 2);
    EXPECT_NEAR(d.x, 0.0f, 1e-6f);
    EXPECT_NEAR(d.y, 1.0f, 1e-6f);
    EXPECT_EQ(d.z, 3.0f);

    struct Fall
    {
        TVektor v;
        float wand;
        TVektor erwartet;
    };
    const float l26 = std::sqrt(26.0f);
    const Fall faelle[] = {
        {{1, 0, 5}, Pi, {-l26, 0, 0}},   // head on, the height counts into the speed
        {{1, 1, 0}, Pi, {-1, 1, 0}},     // along the wall the movement stays
        {{1, -1, 0}, Pi / 2, {1, 1, 0}}, // floor with its normal along +y
        {{-2, 0, 0}, 0.0f, {2, 0, 0}},   {{0, 0, 0}, 1.0f, {0, 0, 0}},
    };
    for (const Fall& f : faelle)
    {
        const TVektor r = ReflektiereVektor(f.v, f.wand);
        EXPECT_NEAR(r.x, f.erwartet.x, 1e-5f);
        EXPECT_NEAR(r.y, f.erwartet.y, 1e-5f);
        EXPECT_EQ(r.z, 0.0f);
    }
}
}

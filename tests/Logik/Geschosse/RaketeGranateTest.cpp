// RaketeGranateTest.cpp -- rockets: impact on walls, flight time, thrust, steering by team and the exhaust; grenades:
// the fuse, bouncing, smashing tiles, sticking, and whose kills their explosions count.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Geschosse/RaketeObjekt.h"
#include "Inhalte/TileFlags.h"
#include "Kreiszahl.h"
#include "Objekte/SpielerObjekt.h"
#include "Waffen/WaffenTestHilfe.h"

using namespace Logik;
using namespace waffentest;

namespace
{

class RaketenTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("raketenwerfer_0");
        d.SetFloat("schaden", 100.0f);
        d.SetFloat("radius", 3.0f);
        d.SetZeit("flugDauer", TZeit::AusSekunden(5.0f));
        schuetze = Schuetze(TVektor(3, 5, 0));
    }
    // The creatures the queued explosion will hit.
    std::vector<int32_t> Explosionsziele() const
    {
        std::vector<int32_t> ids;
        for (const ZerstoerEreignis& e : w.welt.zerstoerung.ereignisse)
            if (e.zielId != -1)
                ids.push_back(e.zielId);
        return ids;
    }

    TestKreatur* schuetze = nullptr;
};

TEST_F(RaketenTest, ARocketExplodesWhereItsStepMeetsTheWallSparingItsTeam)
{
    w.Wand(8, 0, 1, 10);
    TestKreatur* freund = Schuetze(TVektor(7, 5, 0));
    TestKreatur* feind = Ziel(TVektor(7.5f, 7, 0), 0.3f);
    new RaketeObjekt(&w.welt, 0, TVektor(5, 5, 0), TVektor(12, 0, 0), schuetze);
    EXPECT_EQ(Effekte("rakete_triebstrahl"), 1);
    Lauf(0.1f);
    Lauf(0.1f);
    ASSERT_EQ(Alle<RaketeObjekt>().size(), 1u);
    EXPECT_NEAR(Alle<RaketeObjekt>()[0]->GetPosition().x, 7.4f, 1e-4f);
    Lauf(0.1f);
    EXPECT_TRUE(Alle<RaketeObjekt>().empty());
    // Gone with its exhaust; the world's explosion at the wall, the friend in its path left alone.
    EXPECT_EQ(Effekte("rakete_triebstrahl"), 0);
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_NEAR(lichter[0].position.x, 8.0f, 0.02f);
    EXPECT_NEAR(lichter[0].position.y, 5.0f, 1e-5f);
    EXPECT_EQ(Explosionsziele(), std::vector<int32_t>{feind->GetId()});
    EXPECT_TRUE(freund->schaeden.empty());
    for (const ZerstoerEreignis& e : w.welt.zerstoerung.ereignisse)
        EXPECT_EQ(e.taeterId, schuetze->GetId());
}

// A player's rocket still in flight when he dies and leaves the world: its blast names his player.
TEST_F(RaketenTest, TheBlastOfAGoneShooterCountsForHisPlayer)
{
    auto* spieler = new SpielerObjekt(&w.welt, 1);
    spieler->SetPosition(TVektor(3, 2, 0));
    w.Wand(8, 0, 1, 10);
    TestKreatur* feind = Ziel(TVektor(7.5f, 7, 0), 0.3f);
    new RaketeObjekt(&w.welt, 0, TVektor(5, 5, 0), TVektor(12, 0, 0), spieler);
    delete spieler;
    ASSERT_EQ(w.welt.spieler[1], nullptr);
    for (int i = 0; i < 3; ++i)
        Lauf(0.1f);
    ASSERT_TRUE(Alle<RaketeObjekt>().empty());
    ASSERT_EQ(Explosionsziele(), std::vector<int32_t>{feind->GetId()});
    for (const ZerstoerEreignis& e : w.welt.zerstoerung.ereignisse)
        EXPECT_EQ(e.taeterSpieler, 1);
}

TEST_F(RaketenTest, FlightTimeThrustAndNoSteeringWithoutATurnRate)
{
    Def("raketenwerfer_0").SetZeit("flugDauer", TZeit::AusSekunden(0.25f));
    Def("raketenwerfer_0").SetFloat("beschleunigung", 10.0f);
    Ziel(TVektor(8, 8, 0));
    new RaketeObjekt(&w.welt, 0, TVektor(5, 5, 0), TVektor(4, 0, 0), schuetze);
    Lauf(0.1f);
    Lauf(0.1f);
    const RaketeObjekt& r = *Alle<RaketeObjekt>().at(0);
    // Thrust along the facing: 1 tile per second more each 0.1 s; straight on beside the creature.
    EXPECT_NEAR(r.tempo.x, 6.0f, 1e-4f);
    EXPECT_NEAR(r.tempo.y, 0.0f, 1e-6f);
    EXPECT_NEAR(r.GetPosition().x, 5.0f + 0.5f + 0.6f, 1e-4f);
    // Later than its flight time: it explodes at the end of this step in open space.
    Lauf(0.1f);
    EXPECT_TRUE(Alle<RaketeObjekt>().empty());
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_NEAR(lichter[0].position.x, 6.1f + 0.7f, 1e-3f);
}

TEST_F(RaketenTest, SteeringTurnsTowardTheNearestAngleOfAHostileCreature)
{
    Def("raketenwerfer_0").SetFloat("zielTempo", 10.0f);
    TestKreatur* a = Ziel(TVektor(9, 6, 0));
    Ziel(TVektor(9, 3, 0));
    Schuetze(TVektor(8, 5.2f, 0)); // a friend nearly straight ahead is no target
    auto* r = new RaketeObjekt(&w.welt, 0, TVektor(5, 5, 0), TVektor(5, 0, 0), schuetze);
    r->Bewege(Schritt(0.1f), w.ansicht);
    // Within dt x rate it turns exactly onto the target, velocity turned along.
    const float soll = std::atan2(6.0f - 5.0f, 9.0f - 5.0f);
    EXPECT_NEAR(r->GetWinkel(), soll, 1e-5f);
    EXPECT_NEAR(std::atan2(r->tempo.y, r->tempo.x), soll, 1e-5f);
    EXPECT_NEAR(r->tempo.Laenge(), 5.0f, 1e-4f);
    a->Gesundheit = 0.0f;
    delete r;

    // A target behind, when it is the only one, is steered at by at most dt x rate.
    Def("raketenwerfer_0").SetFloat("zielTempo", 2.0f);
    for (TestKreatur* k : Alle<TestKreatur>())
        if (k->team == 1)
            k->Gesundheit = 0.0f;
    Ziel(TVektor(3.5f, 5.1f, 0));
    r = new RaketeObjekt(&w.welt, 0, TVektor(5, 5, 0), TVektor(5, 0, 0), schuetze);
    r->Bewege(Schritt(0.1f), w.ansicht);
    EXPECT_NEAR(std::fabs(r->GetWinkel()), 0.2f, 1e-5f);
    delete r;

    // Fired without a shooter it has no team, so nobody is its enemy: straight on.
    r = new RaketeObjekt(&w.welt, 0, TVektor(5, 5, 0), TVektor(5, 0, 0), nullptr);
    EXPECT_EQ(r->team, -1);
    EXPECT_EQ(r->GetPunkteZielSpieler(), -1);
    r->Bewege(Schritt(0.1f), w.ansicht);
    EXPECT_EQ(r->GetWinkel(), 0.0f);
}

class GranatenTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("granatwerfer_0");
        d.SetFloat("schaden", 50.0f);
        d.SetFloat("radius", 2.0f);
        d.SetZeit("flugDauer", TZeit::AusSekunden(0.3f));
        d.SetFloat("abprallen", 1.0f);
        werfer = Schuetze(TVektor(3, 5, 0));
    }
    GranatenwerferSchussObjekt* Wirf(const TVektor& start, const TVektor& v)
    {
        return new GranatenwerferSchussObjekt(&w.welt, werfer, 0, start, v);
    }
    TestKreatur* werfer = nullptr;
};

TEST_F(GranatenTest, TheFuseGoesOffInTheFrameThatReachesIt)
{
    Wirf(TVektor(5, 5, 0), TVektor(1, 0, 0));
    Lauf(0.1f);
    Lauf(0.1f);
    EXPECT_EQ(Alle<GranatenwerferSchussObjekt>().size(), 1u);
    Lauf(0.1f);
    EXPECT_TRUE(Alle<GranatenwerferSchussObjekt>().empty());
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_FLOAT_EQ(lichter[0].radius, 7.0f);

    // Slower than 0.01 tiles per second it tests nothing, even inside a wall, and only waits.
    w.Wand(10, 0, 1, 10);
    GranatenwerferSchussObjekt* g = Wirf(TVektor(10.5f, 5, 0), TVektor(0.005f, 0, 0));
    Lauf(0.1f);
    EXPECT_EQ(Alle<GranatenwerferSchussObjekt>().size(), 1u);
    EXPECT_GT(g->GetPosition().x, 10.5f);
}

TEST_F(GranatenTest, WallsBounceItOrBreakAndWithoutBouncingItExplodes)
{
    w.Wand(8, 0, 1, 20);
    Def("granatwerfer_0").SetZeit("flugDauer", TZeit::AusSekunden(10.0f));
    GranatenwerferSchussObjekt* g = Wirf(TVektor(7, 5, 0), TVektor(20, 0, 0));
    Lauf(0.1f);
    const float nachBremse = 20.0f * std::pow(0.82f, 1.0f);
    EXPECT_NEAR(g->tempo.x, -0.7f * nachBremse, 1e-3f);
    EXPECT_NEAR(g->tempo.y, 0.0f, 1e-3f);
    // It moves by the rebounded velocity from where it was, not from the wall.
    EXPECT_NEAR(g->GetPosition().x, 7.0f - 0.07f * nachBremse, 1e-3f);
    EXPECT_GT(g->weg, 0.0f);
    delete g;

    // A destructible tile breaks and the grenade flies on at 80 % in the same direction.
    w.tiles.tv->tiles[kreaturtest::WAND].flags |= zerstoerbar;
    g = Wirf(TVektor(7, 5, 0), TVektor(20, 0, 0));
    Lauf(0.1f);
    EXPECT_EQ(w.welt.karte.GetZelle(8, 5).tile[4], 0u);
    EXPECT_NEAR(g->tempo.x, 0.8f * nachBremse, 1e-3f);
    delete g;

    // Without "abprallen": exploded at the first wall.
    Def("granatwerfer_0").floats.erase("abprallen");
    Wirf(TVektor(7, 6, 0), TVektor(20, 0, 0));
    Lauf(0.1f);
    EXPECT_TRUE(Alle<GranatenwerferSchussObjekt>().empty());
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_NEAR(lichter[0].position.x, 8.0f, 0.02f);
}

TEST_F(GranatenTest, ItSticksToACreatureAndGoesOffAfterTheStickingTime)
{
    Def("granatwerfer_0").SetZeit("flugDauer", TZeit::AusSekunden(10.0f));
    Def("granatwerfer_0").SetZeit("klebedauer", TZeit::AusSekunden(0.5f));
    TestKreatur* z = Ziel(TVektor(8, 5, 0));
    z->LaufKollRadius = 1.0f;
    GranatenwerferSchussObjekt* g = Wirf(TVektor(7, 5, 0), TVektor(10, 0, 0));
    Lauf(0.1f);
    EXPECT_EQ(g->GetVater(), z);
    EXPECT_EQ(g->tempo, TVektor(0, 0, 0));
    EXPECT_NEAR(g->GetPosition().x, 7.5f + 0.2f, 1e-4f);
    EXPECT_NEAR(z->Furcht.x, 10.0f, 1e-4f);
    EXPECT_NEAR(z->Furcht.z, 10.0f, 1e-6f);
    // It rides along with the creature.
    z->SetPosition(TVektor(9, 6, 0));
    EXPECT_NEAR(g->GetPosition().x, 8.7f, 1e-4f);
    for (int i = 0; i < 4; ++i)
        Lauf(0.1f);
    EXPECT_EQ(Alle<GranatenwerferSchussObjekt>().size(), 1u);
    Lauf(0.1f);
    EXPECT_TRUE(Alle<GranatenwerferSchussObjekt>().empty());

    // Without "klebedauer" a creature sets it off at once.
    Def("granatwerfer_0").zeiten.erase("klebedauer");
    Wirf(TVektor(9, 5.2f, 0), TVektor(0, 10, 0));
    Lauf(0.1f);
    EXPECT_TRUE(Alle<GranatenwerferSchussObjekt>().empty());
}

TEST_F(GranatenTest, APlayersGrenadeCountsForThePlayer)
{
    auto* spieler = new SpielerObjekt(&w.welt, 0);
    spieler->SetPosition(TVektor(2, 2, 0));
    TestKreatur* z = Ziel(TVektor(6, 5, 0));
    new GranatenwerferSchussObjekt(&w.welt, spieler, 0, TVektor(5, 5, 0), TVektor(0, 0, 0));
    for (int i = 0; i < 3; ++i)
        Lauf(0.1f);
    ASSERT_FALSE(w.welt.zerstoerung.ereignisse.GetKapazitaet() == 0);
    bool gefunden = false;
    for (const ZerstoerEreignis& e : w.welt.zerstoerung.ereignisse)
        if (e.zielId == z->GetId())
        {
            gefunden = true;
            EXPECT_EQ(e.taeterId, spieler->GetId());
            EXPECT_EQ(e.taeterSpieler, 0);
        }
    EXPECT_TRUE(gefunden);

    // Thrown, and the thrower dies and leaves the world before the fuse: the blast still names his player, so a
    // kill it makes counts for him.
    w.welt.zerstoerung.ereignisse.Leere();
    auto* letzte = new GranatenwerferSchussObjekt(&w.welt, spieler, 0, TVektor(5, 5, 0), TVektor(0, 0, 0));
    EXPECT_EQ(letzte->GetPunkteZielSpieler(), 0);
    delete spieler;
    ASSERT_EQ(w.welt.spieler[0], nullptr);
    for (int i = 0; i < 3; ++i)
        Lauf(0.1f);
    int benannt = 0;
    for (const ZerstoerEreignis& e : w.welt.zerstoerung.ereignisse)
        if (e.zielId == z->GetId())
        {
            EXPECT_EQ(e.taeterSpieler, 0);
            ++benannt;
        }
    EXPECT_EQ(benannt, 1);

    // A creature's grenade spares its team and names no player.
    TestKreatur* freund = Ziel(TVektor(10, 10.5f, 0));
    GranatenwerferSchussObjekt* g = new GranatenwerferSchussObjekt(&w.welt, Ziel(TVektor(20, 20, 0)), "granatwerfer_0",
                                                                   TVektor(10, 10, 0), TVektor(0, 0, 0));
    EXPECT_EQ(g->team, 1);
    EXPECT_EQ(g->GetPunkteZielSpieler(), -1);
    w.welt.zerstoerung.ereignisse.Leere();
    for (int i = 0; i < 3; ++i)
        Lauf(0.1f);
    for (const ZerstoerEreignis& e : w.welt.zerstoerung.ereignisse)
        EXPECT_NE(e.zielId, freund->GetId());
}
}

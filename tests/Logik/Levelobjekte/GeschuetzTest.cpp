// GeschuetzTest.cpp -- the turret: finding, tracking and shooting enemies, never at a target on top of it, its
// player and script modes, the shared search radius and its destruction.
#include <gtest/gtest.h>

#include <cmath>

#include "Kreiszahl.h"
#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/GeschuetzObjekt.h"

using namespace Logik;
using namespace levelobjekttest;

namespace
{

// Runs turrets through a simulated level and checks whom they aim at, when they fire and how they
// end. The fixture registers one turret definition with round numbers, so distances, shot times
// and damage can be worked out by hand. Each test places turrets and creatures, advances the world
// in steps of 0.05 s and then reads the turret's state, the damage the creatures recorded and the
// lights lit by shots. The search radius is static and shared by all turrets, so it is reset
// around each test.
class GeschuetzTest : public Levelstand
{
protected:
    void SetUp() override
    {
        Levelstand::SetUp();
        GeschuetzObjekt::suchRadius = -1.0f;
        // Must be filled before a turret is made: a new one has this definition's health, team and
        // radius without a call to SetObjektDef.
        ObjektDef& d = Def("geschuetz_lvl2");
        d.SetFloat("gesundheit", 100.0f);
        d.SetFloat("kollRadius", 0.5f);
        d.SetFloat("rotTempo", 4.0f);
        d.SetFloat("suchRadius", 8.0f);
        d.SetZeit("suchAbstand", TZeit::AusSekunden(0.2f));
        // Six frames of 0.05 s exactly, so that the shots fall on frames.
        d.SetZeit("schussAbstand", TZeit(6 * TZeit::AusSekunden(0.05f).ticks));
        d.SetFloat("reichweite", 10.0f);
        d.SetFloat("schadenMin", 5.0f);
        d.SetFloat("schadenMax", 5.0f);
        // In pixels, 64 to a tile: 32 puts the muzzle half a tile ahead, so a turret at x = 10
        // lights its shot at 10.5.
        d.SetVektor("schussOffset", TVektor(32, 0, 0));
        for (const char* s : {"ruhig", "fuss", "schuss", "sterben"})
            d.SetSequenz(s, grafik.Sequenz(std::string("geschuetz_") + s, 2));
        w.welt.signale.MonsterGestorben.connect([this](MonsterObjekt* o, BasisObjekt*) { tote.push_back(o); });
    }
    void TearDown() override
    {
        // The static value outlives the fixture, and a radius left here would decide what later
        // turrets find.
        GeschuetzObjekt::suchRadius = -1.0f;
        Levelstand::TearDown();
    }
    GeschuetzObjekt* Geschuetz(const TVektor& p = TVektor(10, 10, 0))
    {
        auto* g = new GeschuetzObjekt(&w.welt);
        g->SetPosition(p);
        return g;
    }
    std::vector<MonsterObjekt*> tote;
};

TEST_F(GeschuetzTest, ItFindsTurnsTowardAndShootsAnEnemy)
{
    GeschuetzObjekt* g = Geschuetz();
    EXPECT_EQ(g->Gesundheit, 100.0f);
    EXPECT_EQ(g->team, 0u);
    EXPECT_EQ(g->form.GetRadius(), 0.5f);
    TestKreatur* feind = Ziel(TVektor(14, 10, 0));
    Lauf(0.05f);
    EXPECT_EQ(g->zielId, feind->GetId());
    EXPECT_EQ(g->zielVektor, TVektor(4, 0, 0));
    Lauf(0.05f);
    ASSERT_EQ(feind->schaeden.size(), 1u);
    EXPECT_EQ(feind->schaeden[0].menge, 5.0f);
    EXPECT_EQ(feind->schaeden[0].taeter, g);
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_EQ(lichter[0].position, TVektor(10.5f, 10, 0.5f));
    EXPECT_EQ(lichter[0].radius, 3.0f);
    EXPECT_EQ(lichter[0].farbe, TFarbe(1.4f, 1.1f, 0.6f));
    EXPECT_TRUE(lichter[0].schatten);
    EXPECT_EQ(Effekte("muendungsfeuer2"), 1);
    EXPECT_EQ(g->anim.sequenz, grafik.grafik->FindeSequenz("geschuetz_schuss"));
    // The enemy moves below: the turret turns at 4 radians a second, then shoots again.
    feind->SetPosition(TVektor(10, 14, 0));
    const size_t schuesse = feind->schaeden.size();
    // A quarter turn of 1.571 at 4 radians a second takes about 0.39 s, or 8 of these 12 frames;
    // the rest leaves time for another shot.
    for (int i = 0; i < 12; ++i)
        Lauf(0.05f);
    EXPECT_NEAR(g->GetWinkel(), Pi / 2.0f, 1e-4f);
    EXPECT_GT(feind->schaeden.size(), schuesse);
}

TEST_F(GeschuetzTest, ATargetOnTopOfTheTurretIsNeverShot)
{
    GeschuetzObjekt* g = Geschuetz();
    TestKreatur* oben = Ziel(TVektor(10, 10, 0));
    // Naming the target by id takes the search out of the question: the turret has its target and
    // still must not fire. The 2 s that follow span more than six shot intervals.
    g->SetAggressiv(unsigned(oben->GetId()));
    EXPECT_TRUE(g->IstAggressiv());
    for (int i = 0; i < 40; ++i)
        Lauf(0.05f);
    EXPECT_TRUE(oben->schaeden.empty());
    EXPECT_TRUE(lichter.empty());
}

TEST_F(GeschuetzTest, ScriptAndPlayerModes)
{
    GeschuetzObjekt* g = Geschuetz();
    g->SetModus(GeschuetzObjekt::SKRIPT);
    TestKreatur* feind = Ziel(TVektor(14, 10.2f, 0));
    // Half a second is longer than both the search interval (0.2 s) and the shot interval (0.3 s),
    // so silence here does not come from waiting.
    for (int i = 0; i < 10; ++i)
        Lauf(0.05f);
    // Without a target set by a script it neither searches nor shoots.
    EXPECT_TRUE(lichter.empty());
    g->SetAggressiv(unsigned(feind->GetId()));
    for (int i = 0; i < 20; ++i)
        Lauf(0.05f);
    // Straight ahead every 0.3 s, whatever it aims at: 0, 0.3, 0.6, 0.9 s.
    EXPECT_EQ(lichter.size(), 4u);
    // The target lies 0.2 off the axis, so even slight tracking would show as an angle other than
    // 0.
    EXPECT_EQ(g->GetWinkel(), 0.0f);
    g->SetFriedlich();
    EXPECT_FALSE(g->IstAggressiv());

    g->SetModus(GeschuetzObjekt::SPIELER);
    TestSpieler spieler(&w.welt, TVektor(2, 2, 0));
    SpielerEingabe& eingabe = gSpielerEingabe[0];
    // Read as a direction, not a place in the world: (0, 3) gives a quarter turn wherever player
    // and turret stand.
    eingabe.ziel = TVektor(0, 3, 0);
    eingabe.aktionen[SPIELER_SCHUSS] = AKTION_GEHALTEN;
    lichter.clear();
    // The script shots left a wait. Clearing it makes a shot due, so in the next call only the
    // empty time step holds it back.
    g->naechsterSchuss = TZeit();
    // A frame without time changes nothing.
    EXPECT_TRUE(g->Bewege(TZeit(), w.ansicht));
    EXPECT_EQ(g->GetWinkel(), 0.0f);
    EXPECT_TRUE(lichter.empty());
    feind->SetPosition(TVektor(10, 14, 0));
    Lauf(0.05f);
    // In one frame, at 4 radians a second, it could turn only 0.2; under the player it takes the
    // aimed angle at once.
    EXPECT_FLOAT_EQ(g->GetWinkel(), Pi / 2.0f);
    ASSERT_EQ(lichter.size(), 1u);
    // Player 1 is the shooter: the kill counts for the player.
    ASSERT_FALSE(feind->schaeden.empty());
    EXPECT_EQ(feind->schaeden.back().taeter, &spieler);
}

TEST_F(GeschuetzTest, TheFirstTurretToSearchSetsTheRadiusOfAll)
{
    Def("geschuetz_kurz") = Def("geschuetz_lvl2");
    Def("geschuetz_kurz").SetFloat("suchRadius", 2.0f);
    GeschuetzObjekt* erster = Geschuetz(TVektor(30, 30, 0));
    // Nothing is in reach, yet this search already fixes the shared radius, so it must run before
    // the second turret exists.
    Lauf(0.05f);
    EXPECT_EQ(GeschuetzObjekt::suchRadius, 8.0f);
    GeschuetzObjekt* kurz = Geschuetz();
    kurz->SetObjektDef("geschuetz_kurz");
    TestKreatur* feind = Ziel(TVektor(15, 10, 0));
    Lauf(0.05f);
    // The enemy is 5 away, beyond this turret's own 2 but within the shared 8. For the first
    // turret it is 25 away, so that one keeps -1.
    EXPECT_EQ(kurz->zielId, feind->GetId());
    EXPECT_EQ(erster->zielId, -1);
}

TEST_F(GeschuetzTest, ADestroyedTurretStaysAsAWreckAndDiesOnce)
{
    GeschuetzObjekt* g = Geschuetz();
    g->SetSterbeFilm("turm_weg");
    TestKreatur* feind = Ziel(TVektor(14, 10, 0));
    EXPECT_EQ(g->NimmSchaden(feind, TVektor(10, 10, 0), 60.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Metall);
    EXPECT_TRUE(tote.empty());
    EXPECT_EQ(g->NimmSchaden(feind, TVektor(10, 10, 0), 60.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Metall);
    EXPECT_EQ(g->NimmSchaden(feind, TVektor(10, 10, 0), 60.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Metall);
    // Health runs on below zero, 100 to 40 to -20 to -80. The second hit kills; the third still
    // lowers health but reports no second death and starts no second film.
    EXPECT_EQ(g->Gesundheit, -80.0f);
    EXPECT_EQ(tote.size(), 1u);
    EXPECT_EQ(FilmStarts("turm_weg"), 1);
    EXPECT_EQ(g->anim.sequenz, grafik.grafik->FindeSequenz("geschuetz_sterben"));
    EXPECT_EQ(g->anim.modus, AnimZustand::HALTEN);
    for (int i = 0; i < 20; ++i)
        Lauf(0.05f);
    EXPECT_NE(w.welt.GetObjekt(g->GetId()), nullptr);
    // The enemy stands 4 away, well within reach, for a whole second, so a wreck that still
    // searched would have hit it.
    EXPECT_TRUE(feind->schaeden.empty());
}
}

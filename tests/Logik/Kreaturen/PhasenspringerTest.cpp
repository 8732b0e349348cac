// PhasenspringerTest.cpp -- the phase jumper: waking and choosing its own enemy, jumps that hurt each creature once,
// flares flung off, longer waits in fear, hops along a path toward an enemy it cannot see, and death.
#include <gtest/gtest.h>

#include <cmath>

#include "Geschosse/LichtGranateObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Kreaturen/PhasenspringerObjekt.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Follows phase jumpers through the states IDLE, WARTEN and SPRUNG and checks whom a jump hurts,
// where it leads and when the next decision is due. The fixture takes chance out where it can,
// with equal bounds for damage and pause, so decision times can be compared exactly. A test either
// starts a jump to a fixed point or lets the jumper choose for itself. With an enemy in sight it
// waits in WARTEN before it jumps; with the enemy hidden but a path found it hops at once.
class PhasenspringerTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("phaser", {"stehen", "schmerz"});
        d.SetFloat("gesundheit", 60.0f);
        d.SetFloat("kollRadius", 0.4f);
        d.SetFloat("suchRadius", 10.0f);
        d.SetFloat("beamChance", 1.0f);
        // The wait before a jump, lengthened by fear up to the factor given by angstFaktor.
        d.SetZeit("beamZielPause", TZeit::AusSekunden(0.5f));
        d.SetFloat("angstFaktor", 2.0f);
        d.SetFloat("beamTempo", 20.0f);
        d.SetFloat("minSchaden", 12.0f);
        d.SetFloat("maxSchaden", 12.0f);
        d.SetFloat("pauseNachSprungMin", 1.0f);
        d.SetFloat("pauseNachSprungMax", 1.0f);
        Def("wurffackel").SetZeit("lebensdauer", TZeit::AusSekunden(20.0f));
    }
    PhasenspringerObjekt* Springer(const TVektor& p)
    {
        auto* s = new PhasenspringerObjekt(&w.welt);
        s->SetPosition(p);
        return s;
    }
    TestKreatur* Opfer(const TVektor& p)
    {
        // Built on Schuetze(), whose creatures the jumper takes for enemies. The huge health keeps
        // them alive through hits of 12.
        TestKreatur* k = Schuetze(p);
        k->Gesundheit = k->MaxGesundheit = 100000.0f;
        return k;
    }
};

TEST_F(PhasenspringerTest, AJumpHurtsEachCreatureItPassesOnceAndEndsWithAPause)
{
    PhasenspringerObjekt* s = Springer(TVektor(5, 10, 0));
    TestKreatur* a = Opfer(TVektor(8, 10, 0));
    // Stands 0.3 beside the line of the jump, so passing close by is enough to be hurt.
    TestKreatur* b = Opfer(TVektor(11, 10.3f, 0));
    s->StarteSprung(TVektor(15, 10, 0));
    EXPECT_EQ(s->zustand, PhasenspringerObjekt::SPRUNG);
    // The jumper has no collision radius during the jump and gets its 0.4 back on arrival.
    EXPECT_EQ(s->form.GetRadius(), 0.0f);
    ASSERT_TRUE(LaufBis(2.0f, [&] { return s->zustand == PhasenspringerObjekt::WARTEN; }));
    EXPECT_NEAR(s->GetPosition().x, 15.0f, 1e-3f);
    // Exactly one entry, even if the jumper is close to the creature for more than one frame.
    ASSERT_EQ(a->schaeden.size(), 1u);
    ASSERT_EQ(b->schaeden.size(), 1u);
    EXPECT_EQ(a->schaeden[0].art, unsigned(Schaden_Explosion));
    EXPECT_EQ(a->schaeden[0].menge, 12.0f);
    // A zero vector stands for having no target.
    EXPECT_EQ(s->sprungZiel, TVektor(0, 0, 0));
    EXPECT_EQ(s->form.GetRadius(), 0.4f);
    // The loop stops before another step runs, so the clock still shows the moment of landing and
    // the comparison can be exact.
    EXPECT_EQ(s->entscheidungsZeit, w.welt.zeit.jetzt + TZeit::AusSekunden(1.0f));
}

TEST_F(PhasenspringerTest, AFlareStuckToItIsFlungTowardTheJumpsTarget)
{
    PhasenspringerObjekt* s = Springer(TVektor(5, 10, 0));
    auto* fackel = new LichtGranateObjekt(&w.welt, TVektor(5.2f, 10, 0), TVektor(0, 0, 0), nullptr);
    // Makes the flare a child of the jumper, which is how one that has stuck to it is held. The
    // jump has to undo this tie on both sides.
    fackel->SetVater(s);
    ASSERT_EQ(s->GetKinder().size(), 1u);
    s->StarteSprung(TVektor(5, 20, 0));
    EXPECT_TRUE(s->GetKinder().empty());
    EXPECT_EQ(fackel->GetVater(), nullptr);
    // Three times the way toward the target, give or take half a tile of chance on x and y.
    EXPECT_NEAR(fackel->GetTempo().x, 0.0f, 1.5f + 1e-4f);
    // The unit step toward the target is (0, 1), so y lies between 3 x 0.5 = 1.5 and 3 x 1.5 =
    // 4.5.
    EXPECT_GT(fackel->GetTempo().y, 1.5f);
    // A third of the speed is the step itself, chance included, and the flare is set down that far
    // from the jumper. This holds whatever numbers were drawn.
    EXPECT_NEAR((fackel->GetPosition() - s->GetPosition() - fackel->GetTempo() * (1.0f / 3.0f)).Laenge(), 0.0f,
                1e-4f);
}

TEST_F(PhasenspringerTest, AnyWakeUpChoosesTheNearestHostileAndFearLengthensTheWait)
{
    PhasenspringerObjekt* s = Springer(TVektor(10, 10, 0));
    // Four tiles away, the other one seven, both within the search radius of 10. A target at y =
    // 10 therefore shows that the nearer one was chosen.
    TestKreatur* nah = Opfer(TVektor(14, 10, 0));
    Opfer(TVektor(10, 17, 0));
    // Only the length of the fear counts here: 3 + 1 = 4 is capped at 2, and 2 x 0.5 s makes a
    // wait of 1 s.
    s->Furcht = TVektor(0, 0, 3.0f);
    s->SetAggressiv(12345);
    EXPECT_TRUE(s->IstAggressiv());
    EXPECT_EQ(s->zustand, PhasenspringerObjekt::WARTEN);
    // min(2, 3 + 1) times the pause.
    EXPECT_EQ(s->entscheidungsZeit, w.welt.zeit.jetzt + TZeit::AusSekunden(1.0f));
    // Aimed at it and beyond, by 2 to 4 tiles.
    EXPECT_NEAR(s->sprungZiel.y, 10.0f, 1e-4f);
    EXPECT_GE(s->sprungZiel.x, 14.0f + 2.0f - 1e-3f);
    EXPECT_LE(s->sprungZiel.x, 14.0f + 4.0f + 1e-3f);
    s->SetFriedlich();
    EXPECT_FALSE(s->IstAggressiv());
    (void)nah;
}

TEST_F(PhasenspringerTest, WithNobodyInReachItGoesBackToIdleAndItsSearchWakesIt)
{
    PhasenspringerObjekt* s = Springer(TVektor(10, 10, 0));
    // Nobody else is in the world yet, so the choice fails and the next look is put off by a
    // second.
    s->WaehleSprungZiel();
    EXPECT_EQ(s->zustand, PhasenspringerObjekt::IDLE);
    EXPECT_EQ(s->entscheidungsZeit, w.welt.zeit.jetzt + TZeit::AusSekunden(1.0f));
    Opfer(TVektor(15, 10, 0));
    // The limit of 2 s covers that second; after it the search finds the enemy five tiles away.
    ASSERT_TRUE(LaufBis(2.0f, [&] { return s->zustand != PhasenspringerObjekt::IDLE; }));
    ASSERT_TRUE(LaufBis(2.0f, [&] { return s->zustand == PhasenspringerObjekt::SPRUNG; }));
}

TEST_F(PhasenspringerTest, AnEnemyOutOfSightIsReachedByHopsAlongThePath)
{
    w.Wand(12, 5, 1, 10);
    // SetUp built the path grid before this wall existed. Without building it again, the path
    // would lead straight through the wall.
    w.welt.wegenetz.Initialisiere(w.welt);
    PhasenspringerObjekt* s = Springer(TVektor(10.5f, 10.5f, 0));
    Opfer(TVektor(16.5f, 10.5f, 0));
    s->WaehleSprungZiel();
    EXPECT_EQ(s->zustand, PhasenspringerObjekt::SPRUNG);
    ASSERT_TRUE(s->weg.zustand == Weg::Gefunden);
    // The first hop goes to the path's first point, not through the wall.
    EXPECT_LT(s->sprungZiel.x, 12.0f);
}

TEST_F(PhasenspringerTest, ItDiesOnceForAHundredPoints)
{
    PhasenspringerObjekt* s = Springer(TVektor(10, 10, 0));
    TestKreatur* schuetze = Schuetze(TVektor(2, 2, 0));
    schuetze->SetPunkteZielSpieler(0);
    // 100 exceeds the health of 60, so this hit kills. The second one finds the jumper dead but
    // not yet removed, and must bring neither another death nor another 100 points.
    s->NimmSchaden(schuetze, s->GetPosition(), 100.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(s->NimmSchaden(schuetze, s->GetPosition(), 100.0f, TVektor(1, 0, 0), Schaden_Schuss, false),
              SchadenReaktion_Stein);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Punkte(0), 100u);
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<PhasenspringerObjekt>().empty());
}
}

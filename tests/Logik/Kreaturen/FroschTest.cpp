// FroschTest.cpp -- the frog: spotting only what is in front, the reaction time, turning until the aim is good
// enough, the sine leap hitting everything once, walls broken only while leaping, fear, and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Inhalte/TileFlags.h"
#include "Kreaturen/FroschObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Checks the frog's hunt from spotting to leaping, and what interrupts or ends it. SetUp supplies
// the definition, and the helpers place a frog with a chosen view and an enemy that outlives its
// hits. The long test waits for one state after another and measures the time between them. The
// others set the state, the enemy's id or the fear themselves and then run a frame or call a
// method directly, so they do not depend on the hunt getting that far.
class FroschTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("frosch", {"stehen", "schmerz", "starr", "drehen", "sprung"});
        d.SetFloat("gesundheit", 30.0f);
        d.SetFloat("kollRadius", 0.4f);
        d.SetFloat("suchRadius", 6.0f);
        d.SetZeit("zeitBisReaktion", TZeit::AusSekunden(0.5f));
        d.SetFloat("rotTempo", 4.0f);
        d.SetFloat("sprungRefEntf", 3.0f);
        d.SetFloat("minSprungWinkel", 0.1f);
        d.SetZeit("sprungDauer", TZeit::AusSekunden(0.6f));
        // The leap is meant to be faster than the maximum of 10, so that the clipping really takes
        // effect.
        d.SetFloat("sprungTempo", 12.0f);
        d.SetFloat("maxSprungTempo", 10.0f);
        // Equal bounds fix the damage of a leap at 8.
        d.SetFloat("schadenMin", 8.0f);
        d.SetFloat("schadenMax", 8.0f);
        d.SetZeit("pauseNachSprung", TZeit::AusSekunden(1.0f));
    }
    FroschObjekt* Frosch(const TVektor& p, float winkel)
    {
        auto* f = new FroschObjekt(&w.welt);
        f->SetPosition(p);
        f->SetWinkel(winkel);
        return f;
    }
    TestKreatur* Opfer(const TVektor& p)
    {
        TestKreatur* k = Schuetze(p);
        k->Gesundheit = k->MaxGesundheit = 100000.0f;
        return k;
    }
};

TEST_F(FroschTest, ItNeverSpotsWhatIsBehindIt)
{
    FroschObjekt* f = Frosch(TVektor(10, 10, 0), 0.0f);
    // At 1.5 units the enemy is well within the search radius of 6, so only its place behind the
    // frog, which looks along +x, can keep it from being spotted.
    Opfer(TVektor(8.5f, 10, 0));
    LaufFuer(4.0f);
    EXPECT_EQ(f->zustand, FroschObjekt::IDLE);
    EXPECT_FALSE(f->IstAggressiv());
}

TEST_F(FroschTest, ItWaitsTurnsAndLeapsAlongASineCurveHittingEachCreatureOnce)
{
    FroschObjekt* f = Frosch(TVektor(10, 10, 0), 0.0f);
    // The enemy lies about 0.24 rad off the view, more than the 0.1 rad allowed for a leap, so the
    // frog has to turn first.
    TestKreatur* opfer = Opfer(TVektor(14, 11, 0));
    // Beside the way, of a team the frog is not hostile to.
    TestKreatur* freund = Ziel(TVektor(12, 11.3f, 0));
    freund->Gesundheit = 100000.0f;
    freund->team = 2;
    // Without this the nearer creature might be chosen as the enemy. It stands about 0.8 units off
    // the straight line to the real one.
    w.welt.SetVerfeindet(1, 2, false);
    ASSERT_TRUE(LaufBis(4.0f, [&] { return f->zustand == FroschObjekt::WARTEN; }));
    EXPECT_EQ(f->feindId, opfer->GetId());
    const TZeit gesehen = w.welt.zeit.jetzt;
    ASSERT_TRUE(LaufBis(1.0f, [&] { return f->zustand == FroschObjekt::DREHEN; }));
    // States are only looked at once per frame, hence the tolerance of two frames here and for the
    // length of the leap.
    EXPECT_NEAR((w.welt.zeit.jetzt - gesehen).Sekunden(), 0.5f, 2.0f / 60.0f);
    EXPECT_EQ(f->anim.sequenz, Seq("frosch", "drehen"));
    ASSERT_TRUE(LaufBis(2.0f, [&] { return f->zustand == FroschObjekt::SPRUNG; }));
    const TZeit start = w.welt.zeit.jetzt;
    EXPECT_GE(f->Aktivitaet, 19.0f);
    float spitze = 0.0f;
    ASSERT_TRUE(LaufBis(2.0f, [&] {
        // The speed is noted before the state is checked, so the frame that ends the leap counts
        // too.
        spitze = std::max(spitze, f->Tempo.Laenge());
        return f->zustand != FroschObjekt::SPRUNG;
    }));
    EXPECT_NEAR((w.welt.zeit.jetzt - start).Sekunden(), 0.6f, 2.0f / 60.0f);
    EXPECT_EQ(f->zustand, FroschObjekt::WARTEN);
    // Clipped at "maxSprungTempo" before the damping of each update.
    EXPECT_LE(spitze, 10.0f);
    // One frame of damping leaves 10 * 0.6^(1/6), about 9.18, of the clipped speed. A peak between
    // that and 10 shows that the leap reached the maximum.
    EXPECT_GT(spitze, 10.0f * std::pow(0.6f, 10.0f / 60.0f) - 0.01f);
    // Every creature it touched, of a hostile team or not, once.
    EXPECT_EQ(opfer->schaeden.size(), 1u);
    EXPECT_EQ(freund->schaeden.size(), 1u);
    EXPECT_EQ(opfer->schaeden[0].art, unsigned(Schaden_Schuss));
    // An exact comparison works because the wait stops in the very frame that ended the leap and
    // set the pause.
    EXPECT_EQ(f->uhr, w.welt.zeit.jetzt + TZeit::AusSekunden(1.0f));
}

TEST_F(FroschTest, ATurningFrogWhoseEnemyIsGoneSearchesAgainSoon)
{
    FroschObjekt* f = Frosch(TVektor(10, 10, 0), 0.0f);
    TestKreatur* opfer = Opfer(TVektor(14, 10, 0));
    f->feindId = opfer->GetId();
    f->zustand = FroschObjekt::DREHEN;
    // The frog keeps an id and not a pointer, so after this its enemy can no longer be found and
    // the next frame sends it back to IDLE.
    delete opfer;
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(f->zustand, FroschObjekt::IDLE);
    EXPECT_LE(f->naechsteSuche, w.welt.zeit.jetzt + TZeit::AusSekunden(0.5f));
}

TEST_F(FroschTest, WallsBreakOnlyWhileLeaping)
{
    TileDaten brechbar;
    // The tile blocks walking and may also be broken by monsters. It borrows the mask of the
    // ordinary wall, so the frog collides with it in the same way.
    brechbar.flags = blockiertLauf | durchMonster;
    w.tiles.tv->tiles.SetzeAn(8, brechbar);
    w.tiles.tv->masken.SetzeAn(8, w.tiles.tv->masken[kreaturtest::WAND]);
    w.Fuelle(11, 10, 1, 1, 4, 8);
    FroschObjekt* f = Frosch(TVektor(10.5f, 10.5f, 0), 0.0f);
    // StoesstAn is called directly and no frame runs, so each state stays as set. The leap has to
    // come last because it removes the tile.
    for (uint32_t z : {FroschObjekt::IDLE, FroschObjekt::DREHEN, FroschObjekt::WARTEN})
    {
        f->zustand = z;
        EXPECT_TRUE(f->StoesstAn(TVektor(11.1f, 10.5f, 0)));
        EXPECT_EQ(w.welt.karte.GetZelle(11, 10).tile[4], 8u);
    }
    f->zustand = FroschObjekt::SPRUNG;
    // The leap that breaks the wall still reports the collision; the way is free only for a later
    // call.
    EXPECT_TRUE(f->StoesstAn(TVektor(11.1f, 10.5f, 0)));
    EXPECT_EQ(w.welt.karte.GetZelle(11, 10).tile[4], 0u);
}

TEST_F(FroschTest, FearFreezesItAndAggressionDoesNothing)
{
    FroschObjekt* f = Frosch(TVektor(10, 10, 0), 0.0f);
    TestKreatur* opfer = Opfer(TVektor(14, 10, 0));
    f->SetAggressiv(unsigned(opfer->GetId()));
    // Unlike the cyborg, the frog takes no orders to attack: the call leaves it in IDLE.
    EXPECT_FALSE(f->IstAggressiv());
    EXPECT_EQ(f->zustand, FroschObjekt::IDLE);
    f->Furcht = TVektor(0, 0, 2.0f);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(f->zustand, FroschObjekt::STARR);
    EXPECT_EQ(f->anim.sequenz, Seq("frosch", "schmerz"));
    EXPECT_EQ(f->anim.danach, Seq("frosch", "starr"));
    // The fear fades by itself, and the frog thaws once it has dropped below 0.5.
    ASSERT_TRUE(LaufBis(3.0f, [&] { return f->zustand == FroschObjekt::IDLE; }));
    EXPECT_LT(f->Furcht.z, 0.5f);
}

TEST_F(FroschTest, HitsCountUpToDoubleFromBehindAndABurstFrogStillGivesFifty)
{
    struct Fall
    {
        // The direction is that of the hit's flight, with the frog looking along 0, so 0 means a
        // hit from behind.
        float richtung, verlust;
    };
    // k = 1 + max(0, 1 - 0.6 |angle|).
    for (const Fall fall : {Fall{0.0f, 20.0f}, Fall{1.0f, 14.0f}, Fall{3.14159f, 10.0f}})
    {
        FroschObjekt* f = Frosch(TVektor(10, 10, 0), 0.0f);
        f->NimmSchaden(nullptr, f->GetPosition(), 10.0f, TVektor(std::cos(fall.richtung), std::sin(fall.richtung), 0),
                       Schaden_Schuss, false);
        EXPECT_NEAR(30.0f - f->Gesundheit, fall.verlust, 1e-3f) << fall.richtung;
        delete f;
    }
    TestKreatur* schuetze = Schuetze(TVektor(2, 2, 0));
    schuetze->SetPunkteZielSpieler(1);
    FroschObjekt* f = Frosch(TVektor(10, 10, 0), 0.0f);
    // With true as the last argument the deadly hit bursts the frog, which leaves no schmFrosch
    // but still gives the points.
    f->NimmSchaden(schuetze, f->GetPosition(), 100.0f, TVektor(-1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(f->blut.todesZustand, BlutHelfer::GEPLATZT);
    EXPECT_EQ(Effekte("schmFrosch"), 0);
    EXPECT_EQ(Punkte(1), 50u);
    // Pushed backward by a hit from the front: the remains of a frog not moving forward.
    FroschObjekt* g = Frosch(TVektor(20, 10, 0), 0.0f);
    g->NimmSchaden(schuetze, g->GetPosition(), 100.0f, TVektor(-1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(Effekte("schmFrosch1"), 1);
    // The second frog adds its own 50 to those of the burst one.
    EXPECT_EQ(Punkte(1), 100u);
}
}

// BossFinalTest.cpp -- the final boss: phases chosen by script, turning fire, beam targets that are free and far,
// the attacks of phase three, presence raised by light, death throes anchored where it died, drawing by presence,
// its record, and a fight through all phases.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Bosse/BossFinalObjekt.h"
#include "BosseTestHilfe.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/PhaserSchussObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Kern/Geometrie.h"
#include "Kreaturen/MineObjekt.h"
#include "LogMitschnitt.h"
#include "Objekte/FeindlicheRecords.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace bossetest;

namespace
{
// Fixture for the final boss: Boss creates it, Spieler fills the player slot it hunts, and
// BeamFeld marks the area it may beam into. Phases are started by SetAggressiv with 0, 1 or 2, as
// a level script would do it.
class BossFinalTest : public Arena
{
protected:
    void SetUp() override
    {
        Arena::SetUp();
        ObjektDef& d = KreaturDef("boss_final", {"stehen", "waffe"});
        d.SetFloat("gesundheit", 500.0f);
        // Phase three replaces the health of 500 by this value, so the tests can tell from the
        // maximum whether the change took place.
        d.SetFloat("gesundheit3", 300.0f);
        d.SetFloat("kollRadius", 1.0f);
        // At angle 0 this puts the arm 0.5 to the right of the boss and 1 below it: for a boss at
        // (5, 5) at (5.5, 6), the point the drawing test expects.
        d.SetVektor("waffe_relpos", TVektor(0.5f, 1.0f, 0.2f));
        d.SetVektor("waffe_relgr", TVektor(1.0f, 0.5f, 0));
        d.SetZeit("waffe_anfdauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("phase2_anfdauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("phase3_anfdauer", TZeit::AusSekunden(1.0f));
        // One radian per second and, below, one shot each half second: two seconds of turning fire
        // give a turn of 2 and four shots.
        d.SetFloat("permaRotTempo", 1.0f);
        d.SetZeit("schussAbstand", TZeit::AusSekunden(0.5f));
        d.SetFloat("schussTempo", 8.0f);
        d.SetZeit("blendDauer", TZeit::AusSekunden(0.5f));
        d.SetFloat("maxAktivPraesenz", 0.9f);
        d.SetFloat("angstSichtSkal", 1.0f);
        d.SetFloat("minTreffPraesenz", 0.5f);
        d.SetFloat("beamEntfTempo", 2.0f);
        d.SetZeit("beamSchubsAbstand", TZeit::AusSekunden(0.5f));
        d.SetZeit("spuckDauer", TZeit::AusSekunden(2.0f));
        d.SetZeit("spuckAbstand", TZeit::AusSekunden(0.2f));
        d.SetZeit("spuckSchwingDauer", TZeit::AusSekunden(1.0f));
        d.SetFloat("spuckTempo", 6.0f);
        d.SetZeit("zerrSaugDauer", TZeit::AusSekunden(1.0f));
        d.SetFloat("zerrSchussTempo", 5.0f);
        d.SetZeit("zerrSchussDauer", TZeit::AusSekunden(0.5f));
        d.SetZeit("minenDauer", TZeit::AusSekunden(2.0f));
        d.SetZeit("minenAbstand", TZeit::AusSekunden(0.3f));
        d.SetFloat("mineStartTempo", 2.0f);
        d.SetFloat("waffe_anfskal", 0.5f);
        d.SetFloat("waffeSchussOff", 0.4f);
        for (const char* name : {"boss_ph1_plasma", "boss_spuckfeuer", "boss_zerrschuss"})
        {
            KreaturDef(name, {"anim"}).SetZeit("lebensdauer", TZeit::AusSekunden(10.0f));
            Def(name).SetZeit("reichweite", TZeit::AusSekunden(10.0f));
        }
        ObjektDef& mine = KreaturDef("giftmine", {"anim", "zerr"});
        mine.SetFloat("gesundheit", 10.0f);
        mine.SetZeit("lebensdauer", TZeit::AusSekunden(10.0f));
        mine.SetFloat("startSkal", 1.0f);
        mine.SetFloat("endSkal", 1.0f);
        kreaturtest::DefiniereEffekte({"giftschritt", "wurmSaugFrickel"});
        // The mines start inside the boss: as in the levels, they spare its team.
        w.welt.SetVerfeindet(6, 1, false);
    }
    void TearDown() override
    {
        // The slot is a plain pointer to a creature in the world. It is emptied before the base
        // class tears the world down, so nothing there can reach a deleted player through it.
        w.welt.spieler[0] = nullptr;
        Arena::TearDown();
    }
    BossFinalObjekt* Boss(const TVektor& p = TVektor(20, 20, 0))
    {
        auto* b = static_cast<BossFinalObjekt*>(ObjekteHelfer::ErstelleObjekt("BossFinalObjekt", &w.welt));
        b->SetPosition(p);
        return b;
    }
    // Makes the creature player 1. Its huge health keeps it alive through the long fights, since
    // the boss falls dormant when the slot is empty.
    TestKreatur* Spieler(const TVektor& p)
    {
        TestKreatur* s = Schuetze(p);
        s->Gesundheit = s->MaxGesundheit = 1.0e6f;
        w.welt.spieler[0] = s;
        return s;
    }
    // Two plain objects, known only by their names, mark opposite corners of the beam area. Equal
    // corners shrink it to a single point, which leaves the boss no choice of target.
    void BeamFeld(const TVektor& lo, const TVektor& ru)
    {
        for (auto [name, p] : {std::pair{"beam_lo", lo}, std::pair{"beam_ru", ru}})
        {
            auto* o = new BasisObjekt(&w.welt);
            o->SetEigename(name);
            o->SetPosition(p);
        }
    }
};

TEST_F(BossFinalTest, ScriptsChooseThePhasesAndPhaseTwoTurnsAndFires)
{
    BossFinalObjekt* b = Boss();
    Spieler(TVektor(20, 30, 0));
    // Dormant, it lets shots bounce off; only a phase started by script makes it fight.
    EXPECT_EQ(b->NimmSchaden(nullptr, b->GetPosition(), 10.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    // 7 is no phase number, so the boss sleeps on. 0 starts the growing of the arm.
    b->SetAggressiv(7);
    EXPECT_EQ(b->zustand, BossFinalObjekt::SCHLAEFT);
    b->SetAggressiv(0);
    EXPECT_EQ(b->zustand, BossFinalObjekt::ARM_WAECHST);
    EXPECT_EQ(Effekte("giftschritt"), 20);
    // Half of the one second in waffe_anfdauer has passed, so the arm is out by half.
    Lauf(0.5f);
    EXPECT_NEAR(b->waffenAuszug, 0.5f, 1e-3f);
    ASSERT_TRUE(LaufBis(0.6f, [&] { return b->zustand == BossFinalObjekt::ARM_DRAUSSEN; }));
    // Phase one ends with the arm out and waits for the next script call; in two seconds no shot
    // may appear.
    LaufFuer(2.0f);
    EXPECT_TRUE(Alle<PlasmaSchussObjekt>().empty());

    // The arm at angle 0 lies at y 21, above the player's 30 in screen terms (less): it turns the other way.
    b->SetAggressiv(1);
    EXPECT_EQ(b->drehRichtung, -1.0f);
    ASSERT_TRUE(LaufBis(1.1f, [&] { return b->zustand == BossFinalObjekt::DREHFEUER; }));
    const float w0 = b->GetWinkel();
    std::set<uint64_t> schuesse;
    // 120 frames are two seconds. The shots go into a set by registration number, because each one
    // is seen again in the frames after it was fired.
    for (int i = 0; i < 120; ++i)
    {
        Lauf(1.0f / 60.0f);
        for (PlasmaSchussObjekt* p : Alle<PlasmaSchussObjekt>())
            schuesse.insert(w.welt.GetRegistrierNummer(p->GetId()));
    }
    EXPECT_EQ(schuesse.size(), 4u);
    // Two seconds at 1 radian per second in direction -1 turn it by -2. That is less than half a
    // circle, so WinkelDiff gives the sign without doubt.
    EXPECT_NEAR(WinkelDiff(w0, b->GetWinkel()), -2.0f, 0.05f);

    // Phase three brings its own health: both the maximum and the current value become 300,
    // whatever was left of the 500.
    b->SetAggressiv(2);
    EXPECT_EQ(b->GetMaxGesundheit(), 300.0f);
    EXPECT_EQ(b->GetGesundheit(), 300.0f);
    // Without "gesundheit3" it has no health left and goes at its next update.
    Def("boss_final").SetFloat("gesundheit3", 0.0f);
    // The definition is read again at each start of the phase, so the changed value takes effect
    // now. The boss is gone after the next frame and b must not be used any more.
    b->SetAggressiv(2);
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<BossFinalObjekt>().empty());
}

TEST_F(BossFinalTest, BeamTargetsAreFarFreeAndMissingAreasAreLoggedOnce)
{
    BossFinalObjekt* b = Boss(TVektor(5, 5, 0));
    {
        // The capture lives only in this block and sees just the two calls without a beam area.
        // Both must leave the state alone, but only one of them may write a line.
        LogMitschnitt log;
        b->WaehleBeamZiel();
        b->WaehleBeamZiel();
        int zeilen = 0;
        for (const std::string& z : log.zeilen)
            zeilen += z.find("beam_lo") != std::string::npos;
        EXPECT_EQ(zeilen, 1);
        EXPECT_EQ(b->zustand, BossFinalObjekt::SCHLAEFT);
    }
    // A one-point area at distance 5 is too near; at distance 15 it is taken.
    BeamFeld(TVektor(10, 5, 0), TVektor(10, 5, 0));
    b->WaehleBeamZiel();
    EXPECT_EQ(b->zustand, BossFinalObjekt::SCHLAEFT);
    // From (25, 5) the point (10, 5) is 15 away, so distance no longer rules it out. What refuses
    // it in the next two tries can only be the creature or the wall.
    b->SetPosition(TVektor(25, 5, 0));
    // A creature on the ring of points blocks it; a wall does too.
    auto* im = Ziel(TVektor(10.6f, 5, 0), 0.3f);
    // The flag is added to the ones already set, so the target keeps its other properties.
    im->SetFlags(im->GetFlags() | Objekt_KollidiertMitWesen);
    b->WaehleBeamZiel();
    EXPECT_EQ(b->zustand, BossFinalObjekt::SCHLAEFT);
    delete im;
    w.Wand(10, 5, 1, 1);
    b->WaehleBeamZiel();
    EXPECT_EQ(b->zustand, BossFinalObjekt::SCHLAEFT);
    // Once the wall is cleared the same point is accepted, which shows that the wall had blocked
    // it. The destination is kept in pose.
    w.Fuelle(10, 5, 1, 1, 4, 0);
    b->WaehleBeamZiel();
    EXPECT_EQ(b->zustand, BossFinalObjekt::BEAMEN);
    EXPECT_EQ(b->pose, TVektor(10, 5, 0));
}

TEST_F(BossFinalTest, PhaseThreeBeamsInvisiblyAndAttacksWithFireSuctionAndMines)
{
    BossFinalObjekt* b = Boss(TVektor(5, 20, 0));
    TestKreatur* spieler = Spieler(TVektor(20, 35, 0));
    BeamFeld(TVektor(15, 10, 0), TVektor(30, 30, 0));
    b->SetAggressiv(2);
    std::set<uint32_t> gesehen;
    float praesenzBeimBeamen = 1.0f;
    bool flamme = false, phaser = false;
    int minen = 0, friedlicheMinen = 0;
    // The attacks are drawn at random, hence the long limit of 400 seconds. The condition collects
    // what it sees and ends the run as soon as both attack states and a mine have turned up.
    ASSERT_TRUE(LaufBis(400.0f,
                        [&] {
                            gesehen.insert(b->zustand);
                            flamme = flamme || !Alle<FlammenwerferSchussObjekt>().empty();
                            phaser = phaser || !Alle<PhaserSchussObjekt>().empty();
                            for (MineObjekt* m : Alle<MineObjekt>())
                            {
                                // Counts sightings, not mines: one mine adds to it in each frame
                                // it exists. So only "more than none" means something, and
                                // friedlicheMinen must stay 0 over all sightings.
                                ++minen;
                                friedlicheMinen += !m->IstAggressiv();
                            }
                            // Keeps the lowest presence reached while beaming. It has to be
                            // exactly 0, so the boss vanishes completely on its way.
                            if (b->zustand == BossFinalObjekt::BEAMEN)
                                praesenzBeimBeamen = std::min(praesenzBeimBeamen, b->praesenz);
                            return gesehen.count(7) && gesehen.count(9) && minen > 0;
                        }))
        << ::testing::PrintToString(gesehen) << " " << b->praesenz << " " << minen;
    EXPECT_EQ(praesenzBeimBeamen, 0.0f);
    EXPECT_TRUE(flamme);
    EXPECT_TRUE(phaser);
    // Every mine hunts player 1 from the moment it is made.
    EXPECT_GT(minen, 0);
    EXPECT_EQ(friedlicheMinen, 0);
    (void)spieler;
    // Without player 1 an attack falls back to dormancy.
    w.welt.spieler[0] = nullptr;
    // The boss first finishes what it is doing; at its next attack it finds no player and goes to
    // sleep.
    ASSERT_TRUE(LaufBis(30.0f, [&] { return b->zustand == BossFinalObjekt::SCHLAEFT; }));
}

TEST_F(BossFinalTest, LightRaisesItsPresenceAndOnlyThenCanShotsHitIt)
{
    BossFinalObjekt* b = Boss(TVektor(5, 20, 0));
    Spieler(TVektor(20, 35, 0));
    // A single point 20 units away: far enough to be taken, and known in advance.
    BeamFeld(TVektor(25, 20, 0), TVektor(25, 20, 0));
    b->SetAggressiv(2);
    ASSERT_TRUE(LaufBis(2.0f, [&] { return b->zustand == BossFinalObjekt::BEAMEN; }));
    Lauf(1.0f / 60.0f);
    // Invisible, its shape has radius 0, so shots find nothing to hit.
    EXPECT_EQ(b->form.GetRadius(), 0.0f);
    // Light is added before each of the 30 frames. Half a second of it must lift the presence
    // above 0.5, the value of minTreffPraesenz, and with that the radius returns to the full 1.
    for (int i = 0; i < 30; ++i)
    {
        b->AddFurcht(TVektor(0, 0, 0.5f));
        Lauf(1.0f / 60.0f);
    }
    EXPECT_GT(b->praesenz, 0.5f);
    EXPECT_EQ(b->form.GetRadius(), 1.0f);
    EXPECT_EQ(b->form.GetAnzahl(), 0u);
}

TEST_F(BossFinalTest, DeathThroesWritheWhereItDiedOnceAndStayFinite)
{
    BossFinalObjekt* b = Boss(TVektor(12, 14, 0));
    TestKreatur* spieler = Spieler(TVektor(20, 35, 0));
    spieler->SetPunkteZielSpieler(0);
    // It has to be woken first, since a dormant boss would let the deadly hit bounce off.
    b->SetAggressiv(0);
    b->SetWinkel(0.3f);
    Lauf(0.2f);
    // 1000 points exceed its 500 health. Instead of vanishing it enters its throes, with position
    // and angle kept in pose as the anchor: x 12, y 14, angle 0.3.
    b->NimmSchaden(spieler, b->GetPosition(), 1000.0f, TVektor(-1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(b->zustand, BossFinalObjekt::TODESKAMPF);
    EXPECT_EQ(b->pose, TVektor(12, 14, 0.3f));
    EXPECT_EQ(b->NimmSchaden(spieler, b->GetPosition(), 10.0f, TVektor(-1, 0, 0), Schaden_Schuss, false),
              SchadenReaktion_Stein);
    // A late script call must not bring the dying boss back into a phase.
    b->SetAggressiv(1);
    EXPECT_EQ(b->zustand, BossFinalObjekt::TODESKAMPF);
    EXPECT_EQ(Punkte(0), 5000u);
    EXPECT_EQ(tode.size(), 1u);
    // Frames at t = 0 and at multiples of pi/5 s, where the angle formula divides by zero.
    for (float t : {0.0f, 0.6283185f, 1.2566371f})
    {
        // The clock is set directly and Bewege called by hand, because stepping frame by frame
        // would hardly ever land on these exact times.
        w.welt.zeit.jetzt = b->angriffsStart + TZeit::AusSekunden(t);
        b->Bewege(TZeit::AusSekunden(1.0f / 60.0f), w.ansicht);
        EXPECT_TRUE(std::isfinite(b->GetWinkel())) << t;
        // The writhing may grow by 0.02 units per second around the anchor: at 1.2566371 s that is
        // about 0.025.
        EXPECT_LE(Kreatur::Laenge(b->GetPosition() - TVektor(12, 14, 0)), 0.02f * t + 1e-4f);
    }
    EXPECT_EQ(Alle<BossFinalObjekt>().size(), 1u);
}

TEST_F(BossFinalTest, ItsBodyShowsByPresenceInEachPassAndTheArmRecoilsOnlyWhileFiring)
{
    Quarn_Bild bild(64, 16, PXFMT_A8R8G8B8, 1);
    // The three passes for colour, normals and relief draw from an atlas each, so the image is
    // entered in all three under the same number 30.
    for (Quarn_ZeichenAtlas* a :
         {grafik.grafik->farbAtlas.get(), grafik.grafik->normalAtlas.get(), grafik.grafik->reliefAtlas.get()})
        a->AddGrafik(30, bild, 0, 0, 16, 16);
    AnimSequenz& s = grafik.grafik->sequenzen["boss_final_stehen"];
    s.Leere();
    s.AddFrame(30, TZeit::AusSekunden(1.0f));
    BossFinalObjekt* b = Boss(TVektor(5, 5, 0));
    b->koerper.SetAnim(&s, AnimZustand::SCHLEIFE);
    // Draws the boss once with the given presence and returns the alpha of each sprite this added.
    // An empty result means that the pass drew nothing.
    auto Alphas = [&](int art, float praesenz) {
        b->praesenz = praesenz;
        ZeichenDurchgang d(1.0f, art, TVektor(0, 0, 0));
        d.linksOben = TVektor(0, 0, 0);
        d.rechtsUnten = TVektor(10, 10, 0);
        // The effect pass has no atlas of its own in the table and puts its sprites into the one
        // for normals.
        Quarn_ZeichenAtlas* atlas = art == ZeichenDurchgang::EFFEKT ? grafik.grafik->normalAtlas.get()
                                                                    : grafik.grafik->atlasNachDurchgang[size_t(art)];
        // The lists are not cleared between draws, so only what lies behind the old end belongs to
        // this call.
        const size_t vorher = atlas->liste.instanzen.size();
        b->Zeichne(d);
        std::vector<float> a;
        for (size_t i = vorher; i < atlas->liste.instanzen.size(); ++i)
            a.push_back(atlas->liste.instanzen[i].a);
        return a;
    };
    using V = std::vector<float>;
    // Fully present, the body is drawn opaque in colour, normals and relief and leaves the effect
    // pass empty. Fully absent, it is the other way round. At 0.6 the colour pass already draws
    // nothing.
    EXPECT_EQ(Alphas(ZeichenDurchgang::FARBE, 1.0f), V{1.0f});
    EXPECT_EQ(Alphas(ZeichenDurchgang::NORMALE, 1.0f), V{1.0f});
    EXPECT_EQ(Alphas(ZeichenDurchgang::RELIEF, 1.0f), V{1.0f});
    EXPECT_EQ(Alphas(ZeichenDurchgang::EFFEKT, 1.0f), V{});
    EXPECT_EQ(Alphas(ZeichenDurchgang::FARBE, 0.0f), V{});
    EXPECT_EQ(Alphas(ZeichenDurchgang::EFFEKT, 0.0f), V{1.0f});
    EXPECT_EQ(Alphas(ZeichenDurchgang::FARBE, 0.6f), V{});
    // Half present, the normals are drawn as three faint copies, the first with an alpha of 0.333
    // x 0.6, about 0.2.
    const V halb = Alphas(ZeichenDurchgang::NORMALE, 0.5f);
    ASSERT_EQ(halb.size(), 3u);
    EXPECT_NEAR(halb[0], 0.333f * 0.6f, 1e-5f);

    // The arm: grown halfway, drawn at half alpha; in the turning fire it sits back right after a shot.
    Quarn_Bild armBild(64, 16, PXFMT_A8R8G8B8, 1);
    grafik.grafik->farbAtlas->AddGrafik(31, armBild, 0, 0, 8, 8);
    AnimSequenz& arm = grafik.grafik->sequenzen["boss_final_waffe"];
    arm.Leere();
    arm.AddFrame(31, TZeit::AusSekunden(1.0f));
    Spieler(TVektor(5, 9, 0));
    b->SetAggressiv(1);
    // The state is set by hand to skip the one second of phase2_anfdauer, and the arm is set to
    // fully out for the same reason.
    b->zustand = BossFinalObjekt::DREHFEUER;
    b->waffe.SetAnim(&arm, AnimZustand::SCHLEIFE);
    b->waffenAuszug = 1.0f;
    // The next shot is a full schussAbstand of 0.5 s away, so the last one has just been fired and
    // the recoil is at its greatest.
    b->schuss = w.welt.zeit.jetzt + TZeit::AusSekunden(0.5f);
    // A reference to the list itself stays valid when the list grows; the last element is fetched
    // anew after each draw.
    auto& liste = grafik.grafik->farbAtlas->liste.instanzen;
    b->praesenz = 1.0f;
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    d.linksOben = TVektor(0, 0, 0);
    d.rechtsUnten = TVektor(10, 10, 0);
    const size_t vorher = liste.size();
    b->Zeichne(d);
    // One sprite for the body and one for the arm, the arm last, so back() is the arm.
    ASSERT_EQ(liste.size(), vorher + 2);
    // Angle 0: the arm at (5.5, 6) pulled back the full 0.4.
    EXPECT_NEAR(liste.back().zielX, 5.1f * 64, 0.5f);
    EXPECT_NEAR(liste.back().zielY, 6.0f * 64, 0.5f);
    // Outside the turning fire the same shot time causes no recoil: the arm is back at 5.5 x 64 =
    // 352 instead of 5.1 x 64 = 326.4.
    b->zustand = BossFinalObjekt::ARM_DRAUSSEN;
    b->Zeichne(d);
    EXPECT_NEAR(liste.back().zielX, 5.5f * 64, 0.5f);
}

TEST_F(BossFinalTest, ItsRecordRoundTripsReadsTheOldVersionAndRefusesHostileOnes)
{
    BossFinalObjekt* b = Boss();
    Spieler(TVektor(20, 30, 0));
    b->SetAggressiv(0);
    // Recorded in the middle of the arm's growth, so state and times differ from those of a new
    // object and a lost field shows up.
    Lauf(0.15f);
    b->pose = TVektor(3, 4, 0);
    b->lichtMenge = 0.25f;
    for (bool mitZustand : {false, true})
        PruefeRundreise<BossFinalObjekt>(
            *b, mitZustand, [&] { return new BossFinalObjekt(&w.welt); },
            [&](const BossFinalObjekt& g) {
                if (mitZustand)
                {
                    EXPECT_EQ(g.zustand, BossFinalObjekt::ARM_WAECHST);
                    EXPECT_EQ(g.pose, b->pose);
                    EXPECT_EQ(g.waffe.sequenz, b->waffe.sequenz);
                }
            });
    // Version 256: no arm extension, shot time, turn, presence, pose, light or arm animation.
    const Bytes mons = [&] {
        TSpeicher t;
        // The qualified call bypasses the virtual one and writes only the base class's part, which
        // the hand-built record needs as its beginning.
        b->MonsterObjekt::Speichere(t, true);
        return recordtest::Von(t);
    }();
    TSpeicher anzu;
    b->koerper.Speichere(anzu);
    recordtest::Bauer alt;
    // Word 3 is the state PHASE2_START. Four times of 1 to 4 seconds, a number and the body's
    // animation follow; the order must be the one Lade reads.
    alt.Daten(mons).Wort(3).Zeit(uint64_t(gZeitFrequenz), 1).Zeit(uint64_t(gZeitFrequenz), 2);
    alt.Zeit(uint64_t(gZeitFrequenz), 3).Zeit(uint64_t(gZeitFrequenz), 4).Zahl(-1).Daten(recordtest::Von(anzu));
    auto* g = new BossFinalObjekt(&w.welt);
    // The old record carries no presence, so this value must survive loading; a reader that took
    // later fields from it would overwrite it.
    g->praesenz = 0.25f;
    TSpeicher s = recordtest::Speicher(recordtest::Segment("BSFN", 256, alt.b));
    g->Lade(s, true);
    EXPECT_EQ(g->zustand, BossFinalObjekt::PHASE2_START);
    EXPECT_EQ(g->praesenz, 0.25f);
    EXPECT_EQ(g->waffe.sequenz, nullptr);
    recordtest::PruefeFeindlicheObjekte(Record(*b, true), true, "",
                                        [](Welt& welt) { return new BossFinalObjekt(&welt); });
}

TEST_F(BossFinalTest, AFightThroughEveryPhaseEndsInTheThroes)
{
    BossFinalObjekt* b = Boss(TVektor(5, 20, 0));
    TestKreatur* spieler = Spieler(TVektor(20, 35, 0));
    BeamFeld(TVektor(15, 10, 0), TVektor(30, 30, 0));
    std::vector<uint32_t> gesehen{b->zustand};
    // At most 200 seconds. The script calls come at 1, 4 and 8 seconds, each late enough for the
    // one-second start of the phase before it to be over.
    for (int i = 0; i < 60 * 200 && b->zustand != BossFinalObjekt::TODESKAMPF; ++i)
    {
        if (i == 60)
            b->SetAggressiv(0);
        if (i == 60 * 4)
            b->SetAggressiv(1);
        if (i == 60 * 8)
            b->SetAggressiv(2);
        // Hits fall only while the shape has a radius, as real shots could only then meet it. At
        // 10 points each, 30 hits use up the 300 health of phase three.
        if (i > 60 * 10 && i % 20 == 0 && b->form.GetRadius() > 0.0f)
            b->NimmSchaden(spieler, b->GetPosition(), 10.0f, TVektor(0, 1, 0), Schaden_Schuss, true);
        Lauf(1.0f / 60.0f);
        if (b->zustand != gesehen.back())
            gesehen.push_back(b->zustand);
    }
    ASSERT_EQ(gesehen.back(), BossFinalObjekt::TODESKAMPF) << ::testing::PrintToString(gesehen);
    // The first six states are fixed by the three script calls. Beaming follows as the seventh;
    // the attacks after it are random and not compared.
    const std::vector<uint32_t> anfang(gesehen.begin(), gesehen.begin() + 6);
    EXPECT_EQ(anfang, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5})) << ::testing::PrintToString(gesehen);
    EXPECT_EQ(gesehen[6], BossFinalObjekt::BEAMEN) << ::testing::PrintToString(gesehen);
    int bossTode = 0;
    // Mines may die in the fight as well, so only deaths of the boss are counted.
    for (const kreaturentest::Tod& t : tode)
        bossTode += t.opfer == b;
    EXPECT_EQ(bossTode, 1);
}
}

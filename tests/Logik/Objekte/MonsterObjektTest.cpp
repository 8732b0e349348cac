// MonsterObjektTest.cpp -- the creature base: construction, damage and death, turning, movement probes against
// walls, creatures and the map border, ground effects, difficulty, editor entries and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KreaturTestWelt.h"
#include "LogMitschnitt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace kreaturtest;

namespace
{
// A world alone is enough to build a creature: no definition, no map and no position are given, so
// every value checked here comes from the constructor.
TEST(MonsterObjekt, ANewCreatureHasTheDefaults)
{
    Welt welt;
    MonsterObjekt m(&welt);
    EXPECT_EQ(m.Gesundheit, 100.0f);
    EXPECT_EQ(m.MaxGesundheit, 100.0f);
    EXPECT_EQ(m.team, 1u);
    // 147 is 0x93, so bits 0, 1, 4 and 7 are set and the rest are clear.
    EXPECT_EQ(m.GetFlags(), 147u);
    EXPECT_TRUE(m.AufFeindsuche);
    EXPECT_EQ(m.GetKollisionsRadius(), 0.0f);
    // The behaviour hooks belong to the creature classes; fear only adds up here.
    m.SetAggressiv(3);
    EXPECT_FALSE(m.IstAggressiv());
    EXPECT_TRUE(m.StoesstAn(TVektor(1, 1, 0)));
    // Fear is summed per component, height included: (1, 0, 2) + (0, -1, 1) = (1, -1, 3). Nothing
    // normalises or limits it.
    m.AddFurcht(TVektor(1, 0, 2));
    m.AddFurcht(TVektor(0, -1, 1));
    EXPECT_EQ(m.Furcht, TVektor(1, -1, 3));
    // Flags handed to the constructor replace the default set; they are not added to it.
    EXPECT_EQ(MonsterObjekt(&welt, Objekt_KollidiertMitWesen).GetFlags(), uint32_t(Objekt_KollidiertMitWesen));
}

// The reaction depends on the health before the hit. 20 - 30 gives -10, which is not clamped to
// zero, and this killing hit still bleeds. The second hit finds health at or below zero, answers
// like stone and subtracts nothing, otherwise -40 would show.
TEST(MonsterObjekt, DamageLowersHealthAndADeadCreatureIgnoresMore)
{
    Welt welt;
    MonsterObjekt m(&welt);
    m.Gesundheit = 20.0f;
    EXPECT_EQ(m.NimmSchaden(nullptr, TVektor(0, 0, 0), 30.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Blut);
    EXPECT_EQ(m.Gesundheit, -10.0f);
    EXPECT_EQ(m.NimmSchaden(nullptr, TVektor(0, 0, 0), 30.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    EXPECT_EQ(m.Gesundheit, -10.0f);
}

TEST(MonsterObjekt, DeathIsAnnouncedOnceWithItsFilm)
{
    // The recorder has to exist before MeldeTod runs, because the missing film is reported during
    // that call.
    LogMitschnitt log;
    Welt welt;
    MonsterObjekt m(&welt);
    BasisObjekt taeter(&welt);
    std::vector<std::pair<MonsterObjekt*, BasisObjekt*>> tode;
    // The handler keeps both arguments of every signal, so a second announcement would show up as
    // a second pair.
    welt.signale.MonsterGestorben.connect([&](MonsterObjekt* o, BasisObjekt* t) { tode.push_back({o, t}); });
    m.SterbeFilm = "abgang";
    // Calling twice is the point: the first call sends the signal and asks for the film, the
    // second must do neither.
    m.MeldeTod(&taeter);
    m.MeldeTod(&taeter);
    ASSERT_EQ(tode.size(), 1u);
    EXPECT_EQ(tode[0].first, &m);
    EXPECT_EQ(tode[0].second, &taeter);
    // The level has no film of that name: asked for once, reported once.
    EXPECT_EQ(std::count(log.zeilen.begin(), log.zeilen.end(),
                         "!Welt::StarteFilm( \"abgang\"): kein Film diesen Namens gefunden."),
              1);
}

// DreheZu returns the signed difference to the target as it was before turning, not the angle
// actually turned. The angle itself moves by at most tempo times seconds.
TEST(MonsterObjekt, TurnsTheShortWayByAtMostItsStep)
{
    struct Fall
    {
        // First row: -3 - 3 = -6, and adding 2 pi gives 0.2831853, so the short way is upward and
        // one step of 1 * 0.1 ends at 3.1. Third row: the step of 4 * 0.5 = 2 is longer than the
        // distance of 1, so the turn ends exactly at -1.
        float von, ziel, tempo, sekunden, differenz, danach;
    } const faelle[] = {
        {3.0f, -3.0f, 1.0f, 0.1f, 0.2831853f, 3.1f}, // across +-pi
        {0.0f, 1.0f, 1.0f, 0.5f, 1.0f, 0.5f},
        {0.0f, -1.0f, 4.0f, 0.5f, -1.0f, -1.0f}, // the step would overshoot: it stops at the target
        {1.0f, 1.0f, 5.0f, 1.0f, 0.0f, 1.0f},
    };
    for (const Fall& f : faelle)
    {
        // Turning needs no world, hence the null pointer.
        MonsterObjekt m(nullptr);
        m.SetWinkel(f.von);
        EXPECT_NEAR(m.DreheZu(f.ziel, f.tempo, f.sekunden), f.differenz, 1e-5f) << f.von << " -> " << f.ziel;
        EXPECT_NEAR(m.GetWinkel(), f.danach, 1e-5f) << f.von << " -> " << f.ziel;
    }
}

// Radius 0.5 probes: straight into a wall the velocity keeps 10 % outward, along it the speed stays, a
// creature in the way blocks like a wall unless it hangs on the mover, the map border clamps.
TEST(MonsterBewegung, ProbesAgainstWallsCreaturesAndTheBorder)
{
    // Speeds are tiles per second and the step lasts 0.1 s. At x = 4.6 the front probe stands at
    // 5.1, inside the wall that begins at 5, so 2 becomes -0.2. At the border, x = 0.3 puts a
    // probe at -0.2 and the speed turns to 0.2 inward. From 0.6 the probe is still on the map at
    // 0.1, but the step of 0.2 would carry it to -0.1, so the speed only drops to 0.
    struct Fall
    {
        const char* name;
        TVektor position, tempo;
        // kindNachbar is only valid together with nachbar, since the neighbour must exist before
        // it can be given a father. ohneKarte goes straight into the last argument of
        // BewegeMitKollision and switches off the border test.
        bool wand, nachbar, kindNachbar, ohneKarte;
        // The velocity expected after the call; the position is not checked.
        TVektor danach;
    } const faelle[] = {
        {"into the wall", {4.6f, 5.5f, 0}, {2, 0, 0}, true, false, false, false, {-0.2f, 0, 0}},
        {"along the wall", {4.6f, 5.5f, 0}, {0, 2, 0}, true, false, false, false, {0, 2, 0}},
        {"away from the wall", {4.6f, 5.5f, 0}, {-2, 0, 0}, true, false, false, false, {-2, 0, 0}},
        {"into a creature", {4.6f, 5.5f, 0}, {2, 0, 0}, false, true, false, false, {-0.2f, 0, 0}},
        {"into its own child", {4.6f, 5.5f, 0}, {2, 0, 0}, false, true, true, false, {2, 0, 0}},
        {"open ground", {4.6f, 5.5f, 0}, {2, 1, 0}, false, false, false, false, {2, 1, 0}},
        {"probes beyond the border", {0.3f, 5.0f, 0}, {-2, 0, 0}, false, false, false, false, {0.2f, 0, 0}},
        {"step beyond the border", {0.6f, 5.0f, 0}, {-2, 0, 0}, false, false, false, false, {0, 0, 0}},
        {"lower right border", {9.45f, 9.45f, 0}, {1, 1, 0}, false, false, false, false, {0, 0, 0}},
        {"border ignored", {0.6f, 5.0f, 0}, {-2, 0, 0}, false, false, false, true, {-2, 0, 0}},
        {"too slow to test", {4.6f, 5.5f, 0}, {1e-6f, 0, 0}, true, false, false, false, {1e-6f, 0, 0}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // A fresh world for each row keeps the wall or neighbour of one case out of the next.
        TestWelt w;
        if (f.wand)
            w.Wand(5, 0, 1, 10);
        TestKreatur mover(&w.welt, f.position);
        // The neighbour stands 0.7 ahead of the mover, so the mover's front probe at 5.1 ends only
        // 0.2 from its centre.
        TestKreatur* nachbar = f.nachbar ? new TestKreatur(&w.welt, TVektor(5.3f, 5.5f, 0)) : nullptr;
        // Hanging the neighbour on the mover takes it out of the obstacles; otherwise a creature
        // would be stopped by what it carries.
        if (f.kindNachbar)
            nachbar->SetVater(&mover);
        mover.Tempo = f.tempo;
        // With false as second argument the contact hook is not consulted, which is why the list
        // of contacts must stay empty below.
        mover.BewegeMitKollision(TZeit::AusSekunden(0.1f), false, f.ohneKarte);
        EXPECT_NEAR(mover.Tempo.x, f.danach.x, 1e-5f);
        EXPECT_NEAR(mover.Tempo.y, f.danach.y, 1e-5f);
        EXPECT_TRUE(mover.anstoesse.empty());
        // The neighbour goes while its father and the world still live; deleting the null pointer
        // of the other cases does nothing.
        delete nachbar;
    }
}

TEST(MonsterBewegung, AContactRefusedByTheHookLetsTheCreaturePassButNotTheBorder)
{
    TestWelt w;
    w.Wand(5, 0, 1, 10);
    TestKreatur mover(&w.welt, TVektor(4.6f, 5.5f, 0));
    // From now on the hook answers false to every contact, which means "do not block".
    mover.anstossen = false;
    mover.Tempo = TVektor(2, 0, 0);
    // The second argument is true here, so each blocked probe is put to the hook before it may
    // deflect the creature.
    mover.BewegeMitKollision(TZeit::AusSekunden(0.1f), true, false);
    EXPECT_EQ(mover.Tempo, TVektor(2, 0, 0));
    // The hook hears the three probes that reach into the wall, at their world positions.
    ASSERT_EQ(mover.anstoesse.size(), 3u);
    for (const TVektor& p : mover.anstoesse)
        EXPECT_GE(p.x, 5.0f);

    // The recorder keeps adding up, so it is emptied to let the last check speak for the border
    // move alone.
    mover.anstoesse.clear();
    mover.SetPosition(TVektor(0.3f, 5.0f, 0));
    mover.Tempo = TVektor(-2, 0, 0);
    mover.BewegeMitKollision(TZeit::AusSekunden(0.1f), true, false);
    // The same value as in the table above, although the hook still refuses contacts: the border
    // is not open to its answer.
    EXPECT_NEAR(mover.Tempo.x, 0.2f, 1e-5f);
    EXPECT_TRUE(mover.anstoesse.empty()); // probes off the map are not asked
}

TEST(MonsterBewegung, WithoutAWorldNothingDeflects)
{
    // The position is negative on purpose: with a world it would be off the map and be clamped.
    TestKreatur mover(nullptr, TVektor(-5, -5, 0));
    mover.Tempo = TVektor(3, 0, 0);
    mover.BewegeMitKollision(TZeit::AusSekunden(0.1f), false, false);
    EXPECT_EQ(mover.Tempo, TVektor(3, 0, 0));
}

// The ground takes 10 health per second, shared out over five probes. Each frame of 0.1 s
// therefore makes five hits of 0.2, and ten frames make 50 hits and 10 health.
TEST(MonsterBoden, StandingOnPoisonForASecondCostsItsDamage)
{
    TestWelt w;
    w.Fuelle(0, 0, 10, 10, 0, GIFT);
    TestKreatur m(&w.welt, TVektor(5, 5, 0));
    for (int i = 0; i < 10; ++i)
    {
        // The clock has to advance before the effects run: WirkeTileEffekte gets no time of its
        // own and takes the length of the frame from the world.
        w.Schritt(0.1f);
        m.WirkeTileEffekte(false);
    }
    EXPECT_NEAR(m.Gesundheit, 90.0f, 1e-3f);
    ASSERT_EQ(m.schaeden.size(), 50u); // five probes every frame
    for (const auto& s : m.schaeden)
    {
        // Ground damage has no culprit and asks for no blood, unlike a shot.
        EXPECT_EQ(s.taeter, nullptr);
        EXPECT_EQ(s.art, unsigned(Schaden_Gift));
        EXPECT_FALSE(s.mitBluten);
    }
    // The second probe lies 0.35 to the left of the centre, so the probes for the ground sit
    // closer in than the 0.5 used for movement.
    EXPECT_EQ(m.schaeden[1].wo, TVektor(4.65f, 5, 0));

    // Half the probes on poison: half the damage. A dead creature feels the ground no more.
    TestWelt halb;
    // Poison covers x from 5 to 10. With the creature at x = 5 only the left probe at 4.65 misses
    // it, so four hits of 10 * 1 s / 5 = 2 remain and the health ends at 92.
    halb.Fuelle(5, 0, 5, 10, 0, GIFT);
    TestKreatur amRand(&halb.welt, TVektor(5.0f, 5, 0));
    halb.Schritt(1.0f);
    amRand.WirkeTileEffekte(false);
    EXPECT_NEAR(amRand.Gesundheit, 100.0f - 4 * 2.0f, 1e-4f);
    // Exactly zero already counts as dead.
    amRand.Gesundheit = 0.0f;
    amRand.schaeden.clear();
    amRand.WirkeTileEffekte(false);
    EXPECT_TRUE(amRand.schaeden.empty());
}

// The way is computed from Tempo and the frame time; the creature itself never moves in this test.
// A return of SchrittWeg to zero is the sign that a step was sounded.
TEST(MonsterBoden, StepSoundsFollowTheWalkedDistance)
{
    TestWelt w;
    w.Fuelle(0, 0, 10, 10, 0, SCHRITT);
    TestKreatur m(&w.welt, TVektor(5, 5, 0));
    m.Tempo = TVektor(1, 0, 0);
    std::vector<int> schritte;
    for (int i = 1; i <= 24; ++i)
    {
        w.Schritt(0.1f);
        m.WirkeTileEffekte(true);
        // After seven frames the way is 0.7, still short of the limit; the eighth brings 0.8 and
        // resets it. The count starts again from zero, not from the surplus of 0.05, so the rhythm
        // stays at eight frames.
        if (m.SchrittWeg == 0.0f)
            schritte.push_back(i);
    }
    // More than 0.75 tiles at one tile per second: every eighth frame.
    EXPECT_EQ(schritte, (std::vector<int>{8, 16, 24}));
    // Without step sounds the distance just grows.
    w.Schritt(1.0f);
    // Frame 24 left the way at zero, so one second at speed 1 gives 1.0. That is past the 0.75
    // limit and still not reset.
    m.WirkeTileEffekte(false);
    EXPECT_NEAR(m.SchrittWeg, 1.0f, 1e-5f);
}

TEST(MonsterBoden, TheGroundScriptRunsOnEntryAndThenAsItAsks)
{
    // The script calls Zaehle, whose calls are counted in the static zaehler. The tests expect the
    // count to start at zero with their own TestSkripte object.
    TestSkripte skripte;
    LogMitschnitt log;
    TestWelt w;
    // The return value is the pause in seconds until the next run.
    w.tiles.tv->boeden[B_SKRIPT].skript = "Zaehle();\nreturn 0.5;\n";
    w.tiles.tv->KompiliereSkripte();
    // Without a compiled function the ground would simply do nothing and the counts below would
    // fail for the wrong reason, so the test stops here.
    ASSERT_NE(w.tiles.tv->boeden[B_SKRIPT].bodenBeitritt, nullptr);
    // Only the half from x = 5 on is scripted, which leaves x = 2 as plain ground for the second
    // part.
    w.Fuelle(5, 0, 5, 10, 0, SKRIPT);
    TestKreatur m(&w.welt, TVektor(6, 5, 0));
    for (int i = 0; i < 12; ++i) // 0.1 .. 1.2 s: at once, then at 0.6 and 1.1
    {
        w.Schritt(0.1f);
        m.WirkeTileEffekte(false);
    }
    EXPECT_EQ(TestSkripte::zaehler, 3);
    // Off the scripted ground the timer is cleared, so stepping back on runs the script at once.
    m.SetPosition(TVektor(2, 5, 0));
    w.Schritt(0.1f);
    m.WirkeTileEffekte(false);
    EXPECT_EQ(m.BodenSkriptZeit, TZeit());
    m.SetPosition(TVektor(6, 5, 0));
    w.Schritt(0.1f);
    m.WirkeTileEffekte(false);
    // This run falls at 1.4 s. The run at 1.1 s had asked for a pause until 1.6 s, so a fourth
    // count is possible only because leaving the ground cleared the timer.
    EXPECT_EQ(TestSkripte::zaehler, 4);
    EXPECT_FALSE(log.Enthaelt("gescheitert"));
}

TEST(MonsterBoden, AFailingGroundScriptIsLoggedAndRestsForAMillionSeconds)
{
    TestSkripte skripte;
    TestWelt w;
    // The division by zero goes through a variable, so the script compiles and fails only when it
    // runs. Zaehle comes first and therefore counts the failed run as well.
    w.tiles.tv->boeden[B_SKRIPT].skript = "Zaehle();\nint n = 0;\nreturn float(1 / n);\n";
    w.tiles.tv->KompiliereSkripte();
    w.Fuelle(0, 0, 10, 10, 0, SKRIPT);
    TestKreatur m(&w.welt, TVektor(6, 5, 0));
    LogMitschnitt log;
    w.Schritt(0.1f);
    m.WirkeTileEffekte(false);
    EXPECT_TRUE(
        log.Enthaelt("Ausführung des Objekt-Skripts von Objekt " + std::to_string(m.GetId()) + " gescheitert."));
    // The multiplication is done in 64 bits, as a million seconds in clock ticks can exceed 32.
    // The long pause keeps a broken script from failing and logging again every frame.
    EXPECT_EQ(m.BodenSkriptZeit, w.welt.zeit.jetzt + TZeit(int64_t(1000000) * gZeitFrequenz));
    // A hundred seconds are far below the pause, so the count must still be 1.
    w.Schritt(100.0f);
    m.WirkeTileEffekte(false);
    EXPECT_EQ(TestSkripte::zaehler, 1);
}

// Activity takes the larger of the old and the new value: 10 and then 4 stay 10, not 14. One
// second of Bewege then lowers it to 2.
TEST(MonsterObjekt, ActivityRisesWithActionAndDecaysWithTime)
{
    TestWelt w;
    MonsterObjekt m(&w.welt);
    m.MachAktivitaet(10.0f);
    m.MachAktivitaet(4.0f);
    EXPECT_EQ(m.GetAktivitaet(), 10.0f);
    // Schritt advances the world's clock and hands back the time that Bewege needs, so both see
    // the same frame.
    EXPECT_TRUE(m.Bewege(w.Schritt(1.0f), w.ansicht));
    EXPECT_NEAR(m.GetAktivitaet(), 2.0f, 1e-5f);
}

TEST(MonsterObjekt, ADifficultyChangeKeepsTheShareOfHealth)
{
    // The definition's "gesundheit" is the new maximum, and health is scaled by new over old
    // maximum: 50 of 100 becomes 75 of 150, and -10 becomes -15. A definition without that entry,
    // or none at all, keeps the old maximum.
    ObjektDef schwer;
    schwer.SetFloat("gesundheit", 150.0f);
    ObjektDef ohne;
    struct Fall
    {
        const ObjektDef* def;
        // The row with 2.4e-35 of 1e30 has a share of 2.4e-65, which a float rounds to zero.
        // Multiplying back would give 0 and kill the creature even though its maximum does not
        // change.
        float gesundheit, maximum, danach, maximumDanach;
    } const faelle[] = {
        {&schwer, 50.0f, 100.0f, 75.0f, 150.0f},
        {&ohne, 50.0f, 100.0f, 50.0f, 100.0f},
        {nullptr, 50.0f, 100.0f, 50.0f, 100.0f},
        {&schwer, 20.0f, 0.0f, 20.0f, 0.0f}, // no share without a maximum
        // A maximum no share can be taken of leaves the health as it is, never NaN.
        {&schwer, 20.0f, INFINITY, 20.0f, INFINITY},
        {&ohne, 20.0f, INFINITY, 20.0f, INFINITY},
        {&ohne, 20.0f, -INFINITY, 20.0f, -INFINITY},
        {&schwer, 20.0f, NAN, 20.0f, NAN},
        {&schwer, 20.0f, -5.0f, 20.0f, -5.0f},
        // A share too small for a float would kill a living creature: it keeps its health.
        {&ohne, 2.4e-35f, 1e30f, 2.4e-35f, 1e30f},
        // A dead creature stays dead.
        {&schwer, -10.0f, 100.0f, -15.0f, 150.0f},
    };
    // NaN is unequal to itself, so a plain comparison would reject the row whose maximum has to
    // stay NaN.
    const auto Gleich = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (const Fall& f : faelle)
    {
        MonsterObjekt m(nullptr);
        m.SetDef(f.def);
        m.Gesundheit = f.gesundheit;
        m.MaxGesundheit = f.maximum;
        m.SchwierigkeitGeaendert("basis", "schwer");
        // The plain comparison is wanted for the health: a NaN result equals nothing and fails the
        // test.
        EXPECT_EQ(m.Gesundheit, f.danach) << f.gesundheit << " of " << f.maximum;
        EXPECT_TRUE(Gleich(m.MaxGesundheit, f.maximumDanach)) << f.maximum;
    }
}

TEST(MonsterObjekt, EditorEntriesFollowTheBaseAndApplyByName)
{
    MonsterObjekt m(nullptr);
    EigenschaftsListe liste;
    m.GetEigenschaften(liste);
    ASSERT_GE(liste.eintraege.size(), 4u);
    const size_t n = liste.eintraege.size();
    // The last five entries are the end of the base list and the four of the creature, so this one
    // proves that the base is listed first.
    EXPECT_EQ(liste.eintraege[n - 5]->name, "Neue Komponente");
    const char* namen[] = {"Team", "Max. Gesundheit", "Feindsuche", "Sterbefilm"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(liste.eintraege[n - 4 + i]->name, namen[i]);
    const auto* maximum = dynamic_cast<ObjektFloatEigenschaft*>(liste.Finde("Max. Gesundheit"));
    ASSERT_NE(maximum, nullptr);
    // Only the lower bound is active, at zero; there is no upper limit to the maximum.
    EXPECT_TRUE(maximum->hatMin);
    EXPECT_FALSE(maximum->hatMax);
    EXPECT_EQ(maximum->min, 0.0f);
    EXPECT_EQ(liste.Finde("Team")->beschreibung, "Team-Nummer. 0 ist der Spieler, 1 ist alles andere.");

    m.Gesundheit = 10.0f;
    // Changing the maximum also fills the health up to it, so the 10 set just before becomes 80.
    m.SetEigenschaft(ObjektFloatEigenschaft("Max. Gesundheit", &m, 80.0f));
    EXPECT_EQ(m.MaxGesundheit, 80.0f);
    EXPECT_EQ(m.Gesundheit, 80.0f);
    m.SetEigenschaft(ObjektIntEigenschaft("Team", &m, 4, false));
    m.SetEigenschaft(ObjektBoolEigenschaft("Feindsuche", &m, false));
    m.SetEigenschaft(ObjektStringEigenschaft("Sterbefilm", &m, "ende", false));
    EXPECT_EQ(m.team, 4u);
    EXPECT_FALSE(m.AufFeindsuche);
    EXPECT_EQ(m.SterbeFilm, "ende");
    // A known name of the wrong kind changes nothing.
    m.SetEigenschaft(ObjektIntEigenschaft("Max. Gesundheit", &m, 5, false));
    m.SetEigenschaft(ObjektFloatEigenschaft("Team", &m, 7.0f));
    EXPECT_EQ(m.MaxGesundheit, 80.0f);
    EXPECT_EQ(m.team, 4u);
}

TEST(MonsterObjekt, HitTestsTurnWithTheCreature)
{
    MonsterObjekt m(nullptr);
    // In its own frame the bar covers x from 0 to 1 and y from -0.1 to 0.1. Unturned at (3, 3) it
    // holds (3.8, 3), while (3, 3.8) lies 0.7 above it, out of reach of a circle of radius 0.2.
    m.form.AddRechteck(0.0f, -0.1f, 1.0f, 0.1f); // a bar along the creature's own x axis
    m.SetPosition(TVektor(3, 3, 0));
    EXPECT_TRUE(m.TestePunkt(TVektor(3.8f, 3.0f, 0)).IstKontakt());
    EXPECT_FALSE(m.TestePunkt(TVektor(3.0f, 3.8f, 0)).IstKontakt());
    EXPECT_FALSE(m.TesteKreis(TVektor(3.0f, 3.8f, 0), 0.2f).IstKontakt());
    // After a quarter turn the bar covers x from 2.9 to 3.1 and y from 3 to 4. The circle at x =
    // 3.3 is 0.2 away from it and touches with its radius of 0.25.
    m.SetWinkel(3.14159265f / 2);
    EXPECT_TRUE(m.TestePunkt(TVektor(3.0f, 3.8f, 0)).IstKontakt());
    EXPECT_TRUE(m.TesteKreis(TVektor(3.3f, 3.8f, 0), 0.25f).IstKontakt());
    // The second argument is the way of the line, not its end point: it runs from x = 2 to 4. It
    // meets the bar at 2.9, and 0.9 / 2 = 0.45 is the share of the way covered until then.
    const FormKontakt k = m.TesteStrecke(TVektor(2, 3.5f, 0), TVektor(2, 0, 0));
    EXPECT_NEAR(k.Anteil, 0.45f, 1e-5f);
}
}

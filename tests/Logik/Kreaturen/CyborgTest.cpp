// CyborgTest.cpp -- the cyborg's states: guarding, following, raising the gun, bursts of plasma aimed within 0.1 rad,
// grenades when a flank of the enemy is hidden, being dazzled, and its pain, blood and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Kern/Geometrie.h"
#include "Kern/Zufall.h"
#include "Kreaturen/CyborgObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Drives a cyborg through its states in the small world of Gehege and checks what it does in each
// one. SetUp writes a full definition first, and a test then places a cyborg and usually an enemy,
// runs frames of 1/60 s and reads the cyborg's public fields, the shots that exist and the
// recorded effects. Some tests let the whole chain of states play out, while others write state,
// timers and fear directly, so that a single frame decides the outcome. Tests may change
// definition values again after SetUp.
class CyborgTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        // Where a minimum and a maximum are equal, as for following, bursts and the pause after a
        // shot, the duration is fixed whatever is drawn. That is what lets the tests work with
        // time limits of a few seconds.
        ObjektDef& d = KreaturDef("cyborg", {"stehen", "gehen", "schussAnfang", "schussEnde", "granatAnfang",
                                             "granatEnde", "blendAnfang", "blendEnde"});
        d.SetFloat("gesundheit", 100.0f);
        d.SetFloat("laufKollRadius", 0.4f);
        d.SetFloat("kollRadius", 0.5f);
        d.SetZeit("scanMinAbstand", TZeit::AusSekunden(0.5f));
        d.SetZeit("scanMaxAbstand", TZeit::AusSekunden(1.0f));
        d.SetFloat("scanWinkel", 0.5f);
        d.SetFloat("scanRotTempo", 4.0f);
        d.SetVektor("augeStartPos", TVektor(16, 0, 0));
        d.SetFloat("augeReichweite", 6.0f);
        d.SetFloat("feindSuchRadius", 10.0f);
        d.SetZeit("folgeMinDauer", TZeit::AusSekunden(0.5f));
        d.SetZeit("folgeMaxDauer", TZeit::AusSekunden(0.5f));
        d.SetFloat("rotTempo", 6.0f);
        d.SetFloat("laufTempo", 3.0f);
        d.SetFloat("minZielDistanz", 3.0f);
        d.SetZeit("pauseNachAnlegen", TZeit::AusSekunden(0.2f));
        d.SetZeit("schussMinDauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("schussMaxDauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("schussAbstand", TZeit::AusSekunden(0.25f));
        d.SetVektor("schussOffset", TVektor(32, 0, 0));
        d.SetFloat("schussTempo", 10.0f);
        d.SetZeit("minPauseNachSchuss", TZeit::AusSekunden(0.5f));
        d.SetZeit("maxPauseNachSchuss", TZeit::AusSekunden(0.5f));
        d.SetZeit("granatDauer", TZeit::AusSekunden(1.0f));
        d.SetZeit("granatAbstand", TZeit::AusSekunden(0.4f));
        d.SetVektor("granatOffset", TVektor(16, 8, 0));
        // At the shot tempo of 10 a plasma shot covers only about half a unit in 0.05 s, so tests
        // in which plasma has to arrive or be looked at raise this to 5 s. Grenades fly for 10 s,
        // longer than the test that counts them runs.
        Def("plasmaSchuss").SetZeit("reichweite", TZeit::AusSekunden(0.05f));
        Def("cyborgGranate").SetZeit("flugDauer", TZeit::AusSekunden(10.0f));
    }
    CyborgObjekt* Cyborg(const TVektor& p)
    {
        auto* c = new CyborgObjekt(&w.welt);
        c->SetPosition(p);
        return c;
    }
    // The huge health keeps the enemy alive under fire, so the cyborg does not lose its target in
    // the middle of a test.
    TestKreatur* Opfer(const TVektor& p)
    {
        TestKreatur* k = Schuetze(p);
        k->Gesundheit = k->MaxGesundheit = 100000.0f;
        return k;
    }
    // Runs for the seconds and records every state the cyborg passes through, in order.
    std::vector<uint32_t> Zustaende(CyborgObjekt* c, float sekunden)
    {
        // The list starts with the current state and grows only on a change. A state entered and
        // left within one frame is not seen, and 3.5 s give 210 samples.
        std::vector<uint32_t> folge{c->zustand};
        for (int i = 0; i < int(sekunden * 60.0f); ++i)
        {
            Lauf(1.0f / 60.0f);
            if (c->zustand != folge.back())
                folge.push_back(c->zustand);
        }
        return folge;
    }
};

TEST_F(CyborgTest, ItFindsFollowsRaisesItsGunAndFiresBurstsAimedWithinATenthOfARadian)
{
    Def("plasmaSchuss").SetZeit("reichweite", TZeit::AusSekunden(5.0f));
    Def("plasmaSchuss").SetFloat("schaden", 1.0f);
    CyborgObjekt* c = Cyborg(TVektor(10, 10, 0));
    TestKreatur* opfer = Opfer(TVektor(16, 11, 0));
    EXPECT_EQ(c->GetFlags(), uint32_t(Objekt_IstLebendig | Objekt_KollidiertMitSchuss | Objekt_KannBrennen));
    EXPECT_EQ(c->form.GetRadius(), 0.5f);
    EXPECT_EQ(c->LaufKollRadius, 0.4f);
    const std::vector<uint32_t> folge = Zustaende(c, 3.5f);
    // Without this stop, begin() + 4 would reach past the end of a shorter list. Only the first
    // four states are compared, because what follows a burst depends on a draw.
    ASSERT_GE(folge.size(), 4u);
    EXPECT_EQ(std::vector<uint32_t>(folge.begin(), folge.begin() + 4),
              (std::vector<uint32_t>{CyborgObjekt::WACHE, CyborgObjekt::FOLGEN, CyborgObjekt::ANLEGEN,
                                     CyborgObjekt::FEUERN}));
    EXPECT_EQ(c->feind.GetId(), opfer->GetId());
    EXPECT_EQ(c->zuletztGesehen, opfer->GetPosition());
    // The eye settled on the enemy: its beam ends on it.
    EXPECT_NEAR((c->augePosition + c->augeStrahl - opfer->GetPosition()).Laenge(), 0.0f, 0.7f);
    // Its plasma reached the enemy.
    EXPECT_FALSE(opfer->schaeden.empty());
}

TEST_F(CyborgTest, EachPlasmaShotIsAimedAtTheLastSeenPlaceButNeverMoreThanATenthOff)
{
    CyborgObjekt* c = Cyborg(TVektor(10, 10, 0));
    c->SetWinkel(0.0f);
    // The last seen place lies at a right angle to the view, about 1.57 rad off. With a turning
    // speed of 0 the cyborg cannot close that gap, so the shot has to show the limit of 0.1 rad.
    c->zuletztGesehen = TVektor(10, 16, 0);
    c->zustand = CyborgObjekt::FEUERN;
    // The burst lasts another 5 s and the next scan is just as far away, so neither ends the
    // firing during the one frame. The default time makes a shot due at once, and the spacing of
    // 0.25 s leaves room for just one.
    c->zustandsZeit = w.welt.zeit.jetzt + TZeit::AusSekunden(5.0f);
    c->schussZeit = TZeit();
    c->scanZeit = w.welt.zeit.jetzt + TZeit::AusSekunden(5.0f);
    Def("cyborg").SetFloat("rotTempo", 0.0f);
    Def("plasmaSchuss").SetZeit("reichweite", TZeit::AusSekunden(5.0f));
    Lauf(1.0f / 60.0f);
    ASSERT_EQ(Alle<PlasmaSchussObjekt>().size(), 1u);
    const TVektor v = Alle<PlasmaSchussObjekt>()[0]->tempo;
    EXPECT_NEAR(std::atan2(v.y, v.x), 0.1f, 1e-4f);
    EXPECT_NEAR(v.Laenge(), 10.0f, 1e-3f);
    EXPECT_EQ(Alle<PlasmaSchussObjekt>()[0]->team, 1);
}

TEST_F(CyborgTest, ABurstEndsInAnotherWhenADrawIsBelowFourTenths)
{
    for (const bool nochmal : {true, false})
    {
        CyborgObjekt* c = Cyborg(TVektor(10, 10, 0));
        TestKreatur* opfer = Opfer(TVektor(14, 10, 0));
        c->SetAggressiv(unsigned(opfer->GetId()));
        // This has to come after SetAggressiv, which itself puts the cyborg into JAGEN.
        c->zustand = CyborgObjekt::FEUERN;
        // The burst is over as of now, while shot and scan are put off for 5 s, so the next frame
        // has only the decision to make.
        c->zustandsZeit = w.welt.zeit.jetzt;
        c->schussZeit = w.welt.zeit.jetzt + TZeit::AusSekunden(5.0f);
        c->scanZeit = w.welt.zeit.jetzt + TZeit::AusSekunden(5.0f);
        // The burst's decision is the frame's first draw: 41 / 32767 after state 1, then 18467 / 32767.
        SetzeZufallsZustand(1);
        if (!nochmal)
            Zufall();
        Lauf(1.0f / 60.0f);
        EXPECT_EQ(c->zustand, nochmal ? uint32_t(CyborgObjekt::ANLEGEN) : uint32_t(CyborgObjekt::ABSETZEN));
        if (nochmal)
            EXPECT_EQ(c->anim.sequenz, Seq("cyborg", "stehen"));
        else
            EXPECT_EQ(c->anim.sequenz, Seq("cyborg", "schussEnde"));
        // Both go before the next round, which puts a new pair in the same places.
        delete c;
        delete opfer;
    }
}

TEST_F(CyborgTest, AnEnemyWithAHiddenFlankGetsGrenadesInsteadOfPlasma)
{
    // The centre line at y 11.9 is free; the flank line 0.3 higher runs through the wall of row 12.
    w.Wand(13, 12, 1, 1);
    // The line of sight runs from x 10.5 to 16.5 and so crosses the wall's column 13. At y 11.9 it
    // passes through row 11, but at 12.2 it meets the wall.
    CyborgObjekt* c = Cyborg(TVektor(10.5f, 11.9f, 0));
    TestKreatur* opfer = Opfer(TVektor(16.5f, 11.9f, 0));
    const std::vector<uint32_t> folge = Zustaende(c, 4.0f);
    ASSERT_GE(folge.size(), 5u);
    EXPECT_EQ(std::vector<uint32_t>(folge.begin(), folge.begin() + 5),
              (std::vector<uint32_t>{CyborgObjekt::WACHE, CyborgObjekt::FOLGEN, CyborgObjekt::GRANATE_HEBEN,
                                     CyborgObjekt::WERFEN, CyborgObjekt::GRANATE_SENKEN}));
    // One second of throwing, one grenade every 0.4 s, none of plasma.
    EXPECT_GE(Alle<GranatenwerferSchussObjekt>().size(), 2u);
    EXPECT_LE(Alle<GranatenwerferSchussObjekt>().size(), 3u);
    EXPECT_TRUE(opfer->schaeden.empty());
}

TEST_F(CyborgTest, FearDazzlesItItSwingsFiringBlindlyAndAScriptCanCallItBack)
{
    CyborgObjekt* c = Cyborg(TVektor(10, 10, 0));
    TestKreatur* opfer = Opfer(TVektor(16, 10, 0));
    c->SetAggressiv(unsigned(opfer->GetId()));
    EXPECT_EQ(c->zustand, CyborgObjekt::JAGEN);
    // The strength of the fear is in z; one frame is enough for it to break off the hunt.
    c->Furcht = TVektor(0, 0, 5.0f);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(c->zustand, CyborgObjekt::GEBLENDET_ANFANG);
    EXPECT_EQ(c->anim.sequenz, Seq("cyborg", "blendAnfang"));
    ASSERT_TRUE(LaufBis(1.0f, [&] { return c->zustand == CyborgObjekt::GEBLENDET; }));
    const float winkel = c->GetWinkel();
    // The longer life is set before the wait, so a shot fired blindly is still there when the
    // condition looks for it.
    Def("plasmaSchuss").SetZeit("reichweite", TZeit::AusSekunden(5.0f));
    ASSERT_TRUE(LaufBis(1.5f, [&] { return !Alle<PlasmaSchussObjekt>().empty(); }));
    EXPECT_NE(c->GetWinkel(), winkel);
    // A script's call ends the dazzle at once.
    c->SetAggressiv(unsigned(opfer->GetId()));
    EXPECT_EQ(c->zustand, CyborgObjekt::JAGEN);
    // Dazzled again by hand, with its time up and no fear left, it must go to recovering in the
    // next frame and from there back to following.
    c->zustand = CyborgObjekt::GEBLENDET;
    c->zustandsZeit = w.welt.zeit.jetzt;
    c->Furcht = TVektor(0, 0, 0);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(c->zustand, CyborgObjekt::ERHOLEN);
    ASSERT_TRUE(LaufBis(1.0f, [&] { return c->zustand == CyborgObjekt::FOLGEN; }));
}

TEST_F(CyborgTest, PainSoundsTwiceASecondBloodOnlyAfterANewPainAndDeathOnce)
{
    Schritt(10.0f);
    CyborgObjekt* c = Cyborg(TVektor(10, 10, 0));
    const int vorher = ton.Starts();
    // From behind: k = 2, six drops.
    c->NimmSchaden(nullptr, c->GetPosition(), 10.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(c->Gesundheit, 80.0f);
    EXPECT_EQ(ton.Starts(), vorher + 1);
    EXPECT_EQ(Effekte("schmBlut"), 6);
    // Only 0.3 s later the second hit brings neither another sound nor more blood; both counts
    // stay where they were.
    Schritt(0.3f);
    c->NimmSchaden(nullptr, c->GetPosition(), 10.0f, TVektor(-1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(ton.Starts(), vorher + 1);
    EXPECT_EQ(Effekte("schmBlut"), 6);
    // No push: a cyborg stands its ground.
    EXPECT_EQ(c->Tempo, TVektor(0, 0, 0));
    TestKreatur* schuetze = Schuetze(TVektor(2, 2, 0));
    schuetze->SetPunkteZielSpieler(0);
    c->NimmSchaden(schuetze, c->GetPosition(), 100.0f, TVektor(-1, 0, 0), Schaden_Schuss, false);
    // The first 100 points already kill, as at most 80 health was left. The dead cyborg stays in
    // the world until the next frame, so it can be hit again, and that must not count a second
    // death, more points or more remains.
    c->NimmSchaden(schuetze, c->GetPosition(), 100.0f, TVektor(-1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Punkte(0), 500u);
    EXPECT_EQ(Effekte("schmCyborg"), 1);
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<CyborgObjekt>().empty());
}

TEST_F(CyborgTest, ItWalksHomeToAPointAScriptGaveIt)
{
    CyborgObjekt* c = Cyborg(TVektor(10, 10, 0));
    // The first frame makes the place where it stands its home, so the target has to be set
    // afterwards.
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(c->zielPunkt, TVektor(10, 10, 0));
    c->SetZiel(TVektor(16, 10, 0));
    EXPECT_EQ(c->weg.zustand, 1u);
    // Arrival means coming within about one unit, not standing on the point. It walks there
    // without leaving WACHE.
    ASSERT_TRUE(LaufBis(5.0f, [&] { return (c->GetPosition() - TVektor(16, 10, 0)).Laenge() < 1.01f; }));
    EXPECT_EQ(c->zustand, CyborgObjekt::WACHE);
}
}

// MinenTest.cpp -- the pumpkin mine (drop-in, waking, rings of flame, the burst by itself) and the poison mine
// (growth, homing, explosion on contact sparing team 1), each bursting once however many hits arrive.
#include <gtest/gtest.h>

#include <cmath>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Kreaturen/KuerbisObjekt.h"
#include "Kreaturen/MineObjekt.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Puts pumpkins and poison mines into the world and follows them from their making through waking
// or growing to the burst. Two fixtures give each kind a definition with round figures, so sizes
// and times can be worked out by hand. The tests wake or hit a mine, or just let its time run out,
// and then count deaths, effects and the objects left. For the blast of the poison mine they read
// the world's queue of destruction events instead of waiting for damage.
class KuerbisTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("kuerbismine", {"anim"});
        d.SetFloat("gesundheit", 50.0f);
        d.SetFloat("kollRadius", 0.4f);
        // Both times count from the waking: the first ring comes after 1 s and the burst after 5
        // s.
        d.SetZeit("aktivPause", TZeit::AusSekunden(1.0f));
        d.SetZeit("aktivDauer", TZeit::AusSekunden(5.0f));
        d.SetZeit("spuckPause", TZeit::AusSekunden(1.5f));
        d.SetFloat("anzSchuesse", 6.0f);
        d.SetFloat("schussTempo", 5.0f);
        d.SetFloat("schussStufe", 1.0f);
        d.SetFarbe("lichtFarbe", TAlphaFarbe(1.0f, 0.5f, 0.1f, 4.0f));
        // Much shorter than the pause of 1.5 s between rings, so the flames of one ring are gone
        // before the next.
        Def("feuer_1").SetZeit("lebensdauer", TZeit::AusSekunden(0.2f));
    }
    KuerbisObjekt* Kuerbis(const TVektor& p)
    {
        auto* k = new KuerbisObjekt(&w.welt);
        k->SetPosition(p);
        return k;
    }
};

TEST_F(KuerbisTest, ItDropsInAndLandsOnceWithDust)
{
    KuerbisObjekt* k = Kuerbis(TVektor(10, 10, 0));
    EXPECT_EQ(k->team, 6u);
    EXPECT_EQ(k->GetFlags(),
              uint32_t(Objekt_KollidiertMitSchuss | Objekt_KollidiertMitWesen | Objekt_ZerstoerbarDurchMonster));
    Lauf(0.5f);
    // The size shrinks as 2 - t², here 2 - 0.25 = 1.75, and the pumpkin lands when it reaches 0.7.
    EXPECT_NEAR(k->groesse, 2.0f - 0.25f, 1e-4f);
    EXPECT_FALSE(k->gelandet);
    ASSERT_TRUE(LaufBis(1.0f, [&] { return k->gelandet; }));
    // sqrt(1.3): about 1.14 s after it was made.
    EXPECT_NEAR(w.welt.zeit.jetzt.Sekunden(), 1.14f, 0.03f);
    EXPECT_EQ(k->groesse, 0.7f);
    EXPECT_EQ(Effekte("holzwolke"), 20);
    // More time on the ground must add no dust, and landing alone does not wake it.
    LaufFuer(0.5f);
    EXPECT_EQ(Effekte("holzwolke"), 20);
    EXPECT_FALSE(k->IstAggressiv());
}

TEST_F(KuerbisTest, AHitWakesItAndItSpitsRingsUntilItBurstsByItselfWithoutPoints)
{
    KuerbisObjekt* k = Kuerbis(TVektor(10, 10, 0));
    // Long enough for the drop of about 1.14 s, so the hit meets a pumpkin that has landed.
    LaufFuer(2.0f);
    TestKreatur* schuetze = Schuetze(TVektor(2, 2, 0));
    // Sends any points the shooter earns to player 0, so the zero at the end means that none were
    // given.
    schuetze->SetPunkteZielSpieler(0);
    EXPECT_EQ(k->NimmSchaden(schuetze, k->GetPosition(), 10.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Blut);
    EXPECT_TRUE(k->IstAggressiv());
    const TZeit geweckt = k->geweckt;
    // A further hit does not restart the timers.
    Lauf(0.1f);
    // Two hits of 10 leave 30 of the 50 health, so the later death comes from the timer and not
    // from the shots.
    k->NimmSchaden(schuetze, k->GetPosition(), 10.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(k->geweckt, geweckt);
    ASSERT_TRUE(LaufBis(1.0f, [&] { return !Alle<FlammenwerferSchussObjekt>().empty(); }));
    EXPECT_NEAR((w.welt.zeit.jetzt - geweckt).Sekunden(), 1.0f, 2.0f / 60.0f);
    EXPECT_EQ(Alle<FlammenwerferSchussObjekt>().size(), 6u);
    // It glows brighter and turns faster the longer it is awake.
    EXPECT_GT(k->helligkeit, 1.0f);
    ASSERT_TRUE(LaufBis(5.0f, [&] { return Alle<KuerbisObjekt>().empty(); }));
    EXPECT_NEAR((w.welt.zeit.jetzt - geweckt).Sekunden(), 5.0f, 2.0f / 60.0f);
    ASSERT_EQ(tode.size(), 1u);
    // The pumpkin itself counts as the killer, not the shooter who woke it, and so nobody earns
    // points.
    EXPECT_EQ(tode[0].taeter, k);
    EXPECT_EQ(Punkte(0), 0u);
    EXPECT_EQ(Effekte("schmKuerbMatsch"), 8);
    EXPECT_EQ(Effekte("schmKuerbis"), 12);
}

TEST_F(KuerbisTest, SeveralHitsInOneFrameBurstItOnceAndItsLightShinesOnlyAwake)
{
    KuerbisObjekt* k = Kuerbis(TVektor(10, 10, 0));
    // A copy of the fixture's drawing pass, switched to collecting lights over an area that
    // includes the pumpkin. Asleep it adds nothing, so the single light found later comes from the
    // waking.
    ZeichenDurchgang licht = w.ansicht;
    licht.art = ZeichenDurchgang::LICHTER;
    licht.linksOben = TVektor(0, 0, 0);
    licht.rechtsUnten = TVektor(40, 40, 0);
    k->Zeichne(licht);
    EXPECT_TRUE(licht.lichter.empty());
    // Wakes it without a hit, so its health stays untouched.
    k->SetAggressiv(0);
    Schritt(0.5f);
    k->Zeichne(licht);
    ASSERT_EQ(licht.lichter.size(), 1u);
    // Brightens with sqrt(2 x seconds awake): full after half a second.
    EXPECT_NEAR(licht.lichter[0].farbe.x, 1.0f, 1e-4f);
    EXPECT_NEAR(licht.lichter[0].position.z, 1.0f, 1e-5f);
    // The first hit of 60 already exceeds the health of 50. No step runs in between, so the other
    // two meet a pumpkin that has burst but is still in the world.
    for (int i = 0; i < 3; ++i)
        k->NimmSchaden(nullptr, k->GetPosition(), 60.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Effekte("schmKuerbMatsch"), 8);
}

// Gives the poison mine a life of 4 s in which its size goes from 1 to 4, so its size after t
// seconds is 4^(t/4). The pulse keys stay unset, and a test that wants the pulse adds them.
class GiftmineTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("giftmine", {"anim", "zerr"});
        d.SetFloat("gesundheit", 10.0f);
        d.SetFloat("kollRadius", 0.3f);
        d.SetZeit("lebensdauer", TZeit::AusSekunden(4.0f));
        d.SetFloat("startSkal", 1.0f);
        d.SetFloat("endSkal", 4.0f);
        d.SetFloat("suchRadius", 0.5f);
        d.SetFloat("beschleunigung", 20.0f);
        d.SetFloat("maxTempo", 2.0f);
        d.SetFloat("exploRadius", 3.0f);
        d.SetFloat("exploSchaden", 40.0f);
        d.SetFloat("exploSkal", 1.0f);
    }
    MineObjekt* Mine(const TVektor& p)
    {
        auto* m = new MineObjekt(&w.welt);
        m->SetPosition(p);
        return m;
    }
    // The creatures a queued blast will reach.
    std::vector<int32_t> Betroffene()
    {
        std::vector<int32_t> ids;
        // Events that aim at no creature carry a negative zielId and are left out.
        for (const ZerstoerEreignis& e : w.welt.zerstoerung.ereignisse)
            if (e.zielId >= 0)
                ids.push_back(e.zielId);
        return ids;
    }
};

TEST_F(GiftmineTest, ItSwellsExponentiallyOverItsLifeAndExplodesAtItsEnd)
{
    MineObjekt* m = Mine(TVektor(10, 10, 0));
    EXPECT_EQ(m->team, 6u);
    EXPECT_FALSE(m->GetFlags() & Objekt_IstLebendig);
    // One step of a whole second: the size follows from the mine's age, 4^(1/4) = 1.414, and not
    // from the number of steps.
    Lauf(1.0f);
    EXPECT_NEAR(m->skalierung, std::pow(4.0f, 0.25f), 1e-4f);
    Lauf(1.0f);
    EXPECT_NEAR(m->skalierung, 2.0f, 1e-4f);
    // The collision radius grows along with the size: 0.3 x 2 = 0.6.
    EXPECT_NEAR(m->form.GetRadius(), 0.6f, 1e-4f);
    // The pulse multiplies the size, sin(a / period).
    Def("giftmine").SetFloat("schwingSkal", 0.5f);
    // Set while the mine is already alive, so it has to read these keys as it runs and not only
    // when it is made.
    Def("giftmine").SetZeit("schwingDauer", TZeit::AusSekunden(2.0f));
    Lauf(1.0f / 60.0f);
    EXPECT_GT(m->skalierung, 2.0f);
    ASSERT_TRUE(LaufBis(3.0f, [&] { return Alle<MineObjekt>().empty(); }));
    EXPECT_NEAR(w.welt.zeit.jetzt.Sekunden(), 4.0f, 3.0f / 60.0f);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Effekte("schmWurmMatsch"), 4);
    EXPECT_EQ(Effekte("druckwelle"), 1);
}

TEST_F(GiftmineTest, ItHomesInNoFasterThanItsLimitAndExplodesOnTouchSparingTeamOne)
{
    MineObjekt* m = Mine(TVektor(10, 10, 0));
    TestKreatur* spieler = Schuetze(TVektor(14, 10, 0));
    TestKreatur* monster = Ziel(TVektor(12, 12, 0));
    m->SetAggressiv(unsigned(spieler->GetId()));
    EXPECT_TRUE(m->IstAggressiv());
    LaufFuer(0.5f);
    // With an acceleration of 20 the limit of 2 is reached after about 0.1 s, so by now the speed
    // sits at the limit.
    EXPECT_NEAR(m->Tempo.Laenge(), 2.0f, 1e-3f);
    EXPECT_GT(m->GetPosition().x, 10.5f);
    // At most 2.5 s have passed in all, less than the life of 4 s, so it is the touch that sets it
    // off.
    ASSERT_TRUE(LaufBis(2.0f, [&] { return Alle<MineObjekt>().empty(); }));
    ASSERT_EQ(tode.size(), 1u);
    const std::vector<int32_t> ids = Betroffene();
    EXPECT_NE(std::find(ids.begin(), ids.end(), spieler->GetId()), ids.end());
    // Even from the player's place at (14, 10) the monster is only 2.83 tiles away, inside the
    // blast radius of 3. It is missing because of its team, not its distance.
    EXPECT_EQ(std::find(ids.begin(), ids.end(), monster->GetId()), ids.end());
}

TEST_F(GiftmineTest, SeveralHitsExplodeItOnceAndWithoutALifetimeItGoesAtOnce)
{
    MineObjekt* m = Mine(TVektor(10, 10, 0));
    for (int i = 0; i < 3; ++i)
        m->NimmSchaden(nullptr, m->GetPosition(), 20.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Effekte("druckwelle"), 1);
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<MineObjekt>().empty());

    // With no lifetime there is no span over which to grow, and the first step must already end
    // it. The count of 2 below includes the mine that was shot before.
    Def("giftmine").SetZeit("lebensdauer", TZeit());
    Mine(TVektor(10, 10, 0));
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<MineObjekt>().empty());
    EXPECT_EQ(tode.size(), 2u);
}

TEST_F(GiftmineTest, AZeroStartSizeOrPeriodLeavesEveryNumberFinite)
{
    // Growth by the ratio of end size to start size has no finite value for a start of 0, so the
    // size has to stay 0. The pulse is switched on without a schwingDauer, which tests the zero
    // period as well.
    Def("giftmine").SetFloat("startSkal", 0.0f);
    Def("giftmine").SetFloat("schwingSkal", 1.0f);
    MineObjekt* m = Mine(TVektor(10, 10, 0));
    LaufFuer(0.5f);
    EXPECT_TRUE(std::isfinite(m->skalierung));
    EXPECT_TRUE(std::isfinite(m->GetPosition().x));
    EXPECT_EQ(m->skalierung, 0.0f);
}
}

// LichtObjektTest.cpp -- lights: their animation kinds, timed lights, the records they queue, the seasonal dimming,
// the fear and glow of frightening lights, and the world's short lights of explosions and muzzles.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "Kern/Quarn_Zeit.h"
#include "Kreiszahl.h"
#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Speicher/TSpeicher.h"
#include "Waffen/StarteLicht.h"
#include "Welt/Halloween.h"

using namespace Logik;
using namespace levelobjekttest;

namespace
{

// Checks lights at two stages: the current colour, radius and place that an update derives from
// the base values, and the records a light queues when it is drawn in a light-collection pass.
// NeuesLicht makes a light with known values, a test then sets its special fields, Lauf advances
// the world and Lichter draws one light and returns its records. The frightening light is also
// drawn in the overlay pass, for its glow. The last test does without the fixture and updates and
// deletes the lights itself.
class LichtTest : public Levelstand
{
protected:
    LichtObjekt* NeuesLicht(const TVektor& p = TVektor(10, 10, 0))
    {
        auto* l = new LichtObjekt(&w.welt);
        l->SetPosition(p);
        l->SetFarbe(TFarbe(0.5f, 0.4f, 0.3f));
        l->SetRadius(4.0f);
        return l;
    }
    // The lights the object queues in a light-collection pass over the rectangle.
    std::vector<Logik::Licht> Lichter(LichtObjekt& l, float x0 = 0, float y0 = 0, float x1 = 40, float y1 = 40)
    {
        // The pass is new for each call, so the returned list holds the records of this one light
        // and nothing from earlier calls.
        ZeichenDurchgang d = Durchgang(ZeichenDurchgang::LICHTER, x0, y0, x1, y1);
        l.Zeichne(d);
        return d.lichter;
    }
};

TEST_F(LichtTest, ASteadyPointLightQueuesItsRecord)
{
    LichtObjekt* l = NeuesLicht();
    // The height becomes the z of the queued position, while the object itself stays at z = 0.
    l->hoehe = 1.5f;
    l->wirftSchatten = true;
    l->streckeX = 0.25f;
    l->streckeY = 0.5f;
    EXPECT_TRUE(l->GetFlags() & Objekt_IstAllzeitAktiv);
    Lauf(0.02f);
    const auto lichter = Lichter(*l);
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_EQ(lichter[0].art, Licht::PUNKT);
    EXPECT_EQ(lichter[0].position, TVektor(10, 10, 1.5f));
    // Without a cone it shines down the way the renderer takes as "no cone".
    EXPECT_EQ(lichter[0].richtung, TVektor(0, -1, 0));
    EXPECT_EQ(lichter[0].farbe, TVektor(0.5f, 0.4f, 0.3f));
    // The record packs radius, inner and outer cone angle into one vector; Pi for both angles
    // stands for no cone.
    EXPECT_EQ(lichter[0].kegel, TVektor(4, Pi, Pi));
    EXPECT_EQ(lichter[0].schatten, 1);
    EXPECT_EQ(lichter[0].ausdehnung, TVektor(0.25f, 0.5f, 0.1f));
}

TEST_F(LichtTest, ConesAndParallelLightsPointAlongTheirAxis)
{
    LichtObjekt* kegel = NeuesLicht();
    kegel->kegelAussen = 1.0f;
    kegel->kegelInnen = 0.5f;
    Lauf(0.02f);
    const auto k = Lichter(*kegel);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_NEAR(k[0].richtung.x, 0.0f, 1e-6f);
    // With no ground angle set, the cone points straight down.
    EXPECT_NEAR(k[0].richtung.z, -1.0f, 1e-6f);
    EXPECT_EQ(k[0].kegel, TVektor(4, 0.5f, 1.0f));

    // A parallel light far outside the view still shines, with radius 50 and no cone.
    LichtObjekt* sonne = NeuesLicht(TVektor(500, 500, 0));
    sonne->parallel = true;
    // The ground angle of 0.5 tilts the light away from straight down, and the object's angle says
    // to which side. A quarter turn puts the whole tilt into y, so x stays 0.
    sonne->SetWinkel(Pi / 2.0f);
    sonne->kegelBodenWinkel = 0.5f;
    Lauf(0.02f);
    const auto p = Lichter(*sonne);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].art, Licht::PARALLEL);
    EXPECT_EQ(p[0].position, TVektor(0, 0, 0));
    EXPECT_NEAR(p[0].richtung.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p[0].richtung.y, std::sin(0.5f), 1e-6f);
    EXPECT_NEAR(p[0].richtung.z, -std::cos(0.5f), 1e-6f);
    EXPECT_EQ(p[0].kegel, TVektor(50, Pi, Pi));
}

TEST_F(LichtTest, DarkEmptyOrDistantLightsQueueNothing)
{
    LichtObjekt* schwarz = NeuesLicht();
    schwarz->SetFarbe(TFarbe(0, 0, 0));
    LichtObjekt* ohneRadius = NeuesLicht();
    ohneRadius->SetRadius(0.0f);
    // Widened by twice its radius: 8 tiles. At 18.5 it is seen from a view ending at 10.5, at 19 not.
    LichtObjekt* nah = NeuesLicht(TVektor(18.5f, 5, 0));
    LichtObjekt* fern = NeuesLicht(TVektor(19.0f, 5, 0));
    fern->SetRadius(4.0f);
    Lauf(0.02f);
    // This light and the next stand inside the default view, so only the missing colour or radius
    // can keep them out.
    EXPECT_TRUE(Lichter(*schwarz).empty());
    EXPECT_TRUE(Lichter(*ohneRadius).empty());
    EXPECT_EQ(Lichter(*nah, 0, 0, 10.5f, 10).size(), 1u);
    // 19 - 8 = 11 lies beyond the view's edge at 10.5, while 18.5 - 8 just reaches it.
    EXPECT_TRUE(Lichter(*fern, 0, 0, 10.5f, 10).empty());
}

TEST_F(LichtTest, FlickeringGoesDarkInTwoOfTwentyThreeFramesButNotInAFrozenWorld)
{
    LichtObjekt* l = NeuesLicht();
    l->animTyp = LichtObjekt::FLACKERND;
    int dunkel = 0;
    for (int i = 0; i < 2300; ++i)
    {
        Lauf(0.01f);
        dunkel += l->farbe == TFarbe(0, 0, 0);
    }
    // 2300 x 2 / 23 = 200 dark frames are expected; 60 either way leaves room for chance.
    EXPECT_GT(dunkel, 140);
    EXPECT_LT(dunkel, 260);
    w.welt.SetZeitSkalierung(0.0f);
    for (int i = 0; i < 500; ++i)
    {
        Lauf(0.01f);
        // At the usual rate about 43 of these 500 frames would be dark, so a single one already
        // shows that the freeze has no effect. The assertion stops at the first.
        ASSERT_EQ(l->farbe, l->basisFarbe);
    }
}

TEST_F(LichtTest, WobblingStaysWithinItsRangesAndStandsStillWhenFrozen)
{
    LichtObjekt* l = NeuesLicht(TVektor(10, 10, 0.5f));
    l->animTyp = LichtObjekt::WABERND;
    bool bewegt = false;
    for (int i = 0; i < 300; ++i)
    {
        Lauf(0.01f);
        // The ranges are shares of the base values: red 0.5 may move by 0.1 and the radius 4 by
        // 0.52, while the place moves by up to 0.3 tiles. The small extra allows for rounding.
        EXPECT_LE(std::fabs(l->farbe.r - 0.5f), 0.5f * 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(l->radius - 4.0f), 4.0f * 0.13f + 1e-5f);
        EXPECT_LE(std::fabs(l->aktPosition.x - 10.0f), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(l->aktPosition.y - 10.0f), 0.3f + 1e-5f);
        EXPECT_EQ(l->aktPosition.z, 0.5f);
        // Without this a light that never moves would pass every range check above.
        bewegt = bewegt || l->aktPosition.x != 10.0f;
    }
    EXPECT_TRUE(bewegt);
    // The queued light is at the wobbled place.
    EXPECT_EQ(Lichter(*l)[0].position.x, l->aktPosition.x);
    w.welt.SetZeitSkalierung(0.0f);
    Lauf(0.01f);
    // One update in the frozen world is enough to put colour, radius and place back to their base
    // values.
    EXPECT_EQ(l->farbe, l->basisFarbe);
    EXPECT_EQ(l->radius, 4.0f);
    EXPECT_EQ(l->aktPosition, TVektor(10, 10, 0.5f));
}

TEST_F(LichtTest, ATimedLightFadesToBlackAndEndsItself)
{
    LichtObjekt* l = NeuesLicht();
    l->StarteZeitablauf(TZeit::AusSekunden(2.0f));
    // The world deletes the light when its time is up, so it is looked up by id and the old
    // pointer is not touched again.
    const int id = l->GetId();
    Lauf(1.0f);
    // At half its lifetime: half its colour and its full radius.
    EXPECT_NEAR(l->farbe.r, 0.25f, 1e-4f);
    EXPECT_NEAR(l->farbe.b, 0.15f, 1e-4f);
    EXPECT_EQ(l->radius, 4.0f);
    // 1.0 + 0.9 = 1.9 seconds is still within the lifetime of 2; the next 0.2 go past it.
    Lauf(0.9f);
    EXPECT_EQ(w.welt.GetObjekt(id), l);
    Lauf(0.2f);
    EXPECT_EQ(w.welt.GetObjekt(id), nullptr);

    // A lifetime of 0 ends at the first update after its start time has passed.
    LichtObjekt* kurz = NeuesLicht();
    kurz->StarteZeitablauf(TZeit());
    // No time has passed since the start, so even a lifetime of 0 has not run out yet.
    EXPECT_TRUE(kurz->Bewege(TZeit(), w.ansicht));
    const int kurzId = kurz->GetId();
    Lauf(0.01f);
    EXPECT_EQ(w.welt.GetObjekt(kurzId), nullptr);
}

TEST_F(LichtTest, ScriptSettersKeepWhatCanBeSaved)
{
    LichtObjekt* l = NeuesLicht();
    l->SetAnimTyp(2);
    EXPECT_EQ(l->animTyp, LichtObjekt::WABERND);
    // A type above 3 could not be saved: it is refused and saving never throws.
    l->SetAnimTyp(7);
    // The refused value leaves the former type in place and does not fall back to a default.
    EXPECT_EQ(l->animTyp, LichtObjekt::WABERND);
    TSpeicher s;
    EXPECT_NO_THROW(l->Speichere(s, true));
}

TEST_F(LichtTest, TheSeasonalLaughterDimsPlainLightsOnly)
{
    // gHalloween is global, so the old state is kept and put back at the end for the tests that
    // follow.
    const HalloweenZustand vorher = gHalloween;
    std::tm tag{};
    tag.tm_year = 2026 - 1900;
    // Months count from 0, so 9 is October; the year above counts from 1900.
    tag.tm_mon = 9;
    tag.tm_mday = 31;
    tag.tm_hour = 12;
    const std::time_t halloween = std::mktime(&tag);
    gHalloween.systemZeit = [halloween] { return halloween; };
    gHalloween.kuerbisKoepfeBereit = true;
    gHalloween.lachZeit = TZeit::AusSekunden(-0.1f);
    gGlobaleZeit.Weiter(TZeit(1));

    LichtObjekt* stetig = NeuesLicht();
    LichtObjekt* flackernd = NeuesLicht();
    flackernd->animTyp = LichtObjekt::FLACKERND;
    LichtObjekt* feuer = NeuesLicht();
    feuer->animTyp = LichtObjekt::WABERND;
    LichtObjekt* angst = NeuesLicht();
    angst->angst = 1.0f;
    // This light is plain too, but an object hangs on it as a child, and that alone exempts it
    // from the dimming.
    LichtObjekt* traeger = NeuesLicht();
    (new BasisObjekt(&w.welt))->SetVater(traeger);
    Lauf(0.0f);
    // 1 + 3 x (-0.1) = 0.7 of the colour.
    EXPECT_NEAR(Lichter(*stetig)[0].farbe.x, 0.35f, 1e-5f);
    // The flickering light may be dark in just this frame. It then queues nothing, and there would
    // be no first record to read.
    if (flackernd->farbe.r > 0.0f)
    {
        EXPECT_NEAR(Lichter(*flackernd)[0].farbe.x, 0.35f, 1e-5f);
    }
    // Wobbling changes the colour by itself, so the record is compared with the light's current
    // colour and not with 0.5.
    EXPECT_NEAR(Lichter(*feuer)[0].farbe.x, feuer->farbe.r, 1e-6f);
    EXPECT_NEAR(Lichter(*angst)[0].farbe.x, 0.5f, 1e-6f);
    EXPECT_NEAR(Lichter(*traeger)[0].farbe.x, 0.5f, 1e-6f);
    gHalloween = vorher;
    gGlobaleZeit.Weiter(TZeit(1));
    EXPECT_NEAR(Lichter(*stetig)[0].farbe.x, 0.5f, 1e-6f);
}

TEST_F(LichtTest, AFrighteningLightScaresCreaturesAndShowsItsGlow)
{
    Grafik(0, 16, 16);
    LichtObjekt* l = NeuesLicht(TVektor(10, 10, 0));
    l->angst = 2.0f;
    l->angstScheinGroesse = 0.5f;
    l->angstScheinFarbe = 2.0f;
    // Two tiles away and within the radius of 4, to the right of the light: its fear points to +x,
    // away from the light. The next creature is 10 tiles away and feels nothing.
    TestKreatur* nah = Ziel(TVektor(12, 10, 0));
    TestKreatur* fern = Ziel(TVektor(20, 10, 0));
    // A light without fear, with a creature only one tile away, shows that nearness alone does not
    // frighten.
    LichtObjekt* ruhig = NeuesLicht(TVektor(30, 30, 0));
    TestKreatur* ruhigNah = Ziel(TVektor(31, 30, 0));
    Lauf(0.02f);
    EXPECT_GT(nah->Furcht.x, 0.0f);
    EXPECT_EQ(fern->Furcht, TVektor(0, 0, 0));
    EXPECT_EQ(ruhigNah->Furcht, TVektor(0, 0, 0));

    LeereListe();
    ZeichenDurchgang d = Durchgang(ZeichenDurchgang::UEBERLAGE);
    // Both lights are drawn into the same pass, so the single sprite found below means that the
    // calm one added none.
    l->Zeichne(d);
    ruhig->Zeichne(d);
    ASSERT_EQ(Liste().size(), 1u);
    // 0.5 x 48 x radius 4 pixels, the colour doubled, drawn additively.
    EXPECT_FLOAT_EQ(Liste()[0].breite, 96.0f);
    EXPECT_FLOAT_EQ(Liste()[0].r, 1.0f);
    EXPECT_FLOAT_EQ(Liste()[0].a, -0.6f);
}

// The world's own light maker (not the firing range's recorder): explosions and weapons make timed lights.
TEST(WeltLicht, ExplosionsAndMuzzlesLightTheSceneForAMoment)
{
    kreaturtest::TestGrafik grafik;
    kreaturtest::TestWelt w(20, 20);
    // The explosion comes first and its light is therefore the first in the list; the muzzle's
    // light follows.
    w.welt.zerstoerung.MachExplosion(TVektor(5, 5, 0.5f), 3.0f, 10.0f, 1.0f, 0, nullptr);
    StarteLicht(&w.welt, 3.0f, TVektor(8, 8, 0.5f), TFarbe(1.4f, 1.1f, 0.6f), 0.1f, true);
    std::vector<LichtObjekt*> lichter;
    for (BasisObjekt* o : w.welt.GetObjekte())
        if (auto* l = dynamic_cast<LichtObjekt*>(o))
            lichter.push_back(l);
    ASSERT_EQ(lichter.size(), 2u);
    EXPECT_EQ(lichter[0]->GetPosition(), TVektor(5, 5, 0));
    EXPECT_FLOAT_EQ(lichter[0]->hoehe, 1.3f);
    EXPECT_EQ(lichter[0]->basisRadius, 7.0f);
    EXPECT_EQ(lichter[0]->animTyp, LichtObjekt::AUSBLENDEN);
    EXPECT_TRUE(lichter[0]->wirftSchatten);
    EXPECT_EQ(lichter[1]->basisFarbe, TFarbe(1.4f, 1.1f, 0.6f));
    EXPECT_EQ(lichter[1]->lebensdauer, TZeit::AusSekunden(0.1f));
    // A height of 0 or less keeps the light's own.
    LichtObjekt* flach = LichtObjekt::StarteZeitlicht(&w.welt, 1.0f, TVektor(3, 3, 0), TFarbe(1, 1, 1), 1.0f, false);
    // The place has z = 0, so the light stays at its default height of 2.
    EXPECT_EQ(flach->hoehe, 2.0f);
    EXPECT_EQ(LichtObjekt::StarteZeitlicht(nullptr, 1.0f, TVektor(3, 3, 0), TFarbe(1, 1, 1), 1.0f, false), nullptr);

    // 12 x 0.05 = 0.6 seconds: long enough for the lights of the explosion and the muzzle to end,
    // too short for the one of a second.
    for (int i = 0; i < 12; ++i)
    {
        const TZeit s = w.Schritt(0.05f);
        const auto& objekte = w.welt.GetObjekte();
        // Walks the slots by number because lights are deleted on the way. The order of the
        // conditions matters: a slot is read only if it is occupied, and only lights are updated.
        // Bewege returning false means the light is finished.
        for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
            if (objekte.IstBelegt(i) && dynamic_cast<LichtObjekt*>(objekte[i]) && !objekte[i]->Bewege(s, w.ansicht))
                delete objekte[i];
    }
    int uebrig = 0;
    for (BasisObjekt* o : w.welt.GetObjekte())
        uebrig += dynamic_cast<LichtObjekt*>(o) != nullptr;
    EXPECT_EQ(uebrig, 1); // only the one of a second
}
}

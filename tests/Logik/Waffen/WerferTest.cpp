// WerferTest.cpp -- the weapons that launch projectiles: the grenade launcher's press and hold timing, the rocket
// launcher one tick after its time, the flare throw's speed and one throw per press, and launchers without speed.
#include <gtest/gtest.h>

#include <cmath>

#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Geschosse/RaketeObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Waffen/WaffeGranatwerfer.h"
#include "Waffen/WaffeRakete.h"
#include "Waffen/WaffeWurffackel.h"
#include "WaffenTestHilfe.h"

using namespace Logik;
using namespace waffentest;

namespace
{
// Fixture for weapons that launch projectiles. The player stands at (5, 5) facing 0.5 rad, and the
// tests drive locally built weapons through Bewege with hand-set trigger flags instead of through
// the player's controls. The world clock moves only between those calls, so each test decides
// exactly how much of a firing interval has passed. Launched projectiles are then found among the
// world's registered objects and checked for start point, speed and owner.
class WerferTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        spieler = new SpielerObjekt(&w.welt, 0);
        spieler->SetPosition(TVektor(5, 5, 0.5f));
        spieler->SetWinkel(0.5f);
    }
    SpielerObjekt* spieler = nullptr;
    // An offset from the carrier, not a world position: five units along the same 0.5 rad the
    // player faces, so aim and facing agree.
    TVektor ziel{std::cos(0.5f) * 5.0f, std::sin(0.5f) * 5.0f, 0.0f};
};

// Traced on the clock: held at 0 s fires, held at 0.35 s is too early, held at 0.40 s fires again.
// A press at 0.70 s comes 0.3 s after that shot and fires, one at 0.90 s comes only 0.2 s later
// and does not, and without flags nothing happens at 1.0 s. Three shots take the ammunition from
// 10 to 7.
TEST_F(WerferTest, GrenadesOnAPressAndWhileHeldWithAutoFire)
{
    Def("granatwerfer_0").SetFloat("startTempo", 12.0f);
    Def("granatwerfer_0").SetZeit("schussAbstand", TZeit::AusSekunden(0.3f));
    WaffeGranatwerfer werfer("");
    werfer.Vorhanden = true;
    werfer.Muni = 10;
    struct Zug
    {
        float sekunden;
        uint32_t flags;
        size_t granaten;
    };
    // Held: again at the first update after 1.33 x 0.3 s = 0.399 s; a press is ready after 0.3 s.
    for (const Zug& s : {Zug{0, HALTEN, 1}, Zug{0.35f, HALTEN, 1}, Zug{0.05f, HALTEN, 2}, Zug{0.3f, RUNTER, 3},
                         Zug{0.2f, RUNTER, 3}, Zug{0.1f, 0, 3}})
    {
        if (s.sekunden > 0.0f)
            Schritt(s.sekunden);
        werfer.Bewege(spieler, &ziel, s.flags);
        EXPECT_EQ(Alle<GranatenwerferSchussObjekt>().size(), s.granaten);
    }
    EXPECT_EQ(werfer.Muni, 7u);

    // Schritt moves the clocks without running the objects' updates, so the first grenade still
    // has its launch position and velocity here.
    const GranatenwerferSchussObjekt& g = *Alle<GranatenwerferSchussObjekt>().front();
    const TVektor m = werfer.GetMuendung(spieler);
    const float a = BegrenzeZielWinkel(spieler, &ziel, m);
    EXPECT_NEAR(g.tempo.x, 12.0f * std::cos(a), 1e-4f);
    EXPECT_NEAR(g.tempo.y, 12.0f * std::sin(a), 1e-4f);
    // With a launch speed the grenade starts 0.25 behind the muzzle, measured along its flight
    // direction.
    EXPECT_NEAR(g.GetPosition().x, m.x - 0.25f * std::cos(a), 1e-5f);
    EXPECT_FLOAT_EQ(g.GetPosition().z, 0.5f);
    EXPECT_EQ(g.team, 0);
    EXPECT_EQ(g.GetPunkteZielSpieler(), 0);
    EXPECT_EQ(g.GetDef(), grafik.grafik->GetObjektDef("granatwerfer_0"));
    ASSERT_FALSE(lichter.empty());
    EXPECT_FLOAT_EQ(lichter[0].radius, 3.0f);
    EXPECT_FLOAT_EQ(lichter[0].position.z, 0.5f);
    EXPECT_FLOAT_EQ(lichter[0].farbe.r, 1.2f);
    EXPECT_FALSE(lichter[0].schatten);
    EXPECT_EQ(Effekte("muendungsfeuer3"), 3);
}

TEST_F(WerferTest, RocketsOneTickAfterTheirTimeAlongTheFacing)
{
    Def("raketenwerfer_0").SetFloat("startTempo", 6.0f);
    Def("raketenwerfer_0").SetFloat("schussAbstand", 0.5f);
    WaffeRakete werfer("");
    werfer.Muni = 10;
    // This aim lies at about 1.25 rad, far from the facing of 0.5 rad, so a launcher that followed
    // the aim would fail the angle check below.
    const TVektor schraeg(1, 3, 0);
    // Gedrueckt without Gehalten launches nothing; this weapon goes by the held flag, which RUNTER
    // includes.
    werfer.Bewege(spieler, &schraeg, BasisWaffe::Gedrueckt);
    EXPECT_TRUE(Alle<RaketeObjekt>().empty());
    werfer.Bewege(spieler, &schraeg, RUNTER);
    ASSERT_EQ(Alle<RaketeObjekt>().size(), 1u);
    // No aim correction: along the carrier's angle.
    const RaketeObjekt& r = *Alle<RaketeObjekt>().front();
    EXPECT_NEAR(std::atan2(r.tempo.y, r.tempo.x), 0.5f, 1e-6f);
    EXPECT_NEAR(r.tempo.Laenge(), 6.0f, 1e-5f);
    EXPECT_EQ(r.schuetzeId, spieler->GetId());

    // The world clock is moved directly so that the elapsed time is exactly the interval. At
    // equality no rocket comes; a single tick more releases it.
    w.welt.zeit.Weiter(TZeit::AusSekunden(0.5f));
    werfer.Bewege(spieler, &schraeg, HALTEN);
    EXPECT_EQ(Alle<RaketeObjekt>().size(), 1u);
    w.welt.zeit.Weiter(TZeit(1));
    werfer.Bewege(spieler, &schraeg, HALTEN);
    EXPECT_EQ(Alle<RaketeObjekt>().size(), 2u);
    EXPECT_EQ(werfer.Muni, 8u);

    // The interval given as a time value reads as 0 seconds: a rocket on every update while held.
    Def("raketenwerfer_0").floats.erase("schussAbstand");
    // The number has to be erased first, or the weapon would still read the 0.5 set at the top.
    // Three updates then add three rockets to the two already there.
    Def("raketenwerfer_0").SetZeit("schussAbstand", TZeit::AusSekunden(0.5f));
    Schritt(0.5f);
    for (int i = 0; i < 3; ++i)
    {
        Schritt(0.02f);
        werfer.Bewege(spieler, &schraeg, HALTEN);
    }
    EXPECT_EQ(Alle<RaketeObjekt>().size(), 5u);
}

TEST_F(WerferTest, FlaresFlyFasterTheFartherTheAimOnePerPress)
{
    Def("wurffackel").SetZeit("wurfPause", TZeit::AusSekunden(0.5f));
    WaffeWurffackel fackeln;
    fackeln.Muni = 10;
    struct Fall
    {
        float abstand, tempo;
    };
    // The speed is 1.6 to the power of 0.75 times the distance, plus 3, and stops growing at
    // distance 8. Distance 0 gives 1 + 3 = 4, distance 8 gives 16.777216 + 3, and distance 30
    // gives the same as 8.
    for (const Fall& f : {Fall{0.0f, 4.0f}, Fall{8.0f, std::pow(1.6f, 6.0f) + 3.0f}, Fall{30.0f, 19.777216f},
                          Fall{2.0f, std::pow(1.6f, 1.5f) + 3.0f}})
    {
        // Longer than the 0.5 s pause, so that each case's press is accepted.
        Schritt(0.6f);
        // The factors 0.6 and 0.8 form a unit vector, so the aim's length equals abstand. Its
        // direction is about 0.93 rad, yet the flare must leave along the facing of 0.5 rad.
        const TVektor z(f.abstand * 0.6f, f.abstand * 0.8f, 0.0f);
        fackeln.Bewege(spieler, &z, RUNTER);
        const auto alle = Alle<LichtGranateObjekt>();
        ASSERT_FALSE(alle.empty());
        const LichtGranateObjekt& l = *alle.back();
        EXPECT_NEAR(l.tempo.Laenge(), f.tempo, 1e-4f) << f.abstand;
        EXPECT_NEAR(std::atan2(l.tempo.y, l.tempo.x), 0.5f, 1e-6f);
        EXPECT_EQ(l.GetPosition(), spieler->GetPosition());
        EXPECT_EQ(l.werferId, spieler->GetId());
        EXPECT_EQ(l.GetPunkteZielSpieler(), 0);
    }
    EXPECT_EQ(fackeln.Muni, 6u);
    // Holding throws nothing more; the next press does, but only one tick after the pause.
    Schritt(1.0f);
    fackeln.Bewege(spieler, &ziel, HALTEN);
    EXPECT_EQ(Alle<LichtGranateObjekt>().size(), 4u);
    fackeln.Bewege(spieler, &ziel, RUNTER);
    EXPECT_EQ(Alle<LichtGranateObjekt>().size(), 5u);
    // Exactly the pause since the last throw, which is still one tick too early.
    w.welt.zeit.Weiter(TZeit::AusSekunden(0.5f));
    fackeln.Bewege(spieler, &ziel, RUNTER);
    EXPECT_EQ(Alle<LichtGranateObjekt>().size(), 5u);

    // A creature's flare has no thrower.
    TestKreatur* k = Schuetze(TVektor(3, 3, 0));
    WaffeWurffackel fremd;
    fremd.Muni = 1;
    fremd.Bewege(k, &ziel, RUNTER);
    EXPECT_EQ(Alle<LichtGranateObjekt>().back()->werferId, -1);
}

// No startTempo is defined in this test. The projectiles must then sit exactly on the muzzle,
// without the pull-back along a flight direction.
TEST_F(WerferTest, WithoutALaunchSpeedProjectilesStartAtTheMuzzle)
{
    WaffeGranatwerfer granaten("");
    granaten.Vorhanden = true;
    granaten.Muni = 1;
    granaten.Bewege(spieler, &ziel, RUNTER);
    WaffeRakete raketen("");
    raketen.Muni = 1;
    raketen.Bewege(spieler, &ziel, RUNTER);
    ASSERT_EQ(Alle<GranatenwerferSchussObjekt>().size(), 1u);
    ASSERT_EQ(Alle<RaketeObjekt>().size(), 1u);
    EXPECT_EQ(Alle<GranatenwerferSchussObjekt>()[0]->GetPosition(), granaten.GetMuendung(spieler));
    EXPECT_EQ(Alle<RaketeObjekt>()[0]->GetPosition(), raketen.GetMuendung(spieler));
    // A quarter second of real updates: a direction derived from a zero velocity must not turn
    // positions into NaN or infinity.
    for (int i = 0; i < 5; ++i)
        Lauf(0.05f);
    for (const BasisObjekt* o : w.welt.GetObjekte())
    {
        EXPECT_TRUE(std::isfinite(o->GetPosition().x));
        EXPECT_TRUE(std::isfinite(o->GetPosition().y));
    }
}
}

// WaffePlasmawummeTest.cpp -- the plasma gun: charge sounds and glow, the beam's damage, ammunition and setting
// afire, its looping sound, and what it draws while idle and while firing.
#include <gtest/gtest.h>

#include <cmath>

#include "Levelobjekte/WirkObjekt.h"
#include "LogMitschnitt.h"
#include "Waffen/WaffePlasmawumme.h"
#include "WaffenTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using namespace waffentest;

namespace
{
class PlasmaTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("laser_0");
        d.SetZeit("ladedauer", TZeit());
        d.SetZeit("muniAbstand", TZeit::AusSekunden(0.5f));
        d.SetFloat("schadenProSec", 10.0f);
        d.SetFloat("ziellaser", 1.0f);
        d.SetFarbe("strahlFarbe", TAlphaFarbe(0.5f, 0.25f, 1.0f, 1.0f));
        d.SetFloat("strahlGroesse", 1.0f);
        schuetze = Schuetze(TVektor(5, 5, 0));
        laser.Muni = 100;
    }
    // Holds the control for the seconds in steps of 0.1 s, the first update pressing it.
    void Halte(float sekunden, bool druecken = true)
    {
        for (int i = 0; i * 0.1f < sekunden + 0.05f; ++i)
        {
            if (i > 0)
                Schritt(0.1f);
            laser.Bewege(schuetze, &ziel, i == 0 && druecken ? RUNTER : HALTEN);
        }
    }
    size_t Zeichne(int art)
    {
        grafik.grafik->farbAtlas->liste.instanzen.clear();
        ZeichenDurchgang d(1.0f, art, TVektor(0, 0, 0));
        laser.Zeichne(d);
        return art == ZeichenDurchgang::LICHTER ? d.lichter.size() : Sprites();
    }

    TestKreatur* schuetze = nullptr;
    WaffePlasmawumme laser{"laser_0"};
    TVektor ziel{6, 0.10625f, 0};
};

TEST_F(PlasmaTest, TheChargeTimeChoosesTheStartSound)
{
    NullTon ton;
    struct Fall
    {
        float ladedauer;
        const char* sound;
    };
    for (const Fall& f : {Fall{1.0f, "laser_start.ogg"}, Fall{0.5f, "laser_start_halb.ogg"}, Fall{0.2f, nullptr}})
    {
        Def("laser_0").SetZeit("ladedauer", TZeit::AusSekunden(f.ladedauer));
        ton.BeendeAlle();
        Schritt(0.1f);
        laser.Bewege(schuetze, &ziel, RUNTER);
        EXPECT_EQ(ton.Spielt("laser_start.ogg"), f.sound && std::string(f.sound) == "laser_start.ogg") << f.ladedauer;
        EXPECT_EQ(ton.Spielt("laser_start_halb.ogg"), f.sound && std::string(f.sound) == "laser_start_halb.ogg")
            << f.ladedauer;
        laser.Bewege(schuetze, &ziel, 0);
    }
}

TEST_F(PlasmaTest, ChargingGlowsAndNeverFiresBeforeItsTime)
{
    Def("laser_0").SetZeit("ladedauer", TZeit::AusSekunden(0.5f));
    Ziel(TVektor(10, 5.1f, 0));
    Halte(0.25f);
    EXPECT_FALSE(laser.feuert);
    EXPECT_NEAR(laser.ladung, 0.4f, 1e-5f); // the last update came 0.2 s after the press
    Schritt(0.05f);
    laser.Bewege(schuetze, &ziel, HALTEN);
    EXPECT_NEAR(laser.ladung, 0.5f, 1e-5f);
    EXPECT_EQ(laser.Muni, 100u);
    EXPECT_EQ(Alle<TestKreatur>()[1]->schaeden.size(), 0u);
    ZeichenDurchgang licht(1.0f, ZeichenDurchgang::LICHTER, TVektor(0, 0, 0));
    laser.Zeichne(licht);
    ASSERT_EQ(licht.lichter.size(), 1u);
    EXPECT_NEAR(licht.lichter[0].farbe.x, 0.25f, 1e-5f);
    EXPECT_EQ(licht.lichter[0].schatten, 1);
    // Released while charging: idle again, no glow.
    laser.Bewege(schuetze, &ziel, 0);
    EXPECT_EQ(laser.ladung, 0.0f);
    EXPECT_EQ(Zeichne(ZeichenDurchgang::LICHTER), 0u);
}

TEST_F(PlasmaTest, ABeamTakesOneRoundPerIntervalAndBurnsWhatItRestsOn)
{
    Def("laser_0").SetZeit("brandStart", TZeit::AusSekunden(1.0f));
    TestKreatur* a = Ziel(TVektor(10, 5.1f, 0));
    Halte(2.2f);
    // Rounds at 0, 0.5, 1.0, 1.5 and 2.0 s.
    EXPECT_EQ(laser.Muni, 95u);
    EXPECT_EQ(a->schaeden.size(), 23u);
    EXPECT_NEAR(a->schaeden[1].menge, 1.0f, 1e-5f); // 10 per second over a step of 0.1 s
    EXPECT_EQ(a->schaeden[1].art, unsigned(Schaden_Feuer));
    // Afire once it rested more than a second on it (at 1.1 s), then again a second later (at 2.2 s).
    EXPECT_EQ(Alle<WirkObjekt>().size(), 2u);
    EXPECT_EQ(Effekte("laserende"), 23);
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_TRUE(lichter[0].schatten);

    // Another creature restarts the count.
    a->Gesundheit = 0.0f;
    Ziel(TVektor(12, 5.1f, 0));
    Halte(1.0f, false);
    EXPECT_EQ(Alle<WirkObjekt>().size(), 2u);
    Schritt(0.1f);
    laser.Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(Alle<WirkObjekt>().size(), 3u);
}

TEST_F(PlasmaTest, ABurnableWallCatchesFireAfterFourTenthsOfTheTime)
{
    Def("laser_0").SetZeit("brandStart", TZeit::AusSekunden(1.0f));
    w.tiles.tv->tiles[kreaturtest::WAND].flags |= kannBrennen;
    w.Wand(9, 0, 1, 10);
    Halte(0.4f);
    EXPECT_TRUE(Alle<WirkObjekt>().empty());
    EXPECT_NEAR(laser.strahlEnde.x, 9.0f, 0.05f);
    Schritt(0.1f);
    laser.Bewege(schuetze, &ziel, HALTEN);
    ASSERT_EQ(Alle<WirkObjekt>().size(), 1u);
    EXPECT_EQ(Alle<WirkObjekt>()[0]->tileX, 9u);
    EXPECT_EQ(Alle<WirkObjekt>()[0]->tileY, 5u);
}

TEST_F(PlasmaTest, ABeamIntoEmptySpaceHurtsNothing)
{
    Halte(0.3f);
    EXPECT_TRUE(laser.feuert);
    EXPECT_EQ(Effekte("laserende"), 0);
    EXPECT_NEAR((laser.strahlEnde - laser.muendung).Laenge(), 13.0f, 1e-4f);
    EXPECT_EQ(laser.Muni, 99u);
}

TEST_F(PlasmaTest, TheBeamSoundRestartsWhenOverAndStopsOnReleaseOrEmpty)
{
    NullTon ton;
    Halte(0.2f);
    EXPECT_EQ(ton.Spielt("laser_dauer.ogg"), 1);
    EXPECT_EQ(ton.Spielt("laser_feuer.ogg"), 1);
    ton.BeendeAlle();
    Schritt(0.1f);
    laser.Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(ton.Spielt("laser_dauer.ogg"), 1);
    EXPECT_EQ(ton.Spielt("laser_feuer.ogg"), 0);
    laser.Bewege(schuetze, &ziel, 0);
    EXPECT_EQ(ton.Spielt("laser_dauer.ogg"), 0);
    // Carried on without the trigger, frame after frame: the stopped sound is not stopped again.
    {
        LogMitschnitt log;
        for (int i = 0; i < 10; ++i)
        {
            Schritt(0.1f);
            laser.Bewege(schuetze, &ziel, 0);
        }
        EXPECT_FALSE(log.Enthaelt("Stoppen eines Sounds gescheitert"));
    }

    // The last round stops it at once; a new beam takes its first round at once, the interval having passed.
    laser.Muni = 2;
    Schritt(1.0f);
    Halte(0.4f);
    EXPECT_EQ(laser.Muni, 1u);
    EXPECT_EQ(ton.Spielt("laser_dauer.ogg"), 1);
    Schritt(0.1f);
    laser.Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(laser.Muni, 0u);
    EXPECT_EQ(ton.Spielt("laser_dauer.ogg"), 0);
}

TEST_F(PlasmaTest, IdleItShowsTheAimLaserFiringTheBeamItsDistortionAndLights)
{
    BeamSequenz("strahl_duenn", 32);
    BeamSequenz("strahl_zerr", 32);
    Def("laser_0").SetFloat("anzLichter", 2.0f);
    laser.Bewege(schuetze, &ziel, 0);
    ASSERT_GT(Zeichne(ZeichenDurchgang::UEBERLAGE), 2u);
    EXPECT_NEAR(grafik.grafik->farbAtlas->liste.instanzen[0].g, 64.0f / 255.0f, 1e-6f);

    Halte(0.1f);
    ASSERT_TRUE(laser.feuert);
    ASSERT_GT(Zeichne(ZeichenDurchgang::UEBERLAGE), 2u);
    EXPECT_FLOAT_EQ(grafik.grafik->farbAtlas->liste.instanzen[0].g, 0.25f);
    EXPECT_EQ(Zeichne(ZeichenDurchgang::FARBE), 0u);
    // Two lights per tile of the 13-tile beam.
    EXPECT_EQ(Zeichne(ZeichenDurchgang::LICHTER), 26u);
    ZeichenDurchgang zerr(1.0f, ZeichenDurchgang::EFFEKT, TVektor(0, 0, 0));
    laser.Zeichne(zerr);
    EXPECT_GT(grafik.grafik->normalAtlas->liste.instanzen.size(), 2u);

    laser.Bewege(schuetze, &ziel, 0);
    EXPECT_FALSE(laser.feuert);
    ASSERT_GT(Zeichne(ZeichenDurchgang::UEBERLAGE), 2u);
    EXPECT_NEAR(grafik.grafik->farbAtlas->liste.instanzen[0].g, 64.0f / 255.0f, 1e-6f);
}
}

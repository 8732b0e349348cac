// FlammeFackelTest.cpp -- flame shots: one hit per creature, glancing off stone and walls, burning tiles, the
// fourth hit and the lifetime; flares: sticking, bouncing, light, fading, burning out and the burn sound.
#include <gtest/gtest.h>

#include <cmath>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Inhalte/TileFlags.h"
#include "Levelobjekte/WirkObjekt.h"
#include "Objekte/PartikelKomponente.h"
#include "Objekte/SpielerObjekt.h"
#include "Waffen/WaffenTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using namespace waffentest;

namespace
{
// A creature that answers stone: nothing hurts it.
class Stein : public TestKreatur
{
public:
    using TestKreatur::TestKreatur;
    // The hit is still recorded by the base class, so a test can count it in schaeden. Only the
    // answer changes: the base's own reaction is dropped and the shot is told it struck stone.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override
    {
        TestKreatur::NimmSchaden(taeter, wo, menge, richtung, art, mitBluten);
        return SchadenReaktion_Stein;
    }
};

// Flames on the shooting range. The definition is written before a flame is created, and single
// tests overwrite the values they need, so the defaults here are chosen to stay out of the way.
class FlammeTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("feuer_0");
        // Far longer than a test's flight, so a flame that disappears early did so because of its
        // hits.
        d.SetZeit("lebensdauer", TZeit::AusSekunden(20.0f));
        // The share of the speed that is left after one second: 1.0 means no slowing, 0.5 halves
        // it each second.
        d.SetFloat("bremse", 1.0f);
        d.SetFloat("schaden", 4.0f);
        schuetze = Schuetze(TVektor(2, 5, 0));
    }
    // The pointer is only good while the flame exists. Tests that let it end ask
    // Alle<FlammenwerferSchussObjekt>() afterwards instead of touching it.
    FlammenwerferSchussObjekt* Flamme(const TVektor& start, const TVektor& v)
    {
        return new FlammenwerferSchussObjekt(&w.welt, 0, start, v, schuetze);
    }
    TestKreatur* schuetze = nullptr;
};

TEST_F(FlammeTest, EachCreatureOnceUntilAnotherOneWasHit)
{
    TestKreatur* a = Ziel(TVektor(6, 5, 0), 0.5f);
    TestKreatur* b = Ziel(TVektor(7.2f, 5, 0), 0.5f);
    w.Wand(9, 0, 1, 10);
    // At 4 tiles per second the wall is reached in about a second; the way back runs at 30
    // percent, 1.2 tiles per second, and takes some two seconds more. The loop's 400 steps of 0.05
    // s are just an upper bound, equal to the 20 s lifetime.
    FlammenwerferSchussObjekt* f = Flamme(TVektor(5, 5, 0), TVektor(4, 0, 0));
    // Out through a and b, off the wall, back through b (just hurt) and into a again.
    for (int i = 0; i < 400 && a->schaeden.size() < 2; ++i)
        Lauf(0.05f);
    ASSERT_EQ(a->schaeden.size(), 2u);
    EXPECT_EQ(b->schaeden.size(), 1u);
    // a, b and a again. One more would be the fourth hit and end the flame, and f could no longer
    // be read here.
    EXPECT_EQ(f->treffer, 3);
    // The flame itself is named as the culprit, not the shooter; the points still reach the
    // shooter because the flame hands on his target for them.
    EXPECT_EQ(a->schaeden[0].taeter, f);
    EXPECT_FLOAT_EQ(a->schaeden[0].menge, 4.0f);
    EXPECT_EQ(a->schaeden[0].art, unsigned(Schaden_Feuer));
    EXPECT_EQ(f->GetPunkteZielSpieler(), schuetze->GetPunkteZielSpieler());
}

TEST_F(FlammeTest, TheFourthHitStillHurtsAndEndsTheFlame)
{
    std::vector<TestKreatur*> reihe;
    // Creatures at x = 6, 7, 8, 9 and 10, each 0.6 tiles across. The flame moves 10 * 0.02 = 0.2
    // tiles per step, so it meets them one after the other.
    for (int i = 0; i < 5; ++i)
        reihe.push_back(Ziel(TVektor(6.0f + 1.0f * float(i), 5, 0), 0.3f));
    Flamme(TVektor(5, 5, 0), TVektor(10, 0, 0));
    for (int i = 0; i < 100 && !Alle<FlammenwerferSchussObjekt>().empty(); ++i)
        Lauf(0.02f);
    EXPECT_TRUE(Alle<FlammenwerferSchussObjekt>().empty());
    // The fourth creature has its damage too: the hit is dealt before the flame goes. The fifth
    // shows that nothing flies on.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reihe[size_t(i)]->schaeden.size(), 1u) << i;
    EXPECT_TRUE(reihe[4]->schaeden.empty());
}

TEST_F(FlammeTest, StoneAndWallsDeflectItAtThirtyPercentAndBurnableTilesCatchFire)
{
    Stein* s = new Stein(&w.welt, TVektor(6, 5, 0), 0.5f);
    s->Gesundheit = 100.0f;
    // Thrown 0.2 tiles beside the stone's centre, so it glances off at a slant and the angle check
    // below has a direction other than straight back.
    FlammenwerferSchussObjekt* f = Flamme(TVektor(5, 5.2f, 0), TVektor(10, 0, 0));
    Lauf(0.1f);
    EXPECT_EQ(s->schaeden.size(), 1u);
    // Stone does not count towards the four hits, although the damage call was made.
    EXPECT_EQ(f->treffer, 0);
    // 30 percent of 10 tiles per second. The drawn angle has to follow the new direction as well.
    EXPECT_NEAR(f->tempo.Laenge(), 3.0f, 1e-4f);
    EXPECT_LT(f->tempo.x, 0.0f);
    EXPECT_EQ(f->tempo.z, 0.0f);
    EXPECT_NEAR(f->GetWinkel(), std::atan2(f->tempo.y, f->tempo.x), 1e-5f);
    delete f;

    // A wall: with "brandDauer" 0 it only glances off; with more it sets the burnable cell afire.
    w.tiles.tv->tiles[kreaturtest::WAND].flags |= kannBrennen;
    w.Wand(9, 0, 1, 10);
    // The row y = 2 keeps clear of the stone at y = 5, so the wall is all it can meet. One step of
    // 1 tile carries it from 8.5 into the cells at x = 9.
    f = Flamme(TVektor(8.5f, 2, 0), TVektor(10, 0, 0));
    Lauf(0.1f);
    EXPECT_TRUE(Alle<WirkObjekt>().empty());
    EXPECT_NEAR(f->tempo.x, -3.0f, 1e-3f);
    delete f;
    Def("feuer_0").SetZeit("brandDauer", TZeit::AusSekunden(2.0f));
    Def("feuer_0").SetFloat("brandSchaden", 3.0f);
    f = Flamme(TVektor(8.5f, 2, 0), TVektor(10, 0, 0));
    // The factor scales both the strength and the length of the fire: 3.0 * 0.5 = 1.5 damage and
    // 2.0 s * 0.5 = 1.0 s.
    f->schadensFaktor = 0.5f;
    Lauf(0.1f);
    ASSERT_EQ(Alle<WirkObjekt>().size(), 1u);
    const WirkObjekt& feuer = *Alle<WirkObjekt>()[0];
    EXPECT_EQ(feuer.tileX, 9u);
    EXPECT_EQ(feuer.tileY, 2u);
    EXPECT_FLOAT_EQ(feuer.Schadensmenge, 1.5f);
    EXPECT_NEAR(feuer.dauer.Sekunden(), 1.0f, 1e-6f);
}

TEST_F(FlammeTest, ItLivesUpToTheFrameItsLifetimeIsReachedAndGrowsAsItGoes)
{
    ObjektDef& d = Def("feuer_0");
    d.SetZeit("lebensdauer", TZeit::AusSekunden(0.3f));
    d.SetFloat("startGroesse", 0.5f);
    d.SetFloat("endGroesse", 1.5f);
    d.SetFarbe("startFarbe", TAlphaFarbe(1, 1, 0, 1));
    d.SetFarbe("endFarbe", TAlphaFarbe(1, 0, 0, 1));
    // The fourth component of the light colours is no opacity here: it comes back below as the
    // light's radius, going from 2 to 4.
    d.SetFarbe("startLicht", TAlphaFarbe(1, 1, 1, 2));
    d.SetFarbe("endLicht", TAlphaFarbe(1, 1, 1, 4));
    d.SetFloat("bremse", 0.5f);
    d.SetSequenz("projektil", grafik.Sequenz("flamme", 1));
    FlammenwerferSchussObjekt* f = Flamme(TVektor(5, 5, 0), TVektor(3, 0, 0));
    Lauf(0.1f);
    EXPECT_NEAR(f->tempo.x, 3.0f * std::pow(0.5f, 0.1f), 1e-5f);
    Lauf(0.05f);
    // Half way: size 1.0, green half gone, full fade; stretched along the flight.
    ZeichenDurchgang d4(1.0f, ZeichenDurchgang::UEBERLAGE, TVektor(0, 0, 0));
    d4.linksOben = TVektor(0, 0, 0);
    d4.rechtsUnten = TVektor(20, 20, 0);
    f->Zeichne(d4);
    ASSERT_EQ(Sprites(), 1u);
    const Quarn_GrafikInstanz& s = grafik.grafik->farbAtlas->liste.instanzen[0];
    // Size 1.0, midway between 0.5 and 1.5, is one tile of 64 pixels. The width adds the stretch:
    // the speed is down to about 2.70 after 0.15 s, which gives 1.90 * 64, about 122 pixels.
    EXPECT_NEAR(s.hoehe, 64.0f, 1e-3f);
    EXPECT_NEAR(s.breite, (f->tempo.Laenge() / 3.0f + 1.0f) * 64.0f, 1e-3f);
    EXPECT_NEAR(s.g, 0.5f, 1e-5f);
    EXPECT_NEAR(s.a, 0.75f, 1e-5f); // faded in for 0.15 s of 0.2
    ZeichenDurchgang d2(1.0f, ZeichenDurchgang::LICHTER, TVektor(0, 0, 0));
    d2.linksOben = d4.linksOben;
    d2.rechtsUnten = d4.rechtsUnten;
    f->Zeichne(d2);
    ASSERT_EQ(d2.lichter.size(), 1u);
    EXPECT_NEAR(d2.lichter[0].kegel.x, 3.0f, 1e-5f);
    // This brings the age to 0.3 s, the full lifetime, and the flame is still there; the next
    // update, 0.01 s later, removes it.
    Lauf(0.15f);
    EXPECT_EQ(Alle<FlammenwerferSchussObjekt>().size(), 1u);
    Lauf(0.01f);
    EXPECT_TRUE(Alle<FlammenwerferSchussObjekt>().empty());
}

// Flares burn brightly for "lebensdauer" (5 s) and then fade for "enddauer" (2 s), so one thrown
// here is gone after 7 s. The thrower is a real player object, since the fire a flare starts
// records his id.
class FackelTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("wurffackel");
        d.SetZeit("lebensdauer", TZeit::AusSekunden(5.0f));
        d.SetZeit("enddauer", TZeit::AusSekunden(2.0f));
        d.SetFloat("bremse", 0.5f);
        d.SetFloat("brandSchaden", 2.0f);
        d.SetFloat("brandWeite", 1.0f);
        d.SetZeit("brandAbstand", TZeit::AusSekunden(0.5f));
        d.SetFloat("lichtRadius", 4.0f);
        d.SetFarbe("lichtFarbe", TAlphaFarbe(1, 0.5f, 0.25f, 1));
        spieler = new SpielerObjekt(&w.welt, 0);
        spieler->SetPosition(TVektor(2, 2, 0));
    }
    LichtGranateObjekt* Wirf(const TVektor& p, const TVektor& v)
    {
        return new LichtGranateObjekt(&w.welt, p, v, spieler);
    }
    SpielerObjekt* spieler = nullptr;
};

TEST_F(FackelTest, ItSticksToWhatHoldsFlaresAndBouncesOffTheRest)
{
    TestKreatur* haftet = Ziel(TVektor(7, 5, 0));
    // Two tiles at 10 per second, slightly braked, take two updates of 0.1 s.
    LichtGranateObjekt* f = Wirf(TVektor(5, 5, 0), TVektor(10, 0, 0));
    EXPECT_EQ(f->GetFlags(), uint32_t(Objekt_BlockiertSicht | Objekt_IstAllzeitAktiv));
    ASSERT_NE(dynamic_cast<PartikelKomponente*>(f->GetKomponente(0)), nullptr);
    Lauf(0.1f);
    Lauf(0.1f);
    EXPECT_EQ(f->GetVater(), haftet);
    EXPECT_EQ(f->tempo, TVektor(0, 0, 0));
    // The creature burns for the flare's bright time left plus half its fade (stuck at the age of 0.2 s).
    ASSERT_EQ(Alle<WirkObjekt>().size(), 1u);
    EXPECT_NEAR(Alle<WirkObjekt>()[0]->dauer.Sekunden(), 5.0f + 1.0f - 0.2f, 1e-4f);
    EXPECT_EQ(Alle<WirkObjekt>()[0]->verursacherId, spieler->GetId());

    TestKreatur* glatt = Ziel(TVektor(7, 8, 0));
    // Creatures from Ziel hold flares unless this flag is taken away, as the first throw showed.
    glatt->SetFlags(glatt->GetFlags() & ~Objekt_HaftetFackeln);
    LichtGranateObjekt* g = Wirf(TVektor(5, 8, 0), TVektor(10, 0, 0));
    Lauf(0.1f);
    Lauf(0.1f);
    EXPECT_EQ(g->GetVater(), nullptr);
    EXPECT_LT(g->tempo.x, 0.0f);
    // Braked for 0.2 s and then halved by the bounce: 10 * 0.871 * 0.5, about 4.35.
    EXPECT_NEAR(g->tempo.Laenge(), 10.0f * std::pow(0.5f, 0.2f) * 0.5f, 1e-3f);

    w.Wand(9, 0, 1, 20);
    LichtGranateObjekt* h = Wirf(TVektor(8.5f, 12, 0), TVektor(10, 0, 0));
    Lauf(0.1f);
    EXPECT_LT(h->tempo.x, 0.0f);
    EXPECT_NEAR(h->tempo.Laenge(), 10.0f * std::pow(0.5f, 0.1f) * 0.5f, 1e-3f);
}

TEST_F(FackelTest, LightFadesOutAndTheFlareBurnsDownToAMark)
{
    NullTon ton;
    LichtGranateObjekt* f = Wirf(TVektor(5, 5, 0), TVektor(0, 0, 0));
    // Draws only the light pass. Without a light it returns -1, which no expected colour matches,
    // so a missing light fails the check instead of reading an empty list.
    const auto Licht = [&] {
        ZeichenDurchgang d(1.0f, ZeichenDurchgang::LICHTER, TVektor(0, 0, 0));
        d.linksOben = TVektor(0, 0, 0);
        d.rechtsUnten = TVektor(20, 20, 0);
        f->Zeichne(d);
        return d.lichter.empty() ? TVektor(-1, -1, -1) : d.lichter[0].farbe;
    };
    Lauf(1.0f);
    EXPECT_EQ(ton.Spielt("fackelbrand.ogg"), 1);
    // Burning: twice the light colour (the flicker is at full strength at this age).
    EXPECT_NEAR(Licht().x, 2.0f, 1e-5f);
    EXPECT_NEAR(Licht().y, 1.0f, 1e-5f);
    // Age 6 s: the 5 bright seconds and one of the two fading ones.
    for (int i = 0; i < 5; ++i)
        Lauf(1.0f);
    // Half way through the fade: half the light and half the sound.
    ASSERT_EQ(Alle<LichtGranateObjekt>().size(), 1u);
    const Quarn_NullAudioGeraet::Stimme* stimme = nullptr;
    for (const auto& s : ton.Geraet().stimmen)
        if (s.klang)
            stimme = &s;
    ASSERT_NE(stimme, nullptr);
    EXPECT_NEAR(stimme->lautstaerke, 0.5f, 1e-5f);
    EXPECT_NEAR(Licht().x, 1.0f, 1e-3f);
    // Age 6.9 s, just before the end at 7 s; the next step goes to 7.1 s, where the mark is left
    // and the sound must have stopped.
    Lauf(0.9f);
    EXPECT_EQ(Alle<LichtGranateObjekt>().size(), 1u);
    Lauf(0.2f);
    EXPECT_TRUE(Alle<LichtGranateObjekt>().empty());
    EXPECT_EQ(Effekte("schmWurffackel"), 1);
    EXPECT_EQ(ton.Spielt("fackelbrand.ogg"), 0);
}

// The white glow marks the flare itself; the light reaches the radius and scares creatures there. A glow as wide as
// the light covered a third of the screen for the whole burn time.
TEST_F(FackelTest, TheGlowIsASmallCoreWhileTheLightKeepsItsRadius)
{
    LichtGranateObjekt* f = Wirf(TVektor(5, 5, 0), TVektor(0, 0, 0));
    Lauf(1.0f);
    ZeichenDurchgang licht(1.0f, ZeichenDurchgang::LICHTER, TVektor(0, 0, 0));
    licht.linksOben = TVektor(0, 0, 0);
    licht.rechtsUnten = TVektor(20, 20, 0);
    f->Zeichne(licht);
    ASSERT_EQ(licht.lichter.size(), 1u);
    EXPECT_EQ(licht.lichter[0].kegel.x, 4.0f);

    ZeichenDurchgang oben(1.0f, ZeichenDurchgang::UEBERLAGE, TVektor(0, 0, 0));
    oben.linksOben = TVektor(0, 0, 0);
    oben.rechtsUnten = TVektor(20, 20, 0);
    // The list keeps earlier sprites, so only those added by the next call are looked at.
    const size_t vorher = Sprites();
    f->Zeichne(oben);
    const auto& sprites = grafik.grafik->farbAtlas->liste.instanzen;
    // Glow sprites are told apart by their negative alpha. They are counted because the limits in
    // the loop would also hold if no glow were drawn.
    int glut = 0;
    for (size_t i = vorher; i < sprites.size(); ++i)
        if (sprites[i].a < 0.0f)
        {
            ++glut;
            // At most 0.3 of the radius across (4 tiles of 64 pixels), and at most half as bright again as what
            // lies under it at full burn.
            EXPECT_LE(sprites[i].breite, 0.3f * 4.0f * 64.0f + 0.01f);
            EXPECT_LE(sprites[i].hoehe, 0.3f * 4.0f * 64.0f + 0.01f);
            EXPECT_GE(sprites[i].a, -0.5f - 1e-5f);
        }
    EXPECT_EQ(glut, 1);
}

TEST_F(FackelTest, TheBurnSoundRestartsWhereTheFlaresAgePutsIt)
{
    NullTon ton;
    LichtGranateObjekt* f = Wirf(TVektor(5, 5, 0), TVektor(0, 0, 0));
    // Changed after the throw and still effective: the flare looks its lifetime up while burning.
    // With the 7 s of the fixture it would be burnt out at the age set next.
    Def("wurffackel").SetZeit("lebensdauer", TZeit::AusSekunden(100.0f));
    f->startZeit = w.welt.zeit.jetzt - TZeit::AusSekunden(12.3f);
    Lauf(0.1f);
    ASSERT_EQ(ton.Spielt("fackelbrand.ogg"), 1);
    for (const auto& s : ton.Geraet().stimmen)
        if (s.klang)
        {
            // The age is 12.3 + 0.1 = 12.4 s, or 12400 ms. The 9000 ms missing here are whole
            // passes of the looping sound, and the rest is where it starts.
            EXPECT_EQ(s.position, 3400u);
        }
}
}

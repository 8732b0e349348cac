// ZombieTest.cpp -- the zombie's states in a headless world: idle, noticing, hunting along a path, biting at its
// interval, leaping and slamming, fleeing in fear, dying once with signal, points and remains; and its variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Inhalte/TileFlags.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Kreaturen/ZominbieObjekt.h"
#include "Kreaturen/ZumboObjekt.h"
#include "LogMitschnitt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/PlattformTestHilfe.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
class ZombieTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("zombie", {"stehen", "laufen", "schlurfen", "schmerz1", "schmerz2", "angriff1",
                                             "angriff2", "sprung", "kloppe"});
        d.SetFloat("gesundheit", 50.0f);
        d.SetFloat("kollRadius", 0.4f);
        d.SetFloat("rotTempo", 8.0f);
        d.SetFloat("idleRadius", 2.0f);
        d.SetFloat("laufTempo", 4.0f);
        d.SetFloat("angriffTempo", 25.0f);
        d.SetFloat("suchRadius", 8.0f);
        // Beyond its own radius: the bodies keep the zombie 0.4 from the victim's shape.
        d.SetFloat("schadenAbstand", 0.6f);
        d.SetZeit("schadenZeit", TZeit::AusSekunden(1.0f));
        d.SetFloat("schadenMin", 10.0f);
        d.SetFloat("schadenMax", 10.0f);
        d.SetFloat("schubsStaerke", 0.01f);
    }
    ZombieObjekt* Zombie(const TVektor& p, float winkel = 0.0f)
    {
        auto* z = new ZombieObjekt(&w.welt);
        z->SetPosition(p);
        z->SetWinkel(winkel);
        return z;
    }
    // A player-team creature that outlives every bite.
    TestKreatur* Opfer(const TVektor& p)
    {
        TestKreatur* k = Schuetze(p);
        k->Gesundheit = k->MaxGesundheit = 100000.0f;
        return k;
    }
};

TEST_F(ZombieTest, ConstructionTakesItsDefinitionAndFirstTimers)
{
    Schritt(20.0f);
    ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
    EXPECT_EQ(z->GetDef(), grafik.grafik->GetObjektDef("zombie"));
    EXPECT_EQ(z->Gesundheit, 50.0f);
    EXPECT_EQ(z->LaufKollRadius, 0.4f);
    EXPECT_EQ(z->form.GetRadius(), 0.4f);
    EXPECT_EQ(z->team, 1u);
    EXPECT_EQ(z->GetFlags(), MonsterObjekt::StandardFlags);
    EXPECT_EQ(z->heim.x, -100.0f);
    EXPECT_EQ(z->anim.sequenz, Seq("zombie", "stehen"));
    // The first search is 1 to 3 s after now; the first groan 1 to 10 s after time 0, so at once here.
    EXPECT_GE(z->naechsteSuche, w.welt.zeit.jetzt + TZeit::AusSekunden(1.0f));
    EXPECT_LE(z->naechsteSuche, w.welt.zeit.jetzt + TZeit::AusSekunden(3.0f));
    EXPECT_LE(z->naechsterIdleSound, TZeit::AusSekunden(10.0f));
    const int vorher = ton.Starts();
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(ton.Starts(), vorher + 1);
    EXPECT_GT(z->naechsterIdleSound, w.welt.zeit.jetzt + TZeit::AusSekunden(6.9f));
    // Home was unset: the first idle update takes the position.
    EXPECT_EQ(z->heim, TVektor(5, 5, 0));
}

TEST_F(ZombieTest, NoticesHuntsAlongThePathAndBitesAtItsInterval)
{
    // A wall between them: the zombie sees around its end and walks the path the grid gives.
    w.Wand(8, 2, 1, 6);
    w.welt.wegenetz.Initialisiere(w.welt);
    ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
    TestKreatur* opfer = Opfer(TVektor(11, 10, 0));
    ASSERT_TRUE(LaufBis(4.0f, [&] { return z->zustand == ZombieObjekt::JAGD; }));
    EXPECT_EQ(z->ziel.GetId(), opfer->GetId());
    EXPECT_TRUE(z->IstAggressiv());
    // It goes around the wall's end, never through it.
    bool durchDieWand = false;
    ASSERT_TRUE(LaufBis(8.0f, [&] {
        const TVektor& p = z->GetPosition();
        durchDieWand |= p.x > 7.7f && p.x < 9.3f && p.y < 7.8f;
        return !opfer->schaeden.empty();
    }));
    EXPECT_FALSE(durchDieWand);
    const TZeit ersterBiss = w.welt.zeit.jetzt;
    EXPECT_EQ(opfer->schaeden[0].menge, 10.0f);
    EXPECT_EQ(opfer->schaeden[0].taeter, z);
    EXPECT_EQ(opfer->schaeden[0].art, unsigned(Schaden_Schuss));
    EXPECT_TRUE(opfer->schaeden[0].mitBluten);
    ASSERT_TRUE(LaufBis(3.0f, [&] { return opfer->schaeden.size() == 2; }));
    const float abstand = (w.welt.zeit.jetzt - ersterBiss).Sekunden();
    EXPECT_GT(abstand, 1.0f);
    EXPECT_LT(abstand, 1.0f + 2.5f / 60.0f);
}

TEST_F(ZombieTest, ALostTargetSendsItBackToIdleWithAQuickSearch)
{
    ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
    TestKreatur* opfer = Opfer(TVektor(9, 5, 0));
    z->SetAggressiv(unsigned(opfer->GetId()));
    ASSERT_EQ(z->zustand, ZombieObjekt::JAGD);
    Lauf(1.0f / 60.0f);
    delete opfer;
    // The id passes to another creature: the reference notices.
    TestKreatur* fremd = Opfer(TVektor(30, 30, 0));
    ASSERT_EQ(fremd->GetId(), z->ziel.GetId());
    const TVektor vorher = z->GetPosition();
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(z->zustand, ZombieObjekt::IDLE);
    EXPECT_FALSE(z->IstAggressiv());
    EXPECT_LE(z->naechsteSuche, w.welt.zeit.jetzt + TZeit::AusSekunden(0.5f));
    // The common tail ran: the velocity decayed and moved it.
    EXPECT_NE(z->GetPosition(), vorher);
    z->SetAggressiv(9999);
    EXPECT_EQ(z->zustand, ZombieObjekt::IDLE);
}

TEST_F(ZombieTest, HitsCountDoubleFromBehindAndPushEvenAtZero)
{
    struct Fall
    {
        float richtung, menge, gesundheit;
    };
    // Facing 0: a hit travelling along +x comes from behind.
    for (const Fall f :
         {Fall{0.0f, 10.0f, 30.0f}, Fall{1.0f, 10.0f, 40.0f}, Fall{3.14159f, 10.0f, 40.0f}, Fall{0.5f, 10.0f, 35.0f}})
    {
        ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
        EXPECT_EQ(z->NimmSchaden(nullptr, z->GetPosition(), f.menge,
                                 TVektor(std::cos(f.richtung), std::sin(f.richtung), 0), 0, false),
                  SchadenReaktion_Blut);
        EXPECT_NEAR(z->Gesundheit, f.gesundheit, 1e-4f) << f.richtung;
        delete z;
    }
    ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
    z->NimmSchaden(nullptr, z->GetPosition(), 0.0f, TVektor(0, 1, 0), 0, false);
    // 80 x k (1 + (1 - pi/2) clipped at 0: 1) x 0.01.
    EXPECT_NEAR(z->Tempo.y, 0.8f, 1e-5f);
    EXPECT_EQ(z->Gesundheit, 50.0f);
    // The push never exceeds 10 tiles per second.
    z->NimmSchaden(nullptr, z->GetPosition(), 1.0f, TVektor(0, 100000, 0), 0, false);
    EXPECT_NEAR(z->Tempo.Laenge(), 10.0f, 1e-4f);
}

TEST_F(ZombieTest, PainSoundsAtMostTwiceASecondAndAnIdleZombieTurnsOnItsAttacker)
{
    Schritt(10.0f);
    ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
    TestKreatur* taeter = Opfer(TVektor(7, 5, 0));
    const int vorher = ton.Starts();
    z->NimmSchaden(taeter, z->GetPosition(), 1.0f, TVektor(-1, 0, 0), 0, false);
    EXPECT_EQ(z->zustand, ZombieObjekt::JAGD);
    EXPECT_EQ(z->ziel.GetId(), taeter->GetId());
    Schritt(0.3f);
    z->NimmSchaden(taeter, z->GetPosition(), 1.0f, TVektor(-1, 0, 0), 0, false);
    EXPECT_EQ(ton.Starts(), vorher + 1);
    Schritt(0.3f);
    z->NimmSchaden(taeter, z->GetPosition(), 1.0f, TVektor(-1, 0, 0), 0, false);
    EXPECT_EQ(ton.Starts(), vorher + 2);
}

TEST_F(ZombieTest, DiesOnceWithSignalPointsAndRemains)
{
    ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
    // The variant bit picks the remains even without an alternative definition.
    z->variante = 0;
    z->SterbeFilm = "abgang";
    TestKreatur* schuetze = Schuetze(TVektor(2, 5, 0));
    schuetze->SetPunkteZielSpieler(1);
    LogMitschnitt log;
    // Hit from the front (travelling against the facing): the first corpse of the pair.
    EXPECT_EQ(z->NimmSchaden(schuetze, z->GetPosition(), 100.0f, TVektor(-1, 0, 0), 0, false), SchadenReaktion_Blut);
    EXPECT_EQ(z->zustand, ZombieObjekt::TOT);
    EXPECT_EQ(z->NimmSchaden(schuetze, z->GetPosition(), 100.0f, TVektor(-1, 0, 0), 0, false), SchadenReaktion_Stein);
    ASSERT_EQ(tode.size(), 1u);
    // Its death film was asked for once (the level has no film of that name).
    EXPECT_EQ(std::count_if(log.zeilen.begin(), log.zeilen.end(),
                            [](const std::string& z) { return z.find("\"abgang\"") != std::string::npos; }),
              1);
    EXPECT_EQ(tode[0].opfer, z);
    EXPECT_EQ(tode[0].taeter, schuetze);
    EXPECT_EQ(Punkte(1), 40u);
    EXPECT_EQ(Punkte(0), 0u);
    EXPECT_EQ(Effekte("schmZombie1"), 1);
    EXPECT_EQ(Effekte("schmZombie2"), 0);
    EXPECT_EQ(Effekte("schmLeiche"), 8);
    EXPECT_TRUE(variablen.empty());
    // The next update deletes it.
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<ZombieObjekt>().empty());

    // A killer without a score player credits nobody; a hit from behind leaves the second corpse.
    z = Zombie(TVektor(5, 5, 0));
    z->variante = 0;
    TestKreatur* niemand = Schuetze(TVektor(2, 5, 0));
    z->NimmSchaden(niemand, z->GetPosition(), 100.0f, TVektor(1, 0, 0), 0, false);
    EXPECT_EQ(Effekte("schmZombie2"), 1);
    EXPECT_EQ(Punkte(1), 40u);
}

TEST_F(ZombieTest, TheFifthAcidKillOfALevelUnlocksSkill08Once)
{
    for (int i = 0; i < 6; ++i)
    {
        ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
        z->NimmSchaden(nullptr, z->GetPosition(), 100.0f, TVektor(1, 0, 0), Schaden_Gift, false);
        EXPECT_EQ(errungenschaften.size(), i >= 4 ? 1u : 0u) << i;
        delete z;
    }
    EXPECT_EQ(variablen["lvl.saeuretot"], 6.0f);
    EXPECT_EQ(errungenschaften, std::vector<std::string>{"skill08"});
    // Other kinds of death do not count.
    ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
    z->NimmSchaden(nullptr, z->GetPosition(), 100.0f, TVektor(1, 0, 0), Schaden_Feuer, false);
    EXPECT_EQ(variablen["lvl.saeuretot"], 6.0f);
}

TEST_F(ZombieTest, FearMakesItFleeAndItReturnsToTheHunt)
{
    ZombieObjekt* z = Zombie(TVektor(10, 10, 0));
    TestKreatur* opfer = Opfer(TVektor(12, 10, 0));
    z->SetAggressiv(unsigned(opfer->GetId()));
    // A fear of exactly 1 does nothing; above it the zombie turns away along the fear's direction.
    z->Furcht = TVektor(0, 0, 1.0f);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(z->zustand, ZombieObjekt::JAGD);
    z->Furcht = TVektor(-5, 0, 3.0f);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(z->zustand, ZombieObjekt::ANGST);
    EXPECT_EQ(z->anim.sequenz, Seq("zombie", "schmerz1"));
    LaufFuer(0.5f);
    EXPECT_LT(z->GetPosition().x, 10.0f);
    // Fear decays by 0.3 per second: below 0.5 after about 1.5 s; back to the target it knew.
    ASSERT_TRUE(LaufBis(3.0f, [&] { return z->zustand != ZombieObjekt::ANGST; }));
    EXPECT_EQ(z->zustand, ZombieObjekt::JAGD);
    EXPECT_LT(z->Furcht.z, 0.5f);
}

// A level's script may hang a platform on a zombie whose area holds the zombie. Hunting round a wall it turns and walks
// by itself alone: the platform stays on it and a crate on the platform keeps its place.
TEST_F(ZombieTest, APlatformHungOnItAroundItselfNeverCarriesIt)
{
    w.Wand(8, 2, 1, 6);
    w.welt.wegenetz.Initialisiere(w.welt);
    ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
    TestKreatur* opfer = Opfer(TVektor(11, 10, 0));
    BasisObjekt* q = plattformtest::HaengePlattformAn(*z, 6, 6);
    auto* kiste = new BasisObjekt(&w.welt);
    kiste->SetPosition(TVektor(5.5f, 4, 0));
    const TVektor kisteAufIhm = plattformtest::ImTraeger(*z, *kiste);
    float gedreht = 0.0f, gegangen = 0.0f;
    for (int i = 0; i < 6 * 60; ++i)
    {
        const float winkel = z->GetWinkel();
        const TVektor vorher = z->GetPosition();
        Lauf(1.0f / 60.0f);
        // No faster than its own turn and its leap: carried by its own platform, it went with the platform again.
        const float drehung = std::fabs(WinkelDiff(winkel, z->GetWinkel()));
        const float schritt = std::hypot(z->GetPosition().x - vorher.x, z->GetPosition().y - vorher.y);
        ASSERT_LE(drehung, 8.0f / 60.0f + 1e-4f) << i;
        ASSERT_LE(schritt, 25.0f / 60.0f) << i;
        gedreht += drehung;
        gegangen += schritt;
        const TVektor platz = plattformtest::ImTraeger(*z, *q);
        ASSERT_NEAR(platz.x, 0.0f, 1e-3f) << i;
        ASSERT_NEAR(platz.y, 0.0f, 1e-3f) << i;
        plattformtest::ErwarteStarr(kisteAufIhm, plattformtest::ImTraeger(*z, *kiste), "the crate on the platform");
        if (HasFailure())
            break;
    }
    // It hunted, turning and walking; its prey, once in the area, rides along ahead of it.
    EXPECT_EQ(z->ziel.GetId(), opfer->GetId());
    EXPECT_GT(gedreht, 1.0f);
    EXPECT_GT(gegangen, 2.0f);
}

class ZombieAktionTest : public ZombieTest
{
protected:
    void SetUp() override
    {
        ZombieTest::SetUp();
        ObjektDef& d = Def("zombie");
        d.SetZeit("aktionAbstand", TZeit::AusSekunden(0.5f));
        d.SetFloat("sprungTempo", 8.0f);
        d.SetZeit("sprungDauer", TZeit::AusSekunden(0.5f));
        d.SetZeit("dauerBisKloppe", TZeit::AusSekunden(0.4f));
        d.SetZeit("dauerNachKloppe", TZeit::AusSekunden(0.6f));
        d.SetFloat("kloppBreite", 0.5f);
        d.SetFloat("kloppWeite", 2.0f);
        d.SetFloat("kloppSchaden", 30.0f);
        d.SetFloat("kloppSchubs", 1.0f);
        d.SetFloat("kloppWelleTempo", 5.0f);
    }
};

TEST_F(ZombieAktionTest, ALeapLastsItsWholeDurationAndHitsEachVictimOnce)
{
    Def("zombie").SetFloat("kannSpringen", 1.0f);
    ZombieObjekt* z = Zombie(TVektor(5, 10, 0));
    TestKreatur* opfer = Opfer(TVektor(9, 10, 0));
    TestKreatur* daneben = Opfer(TVektor(7.5f, 10.5f, 0));
    z->SetAggressiv(unsigned(opfer->GetId()));
    // The action time lies far back: the leap still takes its whole duration from its start.
    Schritt(5.0f);
    ASSERT_TRUE(LaufBis(2.0f, [&] { return z->zustand == ZombieObjekt::SPRUNG; }));
    const TZeit start = w.welt.zeit.jetzt;
    EXPECT_EQ(z->anim.sequenz, Seq("zombie", "sprung"));
    EXPECT_EQ(z->anim.modus, uint32_t(AnimZustand::EINMAL));
    ASSERT_TRUE(LaufBis(2.0f, [&] { return z->zustand != ZombieObjekt::SPRUNG; }));
    EXPECT_NEAR((w.welt.zeit.jetzt - start).Sekunden(), 0.5f, 2.0f / 60.0f);
    EXPECT_EQ(z->zustand, ZombieObjekt::JAGD);
    // Flying through both: each bitten by the leap once.
    EXPECT_EQ(opfer->schaeden.size(), 1u);
    EXPECT_EQ(daneben->schaeden.size(), 1u);
    EXPECT_GE(z->aktionsZeit, w.welt.zeit.jetzt + TZeit::AusSekunden(0.5f * 1.2f - 0.01f));
}

TEST_F(ZombieAktionTest, ASlamWindsUpStrikesAConeWithWavesAndRecovers)
{
    Def("zombie").SetFloat("kannKloppen", 1.0f);
    ZombieObjekt* z = Zombie(TVektor(5, 10, 0));
    TestKreatur* opfer = Opfer(TVektor(9, 10, 0));
    z->SetAggressiv(unsigned(opfer->GetId()));
    Schritt(5.0f);
    ASSERT_TRUE(LaufBis(2.0f, [&] { return z->zustand == ZombieObjekt::KLOPPEN; }));
    const TZeit start = w.welt.zeit.jetzt;
    EXPECT_EQ(z->anim.sequenz, Seq("zombie", "kloppe"));
    ASSERT_TRUE(LaufBis(2.0f, [&] { return z->zustand == ZombieObjekt::ERHOLEN; }));
    EXPECT_NEAR((w.welt.zeit.jetzt - start).Sekunden(), 0.4f, 2.0f / 60.0f);
    // int(10 x 0.5 + 0.5) waves, and the blast's events queued.
    EXPECT_EQ(Effekte("welle_frickel"), 5);
    EXPECT_NE(w.welt.zerstoerung.ereignisse.begin(), w.welt.zerstoerung.ereignisse.end());
    const TZeit schlag = w.welt.zeit.jetzt;
    ASSERT_TRUE(LaufBis(2.0f, [&] { return z->zustand == ZombieObjekt::JAGD; }));
    EXPECT_NEAR((w.welt.zeit.jetzt - schlag).Sekunden(), 0.6f, 2.0f / 60.0f);
}

TEST_F(ZombieTest, AHuntingZombieBreaksTheWallItPushesAndAnIdleOneDoesNot)
{
    TileDaten brechbar;
    brechbar.flags = blockiertLauf | durchMonster;
    w.tiles.tv->tiles.SetzeAn(8, brechbar);
    PixelMaske voll;
    for (uint64_t& zeile : voll.zeilen)
        zeile = ~uint64_t(0);
    w.tiles.tv->masken.SetzeAn(8, voll);
    w.Fuelle(7, 5, 1, 1, 4, 8);
    ZombieObjekt* z = Zombie(TVektor(6.5f, 5.5f, 0));
    EXPECT_TRUE(z->StoesstAn(TVektor(7.1f, 5.5f, 0)));
    EXPECT_EQ(w.welt.karte.GetZelle(7, 5).tile[4], 8u);
    TestKreatur* opfer = Opfer(TVektor(12, 5.5f, 0));
    z->SetAggressiv(unsigned(opfer->GetId()));
    EXPECT_TRUE(z->StoesstAn(TVektor(7.1f, 5.5f, 0)));
    EXPECT_EQ(w.welt.karte.GetZelle(7, 5).tile[4], 0u);
    EXPECT_LT(z->Tempo.x, 0.0f);
}

TEST_F(ZombieTest, ZumboAndMinbieAreZombiesWithTheirOwnDefinitions)
{
    ObjektDef& zumbo = KreaturDef("zumbo", {"stehen"});
    zumbo.SetFloat("gesundheit", 300.0f);
    zumbo.SetFloat("kollRadius", 0.8f);
    Def("zombie").SetFloat("skalZufall", 0.2f);
    ObjektDef& minbie = KreaturDef("minbie", {"stehen"});
    minbie.SetFloat("gesundheit", 20.0f);
    minbie.SetFloat("kollRadius", 0.2f);
    minbie.SetFloat("skalierung", 0.5f);

    auto* gross = dynamic_cast<ZumboObjekt*>(ObjekteHelfer::ErstelleObjekt("ZumboObjekt", &w.welt));
    ASSERT_NE(gross, nullptr);
    EXPECT_EQ(gross->GetDef(), grafik.grafik->GetObjektDef("zumbo"));
    EXPECT_EQ(gross->MaxGesundheit, 300.0f);
    EXPECT_EQ(gross->form.GetRadius(), 0.8f);
    // The look stays what the zombie drew: a scale within the zombie's spread.
    EXPECT_NEAR(gross->skalierung, 1.0f, 0.2001f);
    gross->NimmSchaden(nullptr, gross->GetPosition(), 1000.0f, TVektor(-1, 0, 0), 0, false);
    EXPECT_EQ(Effekte("schmZumbo1"), 1);
    EXPECT_EQ(Effekte("schmZombie"), 0);

    auto* klein = dynamic_cast<ZominbieObjekt*>(ObjekteHelfer::ErstelleObjekt("ZominbieObjekt", &w.welt));
    ASSERT_NE(klein, nullptr);
    EXPECT_EQ(klein->GetDef(), grafik.grafik->GetObjektDef("minbie"));
    EXPECT_EQ(klein->MaxGesundheit, 20.0f);
    EXPECT_EQ(klein->skalierung, 0.5f);
    EXPECT_EQ(klein->form.GetRadius(), 0.2f);
}

TEST_F(ZombieTest, TheAlternativeLookIsChosenByTheVariantBit)
{
    ObjektDef& alt = KreaturDef("zombie2", {"stehen"});
    alt.SetFloat("gesundheit", 77.0f);
    Def("zombie").SetString("alternativDef", "zombie2");
    int varianten[2] = {0, 0};
    for (int i = 0; i < 20; ++i)
    {
        ZombieObjekt* z = Zombie(TVektor(5, 5, 0));
        ++varianten[z->variante];
        EXPECT_EQ(z->GetDef(), grafik.grafik->GetObjektDef(z->variante ? "zombie2" : "zombie"));
        EXPECT_EQ(z->MaxGesundheit, z->variante ? 77.0f : 50.0f);
        if (z->variante)
        {
            z->NimmSchaden(nullptr, z->GetPosition(), 1000.0f, TVektor(1, 0, 0), 0, false);
            EXPECT_EQ(Effekte("schmZombie4"), 1);
            break;
        }
        delete z;
    }
    EXPECT_GT(varianten[0] + varianten[1], 0);
}
}

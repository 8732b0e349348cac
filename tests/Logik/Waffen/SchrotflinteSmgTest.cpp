// SchrotflinteSmgTest.cpp -- the shotgun's shells, pellet fan and penetration; the SMG's held fire and its tracers
// that set burnable creatures afire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Inhalte/PartikelVerwaltung.h"
#include "Levelobjekte/WirkObjekt.h"
#include "Partikel/PartikelWelt.h"
#include "Waffen/WaffeSMG.h"
#include "Waffen/WaffeSchrotflinte.h"
#include "WaffenTestHilfe.h"

using namespace Logik;
using namespace waffentest;

namespace
{
// Gives each test a shooter at (5, 5) with a one-round shotgun. The tests change the definition
// even after the weapon exists, and the next shell follows the new values.
class SchrotTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("schrotflinte_0");
        d.SetFloat("anzSchuesse", 8.0f);
        d.SetFloat("streuung", 0.3f);
        // Equal minimum and maximum take the chance out of the damage, so the tests can compare
        // exact amounts.
        d.SetFloat("schadenMin", 10.0f);
        d.SetFloat("schadenMax", 10.0f);
        d.SetZeit("schussAbstand", TZeit::AusSekunden(0.5f));
        schuetze = Schuetze(TVektor(5, 5, 0));
        flinte.Vorhanden = true;
        flinte.Muni = 1;
    }
    // The angles of the pellets' trails, in firing order (every piece of a trail has its angle).
    std::vector<float> PelletWinkel()
    {
        const Partikeleffektdefinition* d =
            PartikelVerwaltung::GetDefinition(uint32_t(PartikelVerwaltung::FindeDefinition("schussweg")));
        std::vector<float> winkel;
        // The angle is compared only with the last one kept, which relies on the pieces of a trail
        // lying next to each other. Two successive pellets within 1e-6 of each other would count
        // as one.
        for (const Partikeleffekt& e : w.welt.partikelWelt.GetEffekte())
            if (e.definition == d && (winkel.empty() || std::fabs(winkel.back() - e.position.z) > 1e-6f))
                winkel.push_back(e.position.z);
        return winkel;
    }

    TestKreatur* schuetze = nullptr;
    WaffeSchrotflinte flinte{"schrotflinte_0"};
    // Relative to the shooter, not a place in the level: from (5, 5) this aims at (11, 5).
    TVektor ziel{6, 0, 0};
};

TEST_F(SchrotTest, OneShellIsEveryPelletAndOneRound)
{
    NullTon ton;
    // Big enough to catch the whole fan: eight pellets with a spread of 0.3 stray at most 0.3375
    // rad, about 1.7 tiles to the side at 5 tiles, well within the radius of 3.
    TestKreatur* gross = Ziel(TVektor(10, 5, 0), 3.0f);
    flinte.Bewege(schuetze, &ziel, RUNTER);
    EXPECT_EQ(gross->schaeden.size(), 8u);
    EXPECT_EQ(flinte.Muni, 0u);
    EXPECT_FALSE(flinte.KannSchiessen(schuetze));
    EXPECT_EQ(Effekte("muendungsfeuer3"), 1);
    EXPECT_EQ(ton.Spielt("shotgun.ogg"), 1);
    EXPECT_GE(schuetze->GetAktivitaet(), 15.0f);

    // A shell of no pellets still takes its round, flashes, lights and sounds.
    Def("schrotflinte_0").SetFloat("anzSchuesse", 0.0f);
    flinte.Muni = 3;
    Schritt(1.0f);
    flinte.Bewege(schuetze, &ziel, RUNTER);
    EXPECT_EQ(gross->schaeden.size(), 8u);
    EXPECT_EQ(flinte.Muni, 2u);
    EXPECT_EQ(Effekte("muendungsfeuer3"), 2);
    // Lights, flashes and sounds add up over the test: one from the first shell, one from this
    // one.
    EXPECT_EQ(lichter.size(), 2u);
    EXPECT_EQ(ton.Spielt("shotgun.ogg"), 2);
    // Not present: no shell.
    flinte.Vorhanden = false;
    // Waits out the interval with rounds left, so only the missing weapon can hold the shell back.
    Schritt(1.0f);
    flinte.Bewege(schuetze, &ziel, RUNTER);
    EXPECT_EQ(flinte.Muni, 2u);
}

TEST_F(SchrotTest, ShellTimingByPressAndHold)
{
    flinte.Muni = 10;
    flinte.Bewege(schuetze, &ziel, RUNTER);
    Schritt(0.4f);
    flinte.Bewege(schuetze, &ziel, RUNTER);
    EXPECT_EQ(flinte.Muni, 9u);
    // Makes exactly 0.5 s since the first shell. The due time itself counts as ready, and the
    // refused press at 0.4 s has not restarted the interval.
    Schritt(0.1f);
    flinte.Bewege(schuetze, &ziel, RUNTER);
    EXPECT_EQ(flinte.Muni, 8u);
    // Creatures have no auto-fire: holding alone never fires.
    Schritt(2.0f);
    flinte.Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(flinte.Muni, 8u);
}

TEST_F(SchrotTest, PelletsFanOutOverlappingNeighbours)
{
    Def("schrotflinte_0").SetFloat("anzSchuesse", 4.0f);
    flinte.Muni = 200;
    // Taken once for all shells, which holds only while shooter, muzzle and aim stay where they
    // are.
    const float zielWinkel = BegrenzeZielWinkel(schuetze, &ziel, flinte.GetMuendung(schuetze));
    std::vector<float> kleinste(4, 10.0f), groesste(4, -10.0f);
    // One shell gives a single point per pellet; many are needed before the extremes show the
    // ranges.
    for (int schuss = 0; schuss < 200; ++schuss)
    {
        Schritt(0.5f);
        flinte.Bewege(schuetze, &ziel, RUNTER);
        const std::vector<float> winkel = PelletWinkel();
        ASSERT_EQ(winkel.size(), 4u);
        for (int i = 0; i < 4; ++i)
        {
            const float versatz = winkel[size_t(i)] - zielWinkel;
            // Pellet i strays by up to 0.15 around 0.3 * ((2i + 1) / 4 - 1). Pellet 0 thus lies in
            // -0.375 to -0.075 and pellet 1 in -0.225 to 0.075, sharing -0.225 to -0.075.
            EXPECT_GE(versatz, 0.3f * ((2.0f * i - 1.0f) / 4.0f - 1.0f) - 1e-5f) << i;
            EXPECT_LE(versatz, 0.3f * ((2.0f * i + 3.0f) / 4.0f - 1.0f) + 1e-5f) << i;
            kleinste[size_t(i)] = std::min(kleinste[size_t(i)], versatz);
            groesste[size_t(i)] = std::max(groesste[size_t(i)], versatz);
        }
        // Without this the next pass would also collect the old trails and find more than four
        // angles.
        w.welt.partikelWelt.GetEffekte().Leere();
    }
    // Neighbouring ranges overlap: each pellet's range reaches into the next one's.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(groesste[size_t(i)], kleinste[size_t(i + 1)]) << i;
}

TEST_F(SchrotTest, APelletGoesOnceThroughACreatureWithScaledDamage)
{
    Def("schrotflinte_0").SetFloat("anzSchuesse", 1.0f);
    Def("schrotflinte_0").SetFloat("streuung", 0.0f);
    Def("schrotflinte_0").SetFloat("durchdringung", 0.5f);
    Def("schrotflinte_0").SetFloat("schubsStaerke", 2.0f);
    const float y = flinte.GetMuendung(schuetze).y;
    TestKreatur* a = Ziel(TVektor(8, y, 0), 0.4f);
    TestKreatur* b = Ziel(TVektor(10, y, 0), 0.4f);
    TestKreatur* c = Ziel(TVektor(12, y, 0), 0.4f);
    // The offset puts the aim level with the muzzle, so the unspread pellet runs straight through
    // the centres of all three creatures.
    ziel = TVektor(6, y - 5.0f, 0);
    flinte.Muni = 2;
    flinte.Bewege(schuetze, &ziel, RUNTER);
    ASSERT_EQ(a->schaeden.size(), 1u);
    ASSERT_EQ(b->schaeden.size(), 1u);
    // The pellet is spent in the second creature: 10 damage to the first, 10 * 0.5 = 5 to the
    // second, nothing beyond.
    EXPECT_TRUE(c->schaeden.empty());
    EXPECT_FLOAT_EQ(a->schaeden[0].menge, 10.0f);
    EXPECT_FLOAT_EQ(b->schaeden[0].menge, 5.0f);

    // Without penetration the first creature stops the pellet.
    Def("schrotflinte_0").SetFloat("durchdringung", 0.0f);
    Schritt(1.0f);
    flinte.Bewege(schuetze, &ziel, RUNTER);
    EXPECT_EQ(a->schaeden.size(), 2u);
    EXPECT_EQ(b->schaeden.size(), 1u);
}

// Fires a magazine of 20 at the range; the step in Leuchtspuren must match the firing interval set
// here, or shots and updates no longer pair up.
class SmgTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("smg_0");
        d.SetFloat("leuchtmuni", 5.0f);
        d.SetZeit("schussAbstand", TZeit::AusSekunden(0.1f));
        d.SetFloat("schadenMin", 2.0f);
        d.SetFloat("schadenMax", 2.0f);
        d.SetFloat("brandschaden", 3.0f);
        d.SetZeit("branddauer", TZeit::AusSekunden(2.0f));
        schuetze = Schuetze(TVektor(5, 5, 0));
        smg.Muni = 20;
    }
    // The shots fired until the magazine is empty, by the rounds held before each, and those that lit a fire.
    std::vector<uint32_t> Leuchtspuren()
    {
        std::vector<uint32_t> brennend;
        // The limit of 40 ends the loop even if the weapon stops using up rounds; a full magazine
        // needs 20 passes.
        for (int i = 0; i < 40 && smg.Muni > 0; ++i)
        {
            const uint32_t vorher = smg.Muni;
            // Counted right before the shot, so a fire that ends during the time step cannot hide
            // a new one.
            const size_t feuer = Alle<WirkObjekt>().size();
            smg.Bewege(schuetze, &ziel, i == 0 ? RUNTER : HALTEN);
            if (Alle<WirkObjekt>().size() > feuer)
                brennend.push_back(vorher);
            Schritt(0.1f);
        }
        return brennend;
    }

    TestKreatur* schuetze = nullptr;
    WaffeSMG smg{"smg_0"};
    TVektor ziel{6, 0, 0};
};

TEST_F(SmgTest, EveryFifthShotIsATracerThatSetsOnFire)
{
    TestKreatur* z = Ziel(TVektor(10, 5.1359375f, 0), 0.5f);
    ziel = z->GetPosition() - schuetze->GetPosition();
    // With a count of 5 the tracers are the shots fired at 20, 15, 10 and 5 rounds, so the first
    // of a full magazine is one.
    EXPECT_EQ(Leuchtspuren(), (std::vector<uint32_t>{20, 15, 10, 5}));
    EXPECT_EQ(z->schaeden.size(), 20u);
    EXPECT_EQ(smg.Muni, 0u);
    EXPECT_FALSE(smg.KannSchiessen(schuetze));
}

TEST_F(SmgTest, NoTracersWithoutTheirCountAndNoFireOnWhatCannotBurn)
{
    TestKreatur* z = Ziel(TVektor(10, 5.1359375f, 0), 0.5f);
    ziel = z->GetPosition() - schuetze->GetPosition();
    // Takes away only the ability to burn: the tracers still hit, and all 20 shots do damage.
    z->SetFlags(z->GetFlags() & ~Objekt_KannBrennen);
    EXPECT_TRUE(Leuchtspuren().empty());
    EXPECT_EQ(z->schaeden.size(), 20u);
    z->SetFlags(z->GetFlags() | Objekt_KannBrennen);
    Def("smg_0").SetFloat("leuchtmuni", 0.0f);
    // The first run emptied the magazine; without new rounds the loop would not run and the empty
    // result would prove nothing.
    smg.Muni = 20;
    EXPECT_TRUE(Leuchtspuren().empty());
}

TEST_F(SmgTest, ATapWithoutTheHeldBitFiresNothing)
{
    smg.Bewege(schuetze, &ziel, BasisWaffe::Gedrueckt);
    EXPECT_EQ(smg.Muni, 20u);
    EXPECT_EQ(Effekte("muendungsfeuer2"), 0);
    // No time has passed since the tap, so this shot also shows that the tap did not start the
    // interval.
    smg.Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(smg.Muni, 19u);
    // Ready again at the stored time itself, not a tick later.
    Schritt(0.1f);
    smg.Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(smg.Muni, 18u);
    EXPECT_EQ(Effekte("muendungsfeuer2"), 2);
    EXPECT_EQ(lichter.size(), 2u);
    EXPECT_FLOAT_EQ(lichter[0].dauer, 0.05f);
}
}

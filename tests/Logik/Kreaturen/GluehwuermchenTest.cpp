// GluehwuermchenTest.cpp -- the firefly: hovering, fear to the living of other teams, hiding when disturbed (by its
// own activity too), showing again, death only below zero, and copies.
#include <gtest/gtest.h>

#include <cmath>

#include "Kreaturen/GluehwuermchenObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Tests the firefly alone and beside plain test creatures, in a world whose definition is filled
// with round numbers so that expected values can be worked out by hand. The tests place it, then
// either let the world run or set its public fields to reach a state at once, and read the results
// back from those fields. Fear flows outward from it to other creatures, while activity flows
// inward and decides whether it hides.
class GluehwuermchenTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("gluehwuermchen", {"anim"});
        d.SetFloat("gesundheit", 5.0f);
        d.SetFloat("kollRadius", 0.2f);
        d.SetFarbe("farbe", TAlphaFarbe(0.4f, 0.9f, 0.3f, 1.0f));
        d.SetFloat("angstRadius", 4.0f);
        d.SetFloat("angstStaerke", 2.0f);
        d.SetZeit("schwebAbstand", TZeit::AusSekunden(1.0f));
        d.SetFloat("schwebRadius", 0.5f);
        d.SetFloat("schwebTempo", 2.0f);
        d.SetZeit("strahlAbstand", TZeit::AusSekunden(3.0f));
        d.SetZeit("suchAbstand", TZeit::AusSekunden(0.5f));
        // The activity needed to disturb it rises with distance, from 2 at its own place to 6 at 3
        // tiles. One tile away that gives 2 + 4 / 3 = 3.33, which the 3.5 used below just passes.
        d.SetFloat("stoerRadius", 3.0f);
        d.SetFloat("stoerGrenzNah", 2.0f);
        d.SetFloat("stoerGrenzFern", 6.0f);
        d.SetZeit("versteckDauer", TZeit::AusSekunden(2.0f));
    }
    GluehwuermchenObjekt* Gluehwuermchen(const TVektor& p)
    {
        auto* g = new GluehwuermchenObjekt(&w.welt);
        g->SetPosition(p);
        return g;
    }
};

TEST_F(GluehwuermchenTest, ItHoversInPlaceAndFrightensOnlyTheLivingOfOtherTeams)
{
    GluehwuermchenObjekt* g = Gluehwuermchen(TVektor(10, 10, 0));
    EXPECT_EQ(g->team, 0u);
    EXPECT_EQ(g->GetFlags(), uint32_t(Objekt_BlockiertSicht));
    EXPECT_NEAR(g->gruen, 0.9f, 1e-6f);
    TestKreatur* monster = Ziel(TVektor(12, 10, 0));
    TestKreatur* spieler = Schuetze(TVektor(8, 10, 0));
    LaufFuer(2.0f);
    // The hovering lives in schwebVersatz alone, so the position must stay exactly where it was
    // put.
    EXPECT_EQ(g->GetPosition(), TVektor(10, 10, 0));
    EXPECT_GT(g->schwebVersatz.Laenge(), 0.0f);
    EXPECT_LE(g->schwebZiel.Laenge(), 0.5f + 0.4f);
    EXPECT_GT(monster->Furcht.z, 0.0f);
    EXPECT_GT(monster->Furcht.x, 0.0f);
    EXPECT_EQ(spieler->Furcht.z, 0.0f);
}

TEST_F(GluehwuermchenTest, ADisturbingMonsterHidesItItsOwnActivityKeepsItHiddenThenItShows)
{
    GluehwuermchenObjekt* g = Gluehwuermchen(TVektor(10, 10, 0));
    // This comes from the same helper as the creature that felt no fear above, so disturbing it is
    // not limited to those it frightens.
    TestKreatur* laut = Schuetze(TVektor(11, 10, 0));
    // At 1 tile the bar is 2 + 4 / 3.
    laut->MachAktivitaet(3.5f);
    // Makes the scan due now, so a single step is enough to hide it.
    g->suchZeit = w.welt.zeit.jetzt;
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(g->zustand, GluehwuermchenObjekt::VERSTECKT);
    // Hidden, it has a collision radius of -1; the 0.2 of its definition returns when it shows
    // again.
    EXPECT_EQ(g->form.GetRadius(), -1.0f);
    EXPECT_GE(g->Aktivitaet, 6.9f);
    // It darts away from the disturber, twice its hover radius.
    EXPECT_NEAR(g->schwebZiel.x, -1.0f, 1e-4f);
    // With the disturber gone, nothing but its own activity can renew the hiding.
    delete laut;
    // Its own activity (from 7, falling by 0.2 per second) stays at or above 2 for about 0.78 s and renews the
    // hiding at each scan; it shows one hiding time after the last such scan.
    ASSERT_TRUE(LaufBis(6.0f, [&] { return g->zustand == GluehwuermchenObjekt::SICHTBAR; }));
    // The accepted window runs from 1.9 to 4.15 s. Both ends let the hiding time of 2 s vary by 30
    // percent, from 1.4 to 2.6 s.
    EXPECT_GT(w.welt.zeit.jetzt.Sekunden(), 2.0f * 0.7f + 0.5f);
    EXPECT_LT(w.welt.zeit.jetzt.Sekunden(), 0.8f + 0.65f + 2.0f * 1.3f + 0.1f);
    EXPECT_EQ(g->form.GetRadius(), 0.2f);
    // It does not reappear at full brightness but fades in from about zero.
    EXPECT_LT(g->helligkeit, 0.01f);
    LaufFuer(2.0f);
    EXPECT_GT(g->helligkeit, 0.8f);
}

TEST_F(GluehwuermchenTest, ItDiesOnlyBelowZeroAndSignalsOnce)
{
    GluehwuermchenObjekt* g = Gluehwuermchen(TVektor(10, 10, 0));
    // Exactly its 5 health, so it lands on 0. The death is reported here, yet the object outlives
    // the next step; the following hit takes it below zero without a second report, and then the
    // step removes it.
    g->NimmSchaden(nullptr, g->GetPosition(), 5.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(g->Gesundheit, 0.0f);
    EXPECT_EQ(tode.size(), 1u);
    Lauf(1.0f / 60.0f);
    ASSERT_EQ(Alle<GluehwuermchenObjekt>().size(), 1u);
    g->NimmSchaden(nullptr, g->GetPosition(), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(g->NimmSchaden(nullptr, g->GetPosition(), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<GluehwuermchenObjekt>().empty());
    // No points, no remains.
    EXPECT_EQ(Punkte(0), 0u);
}

TEST_F(GluehwuermchenTest, ACopyTakesColourAndAnimationAndStartsShown)
{
    GluehwuermchenObjekt* g = Gluehwuermchen(TVektor(10, 10, 0));
    // These values differ from a fresh firefly's, so the checks can tell what a copy takes over
    // (colour) from what it starts anew (state, brightness, hover offset).
    g->rot = 0.1f;
    g->zustand = GluehwuermchenObjekt::VERSTECKT;
    g->helligkeit = 0.2f;
    g->schwebVersatz = TVektor(1, 1, 0);
    BasisObjekt* kopie = ObjekteHelfer::ErstelleKopieVon(*g);
    auto* k = dynamic_cast<GluehwuermchenObjekt*>(kopie);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->rot, 0.1f);
    EXPECT_EQ(k->anim.sequenz, g->anim.sequenz);
    EXPECT_EQ(k->zustand, GluehwuermchenObjekt::SICHTBAR);
    EXPECT_EQ(k->helligkeit, 1.0f);
    EXPECT_EQ(k->schwebVersatz, TVektor(0, 0, 0));
    delete kopie;
}
}

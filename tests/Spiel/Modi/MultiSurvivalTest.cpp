// MultiSurvivalTest.cpp -- co-op survival on generated "surv_" levels: equipment, the shared bonus after a death,
// the ranking, the start page once, empty slots, and no level at all.
#include "ModiTestHilfe.h"

#include "LogMitschnitt.h"
#include "Modi/MultiSurvivalModus.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"

using Spiel::MultiSurvivalEinstellungen;
using Spiel::MultiSurvivalModus;

namespace
{
// Each test writes its level with Level() before it calls Coop(), because the mode looks for a
// "surv_" level as it starts. The test without a level skips Level() on purpose.
class CoopTest : public ModiTest::ModiTest
{
protected:
    void Level(size_t spieler)
    {
        ::ModiTest::LevelPlan plan;
        // Starts lie 3 apart on one row: three players stand at x = 3, 6 and 9, y = 5.
        for (size_t i = 0; i < spieler; ++i)
            plan.spieler.push_back(TVektor(3.0f + 3.0f * float(i), 5, 0));
        SchreibeModusLevel("surv_coop.lvl", plan);
    }
    MultiSurvivalModus& Coop(uint32_t anzahl)
    {
        MultiSurvivalEinstellungen e;
        e.zufallsKarte = false;
        // Independent of the starts in the level, so a test can ask for fewer players than the
        // level holds, or for more.
        e.spielerAnzahl = anzahl;
        return Starte<MultiSurvivalModus>(e);
    }
};
}

TEST_F(CoopTest, BonusGehtNachDemTodWeiterUndRangfolge)
{
    Level(3);
    MultiSurvivalModus& c = Coop(2);
    Logik::Welt& welt = *c.GetWelt();
    EXPECT_EQ(welt.spieler[2], nullptr);
    for (int i = 0; i < 2; ++i)
    {
        const Logik::SpielerObjekt* s = Spiel::ModusSpieler(&welt, i);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->HatTaschenlampe());
        EXPECT_TRUE(s->GetWaffe(0)->Vorhanden);
        EXPECT_EQ(s->GetWurffackel()->Muni, 20u);
        EXPECT_EQ(s->GetPunkteZielSpieler(), i);
    }
    // The half second keeps the check clear of a payment. The totals fit 20 points a second from
    // the start on: 3 x 20 = 60 here, 23 x 20 = 460 at 22.5 s.
    BisWeltzeit(welt, 2.5f);
    EXPECT_EQ(c.GetPunkte(0), 60u);
    EXPECT_EQ(c.GetPunkte(1), 60u);
    // Player 1 scores, then dies first: no reappearance, and the bonus goes on for both.
    welt.punkteZaehler[0].AddPunkte(500, true);
    Toete(Spiel::ModusSpieler(&welt, 0), nullptr);
    EXPECT_TRUE(c.jemandLebt);
    BisWeltzeit(welt, 22.5f);
    EXPECT_EQ(c.GetPunkte(1), 460u);
    // Dead, player 1 keeps earning the same bonus: 60 + 500 + 20 s of it, no more and no less.
    EXPECT_EQ(c.GetPunkte(0), 960u);
    // The dead player may be gone from the world or still lie in it without health; both count as
    // not reappeared.
    EXPECT_TRUE(Spiel::ModusSpieler(&welt, 0) == nullptr || Spiel::ModusSpieler(&welt, 0)->GetGesundheit() <= 0.0f);
    Toete(Spiel::ModusSpieler(&welt, 1), nullptr);
    EXPECT_FALSE(c.jemandLebt);
    // Taken right after the last death, so that any later payment shows up as a difference.
    const uint32_t ende0 = c.GetPunkte(0), ende1 = c.GetPunkte(1);
    EXPECT_EQ(c.Rangfolge(), (std::vector<int>{0, 1}));
    // Then no more bonus, and the start page once, 15 s later.
    BisWeltzeit(welt, c.spielVorbeiZeit.Sekunden() + 14.9f);
    EXPECT_EQ(Seiten("CoopStart"), 0u);
    BisWeltzeit(welt, c.spielVorbeiZeit.Sekunden() + 40.0f);
    EXPECT_EQ(Seiten("CoopStart"), 1u);
    EXPECT_EQ(coopEinstellungen.spielerAnzahl, 2u);
    EXPECT_EQ(c.GetPunkte(0), ende0);
    EXPECT_EQ(c.GetPunkte(1), ende1);
    EXPECT_EQ(c.ErgebnisZeilen().size(), 2u);
}

TEST_F(CoopTest, GleichePunkteInSpielerfolgeUndLeereSlots)
{
    Level(3);
    // Must exist before the mode starts, since the message about the slot is logged during the
    // start.
    LogMitschnitt log;
    MultiSurvivalModus& c = Coop(4);
    // Slot 4 has no player: skipped, logged.
    EXPECT_TRUE(log.Enthaelt("keinen Spieler 4"));
    EXPECT_FALSE(c.mitSpieler[3]);
    EXPECT_EQ(c.Rangfolge(), (std::vector<int>{0, 1, 2, 3}));
    c.GetWelt()->punkteZaehler[2].AddPunkte(10, false);
    // Ten points lift index 2 to the front; the others keep their slot order, the empty slot
    // included.
    EXPECT_EQ(c.Rangfolge(), (std::vector<int>{2, 0, 1, 3}));
    BisWeltzeit(*c.GetWelt(), 1.5f);
    EXPECT_EQ(c.GetPunkte(3), 0u);
}

TEST_F(CoopTest, AbbruchNachDemEndeOeffnetDieStartseiteSofort)
{
    Level(2);
    MultiSurvivalModus& c = Coop(2);
    Frames(2);
    Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"CoopPause"});
    besitzer->SchliesseSeite();
    Toete(Spiel::ModusSpieler(c.GetWelt(), 0), nullptr);
    Toete(Spiel::ModusSpieler(c.GetWelt(), 1), nullptr);
    Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
    EXPECT_EQ(Seiten("CoopStart"), 1u);
    besitzer->SchliesseSeite();
    // Runs past the 15 s delay: the page opened by hand must not be followed by the timed one.
    BisWeltzeit(*c.GetWelt(), c.spielVorbeiZeit.Sekunden() + 20.0f);
    EXPECT_EQ(Seiten("CoopStart"), 1u);
}

TEST_F(CoopTest, OhneSurvLevelVerweigert)
{
    LogMitschnitt log;
    MultiSurvivalModus& c = Coop(2);
    EXPECT_EQ(c.GetWelt(), nullptr);
    EXPECT_TRUE(log.Enthaelt("keine Level \"surv_\""));
    // Moving and drawing must also get by with the null world.
    Frames(2);
    c.Zeichne();
    EXPECT_EQ(c.GetPunkte(0), 0u);
}

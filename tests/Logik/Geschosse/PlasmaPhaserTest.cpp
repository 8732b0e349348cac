// PlasmaPhaserTest.cpp -- plasma bolts: impact, after-glow, the wall effect on creatures that lose nothing, whose
// kills they count, the streak; phaser pieces: damage by contact time, never team 1, through walls.
#include <gtest/gtest.h>

#include <cmath>

#include "Geschosse/PhaserSchussObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Waffen/WaffenTestHilfe.h"
#include "Zeichnen/WurmRenderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using namespace waffentest;

namespace
{
// Takes every hit without losing health.
class Gepanzert : public TestKreatur
{
public:
    using TestKreatur::TestKreatur;
    // Records the hit as the tests expect it but neither calls the base version nor changes
    // health. The returned reaction is all the bolt learns about the hit, and the bolt chooses its
    // effect by it.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor&, unsigned art,
                                bool mitBluten) override
    {
        schaeden.push_back({taeter, wo, menge, art, mitBluten});
        return SchadenReaktion_Metall;
    }
};

class PlasmaSchussTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        // The definition is filled before a bolt is made, and the step at the end gives the clock
        // a last step of 0.1 s, from which a bolt's start time is reckoned.
        Schiessstand::SetUp();
        ObjektDef& d = Def("plasma");
        // The range is a time: at a speed of 20, one second is a way of 20 units.
        d.SetZeit("reichweite", TZeit::AusSekunden(1.0f));
        d.SetZeit("nachgluehdauer", TZeit::AusSekunden(0.3f));
        d.SetFloat("schaden", 20.0f);
        d.SetFloat("endLichtRadius", 2.0f);
        d.SetFloat("endLichtDauer", 0.4f);
        d.SetFloat("endLichtHoehe", 0.5f);
        d.SetFarbe("endLichtFarbe", TAlphaFarbe(0.2f, 0.4f, 1.0f, 1.0f));
        // The creature's bolt.
        Schritt(0.1f);
    }
    // Fires for team 1, so creatures of team 0 are its targets.
    PlasmaSchussObjekt* Schuss(const TVektor& start, const TVektor& v)
    {
        return new PlasmaSchussObjekt(&w.welt, "plasma", start, v, 1);
    }
};

TEST_F(PlasmaSchussTest, AnImpactHurtsLightsSoundsAndGlowsOut)
{
    // Has to exist before the impact, since it counts the sounds played.
    NullTon ton;
    TestKreatur* spieler = Schuetze(TVektor(8, 5, 0));
    PlasmaSchussObjekt* p = Schuss(TVektor(5, 5, 0), TVektor(20, 0, 0));
    EXPECT_EQ(p->team, 1);
    EXPECT_EQ(p->GetPunkteZielSpieler(), -1);
    // The start lies one step back, here 0.1 s before the present, so a new bolt has already used
    // up that much of its range.
    EXPECT_EQ(p->startZeit, w.welt.zeit.jetzt - w.welt.zeit.letzterSchritt);
    Lauf(0.1f);
    Lauf(0.1f);
    ASSERT_EQ(spieler->schaeden.size(), 1u);
    EXPECT_FLOAT_EQ(spieler->schaeden[0].menge, 20.0f);
    EXPECT_EQ(spieler->schaeden[0].art, unsigned(Schaden_Feuer));
    // The bolt itself is named as the cause of the damage.
    EXPECT_EQ(spieler->schaeden[0].taeter, p);
    EXPECT_EQ(Effekte("trefferMonster"), 1);
    EXPECT_EQ(ton.Spielt("plasma_prall.ogg"), 1);
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_TRUE(lichter[0].schatten);
    EXPECT_FLOAT_EQ(lichter[0].dauer, 0.4f);
    EXPECT_NEAR(lichter[0].position.z, 0.5f, 1e-6f);
    // It stopped a tenth of the step before the impact at 7.65 and marks the moment of impact.
    const float hitX = 8.0f - 0.35f;
    // One step is 20 * 0.1 = 2 units, a tenth of it 0.2, so the bolt rests at 7.45.
    EXPECT_NEAR(p->GetPosition().x, hitX - 0.2f, 1e-3f);
    // The second step began at x = 7, so the impact came after 0.65 / 2 = 0.325 of it. The
    // remaining 0.675 of 0.1 s, that is 0.0675 s, have passed since endZeit.
    EXPECT_NEAR((w.welt.zeit.jetzt - p->endZeit).Sekunden(), 0.1f * (1.0f - (hitX - 7.0f) / 2.0f), 1e-4f);
    // The after-glow keeps it 0.3 s past that moment, not moving.
    Lauf(0.1f);
    // Now 0.2675 s have passed since the impact, still less than 0.3; the next step makes it
    // 0.3675 and the bolt goes. The hit count stays at one, so the glow does no damage.
    Lauf(0.1f);
    EXPECT_EQ(Alle<PlasmaSchussObjekt>().size(), 1u);
    EXPECT_EQ(spieler->schaeden.size(), 1u);
    Lauf(0.1f);
    EXPECT_TRUE(Alle<PlasmaSchussObjekt>().empty());
}

TEST_F(PlasmaSchussTest, ACreatureThatLosesNothingShowsTheWallEffect)
{
    auto* panzer = new Gepanzert(&w.welt, TVektor(7, 5, 0), 0.5f);
    // Team 0 makes it a target for the bolt, which reaches it within the first step from 5 to 7.
    panzer->team = 0;
    Schuss(TVektor(5, 5, 0), TVektor(20, 0, 0));
    Lauf(0.1f);
    EXPECT_EQ(panzer->schaeden.size(), 1u);
    EXPECT_EQ(Effekte("trefferWand"), 1);
    EXPECT_EQ(Effekte("trefferMonster"), 0);
}

TEST_F(PlasmaSchussTest, OutOfRangeItOnlyGlowsOutAndItsStreakNeedsAnAfterGlow)
{
    // The range counts from one frame before the bolt was made: it flies two steps of 0.1 s.
    Def("plasma").SetZeit("reichweite", TZeit::AusSekunden(0.35f));
    // The streak drawn further down needs a sequence and a picture in the atlas.
    Def("plasma").SetSequenz("anim", grafik.Sequenz("plasma", 1));
    Quarn_Bild bild(256, 16, PXFMT_A8R8G8B8, 1);
    grafik.grafik->farbAtlas->AddGrafik(0, bild, 0, 0, 200, 8);
    PlasmaSchussObjekt* p = Schuss(TVektor(5, 5, 0), TVektor(20, 0, 0));
    Lauf(0.1f);
    Lauf(0.1f);
    EXPECT_NEAR(p->GetPosition().x, 9.0f, 1e-4f);
    // The bolt's age is now 0.4 s, past the range of 0.35 s, so it stays at 5 + 2 * 2 = 9. Running
    // out of range is no impact: no light and no effect.
    Lauf(0.1f);
    EXPECT_NEAR(p->GetPosition().x, 9.0f, 1e-4f);
    EXPECT_TRUE(lichter.empty());
    EXPECT_EQ(Effekte("trefferWand") + Effekte("trefferMonster"), 0);

    ZeichenDurchgang d(1.0f, ZeichenDurchgang::UEBERLAGE, TVektor(0, 0, 0));
    // The visible area has to contain the bolt at (9, 5), or drawing could leave it out.
    d.linksOben = TVektor(0, 0, 0);
    d.rechtsUnten = TVektor(20, 20, 0);
    WurmRenderer& wurm = *grafik.grafik->wurmRenderer;
    p->Zeichne(d);
    ASSERT_EQ(wurm.GetWarteschlange().size(), 1u);
    EXPECT_FLOAT_EQ(wurm.GetWarteschlange()[0].grafik[2], 100.0f);
    Def("plasma").zeiten.erase("nachgluehdauer");
    p->Zeichne(d);
    // The queue is not emptied between the two calls, so a count still at one means the second
    // call added nothing.
    EXPECT_EQ(wurm.GetWarteschlange().size(), 1u);
    // With its 0.3 s of after-glow the bolt would have lasted until an age of 0.65 s; without it,
    // this step at 0.5 s removes it.
    Lauf(0.1f);
    EXPECT_TRUE(Alle<PlasmaSchussObjekt>().empty());
}

TEST_F(PlasmaSchussTest, PhaserPiecesHurtByContactTimeThroughWalls)
{
    ObjektDef& d = Def("phaser");
    d.SetZeit("lebensdauer", TZeit::AusSekunden(0.35f));
    d.SetFloat("kollRadius", 0.5f);
    d.SetFloat("schadenProSek", 40.0f);
    // Puts a wall across the path between the start and both creatures; a piece that stopped there
    // would never reach x = 7.
    w.Wand(6, 0, 1, 10);
    TestKreatur* spieler = Schuetze(TVektor(7, 5, 0));
    // Only 0.3 beside the path and thus within the radius of 0.5, so distance cannot be why this
    // creature goes unhurt.
    TestKreatur* monster = Ziel(TVektor(7, 5.3f, 0));
    auto* p = new PhaserSchussObjekt(&w.welt, "phaser", TVektor(5, 5, 0), TVektor(10, 0, 0));
    Lauf(0.1f);
    Lauf(0.1f);
    Lauf(0.1f);
    ASSERT_EQ(spieler->schaeden.size(), 1u);
    // The piece moves one unit per step and touches the player in the step that ends at x = 7: 40
    // per second * 0.1 s = 4.
    EXPECT_NEAR(spieler->schaeden[0].menge, 4.0f, 1e-5f);
    EXPECT_EQ(spieler->schaeden[0].taeter, p);
    EXPECT_TRUE(monster->schaeden.empty());
    // One effect for each of the three steps, whether or not something was hit.
    EXPECT_EQ(Effekte("phaserBeamFlupp"), 3);
    // At an age of 0.4 s the life of 0.35 s is over.
    Lauf(0.1f);
    EXPECT_TRUE(Alle<PhaserSchussObjekt>().empty());
    // Made by class name it has no time to live.
    new PhaserSchussObjekt(&w.welt);
    Lauf(0.1f);
    EXPECT_TRUE(Alle<PhaserSchussObjekt>().empty());
}
}

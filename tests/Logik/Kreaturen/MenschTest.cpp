// MenschTest.cpp -- the human companion from C++: its weapon by definition, the orders (animation, walking,
// shooting) with their signals, the planner of modes 1 and 2, damage and death, and its editor properties.
#include <gtest/gtest.h>

#include <cmath>

#include "Kreaturen/KreaturenTestHilfe.h"
#include "Kreaturen/MenschObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Waffen/WaffePistole.h"
#include "Waffen/WaffeSMG.h"
#include "Waffen/WaffeSchrotflinte.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Drives human companions directly and compares their state, the recorded signals and the damage
// that arrives at their targets. The fixture defines the human and its pistol with round figures,
// so expected times and amounts can be worked out by hand. These definitions have to be filled
// before a human is made, because it takes its health, radius and weapon from them on
// construction. A typical test gives an order or a mode, runs the world in frames of 1/60 s until
// the state or signal appears, and then reads the result.
class MenschTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("mann_blau", {"stehen", "laufen", "stehen_waffe", "laufen_waffe", "schuss",
                                                "schmerz1", "schmerz2", "winken"});
        d.SetFloat("gesundheit", 80.0f);
        d.SetFloat("kollRadius", 0.35f);
        d.SetFloat("laufTempo", 30.0f);
        d.SetFloat("rotTempo", 10.0f);
        // Equal bounds leave nothing to chance here, as do the equal damage bounds of the pistol
        // below.
        d.SetFloat("minSchussAbstand", 1.0f);
        d.SetFloat("maxSchussAbstand", 1.0f);
        // With two variants the death may show mannTod1 or mannTod2. The enclosure defines both,
        // and the death test counts by their common beginning, so either will do.
        d.SetString("todAnim", "mannTod1");
        d.SetFloat("anzTodAnims", 2.0f);
        ObjektDef& p = Def("pistole_0");
        p.SetFloat("anzSchuesse", 1.0f);
        p.SetZeit("schussAbstand", TZeit::AusSekunden(0.1f));
        p.SetZeit("salveAbstand", TZeit::AusSekunden(0.3f));
        p.SetFloat("schadenMin", 5.0f);
        p.SetFloat("schadenMax", 5.0f);
    }
    MenschObjekt* Mensch(const TVektor& p)
    {
        // Made from the world alone and placed afterwards. The tests do not delete it, and the
        // pointer must not be used after the step that follows its death.
        auto* m = new MenschObjekt(&w.welt);
        m->SetPosition(p);
        return m;
    }
    TestKreatur* Opfer(const TVektor& p)
    {
        // Ziel() gives a creature that a human in mode 2 takes for hostile, while Schuetze()
        // serves as its leader. The huge health lets it take shots of 5 without dying, so its list
        // of damage can be read at the end.
        TestKreatur* k = Ziel(p);
        k->Gesundheit = k->MaxGesundheit = 100000.0f;
        return k;
    }
};

TEST_F(MenschTest, ItTakesItsDefinitionAndTheWeaponTheDefinitionChooses)
{
    MenschObjekt* m = Mensch(TVektor(10, 10, 0));
    EXPECT_EQ(m->team, 0u);
    EXPECT_EQ(m->defName, "mann_blau");
    EXPECT_EQ(m->MaxGesundheit, 80.0f);
    EXPECT_EQ(m->form.GetRadius(), 0.35f);
    // mann_blau sets no "waffe" key, so the pistol is also what a human gets without one.
    EXPECT_NE(dynamic_cast<WaffePistole*>(m->waffe.get()), nullptr);
    EXPECT_TRUE(m->waffe->Vorhanden);
    EXPECT_EQ(m->waffe->Muni, 9999u);
    struct Fall
    {
        float waffe;
        int art; // 0 pistol, 1 shotgun, 2 SMG
    };
    // 2.7 gives the SMG, so the number is cut to 2 and not rounded to 3. Numbers outside the
    // choice, 3 and -1, fall back to the pistol.
    for (const Fall f : {Fall{1.0f, 1}, Fall{2.7f, 2}, Fall{3.0f, 0}, Fall{-1.0f, 0}})
    {
        // The value goes into the definition before SetObjektDef reads it. From the second round
        // on the name is the same as before, so the weapon has to be chosen anew even then.
        ObjektDef& d = KreaturDef("mann_rot", {"stehen"});
        d.SetFloat("waffe", f.waffe);
        m->SetObjektDef("mann_rot");
        // Hides the fixture's w inside the loop. All three casts are compared in every case, so
        // the two classes that do not fit are ruled out as well.
        BasisWaffe* w = m->waffe.get();
        EXPECT_EQ(dynamic_cast<WaffeSchrotflinte*>(w) != nullptr, f.art == 1) << f.waffe;
        EXPECT_EQ(dynamic_cast<WaffeSMG*>(w) != nullptr, f.art == 2) << f.waffe;
        EXPECT_EQ(dynamic_cast<WaffePistole*>(w) != nullptr, f.art == 0) << f.waffe;
    }
}

TEST_F(MenschTest, AnAnimationOrderPlaysItsRepeatsAndThenSendsItsSignal)
{
    MenschObjekt* m = Mensch(TVektor(10, 10, 0));
    // The number counts repeats after the first play: 1 means two plays of 0.2 s, 0.4 s in all.
    // Hence there is no signal at 0.3 s, but one within the next 0.3 s.
    m->SpieleAnim("winken", 1, "gewinkt");
    EXPECT_EQ(m->aktion, MenschObjekt::ANIMATION);
    EXPECT_EQ(m->anim.sequenz, Seq("mann_blau", "winken"));
    // Two frames of 0.1 s, twice.
    LaufFuer(0.3f);
    EXPECT_TRUE(signale.empty());
    EXPECT_EQ(m->aktion, MenschObjekt::ANIMATION);
    ASSERT_TRUE(LaufBis(0.3f, [&] { return !signale.empty(); }));
    EXPECT_EQ(signale, std::vector<std::string>{"gewinkt"});
    EXPECT_EQ(m->aktion, MenschObjekt::IDLE);
    EXPECT_EQ(m->skriptAnim, nullptr);
    EXPECT_EQ(m->anim.sequenz, Seq("mann_blau", "stehen"));
    // A replaced order sends no signal.
    m->SpieleAnim("winken", 5, "nie");
    // 0 repeats is a single play of 0.2 s, so "einmal" arrives within the 0.5 s. Had the count of
    // 5 stayed in force, six plays would take 1.2 s.
    m->SpieleAnim("winken", 0, "einmal");
    LaufFuer(0.5f);
    EXPECT_EQ(signale, (std::vector<std::string>{"gewinkt", "einmal"}));
}

TEST_F(MenschTest, AWalkOrderFollowsThePathAndSignalsOnArrival)
{
    MenschObjekt* m = Mensch(TVektor(10, 10, 0));
    m->GeheZu(TVektor(14, 12, 0), "da");
    EXPECT_EQ(m->aktion, MenschObjekt::GEHEN);
    ASSERT_TRUE(LaufBis(5.0f, [&] { return !signale.empty(); }));
    EXPECT_EQ(signale, std::vector<std::string>{"da"});
    // The human may stop short of the point, by its collision radius of 0.35 plus 0.3 of slack.
    EXPECT_LT((m->GetPosition() - TVektor(14, 12, 0)).Laenge(), 0.35f + 0.3f);
    EXPECT_EQ(m->aktion, MenschObjekt::IDLE);
}

TEST_F(MenschTest, AShootOrderAimsFiresForItsTimeAndSignals)
{
    MenschObjekt* m = Mensch(TVektor(10, 10, 0));
    TestKreatur* ziel = Opfer(TVektor(10, 15, 0));
    // The target stands straight in +y, so the angle to reach is pi/2, about 1.5708.
    m->SchiesseAuf(ziel->GetPosition(), TVektor(0, 0, 0), "geschossen");
    EXPECT_EQ(m->aktion, MenschObjekt::ZIELEN);
    ASSERT_TRUE(LaufBis(1.0f, [&] { return m->aktion == MenschObjekt::FEUERN; }));
    // Half a tile at a distance of 5 is about 0.1 rad; with the further 0.2 the angle may be off
    // by 0.3 rad.
    EXPECT_LT(std::fabs(m->GetWinkel() - 1.5707964f), 0.5f / 5.0f + 0.2f);
    EXPECT_EQ(m->anim.sequenz, Seq("mann_blau", "schuss"));
    // Taken when firing begins, not when the order was given, so the time spent turning does not
    // count toward the one second.
    const TZeit start = w.welt.zeit.jetzt;
    ASSERT_TRUE(LaufBis(2.0f, [&] { return !signale.empty(); }));
    EXPECT_NEAR((w.welt.zeit.jetzt - start).Sekunden(), 1.0f, 2.0f / 60.0f);
    EXPECT_EQ(signale, std::vector<std::string>{"geschossen"});
    EXPECT_FALSE(ziel->schaeden.empty());
}

TEST_F(MenschTest, InModeOneItFollowsItsLeaderAndNeverFires)
{
    MenschObjekt* m = Mensch(TVektor(10, 10, 0));
    TestKreatur* chef = Schuetze(TVektor(16, 10, 0));
    // Less than three tiles from the human's start, so an enemy is close at hand and holding fire
    // is a matter of the mode.
    TestKreatur* feind = Opfer(TVektor(12, 12, 0));
    m->SetModus(MenschObjekt::NACHLAUFEND, uint32_t(chef->GetId()));
    EXPECT_FALSE(m->IstAggressiv());
    LaufFuer(3.0f);
    // It keeps "folgeAbstand" (1 by default) from its leader.
    EXPECT_NEAR((m->GetPosition() - chef->GetPosition()).Laenge(), 1.0f, 0.5f);
    EXPECT_TRUE(feind->schaeden.empty());
    EXPECT_NE(m->aktion, MenschObjekt::FEUERN);
}

TEST_F(MenschTest, InModeTwoItShootsTheNearestHostileItCanSee)
{
    // Blocks the view of the hidden target: the line from (10, 10) to (12.5, 6.5) passes y = 8 at
    // x of about 11.4, where the wall stands.
    w.Wand(11, 5, 1, 3);
    MenschObjekt* m = Mensch(TVektor(10, 10, 0));
    TestKreatur* chef = Schuetze(TVektor(10, 12, 0));
    TestKreatur* versteckt = Opfer(TVektor(12.5f, 6.5f, 0));
    TestKreatur* sichtbar = Opfer(TVektor(13, 13, 0));
    m->SetModus(MenschObjekt::MITKAEMPFEND, uint32_t(chef->GetId()));
    EXPECT_TRUE(m->IstAggressiv());
    // A single frame is enough for the planner to pick its enemy and begin to aim. The target
    // stands still, so its position can be compared exactly.
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(m->aktion, MenschObjekt::ZIELEN);
    EXPECT_EQ(m->zielPunkt, sichtbar->GetPosition());
    LaufFuer(2.0f);
    EXPECT_FALSE(sichtbar->schaeden.empty());
    EXPECT_TRUE(versteckt->schaeden.empty());
}

TEST_F(MenschTest, HitsFromBehindCostDoubleAndItsDeathShowsOnce)
{
    Schritt(2.0f);
    MenschObjekt* m = Mensch(TVektor(10, 10, 0));
    // A new human faces +x, so a shot flying in +x comes from behind: 10 x 2 = 20, and 80 falls to
    // 60. The next one flies in -x, meets it from the front and costs the plain 10. It follows at
    // the same moment and adds no drops, so the count stays at 8.
    m->NimmSchaden(nullptr, m->GetPosition(), 10.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(m->Gesundheit, 60.0f);
    // Eight drops for a factor of 2.
    EXPECT_EQ(Effekte("schmBlut"), 8);
    m->NimmSchaden(nullptr, m->GetPosition(), 10.0f, TVektor(-1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(m->Gesundheit, 50.0f);
    EXPECT_EQ(Effekte("schmBlut"), 8);
    // 100 against the 50 left kills it, but the object stays in the world until the next step. A
    // hit in between must count as a hit on something dead, with no second death or effect.
    m->NimmSchaden(nullptr, m->GetPosition(), 100.0f, TVektor(-1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(m->NimmSchaden(nullptr, m->GetPosition(), 100.0f, TVektor(-1, 0, 0), Schaden_Schuss, false),
              SchadenReaktion_Stein);
    EXPECT_EQ(tode.size(), 1u);
    EXPECT_EQ(Effekte("mannTod"), 1);
    Lauf(1.0f / 60.0f);
    EXPECT_TRUE(Alle<MenschObjekt>().empty());
}

TEST_F(MenschTest, ItsEditorPropertiesFollowTheCreatures)
{
    MenschObjekt* m = Mensch(TVektor(10, 10, 0));
    EigenschaftsListe liste;
    m->GetEigenschaften(liste);
    struct Erwartet
    {
        const char* name;
        bool hatMax;
        float max;
    };
    // Which half of a row counts depends on the property's type: for an int it is hatMax, for a
    // float the value of max.
    for (const Erwartet e :
         {Erwartet{"Modus", true, 2.0f}, Erwartet{"Chef-ID", false, 0.0f}, Erwartet{"Farbe Rot", true, 2.0f},
          Erwartet{"Farbe Grün", true, 2.0f}, Erwartet{"Farbe Blau", true, 2.0f}, Erwartet{"rel. Größe", true, 2.0f}})
    {
        ObjektBasisEigenschaft* p = liste.Finde(e.name);
        ASSERT_NE(p, nullptr) << e.name;
        if (auto* i = dynamic_cast<ObjektIntEigenschaft*>(p))
        {
            EXPECT_EQ(i->hatMax, e.hatMax) << e.name;
        }
        if (auto* f = dynamic_cast<ObjektFloatEigenschaft*>(p))
        {
            EXPECT_EQ(f->max, e.max) << e.name;
        }
    }
    ASSERT_NE(liste.Finde("Team"), nullptr);
    ASSERT_NE(liste.Finde("ObjektDef"), nullptr);
    // The definition must exist before the property names it; the new health of 33 shows that it
    // takes effect at once.
    KreaturDef("mann_gruen", {"stehen"}).SetFloat("gesundheit", 33.0f);
    m->SetEigenschaft(ObjektStringEigenschaft("ObjektDef", m, "mann_gruen", false));
    m->SetEigenschaft(ObjektIntEigenschaft("Modus", m, 2, false));
    m->SetEigenschaft(ObjektFloatEigenschaft("rel. Größe", m, 1.5f));
    EXPECT_EQ(m->defName, "mann_gruen");
    EXPECT_EQ(m->MaxGesundheit, 33.0f);
    EXPECT_EQ(m->modus, 2u);
    EXPECT_EQ(m->relGroesse, 1.5f);
}
}

// BlitzTest.cpp -- lightning bolts (their zigzag with its segment count, strike, break-off and drawing) and the
// emitter that fires them at creatures of its area, with its hum.
#include <gtest/gtest.h>

#include <cmath>

#include "Inhalte/PartikelVerwaltung.h"
#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/BrrzlObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/PartikelKomponente.h"

using namespace Logik;
using namespace levelobjekttest;

namespace
{
// Drives lightning bolts and their emitter step by step in a small level and checks what they
// leave behind: points, damage, effects, lights and draw entries. The first fixture defines the
// bolt's graphics and timings and places bolts at (5, 5), aimed at a fixed point or at a creature.
// The second fixture builds on it, because the emitter's bolts need the same definition, and finds
// those bolts among the emitter's children. Bolts vanish during a run, so a pointer to one is good
// only until a run that may end it.
class BlitzTest : public Levelstand
{
protected:
    void SetUp() override
    {
        Levelstand::SetUp();
        Grafik(20, 16, 8);
        Grafik(21, 16, 8);
        Def("blitz").SetFloat("grafiklaenge", 1.0f);
        Def("blitz").SetZeit("segdauermin", TZeit::AusSekunden(0.05f));
        Def("blitz").SetZeit("segdauermax", TZeit::AusSekunden(0.1f));
        Def("blitz").SetSequenz("anim", Sequenz("blitz_anim", {20, 21}));
    }
    // Aims at a fixed point instead of a creature. The position is set only after construction, so
    // the bolt's true length is known from the first run on, and tests run a short step before
    // they read its points.
    BlitzObjekt* Blitz(const TVektor& ziel, float dauer = 1.0f, float schaden = 10.0f)
    {
        auto* b = new BlitzObjekt(&w.welt, ziel, TZeit::AusSekunden(dauer), schaden);
        b->SetPosition(TVektor(5, 5, 0));
        return b;
    }
};

// The segment count is the length divided by the graphic length, rounded down and kept within 1 to
// 256: 3.5 / 1 gives 3, 0.5 / 1 still gives 1, and 1000 / 1 stops at 256. A graphic length of zero
// or below gives a single segment.
TEST_F(BlitzTest, TheZigzagHasOneSegmentPerGraphicLengthWithinItsBounds)
{
    struct Fall
    {
        float laenge, grafiklaenge;
        size_t punkte;
    } const faelle[] = {{0.5f, 1.0f, 1}, {3.5f, 1.0f, 3}, {1000.0f, 1.0f, 256}, {3.5f, 0.0f, 1}, {3.5f, -1.0f, 1}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.laenge);
        Def("blitz").SetFloat("grafiklaenge", f.grafiklaenge);
        BlitzObjekt* b = Blitz(TVektor(5 + f.laenge, 5, 0));
        Lauf(0.01f);
        ASSERT_EQ(b->punkte.size(), f.punkte);
        EXPECT_EQ(b->punkte.back(), b->zielPunkt);
        // The segments share the whole length evenly, so 3.5 over 3 points gives steps of about
        // 1.17. Inner points may stray 0.3 steps along the line and half a step across it; the
        // last point is exactly the target and is left out of the loop.
        const float s = f.laenge / float(f.punkte);
        for (size_t i = 0; i + 1 < b->punkte.size(); ++i)
        {
            EXPECT_LE(std::fabs(b->punkte[i].x - 5 - float(i + 1) * s), 0.3f * s + 1e-3f);
            EXPECT_LE(std::fabs(b->punkte[i].y - 5), 0.5f * s + 1e-3f);
        }
        delete b;
    }
}

TEST_F(BlitzTest, TheShapeIsKeptWhileTheWorldStandsButTheBoltFlickers)
{
    BlitzObjekt* b = Blitz(TVektor(9, 5, 0));
    Lauf(0.01f);
    const std::vector<TVektor> form = b->punkte;
    // 0.2 s is more than the longest segment time of 0.1 s, so a new shape is due. The zero step
    // after it makes the world stand still, and the old shape must survive that.
    w.welt.zeit.Weiter(TZeit::AusSekunden(0.2f));
    w.welt.zeit.Weiter(TZeit());
    std::vector<float> hell;
    for (int i = 0; i < 5; ++i)
    {
        // Called directly with no elapsed time: the brightness is drawn anew while the points
        // stay.
        EXPECT_TRUE(b->Bewege(TZeit(), w.ansicht));
        hell.push_back(b->intensitaet);
    }
    EXPECT_EQ(b->punkte, form);
    EXPECT_NE(hell.front(), hell.back());
    for (float h : hell)
    {
        EXPECT_GE(h, 0.5f);
        EXPECT_LE(h, 1.5f);
    }
    // Rebuilt at the next step with time.
    Lauf(0.01f);
    EXPECT_NE(b->punkte, form);
}

TEST_F(BlitzTest, AtItsEndItStrikesTheCreatureAndLeavesAScorchMark)
{
    TestKreatur* opfer = Ziel(TVektor(9, 5, 0));
    // A reach of 0 sets no limit: the victim moves to about 4.1 tiles away and the bolt still
    // holds.
    auto* b = new BlitzObjekt(&w.welt, opfer, 0.0f, TZeit::AusSekunden(0.3f), 16.0f);
    b->SetPosition(TVektor(5, 5, 0));
    opfer->SetPosition(TVektor(9, 6, 0));
    // 0.2 s is short of the 0.3 s duration, so the end point has followed the creature but no
    // damage is dealt yet. The second run passes the end.
    Lauf(0.2f);
    EXPECT_EQ(b->zielPunkt, TVektor(9, 6, 0));
    EXPECT_TRUE(opfer->schaeden.empty());
    Lauf(0.2f);
    ASSERT_EQ(opfer->schaeden.size(), 1u);
    EXPECT_EQ(opfer->schaeden[0].menge, 16.0f);
    EXPECT_EQ(opfer->schaeden[0].art, unsigned(Schaden_Explosion));
    // The reported place of the hit is the bolt's origin, not where the victim stands.
    EXPECT_EQ(opfer->schaeden[0].wo, TVektor(5, 5, 0));
    EXPECT_EQ(Effekte("funkenregen"), 1);
    EXPECT_EQ(Effekte("schmExploFleck"), 1);
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_EQ(lichter[0].radius, 2.0f);
    EXPECT_EQ(lichter[0].position, TVektor(9, 6, 0.7f));
    EXPECT_FLOAT_EQ(lichter[0].farbe.r, 1.6f);
    const int32_t fleck = PartikelVerwaltung::FindeDefinition("schmExploFleck");
    for (const Partikeleffekt& e : w.welt.partikelWelt.GetEffekte())
        if (int32_t(e.definitionId) == fleck)
        {
            EXPECT_EQ(e.groesseSkalierung, TVektor(0.5f, 0.5f, 0.5f));
        }
    // Gone.
    bool da = false;
    // The bolt is looked up by type in the world's list, since its pointer must not be used once
    // it is gone.
    for (BasisObjekt* o : w.welt.GetObjekte())
        da = da || dynamic_cast<BlitzObjekt*>(o);
    EXPECT_FALSE(da);
}

TEST_F(BlitzTest, ABoltWithoutDamageEndsSilentlyAndOneThatLostItsTargetStrikesTheGround)
{
    Blitz(TVektor(9, 5, 0), 0.1f, 0.0f);
    Lauf(0.2f);
    EXPECT_EQ(Effekte("schmExploFleck"), 0);
    EXPECT_TRUE(lichter.empty());

    TestKreatur* opfer = Ziel(TVektor(12, 5, 0));
    auto* b = new BlitzObjekt(&w.welt, opfer, 0.0f, TZeit::AusSekunden(0.3f), 5.0f);
    b->SetPosition(TVektor(5, 5, 0));
    Lauf(0.1f);
    delete opfer;
    Lauf(0.1f);
    // After 0.2 s of 0.3 s the bolt still exists, so it can be read here. Its reference has
    // dropped to -1, yet it runs on to its end and leaves the scorch mark without the sparks.
    EXPECT_EQ(b->ziel.GetId(), -1);
    Lauf(0.2f);
    EXPECT_EQ(Effekte("funkenregen"), 0);
    EXPECT_EQ(Effekte("schmExploFleck"), 1);
}

TEST_F(BlitzTest, ABoltBreaksOffWhenItsTargetRunsBeyondItsReach)
{
    TestKreatur* opfer = Ziel(TVektor(8, 5, 0));
    // With a reach of 3.5 the bolt holds at distance 3 and breaks at 4. The duration of 5 s rules
    // out that it simply ran out, and the id allows asking for it after its deletion.
    auto* b = new BlitzObjekt(&w.welt, opfer, 3.5f, TZeit::AusSekunden(5.0f), 10.0f);
    b->SetPosition(TVektor(5, 5, 0));
    const int id = b->GetId();
    Lauf(0.1f);
    EXPECT_EQ(w.welt.GetObjekt(id), b);
    opfer->SetPosition(TVektor(9, 5, 0));
    Lauf(0.1f);
    EXPECT_EQ(w.welt.GetObjekt(id), nullptr);
    EXPECT_TRUE(opfer->schaeden.empty());
}

TEST_F(BlitzTest, ItDrawsOneSegmentAndOneLightPerPoint)
{
    BlitzObjekt* b = Blitz(TVektor(9, 5, 0));
    Lauf(0.01f);
    ASSERT_EQ(b->punkte.size(), 4u);
    LeereListe();
    ZeichenDurchgang ueber = Durchgang(ZeichenDurchgang::UEBERLAGE);
    b->Zeichne(ueber);
    ASSERT_EQ(Liste().size(), 4u);
    // Narrowing towards the target to about half.
    EXPECT_NEAR(Liste()[0].hoehe, 8.0f * std::sqrt(b->intensitaet), 1e-3f);
    // The height shrinks by half of index / count: for the last of four segments that is 0.5 x 3/4
    // = 0.375. The height follows the square root of the brightness, the light colour the
    // brightness itself.
    EXPECT_NEAR(Liste()[3].hoehe, (1.0f - 0.375f) * 8.0f * std::sqrt(b->intensitaet), 1e-3f);
    ZeichenDurchgang licht = Durchgang(ZeichenDurchgang::LICHTER);
    b->Zeichne(licht);
    ASSERT_EQ(licht.lichter.size(), 4u);
    EXPECT_NEAR(licht.lichter[0].farbe.x, 2.0f * b->intensitaet, 1e-5f);
    EXPECT_EQ(licht.lichter[3].position, TVektor(9, 5, 0.5f));
    // Seen from far away: nothing.
    LeereListe();
    ZeichenDurchgang fern = Durchgang(ZeichenDurchgang::UEBERLAGE, 20, 20, 30, 30);
    b->Zeichne(fern);
    EXPECT_TRUE(Liste().empty());
}

class BrrzlTest : public BlitzTest
{
protected:
    void SetUp() override
    {
        BlitzTest::SetUp();
        ObjektDef& d = Def("brrzl");
        // Equal bounds make the random interval exactly 0.5 s, so the tests can count on when it
        // fires.
        d.SetZeit("zeitblitzmin", TZeit::AusSekunden(0.5f));
        d.SetZeit("zeitblitzmax", TZeit::AusSekunden(0.5f));
        d.SetFloat("blitzschaden", 10.0f);
        d.SetFloat("blitzdauerfak", 0.1f);
        d.SetSequenz("anim", Sequenz("brrzl_anim", {21}));
    }
    BrrzlObjekt* Brrzl()
    {
        auto* b = new BrrzlObjekt(&w.welt);
        b->SetPosition(TVektor(20, 20, 0));
        return b;
    }
    // Collects the bolts hanging on the emitter as children. Call it again after each run, because
    // bolts from an earlier list may have been deleted.
    std::vector<BlitzObjekt*> Blitze(BasisObjekt& vater)
    {
        std::vector<BlitzObjekt*> aus;
        for (BasisObjekt* k : vater.GetKinder())
            if (auto* b = dynamic_cast<BlitzObjekt*>(k))
                aus.push_back(b);
        return aus;
    }
};

TEST_F(BrrzlTest, SwitchedOffItDoesNothing)
{
    BrrzlObjekt* b = Brrzl();
    EXPECT_EQ(b->countdown, 0.5f);
    Ziel(TVektor(21, 20, 0));
    // Two seconds would cover four countdowns with a creature one tile away, so the silence comes
    // from the activity level alone.
    for (int i = 0; i < 20; ++i)
        Lauf(0.1f);
    EXPECT_TRUE(Blitze(*b).empty());
    EXPECT_EQ(b->GetKomponente(0), nullptr);
    LeereListe();
    ZeichenDurchgang d = Durchgang(ZeichenDurchgang::UEBERLAGE);
    b->Zeichne(d);
    EXPECT_TRUE(Liste().empty());
}

TEST_F(BrrzlTest, ItFiresAtTheNearestCreatureNotAimedAtAlready)
{
    BrrzlObjekt* b = Brrzl();
    b->SetAktivNiveau(1.0f);
    TestKreatur* nah = Ziel(TVektor(21, 20, 0));
    nah->MaxGesundheit = 4.0f;
    TestKreatur* weiter = Ziel(TVektor(20, 22, 0));
    Lauf(0.3f);
    EXPECT_TRUE(Blitze(*b).empty());
    Lauf(0.3f);
    auto blitze = Blitze(*b);
    ASSERT_EQ(blitze.size(), 1u);
    EXPECT_EQ(blitze[0]->HoleZiel(), nah);
    EXPECT_EQ(blitze[0]->GetPosition(), TVektor(20, 20, 0));
    // Damage at most the target's maximum health; 0.1 s per point of damage; reach (4 + 6) x 0.65.
    EXPECT_EQ(blitze[0]->schaden, 4.0f);
    EXPECT_EQ(blitze[0]->endZeit, w.welt.zeit.jetzt + TZeit::AusSekunden(0.4f));
    EXPECT_FLOAT_EQ(blitze[0]->maxLaenge, 6.5f);
    // The first bolt, fired by 0.6 s, lasts 0.4 s and is gone by 1.2 s. The one left was aimed at
    // the creature two tiles away, as the nearer one was already taken.
    Lauf(0.3f);
    Lauf(0.3f);
    blitze = Blitze(*b);
    ASSERT_EQ(blitze.size(), 1u);
    EXPECT_EQ(blitze[0]->HoleZiel(), weiter);
    // It hums while on.
    auto* summen = dynamic_cast<GeraeuschKomponente*>(b->GetKomponente(0));
    ASSERT_NE(summen, nullptr);
    EXPECT_EQ(summen->soundDatei, "brrzl_loop.ogg");
    EXPECT_EQ(summen->maxEntfernung, 20.0f);
    EXPECT_TRUE(summen->IstAktiv());
    EXPECT_EQ(summen->GetLautstaerke(), 1.0f);
    // Switching off takes effect with the next run; the component stays in its slot, merely
    // inactive.
    b->SetAktivNiveau(0.0f);
    Lauf(0.1f);
    EXPECT_FALSE(summen->IstAktiv());
}

TEST_F(BrrzlTest, AtHalfActivityItReachesHalfItsAreaForCreaturesButAimsAtItsWholeArea)
{
    BrrzlObjekt* b = Brrzl();
    b->SetAktivNiveau(0.5f);
    // Three tiles away along x: inside the full extent of 4, outside the halved one of 2.
    TestKreatur* aussen = Ziel(TVektor(23, 20, 0));
    // A decoration that cannot react to damage is no target; one with a damage script is.
    auto* stein = new DekoObjekt(&w.welt);
    stein->SetPosition(TVektor(20.5f, 20, 0));
    for (int i = 0; i < 12; ++i)
        Lauf(0.1f);
    // At full pace 1.2 s would hold two firings, with bolts lasting 1 s each; a single bolt fits a
    // countdown that slows with the activity. It has no target object, so its damage is the full
    // 10, uncapped by anyone's health.
    auto blitze = Blitze(*b);
    ASSERT_EQ(blitze.size(), 1u);
    EXPECT_EQ(blitze[0]->HoleZiel(), nullptr);
    EXPECT_LE(std::fabs(blitze[0]->zielPunkt.x - 20.0f), 4.0f);
    EXPECT_LE(std::fabs(blitze[0]->zielPunkt.y - 20.0f), 6.0f);
    EXPECT_EQ(blitze[0]->schaden, 10.0f);
    EXPECT_TRUE(aussen->schaeden.empty());

    stein->schadenSkriptText = "return SchadenReaktion_Holz;";
    for (int i = 0; i < 10; ++i)
        Lauf(0.1f);
    bool aufStein = false;
    // The earlier bolt at the ground may still be in the list, so one bolt aimed at the decoration
    // is enough.
    for (BlitzObjekt* blitz : Blitze(*b))
        aufStein = aufStein || blitz->HoleZiel() == stein;
    EXPECT_TRUE(aufStein);
}

TEST_F(BrrzlTest, AnotherComponentInSlotZeroKeepsItSilentAndItGlowsWhileOn)
{
    BrrzlObjekt* b = Brrzl();
    // The slot is filled before the first run, so the emitter finds it taken and must not replace
    // the component with its hum.
    b->AddKomponente(new PartikelKomponente, 0);
    b->SetAktivNiveau(0.5f);
    Lauf(0.1f);
    EXPECT_NE(dynamic_cast<PartikelKomponente*>(b->GetKomponente(0)), nullptr);
    LeereListe();
    ZeichenDurchgang d = Durchgang(ZeichenDurchgang::UEBERLAGE);
    b->Zeichne(d);
    ASSERT_EQ(Liste().size(), 1u);
    // sqrt(4² + 6²) x 0.5 x 32 pixels.
    EXPECT_NEAR(Liste()[0].breite, std::sqrt(52.0f) * 16.0f, 1e-3f);
    EXPECT_NEAR(Liste()[0].a, 2.0f * b->glimmen, 1e-6f);
    ZeichenDurchgang l = Durchgang(ZeichenDurchgang::LICHTER);
    b->Zeichne(l);
    ASSERT_EQ(l.lichter.size(), 1u);
    EXPECT_EQ(l.lichter[0].schatten, 1);
    // Unlike the drawn glow, the light's size is not halved with the activity: 1.2 x 7.21 is about
    // 8.65.
    EXPECT_NEAR(l.lichter[0].kegel.x, 1.2f * std::sqrt(52.0f), 1e-4f);
}
}
